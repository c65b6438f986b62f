/*
 * Tests how the cup model reads a plan back and works out which teams still wait for a game. The
 * pool rows describe a plan as short texts; anwenden turns them into CupBuilder calls, build()
 * produces the plan, and its games and rounds are then read back and compared as team counts and
 * as pool text. storedByes goes through the result logic instead and compares the stored bye rows
 * and bye texts before and after a first result. Winner marks and placeholder texts are checked by
 * direct calls that need no plan.
 */
#include "core/globals.h"
#include "cup/model/cup_model.h"
#include "cup/results/results_logic.h"
#include "platform/db/sql.h"
#include "tests/support/cup_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

using testsupport::CupBuilder;
using testsupport::TempProgramFolder;

namespace {

// "g:h-a,..." pairs, "g:h-a,..." references, "g:score,..." results.
void anwenden(CupBuilder& b, const QString& paare, const QString& refs, const QString& erg) {
    // Skipping empty parts lets an empty argument add nothing; split would otherwise return one
    // empty part, and g[1] would be out of range.
    for (const QString& p : paare.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList g = p.split(QLatin1Char(':'));
        const QStringList v = g[1].split(QLatin1Char('-'));
        b.pair(g[0].toInt(), v[0].toInt(), v[1].toInt());
    }
    // A 0 leaves that side without a reference: the pair "2:3-0" with the reference "2:0-1" gives
    // game 2 club 3 at home and the winner of game 1 away.
    for (const QString& p : refs.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList g = p.split(QLatin1Char(':'));
        const QStringList v = g[1].split(QLatin1Char('-'));
        b.refs(g[0].toInt(), v[0].toInt(), v[1].toInt());
    }
    for (const QString& p : erg.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The split is made at the first colon, because the score has one of its own: "1:2:1" is
        // game 1 with the result "2:1".
        const int k = int(p.indexOf(QLatin1Char(':')));
        b.result(p.left(k).toInt(), p.mid(k + 1));
    }
}

// The PSpielFrei rows of a round as "staff/stamm".
QStringList freiZeilen(int plan, int r) {
    // Ordering by LfdNr makes the stored sequence part of the comparison, so callers check the
    // order of the clubs as well as their presence.
    db::Query q(
        {{SpielplanVerz, "PSpielFrei"}},
        "SELECT VereinStaff, VereinStamm FROM PSpielFrei WHERE PlanID = ? AND Runde = ? ORDER BY LfdNr",
        {plan, r});
    QStringList out;
    for (q.open(); !q.eof(); q.next())
        out << QStringLiteral("%1/%2").arg(q.asInt("VereinStaff")).arg(q.asInt("VereinStamm"));
    return out;
}

} // namespace

// Qt Test calls a slot once per row of the slot with the same name plus _data, so a new case for
// winnerMarks or pools needs a row and no new code.
class TestCupModel : public QObject {
    Q_OBJECT
private slots:
    void winnerMarks_data();
    void winnerMarks();
    void pools_data();
    void pools();
    void storedByes();
    void placeholderText();
};

// Negative goals are states, not scores: -1 no result, -3 postponed, -5 cancelled, -7 an X. An X
// wins against 0 although -7 is the smaller number, so comparing the two values alone would mark
// the wrong side.
void TestCupModel::winnerMarks_data() {
    QTest::addColumn<int>("t1");
    QTest::addColumn<int>("t2");
    QTest::addColumn<QString>("mark");
    QTest::newRow("home ahead") << 3 << 1 << "H";
    QTest::newRow("away ahead") << 0 << 2 << "A";
    QTest::newRow("draw") << 1 << 1 << "";
    QTest::newRow("no result") << -1 << -1 << "";
    QTest::newRow("postponed") << -3 << -3 << "";
    QTest::newRow("cancelled") << -5 << -5 << "";
    QTest::newRow("X at home") << -7 << 0 << "H";
    QTest::newRow("X away") << 0 << -7 << "A";
    // Equal values give no mark in the rows above; two X are the exception and count for the away
    // side.
    QTest::newRow("X against X") << -7 << -7 << "A";
}

void TestCupModel::winnerMarks() {
    QFETCH(int, t1);
    QFETCH(int, t2);
    QFETCH(QString, mark);
    QCOMPARE(pokal::SiegerMarke(t1, t2), mark);
}

void TestCupModel::pools_data() {
    QTest::addColumn<int>("clubs");
    QTest::addColumn<QList<int>>("rounds");
    QTest::addColumn<QString>("paare");
    QTest::addColumn<QString>("refs");
    QTest::addColumn<QString>("erg");
    QTest::addColumn<int>("noTermine");
    QTest::addColumn<int>("runde");
    QTest::addColumn<QString>("teamsByes"); // "teams/byes" of every round
    QTest::addColumn<QString>("pool");

    // Five clubs play one game, then two, then one. Round 1 leaves 5 - 2 = 3 byes; its winner and
    // those three make 4 teams, which fill both games of round 2, and 2 teams remain for the last
    // game: "5/3 4/0 2/0".
    const QList<int> r5{1, 2, 1};
    QTest::newRow("round 1: the clubs without a game") << 5 << r5 << "1:1-2"
                                                       << ""
                                                       << "" << 0 << 1 << "5/3 4/0 2/0"
                                                       << "Verein 3, Verein 4, Verein 5";
    QTest::newRow("round 1 unpaired: everybody") << 5 << r5 << ""
                                                 << ""
                                                 << "" << 0 << 1 << "5/3 4/0 2/0"
                                                 << "Verein 1, Verein 2, Verein 3, Verein 4, Verein 5";
    QTest::newRow("round 1: away club of a game without home club is free")
        << 5 << r5 << "1:0-2"
        << ""
        << "" << 0 << 1 << "5/3 4/0 2/0"
        << "Verein 1, Verein 2, Verein 3, Verein 4, Verein 5";
    QTest::newRow("round 2 while game 1 is open: its placeholder")
        << 5 << r5 << "1:1-2"
        << ""
        << "" << 0 << 2 << "5/3 4/0 2/0"
        << "Verein 3, Verein 4, Verein 5, Sieger Spiel 1";
    QTest::newRow("round 2 after a home win: the winner") << 5 << r5 << "1:1-2"
                                                          << ""
                                                          << "1:2:1" << 0 << 2 << "5/3 4/0 2/0"
                                                          << "Verein 1, Verein 3, Verein 4, Verein 5";
    QTest::newRow("round 2 after an away win by X") << 5 << r5 << "1:1-2"
                                                    << ""
                                                    << "1:0:X" << 0 << 2 << "5/3 4/0 2/0"
                                                    << "Verein 2, Verein 3, Verein 4, Verein 5";
    QTest::newRow("round 2: a placed placeholder is not in the pool") << 5 << r5 << "1:1-2,2:3-0"
                                                                      << "2:0-1"
                                                                      << "" << 0 << 2 << "5/3 4/0 2/0"
                                                                      << "Verein 4, Verein 5";
    QTest::newRow("a later round than the one being paired is empty") << 5 << r5 << "1:1-2"
                                                                      << ""
                                                                      << "" << 0 << 3 << "5/3 4/0 2/0"
                                                                      << "";
    QTest::newRow("a fully paired round without byes is empty")
        << 4 << QList<int>{2, 1} << "1:1-2,2:3-4,3:0-0"
        << "3:1-2"
        << "" << 0 << 1 << "4/0 2/0"
        << "";
    // The 2 in noTermine removes the Termine row of round 2, yet the totals stay "4/0" as in the
    // rows with all Termine.
    QTest::newRow("a round without Termine row counts its games")
        << 5 << r5 << "1:1-2"
        << ""
        << "" << 2 << 2 << "5/3 4/0 2/0"
        << "Verein 3, Verein 4, Verein 5, Sieger Spiel 1";
    // Six clubs: 6 - 2 = 4 byes, then 1 + 4 = 5 teams with one bye, then 2 + 1 = 3 teams with one
    // bye. Game 3 has the winner of game 1 at home and nobody away, so clubs 5 and 6 are both
    // still in the pool although the round has a single bye.
    QTest::newRow("byes in a paired round: the clubs waiting there")
        << 6 << QList<int>{1, 2, 1} << "1:1-2,2:3-4,3:0-0"
        << "3:1-0"
        << "" << 0 << 2 << "6/4 5/1 3/1"
        << "Verein 5, Verein 6";
}

void TestCupModel::pools() {
    QFETCH(int, clubs);
    QFETCH(QList<int>, rounds);
    QFETCH(QString, paare);
    QFETCH(QString, refs);
    QFETCH(QString, erg);
    QFETCH(int, noTermine);
    QFETCH(int, runde);
    QFETCH(QString, teamsByes);
    QFETCH(QString, pool);
    TempProgramFolder folder;
    CupBuilder b(clubs);
    b.rounds(rounds);
    if (noTermine) b.withoutTermine(noTermine);
    anwenden(b, paare, refs, erg);
    const int plan = b.build();
    const pokal::Spiele g = pokal::SpieleLesen(plan);
    const QVector<pokal::Runden> r = pokal::RundenLesen(plan, AktSpieltage, AktVereine);
    QStringList tb;
    // Rounds are numbered from 1, so entry 0 of the vector is left out of the text.
    for (int k = 1; k < r.size(); ++k)
        tb << QStringLiteral("%1/%2").arg(r[k].Teams).arg(r[k].Freilose);
    QCOMPARE(tb.join(QLatin1Char(' ')), teamsByes);
    const auto p = pokal::Pool(g, r, runde, pokal::LetzteGeplanteRunde(g, AktSpieltage));
    QCOMPARE(pokal::PoolText(p), pool);
}

void TestCupModel::storedByes() {
    TempProgramFolder folder;
    CupBuilder b(5);
    b.rounds({1, 2, 1}).pair(1, 1, 2);
    const int plan = b.build();
    // The list counts from 0 and the clubs from 1: m[2] is the master number of Verein 3.
    const QList<int> m = b.masterNumbers();
    pokal::ErgebnisLogik l;
    l.Oeffnen();
    // Shown and stored without input, the window writes no byes; they are stored with a result.
    QCOMPARE(freiZeilen(plan, 1), QStringList());
    l.PokalErgebnisseSpeichern();
    QCOMPARE(freiZeilen(plan, 1), QStringList());
    QChar x = QLatin1Char('x');
    // The X makes Verein 1 the winner of game 1. This one input must fill the bye rows of round 1
    // and also those of round 2, where the winner now waits.
    l.Taste(0, pokal::EndeHeim, x); // green table: X : 0
    l.PokalErgebnisseSpeichern();
    QCOMPARE(freiZeilen(plan, 1),
             (QStringList{QStringLiteral("3/%1").arg(m[2]), QStringLiteral("4/%1").arg(m[3]),
                          QStringLiteral("5/%1").arg(m[4])}));
    // The winner of game 1 waits in round 2 among the clubs, in position order.
    QCOMPARE(freiZeilen(plan, 2),
             (QStringList{QStringLiteral("1/%1").arg(m[0]), QStringLiteral("3/%1").arg(m[2]),
                          QStringLiteral("4/%1").arg(m[3]), QStringLiteral("5/%1").arg(m[4])}));
    QCOMPARE(freiZeilen(plan, 3), QStringList());
    // Sorted by Spieltag, the three rows are rounds 1 to 3, and each next() below moves on by one
    // round.
    db::Query t({{SpielplanVerz, "Termine"}},
                "SELECT spielfrei FROM Termine WHERE PlanID = ? ORDER BY Spieltag", {plan});
    t.open();
    QCOMPARE(t.asString("spielfrei"), QStringLiteral("Verein 3, Verein 4, Verein 5"));
    t.next();
    QCOMPARE(t.asString("spielfrei"), QStringLiteral("Verein 1, Verein 3, Verein 4, Verein 5"));
    t.next();
    QCOMPARE(t.asString("spielfrei"), QString());
}

void TestCupModel::placeholderText() {
    QCOMPARE(pokal::PlatzhalterNr(QStringLiteral("Sieger Spiel 12")), 12);
    // A number at the end is not enough: without the placeholder wording the result is 0, meaning
    // no game.
    QCOMPARE(pokal::PlatzhalterNr(QStringLiteral("Verein 12")), 0);
    // A joined text of three characters or fewer keeps its separator.
    QCOMPARE(pokal::PoolText({{QStringLiteral("A"), 1, 1}}), QStringLiteral("A, "));
    // "AB, " has four characters, so the separator is cut off here, while "A, " with three keeps
    // it.
    QCOMPARE(pokal::PoolText({{QStringLiteral("AB"), 1, 1}}), QStringLiteral("AB"));
}

// The test class with Q_OBJECT is declared in a .cpp, so the moc output has to be included after
// it.
ZELTRA_TEST_MAIN(TestCupModel)
#include "tst_cup_model.moc"
