// The standings computation of a full season: 24 clubs, 46 match days, every match played, computed
// from day 1 (as after a deduction or a rebuilt table).
#include "core/competition/standings.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

static void BM_TabelleBerechnen_24Clubs46Days(benchmark::State& state) {
    testsupport::TempProgramFolder pf;
    testsupport::LeagueBuilder b(24);
    b.roundRobin().playUpTo(46, 7).deduction(5, 2).correction(9, -3, 1);
    const int plan = b.build();
    TabelleBerechnen(plan, 1, 46); // builds the rows once
    for (auto _ : state)
        TabelleBerechnen(plan, 1, 46);
}
BENCHMARK(BM_TabelleBerechnen_24Clubs46Days)->Unit(benchmark::kMillisecond);

// The pure computation alone, without reading or writing the tables.
static void BM_TabelleRechnen_24Clubs46Days(benchmark::State& state) {
    TabellenEingabe e;
    for (int i = 1; i <= 24; ++i)
        e.vereine.append(Vereine{i, i, QStringLiteral("Verein %1").arg(i)});
    for (int d = 1; d <= 46; ++d)
        for (int i = 0; i < 12; ++i) {
            TabellenSpiel s;
            s.Spieltag = d;
            s.Verein1 = (i + d) % 24 + 1;
            s.Verein2 = (23 - i + d) % 24 + 1;
            s.ToreV1 = s.ToreV1Wert = s.GToreV2Wert = (i + d) % 4;
            s.ToreV2 = s.ToreV2Wert = s.GToreV1Wert = (i * d) % 3;
            s.PktV1 = s.ToreV1 > s.ToreV2 ? 3 : s.ToreV1 == s.ToreV2;
            s.PktV2 = s.ToreV2 > s.ToreV1 ? 3 : s.ToreV1 == s.ToreV2;
            e.spiele.append(s);
        }
    for (auto _ : state)
        benchmark::DoNotOptimize(TabelleRechnen(e, 1, 46));
}
BENCHMARK(BM_TabelleRechnen_24Clubs46Days)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
