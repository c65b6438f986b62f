/*
 * Reads the club numbers of one plan's matches straight from the stored table, one inner list of
 * four per row.
 */
#include "tests/support/schedule_rows.h"

#include "core/globals.h"
#include "platform/db/sql.h"

namespace testsupport {

QList<QList<int>> matchClubs(int plan) {
    db::Query q({{SpielplanVerz, "Spielplan"}},
                "SELECT Verein1, Verein1Stamm, Verein2, Verein2Stamm FROM Spielplan WHERE PlanID = ? ORDER "
                "BY Zaehler",
                {plan});
    q.open();
    QList<QList<int>> r;
    // A plan without matches skips the loop and gives an empty list.
    for (; !q.eof(); q.next())
        r << QList<int>{q.asInt("Verein1"), q.asInt("Verein1Stamm"), q.asInt("Verein2"),
                        q.asInt("Verein2Stamm")};
    return r;
}

} // namespace testsupport
