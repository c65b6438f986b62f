// Spectator statistics: the league total and the clubs ranked by average, one club's home and
// away games, the window's buttons and both prints with their template rendered.
#include "core/competition/loaded_competition.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table_files.h"
#include "platform/report/engine.h"
#include "platform/report/report.h"
#include "platform/widgets/grid.h"
#include "results/views/spectators_logic.h"
#include "results/views/spectators_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;

using testsupport::RenderingRunner;
using testsupport::reportTemplateFolder;
using testsupport::sectionTexts;

namespace {

// Finds the game by plan, match day and the number of its home club, so a club must have at most
// one home game per day in the leagues built here. An UPDATE that matches no row is no error in
// SQL: a wrong day or club would show up later as a wrong total.
void zuschauer(int plan, int tag, int heim, int z) {
    db::execSql({{SpielplanVerz, "Spielplan"}},
                "UPDATE Spielplan SET Zuschauer = ? WHERE PlanID = ? AND Spieltag = ? AND Verein1 = ?",
                {z, plan, tag, heim});
}

// Two clubs named "SV Mitte"; SC Ohne has only games without a figure.
int liga() {
    // The numbers given to result() and match() are positions in this list, counted from 1, so 3
    // and 4 are the two SV Mitte clubs. The games of days 4 and 5 have no result but get a figure
    // below, so the expected sums also show that a figure counts without a result.
    LeagueBuilder b(QStringList{"TSV Adler", "FC Zeppelin", "SV Mitte", "SV Mitte", "SC Ohne"});
    b.name("Kreisliga A")
        .result(1, 1, 2, "2:1")
        .result(2, 3, 1, "0:0")
        .match(3, 1, 4)
        .match(4, 2, 3)
        .match(5, 4, 2)
        .match(6, 1, 5)
        .match(7, 5, 1);
    const int plan = b.build();
    // The figures add up to 100 + 150 + 201 + 52 = 503 over four games. Days 3, 6 and 7 get none;
    // days 6 and 7 are the games of SC Ohne.
    zuschauer(plan, 1, 1, 100);
    zuschauer(plan, 2, 3, 150);
    zuschauer(plan, 4, 2, 201);
    zuschauer(plan, 5, 4, 52);
    return plan;
}

// The window takes no plan number and works on the loaded competition, so this has to run before
// it is constructed. The tests that call LigaListe and LigaGesamt pass the plan themselves and do
// without it.
void laden(int plan) {
    testsupport::loadLeague(plan);
    StaffelVereineLaden();
}

// Row 0 holds the headings. The grid keeps its full number of rows however few are filled, so rows
// with an empty first column are left out.
QStringList zeilen(widgets::Grid* g) {
    QStringList out;
    for (int r = 1; r < g->rowCount(); ++r)
        if (!g->cell(0, r).isEmpty()) out << g->rowTexts(r).join("|");
    return out;
}

// The scratch table that the prints fill, in the order its rows were written. A Schnitt of NULL
// becomes "-", which keeps a game without a figure apart from one with 0 spectators.
QStringList zuschZeilen() {
    db::Query q({{TempVerz, "Zusch"}}, "SELECT * FROM Zusch ORDER BY rowid");
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << QStringList({q.asString("Verein"), q.asString("ZG"), q.asString("Spiele"),
                            q.isNull("Schnitt") ? QString("-") : q.asString("Schnitt")})
                   .join("|");
    return out;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". Every test builds its own program folder first: locals are destroyed in reverse
// order, so the window goes before the folder it works in.
class TestZusch : public QObject {
    Q_OBJECT
private slots:
    // Worked through for all games: SV Mitte has 150 + 201 + 52 = 403 in 3 games, 134.3 shown as
    // 134; FC Zeppelin has 100 + 201 + 52 = 353 in 3, 117.7 shown as 118. The averages are thus
    // rounded here, and FC Zeppelin ranks behind TSV Adler in spite of its larger total.
    void ligaListe_data() {
        QTest::addColumn<int>("modus");
        QTest::addColumn<QStringList>("erwartet");
        // SV Mitte is one line for both clubs of that name; SC Ohne has no figure and is missing.
        QTest::newRow("alle") << 0
                              << QStringList{"SV Mitte|403|3|134", "TSV Adler|250|2|125",
                                             "FC Zeppelin|353|3|118"};
        // Home games count for the first club of the pairing. The two SV Mitte clubs give 150 + 52
        // = 202 in 2 games.
        QTest::newRow("Heim") << 1
                              << QStringList{"FC Zeppelin|201|1|201", "SV Mitte|202|2|101",
                                             "TSV Adler|100|1|100"};
        // The same four games seen from the visitors: FC Zeppelin was away on days 1 and 5, 100 +
        // 52 = 152, average 76.
        QTest::newRow("Auswärts") << 2
                                  << QStringList{"SV Mitte|201|1|201", "TSV Adler|150|1|150",
                                                 "FC Zeppelin|152|2|76"};
    }
    void ligaListe() {
        QFETCH(int, modus);
        QFETCH(QStringList, erwartet);
        TempProgramFolder folder;
        const int plan = liga();
        QStringList ist;
        for (const zusch::LigaZeile& z : zusch::LigaListe(plan, zusch::LigaModus(modus)))
            ist << z.verein + "|" + QString::number(z.gesamt) + "|" + QString::number(z.spiele) + "|" +
                       zusch::SchnittText(z.schnitt);
        QCOMPARE(ist, erwartet);
    }

    void ligaGesamt() {
        TempProgramFolder folder;
        const int plan = liga();
        const zusch::Summe s = zusch::LigaGesamt(plan);
        QCOMPARE(s.summe, 503);
        QCOMPARE(s.spiele, 4);
        QCOMPARE(s.schnitt, 125); // 125.75, the remainder dropped
        // A plan without games must give zeros and must not divide by the number of games.
        const zusch::Summe leer = zusch::LigaGesamt(plan + 100);
        QCOMPARE(leer.summe, 0);
        QCOMPARE(leer.schnitt, 0);
    }

    void fenster() {
        TempProgramFolder folder;
        laden(liga());
        TErgTabZusch w;
        w.show();
        QCOMPARE(w.windowTitle(), QString("Zuschauerstatistik - Kreisliga A - Spielzeit: 2026/2027"));
        QCOMPARE(w.lblStaffel->text(), QString("Kreisliga A - alle Spiele"));
        QCOMPARE(w.lblGesamtZusch->text(), QString("503"));
        QCOMPARE(w.lblGesamtSpiele->text(), QString("4"));
        QCOMPARE(w.lblGesSchnitt->text(), QString("125"));
        QVERIFY(w.btnGesamt->isChecked());
        // One row of headings and 24 lines, whatever the number of clubs.
        QCOMPARE(w.GGes->rowCount(), 25);
        QCOMPARE(w.GGes->rowTexts(0), QStringList({"Verein", "Gesamt ", "Spiele ", "Schnitt "}));
        QCOMPARE(zeilen(w.GGes).first(), QString("SV Mitte|403|3|134"));
        // The clubs in StaffNr order; the first one's home games.
        QCOMPARE(w.cmbVereine->count(), 5);
        // Both clubs named SV Mitte have their own entry here, unlike in the league list, which
        // merges them by name. That puts SC Ohne at index 4.
        QCOMPARE(w.cmbVereine->itemText(4), QString("SC Ohne"));
        QCOMPARE(w.lblTitel->text(), QString("TSV Adler"));
        QCOMPARE(w.Label5->text(), QString("Zuschauer (Heimspiele)"));
        // Opponent, match day and figure. Games without a figure are listed with an empty last
        // column but are left out of the totals below, hence 1 game and not 3.
        QCOMPARE(zeilen(w.GVerein), QStringList({"FC Zeppelin|1|100", "SV Mitte|3|", "SC Ohne|6|"}));
        QCOMPARE(w.LblVGesamt->text(), QString("100"));
        QCOMPARE(w.lblVSpiele->text(), QString("1"));
        QCOMPARE(w.lblVSchnitt->text(), QString("100"));

        testsupport::click(w.btnHeim);
        QCOMPARE(w.lblStaffel->text(), QString("Kreisliga A - Heimspiele"));
        QVERIFY(!w.btnGesamt->isChecked());
        QCOMPARE(zeilen(w.GGes).size(), 3);
        QCOMPARE(zeilen(w.GGes).first(), QString("FC Zeppelin|201|1|201"));
        testsupport::click(w.btnAusw);
        QCOMPARE(w.lblStaffel->text(), QString("Kreisliga A - Auswärtsspiele"));
        QCOMPARE(zeilen(w.GGes).last(), QString("FC Zeppelin|152|2|76"));
        // The group may be all up.
        testsupport::click(w.btnAusw);
        QVERIFY(!w.btnGesamt->isChecked() && !w.btnHeim->isChecked() && !w.btnAusw->isChecked());

        testsupport::click(w.btnVereinAusw);
        QVERIFY(!w.btnVereinHeim->isChecked());
        QCOMPARE(w.Label5->text(), QString("Zuschauer (Auswärtsspiele)"));
        QCOMPARE(zeilen(w.GVerein), QStringList({"SV Mitte|2|150", "SC Ohne|7|"}));
        QCOMPARE(w.LblVGesamt->text(), QString("150"));

        // Another club: back to its home games. SC Ohne has no figure at all.
        testsupport::chooseEntry(w.cmbVereine, 4);
        QCOMPARE(w.lblTitel->text(), QString("SC Ohne"));
        QVERIFY(w.btnVereinHeim->isChecked());
        // The one home game of SC Ohne, on day 7. With no figure to average, the three totals show
        // 0.
        QCOMPARE(zeilen(w.GVerein), QStringList({"TSV Adler|7|"}));
        QCOMPARE(w.LblVGesamt->text(), QString("0"));
        QCOMPARE(w.lblVSpiele->text(), QString("0"));
        QCOMPARE(w.lblVSchnitt->text(), QString("0"));
    }

    // More than 24 home games: the list and the print hold the first 24, the figures cover all.
    void mehrAls24Heimspiele() {
        TempProgramFolder folder;
        LeagueBuilder b(QStringList{"TSV Adler", "FC Zeppelin"});
        for (int t = 1; t <= 26; ++t)
            b.match(t, 1, 2);
        const int plan = b.build();
        // The figures run from 11 on day 1 to 36 on day 26, so each row can be recognised by its
        // number.
        for (int t = 1; t <= 26; ++t)
            zuschauer(plan, t, 1, 10 + t);
        laden(plan);
        report::RecordingRunner rec;
        BerichteVerz = reportTemplateFolder();
        TErgTabZusch w;
        testsupport::showWindow(&w);
        QCOMPARE(zeilen(w.GVerein).size(), 24);
        QCOMPARE(zeilen(w.GVerein).last(), QString("FC Zeppelin|24|34"));
        // 260 + 351 = 611. The first 24 games alone would give 540, so this tells a total over the
        // list from one over all games.
        QCOMPARE(w.LblVGesamt->text(), QString::number(26 * 10 + 26 * 27 / 2));
        QCOMPARE(w.lblVSpiele->text(), QString("26"));
        QCOMPARE(w.lblVSchnitt->text(), QString("23")); // 611 / 26
        testsupport::click(w.btnDruckVerein);
        QCOMPARE(zuschZeilen().size(), 24);
        // In a club's print the columns of Zusch change their meaning: ZG holds the match day,
        // Spiele is 0 and Schnitt holds the spectators of that game.
        QCOMPARE(zuschZeilen().first(), QString("FC Zeppelin|1|0|11"));
    }

    void druckLiga() {
        TempProgramFolder folder;
        laden(liga());
        BerichteVerz = reportTemplateFolder();
        TErgTabZusch w;
        testsupport::showWindow(&w);
        RenderingRunner rr;
        testsupport::click(w.btnHeim);
        testsupport::click(w.btnDruck);
        QCOMPARE(rr.requests.size(), 1);
        // This refers to an entry in the runner's list, so it is read before the second print adds
        // another request.
        const report::Request& r = rr.requests.first();
        QCOMPARE(r.reportName, BerichteVerz + "ZT6_ZuschStat.RPT");
        QCOMPARE(r.windowTitle, QString("Zuschauer - Statistik"));
        QVERIFY(r.maximized && r.printSetupButton);
        QCOMPARE(r.main.tables.value(0).path, TempVerz);
        QCOMPARE(r.main.tables.value(0).name, QString("Zusch.DB"));
        QCOMPARE(r.formula("Staffel"), QString("\"Kreisliga A - Spielzeit 2026/2027\""));
        QCOMPARE(r.formula("Liga"), QString("1"));
        QCOMPARE(r.formula("Titel2"), QString("\"Heimspiele\""));
        QCOMPARE(r.formula("Titel"), QString());
        // The list is on home games, yet the totals equal those of the whole league: each game has
        // one home club, and 201 + 202 + 100 = 503.
        QCOMPARE(r.formula("ZuschG"), QString("\"Zuschauer: 503\""));
        QCOMPARE(r.formula("SpieleG"), QString("\"Spiele: 4\""));
        QCOMPARE(r.formula("SchnittG"), QString("\"Schnitt: 125\""));
        QCOMPARE(zuschZeilen(),
                 QStringList({"FC Zeppelin|201|1|201", "SV Mitte|202|2|101", "TSV Adler|100|1|100"}));
        const report::Document& doc = rr.docs.first();
        // The template has one section for each kind of print. A league line consists of place,
        // club, total, games and average, and the club section has to stay empty.
        QCOMPARE(sectionTexts(doc, "liga").mid(0, 5), QStringList({"1.", "FC Zeppelin", "201", "1", "201"}));
        QVERIFY(sectionTexts(doc, "verein").isEmpty());
        QVERIFY(sectionTexts(doc, "summe").contains("Zuschauer: 503"));
        report::PdfRunner pdf(qEnvironmentVariable("ZELTRA_GRAB_DIR", folder.path() + "Temp/"), false);
        pdf.run(r);
        QVERIFY(QFileInfo(pdf.lastPath()).size() > 1000);

        // With every league button up, Titel2 is not set.
        testsupport::click(w.btnHeim);
        testsupport::click(w.btnDruck);
        QCOMPARE(rr.requests.last().formula("Titel2"), QString());
    }

    // Each print takes the rows its list shows from the logic: a grid that shows them otherwise
    // prints the same rows.
    void druckNimmtDieZeilenDerListe_data() {
        QTest::addColumn<bool>("ligaDruck");
        QTest::newRow("Liga") << true;
        QTest::newRow("Verein") << false;
    }
    void druckNimmtDieZeilenDerListe() {
        QFETCH(bool, ligaDruck);
        TempProgramFolder folder;
        laden(liga());
        BerichteVerz = reportTemplateFolder();
        TErgTabZusch w;
        testsupport::showWindow(&w);
        RenderingRunner rr;
        QPushButton* druck = ligaDruck ? w.btnDruck : w.btnDruckVerein;
        if (ligaDruck) testsupport::click(w.btnHeim);
        testsupport::click(druck);
        const QStringList vorher = zuschZeilen();
        // The first print is checked against fixed rows as well; otherwise two empty prints would
        // also count as equal.
        QCOMPARE(vorher, ligaDruck ? QStringList({"FC Zeppelin|201|1|201", "SV Mitte|202|2|101",
                                                  "TSV Adler|100|1|100"})
                                   : QStringList({"FC Zeppelin|1|0|100", "SV Mitte|3|0|-", "SC Ohne|6|0|-"}));
        // Changes the grid between the two prints. If the print read its rows from the cells, the
        // second one would differ from the first.
        testsupport::restyleCells(ligaDruck ? w.GGes : w.GVerein);
        testsupport::click(druck);
        QCOMPARE(zuschZeilen(), vorher);
        const QStringList abschnitt{ligaDruck ? "liga" : "verein"};
        QCOMPARE(testsupport::sectionRows(rr.docs.last(), abschnitt),
                 testsupport::sectionRows(rr.docs.first(), abschnitt));
    }

    void druckVerein() {
        TempProgramFolder folder;
        laden(liga());
        BerichteVerz = reportTemplateFolder();
        TErgTabZusch w;
        testsupport::showWindow(&w);
        RenderingRunner rr;
        testsupport::click(w.btnDruckVerein);
        const report::Request& r = rr.requests.first();
        // Liga is 0 for a club's print and 1 for the league's. Titel, which the league print
        // leaves unset, carries the club's name here.
        QCOMPARE(r.formula("Liga"), QString("0"));
        QCOMPARE(r.formula("Titel"), QString("\"Zuschauerstatistik - TSV Adler\""));
        QCOMPARE(r.formula("Titel2"), QString("\"Heimspiele\""));
        QCOMPARE(r.formula("ZuschG"), QString("\"Zuschauer: 100\""));
        QCOMPARE(r.formula("SpieleG"), QString("\"Spiele: 1\""));
        QCOMPARE(r.formula("SchnittG"), QString("\"Schnitt: 100\""));
        QCOMPARE(zuschZeilen(), QStringList({"FC Zeppelin|1|0|100", "SV Mitte|3|0|-", "SC Ohne|6|0|-"}));
        const report::Document& doc = rr.docs.first();
        QCOMPARE(sectionTexts(doc, "verein").mid(0, 3), QStringList({"FC Zeppelin", "1", "100"}));
        QVERIFY(sectionTexts(doc, "liga").isEmpty());
        QVERIFY(sectionTexts(doc, "kopf").contains("Zuschauerstatistik - TSV Adler"));
    }

    void druckOhneVorlage() {
        TempProgramFolder folder;
        laden(liga());
        QTemporaryDir leer;
        BerichteVerz = leer.path() + "/";
        TErgTabZusch w;
        testsupport::showWindow(&w);
        report::RecordingRunner rec;
        // One prompt for each of the two buttons; both prints use the same template and must stop
        // before a request reaches the runner.
        testsupport::prompts().expect("konnte nicht gefunden werden", ui::Ok);
        testsupport::prompts().expect("konnte nicht gefunden werden", ui::Ok);
        testsupport::click(w.btnDruck);
        testsupport::click(w.btnDruckVerein);
        QVERIFY(rec.requests.isEmpty());
        const ui::PromptRequest p = testsupport::prompts().last();
        QCOMPARE(p.text,
                 "Die Berichtdatei \"" + BerichteVerz + "ZT6_ZUSCHSTAT.RPT\" konnte nicht gefunden werden !");
        QCOMPARE(p.caption, QString("Berichtdatei nicht gefunden"));
        QCOMPARE(p.icon, ui::Icon::Error);
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included at the end;
// without it the functions declared by Q_OBJECT would be undefined when linking.
ZELTRA_TEST_MAIN(TestZusch)
#include "tst_spectators.moc"
