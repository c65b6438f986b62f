/*
 * Maps window class names to factories, so that a window can be created from its name alone. One
 * hash, built on first use, answers the lookups and the listing; registerWindows hands its entries
 * to the ui layer and adds further windows that the hash does not hold. Those are therefore
 * unknown to windowFactory and availableWindowKinds here. installProgramServices runs the
 * registration, and a window kind missing from both lists is not registered by this code.
 */
#include "shell/window_table.h"

#include "core/backup/backup_window.h"
#include "core/help/about_window.h"
#include "core/masterdata/masterdata_window.h"
#include "core/settings/standard_settings_window.h"
#include "core/tools/club_removal_window.h"
#include "core/tools/consistency_check_window.h"
#include "core/tools/clubnumbers_window.h"
#include "core/tools/update_check_window.h"
#include "cup/editor/editor_window.h"
#include "cup/other/other_matches_window.h"
#include "cup/results/results_window.h"
#include "matchreports/appearances/appearance_grid_window.h"
#include "matchreports/appearances/player_appearances_window.h"
#include "matchreports/fairplay/fairplay_window.h"
#include "matchreports/goalstats/goalstats_window.h"
#include "matchreports/graphic/graphic_window.h"
#include "matchreports/playerstats/stats_window.h"
#include "matchreports/rankings/rankings_window.h"
#include "matchreports/register/menu_register_window.h"
#include "matchreports/register/report_register_window.h"
#include "matchreports/registration/registration_window.h"
#include "matchreports/report/report_window.h"
#include "publishing/invitations/invitations_window.h"
#include "publishing/text/text_module_window.h"
#include "publishing/web/inet_window.h"
#include "results/entry/deduction_window.h"
#include "results/entry/entry_window.h"
#include "results/entry/import_window.h"
#include "results/entry/ruling_window.h"
#include "results/entry/service_window.h"
#include "results/statistics/club_stats_window.h"
#include "results/statistics/league_stats_window.h"
#include "results/views/alltime_window.h"
#include "results/views/cross_table_window.h"
#include "results/views/position_chart_window.h"
#include "results/views/remaining_window.h"
#include "results/views/results_print_window.h"
#include "results/views/spectators_window.h"
#include "results/views/standings_window.h"
#include "results/views/streaks_window.h"
#include "results/views/text_chart_window.h"
#include "schedule/clubgames_window.h"
#include "schedule/editor/editor_window.h"
#include "schedule/exchange/export_window.h"
#include "schedule/fixtureprint_window.h"
#include "schedule/clashes_window.h"
#include "schedule/wizard/wizard_window.h"
#include "shell/load_competition_window.h"
#include "shell/main_window.h"

#include <QHash>

namespace shell {
namespace {
// Takes the key from the meta object, so W needs its own Q_OBJECT: without it className() would
// give the base class's name and the entry would land under the wrong key. Renaming a class
// changes its key as well. Each call of the factory makes a new window without a parent, so no
// parent deletes it.
template <class W> QPair<QString, ui::WindowFactory> entry() {
    return {QString::fromLatin1(W::staticMetaObject.className()), [] { return new W(); }};
}

// A static inside the function is built once, at the first call, which avoids depending on the
// initialisation order of other files. The returned reference stays good until the program's
// static objects are destroyed.
const QHash<QString, ui::WindowFactory>& table() {
    static const QHash<QString, ui::WindowFactory> t = [] {
        QHash<QString, ui::WindowFactory> h;
        // The braced list needs elements of one single type, which is why the last entry spells
        // out its QPair around a lambda. Inserting a key twice would silently keep only the later
        // factory.
        for (const auto& [kind, factory] :
             {entry<TFrmStaffelLaden>(),
              entry<TFrmVereinLoesch>(),
              entry<TDatenTest>(),
              entry<TFrmAbgleich>(),
              entry<TIUpdate>(),
              entry<TSicherStart>(),
              entry<TAboutBox>(),
              stammStartEntry(),
              entry<TPBStart>(),
              entry<TFrmExport>(),
              entry<TTerminStart>(),
              entry<TPBSpVerein>(),
              entry<TDruck>(),
              entry<TStartErgTab>(),
              entry<TEDienst>(),
              entry<TImport_ZT6>(),
              entry<TErgTabDruck>(),
              entry<TfrmErstStart>(),
              entry<TBerichtStart1>(),
              entry<TTextEntwick>(),
              entry<TFrmStamm>(),
              entry<TPokal_Ergebnisse>(),
              entry<TPokalBearbStart>(),
              entry<TFreundschaft>(),
              entry<TTextStart>(),
              entry<TInet>(),
              entry<TEinladungenStart>(),
              entry<TRanglistStart>(),
              entry<TTorStatStart>(),
              entry<TSpStatStart>(),
              entry<TSpMeldEinsatz>(),
              entry<TSpMeldUebEinsatz>(),
              entry<TFairplayStart>(),
              entry<TSpMeldStart>(),
              QPair<QString, ui::WindowFactory>(QStringLiteral("TfrmStandard"), [] {
                  // Form1 is tested when the window runs the callback, not when the table is
                  // built, so the table may be made before the main window exists.
                  return new TfrmStandard([] {
                      if (Form1) Form1->Farbenanzeigen();
                  });
              })})
            h.insert(kind, factory);
        return h;
    }();
    return t;
}
} // namespace

ui::WindowFactory windowFactory(const QString& kind) {
    // The match is exact, including case; an unknown name gives a default-constructed factory and
    // adds nothing to the table.
    return table().value(kind);
}

QStringList availableWindowKinds() {
    // QHash keeps no order, so a caller that shows these names has to sort them.
    return table().keys();
}

void registerWindows() {
    for (auto it = table().cbegin(); it != table().cend(); ++it)
        ui::setWindowFactory(it.key(), it.value());
    // The windows only other windows open: the results window's views and the match report's
    // graphic report and register takeover.
    for (const auto& [kind, factory] :
         {entry<TErgTabTab>(), entry<TErgTabRest>(), entry<TErgTabWertung>(), entry<TErgTabAbzug>(),
          entry<TErgTabMatrix>(), entry<TErgTabSerien>(), entry<TErgTabZusch>(), entry<TErgTabEwig>(),
          entry<TErgTabLigaStat>(), entry<TErgTabVereinStat>(), entry<TErgTabEntwick>(),
          entry<TBerichtGrafik>(), entry<TBerichtStamm>()})
        ui::setWindowFactory(kind, factory);
}

} // namespace shell
