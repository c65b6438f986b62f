/*
 * Drives the schedule editor's dialogs for kick-off times, the exchange of match days and the
 * division data as a user would, then checks the prompts, the editor's view and the stored tables.
 * A test first creates a temporary program folder, then builds a small league in it and, in nearly
 * every case, loads that league into the global Akt... state before it creates the editor.
 * Expected prompts are queued before the click that raises them, because the dialog runs inside
 * that click. The helpers at the top read single fields and standings straight from the database,
 * so the checks do not rely on what the windows show. Most tests share one fixture of four clubs,
 * three match days and six games, whose numbers the expected values refer to.
 */
#include "core/competition/loaded_competition.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/shared_routines.h"
#include "matchreports/report/substitutions_logic.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/ui/status_line.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/list_box.h"
#include "schedule/editor/editor_logic.h"
#include "schedule/editor/editor_window.h"
#include "schedule/editor/kickoff_dialog.h"
#include "schedule/editor/names_dialog.h"
#include "schedule/editor/swap_days_dialog.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::runner;
using testsupport::TempProgramFolder;

using testsupport::chooseEntry;

namespace {

using testsupport::sql;

// The name goes into the SQL text as a column, so it has to be a literal from the test; plan and
// game number are bound as parameters. A plan and game number together pick the one row that is
// read.
QVariant feld(int plan, int spielNr, const QString& name) {
    db::Query q({{SpielplanVerz, "Spielplan"}},
                "SELECT " + name + " FROM Spielplan WHERE PlanID = ? AND SpielNr = ?", {plan, spielNr});
    q.open();
    return q.value(name);
}

// Reads the competition's own row, so a test can tell what was stored from what the dialog or the
// globals merely show.
QVariant planFeld(int plan, const QString& name) {
    db::Query q({{SpielplanVerz, "PlanID"}}, "SELECT " + name + " FROM PlanID WHERE IDNr = ?", {plan});
    q.open();
    return q.value(name);
}

// (PktV1, PktV2) of every game of the plan in game order.
QList<QPair<int, int>> punkte(int plan) {
    // Ordering by game number makes the list index the game number minus one, so game 4 is found
    // at index 3.
    db::Query q({{SpielplanVerz, "Spielplan"}},
                "SELECT PktV1, PktV2 FROM Spielplan WHERE PlanID = ? ORDER BY SpielNr", {plan});
    q.open();
    QList<QPair<int, int>> r;
    for (; !q.eof(); q.next())
        r << qMakePair(q.asInt("PktV1"), q.asInt("PktV2"));
    return r;
}

// COUNT yields a row even when no standings are stored, so the result is then 0 and needs no check
// for an empty query.
int tabellenZeilen(int plan) {
    db::Query q({{SpielplanVerz, "Tabellen"}}, "SELECT COUNT(*) AS n FROM Tabellen WHERE PlanID = ?", {plan});
    q.open();
    return q.asInt("n");
}

// The club list is loaded after the league, and the editor is created only after both, so that it
// starts from this competition and its clubs.
void laden(int plan) {
    testsupport::loadLeague(plan);
    StaffelVereineLaden();
}

// Opens the dialog D with the editor's button and drives it with `fahren`; the runner closes it
// afterwards as the user would.
template <class D, class F> void oeffnen(QAbstractButton* knopf, F fahren) {
    bool offen = false;
    // The handler has to be registered before the click, because the dialog is opened and driven
    // while the click is still running. That is also why capturing the locals by reference works
    // here.
    runner().onOpen(QString::fromLatin1(D::staticMetaObject.className()), [&](QDialog* w) {
        offen = true;
        // A failing check inside `fahren` leaves only that lambda, not the test slot, so the
        // checks after the dialog still run.
        fahren(qobject_cast<D*>(w));
    });
    testsupport::click(knopf);
    // Without this check, a button that opens nothing would skip every check in `fahren` and the
    // test would pass unnoticed.
    QVERIFY2(offen, D::staticMetaObject.className());
}

// Adler, Borussia, Concordia, Dynamo. Day 1: 1-2 (game 1), 3-4 (2); day 2: 1-3 (3), 2-4 (4);
// day 3: 2-1 (5), 4-3 (6).
LeagueBuilder& spiele(LeagueBuilder& b) {
    // The arguments are match day, home club and away club, and the games are numbered in the
    // order of these calls. The builder comes back unbuilt, so a test can still chain results or
    // rules before build().
    return b.match(1, 1, 2).match(1, 3, 4).match(2, 1, 3).match(2, 2, 4).match(3, 2, 1).match(3, 4, 3);
}

// The stored standings of the plan, one line per club and day: "day club: place games points
// goals:against home/away games".
QStringList tabellen(int plan) {
    // The fixed order by day and club lets two snapshots be compared as whole lists: any change in
    // a listed column, or a row more or less, makes them differ.
    db::Query q({{SpielplanVerz, "Tabellen"}},
                "SELECT * FROM Tabellen WHERE PlanID = ? ORDER BY Spieltag, Verein", {plan});
    q.open();
    QStringList r;
    for (; !q.eof(); q.next())
        r << QStringLiteral("%1 %2: %3 %4 %5 %6:%7 %8/%9")
                 .arg(q.asInt("Spieltag"))
                 .arg(q.asInt("Verein"))
                 .arg(q.asInt("Platz"))
                 .arg(q.asInt("GSpiele"))
                 .arg(q.asInt("GPlus"))
                 .arg(q.asInt("GTore"))
                 .arg(q.asInt("GGegen"))
                 .arg(q.asInt("HSpiele"))
                 .arg(q.asInt("ASpiele"));
    return r;
}

// GPlus of clubs 1 to 4 on `tag`, "a,b,c,d".
QString punkteAmTag(int plan, int tag) {
    // The order by club number fixes which position belongs to which club. With no standings
    // stored for the day the result is an empty string.
    db::Query q({{SpielplanVerz, "Tabellen"}},
                "SELECT GPlus FROM Tabellen WHERE PlanID = ? AND Spieltag = ? ORDER BY Verein", {plan, tag});
    q.open();
    QStringList r;
    for (; !q.eof(); q.next())
        r << QString::number(q.asInt("GPlus"));
    return r.join(QLatin1Char(','));
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data first supplies the rows for
// the slot of the same name. There is no shared setup: each test creates its own folder and
// league, so none depends on what another has stored.
class TestEditorDialoge : public QObject {
    Q_OBJECT
private slots:
    void kickOffOfClub();
    void exchangeDays_data();
    void exchangeDays();
    void exchangeSameDayAndCancel();
    void swapsMovingARulingAreRefused_data();
    void swapsMovingARulingAreRefused();
    void divisionDataOpening();
    void divisionDataSaved();
    void matchLengthTyped_data();
    void matchLengthTyped();
    void matchLengthRecountsStoredMinutes_data();
    void matchLengthRecountsStoredMinutes();
    void pointsRule_data();
    void pointsRule();
    void withoutCountedResults();
    void pointsConvertedThenCrash();
    void outsideCompetitionName_data();
    void outsideCompetitionName();
    void closeAsksWhenChanged_data();
    void closeAsksWhenChanged();
    void matchLengthDigitsOnly();
};

void TestEditorDialoge::kickOffOfClub() {
    TempProgramFolder folder;
    // The names are deliberately out of alphabetical order, so the row in the dialog's list
    // differs from the club number: Adler is club 2 but row 0, Dynamo is club 1 but row 3. A
    // mix-up of row and number would change the wrong games.
    LeagueBuilder b(QStringList{"Dynamo", "Adler", "Concordia", "Borussia"});
    const int plan = spiele(b).result(3, 2, 1, "1:1").build();
    laden(plan);
    TPBStart editor;
    testsupport::showWindow(&editor);
    oeffnen<TPBAnstoss>(editor.btnAnstoss, [&](TPBAnstoss* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Anstoßzeiten für einen Verein ändern"));
        QCOMPARE(d->LstVereine->part(0, 0), QStringLiteral("Adler"));
        QCOMPARE(d->gewaehlterVerein(), 2);
        QCOMPARE(d->edZeit->text(), QStringLiteral("15:00"));
        // Adler (StaffNr 2): home in game 4 and in the played game 5.
        testsupport::replaceText(d->edZeit, "19:30");
        testsupport::click(d->btnSpeichern);
        // Both home games of club 2 move, including game 5, which already has a result. Game 1 has
        // the same club as the away side and keeps 15:00.
        QCOMPARE(feld(plan, 4, "Zeit").toString(), QStringLiteral("19:30"));
        QCOMPARE(feld(plan, 5, "Zeit").toString(), QStringLiteral("19:30"));
        QCOMPARE(feld(plan, 1, "Zeit").toString(), QStringLiteral("15:00"));
        QVERIFY(d->isVisible());
        // Enter in the time field saves for the clicked club; the editor shows the new time.
        testsupport::clickCell(d->LstVereine, d->LstVereine->model()->index(3, 0)); // Dynamo, StaffNr 1
        QCOMPARE(d->gewaehlterVerein(), 1);
        testsupport::replaceText(d->edZeit, "11:00");
        testsupport::key(d, Qt::Key_Return);
        // Game 1 is Dynamo's home game on day 1, the day the editor is showing, so the new time
        // can be checked in the database and in the first row of the editor's list.
        QCOMPARE(feld(plan, 1, "Zeit").toString(), QStringLiteral("11:00"));
        QCOMPARE(editor.LstAnzeige->part(0, pbearb::tZeit), QStringLiteral("11:00"));
        // Pictures of the window are written only when the environment variable names a folder;
        // the checks are the same with or without it.
        if (const QString out = qEnvironmentVariable("ZELTRA_GRAB_DIR"); !out.isEmpty())
            d->grab().save(out + "/schedule_kickoff_dialog.png");
        testsupport::click(d->btnEnde);
        QVERIFY(!d->isVisible());
    });
}

void TestEditorDialoge::exchangeDays_data() {
    QTest::addColumn<QString>("ergebnis"); // of game 3 (day 2)
    QTest::addColumn<bool>("getauscht");
    // An empty result means that no result is entered at all. Like a postponed or cancelled game
    // it leaves the day free to be exchanged.
    QTest::newRow("ohne Ergebnis") << "" << true;
    QTest::newRow("verlegt") << "verl." << true;
    QTest::newRow("ausgefallen") << "ausg." << true;
    QTest::newRow("gespielt") << "2:1" << false;
    // Every score counts as played, whatever it is, and so does every decision without one.
    QTest::newRow("torlos gespielt") << "0:0" << false;
    QTest::newRow("Heimmannschaft ohne Tor") << "0:2" << false;
    QTest::newRow("Heim gewertet") << "X:0" << false;
    QTest::newRow("Gast gewertet") << "0:X" << false;
    QTest::newRow("beide verloren gewertet") << "X:X" << false;
}

void TestEditorDialoge::exchangeDays() {
    QFETCH(QString, ergebnis);
    QFETCH(bool, getauscht);
    TempProgramFolder folder;
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"});
    spiele(b);
    // The result is addressed by day, home and away club: day 2, club 1 against club 3 is game 3.
    if (!ergebnis.isEmpty()) b.result(2, 1, 3, ergebnis);
    const int plan = b.build();
    laden(plan);
    TPBStart editor;
    testsupport::showWindow(&editor);
    // Puts a marker in the bye list of each match day. If it is still there at the end, the lists
    // were not recomputed; with all four clubs playing, a recomputed list is empty.
    sql(SpielplanVerz, "Termine", "UPDATE Termine SET spielfrei = 'x'");
    // Moves the editor to day 2. The dialog then opens with day 2 on the left and day 1 on the
    // right, so the exchange needs no further choice.
    testsupport::click(editor.btnSpTagVor);
    runner().onOpen("TPBTauschen", [&](QDialog* w) {
        auto* d = qobject_cast<TPBTauschen*>(w);
        QCOMPARE(d->windowTitle(), QStringLiteral("Spieltag tauschen"));
        QCOMPARE(d->cbSpTagVon->currentText(), QStringLiteral("2"));
        QCOMPARE(d->cbSpTagBis->currentText(), QStringLiteral("1"));
        if (getauscht) {
            prompts().expect("Die Spieltage wurden getauscht !", ui::Ok);
        } else {
            prompts().expect(
                "Es wurden bereits Ergebnisse erfaßt!\nSpieltage können nicht getauscht werden !!!", ui::Ok);
        }
        testsupport::click(d->btnTauschen);
        // The dialog closes after the refusal just as it does after a successful exchange.
        QVERIFY(!d->isVisible());
    });
    testsupport::click(editor.btnTagTauschen);
    // Also fails if the dialog did not open, since the expected message would then still be
    // waiting.
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().last().caption,
             getauscht ? QStringLiteral("Spieltage tauschen") : QStringLiteral("Spieltag tauschen"));
    QCOMPARE(prompts().last().icon, getauscht ? ui::Icon::Information : ui::Icon::Error);
    // Days 1 and 2 change places: game 3 goes to day 1 and game 1 to day 2, while game 5 on day 3
    // is not touched. After a refusal the games stay on their old days.
    QCOMPARE(feld(plan, 3, "Spieltag").toInt(), getauscht ? 1 : 2);
    QCOMPARE(feld(plan, 1, "Spieltag").toInt(), getauscht ? 2 : 1);
    QCOMPARE(feld(plan, 5, "Spieltag").toInt(), 3);
    // The games carry their dates; the match days keep theirs.
    QCOMPARE(feld(plan, 3, "DatumAngesetzt").toDouble(), db::Table::dayNumber(QDate(2026, 8, 8)));
    QCOMPARE(pbearb::terminLesen(plan, 1).datum, QDate(2026, 8, 1));
    // The bye lists are recomputed after an exchange only; the editor shows its day again.
    QCOMPARE(pbearb::terminLesen(plan, 1).spielfrei, getauscht ? QString() : QStringLiteral("x"));
    // The editor stays on day 2. After the exchange its first game is game 1, which came from day
    // 1; otherwise it is still game 3.
    QCOMPARE(editor.LstAnzeige->part(0, pbearb::tSpielNr),
             getauscht ? QStringLiteral("1") : QStringLiteral("3"));
}

void TestEditorDialoge::exchangeSameDayAndCancel() {
    TempProgramFolder folder;
    LeagueBuilder b(4);
    const int plan = spiele(b).build();
    laden(plan);
    TPBStart editor;
    testsupport::showWindow(&editor);
    oeffnen<TPBTauschen>(editor.btnTagTauschen, [](TPBTauschen* d) {
        chooseEntry(d->cbSpTagBis, 0); // day 1 with day 1
        testsupport::click(d->btnTauschen);
        // Exchanging a day with itself does nothing: no message appears and the dialog stays open
        // for another choice.
        QVERIFY(d->isVisible());
        QCOMPARE(prompts().count(), 0);
        chooseEntry(d->cbSpTagBis, 2);
        testsupport::click(d->btnEnde);
        QVERIFY(!d->isVisible());
    });
    // Day 3 was already chosen when the dialog was left, so games 1 and 5 on their old days show
    // that choosing alone stores nothing.
    QCOMPARE(feld(plan, 1, "Spieltag").toInt(), 1);
    QCOMPARE(feld(plan, 5, "Spieltag").toInt(), 3);
}

// Game 3 (day 2, Adler - Concordia) was ruled X : 0: a result like a score, so every swap that
// would move it is refused, and the game and the stored standings stay as they were.
void TestEditorDialoge::swapsMovingARulingAreRefused_data() {
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Spieltag tauschen")
        << "Spieltag"
        << "Es wurden bereits Ergebnisse erfaßt!\nSpieltage können nicht getauscht werden !!!";
    QTest::newRow("Spiele tauschen") << "Spiele"
                                     << "Die Spiele können nicht getauscht werden !";
    QTest::newRow("Heimrecht Hin- und Rückspiel") << "Heimrecht"
                                                  << "Das Heimrecht kann nicht getauscht werden !";
}

void TestEditorDialoge::swapsMovingARulingAreRefused() {
    QFETCH(QString, befehl);
    QFETCH(QString, meldung);
    TempProgramFolder folder;
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"});
    spiele(b).result(1, 1, 2, "2:1").result(2, 1, 3, "X:0");
    const int plan = b.build();
    laden(plan);
    // Stores standings for days 1 to 3 before the snapshot is taken. Without them the comparison
    // at the end would match one empty list with another.
    TabelleBerechnen(plan, 1, 3);
    const QStringList vorher = tabellen(plan);
    TPBStart editor;
    testsupport::showWindow(&editor);
    // One expectation serves all three commands, so it is queued before the branches; each of them
    // must raise exactly its own message.
    prompts().expect(meldung, ui::Ok);
    if (befehl == "Spieltag") {
        oeffnen<TPBTauschen>(editor.btnTagTauschen, [](TPBTauschen* d) {
            chooseEntry(d->cbSpTagVon, 1); // day 2
            chooseEntry(d->cbSpTagBis, 2); // with day 3
            testsupport::click(d->btnTauschen);
        });
    } else {
        // The other two commands work on the games of the day shown, so the editor has to go to
        // day 2 first, where the ruled game 3 is the first row.
        testsupport::click(editor.btnSpTagVor);
        if (befehl == "Spiele") {
            // Marks games 3 and 4, the two games of day 2. Only game 3 has a result, and that is
            // enough for the swap to be refused.
            testsupport::markEntry(editor.LstAnzeige, 0);
            testsupport::markEntry(editor.LstAnzeige, 1);
            testsupport::click(editor.btnSpielTauschen);
        } else {
            testsupport::clickEntry(editor.LstAnzeige, 0, pbearb::tDatum);
            testsupport::click(editor.btnHeimrecht);
        }
    }
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().last().icon, ui::Icon::Error);
    // Day, home club and away club are checked separately, because each command would change a
    // different one of them.
    QCOMPARE(feld(plan, 3, "Spieltag").toInt(), 2);
    QCOMPARE(feld(plan, 3, "Verein1").toInt(), 1);
    QCOMPARE(feld(plan, 3, "Verein2").toInt(), 3);
    QCOMPARE(feld(plan, 3, "ToreV1").toInt(), -7);
    // Adler has three points from the 2:1 on day 1 and three from the ruling on day 2, which makes
    // 6. The other clubs have no points yet.
    QCOMPARE(punkteAmTag(plan, 2), QStringLiteral("6,0,0,0"));
    QCOMPARE(tabellen(plan), vorher);
}

// A new match length in the division data: the reports of the league's games are counted with it,
// after the question; No stores nothing. Game 1: Adler played through, Berg went off at 60 for
// Czech (90/60/30 with 90 minutes).
void TestEditorDialoge::matchLengthRecountsStoredMinutes_data() {
    QTest::addColumn<int>("antwort");
    QTest::addColumn<QString>("minuten");
    QTest::addColumn<int>("dauer");
    // With 80 minutes the player who stayed on gets 80, the one replaced at 60 keeps 60, and the
    // substitute gets 80 - 60 = 20. With No the values for 90 minutes remain.
    QTest::newRow("Ja") << int(ui::Yes) << "80/60/20" << 80;
    QTest::newRow("Nein") << int(ui::No) << "90/60/30" << 90;
}

void TestEditorDialoge::matchLengthRecountsStoredMinutes() {
    QFETCH(int, antwort);
    QFETCH(QString, minuten);
    QFETCH(int, dauer);
    TempProgramFolder folder;
    bericht::minutenRechnerAnmelden();
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"});
    const int plan = spiele(b).matchLength(90).result(1, 1, 2, "2:1").build();
    laden(plan);
    const int stamm = b.masterNumbers()[0];
    // Stores a match report for game 1 with the 90 minutes in force. The returned list is needed
    // again at the end to read the minutes of the same players.
    const QList<int> s = testsupport::substitutionReport(plan, 1, 1, stamm, 90, AktSpielzeit);
    TPBStart editor;
    testsupport::showWindow(&editor);
    oeffnen<TPBNamen>(editor.btnDatenAendern, [&](TPBNamen* d) {
        // The name is changed along with the length to show that the answer decides about the
        // whole save: after No the old name stays as well.
        testsupport::replaceText(d->Edit1, "Kreisliga B");
        testsupport::replaceText(d->Edit3, "80");
        // Only game 1 has a report, so the question counts one game although the plan has six.
        prompts().expect("Die Spieldauer ändert sich für 1 Spiel(e) mit Spielbericht.", ui::Button(antwort));
        testsupport::click(d->btnSpeichern);
        QCOMPARE(prompts().last().caption, QStringLiteral("Vereins- / Staffeldaten ändern"));
        QCOMPARE(prompts().last().defaultButton, ui::No);
        // After Yes everything is stored and the dialog counts as unchanged. After No the entries
        // are still open.
        QCOMPARE(d->geaendert(), antwort == int(ui::No));
        // Still unsaved after No: closing asks, and No again leaves the tables as they were.
        if (antwort == int(ui::No)) prompts().expect("Jetzt speichern ?", ui::No);
        testsupport::click(d->btnEnde);
    });
    QVERIFY(prompts().allAnswered());
    QCOMPARE(testsupport::storedMinutes(plan, 1, s), minuten);
    QCOMPARE(planFeld(plan, "Spieldauer").toInt(), dauer);
    QCOMPARE(planFeld(plan, "Bezeichnung").toString(),
             antwort == int(ui::Yes) ? QStringLiteral("Kreisliga B") : QStringLiteral("Kreisliga A"));
}

void TestEditorDialoge::matchLengthTyped_data() {
    QTest::addColumn<QString>("tasten"); // typed over the stored 90
    QTest::addColumn<QString>("gezeigt");
    QTest::addColumn<QString>("satz"); // said at the foot of the dialog
    QTest::addColumn<int>("gespeichert");
    // The placeholder takes the refused text as it would have stood in the box, so the fourth key
    // of 1000 is reported as "1000" and not as "0".
    const QString nimmt =
        QStringLiteral("„%1“ wurde nicht übernommen: dieses Feld nimmt nur eine ganze Zahl von 0 "
                       "bis 999. Geben Sie eine gültige Eingabe ein.");
    // A number refused whole: the box holds the 90 it held before it, and the keys after go to it.
    QTest::newRow("1000") << "1000"
                          << "90" << nimmt.arg("1000") << 90;
    // The fourth key would make 1000, so the box goes back to 90. The 7 and the 5 then replace
    // that 90 and give 75, and the message about the refusal stays.
    QTest::newRow("1000, then 75") << "100075"
                                   << "75" << nimmt.arg("1000") << 75;
    QTest::newRow("80") << "80"
                        << "80" << QString() << 80;
    // Zero is the lower end of the range and is accepted without a message.
    QTest::newRow("0") << "0"
                       << "0" << QString() << 0;
}

// The match length box refuses at the key what the competition cannot store, naming the range;
// what it shows is what is stored.
void TestEditorDialoge::matchLengthTyped() {
    QFETCH(QString, tasten);
    QFETCH(QString, gezeigt);
    QFETCH(QString, satz);
    QFETCH(int, gespeichert);
    TempProgramFolder folder;
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"});
    const int plan = spiele(b).matchLength(90).build();
    laden(plan);
    TPBStart editor;
    testsupport::showWindow(&editor);
    oeffnen<TPBNamen>(editor.btnDatenAendern, [&](TPBNamen* d) {
        // Typed over the 90 shown, selected; the dialog has no status line: the refusal stands at
        // its foot, and no box takes the keys after it.
        testsupport::type(d->Edit3, QString());
        // Selects the stored 90, so the first key replaces it. Otherwise the digits would be added
        // to those already there.
        testsupport::key(d, Qt::Key_A, Qt::ControlModifier);
        testsupport::type(d->Edit3, tasten);
        QCOMPARE(prompts().count(), 0);
        QCOMPARE(d->Edit3->text(), gezeigt);
        // A dialog without a status line counts as having said nothing, which is what the accepted
        // numbers expect.
        QCOMPARE(ui::statusLine(d) ? ui::statusLine(d)->currentMessage() : QString(), satz);
        testsupport::click(d->btnSpeichern);
        // No game has a report here, so a changed length is saved without the question about
        // recounting minutes.
        QCOMPARE(prompts().count(), 0);
        testsupport::click(d->btnEnde);
    });
    // Read after the dialog has closed: the stored length equals the number that was shown, also
    // when the typed one was refused.
    QCOMPARE(planFeld(plan, "Spieldauer").toInt(), gespeichert);
}

void TestEditorDialoge::divisionDataOpening() {
    TempProgramFolder folder;
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"});
    // Each value differs from what a plain league would show, so a box left at its default is
    // noticed. The 9 is more than the four clubs and cannot be offered by the box.
    const int plan =
        spiele(b).promotion(1, 2, 9, 0).matchLength(80).threePoints(false).goalDifference(false).build();
    laden(plan);
    TPBStart editor;
    testsupport::showWindow(&editor);
    oeffnen<TPBNamen>(editor.btnDatenAendern, [&](TPBNamen* dialog) {
        TPBNamen& d = *dialog;
        QCOMPARE(d.windowTitle(), QStringLiteral("Vereins- / Staffeldaten ändern"));
        QCOMPARE(d.Edit1->text(), QStringLiteral("Kreisliga A"));
        QCOMPARE(d.Edit3->text(), QStringLiteral("80"));
        // Four clubs give the entries 0 to 4, hence five.
        QCOMPARE(d.cmbAuf->count(), 5);
        QCOMPARE(d.cmbAuf->currentText(), QStringLiteral("1"));
        QCOMPARE(d.cmbAb->currentText(), QStringLiteral("2"));
        QCOMPARE(d.cmbRelegation->currentText(), QStringLiteral("0")); // above the number of clubs
        QCOMPARE(d.cmbPunktewertung->currentText(), QStringLiteral("Zweipunktewertung"));
        QCOMPARE(d.cmbTorWertung->currentText(), QStringLiteral("Torquotient"));
        QCOMPARE(d.cmbVereine->count(), 4);
        QCOMPARE(d.cmbVereine->currentText(), QStringLiteral("Adler"));
        QCOMPARE(d.Edit2->text(), QStringLiteral("Adler"));
        // Showing 0 for the stored 9 does not count as a change by the user.
        QVERIFY(!d.geaendert());
        // Changes the table while the dialog is open. Once the club list has been reloaded,
        // choosing Concordia must show the new flag, so the dialog may not keep a copy from its
        // opening.
        sql(SpielplanVerz, "StVereine", "UPDATE StVereine SET AusserKon = 1 WHERE StaffNr = 3");
        StaffelVereineLaden();
        chooseEntry(d.cmbVereine, 2);
        QCOMPARE(d.Edit2->text(), QStringLiteral("Concordia"));
        QVERIFY(d.chkAK->isChecked());
        testsupport::click(d.btnEnde);
    });
}

void TestEditorDialoge::divisionDataSaved() {
    TempProgramFolder folder;
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"});
    const int plan = spiele(b).build();
    laden(plan);
    QList<int> hilfe;
    // The handler holds a reference to the local list, so it is taken out again at the end of the
    // dialog while that list still exists.
    setHilfeHandler([&](int k) { hilfe << k; });
    TPBStart editor;
    testsupport::showWindow(&editor);
    testsupport::click(editor.btnSpTagVor);
    oeffnen<TPBNamen>(editor.btnDatenAendern, [&](TPBNamen* dialog) {
        TPBNamen& d = *dialog;
        // The spaces around the name are meant to be dropped; the stored name is checked without
        // them.
        testsupport::replaceText(d.Edit1, "  Kreisliga B ");
        chooseEntry(d.cmbVereine, 1);
        testsupport::type(d.Edit2, "X");
        QVERIFY(d.geaendert());
        // The list is indexed by club number, so 2 is Borussia, the second entry of the box. The
        // name changes there with the key, before anything is saved.
        QCOMPARE(AktVereinListe[2].Name, QStringLiteral("BorussiaX"));
        testsupport::click(d.btnSpeichern); // leaves Edit2
        // The entry in the club box takes the new name only when the name field is left, and the
        // same club must stay selected.
        QCOMPARE(d.cmbVereine->itemText(1), QStringLiteral("BorussiaX"));
        QCOMPARE(d.cmbVereine->currentIndex(), 1);
        chooseEntry(d.cmbAuf, 2);
        chooseEntry(d.cmbRelegationAbstieg, 1);
        testsupport::replaceText(d.Edit3, "70");
        // The first save has cleared the mark, so this shows that later entries set it again and
        // the dialog can be used for several saves.
        QVERIFY(d.geaendert());
        testsupport::click(d.btnSpeichern);
        QVERIFY(!d.geaendert());
        QCOMPARE(prompts().count(), 0); // nothing affecting the standings
        QCOMPARE(planFeld(plan, "Bezeichnung").toString(), QStringLiteral("Kreisliga B"));
        QCOMPARE(planFeld(plan, "Spieldauer").toInt(), 70);
        QCOMPARE(planFeld(plan, "Aufsteiger").toInt(), 2);
        QCOMPARE(planFeld(plan, "RelegationAbstieg").toInt(), 1);
        QCOMPARE(AktStaffelname, QStringLiteral("Kreisliga B"));
        db::Query q({{SpielplanVerz, "StVereine"}},
                    "SELECT Name FROM StVereine WHERE PlanID = ? AND StaffNr = 2", {plan});
        q.open();
        QCOMPARE(q.asString("Name"), QStringLiteral("BorussiaX"));
        // The editor shows the new names; the bye lists follow them.
        QCOMPARE(editor.lblTitel->text(), QStringLiteral("Kreisliga B  -  2. Spieltag"));
        // Row 1 on day 2 is game 4, Borussia's home game, so the new name must appear in the games
        // list as well as in the home club box.
        QVERIFY(editor.cbHeim->findText("BorussiaX") >= 0);
        QCOMPARE(editor.LstAnzeige->part(1, pbearb::tHeim), QStringLiteral("BorussiaX"));
        QVERIFY(d.isVisible());
        if (const QString out = qEnvironmentVariable("ZELTRA_GRAB_DIR"); !out.isEmpty()) {
            editor.grab().save(out + "/schedule_editor_after_division_data.png");
            d.grab().save(out + "/schedule_division_data_dialog.png");
        }
        testsupport::click(d.btnHilfe);
        QCOMPARE(hilfe, QList<int>{79});
        setHilfeHandler({});
    });
}

void TestEditorDialoge::pointsRule_data() {
    QTest::addColumn<bool>("drei");     // the league's rule before
    QTest::addColumn<int>("punkteBox"); // index chosen: 0 three points, 1 two points
    QTest::addColumn<bool>("torBox");   // only the tie-break box is clicked
    QTest::addColumn<int>("sieg");
    QTest::newRow("drei auf zwei") << true << 1 << false << 2;
    QTest::newRow("zwei auf drei") << false << 0 << false << 3;
    // Only the tie-break changes in this row, so punkteBox is not used and a win keeps its three
    // points.
    QTest::newRow("nur Torquotient") << true << 0 << true << 3;
}

void TestEditorDialoge::pointsRule() {
    QFETCH(bool, drei);
    QFETCH(int, punkteBox);
    QFETCH(bool, torBox);
    QFETCH(int, sieg);
    TempProgramFolder folder;
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"});
    const int plan = spiele(b)
                         .threePoints(drei)
                         .result(1, 1, 2, "2:0")
                         .result(1, 3, 4, "1:1")
                         .result(2, 2, 4, "0:3")
                         .build();
    laden(plan);
    TPBStart editor;
    testsupport::showWindow(&editor);
    oeffnen<TPBNamen>(editor.btnDatenAendern, [&](TPBNamen* dialog) {
        TPBNamen& d = *dialog;
        if (torBox)
            chooseEntry(d.cmbTorWertung, 1);
        else
            chooseEntry(d.cmbPunktewertung, punkteBox);
        // Either choice affects the standings, so saving must announce the recalculation and then
        // report that it is done, in this order.
        QVERIFY(d.tabellenRelevant());
        prompts().expect(
            "Sie haben die Tabellenrechnung betreffende Änderungen vorgenommen.\n\nDie Tabellen für die "
            "Staffel  \"Kreisliga A\"  werden neu berechnet.",
            ui::Ok);
        prompts().expect("Die Tabellen wurden neu berechnet.", ui::Ok);
        testsupport::click(d.btnSpeichern);
        QVERIFY(prompts().allAnswered());
        QCOMPARE(prompts().last().caption, QStringLiteral("Tabellen berechnen"));
        QCOMPARE(prompts().last().icon, ui::Icon::Information);
        QVERIFY(!d.tabellenRelevant());
        // Only wins are converted: game 1 (2:0) gives the home side the points, game 4 (0:3) the
        // away side. The draw in game 2 stays 1:1 under both rules, and games without a result
        // stay at 0.
        QCOMPARE(punkte(plan),
                 (QList<QPair<int, int>>{{sieg, 0}, {1, 1}, {0, 0}, {0, sieg}, {0, 0}, {0, 0}}));
        QCOMPARE(planFeld(plan, "Dreipunkte").toBool(), sieg == 3);
        QCOMPARE(planFeld(plan, "TorDifferenz").toBool(), !torBox);
        QCOMPARE(AktDreipunkte, sieg == 3);
        // Standings for four clubs, with the converted points.
        QCOMPARE(tabellenZeilen(plan), 12);
        db::Query q({{SpielplanVerz, "Tabellen"}},
                    "SELECT GPlus FROM Tabellen WHERE PlanID = ? AND Spieltag = 2 AND Verein = 1", {plan});
        q.open();
        // Adler has played only the 2:0 by day 2, so its total equals the points for one win.
        QCOMPARE(q.asInt("GPlus"), sieg);
    });
}

void TestEditorDialoge::pointsConvertedThenCrash() {
    TempProgramFolder folder;
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"});
    const int plan = spiele(b).threePoints(true).result(1, 1, 2, "2:0").result(2, 2, 4, "0:3").build();
    // The conversion is committed; the program dies before the standings are computed.
    pbearb::siegpunkteUmrechnen(plan, 2);
    // The pending calculation has to be stored along with the converted points. Its pair 1 and 2
    // matches the match days that have results.
    QCOMPARE(vorgemerkteBerechnung(plan), qMakePair(1, 2));
    // Opening the competition next time catches up.
    QCOMPARE(vorgemerkteNachholen(), QList<int>{plan});
    // A pair of zeros means that nothing is pending, so the calculation is not repeated at the
    // next opening.
    QCOMPARE(vorgemerkteBerechnung(plan), qMakePair(0, 0));
    db::Query q({{SpielplanVerz, "Tabellen"}},
                "SELECT GPlus FROM Tabellen WHERE PlanID = ? AND Spieltag = 2 AND Verein = 1", {plan});
    q.open();
    // The 2:0 was worth three points before the conversion, so the 2 proves that the standings use
    // the converted value.
    QCOMPARE(q.asInt("GPlus"), 2);
}

void TestEditorDialoge::withoutCountedResults() {
    TempProgramFolder folder;
    LeagueBuilder b(4);
    // A postponed game is the only entry, so there is no result from which standings could be
    // computed.
    const int plan = spiele(b).result(1, 1, 2, "verl.").build();
    laden(plan);
    TPBStart editor;
    testsupport::showWindow(&editor);
    oeffnen<TPBNamen>(editor.btnDatenAendern, [&](TPBNamen* dialog) {
        TPBNamen& d = *dialog;
        chooseEntry(d.cmbPunktewertung, 1);
        prompts().expect("werden neu berechnet.", ui::Ok);
        testsupport::click(d.btnSpeichern);
        // Only the announcement appears. No message reports success, no rows are written, and the
        // wait cursor must be gone all the same.
        QCOMPARE(prompts().count(), 1);
        QCOMPARE(tabellenZeilen(plan), 0);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    });
}

void TestEditorDialoge::outsideCompetitionName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mitAK");
    QTest::addColumn<QString>("ohneAK");
    QTest::newRow("kurz") << "Adler"
                          << "Adler (AK)"
                          << "Adler";
    // The suffix takes five characters, so the name is cut to 25 to give 30 in all. The cut
    // characters are lost: without the suffix the name ends in "1" and not in "1921".
    QTest::newRow("28 Zeichen") << "Sportfreunde Oberhausen 1921"
                                << "Sportfreunde Oberhausen 1 (AK)"
                                << "Sportfreunde Oberhausen 1";
}

void TestEditorDialoge::outsideCompetitionName() {
    QFETCH(QString, name);
    QFETCH(QString, mitAK);
    QFETCH(QString, ohneAK);
    TempProgramFolder folder;
    LeagueBuilder b(QStringList{name, "Borussia", "Concordia", "Dynamo"});
    const int plan = spiele(b).result(1, 1, 2, "2:0").build();
    laden(plan);
    TPBStart editor;
    testsupport::showWindow(&editor);
    oeffnen<TPBNamen>(editor.btnDatenAendern, [&](TPBNamen* dialog) {
        TPBNamen& d = *dialog;
        // The click changes the name field and the club list at once, before saving, and counts as
        // a change that affects the standings.
        testsupport::click(d.chkAK);
        QCOMPARE(d.Edit2->text(), mitAK);
        QCOMPARE(AktVereinListe[1].Name, mitAK);
        QVERIFY(AktVereinListe[1].AusserKon);
        QVERIFY(d.tabellenRelevant());
        // One answer is for the announcement of the recalculation, the other for the message that
        // it is done.
        prompts().answer(ui::Ok);
        prompts().answer(ui::Ok);
        testsupport::click(d.btnSpeichern);
        db::Query q({{SpielplanVerz, "StVereine"}},
                    "SELECT Name, AusserKon FROM StVereine WHERE PlanID = ? AND StaffNr = 1", {plan});
        q.open();
        QCOMPARE(q.asString("Name"), mitAK);
        QVERIFY(q.asBool("AusserKon"));
        // The club outside the competition keeps its rows in the standings: still four clubs on
        // three days.
        QCOMPARE(tabellenZeilen(plan), 12);
        testsupport::click(d.chkAK);
        QCOMPARE(d.Edit2->text(), ohneAK);
        QVERIFY(!AktVereinListe[1].AusserKon);
        // Queued last, because the question comes only when the runner closes the dialog after
        // this function has ended.
        prompts().expect("Jetzt speichern ?", ui::No); // closing with the change not stored
    });
}

void TestEditorDialoge::closeAsksWhenChanged_data() {
    QTest::addColumn<int>("antwort");
    QTest::newRow("Ja") << int(ui::Yes);
    QTest::newRow("Nein") << int(ui::No);
}

void TestEditorDialoge::closeAsksWhenChanged() {
    QFETCH(int, antwort);
    TempProgramFolder folder;
    LeagueBuilder b(4);
    const int plan = spiele(b).build();
    laden(plan);
    TPBStart editor;
    testsupport::showWindow(&editor);
    oeffnen<TPBNamen>(editor.btnDatenAendern, [&](TPBNamen* dialog) {
        TPBNamen& d = *dialog;
        // Entry 3 stands for three clubs going down; the league was built with 0, so the stored
        // number shows whether the answer was followed.
        chooseEntry(d.cmbAb, 3);
        prompts().expect("Die geänderten Daten wurden noch nicht gepeichert.\n\nJetzt speichern ?",
                         ui::Button(antwort));
        testsupport::click(d.btnEnde);
        // Either answer closes the dialog; it only decides whether the change is stored first.
        QVERIFY(!d.isVisible());
        QCOMPARE(prompts().last().caption, QStringLiteral("Speichern"));
        QCOMPARE(prompts().last().icon, ui::Icon::Question);
        QCOMPARE(planFeld(plan, "Absteiger").toInt(), antwort == ui::Yes ? 3 : 0);
    });
}

void TestEditorDialoge::matchLengthDigitsOnly() {
    TempProgramFolder folder;
    LeagueBuilder b(4);
    const int plan = spiele(b).build();
    laden(plan);
    TPBStart editor;
    testsupport::showWindow(&editor);
    oeffnen<TPBNamen>(editor.btnDatenAendern, [&](TPBNamen* dialog) {
        TPBNamen& d = *dialog;
        prompts().setAcceptPlainMessages(true);
        // Remembers the number of prompts so far, to show later that refused keys are reported in
        // the status line alone and open no message box.
        const int vorher = prompts().count();
        // The status line is looked up at each call, because it may be absent until something has
        // been said.
        const auto gesagt = [&d] {
            return ui::statusLine(&d) ? ui::statusLine(&d)->currentMessage() : QString();
        };
        // Each refused key is said at the foot of the dialog; with the "a" the 7 before it goes too.
        testsupport::replaceText(d.Edit3, "7a");
        QCOMPARE(d.Edit3->text(), QString());
        QCOMPARE(gesagt(),
                 QStringLiteral("„a“ wurde nicht übernommen: dieses Feld nimmt nur eine ganze Zahl von 0 "
                                "bis 999. Geben Sie eine gültige Eingabe ein."));
        // The minus is refused by itself, and the digits after it are accepted. The message stays
        // although valid keys follow.
        testsupport::type(d.Edit3, "-75");
        QCOMPARE(d.Edit3->text(), QStringLiteral("75"));
        QCOMPARE(gesagt(),
                 QStringLiteral("„-“ wurde nicht übernommen: dieses Feld nimmt nur eine ganze Zahl von 0 "
                                "bis 999. Geben Sie eine gültige Eingabe ein."));
        QCOMPARE(prompts().count(), vorher);
        QVERIFY(d.geaendert());
        testsupport::replaceText(d.Edit3, "");
        // Clicking into another field takes the focus away, and only then does the emptied box
        // become 0.
        testsupport::clickAt(d.Edit1);
        QCOMPARE(d.Edit3->text(), QStringLiteral("0"));
        // The box has been changed and not saved, so closing the dialog raises the question about
        // saving.
        prompts().answer(ui::No);
    });
}

// Supplies the program's main function for this test class. The class is declared in a source
// file, so its moc output has to be included after it, or the Q_OBJECT code would be missing when
// linking.
ZELTRA_TEST_MAIN(TestEditorDialoge)
#include "tst_editor_dialogs.moc"
