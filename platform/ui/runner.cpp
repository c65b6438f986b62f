/*
 * Runs dialogs modally through a replaceable runner and keeps two tables: factories by kind, and
 * the windows now open. A call by kind fetches the factory and hands it to the installed runner;
 * ExecRunner builds, registers, executes and destroys the dialog, then reactivates the opener.
 * Open windows are held as QPointers, so a destroyed widget leaves a null entry that the next
 * registry call prunes.
 */
#include "platform/ui/runner.h"

#include "platform/ui/prompt.h"
#include "platform/ui/window.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <memory>

namespace ui {

namespace {
ModalRunner* g_runner = nullptr;

struct Entry {
    QString kind;
    QPointer<QWidget> window;
};
QList<Entry>& registry() {
    static QList<Entry> r;
    return r;
}
void prune() {
    registry().removeIf([](const Entry& e) { return e.window.isNull(); });
}
} // namespace

int ExecRunner::run(const QString& kind, const WindowFactory& factory, QWidget* opener) {
    std::unique_ptr<QDialog> w(factory());
    if (!w) return QDialog::Rejected;
    // setParent replaces the window flags, so they are passed again; Qt::Dialog keeps the child a
    // top-level window instead of embedding it in the opener.
    if (!w->parentWidget() && opener) w->setParent(opener->window(), w->windowFlags() | Qt::Dialog);
    int result = QDialog::Rejected;
    {
        // The inner scope ends the registration while the dialog still exists, so the opener's
        // reactivation no longer finds it.
        WindowRegistration reg(kind, w.get());
        result = w->exec();
    }
    w.reset();
    reactivate(opener);
    return result;
}

ModalRunner& modalRunner() {
    static ExecRunner production;
    return g_runner ? *g_runner : production;
}

void setModalRunner(ModalRunner* runner) {
    g_runner = runner;
}

int runModal(const QString& kind, const WindowFactory& factory, QWidget* opener) {
    return modalRunner().run(kind, factory, opener);
}

namespace {
QHash<QString, WindowFactory>& fabriken() {
    static QHash<QString, WindowFactory> h;
    return h;
}
} // namespace

void setWindowFactory(const QString& kind, WindowFactory factory) {
    if (factory)
        fabriken().insert(kind, std::move(factory));
    else
        fabriken().remove(kind);
}

WindowFactory windowFactory(const QString& kind) {
    return fabriken().value(kind);
}

QStringList windowFactoryKinds() {
    return fabriken().keys();
}

bool runWindow(const QString& kind, QWidget* opener) {
    return runWindow(kind, windowFactory(kind), opener);
}

bool runWindow(const QString& kind, const WindowFactory& factory, QWidget* opener) {
    if (!factory) {
        message(QStringLiteral("Diese Funktion ist in dieser Version noch nicht verfügbar."));
        return false;
    }
    // The dialog's result is dropped: true also covers a rejected dialog.
    runModal(kind, factory, opener);
    return true;
}

void registerWindow(const QString& kind, QWidget* window) {
    prune();
    registry().append({kind, window});
}

void unregisterWindow(const QString& kind, QWidget* window) {
    auto& r = registry();
    // Searches from the newest and removes one entry, so a window registered twice stays
    // registered once.
    for (qsizetype i = r.size() - 1; i >= 0; --i)
        if (r[i].kind == kind && r[i].window == window) {
            r.removeAt(i);
            break;
        }
    prune();
}

QWidget* openWindow(const QString& kind) {
    prune();
    const auto& r = registry();
    // With A then B registered under one kind, B is returned; once B is unregistered, A is again.
    for (qsizetype i = r.size() - 1; i >= 0; --i)
        if (r[i].kind == kind) return r[i].window;
    return nullptr;
}

QStringList openWindowKinds() {
    prune();
    QStringList out;
    for (const auto& e : registry())
        out << e.kind;
    return out;
}

WindowRegistration::WindowRegistration(const QString& kind, QWidget* window)
    : m_kind(kind), m_window(window) {
    registerWindow(kind, window);
}

WindowRegistration::~WindowRegistration() {
    unregisterWindow(m_kind, m_window);
}

} // namespace ui
