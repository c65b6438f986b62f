/*
 * Finds files without regard to case by comparing names with a folder's listing. A look-up tries
 * the path as given first and lists folders only when that is missing. FolderEntries keeps one
 * listing for several calls, while the free functions take a new one each time. The functions that
 * prepare a write or a new file delete competing spellings before they return the path, so calling
 * them already changes the folder.
 */
#include "platform/text/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace text {

QString normalizeSeparators(const QString& name) {
    QString s = name;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Stops at one character, so that the root "/" stays.
    while (s.size() > 1 && s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s;
}

QString joinPath(const QString& folder, const QString& name) {
    QString f = normalizeSeparators(folder);
    QString n = normalizeSeparators(name);
    if (f.isEmpty())
        return n;
    if (n.isEmpty())
        return f;
    // A name with a leading "/" still lands below the folder: "/a" and "/b" give "/a/b".
    if (n.startsWith(QLatin1Char('/')))
        n = n.mid(1);
    if (f.endsWith(QLatin1Char('/')))
        return f + n;
    return f + QLatin1Char('/') + n;
}

static bool removeEntry(const QString& path) {
    QFileInfo fi(path);
    // A link to a folder is removed as a link; the folder it names keeps its content.
    if (fi.isDir() && !fi.isSymLink()) return QDir(path).removeRecursively();
    return QFile::remove(path);
}

FolderEntries::FolderEntries(const QString& folder) : m_folder(normalizeSeparators(folder)) {}

const QStringList& FolderEntries::entries() const {
    // A missing folder also counts as listed and gives an empty list. The list is not read again,
    // so later changes in the folder do not show in it.
    if (!m_listed) {
        QDir dir(m_folder.isEmpty() ? QStringLiteral(".") : m_folder);
        if (dir.exists())
            m_entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
        m_listed = true;
    }
    return m_entries;
}

QStringList FolderEntries::caseVariants(const QString& name) const {
    QStringList result;
    for (const QString& e : entries()) {
        if (e.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The others keep the listing's name order, so first() is the exact spelling or, without
        // one, the first variant by name.
        if (e == name)
            result.prepend(e);
        else
            result.append(e);
    }
    return result;
}

QString FolderEntries::lookup(const QString& name) const {
    const QString direct = joinPath(m_folder, name);
    if (QFileInfo::exists(direct)) return direct;
    const QStringList v = caseVariants(name);
    return joinPath(m_folder, v.isEmpty() ? name : v.first());
}

QString FolderEntries::forCreate(const QString& name) const {
    for (const QString& e : caseVariants(name))
        if (e != name) removeEntry(joinPath(m_folder, e));
    return joinPath(m_folder, name);
}

QStringList caseVariants(const QString& folder, const QString& name) {
    return FolderEntries(folder).caseVariants(name);
}

QString lookup(const QString& folder, const QString& relative) {
    // The exact spelling is the common case and needs no folder listing.
    const QString direct = joinPath(folder, relative);
    if (QFileInfo::exists(direct))
        return direct;
    const QStringList parts = normalizeSeparators(relative).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = normalizeSeparators(folder);
    bool found = true;
    // Each part is matched in the folder found so far. After the first part without a match the
    // rest is added as written, since nothing below it can be found.
    for (const QString& part : parts) {
        if (found) {
            const QStringList v = caseVariants(current, part);
            if (!v.isEmpty()) {
                current = joinPath(current, v.first());
                continue;
            }
            found = false;
        }
        current = joinPath(current, part);
    }
    return current;
}

QString lookup(const QString& path) {
    const QString p = normalizeSeparators(path);
    if (QFileInfo::exists(p))
        return p;
    if (p.startsWith(QLatin1Char('/')))
        return lookup(QStringLiteral("/"), p.mid(1));
    // An empty folder lists the working directory but adds nothing to the path, so a relative path
    // stays relative.
    return lookup(QString(), p);
}

QString forWrite(const QString& folder, const QString& name) {
    const QString f = lookup(folder);
    const QStringList v = caseVariants(f, name);
    if (v.isEmpty())
        return joinPath(f, name);
    // Starts at 1, because entry 0 is the one to be written.
    for (int i = 1; i < v.size(); ++i)
        removeEntry(joinPath(f, v.at(i)));
    return joinPath(f, v.first());
}

QString forCreate(const QString& folder, const QString& name) {
    return FolderEntries(lookup(folder)).forCreate(name);
}

bool exists(const QString& folder, const QString& relative) {
    return QFileInfo::exists(lookup(folder, relative));
}

bool removeAll(const QString& folder, const QString& name) {
    const QString f = lookup(folder);
    bool ok = true;
    // removeEntry stands before ok, so that one failure does not keep later variants from being
    // removed. Without variants the result is true.
    for (const QString& e : caseVariants(f, name))
        ok = removeEntry(joinPath(f, e)) && ok;
    return ok;
}

QString safeFileName(const QString& name) {
    // Backslashes become "/" first, so that "..\x\A.DB" is cut to "A.DB" too. The cut at the colon
    // takes a drive letter off: "C:A.DB" gives "A.DB".
    QString n = normalizeSeparators(name);
    const int slash = n.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        n = n.mid(slash + 1);
    const int colon = n.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0)
        n = n.mid(colon + 1);
    n = n.trimmed();
    if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String(".."))
        return QString();
    for (const QChar c : n)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QString();
    return n;
}

} // namespace text
