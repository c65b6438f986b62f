#include "platform/db/transaction.h"

#include "platform/db/connection.h"
#include "platform/db/sql.h"
#include "platform/db/table_files.h"
#include "platform/sys/program_folder.h"
#include "platform/text/file_names.h"
#include "platform/text/file_writer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace db {

// ---- Transaction ----

Transaction::Transaction(const QList<TableRef>& tables, Mode mode) {
    Connection& c = Connection::instance();
    try {
        for (const TableRef& t : tables) {
            if (!tableExists(t.first, t.second)) continue;
            const QString path = tableFilePath(t.first, t.second);
            c.attach(path);
            c.pin(path);
            m_pinned << path;
        }
        if (mode == Mode::Read)
            c.beginDeferredTransaction();
        else
            c.beginTransaction();
    } catch (...) {
        for (const QString& p : std::as_const(m_pinned))
            c.unpin(p);
        throw;
    }
    m_open = true;
}

Transaction::~Transaction() {
    rollback();
}

void Transaction::commit() {
    if (!m_open) return;
    Connection::instance().commitTransaction();
    m_open = false;
    for (const QString& p : std::as_const(m_pinned))
        Connection::instance().unpin(p);
    m_pinned.clear();
}

void Transaction::rollback() {
    if (!m_open) return;
    m_open = false;
    Connection::instance().rollbackTransaction();
    for (const QString& p : std::as_const(m_pinned))
        Connection::instance().unpin(p);
    m_pinned.clear();
}

// ---- FileTransaction ----

namespace {

const QString kMarker = QStringLiteral("transaction.json");

QString tempFolderOf() {
    const QString t = text::lookup(sys::programFolder(), QStringLiteral("Temp"));
    QDir().mkpath(t);
    return t;
}

bool copyOver(const QString& from, const QString& to) {
    // A side name first, so that a half copy never stands under the real name.
    const QString side = to + QStringLiteral(".~restore");
    QFile::remove(side);
    if (!QFile::copy(from, side)) return false;
    QFile::remove(to);
    return QFile::rename(side, to);
}

bool restoreFolder(const QString& side) {
    QFile f(QDir(side).filePath(kMarker));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QJsonArray entries =
        QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("files")).toArray();
    f.close();
    bool ok = true;
    for (const QJsonValue& v : entries) {
        const QJsonObject o = v.toObject();
        const QString path = o.value(QStringLiteral("path")).toString();
        const QString copy = o.value(QStringLiteral("copy")).toString();
        if (path.isEmpty()) continue;
        QFile::remove(path + QStringLiteral("-journal"));
        if (copy.isEmpty()) {
            if (QFileInfo::exists(path) && !QFile::remove(path)) ok = false;
        } else if (!copyOver(QDir(side).filePath(copy), path)) {
            ok = false;
        }
    }
    return ok;
}

} // namespace

FileTransaction::FileTransaction(const QList<TableRef>& tables, const QStringList& files) {
    if (Connection::instance().inTransaction())
        throw Error(QStringLiteral("Ein Dateivorgang kann nicht innerhalb eines anderen Vorgangs beginnen."));
    const QString temp = tempFolderOf();
    m_side = text::joinPath(temp, QStringLiteral("~ft-%1-%2")
                                      .arg(QCoreApplication::applicationPid())
                                      .arg(QDateTime::currentMSecsSinceEpoch()));
    int n = 0;
    while (QFileInfo::exists(m_side + (n ? QStringLiteral("-%1").arg(n) : QString())))
        ++n;
    if (n) m_side += QStringLiteral("-%1").arg(n);
    // The lock before the folder: a recovery never sees the folder without its owner's lock.
    if (!m_owner.tryLock(m_side + QStringLiteral(".lock")))
        throw Error(QStringLiteral("Der Vorgang kann nicht beginnen: die Datei \"%1\" ist gesperrt.")
                        .arg(m_side + QStringLiteral(".lock")));
    if (!QDir().mkpath(m_side)) {
        m_owner.unlockAndRemove();
        throw Error(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(m_side));
    }
    m_open = true;
    try {
        for (const TableRef& t : tables)
            addTable(t.first, t.second);
        for (const QString& f : files)
            addFile(f);
        writeMarker();
    } catch (...) {
        m_open = false;
        QDir(m_side).removeRecursively();
        m_owner.unlockAndRemove();
        throw;
    }
}

void FileTransaction::abandon() {
    m_open = false;
    m_owner.unlock();
}

FileTransaction::~FileTransaction() {
    try {
        rollback();
    } catch (...) {
        // The marker stays; the next start finishes the restore.
    }
}

void FileTransaction::addTable(const QString& folder, const QString& name) {
    QString path = tableFilePath(folder, name);
    if (!QFileInfo::exists(path)) path = text::joinPath(text::lookup(folder), tableFileName(name));
    addFile(path);
}

void FileTransaction::addFile(const QString& path) {
    if (!m_open) throw Error(QStringLiteral("Der Dateivorgang ist beendet."));
    const QString key = canonicalTablePath(path);
    for (const Entry& e : std::as_const(m_entries))
        if (e.path == key) return;
    // No handle may hold the file while it is copied.
    closeTableFile(key);
    Entry e{key, QString()};
    if (QFileInfo::exists(key)) {
        e.copy = QStringLiteral("%1_%2").arg(m_entries.size()).arg(QFileInfo(key).fileName());
        if (!QFile::copy(key, QDir(m_side).filePath(e.copy)))
            throw Error(QStringLiteral("Die Datei \"%1\" kann nicht gesichert werden.").arg(key));
    }
    m_entries << e;
    if (QFileInfo::exists(QDir(m_side).filePath(kMarker))) writeMarker();
}

void FileTransaction::writeMarker() {
    QJsonArray arr;
    for (const Entry& e : std::as_const(m_entries))
        arr.append(QJsonObject{{QStringLiteral("path"), e.path}, {QStringLiteral("copy"), e.copy}});
    QString fehler;
    if (!text::writeFile(QDir(m_side).filePath(kMarker),
                         QJsonDocument(QJsonObject{{QStringLiteral("files"), arr}}).toJson(), &fehler))
        throw Error(fehler);
}

void FileTransaction::commit() {
    if (!m_open) return;
    m_open = false;
    // The marker goes first: from then on the new files count.
    QFile::remove(QDir(m_side).filePath(kMarker));
    QDir(m_side).removeRecursively();
    m_owner.unlockAndRemove();
}

void FileTransaction::rollback() {
    if (!m_open) return;
    m_open = false;
    // Every handle closes, so that nothing writes the old files back over the restored ones.
    Connection::instance().close();
    if (!restoreFolder(m_side))
        throw Error(QStringLiteral(
                        "Die Dateien des Vorgangs konnten nicht vollständig wiederhergestellt werden (%1).")
                        .arg(m_side));
    QFile::remove(QDir(m_side).filePath(kMarker));
    QDir(m_side).removeRecursively();
    m_owner.unlockAndRemove();
}

int recoverFileTransactions(const QString& tempFolder) {
    const QDir dir(text::lookup(tempFolder));
    int restored = 0;
    const QStringList sides = dir.entryList({QStringLiteral("~ft-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    // A lock left without its folder: a run that died before it made the folder.
    for (const QString& l : dir.entryList({QStringLiteral("~ft-*.lock")}, QDir::Files | QDir::Hidden)) {
        if (sides.contains(l.chopped(5))) continue;
        sys::FileLock probe;
        if (probe.tryLock(dir.filePath(l))) probe.unlockAndRemove();
    }
    if (sides.isEmpty()) return 0;
    Connection::instance().close();
    for (const QString& s : sides) {
        const QString side = dir.filePath(s);
        // A transaction still running holds its lock; only the lock tells, not the process id in
        // the name, which an unrelated process may carry after a restart.
        sys::FileLock owner;
        if (!owner.tryLock(side + QStringLiteral(".lock"))) continue;
        if (QFileInfo::exists(QDir(side).filePath(kMarker))) {
            if (!restoreFolder(side))
                throw Error(
                    QStringLiteral("Ein abgebrochener Vorgang konnte nicht rückgängig gemacht werden (%1).")
                        .arg(side));
            ++restored;
        }
        // Without a marker the run ended before its first write (or after its commit).
        QDir(side).removeRecursively();
        owner.unlockAndRemove();
    }
    return restored;
}

// ---- RecordedRun ----

namespace {

const QString kRuns = QStringLiteral("Vorgaenge");

QList<TableRef> withRecord(const QString& folder, const QList<TableRef>& tables = {}) {
    QList<TableRef> r{{folder, kRuns}};
    r += tables;
    return r;
}

void ensureRecordTable(const QString& folder) {
    if (tableExists(folder, kRuns)) return;
    createTable(folder, TableDef{kRuns,
                                 {{QStringLiteral("Nr"), FieldType::AutoInc},
                                  {QStringLiteral("Art"), FieldType::String, 40},
                                  {QStringLiteral("Werte"), FieldType::Memo, 0},
                                  {QStringLiteral("Erledigt"), FieldType::Integer},
                                  {QStringLiteral("Sperre"), FieldType::String, 80}},
                                 {{QString(), {QStringLiteral("Nr")}, true, true}}});
}

} // namespace

RecordedRun::RecordedRun(const QString& folder, const QString& kind, const QVariantList& values)
    : m_folder(folder), m_values(values) {
    if (Connection::instance().inTransaction())
        throw Error(QStringLiteral("Ein Vorgang kann nicht innerhalb eines anderen Vorgangs beginnen."));
    ensureRecordTable(folder);
    // The lock before the record: a start never sees the record without its owner's lock.
    const QString lock = QStringLiteral("~vg-%1-%2.lock")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch());
    if (!m_owner.tryLock(text::joinPath(text::lookup(folder), lock)))
        throw Error(
            QStringLiteral("Der Vorgang kann nicht beginnen: die Datei \"%1\" ist gesperrt.").arg(lock));
    Transaction tr(withRecord(folder));
    execSql(
        withRecord(folder),
        QStringLiteral("INSERT INTO Vorgaenge (Art, Werte, Erledigt, Sperre) VALUES (?, ?, 0, ?)"),
        {kind,
         QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(values)).toJson(QJsonDocument::Compact)),
         lock});
    Query id(withRecord(folder), QStringLiteral("SELECT MAX(Nr) AS Nr FROM Vorgaenge"));
    id.open();
    m_id = id.asInt64(QStringLiteral("Nr"));
    tr.commit();
}

RecordedRun::RecordedRun(const QString& folder, qint64 id, const QVariantList& values, int done)
    : m_folder(folder), m_id(id), m_values(values), m_done(done) {}

void RecordedRun::step(int nr, const QList<TableRef>& tables, const std::function<void()>& work) {
    if (nr <= m_done) return;
    const QList<TableRef> all = withRecord(m_folder, tables);
    Transaction tr(all);
    work();
    execSql(all, QStringLiteral("UPDATE Vorgaenge SET Erledigt = ? WHERE Nr = ?"), {nr, m_id});
    tr.commit();
    m_done = nr;
}

void RecordedRun::finish() {
    const QList<TableRef> rec = withRecord(m_folder);
    Transaction tr(rec);
    execSql(rec, QStringLiteral("DELETE FROM Vorgaenge WHERE Nr = ?"), {m_id});
    tr.commit();
    m_owner.unlockAndRemove();
}

int finishRecordedRuns(const QString& folder,
                       const QHash<QString, std::function<void(RecordedRun&)>>& finishers) {
    if (!tableExists(folder, kRuns)) return 0;
    struct Open {
        qint64 id;
        QString kind;
        QVariantList values;
        int done;
        QString lock;
    };
    QList<Open> runs;
    {
        Query q(withRecord(folder),
                QStringLiteral("SELECT Nr, Art, Werte, Erledigt, Sperre FROM Vorgaenge ORDER BY Nr"));
        q.open();
        for (; !q.eof(); q.next())
            runs << Open{
                q.asInt(QStringLiteral("Nr")), q.asString(QStringLiteral("Art")),
                QJsonDocument::fromJson(q.asString(QStringLiteral("Werte")).toUtf8()).array().toVariantList(),
                q.asInt(QStringLiteral("Erledigt")), q.asString(QStringLiteral("Sperre"))};
    }
    int finished = 0;
    for (const Open& o : std::as_const(runs)) {
        const auto f = finishers.constFind(o.kind);
        if (f == finishers.constEnd()) continue;
        RecordedRun run(folder, o.id, o.values, o.done);
        // A run still going on (in another copy of the program) holds its lock.
        if (!o.lock.isEmpty() && !run.m_owner.tryLock(text::joinPath(text::lookup(folder), o.lock))) continue;
        (*f)(run);
        ++finished;
    }
    return finished;
}

} // namespace db
