/*
 * Fills the program folder with played leagues through LeagueBuilder, calculates their tables, and
 * then adds the match reports for all games with one SQL statement.
 */
#include "tests/support/data_sets.h"

#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/store/sql_table.h"
#include "platform/db/transaction.h"
#include "tests/support/league_builder.h"

namespace testsupport {

int buildTenSeasons() {
    return buildSeasons(10);
}

// Fills the current program folder; returns the PlanID of the last league.
int buildSeasons(int seasons) {
    int plan = 0;
    for (int season = 0; season < seasons; ++season)
        for (int league = 0; league < 5; ++league) {
            // The second argument of playUpTo() differs for each league, as there are only five
            // per season: season 2, league 3 passes 23.
            testsupport::LeagueBuilder b(16);
            b.name(QStringLiteral("Liga %1").arg(league + 1))
                .season(QStringLiteral("%1/%2").arg(2016 + season).arg(2017 + season))
                .roundRobin()
                .playUpTo(30, unsigned(season * 10 + league));
            plan = b.build();
            TabelleBerechnen(plan, 1, 30);
        }
    // 30 match-report rows per match: two line-ups of eleven and four substitutes each.
    db::Transaction tr(
        {{SpielplanVerz, QStringLiteral("Bericht")}, {SpielplanVerz, QStringLiteral("Spielplan")}});
    // Each Spielplan row is joined with i = 1 to 30, rows from before this call included. Zaehler
    // * 30 + i gives players 61 to 90 for Zaehler 2 and 91 to 120 for Zaehler 3, so matches with
    // different Zaehler share no player.
    db::Connection::instance().exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
                       "INSERT INTO %1 (PlanID, SpielNr, SpielerNr, VereinStaff, Rueckennummer, Eingesetzt, "
                       "MinutenGespielt) SELECT s.PlanID, s.SpielNr, s.Zaehler * 30 + n.i, "
                       "CASE WHEN n.i <= 15 THEN s.Verein1 ELSE s.Verein2 END, n.i, 1, 90 FROM %2 s, n")
            .arg(SqlTabelle(SpielplanVerz, QStringLiteral("Bericht")),
                 SqlTabelle(SpielplanVerz, QStringLiteral("Spielplan"))));
    tr.commit();
    return plan;
}

} // namespace testsupport
