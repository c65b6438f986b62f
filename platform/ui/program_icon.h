#pragma once
// The program's icon: a ball on a pitch, drawn in code at any size. The windows show it, and the
// build writes it as "ZELTRA6.png" into the program folder for the desktop entry.
#include <QImage>

namespace ui {

QImage programIcon(int size);

} // namespace ui
