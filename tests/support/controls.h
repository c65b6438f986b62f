#pragma once
// Driving controls as the user does, for window tests.
#include <QPoint>
#include <QString>
#include <Qt>

class QAbstractButton;
class QAbstractItemView;
class QAction;
class QCalendarWidget;
class QComboBox;
class QDate;
class QLineEdit;
class QMenuBar;
class QTabWidget;
class QWidget;

namespace testsupport {

// Chooses the entry with that text (the test fails when there is none) or at that index the way a
// user does: opens the box's popup, moves to the entry with the arrow keys and takes it with
// Enter. The box sends what a user's choice sends; a disabled box fails the test.
void chooseEntry(QComboBox* box, const QString& text);
void chooseEntry(QComboBox* box, int index);

// A click on one row of a list (in the given column), with the modifiers held down.
void clickEntry(QAbstractItemView* view, int row, int column = 0,
                Qt::KeyboardModifiers mods = Qt::NoModifier);

// Marks (`on`) or unmarks entry `row` of a list with several marks as the user does: a Ctrl-click on
// it, in its first column shown, when it is not so already. Other marks stay.
void markEntry(QAbstractItemView* view, int row, bool on = true);

// Ticks (`on`) or clears a check box, or chooses a radio button, as the user does: a click on its
// box when it is not so already. A box the click does not change fails the test.
void tick(QAbstractButton* box, bool on = true);

// replaceText (drive.h) on a line edit that must take input: the test fails on a disabled or
// read-only one.
void typeOver(QLineEdit* edit, const QString& text);
// typeOver, then Enter: the box takes what was typed (a date box its date, or none when empty).
void enterText(QLineEdit* edit, const QString& text);

// Chooses `entry` through the window's menu bar: a click on the bar's menu title, then the arrow
// keys (Right into a submenu) and Enter, so a disabled or hidden entry cannot be chosen.
void chooseMenuEntry(QMenuBar* bar, QAction* entry);

// Opens the context menu of `widget` at `pos` (in its coordinates), as the menu key or a right
// click asks for it, and chooses the entry `text` in it with the arrow keys and Enter.
void chooseContextEntry(QWidget* widget, QPoint pos, const QString& text);

// A click on the tab of page `index`.
void clickTab(QTabWidget* tabs, int index);

// A click on a day in a calendar's grid: pages to the day's month, as the user does with the
// month buttons, and clicks the day's cell. The calendar sends what a user's click sends.
void clickDate(QCalendarWidget* calendar, const QDate& day);

} // namespace testsupport
