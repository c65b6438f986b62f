// League statistics: each figure rule on a small league of its own, the rankings, the window over
// the loaded league and its print through the template.
#include "core/globals.h"
#include "core/value_combo.h"
#include "platform/db/sql.h"
#include "platform/widgets/grid.h"
#include "results/statistics/league_stats_logic.h"
#include "results/statistics/league_stats_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>

using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {

// Games "home-away score [spectators]" on consecutive match days of a league of four clubs
// named A, B, C, D; the score "leer" leaves both result fields empty.
int liga(const QStringList& spiele) {
    // Clubs are addressed by their number from 1, in the order of this list, so "3-4" is C at home
    // against D.
    LeagueBuilder b(QStringList{"A", "B", "C", "D"});
    // Each entry gets a match day of its own. That makes plan and Spieltag enough to pick out one
    // single game in the UPDATE statements further down.
    int tag = 0;
    for (const QString& s : spiele) {
        // "1-2 2:0 300" splits into "1-2", "2:0" and "300"; a bare "1-2" yields one part only. The
        // parts count by position, so spectators can be given only after a score.
        const QStringList t = s.split(' ');
        const int heim = t[0].section('-', 0, 0).toInt(), gast = t[0].section('-', 1, 1).toInt();
        ++tag;
        b.match(tag, heim, gast);
        // A game without a second part stays scheduled with no result at all. "leer" is skipped
        // here as well, because its fields are emptied in the stored row after the build.
        if (t.size() > 1 && !t[1].isEmpty() && t[1] != "leer") b.result(tag, heim, gast, t[1]);
    }
    // The plan number exists only after build(), so NULL results and spectators are written in a
    // second pass that counts the match days again from 1 in the same order.
    const int plan = b.build();
    tag = 0;
    for (const QString& s : spiele) {
        ++tag;
        const QStringList t = s.split(' ');
        if (t.size() > 1 && t[1] == "leer")
            db::execSql({{SpielplanVerz, "Spielplan"}},
                        "UPDATE Spielplan SET ToreV1 = NULL, ToreV2 = NULL WHERE PlanID = ? AND Spieltag = ?",
                        {plan, tag});
        // Spectators go straight into the stored row. A game without this third part gets no
        // UPDATE, which is what the rows with missing spectator numbers rely on.
        if (t.size() > 2)
            db::execSql({{SpielplanVerz, "Spielplan"}},
                        "UPDATE Spielplan SET Zuschauer = ? WHERE PlanID = ? AND Spieltag = ?",
                        {t[2].toInt(), plan, tag});
    }
    return plan;
}

// What the window reads when it opens: `plan` loaded as the competition in work (none when 0)
// and the print forms in `formulare` (left as they are when empty).
struct Vorher {
    // Both steps are conditional: plan 0 loads no league, and an empty folder name leaves
    // BerichteVerz as it was. The folder must end with a slash, since the template's file name is
    // appended to it directly.
    Vorher(int plan, const QString& formulare) {
        if (plan) testsupport::loadLeague(plan);
        if (!formulare.isEmpty()) BerichteVerz = formulare;
    }
};
// The league statistics opened on that.
struct Statistik : Vorher, TErgTabLigaStat {
    // Base classes are constructed in the order they are declared, so Vorher has loaded the league
    // and set the print folder before the window's own constructor starts. With the bases swapped
    // the window would be built first and miss both.
    explicit Statistik(int plan = 0, const QString& formulare = QString()) : Vorher(plan, formulare) {
        testsupport::showWindow(this);
    }
};

// Puts all plain figures on one line so that a data row can state them as a single string: games,
// played, cancelled, postponed | home wins, draws, away wins | goals, home, away, average |
// spectators, average |text. The figures are strings already, so the comparison covers their
// formatting too, such as the decimal comma.
QString zeile(const ligastat::Figuren& f) {
    // The last bar is glued to the text instead of being an item of its own, so no space follows
    // it; the expected strings read "| 0 0 |keine ..." for that reason.
    return QStringList{f.spieleGesamt,  f.ausgetragen,     f.ausgefallen,      f.verlegt,    "|",
                       f.heimsiege,     f.unentschieden,   f.auswaertssiege,   "|",          f.toreGesamt,
                       f.toreHeim,      f.toreAusw,        f.toreSchnitt,      "|",          f.zuschauerGesamt,
                       f.zuschauerSchnitt, "|" + f.zuschauerSpiele}
        .join(' ');
}

// One string per ranking row, in ranking order: home-away, score, figure, as in "C-D 4 : 1 5". The
// score carries its own spaces around the colon.
QStringList rang(const QVector<ligastat::Rangzeile>& r) {
    QStringList out;
    for (const ligastat::Rangzeile& z : r)
        out << z.heim + "-" + z.gast + " " + z.ergebnis + " " + z.wert;
    return out;
}

} // namespace

class TestLigaStat : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function and again before each data row, so the
    // setting is renewed even where an earlier test changed it. Tests that provoke a message
    // announce it with prompts().expect() first.
    void init() { prompts().setAcceptPlainMessages(false); }
    void figuren_data();
    void figuren();
    void ranglisten();
    void fensterUndDruck();
    void oeffnenUndWaehlen_data();
    void oeffnenUndWaehlen();
    void ohneLigenUndOhneVorlage();
    void langeNamen();
    void vierundzwanzigVereine();
};

void TestLigaStat::figuren_data() {
    QTest::addColumn<QStringList>("spiele");
    QTest::addColumn<QString>("erwartet");
    // The tail shared by the rows without spectators: sum 0, average 0 and the sentence for no
    // numbers. It starts with the separating space, so it can be added directly to the goal
    // average.
    const QString ohne = " | 0 0 |keine Zuschauerzahlen erfasst.";
    // Of two games one is played and one cancelled. The average divides by the played game only: 3
    // goals / 1 = 3,000, not 1,500.
    QTest::newRow("cancelled") << QStringList{"1-2 2:1", "3-4 ausg."} << "2 1 1 0 | 1 0 0 | 3 2 1 3,000" + ohne;
    // The third game has no result and counts in the total alone, so played, cancelled and
    // postponed (1 + 0 + 1) need not add up to the 3 games.
    QTest::newRow("postponed") << QStringList{"1-2 1:1", "3-4 verl.", "1-3"}
                               << "3 1 0 1 | 0 1 0 | 2 1 1 2,000" + ohne;
    // "X : 0" is played and a home win without goals; goals per game divide by it as well.
    QTest::newRow("ruled X") << QStringList{"1-2 X:0", "3-4 1:2"} << "2 2 0 0 | 1 0 1 | 3 1 2 1,500" + ohne;
    // Three games are played but only two outcomes are counted: 0:X is the away win and 0:0 the
    // draw, while X:X falls under neither. An X adds no goals, hence 0 / 3 = 0,000.
    QTest::newRow("X:X and 0:X") << QStringList{"1-2 X:X", "3-4 0:X", "2-3 0:0"}
                                 << "3 3 0 0 | 0 1 1 | 0 0 0 0,000" + ohne;
    // Spectators are averaged over the games that have a number: (300 + 101) / 2 = 200.5, shown as
    // 201. The goals are averaged over all three played games: 7 / 3 = 2,333.
    QTest::newRow("spectators missing") << QStringList{"1-2 2:0 300", "3-4 1:1", "1-3 0:3 101"}
                                        << "3 3 0 0 | 1 1 1 | 7 3 4 2,333 | 401 201 |Zuschauerzahlen in 2 "
                                           "Spielen erfasst.";
    // With no played game there is nothing to divide by, and the average is a plain "0" rather
    // than the "0,000" of played games without goals.
    QTest::newRow("nothing played") << QStringList{"1-2"} << "1 0 0 0 | 0 0 0 | 0 0 0 0" + ohne;
    // Empty result fields are no result, not 0 : 0.
    QTest::newRow("empty result fields")
        << QStringList{"1-2 2:1", "3-4 leer"} << "2 1 0 0 | 1 0 0 | 3 2 1 3,000" + ohne;
}

void TestLigaStat::figuren() {
    QFETCH(QStringList, spiele);
    QFETCH(QString, erwartet);
    TempProgramFolder folder;
    // liga() stores a fresh league for each data row, and the figures are then taken from the
    // stored plan by its number, without any window.
    const int plan = liga(spiele);
    QCOMPARE(zeile(ligastat::Anzeige(plan)), erwartet);
}

void TestLigaStat::ranglisten() {
    TempProgramFolder folder;
    // 4:1 and 3:0 tie on the difference: more home goals first. The same pairing and score twice
    // stands once; forfeits stand nowhere.
    const int plan = liga({"1-2 3:0", "3-4 4:1", "1-2 3:0", "2-1 0:2", "4-3 X:0", "2-4 2:2", "3-1 1:3"});
    // One call delivers the plain figures and the three rankings together.
    const ligastat::Figuren f = ligastat::Anzeige(plan);
    // Seven games give five rows: the repeated A-B 3:0 and the forfeit drop out. The order is by
    // total goals; B-D and C-A both have 4, and the 2 home goals of B-D come before the 1 of C-A.
    QCOMPARE(rang(f.meisteTore), QStringList({"C-D 4 : 1 5", "B-D 2 : 2 4", "C-A 1 : 3 4", "A-B 3 : 0 3",
                                              "B-A 0 : 2 2"}));
    // Here the figure is the goal difference, 4 - 1 = 3 and 3 - 0 = 3. Draws and away wins are
    // absent, and so is the forfeit X:0, although it counts as a home win in the figures.
    QCOMPARE(rang(f.hoechsteHeimsiege), QStringList({"C-D 4 : 1 3", "A-B 3 : 0 3"}));
    // The difference is taken from the away side: 3 - 1 = 2 and 2 - 0 = 2. On this tie C-A stands
    // first with its one home goal against none.
    QCOMPARE(rang(f.hoechsteAuswaertssiege), QStringList({"C-A 1 : 3 2", "B-A 0 : 2 2"}));
}

void TestLigaStat::fensterUndDruck() {
    // Declared before the window, so it is destroyed after it: locals go in reverse order, and the
    // folder outlives the window that works on it.
    TempProgramFolder folder;
    // Three games are played with 3 + 2 + 2 = 7 goals, which gives the 2,333 checked below; the
    // fourth is cancelled, and only the first has spectators.
    const int plan = liga({"1-2 3:0 250", "3-4 1:1", "2-3 0:2", "4-1 ausg."});
    Statistik w(plan, testsupport::reportTemplateFolder());
    QCOMPARE(w.windowTitle(), QString("Liga - Statistik"));
    QCOMPARE(w.LblTitel->text(), QString("Ligastatistik - Kreisliga A - Spielzeit 2026/2027"));
    QCOMPARE(w.lblSpieleGesamt->text(), QString("4"));
    QCOMPARE(w.lblSpieleAusgetragen->text(), QString("3"));
    QCOMPARE(w.lblSpieleAusgefallen->text(), QString("1"));
    QCOMPARE(w.lblToreSchnitt->text(), QString("2,333"));
    QCOMPARE(w.lblZuschauerSpiele->text(), QString("Zuschauerzahlen in 1 Spielen erfasst."));
    // The cancelled game has no row, so three of the four games are ranked.
    QCOMPARE(w.GMax->rowCount(), 3);
    // Grid columns are home club, away club, result and figure. Row 0 is already the first ranking
    // entry here, not a header.
    QCOMPARE(w.GMax->rowTexts(0), QStringList({"A", "B", "3 : 0", "3"}));
    QCOMPARE(w.GAMax->rowTexts(0), QStringList({"B", "C", "0 : 2", "2"}));

    // The runner must exist before the click, as it collects the request that the print button
    // sends and the pages rendered from it.
    testsupport::RenderingRunner rr;
    testsupport::click(w.btnDruck);
    QCOMPARE(rr.requests.size(), 1);
    // A reference into the runner's list. It stays valid because nothing else is printed through
    // rr in this test.
    const report::Request& r = rr.requests.first();
    QCOMPARE(r.reportName, BerichteVerz + "ZT6_LSTAT.RPT");
    QCOMPARE(r.windowTitle, QString("Liga - Statistik"));
    QVERIFY(r.maximized && r.printSetupButton);
    // The report reads no table: all its content travels as formulas, so a name missing from the
    // request would leave a gap on the page.
    QVERIFY(r.main.tables.isEmpty());
    // The number of formulas does not depend on how many games are ranked: unused places are sent
    // too, as empty strings, see TMax4 below.
    QCOMPARE(r.main.formulas.size(), 76);
    // Values are passed as string literals of the report language, so the double quotes belong to
    // the value.
    QCOMPARE(r.formula("Liga"), QString("\"Kreisliga A\""));
    QCOMPARE(r.formula("Saison"), QString("\"Spielzeit 2026/2027\""));
    QCOMPARE(r.formula("TGSchnitt"), QString("\"2,333\""));
    QCOMPARE(r.formula("HTMax1"), QString("\"A\""));
    QCOMPARE(r.formula("ERGTMax1"), QString("\"3 : 0\""));
    // The third place is the last one filled. After A-B with 3 goals come the 1:1 and the 0:2 with
    // 2 each.
    QCOMPARE(r.formula("TMax3"), QString("\"2\""));
    QCOMPARE(r.formula("TMax4"), QString("\"\""));
    // The visiting club of the highest away win, B against C 0:2, so the winner is the one named
    // here.
    QCOMPARE(r.formula("AASMax1"), QString("\"C\""));
    QCOMPARE(r.formula("ZuschText"), QString("\"Zuschauerzahlen in 1 Spielen erfasst.\""));
    const QStringList seite = testsupport::sectionTexts(rr.docs.first(), "statistik");
    QCOMPARE(rr.docs.first().pageCount(), 1);
    // The searched text doubles as the failure message, which tells which of them is missing on
    // the page.
    for (const char* t : {"Kreisliga A", "Spielzeit 2026/2027", "2,333", "3 : 0", "die höchsten Heimsiege"})
        QVERIFY2(seite.contains(t), t);
    // Prints the same request once more as a PDF. LSTAT_PDF can name another target folder for
    // looking at the result; without it the file goes below the test's own folder.
    report::PdfRunner pdf(qEnvironmentVariable("LSTAT_PDF", folder.path() + "Temp/"), false);
    pdf.run(r);
    // QFileInfo reports size 0 for a file that does not exist, so this fails for a missing file as
    // well as for a nearly empty one.
    QVERIFY(QFileInfo(pdf.lastPath()).size() > 1000);
    testsupport::click(w.btnEnde2);
    QVERIFY(!w.isVisible());
}

// `geladen` is a key of the plan map built in the test; the other columns are what the window must
// show right after opening: season, league and total games.
void TestLigaStat::oeffnenUndWaehlen_data() {
    QTest::addColumn<QString>("geladen");
    QTest::addColumn<QString>("saison");
    QTest::addColumn<QString>("liga");
    QTest::addColumn<QString>("spiele");
    QTest::newRow("die geladene Liga") << "Kreisliga A"
                                       << "2026/2027"
                                       << "Kreisliga A"
                                       << "4";
    QTest::newRow("Liga einer älteren Saison") << "Kreisliga B"
                                               << "2025/2026"
                                               << "Kreisliga B"
                                               << "2";
    // A loaded cup is not listed: its season's first league shows with its figures.
    QTest::newRow("Pokal") << "Kreispokal"
                           << "2026/2027"
                           << "Bezirksliga"
                           << "1";
    // A plan without kind counts as a cup round and adds no season.
    QTest::newRow("Plan ohne Art") << "ohne Art"
                                   << "2026/2027"
                                   << "Bezirksliga"
                                   << "1";
}

// At opening the loaded league's season and the loaded league are chosen when listed; the user
// then chooses another season and league through the boxes.
void TestLigaStat::oeffnenUndWaehlen() {
    QFETCH(QString, geladen);
    QFETCH(QString, saison);
    QFETCH(QString, liga);
    QFETCH(QString, spiele);
    TempProgramFolder folder;
    QMap<QString, int> plaene;
    // The fetched QString `liga` hides the helper function of the same name inside this test, so
    // the call needs the leading `::`.
    plaene["Kreisliga A"] = ::liga({"1-2 3:0 250", "3-4 1:1", "2-3 0:2", "4-1 ausg."});
    plaene["Bezirksliga"] = LeagueBuilder(QStringList{"E", "F"}).name("Bezirksliga").match(1, 1, 2).build();
    // The only league of the older season. Its two games differ from the 4 and the 1 of the other
    // leagues, so the game total alone tells which league is shown.
    plaene["Kreisliga B"] = LeagueBuilder(QStringList{"G", "H"})
                                .name("Kreisliga B")
                                .season("2025/2026")
                                .match(1, 1, 2)
                                .match(2, 2, 1)
                                .build();
    plaene["Kreispokal"] = LeagueBuilder(QStringList{"I", "J"}).name("Kreispokal").match(1, 1, 2).build();
    // Its season occurs in no other plan; if the window took this plan for a league, 2027/2028
    // would turn up in the season box.
    plaene["ohne Art"] = LeagueBuilder(QStringList{"K", "L"}).name("ohne Art").season("2027/2028").build();
    // The kind is changed in the stored plan, after the build and before the window opens and
    // fills its boxes.
    db::execSql({{SpielplanVerz, "PlanID"}}, "UPDATE PlanID SET PlanTyp = 'P' WHERE IDNr = ?",
                {plaene["Kreispokal"]});
    db::execSql({{SpielplanVerz, "PlanID"}}, "UPDATE PlanID SET PlanTyp = NULL WHERE IDNr = ?",
                {plaene["ohne Art"]});

    Statistik w(plaene[geladen]);
    QStringList saisons;
    for (int i = 0; i < w.cmbSaison->count(); ++i)
        saisons << w.cmbSaison->itemText(i);
    // The newer season comes first, and 2027/2028 is absent because its only plan has no kind. The
    // list is the same whichever plan was loaded.
    QCOMPARE(saisons, QStringList({"2026/2027", "2025/2026"}));
    QCOMPARE(w.cmbSaison->currentText(), saison);
    QCOMPARE(w.cmbStaffel->currentText(), liga);
    QCOMPARE(w.LblTitel->text(), "Ligastatistik - " + liga + " - Spielzeit " + saison);
    QCOMPARE(w.lblSpieleGesamt->text(), spiele);

    // Choosing a season refills the league box and shows the figures of the league chosen there,
    // without a further click.
    testsupport::chooseEntry(w.cmbSaison, "2025/2026");
    QCOMPARE(w.cmbStaffel->count(), 1);
    QCOMPARE(w.LblTitel->text(), QString("Ligastatistik - Kreisliga B - Spielzeit 2025/2026"));
    QCOMPARE(w.lblSpieleGesamt->text(), QString("2"));
    testsupport::chooseEntry(w.cmbSaison, "2026/2027");
    // Coming back to the season does not bring back the loaded league: the first entry is chosen,
    // Bezirksliga, although it was stored after Kreisliga A.
    QCOMPARE(w.cmbStaffel->currentText(), QString("Bezirksliga"));
    testsupport::chooseEntry(w.cmbStaffel, "Kreisliga A");
    QCOMPARE(w.LblTitel->text(), QString("Ligastatistik - Kreisliga A - Spielzeit 2026/2027"));
    QCOMPARE(w.lblSpieleGesamt->text(), QString("4"));
}

// Names of full length: each ranking grid shows result and figure whole and six rows at the
// window's opening size; the names are shortened with the whole name in the hint.
void TestLigaStat::langeNamen() {
    TempProgramFolder folder;
    // Each name has 30 characters and differs from the others only in the last one, so a shortened
    // name no longer tells the clubs apart and the hint has to.
    const QStringList namen{"SpVgg Übach-Mönchengladbach W1", "SpVgg Übach-Mönchengladbach W2",
                            "SpVgg Übach-Mönchengladbach W3", "SpVgg Übach-Mönchengladbach W4"};
    LeagueBuilder b(namen);
    // No pairing occurs twice in the same direction, so no game is dropped as a repetition and all
    // eight reach the goal ranking. Four home wins and three away wins fill the other two grids.
    const QStringList spiele{"1-2 3:0", "3-4 4:1", "2-3 0:2", "4-1 1:5",
                             "1-3 4:0", "2-4 1:0", "3-1 0:3", "4-2 2:2"};
    int tag = 0;
    for (const QString& sp : spiele) {
        const QStringList t = sp.split(' ');
        const int heim = t[0].section('-', 0, 0).toInt(), gast = t[0].section('-', 1, 1).toInt();
        ++tag;
        b.match(tag, heim, gast).result(tag, heim, gast, t[1]);
    }
    Statistik w(b.build());
    // The window opens at its smallest permitted size, so what fits in the checks below fits at
    // any larger size the user can choose.
    QCOMPARE(w.size(), w.minimumSize());
    for (widgets::Grid* g : {w.GMax, w.GHMax, w.GAMax}) {
        QVERIFY(g->rowCount() >= 1);
        const QRect sicht = g->viewport()->rect();
        // Columns 2 and 3 hold result and figure. The cell must lie completely inside the visible
        // area, so no sideways scrolling is needed to read them.
        for (int c : {2, 3}) {
            const QRect zelle = g->visualRect(g->model()->index(0, c));
            QVERIFY2(sicht.contains(zelle),
                     qPrintable(g->objectName() + QStringLiteral(" column ") + QString::number(c)));
            const QString text = g->model()->index(0, c).data().toString();
            // A visible cell could still cut its text, so the text's width in the grid's font must
            // be less than the cell's width.
            QVERIFY(QFontMetrics(g->font()).horizontalAdvance(text) < zelle.width());
        }
        // The hint is compared with the cell's full text, which must stay complete in the grid
        // even where the display shortens it.
        QCOMPARE(g->model()->index(0, 0).data(Qt::ToolTipRole).toString(), g->rowTexts(0).at(0));
        QCOMPARE(g->model()->index(0, 1).data(Qt::ToolTipRole).toString(), g->rowTexts(0).at(1));
    }
    QCOMPARE(w.GMax->rowCount(), 8);
    // Six whole rows in view, the seventh below them.
    QVERIFY(w.GMax->visualRect(w.GMax->model()->index(5, 0)).bottom() < w.GMax->viewport()->height());
    // Together with the check before it this fixes the height at exactly six whole rows: row index
    // 5 ends inside the view, row index 6 does not.
    QVERIFY(w.GMax->visualRect(w.GMax->model()->index(6, 0)).bottom() >= w.GMax->viewport()->height());
    // Saves a picture of the window for looking at it, only when the variable names a folder; an
    // ordinary run writes nothing.
    if (const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR"); !dir.isEmpty())
        w.grab().save(dir + QStringLiteral("/TErgTabLigaStat.png"));
}

// The last club of the largest league is named in the rankings like every other.
void TestLigaStat::vierundzwanzigVereine() {
    TempProgramFolder folder;
    // Given a number instead of names, the builder creates that many clubs, called "Verein 1" to
    // "Verein 24".
    LeagueBuilder b(24);
    // Club 24 plays once at home and once away, so its name is looked up for both sides. With 6
    // goals the first game leads the goal ranking ahead of the 5 of the second.
    b.match(1, 24, 1).result(1, 24, 1, "6:0").match(2, 2, 24).result(2, 2, 24, "0:5");
    Statistik w(b.build());
    QCOMPARE(w.GMax->rowTexts(0), QStringList({"Verein 24", "Verein 1", "6 : 0", "6"}));
    QCOMPARE(w.GHMax->rowTexts(0), QStringList({"Verein 24", "Verein 1", "6 : 0", "6"}));
    QCOMPARE(w.GAMax->rowTexts(0), QStringList({"Verein 2", "Verein 24", "0 : 5", "5"}));
}

void TestLigaStat::ohneLigenUndOhneVorlage() {
    TempProgramFolder folder;
    {
        // No league at all: zeros and empty rankings.
        Statistik w;
        // The window is opened with no plan loaded and none stored, so there is nothing to choose
        // and the figures come up as zeros instead of blanks.
        QCOMPARE(w.cmbStaffel->count(), 0);
        QCOMPARE(w.lblSpieleGesamt->text(), QString("0"));
        QCOMPARE(w.lblZuschauerSpiele->text(), QString("keine Zuschauerzahlen erfasst."));
        QCOMPARE(w.GMax->rowCount(), 0);
    }
    // An existing but empty folder serves as print folder, so the template is what is missing and
    // not the league.
    QTemporaryDir leer;
    Statistik w(liga({"1-2 1:0"}), leer.path() + "/");
    // Set up before the click, so that the empty list afterwards proves that the missing template
    // stops the print before any request is sent.
    report::RecordingRunner rec;
    prompts().expect("Die Druckdatei 'ZT6_LSTAT.RPT' wurde nicht gefunden !", ui::Ok);
    testsupport::click(w.btnDruck);
    QVERIFY(rec.requests.isEmpty());
    QCOMPARE(prompts().last().caption, QString("FEHLER"));
    QCOMPARE(prompts().last().icon, ui::Icon::Error);
}

// The moc output is included after this because a class with Q_OBJECT is defined in this source
// file instead of a header.
ZELTRA_TEST_MAIN(TestLigaStat)
#include "tst_league_stats.moc"
