#include "platform/ui/typed_input.h"

#include "platform/text/cp1252.h"
#include "platform/ui/prompt.h"
#include "platform/ui/status_line.h"
#include "platform/ui/window.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStatusBar>
#include <QValidator>

namespace ui {

namespace {

// What was typed, as a sentence quotes it: on one line, a long text shortened at its end.
QString zitat(const QString& t) {
    QString z = t;
    for (QChar& c : z)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')) c = QLatin1Char(' ');
    if (z.size() > 60) z = z.left(60) + QStringLiteral("…");
    return z;
}

QString codePoint(const QString& zeichen) {
    const uint u = zeichen.size() == 2 ? QChar::surrogateToUcs4(zeichen.at(0), zeichen.at(1))
                                       : uint(zeichen.at(0).unicode());
    return QStringLiteral("U+") + QString::number(u, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QAbstractSpinBox* spinOf(const QLineEdit* box) {
    return qobject_cast<QAbstractSpinBox*>(box->parentWidget());
}

} // namespace

QString boxTakes(const QLineEdit* box) {
    const QString eigen = box->property(takesProperty).toString();
    if (!eigen.isEmpty()) return eigen;
    QAbstractSpinBox* spin = spinOf(box);
    if (auto* s = qobject_cast<QSpinBox*>(spin))
        return QStringLiteral("nur eine ganze Zahl von %1 bis %2").arg(s->minimum()).arg(s->maximum());
    if (auto* d = qobject_cast<QDoubleSpinBox*>(spin))
        return QStringLiteral("nur eine Zahl von %1 bis %2")
            .arg(QLocale(QLocale::German, QLocale::Germany).toString(d->minimum()),
                 QLocale(QLocale::German, QLocale::Germany).toString(d->maximum()));
    if (spin && !spin->property(takesProperty).toString().isEmpty())
        return spin->property(takesProperty).toString();
    if (auto* v = qobject_cast<const QIntValidator*>(box->validator()))
        return QStringLiteral("nur eine ganze Zahl von %1 bis %2").arg(v->bottom()).arg(v->top());
    if (auto* v = qobject_cast<const QRegularExpressionValidator*>(box->validator())) {
        // A pattern of digits alone (with a count, anchors, a leading minus) takes digits only.
        static const QRegularExpression teile(QStringLiteral("\\[0-9]|\\\\d|\\{[0-9,]*\\}|[*+^$]"));
        QString rest = v->regularExpression().pattern();
        rest.remove(teile);
        if (rest.isEmpty()) return QStringLiteral("nur Ziffern");
        if (rest == QLatin1String("-?")) return QStringLiteral("nur eine ganze Zahl");
    }
    return {};
}

QString refusedText(const QString& what, bool pasted, const QString& takes) {
    if (pasted) {
        if (takes.isEmpty())
            return QStringLiteral(
                       "Der eingefügte Text \"%1\" wurde nicht übernommen: dieses Feld kann ihn nicht "
                       "aufnehmen. Fügen Sie eine gültige Eingabe ein oder tippen Sie sie.")
                .arg(zitat(what));
        return QStringLiteral(
                   "Der eingefügte Text \"%1\" wurde nicht übernommen: dieses Feld nimmt %2. Fügen "
                   "Sie eine gültige Eingabe ein oder tippen Sie sie.")
            .arg(zitat(what), takes);
    }
    if (takes.isEmpty())
        return QStringLiteral("„%1“ ist in diesem Feld nicht möglich. Geben Sie eine gültige Eingabe ein.")
            .arg(zitat(what));
    return QStringLiteral(
               "„%1“ wurde nicht übernommen: dieses Feld nimmt %2. Geben Sie eine gültige Eingabe ein.")
        .arg(zitat(what), takes);
}

QString textWithInsert(const QLineEdit* box, const QString& inserted) {
    QString t = box->text();
    if (box->hasSelectedText())
        t.replace(box->selectionStart(), box->selectedText().size(), inserted);
    else
        t.insert(box->cursorPosition(), inserted);
    return t;
}

namespace {

// The characters of an input mask that stand for themselves (the separators).
QString maskLiterals(const QString& mask) {
    static const QString codes = QStringLiteral("AaNnXx90Dd#HhBb><!");
    QString lit;
    const QString m = mask.section(QLatin1Char(';'), 0, 0);
    for (qsizetype i = 0; i < m.size(); ++i) {
        if (m.at(i) == QLatin1Char('\\') && i + 1 < m.size()) {
            lit += m.at(++i);
            continue;
        }
        if (!codes.contains(m.at(i)) && m.at(i) != QLatin1Char('[') && m.at(i) != QLatin1Char(']') &&
            m.at(i) != QLatin1Char('{') && m.at(i) != QLatin1Char('}'))
            lit += m.at(i);
    }
    return lit;
}

// What a masked box holds without its separators and blanks.
QString maskInput(const QLineEdit& e) {
    QString t = e.text();
    const QString lit = maskLiterals(e.inputMask());
    QString r;
    for (const QChar c : t)
        if (!lit.contains(c) && !c.isSpace()) r += c;
    return r;
}

// Whether a masked box takes every character of `what` at its cursor.
bool maskTakes(const QLineEdit* box, const QString& what) {
    QLineEdit probe;
    probe.setInputMask(box->inputMask());
    probe.setText(box->text());
    if (box->hasSelectedText()) {
        probe.setSelection(box->selectionStart(), int(box->selectedText().size()));
        probe.del();
    } else {
        probe.setCursorPosition(box->cursorPosition());
    }
    const qsizetype vorher = maskInput(probe).size();
    probe.insert(what);
    const QString lit = maskLiterals(box->inputMask());
    qsizetype zeichen = 0;
    for (const QChar c : what)
        if (!lit.contains(c) && !c.isSpace()) ++zeichen;
    return maskInput(probe).size() - vorher == zeichen;
}

// A mask as the user sees it to fill: "__.__.____".
QString maskShape(const QString& mask) {
    const QString lit = maskLiterals(mask);
    QString r;
    for (const QChar c : mask.section(QLatin1Char(';'), 0, 0))
        if (c != QLatin1Char('<') && c != QLatin1Char('>') && c != QLatin1Char('!'))
            r += lit.contains(c) ? c : QLatin1Char('_');
    return r;
}

} // namespace

QString inputRefusal(const QLineEdit* box, const QString& what, const QString& result, bool pasted) {
    const QString fremd = text::firstOutsideCp1252(what);
    if (!fremd.isEmpty())
        return QStringLiteral(
                   "Das Zeichen „%1“ (%2) wurde nicht übernommen: die Dateien des Programms können es "
                   "nicht speichern. Geben Sie den Text ohne dieses Zeichen ein.")
            .arg(fremd, codePoint(fremd));
    if (!box->inputMask().isEmpty()) {
        if (maskTakes(box, what)) return {};
        const QString takes = boxTakes(box);
        return refusedText(
            what, pasted,
            takes.isEmpty() ? QStringLiteral("nur Ziffern in der Form „%1“").arg(maskShape(box->inputMask()))
                            : takes);
    }
    const int grenze = box->maxLength();
    if (grenze < 32767 && result.size() > grenze) {
        const QString takes = boxTakes(box);
        if (!takes.isEmpty()) return refusedText(pasted ? what : result, pasted, takes);
        if (pasted)
            return QStringLiteral(
                       "Der eingefügte Text \"%1\" wurde nicht übernommen: dieses Feld nimmt höchstens %2 "
                       "Zeichen, mit ihm wären es %3. Kürzen Sie den Text vor dem Einfügen.")
                .arg(zitat(what))
                .arg(grenze)
                .arg(result.size());
        return QStringLiteral(
                   "„%1“ ist zu lang: dieses Feld nimmt höchstens %2 Zeichen. Kürzen Sie den Text.")
            .arg(zitat(result))
            .arg(grenze);
    }
    if (const QValidator* v = box->validator()) {
        QString probe = result;
        int pos = int(probe.size());
        if (v->validate(probe, pos) == QValidator::Invalid)
            return refusedText(pasted ? what : result, pasted, boxTakes(box));
    }
    return {};
}

namespace {

bool inOurWindow(const QWidget* w) {
    const QWidget* top = w->window();
    return qobject_cast<const Window*>(top) || qobject_cast<const MainWindowBase*>(top);
}

// The line edit a key or paste event on `o` ends in, when the rule applies to it.
QLineEdit* boxOf(QObject* o) {
    QLineEdit* box = nullptr;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(o))
        box = spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    else if (auto* combo = qobject_cast<QComboBox*>(o))
        box = combo->lineEdit();
    else if (auto* le = qobject_cast<QLineEdit*>(o);
             le && !qobject_cast<QAbstractSpinBox*>(le->parentWidget()))
        box = le; // a spin box's own edit gets its events through the spin box
    if (!box || box->isReadOnly() || !box->isEnabled() || box->property(ownInputRuleProperty).toBool() ||
        !inOurWindow(box))
        return nullptr;
    return box;
}

// The sentence of a spin box left with a text it cannot take, before it shows its value again.
QString spinLeft(QAbstractSpinBox* spin, QLineEdit* box) {
    if (spin->hasAcceptableInput()) return {};
    QString s = box->text().trimmed().isEmpty()
                    ? QStringLiteral("Ein leeres Feld ist hier nicht möglich: dieses Feld nimmt %1.")
                          .arg(boxTakes(box))
                    : refusedText(box->text(), false, boxTakes(box));
    if (auto* sb = qobject_cast<QSpinBox*>(spin))
        s += QStringLiteral(" Das Feld zeigt wieder %1.").arg(sb->value());
    return s;
}

class TypedInput : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::FocusOut:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::MouseButtonRelease:
        case QEvent::InputMethod:
            break;
        default:
            return false;
        }
        QLineEdit* box = boxOf(o);
        if (!box) return false;
        auto* spin = qobject_cast<QAbstractSpinBox*>(o);
        switch (e->type()) {
        case QEvent::KeyPress:
            return key(o, box, spin, static_cast<QKeyEvent*>(e));
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            if (spin && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                const QString s = spinLeft(spin, box);
                if (!s.isEmpty()) showStatus(box, s);
            }
            return false;
        }
        case QEvent::ContextMenu:
            if (spin) return false;
            menu(box, static_cast<QContextMenuEvent*>(e));
            return true;
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            if (!d->mimeData()->hasText()) return false;
            box->deselect();
            box->setCursorPosition(box->cursorPositionAt(d->position().toPoint()));
            d->acceptProposedAction();
            paste(box, d->mimeData()->text());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() != Qt::MiddleButton || !QApplication::clipboard()->supportsSelection())
                return false;
            m->accept();
            paste(box, QApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        case QEvent::InputMethod: {
            auto* im = static_cast<QInputMethodEvent*>(e);
            if (im->commitString().isEmpty()) return false;
            const QString s =
                inputRefusal(box, im->commitString(), textWithInsert(box, im->commitString()), false);
            if (s.isEmpty()) return false;
            showStatus(box, s);
            return true;
        }
        default:
            return false;
        }
    }

private:
    bool key(QObject* o, QLineEdit* box, QAbstractSpinBox* spin, QKeyEvent* k) {
        if (m_weiter) return false;
        if (k->matches(QKeySequence::Paste)) {
            k->accept();
            paste(box, QApplication::clipboard()->text());
            return true;
        }
        if (spin && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            const QString s = spinLeft(spin, box);
            if (!s.isEmpty()) showStatus(box, s);
            return false;
        }
        const bool kuerzel = (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
                             !(k->modifiers() & Qt::AltModifier);
        const QString t = k->text();
        // A character beyond the basic plane comes as a surrogate pair, which is no "printable" QChar.
        if (kuerzel || t.isEmpty() || !(t.at(0).isPrint() || t.at(0).isHighSurrogate())) return false;
        const QString danach = textWithInsert(box, t);
        if (!text::firstOutsideCp1252(t).isEmpty()) {
            k->accept();
            showStatus(box, inputRefusal(box, t, danach, false));
            return true;
        }
        // The window's own key filters may act on the key first (a box that starts afresh with the
        // first key): the key goes its way, and a key the box then did not take is said.
        QString s = inputRefusal(box, t, danach, false);
        if (s.isEmpty()) return false;
        const QString vorher = box->text();
        const int stelle = box->cursorPosition();
        const int gesagt = saidCount();
        QStatusBar* zeile = statusLine(box);
        const QString gezeigt = zeile ? zeile->currentMessage() : QString();
        QPointer<QLineEdit> b(box);
        m_weiter = true;
        QCoreApplication::sendEvent(o, k);
        m_weiter = false;
        // A window that said why itself keeps its word.
        if (b && b->text() == vorher && b->cursorPosition() == stelle && saidCount() == gesagt &&
            (!zeile || zeile->currentMessage() == gezeigt))
            showStatus(b, s);
        return true;
    }

    // The clipboard's text, taken whole or refused whole.
    static void paste(QLineEdit* box, const QString& text) {
        if (text.isEmpty()) return;
        const QString s = inputRefusal(box, text, textWithInsert(box, text), true);
        if (!s.isEmpty()) {
            showStatus(box, s);
            return;
        }
        box->insert(text);
    }

    static void menu(QLineEdit* box, QContextMenuEvent* e) {
        QMenu* m = box->createStandardContextMenu();
        m->setAttribute(Qt::WA_DeleteOnClose);
        for (QAction* a : m->actions()) {
            if (a->objectName() != QLatin1String("edit-paste")) continue;
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            QPointer<QLineEdit> ziel(box);
            connect(a, &QAction::triggered, box, [ziel] {
                if (ziel) paste(ziel, QApplication::clipboard()->text());
            });
            break;
        }
        m->popup(e->globalPos());
    }

    bool m_weiter = false; // a key sent on to its box after the check
};

} // namespace

namespace detail {

void installTypedInput() {
    static QPointer<TypedInput> filter;
    if (filter || !qApp) return;
    filter = new TypedInput(qApp);
    qApp->installEventFilter(filter);
}

} // namespace detail

} // namespace ui
