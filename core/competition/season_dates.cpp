#include "core/competition/season_dates.h"

int SaisonMonat(int monat) {
    if (monat < 1 || monat > 12) return 0;
    return monat >= 7 ? monat - 6 : monat + 6;
}

int TagErmitteln(int monat, int tag) {
    switch (monat) {
    case 0:
        return 0;
    case 2:
        return qMin(tag, 29);
    case 4:
    case 6:
    case 9:
    case 11:
        return qMin(tag, 30);
    default:
        return monat > 12 ? tag : qMin(tag, 31);
    }
}

int SaisonPunkt(int monat, int tag) {
    return SaisonMonat(monat) * 100 + tag;
}

bool AnstossFenster::gueltig() const {
    return vollstaendig() && SaisonPunkt(monatBis, tagBis) >= SaisonPunkt(monatVon, tagVon);
}

bool AnstossFenster::enthaelt(const QDate& datum) const {
    if (!vollstaendig() || !datum.isValid()) return false;
    const int p = SaisonPunkt(datum.month(), datum.day());
    return p >= SaisonPunkt(monatVon, tagVon) && p <= SaisonPunkt(monatBis, tagBis);
}

int ErsteUngueltigeZeile(const AnstossFenster (&fenster)[8]) {
    for (int n = 0; n < 8; ++n)
        if (fenster[n].vollstaendig() && !fenster[n].gueltig()) return n + 1;
    return 0;
}

int FensterFuerDatum(const AnstossFenster (&fenster)[8], const QDate& datum) {
    for (int n = 0; n < 8; ++n)
        if (fenster[n].enthaelt(datum)) return n;
    return -1;
}

QString SaisonVonDatum(const QDate& d) {
    if (!d.isValid()) return QString();
    const int y = d.month() < 7 ? d.year() - 1 : d.year();
    return QStringLiteral("%1/%2").arg(y).arg(y + 1);
}
