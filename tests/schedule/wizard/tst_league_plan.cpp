// The league plan of the schedule wizard: counts, placing clubs with mirrored return rounds, the
// duplicate check, removing games, navigation and the free plan's days.
#include "schedule/wizard/league_plan.h"
#include "tests/support/test_main.h"

namespace {

// Club i gets number i, base number 100 + i and its number as name, so a game reads "1-2" in the
// checks and Stamm values can be told apart from club numbers: club 2 has 102.
QVector<EVereine> clubs(int n) {
    QVector<EVereine> v;
    for (int i = 1; i <= n; ++i)
        v << EVereine{i, 100 + i, QString::number(i), 0};
    return v;
}

// The tests rely on this order: a plan is created, gets its clubs, then shows day 1, which puts
// the slot on the home side of the first game. Clicks made with vereinSetzen start filling there.
SpielplanErfassung plan(QChar typ, int n) {
    SpielplanErfassung p;
    p.neu(typ, n);
    p.vereineSetzen(clubs(n));
    p.tagZeigen(1);
    return p;
}

// "1-2" for the game of row r, "-" for an empty one.
QString game(const SpielplanErfassung& p, int spielNr) {
    // Each side without a name reads as "_", so a half-filled game gives "1-_" and an empty one
    // "_-_". "?" means that no row carries the number, which is how a deleted game is told from an
    // emptied one.
    for (const PlanZeile& z : p.zeilen())
        if (z.SpielNr == spielNr)
            return (z.Name1.isEmpty() ? QStringLiteral("_") : z.Name1) + QLatin1Char('-') +
                   (z.Name2.isEmpty() ? QStringLiteral("_") : z.Name2);
    return QStringLiteral("?");
}

int dayOf(const SpielplanErfassung& p, int spielNr) {
    for (const PlanZeile& z : p.zeilen())
        if (z.SpielNr == spielNr) return z.Spieltag;
    // -1 stands for a missing row. It differs from day 0, which a game removed from a free plan
    // still reports.
    return -1;
}

} // namespace

// Qt Test calls the private slots in turn and pairs a slot with its _data function by name,
// running it once per data row. Each test builds its own plan, so none depends on what another
// left behind.
class TestWizardPlan : public QObject {
    Q_OBJECT
private slots:
    void counts_data();
    void counts();
    void standardMirror();
    void duplicateRefused();
    void doubleRoundMirrors();
    void fiveClubsReturnDay();
    void sameClubBothSidesEmptied();
    void homeSlotRefusesTheAwayClub_data();
    void homeSlotRefusesTheAwayClub();
    void editedPlanNeverPairsAClubWithItself_data();
    void editedPlanNeverPairsAClubWithItself();
    void busyClubIgnored();
    void completeOnce();
    void removeFreesPairing();
    void navigationStaysInFirstHalf();
    void clubNamesRefreshedByNumber();
    void freePlanAllowsRepeats();
    void freePlanDays();
    void playedGameLocked();
};

void TestWizardPlan::counts_data() {
    QTest::addColumn<QChar>("typ");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("tage");
    QTest::addColumn<int>("proTag");
    QTest::addColumn<int>("gesamt");
    QTest::addColumn<int>("erfassTage");
    // With typ S the clubs meet twice: an even n gives 2(n - 1) days, an odd n gives 2n because
    // one club rests each day. Three clubs thus need 6 days of one game. Only the first half is
    // entered by hand, here 3 days.
    QTest::newRow("S3") << QChar('S') << 3 << 6 << 1 << 6 << 3;
    QTest::newRow("S4") << QChar('S') << 4 << 6 << 2 << 12 << 3;
    QTest::newRow("S18") << QChar('S') << 18 << 34 << 9 << 306 << 17;
    QTest::newRow("S24") << QChar('S') << 24 << 46 << 12 << 552 << 23;
    // Typ D doubles the S season, so just a quarter of the days is entered: five clubs give 20
    // days of 2 games, 40 in all, and 5 days to enter.
    QTest::newRow("D5") << QChar('D') << 5 << 20 << 2 << 40 << 5;
    QTest::newRow("D6") << QChar('D') << 6 << 20 << 3 << 60 << 5;
    // Typ E starts with a single day of n / 2 games, rounded down, and mirrors nothing.
    QTest::newRow("E7") << QChar('E') << 7 << 1 << 3 << 3 << 1;
}

void TestWizardPlan::counts() {
    QFETCH(QChar, typ);
    QFETCH(int, n);
    QFETCH(int, tage);
    QFETCH(int, proTag);
    QFETCH(int, gesamt);
    QFETCH(int, erfassTage);
    SpielplanErfassung p;
    p.neu(typ, n);
    QCOMPARE(p.anzSpieltage(), tage);
    QCOMPARE(p.spieleProTag(), proTag);
    QCOMPARE(p.spieleGesamt(), gesamt);
    QCOMPARE(p.erfassTage(), erfassTage);
    QCOMPARE(p.zeilen().size(), gesamt);
    // Row r is game r + 1 on day r div games-per-day + 1.
    QCOMPARE(p.zeilen().last().SpielNr, gesamt);
    // Worked for S4: the last game is 12 with 2 games a day, so (12 - 1) / 2 + 1 gives day 6.
    // Integer division keeps both games of a day together.
    QCOMPARE(p.zeilen().last().Spieltag, (gesamt - 1) / proTag + 1);
}

void TestWizardPlan::standardMirror() {
    SpielplanErfassung p = plan('S', 4);
    QCOMPARE(p.slotZeile(), 0);
    QVERIFY(p.slotHeim());
    QCOMPARE(p.vereinSetzen(1).art, SpielplanErfassung::Setzen::Gesetzt);
    // Four clubs have 3 first-half days of 2 games, so the mirror of game 1 is game 1 + 6 = 7. The
    // home club appears there on the away side before the game has its second club.
    QCOMPARE(game(p, 7), QStringLiteral("_-1")); // the mirror follows every click
    QVERIFY(!p.slotHeim());
    p.vereinSetzen(2);
    QCOMPARE(game(p, 1), QStringLiteral("1-2"));
    QCOMPARE(game(p, 7), QStringLiteral("2-1"));
    QCOMPARE(dayOf(p, 7), 4);
    // Rows are indexed from 0, so index 6 is game 7. Numbers and base numbers must swap sides
    // along with the names, or the mirrored row would show one club and store another.
    const PlanZeile& r = p.zeilen()[6];
    QCOMPARE(r.Verein1, 2);
    QCOMPARE(r.Stamm1, 102);
    QCOMPARE(r.Stamm2, 101);
    // matrix(home, away) gives the day of that pairing, so the two directions are separate
    // entries: 1-2 on day 1 and 2-1 on day 4.
    QCOMPARE(p.matrix(1, 2), 1);
    QCOMPARE(p.matrix(2, 1), 4);
    // One entered pairing counts twice, because the mirrored game is counted as well.
    QCOMPARE(p.erfassteSpiele(), 2);
    QCOMPARE(p.spieleText(), QStringLiteral("2 von 12 Spielen erfasst"));
    // The next free slot is the home side of game 2.
    QCOMPARE(p.slotZeile(), 1);
    QVERIFY(p.slotHeim());
}

void TestWizardPlan::duplicateRefused() {
    SpielplanErfassung p = plan('S', 4);
    p.vereinSetzen(1);
    p.vereinSetzen(2);
    QVERIFY(p.spieltagVor());
    // 2-1 is already taken by the mirror of game 1 on day 4, although no one clicked it there. The
    // check therefore has to cover mirrored games and report their day.
    p.vereinSetzen(2);
    const auto s = p.vereinSetzen(1);
    QCOMPARE(s.art, SpielplanErfassung::Setzen::Doppelt);
    QCOMPARE(s.doppeltTag, 4);
    QCOMPARE(s.heim, QStringLiteral("2"));
    QCOMPARE(s.auswaerts, QStringLiteral("1"));
    // A refusal takes back the first click too: game 3 and its mirror 9 lose both sides, the slot
    // returns to the first row of the day, and both clubs can be clicked again that day.
    QCOMPARE(game(p, 3), QStringLiteral("_-_"));
    QCOMPARE(game(p, 9), QStringLiteral("_-_"));
    QCOMPARE(p.erfassteSpiele(), 2);
    QCOMPARE(p.slotZeile(), 0);
    QVERIFY(!p.vereinBelegt(1));
    QVERIFY(!p.vereinBelegt(2));
    // The original pairing stays.
    QCOMPARE(game(p, 1), QStringLiteral("1-2"));
    QCOMPARE(p.matrix(1, 2), 1);
}

void TestWizardPlan::doubleRoundMirrors() {
    SpielplanErfassung p = plan('D', 4);
    QCOMPARE(p.spieleGesamt(), 24);
    p.vereinSetzen(1);
    p.vereinSetzen(2);
    // Four clubs in a double round have four blocks of 3 days, 6 games each. Game 1 is repeated in
    // games 7, 13 and 19 on days 4, 7 and 10, with the home side changing from block to block.
    QCOMPARE(game(p, 7), QStringLiteral("2-1"));
    QCOMPARE(dayOf(p, 7), 4);
    QCOMPARE(game(p, 13), QStringLiteral("1-2"));
    QCOMPARE(dayOf(p, 13), 7);
    QCOMPARE(game(p, 19), QStringLiteral("2-1"));
    QCOMPARE(dayOf(p, 19), 10);
    QCOMPARE(p.erfassteSpiele(), 4);
    // 2-1 is played on days 4 and 10, and the matrix keeps the earlier one.
    QCOMPARE(p.matrix(2, 1), 4);
}

void TestWizardPlan::fiveClubsReturnDay() {
    SpielplanErfassung p = plan('S', 5);
    QCOMPARE(p.anzSpieltage(), 10);
    QVERIFY(p.spieltagVor());
    QVERIFY(p.spieltagVor());
    QCOMPARE(p.anzeigeSpieltag(), 3);
    p.vereinSetzen(3);
    p.vereinSetzen(5);
    // tagZeilen holds indexes into zeilen(), not game numbers. Day 3 starts with game 5; five days
    // of 2 games later comes game 15, and (15 - 1) / 2 + 1 gives day 8.
    const int nr = p.zeilen()[p.tagZeilen().first()].SpielNr;
    QCOMPARE(dayOf(p, nr + 10), 8);
    QCOMPARE(game(p, nr + 10), QStringLiteral("5-3"));
    QCOMPARE(p.matrix(5, 3), 8);
}

void TestWizardPlan::sameClubBothSidesEmptied() {
    SpielplanErfassung p = plan('E', 4);
    p.vereinSetzen(1);
    // The second click on the same club empties just the away side. The home club stays and the
    // slot waits on the away side for another club.
    QCOMPARE(p.vereinSetzen(1).art, SpielplanErfassung::Setzen::Geleert);
    QCOMPARE(game(p, 1), QStringLiteral("1-_"));
    QVERIFY(!p.slotHeim());
}

// The home slot free while the away slot holds a club: that club clicked for the home slot empties
// the slot, as from the away slot, and another club still takes it.
void TestWizardPlan::homeSlotRefusesTheAwayClub_data() {
    QTest::addColumn<bool>("bearbeitet");
    QTest::newRow("free plan whose home club left the clubs") << false;
    QTest::newRow("edited plan with a stored game without home club") << true;
}

void TestWizardPlan::homeSlotRefusesTheAwayClub() {
    QFETCH(bool, bearbeitet);
    SpielplanErfassung p;
    // Both branches must lead to the same state, "_-2" with the slot on the home side, which plain
    // clicking does not reach because it fills the home side first.
    if (bearbeitet) {
        PlanZeile z;
        z.SpielNr = 1, z.Spieltag = 1;
        z.Verein2 = 2, z.Stamm2 = 102, z.Name2 = QStringLiteral("2");
        p.vereineSetzen(clubs(4));
        p.uebernehmen({z}, 1);
        p.tagZeigen(1);
    } else {
        p = plan('E', 4);
        p.vereinSetzen(4);
        p.vereinSetzen(2);
        QCOMPARE(game(p, 1), QStringLiteral("4-2"));
        // The shorter club list no longer has club 4, so its side of the game is emptied.
        // tagZeigen must follow, since the slot had moved on after the game was filled.
        p.vereineSetzen(clubs(3));
        p.tagZeigen(1);
    }
    QCOMPARE(game(p, 1), QStringLiteral("_-2"));
    QCOMPARE(p.slotZeile(), 0);
    QVERIFY(p.slotHeim());
    QCOMPARE(p.vereinSetzen(2).art, SpielplanErfassung::Setzen::Geleert);
    QCOMPARE(game(p, 1), QStringLiteral("_-2"));
    QVERIFY(p.slotHeim());
    QCOMPARE(p.vereinSetzen(3).art, SpielplanErfassung::Setzen::Gesetzt);
    QCOMPARE(game(p, 1), QStringLiteral("3-2"));
}

// A stored league taken up for editing: a club clicked for the other side of its own slot clears
// it, on a new game of a day as on a game whose other club was removed, on every day.
void TestWizardPlan::editedPlanNeverPairsAClubWithItself_data() {
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("neuesSpiel");
    QTest::newRow("new game on the first day") << 1 << true;
    QTest::newRow("new game on the last day") << 3 << true;
    QTest::newRow("game emptied on the first day") << 1 << false;
    QTest::newRow("game emptied on the last day") << 3 << false;
}

void TestWizardPlan::editedPlanNeverPairsAClubWithItself() {
    QFETCH(int, tag);
    QFETCH(bool, neuesSpiel);
    // Circle pairings of four clubs, as stored.
    const int pairs[3][2][2] = {{{1, 2}, {3, 4}}, {{1, 3}, {4, 2}}, {{4, 1}, {2, 3}}};
    QVector<PlanZeile> gespeichert;
    for (int d = 0; d < 3; ++d)
        for (const auto& g : pairs[d]) {
            PlanZeile z;
            // Numbers run on across the days: games 1 and 2 on day 1, 3 and 4 on day 2, 5 and 6 on
            // day 3.
            z.SpielNr = int(gespeichert.size()) + 1;
            z.Verein1 = g[0], z.Verein2 = g[1];
            z.Stamm1 = 100 + g[0], z.Stamm2 = 100 + g[1];
            z.Name1 = QString::number(g[0]), z.Name2 = QString::number(g[1]);
            z.Spieltag = d + 1;
            gespeichert << z;
        }
    SpielplanErfassung p;
    p.vereineSetzen(clubs(4));
    p.uebernehmen(gespeichert, 3);
    p.tagZeigen(tag);
    if (neuesSpiel) {
        p.spielHinzufuegen();
    } else {
        QCOMPARE(p.spielEntfernen(0, false).art, SpielplanErfassung::Entfernen::Entfernt);
        // A game removed from a plan taken up this way leaves its day, so a new game has to be
        // added to get a free slot.
        p.spielHinzufuegen();
    }
    // In the new-game rows this club already plays on the shown day. The click is still accepted,
    // as a plan taken over with uebernehmen does not limit a club to one game a day.
    const int club = pairs[tag - 1][0][0];
    QCOMPARE(p.vereinSetzen(club).art, SpielplanErfassung::Setzen::Gesetzt);
    QCOMPARE(p.vereinSetzen(club).art, SpielplanErfassung::Setzen::Geleert);
    for (const PlanZeile& z : p.zeilen())
        QVERIFY2(
            z.Verein1 != z.Verein2 || z.Name1.isEmpty() || z.Name2.isEmpty(),
            qPrintable(QStringLiteral("game %1 pairs club %2 with itself").arg(z.SpielNr).arg(z.Verein1)));
    // The other club still takes the slot.
    const int andere = pairs[tag - 1][0][1];
    QCOMPARE(p.vereinSetzen(andere).art, SpielplanErfassung::Setzen::Gesetzt);
    // The added game is found by the highest number. On day 1 it must read "1-2" at the end, on
    // day 3 "4-1", which shows that the emptied slot kept its home club.
    int neu = 0;
    for (const PlanZeile& z : p.zeilen())
        neu = qMax(neu, z.SpielNr);
    QCOMPARE(game(p, neu), QString::number(club) + "-" + QString::number(andere));
}

void TestWizardPlan::busyClubIgnored() {
    SpielplanErfassung p = plan('S', 4);
    p.vereinSetzen(1);
    p.vereinSetzen(2);
    QVERIFY(p.vereinBelegt(1));
    // In a mirrored plan a club plays once a day, so a busy club is ignored: the result is Nichts
    // and game 2 stays empty.
    QCOMPARE(p.vereinSetzen(1).art, SpielplanErfassung::Setzen::Nichts);
    QCOMPARE(game(p, 2), QStringLiteral("_-_"));
    // A club without a name takes no slot.
    QVector<EVereine> v = clubs(4);
    v[3].Name.clear();
    p.vereineSetzen(v);
    QCOMPARE(p.vereinSetzen(4).art, SpielplanErfassung::Setzen::Nichts);
}

void TestWizardPlan::completeOnce() {
    // Circle pairings of four clubs for days 1 to 3.
    const int pairs[3][2][2] = {{{1, 2}, {3, 4}}, {{1, 3}, {4, 2}}, {{4, 1}, {2, 3}}};
    SpielplanErfassung p = plan('S', 4);
    int meldungen = 0;
    for (int d = 0; d < 3; ++d) {
        if (d) QVERIFY(p.spieltagVor());
        for (const auto& g : pairs[d]) {
            // A home club alone never completes the plan. Only the away click of the sixth game
            // may report it, and adding up the flags shows that it is reported once and not on
            // each later check.
            QVERIFY(!p.vereinSetzen(g[0]).vollstaendig);
            const auto s = p.vereinSetzen(g[1]);
            QCOMPARE(s.art, SpielplanErfassung::Setzen::Gesetzt);
            meldungen += s.vollstaendig;
        }
    }
    QCOMPARE(meldungen, 1);
    QCOMPARE(p.spieleText(), QStringLiteral("12 von 12 Spielen erfasst"));
    // With no free side left on the day there is no slot, which is reported as row -1.
    QCOMPARE(p.slotZeile(), -1);
    QCOMPARE(p.prozentErfasst(), 100);
    QVERIFY(!p.spieltagVor()); // day 3 is the last one entered
}

void TestWizardPlan::removeFreesPairing() {
    SpielplanErfassung p = plan('S', 4);
    p.vereinSetzen(1);
    p.vereinSetzen(2);
    // One removal empties both sides of the game and of its mirror, and clears both matrix entries
    // to 0, the value for a pairing without a day.
    QCOMPARE(p.spielEntfernen(0, false).art, SpielplanErfassung::Entfernen::Entfernt);
    QCOMPARE(game(p, 1), QStringLiteral("_-_"));
    QCOMPARE(game(p, 7), QStringLiteral("_-_"));
    QCOMPARE(p.matrix(1, 2), 0);
    QCOMPARE(p.matrix(2, 1), 0);
    QCOMPARE(p.erfassteSpiele(), 0);
    // An empty cell does nothing.
    QCOMPARE(p.spielEntfernen(1, true).art, SpielplanErfassung::Entfernen::Nichts);
    // The pairing may now be entered on another day.
    p.spieltagVor();
    p.vereinSetzen(2);
    QCOMPARE(p.vereinSetzen(1).art, SpielplanErfassung::Setzen::Gesetzt);
    // The reversed pairing goes to day 2 and its mirror three days later to day 5. A leftover
    // matrix entry from the removed game would have made this click a duplicate.
    QCOMPARE(p.matrix(2, 1), 2);
    QCOMPARE(p.matrix(1, 2), 5);
}

void TestWizardPlan::navigationStaysInFirstHalf() {
    SpielplanErfassung p = plan('S', 6);
    // The navigation calls return whether the shown day changed, so going back from day 1 gives
    // false. Six clubs have 10 days, but going forward ends at day 5, because days 6 to 10 are
    // filled by mirroring.
    QVERIFY(!p.ersterSpieltag());
    QVERIFY(!p.spieltagZurueck());
    QVERIFY(p.letzterSpieltag());
    QCOMPARE(p.anzeigeSpieltag(), 5);
    QVERIFY(!p.spieltagVor());
    QVERIFY(!p.letzterSpieltag());
    QVERIFY(p.spieltagZurueck());
    QCOMPARE(p.anzeigeSpieltag(), 4);
    QVERIFY(p.ersterSpieltag());
    QCOMPARE(p.anzeigeSpieltag(), 1);
    QCOMPARE(p.tagZeilen().size(), 3);
}

void TestWizardPlan::clubNamesRefreshedByNumber() {
    SpielplanErfassung p = plan('S', 4);
    p.vereinSetzen(1);
    p.vereinSetzen(2);
    QVector<EVereine> v = clubs(4);
    // Club 1 keeps its number but gets another name and base number. Games already entered are
    // matched by the number, so game 1 and its mirror 7 both take over the new values.
    v[0] = EVereine{1, 555, QStringLiteral("Neu"), 0};
    p.vereineSetzen(v);
    QCOMPARE(game(p, 1), QStringLiteral("Neu-2"));
    QCOMPARE(game(p, 7), QStringLiteral("2-Neu"));
    QCOMPARE(p.zeilen()[6].Stamm2, 555);
}

void TestWizardPlan::freePlanAllowsRepeats() {
    SpielplanErfassung p = plan('E', 4);
    QCOMPARE(p.tagZeilen().size(), 2);
    p.vereinSetzen(1);
    p.vereinSetzen(2);
    // In a free plan a club is never busy after a game, so the same two clubs can meet again on
    // the same day.
    QVERIFY(!p.vereinBelegt(1));
    p.vereinSetzen(1);
    QCOMPARE(p.vereinSetzen(2).art, SpielplanErfassung::Setzen::Gesetzt);
    QCOMPARE(game(p, 2), QStringLiteral("1-2"));
    QCOMPARE(p.spieleText(), QStringLiteral("2 Spiele erfasst"));
    QCOMPARE(p.zeilen().size(), 2); // no mirrors
    p.spielHinzufuegen();
    QCOMPARE(p.zeilen().last().SpielNr, 3);
    // Rows 0 and 1 are full, so the slot moves to the added third row.
    QCOMPARE(p.slotZeile(), 2);
}

void TestWizardPlan::freePlanDays() {
    SpielplanErfassung p = plan('E', 4);
    p.vereinSetzen(1);
    p.vereinSetzen(2);
    p.spieltagHinzufuegen();
    QCOMPARE(p.anzSpieltage(), 2);
    QCOMPARE(p.erfassTage(), 2);
    QCOMPARE(p.anzeigeSpieltag(), 2);
    QCOMPARE(p.tagZeilen().size(), 1); // an empty day gets its first empty game
    QCOMPARE(p.zeilen().last().SpielNr, 3);
    p.vereinSetzen(3);
    p.vereinSetzen(4);
    p.spieltagHinzufuegen();
    p.vereinSetzen(4);
    p.vereinSetzen(1);
    // Deleting day 2 moves day 3 up.
    p.ersterSpieltag();
    p.spieltagVor();
    p.spieltagLoeschen();
    QCOMPARE(p.anzSpieltage(), 2);
    QCOMPARE(p.anzeigeSpieltag(), 1);
    // The moved game keeps its number 4 while its day drops from 3 to 2. Game 3 went with the
    // deleted day, and the gap in the numbers is not closed.
    QCOMPARE(game(p, 4), QStringLiteral("4-1"));
    QCOMPARE(dayOf(p, 4), 2);
    QCOMPARE(game(p, 3), QStringLiteral("?"));
    // Deleting the only day leaves none; day 1 is shown with a new empty game.
    SpielplanErfassung q = plan('E', 4);
    q.spieltagLoeschen();
    QCOMPARE(q.anzSpieltage(), 0);
    // The shown day stays at 1 although the plan now counts 0 days, so there is still a row to
    // click into.
    QCOMPARE(q.anzeigeSpieltag(), 1);
    QCOMPARE(q.tagZeilen().size(), 1);
}

void TestWizardPlan::playedGameLocked() {
    QVector<PlanZeile> rows;
    // The last field marks a played game: game 1 is played, game 2 is not. Here the rows are taken
    // over before the clubs are set, the reverse of the tests above.
    rows << PlanZeile{1, "1", "2", 1, 2, 101, 102, 1, true}
         << PlanZeile{2, "3", "4", 3, 4, 103, 104, 1, false};
    SpielplanErfassung p;
    p.uebernehmen(rows, 1);
    p.vereineSetzen(clubs(4));
    p.tagZeigen(1);
    QVERIFY(p.freierPlan());
    // The played game refuses removal with its own result, Gespielt, which a caller can tell from
    // Nichts for an empty cell.
    QCOMPARE(p.spielEntfernen(0, true).art, SpielplanErfassung::Entfernen::Gespielt);
    const auto e = p.spielEntfernen(1, false);
    QCOMPARE(e.art, SpielplanErfassung::Entfernen::Entfernt);
    QCOMPARE(e.spielNr, 2);
    // The row itself remains with day 0, so dayOf finds it and does not return -1. It no longer
    // counts as entered, which leaves the played game alone.
    QCOMPARE(dayOf(p, 2), 0); // belongs to no day any more
    QCOMPARE(p.erfassteSpiele(), 1);
}

ZELTRA_TEST_MAIN(TestWizardPlan)
#include "tst_league_plan.moc"
