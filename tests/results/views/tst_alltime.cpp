// All-time tables: the sums of the last stored standings of several leagues per master club.
#include "core/globals.h"
#include "core/competition/standings.h"
#include "platform/db/sql.h"
#include "results/views/alltime_logic.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;

class TestEwig : public QObject {
    Q_OBJECT
private slots:
    // A club of two leagues is listed once with the sums of both final standings; a league
    // without games contributes its clubs with zeros.
    void berechnen() {
        TempProgramFolder folder;
        LeagueBuilder a(QStringList{"TSV Adler", "FC Zeppelin"});
        a.name("Kreisliga A").result(1, 1, 2, "2:1").result(2, 2, 1, "0:0");
        const int p1 = a.build();
        LeagueBuilder b(QStringList{"TSV Adler", "SV Mitte"});
        b.name("Kreisliga A").season("2027/2028").threePoints(false).result(1, 2, 1, "1:3");
        const int p2 = b.build();
        const int adler = a.masterNumbers().first();
        db::execSql({{SpielplanVerz, "StVereine"}},
                    "UPDATE StVereine SET StammNr = ? WHERE PlanID = ? AND StaffNr = 1", {adler, p2});
        const int p3 = LeagueBuilder(QStringList{"SC Leer", "SV Null"}).name("Leer").roundRobin().build();
        TabelleBerechnen(p1, 1, 2);
        TabelleBerechnen(p2, 1, 1);
        TabelleBerechnen(p3, 1, 2);

        const QVector<ewig::Liga> ligen{
            {"Kreisliga A", "2026/2027", p1}, {"Kreisliga A", "2027/2028", p2}, {"Leer", "2026/2027", p3}};
        QStringList g;
        for (const ewig::Zeile& z : ewig::Berechnen(ligen, 'G'))
            g << QStringList{z.verein,
                             QString::number(z.spiele),
                             QString::number(z.gew),
                             QString::number(z.unent),
                             QString::number(z.verl),
                             QString::number(z.tore),
                             QString::number(z.gegen),
                             QString::number(z.diff),
                             QString::number(z.punkte)}
                     .join("|");
        // Points as stored: 3 + 1 under the three-point rule, 2 under the two-point rule.
        QCOMPARE(g.size(), 5);
        QCOMPARE(g.first(), QString("TSV Adler|3|2|1|0|5|2|3|6"));
        QVERIFY(g.contains("SC Leer|0|0|0|0|0|0|0|0"));

        QStringList h;
        for (const ewig::Zeile& z : ewig::Berechnen(ligen, 'H'))
            h << z.verein + " " + QString::number(z.spiele) + " " + QString::number(z.punkte);
        QCOMPARE(h.first(), QString("TSV Adler 1 3"));

        db::Query q({{TempVerz, "TempDruck1"}}, "SELECT COUNT(*) AS N FROM TempDruck1");
        q.open();
        QCOMPARE(q.asInt("N"), 3);
        db::Query d({{TempVerz, "TempDruck"}}, "SELECT Verein FROM TempDruck ORDER BY rowid");
        d.open();
        QCOMPARE(d.asString("Verein"), QString("TSV Adler"));
        ewig::ScratchLoeschen();
    }
};

ZELTRA_TEST_MAIN(TestEwig)
#include "tst_alltime.moc"
