/*
 * Checks the path from a typed result row to the stored game and the standings computed from it.
 * Rows of text boxes are normalised and judged complete or not, turned into counted goals and
 * points, and written to the Spielplan table by spieltagSpeichern. ErgebnisSitzung then picks the
 * range of match days to recompute and hands it to a calculator function, which several tests
 * replace to record or break off the run. Tests that use the database create a TempProgramFolder
 * first and build their league after it. AktPlanID and the days ErsterErgSpieltag and
 * LetzterErgSpieltag are globals, so a league must be loaded before a session is initialised.
 */
#include "core/competition/loaded_competition.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table_files.h"
#include "results/entry/entry_logic.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

using namespace ergebnis;
using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;

namespace {

// Boxes "home,away,htHome,htAway,extra,spectators"; missing parts are empty.
ZeilenBoxen boxen(const QString& text, int spielNr = 0) {
    // split keeps empty parts, so ",,,,Notiz," gives six parts with only the fifth filled. A comma
    // therefore always separates boxes and cannot be part of a box text.
    const QStringList p = text.split(QLatin1Char(','));
    ZeilenBoxen z;
    z.spielNr = spielNr;
    // This order must match the join in text(); otherwise a row read by boxen would come back with
    // its boxes swapped.
    QString* f[] = {&z.heim, &z.gast, &z.hzHeim, &z.hzGast, &z.zusatz, &z.zuschauer};
    for (int i = 0; i < 6 && i < p.size(); ++i)
        *f[i] = p[i];
    return z;
}

// Joins all six boxes even when they are empty, so the result has five commas and an expected
// value must be written with all of them, as in "2,1,,,,".
QString text(const ZeilenBoxen& z) {
    return QStringList{z.heim, z.gast, z.hzHeim, z.hzGast, z.zusatz, z.zuschauer}.join(QLatin1Char(','));
}

// Expected strings read these fields by position: in "2 1 2 1 2 1 1 2 3 0 -1 -1" the ninth and
// tenth numbers are the points 3 and 0, and the last two the half-time score. Adding or moving a
// field changes the meaning of every such string in the tests below.
const QStringList kFelder = {"ToreV1",     "ToreV2",      "ToreV1Orig", "ToreV2Orig",
                             "ToreV1Wert", "GToreV1Wert", "ToreV2Wert", "GToreV2Wert",
                             "PktV1",      "PktV2",       "ToreHzV1",   "ToreHzV2"};

// The stored values of one game: the twelve numbers of kFelder joined by " ", then
// "|ErgText|Zusatz|Zuschauer|Ausg|WertOpt".
QString gespeichert(int plan, int spielNr) {
    db::Query q({{SpielplanVerz, "Spielplan"}}, "SELECT * FROM Spielplan WHERE PlanID = ? AND SpielNr = ?",
                {plan, spielNr});
    q.open();
    // A lookup without a row gives a text that no stored game can produce, so a wrong plan or game
    // number does not pass as a game full of zeros.
    if (q.isEmpty()) return "missing";
    QStringList n;
    for (const QString& f : kFelder)
        n << QString::number(q.asInt(f));
    return n.join(' ') + QStringLiteral("|%1|%2|%3|%4|%5")
                             .arg(q.asString("ErgText"), q.asString("Zusatz"))
                             .arg(q.asInt("Zuschauer"))
                             .arg(q.asBool("Ausg"))
                             .arg(q.asBool("WertOpt"));
}

using testsupport::sql;

// Four clubs, six match days, two games a day (SpielNr 1 and 2 on day 1); loaded.
int liga(bool dreipunkte = true, int abzug = 0, int ergebnisBis = 0) {
    LeagueBuilder b(4);
    b.threePoints(dreipunkte).roundRobin();
    // Zero leaves the step out: without abzug no club has a deduction, and without ergebnisBis no
    // day has a result.
    if (abzug) b.deduction(2, abzug);
    if (ergebnisBis) b.playUpTo(ergebnisBis);
    const int plan = b.build();
    // The plan has to be stored by build() before it can be loaded. Tests then use either the
    // returned number or AktPlanID; bereich checks that a session works on the latter.
    testsupport::loadLeague(plan);
    StaffelVereineLaden();
    return plan;
}

} // namespace

// QtTest pairs each slot ending in _data with the slot of the same name and runs that one once per
// row. The folder is a local variable of the test, so every run starts from a newly built league
// and no test depends on the result of an earlier one.
class TestErgebnisSpeichern : public QObject {
    Q_OBJECT
private slots:
    void zeileKomplett_data();
    void zeileKomplett();
    void gezaehlt_data();
    void gezaehlt();
    void speichern_data();
    void speichern();
    void gewertetBleibt();
    void ausgNurBeiAusg();
    void anzeige_data();
    void anzeige();
    void umwandlungsfehlerSchreibtNichts();
    void fremdeZeileBleibtAussen();
    void bereich_data();
    void bereich();
    void tabellenWerdenGeschrieben();
    void abgebrocheneBerechnungWirdNachgeholt();
    void ergebnisseUndTabelleInEinemCommit_data();
    void ergebnisseUndTabelleInEinemCommit();
    void eroeffnung();
};

// Each row gives the boxes before the call, the expected verdict and the boxes afterwards, since
// ZeileKomplett also rewrites the row it judges. An incomplete row keeps its boxes as typed.
void TestErgebnisSpeichern::zeileKomplett_data() {
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<bool>("komplett");
    QTest::addColumn<QString>("nachher");
    QTest::newRow("score") << "2,1,,,," << true << "2,1,,,,";
    QTest::newRow("score and half-time") << "2,1,1,0,," << true << "2,1,1,0,,";
    // Goals at half-time cannot exceed the final score of the same side: 4 is cut to the final 3,
    // while the away side's 0 stays.
    QTest::newRow("half-time above final is lowered") << "3,1,4,0,," << true << "3,1,3,0,,";
    QTest::newRow("away half-time lowered") << "0,1,0,2,," << true << "0,1,0,1,,";
    // Half-time boxes count only as a pair. With one of the two filled the whole row is
    // incomplete, although the final score 2 : 1 is there.
    QTest::newRow("one half-time box") << "2,1,1,,," << false << "2,1,1,,,";
    QTest::newRow("one goals box") << "2,,,,," << false << "2,,,,,";
    QTest::newRow("empty") << ",,,,," << false << ",,,,,";
    // An X makes the row a decision: the other side becomes 0 unless it is X too, half-time is
    // cleared and the extra text is replaced by "Wertung". Spectators stay, as the row "X both"
    // shows with its 5.
    QTest::newRow("X home") << "X,,1,0,," << true << "X,0,,,Wertung,";
    QTest::newRow("x away lower case") << ",x,,,," << true << "0,x,,,Wertung,";
    QTest::newRow("X both") << "X,X,,,alt,5" << true << "X,X,,,Wertung,5";
    QTest::newRow("X against a score") << "X,3,,,," << true << "X,0,,,Wertung,";
    // A word in the home box stands for the whole result, so the away goals and half-time are
    // cleared. The extra text and the spectators are not part of that; the next row keeps its 12.
    QTest::newRow("ausg.") << "ausg.,2,1,1,," << true << "ausg.,,,,,";
    QTest::newRow("verl.") << "verl.,,,,,12" << true << "verl.,,,,,12";
    QTest::newRow("text not a digit") << "a,1,,,," << false << "a,1,,,,";
}

// The same object is passed and compared afterwards, because the verdict alone would not show a
// change in the boxes.
void TestErgebnisSpeichern::zeileKomplett() {
    QFETCH(QString, vorher);
    QFETCH(bool, komplett);
    QFETCH(QString, nachher);
    ZeilenBoxen z = boxen(vorher);
    QCOMPARE(ZeileKomplett(z), komplett);
    QCOMPARE(text(z), nachher);
}

// o1 and o2 are the goals as stored and w the points for a win. A 2 : 1 with w = 3 gives 2 and 1
// for the home side, 1 and 2 for the away side, and points 3 and 0.
void TestErgebnisSpeichern::gezaehlt_data() {
    QTest::addColumn<int>("o1");
    QTest::addColumn<int>("o2");
    QTest::addColumn<int>("w");
    QTest::addColumn<QList<int>>("erwartet"); // ToreV1Wert GToreV1Wert ToreV2Wert GToreV2Wert PktV1 PktV2
    QTest::newRow("home win 3") << 2 << 1 << 3 << QList<int>{2, 1, 1, 2, 3, 0};
    QTest::newRow("home win 2") << 2 << 1 << 2 << QList<int>{2, 1, 1, 2, 2, 0};
    QTest::newRow("away win 3") << 0 << 4 << 3 << QList<int>{0, 4, 4, 0, 0, 3};
    QTest::newRow("draw 3") << 1 << 1 << 3 << QList<int>{1, 1, 1, 1, 1, 1};
    QTest::newRow("draw 2") << 1 << 1 << 2 << QList<int>{1, 1, 1, 1, 1, 1};
    // Negative goals are marks, not numbers to compare: -7 is less than 0, yet the side with the X
    // gets the win. Two X give no points to either side, unlike a draw.
    QTest::newRow("X : 0") << -7 << 0 << 3 << QList<int>{-7, 0, 0, -7, 3, 0};
    QTest::newRow("0 : X") << 0 << -7 << 2 << QList<int>{0, -7, -7, 0, 0, 2};
    QTest::newRow("X : X") << -7 << -7 << 3 << QList<int>{-7, -7, -7, -7, 0, 0};
    QTest::newRow("verl.") << -3 << -3 << 3 << QList<int>{-3, -3, -3, -3, 0, 0};
    QTest::newRow("ausg.") << -5 << -5 << 3 << QList<int>{-5, -5, -5, -5, 0, 0};
}

// The goals passed in must come back unchanged next to the counted values; a mark such as -7 is
// stored as it is.
void TestErgebnisSpeichern::gezaehlt() {
    QFETCH(int, o1);
    QFETCH(int, o2);
    QFETCH(int, w);
    QFETCH(QList<int>, erwartet);
    const GezaehltesErgebnis e = gezaehltesErgebnis(o1, o2, w);
    QCOMPARE(e.ToreV1, o1);
    QCOMPARE(e.ToreV2, o2);
    QCOMPARE((QList<int>{e.ToreV1Wert, e.GToreV1Wert, e.ToreV2Wert, e.GToreV2Wert, e.PktV1, e.PktV2}),
             erwartet);
}

// erwartet is the text built by gespeichert(), boxenNachher the row as text() gives it after
// saving. The stored half-time, spectators and mark differ from what most rows expect, so a field
// that the save forgets to write shows up.
void TestErgebnisSpeichern::speichern_data() {
    QTest::addColumn<bool>("dreipunkte");
    QTest::addColumn<QString>("vorher"); // a stored score as LeagueBuilder takes it
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("erwartet");
    QTest::addColumn<QString>("boxenNachher");
    // The game starts with half-time 1 : 0, 150 spectators and the cancelled mark stored.
    QTest::newRow("2:1, empty half-time boxes store none") << true << ""
                                         << "2,1,,,,"
                                         << "2 1 2 1 2 1 1 2 3 0 -1 -1|2 : 1||0|0|0"
                                         << "2,1,,,,";
    QTest::newRow("2:1 two points") << false << ""
                                    << "2,1,,,,300"
                                    << "2 1 2 1 2 1 1 2 2 0 -1 -1|2 : 1||300|0|0"
                                    << "2,1,,,,300";
    // A goals value of two digits would not prove more here: the row covers the upper end of the
    // digits accepted in a box, next to the 0 used in other rows.
    QTest::newRow("9:1, the highest digit") << true << ""
                                            << "9,1,,,,"
                                            << "9 1 9 1 9 1 1 9 3 0 -1 -1|9 : 1||0|0|0"
                                            << "9,1,,,,";
    QTest::newRow("1:1 three points") << true << ""
                                      << "1,1,0,0,,"
                                      << "1 1 1 1 1 1 1 1 1 1 0 0|1 : 1||0|0|0"
                                      << "1,1,0,0,,";
    QTest::newRow("1:1 two points") << false << ""
                                    << "1,1,,,,"
                                    << "1 1 1 1 1 1 1 1 1 1 -1 -1|1 : 1||0|0|0"
                                    << "1,1,,,,";
    QTest::newRow("half-time lowered") << true << ""
                                       << "3,1,4,0,,"
                                       << "3 1 3 1 3 1 1 3 3 0 3 0|3 : 1||0|0|0"
                                       << "3,1,3,0,,";
    // An incomplete row removes the stored 2 : 1: goals and half-time become -1, the points 0 and
    // the result text empty. The spectators stay at the stored 150 although 99 was typed, and the
    // boxes keep what was typed.
    QTest::newRow("one half-time box is no result") << true << "2:1"
                                                    << "2,1,1,,,99"
                                                    << "-1 -1 -1 -1 -1 -1 -1 -1 0 0 -1 -1|||150|0|0"
                                                    << "2,1,1,,,99";
    QTest::newRow("X home") << true << ""
                            << "X,,,,,"
                            << "-7 0 -7 0 -7 0 0 -7 3 0 -1 -1|X : 0|Wertung|0|0|0"
                            << "X,0,,,Wertung,";
    // The lower-case x is stored as -7 and shown as "0 : X" in the result text, while the box
    // keeps the x. The win brings 2 points here because the league counts two.
    QTest::newRow("x away two points") << false << ""
                                       << ",x,,,,"
                                       << "0 -7 0 -7 0 -7 -7 0 0 2 -1 -1|0 : X|Wertung|0|0|0"
                                       << "0,x,,,Wertung,";
    QTest::newRow("X both") << true << ""
                            << "X,X,,,,"
                            << "-7 -7 -7 -7 -7 -7 -7 -7 0 0 -1 -1|X : X|Wertung|0|0|0"
                            << "X,X,,,Wertung,";
    // This is the one kind of row that leaves the fourth value after the numbers, Ausg, at 1. The
    // typed away goal and half-time score are dropped from the row and from the table.
    QTest::newRow("ausg.") << true << "2:1"
                           << "ausg.,1,0,0,,"
                           << "-5 -5 -5 -5 -5 -5 -5 -5 0 0 -1 -1|ausg.||0|1|0"
                           << "ausg.,,,,,";
    QTest::newRow("verl.") << true << ""
                           << "verl.,,,,Platz,40"
                           << "-3 -3 -3 -3 -3 -3 -3 -3 0 0 -1 -1|verl.|Platz|40|0|0"
                           << "verl.,,,,Platz,40";
    // Emptying the boxes takes back a stored 3 : 0 and clears the Ausg mark, but leaves the 150
    // spectators.
    QTest::newRow("emptied row") << true << "3:0"
                                 << ",,,,,"
                                 << "-1 -1 -1 -1 -1 -1 -1 -1 0 0 -1 -1|||150|0|0"
                                 << ",,,,,";
    // The extra text is stored even without a result, while the empty spectators box leaves the
    // 150 alone. In a row with a result the same empty box stores 0.
    QTest::newRow("extra text only") << true << ""
                                     << ",,,,Abbruch,"
                                     << "-1 -1 -1 -1 -1 -1 -1 -1 0 0 -1 -1||Abbruch|150|0|0"
                                     << ",,,,Abbruch,";
}

void TestErgebnisSpeichern::speichern() {
    QFETCH(bool, dreipunkte);
    QFETCH(QString, vorher);
    QFETCH(QString, eingabe);
    QFETCH(QString, erwartet);
    QFETCH(QString, boxenNachher);
    TempProgramFolder folder;
    LeagueBuilder b(4);
    b.threePoints(dreipunkte).roundRobin();
    const int plan = b.build();
    // Game 1 of day 1: the first game the builder numbered.
    db::Query g({{SpielplanVerz, "Spielplan"}},
                "SELECT Verein1, Verein2 FROM Spielplan WHERE PlanID = ? AND SpielNr = 1", {plan});
    g.open();
    // An empty vorher keeps the game as the builder made it. Otherwise the stored score has to go
    // in before the save, so that the save can be seen to replace or remove it.
    if (!vorher.isEmpty()) {
        const auto r = testsupport::storedResult(vorher, dreipunkte ? 3 : 2);
        sql(SpielplanVerz, "Spielplan",
            "UPDATE Spielplan SET ToreV1 = ?, ToreV2 = ?, ErgText = ? WHERE PlanID = ? AND SpielNr = 1",
            {r.ToreV1, r.ToreV2, r.ErgText, plan});
    }
    // Set by SQL after the score, so these values are in place whichever branch was taken above.
    sql(SpielplanVerz, "Spielplan",
        "UPDATE Spielplan SET ToreHzV1 = 1, ToreHzV2 = 0, Zuschauer = 150, Ausg = 1 WHERE PlanID = ? AND "
        "SpielNr = 1",
        {plan});
    QVector<ZeilenBoxen> zeilen{boxen(eingabe, 1)};
    // The return value is 1 for each kind of row, also for an emptied or incomplete one: it counts
    // rows handled for the day, not results.
    QCOMPARE(spieltagSpeichern(plan, 1, zeilen, Siegpunkte(dreipunkte)), 1);
    QCOMPARE(gespeichert(plan, 1), erwartet);
    QCOMPARE(text(zeilen[0]), boxenNachher);
}

// A ruled game keeps its goals, points, half-time and result text whatever the boxes hold. The
// ruling differs from the score played, 3 : 0 against 1 : 2 in the Orig fields, so a recomputation
// from either would be noticed.
void TestErgebnisSpeichern::gewertetBleibt() {
    TempProgramFolder folder;
    const int plan = liga();
    sql(SpielplanVerz, "Spielplan",
        "UPDATE Spielplan SET ToreV1 = 3, ToreV2 = 0, ToreV1Orig = 1, ToreV2Orig = 2, ToreV1Wert = 3, "
        "GToreV1Wert = 0, ToreV2Wert = 0, GToreV2Wert = 3, PktV1 = 3, PktV2 = 0, ErgText = 'Wert.', "
        "WertOpt = 1, ToreHzV1 = 1, ToreHzV2 = 1 WHERE PlanID = ? AND SpielNr = 1",
        {plan});
    const QString vorher = gespeichert(plan, 1);
    // The three saves try the same score, empty boxes and another score. The vector is built anew
    // each time because the save may change the rows it is given.
    for (const char* e : {"3,0,,,Urteil,77", ",,,,,", "5,5,,,Urteil,"}) {
        ZeilenBoxen z = boxen(e, 1);
        z.gewertet = true;
        QVector<ZeilenBoxen> zeilen{z};
        spieltagSpeichern(plan, 1, zeilen, 3);
    }
    // Only the extra text and the spectators followed the boxes.
    QString erwartet = vorher;
    // The last of the three saves decides: its extra text is stored, and its empty spectators box
    // turns the 77 of the first save back into 0.
    erwartet.replace("|Wert.||0|", "|Wert.|Urteil|0|");
    QCOMPARE(gespeichert(plan, 1), erwartet);
    // With empty goals boxes the spectators are still stored here. In a game without a ruling the
    // same row would be incomplete and leave them alone.
    ZeilenBoxen z = boxen(",,,,Urteil,77", 1);
    z.gewertet = true;
    QVector<ZeilenBoxen> zeilen{z};
    spieltagSpeichern(plan, 1, zeilen, 3);
    QVERIFY(gespeichert(plan, 1).endsWith("|Wert.|Urteil|77|0|1"));
    QVERIFY(gespeichert(plan, 1).startsWith("3 0 1 2 3 0 0 3 3 0 1 1|"));
}

// Three saves of one game in a row: each must clear what the one before left, first the Ausg mark,
// then the half-time score 1 : 0.
void TestErgebnisSpeichern::ausgNurBeiAusg() {
    TempProgramFolder folder;
    const int plan = liga();
    QVector<ZeilenBoxen> zeilen{boxen("ausg.,,,,,", 1)};
    spieltagSpeichern(plan, 1, zeilen, 3);
    QVERIFY(gespeichert(plan, 1).endsWith("|ausg.||0|1|0"));
    zeilen = {boxen("2,2,1,0,,", 1)};
    spieltagSpeichern(plan, 1, zeilen, 3);
    QCOMPARE(gespeichert(plan, 1), QString("2 2 2 2 2 2 2 2 1 1 1 0|2 : 2||0|0|0"));
    // A new final score without half-time boxes drops the old half-time score.
    zeilen = {boxen("3,2,,,,", 1)};
    spieltagSpeichern(plan, 1, zeilen, 3);
    QCOMPARE(gespeichert(plan, 1), QString("3 2 3 2 3 2 2 3 3 0 -1 -1|3 : 2||0|0|0"));
}

// The opposite direction to the save: stored numbers become box texts. In the goals, -1 gives an
// empty box and -7 an X, while -5 and -3 on both sides give a word in the home box and leave the
// away box empty.
void TestErgebnisSpeichern::anzeige_data() {
    QTest::addColumn<QList<int>>("spiel"); // ToreV1 ToreV2 ToreHzV1 ToreHzV2 PktV1 PktV2 WertOpt
    QTest::addColumn<QString>("boxenText");
    QTest::addColumn<bool>("gewertet");
    QTest::newRow("score with half-time") << QList<int>{2, 1, 1, 1, 3, 0, 0} << "2,1,1,1,z,7" << false;
    QTest::newRow("score without half-time") << QList<int>{2, 1, -1, -1, 3, 0, 0} << "2,1,,,z,7" << false;
    QTest::newRow("no result") << QList<int>{-1, -1, -1, -1, 0, 0, 0} << ",,,,z,7" << false;
    QTest::newRow("ausg.") << QList<int>{-5, -5, -1, -1, 0, 0, 0} << "ausg.,,,,z,7" << false;
    QTest::newRow("verl.") << QList<int>{-3, -3, -1, -1, 0, 0, 0} << "verl.,,,,z,7" << false;
    QTest::newRow("X : 0") << QList<int>{-7, 0, -1, -1, 3, 0, 0} << "X,0,,,z,7" << false;
    // A stored half-time of 2 : 0 is not shown once a side has an X, just as typing an X clears
    // those boxes.
    QTest::newRow("0 : X") << QList<int>{0, -7, 2, 0, 0, 3, 0} << "0,X,,,z,7" << false;
    QTest::newRow("X : X") << QList<int>{-7, -7, -1, -1, 0, 0, 0} << "X,X,,,z,7" << false;
    QTest::newRow("ruled with points") << QList<int>{3, 0, -1, -1, 3, 0, 1} << "3,0,,,z,7" << true;
    // The points tell the two kinds of ruling apart: with 3 and 0 the score 3 : 0 is shown, with 0
    // and 0 only "Wert." appears although the same goals are stored. The row is marked as ruled in
    // both cases.
    QTest::newRow("ruled without points") << QList<int>{3, 0, -1, -1, 0, 0, 1} << "Wert.,,,,z,7" << true;
}

void TestErgebnisSpeichern::anzeige() {
    QFETCH(QList<int>, spiel);
    QFETCH(QString, boxenText);
    QFETCH(bool, gewertet);
    GespeichertesSpiel s;
    s.SpielNr = 4;
    s.ToreV1 = spiel[0], s.ToreV2 = spiel[1], s.ToreHzV1 = spiel[2], s.ToreHzV2 = spiel[3];
    s.PktV1 = spiel[4], s.PktV2 = spiel[5], s.WertOpt = spiel[6];
    s.Zusatz = "z";
    s.Zuschauer = 7;
    const ZeilenBoxen z = anzeigeBoxen(s);
    QCOMPARE(text(z), boxenText);
    QCOMPARE(z.gewertet, gewertet);
    QCOMPARE(z.spielNr, 4);
}

void TestErgebnisSpeichern::umwandlungsfehlerSchreibtNichts() {
    TempProgramFolder folder;
    const int plan = liga();
    const QString vorher1 = gespeichert(plan, 1), vorher2 = gespeichert(plan, 2);
    // The bad row stands second, so a valid row comes before it in the same call. In the other
    // order the test could not show that an already handled game is undone.
    QVector<ZeilenBoxen> zeilen{boxen("2,1,,,,", 1), boxen("1a,0,,,,", 2)};
    try {
        spieltagSpeichern(plan, 1, zeilen, 3);
        // QFAIL records the failure and leaves the test, so a save that accepts "1a" cannot reach
        // the checks below.
        QFAIL("no conversion error");
    } catch (const Umwandlungsfehler& e) {
        QCOMPARE(QString::fromStdString(e.what()), QString("'1a' ist kein gültiger ganzzahliger Wert"));
    }
    // The first row was rolled back with the rest of the day.
    QCOMPARE(gespeichert(plan, 1), vorher1);
    QCOMPARE(gespeichert(plan, 2), vorher2);
}

// spieltagSpeichern stores only games of the day it is given. Game 3 belongs to day 2, so its 4 :
// 4 is passed over without an error, and the row after it is still stored.
void TestErgebnisSpeichern::fremdeZeileBleibtAussen() {
    TempProgramFolder folder;
    const int plan = liga();
    const QString spiel3 = gespeichert(plan, 3); // a game of day 2
    QVector<ZeilenBoxen> zeilen{boxen("4,4,,,,", 3), boxen("1,0,,,,", 2)};
    QCOMPARE(spieltagSpeichern(plan, 1, zeilen, 3), 1);
    QCOMPARE(gespeichert(plan, 3), spiel3);
    QVERIFY(gespeichert(plan, 2).startsWith("1 0 "));
}

// aufrufe lists the ranges passed to the calculator, in order. ende holds the state afterwards:
// the current day, the session's von and bis, and the two global days.
void TestErgebnisSpeichern::bereich_data() {
    QTest::addColumn<int>("ergebnisBis"); // days with results at the start
    QTest::addColumn<int>("abzug");
    QTest::addColumn<QString>("schritte");
    QTest::addColumn<QString>("aufrufe");
    QTest::addColumn<QString>("ende"); // aktSpieltag von bis Erster Letzter
    // Steps: "sN" score typed on day N and saved, "eN" only an extra text typed on day N and
    // saved, "nN" saved on day N without typing, "T" Tabelle berechnen, "A" alle Tabellen,
    // "pN" a score typed on day N and not saved, "W" after a ruling or deduction, "C" closing,
    // "bN" a computation of days 1 to N broke off (a ruling's, its note left), "O" the next opening.
    QTest::newRow("no results, day 1") << 0 << 0 << "s1"
                                       << "1-1"
                                       << "1 1 1 1 1";
    // The session opens on day 3, the last with results. A score on day 5 stretches the range to
    // 3-5, so the days between are computed as well.
    QTest::newRow("later day") << 3 << 0 << "s5"
                               << "3-5"
                               << "5 3 5 3 5";
    QTest::newRow("earlier day") << 4 << 0 << "s2"
                                 << "2-4"
                                 << "2 2 4 2 4";
    // The range only widens during a session: the score on day 2 gives 2-4, and the one on day 6
    // starts at 2 again instead of at 6.
    QTest::newRow("range grows") << 4 << 0 << "s2 s6"
                                 << "2-4 2-6"
                                 << "6 2 6 2 6";
    // A deduction moves the start of the computation to day 1, but not the session's own range:
    // von still ends as 4.
    QTest::newRow("deduction starts at 1") << 4 << 3 << "s4 s5"
                                           << "1-4 1-5"
                                           << "5 4 5 4 5";
    QTest::newRow("extra text only") << 2 << 0 << "e2"
                                     << ""
                                     << "2 2 2 2 2";
    // Saving on a day widens the range even when nothing was typed and nothing is computed. The
    // next row relies on it: the score on day 1 then computes up to day 4.
    QTest::newRow("nothing typed on later day") << 2 << 0 << "n4"
                                                << ""
                                                << "4 2 4 2 4";
    QTest::newRow("then a score earlier") << 2 << 0 << "n4 s1"
                                          << "1-4"
                                          << "1 1 4 1 4";
    QTest::newRow("recompute pending") << 2 << 0 << "e2 T"
                                       << ""
                                       << "2 2 2 2 2";
    QTest::newRow("recompute all") << 3 << 0 << "A"
                                   << "1-3"
                                   << "3 1 3 3 3";
    // Recomputing everything sets von to 1 and reaches up to day 5, which the save before it
    // opened up. ErsterErgSpieltag stays at 3.
    QTest::newRow("recompute all on later day") << 3 << 0 << "n5 A"
                                                << "1-5"
                                                << "5 1 5 3 5";
    QTest::newRow("after ruling") << 4 << 0 << "W"
                                  << "1-4"
                                  << "4 1 4 4 4";
    // Saving day 2 has already computed the standings, so closing adds no second range.
    QTest::newRow("close with nothing pending") << 2 << 0 << "s2 C"
                                                << "2-2"
                                                << "2 2 2 2 2";
    QTest::newRow("close with typed score") << 3 << 0 << "p3 C"
                                            << "3-3"
                                            << "3 3 3 3 3";
    QTest::newRow("close with deduction") << 3 << 1 << "p3 C"
                                          << "1-3"
                                          << "3 3 3 3 3";
    QTest::newRow("recompute typed score") << 3 << 1 << "p3 T"
                                           << "1-3"
                                           << "3 3 3 3 3";
    // The note of 1-3 is not settled by computing 3-5, since days 1 and 2 are missing from it. It
    // is joined with the new range to 1-5, and the next opening computes that.
    QTest::newRow("broken-off from day 1, then a later day") << 3 << 0 << "b3 s5 O"
                                                             << "3-5 1-5"
                                                             << "5 3 5 3 5";
    // The computation of 1-3 does not reach day 4 of the note, so the note for 1-4 has to stay
    // until the next opening.
    QTest::newRow("broken-off, then a shorter computation") << 3 << 0 << "b4 A O"
                                                            << "1-3 1-4"
                                                            << "3 1 3 3 3";
}

void TestErgebnisSpeichern::bereich() {
    QFETCH(int, ergebnisBis);
    QFETCH(int, abzug);
    QFETCH(QString, schritte);
    QFETCH(QString, aufrufe);
    QFETCH(QString, ende);
    TempProgramFolder folder;
    liga(true, abzug, ergebnisBis);
    QStringList calls;
    // The calculator only records its range, so the cases test which days are chosen and not the
    // standings themselves.
    ErgebnisSitzung s([&](int plan, int von, int bis) {
        QCOMPARE(plan, AktPlanID);
        calls << QStringLiteral("%1-%2").arg(von).arg(bis);
    });
    s.initialisieren();
    for (const QString& step : schritte.split(' ', Qt::SkipEmptyParts)) {
        const QChar k = step.at(0);
        const int day = step.mid(1).toInt();
        // With two games a day the first game of day N has the number 2N-1, so day 5 gives game 9.
        // A step without a number has day 0 and passes a row that belongs to no game.
        QVector<ZeilenBoxen> zeilen{boxen("1,0,,,,", 2 * day - 1)};
        if (k == 'p') {
            s.aktSpieltag = day;
            s.speichernOffen = s.berechnenOffen = true;
        } else if (k == 's' || k == 'e' || k == 'n') {
            s.aktSpieltag = day;
            if (k == 'e') zeilen = {boxen("1,0,,,Notiz,", 2 * day - 1)};
            s.speichernOffen = k != 'n';
            // A pending computation must not be lost by a later save of a mere extra text, so the
            // flag is only ever added to here.
            s.berechnenOffen = s.berechnenOffen || k == 's';
            s.speichern(zeilen);
        } else if (k == 'T')
            s.tabelleBerechnen(zeilen);
        else if (k == 'A')
            s.alleTabellenBerechnen(zeilen);
        else if (k == 'W')
            s.abDemErstenBerechnen();
        else if (k == 'C')
            s.offeneBerechnung();
        else if (k == 'b')
            berechnungVormerken(AktPlanID, 1, day);
        else if (k == 'O')
            vorgemerkteNachholen(
                [&](int, int von, int bis) { calls << QStringLiteral("%1-%2").arg(von).arg(bis); });
    }
    QCOMPARE(calls.join(' '), aufrufe);
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(s.aktSpieltag)
                 .arg(s.von)
                 .arg(s.bis)
                 .arg(ErsterErgSpieltag)
                 .arg(LetzterErgSpieltag),
             ende);
    // Whatever the steps were, none may end with a computation still pending.
    QVERIFY(!s.berechnenOffen);
}

void TestErgebnisSpeichern::tabellenWerdenGeschrieben() {
    TempProgramFolder folder;
    const int plan = liga(false);
    ErgebnisSitzung s;
    s.initialisieren();
    // The league was built with two points for a win, and the session has to take that from the
    // loaded league.
    QCOMPARE(s.siegpunkte, 2);
    db::Query g({{SpielplanVerz, "Spielplan"}},
                "SELECT Verein1, Verein2 FROM Spielplan WHERE PlanID = ? AND SpielNr = 1", {plan});
    g.open();
    const int heim = g.asInt("Verein1"), gast = g.asInt("Verein2");
    QVector<ZeilenBoxen> zeilen{boxen("3,1,,,,", 1), boxen("0,0,,,,", 2)};
    // Both flags are set as typing a score would set them: one asks for the rows to be stored, the
    // other for the standings to be computed.
    s.speichernOffen = s.berechnenOffen = true;
    QVERIFY(s.speichern(zeilen));
    db::Query t({{SpielplanVerz, "Tabellen"}},
                "SELECT Verein, Platz, GSpiele, GPlus, GTore, GGegen FROM Tabellen WHERE PlanID = ? AND "
                "Spieltag = 1 ORDER BY Platz",
                {plan});
    t.open();
    QCOMPARE(t.recordCount(), 4);
    QCOMPARE(t.asInt("Verein"), heim);
    // The 3 : 1 gives the home club place 1 with one game, 2 points and 3 : 1 goals. The two clubs
    // of the 0 : 0 have one point each, so the away club of the first game comes last.
    QCOMPARE((QList<int>{t.asInt("Platz"), t.asInt("GSpiele"), t.asInt("GPlus"), t.asInt("GTore"),
                         t.asInt("GGegen")}),
             (QList<int>{1, 1, 2, 3, 1}));
    t.last();
    QCOMPARE(t.asInt("Verein"), gast);
}

// The run ends between the results commit and the recomputation (the calculator throws where a
// crash would stop it): the stored note survives, and the next opening computes the standings.
void TestErgebnisSpeichern::abgebrocheneBerechnungWirdNachgeholt() {
    TempProgramFolder folder;
    const int plan = liga(false);
    // Sums the games played over all clubs of a day: 4 after two games, as each counts for both
    // clubs, and 0 while no standings are stored.
    auto spiele = [plan](int tag) {
        db::Query t({{SpielplanVerz, "Tabellen"}},
                    "SELECT SUM(GSpiele) AS n FROM Tabellen WHERE PlanID = ? AND Spieltag = ?", {plan, tag});
        t.open();
        return t.asInt("n");
    };
    {
        // The block ends this session before the next one opens, so only what is stored in the
        // tables can carry the pending computation over.
        ErgebnisSitzung s([](int, int, int) { throw std::runtime_error("Abbruch"); });
        s.initialisieren();
        QVector<ZeilenBoxen> zeilen{boxen("3,1,,,,", 1), boxen("0,0,,,,", 2)};
        s.speichernOffen = s.berechnenOffen = true;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, s.speichern(zeilen));
    }
    db::Query g({{SpielplanVerz, "Spielplan"}}, "SELECT ToreV1 FROM Spielplan WHERE PlanID = ? AND SpielNr = 1",
                {plan});
    g.open();
    QCOMPARE(g.asInt("ToreV1"), 3); // the results are stored
    QCOMPARE(spiele(1), 0);         // the standings are not
    QCOMPARE(vorgemerkteBerechnung(plan), qMakePair(1, 1));

    // This session uses the default calculator. Its opening finds the note 1-1, computes day 1 and
    // removes the note, which then reads as 0 and 0.
    ErgebnisSitzung neu;
    neu.initialisieren();
    QCOMPARE(spiele(1), 4);
    QCOMPARE(vorgemerkteBerechnung(plan), qMakePair(0, 0));
    // A save that computes at once leaves no note behind.
    QVector<ZeilenBoxen> zeilen{boxen("1,1,,,,", 1)};
    neu.speichernOffen = neu.berechnenOffen = true;
    QVERIFY(neu.speichern(zeilen));
    QCOMPARE(vorgemerkteBerechnung(plan), qMakePair(0, 0));
}

// A day's results and their standings are stored in one commit. Computed at once, the note of a
// pending computation is never written (its file stays as it was); a computation that fails, even
// after it wrote standings, leaves the results with the note and no standings of that run.
void TestErgebnisSpeichern::ergebnisseUndTabelleInEinemCommit_data() {
    // notiz stands for both ends of the noted range: 0 means that no note is left, 1 that day 1 is
    // noted.
    QTest::addColumn<bool>("scheitert");
    QTest::addColumn<int>("spiele");
    QTest::addColumn<int>("notiz");
    QTest::addColumn<bool>("notizDateiGleich");
    QTest::newRow("computed at once") << false << 4 << 0 << true;
    QTest::newRow("computation fails after writing") << true << 0 << 1 << false;
}

void TestErgebnisSpeichern::ergebnisseUndTabelleInEinemCommit() {
    QFETCH(bool, scheitert);
    QFETCH(int, spiele);
    QFETCH(int, notiz);
    QFETCH(bool, notizDateiGleich);
    TempProgramFolder folder;
    const int plan = liga(false);
    // The hash shows a changed content and the time of the last change shows a rewrite with the
    // same content, so a note that was written and deleted again is noticed too.
    auto dateiStand = [] {
        const QString path = db::tableFilePath(SpielplanVerz, "Neuberechnung");
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex() + ' ' +
               QByteArray::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
    };
    // The real computation runs first and the error comes after it, so standings have already been
    // written when the run fails and must be taken back.
    ErgebnisSitzung s([&](int p, int von, int bis) {
        TabelleBerechnen(p, von, bis);
        if (scheitert) throw std::runtime_error("Abbruch");
    });
    s.initialisieren();
    // Taken after the opening, so that a write by initialisieren() itself does not count as one by
    // the save.
    const QByteArray vorher = dateiStand();
    // File times are compared in milliseconds; the pause keeps a write by the save from getting
    // the same time as the state just taken.
    QTest::qSleep(20);
    QVector<ZeilenBoxen> zeilen{boxen("3,1,,,,", 1), boxen("0,0,,,,", 2)};
    s.speichernOffen = s.berechnenOffen = true;
    if (scheitert)
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, s.speichern(zeilen));
    else
        QVERIFY(s.speichern(zeilen));
    // The results are stored in both cases; only the standings and the note depend on whether the
    // computation succeeded.
    QCOMPARE(gespeichert(plan, 1).section(' ', 0, 1), QString("3 1"));
    db::Query t({{SpielplanVerz, "Tabellen"}},
                "SELECT SUM(GSpiele) AS n FROM Tabellen WHERE PlanID = ? AND Spieltag = 1", {plan});
    t.open();
    QCOMPARE(t.asInt("n"), spiele);
    QCOMPARE(vorgemerkteBerechnung(plan), qMakePair(notiz, notiz));
    QCOMPARE(dateiStand() == vorher, notizDateiGleich);
}

void TestErgebnisSpeichern::eroeffnung() {
    TempProgramFolder folder;
    liga(true, 0, 0);
    // A decision without a score on day 4 counts as a result; a postponed game on day 5 does not.
    sql(SpielplanVerz, "Spielplan",
        "UPDATE Spielplan SET ToreV1 = 0, ToreV2 = -7 WHERE PlanID = ? AND SpielNr = 7", {AktPlanID});
    // Game 10 is on day 5. With -3 on both sides it is "verl.", so the session must not open on
    // that later day.
    sql(SpielplanVerz, "Spielplan",
        "UPDATE Spielplan SET ToreV1 = -3, ToreV2 = -3 WHERE PlanID = ? AND SpielNr = 10", {AktPlanID});
    // Day 2 gets an ordinary score and is written last, so neither the first day with a result nor
    // the latest write may decide the opening day.
    sql(SpielplanVerz, "Spielplan",
        "UPDATE Spielplan SET ToreV1 = 1, ToreV2 = 1 WHERE PlanID = ? AND SpielNr = 3", {AktPlanID});
    ErgebnisSitzung s([](int, int, int) {});
    s.initialisieren();
    // Day 4 is the last with a result, through game 7, so the session opens there and its range
    // starts as that single day.
    QCOMPARE(s.aktSpieltag, 4);
    QCOMPARE(s.von, 4);
    QCOMPARE(s.bis, 4);
    QCOMPARE(ErsterErgSpieltag, 4);
    QCOMPARE(LetzterErgSpieltag, 4);
    QCOMPARE(s.siegpunkte, 3);
    const QVector<SpieltagInfo> tage = spieltagListe(AktPlanID, AktSpieltage);
    // The list is indexed by match day: six days need seven entries, and entry 0 stands for no day
    // and has no games.
    QCOMPARE(tage.size(), 7);
    QCOMPARE(tage[1].spiele, 2);
    QCOMPARE(tage[1].datum, QString("01.08.2026"));
    QCOMPARE(tage[2].datum, QString("08.08.2026"));
    QCOMPARE(tage[0].spiele, 0);
}

// The class with Q_OBJECT is declared in a .cpp, so the file generated by moc has to be included
// here, after the class is known.
ZELTRA_TEST_MAIN(TestErgebnisSpeichern)
#include "tst_entry_save.moc"
