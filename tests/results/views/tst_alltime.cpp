// All-time tables: the sums of the last stored standings of several leagues per master club.
#include "core/competition/standings.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table_files.h"
#include "platform/report/report.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/list_box.h"
#include "results/views/alltime_logic.h"
#include "results/views/alltime_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>

using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {

// The stored all-time tables as "name|plan number", one string per row. The sorting makes
// comparisons independent of the order in which rows were saved.
QStringList ewigZeilen() {
    db::Query q({{SpielplanVerz, "Ewig"}},
                "SELECT EwigeTabelle, PlanID FROM Ewig ORDER BY EwigeTabelle, PlanID");
    q.open();
    QStringList r;
    // The query stands on its first row after open(), so the end is tested before each read; an
    // empty table gives an empty list.
    for (; !q.eof(); q.next())
        r << q.asString("EwigeTabelle") + "|" + QString::number(q.asInt("PlanID"));
    return r;
}

// Returns the first `spalten` columns of each row, joined with bars. Counting starts at 1 because
// row 0 of these grids is the header; a grid without entries therefore has rowCount 1 and gives an
// empty list.
QStringList gitter(const widgets::Grid* g, int spalten) {
    QStringList r;
    for (int row = 1; row < g->rowCount(); ++row)
        r << g->rowTexts(row).mid(0, spalten).join("|");
    return r;
}

// Two leagues of one season with a club in both (TSV Adler); standings computed.
QPair<int, int> zweiLigen() {
    LeagueBuilder a(QStringList{"TSV Adler", "FC Zeppelin"});
    // Adler wins 2:1 at home on day 1 and draws 0:0 away on day 2, which gives 4 points from one
    // home and one away game.
    a.name("Kreisliga A").result(1, 1, 2, "2:1").result(2, 2, 1, "0:0");
    const int p1 = a.build();
    LeagueBuilder b(QStringList{"TSV Adler", "SV Mitte"});
    // The home club is number 2, SV Mitte, so Adler wins this game 3:1 as the visitor.
    b.name("Kreisliga B").result(1, 2, 1, "1:3");
    const int p2 = b.build();
    // Clubs of different leagues are the same club when they share the master number StammNr; the
    // equal name is not what joins them. This gives club 1 of the second league the number of
    // Adler in the first.
    db::execSql({{SpielplanVerz, "StVereine"}},
                "UPDATE StVereine SET StammNr = ? WHERE PlanID = ? AND StaffNr = 1",
                {a.masterNumbers().first(), p2});
    // The sums are read from stored standings, so these must be computed for the match days from 1
    // to the last one played before an all-time table is worked out.
    TabelleBerechnen(p1, 1, 2);
    TabelleBerechnen(p2, 1, 1);
    return {p1, p2};
}

} // namespace

class TestEwig : public QObject {
    Q_OBJECT
private slots:
    // A club of two leagues is listed once with the sums of both final standings; a league
    // without games contributes its clubs with zeros.
    void berechnen() {
        TempProgramFolder folder;
        LeagueBuilder a(QStringList{"TSV Adler", "FC Zeppelin"});
        a.name("Kreisliga A").result(1, 1, 2, "2:1").result(2, 2, 1, "0:0");
        const int p1 = a.build();
        LeagueBuilder b(QStringList{"TSV Adler", "SV Mitte"});
        // Another season and the two-point rule: Adler's away win is worth 2 points here and not
        // 3.
        b.name("Kreisliga A").season("2027/2028").threePoints(false).result(1, 2, 1, "1:3");
        const int p2 = b.build();
        const int adler = a.masterNumbers().first();
        // Gives Adler one master number in both leagues; without it the club would appear twice,
        // each time with part of its sums.
        db::execSql({{SpielplanVerz, "StVereine"}},
                    "UPDATE StVereine SET StammNr = ? WHERE PlanID = ? AND StaffNr = 1", {adler, p2});
        // Fixtures without a single result. Its standings are computed all the same, and its two
        // clubs must appear with zeros.
        const int p3 = LeagueBuilder(QStringList{"SC Leer", "SV Null"}).name("Leer").roundRobin().build();
        TabelleBerechnen(p1, 1, 2);
        TabelleBerechnen(p2, 1, 1);
        TabelleBerechnen(p3, 1, 2);

        const QVector<ewig::Liga> ligen{
            {"Kreisliga A", "2026/2027", p1}, {"Kreisliga A", "2027/2028", p2}, {"Leer", "2026/2027", p3}};
        QStringList g;
        // 'G' sums all games, 'H' further down only the home games. The fields are joined to one
        // string so that a comparison covers the complete row.
        for (const ewig::Zeile& z : ewig::Berechnen(ligen, 'G'))
            g << QStringList{z.verein,
                             QString::number(z.spiele),
                             QString::number(z.gew),
                             QString::number(z.unent),
                             QString::number(z.verl),
                             QString::number(z.tore),
                             QString::number(z.gegen),
                             QString::number(z.diff),
                             QString::number(z.punkte)}
                     .join("|");
        // Points as stored: 3 + 1 under the three-point rule, 2 under the two-point rule.
        QCOMPARE(g.size(), 5);
        // Adler's three games 2:1, 0:0 and 3:1 give 5:2 goals and a difference of 3. Six club
        // entries in three leagues become five rows, as Adler stands in two of them.
        QCOMPARE(g.first(), QString("TSV Adler|3|2|1|0|5|2|3|6"));
        QVERIFY(g.contains("SC Leer|0|0|0|0|0|0|0|0"));

        QStringList h;
        for (const ewig::Zeile& z : ewig::Berechnen(ligen, 'H'))
            h << z.verein + " " + QString::number(z.spiele) + " " + QString::number(z.punkte);
        // Only the 2:1 against Zeppelin was a home game of Adler, so one game and 3 points remain;
        // the second league adds nothing to the home view.
        QCOMPARE(h.first(), QString("TSV Adler 1 3"));

        // The calculation also fills the scratch tables for the report: TempDruck1 has one row for
        // each of the three leagues, including the one without games.
        db::Query q({{TempVerz, "TempDruck1"}}, "SELECT COUNT(*) AS N FROM TempDruck1");
        q.open();
        QCOMPARE(q.asInt("N"), 3);
        // Reading by rowid gives the rows in the order they were inserted, so the leader must have
        // been written first.
        db::Query d({{TempVerz, "TempDruck"}}, "SELECT Verein FROM TempDruck ORDER BY rowid");
        d.open();
        QCOMPARE(d.asString("Verein"), QString("TSV Adler"));
        // No window is involved in this test, so it removes the scratch tables itself.
        ewig::ScratchLoeschen();
    }

    // Runs before each test function, so the setting does not depend on what the test before it
    // left behind.
    void init() { prompts().setAcceptPlainMessages(false); }

    // From no stored table to a saved one: the save rules, choosing leagues, the three views.
    void fensterAnlegen() {
        TempProgramFolder folder;
        const auto [p1, p2] = zweiLigen();
        TErgTabEwig w;
        testsupport::showWindow(&w);
        QCOMPARE(w.windowTitle(), QString("Ewige Tabelle"));
        // With nothing stored the window opens on the editing page, ready for a new table, and the
        // box for choosing one is disabled.
        QCOMPARE(w.seiten->currentWidget(), w.seiteBearbeiten);
        QCOMPARE(w.lblName->text(), QString("neue \"Ewige Tabelle\" anlegen"));
        QVERIFY(!w.cmbEwigTab->isEnabled());
        // The expected message has to be registered before the click that raises it. Asking for a
        // view has nothing to show yet and is answered with this message.
        prompts().expect("Keine \"Ewige Tabelle\" gespeichert.", ui::Ok);
        testsupport::click(w.btnTabelleGesamt);
        QCOMPARE(prompts().last().caption, QString("Ewige Tabelle"));

        // Both name and leagues are missing now, and the message is about the name: it is checked
        // first. Only with a name filled in does the next attempt complain about the leagues.
        prompts().expect("Kein Eintrag im Feld \"Bezeichnung\".", ui::Ok);
        testsupport::click(w.btnSpeichern);
        QCOMPARE(prompts().last().caption, QString("\"Ewige Tabelle\" speichern"));
        w.edBezeichnung->setText("Kreis ewig");
        prompts().expect("Es wurden keine Ligen übernommen.", ui::Ok);
        testsupport::click(w.btnSpeichern);
        // Neither refused attempt may have written a row.
        QVERIFY(ewigZeilen().isEmpty());

        QCOMPARE(w.lstStaffel->count(), 2);
        testsupport::clickEntry(w.lstStaffel, 0);
        testsupport::clickEntry(w.lstStaffel, 0); // already in the grid: nothing added
        testsupport::clickEntry(w.lstStaffel, 1);
        // The columns are league, season and plan number. The repeated click on the first entry
        // left no second row.
        QCOMPARE(gitter(w.lstStaffelEwig, 3), QStringList({QString("Kreisliga A|2026/2027|%1").arg(p1),
                                                           QString("Kreisliga B|2026/2027|%1").arg(p2)}));
        // A successful save also switches to the display page and shows the total view at once,
        // which the checks after it rely on without another click.
        testsupport::click(w.btnSpeichern);
        QCOMPARE(ewigZeilen(),
                 QStringList({QString("Kreis ewig|%1").arg(p1), QString("Kreis ewig|%1").arg(p2)}));
        QCOMPARE(w.seiten->currentWidget(), w.seiteAnzeige);
        QCOMPARE(w.lblTitel->text(), QString("Tabelle - Kreis ewig"));
        QVERIFY(w.btnTabelleGesamt->isChecked());
        // TSV Adler once, with both final standings: 3 games, 2 won, 1 drawn, 5:2, 7 points.
        QCOMPARE(gitter(w.G, 11).first(), QString("1.|TSV Adler|3|2|1|0|5|:|2|3|7"));
        // Three clubs and the header row.
        QCOMPARE(w.G->rowCount(), 4);
        testsupport::click(w.btnTabelleAuswaerts);
        // The away view leaves out Adler's 2:1 at home: 0:0 and 3:1 remain, so 2 games, 3:1 goals
        // and 1 + 3 = 4 points.
        QCOMPARE(w.ansicht(), QChar('A'));
        QCOMPARE(gitter(w.G, 11).first(), QString("1.|TSV Adler|2|1|1|0|3|:|1|2|4"));
    }

    // A table whose leagues were all deleted says so instead of showing an empty grid.
    void ligenGeloescht() {
        TempProgramFolder folder;
        const auto [p1, p2] = zweiLigen();
        ewig::Speichern("Alt", QString(), {{"Kreisliga A", "2026/2027", p1}});
        // Saving does not check whether the plan exists, so a number without a league stands in
        // for a league deleted later.
        ewig::Speichern("Weg", QString(), {{"x", "y", 999}}); // its league is gone
        TErgTabEwig w;
        testsupport::showWindow(&w);
        QCOMPARE(w.cmbEwigTab->currentText(), QString("Alt"));
        testsupport::click(w.btnTabelleGesamt);
        // isHidden() looks at the label's own state, while isVisible() below also needs its
        // parents to be shown. The second check therefore proves that the message really is on
        // screen.
        QVERIFY(w.lblKeineLigen->isHidden());
        QVERIFY(w.G->rowCount() > 1);
        // Going from a table with standings to one without leagues must empty the grid as well as
        // show the text; only the header row is left.
        testsupport::chooseEntry(w.cmbEwigTab, QString("Weg"));
        testsupport::click(w.btnTabelleHeim);
        QVERIFY(w.lblKeineLigen->isVisible());
        QCOMPARE(w.lblKeineLigen->text(),
                 QString("Keine Liga dieser \"Ewigen Tabelle\" ist mehr vorhanden. Wählen "
                         "Sie mit \"bearbeiten\" die Ligen neu aus."));
        QCOMPARE(w.G->rowCount(), 1);
        Q_UNUSED(p2);
    }

    // Clubs level on points and goal difference are ranked by goals scored, whatever their order in
    // the league; each league counts as its standings stood on its last day with games, not on a
    // later day whose standings were never computed.
    void rangfolgeUndLetzterSpieltag() {
        TempProgramFolder folder;
        LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Zeppelin"});
        // Zeppelin ends with 4:2 and Adler with 3:1, both at difference 2 and 4 points; Borussia
        // with 2:4 and Concordia with 1:3, both at -2 and 1 point. Day 3 is scheduled but has no
        // results.
        b.name("Kreisliga A")
            .result(1, 4, 2, "3:1")
            .result(1, 1, 3, "2:0")
            .result(2, 2, 1, "1:1")
            .result(2, 3, 4, "1:1")
            .match(3, 1, 4)
            .match(3, 2, 3);
        const int plan = b.build();
        TabelleBerechnen(plan, 1, 2); // as saving day 2 leaves them: day 3 not computed
        ewig::Speichern("Kreis ewig", QString(), {{"Kreisliga A", "2026/2027", plan}});
        TErgTabEwig w;
        testsupport::showWindow(&w);
        // As a table is stored, the window opens on the display page with its standings already
        // filled in.
        QCOMPARE(w.seiten->currentWidget(), w.seiteAnzeige);
        // Goals scored decide both ties: Zeppelin's 4 beat Adler's 3 although Zeppelin is club 4
        // and Adler club 1, and Borussia's 2 beat Concordia's 1. All games count 2, which shows
        // that the uncomputed day 3 was not used.
        QCOMPARE(gitter(w.G, 11),
                 QStringList({"1.|Zeppelin|2|1|1|0|4|:|2|2|4", "2.|Adler|2|1|1|0|3|:|1|2|4",
                              "3.|Borussia|2|0|1|1|2|:|4|-2|1", "4.|Concordia|2|0|1|1|1|:|3|-2|1"}));
        // The tie exists in the home view too: 3:1 and 2:0 both give difference 2 and 3 points,
        // and again the 3 goals come first.
        testsupport::click(w.btnTabelleHeim);
        QCOMPARE(gitter(w.G, 11).mid(0, 2),
                 QStringList({"1.|Zeppelin|1|1|0|0|3|:|1|2|3", "2.|Adler|1|1|0|0|2|:|0|2|3"}));
    }

    // A blank line of the league grid is no league: saving stores a row for each league only.
    void keineZeileFuerLeereLiga() {
        TempProgramFolder folder;
        const auto [p1, p2] = zweiLigen();
        // The blank entry stands in the middle, so the league after it must still be saved;
        // stopping at the blank would lose Kreisliga B.
        ewig::Speichern("Kreis ewig", QString(),
                        {{"Kreisliga A", "2026/2027", p1}, {"", "", 0}, {"Kreisliga B", "2026/2027", p2}});
        QCOMPARE(ewigZeilen(),
                 QStringList({QString("Kreis ewig|%1").arg(p1), QString("Kreis ewig|%1").arg(p2)}));
    }

    // Editing renames and drops a league; deleting removes every row without a question.
    void fensterBearbeitenUndLoeschen() {
        TempProgramFolder folder;
        const auto [p1, p2] = zweiLigen();
        ewig::Speichern("Alt", QString(),
                        {{"Kreisliga A", "2026/2027", p1}, {"Kreisliga B", "2026/2027", p2}});
        ewig::Speichern("Weg", QString(), {{"x", "y", 999}}); // its league is gone
        TErgTabEwig w;
        testsupport::showWindow(&w);
        QCOMPARE(w.cmbEwigTab->currentText(), QString("Alt"));
        QCOMPARE(w.seiten->currentWidget(), w.seiteAnzeige);
        testsupport::click(w.btnBearbeiten);
        QVERIFY(w.bearbeiten());
        QCOMPARE(w.lblName->text(), QString("\"Ewige Tabelle\" bearbeiten"));
        // While editing, no view button is marked, which separates this state from the display
        // page.
        QVERIFY(!w.btnTabelleGesamt->isChecked());
        QHeaderView* kopf = w.lstStaffelEwig->horizontalHeader();
        // A double click on a league removes it from the grid. On the header it must do nothing:
        // three rows remain, the header and two leagues.
        QTest::mouseDClick(kopf->viewport(), Qt::LeftButton, {},
                           QPoint(20, kopf->height() / 2)); // the header row
        QCOMPARE(w.lstStaffelEwig->rowCount(), 3);
        // indexOf takes column, then row, so this is the first league, directly below the header.
        testsupport::doubleClickCell(w.lstStaffelEwig, w.lstStaffelEwig->indexOf(0, 1));
        QCOMPARE(gitter(w.lstStaffelEwig, 1), QStringList({"Kreisliga B"}));
        // the last league: blanked, not removed
        testsupport::doubleClickCell(w.lstStaffelEwig, w.lstStaffelEwig->indexOf(0, 1));
        // The grid keeps one empty row below the header, so an empty choice means two rows with a
        // blank cell and not a rowCount of 1.
        QCOMPARE(w.lstStaffelEwig->rowCount(), 2);
        QCOMPARE(w.lstStaffelEwig->cell(0, 1), QString());
        // Chooses Kreisliga B again, which takes the place of the blank row, so that there is a
        // league to save.
        testsupport::clickEntry(w.lstStaffel, 1);
        w.edBezeichnung->setText("Neu");
        testsupport::click(w.btnSpeichern);
        // Renaming replaces the rows of the old name: "Alt" is gone, "Neu" holds only the league
        // kept, and the other table is untouched.
        QCOMPARE(ewigZeilen(), QStringList({QString("Neu|%1").arg(p2), "Weg|999"}));
        QCOMPARE(gitter(w.G, 2), QStringList({"1.|TSV Adler", "2.|SV Mitte"}));

        QVERIFY(w.btnDruck->isEnabled() && w.btnDruckenMit->isEnabled());

        // A table whose leagues no longer exist opens without leagues and standings, not with
        // those of the table shown before, and cannot be printed.
        QCOMPARE(w.cmbEwigTab->currentText(), QString("Neu"));
        // Moves to the next table by keyboard, which needs the focus on the box. The change must
        // load the table just as choosing it from the list does.
        w.cmbEwigTab->setFocus();
        QTest::keyClick(w.cmbEwigTab, Qt::Key_Down);
        QCOMPARE(w.cmbEwigTab->currentText(), QString("Weg"));
        QCOMPARE(w.lblTitel->text(), QString("Tabelle - Weg"));
        QCOMPARE(w.seiten->currentWidget(), w.seiteAnzeige);
        QCOMPARE(w.G->rowCount(), 1);
        // The league grid is reset to its one blank row although plan 999 is stored for this
        // table, because no such league can be found.
        QCOMPARE(w.lstStaffelEwig->rowCount(), 2);
        QCOMPARE(w.lstStaffelEwig->cell(0, 1), QString());
        QVERIFY(!w.btnDruck->isEnabled() && !w.btnDruckenMit->isEnabled());
        testsupport::RenderingRunner rr;
        // The button is disabled, so the click must not lead to a request; the runner is there to
        // prove it.
        testsupport::click(w.btnDruck);
        QVERIFY(rr.requests.isEmpty());

        // In editing, moving from a table with leagues to it leaves nothing to save for it.
        QTest::keyClick(w.cmbEwigTab, Qt::Key_Up);
        // The header and the two clubs of Kreisliga B are back, so the empty table before has left
        // nothing behind.
        QCOMPARE(w.G->rowCount(), 3);
        QVERIFY(w.btnDruck->isEnabled());
        testsupport::click(w.btnBearbeiten);
        QVERIFY(!w.btnDruck->isEnabled());
        QCOMPARE(gitter(w.lstStaffelEwig, 1), QStringList({"Kreisliga B"}));
        w.cmbEwigTab->setFocus();
        // The box works while editing as well and then loads the chosen table into the editing
        // fields. A leftover Kreisliga B in the grid would be saved under "Weg".
        QTest::keyClick(w.cmbEwigTab, Qt::Key_Down);
        QCOMPARE(w.edBezeichnung->text(), QString("Weg"));
        QCOMPARE(w.lstStaffelEwig->cell(0, 1), QString());
        prompts().expect("Es wurden keine Ligen übernommen.", ui::Ok);
        testsupport::click(w.btnSpeichern);
        // The refused save also leaves the old row of "Weg" in place; it is not deleted ahead of
        // the check.
        QCOMPARE(ewigZeilen(), QStringList({QString("Neu|%1").arg(p2), "Weg|999"}));
        testsupport::click(w.btnTabelleGesamt);
        QCOMPARE(w.G->rowCount(), 1);

        // Deletes the chosen table, here "Weg". No prompt is announced because none may appear.
        testsupport::click(w.btnLoeschen);
        QCOMPARE(ewigZeilen(), QStringList({QString("Neu|%1").arg(p2)}));
        QCOMPARE(w.cmbEwigTab->count(), 1);
        // Nothing was chosen in between, so after the first deletion the remaining table "Neu" has
        // become the current one.
        testsupport::click(w.btnLoeschen);
        QVERIFY(ewigZeilen().isEmpty());
        // With the last table gone the window returns to the state it has when nothing is stored:
        // a new table on the editing page.
        QVERIFY(w.neu());
        QCOMPARE(w.seiten->currentWidget(), w.seiteBearbeiten);
        // Closing the window removes the scratch table; the check needs no call of ScratchLoeschen
        // here.
        w.close();
        QVERIFY(!db::tableExists(TempVerz, "TempDruck"));
    }

    // For looking at the window: ZELTRA_GRAB_DIR=/tmp/x saves it at 1024 x 768 over clubs and
    // leagues of full-length names.
    void ansicht() {
        const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR");
        if (dir.isEmpty()) QSKIP("only with ZELTRA_GRAB_DIR");
        TempProgramFolder folder;
        // Lengthens a name and cuts it at 30 characters. The distinguishing part stands in front,
        // so the clubs stay distinct after the cut.
        auto lang = [](const QString& s) { return (s + " Übach-Mönchengladbach Süd 1").left(30); };
        LeagueBuilder a(QStringList{lang("SpVgg A"), lang("TSV B"), lang("FC C"), lang("SV D")});
        // Four clubs meeting home and away need 2 * 3 = 6 match days, so the season is played to
        // its end and the standings are computed up to day 6.
        a.name(lang("Kreisliga A")).roundRobin().playUpTo(6);
        const int p1 = a.build();
        LeagueBuilder b(QStringList{lang("SC E"), lang("VfB F"), lang("TuS G"), lang("DJK H")});
        b.name(lang("Bezirksliga Nord")).roundRobin().playUpTo(6);
        const int p2 = b.build();
        TabelleBerechnen(p1, 1, 6);
        TabelleBerechnen(p2, 1, 6);
        ewig::Speichern(lang("Ewige Tabelle Kreis"), QString(), {{"", "", p1}, {"", "", p2}});
        TErgTabEwig w;
        w.resize(1024, 768);
        testsupport::showWindow(&w);
        w.grab().save(dir + "/alltime_display.png");
        testsupport::click(w.btnBearbeiten);
        // Lets the pending layout and paint events run, so that the second picture shows the
        // editing page in its finished state.
        QApplication::processEvents();
        w.grab().save(dir + "/alltime_edit.png");
    }

    void druck() {
        TempProgramFolder folder;
        const auto [p1, p2] = zweiLigen();
        // League name and season are left blank and only the plan numbers count. The printed list
        // further down still shows both, so they are looked up from the plan.
        ewig::Speichern("Kreis ewig", QString(), {{"", "", p1}, {"", "", p2}});
        BerichteVerz = testsupport::reportTemplateFolder();
        TErgTabEwig w;
        // The report follows the view chosen in the window, so this decides the 'H' passed as Kenn
        // and the printed title.
        testsupport::click(w.btnTabelleHeim);
        testsupport::RenderingRunner rr;
        testsupport::click(w.btnDruck);
        // Both buttons print the same standings; they differ in the formula MitLigen, "0" without
        // and "1" with the list of leagues.
        testsupport::click(w.btnDruckenMit);
        QCOMPARE(rr.requests.size(), 2);
        const report::Request& r = rr.requests.first();
        QCOMPARE(r.reportName, BerichteVerz + "ZT6_EWIGTAB.RPT");
        QCOMPARE(r.windowTitle, QString("Ewige Tabelle"));
        QVERIFY(r.maximized && r.printSetupButton);
        // value(0) returns a default entry when the list is empty, so a missing table fails the
        // comparison instead of ending the test program.
        QCOMPARE(r.main.tables.value(0).name, QString("TempDruck.DB"));
        QCOMPARE(r.main.tables.value(0).path, TempVerz);
        // The league list is a subreport fed by a scratch table of its own, TempDruck1, while the
        // standings come from TempDruck.
        QCOMPARE(r.subreports.value(1).tables.value(0).name, QString("TempDruck1.DB"));
        QCOMPARE(r.formula("Titel"), QString("\"Kreis ewig\""));
        QCOMPARE(r.formula("Kenn"), QString("\"H\""));
        QCOMPARE(r.formula("MitLigen"), QString("\"0\""));
        QCOMPARE(rr.requests.last().formula("MitLigen"), QString("\"1\""));
        const QStringList ohne = testsupport::sectionTexts(rr.docs.first(), "zeile");
        // Position, club and games of the first row: one game, as the home view leaves out both of
        // Adler's away games.
        QCOMPARE(ohne.mid(0, 3), QStringList({"1.", "TSV Adler", "1"}));
        QVERIFY(testsupport::sectionTexts(rr.docs.first(), "kopf").contains("Heimtabelle"));
        QVERIFY(testsupport::sectionTexts(rr.docs.first(), "liga").isEmpty());
        QCOMPARE(testsupport::sectionTexts(rr.docs.last(), "liga"),
                 QStringList({"Kreisliga A", "2026/2027", "Kreisliga B", "2026/2027"}));
        // EWIG_PDF can name another target folder for looking at the result. The request with the
        // leagues is used, so the subreport is rendered too.
        report::PdfRunner pdf(qEnvironmentVariable("EWIG_PDF", folder.path() + "Temp/"), false);
        pdf.run(rr.requests.last());
        QVERIFY(QFileInfo(pdf.lastPath()).size() > 1000);

        QTemporaryDir leer;
        // Replaces the print folder while the window is open, so the template is looked for at the
        // moment of printing and not once at opening.
        BerichteVerz = leer.path() + "/";
        prompts().expect("Die Druckdatei 'ZT6_EWIGTAB.RPT' wurde nicht gefunden !", ui::Ok);
        testsupport::click(w.btnDruck);
        // Still the two requests from before: the failed print has added none.
        QCOMPARE(rr.requests.size(), 2);
        QCOMPARE(prompts().last().caption, QString("FEHLER"));
    }
};

// TestEwig is defined in this source file, so its moc output has to be included here after the
// class.
ZELTRA_TEST_MAIN(TestEwig)
#include "tst_alltime.moc"
