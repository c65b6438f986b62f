/*
 * Keeps a colour choice entirely in the combo box: the value sits in the data of the current
 * entry, with no separate field beside it. Setting a value or picking one in the dialog ends in
 * setCurrentIndex, and the index change sends colorChanged. The picker is shared by all boxes of
 * the class.
 */
#include "platform/widgets/colour_combo.h"

#include "platform/ui/hints.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace widgets {

namespace {
ColourCombo::Picker g_picker;

QIcon swatch(const QColor& c) {
    QPixmap pm(24, 14);
    pm.fill(c);
    QPainter p(&pm);
    p.setPen(Qt::black);
    // The pen draws the right and bottom edges one pixel beyond the rectangle's size, so without
    // the -1 the frame would lose them.
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return QIcon(pm);
}
} // namespace

ColourCombo::ColourCombo(QWidget* parent) : QComboBox(parent) {
    struct Named {
        const char* name;
        ui::TColor value;
    };
    static const Named defaults[] = {
        {"Schwarz", ui::clBlack},   {"Kastanienbraun", ui::clMaroon},
        {"Grün", ui::clGreen},      {"Olivgrün", ui::clOlive},
        {"Marineblau", ui::clNavy}, {"Purpur", ui::clPurple},
        {"Blaugrün", ui::clTeal},   {"Grau", ui::clGray},
        {"Silber", ui::clSilver},   {"Rot", ui::clRed},
        {"Hellgrün", ui::clLime},   {"Gelb", ui::clYellow},
        {"Blau", ui::clBlue},       {"Fuchsie", ui::clFuchsia},
        {"Aquamarin", ui::clAqua},  {"Weiß", ui::clWhite},
    };
    for (const Named& n : defaults)
        addColour(QString::fromUtf8(n.name), n.value);
    ui::setHint(this, QStringLiteral("rechte Maustaste öffnet Farb-Auswahl"));
    // Connected after the defaults are added: the first entry put into an empty box becomes
    // current, and that must not send colorChanged.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) { emit colorChanged(colorValue()); });
}

int ColourCombo::addColour(const QString& name, ui::TColor value) {
    addItem(swatch(ui::color(value)), name, QVariant::fromValue<qint64>(value));
    return count() - 1;
}

ui::TColor ColourCombo::colorValue() const {
    // With nothing selected the answer is black, the same as for a chosen black.
    return currentIndex() < 0 ? ui::clBlack : currentData().value<qint64>();
}

void ColourCombo::setColorValue(ui::TColor value) {
    // A system colour is kept as its own entry; plain colours compare by RGB.
    int idx = findData(QVariant::fromValue<qint64>(value));
    if (idx < 0) {
        // A colour of no name shows its RGB values, short enough for the narrow boxes of the settings.
        const QColor rgb = ui::color(value);
        // The new entry stays in the list, so a second call with the value finds it. 0x000080FF
        // reads "RGB 255, 128, 0".
        idx = addColour(QStringLiteral("RGB %1, %2, %3").arg(rgb.red()).arg(rgb.green()).arg(rgb.blue()),
                        value);
    }
    setCurrentIndex(idx);
}

void ColourCombo::setPicker(Picker picker) {
    g_picker = std::move(picker);
}

void ColourCombo::pickColor() {
    const QColor initial = selectedColor();
    const QColor c =
        g_picker ? g_picker(initial, this)
                 : QColorDialog::getColor(initial, this, QString(), QColorDialog::DontUseNativeDialog);
    // A cancelled dialog returns an invalid colour, which leaves the selection alone.
    if (c.isValid()) setColorValue(ui::colorValue(c));
}

void ColourCombo::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        pickColor();
        e->accept();
        return;
    }
    QComboBox::mousePressEvent(e);
}

} // namespace widgets
