// The match-day and standings blocks of the text module as golden strings over a small league:
// results and fixtures, a long name cut, postponed and decided games, referees, a named match day
// with a bye, a cup side fed by another game, the overall, home and away tables, quotients, and
// the combined command with the games of the following match day.
#include "core/competition/plan_lists.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "publishing/text/text_blocks.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

using namespace textmodul;
using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;

namespace {

// 29 characters, longer than the 20 of the name column, so the rows show it cut to "SV Blau-Weiß
// Musters".
const QString kLang = QStringLiteral("SV Blau-Weiß Musterstadt 1921");

using testsupport::sql;

// A row of Tabellen.DB: overall counters, home and away counters as {games, won, drawn, lost,
// goals, against, plus, minus, quotient}.
struct Z {
    int s = 0, g = 0, u = 0, v = 0, t = 0, ge = 0, plus = 0, minus = 0;
    // Given by the test and stored as it is; it is not worked out from the goals.
    double q = 0;
};
// Builds the column names from the prefixes G, H and A and the shared endings, as in GSpiele,
// HSpiele and ASpiele. Home and away counters that are left out are stored as zeros.
void tabZeile(int plan, int verein, int tag, int platz, int platzVor, const Z& G, const Z& H = {}, const Z& A = {}) {
    QStringList cols = {"PlanID", "Verein", "Spieltag", "Platz", "PlatzVor"};
    QVariantList vals = {plan, verein, tag, platz, platzVor};
    // The first element names the pair type for the whole braced list; the others are converted to
    // it. The loop inside works the same way, with a plain character pointer as the ending.
    for (const auto& [p, z] : {std::pair{QStringLiteral("G"), G}, {QStringLiteral("H"), H}, {QStringLiteral("A"), A}}) {
        for (const auto& [n, v] : {std::pair{"Spiele", z.s}, {"Gew", z.g}, {"Unent", z.u}, {"Verl", z.v}, {"Tore", z.t},
                                   {"Gegen", z.ge}, {"Plus", z.plus}, {"Minus", z.minus}}) {
            // Names and values must grow together, since the statement matches them by position: 5
            // fixed columns and 9 for each prefix make 32.
            cols << p + QLatin1String(n);
            vals << v;
        }
        cols << p + QStringLiteral("Torquotient");
        vals << z.q;
    }
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    sql(SpielplanVerz, "Tabellen",
        QStringLiteral("INSERT INTO Tabellen (%1) VALUES (%2)").arg(cols.join(", "), marks.join(", ")), vals);
}

// Widths follow from the options. A test that switches columns off has to set the options first
// and then calculate, as matchNumberColumn does.
Layout standardLayout() {
    Layout lay;
    BeideLaengenBerechnen(lay.opt, lay.breiten);
    return lay;
}

// The pieces are joined without a separator, as they bring their own line ends.
QString alles(const Block& b) {
    QString s;
    for (const Stueck& x : b.stuecke)
        s += x.text;
    return s;
}

} // namespace

// Each test starts from the same small league, adjusts its tables by SQL and compares the returned
// pieces character by character. Blanks and line ends are part of the expected result.
class TestTextBlocks : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> m_folder;
    int m_plan = 0;
    // Read once by reload and passed to the block functions; it does not follow later changes in
    // the tables.
    TextStaffel m_st;

    // Needed again after a change to the PlanID table, or the blocks would still work with the old
    // plan type and point rule. A failing check here leaves only this method, not the calling
    // test.
    void reload() { QVERIFY(StaffelLesen(m_plan, m_st)); }

private slots:
    void init() {
        m_folder = std::make_unique<TempProgramFolder>();
        LeagueBuilder b(QStringList{kLang, "FC Nord", "TuS Süd", "SC Ost"});
        // The games are numbered in this order: 1 and 2 on day 1, 3 and 4 on day 2, 5 and 6 on day
        // 3. The tests pick them by these numbers. Game 5 has no result, game 2 is postponed and
        // game 6 is decided without a score.
        b.result(1, 1, 2, "2:1").result(1, 3, 4, "verl.").result(2, 2, 3, "0:0").result(2, 4, 1, "1:3").match(3, 1, 3)
            .result(3, 2, 4, "X:0");
        m_plan = b.build();
        reload();
        // Both flags are global and stay as the last command left them, so they are cleared to
        // keep the tests independent of their order.
        ErgebnisModus = KombiModus = false;
    }
    void cleanup() { m_folder.reset(); }

    // The last argument asks for results. Heading and rows come as two pieces of different kinds,
    // so that they can be treated differently.
    void matchDayWithResults() {
        const Block b = SpieltagBlock(m_st, standardLayout(), {1, "01.08.2026", QDate(2026, 8, 1)}, true);
        QVERIFY(b.warnung.isEmpty());
        QCOMPARE(b.stuecke.size(), 2);
        QCOMPARE(b.stuecke[0].art, Textart::Kopf);
        QCOMPARE(b.stuecke[0].text, QStringLiteral("1. Spieltag, 01.08.2026\n\r"));
        QCOMPARE(b.stuecke[1].art, Textart::Zeilen);
        QCOMPARE(b.stuecke[1].text,
                 QStringLiteral("01.08.2026   15:00  SV Blau-Weiß Musters - FC Nord                   2 :  1\n"
                                "01.08.2026   15:00  TuS Süd              - SC Ost                    verl.\n"
                                "\n\r"));
    }

    // Game 1 has a result, but the fixture list does not print it. The entry without a date only
    // shortens the heading; the rows take their dates from the games.
    void fixtureListHasNoResultColumn() {
        const Block b = SpieltagBlock(m_st, standardLayout(), {1, QString(), QDate()}, false);
        QCOMPARE(b.stuecke[0].text, QStringLiteral("1. Spieltag\n\r"));
        QCOMPARE(b.stuecke[1].text,
                 QStringLiteral("01.08.2026   15:00  SV Blau-Weiß Musters - FC Nord                 \n"
                                "01.08.2026   15:00  TuS Süd              - SC Ost                  \n"
                                "\n\r"));
    }

    // Game 3 gets a referee with a first name, game 4 one without, and game 5 a number that
    // belongs to nobody.
    void namedDayByeAndReferees() {
        sql(StammVerz, "Schiri", "INSERT INTO Schiri (SRName, SRVorname) VALUES ('Schmidt', 'Karl')");
        sql(StammVerz, "Schiri", "INSERT INTO Schiri (SRName) VALUES ('Meier')");
        // The numbers are given by the table, so they are read back in ascending order: Schmidt,
        // who was inserted first, and then Meier.
        db::Query ids({{StammVerz, "Schiri"}}, "SELECT SRLfdNr FROM Schiri ORDER BY SRLfdNr");
        ids.open();
        const int k = ids.asInt("SRLfdNr");
        ids.next();
        const int m = ids.asInt("SRLfdNr");
        sql(SpielplanVerz, "Spielplan", "UPDATE Spielplan SET SchiriNr = ? WHERE PlanID = ? AND SpielNr = 3",
            {k, m_plan});
        sql(SpielplanVerz, "Spielplan", "UPDATE Spielplan SET SchiriNr = ? WHERE PlanID = ? AND SpielNr = 4",
            {m, m_plan});
        sql(SpielplanVerz, "Spielplan",
            "UPDATE Spielplan SET SchiriNr = 999 WHERE PlanID = ? AND SpielNr = 5", {m_plan});
        // The name of the day replaces "2. Spieltag" in the heading, and the club without a game
        // gets its own line after the games.
        sql(SpielplanVerz, "Termine",
            "UPDATE Termine SET Bezeichnung = 'Hinrunde 2', spielfrei = 'SV Frei' WHERE PlanID = ? AND "
            "Spieltag = 2",
            {m_plan});
        Layout lay = standardLayout();
        lay.opt.Schiri = true;
        Block b = SpieltagBlock(m_st, lay, {2, "08.08.2026", QDate(2026, 8, 8)}, true);
        QCOMPARE(b.stuecke[0].text, QStringLiteral("Hinrunde 2, 08.08.2026\n\r"));
        // The first name is shortened to its initial, "Schmidt, K."; without one the name stands
        // alone, with no comma.
        QCOMPARE(b.stuecke[1].text,
                 QStringLiteral("08.08.2026   15:00  FC Nord              - TuS Süd                   0 :  0  Schmidt, K.\n"
                                "08.08.2026   15:00  SC Ost               - SV Blau-Weiß Musters      1 :  3  Meier\n"
                                "spielfrei: SV Frei\n"
                                "\n\r"));
        // A referee number that is not found adds nothing.
        b = SpieltagBlock(m_st, lay, {3, QString(), QDate()}, true);
        QVERIFY(b.stuecke[1].text.startsWith(
            QStringLiteral("15.08.2026   15:00  SV Blau-Weiß Musters - TuS Süd                        \n")));
    }

    // With the number column on and date and kick-off off, the results are narrower than the
    // table: 69 - 63 = 6, the size of the filler in each results row.
    void matchNumberColumn() {
        Layout lay;
        lay.opt.SpielNr = true;
        lay.opt.Datum = false;
        lay.opt.Anstoss = false;
        BeideLaengenBerechnen(lay.opt, lay.breiten);
        QCOMPARE(lay.breiten.ErgLuecke.size(), 6); // results 63, table 69
        const Block b = SpieltagBlock(m_st, lay, {3, QString(), QDate()}, true);
        QCOMPARE(b.stuecke[1].text,
                 QStringLiteral("5  SV Blau-Weiß Musters - TuS Süd                              \n"
                                "6  FC Nord              - SC Ost                          X :  0\n"
                                "\n\r"));
    }

    // A cup side may have no club yet. Club number 0 with a source game prints the winner of that
    // game, and 0 without a source leaves the column blank at its full width.
    void cupSideFedByAnotherGame() {
        sql(SpielplanVerz, "PlanID", "UPDATE PlanID SET PlanTyp = 'P' WHERE IDNr = ?", {m_plan});
        sql(SpielplanVerz, "Spielplan",
            "UPDATE Spielplan SET Verein1 = 0, PokalHeim = 12 WHERE PlanID = ? AND SpielNr = 6", {m_plan});
        sql(SpielplanVerz, "Spielplan",
            "UPDATE Spielplan SET Verein2 = 0, PokalAusw = 0 WHERE PlanID = ? AND SpielNr = 5", {m_plan});
        // The plan has just become a cup, which the block can only know from a fresh read.
        reload();
        const Block b = SpieltagBlock(m_st, standardLayout(), {3, QString(), QDate()}, true);
        QCOMPARE(b.stuecke[1].text,
                 QStringLiteral("15.08.2026   15:00  SV Blau-Weiß Musters -                                \n"
                                "15.08.2026   15:00  Sieger Spiel 12      - SC Ost                    X :  0\n"
                                "\n\r"));
    }

    // Negative goals are codes, not scores: -1 no result yet, -3 postponed, -5 cancelled, -7 the
    // side shown as X.
    void resultTexts_data() {
        QTest::addColumn<int>("t1");
        QTest::addColumn<int>("t2");
        QTest::addColumn<QString>("text");
        QTest::newRow("score") << 2 << 1 << "  2 :  1";
        QTest::newRow("wide score") << 12 << 10 << " 12 : 10";
        QTest::newRow("none yet") << -1 << -1 << "       ";
        QTest::newRow("postponed") << -3 << -3 << "  verl.";
        QTest::newRow("cancelled") << -5 << -5 << "  ausg.";
        QTest::newRow("X:0") << -7 << 0 << "  X :  0";
        QTest::newRow("0:X") << 0 << -7 << "  0 :  X";
        QTest::newRow("X:X") << -7 << -7 << "  X :  X";
        // A code mixed with a real score has no meaning, and the text is empty, not blanks as for
        // a game without a result.
        QTest::newRow("other pair") << -7 << 3 << "";
    }
    void resultTexts() {
        QFETCH(int, t1);
        QFETCH(int, t2);
        QTEST(Ergebnistext(t1, t2), "text");
    }

    // Seven characters with two decimals and a comma. From 1000 upwards, and from -1000 downwards,
    // seven blanks are printed, so 999.99 is still shown and 1000 is not.
    void quotients_data() {
        QTest::addColumn<double>("q");
        QTest::addColumn<QString>("text");
        QTest::newRow("2.5") << 2.5 << "   2,50";
        QTest::newRow("999.99") << 999.99 << " 999,99";
        QTest::newRow("-999.5") << -999.5 << "-999,50";
        QTest::newRow("1000") << 1000.0 << "       ";
        QTest::newRow("-1000") << -1000.0 << "       ";
        QTest::newRow("5000") << 5000.0 << "       ";
    }
    void quotients() {
        QFETCH(double, q);
        QTEST(Quotiententext(q), "text");
    }

    // Club 4 plays out of competition. It has place 1 stored like club 1, but comes after the
    // ranked clubs, keeps its own place and gets the ending AK.
    void overallTable() {
        sql(SpielplanVerz, "StVereine", "UPDATE StVereine SET AusserKon = 1 WHERE PlanID = ? AND StaffNr = 4",
            {m_plan});
        // Stored out of order: clubs in competition first, then by place.
        tabZeile(m_plan, 4, 2, 1, 4, {2, 0, 0, 2, 1, 4, 0, 0});
        tabZeile(m_plan, 3, 2, 3, 3, {1, 0, 1, 0, 0, 0, 1, 0});
        tabZeile(m_plan, 1, 2, 1, 2, {2, 2, 0, 0, 5, 2, 6, 0});
        tabZeile(m_plan, 2, 2, 2, 1, {2, 1, 1, 0, 2, 2, 4, 0});
        tabZeile(m_plan, 1, 3, 1, 1, {9, 9, 0, 0, 9, 0, 27, 0}); // another day
        // The place of the day before stands in brackets. The difference is calculated from the
        // goals, 5 - 2 = 3 in the first row.
        const QString rows = QStringLiteral(" 1. ( 2.) SV Blau-Weiß Musters         2   2  0  0      5 :  2      3     6\n"
                                            " 2. ( 1.) FC Nord                      2   1  1  0      2 :  2      0     4\n"
                                            " 3. ( 3.) TuS Süd                      1   0  1  0      0 :  0      0     1\n"
                                            " 1. ( 4.) SC Ost                       2   0  0  2      1 :  4     -3     0 AK\n"
                                            "\n\r");
        Block b = TabellenBlock(m_st, standardLayout(), {2, "08.08.2026", QDate(2026, 8, 8)}, false);
        QCOMPARE(b.stuecke.size(), 2);
        QCOMPARE(b.stuecke[0].text, QStringLiteral("2. Spieltag, 08.08.2026\n\r"));
        QCOMPARE(b.stuecke[1].text, rows);
        // In the combined commands the heading is left out.
        b = TabellenBlock(m_st, standardLayout(), {2, "08.08.2026", QDate(2026, 8, 8)}, true);
        QCOMPARE(b.stuecke.size(), 1);
        QCOMPARE(b.stuecke[0].text, rows);
        // Without the optional columns, the line is 46 characters wide plus its filler.
        Layout bare;
        // Switched off before the widths are calculated, so that the filler grows by the missing
        // columns.
        bare.opt.PlatzVor = bare.opt.GUV = bare.opt.TorDifferenz = false;
        BeideLaengenBerechnen(bare.opt, bare.breiten);
        b = TabellenBlock(m_st, bare, {2, QString(), QDate()}, false);
        QCOMPARE(b.stuecke[1].text.section('\n', 0, 0),
                 QStringLiteral(" 1. SV Blau-Weiß Musters  ") + bare.breiten.TabLuecke + QStringLiteral(" 2     5 :  2      6"));
    }

    // Without the three-point rule the points are printed with the minus points, and without the
    // goal difference its column shows the stored quotient.
    void twoPointQuotientTable() {
        sql(SpielplanVerz, "PlanID", "UPDATE PlanID SET Dreipunkte = 0, Tordifferenz = 0 WHERE IDNr = ?",
            {m_plan});
        reload();
        tabZeile(m_plan, 1, 2, 1, 2, {2, 2, 0, 0, 5, 2, 4, 0, 2.5});
        // FC Nord has no goals against and the stored quotient 1000, which is printed as blanks.
        tabZeile(m_plan, 2, 2, 2, 1, {2, 1, 1, 0, 2, 0, 3, 1, 1000});
        const Block b = TabellenBlock(m_st, standardLayout(), {2, QString(), QDate()}, false);
        QCOMPARE(b.stuecke[1].text,
                 QStringLiteral(" 1. ( 2.) SV Blau-Weiß Musters         2   2  0  0      5 :  2      2,50   4 :  0\n"
                                " 2. ( 1.) FC Nord                      2   1  1  0      2 :  0             3 :  1\n"
                                "\n\r"));
    }

    // The home table is ranked anew from the home counters: SC Ost is stored on place 3 but leads
    // with 2:0 points, ahead of FC Nord with 2:2 and the better difference. Club 1 has no row for
    // this day and is missing.
    void homeTableTwoPointRule() {
        sql(SpielplanVerz, "PlanID", "UPDATE PlanID SET Dreipunkte = 0 WHERE IDNr = ?", {m_plan});
        reload();
        // Equal home points: fewer minus points first, before the better difference.
        tabZeile(m_plan, 2, 3, 1, 1, {}, {2, 1, 0, 1, 5, 1, 2, 2});
        // No home game at all: the club is still listed, with zeros.
        tabZeile(m_plan, 3, 3, 2, 2, {}, {});
        tabZeile(m_plan, 4, 3, 3, 3, {}, {1, 1, 0, 0, 1, 0, 2, 0}, {2, 0, 0, 2, 0, 9, 0, 4});
        Block b = HeimAuswaertsBlock(m_st, standardLayout(), {3, "15.08.2026", QDate(2026, 8, 15)}, false);
        QCOMPARE(b.stuecke[0].text, QStringLiteral("Heimtabelle - 3. Spieltag, 15.08.2026\n\r"));
        QCOMPARE(b.stuecke[1].text,
                 QStringLiteral(" 1. SC Ost                       1   1  0  0      1:  0      1     2:  0\n"
                                " 2. FC Nord                      2   1  0  1      5:  1      4     2:  2\n"
                                " 3. TuS Süd                      0   0  0  0      0:  0      0     0:  0\n"
                                "\n\r"));
        // The last argument turns to the away counters, and the heading changes with it.
        b = HeimAuswaertsBlock(m_st, standardLayout(), {3, QString(), QDate()}, true);
        QCOMPARE(b.stuecke[0].text, QStringLiteral("Auswärtstabelle - 3. Spieltag\n\r"));
        QVERIFY(b.stuecke[1].text.endsWith(QStringLiteral(" 3. SC Ost                       2   0  0  2      0:  9     -9     0:  4\n\n\r")));
    }

    // init stores no table rows, so both functions must answer with the warning and without any
    // piece, not with an empty table.
    void noTable() {
        for (const Block& b : {TabellenBlock(m_st, standardLayout(), {1, QString(), QDate()}, false),
                               HeimAuswaertsBlock(m_st, standardLayout(), {1, QString(), QDate()}, false)}) {
            QVERIFY(b.stuecke.isEmpty());
            QCOMPARE(b.warnung, QStringLiteral("Keine Tabelle gefunden !"));
            QCOMPARE(b.caption, QStringLiteral("Tabelle einfügen"));
        }
    }

    // A game of the first day itself, postponed to a date before the next, is played between
    // the two days and listed there.
    void followingMatchDayListsTheDaysOwnPostponedGame() {
        // The game keeps its number and its day; only the set date moves to 06.08., between day 1
        // on 01.08. and day 2 on 08.08. Dates are stored as day numbers.
        sql(SpielplanVerz, "Spielplan",
            "UPDATE Spielplan SET DatumAngesetzt = ? WHERE PlanID = ? AND SpielNr = 2",
            {db::Table::dayNumber(QDate(2026, 8, 6)), m_plan});
        QList<Block> out;
        // {0} is the position in the list of match days, not the number of the day. The blocks
        // arrive in the order results, table, moved games, fixtures.
        FolgetagBefehl(m_st, standardLayout(), Spieltage(m_plan), {0}, 3,
                       [&](const Block& b) { out.append(b); });
        QCOMPARE(out.size(), 4);
        QCOMPARE(out[2].stuecke.size(), 2);
        QCOMPARE(out[2].stuecke[0].text, QStringLiteral("verlegtes Spiel vom 1. Spieltag\n\n"));
        QCOMPARE(
            out[2].stuecke[1].text,
            QStringLiteral("06.08.2026   15:00  TuS Süd              - SC Ost                  \n\r\n\r"));
    }

    // Runs the combined command three times: with a moved game, from the last entry, and with a
    // following day that has no date. The number of blocks tells which parts were left out.
    void followingMatchDay() {
        // The day-3 game of clubs 1 and 3 was postponed to a date between days 1 and 2.
        sql(SpielplanVerz, "Spielplan",
            "UPDATE Spielplan SET ToreV1 = -3, ToreV2 = -3, DatumAngesetzt = ? WHERE PlanID = ? AND SpielNr "
            "= 5",
            {db::Table::dayNumber(QDate(2026, 8, 5)), m_plan});
        // Gives day 1 a stored table, so that the second block holds rows and not the warning.
        tabZeile(m_plan, 1, 1, 1, 0, {1, 1, 0, 0, 2, 1, 3, 0});
        const QList<SpieltagEintrag> tage = Spieltage(m_plan);
        QCOMPARE(tage.size(), 3);
        QList<Block> out;
        auto sammeln = [&](const Block& b) { out.append(b); };

        FolgetagBefehl(m_st, standardLayout(), tage, {0}, 3, sammeln);
        QCOMPARE(out.size(), 4);
        QCOMPARE(out[0].stuecke[0].text, QStringLiteral("1. Spieltag, 01.08.2026\n\r"));
        QVERIFY(out[0].stuecke[1].text.contains(QStringLiteral("2 :  1\n")));
        // One piece, because the heading of the day has already come with the results.
        QCOMPARE(out[1].stuecke.size(), 1); // the table without heading
        QVERIFY(out[1].stuecke[0].text.startsWith(QStringLiteral(" 1. ( 0.) SV Blau-Weiß Musters")));
        QCOMPARE(out[2].stuecke.size(), 2);
        QCOMPARE(out[2].stuecke[0].art, Textart::Kopf);
        QCOMPARE(out[2].stuecke[0].text, QStringLiteral("verlegtes Spiel vom 3. Spieltag\n\n"));
        QCOMPARE(out[2].stuecke[1].text,
                 QStringLiteral("05.08.2026   15:00  SV Blau-Weiß Musters - TuS Süd                 \n\r\n\r"));
        QCOMPARE(alles(out[3]), QStringLiteral("2. Spieltag, 08.08.2026\n\r"
                                               "08.08.2026   15:00  FC Nord              - TuS Süd                 \n"
                                               "08.08.2026   15:00  SC Ost               - SV Blau-Weiß Musters    \n"
                                               "\n\r"));
        // The last part was a fixture list, which leaves the results flag off, while the flag of
        // the combined command stays on.
        QVERIFY(!ErgebnisModus);
        QVERIFY(KombiModus);

        // The last entry: results and table, no fixture list and nothing read past the list.
        out.clear();
        FolgetagBefehl(m_st, standardLayout(), tage, {2}, 3, sammeln);
        // No table is stored for day 3, so the second block is the warning; it is handed over like
        // any other block.
        QCOMPARE(out.size(), 2);
        QCOMPARE(out[1].warnung, QStringLiteral("Keine Tabelle gefunden !"));
        // Still on, since no fixture list followed to turn it off.
        QVERIFY(ErgebnisModus);

        // A following entry without date: no moved games.
        QList<SpieltagEintrag> ohne = tage;
        // The text and the date are separate fields and both are emptied, in a copy that leaves
        // the first list as it was.
        ohne[1].Datum.clear();
        ohne[1].datum = QDate();
        out.clear();
        FolgetagBefehl(m_st, standardLayout(), ohne, {0}, 3, sammeln);
        // Results, table and fixtures only: without a date there is no end to the span in which
        // moved games are looked for.
        QCOMPARE(out.size(), 3);
        QVERIFY(alles(out[2]).startsWith(QStringLiteral("2. Spieltag\n\r")));
    }

    // No mark and two marks are both refused, with one block that carries only the warning.
    void followingMatchDayNeedsOneEntry() {
        for (const QList<int>& m : {QList<int>{}, QList<int>{0, 1}}) {
            QList<Block> out;
            FolgetagBefehl(m_st, standardLayout(), Spieltage(m_plan), m, 3, [&](const Block& b) { out.append(b); });
            QCOMPARE(out.size(), 1);
            QCOMPARE(out[0].warnung, QStringLiteral("Markieren Sie EINEN Spieltag !"));
            QCOMPARE(out[0].caption, QStringLiteral("Textmodul"));
        }
    }

    // The builder's league from init counts as well: Kreisliga A of 2026/2027 appears among the
    // competitions next to the ones added here.
    void lists() {
        LeagueBuilder(QStringList{"A", "B"}).name("Bezirksliga").build();
        LeagueBuilder(QStringList{"A", "B"}).name("Alt").season("2025/2026").build();
        // The only plan of 2024/2025 is one of other matches, so that season must not appear in
        // the list.
        sql(SpielplanVerz, "PlanID",
            "INSERT INTO PlanID (Bezeichnung, Spielzeit, PlanTyp, StaffelTyp) VALUES ('sonstige Spiele', "
            "'2024/2025', 'F', '0')");
        sql(SpielplanVerz, "PlanID",
            "INSERT INTO PlanID (Bezeichnung, Spielzeit, PlanTyp, StaffelTyp) VALUES ('sonstige Spiele', "
            "'2026/2027', 'F', '0')");
        // The seasons leave out the plan of other matches; the competitions of a season do not.
        QCOMPARE(planlisten::Spielzeiten(planlisten::Plaene::MitPokalen),
                 QStringList({"2026/2027", "2025/2026"}));
        QStringList namen;
        for (const planlisten::Eintrag& p : planlisten::Staffeln("2026/2027", planlisten::Plaene::MitPokalen))
            namen << p.text;
        QCOMPARE(namen, QStringList({"Bezirksliga", "Kreisliga A", "sonstige Spiele"}));
        // Four clubs and an empty name at 0, so a club's number in the league is its index.
        QCOMPARE(m_st.Namen.size(), 5);
        QCOMPARE(m_st.name(0), QString());
        QCOMPARE(m_st.name(3), QStringLiteral("TuS Süd"));
        // Only scores count for the last played day; a decided game does not.
        QCOMPARE(LetzterSpieltag(m_plan), 2);
        const QList<SpieltagEintrag> tage = Spieltage(m_plan);
        QCOMPARE(tage.size(), 3);
        QCOMPARE(tage[2].Spieltag, 3);
        QCOMPARE(tage[2].Datum, QStringLiteral("15.08.2026"));
    }
};

ZELTRA_TEST_MAIN(TestTextBlocks)
#include "tst_text_blocks.moc"
