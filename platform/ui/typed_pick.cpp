#include "platform/ui/typed_pick.h"

#include "platform/ui/status_line.h"
#include "platform/ui/window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QStatusBar>

namespace ui::detail {

namespace {

constexpr const char* kPending = "zeltraTypedPickPending";
const QString kKeinEintrag = QStringLiteral("Kein Eintrag der Liste beginnt mit");

bool inOurWindow(const QWidget* w) {
    const QWidget* top = w->window();
    return qobject_cast<const Window*>(top) || qobject_cast<const MainWindowBase*>(top);
}

// The box whose typed entry is not picked yet; at most one has the focus.
QPointer<QComboBox> g_offen;

// What was typed into the closed box with the focus since its last pick.
struct Getippt {
    QPointer<QComboBox> box;
    QString text;
    QElapsedTimer zuletzt;
};
Getippt g_getippt;

void pick(QComboBox* box) {
    box->setProperty(kPending, false);
    g_getippt = {};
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
            g_getippt = {};
            return false;
        }
        if (e->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) g_getippt = {};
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
        const bool kuerzel = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (k->key() == Qt::Key_Backspace && !kuerzel && g_getippt.box == box && !g_getippt.text.isEmpty()) {
            g_getippt.text.chop(1);
            g_getippt.zuletzt.start();
            if (!g_getippt.text.isEmpty()) suchen(box);
            return true;
        }
        const QString t = k->text();
        const bool weiter = g_getippt.box == box && !g_getippt.text.isEmpty() &&
                            g_getippt.zuletzt.isValid() && g_getippt.zuletzt.elapsed() <= pause();
        // A blank belongs to a typed text; alone it opens the list as before.
        if (t.isEmpty() || !t.at(0).isPrint() || (t.at(0).isSpace() && !weiter) || kuerzel) {
            // Arrows pick at once, F4 opens the list: what was typed is picked or picks there.
            box->setProperty(kPending, false);
            g_getippt = {};
            return false;
        }
        if (!weiter) g_getippt = {box, QString(), {}};
        g_getippt.text += t;
        g_getippt.zuletzt.start();
        suchen(box);
        return true;
    }

private:
    // The typed text goes on while keys follow each other; a pause starts a new one.
    static qint64 pause() { return qMax(1000, QApplication::keyboardInputInterval()); }

    // The first entry from the top that begins with everything typed; none is said.
    static void suchen(QComboBox* box) {
        const QString& text = g_getippt.text;
        for (int row = 0; row < box->count(); ++row) {
            if (!box->itemText(row).startsWith(text, Qt::CaseInsensitive)) continue;
            if (QStatusBar* zeile = statusLine(box))
                if (zeile->currentMessage().startsWith(kKeinEintrag)) zeile->clearMessage();
            if (row != box->currentIndex()) {
                box->setCurrentIndex(row);
                box->setProperty(kPending, true);
                g_offen = box;
            }
            return;
        }
        showStatus(box, kKeinEintrag + QStringLiteral(" „%1“. Tippen Sie den Anfang eines "
                                                      "Eintrags oder wählen Sie ihn mit den Pfeiltasten.")
                                           .arg(text));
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
