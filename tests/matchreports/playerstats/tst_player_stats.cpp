// The player statistics: the six filter modes, the counters, the goal charts, the match details
// and both prints, on one fixture of two seasons, two leagues and the plan of other matches.
#include "core/competition/loaded_competition.h"
#include "core/globals.h"
#include "core/value_combo.h"
#include "matchreports/playerstats/detail_window.h"
#include "matchreports/playerstats/stats_logic.h"
#include "matchreports/playerstats/stats_print.h"
#include "matchreports/playerstats/stats_window.h"
#include "matchreports/report/lineup_page.h"
#include "matchreports/report/report_window.h"
#include "platform/db/sql.h"
#include "platform/report/preview.h"
#include "platform/report/render_model.h"
#include "platform/ui/colors.h"
#include "platform/widgets/grid.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/playerstats_fixture.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/rankings_fixture.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_main.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedBarSeries>

using testsupport::BerichtZeile;
using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {

// aufbauen() fills one of these, and the tests read leagues, clubs, players and matches from it,
// because the numbers exist only once the fixture has been built. l1 and l2 are the two league
// plans and f is the plan of the friendly. The fields ending in s1 to s3 are match numbers and
// mean something only together with their plan, which is why report and goal rows take both.
struct Daten {
    int l1 = 0, l2 = 0, f = 0;
    int x = 0, y = 0, z = 0; // master clubs: TuS Alt (both leagues), SV Berg, SV Zeh
    int p = 0, q = 0;        // players Müller, Tom and Neu, Ida
    int l1s1 = 0, l1s2 = 0, l1s3 = 0, l2s1 = 0, l2s2 = 0;
};

// Season 2025/2026: Kreisliga A (TuS Alt - SV Berg, TuS Alt - FC Dorf, TuS Alt - VfL Eck) and
// one friendly of TuS Alt; season 2026/2027: Kreisliga B (80 minutes; SV Zeh - TuS Alt,
// SV Zeh - FC Yps).
Daten aufbauen() {
    // The order matters: the leagues come first because the master club numbers come out of them,
    // then the friendly, the match numbers and the players, and last the rows that refer to all of
    // these. A TempProgramFolder must already exist in the calling test.
    Daten d;
    // The team numbers in result() are positions in this list counted from 1, while
    // masterNumbers() is indexed from 0. So result(2, 1, 3, "1:1") is match day 2 with TuS Alt at
    // home to FC Dorf, and masterNumbers()[1] is SV Berg.
    LeagueBuilder a(QStringList{"TuS Alt", "SV Berg", "FC Dorf", "VfL Eck"});
    a.name("Kreisliga A")
        .season("2025/2026")
        .result(1, 1, 2, "3:0")
        .result(2, 1, 3, "1:1")
        .result(3, 1, 4, "0:0");
    d.l1 = a.build();
    d.x = a.masterNumbers()[0];
    d.y = a.masterNumbers()[1];
    LeagueBuilder b(QStringList{"TuS Alt", "SV Zeh", "FC Yps", "VfB Xan"});
    // The 80 minutes put half-time at 40 instead of 45, which the 44th-minute goal further down
    // depends on. On match day 1 team 2 is at home to team 1, so Müller gets an away appearance
    // for TuS Alt.
    b.name("Kreisliga B").season("2026/2027").matchLength(80).result(1, 2, 1, "0:1").result(2, 2, 3, "2:0");
    d.l2 = b.build();
    d.z = b.masterNumbers()[1];
    // Team 1 of Kreisliga B is tied to the master club that TuS Alt has in Kreisliga A. The club
    // filter works on master numbers, so mode 2 finds his matches in both leagues through this one
    // number.
    testsupport::stammVereinSetzen(d.l2, 1, d.x);
    // The friendly has its own plan outside both leagues, with TuS Alt at home to SV Berg. Report
    // rows refer to it as match 1 of plan d.f.
    d.f = testsupport::otherMatchPlan(d.x, d.y, 1, QDate(2025, 9, 6), 1, 0);
    // Match numbers are looked up by match day, home team and away team rather than assumed. For
    // Kreisliga B the home side is team 2, so the last two arguments are 2, 1 and 2, 3.
    d.l1s1 = testsupport::spielNummer(d.l1, 1, 1, 2);
    d.l1s2 = testsupport::spielNummer(d.l1, 2, 1, 3);
    d.l1s3 = testsupport::spielNummer(d.l1, 3, 1, 4);
    d.l2s1 = testsupport::spielNummer(d.l2, 1, 2, 1);
    d.l2s2 = testsupport::spielNummer(d.l2, 2, 2, 3);
    // Both players have TuS Alt as their master club. The club in a report row is stored
    // separately and may differ, as it does for Müller's match for SV Zeh.
    d.p = testsupport::masterPlayer(d.x, "Müller", "Tom");
    d.q = testsupport::masterPlayer(d.x, "Neu", "Ida");

    // Builds a report row from the keys alone; everything else keeps the BerichtZeile defaults,
    // which the expected figures show to be an appearance of 90 minutes without goals or cards.
    // staff is the club's position in its league (1 for TuS Alt, 2 for SV Zeh) and 0 for the
    // friendly.
    auto zeile = [&](int plan, int spiel, int spieler, int verein, int staff, const QString& saison,
                     const QString& seite) {
        BerichtZeile z;
        z.planId = plan;
        z.spielNr = spiel;
        z.spielerNr = spieler;
        z.vereinStamm = verein;
        z.vereinStaff = staff;
        z.spielzeit = saison;
        z.heimAusw = seite;
        return z;
    };
    // Müller, match 1: full time, two goals and a yellow card. Each further row assigns r anew
    // from zeile(), so a flag set here cannot leak into the next row.
    BerichtZeile r = zeile(d.l1, d.l1s1, d.p, d.x, 1, "2025/2026", "H");
    r.tore = 2;
    r.gelb = true;
    testsupport::berichtZeile(r);
    // Match 2: taken off after 60 minutes with one goal. Together with match 1 this makes the 150
    // minutes and 3 goals of season 2025/2026.
    r = zeile(d.l1, d.l1s2, d.p, d.x, 1, "2025/2026", "H");
    r.ausgewechselt = true;
    r.minuten = 60;
    r.tore = 1;
    testsupport::berichtZeile(r);
    // Match 3: in the squad but not used. It raises the squad count and leaves the appearances and
    // the averages alone.
    r = zeile(d.l1, d.l1s3, d.p, d.x, 1, "2025/2026", "H");
    r.eingesetzt = false;
    r.minuten = 0;
    testsupport::berichtZeile(r);
    // Away in Kreisliga B: came on, 30 minutes, one goal and a red card. This row supplies the
    // away goal and the substitution that season 2025/2026 lacks.
    r = zeile(d.l2, d.l2s1, d.p, d.x, 1, "2026/2027", "A");
    r.eingewechselt = true;
    r.minuten = 30;
    r.rot = true;
    r.tore = 1;
    testsupport::berichtZeile(r);
    // The friendly adds 90 minutes and the time penalty, the only one in the fixture, so the last
    // figure shows whether other matches were counted.
    r = zeile(d.f, 1, d.p, d.x, 0, "2025/2026", "H");
    r.zeit = true;
    testsupport::berichtZeile(r);
    // The same player for another club. All seasons without a club give 4 appearances and 270
    // minutes; with TuS Alt chosen this row drops out, leaving 3 appearances and 180 minutes.
    r = zeile(d.l2, d.l2s2, d.p, d.z, 2, "2026/2027", "H");
    testsupport::berichtZeile(r);
    // Neu: one goal where he played, one more on a match where he was only in the squad.
    r = zeile(d.l1, d.l1s1, d.q, d.x, 1, "2025/2026", "H");
    r.tore = 1;
    testsupport::berichtZeile(r);
    r = zeile(d.l1, d.l1s2, d.q, d.x, 1, "2025/2026", "H");
    r.eingesetzt = false;
    r.minuten = 0;
    r.tore = 1;
    testsupport::berichtZeile(r);

    // Goal rows are kept apart from the goal count in the report rows: "Tore" and the home/away
    // chart follow the report rows, the halves and goal-kind charts follow these. The two numbers
    // at the end are the minute and the kind of goal, where 1 is charted as "rechts" and 2 as
    // "links". Neu has no goal rows at all, although his report rows hold two goals.
    testsupport::torZeile(d.l1, d.l1s1, d.p, d.x, true, 10, 1);
    testsupport::torZeile(d.l1, d.l1s1, d.p, d.x, true, 70, 2);
    // Minute 0 means no minute was recorded. The goal still counts by kind, which is how "rechts"
    // reaches 2 while the first half stays at 1.
    testsupport::torZeile(d.l1, d.l1s2, d.p, d.x, true, 0, 1);
    testsupport::torZeile(d.l1, d.l1s2, d.p, d.x, true, 50, 3, true); // own goal
    // An away goal in the 44th minute: first half when half-time is 45, second half when Kreisliga
    // B is chosen and half-time is 40.
    testsupport::torZeile(d.l2, d.l2s1, d.p, d.x, false, 44, 0);
    return d;
}

// The selection holds its numbers as text, and a 0 passed here becomes "0", which means no league,
// club or player chosen. The plan of the friendly is filled in even when the box is off, so the
// statistics know which plan to leave out.
spielerstat::Auswahl auswahl(const Daten& d, const QString& saison, int plan, int verein, int spieler,
                             bool sonstige) {
    spielerstat::Auswahl a;
    a.saison = saison;
    a.planNr = QString::number(plan);
    a.vereinNr = QString::number(verein);
    a.spielerNr = QString::number(spieler);
    a.sonstigePlanNr = QString::number(d.f);
    a.sonstige = sonstige;
    return a;
}

// Reads the figures as the window's labels show them, in the same order as
// spielerstat::werteTexte(): appearances, squad only, taken off, came on, minutes, minutes
// average, goals, goals average, yellow, yellow-red, red, time penalty.
QStringList werte(TSpStatStart& w) {
    return w.werteTexte();
}

// The bars a chart view shows: label and value of each set.
QStringList balkenTexte(QChartView* v) {
    QStringList out;
    for (QAbstractSeries* s : v->chart()->series())
        if (auto* b = qobject_cast<QStackedBarSeries*>(s))
            for (int i = 0; i < b->count(); ++i) {
                QBarSet* set = b->barSets().at(i);
                out << QStringLiteral("%1=%2").arg(set->label()).arg(set->at(i));
            }
    return out;
}

// A click on the player's name in the list.
void spielerWaehlen(TSpStatStart& w, const QString& name) {
    const QList<QListWidgetItem*> items = w.lstSpieler->findItems(name, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(name));
    // The click goes to a position inside the list, so the window has to be shown and laid out
    // first. Tests that have already shown it keep their size.
    if (!w.isVisible()) testsupport::showWindow(&w);
    testsupport::clickCell(w.lstSpieler, w.lstSpieler->indexFromItem(items.first()));
}

} // namespace

// Tests that need data build their own program folder and fixture, so they do not depend on each
// other or on their order. Those with a window work it through clicks and keys. Dialogs open
// inside the click that triggers them, so runner().onOpen() and prompts().expect() have to be set
// up before that click, and the handler does its checks while the dialog is still open.
class TestPlayerStats : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and before every data row, so expected or
    // recorded prompts do not carry over from one to the next.
    void init() { prompts().reset(); }

    // An empty season means all seasons. Without a season the mode is 1 or 2, with one it is 3 or
    // 4, and with a league as well 5 or 6; the even number is the one with a club. There is no row
    // with a league but no season.
    void filterModes_data() {
        QTest::addColumn<QString>("saison");
        QTest::addColumn<bool>("liga");
        QTest::addColumn<bool>("verein");
        QTest::addColumn<int>("modus");
        QTest::newRow("alle") << "" << false << false << 1;
        QTest::newRow("alle, Verein") << "" << false << true << 2;
        QTest::newRow("Saison") << "2025/2026" << false << false << 3;
        QTest::newRow("Saison, Verein") << "2025/2026" << false << true << 4;
        QTest::newRow("Saison, Liga") << "2025/2026" << true << false << 5;
        QTest::newRow("Saison, Liga, Verein") << "2025/2026" << true << true << 6;
    }
    void filterModes() {
        QFETCH(QString, saison);
        QFETCH(bool, liga);
        QFETCH(bool, verein);
        QFETCH(int, modus);
        // The mode follows from which fields are set, and "0" counts as not set. No database is
        // created here, so 7 and 3 need no league or club behind them.
        spielerstat::Auswahl a;
        a.saison = saison;
        a.planNr = liga ? "7" : "0";
        a.vereinNr = verein ? "3" : "0";
        QCOMPARE(spielerstat::FilterModus(a), modus);
    }

    // The twelve figures of Müller in each mode, the plan of other matches left out unless the
    // box is on (modes 1 to 4) and counted whenever it is the chosen league (mode 5).
    void counters_data() {
        QTest::addColumn<QString>("saison");
        QTest::addColumn<QString>("plan");   // "", "L1", "L2", "F"
        QTest::addColumn<QString>("verein"); // "", "X"
        QTest::addColumn<bool>("sonstige");
        QTest::addColumn<QStringList>("figuren");
        // Worked through: the appearances last 90, 60, 30 and 90 minutes, together 270, and 270 /
        // 4 = 67.5. The goals are 2 + 1 + 1 = 4, so 4 / 4 = 1 per match. The squad-only row adds
        // the single 1 in second place.
        QTest::newRow("1 alle") << ""
                                << ""
                                << "" << false << QStringList{"4",   "1",           "1", "1",
                                                              "270", "67,500 Min.", "4", "1,000 Tore / Sp.",
                                                              "1",   "0",           "1", "0"};
        // The friendly adds one appearance of 90 minutes without a goal: 360 / 5 = 72 minutes and
        // 4 / 5 = 0.8 goals. The time penalty at the end changes from 0 to 1.
        QTest::newRow("1 mit sonstigen")
            << ""
            << ""
            << "" << true << QStringList{"5", "1", "1", "1", "360", "72,000 Min.", "4", "0,800 Tore / Sp.",
                                         "1", "0", "1", "1"};
        QTest::newRow("2 Verein") << ""
                                  << ""
                                  << "X" << false
                                  << QStringList{"3",   "1",           "1", "1",
                                                 "180", "60,000 Min.", "4", "1,333 Tore / Sp.",
                                                 "1",   "0",           "1", "0"};
        QTest::newRow("3 Saison") << "2025/2026"
                                  << ""
                                  << "" << false << QStringList{"2",   "1",           "1", "0",
                                                                "150", "75,000 Min.", "3", "1,500 Tore / Sp.",
                                                                "1",   "0",           "0", "0"};
        QTest::newRow("4 Saison, Verein")
            << "2026/2027"
            << ""
            << "X" << false << QStringList{"1", "0", "0", "1", "30", "30,000 Min.", "1", "1,000 Tore / Sp.",
                                           "0", "0", "1", "0"};
        // The box is off here, yet the friendly counts because its plan is the chosen league. No
        // goals give a plain "0" as the average, not "0,000 Tore / Sp.".
        QTest::newRow("5 sonstige Spiele als Liga")
            << "2025/2026"
            << "F"
            << "" << false
            << QStringList{"1", "0", "0", "0", "90", "90,000 Min.", "0", "0", "0", "0", "0", "1"};
        QTest::newRow("6 Saison, Liga, Verein")
            << "2025/2026"
            << "L1"
            << "X" << false << QStringList{"2", "1", "1", "0", "150", "75,000 Min.", "3", "1,500 Tore / Sp.",
                                           "1", "0", "0", "0"};
    }
    void counters() {
        QFETCH(QString, saison);
        QFETCH(QString, plan);
        QFETCH(QString, verein);
        QFETCH(bool, sonstige);
        QFETCH(QStringList, figuren);
        TempProgramFolder pf;
        const Daten d = aufbauen();
        // The data rows are set up before any fixture exists, so they name leagues and clubs by
        // short codes that are turned into real numbers here. An empty code becomes 0, which means
        // no filter.
        const int planNr = plan == "L1" ? d.l1 : plan == "L2" ? d.l2 : plan == "F" ? d.f : 0;
        // This calls the counting directly, without a window. The window tests compare the labels
        // with figures of the same form, so an error in the display can be told from one in the
        // counting.
        const auto a = auswahl(d, saison, planNr, verein == "X" ? d.x : 0, d.p, sonstige);
        QCOMPARE(spielerstat::werteTexte(spielerstat::zaehlen(a)), figuren);
    }

    // Averages divide what the appearances hold by the appearances: a goal on a squad-only row
    // counts in "Tore" but not in the average.
    void averagesDivideTheAppearancesOwnFigures() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        // Neu has two rows: 90 minutes with one goal, and a squad-only row with another goal.
        // "Tore" is 2, but the average is 1 / 1 = 1.000 and not 2 / 1, because the second goal
        // belongs to no appearance.
        const auto z = spielerstat::zaehlen(auswahl(d, "", 0, 0, d.q, false));
        QCOMPARE(z.tore, 2);
        QCOMPARE(z.einsatz, 1);
        QCOMPARE(z.kader, 1);
        QCOMPARE(spielerstat::toreSchnitt(z), QStringLiteral("1,000 Tore / Sp."));
        QCOMPARE(spielerstat::minutenSchnitt(z), QStringLiteral("90,000 Min."));
        // A counter filled by hand, to check the rounding without a database: 200 / 3 = 66.667 and
        // 4 / 3 = 1.333. The averages read minutenEinsatz and toreEinsatz, so tore can stay 0.
        spielerstat::Zaehler r;
        r.einsatz = 3;
        r.minutenEinsatz = 200;
        r.toreEinsatz = 4;
        QCOMPARE(spielerstat::minutenSchnitt(r), QStringLiteral("66,667 Min."));
        QCOMPARE(spielerstat::toreSchnitt(r), QStringLiteral("1,333 Tore / Sp."));
        // 1 / 16 = 0.0625 has an exact binary value, so it is a true tie in the third decimal
        // place. Rounding half to even would give 0,062.
        r.einsatz = 16;
        r.toreEinsatz = 1; // 0.0625: half away from zero
        QCOMPARE(spielerstat::toreSchnitt(r), QStringLiteral("0,063 Tore / Sp."));
        // No appearances must give "0" instead of a division by zero; the 200 minutes left in the
        // counter make no difference.
        r.einsatz = 0;
        QCOMPARE(spielerstat::minutenSchnitt(r), QStringLiteral("0"));
    }

    // The folder is left without a fixture, so every query runs on empty tables. The season, club
    // and player numbers used here do not exist and must lead to empty lists and zeros, not to an
    // error.
    void emptySeasonAndClubGiveEmptyLists() {
        TempProgramFolder pf;
        QVERIFY(spielerstat::saisonListe().isEmpty());
        QVERIFY(spielerstat::vereineDerSaison("2030/2031", "0").vereine.isEmpty());
        // With no club found the list is empty, and nurSonstige reports that as well.
        QVERIFY(spielerstat::vereineDerSaison("2030/2031", "0").nurSonstige);
        spielerstat::Auswahl a;
        a.saison = "2030/2031";
        a.vereinNr = "99";
        QVERIFY(spielerstat::spielerListe(4, a).spieler.isEmpty());
        a.spielerNr = "5";
        QCOMPARE(spielerstat::werteTexte(spielerstat::zaehlen(a)),
                 (QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    }

    // Opening on the loaded league chooses its first club by name (mode 6); choosing TuS Alt lists
    // its two players and shows Müller's figures and charts.
    // The seasons of the report rows newest first, each once however it is padded, none for rows
    // without one; and a chosen season's goal chart counts that season's goals only.
    void seasonsOfTheReportRowsAndTheChosenSeasonsGoals() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        // The rows differ in their season alone and reuse the friendly's plan and match.
        // "2024/2025 " with a trailing space must fall together with "2024/2025", and the null
        // string must not appear as an empty entry.
        for (const QString& saison : {QStringLiteral("2027/2028"), QStringLiteral("2024/2025"),
                                      QStringLiteral("2024/2025 "), QString()}) {
            BerichtZeile r;
            r.planId = d.f;
            r.spielNr = 1;
            r.spielerNr = d.q;
            r.vereinStamm = d.x;
            r.spielzeit = saison;
            testsupport::berichtZeile(r);
        }
        QCOMPARE(spielerstat::saisonListe(),
                 QStringList({"2027/2028", "2026/2027", "2025/2026", "2024/2025"}));
        // Season 2026/2027 without a league: the goal in the 44th minute falls in the first half
        // as half-time is 45, and it was scored away, hence 1, 0, 0, 1. The three home goals of
        // the season before must not appear.
        const spielerstat::Torstatistik t =
            spielerstat::torstatistikBerechnen(auswahl(d, "2026/2027", 0, 0, d.p, false));
        QCOMPARE(QList<int>({t.hz1, t.hz2, t.heim, t.ausw}), QList<int>({1, 0, 0, 1}));
    }

    void windowOpensOnTheLoadedLeague() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        // The league has to be loaded before the window is created, because the constructor takes
        // its opening selection from it.
        testsupport::loadLeague(d.l1);
        TSpStatStart w;
        QCOMPARE(w.windowTitle(), QStringLiteral("ZELTRA 6.0 - Spielerstatistik"));
        // "alle" plus the two seasons of the fixture.
        QCOMPARE(w.cmbSaison->count(), 3);
        QCOMPARE(w.cmbSaison->itemText(0), QStringLiteral("alle"));
        QCOMPARE(w.cmbSaison->currentText(), QStringLiteral("2025/2026"));
        QCOMPARE(w.cmbStaffel->currentText(), QStringLiteral("Kreisliga A"));
        // FC Dorf comes first by name among the four clubs. It has no report rows, so the player
        // list stays empty and the test can watch the figures appear after another club is chosen.
        QCOMPARE(w.cmbVereine->currentText(), QStringLiteral("FC Dorf"));
        QCOMPARE(w.FilterModus(), 6);
        QCOMPARE(w.lstSpieler->count(), 0);
        // Although this is mode 6, the box is still enabled while there is no player. It is
        // switched off further down, once a player's statistics have been worked out.
        QVERIFY(w.chkSonstige->isEnabled());

        // berechnungen() counts how often the statistics were worked out. Refilling the player
        // list also changes its current entry, and that must not start a second run on top of the
        // one for the club.
        const int vorher = w.berechnungen();
        testsupport::chooseEntry(w.cmbVereine, "TuS Alt");
        QCOMPARE(w.berechnungen(), vorher + 1); // one computation per user action
        QCOMPARE(w.lstSpieler->count(), 2);
        QCOMPARE(w.lstSpieler->item(0)->text(), QStringLiteral("Müller, Tom"));
        QCOMPARE(w.lblInfo->text(), QStringLiteral("Alle Spieler, die in der Spielzeit 2025/2026 in der Liga "
                                                   "Kreisliga A für den Verein TuS Alt eingesetzt wurden"));
        // The first player in the list is selected without a click.
        QCOMPARE(w.lblSpielername->text(), QStringLiteral("Müller, Tom"));
        QCOMPARE(w.lblText->text(),
                 QStringLiteral(
                     "alle Spiele in der Spielzeit 2025/2026 in der Liga Kreisliga A für Verein TuS Alt"));
        QCOMPARE(werte(w), (QStringList{"2", "1", "1", "0", "150", "75,000 Min.", "3", "1,500 Tore / Sp.",
                                        "1", "0", "0", "0"}));
        // The three goals come from the report rows of matches 1 and 2, both at home. There is no
        // "Ausw:" entry because a side without goals gets no bar.
        QCOMPARE(balkenTexte(w.C1), QStringList{"Heim:=3"});
        // The charts count the goals "Tore" counts: the own goal (50th minute, header) is not his;
        // the goal without a minute belongs to neither half.
        QCOMPARE(balkenTexte(w.C2), (QStringList{"1. Hz:=1", "2. Hz:=1"}));
        QCOMPARE(balkenTexte(w.Chart1), (QStringList{"rechts=2", "links=1"}));
        QVERIFY(!w.chkSonstige->isEnabled()); // modes 5 and 6 switch it off
        QVERIFY(!w.chkSonstige->isChecked());

        spielerWaehlen(w, "Neu, Ida");
        QCOMPARE(w.lblSpielername->text(), QStringLiteral("Neu, Ida"));
        // Both goals count here, the one from the squad-only row too, while the average below it
        // stays at 1.
        QCOMPARE(w.LblTore->text(), QStringLiteral("2"));
        QCOMPARE(w.LblToreSchnitt->text(), QStringLiteral("1,000 Tore / Sp."));
        // No goal row: the charts are empty, not the placeholder.
        QCOMPARE(balkenTexte(w.C2), QStringList());
        QCOMPARE(balkenTexte(w.Chart1), QStringList());
    }

    // The highlighted player decides, whether he was reached by a click or by the arrow keys: his
    // name, figures, charts, print and details.
    void arrowKeysChooseThePlayer() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        testsupport::loadLeague(d.l1);
        // Set for the reports and prints this test opens through the window.
        BerichteVerz = testsupport::reportTemplateFolder();
        TSpStatStart w;
        w.resize(1024, 768);
        testsupport::showWindow(&w);
        testsupport::chooseEntry(w.cmbVereine, "TuS Alt");
        QCOMPARE(w.lblSpielername->text(), QStringLiteral("Müller, Tom"));
        // Key presses go to the widget with the focus, and the arrow key has to start from the
        // entry that was selected automatically.
        w.lstSpieler->setFocus();
        QTest::keyClick(w.lstSpieler, Qt::Key_Down);
        QCOMPARE(w.lstSpieler->currentItem()->text(), QStringLiteral("Neu, Ida"));
        QCOMPARE(w.lblSpielername->text(), QStringLiteral("Neu, Ida"));
        QCOMPARE(werte(w), (QStringList{"1", "1", "0", "0", "90", "90,000 Min.", "2", "1,000 Tore / Sp.", "0",
                                        "0", "0", "0"}));
        QCOMPARE(balkenTexte(w.C2), QStringList());

        // The preview exists only while the dialog is open, so the handler assigns its document to
        // this variable and the checks run after the click.
        report::Document doc;
        testsupport::runner().onOpen("TSpStatQR1", [&](QDialog* dlg) {
            doc = qobject_cast<report::TReportPreview*>(dlg)->document();
        });
        testsupport::click(w.btnDruck);
        QVERIFY(doc.pages[0].texts().contains("Neu, Ida"));
        QVERIFY(!doc.pages[0].texts().contains("Müller, Tom"));

        // The details must follow the arrow key as well. Column 5 is the away team, and Neu's
        // goals give SV Berg and FC Dorf: the squad-only match is listed because a goal is
        // recorded in it.
        QStringList liga;
        QString name;
        testsupport::runner().onOpen("TSpStatDetail", [&](QDialog* dlg) {
            auto* det = qobject_cast<TSpStatDetail*>(dlg);
            name = det->lblSpielername->text();
            for (int r = 1; r < det->G->rowCount(); ++r)
                liga << det->G->cell(5, r);
        });
        testsupport::click(w.btnDetailTore);
        QCOMPARE(name, QStringLiteral("Neu, Ida"));
        QCOMPARE(liga, (QStringList{"SV Berg", "FC Dorf"}));

        // Going back shows that the earlier player's figures and charts are worked out again and
        // nothing of Neu's is left over.
        QTest::keyClick(w.lstSpieler, Qt::Key_Up);
        QCOMPARE(w.lblSpielername->text(), QStringLiteral("Müller, Tom"));
        QCOMPARE(w.LblTore->text(), QStringLiteral("3"));
        QCOMPARE(balkenTexte(w.C2), (QStringList{"1. Hz:=1", "2. Hz:=1"}));
        QCoreApplication::processEvents();
        testsupport::saveLook(QStringLiteral("spielerstatistik_pfeiltasten"), &w);
    }

    // All seasons: the club list holds every master club, the player list every master player;
    // the box decides about the friendly.
    void allSeasonsAndTheOtherMatchesBox() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        testsupport::loadLeague(d.l1);
        TSpStatStart w;
        // Without a season there is no league to choose, so the league box is disabled and the
        // mode falls back to 1.
        testsupport::chooseEntry(w.cmbSaison, "alle");
        QVERIFY(!w.cmbStaffel->isEnabled());
        QCOMPARE(w.FilterModus(), 1);
        QCOMPARE(w.lblInfo->text(), QStringLiteral("Alle in den Stammdaten gespeicherte Spieler"));
        // The first entry stands for all clubs, so a club that is really in the list has an index
        // above 0.
        QVERIFY(w.cmbVereine->findText("SV Zeh") > 0);
        spielerWaehlen(w, "Müller, Tom");
        QCOMPARE(w.LblEinsatz->text(), QStringLiteral("4"));
        QCOMPARE(w.LblZeit->text(), QStringLiteral("0"));
        // Home and away come from the same rows: report goals by side.
        QCOMPARE(balkenTexte(w.C1), (QStringList{"Heim:=3", "Ausw:=1"}));
        // 44 is first half outside a league of 80 minutes; the goal without a minute counts nowhere.
        // His own goal in the 50th minute is not counted.
        QCOMPARE(balkenTexte(w.C2), (QStringList{"1. Hz:=2", "2. Hz:=1"}));
        testsupport::click(w.chkSonstige);
        QVERIFY(w.chkSonstige->isChecked());
        // The player is clicked again so that the check does not depend on which entry is current
        // after the box was switched.
        spielerWaehlen(w, "Müller, Tom");
        QCOMPARE(w.LblEinsatz->text(), QStringLiteral("5"));
        QCOMPARE(w.LblZeit->text(), QStringLiteral("1"));

        testsupport::chooseEntry(w.cmbVereine, "SV Zeh");
        QCOMPARE(w.FilterModus(), 2);
        // Müller is listed for SV Zeh through his one report row there, although his master club
        // is TuS Alt. The box is still on, but the friendly was played for TuS Alt, so one
        // appearance remains.
        QCOMPARE(w.lstSpieler->count(), 1);
        QCOMPARE(w.lblInfo->text(),
                 QStringLiteral("Alle Spieler, die einmal für den Verein SV Zeh spielten."));
        QCOMPARE(w.LblEinsatz->text(), QStringLiteral("1"));
        QCOMPARE(balkenTexte(w.C1), QStringList()); // no goal for SV Zeh
    }

    // A club's players of every season: each once, in name order, whatever their numbers; a player
    // whose own master club is gone drops out.
    void clubsPlayersOfEverySeason() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        // Adler is created last and so has the later number, yet must come first by name. Aal
        // would come before him, but refers to a master club that does not exist.
        const int adler = testsupport::masterPlayer(d.x, "Adler", "Ben");
        const int ohne = testsupport::masterPlayer(987654, "Aal", "Udo");
        for (const int spieler : {adler, ohne}) {
            BerichtZeile r;
            r.planId = d.l2;
            r.spielNr = d.l2s1;
            r.spielerNr = spieler;
            r.vereinStamm = d.x;
            r.vereinStaff = 1;
            r.spielzeit = "2026/2027";
            r.heimAusw = "A";
            testsupport::berichtZeile(r);
        }
        const auto liste = spielerstat::spielerListe(2, auswahl(d, "", 0, d.x, 0, false)).spieler;
        QStringList got;
        for (const auto& e : liste)
            got << e.text + QLatin1Char('=') + e.wert;
        QCOMPARE(got, (QStringList{QStringLiteral("Adler, Ben=%1").arg(adler),
                                   QStringLiteral("Müller, Tom=%1").arg(d.p),
                                   QStringLiteral("Neu, Ida=%1").arg(d.q)}));
        QCOMPARE(spielerstat::spielerListe(2, auswahl(d, "", 0, d.z, 0, false)).spieler.size(), 1);
    }

    // The league of 80 minutes splits its halves at 40.
    void halvesFollowTheLeaguesMatchLength() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        // The names of the goal kinds are loaded here by hand because no window is created in this
        // test.
        TorartenLaden();
        // With Kreisliga B chosen, half-time is 80 / 2 = 40, so the goal in the 44th minute
        // belongs to the second half. The second call leaves the league out and the same goal
        // moves to the first half.
        auto t = spielerstat::torstatistikBerechnen(auswahl(d, "2026/2027", d.l2, d.x, d.p, false));
        QCOMPARE(t.halbzeit, 40);
        QCOMPARE(t.hz1, 0);
        QCOMPARE(t.hz2, 1);
        QCOMPARE(t.ausw, 1);
        // A chosen league locks the box for the other matches, and without a league it is free.
        // The window enables or disables chkSonstige to match.
        QVERIFY(t.sonstigeSperren);
        t = spielerstat::torstatistikBerechnen(auswahl(d, "2026/2027", 0, d.x, d.p, false));
        QCOMPARE(t.hz1, 1);
        QCOMPARE(t.hz2, 0);
        QVERIFY(!t.sonstigeSperren);
    }

    // Nothing is loaded and the tables are empty, so both boxes hold just their first entry.
    void noPlayerShowsThePlaceholderBars() {
        TempProgramFolder pf;
        TSpStatStart w;
        QCOMPARE(w.cmbSaison->count(), 1);
        QVERIFY(!w.cmbStaffel->isEnabled());
        QCOMPARE(w.cmbVereine->count(), 1);
        QCOMPARE(w.lstSpieler->count(), 0);
        // balken() gives the bars with their colours. The placeholder is one grey bar of value 0,
        // unlike the chart of a player without goals, which has no bar at all.
        for (QChartView* c : {w.C1, w.C2, w.Chart1}) {
            const auto b = w.balken(c);
            QCOMPARE(b.size(), 1);
            QCOMPARE(b[0].value, 0.0);
            QCOMPARE(b[0].color, QColor(192, 192, 192));
        }
        QCOMPARE(w.LblEinsatz->text(), QStringLiteral("0"));
        // The prompt must be announced before the click, which waits until the message is
        // answered. With nothing to list, the detail window must not open.
        prompts().expect("keine Karten", ui::Ok);
        testsupport::click(w.btnDetailKarten);
        QCOMPARE(prompts().last().text, QStringLiteral("Der Spieler hat keine Karten erhalten !"));
        QCOMPARE(prompts().last().caption, QStringLiteral("Karten"));
        QVERIFY(testsupport::runner().opened().isEmpty());
    }

    // The cards of Müller in all seasons: the friendly only with the box on; the club cells show
    // his side; a marked row opens its report, and the figures are computed once afterwards.
    void detailListsTheMatchesBehindAFigure() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        testsupport::loadLeague(d.l1);
        TSpStatStart w;
        // Set after the window is created, because its constructor sets the folders anew and would
        // overwrite an earlier value.
        BerichteVerz = testsupport::reportTemplateFolder();
        testsupport::chooseEntry(w.cmbSaison, "alle");
        testsupport::showWindow(&w);
        testsupport::click(w.chkSonstige);
        QVERIFY(w.chkSonstige->isChecked());
        spielerWaehlen(w, "Müller, Tom");
        QStringList liga, heim, ausw, datum;
        QColor gelb, rot, zeit, heimFarbe, auswFarbe;
        QString caption;
        QStringList berichte; // the club each report opened on
        testsupport::RenderingRunner rr;
        // This handler runs for all three reports opened below. It notes which side is selected
        // and marked lime, to show that the report opens on Müller's own club even when that club
        // is the guest.
        testsupport::runner().onOpen("TBerichtStart1", [&](QDialog* dlg) {
            auto* b = qobject_cast<TBerichtStart1*>(dlg);
            QVERIFY(b);
            const QLabel* gewaehlt = b->btnAusw->isChecked() ? b->V2Label : b->V1Label;
            QCOMPARE(gewaehlt->palette().color(QPalette::Window), ui::color(ui::clLime));
            berichte << (b->btnAusw->isChecked() ? "Gast " : "Heim ") + gewaehlt->text().trimmed();
        });
        testsupport::runner().onOpen("TSpStatDetail", [&](QDialog* dlg) {
            auto* det = qobject_cast<TSpStatDetail*>(dlg);
            QVERIFY(det);
            caption = det->windowTitle();
            // Category 4 stands for the cards, and the same number reaches the print as its
            // "Anzeige" value.
            QCOMPARE(w.detailKategorie(), 4);
            for (int r = 1; r < det->G->rowCount(); ++r) {
                liga << det->G->cell(0, r);
                heim << det->G->cell(4, r);
                ausw << det->G->cell(5, r);
                datum << det->G->cell(2, r);
            }
            // Row 0 is the heading. Row 1 is the friendly with the time penalty, row 2 Kreisliga A
            // with the yellow card, row 3 Kreisliga B with the red card; the colours are taken
            // from exactly those cells.
            gelb = det->G->cellColor(10, 2);
            rot = det->G->cellColor(12, 3);
            zeit = det->G->cellColor(13, 1);
            heimFarbe = det->G->cellColor(4, 2);
            auswFarbe = det->G->cellColor(5, 3);
            // A card cell without a card keeps the plain list colour: the friendly had no red
            // card.
            QCOMPARE(det->G->cellColor(12, 1), ui::color(15400169));
            QCOMPARE(det->G->cellHint(13, 1), QStringLiteral("Zeitstrafe"));

            // The list opens on its first match, highlighted: that one's report opens.
            QCOMPARE(det->G->currentRow(), 1);
            testsupport::click(det->btnSpielbericht);
            QCOMPARE(testsupport::runner().opened().last(), QStringLiteral("TBerichtStart1"));
            QCOMPARE(BerichtPlanID, d.f);
            QCOMPARE(BerichtSpielNr, 1);
            // The arrow keys mark the match above the clicked one: its report opens.
            testsupport::clickCell(det->G, det->G->indexOf(0, 3));
            det->G->setFocus();
            QTest::keyClick(det->G, Qt::Key_Up);
            QCOMPARE(det->G->currentRow(), 2);
            testsupport::click(det->btnSpielbericht);
            QCOMPARE(BerichtPlanID, d.l1);
            QCOMPARE(BerichtSpielNr, d.l1s1);
            testsupport::clickCell(det->G, det->G->indexOf(0, 3));
            // Taken inside the dialog to show that a report opened from here leaves the statistics
            // behind it alone. The outer counter of the same name covers the single run after the
            // detail window has closed.
            const int vorher = w.berechnungen();
            testsupport::click(det->btnSpielbericht);
            QCOMPARE(testsupport::runner().opened().last(), QStringLiteral("TBerichtStart1"));
            QCOMPARE(BerichtPlanID, d.l2);
            QCOMPARE(BerichtSpielNr, d.l2s1);
            QVERIFY(BerichtDirekt);
            QCOMPARE(w.berechnungen(), vorher); // the detail recomputes itself, not the statistics

            testsupport::click(det->btnDruck);
        });
        const int vorher = w.berechnungen();
        testsupport::click(w.btnDetailKarten);
        QCOMPARE(w.berechnungen(), vorher + 1);
        QCOMPARE(caption, QStringLiteral("Karten    Müller, Tom"));
        QCOMPARE(berichte, (QStringList{"Heim TuS Alt", "Heim TuS Alt", "Gast TuS Alt"}));
        QCOMPARE(liga, (QStringList{"Freundschaftsspiel", "Kreisliga A", "Kreisliga B"}));
        // The list goes by date. The two leagues share the fixture's default match date, so their
        // rows follow each other, with Kreisliga A first.
        QCOMPARE(datum, (QStringList{"06.09.2025", "01.08.2026", "01.08.2026"}));
        QCOMPARE(heim, (QStringList{"TuS Alt", "TuS Alt", "SV Zeh"}));
        QCOMPARE(ausw, (QStringList{"SV Berg", "SV Berg", "TuS Alt"}));
        QCOMPARE(gelb, ui::color(ui::clYellow));
        QCOMPARE(rot, ui::color(ui::clRed));
        QCOMPARE(zeit, QColor(255, 0, 255));
        // The tint lies on the club Müller played for: the home cell in Kreisliga A, the away cell
        // in Kreisliga B.
        QCOMPARE(heimFarbe, QColor(188, 235, 199));
        QCOMPARE(auswFarbe, QColor(188, 235, 199));

        // The print button was clicked inside the handler, and the runner recorded what was passed
        // to the report. Text formulas arrive in quotes and numbers without.
        QCOMPARE(rr.requests.size(), 1);
        const report::Request& req = rr.requests.first();
        QCOMPARE(req.windowTitle, QStringLiteral("Spielerstatistik"));
        QCOMPARE(req.handedOnPath, TempVerz);
        QCOMPARE(req.formula("Spieler"), QStringLiteral("\"Müller, Tom\""));
        QCOMPARE(req.formula("Spielzeit"), QStringLiteral("\"alle\""));
        QCOMPARE(req.formula("Anzeige"), QStringLiteral("4"));
        QCOMPARE(req.formula("Art"), QStringLiteral("\"Strafen\""));
        const QStringList texte = testsupport::sectionTexts(rr.docs.first(), "spiel");
        QVERIFY(texte.contains("Freundschaftsspiel"));
        QVERIFY(texte.contains("06.09.2025"));
        QCOMPARE(texte.count("x"), 7); // used in all three, came on once, yellow, time penalty, red
        QVERIFY(testsupport::sectionTexts(rr.docs.first(), "summe").contains("3 Spiele"));
        // Saves the rendered page as a picture when the variable is set; it checks nothing. The
        // page size is in millimetres, so the factor 3 gives 3 pixels per millimetre for the
        // picture and for the painting alike.
        if (!qEnvironmentVariableIsEmpty("ZELTRA_GRAB_DIR")) {
            const report::RenderPage& page = rr.docs.first().pages[0];
            QImage img(int(page.size.width() * 3), int(page.size.height() * 3), QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter painter(&img);
            report::paintPage(painter, page, 3);
            painter.end();
            img.save(qEnvironmentVariable("ZELTRA_GRAB_DIR") + "/details.png");
        }
    }

    // The print table holds the rows the list was filled from: a list drawn in other colours
    // prints the same flags.
    void detailPrintTakesTheRowsNotTheColours() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        testsupport::loadLeague(d.l1);
        TSpStatStart w;
        BerichteVerz = testsupport::reportTemplateFolder();
        testsupport::chooseEntry(w.cmbSaison, "alle");
        testsupport::showWindow(&w);
        testsupport::click(w.chkSonstige);
        spielerWaehlen(w, "Müller, Tom");
        QStringList rows;
        testsupport::RenderingRunner rr;
        testsupport::runner().onOpen("TSpStatDetail", [&](QDialog* dlg) {
            auto* det = qobject_cast<TSpStatDetail*>(dlg);
            QVERIFY(det);
            // Columns 7 to 13 are the seven flag columns. All are painted white before printing,
            // so a print that read the flags back from the cell colours would come out without
            // marks.
            for (int r = 1; r < det->G->rowCount(); ++r)
                for (int c = 7; c < 14; ++c)
                    det->G->setCellColor(c, r, ui::color(ui::clWhite));
            testsupport::click(det->btnDruck);
            // The print fills TmpSpStat in the temporary folder. Reading by rowid gives the order
            // of insertion, which has to be the order of the list.
            db::Query q({{TempVerz, "TmpSpStat"}}, "SELECT * FROM TmpSpStat ORDER BY rowid");
            q.open();
            for (; !q.eof(); q.next()) {
                QString z = q.asString("Liga") + "|" + q.asString("Tag") + "|" + q.asString("Heim") + "|" +
                            q.asString("Tore") + "|";
                // The flags become one string with a place for each column: "x..x..." means used
                // and yellow card, "xx...x." means used, came on and red card.
                for (const char* f : {"Eingesetzt", "EinGew", "AusGew", "Gelb", "GR", "Rot", "Zeit"})
                    z += q.asBool(f) ? "x" : ".";
                rows << z;
            }
        });
        testsupport::click(w.btnDetailKarten);
        QCOMPARE(rr.requests.size(), 1);
        // The friendly has match day 0 and an empty goal field, as no goals are printed as blank
        // and not as 0.
        QCOMPARE(rows, (QStringList{"Freundschaftsspiel|0|TuS Alt||x.....x", "Kreisliga A|1|TuS Alt|2|x..x...",
                                    "Kreisliga B|1|SV Zeh|1|xx...x."}));
    }

    void detailListsWhatTheCountersCount() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        // Arguments of detailAbfrage are the selection, the mode, the category and whether other
        // matches are included. With the friendly's plan as the league, the last one changes
        // nothing: one row either way.
        auto a = auswahl(d, "2025/2026", d.f, 0, d.p, false);
        // The plan of other matches chosen as league: mode 5 counts it, and lists it.
        QCOMPARE(spielerstat::zaehlen(a).einsatz, 1);
        QCOMPARE(spielerstat::detailAbfrage(a, 5, 1, false).size(), 1);
        QCOMPARE(spielerstat::detailAbfrage(a, 5, 1, true).size(), 1);
        // Without a league the box decides, as for the counters.
        const auto saison = auswahl(d, "2025/2026", 0, 0, d.p, false);
        // Two appearances but three detail rows, because the squad-only match against VfL Eck is
        // listed too; with the other matches it is four.
        QCOMPARE(spielerstat::zaehlen(saison).einsatz, 2);
        QCOMPARE(spielerstat::detailAbfrage(saison, 3, 1, false).size(), 3);
        QCOMPARE(spielerstat::detailAbfrage(saison, 3, 1, true).size(), 4);
        // Category 1 lists squad-only matches too.
        const auto alle =
            spielerstat::detailAbfrage(auswahl(d, "2025/2026", d.l1, d.x, d.p, false), 6, 1, false);
        QCOMPARE(alle.size(), 3);
        // The third match is the squad-only one, so the flag tells it apart from a real
        // appearance.
        QVERIFY(!alle[2].eingesetzt);
    }

    // Chosen in the window: the league "sonstige Spiele" shows one appearance and its detail lists
    // that friendly.
    void detailOfTheOtherMatchesAsLeague() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        testsupport::loadLeague(d.l1);
        // The plan of other matches listed under the season of its reports.
        db::execSql({{SpielplanVerz, "PlanID"}}, "UPDATE PlanID SET Spielzeit = ? WHERE IDNr = ?",
                    {"2025/2026", d.f});
        TSpStatStart w;
        testsupport::showWindow(&w);
        testsupport::chooseEntry(w.cmbStaffel, "sonstige Spiele");
        spielerWaehlen(w, "Müller, Tom");
        // Müller has five appearances in all with the friendly included; one remains because the
        // league filter keeps to this plan.
        QCOMPARE(w.LblEinsatz->text(), QStringLiteral("1"));
        QStringList liga;
        BerichteVerz = testsupport::reportTemplateFolder();
        testsupport::RenderingRunner rr;
        testsupport::runner().onOpen("TSpStatDetail", [&](QDialog* dlg) {
            auto* det = qobject_cast<TSpStatDetail*>(dlg);
            for (int r = 1; r < det->G->rowCount(); ++r)
                liga << det->G->cell(0, r);
            testsupport::click(det->btnDruck);
        });
        testsupport::click(w.btnDetailEinsatz);
        QCOMPARE(liga, QStringList{"Freundschaftsspiel"});
        // The print names the selection the detail was opened with.
        QCOMPARE(rr.requests.size(), 1);
        QCOMPARE(rr.requests.first().formula("Spielzeit"), QStringLiteral("\"2025/2026\""));
        QCOMPARE(rr.requests.first().formula("Liga"), QStringLiteral("\"sonstige Spiele\""));
        QCOMPARE(rr.requests.first().formula("Verein"), QStringLiteral("\"\"")); // the plan has no clubs

        // The time penalty of that friendly: counted once, and the one match the cards list.
        QCOMPARE(w.LblZeit->text(), QStringLiteral("1"));
        // A second onOpen() for the same window replaces the first handler, so the list is cleared
        // and must end up with one entry. If both ran, it would hold two.
        liga.clear();
        testsupport::runner().onOpen("TSpStatDetail", [&](QDialog* dlg) {
            auto* det = qobject_cast<TSpStatDetail*>(dlg);
            for (int r = 1; r < det->G->rowCount(); ++r)
                liga << det->G->cell(0, r) + " " + det->G->cell(2, r);
        });
        testsupport::click(w.btnDetailKarten);
        QCOMPARE(liga, QStringList{"Freundschaftsspiel 06.09.2025"});
    }

    void detailPrintRefusesWithoutTemplateOrRows() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        testsupport::loadLeague(d.l1);
        TSpStatStart w;
        // The detail window is created directly from the current selection. That is FC Dorf
        // without a player, so the list has no rows.
        TSpStatDetail det(w.aktuelleAuswahl(), 0);
        testsupport::showWindow(&det);
        // The template is checked before the rows: both are missing here, and the message names
        // the template. Once the template folder is set, the same click reaches the check for
        // data.
        prompts().expect("nicht gefunden", ui::Ok);
        testsupport::click(det.btnDruck);
        QCOMPARE(prompts().last().text,
                 QStringLiteral("Die Berichtdatei 'ZT6_SPIELERSTAT.RPT' wurde nicht gefunden !"));
        BerichteVerz = testsupport::reportTemplateFolder();
        prompts().expect("Keine Daten", ui::Ok);
        testsupport::click(det.btnDruck);
        QCOMPARE(prompts().last().text, QStringLiteral("Keine Daten vorhanden !"));
        QCOMPARE(prompts().last().caption, QStringLiteral("Spielerstatistik"));
    }

    // The one-page print: selection, figures and the three charts, rendered to a picture.
    void statisticsPrintShowsFiguresAndCharts() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        testsupport::loadLeague(d.l1);
        TSpStatStart w;
        // TuS Alt brings Müller with it as the selected player, so the print has figures and all
        // three charts.
        testsupport::chooseEntry(w.cmbVereine, "TuS Alt");
        report::Document doc;
        QString title;
        testsupport::runner().onOpen("TSpStatQR1", [&](QDialog* dlg) {
            auto* p = qobject_cast<report::TReportPreview*>(dlg);
            QVERIFY(p);
            doc = p->document();
            title = p->windowTitle();
        });
        testsupport::click(w.btnDruck);
        QCOMPARE(title, QStringLiteral("Spielerstatistik"));
        QCOMPARE(doc.pageCount(), 1);
        const QStringList texte = doc.pages[0].texts();
        for (const char* t :
             {"Spielerstatistik", "Müller, Tom", "2025/2026", "Kreisliga A", "TuS Alt", "Auswechslungen",
              "75,000 Min.", "1,500 Tore / Sp.", "Torarten", "1. / 2. Halbzeit", "Heim / Auswärts"})
            QVERIFY2(texte.contains(t), qPrintable(t));
        // The note about other matches must be absent, since the box does not apply with a league
        // chosen.
        QVERIFY(!texte.contains("mit \"sonstigen Spielen\""));
        // The longest caption ends before the value beside it.
        const report::RenderItem* kader = nullptr;
        const report::RenderItem* wert = nullptr;
        // The caption is found by its text. The value is then the item on the same line, within
        // half a millimetre in height, that starts further right.
        for (const report::RenderItem& it : doc.pages[0].items)
            if (it.kind == report::RenderItem::Text && it.text == "im Kader (nicht eingesetzt)") kader = &it;
        QVERIFY(kader);
        for (const report::RenderItem& it : doc.pages[0].items)
            if (it.kind == report::RenderItem::Text && &it != kader && !it.text.isEmpty() &&
                qAbs(it.rect.top() - kader->rect.top()) < 0.5 && it.rect.left() > kader->rect.left())
                wert = &it;
        QVERIFY(wert);
        // The font is built at 100 pixels per millimetre, so dividing the measured width by 100
        // gives millimetres that can be compared with the item positions.
        const double breiteMm =
            QFontMetricsF(report::qtFont(kader->font, 100)).horizontalAdvance(kader->text) / 100.0;
        QVERIFY2(kader->rect.left() + breiteMm < wert->rect.left(),
                 qPrintable(QString("%1 + %2 mm").arg(kader->rect.left()).arg(breiteMm)));

        // An A4 page of 210 by 297 mm at 4 pixels per millimetre. It is painted even when no
        // picture is saved, because the bar checks below count its pixels.
        QImage img(210 * 4, 297 * 4, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        report::paintPage(painter, doc.pages[0], 4);
        painter.end();
        if (!qEnvironmentVariableIsEmpty("ZELTRA_GRAB_DIR"))
            img.save(qEnvironmentVariable("ZELTRA_GRAB_DIR") + "/druck.png");
        // Lime bars in the goal-type chart (left), aqua in the halves chart (right).
        auto zaehle = [&](const QRect& mm, const QColor& c) {
            int n = 0;
            for (int y = mm.top() * 4; y < mm.bottom() * 4; ++y)
                for (int x = mm.left() * 4; x < mm.right() * 4; ++x)
                    if (img.pixelColor(x, y) == c) ++n;
            return n;
        };
        const int kopf = 10 + 50; // margin and title band
        // One square millimetre has 4 x 4 = 16 pixels, so more than 200 means at least about 12.5
        // square millimetres of bar. Frames, text or an empty chart do not reach that in lime.
        QVERIFY(zaehle(QRect(11, kopf + 106, 103, 101), QColor(0, 255, 0)) > 200);
        QVERIFY(zaehle(QRect(119, kopf + 106, 78, 47), QColor(0, 255, 255)) > 100);
        QVERIFY(zaehle(QRect(119, kopf + 160, 78, 47), QColor(0, 255, 255)) > 100);
    }

    // A name of full length (30 + ", " + 20) ends inside its field in both prints, beside the
    // title, as the printed page shows it.
    void fullLengthNamePrintsWhole() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        const QString lang = QStringLiteral("Schweinsteiger-Mönchengladbach, Maximilian-Friedrich");
        // Makes sure the test name really uses the full length: 30 + 2 + 20 = 52 characters.
        QCOMPARE(lang.size(), 52);
        const int nr =
            testsupport::masterPlayer(d.x, "Schweinsteiger-Mönchengladbach", "Maximilian-Friedrich");
        // The player needs a report row for TuS Alt, since in mode 6 the list shows only players
        // with a match in the chosen season, league and club.
        BerichtZeile r;
        r.planId = d.l1;
        r.spielNr = d.l1s1;
        r.spielerNr = nr;
        r.vereinStamm = d.x;
        r.vereinStaff = 1;
        r.spielzeit = "2025/2026";
        r.heimAusw = "H";
        testsupport::berichtZeile(r);
        testsupport::loadLeague(d.l1);
        TSpStatStart w;
        testsupport::showWindow(&w);
        BerichteVerz = testsupport::reportTemplateFolder(); // the window sets the folders anew
        testsupport::chooseEntry(w.cmbVereine, "TuS Alt");
        spielerWaehlen(w, lang);

        // The width the page gives the text, in millimetres.
        auto breiteMm = [](const report::RenderItem& it) {
            return QFontMetricsF(report::qtFont(it.font, 100)).horizontalAdvance(it.text) / 100.0;
        };
        // Used for both prints. The first check wants the name no wider than its field. The second
        // works out where the right-aligned text begins (right edge minus width) and wants that to
        // lie after the end of the title.
        auto pruefen = [&](const report::RenderPage& page, const QString& titel) {
            const report::RenderItem* name = nullptr;
            const report::RenderItem* kopf = nullptr;
            for (const report::RenderItem& it : page.items)
                if (it.kind == report::RenderItem::Text) {
                    if (it.text == lang) name = &it;
                    if (it.text.startsWith(titel)) kopf = &it;
                }
            QVERIFY2(name, qPrintable(page.texts().join(" | ")));
            QVERIFY(kopf);
            const double b = breiteMm(*name);
            QVERIFY2(b <= name->rect.width(),
                     qPrintable(QString("%1 mm in %2 mm").arg(b).arg(name->rect.width())));
            // Right-aligned: the name starts after the title's end.
            QVERIFY2(
                name->rect.right() - b > kopf->rect.left() + breiteMm(*kopf),
                qPrintable(
                    QString("%1 / %2").arg(name->rect.right() - b).arg(kopf->rect.left() + breiteMm(*kopf))));
        };

        report::Document doc;
        testsupport::runner().onOpen("TSpStatQR1", [&](QDialog* dlg) {
            doc = qobject_cast<report::TReportPreview*>(dlg)->document();
        });
        testsupport::click(w.btnDruck);
        QVERIFY(doc.pageCount() > 0);
        pruefen(doc.pages[0], QStringLiteral("Spielerstatistik"));
        // A failed check inside pruefen() leaves only that lambda. Without this line the test
        // would go on and open the second print after a failure in the first.
        if (QTest::currentTestFailed()) return;

        testsupport::RenderingRunner rr;
        testsupport::runner().onOpen("TSpStatDetail", [&](QDialog* dlg) {
            testsupport::click(qobject_cast<TSpStatDetail*>(dlg)->btnDruck);
        });
        testsupport::click(w.btnDetailEinsatz);
        QCOMPARE(rr.docs.size(), 1);
        // The detail print has a longer title that continues after the dash, so it leaves the name
        // less room than the first print does.
        pruefen(rr.docs.first().pages[0], QStringLiteral("Spielerstatistik - "));
    }

    void printWithoutGoalsBlanksTheChartHeadings() {
        // The print is fed with plain values, so no folder, window or database is needed. It gets
        // twelve zeros, one for each figure, and no charts.
        spielerstat::DruckDaten d;
        d.spielername = "Ohne Tor";
        d.werte = QStringList(12, "0");
        const report::Document doc = spielerstat::statistikDruck(d);
        const QStringList texte = doc.pages[0].texts();
        QVERIFY(texte.contains("Ohne Tor"));
        QVERIFY(!texte.contains("Torarten"));
        QVERIFY(!texte.contains("Heim / Auswärts"));
        // Without goals the charts are left out completely: neither their headings nor an empty
        // picture may be on the page.
        for (const report::RenderItem& it : doc.pages[0].items)
            QVERIFY(it.kind != report::RenderItem::Picture);
    }

    void windowGrab() {
        // Checks nothing and just saves pictures of both windows, so it is skipped unless the
        // target folder is set.
        if (qEnvironmentVariableIsEmpty("ZELTRA_GRAB_DIR")) QSKIP("only when looking at it");
        TempProgramFolder pf;
        const Daten d = aufbauen();
        testsupport::loadLeague(d.l1);
        TSpStatStart w;
        testsupport::chooseEntry(w.cmbSaison, "alle");
        spielerWaehlen(w, "Müller, Tom");
        w.resize(1100, 680);
        w.show();
        // Lets the pending layout and paint events run, so that the picture shows the window at
        // its new size.
        QCoreApplication::processEvents();
        w.grab().save(qEnvironmentVariable("ZELTRA_GRAB_DIR") + "/statistik.png");
        testsupport::runner().onOpen("TSpStatDetail", [&](QDialog* dlg) {
            dlg->resize(900, 300);
            QCoreApplication::processEvents();
            dlg->grab().save(qEnvironmentVariable("ZELTRA_GRAB_DIR") + "/detail.png");
        });
        testsupport::click(w.btnDetailEinsatz);
    }
};

// Supplies main() for this test class. The .moc include after it has to stay, because the class
// with Q_OBJECT is defined in this source file and not in a header.
ZELTRA_TEST_MAIN(TestPlayerStats)
#include "tst_player_stats.moc"
