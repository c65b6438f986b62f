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

const QString kSpalten =
    QStringLiteral("Zaehler, Spieltag, SpielNr, Verein1, Verein2, ToreV1, ToreV2, DatumAngesetzt, Zeit");

Spiel Lesen(const db::Query& q) {
    Spiel s;
    s.zaehler = q.asInt(QStringLiteral("Zaehler"));
    s.spieltag = q.asInt(QStringLiteral("Spieltag"));
    s.faelligerTag = s.spieltag;
    s.datum = std::max(0.0, q.asDouble(QStringLiteral("DatumAngesetzt")));
    s.spielNr = q.asInt(QStringLiteral("SpielNr"));
    s.verein1 = q.asInt(QStringLiteral("Verein1"));
    s.verein2 = q.asInt(QStringLiteral("Verein2"));
    s.zeit = q.asString(QStringLiteral("Zeit"));
    s.stand = Spielstand::lesen(q);
    return s;
}

// Where the game is due. Without dated days there is no day to move a game to: it stays on its own.
void faelligSetzen(Spiel& s, const QList<QPair<double, int>>& daten) {
    s.neuAngesetzt = !daten.isEmpty() && s.stand.neuAngesetzt(s.datum);
    s.faelligerTag = s.neuAngesetzt ? tagFuer(daten, s.datum) : s.spieltag;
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
    QList<Spiel> liste;
    for (q.first(); !q.eof(); q.next()) {
        Spiel s = Lesen(q);
        faelligSetzen(s, daten);
        if (s.faelligerTag < von || s.faelligerTag > bis) continue;
        liste.append(s);
    }
    std::stable_sort(liste.begin(), liste.end(), [](const Spiel& a, const Spiel& b) {
        if (a.faelligerTag != b.faelligerTag) return a.faelligerTag < b.faelligerTag;
        if (a.neuAngesetzt != b.neuAngesetzt) return !a.neuAngesetzt;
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
    if (daten.isEmpty()) return {};
    db::Query q(
        {{SpielplanVerz, QStringLiteral("Spielplan")}},
        QStringLiteral("SELECT %1 FROM Spielplan WHERE PlanID = ? AND Spieltag >= ? AND Spieltag <= ? AND %2 "
                       "ORDER BY Spieltag, SpielNr")
            .arg(kSpalten, VerlegtOderAusgefallenBedingung()),
        {planId, von, bis});
    q.open();
    QList<Spiel> liste;
    for (q.first(); !q.eof(); q.next()) {
        Spiel s = Lesen(q);
        faelligSetzen(s, daten);
        if (s.neuAngesetzt) liste.append(s);
    }
    return liste;
}

} // namespace faellig
