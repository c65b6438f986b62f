// ZELTRA6: the main program.
#include "core/folders.h"
#include "core/tables.h"
#include "platform/db/types.h"
#include "platform/ui/application.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

// Prepares folders and tables before any window appears. The application object comes first
// because the error box needs it.
int main(int argc, char** argv) {
    ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZELTRA6"));
    ui::prepareApplication(app, QStringLiteral("ZELTRA Version 6"));

    // Folder variables, folders and tables are set up in this order. A db::Error ends the program
    // with code 1 before the event loop starts.
    try {
        OrdnerVariablenSetzen();
        OrdnerAnlegen();
        StammTabellenAnlegen();
        StaffelTabellenAnlegen();
    } catch (const db::Error& e) {
        QMessageBox::critical(nullptr, QStringLiteral("ZELTRA 6"), e.message());
        return 1;
    }
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("ZELTRA 6.0"));
    w.resize(800, 600);
    w.show();
    return app.exec();
}
