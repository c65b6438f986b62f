#pragma once
// The league ranking rule: which of two clubs stands higher in a table. The stored places, the
// home and away tables, the prints and the half-season tables all rank through it.
#include <QVector>

// One club as the ranking sees it, over the counters of one group (overall, home or away).
struct Rangzeile {
    bool ausserKon = false; // outside the competition: behind every club in it
    int plus = 0, minus = 0, tore = 0, gegen = 0;
};

struct Rangregel {
    bool zweipunkte = false;  // two-point rule: fewer minus points rank before the goals
    bool tordifferenz = true; // false: the goal quotient ranks
};

// Compared in order, each the higher the better: in competition, points, minus points (fewer
// first, two-point rule only), goal difference or goal quotient, goals. The quotient is compared
// exactly: goals / goals against when both are above 0; a club without goals against ranks as
// ten times its goals to one (so 1:0 stands level with 10:1), 0:0 as 0, a club without goals as
// minus ten times its goals against; negative counts, which the computation never leaves, as 0.
//
// True when a ranks before b; false on a complete tie, which each caller breaks by its own order.
bool RangVor(const Rangzeile& a, const Rangzeile& b, const Rangregel& r);

// The positions of `zeilen` in ranked order; a complete tie keeps the order of `zeilen`.
QVector<int> Rangfolge(const QVector<Rangzeile>& zeilen, const Rangregel& r);
