/*
 * Drives the schedule editor's window with simulated clicks, keys, menu choices and calendar
 * picks, then compares the widgets with the stored rows and the Akt... globals. A test sets up its
 * program folder, builds and loads a league with its club list, and creates the window last,
 * because the window fills itself from them. Expected questions are queued before the action that
 * raises them. Much of the checking concerns when a change reaches the tables: some actions write
 * at once, while others alter only the shown list until the day is saved or left.
 */
#include "core/competition/holiday_calendar.h"
#include "core/competition/loaded_competition.h"
#include "core/globals.h"
#include "core/shared_routines.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/ui/colors.h"
#include "platform/ui/status_line.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/list_box.h"
#include "schedule/clubgames_window.h"
#include "schedule/editor/editor_logic.h"
#include "schedule/editor/editor_window.h"
#include "schedule/fixtureprint_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::runner;
using testsupport::TempProgramFolder;

using testsupport::chooseEntry;

namespace {

using testsupport::sql;

// Reads the table anew on every call, so a check sees what was really stored and not what the
// window shows. The column name is joined into the statement because a column cannot be a bound
// parameter. The QVariant is handed back unconverted so that callers can tell NULL from 0 or an
// empty text.
QVariant feld(int plan, int spielNr, const QString& name) {
    db::Query q({{SpielplanVerz, "Spielplan"}},
                "SELECT " + name + " FROM Spielplan WHERE PlanID = ? AND SpielNr = ?", {plan, spielNr});
    q.open();
    return q.value(name);
}

// The stored bye line of a day, as opposed to the text in the window's label.
QString spielfrei(int plan, int tag) {
    return pbearb::terminLesen(plan, tag).spielfrei;
}

// Adler, Borussia, Concordia, Dynamo. Day 1: 1-2 (game 1), 3-4 (2); day 2: 2-3 (3); day 3: 2-1 (4),
// 4-3 (5). Game 4 is played.
int liga() {
    // The result goes to the pairing 4-3 of day 3, which is game 5 in the order of the match()
    // calls; game 4 (2-1) stays open. The swap tests depend on this: 1-2 and its return game can
    // be turned round, 3-4 is blocked by its return game.
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"});
    b.match(1, 1, 2).match(1, 3, 4).match(2, 2, 3).match(3, 2, 1).result(3, 4, 3, "2:0");
    const int plan = b.build();
    testsupport::loadLeague(plan);
    StaffelVereineLaden();
    return plan;
}

// Pitches "Waldstadion" and "Am Bach" of Adler (master number `adler`), referees Zander and Abel.
void stammdaten(int adler) {
    // Pitches and referees are inserted against their alphabetical order, so a grid that shows "Am
    // Bach" and "Abel" first must have sorted them. Abel has an empty first name, to check that
    // the list then shows the surname without a comma.
    sql(StammVerz, "Platz", "INSERT INTO Platz (PlBezeichnung, PlVerein) VALUES (?, ?)",
        {"Waldstadion", adler});
    sql(StammVerz, "Platz", "INSERT INTO Platz (PlBezeichnung, PlVerein) VALUES (?, ?)", {"Am Bach", adler});
    sql(StammVerz, "Schiri", "INSERT INTO Schiri (SRName, SRVorname) VALUES (?, ?)", {"Zander", "Udo"});
    sql(StammVerz, "Schiri", "INSERT INTO Schiri (SRName, SRVorname) VALUES (?, ?)", {"Abel", ""});
}

// Looks the number up by name, because the database assigns it on insertion. Expectations written
// with it do not depend on the order of the inserts.
int platzNr(const QString& name) {
    db::Query q({{StammVerz, "Platz"}}, "SELECT PlLfdNr FROM Platz WHERE PlBezeichnung = ?", {name});
    q.open();
    return q.asInt("PlLfdNr");
}

// Collects one column of the list from top to bottom; teil is one of the pbearb::t... column
// constants.
QStringList namen(const widgets::ListBox* l, int teil) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->part(i, teil);
    return r;
}

// The middle of a row of the games list, where the user asks for its context menu.
QPoint zeileMitte(TPBStart& w, int row) {
    // The rectangle is in coordinates of the list's viewport, so the point has to be used together
    // with LstAnzeige->viewport().
    return w.LstAnzeige->visualItemRect(w.LstAnzeige->topLevelItem(row)).center();
}

// A real click on a day, which dates the marked rows and, with the link on, the match day too.
// Tests that merely need another date in the calendar call setSelectedDate() instead.
void kalenderKlick(TPBStart& w, const QDate& d) {
    testsupport::clickDate(w.Kalender, d);
}

} // namespace

// Slots ending in _data supply the rows for the slot of the same name. The tests share the process
// and with it globals such as AktTag and AktKontrolle, so each one builds its own folder and
// league and relies on nothing left by the one before.
class TestEditorStart : public QObject {
    Q_OBJECT
private slots:
    void opening();
    void byeListsByPosition();
    void dayButtons();
    void calendarDatesMarkedRows();
    void linkFlagSetsMatchDayDate();
    void dropOnDateLabel_data();
    void dropOnDateLabel();
    void leavingTheDayStoresIt_data();
    void leavingTheDayStoresIt();
    void deleteDates();
    void kickOffTime();
    void longTimeRefusedAsTyped();
    void impossibleTimeRefused();
    void plainClickMarksOneGame();
    void pitchesAndReferees();
    void proposePitches();
    void pitchOfClub();
    void search();
    void otherLeague();
    void windowsAndHelp();
    void swapTwoGames();
    void swapHomeBothLegs();
    void swapHomeOneGame_data();
    void swapHomeOneGame();
    void holidays_data();
    void holidays();
};

void TestEditorStart::opening() {
    TempProgramFolder folder;
    const int plan = liga();
    // Both statements run before the window is created: the missing numbers must be filled with 0
    // and the outdated bye lists replaced by the opening itself.
    sql(SpielplanVerz, "Spielplan", "UPDATE Spielplan SET PlatzNr = NULL, SchiriNr = NULL WHERE SpielNr = 2");
    sql(SpielplanVerz, "Termine", "UPDATE Termine SET spielfrei = 'alt'");
    TPBStart w;
    testsupport::showWindow(&w);
    QCOMPARE(w.windowTitle(), QStringLiteral("ZELTRA 6 - Spielplan bearbeiten"));
    QCOMPARE(pbearb::AktTag, 1);
    QCOMPARE(w.cbSpieltag->count(), 3);
    QCOMPARE(w.lblTitel->text(), QStringLiteral("Kreisliga A  -  1. Spieltag"));
    // Bye lists are recomputed at opening.
    QCOMPARE(spielfrei(plan, 1), QString());
    // Day 2 has just the game 2-3, so clubs 1 and 4 are free. On day 1 all four clubs play, and
    // the list is empty.
    QCOMPARE(spielfrei(plan, 2), QStringLiteral("Adler, Dynamo"));
    QCOMPARE(w.lblSpielfrei->text(), QString());
    QCOMPARE(w.lblSpTagDatum->text(), QStringLiteral("01.08.2026"));
    QCOMPARE(w.SpTagLabel->text(), QStringLiteral("1. Spieltag,   Samstag, 01. August 2026"));
    QCOMPARE(w.LstAnzeige->count(), 2);
    QCOMPARE(w.Kalender->selectedDate(), QDate(2026, 8, 1)); // the first row's date
    // The whole first row. A pitch or referee number of 0 has an empty name beside it, and the
    // closing "0" says that the game has no result yet.
    QCOMPARE(w.zeilen().at(0),
             (QStringList{"1", "01.08.2026", "15:00", feld(plan, 1, "Verein1Stamm").toString(), "Adler",
                          "Borussia", "0", "", "0", "", "0"}));
    // NULL pitch and referee repaired.
    QCOMPARE(feld(plan, 2, "PlatzNr"), QVariant(0));
    QCOMPARE(feld(plan, 2, "SchiriNr"), QVariant(0));
    // Search boxes sorted by name, first and second chosen; pitch view.
    QCOMPARE(w.cbHeim->currentText(), QStringLiteral("Adler"));
    QCOMPARE(w.cbAusw->currentText(), QStringLiteral("Borussia"));
    QVERIFY(w.platzAnsicht());
    QVERIFY(!w.btnSchiriLoesch->isEnabled());
    // The list always has both columns; the view is switched by giving one of them 240 pixels and
    // the other none. The referee view reverses the two widths.
    QCOMPARE(w.LstAnzeige->sectionWidth(pbearb::tPlatz), 240);
    QCOMPARE(w.LstAnzeige->sectionWidth(pbearb::tSchiri), 0);
    // League panel: seasons and leagues, closed.
    QCOMPARE(w.cmbSaison->currentText(), QStringLiteral("2026/2027"));
    QCOMPARE(w.lstStaffel->count(), 1);
    QCOMPARE(w.pnlLiga->height(), 23);
    QVERIFY(w.pnlPlatzVerein->isHidden());
    QVERIFY(!w.datumVerknuepft());
    // The closed panel covers no tool-bar row, in a wider window (a larger screen) too.
    for (int breite : {800, 1200}) {
        // Resizing only requests a new layout. The events must be processed before the geometries
        // are read, or the old positions would be compared.
        w.resize(breite, w.height());
        QCoreApplication::processEvents();
        for (auto* leiste : w.findChildren<QToolBar*>())
            QVERIFY2(!leiste->geometry().intersects(w.pnlLiga->geometry()),
                     qPrintable(leiste->objectName() + QStringLiteral(" at %1 px").arg(breite)));
    }
    // Day 2 shows the bye line.
    chooseEntry(w.cbSpieltag, "2");
    QCOMPARE(w.lblSpielfrei->text(), QStringLiteral("spielfrei: Adler, Dynamo"));
    // Played game flagged, day 3.
    testsupport::click(w.btnLetzterSpTag);
    // The flags follow the rows of day 3: game 4 is open, game 5 has its 2:0.
    QCOMPARE(namen(w.LstAnzeige, pbearb::tErgebnis), (QStringList{"0", "1"}));
}

void TestEditorStart::byeListsByPosition() {
    TempProgramFolder folder;
    // Two clubs of one name: the one that plays does not hide the other's bye.
    LeagueBuilder b(QStringList{"TuS", "Adler", "TuS", "Borussia", "Dynamo"});
    // On day 1 positions 1, 2, 4 and 5 play, which leaves the second TuS at position 3. On day 2
    // positions 3 and 2 play, leaving 1, 4 and 5. Comparing by name would drop TuS from both
    // lists, because a club of that name plays on each day.
    const int plan = b.match(1, 1, 2).match(1, 4, 5).match(2, 3, 2).build();
    testsupport::loadLeague(plan);
    StaffelVereineLaden();
    TPBStart w;
    testsupport::showWindow(&w);
    QCOMPARE(spielfrei(plan, 1), QStringLiteral("TuS"));
    QCOMPARE(spielfrei(plan, 2), QStringLiteral("TuS, Borussia, Dynamo"));
    QCOMPARE(w.lblSpielfrei->text(), QStringLiteral("spielfrei: TuS"));
}

void TestEditorStart::dayButtons() {
    TempProgramFolder folder;
    const int plan = liga();
    TPBStart w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnSpTagZurueck); // nothing before day 1
    QCOMPARE(pbearb::AktTag, 1);
    // A list change reaches the table when the day changes.
    w.LstAnzeige->setPart(0, pbearb::tZeit, "18:30");
    testsupport::click(w.btnSpTagVor);
    QCOMPARE(pbearb::AktTag, 2);
    QCOMPARE(w.cbSpieltag->currentText(), QStringLiteral("2"));
    QCOMPARE(feld(plan, 1, "Zeit").toString(), QStringLiteral("18:30"));
    testsupport::click(w.btnLetzterSpTag);
    QCOMPARE(pbearb::AktTag, 3);
    // Already on the last day: the button must leave the day at 3, just as the back button left it
    // at 1.
    testsupport::click(w.btnSpTagVor);
    QCOMPARE(pbearb::AktTag, 3);
    testsupport::click(w.btnErsterSpTag);
    QCOMPARE(pbearb::AktTag, 1);
    QCOMPARE(w.LstAnzeige->count(), 2);
    // A day without games shows an empty list; saving it writes nothing.
    sql(SpielplanVerz, "Spielplan", "DELETE FROM Spielplan WHERE Spieltag = 2");
    // Day 2 lost its games behind the window's back, so choosing it reads an empty day. The save
    // that follows has to cope with a list without rows.
    chooseEntry(w.cbSpieltag, "2");
    QCOMPARE(w.LstAnzeige->count(), 0);
    w.TagSpeichern();
}

void TestEditorStart::calendarDatesMarkedRows() {
    TempProgramFolder folder;
    const int plan = liga();
    TPBStart w;
    testsupport::showWindow(&w);
    // Row 1 is game 2. Game 1 stays unmarked and serves as the counter-check that the calendar
    // dates marked rows only.
    testsupport::markEntry(w.LstAnzeige, 1);
    kalenderKlick(w, QDate(2026, 8, 2));
    QCOMPARE(feld(plan, 2, "DatumAngesetzt").toDouble(), db::Table::dayNumber(QDate(2026, 8, 2)));
    QCOMPARE(feld(plan, 1, "DatumAngesetzt").toDouble(), db::Table::dayNumber(QDate(2026, 8, 1)));
    QVERIFY(!w.LstAnzeige->isSelected(1)); // dated rows are unmarked
    // The link is off: the match day keeps its date.
    QCOMPARE(pbearb::terminLesen(plan, 1).datum, QDate(2026, 8, 1));
    QCOMPARE(w.lblKalDatum->text(), QStringLiteral("02.08.2026"));
    QCOMPARE(w.lblKalMonat->text(), QStringLiteral("August 2026"));
    // The calendar buttons move by a month or a year; the labels follow.
    testsupport::click(w.btnMonatVor);
    // From 2 August 2026 a month forward gives 2 September, and a year forward September 2027.
    // Going back by both ends at the starting date again. No row is marked any more at this point,
    // so the moves have nothing to date.
    QCOMPARE(w.Kalender->selectedDate(), QDate(2026, 9, 2));
    testsupport::click(w.btnJahrVor);
    QCOMPARE(w.lblKalMonat->text(), QStringLiteral("September 2027"));
    testsupport::click(w.btnJahrZurueck);
    testsupport::click(w.btnMonatZurueck);
    QCOMPARE(w.lblKalDatum->text(), QStringLiteral("02.08.2026"));
    // A row click moves the calendar and the time field.
    testsupport::clickCell(w.LstAnzeige, w.LstAnzeige->model()->index(0, 1));
    // Game 1 still has its old date, so the calendar must jump back from 2 August to the first.
    QCOMPARE(w.Kalender->selectedDate(), QDate(2026, 8, 1));
    QCOMPARE(w.edZeit->text(), QStringLiteral("15:00"));
}

void TestEditorStart::linkFlagSetsMatchDayDate() {
    TempProgramFolder folder;
    const int plan = liga();
    TPBStart w;
    testsupport::showWindow(&w);
    // The first click on the date label turns the link on and the second turns it off; the colour,
    // aqua or white, is how the user sees the state.
    testsupport::clickAt(w.lblSpTagDatum);
    QVERIFY(w.datumVerknuepft());
    QCOMPARE(w.lblSpTagDatum->color(), ui::color(ui::clAqua));
    testsupport::clickAt(w.lblSpTagDatum);
    QVERIFY(!w.datumVerknuepft());
    // "alles markieren" marks all rows and links the day's date.
    testsupport::click(w.btnAllesMark);
    QVERIFY(w.datumVerknuepft());
    kalenderKlick(w, QDate(2026, 8, 8));
    // The link serves for one date: the click that passes it to the match day also switches it
    // off, so a later click cannot change the day's date unnoticed.
    QVERIFY(!w.datumVerknuepft());
    QCOMPARE(w.lblSpTagDatum->color(), ui::color(ui::clWhite));
    QCOMPARE(pbearb::terminLesen(plan, 1).datum, QDate(2026, 8, 8));
    QCOMPARE(w.lblSpTagDatum->text(), QStringLiteral("08.08.2026"));
    QCOMPARE(w.SpTagLabel->text(), QStringLiteral("1. Spieltag,   Samstag, 08. August 2026"));
    for (int nr : {1, 2})
        QCOMPARE(feld(plan, nr, "DatumAngesetzt").toDouble(), db::Table::dayNumber(QDate(2026, 8, 8)));
    testsupport::click(w.btnAllesMark);
    // Removing the marks also takes back the link that marking all rows had set.
    testsupport::click(w.btnMarkLoesch);
    QVERIFY(!w.datumVerknuepft());
    QVERIFY(w.LstAnzeige->selectedItemIndexes().isEmpty());
}

void TestEditorStart::dropOnDateLabel_data() {
    // The answer travels as an int and is cast back to ui::Button when the expectation is queued.
    QTest::addColumn<int>("antwort");
    QTest::addColumn<QString>("zeilenDatum");
    QTest::newRow("Ja") << int(ui::Yes) << "09.08.2026";
    QTest::newRow("Nein") << int(ui::No) << "01.08.2026";
}

void TestEditorStart::dropOnDateLabel() {
    QFETCH(int, antwort);
    QFETCH(QString, zeilenDatum);
    TempProgramFolder folder;
    const int plan = liga();
    TPBStart w;
    testsupport::showWindow(&w);
    // Sets the date to be dropped without a click; no row is marked here, and the match day keeps
    // its own date until the drop.
    w.Kalender->setSelectedDate(QDate(2026, 8, 9));
    prompts().expect("Soll das neue Spieltagdatum allen Spielen zugeordnet werden?", ui::Button(antwort));
    // Calls the drop handler directly in place of a simulated drag. The question must be queued
    // before this call, because it is asked and answered inside it.
    w.lblSpTagDatumDragDrop();
    QCOMPARE(prompts().last().caption, QStringLiteral("Datum ändern"));
    QCOMPARE(prompts().last().icon, ui::Icon::Question);
    // The match day takes the new date with either answer; the answer decides only about the rows.
    QCOMPARE(pbearb::terminLesen(plan, 1).datum, QDate(2026, 8, 9));
    QCOMPARE(w.SpTagLabel->text(), QStringLiteral("1. Spieltag,   Sonntag, 09. August 2026"));
    QCOMPARE(namen(w.LstAnzeige, pbearb::tDatum), (QStringList{zeilenDatum, zeilenDatum}));
    // The list alone changed: the games keep their dates until the day is saved.
    QCOMPARE(feld(plan, 1, "DatumAngesetzt").toDouble(), db::Table::dayNumber(QDate(2026, 8, 1)));
    w.TagSpeichern();
    // After "Ja" the save writes 9 August into the game, after "Nein" it writes back the unchanged
    // first. Both cases go through the same conversion from the list's text to the stored day
    // number.
    QCOMPARE(feld(plan, 1, "DatumAngesetzt").toDouble(),
             db::Table::dayNumber(QDate::fromString(zeilenDatum, "dd.MM.yyyy")));
}

// The day's list is stored whenever another day is shown: of this league or of another one.
void TestEditorStart::leavingTheDayStoresIt_data() {
    QTest::addColumn<QString>("weg");
    QTest::newRow("another league") << "Liga";
    QTest::newRow("another day") << "Spieltag";
}

void TestEditorStart::leavingTheDayStoresIt() {
    QFETCH(QString, weg);
    TempProgramFolder folder;
    const int plan = liga();
    // The second league gives the list something to switch to. The first is loaded again
    // afterwards, together with its club list, so the window is certain to open on it.
    LeagueBuilder(QStringList{"Eintracht", "Fortuna"}).name("Bezirksliga").match(1, 1, 2).build();
    testsupport::loadLeague(plan);
    StaffelVereineLaden();
    TPBStart w;
    testsupport::showWindow(&w);
    w.Kalender->setSelectedDate(QDate(2026, 8, 9));
    prompts().expect("Soll das neue Spieltagdatum allen Spielen zugeordnet werden?", ui::Yes);
    w.lblSpTagDatumDragDrop();
    // Proves that the new date is still nowhere but in the list; without this the check after
    // leaving would say nothing about who stored it.
    QCOMPARE(feld(plan, 1, "DatumAngesetzt").toDouble(), db::Table::dayNumber(QDate(2026, 8, 1)));
    if (weg == "Liga") {
        testsupport::click(w.LMDShapeButton1);
        // Entry 0 is "Bezirksliga", which sorts before the league first shown. Its rows must not
        // receive the old list, so the day has to be stored while the old league is still the
        // loaded one.
        testsupport::clickEntry(w.lstStaffel, 0);
        QCOMPARE(AktStaffelname, QStringLiteral("Bezirksliga"));
    } else {
        testsupport::click(w.btnSpTagVor);
    }
    // Both games are read by the first league's plan, whichever way the day was left.
    for (int nr : {1, 2})
        QCOMPARE(feld(plan, nr, "DatumAngesetzt").toDouble(), db::Table::dayNumber(QDate(2026, 8, 9)));
    // The one question is that of the drop. Leaving the day stores it without asking.
    QCOMPARE(prompts().count(), 1);
}

void TestEditorStart::deleteDates() {
    TempProgramFolder folder;
    const int plan = liga();
    TPBStart w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnDatumLoesch); // nothing marked
    QVERIFY(!feld(plan, 1, "DatumAngesetzt").isNull());
    testsupport::markEntry(w.LstAnzeige, 0);
    // The context menu acts on the marked rows, and the point lies on that same row. Unlike a
    // calendar click, deleting leaves the mark in place, so further actions can follow on the same
    // game.
    testsupport::chooseContextEntry(w.LstAnzeige->viewport(), zeileMitte(w, 0), "Datum löschen");
    QVERIFY(feld(plan, 1, "DatumAngesetzt").isNull());
    QVERIFY(!feld(plan, 2, "DatumAngesetzt").isNull());
    QVERIFY(w.LstAnzeige->isSelected(0));
    // The match day's date is separate from those of its games: this button needs no mark and
    // leaves game 2 as it is. Without a date the heading shrinks to "1. Spieltag".
    testsupport::click(w.btnTagDatumLoesch);
    QVERIFY(!pbearb::terminLesen(plan, 1).datum.isValid());
    QCOMPARE(w.lblSpTagDatum->text(), QString());
    QCOMPARE(w.SpTagLabel->text(), QStringLiteral("1. Spieltag"));
}

void TestEditorStart::kickOffTime() {
    TempProgramFolder folder;
    const int plan = liga();
    TPBStart w;
    testsupport::showWindow(&w);
    testsupport::markEntry(w.LstAnzeige, 1);
    w.edZeit->setText("17:45");
    testsupport::click(w.btnAnstossSpeichern);
    // The time is stored at once, without saving the day, and only for the marked game.
    QCOMPARE(feld(plan, 2, "Zeit").toString(), QStringLiteral("17:45"));
    QCOMPARE(feld(plan, 1, "Zeit").toString(), QStringLiteral("15:00"));
    QVERIFY(w.LstAnzeige->isSelected(1)); // stays marked
    // Delete in the time field empties the marked rows' time.
    w.edZeit->setFocus();
    // The key must reach the time field, which is why it is given the focus first. The emptied
    // time is stored as NULL and not as an empty text.
    testsupport::key(&w, Qt::Key_Delete);
    QCOMPARE(w.edZeit->text(), QString());
    QVERIFY(feld(plan, 2, "Zeit").isNull());
    testsupport::click(w.btnZeitLoesch); // nothing changes further
    QVERIFY(feld(plan, 2, "Zeit").isNull());
}

void TestEditorStart::longTimeRefusedAsTyped() {
    TempProgramFolder folder;
    const int plan = liga();
    TPBStart w;
    testsupport::showWindow(&w);
    testsupport::markEntry(w.LstAnzeige, 0);
    // Whether the refusal appears as a message or in the status line is left open here. Plain
    // messages are therefore accepted without being announced, and the check below looks in both
    // places.
    prompts().setAcceptPlainMessages(true);
    w.edZeit->setFocus();
    w.edZeit->selectAll();
    // The box takes "hh:mm": the key beyond is refused with a word, and the box shows again what
    // it held before the refused text began, with its selection, so the time can be typed anew.
    const QString vorher = w.edZeit->text();
    // The first five characters fit; the sixth makes the text too long and throws out the whole
    // typed attempt, not just the last key. The box must not be left with "15:30" from it.
    testsupport::type(w.edZeit, "15:300");
    QCOMPARE(w.edZeit->text(), vorher);
    QVERIFY(
        prompts().texts().join(QLatin1Char('|')).contains(QStringLiteral("„15:300“")) ||
        (ui::statusLine(&w) && ui::statusLine(&w)->currentMessage().contains(QStringLiteral("„15:300“"))));
    // Works without selecting again because the restored selection is replaced by the first key.
    testsupport::type(w.edZeit, "15:30");
    QCOMPARE(w.edZeit->text(), QStringLiteral("15:30"));
    // Enter moves on to "Heim", which leaves the field; storing the time then moves to the calendar.
    testsupport::key(&w, Qt::Key_Return);
    QVERIFY(!w.edZeit->hasFocus());
    QCOMPARE(feld(plan, 1, "Zeit").toString(), QStringLiteral("15:30"));
}

void TestEditorStart::impossibleTimeRefused() {
    TempProgramFolder folder;
    const int plan = liga();
    TPBStart w;
    testsupport::showWindow(&w);
    // The stored value and the shown one are kept apart, since a refused time must reach neither
    // the table nor the list.
    const QVariant vorher = feld(plan, 1, "Zeit");
    const QString gezeigt = w.LstAnzeige->part(0, pbearb::tZeit);
    testsupport::markEntry(w.LstAnzeige, 0);
    w.edZeit->setFocus();
    w.edZeit->setText("25:99");
    testsupport::prompts().expect("„25:99“ ist keine gültige Uhrzeit.", ui::Ok);
    testsupport::key(&w, Qt::Key_Return);
    // Lets queued events run first, so that a focus change still waiting has taken effect when
    // hasFocus() is asked.
    QCoreApplication::processEvents();
    QVERIFY(testsupport::prompts().allAnswered());
    // Nothing stored; the box has the focus again with the text to correct.
    QCOMPARE(feld(plan, 1, "Zeit"), vorher);
    QCOMPARE(w.LstAnzeige->part(0, pbearb::tZeit), gezeigt);
    QVERIFY(w.edZeit->hasFocus());
    QCOMPARE(w.edZeit->text(), QStringLiteral("25:99"));
    // The button refuses it too.
    testsupport::prompts().expect("„25:99“ ist keine gültige Uhrzeit.", ui::Ok);
    testsupport::click(w.btnAnstossSpeichern);
    QCoreApplication::processEvents();
    QCOMPARE(feld(plan, 1, "Zeit"), vorher);
    // One message per attempt, Enter and button. A larger count would mean that leaving the field
    // had complained a second time about the same text.
    QCOMPARE(testsupport::prompts().count(), 2);
    // A possible time is taken.
    w.edZeit->setText("23:59");
    testsupport::click(w.btnAnstossSpeichern);
    QCOMPARE(feld(plan, 1, "Zeit").toString(), QStringLiteral("23:59"));
}

void TestEditorStart::plainClickMarksOneGame() {
    // A time meant for the second game must not reach the first one still marked.
    TempProgramFolder folder;
    const int plan = liga();
    TPBStart w;
    testsupport::showWindow(&w);
    const QVariant erstes = feld(plan, 1, "Zeit");
    testsupport::clickCell(w.LstAnzeige, w.LstAnzeige->model()->index(0, 1));
    // A plain click replaces the earlier mark, whereas markEntry(), used in other tests, adds to
    // it. That is why 18:30 may reach only game 2.
    testsupport::clickCell(w.LstAnzeige, w.LstAnzeige->model()->index(1, 1));
    w.edZeit->setText("18:30");
    testsupport::click(w.btnAnstossSpeichern);
    QCOMPARE(feld(plan, 1, "Zeit"), erstes);
    QCOMPARE(feld(plan, 2, "Zeit").toString(), QStringLiteral("18:30"));
}

void TestEditorStart::pitchesAndReferees() {
    TempProgramFolder folder;
    const int plan = liga();
    stammdaten(feld(plan, 1, "Verein1Stamm").toInt());
    TPBStart w;
    testsupport::showWindow(&w);
    // Three rows are the heading and two pitches. The cell arguments are column, then row, so
    // cell(1, 1) is the name in the first row below the heading.
    QCOMPARE(w.LstPlatz->rowCount(), 3);
    QCOMPARE(w.LstPlatz->cell(1, 1), QStringLiteral("Am Bach"));
    QCOMPARE(w.LstSchiri->cell(1, 1), QStringLiteral("Abel"));
    testsupport::markEntry(w.LstAnzeige, 0);
    testsupport::markEntry(w.LstAnzeige, 1);
    // Row 2 is "Waldstadion". The click assigns it to both marked games at once and stores it; the
    // marks stay for the next assignment.
    testsupport::clickCell(w.LstPlatz, w.LstPlatz->indexOf(1, 2));
    for (int nr : {1, 2})
        QCOMPARE(feld(plan, nr, "PlatzNr").toInt(), platzNr("Waldstadion"));
    QCOMPARE(w.LstAnzeige->part(0, pbearb::tPlatz), QStringLiteral("Waldstadion"));
    QVERIFY(w.LstAnzeige->isSelected(0));

    // Referee view.
    testsupport::click(w.btnSchiri);
    // Switching views shows the day again from the tables, so the marks are gone and a row has to
    // be marked anew before a referee can be given.
    QVERIFY(!w.platzAnsicht());
    QVERIFY(w.pnlSchiri->isVisible());
    QVERIFY(!w.pnlPlatz->isVisible());
    QCOMPARE(w.LstAnzeige->sectionWidth(pbearb::tPlatz), 0);
    QCOMPARE(w.LstAnzeige->sectionWidth(pbearb::tSchiri), 240);
    QVERIFY(w.btnSchiriLoesch->isEnabled());
    QVERIFY(!w.btnPlatzLoesch->isEnabled());
    QVERIFY(!w.btnPlatzVorschlag->isEnabled());
    QVERIFY(w.LstAnzeige->selectedItemIndexes().isEmpty()); // shown again from the tables
    testsupport::markEntry(w.LstAnzeige, 1);
    testsupport::clickCell(w.LstSchiri, w.LstSchiri->indexOf(1, 2));
    QCOMPARE(w.LstAnzeige->part(1, pbearb::tSchiri), QStringLiteral("Zander, Udo"));
    // Column 0 of the grid holds the referee's number, which is what the game stores; the list
    // shows the name as "Zander, Udo".
    QCOMPARE(feld(plan, 2, "SchiriNr").toInt(), w.LstSchiri->cell(0, 2).toInt());
    testsupport::clickCell(w.LstSchiri, w.LstSchiri->indexOf(1, 1));
    // Abel has no first name, so the comma is left out as well.
    QCOMPARE(w.LstAnzeige->part(1, pbearb::tSchiri), QStringLiteral("Abel"));
    // Reading the day again shows that the text came from the stored number and was not just
    // painted into the row.
    w.TagAnzeigen();
    QCOMPARE(w.LstAnzeige->part(1, pbearb::tSchiri), QStringLiteral("Abel"));

    // Deleting acts whatever view is shown.
    testsupport::markEntry(w.LstAnzeige, 1);
    // The pitch column is hidden in this view, yet the menu entry still deletes the pitch. The
    // mark survives, so the referee button that follows hits the same game 2, while game 1 keeps
    // its pitch.
    testsupport::chooseContextEntry(w.LstAnzeige->viewport(), zeileMitte(w, 1), "Platz löschen");
    testsupport::click(w.btnSchiriLoesch);
    QCOMPARE(feld(plan, 2, "PlatzNr").toInt(), 0);
    QCOMPARE(feld(plan, 2, "SchiriNr").toInt(), 0);
    QCOMPARE(feld(plan, 1, "PlatzNr").toInt(), platzNr("Waldstadion"));
    testsupport::click(w.btnPlatz);
    QVERIFY(w.platzAnsicht());
    QVERIFY(w.pnlPlatz->isVisible());
}

void TestEditorStart::proposePitches() {
    TempProgramFolder folder;
    const int plan = liga();
    stammdaten(feld(plan, 1, "Verein1Stamm").toInt());
    // No pitch has the number 77 here. It stands in for an earlier entry, so one can see whether
    // the proposal overwrites the pitch of a home club that has none of its own.
    sql(SpielplanVerz, "Spielplan", "UPDATE Spielplan SET PlatzNr = 77 WHERE SpielNr = 2");
    TPBStart w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnPlatzVorschlag);
    // Adler has two pitches: the one sorting first; Concordia has none and keeps its pitch.
    QCOMPARE(w.LstAnzeige->part(0, pbearb::tPlatz), QStringLiteral("Am Bach"));
    QCOMPARE(w.LstAnzeige->part(1, pbearb::tPlatzNr), QStringLiteral("77"));
    QCOMPARE(feld(plan, 1, "PlatzNr").toInt(), 0); // the list alone changed
    // Until this save the proposal can still be dropped: the table held 0 for game 1 a moment ago,
    // and now it holds the number of "Am Bach".
    w.TagSpeichern();
    QCOMPARE(feld(plan, 1, "PlatzNr").toInt(), platzNr("Am Bach"));
}

void TestEditorStart::pitchOfClub() {
    TempProgramFolder folder;
    const int plan = liga();
    stammdaten(feld(plan, 1, "Verein1Stamm").toInt());
    TPBStart w;
    testsupport::showWindow(&w);
    testsupport::chooseMenuEntry(w.findChild<QMenuBar*>(), w.menuEintrag("bearbeiten/Platz Verein"));
    QVERIFY(w.pnlPlatzVerein->isVisible());
    // mid(1) skips the heading row. The pitch grid starts with an extra red row for deleting,
    // which moves the real pitches down by one: "Am Bach" is row 2 and "Waldstadion" row 3.
    QCOMPARE(w.grdPVVereine->colTexts(1).mid(1), (QStringList{"Adler", "Borussia", "Concordia", "Dynamo"}));
    QCOMPARE(w.grdPVPlatz->colTexts(1).mid(1), (QStringList{"Platz löschen", "Am Bach", "Waldstadion"}));
    QCOMPARE(w.grdPVPlatz->cellFontColor(1, 1), ui::color(ui::clRed));
    // Borussia: home on day 2 (game 3) and the played game 4 on day 3.
    w.grdPVVereine->setCurrentCell(1, 2);
    w.grdPVPlatz->setCurrentCell(1, 3);
    testsupport::click(w.btnPVSpeichern);
    QCOMPARE(feld(plan, 3, "PlatzNr").toInt(), platzNr("Waldstadion"));
    QCOMPARE(feld(plan, 4, "PlatzNr").toInt(), platzNr("Waldstadion"));
    // Borussia is the visitor in game 1, so the pitch chosen for its home games must not appear
    // there.
    QCOMPARE(feld(plan, 1, "PlatzNr").toInt(), 0);
    // Saving with the delete row chosen sets the club's home games back to 0 instead of assigning
    // a pitch.
    w.grdPVPlatz->setCurrentCell(1, 1);
    testsupport::click(w.btnPVSpeichern);
    QCOMPARE(feld(plan, 4, "PlatzNr").toInt(), 0);
    testsupport::click(w.btnPVSchliessen);
    QVERIFY(w.pnlPlatzVerein->isHidden());
}

void TestEditorStart::search() {
    TempProgramFolder folder;
    liga();
    TPBStart w;
    testsupport::showWindow(&w);
    chooseEntry(w.cbHeim, "Borussia");
    chooseEntry(w.cbAusw, "Concordia");
    testsupport::click(w.btnSuchen);
    QCOMPARE(pbearb::AktTag, 2);
    QCOMPARE(w.cbSpieltag->currentText(), QStringLiteral("2"));
    // The search switches to day 2 and marks the game found there, the day's only row.
    QCOMPARE(w.LstAnzeige->selectedItemIndexes(), QList<int>{0});
    // Borussia - Adler on day 3, found again by "weiter suchen" after the last one.
    chooseEntry(w.cbAusw, "Adler");
    testsupport::click(w.btnSuchen);
    QCOMPARE(pbearb::AktTag, 3);
    QCOMPARE(w.LstAnzeige->selectedItemIndexes(), QList<int>{0});
    // There is a single hit, so continuing past the last one starts again at the first and ends on
    // the same day.
    testsupport::click(w.btnWeiterSuchen);
    QCOMPARE(pbearb::AktTag, 3);
    // The reversed pairing is not found: the day stays.
    chooseEntry(w.cbHeim, "Concordia");
    chooseEntry(w.cbAusw, "Borussia");
    testsupport::click(w.btnSuchen);
    QCOMPARE(pbearb::AktTag, 3);
    QCOMPARE(w.cbSpieltag->currentText(), QStringLiteral("3"));
    // With nothing found there is no hit to continue to, so the button must leave the day alone as
    // well.
    testsupport::click(w.btnWeiterSuchen);
    QCOMPARE(pbearb::AktTag, 3);
}

void TestEditorStart::otherLeague() {
    TempProgramFolder folder;
    const int erste = liga();
    const int zweite = LeagueBuilder(QStringList{"Eintracht", "Fortuna"})
                           .name("Bezirksliga")
                           .match(1, 1, 2)
                           .match(2, 2, 1)
                           .build();
    // Lies in another season, so it must be missing from the league list until that season is
    // chosen.
    LeagueBuilder(2).name("Altliga").season("2025/2026").match(1, 1, 2).build();
    // Building the other leagues must not decide which one the window opens with, so the first is
    // loaded explicitly once more.
    testsupport::loadLeague(erste);
    StaffelVereineLaden();
    TPBStart w;
    testsupport::showWindow(&w);
    QCOMPARE(w.cmbSaison->count(), 2);
    QCOMPARE(w.cmbSaison->itemText(0), QStringLiteral("2026/2027"));
    QCOMPARE(w.lstStaffel->item(0)->text(), QStringLiteral("Bezirksliga"));
    testsupport::click(w.LMDShapeButton1);
    QCOMPARE(w.pnlLiga->height(), 189);
    // Moves to day 2 so that the later value of 1 shows a real reset by the league change.
    testsupport::click(w.btnSpTagVor);
    testsupport::clickEntry(w.lstStaffel, 0);
    QCOMPARE(AktPlanID, zweite);
    QCOMPARE(AktStaffelname, QStringLiteral("Bezirksliga"));
    QCOMPARE(AktVereine, 2);
    QCOMPARE(AktSpieltage, 2);
    QCOMPARE(pbearb::AktTag, 1);
    QCOMPARE(w.cbSpieltag->count(), 2);
    QCOMPARE(w.cbHeim->currentText(), QStringLiteral("Eintracht"));
    QCOMPARE(w.cbAusw->currentText(), QStringLiteral("Fortuna"));
    QCOMPARE(namen(w.LstAnzeige, pbearb::tHeim), QStringList{"Eintracht"});
    // The panel opened to 189 pixels for the choice and folds back to 23 by itself afterwards.
    QCOMPARE(w.pnlLiga->height(), 23);
    // The settings hold the league chosen last.
    db::Query q({{StammVerz, "Ini"}}, "SELECT StaffelPlanID FROM Ini");
    q.open();
    QCOMPARE(q.asInt("StaffelPlanID"), zweite);
    // An older season lists its leagues.
    chooseEntry(w.cmbSaison, "2025/2026");
    QCOMPARE(w.lstStaffel->count(), 1);
    QCOMPARE(w.lstStaffel->item(0)->text(), QStringLiteral("Altliga"));
}

void TestEditorStart::windowsAndHelp() {
    TempProgramFolder folder;
    const int plan = liga();
    QList<int> hilfe;
    // The handler keeps a reference to the local list, so it has to be taken out again before the
    // test ends; otherwise a later call would write into a destroyed object.
    setHilfeHandler([&](int k) { hilfe << k; });
    TPBStart w;
    testsupport::showWindow(&w);
    w.LstAnzeige->setPart(0, pbearb::tZeit, "11:00");
    bool druck = false;
    // The hook must be in place before the click, as it runs when the dialog opens. The cast
    // checks that the window behind the name really is of the expected class.
    runner().onOpen("TDruck", [&](QDialog* d) { druck = qobject_cast<TDruck*>(d) != nullptr; });
    testsupport::click(w.btnDruck); // saves the day first
    QVERIFY(druck);
    QCOMPARE(feld(plan, 1, "Zeit").toString(), QStringLiteral("11:00"));
    bool spiele = false;
    runner().onOpen("TPBSpVerein", [&](QDialog* d) { spiele = qobject_cast<TPBSpVerein*>(d) != nullptr; });
    testsupport::click(w.btnSpieleVerein);
    QVERIFY(spiele);
    testsupport::click(w.btnAnstoss);
    testsupport::click(w.btnDatenAendern);
    testsupport::click(w.btnTagTauschen);
    testsupport::chooseMenuEntry(w.findChild<QMenuBar*>(), w.menuEintrag("bearbeiten/Anstoßzeit Verein"));
    // The runner records the windows in the order they were opened. TPBAnstoss comes twice because
    // both the button and the menu entry lead to it.
    QCOMPARE(runner().opened(),
             (QStringList{"TDruck", "TPBSpVerein", "TPBAnstoss", "TPBNamen", "TPBTauschen", "TPBAnstoss"}));
    testsupport::click(w.btnHilfe);
    QCOMPARE(hilfe, QList<int>{23});
    setHilfeHandler({});
    // Closing saves the settings and not the day.
    w.LstAnzeige->setPart(0, pbearb::tZeit, "12:00");
    // Changed in memory alone, so the new name can reach the settings record only through closing.
    // The 12:00 set just before must meanwhile be lost, leaving the 11:00 that printing stored.
    AktStaffelname = "Umbenannt";
    testsupport::click(w.btnEnde);
    QVERIFY(!w.isVisible());
    QCOMPARE(feld(plan, 1, "Zeit").toString(), QStringLiteral("11:00"));
    db::Query q({{StammVerz, "Ini"}}, "SELECT StaffelName FROM Ini");
    q.open();
    QCOMPARE(q.asString("StaffelName"), QStringLiteral("Umbenannt"));
}

void TestEditorStart::swapTwoGames() {
    TempProgramFolder folder;
    const int plan = liga();
    TPBStart w;
    testsupport::showWindow(&w);
    // One mark is too few for a swap; the warning must come before anything is touched.
    testsupport::markEntry(w.LstAnzeige, 0);
    prompts().expect("Markieren Sie die beiden Spiele die vertauscht werden sollen !", ui::Ok);
    testsupport::click(w.btnSpielTauschen);
    QCOMPARE(prompts().last().icon, ui::Icon::Warning);
    // 1-2 (game 1) with 3-4 (game 2): the return game 4-3 (game 5) is played, so nothing changes.
    testsupport::markEntry(w.LstAnzeige, 1);
    prompts().expect("Die Spiele können nicht getauscht werden !", ui::Ok);
    testsupport::click(w.btnSpielTauschen);
    QCOMPARE(prompts().last().caption, QStringLiteral("Spiel tauschen"));
    // Game 2 is itself without a result. The 2:0 of its return game is enough to refuse the whole
    // swap.
    QCOMPARE(feld(plan, 2, "Verein1").toInt(), 3);
    // Without the result the pairings and their return games change places.
    sql(SpielplanVerz, "Spielplan", "UPDATE Spielplan SET ToreV1 = -3, ToreV2 = -3 WHERE SpielNr = 5");
    testsupport::markEntry(w.LstAnzeige, 0);
    testsupport::markEntry(w.LstAnzeige, 1);
    testsupport::click(w.btnSpielTauschen);
    // Game 1 is now 3-4 and game 2 is 1-2, and the list shows it without being reloaded by the
    // test.
    QCOMPARE(namen(w.LstAnzeige, pbearb::tHeim), (QStringList{"Concordia", "Adler"}));
    QCOMPARE(namen(w.LstAnzeige, pbearb::tAusw), (QStringList{"Dynamo", "Borussia"}));
    // The return games change places in the same way: game 4 goes from 2-1 to 4-3 and game 5 from
    // 4-3 to 2-1. Adler is then the visitor of game 5 and the home club of game 2, so the two
    // master numbers must be equal.
    QCOMPARE(feld(plan, 4, "Verein1").toInt(), 4);
    QCOMPARE(feld(plan, 4, "Verein2").toInt(), 3);
    QCOMPARE(feld(plan, 5, "Verein1").toInt(), 2);
    QCOMPARE(feld(plan, 5, "Verein2Stamm"), feld(plan, 2, "Verein1Stamm"));
}

void TestEditorStart::swapHomeBothLegs() {
    TempProgramFolder folder;
    const int plan = liga();
    TPBStart w;
    testsupport::showWindow(&w);
    prompts().expect("Markieren Sie EIN Spiel !", ui::Ok);
    // With no row marked the button asks for exactly one game and changes nothing.
    testsupport::click(w.btnHeimrecht);
    // 3-4: only the return leg (game 5) has a result; the message names it.
    testsupport::markEntry(w.LstAnzeige, 1);
    prompts().expect("Für ein Spiel wurde bereits ein Ergebnis erfasst !\nSpielnummer: 5", ui::Ok);
    testsupport::click(w.btnHeimrecht);
    QCOMPARE(prompts().last().icon, ui::Icon::Error);
    QCOMPARE(feld(plan, 2, "Verein1").toInt(), 3);
    // 1-2 and 2-1 are turned round.
    testsupport::clickEntry(w.LstAnzeige, 0, pbearb::tDatum); // a plain click marks this one only
    // Adler's master number is remembered before the swap, because afterwards it has to be found
    // on the away side of game 1 and on the home side of game 4.
    const QVariant stamm1 = feld(plan, 1, "Verein1Stamm");
    testsupport::chooseContextEntry(w.LstAnzeige->viewport(), zeileMitte(w, 0),
                                    "Heimrecht tauschen (Hin- und Rückspiel)");
    QCOMPARE(namen(w.LstAnzeige, pbearb::tHeim), (QStringList{"Borussia", "Concordia"}));
    QCOMPARE(feld(plan, 1, "Verein2Stamm"), stamm1);
    QCOMPARE(feld(plan, 4, "Verein1").toInt(), 1);
    QCOMPARE(feld(plan, 4, "Verein1Stamm"), stamm1);
}

void TestEditorStart::swapHomeOneGame_data() {
    QTest::addColumn<bool>("kontrolle");
    QTest::addColumn<int>("antwort");
    QTest::addColumn<bool>("getauscht");
    // NoButton is never given as an answer: this row queues no question, since none may be asked
    // while the control is off.
    QTest::newRow("ohne Kontrolle") << false << int(ui::NoButton) << true;
    QTest::newRow("Kontrolle, Ja") << true << int(ui::Yes) << true;
    QTest::newRow("Kontrolle, Nein") << true << int(ui::No) << false;
}

void TestEditorStart::swapHomeOneGame() {
    QFETCH(bool, kontrolle);
    QFETCH(int, antwort);
    QFETCH(bool, getauscht);
    TempProgramFolder folder;
    const int plan = liga();
    // The table and the global mirror must agree before the window opens, as the test compares
    // both of them again at the end.
    sql(SpielplanVerz, "PlanID", "UPDATE PlanID SET Kontrolle = ?", {kontrolle});
    AktKontrolle = kontrolle;
    TPBStart w;
    testsupport::showWindow(&w);
    // A game decided without a score blocks the one-game swap.
    sql(SpielplanVerz, "Spielplan", "UPDATE Spielplan SET ToreV1 = -7 WHERE SpielNr = 2");
    // The result was written past the window, so the day has to be shown again for the list to
    // know of it. Showing it also clears the marks.
    w.TagAnzeigen();
    testsupport::markEntry(w.LstAnzeige, 1);
    prompts().expect("Für dieses Spiel wurde bereits ein Ergebnis erfasst !", ui::Ok);
    testsupport::click(w.btnHeimrecht2);
    testsupport::clickEntry(w.LstAnzeige, 0, pbearb::tDatum); // a plain click marks this one only
    // The question is queued only for the rows with control. allAnswered() then fails if the
    // window did not ask although it should have.
    if (kontrolle)
        prompts().expect("Soll das Heimrecht für dieses Spiel getauscht werden ?", ui::Button(antwort));
    testsupport::click(w.btnHeimrecht2);
    QVERIFY(prompts().allAnswered());
    // No is the preselected button, so a careless Enter does not give up the entry control.
    if (kontrolle) QCOMPARE(prompts().last().defaultButton, ui::No);
    QCOMPARE(feld(plan, 1, "Verein1").toInt(), getauscht ? 2 : 1);
    QCOMPARE(feld(plan, 4, "Verein1").toInt(), 2); // the return game stays
    db::Query q({{SpielplanVerz, "PlanID"}}, "SELECT Kontrolle FROM PlanID WHERE IDNr = ?", {plan});
    q.open();
    // The control ends up on in one case only: it was on and the swap was declined. With yes it
    // goes from on to off, and without control it stays off.
    QCOMPARE(q.asBool("Kontrolle"), kontrolle && !getauscht);
    QCOMPARE(AktKontrolle, kontrolle && !getauscht);
}

void TestEditorStart::holidays_data() {
    // The state is given as its index in Bundeslaender(), the order the combo box is chosen by
    // further down.
    QTest::addColumn<QDate>("tag");
    QTest::addColumn<int>("land");
    QTest::addColumn<QString>("name");
    // Easter Sunday 2026 is 5 April, which makes the Monday the 6th. Corpus Christi follows 60
    // days after Easter Sunday, on 4 June, and depends on the state: the same date is expected
    // with a name for index 9 and without one for index 2.
    QTest::newRow("Ostermontag") << QDate(2026, 4, 6) << 9 << "Ostermontag";
    QTest::newRow("Fronleichnam NRW") << QDate(2026, 6, 4) << 9 << "Fronleichnam";
    QTest::newRow("Fronleichnam Berlin") << QDate(2026, 6, 4) << 2 << "";
    QTest::newRow("Reformationstag Sachsen") << QDate(2026, 10, 31) << 12 << "Reformationstag";
    QTest::newRow("Buß- und Bettag") << QDate(2026, 11, 18) << 12 << "Buß- und Bettag";
    QTest::newRow("kein Feiertag") << QDate(2026, 8, 1) << 9 << "";
}

void TestEditorStart::holidays() {
    QFETCH(QDate, tag);
    QFETCH(int, land);
    QFETCH(QString, name);
    // The calculation is checked on its own first, so a failure here can be told from one in the
    // window's label below.
    QCOMPARE(Feiertag(tag, land), name);
    TempProgramFolder folder;
    liga();
    TPBStart w;
    testsupport::showWindow(&w);
    // Nothing is chosen in the box at opening, yet the calendar already works with a state, North
    // Rhine-Westphalia.
    QCOMPARE(w.ComboBundesland->currentIndex(), -1);
    QCOMPARE(w.Kalender->bundesland(), kNordrheinWestfalen);
    // The state is chosen before the date, so the label is worked out for the right one when the
    // selection moves. An empty name must leave the label empty.
    chooseEntry(w.ComboBundesland, Bundeslaender().at(land));
    w.Kalender->setSelectedDate(tag);
    QCOMPARE(w.lblKalFeiertag->text(), name);
}

ZELTRA_TEST_MAIN(TestEditorStart)
#include "tst_editor_window.moc"
