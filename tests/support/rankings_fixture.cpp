#include "tests/support/rankings_fixture.h"

#include "core/globals.h"
#include "platform/db/sql.h"
#include "tests/support/report_fixture.h"

namespace testsupport {

void reportRow(int planId, const ReportRow& r) {
    appendRow(SpielplanVerz, QStringLiteral("Bericht"),
              {{QStringLiteral("PlanID"), planId},
               {QStringLiteral("SpielNr"), r.spielNr},
               {QStringLiteral("SpielerNr"), r.spieler},
               {QStringLiteral("VereinStaff"), r.vereinStaff},
               {QStringLiteral("Eingesetzt"), r.eingesetzt},
               {QStringLiteral("Eingewechselt"), r.eingewechselt},
               {QStringLiteral("Ausgewechselt"), r.ausgewechselt},
               {QStringLiteral("Gelb"), r.gelb},
               {QStringLiteral("GelbRot"), r.gelbRot},
               {QStringLiteral("Rot"), r.rot},
               {QStringLiteral("Zeit"), r.zeit},
               {QStringLiteral("Tore"), r.tore},
               {QStringLiteral("MinutenGespielt"), r.eingesetzt ? r.minuten : 0},
               {QStringLiteral("Vorarbeit"), r.vorarbeit}});
}

int goalRow(int planId, const GoalRow& g) {
    return appendRow(SpielplanVerz, QStringLiteral("Torschuetzen"),
                     {{QStringLiteral("PlanID"), planId},
                      {QStringLiteral("SpielNr"), g.spielNr},
                      {QStringLiteral("SpielerStamm"), g.spieler},
                      {QStringLiteral("VereinStaff"), g.vereinStaff},
                      {QStringLiteral("Heim"), g.heim},
                      {QStringLiteral("Minute"), g.minute},
                      {QStringLiteral("Torart"), g.torart},
                      {QStringLiteral("Eigentor"), g.eigentor},
                      {QStringLiteral("Vorarbeit"), g.vorarbeit}});
}

int matchNumber(int planId, int day, int home, int away) {
    db::Query q(
        {{SpielplanVerz, QStringLiteral("Spielplan")}},
        QStringLiteral("SELECT SpielNr FROM Spielplan WHERE PlanID = ? AND Spieltag = ? AND Verein1 = ? "
                       "AND Verein2 = ?"),
        {planId, day, home, away});
    q.open();
    return q.isEmpty() ? 0 : q.asInt(QStringLiteral("SpielNr"));
}

} // namespace testsupport
