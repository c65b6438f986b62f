#include "platform/ui/pending_edits.h"

#include "platform/ui/application.h"
#include "platform/ui/window.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace ui {

namespace {
// The entry or row shown before the latest change, kept on the control itself.
const char* const kVorher = "zeltraPendingBefore";
const char* const kJetzt = "zeltraPendingNow";

void merken(QObject* o, int jetzt) {
    o->setProperty(kVorher, o->property(kJetzt));
    o->setProperty(kJetzt, jetzt);
}
void ruhen(QObject* o, int jetzt) {
    o->setProperty(kVorher, jetzt);
    o->setProperty(kJetzt, jetzt);
}
int vorher(const QObject* o, int sonst) {
    const QVariant v = o->property(kVorher);
    return v.isValid() ? v.toInt() : sonst;
}
} // namespace

void PendingEdits::setQuestion(const QString& text, const QString& caption, Icon icon, Buttons buttons) {
    setQuestion([text] { return text; }, caption, icon, buttons);
}

void PendingEdits::setQuestion(std::function<QString()> text, const QString& caption, Icon icon,
                               Buttons buttons) {
    m_text = std::move(text);
    m_caption = caption;
    m_icon = icon;
    m_buttons = buttons;
}

QString PendingEdits::unsaved(const QString& what) {
    return what + QStringLiteral(" wurden noch nicht gespeichert.\n\n"
                                 "Ja speichert sie, Nein verwirft sie, Abbrechen kehrt zur Eingabe zurück.");
}

void PendingEdits::watchTexts(const QList<QWidget*>& boxes) {
    for (QWidget* b : boxes)
        m_boxes << b;
    shown();
}

void PendingEdits::shown() {
    m_shown = texts();
}

// The text each watched box shows; a box that is gone shows nothing.
QStringList PendingEdits::texts() const {
    QStringList t;
    for (const QPointer<QWidget>& b : m_boxes) {
        if (auto* le = qobject_cast<QLineEdit*>(b.data()))
            t << le->text();
        else if (auto* sb = qobject_cast<QAbstractSpinBox*>(b.data()))
            t << sb->text();
        else if (auto* cb = qobject_cast<QComboBox*>(b.data()))
            t << cb->currentText();
        else if (auto* pt = qobject_cast<QPlainTextEdit*>(b.data()))
            t << pt->toPlainText();
        else if (auto* te = qobject_cast<QTextEdit*>(b.data()))
            t << te->toPlainText();
        else
            t << QString();
    }
    return t;
}

bool PendingEdits::textsChanged() const {
    return !m_boxes.isEmpty() && texts() != m_shown;
}

void PendingEdits::answerSaveOf(QWidget* owner) const {
    owner->setProperty(kPendingEditsProperty, QVariant::fromValue(quintptr(this)));
}

bool PendingEdits::stored() const {
    if (!m_store) return true;
    // A store that fails is said by the error box; the edits stay, and nothing goes on.
    try {
        return m_store();
    } catch (...) {
        Application::reportException(std::current_exception());
        return false;
    }
}

bool PendingEdits::settle() const {
    if (!pending()) return true;
    const Button b =
        ask(m_text ? m_text() : QString(), m_caption, m_icon, m_buttons, (m_buttons & Yes) ? Yes : Ok);
    if (b == Yes || b == Ok) return stored();
    if (b == No) {
        if (m_discard) m_discard();
        return true;
    }
    return false;
}

bool PendingEdits::settle(QAbstractButton* clicked) const {
    if (settle()) return true;
    if (clicked && clicked->isCheckable()) {
        const QSignalBlocker block(clicked);
        clicked->setChecked(!clicked->isChecked());
    }
    return false;
}

// What the box or list showed before the choice is read before the question: its memory is reset
// by a queued call, and a question's box runs queued calls while it is open.
bool PendingEdits::settle(QComboBox* chosen) const {
    const int i = chosen ? vorher(chosen, chosen->currentIndex()) : -1;
    if (settle()) return true;
    if (chosen) {
        const QSignalBlocker block(chosen);
        chosen->setCurrentIndex(i);
        ruhen(chosen, i); // blocked: the memory is set by hand
    }
    return false;
}

bool PendingEdits::settle(QListWidget* clicked) const {
    const int r = clicked ? vorher(clicked, clicked->currentRow()) : -1;
    if (settle()) return true;
    if (clicked) {
        const QSignalBlocker block(clicked);
        clicked->setCurrentRow(r);
        ruhen(clicked, r);
    }
    return false;
}

bool PendingEdits::settle(const std::function<void()>& putBack) const {
    if (settle()) return true;
    if (putBack) putBack();
    return false;
}

// A change keeps the entry shown before it until every handler of the change (and of the choice
// that caused it) has run; then the entry shown is all there is to go back to, so choosing the
// entry already shown goes back to it as well.
void PendingEdits::watch(QComboBox* box) {
    auto ruhe = [box] { ruhen(box, box->currentIndex()); };
    ruhe();
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [box](int i) { merken(box, i); });
    QObject::connect(box, &QComboBox::currentIndexChanged, box, ruhe, Qt::QueuedConnection);
    QObject::connect(box, &QComboBox::activated, box, ruhe, Qt::QueuedConnection);
}

void PendingEdits::watch(QListWidget* list) {
    auto ruhe = [list] { ruhen(list, list->currentRow()); };
    ruhe();
    QObject::connect(list, &QListWidget::currentRowChanged, list, [list, ruhe](int r) {
        merken(list, r);
        // A click makes its row current at the press and tells at the release: the row before is
        // kept until then.
        if (QApplication::mouseButtons() == Qt::NoButton) QTimer::singleShot(0, list, ruhe);
    });
    QObject::connect(list, &QListWidget::itemClicked, list, ruhe, Qt::QueuedConnection);
}

} // namespace ui
