/*
 * Checks the window that looks for overlapping matches of one club or on one pitch, and the
 * calculation behind it. terminabgleich::zeitenBerechnen turns kick-off and match length into
 * occupation and end and flags the overlaps; the window shows the flags as yellow cells and a
 * notice panel, and passes them to the printed report through the table Temp. The tests change
 * matches straight in the database before a TTerminStart is built, then work through its two
 * views, G for a club and G1 for a pitch. Panels that change a date, kick-off or match length are
 * checked against both grid and database.
 */
#include "core/globals.h"
#include "core/shared_routines.h"
#include "core/value_combo.h"
#include "platform/db/sql.h"
#include "platform/db/table_files.h"
#include "platform/report/engine.h"
#include "platform/report/report.h"
#include "platform/ui/colors.h"
#include "platform/ui/status_line.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/grid.h"
#include "schedule/clashes_logic.h"
#include "schedule/clashes_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>

using terminabgleich::Termin;
using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {

const QDate kTag(2026, 9, 5); // a Saturday

using testsupport::sql;

// Dates are stored as the number of days since 30.12.1899, so 31.12.1899 is 1 and kTag is 46270.
int tagNr(const QDate& d) {
    return int(QDate(1899, 12, 30).daysTo(d));
}

// Changes a match the LeagueBuilder has already made; a number that doesn't exist changes nothing.
// Without the last argument the match is put on pitch 1, whatever pitch it had, and 0 means no
// pitch.
void spiel(int plan, int spielNr, const QDate& datum, const QString& zeit, int platz = 1) {
    sql(SpielplanVerz, "Spielplan",
        "UPDATE Spielplan SET DatumAngesetzt = ?, Zeit = ?, PlatzNr = ? WHERE PlanID = ? AND SpielNr = ?",
        {tagNr(datum), zeit, platz, plan, spielNr});
}

// The length belongs to the plan, not to a single match, so this moves the end of all its matches.
void spieldauer(int plan, int minuten) {
    sql(SpielplanVerz, "PlanID", "UPDATE PlanID SET Spieldauer = ? WHERE IDNr = ?", {minuten, plan});
}

// Reads past the window, so a test sees what was really stored and not what the grid shows.
QString dbZeit(int plan, int spielNr) {
    db::Query q({{SpielplanVerz, "Spielplan"}}, "SELECT Zeit FROM Spielplan WHERE PlanID = ? AND SpielNr = ?",
                {plan, spielNr});
    q.open();
    return q.asString("Zeit");
}

QDate dbDatum(int plan, int spielNr) {
    db::Query q({{SpielplanVerz, "Spielplan"}},
                "SELECT DatumAngesetzt FROM Spielplan WHERE PlanID = ? AND SpielNr = ?", {plan, spielNr});
    q.open();
    return q.asDate("DatumAngesetzt");
}

QColor gelb() {
    return ui::color(ui::clYellow);
}

// Kreisliga A: Adler hosts Borussia (1) and Concordia (2) on one day, Borussia hosts Adler (3) a
// week later; Kreisliga B plays on the same pitch. Pitches "Sportplatz Nord" (1), "Waldstadion" (2).
struct Fixture {
    TempProgramFolder folder;
    int a = 0, b = 0;
    Fixture(bool mitPlatz = true) {
        // Numbers and names run in opposite order: Waldstadion is 1, Sportplatz Nord is 2. The
        // window lists by name, so an entry's position must not be taken for the pitch's number.
        sql(StammVerz, "Platz",
            "INSERT INTO Platz (PlLfdNr, PlBezeichnung) VALUES (1, 'Waldstadion'), (2, 'Sportplatz Nord')");
        // The arguments of match are its number, the home club and the away club, the clubs
        // counted from 1 in the list above.
        a = LeagueBuilder(QStringList{"Adler", "Borussia", "Concordia"})
                .name("Kreisliga A")
                .match(1, 1, 2)
                .match(2, 1, 3)
                .match(3, 2, 1)
                .build();
        b = LeagueBuilder(QStringList{"Dynamo", "Eintracht"}).name("Kreisliga B").match(1, 1, 2).build();
        // With the default 90 minutes a match occupies 105: 13:00 runs to 14:45 and overlaps
        // 14:30, which runs to 16:15 and overlaps 16:00. Tests rely on this chain, so changing one
        // time changes several of them.
        spiel(a, 1, kTag, "13:00", mitPlatz ? 1 : 0);
        spiel(a, 2, kTag, "14:30", mitPlatz ? 1 : 0);
        spiel(a, 3, kTag.addDays(7), "15:00", mitPlatz ? 2 : 0);
        spiel(b, 1, kTag, "16:00", mitPlatz ? 1 : 0);
        // Comes last and empties the record, so expected messages have to be queued after the
        // Fixture is built.
        prompts().reset();
    }
};

} // namespace

class TestReconcile : public QObject {
    Q_OBJECT
private slots:
    void endAndOccupation_data();
    void endAndOccupation();
    void clashOfOneClub_data();
    void clashOfOneClub();
    void pitchBookings();
    void clashesOfEveryPairInMinutes();
    void noPitches();
    void noSeason();
    void seasonWithoutClubs();
    void singlePlanClearsOtherMatches();
    void otherMatches();
    void changeDateAndKickOff();
    void changeMatchLength();
    void matchLengthTypedBeyondRange();
    void emptyFromDate();
    void printMarksClashes();
    void printTemplateRenders();
    void helpAndClose();
};

void TestReconcile::endAndOccupation_data() {
    QTest::addColumn<QString>("beginn");
    QTest::addColumn<int>("spieldauer");
    QTest::addColumn<QString>("dauer");
    QTest::addColumn<QString>("ende");
    // The occupation is the match length plus 15 minutes: 90 gives 105, and 10:50 plus 105 minutes
    // is 12:35.
    QTest::newRow("10:50 + 105") << "10:50" << 90 << "105"
                                 << "12:35";
    QTest::newRow("carried into hours") << "13:00" << 90 << "105"
                                        << "14:45";
    // The hour isn't wrapped to 00:45, so the end still lies after the kick-off.
    QTest::newRow("past midnight counts on") << "23:00" << 90 << "105"
                                             << "24:45";
    QTest::newRow("short form of kick-off") << "9:30" << 60 << "75"
                                            << "10:45";
    QTest::newRow("no kick-off") << "" << 90 << "105"
                                 << "";
    // With length 0 the 15 minutes aren't added either: the occupation is 0 and the end stays
    // empty.
    QTest::newRow("no match length") << "10:50" << 0 << "0"
                                     << "";
}

void TestReconcile::endAndOccupation() {
    QFETCH(QString, beginn);
    QFETCH(int, spieldauer);
    QFETCH(QString, dauer);
    QFETCH(QString, ende);
    QList<Termin> t(1);
    t[0].beginn = beginn;
    t[0].spieldauer = spieldauer;
    // The result tells whether anything overlaps. A single entry has no partner, so it is false
    // here, while occupation and end are filled in place.
    QVERIFY(!terminabgleich::zeitenBerechnen(t));
    QCOMPARE(t[0].dauer, dauer);
    QCOMPARE(t[0].ende, ende);
}

void TestReconcile::clashOfOneClub_data() {
    QTest::addColumn<int>("spieldauer");
    QTest::addColumn<QString>("zweiter");
    QTest::addColumn<QString>("ende");
    QTest::addColumn<bool>("clash");
    // Kick-off 13:00 is fixed by the Fixture; each row varies the plan's length and the second
    // kick-off. 60 minutes occupy 75, which ends at 14:15 and clears 14:30.
    QTest::newRow("90 minutes: 14:45 after 14:30") << 90 << "14:30"
                                                   << "14:45" << true;
    QTest::newRow("60 minutes: 14:15 before 14:30") << 60 << "14:30"
                                                    << "14:15" << false;
    // Touching is allowed: a match may start at the very minute the one before it ends.
    QTest::newRow("end equal to the kick-off") << 90 << "14:45"
                                               << "14:45" << false;
    // 13:30 is just half an hour after 13:00, but without a length there is no end to compare.
    QTest::newRow("no match length never clashes") << 0 << "13:30"
                                                   << "" << false;
}

void TestReconcile::clashOfOneClub() {
    // QFETCH declares a local of this name that hides the helper function, hence the :: in front
    // of the call below.
    QFETCH(int, spieldauer);
    QFETCH(QString, zweiter);
    QFETCH(QString, ende);
    QFETCH(bool, clash);
    Fixture f;
    ::spieldauer(f.a, spieldauer);
    spiel(f.a, 2, kTag, zweiter);
    TTerminStart w;
    testsupport::showWindow(&w);
    QCOMPARE(w.windowTitle(), QString("Spiele eines Vereins - Platzbelegung"));
    testsupport::click(w.btnTermineVerein);
    QCOMPARE(w.PageControl1->currentWidget(), w.tsVereine);
    QCOMPARE(w.StaffelCombo->itemText(0), QString("alle Staffeln"));
    QCOMPARE(w.VereinCombo->currentText(), QString("Adler"));
    // The range is preset to the whole season, from 1 July to 30 June.
    QCOMPARE(w.edDatumvon->date(), QDate(2026, 7, 1));
    QCOMPARE(w.edDatumBis->date(), QDate(2027, 6, 30));

    // One heading row and two matches. Match 3 is missing because Adler is the away club there,
    // and this view lists home matches.
    QCOMPARE(w.G->rowCount(), 3);
    QCOMPARE(w.G->rowTexts(1).mid(0, 7),
             QStringList({"Kreisliga A", "Adler", "Borussia", "Sa, 05.09.2026", "13:00", ende,
                          QString::number(spieldauer > 0 ? spieldauer + 15 : 0)}));
    // Behind the seven columns for reading come match number, plan number and the bare date, which
    // identify the match in a row.
    QCOMPARE(w.G->rowTexts(1).mid(7), QStringList({"1", QString::number(f.a), "05.09.2026"}));
    QCOMPARE(w.G->cell(4, 2), zweiter);
    // cell and cellColor take the column first, then the row. An overlap colours the end of the
    // earlier match (column 5) and the kick-off of the later one (column 4).
    QCOMPARE(w.G->cellColor(5, 1) == gelb(), clash);
    QCOMPARE(w.G->cellColor(4, 2) == gelb(), clash);
    QVERIFY(w.G->cellColor(4, 1) != gelb());
    QCOMPARE(w.pnlUeberschneidung->isVisible(), clash);
    // The first row is marked; marking another keeps the yellow cells.
    QCOMPARE(w.markierteZeile(w.G), 1);
    QCOMPARE(w.G->cellColor(0, 1), TTerminStart::markierFarbe());
    // Marking a row repaints it and the row that was marked before; the yellow cells have to
    // survive both.
    testsupport::clickCell(w.G, w.G->indexOf(0, 2));
    QCOMPARE(w.G->cellColor(0, 2), TTerminStart::markierFarbe());
    QCOMPARE(w.G->cellColor(0, 1), TTerminStart::zeilenFarbe());
    QCOMPARE(w.G->cellColor(4, 2) == gelb(), clash);
    QCOMPARE(w.G->cellColor(5, 1) == gelb(), clash);
}

// A pitch gathers matches from all plans, so here Kreisliga A and Kreisliga B can clash, which the
// view of one club in one plan wouldn't show.
void TestReconcile::pitchBookings() {
    Fixture f;
    TTerminStart w;
    testsupport::showWindow(&w);
    QCOMPARE(w.PageControl1->currentWidget(), w.tsPlaetze);
    QCOMPARE(w.cmbSaison->itemText(0), QString("2026/2027"));
    // Pitches by name.
    QCOMPARE(w.cmbPlatz->itemText(0), QString("Sportplatz Nord"));
    QCOMPARE(w.cmbPlatz->itemText(1), QString("Waldstadion"));
    // Sportplatz Nord comes first and has just match 3, Borussia against Adler a week later: one
    // heading row and one match.
    QCOMPARE(w.G1->rowCount(), 2);
    QCOMPARE(w.G1->cell(1, 1), QString("Borussia"));

    testsupport::chooseEntry(w.cmbPlatz, "Waldstadion");
    QCOMPARE(w.G1->rowCount(), 4);
    QCOMPARE(w.G1->colTexts(0).mid(1), QStringList({"Kreisliga A", "Kreisliga A", "Kreisliga B"}));
    QCOMPARE(w.G1->colTexts(4).mid(1), QStringList({"13:00", "14:30", "16:00"}));
    QVERIFY(w.pnlUeberschneidung->isVisible());
    QCOMPARE(w.G1->cellColor(5, 1), gelb());
    QCOMPARE(w.G1->cellColor(4, 2), gelb());
    // 14:30 + 105 ends 16:15, after the next kick-off: a chain of clashes.
    QCOMPARE(w.G1->cellColor(5, 2), gelb());
    QCOMPARE(w.G1->cellColor(4, 3), gelb());
    // The ends of the chain stay plain: nothing runs before 13:00, and nothing follows the last
    // match, which ends at 17:45.
    QVERIFY(w.G1->cellColor(4, 1) != gelb());
    QVERIFY(w.G1->cellColor(5, 3) != gelb());
}

void TestReconcile::clashesOfEveryPairInMinutes() {
    // A long game overlaps a game that is not its neighbour.
    QList<Termin> t(3);
    // The first match occupies 300 + 15 minutes, from 10:00 to 15:15, and so covers both others.
    // The second ends at 11:45, well before 15:00, so comparing neighbours alone would miss the
    // clash at 15:00.
    const char* const beginn[] = {"10:00", "11:00", "15:00"};
    const int dauer[] = {300, 30, 30};
    for (int i = 0; i < 3; ++i) {
        t[i].datum = kTag;
        t[i].beginn = beginn[i];
        t[i].spieldauer = dauer[i];
    }
    QVERIFY(terminabgleich::zeitenBerechnen(t));
    QCOMPARE(t[0].ende, QStringLiteral("15:15"));
    QVERIFY(t[0].endeGelb && !t[0].beginnGelb);
    QVERIFY(t[1].beginnGelb && !t[1].endeGelb);
    QVERIFY(t[2].beginnGelb && !t[2].endeGelb);
    // The same games on another day each do not clash.
    t[2].datum = kTag.addDays(1);
    // Still true because the first two matches overlap. The flag of the third was set by the call
    // before, so the calculation has to clear old flags as well as set new ones.
    QVERIFY(terminabgleich::zeitenBerechnen(t));
    QVERIFY(!t[2].beginnGelb);

    // Kick-offs are ordered as times: "9:30" comes first and clashes with nothing.
    Fixture f;
    // Compared as text "9:30" would come after "14:30", since 9 is greater than 1. It ends at
    // 11:15, so the first row stays plain and the remaining clash is 14:30 against 16:00.
    spiel(f.a, 1, kTag, "9:30");
    TTerminStart w;
    testsupport::showWindow(&w);
    testsupport::chooseEntry(w.cmbPlatz, "Waldstadion");
    QCOMPARE(w.G1->colTexts(4).mid(1), QStringList({"9:30", "14:30", "16:00"}));
    QCOMPARE(w.G1->colTexts(5).mid(1), QStringList({"11:15", "16:15", "17:45"}));
    QVERIFY(w.G1->cellColor(4, 1) != gelb());
    QVERIFY(w.G1->cellColor(5, 1) != gelb());
    QCOMPARE(w.G1->cellColor(5, 2), gelb());
    QCOMPARE(w.G1->cellColor(4, 3), gelb());
    QVERIFY(w.pnlUeberschneidung->isVisible());
}

void TestReconcile::noPitches() {
    // All four matches get pitch number 0, although the pitches themselves exist.
    Fixture f(false);
    prompts().expect("Für diese Spielzeit wurden keine Spiele mit Platzangabe erfasst.\nEin Platzabgleich "
                     "ist nicht möglich.",
                     ui::Ok);
    // The constructor raises the message and switches to the club view, which needs no pitch and
    // lists Adler's two home matches.
    TTerminStart w;
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().last().caption, QString("Platzabgleich"));
    QCOMPARE(prompts().last().icon, ui::Icon::Warning);
    QVERIFY(!w.btnPlatzbelegung->isEnabled());
    QVERIFY(!w.cmbPlatz->isEnabled());
    QCOMPARE(w.PageControl1->currentWidget(), w.tsVereine);
    QCOMPARE(w.G->rowCount(), 3);
}

void TestReconcile::noSeason() {
    TempProgramFolder folder;
    // Only the plan of other matches: no season, nothing listed, nothing asked.
    sql(SpielplanVerz, "PlanID",
        "INSERT INTO PlanID (Bezeichnung, PlanTyp, StaffelTyp) VALUES ('sonstige Spiele', 'F', '0')");
    TTerminStart w;
    testsupport::showWindow(&w);
    QCOMPARE(prompts().count(), 0);
    QCOMPARE(w.cmbSaison->count(), 0);
    QCOMPARE(w.SaisonCombo->count(), 0);
    // A grid without matches keeps two rows, the heading and an empty one, so a row count of 2
    // alone doesn't prove that there is a match.
    QCOMPARE(w.G->rowCount(), 2);
    QCOMPARE(w.G1->rowCount(), 2);
    // Without a match to change, neither button may open its panel.
    testsupport::click(w.btnDatumAendern);
    testsupport::click(w.btnSpieldauer);
    QVERIFY(!w.pnlDatum->isVisible());
    QVERIFY(!w.pnlSpieldauer->isVisible());
}

void TestReconcile::seasonWithoutClubs() {
    TempProgramFolder folder;
    sql(StammVerz, "Platz", "INSERT INTO Platz (PlLfdNr, PlBezeichnung) VALUES (1, 'Waldstadion')");
    // This plan has a match with date and pitch but no clubs in StVereine: enough for the pitch
    // view, while the club list stays empty.
    sql(SpielplanVerz, "PlanID",
        "INSERT INTO PlanID (Bezeichnung, Spielzeit, PlanTyp, StaffelTyp, Spieldauer) VALUES ('Leer', "
        "'2026/2027', 'S', 'S', 90)");
    // The database assigns the plan's number, so it is read back before the match can refer to it.
    db::Query q({{SpielplanVerz, "PlanID"}}, "SELECT IDNr FROM PlanID");
    q.open();
    sql(SpielplanVerz, "Spielplan",
        "INSERT INTO Spielplan (PlanID, SpielNr, PlatzNr, DatumAngesetzt) VALUES (?, 1, 1, ?)",
        {q.asInt("IDNr"), tagNr(kTag)});
    prompts().expect("Es ist ein Fehler aufgetreten (keine Vereine in den Stammdaten).", ui::Ok);
    TTerminStart w;
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().last().caption, QString("Terminabgleich"));
    QCOMPARE(prompts().last().icon, ui::Icon::Error);
    QCOMPARE(w.VereinCombo->count(), 0);
    // After the message the window stays usable on the pitch view.
    QCOMPARE(w.PageControl1->currentWidget(), w.tsPlaetze);
}

// Other matches belong to no single plan, so choosing one plan clears the box and locks it, and
// "alle Staffeln" unlocks it again.
void TestReconcile::singlePlanClearsOtherMatches() {
    Fixture f;
    TTerminStart w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnTermineVerein);
    QVERIFY(w.chkSonstige->isEnabled());
    testsupport::tick(w.chkSonstige);
    testsupport::chooseEntry(w.StaffelCombo, "Kreisliga B");
    QVERIFY(!w.chkSonstige->isChecked());
    QVERIFY(!w.chkSonstige->isEnabled());
    // The clubs of that plan by name.
    QCOMPARE(w.VereinCombo->itemText(0), QString("Dynamo"));
    QCOMPARE(w.G->cell(2, 1), QString("Eintracht"));
    testsupport::chooseEntry(w.StaffelCombo, "alle Staffeln");
    QVERIFY(w.chkSonstige->isEnabled());
}

void TestReconcile::otherMatches() {
    Fixture f;
    // Length 0 leaves these matches without an end, so they list with an empty end and occupation
    // 0 and raise no clash of their own.
    sql(SpielplanVerz, "PlanID",
        "INSERT INTO PlanID (Bezeichnung, PlanTyp, StaffelTyp, Spieldauer) VALUES ('sonstige Spiele', 'F', "
        "'0', 0)");
    db::Query q({{SpielplanVerz, "PlanID"}}, "SELECT IDNr FROM PlanID WHERE PlanTyp = 'F'");
    q.open();
    const int fplan = q.asInt("IDNr");
    sql(StammVerz, "Spielart", "INSERT INTO Spielart (Nr, Bezeichnung) VALUES (2, 'Freundschaftsspiel')");
    // Other matches name their clubs by the number in the master data, not by the position within
    // a plan, so the numbers of Dynamo and Adler are looked up first.
    db::Query m({{SpielplanVerz, "StVereine"}},
                "SELECT StammNr FROM StVereine WHERE PlanID = ? AND StaffNr = 1", {f.b});
    m.open();
    const int dynamo = m.asInt("StammNr");
    db::Query a({{SpielplanVerz, "StVereine"}},
                "SELECT StammNr FROM StVereine WHERE PlanID = ? AND StaffNr = 1", {f.a});
    a.open();
    const int adler = a.asInt("StammNr");
    // Match 1 is on the day of the Fixture's clash, on pitch 1, with a known kind. Match 2 is a
    // day later on pitch 2 with kind 7, for which Spielart has no row.
    sql(SpielplanVerz, "Spielplan",
        "INSERT INTO Spielplan (PlanID, SpielNr, Verein1Stamm, Verein2Stamm, DatumAngesetzt, Zeit, Spielart, "
        "PlatzNr) "
        "VALUES (?, 1, ?, ?, ?, '18:00', 2, 1), (?, 2, ?, ?, ?, '11:00', 7, 2)",
        {fplan, adler, dynamo, tagNr(kTag), fplan, adler, dynamo, tagNr(kTag.addDays(1))});
    TTerminStart w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnTermineVerein);
    QCOMPARE(w.G->rowCount(), 3);
    testsupport::click(w.chkSonstige);
    QCOMPARE(w.G->rowCount(), 5);
    // 18:00 comes after 13:00 and 14:30 on the same day, so the match lands in row 3, and the next
    // day's match in row 4.
    QCOMPARE(w.G->rowTexts(3).mid(0, 7),
             QStringList({"Freundschaftsspiel", "Adler", "Dynamo", "Sa, 05.09.2026", "18:00", "", "0"}));
    // A kind of match without a row is shown by the plan's number.
    QCOMPARE(w.G->cell(0, 4), QString::number(fplan));
    // The pitch view widens the same way.
    testsupport::click(w.btnPlatzbelegung);
    testsupport::chooseEntry(w.cmbPlatz, "Waldstadion");
    // The tick carries over from the club view. Waldstadion then has the heading, three league
    // matches and match 1; match 2 is on the other pitch.
    QCOMPARE(w.G1->rowCount(), 5);
    QCOMPARE(w.G1->cell(0, 4), QString("Freundschaftsspiel"));
}

void TestReconcile::changeDateAndKickOff() {
    Fixture f;
    TTerminStart w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnTermineVerein);
    testsupport::clickCell(w.G, w.G->indexOf(0, 2));
    testsupport::click(w.btnDatumAendern);
    QVERIFY(w.pnlDatum->isVisible());
    QCOMPARE(w.lblDatumStaffel->text(), QString("Kreisliga A"));
    QCOMPARE(w.lblDatumSpiel->text(), QString("Adler - Concordia"));
    QCOMPARE(w.lblDatumSpiel->toolTip(), QString("Adler - Concordia"));
    // The panel opens with the values of the marked row, so saving without typing would keep them.
    QCOMPARE(w.DateEdit1->date(), kTag);
    QCOMPARE(w.edZeit->text(), QString("14:30"));
    // A click on another row loads that game while the panel is open.
    testsupport::clickCell(w.G, w.G->indexOf(0, 1));
    QCOMPARE(w.lblDatumSpiel->text(), QString("Adler - Borussia"));
    testsupport::clickCell(w.G, w.G->indexOf(0, 2));

    // A day later the match no longer shares a date with the 13:00 one, so the notice must go, and
    // it still sorts into row 2.
    w.DateEdit1->setDate(kTag.addDays(1));
    testsupport::typeOver(w.edZeit, "18:00");
    testsupport::click(w.btnDatumSpeichern);
    QVERIFY(!w.pnlDatum->isVisible());
    QCOMPARE(dbZeit(f.a, 2), QString("18:00"));
    QCOMPARE(dbDatum(f.a, 2), kTag.addDays(1));
    QCOMPARE(w.G->cell(3, 2), QString("So, 06.09.2026"));
    QVERIFY(!w.pnlUeberschneidung->isVisible());

    // A time longer than five characters is dropped; no date empties the fixture date.
    testsupport::clickCell(w.G, w.G->indexOf(0, 2));
    testsupport::click(w.btnDatumAendern);
    // Eight characters, so Return empties both the box and the time waiting to be saved.
    testsupport::typeOver(w.edZeit, "18:00:00");
    QTest::keyClick(w.edZeit, Qt::Key_Return);
    QCOMPARE(w.edZeit->text(), QString());
    QCOMPARE(w.wartendeZeit(), QString());
    w.DateEdit1->clearDate();
    testsupport::click(w.btnDatumSpeichern);
    // Time and date were both emptied and both have to reach the database; a kick-off left at
    // 18:00 would mean the old value had been kept.
    QCOMPARE(dbZeit(f.a, 2), QString());
    QVERIFY(!dbDatum(f.a, 2).isValid());

    // A game that is gone: nothing is written, the panel closes.
    testsupport::clickCell(w.G, w.G->indexOf(0, 1));
    testsupport::click(w.btnDatumAendern);
    // Deleted behind the window's back while the panel is open, so the save finds no row to
    // change.
    sql(SpielplanVerz, "Spielplan", "DELETE FROM Spielplan WHERE PlanID = ? AND SpielNr = 1", {f.a});
    testsupport::click(w.btnDatumSpeichern);
    QVERIFY(!w.pnlDatum->isVisible());
}

// Keys beyond the longest match length are refused as they come, naming the range; the length
// shown is the one stored.
void TestReconcile::matchLengthTypedBeyondRange() {
    Fixture f;
    TTerminStart w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnTermineVerein);
    testsupport::click(w.btnSpieldauer);
    QCOMPARE(w.cmbDauerStaffel->currentText(), QString("Kreisliga A"));
    // Refused whole: the box holds what it held before the number; the sentence stands in the
    // window's status line, no box takes the keys after it.
    testsupport::replaceText(w.edDauerNeu, "1000");
    QCOMPARE(prompts().count(), 0);
    QCOMPARE(w.edDauerNeu->text(), QString());
    QCOMPARE(
        ui::statusLine(&w) ? ui::statusLine(&w)->currentMessage() : QString(),
        QString("„1000“ wurde nicht übernommen: dieses Feld nimmt nur eine ganze Zahl von 0 bis 999. Geben "
                "Sie eine gültige Eingabe ein."));
    // Typed into the emptied box, so a leftover digit of the refused number would show up in the
    // stored value.
    testsupport::type(w.edDauerNeu, "100");
    testsupport::click(w.btnDauerSpeichern);
    QCOMPARE(w.lblDauerAlt->text(), QString("100"));
    db::Query q({{SpielplanVerz, "PlanID"}}, "SELECT Spieldauer FROM PlanID WHERE IDNr = ?", {f.a});
    q.open();
    QCOMPARE(q.asInt("Spieldauer"), 100);
}

void TestReconcile::changeMatchLength() {
    Fixture f;
    // A plan without a match length: the old value is shown as "?", while the box for the new one
    // starts with 0.
    spieldauer(f.b, 0);
    TTerminStart w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnTermineVerein);
    testsupport::click(w.btnSpieldauer);
    QVERIFY(w.pnlSpieldauer->isVisible());
    QCOMPARE(w.cmbDauerStaffel->currentText(), QString("Kreisliga A"));
    QCOMPARE(w.lblDauerAlt->text(), QString("90"));
    QCOMPARE(w.edDauerNeu->text(), QString("90"));
    testsupport::chooseEntry(w.cmbDauerStaffel, "Kreisliga B");
    QCOMPARE(w.lblDauerAlt->text(), QString("?"));
    QCOMPARE(w.edDauerNeu->text(), QString("0"));
    testsupport::chooseEntry(w.cmbDauerStaffel, "Kreisliga A");
    w.edDauerNeu->setText("60");
    testsupport::click(w.btnDauerSpeichern);
    QCOMPARE(w.lblDauerAlt->text(), QString("60"));
    db::Query q({{SpielplanVerz, "PlanID"}}, "SELECT Spieldauer FROM PlanID WHERE IDNr = ?", {f.a});
    q.open();
    QCOMPARE(q.asInt("Spieldauer"), 60);
    // Saving recalculates the grid at once: 60 + 15 is 75, and 13:00 plus 75 minutes is 14:15.
    QCOMPARE(w.G->cell(6, 1), QString("75"));
    QCOMPARE(w.G->cell(5, 1), QString("14:15"));
    // An empty value counts as 0.
    w.edDauerNeu->clear();
    testsupport::click(w.btnDauerSpeichern);
    QCOMPARE(w.lblDauerAlt->text(), QString("?"));
    // Without a length the 15 minutes fall away too, so the column shows 0 and not 15.
    QCOMPARE(w.G->cell(6, 1), QString("0"));
}

void TestReconcile::emptyFromDate() {
    Fixture f;
    TTerminStart w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnTermineVerein);
    prompts().expect("Geben Sie ein 'Datum von' an !", ui::Ok);
    // Clearing the date reloads the list on the spot, so the message comes up within this call and
    // the list is left empty.
    w.edDatumvon->clearDate();
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().last().caption, QString("Terminabgleich"));
    QCOMPARE(w.G->rowCount(), 2);
    QCOMPARE(w.G->cellColor(0, 1), ui::color(ui::clInfoBk));
    // An empty "bis" takes the "von" date.
    w.edDatumvon->setDate(kTag.addDays(7));
    // The range shrinks to 12.09.2026. On that day Adler plays away at Borussia, so no home match
    // is left and the empty row is shown.
    w.edDatumBis->clearDate();
    QCOMPARE(w.G->rowCount(), 2);
    QCOMPARE(w.G->cell(1, 1), QString());
    w.edDatumvon->setDate(kTag);
    // Both home matches are on kTag, so the list is full again.
    QCOMPARE(w.G->rowCount(), 3);

    testsupport::click(w.btnPlatzbelegung);
    prompts().expect("Geben Sie ein 'Datum von' an !", ui::Ok);
    w.edPlDatumVon->clearDate();
    QCOMPARE(prompts().last().caption, QString("Platzbelegung"));
    // A pitch without games in the range shows one empty row.
    w.edPlDatumVon->setDate(QDate(2027, 1, 1));
    QCOMPARE(w.G1->rowCount(), 2);
    QCOMPARE(w.G1->cell(0, 1), QString());
    QVERIFY(!w.pnlUeberschneidung->isVisible());
}

void TestReconcile::printMarksClashes() {
    Fixture f;
    // Records the print requests, so the test can look at what the window hands over without a
    // report being drawn.
    report::RecordingRunner rec;
    TTerminStart w;
    testsupport::showWindow(&w);
    BerichteVerz = testsupport::reportTemplateFolder();
    testsupport::click(w.btnTermineVerein);
    testsupport::click(w.btnDrucken);
    QCOMPARE(rec.requests.size(), 1);
    const report::Request& r = rec.requests.first();
    QVERIFY(r.reportName.endsWith("ZT6_SpVerein.RPT"));
    QCOMPARE(r.windowTitle, QString("Heimspiele eines Vereins - Terminabgleich"));
    QVERIFY(r.maximized);
    QVERIFY(r.printSetupButton);
    QVERIFY(r.main.discardSavedData);
    QCOMPARE(r.main.tables.value(0).name, QString("Temp.DB"));
    // The values carry their own quotes, as the report takes a formula and not plain text.
    QCOMPARE(r.formula("VName"), QString("\"Adler\""));
    QCOMPARE(r.formula("Titel"), QString("\"Heimspiele - Terminabgleich\""));
    QCOMPARE(r.formula("Titel2"), QString("\"alle Staffeln, vom 01.07.2026 bis 30.06.2027\""));
    {
        // The block ends the query on Temp before the next print starts.
        db::Query q({{TempVerz, "Temp"}}, "SELECT * FROM Temp");
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next())
            rows << QStringList({q.asString("Staffel"), q.asString("Heim"), q.asString("Ausw"),
                                 q.asString("Datum"), q.asString("Beginn"), q.asString("Ende"),
                                 q.asString("Dauer"), q.asString("von"), q.asString("bis")})
                        .join("|");
        // The last two fields are the clash flags as the report gets them: "von" is 1 if the
        // kick-off is yellow, "bis" if the end is. So 0|1 goes with 13:00 to 14:45, and 1|0 with
        // 14:30 to 16:15.
        QCOMPARE(rows, QStringList({"Kreisliga A|Adler|Borussia|Sa, 05.09.2026|13:00|14:45|105|0|1",
                                    "Kreisliga A|Adler|Concordia|Sa, 05.09.2026|14:30|16:15|105|1|0"}));
    }

    testsupport::click(w.btnPlatzbelegung);
    testsupport::chooseEntry(w.cmbPlatz, "Waldstadion");
    testsupport::click(w.btnDrucken);
    QCOMPARE(rec.requests.size(), 2);
    // Fetched anew after the second click, because adding to the list may move its elements and
    // leave the earlier reference r invalid.
    const report::Request& p = rec.requests.last();
    QCOMPARE(p.windowTitle, QString("Platzbelegung"));
    QCOMPARE(p.formula("VName"), QString("\"Waldstadion\""));
    QCOMPARE(p.formula("Titel"), QString("\"Platzbelegung\""));
    QCOMPARE(p.formula("Titel2"), QString("\"Spiele vom 01.07.2026 bis 30.06.2027\""));
}

void TestReconcile::printTemplateRenders() {
    Fixture f;
    // Unlike the recorder, this one runs the report template, so a field the template doesn't fill
    // shows up here.
    testsupport::RenderingRunner runner;
    TTerminStart w;
    BerichteVerz = testsupport::reportTemplateFolder();
    testsupport::showWindow(&w);
    testsupport::click(w.btnTermineVerein);
    testsupport::click(w.btnDrucken);
    QCOMPARE(runner.docs.size(), 1);
    const report::Document& d = runner.docs.first();
    QCOMPARE(d.pageCount(), 1);
    const QStringList kopf = d.pages.first().texts("kopf");
    QVERIFY(kopf.contains("Adler"));
    QVERIFY(kopf.contains("Heimspiele - Terminabgleich"));
    QVERIFY(kopf.contains("alle Staffeln, vom 01.07.2026 bis 30.06.2027"));
    // The texts come as one flat list, seven for each match. The flags "von" and "bis" aren't
    // among them.
    QCOMPARE(d.pages.first().texts("spiel"),
             QStringList({"Kreisliga A", "Adler", "Borussia", "Sa, 05.09.2026", "13:00", "14:45", "105",
                          "Kreisliga A", "Adler", "Concordia", "Sa, 05.09.2026", "14:30", "16:15", "105"}));
}

void TestReconcile::helpAndClose() {
    Fixture f;
    QList<int> topics;
    setHilfeHandler([&](int k) { topics << k; });
    report::RecordingRunner rec;
    TTerminStart w;
    testsupport::showWindow(&w);
    BerichteVerz = testsupport::reportTemplateFolder();
    testsupport::click(w.btnHilfe);
    // The handler refers to the local list topics and must not outlive it.
    setHilfeHandler(nullptr);
    QCOMPARE(topics, QList<int>({71}));
    testsupport::click(w.btnDrucken);
    // Printing leaves Temp.DB in place while the window is open, since the report reads from it;
    // closing the window removes it.
    QVERIFY(db::tableExists(TempVerz, "Temp.DB"));
    testsupport::click(w.btnBeenden);
    QVERIFY(!w.isVisible());
    QVERIFY(!db::tableExists(TempVerz, "Temp.DB"));
}

// The test class is declared in this .cpp, so its moc file has to be included here, after the
// class.
ZELTRA_TEST_MAIN(TestReconcile)
#include "tst_clashes.moc"
