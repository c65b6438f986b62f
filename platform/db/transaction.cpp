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
#include <QSet>

#include <algorithm>
#include <unistd.h>

namespace db {

// ---- Transaction ----

Transaction::Transaction(const QList<TableRef>& tables, Mode mode) {
    Connection& c = Connection::instance();
    QList<TableRef> found;
    try {
        for (const TableRef& t : tables) {
            const QString path = existingTablePath(t.first, t.second);
            if (path.isEmpty()) continue;
            c.attach(path);
            c.pin(path);
            m_pinned << path;
            found << t;
        }
        if (mode != Mode::Write)
            c.beginDeferredTransaction();
        else
            c.beginTransaction();
        for (int i = 0; i < found.size(); ++i)
            c.noteTransactionPath(found[i].first, found[i].second, m_pinned[i]);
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
        } else if (!text::copyFile(QDir(side).filePath(copy), path)) {
            // Whole or not at all: the file stays as it is, and the marker for the next start.
            ok = false;
        }
    }
    return ok;
}

} // namespace

FileTransaction::FileTransaction(const QList<TableRef>& tables, const QStringList& files, Writes writes)
    : m_writes(writes) {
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
    // Neither the lock nor the side folder is the user's: a failure names the files to change.
    const auto notRecorded = [&] {
        QStringList paths;
        for (const TableRef& t : tables)
            paths << tableFilePath(t.first, t.second);
        return Error(text::recordFailure(paths + files));
    };
    if (!m_owner.tryLock(m_side + QStringLiteral(".lock"))) throw notRecorded();
    if (!QDir().mkpath(m_side)) {
        m_owner.unlockAndRemove();
        throw notRecorded();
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
        const QString kept = QDir(m_side).filePath(e.copy);
        // On the disk before the marker names it: a start after a power loss puts it back. A link
        // names bytes already on the disk; its name gets there with the marker, whose writing
        // syncs the side folder.
        const bool linked = m_writes == Writes::Replaced && ::link(QFile::encodeName(key).constData(),
                                                                   QFile::encodeName(kept).constData()) == 0;
        if (!linked && (!QFile::copy(key, kept) || !text::syncFile(kept)))
            throw Error(
                QStringLiteral("Die Datei \u201E%1\u201C im Ordner \u201E%2\u201C kann vor der Änderung "
                               "nicht gesichert werden. Prüfen Sie den Platz auf dem Datenträger und "
                               "versuchen Sie es erneut.\n\nDie Daten sind unverändert.")
                    .arg(QFileInfo(key).fileName(), QDir::toNativeSeparators(QFileInfo(key).absolutePath())));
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
                         QJsonDocument(QJsonObject{{QStringLiteral("files"), arr}}).toJson(), &fehler)) {
        QStringList paths;
        for (const Entry& e : std::as_const(m_entries))
            paths << e.path;
        throw Error(text::recordFailure(paths));
    }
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
    Connection::instance().markBookkeeping(tableFilePath(folder, kRuns));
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

// The kept rows of a run lie beside its lock, under the lock's name.
QString keptName(const QString& lock) {
    return lock.section(QLatin1Char('.'), 0, 0);
}

// The row number of a kept row, beside the table's own columns.
constexpr const char* kRowColumnName = "_zeile_";
const QString kRowColumn = QStringLiteral("\"_zeile_\"");

// The table's name as its file holds it (the AutoInc counter is kept under it).
QString realTableName(const QString& schema, const QString& table) {
    Statement st(
        QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE")
            .arg(schema),
        {tableBaseName(table)});
    if (!st.step())
        throw Error(QStringLiteral("Die Tabelle \u201E%1\u201C ist nicht lesbar.").arg(tableFileName(table)));
    return st.textValue(0);
}

bool hasSequence(const QString& schema) {
    Statement st(
        QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'")
            .arg(schema));
    return st.step();
}

// The column that is the row number (an AutoInc field), or empty.
QString rowidAlias(const QString& schema, const QString& table) {
    Statement st(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, quoteIdent(table)));
    QString alias;
    int keys = 0;
    while (st.step())
        if (st.intValue(5) > 0) {
            ++keys;
            if (st.textValue(2).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                alias = st.textValue(1);
        }
    return keys == 1 ? alias : QString();
}

} // namespace

namespace {
// The sentence for a run whose record or kept rows cannot be written: the user is told of the
// tables the run was to change, never of the files the run keeps for itself.
Error notRecorded(const QList<RecordedRun::Kept>& keep, const Error& cause = Error(QString())) {
    QStringList paths;
    for (const RecordedRun::Kept& k : keep)
        paths << tableFilePath(k.table.first, k.table.second);
    return Error(text::recordFailure(paths), cause.code(), cause.details(), cause.context());
}

// True when `e` is a failure of the run's own files (not a lock, which names the table held).
bool ofTheRecord(const Error& e) {
    return !e.isLock() && (e.message().contains(QStringLiteral("\u201E") + tableFileName(kRuns)) ||
                           e.message().contains(QStringLiteral("\u201E~vg-")));
}
} // namespace

RecordedRun::RecordedRun(const QString& folder, const QString& kind, const QVariantList& values,
                         const QList<Kept>& keep)
    : m_folder(folder), m_keep(keep), m_values(values) {
    if (Connection::instance().inTransaction())
        throw Error(QStringLiteral("Ein Vorgang kann nicht innerhalb eines anderen Vorgangs beginnen."));
    try {
        ensureRecordTable(folder);
    } catch (const Error& e) {
        if (!ofTheRecord(e)) throw;
        throw notRecorded(keep, e);
    }
    // The lock before the record: a start never sees the record without its owner's lock.
    const QString lock = QStringLiteral("~vg-%1-%2.lock")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch());
    if (!m_owner.tryLock(text::joinPath(text::lookup(folder), lock))) throw notRecorded(keep);
    m_kept = keptName(lock);
    try {
        try {
            if (!keep.isEmpty()) keepRows(keep);
            Transaction tr(withRecord(folder), Transaction::Mode::OneFile);
            execSql(
                withRecord(folder),
                QStringLiteral("INSERT INTO Vorgaenge (Art, Werte, Erledigt, Sperre) VALUES (?, ?, 0, ?)"),
                {kind,
                 QString::fromUtf8(
                     QJsonDocument(QJsonArray::fromVariantList(values)).toJson(QJsonDocument::Compact)),
                 lock});
            Query id(withRecord(folder), QStringLiteral("SELECT MAX(Nr) AS Nr FROM Vorgaenge"));
            id.open();
            m_id = id.asInt64(QStringLiteral("Nr"));
            tr.commit();
        } catch (const Error& e) {
            if (!ofTheRecord(e)) throw;
            throw notRecorded(keep, e);
        }
    } catch (...) {
        // Nothing is recorded: the kept rows are of no use.
        removeKept();
        m_owner.unlockAndRemove();
        throw;
    }
}

RecordedRun::RecordedRun(const QString& folder, qint64 id, const QVariantList& values, int done,
                         const QString& lock)
    : m_folder(folder), m_kept(keptName(lock)), m_id(id), m_values(values), m_done(done) {}

void RecordedRun::keepRows(const QList<Kept>& keep) {
    Connection& c = Connection::instance();
    const QString path = text::forCreate(text::lookup(m_folder), tableFileName(m_kept));
    struct Pins {
        QStringList paths;
        void add(const QString& p) {
            Connection::instance().pin(p);
            paths << p;
        }
        void clear() {
            for (const QString& p : std::as_const(paths))
                Connection::instance().unpin(p);
            paths.clear();
        }
        ~Pins() { clear(); }
    } side, tables;
    c.markBookkeeping(path);
    const QString s = quoteIdent(c.attach(path, true));
    side.add(path);
    // The copy has nothing to protect until the record names it: no journal on the disk, no wait
    // for each commit; the last commit syncs the whole file once.
    c.exec(QStringLiteral("PRAGMA %1.journal_mode = MEMORY").arg(s));
    c.exec(QStringLiteral("PRAGMA %1.synchronous = OFF").arg(s));
    // A few tables a commit: the kept file and eight tables within the ten files attached at once.
    for (qsizetype from = 0; from < keep.size(); from += 8) {
        const bool last = from + 8 >= keep.size();
        QStringList schemas;
        for (qsizetype i = from; i < std::min(from + 8, keep.size()); ++i) {
            const QString p = tableFilePath(keep[i].table.first, keep[i].table.second);
            schemas << quoteIdent(c.attach(p));
            tables.add(p);
        }
        if (last) c.exec(QStringLiteral("PRAGMA %1.synchronous = FULL").arg(s));
        // Only the kept file is written, so its commit needs no super-journal.
        c.beginDeferredTransaction();
        try {
            if (from == 0) {
                c.exec(QStringLiteral("PRAGMA %1.application_id = %2").arg(s).arg(kApplicationId));
                c.exec(QStringLiteral("PRAGMA %1.user_version = %2").arg(s).arg(c.collationVersion()));
                c.exec(QStringLiteral("CREATE TABLE %1.Bestand (Nr INTEGER PRIMARY KEY, Ordner TEXT, Tabelle "
                                      "TEXT, Bedingung TEXT, Werte TEXT, Zaehler INTEGER)")
                           .arg(s));
            }
            for (qsizetype i = from; i < std::min(from + 8, keep.size()); ++i) {
                const Kept& k = keep[i];
                const QString& src = schemas[i - from];
                const QString name = realTableName(src, k.table.second);
                QStringList cols;
                {
                    Statement st(QStringLiteral("PRAGMA %1.table_info(%2)").arg(src, quoteIdent(name)));
                    while (st.step())
                        cols << quoteIdent(st.value(1).toString());
                }
                // Columns without a type keep every value exactly as the table holds it.
                const QString copy = QStringLiteral("%1.%2").arg(s, quoteIdent(QStringLiteral("t%1").arg(i)));
                c.exec(QStringLiteral("CREATE TABLE %1 (%2, %3)")
                           .arg(copy, kRowColumn, cols.join(QStringLiteral(", "))));
                const QString where = k.where.isEmpty() ? QStringLiteral("1") : k.where;
                c.exec(QStringLiteral("INSERT INTO %1 SELECT rowid, %2 FROM %3.%4 WHERE (%5)")
                           .arg(copy, cols.join(QStringLiteral(", ")), src, quoteIdent(name), where),
                       k.params);
                QVariant zaehler; // NULL: no AutoInc counter stands
                if (hasSequence(src)) {
                    Statement st(
                        QStringLiteral("SELECT seq FROM %1.sqlite_sequence WHERE name = ? COLLATE NOCASE")
                            .arg(src),
                        {name});
                    if (st.step()) zaehler = st.value(0);
                }
                c.exec(
                    QStringLiteral("INSERT INTO %1.Bestand VALUES (?, ?, ?, ?, ?, ?)").arg(s),
                    {int(i), k.table.first, k.table.second, where,
                     QString::fromUtf8(
                         QJsonDocument(QJsonArray::fromVariantList(k.params)).toJson(QJsonDocument::Compact)),
                     zaehler});
            }
            c.commitTransaction();
        } catch (...) {
            c.rollbackTransaction();
            throw;
        }
        tables.clear();
    }
}

void RecordedRun::undo() {
    if (!tableExists(m_folder, m_kept))
        throw Error(QStringLiteral("Die gesicherten Zeilen eines abgebrochenen Vorgangs fehlen (%1).")
                        .arg(text::joinPath(text::lookup(m_folder), tableFileName(m_kept))));
    Connection& c = Connection::instance();
    struct Entry {
        int nr;
        TableRef table;
        QString where;
        QVariantList params;
        QVariant zaehler;
    };
    QList<Entry> entries;
    const TableRef kept{m_folder, m_kept};
    {
        const QString s = quoteIdent(c.attach(tableFilePath(m_folder, m_kept)));
        Statement st(QStringLiteral(
                         "SELECT Nr, Ordner, Tabelle, Bedingung, Werte, Zaehler FROM %1.Bestand ORDER BY Nr")
                         .arg(s));
        while (st.step()) {
            QVariantList params;
            for (const QJsonValue& v : QJsonDocument::fromJson(st.textValue(4).toUtf8()).array())
                params << (v.isDouble() && v.toDouble() == double(qint64(v.toDouble()))
                               ? QVariant(qint64(v.toDouble()))
                               : v.toVariant());
            entries << Entry{int(st.intValue(0)),
                             {st.textValue(1), st.textValue(2)},
                             st.textValue(3),
                             params,
                             st.value(5)};
        }
    }
    // Each table's putting back is whole in itself and safe to repeat, so a few tables share a
    // commit: the kept file and eight tables within the ten files one transaction holds.
    for (qsizetype from = 0; from < entries.size(); from += 8) {
        const QList<Entry> part = entries.mid(from, 8);
        QList<TableRef> refs{kept};
        for (const Entry& e : part)
            refs << e.table;
        Transaction tr(refs);
        const QString s = quoteIdent(c.schemaOf(canonicalTablePath(tableFilePath(m_folder, m_kept))));
        for (const Entry& e : part) {
            const QString path = canonicalTablePath(tableFilePath(e.table.first, e.table.second));
            if (c.schemaOf(path).isEmpty())
                throw Error(QStringLiteral("Die Tabelle \u201E%1\u201C ist nicht vorhanden (%2).")
                                .arg(tableFileName(e.table.second), text::lookup(e.table.first)));
            const QString src = quoteIdent(c.schemaOf(path));
            const QString real = realTableName(src, e.table.second);
            const QString name = quoteIdent(real);
            const QString copy = QStringLiteral("%1.%2").arg(s, quoteIdent(QStringLiteral("t%1").arg(e.nr)));
            QStringList cols;
            {
                Statement st(QStringLiteral("PRAGMA %1.table_info(%2)")
                                 .arg(s, quoteIdent(QStringLiteral("t%1").arg(e.nr))));
                while (st.step())
                    if (st.value(1).toString() != QLatin1String(kRowColumnName))
                        cols << quoteIdent(st.value(1).toString());
            }
            // The rows the condition selects now include those the run added.
            c.exec(QStringLiteral("DELETE FROM %1.%2 WHERE (%3) OR rowid IN (SELECT %4 FROM %5)")
                       .arg(src, name, e.where, kRowColumn, copy),
                   e.params);
            const QString alias = rowidAlias(src, real);
            const bool aliasKept = !alias.isEmpty() && cols.contains(quoteIdent(alias), Qt::CaseInsensitive);
            const QString list = cols.join(QStringLiteral(", "));
            if (aliasKept)
                c.exec(QStringLiteral("INSERT INTO %1.%2 (%3) SELECT %3 FROM %4").arg(src, name, list, copy));
            else
                c.exec(QStringLiteral("INSERT INTO %1.%2 (rowid, %3) SELECT %4, %3 FROM %5")
                           .arg(src, name, list, kRowColumn, copy));
            if (hasSequence(src)) {
                c.exec(
                    QStringLiteral("DELETE FROM %1.sqlite_sequence WHERE name = ? COLLATE NOCASE").arg(src),
                    {real});
                if (!e.zaehler.isNull())
                    c.exec(
                        QStringLiteral("INSERT INTO %1.sqlite_sequence (name, seq) VALUES (?, ?)").arg(src),
                        {real, e.zaehler});
            }
        }
        tr.commit();
    }
}

void RecordedRun::removeKept() {
    if (m_kept.isEmpty()) return;
    const QString path = tableFilePath(m_folder, m_kept);
    if (!QFileInfo::exists(path)) return;
    closeTableFile(path);
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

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
    try {
        Transaction tr(rec, Transaction::Mode::OneFile);
        execSql(rec, QStringLiteral("DELETE FROM Vorgaenge WHERE Nr = ?"), {m_id});
        tr.commit();
    } catch (const Error& e) {
        if (!ofTheRecord(e)) throw;
        throw notRecorded(m_keep, e);
    }
    // The record is gone: what is left of the run is of no use.
    removeKept();
    m_owner.unlockAndRemove();
}

int finishRecordedRuns(const QString& folder,
                       const QHash<QString, std::function<void(RecordedRun&)>>& finishers) {
    if (!tableExists(folder, kRuns)) {
        // The record table's own creation, cut short by a crash in the first run, left its side.
        removeUnfinishedCreation(folder, kRuns);
        return 0;
    }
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
    QSet<QString> named;
    for (const Open& o : std::as_const(runs)) {
        named.insert(keptName(o.lock));
        const auto f = finishers.constFind(o.kind);
        if (f == finishers.constEnd()) continue;
        RecordedRun run(folder, o.id, o.values, o.done, o.lock);
        // A run still going on (in another copy of the program) holds its lock.
        if (!o.lock.isEmpty() && !run.m_owner.tryLock(text::joinPath(text::lookup(folder), o.lock))) continue;
        (*f)(run);
        ++finished;
    }
    // Kept rows and locks no record names: a run that died before its record or after clearing
    // it. One still starting holds its lock.
    const QDir dir(text::lookup(folder));
    for (const QString& n : dir.entryList({QStringLiteral("~vg-*")}, QDir::Files | QDir::Hidden)) {
        const QString base = n.section(QLatin1Char('.'), 0, 0);
        if (named.contains(base)) continue;
        named.insert(base);
        sys::FileLock probe;
        if (!probe.tryLock(dir.filePath(base + QStringLiteral(".lock")))) continue;
        const QString kept = tableFilePath(folder, base);
        closeTableFile(kept);
        QFile::remove(kept);
        QFile::remove(kept + QStringLiteral("-journal"));
        probe.unlockAndRemove();
    }
    return finished;
}

} // namespace db
