#pragma once
// Handing a document to the user's word processor: the program of the setting
// `StandardTextverarbeitung` is started with the file as its one argument (an argument list, never
// a shell); an empty setting opens the file with the desktop's default program (xdg-open).
#include <QString>
#include <QStringList>

#include <functional>

namespace sys {

// The box shown when the configured program is missing.
inline constexpr const char16_t* kWordProcessorMissingText =
    u"Die eingestellte Textverarbeitung wurde nicht gefunden!\n\n"
    u"Konfigurieren Sie die Textverarbeitung neu !!!";
inline constexpr const char16_t* kWordProcessorMissingCaption = u"Textverarbeitung nicht gefunden";

// The desktop's opener, absolute; empty when it is not installed.
QString desktopOpener();

// The program that `setting` stands for: the setting itself, or the desktop's opener when the
// setting is empty. Empty when there is none.
QString wordProcessorProgram(const QString& setting);

// True when the program of `setting` exists, so the document may be written and handed over.
bool wordProcessorAvailable(const QString& setting);

// The German message when the program of `setting` is missing (empty when it is there).
QString wordProcessorMissingMessage(const QString& setting);

// Starts the program of `setting` with `file` and does not wait for it. Returns an empty text on
// success, else the German message to show (the caption is kWordProcessorMissingCaption).
QString openInWordProcessor(const QString& setting, const QString& file);

// Starts a program detached with an argument list; true when it started. Tests install a recorder.
using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;
void setLauncher(Launcher launcher); // an empty launcher restores the real one

} // namespace sys
