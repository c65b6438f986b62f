/*
 * Drives the window that compares three places holding a club's number: the league's own club row,
 * the master club table and the schedule. A test sets up a temporary program folder, builds a
 * league in it, damages single rows with SQL and only then constructs TFrmAbgleich, because the
 * constructor already loads the data. Clicks in the grid and choices in the two club lists then
 * change the assignments, with expected prompts queued before the action that raises them. Results
 * are checked twice, in the grid with its marks and in the database through matchClubs, since a
 * choice reaches the tables only on saving.
 */
#include "core/globals.h"
#include "core/tools/clubnumbers_window.h"
#include "core/value_combo.h"
#include "platform/db/sql.h"
#include "platform/ui/colors.h"
#include "platform/widgets/grid.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/rows.h"
#include "tests/support/schedule_rows.h"
#include "tests/support/test_main.h"

#include <QLabel>
#include <QPushButton>

using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {

// Index r is the club at position r + 1, the same offset as in League::master, so kNames[2]
// belongs to the schedule's club number 3.
const QString kNames[] = {"Adler", "Borussia", "Concordia", "Dynamo"};

using testsupport::sql;

// Collects the marked columns in ascending order, so a test can compare the full set and also
// notices a mark too many. Column 0 is the club name, 2 to 4 are the master side, 5 and 6 the
// schedule side.
QList<int> yellowCols(const TFrmAbgleich& w, int row) {
    QList<int> r;
    for (int c = 0; c < 7; ++c)
        if (w.istFehler(c, row)) r << c;
    return r;
}

struct League {
    int plan = 0;
    QList<int> master; // index StaffNr - 1
};

// Builds the league in the current program folder, so the caller's TempProgramFolder has to exist
// first. The clubs meet home and away, which gives every position a home match from which the
// window can read a schedule number.
League fourClubs() {
    LeagueBuilder b(QStringList{kNames[0], kNames[1], kNames[2], kNames[3]});
    b.roundRobin();
    League l;
    l.plan = b.build();
    l.master = b.masterNumbers();
    return l;
}

} // namespace

class TestAbgleich : public QObject {
    Q_OBJECT
private slots:
    void soundLeague();
    void missingMasterClubMendedAndSaved();
    void wrongScheduleNumberMended();
    void clubWithoutHomeMatch();
    void cellChoosesLists();
    void leagueListAndEmptyLeague();
    void saveSkipsPositionsOutsideTheLeague();
    void unsavedChoiceAsksFirst_data();
    void unsavedChoiceAsksFirst();
};

void TestAbgleich::soundLeague() {
    TempProgramFolder folder;
    const League l = fourClubs();
    TFrmAbgleich w;
    testsupport::showWindow(&w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Datenzuordnungen prüfen und korrigieren"));
    // Opening the window selects the league and sets the global AktPlanID with it; later tests
    // rely on this link when they switch leagues.
    QCOMPARE(AktPlanID, l.plan);
    QCOMPARE(w.Grid1->rowCount(), 4);
    // The position number stays in the row although its column is hidden, which is why rowTexts
    // below still returns it as the second text.
    QVERIFY(w.Grid1->isColHidden(1));
    for (int r = 0; r < 4; ++r) {
        const QString m = QString::number(l.master[r]);
        // In a sound row the same number stands in columns 2, 4 and 6 and the same name in 0, 3
        // and 5.
        QCOMPARE(w.Grid1->rowTexts(r),
                 (QStringList{kNames[r], QString::number(r + 1), m, kNames[r], m, kNames[r], m}));
        QVERIFY(yellowCols(w, r).isEmpty());
    }
    QVERIFY(w.pnlFehler->isHidden());
    QCOMPARE(w.cmbSpielplan->count(), 4);
    // The schedule list keeps a master number behind each name, in position order: entry 2 carries
    // the number of the club at position 3.
    QCOMPARE(w.cmbSpielplan->ValueList().at(2), QString::number(l.master[2]));
}

void TestAbgleich::missingMasterClubMendedAndSaved() {
    TempProgramFolder folder;
    const League l = fourClubs();
    // Club 2's master club was deleted; another club's schedule numbers are off too, unmarked.
    sql(StammVerz, "Vereine", "DELETE FROM Vereine WHERE VLfdNr = ?", {l.master[1]});
    // The zero goes into the away field alone. The schedule number in the grid comes from a home
    // match, so the row of position 4 stays unmarked, yet saving has to mend it.
    sql(SpielplanVerz, "Spielplan", "UPDATE Spielplan SET Verein2Stamm = 0 WHERE PlanID = ? AND Verein2 = 4",
        {l.plan});
    TFrmAbgleich w;
    testsupport::showWindow(&w);
    // Row 1 is position 2. With the master club gone, nothing in the row can be confirmed, so
    // everything beside the name and the position is marked.
    QCOMPARE(yellowCols(w, 1), (QList<int>{2, 3, 4, 5, 6}));
    QCOMPARE(w.Grid1->cell(3, 1), QString());
    QVERIFY(w.pnlFehler->isVisible());

    // The right master club: the row is still off against the schedule.
    testsupport::clickCell(w.Grid1, w.Grid1->indexOf(3, 1));
    // The clicked column decides which list may be used: column 3 opens the master list, column 5
    // the schedule list, and the other one is locked.
    QVERIFY(w.cmbStamm->isEnabled());
    QVERIFY(!w.cmbSpielplan->isEnabled());
    // Borussia is deliberately tied to Adler's master club. The number moves into columns 2 and 4
    // and clears the mark on the name, but the schedule side still holds the deleted club's
    // number, so four marks remain.
    testsupport::chooseEntry(w.cmbStamm, kNames[0]);
    QCOMPARE(w.Grid1->cell(2, 1), QString::number(l.master[0]));
    QCOMPARE(w.Grid1->cell(3, 1), kNames[0]);
    QCOMPARE(w.Grid1->cell(4, 1), QString::number(l.master[0]));
    QCOMPARE(yellowCols(w, 1), (QList<int>{2, 4, 5, 6}));
    QVERIFY(w.pnlFehler->isVisible());

    // The league club for the schedule clears the last mark: saving is offered at once.
    testsupport::clickCell(w.Grid1, w.Grid1->indexOf(5, 1));
    QVERIFY(w.cmbSpielplan->isEnabled());
    QVERIFY(!w.cmbStamm->isEnabled());
    // Queued before the choice, because removing the last mark raises the question while
    // chooseEntry is still running.
    prompts().expect("In den Dateizuordnungen wurde kein Fehler festgestellt.", ui::Yes);
    // The schedule list names league clubs, and Borussia's entry now stands for the number just
    // assigned. Column 6 therefore becomes master[0], matches column 4, and the row is clean.
    testsupport::chooseEntry(w.cmbSpielplan, kNames[1]);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().last().caption, QStringLiteral("Datenabgleich"));
    QCOMPARE(prompts().last().icon, ui::Icon::Question);

    // Saved: the club row and every match carry the numbers of the grid, also the unmarked ones.
    QList<int> now = l.master;
    // Positions 1 and 2 now share one number: for masters A, B, C, D the expected list is A, A, C,
    // D.
    now[1] = l.master[0];
    // A match comes back as home position, home number, away position, away number. The loop
    // covers the zeros planted in position 4's away matches as well.
    for (const QList<int>& m : testsupport::matchClubs(l.plan)) {
        QCOMPARE(m[1], now[m[0] - 1]);
        QCOMPARE(m[3], now[m[2] - 1]);
    }
    // The league's club row has to follow too; with the matches alone corrected, the next opening
    // would show the difference again.
    db::Query q({{SpielplanVerz, "StVereine"}},
                "SELECT StammNr FROM StVereine WHERE PlanID = ? AND StaffNr = 2", {l.plan});
    q.open();
    QCOMPARE(q.asInt("StammNr"), l.master[0]);
    // Shown again from the saved data.
    QCOMPARE(w.Grid1->cell(6, 1), QString::number(l.master[0]));
    QVERIFY(w.pnlFehler->isHidden());
}

void TestAbgleich::wrongScheduleNumberMended() {
    TempProgramFolder folder;
    const League l = fourClubs();
    // Changes just the home number of position 3. The master side stays sound, so the marks are
    // limited to columns 5 and 6.
    sql(SpielplanVerz, "Spielplan", "UPDATE Spielplan SET Verein1Stamm = ? WHERE PlanID = ? AND Verein1 = 3",
        {l.master[0], l.plan});
    TFrmAbgleich w;
    testsupport::showWindow(&w);
    QCOMPARE(yellowCols(w, 2), (QList<int>{5, 6}));
    QCOMPARE(w.Grid1->cell(5, 2), kNames[0]); // the club whose number the schedule carries
    QCOMPARE(w.Grid1->cell(6, 2), QString::number(l.master[0]));

    testsupport::clickCell(w.Grid1, w.Grid1->indexOf(5, 2));
    // The answer No separates choosing from saving: the grid is clean while the tables still hold
    // the old number.
    prompts().expect("kein Fehler festgestellt", ui::No);
    testsupport::chooseEntry(w.cmbSpielplan, kNames[2]);
    QCOMPARE(w.Grid1->cell(6, 2), QString::number(l.master[2]));
    QVERIFY(w.pnlFehler->isHidden());
    // No: nothing saved yet.
    bool stillWrong = false;
    // Looks for a home match of position 3 that still has club 1's number, which proves that the
    // choice alone wrote nothing.
    for (const QList<int>& m : testsupport::matchClubs(l.plan))
        stillWrong = stillWrong || (m[0] == 3 && m[1] == l.master[0]);
    QVERIFY(stillWrong);

    testsupport::click(w.btnSpeichern);
    for (const QList<int>& m : testsupport::matchClubs(l.plan)) {
        QCOMPARE(m[1], l.master[m[0] - 1]);
        QCOMPARE(m[3], l.master[m[2] - 1]);
    }
    QVERIFY(yellowCols(w, 2).isEmpty());
}

void TestAbgleich::clubWithoutHomeMatch() {
    TempProgramFolder folder;
    const League l = fourClubs();
    // Position 4 keeps its away matches but has no home match left to supply a schedule number.
    // Empty cells in columns 5 and 6 then mean "nothing to compare" and must not count as a fault.
    sql(SpielplanVerz, "Spielplan", "DELETE FROM Spielplan WHERE PlanID = ? AND Verein1 = 4", {l.plan});
    // Not shown on purpose: the rows are filled by the constructor. The panel is asked with
    // isHidden, as isVisible would be false for any child of an unshown window.
    TFrmAbgleich w;
    QCOMPARE(w.Grid1->cell(5, 3), QString());
    QCOMPARE(w.Grid1->cell(6, 3), QString());
    QVERIFY(yellowCols(w, 3).isEmpty());
    QVERIFY(w.pnlFehler->isHidden());
}

void TestAbgleich::cellChoosesLists() {
    TempProgramFolder folder;
    const League l = fourClubs();
    TFrmAbgleich w;
    testsupport::showWindow(&w);
    // The master list holds every master club by name, the placeholder club too.
    QVERIFY(w.cmbStamm->findText(QStringLiteral("keine Zuordnung")) >= 0);
    // A click on the name column locks both lists but still moves the master list to the club of
    // that row, so the lists follow the selection even where nothing can be changed.
    testsupport::clickCell(w.Grid1, w.Grid1->indexOf(0, 3));
    QVERIFY(!w.cmbStamm->isEnabled());
    QVERIFY(!w.cmbSpielplan->isEnabled());
    QCOMPARE(w.cmbStamm->currentText(), kNames[3]);
    QCOMPARE(w.cmbStamm->Actual(), QString::number(l.master[3]));
    testsupport::clickCell(w.Grid1, w.Grid1->indexOf(3, 1));
    QCOMPARE(w.cmbStamm->currentText(), kNames[1]);
    QVERIFY(w.cmbStamm->isEnabled());
}

void TestAbgleich::leagueListAndEmptyLeague() {
    TempProgramFolder folder;
    const League a = fourClubs();
    // Three clubs against four, so the row count shows which league is loaded. The older season
    // puts it last in the list despite its name.
    LeagueBuilder alt(3);
    alt.name("Altliga").season("2020/2021").roundRobin();
    const int older = alt.build();
    const QList<int> altMaster = alt.masterNumbers();
    // One of its matches carries a wrong master number for the home club 2.
    sql(SpielplanVerz, "Spielplan",
        "UPDATE Spielplan SET Verein1Stamm = 999 WHERE PlanID = ? AND Verein1 = 2", {older});
    const int empty = LeagueBuilder(3).name("Zeta").roundRobin().build();
    // The matches stay while the club rows go: a league that can be chosen but has no positions to
    // show.
    sql(SpielplanVerz, "StVereine", "DELETE FROM StVereine WHERE PlanID = ?", {empty});
    // Only leagues are listed, not cup rounds.
    const int cup = LeagueBuilder(3).name("Pokal").build();
    sql(SpielplanVerz, "PlanID", "UPDATE PlanID SET PlanTyp = 'P' WHERE IDNr = ?", {cup});

    TFrmAbgleich w;
    QCOMPARE(w.cmbStaffel->count(), 3);
    QCOMPARE(w.cmbStaffel->itemText(0), QStringLiteral("Kreisliga A  2026/2027"));
    QCOMPARE(w.cmbStaffel->itemText(1), QStringLiteral("Zeta  2026/2027"));
    QCOMPARE(w.cmbStaffel->itemText(2), QStringLiteral("Altliga  2020/2021"));
    // The values behind the entries are plan numbers in the same order, newest season first and by
    // name within a season.
    QCOMPARE(w.cmbStaffel->ValueList(),
             (QStringList{QString::number(a.plan), QString::number(empty), QString::number(older)}));

    testsupport::chooseEntry(w.cmbStaffel, "Altliga  2020/2021");
    QCOMPARE(AktPlanID, older);
    QCOMPARE(w.Grid1->rowCount(), 3);
    const QStringList shown = w.Grid1->colTexts(0);

    QVERIFY(!w.pnlFehler->isHidden());

    // A league without clubs leaves the grid as it was.
    const QList<QList<int>> zetaBefore = testsupport::matchClubs(empty);
    testsupport::chooseEntry(w.cmbStaffel, "Zeta  2026/2027");
    QCOMPARE(AktPlanID, empty);
    // AktPlanID already names Zeta while the rows still belong to Altliga. Saving must therefore
    // go by the league the rows came from, not by AktPlanID.
    QCOMPARE(w.Grid1->colTexts(0), shown);
    QVERIFY(w.pnlFehler->isHidden());
    QCOMPARE(w.cmbSpielplan->count(), 0);

    // Saving now writes the numbers shown to the league they came from, and nothing to the
    // league without clubs.
    testsupport::click(w.btnSpeichern);
    // The 999 in position 2's home matches is replaced by altMaster[1], so the number stored is
    // the master number of the row and not the one found in the schedule.
    for (const QList<int>& m : testsupport::matchClubs(older)) {
        QCOMPARE(m[1], altMaster[m[0] - 1]);
        QCOMPARE(m[3], altMaster[m[2] - 1]);
    }
    QCOMPARE(testsupport::matchClubs(empty), zetaBefore);
    db::Query q({{SpielplanVerz, "StVereine"}}, "SELECT COUNT(*) AS n FROM StVereine WHERE PlanID = ?",
                {empty});
    q.open();
    QCOMPARE(q.asInt("n"), 0);
}

void TestAbgleich::saveSkipsPositionsOutsideTheLeague() {
    TempProgramFolder folder;
    const League l = fourClubs();
    // A match naming a position the league does not have keeps its numbers.
    sql(SpielplanVerz, "Spielplan",
        "INSERT INTO Spielplan (PlanID, Spieltag, Verein1, Verein2, Verein1Stamm, Verein2Stamm) VALUES (?, "
        "1, 9, 1, 77, 0)",
        {l.plan});
    TFrmAbgleich w;
    testsupport::showWindow(&w);
    QVERIFY(w.pnlFehler->isHidden());
    testsupport::click(w.btnSpeichern);
    const QList<int> last = testsupport::matchClubs(l.plan).last();
    // Position 9 keeps its 77, and the 0 beside position 1 becomes master[0]. The check relies on
    // matchClubs returning the match added last at the end.
    QCOMPARE(last, (QList<int>{9, 77, 1, l.master[0]}));
}

void TestAbgleich::unsavedChoiceAsksFirst_data() {
    QTest::addColumn<QString>("weg"); // what would drop the choice
    QTest::addColumn<int>("antwort");
    QTest::newRow("schließen, Ja") << "schließen" << int(ui::Yes);
    QTest::newRow("schließen, Nein") << "schließen" << int(ui::No);
    QTest::newRow("schließen, Abbrechen") << "schließen" << int(ui::Cancel);
    QTest::newRow("andere Staffel, Ja") << "Staffel" << int(ui::Yes);
    QTest::newRow("andere Staffel, Abbrechen") << "Staffel" << int(ui::Cancel);
}

// A club chosen in the grid and not stored: closing the window or choosing another league asks
// first; "Ja" stores it, "Nein" drops it, "Abbrechen" keeps the window with the choice shown.
void TestAbgleich::unsavedChoiceAsksFirst() {
    QFETCH(QString, weg);
    QFETCH(int, antwort);
    TempProgramFolder folder;
    const League l = fourClubs();
    LeagueBuilder alt(3);
    alt.name("Altliga").season("2020/2021").roundRobin();
    const int older = alt.build();
    sql(SpielplanVerz, "Spielplan", "UPDATE Spielplan SET Verein1Stamm = ? WHERE PlanID = ? AND Verein1 = 3",
        {l.master[0], l.plan});
    // Reads the tables, not the grid. It starts out false, since the update above gave position 3
    // another club's number in its home matches.
    auto gespeichert = [&] {
        for (const QList<int>& m : testsupport::matchClubs(l.plan))
            if (m[0] == 3 && m[1] != l.master[2]) return false;
        return true;
    };
    TFrmAbgleich w;
    testsupport::showWindow(&w);
    testsupport::clickCell(w.Grid1, w.Grid1->indexOf(5, 2));
    // Answering No here leaves the choice unsaved, which is the state the question on leaving
    // depends on.
    prompts().expect("kein Fehler festgestellt", ui::No);
    testsupport::chooseEntry(w.cmbSpielplan, kNames[2]);
    // Drops the first question from the record, so asked().first() below is the one raised by
    // closing or switching.
    prompts().reset();
    prompts().expect("Die geänderten Zuordnungen wurden noch nicht gespeichert.", ui::Button(antwort));
    if (weg == "schließen")
        testsupport::closeByTitleBar(&w);
    else
        testsupport::chooseEntry(w.cmbStaffel, 1);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().asked().first().buttons, ui::Yes | ui::No | ui::Cancel);
    QCOMPARE(prompts().asked().first().caption, QStringLiteral("Datenabgleich"));
    QCOMPARE(gespeichert(), antwort == ui::Yes);
    // The window disappears just when it was being closed and the answer was not Cancel. A switch
    // of league keeps it open with either answer.
    QCOMPARE(w.isVisible(), weg != "schließen" || antwort == ui::Cancel);
    if (antwort == ui::Cancel) {
        // Cancel has to undo the switch completely: the list returns to entry 0 and AktPlanID to
        // the first league, while the choice stays in the grid.
        QCOMPARE(w.cmbStaffel->currentIndex(), 0);
        QCOMPARE(AktPlanID, l.plan);
        QCOMPARE(w.Grid1->cell(6, 2), QString::number(l.master[2]));
        // Still unsaved: "speichern" stores it, and the close asks nothing more.
        testsupport::click(w.btnSpeichern);
        QVERIFY(gespeichert());
        testsupport::closeByTitleBar(&w);
        QVERIFY(!w.isVisible());
    } else if (weg == "Staffel") {
        QCOMPARE(AktPlanID, older);
        QCOMPARE(w.Grid1->rowCount(), 3);
    }
    QVERIFY(prompts().allAnswered());
}

ZELTRA_TEST_MAIN(TestAbgleich)
#include "tst_clubnumbers.moc"
