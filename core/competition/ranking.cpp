#include "core/competition/ranking.h"

#include <algorithm>
#include <numeric>

namespace {

// A goal quotient as a fraction over a positive denominator, so that two of them compare by
// cross-multiplication without division or rounding. The counters are 16-bit in the tables, so
// the products stay far inside 64 bits.
struct Bruch {
    qint64 zaehler = 0, nenner = 1;
};

Bruch quotient(int tore, int gegen) {
    if (tore > 0 && gegen > 0) return {tore, gegen};
    if (tore > 0 && gegen == 0) return {10LL * tore, 1};
    if (tore == 0 && gegen > 0) return {-10LL * gegen, 1};
    return {};
}

template <typename T> int vergleich(T a, T b) {
    return (a > b) - (a < b);
}

// Positive when a ranks before b, negative when after, 0 on a complete tie.
int rangVergleich(const Rangzeile& a, const Rangzeile& b, const Rangregel& r) {
    if (int c = vergleich(!a.ausserKon, !b.ausserKon)) return c;
    if (int c = vergleich(a.plus, b.plus)) return c;
    if (r.zweipunkte)
        if (int c = vergleich(b.minus, a.minus)) return c;
    if (r.tordifferenz) {
        if (int c = vergleich(a.tore - a.gegen, b.tore - b.gegen)) return c;
    } else {
        const Bruch qa = quotient(a.tore, a.gegen), qb = quotient(b.tore, b.gegen);
        if (int c = vergleich(qa.zaehler * qb.nenner, qb.zaehler * qa.nenner)) return c;
    }
    return vergleich(a.tore, b.tore);
}

} // namespace

bool RangVor(const Rangzeile& a, const Rangzeile& b, const Rangregel& r) {
    return rangVergleich(a, b, r) > 0;
}

QVector<int> Rangfolge(const QVector<Rangzeile>& zeilen, const Rangregel& r) {
    QVector<int> pos(zeilen.size());
    std::iota(pos.begin(), pos.end(), 0);
    std::stable_sort(pos.begin(), pos.end(), [&](int a, int b) { return RangVor(zeilen[a], zeilen[b], r); });
    return pos;
}
