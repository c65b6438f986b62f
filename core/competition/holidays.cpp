/*
 * Works out the public holiday of a date in a state from rules alone: fixed days are compared by
 * month and day, movable ones by their distance in days from Easter Sunday, which is calculated
 * anew for each valid date. A state is a plain index, and the enum used by the rules repeats the
 * order of the name list, so the two must change together. The first rule that matches ends the
 * search.
 */
#include "core/competition/holidays.h"

namespace {
// In the order of Bundeslaender().
enum Land { BW, BY, BE, BB, HB, HH, HE, MV, NI, NW, RP, SL, SN, ST, SH, TH };
// Catches an enum shift that moves NW away from the header's constant; two other states swapped
// with each other would still compile.
static_assert(NW == kNordrheinWestfalen);

bool in(int land, std::initializer_list<int> laender) {
    for (int l : laender)
        if (l == land) return true;
    return false;
}

} // namespace

// Built once, on the first call. The first entry is not equal to the name without its blanks, so a
// search by text has to allow for them; the index is the dependable key.
const QStringList& Bundeslaender() {
    // The first entry carries the blanks of the calendars' state list.
    static const QStringList l{QStringLiteral("Baden-Württemberg   "),
                               QStringLiteral("Bayern"),
                               QStringLiteral("Berlin"),
                               QStringLiteral("Brandenburg"),
                               QStringLiteral("Bremen"),
                               QStringLiteral("Hamburg"),
                               QStringLiteral("Hessen"),
                               QStringLiteral("Mecklenburg-Vorpommern"),
                               QStringLiteral("Niedersachsen"),
                               QStringLiteral("Nordrhein-Westfalen"),
                               QStringLiteral("Rheinland-Pfalz"),
                               QStringLiteral("Saarland"),
                               QStringLiteral("Sachsen"),
                               QStringLiteral("Sachsen-Anhalt"),
                               QStringLiteral("Schleswig-Holstein"),
                               QStringLiteral("Thüringen")};
    return l;
}

QDate Ostersonntag(int jahr) {
    // Integer division throughout. For 2025: a = 11, b = 20, c = 25, h = 23, l = 6 and m = 0, so
    // the sum below is 143, which gives month 143 / 31 = 4 and day 143 % 31 + 1 = 20, the 20th of
    // April.
    const int a = jahr % 19, b = jahr / 100, c = jahr % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int monat = (h + l - 7 * m + 114) / 31, tag = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(jahr, monat, tag);
}

// An index outside the list matches no state, so such a caller gets just the holidays that hold
// everywhere.
QString Feiertag(const QDate& datum, int land) {
    if (!datum.isValid()) return QString();
    const int j = datum.year(), m = datum.month(), t = datum.day();
    // Negative before Easter. With Easter on 20 April 2025, 18 April gives -2 (Karfreitag) and 29
    // May gives 39 (Christi Himmelfahrt).
    const int ostern = int(Ostersonntag(j).daysTo(datum));
    if (m == 1 && t == 1) return QStringLiteral("Neujahr");
    if (m == 1 && t == 6 && in(land, {BW, BY, ST})) return QStringLiteral("Heilige Drei Könige");
    if (m == 3 && t == 8 && ((land == BE && j >= 2019) || (land == MV && j >= 2023)))
        return QStringLiteral("Internationaler Frauentag");
    if (ostern == -2) return QStringLiteral("Karfreitag");
    if (ostern == 0 && land == BB) return QStringLiteral("Ostersonntag");
    if (ostern == 1) return QStringLiteral("Ostermontag");
    // Stands before the Easter rules that can fall on the same day: in 2008 Ascension was also on
    // 1 May, and this name is the one returned.
    if (m == 5 && t == 1) return QStringLiteral("Tag der Arbeit");
    if (m == 5 && t == 8 && land == BE && (j == 2020 || j == 2025))
        return QStringLiteral("Tag der Befreiung");
    if (ostern == 39) return QStringLiteral("Christi Himmelfahrt");
    if (ostern == 49 && land == BB) return QStringLiteral("Pfingstsonntag");
    if (ostern == 50) return QStringLiteral("Pfingstmontag");
    if (ostern == 60 && in(land, {BW, BY, HE, NW, RP, SL})) return QStringLiteral("Fronleichnam");
    if (m == 8 && t == 15 && land == SL) return QStringLiteral("Mariä Himmelfahrt");
    if (m == 9 && t == 20 && land == TH && j >= 2019) return QStringLiteral("Weltkindertag");
    if (m == 10 && t == 3 && j >= 1990) return QStringLiteral("Tag der Deutschen Einheit");
    // Three cases: five states in every year, all states in 2017 alone, and four more states from
    // 2018 on.
    if (m == 10 && t == 31 &&
        (in(land, {BB, MV, SN, ST, TH}) || j == 2017 || (j >= 2018 && in(land, {HB, HH, NI, SH}))))
        return QStringLiteral("Reformationstag");
    if (m == 11 && t == 1 && in(land, {BW, BY, NW, RP, SL})) return QStringLiteral("Allerheiligen");
    // Buß- und Bettag: the Wednesday before 23 November.
    if (m == 11 && land == SN && datum.dayOfWeek() == 3 && t >= 16 && t <= 22)
        return QStringLiteral("Buß- und Bettag");
    if (m == 12 && t == 25) return QStringLiteral("1. Weihnachtstag");
    if (m == 12 && t == 26) return QStringLiteral("2. Weihnachtstag");
    return QString();
}
