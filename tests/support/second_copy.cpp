/*
 * Opens separate SQLite connections to the table files, so that a test meets real file locks and
 * changes made outside the program's own connection. Two functions do this within the test
 * process, for a single probe or statement. The class forks a child that holds a transaction open
 * over several files, and steers it through two pipes: a wait time goes down, one-letter answers
 * come up. The constructor waits for the first answer; after that either commit(), or
 * commitAfter() followed by committed(), ends the transaction.
 */
#include "tests/support/second_copy.h"

#include "platform/db/connection.h"
#include "platform/db/table_files.h"

#include <QFile>
#include <QTest>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace testsupport {

namespace {
// Without the create flag a missing file is an error, not a new empty database. SQLite may hand
// back a handle even when opening fails, so that one is closed too.
sqlite3* oeffnen(const QString& folder, const QString& table) {
    sqlite3* d = nullptr;
    const QString path = db::tableFilePath(folder, table);
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &d, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(d);
        return nullptr;
    }
    return d;
}
} // namespace

bool secondCopyCanWrite(const QString& folder, const QString& table) {
    sqlite3* d = oeffnen(folder, table);
    if (!d) return false;
    // BEGIN IMMEDIATE asks for the write lock at once, and with no busy timeout set a held file
    // makes it fail immediately.
    const bool frei = sqlite3_exec(d, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (frei) sqlite3_exec(d, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(d);
    return frei;
}

void secondCopyExec(const QString& folder, const QString& table, const QString& sql) {
    // The program's connection reads the file's schema anew when it attaches it again.
    db::Connection::instance().releaseAll();
    sqlite3* d = oeffnen(folder, table);
    QVERIFY2(d, qPrintable(table));
    // Text columns compare through the program's collation, as in any copy of the program.
    sqlite3_create_collation_v2(d, db::kCollation, SQLITE_UTF8, nullptr, db::germanCollationCallback(),
                                nullptr);
    char* fehler = nullptr;
    const int rc = sqlite3_exec(d, sql.toUtf8().constData(), nullptr, nullptr, &fehler);
    // The message is copied before it is freed, and the connection closed before the check,
    // because QVERIFY2 returns from the function on failure.
    const QString text = fehler ? QString::fromUtf8(fehler) : QString();
    sqlite3_free(fehler);
    sqlite3_close(d);
    QVERIFY2(rc == SQLITE_OK, qPrintable(text));
}

SecondCopySaving::SecondCopySaving(const QList<QPair<QString, QString>>& tables, const QString& sql,
                                   Lock lock) {
    // A plain BEGIN takes no lock by itself; the read lock comes when `sql` reads a table.
    const char* const begin = lock == Lock::Exclusive ? "BEGIN EXCLUSIVE"
                              : lock == Lock::Read    ? "BEGIN"
                                                      : "BEGIN IMMEDIATE";
    // Everything the child needs is made before it forks: it calls SQLite only.
    QList<QByteArray> paths;
    for (const auto& t : tables)
        paths << QFile::encodeName(db::tableFilePath(t.first, t.second));
    const QByteArray statements = sql.toUtf8();
    const auto collate = db::germanCollationCallback();
    int down[2], up[2];
    if (paths.isEmpty() || ::pipe(down) != 0) return;
    if (::pipe(up) != 0) {
        ::close(down[0]);
        ::close(down[1]);
        return;
    }
    std::fflush(nullptr);
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(down[1]);
        ::close(up[0]);
        sqlite3* d = nullptr;
        char said = 'n';
        if (sqlite3_open_v2(paths[0].constData(), &d, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(d, 10000);
            sqlite3_create_collation_v2(d, db::kCollation, SQLITE_UTF8, nullptr, collate, nullptr);
            bool ok = true;
            // The first file is the main database, the others become s1, s2 and so on, so one
            // transaction covers them all.
            for (int i = 1; i < paths.size() && ok; ++i) {
                const QByteArray attach = "ATTACH DATABASE '" + paths[i] + "' AS s" + QByteArray::number(i);
                ok = sqlite3_exec(d, attach.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
            }
            ok = ok && sqlite3_exec(d, begin, nullptr, nullptr, nullptr) == SQLITE_OK &&
                 sqlite3_exec(d, statements.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
            said = ok ? 'h' : 'n';
            // The answer goes up only after the statements ran, so 'h' means that the locks are
            // already held.
            if (::write(up[1], &said, 1) != 1) ::_exit(3);
            if (ok) {
                int wait = 10000;
                // If the parent closes its end without sending a time, the read comes up short and
                // the child commits with the default wait.
                if (::read(down[0], &wait, sizeof wait) != sizeof wait) wait = 10000;
                // A negative wait: hold the files that long, then commit.
                if (wait < 0) {
                    ::usleep(useconds_t(-wait) * 1000);
                    wait = 10000;
                }
                sqlite3_busy_timeout(d, wait);
                said = sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? 'c' : 'f';
                if (said == 'f') sqlite3_exec(d, "ROLLBACK", nullptr, nullptr, nullptr);
                if (::write(up[1], &said, 1) != 1) ::_exit(3);
            }
            sqlite3_close(d);
        } else if (::write(up[1], &said, 1) != 1) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    ::close(down[0]);
    ::close(up[1]);
    m_to = down[1];
    m_from = up[0];
    char said = 0;
    // Blocks until the child has answered or ended; without an 'h' there is nothing left to
    // commit.
    m_holds = m_pid > 0 && ::read(m_from, &said, 1) == 1 && said == 'h';
    if (!m_holds) m_done = true;
}

bool SecondCopySaving::commit(int waitMs) {
    if (m_done) return false;
    m_done = true;
    m_holds = false;
    char said = 0;
    const bool ok = ::write(m_to, &waitMs, sizeof waitMs) == sizeof waitMs && ::read(m_from, &said, 1) == 1 &&
                    said == 'c';
    // The program's connection reads the files anew.
    db::Connection::instance().releaseAll();
    return ok;
}

void SecondCopySaving::commitAfter(int holdMs) {
    if (m_done) return;
    m_done = m_later = true;
    // The sign tells the child which case it is: 500 is sent as -500, and 0 becomes -1 so that it
    // still counts as a hold.
    const int wait = -std::max(1, holdMs);
    if (::write(m_to, &wait, sizeof wait) != sizeof wait) m_later = false;
}

bool SecondCopySaving::committed() {
    if (!m_later) return false;
    m_later = false;
    m_holds = false;
    char said = 0;
    const bool ok = ::read(m_from, &said, 1) == 1 && said == 'c';
    db::Connection::instance().releaseAll();
    return ok;
}

// An open transaction is committed, not rolled back. The pipes close before waitpid, so a child
// still reading sees the end and can finish.
SecondCopySaving::~SecondCopySaving() {
    if (!m_done) commit();
    if (m_later) committed();
    if (m_to >= 0) ::close(m_to);
    if (m_from >= 0) ::close(m_from);
    if (m_pid > 0) ::waitpid(m_pid, nullptr, 0);
}

} // namespace testsupport
