/*
 * Works out in memory what a new cup result changes in later rounds, then writes the difference to
 * the stored games. Lesen turns the plan's rows into a map of games, Berechnen runs the new
 * results through a copy of it, and the Folge that comes out holds both states. Frage describes
 * the losses from the old state, while Schreiben takes the clubs to store from the new one. Sieger
 * decides for all of them who goes on, and BerichtTabellen gives the report tables to the search,
 * the deletion and the caller's transaction alike.
 */
#include "core/competition/cup_cascade.h"

#include "core/competition/game_row.h"
#include "core/globals.h"
#include "platform/db/sql.h"

#include <algorithm>

namespace pokalfolge {

namespace {
const QString kSpielplan = QStringLiteral("Spielplan");

// Takes the numbers by value, so sorting leaves the caller's list as it was: {9, 3} gives "3, 9".
QString liste(QList<int> nummern) {
    std::sort(nummern.begin(), nummern.end());
    QStringList t;
    for (int n : nummern)
        t << QString::number(n);
    return t.join(QStringLiteral(", "));
}

// The club a game sends on: position and master number, {0, 0} for none.
QPair<int, int> weiter(const Spiel& s) {
    // Berechnen compares these pairs before and after a change: 2 : 1 turned into 3 : 1 gives the
    // same pair, so nothing follows from it. A winning side whose slot is still vacant gives
    // position 0, which the cascade treats like no winner.
    switch (Sieger(s.ToreV1, s.ToreV2)) {
    case 1:
        return {s.Verein1, s.Verein1Stamm};
    case 2:
        return {s.Verein2, s.Verein2Stamm};
    default:
        return {0, 0};
    }
}
} // namespace

int Sieger(int t1, int t2) {
    const Spielstand st{t1, t2};
    if (st.torergebnis()) return t1 > t2 ? 1 : t2 > t1 ? 2 : 0;
    // The away side is tested first, which settles "X : X": -7 and -7 return 2 here. With the two
    // tests swapped the home side would go on. Spielstand::ausgang calls the same pair a defeat
    // for both, so it cannot stand in for this function.
    if (t2 == -7) return 2;
    if (t1 == -7) return 1;
    return 0;
}

QString Zelle(int tore) {
    switch (tore) {
    case -7:
        return QStringLiteral("X");
    case -5:
        return QStringLiteral("ausg.");
    case -3:
        return QStringLiteral("verl.");
    default:
        // No result (-1) and a count above 1000 both end up as an empty text.
        return tore >= 0 && tore <= 1000 ? QString::number(tore) : QString();
    }
}

QString ErgebnisText(int t1, int t2) {
    // A postponed or cancelled game is told by the home value alone; the away value is not looked
    // at.
    if (t1 == -5 || t1 == -3) return Zelle(t1);
    if (Zelle(t1).isEmpty() && Zelle(t2).isEmpty()) return QString();
    return Zelle(t1) + QStringLiteral(" : ") + Zelle(t2);
}

QStringList BerichtTabellen() {
    return {QStringLiteral("Bericht"), QStringLiteral("Torschuetzen"), QStringLiteral("Auswechslungen")};
}

// Built from BerichtTabellen, so a report table added there also reaches the caller's transaction,
// and BerichtLoeschen never writes to a table missing from this list.
QList<db::TableRef> Tabellen() {
    QList<db::TableRef> t{{SpielplanVerz, kSpielplan}};
    for (const QString& b : BerichtTabellen())
        t.append({SpielplanVerz, b});
    return t;
}

// One SELECT per report table and one for the report text are joined by UNION, so a game found in
// several of them comes back once.
QSet<int> SpieleMitBericht(int planId) {
    QSet<int> out;
    QList<db::TableRef> tabellen;
    QStringList teile;
    for (const QString& t : BerichtTabellen()) {
        tabellen.append({SpielplanVerz, t});
        teile << QStringLiteral("SELECT SpielNr FROM ") + t + QStringLiteral(" WHERE PlanID = ?");
    }
    tabellen.append({SpielplanVerz, kSpielplan});
    teile << QStringLiteral("SELECT SpielNr FROM Spielplan WHERE PlanID = ? AND BText IS NOT NULL AND "
                            "TRIM(BText) <> ''");
    // Each part of the UNION has its own placeholder for the plan: three report tables and
    // Spielplan need the number four times.
    QVariantList p;
    for (int i = 0; i < teile.size(); ++i)
        p << planId;
    db::Query q(tabellen, teile.join(QStringLiteral(" UNION ")), p);
    for (q.open(); !q.eof(); q.next())
        out.insert(q.asInt(QStringLiteral("SpielNr")));
    return out;
}

Spiele Lesen(int planId) {
    QHash<int, QString> namen;
    {
        db::Query v({{SpielplanVerz, QStringLiteral("StVereine")}},
                    QStringLiteral("SELECT StaffNr, Name FROM StVereine WHERE PlanID = ?"), {planId});
        for (v.open(); !v.eof(); v.next())
            namen.insert(v.asInt(QStringLiteral("StaffNr")), v.asString(QStringLiteral("Name")));
    }
    const QSet<int> bericht = SpieleMitBericht(planId);
    // A club already in the slot goes before the reference, since a filled slot keeps its
    // PokalHeim or PokalAusw. Position 4 shows the name of club 4 even with reference 3; position
    // 0 with reference 3 shows "Sieger Spiel 3". A position without a row in StVereine gives an
    // empty text.
    auto slot = [&namen](int pos, int ref) {
        if (pos > 0) return namen.value(pos);
        return ref > 0 ? kSieger + QString::number(ref) : QString();
    };
    Spiele out;
    db::Query q(
        {{SpielplanVerz, kSpielplan}},
        QStringLiteral("SELECT SpielNr, Spieltag, Verein1, Verein2, Verein1Stamm, Verein2Stamm, PokalHeim, "
                       "PokalAusw, ToreV1, ToreV2 FROM Spielplan WHERE PlanID = ?"),
        {planId});
    for (q.open(); !q.eof(); q.next()) {
        Spiel s;
        s.SpielNr = q.asInt(QStringLiteral("SpielNr"));
        s.Runde = q.asInt(QStringLiteral("Spieltag"));
        s.Verein1 = q.asInt(QStringLiteral("Verein1"));
        s.Verein2 = q.asInt(QStringLiteral("Verein2"));
        s.Verein1Stamm = q.asInt(QStringLiteral("Verein1Stamm"));
        s.Verein2Stamm = q.asInt(QStringLiteral("Verein2Stamm"));
        s.PokalHeim = q.asInt(QStringLiteral("PokalHeim"));
        s.PokalAusw = q.asInt(QStringLiteral("PokalAusw"));
        // An empty goals field arrives as -1, so hatErgebnis() does not take it for a result.
        const Spielstand st = Spielstand::lesen(q);
        s.ToreV1 = st.ToreV1;
        s.ToreV2 = st.ToreV2;
        s.Heim = slot(s.Verein1, s.PokalHeim);
        s.Ausw = slot(s.Verein2, s.PokalAusw);
        s.Bericht = bericht.contains(s.SpielNr);
        out.insert(s.SpielNr, s);
    }
    return out;
}

// Example: game 1 turns from 2 : 1 to 1 : 2, and game 5 of the next round has PokalHeim = 1 and
// the result 1 : 0. Game 5 takes the away club of game 1, lands in paarung and weg and is queued
// with cause 1. If game 7 waits for the winner of game 5, its slot goes back to position 0 and
// "Sieger Spiel 5", and should it hold a result, that goes too.
Folge Berechnen(const Spiele& vorher, const QHash<int, QPair<int, int>>& neu) {
    Folge f;
    f.vorher = vorher;
    f.nachher = vorher;
    // The games of later rounds each game's winner feeds.
    QHash<int, QList<int>> gespeist;
    for (const Spiel& l : vorher)
        for (int ref : {l.PokalHeim, l.PokalAusw}) {
            const auto d = vorher.constFind(ref);
            // A link counts only when it leads to a later round. That rules out circles, so the
            // loop below comes to an end. The test for a missing game has to stand before d->Runde
            // is read.
            if (ref <= 0 || d == vorher.cend() || l.Runde <= d->Runde) continue;
            // A game that names the same feeder in both slots is listed once; the loop below
            // checks each slot on its own.
            if (!gespeist[ref].contains(l.SpielNr)) gespeist[ref].append(l.SpielNr);
        }
    QList<QPair<int, int>> offen; // game whose winner changed, and the changed game it comes from
    for (auto it = neu.cbegin(); it != neu.cend(); ++it) {
        const auto d = f.nachher.find(it.key());
        if (d == f.nachher.end()) continue;
        // The old winner has to be taken before the goals are overwritten, as both come from the
        // same entry. Game numbers that the plan does not hold have been skipped above.
        const QPair<int, int> bisher = weiter(*d);
        d->ToreV1 = it.value().first;
        d->ToreV2 = it.value().second;
        if (weiter(*d) != bisher) offen.append({d->SpielNr, d->SpielNr});
    }
    QSet<int> weg, paarung, ursachen;
    while (!offen.isEmpty()) {
        const auto [n, ursache] = offen.takeFirst();
        // Read when its turn comes, not when it was queued: a game of `neu` may itself have lost
        // its result to an earlier round in the meantime.
        const Spiel d = f.nachher.value(n);
        const QPair<int, int> sieger = weiter(d);
        const int seite = Sieger(d.ToreV1, d.ToreV2);
        const QString text = sieger.first > 0 ? (seite == 1 ? d.Heim : d.Ausw) : kSieger + QString::number(n);
        for (int ln : gespeist.value(n)) {
            Spiel& l = f.nachher[ln];
            bool anders = false;
            // A slot that already holds the winner's position stays as it is, and so does the
            // game's result. Reaching the same game twice therefore does no harm.
            if (l.PokalHeim == n && l.Verein1 != sieger.first) {
                l.Verein1 = sieger.first;
                l.Verein1Stamm = sieger.second;
                l.Heim = text;
                anders = true;
            }
            if (l.PokalAusw == n && l.Verein2 != sieger.first) {
                l.Verein2 = sieger.first;
                l.Verein2Stamm = sieger.second;
                l.Ausw = text;
                anders = true;
            }
            if (!anders) continue;
            // A new pairing alone is not queued: without a result the game sent no one on before
            // and sends no one on now.
            paarung.insert(ln);
            // The game was played, or reported, by a club that is no longer in it.
            if (l.hatErgebnis() || l.Bericht) {
                weg.insert(ln);
                ursachen.insert(ursache);
                // With both goals at -1 the game has no winner, so its turn in the queue clears
                // the slots it had filled. The entry carries the first cause along, so that Frage
                // names the game the user changed and not one in between.
                l.ToreV1 = l.ToreV2 = -1;
                l.Bericht = false;
                offen.append({ln, ursache});
            }
        }
    }
    // A QSet has no fixed order; the sorting below gives the game-number order the lists promise.
    f.weg = QList<int>(weg.cbegin(), weg.cend());
    f.paarung = QList<int>(paarung.cbegin(), paarung.cend());
    f.ursachen = QList<int>(ursachen.cbegin(), ursachen.cend());
    std::sort(f.weg.begin(), f.weg.end());
    std::sort(f.paarung.begin(), f.paarung.end());
    std::sort(f.ursachen.begin(), f.ursachen.end());
    return f;
}

QString Verlust(int spielNr, const QString& heim, const QString& ausw, bool paarung, const QString& ergebnis,
                bool bericht) {
    QStringList was;
    if (paarung && (!heim.isEmpty() || !ausw.isEmpty())) was << QStringLiteral("Paarung");
    if (!ergebnis.isEmpty()) was << QStringLiteral("Ergebnis ") + ergebnis;
    if (bericht) was << QStringLiteral("Spielbericht");
    if (was.isEmpty()) return QString();
    // The three texts go in with a single arg call, so a "%" followed by a digit in a club's name
    // is not replaced by the next text.
    return QStringLiteral("Spiel Nr. %1 (%2 - %3): %4")
        .arg(spielNr)
        .arg(heim, ausw, was.join(QStringLiteral(", ")));
}

QString Frage(const Folge& f) {
    QStringList zeilen;
    for (int n : f.weg) {
        // Taken from the state before the change, because in `nachher` the result and the report
        // are already gone.
        const Spiel s = f.vorher.value(n);
        const QString z = Verlust(n, s.Heim, s.Ausw, false, ErgebnisText(s.ToreV1, s.ToreV2), s.Bericht);
        // A game can be in `weg` with nothing stored to lose, for instance when its result was
        // itself new in `neu`. It then gets no line, though its number still stands in the list.
        if (!z.isEmpty()) zeilen << z;
    }
    return QStringLiteral(
               "Das Ergebnis von Spiel Nr. %1 wurde entfernt oder geändert. Damit werden auch die "
               "Ergebnisse der Spiele Nr. %2 gelöscht, deren Mannschaften sich dadurch ändern.\n\n"
               "Es gehen verloren:\n%3\n\n"
               "Möchten Sie fortfahren? Mit \"Nein\" bleibt das bisherige Ergebnis von Spiel Nr. %1 "
               "erhalten.")
        .arg(liste(f.ursachen), liste(f.weg), zeilen.join(QLatin1Char('\n')));
}

void BerichtLoeschen(int planId, int spielNr) {
    for (const QString& t : BerichtTabellen())
        db::execSql({{SpielplanVerz, t}},
                    QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE PlanID = ? AND SpielNr = ?"),
                    {planId, spielNr});
    db::execSql(
        {{SpielplanVerz, kSpielplan}},
        QStringLiteral(
            "UPDATE Spielplan SET BText = NULL WHERE PlanID = ? AND SpielNr = ? AND BText IS NOT NULL"),
        {planId, spielNr});
}

// The results given as `neu` are not written here; that is the caller's part and has to come
// first. A game may be in `neu` and in `weg`, and writing its result after this call would bring
// back what the cascade removed. Both slots of a pairing are written even when one changed; the
// other gets its old value again.
void Schreiben(int planId, const Folge& f) {
    for (int n : f.paarung) {
        const Spiel s = f.nachher.value(n);
        db::execSql({{SpielplanVerz, kSpielplan}},
                    QStringLiteral(
                        "UPDATE Spielplan SET Verein1 = ?, Verein2 = ?, Verein1Stamm = ?, Verein2Stamm = ? "
                        "WHERE PlanID = ? AND SpielNr = ?"),
                    {s.Verein1, s.Verein2, s.Verein1Stamm, s.Verein2Stamm, planId, n});
    }
    for (int n : f.weg)
        ErgebnisLoeschen(planId, n);
}

// The goal columns return to -1, the code for no result, since 0 would read as a goalless score;
// the Wert and Pkt columns return to 0. The clubs and the references to earlier games stay, so the
// pairing survives. With the report this takes five statements, which need the caller's
// transaction to hold together.
void ErgebnisLoeschen(int planId, int spielNr) {
    db::execSql(
        {{SpielplanVerz, kSpielplan}},
        QStringLiteral("UPDATE Spielplan SET ToreV1 = -1, ToreV2 = -1, ToreV1Orig = -1, ToreV2Orig = -1, "
                       "Tore90V1 = -1, Tore90V2 = -1, ToreHzV1 = -1, ToreHzV2 = -1, ToreV1Wert = 0, "
                       "GToreV1Wert = 0, ToreV2Wert = 0, GToreV2Wert = 0, PktV1 = 0, PktV2 = 0, "
                       "ErgText = NULL, Zusatz = NULL WHERE PlanID = ? AND SpielNr = ?"),
        {planId, spielNr});
    BerichtLoeschen(planId, spielNr);
}

} // namespace pokalfolge
