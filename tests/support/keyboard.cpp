#include "tests/support/keyboard.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace testsupport::keyboard {

namespace {

enum class Level { Plain, Shift, AltGr };

// A key of the German layout: what it gives plain, with Shift and with AltGr (0 for nothing).
struct LayoutKey {
    char16_t plain, shift, altGr;
};

// The German PC layout, its dead keys (^, ´, `) left out: they type nothing by themselves.
constexpr LayoutKey kLayout[] = {
    {u'1', u'!', u'¹'},  {u'2', u'"', u'²'}, {u'3', u'§', u'³'}, {u'4', u'$', 0},    {u'5', u'%', 0},
    {u'6', u'&', 0},     {u'7', u'/', u'{'}, {u'8', u'(', u'['}, {u'9', u')', u']'}, {u'0', u'=', u'}'},
    {u'ß', u'?', u'\\'}, {u'q', u'Q', u'@'}, {u'e', u'E', u'€'}, {u'm', u'M', u'µ'}, {u'ü', u'Ü', 0},
    {u'+', u'*', u'~'},  {u'ö', u'Ö', 0},    {u'ä', u'Ä', 0},    {u'#', u'\'', 0},   {u'<', u'>', u'|'},
    {u',', u';', 0},     {u'.', u':', 0},    {u'-', u'_', 0},    {u' ', 0, 0},
};

struct Place {
    QChar plain; // what the key gives without a modifier: its release carries it
    Level level;
};

const QHash<QChar, Place>& places() {
    static const QHash<QChar, Place> table = [] {
        QHash<QChar, Place> t;
        for (const LayoutKey& k : kLayout) {
            t.insert(QChar(k.plain), {QChar(k.plain), Level::Plain});
            if (k.shift) t.insert(QChar(k.shift), {QChar(k.plain), Level::Shift});
            if (k.altGr) t.insert(QChar(k.altGr), {QChar(k.plain), Level::AltGr});
        }
        for (char16_t c = u'a'; c <= u'z'; ++c) {
            if (t.contains(QChar(c))) continue;
            t.insert(QChar(c), {QChar(c), Level::Plain});
            t.insert(QChar(c).toUpper(), {QChar(c), Level::Shift});
        }
        return t;
    }();
    return table;
}

// The Qt key of a character key: the character's capital (as Qt makes it from the key symbol).
int keyOf(QChar c) {
    return c.toUpper().unicode();
}

KeyStroke down(int key, Qt::KeyboardModifiers mods, const QString& text = QString()) {
    return {QEvent::KeyPress, key, mods, text};
}
KeyStroke up(int key, Qt::KeyboardModifiers mods, const QString& text = QString()) {
    return {QEvent::KeyRelease, key, mods, text};
}

// The text a non-character key carries.
QString textOf(Qt::Key key) {
    switch (key) {
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Delete:
        return QStringLiteral("\x7f");
    case Qt::Key_Space:
        return QStringLiteral(" ");
    default:
        return QString();
    }
}

// The modifier keys held for `mods`, in the order they are pressed.
QList<QPair<int, Qt::KeyboardModifier>> modifierKeys(Qt::KeyboardModifiers mods) {
    QList<QPair<int, Qt::KeyboardModifier>> keys;
    if (mods & Qt::ControlModifier) keys.append({Qt::Key_Control, Qt::ControlModifier});
    if (mods & Qt::AltModifier) keys.append({Qt::Key_Alt, Qt::AltModifier});
    if (mods & Qt::ShiftModifier) keys.append({Qt::Key_Shift, Qt::ShiftModifier});
    if (mods & Qt::GroupSwitchModifier) keys.append({Qt::Key_AltGr, Qt::GroupSwitchModifier});
    return keys;
}

// Presses the modifiers, the key, then releases the modifiers before the key, as xdotool does:
// the key's release carries no modifier and the key's plain text.
QList<KeyStroke> chord(int key, Qt::KeyboardModifiers mods, const QString& pressText,
                       const QString& releaseText, int releaseKey) {
    QList<KeyStroke> out;
    Qt::KeyboardModifiers held;
    const auto keys = modifierKeys(mods);
    for (const auto& [k, m] : keys) {
        held |= m;
        out << down(k, held);
    }
    out << down(key, mods, pressText);
    for (const auto& [k, m] : keys) {
        held &= ~Qt::KeyboardModifiers(m);
        out << up(k, held);
    }
    out << up(releaseKey, Qt::NoModifier, releaseText);
    return out;
}

// The keyboard types into the active window: keys for a window make it the active one, as the
// user's click into it does (the window system's activation would come later, or not at all
// offscreen once a popup has closed).
void activate(QWidget* anchor) {
    if (QApplication::activePopupWidget() || QWidget::keyboardGrabber()) return;
    QWidget* w = anchor->window();
    if (QApplication::activeWindow() == w || !w->isVisible()) return;
    w->activateWindow();
    QApplication::setActiveWindow(w);
}

QWidget* receiver(QWidget* anchor) {
    if (QWidget* g = QWidget::keyboardGrabber()) return g;
    if (QWidget* p = QApplication::activePopupWidget()) return p->focusWidget() ? p->focusWidget() : p;
    QWidget* w = anchor->window();
    return w->focusWidget() ? w->focusWidget() : w;
}

} // namespace

QString describe(const KeyStroke& s) {
    QString text;
    for (const QChar c : s.text)
        text += c.isPrint() ? QString(c) : QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    return QStringLiteral("%1 0x%2 mods 0x%3 \"%4\"")
        .arg(s.type == QEvent::KeyPress ? QStringLiteral("P") : QStringLiteral("R"))
        .arg(s.key, 0, 16)
        .arg(uint(s.modifiers), 0, 16)
        .arg(text);
}

QList<KeyStroke> strokes(const QString& text) {
    QList<KeyStroke> out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // A character beyond the first plane (an emoji) is one key with both halves as its text.
            const QString both = text.mid(i, 2);
            const int key = int(QChar::surrogateToUcs4(c, text.at(i + 1)));
            out << down(key, Qt::NoModifier, both) << up(key, Qt::NoModifier, both);
            ++i;
            continue;
        }
        const auto it = places().constFind(c);
        if (it == places().constEnd()) {
            // X types a character its keymap lacks on a spare key mapped to it for the moment.
            out << down(keyOf(c), Qt::NoModifier, QString(c)) << up(keyOf(c), Qt::NoModifier, QString(c));
            continue;
        }
        const Qt::KeyboardModifiers mods = it->level == Level::Shift   ? Qt::ShiftModifier
                                           : it->level == Level::AltGr ? Qt::GroupSwitchModifier
                                                                       : Qt::NoModifier;
        out << chord(keyOf(c), mods, QString(c), QString(it->plain), keyOf(it->plain));
    }
    return out;
}

QList<KeyStroke> strokes(Qt::Key key, Qt::KeyboardModifiers mods) {
    const bool character = key >= 0x20 && key <= 0xff;
    if (key == Qt::Key_Tab && (mods & Qt::ShiftModifier)) // Qt names the key Backtab while Shift is held
        return chord(Qt::Key_Backtab, mods, QString(), textOf(Qt::Key_Tab), Qt::Key_Tab);
    if (key == Qt::Key_Backtab) return strokes(Qt::Key_Tab, mods | Qt::ShiftModifier);
    if (!character) {
        const QString text = textOf(key);
        QList<KeyStroke> out = chord(key, mods, (mods & Qt::ControlModifier) ? QString() : text, text, key);
        if (key == Qt::Key_Enter) { // the keypad's Enter is a keypad key, held or not
            for (KeyStroke& s : out)
                if (s.key == Qt::Key_Enter) s.modifiers |= Qt::KeypadModifier;
        }
        return out;
    }
    const QChar plain = QChar(char16_t(key)).toLower();
    QString pressText(plain);
    if (mods & Qt::ControlModifier)
        pressText =
            plain.isLetter() && plain.unicode() < 0x80 ? QString(QChar(char16_t(key & 0x1f))) : QString();
    else if (mods & Qt::ShiftModifier)
        pressText = QString(plain.toUpper());
    return chord(key, mods, pressText, QString(plain), key);
}

void send(QWidget* anchor, const QList<KeyStroke>& events) {
    QPointer<QWidget> guard(anchor);
    activate(anchor);
    for (const KeyStroke& s : events) {
        if (!guard) return; // a key closed the window
        QWidget* to = receiver(anchor);
        // A modifier key's event carries the state before it, as X reports it; QKeyEvent turns
        // that into the state after.
        Qt::KeyboardModifiers state = s.modifiers;
        for (const auto& [k, m] : modifierKeys(Qt::KeyboardModifiers(~0u)))
            if (s.key == k) state ^= m;
        QKeyEvent e(s.type, s.key, state, s.text);
        QSpontaneKeyEvent::setSpontaneous(&e);
        // A shortcut takes the press before the focus widget sees it, as in the program.
        if (s.type == QEvent::KeyPress &&
            qt_sendShortcutOverrideEvent(to, e.timestamp(), s.key, s.modifiers, s.text))
            continue;
        QApplication::instance()->notify(to, &e);
    }
}

void focusInto(QWidget* box) {
    activate(box);
    // A box whose part holds the keyboard (a grid's open cell editor) keeps it.
    const QWidget* f = QApplication::focusWidget();
    if (box->hasFocus() || (f && box->isAncestorOf(f))) return;
    box->setFocus(Qt::MouseFocusReason);
}

void typeText(QWidget* anchor, const QString& text) {
    send(anchor, strokes(text));
}

void press(QWidget* anchor, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    send(anchor, strokes(key, modifiers));
}

} // namespace testsupport::keyboard
