#include "platform/ui/tab_order.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTabBar>

#include <algorithm>

namespace ui {

namespace {

// Controls whose children are their own parts (a box's buttons, a list's editors).
bool ownsItsChildren(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QScrollBar*>(w) ||
           (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w));
}

// A choice among exclusive buttons is one stop, the chosen one; arrows move within it.
bool otherChoiceIsTheStop(const QWidget* w) {
    auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b || !b->isCheckable() || b->isChecked()) return false;
    if (QButtonGroup* g = b->group(); g && g->exclusive()) return g->checkedButton() != nullptr;
    if (!b->autoExclusive() || !b->parentWidget()) return false;
    for (auto* s : b->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (s != b && s->autoExclusive() && s->isChecked()) return true;
    return false;
}

// A control that hands its focus to a part of its own (a box's edit) counts as itself; a part
// that hands it to its control does not count.
bool takesTab(const QWidget* w, const QWidget* window) {
    if (otherChoiceIsTheStop(w)) return false;
    if (const QWidget* p = w->focusProxy(); p && !(w->isAncestorOf(p) && ownsItsChildren(w))) return false;
    return !w->isWindow() && w->isVisibleTo(window) && w->isEnabled() &&
           (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

QRect placeIn(const QWidget* w, const QWidget* window) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// Row by row from the top, in a row from the left: a control belongs to the row of the first
// one when its top lies within half the height of the lower of the two.
void byPlace(QList<QWidget*>& ws, const QWidget* window) {
    std::stable_sort(ws.begin(), ws.end(), [window](const QWidget* a, const QWidget* b) {
        const QRect ra = placeIn(a, window), rb = placeIn(b, window);
        return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    QList<QWidget*> out;
    int i = 0;
    while (i < ws.size()) {
        const QRect anker = placeIn(ws[i], window);
        int j = i + 1;
        while (j < ws.size()) {
            const QRect r = placeIn(ws[j], window);
            if (r.top() - anker.top() >= qMin(anker.height(), r.height()) / 2) break;
            ++j;
        }
        QList<QWidget*> zeile = ws.mid(i, j - i);
        std::stable_sort(zeile.begin(), zeile.end(), [window](const QWidget* a, const QWidget* b) {
            return placeIn(a, window).left() < placeIn(b, window).left();
        });
        out += zeile;
        i = j;
    }
    ws = out;
}

class Chain {
public:
    explicit Chain(QWidget* window) : m_window(window) {}
    QList<QWidget*> result;

    // The layout's items in its order; controls placed without it go where they are seen: before
    // the first item of the layout that comes after them, row by row.
    void children(QWidget* container) {
        QList<QLayoutItem*> items;
        QList<QWidget*> placed;
        if (QLayout* l = container->layout()) {
            for (QLayoutItem* it : ordered(l))
                items << it;
            collect(l, placed);
        }
        QList<QWidget*> free;
        for (QObject* o : container->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !placed.contains(w)) free << w;
        byPlace(free, m_window);
        int f = 0;
        for (QLayoutItem* it : std::as_const(items)) {
            const QRect r(container->mapTo(m_window, it->geometry().topLeft()), it->geometry().size());
            while (!it->isEmpty() && f < free.size() && before(placeIn(free[f], m_window), r))
                widget(free[f++]);
            item(it);
        }
        while (f < free.size())
            widget(free[f++]);
    }

private:
    QWidget* m_window;

    void widget(QWidget* w) {
        if (!w->isVisibleTo(m_window)) return;
        if (takesTab(w, m_window)) result << w;
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            if (area->widget()) widget(area->widget());
        } else if (!ownsItsChildren(w)) {
            children(w);
        }
    }

    static bool before(const QRect& a, const QRect& b) {
        const int overlap = qMin(a.bottom(), b.bottom()) - qMax(a.top(), b.top());
        if (overlap >= qMin(a.height(), b.height()) / 2) return a.left() < b.left();
        return a.top() < b.top();
    }

    static void collect(QLayout* l, QList<QWidget*>& placed) {
        for (int i = 0; i < l->count(); ++i) {
            QLayoutItem* it = l->itemAt(i);
            if (QWidget* w = it->widget())
                placed << w;
            else if (QLayout* sub = it->layout())
                collect(sub, placed);
        }
    }

    void item(QLayoutItem* it) {
        if (QWidget* w = it->widget()) {
            if (!w->isWindow()) widget(w);
        } else if (QLayout* sub = it->layout()) {
            for (QLayoutItem* s : ordered(sub))
                item(s);
        }
    }

    // The items of a layout in the order it shows them.
    static QList<QLayoutItem*> ordered(QLayout* l) {
        struct Stelle {
            int zeile, spalte, n;
            QLayoutItem* item;
        };
        QList<Stelle> stellen;
        for (int i = 0; i < l->count(); ++i) {
            QLayoutItem* it = l->itemAt(i);
            int zeile = 0, spalte = i;
            if (auto* g = qobject_cast<QGridLayout*>(l)) {
                int rs = 0, cs = 0;
                g->getItemPosition(i, &zeile, &spalte, &rs, &cs);
            } else if (auto* f = qobject_cast<QFormLayout*>(l)) {
                QFormLayout::ItemRole rolle{};
                f->getItemPosition(i, &zeile, &rolle);
                spalte = int(rolle);
            } else if (auto* b = qobject_cast<QBoxLayout*>(l);
                       b && (b->direction() == QBoxLayout::RightToLeft ||
                             b->direction() == QBoxLayout::BottomToTop)) {
                spalte = -i;
            }
            stellen.append({zeile, spalte, i, it});
        }
        std::stable_sort(stellen.begin(), stellen.end(), [](const Stelle& a, const Stelle& b) {
            return a.zeile != b.zeile ? a.zeile < b.zeile : a.spalte < b.spalte;
        });
        QList<QLayoutItem*> r;
        for (const Stelle& s : std::as_const(stellen))
            r << s.item;
        return r;
    }
};

} // namespace

QList<QWidget*> tabChain(QWidget* window) {
    Chain c(window);
    c.children(window);
    return c.result;
}

bool focusNextInTabChain(QWidget* window, bool next) {
    const QList<QWidget*> chain = tabChain(window);
    if (chain.isEmpty()) return false;
    // The input that holds the focus: the focused widget or the control it is part of.
    int hier = -1;
    if (QWidget* f = window->focusWidget()) {
        for (int i = 0; i < chain.size(); ++i)
            if (chain[i] == f || chain[i]->isAncestorOf(f)) {
                if (hier < 0 || chain[hier]->isAncestorOf(chain[i])) hier = i;
            }
    }
    const int n = int(chain.size());
    const int ziel = hier < 0 ? (next ? 0 : n - 1) : (hier + (next ? 1 : n - 1)) % n;
    chain[ziel]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace ui
