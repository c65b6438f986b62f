#include "platform/widgets/edits.h"

#include "platform/text/cp1252.h"
#include "platform/ui/prompt.h"
#include "platform/ui/status_line.h"
#include "platform/ui/typed_input.h"
#include "platform/ui/window.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTimer>

namespace widgets {

void Edit::setColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    setPalette(p);
}

QColor Edit::color() const {
    return palette().color(QPalette::Base);
}

int inputBoxWidth(const QLineEdit* e, int chars, int extra) {
    return e->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 10 + extra;
}

QSize Edit::minimumSizeHint() const {
    QSize s = QLineEdit::minimumSizeHint();
    s.setWidth(qMax(s.width(), inputBoxWidth(this, qMin(10, maxLength()), 0)));
    return s;
}

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
    setProperty(ui::ownInputRuleProperty, true);
}

void Edit::setPasteRule(PasteRule r) {
    m_pasteRule = std::move(r);
    // What it says names what the box takes for a refused key too.
    setProperty(ui::takesProperty, m_pasteRule.says);
}

void Edit::setShortForm(QChar key, const QString& text) {
    m_kurzformen.insert(key.toLower(), text);
}

namespace {

// The texts of the window's boxes: a key that the hooks swallow and that changes none of them
// was refused.
QStringList texteImFenster(QWidget* box) {
    QStringList t;
    for (const QLineEdit* e : box->window()->findChildren<QLineEdit*>())
        t << e->text();
    return t;
}

// What the window has said so far: a sentence the window says itself replaces the box's own.
struct Gesagt {
    int anzahl;
    QString zeile;
    explicit Gesagt(QWidget* box) : anzahl(ui::saidCount()) {
        if (QStatusBar* z = ui::statusLine(box)) zeile = z->currentMessage();
    }
    bool operator==(const Gesagt& o) const { return anzahl == o.anzahl && zeile == o.zeile; }
};

} // namespace

void Edit::sagen(const QString& satz) {
    if (satz.isEmpty() || m_imEinfuegen) return;
    m_abgelehnt = true;
    ui::refuseTyped(this, satz, m_taste);
}

void Edit::tippen(const QString& t) {
    const QString satz = ui::inputRefusal(this, t, ui::textWithInsert(this, t), false);
    if (!satz.isEmpty()) {
        sagen(satz);
        return;
    }
    insert(t);
}

void Edit::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste)) {
        e->accept();
        if (!isReadOnly()) einfuegen(QApplication::clipboard()->text());
        return;
    }
    // Ctrl with a key is a shortcut (copy, select all), not a typed character.
    const bool kuerzel =
        (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && !(e->modifiers() & Qt::AltModifier);
    const QString getippt = kuerzel || isReadOnly() ? QString() : e->text();
    const bool zeichen = !getippt.isEmpty() && (getippt.at(0).isPrint() || getippt.at(0).isHighSurrogate());
    // The typed text goes on with a character the box takes (a refusal puts back what it held
    // before the text began).
    m_taste = getippt;
    m_abgelehnt = false;
    const bool notieren = zeichen && !m_imEinfuegen;
    if (notieren) ui::typedBegins(this);
    struct Notiz {
        QPointer<Edit> box;
        QString taste;
        bool an;
        ~Notiz() {
            if (an && box && !box->m_abgelehnt) ui::typedTaken(box, taste, box->text());
        }
    } notiz{this, getippt, notieren};
    if (zeichen && !text::firstOutsideCp1252(getippt).isEmpty()) {
        e->accept();
        sagen(ui::inputRefusal(this, getippt, ui::textWithInsert(this, getippt), false));
        return;
    }
    // A short form filled by the key before gives way to what is typed on.
    const QString kurzTaste = m_kurzTaste;
    m_kurzTaste.clear();
    const bool kurzOffen =
        zeichen && !kurzTaste.isEmpty() && text() == m_kurzformen.value(kurzTaste.at(0).toLower());
    if (m_keyDown) {
        int key = e->key();
        m_keyDown(key, e->modifiers());
        if (key == 0) {
            e->accept();
            return;
        }
    }
    if (m_keyPress && !kuerzel) {
        QChar c;
        if (e->key() == Qt::Key_Backspace)
            c = QChar(8);
        else if (!e->text().isEmpty() && e->text().at(0).isPrint())
            c = e->text().at(0);
        if (!c.isNull()) {
            const QChar original = c;
            const QStringList vorher = zeichen ? texteImFenster(this) : QStringList();
            const Gesagt gesagt(this);
            m_keyPress(c);
            if (c.isNull()) {
                e->accept();
                if (zeichen && texteImFenster(this) == vorher && Gesagt(this) == gesagt)
                    sagen(ui::refusedText(getippt, false, ui::boxTakes(this)));
                return;
            }
            if (c != original) {
                if (c == QChar(8)) {
                    backspace();
                } else {
                    tippen(QString(c));
                }
                e->accept();
                return;
            }
        }
    }
    if (zeichen) {
        if (kurzOffen) {
            const QString neu = kurzTaste + getippt;
            e->accept();
            const QString satz = ui::inputRefusal(this, getippt, neu, false);
            if (satz.isEmpty())
                setText(neu);
            else
                sagen(satz);
            return;
        }
        if (!m_imEinfuegen && getippt.size() == 1 && m_kurzformen.contains(getippt.at(0).toLower()) &&
            text().trimmed().isEmpty()) {
            e->accept();
            setText(m_kurzformen.value(getippt.at(0).toLower()));
            m_kurzTaste = getippt;
            return;
        }
        const QString satz = ui::inputRefusal(this, getippt, ui::textWithInsert(this, getippt), false);
        if (!satz.isEmpty()) {
            e->accept();
            sagen(satz);
            return;
        }
    }
    const QString vorher = text();
    const int stelle = cursorPosition();
    const Gesagt gesagt(this);
    // Typed over a selection, the same text may come back as typed (the same value again).
    const bool ueber = hasSelectedText();
    QPointer<Edit> selbst(this);
    QLineEdit::keyPressEvent(e);
    // A key the box took and the window's handlers then took back without a word (a box that
    // holds nothing for the game shown) is said too.
    if (selbst && zeichen && !ueber && text() == vorher && cursorPosition() == stelle &&
        Gesagt(this) == gesagt)
        sagen(ui::refusedText(getippt, false, QString()));
}

void Edit::inputMethodEvent(QInputMethodEvent* e) {
    const QString t = e->commitString();
    m_taste = t;
    if (!t.isEmpty()) {
        const QString satz = ui::inputRefusal(this, t, ui::textWithInsert(this, t), false);
        if (!satz.isEmpty()) {
            e->accept();
            sagen(satz);
            return;
        }
    }
    QLineEdit::inputMethodEvent(e);
}

void Edit::einfuegen(const QString& text) {
    if (text.isEmpty() || isReadOnly()) return;
    const QString danach = ui::textWithInsert(this, text);
    // The box's own rule first: it names what the box takes.
    if (m_pasteCheck) {
        if (!m_pasteCheck(text, danach)) return;
    } else if (m_pasteRule.takes) {
        if (!m_pasteRule.takes(text, danach)) {
            ui::showStatus(this, pasteRefusedText(text, m_pasteRule.says));
            return;
        }
    } else if (m_keyPress) {
        // Keys that filter without a rule for a whole text: nothing pasted gets past them.
        ui::showStatus(this, pasteRefusedText(text, QStringLiteral("nur getippte Eingaben")));
        return;
    }
    const QString satz = ui::inputRefusal(this, text, danach, true);
    if (!satz.isEmpty()) {
        ui::showStatus(this, satz);
        return;
    }
    // A box that filters nothing takes the text as it stands; one with hooks or a rule types it
    // through its keys (and the window's key filters), which note the change.
    if (!m_keyPress && !m_keyDown && !m_pasteRule.takes && !m_pasteCheck) {
        insert(text);
        return;
    }
    const QString vorher = this->text();
    const int stelle = cursorPosition();
    m_imEinfuegen = true;
    durchTasten(text);
    m_imEinfuegen = false;
    m_kurzTaste.clear();
    ui::typedEnds(this);
    // Keys that took the text otherwise than pasted: it is not taken (a single key may stand for
    // the box's entry, as typed).
    if (text.size() > 1 && this->text() != danach) {
        setText(vorher);
        setCursorPosition(stelle);
        ui::showStatus(this, pasteRefusedText(text, m_pasteRule.says));
    }
}

void Edit::durchTasten(const QString& text) {
    for (const QChar ch : text) {
        if (!ch.isPrint()) continue;
        // Letters and digits carry their key code, as typed keys do; each goes the way of a typed
        // key, through the event filters of the window too.
        const QChar up = ch.toUpper();
        const int key =
            (up.unicode() >= 0x20 && up.unicode() <= 0x7e) ? int(up.unicode()) : int(Qt::Key_unknown);
        QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(this, &ev);
    }
}

Edit::PasteRule scorePaste() {
    return {
        [](const QString& eingefuegt, const QString& danach) {
            static const QRegularExpression ziffern(QStringLiteral("^[0-9]{1,3}$"));
            const QString t = eingefuegt.trimmed();
            return ziffern.match(danach).hasMatch() ||
                   (t.size() == 1 && QStringLiteral("AVX").contains(t.at(0).toUpper()));
        },
        QStringLiteral("nur Tore mit höchstens drei Ziffern oder einen der Buchstaben \"A\", \"V\", \"X\"")};
}

namespace {
// Digits only (no sign, no group separators) within the range.
class ZiffernBereich : public QIntValidator {
public:
    ZiffernBereich(int minimum, int maximum, QObject* parent) : QIntValidator(minimum, maximum, parent) {
        setLocale(QLocale::c());
    }
    State validate(QString& input, int& pos) const override {
        for (const QChar c : std::as_const(input))
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return Invalid;
        return QIntValidator::validate(input, pos);
    }
};
} // namespace

void limitToRange(QLineEdit* box, int minimum, int maximum) {
    // A number box checks the same range when it is left.
    if (auto* n = qobject_cast<NumberEdit*>(box)) n->setRange(std::max(minimum, 0), maximum);
    auto* v = new ZiffernBereich(std::max(minimum, 0), maximum, box);
    box->setValidator(v);
    // What the box said it takes before gives way to the range.
    box->setProperty(ui::takesProperty, QVariant());
    if (auto* e = qobject_cast<Edit*>(box))
        e->setPasteRule({[v](const QString&, const QString& danach) {
                             QString t = danach;
                             int pos = int(t.size());
                             return v->validate(t, pos) != QValidator::Invalid;
                         },
                         ui::boxTakes(box)});
}

Edit::PasteRule digitsPaste(int digits) {
    static const char* const kWorte[] = {"", "einer", "zwei", "drei", "vier", "fünf", "sechs"};
    const QString wort =
        digits >= 1 && digits <= 6 ? QString::fromUtf8(kWorte[digits]) : QString::number(digits);
    return {[digits](const QString&, const QString& danach) {
                static const QRegularExpression ziffern(QStringLiteral("^[0-9]+$"));
                return ziffern.match(danach).hasMatch() && (digits <= 0 || danach.size() <= digits);
            },
            digits <= 0   ? QStringLiteral("nur Ziffern")
            : digits == 1 ? QStringLiteral("nur eine Zahl mit einer Ziffer")
                          : QStringLiteral("nur eine Zahl mit höchstens %1 Ziffern").arg(wort)};
}

Edit::PasteRule anyTextPaste() {
    return {[](const QString&, const QString&) { return true; }, QString()};
}

QString pasteRefusedText(const QString& pasted, const QString& takes) {
    return ui::refusedText(pasted, true, takes);
}

void Edit::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The standard "Einfügen" entry: by its name where Qt gives one, else by its shortcut text.
    const QString kuerzel =
        QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* a : menu->actions()) {
        if (a->objectName() != QLatin1String("edit-paste") &&
            !(a->text().endsWith(kuerzel) && !kuerzel.trimmed().isEmpty()))
            continue;
        disconnect(a, &QAction::triggered, nullptr, nullptr);
        connect(a, &QAction::triggered, this, [this] {
            if (!isReadOnly()) einfuegen(QApplication::clipboard()->text());
        });
        break;
    }
    menu->popup(e->globalPos());
}

void Edit::dropEvent(QDropEvent* e) {
    e->acceptProposedAction();
    if (isReadOnly() || !e->mimeData()->hasText()) return;
    // Dropped text lands where it is dropped.
    deselect();
    setCursorPosition(cursorPositionAt(e->position().toPoint()));
    einfuegen(e->mimeData()->text());
}

void Edit::mouseReleaseEvent(QMouseEvent* e) {
    // The middle button pastes the selection on X11.
    if (e->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        e->accept();
        if (!isReadOnly()) einfuegen(QApplication::clipboard()->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void Edit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    emit entered();
}

void Edit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    m_exitReason = e->reason();
    emit exited();
}

void Edit::focusOnAfterExit(QWidget* next) {
    if (m_exitReason == Qt::MouseFocusReason || !next) return;
    next->setFocus();
}

namespace {

// Focus that leaves for a message box, a popup or another program is no "leaving the box".
bool userLeaves(const QFocusEvent* e) {
    return e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
}

} // namespace

void refuseInput(QLineEdit* edit, const QString& message) {
    static const char* const kPending = "zeltraRefusalPending";
    if (edit->property(kPending).toBool()) return;
    edit->setProperty(kPending, true);
    // After the event that left the box: a message box inside a focus change loses clicks.
    QTimer::singleShot(0, edit, [edit, message] {
        if (edit->isVisible()) {
            ui::message(message);
            if (edit->isVisible()) {
                edit->setFocus(Qt::OtherFocusReason);
                edit->selectAll();
            }
        }
        edit->setProperty(kPending, false);
    });
}

TimeEdit::TimeEdit(QWidget* parent) : Edit(parent) {
    // "hh:mm": a key typed into a full box is refused with a word, not added to a time.
    setMaxLength(5);
    setProperty(ui::takesProperty, QStringLiteral("nur eine Uhrzeit als hh:mm"));
}

QSize TimeEdit::minimumSizeHint() const {
    QSize s = QLineEdit::minimumSizeHint();
    s.setWidth(qMax(s.width(), inputBoxWidth(this, 5, 0)));
    return s;
}

bool TimeEdit::hasValidInput() const {
    return text().trimmed().isEmpty() || time().isValid();
}

bool TimeEdit::checkInput() {
    if (hasValidInput()) return true;
    refuseInput(this, QStringLiteral("„%1“ ist keine gültige Uhrzeit. Geben Sie die Zeit als hh:mm "
                                     "zwischen 00:00 und 23:59 ein.")
                          .arg(text().trimmed()));
    return false;
}

void TimeEdit::focusOutEvent(QFocusEvent* e) {
    // The window's exit handler runs first (it may correct the text); what is still impossible
    // then is refused.
    Edit::focusOutEvent(e);
    if (userLeaves(e)) checkInput();
}

QTime TimeEdit::time() const {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})[:.](\\d{2})\\s*$"));
    const auto m = re.match(text());
    if (!m.hasMatch()) return {};
    return QTime(m.captured(1).toInt(), m.captured(2).toInt());
}

void TimeEdit::setTime(const QTime& t) {
    setText(t.isValid() ? t.toString(QStringLiteral("hh:mm")) : QString());
}

NumberEdit::NumberEdit(QWidget* parent) : Edit(parent) {
    updateValidator();
}

void NumberEdit::setAllowNegative(bool on) {
    m_negative = on;
    updateValidator();
}

void NumberEdit::setRange(int minimum, int maximum) {
    m_min = minimum;
    m_max = maximum;
    m_negative = minimum < 0;
    updateValidator();
}

bool NumberEdit::hasValidInput() const {
    if (isEmpty()) return true;
    bool ok = false;
    const qlonglong v = text().trimmed().toLongLong(&ok);
    return ok && v >= m_min && v <= m_max;
}

bool NumberEdit::checkInput() {
    if (hasValidInput()) return true;
    refuseInput(this, QStringLiteral("Die Zahl „%1“ ist hier nicht möglich. Geben Sie eine Zahl "
                                     "von %2 bis %3 ein.")
                          .arg(text().trimmed())
                          .arg(m_min)
                          .arg(m_max));
    return false;
}

void NumberEdit::focusOutEvent(QFocusEvent* e) {
    // The window's exit handler runs first (it may correct the text); what is still impossible
    // then is refused.
    Edit::focusOutEvent(e);
    if (userLeaves(e)) checkInput();
}

void NumberEdit::updateValidator() {
    const QRegularExpression muster(m_negative ? QStringLiteral("^-?[0-9]*$") : QStringLiteral("^[0-9]*$"));
    setValidator(new QRegularExpressionValidator(muster, this));
    setPasteRule({[muster](const QString&, const QString& danach) { return muster.match(danach).hasMatch(); },
                  m_negative ? QStringLiteral("nur eine ganze Zahl") : QStringLiteral("nur Ziffern")});
}

int NumberEdit::value(int whenEmpty) const {
    bool ok = false;
    const int v = text().trimmed().toInt(&ok);
    return ok ? v : whenEmpty;
}

ScoreEdit::ScoreEdit(QWidget* parent) : Edit(parent) {
    setAlignment(Qt::AlignCenter);
    setMaxLength(3);
}

int ScoreEdit::goals() const {
    bool ok = false;
    const int v = text().trimmed().toInt(&ok);
    return ok && v >= 0 ? v : -1;
}

} // namespace widgets
