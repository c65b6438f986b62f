#pragma once
// Driving a window through its controls offscreen. Mouse and key input goes through the
// application's notify(), so an exception in a slot reaches the error boundary as in the program.
#include <QAbstractButton>
#include <QString>
#include <QTest>
#include <QWidget>

class QAbstractItemView;
class QModelIndex;

namespace testsupport {

// Shows a window (not modally) and lets pending events run.
void showWindow(QWidget* window);
// Closes a window as its title-bar button does.
void closeByTitleBar(QWidget* window);

// A left click in the middle of a button.
void click(QAbstractButton* button);
// A left click on a widget at `pos` (its centre when omitted).
void clickAt(QWidget* widget, QPoint pos = QPoint());
// Gives `widget` the focus and types `text` into it.
void type(QWidget* widget, const QString& text);
// Replaces the text of an edit as the user does: gives it the focus, selects all with Ctrl+A,
// deletes and types, characters outside ASCII too. The edit's limits apply to the keys.
void replaceText(QWidget* edit, const QString& text);
// Sends one key to the focus widget of `window` (or to `window` when none has focus).
void key(QWidget* window, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier);
// The one keyboard (keyboard.h): every key as a PC keyboard under X sends it, to the focus
// widget, so Tab moves the focus as Qt moves it.
// Gives `box` the keyboard as a click into it does, its cursor and selection kept (its window is
// made the active one).
void clickInto(QWidget* box);
// Ctrl+A, then the text typed over the selection (over a masked box's shown content).
void overtype(QWidget* edit, const QString& text);
// Leaves `box` by Tab (it is taken first when it does not hold the focus), Qt moving the focus.
void leaveByTab(QWidget* box);
// Leaves the box holding the focus by a click on `elsewhere` (at `pos`, its centre when omitted).
void leaveByClick(QWidget* elsewhere, QPoint pos = QPoint());
// A click on a cell of an item view (grids, lists).
void clickCell(QAbstractItemView* view, const QModelIndex& index,
               Qt::KeyboardModifiers mods = Qt::NoModifier);
void doubleClickCell(QAbstractItemView* view, const QModelIndex& index);

// The child of `root` named `name`; fails the test (and returns nullptr) when there is none.
template <class T> T* child(QWidget* root, const QString& name) {
    T* c = root->findChild<T*>(name);
    if (!c) QTest::qFail(qPrintable(QStringLiteral("No control \"%1\"").arg(name)), __FILE__, __LINE__);
    return c;
}

} // namespace testsupport
