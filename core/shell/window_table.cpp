/*
 * Maps window class names to factories, so that a window can be opened by its name. The lookup
 * table is built on first use and then serves both windowFactory and availableWindowKinds. The
 * results windows are handed separately to the ergebnis module, which gets its factories through
 * registerResultsWindows and not through the table.
 */
#include "core/shell/window_table.h"

#include "core/abgleich.h"
#include "core/about_box.h"
#include "core/backup_window.h"
#include "core/daten_test.h"
#include "core/shell/main_window.h"
#include "core/shell/staffel_laden.h"
#include "core/stamm_start.h"
#include "core/standard_settings.h"
#include "core/update_check.h"
#include "core/verein_loeschen.h"
#include "results/dienst_fenster.h"
#include "results/ergdruck_fenster.h"
#include "results/ergebnis_fenster.h"
#include "results/import_fenster.h"
#include "results/matrix_fenster.h"
#include "results/rest_fenster.h"
#include "results/serien_fenster.h"
#include "results/tabelle_fenster.h"
#include "results/wertung_abzug.h"
#include "results/wertung_fenster.h"
#include "results/zusch_fenster.h"
#include "schedule/clubgames_window.h"
#include "schedule/editor_start.h"
#include "schedule/export_window.h"
#include "schedule/fixtureprint_window.h"
#include "schedule/reconcile_window.h"
#include "schedule/wizard_start.h"

#include <QHash>

namespace shell {
namespace {
template <class W> QPair<QString, ui::WindowFactory> entry() {
    // The key is the class name from Qt's meta object, so renaming a class also changes the name
    // callers must pass.
    return {QString::fromLatin1(W::staticMetaObject.className()), [] { return new W(); }};
}

const QHash<QString, ui::WindowFactory>& table() {
    static const QHash<QString, ui::WindowFactory> t = [] {
        QHash<QString, ui::WindowFactory> h;
        for (const auto& [kind, factory] :
             {entry<TFrmStaffelLaden>(), entry<TFrmVereinLoesch>(), entry<TDatenTest>(),
              entry<TFrmAbgleich>(), entry<TIUpdate>(), entry<TSicherStart>(), entry<TAboutBox>(),
              stammStartEntry(), entry<TPBStart>(), entry<TFrmExport>(), entry<TTerminStart>(),
              entry<TPBSpVerein>(), entry<TDruck>(), entry<TStartErgTab>(), entry<TEDienst>(),
              entry<TImport_ZT6>(), entry<TErgTabDruck>(), entry<TfrmErstStart>(),
              QPair<QString, ui::WindowFactory>(QStringLiteral("TfrmStandard"), [] {
                  // This window needs a callback, so it cannot use entry(). Form1 is tested when
                  // the callback runs, not when the table is built.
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
    // An unknown name gives a default-constructed factory, not an error.
    return table().value(kind);
}

QStringList availableWindowKinds() {
    // QHash keeps no order, so callers must sort the names if order matters.
    return table().keys();
}

void registerResultsWindows() {
    for (const auto& [kind, factory] :
         {entry<TErgTabTab>(), entry<TErgTabRest>(), entry<TErgTabDruck>(), entry<TErgTabWertung>(),
          entry<TErgTabAbzug>(), entry<TErgTabMatrix>(), entry<TErgTabSerien>(), entry<TErgTabZusch>()})
        ergebnis::setFensterFabrik(kind, factory);
}

} // namespace shell
