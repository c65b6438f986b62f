#include "platform/db/connection.h"

#include "platform/sys/program_folder.h"
#include "platform/text/file_names.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

#include <sqlite3.h>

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

int collate(void*, int la, const void* a, int lb, const void* b) {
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

QString germanPrefix(int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB: return QStringLiteral("Die Datei ist keine Tabelle dieses Programms.");
    case SQLITE_FULL: return QStringLiteral("Der Datenträger ist voll.");
    case SQLITE_READONLY: return QStringLiteral("Die Tabelle kann nicht beschrieben werden (schreibgeschützt).");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Die Tabelle wird von einem anderen Programm verwendet.");
    case SQLITE_CANTOPEN: return QStringLiteral("Die Tabelle kann nicht geöffnet werden.");
    case SQLITE_CORRUPT: return QStringLiteral("Die Tabelle ist beschädigt.");
    case SQLITE_IOERR: return QStringLiteral("Fehler beim Lesen oder Schreiben der Tabelle.");
    case SQLITE_CONSTRAINT: return QStringLiteral("Ein Wert liegt außerhalb des erlaubten Bereichs.");
    default: return QString();
    }
}

} // namespace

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

Connection::~Connection() { close(); }

void Connection::open() {
    if (m_db)
        return;
    QString folder = text::lookup(sys::programFolder(), QStringLiteral("Temp"));
    if (!QDir().mkpath(folder))
        folder = QDir::tempPath();
    m_mainPath = text::joinPath(folder, QStringLiteral("~zeltra-%1.sqlite").arg(QCoreApplication::applicationPid()));
    QFile::remove(m_mainPath);
    int rc = sqlite3_open_v2(m_mainPath.toUtf8().constData(), &m_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        // The temporary folder may be read-only: a main file elsewhere keeps commits atomic.
        sqlite3_close(m_db);
        m_db = nullptr;
        m_mainPath = QDir::temp().filePath(QStringLiteral("~zeltra-%1.sqlite").arg(QCoreApplication::applicationPid()));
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
    sqlite3_busy_timeout(m_db, 3000);
    sqlite3_create_collation_v2(m_db, kCollation, SQLITE_UTF8, nullptr, collate, nullptr);
    m_collationVersion = computeCollationVersion();
    exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
}

sqlite3* Connection::handle() {
    open();
    return m_db;
}

void Connection::close() {
    if (!m_db)
        return;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_attached.clear();
    m_transactionDepth = 0;
    QFile::remove(m_mainPath);
    QFile::remove(m_mainPath + QStringLiteral("-journal"));
}

QString Connection::schemaOf(const QString& path) const {
    auto it = m_attached.constFind(canonicalTablePath(path));
    return it == m_attached.constEnd() ? QString() : it->schema;
}

void Connection::touch(const QString& key) { m_attached[key].lastUse = ++m_clock; }

void Connection::makeRoom() {
    // Debian's SQLite allows ten attached files.
    while (m_attached.size() >= 10) {
        if (inTransaction())
            throw Error(QStringLiteral("Zu viele Tabellen in einem Vorgang geöffnet."));
        auto oldest = m_attached.begin();
        for (auto it = m_attached.begin(); it != m_attached.end(); ++it)
            if (it->lastUse < oldest->lastUse)
                oldest = it;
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
            throw Error(QStringLiteral("Die Tabelle \"%1\" ist nicht vorhanden.").arg(key), SQLITE_CANTOPEN);
    }
    makeRoom();
    const QString schema = QStringLiteral("z%1").arg(m_nextSchema++);
    QUrl url = QUrl::fromLocalFile(key);
    const QString uri = url.toString(QUrl::FullyEncoded) + (create ? QStringLiteral("?mode=rwc") : QStringLiteral("?mode=rw"));
    exec(QStringLiteral("ATTACH DATABASE ? AS ") + quoteIdent(schema), {uri});
    m_attached.insert(key, Attached{schema, ++m_clock});
    if (!create) {
        try {
            Statement st(QStringLiteral("PRAGMA %1.application_id").arg(quoteIdent(schema)));
            const int id = st.step() ? st.value(0).toInt() : 0;
            if (id != kApplicationId)
                throw Error(QStringLiteral("Die Datei \"%1\" ist keine Tabelle dieses Programms.").arg(key), SQLITE_NOTADB);
        } catch (...) {
            release(key);
            throw;
        }
    }
    return schema;
}

void Connection::release(const QString& path) {
    const QString key = canonicalTablePath(path);
    auto it = m_attached.find(key);
    if (it == m_attached.end())
        return;
    if (inTransaction())
        throw Error(QStringLiteral("Eine Tabelle kann während eines Vorgangs nicht geschlossen werden."));
    const QString schema = it->schema;
    m_attached.erase(it);
    exec(QStringLiteral("DETACH DATABASE ") + quoteIdent(schema));
}

void Connection::releaseAll() {
    if (!m_db)
        return;
    const QStringList keys = m_attached.keys();
    for (const QString& k : keys)
        release(k);
}

void Connection::exec(const QString& sql, const QVariantList& params) {
    Statement st(sql, params);
    while (st.step()) {
    }
}

void Connection::beginTransaction() {
    if (m_transactionDepth == 0)
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    else
        exec(QStringLiteral("SAVEPOINT sp%1").arg(m_transactionDepth));
    ++m_transactionDepth;
}

void Connection::commitTransaction() {
    if (m_transactionDepth <= 0)
        return;
    if (m_transactionDepth == 1)
        exec(QStringLiteral("COMMIT"));
    else
        exec(QStringLiteral("RELEASE sp%1").arg(m_transactionDepth - 1));
    --m_transactionDepth;
}

void Connection::rollbackTransaction() {
    if (m_transactionDepth <= 0)
        return;
    --m_transactionDepth;
    if (!m_db)
        return;
    if (m_transactionDepth == 0) {
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray sp = QStringLiteral("sp%1").arg(m_transactionDepth).toUtf8();
        sqlite3_exec(m_db, ("ROLLBACK TO " + sp + "; RELEASE " + sp).constData(), nullptr, nullptr, nullptr);
    }
}

void Connection::raise(int rc, const QString& context) const {
    QString engine = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    if (engine.isEmpty() || engine == QLatin1String("not an error"))
        engine = QString::fromUtf8(sqlite3_errstr(rc));
    QString msg = germanPrefix(rc);
    if (!msg.isEmpty())
        msg += QLatin1Char('\n');
    msg += engine;
    if (!context.isEmpty())
        msg += QStringLiteral("\n") + context;
    throw Error(msg, rc);
}

// ---- Statement ----

Statement::Statement(const QString& sql, const QVariantList& params) : m_sql(sql) {
    Connection& c = Connection::instance();
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(c.handle(), utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        c.raise(rc, sql);
    for (int i = 0; i < params.size(); ++i)
        bind(i + 1, params.at(i));
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

void Statement::bind(int index, const QVariant& v) {
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool: rc = sqlite3_bind_int(m_stmt, index, v.toBool() ? 1 : 0); break;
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
    if (rc != SQLITE_OK)
        Connection::instance().raise(rc, m_sql);
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    Connection::instance().raise(rc, m_sql);
}

void Statement::reset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const { return sqlite3_column_count(m_stmt); }

QString Statement::columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(m_stmt, i)); }

QVariant Statement::value(int i) const {
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i)),
                                          sqlite3_column_bytes(m_stmt, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, i)),
                                   sqlite3_column_bytes(m_stmt, i)));
    default: return QVariant();
    }
}

qint64 Statement::lastInsertRowId() const { return sqlite3_last_insert_rowid(Connection::instance().handle()); }

int Statement::changes() const { return sqlite3_changes(Connection::instance().handle()); }

} // namespace db
