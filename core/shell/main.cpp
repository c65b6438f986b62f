// ZELTRA6: the main program.
#include "core/folders.h"
#include "core/tables.h"
#include "platform/db/types.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZELTRA6"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator qtGerman;
    if (qtGerman.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtGerman);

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
