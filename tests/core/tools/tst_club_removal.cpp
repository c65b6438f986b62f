/*
 * Exercises the removal of one club from a league against real tables in a temporary program
 * folder. The tests build a league, run the removal directly or through its window, and then read
 * the tables back with SQL to check that the remaining positions close up and that dependent rows
 * follow their clubs. Other cases stop the removal part way, by a throwing progress callback, a
 * failing disk or a killed process, and compare table dumps taken before and after. The league
 * under test is held in globals such as AktVereine and AktVereinListe, so a league has to be
 * loaded before a removal is called.
 */
#include "core/competition/loaded_competition.h"
#include "core/globals.h"
#include "core/init.h"
#include "core/settings/settings.h"
#include "core/store/folders.h"
#include "core/tools/club_removal_window.h"
#include "platform/db/connection.h"
#include "platform/db/sql.h"
#include "platform/text/file_names.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/sqlite_faults.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {

// Tables whose rows hold a club's position in VereinStaff and its master number in VereinStamm.
// The removal test checks that pair row by row, so a table listed here needs both columns and at
// least one row from richLeague.
const QStringList kPositionTables = {"StSpieler", "GelbSperren",  "Urteile",
                                     "Bericht",   "Torschuetzen", "Auswechslungen"};
// Tables that are dumped to prove a rollback or an undo. A table missing here could keep half a
// removal without a test noticing. PlanID is the odd one: its league key is the column IDNr, which
// leagueRows allows for.
const QStringList kAllTables = {"PlanID",  "StVereine",    "Verlegungen",    "Spielplan",   "StSpieler",
                                "Bericht", "Torschuetzen", "Auswechslungen", "GelbSperren", "Sperren",
                                "Urteile", "Fairverein",   "Tabellen",       "Termine"};

// Table names are resolved against the match folder; the Ini table lies in the master data folder
// and is therefore read through dump, which takes a folder.
db::TableRef sp(const QString& t) {
    return {SpielplanVerz, t};
}

// The default condition has one placeholder, so params must then hold the league number. Table,
// columns and condition are pasted into the statement as text; only params are bound.
QList<QVariantList> rows(const QString& table, const QString& cols, const QString& where = "PlanID = ?",
                         const QVariantList& params = {}) {
    // A condition may bring its own sort order, as "PlanID = ? ORDER BY StaffNr" does. A second
    // ORDER BY would be a syntax error, so the one by rowid is added only when there is none.
    const QString order = where.contains("ORDER BY") ? QString() : QStringLiteral(" ORDER BY rowid");
    db::Query q({sp(table)}, QStringLiteral("SELECT %1 FROM %2 WHERE %3%4").arg(cols, table, where, order),
                params);
    q.open();
    QList<QVariantList> r;
    const int n = int(q.fieldNames().size());
    for (; !q.eof(); q.next()) {
        QVariantList row;
        for (int i = 0; i < n; ++i)
            row << q.value(i);
        r << row;
    }
    return r;
}

// Every row of a table (or those `where` selects) as text, for comparing a table before and after.
QStringList dump(const QString& folder, const QString& table, const QString& where = "1",
                 const QVariantList& params = {}) {
    // The fixed order by rowid makes two dumps comparable as lists: a row that is changed, lost,
    // added or moved in that order shows up as a difference.
    db::Query q({{folder, table}},
                QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY rowid").arg(table, where), params);
    q.open();
    QStringList r;
    for (; !q.eof(); q.next()) {
        QStringList row;
        for (int i = 0; i < q.fieldNames().size(); ++i)
            row << q.value(i).toString();
        r << row.join('|');
    }
    return r;
}

// Names, placeholders and parameters are filled in one pass over the map, so the n-th mark belongs
// to the n-th column. Columns that are not given are left to the table's defaults.
void insert(const QString& table, const QVariantMap& values) {
    QStringList names, marks;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << it.key();
        marks << "?";
        params << it.value();
    }
    db::execSql(
        {sp(table)},
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(", "), marks.join(", ")),
        params);
}

// Master number of each position of a league.
QHash<int, int> masters(int plan) {
    QHash<int, int> m;
    for (const QVariantList& r : rows("StVereine", "StaffNr, StammNr", "PlanID = ?", {plan}))
        m.insert(r[0].toInt(), r[1].toInt());
    return m;
}

// A league of 5 clubs with results on days 1 to 3 and, for every match and club, the rows that
// match reports, rulings and fair-play keep, each carrying the club's master number next to its
// position so that a renumbering can be checked row by row.
int richLeague(LeagueBuilder& b) {
    const int plan = b.build();
    const QHash<int, int> m = masters(plan);
    // Rulings are numbered 101 to 105, one per club, by counting up before use. The row in Sperren
    // repeats the number just given, which is what ties a suspension to its ruling.
    int u = 100;
    for (const QVariantList& r :
         rows("Spielplan", "SpielNr, Verein1, Verein2, Spieltag", "PlanID = ?", {plan})) {
        const int nr = r[0].toInt();
        insert("Verlegungen", {{"PlanID", plan}, {"SpielNr", nr}});
        for (int side : {1, 2}) {
            // The side doubles as the column index: r[1] is Verein1 and r[2] is Verein2, so each
            // match yields one set of report rows for either club.
            const int staff = r[side].toInt();
            const QVariantMap base{
                {"PlanID", plan}, {"SpielNr", nr}, {"VereinStaff", staff}, {"VereinStamm", m[staff]}};
            insert("Bericht", base);
            insert("Torschuetzen", base);
            insert("Auswechslungen", base);
        }
    }
    for (int staff = 1; staff <= 5; ++staff) {
        const QVariantMap base{{"PlanID", plan}, {"VereinStaff", staff}, {"VereinStamm", m[staff]}};
        insert("StSpieler", base);
        insert("GelbSperren", base);
        QVariantMap urteil = base;
        urteil.insert("ULfdNr", ++u);
        insert("Urteile", urteil);
        insert("Sperren", {{"PlanID", plan}, {"ULfdNr", u}});
        // The master number is put into Gelb here, as a marker that survives a renumbering. The
        // removal test reads it back to see which club a fair-play row belongs to.
        insert("Fairverein", {{"PlanID", plan}, {"Spieltag", 1}, {"VStaff", staff}, {"Gelb", m[staff]}});
    }
    return plan;
}

// The league has to be selected first, then the start-up routine runs on it. The kill test avoids
// this helper because there the start-up after the kill is itself what is being tested.
void loadAndInit(int plan) {
    testsupport::loadLeague(plan);
    ProgrammInitialisieren();
}

// Directories named ~ft-* in the temporary folder. The tests expect none to remain, whether a
// removal succeeded or was rolled back.
QStringList leftoverOperations() {
    return QDir(text::lookup(TempVerz)).entryList({"~ft-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// The rows a removal keeps aside or its record, left in the temporary folder.
QStringList leftoverRuns() {
    return QDir(text::lookup(TempVerz)).entryList({"~vg-*"}, QDir::Files | QDir::Hidden);
}

// Every row of one league in every table a removal changes, as text.
QStringList leagueRows(int plan) {
    QStringList r;
    // Each row is prefixed with its table's name, so equal looking rows of two tables cannot be
    // mistaken for each other in a comparison.
    for (const QString& t : kAllTables)
        for (const QString& row : dump(SpielplanVerz, t, t == "PlanID" ? "IDNr = ?" : "PlanID = ?", {plan}))
            r << t + '|' + row;
    return r;
}

bool copyTables(const QString& from, const QString& to) {
    for (const QString& f : QDir(from).entryList({"*.DB"}, QDir::Files)) {
        // QFile::copy refuses to overwrite an existing file, so the target is removed first. The
        // result of the removal is not needed: if the old file stays, the copy fails and false is
        // returned.
        QFile::remove(QDir(to).filePath(f));
        if (!QFile::copy(QDir(from).filePath(f), QDir(to).filePath(f))) return false;
    }
    return true;
}

// Kills the process at its n-th commit: in it, before anything is written for good, or after it,
// at the start of the next statement.
int commitsLeft = 0;
// Chooses between the two moments: false kills inside the commit hook, true lets the commit finish
// and leaves the kill to atStatement through killPending.
bool killAfterCommit = false;
bool killPending = false;
// SQLite calls this just before a commit takes effect. Returning 0 lets the commit proceed; any
// other value would turn it into a rollback. With commitsLeft at 2 the first commit passes and the
// second one is hit.
int atCommit(void*) {
    if (--commitsLeft == 0) {
        if (!killAfterCommit) ::kill(::getpid(), SIGKILL);
        killPending = true;
    }
    return 0;
}
// Runs when a statement starts. The first statement after the chosen commit finds killPending set
// and the process ends there, with that commit already complete.
int atStatement(unsigned, void*, void*, void*) {
    if (killPending) ::kill(::getpid(), SIGKILL);
    return 0;
}

} // namespace

// Groups the tests by what they drive: vereinEntfernen and Spielfrei called directly, the window
// with scripted answers to its prompts, and removals that are cut short. Slots ending in _data
// supply the rows for the slot of the same name, and each test builds its own program folder so
// that no tables are shared.
class TestVereinLoeschen : public QObject {
    Q_OBJECT
private slots:
    void removal_data();
    void removal();
    void failureRollsBack_data();
    void failureRollsBack();
    void diskFailureNamesTheLeaguesTables_data();
    void diskFailureNamesTheLeaguesTables();
    void byeListsAndNamesake();
    void noResultGivesZeroStandings();
    void windowRemovesUntilThreeRemain();
    void windowNoKeepsEverything();
    void windowListsGapsAsEmptyPositions();
    void positionsOutsideTheLeagueSurvive();
    void killedRemovalIsUndoneAtTheNextStart_data();
    void killedRemovalIsUndoneAtTheNextStart();
};

void TestVereinLoeschen::removal_data() {
    // The position to remove decides how much is renumbered: removing 1 shifts all four others
    // down, removing 3 turns 4 into 3 and 5 into 4, and removing 5 shifts nobody.
    QTest::addColumn<int>("h");
    QTest::newRow("first club") << 1;
    QTest::newRow("middle club") << 3;
    QTest::newRow("last club") << 5;
}

void TestVereinLoeschen::removal() {
    QFETCH(int, h);
    TempProgramFolder folder;
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Dynamo", "Eintracht"});
    b.roundRobin().playUpTo(3);
    const int plan = richLeague(b);
    // A second league in the same tables shows whether a statement of the removal forgets to
    // restrict itself to one league.
    const int other = LeagueBuilder(4).name("Kreisliga B").roundRobin().playUpTo(2).build();
    const int otherRows = int(rows("Spielplan", "SpielNr", "PlanID = ?", {other}).size());
    loadAndInit(plan);
    const int days = AktSpieltage;
    // Master numbers must be read before the removal. Positions are handed on to other clubs
    // afterwards, so only the master number still tells which club is gone.
    const QHash<int, int> before = masters(plan);
    const int gone = before[h];
    QStringList names = {"Adler", "Borussia", "Concordia", "Dynamo", "Eintracht"};
    names.removeAt(h - 1);

    QList<int> steps;
    vereinloeschen::vereinEntfernen(h, [&](int s) { steps << s; });
    // The callback must see each of the 14 steps once and in order. The window's progress bar ends
    // at the same 14, and failureRollsBack picks its points of failure by these numbers.
    QCOMPARE(steps, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));

    // The competition row and the clubs, numbered 1..4 again.
    const auto p = rows("PlanID", "Vereine, Kontrolle, AnzSpiele", "IDNr = ?", {plan});
    QCOMPARE(p.first()[0].toInt(), 4);
    QCOMPARE(p.first()[1].toInt(), 0);
    QCOMPARE(p.first()[2].toInt(), 12); // the number of games follows the games left
    QStringList stNames;
    QList<int> stNrs;
    for (const auto& r : rows("StVereine", "StaffNr, Name", "PlanID = ? ORDER BY StaffNr", {plan})) {
        stNrs << r[0].toInt();
        stNames << r[1].toString();
    }
    QCOMPARE(stNrs, (QList<int>{1, 2, 3, 4}));
    QCOMPARE(stNames, names);
    const QHash<int, int> after = masters(plan);
    QVERIFY(!after.values().contains(gone));

    // Matches: the club's are gone, the rest name positions whose master number they carry.
    const auto matches =
        rows("Spielplan", "Verein1, Verein2, Verein1Stamm, Verein2Stamm, SpielNr", "PlanID = ?", {plan});
    QCOMPARE(matches.size(), 12); // the 6 pairings of the 4 remaining clubs, twice
    // Numbers of the matches that are left, used below to find reports or postponements whose
    // match no longer exists.
    QSet<int> kept;
    for (const auto& m : matches) {
        QVERIFY(m[0].toInt() >= 1 && m[0].toInt() <= 4 && m[1].toInt() >= 1 && m[1].toInt() <= 4);
        // Both halves of a match row have to agree: the renumbered position must lead, through the
        // new club list, to the master number the row carried all along.
        QCOMPARE(after[m[0].toInt()], m[2].toInt());
        QCOMPARE(after[m[1].toInt()], m[3].toInt());
        kept << m[4].toInt();
    }

    // Rows that hold a position: the club's are gone, every other one follows its club.
    for (const QString& t : kPositionTables) {
        const auto rs = rows(t, "VereinStaff, VereinStamm", "PlanID = ?", {plan});
        // An empty table would pass the loop below without checking anything, so rows are required
        // first.
        QVERIFY2(!rs.isEmpty(), qPrintable(t));
        for (const auto& r : rs) {
            QVERIFY2(r[1].toInt() != gone, qPrintable(t));
            QVERIFY2(after.value(r[0].toInt()) == r[1].toInt(), qPrintable(t));
        }
    }
    for (const auto& r : rows("Fairverein", "VStaff, Gelb", "PlanID = ?", {plan})) {
        QVERIFY(r[1].toInt() != gone);
        QCOMPARE(after.value(r[0].toInt()), r[1].toInt());
    }
    QCOMPARE(rows("Fairverein", "LfdNr", "PlanID = ?", {plan}).size(), 4);
    // Reports and postponements of the club's matches go with them.
    for (const QString& t : {QStringLiteral("Bericht"), QStringLiteral("Torschuetzen"),
                             QStringLiteral("Auswechslungen"), QStringLiteral("Verlegungen")})
        for (const auto& r : rows(t, "SpielNr", "PlanID = ?", {plan}))
            QVERIFY2(kept.contains(r[0].toInt()), qPrintable(t));
    // One report row was made per club and match, so 12 matches leave 24 rows. A smaller number
    // would mean that reports of remaining matches were deleted too.
    QCOMPARE(rows("Bericht", "LfdNr", "PlanID = ?", {plan}).size(), 2 * matches.size());
    // The ruling's suspension dates go with the ruling.
    QCOMPARE(rows("Sperren", "LfdNr", "PlanID = ?", {plan}).size(), 4);
    QCOMPARE(rows("Urteile", "LfdNr", "PlanID = ?", {plan}).size(), 4);

    // Standings: one row per club and day, counting the remaining results.
    const auto tab = rows("Tabellen", "Spieltag, Verein, GSpiele", "PlanID = ?", {plan});
    // The number of match days stays as it was before the removal: five clubs playing twice have
    // 10 days, so four clubs give 40 rows.
    QCOMPARE(tab.size(), 4 * days);
    for (int day = 1; day <= days; ++day) {
        QSet<int> clubs;
        for (const auto& r : tab)
            if (r[0].toInt() == day) clubs << r[1].toInt();
        QCOMPARE(clubs, (QSet<int>{1, 2, 3, 4}));
    }
    for (int club = 1; club <= 4; ++club) {
        // The expected count comes from the matches themselves: results up to day 3, home or away.
        // A negative ToreV1 marks a match without a result. The standings of day 3 are cumulative
        // and must show the same number.
        const int played =
            int(rows("Spielplan", "SpielNr",
                     "PlanID = ? AND Spieltag <= 3 AND ToreV1 >= 0 AND (Verein1 = ? OR Verein2 = ?)",
                     {plan, club, club})
                    .size());
        const auto r =
            rows("Tabellen", "GSpiele", "PlanID = ? AND Spieltag = 3 AND Verein = ?", {plan, club});
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.first()[0].toInt(), played);
    }

    // Settings and loaded list hold four clubs.
    QCOMPARE(AktVereine, 4);
    // Clubs are stored from index 1, so that a position can be used directly as an index; entry 0
    // makes the list one longer than the number of clubs.
    QCOMPARE(AktVereinListe.size(), 5);
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(AktVereinListe[i].Name, names[i - 1]);
    // The global is cleared before the settings are read again, so the 4 can only come from what
    // the removal stored and not from memory.
    AktVereine = 0;
    IniLaden();
    QCOMPARE(AktVereine, 4);

    // Byes: every day lists the clubs without a match.
    for (int day = 1; day <= days; ++day) {
        // Starts with all four names and strikes out the two clubs of each match of the day. What
        // is left, in order of position, must equal the stored list.
        QStringList free = names;
        for (const auto& m :
             rows("Spielplan", "Verein1, Verein2", "PlanID = ? AND Spieltag = ?", {plan, day})) {
            free.removeAll(names[m[0].toInt() - 1]);
            free.removeAll(names[m[1].toInt() - 1]);
        }
        const auto t = rows("Termine", "spielfrei", "PlanID = ? AND Spieltag = ?", {plan, day});
        QCOMPARE(t.first()[0].toString(), free.join(", "));
    }

    // The other league is untouched.
    QCOMPARE(int(rows("Spielplan", "SpielNr", "PlanID = ?", {other}).size()), otherRows);
    QCOMPARE(rows("StVereine", "StaffNr", "PlanID = ?", {other}).size(), 4);
    QVERIFY(leftoverOperations().isEmpty());
}

void TestVereinLoeschen::failureRollsBack_data() {
    // The numbers are steps reported by the removal. Step 14 is the last one, so a failure there
    // shows that even a removal with all its steps reported can still be taken back.
    QTest::addColumn<int>("failAt");
    QTest::newRow("after the clubs") << 2;
    QTest::newRow("after the reports") << 7;
    QTest::newRow("after the standings") << 14;
}

void TestVereinLoeschen::failureRollsBack() {
    QFETCH(int, failAt);
    TempProgramFolder folder;
    LeagueBuilder b(5);
    b.roundRobin().playUpTo(3);
    const int plan = richLeague(b);
    loadAndInit(plan);
    // Bye lists are written before the snapshot, so that Termine has real content to restore and a
    // list rewritten by the removal would stand out.
    vereinloeschen::Spielfrei();
    QHash<QString, QStringList> before;
    for (const QString& t : kAllTables)
        before.insert(t, dump(SpielplanVerz, t));
    const QStringList ini = dump(StammVerz, "Ini");

    bool thrown = false;
    try {
        vereinloeschen::vereinEntfernen(2, [&](int s) {
            // The exception leaves from inside the progress callback, so it passes through the
            // removal at exactly that step. It must arrive here with its message unchanged after
            // the rollback.
            if (s == failAt) throw db::Error("Datenträger voll");
        });
    } catch (const db::Error& e) {
        thrown = true;
        QCOMPARE(e.message(), QStringLiteral("Datenträger voll"));
    }
    QVERIFY(thrown);
    for (const QString& t : kAllTables)
        QCOMPARE(dump(SpielplanVerz, t), before.value(t));
    QCOMPARE(dump(StammVerz, "Ini"), ini);
    // The loaded league has to match the restored tables as well: still five clubs, plus the
    // unused entry 0.
    QCOMPARE(AktVereine, 5);
    QCOMPARE(AktVereinListe.size(), 6);
    QVERIFY(leftoverOperations().isEmpty());
}

// A disk that fails at each of the engine's first file calls of a removal, where the run
// records itself and keeps its rows: each failure is said with the league's tables (for the
// run's own record, with the tables it was to change), never with the files the run keeps for
// itself.
void TestVereinLoeschen::diskFailureNamesTheLeaguesTables_data() {
    QTest::addColumn<int>("err");
    QTest::newRow("I/O error") << EIO;
    QTest::newRow("disk full") << ENOSPC;
}

void TestVereinLoeschen::diskFailureNamesTheLeaguesTables() {
    QFETCH(int, err);
    testsupport::installSqliteFaults();
    int said = 0;
    // Each pass uses a new folder and league and moves the failure one file call further, so every
    // failure hits a removal that has not been disturbed before.
    for (int n = 1; n <= 3; ++n) {
        TempProgramFolder folder;
        LeagueBuilder b(5);
        b.roundRobin().playUpTo(3);
        loadAndInit(richLeague(b));
        QString message;
        int calls = 0;
        {
            // The fault lasts only for this block. Its call count has to be read before the block
            // ends, and the checks and the clean-up afterwards run with a working disk.
            testsupport::SqliteFault fault(err, n, n);
            try {
                vereinloeschen::vereinEntfernen(2, {});
            } catch (const db::Error& e) {
                message = e.message();
            }
            calls = fault.calls();
        }
        // Fewer calls than n means the failure was never reached, so later passes would not reach
        // it either. An empty message means the removal reported nothing for this failure, and
        // there is no text to check.
        if (calls < n) break;
        if (message.isEmpty()) continue;
        ++said;
        const QString wo = QStringLiteral("point %1: %2").arg(n).arg(message);
        // The text must name a table file directly followed by the closing German quotation mark,
        // and must contain neither of the names the run uses for its own files.
        QVERIFY2(!message.contains(QStringLiteral("Vorgaenge")) &&
                     !message.contains(QStringLiteral("~vg-")) &&
                     message.contains(QStringLiteral(".DB\u201C")),
                 qPrintable(wo));
        db::Connection::instance().close();
    }
    // Guards against a test that passes because no failure was ever reported.
    QVERIFY(said > 0);
}

void TestVereinLoeschen::byeListsAndNamesake() {
    TempProgramFolder folder;
    // Two clubs named alike: one plays on day 1, so neither is free; on day 2 both are.
    const int plan =
        LeagueBuilder(QStringList{"Zebras", "Alpha", "Alpha", "Beta"}).match(1, 2, 4).match(2, 1, 4).build();
    loadAndInit(plan);
    vereinloeschen::Spielfrei();
    QCOMPARE(rows("Termine", "spielfrei", "PlanID = ? AND Spieltag = 1", {plan}).first()[0].toString(),
             QStringLiteral("Zebras"));
    QCOMPARE(rows("Termine", "spielfrei", "PlanID = ? AND Spieltag = 2", {plan}).first()[0].toString(),
             QStringLiteral("Alpha, Alpha"));
    // A day without a row of its own gets nothing written.
    db::execSql({sp("Termine")}, "DELETE FROM Termine WHERE PlanID = ? AND Spieltag = 2", {plan});
    vereinloeschen::Spielfrei();
    QCOMPARE(rows("Termine", "Spieltag", "PlanID = ?", {plan}).size(), 1);
}

void TestVereinLoeschen::noResultGivesZeroStandings() {
    TempProgramFolder folder;
    const int plan = LeagueBuilder(4).roundRobin().build();
    loadAndInit(plan);
    vereinloeschen::vereinEntfernen(4);
    const auto tab =
        rows("Tabellen", "Spieltag, Verein, Platz, PlatzVor, GSpiele, HTore, APlus", "PlanID = ?", {plan});
    // Four clubs playing twice have 6 match days, and these remain after one club is gone: 3 clubs
    // on 6 days give 18 rows.
    QCOMPARE(tab.size(), 3 * 6);
    for (const auto& r : tab) {
        // With nothing played there is nothing to rank by, so each club's place equals its
        // position. PlatzVor stays 0 on every day.
        QCOMPARE(r[1].toInt(), r[2].toInt());
        QCOMPARE(r[3].toInt(), 0);
        QCOMPARE(r[4].toInt() + r[5].toInt() + r[6].toInt(), 0);
    }
}

void TestVereinLoeschen::windowRemovesUntilThreeRemain() {
    TempProgramFolder folder;
    const int plan = LeagueBuilder(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"})
                         .roundRobin()
                         .playUpTo(2)
                         .build();
    loadAndInit(plan);
    TFrmVereinLoesch w;
    testsupport::showWindow(&w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Verein aus Staffel löschen"));
    QCOMPARE(w.VCombo->count(), 4);
    QCOMPARE(w.lblVerein->text(), QStringLiteral("Adler"));
    testsupport::chooseEntry(w.VCombo, 1);
    QCOMPARE(w.lblVerein->text(), QStringLiteral("Borussia"));

    // Answers are queued before the click, because the prompts appear while the click is being
    // handled.
    prompts().expect("Soll der Verein BORUSSIA aus der Staffel gelöscht werden ???", ui::Yes);
    prompts().expect("Der Verein wurde vollständig aus der Staffel gelöscht.", ui::Ok);
    testsupport::click(w.btnLoeschen);
    QVERIFY(prompts().allAnswered());
    const auto asked = prompts().asked();
    QCOMPARE(asked[0].caption, QStringLiteral("Verein aus Staffel löschen"));
    // No is the preselected button, so pressing Enter without reading does not delete a club.
    QCOMPARE(asked[0].defaultButton, ui::No);
    QCOMPARE(asked[0].icon, ui::Icon::Question);
    QCOMPARE(asked[1].icon, ui::Icon::Information);
    // The list is filled again after the removal and the selection returns to the first entry.
    // Concordia has moved up from index 2 to index 1.
    QCOMPARE(w.VCombo->count(), 3);
    QCOMPARE(w.VCombo->currentIndex(), 0);
    QCOMPARE(w.VCombo->itemText(1), QStringLiteral("Concordia"));
    QCOMPARE(w.ProgressBar1->value(), 14);
    QCOMPARE(AktVereine, 3);

    // With three clubs left the window answers with an error instead of the question, and the club
    // rows stay as they are.
    prompts().expect("In dieser Staffel spielen nur noch 3 Mannschaften.", ui::Ok);
    testsupport::click(w.btnLoeschen);
    QCOMPARE(prompts().last().icon, ui::Icon::Error);
    QCOMPARE(rows("StVereine", "StaffNr", "PlanID = ?", {plan}).size(), 3);
}

void TestVereinLoeschen::windowNoKeepsEverything() {
    TempProgramFolder folder;
    const int plan = LeagueBuilder(5).roundRobin().playUpTo(2).build();
    loadAndInit(plan);
    const QStringList before = dump(SpielplanVerz, "Spielplan");
    TFrmVereinLoesch w;
    testsupport::showWindow(&w);
    prompts().expect("VORSICHT", ui::No);
    testsupport::click(w.btnLoeschen);
    QCOMPARE(dump(SpielplanVerz, "Spielplan"), before);
    QCOMPARE(AktVereine, 5);
    // A progress bar still at 0 shows that declining ends the action before the first step of the
    // removal.
    QCOMPARE(w.ProgressBar1->value(), 0);
}

void TestVereinLoeschen::windowListsGapsAsEmptyPositions() {
    TempProgramFolder folder;
    const int plan = LeagueBuilder(5).roundRobin().build();
    // Older data: one club row lost, one numbered beyond the league.
    db::execSql({sp("StVereine")}, "DELETE FROM StVereine WHERE PlanID = ? AND StaffNr = 2", {plan});
    db::execSql({sp("StVereine")}, "UPDATE StVereine SET StaffNr = 9 WHERE PlanID = ? AND StaffNr = 4",
                {plan});
    loadAndInit(plan);
    TFrmVereinLoesch w;
    // The window is not shown here; constructing it must already fill the list. It has one entry
    // per position from 1 to 5, so index 1 stands for the deleted club 2, index 3 for the club
    // moved from 4 to 9, and Verein 5 keeps its place at index 4.
    QCOMPARE(w.VCombo->count(), 5);
    QCOMPARE(w.VCombo->itemText(1), QString());
    QCOMPARE(w.VCombo->itemText(3), QString());
    QCOMPARE(w.VCombo->itemText(4), QStringLiteral("Verein 5"));
}

void TestVereinLoeschen::positionsOutsideTheLeagueSurvive() {
    TempProgramFolder folder;
    const int plan = LeagueBuilder(5).roundRobin().playUpTo(1).build();
    // Older data: a club and a match numbered beyond the league.
    insert("StVereine", {{"PlanID", plan}, {"StaffNr", 9}, {"Name", "Geist"}});
    // The match has one position outside the league and one inside, so a single row shows both
    // treatments. The -1 leaves it without a result.
    insert("Spielplan", {{"PlanID", plan}, {"Spieltag", 1}, {"Verein1", 9}, {"Verein2", 4}, {"ToreV1", -1}});
    loadAndInit(plan);
    const QStringList before = dump(SpielplanVerz, "StVereine");
    // The standings cannot rank a club outside 1..n: the removal stops and nothing is changed.
    QVERIFY_THROWS_EXCEPTION(db::Error, vereinloeschen::vereinEntfernen(2));
    QCOMPARE(dump(SpielplanVerz, "StVereine"), before);
    QCOMPARE(AktVereine, 5);

    // Without the stray club the removal runs; the stray match keeps its number.
    db::execSql({sp("StVereine")}, "DELETE FROM StVereine WHERE PlanID = ? AND StaffNr = 9", {plan});
    vereinloeschen::vereinEntfernen(2);
    // Removing club 2 turns position 4 into 3, while the 9 is beyond the league and must not be
    // shifted to 8.
    const auto m = rows("Spielplan", "Verein1, Verein2", "PlanID = ? AND Verein1 = 9", {plan});
    QCOMPARE(m.size(), 1);
    QCOMPARE(m.first()[1].toInt(), 3);
    QCOMPARE(AktVereine, 4);
    QCOMPARE(rows("Tabellen", "LfdNr", "PlanID = ?", {plan}).size(), 4 * 10);
}

void TestVereinLoeschen::killedRemovalIsUndoneAtTheNextStart_data() {
    // The two rows differ in what the disk holds at the kill: in the first the n-th commit has not
    // taken effect, in the second it has.
    QTest::addColumn<bool>("afterCommit");
    QTest::newRow("in each commit") << false;
    QTest::newRow("after each commit") << true;
}

void TestVereinLoeschen::killedRemovalIsUndoneAtTheNextStart() {
    QFETCH(bool, afterCommit);
    // One league's files, kept aside; each kill starts from a copy of them in a folder of its own,
    // so that the start after it is the first in that folder, as in a new process.
    QTemporaryDir saved;
    int plan = 0;
    int other = 0;
    QStringList before, done, others, ini;
    {
        TempProgramFolder folder;
        LeagueBuilder b(5);
        b.roundRobin().playUpTo(3);
        plan = richLeague(b);
        other = LeagueBuilder(4).name("Kreisliga B").roundRobin().playUpTo(2).build();
        testsupport::loadLeague(plan);
        // Only the clubs are loaded, without the full start-up, which is kept for the moment after
        // the kill.
        StaffelVereineLaden();
        vereinloeschen::Spielfrei();
        before = leagueRows(plan);
        others = leagueRows(other);
        ini = dump(StammVerz, "Ini");
        // The store is reset before the files are copied, so that the copies are taken from tables
        // that are no longer open.
        testsupport::resetDataStore();
        QVERIFY(QDir().mkpath(saved.filePath("Stammdaten")) && QDir().mkpath(saved.filePath("Spielplan")));
        QVERIFY(copyTables(StammVerz, saved.filePath("Stammdaten")));
        QVERIFY(copyTables(SpielplanVerz, saved.filePath("Spielplan")));
        // The finished removal, to compare with.
        vereinloeschen::vereinEntfernen(2);
        done = leagueRows(plan);
        // If a removal changed nothing, "undone" and "done" would look the same and the
        // comparisons below would prove nothing.
        QVERIFY(done != before);
    }

    bool finished = false;
    bool doneBefore = false;
    // Kills at commit 1, then 2, and so on, until the child gets through the removal alive. The
    // number of commits therefore need not be known, and the loop adapts when the removal gains or
    // loses one.
    for (int commit = 1; !finished; ++commit) {
        TempProgramFolder folder(TempProgramFolder::FoldersOnly);
        QVERIFY(copyTables(saved.filePath("Stammdaten"), StammVerz));
        QVERIFY(copyTables(saved.filePath("Spielplan"), SpielplanVerz));
        testsupport::loadLeague(plan);
        StaffelVereineLaden();
        testsupport::resetDataStore(); // no handle or lock is carried into the child

        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The child removes through a connection of its own and dies without unwinding.
            commitsLeft = commit;
            killAfterCommit = afterCommit;
            // The handle is fetched after the fork, so the child opens its own. An SQLite
            // connection must not be carried across a fork. Both hooks are tied to this handle and
            // so affect the child alone.
            sqlite3* h = db::Connection::instance().handle();
            sqlite3_commit_hook(h, atCommit, nullptr);
            sqlite3_trace_v2(h, SQLITE_TRACE_STMT, atStatement, nullptr);
            vereinloeschen::vereinEntfernen(2);
            ::_exit(3);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // Exit code 3 is given only after vereinEntfernen has returned. Any end other than that or
        // SIGKILL, such as a crash or an uncaught exception, fails the test.
        finished = WIFEXITED(status) && WEXITSTATUS(status) == 3;
        QVERIFY2(finished || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL),
                 qPrintable(QString::number(commit)));

        // Imitates a new process: handles closed, globals cleared, folder variables set again,
        // then the start-up that has to find and undo the interrupted removal. The folders must be
        // known before the start-up can look into them.
        testsupport::resetDataStore();
        ResetGlobals();
        OrdnerVariablenSetzen();
        ProgrammInitialisieren();
        const QStringList now = leagueRows(plan);
        const QString at = QStringLiteral("killed at commit %1").arg(commit);
        // Two outcomes are allowed, all or nothing. If a kill at commit 3 already left the
        // finished state, a kill at commit 4 may not fall back to the old one, and a child that
        // was not killed must show the finished state.
        if (now != done) {
            // Wholly undone, and only while the removal has not counted as done at an earlier kill.
            QVERIFY2(!doneBefore && !finished, qPrintable(at));
            QVERIFY2(now == before, qPrintable(at));
            QVERIFY2(dump(StammVerz, "Ini") == ini, qPrintable(at));
        }
        doneBefore = now == done;
        // The second league must be the same after every kill, whether the removal was undone or
        // kept, and no files of the run may be left behind in either case.
        QVERIFY2(leagueRows(other) == others, qPrintable(at));
        QVERIFY2(leftoverRuns().isEmpty(), qPrintable(at + ": " + leftoverRuns().join(", ")));
    }
}

ZELTRA_TEST_MAIN(TestVereinLoeschen)
#include "tst_club_removal.moc"
