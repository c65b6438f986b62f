#pragma once
// The look shared by the pages of the match-report window.
class QLabel;
namespace widgets {
class Grid;
}

namespace bericht {

// The title strip of a floating panel: title colour, white bold text.
void titelLeiste(QLabel* titel);

// The current cell is drawn in its own colour with a dark frame, so a flag colour under it
// (blue, aqua, red) stays visible and a free row does not look marked.
void aktuelleZelleAlsRahmen(widgets::Grid* grid);

} // namespace bericht
