// First start that creates every table, and the check that runs at every activation when all exist.
#include "core/store/folders.h"
#include "core/store/table_creation.h"
#include "tests/support/program_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

static void BM_CreateAllTables(benchmark::State& state) {
    for (auto _ : state) {
        testsupport::TempProgramFolder pf(testsupport::TempProgramFolder::FoldersOnly);
        QElapsedTimer t;
        t.start();
        StammTabellenAnlegen();
        StaffelTabellenAnlegen();
        // Manual time, in seconds as the library expects: only the two creation calls count, while
        // setting up and removing the program folder in each pass stay outside.
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_CreateAllTables)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_CheckAllTablesExist(benchmark::State& state) {
    // One folder serves all passes, so after the first pass at the latest the three calls find
    // their folders and tables present.
    testsupport::TempProgramFolder pf;
    for (auto _ : state) {
        OrdnerAnlegen();
        StammTabellenAnlegen();
        StaffelTabellenAnlegen();
    }
}
BENCHMARK(BM_CheckAllTablesExist)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
