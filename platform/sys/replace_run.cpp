#include "platform/sys/replace_run.h"

#include "platform/sys/file_lock.h"
#include "platform/text/file_names.h"
#include "platform/text/file_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace sys {

namespace {

const QString kPrefix = QStringLiteral("~ersetzen-");
const QString kSuffix = QStringLiteral(".lst");
const QByteArray kWriting = "schreiben";
const QByteArray kIntent = "ersetzen";

QString lockOf(const QString& record) {
    return record + QStringLiteral(".lock");
}

bool removeFile(const QString& path) {
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return true;
    text::fileStep();
    return QFile::remove(path);
}

// Why `target` cannot take a file in its folder; empty when it can.
QString refusedName(const QString& target) {
    const QFileInfo t(target);
    const QString shown = QDir::toNativeSeparators(t.absoluteFilePath());
    if (t.isDir() && !t.isSymLink())
        return QStringLiteral("An der Stelle der Datei „%1“ steht ein Ordner. Entfernen oder "
                              "benennen Sie ihn um und wiederholen Sie den Vorgang.")
            .arg(shown);
    if (QFile::encodeName(t.absoluteFilePath()).size() >= PATH_MAX)
        return QStringLiteral("Die Datei „%1“ kann unter diesem Namen nicht angelegt werden, weil das "
                              "Dateisystem den Namen nicht annimmt. Es wurde keine Datei verändert; "
                              "wählen Sie einen Ort mit kürzerem Pfad.")
            .arg(shown);
    const QByteArray folder = QFile::encodeName(t.absolutePath());
    long nameMax = ::pathconf(folder.constData(), _PC_NAME_MAX);
    if (nameMax <= 0) nameMax = NAME_MAX;
    if (QFile::encodeName(t.fileName()).size() > nameMax)
        return QStringLiteral("Die Datei „%1“ kann nicht angelegt werden, weil ihr Name länger ist, als "
                              "das Dateisystem erlaubt. Es wurde keine Datei verändert; verwenden Sie einen "
                              "kürzeren Dateinamen.")
            .arg(shown);
    if (!QFileInfo(t.absolutePath()).isDir()) return text::writeFailure(target, ENOENT);
    return QString();
}

// The sentence for a side file that is gone before its rename (removed by someone else).
QString missingSide(const QString& target) {
    return QStringLiteral("Die neue Fassung der Datei „%1“ ist nicht mehr vorhanden. Es wurde keine Datei "
                          "verändert; wiederholen Sie den Vorgang.")
        .arg(QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath()));
}

} // namespace

ReplaceRun::ReplaceRun(const QString& recordFolder) : m_lock(std::make_unique<FileLock>()) {
    QDir().mkpath(recordFolder);
    for (int attempt = 0; attempt < 100 && m_record.isEmpty(); ++attempt) {
        const QString r =
            QDir(recordFolder)
                .filePath(kPrefix + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
                          QString::number(QRandomGenerator::global()->generate(), 36) + kSuffix);
        if (QFileInfo::exists(r) || QFileInfo::exists(lockOf(r))) continue;
        // Held while the run lives: a start that finds it held leaves the run alone.
        if (m_lock->tryLock(lockOf(r))) m_record = r;
    }
    m_open = !m_record.isEmpty();
    if (!m_open) m_error = text::recordFailure({});
}

ReplaceRun::~ReplaceRun() {
    if (m_open) discard();
}

bool ReplaceRun::writeRecord(bool intent) {
    QByteArray bytes = (intent ? kIntent : kWriting) + '\n';
    for (const Item& i : std::as_const(m_items))
        bytes += i.side.toUtf8() + '\t' + i.target.toUtf8() + '\n';
    text::fileStep();
    if (text::writeFile(m_record, bytes)) return true;
    // The user knows the files of the run, not its record below Temp.
    QStringList targets;
    for (const Item& i : std::as_const(m_items))
        targets << i.target;
    m_error = text::recordFailure(targets);
    return false;
}

bool ReplaceRun::add(const QString& side, const QString& target) {
    if (!m_open) return false;
    m_items << Item{side, target};
    return writeRecord(false);
}

bool ReplaceRun::commit() {
    if (!m_open) return false;
    // What would stop a rename is found before anything changes.
    for (const Item& i : std::as_const(m_items)) {
        m_error = refusedName(i.target);
        if (m_error.isEmpty() && !QFileInfo(i.side).isFile()) m_error = missingSide(i.target);
        if (!m_error.isEmpty()) {
            discard();
            return false;
        }
    }
    // Each side file is on the disk before the record names it for a rename, so that a power
    // loss after the renames never leaves an empty file under a target's name.
    for (const Item& i : std::as_const(m_items)) {
        if (!text::syncFile(i.side)) {
            m_error = text::writeFailure(i.target, errno);
            discard();
            return false;
        }
    }
    if (!writeRecord(true)) {
        discard();
        return false;
    }
    bool ok = true;
    QStringList folders, unfinished;
    for (const Item& i : std::as_const(m_items)) {
        text::fileStep();
        if (!text::replaceFile(i.side, i.target)) {
            ok = false;
            unfinished << i.target;
        }
        const QString f = QFileInfo(i.target).absolutePath();
        if (!folders.contains(f)) folders << f;
    }
    m_open = false;
    if (!ok) {
        // The record stays: the next start finishes the run, and the user reads which files wait.
        m_error = unfinishedText(unfinished);
        return false;
    }
    // The record goes only once the new names are on the disk; a folder the disk did not take
    // keeps it for the next start, which syncs again. The files are in place either way.
    for (const QString& f : std::as_const(folders))
        if (!text::syncFolder(f)) ok = false;
    if (ok) removeFile(m_record);
    m_lock->unlockAndRemove();
    return true;
}

void ReplaceRun::discard() {
    if (!m_open) return;
    m_open = false;
    for (const Item& i : std::as_const(m_items))
        removeFile(i.side);
    m_items.clear();
    removeFile(m_record);
    m_lock->unlockAndRemove();
}

QString unfinishedText(const QStringList& targets) {
    QStringList shown;
    for (const QString& t : targets)
        shown << QDir::toNativeSeparators(QFileInfo(t).absoluteFilePath());
    return QStringLiteral(
               "Die neuen Fassungen dieser Dateien sind geschrieben, konnten aber noch nicht an die "
               "Stelle der alten gesetzt werden:\n%1\n\nDer nächste Start des Programms setzt sie an "
               "ihre Stelle. Prüfen Sie bis dahin, ob ein anderes Programm die Dateien sperrt.")
        .arg(shown.join(QLatin1Char('\n')));
}

QString replaceRecordFolder(const QString& programFolder) {
    return text::lookup(programFolder, QStringLiteral("Temp"));
}

int finishReplaceRuns(const QString& recordFolder, QStringList* messages) {
    const QDir dir(recordFolder);
    int runs = 0;
    const QStringList records =
        dir.entryList({kPrefix + QStringLiteral("*") + kSuffix}, QDir::Files | QDir::Hidden);
    for (const QString& name : records) {
        const QString record = dir.filePath(name);
        FileLock lock;
        if (!lock.tryLock(lockOf(record))) continue; // its run is still going
        QFile f(record);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QList<QByteArray> lines = f.readAll().split('\n');
        f.close();
        ++runs;
        const bool intent = lines.value(0) == kIntent;
        QStringList folders, kept;
        for (qsizetype k = 1; k < lines.size(); ++k) {
            const qsizetype tab = lines[k].indexOf('\t');
            if (tab <= 0) continue;
            const QString side = QString::fromUtf8(lines[k].left(tab));
            const QString target = QString::fromUtf8(lines[k].mid(tab + 1));
            const QString folder = QFileInfo(target).absolutePath();
            if (intent && !folders.contains(folder)) folders << folder;
            if (!QFileInfo::exists(side)) continue; // already in place, or never written
            if (intent) {
                text::fileStep();
                if (text::replaceFile(side, target)) continue;
                // A rename this start cannot make either: that file's part of the run is given
                // up, so that no start keeps meeting it; the target keeps its old file, the others
                // are put in place, and the message names exactly those that stayed old.
                kept << QDir::toNativeSeparators(target);
            }
            removeFile(side);
        }
        for (const QString& folder : std::as_const(folders))
            text::syncFolder(folder);
        if (!kept.isEmpty() && messages)
            *messages << QStringLiteral("Ein abgebrochener Vorgang (Aktualisierung oder Wiederherstellung) "
                                        "konnte nicht beendet werden. Diese Dateien sind unverändert "
                                        "geblieben:\n%1\n\nWiederholen Sie den Vorgang.")
                             .arg(kept.join(QLatin1Char('\n')));
        removeFile(record);
        lock.unlockAndRemove();
    }
    // The save file of a record that a crash cut short while it was written.
    for (const QString& name :
         dir.entryList({kPrefix + QStringLiteral("*") + kSuffix + QStringLiteral(".*"),
                        QLatin1Char('.') + kPrefix + QStringLiteral("*") + kSuffix + QStringLiteral(".~*")},
                       QDir::Files | QDir::Hidden)) {
        if (name.endsWith(QLatin1String(".lock"))) continue;
        const qsizetype from = name.startsWith(QLatin1Char('.')) ? 1 : 0;
        const QString record =
            dir.filePath(name.mid(from, name.lastIndexOf(kSuffix) + kSuffix.size() - from));
        if (!isLockHeld(lockOf(record))) QFile::remove(dir.filePath(name));
    }
    // A lock file whose record went before it (a crash between the two) is all that is left.
    for (const QString& name :
         dir.entryList({kPrefix + QStringLiteral("*") + kSuffix + QStringLiteral(".lock")},
                       QDir::Files | QDir::Hidden)) {
        const QString l = dir.filePath(name);
        if (QFileInfo::exists(l.chopped(5))) continue;
        FileLock lock;
        if (lock.tryLock(l)) lock.unlockAndRemove();
    }
    return runs;
}

} // namespace sys
