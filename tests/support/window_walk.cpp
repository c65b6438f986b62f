/*
 * Takes an open window through its tab pages, stacked pages and hidden panels, hands the states it
 * reaches to a callback, and picks out the buttons and list cells to try there. Both walks first
 * gather the child widgets as guarded pointers and test them again after a callback, because the
 * callback may delete widgets. The page walk calls itself for pages within pages and passes one
 * list of containers already handled down that recursion. Parts inside a larger control, such as
 * the list of a combo box, are left out by a climb through the parents.
 */
#include "tests/support/window_walk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeView>

namespace testsupport {

QString plainCaption(QString t) {
    // The control character holds the place of a real ampersand while the shortcut marks go: "Tore
    // && &Punkte" turns into "Tore & Punkte". Removing the marks first would take the doubled
    // ampersand too.
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

QString buttonCaption(const QAbstractButton* b) {
    const QString t = plainCaption(b->text()).trimmed();
    return t.isEmpty() ? b->toolTip().trimmed() : t;
}

namespace {
// The words of a button's caption, in lower case; none for a button that stores or removes.
QStringList captionWords(const QAbstractButton* b) {
    // The callers compare whole words, so the caption is cut at spaces and punctuation: "Neues
    // Spiel..." gives "neues" and "spiel".
    const QStringList woerter =
        buttonCaption(b).toLower().split(QRegularExpression(QStringLiteral("[^\\w]+")), Qt::SkipEmptyParts);
    if (woerter.contains(QLatin1String("speichern")) || woerter.contains(QLatin1String("löschen"))) return {};
    return woerter;
}
} // namespace

bool beginsOrShowsRecord(const QAbstractButton* b) {
    const QStringList woerter = captionWords(b);
    // first() below needs a word, and a caption such as "Neu speichern" comes back without any.
    if (woerter.isEmpty()) return false;
    // "neu" counts only as the beginning of the first word, which covers "neues" and "neuer"; the
    // two verbs count anywhere, but only as whole words.
    return woerter.first().startsWith(QLatin1String("neu")) || woerter.contains(QLatin1String("anzeigen")) ||
           woerter.contains(QLatin1String("bearbeiten"));
}

bool loadsRecords(const QAbstractButton* b) {
    return captionWords(b).contains(QLatin1String("laden"));
}

QModelIndex firstRecordCell(const QAbstractItemView* view) {
    const QAbstractItemModel* m = view->model();
    if (!m) return {};
    const QRect sichtbar = view->viewport()->rect();
    for (int r = 0; r < m->rowCount(view->rootIndex()); ++r)
        for (int c = 0; c < m->columnCount(view->rootIndex()); ++c) {
            const QModelIndex i = m->index(r, c, view->rootIndex());
            const QRect z = view->visualRect(i);
            // visualRect is in viewport coordinates, so a cell scrolled out of sight does not meet
            // the viewport's rectangle and is passed over although it has a text.
            if (!z.isEmpty() && z.intersects(sichtbar) && !m->data(i).toString().trimmed().isEmpty())
                return i;
        }
    return {};
}

QList<QModelIndex> recordCells(QAbstractItemView* view) {
    const QAbstractItemModel* m = view->model();
    if (!m) return {};
    // A cell with a text, in a column shown; rows hidden by a filter are not records shown.
    const auto zelle = [view, m](int r) -> QModelIndex {
        for (int c = 0; c < m->columnCount(view->rootIndex()); ++c) {
            const QModelIndex i = m->index(r, c, view->rootIndex());
            const auto* t = qobject_cast<const QTableView*>(view);
            const auto* l = qobject_cast<const QListView*>(view);
            const auto* b = qobject_cast<const QTreeView*>(view);
            // Tables, lists and trees each answer for hidden rows in their own way, and a list has
            // no hidden columns to ask for. Scroll position plays no part here, unlike in
            // firstRecordCell.
            if ((t && (t->isColumnHidden(c) || t->isRowHidden(r))) || (l && l->isRowHidden(r)) ||
                (b && (b->isColumnHidden(c) || b->isRowHidden(r, view->rootIndex()))) ||
                m->data(i).toString().trimmed().isEmpty())
                continue;
            return i;
        }
        return {};
    };
    QList<int> zeilen;
    for (int r = 0; r < m->rowCount(view->rootIndex()); ++r)
        if (zelle(r).isValid()) zeilen << r;
    QList<QModelIndex> r;
    // With two rows the last index is 1 again and contains() drops it; with one row index 1 is out
    // of range and 0 comes twice; with none the last index is -1.
    for (int k : {0, 1, int(zeilen.size()) - 1})
        if (k >= 0 && k < zeilen.size() && !r.contains(zelle(zeilen[k]))) r << zelle(zeilen[k]);
    return r;
}

QList<QAbstractItemView*> recordLists(QWidget* window) {
    QList<QAbstractItemView*> r;
    // findChildren also reaches into child dialogs, hence the comparison of window(). The search
    // for a cell stands last because it may go through the whole model.
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>())
        if (v->isVisible() && v->isEnabled() && v->window() == window && v->model() &&
            v->editTriggers() == QAbstractItemView::NoEditTriggers && !insideComposite(v, window) &&
            firstRecordCell(v).isValid())
            r << v;
    return r;
}

bool isComposite(const QWidget* w) {
    // A plain QScrollArea holds controls of the window and is therefore let through; other
    // scrolling widgets, such as a text editor, count as one control.
    return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QCalendarWidget*>(w) ||
           qobject_cast<const QScrollBar*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QMenuBar*>(w) ||
           (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w));
}

bool insideComposite(const QWidget* w, const QWidget* window) {
    // The climb starts at the parent, so a list view is not counted as inside itself, and it ends
    // before the window.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (isComposite(p)) return true;
    return false;
}

bool isHiddenPanel(const QWidget* w, const QWidget* window) {
    // isHidden() is true for a widget that is hidden itself, not for one that is merely out of
    // sight because its parent is.
    if (w->isWindow() || !w->isHidden() || w->objectName().isEmpty() ||
        w->objectName().startsWith(QLatin1String("qt_")))
        return false;
    const QMetaObject* m = w->metaObject();
    // The class must match exactly, since QLabel, for one, derives from QFrame and would pass a
    // cast.
    if (m != &QWidget::staticMetaObject && m != &QFrame::staticMetaObject &&
        !qobject_cast<const QGroupBox*>(w))
        return false;
    if (w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) return false;
    const QWidget* parent = w->parentWidget();
    // A stack hides its pages that are not current; those belong to everyPage.
    if (!parent || qobject_cast<const QStackedWidget*>(parent)) return false;
    return (parent == window || parent->isVisibleTo(window)) && !insideComposite(w, window);
}

void everyPage(QWidget* window, const QString& where, QList<QWidget*>& done, const Look& look) {
    // A look may delete widgets (a cell's editor closes): each is taken only while it lives.
    QList<QPointer<QWidget>> kinder;
    for (QWidget* c : window->findChildren<QWidget*>())
        kinder << c;
    for (const QPointer<QWidget>& k : std::as_const(kinder)) {
        QWidget* c = k.data();
        if (!c) continue;
        auto* tabs = qobject_cast<QTabWidget*>(c);
        auto* stack = qobject_cast<QStackedWidget*>(c);
        // Entering the container in the list before its pages are switched keeps the recursion
        // below from walking it again.
        if ((!tabs && !stack) || done.contains(c)) continue;
        // A QTabWidget keeps its pages in a stack of its own, which would otherwise be walked a
        // second time.
        if (stack && (qobject_cast<QTabWidget*>(stack->parentWidget()) ||
                      stack->objectName().startsWith(QLatin1String("qt_"))))
            continue;
        // A container on a closed page is skipped without being marked as done, so the recursion
        // can still take it once that page is open.
        if (!c->isVisibleTo(window) || insideComposite(c, window)) continue;
        done << c;
        const int before = tabs ? tabs->currentIndex() : stack->currentIndex();
        const int count = tabs ? tabs->count() : stack->count();
        for (int i = 0; i < count; ++i) {
            if (i == before) continue;
            QString name;
            if (tabs) {
                if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) continue;
                QTabBar* bar = tabs->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                // The click may miss, for instance when the tab is scrolled out of the bar.
                if (tabs->currentIndex() != i) tabs->setCurrentIndex(i);
                name = QStringLiteral("tab \"") + plainCaption(tabs->tabText(i)) + QLatin1Char('"');
            } else {
                stack->setCurrentIndex(i);
                const QString page = stack->widget(i)->objectName();
                name = QStringLiteral("page ") + (page.isEmpty() ? QString::number(i + 1) : page);
            }
            QCoreApplication::processEvents();
            const QString here = where.isEmpty() ? name : where + QStringLiteral(", ") + name;
            look(here, nullptr);
            // tabs and stack are plain pointers to the same widget and must not be touched once
            // the look has deleted it.
            if (!k) break;
            // The recursion gathers the widgets afresh, which finds containers this page has just
            // made visible.
            everyPage(window, here, done, look);
            if (!k) break;
        }
        if (!k) continue;
        // Going back also makes containers on the starting page visible again for the rest of the
        // outer loop.
        if (tabs)
            tabs->setCurrentIndex(before);
        else
            stack->setCurrentIndex(before);
        QCoreApplication::processEvents();
    }
}

void everyPanel(QWidget* window, const Look& look) {
    QList<QPointer<QWidget>> panels;
    // The list is complete before any panel is shown, so a panel nested in a hidden one is not
    // taken.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (isHiddenPanel(w, window)) panels << w;
    for (const QPointer<QWidget>& p : std::as_const(panels)) {
        if (!p) continue;
        p->show();
        p->raise();
        QCoreApplication::processEvents();
        look(QStringLiteral("panel \"") + p->objectName() + QLatin1Char('"'), p);
        if (!p) continue;
        p->hide();
        QCoreApplication::processEvents();
    }
}

} // namespace testsupport
