// Swapping two games of a stored league: both pairings with their return games change places,
// also when they share a club, and the master numbers go with the clubs; a result of any kind
// refuses a swap.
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
    // Sorting by SpielNr makes the position in the text the game number: in "2-3,1-2" game 1 is
    // 2-3. Without it the database could return the rows in another order and the comparisons
    // would mean nothing.
    db::Query q({{SpielplanVerz, "Spielplan"}},
                "SELECT Verein1, Verein2 FROM Spielplan WHERE PlanID = ? ORDER BY SpielNr", {plan});
    q.open();
    QStringList r;
    // The end is tested before the first row is read, so a plan without games gives an empty text.
    for (; !q.eof(); q.next())
        r << QStringLiteral("%1-%2").arg(q.asInt("Verein1")).arg(q.asInt("Verein2"));
    return r.join(QLatin1Char(','));
}

// Games whose master numbers do not belong to their clubs.
int falscheStammNr(int plan, const QList<int>& stamm) {
    // The whole plan is read, not just the swapped games, so a master number damaged in an
    // uninvolved game is counted too.
    db::Query q({{SpielplanVerz, "Spielplan"}},
                "SELECT Verein1, Verein2, Verein1Stamm, Verein2Stamm FROM Spielplan WHERE PlanID = ?",
                {plan});
    q.open();
    int falsch = 0;
    // Club numbers start at 1 and the list at 0, hence the minus 1: club 3 is looked up at index
    // 2. A number outside the list yields 0 from value(). A game counts once even if both of its
    // sides are wrong.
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
    void resultRefusesEverySwap_data();
    void resultRefusesEverySwap();
};

void TestHomeRight::swapTwoGames_data() {
    // The games as "home-away" on days 1, 2, ... in game-number order; the two game numbers
    // swapped; the pairings afterwards.
    QTest::addColumn<QStringList>("spiele");
    QTest::addColumn<int>("erstes");
    QTest::addColumn<int>("zweites");
    QTest::addColumn<QString>("danach");
    // Club 2 plays in both games. Games 1 and 2 exchange 1-2 and 2-3, and their return games 3 and
    // 4 exchange 2-1 and 3-2, so all four entries differ afterwards.
    QTest::newRow("away club of the first is home club of the second")
        << QStringList{"1-2", "2-3", "2-1", "3-2"} << 1 << 2 << "2-3,1-2,3-2,2-1";
    QTest::newRow("home club of the first is away club of the second")
        << QStringList{"2-3", "1-2", "3-2", "2-1"} << 1 << 2 << "1-2,2-3,2-1,3-2";
    QTest::newRow("same home club") << QStringList{"1-2", "1-3", "2-1", "3-1"} << 1 << 2 << "1-3,1-2,3-1,2-1";
    QTest::newRow("same away club") << QStringList{"1-3", "2-3", "3-1", "3-2"} << 1 << 2 << "2-3,1-3,3-2,3-1";
    // Game 3 is the return of game 1, so there is no second pair to move: 1-2 and 2-1 change
    // places, while games 2 and 4 keep 3-4 and 4-3.
    QTest::newRow("a game with its own return game")
        << QStringList{"1-2", "3-4", "2-1", "4-3"} << 1 << 3 << "2-1,3-4,1-2,4-3";
    QTest::newRow("no club in common")
        << QStringList{"1-2", "3-4", "2-1", "4-3"} << 1 << 2 << "3-4,1-2,4-3,2-1";
    // Same league as in the first row with the numbers given as 2 and 1; the outcome must not
    // depend on their order.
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
    // "2-3" is split at the hyphen into home club 2 and away club 3. Each game gets its own day, i
    // + 1, so list order, day order and game-number order agree.
    for (int i = 0; i < spiele.size(); ++i)
        b.match(i + 1, spiele[i].section('-', 0, 0).toInt(), spiele[i].section('-', 1, 1).toInt());
    const int plan = b.build();
    // Confirms the starting order first; otherwise erstes and zweites could point at other
    // pairings than the row intends.
    QCOMPARE(paarungen(plan), spiele.join(QLatin1Char(',')));
    QVERIFY(pbearb::spieleTauschen(plan, erstes, zweites).ok);
    QCOMPARE(paarungen(plan), danach);
    // The pairings alone would still look right if only Verein1 and Verein2 had moved, so the
    // master number columns are checked against the clubs separately.
    QCOMPARE(falscheStammNr(plan, b.masterNumbers()), 0);
}

void TestHomeRight::resultRefusesEverySwap_data() {
    // The result of the return game 2-1 (game 3); whether the swaps go ahead.
    QTest::addColumn<QString>("ergebnis");
    QTest::addColumn<bool>("getauscht");
    QTest::newRow("ohne Ergebnis") << "" << true;
    QTest::newRow("verlegt") << "verl." << true;
    QTest::newRow("ausgefallen") << "ausg." << true;
    QTest::newRow("gespielt") << "2:1" << false;
    // A goalless draw is a played game, so two zeros must not pass for "no result".
    QTest::newRow("torlos") << "0:0" << false;
    QTest::newRow("Heim gewertet") << "X:0" << false;
    QTest::newRow("Gast gewertet") << "0:X" << false;
    QTest::newRow("beide verloren gewertet") << "X:X" << false;
}

void TestHomeRight::resultRefusesEverySwap() {
    QFETCH(QString, ergebnis);
    QFETCH(bool, getauscht);
    const QStringList spiele{"1-2", "3-4", "2-1", "4-3"};
    // Both operations run on the same fixture. Folder and league are created anew in each pass, so
    // the second never sees pairings changed by the first.
    for (const bool beideSpiele : {true, false}) {
        TempProgramFolder folder;
        LeagueBuilder b(4);
        for (int i = 0; i < spiele.size(); ++i)
            b.match(i + 1, spiele[i].section('-', 0, 0).toInt(), spiele[i].section('-', 1, 1).toInt());
        if (!ergebnis.isEmpty()) b.result(3, 2, 1, ergebnis);
        const int plan = b.build();
        // The swap names games 1 and 2, or game 1 alone, while the result sits on game 3. A
        // refusal therefore proves that the return game is examined as well.
        const pbearb::TauschErgebnis e =
            beideSpiele ? pbearb::spieleTauschen(plan, 1, 2) : pbearb::heimrechtTauschen(plan, 1);
        QCOMPARE(e.ok, getauscht);
        const QString vorher = spiele.join(QLatin1Char(','));
        const QString danach =
            beideSpiele ? QStringLiteral("3-4,1-2,4-3,2-1") : QStringLiteral("2-1,3-4,1-2,4-3");
        // After a refusal the old order must still be stored in full; a swap that wrote one game
        // before noticing the result would fail here.
        QCOMPARE(paarungen(plan), getauscht ? danach : vorher);
        if (!getauscht)
            QCOMPARE(e.meldung,
                     beideSpiele
                         ? QStringLiteral("Es wurden für mindestens eines\nder zu tauschenden Spiele "
                                          "bereits\nErgebnisse erfasst!\n\nDie Spiele können nicht "
                                          "getauscht werden !")
                         : QStringLiteral("Für ein Spiel wurde bereits ein Ergebnis erfasst !\nSpielnummer: "
                                          "3\n\nDas Heimrecht kann nicht getauscht werden !"));
    }
}

ZELTRA_TEST_MAIN(TestHomeRight)
#include "tst_home_right.moc"
