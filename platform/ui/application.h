#pragma once
// The application object of both executables and of the test main: its notify() is the error
// boundary. An exception that leaves an event handler or slot unwinds the stack (so RAII, such as
// db::Transaction, rolls back) and is shown in the application's default error box through the
// prompt service; the program goes on.
#include <QApplication>
#include <exception>

namespace ui {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the error box for an exception (also usable in a catch outside the event loop).
    static void reportException(std::exception_ptr error);
    // The text the error box shows for an exception, and what its details part holds (the data
    // store's engine text; never the statement).
    static QString messageOf(std::exception_ptr error);
    static QString detailsOf(std::exception_ptr error);
};

// Loads Qt's German translation (qtbase_de and qt_de) into the application; false when missing.
bool installGermanTranslation(QCoreApplication& app);

// The application font of every window: Liberation Sans (metric-compatible with Arial, package
// fonts-liberation2) at 8 pt; DejaVu Sans at 8 pt where it is missing. The windows' given sizes
// are laid out for it, so both executables and the tests use it. It also maps the fonts of the
// original platform that windows, charts and prints name (Arial, Times New Roman, Courier New,
// Verdana) to the metric-compatible fonts of a Linux desktop, so that a text named in one of
// them takes the room it was given there, whatever aliases the machine's font setup has.
void applyApplicationFont();

// The common start of both executables: German locale, Qt's German translation, the
// application font, the application title for plain messages and the error box.
void prepareApplication(QApplication& app, const QString& title);

} // namespace ui
