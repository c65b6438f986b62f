// The first-half and second-half tables: the stored table of the middle match day ranked again,
// and the last played day minus it, with the warnings, the quotient rules of the second half and
// the ranking by the league's rules.
#include "core/competition/standings.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table_files.h"
#include "publishing/text/half_season_tables.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

using namespace textmodul;
using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;

namespace {

db::TableRef sp(const char* n) { return {SpielplanVerz, QString::fromLatin1(n)}; }

// One row of a block read back by its columns (name length 20, every option on).
struct Zeile {
    int platz = 0;
    QString name;
    int spiele = 0, gew = 0, unent = 0, verl = 0, tore = 0, gegen = 0;
    // Kept untrimmed, because seven blanks are themselves a result: the quotient is not shown
    // then.
    QString diffQuot;
    int punkte = 0;
    // Stays -1 when minus points are not read, which no real row can give.
    int minus = -1;
    bool ak = false;
};

// Takes the block's last piece, which holds the rows with or without a heading before it. The
// caller must say whether the plan shows a difference or a quotient and whether it has minus
// points, as both shift the columns.
QList<Zeile> lesen(const Block& b, const Layout& lay, bool diff, bool minus) {
    QList<Zeile> out;
    const QString rows = b.stuecke.last().text;
    const QStringList lines = rows.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // A block ends with a line feed and a carriage return, so the split leaves a last piece
        // that is no row.
        if (line.isEmpty() || line == QLatin1String("\r"))
            continue;
        Zeile z;
        z.platz = line.left(2).trimmed().toInt();
        z.name = line.mid(4, 20).trimmed();
        // Place and dot take 4 characters, the name 20 and the gap 2, which makes 26; the filler
        // comes next and its width depends on the layout. The columns after it are counted from
        // there.
        const QString r = line.mid(26 + lay.breiten.TabLuecke.size());
        z.spiele = r.mid(0, 2).trimmed().toInt();
        z.gew = r.mid(4, 2).trimmed().toInt();
        z.unent = r.mid(7, 2).trimmed().toInt();
        z.verl = r.mid(10, 2).trimmed().toInt();
        z.tore = r.mid(15, 4).trimmed().toInt();
        z.gegen = r.mid(21, 3).trimmed().toInt();
        // A difference takes 4 characters from column 27, with the points at 33. A quotient takes
        // 7, and the points follow directly at 34.
        const int p = diff ? 33 : 34;
        z.diffQuot = r.mid(27, diff ? 4 : 7);
        z.punkte = r.mid(p, 4).trimmed().toInt();
        if (minus)
            z.minus = r.mid(p + 5, 3).trimmed().toInt();
        z.ak = line.endsWith(QLatin1String(" AK"));
        out.append(z);
    }
    return out;
}

// gespeichert fills this by position, so the order of the members must match the order of its
// columns.
struct Stand {
    int spiele, gew, unent, verl, tore, gegen, plus, minus;
};
// The stored overall counters of one match day by club name, so that the printed rows can be
// compared whatever their order.
QHash<QString, Stand> gespeichert(int plan, int tag) {
    db::Query q({sp("Tabellen"), sp("StVereine")},
                "SELECT t.*, s.Name AS Name FROM Tabellen t JOIN StVereine s ON s.PlanID = t.PlanID AND s.StaffNr = t.Verein "
                "WHERE t.PlanID = ? AND t.Spieltag = ?",
                {plan, tag});
    q.open();
    QHash<QString, Stand> out;
    for (q.first(); !q.eof(); q.next())
        out.insert(q.asString("Name"), {q.asInt("GSpiele"), q.asInt("GGew"), q.asInt("GUnent"), q.asInt("GVerl"),
                                        q.asInt("GTore"), q.asInt("GGegen"), q.asInt("GPlus"), q.asInt("GMinus")});
    return out;
}

// The widths are calculated from the options, so that call comes after the options are settled;
// lesen relies on the widths too.
Layout alleOptionen() {
    Layout lay;
    BeideLaengenBerechnen(lay.opt, lay.breiten);
    return lay;
}

// Writes a row of the stored table by hand. The goal quotient is worked out here, 9 goals to 2
// giving 4.5; with no goals against it is 0, which avoids a division by zero.
void tabZeile(int plan, int verein, int tag, int s, int g, int u, int v, int t, int ge, int plus, int minus) {
    db::execSql({sp("Tabellen")},
                "INSERT INTO Tabellen (PlanID, Verein, Spieltag, GSpiele, GGew, GUnent, GVerl, GTore, GGegen, GPlus, GMinus, "
                "GTorquotient) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {plan, verein, tag, s, g, u, v, t, ge, plus, minus, ge > 0 ? double(t) / ge : 0.0});
}

} // namespace

// The tests build a league, have its tables stored per match day and compare the printed block
// with them. Each one has its own program folder.
class TestHalfSeason : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> m_folder;
private slots:
    void init() { m_folder = std::make_unique<TempProgramFolder>(); }
    void cleanup() { m_folder.reset(); }

    void eighteenClubsToDayTwenty() {
        LeagueBuilder b(18);
        b.roundRobin().playUpTo(20, 7);
        const int plan = b.build();
        // Both half tables are taken from the stored ones, so these have to be calculated first,
        // here for all 34 days of 18 clubs.
        TabelleBerechnen(plan, 1, 34);
        TextStaffel st;
        QVERIFY(StaffelLesen(plan, st));
        const Layout lay = alleOptionen();

        // First half: the stored table of day 17, every club, ranked by points, difference, goals.
        Block vr = RundentabelleBlock(st, lay, 34, false, false);
        QCOMPARE(vr.stuecke.first().text, QStringLiteral("Vorrundentabelle\n\r"));
        const QHash<QString, Stand> t17 = gespeichert(plan, 17);
        QList<Zeile> z = lesen(vr, lay, true, false);
        QCOMPARE(z.size(), 18);
        for (int i = 0; i < z.size(); ++i) {
            QCOMPARE(z[i].platz, i + 1);
            // A name that is not found gives a Stand of zeros, so a wrongly read name fails in the
            // comparisons below instead of passing unseen.
            const Stand s = t17.value(z[i].name);
            QCOMPARE(z[i].spiele, 17);
            QCOMPARE(z[i].gew, s.gew);
            QCOMPARE(z[i].tore, s.tore);
            QCOMPARE(z[i].gegen, s.gegen);
            QCOMPARE(z[i].punkte, s.plus);
            QCOMPARE(z[i].diffQuot.trimmed().toInt(), s.tore - s.gegen);
            if (i > 0) {
                const Zeile& a = z[i - 1];
                // Each row is compared with the one above: more points, or equal points and a
                // better difference, or both equal and at least as many goals. Full ties are
                // allowed in either order.
                QVERIFY(a.punkte > z[i].punkte ||
                        (a.punkte == z[i].punkte && (a.tore - a.gegen > z[i].tore - z[i].gegen ||
                                                     (a.tore - a.gegen == z[i].tore - z[i].gegen && a.tore >= z[i].tore))));
            }
        }

        // Second half: days 18 to 20, the difference of the stored tables.
        Block rr = RundentabelleBlock(st, lay, 34, true, false);
        QCOMPARE(rr.stuecke.first().text, QStringLiteral("Rückrundentabelle\n\r"));
        const QHash<QString, Stand> t20 = gespeichert(plan, 20);
        z = lesen(rr, lay, true, false);
        QCOMPARE(z.size(), 18);
        for (const Zeile& x : z) {
            const Stand a = t20.value(x.name), c = t17.value(x.name);
            // Day 20 minus day 17 leaves 3 games for each club.
            QCOMPARE(x.spiele, 3);
            QCOMPARE(x.gew, a.gew - c.gew);
            QCOMPARE(x.unent, a.unent - c.unent);
            QCOMPARE(x.tore, a.tore - c.tore);
            QCOMPARE(x.gegen, a.gegen - c.gegen);
            QCOMPARE(x.punkte, a.plus - c.plus);
        }
        // In the combined commands the heading is left out.
        rr = RundentabelleBlock(st, lay, 34, true, true);
        QCOMPARE(rr.stuecke.size(), 1);
        // The scratch table holds the clubs and goes with the window.
        QVERIFY(db::tableExists(TempVerz, QStringLiteral("Temp")));
        // The scratch table outlives the single command, so it has to be removed by this call.
        RundentabelleLoeschen();
        QVERIFY(!db::tableExists(TempVerz, QStringLiteral("Temp")));
    }

    // With 10 of 34 days played, the first-half table falls back on the last played day, while the
    // second half has nothing to show and returns a warning in place of rows.
    void beforeTheMiddleDay() {
        LeagueBuilder b(18);
        b.roundRobin().playUpTo(10);
        const int plan = b.build();
        TabelleBerechnen(plan, 1, 34);
        TextStaffel st;
        QVERIFY(StaffelLesen(plan, st));
        const Layout lay = alleOptionen();
        const QList<Zeile> z = lesen(RundentabelleBlock(st, lay, 34, false, false), lay, true, false);
        QCOMPARE(z.size(), 18);
        for (const Zeile& x : z)
            QCOMPARE(x.spiele, 10);
        const Block rr = RundentabelleBlock(st, lay, 34, true, false);
        QVERIFY(rr.stuecke.isEmpty());
        QCOMPARE(rr.warnung, QStringLiteral("Es wurden noch keine Rückrundenspiele ausgetragen !"));
        QCOMPARE(rr.caption, QStringLiteral("Rückrundentabelle"));
    }

    void fifteenDays_data() {
        QTest::addColumn<int>("gespielt");
        QTest::addColumn<QString>("tag8");
        QTest::addColumn<bool>("rueckrunde");
        QTest::newRow("to day 7") << 7 << "" << false;
        QTest::newRow("to day 8") << 8 << "" << true;
        // Day 8 has only a game decided without a score, and that does not open the second half.
        QTest::newRow("day 8 only decided -7") << 7 << "X:0" << false;
    }
    // An odd number of days is halved downwards, 15 to 7, so day 8 is the first of the second
    // half. The rows test both sides of that border.
    void fifteenDays() {
        QFETCH(int, gespielt);
        QFETCH(QString, tag8);
        QFETCH(bool, rueckrunde);
        // 16 clubs, one half: 15 match days, the middle is day 7.
        LeagueBuilder b(16);
        b.roundRobin(false).playUpTo(gespielt, 3);
        if (!tag8.isEmpty())
            b.result(8, 1, 2, tag8);
        const int plan = b.build();
        TabelleBerechnen(plan, 1, 15);
        TextStaffel st;
        QVERIFY(StaffelLesen(plan, st));
        const Layout lay = alleOptionen();
        const Block rr = RundentabelleBlock(st, lay, 15, true, false);
        // The warning is missing exactly when a second half is expected; the rows are read only in
        // that case, since a block with a warning has none.
        QCOMPARE(rr.warnung.isEmpty(), rueckrunde);
        if (rueckrunde)
            for (const Zeile& x : lesen(rr, lay, true, false))
                QCOMPARE(x.spiele, 1);
    }

    // No table is calculated here. The clubs must still all be listed, with zero counters.
    void noGameYet() {
        const int plan = LeagueBuilder(4).roundRobin().build();
        TextStaffel st;
        QVERIFY(StaffelLesen(plan, st));
        const Layout lay = alleOptionen();
        const QList<Zeile> z = lesen(RundentabelleBlock(st, lay, 6, false, false), lay, true, false);
        QCOMPARE(z.size(), 4);
        for (const Zeile& x : z) {
            QCOMPARE(x.spiele, 0);
            QCOMPARE(x.punkte, 0);
        }
    }

    // The rows are written by hand to reach each quotient rule. After day 3 all clubs stand at 3:3
    // points, so the order comes from days 4 and 5 alone.
    void secondHalfQuotientsAndTwoPoints() {
        // Goal quotient, two-point rule; days 1 to 3 are the first half of 6.
        LeagueBuilder b(QStringList{"Adler", "Bären", "Cobras", "Dachse"});
        b.threePoints(false).goalDifference(false).roundRobin().playUpTo(5);
        const int plan = b.build();
        // Removes whatever is stored for the plan, so that the rows below are the only ones.
        db::execSql({sp("Tabellen")}, "DELETE FROM Tabellen WHERE PlanID = ?", {plan});
        tabZeile(plan, 1, 3, 3, 1, 1, 1, 4, 2, 3, 3);
        tabZeile(plan, 2, 3, 3, 1, 1, 1, 3, 3, 3, 3);
        tabZeile(plan, 3, 3, 3, 1, 1, 1, 2, 2, 3, 3);
        tabZeile(plan, 4, 3, 3, 1, 1, 1, 3, 4, 3, 3);
        // Second half: Adler 5:0 (clean sheet), Bären 3:3 with 2:2 points, Cobras one game 1:0,
        // Dachse 0:5.
        tabZeile(plan, 1, 5, 5, 3, 1, 1, 9, 2, 7, 3);
        // Bären: 6 - 3 = 3 goals each way and 5 - 3 = 2 points each way. Cobras in the next row
        // gain 5 - 3 = 2 points but 3 - 3 = 0 minus points, and so come before Bären.
        tabZeile(plan, 2, 5, 5, 2, 1, 2, 6, 6, 5, 5);
        tabZeile(plan, 3, 5, 4, 2, 1, 1, 3, 2, 5, 3);
        tabZeile(plan, 4, 5, 5, 1, 1, 3, 3, 9, 3, 7);
        TextStaffel st;
        QVERIFY(StaffelLesen(plan, st));
        const Layout lay = alleOptionen();
        const QList<Zeile> z = lesen(RundentabelleBlock(st, lay, 6, true, false), lay, false, true);
        QStringList order;
        for (const Zeile& x : z)
            order << x.name;
        // Equal points: fewer minus points first; then the quotient (5000 above every finite one).
        QCOMPARE(order, QStringList({"Adler", "Cobras", "Bären", "Dachse"}));
        // Adler: 7 - 3 = 4 points and 3 - 3 = 0 minus points, from 9 - 4 = 5 goals to 2 - 2 = 0.
        QCOMPARE(z[0].punkte, 4);
        QCOMPARE(z[0].minus, 0);
        QCOMPARE(z[0].diffQuot, QStringLiteral("       ")); // 5000
        QCOMPARE(z[1].diffQuot, QStringLiteral("       ")); // 1000
        QCOMPARE(z[2].diffQuot, QStringLiteral("   1,00"));
        QCOMPARE(z[2].minus, 2);
        QCOMPARE(z[3].diffQuot, QStringLiteral("       ")); // -5000
        // The goals are still printed, 3 - 3 = 0 to 9 - 4 = 5, although the quotient is left
        // blank.
        QCOMPARE(z[3].tore, 0);
        QCOMPARE(z[3].gegen, 5);
    }

    // The club records are shared between commands. The second-half command runs first to leave
    // its values in them; if they were kept, club 4 would show 5 - 3 = 2 games afterwards.
    void recordsResetForEveryCommand() {
        LeagueBuilder b(4);
        b.roundRobin().playUpTo(5);
        const int plan = b.build();
        TabelleBerechnen(plan, 1, 6);
        TextStaffel st;
        QVERIFY(StaffelLesen(plan, st));
        const Layout lay = alleOptionen();
        QVERIFY(RundentabelleBlock(st, lay, 6, true, false).warnung.isEmpty());
        // Club 4 loses its row of day 3: the first-half table shows it with zero counters, not
        // with what the second-half command left.
        db::execSql({sp("Tabellen")}, "DELETE FROM Tabellen WHERE PlanID = ? AND Spieltag = 3 AND Verein = 4", {plan});
        const QList<Zeile> z = lesen(RundentabelleBlock(st, lay, 6, false, false), lay, true, false);
        QCOMPARE(z.size(), 4);
        QCOMPARE(z.last().spiele, 0);
        QCOMPARE(z.last().punkte, 0);
        QCOMPARE(z.last().tore, 0);
    }
};

ZELTRA_TEST_MAIN(TestHalfSeason)
#include "tst_half_season.moc"
