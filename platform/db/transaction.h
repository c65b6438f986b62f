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

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace db {

class Transaction {
public:
    explicit Transaction(const QList<TableRef>& tables);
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
    // `tables` are table files; `files` any other files of the operation (INI files). Files that do
    // not exist yet are removed again on failure.
    explicit FileTransaction(const QList<TableRef>& tables, const QStringList& files = {});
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
    sys::FileLock m_owner; // on m_side + ".lock": the recovery leaves a held one alone
    bool m_open = false;
};

// Finishes every file transaction left behind in `tempFolder` by a crashed run: the files it names
// are copied back and the side folder is removed. A side folder whose lock is held belongs to a
// transaction still running (in this or another copy of the program) and is left alone. Returns
// how many were restored. Called at start before any table is opened.
int recoverFileTransactions(const QString& tempFolder);

} // namespace db
