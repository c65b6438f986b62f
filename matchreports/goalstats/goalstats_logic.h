#pragma once
// Goal-time statistics of one club in one league: the goals it scored and conceded per minute of
// the 90 and per interval of 5, 10, 15, 30 and 45 minutes, for all, home and away games. Plain
// functions and values for the window (matchreports/goalstats/goalstats_window.h) and the tests.
#include "core/competition/plan_lists.h"

#include <QString>
#include <QStringList>
#include <array>

namespace torstat {

using planlisten::Eintrag;

// The interval lengths in the order of the working grid's column pairs (1 = per minute).
inline constexpr std::array<int, 6> kIntervalle{1, 5, 10, 15, 30, 45};
// The selections.
enum Auswahl { Gesamt = 0, HeimSpiele = 1, AuswSpiele = 2 };

// The 30 series: for each selection, side and interval a value for every minute 1 to 90; an
// interval series holds at each minute the count of the interval that contains it.
class Zaehlung {
public:
    // The goals in minute m (1 to 90) of a series; interval is one of kIntervalle.
    int wert(int auswahl, bool gegentore, int intervall, int minute) const;
    // The largest value of a series over the 90 minutes.
    int groesster(int auswahl, bool gegentore, int intervall) const;
    // Adds one goal in minute m (1 to 90) of a home or away game.
    void tor(bool heimspiel, bool gegentor, int minute);

    // The column of the working grid (1 to 36) that holds a series.
    static int spalte(int auswahl, bool gegentore, int intervall);

private:
    // [selection][side][interval index][interval number]
    int m_n[3][2][6][91] = {};
};

// Counts every goal of the club's games in the plan that carries a minute; a minute above 90
// counts as 90; an own goal counts for the other side.
Zaehlung TorMinutenZaehlen(int planId, int staffNr);

} // namespace torstat
