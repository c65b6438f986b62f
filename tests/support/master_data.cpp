/*
 * Creates master clubs for tests: one row per club is appended to Vereine, and the number the
 * table gave it is read from that row after the post.
 */
#include "tests/support/master_data.h"

#include "core/globals.h"
#include "platform/db/table.h"

namespace testsupport {

int addClub(const QString& name, const QVariantMap& more) {
    db::Table t(StammVerz, QStringLiteral("Vereine"));
    t.open();
    t.append();
    t.setValue(QStringLiteral("VereinName"), name);
    t.setValue(QStringLiteral("Aktiv"), true);
    // Set after the two defaults, so an "Aktiv" or "VereinName" in `more` replaces them.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        t.setValue(it.key(), it.value());
    t.post();
    const int nr = t.asInt(QStringLiteral("VLfdNr"));
    t.close();
    return nr;
}

QList<int> addClubs(const QStringList& names) {
    QList<int> nrs;
    for (const QString& n : names)
        nrs << addClub(n);
    return nrs;
}

} // namespace testsupport
