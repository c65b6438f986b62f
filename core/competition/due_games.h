#pragma once
// The games of a match day or a range of match days as they are now due: a postponed or cancelled
// game that was fixed anew leaves its own day and counts on the day its new date falls on. Every
// print, page and list that shows the games of days asks here and keeps its own layout.
#include "core/competition/game_row.h"

#include <QList>
#include <QString>

namespace faellig {

struct Spiel {
    int zaehler = 0;
    int spieltag = 0;          // the game's own match day
    int faelligerTag = 0;      // the match day it is now due on
    bool neuAngesetzt = false; // re-fixed (Spielstand::neuAngesetzt): due by its new date
    double datum = 0;          // DatumAngesetzt, 0 for none
    int spielNr = 0;
    int verein1 = 0, verein2 = 0;
    QString zeit;
    Spielstand stand;
};

// The match day a game dated `datum` is due on: the day with the latest date on or before it (by
// date, the dated days of the plan only); the earliest dated day for a date before them all. 0
// when no day of the plan has a date.
int FaelligerTag(int planId, double datum);

// The games of the plan due on a match day from `von` to `bis`: the day's own games that still
// belong there and every re-fixed game whose new date falls on one of those days. Ordered by the
// day they are due on, a day's own games by game number first, then its re-fixed games by date,
// time and game number.
QList<Spiel> SpieleDerTage(int planId, int von, int bis);
// The re-fixed games of the match days from `von` to `bis`: they leave their own day for the day
// they are due on (SpieleDerTage), which may be the same. None where no day of the plan has a date.
// Ordered by their own day and game number.
QList<Spiel> NeuAngesetzteDerTage(int planId, int von, int bis);
// Up to the season's end, whatever its number of days.
constexpr int kSaisonende = 32767;

} // namespace faellig
