// The start-up repair of games without pitch or referee number.
#include "core/globals.h"
#include "core/store/sql_table.h"
#include "matchreports/report/goals_logic.h"
#include "matchreports/report/lineup_logic.h"
#include "matchreports/report/minutes_logic.h"
#include "matchreports/report/substitutions_logic.h"
#include "platform/db/connection.h"
#include "platform/db/sql.h"
#include "platform/db/table_files.h"
#include "shell/shell_logic.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_main.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {
QString feldwerte(const QString& feld) {
    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("SELECT %1 AS w FROM Spielplan ORDER BY SpielNr").arg(feld));
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << (q.isNull(QStringLiteral("w")) ? QStringLiteral("-")
                                              : q.value(QStringLiteral("w")).toString());
    return out.join(QLatin1Char(' '));
}
// Match-report rows with every repaired field empty, enough to be repaired on a copy of the file.
void emptyReportRows(int n) {
    db::Connection::instance().exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO %2 (PlanID, SpielNr, SpielerNr) SELECT 1, i / 30, i FROM n")
            .arg(n)
            .arg(SqlTabelle(SpielplanVerz, QStringLiteral("Bericht"))));
}

// What the report file holds: its rows with their rowids, its indexes, its marks, and whether it is
// whole; read through a connection of its own, as another copy of the program would.
QString berichtStand() {
    sqlite3* d = nullptr;
    const QString path = db::tableFilePath(SpielplanVerz, QStringLiteral("Bericht"));
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &d, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(d);
        return QStringLiteral("nicht lesbar");
    }
    QStringList out;
    for (const char* sql :
         {"PRAGMA integrity_check", "PRAGMA application_id", "PRAGMA user_version",
          "SELECT type, name, sql FROM sqlite_master ORDER BY name",
          "SELECT rowid, PlanID, SpielNr, SpielerNr, MinAus, MinEin, MinRot, MinGR, MinVerletzt, "
          "Vorarbeit, Nr FROM Bericht ORDER BY rowid"}) {
        QCryptographicHash h(QCryptographicHash::Sha1);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(d, sql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* t = sqlite3_column_text(st, i);
                h.addData(t ? QByteArray(reinterpret_cast<const char*>(t)) + '|' : QByteArray("-|"));
            }
        sqlite3_finalize(st);
        out << QString::fromLatin1(h.result().toHex().left(12));
    }
    sqlite3_close(d);
    return out.join(QLatin1Char(' '));
}

// The bytes and the time of last change of a table file: what a save or a repair wrote to it.
QString dateiStand(const QString& table) {
    const QString path = db::tableFilePath(SpielplanVerz, table);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex()) +
           QLatin1Char(' ') + QString::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
}

// The repaired fields of the match's report rows, a row a line: "player: MinAus MinEin MinRot MinGR
// MinVerletzt Vorarbeit Nr" with "-" for an empty field.
QString berichtFelder() {
    db::Query q({{SpielplanVerz, QStringLiteral("Bericht")}},
                QStringLiteral("SELECT SpielerNr, MinAus, MinEin, MinRot, MinGR, MinVerletzt, Vorarbeit, Nr "
                               "FROM Bericht ORDER BY SpielerNr"));
    q.open();
    QStringList out;
    for (; !q.eof(); q.next()) {
        QStringList f;
        for (const char* n : {"MinAus", "MinEin", "MinRot", "MinGR", "MinVerletzt", "Vorarbeit", "Nr"})
            f << (q.isNull(QString::fromLatin1(n)) ? QStringLiteral("-")
                                                   : QString::number(q.asInt(QString::fromLatin1(n))));
        out << QString::number(q.asInt(QStringLiteral("SpielerNr"))) + QStringLiteral(": ") +
                   f.join(QLatin1Char(' '));
    }
    return out.join(QLatin1Char('\n'));
}

sqlite3* openOther(const QString& path) {
    sqlite3* d = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &d, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_extended_result_codes(d, 1);
    return d;
}
} // namespace

class TestStartupRepairs : public QObject {
    Q_OBJECT
private slots:
    void emptyPitchAndRefereeBecomeNone() {
        testsupport::TempProgramFolder pf;
        testsupport::LeagueBuilder(3).roundRobin(false).build(); // three games
        db::execSql({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral("UPDATE Spielplan SET PlatzNr = NULL, SchiriNr = NULL"));
        db::execSql({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral("UPDATE Spielplan SET PlatzNr = 7 WHERE SpielNr = 2"));
        db::execSql({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral("UPDATE Spielplan SET SchiriNr = 4 WHERE SpielNr = 3"));
        QCOMPARE(feldwerte(QStringLiteral("PlatzNr")), QStringLiteral("- 7 -"));
        shell::nullRepairs();
        QCOMPARE(feldwerte(QStringLiteral("PlatzNr")), QStringLiteral("0 7 0"));
        QCOMPARE(feldwerte(QStringLiteral("SchiriNr")), QStringLiteral("0 0 4"));
        // Nothing left: a second run changes nothing.
        shell::pitchRefereeRepair();
        QCOMPARE(feldwerte(QStringLiteral("PlatzNr")), QStringLiteral("0 7 0"));
    }

    // A repair that found nothing left is not run again on unchanged files; a field emptied
    // later, by this program or by another copy, is filled at the next run.
    void fieldsEmptiedLaterAreFilledAgain_data() {
        QTest::addColumn<bool>("ourLayer");
        QTest::newRow("our layer") << true;
        QTest::newRow("another connection") << false;
    }
    void fieldsEmptiedLaterAreFilledAgain() {
        QFETCH(bool, ourLayer);
        testsupport::TempProgramFolder pf;
        testsupport::LeagueBuilder(3).roundRobin(false).build();
        shell::nullRepairs();
        QTest::qSleep(150); // files unchanged for a moment count as looked at
        shell::nullRepairs();
        const QString sql =
            QStringLiteral("UPDATE Spielplan SET PlatzNr = NULL, Spielart = NULL WHERE SpielNr = 2");
        if (ourLayer) {
            db::execSql({{SpielplanVerz, QStringLiteral("Spielplan")}}, sql);
        } else {
            sqlite3* other = nullptr;
            QCOMPARE(sqlite3_open_v2(
                         QFile::encodeName(db::tableFilePath(SpielplanVerz, QStringLiteral("Spielplan")))
                             .constData(),
                         &other, SQLITE_OPEN_READWRITE, nullptr),
                     SQLITE_OK);
            QCOMPARE(sqlite3_exec(other, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(other);
        }
        QCOMPARE(feldwerte(QStringLiteral("PlatzNr")), QStringLiteral("0 - 0"));
        QTest::qSleep(150);
        shell::nullRepairs();
        QCOMPARE(feldwerte(QStringLiteral("PlatzNr")), QStringLiteral("0 0 0"));
        QCOMPARE(feldwerte(QStringLiteral("Spielart")), QStringLiteral("0 0 0"));
    }

    // A match report saved, then the activation: the save wrote what the repair would, so the
    // repair finds nothing and the file stays as the save left it; a second save of the same
    // report writes nothing either. What is saved: the line-ups alone, or with a substitution, a
    // goal with its assist and an injured player.
    void activationAfterReportSaveWritesNothing_data() {
        QTest::addColumn<bool>("ganz");
        QTest::addColumn<QString>("felder");
        QTest::newRow("line-ups") << false << "1: 0 0 0 0 0 0 0\n2: 0 0 0 0 0 0 0\n3: 0 0 0 0 0 0 0";
        QTest::newRow("whole report") << true << "1: 70 0 0 0 0 0 0\n2: 0 70 0 0 0 1 0\n3: 0 0 0 0 -1 0 0";
    }
    void activationAfterReportSaveWritesNothing() {
        QFETCH(bool, ganz);
        QFETCH(QString, felder);
        testsupport::TempProgramFolder pf;
        testsupport::LeagueBuilder b(2);
        b.result(1, 1, 2, "1:0");
        const int plan = b.build();
        const QList<int> stamm = b.masterNumbers();
        QList<int> nr;
        for (const char* name : {"Adler", "Berg", "Czech"})
            nr << testsupport::registerPlayer(plan, nr.size() < 2 ? 1 : 2, stamm[nr.size() < 2 ? 0 : 1],
                                              QString::fromLatin1(name), QStringLiteral("Jan"));
        QCOMPARE(nr, (QList<int>{1, 2, 3}));
        shell::nullRepairs();
        bericht::BerichtKontext k;
        k.planId = plan;
        k.plan = bericht::planLesen(plan);
        k.spiel = bericht::spielListe(plan, QLatin1Char('S'), 0).first();
        k.v1Text = QStringLiteral("   Verein 1");
        k.v2Text = QStringLiteral("   Verein 2");
        // Each part as its page stores it, the line-up with the flags and minutes it shows.
        bericht::WechselZeile w;
        w.Minute = QStringLiteral("70");
        w.Ein = QStringLiteral("Berg, Jan");
        w.Aus = QStringLiteral("Adler, Jan");
        w.SpStammEin = nr[1];
        w.SpStammAus = nr[0];
        w.VStamm = stamm[0];
        w.VStaff = 1;
        w.Verein = QStringLiteral("Verein 1");
        const QVector<bericht::WechselZeile> wechsel =
            ganz ? QVector<bericht::WechselZeile>{w} : QVector<bericht::WechselZeile>{};
        auto speichern = [&] {
            for (bool heim : {true, false}) {
                k.heimGewaehlt = heim;
                bericht::Aufstellung a(bericht::kAufstellungZeilen);
                for (int i = 0; i < (heim ? 2 : 1); ++i) {
                    a[i].SpielerNr = heim ? nr[i] : nr[2];
                    a[i].Name = QStringLiteral("x");
                    a[i].Eingesetzt = true;
                }
                if (ganz && heim) {
                    a[0].Ausgewechselt = true, a[0].MinAus = 70;
                    a[1].Eingewechselt = true, a[1].MinEin = 70;
                }
                if (ganz && !heim) a[0].Verletzt = true;
                bericht::MinutenBerechnen(a, bericht::alsWechsel(wechsel), k.spieldauer(), k.plan.PlanTyp);
                bericht::aufstellungSpeichern(k, a, {});
            }
            k.heimGewaehlt = true;
            if (!ganz) return;
            bericht::wechselSpeichern(k, wechsel);
            bericht::TorZeile t;
            t.Minute = QStringLiteral("80");
            t.SpStamm = nr[0];
            t.Spieler = QStringLiteral("Adler, Jan");
            t.VStamm = stamm[0];
            t.VStaff = 1;
            t.VorarbeitNr = nr[1];
            t.Vorarbeit = QStringLiteral("Berg, Jan");
            bericht::toreSpeichern(k, {t});
        };
        speichern();
        QCOMPARE(berichtFelder(), felder);
        const QStringList tabellen{QStringLiteral("Bericht"), QStringLiteral("Auswechslungen"),
                                   QStringLiteral("Torschuetzen")};
        QStringList gespeichert;
        for (const QString& t : tabellen)
            gespeichert << dateiStand(t);
        QTest::qSleep(20);
        shell::nullRepairs();
        QStringList danach;
        for (const QString& t : tabellen)
            danach << dateiStand(t);
        QCOMPARE(danach, gespeichert);
        speichern();
        danach.clear();
        for (const QString& t : tabellen)
            danach << dateiStand(t);
        QCOMPARE(danach, gespeichert);
        QCOMPARE(berichtFelder(), felder);
    }

    // The repair of most of a large table, killed before each of its file steps: the file is
    // wholly as it was or wholly repaired, and the next start finishes the repair and leaves
    // nothing of the killed run beside it.
    void largeRepairKilledAtEveryStep() {
        testsupport::TempProgramFolder pf;
        emptyReportRows(12000);
        shell::nullRepairs(); // the other tables' repairs, so that only the report file is left
        const QString path = db::tableFilePath(SpielplanVerz, QStringLiteral("Bericht"));
        auto leeren = [&] {
            db::Connection::instance().exec(
                QStringLiteral("DROP INDEX IF EXISTS %1.zNullRepair")
                    .arg(db::quoteIdent(db::Connection::instance().attach(path))));
            db::execSql({{SpielplanVerz, QStringLiteral("Bericht")}},
                        QStringLiteral("UPDATE Bericht SET MinAus = NULL, MinEin = NULL, MinRot = NULL, "
                                       "MinGR = NULL, MinVerletzt = NULL, Vorarbeit = NULL, Nr = NULL"));
            // Another process takes over: nothing of ours stays open across the fork.
            db::Connection::instance().close();
        };
        leeren();
        const QString alt = berichtStand();
        const int steps = testsupport::runKilledAt([] { shell::nullRepairs(); }, 0);
        QVERIFY2(steps >= 3, qPrintable(QString::number(steps)));
        const QString neu = berichtStand();
        QVERIFY(neu != alt);
        QVERIFY(neu.startsWith(alt.left(12))); // integrity ok in both
        const QStringList vorher = QDir(QFileInfo(path).path()).entryList(QDir::Files, QDir::Name);
        for (int k = 1; k <= steps; ++k) {
            leeren();
            QCOMPARE(berichtStand(), alt);
            QCOMPARE(testsupport::runKilledAt([] { shell::nullRepairs(); }, k), k);
            const QString stand = berichtStand();
            QVERIFY2(stand == alt || stand == neu,
                     qPrintable(QStringLiteral("step %1: %2").arg(k).arg(stand)));
            shell::nullRepairs(); // the next start
            QCOMPARE(berichtStand(), neu);
            QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files, QDir::Name), vorher);
        }
    }

    // A second copy of the program holding the report file for writing: the repair waits, then
    // tells that the table is busy and leaves it as it was. One that only has the file open may
    // not write into the file replaced under it, so that nothing it writes is lost.
    void largeRepairBesideASecondCopy() {
        testsupport::TempProgramFolder pf;
        emptyReportRows(12000);
        const QString path = db::tableFilePath(SpielplanVerz, QStringLiteral("Bericht"));
        db::Connection::instance().releaseAll();
        const QString alt = berichtStand();
        sqlite3* other = openOther(path);
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        const int wait = db::Connection::instance().busyTimeout();
        db::Connection::instance().setBusyTimeout(100);
        QString message;
        try {
            shell::nullRepairs();
        } catch (const db::Error& e) {
            message = e.message();
        }
        db::Connection::instance().setBusyTimeout(wait);
        QVERIFY2(message.contains(QStringLiteral("Bericht.DB")) &&
                     message.contains(QStringLiteral("gesperrt")),
                 qPrintable(message));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        db::Connection::instance().releaseAll();
        QCOMPARE(berichtStand(), alt);
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".rep")));

        // The second copy has read the file before the repair replaces it.
        QCOMPARE(sqlite3_exec(other, "SELECT COUNT(*) FROM Bericht", nullptr, nullptr, nullptr), SQLITE_OK);
        shell::nullRepairs();
        QCOMPARE(sqlite3_exec(other, "UPDATE Bericht SET Nr = 99 WHERE rowid = 1", nullptr, nullptr, nullptr),
                 SQLITE_READONLY_DBMOVED);
        sqlite3_close(other);
        db::Query q({{SpielplanVerz, QStringLiteral("Bericht")}},
                    QStringLiteral("SELECT COUNT(*) AS n FROM Bericht WHERE Nr IS NULL OR Nr = 99"));
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("n")), 0);
    }
};

ZELTRA_TEST_MAIN(TestStartupRepairs)
#include "tst_startup_repairs.moc"
