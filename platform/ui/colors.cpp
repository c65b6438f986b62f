#include "platform/ui/colors.h"

#include <QPalette>
#include <QWidget>

namespace ui {

namespace {
QRgb systemColour(int index) {
    switch (index) {
    case 0: // scroll bar
        return qRgb(200, 200, 200);
    case 1: // desktop
        return qRgb(0, 0, 0);
    case 2: // active caption
        return qRgb(153, 180, 209);
    case 3: // inactive caption
        return qRgb(191, 205, 219);
    case 4: // menu
        return qRgb(240, 240, 240);
    case 5: // window
        return qRgb(255, 255, 255);
    case 6: // window frame
        return qRgb(100, 100, 100);
    case 7:  // menu text
    case 8:  // window text
    case 9:  // caption text
    case 18: // button text
    case 23: // info text
        return qRgb(0, 0, 0);
    case 13: // highlight
        return qRgb(0, 120, 215);
    case 14: // highlight text
        return qRgb(255, 255, 255);
    case 15: // button face
        return qRgb(240, 240, 240);
    case 16: // button shadow
        return qRgb(160, 160, 160);
    case 17: // grey text
        return qRgb(109, 109, 109);
    case 20: // button highlight
        return qRgb(255, 255, 255);
    case 21: // 3D dark shadow
        return qRgb(105, 105, 105);
    case 22: // 3D light
        return qRgb(227, 227, 227);
    case 24: // info background
        return qRgb(255, 255, 225);
    default:
        return qRgb(240, 240, 240);
    }
}
} // namespace

void setBackground(QWidget* w, TColor value) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, color(value));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QColor color(TColor value) {
    const quint32 v = quint32(value);
    if (v & 0x80000000u) return QColor(systemColour(int(v & 0xFF)));
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

TColor colorValue(const QColor& c) {
    const QColor rgb = c.toRgb();
    return TColor(rgb.red()) | (TColor(rgb.green()) << 8) | (TColor(rgb.blue()) << 16);
}

} // namespace ui
