/*
 * Tests the check that compares, league by league, how many matches, standings rows and match-day
 * rows there should be with how many are stored. A league is built complete, its standings are
 * calculated, and then a single fault is planted by SQL, so the expected numbers are known and
 * just one thing is off. The window tests press the start button and read the message and the
 * colours of the result grid; the selection and order of leagues are tested on
 * datentest::pruefen() directly. Expected messages are queued before the click, because the
 * message appears while the click is being handled.
 */
#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/tools/consistency_check_window.h"
#include "platform/db/sql.h"
#include "platform/ui/colors.h"
#include "platform/widgets/grid.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

#include <QPushButton>

using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {

using testsupport::sql;

// A league of 7 clubs over 14 match days with its standings rows: 42 matches, 98 standings rows,
// 14 match-day rows, 3 matches a day.
int sevenClubs(const QString& name = QStringLiteral("Kreisliga A")) {
    // The matches have to be stored before the standings are calculated from them. Seven clubs,
    // each at home to six others, make 42 matches; with one club free per day that is 3 a day over
    // 14 days, and 7 rows a day give 98 standings rows.
    const int plan = LeagueBuilder(7).name(name).roundRobin().build();
    TabelleBerechnen(plan, 1, 14);
    return plan;
}

const QString kError = QStringLiteral("In den Datenbanken wurde ein Fehler festgestellt.");
const QString kNoError = QStringLiteral("In den Datenbanken wurde kein Fehler festgestellt.");

} // namespace

class TestDatenTest : public QObject {
    Q_OBJECT
private slots:
    void faults_data();
    void faults();
    void onlyControlledStandardLeagues();
    void noLeague();
    void escCloses_data();
    void escCloses();
};

// "red" lists the grid columns expected in red: 6 matches found, 8 standings rows found, 9
// match-day rows, 10 the result of the day-by-day check. The two text columns hold what columns 6
// and 10 must show.
void TestDatenTest::faults_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QList<int>>("red");
    QTest::addColumn<QString>("spalte6");
    QTest::addColumn<QString>("spalte10");
    QTest::newRow("sound") << "" << QList<int>{} << "42"
                           << "OK";
    QTest::newRow("missing match-day row") << "termin" << QList<int>{9} << "42"
                                           << "OK";
    // One missing match shows up twice, in the total of 41 and in the day-by-day check, which then
    // no longer says OK.
    QTest::newRow("third day one match short") << "tag3" << QList<int>{6, 10} << "41"
                                               << "";
    QTest::newRow("standings row missing") << "tabelle" << QList<int>{8} << "42"
                                           << "OK";
    // Rows whose plan number has no competition behind it belong to no checked league: they
    // neither raise a fault nor change the counts.
    QTest::newRow("rows of a vanished competition") << "verwaist" << QList<int>{} << "42"
                                                    << "OK";
}

void TestDatenTest::faults() {
    QFETCH(QString, fault);
    QFETCH(QList<int>, red);
    QFETCH(QString, spalte6);
    QFETCH(QString, spalte10);
    TempProgramFolder folder;
    // The standings are complete before the fault is planted, so deleting a match below still
    // leaves 98 standings rows and column 8 stays white.
    const int plan = sevenClubs();
    if (fault == "termin") {
        sql(SpielplanVerz, "Termine", "DELETE FROM Termine WHERE PlanID = ? AND Spieltag = 5", {plan});
    } else if (fault == "tag3") {
        // The smallest Zaehler of the day picks exactly one match; without the subquery the whole
        // day would go and the total would be 39.
        sql(SpielplanVerz, "Spielplan",
            "DELETE FROM Spielplan WHERE Zaehler = (SELECT MIN(Zaehler) FROM Spielplan WHERE PlanID = ? AND "
            "Spieltag = 3)",
            {plan});
    } else if (fault == "tabelle") {
        sql(SpielplanVerz, "Tabellen",
            "DELETE FROM Tabellen WHERE LfdNr = (SELECT MAX(LfdNr) FROM Tabellen WHERE PlanID = ?)", {plan});
    } else if (fault == "verwaist") {
        // 999 serves as a plan number without an entry in PlanID, planted in all three tables that
        // the check counts.
        sql(SpielplanVerz, "Spielplan",
            "INSERT INTO Spielplan (PlanID, Spieltag, Verein1, Verein2) VALUES (999, 1, 1, 2)");
        sql(SpielplanVerz, "Tabellen", "INSERT INTO Tabellen (PlanID, Spieltag, Verein) VALUES (999, 1, 1)");
        sql(SpielplanVerz, "Termine", "INSERT INTO Termine (PlanID, Spieltag) VALUES (999, 1)");
    }

    TDatenTest w;
    testsupport::showWindow(&w);
    QCOMPARE(w.windowTitle(),
             QStringLiteral("Überprüfung der Spielplan-, Tabellendatenbanken und Termindatenbanken"));
    prompts().expect(red.isEmpty() ? kNoError : kError, ui::Ok);
    testsupport::click(w.btnStart);
    QVERIFY(prompts().allAnswered());
    const ui::PromptRequest msg = prompts().last();
    QCOMPARE(msg.caption, red.isEmpty() ? QStringLiteral("Kein Fehler in Datenbanken")
                                        : QStringLiteral("Fehler in Datenbanken"));
    QCOMPARE(msg.icon, red.isEmpty() ? ui::Icon::Information : ui::Icon::Error);

    widgets::Grid* g = w.Grid1;
    // Row 0 is the heading and row 1 the one league checked. Column 0 holds the plan number and
    // stays hidden.
    QCOMPARE(g->rowCount(), 2);
    QVERIFY(g->isColHidden(0));
    QCOMPARE(g->cell(0, 1), QString::number(plan));
    QCOMPARE(g->rowTexts(1).mid(1, 6), (QStringList{"Kreisliga A", "2026/2027", "7", "14", "42", spalte6}));
    QCOMPARE(g->cell(7, 1), QStringLiteral("98"));
    QCOMPARE(g->cell(8, 1), fault == "tabelle" ? QStringLiteral("97") : QStringLiteral("98"));
    QCOMPARE(g->cell(9, 1), fault == "termin" ? QStringLiteral("13") : QStringLiteral("14"));
    QCOMPARE(g->cell(10, 1), spalte10);
    // Goes through the columns that can be marked and also expects white where nothing is wrong,
    // so a colour too many fails as well.
    for (int c : {6, 8, 9, 10})
        QCOMPARE(g->cellColor(c, 1), ui::color(red.contains(c) ? ui::clRed : ui::clWhite));
}

void TestDatenTest::onlyControlledStandardLeagues() {
    TempProgramFolder folder;
    // Left out, faults and all: a cup round, a double-round league, a league without entry control.
    const int cup = sevenClubs("Pokal");
    const int doppel = sevenClubs("Doppelrunde");
    const int frei = sevenClubs("Ohne Kontrolle");
    // One reason for exclusion per league: PlanTyp, StaffelTyp and Kontrolle. As their match-day
    // rows are deleted too, any of them slipping through would be reported with a fault.
    sql(SpielplanVerz, "PlanID", "UPDATE PlanID SET PlanTyp = 'P' WHERE IDNr = ?", {cup});
    sql(SpielplanVerz, "PlanID", "UPDATE PlanID SET StaffelTyp = 'D' WHERE IDNr = ?", {doppel});
    sql(SpielplanVerz, "PlanID", "UPDATE PlanID SET Kontrolle = 0 WHERE IDNr = ?", {frei});
    sql(SpielplanVerz, "Termine", "DELETE FROM Termine WHERE PlanID IN (?, ?, ?)", {cup, doppel, frei});
    // Two checked leagues, ordered by season, then name.
    const int b = sevenClubs("Bezirksliga");
    // Its name sorts before "Bezirksliga", but its season is the later one, so the expected order
    // b, a shows that the season is compared first.
    const int a = LeagueBuilder(4).name("A-Klasse").season("2027/2028").roundRobin().build();
    TabelleBerechnen(a, 1, 6);
    // Changed after building, so the matches and standings stay complete and the league remains
    // without fault.
    sql(SpielplanVerz, "PlanID", "UPDATE PlanID SET Spielzeit = '2025/2026' WHERE IDNr = ?", {b});

    const QList<datentest::PruefZeile> z = datentest::pruefen();
    QCOMPARE(z.size(), 2);
    QCOMPARE(z[0].IDNr, b);
    QCOMPARE(z[1].IDNr, a);
    // Four clubs with three home matches each make 12 matches; 4 rows on each of 6 days make 24
    // standings rows.
    QCOMPARE(z[1].SpieleErwartet, 12);
    QCOMPARE(z[1].TabellenErwartet, 24);
    QVERIFY(!z[0].fehler());
    QVERIFY(!z[1].fehler());
}

void TestDatenTest::noLeague() {
    TempProgramFolder folder;
    TDatenTest w;
    testsupport::showWindow(&w);
    prompts().expect(kNoError, ui::Ok);
    testsupport::click(w.btnStart);
    // Heading plus one empty row: the grid keeps a blank data row when there is nothing to list,
    // and the message still reports no fault.
    QCOMPARE(w.Grid1->rowCount(), 2);
    QCOMPARE(w.Grid1->rowTexts(1).join(QString()), QString());
}

// The window has no close button: Esc closes it, before and after a check.
void TestDatenTest::escCloses_data() {
    QTest::addColumn<bool>("pruefen");
    QTest::newRow("at opening") << false;
    QTest::newRow("after a check") << true;
}

void TestDatenTest::escCloses() {
    QFETCH(bool, pruefen);
    TempProgramFolder folder;
    sevenClubs();
    TDatenTest w;
    testsupport::showWindow(&w);
    if (pruefen) {
        prompts().expect(kNoError, ui::Ok);
        testsupport::click(w.btnStart);
        QVERIFY(prompts().allAnswered());
    }
    QVERIFY(w.isVisible());
    // The key is sent to the button and not to the window, so Esc has to work from a child that
    // would hold the focus.
    QTest::keyClick(w.btnStart, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

ZELTRA_TEST_MAIN(TestDatenTest)
#include "tst_consistency_check.moc"
