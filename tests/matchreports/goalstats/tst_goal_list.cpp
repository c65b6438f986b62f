// A club's goal list: the rows of all, home and away goals with own goals and goal types, the
// window with the values handed over by the goal statistics, and the print on the live tables.
#include "core/globals.h"
#include "matchreports/goalstats/goal_list_logic.h"
#include "matchreports/goalstats/goal_list_window.h"
#include "platform/db/sql.h"
#include "platform/widgets/grid.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/rankings_fixture.h"
#include "tests/support/test_main.h"

#include <QLabel>
#include <QToolButton>

using namespace torliste;

namespace {

// Joins each goal's column texts with '|', so one comparison of lists checks the columns, the
// number of goals and their order together. An empty column still leaves its separator.
QStringList zeilen(const QVector<Tor>& tore) {
    QStringList out;
    for (const Tor& t : tore)
        out << Texte(t).join(QLatin1Char('|'));
    return out;
}

// Starts at row 1 because row 0 holds the headings. It gives the same form as zeilen(), so kHeim
// and kAuswaerts serve for both the logic and the window.
QStringList gridZeilen(widgets::Grid* g) {
    QStringList out;
    for (int r = 1; r < g->rowCount(); ++r)
        out << g->rowTexts(r).join(QLatin1Char('|'));
    return out;
}

// Rows are ordered by minute within the match day. Two goals in minute 16 stay two rows, the goal
// of minute 0 is listed, and a goal without a type ends in a bare '|'.
const QStringList kHeim{
    "1|TSV Adler|FC Zeppelin|0.|Müller, Thomas|",
    "1|TSV Adler|FC Zeppelin|15.|Müller, Thomas|Kopfball",
    "1|TSV Adler|FC Zeppelin|16.|Müller, Thomas|Fallrückzieher",
    "1|TSV Adler|FC Zeppelin|16.|Müller, Thomas|",
};
// Match day comes before minute. The row of minute 60 is the club's own goal, shown under its
// player Berger without a mark. Minute 120 stays as entered, while the statistics count it as 90.
const QStringList kAuswaerts{
    "2|SV Mitte|TSV Adler|1.|Berger|Elfmeter",
    "2|SV Mitte|TSV Adler|60.|Berger|",
    "3|FC Zeppelin|TSV Adler|120.|Müller, Thomas|links",
};

// Fills the global hand-over that TTorStatTore reads, so it must run before the window is created.
// The league name travels separately in AktStaffelname, which feeds lblStaffel and the printed
// heading.
void uebergeben(int liga) {
    Uebergabe u;
    u.planId = liga;
    u.staffNr = QStringLiteral("1");
    u.spielzeit = QStringLiteral("2026/2027");
    u.verein = QStringLiteral("TSV Adler");
    setUebergabe(u);
    AktStaffelname = QStringLiteral("Kreisliga A");
}

} // namespace

// Folders, hand-over and league name are globals, so each test sets up its own temporary program
// folder and whatever else it reads instead of relying on an earlier test.
class TestTorliste : public QObject {
    Q_OBJECT
private slots:
    // The home rows are all of match day 1 and the away rows of days 2 and 3, so joining the two
    // lists also gives the right order for "alle".
    void zeilen_data() {
        QTest::addColumn<int>("anzeige");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("alle") << int(Alle) << kHeim + kAuswaerts;
        QTest::newRow("Heim") << int(Heim) << kHeim;
        QTest::newRow("Auswärts") << int(Auswaerts) << kAuswaerts;
    }
    // The slot hides the helper of the same name, hence the leading :: in the call to the free
    // function.
    void zeilen() {
        QFETCH(int, anzeige);
        QFETCH(QStringList, erwartet);
        testsupport::TempProgramFolder pf;
        const int liga = testsupport::goalLeague();
        // The club's own goal is its player's row; the opponent's own goal and the goal of a
        // player outside the register are not listed.
        QCOMPARE(::zeilen(ToreLesen(liga, 1, anzeige)), erwartet);
    }

    // A second register entry of a scorer (a later club) names no goal twice: each goal is one
    // row, named by his first named entry.
    void zweiterRegistereintrag() {
        testsupport::TempProgramFolder pf;
        const int liga = testsupport::goalLeague();
        // Reads the keys of the existing scorer, so that the entry added below belongs to the same
        // person. The check for an empty result guards the asInt() calls.
        db::Query q({{SpielplanVerz, "StSpieler"}},
                    "SELECT StammNr, VereinStamm FROM StSpieler WHERE PlanID = ? AND Name = ?", {liga, "Müller"});
        q.open();
        QVERIFY(!q.isEmpty());
        // Same StammNr and VereinStamm, but another VereinStaff and name. A plain join over these
        // keys would now return each of his goals twice, once as 'Müller-Zeppelin'.
        db::execSql({{SpielplanVerz, "StSpieler"}},
                    "INSERT INTO StSpieler (PlanID, StammNr, VereinStamm, VereinStaff, Name, Vorname) "
                    "VALUES (?, ?, ?, 3, 'Müller-Zeppelin', 'Tom')",
                    {liga, q.asInt("StammNr"), q.asInt("VereinStamm")});
        QCOMPARE(::zeilen(ToreLesen(liga, 1, Alle)), kHeim + kAuswaerts);
    }

    // Codes without a goal type, here 0 and 9, give an empty text and no error. That is what
    // leaves the last column of some rows blank.
    void torarten() {
        testsupport::TempProgramFolder pf;
        testsupport::goalLeague();
        QCOMPARE(TorartText(1), QStringLiteral("rechts"));
        QCOMPARE(TorartText(5), QStringLiteral("Freistoß"));
        QCOMPARE(TorartText(6), QStringLiteral("Fallrückzieher"));
        QCOMPARE(TorartText(0), QString());
        QCOMPARE(TorartText(9), QString());
    }

    // The steps build on each other: the print takes over the selection of the button clicked
    // last, so the order of the clicks decides what the formulas and the printed rows must be.
    void fenster() {
        testsupport::TempProgramFolder pf;
        const int liga = testsupport::goalLeague();
        uebergeben(liga);
        // The print looks for its template in this folder, so it has to be set before btnDruck is
        // clicked.
        BerichteVerz = testsupport::reportTemplateFolder();
        {
            // The block ends this window's life before the second one is opened below.
            TTorStatTore w;
            testsupport::showWindow(&w);
            QCOMPARE(w.windowTitle(), QStringLiteral("Tore"));
            QCOMPARE(w.lblSaison->text(), QStringLiteral("Spielzeit: 2026/2027"));
            QCOMPARE(w.lblStaffel->text(), QStringLiteral("Kreisliga A"));
            QCOMPARE(w.lblVerein->text(), QStringLiteral("TSV Adler"));
            QCOMPARE(w.lblTore->text(), QStringLiteral("alle Tore"));
            QCOMPARE(w.G->rowTexts(0),
                     (QStringList{"Spieltag", "Heim", "Auswärts", "Minute", "Torschütze", "Torart"}));
            QCOMPARE(gridZeilen(w.G), kHeim + kAuswaerts);
            testsupport::click(w.btnHeimTore);
            QCOMPARE(w.lblTore->text(), QStringLiteral("Heim-Tore"));
            QCOMPARE(gridZeilen(w.G), kHeim);
            testsupport::click(w.btnAuswTore);
            QCOMPARE(w.lblTore->text(), QStringLiteral("Auswärts-Tore"));
            QCOMPARE(gridZeilen(w.G), kAuswaerts);

            // Has to exist before the click, since it collects the request and the rendered
            // document of each print.
            testsupport::RenderingRunner rr;
            testsupport::click(w.btnDruck);
            QCOMPARE(rr.requests.size(), 1);
            const report::Request& r = rr.requests.first();
            QCOMPARE(r.windowTitle, QStringLiteral("Torschützen"));
            // Numbers are handed over bare, while texts carry their own quotation marks inside the
            // value, as "\"TSV Adler\"" shows. Without them a report formula would not read the
            // value as a string.
            QCOMPARE(r.formula("VStaff"), QStringLiteral("1"));
            QCOMPARE(r.formula("PlanID"), QString::number(liga));
            // The 2 stands for the away goals, chosen by the last click on btnAuswTore.
            QCOMPARE(r.formula("Anzeige"), QStringLiteral("2"));
            QCOMPARE(r.formula("Liga"), QStringLiteral("\"Kreisliga A - Spielzeit: 2026/2027\""));
            QCOMPARE(r.formula("Verein"), QStringLiteral("\"TSV Adler\""));
            // The tables are checked by position as well as by name, so a change in their order
            // fails here too.
            QCOMPARE(r.main.tables.size(), 5);
            QCOMPARE(r.main.tables[3].name, QStringLiteral("StVereine.DB"));
            QCOMPARE(r.main.tables[4].name, QStringLiteral("StSpieler.DB"));
            QVERIFY(!r.main.selection.has_value());
            // The template filters by the formulas: the away goals only, in order.
            const QStringList minuten = testsupport::sectionTexts(rr.docs.first(), "tor");
            // contains() and indexOf() on a string list compare whole entries, so "1." is not
            // found inside "120.".
            QVERIFY(minuten.contains(QStringLiteral("60.")));
            QVERIFY(minuten.contains(QStringLiteral("Elfmeter")));
            QVERIFY(!minuten.contains(QStringLiteral("15.")));
            QVERIFY(minuten.indexOf(QStringLiteral("1.")) < minuten.indexOf(QStringLiteral("120.")));
            QVERIFY(testsupport::sectionTexts(rr.docs.first(), "summe")
                        .contains(QStringLiteral("Anzahl Tore: 3")));
            QVERIFY(
                testsupport::sectionTexts(rr.docs.first(), "kopf").contains(QStringLiteral("Auswärts-Tore")));

            // Going back to all goals before the second print shows that the selection is read
            // anew for each print. docs.last() is then this print, with 4 home and 3 away goals
            // making 7.
            testsupport::click(w.btnAlleTore);
            testsupport::click(w.btnDruck);
            w.resize(w.minimumSize());
            w.show();
            testsupport::saveLook(QStringLiteral("tore"), &w);
            testsupport::saveLook(QStringLiteral("tore_druck"), rr.docs.last());
            const QStringList alle = testsupport::sectionTexts(rr.docs.last(), "tor");
            QVERIFY(alle.contains(QStringLiteral("Fallrückzieher")));
            // Minutes 44 and 50 are the goals the list leaves out: the opponent's own goal and the
            // scorer missing from the register. The statistics do count them.
            QVERIFY(!alle.contains(QStringLiteral("44.")));
            QVERIFY(!alle.contains(QStringLiteral("50.")));
            QVERIFY(testsupport::sectionTexts(rr.docs.last(), "summe")
                        .contains(QStringLiteral("Anzahl Tore: 7")));
        }
        // Opened again after "Heim-Tore": all goals, and all are printed.
        {
            // The hand-over is unchanged, yet the selection starts at all goals because it does
            // not outlive the window. The 8 rows are one heading and 7 goals.
            TTorStatTore w;
            QCOMPARE(w.lblTore->text(), QStringLiteral("alle Tore"));
            QCOMPARE(w.druckAuswahl(), int(Alle));
            QCOMPARE(w.G->rowCount(), 8);
        }
    }

    void ohneToreUndOhneVorlage() {
        testsupport::TempProgramFolder pf;
        const int liga = testsupport::goalLeague();
        uebergeben(liga);
        // Changes only the club in a copy of the hand-over and sets it back, so league and season
        // stay as uebergeben() left them.
        Uebergabe u = uebergabe();
        u.staffNr = QStringLiteral("3");
        u.verein = QStringLiteral("SV Mitte");
        setUebergabe(u);
        BerichteVerz = pf.path(); // no templates here
        TTorStatTore w;
        testsupport::click(w.btnAuswTore);
        // An empty list keeps one blank row under the heading, so rowCount() - 1 is not the number
        // of goals when there are none.
        QCOMPARE(w.G->rowCount(), 2);
        QCOMPARE(w.G->rowTexts(1).join(QString()), QString());
        testsupport::RenderingRunner rr;
        // The expected message must be registered before the click that raises it.
        testsupport::prompts().expect(
            QStringLiteral("Die Berichtdatei \"ZT6_TORE.RPT\" wurde nicht gefunden !"), ui::Ok);
        testsupport::click(w.btnDruck);
        QCOMPARE(testsupport::prompts().last().caption, QStringLiteral("drucken"));
        QCOMPARE(testsupport::prompts().last().icon, ui::Icon::Error);
        QVERIFY(rr.requests.isEmpty());
    }

    // The logic shows nothing itself: the missing template goes to the asker its caller hands it.
    void ohneVorlageFragtDenAufrufer() {
        testsupport::TempProgramFolder pf;
        BerichteVerz = pf.path(); // no templates here
        testsupport::RenderingRunner rr;
        QList<ui::PromptRequest> gesagt;
        // Empty print values are enough here, because the missing template already ends the call
        // with false. The answer Ok does not let the print go on.
        QVERIFY(!Drucken(
            [&](const ui::PromptRequest& r) {
                gesagt << r;
                return ui::Ok;
            },
            DruckAngaben{}, nullptr));
        // No message reached the program's own prompts, so the one collected in gesagt is the only
        // one shown.
        QCOMPARE(testsupport::prompts().count(), 0);
        QCOMPARE(gesagt.size(), 1);
        QCOMPARE(gesagt.first().text,
                 QStringLiteral("Die Berichtdatei \"ZT6_TORE.RPT\" wurde nicht gefunden !"));
        QCOMPARE(gesagt.first().caption, QStringLiteral("drucken"));
        QCOMPARE(gesagt.first().icon, ui::Icon::Error);
        QVERIFY(rr.requests.isEmpty());
    }
};

// The test class is declared in this source file with Q_OBJECT, so its generated moc file has to
// be included below. Without it the meta-object code would be missing at link time.
ZELTRA_TEST_MAIN(TestTorliste)

#include "tst_goal_list.moc"
