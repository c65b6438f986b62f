#include "shell/startup.h"

#include "core/backup/archive.h"
#include "core/help/help_viewer.h"
#include "core/init.h"
#include "core/shared_routines.h"
#include "shell/main_window.h"
#include "shell/splash_window.h"
#include "shell/window_table.h"
#include "core/store/tables.h"
#include "core/store/upgrade.h"
#include "platform/ui/cursor.h"
#include "platform/ui/progress.h"
#include "platform/ui/prompt.h"

#include <QApplication>

#include <memory>

namespace shell {

void installProgramServices() {
    HilfeEinrichten();
    registerWindows();
    TBackupFile::DefaultNeedDiskPrompt = [](const QString& text) {
        return ui::ask(text, ui::applicationTitle(), ui::Icon::Information, ui::Ok | ui::Cancel, ui::Ok) ==
               ui::Ok;
    };
    TBackupFile::DefaultErrorBox = [](const QString& text) { ui::errorBox(text); };
    // The upgrade of an earlier database runs during the first activation, while the splash is up.
    setDatenbankUpdate(&DatenbankUpdate);
    // A question about a damaged table at start is answered with the pointer in sight.
    setStartFrageHandler(&StartZeigerZeigen);
    setUpgradeMessageHandler([](const QString& text) {
        if (SpForm) SpForm->Meldung(text);
    });
    setUpgradeProgressHandler([](int step, int steps) {
        static std::unique_ptr<ui::Progress> progress;
        if (step >= steps) {
            progress.reset();
            return;
        }
        if (!progress)
            progress = std::make_unique<ui::Progress>(QStringLiteral("Die Datenbank wird aktualisiert ..."));
        progress->report(step, steps);
    });
    // Indexes added to the files of an earlier version: seconds on a folder of many seasons.
    setIndexProgressHandler([](int done, int total) {
        static std::unique_ptr<ui::Progress> progress;
        if (done >= total) {
            progress.reset();
            return;
        }
        if (!progress)
            progress = std::make_unique<ui::Progress>(
                QStringLiteral("Die Datenbank wird für schnellere Auswertungen vorbereitet ..."));
        progress->report(done, total);
    });
    setSanduhrHandler([](bool on) {
        if (on)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QApplication::restoreOverrideCursor();
    });
}

} // namespace shell
