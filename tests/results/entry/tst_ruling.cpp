// Ruling a game and deducting points: the proposal and what saving and deleting write, and both
// windows opened from the results entry window, which recomputes the standings afterwards.
#include "core/competition/loaded_competition.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "matchreports/report/substitutions_logic.h"
#include "platform/db/sql.h"
#include "platform/ui/runner.h"
#include "platform/ui/status_line.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/labels.h"
#include "results/entry/deduction_window.h"
#include "results/entry/entry_logic.h"
#include "results/entry/entry_window.h"
#include "results/entry/ruling_logic.h"
#include "results/entry/ruling_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::runner;
using testsupport::TempProgramFolder;

namespace {

// Reads the stored row afresh on each call, so the tests compare what is in the table and not what
// a window shows.
QVariantMap spiel(int spielNr) {
    db::Query q({{SpielplanVerz, "Spielplan"}}, "SELECT * FROM Spielplan WHERE PlanID = ? AND SpielNr = ?",
                {AktPlanID, spielNr});
    q.open();
    QVariantMap m;
    for (const QString& f : q.fieldNames())
        m.insert(f, q.value(f));
    return m;
}

// "ToreV1 ToreV2 Orig1 Orig2 | W1 GW1 W2 GW2 | P1 P2 | ErgText Zusatz WertOpt" of a game.
QString werte(int spielNr) {
    // Numbers go through toInt, so a NULL field reads as 0 here, and a flag such as WertOpt
    // appears as 0 or 1.
    const QVariantMap m = spiel(spielNr);
    auto i = [&](const char* f) { return QString::number(m.value(f).toInt()); };
    // The parts are joined by single blanks, so an empty ErgText leaves two blanks in a row, as in
    // "0 0 |  Wertung 0". A game played 2 : 1 and ruled 0 : 3 in points reads "2 1 2 1 | 0 2 2 0 |
    // 0 3 | Wert. Wertung 1".
    return QStringList{i("ToreV1"),
                       i("ToreV2"),
                       i("ToreV1Orig"),
                       i("ToreV2Orig"),
                       "|",
                       i("ToreV1Wert"),
                       i("GToreV1Wert"),
                       i("ToreV2Wert"),
                       i("GToreV2Wert"),
                       "|",
                       i("PktV1"),
                       i("PktV2"),
                       "|",
                       m.value("ErgText").toString(),
                       m.value("Zusatz").toString(),
                       i("WertOpt")}
        .join(' ');
}

// Returns the texts of all rows found, so a second row left by a repeated save would show up as a
// longer list.
QStringList wertTexte(int spielNr) {
    db::Query q({{SpielplanVerz, "WertText"}}, "SELECT WText FROM WertText WHERE PlanID = ? AND SpielNr = ?",
                {AktPlanID, spielNr});
    q.open();
    QStringList r;
    for (; !q.eof(); q.next())
        r << q.asString("WText");
    return r;
}

// Points of club staffNr in the standings of a day (-1 when not computed).
int punkte(int staffNr, int tag) {
    // An empty result has to be told apart from a club with 0 points, hence the -1.
    db::Query q({{SpielplanVerz, "Tabellen"}},
                "SELECT GPlus FROM Tabellen WHERE PlanID = ? AND Spieltag = ? AND Verein = ?",
                {AktPlanID, tag, staffNr});
    q.open();
    return q.isEmpty() ? -1 : q.asInt("GPlus");
}

// Four clubs, day 1 games 1 and 2 with the given scores; "leer" leaves game 1's result fields empty.
int liga(const QString& erg1, const QString& erg2 = "1:0", bool dreipunkte = true) {
    // Sets up and loads the league; the helpers above read AktPlanID and therefore work after this
    // call. An erg1 of "" means no result, "ausg." called off and "verl." postponed.
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"});
    b.threePoints(dreipunkte).roundRobin();
    const int plan = b.build();
    testsupport::loadLeague(plan);
    auto setze = [&](int nr, const QString& erg) {
        // The score text is turned into the field values of the table, with a win worth 3 or 2
        // points to match the league.
        const testsupport::StoredResult r = testsupport::storedResult(erg, dreipunkte ? 3 : 2);
        // Shown and original score get the same values, as in a game without a ruling; a ruling
        // later makes the two differ.
        db::execSql(
            {{SpielplanVerz, "Spielplan"}},
            "UPDATE Spielplan SET ToreV1 = ?, ToreV2 = ?, ToreV1Orig = ?, ToreV2Orig = ?, ToreV1Wert = ?, "
            "GToreV1Wert = ?, ToreV2Wert = ?, GToreV2Wert = ?, PktV1 = ?, PktV2 = ?, ErgText = ? "
            "WHERE PlanID = ? AND SpielNr = ?",
            {r.ToreV1, r.ToreV2, r.ToreV1, r.ToreV2, r.ToreV1Wert, r.GToreV1Wert, r.ToreV2Wert, r.GToreV2Wert,
             r.PktV1, r.PktV2, r.ErgText, plan, nr});
    };
    // "leer" is first stored like a game without a result. The update further down then empties
    // the two shown goal fields, while the remaining fields keep the values for "no result".
    setze(1, erg1 == "leer" ? QString() : erg1);
    setze(2, erg2);
    if (erg1 == "leer")
        db::execSql({{SpielplanVerz, "Spielplan"}},
                    "UPDATE Spielplan SET ToreV1 = NULL, ToreV2 = NULL WHERE PlanID = ? AND SpielNr = 1",
                    {plan});
    StaffelVereineLaden();
    return plan;
}

} // namespace

// Qt Test calls the private slots in the order of their declaration; a slot ending in _data
// supplies the rows for the slot of the same name.
class TestWertung : public QObject {
    Q_OBJECT
private slots:
    // Plain messages are not confirmed on their own here, so a test has to expect or answer the
    // messages it causes.
    void init() { prompts().setAcceptPlainMessages(false); }
    void vorschlag_data();
    void vorschlag();
    void speichernUndLaden();
    void nullPunkteZeigenNullNull();
    void loeschen_data();
    void loeschen();
    void fehlendesSpiel();
    void wertungsText();
    void fensterAusDerErgebniseingabe();
    void fensterTasten();
    void fensterBehaeltNullZuX();
    void getippteWertungFragtVorDemVerlust_data();
    void getippteWertungFragtVorDemVerlust();
    void gespieltUeberOhneErgebnis_data();
    void gespieltUeberOhneErgebnis();
    void spielInzwischenEntfernt_data();
    void spielInzwischenEntfernt();
    void wertungStattVerlaengerung_data();
    void wertungStattVerlaengerung();
    void abzugFenster();
    void abzugNichtGespeichert_data();
    void abzugNichtGespeichert();
    void abzugVereinWechsel_data();
    void abzugVereinWechsel();
    void abzugOhneZeile();
    void absturzVorDerBerechnung_data();
    void absturzVorDerBerechnung();
};

// Checks the values proposed for a game that has no ruling yet. They follow from the stored score
// and from how many points a win brings in this league.
void TestWertung::vorschlag_data() {
    QTest::addColumn<QString>("ergebnis");
    QTest::addColumn<bool>("dreipunkte");
    QTest::addColumn<QString>("erwartet"); // Orig, shown, P1 W1 GW1, P2 W2 GW2
    // Read from the left: original 2:1, shown 2:1, home club 3 points with goals 2 and 1, away
    // club 0 points with goals 1 and 2. The away club's goals are the home club's in reverse
    // order.
    QTest::newRow("Heimsieg 3 Punkte") << "2:1" << true << "2:1 2:1 3 2 1 0 1 2";
    QTest::newRow("Heimsieg 2 Punkte") << "2:1" << false << "2:1 2:1 2 2 1 0 1 2";
    QTest::newRow("unentschieden") << "1:1" << false << "1:1 1:1 1 1 1 1 1 1";
    QTest::newRow("Auswärtssieg") << "0:3" << true << "0:3 0:3 0 0 3 3 3 0";
    // These three states are stored as negative numbers in the goal fields, yet the proposal
    // offers 0:0 and no points, so no negative number gets into the edits.
    QTest::newRow("kein Ergebnis") << "" << true << "0:0 0:0 0 0 0 0 0 0";
    QTest::newRow("ausgefallen") << "ausg." << true << "0:0 0:0 0 0 0 0 0 0";
    QTest::newRow("verlegt") << "verl." << true << "0:0 0:0 0 0 0 0 0 0";
}

void TestWertung::vorschlag() {
    QFETCH(QString, ergebnis);
    QFETCH(bool, dreipunkte);
    QFETCH(QString, erwartet);
    TempProgramFolder folder;
    liga(ergebnis, "1:0", dreipunkte);
    // The points for a win are taken from the stored plan, so the league built with two points has
    // to give 2 for the home win.
    const wertung::WertungsFelder f = wertung::wertungLaden(AktPlanID, 1, wertung::siegpunkte(AktPlanID));
    QCOMPARE(QStringLiteral("%1:%2 %3:%4 %5 %6 %7 %8 %9 %10")
                 .arg(f.OrigHeim)
                 .arg(f.OrigAusw)
                 .arg(f.ToreV1)
                 .arg(f.ToreV2)
                 .arg(f.PunkteV1)
                 .arg(f.ToreV1Wert)
                 .arg(f.GToreV1Wert)
                 .arg(f.PunkteV2)
                 .arg(f.ToreV2Wert)
                 .arg(f.GToreV2Wert),
             erwartet);
    // The text belongs to a ruling; a proposal for an unruled game comes without one.
    QVERIFY(f.WertText.isEmpty());
}

void TestWertung::speichernUndLaden() {
    TempProgramFolder folder;
    liga("2:1");
    // The proposal for 2:1 serves as the base; points and counted goals are then turned round,
    // while the score itself is left as it is.
    wertung::WertungsFelder f = wertung::wertungLaden(AktPlanID, 1, 3);
    f.PunkteV1 = 0;
    f.PunkteV2 = 3;
    f.ToreV1Wert = 0;
    f.GToreV1Wert = 2;
    f.ToreV2Wert = 2;
    f.GToreV2Wert = 0;
    f.WertText = "Sportgericht";
    QVERIFY(wertung::wertungSpeichern(AktPlanID, 1, f, 1));
    // The score 2 1 stays in both places, the counted goals become 0:2, the points 0 and 3.
    // "Wert." replaces the score text, and Zusatz and WertOpt mark the game as ruled.
    QCOMPARE(werte(1), QString("2 1 2 1 | 0 2 2 0 | 0 3 | Wert. Wertung 1"));
    QCOMPARE(wertTexte(1), QStringList{"Sportgericht"});
    // Saving again replaces the text instead of adding a row.
    f.WertText = "Sportgericht, 2. Instanz";
    QVERIFY(wertung::wertungSpeichern(AktPlanID, 1, f, 1));
    QCOMPARE(wertTexte(1), QStringList{"Sportgericht, 2. Instanz"});
    // Opening a ruled game shows the ruling.
    const wertung::WertungsFelder g = wertung::wertungLaden(AktPlanID, 1, 3);
    // Compares the complete set of fields, so a value that is stored but not read back would be
    // noticed.
    QCOMPARE(g, f);
}

// When neither club gets points, saving replaces the shown score by 0:0, whatever was entered;
// points for one side leave the entered score alone.
void TestWertung::nullPunkteZeigenNullNull() {
    TempProgramFolder folder;
    liga("");
    wertung::WertungsFelder f = wertung::wertungLaden(AktPlanID, 1, 3);
    // 4:2 is entered on purpose although both clubs have 0 points, so the replacement can be seen.
    f.ToreV1 = 4;
    f.ToreV2 = 2;
    QVERIFY(wertung::wertungSpeichern(AktPlanID, 1, f, 1));
    // Saving changes the passed fields as well, so the caller can show what was stored without
    // loading it again.
    QCOMPARE(f.ToreV1, 0);
    // The game was never played: its score as played stays "no result" for deleting the ruling.
    QCOMPARE(werte(1), QString("0 0 -1 -1 | 0 0 0 0 | 0 0 | Wert. Wertung 1"));
    // Points for one side keep the edits' result.
    f = wertung::wertungLaden(AktPlanID, 2, 3);
    // Game 2 ended 1:0. Just the shown home goals change to 3, so the original 1 0 and the counted
    // goals 1 0 0 1 have to survive the save unchanged.
    f.ToreV1 = 3;
    f.PunkteV1 = 3;
    QVERIFY(wertung::wertungSpeichern(AktPlanID, 2, f, 1));
    QCOMPARE(werte(2), QString("3 0 1 0 | 1 0 0 1 | 3 0 | Wert. Wertung 1"));
}

// The expected text is what the game looks like once its ruling is gone. It has to equal the state
// before the ruling, for played and unplayed games alike.
void TestWertung::loeschen_data() {
    QTest::addColumn<QString>("ergebnis");
    QTest::addColumn<bool>("dreipunkte");
    QTest::addColumn<QString>("erwartet");
    // With two points for a win, 2:1 comes back with counted goals 2 1 for the home club, 1 2 for
    // the away club, and points 2 0.
    QTest::newRow("2:1 zwei Punkte") << "2:1" << false << "2 1 2 1 | 2 1 1 2 | 2 0 | 2 : 1 Wertung 0";
    QTest::newRow("1:1") << "1:1" << true << "1 1 1 1 | 1 1 1 1 | 1 1 | 1 : 1 Wertung 0";
    QTest::newRow("0:2 drei Punkte") << "0:2" << true << "0 2 0 2 | 0 2 2 0 | 0 3 | 0 : 2 Wertung 0";
    // A game ruled without being played returns to what it was.
    QTest::newRow("ausg.") << "ausg." << true << "-5 -5 -5 -5 | -5 -5 -5 -5 | 0 0 | ausg. Wertung 0";
    // The state is kept as a number in the eight goal fields: -3 goes with "verl.", -5 with
    // "ausg." and -1 with no result. Deleting has to restore number and text together.
    QTest::newRow("verl.") << "verl." << true << "-3 -3 -3 -3 | -3 -3 -3 -3 | 0 0 | verl. Wertung 0";
    QTest::newRow("kein Ergebnis") << "" << true << "-1 -1 -1 -1 | -1 -1 -1 -1 | 0 0 |  Wertung 0";
    // Empty result fields are no result: deleting the ruling does not leave 0 : 0 behind.
    QTest::newRow("leere Felder") << "leer" << true << "-1 -1 -1 -1 | -1 -1 -1 -1 | 0 0 |  Wertung 0";
}

void TestWertung::loeschen() {
    QFETCH(QString, ergebnis);
    QFETCH(bool, dreipunkte);
    QFETCH(QString, erwartet);
    TempProgramFolder folder;
    liga(ergebnis, "1:0", dreipunkte);
    const int w = wertung::siegpunkte(AktPlanID);
    wertung::WertungsFelder f = wertung::wertungLaden(AktPlanID, 1, w);
    // A ruling without points stores 0:0 as the shown score, so deleting cannot take the old score
    // from there and has to use the original goals.
    f.PunkteV1 = f.PunkteV2 = 0;
    f.WertText = "Abbruch";
    QVERIFY(wertung::wertungSpeichern(AktPlanID, 1, f, 1));
    // A ruled game no longer counts as called off, even when it was before; deleting sets the mark
    // again for "ausg." alone.
    QCOMPARE(spiel(1).value("Ausg").toBool(), false);
    // Loaded again, so that f holds the ruling with its text "Abbruch"; the last check then shows
    // that deleting empties it.
    f = wertung::wertungLaden(AktPlanID, 1, w);
    QCOMPARE(wertung::wertungLoeschen(AktPlanID, 1, w, f, 1), wertung::Loeschen::Geloescht);
    QCOMPARE(werte(1), erwartet);
    QCOMPARE(spiel(1).value("Ausg").toBool(), ergebnis == "ausg.");
    // The standings count the game again only when it was played.
    TabelleBerechnen(AktPlanID, 1, 1);
    db::Query t({{SpielplanVerz, "Tabellen"}},
                "SELECT GSpiele FROM Tabellen WHERE PlanID = ? AND Spieltag = 1 AND Verein = ?",
                {AktPlanID, spiel(1).value("Verein1").toInt()});
    t.open();
    // A colon occurs only in the results of played games, such as "2:1"; "ausg.", "verl.", "leer"
    // and the empty text have none and must count 0 games.
    QCOMPARE(t.asInt("GSpiele"), ergebnis.contains(':') ? 1 : 0);
    // Deleting again: the game is no longer ruled and stays as it is.
    QCOMPARE(wertung::wertungLoeschen(AktPlanID, 1, w, f, 1), wertung::Loeschen::NichtGewertet);
    QCOMPARE(werte(1), erwartet);
    QVERIFY(wertTexte(1).isEmpty());
    QVERIFY(f.WertText.isEmpty());
}

// Game 999 does not exist. Saving and deleting have to report it and must not create a row for it.
void TestWertung::fehlendesSpiel() {
    TempProgramFolder folder;
    liga("2:1");
    db::Query n({{SpielplanVerz, "Spielplan"}}, "SELECT COUNT(*) AS n FROM Spielplan");
    n.open();
    // The row count before is kept because a save that inserts where it finds nothing to update
    // would be visible here alone.
    const int vorher = n.asInt("n");
    wertung::WertungsFelder f;
    f.PunkteV1 = 3;
    QVERIFY(!wertung::wertungSpeichern(AktPlanID, 999, f, 1));
    // A game that is gone has its own result, apart from NichtGewertet for a game that exists
    // without a ruling, so the window can tell the user the right thing.
    QCOMPARE(wertung::wertungLoeschen(AktPlanID, 999, 3, f, 1), wertung::Loeschen::SpielFehlt);
    db::Query m({{SpielplanVerz, "Spielplan"}}, "SELECT COUNT(*) AS n FROM Spielplan");
    m.open();
    QCOMPARE(m.asInt("n"), vorher);
    QVERIFY(wertTexte(999).isEmpty());
}

void TestWertung::wertungsText() {
    // Needs no program folder, since the text is made from the arguments alone: both names, then
    // points, goals scored and goals conceded of the first club, then the same three of the
    // second. The line break stands after the first club's points.
    QCOMPARE(
        wertung::wertungsText("Adler", "Borussia", "3", "2", "0", "0", "0", "2"),
        QString(
            "Das Spiel Adler - Borussia wurde für Adler mit 3 Punkten \nund 2 : 0 Toren, für Borussia mit 0 "
            "Punkten und 0 : 2 Toren gewertet."));
}

void TestWertung::fensterAusDerErgebniseingabe() {
    TempProgramFolder folder;
    liga("2:1");
    // The button in the results window opens the ruling window by this name; the factory makes it
    // the real window, which the handler below then operates.
    ui::setWindowFactory("TErgTabWertung", [] { return new TErgTabWertung; });
    TStartErgTab erg;
    // As the modal runner does while the results window is open.
    ui::WindowRegistration offen("TStartErgTab", &erg);
    testsupport::showWindow(&erg);
    // No standings exist yet, so the points found at the end must come from the recomputation
    // after the ruling.
    QCOMPARE(punkte(1, 1), -1);
    // The ruling button works on the marked row, so a game has to be marked before the button is
    // clicked.
    QTest::mouseClick(erg.zeile(1).heim, Qt::LeftButton);
    QCOMPARE(erg.markierteZeile(), 1);
    // Names and club numbers are read from the row and the table, because the pairing comes from
    // the round robin and is not fixed in this test.
    const QString heim = erg.zeile(1).heim->text(), gast = erg.zeile(1).gast->text();
    const int v1 = spiel(1).value("Verein1").toInt(), v2 = spiel(1).value("Verein2").toInt();
    // The checks inside the handler would be skipped without notice if the window did not open;
    // the flag makes the test fail in that case.
    bool gelaufen = false;
    runner().onOpen("TErgTabWertung", [&](QDialog* d) {
        auto* w = qobject_cast<TErgTabWertung*>(d);
        QVERIFY(w);
        gelaufen = true;
        QCOMPARE(w->windowTitle(), QString("Spielwertung"));
        QCOMPARE(w->Label1->text(), QString("1"));
        QCOMPARE(w->lblPaarung->text(), heim + " - " + gast);
        QCOMPARE(w->edOrigHeim->text(), QString("2"));
        QCOMPARE(w->edPunkteV1->text(), QString("3"));
        QCOMPARE(w->edGToreV1Wert->text(), QString("1"));
        // The ruling reverses the game: 0 points and 0:2 for the home club, 3 points and 2:0 for
        // the away club. Six fields have to be set, as points and goals do not follow from each
        // other.
        w->edPunkteV1->setText("0");
        w->edPunkteV2->setText("3");
        w->edToreV1Wert->setText("0");
        w->edGToreV1Wert->setText("2");
        w->edToreV2Wert->setText("2");
        w->edGToreV2Wert->setText("0");
        // The text is made from what the edits hold at this moment, before anything is saved, so
        // the new 0 points and 0 : 2 have to be in it.
        testsupport::click(w->btnText);
        QVERIFY(w->edWertText->toPlainText().startsWith("Das Spiel " + heim + " - " + gast + " wurde für " +
                                                        heim + " mit 0 Punkten \nund 0 : 2 Toren"));
        prompts().expect("Die Tabellen werden nach dem Schließen", ui::Ok);
        testsupport::click(w->btnSpeichern);
        QCOMPARE(prompts().last().caption, QString("Spielwertung"));
        QCOMPARE(prompts().last().icon, ui::Icon::Information);
        QCOMPARE(prompts().last().text,
                 QString("Der Spielwertung wurde gespeichert. Die Tabellen werden nach dem "
                         "Schließen dieses Fensters neu berechnet!"));
        // After the save there is nothing left to lose, so the window closes without a question;
        // none is expected here.
        testsupport::click(w->btnEnde);
    });
    // The click returns after the ruling window has closed, so the lines below see the saved
    // ruling and the finished recomputation.
    testsupport::click(erg.btnWertung);
    // The factory is global and is taken back, so later tests do not get the real window by
    // accident.
    ui::setWindowFactory("TErgTabWertung", {});
    QVERIFY(gelaufen);
    QCOMPARE(werte(1), QString("2 1 2 1 | 0 2 2 0 | 0 3 | Wert. Wertung 1"));
    QCOMPARE(wertTexte(1).size(), 1);
    // The results window recomputed from day 1: the ruling counts.
    QCOMPARE(punkte(v1, 1), 0);
    QCOMPARE(punkte(v2, 1), 3);
    // The ruled row is shown again, in yellow.
    QVERIFY(erg.gewertet(1));
    // The score fields of a ruled game are locked in the results window; changes go through the
    // ruling.
    QVERIFY(!erg.zeile(1).toreHeim->isEnabled());
}

void TestWertung::fensterTasten() {
    TempProgramFolder folder;
    liga("2:1");
    // The window can stand alone: it needs the game number and both names, and the plan comes from
    // the loaded league.
    TErgTabWertung w(1, "Adler", "Borussia");
    testsupport::showWindow(&w);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.edOrigHeim));
    // In the number fields Return moves the focus to the next field, here from the home to the
    // away goals.
    testsupport::key(&w, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.edOrigAusw));
    w.edWertText->setFocus();
    testsupport::type(w.edWertText, "a");
    // In the text field the same key has to stay a line break; if it moved the focus, the
    // following "b" would land in another control.
    QTest::keyClick(w.edWertText, Qt::Key_Return);
    QTest::keyClick(w.edWertText, Qt::Key_B);
    QCOMPARE(w.edWertText->toPlainText(), QString("a\nb"));
    testsupport::click(w.btnTextLoeschen);
    QVERIFY(w.edWertText->toPlainText().isEmpty());
    // An unruled game has no ruling to delete: it keeps its result.
    const QString vorher = werte(1);
    prompts().expect("keine Spielwertung", ui::Ok);
    testsupport::click(w.btnLoeschen);
    QCOMPARE(prompts().last().text,
             QString("Für dieses Spiel wurde keine Spielwertung erfasst. Es gibt nichts zu löschen."));
    QCOMPARE(prompts().last().caption, QString("Spielwertung"));
    QCOMPARE(werte(1), vorher);
    // Deleting a ruling in the window shows the values written.
    w.edPunkteV1->setText("0");
    w.edPunkteV2->setText("3");
    prompts().expect("gespeichert", ui::Ok);
    testsupport::click(w.btnSpeichern);
    prompts().expect("gelöscht", ui::Ok);
    testsupport::click(w.btnLoeschen);
    QCOMPARE(prompts().last().text, QString("Die Spielwertung wurde gelöscht !"));
    QCOMPARE(prompts().last().caption, QString("speichern"));
    // The edit shows 3 again without reopening: the window takes over the values that deleting
    // worked out from 2 : 1.
    QCOMPARE(w.edPunkteV1->text(), QString("3"));
    QCOMPARE(werte(1), QString("2 1 2 1 | 2 1 1 2 | 3 0 | 2 : 1 Wertung 0"));
    w.close();
}

// A ruling text typed into the window: the field's 250 characters and the characters of the
// files, said when refused; "beenden" asks before it is lost ("Ja" stores it, "Nein" drops it,
// "Abbrechen" stays with it).
void TestWertung::getippteWertungFragtVorDemVerlust_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QStringList>("stored");
    // One character above the limit of 250, the smallest text that has to be cut.
    const QString lang = QString(251, QLatin1Char('w'));
    // The message does not quote the long text in full: it shows the first 60 characters followed
    // by an ellipsis.
    const QString zuLang =
        QStringLiteral("„%1…“ ist zu lang: dieses Feld nimmt höchstens 250 Zeichen. Kürzen Sie den Text.")
            .arg(QString(60, QLatin1Char('w')));
    QTest::newRow("Nein") << "Sportgericht 3:0" << int(ui::No) << "Sportgericht 3:0" << QString()
                          << QStringList();
    QTest::newRow("Ja") << "Sportgericht 3:0" << int(ui::Yes) << "Sportgericht 3:0" << QString()
                        << QStringList{"Sportgericht 3:0"};
    QTest::newRow("Abbrechen") << "Sportgericht 3:0" << int(ui::Cancel) << "Sportgericht 3:0" << QString()
                               << QStringList();
    // The first 250 characters stay in the field, and exactly those are stored after "Ja".
    QTest::newRow("251 characters") << lang << int(ui::Yes) << lang.left(250) << zuLang
                                    << QStringList{lang.left(250)};
    // Two letters are refused here, "Ł" and "ź", so "ód" remains. The status line ends up naming
    // the later one.
    QTest::newRow("a letter the files cannot hold")
        << "Łódź" << int(ui::Yes) << "ód"
        << QStringLiteral(
               "Das Zeichen „ź“ (U+017A) wurde nicht übernommen: die Dateien des Programms können es "
               "nicht speichern. Geben Sie den Text ohne dieses Zeichen ein.")
        << QStringList{"ód"};
}

void TestWertung::getippteWertungFragtVorDemVerlust() {
    QFETCH(QString, keys);
    QFETCH(int, answer);
    QFETCH(QString, shown);
    QFETCH(QString, said);
    QFETCH(QStringList, stored);
    TempProgramFolder folder;
    liga("2:1");
    TErgTabWertung w(1, "Adler", "Borussia");
    testsupport::showWindow(&w);
    // The text goes in as typed input, so the limit and the check of the characters take effect as
    // they do for a user.
    testsupport::replaceText(w.edWertText, keys);
    QCOMPARE(w.edWertText->toPlainText(), shown);
    // A window that had nothing to say may have no status line yet; that counts as an empty
    // message.
    QCOMPARE(ui::statusLine(&w) ? ui::statusLine(&w)->currentMessage() : QString(), said);
    // A refused character or a text that is too long is reported in the status line, without a
    // message box that would interrupt typing.
    QCOMPARE(prompts().count(), 0);
    prompts().expect(QStringLiteral("Die eingegebenen Werte der Spielwertung wurden noch nicht gespeichert."),
                     ui::Button(answer));
    // "Ja" saves and therefore brings the confirmation as a second message; the other two answers
    // store nothing and end after the question.
    if (answer == ui::Yes) prompts().expect(QStringLiteral("gespeichert"), ui::Ok);
    testsupport::click(w.btnEnde);
    QVERIFY(prompts().allAnswered());
    // Only "Abbrechen" leaves the window open; after "Ja" and "Nein" it is hidden, but its fields
    // can still be read.
    QCOMPARE(w.isVisible(), answer == ui::Cancel);
    QCOMPARE(w.edWertText->toPlainText(), shown);
    QCOMPARE(wertTexte(1), stored);
    // After "Abbrechen" the text is still unsaved, so closing asks once more; "Nein" ends the test
    // without storing it.
    if (w.isVisible()) {
        prompts().expect(QStringLiteral("Die eingegebenen Werte"), ui::No);
        w.close();
    }
}

// A game played 0 : 2 and ruled the other way: the window shows the score as played when it opens
// again, and deleting the ruling brings back 0 : 2, in the table and in the window.
void TestWertung::fensterBehaeltNullZuX() {
    TempProgramFolder folder;
    liga("0:2");
    // Lists the ten number fields in a fixed order: score as played, shown score, then points and
    // counted goals of the home club and of the away club.
    auto felder = [](TErgTabWertung& w) {
        QStringList r;
        for (widgets::NumberEdit* e :
             {w.edOrigHeim, w.edOrigAusw, w.edToreV1, w.edToreV2, w.edPunkteV1, w.edToreV1Wert,
              w.edGToreV1Wert, w.edPunkteV2, w.edToreV2Wert, w.edGToreV2Wert})
            r << e->text();
        return r.join(' ');
    };
    {
        TErgTabWertung w(1, "Adler", "Borussia");
        testsupport::showWindow(&w);
        // For 0:2 this means played 0 2, shown 0 2, home club 0 points with goals 0 and 2, away
        // club 3 points with goals 2 and 0.
        QCOMPARE(felder(w), QString("0 2 0 2 0 0 2 3 2 0"));
        // The two fields of the score as played are left alone; the other eight get the values of
        // a 3:0 for the home club.
        testsupport::replaceText(w.edToreV1, "3");
        testsupport::replaceText(w.edToreV2, "0");
        testsupport::replaceText(w.edPunkteV1, "3");
        testsupport::replaceText(w.edToreV1Wert, "3");
        testsupport::replaceText(w.edGToreV1Wert, "0");
        testsupport::replaceText(w.edPunkteV2, "0");
        testsupport::replaceText(w.edToreV2Wert, "0");
        testsupport::replaceText(w.edGToreV2Wert, "3");
        prompts().expect("gespeichert", ui::Ok);
        testsupport::click(w.btnSpeichern);
        testsupport::click(w.btnEnde);
    }
    // Shown and original score now differ: 3 0 is the ruling, 0 2 the game as played, and the
    // latter is the source for deleting.
    QCOMPARE(werte(1), QString("3 0 0 2 | 3 0 0 3 | 3 0 | Wert. Wertung 1"));
    // A new window is built, so its fields must come from the table and cannot be left over from
    // the first one.
    TErgTabWertung w(1, "Adler", "Borussia");
    testsupport::showWindow(&w);
    QCOMPARE(felder(w), QString("0 2 3 0 3 3 0 0 0 3"));
    prompts().expect("gelöscht", ui::Ok);
    testsupport::click(w.btnLoeschen);
    QCOMPARE(werte(1), QString("0 2 0 2 | 0 2 2 0 | 0 3 | 0 : 2 Wertung 0"));
    // Deleting fills the fields again, and the ten values are the same as when the first window
    // opened before the ruling.
    QCOMPARE(felder(w), QString("0 2 0 2 0 0 2 3 2 0"));
    w.close();
}

// A game stored without a score, ruled with a score as played typed into the window: 0 : 2 is what
// the game was, shown when the window opens again and brought back when the ruling is deleted.
void TestWertung::gespieltUeberOhneErgebnis_data() {
    QTest::addColumn<QString>("stand");
    QTest::newRow("ausg.") << "ausg.";
    QTest::newRow("verl.") << "verl.";
    QTest::newRow("kein Ergebnis") << "leer";
}

void TestWertung::gespieltUeberOhneErgebnis() {
    QFETCH(QString, stand);
    TempProgramFolder folder;
    // Depending on the row, the game is called off, postponed, or has empty result fields. In
    // these cases the stored original goals hold no score.
    liga(stand);
    {
        TErgTabWertung w(1, "Adler", "Borussia");
        testsupport::showWindow(&w);
        // Here the score as played is typed by hand. It has to be stored as the original score,
        // even though the table had none, while the shown score 2:0 comes from the ruling.
        testsupport::replaceText(w.edOrigHeim, "0");
        testsupport::replaceText(w.edOrigAusw, "2");
        testsupport::replaceText(w.edToreV1, "2");
        testsupport::replaceText(w.edToreV2, "0");
        testsupport::replaceText(w.edPunkteV1, "3");
        testsupport::replaceText(w.edToreV1Wert, "2");
        testsupport::replaceText(w.edGToreV1Wert, "0");
        testsupport::replaceText(w.edPunkteV2, "0");
        testsupport::replaceText(w.edToreV2Wert, "0");
        testsupport::replaceText(w.edGToreV2Wert, "2");
        prompts().expect("gespeichert", ui::Ok);
        testsupport::click(w.btnSpeichern);
        testsupport::click(w.btnEnde);
    }
    // Third and fourth number are the typed 0 2. Had the state from before been kept there, a
    // negative number would stand in their place.
    QCOMPARE(werte(1), QString("2 0 0 2 | 2 0 0 2 | 3 0 | Wert. Wertung 1"));
    TErgTabWertung w(1, "Adler", "Borussia");
    testsupport::showWindow(&w);
    QCOMPARE(w.edOrigHeim->text() + " " + w.edOrigAusw->text(), QString("0 2"));
    prompts().expect("gelöscht", ui::Ok);
    testsupport::click(w.btnLoeschen);
    // After deleting, the game counts as played 0 : 2: points 0 and 3 are worked out from the
    // typed score, and the earlier state does not return.
    QCOMPARE(werte(1), QString("0 2 0 2 | 0 2 2 0 | 0 3 | 0 : 2 Wertung 0"));
    w.close();
}

// A game removed while its ruling window is open (by a second copy): saving or deleting writes
// nothing, no game is made up, and the user is told what did not happen.
void TestWertung::spielInzwischenEntfernt_data() {
    QTest::addColumn<bool>("loeschen");
    QTest::addColumn<QString>("satz");
    QTest::newRow("speichern")
        << false
        << "Das Spiel Nr. 1 steht nicht mehr im Spielplan; die Spielwertung wurde nicht "
           "gespeichert. Schließen Sie das Fenster und laden Sie die Ergebnisse neu.";
    QTest::newRow("löschen") << true
                             << "Das Spiel Nr. 1 steht nicht mehr im Spielplan; die Spielwertung wurde nicht "
                                "gelöscht. Schließen Sie das Fenster und laden Sie die Ergebnisse neu.";
}

void TestWertung::spielInzwischenEntfernt() {
    QFETCH(bool, loeschen);
    QFETCH(QString, satz);
    TempProgramFolder folder;
    liga("2:1");
    TErgTabWertung w(1, "Adler", "Borussia");
    testsupport::showWindow(&w);
    // The row is removed behind the open window, which still shows the values it loaded before.
    db::execSql({{SpielplanVerz, "Spielplan"}}, "DELETE FROM Spielplan WHERE PlanID = ? AND SpielNr = 1",
                {AktPlanID});
    prompts().expect(satz, ui::Ok);
    testsupport::click(loeschen ? w.btnLoeschen : w.btnSpeichern);
    // One message in total: the notice about the removed game, with no confirmation before or
    // after it.
    QCOMPARE(prompts().asked().size(), 1);
    QCOMPARE(prompts().asked().first().text, satz);
    QCOMPARE(prompts().asked().first().caption, QString("Spielwertung"));
    // Both tables are checked, because a save writes the game row and the text row, and neither
    // may appear for a game that is gone.
    for (const char* tabelle : {"Spielplan", "WertText"}) {
        db::Query q(
            {{SpielplanVerz, tabelle}},
            QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE PlanID = ? AND SpielNr = 1").arg(tabelle),
            {AktPlanID});
        q.open();
        QCOMPARE(q.asInt("n"), 0);
    }
    w.close();
}

// A ruling replaces "n.V." by "Wertung" and so shortens a game with a report by the extra time:
// the window asks first, naming what lies beyond the new end; Ja counts it to the end, Nein keeps
// the extra time and the minutes as stored.
void TestWertung::wertungStattVerlaengerung_data() {
    QTest::addColumn<int>("antwort");
    QTest::addColumn<QString>("zusatz");
    QTest::addColumn<QString>("minuten");
    // The first number is the minute of the red card, the second the minutes played. The question
    // names minute 110; "Ja" moves both to 90.
    QTest::newRow("Ja") << int(ui::Yes) << "Wertung"
                        << "90 90";
    QTest::newRow("Nein") << int(ui::No) << "n.V."
                          << "110 110";
}

void TestWertung::wertungStattVerlaengerung() {
    QFETCH(int, antwort);
    QFETCH(QString, zusatz);
    QFETCH(QString, minuten);
    TempProgramFolder folder;
    // Called before the first ruling is saved, because this test depends on the minutes in the
    // report being counted again.
    bericht::minutenRechnerAnmelden();
    liga("2:1");
    // The game is first given extra time, so that a report of 120 minutes fits it and the ruling
    // has something to shorten.
    db::execSql({{SpielplanVerz, "Spielplan"}},
                "UPDATE Spielplan SET Zusatz = 'n.V.' WHERE PlanID = ? AND SpielNr = 1", {AktPlanID});
    const int stamm = spiel(1).value("Verein1Stamm").toInt();
    const QList<int> s = testsupport::substitutionReport(AktPlanID, 1, spiel(1).value("Verein1").toInt(),
                                                         stamm, 120, AktSpielzeit);
    // Minute 110 lies inside the 120 minutes with extra time and past the 90 without it, so this
    // player is affected by the change.
    db::execSql({{SpielplanVerz, "Bericht"}},
                "UPDATE Bericht SET Rot = 1, MinRot = 110, MinutenGespielt = 110 WHERE PlanID = ? AND "
                "SpielerNr = ?",
                {AktPlanID, s[0]});
    auto gespeichert = [&] {
        db::Query q({{SpielplanVerz, "Bericht"}},
                    "SELECT MinRot, MinutenGespielt FROM Bericht WHERE PlanID = ? AND SpielerNr = ?",
                    {AktPlanID, s[0]});
        q.open();
        return q.asString("MinRot") + " " + q.asString("MinutenGespielt");
    };
    TErgTabWertung w(1, "Adler", "Borussia");
    testsupport::showWindow(&w);
    testsupport::replaceText(w.edPunkteV1, "0");
    testsupport::replaceText(w.edPunkteV2, "3");
    // The question about the minutes comes first, the confirmation second. The confirmation is
    // expected for "Nein" as well, because that answer refuses the shortening and not the ruling.
    prompts().expect("rote Karte in der 110. Minute (künftig 90. Minute)", ui::Button(antwort));
    prompts().expect("gespeichert", ui::Ok);
    testsupport::click(w.btnSpeichern);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().asked().first().caption, QString("Spielwertung"));
    QVERIFY(prompts().asked().first().text.startsWith(
        "Die Spieldauer ändert sich für 1 Spiel(e) mit Spielbericht."));
    QCOMPARE(spiel(1).value("Zusatz").toString(), zusatz);
    // The ruling is stored in both cases; what the answer decides is whether Zusatz becomes
    // "Wertung" or stays "n.V.".
    QCOMPARE(spiel(1).value("WertOpt").toBool(), true);
    QCOMPARE(gespeichert(), minuten);
    w.close();
}

void TestWertung::abzugFenster() {
    TempProgramFolder folder;
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia"});
    // Club 1 starts with a deduction of 3 points, club 2 with goal corrections of 1 and -2 and no
    // deduction, so the warning can be checked with and without cause.
    b.roundRobin().deduction(1, 3).correction(2, 1, -2).playUpTo(2);
    testsupport::loadLeague(b.build());
    StaffelVereineLaden();
    ui::setWindowFactory("TErgTabAbzug", [] { return new TErgTabAbzug; });
    TStartErgTab erg;
    testsupport::showWindow(&erg);
    bool gelaufen = false;
    runner().onOpen("TErgTabAbzug", [&](QDialog* d) {
        auto* w = qobject_cast<TErgTabAbzug*>(d);
        QVERIFY(w);
        gelaufen = true;
        QCOMPARE(w->windowTitle(), QString("Punktabzug / Torkorrektur"));
        QCOMPARE(w->AbzugCombo->count(), 3);
        // 21 entries are the points 0 to 20; the 41 entries of the goal list run from -20 to 20
        // with 0 in the middle.
        QCOMPARE(w->cmbPunkte->count(), 21);
        QCOMPARE(w->cmbTore->itemText(0), QString("-20"));
        QCOMPARE(w->cmbTore->count(), 41);
        // Opening chose club 1, which already has a deduction (the warning was answered).
        QCOMPARE(w->cmbPunkte->currentText(), QString("3"));
        QCOMPARE(prompts().last().caption, QString("Punktabzug"));
        QCOMPARE(prompts().last().icon, ui::Icon::Warning);
        QCOMPARE(
            prompts().last().text,
            QString(
                "Der Verein ADLER wurde bereits mit einem Abzug von 3 Punkten belegt.\n\nWenn Sie einen "
                "weiteren Punktabzug erfassen möchten, addieren Sie die neue Zahl zum bereits gespeicherten "
                "Abzug.\n\nZum Löschen des Punktabzugs geben Sie eine '0' ein."));
        // Filling the lists while opening must not count as a change, or closing an untouched
        // window would ask about saving.
        QVERIFY(!w->geaendert());
        // Entries count from 0, so entry 1 is club 2.
        testsupport::chooseEntry(w->AbzugCombo, 1);
        QCOMPARE(w->cmbTore->currentText(), QString("1"));
        QCOMPARE(w->cmbGegenTore->currentText(), QString("-2"));
        QCOMPARE(prompts().count(), 1); // no deduction, no warning
        // Club 1 still has its deduction when it is chosen again, so an answer is laid ready for
        // the warning.
        prompts().answer(ui::Ok);
        testsupport::chooseEntry(w->AbzugCombo, 0);
        // A chosen 0 removes the deduction; there is no separate button for deleting it.
        testsupport::chooseEntry(w->cmbPunkte, "0");
        QVERIFY(w->geaendert());
        prompts().expect("wurde gespeichert", ui::Ok);
        testsupport::click(w->btnAbzugSpeichern);
        QVERIFY(!w->geaendert());
        // Saving also updates the loaded club list, which is indexed by the club's number in the
        // plan, starting at 1.
        QCOMPARE(AktVereinListe[1].Abzug, 0);
        testsupport::click(w->btnEnde);
    });
    // Queued before the click, because the warning for club 1 already appears while the window
    // opens, before the handler runs its checks.
    prompts().expect("bereits mit einem Abzug", ui::Ok);
    testsupport::click(erg.btnAbzug);
    ui::setWindowFactory("TErgTabAbzug", {});
    QVERIFY(gelaufen);
    QVERIFY(prompts().allAnswered());
    db::Query q({{SpielplanVerz, "StVereine"}},
                "SELECT Abzug, KorrTore, KorrGegen FROM StVereine WHERE PlanID = ? "
                "AND StaffNr = 1",
                {AktPlanID});
    q.open();
    QCOMPARE(q.asInt("Abzug"), 0);
    // Recomputed from day 1 without the deduction.
    db::Query t({{SpielplanVerz, "Tabellen"}},
                "SELECT GPlus, GMinus FROM Tabellen WHERE PlanID = ? AND Spieltag = 2 AND Verein = 1",
                {AktPlanID});
    t.open();
    QVERIFY(!t.isEmpty());
    // Adds up what club 1 won on days 1 and 2, taking PktV1 or PktV2 depending on which side it
    // played. The standings must equal this sum; with the old deduction they would be 3 points
    // lower.
    db::Query s({{SpielplanVerz, "Spielplan"}},
                "SELECT SUM(CASE WHEN Verein1 = 1 THEN PktV1 WHEN Verein2 = 1 THEN PktV2 ELSE 0 END) AS p "
                "FROM Spielplan WHERE PlanID = ? AND Spieltag <= 2",
                {AktPlanID});
    s.open();
    QCOMPARE(t.asInt("GPlus"), s.asInt("p"));
}

void TestWertung::abzugNichtGespeichert_data() {
    QTest::addColumn<int>("antwort");
    QTest::newRow("Nein verwirft") << int(ui::No);
    QTest::newRow("Ja speichert") << int(ui::Yes);
    QTest::newRow("Abbrechen bleibt") << int(ui::Cancel);
}

void TestWertung::abzugNichtGespeichert() {
    QFETCH(int, antwort);
    TempProgramFolder folder;
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia"});
    b.roundRobin();
    testsupport::loadLeague(b.build());
    StaffelVereineLaden();
    TErgTabAbzug w;
    testsupport::showWindow(&w);
    // Entry 2 is the third club, Concordia, so the checks below look at number 3 in table and club
    // list.
    testsupport::chooseEntry(w.AbzugCombo, 2);
    testsupport::chooseEntry(w.cmbPunkte, "5");
    testsupport::chooseEntry(w.cmbGegenTore, "-1");
    // Closing by the title bar has to ask the same question as the button would, as two choices
    // have not been saved.
    prompts().expect("Jetzt speichern ?", ui::Button(antwort));
    if (antwort == ui::Yes) prompts().expect("wurde gespeichert", ui::Ok);
    testsupport::closeByTitleBar(&w);
    QVERIFY(prompts().allAnswered());
    const ui::PromptRequest frage = prompts().asked().first();
    QCOMPARE(frage.text, QString("Die Änderungen wurden noch nicht gespeichert !\n\nJetzt speichern ?"));
    QCOMPARE(frage.caption, QString("speichern"));
    QCOMPARE(frage.icon, ui::Icon::Question);
    QCOMPARE(frage.buttons, ui::Yes | ui::No | ui::Cancel);
    db::Query q({{SpielplanVerz, "StVereine"}},
                "SELECT Abzug, KorrGegen FROM StVereine WHERE PlanID = ? AND StaffNr = 3", {AktPlanID});
    q.open();
    const int erwartet = antwort == ui::Yes ? 5 : 0;
    // Table and loaded club list are checked side by side: 5 in both after "Ja", 0 in both after
    // the other answers.
    QCOMPARE(q.asInt("Abzug"), erwartet);
    QCOMPARE(AktVereinListe[3].Abzug, erwartet);
    QCOMPARE(AktVereinListe[3].KorrGegen, antwort == ui::Yes ? -1 : 0);
    // "Abbrechen" keeps the window open with what was chosen.
    QCOMPARE(w.isVisible(), antwort == ui::Cancel);
    // The window must still show club and values as chosen, so that the user can go on where he
    // stopped.
    if (antwort == ui::Cancel) {
        QCOMPARE(w.AbzugCombo->currentText(), QString("Concordia"));
        QCOMPARE(w.cmbPunkte->currentText(), QString("5"));
        QCOMPARE(w.cmbGegenTore->currentText(), QString("-1"));
    }
}

void TestWertung::abzugVereinWechsel_data() {
    QTest::addColumn<int>("antwort");
    QTest::addColumn<QString>("gezeigt"); // club shown after the answer
    QTest::addColumn<QString>("punkte");  // "Punkte" shown after the answer
    QTest::addColumn<int>("gespeichert"); // deduction of club 1 in the table
    // After "Ja" and "Nein" the window moves on to Borussia, whose deduction is 0. "Abbrechen"
    // goes back to Adler with the 5 still unsaved, so the table holds 0.
    QTest::newRow("Ja speichert Adler") << int(ui::Yes) << "Borussia"
                                        << "0" << 5;
    QTest::newRow("Nein verwirft") << int(ui::No) << "Borussia"
                                   << "0" << 0;
    QTest::newRow("Abbrechen zeigt Adler") << int(ui::Cancel) << "Adler"
                                           << "5" << 0;
}

// "Punkte" 5 for club 1, then club 2 picked: the pick asks before it drops the 5, and only a
// store that happened is confirmed.
void TestWertung::abzugVereinWechsel() {
    QFETCH(int, antwort);
    QFETCH(QString, gezeigt);
    QFETCH(QString, punkte);
    QFETCH(int, gespeichert);
    TempProgramFolder folder;
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia"});
    b.roundRobin();
    testsupport::loadLeague(b.build());
    StaffelVereineLaden();
    auto abzug = [](int staffNr) {
        db::Query q({{SpielplanVerz, "StVereine"}},
                    "SELECT Abzug FROM StVereine WHERE PlanID = ? AND StaffNr = ?", {AktPlanID, staffNr});
        q.open();
        return q.asInt("Abzug");
    };
    TErgTabAbzug w;
    testsupport::showWindow(&w);
    // The window opens with club 1, so these two choices belong to Adler.
    testsupport::chooseEntry(w.cmbPunkte, "5");
    testsupport::chooseEntry(w.cmbTore, "2");
    prompts().expect("Jetzt speichern ?", ui::Button(antwort));
    // The confirmation has to name Adler, the club that was left, although the list already points
    // to Borussia when the question appears.
    if (antwort == ui::Yes) prompts().expect("für Adler wurde gespeichert", ui::Ok);
    testsupport::chooseEntry(w.AbzugCombo, "Borussia");
    QVERIFY(prompts().allAnswered());
    // "Ja" gives the question and the confirmation; the other answers end with the question, so no
    // save is reported that did not happen.
    QCOMPARE(prompts().count(), antwort == ui::Yes ? 2 : 1);
    QCOMPARE(prompts().asked().first().buttons, ui::Yes | ui::No | ui::Cancel);
    QCOMPARE(w.AbzugCombo->currentText(), gezeigt);
    QCOMPARE(w.cmbPunkte->currentText(), punkte);
    // Goals follow the points: where the 5 is still shown, the 2 has to be there too, otherwise
    // Borussia's 0 appears.
    QCOMPARE(w.cmbTore->currentText(), punkte == "5" ? QString("2") : QString("0"));
    QCOMPARE(w.cmbGegenTore->currentText(), QString("0"));
    QCOMPARE(abzug(1), gespeichert);
    QCOMPARE(abzug(2), 0);
    QCOMPARE(AktVereinListe[1].Abzug, gespeichert);
    // What the window shows is what a save stores, for the club it shows.
    prompts().reset();
    prompts().expect("wurde gespeichert", ui::Ok);
    testsupport::click(w.btnAbzugSpeichern);
    QCOMPARE(prompts().last().text, "Der Punktabzug / die Torkorrektur für " + gezeigt +
                                        " wurde gespeichert. Die Tabellen werden nach dem Schließen "
                                        "dieses Fensters neu berechnet!");
    // Now the save button is used. After "Abbrechen" it stores the 5 for Adler; after the other
    // answers it stores Borussia's 0.
    QCOMPARE(abzug(gezeigt == "Adler" ? 1 : 2), punkte.toInt());
    // Adler's value is 5 after "Abbrechen" plus this save, 5 after "Ja", and 0 after "Nein":
    // saving Borussia must not touch it.
    QCOMPARE(abzug(1), gezeigt == "Adler" ? 5 : gespeichert);
    testsupport::closeByTitleBar(&w);
    QVERIFY(prompts().allAnswered());
}

void TestWertung::absturzVorDerBerechnung_data() {
    QTest::addColumn<QString>("schreiber");
    QTest::addColumn<int>("vorher"); // points of the home club of game 1 after day 1
    QTest::addColumn<int>("nachher");
    // The home club won 2:1, so it has 3 points. A ruling takes them to 0, a deleted ruling gives
    // them back, and a deduction of 2 leaves 3 - 2 = 1.
    QTest::newRow("ruling saved") << "Wertung" << 3 << 0;
    QTest::newRow("ruling deleted") << "Wertung löschen" << 0 << 3;
    QTest::newRow("deduction saved") << "Abzug" << 3 << 1;
}

// The ruling and the deduction window save; the run ends before the results entry window
// recomputes (as after a crash). The change and the note of the pending recomputation are stored
// together, and the next opening of the results entry window computes the standings.
void TestWertung::absturzVorDerBerechnung() {
    QFETCH(QString, schreiber);
    QFETCH(int, vorher);
    QFETCH(int, nachher);
    TempProgramFolder folder;
    const int plan = liga("2:1");
    StaffelVereineLaden();
    const int heim = spiel(1).value("Verein1").toInt();
    LetzterErgSpieltag = 1; // as the results entry window that opens both windows holds it
    // Deleting needs a ruled game, so one is saved first. Saving leaves a note of its own, which
    // is worked off here so that the note found later comes from the deletion.
    if (schreiber == "Wertung löschen") {
        wertung::WertungsFelder f = wertung::wertungLaden(plan, 1, 3);
        f.PunkteV1 = 0;
        f.PunkteV2 = 3;
        QVERIFY(wertung::wertungSpeichern(plan, 1, f, 1));
        ergebnis::vorgemerkteNachholen();
    }
    TabelleBerechnen(plan, 1, 1);
    QCOMPARE(punkte(heim, 1), vorher);
    // The pair 0, 0 means that nothing is pending; without this starting point the note checked
    // below would prove nothing.
    QCOMPARE(ergebnis::vorgemerkteBerechnung(plan), qMakePair(0, 0));

    if (schreiber == "Abzug") {
        TErgTabAbzug w;
        testsupport::showWindow(&w);
        w.AbzugCombo->setFocus();
        // The list starts at club 1, and one press of Down moves it by one club, so heim - 1
        // presses reach the home club; for club 1 the loop does not run.
        for (int i = 1; i < heim; ++i)
            QTest::keyClick(w.AbzugCombo, Qt::Key_Down);
        QCOMPARE(w.AbzugCombo->currentIndex(), heim - 1);
        w.cmbPunkte->setFocus();
        // From 0, two presses of Down give a deduction of 2 points.
        QTest::keyClick(w.cmbPunkte, Qt::Key_Down);
        QTest::keyClick(w.cmbPunkte, Qt::Key_Down);
        QCOMPARE(w.cmbPunkte->currentText(), QString("2"));
        prompts().expect("wurde gespeichert", ui::Ok);
        testsupport::click(w.btnAbzugSpeichern);
        testsupport::click(w.btnEnde);
        db::Query q({{SpielplanVerz, "StVereine"}},
                    "SELECT Abzug FROM StVereine WHERE PlanID = ? AND StaffNr = ?", {plan, heim});
        q.open();
        QCOMPARE(q.asInt("Abzug"), 2);
    } else {
        TErgTabWertung w(1, "Adler", "Borussia");
        testsupport::showWindow(&w);
        if (schreiber == "Wertung") {
            w.edPunkteV1->setText("0");
            w.edPunkteV2->setText("3");
            prompts().expect("gespeichert", ui::Ok);
            testsupport::click(w.btnSpeichern);
            // Only the end of the text is compared: the points 0 and 3 and the marks of the
            // ruling. The goals do not matter for this test.
            QVERIFY(werte(1).endsWith("| 0 3 | Wert. Wertung 1"));
        } else {
            prompts().expect("gelöscht", ui::Ok);
            testsupport::click(w.btnLoeschen);
            QVERIFY(werte(1).endsWith("| 3 0 | 2 : 1 Wertung 0"));
        }
        testsupport::click(w.btnEnde);
    }
    QVERIFY(prompts().allAnswered());
    // The standings are stale; the note says what is to be computed.
    QCOMPARE(punkte(heim, 1), vorher);
    // Day 1 is noted as pending. The note has to be in the database, because after a crash nothing
    // else would tell the program that the standings are out of date.
    QCOMPARE(ergebnis::vorgemerkteBerechnung(plan), qMakePair(1, 1));

    // Stands for the next start of the program: the clubs are loaded again and a new results
    // window is opened.
    StaffelVereineLaden();
    TStartErgTab erg;
    testsupport::showWindow(&erg);
    QCOMPARE(punkte(heim, 1), nachher);
    // The note is cleared once the standings are computed, so a further opening has nothing to
    // catch up on.
    QCOMPARE(ergebnis::vorgemerkteBerechnung(plan), qMakePair(0, 0));
}

void TestWertung::abzugOhneZeile() {
    TempProgramFolder folder;
    LeagueBuilder b(QStringList{"Adler", "Borussia"});
    b.roundRobin();
    testsupport::loadLeague(b.build());
    StaffelVereineLaden();
    auto werteVon = [](int staffNr) {
        // An aggregate query returns one row even when no club matches: the count is then 0 and
        // the sums are NULL, which reads as "0 0 0". This tells a club without a row from one
        // whose values are 0, which gives "1 0 0".
        db::Query q({{SpielplanVerz, "StVereine"}},
                    "SELECT COUNT(*) AS n, SUM(Abzug) AS a, SUM(KorrTore) AS t FROM StVereine "
                    "WHERE PlanID = ? AND StaffNr = ?",
                    {AktPlanID, staffNr});
        q.open();
        return QStringLiteral("%1 %2 %3").arg(q.asInt("n")).arg(q.asInt("a")).arg(q.asInt("t"));
    };
    // A stored value outside the lists shows no selection, and a save of the other values keeps it.
    db::execSql({{SpielplanVerz, "StVereine"}}, "UPDATE StVereine SET Abzug = 25 WHERE StaffNr = 2");
    db::execSql({{SpielplanVerz, "StVereine"}}, "DELETE FROM StVereine WHERE StaffNr = 1");
    // The loaded club list is set to the same value as the table, since the clubs were loaded
    // before the update.
    AktVereinListe[2].Abzug = 25;
    {
        TErgTabAbzug w2;
        testsupport::showWindow(&w2);
        // Club 2 has a deduction, so choosing it brings the warning, which gets its answer here.
        prompts().answer(ui::Ok);
        testsupport::chooseEntry(w2.AbzugCombo, 1);
        // No entry is selected. Showing 0 instead would make the next save overwrite the stored
        // 25.
        QCOMPARE(w2.cmbPunkte->currentIndex(), -1);
        testsupport::chooseEntry(w2.cmbTore, "4");
        prompts().expect("wurde gespeichert", ui::Ok);
        testsupport::click(w2.btnAbzugSpeichern);
        // One row, the deduction of 25 untouched, and the new goal correction of 4.
        QCOMPARE(werteVon(2), QString("1 25 4"));
        testsupport::closeByTitleBar(&w2);
    }
    // Club 1 has no row: nothing is stored, and the window says so instead of confirming.
    prompts().reset();
    // This window opens with club 1, whose row was deleted above while the loaded club list still
    // contains it.
    TErgTabAbzug w;
    testsupport::showWindow(&w);
    testsupport::chooseEntry(w.cmbTore, "4");
    prompts().expect("wurde nicht gespeichert", ui::Ok);
    testsupport::click(w.btnAbzugSpeichern);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().count(), 1);
    QCOMPARE(
        prompts().last().text,
        QString(
            "Der Punktabzug / die Torkorrektur für Adler wurde nicht gespeichert: Der Verein hat in "
            "dieser Staffel keinen Eintrag. Laden Sie die Staffel neu und versuchen Sie es noch einmal."));
    // The club list must not run ahead of the table: as nothing was stored, the correction stays 0
    // there too.
    QCOMPARE(AktVereinListe[1].KorrTore, 0);
    QCOMPARE(werteVon(1), QString("0 0 0"));
    // The value is still shown and still unsaved: closing asks, "Nein" leaves everything as stored.
    QCOMPARE(w.cmbTore->currentText(), QString("4"));
    // The failed save has not cleared the mark for unsaved changes, so closing still has to ask.
    prompts().expect("Jetzt speichern ?", ui::No);
    testsupport::closeByTitleBar(&w);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(AktVereinListe[1].KorrTore, 0);
}

ZELTRA_TEST_MAIN(TestWertung)
#include "tst_ruling.moc"
