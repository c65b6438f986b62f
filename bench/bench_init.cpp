// The start-up initialisation on a program folder holding ten seasons of data: 50 leagues with 16
// clubs each (12 000 matches, their standings) and 360 000 match-report rows, one league loaded.
// It runs after every window closes, so its time must not grow with the data.
#include "core/globals.h"
#include "core/init.h"
#include "core/sql_table.h"
#include "core/standings.h"
#include "platform/db/transaction.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Fills the current program folder; returns the PlanID of the last league.
int buildTenSeasons() {
    int plan = 0;
    for (int season = 0; season < 10; ++season)
        for (int league = 0; league < 5; ++league) {
            testsupport::LeagueBuilder b(16);
            b.name(QStringLiteral("Liga %1").arg(league + 1))
                .season(QStringLiteral("%1/%2").arg(2016 + season).arg(2017 + season))
                .roundRobin()
                .playUpTo(30, unsigned(season * 10 + league));
            plan = b.build();
            TabelleBerechnen(plan, 1, 30);
        }
    // 30 match-report rows per match: two line-ups of eleven and four substitutes each.
    db::Transaction tr(
        {{SpielplanVerz, QStringLiteral("Bericht")}, {SpielplanVerz, QStringLiteral("Spielplan")}});
    db::Connection::instance().exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
                       "INSERT INTO %1 (PlanID, SpielNr, SpielerNr, VereinStaff, Rueckennummer, Eingesetzt, "
                       "MinutenGespielt) SELECT s.PlanID, s.SpielNr, s.Zaehler * 30 + n.i, "
                       "CASE WHEN n.i <= 15 THEN s.Verein1 ELSE s.Verein2 END, n.i, 1, 90 FROM %2 s, n")
            .arg(SqlTabelle(SpielplanVerz, QStringLiteral("Bericht")),
                 SqlTabelle(SpielplanVerz, QStringLiteral("Spielplan"))));
    tr.commit();
    return plan;
}

} // namespace

static void BM_ProgrammInitialisieren_TenSeasons(benchmark::State& state) {
    testsupport::TempProgramFolder pf;
    const int plan = buildTenSeasons();
    testsupport::loadLeague(plan);
    {
        db::Statement st(QStringLiteral("SELECT COUNT(*) FROM %1")
                             .arg(SqlTabelle(SpielplanVerz, QStringLiteral("Bericht"))));
        st.step();
        state.counters["Berichtzeilen"] = double(st.value(0).toLongLong());
    }
    ProgrammInitialisieren();
    for (auto _ : state)
        ProgrammInitialisieren();
    state.counters["Vereine"] = AktVereine;
    state.counters["LetzterErgSpieltag"] = LetzterErgSpieltag;
}
BENCHMARK(BM_ProgrammInitialisieren_TenSeasons)->Unit(benchmark::kMillisecond);

static void BM_ProgrammInitialisieren_EmptyFolder(benchmark::State& state) {
    testsupport::TempProgramFolder pf;
    ProgrammInitialisieren();
    for (auto _ : state)
        ProgrammInitialisieren();
}
BENCHMARK(BM_ProgrammInitialisieren_EmptyFolder)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
