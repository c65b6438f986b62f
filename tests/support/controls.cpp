/*
 * Works Qt widgets through simulated key presses and mouse clicks, so the widgets' own event
 * handling decides what changes. The checks use QVERIFY2 and its kin, which by default record the
 * failure and return from the current helper only: the calling test runs on and has to ask
 * QTest::currentTestFailed() when later steps depend on the result. Popups and clicks need real
 * geometry, so the window must be shown first. Several helpers run processEvents() after the
 * input, so that posted events are handled before the next step or the caller looks at the result.
 */
#include "tests/support/controls.h"

#include "tests/support/drive.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace testsupport {

void chooseEntry(QComboBox* box, const QString& text) {
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(QStringLiteral("no entry \"%1\" in %2").arg(text, box->objectName())));
    chooseEntry(box, i);
}

void chooseEntry(QComboBox* box, int index) {
    QVERIFY2(index >= 0 && index < box->count(),
             qPrintable(QStringLiteral("no entry %1 in %2").arg(index).arg(box->objectName())));
    QVERIFY2(box->isEnabled(), qPrintable(QStringLiteral("%1 is disabled").arg(box->objectName())));
    box->showPopup();
    QAbstractItemView* view = box->view();
    QVERIFY2(view->isVisible(), qPrintable(QStringLiteral("%1 opens no list").arg(box->objectName())));
    // From the entry the popup opens on (none: the first Down reaches the first entry).
    int row = view->currentIndex().isValid() ? view->currentIndex().row() : -1;
    if (row < 0) {
        QTest::keyClick(view, Qt::Key_Down);
        row = view->currentIndex().row();
    }
    // The loops count key presses, not where the view really lands. Opening on row 1 with index 4
    // gives three Downs; opening on row 5 gives one Up. Should a key skip a row or stay put, the
    // comparison below catches it before Return takes a wrong entry.
    for (; row < index; ++row)
        QTest::keyClick(view, Qt::Key_Down);
    for (; row > index; --row)
        QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(view->currentIndex().row(), index);
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY2(!view->isVisible(), qPrintable(QStringLiteral("%1 stays open").arg(box->objectName())));
}

void clickEntry(QAbstractItemView* view, int row, int column, Qt::KeyboardModifiers mods) {
    QVERIFY2(row >= 0 && row < view->model()->rowCount(),
             qPrintable(QStringLiteral("no row %1 in %2").arg(row).arg(view->objectName())));
    clickCell(view, view->model()->index(row, column), mods);
}

void markEntry(QAbstractItemView* view, int row, bool on) {
    QVERIFY2(row >= 0 && row < view->model()->rowCount(),
             qPrintable(QStringLiteral("no row %1 in %2").arg(row).arg(view->objectName())));
    QModelIndex at;
    // Hidden columns have an empty rectangle, so with column 0 hidden the click goes to column 1.
    // Scrolling comes first because the rectangle is relative to the viewport and a click must
    // land inside it.
    for (int c = 0; c < view->model()->columnCount() && !at.isValid(); ++c) {
        const QModelIndex i = view->model()->index(row, c);
        view->scrollTo(i);
        if (!view->visualRect(i).isEmpty()) at = i;
    }
    QVERIFY2(at.isValid(),
             qPrintable(QStringLiteral("row %1 of %2 is not shown").arg(row).arg(view->objectName())));
    // A Ctrl-click toggles, so clicking a row already in the wanted state would reverse it.
    if (view->selectionModel()->isSelected(at) != on) clickCell(view, at, Qt::ControlModifier);
    QVERIFY2(view->selectionModel()->isSelected(at) == on,
             qPrintable(QStringLiteral("row %1 of %2 does not change").arg(row).arg(view->objectName())));
}

void tick(QAbstractButton* box, bool on) {
    // Clearing the checked button of an exclusive group fails below, since a click leaves it
    // checked.
    if (box->isChecked() != on) click(box);
    QVERIFY2(box->isChecked() == on, qPrintable(QStringLiteral("%1 does not change").arg(box->objectName())));
}

void typeOver(QLineEdit* edit, const QString& text) {
    QVERIFY2(edit->isEnabled() && !edit->isReadOnly(),
             qPrintable(QStringLiteral("%1 takes no input").arg(edit->objectName())));
    replaceText(edit, text);
}

void enterText(QLineEdit* edit, const QString& text) {
    typeOver(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
}

namespace {
// Moves through the open `menu` with the arrow keys until `target` is its active entry.
bool moveTo(QMenu* menu, QAction* target) {
    // The check comes before the key, hence one round more than there are entries: with three
    // entries and none active, the third is reached by the third Down and seen in the fourth
    // round.
    for (int steps = 0; steps <= menu->actions().size(); ++steps) {
        if (menu->activeAction() == target) return true;
        QTest::keyClick(menu, Qt::Key_Down);
    }
    return false;
}
} // namespace

void chooseMenuEntry(QMenuBar* bar, QAction* entry) {
    // The menus from the bar's title down to the one holding the entry.
    const QList<QMenu*> menus = bar->window()->findChildren<QMenu*>();
    QList<QMenu*> chain;
    QAction* wanted = entry;
    // Climbs from the entry to the bar. For an entry in submenu B of menu A, the first round
    // prepends B and looks for B's own action, the second prepends A, whose action is in the bar;
    // the chain is then A, B. Only menus that descend from the bar's window are found.
    while (!bar->actions().contains(wanted)) {
        QMenu* holder = nullptr;
        for (QMenu* m : menus)
            if (m->actions().contains(wanted)) holder = m;
        QVERIFY2(holder, qPrintable(QStringLiteral("\"%1\" is in no menu of the bar").arg(entry->text())));
        chain.prepend(holder);
        wanted = holder->menuAction();
    }
    QVERIFY2(!chain.isEmpty(), "a title of the bar is no entry");
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(chain.first()->menuAction()).center());
    QCoreApplication::processEvents();
    for (int i = 0; i < chain.size(); ++i) {
        QMenu* m = chain[i];
        QVERIFY2(m->isVisible(), qPrintable(QStringLiteral("menu \"%1\" does not open").arg(m->title())));
        // In every menu but the last, the target is the action that opens the next one.
        QAction* target = i + 1 < chain.size() ? chain[i + 1]->menuAction() : entry;
        QVERIFY2(
            moveTo(m, target),
            qPrintable(QStringLiteral("\"%1\" cannot be reached in \"%2\"").arg(target->text(), m->title())));
        QTest::keyClick(m, i + 1 < chain.size() ? Qt::Key_Right : Qt::Key_Return);
        QCoreApplication::processEvents();
    }
}

void chooseContextEntry(QWidget* widget, QPoint pos, const QString& text) {
    QContextMenuEvent ask(QContextMenuEvent::Keyboard, pos, widget->mapToGlobal(pos));
    // sendEvent() returns only when the widget has handled the request, so the handler must open
    // its menu without blocking, as popup() does. With exec() the keys below would not be sent
    // until the menu had closed.
    QApplication::sendEvent(widget, &ask);
    QCoreApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY2(menu, qPrintable(QStringLiteral("%1 opens no context menu").arg(widget->objectName())));
    const QList<QAction*> entries = menu->actions();
    for (int steps = 0; steps <= entries.size(); ++steps) {
        // The text is compared as set on the action, including any & for a mnemonic.
        if (menu->activeAction() && menu->activeAction()->text() == text) {
            QVERIFY2(menu->activeAction()->isEnabled(),
                     qPrintable(QStringLiteral("\"%1\" is disabled").arg(text)));
            QTest::keyClick(menu, Qt::Key_Return);
            QCoreApplication::processEvents();
            return;
        }
        QTest::keyClick(menu, Qt::Key_Down);
    }
    // Closed before failing, so that the open popup does not catch the input of later steps.
    menu->close();
    QFAIL(qPrintable(QStringLiteral("no entry \"%1\" in the context menu").arg(text)));
}

void clickTab(QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    QVERIFY2(index >= 0 && index < bar->count(),
             qPrintable(QStringLiteral("no page %1 in %2").arg(index).arg(tabs->objectName())));
    // A tab bar can be hidden while its pages exist, for example when it hides itself for a single
    // page.
    QVERIFY2(bar->isVisible(),
             qPrintable(QStringLiteral("the tabs of %1 are not shown").arg(tabs->objectName())));
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    QCOMPARE(tabs->currentIndex(), index);
}

void clickDate(QCalendarWidget* calendar, const QDate& day) {
    QVERIFY2(calendar->isVisible() && calendar->isEnabled(),
             qPrintable(QStringLiteral("%1 takes no click").arg(calendar->objectName())));
    calendar->setCurrentPage(day.year(), day.month());
    // This is the object name Qt gives the calendar's internal view, not one set by the
    // application.
    auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY2(view, "the calendar shows no grid of days");
    // The grid starts with the last days of the month before: the month's days begin at its 1.
    // The week numbers, when shown, stand in the first column.
    const QAbstractItemModel* m = view->model();
    const int firstDayColumn = calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    bool inMonth = false;
    for (int r = 0; r < m->rowCount(); ++r) {
        for (int c = firstDayColumn; c < m->columnCount(); ++c) {
            bool number = false;
            const int shown = m->index(r, c).data().toInt(&number);
            if (!number) continue; // the names of the weekdays
            if (shown == 1) inMonth = true;
            // If the month before ends with 28 to 31 in the first row, a search for 28 passes that
            // cell because no 1 has been seen yet, and stops at the month's own 28. Days of the
            // next month come later in the grid, so they are never reached first.
            if (inMonth && shown == day.day()) {
                const QRect cell = view->visualRect(m->index(r, c));
                QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
                QCoreApplication::processEvents();
                return;
            }
        }
    }
    QFAIL(
        qPrintable(QStringLiteral("no day %1 in %2").arg(day.toString(Qt::ISODate), calendar->objectName())));
}

} // namespace testsupport
