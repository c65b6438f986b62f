/*
 * Builds a small league whose report rows give known fair-play sums. fairplayLiga() creates the
 * league and its players, writes the rows through berichtZeile(), loads the league and last sets
 * the four weights as globals.
 */
#include "tests/support/fairplay_fixture.h"

#include "core/competition/loaded_competition.h"
#include "core/globals.h"
#include "tests/support/league_builder.h"
#include "tests/support/report_fixture.h"

namespace testsupport {

void berichtZeile(int planId, int spielNr, int spielerNr, int vereinStaff, const Karten& k) {
    appendRow(SpielplanVerz, QStringLiteral("Bericht"),
              {{QStringLiteral("PlanID"), planId},
               {QStringLiteral("SpielNr"), spielNr},
               {QStringLiteral("SpielerNr"), spielerNr},
               {QStringLiteral("VereinStaff"), vereinStaff},
               {QStringLiteral("Eingesetzt"), true},
               {QStringLiteral("Gelb"), k.gelb},
               {QStringLiteral("GelbRot"), k.gelbRot},
               {QStringLiteral("Rot"), k.rot},
               {QStringLiteral("Zeit"), k.zeit},
               {QStringLiteral("Tore"), k.tore}});
}

int fairplayLiga() {
    LeagueBuilder b(QStringList{QStringLiteral("TSV Adler"), QStringLiteral("FC Zeppelin"),
                                QStringLiteral("SV Mitte"), QStringLiteral("SC Nord")});
    b.name(QStringLiteral("Kreisliga A")).roundRobin();
    const int plan = b.build();
    const QList<int> m = b.masterNumbers();
    // m[0] belongs to club position 1, so the position passed to registerPlayer() is one more than
    // the index.
    const int adam = registerPlayer(plan, 1, m[0], QStringLiteral("Adam"), QStringLiteral("Anton"));
    const int bauer = registerPlayer(plan, 1, m[0], QStringLiteral("Bauer"), QStringLiteral("Bernd"));
    const int christ = registerPlayer(plan, 2, m[1], QStringLiteral("Christ"), QStringLiteral("Carl"));
    const int dorn = registerPlayer(plan, 2, m[1], QStringLiteral("Dorn"), QString());
    const int engel = registerPlayer(plan, 3, m[2], QStringLiteral("Engel"), QStringLiteral("Emil"));
    // Entered as a master player of the third club without registerPlayer(), so his report row has
    // no registration behind it.
    const int fremd = masterPlayer(m[2], QStringLiteral("Fremd"), QStringLiteral("Fritz"));
    // Adam's first three rows add up to 2 + 2 for two yellow cards and 1 for zeit, 5 in all; the
    // third is an appearance without cards.
    berichtZeile(plan, 1, adam, 1, {.gelb = true});
    berichtZeile(plan, 2, adam, 1, {.gelb = true, .zeit = true});
    berichtZeile(plan, 3, adam, 1, {});
    berichtZeile(plan, 1, bauer, 1, {.rot = true, .tore = 1});
    berichtZeile(plan, 1, christ, 2, {.gelbRot = true});
    berichtZeile(plan, 2, dorn, 2, {.tore = 2});
    berichtZeile(plan, 3, dorn, 2, {.tore = 1});
    berichtZeile(plan, 2, engel, 3, {.gelb = true});
    // Engel is registered for position 3 but appears here for 4, so the points follow the row's
    // position, not his registration.
    berichtZeile(plan, 4, engel, 4, {.gelb = true});
    // Yellow and red make 2 + 5 = 7, which with Engel's 2 from game 2 gives Mitte its 9.
    berichtZeile(plan, 3, fremd, 3, {.gelb = true, .rot = true});
    berichtZeile(plan, 5, adam, 0, {.rot = true});
    loadLeague(plan);
    StaffelVereineLaden();
    StandardFairplayGelb = 2;
    StandardFairplayGR = 3;
    StandardFairplayRot = 5;
    StandardFairplayZeit = 1;
    return plan;
}

} // namespace testsupport
