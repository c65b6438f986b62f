/*
 * Drives the results window TStartErgTab with simulated keys and clicks and checks what it shows,
 * what it asks and what it writes to the tables. A test makes a temporary program folder, builds a
 * league, loads it into the globals, opens the window and then compares boxes, flags and table
 * rows. Answers to questions are queued with prompts() before the action that raises them, and the
 * windows opened by buttons are read back from runner(). The helpers at the top build the fixtures
 * and turn table rows into short strings; several of them read the league that AktPlanID names at
 * that moment.
 */
#include "core/competition/loaded_competition.h"
#include "core/competition/match_length.h"
#include "core/globals.h"
#include "core/settings/settings.h"
#include "matchreports/report/substitutions_logic.h"
#include "platform/db/sql.h"
#include "platform/db/table_files.h"
#include "platform/ui/colors.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/labels.h"
#include "results/entry/entry_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/rows.h"
#include "tests/support/second_copy.h"
#include "tests/support/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::runner;
using testsupport::TempProgramFolder;

namespace {

// The message a button gives while no window factory is registered for the window it should open.
// The tests that meet it queue it first, then register a factory and click the button again.
const QString kNichtVerfuegbar = QStringLiteral("Diese Funktion ist in dieser Version noch nicht verfügbar.");

using testsupport::sql;

// "ToreV1 ToreV2 PktV1 PktV2|ErgText|Zusatz" of a game.
QString spiel(int spielNr) {
    // The league comes from AktPlanID and not from a parameter, so a test that switches leagues
    // has to point AktPlanID back before it reads a game of the first one.
    db::Query q({{SpielplanVerz, "Spielplan"}}, "SELECT * FROM Spielplan WHERE PlanID = ? AND SpielNr = ?",
                {AktPlanID, spielNr});
    // There is no check for an empty result: the caller passes a number that exists in the league.
    // In the four-club fixture day 3 holds games 5 and 6, so the first row of that day is read
    // with spiel(5).
    q.open();
    // A typical result is "2 1 3 0|2 : 1|": goals, points, result text and an empty extra text.
    // The two texts go in with one arg call, so a percent sign followed by a digit in the first
    // one is not taken for the place of the second.
    return QStringLiteral("%1 %2 %3 %4|%5|%6")
        .arg(q.asInt("ToreV1"))
        .arg(q.asInt("ToreV2"))
        .arg(q.asInt("PktV1"))
        .arg(q.asInt("PktV2"))
        .arg(q.asString("ErgText"), q.asString("Zusatz"));
}

// Games counted over all clubs in the standings of a match day (0 where not computed).
int gespielt(int tag) {
    // A sum over clubs counts a game twice, once for either side. Four clubs after three full days
    // give 4 * 3 = 12, after two days 8; one game emptied on day 2 takes 2 away and leaves 6. The
    // aggregate returns one row even if no club row matches.
    db::Query q({{SpielplanVerz, "Tabellen"}},
                "SELECT SUM(GSpiele) AS n FROM Tabellen WHERE PlanID = ? AND Spieltag = ?", {AktPlanID, tag});
    q.open();
    return q.asInt("n");
}

// Match days that have standings rows.
QList<int> tabellenTage() {
    // DISTINCT is needed because a match day has a standings row per club; without it the size of
    // the list would count clubs and not days.
    db::Query q({{SpielplanVerz, "Tabellen"}},
                "SELECT DISTINCT Spieltag FROM Tabellen WHERE PlanID = ? ORDER BY Spieltag", {AktPlanID});
    q.open();
    QList<int> r;
    for (; !q.eof(); q.next())
        r << q.asInt("Spieltag");
    return r;
}

// The league and its clubs are loaded in two calls, the league first. The tests rely on both
// having run before the window is constructed, since they compare with AktPlanID and look up club
// names in AktVereinListe.
void laden(int plan) {
    testsupport::loadLeague(plan);
    StaffelVereineLaden();
}

// Four clubs, six days of two games (SpielNr 2d-1 and 2d), results on days 1 and 2.
int liga(int ergebnisBis = 2) {
    // The names are fixed because the expected messages spell them out: game 3 is Adler against
    // Concordia and game 5 is Borussia against Adler. Another order of names here would change the
    // pairings and with them those texts.
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"});
    b.roundRobin();
    // With 0 the schedule is built without a result, which is the fixture for a window that opens
    // on day 1. With 3 the results reach to day 3 and the window opens there.
    if (ergebnisBis) b.playUpTo(ergebnisBis);
    const int plan = b.build();
    laden(plan);
    return plan;
}

// Turns a palette value into the QColor that color() of a box or label is compared with.
QColor farbe(ui::TColor c) {
    return ui::color(c);
}

// Game 3 of day 2 stored 3 : 1 with its four goals in the report: Meier (10., 40.) and Schulz
// (80.) for the home club, Becker (60.) for the away club; each player's goals counted in Bericht.
void vierTore(int plan) {
    // Goals and original goals are set together with the result text, so the window finds a
    // consistent 3 : 1. The points are left as the league builder stored them, which is why an
    // untouched game later reads "3 1 1 1" and not three points for the home club.
    sql(SpielplanVerz, "Spielplan",
        "UPDATE Spielplan SET ToreV1 = 3, ToreV2 = 1, ToreV1Orig = 3, ToreV2Orig = 1, ErgText = '3 : 1' "
        "WHERE PlanID = ? AND SpielNr = 3",
        {plan});
    // Schulz has no first name, so messages show him as "Schulz" while the others appear as
    // "Meier, Jan" and "Becker, Tom". Both spellings of a scorer are covered that way.
    for (const auto& [stamm, name, vorname] :
         {std::tuple{701, "Meier", "Jan"}, {702, "Schulz", ""}, {703, "Becker", "Tom"}}) {
        sql(SpielplanVerz, "StSpieler",
            "INSERT INTO StSpieler (PlanID, StammNr, Name, Vorname) VALUES (?, ?, ?, ?)",
            {plan, stamm, QString(name), QString(vorname)});
        // The counters agree with the goals inserted below: 2 for 701 and 1 each for 702 and 703,
        // together the four goals of 3 : 1. A test can then see whether a counter was lowered
        // along with its goals.
        sql(SpielplanVerz, "Bericht",
            "INSERT INTO Bericht (PlanID, SpielNr, SpielerNr, Tore, Vorarbeit) VALUES (?, 3, ?, ?, 0)",
            {plan, stamm, stamm == 701 ? 2 : 1});
    }
    // Numbers the goals 1 to 4 in the order of the list, which is also the order of their minutes.
    // The third goal is the away goal, so home and away goals are mixed in the sequence.
    int nr = 0;
    for (const auto& [stamm, heim, minute] :
         {std::tuple{701, 1, 10}, {701, 1, 40}, {703, 0, 60}, {702, 1, 80}})
        sql(SpielplanVerz, "Torschuetzen",
            "INSERT INTO Torschuetzen (PlanID, SpielNr, SpielerStamm, Heim, TorNr, Minute, Eigentor, "
            "Vorarbeit) "
            "VALUES (?, 3, ?, ?, ?, ?, 0, 0)",
            {plan, stamm, heim, ++nr, minute});
}
// Reads one numeric column of game 3 by its name. The tests use it for Verein1 and Verein2, whose
// values are the positions of the clubs in AktVereinListe, to build the club names of an expected
// message.
int verein(int plan, const char* feld) {
    db::Query q({{SpielplanVerz, "Spielplan"}}, "SELECT * FROM Spielplan WHERE PlanID = ? AND SpielNr = 3",
                {plan});
    q.open();
    return q.asInt(QString::fromLatin1(feld));
}
// The goals of game 3 as "scorer minute" in the order they fell, and each player's counted goals.
QString toreVon(int plan) {
    // For the fixture of vierTore the result is "701 10, 701 40, 703 60, 702 80 | 701:2 702:1
    // 703:1". If no goal is left, the part before the bar is empty and the string begins with " |
    // ".
    QStringList t;
    db::Query q(
        {{SpielplanVerz, "Torschuetzen"}},
        "SELECT SpielerStamm, Minute FROM Torschuetzen WHERE PlanID = ? AND SpielNr = 3 ORDER BY Minute",
        {plan});
    for (q.open(); !q.eof(); q.next())
        t << QStringLiteral("%1 %2").arg(q.asInt("SpielerStamm")).arg(q.asInt("Minute"));
    // The counters are read separately from the goals because they are stored separately: a save
    // that removed goals but left the counters would show up only in this half of the string.
    db::Query b({{SpielplanVerz, "Bericht"}},
                "SELECT SpielerNr, Tore FROM Bericht WHERE PlanID = ? AND SpielNr = 3 ORDER BY SpielerNr",
                {plan});
    QStringList z;
    for (b.open(); !b.eof(); b.next())
        z << QStringLiteral("%1:%2").arg(b.asInt("SpielerNr")).arg(b.asInt("Tore"));
    return t.join(", ") + " | " + z.join(' ');
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the slot of the same name, which then runs once per row and fetches
// its columns by name with QFETCH. A failed QCOMPARE or QVERIFY leaves the slot at once, so
// anything global has to be put back before such a check or by a destructor.
class TestErgebnisFenster : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before a test function and again before each data row. It resets the
    // acceptance of plain messages, so a row starts with the same setting whatever ran before it.
    void init() { prompts().setAcceptPlainMessages(false); }
    void eroeffnung();
    void texte();
    void leereErgebnisfelder();
    void eingebenUndSpeichern();
    void verlaengerungZaehltDieMinutenNeu_data();
    void verlaengerungZaehltDieMinutenNeu();
    void minutenNichtGezaehlt_data();
    void minutenNichtGezaehlt();
    void gespeichertWieGespeichert_data();
    void gespeichertWieGespeichert();
    void tabelleScheitert_data();
    void tabelleScheitert();
    void halbzeitVerborgen_data();
    void halbzeitVerborgen();
    void teilweisesErgebnisWirdNichtVerworfen_data();
    void teilweisesErgebnisWirdNichtVerworfen();
    void ergebnisUnterDenTorenDesBerichts_data();
    void ergebnisUnterDenTorenDesBerichts();
    void eigentorBeimHerabsetzen();
    void ergebnisGeleertMitBericht_data();
    void ergebnisGeleertMitBericht();
    void verlaengerungNachEntschiedenenNeunzig_data();
    void verlaengerungNachEntschiedenenNeunzig();
    void tastenInDenBoxen();
    void zusatzUndZuschauer();
    void wertungGehtMitDemX_data();
    void wertungGehtMitDemX();
    void gewerteteZeile();
    void gewertetesErgebnisLesbar();
    void markieren();
    void spieltagOhneTermin();
    void navigation();
    void scrollen();
    void fehlerhafterVerein();
    void wertungUndBericht();
    void weitereFenster_data();
    void weitereFenster();
    void nachWertungNeuBerechnet();
    void ligaWechseln();
    void neuLadenFragtZuerst_data();
    void neuLadenFragtZuerst();
    void schliessen();
};

// Checks the state the constructor alone produces; the windows are not shown here. It picks the
// last day that has results, fills the day box and the rows, and lists the leagues of the loaded
// season.
void TestErgebnisFenster::eroeffnung() {
    // Declared before the window in this and the other tests: locals are destroyed in reverse
    // order, so the window goes while its program folder still exists.
    TempProgramFolder folder;
    liga();
    // A league of another season is added but not loaded. It has to appear in the season box,
    // which then has two entries, while the league list keeps only "Kreisliga A" of 2026/2027.
    LeagueBuilder(4).name("Bezirksliga").season("2025/2026").build();
    TStartErgTab w;
    QCOMPARE(w.windowTitle(), QString("ZELTRA 6 - Ergebnisse und Tabellen"));
    QCOMPARE(w.sitzung().aktSpieltag, 2);
    // Both ends of the range of days to compute start at the day shown. Saving other days widens
    // it later, for example to 2 and 3 after day 3 has been saved.
    QCOMPARE(w.lblvon(), QString("2"));
    QCOMPARE(w.lblbis(), QString("2"));
    QCOMPARE(w.Staffellabel->text(), QString("Kreisliga A  -  2026/2027"));
    QCOMPARE(w.SptagLabel->text(), QString("2. Spieltag, 08.08.2026"));
    QCOMPARE(w.SpTagCombo->count(), 6);
    QCOMPARE(w.SpTagCombo->currentText(), QString("2"));
    QCOMPARE(w.zeilenAnzahl(), 2);
    // Rows are counted from 1. Row 1 of day 2 is game 2 * 2 - 1 = 3, the game most tests of this
    // class work on.
    QCOMPARE(w.zeile(1).nr->text(), QString("3"));
    QVERIFY(!w.zeile(1).heim->text().isEmpty());
    QVERIFY(!w.zeile(1).toreHeim->text().isEmpty());
    QCOMPARE(w.zeile(1).toreHeim->color(), farbe(ui::clWhite));
    QCOMPARE(w.zeile(1).heim->color(), farbe(ui::clInfoBk));
    // Half-time boxes and the two reminder labels start hidden: the check box for half-time
    // results is not ticked, and nothing is waiting to be saved or computed.
    QVERIFY(w.zeile(1).hzHeim->isHidden());
    QVERIFY(w.Label2->isHidden());
    QVERIFY(w.Label3->isHidden());
    QCOMPARE(w.cmbSaison->count(), 2);
    QCOMPARE(w.cmbSaison->itemText(0), QString("2026/2027"));
    QCOMPARE(w.lstStaffel->count(), 1);
    QCOMPARE(w.lstStaffel->item(0)->text(), QString("Kreisliga A"));
    // lstPlanID runs parallel to lstStaffel: the entry at the same index holds the number of the
    // league whose name is shown.
    QCOMPARE(w.lstPlanID->item(0)->text(), QString::number(AktPlanID));
    QCOMPARE(w.PnlLigaWaehlen->geometry(), QRect(570, 28, 215, 23));
    QVERIFY(w.minimumSize() == QSize(800, 579));

    // A league without any result opens on day 1.
    TempProgramFolder other;
    // Without a result there is no last played day to open, so the window falls back to day 1 and
    // its score boxes are empty. The new folder and league are made first, because the constructor
    // reads them.
    liga(0);
    TStartErgTab leer;
    QCOMPARE(leer.sitzung().aktSpieltag, 1);
    QCOMPARE(leer.lblvon(), QString("1"));
    QCOMPARE(leer.lblbis(), QString("1"));
    QVERIFY(leer.zeile(1).toreHeim->text().isEmpty());
}

// Empty result or half-time fields are no count: the boxes stay empty instead of showing 0 : 0.
void TestErgebnisFenster::leereErgebnisfelder() {
    TempProgramFolder folder;
    const int plan = liga();
    // The score is emptied in game 3 and the half-time score in game 4, so the two kinds of empty
    // field are seen apart. Game 4 keeps its final score, and with it day 2 stays the last day
    // with results and the one the window opens on.
    db::execSql({{SpielplanVerz, "Spielplan"}},
                "UPDATE Spielplan SET ToreV1 = NULL, ToreV2 = NULL WHERE PlanID = ? AND SpielNr = 3", {plan});
    db::execSql({{SpielplanVerz, "Spielplan"}},
                "UPDATE Spielplan SET ToreHzV1 = NULL, ToreHzV2 = NULL WHERE PlanID = ? AND SpielNr = 4",
                {plan});
    TStartErgTab w;
    QCOMPARE(w.zeile(1).nr->text(), QString("3"));
    QCOMPARE(w.zeile(1).toreHeim->text(), QString());
    QCOMPARE(w.zeile(1).toreGast->text(), QString());
    // The game with the missing half-time score still shows its final score: an empty pair of
    // fields clears its own boxes and not those of the whole row.
    QVERIFY(!w.zeile(2).toreHeim->text().isEmpty());
    QCOMPARE(w.zeile(2).hzHeim->text(), QString());
    QCOMPARE(w.zeile(2).hzGast->text(), QString());
}

void TestErgebnisFenster::texte() {
    TempProgramFolder folder;
    liga();
    TStartErgTab w;
    // Flattens the menu bar into one list: a menu stands with its plain text, its entries follow
    // with two blanks in front and the shortcut behind, as in "  Ergebnisse &speichern Ctrl+S".
    // One comparison then covers the texts, their order, the accelerator marks and the shortcuts.
    QStringList menues;
    for (QAction* a : w.menu->actions()) {
        menues << a->text();
        if (a->menu())
            for (QAction* b : a->menu()->actions())
                menues << "  " + b->text() + (b->shortcut().isEmpty() ? "" : " " + b->shortcut().toString());
    }
    QCOMPARE(menues, (QStringList{"&Datei", "  Ergebnisse &speichern Ctrl+S",
                                  "  Ergebnisse / Tabellen &drucken Ctrl+D", "  &beenden", "&bearbeiten",
                                  "  &aktuelle Tabelle berechnen", "  alle &Tabellen berechnen",
                                  "  &Spielwertung", "  &Punktabzug / Torkorrektur", "  &Ergebnismatrix",
                                  "  &Tabellenentwicklung", "  Spiel&bericht", "&Tabellen"}));
    // Pairs each button with its hint, so a hint that has moved to a neighbouring button fails as
    // well as a misspelt one.
    const QList<QPair<QToolButton*, QString>> hints = {
        {w.btnSpeichern, "Ergebnisse speichern"},
        {w.btnDrucken, "drucken"},
        {w.btnTabelleBerechnen, "Tabelle berechnen"},
        {w.btnAlleTabellenBerechnen, "alle Tabellen neu berechnen"},
        {w.btnTabelleAnzeigen, "Tabelle anzeigen"},
        {w.btnRestprogramm, "Restprogramm"},
        {w.btnWertung, "Spielwertung erfassen"},
        {w.btnAbzug, "Punktabzug erfassen"},
        {w.btnZuschStat, "Zuschauerstatistik"},
        {w.btnMatrix, "Ergebnismatrix"},
        {w.btnEntwick, "Tabellenentwicklung"},
        {w.btnSerien, "Serien eines Vereins"},
        {w.btnBericht, "Spielbericht für markiertes Spiel"},
        {w.btnLigaStat, "Liga-Statistik"},
        {w.btnVereinStat, "Verein-Statistik"},
        {w.btnHilfe, "Hilfe"},
        {w.btnEnde, "beenden"},
        {w.btnErsterSpTag, "erster Spieltag"},
        {w.btnSpTagZurueck, "einen Spieltag zurück"},
        {w.btnSpTagVor, "einen Spieltag vor"},
        {w.btnLetzterSpTag, "letzter Spieltag"}};
    for (const auto& [b, hint] : hints)
        QCOMPARE(b->toolTip(), hint);
    QCOMPARE(w.Label2->text(), QString("Ergebnisse speichern"));
    QCOMPARE(w.Label3->text(), QString("Tabellen berechnen"));
    QCOMPARE(w.HzLabel->text(), QString("Halbzeit"));
    QCOMPARE(w.Label5->text(), QString("Zusatz"));
    QCOMPARE(w.SRLabel->text(), QString("Zuschauer"));
    QCOMPARE(w.HzOpt->text(), QString("Halbzeitergebnisse"));
    QCOMPARE(w.chkZusatz->text(), QString("Zusatz"));
    QCOMPARE(w.chkZuschauer->text(), QString("Zuschauer"));
    // The keys that the score boxes and the extra-text box treat specially are told to the user
    // only through these status tips. If a letter is added or taken away in the window, this text
    // has to change with it.
    QCOMPARE(
        w.zeile(1).toreHeim->statusTip(),
        QString("Eingabe \"a\" für \"ausgefallen\" oder \"v\" für \"verlegt\", \"X\" für X:0-Wertung (X:0, "
                "0:X, X:X)"));
    QCOMPARE(w.zeile(1).zusatz->statusTip(), QString("Eingabe \"w\" für \"Wertung\""));
    QCOMPARE(w.zeile(1).zuschauer->statusTip(), QString("Zuschauer"));
    // The extra text holds at most ten characters and the spectators six digits. "Wertung", which
    // the window writes into the extra text by itself, fits with its seven.
    QCOMPARE(w.zeile(1).zusatz->maxLength(), 10);
    QCOMPARE(w.zeile(1).zuschauer->maxLength(), 6);
    QVERIFY(w.hasStatusBar());
}

void TestErgebnisFenster::eingebenUndSpeichern() {
    TempProgramFolder folder;
    liga();
    TStartErgTab w;
    testsupport::showWindow(&w);
    // From day 2 to day 3, whose games 5 and 6 have no result yet. No question is queued, so the
    // step also shows that changing the day is silent while nothing was typed.
    testsupport::click(w.btnSpTagVor); // day 3, nothing pending: no save
    QCOMPARE(w.sitzung().aktSpieltag, 3);
    QCOMPARE(w.SpTagCombo->currentText(), QString("3"));
    testsupport::type(w.zeile(1).toreHeim, "2");
    testsupport::type(w.zeile(1).toreGast, "1");
    QVERIFY(w.Label2->isVisible());
    QVERIFY(w.Label3->isVisible());
    // A typed score sets two separate flags: the day has to be saved and the standings have to be
    // computed. The labels Label2 and Label3 show the same two states to the user.
    QVERIFY(w.sitzung().speichernOffen && w.sitzung().berechnenOffen);
    // Half-time boxes appear with their check box; a half-time score above the final one is
    // refused on saving, never lowered to a score nobody typed.
    // Toggling reloads the day: asked first, "Nein" lets the typed score go and it is typed again.
    prompts().expect("Die eingegebenen Ergebnisse wurden noch nicht gespeichert.", ui::No);
    testsupport::click(w.HzOpt);
    QVERIFY(w.HzLabel->isVisible());
    QVERIFY(w.zeile(1).hzHeim->isVisible());
    // After "Nein" the day is read again from the tables, where game 5 has no result, so the boxes
    // are empty and the score has to be typed once more.
    QVERIFY(w.zeile(1).toreHeim->text().isEmpty());
    testsupport::type(w.zeile(1).toreHeim, "2");
    testsupport::type(w.zeile(1).toreGast, "1");
    testsupport::type(w.zeile(1).hzHeim, "3");
    testsupport::type(w.zeile(1).hzGast, "0");
    // A valid entry in the second row. The refusal caused by row 1 comes before the save of the
    // day, and this "x" is stored only by the second save further down.
    testsupport::type(w.zeile(2).toreHeim, "x");
    // The stored state is taken right before the refused save and compared right after it, which
    // shows that the refusal wrote nothing for the game.
    const QString vorher = spiel(5);
    prompts().expect("Im Spiel Borussia gegen Adler hat eine Mannschaft zur Halbzeit (\"3 : 0\") mehr Tore "
                     "als am Ende (\"2 : 1\"). Korrigieren Sie das Halbzeitergebnis oder das Endergebnis; es "
                     "wurde nichts gespeichert.",
                     ui::Ok);
    testsupport::click(w.btnSpeichern);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().last().caption, QString("Ergebnis unvollständig"));
    QCOMPARE(spiel(5), vorher);
    QCOMPARE(w.zeile(1).hzHeim->text(), QString("3"));
    // The focus goes to the home half-time box, because 3 half-time goals stand against 2 final
    // ones there; the away side, 0 against 1, is in order.
    QCOMPARE(QApplication::focusWidget(), w.zeile(1).hzHeim);
    QVERIFY(w.sitzung().speichernOffen);
    // Deleting in a result box empties the row: it is typed again.
    testsupport::replaceText(w.zeile(1).hzHeim, "2");
    testsupport::type(w.zeile(1).toreHeim, "2");
    testsupport::type(w.zeile(1).toreGast, "1");
    testsupport::type(w.zeile(1).hzGast, "0");
    testsupport::click(w.btnSpeichern);
    // The half-time score 2 : 0 now fits the final score 2 : 1, so the save goes through without a
    // question and completes the second row: next to the "X" the empty away box becomes "0".
    QCOMPARE(w.zeile(1).hzHeim->text(), QString("2"));
    QCOMPARE(w.zeile(2).toreGast->text(), QString("0"));
    QCOMPARE(w.zeile(2).zusatz->text(), QString("Wertung"));
    QCOMPARE(spiel(5), QString("2 1 3 0|2 : 1|"));
    // An "X" is stored as -7, the other side as 0, and the side with the "X" gets the three
    // points. The extra text "Wertung" was written by the window when "x" was typed.
    QCOMPARE(spiel(6), QString("-7 0 3 0|X : 0|Wertung"));
    QVERIFY(w.Label2->isHidden());
    QVERIFY(w.Label3->isHidden());
    QVERIFY(!w.sitzung().speichernOffen && !w.sitzung().berechnenOffen);
    // The range grew from day 2 alone to days 2 to 3: its lower end stays at the day the window
    // opened with, its upper end moves to the day just saved.
    QCOMPARE(w.lblvon(), QString("2"));
    QCOMPARE(w.lblbis(), QString("3"));
    // The save computed the standings too: 4 clubs with 3 games each make 12. The ruled game
    // counts as played. Day 4 lies behind the last day with results and stays at 0.
    QCOMPARE(gespielt(3), 12);
    QCOMPARE(gespielt(4), 0);
    QCOMPARE(LetzterErgSpieltag, 3);
}

void TestErgebnisFenster::halbzeitVerborgen_data() {
    QTest::addColumn<bool>("zeigen");      // "Halbzeitergebnisse" ticked
    QTest::addColumn<QString>("ende");     // final score typed over the shown one
    QTest::addColumn<QString>("halbzeit"); // typed over the half-time boxes ("" leaves them)
    QTest::addColumn<QString>("frage");    // the question or message the save gives, "" none
    QTest::addColumn<int>("antwort");
    QTest::addColumn<QString>("erwartet"); // stored ToreV1 ToreV2 ToreHzV1 ToreHzV2
    const QString passt = QStringLiteral(
        "Diese gespeicherten Ergebnisse passen nicht mehr zum neuen Endergebnis und werden entfernt:\n\n"
        "Spiel Adler gegen Concordia, neu 1 : 3: das Halbzeitergebnis 2 : 0\n\nWeiter? Bei \"Nein\" "
        "bleibt das gespeicherte Ergebnis dieser Spiele.");
    // The stored game: 3 : 1, half-time 2 : 0.
    QTest::newRow("hidden, final corrected, Ja: the half-time goes")
        << false << "1:3"
        << "" << passt << int(ui::Yes) << "1 3 -1 -1";
    QTest::newRow("hidden, final corrected, Nein: the game stays as stored")
        << false << "1:3"
        << "" << passt << int(ui::No) << "3 1 2 0";
    QTest::newRow("hidden, final as stored: the half-time stays") << false << "3:1"
                                                                  << "" << QString() << 0 << "3 1 2 0";
    QTest::newRow("hidden, a final it fits: the half-time stays") << false << "4:1"
                                                                  << "" << QString() << 0 << "4 1 2 0";
    QTest::newRow("shown, final corrected: refused, nothing stored")
        << true << "1:3"
        << ""
        << "Im Spiel Adler gegen Concordia hat eine Mannschaft zur Halbzeit (\"2 : 0\") mehr Tore als am "
           "Ende (\"1 : 3\"). Korrigieren Sie das Halbzeitergebnis oder das Endergebnis; es wurde nichts "
           "gespeichert."
        << int(ui::Ok) << "3 1 2 0";
    // Both scores are typed over. Half-time 0 : 2 fits the final 1 : 3, so nothing is asked
    // although the stored 2 : 0 would not have fitted.
    QTest::newRow("shown, half-time typed") << true << "1:3"
                                            << "0:2" << QString() << 0 << "1 3 0 2";
}

// A half-time score the user cannot see is never stored beside a final score it does not belong
// to, nor lowered to one nobody typed: the save names it first, Ja removes it, Nein keeps the game
// as stored. A shown one above its final score is refused.
void TestErgebnisFenster::halbzeitVerborgen() {
    QFETCH(bool, zeigen);
    QFETCH(QString, ende);
    QFETCH(QString, halbzeit);
    QFETCH(QString, frage);
    QFETCH(int, antwort);
    QFETCH(QString, erwartet);
    TempProgramFolder folder;
    liga();
    // The league builder's own scores are replaced by known ones before the window is opened,
    // since the window reads the day in its constructor. The original goals and the current goals
    // are set alike.
    sql(SpielplanVerz, "Spielplan",
        "UPDATE Spielplan SET ToreV1 = 3, ToreV2 = 1, ToreV1Orig = 3, ToreV2Orig = 1, ToreHzV1 = 2, ToreHzV2 "
        "= 0 "
        "WHERE PlanID = ? AND SpielNr = 3",
        {AktPlanID});
    TStartErgTab w;
    testsupport::showWindow(&w);
    QCOMPARE(w.sitzung().aktSpieltag, 2);
    // Ticking the box reloads the day. It is done before anything is typed, so no question about
    // unsaved results comes up.
    if (zeigen) testsupport::click(w.HzOpt);
    const auto& z = w.zeile(1);
    QCOMPARE(z.hzHeim->isVisible(), zeigen);
    QCOMPARE(z.toreHeim->text(), QString("3"));
    // As the user does: each box entered with Tab, its text typed over.
    auto ueber = [](QWidget* box, const QString& text) {
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, text);
    };
    ueber(z.toreHeim, ende.section(':', 0, 0));
    ueber(z.toreGast, ende.section(':', 1, 1));
    if (!halbzeit.isEmpty()) {
        ueber(z.hzHeim, halbzeit.section(':', 0, 0));
        ueber(z.hzGast, halbzeit.section(':', 1, 1));
    }
    // Queued only for rows that name a message; the other rows have to save silently. The full
    // text is compared again below, so a message that merely starts the same way does not pass.
    if (!frage.isEmpty()) prompts().expect(frage, ui::Button(antwort));
    QCOMPARE(z.toreHeim->text() + ":" + z.toreGast->text(), ende);
    testsupport::click(w.btnSpeichern);
    QVERIFY(prompts().allAnswered());
    if (!frage.isEmpty()) QCOMPARE(prompts().last().text, frage);
    // Refused: the boxes keep what was typed, still to be saved.
    if (antwort == int(ui::Ok)) QCOMPARE(z.toreHeim->text() + ":" + z.toreGast->text(), ende);
    QCOMPARE(w.sitzung().speichernOffen, antwort == int(ui::Ok));
    db::Query q({{SpielplanVerz, "Spielplan"}},
                "SELECT ToreV1, ToreV2, ToreHzV1, ToreHzV2 FROM Spielplan WHERE PlanID = ? AND SpielNr = 3",
                {AktPlanID});
    q.open();
    QCOMPARE(QStringLiteral("%1 %2 %3 %4")
                 .arg(q.asInt("ToreV1"))
                 .arg(q.asInt("ToreV2"))
                 .arg(q.asInt("ToreHzV1"))
                 .arg(q.asInt("ToreHzV2")),
             erwartet);
    if (antwort == int(ui::Ok)) return;
    // What the boxes show after saving is what is stored.
    testsupport::click(w.HzOpt);
    testsupport::click(w.HzOpt);
    const QString hz = erwartet.section(' ', 2, 2) == "-1" ? QString() : erwartet.section(' ', 2, 2);
    QCOMPARE(z.hzHeim->text(), hz);
}

void TestErgebnisFenster::teilweisesErgebnisWirdNichtVerworfen_data() {
    QTest::addColumn<QString>("boxen"); // home, away, half-time home, half-time away typed on day 3
    QTest::addColumn<QString>("weg");   // how the day is stored
    QTest::addColumn<QString>("satz");
    QTest::addColumn<int>("fehlt");    // the box the focus is put into: 0 home .. 3 half-time away
    QTest::addColumn<QString>("dazu"); // then typed there, and saved
    QTest::addColumn<QString>("gespeichert");
    // The typed part of the score is put into the message as the boxes show it: a missing away
    // goal gives "2 : " and a missing home goal " : 1". The place marker is filled per row with
    // arg.
    const QString ende =
        "Im Spiel Borussia gegen Adler fehlt ein Tor im Endergebnis (\"%1\"). Tragen Sie beide Tore "
        "ein oder löschen Sie das Ergebnis; es wurde nichts gespeichert.";
    QTest::newRow("home only, save button") << "2,,,"
                                            << "speichern" << ende.arg("2 : ") << 1 << "0"
                                            << "2 0 3 0|2 : 0|";
    QTest::newRow("away only, next day") << ",1,,"
                                         << "vor" << ende.arg(" : 1") << 0 << "1"
                                         << "1 1 1 1|1 : 1|";
    QTest::newRow("home only, day box") << "3,,,"
                                        << "tagbox" << ende.arg("3 : ") << 1 << "3"
                                        << "3 3 1 1|3 : 3|";
    // In the rows without a completion the test ends after the refusal. What is left to prove
    // there is that the window neither closed nor opened another one.
    QTest::newRow("home only, end button") << "2,,,"
                                           << "beenden" << ende.arg("2 : ") << 1 << ""
                                           << "";
    QTest::newRow("home only, closed with Ja") << "2,,,"
                                               << "schliessen" << ende.arg("2 : ") << 1 << ""
                                               << "";
    QTest::newRow("home only, standings") << "2,,,"
                                          << "tabelle" << ende.arg("2 : ") << 1 << ""
                                          << "";
    QTest::newRow("one half-time box")
        << "2,1,1,"
        << "speichern"
        << "Im Spiel Borussia gegen Adler fehlt ein Tor im Halbzeitergebnis (\"1 : \"). "
           "Tragen Sie beide Tore ein oder löschen Sie das Ergebnis; es wurde "
           "nichts gespeichert."
        << 3 << "0"
        << "2 1 3 0|2 : 1|";
    // A half-time score alone is refused as well, although both of its boxes are filled, and the
    // focus goes to the home goals, the first box of the missing final score.
    QTest::newRow("half-time without the final score")
        << ",,1,0"
        << "vor"
        << "Im Spiel Borussia gegen Adler fehlt das Endergebnis zum Halbzeitergebnis (\"1 : 0\"). Tragen Sie "
           "das "
           "Endergebnis ein oder löschen Sie das Halbzeitergebnis; es wurde nichts gespeichert."
        << 0 << ""
        << "";
}

// A score typed on one side only would be stored as no result: every way of storing the day says
// so, naming the game, stores nothing and keeps the day with what was typed.
void TestErgebnisFenster::teilweisesErgebnisWirdNichtVerworfen() {
    QFETCH(QString, boxen);
    QFETCH(QString, weg);
    QFETCH(QString, satz);
    QFETCH(int, fehlt);
    QFETCH(QString, dazu);
    QFETCH(QString, gespeichert);
    TempProgramFolder folder;
    liga();
    TStartErgTab w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnSpTagVor);
    QCOMPARE(w.sitzung().aktSpieltag, 3);
    const auto& z = w.zeile(1);
    // The order matches the numbers in the column fehlt and the four parts of boxen, so one index
    // addresses a box, its typed text and the expected focus.
    const QList<widgets::ScoreEdit*> box{z.toreHeim, z.toreGast, z.hzHeim, z.hzGast};
    // Splitting at the commas keeps empty parts: "2,,," gives "2" and three empty strings, so the
    // indexes 0 to 3 are valid in each row of the table.
    const QStringList texte = boxen.split(',');
    // The half-time boxes exist for the user only after the check box is ticked. This comes before
    // the typing, because ticking it later would reload the day and ask about the typed scores.
    if (!texte[2].isEmpty() || !texte[3].isEmpty()) testsupport::click(w.HzOpt);
    for (int i = 0; i < 4; ++i)
        if (!texte[i].isEmpty()) testsupport::type(box[i], texte[i]);
    const QString vorher = spiel(5);
    QCOMPARE(vorher, QString("-1 -1 0 0||"));
    // Closing by the title bar raises two messages in this order: first whether to save, then, as
    // "Ja" starts the save, the refusal. The other ways save without asking and meet only the
    // refusal.
    if (weg == "schliessen")
        prompts().expect("Die eingegebenen Ergebnisse wurden noch nicht gespeichert.", ui::Yes);
    prompts().expect(satz, ui::Ok);
    if (weg == "speichern") testsupport::click(w.btnSpeichern);
    if (weg == "vor") testsupport::click(w.btnSpTagVor);
    if (weg == "tagbox") testsupport::chooseEntry(w.SpTagCombo, "5");
    if (weg == "beenden") testsupport::click(w.btnEnde);
    if (weg == "schliessen") testsupport::closeByTitleBar(&w);
    if (weg == "tabelle") testsupport::click(w.btnTabelleAnzeigen);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().last().caption, QString("Ergebnis unvollständig"));
    QCOMPARE(prompts().last().icon, ui::Icon::Warning);
    // The standings button saves before it opens its window. With the save refused no window may
    // be opened, since it would show standings without the score just typed.
    QCOMPARE(runner().opened(), QStringList{});
    QVERIFY(w.isVisible());
    QCOMPARE(w.sitzung().aktSpieltag, 3);
    // The day box has already been set to another entry by the user when the save is refused, so
    // it has to be put back to the day that is still shown. The label beside it must name day 3
    // too.
    QCOMPARE(w.SpTagCombo->currentText(), QString("3"));
    QCOMPARE(w.SptagLabel->text().section('.', 0, 0), QString("3"));
    QStringList gezeigt;
    for (int i = 0; i < 4; ++i)
        gezeigt << box[i]->text();
    QCOMPARE(gezeigt.join(','), boxen);
    QCOMPARE(spiel(5), vorher);
    // A refused save computes no standings either; day 3 keeps its 0 games.
    QCOMPARE(gespielt(3), 0);
    QVERIFY(w.Label2->isVisible());
    QCOMPARE(QApplication::focusWidget(), box[fehlt]);
    if (dazu.isEmpty()) return;
    // Completed where the focus was put, the day is stored.
    QTest::keyClicks(QApplication::focusWidget(), dazu);
    testsupport::click(w.btnSpeichern);
    QCOMPARE(spiel(5), gespeichert);
    QVERIFY(w.Label2->isHidden());
}

void TestErgebnisFenster::tastenInDenBoxen() {
    TempProgramFolder folder;
    liga(0);
    TStartErgTab w;
    testsupport::showWindow(&w);
    testsupport::click(w.HzOpt);
    const auto& z = w.zeile(1);
    // Letters outside the set are swallowed.
    testsupport::type(z.toreHeim, "b-1");
    QCOMPARE(z.toreHeim->text(), QString("1"));
    // "x" in the away box of an empty row.
    testsupport::type(z.toreHeim, QString(QChar(8)));
    QVERIFY(z.toreHeim->text().isEmpty());
    testsupport::type(z.toreGast, "x");
    QCOMPARE(z.toreHeim->text(), QString());
    QCOMPARE(z.toreGast->text(), QString("X"));
    QCOMPARE(z.zusatz->text(), QString("Wertung"));
    testsupport::click(w.btnSpeichern);
    // While typing, the box opposite the "X" stayed empty; the save fills in the 0. The result is
    // stored as 0 and -7 with three points for the away club, the mirror image of X : 0.
    QCOMPARE(z.toreHeim->text(), QString("0"));
    QCOMPARE(spiel(1), QString("0 -7 0 3|0 : X|Wertung"));
    // "a" in the half-time home box: cancelled.
    const auto& z2 = w.zeile(2);
    // The row is filled first to show that the letter clears it: "a" in any of the score boxes
    // acts on the whole row, so even from the half-time box the word "ausg." lands in the home
    // goals box and the 1 : 1 is gone.
    testsupport::type(z2.toreHeim, "1");
    testsupport::type(z2.toreGast, "1");
    testsupport::type(z2.hzHeim, "a");
    QCOMPARE(z2.toreHeim->text(), QString("ausg."));
    QCOMPARE(z2.toreGast->text(), QString());
    QCOMPARE(z2.hzHeim->text(), QString());
    QCOMPARE(z2.hzGast->text(), QString());
    // "v" replaces it by postponed; Backspace then empties all four score boxes.
    testsupport::type(z2.toreGast, "v");
    QCOMPARE(z2.toreHeim->text(), QString("verl."));
    // A digit typed beside "verl." gives the following Backspace something to clear in a half-time
    // box as well; it is pressed in yet another box of the row and still has to empty all four.
    testsupport::type(z2.hzGast, "1");
    testsupport::type(z2.hzHeim, QString(QChar(8)));
    for (auto* e : {z2.toreHeim, z2.toreGast, z2.hzHeim, z2.hzGast})
        QVERIFY(e->text().isEmpty());
    // The "Wertung" of an "X" typed and not stored goes with the "X".
    testsupport::type(z2.toreGast, "x");
    QCOMPARE(z2.zusatz->text(), QString("Wertung"));
    testsupport::type(z2.toreGast, QString(QChar(8)));
    QCOMPARE(z2.toreGast->text(), QString());
    QCOMPARE(z2.zusatz->text(), QString());
    testsupport::type(z2.toreHeim, "V");
    testsupport::click(w.btnSpeichern);
    // A postponed game is stored with -3 on both sides, no points and the text "verl.". The
    // capital V worked like the small one.
    QCOMPARE(spiel(2), QString("-3 -3 0 0|verl.|"));
    // An "x" typed into a half-time box leaves only the extra text.
    testsupport::type(z2.toreHeim, QString(QChar(8)));
    testsupport::type(z2.hzHeim, "x");
    QCOMPARE(z2.hzHeim->text(), QString());
    QCOMPARE(z2.zusatz->text(), QString("Wertung"));
    // Enter moves on to the next box.
    z.toreHeim->setFocus();
    QTest::keyClick(z.toreHeim, Qt::Key_Return);
    // The check is repeated until it holds or a timeout passes, so it does not depend on the focus
    // having moved by the time keyClick returns.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(z.toreGast));
    // Delete empties the row as Backspace does; the "Wertung" of its stored "X" goes with the "X".
    testsupport::type(z.toreHeim, "3");
    QCOMPARE(z.zusatz->text(), QString("Wertung"));
    QTest::keyClick(z.toreGast, Qt::Key_Delete);
    QVERIFY(z.toreHeim->text().isEmpty() && z.toreGast->text().isEmpty());
    QCOMPARE(z.zusatz->text(), QString());
}

// The "Wertung" a stored "X" set goes when a score (or nothing) replaces the "X", in the box and
// in the table; an extra text of the user's own stays.
void TestErgebnisFenster::wertungGehtMitDemX_data() {
    QTest::addColumn<QString>("gespeichert"); // game 1: ToreV1 ToreV2 Zusatz
    QTest::addColumn<QString>("heim");        // keys into the home goals box ("\b" Backspace)
    QTest::addColumn<QString>("gast");
    QTest::addColumn<QString>("box"); // the extra-text box after saving
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("X : 0 corrected to 2 : 2") << "-7 0 Wertung"
                                              << "\b2"
                                              << "2"
                                              << ""
                                              << "2 2 1 1|2 : 2|";
    // A stored ruling that is emptied becomes a game without a result: -1 on both sides, no
    // points, no result text, and the extra text set by the "X" is gone as well.
    QTest::newRow("0 : X emptied") << "0 -7 Wertung"
                                   << "\b"
                                   << ""
                                   << ""
                                   << "-1 -1 0 0||";
    // Nothing is typed on the home side, so its stored "X" stays and the second one joins it. A
    // ruling against both gives -7 on both sides, no points for either club, and "Wertung"
    // remains.
    QTest::newRow("X : 0 made X : X") << "-7 0 Wertung"
                                      << ""
                                      << "x"
                                      << "Wertung"
                                      << "-7 -7 0 0|X : X|Wertung";
    QTest::newRow("own text over X : 0") << "-7 0 Nebel"
                                         << "\b2"
                                         << "2"
                                         << "Nebel"
                                         << "2 2 1 1|2 : 2|Nebel";
    // Here "Wertung" comes from the "x" typed in this session and not from the table: it is
    // written, taken back by the Backspace, and the extra text ends as empty as it was stored.
    QTest::newRow("X typed over 1 : 1, then a score") << "1 1 "
                                                      << "x\b2"
                                                      << "2"
                                                      << ""
                                                      << "2 2 1 1|2 : 2|";
    // The stored text has a blank at its end and is still recognised as the "Wertung" of the
    // ruling. A comparison of the bare strings would leave it standing beside 2 : 2.
    QTest::newRow("X : 0 stored with \"Wertung \" corrected to 2 : 2") << "-7 0 Wertung "
                                                                       << "\b2"
                                                                       << "2"
                                                                       << ""
                                                                       << "2 2 1 1|2 : 2|";
    // No "X" was involved in 1 : 1, so "Wertung" counts as the user's own text and survives the
    // new score. The text alone does not decide; the score it was stored with does.
    QTest::newRow("own Wertung of a scored game") << "1 1 Wertung"
                                                  << "\b2"
                                                  << "2"
                                                  << "Wertung"
                                                  << "2 2 1 1|2 : 2|Wertung";
}

void TestErgebnisFenster::wertungGehtMitDemX() {
    QFETCH(QString, gespeichert);
    QFETCH(QString, heim);
    QFETCH(QString, gast);
    QFETCH(QString, box);
    QFETCH(QString, erwartet);
    TempProgramFolder folder;
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"});
    b.roundRobin();
    const int plan = b.build();
    // "-7 0 Wertung" splits into the two goals and the extra text. The text is taken with section
    // and not from the list, because the list would break a text at its blanks.
    const QStringList g = gespeichert.split(' ');
    const int t1 = g[0].toInt(), t2 = g[1].toInt();
    const QString zusatz = gespeichert.section(' ', 2); // blanks kept
    // Derives the stored result text from the numbers, -7 as "X", so goals and text of the
    // prepared game agree: -7 and 0 give "X : 0".
    auto text = [](int t) { return t == -7 ? QStringLiteral("X") : QString::number(t); };
    testsupport::sql(
        SpielplanVerz, "Spielplan",
        "UPDATE Spielplan SET ToreV1 = ?, ToreV2 = ?, ToreV1Orig = ?, ToreV2Orig = ?, ErgText = ?, "
        "Zusatz = ? WHERE PlanID = ? AND SpielNr = 1",
        {t1, t2, t1, t2, text(t1) + " : " + text(t2), zusatz, plan});
    laden(plan);
    TStartErgTab w;
    testsupport::showWindow(&w);
    testsupport::click(w.chkZusatz);
    const auto& z = w.zeile(1);
    QCOMPARE(z.nr->text(), QString("1"));
    QCOMPARE(z.zusatz->text(), zusatz);
    auto tasten = [](widgets::ScoreEdit* e, QString k) {
        testsupport::type(e, k.replace(QStringLiteral("\\b"), QString(QChar(8))));
    };
    tasten(z.toreHeim, heim);
    tasten(z.toreGast, gast);
    // No question is queued in this test. Replacing or dropping the ruling has to work silently,
    // because the prepared game has no match report that would lose something.
    testsupport::click(w.btnSpeichern);
    // Box and table are checked against separate columns, since a text removed in the table only
    // would still stand before the user, and be stored again with the next save.
    QCOMPARE(z.zusatz->text(), box);
    QCOMPARE(spiel(1), erwartet);
}

// Extra time typed into or taken from "Zusatz" changes the game's length: after the question, the
// stored minutes of its report are counted with it; "Nein" keeps the stored text and minutes. Adler
// played through, Berg went off at 60 for Czech.
void TestErgebnisFenster::verlaengerungZaehltDieMinutenNeu_data() {
    QTest::addColumn<QString>("vorher");  // Zusatz stored
    QTest::addColumn<QString>("tasten");  // typed into the emptied box
    QTest::addColumn<int>("antwort");     // to the question
    QTest::addColumn<QString>("minuten"); // stored afterwards, Adler/Berg/Czech
    QTest::addColumn<QString>("zusatz");  // stored afterwards
    QTest::addColumn<int>("dauer");       // the league's match length
    // The minutes stand for Adler, Berg and Czech. With 90 minutes they are 90/60/30; with 120
    // Adler gets 120, Berg keeps the 60 he had when he went off, and Czech has 120 - 60 = 60.
    QTest::newRow("n.V. added, Ja") << ""
                                    << "n.V." << int(ui::Yes) << "120/60/60"
                                    << "n.V." << 90;
    QTest::newRow("n.V. added, Nein") << ""
                                      << "n.V." << int(ui::No) << "90/60/30"
                                      << "" << 90;
    QTest::newRow("n.E. removed, Ja") << "n.E."
                                      << "" << int(ui::Yes) << "90/60/30"
                                      << "" << 90;
    // The free text counts as the cup's box does, whatever the letters' case.
    QTest::newRow("n.e. typed small") << ""
                                      << "n.e." << int(ui::Yes) << "120/60/60"
                                      << "n.e." << 90;
    // Without a match length no game has extra time: nothing to ask, nothing counted anew.
    QTest::newRow("n.V. without a length") << ""
                                           << "n.V." << int(ui::NoButton) << "90/60/30"
                                           << "n.V." << 0;
}

void TestErgebnisFenster::verlaengerungZaehltDieMinutenNeu() {
    QFETCH(QString, vorher);
    QFETCH(QString, tasten);
    QFETCH(int, antwort);
    QFETCH(QString, minuten);
    QFETCH(QString, zusatz);
    QFETCH(int, dauer);
    TempProgramFolder folder;
    // Goes before the save because the recount is reached through a function set in advance; the
    // following test sets one of its own with spieldauer::setRechner.
    bericht::minutenRechnerAnmelden();
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"});
    // The row's match length is part of the fixture: 90 gives a game that can be prolonged, 0 a
    // league without a length, where the same text in the extra-text box must not raise the
    // question.
    b.roundRobin().matchLength(dauer);
    const int plan = b.build();
    testsupport::sql(SpielplanVerz, "Spielplan",
                     "UPDATE Spielplan SET ToreV1 = 2, ToreV2 = 1, ToreV1Orig = 2, ToreV2Orig = 1, ErgText = "
                     "'2 : 1', Zusatz = ? WHERE PlanID = ? AND SpielNr = 1",
                     {vorher.isEmpty() ? QVariant() : QVariant(vorher), plan});
    db::Query g({{SpielplanVerz, "Spielplan"}},
                "SELECT Verein1, Verein1Stamm FROM Spielplan WHERE PlanID = ? AND SpielNr = 1", {plan});
    g.open();
    const int staff = g.asInt("Verein1"), stamm = g.asInt("Verein1Stamm");
    // A stored extra text means that the report was written for 120 minutes. The report has to
    // match it from the start, otherwise the row that removes "n.E." would find 90 minutes before
    // anything was counted.
    const bool lang = !vorher.isEmpty();
    // The returned numbers identify the three players of the report and are passed to
    // storedMinutes later, which reads their minutes in the same order.
    const QList<int> s =
        testsupport::substitutionReport(plan, 1, staff, stamm, lang ? 120 : 90, AktSpielzeit);
    laden(plan);
    TStartErgTab w;
    testsupport::showWindow(&w);
    testsupport::click(w.chkZusatz);
    const auto& z = w.zeile(1);
    QCOMPARE(z.nr->text(), QString("1"));
    z.zusatz->selectAll();
    // Unlike in a score box, Delete here works on the extra text alone: the 2 : 1 of the row stays
    // and is checked at the end.
    QTest::keyClick(z.zusatz, Qt::Key_Delete);
    if (!tasten.isEmpty()) QTest::keyClicks(z.zusatz, tasten);
    // While the user reads the question no table of the save is locked.
    bool frei = false;
    const bool gefragt = antwort != int(ui::NoButton);
    // The function passed as third argument runs while the question is open. It tries to write to
    // the schedule table as a second running copy of the program would, and succeeds only if the
    // save has not opened its transaction before asking.
    if (gefragt)
        prompts().expect("Die Spieldauer ändert sich für 1 Spiel(e) mit Spielbericht.", ui::Button(antwort),
                         [&] { frei = testsupport::secondCopyCanWrite(SpielplanVerz, "Spielplan"); });
    testsupport::click(w.btnSpeichern);
    QVERIFY(prompts().allAnswered());
    // Without a match length not a single message may appear, so the number of prompts is compared
    // as well as the absence of unanswered ones.
    QCOMPARE(prompts().count(), gefragt ? 1 : 0);
    if (gefragt) {
        QVERIFY(frei);
        QCOMPARE(prompts().last().caption, QString("Daten speichern"));
        QCOMPARE(prompts().last().buttons, ui::Buttons(ui::Yes | ui::No));
    }
    QCOMPARE(testsupport::storedMinutes(plan, 1, s), minuten);
    db::Query q({{SpielplanVerz, "Spielplan"}},
                "SELECT Zusatz, ErgText FROM Spielplan WHERE PlanID = ? AND SpielNr = 1", {plan});
    q.open();
    QCOMPARE(q.asString("Zusatz"), zusatz);
    QCOMPARE(q.asString("ErgText"), QString("2 : 1"));
    // After "Nein" the box has to show the stored extra text again and not the typed one,
    // otherwise the next save would bring the same change once more.
    QCOMPARE(z.zusatz->text(), zusatz);
}

void TestErgebnisFenster::minutenNichtGezaehlt_data() {
    QTest::addColumn<bool>("wirft");      // the recount fails as a whole
    QTest::addColumn<QString>("meldung"); // said after the question
    QTest::addColumn<QString>("caption");
    QTest::newRow("a player not counted")
        << false
        << "Überprüfen Sie bitte die Auswechslungen.\nBeim Spieler Meier, Jan liegt "
           "ein Fehler vor.\nDie Spielminuten können nicht korrekt berechnet werden."
        << "Fehler";
    QTest::newRow("the recount fails") << true << "Die Spielminuten konnten nicht gezählt werden."
                                       << "ZELTRA Version 6";
}

// What the recount of the minutes after extra time could not do is said: players it could not
// count after the save; a recount that fails leaves the day as it was, still to be saved.
void TestErgebnisFenster::minutenNichtGezaehlt() {
    QFETCH(bool, wirft);
    QFETCH(QString, meldung);
    QFETCH(QString, caption);
    TempProgramFolder folder;
    // Sets the global recount function back when the test is left, even if a failed comparison
    // returns early. Without it the function below would stay in force for the tests that follow.
    struct Zurueck {
        ~Zurueck() { spieldauer::setRechner({}); }
    } zurueck;
    // Stands in for the real recount and has two outcomes: an exception means that the recount
    // failed as a whole, a returned list names the players whose minutes could not be counted. The
    // arguments are not needed for either.
    spieldauer::setRechner([wirft](int, const QList<spieldauer::Aenderung>&) -> QStringList {
        if (wirft) throw std::runtime_error("Die Spielminuten konnten nicht gezählt werden.");
        return {QStringLiteral("Meier, Jan")};
    });
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"});
    b.roundRobin().matchLength(90);
    const int plan = b.build();
    db::Query g({{SpielplanVerz, "Spielplan"}},
                "SELECT Verein1, Verein1Stamm FROM Spielplan WHERE PlanID = ? AND SpielNr = 1", {plan});
    g.open();
    // A report must exist for the game, because only stored minutes can make the change of length
    // a question. It is written for 90 minutes, and the typed "n.V." changes that.
    testsupport::substitutionReport(plan, 1, g.asInt("Verein1"), g.asInt("Verein1Stamm"), 90, AktSpielzeit);
    laden(plan);
    TStartErgTab w;
    testsupport::showWindow(&w);
    testsupport::click(w.chkZusatz);
    const auto& z = w.zeile(1);
    testsupport::type(z.toreHeim, "2");
    testsupport::type(z.toreGast, "1");
    QTest::keyClicks(z.zusatz, "n.V.");
    // Two messages in a fixed order: first the question about the changed length, answered with
    // "Ja", then the outcome of the recount. The second is an error or a list of players,
    // depending on the row.
    prompts().expect("Die Spieldauer ändert sich für 1 Spiel(e) mit Spielbericht.", ui::Yes);
    prompts().expect(meldung, ui::Ok);
    testsupport::click(w.btnSpeichern);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().last().text, meldung);
    QCOMPARE(prompts().last().caption, caption);
    // The exception takes the whole save back, so game 1 is still without a result. With a single
    // player not counted the score and "n.V." are stored, and the user is only told about him.
    QCOMPARE(spiel(1), QString(wirft ? "-1 -1 0 0||" : "2 1 3 0|2 : 1|n.V."));
    QCOMPARE(w.Label2->isVisible(), wirft);
    QCOMPARE(z.zusatz->text(), QString("n.V."));
}

void TestErgebnisFenster::gespeichertWieGespeichert_data() {
    QTest::addColumn<QString>("heim");
    QTest::addColumn<QString>("zuschauer");
    QTest::addColumn<QString>("heimDanach");
    QTest::addColumn<QString>("zuschauerDanach");
    // "01" is stored as the number 1 and has to be shown that way after the save. The spectators
    // are left empty here and come back as 0, the value a game without a number holds.
    QTest::newRow("a leading zero of a score") << "01"
                                               << ""
                                               << "1"
                                               << "0";
    QTest::newRow("leading zeros of the spectators") << "2"
                                                     << "007"
                                                     << "2"
                                                     << "7";
}

// After a save the rows show what the day holds in the tables.
void TestErgebnisFenster::gespeichertWieGespeichert() {
    QFETCH(QString, heim);
    QFETCH(QString, zuschauer);
    QFETCH(QString, heimDanach);
    QFETCH(QString, zuschauerDanach);
    TempProgramFolder folder;
    liga(0);
    TStartErgTab w;
    testsupport::showWindow(&w);
    testsupport::click(w.chkZuschauer);
    const auto& z = w.zeile(1);
    testsupport::type(z.toreHeim, heim);
    testsupport::type(z.toreGast, "0");
    // The spectators box already shows 0, so the new digits must replace it; typed behind it,
    // "007" would not test the leading zeros alone.
    testsupport::replaceText(z.zuschauer, zuschauer);
    testsupport::click(w.btnSpeichern);
    QCOMPARE(z.toreHeim->text(), heimDanach);
    QCOMPARE(z.toreGast->text(), QString("0"));
    QCOMPARE(z.zuschauer->text(), zuschauerDanach);
    QVERIFY(w.Label2->isHidden());
}

void TestErgebnisFenster::tabelleScheitert_data() {
    QTest::addColumn<QString>("abbruch"); // how the engine ends the failing statement
    QTest::addColumn<QString>("danach");  // game 5 after the failed save
    QTest::addColumn<bool>("nochOffen");  // the day still to be saved
    // SQLite treats the two words differently: ROLLBACK ends the whole transaction and with it the
    // results just written, ABORT takes back only the failing statement and leaves the transaction
    // open. Hence game 5 is empty in the first row and 2 : 1 in the second.
    QTest::newRow("the results' transaction ended too") << "ROLLBACK"
                                                        << "-1 -1 0 0||" << true;
    QTest::newRow("only the standings fail") << "ABORT"
                                             << "2 1 3 0|2 : 1|" << false;
}

// The standings of a save cannot be computed: the error is said; where the failure ended the
// transaction of the results too, the typed day stays to be saved again, else the results are kept
// and shown as stored.
void TestErgebnisFenster::tabelleScheitert() {
    QFETCH(QString, abbruch);
    QFETCH(QString, danach);
    QFETCH(bool, nochOffen);
    TempProgramFolder folder;
    liga();
    TStartErgTab w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnSpTagVor);
    testsupport::type(w.zeile(1).toreHeim, "2");
    testsupport::type(w.zeile(1).toreGast, "1");
    // Triggers on the standings table make an insert, an update and a delete fail alike, so the
    // failure comes no matter which statement the computation begins with. They are created
    // through a second connection after the window has opened.
    for (const char* art : {"INSERT", "UPDATE", "DELETE"})
        testsupport::secondCopyExec(
            SpielplanVerz, "Tabellen",
            QStringLiteral("CREATE TRIGGER voll_%1 BEFORE %1 ON Tabellen BEGIN SELECT "
                           "RAISE(%2, 'Datenträger voll'); END")
                .arg(QLatin1String(art), abbruch));
    // The text of the error is not fixed here; any message is answered with Ok, and allAnswered
    // then shows that one came.
    prompts().answer(ui::Ok);
    testsupport::click(w.btnSpeichern);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(spiel(5), danach);
    QCOMPARE(w.Label2->isVisible(), nochOffen);
    // The typed goal stays visible in both rows: in one it is still to be saved, in the other it
    // is what the table holds.
    QCOMPARE(w.zeile(1).toreHeim->text(), QString("2"));
    // The disk has room again: saving again stores the day.
    for (const char* art : {"INSERT", "UPDATE", "DELETE"})
        testsupport::secondCopyExec(SpielplanVerz, "Tabellen",
                                    QStringLiteral("DROP TRIGGER voll_%1").arg(art));
    // With the triggers gone, the same button stores the day from the boxes without anything being
    // typed again. In the row where the results had been kept, the game simply stays 2 : 1.
    testsupport::click(w.btnSpeichern);
    QCOMPARE(spiel(5), QString("2 1 3 0|2 : 1|"));
}

void TestErgebnisFenster::zusatzUndZuschauer() {
    TempProgramFolder folder;
    liga(0);
    TStartErgTab w;
    testsupport::showWindow(&w);
    testsupport::click(w.chkZusatz);
    testsupport::click(w.chkZuschauer);
    QVERIFY(w.Label5->isVisible() && w.SRLabel->isVisible());
    const auto& z = w.zeile(1);
    QVERIFY(z.zusatz->isVisible() && z.zuschauer->isVisible());
    QCOMPARE(z.zuschauer->text(), QString("0"));
    // A single "w" in the extra-text box is completed to "Wertung". An extra text has no influence
    // on points, so only the saving is pending and not the computing of the standings.
    testsupport::type(z.zusatz, "w");
    QCOMPARE(z.zusatz->text(), QString("Wertung"));
    QVERIFY(w.sitzung().speichernOffen);
    QVERIFY(!w.sitzung().berechnenOffen);
    QVERIFY(w.Label2->isVisible());
    QVERIFY(w.Label3->isHidden());
    // A refused key takes the digits typed before it along: the box holds what it held before.
    testsupport::replaceText(z.zuschauer, "12a");
    QCOMPARE(z.zuschauer->text(), QString());
    testsupport::type(z.zuschauer, "125");
    QCOMPARE(z.zuschauer->text(), QString("125"));
    testsupport::type(z.toreHeim, "2");
    testsupport::type(z.toreGast, "2");
    testsupport::click(w.btnSpeichern);
    db::Query q({{SpielplanVerz, "Spielplan"}},
                "SELECT Zusatz, Zuschauer FROM Spielplan WHERE PlanID = ? AND SpielNr = 1", {AktPlanID});
    q.open();
    // The user typed this "Wertung" himself and the game got an ordinary 2 : 2, so it is stored
    // with the score; only an "X" would have tied the text to the result.
    QCOMPARE(q.asString("Zusatz"), QString("Wertung"));
    QCOMPARE(q.asInt("Zuschauer"), 125);
    // Only an extra text typed: saved, no recomputation.
    testsupport::type(w.zeile(2).zusatz, "Nebel");
    // One game played on day 1 makes 2, as both clubs count it. This is the value the next step
    // has to be told apart from.
    QCOMPARE(gespielt(1), 2);
    // The standings are emptied on purpose: a computation would bring the 2 back, so the 0 after
    // the save proves that none took place.
    sql(SpielplanVerz, "Tabellen", "DELETE FROM Tabellen");
    testsupport::click(w.btnSpeichern);
    QCOMPARE(spiel(2), QString("-1 -1 0 0||Nebel"));
    QCOMPARE(gespielt(1), 0);
}

void TestErgebnisFenster::gewerteteZeile() {
    TempProgramFolder folder;
    liga();
    // Both games of day 2 are marked as ruled, one with the text "Wert." and no points, the other
    // with 2 : 0 and three points. They show the two ways such a row can look.
    sql(SpielplanVerz, "Spielplan",
        "UPDATE Spielplan SET WertOpt = 1, PktV1 = 0, PktV2 = 0, ErgText = 'Wert.' WHERE PlanID = ? AND "
        "SpielNr = 3",
        {AktPlanID});
    sql(SpielplanVerz, "Spielplan",
        "UPDATE Spielplan SET WertOpt = 1, ToreV1 = 2, ToreV2 = 0, PktV1 = 3, PktV2 = 0 WHERE PlanID = ? AND "
        "SpielNr = 4",
        {AktPlanID});
    // The stored strings are kept because the goals and points of a ruled game must come out of
    // the save exactly as they went in.
    const QString vorher3 = spiel(3), vorher4 = spiel(4);
    TStartErgTab w;
    testsupport::showWindow(&w);
    const auto& a = w.zeile(1);
    const auto& b = w.zeile(2);
    QVERIFY(w.gewertet(1) && w.gewertet(2));
    QCOMPARE(a.toreHeim->text(), QString("Wert."));
    QCOMPARE(a.toreGast->text(), QString());
    QCOMPARE(b.toreHeim->text(), QString("2"));
    QCOMPARE(b.toreGast->text(), QString("0"));
    for (auto* e : {a.toreHeim, a.toreGast, b.toreHeim, b.toreGast}) {
        QCOMPARE(e->color(), farbe(ui::clYellow));
        QVERIFY(!e->isEnabled());
    }
    testsupport::click(w.chkZusatz);
    // The score is locked, the extra text is not: a ruled game can still be given a remark.
    QVERIFY(a.zusatz->isEnabled());
    testsupport::type(a.zusatz, "Urteil");
    testsupport::click(w.btnSpeichern);
    // The expected string is the old one up to and including its last bar, followed by the new
    // text, so nothing before the extra text may have changed. Game 4 was not touched and has to
    // be identical.
    QCOMPARE(spiel(3), vorher3.left(vorher3.lastIndexOf('|') + 1) + "Urteil");
    QCOMPARE(spiel(4), vorher4);
}

// The locked boxes of a ruled result show their digits dark on the yellow, as the user reads them.
void TestErgebnisFenster::gewertetesErgebnisLesbar() {
    TempProgramFolder folder;
    liga();
    sql(SpielplanVerz, "Spielplan",
        "UPDATE Spielplan SET WertOpt = 1, ToreV1 = 2, ToreV2 = 0, PktV1 = 3, PktV2 = 0 WHERE PlanID = ? AND "
        "SpielNr = 3",
        {AktPlanID});
    TStartErgTab w;
    testsupport::showWindow(&w);
    for (auto* e : {w.zeile(1).toreHeim, w.zeile(1).toreGast}) {
        QVERIFY(!e->isEnabled());
        // The box is drawn into an image and judged by its pixels. A colour taken from the widget
        // would not tell how a disabled box is really painted.
        const QImage bild = e->grab().toImage();
        // Starts at white, 255, and sinks to the grey value of the darkest pixel found; black is
        // 0. Three pixels are skipped on each side so that a dark frame is not mistaken for a
        // digit.
        int dunkelste = 255;
        // Inside the frame.
        for (int y = 3; y < bild.height() - 3; ++y)
            for (int x = 3; x < bild.width() - 3; ++x)
                dunkelste = qMin(dunkelste, qGray(bild.pixel(x, y)));
        // If the environment variable names a folder, the pictures are stored there to be looked
        // at. The digit is part of the file name, so the boxes with 2 and 0 do not overwrite each
        // other.
        if (!qEnvironmentVariableIsEmpty("ZELTRA_GRAB_DIR"))
            bild.save(qEnvironmentVariable("ZELTRA_GRAB_DIR") + "/ruled_" + e->text() + ".png");
        // Black digits; the grey of a disabled box stays far lighter.
        QVERIFY2(dunkelste < 60, qPrintable(QString::number(dunkelste)));
    }
}

void TestErgebnisFenster::markieren() {
    TempProgramFolder folder;
    liga();
    TStartErgTab w;
    testsupport::showWindow(&w);
    // A click on either club name marks the row, and the colour changes on both names; that is why
    // one name is clicked here and the other one checked.
    QTest::mouseClick(w.zeile(1).heim, Qt::LeftButton);
    QCOMPARE(w.markierteZeile(), 1);
    QCOMPARE(w.zeile(1).gast->color(), farbe(ui::clAqua));
    // At most one row is marked: the new mark takes the old one away. A further click on the
    // marked row, here on its other club name, removes the mark, and 0 stands for none.
    QTest::mouseClick(w.zeile(2).gast, Qt::LeftButton);
    QCOMPARE(w.markierteZeile(), 2);
    QCOMPARE(w.zeile(1).heim->color(), farbe(ui::clInfoBk));
    QCOMPARE(w.zeile(2).heim->color(), farbe(ui::clAqua));
    QTest::mouseClick(w.zeile(2).heim, Qt::LeftButton);
    QCOMPARE(w.markierteZeile(), 0);
    QCOMPARE(w.zeile(2).heim->color(), farbe(ui::clInfoBk));
    // Showing a day drops the mark.
    QTest::mouseClick(w.zeile(1).heim, Qt::LeftButton);
    testsupport::click(w.btnSpTagZurueck);
    QCOMPARE(w.markierteZeile(), 0);
    QCOMPARE(w.zeile(1).heim->color(), farbe(ui::clInfoBk));
}

void TestErgebnisFenster::spieltagOhneTermin() {
    TempProgramFolder folder;
    liga();
    // The entry with the date of day 2 is deleted after the league was loaded, while its games
    // remain. The day is still the last one with results, so the window opens on it.
    sql(SpielplanVerz, "Termine", "DELETE FROM Termine WHERE PlanID = ? AND Spieltag = 2", {AktPlanID});
    sql(SpielplanVerz, "Termine",
        "UPDATE Termine SET spielfrei = 'Verein 5' WHERE PlanID = ? AND Spieltag = 1", {AktPlanID});
    TStartErgTab w;
    testsupport::showWindow(&w);
    QCOMPARE(w.sitzung().aktSpieltag, 2);
    QCOMPARE(w.SptagLabel->text(), QString("2. Spieltag"));
    // Silver names show a day without a date entry. Its scores can still be typed, but a click
    // does not mark a row, so nothing that works on a marked game can be started from here.
    QCOMPARE(w.zeile(1).heim->color(), farbe(ui::clSilver));
    QVERIFY(!w.zeile(1).heim->text().isEmpty());
    QVERIFY(w.zeile(1).toreHeim->isEnabled());
    QTest::mouseClick(w.zeile(1).heim, Qt::LeftButton);
    QCOMPARE(w.markierteZeile(), 0);
    // Day 1 still has its entry: the names return to their usual colour and the club without a
    // game is shown from the same table.
    testsupport::click(w.btnErsterSpTag);
    QCOMPARE(w.LblSpielfrei->text(), QString("Verein 5"));
    QCOMPARE(w.zeile(1).heim->color(), farbe(ui::clInfoBk));
}

void TestErgebnisFenster::navigation() {
    TempProgramFolder folder;
    liga();
    TStartErgTab w;
    testsupport::showWindow(&w);
    // The day box stores the day it leaves first, as the buttons do: the typed scores of day 2
    // and the day's row emptied by Backspace.
    testsupport::type(w.zeile(1).toreHeim, QString(QChar(8)));
    testsupport::type(w.zeile(2).toreHeim, QString(QChar(8)) + "3");
    testsupport::type(w.zeile(2).toreGast, "2");
    QVERIFY(w.sitzung().speichernOffen && w.sitzung().berechnenOffen);
    // The entry is chosen by its index, counted from 0, so 4 is day 5. No question is queued:
    // changing the day saves silently, in contrast to the controls that ask.
    testsupport::chooseEntry(w.SpTagCombo, 4);
    QCOMPARE(w.sitzung().aktSpieltag, 5);
    QCOMPARE(w.SpTagCombo->currentText(), QString("5"));
    QCOMPARE(spiel(3), QString("-1 -1 0 0||"));
    QCOMPARE(spiel(4), QString("3 2 3 0|3 : 2|"));
    QVERIFY(!w.sitzung().speichernOffen);
    QVERIFY(w.Label2->isHidden());
    // Back on day 2 by the box: what was typed is there.
    testsupport::chooseEntry(w.SpTagCombo, 1);
    QCOMPARE(w.zeile(2).toreHeim->text(), QString("3"));
    QVERIFY(w.zeile(1).toreHeim->text().isEmpty());
    testsupport::chooseEntry(w.SpTagCombo, 4);
    // The buttons save first: the emptied day-5 row.
    testsupport::type(w.zeile(1).toreHeim, "4");
    testsupport::type(w.zeile(1).toreGast, "4");
    testsupport::click(w.btnLetzterSpTag);
    QCOMPARE(w.sitzung().aktSpieltag, 6);
    // Row 1 of day 5 is game 2 * 5 - 1 = 9. The button for the last day stored it before day 6 was
    // shown.
    QCOMPARE(spiel(9), QString("4 4 1 1|4 : 4|"));
    QCOMPARE(w.lblbis(), QString("5")); // the day saved, not the day shown
    testsupport::click(w.btnSpTagVor);  // already the last day
    QCOMPARE(w.sitzung().aktSpieltag, 6);
    testsupport::click(w.btnSpTagZurueck);
    QCOMPARE(w.sitzung().aktSpieltag, 5);
    testsupport::click(w.btnErsterSpTag);
    QCOMPARE(w.sitzung().aktSpieltag, 1);
    QCOMPARE(w.SpTagCombo->currentText(), QString("1"));
    // The back button on the first day does nothing, just as the forward button did on day 6;
    // neither leaves the range 1 to 6.
    testsupport::click(w.btnSpTagZurueck);
    QCOMPARE(w.sitzung().aktSpieltag, 1);
}

void TestErgebnisFenster::scrollen() {
    TempProgramFolder folder;
    // 26 clubs give 13 games a day, one row more than the visible area holds. With 24 pixels a row
    // the panel is 312 high, and there is exactly one row to scroll.
    LeagueBuilder b(26);
    b.roundRobin(false);
    laden(b.build());
    TStartErgTab w;
    testsupport::showWindow(&w);
    QCOMPARE(w.zeilenAnzahl(), 13);
    QVERIFY(w.LMDSpeedButton2->isVisible());
    QCOMPARE(w.Panel2->height(), 13 * 24);
    // The second click must have no effect: the panel ends at -24, one row up, and does not run
    // past its end. The scroll position is 0 at the lower end and 1 at the upper one, as the next
    // lines show.
    testsupport::click(w.LMDSpeedButton2);
    testsupport::click(w.LMDSpeedButton2);
    QCOMPARE(w.Panel2->y(), -24);
    QCOMPARE(w.scrollPosition(), 0);
    testsupport::click(w.LMDSpeedButton1);
    testsupport::click(w.LMDSpeedButton1);
    QCOMPARE(w.Panel2->y(), 0);
    QCOMPARE(w.scrollPosition(), 1);
    // The panel also follows the input: with row 12 it moves up to bring the last row into view,
    // with row 3 it returns to the top.
    w.ZeileWeiter(12);
    QCOMPARE(w.Panel2->y(), -24);
    w.ZeileWeiter(3);
    QCOMPARE(w.Panel2->y(), 0);

    // The opposite case: 24 clubs make 12 rows of 24 pixels, 288 in all. They fit, so the scroll
    // buttons are not offered.
    TempProgramFolder zwoelf;
    LeagueBuilder c(24);
    c.roundRobin(false);
    laden(c.build());
    TStartErgTab v;
    testsupport::showWindow(&v);
    QCOMPARE(v.zeilenAnzahl(), 12);
    QVERIFY(v.LMDSpeedButton2->isHidden());
    QCOMPARE(v.Panel2->height(), 288);
}

void TestErgebnisFenster::fehlerhafterVerein() {
    TempProgramFolder folder;
    liga();
    // The league has four clubs, so there is no club 9 for the home side of this game. The change
    // is made before the window is opened, because its constructor reads the day.
    sql(SpielplanVerz, "Spielplan", "UPDATE Spielplan SET Verein1 = 9 WHERE PlanID = ? AND SpielNr = 3",
        {AktPlanID});
    // Queued before the window is constructed: the message already comes while the constructor
    // fills the rows, not when the window is shown.
    prompts().expect("In der Spielplan-Datenbank ist ein Fehler aufgetreten!", ui::Ok);
    TStartErgTab w;
    QCOMPARE(prompts().last().caption, QString("Fehler in Spielplan-Datenbank"));
    QCOMPARE(prompts().last().icon, ui::Icon::Error);
    // The other game is still shown; the window closes once shown.
    QVERIFY(!w.zeile(2).heim->text().isEmpty());
    testsupport::showWindow(&w);
    // The window closes by itself after it has been shown, so the check waits for it and does not
    // expect it to be hidden at once.
    QTRY_VERIFY(!w.isVisible());
}

void TestErgebnisFenster::wertungUndBericht() {
    TempProgramFolder folder;
    liga();
    TStartErgTab w;
    testsupport::showWindow(&w);
    // Ruling and match report both need a marked game and give the same message without one. It
    // has to be queued twice, once per click.
    prompts().expect("Markieren Sie ein Spiel!", ui::Ok);
    testsupport::click(w.btnWertung);
    QVERIFY(prompts().last().plainMessage);
    prompts().expect("Markieren Sie ein Spiel!", ui::Ok);
    testsupport::click(w.btnBericht);

    testsupport::click(w.btnSpTagVor);
    // The "x" is only typed, not saved. The ruling button stores the day first and then refuses
    // this game, because an "X" is itself a ruling.
    testsupport::type(w.zeile(2).toreHeim, "x");
    QTest::mouseClick(w.zeile(2).heim, Qt::LeftButton);
    prompts().expect("Für dieses Spiel wurde eine X : 0 - Spielwertung erfasst.\nLöschen Sie zunächst",
                     ui::Ok);
    testsupport::click(w.btnWertung);
    QCOMPARE(prompts().last().caption, QString("Spielwertungen"));
    QCOMPARE(prompts().last().icon, ui::Icon::Warning);
    // Ruling saved the pending day first.
    QCOMPARE(spiel(6), QString("-7 0 3 0|X : 0|Wertung"));

    QTest::mouseClick(w.zeile(1).heim, Qt::LeftButton);
    // The game in the marked row has neither a stored nor a typed result. This is said even though
    // no report window is registered yet, so the check for a result comes before that for the
    // window.
    prompts().expect(
        "Für dieses Spiel wurde noch kein Ergebnis erfaßt.\n\nDer Spielbericht kann nicht aufgerufen "
        "werden.",
        ui::Ok);
    testsupport::click(w.btnBericht);
    QVERIFY(runner().opened().isEmpty());

    // Without the match report the button says so before saving anything.
    testsupport::type(w.zeile(1).toreHeim, "1");
    testsupport::type(w.zeile(1).toreGast, "0");
    prompts().expect(kNichtVerfuegbar, ui::Ok);
    testsupport::click(w.btnBericht);
    QCOMPARE(spiel(5), QString("-1 -1 0 0||"));
    QVERIFY(w.sitzung().speichernOffen);
    QVERIFY(runner().opened().isEmpty());

    // With a result: the day is saved, then the match report opens at that game.
    ui::setWindowFactory("TBerichtStart1", [] { return new QDialog; });
    w.sitzung().speichernOffen = false; // the report button saves all the same
    // Cleared so that the later check proves that the button set it. Together with BerichtPlanID
    // and BerichtSpielNr it hands the marked game over to the report window.
    BerichtDirekt = false;
    testsupport::click(w.btnBericht);
    // Taken out again before the comparisons, since a failing one leaves the function and the
    // factory would stay registered for later tests.
    ui::setWindowFactory("TBerichtStart1", {});
    QCOMPARE(runner().opened(), QStringList{"TBerichtStart1"});
    QVERIFY(BerichtDirekt);
    QCOMPARE(BerichtPlanID, AktPlanID);
    QCOMPARE(BerichtSpielNr, 5);
    QCOMPARE(spiel(5), QString("1 0 3 0|1 : 0|"));
}

void TestErgebnisFenster::weitereFenster_data() {
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<QString>("art");
    QTest::newRow("drucken") << "btnDrucken"
                             << "TErgTabDruck";
    QTest::newRow("Tabelle anzeigen") << "btnTabelleAnzeigen"
                                      << "TErgTabTab";
    QTest::newRow("Restprogramm") << "btnRestprogramm"
                                  << "TErgTabRest";
    QTest::newRow("Punktabzug") << "btnAbzug"
                                << "TErgTabAbzug";
    QTest::newRow("Zuschauerstatistik") << "btnZuschStat"
                                        << "TErgTabZusch";
    QTest::newRow("Ergebnismatrix") << "btnMatrix"
                                    << "TErgTabMatrix";
    QTest::newRow("Tabellenentwicklung") << "btnEntwick"
                                         << "TErgTabEntwick";
    QTest::newRow("Serien") << "btnSerien"
                            << "TErgTabSerien";
    QTest::newRow("Liga-Statistik") << "btnLigaStat"
                                    << "TErgTabLigaStat";
    QTest::newRow("Verein-Statistik") << "btnVereinStat"
                                      << "TErgTabVereinStat";
}

void TestErgebnisFenster::weitereFenster() {
    QFETCH(QString, knopf);
    QFETCH(QString, art);
    TempProgramFolder folder;
    liga();
    TStartErgTab w;
    testsupport::showWindow(&w);
    // The data table is filled without a window, so it can only name the buttons. The names are
    // turned into the buttons of this window here.
    const QHash<QString, QToolButton*> knoepfe = {
        {"btnDrucken", w.btnDrucken},           {"btnTabelleAnzeigen", w.btnTabelleAnzeigen},
        {"btnRestprogramm", w.btnRestprogramm}, {"btnAbzug", w.btnAbzug},
        {"btnZuschStat", w.btnZuschStat},       {"btnMatrix", w.btnMatrix},
        {"btnEntwick", w.btnEntwick},           {"btnSerien", w.btnSerien},
        {"btnLigaStat", w.btnLigaStat},         {"btnVereinStat", w.btnVereinStat}};
    QToolButton* b = knoepfe.value(knopf);
    // A name missing in the map gives a null pointer. This check stops the row before the pointer
    // is used.
    QVERIFY(b);
    // Not built yet: the user is told so.
    prompts().expect(kNichtVerfuegbar, ui::Ok);
    testsupport::click(b);
    QVERIFY(prompts().last().plainMessage);
    QVERIFY(runner().opened().isEmpty());
    // Once a factory is registered, the button opens that window.
    ui::setWindowFactory(art, [] { return new QDialog; });
    testsupport::click(b);
    // Removed before the comparison for the same reason as in the other tests with a factory: a
    // failure below must not leave it behind.
    ui::setWindowFactory(art, {});
    QCOMPARE(runner().opened(), QStringList{art});
}

void TestErgebnisFenster::nachWertungNeuBerechnet() {
    TempProgramFolder folder;
    liga(3);
    TStartErgTab w;
    testsupport::showWindow(&w);
    // Day 3 has results, but its standings were never computed. The 12 further down can therefore
    // only come from the window.
    QCOMPARE(gespielt(3), 0);
    QTest::mouseClick(w.zeile(1).heim, Qt::LeftButton);
    ui::setWindowFactory("TErgTabWertung", [] { return new QDialog; });
    // A marked game without an "X" is not refused, so the window for rulings opens. When it
    // returns, the standings are computed and the day is shown again, whether or not something was
    // ruled.
    testsupport::click(w.btnWertung);
    ui::setWindowFactory("TErgTabWertung", {});
    QCOMPARE(runner().opened(), QStringList{"TErgTabWertung"});
    QCOMPARE(gespielt(3), 12);
    QCOMPARE(gespielt(4), 0);
    // A ruling can concern any day, so the computation begins at day 1 and not at the day shown;
    // it ends at day 3, the last one with results.
    QCOMPARE(w.lblvon(), QString("1"));
    QCOMPARE(w.lblbis(), QString("3"));
    QCOMPARE(w.markierteZeile(), 0); // the day was shown again

    // "alle Tabellen neu berechnen" after moving to a later day.
    sql(SpielplanVerz, "Tabellen", "DELETE FROM Tabellen");
    testsupport::click(w.btnSpTagVor);
    testsupport::click(w.btnSpeichern); // nothing typed: only the range moves
    QCOMPARE(w.lblbis(), QString("4"));
    // Day 4 has no result of its own. It still shows 12, because the standings of a day include
    // the days before it: 4 clubs with 3 games each.
    testsupport::click(w.btnAlleTabellenBerechnen);
    QCOMPARE(gespielt(4), 12);
}

void TestErgebnisFenster::ligaWechseln() {
    TempProgramFolder folder;
    const int erste = liga();
    LeagueBuilder b(QStringList{"Eintracht", "Fortuna"});
    // A league with two clubs and a single game a day. Its counts differ from those of the first
    // league, so values left over from before the switch would be noticed.
    b.name("A-Jugend").match(1, 1, 2).match(2, 2, 1).result(1, 1, 2, "5:0");
    const int zweite = b.build();
    laden(erste);
    TStartErgTab w;
    testsupport::showWindow(&w);
    // Unfolds the panel for choosing a league from 23 to 189 pixels. After the choice it has to be
    // folded again.
    testsupport::click(w.LMDShapeButton1);
    QCOMPARE(w.PnlLigaWaehlen->height(), 189);
    QCOMPARE(w.lstStaffel->count(), 2);
    QCOMPARE(w.lstStaffel->item(0)->text(), QString("A-Jugend"));
    testsupport::type(w.zeile(1).toreHeim, QString(QChar(8))); // dropped with the switch: "Nein"
    prompts().expect("Die eingegebenen Ergebnisse wurden noch nicht gespeichert.", ui::No);
    // A click on the entry makes the switch at once. The typed change is dropped by the queued
    // "Nein" before the other league is loaded.
    testsupport::clickCell(w.lstStaffel, w.lstStaffel->model()->index(0, 0));
    QCOMPARE(AktPlanID, zweite);
    QCOMPARE(AktStaffelname, QString("A-Jugend"));
    // The switch has to replace the globals as a whole, the number of clubs and days as well as
    // the club list, because the rows of the window and other parts of the program read them.
    QCOMPARE(AktVereine, 2);
    QCOMPARE(AktSpieltage, 2);
    QCOMPARE(AktVereinListe.value(1).Name, QString("Eintracht"));
    QCOMPARE(w.PnlLigaWaehlen->height(), 23);
    QCOMPARE(w.Staffellabel->text(), QString("A-Jugend  -  2026/2027"));
    QCOMPARE(w.zeilenAnzahl(), 1);
    QCOMPARE(w.zeile(1).heim->text(), QString("Eintracht"));
    QCOMPARE(w.zeile(1).toreHeim->text(), QString("5"));
    QVERIFY(!w.sitzung().speichernOffen);
    // The switch is the loaded competition of the next start as well.
    AktPlanID = 0;
    IniLaden();
    QCOMPARE(AktPlanID, zweite);
    // The dropped entry of the first league was not saved.
    AktPlanID = erste;
    QVERIFY(!spiel(3).startsWith("-1 -1"));
}

// Every control that shows the day anew asks about typed results first, with the question of
// the close: "Ja" saves, "Nein" drops them, "Abbrechen" keeps them and the control as it was.
void TestErgebnisFenster::neuLadenFragtZuerst_data() {
    QTest::addColumn<QString>("steuerung");
    QTest::addColumn<int>("antwort");
    // Four controls with three answers each make twelve rows. The last control is the league list;
    // the other three are check boxes.
    for (const char* st : {"Halbzeitergebnisse", "Zusatz", "Zuschauer", "Liga wählen"})
        for (const auto& [name, a] : {std::pair{"Ja", ui::Yes}, {"Nein", ui::No}, {"Abbrechen", ui::Cancel}})
            QTest::newRow(
                qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(st), QString::fromUtf8(name))))
                << QString::fromUtf8(st) << int(a);
}

void TestErgebnisFenster::neuLadenFragtZuerst() {
    QFETCH(QString, steuerung);
    QFETCH(int, antwort);
    TempProgramFolder folder;
    const int erste = liga();
    LeagueBuilder b(QStringList{"Eintracht", "Fortuna"});
    b.name("A-Jugend").match(1, 1, 2).match(2, 2, 1);
    const int zweite = b.build();
    laden(erste);
    // Bound to the number of the first league and not to AktPlanID, since in some of the rows the
    // window has switched to the other league by the time this is called.
    auto ergebnis = [erste] {
        db::Query q({{SpielplanVerz, "Spielplan"}},
                    "SELECT ToreV1, ToreV2, ErgText FROM Spielplan WHERE PlanID = ? AND SpielNr = 3",
                    {erste});
        q.open();
        return QStringLiteral("%1 %2 %3")
            .arg(q.asInt("ToreV1"))
            .arg(q.asInt("ToreV2"))
            .arg(q.asString("ErgText"));
    };
    const QString vorher = ergebnis();
    TStartErgTab w;
    testsupport::showWindow(&w);
    // A null pointer stands for the league list, the one control that is not a check box. The
    // branches below ask for it in this form.
    QCheckBox* box = steuerung == "Halbzeitergebnisse" ? w.HzOpt
                     : steuerung == "Zusatz"           ? w.chkZusatz
                     : steuerung == "Zuschauer"        ? w.chkZuschauer
                                                       : nullptr;
    if (!box) {
        // The arrow keys move through the list without choosing.
        testsupport::click(w.LMDShapeButton1);
        w.lstStaffel->setFocus();
        // The End key moves to the last entry, so the current row is 1 and the click on row 0
        // later is a real change. This happens before anything is typed, and no question may come
        // from it.
        QTest::keyClick(w.lstStaffel, Qt::Key_End);
    }
    const int zeileVorher = w.lstStaffel->currentRow();
    if (!box) QCOMPARE(zeileVorher, 1); // "Kreisliga A"
    const auto& z = w.zeile(1);
    QCOMPARE(z.nr->text(), QString("3"));
    testsupport::type(z.toreHeim, QString(QChar(8)) + "4");
    testsupport::type(z.toreGast, "4");
    // The same question is expected for all four controls, with one wording. The count of 1 below
    // makes sure that it is not asked a second time during the reload.
    prompts().expect("Die eingegebenen Ergebnisse wurden noch nicht gespeichert.\n\nJa speichert sie, Nein "
                     "verwirft sie, Abbrechen kehrt zur Eingabe zurück.",
                     ui::Button(antwort));
    if (box)
        testsupport::click(box);
    else
        testsupport::clickCell(w.lstStaffel, w.lstStaffel->model()->index(0, 0));
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().count(), 1);
    QCOMPARE(prompts().last().caption, QString("Daten speichern"));
    QCOMPARE(prompts().last().buttons, ui::Buttons(ui::Yes | ui::No | ui::Cancel));
    QCOMPARE(prompts().last().defaultButton, ui::Yes);
    const bool weiter = antwort != ui::Cancel;
    QCOMPARE(ergebnis(), antwort == ui::Yes ? QString("4 4 4 : 4") : vorher);
    if (box) {
        // With "Abbrechen" the check box must return to its old state, although the click has
        // already changed it. Otherwise it would be ticked while its column stays hidden.
        QCOMPARE(box->isChecked(), weiter);
    } else {
        QCOMPARE(AktPlanID, weiter ? zweite : erste);
        // The list needs the same care: the click moved the selection to the other league, and
        // after "Abbrechen" it has to stand on the loaded one again.
        QCOMPARE(w.lstStaffel->currentRow(), weiter ? 0 : zeileVorher);
    }
    QCOMPARE(w.sitzung().speichernOffen, !weiter);
    QCOMPARE(w.Label2->isVisible(), !weiter);
    if (!weiter) {
        // Stayed: what was typed is still there and is saved with the button.
        QCOMPARE(z.toreHeim->text(), QString("4"));
        QCOMPARE(z.toreGast->text(), QString("4"));
        testsupport::click(w.btnSpeichern);
        QCOMPARE(ergebnis(), QString("4 4 4 : 4"));
    }
}

void TestErgebnisFenster::schliessen() {
    TempProgramFolder folder;
    liga();
    // A work table that closing the window has to remove. It must still be there after a cancelled
    // close and be gone after a real one.
    db::createTable(TempVerz, db::TableDef{"Zusch", {{"Nr", db::FieldType::Integer, 0}}, {}});
    QVERIFY(db::tableExists(TempVerz, "Zusch"));
    const QString frage =
        "Die eingegebenen Ergebnisse wurden noch nicht gespeichert.\n\nJa speichert sie, Nein "
        "verwirft sie, Abbrechen kehrt zur Eingabe zurück.";
    {
        // The block ends the life of the window, so the next one starts from the tables and not
        // from typed entries of the first.
        TStartErgTab w;
        testsupport::showWindow(&w);
        testsupport::type(w.zeile(1).toreHeim, QString(QChar(8)));
        // "Abbrechen" stays in the window with the typed entry.
        prompts().expect(frage, ui::Cancel);
        testsupport::closeByTitleBar(&w);
        QVERIFY(w.isVisible());
        QCOMPARE(prompts().last().caption, QString("Daten speichern"));
        QCOMPARE(prompts().last().icon, ui::Icon::Question);
        QCOMPARE(prompts().last().buttons, ui::Buttons(ui::Yes | ui::No | ui::Cancel));
        QCOMPARE(prompts().last().defaultButton, ui::Yes);
        QVERIFY(w.zeile(1).toreHeim->text().isEmpty());
        QVERIFY(w.sitzung().speichernOffen);
        // Up to here the emptied row exists only in the boxes; game 3 still holds its result in
        // the table.
        QVERIFY(!spiel(3).startsWith("-1 -1"));
        QVERIFY(db::tableExists(TempVerz, "Zusch"));
        // "Nein" drops the entry and closes; the pending recomputation still runs.
        prompts().expect(frage, ui::No);
        testsupport::closeByTitleBar(&w);
        QVERIFY(!w.isVisible());
    }
    QVERIFY(!spiel(3).startsWith("-1 -1"));
    // All four games of the first two days count, 4 clubs with 2 games each. The typed removal of
    // game 3 was dropped and must not show in the standings.
    QCOMPARE(gespielt(2), 8);
    QCOMPARE(tabellenTage().size(), 6);
    QVERIFY(!db::tableExists(TempVerz, "Zusch"));
    {
        // "Ja" saves the typed day and recomputes its standings.
        TStartErgTab w;
        testsupport::showWindow(&w);
        testsupport::type(w.zeile(1).toreHeim, QString(QChar(8)));
        prompts().expect(frage, ui::Yes);
        testsupport::closeByTitleBar(&w);
        QVERIFY(!w.isVisible());
    }
    QCOMPARE(spiel(3), QString("-1 -1 0 0||"));
    // Game 3 is now really without a result, so its two clubs have one game less: 8 - 2 = 6.
    QCOMPARE(gespielt(2), 6);

    // "beenden" saves and recomputes first.
    TStartErgTab w;
    testsupport::showWindow(&w);
    testsupport::type(w.zeile(2).toreHeim, QString(QChar(8)));
    // No question is queued: the end button saves by itself and then closes, while the title bar
    // asks. Row 2 is game 4, which has to be empty afterwards.
    testsupport::click(w.btnEnde);
    QVERIFY(!w.isVisible());
    QCOMPARE(spiel(4), QString("-1 -1 0 0||"));
}

// A result corrected below the goals of its report: 3 : 1 with four goals to 1 : 1 asks first,
// naming the two home goals that no longer fit; Ja stores 1 : 1 and the report keeps the goals that
// fit, each player's goals counted anew; Nein keeps 3 : 1 and all four goals, and the boxes show it.
void TestErgebnisFenster::ergebnisUnterDenTorenDesBerichts_data() {
    QTest::addColumn<QString>("heim");
    QTest::addColumn<QString>("gast");
    QTest::addColumn<bool>("ja");
    QTest::addColumn<QString>("genannt");
    // ToreV1 ToreV2 PktV1 PktV2|ErgText|Zusatz; Nein stores nothing of the game, its points as the fixture
    // has them.
    QTest::addColumn<QString>("ergebnis");
    QTest::addColumn<QString>("tore");
    QTest::addColumn<bool>("ohneNamen"); // Schulz's register entry holds no name
    const QString alle = "Meier, Jan (10.), Meier, Jan (40.), Becker, Tom (60.), Schulz (80.)";
    // One home goal is allowed, and the home goals are those of minutes 10, 40 and 80. The
    // earliest stays and the two later ones go, so Meier falls from 2 to 1 and Schulz from 1 to 0,
    // while the away goal of Becker is not touched.
    QTest::newRow("Ja") << "1"
                        << "1" << true << "Meier, Jan (40.), Schulz (80.)"
                        << "1 1 1 1|1 : 1|"
                        << "701 10, 703 60 | 701:1 702:0 703:1" << false;
    QTest::newRow("Nein") << "1"
                          << "1" << false << "Meier, Jan (40.), Schulz (80.)"
                          << "3 1 1 1|3 : 1|"
                          << "701 10, 701 40, 703 60, 702 80 | 701:2 702:1 703:1" << false;
    // The goal of a player without a stored name is listed as "unbekannt", so the message still
    // tells that and when it fell. The goals and counters change as in the first row.
    QTest::newRow("a scorer without a name") << "1"
                                             << "1" << true << "Meier, Jan (40.), unbekannt (80.)"
                                             << "1 1 1 1|1 : 1|"
                                             << "701 10, 703 60 | 701:1 702:0 703:1" << true;
    // A ruling without a score counts as won or lost without goals: no goal of the report fits.
    QTest::newRow("X : 0, Ja") << "x"
                               << "0" << true << alle << "-7 0 3 0|X : 0|Wertung"
                               << " | 701:0 702:0 703:0" << false;
    QTest::newRow("0 : X, Nein") << "0"
                                 << "x" << false << alle << "3 1 1 1|3 : 1|"
                                 << "701 10, 701 40, 703 60, 702 80 | 701:2 702:1 703:1" << false;
}

void TestErgebnisFenster::ergebnisUnterDenTorenDesBerichts() {
    QFETCH(QString, heim);
    QFETCH(QString, gast);
    QFETCH(bool, ja);
    QFETCH(QString, genannt);
    QFETCH(QString, ergebnis);
    QFETCH(QString, tore);
    QFETCH(bool, ohneNamen);
    TempProgramFolder folder;
    const int plan = liga();
    vierTore(plan);
    if (ohneNamen)
        sql(SpielplanVerz, "StSpieler",
            "UPDATE StSpieler SET Name = NULL, Vorname = NULL WHERE StammNr = 702", {});
    TStartErgTab w;
    testsupport::showWindow(&w);
    QCOMPARE(w.sitzung().aktSpieltag, 2);
    const auto& z = w.zeile(1);
    QCOMPARE(z.toreHeim->text(), QString("3"));
    z.toreHeim->setFocus(Qt::TabFocusReason);
    // The digit overwrites the selected old score. Emptying the box first would clear the row and
    // make this a removed result, which raises another question.
    QTest::keyClicks(z.toreHeim, heim);
    z.toreGast->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(z.toreGast, gast);
    prompts().expect("Das neue Ergebnis lässt weniger Tore zu", ja ? ui::Yes : ui::No);
    testsupport::click(w.btnSpeichern);
    QVERIFY(prompts().allAnswered());
    // The prompt was queued with the beginning of the text only; here it is compared in full, with
    // the club names looked up through the numbers stored in the game.
    QCOMPARE(
        prompts().last().text,
        QString("Das neue Ergebnis lässt weniger Tore zu, als der Spielbericht enthält. Diese Tore passen "
                "nicht mehr zum Ergebnis und werden aus dem Spielbericht entfernt:\n\n"
                "Spiel Nr. 3 (%1 - %2): %3\n\n"
                "Möchten Sie fortfahren? Mit \"Nein\" bleibt das bisherige Ergebnis erhalten.")
            .arg(AktVereinListe[verein(plan, "Verein1")].Name, AktVereinListe[verein(plan, "Verein2")].Name,
                 genannt));
    QCOMPARE(spiel(3), ergebnis);
    QCOMPARE(toreVon(plan), tore);
    if (!ja) QCOMPARE(z.toreHeim->text() + ":" + z.toreGast->text(), QString("3:1"));
}

// An own goal counts for the other side: 2 : 1 lowered to 2 : 0 names the away club's own goal-
// scorer's real goal, not his own goal; the own goal stays and is no goal of his, and the assist
// recorded on it is counted as the goal page counts it.
void TestErgebnisFenster::eigentorBeimHerabsetzen() {
    TempProgramFolder folder;
    const int plan = liga();
    sql(SpielplanVerz, "Spielplan",
        "UPDATE Spielplan SET ToreV1 = 2, ToreV2 = 1, ToreV1Orig = 2, ToreV2Orig = 1, ErgText = '2 : 1' "
        "WHERE PlanID = ? AND SpielNr = 3",
        {plan});
    // The counters leave the own goal out: Becker has scored twice in the list below but has 1
    // here, and Schulz starts without an assist although one is recorded on the own goal.
    for (const auto& [stamm, name, vorname, tore] :
         {std::tuple{701, "Meier", "Jan", 1}, {702, "Schulz", "", 0}, {703, "Becker", "Tom", 1}}) {
        sql(SpielplanVerz, "StSpieler",
            "INSERT INTO StSpieler (PlanID, StammNr, Name, Vorname) VALUES (?, ?, ?, ?)",
            {plan, stamm, QString(name), QString(vorname)});
        sql(SpielplanVerz, "Bericht",
            "INSERT INTO Bericht (PlanID, SpielNr, SpielerNr, Tore, Vorarbeit) VALUES (?, 3, ?, ?, 0)",
            {plan, stamm, tore});
    }
    // Meier for the home club; Becker of the away club into his own net, Schulz's assist recorded
    // on it; then Becker for his club.
    int nr = 0;
    // The goal at minute 50 belongs to an away player and counts for the home club, which gives 2
    // : 1 together with minutes 20 and 70. A count by the player's side alone would arrive at 1 :
    // 2.
    for (const auto& [stamm, heim, minute, eigentor, vorarbeit] :
         {std::tuple{701, 1, 20, 0, 0}, {703, 0, 50, 1, 702}, {703, 0, 70, 0, 0}})
        sql(SpielplanVerz, "Torschuetzen",
            "INSERT INTO Torschuetzen (PlanID, SpielNr, SpielerStamm, Heim, TorNr, Minute, Eigentor, "
            "Vorarbeit) "
            "VALUES (?, 3, ?, ?, ?, ?, ?, ?)",
            {plan, stamm, heim, ++nr, minute, eigentor, vorarbeit});
    TStartErgTab w;
    testsupport::showWindow(&w);
    const auto& z = w.zeile(1);
    QCOMPARE(z.toreHeim->text() + ":" + z.toreGast->text(), QString("2:1"));
    z.toreGast->setFocus(Qt::TabFocusReason);
    // Lowers the away side from 1 to 0. The only goal counted for it is that of minute 70; the own
    // goal fills the second place of the home side and fits.
    QTest::keyClicks(z.toreGast, "0");
    prompts().expect("Das neue Ergebnis lässt weniger Tore zu", ui::Yes);
    testsupport::click(w.btnSpeichern);
    QVERIFY(prompts().allAnswered());
    // The text in front and the blank line behind enclose the name, so Becker's goal of minute 70
    // has to be the only one listed.
    QVERIFY2(prompts().last().text.contains("): Becker, Tom (70.)\n\n"), qPrintable(prompts().last().text));
    QCOMPARE(spiel(3).section('|', 0, 1), QString("2 0 3 0|2 : 0"));
    QCOMPARE(toreVon(plan).section(" | ", 0, 0), QString("701 20, 703 50"));
    db::Query b(
        {{SpielplanVerz, "Bericht"}},
        "SELECT SpielerNr, Tore, Vorarbeit FROM Bericht WHERE PlanID = ? AND SpielNr = 3 ORDER BY SpielerNr",
        {plan});
    QStringList zaehler;
    for (b.open(); !b.eof(); b.next())
        zaehler << QStringLiteral("%1:%2/%3")
                       .arg(b.asInt("SpielerNr"))
                       .arg(b.asInt("Tore"))
                       .arg(b.asInt("Vorarbeit"));
    // The goal page counts no assist on an own goal.
    QCOMPARE(zaehler.join(' '), QString("701:1/0 702:0/0 703:0/0"));
}

void TestErgebnisFenster::ergebnisGeleertMitBericht_data() {
    QTest::addColumn<bool>("ja");
    QTest::newRow("Ja") << true;
    QTest::newRow("Nein") << false;
}

// A result emptied in a game with a report asks first, naming the report: Ja stores no result and
// no report (no statistic counts a report of a game not played), Nein keeps result and report.
void TestErgebnisFenster::ergebnisGeleertMitBericht() {
    QFETCH(bool, ja);
    TempProgramFolder folder;
    const int plan = liga();
    vierTore(plan);
    TStartErgTab w;
    testsupport::showWindow(&w);
    QCOMPARE(w.sitzung().aktSpieltag, 2);
    const auto& z = w.zeile(1);
    QCOMPARE(z.toreHeim->text(), QString("3"));
    // Delete in a result box empties the row's scores.
    z.toreHeim->setFocus(Qt::TabFocusReason);
    QTest::keyClick(z.toreHeim, Qt::Key_Delete);
    QCOMPARE(z.toreHeim->text() + ":" + z.toreGast->text(), QString(":"));
    // Without a result the report itself has to go, so the question differs from the one about
    // goals that do not fit. It is asked once, and the goals are not listed.
    prompts().expect("Diese Spiele haben dann kein Ergebnis mehr", ja ? ui::Yes : ui::No);
    testsupport::click(w.btnSpeichern);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().count(), 1);
    QCOMPARE(
        prompts().last().text,
        QString("Diese Spiele haben dann kein Ergebnis mehr; ihre Spielberichte werden gelöscht:\n\n"
                "Spiel Nr. 3 (%1 - %2): Spielbericht\n\n"
                "Möchten Sie fortfahren? Mit \"Nein\" bleibt das bisherige Ergebnis erhalten.")
            .arg(AktVereinListe[verein(plan, "Verein1")].Name, AktVereinListe[verein(plan, "Verein2")].Name));
    // With "Nein" the game is the prepared one, including the points left by the league builder.
    // With "Ja" goals and points read as in a game never played.
    QCOMPARE(spiel(3).section('|', 0, 1), ja ? QString("-1 -1 0 0|") : QString("3 1 1 1|3 : 1"));
    int berichtZeilen = 0;
    for (const char* t : {"Bericht", "Torschuetzen"}) {
        db::Query q({{SpielplanVerz, t}},
                    QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE PlanID = ? AND SpielNr = 3").arg(t),
                    {plan});
        q.open();
        berichtZeilen += q.asInt("n");
    }
    // The report consists of 3 player rows and 4 goals, 7 in all. After "Ja" both tables have to
    // be empty for this game; a rest in one of them would show as a number between.
    QCOMPARE(berichtZeilen, ja ? 0 : 7);
    QCOMPARE(z.toreHeim->text() + ":" + z.toreGast->text(), ja ? QString(":") : QString("3:1"));
}

void TestErgebnisFenster::verlaengerungNachEntschiedenenNeunzig_data() {
    QTest::addColumn<QString>("neunzig");     // stored 90 minutes
    QTest::addColumn<QString>("gespeichert"); // Zusatz | Tore90V1 Tore90V2 stored afterwards
    // The final score is 1 : 2 in both rows. If it already stood after 90 minutes, the game was
    // over then and the text is emptied; if it stood 1 : 1, the second away goal fell in extra
    // time and "n.V." is kept.
    QTest::newRow("decided after 90 minutes: no extra time") << "1:2"
                                                             << "|1 2";
    QTest::newRow("level after 90 minutes: extra time stays") << "1:1"
                                                              << "n.V.|1 1";
}

// "n.V." typed for 1 : 2 where the stored 90 minutes decided the game with that score is emptied:
// the game had no extra time. Level 90 minutes keep it.
void TestErgebnisFenster::verlaengerungNachEntschiedenenNeunzig() {
    QFETCH(QString, neunzig);
    QFETCH(QString, gespeichert);
    TempProgramFolder folder;
    const int plan = liga();
    sql(SpielplanVerz, "Spielplan",
        "UPDATE Spielplan SET ToreV1 = 1, ToreV2 = 2, ToreV1Orig = 1, ToreV2Orig = 2, ErgText = '1 : 2', "
        "Tore90V1 = ?, Tore90V2 = ? WHERE PlanID = ? AND SpielNr = 3",
        {neunzig.section(':', 0, 0).toInt(), neunzig.section(':', 1, 1).toInt(), plan});
    TStartErgTab w;
    testsupport::showWindow(&w);
    testsupport::click(w.chkZusatz);
    const auto& z = w.zeile(1);
    QCOMPARE(z.toreHeim->text() + ":" + z.toreGast->text(), QString("1:2"));
    // The user types the same text in both rows; only the stored score after 90 minutes differs
    // and decides what is saved.
    testsupport::type(z.zusatz, "n.V.");
    testsupport::click(w.btnSpeichern);
    db::Query q(
        {{SpielplanVerz, "Spielplan"}},
        "SELECT Zusatz, Tore90V1, Tore90V2, ToreV1, ToreV2 FROM Spielplan WHERE PlanID = ? AND SpielNr = 3",
        {plan});
    q.open();
    // The score after 90 minutes must come through the save unchanged, since it is the value the
    // decision was based on. The check of the box at the end shows that the dropped text does not
    // remain on the screen.
    QCOMPARE(QString("%1|%2 %3").arg(q.asString("Zusatz")).arg(q.asInt("Tore90V1")).arg(q.asInt("Tore90V2")),
             gespeichert);
    QCOMPARE(QString("%1 : %2").arg(q.asInt("ToreV1")).arg(q.asInt("ToreV2")), QString("1 : 2"));
    QCOMPARE(z.zusatz->text(), gespeichert.section('|', 0, 0));
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the code
// generated by moc for it is included after it in the same file.
ZELTRA_TEST_MAIN(TestErgebnisFenster)
#include "tst_entry_window.moc"
