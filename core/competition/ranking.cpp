#include "core/competition/ranking.h"

#include <algorithm>
#include <numeric>

std::array<double, 5> Rangwerte(const Rangzeile& z, const Rangregel& r) {
    return {z.ausserKon ? 0.0 : 1.0, double(z.plus), r.zweipunkte ? -double(z.minus) : 0.0,
            r.tordifferenz ? double(z.tore - z.gegen) : z.quotient, double(z.tore)};
}

bool RangVor(const Rangzeile& a, const Rangzeile& b, const Rangregel& r) {
    return Rangwerte(b, r) < Rangwerte(a, r);
}

QVector<int> Rangfolge(const QVector<Rangzeile>& zeilen, const Rangregel& r) {
    QVector<int> pos(zeilen.size());
    std::iota(pos.begin(), pos.end(), 0);
    std::stable_sort(pos.begin(), pos.end(), [&](int a, int b) { return RangVor(zeilen[a], zeilen[b], r); });
    return pos;
}

double Rangquotient(int tore, int gegen) {
    if (tore > 0 && gegen == 0) return tore * 1000.0;
    if (tore == 0 && gegen > 0) return -gegen * 1000.0;
    if (tore > 0 && gegen > 0) return double(qint64(tore) * 100 / gegen);
    return 0;
}
