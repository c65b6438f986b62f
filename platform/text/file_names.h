#pragma once
// File names as the program uses them: matched without regard to case, so that a name written
// "Vereine.DB" in one place and "VEREINE.db" in another means the same file on a case-sensitive
// file system.
#include <QString>
#include <QStringList>

namespace text {

// Turns a name written with backslashes into one with "/" and without a trailing separator.
QString normalizeSeparators(const QString& name);

// Joins a folder and a relative name ("Berichte\\ZT6_X.RPT") with "/".
QString joinPath(const QString& folder, const QString& name);

// Every entry of `folder` whose name equals `name` ignoring case, exact spelling first.
QStringList caseVariants(const QString& folder, const QString& name);

// The entries of one folder, listed at most once for many look-ups in it, while nothing but the
// holder changes the folder (making many files in it). Look-ups as the routines beside it.
class FolderEntries {
public:
    explicit FolderEntries(const QString& folder);
    const QString& folder() const { return m_folder; }
    QStringList caseVariants(const QString& name) const;
    // As lookup(folder, name) for a name directly in the folder; lists it only when the name is
    // not there as written.
    QString lookup(const QString& name) const;
    // As forCreate(folder, name).
    QString forCreate(const QString& name) const;

private:
    const QStringList& entries() const;
    QString m_folder;
    mutable QStringList m_entries;
    mutable bool m_listed = false;
};

// The path of an existing entry matching `relative` below `folder` (each component matched ignoring
// case, an exact spelling preferred); when nothing matches, the path as written.
QString lookup(const QString& folder, const QString& relative);
QString lookup(const QString& path);

// The path to write `name` in `folder`: an existing variant is reused with its spelling, every
// other variant is removed.
QString forWrite(const QString& folder, const QString& name);

// The path to create `name` under exactly this spelling: every other variant is removed first.
QString forCreate(const QString& folder, const QString& name);

// True when an entry matching `relative` (ignoring case) exists below `folder`.
bool exists(const QString& folder, const QString& relative);

// Removes every variant of `name` in `folder`; true when none is left.
bool removeAll(const QString& folder, const QString& name);

// Reduces a name from outside (archive, exchange file, update list, typed name) to its last
// component; empty when nothing usable is left ("..", ".", empty, control characters).
QString safeFileName(const QString& name);

} // namespace text
