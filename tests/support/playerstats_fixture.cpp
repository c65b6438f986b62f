/*
 * Writes match-report and goal rows for player statistics through appendRow, and adjusts or
 * queries the league tables with SQL. spielNummer finds the number of a fixture, which the report
 * and goal rows then carry together with the PlanID. stammVereinSetzen links a league position to
 * a master club. Nothing here checks that the numbers given belong together.
 */
#include "tests/support/playerstats_fixture.h"

#include "core/globals.h"
#include "platform/db/sql.h"
#include "tests/support/report_fixture.h"

namespace testsupport {

// Fields are stored exactly as given: minuten stays at its default of 90 even when eingesetzt is
// false, so a case with an unused player has to set it to 0.
int berichtZeile(const BerichtZeile& z) {
    return appendRow(SpielplanVerz, QStringLiteral("Bericht"),
                     {{QStringLiteral("PlanID"), z.planId},
                      {QStringLiteral("SpielNr"), z.spielNr},
                      {QStringLiteral("SpielerNr"), z.spielerNr},
                      {QStringLiteral("VereinStamm"), z.vereinStamm},
                      {QStringLiteral("VereinStaff"), z.vereinStaff},
                      {QStringLiteral("Spielzeit"), z.spielzeit},
                      {QStringLiteral("HeimAusw"), z.heimAusw},
                      {QStringLiteral("Eingesetzt"), z.eingesetzt},
                      {QStringLiteral("Eingewechselt"), z.eingewechselt},
                      {QStringLiteral("Ausgewechselt"), z.ausgewechselt},
                      {QStringLiteral("Gelb"), z.gelb},
                      {QStringLiteral("GelbRot"), z.gelbRot},
                      {QStringLiteral("Rot"), z.rot},
                      {QStringLiteral("Zeit"), z.zeit},
                      {QStringLiteral("Tore"), z.tore},
                      {QStringLiteral("MinutenGespielt"), z.minuten}});
}

// Names the scorer's club by its master number; the league position (VereinStaff) is left unset,
// unlike in goalRow.
int torZeile(int planId, int spielNr, int spieler, int vereinStamm, bool heim, int minute, int torart,
             bool eigentor) {
    return appendRow(SpielplanVerz, QStringLiteral("Torschuetzen"),
                     {{QStringLiteral("PlanID"), planId},
                      {QStringLiteral("SpielNr"), spielNr},
                      {QStringLiteral("SpielerStamm"), spieler},
                      {QStringLiteral("VereinStamm"), vereinStamm},
                      {QStringLiteral("Heim"), heim},
                      {QStringLiteral("Minute"), minute},
                      {QStringLiteral("Torart"), torart},
                      {QStringLiteral("Eigentor"), eigentor}});
}

// The master number is held in three columns, the register row and both sides of the fixtures, and
// all three have to agree.
void stammVereinSetzen(int planId, int staffNr, int stammNr) {
    db::execSql({{SpielplanVerz, QStringLiteral("StVereine")}},
                QStringLiteral("UPDATE StVereine SET StammNr = ? WHERE PlanID = ? AND StaffNr = ?"),
                {stammNr, planId, staffNr});
    // A club is Verein1 in its home matches and Verein2 in its away matches, so each side needs
    // its own update.
    db::execSql({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("UPDATE Spielplan SET Verein1Stamm = ? WHERE PlanID = ? AND Verein1 = ?"),
                {stammNr, planId, staffNr});
    db::execSql({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("UPDATE Spielplan SET Verein2Stamm = ? WHERE PlanID = ? AND Verein2 = ?"),
                {stammNr, planId, staffNr});
}

// The order of the clubs matters: with home and away swapped the query looks for a different
// match.
int spielNummer(int planId, int spieltag, int heim, int gast) {
    db::Query q(
        {{SpielplanVerz, QStringLiteral("Spielplan")}},
        QStringLiteral("SELECT SpielNr FROM Spielplan WHERE PlanID = ? AND Spieltag = ? AND Verein1 = ? "
                       "AND Verein2 = ?"),
        {planId, spieltag, heim, gast});
    q.open();
    return q.isEmpty() ? 0 : q.asInt(QStringLiteral("SpielNr"));
}

} // namespace testsupport
