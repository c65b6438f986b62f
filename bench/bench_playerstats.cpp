// The player statistics of one club over the ten seasons of the benchmark data set: the first
// club of "Liga 1" is one master club in every season, fifteen of its players share its 4 500
// report rows and score in two of every fifteen of them.
#include "core/competition/loaded_competition.h"
#include "core/globals.h"
#include "core/value_combo.h"
#include "matchreports/playerstats/stats_logic.h"
#include "matchreports/playerstats/stats_window.h"
#include "platform/db/sql.h"
#include "platform/db/transaction.h"
#include "tests/support/controls.h"
#include "tests/support/data_sets.h"
#include "tests/support/league_builder.h"
#include "tests/support/playerstats_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"

#include "platform/ui/application.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {
int vereinUeberZehnSaisons() {
    return testsupport::clubInEverySeason();
}
} // namespace

// Counters and goal charts of the club's scorer in all seasons (mode 2): what choosing him computes.
static void BM_Spielerstatistik_EinVereinZehnSaisons(benchmark::State& state) {
    testsupport::TempProgramFolder pf;
    testsupport::buildTenSeasons();
    const int verein = vereinUeberZehnSaisons();
    TorartenLaden();
    spielerstat::Auswahl a;
    a.vereinNr = QString::number(verein);
    a.sonstigePlanNr = spielerstat::SonstigePlanNrLesen();
    const spielerstat::SpielerListe liste = spielerstat::spielerListe(2, a);
    a.spielerNr = liste.spieler.value(8).wert;
    for (auto _ : state) {
        const spielerstat::Statistik st = spielerstat::statistikBerechnen(a);
        benchmark::DoNotOptimize(st.zaehler.einsatz + st.tore.hz1);
    }
    state.counters["Einsaetze"] = spielerstat::zaehlen(a).einsatz;
    // For comparison, once each: the club's player list and the appearance details.
    QElapsedTimer u;
    u.start();
    benchmark::DoNotOptimize(spielerstat::spielerListe(2, a).spieler.size());
    state.counters["Spielerliste_ms"] = u.nsecsElapsed() / 1e6;
    u.restart();
    benchmark::DoNotOptimize(spielerstat::detailAbfrage(a, 2, 1, true).size());
    state.counters["Details_ms"] = u.nsecsElapsed() / 1e6;
}
BENCHMARK(BM_Spielerstatistik_EinVereinZehnSaisons)->Unit(benchmark::kMillisecond);

// The window: all seasons, then the club, as the user chooses them (player list and figures).
static void BM_Spielerstatistik_FensterVereinWaehlen(benchmark::State& state) {
    testsupport::TempProgramFolder pf;
    const int plan = testsupport::buildTenSeasons();
    vereinUeberZehnSaisons();
    testsupport::loadLeague(plan);
    TSpStatStart w;
    testsupport::chooseEntry(w.cmbSaison, 0);
    const int eintrag = w.cmbVereine->findText(QStringLiteral("Verein 1"));
    for (auto _ : state)
        testsupport::chooseEntry(w.cmbVereine, eintrag > 0 ? eintrag : 1);
}
BENCHMARK(BM_Spielerstatistik_FensterVereinWaehlen)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
