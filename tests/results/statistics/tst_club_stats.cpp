// Club statistics: each figure rule on a small league of its own, the rankings, players and
// cards from the match reports, the places, the window and its print through the template.
#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/value_combo.h"
#include "platform/db/sql.h"
#include "platform/widgets/grid.h"
#include "results/statistics/club_stats_logic.h"
#include "results/statistics/club_stats_window.h"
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
#include <QPushButton>
#include <QTemporaryDir>

using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {

// Games "home-away score [spectators]" on consecutive match days of the clubs A, B, C, D; the
// score "leer" leaves both result fields empty.
int liga(const QStringList& spiele) {
    // Clubs are numbered from 1 in the order given, so "3-1" means C at home to A.
    LeagueBuilder b(QStringList{"A", "B", "C", "D"});
    int tag = 0;
    for (const QString& s : spiele) {
        const QStringList t = s.split(' ');
        const int heim = t[0].section('-', 0, 0).toInt(), gast = t[0].section('-', 1, 1).toInt();
        // Each game gets a match day of its own, so the day number alone identifies it within the
        // plan. The updates after the build rely on this.
        b.match(++tag, heim, gast);
        // Markers such as "X:0", "ausg." and "verl." go to the builder the same way as a score
        // like "2:1". A game with no second part or with "leer" gets no result call at all.
        if (t.size() > 1 && !t[1].isEmpty() && t[1] != "leer") b.result(tag, heim, gast, t[1]);
    }
    const int plan = b.build();
    // The second pass has to count the days exactly as the first did. It runs after build()
    // because the updates need the plan's ID.
    tag = 0;
    for (const QString& s : spiele) {
        const QStringList t = s.split(' ');
        ++tag;
        if (t.size() > 1 && t[1] == "leer")
            db::execSql({{SpielplanVerz, "Spielplan"}},
                        "UPDATE Spielplan SET ToreV1 = NULL, ToreV2 = NULL WHERE PlanID = ? AND Spieltag = ?",
                        {plan, tag});
        // Spectators are the third part, so a game that has them must also have a second part, as
        // in "1-4 verl. 50".
        if (t.size() > 2)
            db::execSql({{SpielplanVerz, "Spielplan"}},
                        "UPDATE Spielplan SET Zuschauer = ? WHERE PlanID = ? AND Spieltag = ?",
                        {t[2].toInt(), plan, tag});
    }
    return plan;
}

// What the window reads when it opens: `plan` with its standings up to day `tage`, loaded as the
// competition in work, and the print forms.
struct Vorher {
    // Sets up state outside the window: the stored standings, the loaded competition and the
    // global folder of print forms. This must all be in place before the window is constructed.
    Vorher(int plan, int tage) {
        TabelleBerechnen(plan, 1, tage);
        testsupport::loadLeague(plan);
        BerichteVerz = testsupport::reportTemplateFolder();
    }
};
// The club statistics opened on that.
struct Statistik : Vorher, TErgTabVereinStat {
    // C++ constructs base classes in the order they are declared, so Vorher finishes its setup
    // before the constructor of TErgTabVereinStat runs. Swapping the two bases would open the
    // window on state that is not ready.
    Statistik(int plan, int tage) : Vorher(plan, tage) { testsupport::showWindow(this); }
};

// Joins the figures into one line, so a failed comparison shows the whole set at once. The bars
// separate the groups: games, home and away outcomes, total outcomes, sums of games, goals with
// averages, spectators with averages. Goals and spectators run total, home, away. The expected
// strings in figuren_data() depend on this order.
QString zeile(const vereinstat::Figuren& f) {
    return QStringList{f.spieleGesamt, f.ausgetragen, f.ausgefallen, f.verlegt, "|",         f.hSiege,
                       f.hUnent,       f.hVerl,       f.aSiege,      f.aUnent,  f.aVerl,     "|",
                       f.gSiege,       f.gUnent,      f.gVerl,       "|",       f.summeHeim, f.summeAusw,
                       f.summe,        "|",           f.gTore,       f.hTore,   f.aTore,     f.tgSchnitt,
                       f.thSchnitt,    f.taSchnitt,   "|",           f.gZusch,  f.hZusch,    f.aZusch,
                       f.zgSchnitt,    f.zhSchnitt,   f.zaSchnitt}
        .join(' ');
}

// Keeps the order of the ranking and adds nothing for unfilled places, so an empty list means the
// club has no such result.
QStringList block(const QVector<vereinstat::Ergebnis>& b) {
    QStringList out;
    for (const vereinstat::Ergebnis& e : b)
        out << e.ergebnis + " " + e.gegner;
    return out;
}

// Inserts one report row for a player in a game. `karte` is the name of a column of Bericht that
// is set to 1; it is put into the SQL text because a column name cannot be bound as a parameter.
void bericht(int plan, int spielNr, int verein, int spieler, bool eingesetzt, const char* karte = nullptr) {
    QString felder = "PlanID, SpielNr, VereinStaff, SpielerNr, Eingesetzt";
    QString werte = "?, ?, ?, ?, ?";
    if (karte) {
        felder += QString(", ") + karte;
        werte += ", 1";
    }
    db::execSql({{SpielplanVerz, "Bericht"}}, "INSERT INTO Bericht (" + felder + ") VALUES (" + werte + ")",
                {plan, spielNr, verein, spieler, eingesetzt});
}

} // namespace

// Qt Test runs the private slots in the order of declaration and takes the rows for figuren() from
// figuren_data().
class TestVereinStat : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function and before each data row, so the setting is
    // made afresh every time.
    void init() { prompts().setAcceptPlainMessages(false); }
    void figuren_data();
    void figuren();
    void ranglistenSpielerUndPlaetze();
    void fensterUndDruck();
    void ligaOhneVereine();
    void ansicht();
};

void TestVereinStat::figuren_data() {
    QTest::addColumn<QStringList>("spiele"); // club A is the club shown
    QTest::addColumn<QString>("erwartet");
    // X:0 counts as a home win but adds no goal, while its game still counts in the average: 1
    // goal in 2 games gives 0,50, and 0 in 1 home game gives 0,00.
    QTest::newRow("forfeit at home")
        << QStringList{"1-2 X:0", "3-1 1:1"}
        << "2 2 0 0 | 1 0 0 0 1 0 | 1 1 0 | 1 1 2 | 1 0 1 0,50 0,00 1,00 | 0 0 0 0 0 0";
    // The game marked "ausg." counts in the total of 2 but not among those played. With no home
    // game played, the home averages are "?" instead of a division by zero. The 5:0 between B and
    // C must leave A's figures alone.
    QTest::newRow("no home games")
        << QStringList{"2-1 0:2", "3-1 ausg.", "2-3 5:0"}
        << "2 1 1 0 | 0 0 0 1 0 0 | 1 0 0 | 0 1 1 | 2 0 2 2,00 ? 2,00 | 0 0 0 0 ? 0";
    // A loses both at home and away, so X:X is no draw for either side. Both games count as
    // played, which makes the averages 0,00 and not "?".
    QTest::newRow("X:X is a defeat")
        << QStringList{"1-2 X:X", "2-1 X:X"}
        << "2 2 0 0 | 0 0 1 0 0 1 | 0 0 2 | 1 1 2 | 0 0 0 0,00 0,00 0,00 | 0 0 0 0 0 0";
    // Empty result fields are no result, not 0 : 0: the same figures as a game not yet played.
    QTest::newRow("empty result fields")
        << QStringList{"1-2 leer", "3-1 1:1"}
        << "2 1 0 0 | 0 0 0 0 1 0 | 0 1 0 | 0 1 1 | 1 0 1 1,00 ? 1,00 | 0 0 0 0 ? 0";
    // The 50 spectators of the game marked "verl." are left out: 300 + 101 = 401. Averages divide
    // by the games played, including the one without a spectator number, and are rounded: 401 / 3
    // gives 134 and 101 / 2 gives 51. Goals keep two decimals: 5 / 3 gives 1,67.
    QTest::newRow("spectators")
        << QStringList{"1-2 2:1 300", "3-1 0:0 101", "1-4 verl. 50", "4-1 0:3"}
        << "4 3 0 1 | 1 0 0 1 1 0 | 2 1 0 | 1 2 3 | 5 2 3 1,67 2,00 1,50 | 401 300 101 134 "
           "300 51";
}

void TestVereinStat::figuren() {
    QFETCH(QStringList, spiele);
    QFETCH(QString, erwartet);
    TempProgramFolder folder;
    const int plan = liga(spiele);
    // Club 1 is A. The figures are computed straight from the stored games, with no window and no
    // standings.
    const vereinstat::Figuren f = vereinstat::Anzeige(plan, 1, 4);
    QCOMPARE(zeile(f), erwartet);
    // No match reports: zeros.
    QCOMPARE(QStringList({f.spieler, f.gelb, f.gelbRot, f.rot, f.zeit}).join(' '), QString("0 0 0 0 0"));
}

void TestVereinStat::ranglistenSpielerUndPlaetze() {
    TempProgramFolder folder;
    // 4:1 and 3:0 tie on the difference: more goals first. Away results show A's goals first.
    const int plan = liga({"1-2 3:0", "1-3 4:1", "1-4 1:0", "2-1 1:4", "3-1 2:0", "4-1 X:0", "2-3 1:1"});
    // The 4 is not a last match day: the 0:2 at C on day 5 is found below.
    const vereinstat::Figuren f = vereinstat::Anzeige(plan, 1, 4);
    QCOMPARE(block(f.heimsiege), QStringList({"4 : 1 C", "3 : 0 B", "1 : 0 D"}));
    QCOMPARE(block(f.heimniederlagen), QStringList());
    // The stored 1:4 at B is turned round to 4:1.
    QCOMPARE(block(f.auswaertssiege), QStringList({"4 : 1 B"}));
    // The forfeit X:0 at D is in neither away list, so it does not displace a real score.
    QCOMPARE(block(f.auswaertsniederlagen), QStringList({"0 : 2 C"}));

    // Player 10 appears in two games and player 12 in two rows of one game, yet each counts once,
    // which gives 2 players. Player 11 was not fielded and does not count as a player, but his red
    // card does.
    bericht(plan, 1, 1, 10, true, "Gelb");
    bericht(plan, 2, 1, 10, true);
    bericht(plan, 2, 1, 11, false, "Rot");
    bericht(plan, 3, 1, 12, true, "GelbRot");
    bericht(plan, 3, 1, 12, true, "Zeit");
    bericht(plan, 3, 2, 20, true, "Gelb"); // the other club
    const vereinstat::Figuren g = vereinstat::Anzeige(plan, 1, 4);
    QCOMPARE(QStringList({g.spieler, g.gelb, g.gelbRot, g.rot, g.zeit}).join(' '), QString("2 1 1 1 1"));

    // Places: days up to the last one whose standings hold a game.
    QCOMPARE(g.plaetze, QVector<int>(4, 0));
    // Until the standings are computed, all four places are 0, which is what the check above
    // relies on. Afterwards the list still has one entry per club, holding how often A stood in
    // that place.
    TabelleBerechnen(plan, 1, 4);
    const vereinstat::Figuren h = vereinstat::Anzeige(plan, 1, 4);
    QCOMPARE(h.plaetze.size(), 4);
    QCOMPARE(h.plaetze[0], 4); // A leads after each of days 1 to 4
}

void TestVereinStat::fensterUndDruck() {
    TempProgramFolder folder;
    // A has 2 + 3 + 1 = 6 goals in 3 games, hence the average of 2,00. The game between C and B is
    // there for the second club's figures.
    const int plan = liga({"2-1 0:2 120", "1-3 3:1 80", "3-2 ausg.", "1-4 1:1"});
    Statistik w(plan, 4);
    QCOMPARE(w.windowTitle(), QString("Verein - Statistik"));
    QCOMPARE(w.lblVerein->text(), QString("A"));
    QCOMPARE(w.lblSpieleGesamt->text(), QString("3"));
    QCOMPARE(w.lblGSiege->text(), QString("2"));
    QCOMPARE(w.lblTGSchnitt->text(), QString("2,00"));
    QCOMPARE(w.lblZGSchnitt->text(), QString("67")); // 200 / 3
    QCOMPARE(w.lblSpieler->text(), QString("0"));
    // The first index is the ranking and the second the row: 0 is home wins and 2 is away wins. A
    // has a single home win, so the next row stays blank.
    QCOMPARE(w.ergebnisLabel[0][0]->text(), QString("3 : 1"));
    QCOMPARE(w.gegnerLabel[0][0]->text(), QString("C"));
    QCOMPARE(w.ergebnisLabel[0][1]->text(), QString());
    QCOMPARE(w.ergebnisLabel[2][0]->text(), QString("2 : 0"));
    QCOMPARE(w.GTab->rowCount(), 4);
    // Day 3 has no game played but still counts, since day 4 has one: A is first 4 times.
    QCOMPARE(w.GTab->rowTexts(0), QStringList({"1", "4", " mal"}));
    // Another club.
    testsupport::chooseEntry(w.cmbVereine, 1);
    QCOMPARE(w.lblVerein->text(), QString("B"));
    QCOMPARE(w.lblSpieleAusgefallen->text(), QString("1"));
    // Back to A, because the print takes the club shown in the window.
    testsupport::chooseEntry(w.cmbVereine, 0);

    // Must exist before the click, so that the print request is collected here.
    testsupport::RenderingRunner rr;
    testsupport::click(w.btnDruck);
    QCOMPARE(rr.requests.size(), 1);
    const report::Request& r = rr.requests.first();
    QCOMPARE(r.reportName, BerichteVerz + "ZT6_VSTAT.RPT");
    QCOMPARE(r.windowTitle, QString("Vereinstatistik"));
    QVERIFY(r.maximized && r.printSetupButton);
    QVERIFY(r.main.tables.isEmpty());
    // The report gets its data through formulas alone, with no tables. A formula added to or
    // removed from the print changes this number.
    QCOMPARE(r.main.formulas.size(), 82);
    // The number of clubs is passed as a bare number, whereas the texts carry their own quotation
    // marks.
    QCOMPARE(r.formula("AnzVereine"), QString("4"));
    QCOMPARE(r.formula("Verein"), QString("\"A\""));
    QCOMPARE(r.formula("Saison"), QString("\"Spielzeit 2026/2027\""));
    QCOMPARE(r.formula("Pl1"), QString("\"4\""));
    // A place that exists but was never held prints as "0"; place 5 does not exist with four clubs
    // and is passed as empty text.
    QCOMPARE(r.formula("Pl4"), QString("\"0\""));
    QCOMPARE(r.formula("Pl5"), QString("\"\""));
    QCOMPARE(r.formula("HSMax1"), QString("\"3 : 1\""));
    QCOMPARE(r.formula("HSV1"), QString("\"C\""));
    QCOMPARE(r.formula("ASMax1"), QString("\"2 : 0\""));
    QCOMPARE(r.formula("HNMax1"), QString("\"\""));
    QCOMPARE(rr.docs.first().pageCount(), 1);
    const QStringList seite = testsupport::sectionTexts(rr.docs.first(), "statistik");
    for (const char* t : {"Vereinsstatistik", "A", "3 : 1", "höchste Auswärtssiege", "4."})
        QVERIFY2(seite.contains(t), t);
    QVERIFY(!seite.contains("5.")); // places beyond the clubs are left out
    // Setting VSTAT_PDF sends the PDF to a path of your choice for viewing; otherwise it goes to
    // the temporary program folder.
    report::PdfRunner pdf(qEnvironmentVariable("VSTAT_PDF", folder.path() + "Temp/"), false);
    pdf.run(r);
    QVERIFY(QFileInfo(pdf.lastPath()).size() > 1000);

    QTemporaryDir leer;
    // The slash is needed because the report name is appended directly to the folder.
    BerichteVerz = leer.path() + "/";
    prompts().expect("Die Druckdatei 'ZT6_VSTAT.RPT' wurde nicht gefunden !", ui::Ok);
    testsupport::click(w.btnDruck);
    // Still the one request from before: without its form, the print stops at the message.
    QCOMPARE(rr.requests.size(), 1);
    QCOMPARE(prompts().last().caption, QString("FEHLER"));
}

// Choosing a league without clubs shows no club and no figures, not the previous league's under
// the new league's name, and the print is refused until a club is shown again.
void TestVereinStat::ligaOhneVereine() {
    TempProgramFolder folder;
    const int plan = liga({"2-1 0:2 120", "1-3 3:1 80"});
    db::execSql({{SpielplanVerz, "PlanID"}}, "UPDATE PlanID SET Bezeichnung = 'A-Liga' WHERE IDNr = ?",
                {plan});
    LeagueBuilder b(QStringList{"X", "Y"});
    // The 4:0 leaves this league with a played game, so blank figures must come from the missing
    // clubs and not from missing results.
    b.name("B-Liga").match(1, 1, 2).result(1, 1, 2, "4:0");
    const int leer = b.build();
    // The clubs are removed after the build because the builder needs them to set up the game.
    db::execSql({{SpielplanVerz, "StVereine"}}, "DELETE FROM StVereine WHERE PlanID = ?", {leer});
    Statistik w(plan, 2);
    QCOMPARE(w.cmbStaffel->currentText(), QString("A-Liga"));
    QCOMPARE(w.lblSpieleGesamt->text(), QString("2"));
    QVERIFY(w.btnDruck->isEnabled());

    w.cmbStaffel->setFocus();
    // A real key press on the focused box, so the change runs through the window's own handling as
    // it would for a user. One step down leads from A-Liga to B-Liga.
    QTest::keyClick(w.cmbStaffel, Qt::Key_Down);
    QCOMPARE(w.cmbStaffel->currentText(), QString("B-Liga"));
    QCOMPARE(w.cmbVereine->count(), 0);
    QCOMPARE(w.lblVerein->text(), QString());
    for (QLabel* l : {w.lblSpieleGesamt, w.lblSpieleAusgetragen, w.lblHSiege, w.lblGSiege, w.lblSummeSpiele,
                      w.lblGTore, w.lblTGSchnitt, w.lblGZusch, w.lblZGSchnitt, w.lblSpieler, w.lblGelb})
        QCOMPARE(l->text(), QString());
    // The four rankings show "?" in all three rows, unlike the figures, which are blank.
    for (int blk = 0; blk < 4; ++blk)
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(w.ergebnisLabel[blk][i]->text(), QString("?"));
            QCOMPARE(w.gegnerLabel[blk][i]->text(), QString("?"));
        }
    QCOMPARE(w.GTab->rowCount(), 0);
    QVERIFY(!w.btnDruck->isEnabled());
    testsupport::RenderingRunner rr;
    // A click on the disabled button must not produce a request.
    testsupport::click(w.btnDruck);
    QVERIFY(rr.requests.isEmpty());

    // Back to the league with clubs: its first club's figures and the print again.
    QTest::keyClick(w.cmbStaffel, Qt::Key_Up);
    QCOMPARE(w.lblVerein->text(), QString("A"));
    QCOMPARE(w.lblSpieleGesamt->text(), QString("2"));
    QCOMPARE(w.GTab->rowCount(), 4);
    QVERIFY(w.btnDruck->isEnabled());
    testsupport::click(w.btnDruck);
    QCOMPARE(rr.requests.size(), 1);
    // The league name is checked too, so that the print cannot mix one league's name with
    // another's figures.
    QCOMPARE(rr.requests.first().formula("Liga"), QString("\"A-Liga\""));
    QCOMPARE(rr.requests.first().formula("Verein"), QString("\"A\""));
}

// For looking at the window: ZELTRA_GRAB_DIR=/tmp/x saves it at 1024 x 768 over clubs and a
// league of full-length names.
void TestVereinStat::ansicht() {
    const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR");
    // In ordinary runs the variable is unset and the test is skipped before any data is built.
    if (dir.isEmpty()) QSKIP("only with ZELTRA_GRAB_DIR");
    TempProgramFolder folder;
    QStringList namen;
    for (int i = 0; i < 6; ++i)
        namen << QString("SpVgg Übach-Mönchengladbach W%1").arg(i).left(30);
    LeagueBuilder b(namen);
    // The name has 31 characters, so left(30) cuts the last one; the club names above are exactly
    // 30 long.
    b.name(QString("Kreisliga Übach-Mönchengladbach").left(30)).roundRobin().playUpTo(7);
    const int plan = b.build();
    // Day 7 matches playUpTo(7), so the standings cover the days that were played. The report
    // folder is not set because nothing is printed here.
    TabelleBerechnen(plan, 1, 7);
    testsupport::loadLeague(plan);
    TErgTabVereinStat w;
    w.resize(1024, 768);
    testsupport::showWindow(&w);
    w.grab().save(dir + "/club_stats.png");
}

ZELTRA_TEST_MAIN(TestVereinStat)
#include "tst_club_stats.moc"
