#include "core/competition/competition_removal.h"
#include "core/globals.h"
#include "core/init.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QRegularExpression>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;

namespace {

QStringList alleTabellen() {
    return QStringList{QStringLiteral("PlanID")} + WettbewerbTabellen();
}

// The rows of one competition in every table, as text, for comparing before and after.
QStringList zeilen(int planId, const QString& ohne = {}) {
    QStringList r;
    for (const QString& t : alleTabellen()) {
        if (t == ohne) continue;
        const QString key = t == QLatin1String("PlanID") ? QStringLiteral("IDNr") : QStringLiteral("PlanID");
        db::Query q({{SpielplanVerz, t}},
                    QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY rowid").arg(t, key), {planId});
        q.open();
        for (; !q.eof(); q.next()) {
            QStringList row{t};
            for (int i = 0; i < q.fieldNames().size(); ++i)
                row << q.value(i).toString();
            r << row.join(QLatin1Char('|'));
        }
    }
    return r;
}

// A row in each table the league builder leaves empty, so that every table has something to lose.
void zeilenErgaenzen(int planId) {
    for (const QString& t : WettbewerbTabellen()) {
        if (t == QLatin1String("Spielplan") || t == QLatin1String("StVereine")) continue;
        db::Table tab(SpielplanVerz, t);
        tab.open();
        tab.append();
        tab.setInt(QStringLiteral("PlanID"), planId);
        tab.post();
    }
}

} // namespace

class TestCompetitionRemoval : public QObject {
    Q_OBJECT
private slots:
    void killedRemovalIsFinishedAtTheNextStart_data() {
        QTest::addColumn<int>("nach");
        QTest::addRow("after the intent") << 0;
        QTest::addRow("after the first tables") << 1;
        QTest::addRow("after the last tables") << 2;
        QTest::addRow("after the end") << 3;
    }
    void killedRemovalIsFinishedAtTheNextStart() {
        QFETCH(int, nach);
        TempProgramFolder pf;
        const int bleibt = LeagueBuilder(4).name(QStringLiteral("Bleibt")).roundRobin().build();
        const int weg = LeagueBuilder(4).roundRobin().result(1, 1, 2, QStringLiteral("1:0")).build();
        zeilenErgaenzen(bleibt);
        zeilenErgaenzen(weg);
        const QStringList andere = zeilen(bleibt);
        for (const QString& t : alleTabellen())
            QVERIFY2(!zeilen(weg)
                          .filter(QRegularExpression(QLatin1Char('^') + t + QStringLiteral("\\|")))
                          .isEmpty(),
                     qPrintable(t));

        testsupport::resetDataStore(); // no handle or lock is carried into the child
        const pid_t kind = fork();
        QVERIFY(kind >= 0);
        if (kind == 0) {
            // The child removes through a connection of its own and dies without unwinding.
            WettbewerbEntfernen(weg, [&](int s) {
                if (s == nach) ::kill(::getpid(), SIGKILL);
            });
            ::_exit(3);
        }
        int status = 0;
        QCOMPARE(::waitpid(kind, &status, 0), kind);
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGKILL);
        testsupport::resetDataStore();

        ProgrammInitialisieren();
        QCOMPARE(zeilen(weg), QStringList());
        QCOMPARE(zeilen(bleibt), andere);
        // Finished once: the record is gone and no later start removes anything again.
        const int neu = LeagueBuilder(4).name(QStringLiteral("Neu")).roundRobin().build();
        const QStringList neue = zeilen(neu);
        AbgebrocheneVorgaengeBeenden();
        QCOMPARE(zeilen(neu), neue);
        QCOMPARE(zeilen(bleibt), andere);
    }
    // A first run killed while the table of the records was made leaves its side file; the next
    // start removes it.
    void recordTableCutShortLeavesNothingAtTheNextStart() {
        TempProgramFolder pf;
        for (const QString& n :
             {QStringLiteral("Vorgaenge.DB.neu"), QStringLiteral("Vorgaenge.DB.neu-journal")}) {
            QFile f(TempVerz + n);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("halb");
        }
        AbgebrocheneVorgaengeBeenden();
        QCOMPARE(QDir(TempVerz).entryList({QStringLiteral("Vorgaenge*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }
    void unreadableTableLeavesTheCompetitionWhole() {
        TempProgramFolder pf;
        const int weg = LeagueBuilder(4).roundRobin().build();
        zeilenErgaenzen(weg);
        const QStringList vorher = zeilen(weg);
        testsupport::resetDataStore();
        {
            QFile f(SpielplanVerz + QStringLiteral("StSpieler.DB"));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(2048, 'x'));
        }
        QVERIFY_THROWS_EXCEPTION(db::Error, WettbewerbEntfernen(weg));
        // Nothing is recorded either: the next start leaves the competition as it is.
        AbgebrocheneVorgaengeBeenden();
        QCOMPARE(zeilen(weg, QStringLiteral("StSpieler")),
                 vorher.filter(QRegularExpression("^(?!StSpieler\\|)")));
    }
};

ZELTRA_TEST_MAIN(TestCompetitionRemoval)
#include "tst_competition_removal.moc"
