#pragma once
// A named push button with the extras some windows give it as it is made: a picture of the shared
// list, a toggle state, a hint. The plain one is ui::namedButton (platform/ui/window.h).
//
//   btnSpieler = ui::namedButton("Spieler", "btnSpieler", this, ui::ButtonExtras().withPicture(12));
#include <QString>

class QPushButton;
class QWidget;

namespace ui {

struct ButtonExtras {
    int picture = -1;       // index of the shared button pictures; -1: none
    bool checkable = false; // a toggle button
    QString hint;           // "short|long" as setHint takes it; empty: none

    ButtonExtras& withPicture(int index) {
        picture = index;
        return *this;
    }
    ButtonExtras& asToggle(bool on = true) {
        checkable = on;
        return *this;
    }
    ButtonExtras& withHint(const QString& text) {
        hint = text;
        return *this;
    }
};

QPushButton* namedButton(const QString& text, const QString& name, QWidget* parent, const ButtonExtras& extras);

} // namespace ui
