#pragma once
// A colour combo box: the default colours with a swatch each, any other colour as a custom
// entry, and the colour dialog on the right mouse button (hint "rechte Maustaste öffnet
// Farb-Auswahl"). Values are the stored colour values (ui::TColor, 0x00BBGGRR).
//
//   cmb->setColorValue(StandardHintergrund);  ... StandardHintergrund = cmb->colorValue();
#include "platform/ui/colors.h"

#include <QComboBox>
#include <functional>

namespace widgets {

class ColourCombo : public QComboBox {
    Q_OBJECT
public:
    explicit ColourCombo(QWidget* parent = nullptr);

    ui::TColor colorValue() const;
    QColor selectedColor() const { return ui::color(colorValue()); }
    // Chooses the entry of that colour; a colour not in the list is added as a custom entry.
    void setColorValue(ui::TColor value);

    // Opens the colour dialog (the right mouse button does it); a chosen colour is selected.
    void pickColor();

    // The dialog used by pickColor(): production QColorDialog; tests put their own answer here.
    using Picker = std::function<QColor(const QColor& initial, QWidget* parent)>;
    static void setPicker(Picker picker);

signals:
    void colorChanged(ui::TColor value);

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    int addColour(const QString& name, ui::TColor value);
};

} // namespace widgets
