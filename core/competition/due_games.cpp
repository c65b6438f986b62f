/*
 * Finds the match day on which each game is due and picks games by it. The plan's dated days are
 * read first as a list in date order, then faelligeLesen goes through the rows of Spielplan, sets
 * the due day of each game and keeps those its caller's condition accepts. The two public lists
 * share that path and differ in the rows they query and in the condition.
 */
#include "core/competition/due_games.h"

#include "core/globals.h"
#include "platform/db/sql.h"

#include <QPair>

#include <algorithm>
#include <functional>

namespace faellig {
namespace {

// The dated match days of a plan as (date, day), by date.
QList<QPair<double, int>> Tagesdaten(int planId) {
    // tagFuer relies on this order. Days without a date are left out, so no re-fixed game can fall
    // on them.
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

// With day 1 on date 100 and day 2 on 107, the date 105 gives day 1, 107 gives day 2 and 90 gives
// day 1. If several days share the latest fitting date, the highest day number wins.
int tagFuer(const QList<QPair<double, int>>& daten, double datum) {
    if (daten.isEmpty()) return 0;
    int tag = daten.first().second;
    for (const auto& d : daten) {
        if (d.first > datum) break;
        tag = d.second;
    }
    return tag;
}

const QString kSpalten =
    QStringLiteral("Zaehler, Spieltag, SpielNr, Verein1, Verein2, ToreV1, ToreV2, DatumAngesetzt, Zeit");

Spiel Lesen(const db::Query& q) {
    Spiel s;
    s.zaehler = q.asInt(QStringLiteral("Zaehler"));
    s.spieltag = q.asInt(QStringLiteral("Spieltag"));
    s.faelligerTag = s.spieltag;
    // A negative date becomes 0, which stands for none and keeps the game from counting as
    // re-fixed.
    s.datum = std::max(0.0, q.asDouble(QStringLiteral("DatumAngesetzt")));
    s.spielNr = q.asInt(QStringLiteral("SpielNr"));
    s.verein1 = q.asInt(QStringLiteral("Verein1"));
    s.verein2 = q.asInt(QStringLiteral("Verein2"));
    s.zeit = q.asString(QStringLiteral("Zeit"));
    s.stand = Spielstand::lesen(q);
    return s;
}

// The games of the open query with the day each is due on, those `nimm` takes. Without dated days
// there is no day to move a game to: it stays on its own.
QList<Spiel> faelligeLesen(db::Query& q, const QList<QPair<double, int>>& daten,
                           const std::function<bool(const Spiel&)>& nimm) {
    QList<Spiel> liste;
    for (q.first(); !q.eof(); q.next()) {
        Spiel s = Lesen(q);
        s.neuAngesetzt = !daten.isEmpty() && s.stand.neuAngesetzt(s.datum);
        s.faelligerTag = s.neuAngesetzt ? tagFuer(daten, s.datum) : s.spieltag;
        if (nimm(s)) liste.append(s);
    }
    return liste;
}

} // namespace

int FaelligerTag(int planId, double datum) {
    return tagFuer(Tagesdaten(planId), datum);
}

QList<Spiel> SpieleDerTage(int planId, int von, int bis) {
    const QList<QPair<double, int>> daten = Tagesdaten(planId);
    // A re-fixed game of any day may be due inside the range; a game of a day in the range may be
    // due outside it.
    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral(
                    "SELECT %1 FROM Spielplan WHERE PlanID = ? AND ((Spieltag >= ? AND Spieltag <= ?) OR %2)")
                    .arg(kSpalten, VerlegtOderAusgefallenBedingung()),
                {planId, von, bis});
    q.open();
    // The query fetches more than is wanted; the due day decides. For the range 5 to 5, a game of
    // day 3 moved to day 5 comes in, and one of day 5 moved to day 8 drops out.
    QList<Spiel> liste = faelligeLesen(
        q, daten, [&](const Spiel& s) { return s.faelligerTag >= von && s.faelligerTag <= bis; });
    std::stable_sort(liste.begin(), liste.end(), [](const Spiel& a, const Spiel& b) {
        if (a.faelligerTag != b.faelligerTag) return a.faelligerTag < b.faelligerTag;
        if (a.neuAngesetzt != b.neuAngesetzt) return !a.neuAngesetzt;
        // Both games are of the same kind from here on, so looking at one is enough.
        if (a.neuAngesetzt) {
            if (a.datum != b.datum) return a.datum < b.datum;
            if (a.zeit != b.zeit) return a.zeit < b.zeit;
        }
        return a.spielNr < b.spielNr;
    });
    return liste;
}

QList<Spiel> NeuAngesetzteDerTage(int planId, int von, int bis) {
    const QList<QPair<double, int>> daten = Tagesdaten(planId);
    // Without dated days no game counts as re-fixed, so the query can be spared.
    if (daten.isEmpty()) return {};
    db::Query q(
        {{SpielplanVerz, QStringLiteral("Spielplan")}},
        QStringLiteral("SELECT %1 FROM Spielplan WHERE PlanID = ? AND Spieltag >= ? AND Spieltag <= ? AND %2 "
                       "ORDER BY Spieltag, SpielNr")
            .arg(kSpalten, VerlegtOderAusgefallenBedingung()),
        {planId, von, bis});
    q.open();
    // The range applies to the game's own day here, wherever it is due, and the query's order is
    // kept.
    return faelligeLesen(q, daten, [](const Spiel& s) { return s.neuAngesetzt; });
}

} // namespace faellig
