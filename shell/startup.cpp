#include "shell/startup.h"

#include "core/backup/archive.h"
#include "core/help/help_viewer.h"
#include "core/init.h"
#include "core/shared_routines.h"
#include "core/store/damaged_table_dialog.h"
#include "core/store/index_migration.h"
#include "core/store/table_creation.h"
#include "core/store/upgrade.h"
#include "matchreports/report/substitutions_logic.h"
#include "platform/ui/cursor.h"
#include "platform/ui/progress.h"
#include "platform/ui/prompt.h"
#include "shell/main_window.h"
#include "shell/splash_window.h"
#include "shell/window_table.h"

#include <QApplication>

#include <functional>
#include <memory>

namespace shell {
namespace {
// A handler told (done, total) of work that may take seconds: its progress window, closed at the
// total.
std::function<void(int, int)> progressWindow(const QString& label) {
    auto progress = std::make_shared<std::unique_ptr<ui::Progress>>();
    return [progress, label](int done, int total) {
        if (done >= total) {
            progress->reset();
            return;
        }
        if (!*progress) *progress = std::make_unique<ui::Progress>(label);
        (*progress)->report(done, total);
    };
}
} // namespace

void installProgramServices() {
    HilfeEinrichten();
    registerWindows();
    // Every change of a game's length recomputes the stored minutes through the match reports.
    bericht::minutenRechnerAnmelden();
    TBackupFile::DefaultNeedDiskPrompt = [](const QString& text) {
        return ui::ask(text, ui::applicationTitle(), ui::Icon::Information, ui::Ok | ui::Cancel, ui::Ok) ==
               ui::Ok;
    };
    TBackupFile::DefaultErrorBox = [](const QString& text) { ui::errorBox(text); };
    // The upgrade of an earlier database runs during the first activation, while the splash is up.
    setDatenbankUpdate(&DatenbankUpdate);
    // A question about a damaged table at start is answered with the pointer in sight.
    setStartFrageHandler(&StartZeigerZeigen);
    setLeerBeginnenFrage(&leerBeginnenFragen);
    setUpgradeMessageHandler([](const QString& text) {
        if (SpForm) SpForm->Meldung(text);
    });
    setUpgradeAsker(ui::asker());
    setStartAsker(ui::asker());
    setUpgradeProgressHandler(progressWindow(QStringLiteral("Die Datenbank wird aktualisiert ...")));
    // Indexes added to the files of an earlier version: seconds on a folder of many seasons.
    setIndexProgressHandler(
        progressWindow(QStringLiteral("Die Datenbank wird für schnellere Auswertungen vorbereitet ...")));
    setSanduhrHandler([](bool on) {
        if (on)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QApplication::restoreOverrideCursor();
    });
}

} // namespace shell
