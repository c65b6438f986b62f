#pragma once
// The text module's blocks of one match day: results or fixtures, the overall, home and away
// tables, and the combined command with the games of the following match day. Each returns the
// pieces to insert (heading and rows as fixed-width text) or the warning to show instead.
#include "publishing/text/text_layout.h"
#include "publishing/text/text_module_logic.h"

#include <functional>

namespace textmodul {

struct Block {
    Stuecke stuecke;
    QString warnung; // not empty: show it (caption `caption`) and insert nothing
    QString caption;
};

// The layout a block is written with.
struct Layout {
    TextOptionen opt;
    Breiten breiten;
};

// Result column of a match (eight characters for a score).
QString Ergebnistext(int toreV1, int toreV2);
// The goal quotient column: two decimals with a comma right-aligned in 7, or 7 spaces at ±1000.
QString Quotiententext(double quotient);

// `SpieltagEinfuegen`: the match-day block of an entry, with results when `ergebnisse`.
Block SpieltagBlock(const TextStaffel& st, const Layout& lay, const SpieltagEintrag& e, bool ergebnisse);
// `TabelleEinfuegen`: the overall table of the entry's match day; without heading when `kombi`.
Block TabellenBlock(const TextStaffel& st, const Layout& lay, const SpieltagEintrag& e, bool kombi);
// `HeimtabelleEinfuegen` / `AuswaertstabelleEinfuegen`.
Block HeimAuswaertsBlock(const TextStaffel& st, const Layout& lay, const SpieltagEintrag& e, bool auswaerts);
// The games played between two dated entries: the postponed and cancelled games fixed anew and
// now due on the first entry's day (faellig::SpieleDerTage), each as a heading piece and a row
// piece.
Stuecke VerlegteSpiele(const TextStaffel& st, const Layout& lay, const SpieltagEintrag& e1,
                       const SpieltagEintrag& e2);
// "Ergebnisse / Tabellen und Spiele des folgenden Spieltags" for the entries selected in
// `markiert` (indexes into `eintraege`); `spieltage` is the window's number of match days.
// Sets ErgebnisModus and KombiModus as the command does and hands each block, in order, to
// `ausgabe` (which inserts it or shows its warning).
void FolgetagBefehl(const TextStaffel& st, const Layout& lay, const QList<SpieltagEintrag>& eintraege,
                    const QList<int>& markiert, int spieltage, const std::function<void(const Block&)>& ausgabe);

} // namespace textmodul
