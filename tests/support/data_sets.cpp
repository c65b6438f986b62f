#include "tests/support/data_sets.h"

#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/store/sql_table.h"
#include "platform/db/sql.h"
#include "platform/db/transaction.h"
#include "tests/support/league_builder.h"
#include "tests/support/playerstats_fixture.h"
#include "tests/support/report_fixture.h"

namespace testsupport {

int buildTenSeasons() {
    return buildSeasons(10);
}

// Fills the current program folder; returns the PlanID of the last league.
int buildSeasons(int seasons) {
    int plan = 0;
    for (int season = 0; season < seasons; ++season)
        for (int league = 0; league < 5; ++league) {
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

int clubInEverySeason() {
    db::Query plaene({{SpielplanVerz, QStringLiteral("PlanID")}},
                     QStringLiteral("SELECT IDNr FROM PlanID WHERE Bezeichnung = 'Liga 1' ORDER BY IDNr"));
    plaene.open();
    db::Query erster({{SpielplanVerz, QStringLiteral("StVereine")}},
                     QStringLiteral("SELECT StammNr FROM StVereine WHERE PlanID = ? AND StaffNr = 1"),
                     {plaene.asInt(QStringLiteral("IDNr"))});
    erster.open();
    const int verein = erster.asInt(QStringLiteral("StammNr"));
    for (; !plaene.eof(); plaene.next())
        stammVereinSetzen(plaene.asInt(QStringLiteral("IDNr")), 1, verein);

    const QList<db::TableRef> kTabellen{{SpielplanVerz, QStringLiteral("Bericht")},
                                        {SpielplanVerz, QStringLiteral("Spielplan")},
                                        {SpielplanVerz, QStringLiteral("PlanID")}};
    db::Transaction tr(kTabellen);
    db::execSql(
        kTabellen,
        QStringLiteral("UPDATE Bericht SET Spielzeit = (SELECT p.Spielzeit FROM PlanID p WHERE "
                       "p.IDNr = Bericht.PlanID), HeimAusw = CASE WHEN Rueckennummer <= 15 THEN "
                       "'H' ELSE 'A' END, VereinStamm = (SELECT CASE WHEN s.Verein1 = "
                       "Bericht.VereinStaff THEN s.Verein1Stamm ELSE s.Verein2Stamm END FROM "
                       "Spielplan s WHERE s.PlanID = Bericht.PlanID AND s.SpielNr = Bericht.SpielNr)"));
    tr.commit();
    for (int i = 1; i <= 15; ++i)
        masterPlayer(verein, QStringLiteral("Spieler%1").arg(i, 2, 10, QLatin1Char('0')),
                     QStringLiteral("Max"));
    db::Query nr({{StammVerz, QStringLiteral("Spieler")}},
                 QStringLiteral("SELECT MIN(LfdNr) AS n FROM Spieler"));
    nr.open();
    const int erste = nr.asInt(QStringLiteral("n"));
    db::execSql({{SpielplanVerz, QStringLiteral("Bericht")}},
                QStringLiteral(
                    "UPDATE Bericht SET SpielerNr = ? + (Rueckennummer - 1) % 15, "
                    "Tore = CASE WHEN (Rueckennummer - 1) % 15 = 8 THEN 1 ELSE 0 END WHERE VereinStamm = ?"),
                {erste, verein});
    db::execSql({{SpielplanVerz, QStringLiteral("Torschuetzen")}, {SpielplanVerz, QStringLiteral("Bericht")}},
                QStringLiteral(
                    "INSERT INTO Torschuetzen (PlanID, SpielNr, SpielerStamm, VereinStamm, Heim, Minute, "
                    "Torart, Eigentor) SELECT PlanID, SpielNr, SpielerNr, VereinStamm, "
                    "CASE WHEN HeimAusw = 'H' THEN 1 ELSE 0 END, 1 + (SpielNr * 7) % 90, 1 + SpielNr % 5, 0 "
                    "FROM Bericht WHERE VereinStamm = ? AND Tore = 1"),
                {verein});
    return verein;
}

} // namespace testsupport
