#pragma once
// The league ranking rule: which of two clubs stands higher in a table. The stored places, the
// home and away tables, the prints and the half-season tables all rank through it.
#include <QVector>

#include <array>

// One club as the ranking sees it, over the counters of one group (overall, home or away).
struct Rangzeile {
    bool ausserKon = false; // outside the competition: behind every club in it
    int plus = 0, minus = 0, tore = 0, gegen = 0;
    // The value the goal-quotient rule ranks by: the stored computation ranks by
    // Rangquotient, the views and prints by the stored quotient of the group.
    double quotient = 0;
};

struct Rangregel {
    bool zweipunkte = false;  // two-point rule: fewer minus points rank before the goals
    bool tordifferenz = true; // false: the goal quotient ranks
};

// The values compared in order, each the higher the better: in competition, points, minus points
// (negated, 0 under the three-point rule), goal difference or quotient, goals.
std::array<double, 5> Rangwerte(const Rangzeile& z, const Rangregel& r);

// True when a ranks before b; false on a complete tie, which each caller breaks by its own order.
bool RangVor(const Rangzeile& a, const Rangzeile& b, const Rangregel& r);

// The positions of `zeilen` in ranked order; a complete tie keeps the order of `zeilen`.
QVector<int> Rangfolge(const QVector<Rangzeile>& zeilen, const Rangregel& r);

// The quotient of the stored places, in hundredths and cut, so that 23:5 ranks as 460 and 1:0
// (1000 x goals without goals against) as 10:1; 0 for no goals at all. Negative counts, which the
// computation never leaves, rank as 0.
double Rangquotient(int tore, int gegen);
