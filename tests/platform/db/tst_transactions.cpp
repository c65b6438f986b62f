// Transactions over several files, file transactions with their recovery, moves, copies, pack,
// and a table held by a second process.
#include "db_fixture.h"
#include "platform/db/sql.h"
#include "platform/db/transaction.h"
#include "platform/text/file_writer.h"
#include "tests/support/file_faults.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/second_copy.h"
#include "tests/support/sqlite_faults.h"

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

using namespace dbtest;

class TestTransactions : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_pf.reset(new testsupport::TempProgramFolder(testsupport::TempProgramFolder::FoldersOnly));
        db::createTable(SpielplanVerz, probeDef("A"));
        db::createTable(SpielplanVerz, probeDef("B"));
        fillProbe(SpielplanVerz, "A");
        fillProbe(SpielplanVerz, "B");
    }
    void cleanup() {
        db::Connection::instance().setBusyTimeout(3000);
        m_pf.reset();
    }

    void undoPutsBackTheKeptRows() {
        auto rowsOfA = [] {
            db::Query q({{SpielplanVerz, "A"}}, "SELECT LfdNr, Name, Nr FROM A ORDER BY rowid");
            q.open();
            QStringList r;
            for (; !q.eof(); q.next())
                r << QStringLiteral("%1|%2|%3")
                         .arg(q.asInt("LfdNr"))
                         .arg(q.asString("Name"))
                         .arg(q.asInt("Nr"));
            return r;
        };
        const QStringList before = rowsOfA();
        {
            // The rows from Nr 3 on are kept; the run deletes one, moves one out of that range and
            // adds one.
            db::RecordedRun run(TempVerz, "Probe", {}, {{{SpielplanVerz, "A"}, "Nr >= ?", {3}}});
            db::execSql({{SpielplanVerz, "A"}}, "DELETE FROM A WHERE Nr = 3");
            db::execSql({{SpielplanVerz, "A"}}, "UPDATE A SET Name = ?, Nr = 2 WHERE Nr = 4", {"Anders"});
            db::execSql({{SpielplanVerz, "A"}}, "INSERT INTO A (Name, Nr) VALUES (?, ?)", {"Neu", 7});
            run.undo();
            QCOMPARE(rowsOfA(), before);
            run.undo(); // safe to repeat, as after a second interruption
            QCOMPARE(rowsOfA(), before);
            run.finish();
        }
        // The AutoInc counter is back too: the next row gets the key it would have got before.
        db::execSql({{SpielplanVerz, "A"}}, "INSERT INTO A (Name, Nr) VALUES (?, ?)", {"Später", 8});
        QCOMPARE(rowsOfA().last(), QStringLiteral("6|Später|8"));
        QCOMPARE(QDir(TempVerz).entryList({"~vg-*"}, QDir::Files | QDir::Hidden), QStringList());
    }

    // A commit the disk does not take names the table it was writing, as every other failure of
    // a table does; the rows stay as they were.
    void failedCommitNamesTheTable() {
        QString said;
        {
            db::Transaction tr({{SpielplanVerz, "A"}});
            db::execSql({{SpielplanVerz, "A"}}, "DELETE FROM A WHERE Nr = 1");
            // No file may grow past a few bytes now: the journal of the commit cannot be written.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit old{};
            getrlimit(RLIMIT_FSIZE, &old);
            rlimit tight{256, old.rlim_max};
            setrlimit(RLIMIT_FSIZE, &tight);
            try {
                tr.commit();
            } catch (const db::Error& e) {
                said = e.message();
            }
            setrlimit(RLIMIT_FSIZE, &old);
        }
        QCOMPARE(said, QStringLiteral(
                           "Fehler beim Lesen oder Schreiben der Tabelle \u201EA.DB\u201C. Prüfen Sie den "
                           "Datenträger."));
        QCOMPARE(countRows(SpielplanVerz, "A"), 5);
    }
    void commitOverTwoFiles() {
        {
            db::Transaction tr({{SpielplanVerz, "A"}, {SpielplanVerz, "B"}});
            db::execSql({{SpielplanVerz, "A"}}, "DELETE FROM A WHERE Nr = 1");
            db::Table b(SpielplanVerz, "B");
            b.open(); // a cursor on a file of the transaction works inside it
            b.append();
            b.setString("Name", "Neu");
            b.post();
            tr.commit();
        }
        QCOMPARE(countRows(SpielplanVerz, "A"), 4);
        QCOMPARE(countRows(SpielplanVerz, "B"), 6);
    }

    void secondWriteFailsLeavesBoth() {
        try {
            db::Transaction tr({{SpielplanVerz, "A"}, {SpielplanVerz, "B"}});
            db::execSql({{SpielplanVerz, "A"}}, "UPDATE A SET Name = ? WHERE Nr = 1", {"Geändert"});
            db::execSql({{SpielplanVerz, "B"}}, "DELETE FROM B WHERE Nr = 2");
            db::execSql({{SpielplanVerz, "B"}}, "UPDATE B SET Klein = ?", {99999}); // out of range
            tr.commit();
            QFAIL("no error");
        } catch (const db::Error&) {
        }
        db::Query a({{SpielplanVerz, "A"}}, "SELECT Name FROM A WHERE Nr = 1");
        a.open();
        QCOMPARE(a.asString("Name"), QStringLiteral("Bauer"));
        QCOMPARE(countRows(SpielplanVerz, "B"), 5);
        QVERIFY(!db::Connection::instance().inTransaction());
    }

    void nestedIsSavepoint() {
        db::Transaction outer({{SpielplanVerz, "A"}, {SpielplanVerz, "B"}});
        db::execSql({{SpielplanVerz, "A"}}, "DELETE FROM A WHERE Nr = 1");
        {
            db::Transaction inner({{SpielplanVerz, "B"}});
            db::execSql({{SpielplanVerz, "B"}}, "DELETE FROM B");
            // no commit: only the inner part is undone
        }
        QCOMPARE(countRows(SpielplanVerz, "B"), 5);
        outer.commit();
        QCOMPARE(countRows(SpielplanVerz, "A"), 4);
    }

    void otherTableInsideTransaction() {
        db::createTable(TempVerz, probeDef("C"));
        db::Connection::instance().releaseAll();
        db::Transaction tr({{SpielplanVerz, "A"}});
        db::Table c(TempVerz, "C");
        try {
            c.open();
            QFAIL("opened a table outside the transaction");
        } catch (const db::Error& e) {
            QVERIFY2(e.message().contains(QStringLiteral("Vorgang")), qPrintable(e.message()));
        }
        QVERIFY_THROWS_EXCEPTION(db::Error, db::packTable(SpielplanVerz, "A"));
        QVERIFY_THROWS_EXCEPTION(db::Error, db::FileTransaction({{SpielplanVerz, "A"}}));
    }

    void transactionPinsItsFiles() {
        // More files than can be attached: a transaction's files are never the ones evicted.
        QList<db::TableRef> refs;
        for (int i = 0; i < 12; ++i) {
            db::createTable(TempVerz, probeDef(QStringLiteral("T%1").arg(i)));
            refs << db::TableRef(TempVerz, QStringLiteral("T%1").arg(i));
        }
        for (const auto& r : refs)
            countRows(r.first, r.second);
        db::Transaction tr({{SpielplanVerz, "A"}, {SpielplanVerz, "B"}, refs[0]});
        QVERIFY(db::Connection::instance().isAttached(db::tableFilePath(SpielplanVerz, "A")));
        tr.commit();
        // Outside it, eviction works again.
        for (const auto& r : refs)
            QCOMPARE(countRows(r.first, r.second), 0);
        QVERIFY(db::Connection::instance().attachedCount() <= 10);
        QVERIFY_THROWS_EXCEPTION(db::Error, db::Transaction t(refs));
        QVERIFY(!db::Connection::instance().inTransaction());
    }

    void statementsOfOtherFilesSurviveADetach() {
        // Twelve files read in turn with the same statements: every read evicts another file, and
        // the statements kept for the files still attached must read their own file's rows.
        for (int i = 0; i < 12; ++i) {
            db::createTable(TempVerz, probeDef(QStringLiteral("S%1").arg(i)));
            for (int k = 0; k <= i; ++k)
                db::execSql({{TempVerz, QStringLiteral("S%1").arg(i)}},
                            QStringLiteral("INSERT INTO S%1 (Name, Nr) VALUES ('x', ?)").arg(i), {k});
        }
        auto sum = [](int i) {
            db::Query q({{TempVerz, QStringLiteral("S%1").arg(i)}},
                        QStringLiteral("SELECT COUNT(*) AS n, SUM(Nr) AS s FROM S%1").arg(i));
            q.open();
            return qMakePair(q.asInt(QStringLiteral("n")), q.asInt(QStringLiteral("s")));
        };
        for (int round = 0; round < 3; ++round)
            for (int i = 0; i < 12; ++i) {
                QCOMPARE(sum(i), qMakePair(i + 1, i * (i + 1) / 2));
                // A write between the reads: the kept statements see it.
                if (round != 1) continue;
                db::execSql({{TempVerz, QStringLiteral("S%1").arg(i)}},
                            QStringLiteral("DELETE FROM S%1 WHERE Nr = 0").arg(i));
                QCOMPARE(sum(i).first, i);
                db::execSql({{TempVerz, QStringLiteral("S%1").arg(i)}},
                            QStringLiteral("INSERT INTO S%1 (Name, Nr) VALUES ('x', 0)").arg(i));
            }
        QVERIFY(db::Connection::instance().attachedCount() <= 10);
    }

    void fileTransactionRestoresFourteenFiles() {
        QList<db::TableRef> refs;
        for (int i = 0; i < 13; ++i) {
            db::createTable(TempVerz, probeDef(QStringLiteral("F%1").arg(i)));
            fillProbe(TempVerz, QStringLiteral("F%1").arg(i));
            refs << db::TableRef(TempVerz, QStringLiteral("F%1").arg(i));
        }
        refs << db::TableRef(TempVerz, "Neu"); // created by the operation
        QString side;
        try {
            db::FileTransaction ft(refs);
            side = ft.sideFolder();
            QVERIFY(QFileInfo::exists(side + "/transaction.json"));
            for (int i = 0; i < 13; ++i)
                db::execSql({refs[i]}, QStringLiteral("DELETE FROM F%1 WHERE Nr < ?").arg(i), {i});
            db::execSql({refs[3]}, "ALTER TABLE F3 ADD WertOpt BOOLEAN");
            db::deleteTable(TempVerz, "F4");
            db::createTable(TempVerz, probeDef("Neu"));
            throw std::runtime_error("Abbruch");
        } catch (const std::runtime_error&) {
        }
        for (int i = 0; i < 13; ++i)
            QCOMPARE(countRows(TempVerz, QStringLiteral("F%1").arg(i)), 5);
        QVERIFY(!db::tableExists(TempVerz, "Neu"));
        db::Table f3(TempVerz, "F3");
        f3.open();
        QVERIFY(!f3.hasField("WertOpt"));
        QVERIFY(!QFileInfo::exists(side));
    }

    void fileTransactionCommit() {
        {
            db::FileTransaction ft({{SpielplanVerz, "A"}});
            db::execSql({{SpielplanVerz, "A"}}, "DELETE FROM A");
            ft.commit();
            QVERIFY(!QFileInfo::exists(ft.sideFolder()));
        }
        QCOMPARE(countRows(SpielplanVerz, "A"), 0);
        QCOMPARE(db::recoverFileTransactions(TempVerz), 0);
    }

    // A copy that cannot be put back (disk full, no right to read) leaves the changed file in
    // place rather than none, and the marker for the next start, which restores it.
    void failedCopyBackLeavesTheFile() {
        const QString a = db::tableFilePath(SpielplanVerz, "A");
        {
            db::FileTransaction ft({{SpielplanVerz, "A"}});
            db::execSql({{SpielplanVerz, "A"}}, "DELETE FROM A WHERE Nr = 1");
            // The copy cannot reach the disk.
            testsupport::FileFault fault(text::FileCall::Sync, ENOSPC);
            QVERIFY_THROWS_EXCEPTION(db::Error, ft.rollback());
        }
        QVERIFY(QFileInfo::exists(a));
        QCOMPARE(countRows(SpielplanVerz, "A"), 4);
        db::Connection::instance().close();
        QCOMPARE(db::recoverFileTransactions(TempVerz), 1);
        QCOMPARE(countRows(SpielplanVerz, "A"), 5);
    }

    // Inside a database transaction a file transaction is refused before it copies anything; the
    // outer transaction still undoes its own change.
    void fileTransactionRefusedInsideTransaction() {
        {
            db::Transaction tr({{SpielplanVerz, "A"}});
            db::execSql({{SpielplanVerz, "A"}}, "DELETE FROM A WHERE Nr = 1");
            try {
                db::FileTransaction ft({{SpielplanVerz, "A"}});
                QFAIL("not refused");
            } catch (const db::Error& e) {
                QCOMPARE(
                    e.message(),
                    QStringLiteral("Ein Dateivorgang kann nicht innerhalb eines anderen Vorgangs beginnen."));
            }
        }
        QCOMPARE(countRows(SpielplanVerz, "A"), 5);
        QVERIFY(QDir(TempVerz).entryList({"~ft-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
    }

    void recoveryFromLeftoverMarker() {
        // A run that ends without unwinding (a crash) leaves its side folder and marker.
        auto* crashed =
            new db::FileTransaction({{SpielplanVerz, "A"}, {SpielplanVerz, "B"}}, {SpielplanVerz + "x.ini"});
        db::execSql({{SpielplanVerz, "A"}}, "DELETE FROM A");
        db::execSql({{SpielplanVerz, "B"}}, "UPDATE B SET Name = 'X'");
        QFile ini(SpielplanVerz + "x.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.close();
        const QString side = crashed->sideFolder();
        // While its owner lives, the recovery leaves it alone.
        QCOMPARE(db::recoverFileTransactions(TempVerz), 0);
        QVERIFY(QFileInfo::exists(side));
        crashed->abandon();
        // A side folder without marker is a run that never wrote: it is only removed.
        QVERIFY(QDir().mkpath(TempVerz + "~ft-2147483000-2"));
        db::Connection::instance().close();
        QCOMPARE(db::recoverFileTransactions(TempVerz), 1);
        QVERIFY(!QFileInfo::exists(side));
        QVERIFY(!QFileInfo::exists(TempVerz + "~ft-2147483000-2"));
        QCOMPARE(countRows(SpielplanVerz, "A"), 5);
        db::Query b({{SpielplanVerz, "B"}}, "SELECT * FROM B WHERE Name = 'X'");
        b.open();
        QCOMPARE(b.recordCount(), 0);
        QVERIFY(!QFileInfo::exists(SpielplanVerz + "x.ini"));
        // The object went down with the "crash": it is left undeleted on purpose.
        Q_UNUSED(crashed);
    }

    // The process id in a side folder's name says nothing after a restart: a marker whose id
    // belongs to a live process (init, 1) but whose lock nobody holds is recovered.
    void recoveryDespiteLiveProcessId() {
        db::FileTransaction* crashed = new db::FileTransaction({{SpielplanVerz, "A"}});
        db::execSql({{SpielplanVerz, "A"}}, "DELETE FROM A");
        crashed->abandon();
        const QString side = TempVerz + "~ft-1-12345";
        QVERIFY(QDir().rename(crashed->sideFolder(), side));
        QFile::remove(crashed->sideFolder() + ".lock");
        delete crashed; // over already: the destructor restores nothing
        QCOMPARE(countRows(SpielplanVerz, "A"), 0);
        db::Connection::instance().close();
        QCOMPARE(db::recoverFileTransactions(TempVerz), 1);
        QCOMPARE(countRows(SpielplanVerz, "A"), 5);
        QVERIFY(QDir(TempVerz).entryList({"~ft-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
    }

    // A crashed run leaves its connection file in Temp; the next start removes it, whatever
    // process has that id now, and leaves the files of running copies (their lock is held).
    void staleConnectionFiles() {
        auto touch = [](const QString& path) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        };
        db::Connection::instance().close();
        countRows(SpielplanVerz, "A"); // our own connection is open, its files in this Temp
        const QStringList ours =
            QDir(TempVerz).entryList({"~zeltra-*"}, QDir::Files | QDir::Hidden, QDir::Name);
        QCOMPARE(ours.size(), 2); // .lock and .sqlite
        touch(TempVerz + "~zeltra-1.sqlite");
        touch(TempVerz + "~zeltra-1.sqlite-journal");
        touch(TempVerz + "~zeltra-1.lock");
        touch(TempVerz + "~zeltra-2147483000.sqlite");
        touch(TempVerz + "~zeltra-77.sqlite");
        sys::FileLock running;
        QVERIFY(running.tryLock(TempVerz + "~zeltra-77.lock"));
        QCOMPARE(db::removeStaleConnectionFiles(TempVerz), 2);
        QStringList left = ours;
        left << "~zeltra-77.lock"
             << "~zeltra-77.sqlite";
        left.sort();
        QCOMPARE(QDir(TempVerz).entryList({"~zeltra-*"}, QDir::Files | QDir::Hidden, QDir::Name), left);
        QCOMPARE(countRows(SpielplanVerz, "A"), 5); // our connection still works
    }

    // A crash during a commit across table files leaves a super-journal beside the connection
    // file. It goes with the dead run's files once no table journal names it any more; while one
    // does, the commit is still to be rolled back and the super-journal must stay.
    void staleSuperJournals_data() {
        QTest::addColumn<QString>("children"); // journals the super-journal lists: "gone", "naming", "other"
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("kept");
        QTest::newRow("journals gone") << "gone,gone" << false << false;
        QTest::newRow("empty list") << "" << false << false;
        QTest::newRow("journal of another commit") << "other" << false << false;
        QTest::newRow("one journal still names it") << "gone,naming" << false << true;
        QTest::newRow("running copy") << "gone" << true << true;
    }
    void staleSuperJournals() {
        QFETCH(QString, children);
        QFETCH(bool, running);
        QFETCH(bool, kept);
        const QString mj = TempVerz + "~zeltra-4242.sqlite-mj1A2B3C4D";
        QByteArray list;
        int i = 0;
        for (const QString& c : children.split(',', Qt::SkipEmptyParts)) {
            const QString journal = TempVerz + QString("t%1.DB-journal").arg(i++);
            QFile::remove(journal);
            if (c != "gone") {
                QFile j(journal);
                QVERIFY(j.open(QIODevice::WriteOnly));
                j.write(QByteArray(512, '\x01'));
                j.write(c == "naming" ? QFile::encodeName(mj)
                                      : QByteArray("/tmp/~zeltra-9.sqlite-mj00000000"));
            }
            list += QFile::encodeName(journal) + '\0';
        }
        {
            QFile f(mj);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(list);
        }
        QFile main(TempVerz + "~zeltra-4242.sqlite");
        QVERIFY(main.open(QIODevice::WriteOnly));
        main.close();
        sys::FileLock lock;
        if (running) QVERIFY(lock.tryLock(TempVerz + "~zeltra-4242.lock"));
        db::removeStaleConnectionFiles(TempVerz);
        QCOMPARE(QFile::exists(mj), kept);
        QCOMPARE(QFile::exists(TempVerz + "~zeltra-4242.sqlite"), running);
        lock.unlockAndRemove();
        QFile::remove(mj);
        QFile::remove(TempVerz + "~zeltra-4242.sqlite");
        for (int k = 0; k < i; ++k)
            QFile::remove(TempVerz + QString("t%1.DB-journal").arg(k));
    }

    // A second copy reading the table while a change of this copy commits: the change waits,
    // then names the table it could not write, also where the change began its transaction of
    // its own, and the table is as it was.
    void lockAtCommitNamesTheTable_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("a field added") << "alter";
        QTest::newRow("a table made again") << "create";
        QTest::newRow("rows in a transaction") << "transaction";
    }
    void lockAtCommitNamesTheTable() {
        QFETCH(QString, change);
        db::createTable(TempVerz, probeDef("Druck"));
        fillProbe(TempVerz, "Druck");
        db::Connection::instance().releaseAll();
        const int wait = db::Connection::instance().busyTimeout();
        db::Connection::instance().setBusyTimeout(200);
        QString said;
        {
            testsupport::SecondCopySaving liest({{TempVerz, "Druck"}}, "SELECT COUNT(*) FROM Druck",
                                                testsupport::SecondCopySaving::Lock::Read);
            QVERIFY(liest.holds());
            try {
                if (change == "alter")
                    db::execSql({{TempVerz, "Druck"}}, "ALTER TABLE Druck ADD Extra INTEGER");
                if (change == "create") db::createTable(TempVerz, probeDef("Druck"));
                if (change == "transaction") {
                    db::Transaction tr({{TempVerz, "Druck"}});
                    db::execSql({{TempVerz, "Druck"}}, "DELETE FROM Druck WHERE Nr > 2");
                    tr.commit();
                }
            } catch (const db::Error& e) {
                said = e.message();
            }
            db::Connection::instance().setBusyTimeout(wait);
        }
        QCOMPARE(said, QStringLiteral(
                           "Die Tabelle „Druck.DB“ wird von einem anderen Programm verwendet (gesperrt). "
                           "Bitte später erneut versuchen."));
        QCOMPARE(countRows(TempVerz, "Druck"), 5);
    }

    // A save over five tables that writes two, with a second copy holding one of the five: the
    // lock names the one table held, not the five of the save.
    void lockNamesTheHeldTableOfTheSave_data() {
        QTest::addColumn<QString>("held");
        QTest::addColumn<int>("lock");
        QTest::addColumn<QString>("said");
        const QString satz = QStringLiteral(
            "Die Tabelle „%1.DB“ wird von einem anderen Programm verwendet (gesperrt). Bitte später erneut "
            "versuchen.");
        using L = testsupport::SecondCopySaving::Lock;
        QTest::newRow("a written table read, at the commit") << "Zwei" << int(L::Read) << satz.arg("Zwei");
        QTest::newRow("the other written table read") << "Vier" << int(L::Read) << satz.arg("Vier");
        QTest::newRow("a written table being saved") << "Vier" << int(L::Write) << satz.arg("Vier");
        QTest::newRow("a read table in a save") << "Drei" << int(L::Write) << satz.arg("Drei");
        QTest::newRow("a read table read, at the commit") << "Drei" << int(L::Read) << satz.arg("Drei");
    }
    void lockNamesTheHeldTableOfTheSave() {
        QFETCH(QString, held);
        QFETCH(int, lock);
        QFETCH(QString, said);
        const QStringList names{"Eins", "Zwei", "Drei", "Vier", "Fuenf"};
        QList<db::TableRef> refs;
        for (const QString& n : names) {
            db::createTable(TempVerz, probeDef(n));
            fillProbe(TempVerz, n);
            refs << db::TableRef{TempVerz, n};
        }
        db::Connection::instance().releaseAll();
        const int wait = db::Connection::instance().busyTimeout();
        db::Connection::instance().setBusyTimeout(200);
        QString message;
        {
            const auto how = testsupport::SecondCopySaving::Lock(lock);
            testsupport::SecondCopySaving zweite({{TempVerz, held}},
                                                 how == testsupport::SecondCopySaving::Lock::Read
                                                     ? QStringLiteral("SELECT COUNT(*) FROM %1").arg(held)
                                                     : QStringLiteral("DELETE FROM %1").arg(held),
                                                 how);
            QVERIFY(zweite.holds());
            try {
                db::Transaction tr(refs);
                for (const QString& n : names)
                    db::Query(refs, QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(n)).open();
                db::execSql(refs, "DELETE FROM Zwei WHERE Nr > 2");
                db::execSql(refs, "DELETE FROM Vier WHERE Nr > 2");
                tr.commit();
            } catch (const db::Error& e) {
                message = e.message();
            }
            db::Connection::instance().setBusyTimeout(wait);
        }
        QCOMPARE(message, said);
        // The save left nothing (the other copy's own change, once it ends, aside).
        QCOMPARE(countRows(TempVerz, "Zwei"), 5);
        if (held != "Vier") QCOMPARE(countRows(TempVerz, "Vier"), 5);
    }

    // A run killed at any step of a commit over two table files: after the next start, whose
    // first sweep comes before the tables are open and whose second after, both tables hold the
    // rows of before or both those of after, and no super-journal is left.
    void killedCommitLeavesNoSuperJournal() {
        testsupport::installSqliteFaults();
        const QString temp = TempVerz;
        auto superJournals = [&] {
            return QDir(temp).entryList({"~zeltra-*.sqlite-mj*"}, QDir::Files | QDir::Hidden);
        };
        auto reset = [] {
            db::Connection::instance().close();
            for (const char* t : {"A", "B"}) {
                db::deleteTable(SpielplanVerz, t);
                db::createTable(SpielplanVerz, probeDef(t));
                fillProbe(SpielplanVerz, t);
            }
            // The child opens a connection of its own, under its own process id.
            db::Connection::instance().close();
        };
        auto run = [] {
            db::Transaction tr({{SpielplanVerz, "A"}, {SpielplanVerz, "B"}});
            db::execSql({{SpielplanVerz, "A"}}, "DELETE FROM A WHERE Nr = 1");
            db::execSql({{SpielplanVerz, "B"}}, "DELETE FROM B WHERE Nr < 3");
            tr.commit();
        };
        reset();
        const int steps = testsupport::runKilledAt(run, 0);
        QVERIFY2(steps > 10, qPrintable(QString::number(steps)));
        bool keptOne = false;
        for (int k = 1; k <= steps; ++k) {
            reset();
            QCOMPARE(testsupport::runKilledAt(run, k), k);
            const QString at = QStringLiteral("step %1").arg(k);
            db::removeStaleConnectionFiles(temp);
            keptOne = keptOne || !superJournals().isEmpty();
            db::finishDeadCommits(temp);
            const QString rows =
                QStringLiteral("%1 %2").arg(countRows(SpielplanVerz, "A")).arg(countRows(SpielplanVerz, "B"));
            QVERIFY2(rows == "5 5" || rows == "4 3", qPrintable(at + ": " + rows));
            QVERIFY2(superJournals().isEmpty(), qPrintable(at + ": " + superJournals().join(' ')));
        }
        // Some kill point left a super-journal the first sweep had to keep.
        QVERIFY(keptOne);
    }

    // A copy or move over an existing table whose new file cannot be put in place (its sync or
    // its rename fails) leaves the old table under the name and the source where it was.
    void transferOverATableThatFails_data() {
        QTest::addColumn<bool>("move");
        QTest::addColumn<int>("call");
        QTest::newRow("copy, sync fails") << false << int(text::FileCall::Sync);
        QTest::newRow("copy, rename fails") << false << int(text::FileCall::Rename);
        QTest::newRow("move, rename fails") << true << int(text::FileCall::Rename);
    }
    void transferOverATableThatFails() {
        QFETCH(bool, move);
        QFETCH(int, call);
        db::copyTable(SpielplanVerz, "B", TempVerz, "Ziel");
        db::execSql({{TempVerz, "Ziel"}}, "DELETE FROM Ziel WHERE Nr > 2");
        {
            testsupport::FileFault fault(text::FileCall(call), EIO);
            QVERIFY_THROWS_EXCEPTION(db::Error, move ? db::moveTable(SpielplanVerz, "A", TempVerz, "Ziel")
                                                     : db::copyTable(SpielplanVerz, "A", TempVerz, "Ziel"));
        }
        QCOMPARE(countRows(TempVerz, "Ziel"), 2);
        QCOMPARE(countRows(SpielplanVerz, "A"), 5);
        QCOMPARE(QDir(TempVerz).entryList({"Ziel*"}, QDir::Files | QDir::Hidden), QStringList{"Ziel.DB"});
    }

    void moveAndCopy() {
        try {
            moveAndCopyBody();
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.message()));
        }
    }

private:
    void moveAndCopyBody() {
        db::moveTable(SpielplanVerz, "A", TempVerz, "Verschoben");
        QVERIFY(!db::tableExists(SpielplanVerz, "A"));
        QCOMPARE(countRows(TempVerz, "Verschoben"), 5);
        db::Query q({{TempVerz, "Verschoben"}}, "SELECT Name FROM Verschoben WHERE Nr = 4");
        q.open();
        QCOMPARE(q.asString("Name"), QStringLiteral("Müller"));
        // Copy over an existing table replaces it; the copy's table carries its own name.
        db::copyTable(SpielplanVerz, "B", TempVerz, "verschoben.db");
        QCOMPARE(countRows(SpielplanVerz, "B"), 5);
        QCOMPARE(countRows(TempVerz, "Verschoben"), 5);
        {
            db::Connection& c = db::Connection::instance();
            db::Statement st(
                QStringLiteral(
                    "SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")
                    .arg(db::quoteIdent(c.attach(db::tableFilePath(TempVerz, "Verschoben")))));
            QVERIFY(st.step());
            QCOMPARE(st.value(0).toString(), QStringLiteral("verschoben"));
        }
        // Only a change of case.
        db::moveTable(SpielplanVerz, "B", SpielplanVerz, "b");
        QCOMPARE(countRows(SpielplanVerz, "b"), 5);
        QVERIFY_THROWS_EXCEPTION(db::Error, db::moveTable(SpielplanVerz, "Gibts", TempVerz));
    }

private slots:

    void packKeepsEveryRow() {
        db::Table t(SpielplanVerz, "A");
        t.open();
        {
            db::Transaction tr({{SpielplanVerz, "A"}});
            for (int i = 0; i < 2000; ++i) {
                t.append();
                t.setInt("Nr", 100 + i);
                t.setString("Notiz", QString(200, QLatin1Char('x')));
                t.post();
            }
            tr.commit();
        }
        db::execSql({{SpielplanVerz, "A"}}, "DELETE FROM A WHERE Nr >= 1100");
        // Pack works also when every attachment slot is taken.
        for (int i = 0; i < 10; ++i) {
            const QString n = QStringLiteral("Voll%1").arg(i);
            db::createTable(TempVerz, probeDef(n));
            db::Connection::instance().attach(db::tableFilePath(TempVerz, n));
        }
        const qint64 before = QFileInfo(db::tableFilePath(SpielplanVerz, "A")).size();
        db::packTable(SpielplanVerz, "A");
        QVERIFY(QFileInfo(db::tableFilePath(SpielplanVerz, "A")).size() < before);
        t.refresh();
        QCOMPARE(t.recordCount(), 1005);
        QVERIFY(t.findKey({1005}));
        QVERIFY(!t.findKey({1006}));
    }

    // A transaction that changes nothing writes nothing: no table file changes, and nothing is
    // made in the temporary folder (a commit over several files makes and syncs a super-journal
    // there even when no page changed). A change in the same shape is stored. It still takes the
    // write locks: while another copy writes one of its files, it is refused as a write is.
    void unchangedTransactionWritesNothing_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("aendert");
        QTest::newRow("update of no row") << "UPDATE A SET Name = 'x' WHERE Nr < 0" << false;
        QTest::newRow("read only") << "SELECT COUNT(*) FROM A" << false;
        QTest::newRow("update of a row") << "UPDATE A SET Name = 'x' WHERE Nr = 1" << true;
    }
    void unchangedTransactionWritesNothing() {
        QFETCH(QString, sql);
        QFETCH(bool, aendert);
        auto stand = [] {
            QStringList s;
            for (const QString& d : {SpielplanVerz, TempVerz}) {
                s << QString::number(QFileInfo(d).lastModified().toMSecsSinceEpoch());
                for (const QFileInfo& f : QDir(d).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
                    s << f.fileName() + QLatin1Char(' ') + QString::number(f.size()) + QLatin1Char(' ') +
                             QString::number(f.lastModified().toMSecsSinceEpoch());
            }
            return s;
        };
        auto lauf = [&] {
            db::Transaction tr({{SpielplanVerz, "A"}, {SpielplanVerz, "B"}});
            db::Connection::instance().exec(sql);
            tr.commit();
        };
        lauf(); // the files attached, as the second save of a window finds them
        db::execSql({{SpielplanVerz, "A"}}, "UPDATE A SET Name = 'y' WHERE Nr = 1");
        QTest::qSleep(20);
        const QStringList vorher = stand();
        lauf();
        QCOMPARE(stand() == vorher, !aendert);
        db::Query q({{SpielplanVerz, "A"}}, "SELECT Name FROM A WHERE Nr = 1");
        q.open();
        QCOMPARE(q.asString("Name"), QString(aendert ? "x" : "y"));

        db::Connection::instance().setBusyTimeout(50);
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open_v2(db::tableFilePath(SpielplanVerz, "B").toUtf8().constData(), &other,
                                 SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        try {
            lauf();
            QFAIL("the transaction went through another copy's write");
        } catch (const db::Error& e) {
            QVERIFY2(e.message().contains(QStringLiteral("anderen Programm")), qPrintable(e.message()));
        }
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }

    void lockedBySecondProcess() {
        db::Connection::instance().setBusyTimeout(50);
        db::Connection::instance().releaseAll();
        // A second connection stands for another copy of the program.
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open_v2(db::tableFilePath(SpielplanVerz, "A").toUtf8().constData(), &other,
                                 SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        try {
            db::execSql({{SpielplanVerz, "A"}}, "DELETE FROM A");
            QFAIL("write went through a lock");
        } catch (const db::Error& e) {
            QVERIFY2(e.message().contains(QStringLiteral("anderen Programm")), qPrintable(e.message()));
        }
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QCOMPARE(countRows(SpielplanVerz, "A"), 5);
    }

private:
    std::unique_ptr<testsupport::TempProgramFolder> m_pf;
};

ZELTRA_TEST_MAIN(TestTransactions)
#include "tst_transactions.moc"
