// ZT6_Update2: installs the files of the update list and starts the main program again.
#include "platform/ui/application.h"
#include "updater/start_window.h"

int main(int argc, char** argv) {
    ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZT6_Update2"));
    ui::prepareApplication(app, QStringLiteral("ZELTRA 6.0 - Update"));
    TStart w;
    if (w.beendet()) return 0;
    w.show();
    QObject::connect(&w, &QDialog::finished, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
