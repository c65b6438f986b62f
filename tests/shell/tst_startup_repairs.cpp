// The start-up repair of games without pitch or referee number.
#include "core/globals.h"
#include "platform/db/sql.h"
#include "shell/shell_logic.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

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
};

ZELTRA_TEST_MAIN(TestStartupRepairs)
#include "tst_startup_repairs.moc"
