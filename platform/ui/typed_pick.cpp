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

// Keys that only change what the next key types (Shift, AltGr, Caps Lock): a PC keyboard sends
// them around capitals, so they neither end the typed text nor pick.
bool nurUmschalter(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

// Keys with which the closed box moves to another entry and picks it itself.
bool bewegt(const QKeyEvent* k) {
    switch (k->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    default:
        return false;
    }
}

// A key that types a character: Ctrl or Alt alone make it a shortcut, both together are AltGr.
bool tipptZeichen(const QKeyEvent* k) {
    const QString t = k->text();
    if (t.isEmpty() || !t.at(0).isPrint()) return false;
    const auto m = k->modifiers();
    const bool altGr = (m & Qt::ControlModifier) && (m & Qt::AltModifier);
    return altGr || !(m & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool offen(const QComboBox* box) {
    return box && box->property(kPending).toBool();
}

class TypedPicks : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::FocusOut &&
            e->type() != QEvent::MouseButtonPress && e->type() != QEvent::ShortcutOverride)
            return false;
        if (m_weiter) return false;
        // A click elsewhere in the window picks first: a tool button takes no focus, so the box
        // is never left, and the button would act on the entry shown before.
        if (e->type() == QEvent::MouseButtonPress && g_offen && o != g_offen) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w->window() == g_offen->window() && !g_offen->isAncestorOf(w)) {
                if (offen(g_offen))
                    pick(g_offen);
                else
                    g_offen = nullptr;
            }
        }
        auto* box = qobject_cast<QComboBox*>(o);
        if (!box || box->isEditable() || !inOurWindow(box)) return false;
        if (e->type() == QEvent::MouseButtonPress) {
            // The list opens and picks itself; what was typed is picked before, as shown.
            if (offen(box)) pick(box);
            g_getippt = {};
            return false;
        }
        if (e->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                g_getippt = {};
                if (offen(box)) pick(box);
            }
            return false;
        }
        auto* k = static_cast<QKeyEvent*>(e);
        if (box->view()->isVisible() || nurUmschalter(k->key())) return false;
        if (e->type() == QEvent::ShortcutOverride) {
            // A shortcut (a button's Alt+letter, Ctrl+S) acts on the entry shown: it is picked
            // first. The keys the box handles itself come as key presses.
            if (offen(box) && !tipptZeichen(k) && !bewegt(k) && k->key() != Qt::Key_Return &&
                k->key() != Qt::Key_Enter && k->key() != Qt::Key_Backspace && k->key() != Qt::Key_Tab &&
                k->key() != Qt::Key_Backtab)
                pick(box);
            return false;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (!offen(box)) return false;
            pick(box);
            return true;
        }
        if (k->key() == Qt::Key_Backspace && !(k->modifiers() & ~Qt::KeypadModifier) &&
            g_getippt.box == box && !g_getippt.text.isEmpty()) {
            g_getippt.text.chop(1);
            g_getippt.zuletzt.start();
            if (!g_getippt.text.isEmpty()) suchen(box);
            return true;
        }
        const QString t = k->text();
        const bool weiter = g_getippt.box == box && !g_getippt.text.isEmpty() &&
                            g_getippt.zuletzt.isValid() && g_getippt.zuletzt.elapsed() <= pause();
        // A blank belongs to a typed text; alone it opens the list as before.
        if (!tipptZeichen(k) || (t.at(0).isSpace() && !weiter)) {
            g_getippt = {};
            if (!offen(box)) return false;
            // Tab moves the focus on: leaving the box picks (a pick that hands the focus on itself
            // would otherwise be passed by the Tab).
            if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
            if (bewegt(k)) {
                // An arrow moves on from the entry shown and picks there; at the end of the list
                // it moves nowhere, and the entry shown is picked.
                const int vorher = box->currentIndex();
                QPointer<QComboBox> b(box);
                m_weiter = true;
                QCoreApplication::sendEvent(box, k);
                m_weiter = false;
                if (!b) return true;
                if (b->currentIndex() == vorher && offen(b)) {
                    pick(b);
                } else {
                    b->setProperty(kPending, false);
                    if (g_offen == b) g_offen = nullptr;
                }
                return true;
            }
            // Any other key leaves the typed entry (Esc, a key that opens the list): the
            // entry shown is picked before the key goes its way.
            pick(box);
            return false;
        }
        if (!weiter) g_getippt = {box, QString(), {}};
        g_getippt.text += t;
        g_getippt.zuletzt.start();
        suchen(box);
        return true;
    }

private:
    bool m_weiter = false; // a key sent on to its box after the check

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

void pickTypedIn(QWidget* window) {
    if (g_offen && g_offen->window() == window && offen(g_offen)) pick(g_offen);
}

void installTypedPicks() {
    static QPointer<TypedPicks> filter;
    if (filter || !qApp) return;
    filter = new TypedPicks(qApp);
    qApp->installEventFilter(filter);
}

} // namespace ui::detail
