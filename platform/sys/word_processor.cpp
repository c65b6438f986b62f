/*
 * Hands a document to an external program and reports trouble as a German text, where an empty
 * text means success. openInWordProcessor() first checks that the program exists, then passes its
 * absolute path and the document to launch(), which prefers an installed launcher over QProcess.
 */
#include "platform/sys/word_processor.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace sys {
namespace {

Launcher& launcher() {
    static Launcher l;
    return l;
}

bool launch(const QString& program, const QStringList& arguments) {
    if (launcher())
        return launcher()(program, arguments);
    return QProcess::startDetached(program, arguments);
}

} // namespace

void setLauncher(Launcher l) { launcher() = std::move(l); }

QString desktopOpener() { return QStandardPaths::findExecutable(QStringLiteral("xdg-open")); }

QString wordProcessorProgram(const QString& setting) {
    if (setting.trimmed().isEmpty())
        return desktopOpener();
    return setting;
}

bool wordProcessorAvailable(const QString& setting) {
    const QString program = wordProcessorProgram(setting);
    // Tests only that the file exists; one that cannot be executed is noticed later, when launch()
    // returns false.
    return !program.isEmpty() && QFileInfo(program).isFile();
}

QString wordProcessorMissingMessage(const QString& setting) {
    if (wordProcessorAvailable(setting))
        return QString();
    // A blank setting means the desktop's opener was looked for, so the text names xdg-open
    // instead of a configured program.
    if (setting.trimmed().isEmpty())
        return QStringLiteral("Es ist keine Textverarbeitung eingestellt, und das Standardprogramm "
                              "des Desktops (xdg-open) ist nicht installiert.\n\n"
                              "Konfigurieren Sie die Textverarbeitung im Textmodul.");
    return QString::fromUtf16(kWordProcessorMissingText);
}

QString openInWordProcessor(const QString& setting, const QString& file) {
    const QString missing = wordProcessorMissingMessage(setting);
    if (!missing.isEmpty())
        return missing;
    // The check above resolved a relative name against the current directory; made absolute, the
    // same file is started and not one found through PATH.
    const QString program = QFileInfo(wordProcessorProgram(setting)).absoluteFilePath();
    // An absolute path can never be taken for an option of the program.
    const QString document = QFileInfo(file).absoluteFilePath();
    if (!launch(program, {document}))
        return QStringLiteral("Die Textverarbeitung \"%1\" konnte nicht gestartet werden.\n\n"
                              "Prüfen Sie, ob die Datei ein ausführbares Programm ist, und "
                              "konfigurieren Sie die Textverarbeitung gegebenenfalls neu.")
            .arg(program);
    return QString();
}

} // namespace sys
