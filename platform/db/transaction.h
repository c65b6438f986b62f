#pragma once
// Transactions of the data store.
//
// db::Transaction: an SQL transaction over the table files of one operation. The files are
// attached before the transaction starts (SQLite cannot attach inside one) and stay attached until
// it ends; a nested transaction joins the outer one as a savepoint. Without commit() the
// destructor rolls back.
//
// db::FileTransaction: for operations over more files or with file operations. Before the first
// write it copies every file it names to a side folder below the temporary folder and writes a
// marker; without commit() (an exception, a crash) the files are copied back, by the destructor or,
// after a crash, by recoverFileTransactions() at the next start.
#include "platform/db/types.h"
#include "platform/sys/file_lock.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QVariant>

#include <QString>
#include <QStringList>
#include <functional>

namespace db {

class Transaction {
public:
    // Write locks every attached file for writing from the start. Read and OneFile lock a file
    // when it is first used: a reading transaction writes nothing, so its end needs no journal and
    // no wait for the disk; one that writes a single file commits without a super-journal across
    // the files (fewer syncs).
    enum class Mode { Write, Read, OneFile };
    explicit Transaction(const QList<TableRef>& tables, Mode mode = Mode::Write);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();

private:
    bool m_open = false;
    QStringList m_pinned;
};

class FileTransaction {
public:
    // How the operation changes the files it names. InPlace: through their names (tables changed by
    // SQL), so each is copied to the side folder and synced. Replaced: only ever replaced whole, by a
    // rename over the name; the old file then stays as it is and is kept by a second name (a hard
    // link) in the side folder, without a copy or a sync of its own. Where no link can be made
    // (another file system), it is copied as for InPlace.
    enum class Writes { InPlace, Replaced };
    // `tables` are table files; `files` any other files of the operation (INI files). Files that do
    // not exist yet are removed again on failure.
    explicit FileTransaction(const QList<TableRef>& tables, const QStringList& files = {},
                             Writes writes = Writes::InPlace);
    ~FileTransaction();
    FileTransaction(const FileTransaction&) = delete;
    FileTransaction& operator=(const FileTransaction&) = delete;

    // Adds a table or file before it is first written.
    void addTable(const QString& folder, const QString& name);
    void addFile(const QString& path);

    void commit();
    // Copies every file back now; the transaction is over.
    void rollback();

    QString sideFolder() const { return m_side; }
    // Lets go of the owner's lock and leaves side folder and marker as they are, as a process
    // that dies in the middle does; the transaction is over. For tests of the recovery.
    void abandon();

private:
    void writeMarker();
    struct Entry {
        QString path;
        QString copy; // empty when the file did not exist
    };
    QList<Entry> m_entries;
    QString m_side;
    Writes m_writes = Writes::InPlace;
    sys::FileLock m_owner; // on m_side + ".lock": the recovery leaves a held one alone
    bool m_open = false;
};

// Finishes every file transaction left behind in `tempFolder` by a crashed run: the files it names
// are copied back and the side folder is removed. A side folder whose lock is held belongs to a
// transaction still running (in this or another copy of the program) and is left alone. Returns
// how many were restored. Called at start before any table is opened.
int recoverFileTransactions(const QString& tempFolder);

// A run of steps over more table files than one transaction can hold, made safe without copying
// them: its intent (a kind and its values) is recorded first in a small table of its own, every
// step commits together with the count of the steps done, and the record is cleared last. A run
// that dies on the way is finished at the next start by finishRecordedRuns(), which calls the same
// routine again with the record; the steps done before are skipped. The cost follows the rows a
// step changes, not the size of the files.
//
// A run whose steps cannot be repeated (positions renumbered) is undone instead: before its intent
// is recorded, the rows it may change are kept in a side file beside the record, whose cost follows
// those rows; undo() puts them back, on a failure or at the next start.
class RecordedRun {
public:
    // Rows a run may change: those of `table` that `where` selects (the program's own text, its
    // values bound from `params`); an empty `where` keeps every row.
    struct Kept {
        TableRef table;
        QString where;
        QVariantList params;
    };

    // Records the intent in its own commit; `folder` holds the record ("Vorgaenge.DB"). With
    // `keep`, the rows are kept first and synced, so that the record never names a part copy.
    RecordedRun(const QString& folder, const QString& kind, const QVariantList& values,
                const QList<Kept>& keep = {});
    RecordedRun(const RecordedRun&) = delete;
    RecordedRun& operator=(const RecordedRun&) = delete;

    const QVariantList& values() const { return m_values; }
    // The count of steps done: 0 for a new run.
    int done() const { return m_done; }
    // Runs step `nr` (numbered from 1, in the order of the run) in one transaction over `tables` and
    // the record, so that its rows and the count of steps done commit together; a step done before
    // is skipped. At most nine tables.
    void step(int nr, const QList<TableRef>& tables, const std::function<void()>& work);
    // Puts the kept rows back: the rows their condition selects now and the kept ones by row
    // number are deleted, the kept ones inserted again as they were (row numbers, AutoInc
    // counter). Safe to repeat; the record stays until finish().
    void undo();
    // Clears the record and the kept rows: the run is over.
    void finish();
    // Lets go of the run as a process that dies in the middle does (for tests of the finishing).
    void abandon() { m_owner.unlock(); }

private:
    RecordedRun(const QString& folder, qint64 id, const QVariantList& values, int done, const QString& lock);
    void keepRows(const QList<Kept>& keep);
    void removeKept();
    friend int finishRecordedRuns(const QString&, const QHash<QString, std::function<void(RecordedRun&)>>&);
    sys::FileLock m_owner; // held while the run lives: a start leaves a running run alone
    QString m_folder;
    QString m_kept;     // the side file of the kept rows, named after the lock
    QList<Kept> m_keep; // what the run may change, for its messages
    qint64 m_id = 0;
    QVariantList m_values;
    int m_done = 0;
};

// Finishes every run recorded in `folder` through the routine its kind names; a record of an
// unknown kind stays. Side files and locks of runs that ended before their record or after its
// clearing are removed. Returns how many were finished. Called at start, after the tables exist and
// before anything reads them.
int finishRecordedRuns(const QString& folder,
                       const QHash<QString, std::function<void(RecordedRun&)>>& finishers);

} // namespace db
