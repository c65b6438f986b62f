#pragma once
// The windows of the window table, for the guards that open every one of them (link
// zeltra_testwindows). The walk through a window's pages is tests/support/window_walk.h, the
// folder they open on tests/support/seeded_folder.h.
#include "platform/ui/prompt.h"
#include "platform/ui/runner.h"
#include "shell/main_window.h"

#include <QHash>
#include <QStringList>

#include <memory>

namespace windowkinds {

// The windows an opener hands what they show (a round, the editor's plan, a rendered print), each
// built as its opener builds it on the loaded competition of the guard's folder.
const QHash<QString, ui::WindowFactory>& openedWithParameters();

// Every kind of the window table and every window opened with parameters, in name order, after
// the main window (TForm1).
inline QStringList all() {
    QStringList kinds = ui::windowFactoryKinds();
    for (const QString& k : openedWithParameters().keys())
        if (!kinds.contains(k)) kinds << k;
    kinds.sort();
    kinds.prepend(QStringLiteral("TForm1"));
    return kinds;
}

// The windows of a cup open on a loaded cup, every other on a loaded league.
inline bool isCupWindow(const QString& kind) {
    return kind.contains(QLatin1String("Pokal"));
}

// A window of that kind (TForm1: the main window), not shown yet; null for a kind without factory.
inline std::unique_ptr<QWidget> create(const QString& kind) {
    if (kind == QLatin1String("TForm1")) return std::make_unique<TForm1>();
    ui::WindowFactory f = ui::windowFactory(kind);
    if (!f) f = openedWithParameters().value(kind);
    return std::unique_ptr<QWidget>(f ? f() : nullptr);
}

// While it lives, answers every prompt with its default (or first) button, as a user who reads and
// confirms would, so that any window opens whatever it asks on the way; keeps the texts asked.
class AcceptingPrompt : public ui::PromptService {
public:
    AcceptingPrompt() : m_before(&ui::promptService()) { ui::setPromptService(this); }
    ~AcceptingPrompt() override { ui::setPromptService(m_before); }
    AcceptingPrompt(const AcceptingPrompt&) = delete;
    AcceptingPrompt& operator=(const AcceptingPrompt&) = delete;

    ui::Button ask(const ui::PromptRequest& r) override {
        asked << r.text;
        if (r.defaultButton != ui::NoButton) return r.defaultButton;
        const QList<ui::Button> b = ui::buttonsInOrder(r.buttons);
        return b.isEmpty() ? ui::Ok : b.first();
    }
    QStringList asked;

private:
    ui::PromptService* m_before;
};

// While it lives, answers every prompt as a user who declines: Nein where it is offered, else
// Abbrechen, else the only button there is (a message with OK); keeps the texts asked.
class DecliningPrompt : public ui::PromptService {
public:
    DecliningPrompt() : m_before(&ui::promptService()) { ui::setPromptService(this); }
    ~DecliningPrompt() override { ui::setPromptService(m_before); }
    DecliningPrompt(const DecliningPrompt&) = delete;
    DecliningPrompt& operator=(const DecliningPrompt&) = delete;

    ui::Button ask(const ui::PromptRequest& r) override {
        asked << r.text;
        for (ui::Button b : {ui::No, ui::Cancel, ui::Abort})
            if (r.buttons & b) return b;
        const QList<ui::Button> b = ui::buttonsInOrder(r.buttons);
        return b.isEmpty() ? ui::Ok : b.first();
    }
    QStringList asked;

private:
    ui::PromptService* m_before;
};

} // namespace windowkinds
