#pragma once
// What a goals box and the extra text of a game mean wherever results are entered: the results
// entry, the results service and the cup results.
#include <QString>

namespace ergebnismarken {

// "X" in a goals box (any case, blanks around it): decided without a score.
bool istX(const QString& s);

// The extra text that stays when a result replaces the stored one: the "Wertung" that marked a
// stored decision without a score goes once the game holds no such decision any more; every other
// text stays as the user left it.
QString zusatzNachErgebnis(const QString& zusatz, bool vorherOhneErgebnis, bool jetztOhneErgebnis);

} // namespace ergebnismarken
