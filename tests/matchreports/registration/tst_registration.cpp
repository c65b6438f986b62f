// The registration list window: the season, competition and club cascade, suspension marking from
// the rulings, corrections into every register row and the master player, new players, removal,
// the print and the companion windows.
#include "core/globals.h"
#include "core/value_combo.h"
#include "matchreports/registration/date_field.h"
#include "matchreports/registration/registration_logic.h"
#include "matchreports/registration/registration_window.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/ui/colors.h"
#include "platform/widgets/grid.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

using testsupport::TempProgramFolder;

namespace {

// Keys of the rows that liga() creates: the first line holds PlanID numbers, the second master
// player numbers, which are StammNr in StSpieler and LfdNr in Spieler.
struct Liga {
    int plan = 0, pokal = 0, alt = 0;
    int mueller = 0, schmidt = 0, oezil = 0;
};

// Sets one date in every row with the given key. Dates are stored as day numbers, hence the
// conversion. Table and column names cannot be bound as parameters and are put into the SQL text,
// so they must be fixed names from the tests; the values are bound.
void datumSetzen(const QString& folder, const QString& table, const QString& key, int nr, const QString& feld,
                 const QDate& d) {
    db::execSql({{folder, table}}, "UPDATE " + table + " SET " + feld + " = ? WHERE " + key + " = ?",
                {db::Table::dayNumber(d), nr});
}

// Kreisliga A (2026/2027, loaded) with TSV Adler, FC Zeppelin, SV Mitte; Müller and Schmidt play for
// Adler, Özil for Zeppelin. Müller is also in the register of "Kreispokal" (same season, 30 clubs).
// "Altliga" of 2025/2026 is archived.
Liga liga() {
    Liga l;
    testsupport::LeagueBuilder b(QStringList{"TSV Adler", "FC Zeppelin", "SV Mitte"});
    b.name("Kreisliga A").roundRobin();
    l.plan = b.build();
    // The master numbers follow the order of the club names given above, so m[0] is TSV Adler and
    // m[1] is FC Zeppelin.
    const QList<int> m = b.masterNumbers();
    // The second argument is the club's number within the competition, the third its number in the
    // master data. The result is used as the player's StammNr and as his LfdNr.
    l.mueller = testsupport::registerPlayer(l.plan, 1, m[0], "Müller", "Jörg");
    l.schmidt = testsupport::registerPlayer(l.plan, 1, m[0], "Schmidt", "");
    l.oezil = testsupport::registerPlayer(l.plan, 2, m[1], "Özil", "Mesut");
    // This runs before the cup's row is added below, so that row has no date of birth. korrektur
    // relies on it: an edit in the league has to fill in the date there too.
    datumSetzen(SpielplanVerz, "StSpieler", "StammNr", l.mueller, "GebDat", QDate(2000, 3, 15));
    datumSetzen(StammVerz, "Spieler", "LfdNr", l.mueller, "GebDat", QDate(2000, 3, 15));
    testsupport::LeagueBuilder p(30);
    p.name("Kreispokal");
    l.pokal = p.build();
    // The same master number as in the league, so one edit of Müller has two register rows to
    // reach.
    testsupport::appendRow(SpielplanVerz, "StSpieler",
                           {{"PlanID", l.pokal},
                            {"Spielzeit", "2026/2027"},
                            {"StammNr", l.mueller},
                            {"VereinStaff", 1},
                            {"Name", "Müller"},
                            {"Vorname", "Jörg"},
                            {"Passnummer", "PMüller"}});
    testsupport::LeagueBuilder a(2);
    a.name("Altliga").season("2025/2026");
    l.alt = a.build();
    // The archive mark is set by SQL after the competition has been built; oeffnen expects it in
    // the list only under its own season.
    db::execSql({{SpielplanVerz, "PlanID"}}, "UPDATE PlanID SET Archiv = 1 WHERE IDNr = ?", {l.alt});
    // The loaded competition is the one the window is expected to open on, so it is set after all
    // three have been built.
    testsupport::loadLeague(l.plan);
    return l;
}

// Stores one ruling against a player. Dates that are not given are left out of the row, and spiele
// is written even when it is 0.
void urteil(int plan, int spieler, bool erledigt, const QDate& von = {}, const QDate& bis = {},
            int spiele = 0) {
    QList<QPair<QString, QVariant>> v{
        {"PlanID", plan}, {"SpielerNr", spieler}, {"Erledigt", erledigt}, {"SperreSpiele", spiele}};
    if (von.isValid()) v.append({"SperreVon", von});
    if (bis.isValid()) v.append({"SperreBis", bis});
    testsupport::appendRow(SpielplanVerz, "Urteile", v);
}

// Runs the query and returns one string per row, the fields joined by "|" in the order of the
// SELECT. Folder and table name the file to open and have to match the table in the SQL; the
// defaults suit the register StSpieler.
QStringList gespeichert(const QString& sql, const QVariantList& p, const QString& folder = SpielplanVerz,
                        const QString& table = "StSpieler") {
    db::Query q({{folder, table}}, sql, p);
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next()) {
        QStringList z;
        for (const QString& f : q.fieldNames()) {
            const QVariant v = q.value(f);
            // Date fields hold day numbers and are written back as dd.MM.yyyy. A missing date is
            // not above 0 and falls through to asString, so two missing dates read as "|".
            z << (q.fieldType(f) == db::FieldType::Date && q.asDouble(f) > 0
                      ? db::Table::dateOf(q.asDouble(f)).toString("dd.MM.yyyy")
                      : q.asString(f));
        }
        out << z.join("|");
    }
    return out;
}

QStringList items(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// A user's typing into a line edit, key by key.
void tippen(QWidget* w, const QString& text) {
    testsupport::type(w, text);
}

// Clicks the name in column 2, because column 1 holds the master number and is hidden. Leaving a
// row stores the edits made in it, so the tests use this click as their way of saving.
void zeileWaehlen(TSpMeldStart& w, int row) {
    testsupport::clickCell(w.G, w.G->indexOf(2, row));
}

} // namespace

// An edit stays in the window, reported by Geaendert(), until another row, club, competition or
// season is chosen. The tests therefore change the selection before they read the tables with
// gespeichert(). Each slot builds its own folder with liga(), so no slot depends on rows left by
// another.
class TestMeldeliste : public QObject {
    Q_OBJECT
private slots:
    void oeffnen() {
        TempProgramFolder folder;
        const Liga l = liga();
        TSpMeldStart w;
        QCOMPARE(w.windowTitle(), QString("Spielermeldeliste"));
        // The seasons are listed newest first, the archived one included.
        QCOMPARE(items(w.cmbSpielzeit), (QStringList{"2026/2027", "2025/2026"}));
        QCOMPARE(w.cmbSpielzeit->currentText(), QString("2026/2027"));
        // "Altliga" is missing because it belongs to the other season.
        QCOMPARE(items(w.cmbStaffel), (QStringList{"Kreisliga A", "Kreispokal"}));
        QCOMPARE(w.PlanNr(), l.plan);
        QCOMPARE(items(w.cmbVereine), (QStringList{"TSV Adler", "FC Zeppelin", "SV Mitte"}));
        QCOMPARE(w.StatusText->text(), QString("2 Spieler in den Staffeldaten"));
        // Columns 2 to 6 are name, first name, pass number, GebDat and SpielBerPflicht; Müller has
        // no value in the last one.
        QCOMPARE(w.G->rowTexts(1).mid(2, 5), (QStringList{"Müller", "Jörg", "PMüller", "15.03.2000", ""}));
        // The hidden column carries the master number, which links the row to its records in the
        // tables.
        QCOMPARE(w.G->cell(1, 1), QString::number(l.mueller));
        QVERIFY(w.G->isColHidden(1));
        // The boxes below the grid show the first player without a click.
        QCOMPARE(w.EdPassnummer->text(), QString("PMüller"));
        QCOMPARE(w.EdGebDat->text(), QString("15.03.2000"));
        QVERIFY(w.EdSpBer->isEmpty());
        // The cup of 30 clubs lists every club.
        testsupport::chooseEntry(w.cmbStaffel, "Kreispokal");
        QCOMPARE(w.cmbVereine->count(), 30);
        // The list of club numbers has to hold one entry for each entry of the combo box, past the
        // size of an ordinary league as well.
        QCOMPARE(w.VereinNrListe1.size(), 30);
        QCOMPARE(w.StatusText->text(), QString("1 Spieler in den Staffeldaten"));
        // An archived competition appears once its season is chosen.
        testsupport::chooseEntry(w.cmbSpielzeit, "2025/2026");
        QCOMPARE(items(w.cmbStaffel), QStringList{"Altliga"});
        // Choosing a season also chooses a competition of it, so the plan number changes without a
        // second step.
        QCOMPARE(w.PlanNr(), l.alt);
        QCOMPARE(w.StatusText->text(), QString("0 Spieler in den Staffeldaten"));
    }

    // The pointer over a date box says how to type the date in the status line "StatusBar1"; on
    // leaving, the line shows its count of players again.
    void hinweisInDerStatuszeile() {
        TempProgramFolder folder;
        liga();
        TSpMeldStart w;
        // The window has to be shown, since isVisible() below is false for children of a window
        // that is not.
        testsupport::showWindow(&w);
        QCOMPARE(w.findChild<QStatusBar*>(QStringLiteral("StatusBar1")), w.StatusBar1);
        const QString anzahl = w.StatusText->text();
        QVERIFY(anzahl.endsWith(QStringLiteral(" Spieler in den Staffeldaten")));
        QWidget* datum = w.EdGebDat->edit();
        const QPointF mitte = QPointF(datum->rect().center());
        // The event is built and sent by hand, so the test does not depend on where the real
        // pointer is.
        QEnterEvent enter(mitte, mitte, datum->mapToGlobal(mitte));
        QApplication::sendEvent(datum, &enter);
        QCOMPARE(w.StatusBar1->currentMessage(),
                 QStringLiteral("Eingabe OHNE Punkte - z.B. 01012000 für den 1. Januar 2000"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(datum, &leave);
        // A temporary QStatusBar message covers the normal widgets of the bar; once it is cleared,
        // StatusText is visible again.
        QCOMPARE(w.StatusBar1->currentMessage(), QString());
        QVERIFY(w.StatusText->isVisible());
        QCOMPARE(w.StatusText->text(), anzahl);
    }

    void sperren_data() {
        QTest::addColumn<QList<int>>("urteile"); // 0 open, 1 done, in table order
        QTest::addColumn<QString>("farbe");
        QTest::addColumn<QString>("hinweis");
        QTest::addColumn<QStringList>("zellen");
        QTest::newRow("offen") << QList<int>{0} << "rot"
                               << "Spieler ist gesperrt" << QStringList{"01.09.2026", "30.09.2026", "3"};
        QTest::newRow("erledigt") << QList<int>{1} << "blau"
                                  << "Spieler war gesperrt" << QStringList{"", "", ""};
        // With several rulings the last one in the table decides: an open one followed by a
        // settled one gives blue and empty cells. The next row has them the other way round and
        // gives red with the dates.
        QTest::newRow("erledigt nach offen") << QList<int>{0, 1} << "blau"
                                             << "Spieler war gesperrt" << QStringList{"", "", ""};
        QTest::newRow("offen nach erledigt")
            << QList<int>{1, 0} << "rot"
            << "Spieler ist gesperrt" << QStringList{"01.09.2026", "30.09.2026", "3"};
    }
    void sperren() {
        QFETCH(QList<int>, urteile);
        QFETCH(QString, farbe);
        QFETCH(QString, hinweis);
        QFETCH(QStringList, zellen);
        TempProgramFolder folder;
        const Liga l = liga();
        // Every ruling gets the same dates and the same 3 games, so what is shown depends on the
        // settled mark and the order alone.
        for (int u : urteile)
            urteil(l.plan, l.schmidt, u == 1, QDate(2026, 9, 1), QDate(2026, 9, 30), 3);
        urteil(l.pokal, l.mueller, false, QDate(2026, 9, 1), QDate(2026, 9, 30), 2); // other plan
        TSpMeldStart w;
        QCOMPARE(w.G->cell(2, 2), QString("Schmidt"));
        // Columns 7 to 9 hold start, end and number of games of the suspension; column 10 carries
        // the colour and the hint.
        QCOMPARE(w.G->rowTexts(2).mid(7, 3), zellen);
        QCOMPARE(w.G->cellColor(10, 2), ui::color(farbe == "rot" ? ui::clRed : ui::clBlue));
        QCOMPARE(w.G->cellHint(10, 2), hinweis);
        // Müller has an open ruling, but in the cup. His row in the league must therefore stay
        // unmarked.
        QCOMPARE(w.G->cellColor(10, 1), ui::color(ui::kWindowColour));
        QCOMPARE(w.G->cellHint(10, 1), QString());
    }

    void korrektur_data() {
        QTest::addColumn<bool>("stammdaten");
        QTest::newRow("mit Stammdaten") << true;
        QTest::newRow("ohne Stammdaten") << false;
    }
    void korrektur() {
        QFETCH(bool, stammdaten);
        TempProgramFolder folder;
        const Liga l = liga();
        TSpMeldStart w;
        testsupport::showWindow(&w);
        // The check box decides whether the master record is changed as well; the register rows
        // are corrected in both cases.
        testsupport::tick(w.CheckBox1, stammdaten);
        w.EdPassnummer->clear();
        tippen(w.EdPassnummer, "A-17");
        // Selecting all first lets the typed digits replace the old date instead of being added to
        // it.
        w.EdGebDat->edit()->selectAll();
        // Eight digits without dots are enough: 01022001 is stored as 01.02.2001.
        tippen(w.EdGebDat->edit(), "01022001");
        w.EdSpBer->edit()->selectAll();
        tippen(w.EdSpBer->edit(), "15072026");
        QVERIFY(w.Geaendert());
        // Choosing the other row stores Müller's edits and clears the mark; the boxes then belong
        // to Schmidt.
        zeileWaehlen(w, 2);
        QVERIFY(!w.Geaendert());
        QCOMPARE(w.EdPassnummer->text(), QString("PSchmidt"));
        // Every register row of the player, in every competition, is corrected.
        QCOMPARE(
            gespeichert("SELECT PlanID, Passnummer, GebDat, SpielBerPflicht FROM StSpieler WHERE StammNr = ? "
                        "ORDER BY PlanID",
                        {l.mueller}),
            (QStringList{QString::number(l.plan) + "|A-17|01.02.2001|15.07.2026",
                         QString::number(l.pokal) + "|A-17|01.02.2001|15.07.2026"}));
        const QStringList stamm =
            gespeichert("SELECT Passnummer, GebDat, SpielBerPflicht FROM Spieler WHERE LfdNr = ?",
                        {l.mueller}, StammVerz, "Spieler");
        // With the box unticked the master record keeps its old values, and the empty part after
        // the last "|" is the SpielBerPflicht it never had.
        QCOMPARE(stamm, QStringList{stammdaten ? "A-17|01.02.2001|15.07.2026" : "PMüller|15.03.2000|"});
        // Schmidt was the row clicked on while saving. His unchanged number shows that the edits
        // went to the row left, not to the one entered.
        QCOMPARE(gespeichert("SELECT Passnummer FROM StSpieler WHERE StammNr = ?", {l.schmidt}),
                 QStringList{"PSchmidt"});
    }

    void kalender() {
        TempProgramFolder folder;
        const Liga l = liga();
        TSpMeldStart w;
        testsupport::showWindow(&w);
        // A date picked in the calendar goes into the cell and marks the row.
        w.EdSpBer->showCalendar();
        // The calendar is looked up after showCalendar(), as a child of the date box.
        auto* cal = w.EdSpBer->findChild<QCalendarWidget*>();
        QVERIFY(cal);
        testsupport::clickDate(cal, QDate(2026, 8, 1));
        QCOMPARE(w.EdSpBer->text(), QString("01.08.2026"));
        // The picked date reaches the grid at once; the table gets it when the row is left.
        QCOMPARE(w.G->cell(6, 1), QString("01.08.2026"));
        QVERIFY(w.Geaendert());
        zeileWaehlen(w, 2);
        // The plan number narrows the result to one row, because Müller's cup row has the same
        // StammNr.
        QCOMPARE(gespeichert("SELECT SpielBerPflicht FROM StSpieler WHERE StammNr = ? AND PlanID = ?",
                             {l.mueller, l.plan}),
                 QStringList{"01.08.2026"});
    }

    void aenderungMarkiert_data() {
        QTest::addColumn<int>("taste");
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
        QTest::newRow("Entf") << int(Qt::Key_Delete);
        QTest::newRow("0") << int(Qt::Key_0);
    }
    void aenderungMarkiert() {
        QFETCH(int, taste);
        TempProgramFolder folder;
        const Liga l = liga();
        TSpMeldStart w;
        testsupport::showWindow(&w);
        zeileWaehlen(w, 2);
        w.EdPassnummer->setFocus();
        // "PSchmidt" has 8 characters, so position 8 is its end. There Backspace has a character
        // to remove and "0" is appended, giving "PSchmid" and "PSchmidt0". Delete removes what
        // follows the cursor and needs position 0, giving "Schmidt".
        w.EdPassnummer->setCursorPosition(taste == Qt::Key_Delete ? 0 : 8);
        QTest::keyClick(w.EdPassnummer, Qt::Key(taste));
        QVERIFY(w.Geaendert());
        // Taking the expected text from the box lets one test body serve all three keys; grid and
        // table have to follow it.
        const QString neu = w.EdPassnummer->text();
        QCOMPARE(w.G->cell(4, 2), neu);
        zeileWaehlen(w, 1);
        QCOMPARE(gespeichert("SELECT Passnummer FROM StSpieler WHERE StammNr = ?", {l.schmidt}),
                 QStringList{neu});
    }

    void datumEntfernt() {
        TempProgramFolder folder;
        const Liga l = liga();
        TSpMeldStart w;
        testsupport::showWindow(&w);
        // An emptied date cell removes the stored date, in the register and the master record; an
        // impossible date is refused.
        w.EdGebDat->edit()->setFocus();
        w.EdGebDat->edit()->selectAll();
        QTest::keyClick(w.EdGebDat->edit(), Qt::Key_Delete);
        QVERIFY(w.Geaendert());
        // Moving to the other date box ends the input in the first, after which the grid cell must
        // be empty.
        w.EdSpBer->edit()->setFocus();
        QCOMPARE(w.G->cell(5, 1), QString());
        w.EdSpBer->edit()->selectAll();
        tippen(w.EdSpBer->edit(), "31022026");
        // The impossible date is typed without protest and refused when the row is left, so the
        // answer is queued just before the click.
        testsupport::prompts().expect("ist ungültig", ui::Ok);
        zeileWaehlen(w, 2);
        QCOMPARE(
            testsupport::prompts().last().text,
            QString("Das Datum \"31.02.2026\" ist ungültig.\n\nGeben Sie das Datum ohne Punkte ein, z.B. "
                    "01012000 für den 1. Januar 2000."));
        // Both dates are empty: the removal of the birth date is stored although the other date of
        // the same row was refused.
        QCOMPARE(gespeichert("SELECT GebDat, SpielBerPflicht FROM StSpieler WHERE StammNr = ? AND PlanID = ?",
                             {l.mueller, l.plan}),
                 QStringList{"|"});
        // CheckBox1 is left as the window sets it, and the removal reaches the master record as
        // well.
        QCOMPARE(gespeichert("SELECT GebDat FROM Spieler WHERE LfdNr = ?", {l.mueller}, StammVerz, "Spieler"),
                 QStringList{""});
        // Shown again without it.
        zeileWaehlen(w, 1);
        QCOMPARE(w.G->cell(5, 1), QString());
        QVERIFY(w.EdGebDat->isEmpty());
    }

    // A date the register row never had is not written when another field of the row changes:
    // the master record keeps its own.
    void datumOhneAenderungBleibt() {
        TempProgramFolder folder;
        const Liga l = liga();
        // Only the master record gets this date. Schmidt's register row stays without one, so his
        // grid cell is empty although a date exists.
        datumSetzen(StammVerz, "Spieler", "LfdNr", l.schmidt, "GebDat", QDate(1999, 1, 2));
        TSpMeldStart w;
        testsupport::showWindow(&w);
        zeileWaehlen(w, 2);
        QCOMPARE(w.G->cell(2, 2), QStringLiteral("Schmidt"));
        w.EdPassnummer->setFocus();
        tippen(w.EdPassnummer, "77");
        zeileWaehlen(w, 1);
        // Writing back the empty cell along with the new pass number would have wiped out this
        // date.
        QCOMPARE(gespeichert("SELECT GebDat FROM Spieler WHERE LfdNr = ?", {l.schmidt}, StammVerz, "Spieler"),
                 QStringList{"02.01.1999"});
    }

    // A competition without clubs shows the empty register, not the one shown before.
    void wettbewerbOhneVereine() {
        TempProgramFolder folder;
        const Liga l = liga();
        const int leer = testsupport::LeagueBuilder(2).name("Kreisliga Z").build();
        // The builder creates the competition with two clubs. They are deleted and the count in
        // PlanID is set to 0, so that both tables agree on there being none.
        db::execSql({{SpielplanVerz, "StVereine"}}, "DELETE FROM StVereine WHERE PlanID = ?", {leer});
        db::execSql({{SpielplanVerz, "PlanID"}}, "UPDATE PlanID SET Vereine = 0 WHERE IDNr = ?", {leer});
        TSpMeldStart w;
        // Two players are on show before the switch, so leftovers of the earlier club would be
        // noticed in the checks below.
        QCOMPARE(w.StatusText->text(), QString("2 Spieler in den Staffeldaten"));
        testsupport::chooseEntry(w.cmbStaffel, "Kreisliga Z");
        QCOMPARE(w.PlanNr(), leer);
        QCOMPARE(w.cmbVereine->count(), 0);
        QCOMPARE(w.StatusText->text(), QString("0 Spieler in den Staffeldaten"));
        // An empty register still has two rows, the heading and one blank row.
        QCOMPARE(w.G->rowCount(), 2);
        QCOMPARE(w.G->cell(2, 1), QString());
        QCOMPARE(w.EdPassnummer->text(), QString());
        Q_UNUSED(l);
    }

    void passLeeren_data() {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("pass");
        // "Ja" confirms the deletion and both tables lose the number; "Nein" leaves the stored
        // number in both.
        QTest::newRow("Ja") << int(ui::Yes) << "";
        QTest::newRow("Nein") << int(ui::No) << "PSchmidt";
    }
    void passLeeren() {
        QFETCH(int, antwort);
        QFETCH(QString, pass);
        TempProgramFolder folder;
        const Liga l = liga();
        TSpMeldStart w;
        testsupport::showWindow(&w);
        zeileWaehlen(w, 2);
        w.EdPassnummer->setFocus();
        w.EdPassnummer->selectAll();
        QTest::keyClick(w.EdPassnummer, Qt::Key_Backspace);
        // An emptied pass number turns its cell yellow at once.
        QCOMPARE(w.G->cellColor(4, 2), ui::color(ui::clYellow));
        // The question belongs to saving, not to the key press, so it is queued only before the
        // choice that makes the window save.
        testsupport::prompts().expect("Die Passnummer von Schmidt wurde gelöscht.", ui::Button(antwort));
        // Choosing another club stores the pending edit first.
        testsupport::chooseEntry(w.cmbVereine, "FC Zeppelin");
        QCOMPARE(gespeichert("SELECT Passnummer FROM StSpieler WHERE StammNr = ?", {l.schmidt}),
                 QStringList{pass});
        // The master record has to follow the same answer as the register, so the two do not drift
        // apart.
        QCOMPARE(
            gespeichert("SELECT Passnummer FROM Spieler WHERE LfdNr = ?", {l.schmidt}, StammVerz, "Spieler"),
            QStringList{pass});
        QVERIFY(testsupport::prompts().allAnswered());
    }

    // Choosing another season or competition stores the row being edited first, as choosing
    // another club does.
    void auswahlSpeichertZuerst_data() {
        // The combo box is given by its object name and found with findChild, so one test body
        // serves both lists.
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("eintrag");
        QTest::newRow("Staffel") << "cmbStaffel"
                                 << "Kreispokal";
        QTest::newRow("Spielzeit") << "cmbSpielzeit"
                                   << "2025/2026";
    }
    void auswahlSpeichertZuerst() {
        QFETCH(QString, liste);
        QFETCH(QString, eintrag);
        TempProgramFolder folder;
        const Liga l = liga();
        TSpMeldStart w;
        testsupport::showWindow(&w);
        w.EdPassnummer->selectAll();
        tippen(w.EdPassnummer, "B-42");
        QVERIFY(w.Geaendert());
        testsupport::chooseEntry(w.findChild<QComboBox*>(liste), eintrag);
        QVERIFY(!w.Geaendert());
        // Two rows are expected, league and cup. The edit was stored although the row's own
        // competition is no longer the one shown.
        QCOMPARE(
            gespeichert("SELECT Passnummer FROM StSpieler WHERE StammNr = ? ORDER BY PlanID", {l.mueller}),
            (QStringList{"B-42", "B-42"}));
        QCOMPARE(
            gespeichert("SELECT Passnummer FROM Spieler WHERE LfdNr = ?", {l.mueller}, StammVerz, "Spieler"),
            QStringList{"B-42"});
    }

    void neuerSpieler() {
        TempProgramFolder folder;
        const Liga l = liga();
        testsupport::loadLeague(l.alt); // the loaded season differs from the chosen competition's
        TSpMeldStart w;
        testsupport::showWindow(&w);
        testsupport::chooseEntry(w.cmbSpielzeit, "2026/2027");
        testsupport::chooseEntry(w.cmbVereine, "FC Zeppelin");
        testsupport::click(w.btnSpieler);
        QVERIFY(!w.SpielerPanel->isHidden());
        // The panel starts with the club chosen in the window, so the new player goes to the club
        // the user is looking at.
        QCOMPARE(w.VereinCombo1->currentText(), QString("FC Zeppelin"));
        // Without a name nothing is stored.
        testsupport::prompts().expect("Geben Sie einen Namen ein !\nSpieler wurde NICHT gespeichert.",
                                      ui::Ok);
        testsupport::click(w.btnStammStaffel);
        QCOMPARE(testsupport::prompts().last().caption, QString("Spieler erfassen"));
        // Quotes, a semicolon and SQL words have to be stored as plain text. The tables still
        // being readable afterwards is part of the check.
        w.edNeuName->setText("O'Brien\"; DROP TABLE Spieler; --");
        w.edNeuVorname->setText("Seán");
        // Four digits do not make a date, so the player is refused as a whole and the count stays
        // at the three players from liga().
        w.edNeuGebDat->setText("1302");
        testsupport::prompts().expect("ist ungültig", ui::Ok);
        testsupport::click(w.btnStammStaffel);
        QCOMPARE(gespeichert("SELECT COUNT(*) FROM Spieler", {}, StammVerz, "Spieler"), QStringList{"3"});
        w.edNeuGebDat->setText("13022005");
        w.edNeuPassnummer->setText("Z-9");
        testsupport::click(w.btnStammStaffel);
        QVERIFY(w.SpielerPanel->isHidden());
        const QStringList stamm = gespeichert(
            "SELECT LfdNr, Name, Vorname, Passnummer, GebDat, Aktiv FROM Spieler WHERE Name LIKE 'O%'", {},
            StammVerz, "Spieler");
        QCOMPARE(stamm.size(), 1);
        // The number is given by the table and not known beforehand, so it is read back and used
        // to find the register row.
        const QString nr = stamm.first().section('|', 0, 0);
        // section('|', 1) takes everything from the second field on. The expected name ends at the
        // semicolon, without the last characters that were set above.
        QCOMPARE(stamm.first().section('|', 1),
                 QString("O'Brien\"; DROP TABLE Spieler;|Seán|Z-9|13.02.2005|True"));
        // The season is that of the chosen competition and not of the loaded one, and VereinStaff
        // 2 is FC Zeppelin's number within the league.
        QCOMPARE(
            gespeichert(
                "SELECT PlanID, Spielzeit, VereinStaff, Passnummer, GebDat FROM StSpieler WHERE StammNr = ?",
                {nr.toInt()}),
            QStringList{QString::number(l.plan) + "|2026/2027|2|Z-9|13.02.2005"});
        // Özil and the new player.
        QCOMPARE(w.StatusText->text(), QString("2 Spieler in den Staffeldaten"));

        // "Spieler in Stammdaten speichern" without a pass number: a warning, a master player only.
        testsupport::click(w.btnSpieler);
        w.edNeuName->setText("Ohnepass");
        // The message only warns; after "Ok" the player is stored all the same.
        testsupport::prompts().expect("keine Passnummer erfaßt", ui::Ok);
        testsupport::click(w.btnStamm);
        QCOMPARE(testsupport::prompts().last().icon, ui::Icon::Warning);
        QCOMPARE(
            gespeichert("SELECT COUNT(*) FROM Spieler WHERE Name = 'Ohnepass'", {}, StammVerz, "Spieler"),
            QStringList{"1"});
        QCOMPARE(gespeichert("SELECT COUNT(*) FROM StSpieler WHERE Name = 'Ohnepass'", {}), QStringList{"0"});
        // No register row was added, so the count shown stays at two.
        QCOMPARE(w.StatusText->text(), QString("2 Spieler in den Staffeldaten"));
    }

    // The new player's panel: Tab follows the labels, down the left column, then the right one; a
    // player half typed is asked about before "beenden" or the window's close drops him.
    void neuerSpielerTabUndFrage_data() {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("offen");    // the panel still shows, with the name
        QTest::addColumn<QString>("stamm"); // master players named so afterwards
        QTest::newRow("Abbrechen keeps him typed") << int(ui::Cancel) << true << "0";
        QTest::newRow("Nein drops him") << int(ui::No) << false << "0";
        QTest::newRow("Ja stores him") << int(ui::Yes) << false << "1";
    }
    void neuerSpielerTabUndFrage() {
        QFETCH(int, antwort);
        QFETCH(bool, offen);
        QFETCH(QString, stamm);
        TempProgramFolder folder;
        liga();
        TSpMeldStart w;
        // Focus can only be followed in a window that is shown and active; otherwise focusWidget()
        // could be null.
        testsupport::showWindow(&w);
        testsupport::chooseEntry(w.cmbSpielzeit, "2026/2027");
        testsupport::chooseEntry(w.cmbVereine, "FC Zeppelin");
        testsupport::click(w.btnSpieler);
        w.edNeuPassnummer->setFocus(Qt::MouseFocusReason);
        QStringList kette{QApplication::focusWidget()->objectName()};
        // Seven steps from the first field visit the other seven, so a widget wrongly in the tab
        // order would shift the rest of the chain.
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            // The focus may rest on an inner widget without a name, such as the line edit of a
            // date box. The search climbs to the nearest named parent, which is the field meant.
            while (f && f->objectName().isEmpty() && f->parentWidget())
                f = f->parentWidget();
            kette << (f ? f->objectName() : QString());
        }
        QCOMPARE(kette, (QStringList{w.edNeuPassnummer->objectName(), w.VereinCombo1->objectName(),
                                     w.edNeuName->objectName(), w.edNeuVorname->objectName(),
                                     w.edNeuGebDat->objectName(), w.edNeuSpBerPflicht->objectName(),
                                     w.edNeuSpBerFreund->objectName(), w.edNeuAktiv->objectName()}));
        // A name alone is enough for the player to count as not yet saved.
        tippen(w.edNeuName, "Halb");
        testsupport::prompts().expect(
            "Die Daten des neuen Spielers wurden noch nicht gespeichert.\n\nJa speichert sie, Nein verwirft "
            "sie, Abbrechen kehrt zur Eingabe zurück.",
            ui::Button(antwort));
        // Saving without a pass number raises the warning as a second message, so its answer is
        // queued behind the first.
        if (antwort == ui::Yes) testsupport::prompts().expect("keine Passnummer erfaßt", ui::Ok);
        testsupport::click(w.btnBeenden);
        QVERIFY(testsupport::prompts().allAnswered());
        QCOMPARE(!w.SpielerPanel->isHidden(), offen);
        if (offen) QCOMPARE(w.edNeuName->text(), QString("Halb"));
        QCOMPARE(gespeichert("SELECT COUNT(*) FROM Spieler WHERE Name = 'Halb'", {}, StammVerz, "Spieler"),
                 QStringList{stamm});
        // Closing the window asks the same while he is typed.
        if (offen) {
            // Only after "Abbrechen" is the player still typed in. "Nein" drops him this time, and
            // the window may close.
            testsupport::prompts().expect("Die Daten des neuen Spielers", ui::No);
            testsupport::closeByTitleBar(&w);
            QVERIFY(testsupport::prompts().allAnswered());
            QCOMPARE(
                gespeichert("SELECT COUNT(*) FROM Spieler WHERE Name = 'Halb'", {}, StammVerz, "Spieler"),
                QStringList{"0"});
        }
    }

    void loeschen_data() {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<int>("rest");
        // The number serves two checks that happen to agree. After "Ja" one Adler player is left
        // in the list, and one register row of Müller is left in the cup; after "Nein" both counts
        // stay at 2.
        QTest::newRow("Ja") << int(ui::Yes) << 1;
        QTest::newRow("Nein") << int(ui::No) << 2;
    }
    void loeschen() {
        QFETCH(int, antwort);
        QFETCH(int, rest);
        TempProgramFolder folder;
        const Liga l = liga();
        TSpMeldStart w;
        testsupport::showWindow(&w);
        zeileWaehlen(w, 1);
        testsupport::prompts().expect("Diesen Spieler aus den Staffeldaten löschen ?", ui::Button(antwort));
        testsupport::click(w.btnLoesch);
        QCOMPARE(w.StatusText->text(), QString::number(rest) + " Spieler in den Staffeldaten");
        // Only this competition's row goes; the master player and the cup's row stay.
        QCOMPARE(gespeichert("SELECT COUNT(*) FROM StSpieler WHERE StammNr = ?", {l.mueller}),
                 QStringList{QString::number(rest)});
        QCOMPARE(
            gespeichert("SELECT COUNT(*) FROM Spieler WHERE LfdNr = ?", {l.mueller}, StammVerz, "Spieler"),
            QStringList{"1"});
    }

    // A player entered twice for his club: deleting the chosen row removes his first entry by its
    // number and keeps the later one; deleting another player's row touches neither.
    void loeschenDoppelterEintrag_data() {
        QTest::addColumn<QString>("name"); // of the row chosen
        QTest::addColumn<bool>("ersterBleibt");
        QTest::addColumn<bool>("schmidtBleibt");
        QTest::newRow("Müller") << "Müller" << false << true;
        QTest::newRow("Schmidt") << "Schmidt" << true << false;
    }
    void loeschenDoppelterEintrag() {
        QFETCH(QString, name);
        QFETCH(bool, ersterBleibt);
        QFETCH(bool, schmidtBleibt);
        TempProgramFolder folder;
        const Liga l = liga();
        // The number of the first entry tells it apart from the second later on; its club is
        // copied into the second.
        const QStringList erster = gespeichert(
            "SELECT LfdNr, VereinStamm FROM StSpieler WHERE PlanID = ? AND StammNr = ?", {l.plan, l.mueller});
        QCOMPARE(erster.size(), 1);
        // Same competition, player and club as the first entry, so a deletion by those fields
        // would remove both. Only LfdNr tells them apart.
        const int zweiter = testsupport::appendRow(SpielplanVerz, "StSpieler",
                                                   {{"PlanID", l.plan},
                                                    {"Spielzeit", "2026/2027"},
                                                    {"StammNr", l.mueller},
                                                    {"VereinStamm", erster.first().section('|', 1).toInt()},
                                                    {"VereinStaff", 1},
                                                    {"Name", "Müller"},
                                                    {"Vorname", "Jörg"},
                                                    {"Passnummer", "PMüller"}});
        TSpMeldStart w;
        testsupport::showWindow(&w);
        int zeile = 0;
        // Looks the row up by name, since the duplicate may shift the rows. The loop stops at the
        // first match, and zeile stays 0 if there is none.
        for (int r = 1; r < w.G->rowCount() && !zeile; ++r)
            if (w.G->cell(2, r) == name) zeile = r;
        QVERIFY(zeile > 0);
        zeileWaehlen(w, zeile);
        testsupport::prompts().expect("Diesen Spieler aus den Staffeldaten löschen ?", ui::Yes);
        testsupport::click(w.btnLoesch);
        QVERIFY(testsupport::prompts().allAnswered());
        QStringList bleiben;
        if (ersterBleibt) bleiben << erster.first().section('|', 0, 0);
        // The second entry has to survive in both cases, whether Müller's or Schmidt's row is
        // deleted.
        bleiben << QString::number(zweiter);
        QCOMPARE(gespeichert("SELECT LfdNr FROM StSpieler WHERE PlanID = ? AND StammNr = ? ORDER BY LfdNr",
                             {l.plan, l.mueller}),
                 bleiben);
        QCOMPARE(gespeichert("SELECT COUNT(*) FROM StSpieler WHERE PlanID = ? AND StammNr = ?",
                             {l.plan, l.schmidt}),
                 QStringList{schmidtBleibt ? "1" : "0"});
        // Three rows were on show, and either choice removes exactly one.
        QCOMPARE(w.StatusText->text(), QString("2 Spieler in den Staffeldaten"));
    }

    void drucken() {
        TempProgramFolder folder;
        const Liga l = liga();
        BerichteVerz = testsupport::reportTemplateFolder();
        TSpMeldStart w;
        testsupport::RenderingRunner rr;
        testsupport::click(w.btnDruck);
        QCOMPARE(rr.requests.size(), 1);
        const report::Request& r = rr.requests.first();
        QCOMPARE(r.reportName, BerichteVerz + "ZT6_MeldeListe.RPT");
        QCOMPARE(r.windowTitle, QString("Spielermeldeliste"));
        QVERIFY(r.maximized && !r.printSetupButton && r.main.discardSavedData);
        // No selection is handed over. The template picks the rows itself by the two numbers
        // PlanID and VStaff checked below.
        QVERIFY(!r.main.selection);
        // The report reads the register table directly, so only stored values can appear on paper.
        QCOMPARE(r.main.tables.value(0).path, SpielplanVerz);
        QCOMPARE(r.main.tables.value(0).name, QString("StSpieler.DB"));
        QCOMPARE(r.formula("Titel"), QString("\"TSV Adler 2026/2027\""));
        QCOMPARE(r.formula("Staffel"), QString("\"Kreisliga A\""));
        // Numbers are handed over bare, unlike the texts above, which carry their quotes.
        QCOMPARE(r.formula("PlanID"), QString::number(l.plan));
        QCOMPARE(r.formula("VStaff"), QString("1"));
        // The template keeps to the club and competition it is given: the cup's Müller is not on it.
        QCOMPARE(testsupport::sectionTexts(rr.docs.first(), "zeile"),
                 (QStringList{"1.", "Müller", "Jörg", "PMüller", "15.03.2000", "", "2.", "Schmidt", "",
                              "PSchmidt", "", ""}));
        // The total counts the printed rows: Adler's two, without the cup's entry.
        QVERIFY(testsupport::sectionTexts(rr.docs.first(), "summe").contains("Anzahl Spieler: 2"));
    }

    void begleitfenster() {
        TempProgramFolder folder;
        liga();
        TSpMeldStart w;
        // Without the appearance windows in the window table, their buttons say so.
        testsupport::prompts().setAcceptPlainMessages(true);
        testsupport::click(w.btnEinsatz);
        QCOMPARE(testsupport::prompts().last().text,
                 QString("Diese Funktion ist in dieser Version noch nicht verfügbar."));
        QVERIFY(testsupport::runner().opened().isEmpty());
        // Plain dialogs take the place of the two windows, which is enough to see which name each
        // button asks for.
        for (const char* kind : {"TSpMeldEinsatz", "TSpMeldUebEinsatz"})
            ui::setWindowFactory(kind, [] { return new QDialog; });
        testsupport::click(w.btnEinsatz);
        testsupport::click(w.btnSpEinsatz);
        testsupport::click(w.btnMeldeStamm);
        // The names are recorded in the order of the clicks. TSpMeldStamm opens without a factory
        // being set here.
        QCOMPARE(testsupport::runner().opened(),
                 (QStringList{"TSpMeldEinsatz", "TSpMeldUebEinsatz", "TSpMeldStamm"}));
        // The window table is shared by the whole program, so the entries made above are taken out
        // again.
        for (const char* kind : {"TSpMeldEinsatz", "TSpMeldUebEinsatz"})
            ui::setWindowFactory(kind, {});
        // Closing deletes the appearance grid's scratch table.
        db::TableDef def;
        // Created by hand, because the plain dialogs above do not make it.
        def.name = "EinsatzTemp";
        def.fields = {{"Spieler", db::FieldType::String, 40}};
        db::createTable(TempVerz, def);
        // Shown before closing, so that the title bar closes a window that is really open.
        testsupport::showWindow(&w);
        testsupport::closeByTitleBar(&w);
        QVERIFY(!db::tableExists(TempVerz, "EinsatzTemp.DB"));
    }

    void grab() {
        const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR");
        if (dir.isEmpty()) QSKIP("ZELTRA_GRAB_DIR not set");
        TempProgramFolder folder;
        const Liga l = liga();
        // An open ruling puts the red mark and the suspension dates into the picture.
        urteil(l.plan, l.schmidt, false, QDate(2026, 9, 1), QDate(2026, 9, 30), 3);
        BerichteVerz = testsupport::reportTemplateFolder();
        TSpMeldStart w;
        w.resize(1100, 600);
        testsupport::showWindow(&w);
        w.grab().save(dir + "/meldeliste.png");
        // The second picture shows the same window with the panel for a new player open.
        testsupport::click(w.btnSpieler);
        w.grab().save(dir + "/meldeliste_neu.png");
        report::PdfRunner pdf(dir, false);
        report::setRunner(&pdf);
        testsupport::click(w.btnDruck);
        // pdf is a local object, so the global runner must let go of it before the slot ends.
        report::setRunner(nullptr);
    }
};

ZELTRA_TEST_MAIN(TestMeldeliste)
#include "tst_registration.moc"
