#pragma once
// A run that puts several new files in place of their targets (an update, a restore of an
// archive) so that a crash at any point leaves the files wholly old or, once the next start has
// finished the run, wholly new; a target is never missing. Only a rename that no start can make
// leaves its target old beside the new others, and the next start names it.
//
// The run keeps a record in a fixed folder from its first step: the side files it writes, then
// its intent to rename them. Each new file is written beside its target; commit() records the
// intent, renames every side file over its target (rename() replaces in one step, the target is
// never moved aside) and removes the record. finishReplaceRuns() at the next start completes a
// run that recorded its intent and removes the side files of one that did not.
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace sys {

class FileLock;

class ReplaceRun {
public:
    // `recordFolder`: where the record lies, the folder the next start looks in.
    explicit ReplaceRun(const QString& recordFolder);
    // An uncommitted run removes its side files; the targets stay as they were.
    ~ReplaceRun();
    ReplaceRun(const ReplaceRun&) = delete;
    ReplaceRun& operator=(const ReplaceRun&) = delete;

    // Notes `side` as the new file for `target` before the caller creates it. False when the
    // record cannot be written.
    bool add(const QString& side, const QString& target);
    // Syncs every side file, then puts each in place and syncs the folders. False, with every
    // target as it was, when a target cannot take a file (a folder stands under its name, the
    // file system refuses the name, a side file is missing or the disk does not take it, the
    // record cannot be written); false after the intent was recorded only when a rename failed,
    // and then the record stays for the next start.
    bool commit();
    // Removes the side files and the record.
    void discard();

    const QString& error() const { return m_error; }

private:
    bool writeRecord(bool intent);

    QString m_record;
    std::unique_ptr<FileLock> m_lock;
    struct Item {
        QString side, target;
    };
    QList<Item> m_items;
    QString m_error;
    bool m_open = false;
};

// The sentence for a run whose renames of `targets` failed after its intent was recorded: it
// names each of them and says that the next start puts them in place.
QString unfinishedText(const QStringList& targets);

// The folder of the records of the program folder `programFolder`: its "Temp".
QString replaceRecordFolder(const QString& programFolder);

// Completes or undoes every run recorded in `recordFolder` whose process is gone. A file whose
// rename cannot be made now keeps its old version and loses its side file, the others are put in
// place, and `messages` gets the German sentence naming exactly the files that stayed old.
// Returns the number of runs found.
int finishReplaceRuns(const QString& recordFolder, QStringList* messages = nullptr);

} // namespace sys
