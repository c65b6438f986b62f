#pragma once
// Which of a player's entries in a competition's register (StSpieler.DB) names him, for every list
// that shows players by their register name.
#include <QString>

namespace registernamen {

// His first entry (by LfdNr) that has a name or a first name, else his first entry. An SQL select
// over `stSpieler` (the register table as the caller's statement names it) with one parameter, the
// plan, giving `StammNr` and `Erste`, the LfdNr of that entry, one row per player; callers join it
// to the register on LfdNr.
QString eintraegeSql(const QString& stSpieler);

} // namespace registernamen
