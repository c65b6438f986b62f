// Streaks of one club: the outcome of each result code, the runs without defeat and without win,
// the window driven through its lists and sort order, and the print with its template rendered.
#include "core/competition/plan_lists.h"
#include "core/globals.h"
#include "core/value_combo.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/report/engine.h"
#include "platform/report/report.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/groups.h"
#include "results/views/streaks_logic.h"
#include "results/views/streaks_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;

using testsupport::reportTemplateFolder;
using testsupport::RenderingRunner;
using testsupport::sectionTexts;
using testsupport::chooseEntry;

namespace {

// TSV Adler (club 1) in "Kreisliga A" 2026/2027: won at home, a postponed away game, a home draw,
// an away forfeit "X:0" against it, "X:X" at home, an away win, and a game still to come.
// A second league of that season and one of the next season stand beside it.
struct Daten {
    // Plan ids returned by build(); liga is also the PlanID that the tests use in their SQL on
    // Spielplan.
    int liga = 0, bezirk = 0, neu = 0;
    Daten() {
        // The position in the list gives the club number used by result() and match(): TSV Adler
        // is 1, FC Zeppelin 2, SV Mitte 3, SC Nord 4. The expected texts further down depend on
        // this order and on the weekly dates from 01.08.2026.
        LeagueBuilder a(QStringList{"TSV Adler", "FC Zeppelin", "SV Mitte", "SC Nord"});
        a.name("Kreisliga A")
            .result(1, 1, 2, "2:1")
            .result(2, 3, 1, "verl.")
            .result(3, 1, 4, "1:1")
            .result(4, 2, 1, "X:0")
            .result(5, 1, 3, "X:X")
            .result(6, 4, 1, "0:3")
            .match(7, 1, 2);
        liga = a.build();
        // Gives the league list of 2026/2027 a second entry. No season is set here or for the
        // first league, so both fall into the builder's default one.
        bezirk = LeagueBuilder(QStringList{"VfB Ost", "SG West"})
                     .name("Bezirksliga")
                     .result(1, 1, 2, "1:0")
                     .build();
        // Same league name as the first but another season, and no fixtures at all. That covers
        // the empty case: last counted match day 0, no strip columns and "0 Spiele" throughout.
        neu = LeagueBuilder(QStringList{"TuS Neu", "SV Alt"}).name("Kreisliga A").season("2027/2028").build();
    }
};

// A strip from a text: G, U, V a game with that outcome, '-' a game without.
QVector<serien::Spalte> streifen(const QString& folge) {
    // The games get a side and, if played, an outcome, but no match day. A limit passed to
    // LaengsteSerie together with such a strip therefore counts columns from the left.
    QVector<serien::Spiel> spiele;
    for (QChar c : folge) {
        serien::Spiel s;
        s.seite = QLatin1Char('H');
        // For '-' guv stays a null QChar, which is how a game without a counted outcome is told
        // apart from G, U and V.
        if (c != QLatin1Char('-')) s.guv = c;
        spiele.append(s);
    }
    return serien::StreifenBilden(spiele).alle;
}

// Condenses row 0 of a strip grid to one text per game column: the letter in the cell, if there is
// one, followed by a code for its colour. "Hg" is a home win, "Ar" an away defeat, and "-" alone a
// background cell without a letter.
QStringList spalte0(widgets::Grid* g) {
    QStringList out;
    // Starts at 1 because column 0 holds the row captions, such as "Alle Spiele" and
    // "ungeschlagen".
    for (int k = 1; k < g->colCount(); ++k) {
        const QColor c = g->cellColor(k, 0);
        // A colour outside the four expected ones becomes "?", so it shows up in the failed
        // comparison instead of passing as background.
        QString f = c == ui::color(ui::clLime)       ? "g"
                    : c == ui::color(ui::clYellow)   ? "y"
                    : c == ui::color(ui::clRed)      ? "r"
                    : c == ui::color(serien::kGrund) ? "-"
                                                     : "?";
        out << g->cell(k, 0) + f;
    }
    return out;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the rows for the slot of
// the same name without that ending. As the class is declared in a .cpp file, its Q_OBJECT needs
// the .moc include at the end of the file.
class TestSerien : public QObject {
    Q_OBJECT
private slots:
    void ausgang_data() {
        QTest::addColumn<int>("v1");
        QTest::addColumn<int>("v2");
        QTest::addColumn<bool>("heim");
        QTest::addColumn<QString>("erwartet"); // "t1:t2 guv"
        QTest::newRow("Heimsieg") << 2 << 1 << true << "2:1 G";
        QTest::newRow("Heimsieg, Gast") << 2 << 1 << false << "2:1 V";
        QTest::newRow("Auswärtssieg") << 0 << 3 << false << "0:3 G";
        QTest::newRow("Remis") << 1 << 1 << false << "1:1 U";
        // The side with the X is the winner of a ruling: "X:0" is a win for the home club and a
        // defeat for the guest, although 0 is the only number shown. "0:X" is the mirror image,
        // and "X:X" is a defeat for both.
        QTest::newRow("X:0 Heim") << -7 << 0 << true << "X:0 G";
        QTest::newRow("X:0 Gast") << -7 << 0 << false << "X:0 V";
        QTest::newRow("0:X Gast") << 0 << -7 << false << "0:X G";
        QTest::newRow("0:X Heim") << 0 << -7 << true << "0:X V";
        QTest::newRow("X:X Heim") << -7 << -7 << true << "X:X V";
        QTest::newRow("X:X Gast") << -7 << -7 << false << "X:X V";
        // Codes that stand for no result must give empty goals and a null outcome, so only the
        // separators of the compared text remain: ": ".
        QTest::newRow("kein Ergebnis") << -1 << -1 << true << ": ";
        QTest::newRow("verlegt") << -3 << -1 << true << ": ";
        QTest::newRow("ausgefallen") << -5 << -5 << false << ": ";
    }
    void ausgang() {
        QFETCH(int, v1);
        QFETCH(int, v2);
        QFETCH(bool, heim);
        QFETCH(QString, erwartet);
        const serien::Ausgang a = serien::AusgangFuer(v1, v2, heim);
        // A null guv is turned into an empty string first; appended as it is, it would put a null
        // character into the text and the comparison with ": " would fail.
        QCOMPARE(a.t1 + ":" + a.t2 + " " + (a.guv.isNull() ? QString() : QString(a.guv)), erwartet);
    }

    void laengsteSerie_data() {
        QTest::addColumn<QString>("folge");
        QTest::addColumn<int>("letzterTag");
        QTest::addColumn<int>("ohneNiederlage");
        QTest::addColumn<int>("ohneSieg");
        QTest::newRow("kein Spiel") << "" << 0 << 0 << 0;
        QTest::newRow("nur offene Spiele") << "---" << 0 << 0 << 0;
        // A game without outcome neither ends a run nor adds to it: the two wins around the gap
        // make a run of 2, not 1 and not 3.
        QTest::newRow("verlegt zwischen zwei Siegen") << "G-G" << 3 << 2 << 0;
        // Without defeat the run is G, U, U; without win it is U, U, V. The two draws are part of
        // both, so each length is 3.
        QTest::newRow("Remis zählt für beide") << "GUUV" << 4 << 3 << 3;
        // The defeat splits the wins into runs of 2 and 3 and the longer one counts. The next row
        // has its longest run at the front, so returning just the latest run would fail there.
        QTest::newRow("Niederlage beendet") << "GGVGGG" << 6 << 3 << 1;
        QTest::newRow("längste vorn") << "VVVGV" << 5 << 1 << 3;
        QTest::newRow("ein Spiel") << "U" << 1 << 1 << 1;
        // Three wins but a last day of 2: the third column lies behind the limit and must not
        // lengthen the run.
        QTest::newRow("Spalten nach dem letzten Spieltag") << "GGG" << 2 << 2 << 0;
    }
    void laengsteSerie() {
        QFETCH(QString, folge);
        QFETCH(int, letzterTag);
        QFETCH(int, ohneNiederlage);
        QFETCH(int, ohneSieg);
        const QVector<serien::Spalte> s = streifen(folge);
        // The flag selects the kind of run: true counts games without defeat, false games without
        // win.
        QCOMPARE(serien::LaengsteSerie(s, true, letzterTag), ohneNiederlage);
        QCOMPARE(serien::LaengsteSerie(s, false, letzterTag), ohneSieg);
    }

    void serienText() {
        QCOMPARE(serien::SerienText(0), QString("0 Spiele"));
        QCOMPARE(serien::SerienText(1), QString("1 Spiel"));
        QCOMPARE(serien::SerienText(12), QString("12 Spiele"));
    }

    void spieleUndStreifen() {
        TempProgramFolder folder;
        Daten d;
        // Match day 7 has a fixture but no result, so 6 is the last one counted. The postponed
        // game on day 2 does not hold the value back.
        QCOMPARE(planlisten::LetzterGezaehlterSpieltag(d.liga), 6);
        QCOMPARE(planlisten::LetzterGezaehlterSpieltag(d.neu), 0);
        const QVector<serien::SVereine> namen = serien::VereinsNamen(d.liga);
        // One entry more than the four clubs, so that a club number can be used directly as the
        // index, as the next check does with 3.
        QCOMPARE(namen.size(), 5);
        QCOMPARE(namen[3].Name, QString("SV Mitte"));
        const QVector<serien::Spiel> s = serien::SpieleLesen(d.liga, 1, serien::Sortierung::Spieltag, namen);
        QCOMPARE(s.size(), 7);
        QStringList zeilen;
        for (const serien::Spiel& x : s)
            zeilen << QString::number(x.spieltag) + " " + x.heim + "-" + x.ausw + " " + x.t1 + ":" + x.t2 +
                          " " + (x.guv.isNull() ? QString("_") : QString(x.guv)) + x.seite;
        // Goals stay in home:away order while G, U and V are seen from club 1: "0:3" away on day 6
        // is a win. The last letter is the side, H or A, and "_" marks a game without outcome.
        QCOMPARE(zeilen, QStringList({"1 TSV Adler-FC Zeppelin 2:1 GH", "2 SV Mitte-TSV Adler : _A",
                                      "3 TSV Adler-SC Nord 1:1 UH", "4 FC Zeppelin-TSV Adler X:0 VA",
                                      "5 TSV Adler-SV Mitte X:X VH", "6 SC Nord-TSV Adler 0:3 GA",
                                      "7 TSV Adler-FC Zeppelin : _H"}));
        QCOMPARE(s[0].datum, QString("01.08.2026"));

        const serien::Streifen st = serien::StreifenBilden(s);
        QCOMPARE(st.alle.size(), 7);
        QCOMPARE(st.heim.size(), 7); // a column per game, home games from the left
        QCOMPARE(st.alle[0].text0, QString("H"));
        QCOMPARE(st.alle[0].hint0, QString("1. Spieltag, 01.08.2026, TSV Adler - FC Zeppelin     2 : 1"));
        QCOMPARE(st.alle[1].farbe0, serien::kGrund);
        QCOMPARE(st.alle[1].text0, QString());
        // The first away game is the postponed one of day 2, so it carries the same hint as the
        // second column of the strip of all games.
        QCOMPARE(st.ausw[0].hint0, st.alle[1].hint0);
        QCOMPARE(st.ausw[1].text0, QString()); // no letter in the home and away strips
        // The second away game is the "X:0" of day 4, a defeat by ruling, and is coloured like one
        // lost on the pitch.
        QCOMPARE(st.ausw[1].farbe0, ui::clRed);
        // Club 1 has four home games, on days 1, 3, 5 and 7. Index 4 is the first column behind
        // them and stays background.
        QCOMPARE(st.heim[4].farbe0, serien::kGrund);

        const serien::Serien r = serien::SerienBerechnen(st, 6);
        // All games read G - U V V G: G, U is the run without defeat (2) and U, V, V the run
        // without win (3). Home games read G U V, giving 2 and 2; away games read - V G, giving 1
        // and 1.
        QCOMPARE(QStringList({r.gesON, r.gesOS, r.heimON, r.heimOS, r.auswON, r.auswOS}),
                 QStringList({"2 Spiele", "3 Spiele", "2 Spiele", "2 Spiele", "1 Spiel", "1 Spiel"}));
    }

    // A last match day whose only result is a ruling is a played day: its game ends the streaks.
    void letzterSpieltagNurMitWertung_data() {
        QTest::addColumn<int>("heim");
        QTest::addColumn<QString>("ergebnis");
        QTest::addColumn<int>("letzterTag");
        QTest::addColumn<QString>("ohneNiederlage");
        QTest::addColumn<QString>("ohneSieg");
        // Club 1 won on day 1, so a ruling in its favour on day 2 extends the run without defeat
        // to 2 and leaves no game without win.
        QTest::newRow("X:0 für Adler daheim") << 1 << "X:0" << 2 << "2 Spiele" << "0 Spiele";
        QTest::newRow("0:X für Adler auswärts") << 2 << "0:X" << 2 << "2 Spiele" << "0 Spiele";
        // The ruling goes against club 1: its win on day 1 and this defeat give a run of one game
        // each way.
        QTest::newRow("0:X gegen Adler daheim") << 1 << "0:X" << 2 << "1 Spiel" << "1 Spiel";
        QTest::newRow("X:0 gegen Adler auswärts") << 2 << "X:0" << 2 << "1 Spiel" << "1 Spiel";
        QTest::newRow("X:X") << 1 << "X:X" << 2 << "1 Spiel" << "1 Spiel";
        // A postponed game does not make its match day a counted one, so the last day stays 1 and
        // only the win on day 1 is left.
        QTest::newRow("verlegt") << 1 << "verl." << 1 << "1 Spiel" << "0 Spiele";
        QTest::newRow("ohne Ergebnis") << 1 << "" << 1 << "1 Spiel" << "0 Spiele";
    }
    void letzterSpieltagNurMitWertung() {
        QFETCH(int, heim);
        QFETCH(QString, ergebnis);
        QFETCH(int, letzterTag);
        QFETCH(QString, ohneNiederlage);
        QFETCH(QString, ohneSieg);
        TempProgramFolder folder;
        // Club 1 always plays club 2 on day 2: with heim 1 or 2, 3 - heim is the other of the two,
        // so the column only swaps home and away.
        LeagueBuilder b(QStringList{"TSV Adler", "FC Zeppelin", "SV Mitte", "SC Nord"});
        b.name("Kreisliga A").result(1, 1, 3, "2:1");
        if (ergebnis.isEmpty())
            b.match(2, heim, 3 - heim);
        else
            b.result(2, heim, 3 - heim, ergebnis);
        // An open fixture behind the tested day. If the last day were taken from the fixtures
        // instead of the results, it would come out as 3.
        b.match(3, 1, 4);
        const int liga = b.build();
        const int letzter = planlisten::LetzterGezaehlterSpieltag(liga);
        QCOMPARE(letzter, letzterTag);
        const serien::Serien r = serien::SerienBerechnen(
            serien::StreifenBilden(serien::SpieleLesen(liga, 1, serien::Sortierung::Spieltag,
                                                       serien::VereinsNamen(liga))),
            letzter);
        QCOMPARE(r.gesON, ohneNiederlage);
        QCOMPARE(r.gesOS, ohneSieg);
    }

    // Sorting by date puts the postponed game at its fixture date.
    void sortierungNachDatum() {
        TempProgramFolder folder;
        Daten d;
        // The plan has a single game on day 2, so only the postponed one is moved. The date is
        // stored as a day number, hence the conversion.
        db::execSql({{SpielplanVerz, "Spielplan"}},
                    "UPDATE Spielplan SET DatumAngesetzt = ? WHERE PlanID = ? AND Spieltag = 2",
                    {db::Table::dayNumber(QDate(2026, 9, 10)), d.liga});
        const QVector<serien::Spiel> s =
            serien::SpieleLesen(d.liga, 1, serien::Sortierung::Spieldatum, serien::VereinsNamen(d.liga));
        QStringList tage;
        for (const serien::Spiel& x : s)
            tage << QString::number(x.spieltag);
        // The games are a week apart, so day 6 falls on 05.09. and day 7 on 12.09.; the new date
        // of 10.09. puts day 2 between them.
        QCOMPARE(tage, QStringList({"1", "3", "4", "5", "6", "2", "7"}));
    }

    void fenster() {
        TempProgramFolder folder;
        Daten d;
        // The league is loaded before the window is created, since the window opens on the current
        // league and its season.
        testsupport::loadLeague(d.liga);
        TErgTabSerien w;
        testsupport::showWindow(&w);
        QCOMPARE(w.windowTitle(), QString("Serien eines Vereins"));
        QCOMPARE(w.cmbSaison->currentText(), QString("2026/2027"));
        QCOMPARE(w.cmbSaison->count(), 2);
        QCOMPARE(w.cmbStaffel->currentText(), QString("Kreisliga A"));
        QCOMPARE(w.cmbStaffel->count(), 2);
        // The clubs by name; the first is shown.
        QCOMPARE(w.cmbVereine->itemText(0), QString("FC Zeppelin"));
        QCOMPARE(w.lblVerein->text(), QString("FC Zeppelin"));
        // The club number, not the position in the list: FC Zeppelin is first by name but was
        // entered as the second club.
        QCOMPARE(w.lblVNr->text(), QString("2"));
        // Each strip's rows of runs are labelled, before and after a club is chosen.
        for (int runde = 0; runde < 2; ++runde) {
            for (widgets::Grid* g : {w.GG, w.GH, w.GA}) {
                QCOMPARE(g->cell(0, 4), QString("ungeschlagen"));
                QCOMPARE(g->cell(0, 5), QString("sieglos"));
                QCOMPARE(g->indexOf(0, 4).data(Qt::ToolTipRole).toString(),
                         QString("Serien ohne Niederlage"));
                // The caption column must be wide enough for the longer of the two labels, or its
                // text would be cut off.
                QVERIFY(g->visualRect(g->indexOf(0, 4)).width() >=
                        g->fontMetrics().horizontalAdvance("ungeschlagen"));
            }
            if (runde == 0) chooseEntry(w.cmbVereine, "SV Mitte");
        }

        chooseEntry(w.cmbVereine, "TSV Adler");
        QCOMPARE(w.lblVNr->text(), QString("1"));
        QCOMPARE(w.lblVerein->text(), QString("TSV Adler"));
        // A header row and the seven games of the club, so row n holds match day n as long as the
        // list is sorted by match day.
        QCOMPARE(w.G->rowCount(), 8);
        QCOMPARE(w.G->rowTexts(4),
                 QStringList({"4", "2", "1", "FC Zeppelin", "TSV Adler", "X", "0", "22.08.2026", "V", "A"}));
        QCOMPARE(spalte0(w.GG), QStringList({"Hg", "-", "Hy", "Ar", "Hr", "Ag", "-"}));
        // The home games on days 1, 3 and 5 fill the first columns and the open one of day 7 the
        // fourth; the other three are padding. Open games and padding look alike here.
        QCOMPARE(spalte0(w.GH), QStringList({"g", "y", "r", "-", "-", "-", "-"}));
        QCOMPARE(spalte0(w.GA), QStringList({"-", "r", "g", "-", "-", "-", "-"}));
        QCOMPARE(w.GG->cell(0, 0), QString("Alle Spiele"));
        QCOMPARE(w.GA->cell(0, 0), QString("Auswärtssp."));
        // Column 3 is the draw on day 3. It belongs to both runs, so it is marked in the row
        // without defeat as well as in the row without win.
        QCOMPARE(w.GG->cellColor(3, 4), ui::color(ui::clLime));
        QCOMPARE(w.GG->cellColor(3, 5), ui::color(ui::clRed));
        // The win in column 1 is no part of a run without win, so that row stays background there.
        QCOMPARE(w.GG->cellColor(1, 5), ui::color(serien::kGrund));
        // Column 2 is the postponed game: the hints of the run rows are present even where no run
        // is marked.
        QCOMPARE(w.GG->cellHint(2, 4), QString("Serien ohne Niederlage"));
        QCOMPARE(w.GG->cellHint(2, 5), QString("Serien ohne Sieg"));
        QCOMPARE(w.GH->cellHint(1, 0), QString("1. Spieltag, 01.08.2026, TSV Adler - FC Zeppelin     2 : 1"));
        QCOMPARE(QStringList({w.Label6->text(), w.Label7->text(), w.Label10->text(), w.Label11->text(),
                              w.Label12->text(), w.Label13->text()}),
                 QStringList({"2 Spiele", "3 Spiele", "2 Spiele", "2 Spiele", "1 Spiel", "1 Spiel"}));

        // By date the postponed game moves behind the others.
        db::execSql({{SpielplanVerz, "Spielplan"}},
                    "UPDATE Spielplan SET DatumAngesetzt = ? WHERE PlanID = ? AND Spieltag = 2",
                    {db::Table::dayNumber(QDate(2026, 12, 1)), d.liga});
        // The date was changed in the database while the window was open, so the new order appears
        // only if choosing the sort order reads the games again.
        w.OptSort->button(1)->click();
        QCOMPARE(w.G->cell(0, 7), QString("2"));
        // The strip follows the order of the list: day 7 and the moved day 2, both without
        // outcome, now stand at the end.
        QCOMPARE(spalte0(w.GG), QStringList({"Hg", "Hy", "Ar", "Hr", "Ag", "-", "-"}));

        // Another season: its league and clubs, a club without played games.
        chooseEntry(w.cmbSaison, "2027/2028");
        QCOMPARE(w.cmbStaffel->currentText(), QString("Kreisliga A"));
        // Both seasons have a "Kreisliga A", so the league name alone would not show a change. The
        // club does: SV Alt comes before TuS Neu by name.
        QCOMPARE(w.lblVerein->text(), QString("SV Alt"));
        QCOMPARE(w.cmbVereine->count(), 2);
        for (QLabel* l : {w.Label6, w.Label7, w.Label10, w.Label11, w.Label12, w.Label13})
            QCOMPARE(l->text(), QString("0 Spiele"));
        QCOMPARE(w.GG->colCount(), 1); // a league without fixtures shows no columns
    }

    void drucken() {
        TempProgramFolder folder;
        Daten d;
        testsupport::loadLeague(d.liga);
        // Has to be set before the print button is clicked, because the path of the template is
        // built from it.
        BerichteVerz = reportTemplateFolder();
        TErgTabSerien w;
        testsupport::showWindow(&w);
        chooseEntry(w.cmbVereine, "TSV Adler");
        // Created before the click so that it receives the print request; it keeps the request and
        // the rendered document for the checks below.
        RenderingRunner rr;
        testsupport::click(w.btnDrucken);
        QCOMPARE(rr.requests.size(), 1);
        const report::Request& r = rr.requests.first();
        QCOMPARE(r.reportName, BerichteVerz + "ZT6_Serien.RPT");
        QCOMPARE(r.windowTitle, QString("Serien eines Vereins"));
        QVERIFY(r.maximized);
        QVERIFY(r.printSetupButton);
        QCOMPARE(r.main.tables.value(0).path, TempVerz);
        QCOMPARE(r.main.tables.value(0).name, QString("Temp.DB"));
        // Formula values are string literals of the report language, so the quotation marks are
        // part of the value.
        QCOMPARE(r.formula("VName"), QString("\"TSV Adler\""));
        QCOMPARE(r.formula("Staffel"), QString("\"Kreisliga A, Spielzeit 2026/2027\""));
        QCOMPARE(r.formula("GesON"), QString("\"2 Spiele\""));
        QCOMPARE(r.formula("GesOS"), QString("\"3 Spiele\""));
        QCOMPARE(r.formula("HeimON"), QString("\"2 Spiele\""));
        QCOMPARE(r.formula("HeimOS"), QString("\"2 Spiele\""));
        QCOMPARE(r.formula("AuswON"), QString("\"1 Spiel\""));
        QCOMPARE(r.formula("AuswOS"), QString("\"1 Spiel\""));

        // Reads the scratch table while the window is still open, because closing it drops the
        // table. Ordering by rowid gives the rows in the order in which they were written.
        db::Query q({{TempVerz, "Temp"}}, "SELECT * FROM Temp ORDER BY rowid");
        q.open();
        QStringList zeilen;
        for (q.first(); !q.eof(); q.next())
            zeilen << QStringList({q.asString("Datum"), q.asString("Heim"), q.asString("Ausw"),
                                   q.asString("T1"), q.asString("T2"), q.asString("GUV"), q.asString("oNied"),
                                   q.asString("oSieg")})
                          .join("|");
        QCOMPARE(zeilen.size(), 7);
        QCOMPARE(zeilen[0], QString("01.08.2026|TSV Adler|FC Zeppelin|2|1|G|1|"));
        QCOMPARE(zeilen[1], QString("08.08.2026|SV Mitte|TSV Adler|||||"));
        // oNied and oSieg are marks, not running counts: this draw is the second game of the run
        // without defeat, yet the value is 1. It has both marks, the win before it only oNied and
        // the defeat after it only oSieg.
        QCOMPARE(zeilen[2], QString("15.08.2026|TSV Adler|SC Nord|1|1|U|1|1"));
        QCOMPARE(zeilen[3], QString("22.08.2026|FC Zeppelin|TSV Adler|X|0|V||1"));

        // The rendered print: one line per game, the runs at the end.
        const report::Document& doc = rr.docs.first();
        QCOMPARE(doc.pageCount(), 1);
        const QStringList spiel = sectionTexts(doc, "spiel");
        QVERIFY(spiel.contains("SC Nord"));
        // The club appears once in each of its games, as home or away side, so seven hits mean
        // that no game was lost or printed twice.
        QCOMPARE(spiel.count("TSV Adler"), 7);
        const QStringList serie = sectionTexts(doc, "serien");
        QVERIFY(serie.contains("3 Spiele"));
        QVERIFY(serie.contains("1 Spiel"));
        QVERIFY(sectionTexts(doc, "kopf").contains("Kreisliga A, Spielzeit 2026/2027"));
        // The PDF goes to the folder named in the environment variable, if it is set, and
        // otherwise into Temp/ of the test's own program folder.
        report::PdfRunner pdf(qEnvironmentVariable("ZELTRA_GRAB_DIR", folder.path() + "Temp/"), false);
        pdf.run(r);
        // QFileInfo reports size 0 for a file that does not exist, so this also fails if no PDF
        // was written.
        QVERIFY(QFileInfo(pdf.lastPath()).size() > 1000);

        // Closing removes the scratch table.
        w.show();
        testsupport::click(w.btnEnde);
        QVERIFY(!w.isVisible());
        QVERIFY(!db::tableExists(TempVerz, "Temp.DB"));
    }

    void druckenOhneVorlage() {
        TempProgramFolder folder;
        Daten d;
        testsupport::loadLeague(d.liga);
        QTemporaryDir leer;
        // An existing but empty folder, so just the template is missing. The slash is needed
        // because the file name is appended to the folder directly.
        BerichteVerz = leer.path() + "/";
        TErgTabSerien w;
        testsupport::showWindow(&w);
        report::RecordingRunner rec;
        // Announced before the click, because the message comes up while the click is still being
        // handled.
        testsupport::prompts().expect("konnte nicht gefunden werden", ui::Ok);
        testsupport::click(w.btnDrucken);
        // The missing template must be noticed before anything is handed to the report runner.
        QVERIFY(rec.requests.isEmpty());
        const ui::PromptRequest p = testsupport::prompts().last();
        QCOMPARE(p.text,
                 "Die Berichtdatei \"" + BerichteVerz + "ZT6_Serien.RPT\" konnte nicht gefunden werden !");
        QCOMPARE(p.caption, QString("Berichtdatei nicht gefunden"));
        QCOMPARE(p.icon, ui::Icon::Error);
    }
};

ZELTRA_TEST_MAIN(TestSerien)
#include "tst_streaks.moc"
