#include "platform/db/table_files.h"
#include "platform/db/table_rewrite.h"

#include "platform/db/connection.h"
#include "platform/db/new_rows.h"
#include "platform/db/table.h"
#include "platform/sys/program_folder.h"
#include "platform/text/file_names.h"
#include "platform/text/file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

#include <memory>

#include <algorithm>
#include <exception>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace db {

QString tableBaseName(const QString& name) {
    QString n = text::normalizeSeparators(name);
    const int slash = n.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) n = n.mid(slash + 1);
    if (n.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive)) n.chop(3);
    return n;
}

QString tableFileName(const QString& name) {
    return tableBaseName(name) + QStringLiteral(".DB");
}

QString tableFilePath(const QString& folder, const QString& name) {
    const QString known = Connection::instance().transactionPath(folder, name);
    return known.isEmpty() ? text::lookup(folder, tableFileName(name)) : known;
}

QString existingTablePath(const QString& folder, const QString& name) {
    // A file the running transaction holds was found when it began.
    const QString known = Connection::instance().transactionPath(folder, name);
    if (!known.isEmpty()) return known;
    const QString path = text::lookup(folder, tableFileName(name));
    const QFileInfo fi(path);
    return fi.exists() && fi.isFile() && fi.size() > 0 ? path : QString();
}

bool tableExists(const QString& folder, const QString& name) {
    return !existingTablePath(folder, name).isEmpty();
}

void closeTableFile(const QString& path) {
    Connection& c = Connection::instance();
    c.release(path);
    for (const QString& v : text::caseVariants(QFileInfo(path).absolutePath(), QFileInfo(path).fileName()))
        c.release(text::joinPath(QFileInfo(path).absolutePath(), v));
}

namespace {

struct TextColumn {
    QString name;
    FieldType type;
    int size;
};

// The triggers that fit text written to the table's text fields: cut to the field, empty as NULL.
QStringList fitTriggerSql(const QString& schema, const QString& table, const QList<TextColumn>& columns) {
    const QString s = quoteIdent(schema);
    QStringList when, sets, cols;
    for (const TextColumn& col : columns) {
        if (col.type != FieldType::String && col.type != FieldType::Memo) continue;
        const QString q = quoteIdent(col.name);
        cols << q;
        // length() counts characters and is NULL for NULL, so no collation is involved.
        if (col.type == FieldType::String && col.size > 0) {
            when << QStringLiteral("length(NEW.%1) NOT BETWEEN 1 AND %2").arg(q).arg(col.size);
            sets << QStringLiteral("%1 = CASE WHEN length(%1) = 0 THEN NULL ELSE substr(%1, 1, %2) END")
                        .arg(q)
                        .arg(col.size);
        } else {
            when << QStringLiteral("length(NEW.%1) = 0").arg(q);
            sets << QStringLiteral("%1 = CASE WHEN length(%1) = 0 THEN NULL ELSE %1 END").arg(q);
        }
    }
    if (cols.isEmpty()) return {};
    const QString body =
        QStringLiteral(" WHEN %1 BEGIN UPDATE %2 SET %3 WHERE rowid = NEW.rowid; END")
            .arg(when.join(QStringLiteral(" OR ")), quoteIdent(table), sets.join(QStringLiteral(", ")));
    return {QStringLiteral("CREATE TRIGGER %1.%2 AFTER INSERT ON %3")
                    .arg(s, quoteIdent(table + QStringLiteral("__fit_i")), quoteIdent(table)) +
                body,
            QStringLiteral("CREATE TRIGGER %1.%2 AFTER UPDATE OF %3 ON %4")
                    .arg(s, quoteIdent(table + QStringLiteral("__fit_u")), cols.join(QStringLiteral(", ")),
                         quoteIdent(table)) +
                body};
}

} // namespace

void rebuildFitTriggers(const QString& schema, const QString& table) {
    Connection& c = Connection::instance();
    const QString s = quoteIdent(schema);
    QStringList old;
    {
        Statement st(QStringLiteral(
                         "SELECT name FROM %1.sqlite_master WHERE type = 'trigger' AND tbl_name = ? COLLATE "
                         "NOCASE AND name LIKE '%\\_\\_fit\\_%' ESCAPE '\\'")
                         .arg(s),
                     {table});
        while (st.step())
            old << st.value(0).toString();
    }
    for (const QString& t : old)
        c.exec(QStringLiteral("DROP TRIGGER %1.%2").arg(s, quoteIdent(t)));
    QList<TextColumn> columns;
    {
        Statement st(QStringLiteral("PRAGMA %1.table_info(%2)").arg(s, quoteIdent(table)));
        while (st.step()) {
            int size = 0;
            const FieldType ft = fieldTypeOf(st.value(2).toString(), &size);
            columns << TextColumn{st.value(1).toString(), ft, size};
        }
    }
    for (const QString& sql : fitTriggerSql(schema, table, columns))
        c.exec(sql);
}

QStringList indexesUsing(const QString& schema, const QString& table, const QStringList& fields) {
    const QString s = quoteIdent(schema);
    QStringList all;
    {
        Statement il(QStringLiteral("PRAGMA %1.index_list(%2)").arg(s, quoteIdent(table)));
        while (il.step())
            all << il.value(1).toString();
    }
    QStringList out;
    for (const QString& ix : std::as_const(all)) {
        if (ix.startsWith(QLatin1String("sqlite_autoindex"))) continue;
        Statement ii(QStringLiteral("PRAGMA %1.index_info(%2)").arg(s, quoteIdent(ix)));
        bool uses = false;
        while (ii.step())
            uses = uses || fields.contains(ii.value(2).toString(), Qt::CaseInsensitive);
        if (uses) out << ix;
    }
    return out;
}

QString columnSql(const FieldDef& f) {
    QString c = quoteIdent(f.name) + QLatin1Char(' ') + declaredType(f);
    const QString q = quoteIdent(f.name);
    switch (f.type) {
    case FieldType::Integer:
        c += QStringLiteral(" CHECK(%1 BETWEEN -2147483648 AND 2147483647)").arg(q);
        break;
    case FieldType::Smallint:
        c += QStringLiteral(" CHECK(%1 BETWEEN -32768 AND 32767)").arg(q);
        break;
    case FieldType::Boolean:
        c += QStringLiteral(" CHECK(%1 IN (0, 1))").arg(q);
        break;
    default:
        break;
    }
    return c;
}

static QString createSql(const QString& schema, const TableDef& def) {
    QStringList cols;
    for (const FieldDef& f : def.fields)
        cols << columnSql(f);
    return QStringLiteral("CREATE TABLE %1.%2 (%3)")
        .arg(quoteIdent(schema), quoteIdent(tableBaseName(def.name)), cols.join(QStringLiteral(", ")));
}

void NewRow::setInt(int field, qint64 value) {
    m_st.bindInt(field + 1, value);
}

void NewRow::setDouble(int field, double value) {
    m_st.bindDouble(field + 1, value);
}

void NewRow::setText(int field, const QString& value) {
    const FieldDef& f = m_def.fields.at(field);
    if (f.type == FieldType::String && f.size > 0 && value.size() > f.size)
        m_st.bindText(field + 1, value.left(f.size));
    else
        m_st.bindText(field + 1, value);
}

void NewRow::setValue(int field, const QVariant& value) {
    m_st.bind(field + 1, normalizedValue(m_def.fields.at(field), value));
}

namespace {

// The creation rows as the filling of a new table: each row's field names matched to their
// positions once per layout, since the rows of one table usually name the same fields in order.
std::function<void(int, NewRow&)> rowFiller(const TableDef& def, const QList<CreationRow>& rows) {
    auto names = std::make_shared<QStringList>();
    auto positions = std::make_shared<QVector<int>>();
    return [&def, &rows, names, positions](int r, NewRow& values) {
        auto position = [&](const QString& field) {
            for (int i = 0; i < def.fields.size(); ++i)
                if (def.fields[i].name.compare(field, Qt::CaseInsensitive) == 0) return i;
            throw Error(
                QStringLiteral("Das Feld \u201E%1\u201C ist in der Tabelle \u201E%2\u201C nicht vorhanden.")
                    .arg(field, tableFileName(tableBaseName(def.name))));
        };
        const CreationRow& row = rows[r];
        bool same = row.size() == names->size();
        for (int i = 0; same && i < row.size(); ++i)
            same = row[i].first == (*names)[i];
        if (!same) {
            names->clear();
            positions->clear();
            for (const auto& field : row) {
                *names << field.first;
                *positions << position(field.first);
            }
        }
        for (int i = 0; i < row.size(); ++i)
            values.setValue((*positions)[i], row[i].second);
    };
}

} // namespace

void createTable(const QString& folder, const TableDef& def, const QList<CreationRow>& rows) {
    createTable(folder, def, int(rows.size()), rowFiller(def, rows));
}

namespace {

// What a table file holds besides its rows: its catalogue, its format mark and collation version;
// read through `own` when given, else through the shared connection.
QString layoutOf(const QString& schema, OwnConnection* own = nullptr) {
    auto statement = [own](const QString& sql) { return own ? Statement(*own, sql) : Statement(sql); };
    QString r;
    for (const char* pragma : {"application_id", "user_version"}) {
        Statement st =
            statement(QStringLiteral("PRAGMA %1.%2").arg(quoteIdent(schema), QString::fromLatin1(pragma)));
        if (st.step()) r += st.value(0).toString() + QLatin1Char('\n');
    }
    Statement st = statement(
        QStringLiteral("SELECT type, name, sql FROM %1.sqlite_master WHERE name NOT LIKE 'sqlite_%' "
                       "ORDER BY type, name")
            .arg(quoteIdent(schema)));
    while (st.step())
        r += st.value(0).toString() + QLatin1Char(' ') + st.value(1).toString() + QLatin1Char(' ') +
             st.value(2).toString() + QLatin1Char('\n');
    return r;
}

// A scratch table made in this run: where it lies, the definition it was made from and the
// layout the file had then.
struct Scratch {
    QString path;
    QString definition;
    QString layout;
};

QHash<QString, Scratch>& scratchTables() {
    static QHash<QString, Scratch> s;
    return s;
}

QString scratchKey(const QString& dir, const QString& base) {
    return QDir::cleanPath(dir).toLower() + QLatin1Char('/') + base.toLower();
}

QString definitionOf(const TableDef& def) {
    QString r = createSql(QStringLiteral("s"), def);
    for (const IndexDef& ix : def.indexes)
        r += QLatin1Char('|') + ix.name + QLatin1Char(':') + ix.fields.join(QLatin1Char(',')) +
             (ix.unique ? QStringLiteral("!") : QString()) + (ix.primary ? QStringLiteral("*") : QString());
    return r;
}

bool isTempFolder(const QString& dir) {
    static QString program, temp;
    const QString p = sys::programFolder();
    if (p != program) {
        program = p;
        temp = canonicalTablePath(text::lookup(p, QStringLiteral("Temp")));
    }
    return canonicalTablePath(dir) == temp;
}

// A scratch table made earlier in this run with the same definition, whose file still has the
// layout it was made with, is emptied instead of made again: the same table, without the file's
// creation, renaming and sync. Returns its schema, attached, or nothing when there is none.
QString reusableScratch(const QString& dir, const TableDef& def) {
    const QString base = tableBaseName(def.name);
    auto it = scratchTables().find(scratchKey(dir, base));
    if (it == scratchTables().end()) return {};
    const Scratch known = *it;
    scratchTables().erase(it); // back only when the emptying succeeds
    if (known.definition != definitionOf(def) || QFileInfo(known.path).size() <= 0 ||
        QFileInfo(known.path).fileName() != tableFileName(base))
        return {};
    const QString schema = Connection::instance().attach(known.path);
    if (layoutOf(schema) != known.layout) return {};
    scratchTables().insert(scratchKey(dir, base), known);
    return schema;
}

} // namespace

namespace {

// "Die Tabelle „Spielplan.DB“ im Ordner „/home/…/Spielplan“": a table as the user knows it, by its
// name, and where it lies.
QString tableNamed(const QString& path) {
    const QFileInfo fi(path);
    return QStringLiteral("Die Tabelle \u201E%1\u201C im Ordner \u201E%2\u201C")
        .arg(fi.fileName(), QDir::toNativeSeparators(QDir::cleanPath(fi.absolutePath())));
}

const QString kCheckFolder = QStringLiteral(
    " Prüfen Sie, ob ein anderes Programm die Tabelle verwendet, und die Zugriffsrechte des Ordners, und "
    "versuchen Sie es erneut.");

QString existingFolder(const QString& folder) {
    const QString dir = text::lookup(folder);
    if (!QFileInfo(dir).isDir())
        throw Error(
            QStringLiteral("Der Ordner \u201E%1\u201C ist nicht vorhanden. Prüfen Sie den Datenordner.")
                .arg(QDir::toNativeSeparators(dir)));
    return dir;
}

} // namespace

// Makes one table file in `names`' folder; other names of the folder are left as listed.
void makeTable(const text::FolderEntries& names, const TableDef& def, int rowCount,
               const std::function<void(int row, NewRow& values)>& fill) {
    Connection& c = Connection::instance();
    const QString base = tableBaseName(def.name);
    const QString& dir = names.folder();
    // Through `own` when given, else through the shared connection.
    auto insertRows = [&](const QString& schema, OwnConnection* own) {
        if (rowCount <= 0) return;
        QStringList cols, marks;
        for (const FieldDef& f : def.fields) {
            cols << quoteIdent(f.name);
            marks << QStringLiteral("?");
        }
        const QString sql = QStringLiteral("INSERT INTO %1.%2 (%3) VALUES (%4)")
                                .arg(quoteIdent(schema), quoteIdent(base), cols.join(QStringLiteral(", ")),
                                     marks.join(QStringLiteral(", ")));
        Statement ins = own ? Statement(*own, sql) : Statement(sql);
        NewRow values(ins, def);
        for (int r = 0; r < rowCount; ++r) {
            fill(r, values);
            ins.step();
            ins.reset();
        }
    };
    const bool scratch = isTempFolder(dir);
    if (const QString schema = scratch ? reusableScratch(dir, def) : QString(); !schema.isEmpty()) {
        // Emptied as it was made: a scratch table has nothing to protect until it is filled, so
        // the emptying neither journals to the disk nor waits for it; later writes as before.
        const QString q = quoteIdent(schema);
        QString journal, sync;
        {
            Statement j(QStringLiteral("PRAGMA %1.journal_mode").arg(q));
            if (j.step()) journal = j.value(0).toString();
            Statement y(QStringLiteral("PRAGMA %1.synchronous").arg(q));
            if (y.step()) sync = y.value(0).toString();
        }
        c.exec(QStringLiteral("PRAGMA %1.journal_mode = MEMORY").arg(q));
        c.exec(QStringLiteral("PRAGMA %1.synchronous = OFF").arg(q));
        struct Back {
            Connection& c;
            QString q, journal, sync;
            ~Back() {
                try {
                    if (!journal.isEmpty())
                        c.exec(QStringLiteral("PRAGMA %1.journal_mode = %2").arg(q, journal));
                    if (!sync.isEmpty()) c.exec(QStringLiteral("PRAGMA %1.synchronous = %2").arg(q, sync));
                } catch (...) {
                }
            }
        } back{c, q, journal, sync};
        c.beginDeferredTransaction();
        try {
            c.exec(QStringLiteral("DELETE FROM %1.%2").arg(quoteIdent(schema), quoteIdent(base)));
            // A new table counts its AutoInc field from 1 again.
            for (const FieldDef& f : def.fields)
                if (f.type == FieldType::AutoInc) {
                    c.exec(QStringLiteral("DELETE FROM %1.sqlite_sequence WHERE name = ?")
                               .arg(quoteIdent(schema)),
                           {base});
                    break;
                }
            insertRows(schema, nullptr);
            c.commitTransaction();
        } catch (...) {
            c.rollbackTransaction();
            throw;
        }
        return;
    }
    // A new file would not take part in a running transaction's commit or roll-back.
    if (c.inTransaction())
        throw Error(tableNamed(text::joinPath(dir, tableFileName(base))) +
                    QStringLiteral(" kann während eines Vorgangs nicht angelegt werden."));
    for (const QString& v : names.caseVariants(tableFileName(base)))
        c.release(text::joinPath(dir, v));
    const QString path = names.forCreate(tableFileName(base));
    // Made through a connection of its own, so the shared one neither attaches nor detaches it.
    // The side file has nothing to protect until it is complete, so its journal stays in memory
    // and the commit syncs the file once.
    const QString side = path + QStringLiteral(".neu");
    const QString journal = QStringLiteral("-journal");
    auto removeSide = [&] {
        QFile::remove(side);
        QFile::remove(side + journal);
    };
    // What a failed or killed run left; the listing tells what is there, so nothing else is
    // deleted in vain.
    auto listed = [&](const QString& name) { return !names.caseVariants(name).isEmpty(); };
    const QString sideName = tableFileName(base) + QStringLiteral(".neu");
    if (listed(sideName)) QFile::remove(side);
    if (listed(sideName + journal)) QFile::remove(side + journal);
    QString layout;
    try {
        {
            OwnConnection own(side, tableFileName(base));
            own.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
            // A scratch table of the temporary folder is made anew for every run, so its creation
            // need not wait for the disk.
            if (scratch) own.exec(QStringLiteral("PRAGMA synchronous = OFF"));
            const QString schema = QStringLiteral("main");
            own.exec(QStringLiteral("BEGIN"));
            own.exec(QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
            own.exec(QStringLiteral("PRAGMA user_version = %1").arg(c.collationVersion()));
            own.exec(createSql(schema, def));
            for (const IndexDef& ix : def.indexes) {
                if (ix.primary) continue; // the AutoInc field is the key
                QStringList fs;
                for (const QString& f : ix.fields)
                    fs << quoteIdent(f);
                own.exec(QStringLiteral("CREATE %1INDEX %2.%3 ON %4 (%5)")
                             .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), quoteIdent(schema),
                                  quoteIdent(ix.name), quoteIdent(base), fs.join(QStringLiteral(", "))));
            }
            QList<TextColumn> columns;
            for (const FieldDef& f : def.fields)
                columns << TextColumn{f.name, f.type, f.size};
            for (const QString& sql : fitTriggerSql(schema, base, columns))
                own.exec(sql);
            insertRows(schema, &own);
            if (scratch) layout = layoutOf(schema, &own);
            own.exec(QStringLiteral("COMMIT"));
            own.close();
        }
        // A journal of the file replaced would be played into the new one.
        if (listed(tableFileName(base) + journal)) QFile::remove(path + journal);
        // One rename over the old file, so that the name is never without a whole table.
        if (!text::replaceFile(side, path))
            throw Error(tableNamed(path) + QStringLiteral(" kann nicht angelegt werden.") + kCheckFolder);
        // The new name lasts only once the folder is on the disk (the file itself was synced by its
        // commit); a scratch table need not.
        if (!scratch) text::syncFolder(dir);
        if (scratch) scratchTables().insert(scratchKey(dir, base), Scratch{path, definitionOf(def), layout});
    } catch (...) {
        removeSide();
        throw;
    }
}

void createTable(const QString& folder, const TableDef& def, int rowCount,
                 const std::function<void(int row, NewRow& values)>& fill) {
    makeTable(text::FolderEntries(existingFolder(folder)), def, rowCount, fill);
}

void removeUnfinishedCreation(const QString& folder, const QString& name) {
    const QString dir = text::lookup(folder);
    for (const QString& suffix : {QStringLiteral(".neu"), QStringLiteral(".neu-journal")})
        for (const QString& v : text::caseVariants(dir, tableFileName(name) + suffix))
            QFile::remove(text::joinPath(dir, v));
}

void createTables(const QString& folder, const QList<NewTable>& tables) {
    if (tables.isEmpty()) return;
    const text::FolderEntries names(existingFolder(folder));
    for (const NewTable& t : tables)
        makeTable(names, t.def, int(t.rows.size()), rowFiller(t.def, t.rows));
}

void deleteTable(const QString& folder, const QString& name) {
    Connection& c = Connection::instance();
    const QString dir = text::lookup(folder);
    for (const QString& v : text::caseVariants(dir, tableFileName(name))) {
        const QString p = text::joinPath(dir, v);
        c.release(p);
        if (!QFile::remove(p) && QFileInfo::exists(p))
            throw Error(tableNamed(p) + QStringLiteral(" kann nicht gelöscht werden.") + kCheckFolder);
        QFile::remove(p + QStringLiteral("-journal"));
    }
}

} // namespace db

namespace db {

static void requireNoTransaction(const char* what) {
    if (Connection::instance().inTransaction())
        throw Error(
            QStringLiteral("%1 ist während eines Vorgangs nicht möglich.").arg(QString::fromUtf8(what)));
}

static void renameInner(const QString& path, const QString& newBase) {
    Connection& c = Connection::instance();
    const QString schema = c.attach(path);
    QString inner;
    {
        Statement st(
            QStringLiteral(
                "SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")
                .arg(quoteIdent(schema)));
        if (st.step()) inner = st.value(0).toString();
    }
    if (inner.isEmpty() || inner == newBase) return;
    if (inner.compare(newBase, Qt::CaseInsensitive) == 0) {
        // A change of case only goes through a third name.
        const QString tmp = newBase + QStringLiteral("__ren");
        c.exec(QStringLiteral("ALTER TABLE %1.%2 RENAME TO %3")
                   .arg(quoteIdent(schema), quoteIdent(inner), quoteIdent(tmp)));
        inner = tmp;
    }
    c.exec(QStringLiteral("ALTER TABLE %1.%2 RENAME TO %3")
               .arg(quoteIdent(schema), quoteIdent(inner), quoteIdent(newBase)));
}

static void transferTable(const QString& fromFolder, const QString& name, const QString& toFolder,
                          const QString& newName, bool move) {
    requireNoTransaction(move ? "Das Verschieben einer Tabelle" : "Das Kopieren einer Tabelle");
    const QString src = tableFilePath(fromFolder, name);
    if (!tableExists(fromFolder, name))
        throw Error(tableNamed(src) + QStringLiteral(" ist nicht vorhanden."));
    const QString base = tableBaseName(newName.isEmpty() ? name : newName);
    const QString dir = text::lookup(toFolder);
    if (!QFileInfo(dir).isDir())
        throw Error(
            QStringLiteral("Der Ordner \u201E%1\u201C ist nicht vorhanden. Prüfen Sie den Datenordner.")
                .arg(QDir::toNativeSeparators(dir)));
    closeTableFile(src);
    const QString dest = text::joinPath(dir, tableFileName(base));
    if (canonicalTablePath(dest) == canonicalTablePath(src)) {
        renameInner(src, base);
        return;
    }
    // Write to a side name first, so that a failure leaves the target as it was.
    const QString side = dest + QStringLiteral(".~tmp");
    QFile::remove(side);
    if (!QFile::copy(src, side))
        throw Error(
            tableNamed(src) +
            QStringLiteral(" kann nicht in den Ordner \u201E%1\u201C kopiert werden. Prüfen Sie den Platz "
                           "auf dem Datenträger und die Zugriffsrechte des Ordners, und versuchen Sie es "
                           "erneut.")
                .arg(QDir::toNativeSeparators(QDir::cleanPath(dir))));
    try {
        renameInner(side, base);
        closeTableFile(side);
    } catch (...) {
        try {
            closeTableFile(side);
        } catch (...) {
        }
        QFile::remove(side);
        QFile::remove(side + QStringLiteral("-journal"));
        throw;
    }
    // The old table keeps its name until the copy takes it by one rename over it; a journal of
    // the old file would be played into the new one.
    closeTableFile(dest);
    QStringList others;
    for (const QString& v : text::caseVariants(dir, tableFileName(base))) {
        const QString p = text::joinPath(dir, v);
        if (v != tableFileName(base) && canonicalTablePath(p) != canonicalTablePath(src)) others << p;
    }
    QFile::remove(dest + QStringLiteral("-journal"));
    // On the disk before its name is.
    if (!text::syncFile(side) || !text::replaceFile(side, dest)) {
        QFile::remove(side);
        throw Error(tableNamed(dest) + QStringLiteral(" kann nicht ersetzt werden.") + kCheckFolder);
    }
    text::syncFolder(dir);
    // Other spellings of the name go once the table stands under its own.
    for (const QString& p : std::as_const(others)) {
        QFile::remove(p);
        QFile::remove(p + QStringLiteral("-journal"));
    }
    if (move) {
        QFile::remove(src);
        QFile::remove(src + QStringLiteral("-journal"));
    }
}

void moveTable(const QString& fromFolder, const QString& name, const QString& toFolder,
               const QString& newName) {
    transferTable(fromFolder, name, toFolder, newName, true);
}

void copyTable(const QString& fromFolder, const QString& name, const QString& toFolder,
               const QString& newName) {
    transferTable(fromFolder, name, toFolder, newName, false);
}

void packTable(const QString& folder, const QString& name) {
    requireNoTransaction("Das Packen einer Tabelle");
    if (!tableExists(folder, name))
        throw Error(tableNamed(tableFilePath(folder, name)) + QStringLiteral(" ist nicht vorhanden."));
    Connection& c = Connection::instance();
    // VACUUM attaches a scratch database of its own, which needs a free attachment slot.
    c.releaseAll();
    const QString schema = c.attach(tableFilePath(folder, name));
    // VACUUM needs every other statement finished.
    c.clearStatementCache();
    c.exec(QStringLiteral("VACUUM ") + quoteIdent(schema));
}

void rewriteTable(const QString& folder, const QString& name,
                  const std::function<void(OwnConnection& copy)>& work) {
    Connection& c = Connection::instance();
    const QString path = tableFilePath(folder, name);
    if (c.inTransaction())
        throw Error(tableNamed(path) +
                    QStringLiteral(" kann während eines Vorgangs nicht neu geschrieben werden."));
    if (!tableExists(folder, name)) throw Error(tableNamed(path) + QStringLiteral(" ist nicht vorhanden."));
    // The shared connection's handle is closed now and opened on the new file afterwards under
    // its old schema name, which callers may still hold.
    const QString key = canonicalTablePath(path);
    for (const QString& v : text::caseVariants(QFileInfo(path).absolutePath(), QFileInfo(path).fileName()))
        if (const QString p = text::joinPath(QFileInfo(path).absolutePath(), v); canonicalTablePath(p) != key)
            c.release(p);
    const QString schema = c.schemaOf(key);
    if (!schema.isEmpty()) {
        c.dropStatementsOf(schema);
        c.exec(QStringLiteral("DETACH DATABASE %1").arg(quoteIdent(schema)));
    }
    struct Again {
        Connection& c;
        QString schema, key;
        ~Again() noexcept(false) {
            if (schema.isEmpty()) return;
            // A failure while another one is on its way is left to the next use of the table.
            if (std::uncaught_exceptions() > 0) {
                try {
                    c.exec(
                        QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteIdent(schema)),
                        {QUrl::fromLocalFile(key).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw")});
                } catch (...) {
                }
                return;
            }
            c.exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteIdent(schema)),
                   {QUrl::fromLocalFile(key).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw")});
        }
    };
    const QString side = path + QStringLiteral(".rep");
    // The write lock of the file, held until the copy is in its place; the file is read through it
    // alone, as closing any other handle on the file would drop the lock.
    Again again{c, schema, key};
    OwnConnection live(path, tableFileName(name));
    live.exec(QStringLiteral("BEGIN IMMEDIATE"));
    // Replaced by another copy while this one waited for the lock: its file is the one to change.
    int moved = 0;
    sqlite3_file_control(live.handle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    if (moved) live.raiseText(SQLITE_READONLY_DBMOVED, QString());
    // With the lock held, a copy found beside the file is one a crash left.
    if (QFileInfo::exists(side)) {
        text::fileStep();
        QFile::remove(side);
    }
    try {
        {
            text::fileStep();
            // Copied through the locked handle: the bytes of the last commit, as no one else may
            // write now.
            {
                sqlite3_file* f = nullptr;
                sqlite3_int64 size = 0;
                if (sqlite3_file_control(live.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK ||
                    !f || f->pMethods->xFileSize(f, &size) != SQLITE_OK)
                    live.raiseText(SQLITE_IOERR_READ, QString());
                QFile out(side);
                if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    live.raiseText(SQLITE_CANTOPEN, out.errorString());
                QByteArray buf(1 << 20, Qt::Uninitialized);
                for (sqlite3_int64 at = 0; at < size;) {
                    const int n = int(std::min<sqlite3_int64>(buf.size(), size - at));
                    if (f->pMethods->xRead(f, buf.data(), n, at) != SQLITE_OK)
                        live.raiseText(SQLITE_IOERR_READ, QString());
                    if (out.write(buf.constData(), n) != n) live.raiseText(SQLITE_FULL, out.errorString());
                    at += n;
                }
                out.close();
                if (out.error() != QFileDevice::NoError) live.raiseText(SQLITE_FULL, out.errorString());
            }
            OwnConnection copy(side, tableFileName(name));
            // Nothing to protect until the copy is renamed into place: no journal, one sync at the end.
            copy.exec(QStringLiteral("PRAGMA journal_mode = OFF"));
            copy.exec(QStringLiteral("PRAGMA synchronous = OFF"));
            // The indexes the work drops are made again from the same rows at once: overwriting
            // their freed pages first would only double the writes.
            copy.exec(QStringLiteral("PRAGMA secure_delete = OFF"));
            copy.exec(QStringLiteral("BEGIN"));
            work(copy);
            copy.exec(QStringLiteral("COMMIT"));
            copy.close();
        }
        if (!text::syncFile(side)) live.raiseText(SQLITE_IOERR_FSYNC, QString());
        text::fileStep();
        if (!text::replaceFile(side, path))
            throw Error(tableNamed(path) + QStringLiteral(" kann nicht geschrieben werden.") + kCheckFolder);
        text::syncFolder(QFileInfo(path).absolutePath());
    } catch (...) {
        QFile::remove(side);
        throw;
    }
    // The lock on the old file is given up only now that the name holds the new one.
    live.exec(QStringLiteral("ROLLBACK"));
    live.close();
}

} // namespace db
