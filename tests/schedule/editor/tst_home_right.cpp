// Swapping two games of a stored league: both pairings with their return games change places,
// also when they share a club, and the master numbers go with the clubs.
#include "core/globals.h"
#include "platform/db/sql.h"
#include "schedule/editor/home_right.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;

namespace {

// The pairings of the plan in game-number order, "1-2,2-3,...".
QString paarungen(int plan) {
    db::Query q({{SpielplanVerz, "Spielplan"}},
                "SELECT Verein1, Verein2 FROM Spielplan WHERE PlanID = ? ORDER BY SpielNr", {plan});
    q.open();
    QStringList r;
    for (; !q.eof(); q.next())
        r << QStringLiteral("%1-%2").arg(q.asInt("Verein1")).arg(q.asInt("Verein2"));
    return r.join(QLatin1Char(','));
}

// Games whose master numbers do not belong to their clubs.
int falscheStammNr(int plan, const QList<int>& stamm) {
    db::Query q({{SpielplanVerz, "Spielplan"}},
                "SELECT Verein1, Verein2, Verein1Stamm, Verein2Stamm FROM Spielplan WHERE PlanID = ?",
                {plan});
    q.open();
    int falsch = 0;
    for (; !q.eof(); q.next())
        if (q.asInt("Verein1Stamm") != stamm.value(q.asInt("Verein1") - 1) ||
            q.asInt("Verein2Stamm") != stamm.value(q.asInt("Verein2") - 1))
            ++falsch;
    return falsch;
}

} // namespace

class TestHomeRight : public QObject {
    Q_OBJECT
private slots:
    void swapTwoGames_data();
    void swapTwoGames();
};

void TestHomeRight::swapTwoGames_data() {
    // The games as "home-away" on days 1, 2, ... in game-number order; the two game numbers
    // swapped; the pairings afterwards.
    QTest::addColumn<QStringList>("spiele");
    QTest::addColumn<int>("erstes");
    QTest::addColumn<int>("zweites");
    QTest::addColumn<QString>("danach");
    QTest::newRow("away club of the first is home club of the second")
        << QStringList{"1-2", "2-3", "2-1", "3-2"} << 1 << 2 << "2-3,1-2,3-2,2-1";
    QTest::newRow("home club of the first is away club of the second")
        << QStringList{"2-3", "1-2", "3-2", "2-1"} << 1 << 2 << "1-2,2-3,2-1,3-2";
    QTest::newRow("same home club") << QStringList{"1-2", "1-3", "2-1", "3-1"} << 1 << 2 << "1-3,1-2,3-1,2-1";
    QTest::newRow("same away club") << QStringList{"1-3", "2-3", "3-1", "3-2"} << 1 << 2 << "2-3,1-3,3-2,3-1";
    QTest::newRow("a game with its own return game")
        << QStringList{"1-2", "3-4", "2-1", "4-3"} << 1 << 3 << "2-1,3-4,1-2,4-3";
    QTest::newRow("no club in common")
        << QStringList{"1-2", "3-4", "2-1", "4-3"} << 1 << 2 << "3-4,1-2,4-3,2-1";
    QTest::newRow("marked the other way round")
        << QStringList{"1-2", "2-3", "2-1", "3-2"} << 2 << 1 << "2-3,1-2,3-2,2-1";
}

void TestHomeRight::swapTwoGames() {
    QFETCH(QStringList, spiele);
    QFETCH(int, erstes);
    QFETCH(int, zweites);
    QFETCH(QString, danach);
    TempProgramFolder folder;
    LeagueBuilder b(4);
    for (int i = 0; i < spiele.size(); ++i)
        b.match(i + 1, spiele[i].section('-', 0, 0).toInt(), spiele[i].section('-', 1, 1).toInt());
    const int plan = b.build();
    QCOMPARE(paarungen(plan), spiele.join(QLatin1Char(',')));
    QVERIFY(pbearb::spieleTauschen(plan, erstes, zweites).ok);
    QCOMPARE(paarungen(plan), danach);
    QCOMPARE(falscheStammNr(plan, b.masterNumbers()), 0);
}

ZELTRA_TEST_MAIN(TestHomeRight)
#include "tst_home_right.moc"
