#include "core/store/index_migration.h"

#include "core/store/tables.h"
#include "platform/db/connection.h"

#include <QSet>

#include <algorithm>

namespace {

std::function<void(int, int)>& indexProgress() {
    static std::function<void(int, int)> h;
    return h;
}

} // namespace

// Files made before the extra indexes existed get them once per run. The file's catalogue says
// which are there; opening the table would read its keys, which grow with the data.
QList<FehlenderIndex> fehlendeIndexe(const QString& folder, const db::TableDef& d) {
    static QSet<QString> done;
    QList<FehlenderIndex> out;
    const QList<db::IndexDef> extra = extraIndexes(d.name);
    if (extra.isEmpty()) return out;
    const QString file = db::tableFilePath(folder, d.name);
    const QString path = db::canonicalTablePath(file);
    if (done.contains(path)) return out;
    done.insert(path);
    try {
        db::Connection& c = db::Connection::instance();
        const QString schema = db::quoteIdent(c.attach(file));
        const QString table = db::quoteIdent(db::tableBaseName(d.name));
        QSet<QString> indexes, columns;
        {
            db::Statement st(QStringLiteral("PRAGMA %1.index_list(%2)").arg(schema, table));
            while (st.step())
                indexes.insert(st.value(1).toString().toLower());
        }
        {
            db::Statement st(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, table));
            while (st.step())
                columns.insert(st.value(1).toString().toLower());
        }
        for (const db::IndexDef& ix : extra) {
            // A file of an older layout without the fields keeps going without the index.
            if (!indexes.contains(ix.name.toLower()) &&
                std::all_of(ix.fields.begin(), ix.fields.end(),
                            [&](const QString& f) { return columns.contains(f.toLower()); }))
                out << FehlenderIndex{file, db::tableBaseName(d.name), ix};
        }
    } catch (const db::Error&) {
        // An unreadable file keeps going without the index; its readers report it.
    }
    return out;
}

// On a large file each index takes seconds: the progress is told before each and after the last.
void indexeAnlegen(const QList<FehlenderIndex>& fehlend) {
    if (fehlend.isEmpty()) return;
    const auto& melden = indexProgress();
    const int n = int(fehlend.size());
    for (int i = 0; i < n; ++i) {
        if (melden) melden(i, n);
        const FehlenderIndex& f = fehlend[i];
        QStringList fs;
        for (const QString& feld : f.index.fields)
            fs << db::quoteIdent(feld);
        try {
            db::Connection& c = db::Connection::instance();
            c.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1.%2 ON %3 (%4)")
                       .arg(db::quoteIdent(c.attach(f.file)), db::quoteIdent(f.index.name),
                            db::quoteIdent(f.table), fs.join(QStringLiteral(", "))));
        } catch (const db::Error&) {
            // As above: the table is used without it.
        }
    }
    if (melden) melden(n, n);
}

void setIndexProgressHandler(std::function<void(int done, int total)> handler) {
    indexProgress() = std::move(handler);
}
