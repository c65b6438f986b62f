// The main window's activation sequence on ten seasons of data with one league loaded. It runs
// after every window closes, so it must not read whole tables.
#include "core/globals.h"
#include "shell/main_window.h"
#include "tests/support/data_sets.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"

#include "platform/ui/application.h"

#include <benchmark/benchmark.h>

static void BM_Aktivieren_TenSeasons(benchmark::State& state) {
    testsupport::TempProgramFolder pf;
    const int plan = testsupport::buildTenSeasons();
    testsupport::loadLeague(plan);
    TForm1 w;
    w.show();
    // Activated once before the loop, so that work which falls only on the first activation stays
    // out of the measured time.
    w.Aktivieren();
    for (auto _ : state)
        w.Aktivieren();
    state.counters["AktPlanID"] = AktPlanID;
}
BENCHMARK(BM_Aktivieren_TenSeasons)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Set before the application object exists, because Qt chooses its platform plugin when that
    // object is built; "offscreen" lets the window be shown without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

#include "core/init.h"
#include "shell/shell_logic.h"

static void BM_NullRepairs_TenSeasons(benchmark::State& state) {
    testsupport::TempProgramFolder pf;
    const int plan = testsupport::buildTenSeasons();
    testsupport::loadLeague(plan);
    // One pass ahead of the loop, so the timed calls meet the data as an earlier pass left it.
    shell::nullRepairs();
    for (auto _ : state)
        shell::nullRepairs();
}
BENCHMARK(BM_NullRepairs_TenSeasons)->Unit(benchmark::kMillisecond);

static void BM_StaleCheck_TenSeasons(benchmark::State& state) {
    testsupport::TempProgramFolder pf;
    const int plan = testsupport::buildTenSeasons();
    testsupport::loadLeague(plan);
    // The result goes to DoNotOptimize, as the optimiser could otherwise drop a call whose value
    // nobody uses.
    for (auto _ : state)
        benchmark::DoNotOptimize(shell::loadedLeagueHasNoMatches(plan, QLatin1Char('S')));
}
BENCHMARK(BM_StaleCheck_TenSeasons)->Unit(benchmark::kMillisecond);
