/*
 * Drives the window TFreundschaft with simulated clicks and keys and checks what reaches the
 * database, the list, the prompts and the printed report. Each test first creates a temporary
 * program folder and then the master data, because games refer to clubs, pitches and referees by
 * key. Games arrive on two paths: eingeben types them into the window, while fixture stores them
 * through the logic functions without it. Stored results are read back by SQL with feld and
 * anzahl, independently of what the window shows. An expected prompt has to be registered before
 * the click that raises it.
 */
#include "core/globals.h"
#include "core/value_combo.h"
#include "cup/other/other_matches_logic.h"
#include "cup/other/other_matches_window.h"
#include "matchreports/report/substitutions_logic.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/report/report.h"
#include "platform/ui/status_line.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/groups.h"
#include "platform/widgets/shape_button.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/master_data.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/radio_groups.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStatusBar>

using testsupport::addClub;
using testsupport::appendRow;
using testsupport::chooseEntry;
using testsupport::prompts;
using testsupport::runner;
using testsupport::TempProgramFolder;
using namespace sonstige;

namespace {

// Master data: three clubs (besides the placeholder club), pitches, referees.
struct Stamm {
    // Keys returned when the rows were added. Tests compare them with stored references, for
    // example PlatzNr with platzSued, instead of assuming fixed numbers.
    int nord = 0, sued = 0, west = 0;
    int platzSued = 0, platzNord = 0;
    int schiri = 0;
    Stamm() {
        nord = addClub("SV Nord");
        sued = addClub("FC Süd");
        west = addClub("TuS West");
        platzSued = appendRow(StammVerz, "Platz", {{"PlBezeichnung", "Südstadion"}, {"PlVerein", sued}});
        platzNord = appendRow(StammVerz, "Platz", {{"PlBezeichnung", "Am Nordwall"}, {"PlVerein", nord}});
        schiri = appendRow(StammVerz, "Schiri", {{"SRName", "Pfeifer"}, {"SRVorname", "Paul"}});
        // Abel is added after Pfeifer on purpose: firstOpeningCreatesThePlan expects "Abel Anna"
        // as the first named referee, which holds only if the box sorts by name and not by order
        // of entry. The two pitches above are added in reverse order for the same reason.
        appendRow(StammVerz, "Schiri", {{"SRName", "Abel"}, {"SRVorname", "Anna"}});
    }
};

// Reads one value straight from a table. Table, field and condition are pasted into the SQL text,
// so they must be valid SQL; only the entries of p are bound to the question marks. If no row
// matches, the result is an invalid QVariant, whose toInt() is 0, so a comparison with 0 cannot
// tell a missing row from a stored zero. If several rows match, the first one counts, and no order
// is set.
QVariant feld(const QString& folder, const QString& table, const QString& field, const QString& where,
              const QVariantList& p) {
    db::Query q({{folder, table}}, QStringLiteral("SELECT %1 AS v FROM %2 WHERE %3").arg(field, table, where),
                p);
    q.open();
    return q.isEmpty() ? QVariant() : q.value(QStringLiteral("v"));
}
// COUNT(*) goes in as the field name. An aggregate without grouping gives one row even when
// nothing matches, so a 0 from here is a real count, unlike a 0 from feld.
int anzahl(const QString& folder, const QString& table, const QString& where, const QVariantList& p) {
    return feld(folder, table, QStringLiteral("COUNT(*)"), where, p).toInt();
}
int spiele(int plan) {
    return anzahl(SpielplanVerz, "Spielplan", "PlanID = ?", {plan});
}
// Reads the counter from the first row of Ini. setZaehlerstand has no WHERE clause and changes
// every row, so what it sets is what this function reads.
int zaehlerstand() {
    db::Table ini(StammVerz, "Ini");
    ini.open();
    ini.first();
    return ini.asInt("LetzteSpNrFreundschaft");
}
void setZaehlerstand(int n) {
    db::execSql({{StammVerz, "Ini"}}, "UPDATE Ini SET LetzteSpNrFreundschaft = ?", {n});
}

// Replaces the content of a box by real key events, so the box's own key handling runs, which
// setText would bypass. The old text is removed first, and the cursor then goes to the start,
// which matters for a box with a fixed form such as the date, where digits fill places from the
// left. An empty text just clears the box.
void typeInto(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->selectAll();
    e->del();
    e->home(false);
    QTest::keyClicks(e, text);
}

// A game entered through the window as the user does it.
struct Spiel {
    // The tests fill this struct by position and leave out trailing fields, which then stay empty.
    // As all ten are strings, a changed order would still compile and would silently put values
    // into the wrong boxes.
    QString heim{}, ausw{}, tore1{}, tore2{}, hz1{}, hz2{}, datum{}, zeit{}, zuschauer{}, zusatz{};
};
// Empty club names leave the current choice alone, but an empty text in any other field clears its
// box. That includes the date, which the window presets with today for a new game: a Spiel without
// datum is therefore entered without a date. Match type, pitch and referee are not touched, so
// tests choose them separately.
void eingeben(TFreundschaft& w, const Spiel& s) {
    if (!s.heim.isEmpty()) chooseEntry(w.cmbVerein1, s.heim);
    if (!s.ausw.isEmpty()) chooseEntry(w.cmbVerein2, s.ausw);
    for (auto [e, t] : {std::pair{w.edToreHeim, s.tore1},
                        {w.edToreAusw, s.tore2},
                        {w.edHzHeim, s.hz1},
                        {w.edHzAusw, s.hz2},
                        {w.edZuschauer, s.zuschauer}})
        typeInto(e, t);
    typeInto(w.edZeit, s.zeit);
    typeInto(w.EdDatum, s.datum);
    // Sets the note without key events, so a single "v" given here would stay "v". Tests that need
    // the short form to turn into "n.V." type the key themselves after this call, when the box is
    // already empty.
    w.edZusatz->setText(s.zusatz);
}

// A game written through the logic, for list fixtures.
int fixture(int plan, int art, int heim, int ausw, const QString& datum, const QString& zeit,
            const QString& tore1 = QString(), const QString& tore2 = QString()) {
    Eingabe e;
    e.Spielart = art;
    e.Verein1Stamm = heim;
    e.Verein2Stamm = ausw;
    e.Datum = datum;
    e.Zeit = zeit;
    e.ToreHeim = tore1;
    e.ToreAusw = tore2;
    // The check returns a message for bad input and an empty text for good input. qFatal ends the
    // whole test program, so a wrong fixture cannot pass for a failed expectation later in a test.
    if (!EingabePruefen(e).isEmpty()) qFatal("bad fixture");
    // Returns the row's Zaehler, which identifies the stored row in later queries. It is a
    // different column from SpielNr, the number the user sees.
    return SpielSpeichern(plan, e, 0).Zaehler;
}

// The listed rows as "home-away" texts.
QStringList paarungen(TFreundschaft& w) {
    QStringList l;
    // Row 0 is the header. A list without games still has one blank row below it, so rows without
    // a home club are skipped and an empty list gives no texts.
    for (int r = 1; r < w.G->rowCount(); ++r)
        if (!w.G->cell(ColHeim, r).isEmpty()) l << w.G->cell(ColHeim, r) + "-" + w.G->cell(ColAusw, r);
    return l;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once for each row. A new test has to be declared here, since Qt
// Test finds it through the slot list.
class TestOtherMatches : public QObject {
    Q_OBJECT
private slots:
    void twoCopiesOnOneGame();
    void firstOpeningCreatesThePlan();
    void lowestPlanOfSeveral();
    void numbersFollowTheCounter();
    void storedFields();
    void savedBoxesShowWhatIsStored();
    void typedOverWhatABoxShows_data();
    void typedOverWhatABoxShows();
    void listShowsExtraTime_data();
    void listShowsExtraTime();
    void badInputStoresNothing_data();
    void badInputStoresNothing();
    void modes();
    void typedGameAsksBeforeItIsLeft_data();
    void typedGameAsksBeforeItIsLeft();
    void ownClubAndPitch();
    void listOrdersAndFilters_data();
    void listOrdersAndFilters();
    void search();
    void deleteGameWithItsReport();
    void correctionFollowsTheReport_data();
    void correctionFollowsTheReport();
    void matchTypes();
    void matchReport();
    void keys();
    void print();
    void look();
};

// The first window in a fresh folder has to create the single plan row of type F. A second window
// then has to find that row and not add another. The first window lives in its own block, so it is
// gone before the second one is built.
void TestOtherMatches::firstOpeningCreatesThePlan() {
    TempProgramFolder pf;
    Stamm s;
    int plan = 0;
    {
        TFreundschaft w;
        testsupport::showWindow(&w);
        QCOMPARE(w.windowTitle(), QString("sonstige Spiele"));
        plan = w.planNummer();
        QVERIFY(plan > 0);
        db::Query q({{SpielplanVerz, "PlanID"}}, "SELECT * FROM PlanID WHERE PlanTyp = 'F'");
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.asInt("IDNr"), plan);
        QCOMPARE(q.asString("Bezeichnung"), QString("sonstige Spiele"));
        QCOMPARE(q.asString("StaffelTyp"), QString("0"));
        // A date that was not set reads back as -1.0, the same value storedFields sees for a game
        // whose date box was emptied.
        QCOMPARE(q.asDouble("Erstellt"), -1.0);
        QVERIFY(q.asBool("Tordifferenz"));
        QVERIFY(!q.asBool("Dreipunkte"));
        QCOMPARE(q.asInt("Spieldauer"), 0);
        QCOMPARE(q.asString("Spielzeit"), QString());
        // The opening state: entry controls closed (the note too: what it took would belong to no
        // game), only the type panel usable.
        QCOMPARE(w.PageControl1->currentWidget(), w.TabEingabe);
        // The element type is spelled out because the controls are pointers to different classes,
        // from which a plain braced list cannot deduce a common type. On failure the object name
        // tells which control was in the wrong state.
        for (QWidget* c : std::initializer_list<QWidget*>{
                 w.cmbSpielart, w.cmbVerein1, w.cmbVerein2, w.edToreHeim, w.EdDatum, w.edZeit, w.edZuschauer,
                 w.edZusatz, w.cmbPlatz, w.cmbSchiri, w.btnSpeichern, w.btnSpielbericht, w.btnDruck,
                 w.btnSpielLoeschen, w.btnSpielAnzeigen})
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
        for (QWidget* c : std::initializer_list<QWidget*>{w.edSpielart, w.btnSpielartSpeichern,
                                                          w.btnSpielartLoeschen, w.btnNeu, w.btnLaden})
            QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
        // Clubs by name, the pitch and referee lists behind an empty entry.
        QCOMPARE(w.cmbVerein1->itemText(0), QString("FC Süd"));
        QCOMPARE(w.cmbAuswahlHeim->itemText(0), QString());
        // The empty entry of the filter carries the value "0" and not an empty string. Item and
        // value lists thus stay aligned from index 0 on.
        QCOMPARE(w.cmbAuswahlHeim->ValueList().first(), QString("0"));
        QCOMPARE(w.cmbSchiri->itemText(1), QString("Abel Anna"));
        QCOMPARE(w.cmbPlatz->itemText(1), QString("Am Nordwall"));
        QCOMPARE(w.cmbSpielart->itemText(1), QString("Freundschaftsspiel"));
    }
    // This window is never shown, so the plan number must already be known once the constructor
    // has finished.
    TFreundschaft again;
    QCOMPARE(again.planNummer(), plan);
    QCOMPARE(anzahl(SpielplanVerz, "PlanID", "PlanTyp = 'F'", {}), 1);
}

void TestOtherMatches::lowestPlanOfSeveral() {
    TempProgramFolder pf;
    Stamm s;
    // The league plan is added first and so stands ahead of both F plans. Taking the first plan
    // without looking at its type would pick this one and fail the test.
    appendRow(SpielplanVerz, "PlanID", {{"Bezeichnung", "Kreisliga"}, {"PlanTyp", "S"}, {"StaffelTyp", "S"}});
    const int erster = appendRow(SpielplanVerz, "PlanID", {{"PlanTyp", "F"}, {"StaffelTyp", "0"}});
    appendRow(SpielplanVerz, "PlanID", {{"PlanTyp", "F"}, {"StaffelTyp", "0"}});
    TFreundschaft w;
    testsupport::showWindow(&w);
    QCOMPARE(w.planNummer(), erster);
    // Still two plans of type F: the window used an existing one and added none.
    QCOMPARE(anzahl(SpielplanVerz, "PlanID", "PlanTyp = 'F'", {}), 2);
    testsupport::click(w.btnNeu);
    eingeben(w, {"SV Nord", "FC Süd", "1", "0"});
    testsupport::click(w.btnSpeichern);
    QCOMPARE(spiele(erster), 1);
    // A game saved without its plan number would turn up under plan 0.
    QCOMPARE(spiele(0), 0);
}

// Follows the counter through a whole life cycle. It starts at 41, the first game takes 42, saving
// that game again takes nothing, the second game takes 43, and after that one is deleted the next
// game takes 44.
void TestOtherMatches::numbersFollowTheCounter() {
    TempProgramFolder pf;
    Stamm s;
    setZaehlerstand(41);
    TFreundschaft w;
    testsupport::showWindow(&w);
    const int plan = w.planNummer();
    testsupport::click(w.btnNeu);
    eingeben(w, {"SV Nord", "FC Süd", "2", "1", "", "", "01022027"});
    testsupport::click(w.btnSpeichern);
    QCOMPARE(zaehlerstand(), 42);
    // A second save of the same game updates it.
    typeInto(w.edToreAusw, "3");
    testsupport::click(w.btnSpeichern);
    QCOMPARE(spiele(plan), 1);
    // Looking the row up by number 42 shows that the second save changed the result and kept the
    // number.
    QCOMPARE(feld(SpielplanVerz, "Spielplan", "ErgText", "SpielNr = 42", {}).toString(), QString("2 : 3"));
    testsupport::click(w.btnNeu);
    eingeben(w, {"TuS West", "FC Süd", "", "", "", "", "02022027"});
    testsupport::click(w.btnSpeichern);
    QCOMPARE(zaehlerstand(), 43);
    QCOMPARE(feld(SpielplanVerz, "Spielplan", "SpielNr", "Verein1Stamm = ?", {s.west}).toInt(), 43);
    // Deleting the last game does not give its number again.
    testsupport::click(w.btnLaden);
    // The list puts the latest date first, so the game of 2 February stands above the one of 1
    // February. Loading marks row 1, and the delete below therefore hits number 43.
    QCOMPARE(paarungen(w), (QStringList{"TuS West-FC Süd", "SV Nord-FC Süd"}));
    prompts().expect("wirklich gelöscht", ui::Yes);
    testsupport::click(w.btnSpielLoeschen);
    QCOMPARE(spiele(plan), 1);
    testsupport::click(w.btnNeu);
    eingeben(w, {"TuS West", "SV Nord", "0", "0"});
    testsupport::click(w.btnSpeichern);
    // The deleted game was the only one with TuS West at home, so this condition finds just the
    // new row. Number 44 shows that the counter is used, since the highest stored number is 42 at
    // this point.
    QCOMPARE(feld(SpielplanVerz, "Spielplan", "SpielNr", "Verein1Stamm = ?", {s.west}).toInt(), 44);
    QCOMPARE(zaehlerstand(), 44);
}

// After "speichern" the boxes show the game as stored: "02" typed is 2 stored.
void TestOtherMatches::savedBoxesShowWhatIsStored() {
    TempProgramFolder pf;
    Stamm s;
    TFreundschaft w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnNeu);
    eingeben(w, {"SV Nord", "FC Süd", "02", "01", "01", "00", "14032027", "18:30", "0120"});
    testsupport::click(w.btnSpeichern);
    // The condition 1 = 1 is enough because the table holds a single game here.
    QCOMPARE(feld(SpielplanVerz, "Spielplan", "ToreV1", "1 = 1", {}).toInt(), 2);
    QCOMPARE(feld(SpielplanVerz, "Spielplan", "ErgText", "1 = 1", {}).toString(), QString("2 : 1"));
    // Comparing all boxes as one list shows every value at once when something differs. Typed were
    // 02, 01, 01, 00 and 0120; the half-time "00" has to become "0" and must not be emptied.
    QCOMPARE((QStringList{w.edToreHeim->text(), w.edToreAusw->text(), w.edHzHeim->text(), w.edHzAusw->text(),
                          w.edZuschauer->text()}),
             (QStringList{"2", "1", "1", "0", "120"}));
}

// The list shows a result after extra time with its "n.V." or "n.E.", typed by its key, whole
// in its column; a game without result shows none.
void TestOtherMatches::listShowsExtraTime_data() {
    QTest::addColumn<QStringList>("tore");
    QTest::addColumn<QString>("taste");
    QTest::addColumn<QString>("liste");
    QTest::newRow("nach Verlängerung") << QStringList{"3", "2"} << "v"
                                       << "3 : 2 n.V.";
    // Two digits on each side plus the note make the widest text among the rows, which is what the
    // width check in the test needs.
    QTest::newRow("nach Elfmeterschießen") << QStringList{"10", "10"} << "e"
                                           << "10 : 10 n.E.";
    QTest::newRow("nach 90 Minuten") << QStringList{"1", "0"} << ""
                                     << "1 : 0";
}
void TestOtherMatches::listShowsExtraTime() {
    QFETCH(QStringList, tore);
    QFETCH(QString, taste);
    QFETCH(QString, liste);
    TempProgramFolder pf;
    Stamm s;
    TFreundschaft w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnNeu);
    eingeben(w, {"SV Nord", "FC Süd", tore[0], tore[1], "", "", "14032027", "18:30", ""});
    // The key is typed after eingeben, which would otherwise overwrite the note with its own empty
    // text. For the row without a key the box stays empty.
    if (!taste.isEmpty()) testsupport::type(w.edZusatz, taste);
    testsupport::click(w.btnSpeichern);
    testsupport::click(w.btnLaden);
    QCOMPARE(w.G->rowTexts(1).value(5), liste);
    const QFontMetrics fm(w.G->font());
    // Measures the text in the grid's own font. It must be strictly narrower than the column,
    // otherwise the note at the end would be cut off.
    QVERIFY(fm.horizontalAdvance(liste) < w.G->colWidth(5));
}

// Stores a goalless draw, because 0 is the value most easily confused with nothing entered: a
// result of 0 has to be stored as 0, while a missing one is stored as -1. The same game is then
// shown, emptied in part and saved twice more to check that editing keeps both the row and its
// number.
void TestOtherMatches::storedFields() {
    TempProgramFolder pf;
    Stamm s;
    TFreundschaft w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnNeu);
    chooseEntry(w.cmbSpielart, "Freundschaftsspiel");
    eingeben(w, {"SV Nord", "FC Süd", "0", "0", "0", "0", "14032027", "18:30", "", "n.E."});
    chooseEntry(w.cmbSchiri, "Pfeifer Paul");
    chooseEntry(w.cmbPlatz, "Südstadion");
    testsupport::click(w.btnSpeichern);
    // The spectators were left empty; after saving, the box shows the stored 0.
    QCOMPARE(w.edZuschauer->text(), QString("0"));
    db::Query q({{SpielplanVerz, "Spielplan"}}, "SELECT * FROM Spielplan WHERE PlanID = ?", {w.planNummer()});
    q.open();
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.asString("ErgText"), QString("0 : 0"));
    for (const char* f : {"ToreV1",     "ToreV2",     "ToreHzV1",     "ToreHzV2",    "ToreV1Orig",
                          "ToreV2Orig", "ToreV1Wert", "ToreV2Wert",   "GToreV1Wert", "GToreV2Wert",
                          "PktV1",      "PktV2",      "Spieltag",     "Verein1",     "Verein2",
                          "Zuschauer",  "PokalHeim",  "SpielNrRueck", "FpGelbHeim",  "Linie1"}) {
        // The check for null stands apart from the comparison and names the field on failure,
        // whereas the comparison alone would print only two numbers without saying which column
        // they belong to.
        QVERIFY2(!q.isNull(f), f);
        QCOMPARE(q.asInt(f), 0);
    }
    // A shoot-out: the window has no 90 minutes, and they are not the final result.
    QCOMPARE(q.asInt("Tore90V1"), -1);
    QCOMPARE(q.asInt("Tore90V2"), -1);
    QCOMPARE(q.asInt("Verein1Stamm"), s.nord);
    QCOMPARE(q.asInt("Verein2Stamm"), s.sued);
    QCOMPARE(q.asDate("DatumAngesetzt"), QDate(2027, 3, 14));
    // One date box fills both columns, so Datum and DatumAngesetzt have to agree. They are also
    // emptied together further down.
    QCOMPARE(q.asDate("Datum"), QDate(2027, 3, 14));
    QCOMPARE(q.asString("Zeit"), QString("18:30"));
    QCOMPARE(q.asString("Zusatz"), QString("n.E."));
    QCOMPARE(q.asInt("SchiriNr"), s.schiri);
    QCOMPARE(q.asInt("PlatzNr"), s.platzSued);
    QCOMPARE(q.asInt("Spielart"), 1);
    QCOMPARE(q.asInt("SpielNr"), 1);
    QVERIFY(!q.asBool("WertOpt"));
    // The flag has to be stored as false and not left null, hence two checks.
    QVERIFY(!q.isNull("Ausg"));
    QVERIFY(!q.asBool("Ausg"));
    // The list shows the goalless draw like any result, decided on penalties.
    testsupport::click(w.btnLaden);
    // Only the first seven columns are compared. The result column joins the goals and the note to
    // "0 : 0 n.E.", while the next column holds the half-time result without a note.
    QCOMPARE(w.G->rowTexts(1).mid(0, 7), (QStringList{"Freundschaftsspiel", "14.03.2027", "18:30", "SV Nord",
                                                      "FC Süd", "0 : 0 n.E.", "0 : 0"}));
    // An empty date stores none and shows none; an edited game keeps its number.
    testsupport::click(w.btnSpielAnzeigen);
    QCOMPARE(w.edToreHeim->text(), QString("0"));
    QCOMPARE(w.cmbPlatz->currentText(), QString("Südstadion"));
    QCOMPARE(w.cmbSchiri->currentText(), QString("Pfeifer Paul"));
    QCOMPARE(w.edZusatz->text(), QString("n.E."));
    typeInto(w.EdDatum, "");
    typeInto(w.edHzHeim, "");
    typeInto(w.edHzAusw, "");
    testsupport::click(w.btnSpeichern);
    // Opening the query again runs it anew. Without this the comparisons below would look at the
    // row as it was read before the save.
    q.open();
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.asDouble("Datum"), -1.0);
    QCOMPARE(q.asDouble("DatumAngesetzt"), -1.0);
    QCOMPARE(q.asInt("ToreHzV1"), -1);
    QCOMPARE(q.asInt("SpielNr"), 1);
    // The list is not loaded again by a click here, so this also shows that saving refreshes it.
    QCOMPARE(w.G->cell(ColDatum, 1), QString());
    QCOMPARE(w.G->cell(ColHalbzeit, 1), QString());
    // A time typed with one hour digit or a dot is stored as hh:mm.
    testsupport::click(w.btnSpielAnzeigen);
    // A dot is accepted between hours and minutes and the hour is padded, so 9.30 becomes 09:30.
    // Digits without a separator, such as 1500, are refused in badInputStoresNothing.
    typeInto(w.edZeit, "9.30");
    testsupport::click(w.btnSpeichern);
    q.open();
    QCOMPARE(q.asString("Zeit"), QString("09:30"));
}

void TestOtherMatches::typedOverWhatABoxShows_data() {
    QTest::addColumn<QString>("datum");     // typed from the start of the date shown
    QTest::addColumn<QString>("zuschauer"); // typed over the 120 shown, selected
    QTest::addColumn<QDate>("storedDate");
    QTest::addColumn<int>("storedSpectators");
    QTest::addColumn<QString>("said");
    const QString sechs = QStringLiteral(
        "„.“ wurde nicht übernommen: dieses Feld nimmt nur eine Zahl mit höchstens sechs Ziffern. Geben Sie "
        "eine gültige Eingabe ein.");
    QTest::newRow("a date over the date shown") << "14032027"
                                                << "" << QDate(2027, 3, 14) << 120 << "";
    // Typing stops at the refused character. The "1" has already replaced the selected 120 when
    // the dot arrives; the refusal takes the begun number back, so 120 is shown and stored again.
    QTest::newRow("1.234 spectators") << ""
                                      << "1." << QDate(2027, 5, 1) << 120 << sechs;
    QTest::newRow("1234 spectators") << ""
                                     << "1234" << QDate(2027, 5, 1) << 1234 << "";
    // The "1" goes over the first digit of 01.05.2027, which alone would make it 11.05.2027. The
    // refused "x" takes that digit back too, so 1 May stays.
    QTest::newRow("a letter in the date")
        << "1x"
        << "" << QDate(2027, 5, 1) << 120
        << QStringLiteral(
               "„x“ wurde nicht übernommen: dieses Feld nimmt nur Ziffern in der Form „__.__.____“. "
               "Geben Sie eine gültige Eingabe ein.");
}

// A date typed over the date a box shows is taken digit by digit; a number the spectators' box
// refuses leaves what it showed before the number began, and what is stored is what is shown.
void TestOtherMatches::typedOverWhatABoxShows() {
    QFETCH(QString, datum);
    QFETCH(QString, zuschauer);
    QFETCH(QDate, storedDate);
    QFETCH(int, storedSpectators);
    QFETCH(QString, said);
    TempProgramFolder pf;
    Stamm s;
    TFreundschaft w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnNeu);
    eingeben(w, {"SV Nord", "FC Süd", "2", "1", "", "", "01052027", "18:30", "120"});
    // Unlike typeInto, this clears nothing. The empty text types no digits, and Home then puts the
    // cursor before the first digit, so what follows is written over the date that the box still
    // shows.
    testsupport::type(w.EdDatum, QString());
    testsupport::key(&w, Qt::Key_Home);
    testsupport::type(w.EdDatum, datum);
    testsupport::type(w.edZuschauer, QString());
    // Ctrl+A selects the 120, so the first digit typed replaces it. In rows without a spectator
    // text nothing follows and the 120 remains.
    testsupport::key(&w, Qt::Key_A, Qt::ControlModifier);
    testsupport::type(w.edZuschauer, zuschauer);
    QCOMPARE(w.EdDatum->text(), storedDate.toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(w.edZuschauer->text(), QString::number(storedSpectators));
    // The status line may not exist as long as nothing was said, which counts as an empty message.
    QCOMPARE(ui::statusLine(&w) ? ui::statusLine(&w)->currentMessage() : QString(), said);
    testsupport::click(w.btnSpeichern);
    // A refused key is reported in the status line only; neither typing nor saving may raise a
    // prompt.
    QCOMPARE(prompts().count(), 0);
    QCOMPARE(feld(SpielplanVerz, "Spielplan", "Zuschauer", "1 = 1", {}).toInt(), storedSpectators);
    db::Query q({{SpielplanVerz, "Spielplan"}}, "SELECT * FROM Spielplan WHERE PlanID = ?", {w.planNummer()});
    q.open();
    QCOMPARE(q.asDate("Datum"), storedDate);
}

// Each row breaks one rule and leaves the rest acceptable, so the message can be traced to that
// rule. The last column holds only a characteristic part of the expected message.
void TestOtherMatches::badInputStoresNothing_data() {
    QTest::addColumn<QString>("heim");
    QTest::addColumn<QString>("ausw");
    QTest::addColumn<QString>("tore1");
    QTest::addColumn<QString>("tore2");
    QTest::addColumn<QString>("hz1");
    QTest::addColumn<QString>("datum");
    QTest::addColumn<QString>("zeit");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("home goals only") << "SV Nord"
                                     << "FC Süd"
                                     << "2"
                                     << ""
                                     << ""
                                     << "01012027"
                                     << ""
                                     << "nur ein Torfeld";
    QTest::newRow("away goals only") << "SV Nord"
                                     << "FC Süd"
                                     << ""
                                     << "0"
                                     << ""
                                     << ""
                                     << ""
                                     << "nur ein Torfeld";
    QTest::newRow("half-time home only") << "SV Nord"
                                         << "FC Süd"
                                         << "1"
                                         << "1"
                                         << "1"
                                         << ""
                                         << ""
                                         << "Halbzeitergebnisses";
    // All eight digits are there, but February has no 31st. The next row covers the other way to
    // fail, a date whose year is cut short.
    QTest::newRow("impossible date") << "SV Nord"
                                     << "FC Süd"
                                     << "1"
                                     << "1"
                                     << ""
                                     << "31022027"
                                     << ""
                                     << "Das Datum ist ungültig";
    QTest::newRow("incomplete date") << "SV Nord"
                                     << "FC Süd"
                                     << ""
                                     << ""
                                     << ""
                                     << "010120"
                                     << ""
                                     << "Das Datum ist ungültig";
    QTest::newRow("hour 25") << "SV Nord"
                             << "FC Süd"
                             << ""
                             << ""
                             << ""
                             << ""
                             << "25:00"
                             << "Anstoßzeit ist ungültig";
    QTest::newRow("time without colon") << "SV Nord"
                                        << "FC Süd"
                                        << ""
                                        << ""
                                        << ""
                                        << ""
                                        << "1500"
                                        << "Anstoßzeit ist ungültig";
    QTest::newRow("same club") << "FC Süd"
                               << "FC Süd"
                               << ""
                               << ""
                               << ""
                               << ""
                               << ""
                               << "derselbe Verein";
}

void TestOtherMatches::badInputStoresNothing() {
    QFETCH(QString, heim);
    QFETCH(QString, ausw);
    QFETCH(QString, tore1);
    QFETCH(QString, tore2);
    QFETCH(QString, hz1);
    QFETCH(QString, datum);
    QFETCH(QString, zeit);
    QFETCH(QString, meldung);
    TempProgramFolder pf;
    Stamm s;
    TFreundschaft w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnNeu);
    eingeben(w, {heim, ausw, tore1, tore2, hz1, "", datum, zeit});
    // Registered before the click, because the prompt appears and must be answered while the click
    // is still being handled.
    prompts().expect(meldung, ui::Ok);
    testsupport::click(w.btnSpeichern);
    QCOMPARE(prompts().last().caption, QString("sonstige Spiele"));
    QCOMPARE(prompts().last().icon, ui::Icon::Warning);
    QCOMPARE(spiele(w.planNummer()), 0);
    // A refused game must not use up a number, or the series of game numbers would get gaps.
    QCOMPARE(zaehlerstand(), 0);
    // The window stays in entry mode, so the user can correct the input and save again.
    QCOMPARE(w.modus(), TFreundschaft::Modus::Neu);
}

void TestOtherMatches::modes() {
    TempProgramFolder pf;
    Stamm s;
    // Determining the plan before the window exists lets the fixture store its game first. The
    // window then uses the same plan.
    const int plan = PlanErmitteln();
    fixture(plan, 1, s.nord, s.sued, "01.05.2027", "15:00", "1", "2");
    TFreundschaft w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnNeu);
    QCOMPARE(w.modus(), TFreundschaft::Modus::Neu);
    QVERIFY(w.btnSpeichern->isEnabled() && w.cmbVerein1->isEnabled() && w.EdDatum->isEnabled());
    QVERIFY(w.edZusatz->isEnabled());
    QVERIFY(!w.btnSpielAnzeigen->isEnabled() && !w.btnSpielLoeschen->isEnabled() && !w.btnDruck->isEnabled());
    // A new game is preset with today's date, so a test that needs a game without a date has to
    // clear this box.
    QCOMPARE(w.EdDatum->text(), QDate::currentDate().toString("dd.MM.yyyy"));
    testsupport::click(w.btnLaden);
    QCOMPARE(w.modus(), TFreundschaft::Modus::Keiner);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabListe);
    QVERIFY(!w.btnSpeichern->isEnabled());
    QVERIFY(w.btnSpielAnzeigen->isEnabled() && w.btnSpielLoeschen->isEnabled() && w.btnDruck->isEnabled());
    // Loading marks a row, but the report button stays closed until a row is clicked.
    QVERIFY(!w.btnSpielbericht->isEnabled());
    testsupport::clickCell(w.G, w.G->indexOf(ColHeim, 1));
    QVERIFY(w.btnSpielbericht->isEnabled());
    // A double click takes the same way as the button for showing a game: it fills the entry page,
    // switches to it and sets the edit mode.
    testsupport::doubleClickCell(w.G, w.G->indexOf(ColHeim, 1));
    QCOMPARE(w.modus(), TFreundschaft::Modus::Bearbeiten);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabEingabe);
    QCOMPARE(w.cmbVerein1->currentText(), QString("SV Nord"));
    QCOMPARE(w.cmbVerein2->currentText(), QString("FC Süd"));
    QCOMPARE(w.edToreAusw->text(), QString("2"));
    QCOMPARE(w.EdDatum->text(), QString("01.05.2027"));
    QCOMPARE(w.edZeit->text(), QString("15:00"));
    QVERIFY(w.btnSpeichern->isEnabled() && w.btnSpielbericht->isEnabled());
    QVERIFY(!w.btnSpielAnzeigen->isEnabled());
    // Showing with an empty list does nothing.
    testsupport::click(w.btnLaden);
    chooseEntry(w.cmbAuswahlHeim, "TuS West");
    // Two rows with no game listed: the header and the blank row that an empty list keeps. The
    // click that follows meets this blank row and must not open an empty game for editing.
    QCOMPARE(w.G->rowCount(), 2);
    testsupport::click(w.btnSpielAnzeigen);
    QCOMPARE(w.modus(), TFreundschaft::Modus::Keiner);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabListe);
}

void TestOtherMatches::typedGameAsksBeforeItIsLeft_data() {
    QTest::addColumn<QString>("weg"); // the control that leaves the shown game
    QTest::addColumn<int>("antwort");
    // Four ways out times three answers give twelve rows, tagged for example "beenden, Nein".
    for (const char* weg : {"beenden", "Titelleiste", "neues Spiel", "Spiel laden"})
        for (auto [name, antwort] : {std::pair{"Abbrechen", ui::Cancel}, {"Nein", ui::No}, {"Ja", ui::Yes}})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(weg, name)))
                << QString(weg) << int(antwort);
}

// Changes one box of a stored game and tries to leave. Each way out has to ask exactly once, and
// the answer decides what happens to the typed 250: Ja stores it, Nein drops it, Abbrechen drops
// nothing and stays.
void TestOtherMatches::typedGameAsksBeforeItIsLeft() {
    QFETCH(QString, weg);
    QFETCH(int, antwort);
    TempProgramFolder pf;
    Stamm s;
    const int plan = PlanErmitteln();
    const int zaehler = fixture(plan, 1, s.nord, s.sued, "01.05.2027", "15:00", "1", "2");
    TFreundschaft w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnLaden);
    testsupport::clickCell(w.G, w.G->indexOf(ColHeim, 1));
    testsupport::click(w.btnSpielAnzeigen);
    typeInto(w.edZuschauer, "250");
    prompts().expect("Die Eingaben zu diesem Spiel wurden noch nicht gespeichert.\n\nJa speichert sie, Nein "
                     "verwirft sie, Abbrechen kehrt zur Eingabe zurück.",
                     ui::Button(antwort));
    if (weg == "beenden")
        testsupport::click(w.btnEnde);
    else if (weg == "Titelleiste")
        testsupport::closeByTitleBar(&w);
    else
        testsupport::click(weg == "neues Spiel" ? w.btnNeu : w.btnLaden);
    QCOMPARE(prompts().count(), 1);
    QCOMPARE(prompts().last().caption, QString("sonstige Spiele"));
    const int gespeichert =
        feld(SpielplanVerz, "Spielplan", "Zuschauer", "PlanID = ? AND Zaehler = ?", {plan, zaehler}).toInt();
    // The fixture gave no spectators, so the stored value was 0. It may turn into 250 for Ja
    // alone; Abbrechen keeps the 250 in the box but does not store it.
    QCOMPARE(gespeichert, antwort == ui::Yes ? 250 : 0);
    if (antwort == ui::Cancel) {
        QVERIFY(w.isVisible());
        QCOMPARE(w.PageControl1->currentWidget(), w.TabEingabe);
        QCOMPARE(w.edZuschauer->text(), QString("250"));
    }
}

void TestOtherMatches::ownClubAndPitch() {
    TempProgramFolder pf;
    Stamm s;
    // Set before the window is built, because the preset choices checked below come from this
    // value.
    StandardEigenerVerein = s.nord;
    TFreundschaft w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnNeu);
    // The placeholder club stands for none and is offered nowhere.
    for (QComboBox* c : {w.cmbVerein1, w.cmbVerein2, w.cmbSuchHeim, w.cmbSuchAusw, w.cmbAuswahlHeim}) {
        // Empty entries are left out, because some of these boxes start with one and the others do
        // not.
        QStringList texte;
        for (int i = 0; i < c->count(); ++i)
            if (!c->itemText(i).isEmpty()) texte << c->itemText(i);
        QCOMPARE(texte, (QStringList{"FC Süd", "SV Nord", "TuS West"}));
    }
    QCOMPARE(w.cmbVerein1->currentText(), QString("SV Nord"));
    // The own club is preset on both sides, since it may play at home or away. One of the two must
    // be changed before saving, as a game of a club against itself is refused.
    QCOMPARE(w.cmbVerein2->currentText(), QString("SV Nord"));
    QCOMPARE(w.cmbSuchHeim->currentText(), QString("SV Nord"));
    // The filter is not preset. With the own club in it, the list would open without the games of
    // the other clubs.
    QCOMPARE(w.cmbAuswahlHeim->currentText(), QString());
    // SV Nord has a pitch, yet presetting the club does not choose it. Only a choice made in a
    // club box sets the pitch.
    QCOMPARE(w.cmbPlatz->currentIndex(), 0);
    chooseEntry(w.cmbVerein1, "FC Süd");
    QCOMPARE(w.cmbPlatz->currentText(), QString("Südstadion"));
    // The away club sets the pitch of the home club too.
    chooseEntry(w.cmbPlatz, 0);
    // The pitch was set back to the empty entry just before. Choosing the away club brings back
    // Südstadion, the pitch of the home club FC Süd.
    chooseEntry(w.cmbVerein2, "TuS West");
    QCOMPARE(w.cmbPlatz->currentText(), QString("Südstadion"));
    chooseEntry(w.cmbVerein1, "TuS West");
    // TuS West has no pitch in the master data, so the box falls back to its empty entry and does
    // not keep the pitch of the club chosen before.
    QCOMPARE(w.cmbPlatz->currentIndex(), 0);
}

void TestOtherMatches::listOrdersAndFilters_data() {
    QTest::addColumn<int>("sortierung");
    QTest::addColumn<QString>("spielart");
    QTest::addColumn<QString>("heim");
    QTest::addColumn<QString>("von");
    QTest::addColumn<QString>("bis");
    QTest::addColumn<QStringList>("liste");
    // The four games as the test stores them: A on 10 May at 15:00, B on 10 May at 11:00, C on 1
    // March without a time, D without a date. A and C are of type Freundschaftsspiel, B and D of
    // type Turnier.
    const QString A = "SV Nord-FC Süd", B = "TuS West-SV Nord", C = "FC Süd-TuS West", D = "SV Nord-TuS West";
    // The latest day comes first, but within a day the earlier kick-off leads, so B at 11:00
    // stands before A at 15:00. The game without a date goes last.
    QTest::newRow("date and time") << 0 << ""
                                   << ""
                                   << ""
                                   << "" << QStringList{B, A, C, D};
    QTest::newRow("home club") << 1 << ""
                               << ""
                               << ""
                               << "" << QStringList{C, A, D, B};
    // Ordered by type name first. Within a type the order by date still holds, so A comes before
    // C, and B before the undated D.
    QTest::newRow("match type") << 2 << ""
                                << ""
                                << ""
                                << "" << QStringList{A, C, B, D};
    QTest::newRow("type") << 0 << "Turnier"
                          << ""
                          << ""
                          << "" << QStringList{B, D};
    // A limit on either side leaves out the undated game D, here as well as in the next row.
    QTest::newRow("from") << 0 << ""
                          << ""
                          << "01042027"
                          << "" << QStringList{B, A};
    QTest::newRow("to") << 0 << ""
                        << ""
                        << ""
                        << "31032027" << QStringList{C};
    // Both limits are inclusive: with 1 March as start and end, the game of that day stays in the
    // list.
    QTest::newRow("from and to") << 0 << ""
                                 << ""
                                 << "01032027"
                                 << "01032027" << QStringList{C};
    QTest::newRow("home") << 0 << ""
                          << "SV Nord"
                          << ""
                          << "" << QStringList{A, D};
    QTest::newRow("no match") << 0 << "Turnier"
                              << "FC Süd"
                              << ""
                              << "" << QStringList{};
}

void TestOtherMatches::listOrdersAndFilters() {
    QFETCH(int, sortierung);
    QFETCH(QString, spielart);
    QFETCH(QString, heim);
    QFETCH(QString, von);
    QFETCH(QString, bis);
    QFETCH(QStringList, liste);
    TempProgramFolder pf;
    Stamm s;
    QVERIFY(SpielartHinzufuegen("Turnier", {}));
    // The number of the new type is looked up by its name, so the test does not depend on how
    // numbers are given out.
    const int turnier = feld(StammVerz, "Spielart", "Nr", "Bezeichnung = 'Turnier'", {}).toInt();
    const int plan = PlanErmitteln();
    fixture(plan, 1, s.nord, s.sued, "10.05.2027", "15:00");
    fixture(plan, turnier, s.west, s.nord, "10.05.2027", "11:00");
    fixture(plan, 1, s.sued, s.west, "01.03.2027", "");
    fixture(plan, turnier, s.nord, s.west, "", "");
    // A game of a league is no other match.
    appendRow(SpielplanVerz, "Spielplan",
              {{"PlanID", plan + 1}, {"Verein1Stamm", s.nord}, {"Verein2Stamm", s.sued}, {"Spielart", 1}});
    TFreundschaft w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnLaden);
    // Order 0 is what the window starts with, so it is tested without touching the control.
    if (sortierung != 0) testsupport::chooseItem(w.chkSort, sortierung);
    if (!spielart.isEmpty()) chooseEntry(w.cmbSA, spielart);
    if (!heim.isEmpty()) chooseEntry(w.cmbAuswahlHeim, heim);
    if (!von.isEmpty()) typeInto(w.edDatumVon, von);
    if (!bis.isEmpty()) typeInto(w.edDatumBis, bis);
    QCOMPARE(paarungen(w), liste);
    // One header row plus the games, with at least one row below the header. Four games give 5,
    // none gives 2.
    QCOMPARE(w.G->rowCount(), 1 + qMax(1, int(liste.size())));
    if (liste.isEmpty()) QCOMPARE(w.G->rowTexts(1).join(QString()), QString());
}

// After loading, the rows are 1 Nord-Süd of 10 May, 2 West-Nord, 3 Nord-Süd of 1 May and 4
// Süd-Nord. Each choice in a search box searches at once. The away club is chosen first here so
// that no earlier match moves the mark.
void TestOtherMatches::search() {
    TempProgramFolder pf;
    Stamm s;
    const int plan = PlanErmitteln();
    fixture(plan, 1, s.nord, s.sued, "10.05.2027", "15:00");
    fixture(plan, 1, s.west, s.nord, "09.05.2027", "");
    fixture(plan, 1, s.nord, s.sued, "01.05.2027", "");
    fixture(plan, 1, s.sued, s.nord, "01.04.2027", "");
    TFreundschaft w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnLaden);
    chooseEntry(w.cmbSuchAusw, "TuS West");
    chooseEntry(w.cmbSuchHeim, "SV Nord");
    QCOMPARE(w.markierteZeile(), 1); // no Nord-West game: the mark stays
    chooseEntry(w.cmbSuchHeim, "TuS West");
    chooseEntry(w.cmbSuchAusw, "SV Nord");
    QCOMPARE(w.markierteZeile(), 2);
    chooseEntry(w.cmbSuchHeim, "SV Nord");
    chooseEntry(w.cmbSuchAusw, "FC Süd");
    // The mark stood on row 2 before, yet the search finds row 1: a new choice searches from the
    // top, while the button goes on below the mark.
    QCOMPARE(w.markierteZeile(), 1);
    testsupport::click(w.btnWeitersuchen);
    QCOMPARE(w.markierteZeile(), 3);
    // Row 4 has the same two clubs with sides swapped and does not count as a match, so the mark
    // remains on row 3.
    testsupport::click(w.btnWeitersuchen); // no wrapping
    QCOMPARE(w.markierteZeile(), 3);
}

void TestOtherMatches::deleteGameWithItsReport() {
    TempProgramFolder pf;
    Stamm s;
    const int plan = PlanErmitteln();
    fixture(plan, 1, s.nord, s.sued, "10.05.2027", "", "2", "1"); // number 1
    fixture(plan, 1, s.west, s.nord, "01.05.2027", "", "0", "3"); // number 2
    // A second plan gets report rows with the same game numbers 1 and 2. Deleting by number
    // without regard to the plan would remove these as well and fail the last check in the loop at
    // the end.
    const int liga = appendRow(SpielplanVerz, "PlanID", {{"PlanTyp", "S"}, {"StaffelTyp", "S"}});
    for (int p : {plan, liga})
        for (int nr : {1, 2}) {
            appendRow(SpielplanVerz, "Bericht", {{"PlanID", p}, {"SpielNr", nr}, {"SpielerNr", 7}});
            appendRow(SpielplanVerz, "Auswechslungen", {{"PlanID", p}, {"SpielNr", nr}, {"Minute", 60}});
            appendRow(SpielplanVerz, "Torschuetzen", {{"PlanID", p}, {"SpielNr", nr}, {"Minute", 12}});
        }
    TFreundschaft w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnLaden);
    QCOMPARE(w.markierteZeile(), 1);
    prompts().expect("Soll das Spiel SV Nord - FC Süd mit seinem Spielbericht wirklich gelöscht werden ?",
                     ui::No);
    testsupport::click(w.btnSpielLoeschen);
    QCOMPARE(prompts().last().caption, QString("Spiel löschen"));
    QCOMPARE(prompts().last().defaultButton, ui::No);
    QCOMPARE(spiele(plan), 2);
    // Two plans with two games each make four report rows, all still there after No.
    QCOMPARE(anzahl(SpielplanVerz, "Bericht", "1 = 1", {}), 4);
    prompts().expect("wirklich gelöscht", ui::Yes);
    testsupport::click(w.btnSpielLoeschen);
    QCOMPARE(paarungen(w), QStringList{"TuS West-SV Nord"});
    for (const char* t : {"Bericht", "Auswechslungen", "Torschuetzen"}) {
        // Number 1 is the game of 10 May, which the list shows in row 1. Its rows must be gone
        // from all three report tables, while number 2 and the league keep theirs.
        QCOMPARE(anzahl(SpielplanVerz, t, "PlanID = ? AND SpielNr = 1", {plan}), 0);
        QCOMPARE(anzahl(SpielplanVerz, t, "PlanID = ? AND SpielNr = 2", {plan}), 1);
        QCOMPARE(anzahl(SpielplanVerz, t, "PlanID = ?", {liga}), 2);
    }
}

// A stored game of 3:1 (1:0) after extra time whose report holds goals, a substitution and a red
// card after the 90th minute, corrected in the entry page as the user does it.
void TestOtherMatches::correctionFollowsTheReport_data() {
    QTest::addColumn<QStringList>("getippt"); // home, away, half-time home and away, note
    QTest::addColumn<int>("antwort");         // to the question; NoButton: none is asked
    QTest::addColumn<QString>("genannt");     // the goals the question names
    QTest::addColumn<QString>("gespeichert"); // ToreV1:ToreV2 (ToreHzV1:ToreHzV2) Zusatz / ErgText
    QTest::addColumn<QString>("tore");        // the stored goals, then each player's goals
    // The untouched state: the four goals by minute, then the goal counter stored for each player.
    // Adler scored in minutes 12 and 101 and so has 2.
    const QString alle = "Adler 12, Berg 55, Czech 80, Adler 101 | Adler 2, Berg 1, Ernst 0, Czech 1, Dorn 0";
    // The home side drops from three goals to one. The earliest goal, Adler's in minute 12, stays;
    // Berg's in 55 and Adler's in 101 are named in the question and removed, which lowers both
    // players' counters by one.
    QTest::newRow("lowered, Ja") << QStringList{"1", "1", "0", "0", "n.V."} << int(ui::Yes)
                                 << "Berg, Bernd (55.), Adler, Anton (101.)"
                                 << "1:1 (0:0) n.V. / 1 : 1"
                                 << "Adler 12, Czech 80 | Adler 1, Berg 0, Ernst 0, Czech 1, Dorn 0";
    QTest::newRow("lowered, Nein keeps the stored result")
        << QStringList{"1", "1", "0", "0", "n.V."} << int(ui::No) << "Berg, Bernd (55.), Adler, Anton (101.)"
        << "3:1 (1:0) n.V. / 3 : 1" << alle;
    // Only the side whose score drops loses goals. The away side goes from 1 to 0, so Czech's goal
    // goes and all three home goals stay.
    QTest::newRow("away side lowered")
        << QStringList{"3", "0", "1", "0", "n.V."} << int(ui::Yes) << "Czech, Carl (80.)"
        << "3:0 (1:0) n.V. / 3 : 0"
        << "Adler 12, Berg 55, Adler 101 | Adler 2, Berg 1, Ernst 0, Czech 0, Dorn 0";
    // A higher result asks nothing and adds no goal to the report, which then holds three home
    // goals for a result of four.
    QTest::newRow("raised") << QStringList{"4", "1", "1", "0", "n.V."} << int(ui::NoButton) << ""
                            << "4:1 (1:0) n.V. / 4 : 1" << alle;
    // Other matches count no minutes: without extra time nothing is asked and no minute moves.
    QTest::newRow("extra time removed") << QStringList{"3", "1", "1", "0", ""} << int(ui::NoButton) << ""
                                        << "3:1 (1:0)  / 3 : 1" << alle;
}

void TestOtherMatches::correctionFollowsTheReport() {
    QFETCH(QStringList, getippt);
    QFETCH(int, antwort);
    QFETCH(QString, genannt);
    QFETCH(QString, gespeichert);
    QFETCH(QString, tore);
    TempProgramFolder pf;
    bericht::minutenRechnerAnmelden();
    Stamm s;
    TFreundschaft w;
    testsupport::showWindow(&w);
    const int plan = w.planNummer();
    testsupport::click(w.btnNeu);
    eingeben(w, {"SV Nord", "FC Süd", "3", "1", "1", "0", "14032027", "18:30", "120"});
    // Typed by key because eingeben has just set the note to an empty text. The check after the
    // save makes sure the short form was stored as "n.V." before the test builds on it.
    QTest::keyClicks(w.edZusatz, "v");
    testsupport::click(w.btnSpeichern);
    QCOMPARE(feld(SpielplanVerz, "Spielplan", "Zusatz", "PlanID = ?", {plan}).toString(), QString("n.V."));
    const int spiel = feld(SpielplanVerz, "Spielplan", "SpielNr", "PlanID = ?", {plan}).toInt();

    // The report, as the match report stores it for other matches: master players, no positions;
    // a match length stored from its window.
    db::execSql({{SpielplanVerz, "PlanID"}}, "UPDATE PlanID SET Spieldauer = 90 WHERE IDNr = ?", {plan});
    // A player of the report. felder holds the columns that only some players need and is appended
    // to the common columns when the row is written.
    struct Spieler {
        const char *name, *vorname;
        int verein;
        QList<QPair<QString, QVariant>> felder;
    };
    // Berg leaves and Ernst comes on in minute 100, and Dorn sees red in minute 110. These minutes
    // lie in extra time, so they would show whether removing the extra time shifts anything.
    const QList<Spieler> spieler{{"Adler", "Anton", s.nord, {}},
                                 {"Berg", "Bernd", s.nord, {{"Ausgewechselt", true}, {"MinAus", 100}}},
                                 {"Ernst", "Emil", s.nord, {{"Eingewechselt", true}, {"MinEin", 100}}},
                                 {"Czech", "Carl", s.sued, {}},
                                 {"Dorn", "Dieter", s.sued, {{"Rot", true}, {"MinRot", 110}}}};
    QHash<QString, int> nr;
    for (const Spieler& p : spieler) {
        // Keeps the key of each player under the surname, which the substitution, the goals and
        // the checks at the end use to refer to the same person.
        nr[p.name] = testsupport::masterPlayer(p.verein, p.name, p.vorname);
        appendRow(SpielplanVerz, "Bericht",
                  QList<QPair<QString, QVariant>>{{"PlanID", plan},
                                                  {"SpielNr", spiel},
                                                  {"SpielerNr", nr[p.name]},
                                                  {"VereinStamm", p.verein},
                                                  {"VereinStaff", 0},
                                                  {"HeimAusw", p.verein == s.nord ? "H" : "A"},
                                                  {"Eingesetzt", true}} +
                      p.felder);
    }
    // Has to agree with the two report rows above: Berg off and Ernst on, both in minute 100.
    appendRow(SpielplanVerz, "Auswechslungen",
              {{"PlanID", plan},
               {"SpielNr", spiel},
               {"Minute", 100},
               {"HeimAusw", true},
               {"SpStammEin", nr["Ernst"]},
               {"SpStammAus", nr["Berg"]},
               {"VereinStamm", s.nord},
               {"VereinStaff", 0}});
    int torNr = 0;
    for (auto [name, minute] : {std::pair{"Adler", 12}, {"Berg", 55}, {"Czech", 80}, {"Adler", 101}}) {
        // Czech is the only scorer of the away side, which gives three home goals and one away
        // goal, matching the stored 3:1.
        const bool heim = QString(name) != "Czech";
        appendRow(SpielplanVerz, "Torschuetzen",
                  {{"PlanID", plan},
                   {"SpielNr", spiel},
                   {"SpielerStamm", nr[name]},
                   {"SpielerStaff", 0},
                   {"VereinStamm", heim ? s.nord : s.sued},
                   {"VereinStaff", 0},
                   {"Heim", heim},
                   {"TorNr", ++torNr},
                   {"Minute", minute},
                   {"Torart", 0},
                   {"Eigentor", false},
                   {"Vorarbeit", 0}});
    }
    // The counter of each player is stored apart from the goal rows and must match them at the
    // start, or the checks for lowered counters would mean nothing.
    for (auto [name, n] : {std::pair{"Adler", 2}, {"Berg", 1}, {"Czech", 1}})
        db::execSql({{SpielplanVerz, "Bericht"}}, "UPDATE Bericht SET Tore = ? WHERE SpielerNr = ?",
                    {n, nr[name]});

    // Pick the game from the list and correct it.
    testsupport::click(w.btnLaden);
    testsupport::click(w.btnSpielAnzeigen);
    QCOMPARE(w.edToreHeim->text(), QString("3"));
    QCOMPARE(w.edZusatz->text(), QString("n.V."));
    typeInto(w.edToreHeim, getippt[0]);
    typeInto(w.edToreAusw, getippt[1]);
    typeInto(w.edHzHeim, getippt[2]);
    typeInto(w.edHzAusw, getippt[3]);
    typeInto(w.edZusatz, "");
    // The old note has just been cleared, and the single key brings back "n.V.". In the row with
    // the extra time removed, nothing is typed and the box stays empty.
    if (!getippt[4].isEmpty()) QTest::keyClicks(w.edZusatz, "v");
    typeInto(w.edZuschauer, "250");
    // Moved into the season before: the report goes with it.
    typeInto(w.EdDatum, "20062026");
    // Remembers how many prompts came before, so that only those raised by this save are looked
    // at.
    const int vorher = prompts().count();
    // No text is given here, because the complete wording is compared further down, where a
    // difference is easier to read.
    if (antwort != ui::NoButton) prompts().expect("", ui::Button(antwort));
    testsupport::click(w.btnSpeichern);
    const QList<ui::PromptRequest> gefragt = prompts().asked().mid(vorher);
    if (antwort == ui::NoButton) {
        QCOMPARE(gefragt.size(), 0);
    } else {
        QCOMPARE(gefragt.size(), 1);
        QCOMPARE(
            gefragt[0].text,
            "Das neue Ergebnis lässt weniger Tore zu, als der Spielbericht enthält. Diese Tore passen nicht "
            "mehr zum Ergebnis und werden aus dem Spielbericht entfernt:\n\nSpiel Nr. " +
                QString::number(spiel) + " (SV Nord - FC Süd): " + genannt +
                "\n\nMöchten Sie fortfahren? Mit \"Nein\" bleibt das bisherige Ergebnis erhalten.");
        QCOMPARE(gefragt[0].caption, QString("sonstige Spiele"));
        // No is the default, so pressing Enter without reading does not remove goals from the
        // report.
        QCOMPARE(gefragt[0].defaultButton, ui::No);
    }

    // What is stored, and the boxes show it.
    db::Query q({{SpielplanVerz, "Spielplan"}}, "SELECT * FROM Spielplan WHERE PlanID = ?", {plan});
    q.open();
    QCOMPARE(q.recordCount(), 1);
    // Joins two columns of the current row as "3:1". The lambda holds a reference to q, so it
    // reads whichever row q stands on when it is called.
    const auto paar = [&q](const char* a, const char* b) {
        return QString::number(q.asInt(a)) + ":" + QString::number(q.asInt(b));
    };
    QCOMPARE(paar("ToreV1", "ToreV2") + " (" + paar("ToreHzV1", "ToreHzV2") + ") " + q.asString("Zusatz") +
                 " / " + q.asString("ErgText"),
             gespeichert);
    // The other two pairs of result columns follow the final result; a correction that missed them
    // would leave the old 3:1 there.
    for (auto [a, b] : {std::pair{"ToreV1Wert", "ToreV2Wert"}, {"ToreV1Orig", "ToreV2Orig"}})
        QCOMPARE(paar(a, b), paar("ToreV1", "ToreV2"));
    // The window has no 90 minutes: the final result, unless the game went to extra time.
    QCOMPARE(paar("Tore90V1", "Tore90V2"),
             q.asString("Zusatz").isEmpty() ? paar("ToreV1", "ToreV2") : "-1:-1");
    {
        // DISTINCT reduces the five report rows to the seasons that occur. The new date of 20 June
        // 2026 belongs to 2025/2026, and a single entry shows that no row kept the old season.
        db::Query b({{SpielplanVerz, "Bericht"}},
                    "SELECT DISTINCT Spielzeit FROM Bericht WHERE PlanID = ? AND SpielNr = ?", {plan, spiel});
        QStringList saisons;
        for (b.open(); !b.eof(); b.next())
            saisons << b.asString("Spielzeit");
        QCOMPARE(saisons, QStringList{"2025/2026"});
    }
    // Holds for Nein as well: that answer keeps the old result only, while the other corrections,
    // such as spectators and date, are still saved.
    QCOMPARE(q.asInt("Zuschauer"), 250);
    // A picture is written only when the environment variable names a folder. Spaces in the row's
    // tag become underscores to form the file name.
    if (const QString out = qEnvironmentVariable("ZELTRA_GRAB_DIR"); !out.isEmpty())
        w.grab().save(out + "/other_correction_" + QString(QTest::currentDataTag()).replace(' ', '_') +
                      ".png");
    // The boxes are compared with the part before " / ", for example "1:1 (0:0) n.V.". With an
    // empty note that part ends in a space, which the text built here has too.
    QCOMPARE(w.edToreHeim->text() + ":" + w.edToreAusw->text() + " (" + w.edHzHeim->text() + ":" +
                 w.edHzAusw->text() + ") " + w.edZusatz->text(),
             gespeichert.section(" / ", 0, 0));

    QStringList torListe, spielerTore;
    // Joins two folders in one query: goals lie in the plan folder, player names in the master
    // data. Sorting by minute makes the text comparable with the expected column.
    db::Query t({{SpielplanVerz, "Torschuetzen"}, {StammVerz, "Spieler"}},
                "SELECT s.Name AS Name, t.Minute AS Minute FROM Torschuetzen t JOIN Spieler s ON s.LfdNr = "
                "t.SpielerStamm WHERE t.PlanID = ? AND t.SpielNr = ? ORDER BY t.Minute",
                {plan, spiel});
    for (t.open(); !t.eof(); t.next())
        torListe << t.asString("Name") + " " + QString::number(t.asInt("Minute"));
    for (const Spieler& p : spieler)
        spielerTore << QString(p.name) + " " +
                           QString::number(
                               feld(SpielplanVerz, "Bericht", "Tore", "SpielerNr = ?", {nr[p.name]}).toInt());
    QCOMPARE(torListe.join(", ") + " | " + spielerTore.join(", "), tore);

    // No minute moved and none was counted.
    QCOMPARE(feld(SpielplanVerz, "Bericht", "MinAus", "SpielerNr = ?", {nr["Berg"]}).toInt(), 100);
    QCOMPARE(feld(SpielplanVerz, "Bericht", "MinEin", "SpielerNr = ?", {nr["Ernst"]}).toInt(), 100);
    QCOMPARE(feld(SpielplanVerz, "Bericht", "MinRot", "SpielerNr = ?", {nr["Dorn"]}).toInt(), 110);
    QCOMPARE(feld(SpielplanVerz, "Auswechslungen", "Minute", "PlanID = ?", {plan}).toInt(), 100);
    QList<int> alle;
    for (const Spieler& p : spieler)
        alle << nr[p.name];
    // Five players with nothing stored for any of them leave just the four separators.
    QCOMPARE(testsupport::storedMinutes(plan, spiel, alle), QString("////"));
}

void TestOtherMatches::matchTypes() {
    TempProgramFolder pf;
    Stamm s;
    TFreundschaft w;
    testsupport::showWindow(&w);
    // Typed with spaces on both sides; the checks below expect the name without them.
    typeInto(w.edSpielart, "  Turnier ");
    testsupport::click(w.btnSpielartSpeichern);
    QCOMPARE(w.edSpielart->text(), QString());
    // Three entries: the empty one, Freundschaftsspiel and the new type. The filter box of the
    // list has to be refreshed along with the entry box.
    QCOMPARE(w.cmbSpielart->count(), 3);
    QCOMPARE(w.cmbSA->itemText(2), QString("Turnier"));
    // Item and value share index 2, so this is the stored number of the new type. It is needed
    // later to check the game that uses it.
    const int turnier = w.cmbSpielart->ValueList().at(2).toInt();
    QCOMPARE(feld(StammVerz, "Spielart", "Zaehler", "Nr = ?", {turnier}).toInt(), turnier);
    QCOMPARE(feld(StammVerz, "Spielart", "Bezeichnung", "Nr = ?", {turnier}).toString(), QString("Turnier"));
    // The same text again is not added; another case is another type.
    typeInto(w.edSpielart, "Turnier");
    testsupport::click(w.btnSpielartSpeichern);
    QCOMPARE(w.cmbSpielart->count(), 3);
    typeInto(w.edSpielart, "turnier");
    testsupport::click(w.btnSpielartSpeichern);
    QCOMPARE(w.cmbSpielart->count(), 4);

    const int plan = w.planNummer();
    // Gives the type a game before the type is deleted, so that the test can follow where the game
    // goes.
    fixture(plan, turnier, s.nord, s.sued, "10.05.2027", "");
    // The type box is part of the entry, which "neu" opens.
    testsupport::click(w.btnNeu);
    // The first (empty) entry is never deleted, without a word.
    chooseEntry(w.cmbSpielart, 0);
    testsupport::click(w.btnSpielartLoeschen);
    QCOMPARE(prompts().count(), 0);
    QCOMPARE(w.cmbSpielart->count(), 4);
    // "Freundschaftsspiel" takes the games of deleted types and stays.
    chooseEntry(w.cmbSpielart, "Freundschaftsspiel");
    prompts().expect("kann nicht gelöscht werden", ui::Ok);
    testsupport::click(w.btnSpielartLoeschen);
    QCOMPARE(anzahl(StammVerz, "Spielart", "Nr = 1", {}), 1);
    // Deleting asks; No keeps the type.
    chooseEntry(w.cmbSpielart, "Turnier");
    prompts().expect("Soll die Spielart \"Turnier\" wirklich gelöscht werden ?", ui::No);
    testsupport::click(w.btnSpielartLoeschen);
    QCOMPARE(w.cmbSpielart->count(), 4);
    prompts().expect("Soll die Spielart \"Turnier\" wirklich gelöscht werden ?", ui::Yes);
    testsupport::click(w.btnSpielartLoeschen);
    QCOMPARE(w.cmbSpielart->count(), 3);
    QCOMPARE(w.cmbSpielart->itemText(2), QString("turnier"));
    // The game of the deleted type is not deleted with it but moves to type 1, which is why that
    // type itself has to stay.
    QCOMPARE(feld(SpielplanVerz, "Spielplan", "Spielart", "PlanID = ?", {plan}).toInt(), 1);
    testsupport::click(w.btnLaden);
    QCOMPARE(w.G->cell(ColSpielart, 1), QString("Freundschaftsspiel"));
    QCOMPARE(paarungen(w), QStringList{"SV Nord-FC Süd"});
}

void TestOtherMatches::matchReport() {
    TempProgramFolder pf;
    Stamm s;
    const int plan = PlanErmitteln();
    fixture(plan, 1, s.nord, s.sued, "10.05.2027", "", "3", "1"); // number 1
    fixture(plan, 1, s.west, s.nord, "01.05.2027", "");           // number 2, no result
    // Puts an empty dialog in place of the report window, so the test sees that it would open
    // without running it. The factory is removed again at the end, as it would otherwise outlast
    // this test.
    ui::setWindowFactory("TBerichtStart1", [] { return new QDialog; });
    TFreundschaft w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnLaden);
    testsupport::clickCell(w.G, w.G->indexOf(ColHeim, 2));
    QVERIFY(w.btnSpielbericht->isEnabled());
    prompts().expect(
        "Für dieses Spiel wurde kein Ergebnis erfasst.\nEine Spielberichtserfassung ist nicht möglich.",
        ui::Ok);
    testsupport::click(w.btnSpielbericht);
    QCOMPARE(prompts().last().caption, QString("Sonstige Spiele - Spielbericht erfassen"));
    QVERIFY(runner().opened().isEmpty());
    testsupport::clickCell(w.G, w.G->indexOf(ColHeim, 1));
    // Reset first, so that finding it true afterwards proves the click has set it. The game
    // reaches the report window through the globals checked next: plan number and game number.
    BerichtDirekt = false;
    testsupport::click(w.btnSpielbericht);
    QCOMPARE(runner().opened(), QStringList{"TBerichtStart1"});
    QVERIFY(BerichtDirekt);
    QCOMPARE(BerichtPlanID, plan);
    QCOMPARE(BerichtSpielNr, 1);
    // After a save the stored game is the one whose report opens.
    testsupport::click(w.btnNeu);
    // The old date puts this game at the bottom of the list. If the window simply took row 1, the
    // report of another game would open.
    eingeben(w, {"TuS West", "FC Süd", "1", "1", "", "", "01012000"});
    testsupport::click(w.btnSpeichern);
    QCOMPARE(w.G->cell(ColDatum, w.markierteZeile()), QString("01.01.2000"));
    testsupport::click(w.btnSpielbericht);
    QCOMPARE(BerichtSpielNr, 3);
    // A game that the list's filter leaves out still opens its own report, not row 1's.
    typeInto(w.edSpielart, "Turnier");
    testsupport::click(w.btnSpielartSpeichern);
    const int turnier = w.cmbSA->ValueList().value(w.cmbSA->findText("Turnier")).toInt();
    // Stored directly and not through the window, so it takes number 4 and leaves the game the
    // window saves next as number 5.
    fixture(plan, turnier, s.sued, s.west, "02.05.2027", "", "2", "2"); // number 4
    testsupport::click(w.btnLaden);
    chooseEntry(w.cmbSA, w.cmbSA->findText("Turnier"));
    QCOMPARE(paarungen(w), QStringList{"FC Süd-TuS West"});
    testsupport::click(w.btnNeu);
    eingeben(w, {"SV Nord", "TuS West", "0", "2", "", "", "03052027"});
    testsupport::click(w.btnSpeichern);
    // The new game has no type Turnier and so does not appear in the filtered list. The window
    // must therefore remember the saved game itself and cannot take it from a row.
    QCOMPARE(paarungen(w), QStringList{"FC Süd-TuS West"});
    testsupport::click(w.btnSpielbericht);
    QCOMPARE(BerichtSpielNr, 5);
    // Without a stored result the message comes, and nothing opens.
    runner().reset();
    testsupport::click(w.btnNeu);
    eingeben(w, {"SV Nord", "FC Süd", "", "", "", "", "04052027"});
    testsupport::click(w.btnSpeichern);
    prompts().expect(
        "Für dieses Spiel wurde kein Ergebnis erfasst.\nEine Spielberichtserfassung ist nicht möglich.",
        ui::Ok);
    testsupport::click(w.btnSpielbericht);
    QVERIFY(runner().opened().isEmpty());
    ui::setWindowFactory("TBerichtStart1", {});
}

void TestOtherMatches::keys() {
    TempProgramFolder pf;
    Stamm s;
    TFreundschaft w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnNeu);
    // Lets an unexpected message be answered without stopping the test; the count of prompts
    // further down then shows that none came.
    prompts().setAcceptPlainMessages(true);
    // Each key the boxes refuse is said in the status line, no message box takes the keys after
    // it, and the box holds what it held before the number began.
    const auto gesagt = [&w] {
        return ui::statusLine(&w) ? ui::statusLine(&w)->currentMessage() : QString();
    };
    // The "1" is accepted and then taken back when "a" is refused, because the box returns to its
    // state before the number began, which was empty.
    typeInto(w.edToreHeim, "1a");
    QCOMPARE(w.edToreHeim->text(), QString());
    QCOMPARE(gesagt(),
             QStringLiteral("„a“ wurde nicht übernommen: dieses Feld nimmt nur eine Zahl mit höchstens "
                            "zwei Ziffern. Geben Sie eine gültige Eingabe ein."));
    // The minus is refused before any digit, so there is nothing to take back, and the 2 after it
    // is accepted normally.
    QTest::keyClicks(w.edToreHeim, "-2");
    QCOMPARE(w.edToreHeim->text(), QString("2"));
    QCOMPARE(gesagt(),
             QStringLiteral("„-“ wurde nicht übernommen: dieses Feld nimmt nur eine Zahl mit höchstens "
                            "zwei Ziffern. Geben Sie eine gültige Eingabe ein."));
    typeInto(w.edZuschauer, "1.");
    QCOMPARE(w.edZuschauer->text(), QString());
    QCOMPARE(gesagt(),
             QStringLiteral("„.“ wurde nicht übernommen: dieses Feld nimmt nur eine Zahl mit höchstens "
                            "sechs Ziffern. Geben Sie eine gültige Eingabe ein."));
    QTest::keyClicks(w.edZuschauer, "1250");
    QCOMPARE(w.edZuschauer->text(), QString("1250"));
    QCOMPARE(prompts().count(), 0);
    QTest::keyClick(w.edZuschauer, Qt::Key_Backspace);
    QCOMPARE(w.edZuschauer->text(), QString("125"));
    w.edZuschauer->home(false);
    // Delete empties the whole box. With the cursor at the start, removing one character would
    // leave "25".
    QTest::keyClick(w.edZuschauer, Qt::Key_Delete);
    QCOMPARE(w.edZuschauer->text(), QString());
    typeInto(w.edZeit, "15:30");
    // The cursor stands behind the last character here, where an ordinary Delete would have no
    // effect; the box is emptied all the same.
    QTest::keyClick(w.edZeit, Qt::Key_Delete);
    QCOMPARE(w.edZeit->text(), QString());
    typeInto(w.edZusatz, "v");
    QCOMPARE(w.edZusatz->text(), QString("n.V."));
    // The short form works for the capital letter too.
    typeInto(w.edZusatz, "E");
    QCOMPARE(w.edZusatz->text(), QString("n.E."));
    typeInto(w.edZusatz, "Abbruch");
    QCOMPARE(w.edZusatz->text(), QString("Abbruch"));
    // The short form stands for its key alone: typed on, the box holds what was typed.
    typeInto(w.edZusatz, "verlegt");
    QCOMPARE(w.edZusatz->text(), QString("verlegt"));
    // Enter moves on to the next control.
    w.edToreHeim->setFocus();
    QTest::keyClick(w.edToreHeim, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.edToreAusw);
}

void TestOtherMatches::print() {
    TempProgramFolder pf;
    Stamm s;
    BerichteVerz = testsupport::reportTemplateFolder();
    const int plan = PlanErmitteln();
    const int erstes = fixture(plan, 1, s.nord, s.sued, "10.05.2027", "15:00", "2", "2");
    // Half-time goals and note are written by SQL because fixture has no parameters for them.
    db::execSql({{SpielplanVerz, "Spielplan"}},
                "UPDATE Spielplan SET ToreHzV1 = 1, ToreHzV2 = 0, Zusatz = 'n.E.' WHERE Zaehler = ?",
                {erstes});
    fixture(plan, 1, s.west, s.nord, "01.05.2027", "");
    fixture(plan, 1, s.sued, s.west, "01.03.2027", "", "0", "1");
    TFreundschaft w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnLaden);
    testsupport::RenderingRunner rr;
    // Leaves out the game of 1 March, so two of the three games are printed.
    typeInto(w.edDatumVon, "01042027");
    testsupport::click(w.btnDruck);
    QCOMPARE(rr.requests.size(), 1);
    // A reference into the list of requests. It is read only before the next print, since adding a
    // request may move the elements.
    const report::Request& r = rr.requests.first();
    QCOMPARE(r.windowTitle, QString("Sonstige Spiele"));
    QVERIFY(r.maximized && r.printSetupButton && r.searchButton);
    // The quotes belong to the value: the report formula receives a quoted text. With only a start
    // date it reads "ab", with both "vom ... bis", with only an end "bis".
    QCOMPARE(r.formula("Termin"), QString("\"ab 01.04.2027\""));
    const QStringList zeilen = testsupport::sectionTexts(rr.docs.first(), "spiel");
    // Nine cells for each game. The second game has no time and no result, so those cells are
    // empty but still present, which explains the three separators at the end.
    QCOMPARE(zeilen.join('|'),
             QString("Freundschaftsspiel|10.05.2027|15:00|SV Nord|-|FC Süd|2 : 2|(1 : 0)|n.E.|"
                     "Freundschaftsspiel|01.05.2027||TuS West|-|SV Nord|||"));
    QVERIFY(testsupport::sectionTexts(rr.docs.first(), "kopf").contains("ab 01.04.2027"));
    typeInto(w.edDatumBis, "31052027");
    testsupport::click(w.btnDruck);
    QCOMPARE(rr.requests.last().formula("Termin"), QString("\"vom 01.04.2027 bis 31.05.2027\""));
    typeInto(w.edDatumVon, "");
    testsupport::click(w.btnDruck);
    QCOMPARE(rr.requests.last().formula("Termin"), QString("\"bis 31.05.2027\""));
    // An empty list prints nothing.
    chooseEntry(w.cmbAuswahlHeim, "FC Süd");
    // The only home game of FC Süd is on 1 March 2027, after this end date, so nothing is left to
    // print.
    typeInto(w.edDatumBis, "01012027");
    prompts().expect("Keine Daten vorhanden !", ui::Ok);
    testsupport::click(w.btnDruck);
    QCOMPARE(prompts().last().caption, QString("Keine Daten"));
    // Three prints succeeded before; the empty list must not add a request.
    QCOMPARE(rr.requests.size(), 3);
    // Closing removes the scratch table.
    QVERIFY(QFile::exists(TempVerz + "Temp.DB"));
    w.close();
    QVERIFY(!QFile::exists(TempVerz + "Temp.DB"));
}

void TestOtherMatches::look() {
    const QString out = qEnvironmentVariable("ZELTRA_GRAB_DIR");
    // Skipped before any data is built, because the test only produces pictures and a PDF and
    // checks almost nothing.
    if (out.isEmpty()) QSKIP("only for looking at the window");
    TempProgramFolder pf;
    Stamm s;
    QVERIFY(SpielartHinzufuegen("Hallenturnier", {}));
    const int halle = feld(StammVerz, "Spielart", "Nr", "Bezeichnung = 'Hallenturnier'", {}).toInt();
    const int plan = PlanErmitteln();
    fixture(plan, 1, s.nord, s.sued, "10.05.2027", "15:00", "2", "2");
    fixture(plan, halle, s.west, s.nord, "09.05.2027", "10:30", "1", "4");
    fixture(plan, 1, s.sued, s.west, "01.03.2027", "19:00", "0", "1");
    fixture(plan, halle, s.nord, s.west, "", "");
    // Thirty more games fill the list, dated one day apart from 1 April back to 3 March. Home
    // clubs alternate and results vary: i = 5 gives FC Süd against SV Nord with 1:2.
    for (int i = 0; i < 30; ++i)
        fixture(plan, 1, i % 2 ? s.sued : s.west, s.nord,
                QDate(2027, 4, 1).addDays(-i).toString("dd.MM.yyyy"), "11:00", QString::number(i % 4),
                QString::number(i % 3));
    TFreundschaft w;
    w.show();
    testsupport::click(w.btnNeu);
    eingeben(w, {"SV Nord", "FC Süd", "3", "2", "1", "1", "12062027", "18:00", "250", "n.V."});
    chooseEntry(w.cmbPlatz, "Am Nordwall");
    // Lets pending paint and layout events run, so the picture shows the finished window.
    QCoreApplication::processEvents();
    w.grab().save(out + "/other_entry.png");
    testsupport::click(w.btnSpeichern);
    testsupport::click(w.btnLaden);
    QCoreApplication::processEvents();
    w.grab().save(out + "/other_list.png");
    QFile::copy(testsupport::reportTemplateFolder() + "ZT6_SSonstige.RPT",
                BerichteVerz + "ZT6_SSonstige.RPT");
    // Also keeps the undated game out of the printed list.
    typeInto(w.edDatumVon, "01012027");
    report::PdfRunner pdf(out, false);
    report::setRunner(&pdf);
    testsupport::click(w.btnDruck);
    // Taken out before pdf goes out of scope, so no pointer to a destroyed runner remains.
    report::setRunner(nullptr);
    QFile::rename(pdf.lastPath(), out + "/other.pdf");
}

// Two copies show one game: the second's save meets the first's change, says so and shows what is
// stored; typed again, only what it changed is written.
void TestOtherMatches::twoCopiesOnOneGame() {
    TempProgramFolder pf;
    Stamm s;
    TFreundschaft a;
    testsupport::showWindow(&a);
    testsupport::click(a.btnNeu);
    eingeben(a, {"SV Nord", "FC Süd", "1", "0", "", "", "14032027", "18:30", "100"});
    testsupport::click(a.btnSpeichern);
    TFreundschaft b;
    testsupport::showWindow(&b);
    testsupport::click(b.btnLaden);
    testsupport::click(b.btnSpielAnzeigen);
    QCOMPARE(b.edToreHeim->text(), QString("1"));
    // Window a still shows the game it has saved, so this save updates the same row and raises no
    // prompt.
    typeInto(a.edZuschauer, "250");
    testsupport::click(a.btnSpeichern);
    // Window b read the game before that change and still shows 100 spectators. Its save must
    // notice the difference and must not write its old 100 over the 250.
    typeInto(b.edToreHeim, "3");
    prompts().expect("", ui::Ok);
    testsupport::click(b.btnSpeichern);
    QCOMPARE(prompts().texts(),
             QStringList{
                 "Das Spiel Nr. 1 (" + b.cmbVerein1->currentText() + " - " + b.cmbVerein2->currentText() +
                 ") wurde inzwischen von einem anderen ZELTRA 6 in diesem Ordner geändert: gespeichert "
                 "ist jetzt 1 : 0, 250 Zuschauer. Ihre Eingabe dazu wurde nicht gespeichert; angezeigt ist "
                 "jetzt, was gespeichert ist. Geben Sie sie bei Bedarf erneut ein. Sonst wurde nichts "
                 "gespeichert."});
    const auto gespeichert = [] {
        // SQL joins result and spectators into one text such as "1:0 250", so a single comparison
        // covers what both windows have changed.
        return feld(SpielplanVerz, "Spielplan", "ToreV1 || ':' || ToreV2 || ' ' || Zuschauer", "1 = 1", {})
            .toString();
    };
    QCOMPARE(gespeichert(), QString("1:0 250"));
    QCOMPARE(b.edToreHeim->text() + " " + b.edZuschauer->text(), QString("1 250"));
    // Window b now starts from the stored state, so the same correction goes through: the result
    // becomes 3:0 and the 250 entered in window a is kept.
    typeInto(b.edToreHeim, "3");
    testsupport::click(b.btnSpeichern);
    QCOMPARE(gespeichert(), QString("3:0 250"));
    QCOMPARE(prompts().texts().size(), 1);
}

ZELTRA_TEST_MAIN(TestOtherMatches)
#include "tst_other_matches.moc"
