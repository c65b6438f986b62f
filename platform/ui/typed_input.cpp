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
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextEdit>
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

// What a masked box holds after `what` is typed at its cursor (over its selection), as the mask
// takes it: a character fills the next place it fits, over what the box shows there. `taken` is
// false when the mask refuses one of the characters.
QString maskedAfter(const QLineEdit* box, const QString& what, bool* taken) {
    QLineEdit probe;
    probe.setInputMask(box->inputMask());
    probe.setText(box->text());
    if (box->hasSelectedText()) {
        probe.setSelection(box->selectionStart(), int(box->selectedText().size()));
        probe.del();
    } else {
        probe.setCursorPosition(box->cursorPosition());
    }
    bool abgelehnt = false;
    QObject::connect(&probe, &QLineEdit::inputRejected, &probe, [&abgelehnt] { abgelehnt = true; });
    for (const QChar c : what) {
        const QString vorher = probe.text();
        const int stelle = probe.cursorPosition();
        probe.insert(QString(c));
        // A blank the mask has no place for changes nothing and is no refusal.
        if (!c.isSpace() && probe.text() == vorher && probe.cursorPosition() == stelle) abgelehnt = true;
        if (abgelehnt) break;
    }
    if (taken) *taken = !abgelehnt;
    return probe.text();
}

bool maskTakes(const QLineEdit* box, const QString& what) {
    bool taken = false;
    maskedAfter(box, what, &taken);
    return taken;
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

namespace {

QString fremdSatz(const QString& fremd) {
    return QStringLiteral("Das Zeichen „%1“ (%2) wurde nicht übernommen: die Dateien des Programms können es "
                          "nicht speichern. Geben Sie den Text ohne dieses Zeichen ein.")
        .arg(fremd, codePoint(fremd));
}

QString laengeSatz(const QString& what, const QString& result, int grenze, bool pasted) {
    if (pasted)
        return QStringLiteral(
                   "Der eingefügte Text \"%1\" wurde nicht übernommen: dieses Feld nimmt höchstens %2 "
                   "Zeichen, mit ihm wären es %3. Kürzen Sie den Text vor dem Einfügen.")
            .arg(zitat(what))
            .arg(grenze)
            .arg(result.size());
    return QStringLiteral("„%1“ ist zu lang: dieses Feld nimmt höchstens %2 Zeichen. Kürzen Sie den Text.")
        .arg(zitat(result))
        .arg(grenze);
}

} // namespace

QString inputRefusal(const QLineEdit* box, const QString& what, const QString& result, bool pasted) {
    const QString fremd = text::firstOutsideCp1252(what);
    if (!fremd.isEmpty()) return fremdSatz(fremd);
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
        return laengeSatz(what, result, grenze, pasted);
    }
    if (const QValidator* v = box->validator()) {
        QString probe = result;
        int pos = int(probe.size());
        if (v->validate(probe, pos) == QValidator::Invalid)
            return refusedText(pasted ? what : result, pasted, boxTakes(box));
    }
    return {};
}

QString textRefusal(const QWidget* memo, const QString& what, bool pasted) {
    const QString fremd = text::firstOutsideCp1252(what);
    if (!fremd.isEmpty()) return fremdSatz(fremd);
    const int grenze = memo->property(maxLengthProperty).toInt();
    if (grenze <= 0) return {};
    QString text;
    QTextCursor c;
    if (auto* p = qobject_cast<const QPlainTextEdit*>(memo)) {
        text = p->toPlainText();
        c = p->textCursor();
    } else if (auto* t = qobject_cast<const QTextEdit*>(memo)) {
        text = t->toPlainText();
        c = t->textCursor();
    } else {
        return {};
    }
    QString result = text;
    const int ab = c.selectionStart();
    result.replace(ab, c.selectionEnd() - ab,
                   QString(what).replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    if (result.size() <= grenze) return {};
    // A text stored longer than the box takes may still be shortened.
    if (result.size() <= text.size()) return {};
    return laengeSatz(what, result, grenze, pasted);
}

namespace {

// The text typed into a box since it began: the first character key after the box got the focus,
// a click into it, a key that types no character or a change the keys did not make begins it.
struct Getippt {
    QPointer<QLineEdit> box;
    QString vorher; // what the box held before
    int stelle = 0;
    int auswahlAb = -1;
    int auswahlLaenge = 0;
    QString text;     // the keys typed
    QString erwartet; // what the box holds after them
};
Getippt g_getippt;

// A box whose value is taken as a whole (a number, a date, a pattern): a refused key refuses what
// was typed into it, not only the key.
bool nimmtGanz(const QLineEdit* box) {
    return !box->inputMask().isEmpty() || box->validator() || !boxTakes(box).isEmpty();
}

} // namespace

void typedBegins(QLineEdit* box) {
    if (g_getippt.box == box && box->text() == g_getippt.erwartet) return;
    g_getippt = {box, box->text(), box->cursorPosition(), -1, 0, QString(), box->text()};
    if (box->hasSelectedText()) {
        g_getippt.auswahlAb = box->selectionStart();
        g_getippt.auswahlLaenge = int(box->selectedText().size());
    }
}

void typedTaken(QLineEdit* box, const QString& typed, const QString& now) {
    if (g_getippt.box != box) typedBegins(box);
    g_getippt.text += typed;
    g_getippt.erwartet = now;
}

void typedEnds(const QLineEdit* box) {
    if (!box || g_getippt.box == box) g_getippt = {};
}

void refuseTyped(QLineEdit* box, const QString& sentence, const QString& typed) {
    if (sentence.isEmpty()) return;
    // A character the files cannot hold, a blank, or a free text at its length: only the key is
    // refused.
    if (g_getippt.box == box && box->text() == g_getippt.erwartet && !g_getippt.text.isEmpty() &&
        text::firstOutsideCp1252(typed).isEmpty() && !typed.trimmed().isEmpty() && nimmtGanz(box)) {
        const Getippt g = g_getippt;
        box->setText(g.vorher);
        if (g.auswahlAb >= 0)
            box->setSelection(g.auswahlAb, g.auswahlLaenge);
        else
            box->setCursorPosition(g.stelle);
    }
    g_getippt = {};
    showStatus(box, sentence);
}

namespace {

bool inOurWindow(const QWidget* w) {
    const QWidget* top = w->window();
    return qobject_cast<const Window*>(top) || qobject_cast<const MainWindowBase*>(top);
}

// The line edit a key or paste event on `o` ends in.
QLineEdit* lineOf(QObject* o) {
    QLineEdit* box = nullptr;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(o))
        box = spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    else if (auto* combo = qobject_cast<QComboBox*>(o))
        box = combo->lineEdit();
    else if (auto* le = qobject_cast<QLineEdit*>(o);
             le && !qobject_cast<QAbstractSpinBox*>(le->parentWidget()))
        box = le; // a spin box's own edit gets its events through the spin box
    return box;
}

// The multi-line box an event on `o` (the box or its viewport) ends in, when the rule applies.
QWidget* memoOf(QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return nullptr;
    QWidget* memo = nullptr;
    for (QWidget* kandidat : {w, w->parentWidget()}) {
        if (auto* p = qobject_cast<QPlainTextEdit*>(kandidat);
            p && (kandidat == w || p->viewport() == w) && !p->isReadOnly())
            memo = p;
        else if (auto* t = qobject_cast<QTextEdit*>(kandidat);
                 t && (kandidat == w || t->viewport() == w) && !t->isReadOnly())
            memo = t;
        if (memo || !kandidat) break;
    }
    if (!memo || !memo->isEnabled() || memo->property(ownInputRuleProperty).toBool() || !inOurWindow(memo))
        return nullptr;
    return memo;
}

void memoPaste(QWidget* memo) {
    if (auto* p = qobject_cast<QPlainTextEdit*>(memo))
        p->paste();
    else if (auto* t = qobject_cast<QTextEdit*>(memo))
        t->paste();
}

// Keys that only change what the next key types.
bool nurUmschalter(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr ||
           key == Qt::Key_Meta || key == Qt::Key_Super_L || key == Qt::Key_Super_R ||
           key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_Mode_switch;
}

// The line edit a key or paste event on `o` ends in, when the rule applies to it.
QLineEdit* boxOf(QObject* o) {
    QLineEdit* box = lineOf(o);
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
        if (m_weiter) return false;
        // What ends a typed text, in every box: the focus comes or goes, a click, a key that
        // types nothing.
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut ||
            e->type() == QEvent::MouseButtonPress) {
            auto* le = qobject_cast<QLineEdit*>(o);
            if (le || (le = lineOf(o))) typedEnds(le);
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const QString t = k->text();
            if (!nurUmschalter(k->key()) &&
                (t.isEmpty() || !(t.at(0).isPrint() || t.at(0).isHighSurrogate())))
                if (QLineEdit* le = lineOf(o)) typedEnds(le);
        }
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
        if (QWidget* memo = memoOf(o)) return memoEvent(memo, e);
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
            refuseTyped(box, s, im->commitString());
            return true;
        }
        default:
            return false;
        }
    }

private:
    // A multi-line box: what is typed or pasted is taken whole or refused with a sentence; the
    // box itself puts a taken text in.
    static bool memoEvent(QWidget* memo, QEvent* e) {
        const auto refuse = [memo](const QString& was, bool pasted) {
            const QString s = textRefusal(memo, was, pasted);
            if (s.isEmpty()) return false;
            showStatus(memo, s);
            return true;
        };
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->matches(QKeySequence::Paste)) {
                const QString t = QApplication::clipboard()->text();
                if (refuse(t, true)) {
                    k->accept();
                    return true;
                }
                return false;
            }
            const bool kuerzel = (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
                                 !(k->modifiers() & Qt::AltModifier);
            QString t = k->text();
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) t = QStringLiteral("\n");
            if (kuerzel || t.isEmpty() ||
                !(t.at(0).isPrint() || t.at(0).isHighSurrogate() || t == QLatin1String("\n")))
                return false;
            if (!refuse(t, false)) return false;
            k->accept();
            return true;
        }
        case QEvent::InputMethod: {
            auto* im = static_cast<QInputMethodEvent*>(e);
            return !im->commitString().isEmpty() && refuse(im->commitString(), false);
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            if (!d->mimeData()->hasText() || !refuse(d->mimeData()->text(), true)) return false;
            d->setDropAction(Qt::IgnoreAction);
            d->accept();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() != Qt::MiddleButton || !QApplication::clipboard()->supportsSelection() ||
                !refuse(QApplication::clipboard()->text(QClipboard::Selection), true))
                return false;
            m->accept();
            return true;
        }
        case QEvent::ContextMenu: {
            auto* c = static_cast<QContextMenuEvent*>(e);
            QMenu* m = nullptr;
            if (auto* p = qobject_cast<QPlainTextEdit*>(memo))
                m = p->createStandardContextMenu(p->viewport()->mapFromGlobal(c->globalPos()));
            else if (auto* t = qobject_cast<QTextEdit*>(memo))
                m = t->createStandardContextMenu(t->viewport()->mapFromGlobal(c->globalPos()));
            if (!m) return false;
            m->setAttribute(Qt::WA_DeleteOnClose);
            for (QAction* a : m->actions()) {
                if (a->objectName() != QLatin1String("edit-paste")) continue;
                disconnect(a, &QAction::triggered, nullptr, nullptr);
                QPointer<QWidget> ziel(memo);
                connect(a, &QAction::triggered, memo, [ziel] {
                    if (!ziel) return;
                    const QString s = textRefusal(ziel, QApplication::clipboard()->text(), true);
                    if (s.isEmpty())
                        memoPaste(ziel);
                    else
                        showStatus(ziel, s);
                });
                break;
            }
            m->popup(c->globalPos());
            return true;
        }
        default:
            return false;
        }
    }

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
            refuseTyped(box, inputRefusal(box, t, danach, false), t);
            return true;
        }
        typedBegins(box);
        QString s = inputRefusal(box, t, danach, false);
        if (s.isEmpty()) {
            typedTaken(box, t, box->inputMask().isEmpty() ? danach : maskedAfter(box, t, nullptr));
            return false;
        }
        // The window's own key filters may act on the key first (a box that starts afresh with the
        // first key): the key goes its way, and a key the box then did not take is said.
        const QString vorher = box->text();
        const int stelle = box->cursorPosition();
        const int gesagt = saidCount();
        QStatusBar* zeile = statusLine(box);
        const QString gezeigt = zeile ? zeile->currentMessage() : QString();
        QPointer<QLineEdit> b(box);
        m_weiter = true;
        QCoreApplication::sendEvent(o, k);
        m_weiter = false;
        if (!b) return true;
        // A window that said why itself keeps its word.
        if (b->text() == vorher && b->cursorPosition() == stelle && saidCount() == gesagt &&
            (!zeile || zeile->currentMessage() == gezeigt))
            refuseTyped(b, s, t);
        else
            typedTaken(b, t, b->text());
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
