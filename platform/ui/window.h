#pragma once
// The window base of every window: `ui::Window` (a QDialog) and `ui::MainWindowBase` (a
// QMainWindow). See platform/ui/ui.h for how to build, open and test a window.
//
// What the base gives every window:
// - One close path. The title-bar button, Esc (where allowed), accept(), reject(), done() and
//   close() all run FormCloseQuery() (may refuse) and then FormClose(), once per closing.
// - firstShown(): runs once, when the window is shown the first time (after its controls exist).
// - reactivated(): runs when a window or report preview that this window opened has closed
//   (the modal runner calls it; message boxes do not count). Re-entry is refused.
// - Button rules: no push button is a default or auto-default button, so Enter never clicks one.
// - Esc does nothing unless setEscapeCloses(true).
// - Enter moves the focus to the next control like Tab when setEnterMovesFocus(true); it never
//   takes Enter from multi-line edits, open lists, item views or their editors.
// - Tab and Shift+Tab follow the window's tab chain (platform/ui/tab_order.h): the inputs in the
//   order the user sees them.
// - Typing into a closed selection box finds the entry as in its open list; the pick comes with
//   Enter or on leaving the box (platform/ui/typed_pick.h).
// - Status bar: statusBar() adds one at the bottom; the long part of a hint (ui::setHint) shows
//   there while the mouse is over the control.
// - Teardown: once a window is being destroyed, its children's signals and the event filters of
//   its own objects no longer reach it (hiding the dying window moves the focus and would
//   otherwise call into a window whose own part is already gone).
#include <QDialog>
#include <QMainWindow>

class QStatusBar;
class QKeyEvent;

class QComboBox;
class QPushButton;

namespace ui {

// What the modal runner calls on the opener after the opened window has closed.
class Reactivatable {
public:
    virtual ~Reactivatable() = default;
    // Runs reactivated() unless it is already running (no re-entry).
    void runReactivated();

protected:
    virtual void reactivated() {}

private:
    bool m_inReactivated = false;
};

// Calls runReactivated() on the window of `opener` when it is one of ours; nothing otherwise.
void reactivate(QWidget* opener);

// Shared key and button rules of both bases.
namespace detail {
// True when `e` is an Enter that should move the focus on (not one a multi-line edit, an item
// view or an open list needs).
bool enterMovesFocus(QWidget* window, QKeyEvent* e);
void clearDefaultButtons(QWidget* root);
// Blocks the signals of every object below `window` and removes every event filter that an
// object of the window (or the window itself) installed on the window's widgets or on the
// application. Called at the start of a window base's destructor.
void quietForTeardown(QWidget* window);
} // namespace detail

class Window : public QDialog, public Reactivatable {
    Q_OBJECT
public:
    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    void setEscapeCloses(bool on) { m_escapeCloses = on; }
    bool escapeCloses() const { return m_escapeCloses; }
    void setEnterMovesFocus(bool on) { m_enterMovesFocus = on; }
    bool enterMovesFocus() const { return m_enterMovesFocus; }

    // While blocked (long work running) every way of closing is refused without asking
    // FormCloseQuery.
    void setCloseBlocked(bool on) { m_closeBlocked = on; }
    bool closeBlocked() const { return m_closeBlocked; }

    // The window's status bar, created on first use and added at the bottom of the window's
    // layout (call it after setting the layout).
    QStatusBar* statusBar();
    // The status bar keeps room for that many lines of a message, so that such a message moves
    // no control of the window; a longer one still grows it.
    void reserveStatusLines(int lines);
    bool hasStatusBar() const { return m_statusBar != nullptr; }

    bool wasShown() const { return m_shown; }

    // Saves what the user typed as the window's save button does, for the guards that type into
    // every window: an entry typed into a closed list is picked first, as a click on the button
    // picks it, then storeInput() saves. False when the window has no such save or the save
    // refused (the window said why).
    bool saveInput();
    // The save of saveInput(): the edits a ui::PendingEdits holds answer it
    // (PendingEdits::answerSaveOf); a window with a save of its own overrides it.
    virtual bool storeInput();

public slots:
    // Every way of closing ends here.
    void done(int result) override;

protected:
    // Asked before the window closes; return false to keep it open.
    virtual bool FormCloseQuery() { return true; }
    // Runs once the close is certain, before the window hides.
    virtual void FormClose() {}
    // Runs once, the first time the window is shown.
    virtual void firstShown() {}

    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool m_escapeCloses = false;
    bool m_enterMovesFocus = false;
    bool m_closeBlocked = false;
    bool m_closing = false;
    bool m_shown = false;
    bool m_inShow = false;
    QStatusBar* m_statusBar = nullptr;
};

class MainWindowBase : public QMainWindow, public Reactivatable {
    Q_OBJECT
public:
    explicit MainWindowBase(QWidget* parent = nullptr);
    ~MainWindowBase() override;

    void setEnterMovesFocus(bool on) { m_enterMovesFocus = on; }
    bool enterMovesFocus() const { return m_enterMovesFocus; }
    void setCloseBlocked(bool on) { m_closeBlocked = on; }
    bool wasShown() const { return m_shown; }

protected:
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}
    virtual void firstShown() {}

    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool m_enterMovesFocus = false;
    bool m_closeBlocked = false;
    bool m_shown = false;
};

// Says `text` in the status line of the window that holds `inside`; a ui::Window without one gets
// one at its foot; any other window shows it as a message.
void showStatus(QWidget* inside, const QString& text);

// The property by which a widget names the ui::PendingEdits it holds (see saveInput()).
inline constexpr const char* kPendingEditsProperty = "zeltraPendingEdits";

// The width a selection box needs to show a name of `chars` characters (a club's or a
// competition's, 30 at most) whole beside its arrow, in the box's font and style.
int nameBoxWidth(const QComboBox* box, int chars = 30);

// A push button with its object name, the name tests and the layout guard find it by.
QPushButton* namedButton(const QString& text, const QString& name, QWidget* parent);

} // namespace ui
