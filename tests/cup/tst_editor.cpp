/*
 * Checks the cup schedule editor at two levels: its logic object called directly, and its window
 * with the kickoff-time and names dialogs worked through simulated input. Each test builds a small
 * cup in a temporary program folder, opens the editor on it, makes a change and compares what is
 * stored or displayed with fixed values. Questions the editor asks are answered by the prompt
 * fake, so an expected question is queued before the action that raises it. Dialog checks are
 * registered with the runner before the button that opens the dialog is clicked, because they run
 * while it is open. Selections are zero-based rows of the current round, while game numbers and
 * club positions count from 1.
 */
#include "core/globals.h"
#include "core/shared_routines.h"
#include "cup/editor/editor_logic.h"
#include "cup/editor/editor_window.h"
#include "cup/editor/kickoff_dialog.h"
#include "cup/editor/names_dialog.h"
#include "matchreports/report/substitutions_logic.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/report/report.h"
#include "platform/ui/status_line.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/list_box.h"
#include "tests/support/controls.h"
#include "tests/support/cup_builder.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

using testsupport::chooseEntry;
using testsupport::CupBuilder;
using testsupport::cupField;
using testsupport::prompts;
using testsupport::runner;
using testsupport::TempProgramFolder;

namespace {
// Gives the stored date of a game as text, or the bare number where no positive date is stored.
// The two outcomes stay distinguishable in the expected strings: "12.09.2026" for a date, "-1" for
// a game without one.
QString datum(int plan, int spiel) {
    const double t = cupField(plan, spiel, "DatumAngesetzt").toDouble();
    return t > 0 ? db::Table::dateOf(t).toString("dd.MM.yyyy") : QString::number(t);
}
// Reads the date of the round itself, which is kept in Termine apart from the dates of the games
// in Spielplan. A change to one need not show in the other, so the tests compare both.
double rundenDatum(int plan, int runde) {
    db::Query q({{SpielplanVerz, "Termine"}}, "SELECT Datum FROM Termine WHERE PlanID = ? AND Spieltag = ?",
                {plan, runde});
    q.open();
    return q.asDouble("Datum");
}
// Four clubs with two games in round 1 and a final fed by their winners. Only game 1 has a date
// and a time; game 2 is left without either, so a test can tell an untouched game from a changed
// one.
int vierer() {
    return CupBuilder(4)
        .rounds({2, 1})
        .pair(1, 1, 2)
        .pair(2, 3, 4)
        .refs(3, 1, 2)
        .gameDate(1, "01.08.2026", "15:00")
        .build();
}
// Adds a pitch under the master number of a club, not its position in the cup.
void platz(const QString& name, int verein) {
    db::execSql({{StammVerz, "Platz"}}, "INSERT INTO Platz (PlBezeichnung, PlVerein) VALUES (?, ?)",
                {name, verein});
}
} // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name plus
// "_data", so both must be renamed together. The tests share no cup: each creates its own program
// folder.
class TestEditor : public QObject {
    Q_OBJECT
private slots:
    void datesAndTimes_data();
    void datesAndTimes();
    void homeRight();
    void pitchesAndReferees();
    void search();
    void questionsGoToTheAsker();
    void print();
    void kickoffDialog();
    void kickoffOfChosenClub_data();
    void kickoffOfChosenClub();
    void namesDialog();
    void namesDialogCancelledPick();
    void namesDialogMatchLengthRecountsReports_data();
    void namesDialogMatchLengthRecountsReports();
    void windowAndPlanner();
};

// The expected game strings join date and time with one blank, which stays when the time is empty.
// "-1 " therefore means neither date nor time, and "-1 18:30" a time without a date. A round
// without a date reads "0" instead.
void TestEditor::datesAndTimes_data() {
    QTest::addColumn<QString>("aktion");
    QTest::addColumn<QString>("antwort"); // prompt answer: "", "Ja", "Nein"
    QTest::addColumn<QString>("spiel1");  // stored date of game 1, time
    QTest::addColumn<QString>("spiel2");
    QTest::addColumn<QString>("runde1"); // stored round date
    // With no game selected and the label marked, only the round takes the date; game 1 keeps
    // 01.08.2026 although it belongs to that round.
    QTest::newRow("round date through the marked label") << "runde"
                                                         << ""
                                                         << "01.08.2026 15:00"
                                                         << "-1 "
                                                         << "12.09.2026";
    // The selection holds row 1, which is game 2. It gets the date but no time, and the round
    // stays undated.
    QTest::newRow("date to the selection") << "auswahl"
                                           << ""
                                           << "01.08.2026 15:00"
                                           << "12.09.2026 "
                                           << "0";
    // "Ja" carries the date on to the games as well: game 1 moves from 01.08. to 12.09. and keeps
    // its 15:00, game 2 gets its first date.
    QTest::newRow("drop onto the round label, all games") << "ablegen"
                                                          << "Ja"
                                                          << "12.09.2026 15:00"
                                                          << "12.09.2026 "
                                                          << "12.09.2026";
    // "Nein" refuses only the games; the round date is stored all the same.
    QTest::newRow("drop, not to the games") << "ablegen"
                                            << "Nein"
                                            << "01.08.2026 15:00"
                                            << "-1 "
                                            << "12.09.2026";
    // Both games and the label are marked here, so a refusal that was only partly obeyed would
    // show up in one of the three values.
    QTest::newRow("outside the season, declined") << "fremd"
                                                  << "Nein"
                                                  << "01.08.2026 15:00"
                                                  << "-1 "
                                                  << "0";
    // Clearing the date leaves the time alone, hence "-1 15:00".
    QTest::newRow("date cleared") << "loeschen"
                                  << ""
                                  << "-1 15:00"
                                  << "-1 "
                                  << "0";
    // A game needs no date to be given a time: game 2 ends as "-1 18:30".
    QTest::newRow("time to the selection") << "zeit"
                                           << ""
                                           << "01.08.2026 18:30"
                                           << "-1 18:30"
                                           << "0";
    QTest::newRow("bad time refused") << "schlechtezeit"
                                      << ""
                                      << "01.08.2026 15:00"
                                      << "-1 "
                                      << "0";
    // The counterpart of the cleared date: the date stays and only the time goes, leaving the
    // trailing blank.
    QTest::newRow("time cleared") << "zeitloeschen"
                                  << ""
                                  << "01.08.2026 "
                                  << "-1 "
                                  << "0";
}

// One body serves all rows: aktion picks the call, and the same three stored values are compared
// afterwards. An aktion that matches no branch would change nothing, so a new row needs its branch
// here.
void TestEditor::datesAndTimes() {
    QFETCH(QString, aktion);
    QFETCH(QString, antwort);
    QFETCH(QString, spiel1);
    QFETCH(QString, spiel2);
    QFETCH(QString, runde1);
    // Declared first so that it is destroyed last: the editor logic goes out of scope while the
    // folder still exists.
    TempProgramFolder folder;
    const int plan = vierer();
    pokal::EditorLogik e;
    e.setFragen(ui::asker());
    e.Oeffnen();
    const QDate d(2026, 9, 12);
    // The answer has to be waiting before the call, since the question is raised inside it. Rows
    // with an empty antwort queue nothing.
    if (!antwort.isEmpty()) prompts().answer(antwort == "Ja" ? ui::Yes : ui::No);
    // The arguments are the date, the selected rows and whether the round label is marked.
    if (aktion == "runde") QVERIFY(e.KalenderLoslassen(d, {}, true));
    if (aktion == "auswahl") e.KalenderLoslassen(d, {1}, false);
    // The drop takes no selection; it concerns the whole round, and the queued answer decides
    // whether its games follow.
    if (aktion == "ablegen") e.KalenderAblegen(d);
    if (aktion == "fremd") QVERIFY(!e.KalenderLoslassen(QDate(2030, 9, 12), {0, 1}, true));
    if (aktion == "loeschen") e.DatumLoeschen({0});
    if (aktion == "zeit") QVERIFY(e.ZeitSetzen({0, 1}, "18:30"));
    // The refusal holds for the whole selection: game 1 keeps 15:00 and game 2 stays without a
    // time.
    if (aktion == "schlechtezeit") {
        prompts().expect("\"25:00\" ist keine gültige Anstoßzeit.", ui::Ok);
        QVERIFY(!e.ZeitSetzen({0, 1}, "25:00"));
        QVERIFY(e.ZeitSetzen({}, "18:30")); // nothing selected: no game changes
    }
    if (aktion == "zeitloeschen") e.ZeitLoeschen({0});
    // Fails if a queued question never came, which the stored values alone would not reveal in the
    // rows answered "Nein".
    QVERIFY(prompts().allAnswered());
    // The comparisons below read the database, so the plan has to be saved first.
    e.PokalplanSpeichern();
    QCOMPARE(datum(plan, 1) + " " + cupField(plan, 1, "Zeit").toString(), spiel1);
    QCOMPARE(datum(plan, 2) + " " + cupField(plan, 2, "Zeit").toString(), spiel2);
    const double r = rundenDatum(plan, 1);
    QCOMPARE(r > 0 ? db::Table::dateOf(r).toString("dd.MM.yyyy") : QString::number(r), runde1);
}

// Swapping home and away needs exactly one selected game that has not been played. The refusals
// are tried first, then a swap between two clubs and one between two winner placeholders.
void TestEditor::homeRight() {
    TempProgramFolder folder;
    const int plan =
        CupBuilder(4).rounds({2, 1}).pair(1, 1, 2).pair(2, 3, 4).result(2, "1:0").refs(3, 1, 2).build();
    // The pitch belongs to club 2, which is the away side of game 1 until the swap.
    platz("Sportplatz Zwei", AktVereinListe[2].StammNr);
    pokal::EditorLogik e;
    e.setFragen(ui::asker());
    e.Oeffnen();
    e.PlaetzeVorschlagen();
    prompts().expect("Markieren Sie EIN Spiel !", ui::Ok);
    QVERIFY(!e.HeimrechtTauschen({0, 1}));
    prompts().expect("Das Spiel Nr. 2 wurde bereits ausgetragen!\nDas Heimrecht kann nicht getauscht werden!",
                     ui::Ok);
    QVERIFY(!e.HeimrechtTauschen({1}));
    QCOMPARE(prompts().last().icon, ui::Icon::Error);
    QVERIFY(e.HeimrechtTauschen({0}));
    // Pitches are suggested again after the swap, now that club 2, the owner of the pitch, is at
    // home.
    e.PlaetzeVorschlagen();
    // Selections count within the current round, so from here row 0 is game 3, the final, instead
    // of game 1.
    e.AktRunde = 2;
    QVERIFY(e.HeimrechtTauschen({0}));
    e.PokalplanSpeichern();
    // Game 1 was built as 1 against 2, so club 2 is now Verein1. The away side is checked by
    // master number, because position and master number must change sides together.
    QCOMPARE(cupField(plan, 1, "Verein1").toInt(), 2);
    QCOMPARE(cupField(plan, 1, "Verein2Stamm").toInt(), AktVereinListe[1].StammNr);
    QVERIFY(cupField(plan, 1, "PlatzNr").toInt() > 0); // the new home club's pitch
    // The final has no clubs yet, only references to games 1 and 2. The swap exchanges these
    // references, so the home side now waits for the winner of game 2.
    QCOMPARE(cupField(plan, 3, "PokalHeim").toInt(), 2);
    QCOMPARE(cupField(plan, 3, "PokalAusw").toInt(), 1);
}

// Three games with the same date and time are put on one pitch. The clash is reported but not
// prevented: the assignment is stored.
void TestEditor::pitchesAndReferees() {
    TempProgramFolder folder;
    const int plan = CupBuilder(6).rounds({3, 1, 1}).pair(1, 1, 2).pair(2, 3, 4).pair(3, 5, 6).build();
    // Written straight into the table before the editor opens, so all three games load with the
    // same kickoff. Dates are stored as day numbers, hence the conversion.
    for (int g = 1; g <= 3; ++g)
        db::execSql(
            {{SpielplanVerz, "Spielplan"}},
            "UPDATE Spielplan SET DatumAngesetzt = ?, Zeit = '15:00' WHERE PlanID = ? AND SpielNr = ?",
            {db::Table::dayNumber(QDate(2026, 9, 12)), plan, g});
    platz("Waldstadion", 0);
    db::execSql({{StammVerz, "Schiri"}}, "INSERT INTO Schiri (SRName, SRVorname) VALUES ('Meier', 'Hans')");
    pokal::EditorLogik e;
    e.setFragen(ui::asker());
    e.Oeffnen();
    prompts().expect("Ein Platz ist zur gleichen Zeit mehrfach belegt", ui::Ok);
    // The second argument is a position in the list of pitches, not a pitch number: 0 is passed
    // here, and a number above 0 is stored. SchiriSetzen below takes its referee the same way.
    e.PlatzSetzen({0, 1, 2}, 0);
    QVERIFY(prompts().last().text.contains("Spiel Nr. 1 und Spiel Nr. 2"));
    e.SchiriSetzen({1}, 0);
    // A display row is one string with its columns separated by semicolons; the referee is the
    // field at index 9, written surname first.
    QCOMPARE(e.zeilen()[1].split(';')[9], QStringLiteral("Meier, Hans"));
    // Only game 3 loses the pitch. Games 1 and 2 go on sharing it, so the reported clash does not
    // hinder saving.
    e.PlatzLoeschen({2});
    e.PokalplanSpeichern();
    QVERIFY(cupField(plan, 1, "PlatzNr").toInt() > 0);
    QCOMPARE(cupField(plan, 2, "PlatzNr").toInt(), cupField(plan, 1, "PlatzNr").toInt());
    QCOMPARE(cupField(plan, 3, "PlatzNr").toInt(), 0);
    QVERIFY(cupField(plan, 2, "SchiriNr").toInt() > 0);
}

void TestEditor::search() {
    TempProgramFolder folder;
    CupBuilder(4).rounds({2, 1}).pair(1, 1, 2).pair(2, 3, 4).build();
    // Two clubs of one name are told apart by their position.
    AktVereinListe[4].Name = AktVereinListe[3].Name;
    pokal::EditorLogik e;
    e.setFragen(ui::asker());
    e.Oeffnen();
    // The search respects home and away: game 1 is 1 against 2, so looking for 2 against 1 finds
    // nothing and gives -1.
    prompts().expect("Das Spiel wurde nicht gefunden.", ui::Ok);
    QCOMPARE(e.SpielSuchen(2, 1), -1);
    QCOMPARE(prompts().last().caption, QStringLiteral("Spiel suchen"));
    // The result is the row in the round, so game 2 is found as 1. With clubs 3 and 4 bearing the
    // same name, a search by name could not tell the two sides apart.
    QCOMPARE(e.SpielSuchen(3, 4), 1);
}

// The logic asks whoever the window names; a test answers it without a prompt.
void TestEditor::questionsGoToTheAsker() {
    TempProgramFolder folder;
    const int plan = vierer();
    pokal::EditorLogik e;
    e.Oeffnen();
    // Nobody named: nothing is shown and a date outside the season is declined.
    QVERIFY(!e.KalenderLoslassen(QDate(2030, 9, 12), {0}, false));
    QStringList gefragt;
    // Records the question and answers with the opposite of its default button. The date is
    // accepted below only if this answer is really used and the question defaults to "Nein".
    e.setFragen([&](const ui::PromptRequest& r) {
        gefragt << r.caption + "|" + r.text;
        return r.defaultButton == ui::No ? ui::Yes : ui::No;
    });
    QVERIFY(e.KalenderLoslassen(QDate(2030, 9, 12), {0}, false));
    QCOMPARE(gefragt, QStringList{"Datum ändern|Das Datum 12.09.2030 liegt nicht in der Spielzeit " +
                                  AktSpielzeit + ".\n\nMöchten Sie es trotzdem übernehmen?"});
    // The fake prompts saw nothing, so neither the silent refusal nor the question put to the
    // lambda went past the asker.
    QCOMPARE(prompts().count(), 0);
    e.PokalplanSpeichern();
    QCOMPARE(datum(plan, 1), QStringLiteral("12.09.2030"));
}

// Printing fills the Temp table and hands a request to the report runner; the test checks both
// without producing a printout.
void TestEditor::print() {
    TempProgramFolder folder;
    // Only round 2 has a date, so the printed rows cover a round with a date and one without.
    CupBuilder(4).rounds({2, 1}).pair(1, 1, 2).pair(2, 3, 4).refs(3, 1, 2).roundDate(2, "05.08.2006").build();
    QFile::copy(qEnvironmentVariable("ZELTRA_SOURCE_DIR") + "/resources/reports/ZT6_PErgebnisse.RPT",
                BerichteVerz + "ZT6_PErgebnisse.RPT");
    // Not passed to the editor, yet its requests are what the checks read, so it must exist before
    // Drucken runs.
    report::RecordingRunner rec;
    pokal::EditorLogik e;
    e.setFragen(ui::asker());
    e.Oeffnen();
    QVERIFY(e.Drucken());
    QCOMPARE(rec.requests.size(), 1);
    QCOMPARE(rec.requests[0].formula("Titel"), QStringLiteral("\"Spielplan\""));
    QCOMPARE(rec.requests[0].windowTitle, QStringLiteral("Pokal-Ergebnisse"));
    // Sorted by game number, the first row is game 1 of the undated round and the last is the
    // final, which shows the placeholder text for its home side because game 1 has no winner yet.
    db::Query q({{TempVerz, "Temp"}}, "SELECT Runde, RundenDatum, Heim FROM Temp ORDER BY SpNr");
    q.open();
    QCOMPARE(q.asString("RundenDatum"), QString());
    q.last();
    QCOMPARE(q.asString("RundenDatum"), QStringLiteral("05.08.2006"));
    QCOMPARE(q.asString("Heim"), QStringLiteral("Sieger Spiel 1"));
}

// The new time goes to the home games of the chosen club in every round, and only when it is
// saved.
void TestEditor::kickoffDialog() {
    TempProgramFolder folder;
    // Verein 1 at home in rounds 1 and 3, away in round 2.
    const int plan = CupBuilder(4).rounds({1, 1, 1}).pair(1, 1, 2).pair(2, 3, 1).pair(3, 1, 4).build();
    TPokalBearbStart ed;
    ed.show();
    QCOMPARE(ed.LstAnzeige->part(0, 2), QString());
    // The checks run inside the open dialog, which is why the editor is captured by reference: its
    // list must already have changed before the dialog closes.
    runner().onOpen("TPokalAnstoss", [&ed](QDialog* w) {
        auto* d = qobject_cast<TPokalAnstoss*>(w);
        QCOMPARE(d->windowTitle(), QStringLiteral("Anstoßzeiten für einen Verein ändern"));
        QCOMPARE(d->edZeit->text(), QStringLiteral("15:00"));
        QCOMPARE(d->gewaehlt(), QStringLiteral("1"));
        testsupport::click(d->btnSpeichern);
        // The editor shows the round with the new time while the dialog stays open.
        QCOMPARE(ed.LstAnzeige->part(0, 2), QStringLiteral("15:00"));
        testsupport::replaceText(d->edZeit, "18:00");
        d->LstVereine->setFocus(); // leaving the box applies nothing
        QCOMPARE(ed.LstAnzeige->part(0, 2), QStringLiteral("15:00"));
    });
    testsupport::click(ed.btnAnstoss);
    QCOMPARE(runner().opened(), QStringList{"TPokalAnstoss"});
    // The stored times are read after the editor is closed. Rounds 1 and 3 have 15:00; round 2,
    // where Verein 1 plays away, has none, and the 18:00 that was never saved appears nowhere.
    ed.close();
    QCOMPARE(cupField(plan, 1, "Zeit").toString(), QStringLiteral("15:00"));
    QCOMPARE(cupField(plan, 2, "Zeit").toString(), QString());
    QCOMPARE(cupField(plan, 3, "Zeit").toString(), QStringLiteral("15:00"));
}

void TestEditor::kickoffOfChosenClub_data() {
    QTest::addColumn<bool>("enter"); // Enter in the time box instead of "speichern"
    QTest::newRow("speichern") << false;
    QTest::newRow("Enter") << true;
}

// Choosing another club than the preselected one must move the change to that club's home game,
// whether it is saved by button or by Enter.
void TestEditor::kickoffOfChosenClub() {
    QFETCH(bool, enter);
    TempProgramFolder folder;
    // Round 1: Verein 1 - Verein 2 and Verein 3 - Verein 4.
    const int plan = vierer();
    TPokalBearbStart ed;
    ed.show();
    runner().onOpen("TPokalAnstoss", [&](QDialog* w) {
        auto* d = qobject_cast<TPokalAnstoss*>(w);
        // Sorted by name: Verein 1 to Verein 4.
        testsupport::clickCell(d->LstVereine, d->LstVereine->model()->index(2, 0));
        // Row 2 of the list is the third club, and gewaehlt gives its position as text, counted
        // from 1.
        QCOMPARE(d->gewaehlt(), QStringLiteral("3"));
        testsupport::replaceText(d->edZeit, "19:45");
        if (enter)
            testsupport::key(d, Qt::Key_Return);
        else
            testsupport::click(d->btnSpeichern);
        // Verein 3 is at home in game 2 only, so row 1 changes to 19:45 while row 0 keeps the
        // 15:00 it was built with.
        QCOMPARE(ed.LstAnzeige->part(0, 2), QStringLiteral("15:00"));
        QCOMPARE(ed.LstAnzeige->part(1, 2), QStringLiteral("19:45"));
    });
    testsupport::click(ed.btnAnstoss);
    ed.close();
    QCOMPARE(cupField(plan, 1, "Zeit").toString(), QStringLiteral("15:00"));
    QCOMPARE(cupField(plan, 2, "Zeit").toString(), QStringLiteral("19:45"));
}

// Renames a club and the cup and changes the match length in one save, then follows the new names
// into the tables, the bye text and the open editor behind the dialog.
void TestEditor::namesDialog() {
    TempProgramFolder folder;
    const int plan = CupBuilder(4).rounds({2, 1}).pair(1, 1, 2).pair(2, 3, 4).build();
    // A bye text as an earlier pairing left it: the renamed club's name in it follows the rename,
    // a name that only begins alike stays.
    db::execSql({{SpielplanVerz, "Termine"}},
                "UPDATE Termine SET spielfrei = ? WHERE PlanID = ? AND Spieltag = 1",
                {QStringLiteral("Verein 2, Verein 22"), plan});
    // Queries again on each call, so it gives the text stored at that moment and not the one from
    // before the rename.
    const auto freilose = [plan] {
        db::Query t({{SpielplanVerz, "Termine"}},
                    "SELECT spielfrei FROM Termine WHERE PlanID = ? AND Spieltag = 1", {plan});
        t.open();
        return t.asString("spielfrei");
    };
    TPokalBearbStart ed;
    ed.show();
    runner().onOpen("TPokalNamen", [&](QDialog* w) {
        auto* d = qobject_cast<TPokalNamen*>(w);
        QCOMPARE(d->Edit1->text(), QStringLiteral("Kreispokal"));
        QCOMPARE(d->Edit3->text(), QStringLiteral("90"));
        prompts().setAcceptPlainMessages(true);
        // A letter is refused while typing, so the box still holds 90 and nothing invalid is left
        // for the save to deal with.
        testsupport::type(d->Edit3, "x");
        QCOMPARE(d->Edit3->text(), QStringLiteral("90"));
        // Said at the foot of the dialog: no box takes the keys after it.
        QVERIFY(ui::statusLine(d) &&
                ui::statusLine(d)->currentMessage().startsWith(QStringLiteral("„x“ wurde nicht übernommen")));
        chooseEntry(d->cmbVereine, 1);
        QCOMPARE(d->Edit2->text(), QStringLiteral("Verein 2"));
        // An empty club name stops the save: the stored name is still Verein 2 after the click.
        testsupport::replaceText(d->Edit2, "");
        prompts().expect("Ein Verein braucht einen Namen.", ui::Ok);
        testsupport::click(d->btnSpeichern);
        QCOMPARE(StaffelVereinName(plan, 2), QStringLiteral("Verein 2"));
        testsupport::replaceText(d->Edit2, "SV Neu");
        // The surrounding blanks are there on purpose; the name is stored and shown as
        // "Stadtpokal" without them.
        testsupport::replaceText(d->Edit1, "  Stadtpokal ");
        testsupport::replaceText(d->Edit3, ""); // left empty: a match length of 0
        testsupport::click(d->btnSpeichern);
        QCOMPARE(d->Edit3->text(), QStringLiteral("0"));
        QCOMPARE(StaffelVereinName(plan, 2), QStringLiteral("SV Neu"));
        QCOMPARE(freilose(), QStringLiteral("SV Neu, Verein 22"));
        QCOMPARE(AktStaffelname, QStringLiteral("Stadtpokal"));
        db::Query p({{SpielplanVerz, "PlanID"}}, "SELECT Bezeichnung, Spieldauer FROM PlanID WHERE IDNr = ?",
                    {plan});
        p.open();
        QCOMPARE(p.asString("Bezeichnung"), QStringLiteral("Stadtpokal"));
        QCOMPARE(p.asInt("Spieldauer"), 0);
        // The editor shows the new names while the dialog stays open.
        QCOMPARE(ed.LstAnzeige->part(0, 5), QStringLiteral("SV Neu"));
        QVERIFY(ed.Label1->text().startsWith("Stadtpokal"));
        QVERIFY(ed.cbHeim->findText("SV Neu") >= 0);
        // findText gives -1 for a missing entry, so the old name was replaced in the list and not
        // kept beside the new one.
        QCOMPARE(ed.cbHeim->findText("Verein 2"), -1);
        QCOMPARE(d->cmbVereine->currentText(), QStringLiteral("SV Neu"));
        // Pictures are written only when the environment variable names a folder; a normal run
        // skips this.
        if (const QString out = qEnvironmentVariable("ZELTRA_GRAB_DIR"); !out.isEmpty()) {
            ed.grab().save(out + "/cup_editor_after_names.png");
            d->grab().save(out + "/cup_names_dialog.png");
        }
    });
    testsupport::click(ed.btnDatenAendern);
    QCOMPARE(runner().opened(), QStringList{"TPokalNamen"});
    QCOMPARE(ed.LstAnzeige->part(0, 5), QStringLiteral("SV Neu"));
}

// A new name typed for club 1, club 2 picked, "Abbrechen": the dialog shows club 1 with the name
// typed, nothing is stored, and the save renames club 1, the club shown.
void TestEditor::namesDialogCancelledPick() {
    TempProgramFolder folder;
    const int plan = CupBuilder(4).rounds({2, 1}).pair(1, 1, 2).pair(2, 3, 4).build();
    TPokalBearbStart ed;
    ed.show();
    runner().onOpen("TPokalNamen", [&](QDialog* w) {
        auto* d = qobject_cast<TPokalNamen*>(w);
        QCOMPARE(d->cmbVereine->currentText(), QStringLiteral("Verein 1"));
        testsupport::replaceText(d->Edit2, "Ölper SV");
        // The question comes from picking another club while a typed name is unsaved, so it must
        // be queued before chooseEntry.
        prompts().expect("Die eingegebenen Namen wurden noch nicht gespeichert.", ui::Cancel);
        chooseEntry(d->cmbVereine, 1);
        QVERIFY(prompts().allAnswered());
        QCOMPARE(d->cmbVereine->currentText(), QStringLiteral("Verein 1"));
        QCOMPARE(d->Edit2->text(), QStringLiteral("Ölper SV"));
        QCOMPARE(StaffelVereinName(plan, 1), QStringLiteral("Verein 1"));
        QCOMPARE(StaffelVereinName(plan, 2), QStringLiteral("Verein 2"));
        testsupport::click(d->btnSpeichern);
        // The name must land on club 1 alone. Had the cancelled pick moved the target of the save,
        // club 2 would have been renamed instead.
        QCOMPARE(StaffelVereinName(plan, 1), QStringLiteral("Ölper SV"));
        QCOMPARE(StaffelVereinName(plan, 2), QStringLiteral("Verein 2"));
        QCOMPARE(d->cmbVereine->currentText(), QStringLiteral("Ölper SV"));
        QCOMPARE(d->cmbVereine->itemText(1), QStringLiteral("Verein 2"));
        // The pick asked again goes on once nothing is pending.
        chooseEntry(d->cmbVereine, 1);
        QCOMPARE(d->Edit2->text(), QStringLiteral("Verein 2"));
    });
    testsupport::click(ed.btnDatenAendern);
    QCOMPARE(runner().opened(), QStringList{"TPokalNamen"});
}

// Three players are checked against the new length of 80: one who played through drops from 90 to
// 80, one taken off at 60 keeps 60, and one brought on at 60 gets 80 - 60 = 20. With "Nein" the
// length stays 90 and the last one keeps 30. The cup name shows that "Nein" holds back the whole
// save, not just the length.
void TestEditor::namesDialogMatchLengthRecountsReports_data() {
    QTest::addColumn<int>("antwort");
    QTest::addColumn<QString>("minuten"); // stored afterwards: played through / off at 60 / on at 60
    QTest::addColumn<int>("dauer");
    QTest::addColumn<QString>("name");
    QTest::newRow("Ja") << int(ui::Yes) << "80/60/20" << 80 << "Stadtpokal";
    QTest::newRow("Nein: nothing stored") << int(ui::No) << "90/60/30" << 90 << "Kreispokal";
}

// A new match length typed into the names dialog counts the stored minutes of the cup's reports
// anew, with the length, after the question.
void TestEditor::namesDialogMatchLengthRecountsReports() {
    QFETCH(int, antwort);
    QFETCH(QString, minuten);
    QFETCH(int, dauer);
    QFETCH(QString, name);
    TempProgramFolder folder;
    bericht::minutenRechnerAnmelden();
    CupBuilder b(4);
    const int plan = b.rounds({2, 1}).pair(1, 1, 2).pair(2, 3, 4).build();
    // Puts a report with substitutions on game 1 for club 1, counted with 90 minutes. The returned
    // list is needed again below to look up the stored minutes of the same players.
    const QList<int> s = testsupport::substitutionReport(plan, 1, 1, b.masterNumbers()[0], 90, AktSpielzeit);
    TPokalBearbStart ed;
    ed.show();
    runner().onOpen("TPokalNamen", [&](QDialog* w) {
        auto* d = qobject_cast<TPokalNamen*>(w);
        testsupport::replaceText(d->Edit1, "Stadtpokal");
        testsupport::replaceText(d->Edit3, "80");
        // The answer travels through the data table as a plain int and is turned back into a
        // button here.
        prompts().expect("Die Spieldauer ändert sich für 1 Spiel(e) mit Spielbericht.", ui::Button(antwort));
        testsupport::click(d->btnSpeichern);
        QCOMPARE(prompts().last().caption, QStringLiteral("Vereins- / Staffelnamen ändern"));
        // What "Nein" left unstored is not dropped by the close without a question.
        if (antwort == ui::No)
            prompts().expect("Die eingegebenen Namen wurden noch nicht gespeichert.", ui::No);
    });
    testsupport::click(ed.btnDatenAendern);
    // With "Nein" two questions must have been asked, the one about the match length and the one
    // on closing; with "Ja" only the first.
    QVERIFY(prompts().allAnswered());
    QCOMPARE(testsupport::storedMinutes(plan, 1, s), minuten);
    db::Query p({{SpielplanVerz, "PlanID"}}, "SELECT Bezeichnung, Spieldauer FROM PlanID WHERE IDNr = ?",
                {plan});
    p.open();
    QCOMPARE(p.asInt("Spieldauer"), dauer);
    QCOMPARE(p.asString("Bezeichnung"), name);
}

void TestEditor::windowAndPlanner() {
    TempProgramFolder folder;
    CupBuilder b(32);
    // Pairs 1 with 32, 2 with 31 and so on down to 16 with 17, so all 32 clubs appear once in the
    // 16 games of round 1.
    for (int g = 1; g <= 16; ++g)
        b.pair(g, g, 33 - g);
    b.gameDate(1, "12.09.2026", "15:00").roundDate(1, "12.09.2026");
    b.build();
    TPokalBearbStart w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("ZELTRA 6.0 - Pokal-Spielplan bearbeiten"));
    QCOMPARE(w.LstAnzeige->count(), 16);
    QCOMPARE(w.lblSpTagDatum->text(), QStringLiteral("12.09.2026"));
    QVERIFY(w.SpTagLabel->text().endsWith(QStringLiteral("Samstag, 12. September 2026")));
    // The boxes do not follow game 1, which is Verein 1 against Verein 32. They show the first two
    // names in text order, where "Verein 10" comes directly after "Verein 1".
    QCOMPARE(w.cbHeim->currentText() + "|" + w.cbAusw->currentText(), QStringLiteral("Verein 1|Verein 10"));
    const QString out = qEnvironmentVariable("ZELTRA_GRAB_DIR");
    if (!out.isEmpty()) w.grab().save(out + "/editor32.png");
    // The planner needs no action here; the empty handler only lets it open, so that the round can
    // be checked after it has closed.
    runner().onOpen("TPokalPlanen", [](QDialog*) {});
    // Moves on to round 2 before planning. The last check makes sure the editor is still on that
    // round when the planner returns.
    testsupport::click(w.btnTagVor);
    testsupport::click(w.btnPlanen);
    QCOMPARE(runner().opened(), QStringList{"TPokalPlanen"});
    QCOMPARE(w.cbSpieltag->currentText(), QStringLiteral("2"));
}

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// here, after the class definition, or linking fails.
ZELTRA_TEST_MAIN(TestEditor)
#include "tst_editor.moc"
