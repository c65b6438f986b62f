/*
 * Runs the program start against temporary program folders and checks what it repairs, asks and
 * loads. A test first puts the files into some state, such as a killed save, a lock held by a
 * second copy, a damaged table or a changed row. It then calls ProgrammInitialisieren or only
 * StartDatenInstandsetzen and reads the tables, the prompts and the global variables. Settings,
 * goal types, clubs and result days all live in globals, so a second start in the same process
 * shows what is read again and what is kept. The database connection is shared as well, which is
 * why it is closed or released before a test forks or works on the files directly.
 */
#include "core/competition/loaded_competition.h"
#include "core/globals.h"
#include "core/init.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "core/store/sql_table.h"
#include "core/store/tables.h"
#include "platform/db/connection.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"
#include "platform/sys/program_folder.h"
#include "platform/text/file_writer.h"
#include "tests/support/fakes.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/second_copy.h"
#include "tests/support/sqlite_faults.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;

namespace {
// A save killed after its engine wrote changed pages into the table file: the journal it leaves
// is live (SQLite rolls it back when the table is next opened).
void killedSave(const QString& folder, const QString& table, const QByteArray& sql) {
    // An open SQLite connection must not be carried across a fork, so ours is closed first.
    db::Connection::instance().close();
    const QByteArray path = QFile::encodeName(db::tableFilePath(folder, table));
    // The child opens the table with plain SQLite and has to register the program's collation
    // itself; a statement that needs an unknown collation fails.
    const auto collate = db::germanCollationCallback();
    // Empties the output buffers, so that the child does not inherit text that is still to be
    // written.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The steps build up an unfinished save: BEGIN IMMEDIATE takes the write lock, the
        // statement changes pages in memory, and the cache flush writes them to the file, for
        // which the old pages must be in the journal first. There is no COMMIT, and _exit ends the
        // process without closing the connection, so the journal stays behind.
        sqlite3* d = nullptr;
        const bool ok = sqlite3_open_v2(path.constData(), &d, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                        sqlite3_create_collation_v2(d, db::kCollation, SQLITE_UTF8, nullptr, collate,
                                                    nullptr) == SQLITE_OK &&
                        sqlite3_exec(d, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
                        sqlite3_exec(d, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
                        sqlite3_db_cacheflush(d) == SQLITE_OK;
        ::_exit(ok ? 0 : 1);
    }
    int status = -1;
    ::waitpid(pid, &status, 0);
    // The child reports 0 only if each of its SQLite steps succeeded.
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Makes sure that there really is a journal; without one the tests built on this would check
    // nothing.
    QVERIFY(QFileInfo::exists(QString::fromLocal8Bit(path) + "-journal"));
}

// Puts the qualified table name in place of %1 and binds p to the question marks. The folder is
// fixed to SpielplanVerz.
void exec(const QString& sqlWithTable, const QString& table, const QVariantList& p = {}) {
    db::Connection::instance().exec(sqlWithTable.arg(SqlTabelle(SpielplanVerz, table)), p);
}
} // namespace

class TestInit : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row. The hooks hold references to
    // local variables of a test, so they must be gone before the next one runs.
    void cleanup() {
        setDatenbankUpdate({});
        setHilfeHandler({});
    }

    // A writer killed before its rename leaves a hidden side file beside its target: the next
    // start removes it, the target keeps its old bytes, and the side file of a writer at work
    // stays.
    void startRemovesSideFilesOfKilledWriters() {
        // Starts without any tables; the only files that matter here are the page and its side
        // files.
        TempProgramFolder pf(TempProgramFolder::Empty);
        const QString folder = pf.path() + QStringLiteral("Ausgabe/");
        QVERIFY(QDir().mkpath(folder));
        // The side files begin with a dot, so QDir lists them only with the Hidden filter.
        auto sideFiles = [&] { return QDir(folder).entryList({".*"}, QDir::Files | QDir::Hidden); };
        QVERIFY(text::writeFile(folder + "seite.htm", "alt"));
        // Killed at its first step, the sync of the written side file.
        QCOMPARE(testsupport::runKilledAt([&] { text::writeFile(folder + "seite.htm", "neu"); }, 1), 1);
        // The killed writer has left its side file, so the start below has something to remove.
        QCOMPARE(sideFiles().size(), 1);
        // This writer belongs to the running process and stays open across the start.
        text::FileWriter live(folder + "lebt.htm");
        QVERIFY(live.open());
        const QStringList working = sideFiles().filter("lebt");
        QCOMPARE(working.size(), 1);
        ProgrammInitialisieren();
        // Equal to the list of the live writer alone: the dead one's side file is gone and the
        // live one is untouched.
        QCOMPARE(sideFiles(), working);
        QFile f(folder + "seite.htm");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("alt"));
        // The commit has to work after the start as well, and it turns the side file into the
        // target, which leaves no hidden file.
        QVERIFY(live.write("x") && live.commit());
        QCOMPARE(sideFiles(), QStringList());
    }

    // A save over the plan and the standings killed before each of its file steps (the engine's
    // own among them) leaves journals beside the tables: the next start removes every one the
    // engine no longer needs, and both tables hold the rows of before or both those of after.
    void startRemovesJournalsNoLongerNeeded() {
        testsupport::installSqliteFaults();
        TempProgramFolder pf;
        const int plan = LeagueBuilder(4).roundRobin().playUpTo(2).build();
        const QList<db::TableRef> tabellen{{SpielplanVerz, QStringLiteral("Spielplan")},
                                           {SpielplanVerz, QStringLiteral("Tabellen")}};
        // Puts both tables back to values that the save never writes (1 and 1 against 500 and 9),
        // so each pass of the loop begins from the same state.
        auto leeren = [&] {
            db::execSql(tabellen, QStringLiteral("UPDATE Spielplan SET Zuschauer = 1"));
            db::execSql(tabellen, QStringLiteral("UPDATE Tabellen SET Platz = 1"));
            db::Connection::instance().close(); // nothing of ours stays open across the fork
        };
        // Both updates belong to one transaction over two table files; a kill in the middle must
        // not leave just one of them in force.
        auto speichern = [&] {
            db::Transaction tr(tabellen);
            db::execSql(tabellen, QStringLiteral("UPDATE Spielplan SET Zuschauer = 500 WHERE PlanID = ?"),
                        {plan});
            db::execSql(tabellen, QStringLiteral("UPDATE Tabellen SET Platz = 9 WHERE PlanID = ?"), {plan});
            tr.commit();
        };
        // Gives the number of saved rows in each table as one text: "0 0" before the save, two
        // counts above zero after it. A half save would have one zero and match neither.
        auto stand = [&] {
            db::Query q(tabellen,
                        QStringLiteral("SELECT (SELECT COUNT(*) FROM Spielplan WHERE Zuschauer = 500) AS s, "
                                       "(SELECT COUNT(*) FROM Tabellen WHERE Platz = 9) AS t"));
            q.open();
            return QStringLiteral("%1 %2")
                .arg(q.asInt(QStringLiteral("s")))
                .arg(q.asInt(QStringLiteral("t")));
        };
        // Looks through all three folders but passes over journals of this process's own
        // connection file, whose name carries the process number; those are in use and no
        // leftovers.
        auto journale = [] {
            QStringList j;
            for (const QString& o : {StammVerz, SpielplanVerz, TempVerz})
                for (const QString& n :
                     QDir(o).entryList({QStringLiteral("*-journal")}, QDir::Files | QDir::Hidden))
                    if (!n.startsWith(QStringLiteral("~zeltra-%1.").arg(QCoreApplication::applicationPid())))
                        j << n;
            return j;
        };
        leeren();
        const QString vorher = stand();
        // With 0 the save runs to its end and the call returns the number of its file steps, which
        // is the upper bound of the loop below.
        const int steps = testsupport::runKilledAt(speichern, 0);
        // Guards against a run in which hardly any step was counted and the loop would prove
        // little.
        QVERIFY2(steps > 5, qPrintable(QString::number(steps)));
        const QString nachher = stand();
        // The save must change something, or the comparison with before and after could not tell
        // the two apart.
        QVERIFY(nachher != vorher);
        int geblieben = 0;
        for (int k = 1; k <= steps; ++k) {
            leeren();
            // The returned step equals k only if the save was really killed there.
            QCOMPARE(testsupport::runKilledAt(speichern, k), k);
            // Counted before the repair, which takes the journals away.
            geblieben += int(journale().size());
            StartDatenInstandsetzen(); // the next start
            const QString at = QStringLiteral("step %1: ").arg(k);
            QVERIFY2(journale().isEmpty(), qPrintable(at + journale().join(' ')));
            // Either outcome is right, depending on whether the kill came before or after the
            // point where the commit took effect.
            QVERIFY2(stand() == vorher || stand() == nachher, qPrintable(at + stand()));
        }
        QVERIFY(geblieben > 0); // some kill points left a journal for the start
    }

    // A second copy in the middle of its save holds its journal: the start leaves it, and the
    // second copy's save goes through afterwards.
    // The journal of a killed save beside a table without rows, and beside a table file that is cut
    // to nothing: the start rolls the first back, the table empty and whole; for the second it asks,
    // and Ja makes the table anew without playing the old file's pages into it.
    void startMeetsAJournalBesideAnEmptyTable_data() {
        // The first row leaves a table without rows in an intact file; the second takes all bytes
        // away from a table that had rows, while its journal stays.
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<QByteArray>("sql");
        QTest::addColumn<bool>("abgeschnitten");
        QTest::newRow("no rows") << "Bericht"
                                 << QByteArray("INSERT INTO Bericht (PlanID, SpielNr) VALUES (1, 1)")
                                 << false;
        QTest::newRow("no bytes") << "Spielplan" << QByteArray("UPDATE Spielplan SET Zuschauer = 500")
                                  << true;
    }
    void startMeetsAJournalBesideAnEmptyTable() {
        QFETCH(QString, tabelle);
        QFETCH(QByteArray, sql);
        QFETCH(bool, abgeschnitten);
        TempProgramFolder pf;
        LeagueBuilder(4).roundRobin().playUpTo(2).build();
        killedSave(SpielplanVerz, tabelle, sql);
        const QString datei = db::tableFilePath(SpielplanVerz, tabelle);
        if (abgeschnitten) {
            // Cut only after the kill, so the journal still holds pages of the old file. Played
            // back, they would bring old content into the new table.
            QVERIFY(QFile::resize(datei, 0));
            // The answer has to be registered before the start asks; the text is the part of the
            // message that names the table.
            testsupport::prompts().expect("„" + tabelle + ".DB“ im Ordner", ui::Yes);
        }
        StartDatenInstandsetzen();
        QVERIFY(testsupport::prompts().allAnswered());
        QVERIFY(!QFileInfo::exists(datei + "-journal"));
        // In the second row the file had 0 bytes, so a size above that means the table was made
        // anew.
        QVERIFY(QFileInfo(datei).size() > 0);
        const QList<db::TableRef> t{{SpielplanVerz, tabelle}};
        db::Query ok(t, "PRAGMA integrity_check");
        ok.open();
        QCOMPARE(ok.value(ok.fieldNames().first()).toString(), QString("ok"));
        db::Query n(t, QString("SELECT COUNT(*) AS n FROM %1").arg(tabelle));
        n.open();
        // Zero for two reasons: in the first row the insert was rolled back, in the second the
        // table is new.
        QCOMPARE(n.asInt("n"), 0);
    }

    void startLeavesTheJournalOfASecondCopysSave() {
        TempProgramFolder pf;
        LeagueBuilder(4).roundRobin().playUpTo(2).build();
        // Lets go of our own hold on the tables, so that the second copy can take its lock.
        db::Connection::instance().releaseAll();
        const QString journal =
            db::tableFilePath(SpielplanVerz, QStringLiteral("Spielplan")) + QStringLiteral("-journal");
        // Changes each row of the schedule and then stays inside its transaction, with the journal
        // on disk.
        testsupport::SecondCopySaving zweite({{SpielplanVerz, QStringLiteral("Spielplan")}},
                                             QStringLiteral("UPDATE Spielplan SET Zuschauer = 777"));
        QVERIFY(zweite.holds());
        QVERIFY(QFileInfo::exists(journal));
        StartDatenInstandsetzen();
        // The journal belongs to a living save; without it the second copy could no longer undo
        // its changes.
        QVERIFY(QFileInfo::exists(journal));
        QVERIFY(zweite.commit());
        // The commit itself removes the journal, so nothing is left for a later start.
        QVERIFY(!QFileInfo::exists(journal));
        // IS NOT also counts rows where the column is null, which a plain unequal would pass over.
        db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral("SELECT COUNT(*) AS n FROM Spielplan WHERE Zuschauer IS NOT 777"));
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("n")), 0);
    }

    // A start while a second copy commits its save (no one may read the file then): the start
    // waits as a save does, then names the table and offers to try again. Tried again once the
    // save is done, it reads what the second copy saved; cancelled, the start stops with the
    // same sentence.
    void startWaitsForALockAndOffersToRetry_data() {
        QTest::addColumn<bool>("wiederholen");
        QTest::newRow("tried again") << true;
        QTest::newRow("cancelled") << false;
    }
    // Both rows meet the same lock and the same question; they differ in the answer and in whether
    // the second copy commits while the question is open.
    void startWaitsForALockAndOffersToRetry() {
        QFETCH(bool, wiederholen);
        TempProgramFolder pf;
        // Makes the tables first, so that the second copy has a goal type to change.
        ProgrammInitialisieren();
        db::Connection::instance().releaseAll();
        // The wait for a lock is shortened for this test. The old value is kept because the
        // connection is shared with the tests that follow.
        const int wait = db::Connection::instance().busyTimeout();
        db::Connection::instance().setBusyTimeout(200);
        const QString gesperrt =
            QStringLiteral("Die Tabelle „Torart.DB“ wird von einem anderen Programm verwendet "
                           "(gesperrt). Bitte später erneut versuchen.");
        {
            // The exclusive lock keeps readers out too, so the start cannot even load the goal
            // types.
            testsupport::SecondCopySaving zweite(
                {{StammVerz, QStringLiteral("Torart")}},
                QStringLiteral("UPDATE Torart SET Torart = 'Fallrückzieher' WHERE TNr = 1"),
                testsupport::SecondCopySaving::Lock::Exclusive);
            QVERIFY(zweite.holds());
            // The function given here runs when the question comes: for Retry it commits the
            // second copy's save, so the lock is gone when the start tries again. For Cancel it
            // does nothing and the lock stays.
            testsupport::prompts().expect(gesperrt, wiederholen ? ui::Retry : ui::Cancel,
                                          [&] { QVERIFY(!wiederholen || zweite.commit()); });
            QString fehler;
            try {
                ProgrammInitialisieren(); // the start of a second copy
            } catch (const db::Error& e) {
                fehler = e.message();
            }
            // Put back before the checks, because a failed check leaves the test function at once.
            db::Connection::instance().setBusyTimeout(wait);
            QVERIFY(testsupport::prompts().allAnswered());
            const ui::PromptRequest frage = testsupport::prompts().last();
            QCOMPARE(frage.text, gesperrt);
            QCOMPARE(frage.buttons, ui::Buttons(ui::Retry | ui::Cancel));
            QCOMPARE(frage.defaultButton, ui::Retry);
            QCOMPARE(frage.icon, ui::Icon::Warning);
            QCOMPARE(testsupport::prompts().count(), 1);
            // Retried, the start ends without an error; cancelled, it throws one with the sentence
            // already shown in the question.
            QCOMPARE(fehler, wiederholen ? QString() : gesperrt);
            if (wiederholen) QCOMPARE(TorartListe.value(1).Torart, QStringLiteral("Fallrückzieher"));
        }
        // The second copy done, the next start asks nothing.
        ProgrammInitialisieren();
        // Still the one question from above.
        QCOMPARE(testsupport::prompts().count(), 1);
        // The new name is expected in the cancelled row too, once the second copy has gone out of
        // scope.
        QCOMPARE(TorartListe.value(1).Torart, QStringLiteral("Fallrückzieher"));
    }

    void firstStartInAnEmptyFolder() {
        TempProgramFolder pf(TempProgramFolder::Empty);
        int upgrades = 0;
        // Counts the calls of the upgrade hook; tables made by this very start have the current
        // form, so it must stay at 0.
        setDatenbankUpdate([&] { ++upgrades; });
        ProgrammInitialisieren();
        QCOMPARE(ProgVerz, pf.path());
        QCOMPARE(StammVerz, pf.path() + QStringLiteral("Stammdaten/"));
        // Pointers to the globals are listed, so the loop reads the folder names that the start
        // has set.
        for (const QString* f : {&StammVerz, &SpielplanVerz, &ImportExportVerz, &BerichteVerz, &TempVerz,
                                 &UpdateVerz, &UpdateArchivVerz, &SicherungVerz, &HTMLVerz, &BilderVerz})
            QVERIFY2(QFileInfo(*f).isDir(), qPrintable(*f));
        for (const db::TableDef& d : masterTableDefs())
            QVERIFY(db::tableExists(StammVerz, d.name));
        for (const db::TableDef& d : competitionTableDefs())
            QVERIFY(db::tableExists(SpielplanVerz, d.name));
        QCOMPARE(upgrades, 0);
        QVERIFY(!DatenbankUpdateFaellig());
        QCOMPARE(AktPlanID, 0);
        // Without any result both days fall back to 1.
        QCOMPARE(ErsterErgSpieltag, 1);
        QCOMPARE(LetzterErgSpieltag, 1);
        // The list is indexed by club number and entry 0 is an empty placeholder, so size 1 means
        // no clubs.
        QCOMPARE(AktVereinListe.size(), 1);
        // The count includes entry 0: six entries are the numbers 0 to 5, with the first goal type
        // at 1 and Freistoß at 5.
        QCOMPARE(TorartAnzahl, 6);
        QCOMPARE(TorartListe.size(), 6);
        QCOMPARE(TorartListe[1].TNr, 1);
        QCOMPARE(TorartListe[1].Torart, QStringLiteral("rechts"));
        QCOMPARE(TorartListe[5].Torart, QStringLiteral("Freistoß"));
        QCOMPARE(TorartListe[5].Anzahl, 0);
        QCOMPARE(StandardHintergrund, 8454016);
    }

    // Changes the same globals before and after saving. The second start must bring back the saved
    // colours, and for PlanDruckSort, which was still 0 when saved, that 0 instead of 3.
    void aSettingNotSavedRevertsAtTheNextRun() {
        TempProgramFolder pf;
        ProgrammInitialisieren();
        StandardHintergrund = 0x0000FF;
        StandardSchrift = 0x00FF00;
        IniSpeichern();
        StandardHintergrund = 0x111111; // changed by a window that did not save it
        PlanDruckSort = 3;
        ProgrammInitialisieren();
        QCOMPARE(StandardHintergrund, 0x0000FF);
        QCOMPARE(StandardSchrift, 0x00FF00);
        QCOMPARE(PlanDruckSort, SettingByte(0));
    }

    // The first and last day span the counted results only: days 3, 5 and 7 give 3 and 7. An X
    // beside a number counts as a result, while "verl.", "ausg." and an empty score do not, so a
    // league with only those falls back to 1 and 1.
    void firstAndLastResultDay_data() {
        QTest::addColumn<QStringList>("results"); // "day:home-away=score"
        QTest::addColumn<bool>("load");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("days 3 to 7") << QStringList{"3:1-2=1:0", "5:3-4=2:2", "7:1-3=0:4"} << true << 3 << 7;
        QTest::newRow("X : 0 on day 2") << QStringList{"2:1-2=X:0", "5:3-4=2:2"} << true << 2 << 5;
        QTest::newRow("0 : X") << QStringList{"4:1-2=0:X"} << true << 4 << 4;
        QTest::newRow("not counted") << QStringList{"2:1-2=verl.", "3:3-4=ausg.", "4:1-3="} << true << 1 << 1;
        // The result is in the tables, but no league is loaded, so it must not be used.
        QTest::newRow("nothing loaded") << QStringList{"3:1-2=1:0"} << false << 1 << 1;
    }
    void firstAndLastResultDay() {
        QFETCH(QStringList, results);
        QFETCH(bool, load);
        QFETCH(int, first);
        QFETCH(int, last);
        TempProgramFolder pf;
        // Another league's results never count.
        LeagueBuilder(4).name(QStringLiteral("Andere")).roundRobin().playUpTo(6).build();
        LeagueBuilder b(4);
        b.roundRobin();
        for (const QString& r : results) {
            // Takes "3:1-2=1:0" apart: the text before the first colon is day 3, the part up to
            // the equals sign is the pair 1-2, and the rest is the score 1:0. The score has a
            // colon of its own, so the pair is cut at the equals sign after everything behind the
            // first colon was taken.
            const QString day = r.section(QLatin1Char(':'), 0, 0);
            const QString pair = r.section(QLatin1Char(':'), 1).section(QLatin1Char('='), 0, 0);
            b.result(day.toInt(), pair.section(QLatin1Char('-'), 0, 0).toInt(),
                     pair.section(QLatin1Char('-'), 1).toInt(), r.section(QLatin1Char('='), 1));
        }
        const int plan = b.build();
        // Left out in one row, where the start has to manage without a loaded competition.
        if (load) testsupport::loadLeague(plan);
        ProgrammInitialisieren();
        QCOMPARE(ErsterErgSpieltag, first);
        QCOMPARE(LetzterErgSpieltag, last);
    }

    // Gives each club a different special value, so that a value loaded into the wrong entry
    // shows.
    void loadedLeagueClubsAndCounts() {
        TempProgramFolder pf;
        const int plan = LeagueBuilder(QStringList{"Aue", "Bach", "Cham"})
                             .promotion(2, 1, 1, 0)
                             .outside(2)
                             .deduction(3, 4)
                             .correction(1, -2, 3)
                             .build();
        testsupport::loadLeague(plan);
        // A club row whose number has no place in the list is left out.
        exec(QStringLiteral("INSERT INTO %1 (PlanID, StaffNr, Name) VALUES (?, 7, 'Zu viel')"),
             QStringLiteral("StVereine"), {plan});
        ProgrammInitialisieren();
        QCOMPARE(AktVereine, 3);
        // Three clubs and the empty entry 0; the row with number 7 has no place in a list that
        // ends at 3.
        QCOMPARE(AktVereinListe.size(), 4);
        QCOMPARE(AktVereinListe[0].StaffNr, 0);
        QCOMPARE(AktVereinListe[1].Name, QStringLiteral("Aue"));
        QCOMPARE(AktVereinListe[1].KorrTore, -2);
        QCOMPARE(AktVereinListe[1].KorrGegen, 3);
        QVERIFY(AktVereinListe[2].AusserKon);
        QCOMPARE(AktVereinListe[3].StaffNr, 3);
        QCOMPARE(AktVereinListe[3].Abzug, 4);
        // Number 1 in the club master table is the placeholder without a club, so a real club must
        // have a higher one.
        QVERIFY(AktVereinListe[3].StammNr > 1);
        QCOMPARE(AktAufsteiger, 2);
        QCOMPARE(AktAbsteiger, 1);
        QCOMPARE(AktRelegation, 1);
        QCOMPARE(AktRelegationAbstieg, 0);

        // A cup round keeps the counts of the league loaded before.
        exec(QStringLiteral("UPDATE %1 SET PlanTyp = 'P', Aufsteiger = 9 WHERE IDNr = ?"),
             QStringLiteral("PlanID"), {plan});
        // The row and the global both say cup now. The 9 written to the table must not reach
        // AktAufsteiger, which keeps the 2 from the league.
        AktPlanTyp = QLatin1Char('P');
        StaffelVereineLaden();
        QCOMPARE(AktAufsteiger, 2);

        // Nothing loaded: only the empty entry 0.
        AktVereine = 0;
        // With no plan and no clubs the old list must go, not stay as the counts do.
        AktPlanID = 0;
        StaffelVereineLaden();
        QCOMPARE(AktVereinListe.size(), 1);
    }

    // An empty goal type table does not clear what was loaded before: after the delete the second
    // load leaves all six entries as they were.
    void emptyGoalTypesKeepTheList() {
        TempProgramFolder pf;
        TorartenLaden();
        QCOMPARE(TorartAnzahl, 6);
        db::Connection::instance().exec(
            QStringLiteral("DELETE FROM %1").arg(SqlTabelle(StammVerz, QStringLiteral("Torart"))));
        TorartenLaden();
        QCOMPARE(TorartAnzahl, 6);
        QCOMPARE(TorartListe[2].Torart, QStringLiteral("links"));
    }

    void dueUpgradeRunsTheUpgradeHook() {
        TempProgramFolder pf;
        // Spielplan.DB as the earlier version had it: without WertOpt.
        db::TableDef old = tableDef(QStringLiteral("Spielplan"));
        old.fields.removeIf([](const db::FieldDef& f) { return f.name == QLatin1String("WertOpt"); });
        db::createTable(SpielplanVerz, old);
        // Checked before the first start, so the calls below can be put down to the missing field.
        QVERIFY(DatenbankUpdateFaellig());
        QStringList calls;
        setDatenbankUpdate([&] {
            calls << QStringLiteral("update");
            AktStaffelname = QStringLiteral("aus dem Update"); // not saved: IniLaden runs again after it
        });
        ProgrammInitialisieren(); // the hook does not convert anything, so it stays due
        ProgrammInitialisieren();
        // One call for each start, because the field is still missing at the second one.
        QCOMPARE(calls.size(), 2);
        // The name set by the hook is gone, which shows that the settings are read after the hook
        // has run.
        QVERIFY(AktStaffelname.isEmpty());
    }

    // The activation keeps what it read while the files stay as they were; any change of one of
    // them shows at the next activation, however it was written. Each change keeps the file's size.
    void activationSeesChangedFiles_data() {
        // Five tables changed in two ways give ten rows. The special cases for Ini and one for
        // Spielplan follow.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("how");
        for (const char* t : {"Ini", "Torart", "StVereine", "PlanID", "Spielplan"})
            for (const char* h : {"our layer", "another process"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(t, h))) << t << h;
        for (const char* h : {"another connection", "time put back", "file replaced", "twice in one tick"})
            QTest::newRow(qPrintable(QStringLiteral("Ini, %1").arg(h))) << "Ini" << h;
        QTest::newRow("Spielplan, time put back") << "Spielplan"
                                                  << "time put back";
    }
    void activationSeesChangedFiles() {
        QFETCH(QString, table);
        QFETCH(QString, how);
        TempProgramFolder pf;
        const int plan = LeagueBuilder(QStringList{"Aue", "Bach", "Cham"})
                             .name(QStringLiteral("Liga A"))
                             .promotion(2, 1)
                             .roundRobin()
                             .result(2, 1, 2, QStringLiteral("1:0"))
                             .build();
        testsupport::loadLeague(plan);
        ProgrammInitialisieren();
        // Only files not changed for a moment are kept.
        QTest::qSleep(150);
        // The second start finds the files unchanged for long enough, so from here on the kept
        // values are in play.
        ProgrammInitialisieren();
        // One value for each table, in the order Ini, Torart, StVereine, PlanID, Spielplan; the
        // expected change below is placed by that order. value(1) gives an empty entry when a list
        // has been cleared.
        auto shown = [] {
            return QStringList{AktStaffelname, TorartListe.value(1).Torart, AktVereinListe.value(1).Name,
                               QString::number(AktAufsteiger),
                               QStringLiteral("%1-%2").arg(ErsterErgSpieltag).arg(LetzterErgSpieltag)};
        };
        // The only result is on day 2, so the first and last day are both 2.
        const QStringList before{"Liga A", "rechts", "Aue", "2", "2-2"};
        QCOMPARE(shown(), before);
        // What a window changed in memory is put back.
        AktStaffelname = QStringLiteral("im Speicher");
        TorartListe.clear();
        AktVereinListe.clear();
        AktAufsteiger = 7;
        ErsterErgSpieltag = LetzterErgSpieltag = 9;
        // The files are unchanged, yet the globals must be as before: keeping what was read must
        // not mean leaving the globals alone.
        ProgrammInitialisieren();
        QCOMPARE(shown(), before);

        const bool stamm = table == "Ini" || table == "Torart";
        const QString folder = stamm ? StammVerz : SpielplanVerz;
        const QString path = db::tableFilePath(folder, table);
        // The new values are as long as the old ones ("Liga B" for "Liga A", "Auf" for "Aue"), so
        // the size gives no hint. %1 takes the qualified name in our layer and the plain table
        // name in a connection of its own.
        const QHash<QString, QString> change{
            {"Ini", "UPDATE %1 SET Staffelname = 'Liga B'"},
            {"Torart", "UPDATE %1 SET Torart = 'Rechts' WHERE TNr = 1"},
            {"StVereine", "UPDATE %1 SET Name = 'Auf' WHERE StaffNr = 1"},
            {"PlanID", "UPDATE %1 SET Aufsteiger = 3"},
            // A result on day 4 (no result: ToreV1 -1), stored in as many bytes.
            {"Spielplan", "UPDATE %1 SET ToreV1 = 1, ToreV2 = 1 WHERE Spieltag = 4"},
        };
        QStringList after = before;
        // Only the value that belongs to the changed table differs: for PlanID the fourth entry
        // goes from 2 to 3 and the other four stay.
        after[QStringList{"Ini", "Torart", "StVereine", "PlanID", "Spielplan"}.indexOf(table)] =
            QHash<QString, QString>{{"Ini", "Liga B"},
                                    {"Torart", "Rechts"},
                                    {"StVereine", "Auf"},
                                    {"PlanID", "3"},
                                    {"Spielplan", "2-4"}}
                .value(table);
        // Changes the table through a separate SQLite connection that our layer knows nothing of.
        // It waits up to three seconds for a lock, and the handle is closed even when a step
        // failed.
        auto bare = [&](const QString& sql) {
            sqlite3* other = nullptr;
            bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE,
                                      nullptr) == SQLITE_OK;
            sqlite3_busy_timeout(other, 3000);
            ok = ok && sqlite3_exec(other, sql.arg(table).toUtf8().constData(), nullptr, nullptr, nullptr) ==
                           SQLITE_OK;
            sqlite3_close(other);
            return ok;
        };
        const qint64 size = QFileInfo(path).size();
        // Taken with stat because the times are needed to the nanosecond, to be put back or
        // compared later.
        struct stat vorher {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &vorher), 0);
        if (how == "our layer") {
            db::Connection::instance().exec(change[table].arg(SqlTabelle(folder, table)));
        } else if (how == "another connection" || how == "time put back") {
            QVERIFY(bare(change[table]));
            // The same time to the nanosecond, as two writes within one tick of the clock leave.
            const timespec zeiten[2] = {vorher.st_atim, vorher.st_mtim};
            if (how == "time put back")
                QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), zeiten, 0), 0);
        } else if (how == "another process") {
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            // _exit leaves the child without running the destructors and exit handlers it
            // inherited from the test.
            if (pid == 0) ::_exit(bare(change[table]) ? 0 : 1);
            int status = -1;
            QCOMPARE(::waitpid(pid, &status, 0), pid);
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        } else if (how == "file replaced") {
            // The file of a restore: a copy with the change renamed over it, the table closed first.
            db::closeTableFile(path);
            const QString copy = path + QStringLiteral(".neu");
            QVERIFY(QFile::copy(path, copy));
            sqlite3* other = nullptr;
            QCOMPARE(
                sqlite3_open_v2(QFile::encodeName(copy).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                SQLITE_OK);
            QCOMPARE(
                sqlite3_exec(other, change[table].arg(table).toUtf8().constData(), nullptr, nullptr, nullptr),
                SQLITE_OK);
            sqlite3_close(other);
            QVERIFY(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) == 0);
        } else if (how == "twice in one tick") {
            // Two changes with a start in between: that start reads "Liga C", and the second
            // change follows at once. Values read so shortly after a change must not be kept as
            // final.
            QVERIFY(bare("UPDATE %1 SET Staffelname = 'Liga C'"));
            ProgrammInitialisieren();
            QCOMPARE(AktStaffelname, QStringLiteral("Liga C"));
            QVERIFY(bare(change[table]));
        }
        // Confirms for each way of writing that the size gives nothing away.
        QCOMPARE(QFileInfo(path).size(), size);
        struct stat nachher {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &nachher), 0);
        if (how == "time put back") QCOMPARE(nachher.st_mtim.tv_nsec, vorher.st_mtim.tv_nsec);
        // After a pause, as the user comes back to the main window.
        QTest::qSleep(150);
        ProgrammInitialisieren();
        QCOMPARE(shown(), after);
        ProgrammInitialisieren();
        // Once more without a change: what is kept now must be the new values, not those from
        // before.
        QCOMPARE(shown(), after);
    }

    // A table file that exists but cannot be used is named at the start, never silently rebuilt:
    // "Nein" leaves every file as it is for a restore, "Ja" starts with an empty table and keeps
    // a non-empty old file beside it. Damaged pages are looked for only after a crash.
    void damagedTableFiles_data() {
        // The rows pair each kind of damage with an answer. The empty file is tried in both
        // folders, because the tables are spread over them.
        QTest::addColumn<QString>("table");  // "Stamm/Vereine" or "Spielplan/Spielplan"
        QTest::addColumn<QString>("damage"); // empty, garbage, foreign, page
        QTest::addColumn<bool>("crashed");   // a run before this one crashed
        QTest::addColumn<QString>("what");   // the words of the message, empty: no message
        QTest::addColumn<bool>("agree");
        QTest::newRow("empty clubs, restore") << "Stamm/Vereine"
                                              << "empty" << false << "ist leer" << false;
        QTest::newRow("empty clubs, start empty") << "Stamm/Vereine"
                                                  << "empty" << false << "ist leer" << true;
        QTest::newRow("empty schedule, restore") << "Spielplan/Spielplan"
                                                 << "empty" << false << "ist leer" << false;
        QTest::newRow("empty schedule, start empty") << "Spielplan/Spielplan"
                                                     << "empty" << false << "ist leer" << true;
        QTest::newRow("garbage, restore")
            << "Stamm/Vereine"
            << "garbage" << false << "ist keine Tabelle dieses Programms" << false;
        QTest::newRow("garbage, start empty")
            << "Spielplan/Spielplan"
            << "garbage" << false << "ist keine Tabelle dieses Programms" << true;
        QTest::newRow("another program's SQLite file")
            << "Stamm/Vereine"
            << "foreign" << false << "ist keine Tabelle dieses Programms" << false;
        QTest::newRow("damaged page after a crash, restore") << "Spielplan/Spielplan"
                                                             << "page" << true << "ist beschädigt" << false;
        QTest::newRow("damaged page after a crash, start empty")
            << "Stamm/Vereine"
            << "page" << true << "ist beschädigt" << true;
        // The damage is the same as in the rows above, but no trace of a crash is laid, so the
        // start must not ask.
        QTest::newRow("damaged page, no crash: not looked for") << "Spielplan/Spielplan"
                                                                << "page" << false << QString() << false;
    }
    void damagedTableFiles() {
        QFETCH(QString, table);
        QFETCH(QString, damage);
        QFETCH(bool, crashed);
        QFETCH(QString, what);
        QFETCH(bool, agree);
        TempProgramFolder pf;
        LeagueBuilder(6).build();
        // "Stamm/Vereine" gives the folder StammVerz and the file name Vereine.DB; the part behind
        // the slash is also the table's name later on.
        const QString folder = table.startsWith("Stamm") ? StammVerz : SpielplanVerz;
        const QString name = table.section('/', 1) + ".DB";
        const QString path = folder + name;
        // The file is about to be written over, so our connection must not hold it open.
        db::Connection::instance().close();
        // Stays empty for the damage "empty", so the write below leaves a file of 0 bytes.
        QByteArray bytes;
        if (damage == "garbage") bytes = QByteArray(5000, 'x');
        if (damage == "foreign") {
            sqlite3* h = nullptr;
            // The valid table is removed first; otherwise SQLite would open it and add a table to
            // it instead of making a file of its own.
            QFile::remove(path);
            QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &h), SQLITE_OK);
            sqlite3_exec(h, "CREATE TABLE t (a); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr);
            sqlite3_close(h);
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            bytes = f.readAll();
        }
        if (damage == "page") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            bytes = f.readAll();
            // The page written over next is the second one, so the file must have at least two
            // pages of 4096 bytes.
            QVERIFY(bytes.size() >= 2 * 4096);
            // Replaces bytes 4096 to 8191 and keeps the length. The first page with the file
            // header stays whole, so only a look into the pages can find the damage.
            bytes.replace(4096, 4096, QByteArray(4096, '\xff')); // the table's root page
        }
        {
            // In a block of its own, so the file is closed and its bytes are written before the
            // start opens it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        if (crashed) {
            // A connection file with a process number in its name that is not ours is what tells
            // the start of a crash.
            QFile left(TempVerz + "~zeltra-999999.sqlite"); // a dead run's connection file
            QVERIFY(left.open(QIODevice::WriteOnly));
        }
        // Every file of both data folders, as the start finds them.
        auto files = [] {
            // Name and full content of each file, so a changed byte shows as well as an added or a
            // missing file.
            QStringList r;
            for (const QString& d : {StammVerz, SpielplanVerz})
                for (const QString& n : QDir(d).entryList(QDir::Files, QDir::Name)) {
                    QFile f(d + n);
                    f.open(QIODevice::ReadOnly);
                    r << n + ":" + QString::fromLatin1(f.readAll().toBase64());
                }
            return r;
        };
        const QStringList before = files();
        if (!what.isEmpty()) testsupport::prompts().expect(name, agree ? ui::Yes : ui::No);
        // The start may end early in a row answered with Nein; the checks after it hold either
        // way.
        try {
            ProgrammInitialisieren();
        } catch (const db::Error&) {
            // With Spielplan.DB left damaged the start cannot read the loaded competition.
        }
        QVERIFY(testsupport::prompts().allAnswered());
        // Nothing was asked in this row, so there is no message and no new table to look at.
        if (what.isEmpty()) {
            QCOMPARE(testsupport::prompts().count(), 0);
            return;
        }
        QCOMPARE(testsupport::prompts().count(), 1);
        const ui::PromptRequest asked = testsupport::prompts().last();
        QString text =
            QString("Die Tabelle \u201E%1\u201C im Ordner \u201E%2\u201C %3.\n\n"
                    "Stellen Sie die Daten aus einer Datensicherung wieder her: Wählen Sie \u201ENein\u201C "
                    "und danach im Programm die Datenwiederherstellung.\n\nMit \u201EJa\u201C beginnt "
                    "ZELTRA 6 mit einer leeren Tabelle \u201E%1\u201C; die Daten darin gehen dann verloren.")
                .arg(name, QDir::toNativeSeparators(QFileInfo(path).absolutePath()), what);
        // An empty file has nothing worth keeping, so the sentence about the .defekt file is
        // expected for the other kinds of damage only.
        if (damage != "empty")
            text += QString(" Die bisherige Datei wird als \u201E%1.defekt\u201C aufbewahrt.").arg(name);
        QCOMPARE(asked.text, text);
        QCOMPARE(asked.icon, ui::Icon::Warning);
        QCOMPARE(asked.buttons, ui::Buttons(ui::Yes | ui::No));
        // Nein is the default, so pressing Enter without reading leaves the data as it is.
        QCOMPARE(asked.defaultButton, ui::No);
        if (!agree) {
            // After Nein both folders must match byte for byte, the damaged file included, so that
            // a restore finds them unaltered.
            QCOMPARE(files(), before);
            return;
        }
        // A new, empty table of ours; the old file beside it unless it was empty.
        db::Table t(folder, table.section('/', 1));
        t.open();
        // A new club table is not quite empty: it starts with one placeholder row, the schedule
        // with none.
        QCOMPARE(t.recordCount(), name == "Vereine.DB" ? 1 : 0); // the placeholder club
        QFile old(path + ".defekt");
        QCOMPARE(old.exists(), damage != "empty");
        if (old.exists()) {
            QVERIFY(old.open(QIODevice::ReadOnly));
            // The file set aside holds the damaged bytes just as the test wrote them.
            QCOMPARE(old.readAll(), bytes);
        }
        // The next start asks nothing.
        ProgrammInitialisieren();
        QCOMPARE(testsupport::prompts().count(), 1);
    }

    void leftoverFileOperationIsUndone() {
        TempProgramFolder pf;
        const int plan = LeagueBuilder(4).build();
        // A file operation that never ended (the process "crashed" inside it).
        auto* ft = new db::FileTransaction({{SpielplanVerz, QStringLiteral("PlanID")}});
        exec(QStringLiteral("UPDATE %1 SET Bezeichnung = 'halb fertig' WHERE IDNr = ?"),
             QStringLiteral("PlanID"), {plan});
        ft->abandon(); // deliberately leaked, its lock gone as with a dead process
        ProgrammInitialisieren();
        db::Table t(SpielplanVerz, QStringLiteral("PlanID"));
        t.open();
        // The name the builder gives by default, not the half-finished one.
        QCOMPARE(t.asString(QStringLiteral("Bezeichnung")), QStringLiteral("Kreisliga A"));
        // The folder in which the operation kept its data has to go as well, or the next start
        // would find it again.
        QVERIFY(QDir(TempVerz).entryList({QStringLiteral("~ft-*")}, QDir::Dirs).isEmpty());
    }

    void nameLookups() {
        TempProgramFolder pf;
        db::Table s(StammVerz, QStringLiteral("Schiri"));
        s.open();
        // The first row appended to the new table gets number 1 and the next one 2; the lookups
        // below rely on it.
        s.append();
        s.setString(QStringLiteral("SRName"), QStringLiteral("Müller"));
        s.setString(QStringLiteral("SRVorname"), QStringLiteral("Jörg"));
        s.post();
        s.append();
        s.setString(QStringLiteral("SRName"), QStringLiteral("Özdemir"));
        s.post();
        s.close();
        // With a first name the result is "name, first name"; without one there is no comma.
        QCOMPARE(SchiriName(1), QStringLiteral("Müller, Jörg"));
        QCOMPARE(SchiriName(2), QStringLiteral("Özdemir"));
        QCOMPARE(SchiriName(0), QString());
        QString out = QStringLiteral("alt");
        // A number that does not exist clears the text handed in, so "alt" must not survive.
        SchiriName(3, out);
        QCOMPARE(out, QString());

        db::Table p(StammVerz, QStringLiteral("Platz"));
        p.open();
        p.append();
        p.setString(QStringLiteral("PlBezeichnung"), QStringLiteral("Sportplatz Nord"));
        p.post();
        p.close();
        QCOMPARE(PlatzName(1), QStringLiteral("Sportplatz Nord"));
        QCOMPARE(PlatzName(2), QString());

        // Number 1 of the club master table is the placeholder. The builder's clubs follow it, so
        // Aue is 2 and Bach is 3.
        QCOMPARE(StammVereinName(1), QStringLiteral("keine Zuordnung"));
        const int plan = LeagueBuilder(QStringList{"Aue", "Bach"}).build();
        QCOMPARE(StammVereinName(3), QStringLiteral("Bach"));
        // Here the number counts within the plan, so the same club is 2. A number beyond the last
        // club and an unknown plan both give an empty name.
        QCOMPARE(StaffelVereinName(plan, 2), QStringLiteral("Bach"));
        QCOMPARE(StaffelVereinName(plan, 3), QString());
        QCOMPARE(StaffelVereinName(plan + 1, 1), QString());
    }

    // Both functions are asked about Windows file names such as ZELTRA6.EXE, while the program
    // file in the folder has no extension.
    void fileDateAndVersion() {
        TempProgramFolder pf;
        // An empty or blank file name means the running program itself.
        QCOMPARE(DateiVersion(QString()), sys::programVersion());
        QCOMPARE(DateiVersion(QStringLiteral("  ")), sys::programVersion());
        // Three dots, so the version has four parts.
        QCOMPARE(sys::programVersion().count(QLatin1Char('.')), 3);
        // The program file does not exist yet at this point, so the same question has another
        // answer further down.
        QCOMPARE(DateiVersion(pf.path() + QStringLiteral("ZELTRA6.EXE")),
                 QStringLiteral("No version specification"));
        QFile exe(pf.path() + QStringLiteral("ZELTRA6"));
        QVERIFY(exe.open(QIODevice::WriteOnly));
        exe.close();
        // ZELTRA6.EXE is now answered by the file ZELTRA6, in either spelling of the case.
        QCOMPARE(DateiVersion(pf.path() + QStringLiteral("ZELTRA6.EXE")), sys::programVersion());
        QCOMPARE(DateiVersion(pf.path() + QStringLiteral("Zeltra6.exe")), sys::programVersion());
        // A file that exists but carries no version gets the same text as a missing one.
        QFile other(pf.path() + QStringLiteral("Platz.JPG"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        QCOMPARE(DateiVersion(pf.path() + QStringLiteral("Platz.JPG")),
                 QStringLiteral("No version specification"));

        const QDateTime stamp(QDate(2025, 3, 4), QTime(5, 6, 7));
        {
            QFile f(pf.path() + QStringLiteral("ZELTRA6")); // setting the time needs an open file
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        // The date comes from the file ZELTRA6, by the same rule as the version.
        QCOMPARE(DateiDatum(pf.path() + QStringLiteral("ZELTRA6.EXE")), stamp);
        // Asked for in small letters, the file Platz.JPG is found all the same.
        QCOMPARE(DateiDatum(pf.path() + QStringLiteral("platz.jpg")), QFileInfo(other).lastModified());
        // A missing file gives an invalid date instead of some default time.
        QVERIFY(!DateiDatum(pf.path() + QStringLiteral("fehlt.txt")).isValid());
    }

    // The order matters: the first call has to come while no handler is set, and cleanup sees to
    // that after the tests before. Its 5 must not appear in the list later, since calls made
    // without a viewer are not saved up.
    void helpGoesToTheInstalledViewer() {
        HilfeAnzeigen(5); // no viewer installed: nothing happens
        QList<int> shown;
        setHilfeHandler([&](int k) { shown << k; });
        HilfeAnzeigen(1);
        HilfeAnzeigen(120);
        QCOMPARE(shown, (QList<int>{1, 120}));
    }
};

ZELTRA_TEST_MAIN(TestInit)
#include "tst_init.moc"
