// The report save and the results save under a disk that fails: every write, sync, truncate and
// delete of the engine's files fails in turn. Each failure is said with the name of a table, and
// the tables hold the data of before or of after the save (for the results: or the results with
// the note of their standings still to compute), never a mix.
#include "core/competition/loaded_competition.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/store/sql_table.h"
#include "matchreports/report/goals_logic.h"
#include "matchreports/report/lineup_logic.h"
#include "matchreports/report/page_controller.h"
#include "platform/db/connection.h"
#include "platform/db/sql.h"
#include "results/entry/entry_logic.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/second_copy.h"
#include "tests/support/sqlite_faults.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QRegularExpression>

#include <cerrno>
#include <memory>
#include <stdexcept>

using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;

namespace {

// Every row of every table of the league's folder, in row order.
QString leagueRows() {
    QStringList out;
    const QStringList files =
        QDir(SpielplanVerz).entryList({QStringLiteral("*.DB")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& f : files) {
        const QString name = QFileInfo(f).completeBaseName();
        db::Statement st(
            QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(SqlTabelle(SpielplanVerz, name)));
        while (st.step()) {
            QStringList row;
            for (int i = 0; i < st.columnCount(); ++i)
                row << st.value(i).toString();
            out << name + QLatin1Char(':') + row.join(QLatin1Char('|'));
        }
    }
    return out.join(QLatin1Char('\n'));
}

// One save on a fresh league; throws what the save throws.
struct Save {
    virtual ~Save() = default;
    virtual void run() = 0;
};

// The shown day's results with their standings.
struct ResultsSave : Save {
    int plan;
    std::unique_ptr<ergebnis::ErgebnisSitzung> s;
    // `scheitert`: the standings computation fails after it wrote, as the third state the save
    // may leave: the results with the note of the days still to compute.
    explicit ResultsSave(bool scheitert = false) {
        LeagueBuilder b(4);
        b.threePoints(true).roundRobin();
        plan = b.build();
        testsupport::loadLeague(plan);
        StaffelVereineLaden();
        s = std::make_unique<ergebnis::ErgebnisSitzung>([scheitert](int p, int von, int bis) {
            TabelleBerechnen(p, von, bis);
            if (scheitert) throw std::runtime_error("Abbruch");
        });
        s->initialisieren();
    }
    void run() override {
        QVector<ergebnis::ZeilenBoxen> zeilen(2);
        zeilen[0].spielNr = 1;
        zeilen[0].heim = QStringLiteral("3");
        zeilen[0].gast = QStringLiteral("1");
        zeilen[1].spielNr = 2;
        zeilen[1].heim = QStringLiteral("0");
        zeilen[1].gast = QStringLiteral("0");
        s->speichernOffen = s->berechnenOffen = true;
        s->speichern(zeilen);
    }
};

// A match report's line-up and goals, in one store of the report window.
struct ReportSave : Save {
    bericht::BerichtKontext k;
    QList<int> spieler;
    ReportSave() {
        LeagueBuilder b(2);
        b.result(1, 1, 2, "2:1");
        const int plan = b.build();
        const QList<int> stamm = b.masterNumbers();
        spieler << testsupport::registerPlayer(plan, 1, stamm[0], "Adler", "Jan")
                << testsupport::registerPlayer(plan, 1, stamm[0], "Berg", "Tim");
        k.planId = plan;
        k.plan = bericht::planLesen(plan);
        k.spiel = bericht::spielListe(plan, QLatin1Char('S'), 0).first();
        k.heimGewaehlt = true;
    }
    void run() override {
        bericht::speicherpunkt([&] {
            bericht::Aufstellung a(bericht::kAufstellungZeilen);
            for (int i = 0; i < spieler.size(); ++i) {
                a[i].SpielerNr = spieler[i];
                a[i].Name = QStringLiteral("x");
                a[i].Eingesetzt = true;
            }
            bericht::aufstellungSpeichern(k, a, {});
            bericht::TorZeile t;
            t.Spieler = QStringLiteral("Adler");
            t.SpStamm = spieler[0];
            t.VStamm = k.spiel.V1Stamm;
            t.VStaff = k.spiel.V1Staff;
            t.Minute = QStringLiteral("10");
            bericht::toreSpeichern(k, {t, t});
        });
    }
};

std::unique_ptr<Save> makeSave(const QString& kind) {
    if (kind == QLatin1String("results")) return std::make_unique<ResultsSave>();
    return std::make_unique<ReportSave>();
}

} // namespace

class TestTableFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::installSqliteFaults(); }

    void everyFailureNamesATable_data() {
        QTest::addColumn<QString>("save");
        QTest::addColumn<int>("err");
        QTest::newRow("report save, I/O error") << "report" << EIO;
        QTest::newRow("report save, disk full") << "report" << ENOSPC;
        QTest::newRow("results save, I/O error") << "results" << EIO;
        QTest::newRow("results save, disk full") << "results" << ENOSPC;
    }
    void everyFailureNamesATable() {
        QFETCH(QString, save);
        QFETCH(int, err);
        // What the save writes when nothing fails.
        QString after;
        {
            TempProgramFolder folder;
            std::unique_ptr<Save> s = makeSave(save);
            s->run();
            after = leagueRows();
        }
        // The results kept with the note of a computation still to do.
        QString kept = after;
        if (save == QLatin1String("results")) {
            TempProgramFolder folder;
            ResultsSave r(true);
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, r.run());
            kept = leagueRows();
            QVERIFY(kept != after);
        }
        std::unique_ptr<TempProgramFolder> folder;
        std::unique_ptr<Save> s;
        QString before;
        static const QRegularExpression namesTable(QStringLiteral("\u201E[^\u201C]+\\.DB\u201C"));
        for (int n = 1;; ++n) {
            // A failed save leaves the folder as it was, so the next point runs on it.
            if (!s) {
                folder.reset();
                folder = std::make_unique<TempProgramFolder>();
                s = makeSave(save);
                before = leagueRows();
            }
            QString said, refused;
            int calls = 0;
            {
                testsupport::SqliteFault fault(err, n, n);
                try {
                    s->run();
                } catch (const db::Error& e) {
                    said = e.message();
                }
                calls = fault.calls();
                refused = fault.refused();
            }
            if (calls < n) {
                QVERIFY2(n > 10, qPrintable(QString::number(n)));
                QCOMPARE(said, QString());
                break;
            }
            const QString where = QStringLiteral("point %1 (%2): %3").arg(n).arg(refused, said);
            // The next start: a new connection reads the files as the disk holds them.
            db::Connection::instance().close();
            const QString now = leagueRows();
            if (said.isEmpty()) {
                QVERIFY2(now == after, qPrintable(where));
            } else {
                QVERIFY2(namesTable.match(said).hasMatch(), qPrintable(where));
                QVERIFY2(now == before || now == after || now == kept, qPrintable(where));
            }
            if (now != before) s.reset();
        }
    }

    // A second copy that reads the results while this one saves: the save waits for it at its
    // commit, then says which tables are held, and the tables stay as they were. Once the other
    // copy is done, the same save goes through.
    void lockAtCommitNamesTheTables_data() {
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("held");
        QTest::newRow("results save") << "results"
                                      << "Spielplan";
        QTest::newRow("report save") << "report"
                                     << "Bericht";
    }
    void lockAtCommitNamesTheTables() {
        QFETCH(QString, save);
        QFETCH(QString, held);
        TempProgramFolder folder;
        std::unique_ptr<Save> s = makeSave(save);
        const QString before = leagueRows();
        db::Connection::instance().releaseAll();
        const int wait = db::Connection::instance().busyTimeout();
        db::Connection::instance().setBusyTimeout(200);
        QString said;
        {
            testsupport::SecondCopySaving liest({{SpielplanVerz, held}},
                                                QStringLiteral("SELECT COUNT(*) FROM %1").arg(held),
                                                testsupport::SecondCopySaving::Lock::Read);
            QVERIFY(liest.holds());
            try {
                s->run();
            } catch (const db::Error& e) {
                said = e.message();
            }
            db::Connection::instance().setBusyTimeout(wait);
        }
        QVERIFY2(
            said.contains(QStringLiteral("„%1.DB“").arg(held)) &&
                said.contains(QStringLiteral("wird von einem anderen Programm verwendet (gesperrt). Bitte "
                                             "später erneut versuchen.")),
            qPrintable(said));
        QVERIFY2(said.startsWith(QStringLiteral("Die Tabelle „")), qPrintable(said));
        db::Connection::instance().close();
        QCOMPARE(leagueRows(), before);
        s->run();
        QVERIFY(leagueRows() != before);
    }
};

ZELTRA_TEST_MAIN(TestTableFaults)
#include "tst_table_faults.moc"
