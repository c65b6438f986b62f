/*
 * Drives the match report window through simulated clicks and keys and checks the outcome in the
 * grids, in the messages and in the database rows it leaves behind. Each test builds its own
 * program folder and league or cup, opens the window through global target variables, and reads
 * the stored tables back with the small query helpers at the top. Expected messages are queued
 * with their answers before the click that raises them. Nearly all tests rest on one habit of the
 * window: leaving a page stores it, and showing a page reloads it. So a click on another page
 * button serves both as navigation and as a save, and the order of the clicks matters.
 */
#include "core/globals.h"
#include "core/value_combo.h"
#include "matchreports/report/goals_page.h"
#include "matchreports/report/lineup_page.h"
#include "matchreports/report/report_window.h"
#include "matchreports/report/substitutions_logic.h"
#include "matchreports/report/substitutions_page.h"
#include "matchreports/report/text_page.h"
#include "platform/db/sql.h"
#include "platform/ui/colors.h"
#include "platform/ui/pictures.h"
#include "platform/ui/runner.h"
#include "platform/ui/status_line.h"
#include "platform/widgets/grid.h"
#include "tests/support/controls.h"
#include "tests/support/cup_builder.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/master_data.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_main.h"
#include <QStatusBar>
#include <QTextEdit>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {

// What a test needs to know about the league it built. All numbers come from the database while
// the league is built, so tests refer to them through this struct instead of writing them out.
struct Liga {
    int plan = 0;
    // Master numbers of the clubs, counted from 0 while the clubs' positions in the plan count
    // from 1: stamm[0] belongs to position 1, TuS Alt in the default league.
    QList<int> stamm;
    // Player numbers registered for position 1 (heim) and position 2 (gast): heim[0] is Adler,
    // heim[1] is Berg, gast[0] is Czech. The names fit match 1 only; in match 3 the club at
    // position 1 plays away, so its heim players appear on the away side.
    QList<int> heim, gast;
};

// Day 1: 1-2 (2:1, match 1), 3-4 (X:0 or the ruling given, match 2); day 2: 3-1 (1:1, match 3),
// 2-4 (0:3, match 4); day 3: 1-4 without result.
Liga liga(const QString& name = "Kreisliga A", const QString& season = "2025/2026",
          const QStringList& clubs = {"TuS Alt", "SV Berg", "FC Dorf", "VfL Eck"},
          const QString& wertung = "X:0") {
    Liga l;
    LeagueBuilder b(clubs);
    // The arguments are match day, home position, away position and result. Match numbers follow
    // from the order of the calls, so inserting a result in front of another would shift the
    // numbers that the tests open by.
    b.name(name).season(season).result(1, 1, 2, "2:1").result(1, 3, 4, wertung).result(2, 3, 1, "1:1");
    b.result(2, 2, 4, "0:3").match(3, 1, 4);
    l.plan = b.build();
    l.stamm = b.masterNumbers();
    // Registering needs the plan number, so it can only follow build(). Positions 3 and 4 get no
    // players at all, which the test of the empty register depends on. Berg has no first name, so
    // he is shown as plain "Berg" while Adler appears as "Adler, Jan".
    l.heim << testsupport::registerPlayer(l.plan, 1, l.stamm[0], "Adler", "Jan", season)
           << testsupport::registerPlayer(l.plan, 1, l.stamm[0], "Berg", "", season);
    l.gast << testsupport::registerPlayer(l.plan, 2, l.stamm[1], "Czech", "Ole", season);
    return l;
}

// The league of liga(), loaded as the competition in work.
Liga geladeneLiga(const QString& wertung = "X:0") {
    // The ruling is the last parameter of liga(), so the defaults in front of it have to be
    // written out here to reach it. They must stay equal to those defaults, as tests compare with
    // the same club names and season whichever of the two functions they use.
    const Liga l = liga("Kreisliga A", "2025/2026", {"TuS Alt", "SV Berg", "FC Dorf", "VfL Eck"}, wertung);
    testsupport::loadLeague(l.plan);
    return l;
}

// Takes column before row, like the grid's own cell access, and turns the pair into the model
// index that the shared click helper wants.
void clickCell(widgets::Grid* g, int col, int row) {
    testsupport::clickCell(g, g->indexOf(col, row));
}

// Counts across all matches and both sides of the plan. A test that stores two home players and
// one away player therefore sees 3, not a count for the side shown.
int berichtZeilen(int plan) {
    db::Query q({{SpielplanVerz, "Bericht"}}, "SELECT COUNT(*) AS n FROM Bericht WHERE PlanID = ?", {plan});
    q.open();
    return q.asInt("n");
}

// Types into a cell through its editor.
void tippe(widgets::Grid* g, int col, int row, const QString& text) {
    // The grid gets the focus first, so that the editor opened by edit() becomes the focus widget.
    // The keys are then sent to that widget, just as typing would reach it.
    g->setFocus();
    g->setCurrentCell(col, row);
    g->edit(g->indexOf(col, row));
    QWidget* ed = QApplication::focusWidget();
    // Stops the helper when no line editor opened, for instance in a cell that cannot be edited.
    // The check ends this helper only; the calling test runs on with the failure recorded.
    QVERIFY(qobject_cast<QLineEdit*>(ed));
    QTest::keyClicks(ed, text);
    g->setCurrentCell(col, row + 1); // leaving the cell commits the editor
}

// A look copy, written only when ZELTRA_GRAB_DIR names a folder.
void ablegen(const QPixmap& bild, const QString& name) {
    // An unset variable reads as an empty string, so an ordinary run writes no files. When a
    // folder is named, a picture that cannot be saved fails the test.
    const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR");
    if (!dir.isEmpty()) QVERIFY(bild.save(QDir(dir).filePath(name)));
}

// Reads the stored report text of a match, not the text in the editor, so a test can tell whether
// leaving the page really wrote it.
QString btext(int plan, int spielNr) {
    db::Query q({{SpielplanVerz, "Spielplan"}},
                "SELECT BText FROM Spielplan WHERE PlanID = ? AND SpielNr = ?", {plan, spielNr});
    q.open();
    return q.asString("BText");
}

int anzahl(const QString& table, int plan) {
    // The table name is pasted into the statement because SQL placeholders can stand for values
    // but not for names. The plan number stays a bound value.
    db::Query q({{SpielplanVerz, table}},
                QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE PlanID = ?").arg(table), {plan});
    q.open();
    return q.asInt("n");
}

// One stored report row.
void berichtZeile(int plan, int spielNr, int lfd, int spieler, int vereinStamm, int vereinStaff,
                  const QString& ha, const QList<QPair<QString, QVariant>>& mehr = {}) {
    // The fields that every stored row of these tests has. A player counts as having played unless
    // the caller says otherwise.
    QList<QPair<QString, QVariant>> f{
        {"PlanID", plan},       {"SpielNr", spielNr},         {"BerichtLfdNr", lfd},
        {"SpielerNr", spieler}, {"VereinStamm", vereinStamm}, {"VereinStaff", vereinStaff},
        {"HeimAusw", ha},       {"Eingesetzt", true}};
    // Extra fields come last, so one that repeats a base field overrides it. The takeover test
    // depends on this: it passes Eingesetzt as false for a player on the bench, after the true set
    // above.
    f << mehr;
    testsupport::appendRow(SpielplanVerz, "Bericht", f);
}

// A substitution in game `spielNr`: `ein` came on for `aus` in `minute`, for the home side or the
// away side.
void auswechslung(int plan, int spielNr, int minute, bool heim, int ein, int aus, int vereinStamm,
                  int vereinStaff) {
    // Writes the row of the substitution table only. The two players' report rows hold their own
    // flags and minutes, and the caller has to store those to match: for a change at 60, MinAus 60
    // for the one and MinEin 60 for the other.
    testsupport::appendRow(SpielplanVerz, "Auswechslungen",
                           {{"PlanID", plan},
                            {"SpielNr", spielNr},
                            {"Minute", minute},
                            {"HeimAusw", heim},
                            {"SpStammEin", ein},
                            {"SpStammAus", aus},
                            {"VereinStamm", vereinStamm},
                            {"VereinStaff", vereinStaff}});
}

// A field of the plan's PlanID.DB row as text.
QString planFeld(int plan, const QString& name) {
    // The field name becomes part of the statement, so it has to be a column of the plan table.
    // The result is text, which lets a test compare it directly with what the length box shows.
    db::Query q({{SpielplanVerz, "PlanID"}}, "SELECT " + name + " FROM PlanID WHERE IDNr = ?", {plan});
    q.open();
    return q.asString(name);
}

// Fields of a player's report row in a match, as "name=value" joined by blanks.
QString feld(int plan, int spielNr, int spieler, const QStringList& namen) {
    // Returns the fields in the order asked for, so the expected string has to keep that order.
    // Asking for MinRot and MinutenGespielt gives, for example, "MinRot=85 MinutenGespielt=85".
    db::Query q({{SpielplanVerz, "Bericht"}},
                "SELECT * FROM Bericht WHERE PlanID = ? AND SpielNr = ? AND SpielerNr = ?",
                {plan, spielNr, spieler});
    q.open();
    // A single dash means that the player has no report row in this match. It differs from any
    // field list, so tests use it to prove that a player was really taken out of the report.
    if (q.isEmpty()) return "-";
    QStringList out;
    // An empty field is written as "null" and not as 0, because the two mean different things
    // here: a back number 0 is a real number, while null is a player without one. Flags are read
    // as numbers, so they appear as 0 or 1.
    for (const QString& n : namen)
        out << n + "=" + (q.isNull(n) ? QStringLiteral("null") : QString::number(q.asInt(n)));
    return out.join(' ');
}

// The colour drawn inside a cell, a few pixels from its left edge (clear of text and frame),
// and on its frame.
QColor innen(widgets::Grid* g, int col, int row) {
    // The cell's rectangle is given in the coordinates of the viewport, so the viewport is grabbed
    // and not the whole grid, whose frame and headers could shift the pixel. Five pixels in lies
    // inside the fill.
    const QRect r = g->visualRect(g->indexOf(col, row));
    return g->viewport()->grab().toImage().pixelColor(r.left() + 5, r.center().y());
}
// Differs from innen() only in the distance from the left edge: one pixel in hits the frame line
// of the current cell, five pixels in hits the fill. Used together they show that the frame leaves
// the colour of the cell visible.
QColor rand(widgets::Grid* g, int col, int row) {
    const QRect r = g->visualRect(g->indexOf(col, row));
    return g->viewport()->grab().toImage().pixelColor(r.left() + 1, r.center().y());
}

// Chooses the register player of list row `row` for the line-up.
void waehle(TBerichtStart1& w, int row) {
    // The choice panel stays open after a pick, so it is opened only if it is closed. A picked
    // player leaves the list and the others move up, which is why tests call this repeatedly with
    // row 1: the first call takes Adler, the second takes Berg.
    if (!w.seite1->PnlSpieler->isVisible()) testsupport::click(w.btnSpielerAuswahl);
    QVERIFY(w.seite1->PnlSpieler->isVisible());
    clickCell(w.seite1->lstSpieler, 0, row);
}

// The report window as the results window opens it: straight at match `spielNr` of `plan`, at
// the size of a usual screen unless `bildschirm` is false, and shown. The window reads its target
// while it is built, so the target is set first.
struct BerichtZiel {
    // Sets the three globals that tell the window to go straight to a match. They keep their
    // values after the test, so a test that does not use this type has to set the ones it depends
    // on itself.
    BerichtZiel(int plan, int spielNr) {
        BerichtDirekt = true;
        BerichtPlanID = plan;
        BerichtSpielNr = spielNr;
    }
};
// The order of the two base classes carries the logic: bases are built in the order they are
// listed, so the target is set before the window's constructor runs. Swapping them would build the
// window with the target of the test before.
struct OffenerBericht : BerichtZiel, TBerichtStart1 {
    OffenerBericht(int plan, int spielNr, bool bildschirm = true) : BerichtZiel(plan, spielNr) {
        // The size is set before the window is shown, so the first layout already has it. Tests
        // that click through wide grids or look at pixels keep the screen size.
        if (bildschirm) resize(1024, 768);
        testsupport::showWindow(this);
    }
};

} // namespace

// One test slot for each behaviour; a slot ending in _data supplies the rows for the slot of the
// same name. The program folder is created first in each test and so destroyed last, after the
// window that works on its database has gone.
class TestReportWindow : public QObject {
    Q_OBJECT
private slots:
    void opensAtTheRightMatch_data() {
        // Whether the window is opened with a given match or from the main window, the match asked
        // for, the message expected on the way, and then the match and home club that should be
        // shown.
        QTest::addColumn<bool>("direkt");
        QTest::addColumn<int>("spielNr");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<int>("gezeigt");
        QTest::addColumn<QString>("heim");
        QTest::addColumn<QString>("wertung"); // of match 2
        // Without a direct target the match number 1 is ignored and the last match with a goal
        // count opens. That is match 4, SV Berg against VfL Eck; match 5 exists but has no result
        // yet.
        QTest::newRow("main window: last match") << false << 1 << "" << 4 << "   SV Berg"
                                                 << "X:0";
        QTest::newRow("results window: marked match") << true << 3 << "" << 3 << "   FC Dorf"
                                                      << "X:0";
        // Match 2 was ruled and has no goals, so it cannot be reported. The window says so and
        // falls back to match 1, with TuS Alt at home. The two rows below repeat this for the
        // other forms of a ruling.
        QTest::newRow("decided without a score")
            << true << 2 << "ohne Torergebnis gewertet" << 1 << "   TuS Alt"
            << "X:0";
        QTest::newRow("decided without a score for the away side")
            << true << 2 << "ohne Torergebnis gewertet" << 1 << "   TuS Alt"
            << "0:X";
        QTest::newRow("decided as lost for both")
            << true << 2 << "ohne Torergebnis gewertet" << 1 << "   TuS Alt"
            << "X:X";
    }
    void opensAtTheRightMatch() {
        QFETCH(bool, direkt);
        QFETCH(int, spielNr);
        QFETCH(QString, meldung);
        QFETCH(int, gezeigt);
        QFETCH(QString, heim);
        QFETCH(QString, wertung);
        TempProgramFolder tmp;
        const Liga l = geladeneLiga(wertung);
        BerichtDirekt = direkt;
        BerichtPlanID = 0; // the loaded competition
        BerichtSpielNr = spielNr;
        // The message comes up while the window is being opened, so its answer has to be waiting
        // before the window is built. Rows with an empty text expect no message at all.
        if (!meldung.isEmpty()) prompts().expect(meldung, ui::Ok);
        TBerichtStart1 w;
        testsupport::showWindow(&w);
        QVERIFY(prompts().allAnswered());
        // The window writes back what it really opened: the plan 0 it was given becomes the number
        // of the loaded league, and a match it could not show becomes the one it fell back to.
        QCOMPARE(BerichtPlanID, l.plan);
        QCOMPARE(BerichtSpielNr, gezeigt);
        QCOMPARE(w.V1Label->text(), heim);
        QCOMPARE(w.windowTitle(), QString("ZELTRA 6 - Spielberichte - Kreisliga A"));
        QCOMPARE(w.lblSpielart->text(), QString("Meisterschaftsspiel"));
        // Three matches with a goal count; the one decided without a score is not listed.
        QCOMPARE(w.spiele().size(), 3);
        // The button takes over players from the previous match day. Match 1 is played on day 1
        // and has none before it, so the button is off; matches 3 and 4 are played on day 2.
        QCOMPARE(w.btnSpielerUebernehmen->isEnabled(), gezeigt != 1);
    }

    // The search boxes show the two clubs of the game shown, and a search by them finds a game.
    void searchShowsTheGameShown() {
        TempProgramFolder tmp;
        const Liga l = geladeneLiga();
        OffenerBericht w(l.plan, 1);
        // Reads both boxes as one string, so a test sees at once whether home and away still
        // belong to the same game.
        auto suche = [&] { return w.V1Combo->currentText() + " - " + w.V2Combo->currentText(); };
        QCOMPARE(suche(), QString("TuS Alt - SV Berg"));
        // Goes from match 1 to match 3, because match 2 was decided without a score and is
        // skipped. Match 3 is FC Dorf against TuS Alt, so TuS Alt moves from the home box to the
        // away box.
        testsupport::click(w.btnSpielVor);
        QCOMPARE(w.V1Label->text(), QString("   FC Dorf"));
        QCOMPARE(suche(), QString("FC Dorf - TuS Alt"));
        testsupport::chooseEntry(w.V1Combo, "SV Berg");
        testsupport::chooseEntry(w.V2Combo, "VfL Eck");
        testsupport::click(w.btnSpielSuchen);
        QCOMPARE(w.V1Label->text(), QString("   SV Berg"));
        QCOMPARE(w.V2Label->text(), QString("   VfL Eck"));
        // SV Berg against VfL Eck is match 4. The global follows the search, so whatever reads it
        // afterwards works on the game that is on screen.
        QCOMPARE(BerichtSpielNr, 4);
        QCOMPARE(suche(), QString("SV Berg - VfL Eck"));
    }

    // Two leagues exist and the first is loaded, but the window is opened for the second.
    // Everything shown and stored has to come from the plan of the window and not from the loaded
    // competition.
    void otherPlanThanTheLoadedOne() {
        TempProgramFolder tmp;
        const Liga a = liga();
        const Liga b = liga("Bezirksliga", "2024/2025", {"Blau 1", "Rot 2", "Grün 3", "Gelb 4"});
        testsupport::loadLeague(a.plan);
        OffenerBericht w(b.plan, 1, false);
        QCOMPARE(w.windowTitle(), QString("ZELTRA 6 - Spielberichte - Bezirksliga"));
        QCOMPARE(w.V1Label->text(), QString("   Blau 1"));
        QCOMPARE(w.V2Label->text(), QString("   Rot 2"));
        QStringList suche;
        for (int i = 0; i < w.V1Combo->count(); ++i)
            suche << w.V1Combo->itemText(i);
        // The search box lists clubs by name and not by their position in the plan. The positions
        // are 1 Blau, 2 Rot, 3 Grün and 4 Gelb; sorted they read Blau, Gelb, Grün, Rot.
        QCOMPARE(suche, (QStringList{"Blau 1", "Gelb 4", "Grün 3", "Rot 2"}));
        waehle(w, 1);
        // Going to the substitutions page stores the line-up, which is how the picked player gets
        // into the table.
        testsupport::click(w.btnAuswechslungen);
        db::Query q({{SpielplanVerz, "Bericht"}}, "SELECT * FROM Bericht WHERE PlanID = ?", {b.plan});
        q.open();
        QCOMPARE(q.recordCount(), 1);
        // The season is taken from the league of the window, 2024/2025. Using the loaded
        // competition's 2025/2026 here would file the row under the wrong season.
        QCOMPARE(q.asString("Spielzeit"), QString("2024/2025"));
        QCOMPARE(q.asInt("VereinStamm"), b.stamm[0]);
        QCOMPARE(q.asInt("SpielerNr"), b.heim[0]);
        QCOMPARE(AktSpielzeit, QString("2025/2026")); // the loaded competition is untouched
    }

    // Goes through the line-up page from the first pick to closing the window: picks, flags, a
    // card, refused back numbers, storing, and the other club. Later checks depend on the cells
    // that earlier steps filled.
    void lineUpThroughTheGrid() {
        TempProgramFolder tmp;
        const Liga l = geladeneLiga();
        OffenerBericht w(l.plan, 1);
        widgets::Grid* G = w.seite1->G;
        waehle(w, 1); // Adler, Jan
        waehle(w, 1); // Berg
        QCOMPARE(G->cell(2, 1), QString("Adler, Jan"));
        QCOMPARE(G->cell(2, 2), QString("Berg"));
        // A picked player counts as having played from the start: column 5 is lime and column 15
        // shows the full 90 minutes.
        QCOMPARE(G->cellColor(5, 1), ui::color(ui::clLime));
        QCOMPARE(G->cell(15, 1), QString("90"));
        // Captain moves between rows; yellow toggles.
        clickCell(G, 6, 1);
        // The second click gives the captain's mark to Berg and takes it from Adler, as a side has
        // one captain. Row 1 is therefore back at the plain window colour afterwards.
        clickCell(G, 6, 2);
        clickCell(G, 9, 1);
        QCOMPARE(G->cellColor(6, 1), ui::color(ui::kWindowColour));
        QCOMPARE(G->cellColor(6, 2), ui::color(ui::clLime));
        QCOMPARE(G->cellColor(9, 1), ui::color(ui::clYellow));
        // A red card at minute 30 with a reason, through the card panel.
        clickCell(G, 11, 1);
        // The click on the red cell does not finish the card. It opens a panel for minute and
        // reason, and the cell is filled once that panel is saved.
        QVERIFY(w.seite1->PnlMinuteRot->isVisible());
        testsupport::chooseEntry(w.seite1->cmbMinuteRot, 30);
        testsupport::typeOver(w.seite1->edGrund, "Tätlichkeit");
        testsupport::click(w.seite1->btnMinuteSpeichern);
        QCOMPARE(G->cell(11, 1), QString("30"));
        QCOMPARE(G->cellColor(11, 1), ui::color(ui::clRed));
        // Being sent off ends a player's match, so the 90 minutes drop to the minute of the card,
        // 30.
        QCOMPARE(G->cell(15, 1), QString("30"));
        // A back number above 99 is refused.
        prompts().expect("Rückennummer muss eine Zahl von 0 bis 99", ui::Ok);
        // The number is typed and the cell left, which is when it is checked. The cell then goes
        // back to what it held before, here nothing.
        tippe(G, 1, 1, "123");
        QVERIFY(prompts().allAnswered());
        QCOMPARE(G->cell(1, 1), QString());
        // So is one in a row without a player: it would be stored nowhere.
        prompts().expect("In dieser Zeile steht kein Spieler, die Rückennummer wurde nicht übernommen.",
                         ui::Ok);
        tippe(G, 1, 3, "12");
        QVERIFY(prompts().allAnswered());
        QCOMPARE(G->cell(1, 3), QString());
        // A valid number after the refusals shows that the cell still takes input. It is stored by
        // the next click and must come back from the database below.
        tippe(G, 1, 1, "7");
        // "Bericht" on page 1 stores before it reloads.
        testsupport::click(w.btnBericht);
        // Both home players are stored by the click itself. Without storing first, the reload
        // would show the state of the database and drop the number, the card and the captain's
        // mark.
        QCOMPARE(berichtZeilen(l.plan), 2);
        QCOMPARE(G->cell(1, 1), QString("7"));
        QCOMPARE(G->cell(11, 1), QString("30"));
        // Column 16 shows the reason of the card. Its return after the reload proves that it was
        // stored with the row and not merely kept on screen.
        QCOMPARE(G->cell(16, 1), QString("Tätlichkeit"));
        QCOMPARE(G->cellColor(6, 2), ui::color(ui::clLime));
        // The away club: its own line-up; the home rows stay.
        testsupport::click(w.btnAusw);
        // The grid is used for both clubs in turn. SV Berg has nobody in its line-up yet, so row 1
        // is empty although TuS Alt has two players stored.
        QCOMPARE(G->cell(2, 1), QString());
        waehle(w, 1);
        QCOMPARE(G->cell(2, 1), QString("Czech, Ole"));
        testsupport::click(w.btnEnde);
        // Closing the window stores as well: the two rows of TuS Alt and the one of SV Berg. A
        // save that replaced the whole match instead of one side would leave only 1.
        QCOMPARE(berichtZeilen(l.plan), 3);
    }

    // A click on "rot" and typing on at once: "75", Tab, "Foul" go into the card panel, and after
    // "Spielminute speichern" typing goes on in the line-up grid of the active report window.
    void cardPanelTakesTheTyping() {
        TempProgramFolder tmp;
        const Liga l = geladeneLiga();
        OffenerBericht w(l.plan, 1);
        widgets::Grid* G = w.seite1->G;
        waehle(w, 1); // Adler, Jan
        clickCell(G, 11, 1);
        QVERIFY(w.seite1->PnlMinuteRot->isVisible());
        // The keys go to whichever widget has the focus and not to a named box. That is the point
        // of the test: the panel has to take the focus by itself when it opens.
        QTest::keyClicks(QApplication::focusWidget(), "75");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "Foul");
        testsupport::click(w.seite1->btnMinuteSpeichern);
        QVERIFY(!w.seite1->PnlMinuteRot->isVisible());
        QCOMPARE(G->cell(11, 1), QString("75"));
        QCOMPARE(G->cell(16, 1), QString("Foul"));
        // After saving the card, the window has to be active and the focus has to be back in the
        // grid. If either were lost, the next keys would go nowhere or to another widget.
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(G));
        testsupport::click(w.btnBericht); // stores before it reloads
        QCOMPARE(G->cell(11, 1), QString("75"));
        QCOMPARE(G->cell(16, 1), QString("Foul"));
    }

    // "75" typed into the card minute: the same with the list closed as with it open. The minute
    // holds both digits, the pick (Enter, or Tab out of the box) hands on to "Grund", and what is
    // typed there is the reason stored with minute 75.
    void cardMinuteTypedWithTheListClosed_data() {
        // Covers whether the list of minutes is open while the digits are typed, and which key
        // ends the input. The expected result is the same for all rows.
        QTest::addColumn<bool>("offen");
        QTest::addColumn<int>("weiter"); // the key that ends the minute
        QTest::newRow("closed, Enter") << false << int(Qt::Key_Return);
        QTest::newRow("closed, Tab") << false << int(Qt::Key_Tab);
        QTest::newRow("open, Enter") << true << int(Qt::Key_Return);
    }

    void cardMinuteTypedWithTheListClosed() {
        QFETCH(bool, offen);
        QFETCH(int, weiter);
        TempProgramFolder tmp;
        const Liga l = geladeneLiga();
        OffenerBericht w(l.plan, 1);
        widgets::Grid* G = w.seite1->G;
        waehle(w, 1); // Adler, Jan
        clickCell(G, 11, 1);
        QComboBox* minute = w.seite1->cmbMinuteRot;
        QVERIFY(w.seite1->PnlMinuteRot->isVisible());
        // A click into the box opens its list; Esc closes it again and leaves the box focused.
        QTest::mouseClick(minute, Qt::LeftButton);
        QTRY_VERIFY(minute->view()->isVisible());
        // An open list takes the keys itself, so they are sent to its view; with the list closed
        // they go to the box. The same variable then serves both cases.
        QWidget* ziel = minute->view();
        if (!offen) {
            // Escape goes to the view because that is what holds the keyboard while the list is
            // open. Waiting for it to vanish matters, since the next keys would otherwise still
            // reach the list.
            QTest::keyClick(minute->view(), Qt::Key_Escape);
            QTRY_VERIFY(!minute->view()->isVisible());
            QCOMPARE(QApplication::focusWidget(), minute);
            ziel = minute;
        }
        QTest::keyClicks(ziel, "75");
        // Found, not yet picked: the box (or its open list) shows 75.
        QCOMPARE(offen ? minute->view()->currentIndex().data().toString() : minute->currentText(),
                 QString("75"));
        // The reason must still be empty. If the first digit had already counted as a finished
        // pick, the focus would have moved on and the 5 of "75" would stand here.
        QCOMPARE(w.seite1->edGrund->text(), QString());
        // With the list closed, the box has to keep the focus between the two digits. In the open
        // case the comparison is with itself, so the focus is checked only for the closed list.
        QCOMPARE(QApplication::focusWidget(), offen ? QApplication::focusWidget() : minute);
        // The key that ends the minute picks the entry and moves on to the reason. The line after
        // it checks that jump before anything is typed there.
        QTest::keyClick(offen ? ziel : QApplication::focusWidget(), Qt::Key(weiter));
        QCOMPARE(QApplication::focusWidget(), w.seite1->edGrund);
        QTest::keyClicks(QApplication::focusWidget(), "Foul");
        testsupport::click(w.seite1->btnMinuteSpeichern);
        QCOMPARE(G->cell(11, 1), QString("75"));
        QCOMPARE(G->cell(16, 1), QString("Foul"));
        testsupport::click(w.btnBericht);
        // Reads the stored row and not the grid, so the minute has to have passed from the box
        // through the cell into the table as 75.
        QCOMPARE(feld(l.plan, 1, l.heim[0], {"MinRot"}), QString("MinRot=75"));
    }

    // Deletes players of both kinds at once: Adler, who is already stored, and Berg, who exists
    // only in the grid.
    void deletingMarkedPlayers() {
        TempProgramFolder tmp;
        const Liga l = geladeneLiga();
        OffenerBericht w(l.plan, 1, false);
        widgets::Grid* G = w.seite1->G;
        waehle(w, 1);
        testsupport::click(w.seite1->LMDShapeButton1); // closing the choice stores
        QCOMPARE(berichtZeilen(l.plan), 1);
        // The panel was closed by the step before, so it is opened again here. Berg stays unsaved,
        // which is why the table still holds a single row when the deletion starts.
        waehle(w, 1); // Berg, not stored yet
        // A deletion with nothing marked is answered with a message and changes nothing. The
        // marking follows after it on purpose.
        prompts().expect("Es sind keine Spieler markiert.", ui::Ok);
        testsupport::click(w.btnLoeschen);
        testsupport::click(w.btnAllesMarkieren);
        // Marked rows show a blue name cell. Row 2 is checked because it holds the unsaved player,
        // who has to be marked like the stored one.
        QCOMPARE(G->cellColor(2, 2), ui::color(ui::clBlue));
        prompts().expect("Markierte(n) Spieler aus Bericht löschen ?", ui::Yes);
        testsupport::click(w.btnLoeschen);
        // The question has "No" as its default, so pressing Enter by mistake does not delete
        // anybody.
        QCOMPARE(prompts().last().defaultButton, ui::No);
        QCOMPARE(berichtZeilen(l.plan), 0);
        QCOMPARE(G->cell(2, 1), QString()); // stored and unsaved players are gone
        QCOMPARE(G->cell(2, 2), QString());
    }

    // A player taken out of the report keeps his goals, his assist and his substitution.
    void deletedPlayerKeepsGoalsAndSubstitutions() {
        TempProgramFolder tmp;
        const Liga l = geladeneLiga();
        berichtZeile(l.plan, 1, 1, l.heim[0], l.stamm[0], 1, "H",
                     {{"Ausgewechselt", true}, {"MinAus", 60}, {"Tore", 1}});
        // Berg's row mirrors Adler's: the one goes off and the other comes on in minute 60, and
        // the substitution row below joins them. All three have to agree for the window to load a
        // consistent match.
        berichtZeile(l.plan, 1, 2, l.heim[1], l.stamm[0], 1, "H", {{"Eingewechselt", true}, {"MinEin", 60}});
        auswechslung(l.plan, 1, 60, true, l.heim[1], l.heim[0], l.stamm[0], 1);
        // Each player scores once with the other's assist: Adler in minute 10 from Berg, Berg in
        // minute 20 from Adler. So deleting Adler touches him both as scorer and as assist. The
        // first pair is written out with its type, so that the second brace list can take it over.
        for (const auto& [schuetze, vorarbeit] : {std::pair{l.heim[0], l.heim[1]}, {l.heim[1], l.heim[0]}})
            testsupport::appendRow(SpielplanVerz, "Torschuetzen",
                                   {{"PlanID", l.plan},
                                    {"SpielNr", 1},
                                    {"SpielerStamm", schuetze},
                                    {"Vorarbeit", vorarbeit},
                                    {"VereinStamm", l.stamm[0]},
                                    {"VereinStaff", 1},
                                    {"Heim", true},
                                    {"TorNr", schuetze == l.heim[0] ? 1 : 2},
                                    {"Minute", schuetze == l.heim[0] ? 10 : 20}});
        OffenerBericht w(l.plan, 1);
        widgets::Grid* G = w.seite1->G;
        QCOMPARE(G->cell(2, 1), QString("Adler, Jan"));
        clickCell(G, 2, 1); // marks Adler
        QCOMPARE(G->cellColor(2, 1), ui::color(ui::clBlue));
        prompts().expect("Markierte(n) Spieler aus Bericht löschen ?", ui::Yes);
        testsupport::click(w.btnLoeschen);
        // Berg moves up into row 1 once Adler's row is gone; the line-up closes the gap.
        QCOMPARE(G->cell(2, 1), QString("Berg"));
        QCOMPARE(berichtZeilen(l.plan), 1);
        db::Query t({{SpielplanVerz, "Torschuetzen"}},
                    "SELECT * FROM Torschuetzen WHERE PlanID = ? ORDER BY TorNr", {l.plan});
        t.open();
        QStringList tore;
        for (; !t.eof(); t.next())
            tore << QStringLiteral("%1 %2 %3")
                        .arg(t.asInt("Minute"))
                        .arg(t.asInt("SpielerStamm"))
                        .arg(t.asInt("Vorarbeit"));
        // Both goals are unchanged, including Adler's number as scorer of the first and as assist
        // of the second. Taking a player out of the report removes his row and does not rewrite
        // the course of the match.
        QCOMPARE(tore, (QStringList{QStringLiteral("10 %1 %2").arg(l.heim[0]).arg(l.heim[1]),
                                    QStringLiteral("20 %1 %2").arg(l.heim[1]).arg(l.heim[0])}));
        db::Query a({{SpielplanVerz, "Auswechslungen"}}, "SELECT * FROM Auswechslungen WHERE PlanID = ?",
                    {l.plan});
        a.open();
        QCOMPARE(a.recordCount(), 1);
        // The substitution still names Adler as the player going off, although he has no report
        // row any more.
        QCOMPARE(a.asInt("SpStammAus"), l.heim[0]);
        QCOMPARE(a.asInt("SpStammEin"), l.heim[1]);
    }

    // A player whose first register entry has no name is named by the entry that has one, on
    // every page and in the report text: line-up, substitution list and grid, goals and assists.
    void playerNamedByHisRegisterEntry() {
        TempProgramFolder tmp;
        const Liga l = geladeneLiga();
        // The first register entry keeps the player's number but loses his name. The entry added
        // next has the same number and a name, so a lookup that stops at the first hit would show
        // an empty name.
        db::execSql({{SpielplanVerz, "StSpieler"}},
                    "UPDATE StSpieler SET Name = NULL, Vorname = NULL WHERE PlanID = ? AND StammNr = ?",
                    {l.plan, l.heim[0]});
        testsupport::appendRow(SpielplanVerz, "StSpieler",
                               {{"PlanID", l.plan},
                                {"StammNr", l.heim[0]},
                                {"VereinStamm", l.stamm[0]},
                                {"VereinStaff", 1},
                                {"Name", "Adler-Brandt"},
                                {"Vorname", "Jan"}});
        berichtZeile(l.plan, 1, 1, l.heim[0], l.stamm[0], 1, "H",
                     {{"Ausgewechselt", true}, {"MinAus", 60}, {"Tore", 1}});
        berichtZeile(l.plan, 1, 2, l.heim[1], l.stamm[0], 1, "H", {{"Eingewechselt", true}, {"MinEin", 60}});
        // Substitution, goal and assist are all stored for this player, so each page has one place
        // where his name must be looked up.
        auswechslung(l.plan, 1, 60, true, l.heim[1], l.heim[0], l.stamm[0], 1);
        for (const auto& [schuetze, vorarbeit] : {std::pair{l.heim[0], l.heim[1]}, {l.heim[1], l.heim[0]}})
            testsupport::appendRow(SpielplanVerz, "Torschuetzen",
                                   {{"PlanID", l.plan},
                                    {"SpielNr", 1},
                                    {"SpielerStamm", schuetze},
                                    {"Vorarbeit", vorarbeit},
                                    {"VereinStamm", l.stamm[0]},
                                    {"VereinStaff", 1},
                                    {"Heim", true},
                                    {"TorNr", schuetze == l.heim[0] ? 1 : 2},
                                    {"Minute", schuetze == l.heim[0] ? 10 : 20}});
        const QString name = QStringLiteral("Adler-Brandt, Jan");
        OffenerBericht w(l.plan, 1);
        QCOMPARE(w.seite1->G->cell(2, 1), name);
        testsupport::click(w.btnAuswechslungen);
        QStringList liste;
        // Starts at row 1 because row 0 of the list holds the club's name.
        for (int r = 1; r < w.seite2->GHeim->rowCount(); ++r)
            liste << w.seite2->GHeim->cell(0, r);
        QCOMPARE(liste, (QStringList{name, "Berg"}));
        // In the substitution grid column 1 is the player coming on and column 2 the one going
        // off. In the goals grid below, column 2 is the scorer and column 5 the assist, so he is
        // looked for in both.
        QCOMPARE(w.seite2->GEinAus->cell(2, 1), name);
        testsupport::click(w.btnTorschuetzen);
        QCOMPARE(w.seite3->GTore->cell(2, 1), name);
        QCOMPARE(w.seite3->GTore->cell(5, 2), name);
        testsupport::click(w.btnWeiteres);
        testsupport::click(w.seite4->btnBerichtAusgabe);
        const QString text = w.seite4->RE->toPlainText();
        // The text shortens the first name in a substitution and writes it out for a goal, so both
        // spellings have to be built from the same register entry.
        QVERIFY2(text.contains("60.Min., Berg für Adler-Brandt, J., TuS Alt"), qPrintable(text));
        QVERIFY2(text.contains("1 : 0, 10. Min., Adler-Brandt, Jan"), qPrintable(text));
        QVERIFY(prompts().allAnswered());
    }

    // Two situations in which storing or choosing cannot work: a club without players, and a plan
    // that disappears while its window is open.
    void emptyRegisterAndDeletedPlan() {
        TempProgramFolder tmp;
        const Liga l = geladeneLiga();
        OffenerBericht w(l.plan, 3, false); // FC Dorf at home: no register players
        prompts().expect("Für diesen Verein wurden keine Spieler aus den Stammdaten übernommen !", ui::Ok);
        testsupport::click(w.btnSpielerAuswahl);
        QCOMPARE(prompts().last().caption, QString("Spieler für Bericht auswählen"));
        // With nobody to offer, the message takes the place of the panel, which stays closed.
        QVERIFY(!w.seite1->PnlSpieler->isVisible());
        // Match 3 has TuS Alt away, and that club does have players. The pick leaves unsaved data
        // in the window, which the next step needs.
        testsupport::click(w.btnAusw);
        waehle(w, 1);
        // Removes the plan behind the window's back. The following save has to notice it, say so
        // and write nothing; otherwise a report row would be left belonging to no plan.
        db::execSql({{SpielplanVerz, "PlanID"}}, "DELETE FROM PlanID WHERE IDNr = ?", {l.plan});
        prompts().expect("nicht mehr vorhanden", ui::Ok);
        testsupport::click(w.btnAuswechslungen);
        QCOMPARE(berichtZeilen(l.plan), 0);
    }

    // A player whose stored minutes contradict each other is reported when the page is saved, not
    // while it loads and not with every click.
    void minutesWarningOncePerSave() {
        TempProgramFolder tmp;
        const Liga l = geladeneLiga();
        const int nr = l.heim[0];
        // The contradiction: he comes on in minute 80 but goes off in minute 30. No playing time
        // can follow from that, so the grid shows 0 minutes.
        testsupport::appendRow(SpielplanVerz, "Bericht",
                               {{"PlanID", l.plan},
                                {"SpielNr", 1},
                                {"SpielerNr", nr},
                                {"VereinStamm", l.stamm[0]},
                                {"VereinStaff", 1},
                                {"HeimAusw", "H"},
                                {"BerichtLfdNr", 1},
                                {"Eingewechselt", true},
                                {"Ausgewechselt", true},
                                {"MinEin", 80},
                                {"MinAus", 30}});
        // Three substitutions for one player, on at 80, on again at 85 and off at 30. There are
        // several reasons to complain, yet the save below has to warn once. A 0 stands for the
        // side of the change that is not filled.
        for (auto [m, ein, aus] : {std::tuple{80, nr, 0}, {85, nr, 0}, {30, 0, nr}})
            testsupport::appendRow(SpielplanVerz, "Auswechslungen",
                                   {{"PlanID", l.plan},
                                    {"SpielNr", 1},
                                    {"Minute", m},
                                    {"SpStammEin", ein},
                                    {"SpStammAus", aus}});
        OffenerBericht w(l.plan, 1, false); // no warning while loading
        QCOMPARE(w.seite1->G->cell(15, 1), QString("0"));
        // Two changes in the row, so that the page recalculates it with the contradiction still in
        // place. No message is queued here, and none may appear.
        clickCell(w.seite1->G, 9, 1);
        clickCell(w.seite1->G, 12, 1); // nor at clicks
        prompts().expect("Beim Spieler Adler, Jan liegt ein Fehler vor.", ui::Ok);
        testsupport::click(w.btnAuswechslungen);
        // Counts all messages since the start of the test. One means that loading, both clicks and
        // the save together raised a single warning.
        QCOMPARE(prompts().count(), 1);
        QCOMPARE(prompts().last().caption, QString("Fehler"));
    }

    // A friendly outside any league: no table, no match days and no register of the plan, so
    // players come from the master data of the clubs.
    void otherMatches() {
        TempProgramFolder tmp;
        const int v1 = testsupport::addClub("SV Nord");
        const int v2 = testsupport::addClub("FC Süd");
        // The match gets number 7 and is dated 15 March 2027. The stored season is derived from
        // that date further down.
        const int plan = testsupport::otherMatchPlan(v1, v2, 7, QDate(2027, 3, 15));
        testsupport::masterPlayer(v2, "Fuchs", "Tim");
        OffenerBericht w(plan, 7, false);
        QCOMPARE(w.spiele().size(), 1);
        QCOMPARE(w.V1Label->text(), QString("   SV Nord"));
        QCOMPARE(w.SpTagLabel->text(), QString());
        QCOMPARE(w.lblSpielart->text(), QString("Freundschaftsspiel"));
        // Nothing to search for or step to, as the plan holds this one match. The takeover is off
        // too, since there is no previous match day.
        QVERIFY(!w.V1Combo->isEnabled());
        QVERIFY(!w.btnSpielSuchen->isEnabled());
        QVERIFY(!w.btnSpiel->isEnabled());
        QVERIFY(!w.btnSpielerUebernehmen->isEnabled());
        // Minutes played are not kept for such matches, so their column is hidden. The stored row
        // agrees with that and leaves the field null.
        QVERIFY(w.seite1->G->isColHidden(15));
        // Only FC Süd has a player in the master data. The text differs from the league's message,
        // which speaks of players not taken over from the master data; here none were entered.
        prompts().expect("Für diesen Verein wurden keine Spieler in den Stammdaten erfasst !", ui::Ok);
        testsupport::click(w.btnSpielerAuswahl);
        testsupport::click(w.btnAusw);
        waehle(w, 1);
        testsupport::click(w.btnEnde);
        db::Query q({{SpielplanVerz, "Bericht"}}, "SELECT * FROM Bericht WHERE PlanID = ?", {plan});
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.asString("HeimAusw"), QString("A"));
        // The clubs have no position in a table, so 0 is stored. They are told apart by their
        // master numbers.
        QCOMPARE(q.asInt("VereinStaff"), 0);
        // March belongs to the season that began the year before, so 15 March 2027 gives
        // 2026/2027.
        QCOMPARE(q.asString("Spielzeit"), QString("2026/2027"));
        QVERIFY(q.isNull("MinutenGespielt"));
    }

    // The lists of a club's players on the goals and the substitutions page: the club's name over
    // the players of its line-up ("unbekannt" first on the goals page); a click takes the player.
    void playerLists_data() {
        // The first three columns choose the page, the side and whether the away club has a
        // line-up. The others give the expected rows of the list, whether it can be clicked, the
        // row clicked and the name that should arrive in the grid.
        QTest::addColumn<bool>("tore");
        QTest::addColumn<bool>("heim");
        QTest::addColumn<bool>("gastAufgestellt");
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<bool>("waehlbar");
        QTest::addColumn<int>("klick");
        QTest::addColumn<QString>("genommen");
        // Row 0 is the club. On the goals page "unbekannt" follows in row 1, so the players start
        // at row 2 there: Adler 2, Berg 3. On the substitutions page they start at row 1.
        const QStringList heimTore{"TuS Alt", "unbekannt", "Adler, Jan", "Berg"};
        QTest::newRow("goals, home") << true << true << true << heimTore << true << 3 << "Berg";
        QTest::newRow("goals, scorer unknown")
            << true << true << true << heimTore << true << 1 << "unbekannt";
        QTest::newRow("goals, away") << true << false << true
                                     << QStringList{"SV Berg", "unbekannt", "Czech, Ole"} << true << 2
                                     << "Czech, Ole";
        // A goal can be credited to an unknown scorer even without a line-up, so this list stays
        // usable with its single entry.
        QTest::newRow("goals, away without line-up")
            << true << false << false << QStringList{"SV Berg", "unbekannt"} << true << 1 << "unbekannt";
        QTest::newRow("substitutions, home")
            << false << true << true << QStringList{"TuS Alt", "Adler, Jan", "Berg"} << true << 2 << "Berg";
        QTest::newRow("substitutions, away")
            << false << false << true << QStringList{"SV Berg", "Czech, Ole"} << true << 1 << "Czech, Ole";
        // Without a line-up nobody can be substituted. The list shows one empty row under the club
        // and is disabled, so the click brings nothing into the grid.
        QTest::newRow("substitutions, away without line-up")
            << false << false << false << QStringList{"SV Berg", ""} << false << 1 << "";
    }
    void playerLists() {
        QFETCH(bool, tore);
        QFETCH(bool, heim);
        QFETCH(bool, gastAufgestellt);
        QFETCH(QStringList, zeilen);
        QFETCH(bool, waehlbar);
        QFETCH(int, klick);
        QFETCH(QString, genommen);
        TempProgramFolder tmp;
        const Liga l = geladeneLiga();
        OffenerBericht w(l.plan, 1); // TuS Alt - SV Berg 2:1
        waehle(w, 1);
        waehle(w, 1);
        // The away line-up is picked only in some rows. The home line-up is always there, so an
        // empty away list cannot be the result of an empty match.
        if (gastAufgestellt) {
            testsupport::click(w.btnAusw);
            waehle(w, 1);
        }
        widgets::Grid* liste = nullptr;
        widgets::Grid* ziel = nullptr;
        // The column of the target grid that receives the name: 1, the player coming on, for a
        // substitution, and 2, the scorer, for a goal.
        int spalte = 1;
        if (tore) {
            testsupport::click(w.btnTorschuetzen);
            liste = heim ? w.seite3->GTHeim : w.seite3->GTAusw;
            ziel = w.seite3->GTore;
            spalte = 2;
            clickCell(ziel, spalte, 1); // the scorer of the first goal
        } else {
            testsupport::click(w.btnAuswechslungen);
            liste = heim ? w.seite2->GHeim : w.seite2->GAusw;
            ziel = w.seite2->GEinAus;
        }
        QStringList gezeigt;
        for (int r = 0; r < liste->rowCount(); ++r)
            gezeigt << liste->cell(0, r);
        QCOMPARE(gezeigt, zeilen);
        QCOMPARE(liste->isEnabled(), waehlbar);
        clickCell(liste, 0, klick);
        QCOMPARE(ziel->cell(spalte, 1), genommen);
    }

    // One report from start to end: line-up, a substitution, goals that do not fit the result, the
    // same goals entered correctly, and the text built from it all. Each page uses what the page
    // before it stored.
    void substitutionsGoalsAndText() {
        TempProgramFolder tmp;
        const Liga l = geladeneLiga();
        OffenerBericht w(l.plan, 1); // TuS Alt - SV Berg 2:1
        waehle(w, 1);
        waehle(w, 1);
        testsupport::click(w.btnAusw);
        waehle(w, 1);
        // Page 2: Berg comes on for Adler; a player of the other club is refused.
        testsupport::click(w.btnAuswechslungen);
        // Two home players and one away player are stored by leaving page 1.
        QCOMPARE(berichtZeilen(l.plan), 3);
        TBerichtWechsel* s2 = w.seite2;
        QCOMPARE(s2->GHeim->cell(0, 0), QString("TuS Alt"));
        // The first pick of a substitution is the player coming on, the second the one going off.
        clickCell(s2->GHeim, 0, 2); // Berg on
        prompts().expect("Die Spieler müssen dem gleichen Verein angehören !", ui::Ok);
        // The refused player leaves the open substitution as it was: the next pick from the right
        // club still completes it.
        clickCell(s2->GAusw, 0, 1);
        QVERIFY(prompts().allAnswered());
        clickCell(s2->GHeim, 0, 1); // Adler off
        QCOMPARE(s2->GEinAus->cell(1, 1), QString("Berg"));
        QCOMPARE(s2->GEinAus->cell(2, 1), QString("Adler, Jan"));
        // The header, the finished substitution and the empty row for the next one.
        QCOMPARE(s2->GEinAus->rowCount(), 3); // a row waits for the next substitution
        tippe(s2->GEinAus, 0, 1, "60");
        // Stores the page directly, without leaving it, so the goals page starts from a stored
        // substitution.
        s2->speichern();
        // Page 3: three goal rows; an own goal of the away player counts for the home club.
        testsupport::click(w.btnTorschuetzen);
        TBerichtTore* s3 = w.seite3;
        // The result 2:1 gives three goal rows, plus the header.
        QCOMPARE(s3->GTore->rowCount(), 4);
        s3->GTore->setCurrentCell(2, 1);
        // List row 2 is Adler, because "unbekannt" stands in row 1.
        clickCell(s3->GTHeim, 0, 2); // Adler
        s3->GTore->setCurrentCell(2, 2);
        clickCell(s3->GTAusw, 0, 2); // Czech
        // Column 4 marks an own goal. Czech plays for the away club, so his goal raises the home
        // score: after Adler's 1 : 0 it becomes 2 : 0 instead of 1 : 1.
        clickCell(s3->GTore, 4, 2);  // own goal
        QCOMPARE(s3->GTore->cell(1, 2), QString("2 : 0"));
        s3->GTore->setCurrentCell(2, 3);
        clickCell(s3->GTHeim, 0, 3); // Berg: 3 : 0 is above 2 : 1
        // A running score that goes past the final result is shown in red: with 3 home goals the
        // match can no longer end 2 : 1.
        QCOMPARE(s3->GTore->cellFontColor(1, 3), ui::color(ui::clRed));
        // Leaving the page with goals that do not add up to the result asks first. With "No" the
        // page is left without storing them, so the table stays empty.
        prompts().expect("Die Torschützen wurden nicht korrekt erfasst", ui::No);
        testsupport::click(w.btnWeiteres);
        db::Query t({{SpielplanVerz, "Torschuetzen"}},
                    "SELECT COUNT(*) AS n FROM Torschuetzen WHERE PlanID = ?", {l.plan});
        t.open();
        QCOMPARE(t.asInt("n"), 0);
        // Page 4: the complete report into the text, stored with the match.
        testsupport::click(w.btnTorschuetzen); // the goals were reloaded: none stored
        QCOMPARE(s3->GTore->cell(2, 1), QString());
        // Each entry is goal row, side and list row: Adler for the home club, then Czech twice.
        // With the second goal marked as an own goal, the score runs 1 : 0, 2 : 0, 2 : 1 and ends
        // at the result, so no question comes.
        for (auto [row, heim, liste] : {std::tuple{1, true, 2}, {2, false, 2}, {3, false, 2}}) {
            s3->GTore->setCurrentCell(2, row);
            clickCell(heim ? s3->GTHeim : s3->GTAusw, 0, liste);
        }
        clickCell(s3->GTore, 4, 2);
        QCOMPARE(s3->GTore->cell(1, 3), QString("2 : 1"));
        testsupport::click(w.btnWeiteres);
        // The query is run again by closing and opening it; the first opening still holds the
        // count from before the save.
        t.close();
        t.open();
        QCOMPARE(t.asInt("n"), 3);
        testsupport::click(w.seite4->btnBerichtAusgabe);
        const QString text = w.seite4->RE->toPlainText();
        QVERIFY2(text.startsWith("Spielbericht \nKreisliga A - "), qPrintable(text));
        // The line-up names the players with a shortened first name under their club, while the
        // goals write it out.
        QVERIFY2(text.contains("TuS Alt\nAdler, J.\n"), qPrintable(text));
        QVERIFY2(text.contains("60.Min., Berg für Adler, J., TuS Alt"), qPrintable(text));
        QVERIFY2(text.contains("2 : 0, Czech, Ole; Eigentor"), qPrintable(text));
        db::Query b({{SpielplanVerz, "Spielplan"}},
                    "SELECT BText FROM Spielplan WHERE PlanID = ? AND SpielNr = 1", {l.plan});
        b.open();
        // Creating the text stores it with the match at once, without leaving the page.
        QCOMPARE(b.asString("BText"), text);
        db::Query m({{SpielplanVerz, "Bericht"}},
                    "SELECT MinutenGespielt, Tore FROM Bericht WHERE SpielerNr = ?", {l.heim[1]});
        m.open();
        // Berg came on at 60 in a match of 90 minutes, so he played 30. The minute typed on page 2
        // has reached his row of the line-up.
        QCOMPARE(m.asInt("MinutenGespielt"), 30);
        // Berg was the scorer in the attempt that was not stored. His count of 0 shows that
        // nothing of it was left behind.
        QCOMPARE(m.asInt("Tore"), 0);
        ablegen(w.grab(), "matchreport_text.png");
        testsupport::click(w.btnBericht);
        ablegen(w.grab(), "matchreport_lineup.png");
    }

    // The goal-type panel: dragged by its title, a new type appended (cut to 20 characters) and
    // picked for a goal by its number; a lowered result asks before surplus goals are deleted.
    void goalTypesAndALoweredResult() {
        TempProgramFolder tmp;
        const Liga l = geladeneLiga();
        // Three stored goals in minutes 10, 20 and 30. None has a goal type yet.
        for (int nr = 1; nr <= 3; ++nr)
            testsupport::appendRow(SpielplanVerz, "Torschuetzen",
                                   {{"PlanID", l.plan},
                                    {"SpielNr", 1},
                                    {"SpielerStamm", l.heim[0]},
                                    {"VereinStamm", l.stamm[0]},
                                    {"VereinStaff", 1},
                                    {"Heim", true},
                                    {"TorNr", nr},
                                    {"Minute", 10 * nr}});
        // Entered as 2:1 with three scorers, then lowered to 1:0.
        db::execSql({{SpielplanVerz, "Spielplan"}},
                    "UPDATE Spielplan SET ToreV1 = 1, ToreV2 = 0 WHERE PlanID = ? AND SpielNr = 1", {l.plan});
        // Gives the number of stored goals and the highest goal type as one string. A missing type
        // reads as 0, so the three untouched goals are "3/0".
        auto gespeichert = [&] {
            db::Query q({{SpielplanVerz, "Torschuetzen"}},
                        "SELECT COUNT(*) AS n, MAX(Torart) AS art FROM Torschuetzen WHERE PlanID = ?",
                        {l.plan});
            q.open();
            return QStringLiteral("%1/%2").arg(q.asInt("n")).arg(q.asInt("art"));
        };
        OffenerBericht w(l.plan, 1);
        testsupport::click(w.btnTorschuetzen);
        TBerichtTore* s3 = w.seite3;
        // The result is now 1:0, so the page offers a single goal row although three goals are
        // stored.
        QCOMPARE(s3->GTore->rowCount(), 2);
        QCOMPARE(s3->GTore->cell(2, 1), QString("Adler, Jan"));

        testsupport::click(w.btnTorArt);
        QVERIFY(s3->PnlTorart->isVisible());
        // The panel has no name for its title, so the test takes the label found first and checks
        // its text before dragging it.
        auto* titel = s3->PnlTorart->findChild<QLabel*>();
        QVERIFY(titel && titel->text() == "Torart");
        const QPoint vorher = s3->PnlTorart->pos();
        const QPoint griff = titel->rect().center();
        QTest::mousePress(titel, Qt::LeftButton, {}, griff);
        QTest::mouseMove(titel, griff + QPoint(-60, 40));
        // The title moved with the panel: the same screen point is its centre again.
        QTest::mouseRelease(titel, Qt::LeftButton, {}, griff);
        // The panel follows the mouse by exactly the distance it was moved, 60 to the left and 40
        // down.
        QCOMPARE(s3->PnlTorart->pos(), vorher + QPoint(-60, 40));

        testsupport::click(s3->btnNeueTorart);
        QVERIFY(s3->PnlNeueTorart->isVisible());
        // An empty text is refused before anything is added to the list.
        prompts().expect("Erfassen Sie einen Text !", ui::Ok);
        testsupport::click(s3->btnTorArtSpeichern);
        QCOMPARE(prompts().last().caption, QString("neue Torart"));
        // The box takes 20 characters: the keys beyond are refused with a word.
        prompts().setAcceptPlainMessages(true);
        QTest::keyClicks(s3->edNeueTorart, "Direktabnahme aus der Luft");
        // The first 20 characters fit: "Direktabnahme" has 13, then a blank, "aus", a blank and
        // "de".
        QCOMPARE(s3->edNeueTorart->text(), QString("Direktabnahme aus de"));
        // Each further key is refused on its own, and the line shows the text as it would be with
        // that key. The last key typed is the t of "Luft", so the message ends in "det" and not in
        // "der".
        QCOMPARE(ui::statusLine(s3) ? ui::statusLine(s3)->currentMessage() : QString(),
                 QStringLiteral("„Direktabnahme aus det“ ist zu lang: dieses Feld nimmt "
                                "höchstens 20 Zeichen. Kürzen Sie den Text."));
        testsupport::click(s3->btnTorArtSpeichern);
        QVERIFY(!s3->PnlNeueTorart->isVisible());
        QListWidget* liste = s3->lstTorart;
        // The new type goes to the end of the list, so the last entry is the one to pick below.
        QCOMPARE(liste->item(liste->count() - 1)->text(), QString("Direktabnahme aus de"));
        db::Query t({{StammVerz, "Torart"}}, "SELECT MAX(TNr) AS nr FROM Torart");
        t.open();
        // The new type has the highest number in its table. The goal has to store this number and
        // not the text.
        const int tnr = t.asInt("nr");
        // The current cell decides which goal gets the type, so it is set before the click in the
        // list.
        s3->GTore->setCurrentCell(3, 1);
        testsupport::clickCell(liste, liste->model()->index(liste->count() - 1, 0));
        QCOMPARE(s3->GTore->cell(3, 1), QString("Direktabnahme aus de"));

        // Declining keeps every stored goal; agreeing stores the one row with its goal type.
        prompts().expect("mehr Torschützen gespeichert", ui::No);
        testsupport::click(w.btnWeiteres);
        QCOMPARE(prompts().last().defaultButton, ui::No);
        // Declining keeps all three goals, and the type just picked is not stored either: saving
        // the one visible row would have meant deleting the other two.
        QCOMPARE(gespeichert(), QString("3/0"));
        testsupport::click(w.btnTorschuetzen); // reloaded: the goal type has to be picked again
        testsupport::click(w.btnTorArt);
        s3->GTore->setCurrentCell(3, 1);
        testsupport::clickCell(liste, liste->model()->index(liste->count() - 1, 0));
        QCOMPARE(s3->GTore->cell(3, 1), QString("Direktabnahme aus de"));
        prompts().expect("mehr Torschützen gespeichert", ui::Yes);
        testsupport::click(w.btnWeiteres);
        QVERIFY(prompts().allAnswered());
        // Agreeing leaves the one goal the result allows, with the number of the new type. The
        // surplus goals 2 and 3 are gone.
        QCOMPARE(gespeichert(), QStringLiteral("1/%1").arg(tnr));
    }

    // Enter in a goal's minute moves to the next goal's minute and from the last back to the
    // first; a refused minute keeps its cell.
    void enterMovesDownTheGoalMinutes() {
        TempProgramFolder tmp;
        const Liga l = geladeneLiga();
        OffenerBericht w(l.plan, 1); // 2:1, three goals
        testsupport::click(w.btnTorschuetzen);
        widgets::Grid* g = w.seite3->GTore;
        QCOMPARE(g->rowCount(), 4);
        g->setFocus();
        g->setCurrentCell(0, 1);
        // Types as a user would who never opens the editor: the first character goes to the grid
        // and starts it, the others go to the editor. This differs from the helper of the same
        // name at the top, which opens the editor itself.
        auto tippe = [g](const QString& text) {
            QTest::keyClicks(g, text.left(1)); // a key starts the cell's editor
            QWidget* ed = QApplication::focusWidget();
            QVERIFY(qobject_cast<QLineEdit*>(ed));
            QTest::keyClicks(ed, text.mid(1));
            QTest::keyClick(ed, Qt::Key_Return);
            // Without this the commit would still be waiting in the queue, and the checks after it
            // would look at the old cell and the old row.
            QCoreApplication::processEvents(); // the delegate commits Enter through the event loop
        };
        tippe("12");
        QCOMPARE(g->currentRow(), 2);
        prompts().expect("Die Minute eines Tores muss eine Zahl von 1 bis 120 sein.", ui::Ok);
        // A value above 120 is refused, and the current cell must stay in row 2, so the next
        // number typed corrects the same goal.
        tippe("130");
        QVERIFY(prompts().allAnswered());
        QCOMPARE(g->currentRow(), 2);
        tippe("40");
        QCOMPARE(g->currentRow(), 3);
        tippe("80");
        // Row 3 is the last goal, so Enter goes back to row 1 instead of leaving the grid.
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(g->currentCol(), 0);
        // The header is cut off. The refused 130 has left no trace: row 2 holds the 40 typed after
        // it.
        QCOMPARE(g->colTexts(0).mid(1), (QStringList{"12", "40", "80"}));
    }

    // Minute cells refuse anything but 1 to 120; deleting the report text asks first.
    void minutesRefusedAndTextDeletionAsks() {
        TempProgramFolder tmp;
        const Liga l = geladeneLiga();
        OffenerBericht w(l.plan, 1);
        // Typed into the cell's editor and ended with Enter (the grid has no row below).
        auto tippeEnter = [](widgets::Grid* g, int row, const QString& text) {
            // The cell is left with Enter here, as there is no further row that the cursor could
            // move to.
            g->setFocus();
            g->setCurrentCell(0, row);
            g->edit(g->indexOf(0, row));
            QWidget* ed = QApplication::focusWidget();
            QVERIFY(qobject_cast<QLineEdit*>(ed));
            QTest::keyClicks(ed, text);
            QTest::keyClick(ed, Qt::Key_Return);
            QCoreApplication::processEvents(); // the delegate commits Enter through the event loop
        };
        testsupport::click(w.btnAuswechslungen);
        prompts().expect("Die Minute einer Auswechslung muss eine Zahl von 1 bis 120 sein.", ui::Ok);
        tippeEnter(w.seite2->GEinAus, 1, "121");
        QVERIFY(prompts().allAnswered());
        // 121 is one above the highest minute allowed. The refused cell shows 0 again, which on
        // this page stands for a minute not given.
        QCOMPARE(w.seite2->GEinAus->cell(0, 1), QString("0"));
        testsupport::click(w.btnTorschuetzen);
        prompts().expect("Die Minute eines Tores muss eine Zahl von 1 bis 120 sein.", ui::Ok);
        tippeEnter(w.seite3->GTore, 1, "x");
        QVERIFY(prompts().allAnswered());
        // A letter is refused like a number out of range. A goal without a minute shows an empty
        // cell, unlike the 0 on the substitutions page.
        QCOMPARE(w.seite3->GTore->cell(0, 1), QString());

        testsupport::click(w.btnWeiteres);
        TBerichtText* s4 = w.seite4;
        s4->RE->setPlainText("Ein Spiel im Regen.");
        testsupport::click(w.btnBericht); // stores the text
        // Reads match 1 from the database after each step, since the editor alone would not show
        // whether a deletion was stored.
        auto btext = [&] {
            db::Query q({{SpielplanVerz, "Spielplan"}},
                        "SELECT BText FROM Spielplan WHERE PlanID = ? AND SpielNr = 1", {l.plan});
            q.open();
            return q.asString("BText");
        };
        QCOMPARE(btext(), QString("Ein Spiel im Regen."));
        testsupport::click(w.btnWeiteres);
        prompts().expect("Soll der Spielberichtstext dieses Spiels gelöscht werden ?", ui::No);
        testsupport::click(s4->btnBTextLoeschen);
        QCOMPARE(prompts().last().defaultButton, ui::No);
        // "No" leaves the text as it was. The default button is "No" as well, so the text is not
        // lost by a careless Enter.
        QCOMPARE(s4->RE->toPlainText(), QString("Ein Spiel im Regen."));
        prompts().expect("Soll der Spielberichtstext dieses Spiels gelöscht werden ?", ui::Yes);
        testsupport::click(s4->btnBTextLoeschen);
        QVERIFY(s4->RE->toPlainText().isEmpty());
        // "Yes" empties both the editor and the stored field right away, without leaving the page
        // first.
        QCOMPARE(btext(), QString());
    }

    // Other matches: both clubs stand at position 0, so the same-club check of a substitution
    // compares their master numbers.
    void otherMatchSubstitutionOfOneClub() {
        TempProgramFolder tmp;
        const int v1 = testsupport::addClub("SV Nord");
        const int v2 = testsupport::addClub("FC Süd");
        const int plan = testsupport::otherMatchPlan(v1, v2, 7, QDate(2027, 3, 15));
        const int heim = testsupport::masterPlayer(v1, "Hahn", "Ulf");
        const int gast1 = testsupport::masterPlayer(v2, "Fuchs", "Tim");
        const int gast2 = testsupport::masterPlayer(v2, "Gans", "Uwe");
        int lfd = 0;
        // One home player and two away players, all with position 0. The running number goes on
        // across both sides, so Hahn gets 1, Fuchs 2 and Gans 3.
        for (auto [spieler, verein, ha] : {std::tuple{heim, v1, "H"}, {gast1, v2, "A"}, {gast2, v2, "A"}})
            testsupport::appendRow(SpielplanVerz, "Bericht",
                                   {{"PlanID", plan},
                                    {"SpielNr", 7},
                                    {"BerichtLfdNr", ++lfd},
                                    {"SpielerNr", spieler},
                                    {"VereinStamm", verein},
                                    {"VereinStaff", 0},
                                    {"HeimAusw", ha},
                                    {"Eingesetzt", true}});
        OffenerBericht w(plan, 7);
        testsupport::click(w.btnAuswechslungen);
        TBerichtWechsel* s2 = w.seite2;
        QCOMPARE(s2->GHeim->cell(0, 1), QString("Hahn, Ulf"));
        QCOMPARE(s2->GAusw->cell(0, 2), QString("Gans, Uwe"));
        // Gans is chosen to come on. The pick of Hahn that follows has to be refused although both
        // have position 0; comparing positions would let a change between two clubs pass.
        clickCell(s2->GAusw, 0, 2); // Gans on
        prompts().expect("Die Spieler müssen dem gleichen Verein angehören !", ui::Ok);
        clickCell(s2->GHeim, 0, 1);
        QVERIFY(prompts().allAnswered());
        QCOMPARE(s2->GEinAus->cell(2, 1), QString());
        clickCell(s2->GAusw, 0, 1); // Fuchs off
        QCOMPARE(s2->GEinAus->cell(2, 1), QString("Fuchs, Tim"));
        // The third column names the club, found by its master number as well.
        QCOMPARE(s2->GEinAus->cell(3, 1), QString("FC Süd"));
        testsupport::click(w.btnEnde);
        db::Query q({{SpielplanVerz, "Auswechslungen"}}, "SELECT * FROM Auswechslungen WHERE PlanID = ?",
                    {plan});
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.asInt("SpStammEin"), gast2);
        QCOMPARE(q.asInt("VereinStamm"), v2);
        // The substitution is filed under the away side, which is where both players stand.
        QVERIFY(!q.asBool("HeimAusw"));
    }

    // A click on a flag cell does not choose the row for the next pick: the player goes into a
    // free row. A player's row chosen on purpose (its back number) is replaced only after a
    // question when he has goals or substitutions; on "Ja" his goals go and his substitution stays
    // with the new player.
    void aPickNeverReplacesAPlayerByTheWay() {
        TempProgramFolder tmp;
        const Liga l = liga();
        // Two more players, so that there is always somebody left to pick once Adler and Berg are
        // in the line-up. They come up in the list as Ernst, then Fink.
        const int ernst = testsupport::registerPlayer(l.plan, 1, l.stamm[0], "Ernst", "Udo", "2025/2026");
        testsupport::registerPlayer(l.plan, 1, l.stamm[0], "Fink", "Paul", "2025/2026");
        testsupport::loadLeague(l.plan);
        // Stored: Adler scored and went off for Berg.
        berichtZeile(l.plan, 1, 1, l.heim[0], l.stamm[0], 1, "H",
                     {{"Ausgewechselt", true}, {"MinAus", 60}, {"Tore", 1}});
        berichtZeile(l.plan, 1, 2, l.heim[1], l.stamm[0], 1, "H", {{"Eingewechselt", true}, {"MinEin", 60}});
        auswechslung(l.plan, 1, 60, true, l.heim[1], l.heim[0], l.stamm[0], 1);
        // Adler's goal, in addition to his substitution. The two are treated differently when he
        // is replaced, so he needs both.
        testsupport::appendRow(SpielplanVerz, "Torschuetzen",
                               {{"PlanID", l.plan},
                                {"SpielNr", 1},
                                {"SpielerStamm", l.heim[0]},
                                {"VereinStamm", l.stamm[0]},
                                {"VereinStaff", 1},
                                {"Heim", true},
                                {"TorNr", 1},
                                {"Minute", 10}});
        OffenerBericht w(l.plan, 1);
        widgets::Grid* G = w.seite1->G;
        QCOMPARE(G->cell(2, 1), QString("Adler, Jan"));
        // Two clicks on flag cells of Adler's row, directly before a pick. They change the flags
        // and must not mark the row as the one to be replaced.
        clickCell(G, 9, 1); // yellow
        clickCell(G, 6, 1); // captain
        waehle(w, 1);       // Ernst
        QCOMPARE(prompts().count(), 0);
        QCOMPARE(G->cell(2, 1), QString("Adler, Jan"));
        // Ernst goes into row 3, the first free one, and no question was asked.
        QCOMPARE(G->cell(2, 3), QString("Ernst, Udo"));
        QCOMPARE(G->cellColor(9, 1), ui::color(ui::clYellow));
        testsupport::click(w.btnBericht); // stores and reloads
        // The flags clicked are stored next to the goal that was there before, so the click and
        // the pick cost Adler nothing.
        QCOMPARE(feld(l.plan, 1, l.heim[0], {"Gelb", "SpielFuehrer", "Tore"}),
                 QString("Gelb=1 SpielFuehrer=1 Tore=1"));
        QCOMPARE(feld(l.plan, 1, ernst, {"Eingesetzt"}), QString("Eingesetzt=1"));
        QCOMPARE(anzahl("Torschuetzen", l.plan), 1);
        QCOMPARE(anzahl("Auswechslungen", l.plan), 1);

        // Adler's back number chosen: replacing him asks, "Nein" first.
        clickCell(G, 1, 1);
        // The question lists everything the row holds, in a fixed order: goals, substitutions,
        // then the card and the captain's mark clicked above.
        prompts().expect(
            "Der Spieler Adler, Jan hat in diesem Spiel: Tore, Auswechslungen, gelbe Karte, Spielführer.",
            ui::No);
        waehle(w, 1); // Fink
        QCOMPARE(prompts().last().defaultButton, ui::No);
        QCOMPARE(prompts().last().caption, QString("Spieler für Bericht auswählen"));
        QVERIFY(prompts().last().text.contains("Soll er durch Fink, Paul ersetzt werden ?"));
        QCOMPARE(G->cell(2, 1), QString("Adler, Jan"));
        // After "No" Fink is still in the list, so he was not used up by the pick that was
        // declined.
        QCOMPARE(w.seite1->lstSpieler->cell(0, 1), QString("Fink, Paul"));
        // Stores after the refusal. The counts below show that nothing was marked for deletion in
        // the meantime.
        testsupport::click(w.btnAuswechslungen);
        QCOMPARE(anzahl("Torschuetzen", l.plan), 1);
        QCOMPARE(anzahl("Auswechslungen", l.plan), 1);
        QCOMPARE(feld(l.plan, 1, l.heim[0], {"Tore"}), QString("Tore=1"));

        // "Ja": Fink takes the row and Adler's substitution, Adler's goal goes at the next save.
        testsupport::click(w.btnBericht);
        // The page has been loaded anew, so the row has to be chosen again before the pick.
        clickCell(G, 1, 1);
        prompts().expect("Der Spieler Adler, Jan hat in diesem Spiel: Tore", ui::Yes);
        waehle(w, 1);
        QCOMPARE(G->cell(2, 1), QString("Fink, Paul"));
        testsupport::click(w.btnAuswechslungen);
        QVERIFY(prompts().allAnswered());
        // Adler has no report row any more, and his goal went with the same save.
        QCOMPARE(feld(l.plan, 1, l.heim[0], {"Tore"}), QString("-"));
        QCOMPARE(anzahl("Torschuetzen", l.plan), 0);
        QCOMPARE(anzahl("Auswechslungen", l.plan), 1);
        // Berg still counts as having come on at 60, because the substitution lives on with Fink
        // as the player who went off.
        QCOMPARE(feld(l.plan, 1, l.heim[1], {"Eingewechselt", "MinEin"}),
                 QString("Eingewechselt=1 MinEin=60"));
    }

    // Every event a row holds is named by the question before its player is replaced, whichever
    // cell made the row the target; "Nein" keeps row and stored data, "Ja" deletes them.
    void replacingAsksForEveryEvent_data() {
        // The event stored for Adler, the column clicked to choose his row, the fields to read
        // back, their stored values and the words the question has to use.
        QTest::addColumn<QString>("ereignis");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QStringList>("felder");
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("genannt");
        // The columns vary on purpose between 1, 7, 8, 13 and 15, since each of them chooses a row
        // for the next pick. The captain and yellow cells, 6 and 9, do not, as the test before
        // this one shows.
        QTest::newRow("gelb") << "gelb" << 1 << QStringList{"Gelb"} << "Gelb=1"
                              << "gelbe Karte";
        QTest::newRow("gelb-rot") << "gelbrot" << 7 << QStringList{"GelbRot", "MinGR"} << "GelbRot=1 MinGR=70"
                                  << "gelb-rote Karte";
        QTest::newRow("rot") << "rot" << 8 << QStringList{"Rot", "MinRot"} << "Rot=1 MinRot=80"
                             << "rote Karte";
        QTest::newRow("Zeitstrafe") << "zeit" << 13 << QStringList{"Zeit"} << "Zeit=1"
                                    << "Zeitstrafe";
        QTest::newRow("Spielführer") << "spf" << 15 << QStringList{"SpielFuehrer"} << "SpielFuehrer=1"
                                     << "Spielführer";
        QTest::newRow("ausgeschieden") << "verl" << 1 << QStringList{"MinVerletzt"} << "MinVerletzt=30"
                                       << "Ausscheiden (Verletzung usw.)";
        QTest::newRow("Tor") << "tor" << 13 << QStringList{"Tore"} << "Tore=1"
                             << "Tore";
        QTest::newRow("Torvorlage") << "vorlage" << 15 << QStringList{"Vorarbeit"} << "Vorarbeit=1"
                                    << "Torvorlagen";
        QTest::newRow("Auswechslung")
            << "wechsel" << 7 << QStringList{"Ausgewechselt", "MinAus"} << "Ausgewechselt=1 MinAus=60"
            << "Auswechslungen";
        // A player with nothing but his place in the line-up is replaced without any question.
        QTest::newRow("nichts") << "" << 8 << QStringList{"Eingesetzt"} << "Eingesetzt=1"
                                << "";
    }
    void replacingAsksForEveryEvent() {
        QFETCH(QString, ereignis);
        QFETCH(int, spalte);
        QFETCH(QStringList, felder);
        QFETCH(QString, gespeichert);
        QFETCH(QString, genannt);
        TempProgramFolder tmp;
        const Liga l = liga();
        const int fink = testsupport::registerPlayer(l.plan, 1, l.stamm[0], "Fink", "Paul", "2025/2026");
        testsupport::loadLeague(l.plan);
        const int adler = l.heim[0], berg = l.heim[1];
        QList<QPair<QString, QVariant>> mehr;
        // One goal in minute 10 with a given scorer and assist. Goal and assist differ only in
        // which of the two arguments is Adler, so both cases share this.
        auto tor = [&](int schuetze, int vorarbeit) {
            testsupport::appendRow(SpielplanVerz, "Torschuetzen",
                                   {{"PlanID", l.plan},
                                    {"SpielNr", 1},
                                    {"SpielerStamm", schuetze},
                                    {"VereinStamm", l.stamm[0]},
                                    {"VereinStaff", 1},
                                    {"Heim", true},
                                    {"TorNr", 1},
                                    {"Minute", 10},
                                    {"Vorarbeit", vorarbeit}});
        };
        if (ereignis == "gelb") mehr = {{"Gelb", true}};
        if (ereignis == "gelbrot") mehr = {{"GelbRot", true}, {"MinGR", 70}, {"GrundRot", "Foulspiel"}};
        if (ereignis == "rot") mehr = {{"Rot", true}, {"MinRot", 80}, {"GrundRot", "Tätlichkeit"}};
        if (ereignis == "zeit") mehr = {{"Zeit", true}};
        if (ereignis == "spf") mehr = {{"SpielFuehrer", true}};
        if (ereignis == "verl") mehr = {{"MinVerletzt", 30}, {"GrundRot", "Knie"}};
        if (ereignis == "tor") {
            mehr = {{"Tore", 1}};
            tor(adler, 0);
        }
        // An assist needs a goal by somebody else, so Berg is the scorer and Adler stands in the
        // assist field.
        if (ereignis == "vorlage") {
            mehr = {{"Vorarbeit", 1}};
            tor(berg, adler);
        }
        if (ereignis == "wechsel") {
            mehr = {{"Ausgewechselt", true}, {"MinAus", 60}};
            auswechslung(l.plan, 1, 60, true, berg, adler, l.stamm[0], 1);
        }
        berichtZeile(l.plan, 1, 1, adler, l.stamm[0], 1, "H", mehr);
        // Berg's row gets the other half of the change only when the event is a substitution. Both
        // branches name the list type, because two bare brace lists could not be joined by the
        // operator.
        berichtZeile(l.plan, 1, 2, berg, l.stamm[0], 1, "H",
                     ereignis == "wechsel"
                         ? QList<QPair<QString, QVariant>>{{"Eingewechselt", true}, {"MinEin", 60}}
                         : QList<QPair<QString, QVariant>>{});
        OffenerBericht w(l.plan, 1);
        widgets::Grid* G = w.seite1->G;
        QCOMPARE(G->cell(2, 1), QString("Adler, Jan"));
        // Goals and substitutions together: 1 for a goal, an assist or a substitution, 0 for the
        // events kept in the report row alone. The sum has to be the same after "No".
        const int tabellenVorher = anzahl("Torschuetzen", l.plan) + anzahl("Auswechslungen", l.plan);

        if (!genannt.isEmpty()) {
            clickCell(G, spalte, 1);
            // The full stop directly after the event makes sure that nothing else is listed: a
            // question naming a second event would not match.
            prompts().expect("Der Spieler Adler, Jan hat in diesem Spiel: " + genannt + ".", ui::No);
            waehle(w, 1); // Fink
            QVERIFY(prompts().allAnswered());
            // A substitution stays with the new player; everything else goes.
            QCOMPARE(prompts().last().text,
                     "Der Spieler Adler, Jan hat in diesem Spiel: " + genannt +
                         ".\n\nSoll er durch Fink, Paul ersetzt werden ? " +
                         (ereignis == "wechsel" ? "Seine Auswechslungen übernimmt Fink, Paul."
                                                : "Diese Angaben werden dann gelöscht."));
            QCOMPARE(prompts().last().defaultButton, ui::No);
            QCOMPARE(G->cell(2, 1), QString("Adler, Jan"));
            // Stores after "No". Reading the row afterwards shows that the declined replacement
            // did not reach the database by way of this save.
            testsupport::click(w.seite1->LMDShapeButton1); // "schließen" stores
            QCOMPARE(feld(l.plan, 1, adler, felder), gespeichert);
            QCOMPARE(anzahl("Torschuetzen", l.plan) + anzahl("Auswechslungen", l.plan), tabellenVorher);
            // The row is chosen again, since closing the choice and saving came in between. The
            // same pick is then answered with "Yes".
            clickCell(G, spalte, 1);
            prompts().expect("Der Spieler Adler, Jan hat in diesem Spiel: " + genannt + ".", ui::Yes);
        } else {
            // Without an event the click only chooses the row, and no answer is queued. Any
            // question would show up in the list of texts checked below.
            clickCell(G, spalte, 1);
        }
        waehle(w, 1); // Fink
        QVERIFY(prompts().allAnswered());
        if (genannt.isEmpty()) QCOMPARE(prompts().texts(), QStringList());
        QCOMPARE(G->cell(2, 1), QString("Fink, Paul"));
        testsupport::click(w.seite1->LMDShapeButton1);
        QCOMPARE(feld(l.plan, 1, adler, felder), QString("-"));
        // The new player starts with clean flags: none of the cards, the time penalty or the
        // captain's mark passes from Adler to Fink.
        QCOMPARE(feld(l.plan, 1, fink, {"Eingesetzt", "Gelb", "GelbRot", "Rot", "Zeit", "SpielFuehrer"}),
                 QString("Eingesetzt=1 Gelb=0 GelbRot=0 Rot=0 Zeit=0 SpielFuehrer=0"));
        // Only the substitution survives the replacement. A goal is deleted with its scorer, which
        // leaves this table empty in all other cases anyway.
        QCOMPARE(anzahl("Auswechslungen", l.plan), ereignis == "wechsel" ? 1 : 0);
        if (ereignis == "wechsel") {
            // Fink takes over the part of the player going off at 60, and Berg still came on for
            // him in the same minute.
            QCOMPARE(feld(l.plan, 1, fink, {"Ausgewechselt", "MinAus"}),
                     QString("Ausgewechselt=1 MinAus=60"));
            QCOMPARE(feld(l.plan, 1, berg, {"Eingewechselt", "MinEin"}),
                     QString("Eingewechselt=1 MinEin=60"));
        }
    }

    // A substitute replaced by another player: "Ja" gives his substitution to the new player, who
    // takes his place, so the player he came on for stays substituted off with his 70 minutes; the
    // new player wears his own number. "Nein" puts the picked player nowhere.
    void replacedSubstituteTakesHisSubstitution_data() {
        // The answer, then the stored state of the three players and the number of substitutions,
        // then the rows as the grid shows them.
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("gespeichert"); // Adler | Berg | Fink | substitutions
        QTest::addColumn<QStringList>("gezeigt"); // rows 1 to 3: number, name, off, on, minutes
        // With "Ja" Fink came on at 70 of 90 minutes and gets 20. His number is null and not
        // Berg's 14. Adler's row is the same for both answers.
        QTest::newRow("Ja") << int(ui::Yes)
                            << "Rueckennummer=7 Ausgewechselt=1 MinAus=70 MinutenGespielt=70 | - | "
                               "Rueckennummer=null Eingewechselt=1 Eingesetzt=1 MinutenGespielt=20 | 1"
                            << QStringList{"7/Adler, Jan/70//70", "/Fink, Paul//70/20", "////"};
        // With "Nein" Fink has no report row at all, shown by the dash, and Berg keeps his number
        // 14.
        QTest::newRow("Nein") << int(ui::No)
                              << "Rueckennummer=7 Ausgewechselt=1 MinAus=70 MinutenGespielt=70 | "
                                 "Rueckennummer=14 Eingewechselt=1 Eingesetzt=1 MinutenGespielt=20 | - | 1"
                              << QStringList{"7/Adler, Jan/70//70", "14/Berg//70/20", "////"};
    }
    void replacedSubstituteTakesHisSubstitution() {
        QFETCH(int, antwort);
        QFETCH(QString, gespeichert);
        QFETCH(QStringList, gezeigt);
        TempProgramFolder tmp;
        bericht::minutenRechnerAnmelden();
        const Liga l = liga();
        const int fink = testsupport::registerPlayer(l.plan, 1, l.stamm[0], "Fink", "Paul", "2025/2026");
        testsupport::loadLeague(l.plan);
        const int adler = l.heim[0], berg = l.heim[1];
        berichtZeile(
            l.plan, 1, 1, adler, l.stamm[0], 1, "H",
            {{"Rueckennummer", 7}, {"Ausgewechselt", true}, {"MinAus", 70}, {"MinutenGespielt", 70}});
        berichtZeile(
            l.plan, 1, 2, berg, l.stamm[0], 1, "H",
            {{"Rueckennummer", 14}, {"Eingewechselt", true}, {"MinEin", 70}, {"MinutenGespielt", 20}});
        auswechslung(l.plan, 1, 70, true, berg, adler, l.stamm[0], 1);
        OffenerBericht w(l.plan, 1);
        widgets::Grid* G = w.seite1->G;
        // Clicking the back number chooses the row on purpose, which is what turns the following
        // pick into a replacement.
        clickCell(G, 1, 2); // Berg's number: his row takes the pick
        prompts().expect("Der Spieler Berg hat in diesem Spiel: Auswechslungen.", ui::Button(antwort));
        waehle(w, 1); // Fink
        QVERIFY(prompts().allAnswered());
        QCOMPARE(prompts().last().text,
                 QString("Der Spieler Berg hat in diesem Spiel: Auswechslungen.\n\nSoll er durch Fink, Paul "
                         "ersetzt werden ? Seine Auswechslungen übernimmt Fink, Paul."));
        // The substitution page is stored on leaving it, as the user goes on.
        testsupport::click(w.btnAuswechslungen);
        // Coming back from the substitutions page stores that page too. If it still held Berg,
        // this would write him over the replacement just stored.
        testsupport::click(w.btnBericht);
        // Two field lists, because Adler is checked as the player going off and the other two as
        // the one coming on.
        const QStringList felder{"Rueckennummer", "Ausgewechselt", "MinAus", "MinutenGespielt"};
        const QStringList neue{"Rueckennummer", "Eingewechselt", "Eingesetzt", "MinutenGespielt"};
        QCOMPARE(feld(l.plan, 1, adler, felder) + " | " + feld(l.plan, 1, berg, neue) + " | " +
                     feld(l.plan, 1, fink, neue) + " | " + QString::number(anzahl("Auswechslungen", l.plan)),
                 gespeichert);
        // Number, name, off, on and minutes of the first three rows, joined by slashes. An empty
        // row gives four slashes, which proves that no stray third player appeared.
        QStringList zeilen;
        for (int r = 1; r <= 3; ++r)
            zeilen << QStringList{G->cell(1, r), G->cell(2, r), G->cell(7, r), G->cell(8, r), G->cell(15, r)}
                          .join('/');
        QCOMPARE(zeilen, gezeigt);
        QCOMPARE(G->cellColor(7, 1), ui::color(ui::clBlue));
        // The substitution page holds what is stored.
        QCOMPARE(w.seite2->GEinAus->cell(1, 1), QString(antwort == int(ui::Yes) ? "Fink, Paul" : "Berg"));
    }

    // A scorer replaced in the line-up takes his goal with him, and the assist to it: the question
    // names the team-mate who loses it, and every player's goals and assists are counted again from
    // the goals that remain.
    void replacedScorerTakesTheAssistWithHim() {
        TempProgramFolder tmp;
        const Liga l = liga();
        const int fink = testsupport::registerPlayer(l.plan, 1, l.stamm[0], "Fink", "Paul", "2025/2026");
        testsupport::loadLeague(l.plan);
        const int adler = l.heim[0], berg = l.heim[1];
        berichtZeile(l.plan, 1, 1, adler, l.stamm[0], 1, "H", {{"Vorarbeit", 1}, {"Tore", 1}});
        berichtZeile(l.plan, 1, 2, berg, l.stamm[0], 1, "H", {{"Tore", 1}, {"Vorarbeit", 1}});
        // Berg scores in minute 10 from Adler and Adler in minute 20 from Berg. The goal numbers 1
        // and 2 come from the minutes divided by 10.
        for (auto [schuetze, vorarbeit, minute] : {std::tuple{berg, adler, 10}, {adler, berg, 20}})
            testsupport::appendRow(SpielplanVerz, "Torschuetzen",
                                   {{"PlanID", l.plan},
                                    {"SpielNr", 1},
                                    {"SpielerStamm", schuetze},
                                    {"VereinStamm", l.stamm[0]},
                                    {"VereinStaff", 1},
                                    {"Heim", true},
                                    {"TorNr", minute / 10},
                                    {"Minute", minute},
                                    {"Vorarbeit", vorarbeit}});
        OffenerBericht w(l.plan, 1);
        clickCell(w.seite1->G, 1, 2); // Berg's number
        // Berg has both a goal and an assist, and the question names them together.
        prompts().expect("Der Spieler Berg hat in diesem Spiel: Tore, Torvorlagen.", ui::Yes);
        waehle(w, 1); // Fink
        QVERIFY(prompts().allAnswered());
        QCOMPARE(
            prompts().last().text,
            QString("Der Spieler Berg hat in diesem Spiel: Tore, Torvorlagen.\n\nSoll er durch Fink, Paul "
                    "ersetzt werden ? Diese Angaben werden dann gelöscht.\nMit seinen Toren verliert "
                    "Adler, Jan die Torvorlage dazu."));
        testsupport::click(w.seite1->LMDShapeButton1); // "schließen" stores
        // Adler keeps his own goal but loses the assist, because the goal he set up was Berg's and
        // is deleted. The counters are worked out again from the one goal left.
        QCOMPARE(feld(l.plan, 1, adler, {"Tore", "Vorarbeit"}), QString("Tore=1 Vorarbeit=0"));
        QCOMPARE(feld(l.plan, 1, berg, {"Tore"}), QString("-"));
        QCOMPARE(feld(l.plan, 1, fink, {"Tore", "Vorarbeit"}), QString("Tore=0 Vorarbeit=0"));
        db::Query q({{SpielplanVerz, "Torschuetzen"}},
                    "SELECT SpielerStamm, Vorarbeit FROM Torschuetzen WHERE PlanID = ?", {l.plan});
        QStringList tore;
        for (q.open(); !q.eof(); q.next())
            tore << QStringLiteral("%1/%2").arg(q.asInt("SpielerStamm")).arg(q.asInt("Vorarbeit"));
        // Adler's goal remains with assist 0, since Berg, who set it up, is no longer in the
        // report.
        QCOMPARE(tore, QStringList{QStringLiteral("%1/0").arg(adler)});
    }

    // A player replaced in the line-up is nobody's assist any more: the goal he set up keeps its
    // scorer and shows no assist, and no report row counts his assist.
    void replacedPlayerIsNoLongerAnAssist() {
        TempProgramFolder tmp;
        const Liga l = liga();
        const int fink = testsupport::registerPlayer(l.plan, 1, l.stamm[0], "Fink", "Paul", "2025/2026");
        testsupport::loadLeague(l.plan);
        const int adler = l.heim[0], berg = l.heim[1];
        berichtZeile(l.plan, 1, 1, adler, l.stamm[0], 1, "H", {{"Vorarbeit", 1}});
        berichtZeile(l.plan, 1, 2, berg, l.stamm[0], 1, "H", {{"Tore", 1}});
        // The goal belongs to Berg and stays; only its assist points to the player who is about to
        // be replaced.
        testsupport::appendRow(SpielplanVerz, "Torschuetzen",
                               {{"PlanID", l.plan},
                                {"SpielNr", 1},
                                {"SpielerStamm", berg},
                                {"VereinStamm", l.stamm[0]},
                                {"VereinStaff", 1},
                                {"Heim", true},
                                {"TorNr", 1},
                                {"Minute", 10},
                                {"Vorarbeit", adler}});
        OffenerBericht w(l.plan, 1);
        clickCell(w.seite1->G, 1, 1); // Adler's number
        prompts().expect("Der Spieler Adler, Jan hat in diesem Spiel: Torvorlagen.", ui::Yes);
        waehle(w, 1); // Fink
        QVERIFY(prompts().allAnswered());
        testsupport::click(w.btnTorschuetzen);
        // Going to the goals page stores the replacement first, so the page already loads the goal
        // without its assist.
        QCOMPARE(w.seite3->GTore->cell(2, 1), QString("Berg"));
        QCOMPARE(w.seite3->GTore->cell(5, 1), QString());
        testsupport::click(w.btnBericht);
        db::Query q({{SpielplanVerz, "Torschuetzen"}},
                    "SELECT SpielerStamm, Vorarbeit FROM Torschuetzen WHERE PlanID = ?", {l.plan});
        q.open();
        // The stored goal has Berg as scorer and 0 as assist. The return to page 1 has saved the
        // goals page, which must not bring the old assist back.
        QCOMPARE(QStringLiteral("%1/%2").arg(q.asInt("SpielerStamm")).arg(q.asInt("Vorarbeit")),
                 QStringLiteral("%1/0").arg(berg));
        // Looks at the whole plan and not at one player, so an assist counted for anybody at all
        // would be found.
        db::Query v({{SpielplanVerz, "Bericht"}},
                    "SELECT COUNT(*) AS n FROM Bericht WHERE PlanID = ? AND Vorarbeit > 0", {l.plan});
        v.open();
        QCOMPARE(v.asInt("n"), 0);
        QCOMPARE(feld(l.plan, 1, fink, {"Vorarbeit", "Tore"}), QString("Vorarbeit=0 Tore=0"));
    }

    // The ends of what a line-up row holds, typed and clicked as the user does: back numbers 0
    // and 99 are stored and shown as typed; yellow-red and red both ticked without a minute are
    // both kept.
    void backNumbersAndCardsAtTheirEnds_data() {
        // The two ends of the allowed range. The 0 is the delicate one: it has to be stored as a
        // number and must not turn into an empty field.
        QTest::addColumn<QString>("nummer");
        QTest::newRow("99") << "99";
        QTest::newRow("0") << "0";
    }
    void backNumbersAndCardsAtTheirEnds() {
        QFETCH(QString, nummer);
        TempProgramFolder tmp;
        const Liga l = geladeneLiga();
        OffenerBericht w(l.plan, 1);
        widgets::Grid* G = w.seite1->G;
        waehle(w, 1); // Adler, Jan
        testsupport::click(w.seite1->LMDShapeButton1);
        tippe(G, 1, 1, nummer);
        // The first of two cards for one player. The panel it opens is deliberately never saved.
        clickCell(G, 10, 1); // yellow-red: the panel opens
        QVERIFY(w.seite1->PnlMinuteRot->isVisible());
        // Clicking the red cell while the panel is open must not drop the yellow-red mark set
        // before it.
        clickCell(G, 11, 1); // red as well, the panel passed by
        clickCell(G, 13, 1); // elsewhere: the panel closes, no minute chosen
        QVERIFY(!w.seite1->PnlMinuteRot->isVisible());
        testsupport::click(w.btnAuswechslungen);
        // Both cards are kept with minute 0, which stands for a minute not given. The number comes
        // back exactly as typed.
        QCOMPARE(feld(l.plan, 1, l.heim[0], {"Rueckennummer", "GelbRot", "Rot", "MinGR", "MinRot"}),
                 QStringLiteral("Rueckennummer=%1 GelbRot=1 Rot=1 MinGR=0 MinRot=0").arg(nummer));
        testsupport::click(w.btnBericht);
        QCOMPARE(G->cell(1, 1), nummer);
        QCOMPARE(G->cellColor(10, 1), ui::color(ui::clRed));
        QCOMPARE(G->cellColor(11, 1), ui::color(ui::clRed));
        // No minute is known for either card, so neither cuts the playing time and the full 90
        // minutes remain.
        QCOMPARE(G->cell(15, 1), QString("90"));
    }

    // The takeover of a report whose substitutes came on: its starters come as the line-up, the
    // substitutes and the bench after them as not played, so nobody counts minutes he did not play.
    void takeoverBringsStartersAndSubstitutes() {
        TempProgramFolder tmp;
        const Liga l = liga();
        // The order is Adler, Berg, Ernst, Fink, Gans, with index 0 to 4. The rows stored below
        // use these indexes and do not follow their order.
        QList<int> s{l.heim[0], l.heim[1]};
        for (const char* n : {"Ernst", "Fink", "Gans"})
            s << testsupport::registerPlayer(l.plan, 1, l.stamm[0], n, "", "2025/2026");
        testsupport::loadLeague(l.plan);
        // Day 1, match 1: Adler (off at 60 for Ernst) and Berg started, Gans came on at 80 for
        // Berg, Fink stayed on the bench.
        berichtZeile(l.plan, 1, 1, s[0], l.stamm[0], 1, "H", {{"Ausgewechselt", true}, {"MinAus", 60}});
        // Ernst has number 2 in the old report, in front of Berg with number 3. The takeover must
        // not keep that order, as Ernst was a substitute.
        berichtZeile(l.plan, 1, 2, s[2], l.stamm[0], 1, "H", {{"Eingewechselt", true}, {"MinEin", 60}});
        berichtZeile(l.plan, 1, 3, s[1], l.stamm[0], 1, "H", {{"Ausgewechselt", true}, {"MinAus", 80}});
        // Fink is stored as not having played. The flag given here replaces the true that the
        // helper sets by default.
        berichtZeile(l.plan, 1, 4, s[3], l.stamm[0], 1, "H", {{"Eingesetzt", false}});
        berichtZeile(l.plan, 1, 5, s[4], l.stamm[0], 1, "H", {{"Eingewechselt", true}, {"MinEin", 80}});
        // Match 3 is on day 2 with TuS Alt away, so the away side has to be chosen before its
        // players can be taken over.
        OffenerBericht w(l.plan, 3);
        testsupport::click(w.btnAusw);
        prompts().expect("Es wurde(n) 5 Spieler in den Spielbericht übernommen.", ui::Ok);
        testsupport::click(w.btnSpielerUebernehmen);
        QVERIFY(prompts().allAnswered());
        widgets::Grid* G = w.seite1->G;
        QStringList gezeigt;
        // Name, whether the played cell is lime, and the minutes, for each of the five rows.
        for (int r = 1; r <= 5; ++r)
            gezeigt << G->cell(2, r) + (G->cellColor(5, r) == ui::color(ui::clLime) ? " eing. " : " - ") +
                           G->cell(15, r);
        // The starters come first, Adler and Berg, with 90 minutes each, although one went off at
        // 60 and the other at 80 last time. Ernst, Fink and Gans follow without playing time, in
        // the order of the old report.
        QCOMPARE(gezeigt,
                 (QStringList{"Adler, Jan eing. 90", "Berg eing. 90", "Ernst - 0", "Fink - 0", "Gans - 0"}));
        testsupport::click(w.btnAuswechslungen);
        QStringList gespeichert;
        for (int nr : s)
            gespeichert << feld(l.plan, 3, nr, {"Eingesetzt", "Eingewechselt", "MinutenGespielt"});
        // The same in the database. Ernst and Gans came on in the old match, but here nobody is
        // marked as having come on: that belonged to the other match.
        QCOMPARE(gespeichert, (QStringList{"Eingesetzt=1 Eingewechselt=0 MinutenGespielt=90",
                                           "Eingesetzt=1 Eingewechselt=0 MinutenGespielt=90",
                                           "Eingesetzt=0 Eingewechselt=0 MinutenGespielt=0",
                                           "Eingesetzt=0 Eingewechselt=0 MinutenGespielt=0",
                                           "Eingesetzt=0 Eingewechselt=0 MinutenGespielt=0"}));
    }

    // A takeover again, when every player of the previous match day is in the line-up already,
    // says that it added none, and leaves the line-up as it was.
    void secondTakeoverSaysItAddedNone() {
        TempProgramFolder tmp;
        const Liga l = liga();
        // Two starters on day 1, one of them without a first name. Neither has any event, so the
        // takeover has nothing to leave out.
        berichtZeile(l.plan, 1, 1, l.heim[0], l.stamm[0], 1, "H");
        berichtZeile(l.plan, 1, 2, l.heim[1], l.stamm[0], 1, "H");
        OffenerBericht w(l.plan, 3);
        testsupport::click(w.btnAusw);
        prompts().expect("Es wurde(n) 2 Spieler in den Spielbericht übernommen.", ui::Ok);
        testsupport::click(w.btnSpielerUebernehmen);
        // The second press finds both players in the line-up already. It still answers with a
        // message, so the user can see that the button worked.
        prompts().expect("Es wurde(n) 0 Spieler in den Spielbericht übernommen.", ui::Ok);
        testsupport::click(w.btnSpielerUebernehmen);
        QVERIFY(prompts().allAnswered());
        QCOMPARE(prompts().last().caption, QString("Spieler des Vorspieltags übernehmen"));
        widgets::Grid* G = w.seite1->G;
        // Row 3 is checked to be empty, because players added a second time would start there.
        QCOMPARE((QStringList{G->cell(2, 1), G->cell(2, 2), G->cell(2, 3)}),
                 (QStringList{"Adler, Jan", "Berg", ""}));
    }

    // The takeover pressed on page 2: the substitution just entered is stored and stays in the
    // line-up, and the players taken from the previous match day come without that match's
    // substitutions, cards, time penalty and leaving.
    void takeoverOnTheSubstitutionPage() {
        TempProgramFolder tmp;
        const Liga l = liga();
        const int ernst = testsupport::registerPlayer(l.plan, 1, l.stamm[0], "Ernst", "Udo", "2025/2026");
        testsupport::loadLeague(l.plan);
        // Day 1, match 1 (TuS Alt at home): Ernst was captain, booked, timed out and left.
        berichtZeile(l.plan, 1, 1, l.heim[0], l.stamm[0], 1, "H", {{"Rueckennummer", 7}});
        berichtZeile(l.plan, 1, 2, l.heim[1], l.stamm[0], 1, "H");
        // Ernst's old row is filled with nearly everything a match can leave: a card, a time
        // penalty, coming on, leaving hurt and a goal. Only his number and the captain's mark may
        // come over.
        berichtZeile(l.plan, 1, 3, ernst, l.stamm[0], 1, "H",
                     {{"Rueckennummer", 5},
                      {"SpielFuehrer", true},
                      {"Gelb", true},
                      {"Zeit", true},
                      {"Eingewechselt", true},
                      {"MinEin", 60},
                      {"MinVerletzt", 75},
                      {"Tore", 1}});
        // Day 2, match 3 (FC Dorf - TuS Alt): Adler and Berg for TuS Alt.
        berichtZeile(l.plan, 3, 1, l.heim[0], l.stamm[0], 1, "A");
        // Adler and Berg are in the line-up of match 3 already, so the takeover adds just one
        // player, Ernst.
        berichtZeile(l.plan, 3, 2, l.heim[1], l.stamm[0], 1, "A");
        OffenerBericht w(l.plan, 3);
        testsupport::click(w.btnAusw);
        widgets::Grid* G = w.seite1->G;
        QCOMPARE(G->cell(2, 2), QString("Berg"));
        testsupport::click(w.btnAuswechslungen);
        TBerichtWechsel* s2 = w.seite2;
        // TuS Alt plays away in match 3, so its players are in the away list.
        QCOMPARE(s2->GAusw->cell(0, 0), QString("TuS Alt"));
        clickCell(s2->GAusw, 0, 2); // Berg on
        clickCell(s2->GAusw, 0, 1); // Adler off
        // The substitution is typed but not stored yet when the takeover is pressed. It would be
        // lost if the line-up were loaded anew without saving this page first.
        tippe(s2->GEinAus, 0, 1, "70");
        prompts().expect("Es wurde(n) 1 Spieler in den Spielbericht übernommen.", ui::Ok);
        testsupport::click(w.btnSpielerUebernehmen);
        QVERIFY(prompts().allAnswered());
        // The takeover works on the line-up but leaves the user on page 2, where he pressed the
        // button.
        QCOMPARE(w.PG->currentWidget(), w.seitenWidget(1));
        // The substitution stands in the line-up.
        QCOMPARE(G->cell(7, 1), QString("70"));
        // Column 7 is going off and column 8 coming on: both show 70 on blue, for Adler in row 1
        // and Berg in row 2.
        QCOMPARE(G->cellColor(7, 1), ui::color(ui::clBlue));
        QCOMPARE(G->cell(8, 2), QString("70"));
        QCOMPARE(G->cellColor(8, 2), ui::color(ui::clBlue));
        // Ernst with his number and the captain's mark only; he came on last time, so he comes
        // as a substitute who has not played.
        QCOMPARE(G->cell(2, 3), QString("Ernst, Udo"));
        QCOMPARE(G->cell(1, 3), QString("5"));
        QCOMPARE(G->cellColor(6, 3), ui::color(ui::clLime));
        // Played, coming on, yellow and the other two flag cells stay uncoloured: nothing of his
        // last match is carried over.
        for (int col : {5, 8, 9, 12, 14})
            QCOMPARE(G->cellColor(col, 3), ui::color(ui::kWindowColour));
        QCOMPARE(G->cell(13, 3), QString());
        QCOMPARE(G->cell(15, 3), QString("0"));

        // The current cell is a frame: the blue of the flag under it stays visible, and a free
        // row's name cell keeps the grid colour.
        QCOMPARE(G->currentRow(), 4);
        // Row 4 is the first free row and holds the current cell. A filled highlight would hide
        // the colour of the cell; here only its edge is black.
        QCOMPARE(innen(G, 2, 4), ui::color(ui::kWindowColour));
        QCOMPARE(rand(G, 2, 4), QColor(Qt::black));
        clickCell(G, 7, 1);
        // The same on a coloured cell. Blue means that the player went off, and it has to stay
        // readable while the cell is the current one.
        QCOMPARE(innen(G, 7, 1), ui::color(ui::clBlue));
        QCOMPARE(rand(G, 7, 1), QColor(Qt::black));

        // Stored as the activation's repair would leave them: an empty number field holds 0.
        testsupport::click(w.btnAuswechslungen); // stores page 1
        // The fields are read for three players, so their order is fixed once here. Adler and Berg
        // show the two halves of the change at 70: 70 minutes for the one, 90 minus 70 = 20 for
        // the other.
        const QStringList f{"Eingesetzt", "SpielFuehrer", "Ausgewechselt", "MinAus",      "Eingewechselt",
                            "MinEin",     "Gelb",         "Zeit",          "MinVerletzt", "MinutenGespielt"};
        QCOMPARE(
            feld(l.plan, 3, l.heim[0], f),
            QString("Eingesetzt=1 SpielFuehrer=0 Ausgewechselt=1 MinAus=70 Eingewechselt=0 MinEin=0 Gelb=0 "
                    "Zeit=0 MinVerletzt=0 MinutenGespielt=70"));
        QCOMPARE(
            feld(l.plan, 3, l.heim[1], f),
            QString("Eingesetzt=1 SpielFuehrer=0 Ausgewechselt=0 MinAus=0 Eingewechselt=1 MinEin=70 Gelb=0 "
                    "Zeit=0 MinVerletzt=0 MinutenGespielt=20"));
        // Ernst is captain but has not played, so he gets 0 minutes. The minute he left, 75, and
        // his card have not come over.
        QCOMPARE(feld(l.plan, 3, ernst, f),
                 QString("Eingesetzt=0 SpielFuehrer=1 Ausgewechselt=0 MinAus=0 Eingewechselt=0 MinEin=0 "
                         "Gelb=0 Zeit=0 MinVerletzt=0 MinutenGespielt=0"));
        // One substitution in the whole plan: the new one, stored once although the page was saved
        // more than once on the way.
        QCOMPARE(anzahl("Auswechslungen", l.plan), 1);
    }

    // The takeover and the graphic report pressed on page 4 store the text typed there.
    void takeoverAndGraphicReportKeepTheTypedText() {
        TempProgramFolder tmp;
        const Liga l = geladeneLiga();
        berichtZeile(l.plan, 3, 1, l.heim[0], l.stamm[0], 1, "A");
        OffenerBericht w(l.plan, 3); // day 2; TuS Alt has no report rows of day 1
        // The takeover works for the side chosen. TuS Alt is away in match 3 and has no report for
        // day 1, so the button ends in a message.
        testsupport::click(w.btnAusw);
        testsupport::click(w.btnWeiteres);
        QTextEdit* RE = w.seite4->RE;
        testsupport::type(RE, "Regen in der zweiten Halbzeit.");
        prompts().expect("Es sind keine Spielberichtsdaten des Vorspieltags vorhanden.", ui::Ok);
        testsupport::click(w.btnSpielerUebernehmen);
        QVERIFY(prompts().allAnswered());
        // The message about missing data must not stop the text from being saved: storing comes
        // before the takeover looks for players.
        QCOMPARE(btext(l.plan, 3), QString("Regen in der zweiten Halbzeit."));
        testsupport::click(w.btnWeiteres);
        QCOMPARE(RE->toPlainText(), QString("Regen in der zweiten Halbzeit."));
        // The page was loaded again, so the cursor is at the start and the new words land in front
        // of the old ones.
        testsupport::type(RE, "Nass. ");
        // The graphic report's window is only recorded here.
        ui::setWindowFactory("TBerichtGrafik", [] { return new QDialog; });
        testsupport::click(w.btnBerichtGrafik);
        // Takes the replacement back out, so later tests get the real window again.
        ui::setWindowFactory("TBerichtGrafik", nullptr);
        QCOMPARE(testsupport::runner().opened(), QStringList{"TBerichtGrafik"});
        QCOMPARE(btext(l.plan, 3), QString("Nass. Regen in der zweiten Halbzeit."));
        // "weiteres ..." pressed on its own page re-reads what was just typed.
        testsupport::type(RE, "Kalt. ");
        testsupport::click(w.btnWeiteres);
        // "Kalt." comes after "Nass.", because the cursor stayed where the last typing ended. The
        // press on the page's own button stores first and reads afterwards, so no word is lost.
        QCOMPARE(RE->toPlainText(), QString("Nass. Kalt. Regen in der zweiten Halbzeit."));
    }

    // The goals page offers a row for every goal scored in play; a shootout's goals have no scorer.
    // Goals stored in extra time of a game decided on penalties keep their rows, and leaving the
    // page asks nothing.
    void goalRowsOfACupGame_data() {
        // Final result, its addition, the result after 90 minutes, the goals stored beforehand and
        // the number of goal rows the page has to offer.
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<QString>("zusatz");
        QTest::addColumn<QString>("nach90");
        QTest::addColumn<QStringList>("tore"); // stored goals: minute and side
        QTest::addColumn<int>("zeilen");
        // Only the two goals of the 1:1 were scored in play. The nine goals of the 5:4 include the
        // shootout and must not become rows.
        QTest::newRow("1:1, 5:4 im Elfmeterschießen") << "5:4"
                                                      << "n.E."
                                                      << "1:1" << QStringList() << 2;
        // The stored goals go up to 2:2 in extra time, which no result field says. The page has to
        // offer four rows for them, not the two of the 90 minutes.
        QTest::newRow("1:1, 2:2 nach Verlängerung, 5:4 im Elfmeterschießen")
            << "5:4"
            << "n.E."
            << "1:1" << QStringList{"30 H", "60 A", "105 H", "118 A"} << 4;
        // The last goal is an own goal by a home player, so it counts for the away side and the
        // game stands at 2:2 as in the row above.
        QTest::newRow("Eigentor in der Verlängerung, 5:4 im Elfmeterschießen")
            << "5:4"
            << "n.E."
            << "1:1" << QStringList{"30 H", "60 A", "105 H", "118 H Eigentor"} << 4;
        // Nothing is known about the score in play. Six rows are offered, fewer than the eight
        // goals of 5:3.
        QTest::newRow("Elfmeterschießen ohne 90-Minuten-Ergebnis") << "5:3"
                                                                   << "n.E."
                                                                   << "" << QStringList() << 6;
        // After extra time without a shootout the final result counts in full: three rows for 2:1,
        // not the two of the 1:1 after 90 minutes.
        QTest::newRow("2:1 nach Verlängerung") << "2:1"
                                               << "n.V."
                                               << "1:1" << QStringList() << 3;
        QTest::newRow("3:0") << "3:0"
                             << ""
                             << "" << QStringList() << 3;
    }
    void goalRowsOfACupGame() {
        QFETCH(QString, ergebnis);
        QFETCH(QString, zusatz);
        QFETCH(QString, nach90);
        QFETCH(QStringList, tore);
        QFETCH(int, zeilen);
        TempProgramFolder tmp;
        const int plan = testsupport::CupBuilder(2).rounds({1}).pair(1, 1, 2).result(1, ergebnis).build();
        // Splitting an empty text gives a list with one empty entry. The second entry is read
        // further down only when there is a result, so the missing one is never touched.
        const QStringList n = nach90.split(':');
        db::execSql(
            {{SpielplanVerz, "Spielplan"}},
            "UPDATE Spielplan SET Zusatz = ?, Tore90V1 = ?, Tore90V2 = ? WHERE PlanID = ? AND SpielNr = 1",
            {zusatz.isEmpty() ? QVariant() : QVariant(zusatz),
             nach90.isEmpty() ? QVariant() : QVariant(n[0].toInt()),
             nach90.isEmpty() ? QVariant() : QVariant(n[1].toInt()), plan});
        int torNr = 0;
        for (const QString& t : tore) {
            // Minute, side and an optional third word. "118 H Eigentor" gives three parts, and
            // more than two parts means an own goal.
            const QStringList f = t.split(' ');
            const bool heim = f[1] == QLatin1String("H");
            testsupport::appendRow(SpielplanVerz, "Torschuetzen",
                                   {{"PlanID", plan},
                                    {"SpielNr", 1},
                                    {"SpielerStamm", 0},
                                    {"VereinStaff", heim ? 1 : 2},
                                    {"Heim", heim},
                                    {"TorNr", ++torNr},
                                    {"Minute", f[0].toInt()},
                                    {"Eigentor", f.size() > 2}});
        }
        OffenerBericht w(plan, 1);
        testsupport::click(w.btnTorschuetzen);
        QCOMPARE(w.seite3->GTore->rowCount(), 1 + zeilen); // the header row and one row per goal
        QStringList minuten;
        // Stops at the rows that exist, so a grid that is too short shows up as a difference in
        // the list below.
        for (int r = 1; r <= int(tore.size()) && r < w.seite3->GTore->rowCount(); ++r)
            minuten << w.seite3->GTore->cell(0, r);
        QStringList erwartet;
        for (const QString& t : tore)
            erwartet << t.section(' ', 0, 0);
        QCOMPARE(minuten, erwartet);
        testsupport::click(w.btnWeiteres); // leaves the page, storing it
        // No answer is queued, so a question about goals that do not fit the result would be
        // reported as a failure. With the 5:4 on the match such a question would be wrong.
        QVERIFY(prompts().allAnswered());
        // Storing the page has kept the goals of extra time and has added none for rows left
        // empty.
        QCOMPARE(anzahl("Torschuetzen", plan), int(tore.size()));
    }

    // Two games of one cup, the first after extra time: each counts its own length, and a new
    // match length of the cup recomputes the stored minutes of both reports after the question.
    void matchLengthBelongsToTheGame() {
        TempProgramFolder tmp;
        // Installed with the program's services at start, not by the report window.
        bericht::minutenRechnerAnmelden();
        // Four clubs and one round with two games, so both games belong to one cup with one match
        // length but need not last equally long.
        const int plan = testsupport::CupBuilder(4)
                             .rounds({2})
                             .pair(1, 1, 2)
                             .pair(2, 3, 4)
                             .result(1, "2:1")
                             .result(2, "1:0")
                             .build();
        // Only game 1 went into extra time, which makes it 120 minutes long; game 2 stays at 90.
        db::execSql({{SpielplanVerz, "Spielplan"}},
                    "UPDATE Spielplan SET Zusatz = 'n.V.' WHERE PlanID = ? AND SpielNr = 1", {plan});
        db::Query v({{SpielplanVerz, "StVereine"}},
                    "SELECT StaffNr, StammNr FROM StVereine WHERE PlanID = ? ORDER BY StaffNr", {plan});
        v.open();
        // Maps a club's position to its master number. Registering players needs both, and the cup
        // builder has handed back only the plan.
        QHash<int, int> stamm;
        for (; !v.eof(); v.next())
            stamm[v.asInt("StaffNr")] = v.asInt("StammNr");
        const int fink = testsupport::registerPlayer(plan, 1, stamm[1], "Fink", "Paul", AktSpielzeit);
        berichtZeile(plan, 1, 1, fink, stamm[1], 1, "H", {{"MinutenGespielt", 120}});
        // Game 2: Adler played through, Berg went off at 60 for Czech, Dorn at 75 for Ernst.
        QList<int> s;
        // Index 0 to 4 is used from here on for these five players of club 3, who plays at home in
        // game 2.
        for (const char* n : {"Adler", "Berg", "Czech", "Dorn", "Ernst"})
            s << testsupport::registerPlayer(plan, 3, stamm[3], n, "", AktSpielzeit);
        // The stored minutes fit 90: Czech comes on at 60 and has 30, Ernst comes on at 75 and has
        // 15, and Adler plays through.
        const QList<QList<QPair<QString, QVariant>>> zeilen{
            {{"MinutenGespielt", 90}},
            {{"Ausgewechselt", true}, {"MinAus", 60}, {"MinutenGespielt", 60}},
            {{"Eingewechselt", true}, {"MinEin", 60}, {"MinutenGespielt", 30}},
            {{"Ausgewechselt", true}, {"MinAus", 75}, {"MinutenGespielt", 75}},
            {{"Eingewechselt", true}, {"MinEin", 75}, {"MinutenGespielt", 15}}};
        for (int i = 0; i < 5; ++i)
            berichtZeile(plan, 2, i + 1, s[i], stamm[3], 3, "H", zeilen[i]);
        // The second and third values are indexes into the player list and not player numbers:
        // Czech (2) for Berg (1), then Ernst (4) for Dorn (3).
        for (auto [minute, ein, aus] : {std::tuple{60, 2, 1}, {75, 4, 3}})
            auswechslung(plan, 2, minute, true, s[ein], s[aus], stamm[3], 3);
        auto gespeichert = [&] {
            QStringList m;
            // Cuts off the field name with its equals sign, 16 characters, so that only the number
            // is left. The order is that of the players above.
            for (int nr : s)
                m << feld(plan, 2, nr, {"MinutenGespielt"}).mid(16);
            return m.join('/');
        };
        auto gezeigt = [](widgets::Grid* G) {
            QStringList m;
            for (int r = 1; r <= 5; ++r)
                m << G->cell(15, r);
            return m.join('/');
        };
        OffenerBericht w(plan, 1);
        widgets::Grid* G = w.seite1->G;
        QComboBox* minuten = w.seite1->cmbMinuteRot;
        QCOMPARE(w.ErgLabel->text(), QString("2 : 1 n.V."));
        // The extra 30 minutes are added for this game: 90 of the cup plus 30. The card panel's
        // list of minutes ends at 120 accordingly.
        QCOMPARE(w.lblSpiellaenge->text(), QString("dieses Spiel: 120 Minuten (n.V.)"));
        QCOMPARE(G->cell(15, 1), QString("120"));
        QCOMPARE(minuten->itemText(minuten->count() - 1), QString("120"));
        testsupport::click(w.btnAuswechslungen);

        testsupport::click(w.btnSpielVor);
        QCOMPARE(w.ErgLabel->text(), QString("1 : 0"));
        QCOMPARE(w.lblSpiellaenge->text(), QString("dieses Spiel: 90 Minuten"));
        testsupport::click(w.btnBericht);
        QCOMPARE(gezeigt(G), QString("90/60/30/75/15"));
        // The list of minutes is cut back to 90 for the game without extra time, so no card can be
        // given in a minute it did not have.
        QCOMPARE(minuten->itemText(minuten->count() - 1), QString("90"));
        // Visits all pages, each of which is stored when it is left. A page still working with the
        // 120 minutes of the game before would change the stored numbers here.
        for (QPushButton* b : {w.btnAuswechslungen, w.btnTorschuetzen, w.btnWeiteres, w.btnBericht})
            testsupport::click(b);
        QCOMPARE(gespeichert(), QString("90/60/30/75/15"));
        QCOMPARE(feld(plan, 1, fink, {"MinutenGespielt"}), QString("MinutenGespielt=120"));

        // The cup's length stored anew: the question says how many reports follow, and the stored
        // minutes of both games are counted with their new lengths in the same step.
        w.cmbSpieldauer->setFocus();
        // Ten steps up in the list take the length from 90 to 80.
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(w.cmbSpieldauer, Qt::Key_Up);
        QCOMPARE(w.cmbSpieldauer->currentText(), QString("80"));
        prompts().expect("Die Spieldauer ändert sich für 2 Spiel(e) mit Spielbericht.", ui::Yes);
        testsupport::click(w.btnSpieldauerSpeichern);
        QVERIFY(prompts().allAnswered());
        QCOMPARE(prompts().last().text,
                 QString("Die Spieldauer ändert sich für 2 Spiel(e) mit Spielbericht.\n"
                         "Die Spielminuten in diesen Spielberichten werden neu berechnet.\n\n"
                         "Soll die Änderung gespeichert werden ?"));
        QCOMPARE(prompts().last().caption, QString("Spieldauer speichern"));
        QCOMPARE(prompts().last().icon, ui::Icon::Question);
        QCOMPARE(prompts().last().defaultButton, ui::No);
        QCOMPARE(w.lblSpiellaenge->text(), QString("dieses Spiel: 80 Minuten"));
        // Counted with 80: Adler 80, Berg still 60, Czech 80 - 60 = 20, Dorn still 75, Ernst 80 -
        // 75 = 5. Whoever went off before the end keeps his minutes.
        QCOMPARE(gespeichert(), QString("80/60/20/75/5"));
        // Game 1 keeps its extra time on top of the new length: 80 + 30 = 110. It is recalculated
        // although game 2 is the one shown.
        QCOMPARE(feld(plan, 1, fink, {"MinutenGespielt"}), QString("MinutenGespielt=110"));
        QCOMPARE(planFeld(plan, "Spieldauer"), QString("80"));
        for (QPushButton* b : {w.btnAuswechslungen, w.btnBericht})
            testsupport::click(b);
        QCOMPARE(gezeigt(G), QString("80/60/20/75/5"));
        testsupport::click(w.btnBericht);
        // A change in the row makes the page work out and store the minutes again. They must come
        // out the same as those written together with the new length.
        clickCell(G, 9, 1); // a yellow card for Adler
        testsupport::click(w.btnAuswechslungen);
        QCOMPARE(gespeichert(), QString("80/60/20/75/5"));

        testsupport::click(w.btnSpielZurueck);
        QCOMPARE(w.lblSpiellaenge->text(), QString("dieses Spiel: 110 Minuten (n.V.)"));
        QCOMPARE(feld(plan, 1, fink, {"MinutenGespielt"}), QString("MinutenGespielt=110"));

        // Answered No, nothing changes: neither the length nor a stored minute.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(w.cmbSpieldauer, Qt::Key_Down);
        QCOMPARE(w.cmbSpieldauer->currentText(), QString("85"));
        prompts().expect("Die Spieldauer ändert sich für 2 Spiel(e) mit Spielbericht.", ui::No);
        testsupport::click(w.btnSpieldauerSpeichern);
        // After "No" the box goes back to the stored length, so it does not show a value that is
        // not in force.
        QCOMPARE(w.cmbSpieldauer->currentText(), QString("80"));
        QCOMPARE(planFeld(plan, "Spieldauer"), QString("80"));
        QCOMPARE(feld(plan, 1, fink, {"MinutenGespielt"}), QString("MinutenGespielt=110"));
        QCOMPARE(gespeichert(), QString("80/60/20/75/5"));
        // The two length questions are all the messages of this test; moving through pages and
        // games has raised none.
        QCOMPARE(prompts().count(), 2);
    }

    // A new match length as the question says it, and the open report shows what is stored at
    // once: a shorter one names what lies beyond its end and counts it to the end (never with 0
    // minutes unasked), "Nein" keeps everything, 0 counts no minutes, the same length is no change.
    void matchLengthAsTheQuestionSays_data() {
        // Keys pressed, answer, question, stored length, then the stored and the shown values. An
        // empty question goes with NoButton and means that nothing may be asked.
        QTest::addColumn<QString>("tasten"); // keys in the length list, from 90
        QTest::addColumn<int>("antwort");    // NoButton: no question
        QTest::addColumn<QString>("frage");
        QTest::addColumn<QString>("dauer");       // stored afterwards
        QTest::addColumn<QString>("gespeichert"); // Adler | Berg | Czech | Dorn | substitution
        QTest::addColumn<QString>("gezeigt");     // Adler's red card and minutes, Berg's minutes
        const QString kopf = "Die Spieldauer ändert sich für 1 Spiel(e) mit Spielbericht.\n";
        const QString neu = "Die Spielminuten in diesen Spielberichten werden neu berechnet.\n";
        const QString ende = "\nSoll die Änderung gespeichert werden ?";
        // The state before any change, with 90 minutes. Adler is sent off at 85, Berg plays
        // through, Czech goes off at 82 and Dorn comes on for him, which leaves Dorn 90 - 82 = 8
        // minutes.
        const QString unveraendert =
            "MinRot=85 MinutenGespielt=85 | MinutenGespielt=90 | MinAus=82 MinutenGespielt=82 | MinEin=82 "
            "MinutenGespielt=8 | 82";
        const QString ueber =
            "\nNach dem neuen Spielende liegen diese Angaben; sie werden auf die letzte Spielminute gesetzt "
            "und bis dahin gezählt:\n"
            "Spiel 1 (TuS Alt - SV Berg): Czech, Ole, ausgewechselt in der 82. Minute (künftig 80. Minute)\n"
            "Spiel 1 (TuS Alt - SV Berg): Dorn, eingewechselt in der 82. Minute (künftig 80. Minute)\n"
            "Spiel 1 (TuS Alt - SV Berg): Adler, Jan, rote Karte in der 85. Minute (künftig 80. Minute)\n";
        // At 80 minutes the events at 82 and 85 lie after the end and are moved to minute 80, in
        // the substitution table as well. Dorn then comes on at 80 and has 0 minutes, which the
        // question has announced.
        QTest::newRow("80, Ja") << "up10" << int(ui::Yes) << kopf + neu + ueber + ende << "80"
                                << "MinRot=80 MinutenGespielt=80 | MinutenGespielt=80 | MinAus=80 "
                                   "MinutenGespielt=80 | MinEin=80 MinutenGespielt=0 | 80"
                                << "80/80/80";
        // The same question answered with "Nein": the length stays 90 and not a single minute is
        // moved.
        QTest::newRow("80, Nein") << "up10" << int(ui::No) << kopf + neu + ueber + ende << "90"
                                  << unveraendert << "85/85/90";
        // A length of 0 means that no minutes are counted. They become null rather than 0, while
        // the minutes of the events stay as they are, so the grid still shows the card at 85 next
        // to empty minutes.
        QTest::newRow("0, Ja") << "home" << int(ui::Yes)
                               << kopf +
                                      "Ohne Spieldauer werden keine Spielminuten gezählt; die gespeicherten "
                                      "Spielminuten dieser Spielberichte werden gelöscht.\n" +
                                      ende
                               << "0"
                               << "MinRot=85 MinutenGespielt=null | MinutenGespielt=null | MinAus=82 "
                                  "MinutenGespielt=null | MinEin=82 MinutenGespielt=null | 82"
                               << "85//";
        // Saving the length that is already stored changes nothing and so asks nothing.
        QTest::newRow("90 again") << "" << int(ui::NoButton) << QString() << "90" << unveraendert
                                  << "85/85/90";
    }
    void matchLengthAsTheQuestionSays() {
        QFETCH(QString, tasten);
        QFETCH(int, antwort);
        QFETCH(QString, frage);
        QFETCH(QString, dauer);
        QFETCH(QString, gespeichert);
        QFETCH(QString, gezeigt);
        TempProgramFolder tmp;
        bericht::minutenRechnerAnmelden();
        const Liga l = geladeneLiga();
        const int adler = l.heim[0], berg = l.heim[1], czech = l.gast[0];
        const int dorn = testsupport::registerPlayer(l.plan, 2, l.stamm[1], "Dorn", "", "2025/2026");
        berichtZeile(l.plan, 1, 1, adler, l.stamm[0], 1, "H",
                     {{"Rot", true}, {"MinRot", 85}, {"GrundRot", "Foulspiel"}, {"MinutenGespielt", 85}});
        berichtZeile(l.plan, 1, 2, berg, l.stamm[0], 1, "H", {{"MinutenGespielt", 90}});
        // The running number starts at 1 again for the away side, as each side has its own list.
        berichtZeile(l.plan, 1, 1, czech, l.stamm[1], 2, "A",
                     {{"Ausgewechselt", true}, {"MinAus", 82}, {"MinutenGespielt", 82}});
        berichtZeile(l.plan, 1, 2, dorn, l.stamm[1], 2, "A",
                     {{"Eingewechselt", true}, {"MinEin", 82}, {"MinutenGespielt", 8}});
        // Dorn for Czech on the away side. Its minute is stored three times: here, in MinAus and
        // in MinEin, and all three have to move together.
        auswechslung(l.plan, 1, 82, false, dorn, czech, l.stamm[1], 2);
        OffenerBericht w(l.plan, 1);
        widgets::Grid* G = w.seite1->G;
        QCOMPARE(G->cell(15, 1), QString("85"));
        w.cmbSpieldauer->setFocus();
        // The list is worked with the keyboard: ten steps up give 80, Home goes to the first
        // entry, 0, and any other value leaves 90 alone.
        if (tasten == "up10")
            for (int i = 0; i < 10; ++i)
                QTest::keyClick(w.cmbSpieldauer, Qt::Key_Up);
        if (tasten == "home") QTest::keyClick(w.cmbSpieldauer, Qt::Key_Home);
        // The whole question is queued as the expected text, so each line naming a player and his
        // new minute is checked too.
        if (antwort != int(ui::NoButton)) prompts().expect(frage, ui::Button(antwort));
        testsupport::click(w.btnSpieldauerSpeichern);
        QVERIFY(prompts().allAnswered());
        QCOMPARE(prompts().texts(), frage.isEmpty() ? QStringList() : QStringList{frage});
        QCOMPARE(planFeld(l.plan, "Spieldauer"), dauer);
        QCOMPARE(w.cmbSpieldauer->currentText(), dauer);
        db::Query q({{SpielplanVerz, "Auswechslungen"}}, "SELECT Minute FROM Auswechslungen WHERE PlanID = ?",
                    {l.plan});
        q.open();
        // The order is Adler, Berg, Czech, Dorn and the minute of the substitution, which is read
        // from its own table.
        QCOMPARE(feld(l.plan, 1, adler, {"MinRot", "MinutenGespielt"}) + " | " +
                     feld(l.plan, 1, berg, {"MinutenGespielt"}) + " | " +
                     feld(l.plan, 1, czech, {"MinAus", "MinutenGespielt"}) + " | " +
                     feld(l.plan, 1, dorn, {"MinEin", "MinutenGespielt"}) + " | " + q.asString("Minute"),
                 gespeichert);
        // Shown without another click.
        QCOMPARE(G->cell(11, 1) + "/" + G->cell(15, 1) + "/" + G->cell(15, 2), gezeigt);
    }

    // A cup game after extra time: the game counts 120 minutes while the cup keeps 90, minutes
    // after 90 count, the card panel offers them, and a leaving mark without a minute reaches the
    // text and the print.
    void cupGameAfterExtraTime() {
        TempProgramFolder tmp;
        const int plan = testsupport::CupBuilder(2)
                             .rounds({1})
                             .pair(1, 1, 2)
                             .result(1, "2:1")
                             .gameDate(1, "12.09.2026", "19:00")
                             .build();
        db::execSql({{SpielplanVerz, "Spielplan"}},
                    "UPDATE Spielplan SET Zusatz = 'n.V.' WHERE PlanID = ? AND SpielNr = 1", {plan});
        db::Query v({{SpielplanVerz, "StVereine"}},
                    "SELECT StammNr FROM StVereine WHERE PlanID = ? ORDER BY StaffNr", {plan});
        v.open();
        // The rows are sorted by position, so the first is the home club and the second the away
        // club of the only game.
        const int v1 = v.asInt("StammNr");
        v.next();
        const int v2 = v.asInt("StammNr");
        testsupport::registerPlayer(plan, 1, v1, "Adler", "Jan", AktSpielzeit);
        const int berg = testsupport::registerPlayer(plan, 1, v1, "Berg", "", AktSpielzeit);
        const int ernst = testsupport::registerPlayer(plan, 1, v1, "Ernst", "Udo", AktSpielzeit);
        testsupport::registerPlayer(plan, 2, v2, "Czech", "Ole", AktSpielzeit);
        OffenerBericht w(plan, 1);
        QCOMPARE(w.lblSpielart->text(), QString("Pokalspiel"));
        QCOMPARE(w.ErgLabel->text(), QString("2 : 1 n.V."));
        // The box shows the length that holds for the whole cup; the label next to it shows what
        // this game really lasted.
        QCOMPARE(w.cmbSpieldauer->currentText(), QString("90"));
        QCOMPARE(w.lblSpiellaenge->text(), QString("dieses Spiel: 120 Minuten (n.V.)"));
        widgets::Grid* G = w.seite1->G;
        waehle(w, 1); // Adler
        waehle(w, 1); // Berg
        waehle(w, 1); // Ernst
        testsupport::click(w.seite1->LMDShapeButton1);
        QCOMPARE(G->cell(15, 1), QString("120"));
        QComboBox* minuten = w.seite1->cmbMinuteRot;
        QCOMPARE(minuten->itemText(minuten->count() - 1), QString("120"));

        // Berg on for Adler in minute 100, typed into the minute cell.
        testsupport::click(w.btnAuswechslungen);
        // From here on, changes in extra time: minute 100 lies beyond the 90 of the cup but inside
        // the 120 of this game, so it has to be taken without a message.
        TBerichtWechsel* s2 = w.seite2;
        clickCell(s2->GHeim, 0, 2); // Berg on
        clickCell(s2->GHeim, 0, 1); // Adler off
        tippe(s2->GEinAus, 0, 1, "100");
        testsupport::click(w.btnBericht);
        QCOMPARE(prompts().count(), 0);
        QCOMPARE(G->cell(15, 1), QString("100"));
        // Adler is on the pitch for 100 minutes, Berg for the rest, 120 - 100 = 20.
        QCOMPARE(G->cell(15, 2), QString("20"));
        // A red card for Berg in minute 110, chosen from the panel's list by the keyboard.
        clickCell(G, 11, 2);
        QVERIFY(w.seite1->PnlMinuteRot->isVisible());
        w.seite1->cmbMinuteRot->setFocus();
        // End goes to the last minute, 120, and ten steps up lead to 110. This only works because
        // the list reaches beyond 90.
        QTest::keyClick(w.seite1->cmbMinuteRot, Qt::Key_End);
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(w.seite1->cmbMinuteRot, Qt::Key_Up);
        QCOMPARE(w.seite1->cmbMinuteRot->currentText(), QString("110"));
        testsupport::click(w.seite1->btnMinuteSpeichern);
        QCOMPARE(G->cell(11, 2), QString("110"));
        // Berg came on at 100 and is sent off at 110, so 10 minutes remain.
        QCOMPARE(G->cell(15, 2), QString("10"));
        // Ernst left, the minute unknown ("0").
        clickCell(G, 14, 3);
        // Leaving the match hurt uses the same panel as the cards. The minute is left at 0, and
        // the mark must still be set.
        QVERIFY(w.seite1->PnlMinuteRot->isVisible());
        QCOMPARE(w.seite1->cmbMinuteRot->currentText(), QString("0"));
        testsupport::click(w.seite1->btnMinuteSpeichern);
        QCOMPARE(G->cellColor(14, 3), ui::color(ui::clRed));
        clickCell(G, 9, 1); // yellow for Adler
        ablegen(w.grab(), "matchreport_cup_lineup.png");
        testsupport::click(w.btnAuswechslungen);
        ablegen(w.grab(), "matchreport_cup_substitutions.png");
        QCOMPARE(feld(plan, 1, berg, {"MinRot", "MinutenGespielt"}),
                 QString("MinRot=110 MinutenGespielt=10"));
        // A leaving mark without a minute is stored as -1. That tells it apart from 0, which
        // stands for a player who did not leave. His minutes are not cut, so he has all 120.
        QCOMPARE(feld(plan, 1, ernst, {"MinVerletzt", "MinutenGespielt"}),
                 QString("MinVerletzt=-1 MinutenGespielt=120"));

        // Goals in extra time.
        testsupport::click(w.btnAusw);
        waehle(w, 1); // Czech
        testsupport::click(w.btnTorschuetzen);
        TBerichtTore* s3 = w.seite3;
        // Goal row, side and list row: Adler, Czech and Berg. The score runs 1 : 0, 1 : 1, 2 : 1
        // and ends at the result, so leaving the page raises no question.
        for (auto [row, heim, liste] : {std::tuple{1, true, 2}, {2, false, 2}, {3, true, 3}}) {
            s3->GTore->setCurrentCell(2, row);
            clickCell(heim ? s3->GTHeim : s3->GTAusw, 0, liste);
        }
        // The minutes are typed after the scorers are chosen. The last, 113, lies in extra time
        // and has to appear in the text.
        for (auto [row, minute] : {std::pair{1, "12"}, {2, "88"}, {3, "113"}})
            tippe(s3->GTore, 0, row, minute);
        ablegen(w.grab(), "matchreport_cup_goals.png");
        testsupport::click(w.btnWeiteres);
        testsupport::click(w.seite4->btnBerichtAusgabe);
        const QString text = w.seite4->RE->toPlainText();
        QVERIFY2(text.contains("Rote Karten\n110. Min., Berg; Verein 1\n"), qPrintable(text));
        // With the minute unknown, the text leaves it out and names just the player and his club,
        // unlike the red card above with its 110.
        QVERIFY2(text.contains("ausgeschieden\nErnst, U.; Verein 1\n"), qPrintable(text));
        QVERIFY2(text.contains("100.Min., Berg für Adler, J., Verein 1"), qPrintable(text));
        QVERIFY2(text.contains("2 : 1, 113. Min., Berg"), qPrintable(text));
        QVERIFY2(text.contains("Verein 1 - Verein 2     2 : 1 n.V."), qPrintable(text));

        // The print marks Ernst as having left.
        BerichteVerz = testsupport::reportTemplateFolder();
        // Collects the printed documents in place of a printer, so it has to exist before the
        // print button is pressed.
        testsupport::RenderingRunner rr;
        testsupport::click(w.btnDrucken);
        QCOMPARE(rr.docs.size(), 1);
        const QStringList spieler = testsupport::sectionTexts(rr.docs.first(), "spieler");
        // The plus sign marks a player who left. Exactly one is expected, since Ernst alone has
        // the mark.
        QCOMPARE(spieler.count("+"), 1);
        QVERIFY(spieler.contains("Ernst, Udo"));
        const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR");
        if (!dir.isEmpty()) report::exportPdf(rr.docs.first(), QDir(dir).filePath("spielbericht_pokal.pdf"));
    }

    // The toolbar buttons have pictures of their own, and the goal-type panel's title strip has
    // the title colour with white text.
    void picturesAndPanelTitle() {
        TempProgramFolder tmp;
        const Liga l = geladeneLiga();
        OffenerBericht w(l.plan, 1);
        auto bild = [](QToolButton* b) { return b->icon().pixmap(32, 32).toImage(); };
        // The picture that stands for a button without one of its own. A button that fell back to
        // it would be found by the comparison below.
        const QImage neutral = ui::buttonPicture(-1).toImage();
        QList<QImage> bilder;
        for (QToolButton* b : {w.btnDrucken, w.btnDruckLeer, w.btnLoeschen, w.btnSpielerUebernehmen}) {
            QVERIFY2(bild(b) != neutral, qPrintable(b->objectName()));
            // Compared with the pictures collected so far, so that no two of the four buttons look
            // alike.
            QVERIFY2(!bilder.contains(bild(b)), qPrintable(b->objectName()));
            bilder << bild(b);
        }
        testsupport::click(w.btnTorschuetzen);
        testsupport::click(w.btnTorArt);
        auto* titel = w.seite3->PnlTorart->findChild<QLabel*>();
        QVERIFY(titel && titel->text() == "Torart");
        const QImage strip = titel->grab().toImage();
        // A point close to the corner, clear of the text, so that it shows the background of the
        // strip.
        QCOMPARE(strip.pixelColor(2, 2), ui::color(ui::kTitleColour));
        QCOMPARE(titel->palette().color(QPalette::WindowText), ui::color(ui::clWhite));
        // As the window shows it: the strip in the title colour, its text drawn white.
        const QImage fenster = w.grab().toImage();
        // The same point in the coordinates of the window. Grabbing the label alone could hide a
        // background painted by one of its parents, so the whole window is looked at as well.
        const QPoint ecke = titel->mapTo(&w, QPoint(2, 2));
        QCOMPARE(fenster.pixelColor(ecke), ui::color(ui::kTitleColour));
        bool weiss = false;
        // Stops at the first pure white pixel. The background is the title colour, so white can
        // only come from the text.
        for (int x = 0; x < strip.width() && !weiss; ++x)
            for (int y = 0; y < strip.height() && !weiss; ++y)
                weiss = strip.pixelColor(x, y) == QColor(Qt::white);
        QVERIFY(weiss);
    }

    // A target that does not exist: the window says so and closes itself instead of staying open
    // without a match.
    void missingPlanCloses() {
        TempProgramFolder tmp;
        BerichtDirekt = true;
        BerichtPlanID = 99;
        prompts().expect("wurde nicht gefunden", ui::Ok);
        TBerichtStart1 w;
        testsupport::showWindow(&w);
        // Waits for the window to go, since closing may run through the event loop after it was
        // shown.
        QTRY_VERIFY(!w.isVisible());
    }
};

// Supplies the main function for this class. The class is declared in a source file and not in a
// header, so its generated meta-object code has to be included after it.
ZELTRA_TEST_MAIN(TestReportWindow)
#include "tst_report_window.moc"
