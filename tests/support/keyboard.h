#pragma once
// The one keyboard of the tests: the key events a PC keyboard with the German layout sends under
// X, event by event as the X server delivers them to Qt. Shift (or AltGr) is pressed before a
// character that needs it and released before the character's own release, which then carries
// the key's plain character, as xdotool sends them; the modifiers ride on the character's own
// events. Every event goes to the focus widget of the window at that moment (or the open popup)
// through QApplication::notify, so Tab and Shift+Tab move the focus as Qt moves it, and the
// release of Tab reaches the box the focus went to.
//
//   testsupport::keyboard::focusInto(box);        // as a click into the box that keeps its cursor
//   testsupport::keyboard::typeText(box, "Ölper SV");
//   testsupport::keyboard::press(box, Qt::Key_Tab);
//   QCOMPARE(testsupport::keyboard::strokes("S"), (QList<KeyStroke>{...}));
#include <QEvent>
#include <QList>
#include <QString>

class QWidget;

namespace testsupport::keyboard {

struct KeyStroke {
    QEvent::Type type; // QEvent::KeyPress or QEvent::KeyRelease
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool operator==(const KeyStroke&) const = default;
};
QString describe(const KeyStroke& s); // "P 0x53 Shift \"S\"", for a failing comparison

// The events that typing `text` sends. A character the German layout has no key for (outside
// Windows-1252 say) comes as X sends a character its keymap lacks: one key carrying it.
QList<KeyStroke> strokes(const QString& text);
// The events of one key with modifiers held (Qt::Key_Tab with Shift is Shift+Tab).
QList<KeyStroke> strokes(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Sends the events to whatever has the keyboard in the window of `anchor` at each event: the
// keyboard grabber, the open popup's focus widget, the window's focus widget, else the window.
void send(QWidget* anchor, const QList<KeyStroke>& events);

// Gives `box` the keyboard as a click into it does, leaving its cursor and selection where they
// are; nothing when it or a part of it (a grid's cell editor) has the focus already. Its window is activated
// first when it is not.
void focusInto(QWidget* box);
// Types into whatever has the keyboard in the window of `anchor`.
void typeText(QWidget* anchor, const QString& text);
void press(QWidget* anchor, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace testsupport::keyboard
