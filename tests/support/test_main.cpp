#include "tests/support/test_main.h"

#include "core/store/damaged_table_dialog.h"
#include "core/store/table_creation.h"
#include "tests/support/fakes.h"

#include <QDir>

namespace testsupport {
void useSmallScreen(QTemporaryFile& config) {
    config.setFileTemplate(QDir::tempPath() + QStringLiteral("/zeltra-screen-XXXXXX.json"));
    if (!config.open()) return;
    const QStringList groesse =
        qEnvironmentVariable("ZELTRA_SCREEN", QStringLiteral("1024x768")).split(QLatin1Char('x'));
    config.write(
        QStringLiteral(R"({"screens":[{"name":"s1","x":0,"y":0,"width":%1,"height":%2,"logicalDpi":96}]})")
            .arg(groesse.value(0), groesse.value(1))
            .toUtf8());
    config.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
}

void installTestEnvironment(QApplication& app) {
    ui::installGermanTranslation(app);
    ui::applyApplicationFont(); // tests see the windows as users do
    installFakes();
    // As the program does at start; the prompt fake answers it.
    setLeerBeginnenFrage(&leerBeginnenFragen);
}
} // namespace testsupport
