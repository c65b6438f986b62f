// The cup results window over a cup of 999 clubs (487 games in round 1, 998 in all): opening it
// on round 1, and storing round 1 with every game decided.
#include "core/globals.h"
#include "cup/results/results_window.h"
#include "tests/support/cup_builder.h"
#include "tests/support/program_folder.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {
// Game g pairs clubs 2g - 1 and 2g, so game 487 has clubs 973 and 974. The other 25 clubs have no
// game in round 1; with the 487 winners they make 512, a power of two.
int cup999() {
    testsupport::CupBuilder b(999);
    for (int g = 1; g <= 487; ++g)
        b.pair(g, 2 * g - 1, 2 * g);
    return b.build();
}
} // namespace

static void BM_CupResults_ShowRound1_999Clubs(benchmark::State& state) {
    testsupport::TempProgramFolder pf;
    cup999();
    for (auto _ : state) {
        TPokal_Ergebnisse w;
        w.show();
        QCoreApplication::processEvents();
        // Hiding is not timed. The window's destructor runs after ResumeTiming and therefore
        // counts.
        state.PauseTiming();
        w.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CupResults_ShowRound1_999Clubs)->Unit(benchmark::kMillisecond);

static void BM_CupResults_StoreRound1_999Clubs(benchmark::State& state) {
    testsupport::TempProgramFolder pf;
    cup999();
    pokal::ErgebnisLogik l;
    l.Oeffnen();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Shifts every result by one step, so each save gets other goals than the one before.
        ++n;
        for (int i = 0; i < l.zeilen().size(); ++i) {
            l.setBox(i, pokal::EndeHeim, QString::number((i + n) % 4 + 1));
            // i + n = 3 gives 4:1, and 4 gives 1:2. Successive numbers never share a remainder
            // modulo 4, so no game ends level and each has a winner.
            l.setBox(i, pokal::EndeAusw, QString::number((i + n + 1) % 4 + 1 == (i + n) % 4 + 1 ? 0 : (i + n + 1) % 4 + 1));
        }
        state.ResumeTiming();
        l.PokalErgebnisseSpeichern();
    }
}
BENCHMARK(BM_CupResults_StoreRound1_999Clubs)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Has to precede the QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
