/*
 * Counts a club's goals by minute and serves them as series per selection, side and interval.
 * TorMinutenZaehlen decides for each row whether the club scored or conceded and passes it to
 * Zaehlung::tor, which updates all interval lengths at once. Reading through wert is then mere
 * indexing, with no further query.
 */
#include "matchreports/goalstats/goalstats_logic.h"

#include "core/globals.h"
#include "platform/db/sql.h"

#include <algorithm>

namespace torstat {

namespace {

// An unknown length falls back to index 0, the series per minute.
int index(int intervall) {
    const auto it = std::find(kIntervalle.begin(), kIntervalle.end(), intervall);
    return it == kIntervalle.end() ? 0 : int(it - kIntervalle.begin());
}

} // namespace

int Zaehlung::wert(int auswahl, bool gegentore, int intervall, int minute) const {
    if (minute < 1 || minute > 90 || auswahl < 0 || auswahl > 2) return 0;
    const int i = index(intervall);
    // Minute 47 at interval 15 gives 46 / 15 = 3, the slot for minutes 46 to 60.
    return m_n[auswahl][gegentore ? 1 : 0][i][(minute - 1) / kIntervalle[i]];
}

int Zaehlung::groesster(int auswahl, bool gegentore, int intervall) const {
    int g = 0;
    for (int m = 1; m <= 90; ++m)
        g = std::max(g, wert(auswahl, gegentore, intervall, m));
    return g;
}

void Zaehlung::tor(bool heimspiel, bool gegentor, int minute) {
    // Stoppage time such as 93 goes into minute 90.
    const int m = std::clamp(minute, 1, 90);
    const int seite = gegentor ? 1 : 0;
    for (int i = 0; i < int(kIntervalle.size()); ++i) {
        const int nr = (m - 1) / kIntervalle[i];
        ++m_n[Gesamt][seite][i][nr];
        ++m_n[heimspiel ? HeimSpiele : AuswSpiele][seite][i][nr];
    }
}

int Zaehlung::spalte(int auswahl, bool gegentore, int intervall) {
    // Away, conceded, 45 minutes: 1 + 24 + 10 + 1 = 36, the last column.
    return 1 + 12 * std::clamp(auswahl, 0, 2) + 2 * index(intervall) + (gegentore ? 1 : 0);
}

Zaehlung TorMinutenZaehlen(int planId, int staffNr) {
    Zaehlung z;
    // Every goal row is a goal: two goals of one side in the same minute are two.
    db::Query q({{SpielplanVerz, QStringLiteral("Torschuetzen")}, planlisten::SpielplanTabelle()},
                QStringLiteral(
                    "SELECT T.LfdNr, P.Verein1, P.Verein2, T.Heim, T.Eigentor, T.Minute FROM Torschuetzen T "
                    "JOIN Spielplan P ON P.PlanID = T.PlanID AND P.SpielNr = T.SpielNr "
                    "WHERE T.PlanID = ? AND (P.Verein1 = ? OR P.Verein2 = ?) AND T.Minute > 0"),
                {planId, staffNr, staffNr});
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const bool heim = q.asBool(QStringLiteral("Heim")), eigentor = q.asBool(QStringLiteral("Eigentor"));
        // An own goal flips the side: home flag and own goal both set make it a goal for the
        // guests, which a home club has conceded.
        const bool fuerHeim = heim != eigentor;
        const bool heimspiel = q.asInt(QStringLiteral("Verein1")) == staffNr;
        const bool erzielt = heimspiel ? fuerHeim : !fuerHeim;
        z.tor(heimspiel, !erzielt, q.asInt(QStringLiteral("Minute")));
    }
    return z;
}

} // namespace torstat
