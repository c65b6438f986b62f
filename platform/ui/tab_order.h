#pragma once
// The one tab order of every window: Tab goes through the inputs in the order the user sees
// them, built from the layouts (a form row by row, a grid row by row and in a row cell by cell,
// where an item spans rows first what stands left of it, then it, then what stands right of it,
// a box in its order, a nested layout whole where it stands) and, for controls placed without
// a layout, row by row from the top and in a row from the left. Only what Tab can reach now is
// in it: shown and not cut off by a closed panel, enabled, taking focus by Tab (each box of a
// group of independent choices). The window bases move the focus by it.
#include <QList>

class QWidget;

namespace ui {

QList<QWidget*> tabChain(QWidget* window);

// Moves the focus from the focused input of `window` to the next (previous) of its chain, round
// at the ends; false when the chain is empty.
bool focusNextInTabChain(QWidget* window, bool next);

} // namespace ui
