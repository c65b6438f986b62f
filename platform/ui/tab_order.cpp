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

// Qt leaves Tab to the focused button of a button group only (it takes the Tab focus from the
// others when one gets the focus); the boxes of a group of independent choices are each a stop
// all the same.
bool tabFocus(const QWidget* w) {
    const Qt::FocusPolicy p = w->focusPolicy();
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && b->group() && !b->group()->exclusive())
        return (p & Qt::ClickFocus) == Qt::ClickFocus;
    return (p & Qt::TabFocus) == Qt::TabFocus;
}

// Whether some of the control lies in sight within its parents: one a closed panel cuts off (a
// folded "Liga wählen" shows its title only) is no stop, or typing would go where nobody sees
// it. A scroll area's contents count as seen: the area scrolls to the control Tab reaches.
bool seen(const QWidget* w, const QWidget* window) {
    QRect r = w->rect();
    for (const QWidget* c = w; c != window; c = c->parentWidget()) {
        const QWidget* p = c->parentWidget();
        if (!p) return true;
        r.translate(c->pos());
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
            area && area->viewport() == p)
            r = p->rect();
        r &= p->rect();
        if (r.isEmpty()) return false;
    }
    return true;
}

// A control that hands its focus to a part of its own (a box's edit) counts as itself; a part
// that hands it to its control does not count.
bool takesTab(const QWidget* w, const QWidget* window) {
    if (otherChoiceIsTheStop(w)) return false;
    if (const QWidget* p = w->focusProxy(); p && !(w->isAncestorOf(p) && ownsItsChildren(w))) return false;
    return !w->isWindow() && w->isVisibleTo(window) && w->isEnabled() && tabFocus(w) && seen(w, window);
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

    // A grid's items by row bands: rows joined by an item spanning them are read as one band.
    // In a band, the columns an item spans downwards are read apart: first what stands left of
    // it from the top down, then the item, then what stands right of it, so that Tab never goes
    // back across the tall item (a list beside the boxes it belongs to).
    static QList<QLayoutItem*> orderedGrid(QGridLayout* g) {
        struct Zelle {
            int zeile, spalte, zeilen, spalten;
            QLayoutItem* item;
        };
        QList<Zelle> zellen;
        for (int i = 0; i < g->count(); ++i) {
            int r = 0, c = 0, rs = 1, cs = 1;
            g->getItemPosition(i, &r, &c, &rs, &cs);
            QLayoutItem* it = g->itemAt(i);
            // An item kept to the top of its rows (a small panel) reads as one of its first row.
            const QRect erste = g->cellRect(r, c);
            if (rs > 1 && (it->isEmpty() || (erste.isValid() && it->geometry().bottom() <= erste.bottom())))
                rs = 1;
            zellen.append({r, c, qMax(1, rs), qMax(1, cs), it});
        }
        std::stable_sort(zellen.begin(), zellen.end(), [](const Zelle& a, const Zelle& b) {
            return a.zeile != b.zeile ? a.zeile < b.zeile : a.spalte < b.spalte;
        });
        QList<QLayoutItem*> r;
        int i = 0;
        while (i < zellen.size()) {
            // The band: rows from this item's down to the last any item in it reaches.
            int ende = zellen[i].zeile + zellen[i].zeilen - 1;
            int j = i + 1;
            for (int k = i; k < zellen.size() && zellen[k].zeile <= ende; ++k) {
                ende = qMax(ende, zellen[k].zeile + zellen[k].zeilen - 1);
                j = k + 1;
            }
            QList<Zelle> band = zellen.mid(i, j - i);
            // The column ranges of the items spanning rows, joined where they overlap.
            QList<QPair<int, int>> hoch;
            for (const Zelle& z : std::as_const(band))
                if (z.zeilen > 1) hoch.append({z.spalte, z.spalte + z.spalten - 1});
            std::sort(hoch.begin(), hoch.end());
            QList<QPair<int, int>> bereiche;
            for (const auto& h : std::as_const(hoch)) {
                if (!bereiche.isEmpty() && h.first <= bereiche.last().second)
                    bereiche.last().second = qMax(bereiche.last().second, h.second);
                else
                    bereiche.append(h);
            }
            // Each item's group: the range it starts in, or the run of columns between two ranges.
            auto gruppe = [&bereiche](int spalte) {
                int n = 0;
                for (const auto& b : std::as_const(bereiche)) {
                    if (spalte < b.first) return n;
                    if (spalte <= b.second) return n + 1;
                    n += 2;
                }
                return n;
            };
            std::stable_sort(band.begin(), band.end(), [&gruppe](const Zelle& a, const Zelle& b) {
                const int ga = gruppe(a.spalte), gb = gruppe(b.spalte);
                if (ga != gb) return ga < gb;
                return a.zeile != b.zeile ? a.zeile < b.zeile : a.spalte < b.spalte;
            });
            for (const Zelle& z : std::as_const(band))
                r << z.item;
            i = j;
        }
        return r;
    }

    // The items of a layout in the order it shows them.
    static QList<QLayoutItem*> ordered(QLayout* l) {
        if (auto* g = qobject_cast<QGridLayout*>(l)) return orderedGrid(g);
        struct Stelle {
            int zeile, spalte, n;
            QLayoutItem* item;
        };
        QList<Stelle> stellen;
        for (int i = 0; i < l->count(); ++i) {
            QLayoutItem* it = l->itemAt(i);
            int zeile = 0, spalte = i;
            if (auto* f = qobject_cast<QFormLayout*>(l)) {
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
