/*
 * Installs the program's handlers for backup prompts, error boxes and the busy cursor, so the code
 * that triggers them needs no user interface code of its own.
 */
#include "core/shell/startup.h"

#include "core/backup_file.h"
#include "core/shared_routines.h"
#include "core/shell/splash.h"
#include "platform/ui/cursor.h"
#include "platform/ui/prompt.h"

#include <QApplication>

namespace shell {

void installProgramServices() {
    TBackupFile::DefaultNeedDiskPrompt = [](const QString& text) {
        return ui::ask(text, ui::applicationTitle(), ui::Icon::Information, ui::Ok | ui::Cancel, ui::Ok) == ui::Ok;
    };
    TBackupFile::DefaultErrorBox = [](const QString& text) { ui::errorBox(text); };
    setSanduhrHandler([](bool on) {
        // Qt keeps override cursors on a stack, so each "on" needs its own "off".
        if (on)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QApplication::restoreOverrideCursor();
    });
}

} // namespace shell
