/*
 * Finds what a new result would leave wrong in the stored match reports, asks about it and removes
 * it. There are two parallel paths: goals beyond the new score, and whole reports of games that
 * lose their result. In each, a search compares the new results with the stored ones, a text
 * function words the question, and an asking function returns what to delete. The search must
 * therefore run while the old results are still stored; the deletion comes later with the returned
 * list. Removing goals ends with a recount of the players' figures.
 */
#include "core/competition/report_goals.h"

#include "core/competition/cup_cascade.h"
#include "core/competition/game_row.h"
#include "core/competition/register_names.h"
#include "core/globals.h"
#include "platform/db/sql.h"

#include <QMap>
#include <QStringList>
#include <algorithm>

namespace berichttore {

namespace {
const QString kSpielplan = QStringLiteral("Spielplan");
const QString kTore = QStringLiteral("Torschuetzen");
const QString kBericht = QStringLiteral("Bericht");

// The goals a side's new result leaves room for in its report: its score, none for a decision
// without a score ("X" on either side counts as won or lost without goals); -1 for a result that
// leaves the report alone (none, "ausg.", "verl.").
int platz(int tore) {
    return tore >= 0 ? tore : tore == -7 ? 0 : -1;
}

} // namespace

QList<db::TableRef> Tabellen() {
    return {
        {SpielplanVerz, kTore}, {SpielplanVerz, kBericht}, {SpielplanVerz, QStringLiteral("Auswechslungen")}};
}

QList<int> BerichteOhneErgebnis(int planId, const QHash<int, QPair<int, int>>& neu) {
    if (neu.isEmpty()) return {};
    const QSet<int> mitBericht = pokalfolge::SpieleMitBericht(planId);
    QList<int> out;
    db::Query q(
        {{SpielplanVerz, kSpielplan}},
        QStringLiteral("SELECT SpielNr, ToreV1, ToreV2 FROM Spielplan WHERE PlanID = ? ORDER BY SpielNr"),
        {planId});
    for (q.open(); !q.eof(); q.next()) {
        const int spiel = q.asInt(QStringLiteral("SpielNr"));
        const auto it = neu.constFind(spiel);
        // The check on `out` keeps a game number that occurs in several rows from being listed
        // twice.
        if (it == neu.cend() || !mitBericht.contains(spiel) || out.contains(spiel)) continue;
        if (Spielstand::lesen(q).gezaehlt() && !Spielstand{it->first, it->second}.gezaehlt()) out << spiel;
    }
    return out;
}

QString BerichteFrage(int planId, const QList<int>& spiele) {
    QStringList zeilen;
    for (int n : spiele)
        zeilen << QStringLiteral("Spiel Nr. %1 (%2): Spielbericht")
                      .arg(n)
                      .arg(registernamen::paarung(planId, n));
    return QStringLiteral(
               "Diese Spiele haben dann kein Ergebnis mehr; ihre Spielberichte werden gelöscht:\n\n%1\n\n"
               "Möchten Sie fortfahren? Mit \"Nein\" bleibt das bisherige Ergebnis erhalten.")
        .arg(zeilen.join(QLatin1Char('\n')));
}

// An empty return alone does not tell a Nein from a save with nothing to ask. `behalten` makes the
// difference, so a caller that passes null cannot see which games must keep their stored result. A
// missing `frage` takes the Nein path.
QList<int> BerichteFragen(int planId, const QHash<int, QPair<int, int>>& neu,
                          const std::function<bool(const QString&)>& frage, QSet<int>* behalten) {
    const QList<int> spiele = BerichteOhneErgebnis(planId, neu);
    if (spiele.isEmpty()) return {};
    if (frage && frage(BerichteFrage(planId, spiele))) return spiele;
    if (behalten)
        for (int n : spiele)
            behalten->insert(n);
    return {};
}

void BerichteLoeschen(int planId, const QList<int>& spiele) {
    for (int n : spiele)
        pokalfolge::BerichtLoeschen(planId, n);
}

QList<Tor> Ueberzaehlig(int planId, const QHash<int, QPair<int, int>>& neu) {
    // Only a result that changes to a score or to a decision without one can leave goals without
    // their place.
    QHash<int, QPair<int, int>> pruefen;
    {
        // The braces end this query before the one over the goals is opened.
        db::Query q({{SpielplanVerz, kSpielplan}},
                    QStringLiteral("SELECT SpielNr, ToreV1, ToreV2 FROM Spielplan WHERE PlanID = ?"),
                    {planId});
        for (q.open(); !q.eof(); q.next()) {
            const auto it = neu.constFind(q.asInt(QStringLiteral("SpielNr")));
            if (it == neu.cend()) continue;
            const int h = platz(it->first), a = platz(it->second);
            // Both sides must give a place count; one side at -1 takes the whole game out of the
            // check.
            if (h < 0 || a < 0) continue;
            const Spielstand alt = Spielstand::lesen(q);
            // A result saved again unchanged is skipped, so a report that already holds more goals
            // than its score is not touched by such a save.
            if (alt.ToreV1 == it->first && alt.ToreV2 == it->second) continue;
            pruefen.insert(it.key(), {h, a});
        }
    }
    if (pruefen.isEmpty()) return {};
    // The goals in the order they fell; each side's first goals keep their place.
    QMap<int, QList<Tor>> heim, ausw;
    // The sort order decides which goals stay: by minute, within a minute by TorNr, then by row
    // number. The lists below are cut by position and rely on it.
    db::Query q(
        {{SpielplanVerz, kTore}},
        QStringLiteral("SELECT LfdNr, SpielNr, SpielerStamm, Heim, Eigentor, Minute FROM Torschuetzen "
                       "WHERE PlanID = ? ORDER BY SpielNr, Minute, TorNr, LfdNr"),
        {planId});
    for (q.open(); !q.eof(); q.next()) {
        const int spiel = q.asInt(QStringLiteral("SpielNr"));
        if (!pruefen.contains(spiel)) continue;
        Tor t;
        t.lfdNr = q.asInt(QStringLiteral("LfdNr"));
        t.spielNr = spiel;
        t.minute = q.asInt(QStringLiteral("Minute"));
        t.eigentor = q.asBool(QStringLiteral("Eigentor"));
        t.schuetze = registernamen::anzeigeName(planId, q.asInt(QStringLiteral("SpielerStamm")));
        // An own goal counts for the other side: with Heim set and Eigentor set the two are equal,
        // the comparison is false and the goal goes to the guests' list.
        const bool fuerHeim = q.asBool(QStringLiteral("Heim")) != t.eigentor;
        (fuerHeim ? heim : ausw)[spiel].append(t);
    }
    QList<Tor> out;
    QList<int> spiele = pruefen.keys();
    std::sort(spiele.begin(), spiele.end());
    for (int spiel : spiele) {
        QList<Tor> weg;
        const QList<Tor> h = heim.value(spiel), a = ausw.value(spiel);
        // mid(n) returns what follows the first n goals. With three home goals and a new score of
        // 1:0, the second and third home goals go, and so does every goal of the guests; a side
        // with no more goals than its score adds nothing.
        weg += h.mid(pruefen[spiel].first);
        weg += a.mid(pruefen[spiel].second);
        // Each side was cut on its own, so the two remainders are merged by minute for the
        // question.
        std::sort(weg.begin(), weg.end(), [](const Tor& x, const Tor& y) {
            return x.minute != y.minute ? x.minute < y.minute : x.lfdNr < y.lfdNr;
        });
        out += weg;
    }
    return out;
}

QString Frage(int planId, const QList<Tor>& tore) {
    QStringList zeilen;
    QList<int> spiele;
    QMap<int, QStringList> proSpiel;
    for (const Tor& t : tore) {
        // Keeps the games in the order in which `tore` brings them; the map would give them by
        // number.
        if (!spiele.contains(t.spielNr)) spiele << t.spielNr;
        // Gives "Name (12.)" for a normal goal and "Name (12., Eigentor)" for an own goal.
        proSpiel[t.spielNr] << QStringLiteral("%1 (%2.%3)")
                                   .arg(t.schuetze)
                                   .arg(t.minute)
                                   .arg(t.eigentor ? QStringLiteral(", Eigentor") : QString());
    }
    for (int n : spiele)
        zeilen << QStringLiteral("Spiel Nr. %1 (%2): %3")
                      .arg(n)
                      .arg(registernamen::paarung(planId, n), proSpiel[n].join(QStringLiteral(", ")));
    return QStringLiteral("Das neue Ergebnis lässt weniger Tore zu, als der Spielbericht enthält. Diese Tore "
                          "passen nicht mehr zum Ergebnis und werden aus dem Spielbericht entfernt:\n\n%1\n\n"
                          "Möchten Sie fortfahren? Mit \"Nein\" bleibt das bisherige Ergebnis erhalten.")
        .arg(zeilen.join(QLatin1Char('\n')));
}

// Works like BerichteFragen, but for single goals. One game can appear with several goals, and the
// set takes its number once.
QList<Tor> Fragen(int planId, const QHash<int, QPair<int, int>>& neu,
                  const std::function<bool(const QString&)>& frage, QSet<int>* behalten) {
    const QList<Tor> tore = Ueberzaehlig(planId, neu);
    if (tore.isEmpty()) return {};
    if (frage && frage(Frage(planId, tore))) return tore;
    if (behalten)
        for (const Tor& t : tore)
            behalten->insert(t.spielNr);
    return {};
}

void Entfernen(int planId, const QList<Tor>& tore) {
    QSet<int> spiele;
    for (const Tor& t : tore) {
        // The plan is part of the condition, so a row number that belongs to another plan deletes
        // nothing.
        db::execSql({{SpielplanVerz, kTore}},
                    QStringLiteral("DELETE FROM Torschuetzen WHERE LfdNr = ? AND PlanID = ?"),
                    {t.lfdNr, planId});
        spiele.insert(t.spielNr);
    }
    // The players' goals and assists of those games follow the goals that stay.
    for (int spiel : std::as_const(spiele))
        Nachzaehlen(planId, spiel);
}

// Sets both counts from scratch instead of subtracting, so a player whose last goal went gets 0
// and a repeated call changes nothing. Own goals count neither as goal nor as assist, and a null
// Eigentor is taken as no own goal. Only existing Bericht rows are updated; none is added for a
// scorer without one.
void Nachzaehlen(int planId, int spiel) {
    db::execSql(
        {{SpielplanVerz, kBericht}, {SpielplanVerz, kTore}},
        QStringLiteral(
            "UPDATE Bericht SET Tore = (SELECT COUNT(*) FROM Torschuetzen t WHERE t.PlanID = "
            "Bericht.PlanID "
            "AND t.SpielNr = Bericht.SpielNr AND t.SpielerStamm = Bericht.SpielerNr AND "
            "COALESCE(t.Eigentor, 0) = 0), Vorarbeit = (SELECT COUNT(*) FROM Torschuetzen t WHERE "
            "t.PlanID "
            "= Bericht.PlanID AND t.SpielNr = Bericht.SpielNr AND t.Vorarbeit = Bericht.SpielerNr AND "
            "COALESCE(t.Eigentor, 0) = 0) WHERE PlanID = ? AND SpielNr = ?"),
        {planId, spiel});
}

} // namespace berichttore
