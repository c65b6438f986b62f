#include "tests/support/drive.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QWindow>

namespace testsupport {

void showWindow(QWidget* window) {
    window->show();
    window->activateWindow();
    QCoreApplication::processEvents();
}

void closeByTitleBar(QWidget* window) {
    if (QWindow* handle = window->windowHandle())
        handle->close();
    else
        window->close();
    QCoreApplication::processEvents();
}

void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

void clickAt(QWidget* widget, QPoint pos) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos.isNull() ? widget->rect().center() : pos);
}

void type(QWidget* widget, const QString& text) {
    widget->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(widget, text);
}

void key(QWidget* window, Qt::Key k, Qt::KeyboardModifiers mods) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, k, mods);
}

void clickCell(QAbstractItemView* view, const QModelIndex& index, Qt::KeyboardModifiers mods) {
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, mods, view->visualRect(index).center());
}

void doubleClickCell(QAbstractItemView* view, const QModelIndex& index) {
    view->scrollTo(index);
    const QPoint p = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

} // namespace testsupport
