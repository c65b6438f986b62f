#include "platform/ui/typed_pick.h"

#include "platform/ui/window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

namespace ui::detail {

namespace {

constexpr const char* kPending = "zeltraTypedPickPending";

bool inOurWindow(const QWidget* w) {
    const QWidget* top = w->window();
    return qobject_cast<const Window*>(top) || qobject_cast<const MainWindowBase*>(top);
}

// The box whose typed entry is not picked yet; at most one has the focus.
QPointer<QComboBox> g_offen;

void pick(QComboBox* box) {
    box->setProperty(kPending, false);
    if (g_offen == box) g_offen = nullptr;
    const int i = box->currentIndex();
    if (i < 0) return;
    emit box->activated(i);
    emit box->textActivated(box->itemText(i));
}

class TypedPicks : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::FocusOut &&
            e->type() != QEvent::MouseButtonPress)
            return false;
        // A click elsewhere in the window picks first: a tool button takes no focus, so the box
        // is never left, and the button would act on the entry shown before.
        if (e->type() == QEvent::MouseButtonPress && g_offen && o != g_offen) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w->window() == g_offen->window() && !g_offen->isAncestorOf(w)) {
                if (g_offen->property(kPending).toBool())
                    pick(g_offen);
                else
                    g_offen = nullptr;
            }
        }
        auto* box = qobject_cast<QComboBox*>(o);
        if (!box || box->isEditable() || !inOurWindow(box)) return false;
        if (e->type() == QEvent::MouseButtonPress) {
            box->setProperty(kPending, false); // the list opens: it picks itself
            return false;
        }
        if (e->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            if (box->property(kPending).toBool() && reason != Qt::PopupFocusReason &&
                reason != Qt::ActiveWindowFocusReason)
                pick(box);
            return false;
        }
        auto* k = static_cast<QKeyEvent*>(e);
        if (box->view()->isVisible()) return false;
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && box->property(kPending).toBool()) {
            pick(box);
            return true;
        }
        const QString t = k->text();
        if (t.isEmpty() || !t.at(0).isPrint() || t.at(0).isSpace() ||
            (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            // Arrows pick at once, F4 opens the list: what was typed is picked or picks there.
            box->setProperty(kPending, false);
            return false;
        }
        // The list's own search over the closed list, without the pick.
        QAbstractItemView* view = box->view();
        view->setCurrentIndex(
            box->model()->index(box->currentIndex(), box->modelColumn(), box->rootModelIndex()));
        view->keyboardSearch(t);
        const int row = view->currentIndex().row();
        if (row >= 0 && row != box->currentIndex()) {
            box->setCurrentIndex(row);
            box->setProperty(kPending, true);
            g_offen = box;
        }
        return true;
    }
};

} // namespace

void installTypedPicks() {
    static QPointer<TypedPicks> filter;
    if (filter || !qApp) return;
    filter = new TypedPicks(qApp);
    qApp->installEventFilter(filter);
}

} // namespace ui::detail
