#pragma once
// Minutes played per player of a line-up, from his flags and minutes, the match length and, for a
// player who came on and went off, the substitutions of the match.
#include "matchreports/report/lineup_logic.h"

#include <QStringList>

namespace bericht {

// Sets Eingesetzt where a substitution, leaving or a goal shows that the player played, and
// Minuten of every player row (0 for a player who did not play). A result below 0 or above the
// match length gives 0 and the player's name in the returned list. With match length 0 the
// minutes stay empty; for other matches ("F") nothing changes.
QStringList MinutenBerechnen(Aufstellung& zeilen, const QVector<Wechsel>& wechsel, int spieldauer, QChar planTyp);

} // namespace bericht
