#include "core/competition/due_games.h"

#include "core/globals.h"
#include "platform/db/sql.h"

#include <QPair>

#include <algorithm>

namespace faellig {
namespace {

// The dated match days of a plan as (date, day), by date.
QList<QPair<double, int>> Tagesdaten(int planId) {
    db::Query q({{SpielplanVerz, QStringLiteral("Termine")}},
                QStringLiteral("SELECT Spieltag, Datum FROM Termine WHERE PlanID = ? AND Datum > 0 "
                               "ORDER BY Datum, Spieltag"),
                {planId});
    q.open();
    QList<QPair<double, int>> out;
    for (q.first(); !q.eof(); q.next())
        out.append({q.asDouble(QStringLiteral("Datum")), q.asInt(QStringLiteral("Spieltag"))});
    return out;
}

int tagFuer(const QList<QPair<double, int>>& daten, double datum) {
    if (daten.isEmpty()) return 0;
    int tag = daten.first().second;
    for (const auto& d : daten) {
        if (d.first > datum) break;
        tag = d.second;
    }
    return tag;
}

int tor(const db::Query& q, const QString& feld) {
    return q.isNull(feld) ? -1 : q.asInt(feld);
}

} // namespace

bool NeuAngesetzt(int toreV1, int toreV2, double datumAngesetzt) {
    if (toreV1 == -7 || toreV2 == -7) return false;
    return (toreV1 == -3 || toreV1 == -5) && datumAngesetzt > 0;
}

int FaelligerTag(int planId, double datum) {
    return tagFuer(Tagesdaten(planId), datum);
}

QList<Spiel> SpieleDerTage(int planId, int von, int bis) {
    const QList<QPair<double, int>> daten = Tagesdaten(planId);
    // A re-fixed game of any day may be due inside the range; a game of a day in the range may be
    // due outside it.
    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("SELECT Zaehler, Spieltag, SpielNr, ToreV1, ToreV2, DatumAngesetzt, Zeit "
                               "FROM Spielplan WHERE PlanID = ? AND ((Spieltag >= ? AND Spieltag <= ?) OR "
                               "ToreV1 IN (-3, -5))"),
                {planId, von, bis});
    q.open();
    struct Eintrag {
        Spiel s;
        int spielNr;
        QString zeit;
    };
    QList<Eintrag> liste;
    for (q.first(); !q.eof(); q.next()) {
        Eintrag e;
        e.s.zaehler = q.asInt(QStringLiteral("Zaehler"));
        e.s.spieltag = q.asInt(QStringLiteral("Spieltag"));
        e.s.datum = std::max(0.0, q.asDouble(QStringLiteral("DatumAngesetzt")));
        e.spielNr = q.asInt(QStringLiteral("SpielNr"));
        e.zeit = q.asString(QStringLiteral("Zeit"));
        // Without dated days there is no day to move a game to: it stays on its own.
        e.s.neuAngesetzt = !daten.isEmpty() && NeuAngesetzt(tor(q, QStringLiteral("ToreV1")),
                                                            tor(q, QStringLiteral("ToreV2")), e.s.datum);
        e.s.faelligerTag = e.s.neuAngesetzt ? tagFuer(daten, e.s.datum) : e.s.spieltag;
        if (e.s.faelligerTag < von || e.s.faelligerTag > bis) continue;
        liste.append(e);
    }
    std::stable_sort(liste.begin(), liste.end(), [](const Eintrag& a, const Eintrag& b) {
        if (a.s.faelligerTag != b.s.faelligerTag) return a.s.faelligerTag < b.s.faelligerTag;
        if (a.s.neuAngesetzt != b.s.neuAngesetzt) return !a.s.neuAngesetzt;
        if (a.s.neuAngesetzt) {
            if (a.s.datum != b.s.datum) return a.s.datum < b.s.datum;
            if (a.zeit != b.zeit) return a.zeit < b.zeit;
        }
        return a.spielNr < b.spielNr;
    });
    QList<Spiel> out;
    for (const Eintrag& e : liste)
        out.append(e.s);
    return out;
}

} // namespace faellig
