#pragma once
// The program's own pitch picture: the default background of the graphic match report (shipped
// as "Platz.JPG") and the picture the window shows when no background file can be read.
#include <QImage>
#include <QSize>

namespace bericht {

inline constexpr QSize kPlatzGroesse{790, 430};

// A football pitch seen from above, lengthwise, in mown stripes with white markings.
QImage platzBild(const QSize& groesse = kPlatzGroesse);

} // namespace bericht
