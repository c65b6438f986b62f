// The start-up repair of games without pitch or referee number.
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table_files.h"
#include "shell/shell_logic.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QFile>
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
};

ZELTRA_TEST_MAIN(TestStartupRepairs)
#include "tst_startup_repairs.moc"
