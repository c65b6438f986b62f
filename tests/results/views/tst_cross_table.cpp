// The cross table: result texts, what each mode writes into the cells, the detail line, the
// window driven through its buttons and cells, and the three prints with their templates.
#include "core/competition/loaded_competition.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/report/engine.h"
#include "platform/report/report.h"
#include "platform/ui/colors.h"
#include "platform/widgets/grid.h"
#include "results/views/cross_table_logic.h"
#include "results/views/cross_table_window.h"
#include "tests/support/drive.h"
#include "tests/support/league_builder.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;

using testsupport::RenderingRunner;
using testsupport::reportTemplateFolder;

namespace {

using testsupport::sql;

// Changes one column of one game in the stored plan. The column name is put into the SQL text
// because a placeholder can only stand for a value; the value and the keys are bound. The
// home/away order matters, and a pairing that isn't in the plan changes no row and raises no error
// here.
void setzeSpiel(int plan, int h, int a, const QString& feld, const QVariant& wert) {
    sql(SpielplanVerz, "Spielplan",
        QStringLiteral("UPDATE Spielplan SET %1 = ? WHERE PlanID = ? AND Verein1 = ? AND Verein2 = ?")
            .arg(feld),
        {wert, plan, h, a});
}

// Adds a referee and returns the row id taken after the post. That id is the number a game must
// carry in SchiriNr for matrix::SchiriNameFuer to find the name.
int schiri(const QString& name, const QString& vorname) {
    db::Table t(StammVerz, QStringLiteral("Schiri"));
    t.open();
    t.append();
    t.setValue(QStringLiteral("SRName"), name);
    t.setValue(QStringLiteral("SRVorname"), vorname);
    t.post();
    return int(t.rowId());
}

// Four clubs, one half: 1-2 "2:1", 3-4 "ausg.", 1-3 "X:0", 4-2 "verl.", 2-3 open, 4-1 "X:X".
struct Liga {
    // Plan number from LeagueBuilder. The tests hand it to SpieleLesen and Drucken and compare it
    // with the PlanID formula.
    int plan = 0;
    int schiriNr = 0;
    // Writes to the database, so a TempProgramFolder has to exist first. The tests declare the
    // folder before the Liga, which also makes it outlive the fixture.
    Liga() {
        // Clubs are numbered from 1 in list order: TSV Adler is 1, SC Nord is 4. The calls below
        // take match day, home club, away club and result.
        LeagueBuilder b(QStringList{"TSV Adler", "FC Zeppelin", "SV Mitte", "SC Nord"});
        b.result(1, 1, 2, "2:1")
            .result(1, 3, 4, "ausg.")
            .result(2, 1, 3, "X:0")
            .result(2, 4, 2, "verl.")
            .match(3, 2, 3)
            .result(3, 4, 1, "X:X");
        plan = b.build();
        // TErgTabMatrix gets no plan number, so the window tests depend on this plan being the
        // loaded league.
        testsupport::loadLeague(plan);
        StaffelVereineLaden();
        // Takes date and time from all games of the plan, so that only the games set below have
        // one. Without it the cells expected to be empty in the date view could show a date given
        // by LeagueBuilder.
        sql(SpielplanVerz, "Spielplan",
            QStringLiteral("UPDATE Spielplan SET DatumAngesetzt = -1, Zeit = NULL WHERE PlanID = ?"), {plan});
        setzeSpiel(plan, 1, 2, "DatumAngesetzt", db::Table::dayNumber(QDate(2026, 8, 1)));
        setzeSpiel(plan, 1, 2, "Zeit", "15:00");
        // A date without a time: the detail line of 3-4 must show the day and leave the time
        // empty.
        setzeSpiel(plan, 3, 4, "DatumAngesetzt", db::Table::dayNumber(QDate(2026, 8, 2)));
        setzeSpiel(plan, 2, 3, "DatumAngesetzt", -1);
        schiriNr = schiri("Krug", "Hellmut");
        setzeSpiel(plan, 1, 2, "SchiriNr", schiriNr);
        setzeSpiel(plan, 3, 4, "SchiriNr", 999); // not in Schiri.DB
    }
};

} // namespace

class TestMatrix : public QObject {
    Q_OBJECT
private slots:
    // Negative goal values are states, not scores: -1/-1 is open, -5 and -3 in the first value
    // give "ausg." and "verl.", and -7 gives an X on its own side. Zero is a real number of goals,
    // so 0/0 must read "0 : 0" and not come out empty like an open game.
    void ergebnisText_data() {
        QTest::addColumn<int>("t1");
        QTest::addColumn<int>("t2");
        QTest::addColumn<QString>("text");
        QTest::newRow("score") << 3 << 0 << "3 : 0";
        QTest::newRow("draw") << 0 << 0 << "0 : 0";
        QTest::newRow("open") << -1 << -1 << "";
        QTest::newRow("cancelled") << -5 << -1 << "ausg.";
        QTest::newRow("postponed") << -3 << -1 << "verl.";
        QTest::newRow("X:0") << -7 << 0 << "X : 0";
        QTest::newRow("0:X") << 0 << -7 << "0 : X";
        QTest::newRow("X:X") << -7 << -7 << "X : X";
    }
    void ergebnisText() {
        QFETCH(int, t1);
        QFETCH(int, t2);
        QFETCH(QString, text);
        QCOMPARE(matrix::ErgebnisText(t1, t2), text);
    }

    // German short names whatever the system language, the day padded to two digits, and March as
    // "Mrz".
    void datumLang() {
        QCOMPARE(matrix::DatumLang(QDate(2026, 8, 1)), QStringLiteral("Sa, 01. Aug. 2026"));
        QCOMPARE(matrix::DatumLang(QDate(2027, 3, 7)), QStringLiteral("So, 07. Mrz. 2027"));
    }

    // Refills one and the same table in mode after mode, so a value left over from the previous
    // mode would show up as a wrong cell.
    void modesWriteCells() {
        TempProgramFolder f;
        Liga l;
        const QList<matrix::Spiel> s = matrix::SpieleLesen(l.plan);
        // The empty first entry makes the list index equal to the club number.
        const QStringList namen{"", "TSV Adler", "FC Zeppelin", "SV Mitte", "SC Nord"};
        matrix::Kreuztabelle t(4);
        auto sr = [](int nr) { return matrix::SchiriNameFuer(nr); };
        t.fuellen(matrix::Ergebnisse, s, namen, sr);
        // The table is addressed as (home, away). The window's grid takes column before row, so
        // the same game is cell(2, 1) there.
        QCOMPARE(t.text(1, 2), QStringLiteral("2 : 1"));
        QCOMPARE(t.hint(1, 2), QStringLiteral("TSV Adler - FC Zeppelin"));
        QCOMPARE(t.text(3, 4), QStringLiteral("ausg."));
        QCOMPARE(t.text(1, 3), QStringLiteral("X : 0"));
        QCOMPARE(t.text(4, 2), QStringLiteral("verl."));
        QCOMPARE(t.text(2, 3), QString());
        QCOMPARE(t.text(4, 1), QStringLiteral("X : X"));

        t.fuellen(matrix::Datum, s, namen, sr);
        QCOMPARE(t.text(1, 2), QStringLiteral("01.08.2026"));
        QCOMPARE(t.text(3, 4), QStringLiteral("02.08.2026"));
        QCOMPARE(t.text(2, 3), QString()); // -1: no date
        QCOMPARE(t.text(2, 1), QString()); // no game: keeps what it showed

        // 4-1 has a match day but no date. After the day view wrote "3", the date view has to
        // overwrite it with an empty text; skipping games without a value would leave the 3
        // standing.
        t.fuellen(matrix::Spieltag, s, namen, sr);
        QCOMPARE(t.text(4, 1), QStringLiteral("3"));
        t.fuellen(matrix::Datum, s, namen, sr);
        QCOMPARE(t.text(4, 1), QString());

        t.fuellen(matrix::Schiri, s, namen, sr);
        QCOMPARE(t.text(1, 2), QStringLiteral("Krug, Hellmut"));
        QCOMPARE(t.text(3, 4), QString()); // unknown referee
        QCOMPARE(t.hint(1, 2), QStringLiteral("TSV Adler - FC Zeppelin"));

        // The text in this mode is the result alone, even for 1-2 and 3-4, which have dates.
        t.fuellen(matrix::ErgDatum, s, namen, sr);
        QCOMPARE(t.text(1, 2), QStringLiteral("2 : 1"));
        QCOMPARE(t.text(3, 4), QStringLiteral("ausg."));
        QCOMPARE(t.text(2, 3), QString());
    }

    // With two games of the same pairing the two readers differ: filling goes through the list and
    // the last game overwrites the cell, while DetailFuer returns the first match.
    void laterGameOfPairingFillsCell() {
        TempProgramFolder f;
        const int plan = LeagueBuilder(3).result(1, 1, 2, "1:0").result(2, 1, 2, "4:4").build();
        matrix::Kreuztabelle t(3);
        t.fuellen(matrix::Ergebnisse, matrix::SpieleLesen(plan), {"", "A", "B", "C"},
                  [](int) { return QString(); });
        QCOMPARE(t.text(1, 2), QStringLiteral("4 : 4"));
        // The detail line shows the first game.
        QCOMPARE(matrix::DetailFuer(matrix::SpieleLesen(plan), 1, 2).ergebnis, QStringLiteral("1 : 0"));
    }

    // Two rows need care. "X:0" is found but has an empty result, although its cell shows "X : 0".
    // "no game" asks for 2-1, the reverse of the played 1-2, so the lookup must respect who is at
    // home.
    void detailLine_data() {
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("a");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("zeit");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("played") << 1 << 2 << true << "Sa, 01. Aug. 2026"
                                << "15:00 Uhr"
                                << "2 : 1";
        QTest::newRow("cancelled") << 3 << 4 << true << "So, 02. Aug. 2026"
                                   << ""
                                   << "ausg.";
        QTest::newRow("X:0 no result") << 1 << 3 << true << ""
                                       << ""
                                       << "";
        QTest::newRow("postponed") << 4 << 2 << true << ""
                                   << ""
                                   << "verl.";
        QTest::newRow("no game") << 2 << 1 << false << ""
                                 << ""
                                 << "";
    }
    void detailLine() {
        QFETCH(int, h);
        QFETCH(int, a);
        QFETCH(bool, found);
        QFETCH(QString, datum);
        QFETCH(QString, zeit);
        QFETCH(QString, ergebnis);
        TempProgramFolder f;
        Liga l;
        const matrix::Detail d = matrix::DetailFuer(matrix::SpieleLesen(l.plan), h, a);
        QCOMPARE(d.gefunden, found);
        QCOMPARE(d.datum, datum);
        QCOMPARE(d.zeit, zeit);
        QCOMPARE(d.ergebnis, ergebnis);
    }

    void window() {
        TempProgramFolder f;
        BerichteVerz = testsupport::reportTemplateFolder();
        Liga l;
        TErgTabMatrix w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Ergebnismatrix"));
        // Four clubs plus one heading column and one heading row.
        QCOMPARE(w.Grid->colCount(), 5);
        QCOMPARE(w.Grid->rowCount(), 5);
        // Column headings carry number and name, row headings only the number.
        QCOMPARE(w.Grid->cell(0, 2), QStringLiteral("2 - FC Zeppelin"));
        QCOMPARE(w.Grid->cell(3, 0), QStringLiteral("3"));
        QCOMPARE(w.Grid->cell(2, 1), QStringLiteral("2 : 1")); // row home 1, column away 2
        // The column width follows the view: 30 for results, at least 60 for dates, 120 for
        // referees.
        QCOMPARE(w.Grid->colWidth(2), 30);
        // The diagonal, where a club would meet itself, is silver. It is checked again below after
        // several changes of view.
        QCOMPARE(w.Grid->cellColor(2, 2), ui::color(ui::clSilver));

        QTest::mouseClick(w.btnDatum, Qt::LeftButton);
        QCOMPARE(w.modus(), 2);
        QCOMPARE(w.Grid->cell(2, 1), QStringLiteral("01.08.2026"));
        // 60 at least, and the whole date in the grid's font.
        QVERIFY(w.Grid->colWidth(2) >= 60);
        // Measured on the laid-out cell, because a fixed 60 may be too narrow for ten characters
        // in the grid's font.
        QVERIFY(w.Grid->visualRect(w.Grid->indexOf(2, 1)).width() >
                w.Grid->fontMetrics().horizontalAdvance(QStringLiteral("01.08.2026")));
        QTest::mouseClick(w.btnSchiri, Qt::LeftButton);
        QCOMPARE(w.Grid->cell(2, 1), QStringLiteral("Krug, Hellmut"));
        QCOMPARE(w.Grid->colWidth(2), 120);
        // Coming from the referee view, column 2 of row 3 is the pairing 3-2, which has no game
        // and must be empty.
        QTest::mouseClick(w.btnErgDat, Qt::LeftButton);
        QCOMPARE(w.Grid->cell(2, 3), QString());
        QCOMPARE(w.Grid->cell(4, 3), QStringLiteral("ausg."));
        QCOMPARE(w.Grid->cellColor(3, 3), ui::color(ui::clSilver));

        testsupport::clickCell(w.Grid, w.Grid->indexOf(3, 1)); // X : 0
        QCOMPARE(w.lblSpiel->text(), QStringLiteral("TSV Adler - SV Mitte"));
        QCOMPARE(w.lblErgebnis->text(), QString());
        testsupport::clickCell(w.Grid, w.Grid->indexOf(2, 1));
        QCOMPARE(w.lblErgebnis->text(), QStringLiteral("2 : 1"));
        QCOMPARE(w.lblZeit->text(), QStringLiteral("15:00 Uhr"));
        QVERIFY(!w.lblSpielNr->text().isEmpty());
        // Clicked straight after a played game, so the labels must be cleared and not keep "2 : 1"
        // and its date.
        testsupport::clickCell(w.Grid, w.Grid->indexOf(1, 2)); // no game
        QCOMPARE(w.lblErgebnis->text(), QString());
        QCOMPARE(w.lblDatum->text(), QString());

        // Has to exist before the print button is clicked, since the request is read from it
        // afterwards.
        report::RecordingRunner rec;
        QTest::mouseClick(w.btnSpieltag, Qt::LeftButton);
        QTest::mouseClick(w.btnDruck, Qt::LeftButton);
        QCOMPARE(rec.requests.size(), 1);
        const report::Request& r = rec.requests[0];
        QCOMPARE(r.reportName, BerichteVerz + "ZT6_Matrix.RPT");
        QCOMPARE(r.windowTitle, QStringLiteral("Ergebnismatrix"));
        // The print follows the view on screen: the day view is mode 1, and that number goes to
        // the template.
        QCOMPARE(r.formula("AnzeigeNummer"), QStringLiteral("1"));
        QCOMPARE(r.formula("PlanID"), QString::number(l.plan));
        // A text formula carries its own quotation marks, so an empty value is two characters
        // long.
        QCOMPARE(r.formula("Staffel"), QStringLiteral("\"\""));
        QVERIFY(r.maximized && r.printSetupButton);
        QVERIFY(!r.main.discardSavedData);
        QCOMPARE(r.owner.data(), &w);
        w.close();
    }

    // The detail of a game the home side lost without a goal shows its score; one decided "0 : X"
    // shows none. The results view empties the cells of unplayed games that the date view filled.
    void windowZeroScoreAndBackToResults() {
        TempProgramFolder f;
        LeagueBuilder b(QStringList{"TSV Adler", "FC Zeppelin", "SV Mitte", "SC Nord"});
        // Both day 1 games have 0 goals for the home side, so that number alone can't decide
        // whether the detail shows a result: "0:2" must appear, "0:X" must not. 4-1 stays unplayed
        // for the loop below.
        b.result(1, 1, 2, "0:2").result(1, 3, 4, "0:X").match(2, 4, 1).result(2, 2, 3, "3:0");
        const int plan = b.build();
        testsupport::loadLeague(plan);
        StaffelVereineLaden();
        TErgTabMatrix w;
        w.show();
        QCOMPARE(w.Grid->cell(2, 1), QStringLiteral("0 : 2")); // row home 1, column away 2
        QCOMPARE(w.Grid->cell(4, 3), QStringLiteral("0 : X"));
        QCOMPARE(w.Grid->cell(1, 4), QString());
        testsupport::clickCell(w.Grid, w.Grid->indexOf(2, 1));
        QCOMPARE(w.lblSpiel->text(), QStringLiteral("TSV Adler - FC Zeppelin"));
        QCOMPARE(w.lblErgebnis->text(), QStringLiteral("0 : 2"));
        testsupport::clickCell(w.Grid, w.Grid->indexOf(4, 3));
        QCOMPARE(w.lblSpiel->text(), QStringLiteral("SV Mitte - SC Nord"));
        QCOMPARE(w.lblErgebnis->text(), QString());

        // Each view is left for the results view again, since each could leave its own text behind
        // in the unplayed game's cell. The referee view isn't in the list: the test gives 4-1 no
        // referee, so the check for a filled cell would have nothing to find.
        for (QPushButton* ansicht : {w.btnDatum, w.btnSpieltag, w.btnErgDat}) {
            QTest::mouseClick(ansicht, Qt::LeftButton);
            QVERIFY(!w.Grid->cell(1, 4).isEmpty()); // the unplayed game 4 - 1 shows its date or day
            QTest::mouseClick(w.btnErgeb, Qt::LeftButton);
            QCOMPARE(w.modus(), 0);
            QCOMPARE(w.Grid->cell(1, 4), QString());
            QCOMPARE(w.Grid->cell(2, 1), QStringLiteral("0 : 2"));
            QCOMPARE(w.Grid->cell(3, 2), QStringLiteral("3 : 0"));
            QCOMPARE(w.Grid->cell(4, 3), QStringLiteral("0 : X"));
        }
        w.close();
    }

    // A referee's name longer than the column wraps onto lines that each fit it, and the row
    // grows to show them all: the whole name, in a table that still fits the window.
    void refereeNamesWrapWhole() {
        TempProgramFolder f;
        Liga l;
        const QString name = QStringLiteral("Schiedsrichter-Obmann Wöllner"),
                      vorname = QStringLiteral("Hans-Wilhelm Maximil");
        // 4-2 is a postponed game; the referee view shows its referee all the same.
        setzeSpiel(l.plan, 4, 2, "SchiriNr", schiri(name, vorname));
        TErgTabMatrix w;
        testsupport::showWindow(&w);
        QTest::mouseClick(w.btnSchiri, Qt::LeftButton);
        const QString text = w.Grid->cell(2, 4);
        // The line breaks are part of the cell text itself, so the lines can be measured one by
        // one.
        const QStringList zeilen = text.split(QLatin1Char('\n'));
        QVERIFY2(zeilen.size() > 1, qPrintable(text));
        // Undoes the wrapping to prove that no character was lost. A break at a space comes back
        // through the join; a break after a hyphen would give "Schiedsrichter- Obmann", which the
        // replace closes again. The name itself contains no hyphen followed by a space, so the
        // replace can't hide a difference.
        QCOMPARE(zeilen.join(QLatin1Char(' ')).replace(QStringLiteral("- "), QStringLiteral("-")),
                 name + QStringLiteral(", ") + vorname);
        const QRect zelle = w.Grid->visualRect(w.Grid->indexOf(2, 4));
        const QFontMetrics fm(w.Grid->font());
        for (const QString& z : zeilen)
            QVERIFY2(fm.horizontalAdvance(z) < zelle.width(), qPrintable(z));
        QVERIFY(zelle.height() >= fm.height() * int(zeilen.size()));
        // Only the height grows; the column keeps the referee view's width.
        QCOMPARE(w.Grid->colWidth(2), 120);
        // Back in another view the rows take their height again.
        QTest::mouseClick(w.btnSpieltag, Qt::LeftButton);
        // Row 4 held the long name, row 1 a short one; equal heights show that the growth was
        // taken back.
        QCOMPARE(w.Grid->visualRect(w.Grid->indexOf(2, 4)).height(),
                 w.Grid->visualRect(w.Grid->indexOf(2, 1)).height());
        // Equal heights alone would also hold if both rows had stayed tall, so the row must be
        // lower than two lines of text.
        QVERIFY(w.Grid->visualRect(w.Grid->indexOf(2, 4)).height() < fm.height() * 2);
    }

    // A plan with clubs but no games: each view must cope with an empty game list and still show
    // the headings.
    void emptyPlan() {
        TempProgramFolder f;
        const int plan = LeagueBuilder(3).build();
        testsupport::loadLeague(plan);
        StaffelVereineLaden();
        TErgTabMatrix w;
        // The results button comes last, so the checks below see the results view after all the
        // others have run.
        for (auto* b : {w.btnSpieltag, w.btnDatum, w.btnSchiri, w.btnErgDat, w.btnErgeb})
            QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(w.Grid->rowCount(), 4);
        QCOMPARE(w.Grid->cell(0, 3), QStringLiteral("3 - ") + AktVereinListe[3].Name);
        QCOMPARE(w.Grid->cell(2, 1), QString());
    }

    // The mode numbers are those of the window's modus(). The cell texts are samples that must
    // appear on the page, not its whole content. They are shorter than in the grid: "01.08.26" for
    // "01.08.2026", "Krug, H." for "Krug, Hellmut".
    void prints_data() {
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<int>("tabellen");
        QTest::addColumn<QStringList>("zellen");
        QTest::newRow("results") << 0 << "ZT6_Matrix.RPT"
                                 << "Ergebnismatrix" << 2
                                 << QStringList{"2 : 1", "ausg.", "X : 0", "verl.", "X : X"};
        QTest::newRow("days") << 1 << "ZT6_Matrix.RPT"
                              << "Ergebnismatrix" << 2 << QStringList{"1", "2", "3"};
        QTest::newRow("dates") << 2 << "ZT6_Matrix.RPT"
                               << "Ergebnismatrix" << 2 << QStringList{"01.08.26", "02.08.26"};
        QTest::newRow("referees") << 3 << "ZT6_SchiriMatrix.RPT"
                                  << "Schiedsrichter-Matrix" << 3 << QStringList{"Krug, H."};
        // Result and date share one text, split by a line break. 1-3 has no date, so its text is
        // "X : 0" with no second line.
        QTest::newRow("results and dates")
            << 4 << "ZT6_ErgDatumMatrix.RPT"
            << "Ergebnismatrix" << 2 << QStringList{"2 : 1\n01.08.26", "ausg.\n02.08.26", "X : 0"};
    }
    void prints() {
        QFETCH(int, modus);
        QFETCH(QString, vorlage);
        QFETCH(QString, titel);
        QFETCH(int, tabellen);
        QFETCH(QStringList, zellen);
        TempProgramFolder f;
        BerichteVerz = reportTemplateFolder();
        Liga l;
        // A second plan in the same database, so the report has to select its rows by plan number.
        LeagueBuilder(3).name("Andere Liga").roundRobin().playUpTo(2).build(); // must not show
        // Renders the report as well as recording the request, so the test can read the texts on
        // the page. It must be in place before Drucken runs.
        RenderingRunner run;
        matrix::Drucken(ui::asker(), modus, l.plan, "Kreisliga A  -  2026/2027", nullptr);
        const report::Request& r = run.requests[0];
        QCOMPARE(r.reportName, BerichteVerz + vorlage);
        QCOMPARE(r.windowTitle, titel);
        QCOMPARE(r.main.tables.size(), tabellen);
        QCOMPARE(r.main.tables[0].name, QStringLiteral("SpielPlan.DB"));
        QCOMPARE(r.main.tables[1].name, QStringLiteral("StVereine.DB"));
        // Modes 0 to 2 share one template, which needs the number to know what to show. Modes 3
        // and 4 have templates of their own and send none.
        QCOMPARE(r.formula("AnzeigeNummer").isEmpty(), modus > 2);
        const QStringList t = run.docs[0].pages[0].texts(QStringLiteral("matrix"));
        for (const QString& z : zellen)
            QVERIFY2(t.contains(z), qPrintable(z + " in " + t.join('|')));
        // First and last club, so a table cut off at either end is noticed.
        QVERIFY(t.contains(QStringLiteral("1 - TSV Adler")));
        QVERIFY(t.contains(QStringLiteral("4 - SC Nord")));
        QVERIFY(!t.join('|').contains(QStringLiteral("Andere")));
        QVERIFY(run.docs[0].pages[0].texts(QStringLiteral("titel")).contains("Kreisliga A  -  2026/2027"));
        // Writes the pages to a folder for viewing, only when the variable is set. The mode is
        // part of the file name because three modes use ZT6_Matrix.RPT and would overwrite each
        // other's PDF.
        if (qEnvironmentVariableIsSet("ZELTRA_GRAB_DIR"))
            report::exportPdf(run.docs[0], qEnvironmentVariable("ZELTRA_GRAB_DIR") + "/" + vorlage +
                                               QString::number(modus) + ".pdf");
    }
};

ZELTRA_TEST_MAIN(TestMatrix)
#include "tst_cross_table.moc"
