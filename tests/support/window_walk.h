#pragma once
// The walk every window guard shares: the states a user reaches in an open window without typing
// anything (every tab page, every page of a window with pages, every panel a button shows), each
// handed to a look that checks what the guard guards.
#include <QList>
#include <QString>

#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QModelIndex;
class QWidget;

namespace testsupport {

// A caption as shown: "&&" is an ampersand, a single "&" marks the shortcut and is not shown.
QString plainCaption(QString t);

// A button's caption as the user reads it: its text, or for a picture button its hint.
QString buttonCaption(const QAbstractButton* b);
// A button that begins a new record or shows one for editing: "neu", "neues Spiel", "neuer
// Datensatz"; "Spiel anzeigen", "markiertes Spiel anzeigen und bearbeiten". Boxes may be enabled
// only after it.
bool beginsOrShowsRecord(const QAbstractButton* b);
// A button that loads what the window lists: "laden", "Spiel laden". A record shown from the list
// is marked there first.
bool loadsRecords(const QAbstractButton* b);
// The first cell of `view` that holds a record as the user sees it (shown, with a text); invalid
// when the list shows none.
QModelIndex firstRecordCell(const QAbstractItemView* view);
// The cells the guards try of a list's records: the first cell with a text of its first, second
// and last record (fewer when it holds fewer), scrolled to as the user scrolls.
QList<QModelIndex> recordCells(QAbstractItemView* view);
// The lists of records of `window` the user can click: shown, enabled item views of the window
// whose cells take no typing, not parts of another control, with a record.
QList<QAbstractItemView*> recordLists(QWidget* window);

// Controls whose children are their own parts, not the window's controls.
bool isComposite(const QWidget* w);
// Whether `w` is a part of such a control below `window`.
bool insideComposite(const QWidget* w, const QWidget* window);
// A panel the window keeps hidden until a button shows it: a named frame or group of controls.
bool isHiddenPanel(const QWidget* w, const QWidget* window);

// Runs on each state reached; `floating` is the panel shown over the window's controls, if any.
using Look = std::function<void(const QString& where, const QWidget* floating)>;

// Switches through every tab page and every page of a stack of pages, as far as they are
// reachable (enabled, shown tabs), the pages within pages too, and runs `look` on each. Tabs are
// switched by a click on the tab, as the user switches; each stack goes back to its page after.
void everyPage(QWidget* window, const QString& where, QList<QWidget*>& done, const Look& look);
inline void everyPage(QWidget* window, const Look& look) {
    QList<QWidget*> done;
    everyPage(window, QString(), done, look);
}

// Then every hidden panel, shown one at a time over the window as its button shows it.
void everyPanel(QWidget* window, const Look& look);

} // namespace testsupport
