/*
 * Checks the league table calculation on two levels. The rule cases turn short texts into clubs
 * and matches, pass them to TabelleRechnen in memory and compare single values or the order of the
 * clubs. The later cases build a league in a temporary program folder, let TabelleBerechnen write
 * the Tabellen rows and read them back with SQL. There a snapshot of a full run from day 1 is
 * mostly the yardstick: after rows were spoiled, or when starting from a later day, the stored
 * rows must equal it again. The folder object has to exist before the league is built and last
 * until the slot ends.
 */
#include "core/globals.h"
#include "core/store/sql_table.h"
#include "core/competition/standings.h"
#include "platform/db/connection.h"
#include "platform/db/table.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QRegularExpression>

using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;

namespace {

// Clubs "4" with flags: "o3" club 3 outside, "d1=5" deduction, "k1=-3/0" goal corrections.
QVector<Vereine> clubs(int n, const QString& flags) {
    // Clubs are numbered 1 to n without gaps, so club nr sits at index nr - 1; the flags below
    // rely on that.
    QVector<Vereine> v;
    for (int i = 1; i <= n; ++i)
        v.append(Vereine{i, 100 + i, QStringLiteral("Verein %1").arg(i)});
    // The first letter selects the flag and the digits up to "=" the club. "k1=-3/0" gives club 1
    // with the value "-3/0"; "o3" has no "=", so the number is 3 and the value is empty. The club
    // number is not checked and has to lie within 1 to n.
    for (const QString& f : flags.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int nr = f.mid(1).section(QLatin1Char('='), 0, 0).toInt();
        const QString val = f.section(QLatin1Char('='), 1);
        Vereine& c = v[nr - 1];
        if (f.startsWith(QLatin1Char('o')))
            c.AusserKon = true;
        else if (f.startsWith(QLatin1Char('d')))
            c.Abzug = val.toInt();
        else if (f.startsWith(QLatin1Char('k'))) {
            // Goals come before the slash and goals against after it: "-3/0" takes three goals
            // away and leaves the goals against alone.
            c.KorrTore = val.section(QLatin1Char('/'), 0, 0).toInt();
            c.KorrGegen = val.section(QLatin1Char('/'), 1).toInt();
        }
    }
    return v;
}

// "day:home-away=score" joined by ";", score as LeagueBuilder takes it, "p1/p2" after it
// overrides the points (a ruling).
QVector<TabellenSpiel> matches(const QString& text, int w) {
    QVector<TabellenSpiel> r;
    // The score runs up to the first "p", so a result code must not contain that letter. It may be
    // empty, as in "1:1-2=", for a match without a result. In "1:1-2=1:1p0/0" the score is "1:1"
    // and the points are 0 and 0.
    static const QRegularExpression re(QStringLiteral("^(\\d+):(\\d+)-(\\d+)=([^p]*)(?:p(\\d+)/(\\d+))?$"));
    // Matches are numbered in the order of the text, across all days.
    int nr = 1;
    for (const QString& m : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const auto x = re.match(m.trimmed());
        // A mistyped case ends the whole program; skipping the match instead would test something
        // other than what the row says.
        if (!x.hasMatch()) qFatal("bad match %s", qPrintable(m));
        // The points for a win are needed here because the stored result holds points as well as
        // goals.
        const testsupport::StoredResult s = testsupport::storedResult(x.captured(4), w);
        TabellenSpiel t;
        t.Spieltag = x.captured(1).toInt();
        t.SpielNr = nr++;
        t.Verein1 = x.captured(2).toInt();
        t.Verein2 = x.captured(3).toInt();
        t.ToreV1 = s.ToreV1, t.ToreV2 = s.ToreV2;
        t.ToreV1Wert = s.ToreV1Wert, t.GToreV1Wert = s.GToreV1Wert;
        t.ToreV2Wert = s.ToreV2Wert, t.GToreV2Wert = s.GToreV2Wert;
        t.PktV1 = s.PktV1, t.PktV2 = s.PktV2;
        // A ruling replaces both clubs' points after the score was stored, so the goals still
        // count as played.
        if (!x.captured(5).isEmpty()) {
            t.PktV1 = x.captured(5).toInt();
            t.PktV2 = x.captured(6).toInt();
        }
        r.append(t);
    }
    return r;
}

// Finds a value by the name used in the checks. Place, previous place and goal quotient are
// members of the row itself; the counters are looked up by name in the calculation's own field
// list and read through its member pointers, so a counter in that list can be checked without a
// change here.
double fieldOf(const TabellenZeile& z, const QString& field) {
    if (field == QLatin1String("Platz")) return z.Platz;
    if (field == QLatin1String("PlatzVor")) return z.PlatzVor;
    // A row without a quotient yields a number that no check asks for, so a check on the quotient
    // fails instead of matching by chance.
    if (field == QLatin1String("GTorquotient")) return z.GTorquotient.value_or(-99999);
    for (const auto& f : tabellenZaehlerFelder())
        if (field == QLatin1String(f.name)) return z.z.*f.member;
    // Ends the program, so the function needs no return value for an unknown name.
    qFatal("unknown field %s", qPrintable(field));
}

// A snapshot of a competition's rows: (day, LfdNr order) -> the row's values.
QList<QVariantList> storedRows(int plan) {
    // Sorted by day and place, so two snapshots can be compared as lists even if the rows were
    // written in another order.
    db::Statement st(QStringLiteral("SELECT * FROM %1 WHERE PlanID = ? ORDER BY Spieltag, Platz")
                         .arg(SqlTabelle(SpielplanVerz, QStringLiteral("Tabellen"))),
                     {plan});
    QList<QVariantList> r;
    while (st.step()) {
        // Leaving out the first column keeps the comparison valid when rebuilt rows have other
        // running numbers.
        QVariantList row;
        for (int i = 1; i < st.columnCount(); ++i) // without LfdNr
            row << st.value(i);
        r << row;
    }
    return r;
}

// Counts the rows that meet a condition, or the whole table by default, since the condition "1" is
// true for each row. The condition goes into the SQL as text; values for its question marks are
// passed in p.
int rowCount(const QString& table, const QString& where = QStringLiteral("1"), const QVariantList& p = {}) {
    db::Statement st(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(SqlTabelle(SpielplanVerz, table), where), p);
    // COUNT(*) yields exactly one row even for an empty table, so the step needs no check.
    st.step();
    return st.value(0).toInt();
}

} // namespace

class TestStandings : public QObject {
    Q_OBJECT
private slots:
    // Each case: clubs, matches, the days computed, then checks "dN cM Field=value" or
    // "dN order=a,b,c" (the clubs by place).
    void rules_data() {
        // w is the points for a win; diff chooses goal difference, or the goal quotient when
        // false; n is the number of clubs, including those without a match.
        QTest::addColumn<int>("w");
        QTest::addColumn<bool>("diff");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("games");
        QTest::addColumn<QString>("checks");
        // Clubs 3 and 4 have not played and stand at 0:0, which beats club 2's 1:2 on goal
        // difference. They are level with each other, and on the first day the higher number then
        // comes first.
        QTest::newRow("win, 3 points")
            << 3 << true << 4 << ""
            << "1:1-2=2:1"
            << "d1 c1 GPlus=3 HPlus=3 GGew=1 HGew=1 GTore=2 HTore=2 GGegen=1 HGegen=1;"
               "d1 c2 GMinus=3 AMinus=3 GVerl=1 AVerl=1 ATore=1 AGegen=2 GSpiele=1 ASpiele=1;"
               "d1 order=1,4,3,2";
        QTest::newRow("win, 2 points") << 2 << true << 4 << ""
                                       << "1:1-2=0:1"
                                       << "d1 c2 GPlus=2 APlus=2 AGew=1; d1 c1 GMinus=2 HMinus=2 HVerl=1";
        QTest::newRow("draw") << 3 << true << 2 << ""
                              << "1:1-2=2:2"
                              << "d1 c1 GUnent=1 HUnent=1 GPlus=1 HPlus=1 HMinus=1 GMinus=1;"
                                 "d1 c2 AUnent=1 APlus=1 AMinus=1; d1 order=2,1";
        // Club 1 has 2 - 1 = 1 point like clubs 3 and 4, and the worst goal difference with 1:5.
        // It still leads, because it has no minus points and they have one each.
        QTest::newRow("minus points rank under 2 points") << 2 << true << 4 << "d1=1 k1=0/5"
                                                          << "1:1-2=1:0;1:3-4=9:9"
                                                          << "d1 c1 GPlus=1 GMinus=0; d1 order=1,4,3,2";
        // Again three clubs have one point, club 1 by 3 - 2. Without the minus points the goal
        // difference decides, and -4 puts club 1 behind the two at 0.
        QTest::newRow("minus points ignored under 3 points") << 3 << true << 4 << "d1=2 k1=0/5"
                                                             << "1:1-2=1:0;1:3-4=9:9"
                                                             << "d1 c1 GPlus=1 GGegen=5; d1 order=4,3,1,2";
        // A total never drops below 0 and the rest of the deduction waits: 3 points cover 3 of the
        // 5 on day 1, the open 2 come off the next win, leaving 1. The home and away points stay
        // untouched.
        QTest::newRow("deduction carried") << 3 << true << 3 << "d1=5"
                                           << "1:1-2=1:0;2:3-1=0:2"
                                           << "d1 c1 GPlus=0 HPlus=3; d2 c1 GPlus=1 APlus=3";
        // Club 1 scores 1 and owes 3, so its total is 0 with 2 still open; on day 2 it gets 0 + 4
        // - 2 = 2. Club 3's addition is taken at once: 1 + 2 = 3.
        QTest::newRow("correction carried")
            << 3 << true << 4 << "k1=-3/0 k3=2/0"
            << "1:1-2=1:0;1:3-4=1:1;2:3-1=0:4"
            << "d1 c1 GTore=0 HTore=1; d2 c1 GTore=2 ATore=4; d1 c3 GTore=3 HTore=1";
        // 3 - 2 = 1 on day 1, and still 1 after the 0:0 on day 2, which shows that the correction
        // is not taken twice.
        QTest::newRow("goals-against correction") << 3 << true << 2 << "k2=0/-2"
                                                  << "1:1-2=3:1;2:2-1=0:0"
                                                  << "d1 c2 GGegen=1 AGegen=3; d2 c2 GGegen=1";
        // A win awarded without a score brings the points and counts as a match, but adds no goals
        // on either side.
        QTest::newRow("X : 0") << 3 << true << 2 << ""
                               << "1:1-2=X:0"
                               << "d1 c1 GGew=1 HGew=1 GPlus=3 HPlus=3 GTore=0 GGegen=0;"
                                  "d1 c2 GVerl=1 AVerl=1 AMinus=3 GMinus=3 GTore=0; d1 order=1,2";
        QTest::newRow("0 : X")
            << 3 << true << 2 << ""
            << "1:1-2=0:X"
            << "d1 c2 GGew=1 AGew=1 APlus=3 GPlus=3; d1 c1 GVerl=1 HVerl=1 HMinus=3 GMinus=3";
        // Both clubs lose: each gets the minus points of a defeat and neither gets plus points.
        QTest::newRow("X : X") << 2 << true << 2 << ""
                               << "1:1-2=X:X"
                               << "d1 c1 GVerl=1 HVerl=1 GMinus=2 HMinus=2 GPlus=0 GSpiele=1;"
                                  "d1 c2 GVerl=1 AVerl=1 GMinus=2 AMinus=2 GPlus=0";
        // The points decide over the score here: a 1:1 with no points for either side counts as a
        // defeat for both, while the goals still enter the table.
        QTest::newRow("draw with 0 points") << 3 << true << 2 << ""
                                            << "1:1-2=1:1p0/0"
                                            << "d1 c1 GVerl=1 HVerl=1 GMinus=3 HMinus=3 GUnent=0 GTore=1;"
                                               "d1 c2 GVerl=1 AVerl=1 GMinus=3 AMinus=3";
        // The stored 1000 and -1000 mark a club with no goals against or none scored; they are not
        // what ranks. Club 1's 1:0 counts as 10:1 and is level with club 2's quotient of 10, so
        // club 2 leads by its ten goals.
        QTest::newRow("quotient: 1:0 against 10:1")
            << 3 << false << 4 << ""
            << "1:1-3=1:0;1:2-4=10:1"
            << "d1 order=2,1,4,3; d1 c2 GTorquotient=10; d1 c1 GTorquotient=1000; d1 c3 GTorquotient=-1000";
        // Both quotients are 1.58 in hundredths: the exact one ranks, the goals come after it.
        QTest::newRow("quotient: 27:17 above 49:31")
            << 3 << false << 4 << ""
            << "1:1-3=49:31;1:2-4=27:17"
            << "d1 order=2,1,3,4; d1 c1 GTorquotient=1.58064516129032; d1 c2 GTorquotient=1.58823529411765";
        QTest::newRow("quotient: clean sheet above 5:1") << 3 << false << 4 << ""
                                                         << "1:1-3=5:1;1:2-4=2:0"
                                                         << "d1 order=2,1,3,4";
        // On day 2 club 3 stands at 1:300 and club 4 at 0:0, both with one point because the
        // ruling gave none. The tiny positive quotient lifts club 3 above club 4, which had been
        // ahead on day 1.
        QTest::newRow("quotient: clean sheets by goals, 0:0 below the smallest quotient")
            << 3 << false << 6 << ""
            << "1:1-5=2:0;1:2-6=3:0;1:3-4=0:0;2:3-5=1:300p0/0"
            << "d1 order=2,1,4,3,5,6; d2 order=2,1,3,4,5,6";
        // The results of the first quotient case ranked by difference: among the losers club 3
        // with -1 is now ahead of club 4 with -9, whereas by quotient 1:10 beat 0:1.
        QTest::newRow("goal difference instead") << 3 << true << 4 << ""
                                                 << "1:1-3=1:0;1:2-4=10:1"
                                                 << "d1 order=2,1,3,4";
        // The match counts for the outside club alone; its opponent from the competition gets no
        // match, goals or points. The outside club is listed last.
        QTest::newRow("outside club at home")
            << 3 << true << 4 << "o3"
            << "1:3-1=0:5;1:2-4=1:1"
            << "d1 c3 GSpiele=1 HSpiele=1 GVerl=1 HVerl=1 GGegen=5 HMinus=3 GMinus=6;"
               "d1 c1 GSpiele=0 GTore=0 GPlus=0; d1 order=4,2,1,3";
        QTest::newRow("outside club away")
            << 3 << true << 4 << "o3"
            << "1:1-3=0:2"
            << "d1 c3 GSpiele=1 ASpiele=1 GGew=1 AGew=1 APlus=3 GPlus=3 ATore=2;"
               "d1 c1 GSpiele=0 GGegen=0; d1 order=4,2,1,3";
        // A negative correction of an outside club never takes its goals or goals against below 0;
        // the rest stays open for its next counted match, as inside the competition.
        QTest::newRow("outside club, negative correction") << 3 << true << 3 << "o3 k3=-3/-2"
                                                           << "1:3-1=1:0;2:1-3=1:4"
                                                           << "d1 c3 GTore=0 HTore=1 GGegen=0;"
                                                              "d2 c3 GTore=2 ATore=4 GGegen=0 AGegen=1";
        // A positive one is taken once the count reaches it.
        QTest::newRow("outside club, positive correction waits") << 3 << true << 3 << "o3 k3=2/0"
                                                                 << "1:3-1=1:0;2:1-3=0:4"
                                                                 << "d1 c3 GTore=1; d2 c3 GTore=7";
        // A deduction as large as the points is taken in full, leaving 0.
        QTest::newRow("outside club, deduction equal to its points")
            << 3 << true << 3 << "o3 d3=3"
            << "1:3-1=1:0;2:1-3=0:1"
            << "d1 c3 GPlus=0 HPlus=3; d2 c3 GPlus=3";
        // A match between two outside clubs counts for both. Club 1 has not played but stays
        // first, because being inside the competition ranks before points.
        QTest::newRow("two outside clubs count for both")
            << 3 << true << 3 << "o2 o3"
            << "1:2-3=1:0"
            << "d1 c2 GPlus=3 GSpiele=1; d1 c3 GSpiele=1; d1 order=1,2,3";
        QTest::newRow("full tie") << 3 << true << 4 << ""
                                  << "1:1-2=1:1;1:3-4=1:1"
                                  << "d1 order=4,3,2,1";
        // The previous place is 0 on day 1, where no earlier day exists. On day 2 club 2 has 3
        // points and 3:1 goals against club 1's 1:0, and so climbs from fourth to first.
        QTest::newRow("previous place")
            << 3 << true << 4 << ""
            << "1:1-2=1:0;2:2-3=3:0"
            << "d1 c1 PlatzVor=0; d1 c2 PlatzVor=0; d1 order=1,4,3,2;"
               "d2 c2 PlatzVor=4 Platz=1; d2 c1 PlatzVor=1 Platz=2; d2 c3 PlatzVor=3";
        // A missing result and these two codes leave the number of matches played at 0.
        QTest::newRow("uncounted codes")
            << 3 << true << 4 << ""
            << "1:1-2=;1:3-4=verl.;2:1-3=ausg."
            << "d1 c1 GSpiele=0; d1 c3 GSpiele=0; d2 c1 GSpiele=0 GMinus=0; d2 c3 GSpiele=0";
    }
    // Runs one case in memory: calculates from day 1 to the last day in the matches, checks the
    // shape of every day, then works through the checks separated by semicolons.
    void rules() {
        QFETCH(int, w);
        QFETCH(bool, diff);
        QFETCH(int, n);
        QFETCH(QString, flags);
        QFETCH(QString, games);
        QFETCH(QString, checks);
        TabellenEingabe e;
        e.Siegpunkte = w;
        e.Tordifferenz = diff;
        e.vereine = clubs(n, flags);
        e.spiele = matches(games, w);
        // At least day 1 is calculated. A check may only name days up to this one, as the day is
        // used below as an index without a test.
        int last = 1;
        for (const TabellenSpiel& s : e.spiele)
            last = std::max(last, s.Spieltag);
        const TabellenErgebnis r = TabelleRechnen(e, 1, last);
        QCOMPARE(r.von, 1);
        QCOMPARE(r.tage.size(), last);
        // Each day must hold one row for every club, in the order of the places, which run from 1
        // to n without gaps or shared places. The order checks below rely on it, since they read
        // only the sequence of rows.
        for (const QVector<TabellenZeile>& tag : r.tage) {
            QCOMPARE(tag.size(), n);
            for (int i = 0; i < tag.size(); ++i)
                QCOMPARE(tag[i].Platz, i + 1);
        }
        for (const QString& check : checks.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList parts = check.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QVector<TabellenZeile>& tag = r.tage[parts[0].mid(1).toInt() - 1];
            if (parts[1].startsWith(QLatin1String("order="))) {
                QStringList order;
                for (const TabellenZeile& z : tag)
                    order << QString::number(z.Verein);
                QCOMPARE(order.join(QLatin1Char(',')), parts[1].mid(6));
                continue;
            }
            const int club = parts[1].mid(1).toInt();
            const TabellenZeile* row = nullptr;
            for (const TabellenZeile& z : tag)
                if (z.Verein == club) row = &z;
            // Leaves the test if the club has no row, before the pointer is used.
            QVERIFY(row);
            for (int i = 2; i < parts.size(); ++i) {
                const QString field = parts[i].section(QLatin1Char('='), 0, 0);
                const double want = parts[i].section(QLatin1Char('='), 1).toDouble();
                // qFuzzyCompare measures relative to the values and is of no use against 0, which
                // many checks expect; adding 1 to both sides avoids that.
                QVERIFY2(qFuzzyCompare(fieldOf(*row, field) + 1, want + 1),
                         qPrintable(QStringLiteral("%1 %2: %3 instead of %4")
                                        .arg(check, field)
                                        .arg(fieldOf(*row, field))
                                        .arg(want)));
            }
        }
    }

    void badInputIsRefused_data() {
        QTest::addColumn<QString>("staffNrs");
        QTest::addColumn<QString>("games");
        // Club numbers have to run from 1 up to the number of clubs, each used once; three clubs
        // numbered 1, 2, 4 break that.
        QTest::newRow("gap") << "1,2,4"
                             << "";
        QTest::newRow("twice") << "1,2,2"
                               << "";
        QTest::newRow("above 24") << "1,2,25"
                                  << "";
        // The club numbers are in order in this row and the next, so it is the match naming an
        // unknown club that has to be refused.
        QTest::newRow("match without club") << "1,2,3"
                                            << "1:1-5=1:0";
        QTest::newRow("match with club 0") << "1,2,3"
                                           << "1:0-2=X:0";
    }
    void badInputIsRefused() {
        QFETCH(QString, staffNrs);
        QFETCH(QString, games);
        TabellenEingabe e;
        for (const QString& s : staffNrs.split(QLatin1Char(',')))
            e.vereine.append(Vereine{s.toInt(), 0, QStringLiteral("V") + s});
        // An empty text gives no matches, so the first three rows must fail because of their clubs
        // alone.
        e.spiele = matches(games, 3);
        QVERIFY_THROWS_EXCEPTION(TabellenFehler, TabelleRechnen(e, 1, 2));
    }

    // The numbers 1 to 25 have no gap and no duplicate, so the limit of 24 is the only rule
    // broken.
    void moreThan24ClubsAreRefused() {
        TabellenEingabe e;
        e.vereine = clubs(25, QString());
        QVERIFY_THROWS_EXCEPTION(TabellenFehler, TabelleRechnen(e, 1, 1));
    }

    // ---- Through the tables ----

    void fromTheFirstResultDayAsFromDayOne() {
        TempProgramFolder pf;
        LeagueBuilder b(6);
        // Days 1 and 2 without results; corrections are taken at each club's first counted match.
        b.roundRobin().correction(4, -2, 1).correction(5, 3, 0).play(3, 7, 5).result(8, 1, 2, "X:0");
        const int plan = b.build();
        const int m = b.dayCount();
        TabelleBerechnen(plan, 1, m);
        const QList<QVariantList> fromOne = storedRows(plan);
        // Makes sure the snapshot holds a row per club and day; two empty lists would pass the
        // comparison at the end.
        QCOMPARE(fromOne.size(), 6 * m);
        // Spoil the days from the first result on; they are computed from the stored day 2 again.
        db::Connection::instance().exec(
            QStringLiteral("UPDATE %1 SET GPlus = 77, Platz = 9, GTorquotient = 5 WHERE Spieltag >= 3")
                .arg(SqlTabelle(SpielplanVerz, QStringLiteral("Tabellen"))));
        // The corrections of clubs 4 and 5 are still open after day 2, as nothing was played
        // before day 3. Continuing from there must therefore take them in full, just as the run
        // from day 1 did.
        TabelleBerechnen(plan, 3, m);
        QCOMPARE(storedRows(plan), fromOne);
    }

    // A deduction is taken once, within the days from 1: asked to compute from a later day, the
    // table counts every match again and does not take the deduction a second time.
    void deductionIsComputedFromDayOne() {
        TempProgramFolder pf;
        const int plan = LeagueBuilder(4).roundRobin().deduction(2, 1).playUpTo(6).build();
        TabelleBerechnen(plan, 1, 6);
        const QList<QVariantList> full = storedRows(plan);
        // Club 2 loses its point on an early day. The snapshot covers all six days, so a second
        // deduction from day 4 on would show up.
        TabelleBerechnen(plan, 4, 6);
        QCOMPARE(storedRows(plan), full);
    }

    void rowsAreRebuiltWhenTheirCountIsWrong() {
        TempProgramFolder pf;
        const int plan = LeagueBuilder(4).roundRobin().playUpTo(6).build();
        TabelleBerechnen(plan, 1, 6);
        const QList<QVariantList> full = storedRows(plan);
        // A missing row: the caller's start day no longer matters.
        db::Connection::instance().exec(QStringLiteral("DELETE FROM %1 WHERE Spieltag = 4 AND Verein = 2")
                                            .arg(SqlTabelle(SpielplanVerz, QStringLiteral("Tabellen"))));
        // The start day lies after the damaged day 4, so the missing row can only return if the
        // calculation goes back further than it was asked to.
        TabelleBerechnen(plan, 5, 6);
        QCOMPARE(storedRows(plan), full);
        // A club counted twice on one day with the count still right.
        db::Connection::instance().exec(QStringLiteral("UPDATE %1 SET Verein = 1 WHERE Spieltag = 2")
                                            .arg(SqlTabelle(SpielplanVerz, QStringLiteral("Tabellen"))));
        // All four rows of day 2 now name club 1, which counting rows cannot reveal; the clubs
        // themselves have to be compared for day 2 to be restored.
        TabelleBerechnen(plan, 3, 6);
        QCOMPARE(storedRows(plan), full);
    }

    // The builder gets no fixtures here, so there are no match days to write rows for, although
    // ten are asked for.
    void noMatchesWritesNothing() {
        TempProgramFolder pf;
        const int plan = LeagueBuilder(4).build();
        TabelleBerechnen(plan, 1, 10);
        QCOMPARE(rowCount(QStringLiteral("Tabellen")), 0);
    }

    void laterDaysKeepTheirZeroRows() {
        TempProgramFolder pf;
        const int plan = LeagueBuilder(4).roundRobin().playUpTo(2).build();
        TabelleBerechnen(plan, 1, 2);
        // Four clubs with both halves make six days; all of them get rows even though only two are
        // calculated.
        QCOMPARE(rowCount(QStringLiteral("Tabellen")), 4 * 6);
        // Days not yet calculated list the clubs by number. A calculated day with all clubs level
        // would have the higher number first.
        QCOMPARE(rowCount(QStringLiteral("Tabellen"),
                          QStringLiteral("Spieltag = 6 AND Platz = Verein AND GSpiele = 0")),
                 4);
        QCOMPARE(rowCount(QStringLiteral("Tabellen"), QStringLiteral("Spieltag = 2 AND GSpiele = 2")), 4);
    }

    void badDataLeavesTheTablesAsTheyWere() {
        TempProgramFolder pf;
        const int plan = LeagueBuilder(4).roundRobin().playUpTo(3).build();
        // The second competition shows whether a failed run changes anything outside its own: its
        // empty deductions would be filled in by a successful run.
        const int other = LeagueBuilder(3).name(QStringLiteral("B")).build();
        TabelleBerechnen(plan, 1, 6);
        const QList<QVariantList> before = storedRows(plan);
        auto& c = db::Connection::instance();
        const QString st = SqlTabelle(SpielplanVerz, QStringLiteral("StVereine"));
        c.exec(QStringLiteral("UPDATE %1 SET Abzug = NULL WHERE PlanID = ?").arg(st), {other});
        // A match of a club that has no entry, and the number of clubs changed, so the rows would be
        // rebuilt first.
        c.exec(QStringLiteral("UPDATE %1 SET Verein2 = 9 WHERE PlanID = ? AND Spieltag = 2")
                   .arg(SqlTabelle(SpielplanVerz, QStringLiteral("Spielplan"))),
               {plan});
        // The fifth club is entered without a deduction, so that field is empty too and counts in
        // the check after the failure.
        c.exec(QStringLiteral("INSERT INTO %1 (PlanID, StaffNr, Name) VALUES (?, 5, 'Neu')").arg(st), {plan});
        // The exception is caught by hand because its text matters: it has to name the club that
        // has no entry.
        try {
            TabelleBerechnen(plan, 1, 6);
            QFAIL("no error");
        } catch (const TabellenFehler& e) {
            QVERIFY2(e.message().contains(QStringLiteral("Verein Nr. 9")), qPrintable(e.message()));
        }
        QCOMPARE(storedRows(plan), before);
        // Three clubs of the other competition and the new fifth one: all four are still empty, so
        // the failed run has not left its filling-in behind either.
        QCOMPARE(rowCount(QStringLiteral("StVereine"), QStringLiteral("Abzug IS NULL")), 4);
        // Club numbers above 24.
        c.exec(QStringLiteral("UPDATE %1 SET StaffNr = 30 WHERE PlanID = ? AND StaffNr = 5").arg(st), {plan});
        QVERIFY_THROWS_EXCEPTION(TabellenFehler, TabelleBerechnen(plan, 1, 6));
        QCOMPARE(storedRows(plan), before);
    }

    void emptyClubFieldsAreFilledInEveryCompetition() {
        TempProgramFolder pf;
        const int plan = LeagueBuilder(2).roundRobin().build();
        const int other = LeagueBuilder(2).build();
        // The update names no competition and so empties the fields of both. Only the first is
        // calculated, yet the clubs of the other must have zeros afterwards.
        db::Connection::instance().exec(
            QStringLiteral("UPDATE %1 SET AusserKon = NULL, KorrTore = NULL, KorrGegen = NULL, Abzug = NULL")
                .arg(SqlTabelle(SpielplanVerz, QStringLiteral("StVereine"))));
        TabelleBerechnen(plan, 1, 2);
        QCOMPARE(
            rowCount(QStringLiteral("StVereine"),
                     QStringLiteral(
                         "PlanID = ? AND AusserKon = 0 AND KorrTore = 0 AND KorrGegen = 0 AND Abzug = 0"),
                     {other}),
            2);
    }

    // The settings come from the stored competition, not from the caller. Two points for a win
    // show the two-point rule; club 4 (1:10) ahead of club 3 (0:1) shows the quotient, since goal
    // difference would swap them.
    void ruleOfTheCompetitionRowApplies() {
        TempProgramFolder pf;
        const int plan = LeagueBuilder(4)
                             .threePoints(false)
                             .goalDifference(false)
                             .result(1, 1, 3, "1:0")
                             .result(1, 2, 4, "10:1")
                             .build();
        TabelleBerechnen(plan, 1, 1);
        // No sorting is asked for, so the check also needs the rows to be read in the order of
        // their places.
        db::Table t(SpielplanVerz, QStringLiteral("Tabellen"));
        t.setFilter({{QStringLiteral("Spieltag"), db::Filter::Eq, 1}});
        t.open();
        QStringList order;
        for (t.first(); !t.eof(); t.next())
            order << t.asString(QStringLiteral("Verein")) + QLatin1Char('/') +
                         t.asString(QStringLiteral("GPlus"));
        QCOMPARE(order.join(QLatin1Char(' ')), QStringLiteral("2/2 1/2 4/0 3/0"));
    }

    void openRemaindersOfTheLoadedLeagueAreReloaded() {
        TempProgramFolder pf;
        const int plan =
            LeagueBuilder(3).roundRobin().deduction(2, 4).correction(3, 1, -1).playUpTo(2).build();
        testsupport::loadLeague(plan);
        // The list is indexed by club number, so three clubs need four entries and index 0 stays
        // unused. The amounts of 99 are wrong on purpose and have to be replaced by the
        // calculation.
        AktVereinListe = QVector<Vereine>(4);
        for (int i = 1; i <= 3; ++i)
            AktVereinListe[i] = Vereine{i, 0, QStringLiteral("x"), false, 99, 99, 99};
        TabelleBerechnen(plan, 1, 2);
        // The loaded list gets the full amounts stored for each club, not what is left after the
        // two calculated days. Only these amounts are renewed: the name "x" set above survives.
        QCOMPARE(AktVereinListe[2].Abzug, 4);
        QCOMPARE(AktVereinListe[3].KorrTore, 1);
        QCOMPARE(AktVereinListe[3].KorrGegen, -1);
        QCOMPARE(AktVereinListe[1].Abzug, 0);
        QCOMPARE(AktVereinListe[1].Name, QStringLiteral("x"));
    }
};

ZELTRA_TEST_MAIN(TestStandings)
#include "tst_standings.moc"
