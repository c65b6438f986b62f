#pragma once
// The one process-wide SQLite connection. Its main database is a small per-process file in the
// temporary folder, so that a commit across several attached table files is atomic; table files
// are attached on demand under generated schema names and detached least-recently-used.
#include "platform/db/types.h"
#include "platform/sys/file_lock.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Statement;

class Connection {
public:
    static Connection& instance();

    sqlite3* handle();

    // Attaches an existing table file (never creates one) and returns its schema name; checks that
    // the file is one of ours. `create` attaches a new, empty file instead.
    QString attach(const QString& path, bool create = false);
    // Detaches one file; fails inside a transaction.
    void release(const QString& path);
    // Detaches every file; used before file operations and by tests between program folders.
    void releaseAll();
    // Closes the connection and removes its main file; the next use opens a new one.
    void close();

    bool inTransaction() const { return m_transactionDepth > 0; }
    int transactionDepth() const { return m_transactionDepth; }
    // True while the outermost transaction is still open in the engine: a failed write (a full or
    // failing disk) can end it before its commit, and nothing is committed then.
    bool transactionStands() const;

    // Runs statements without result.
    void exec(const QString& sql, const QVariantList& params = {});

    // Table paths found when the outermost transaction began, by (folder, name): its files stay
    // attached and locked until it ends, so they are not looked up again meanwhile. Empty when
    // not known or outside a transaction.
    QString transactionPath(const QString& folder, const QString& name) const;
    void noteTransactionPath(const QString& folder, const QString& name, const QString& path);

    // The schema of an attached path, or empty.
    QString schemaOf(const QString& path) const;

    // For the transaction classes.
    void beginTransaction();
    // Outside a transaction, one that locks each file only when it is first used (else as above).
    void beginDeferredTransaction();
    void commitTransaction();
    void rollbackTransaction();

    // Throws an Error built from the connection's last error.
    [[noreturn]] void raise(int rc, const QString& context = QString()) const;
    [[noreturn]] void raiseText(int rc, QString engineText, const QString& context = QString()) const;

    // The collation's fingerprint, kept in each file's user_version.
    int collationVersion() const;

    // A pinned file stays attached (a transaction's files must not be detached by LRU eviction).
    void pin(const QString& path);
    void unpin(const QString& path);
    // A file of the store's own bookkeeping (a run's record, its kept rows): a failure names the
    // user's tables of the transaction instead, where there are any.
    void markBookkeeping(const QString& path);
    bool isAttached(const QString& path) const { return !schemaOf(path).isEmpty(); }
    // Counts the writing statements run; cached rows of a cursor are valid while it holds.
    quint64 writeCount() const { return m_writeCount; }
    void countWrite() { ++m_writeCount; }
    int attachedCount() const { return int(m_attached.size()); }

    // After a crash: every table file attached from now on is checked once (PRAGMA integrity_check)
    // when it is first attached; a damaged one is refused with an Error (SQLITE_CORRUPT) naming it.
    // Not done otherwise, so an ordinary start reads no more than it needs.
    void checkIntegrityOnFirstAttach();
    // True when the next attach of `path` runs that check.
    bool integrityCheckDue(const QString& path) const;

    // How long a write waits for a table held by another process before it fails (milliseconds).
    void setBusyTimeout(int ms);
    int busyTimeout() const { return m_busyTimeout; }

    // Changes whenever a file is detached or the connection closes: schema names known before may
    // be stale.
    quint64 generation() const { return m_generation; }
    // The attach of a path already attached, without touching the file system.
    QString attachedSchema(const QString& canonicalPath);

    // Prepared statements are cached (reset, holding no lock) and reused by SQL text.
    sqlite3_stmt* acquireStatement(const QString& sql);
    void returnStatement(const QString& sql, sqlite3_stmt* stmt);
    void clearStatementCache();
    // Finalizes the cached statements that name one schema.
    void dropStatementsOf(const QString& schema);
    // How many commits of this process wrote the file (canonical path); grows for the whole run.
    quint64 localWrites(const QString& canonicalPath) const { return m_localWrites.value(canonicalPath); }

    ~Connection();

private:
    Connection() = default;
    void open();
    void touch(const QString& path);
    void makeRoom();

    bool m_checkIntegrity = false;
    QSet<QString> m_integrityChecked; // canonical paths found whole since the check was armed
    sqlite3* m_db = nullptr;
    QString m_mainPath;
    sys::FileLock m_ownerLock; // held while the main file is ours, see removeStaleConnectionFiles
    struct Attached {
        QString schema;
        quint64 lastUse = 0;
        int pins = 0;
    };
    void checkCollation(const QString& key, const QString& schema);
    void noteCommit();
    QHash<QString, quint64> m_localWrites;
    QMultiHash<QString, sqlite3_stmt*> m_statements;
    int m_busyTimeout = 3000;
    quint64 m_generation = 1;
    quint64 m_writeCount = 0;
    QHash<QString, Attached> m_attached; // canonical path -> schema
    quint64 m_clock = 0;
    int m_nextSchema = 1;
    int m_transactionDepth = 0;
    QHash<QString, QString> m_transactionPaths;
    QSet<QString> m_bookkeeping; // canonical paths
};

// A connection of its own on one file, apart from the shared one: a new table file is made
// through it, so that the shared connection never attaches a file only to create it. The German
// collation is registered on it; its errors name the table file `fileName`.
class OwnConnection {
public:
    OwnConnection(const QString& path, const QString& fileName);
    ~OwnConnection();
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;

    sqlite3* handle() const { return m_db; }
    void exec(const QString& sql, const QVariantList& params = {});
    // Closes the file; a failure to close throws, so that an unfinished file is never used.
    void close();
    [[noreturn]] void raiseText(int rc, QString engineText, const QString& context = QString()) const;

private:
    sqlite3* m_db = nullptr;
    QString m_fileName;
};

// A prepared statement that lives for one use.
class Statement {
public:
    Statement(const QString& sql, const QVariantList& params = {});
    // On a connection of its own; prepared for this use only.
    Statement(OwnConnection& own, const QString& sql, const QVariantList& params = {});
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const QVariant& value); // 1-based
    // Typed binding for loops over many rows, without variants; an empty text is bound as NULL.
    void bindInt(int index, qint64 value);
    void bindDouble(int index, double value);
    void bindText(int index, const QString& value);
    void bindNull(int index);
    // Steps once; true while a row is available.
    bool step();
    void reset();
    int columnCount() const;
    QString columnName(int i) const;
    QVariant value(int i) const;
    // Typed reading of a column; NULL reads as 0 or "".
    qint64 intValue(int i) const;
    double doubleValue(int i) const;
    QString textValue(int i) const;
    qint64 lastInsertRowId() const;
    int changes() const;
    bool isReadOnly() const;

    // Column's declared type ("" for expressions).
    QString columnDeclType(int i) const;

private:
    void bindAll(const QVariantList& params);
    [[noreturn]] void fail(int rc) const;
    sqlite3* handle() const;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
    OwnConnection* m_own = nullptr;
};

// Read locks on several table files, held together: while they hold, no copy of the program
// writes any of the files, so that their bytes read meanwhile are one state, never a mix of
// before and after another copy's save. Each file gets a connection of its own (the shared one
// holds at most ten). A file held for a commit makes it let go of every lock and try again, so
// that the other copy's commit is never held up by a half-taken set; after the busy timeout it
// throws the German sentence naming that table. Files that are no tables of SQLite are left out.
class ReadLocks {
public:
    explicit ReadLocks(const QStringList& paths);
    ~ReadLocks();
    ReadLocks(const ReadLocks&) = delete;
    ReadLocks& operator=(const ReadLocks&) = delete;

private:
    void releaseAll();
    QList<sqlite3*> m_held;
};

// Removes the main files ("~zeltra-<pid>.sqlite", its journal, and its super-journals once no
// table journal still needs them) that crashed runs left in the temporary folder. When it finds
// any, a run crashed: the integrity check on first attach is armed. A running process holds the lock of its
// "~zeltra-<pid>.lock" beside them; files whose lock can be taken belong to no running copy, whatever process
// has that id now. Returns how many sets were removed.
int removeStaleConnectionFiles(const QString& tempFolder);
// The second sweep of a start, once its tables are open: a super-journal that the sweep above had
// to keep because a table journal still named it goes now. Each table whose journal names it is
// opened, which rolls that part of the dead commit back; a table that cannot be opened keeps its
// journal and the super-journal. Returns how many went.
int finishDeadCommits(const QString& tempFolder);

// Removes the table journals in `folder` that SQLite no longer needs, which a killed run leaves
// (a journal whose header was never written, or one of a commit that is over): until it goes,
// every start and activation reads that table again. Each table with a journal beside it is
// opened for writing on a connection of its own without waiting, so that a hot journal is rolled
// back first; a table that a running copy writes keeps its journal. Returns how many went.
int removeUnneededJournals(const QString& folder);

// The German collation as SQLite calls it, for a connection of one's own (benchmarks).
using CollationCallback = int (*)(void*, int, const void*, int, const void*);
CollationCallback germanCollationCallback();

// Quotes an identifier for SQL ("a""b").
QString quoteIdent(const QString& name);

// Canonical absolute form of a path, used as the key of attached files.
QString canonicalTablePath(const QString& path);

} // namespace db
