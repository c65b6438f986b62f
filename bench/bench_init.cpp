// The start-up initialisation on a program folder holding ten seasons of data: 50 leagues with 16
// clubs each (12 000 matches, their standings) and 360 000 match-report rows, one league loaded.
// It runs after every window closes, so its time must not grow with the data.
#include "core/globals.h"
#include "core/init.h"
#include "core/store/sql_table.h"
#include "core/competition/standings.h"
#include "platform/db/transaction.h"
#include "tests/support/data_sets.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>


static void BM_ProgrammInitialisieren_TenSeasons(benchmark::State& state) {
    testsupport::TempProgramFolder pf;
    const int plan = testsupport::buildTenSeasons();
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
