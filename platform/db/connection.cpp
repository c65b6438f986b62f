#include "platform/db/connection.h"

#include "platform/sys/program_folder.h"
#include "platform/text/file_names.h"
#include "platform/text/file_writer.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace db {
namespace {

QCollator& germanCollator() {
    static QCollator c = [] {
        QCollator col(QLocale(QLocale::German, QLocale::Germany));
        col.setCaseSensitivity(Qt::CaseInsensitive);
        col.setNumericMode(false);
        col.setIgnorePunctuation(false);
        return col;
    }();
    return c;
}

// The collator's first-level weights of the printable ASCII characters, read from the collator
// itself: equal weights for characters it holds equal ('a', 'A'), 0 for those not covered.
struct AsciiWeights {
    quint8 w[128] = {};
    AsciiWeights() {
        QList<char> chars;
        for (char c = 0x20; c < 0x7f; ++c)
            if (germanCollator().compare(QString(QLatin1Char(c)), QString()) != 0)
                chars << c; // not ignorable
        std::stable_sort(chars.begin(), chars.end(), [](char x, char y) {
            return germanCollator().compare(QString(QLatin1Char(x)), QString(QLatin1Char(y))) < 0;
        });
        quint8 rank = 0;
        for (int i = 0; i < chars.size(); ++i) {
            if (i == 0 || germanCollator().compare(QString(QLatin1Char(chars[i - 1])),
                                                   QString(QLatin1Char(chars[i]))) != 0)
                ++rank;
            w[int(chars[i])] = rank;
        }
    }
};

// Walks the first-level weights of a UTF-8 text of printable ASCII, the German umlauts and ß
// (which weigh as their base letters and as "ss"); `ok` turns false at any other character.
class Weights {
public:
    Weights(const AsciiWeights& t, const void* p, int n)
        : m_t(t), m_p(static_cast<const quint8*>(p)), m_end(m_p + n) {}
    bool ok = true;
    bool plain = true; // ASCII only so far
    // The next weight, 0 at the end.
    int next() {
        if (m_pending) return std::exchange(m_pending, 0);
        if (m_p >= m_end) return 0;
        const quint8 c = *m_p++;
        if (c < 0x80) {
            const int w = m_t.w[c];
            if (!w) ok = false;
            return w;
        }
        plain = false;
        if (c != 0xC3 || m_p >= m_end) return fail();
        const quint8 d = *m_p++;
        switch (d) {
        case 0xA4:
        case 0x84:
            return m_t.w[int('a')];
        case 0xB6:
        case 0x96:
            return m_t.w[int('o')];
        case 0xBC:
        case 0x9C:
            return m_t.w[int('u')];
        case 0x9F:
            m_pending = m_t.w[int('s')];
            return m_pending;
        default:
            return fail();
        }
    }

private:
    int fail() {
        ok = false;
        return 0;
    }
    const AsciiWeights& m_t;
    const quint8* m_p;
    const quint8* m_end;
    int m_pending = 0;
};

int collate(void*, int la, const void* a, int lb, const void* b) {
    // Most texts differ at the first level within their first characters: decided there without
    // building strings. Equal first levels, or other characters, go to the collator.
    static const AsciiWeights table;
    Weights x(table, a, la), y(table, b, lb);
    for (;;) {
        const int wx = x.next(), wy = y.next();
        if (!x.ok || !y.ok) break;
        if (wx != wy) return wx < wy ? -1 : 1;
        if (wx == 0) {
            if (x.plain && y.plain) return 0;
            break;
        }
    }
    const QString sa = QString::fromUtf8(static_cast<const char*>(a), la);
    const QString sb = QString::fromUtf8(static_cast<const char*>(b), lb);
    const int r = germanCollator().compare(sa, sb);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// A fingerprint of the collation's behaviour: when the collator's rules change, indexes built
// with the old rules must be rebuilt.
int computeCollationVersion() {
    const QStringList probe = {QStringLiteral("a"),      QStringLiteral("A"),       QStringLiteral("ä"),
                               QStringLiteral("Äpfel"),  QStringLiteral("Apfel"),   QStringLiteral("b"),
                               QStringLiteral("ß"),      QStringLiteral("ss"),      QStringLiteral("Müller"),
                               QStringLiteral("Muller"), QStringLiteral("Mueller"), QStringLiteral("z"),
                               QStringLiteral("Émile"),  QStringLiteral("1"),       QStringLiteral("-"),
                               QStringLiteral(" "),      QStringLiteral("O'Neil"),  QStringLiteral("Zürich")};
    quint32 h = 2166136261u;
    for (int i = 0; i < probe.size(); ++i)
        for (int j = 0; j < probe.size(); ++j) {
            const int r = germanCollator().compare(probe[i], probe[j]);
            h = (h ^ static_cast<quint32>(r < 0 ? 1 : (r > 0 ? 2 : 3))) * 16777619u;
        }
    return static_cast<int>(h & 0x7fffffff) | 1;
}

// The German sentence for a failure of the engine: what is wrong with which table, and what to do.
// `table` is the file name ("Spielplan.DB"), empty when the statement names none.
QString germanMessage(int rc, const QString& engine, const QString& table) {
    const QString t = QStringLiteral("Tabelle") +
                      (table.isEmpty() ? QString() : QStringLiteral(" \u201E%1\u201C").arg(table));
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return QStringLiteral(
                   "Die %1 ist beschädigt oder keine Tabelle dieses Programms. Stellen Sie die Daten "
                   "aus einer Datensicherung wieder her.")
            .arg(t);
    case SQLITE_FULL:
        return QStringLiteral("Der Datenträger ist voll: die %1 kann nicht geschrieben werden. Schaffen Sie "
                              "Platz auf dem Datenträger und wiederholen Sie den Vorgang.")
            .arg(t);
    case SQLITE_READONLY:
        // The file under the open handle was replaced (a restore by a second copy of the program):
        // the data are fine, only this copy's view of them is stale.
        if (rc == SQLITE_READONLY_DBMOVED)
            return QStringLiteral(
                       "Die %1 wurde von einem anderen ZELTRA 6 in diesem Ordner ersetzt, etwa durch "
                       "eine Wiederherstellung. Beenden Sie das Programm und starten Sie es neu.")
                .arg(t);
        return QStringLiteral("Die %1 kann nicht beschrieben werden (schreibgeschützt). Prüfen Sie die "
                              "Zugriffsrechte des Datenordners.")
            .arg(t);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral(
                   "Die %1 wird von einem anderen Programm verwendet (gesperrt). Bitte später erneut "
                   "versuchen.")
            .arg(t);
    case SQLITE_CANTOPEN:
        return QStringLiteral("Die %1 kann nicht geöffnet werden. Prüfen Sie, ob die Datei vorhanden und "
                              "zugänglich ist.")
            .arg(t);
    case SQLITE_PERM:
        return QStringLiteral("Der Zugriff auf die %1 wurde verweigert. Prüfen Sie die Zugriffsrechte des "
                              "Datenordners.")
            .arg(t);
    case SQLITE_IOERR:
        return QStringLiteral("Fehler beim Lesen oder Schreiben der %1. Prüfen Sie den Datenträger.").arg(t);
    case SQLITE_CONSTRAINT: {
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            return QStringLiteral("Ein Datensatz mit diesem Schlüssel ist in der %1 bereits vorhanden.")
                .arg(t);
        // "CHECK constraint failed: "Verein1" BETWEEN ..." names the field first.
        static const QRegularExpression feld(QStringLiteral("failed: \\W*(\\w+)"));
        const auto m = feld.match(engine);
        const QString wo =
            m.hasMatch() ? QStringLiteral(" für das Feld \u201E%1\u201C").arg(m.captured(1)) : QString();
        return QStringLiteral("Ein Wert%1 der %2 liegt außerhalb des erlaubten Bereichs. Prüfen Sie die "
                              "Eingabe.")
            .arg(wo, t);
    }
    default:
        break;
    }
    if (engine.startsWith(QLatin1String("no such table")))
        return QStringLiteral("Die %1 ist nicht vorhanden.").arg(t);
    if (engine.startsWith(QLatin1String("no such column")))
        return QStringLiteral("Ein Feld ist in der %1 nicht vorhanden.").arg(t);
    return QStringLiteral("Beim Zugriff auf die %1 ist ein Fehler aufgetreten.").arg(t);
}

// Of the table files `paths`, those on which another process holds a lock that keeps this one
// from writing: a writer's lock (the reserved, pending or an exclusive byte range), and at a
// commit any reader's too, since the commit must wait until no one reads. Read from the kernel's
// list of locks; the files are only stat()ed, because opening and closing one would drop the
// locks this process holds on it.
QStringList lockedByOthers(const QStringList& paths, bool commit) {
    QHash<quint64, QString> byInode;
    for (const QString& p : paths) {
        struct stat st {};
        if (::stat(QFile::encodeName(p).constData(), &st) == 0) byInode.insert(quint64(st.st_ino), p);
    }
    QFile list(QStringLiteral("/proc/locks"));
    if (byInode.isEmpty() || !list.open(QIODevice::ReadOnly)) return {};
    // The engine's lock bytes: pending, reserved, then the 510 bytes of the readers.
    constexpr qint64 kPending = 0x40000000, kLast = kPending + 511;
    const qint64 self = ::getpid();
    QStringList out;
    for (const QByteArray& line : list.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        // "1: POSIX ADVISORY WRITE 8401 fe:00:10953425 1073741826 1073742335"; a waiter's line
        // ("1: -> POSIX ...") holds nothing.
        if (f.size() < 8 || f[1] == "->" || f[1] == "FLOCK") continue;
        if (f[4].toLongLong() == self) continue;
        const QString path = byInode.value(f[5].mid(f[5].lastIndexOf(':') + 1).toULongLong());
        if (path.isEmpty() || out.contains(path)) continue;
        const qint64 start = f[6].toLongLong();
        const qint64 end = f[7] == "EOF" ? LLONG_MAX : f[7].toLongLong();
        if (start > kLast || end < kPending) continue;
        const bool writer = f[3] == "WRITE" || start <= kPending + 1;
        if (writer || commit) out << path;
    }
    return out;
}

} // namespace

CollationCallback germanCollationCallback() {
    return collate;
}

QString quoteIdent(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString canonicalTablePath(const QString& path) {
    return QDir::cleanPath(QFileInfo(text::normalizeSeparators(path)).absoluteFilePath());
}

Connection& Connection::instance() {
    static Connection c;
    return c;
}

Connection::~Connection() {
    close();
}

void Connection::open() {
    if (m_db) return;
    QString folder = text::lookup(sys::programFolder(), QStringLiteral("Temp"));
    if (!QDir().mkpath(folder)) folder = QDir::tempPath();
    const QString stem =
        text::joinPath(folder, QStringLiteral("~zeltra-%1").arg(QCoreApplication::applicationPid()));
    // The lock first: a clean-up of another copy leaves a locked set alone.
    m_ownerLock.tryLock(stem + QStringLiteral(".lock"));
    m_mainPath = stem + QStringLiteral(".sqlite");
    QFile::remove(m_mainPath);
    int rc = sqlite3_open_v2(m_mainPath.toUtf8().constData(), &m_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        // The temporary folder may be read-only: a main file elsewhere keeps commits atomic.
        sqlite3_close(m_db);
        m_db = nullptr;
        m_mainPath = QDir::temp().filePath(
            QStringLiteral("~zeltra-%1.sqlite").arg(QCoreApplication::applicationPid()));
        rc = sqlite3_open_v2(m_mainPath.toUtf8().constData(), &m_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            const QString msg = QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_close(m_db);
            m_db = nullptr;
            throw Error(QStringLiteral("Die Datenbankverbindung kann nicht geöffnet werden.\n") + msg, rc);
        }
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, m_busyTimeout);
    sqlite3_create_collation_v2(m_db, kCollation, SQLITE_UTF8, nullptr, collate, nullptr);
    sqlite3_commit_hook(
        m_db,
        [](void* self) {
            static_cast<Connection*>(self)->noteCommit();
            return 0;
        },
        this);
    exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
}

sqlite3* Connection::handle() {
    open();
    return m_db;
}

void Connection::setBusyTimeout(int ms) {
    m_busyTimeout = ms;
    if (m_db) sqlite3_busy_timeout(m_db, ms);
}

sqlite3_stmt* Connection::acquireStatement(const QString& sql) {
    auto it = m_statements.find(sql);
    if (it != m_statements.end()) {
        sqlite3_stmt* s = it.value();
        m_statements.erase(it);
        return s;
    }
    sqlite3_stmt* s = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(handle(), utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                      &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        raise(rc, sql);
    }
    return s;
}

void Connection::returnStatement(const QString& sql, sqlite3_stmt* stmt) {
    if (!stmt) return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // Only statements of this connection's current life are kept.
    if (!m_db || sqlite3_db_handle(stmt) != m_db) {
        sqlite3_finalize(stmt);
        return;
    }
    // A few hundred at most: a full cache gives up one entry for the newest.
    if (m_statements.size() >= 200) {
        auto victim = m_statements.begin();
        sqlite3_finalize(victim.value());
        m_statements.erase(victim);
    }
    m_statements.insert(sql, stmt);
}

void Connection::dropStatementsOf(const QString& schema) {
    // Schema names are never reused, so a statement naming another schema stays right; SQLite
    // prepares it again by itself where the detach changed what it reads.
    const QRegularExpression name(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(schema)));
    for (auto it = m_statements.begin(); it != m_statements.end();) {
        // The plain search first: most statements name no such text at all.
        if (it.key().contains(schema) && it.key().contains(name)) {
            sqlite3_finalize(it.value());
            it = m_statements.erase(it);
        } else {
            ++it;
        }
    }
}

void Connection::clearStatementCache() {
    for (sqlite3_stmt* s : std::as_const(m_statements))
        sqlite3_finalize(s);
    m_statements.clear();
}

QString Connection::attachedSchema(const QString& canonicalPath) {
    auto it = m_attached.find(canonicalPath);
    if (it == m_attached.end()) return attach(canonicalPath);
    it->lastUse = ++m_clock;
    return it->schema;
}

void Connection::noteCommit() {
    // Every file the commit holds for writing counts, written or not: a reader of kept values
    // reads once more rather than once too few.
    for (auto it = m_attached.constBegin(); it != m_attached.constEnd(); ++it)
        if (sqlite3_txn_state(m_db, it->schema.toUtf8().constData()) == SQLITE_TXN_WRITE)
            ++m_localWrites[it.key()];
}

void Connection::close() {
    if (!m_db) return;
    ++m_generation;
    clearStatementCache();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_attached.clear();
    m_transactionDepth = 0;
    m_checkIntegrity = false; // the process's connection closes only at its end (tests: per folder)
    m_integrityChecked.clear();
    QFile::remove(m_mainPath);
    QFile::remove(m_mainPath + QStringLiteral("-journal"));
    m_ownerLock.unlockAndRemove();
}

namespace {
// A super-journal of a commit across several table files lists the journals of those files,
// separated by NUL bytes. While a hot one of them still names it, the commit it belongs to is
// rolled back when that table is next opened; without it the half-written commit would count as
// done. Once none does, it is a leftover.
//
// The hot journals that still name the super-journal `path`; false when it cannot be read (then
// it counts as needed).
bool journalsNaming(const QString& path, QStringList* naming) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray list = f.readAll();
    const QByteArray self = QFile::encodeName(QFileInfo(path).fileName());
    for (const QByteArray& child : list.split('\0')) {
        if (child.isEmpty()) continue;
        QFile journal(QFile::decodeName(child));
        if (!journal.exists()) continue;
        if (!journal.open(QIODevice::ReadOnly)) {
            *naming << journal.fileName();
            continue;
        }
        // A journal whose header is still zero was never made hot: its table was not written
        // yet, SQLite ignores it, and the super-journal is not needed for it.
        char first = 0;
        if (!journal.getChar(&first) || first == 0) continue;
        // A hot journal names its super-journal in the record at its end (page number, name,
        // length, checksum, magic), where SQLite alone looks for it; the pages before it can be as
        // large as the table and are not read, however often a start asks.
        constexpr qint64 record = PATH_MAX + 20;
        if (!journal.seek(std::max<qint64>(0, journal.size() - record))) continue;
        if (journal.read(record).contains(self)) *naming << journal.fileName();
    }
    return true;
}

bool superJournalInUse(const QString& path) {
    QStringList naming;
    return !journalsNaming(path, &naming) || !naming.isEmpty();
}

// The super-journals in `dir` of runs no running copy owns.
QStringList deadSuperJournals(const QDir& dir) {
    QStringList out;
    for (const QString& n :
         dir.entryList({QStringLiteral("~zeltra-*.sqlite-mj*")}, QDir::Files | QDir::Hidden))
        if (!sys::isLockHeld(dir.filePath(n.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".lock"))))
            out << dir.filePath(n);
    return out;
}
} // namespace

int finishDeadCommits(const QString& tempFolder) {
    Connection& c = Connection::instance();
    if (c.inTransaction()) return 0;
    int removed = 0;
    for (const QString& super : deadSuperJournals(QDir(text::lookup(tempFolder)))) {
        QStringList naming;
        if (!journalsNaming(super, &naming)) continue;
        // Opening a table rolls its part of the commit back; SQLite removes the super-journal with
        // the last part.
        for (const QString& journal : std::as_const(naming)) {
            if (!journal.endsWith(QLatin1String("-journal"))) continue;
            try {
                c.attach(journal.chopped(8));
            } catch (const Error&) {
                // A table that cannot be opened now keeps its journal and the super-journal.
            }
        }
        if (QFileInfo::exists(super) && !superJournalInUse(super)) QFile::remove(super);
        if (!QFileInfo::exists(super)) ++removed;
    }
    return removed;
}

ReadLocks::ReadLocks(const QStringList& paths) {
    static const QByteArray magic("SQLite format 3\0", 16);
    QStringList tables;
    for (const QString& p : paths) {
        QFile f(p);
        if (f.open(QIODevice::ReadOnly) && f.read(16) == magic) tables << p;
    }
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QString busy;
        for (const QString& p : std::as_const(tables)) {
            sqlite3* d = nullptr;
            if (sqlite3_open_v2(QFile::encodeName(p).constData(), &d, SQLITE_OPEN_READWRITE, nullptr) !=
                SQLITE_OK) {
                sqlite3_close(d);
                continue; // read as it is
            }
            sqlite3_extended_result_codes(d, 1);
            // Reading the schema inside a transaction takes the read lock and keeps it; a hot
            // journal a crash left is rolled back first.
            int rc = sqlite3_exec(d, "BEGIN", nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK)
                rc = sqlite3_exec(d, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) {
                m_held << d;
                continue;
            }
            sqlite3_close(d);
            if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
                busy = p;
                break;
            }
            // A damaged table is read as it is; its own check says more than a lock could.
        }
        if (busy.isEmpty()) return;
        releaseAll();
        if (waited.elapsed() >= Connection::instance().busyTimeout())
            throw Error(
                germanMessage(SQLITE_BUSY, QStringLiteral("database is locked"), QFileInfo(busy).fileName()),
                SQLITE_BUSY);
        QThread::msleep(20);
    }
}

ReadLocks::~ReadLocks() {
    releaseAll();
}

void ReadLocks::releaseAll() {
    for (sqlite3* d : std::as_const(m_held)) {
        sqlite3_exec(d, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(d);
    }
    m_held.clear();
}

int removeUnneededJournals(const QString& folder) {
    const QDir dir(text::lookup(folder));
    int removed = 0;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (!name.endsWith(QLatin1String("-journal"), Qt::CaseInsensitive) ||
            name.startsWith(QLatin1Char('~')))
            continue;
        const QString journal = dir.filePath(name);
        const QString table = journal.chopped(8);
        if (QFileInfo(table).size() <= 0) continue; // no table to roll back into: left as it is
        sqlite3* d = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(table).constData(), &d, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK) {
            sqlite3_busy_timeout(d, 0);
            // The write lock first: no copy writes the table meanwhile. Reading the schema then
            // rolls a hot journal back (SQLite removes it itself); one that is still there is
            // not needed.
            if (sqlite3_exec(d, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
                if (sqlite3_exec(d, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr) ==
                    SQLITE_OK) {
                    text::fileStep();
                    if (QFileInfo::exists(journal) && QFile::remove(journal)) ++removed;
                }
                sqlite3_exec(d, "ROLLBACK", nullptr, nullptr, nullptr);
            }
        }
        sqlite3_close(d);
    }
    return removed;
}

int removeStaleConnectionFiles(const QString& tempFolder) {
    const QDir dir(text::lookup(tempFolder));
    QSet<QString> stems;
    for (const QString& n : dir.entryList({QStringLiteral("~zeltra-*")}, QDir::Files | QDir::Hidden))
        stems.insert(n.section(QLatin1Char('.'), 0, 0));
    int removed = 0;
    for (const QString& stem : std::as_const(stems)) {
        const QString base = dir.filePath(stem);
        sys::FileLock probe;
        if (!probe.tryLock(base + QStringLiteral(".lock"))) continue; // a running copy's
        QFile::remove(base + QStringLiteral(".sqlite"));
        QFile::remove(base + QStringLiteral(".sqlite-journal"));
        for (const QString& n :
             dir.entryList({stem + QStringLiteral(".sqlite-mj*")}, QDir::Files | QDir::Hidden))
            if (!superJournalInUse(dir.filePath(n))) QFile::remove(dir.filePath(n));
        probe.unlockAndRemove();
        ++removed;
    }
    if (removed > 0) Connection::instance().checkIntegrityOnFirstAttach();
    return removed;
}

QString Connection::schemaOf(const QString& path) const {
    auto it = m_attached.constFind(canonicalTablePath(path));
    return it == m_attached.constEnd() ? QString() : it->schema;
}

void Connection::touch(const QString& key) {
    m_attached[key].lastUse = ++m_clock;
}

void Connection::makeRoom() {
    // Debian's SQLite allows ten attached files.
    while (m_attached.size() >= 10) {
        if (inTransaction()) throw Error(QStringLiteral("Zu viele Tabellen in einem Vorgang geöffnet."));
        auto oldest = m_attached.end();
        for (auto it = m_attached.begin(); it != m_attached.end(); ++it)
            if (it->pins == 0 && (oldest == m_attached.end() || it->lastUse < oldest->lastUse)) oldest = it;
        if (oldest == m_attached.end())
            throw Error(QStringLiteral("Zu viele Tabellen in einem Vorgang geöffnet."));
        release(oldest.key());
    }
}

QString Connection::attach(const QString& path, bool create) {
    open();
    const QString key = canonicalTablePath(path);
    auto it = m_attached.find(key);
    if (it != m_attached.end()) {
        touch(key);
        return it->schema;
    }
    if (!create) {
        const QFileInfo fi(key);
        if (!fi.exists() || fi.size() == 0)
            throw Error(QStringLiteral("Die Tabelle \u201E%1\u201C ist nicht vorhanden (%2).")
                            .arg(QFileInfo(key).fileName(), QFileInfo(key).absolutePath()),
                        SQLITE_CANTOPEN);
    }
    if (inTransaction())
        throw Error(
            QStringLiteral("Die Tabelle \"%1\" gehört nicht zum laufenden Vorgang: sie muss beim Beginn des "
                           "Vorgangs genannt werden.")
                .arg(key));
    makeRoom();
    const QString schema = QStringLiteral("z%1").arg(m_nextSchema++);
    QUrl url = QUrl::fromLocalFile(key);
    const QString uri = url.toString(QUrl::FullyEncoded) +
                        (create ? QStringLiteral("?mode=rwc") : QStringLiteral("?mode=rw"));
    try {
        exec(QStringLiteral("ATTACH DATABASE ? AS ") + quoteIdent(schema), {uri});
    } catch (const Error& e) {
        throw Error(germanMessage(e.code(), e.details(), QFileInfo(key).fileName()), e.code(), e.details(),
                    e.context());
    }
    m_attached.insert(key, Attached{schema, ++m_clock});
    if (!create) {
        try {
            Statement st(QStringLiteral("PRAGMA %1.application_id").arg(quoteIdent(schema)));
            const int id = st.step() ? st.value(0).toInt() : 0;
            if (id != kApplicationId)
                throw Error(
                    QStringLiteral("Die Datei \u201E%1\u201C ist keine Tabelle dieses Programms. Stellen "
                                   "Sie die Daten aus einer Datensicherung wieder her.")
                        .arg(key),
                    SQLITE_NOTADB);
            if (integrityCheckDue(key)) {
                bool whole = false;
                try {
                    Statement check(QStringLiteral("PRAGMA %1.integrity_check(1)").arg(quoteIdent(schema)));
                    whole = check.step() && check.value(0).toString() == QLatin1String("ok");
                } catch (const Error&) {
                }
                if (!whole)
                    throw Error(
                        QStringLiteral("Die Tabelle \u201E%1\u201C im Ordner \u201E%2\u201C ist beschädigt. "
                                       "Stellen Sie die Daten aus einer Datensicherung wieder her.")
                            .arg(QFileInfo(key).fileName(), QFileInfo(key).absolutePath()),
                        SQLITE_CORRUPT);
                m_integrityChecked.insert(key);
            }
            checkCollation(key, schema);
        } catch (...) {
            release(key);
            throw;
        }
    }
    return schema;
}

int Connection::collationVersion() const {
    static const int v = computeCollationVersion();
    return v;
}

void Connection::checkIntegrityOnFirstAttach() {
    m_checkIntegrity = true;
    m_integrityChecked.clear();
}

bool Connection::integrityCheckDue(const QString& path) const {
    return m_checkIntegrity && !m_integrityChecked.contains(canonicalTablePath(path));
}

void Connection::checkCollation(const QString& key, const QString& schema) {
    // Indexes built under other collation rules would give wrong finds and orders.
    Statement st(QStringLiteral("PRAGMA %1.user_version").arg(quoteIdent(schema)));
    const int v = st.step() ? st.value(0).toInt() : 0;
    if (v == collationVersion()) return;
    QStringList tables;
    {
        Statement t(QStringLiteral(
                        "SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")
                        .arg(quoteIdent(schema)));
        while (t.step())
            tables << t.value(0).toString();
    }
    for (const QString& t : tables)
        exec(QStringLiteral("REINDEX %1.%2").arg(quoteIdent(schema), quoteIdent(t)));
    exec(QStringLiteral("PRAGMA %1.user_version = %2").arg(quoteIdent(schema)).arg(collationVersion()));
    Q_UNUSED(key);
}

void Connection::pin(const QString& path) {
    auto it = m_attached.find(canonicalTablePath(path));
    if (it != m_attached.end()) ++it->pins;
}

void Connection::unpin(const QString& path) {
    auto it = m_attached.find(canonicalTablePath(path));
    if (it != m_attached.end() && it->pins > 0) --it->pins;
}

void Connection::release(const QString& path) {
    const QString key = canonicalTablePath(path);
    auto it = m_attached.find(key);
    if (it == m_attached.end()) return;
    if (inTransaction())
        throw Error(QStringLiteral("Eine Tabelle kann während eines Vorgangs nicht geschlossen werden."));
    const QString schema = it->schema;
    ++m_generation;
    dropStatementsOf(schema);
    exec(QStringLiteral("DETACH DATABASE ") + quoteIdent(schema));
    m_attached.erase(m_attached.find(key));
}

void Connection::releaseAll() {
    if (!m_db) return;
    const QStringList keys = m_attached.keys();
    for (const QString& k : keys)
        release(k);
}

void Connection::exec(const QString& sql, const QVariantList& params) {
    Statement st(sql, params);
    while (st.step()) {
    }
}

QString Connection::transactionPath(const QString& folder, const QString& name) const {
    if (m_transactionDepth == 0 || m_transactionPaths.isEmpty()) return QString();
    return m_transactionPaths.value(folder + QChar(1) + name);
}

void Connection::noteTransactionPath(const QString& folder, const QString& name, const QString& path) {
    if (m_transactionDepth > 0) m_transactionPaths.insert(folder + QChar(1) + name, path);
}

namespace {
// True when a page of any database of the connection was changed in the open transaction: a
// changed page has its journal open (every file of the connection keeps a journal, on disk or in
// memory, opened by the first change and closed by the end of the transaction). A statement that
// rewrites rows with the values they hold changes no page. Where it cannot be told, a change is
// assumed.
bool pagesChanged(sqlite3* db) {
    for (int i = 0;; ++i) {
        const char* name = sqlite3_db_name(db, i);
        if (!name) return false;
        if (sqlite3_txn_state(db, name) != SQLITE_TXN_WRITE) continue;
        sqlite3_file* journal = nullptr;
        if (sqlite3_file_control(db, name, SQLITE_FCNTL_JOURNAL_POINTER, &journal) != SQLITE_OK || !journal ||
            journal->pMethods)
            return true;
    }
}
} // namespace

bool Connection::transactionStands() const {
    return m_transactionDepth > 0 && m_db && !sqlite3_get_autocommit(m_db);
}

void Connection::beginTransaction() {
    if (m_transactionDepth == 0)
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    else
        exec(QStringLiteral("SAVEPOINT sp%1").arg(m_transactionDepth));
    ++m_transactionDepth;
}

void Connection::beginDeferredTransaction() {
    if (m_transactionDepth > 0) return beginTransaction();
    exec(QStringLiteral("BEGIN DEFERRED"));
    ++m_transactionDepth;
}

void Connection::commitTransaction() {
    if (m_transactionDepth <= 0) return;
    // A transaction that changed no page ends without a commit: over several files a commit
    // writes and syncs a super-journal even when no file changed. The write locks were held all
    // the same, so it waited for or refused another copy's write as a commit would.
    if (m_transactionDepth == 1 && !pagesChanged(m_db))
        exec(QStringLiteral("ROLLBACK"));
    else if (m_transactionDepth == 1)
        exec(QStringLiteral("COMMIT"));
    else
        exec(QStringLiteral("RELEASE sp%1").arg(m_transactionDepth - 1));
    --m_transactionDepth;
    if (m_transactionDepth == 0) m_transactionPaths.clear();
}

void Connection::rollbackTransaction() {
    if (m_transactionDepth <= 0) return;
    --m_transactionDepth;
    if (m_transactionDepth == 0) m_transactionPaths.clear();
    if (!m_db) return;
    if (m_transactionDepth == 0) {
        if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray sp = QStringLiteral("sp%1").arg(m_transactionDepth).toUtf8();
        sqlite3_exec(m_db, ("ROLLBACK TO " + sp + "; RELEASE " + sp).constData(), nullptr, nullptr, nullptr);
    }
}

void Connection::markBookkeeping(const QString& path) {
    m_bookkeeping.insert(canonicalTablePath(path));
}

void Connection::raise(int rc, const QString& context) const {
    raiseText(rc, m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString(), context);
}

void Connection::raiseText(int rc, QString engine, const QString& context) const {
    if (engine.isEmpty() || engine == QLatin1String("not an error"))
        engine = QString::fromUtf8(sqlite3_errstr(rc));
    // The statement names its tables by generated schema: the first one is the table it is about.
    static const QRegularExpression schemaName(QStringLiteral("\"?\\b(z\\d+)\"?\\s*\\."));
    QString table;
    for (auto it = schemaName.globalMatch(context + QLatin1Char(' ') + engine);
         it.hasNext() && table.isEmpty();) {
        const QString schema = it.next().captured(1);
        for (auto a = m_attached.constBegin(); a != m_attached.constEnd(); ++a)
            if (a->schema == schema && !m_bookkeeping.contains(a.key()))
                table = QFileInfo(a.key()).fileName();
    }
    // A commit (or a statement the engine names no table in, or a failure in a file of the
    // connection's own in Temp) is about the tables of its transaction. A lock names the table
    // another copy holds, where the system tells; else, as any other failure, the tables the
    // transaction writes, or those it named, or those pinned for it.
    if (table.isEmpty() && m_db) {
        QStringList written, named, pinned;
        for (auto a = m_attached.constBegin(); a != m_attached.constEnd(); ++a) {
            if (sqlite3_txn_state(m_db, a->schema.toUtf8().constData()) == SQLITE_TXN_WRITE)
                written << a.key();
            if (a->pins > 0) pinned << a.key();
        }
        if (m_transactionDepth > 0)
            for (const QString& path : m_transactionPaths)
                named << canonicalTablePath(path);
        QStringList files;
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
            const bool commit = context.startsWith(QLatin1String("COMMIT"), Qt::CaseInsensitive);
            QStringList mine = written + named + pinned;
            mine.removeDuplicates();
            files = lockedByOthers(mine, commit);
        }
        // The user knows the tables, not the store's bookkeeping beside them.
        const auto users = [&](QStringList l) {
            QStringList own = l;
            own.removeIf([&](const QString& p) { return m_bookkeeping.contains(p); });
            return own.isEmpty() ? l : own;
        };
        for (const QStringList* from : {&written, &named, &pinned})
            if (files.isEmpty()) files = users(*from);
        QStringList shown;
        for (const QString& path : std::as_const(files))
            if (!shown.contains(QFileInfo(path).fileName())) shown << QFileInfo(path).fileName();
        shown.sort(Qt::CaseInsensitive);
        table = shown.join(QStringLiteral("\u201C oder \u201E"));
    }
    // The engine's text may name the schema too; the user reads the file's name instead.
    for (auto a = m_attached.constBegin(); a != m_attached.constEnd(); ++a)
        engine.replace(QLatin1Char('"') + a->schema + QLatin1Char('"'), QFileInfo(a.key()).fileName())
            .replace(QRegularExpression(QStringLiteral("\\b%1\\.").arg(a->schema)),
                     QFileInfo(a.key()).fileName() + QLatin1Char('.'));
    throw Error(germanMessage(rc, engine, table), rc, engine, context);
}

// ---- OwnConnection ----

OwnConnection::OwnConnection(const QString& path, const QString& fileName) : m_fileName(fileName) {
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString engine = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
        sqlite3_close(m_db);
        m_db = nullptr;
        raiseText(rc, engine);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, Connection::instance().busyTimeout());
    sqlite3_create_collation_v2(m_db, kCollation, SQLITE_UTF8, nullptr, collate, nullptr);
}

OwnConnection::~OwnConnection() {
    // Unfinished work is rolled back by the close.
    if (m_db) sqlite3_close_v2(m_db);
}

void OwnConnection::exec(const QString& sql, const QVariantList& params) {
    Statement st(*this, sql, params);
    while (st.step()) {
    }
}

void OwnConnection::close() {
    if (!m_db) return;
    const int rc = sqlite3_close(m_db);
    if (rc != SQLITE_OK) raiseText(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
    m_db = nullptr;
}

void OwnConnection::raiseText(int rc, QString engine, const QString& context) const {
    if (engine.isEmpty() || engine == QLatin1String("not an error"))
        engine = QString::fromUtf8(sqlite3_errstr(rc));
    throw Error(germanMessage(rc, engine, m_fileName), rc, engine, context);
}

// ---- Statement ----

Statement::Statement(const QString& sql, const QVariantList& params) : m_sql(sql) {
    m_stmt = Connection::instance().acquireStatement(sql);
    bindAll(params);
}

Statement::Statement(OwnConnection& own, const QString& sql, const QVariantList& params)
    : m_sql(sql), m_own(&own) {
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(own.handle(), utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        const QString engine = QString::fromUtf8(sqlite3_errmsg(own.handle()));
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        own.raiseText(rc, engine, sql);
    }
    bindAll(params);
}

void Statement::bindAll(const QVariantList& params) {
    try {
        for (int i = 0; i < params.size(); ++i)
            bind(i + 1, params.at(i));
    } catch (...) {
        if (m_own)
            sqlite3_finalize(m_stmt);
        else
            Connection::instance().returnStatement(m_sql, m_stmt);
        m_stmt = nullptr;
        throw;
    }
}

Statement::~Statement() {
    if (m_own)
        sqlite3_finalize(m_stmt);
    else
        Connection::instance().returnStatement(m_sql, m_stmt);
}

sqlite3* Statement::handle() const {
    return m_own ? m_own->handle() : Connection::instance().handle();
}

void Statement::fail(int rc) const {
    if (m_own) m_own->raiseText(rc, QString::fromUtf8(sqlite3_errmsg(m_own->handle())), m_sql);
    Connection::instance().raise(rc, m_sql);
}

QString Statement::columnDeclType(int i) const {
    const char* d = sqlite3_column_decltype(m_stmt, i);
    return d ? QString::fromUtf8(d) : QString();
}

void Statement::bind(int index, const QVariant& v) {
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(m_stmt, index, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::ULong:
            rc = sqlite3_bind_int64(m_stmt, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, v.toDouble());
            break;
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            if (d.isValid())
                rc = sqlite3_bind_int64(m_stmt, index, QDate(1899, 12, 30).daysTo(d));
            else
                rc = sqlite3_bind_null(m_stmt, index);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(m_stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // An empty text is stored as NULL.
            const QString s = v.toString();
            if (s.isEmpty()) {
                rc = sqlite3_bind_null(m_stmt, index);
            } else {
                const QByteArray u = s.toUtf8();
                rc = sqlite3_bind_text(m_stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            }
        }
        }
    }
    if (rc != SQLITE_OK) fail(rc);
}

void Statement::bindInt(int index, qint64 value) {
    if (const int rc = sqlite3_bind_int64(m_stmt, index, value); rc != SQLITE_OK) fail(rc);
}

void Statement::bindDouble(int index, double value) {
    if (const int rc = sqlite3_bind_double(m_stmt, index, value); rc != SQLITE_OK) fail(rc);
}

void Statement::bindText(int index, const QString& value) {
    if (value.isEmpty()) {
        bindNull(index);
        return;
    }
    const QByteArray u = value.toUtf8();
    if (const int rc = sqlite3_bind_text(m_stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        rc != SQLITE_OK)
        fail(rc);
}

void Statement::bindNull(int index) {
    if (const int rc = sqlite3_bind_null(m_stmt, index); rc != SQLITE_OK) fail(rc);
}

qint64 Statement::intValue(int i) const {
    return sqlite3_column_int64(m_stmt, i);
}

double Statement::doubleValue(int i) const {
    return sqlite3_column_double(m_stmt, i);
}

QString Statement::textValue(int i) const {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(m_stmt, i)) : QString();
}

bool Statement::step() {
    if (!m_own) {
        Connection& c = Connection::instance();
        // A failing disk may have made SQLite roll the whole transaction back: whatever the caller
        // still does before it ends would be written outside it, one statement at a time.
        if (c.inTransaction() && !c.transactionStands())
            c.raiseText(SQLITE_IOERR, QStringLiteral("transaction rolled back by an earlier failure"), m_sql);
    }
    if (!sqlite3_stmt_readonly(m_stmt)) Connection::instance().countWrite();
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The error text belongs to the failed step; reset so the statement holds no lock.
    QString engine = QString::fromUtf8(sqlite3_errmsg(handle()));
    sqlite3_reset(m_stmt);
    if (m_own) m_own->raiseText(rc, engine, m_sql);
    Connection::instance().raiseText(rc, engine, m_sql);
}

void Statement::reset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int i) const {
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

QVariant Statement::value(int i) const {
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i)),
                                          sqlite3_column_bytes(m_stmt, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, i)),
                                   sqlite3_column_bytes(m_stmt, i)));
    default:
        return QVariant();
    }
}

qint64 Statement::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(handle());
}

bool Statement::isReadOnly() const {
    return sqlite3_stmt_readonly(m_stmt) != 0;
}

int Statement::changes() const {
    return sqlite3_changes(handle());
}

} // namespace db
