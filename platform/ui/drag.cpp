/*
 * Small event filters that each look after one floating panel. Three of them stay for good, as
 * children of the panel or its handle: one moves the focus, one turns a press on the handle into a
 * drag, one follows the control below. The fourth, PanelDrag, filters the whole application for a
 * single drag and has no parent. A press on a handle goes from DragHandle to FensterZiehen, which
 * raises the panel and starts the PanelDrag.
 */
#include "platform/ui/drag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {

// The focus of a panel that opens for typing: into its first box when shown, back where it came
// from when hidden.
class TypingPanel : public QObject {
public:
    TypingPanel(QWidget* panel, QWidget* firstBox) : QObject(panel), m_panel(panel), m_first(firstBox) {
        panel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != m_panel) return false;
        // A Show or Hide event also reaches the panel when its window is shown or hidden.
        // isHidden() tells the panel's own state, so hiding the window does not count as closing
        // the panel.
        if (e->type() == QEvent::Show && !m_panel->isHidden()) opened();
        if (e->type() == QEvent::Hide && m_panel->isHidden()) closed();
        return false;
    }

private:
    void opened() {
        QWidget* f = QApplication::focusWidget();
        // Focus already inside the panel is not noted, as it would be no place to return to.
        if (f && f != m_panel && !m_panel->isAncestorOf(f)) m_from = f;
        if (!m_first || !m_first->isEnabled()) return;
        QWidget* w = m_panel->window();
        if (!w->isActiveWindow()) w->activateWindow();
        m_first->setFocus(Qt::OtherFocusReason);
    }
    void closed() {
        QWidget* f = QApplication::focusWidget();
        // No focus at all counts as inside, because hiding the focused box can leave the program
        // without a focus widget.
        const bool inside = !f || f == m_panel || m_panel->isAncestorOf(f);
        QPointer<QWidget> from = m_from;
        // Forgotten before the checks below, so that a later closing cannot return to a control
        // noted for this one.
        m_from = nullptr;
        if (!inside || !from || !from->isVisible() || !from->isEnabled()) return;
        QWidget* w = from->window();
        if (!w->isVisible()) return; // the window itself is closing
        if (!w->isActiveWindow()) w->activateWindow();
        from->setFocus(Qt::OtherFocusReason);
    }

    QWidget* m_panel;
    QPointer<QWidget> m_first;
    QPointer<QWidget> m_from;
};

// One drag from press to release; deletes itself at the release.
class PanelDrag : public QObject {
public:
    PanelDrag(QWidget* panel, QPointF start) : m_panel(panel), m_start(start), m_origin(panel->pos()) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (!m_panel) {
            deleteLater();
            return false;
        }
        if (e->type() == QEvent::MouseMove) {
            auto* me = static_cast<QMouseEvent*>(e);
            // A move without the left button means the release was not seen here; the drag ends
            // where the panel stands.
            if (!(me->buttons() & Qt::LeftButton)) {
                finish();
                return false;
            }
            moveTo(me->globalPosition());
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            moveTo(static_cast<QMouseEvent*>(e)->globalPosition());
            finish();
            return false;
        }
        return false;
    }

private:
    void moveTo(QPointF global) {
        // Reckoned from the start of the drag, not from the last move, so clamping adds up no
        // error. Panel at (100, 50), press at (500, 300), mouse now at (530, 290): the panel goes
        // to (130, 40).
        QPoint p = m_origin + (global - m_start).toPoint();
        if (QWidget* parent = m_panel->parentWidget()) {
            // Keep at least the upper left part of the panel reachable.
            p.setX(qBound(0, p.x(), qMax(0, parent->width() - 20)));
            p.setY(qBound(0, p.y(), qMax(0, parent->height() - 20)));
        }
        m_panel->move(p);
    }
    void finish() {
        // Removed at once, since deleteLater() waits for the event loop and moves arriving until
        // then would still shift the panel.
        qApp->removeEventFilter(this);
        deleteLater();
    }

    QPointer<QWidget> m_panel;
    QPointF m_start;
    QPoint m_origin;
};

class DragHandle : public QObject {
public:
    DragHandle(QWidget* handle, QWidget* panel) : QObject(handle), m_panel(panel) {
        handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress && m_panel) {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() == Qt::LeftButton) {
                FensterZiehen(m_panel, me->globalPosition());
                return true;
            }
        }
        return false;
    }

private:
    QPointer<QWidget> m_panel;
};

// Moves a panel with the control below it.
class Folgen : public QObject {
public:
    Folgen(QWidget* panel, QWidget* unter) : QObject(panel), m_panel(panel) {
        unter->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Move) return false;
        const int y = static_cast<QWidget*>(o)->y();
        // First placing: a panel at y 310 and 100 high overlaps a control at y 400 and goes to
        // 296, leaving 4 pixels free. Later moves shift the panel by the control's own change.
        if (m_y < 0) {
            if (m_panel->geometry().bottom() >= y) m_panel->move(m_panel->x(), y - 4 - m_panel->height());
        } else {
            m_panel->move(m_panel->x(), m_panel->y() + y - m_y);
        }
        m_y = y;
        return false;
    }

private:
    QWidget* m_panel;
    int m_y = -1; // where the layout put the control below, -1 before its first placing
};

} // namespace

void FensterZiehen(QWidget* panel, QPointF globalPressPosition) {
    if (!panel) return;
    panel->raise();
    new PanelDrag(panel, globalPressPosition);
}

namespace ui {
void attachPanelDrag(QWidget* handle, QWidget* panel) {
    new DragHandle(handle, panel);
}
} // namespace ui

namespace ui {
void keepAbove(QWidget* panel, QWidget* below) {
    new Folgen(panel, below);
}
} // namespace ui

namespace ui {
void opensForTyping(QWidget* panel, QWidget* firstBox) {
    if (panel) new TypingPanel(panel, firstBox);
}
} // namespace ui
