// The schedule wizard driven offscreen through its controls: set-up, club choice, pairing entry,
// dates and kick-off times, saving, and the rows it writes.
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/ui/colors.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/list_box.h"
#include "schedule/wizard/duplicate_name_dialog.h"
#include "schedule/wizard/wizard_calendar.h"
#include "schedule/wizard/wizard_save.h"
#include "schedule/wizard/wizard_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/master_data.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <functional>

using testsupport::addClub;
using testsupport::addClubs;
using testsupport::click;
using testsupport::prompts;
using testsupport::runner;
using testsupport::TempProgramFolder;

namespace {

// Clubs taken in this order get the staff numbers 1 to 4, so tests that pass this list to
// takeClubs() can click Adler as 1 and Dynamo as 4.
const QStringList kClubs{"Adler", "Borussia", "Concordia", "Dynamo"};

// The four clubs of kClubs and one inactive club.
void stammVereine() {
    // The inactive club makes five stored clubs, so a club list of four shows that the window
    // filters on "Aktiv".
    addClubs(kClubs);
    addClub("Inaktiv", {{"Aktiv", false}});
}

// Stores a kick-off scheme with two periods, 1.8. to 15.12. at 15:00 and 1.3. to 30.6. at 15:30.
// The differing times reveal which period a date was matched to.
void addScheme() {
    db::Table t(StammVerz, "Anstoss");
    t.open();
    t.append();
    t.setString("Bezeichnung", "Herbst und Frühjahr");
    t.setInt("TagVon1", 1);
    t.setInt("MonatVon1", 8);
    t.setInt("TagBis1", 15);
    t.setInt("MonatBis1", 12);
    t.setString("Zeit1", "15:00");
    t.setInt("TagVon2", 1);
    t.setInt("MonatVon2", 3);
    t.setInt("TagBis2", 30);
    t.setInt("MonatBis2", 6);
    t.setString("Zeit2", "15:30");
    t.post();
}

// Looks up the master number by name, so the tests needn't assume which numbers the table hands
// out.
int stammNr(const QString& name) {
    db::Query q({{StammVerz, "Vereine"}}, "SELECT VLfdNr FROM Vereine WHERE VereinName = ?", {name});
    q.open();
    return q.asInt("VLfdNr");
}

// Compares part 1 of an entry, the name; part 0 holds the master number. The result goes straight
// into clickEntry(), so the name has to be in the list.
int rowOf(widgets::ListBox* l, const QString& name) {
    for (int i = 0; i < l->count(); ++i)
        if (l->part(i, 1) == name) return i;
    return -1;
}

// Row 0 of VGrid is not a club, so a club's staff number is also its row: the first club taken is
// at cell(0, 1).
void clickClub(TfrmErstStart& w, int staffNr) {
    testsupport::clickCell(w.VGrid, w.VGrid->indexOf(0, staffNr));
}

// Fills the set-up page and goes on to the club page.
void setUp(TfrmErstStart& w, const QString& name, int clubs, QRadioButton* kind = nullptr) {
    // The kind is clicked before the club count is chosen because a kind can refill the count
    // list, as cup mode does. The answer to the confirmation is queued before the click that
    // raises it.
    testsupport::type(w.EdBezeichnung, name);
    if (kind) click(kind);
    testsupport::chooseEntry(w.cmbAnzVer, QString::number(clubs));
    testsupport::chooseEntry(w.cmbSpielzeit, "2004/2005");
    prompts().expect("Überprüfen Sie Ihre Eingaben!", ui::Yes);
    click(w.btnOK1);
}

// The order of `names` matters: the first club taken becomes staff number 1, the next one 2, and
// so on. The row is looked up again for each name.
void takeClubs(TfrmErstStart& w, const QStringList& names) {
    for (const QString& n : names)
        testsupport::clickEntry(w.StammListe, rowOf(w.StammListe, n), 1);
}

// A free plan "Freundschaft" of four clubs with one game, brought to the save page.
void zurSpeicherSeite(TfrmErstStart& w) {
    // RadioButton5 gives a plan without completeness control, so going on with a single game
    // raises no "Sie haben erst" box. The question in setUp() is therefore the one prompt on this
    // path, which failedSaveSaysSo() relies on when it counts prompts.
    setUp(w, "Freundschaft", 4, w.RadioButton5);
    takeClubs(w, kClubs);
    click(w.btnSpielplan1);
    clickClub(w, 1);
    clickClub(w, 2);
    click(w.btnSpielplan2);
    click(w.btnSpeichernSeite);
}

// A program folder with the clubs of stammVereine() and what `mehr` stores besides.
struct Stamm {
    // Members are constructed before the constructor body runs, so `folder` already exists when
    // the clubs and the extra data are written, although it is declared further down.
    explicit Stamm(const std::function<void()>& mehr) {
        stammVereine();
        if (mehr) mehr();
    }
    TempProgramFolder folder;
};
// The wizard opened on such a folder (the window reads the folder while it is built).
struct Assistent : Stamm, TfrmErstStart {
    // Base classes are built in the order they are declared: Stamm fills the folder, then the
    // window is constructed on it. Destruction runs the other way round, so the window is gone
    // before its folder. Swapping the two bases would break both.
    explicit Assistent(const std::function<void()>& mehr = {}) : Stamm(mehr) {
        testsupport::showWindow(this);
    }
};

// Counts rows of a table in the plan folder. Table and condition become part of the SQL text,
// while values go through `params`; the condition "1 = 1" counts the whole table.
int count(const QString& table, const QString& where, const QVariantList& params) {
    db::Query q({{SpielplanVerz, table}},
                QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(table, where), params);
    q.open();
    return q.asInt("n");
}

} // namespace

// Each test works on its own temporary program folder and steers the real window by clicks and
// typing, then checks labels, grids and finally the stored rows. Message boxes are answered by the
// fake behind prompts(): a test queues an expected excerpt and the button to press before the
// action that raises the box. The slots ending in _data supply the rows for the test of the same
// name. Most tests end with the "nicht gespeichert" question, answered Yes so that the window
// really closes.
class TestWizardStart : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and every data row, so queued answers and
    // recorded prompts don't leak from one case into the next.
    void init() { prompts().reset(); }
    void openingState();
    void kindsAndCupMode();
    void wholeLeagueCreated();
    void duplicatePairingAndRemoval();
    void clubChoiceLimitsAndRename();
    void renameDialogKeepsPageAndData();
    void tooManyClubsAfterLoweringCount();
    void incompletePlanSaved_data();
    void incompletePlanSaved();
    void freePlanDays();
    void failedSaveSaysSo();
    void saveBarsStartEmpty_data();
    void saveBarsStartEmpty();
    void datesTakenFromStoredPlan();
    void missingKickOffTable();
    void noMasterClubsCloses();
    void closingAsksWhenUnsaved();
};

// Builds folder and window by hand, because the two scoring defaults have to be set before the
// window is constructed and fills its boxes.
void TestWizardStart::openingState() {
    TempProgramFolder folder;
    stammVereine();
    // Games whose plan row is gone are left to the start-up repairs.
    db::execSql({{SpielplanVerz, "Spielplan"}}, "INSERT INTO Spielplan (PlanID, SpielNr) VALUES (77, 1)");
    // These globals outlive the test. They lead to "Zweipunktewertung" and "Tordifferenz" being
    // preselected below.
    StandardDreiPunkte = false;
    StandardTorDifferenz = true;
    TfrmErstStart w;
    testsupport::showWindow(&w);
    QCOMPARE(count("Spielplan", "PlanID = 77", {}), 1);
    QCOMPARE(w.windowTitle(), QStringLiteral("ZELTRA 6 - Spielplan erstellen"));
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
    QVERIFY(w.RadioButton1->isChecked());
    QVERIFY(w.RadioButton3->isChecked());
    QCOMPARE(w.cmbAnzVer->currentText(), QStringLiteral("16"));
    QCOMPARE(w.cmbAnzVer->count(), 22);
    // The choices run from 0 to the club count: 16 clubs give 17 entries, and the 5 clubs chosen
    // further down give 6.
    QCOMPARE(w.cmbAufsteiger->count(), 17);
    QCOMPARE(w.cmbPktWertung->currentText(), QStringLiteral("Zweipunktewertung"));
    QCOMPARE(w.cmbTorWertung->currentText(), QStringLiteral("Tordifferenz"));
    const int y = QDate::currentDate().year();
    // The seasons run backwards from next year's to the one a hundred years ago: entry i starts in
    // year y + 1 - i, so entry 1 is the current season and entry 101 starts in y - 100. That makes
    // 102 entries.
    QCOMPARE(w.cmbSpielzeit->count(), 102);
    QCOMPARE(w.cmbSpielzeit->itemText(0), QStringLiteral("%1/%2").arg(y + 1).arg(y + 2));
    QCOMPARE(w.cmbSpielzeit->currentText(), QStringLiteral("%1/%2").arg(y).arg(y + 1));
    QCOMPARE(w.cmbSpielzeit->itemText(101), QStringLiteral("%1/%2").arg(y - 100).arg(y - 99));
    QCOMPARE(w.Edit1->text(), QStringLiteral("0"));
    // Active master clubs by name, without the placeholder club.
    QCOMPARE(w.StammListe->count(), 4);
    QCOMPARE(w.StammListe->part(0, 1), QStringLiteral("Adler"));
    QCOMPARE(w.StammListe->part(0, 0).toInt(), stammNr("Adler"));
    QVERIFY(!w.btnOK1->isEnabled());
    testsupport::type(w.EdBezeichnung, "   ");
    QVERIFY(!w.btnOK1->isEnabled()); // blanks count as empty
    testsupport::type(w.EdBezeichnung, " Kreisliga ");
    QVERIFY(w.btnOK1->isEnabled());
    // The name is kept trimmed, without the blanks typed around it.
    QCOMPARE(w.ErstBezeichnung, QStringLiteral("Kreisliga"));
    testsupport::chooseEntry(w.cmbAnzVer, "5");
    QCOMPARE(w.cmbAbsteiger->count(), 6);
    QCOMPARE(w.cmbAbsteiger->currentText(), QStringLiteral("0"));
    // No answer: only the games label is set.
    prompts().expect("Sind alle Angaben korrekt ?", ui::No);
    click(w.btnOK1);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
    // Typing a name is enough to make the plan count as unsaved, so closing asks.
    prompts().expect("nicht gespeichert", ui::Yes);
    w.close();
}

// Switches through the kinds and checks that each click resets the type letter, the control flag
// and the hint, and that leaving cup mode brings back the league settings.
void TestWizardStart::kindsAndCupMode() {
    Assistent w;
    click(w.RadioButton4);
    QCOMPARE(w.StaffelTyp, QStringLiteral("D"));
    QVERIFY(w.Kontrolle);
    QVERIFY(w.lblArtHinweis->text().startsWith("die Verdoppelung"));
    click(w.RadioButton5);
    QCOMPARE(w.StaffelTyp, QStringLiteral("E"));
    QVERIFY(!w.Kontrolle);
    QCOMPARE(
        w.lblArtHinweis->text(),
        QStringLiteral(
            "beliebiger Spielplan - keine Erfassungskontrolle - keine automatische Rückrundenerstellung"));
    click(w.RadioButton2);
    QCOMPARE(w.PlanModus, QStringLiteral("P"));
    QVERIFY(w.PokalModus);
    // Cup mode offers 997 club counts in place of the league's 22, yet the selected 16 survives
    // the refill.
    QCOMPARE(w.cmbAnzVer->count(), 997);
    QCOMPARE(w.cmbAnzVer->currentText(), QStringLiteral("16"));
    QVERIFY(!w.cmbAufsteiger->isEnabled());
    QVERIFY(!w.RadioButton3->isEnabled());
    QVERIFY(w.lblArtHinweis->text().isEmpty());
    // Going on in cup mode leads to the participant page; "zurück zum Anfang" returns.
    testsupport::type(w.EdBezeichnung, "Kreispokal");
    // Neither count nor season is chosen here, so the page title below must show the 16
    // participants left over from the opening state.
    prompts().expect("Überprüfen Sie Ihre Eingaben!", ui::Yes);
    click(w.btnOK1);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet9);
    QCOMPARE(w.lblPokalTitel->text(),
             QStringLiteral(" Auswahl der Vereine für Pokalwettbewerb - 16 Teilnehmer"));
    // Going back to the start page is itself confirmed by a warning; Yes carries it out.
    prompts().expect("W A R N U N G", ui::Yes);
    click(w.btnZurueckAnfang9);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
    click(w.RadioButton1);
    QCOMPARE(w.StaffelTyp, QStringLiteral("S"));
    QVERIFY(w.RadioButton3->isChecked());
    QVERIFY(w.lblArtHinweis->text().startsWith("normaler Spielplan"));
    prompts().expect("nicht gespeichert", ui::Yes);
    w.close();
}

// Follows a league of four from set-up to the stored rows. Four clubs playing each other home and
// away make 4 x 3 = 12 games on 6 matchdays. The test enters the 6 games of the first half, and
// the wizard adds the 6 return games.
void TestWizardStart::wholeLeagueCreated() {
    Assistent w(addScheme);
    setUp(w, "Kreisliga A", 4);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet2);
    QCOMPARE(w.lblName->text(), QStringLiteral("Auswahl der Vereine für Kreisliga A  Spielzeit 2004/2005"));
    QCOMPARE(w.Staffelliste->headerItem()->text(1), QStringLiteral("Vereine  Kreisliga A"));
    QCOMPARE(w.Label2->text(), QStringLiteral("0 von 4 Vereinen übernommen"));
    QCOMPARE(w.SpieleLabel->text(), QStringLiteral("0 von 12 Spielen erfasst"));
    QVERIFY(!w.btnSpielplan1->isEnabled());
    // The clubs are taken out of alphabetical order, so that staff numbers differ from positions
    // in the master list and a mix-up of the two would show.
    takeClubs(w, {"Dynamo", "Adler", "Borussia", "Concordia"});
    QCOMPARE(w.Label2->text(), QStringLiteral("4 von 4 Vereinen übernommen"));
    QCOMPARE(w.Bar1->value(), 4);
    QVERIFY(w.btnSpielplan1->isEnabled());
    // The master list is closed at the full count.
    testsupport::clickEntry(w.StammListe, 0, 1);
    QCOMPARE(w.Staffelliste->count(), 4);

    click(w.btnSpielplan1);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet4);
    // Adding games by hand belongs to free plans. Here the button is hidden and the panel is 57
    // high; freePlanDays() sees it at 103.
    QVERIFY(w.btnSpielHinzufuegen->isHidden());
    QCOMPARE(w.PnlKnoepfe->height(), 57);
    QCOMPARE(w.VGrid->cell(0, 1), QStringLiteral("Dynamo"));
    QCOMPARE(w.SpTagLabel->text(), QStringLiteral("1. Spieltag"));
    // PlanGrid has one row per game, with the home club in column 1 and the away club in column 2.
    // The coloured cell is the home slot of the first game, where the next clicked club lands.
    QCOMPARE(w.PlanGrid->cellColor(1, 0), ui::color(ui::clAqua));
    // Dynamo 1, Adler 2, Borussia 3, Concordia 4.
    const int days[3][2][2] = {{{1, 2}, {3, 4}}, {{1, 3}, {4, 2}}, {{4, 1}, {2, 3}}};
    // The three days hold each of the six possible pairings once. The box for the complete plan
    // comes with the very last click, since that sixth game also brings its return game and lifts
    // the count from 10 to 12.
    for (int d = 0; d < 3; ++d) {
        if (d) click(w.btnSpieltagVor);
        for (int g = 0; g < 2; ++g) {
            clickClub(w, days[d][g][0]);
            if (d == 2 && g == 1) prompts().expect("Der Spielplan wurde vollständig erfasst !", ui::Ok);
            clickClub(w, days[d][g][1]);
        }
    }
    // Red marks a club that already plays on the day shown.
    QCOMPARE(w.VGrid->cellColor(0, 1), ui::color(ui::clRed));
    QCOMPARE(w.SpieleLabel->text(), QStringLiteral("12 von 12 Spielen erfasst"));
    // Day 3 is still on screen; its first pairing was {4, 1}, so Concordia is at home to Dynamo.
    QCOMPARE(w.PlanGrid->cell(1, 0), QStringLiteral("Concordia"));
    QCOMPARE(w.PlanGrid->cell(2, 0), QStringLiteral("Dynamo"));

    click(w.btnSpielplan2);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet7);
    QCOMPARE(w.TerminListe->count(), 6);
    // With no date entered yet, the calendar opens on 1 July of the season's first year.
    QCOMPARE(w.Kalender->datum(), QDate(2004, 7, 1));
    // "< keine >", then the schemes in table order: the created ones, ours last.
    QCOMPARE(w.cmbZeit->itemText(w.cmbZeit->count() - 1), QStringLiteral("Herbst und Frühjahr"));
    QCOMPARE(w.cmbZeit->currentText(), QStringLiteral("< keine >"));
    QCOMPARE(w.cmbZeit->currentIndex(), 0);
    testsupport::chooseEntry(w.cmbZeit, "Herbst und Frühjahr");
    QCOMPARE(w.AnstossGrid->rowTexts(1), (QStringList{"1.8.", "15.12.", "15:00"}));
    QCOMPARE(w.AnstossGrid->rowTexts(2), (QStringList{"1.3.", "30.6.", "15:30"}));
    // No marked day: the weekly fill asks for one.
    w.TerminListe->setItemIndex(-1);
    // Both the current row and the highlight are taken away, so that the list has no marked day by
    // either measure.
    w.TerminListe->clearSelection();
    prompts().expect("Markieren Sie einen Spieltag !", ui::Ok);
    click(w.btnTermineErgaenzen);
    testsupport::clickEntry(w.TerminListe, 0, 1);
    // Clicking a date gives it to the marked day, and the time comes from the scheme: 14 August
    // lies between 1.8. and 15.12., hence 15:00.
    testsupport::clickDate(w.Kalender->Kalender, QDate(2004, 8, 14));
    QCOMPARE(w.TerminListe->item(0), QStringLiteral("1. Spieltag;Sa;14.08.2004;15:00"));
    click(w.btnTermineErgaenzen);
    // The fill goes on in weekly steps from day 1: day 6 is 14 August plus 5 x 7 days, which is 18
    // September.
    QCOMPARE(w.TerminListe->item(5), QStringLiteral("6. Spieltag;Sa;18.09.2004;15:00"));
    // Day 3 moves into the spring; day 4 loses its date.
    testsupport::clickEntry(w.TerminListe, 2, 1);
    testsupport::clickDate(w.Kalender->Kalender, QDate(2005, 3, 19));
    // 19 March falls into the second period, 1.3. to 30.6., so the time changes to 15:30 along
    // with the date.
    QCOMPARE(w.TerminListe->item(2), QStringLiteral("3. Spieltag;Sa;19.03.2005;15:30"));
    // A double click on a day clears its date and its time together.
    testsupport::doubleClickCell(w.TerminListe, w.TerminListe->model()->index(3, 1));
    QCOMPARE(w.TerminListe->item(3), QStringLiteral("4. Spieltag;;;"));

    click(w.btnSpeichernSeite);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet6);
    prompts().expect("Der Spielplan wurde gespeichert !", ui::Ok);
    click(w.btnSpeichern);
    QVERIFY(prompts().allAnswered());
    QVERIFY(!w.btnSpeichern->isEnabled());
    QVERIFY(w.Gespeichert);
    // The pages have to be usable again once the save is over, just as after a failed one.
    QVERIFY(w.PageControl1->isEnabled());

    db::Query p({{SpielplanVerz, "PlanID"}}, "SELECT * FROM PlanID");
    p.open();
    QCOMPARE(p.recordCount(), 1);
    // The stored number ties the tables together; the queries below use it to pick out this plan's
    // rows.
    const int plan = p.asInt("IDNr");
    QCOMPARE(p.asString("Bezeichnung"), QStringLiteral("Kreisliga A"));
    QCOMPARE(p.asString("Spielzeit"), QStringLiteral("2004/2005"));
    QCOMPARE(p.asInt("Vereine"), 4);
    QCOMPARE(p.asInt("Spieltage"), 6);
    QCOMPARE(p.asInt("AnzSpiele"), 12);
    QCOMPARE(p.asString("StaffelTyp"), QStringLiteral("S"));
    QVERIFY(p.asBool("Kontrolle"));
    // Compared with the global instead of a fixed value, because openingState() changes it for the
    // tests that run later.
    QCOMPARE(p.asBool("Dreipunkte"), StandardDreiPunkte);
    QCOMPARE(p.asInt("Aufsteiger"), 0);

    db::Query g(
        {{SpielplanVerz, "Spielplan"}},
        "SELECT SpielNr, Spieltag, Verein1, Verein2, Verein1Stamm, Verein2Stamm, Datum, Zeit, SpielNrRueck "
        "FROM Spielplan WHERE PlanID = ? ORDER BY SpielNr",
        {plan});
    g.open();
    QCOMPARE(g.recordCount(), 12);
    QCOMPARE(g.asInt("Verein1"), 1);
    QCOMPARE(g.asInt("Verein2"), 2);
    QCOMPARE(g.asInt("Verein1Stamm"), stammNr("Dynamo"));
    QCOMPARE(g.asInt("Verein2Stamm"), stammNr("Adler"));
    QCOMPARE(g.asDate("Datum"), QDate(2004, 8, 14));
    QCOMPARE(g.asString("Zeit"), QStringLiteral("15:00"));
    // A return game is numbered half the plan later: game 1 + 6 = 7.
    QCOMPARE(g.asInt("SpielNrRueck"), 7);
    // moveTo() counts from 0, so 6 is the seventh record. With two games a day, games 7 and 8 make
    // up day 4.
    g.moveTo(6); // game 7: the return of game 1 on day 4, without date
    QCOMPARE(g.asInt("Spieltag"), 4);
    QCOMPARE(g.asInt("Verein1"), 2);
    QCOMPARE(g.asInt("Verein2"), 1);
    // Day 4 lost its date above; an empty date reads as 0.0 here.
    QCOMPARE(g.asDouble("Datum"), 0.0);
    QCOMPARE(g.asString("Zeit"), QString());
    // Record 4 is game 5, the first of day 3, so it must carry the spring date and time.
    g.moveTo(4); // game 5, day 3
    QCOMPARE(g.asDate("Datum"), QDate(2005, 3, 19));
    QCOMPARE(g.asString("Zeit"), QStringLiteral("15:30"));

    // One row per matchday, and exactly one without a date: day 4.
    QCOMPARE(count("Termine", "PlanID = ?", {plan}), 6);
    QCOMPARE(count("Termine", "PlanID = ? AND Datum IS NULL", {plan}), 1);
    QCOMPARE(count("StVereine", "PlanID = ?", {plan}), 4);
    QCOMPARE(count("StVereine", "PlanID = ? AND StaffNr = 1 AND Name = 'Dynamo'", {plan}), 1);
    // 4 clubs x 6 matchdays = 24 rows.
    QCOMPARE(count("Tabellen", "PlanID = ?", {plan}), 24);
    w.close();
    QVERIFY(!w.isVisible());
}

// Shows that a pairing is blocked by its return game as well, and that removing a game also
// removes the return and so frees the pairing.
void TestWizardStart::duplicatePairingAndRemoval() {
    Assistent w;
    setUp(w, "Kreisliga", 4);
    takeClubs(w, kClubs);
    click(w.btnSpielplan1);
    clickClub(w, 1);
    clickClub(w, 2);
    // A club playing on the day takes no slot.
    clickClub(w, 1);
    // Game 1 is full, so a third club would go to the home slot of row 1. It stays empty because
    // Adler already plays on this day.
    QCOMPARE(w.PlanGrid->cell(1, 1), QString());
    click(w.btnSpieltagVor);
    clickClub(w, 2);
    // Game 1, Adler - Borussia on day 1, has its return three days later. Borussia - Adler is thus
    // already taken by day 4, the day the message names.
    prompts().expect("Das Spiel Borussia - Adler wurde bereits am 4. Spieltag erfaßt !", ui::Ok);
    clickClub(w, 1);
    QCOMPARE(prompts().last().caption, QStringLiteral("Spielplan erstellen"));
    QCOMPARE(prompts().last().icon, ui::Icon::Warning);
    // The refusal also takes back the home club, so the slot is empty again and Borussia's row
    // below no longer has the red of a playing club.
    QCOMPARE(w.PlanGrid->cell(1, 0), QString());
    QCOMPARE(w.VGrid->cellColor(0, 2), ui::color(15400169));
    QCOMPARE(w.SpieleLabel->text(), QStringLiteral("2 von 12 Spielen erfasst"));
    // Removing game 1 frees the pairing.
    click(w.btnErsterSpieltag);
    // The double click is on the away cell, yet the whole game goes, home club included.
    testsupport::doubleClickCell(w.PlanGrid, w.PlanGrid->indexOf(2, 0));
    QCOMPARE(w.PlanGrid->cell(1, 0), QString());
    QCOMPARE(w.SpieleLabel->text(), QStringLiteral("0 von 12 Spielen erfasst"));
    // Index 6 is game 7, the return of game 1; it must be emptied too.
    QCOMPARE(w.Plan.zeilen()[6].Name1, QString());
    click(w.btnLetzterSpieltag);
    // The last day that can be reached here is the third of six, as the second half follows from
    // the first.
    QCOMPARE(w.SpTagLabel->text(), QStringLiteral("3. Spieltag"));
    clickClub(w, 2);
    clickClub(w, 1);
    QCOMPARE(w.PlanGrid->cell(2, 0), QStringLiteral("Adler"));
    // Leaving with an incomplete plan warns and goes on.
    prompts().expect("Sie haben erst 16% des Spielplans erfasst!", ui::Ok);
    click(w.btnSpielplan2);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet7);
    prompts().expect("nicht gespeichert", ui::Yes);
    w.close();
}

// A club chosen twice has to get a new name. The test replaces the rename dialog with a callback
// and checks both outcomes: a new name and a refusal.
void TestWizardStart::clubChoiceLimitsAndRename() {
    TempProgramFolder folder;
    stammVereine();
    TfrmErstStart w;
    QStringList asked;
    // One answer per expected question: "Adler II" takes the club under that name, and the empty
    // string means it is not taken.
    QStringList answers{"Adler II", ""};
    w.VereinUmbenennen = [&](const QString& name, const QString& text) {
        // The first 29 characters of the message are just " wurde bereits in die Staffel", so the
        // recorded text doesn't depend on the rest.
        asked << name + text.left(29);
        return answers.takeFirst();
    };
    testsupport::showWindow(&w);
    // With room for three, the list is still open after two entries, so the third click reaches
    // the rename question instead of a closed list.
    setUp(w, "Kreisliga", 3);
    takeClubs(w, {"Adler", "Adler"});
    QCOMPARE(asked, QStringList{"Adler wurde bereits in die Staffel"});
    QCOMPARE(w.Staffelliste->count(), 2);
    QCOMPARE(w.Staffelliste->part(1, 1), QStringLiteral("Adler II"));
    // The renamed entry keeps the master number of the club it was made from.
    QCOMPARE(w.Staffelliste->part(1, 0).toInt(), stammNr("Adler"));
    takeClubs(w, {"Adler"}); // "nicht übernehmen"
    QCOMPARE(w.Staffelliste->count(), 2);
    QCOMPARE(asked.size(), 2);
    // Removing a club by click.
    testsupport::clickEntry(w.Staffelliste, 0, 1);
    QCOMPARE(w.Staffelliste->count(), 1);
    QCOMPARE(w.Label2->text(), QStringLiteral("1 von 3 Vereinen übernommen"));
    prompts().expect("nicht gespeichert", ui::Yes);
    w.close();
}

// Uses the real rename dialog, unlike clubChoiceLimitsAndRename(), and checks that opening it
// changes neither the page nor the games already entered.
void TestWizardStart::renameDialogKeepsPageAndData() {
    Assistent w;
    setUp(w, "Kreisliga", 4);
    takeClubs(w, kClubs);
    click(w.btnSpielplan1);
    clickClub(w, 1);
    clickClub(w, 2);
    // Back on the club page Dynamo makes room for a second Adler, named in the rename dialog.
    click(w.btnZurueck2);
    // Clicking a club in the chosen list removes it. Dynamo is number 4 and has no game yet, so
    // numbers 1 and 2 of the entered game stay as they are.
    testsupport::clickEntry(w.Staffelliste, rowOf(w.Staffelliste, "Dynamo"), 1);
    // Registered before the click that opens the dialog, because the callback has to fill in and
    // accept the dialog while it is open.
    runner().onOpen("TFrmErstellenVorh", [](QDialog* d) {
        auto* v = qobject_cast<TFrmErstellenVorh*>(d);
        // Whatever the field holds is cleared first, so that the accepted name is exactly "Adler
        // II".
        v->edNeuerName->clear();
        testsupport::type(v->edNeuerName, "Adler II");
        click(v->btnUebernehmen);
    });
    takeClubs(w, {"Adler"});
    QCOMPARE(runner().opened(), QStringList{"TFrmErstellenVorh"});
    // The wizard is still on the club page, and what was entered is still there and unsaved.
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet2);
    QCOMPARE(w.Staffelliste->part(3, 1), QStringLiteral("Adler II"));
    QCOMPARE(w.Label2->text(), QStringLiteral("4 von 4 Vereinen übernommen"));
    QVERIFY(w.btnSpielplan1->isEnabled());
    click(w.btnSpielplan1);
    QCOMPARE(w.PlanGrid->cell(1, 0), QStringLiteral("Adler"));
    QCOMPARE(w.PlanGrid->cell(2, 0), QStringLiteral("Borussia"));
    QCOMPARE(w.SpieleLabel->text(), QStringLiteral("2 von 12 Spielen erfasst"));
    // The new club has moved into the freed staff number 4.
    QCOMPARE(w.VGrid->cell(0, 4), QStringLiteral("Adler II"));
    prompts().expect("Der bearbeitete Spielplan wurde noch nicht gespeichert!", ui::No);
    click(w.btnEnde);
    QVERIFY(w.isVisible());
    prompts().expect("nicht gespeichert", ui::Yes);
    w.close();
}

// Lowers the club count after the clubs were chosen. The surplus clubs are kept, and the way to
// the pairing page stays shut until the user removes them.
void TestWizardStart::tooManyClubsAfterLoweringCount() {
    Assistent w;
    setUp(w, "Kreisliga", 4);
    takeClubs(w, kClubs);
    prompts().expect("W A R N U N G", ui::Yes);
    click(w.LMDShapeButton1);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
    QVERIFY(w.btnLigaBearbeiten->isEnabled());
    testsupport::chooseEntry(w.cmbAnzVer, "3");
    // Two boxes come up in a row from one click: the usual confirmation, then the complaint about
    // 4 clubs for 3 places.
    prompts().expect("Überprüfen Sie", ui::Yes);
    prompts().expect("Sie haben mehr Vereine ausgewählt als für Ihre Staffel vorgesehen sind!", ui::Ok);
    click(w.btnOK1);
    QCOMPARE(prompts().last().caption, QStringLiteral("Spielplan erstellen - Vereine auswählen"));
    QCOMPARE(w.Label2->palette().color(QPalette::WindowText), ui::color(ui::clRed));
    QVERIFY(!w.btnSpielplan1->isEnabled());
    // Removing the fourth club brings the list to 3 of 3, which unlocks the button and turns the
    // label from red back to black.
    testsupport::clickEntry(w.Staffelliste, 3, 1);
    QVERIFY(w.btnSpielplan1->isEnabled());
    QCOMPARE(w.Label2->palette().color(QPalette::WindowText), QColor(Qt::black));
    prompts().expect("nicht gespeichert", ui::Yes);
    w.close();
}

void TestWizardStart::incompletePlanSaved_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("OK") << true;
    QTest::newRow("Abbrechen") << false;
}

// An unfinished league can still be saved, but as a free plan. Cancel leads back to the pairing
// page and writes nothing.
void TestWizardStart::incompletePlanSaved() {
    QFETCH(bool, confirm);
    Assistent w;
    setUp(w, "Kreisliga", 4);
    takeClubs(w, kClubs);
    click(w.btnSpielplan1);
    clickClub(w, 3);
    clickClub(w, 4);
    prompts().expect("Sie haben erst", ui::Ok);
    click(w.btnSpielplan2);
    click(w.btnSpeichernSeite);
    prompts().expect("Der Spielplan wurde nicht vollständig erfasst !", confirm ? ui::Ok : ui::Cancel);
    if (confirm) prompts().expect("Der Spielplan wurde gespeichert !", ui::Ok);
    click(w.btnSpeichern);
    // Without this check a missing "gespeichert" box would go unnoticed in the confirmed case.
    QVERIFY(prompts().allAnswered());
    if (!confirm) {
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet4);
        QCOMPARE(count("PlanID", "1 = 1", {}), 0);
        prompts().expect("nicht gespeichert", ui::Yes);
        w.close();
        return;
    }
    // The plan was set up as a league but is stored as type E without control. The number of games
    // stays at the 12 of the full league.
    QCOMPARE(count("PlanID", "StaffelTyp = 'E' AND Kontrolle = 0 AND AnzSpiele = 12", {}), 1);
    // The entered game and its return were games 1 and 7. They are stored as 1 and 2, with no
    // reference to a return game.
    QCOMPARE(count("Spielplan", "SpielNr IN (1, 2) AND SpielNrRueck = 0", {}), 2);
    QCOMPARE(count("Spielplan", "1 = 1", {}), 2);
    // The entered game was 3 - 4 on day 1, so its return is 4 - 3 on day 4, with club 4 at home.
    QCOMPARE(count("Spielplan", "SpielNr = 2 AND Spieltag = 4 AND Verein1 = 4", {}), 1);
    w.close();
}

// In a free plan the user adds games and days freely, and a repeated pairing is accepted. The
// label therefore counts games without a total.
void TestWizardStart::freePlanDays() {
    Assistent w;
    setUp(w, "Freundschaft", 4, w.RadioButton5);
    QCOMPARE(w.SpieleLabel->text(), QStringLiteral("0 Spiele erfasst"));
    takeClubs(w, kClubs);
    click(w.btnSpielplan1);
    QVERIFY(!w.btnSpielHinzufuegen->isHidden());
    QCOMPARE(w.PnlKnoepfe->height(), 103);
    // The same pairing twice on one day.
    for (int i = 0; i < 2; ++i) {
        // The second round repeats the first pairing on the same day; no box is expected, in
        // contrast to duplicatePairingAndRemoval().
        clickClub(w, 1);
        clickClub(w, 2);
    }
    QCOMPARE(w.SpieleLabel->text(), QStringLiteral("2 Spiele erfasst"));
    click(w.btnSpielHinzufuegen);
    QCOMPARE(w.PlanGrid->rowCount(), 3);
    // The new day is appended and shown at once, so the next two clicks go to day 2.
    click(w.btnSpieltagHinzufuegen);
    QCOMPARE(w.SpTagLabel->text(), QStringLiteral("2. Spieltag"));
    clickClub(w, 3);
    clickClub(w, 4);
    prompts().expect("Soll der 2. Spieltag gelöscht werden ?", ui::No);
    click(w.btnSpieltagLoeschen);
    QCOMPARE(w.Plan.anzSpieltage(), 2);
    // Deleting day 2 takes its game 3 - 4 with it, which is why only the two games of day 1 are
    // stored further down.
    prompts().expect("Soll der 2. Spieltag gelöscht werden ?", ui::Yes);
    click(w.btnSpieltagLoeschen);
    QCOMPARE(w.Plan.anzSpieltage(), 1);
    QCOMPARE(w.SpTagLabel->text(), QStringLiteral("1. Spieltag"));
    click(w.btnSpielplan2);
    QCOMPARE(w.TerminListe->count(), 1);
    click(w.btnSpeichernSeite);
    prompts().expect("Der Spielplan wurde gespeichert !", ui::Ok);
    click(w.btnSpeichern);
    QCOMPARE(count("Spielplan", "1 = 1", {}), 2);
    QCOMPARE(count("PlanID", "StaffelTyp = 'E' AND Spieltage = 1", {}), 1);
    // Twice the games equal the clubs on day 1, yet one pairing twice leaves two clubs free.
    QCOMPARE(count("Termine", "spielfrei IS NULL", {}), 1);
    w.close();
}

// Makes the save fail by deleting a table it needs, then checks that no success is reported, no
// plan row remains and the user can try again.
void TestWizardStart::failedSaveSaysSo() {
    Assistent w;
    zurSpeicherSeite(w);
    db::deleteTable(SpielplanVerz, "Tabellen");
    // answer() sets the button without expecting a text, so the test doesn't depend on the wording
    // of the database error.
    prompts().answer(ui::Ok); // the error box
    click(w.btnSpeichern);
    // The two prompts are the confirmation from the set-up page and the error box.
    QCOMPARE(prompts().count(), 2);
    QVERIFY(!prompts().last().text.contains("gespeichert !"));
    QCOMPARE(prompts().last().icon, ui::Icon::Error);
    QVERIFY(w.btnSpeichern->isEnabled());
    QVERIFY(w.PageControl1->isEnabled());
    QVERIFY(!w.Gespeichert);
    QCOMPARE(count("PlanID", "1 = 1", {}), 0);
    prompts().expect("nicht gespeichert", ui::Yes);
    w.close();
}

// Each row names a button that leads towards a further save.
void TestWizardStart::saveBarsStartEmpty_data() {
    QTest::addColumn<QString>("knopf");
    QTest::newRow("Spielplan speichern") << "btnSpeichernSeite";
    QTest::newRow("Spielplankopie erstellen") << "btnKopie";
    QTest::newRow("weiteren Spielplan erstellen") << "btnWeitererPlan";
}

// The save's progress bars stand full after a save and empty again wherever a further save begins.
void TestWizardStart::saveBarsStartEmpty() {
    QFETCH(QString, knopf);
    Assistent w;
    zurSpeicherSeite(w);
    prompts().expect("Der Spielplan wurde gespeichert !", ui::Ok);
    click(w.btnSpeichern);
    QCOMPARE(w.ProgressBar1->text(), QStringLiteral("100%"));
    QCOMPARE(w.ProgressBar2->text(), QStringLiteral("100%"));
    // btnSpeichernSeite sits on the dates page, so that case has to go back one page first; the
    // other two buttons are clicked from where the save ended.
    if (knopf == QLatin1String("btnSpeichernSeite")) click(w.btnZurueck4);
    auto* b = w.findChild<QPushButton*>(knopf);
    QVERIFY(b);
    click(b);
    // QProgressBar returns an empty text when it has been reset, whereas a bar at its minimum
    // would show "0%". The check therefore asks for a reset bar.
    QCOMPARE(w.ProgressBar1->text(), QString());
    QCOMPARE(w.ProgressBar2->text(), QString());
    w.close();
}

// Copies the matchday dates from a stored plan. Plans are offered by season and number of
// matchdays, so the stored league has the same season and the same 6 days as the new one.
void TestWizardStart::datesTakenFromStoredPlan() {
    // A stored league of the season with 6 days; its day 2 has no date.
    Assistent w([] {
        SpielplanErfassung p;
        p.neu('S', 4);
        LigaDaten d;
        d.Bezeichnung = "Kreisliga B";
        d.Spielzeit = "2004/2005";
        d.Vereine = 4;
        d.Spieltage = 6;
        d.SpieleGesamt = 12;
        for (int k = 0; k < 6; ++k)
            d.Termine << TerminZeile{QString(), k == 1 ? QDate() : QDate(2004, 8, 7).addDays(7 * k), "18:00"};
        LigaSpeichern(d);
    });
    setUp(w, "Kreisliga A", 4);
    takeClubs(w, kClubs);
    click(w.btnSpielplan1);
    prompts().expect("Sie haben erst", ui::Ok);
    click(w.btnSpielplan2);
    click(w.btnTermineUebernehmen);
    QVERIFY(w.PnlTermineUebernehmen->isVisible());
    QCOMPARE(w.lstPlaene->count(), 1);
    QCOMPARE(w.lstPlaene->part(0, 1), QStringLiteral("Kreisliga B"));
    // The list isn't clicked first; its single plan is taken as it stands.
    click(w.btnPlanAuswaehlen);
    QVERIFY(!w.PnlTermineUebernehmen->isVisible());
    QCOMPARE(w.TerminListe->item(0), QStringLiteral("1. Spieltag;Sa;07.08.2004;18:00"));
    // Day 2 was stored without a date but with 18:00; without a date, the time isn't shown either.
    QCOMPARE(w.TerminListe->item(1), QStringLiteral("2. Spieltag;;;"));
    QCOMPARE(w.TerminListe->itemIndex(), 0);
    // Another season has no plan to copy from.
    w.ErstSpielzeit = "2005/2006";
    prompts().expect("Es ist keine Staffel der Spielzeit 2005/2006 mit 6 Spieltagen gespeichert !", ui::Ok);
    click(w.btnTermineUebernehmen);
    QCOMPARE(prompts().last().caption, QStringLiteral("Termine übernehmen"));
    prompts().expect("nicht gespeichert", ui::Yes);
    w.close();
}

// The wizard has to stay usable without the table of kick-off times, warning once at the start and
// once when the dates page is first opened.
void TestWizardStart::missingKickOffTable() {
    Assistent w([] {
        db::deleteTable(StammVerz, "Anstoss");
        // Queued in here because the warning comes up while the window is being opened, before the
        // test body goes on.
        prompts().expect("Die Datenbank \"Anstoßzeiten\" ist nicht vorhanden!", ui::Ok);
    });
    QCOMPARE(prompts().last().caption, QStringLiteral("Anstoßzeiten"));
    setUp(w, "Kreisliga", 4);
    takeClubs(w, kClubs);
    click(w.btnSpielplan1);
    prompts().expect("Sie haben erst", ui::Ok);
    prompts().expect("Die Datenbank \"Anstoßzeiten\" ist nicht vorhanden!", ui::Ok);
    click(w.btnSpielplan2);
    // The single entry left is "< keine >".
    QCOMPARE(w.cmbZeit->count(), 1);
    click(w.btnZurueck3);
    // The second visit repeats the warning about the incomplete plan, but not the one about the
    // missing table.
    prompts().expect("Sie haben erst", ui::Ok);
    click(w.btnSpielplan2);
    QVERIFY(prompts().allAnswered()); // the scheme list is filled once
    prompts().expect("nicht gespeichert", ui::Yes);
    w.close();
}

// With no clubs in the folder there is nothing to choose from, so the wizard closes itself after
// the message. It does so without the question about unsaved data, although a name was typed.
void TestWizardStart::noMasterClubsCloses() {
    TempProgramFolder folder;
    TfrmErstStart w;
    testsupport::showWindow(&w);
    QCOMPARE(w.StammListe->count(), 0);
    testsupport::type(w.EdBezeichnung, "Kreisliga");
    prompts().expect("Überprüfen Sie", ui::Yes);
    prompts().expect("In den Stammdaten wurden noch keine Vereine erfaßt!", ui::Ok);
    click(w.btnOK1);
    QVERIFY(!w.isVisible());
}

// Checks both ways out, the button and the title bar. The same window is shown a second time after
// its first, unasked closing.
void TestWizardStart::closingAsksWhenUnsaved() {
    Assistent w;
    testsupport::closeByTitleBar(&w); // nothing changed: no question
    QVERIFY(!w.isVisible());
    testsupport::showWindow(&w);
    testsupport::type(w.EdBezeichnung, "Kreisliga");
    prompts().expect("Der bearbeitete Spielplan wurde noch nicht gespeichert!", ui::No);
    click(w.btnEnde);
    QVERIFY(w.isVisible());
    QCOMPARE(prompts().last().caption, QStringLiteral("Spielplan speichern"));
    // No is preselected, so pressing Enter by mistake keeps the window and the entered plan.
    QCOMPARE(prompts().last().defaultButton, ui::No);
    prompts().expect("Der bearbeitete Spielplan wurde noch nicht gespeichert!", ui::Yes);
    testsupport::closeByTitleBar(&w);
    QVERIFY(!w.isVisible());
}

// The .moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
ZELTRA_TEST_MAIN(TestWizardStart)
#include "tst_wizard_window.moc"
