#pragma once
// The first-half and second-half tables of a league: the stored table of the middle match day,
// and the table of the last played match day minus it, ranked again through the scratch table
// "Temp.db".
#include "publishing/text/text_blocks.h"

namespace textmodul {

// One club's counters of a half season.
struct TempTab {
    QString Name;
    int StaffNr = 0;
    int Spiele = 0, Gew = 0, Unent = 0, Verl = 0, Tore = 0, Gegen = 0, Diff = 0;
    long double Quot = 0;
    int Punkte = 0, Minus = 0;
    bool AK = false;
};

inline constexpr const char* kRundenTabelle = "Temp.db";

// `RundentabelleEinfuegen`: the block of the first half (`rueckrunde` false) or the second half;
// `spieltage` is the window's number of match days, `kombi` leaves out the heading.
Block RundentabelleBlock(const TextStaffel& st, const Layout& lay, int spieltage, bool rueckrunde, bool kombi);

// Deletes the scratch table (when the text module closes).
void RundentabelleLoeschen();

} // namespace textmodul
