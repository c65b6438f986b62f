/*
 * Loads, writes and deletes the ruling of one game in Spielplan, builds its text, and stores a
 * club's deduction. Values travel in a WertungsFelder: wertungLaden() fills it for the window, and
 * wertungSpeichern() and wertungLoeschen() take it back and adjust it to what the window shows
 * next. ToreV1Orig and ToreV2Orig hold the result as played beside the ruled one, which is what
 * lets a deletion restore it. The writing functions look up their row inside one transaction and
 * return before the commit when it is not there.
 */
#include "results/entry/ruling_logic.h"

#include "core/competition/game_row.h"
#include "core/competition/match_length.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"
#include "results/entry/entry_logic.h"

#include <QPair>

#include <algorithm>

namespace wertung {

namespace {

const QString kSpielplan = QStringLiteral("Spielplan");
const QString kWertText = QStringLiteral("WertText");
// Named in the transactions below because ergebnis::berechnungVormerken() runs inside them.
const QString kNeuberechnung = QString::fromLatin1(ergebnis::kNeuberechnungTabelle);

QList<db::Filter> spielFilter(int planId, int spielNr) {
    return {{QStringLiteral("PlanID"), db::Filter::Eq, planId},
            {QStringLiteral("SpielNr"), db::Filter::Eq, spielNr}};
}

// Points of a score under win points w.
void punkte(int a, int b, int w, int& p1, int& p2) {
    // With w = 3, a 2 : 1 gives 3 and 0, and a 1 : 1 gives 1 and 1. Callers pass goals of 0 or
    // more; a negative code would simply be compared as a number.
    p1 = a > b ? w : (a == b ? 1 : 0);
    p2 = b > a ? w : (a == b ? 1 : 0);
}

// The result as played that a ruling keeps: the window's score, or the stored code of a game
// without a score while the window shows 0 : 0 for it.
QPair<int, int> gespielt(int code1, int code2, const WertungsFelder& f) {
    // A cancelled game shows 0 : 0, so its stored code is returned; once the user types 2 : 1 over
    // it, the typed score is returned instead.
    if (code1 < 0 && f.OrigHeim == 0 && f.OrigAusw == 0) return {code1, code2};
    return {f.OrigHeim, f.OrigAusw};
}

} // namespace

int siegpunkte(int planId) {
    db::Query q({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("SELECT Dreipunkte FROM PlanID WHERE IDNr = ?"), {planId});
    q.open();
    // The test for an empty result comes first, so no field is read from a plan that does not
    // exist.
    return ergebnis::Siegpunkte(!q.isEmpty() && q.asBool(QStringLiteral("Dreipunkte")));
}

WertungsFelder wertungLaden(int planId, int spielNr, int w) {
    WertungsFelder f;
    db::Table t(SpielplanVerz, kSpielplan);
    t.setFilter(spielFilter(planId, spielNr));
    t.open();
    // A missing game looks the same to the caller as one without a score: all zeros. Only saving
    // or deleting reports that it is gone.
    if (t.eof()) return f;
    const Spielstand stand = Spielstand::lesen(t);
    // A negative ToreV1 is a code, not goals, so there is nothing to propose.
    if (stand.ToreV1 < 0) return f;
    f.ToreV1 = stand.ToreV1;
    f.ToreV2 = stand.ToreV2;
    // A ruled game that was never played keeps its code as the score as played; it shows 0 : 0.
    f.OrigHeim = std::max(0, t.asInt(QStringLiteral("ToreV1Orig")));
    f.OrigAusw = std::max(0, t.asInt(QStringLiteral("ToreV2Orig")));
    // The counted values of a ruled game are read, not derived: a ruling may set them
    // independently of the score.
    if (t.asBool(QStringLiteral("WertOpt"))) {
        f.ToreV1Wert = t.asInt(QStringLiteral("ToreV1Wert"));
        f.GToreV1Wert = t.asInt(QStringLiteral("GToreV1Wert"));
        f.ToreV2Wert = t.asInt(QStringLiteral("ToreV2Wert"));
        f.GToreV2Wert = t.asInt(QStringLiteral("GToreV2Wert"));
        f.PunkteV1 = t.asInt(QStringLiteral("PktV1"));
        f.PunkteV2 = t.asInt(QStringLiteral("PktV2"));
        db::Table wt(SpielplanVerz, kWertText);
        wt.setFilter(spielFilter(planId, spielNr));
        wt.open();
        // With no text row, or with several, the text stays empty.
        if (wt.recordCount() == 1) f.WertText = wt.asString(QStringLiteral("WText"));
    } else {
        // One side's goals are the other side's goals against. For 2 : 1 the home side gets 2 and
        // 1, the away side 1 and 2.
        f.ToreV1Wert = f.GToreV2Wert = f.OrigHeim;
        f.GToreV1Wert = f.ToreV2Wert = f.OrigAusw;
        punkte(f.OrigHeim, f.OrigAusw, w, f.PunkteV1, f.PunkteV2);
    }
    return f;
}

bool wertungSpeichern(int planId, int spielNr, WertungsFelder& f, int bisSpieltag,
                      const std::function<bool(const QString&)>& frage, QStringList* minutenFehler) {
    // Done on the caller's struct before writing, so that row and window agree. The counted goals
    // stay as entered; only the result shown is reset.
    if (f.PunkteV1 == 0 && f.PunkteV2 == 0) f.ToreV1 = f.ToreV2 = 0;
    // Asked before the transaction opens, so that no table stays locked while the user reads it.
    QHash<int, QString> behalten;
    const QList<spieldauer::Aenderung> laengen =
        spieldauer::ZusaetzeFragen(planId, {{spielNr, QStringLiteral("Wertung")}}, frage, &behalten);
    QList<db::TableRef> tabellen{
        {SpielplanVerz, kSpielplan}, {SpielplanVerz, kWertText}, {SpielplanVerz, kNeuberechnung}};
    // The tables for counting minutes are added only when there are minutes to count, and a table
    // already in the list is not added twice.
    if (!laengen.isEmpty())
        for (const db::TableRef& r : spieldauer::Tabellen())
            if (!tabellen.contains(r)) tabellen << r;
    db::Transaction tr(tabellen);
    db::Table t(SpielplanVerz, kSpielplan);
    t.setFilter(spielFilter(planId, spielNr));
    t.open();
    // An empty cursor's Edit would insert a new game: a missing game is left alone.
    if (t.eof()) return false;
    // A ruled game has the ruled result in ToreV1, so its code must come from the Orig fields. If
    // a cancelled game was ruled 2 : 0, reading ToreV1 on a second save would find 2, miss the
    // code and store 0 : 0 as the score as played.
    const bool gewertet = t.asBool(QStringLiteral("WertOpt"));
    const Spielstand stand =
        gewertet ? Spielstand{t.asInt(QStringLiteral("ToreV1Orig")), t.asInt(QStringLiteral("ToreV2Orig"))}
                 : Spielstand::lesen(t);
    const auto [o1, o2] = gespielt(stand.ToreV1, stand.ToreV2, f);
    t.edit();
    t.setInt(QStringLiteral("ToreV1"), f.ToreV1);
    t.setInt(QStringLiteral("ToreV2"), f.ToreV2);
    t.setInt(QStringLiteral("ToreV1Orig"), o1);
    t.setInt(QStringLiteral("ToreV2Orig"), o2);
    t.setInt(QStringLiteral("ToreV1Wert"), f.ToreV1Wert);
    t.setInt(QStringLiteral("GToreV1Wert"), f.GToreV1Wert);
    t.setInt(QStringLiteral("ToreV2Wert"), f.ToreV2Wert);
    t.setInt(QStringLiteral("GToreV2Wert"), f.GToreV2Wert);
    t.setInt(QStringLiteral("PktV1"), f.PunkteV1);
    t.setInt(QStringLiteral("PktV2"), f.PunkteV2);
    t.setString(QStringLiteral("ErgText"), QStringLiteral("Wert."));
    // After a No, behalten holds the game's stored text and that is written back; otherwise the
    // fallback "Wertung" applies.
    t.setString(QStringLiteral("Zusatz"), behalten.value(spielNr, QStringLiteral("Wertung")));
    t.setBool(QStringLiteral("WertOpt"), true);
    // Follows the result shown, not the one as played: ruling a cancelled game with ordinary goals
    // clears the mark.
    t.setBool(QStringLiteral("Ausg"), f.ToreV1 == ergebnis::Ausgefallen);
    t.post();
    t.close();
    db::Table wt(SpielplanVerz, kWertText);
    wt.setFilter(spielFilter(planId, spielNr));
    wt.open();
    // Saving again updates the existing row. A second row for the game would make wertungLaden()
    // show no text.
    if (wt.eof()) {
        wt.append();
        wt.setInt(QStringLiteral("PlanID"), planId);
        wt.setInt(QStringLiteral("SpielNr"), spielNr);
    } else {
        wt.edit();
    }
    wt.setString(QStringLiteral("WText"), f.WertText);
    wt.post();
    wt.close();
    ergebnis::berechnungVormerken(planId, 1, bisSpieltag);
    if (!laengen.isEmpty()) {
        const QStringList fehler = spieldauer::Neuberechnen(planId, laengen);
        if (minutenFehler) *minutenFehler = fehler;
    }
    tr.commit();
    return true;
}

Loeschen wertungLoeschen(int planId, int spielNr, int w, WertungsFelder& f, int bisSpieltag) {
    db::Transaction tr(
        {{SpielplanVerz, kSpielplan}, {SpielplanVerz, kWertText}, {SpielplanVerz, kNeuberechnung}});
    db::Table t(SpielplanVerz, kSpielplan);
    t.setFilter(spielFilter(planId, spielNr));
    t.open();
    if (t.eof()) return Loeschen::SpielFehlt;
    // An unruled game has nothing to delete: its result stays as entered.
    if (!t.asBool(QStringLiteral("WertOpt"))) return Loeschen::NichtGewertet;
    // The window's fields take part: if 2 : 1 is stored as played and the window says 3 : 1, the
    // game returns to 3 : 1.
    const auto [a, b] =
        gespielt(t.asInt(QStringLiteral("ToreV1Orig")), t.asInt(QStringLiteral("ToreV2Orig")), f);
    // The ruling has overwritten the counted goals and points, so they are worked out again from
    // the restored result.
    const ergebnis::GezaehltesErgebnis e = ergebnis::gezaehltesErgebnis(a, b, w);
    t.edit();
    t.setInt(QStringLiteral("ToreV1"), a);
    t.setInt(QStringLiteral("ToreV2"), b);
    t.setInt(QStringLiteral("ToreV1Orig"), a);
    t.setInt(QStringLiteral("ToreV2Orig"), b);
    t.setInt(QStringLiteral("ToreV1Wert"), e.ToreV1Wert);
    t.setInt(QStringLiteral("GToreV1Wert"), e.GToreV1Wert);
    t.setInt(QStringLiteral("ToreV2Wert"), e.ToreV2Wert);
    t.setInt(QStringLiteral("GToreV2Wert"), e.GToreV2Wert);
    t.setInt(QStringLiteral("PktV1"), e.PktV1);
    t.setInt(QStringLiteral("PktV2"), e.PktV2);
    t.setString(QStringLiteral("ErgText"), Spielstand{a, b}.ergText());
    t.setBool(QStringLiteral("WertOpt"), false);
    t.setBool(QStringLiteral("Ausg"), a == ergebnis::Ausgefallen);
    t.post();
    t.close();
    db::execSql({{SpielplanVerz, kWertText}},
                QStringLiteral("DELETE FROM WertText WHERE PlanID = ? AND SpielNr = ?"), {planId, spielNr});
    ergebnis::berechnungVormerken(planId, 1, bisSpieltag);
    tr.commit();
    // The window shows what it would propose now: 0 everywhere for a game without a score.
    f = WertungsFelder{};
    // Reached only after the commit, so the early returns above leave the caller's values
    // untouched.
    if (a >= 0 && b >= 0) {
        f.OrigHeim = f.ToreV1 = a;
        f.OrigAusw = f.ToreV2 = b;
        f.ToreV1Wert = f.GToreV2Wert = a;
        f.GToreV1Wert = f.ToreV2Wert = b;
        punkte(a, b, w, f.PunkteV1, f.PunkteV2);
    }
    return Loeschen::Geloescht;
}

QString wertungsText(const QString& heim, const QString& gast, const QString& punkteV1,
                     const QString& toreV1Wert, const QString& gToreV1Wert, const QString& punkteV2,
                     const QString& toreV2Wert, const QString& gToreV2Wert) {
    // The texts are inserted as they stand, with a line feed after the home side's points: "Das
    // Spiel A - B wurde für A mit 3 Punkten", then "und 2 : 0 Toren, für B mit 0 Punkten und 0 : 2
    // Toren gewertet."
    return QStringLiteral("Das Spiel ") + heim + QStringLiteral(" - ") + gast + QStringLiteral(" wurde ") +
           QStringLiteral("für ") + heim + QStringLiteral(" mit ") + punkteV1 + QStringLiteral(" Punkten ") +
           QChar(10) + QStringLiteral("und ") + toreV1Wert + QStringLiteral(" : ") + gToreV1Wert +
           QStringLiteral(" Toren, ") + QStringLiteral("für ") + gast + QStringLiteral(" mit ") + punkteV2 +
           QStringLiteral(" Punkten und ") + toreV2Wert + QStringLiteral(" : ") + gToreV2Wert +
           QStringLiteral(" Toren ") + QStringLiteral("gewertet.");
}

bool abzugSpeichern(int planId, int staffNr, int abzug, int korrTore, int korrGegen, int bisSpieltag) {
    db::Transaction tr({{SpielplanVerz, QStringLiteral("StVereine")}, {SpielplanVerz, kNeuberechnung}});
    db::Table t(SpielplanVerz, QStringLiteral("StVereine"));
    t.setFilter({{QStringLiteral("PlanID"), db::Filter::Eq, planId},
                 {QStringLiteral("StaffNr"), db::Filter::Eq, staffNr}});
    t.open();
    // With no row there is nothing to edit, and with several it would be unclear which one is
    // meant. Returning here skips the commit and the note for recomputation.
    if (t.recordCount() != 1) return false;
    t.edit();
    t.setInt(QStringLiteral("Abzug"), abzug);
    t.setInt(QStringLiteral("KorrTore"), korrTore);
    t.setInt(QStringLiteral("KorrGegen"), korrGegen);
    t.post();
    t.close();
    ergebnis::berechnungVormerken(planId, 1, bisSpieltag);
    tr.commit();
    return true;
}

} // namespace wertung
