#pragma once
// The schema-qualified SQL name of a table file, attached on demand, for the statements of the
// core routines that read or write many rows at once.
#include "platform/db/connection.h"
#include "platform/db/table_files.h"

inline QString SqlTabelle(const QString& folder, const QString& name) {
    const QString schema = db::Connection::instance().attach(db::tableFilePath(folder, name));
    return db::quoteIdent(schema) + QLatin1Char('.') + db::quoteIdent(db::tableBaseName(name));
}

// True when the table file has a column of that name (case ignored), without reading its rows.
inline bool SqlTabelleHatFeld(const QString& folder, const QString& table, const QString& field) {
    const QString schema = db::Connection::instance().attach(db::tableFilePath(folder, table));
    db::Statement st(QStringLiteral("PRAGMA %1.table_info(%2)")
                         .arg(db::quoteIdent(schema), db::quoteIdent(db::tableBaseName(table))));
    while (st.step())
        if (st.value(1).toString().compare(field, Qt::CaseInsensitive) == 0) return true;
    return false;
}
