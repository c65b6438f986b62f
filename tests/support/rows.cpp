/*
 * Sets up test rows with a generic append and a generic SQL statement.
 */
#include "tests/support/rows.h"

#include "platform/db/sql.h"
#include "platform/db/table.h"

namespace testsupport {

int addRow(const QString& folder, const QString& table, const QVariantMap& values) {
    db::Table t(folder, table);
    t.open();
    t.append();
    // A QVariantMap iterates in key order, so fields are set alphabetically, not in the order the
    // caller wrote them.
    for (auto it = values.begin(); it != values.end(); ++it)
        t.setValue(it.key(), it.value());
    t.post();
    return int(t.rowId());
}

void sql(const QString& folder, const QString& table, const QString& text, const QVariantList& params) {
    db::execSql({{folder, table}}, text, params);
}

} // namespace testsupport
