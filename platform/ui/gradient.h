#pragma once
// The gradient fill the chart windows offer for their backgrounds: seven directions, one of them
// radial from the middle.
//
//   chart->setBackgroundBrush(ui::gradientBrush(start, ende, cmbAusrichtung->currentIndex()));
#include <QBrush>
#include <QColor>
#include <QStringList>

namespace ui {

// The directions in the order the "Ausrichtung" lists show them ("unten -> oben" … "oben -> unten").
const QStringList& gradientDirections();
// A fill from `start` to `end` in `direction` (an index of gradientDirections(); "zentriert" is
// radial from the middle), relative to the shape it fills.
QBrush gradientBrush(const QColor& start, const QColor& end, int direction);

} // namespace ui
