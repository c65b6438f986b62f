#pragma once
// The modal runner: every window is opened through it.
//
//   ui::runModal<TStammStart>(this);                       // new TStammStart(), run, destroy
//   ui::runModal("TDruck", [&] { return new TDruck(mode); }, this);
//
// It registers the window under its kind while it is shown (ui::openWindow<TPBStart>() finds it,
// standing in for the form's global reference), runs it modally, destroys it, and then calls
// reactivated() on the opener's window. Tests install a recording fake (tests/support/fakes.h).
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>

namespace ui {

using WindowFactory = std::function<QDialog*()>;

class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // Creates the window with `factory`, shows it modally and destroys it; returns its result
    // code. Afterwards the opener's reactivated() runs.
    virtual int run(const QString& kind, const WindowFactory& factory, QWidget* opener) = 0;
};

// The production runner.
class ExecRunner : public ModalRunner {
public:
    int run(const QString& kind, const WindowFactory& factory, QWidget* opener) override;
};

ModalRunner& modalRunner();
void setModalRunner(ModalRunner* runner); // not owned; nullptr: the production runner

// Runs a window through the installed runner.
int runModal(const QString& kind, const WindowFactory& factory, QWidget* opener);

// Runs a window of class W (a QDialog with Q_OBJECT) built with `args`; the kind is W's class
// name.
template <class W, class... Args> int runModal(QWidget* opener, Args&&... args) {
    return runModal(
        QString::fromLatin1(W::staticMetaObject.className()),
        [&]() -> QDialog* { return new W(std::forward<Args>(args)...); }, opener);
}

// ---- The window kinds of the program ------------------------------------------------------

// Windows of other subsystems are opened by kind through one table that the shell fills at
// start (tests put in what they need). An empty factory removes the kind.
void setWindowFactory(const QString& kind, WindowFactory factory);
WindowFactory windowFactory(const QString& kind);
QStringList windowFactoryKinds();
// Runs the window of `kind` built by `factory` (by default the table's) and returns true; without
// a factory the user is told the function is not available and false is returned.
bool runWindow(const QString& kind, QWidget* opener);
bool runWindow(const QString& kind, const WindowFactory& factory, QWidget* opener);

// ---- The registry of open windows ----------------------------------------------------------

// Registers a window under its kind while it lives (or until unregistered). A later
// registration of the same kind hides the earlier one until that ends.
void registerWindow(const QString& kind, QWidget* window);
void unregisterWindow(const QString& kind, QWidget* window);
// The open window of a kind, or nullptr.
QWidget* openWindow(const QString& kind);
template <class W> W* openWindow() {
    return qobject_cast<W*>(openWindow(QString::fromLatin1(W::staticMetaObject.className())));
}
// Kinds of all open windows, the most recent last.
QStringList openWindowKinds();

// Registers a window for the lifetime of the guard.
class WindowRegistration {
public:
    WindowRegistration(const QString& kind, QWidget* window);
    ~WindowRegistration();
    WindowRegistration(const WindowRegistration&) = delete;
    WindowRegistration& operator=(const WindowRegistration&) = delete;

private:
    QString m_kind;
    QPointer<QWidget> m_window;
};

} // namespace ui
