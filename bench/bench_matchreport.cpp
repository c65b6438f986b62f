// The match-report window on the ten-season data set: opening it at a match whose home line-up
// holds 22 register players, and storing that line-up.
#include "core/globals.h"
#include "matchreports/report/lineup_logic.h"
#include "matchreports/report/report_window.h"
#include "platform/ui/application.h"
#include "tests/support/data_sets.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"

#include <benchmark/benchmark.h>

namespace {
// 22 register players of the home club of the plan's first match, all in its line-up.
int aufstellen(int plan) {
    bericht::BerichtKontext k;
    k.planId = plan;
    k.plan = bericht::planLesen(plan);
    // Takes the first entry of the list, so the plan must already hold matches; both benchmarks
    // build and load the data set before they come here.
    k.spiel = bericht::spielListe(plan, QLatin1Char('S'), 0).first();
    bericht::Aufstellung a(bericht::kAufstellungZeilen);
    for (int i = 0; i < bericht::kAufstellungZeilen; ++i) {
        // The index goes into the name, Spieler0 to Spieler21 for 22 lines, so that the lines
        // differ and a[i].Name agrees with the registered player.
        a[i].SpielerNr = testsupport::registerPlayer(plan, k.spiel.V1Staff, k.spiel.V1Stamm,
                                                     QStringLiteral("Spieler%1").arg(i), QStringLiteral("Max"));
        a[i].Name = QStringLiteral("Spieler%1").arg(i);
        a[i].Eingesetzt = true;
    }
    bericht::aufstellungSpeichern(k, a, {});
    return k.spiel.SpielNr;
}
} // namespace

static void BM_BerichtOeffnen_22Spieler(benchmark::State& state) {
    testsupport::TempProgramFolder pf;
    const int plan = testsupport::buildTenSeasons();
    testsupport::loadLeague(plan);
    const int spiel = aufstellen(plan);
    for (auto _ : state) {
        // The globals are set again in each pass, before the window is constructed, so that no
        // opening depends on what the previous window left in them. The window is destroyed at the
        // end of the pass, and that time counts too.
        BerichtDirekt = true;
        BerichtPlanID = plan;
        BerichtSpielNr = spiel;
        TBerichtStart1 w;
        benchmark::DoNotOptimize(w.AktSeite());
    }
}
BENCHMARK(BM_BerichtOeffnen_22Spieler)->Unit(benchmark::kMillisecond);

static void BM_BerichtSpeichern_22Spieler(benchmark::State& state) {
    testsupport::TempProgramFolder pf;
    const int plan = testsupport::buildTenSeasons();
    testsupport::loadLeague(plan);
    const int spiel = aufstellen(plan);
    BerichtDirekt = true;
    BerichtPlanID = plan;
    BerichtSpielNr = spiel;
    // Opened once outside the loop: only storing is measured, on the same window and match each
    // time.
    TBerichtStart1 w;
    for (auto _ : state) w.steuerung().aktuelleSpeichern();
}
BENCHMARK(BM_BerichtSpeichern_22Spieler)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Must precede ui::Application, since Qt reads the variable while it starts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
