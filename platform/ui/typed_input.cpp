#include "platform/ui/typed_input.h"

#include "platform/text/cp1252.h"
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

QString inputRefusal(const QLineEdit* box, const QString& what, const QString& result, bool pasted) {
    const QString fremd = text::firstOutsideCp1252(what);
    if (!fremd.isEmpty())
        return QStringLiteral(
                   "Das Zeichen „%1“ (%2) wurde nicht übernommen: die Dateien des Programms können es "
                   "nicht speichern. Geben Sie den Text ohne dieses Zeichen ein.")
            .arg(fremd, codePoint(fremd));
    if (!box->inputMask().isEmpty()) return {}; // the mask judges each key itself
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

// A masked box takes a key when a copy of it would change with it.
bool maskTakes(const QLineEdit* box, QKeyEvent* k) {
    QLineEdit probe;
    probe.setInputMask(box->inputMask());
    probe.setMaxLength(box->maxLength());
    probe.setText(box->text());
    if (box->hasSelectedText())
        probe.setSelection(box->selectionStart(), int(box->selectedText().size()));
    else
        probe.setCursorPosition(box->cursorPosition());
    const QString vorher = probe.text();
    QKeyEvent kopie(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
    QCoreApplication::sendEvent(&probe, &kopie);
    return probe.text() != vorher;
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
            return key(box, spin, static_cast<QKeyEvent*>(e));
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
    static bool key(QLineEdit* box, QAbstractSpinBox* spin, QKeyEvent* k) {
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
        QString s = inputRefusal(box, t, textWithInsert(box, t), false);
        if (s.isEmpty() && !box->inputMask().isEmpty() && !maskTakes(box, k))
            s = refusedText(t, false, boxTakes(box));
        if (s.isEmpty()) return false;
        k->accept();
        showStatus(box, s);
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
