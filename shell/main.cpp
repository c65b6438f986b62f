// ZELTRA6: the main program.
#include "core/backup/archive.h"
#include "shell/main_window.h"
#include "shell/splash_window.h"
#include "shell/startup.h"
#include "platform/ui/application.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZELTRA6"));
    StartZeigerVerbergen();
    ui::prepareApplication(app, QStringLiteral("ZELTRA Version 6"));
    QCoreApplication::processEvents();
    shell::installProgramServices();

    // The splash is shown and its events are processed now, because constructing the main window
    // keeps the event loop from running.
    SpForm = new TSpForm;
    SpForm->show();
    QCoreApplication::processEvents();
    int rc = 1;
    {
        // Removes the splash when the block is left, either with the main window up or by the
        // return in the catch, where the error is reported first.
        struct SplashGone {
            ~SplashGone() {
                delete SpForm;
                SpForm = nullptr;
            }
        } splashGone;
        try {
            auto* form = new TForm1;
            // The window deletes itself on closing, so nothing here may delete it or use the
            // pointer later.
            form->setAttribute(Qt::WA_DeleteOnClose);
            // Without a window manager showMaximized() alone keeps the minimum size.
            if (QScreen* screen = QGuiApplication::primaryScreen())
                form->setGeometry(screen->availableGeometry());
            form->showMaximized();
        } catch (...) {
            StartZeigerZeigen();
            ui::Application::reportException(std::current_exception());
            return 1;
        }
    }
    rc = app.exec();
    return rc;
}
