/*
 * Plays a user's mouse and key input on widgets in tests. click(), type(), replaceText() and key()
 * send QTest events straight to a widget, while clickInto(), overtype() and leaveByTab() go
 * through the keyboard helper.
 */
#include "tests/support/drive.h"

#include "tests/support/keyboard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>

namespace testsupport {

void showWindow(QWidget* window) {
    window->show();
    window->activateWindow();
    QCoreApplication::processEvents();
}

void closeByTitleBar(QWidget* window) {
    // The handle exists only once the window has been created natively; before that the widget
    // itself is closed.
    if (QWindow* handle = window->windowHandle())
        handle->close();
    else
        window->close();
    QCoreApplication::processEvents();
}

void click(QAbstractButton* button) {
    // A check box or radio button takes clicks on its box and caption only, not on the free room
    // beside them: the user clicks the box.
    QStyleOptionButton opt;
    opt.initFrom(button);
    // initFrom() does not copy the caption, and the clickable area depends on it.
    opt.text = button->text();
    QPoint at = button->rect().center();
    if (qobject_cast<QCheckBox*>(button))
        at = button->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &opt, button).center();
    else if (qobject_cast<QRadioButton*>(button))
        at = button->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &opt, button).center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

// QPoint(0, 0) counts as null, so asking for the top left corner gives the centre.
void clickAt(QWidget* widget, QPoint pos) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos.isNull() ? widget->rect().center() : pos);
}

void type(QWidget* widget, const QString& text) {
    widget->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(widget, text);
}

void replaceText(QWidget* edit, const QString& text) {
    edit->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(edit, c.toLatin1());
        else // keyClick knows only ASCII: a key event carrying the character
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void key(QWidget* window, Qt::Key k, Qt::KeyboardModifiers mods) {
    // This asks for the focus widget inside the given window, not the application's, so the window
    // need not be the active one.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, k, mods);
}

void clickInto(QWidget* box) {
    keyboard::focusInto(box);
}

void overtype(QWidget* edit, const QString& text) {
    keyboard::focusInto(edit);
    // There is no Delete in between, unlike in replaceText(): the first typed character replaces
    // the selection.
    keyboard::press(edit, Qt::Key_A, Qt::ControlModifier);
    keyboard::typeText(edit, text);
}

void leaveByTab(QWidget* box) {
    keyboard::focusInto(box);
    keyboard::press(box, Qt::Key_Tab);
}

void leaveByClick(QWidget* elsewhere, QPoint pos) {
    clickAt(elsewhere, pos);
}

void clickCell(QAbstractItemView* view, const QModelIndex& index, Qt::KeyboardModifiers mods) {
    // Scrolling comes first because visualRect() is in viewport coordinates, and a cell out of
    // view could not be hit.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, mods, view->visualRect(index).center());
}

void doubleClickCell(QAbstractItemView* view, const QModelIndex& index) {
    view->scrollTo(index);
    const QPoint p = view->visualRect(index).center();
    // A double click by hand starts with a single click, so the cell gets that one first.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

} // namespace testsupport
