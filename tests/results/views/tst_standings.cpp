// The standings view: overall, home and away tables of stored standings, colours, arrows, the
// match-day navigation, the windows it opens, and the landscape print with its template rendered.
#include "core/competition/loaded_competition.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table_files.h"
#include "platform/report/engine.h"
#include "platform/report/printing.h"
#include "platform/report/report.h"
#include "platform/widgets/labels.h"
#include "results/entry/entry_window.h"
#include "results/views/standings_logic.h"
#include "results/views/standings_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::TempProgramFolder;

using testsupport::reportTemplateFolder;
using testsupport::RenderingRunner;
using testsupport::sectionTexts;

namespace {

// Prepares what the window reads: the loaded league, its clubs, the last day with a result, and
// the stored standings of days 1 to letzterTag. It has to run before the window is constructed,
// which takes no plan number. LetzterErgSpieltag is also the limit for the match-day buttons and
// the day list.
void laden(int plan, int letzterTag) {
    testsupport::loadLeague(plan);
    StaffelVereineLaden();
    LetzterErgSpieltag = letzterTag;
    TabelleBerechnen(plan, 1, letzterTag);
}

// Adler, Borussia, Concordia, Dynamo; day 1: Adler - Borussia 3:0, Concordia - Dynamo 1:1;
// day 2: Dynamo - Adler 2:0, Borussia - Concordia 0:0. After day 1 Dynamo and Concordia are equal
// in everything (the higher position ranks first); after day 2 the order is Dynamo, Adler,
// Concordia, Borussia.
LeagueBuilder vier() {
    // The builder is returned before build(), so a test can still change the point rule, the
    // ranking rule, deductions or names. Standings after day 2: Dynamo 4 points and 3:1 goals,
    // Adler 3 and 3:2, Concordia 2 and 1:1, Borussia 1 and 0:3.
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"});
    b.result(1, 1, 2, "3:0").result(1, 3, 4, "1:1").result(2, 4, 1, "2:0").result(2, 2, 3, "0:0");
    // Day 3 is planned but has no results, so the plan has one day more than the view may show.
    b.match(3, 1, 3).match(3, 4, 2);
    return b;
}

// Takes the caller's builder by reference because some tests ask it for the clubs' master numbers
// after the build.
int standard(LeagueBuilder& b) {
    const int plan = b.build();
    laden(plan, 2);
    return plan;
}
int standard() {
    LeagueBuilder b = vier();
    return standard(b);
}

// "place|previous|name|games|won|drawn|lost|goals|against|diff|points|minus" of line i.
QString text(const TErgTabTab& w, int i) {
    const TErgTabTab::Zeile& z = w.zeile(i);
    QStringList s;
    // Place and previous place are two labels that read as one, such as "1.    (" and "2.)". A
    // label without text leaves two bars side by side, as in "1.||Adler" in the home view.
    for (QLabel* l : {z.platz, z.platzVor, z.name, z.spiele, z.gew, z.unent, z.verl, z.tore, z.gegen, z.diff,
                      z.punkte, z.minus})
        s << l->text();
    return s.join('|');
}

QStringList namen(const TErgTabTab& w, int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << w.zeile(i).name->text();
    return out;
}

// "+" up, "-" down, "." none, per line.
QString pfeile(const TErgTabTab& w, int n) {
    QString s;
    for (int i = 1; i <= n; ++i) {
        // Copies of a QPixmap share its cacheKey, so this checks which of the window's two images
        // the label got without comparing pixels. An image that is neither of them gives "?" and
        // fails the comparison.
        const QPixmap p = w.zeile(i).pfeil->pixmap();
        if (p.isNull())
            s += '.';
        else
            s += p.cacheKey() == w.Image1().cacheKey()   ? '+'
                 : p.cacheKey() == w.Image2().cacheKey() ? '-'
                                                         : '?';
    }
    return s;
}

QList<qint64> farben(const TErgTabTab& w, int n) {
    QList<qint64> out;
    for (int i = 1; i <= n; ++i)
        out << ui::colorValue(w.zeile(i).panel->color());
    return out;
}

// The values come in the order of the field list, and the rows in the order they were written,
// which is the order the print lists them in.
QStringList tempTab(const QString& felder) {
    db::Query q({{TempVerz, "TempTab"}}, "SELECT " + felder + " FROM TempTab ORDER BY rowid");
    q.open();
    QStringList out;
    for (; !q.eof(); q.next()) {
        QStringList r;
        for (const QString& f : q.fieldNames())
            r << q.value(f).toString();
        out << r.join('|');
    }
    return out;
}

} // namespace

// Each test builds a league, has the standings stored through laden() and then opens the window on
// them. Rules, deductions and names must be set on the builder before standard(), since that is
// where the league is built; own club and colours are globals set before the window is
// constructed.
class TestTabelle : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test and every data row. It clears expected and recorded
    // prompts, so that the checks on their number, and on none being asked, see just the current
    // test.
    void init() { prompts().reset(); }

    void zeilenUndKopf_data() {
        QTest::addColumn<bool>("differenz");
        QTest::newRow("Differenz") << true;
        QTest::newRow("Quotient") << false;
    }
    void zeilenUndKopf() {
        QFETCH(bool, differenz);
        TempProgramFolder folder;
        LeagueBuilder b(18);
        b.name("Bezirksliga").goalDifference(differenz).roundRobin().playUpTo(3);
        laden(b.build(), 3);
        TErgTabTab w;
        testsupport::showWindow(&w);
        QCOMPARE(w.windowTitle(), QString("T A B E L L E  -  Bezirksliga"));
        // 18 clubs at 16 pixels each plus 1 pixel at the top: 18 * 16 + 1 = 289.
        QCOMPARE(w.PnlTabelle->height(), 289);
        for (int i = 1; i <= 24; ++i) {
            QCOMPARE(w.zeile(i).panel->isVisible(), i <= 18);
            QCOMPARE(w.zeile(i).panel->geometry(), QRect(0, 1 + (i - 1) * 16, 800, 15));
        }
        QCOMPARE(w.lblDifferenz->text(), differenz ? QString("Diff.") : QString("Quot."));
        // The heading of the points column depends on the goal rule too, not just the text of the
        // column before it.
        QCOMPARE(w.lblPunkte->x(), differenz ? 708 : 728);
        QCOMPARE(w.lblTitel->text(), QString("TABELLE - 3.Spieltag"));
        QCOMPARE(w.SpTagCombo->count(), 3);
        QCOMPARE(w.SpTagCombo->currentText(), QString("3"));
        QVERIFY(w.chkFarbe->isChecked());
        QVERIFY(w.btnGesamt->isChecked());
        QCOMPARE(w.zeile(18).platz->text(), QString("18.    ("));
        QVERIFY(!w.zeile(18).name->text().isEmpty());
    }

    // The second field is the place after day 1: Adler led and Dynamo was second, ahead of
    // Concordia, with whom it was level. The last field holds the lost points and is empty under
    // the three-point rule.
    void gesamtAnsicht_data() {
        QTest::addColumn<bool>("dreipunkte");
        QTest::addColumn<bool>("differenz");
        QTest::addColumn<int>("abzug"); // points deducted from Dynamo
        QTest::addColumn<QStringList>("zeilen");
        QTest::newRow("drei Punkte, Differenz")
            << true << true << 0
            << QStringList{"1.    (|2.)|Dynamo|2|1|1|0|3 :|1|2|4|", "2.    (|1.)|Adler|2|1|0|1|3 :|2|1|3|",
                           "3.    (|3.)|Concordia|2|0|2|0|1 :|1|0|2|",
                           "4.    (|4.)|Borussia|2|0|1|1|0 :|3|-3|1|"};
        // With two points for a win Dynamo has 2 + 1 = 3 won and 1 lost. Adler and Concordia are
        // level at 2:2, and the goal difference of +1 against 0 puts Adler first.
        QTest::newRow("zwei Punkte") << false << true << 0
                                     << QStringList{"1.    (|2.)|Dynamo|2|1|1|0|3 :|1|2|3 :|1",
                                                    "2.    (|1.)|Adler|2|1|0|1|3 :|2|1|2 :|2",
                                                    "3.    (|3.)|Concordia|2|0|2|0|1 :|1|0|2 :|2",
                                                    "4.    (|4.)|Borussia|2|0|1|1|0 :|3|-3|1 :|3"};
        // 3:0 and 0:3 lie outside the quotient column's range; 1:1 is 1.
        QTest::newRow("Quotient") << true << false << 0
                                  << QStringList{"1.    (|2.)|Dynamo|2|1|1|0|3 :|1|3,00|4|",
                                                 "2.    (|1.)|Adler|2|1|0|1|3 :|2|1,50|3|",
                                                 "3.    (|3.)|Concordia|2|0|2|0|1 :|1|1,00|2|",
                                                 "4.    (|4.)|Borussia|2|0|1|1|0 :|3||1|"};
        // Dynamo drops from 4 points to 2, level with Concordia, and stays ahead on a goal
        // difference of +2 against 0. The deduction counts on day 1 as well: Dynamo's previous
        // place is now 3 and Concordia's 2.
        QTest::newRow("Punktabzug") << true << true << 2
                                    << QStringList{"1.    (|1.)|Adler|2|1|0|1|3 :|2|1|3|",
                                                   "2.    (|3.)|Dynamo|2|1|1|0|3 :|1|2|2|",
                                                   "3.    (|2.)|Concordia|2|0|2|0|1 :|1|0|2|",
                                                   "4.    (|4.)|Borussia|2|0|1|1|0 :|3|-3|1|"};
    }
    void gesamtAnsicht() {
        QFETCH(bool, dreipunkte);
        QFETCH(bool, differenz);
        QFETCH(int, abzug);
        QFETCH(QStringList, zeilen);
        TempProgramFolder folder;
        LeagueBuilder b = vier();
        b.threePoints(dreipunkte).goalDifference(differenz);
        if (abzug) b.deduction(4, abzug);
        standard(b);
        TErgTabTab w;
        testsupport::showWindow(&w);
        QCOMPARE(w.regeln().dreipunkte, dreipunkte);
        QCOMPARE(w.regeln().differenz, differenz);
        QStringList ist;
        for (int i = 1; i <= 4; ++i)
            ist << text(w, i);
        QCOMPARE(ist, zeilen);
    }

    // 1000 and -1000 stand for a side with no goals against and one with no goals scored; neither
    // is a real quotient and both give an empty text. 999.994 is still shown. Values are rounded
    // to two decimals, 0.667 to "0,67", with a decimal comma.
    void quotientText_data() {
        QTest::addColumn<double>("q");
        QTest::addColumn<QString>("text");
        QTest::newRow("0:0") << 0.0 << "0,00";
        QTest::newRow("3:2") << 1.5 << "1,50";
        QTest::newRow("2:3") << 2.0 / 3 << "0,67";
        QTest::newRow("1:0") << 1000.0 << "";
        QTest::newRow("0:1") << -1000.0 << "";
        QTest::newRow("999") << 999.994 << "999,99";
    }
    void quotientText() {
        QFETCH(double, q);
        QFETCH(QString, text);
        QCOMPARE(tabelle::QuotientText(q), text);
    }

    void pfeileUndGleichstand() {
        TempProgramFolder folder;
        standard();
        TErgTabTab w;
        testsupport::showWindow(&w);
        // Day 2: Dynamo climbed, Adler dropped, Concordia and Borussia stayed.
        QCOMPARE(pfeile(w, 4), QString("+-.."));
        testsupport::click(w.btnSpTagZurueck);
        // Day 1: no arrows; Dynamo and Concordia are equal in everything, the higher position first.
        QCOMPARE(pfeile(w, 4), QString("...."));
        QCOMPARE(namen(w, 4), (QStringList{"Adler", "Dynamo", "Concordia", "Borussia"}));
        // On the first day there is no earlier table, so the previous place is 0. That must not be
        // taken for a climb from place 0 or a drop from it, hence no arrows.
        QCOMPARE(w.zeile(1).platzVor->text(), QString("0.)"));
        // Once place and name are exchanged the two lines must be the same text, which proves that
        // the clubs are level in every column and that their order comes from the position alone.
        QCOMPARE(text(w, 2), text(w, 3).replace("3.    (", "2.    (").replace("Concordia", "Dynamo"));
        // Image1 is the green arrow up and Image2 the red arrow down. The corner has to be
        // transparent so that the colour of the line shows through behind the arrow.
        QCOMPARE(w.Image1().size(), QSize(13, 12));
        QCOMPARE(w.Image1().toImage().pixelColor(6, 6), QColor(0, 153, 0));
        QCOMPARE(w.Image2().toImage().pixelColor(6, 3), QColor(255, 0, 0));
        QCOMPARE(w.Image1().toImage().pixelColor(0, 0).alpha(), 0);
    }

    void farbenDerPlaetze_data() {
        QTest::addColumn<QList<int>>("plaetze"); // up, down, play-off up, play-off down
        QTest::addColumn<bool>("eigener");       // Adler (line 2) is the own club
        QTest::addColumn<QList<qint64>>("erwartet");
        const qint64 auf = 0x00FF00, ab = 0x0000FF, rel = 0xFFFF00, relAb = 0x00FFFF, eig = 0xFF00FF,
                     grund = tabelle::kGrund;
        // Places are coloured from the top: 2 for promotion, the next for the play-off, and the
        // rest keep the ground colour.
        QTest::newRow("2 auf, 1 Relegation")
            << QList<int>{2, 0, 1, 0} << false << QList<qint64>{auf, auf, rel, grund};
        QTest::newRow("eigener Verein auf Aufstiegsplatz")
            << QList<int>{2, 0, 1, 0} << true << QList<qint64>{auf, eig, rel, grund};
        QTest::newRow("alle Arten") << QList<int>{1, 1, 1, 1} << false << QList<qint64>{auf, rel, relAb, ab};
        QTest::newRow("keine") << QList<int>{0, 0, 0, 0} << true << QList<qint64>{grund, eig, grund, grund};
    }
    void farbenDerPlaetze() {
        QFETCH(QList<int>, plaetze);
        QFETCH(bool, eigener);
        QFETCH(QList<qint64>, erwartet);
        TempProgramFolder folder;
        LeagueBuilder b = vier();
        b.promotion(plaetze[0], plaetze[1], plaetze[2], plaetze[3]);
        standard(b);
        // Five different values, so that two colours taken for one another would show.
        HTMLAufsteigerHG = 0x00FF00;
        HTMLAbsteigerHG = 0x0000FF;
        HTMLRelegationHG = 0xFFFF00;
        HTMLRelegationAbHG = 0x00FFFF;
        HTMLEigenerHG = 0xFF00FF;
        // -1 belongs to no club, which leaves no line in the own club's colour. The first master
        // number is that of Adler, the first name given to the builder.
        StandardEigenerVerein = eigener ? b.masterNumbers().first() : -1;
        TErgTabTab w;
        testsupport::showWindow(&w);
        QCOMPARE(namen(w, 4), (QStringList{"Dynamo", "Adler", "Concordia", "Borussia"}));
        QCOMPARE(farben(w, 4), erwartet);
        // Without colours every line has the window's colour.
        testsupport::click(w.chkFarbe);
        QCOMPARE(farben(w, 4), QList<qint64>(4, tabelle::kGrund));
        testsupport::click(w.chkFarbe);
        QCOMPARE(farben(w, 4), erwartet);
        // The picture is saved on request only, when the environment variable names a folder; the
        // test does not depend on it.
        if (!qEnvironmentVariableIsEmpty("ZELTRA_GRAB_DIR"))
            w.grab().save(qEnvironmentVariable("ZELTRA_GRAB_DIR") + "/TErgTabTab_" + QTest::currentDataTag() +
                          ".png");
    }

    // Each club has one home and one away game in the first two days. At home Adler won 3:0 and
    // Dynamo 2:0; Concordia and Borussia both drew, and Concordia's 1:1 ranks above Borussia's 0:0
    // by goals scored. These views have no previous place, so its field is empty and the bracket
    // is missing.
    void heimUndAuswaerts_data() {
        QTest::addColumn<bool>("ausserKon"); // Adler outside the competition
        QTest::addColumn<QStringList>("heim");
        QTest::addColumn<QStringList>("ausw");
        QTest::newRow("alle im Wettbewerb")
            << false
            << QStringList{"1.||Adler|1|1|0|0|3 :|0|3|3|", "2.||Dynamo|1|1|0|0|2 :|0|2|3|",
                           "3.||Concordia|1|0|1|0|1 :|1|0|1|", "4.||Borussia|1|0|1|0|0 :|0|0|1|"}
            << QStringList{"1.||Dynamo|1|0|1|0|1 :|1|0|1|", "2.||Concordia|1|0|1|0|0 :|0|0|1|",
                           "3.||Adler|1|0|0|1|0 :|2|-2|0|", "4.||Borussia|1|0|0|1|0 :|3|-3|0|"};
        // Adler's matches count for Adler only: its opponents get nothing from them.
        QTest::newRow("außer Konkurrenz")
            << true
            << QStringList{"1.||Concordia|1|0|1|0|1 :|1|0|1|", "2.||Borussia|1|0|1|0|0 :|0|0|1|",
                           "3.||Dynamo|0|0|0|0|0 :|0|0|0|", "4.||Adler|1|1|0|0|3 :|0|3|3|"}
            << QStringList{"1.||Dynamo|1|0|1|0|1 :|1|0|1|", "2.||Concordia|1|0|1|0|0 :|0|0|1|",
                           "3.||Borussia|0|0|0|0|0 :|0|0|0|", "4.||Adler|1|0|0|1|0 :|2|-2|0|"};
    }
    // In the second row Adler comes last in spite of its 3:0 win, because a club outside the
    // competition is placed behind the others. Dynamo's home game and Borussia's away game were
    // against Adler, so both clubs are left with 0 games there.
    void heimUndAuswaerts() {
        QFETCH(bool, ausserKon);
        QFETCH(QStringList, heim);
        QFETCH(QStringList, ausw);
        TempProgramFolder folder;
        LeagueBuilder b = vier();
        if (ausserKon) b.outside(1);
        standard(b);
        HTMLEigenerHG = 0xFF00FF;
        // Promotion colour and two promotion places are set on purpose: the home view must ignore
        // them and leave the first two lines in the ground colour.
        HTMLAufsteigerHG = 0x00FF00;
        AktAufsteiger = 2;
        StandardEigenerVerein = b.masterNumbers()[2]; // Concordia
        TErgTabTab w;
        testsupport::showWindow(&w);
        testsupport::click(w.btnHeim);
        QCOMPARE(w.ansicht(), QChar('H'));
        QVERIFY(w.btnHeim->isChecked() && !w.btnGesamt->isChecked());
        QCOMPARE(w.lblTitel->text(), QString("HEIMTABELLE - 2.Spieltag"));
        QStringList ist;
        for (int i = 1; i <= 4; ++i)
            ist << text(w, i);
        QCOMPARE(ist, heim);
        QCOMPARE(pfeile(w, 4), QString("...."));
        // Only the own club is coloured in these views.
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(ui::colorValue(w.zeile(i).panel->color()),
                     w.zeile(i).name->text() == "Concordia" ? 0xFF00FF : tabelle::kGrund);

        testsupport::click(w.btnAusw);
        QCOMPARE(w.lblTitel->text(), QString("AUSWÄRTSTABELLE - 2.Spieltag"));
        ist.clear();
        for (int i = 1; i <= 4; ++i)
            ist << text(w, i);
        QCOMPARE(ist, ausw);

        testsupport::click(w.btnGesamt);
        QCOMPARE(w.lblTitel->text(), QString("TABELLE - 2.Spieltag"));
        // Returning to the overall view has to fill the previous places again, which the home and
        // away views had emptied.
        QCOMPARE(w.zeile(1).platzVor->text().endsWith(".)"), true);
    }

    void heimZweiPunkte() {
        TempProgramFolder folder;
        LeagueBuilder b = vier();
        b.threePoints(false).goalDifference(false);
        standard(b);
        TErgTabTab w;
        testsupport::showWindow(&w);
        testsupport::click(w.btnHeim);
        // 3:0 has no quotient to show, so that field is empty, while the 1:1 of Concordia gives
        // 1,00. Points read won and lost, 2:0 for the win and 1:1 for the draw.
        QCOMPARE(text(w, 1), QString("1.||Adler|1|1|0|0|3 :|0||2 :|0"));
        QCOMPARE(text(w, 3), QString("3.||Concordia|1|0|1|0|1 :|1|1,00|1 :|1"));
    }

    // 49:31 and 27:17 are both 1.58 in hundredths: the exact quotient ranks the stored places,
    // while the column shows two decimals.
    void quotientGenau() {
        TempProgramFolder folder;
        LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"});
        b.goalDifference(false).result(1, 1, 2, "49:31").result(1, 3, 4, "27:17");
        const int plan = b.build();
        // There is a single day with results, so standard(), which stores two days, does not fit
        // here.
        laden(plan, 1);
        TErgTabTab w;
        testsupport::showWindow(&w);
        // 27/17 is 1.588 and 49/31 is 1.581, so Concordia is ahead of Adler although both have 3
        // points and Adler has the larger goal difference, 18 against 10.
        QCOMPARE(text(w, 1), QString("1.    (|0.)|Concordia|1|1|0|0|27 :|17|1,59|3|"));
        QCOMPARE(text(w, 2), QString("2.    (|0.)|Adler|1|1|0|0|49 :|31|1,58|3|"));
        // 31/49 is 0.633 and 17/27 is 0.630. Both are shown as 0,63, yet the exact values still
        // decide the order.
        QCOMPARE(text(w, 3), QString("3.    (|0.)|Borussia|1|0|0|1|31 :|49|0,63|0|"));
        QCOMPARE(text(w, 4), QString("4.    (|0.)|Dynamo|1|0|0|1|17 :|27|0,63|0|"));
    }

    void navigation() {
        TempProgramFolder folder;
        standard();
        TErgTabTab w;
        testsupport::showWindow(&w);
        QCOMPARE(w.spieltag(), 2);
        testsupport::click(w.btnSpTagVor); // nothing beyond the last day with a result
        testsupport::click(w.btnLetzterSpTag);
        QCOMPARE(w.spieltag(), 2);
        testsupport::click(w.btnSpTagZurueck);
        QCOMPARE(w.spieltag(), 1);
        QCOMPARE(w.SpTagCombo->currentIndex(), 0);
        QCOMPARE(w.lblTitel->text(), QString("TABELLE - 1.Spieltag"));
        // Already on day 1: going back further must change nothing.
        testsupport::click(w.btnSpTagZurueck);
        testsupport::click(w.btnErsterSpTag);
        QCOMPARE(w.spieltag(), 1);
        testsupport::click(w.btnSpTagVor);
        QCOMPARE(w.spieltag(), 2);
        QCOMPARE(w.SpTagCombo->currentIndex(), 1);
        // The chosen view must survive a change of day, whether it comes from a button or from the
        // list. The list index is the match day less 1.
        testsupport::click(w.btnHeim);
        testsupport::click(w.btnErsterSpTag);
        QCOMPARE(w.lblTitel->text(), QString("HEIMTABELLE - 1.Spieltag"));
        QCOMPARE(w.zeile(1).name->text(), QString("Adler"));
        testsupport::chooseEntry(w.SpTagCombo, 1);
        QCOMPARE(w.lblTitel->text(), QString("HEIMTABELLE - 2.Spieltag"));
        testsupport::click(w.btnLetzterSpTag);
        testsupport::click(w.btnErsterSpTag);
        testsupport::click(w.btnLetzterSpTag);
        QCOMPARE(w.spieltag(), 2);
        QVERIFY(prompts().asked().isEmpty());
    }

    // The overall view takes a first row without a club as a sign that no standings are stored for
    // that day. Other rows without a club do not count as one; zeileOhneVerein covers those.
    void keineTabellenGespeichert() {
        TempProgramFolder folder;
        const int plan = standard();
        // The first row of day 2 has lost its club.
        db::execSql(
            {{SpielplanVerz, "Tabellen"}},
            "UPDATE Tabellen SET Verein = 0 WHERE LfdNr = (SELECT MIN(LfdNr) FROM Tabellen WHERE PlanID = ? "
            "AND Spieltag = 2)",
            {plan});
        // Has to be announced before the window opens, since the message already appears while it
        // loads day 2.
        prompts().expect(
            "Es wurden noch keine Tabellen gespeichert.\nDie Tabellenausgabe ist noch nicht möglich!",
            ui::Ok);
        TErgTabTab w;
        testsupport::showWindow(&w);
        QCOMPARE(prompts().last().caption, QString("Tabellenausgabe"));
        QCOMPARE(prompts().last().icon, ui::Icon::Error);
        // On opening there is nothing to keep, so the lines are empty. After a visit to day 1 the
        // same message leaves that day's lines in place.
        QCOMPARE(namen(w, 4), QStringList(4, QString()));
        testsupport::click(w.btnSpTagZurueck);
        QCOMPARE(namen(w, 4), (QStringList{"Adler", "Dynamo", "Concordia", "Borussia"}));
        // Back on day 2 the lines keep day 1.
        prompts().expect("Es wurden noch keine Tabellen gespeichert", ui::Ok);
        testsupport::click(w.btnSpTagVor);
        QCOMPARE(namen(w, 4), (QStringList{"Adler", "Dynamo", "Concordia", "Borussia"}));
        // The home view passes over the row without a club and says nothing.
        testsupport::click(w.btnHeim);
        QCOMPARE(prompts().count(), 2);
        QCOMPARE(w.zeile(3).name->text(), QString("Borussia"));
        QCOMPARE(w.zeile(4).name->text(), QString("Borussia")); // kept from day 1
        QVERIFY(prompts().allAnswered());
    }

    // Here the club is missing from place 2, not from the first row, so the view shows the
    // remaining clubs without a message.
    void zeileOhneVerein() {
        TempProgramFolder folder;
        const int plan = standard();
        db::execSql({{SpielplanVerz, "Tabellen"}},
                    "UPDATE Tabellen SET Verein = 0 WHERE PlanID = ? AND Spieltag = 2 AND Platz = 2", {plan});
        TErgTabTab w;
        testsupport::showWindow(&w);
        QCOMPARE(namen(w, 3), (QStringList{"Dynamo", "Concordia", "Borussia"}));
        // The clubs move up and the place counts the lines shown: Concordia, stored as third, gets
        // "2." but keeps its own previous place, 3. The last line stays empty.
        QCOMPARE(w.zeile(2).platz->text(), QString("2.    ("));
        QCOMPARE(w.zeile(2).platzVor->text(), QString("3.)"));
        QVERIFY(w.zeile(4).name->text().isEmpty());
    }

    void oeffnetFenster() {
        TempProgramFolder folder;
        standard();
        // Plain dialogs take the place of the three windows, so the test sees which one a button
        // opens without needing what those windows load. The empty factories further down take the
        // dialogs out again, so that later tests do not get them.
        for (const char* k : {"TErgTabDruck", "TErgTabEntwick", "TErgTabEwig"})
            ui::setWindowFactory(k, [] { return new QDialog; });
        TErgTabTab w;
        testsupport::showWindow(&w);
        testsupport::click(w.btnDrucken);
        testsupport::click(w.btnEntwick);
        testsupport::click(w.btnEwigeTabelle);
        QCOMPARE(testsupport::runner().opened(),
                 (QStringList{"TErgTabDruck", "TErgTabEntwick", "TErgTabEwig"}));
        for (const char* k : {"TErgTabDruck", "TErgTabEntwick", "TErgTabEwig"})
            ui::setWindowFactory(k, {});
        testsupport::click(w.btnEnde);
        QVERIFY(!w.isVisible());
    }

    void querformat_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("dreipunkte");
        QTest::addColumn<bool>("differenz");
        QTest::addColumn<QStringList>("reihen");
        // The order of the clubs depends on the kind of print: by overall, home or away standings
        // after day 2.
        QTest::newRow("G") << "G" << true << true << QStringList{"Dynamo", "Adler", "Concordia", "Borussia"};
        QTest::newRow("H") << "H" << true << true << QStringList{"Adler", "Dynamo", "Concordia", "Borussia"};
        QTest::newRow("A zwei Punkte, Quotient")
            << "A" << false << false << QStringList{"Dynamo", "Concordia", "Adler", "Borussia"};
    }
    void querformat() {
        QFETCH(QString, kind);
        QFETCH(bool, dreipunkte);
        QFETCH(bool, differenz);
        QFETCH(QStringList, reihen);
        TempProgramFolder folder;
        LeagueBuilder b = vier();
        b.name("Kreisliga \"B\"").threePoints(dreipunkte).goalDifference(differenz);
        standard(b);
        BerichteVerz = reportTemplateFolder();
        report::RecordingRunner rec;
        TErgTabTab w;
        testsupport::showWindow(&w);
        testsupport::click(w.btnSpTagZurueck); // the print always takes the latest day
        testsupport::click(kind == "G" ? w.btnGesTab : kind == "H" ? w.btnHeimTab : w.btnAuswTab);
        QCOMPARE(rec.requests.size(), 1);
        const report::Request& r = rec.requests.first();
        QCOMPARE(r.reportName, BerichteVerz + "ZT6_TabGHA.RPT");
        QCOMPARE(r.engineFolder, CRVerz);
        QCOMPARE(r.windowTitle, QString("Abtuelle Tabelle"));
        QVERIFY(r.maximized);
        QVERIFY(!r.printSetupButton);
        QCOMPARE(r.main.tables.value(0).path, TempVerz);
        QCOMPARE(r.main.tables.value(0).name, QString("TempTab.DB"));
        QCOMPARE(r.formula("Kenn"), "\"" + kind + "\"");
        QCOMPARE(r.formula("Diff"), differenz ? QString("1") : QString("0"));
        QCOMPARE(r.formula("DreiPkt"), dreipunkte ? QString("1") : QString("0"));
        // Quotation marks inside a formula text are doubled; a single one would end the text
        // early.
        QCOMPARE(r.formula("Staffelname"), QString("\"Kreisliga \"\"B\"\"\""));
        QCOMPARE(tempTab("VName"), reihen);
        // The row holds overall, home and away figures whatever the kind of print. Dynamo has 2
        // games, 3:1 goals, 1 home game with +2, away 0 and the quotient 3. Its 2 games also show
        // that day 2 was used although the window stands on day 1. Under both point rules GMinus
        // is 1.
        const QStringList dynamo =
            tempTab("VName, GSpiele, GTore, GGegen, GDiff, GPlus, GMinus, HSpiele, HDiff, ADiff, GQuot")
                .filter(QRegularExpression("^Dynamo"));
        QCOMPARE(dynamo, QStringList{"Dynamo|2|3|1|2|" + QString(dreipunkte ? "4|1" : "3|1") + "|1|2|0|3"});
        QVERIFY(prompts().asked().isEmpty());
        // Closing deletes the scratch table.
        w.close();
        QVERIFY(!db::tableExists(TempVerz, "TempTab.DB"));
    }

    void querformatOhneVorlage() {
        TempProgramFolder folder;
        standard();
        QTemporaryDir leer;
        BerichteVerz = leer.path() + "/";
        report::RecordingRunner rec;
        TErgTabTab w;
        testsupport::showWindow(&w);
        prompts().expect("Die Druckdatei ' ZT6_TabGHA.RPT ' wurde nicht gefunden !", ui::Ok);
        testsupport::click(w.btnHeimTab);
        QCOMPARE(prompts().last().caption, QString());
        QCOMPARE(prompts().last().icon, ui::Icon::Error);
        // Without the template the print ends after the message: nothing reaches the runner and no
        // scratch table is left behind.
        QVERIFY(rec.requests.isEmpty());
        QVERIFY(!db::tableExists(TempVerz, "TempTab.DB"));
    }

    void vorlageRendern_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("dreipunkte");
        QTest::addColumn<bool>("differenz");
        QTest::newRow("G") << "G" << true << true;
        QTest::newRow("H zwei Punkte Quotient") << "H" << false << false;
    }
    // Renders the real template, so this checks what appears on the page, while querformat checks
    // the request and the rows of TempTab.
    void vorlageRendern() {
        QFETCH(QString, kind);
        QFETCH(bool, dreipunkte);
        QFETCH(bool, differenz);
        TempProgramFolder folder;
        LeagueBuilder b = vier();
        b.name("Kreisliga Süd").threePoints(dreipunkte).goalDifference(differenz);
        standard(b);
        BerichteVerz = reportTemplateFolder();
        RenderingRunner rr;
        TErgTabTab w;
        testsupport::showWindow(&w);
        testsupport::click(kind == "G" ? w.btnGesTab : w.btnHeimTab);
        QCOMPARE(rr.docs.size(), 1);
        const report::Document& d = rr.docs.first();
        QCOMPARE(d.pageCount(), 1);
        const QStringList kopf = sectionTexts(d, "kopf");
        QVERIFY(kopf.contains("Kreisliga Süd"));
        const QStringList zeilen = sectionTexts(d, "zeile");
        // The overall print has a block each for overall, home and away games; the home print has
        // only its own block and the heading of the chosen goal rule.
        if (kind == "G") {
            QVERIFY(kopf.contains("Tabelle"));
            QVERIFY(kopf.contains("Gesamt") && kopf.contains("Heimspiele") &&
                    kopf.contains("Auswärtsspiele"));
            QVERIFY(kopf.contains("Diff."));
            // Dynamo: overall 3 : 1, +2, 4 points; home 2 : 0; away 1 : 1.
            QCOMPARE(zeilen.mid(0, 9), (QStringList{"1.", "Dynamo", "2", "1", "1", "0", "3 : 1", "2", "4"}));
            QVERIFY(zeilen.contains("2 : 0") && zeilen.contains("1 : 1"));
            // "2." is the place and differs from a plain "2" for games or points. The club's name
            // has to follow it directly.
            QCOMPARE(zeilen.indexOf("Adler"), zeilen.indexOf("2.") + 1);
        } else {
            QVERIFY(kopf.contains("Heimtabelle"));
            QVERIFY(kopf.contains("Heimspiele") && !kopf.contains("Auswärtsspiele"));
            QVERIFY(kopf.contains("Quot."));
            // Adler at home: 3 : 0, quotient outside the column's range, 2 : 0 points.
            QCOMPARE(zeilen.mid(0, 7), (QStringList{"1.", "Adler", "1", "1", "0", "0", "3 : 0"}));
            QVERIFY(zeilen.contains("2 : 0"));
            // From Concordia's 1:1 at home. A quotient within the range must be printed with two
            // decimals and a comma, as in the window.
            QVERIFY(zeilen.contains("1,00"));
        }
        if (!qEnvironmentVariableIsEmpty("ZELTRA_GRAB_DIR"))
            report::exportPdf(d, qEnvironmentVariable("ZELTRA_GRAB_DIR") + "/ZT6_TabGHA_" + kind + ".pdf");
    }
};

ZELTRA_TEST_MAIN(TestTabelle)
#include "tst_standings.moc"
