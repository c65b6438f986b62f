/*
 * Lists the games of a range of dates across several plans, turns the cells typed over them into
 * Spielplan fields, saves those and prints the list. spieleLesen() reads the games and zellen()
 * formats them as cell texts. speichern() asks its questions first and gathers refused games in
 * one set, behalten; it then writes the rest in one transaction and computes standings after the
 * commit. spielFelder() is the one translation from cells to stored values, and both the questions
 * and the save go through it, so they judge the same result.
 */
#include "results/entry/service_logic.h"

#include "core/competition/cup_cascade.h"
#include "core/competition/game_row.h"
#include "core/competition/match_length.h"
#include "core/competition/plan_lists.h"
#include "core/competition/report_goals.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/print_open.h"
#include "platform/db/new_rows.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"
#include "platform/report/report.h"
#include "platform/ui/cursor.h"

#include <QHash>
#include <QLocale>
#include <optional>

namespace dienst {

using ergebnis::Ausgefallen;
using ergebnis::ausgOderVerl;
using ergebnis::istX;
using ergebnis::kAusg;
using ergebnis::KeinErgebnis;
using ergebnis::kVerl;
using ergebnis::OhneErgebnisGewertet;
using ergebnis::Verlegt;

namespace {

const QString kSpielplan = QStringLiteral("Spielplan");
const QString kPlanID = QStringLiteral("PlanID");
const QString kStVereine = QStringLiteral("StVereine");
// Blanks alone count as empty.
bool leer(const QString& s) {
    return s.trimmed().isEmpty();
}

int zahlAus(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // toInt() returns 0 for text such as "2a". Throwing keeps a typing error from being saved as 0
    // goals.
    if (!ok) throw ergebnis::Umwandlungsfehler(text);
    return v;
}

// "?, ?, ?" for an IN list, the values appended to `params`.
QString inListe(const QList<int>& werte, QVariantList& params) {
    // An IN list needs at least one value, so an empty selection is turned into one that matches
    // no row.
    if (werte.isEmpty()) {
        params << 0; // "(0)": no plan is numbered 0
        return QStringLiteral("?");
    }
    QStringList marks;
    // For 4 and 9 this gives "?, ?" and appends 4 and 9. The markers are positional, so the
    // returned text must stand in the statement where its values stand in params.
    for (int v : werte) {
        marks << QStringLiteral("?");
        params << v;
    }
    return marks.join(QStringLiteral(", "));
}

QString datumText(double tag) {
    // A day number of 0 or less means that no date is set.
    if (tag <= 0) return QString();
    return QLocale(QLocale::German, QLocale::Germany)
        .toString(db::Table::dateOf(tag), QStringLiteral("dd.MM.yyyy"));
}

} // namespace

QStringList spielzeiten() {
    return planlisten::Spielzeiten(planlisten::Plaene::MitPokalen);
}

QVector<Plan> planeDerSaison(const QString& spielzeit) {
    // The plan number as second sort key keeps plans of the same name in a fixed order.
    db::Query q({{SpielplanVerz, kPlanID}},
                QStringLiteral("SELECT IDNr, Bezeichnung, PlanTyp FROM PlanID WHERE Spielzeit = ? "
                               "ORDER BY Bezeichnung, IDNr"),
                {spielzeit});
    q.open();
    QVector<Plan> r;
    for (; !q.eof(); q.next()) {
        Plan p;
        p.planId = q.asInt(QStringLiteral("IDNr"));
        p.bezeichnung = q.asString(QStringLiteral("Bezeichnung"));
        p.planTyp = q.asString(QStringLiteral("PlanTyp"));
        r.append(p);
    }
    return r;
}

QVector<VereinEintrag> vereineDerPlaene(const QList<int>& plaene) {
    QVariantList params;
    const QString in = inListe(plaene, params);
    // DISTINCT lists a club once even when it plays in several of the plans. The inner join leaves
    // out entries whose StammNr has no row in Vereine.
    db::Query q(
        {{SpielplanVerz, kStVereine}, {StammVerz, QStringLiteral("Vereine")}},
        QStringLiteral("SELECT DISTINCT StVereine.StammNr AS StammNr, Vereine.VereinName AS VereinName "
                       "FROM StVereine INNER JOIN Vereine ON Vereine.VLfdNr = StVereine.StammNr "
                       "WHERE StVereine.PlanID IN (%1) ORDER BY Vereine.VereinName, StVereine.StammNr")
            .arg(in),
        params);
    q.open();
    QVector<VereinEintrag> r;
    for (; !q.eof(); q.next())
        r.append({q.asInt(QStringLiteral("StammNr")), q.asString(QStringLiteral("VereinName"))});
    return r;
}

Schluessel schluesselAus(const QString& caption) {
    if (caption == QLatin1String("Liga")) return Schluessel::Liga;
    if (caption == QLatin1String("Verein")) return Schluessel::Verein;
    // A caption other than "Liga" and "Verein" sorts by date, an empty one included.
    return Schluessel::Datum;
}

QVector<Spiel> spieleLesen(const Abfrage& a) {
    QVariantList params;
    // StaffNr is matched together with PlanID, once for the home and once for the away side. As
    // these are inner joins, a game is listed only when both sides have a StVereine row and its
    // plan exists.
    QString sql = QStringLiteral(
        "SELECT DISTINCT s.DatumAngesetzt AS DatumAngesetzt, s.WertOpt AS WertOpt, s.Zeit AS Zeit, "
        "s.PlanID AS PlanID, s.SpielNr AS SpielNr, s.Spieltag AS Spieltag, s.Verein1 AS Verein1, "
        "s.Verein2 AS Verein2, s.Verein1Stamm AS Verein1Stamm, s.Verein2Stamm AS Verein2Stamm, "
        "h.Name AS Heim, g.Name AS Ausw, s.ToreV1 AS ToreV1, s.ToreV2 AS ToreV2, s.ToreHzV1 AS ToreHzV1, "
        "s.ToreHzV2 AS ToreHzV2, p.Bezeichnung AS Bezeichnung "
        "FROM Spielplan s "
        "INNER JOIN StVereine h ON h.PlanID = s.PlanID AND h.StaffNr = s.Verein1 "
        "INNER JOIN StVereine g ON g.PlanID = s.PlanID AND g.StaffNr = s.Verein2 "
        "INNER JOIN PlanID p ON p.IDNr = s.PlanID ");
    // From here on the clauses and their parameters are added in step. Moving a clause without its
    // values would bind them to the wrong markers.
    sql += QStringLiteral("WHERE s.PlanID IN (%1) ").arg(inListe(a.plaene, params));
    sql += QStringLiteral("AND s.DatumAngesetzt >= ? AND s.DatumAngesetzt <= ? ");
    // Both ends are included. Without a valid end date the range is the single day a.von.
    params << db::Table::dayNumber(a.von) << db::Table::dayNumber(a.bis.isValid() ? a.bis : a.von);
    if (a.nurAusgefallen)
        sql += QStringLiteral("AND %1 ").arg(VerlegtOderAusgefallenBedingung(QStringLiteral("s")));
    // 0 means no restriction to a club. The number is bound twice because the club may be on
    // either side.
    if (a.stammNr > 0) {
        sql += QStringLiteral("AND (s.Verein1Stamm = ? OR s.Verein2Stamm = ?) ");
        params << a.stammNr << a.stammNr;
    }
    // The names are aliases of the SELECT list; sorting by club means by the home side's name.
    QStringList order;
    for (Schluessel k : a.sortierung)
        order << (k == Schluessel::Datum  ? QStringLiteral("DatumAngesetzt")
                  : k == Schluessel::Liga ? QStringLiteral("Bezeichnung")
                                          : QStringLiteral("Heim"));
    // Games equal in all three keys keep the order of the schedule.
    order << QStringLiteral("PlanID") << QStringLiteral("SpielNr");
    sql += QStringLiteral("ORDER BY ") + order.join(QStringLiteral(", "));
    // StVereine is joined twice: both references are the same file.
    db::Query q({{SpielplanVerz, kSpielplan},
                 {SpielplanVerz, kStVereine},
                 {SpielplanVerz, kStVereine},
                 {SpielplanVerz, kPlanID}},
                sql, params);
    q.open();
    QVector<Spiel> r;
    for (; !q.eof(); q.next()) {
        Spiel s;
        s.datum = q.asDouble(QStringLiteral("DatumAngesetzt"));
        s.wertOpt = q.asBool(QStringLiteral("WertOpt"));
        s.zeit = q.asString(QStringLiteral("Zeit"));
        s.planId = q.asInt(QStringLiteral("PlanID"));
        s.spielNr = q.asInt(QStringLiteral("SpielNr"));
        s.spieltag = q.asInt(QStringLiteral("Spieltag"));
        s.verein1 = q.asInt(QStringLiteral("Verein1"));
        s.verein2 = q.asInt(QStringLiteral("Verein2"));
        s.stamm1 = q.asInt(QStringLiteral("Verein1Stamm"));
        s.stamm2 = q.asInt(QStringLiteral("Verein2Stamm"));
        s.heimName = q.asString(QStringLiteral("Heim"));
        s.gastName = q.asString(QStringLiteral("Ausw"));
        const Spielstand stand = Spielstand::lesen(q);
        s.toreV1 = stand.ToreV1;
        s.toreV2 = stand.ToreV2;
        const Spielstand halbzeit = Spielstand::halbzeitLesen(q);
        s.toreHzV1 = halbzeit.ToreV1;
        s.toreHzV2 = halbzeit.ToreV2;
        s.bezeichnung = q.asString(QStringLiteral("Bezeichnung"));
        r.append(s);
    }
    return r;
}

QStringList zellen(const Spiel& s, bool hz) {
    // Starts with empty texts, so a column not set below stays blank.
    QStringList c(SpaltenAnzahl);
    c[SpDatum] = datumText(s.datum);
    c[SpZeit] = s.zeit;
    c[SpLiga] = s.bezeichnung;
    c[SpSpieltag] = QString::number(s.spieltag);
    c[SpHeim] = s.heimName;
    c[SpGast] = s.gastName;
    // The codes come before the numbers. A cancelled or postponed game puts its word in the home
    // cell and leaves the away cell empty, the form in which spielFelder() reads it back.
    if (s.toreV1 == Ausgefallen) {
        c[SpToreHeim] = kAusg;
    } else if (s.toreV1 == Verlegt) {
        c[SpToreHeim] = kVerl;
    } else if (s.toreV1 == OhneErgebnisGewertet || s.toreV2 == OhneErgebnisGewertet) {
        // With "X" on one side only, the other side shows "0", just as spielFelder() completes it
        // when saving.
        c[SpToreHeim] = s.toreV1 == OhneErgebnisGewertet ? QStringLiteral("X") : QStringLiteral("0");
        c[SpToreGast] = s.toreV2 == OhneErgebnisGewertet ? QStringLiteral("X") : QStringLiteral("0");
    } else if (s.toreV1 >= 0 && s.toreV1 <= 1000) {
        c[SpToreHeim] = QString::number(s.toreV1);
        c[SpToreGast] = QString::number(s.toreV2);
    }
    // Set for games without a result too, so that the row reads as an empty score.
    c[SpDoppelpunkt] = QStringLiteral(":");
    if (hz) {
        // A negative half-time value means there is none: the cells stay empty between the
        // brackets.
        if (s.toreHzV1 >= 0) {
            c[SpHzHeim] = QString::number(s.toreHzV1);
            c[SpHzGast] = QString::number(s.toreHzV2);
        }
        c[SpKlammerAuf] = QStringLiteral("(");
        c[SpHzDoppelpunkt] = QStringLiteral(":");
        c[SpKlammerZu] = QStringLiteral(")");
    }
    // These two cells lead from a displayed row back to its game in Spielplan.
    c[SpPlanID] = QString::number(s.planId);
    c[SpSpielNr] = QString::number(s.spielNr);
    return c;
}

// The query is taken by value, so switching off its filter does not reach the caller. The result
// is keyed by plan and game number, because it covers several plans.
QHash<QPair<int, int>, QStringList> gespeicherteZellen(Abfrage a, bool hz) {
    // A game typed over "ausg." leaves the filter of cancelled games, and is still a row shown.
    a.nurAusgefallen = false;
    QHash<QPair<int, int>, QStringList> r;
    for (const Spiel& s : spieleLesen(a))
        r.insert({s.planId, s.spielNr}, zellen(s, hz));
    return r;
}

// Returns the index of the first row whose result is filled in incompletely, or -1. Ruled rows and
// rows without a home club are passed over, as saving does not write them; unlike in schreiben(),
// unchanged rows are checked too.
int einseitigeZeile(const QVector<Zeile>& zeilen) {
    for (int i = 0; i < zeilen.size(); ++i) {
        const Zeile& z = zeilen[i];
        if (z.gewertet || z.heimVerein.isEmpty()) continue;
        if (ergebnis::ergebnisLuecke(z.heim, z.gast, z.hzHeim, z.hzGast, z.halbzeit)) return i;
    }
    return -1;
}

// Builds the fields for one row and may complete its cells. A name can occur twice in the list;
// speichern() and neueTore() apply it in order, so the last value counts. With an empty home cell
// and "X" away, step 1 sets KeinErgebnis and step 4 then replaces it with 0 and the code for "X".
ergebnis::Felder spielFelder(Zeile& z, int w) {
    ergebnis::Felder f;
    auto set = [&f](const char* name, const QVariant& v) { f.append({QString::fromLatin1(name), v}); };
    auto keinErgebnis = [&] {
        for (const char* n : {"ToreV1", "ToreV2", "ToreV1Orig", "ToreV2Orig"})
            set(n, KeinErgebnis);
        for (const char* n : {"ToreV1Wert", "ToreV2Wert", "GToreV1Wert", "GToreV2Wert"})
            set(n, 0);
        set("ToreHzV1", KeinErgebnis);
        set("ToreHzV2", KeinErgebnis);
        set("ErgText", QString());
        set("Ausg", false);
    };
    const bool hX = istX(z.heim), gX = istX(z.gast);
    bool erledigt = false;
    // 1. No result: an empty home cell, or a number on one side only.
    if (leer(z.heim) || (ergebnis::Zahl(z.heim) && leer(z.gast)) ||
        (leer(z.heim) && ergebnis::Zahl(z.gast))) {
        keinErgebnis();
        // Only marked, not returned: step 3 still has to clear the points, and the away cell may
        // hold an "X" for step 4.
        erledigt = true;
    }
    // 2. Cancelled or postponed.
    if (ausgOderVerl(z.heim)) {
        const int code = z.heim == kAusg ? Ausgefallen : Verlegt;
        for (const char* n : {"ToreV1", "ToreV2", "ToreV1Orig", "ToreV2Orig"})
            set(n, code);
        set("ToreHzV1", KeinErgebnis);
        set("ToreHzV2", KeinErgebnis);
        set("ErgText", Spielstand{code, code}.ergText());
        set("Ausg", code == Ausgefallen);
        // The counted goals and points of a result stored earlier are cleared in step 3.
        erledigt = true;
    }
    // 3. Points and counted goals start at 0.
    for (const char* n : {"PktV1", "PktV2", "ToreV1Wert", "ToreV2Wert", "GToreV1Wert", "GToreV2Wert"})
        set(n, 0);
    // 4. Decided without a score; the other side of a single "X" becomes "0".
    if (hX || gX) {
        const int o1 = hX ? OhneErgebnisGewertet : 0;
        const int o2 = gX ? OhneErgebnisGewertet : 0;
        // Changes the caller's row, so that the grid can show the score that is stored.
        if (hX && !gX) z.gast = QStringLiteral("0");
        if (gX && !hX) z.heim = QStringLiteral("0");
        const ergebnis::GezaehltesErgebnis e = ergebnis::gezaehltesErgebnis(o1, o2, w);
        set("ToreV1", o1);
        set("ToreV2", o2);
        set("ToreV1Orig", o1);
        set("ToreV2Orig", o2);
        set("ToreV1Wert", e.ToreV1Wert);
        set("GToreV1Wert", e.GToreV1Wert);
        set("ToreV2Wert", e.ToreV2Wert);
        set("GToreV2Wert", e.GToreV2Wert);
        set("PktV1", e.PktV1);
        set("PktV2", e.PktV2);
        set("ToreHzV1", KeinErgebnis);
        set("ToreHzV2", KeinErgebnis);
        set("Ausg", false);
        set("ErgText", Spielstand{o1, o2}.ergText());
        return f;
    }
    // Without this return, "ausg." beside an empty away cell would reach the last keinErgebnis()
    // and lose its code.
    if (erledigt) return f;
    // 5. A score.
    if (!leer(z.heim) && !leer(z.gast)) {
        // Text that is not a number throws here, and no field list is returned. For 3 : 1 the 3 is
        // stored as the home goals, the home side's counted goals and the away side's goals
        // against.
        const int g1 = zahlAus(z.heim), g2 = zahlAus(z.gast);
        const ergebnis::GezaehltesErgebnis e = ergebnis::gezaehltesErgebnis(g1, g2, w);
        set("ToreV1", g1);
        set("ToreV1Orig", g1);
        set("ToreV1Wert", g1);
        set("GToreV2Wert", g1);
        set("ToreV2", g2);
        set("ToreV2Orig", g2);
        set("ToreV2Wert", g2);
        set("GToreV1Wert", g2);
        set("ErgText", Spielstand{g1, g2}.ergText());
        // Shown half-time cells left empty mean no half-time score. Hidden ones keep the stored
        // half-time score as far as it fits (speichern()).
        if (!leer(z.hzHeim) && !leer(z.hzGast)) {
            set("ToreHzV1", zahlAus(z.hzHeim));
            set("ToreHzV2", zahlAus(z.hzGast));
        } else if (z.halbzeit) {
            set("ToreHzV1", KeinErgebnis);
            set("ToreHzV2", KeinErgebnis);
        }
        set("Ausg", false);
        set("PktV1", e.PktV1);
        set("PktV2", e.PktV2);
        return f;
    }
    // A home cell that is neither a number, "X" nor a code, with an empty away cell: no result,
    // rather than points cleared beside a stored score.
    keinErgebnis();
    return f;
}

namespace {

// What a game with the result `stand` puts into the standings: nothing unless it counts as played,
// else its counted goals and points.
QList<int> gezaehlt(const Spielstand& stand, const std::function<int(const char*)>& feld) {
    // The empty list cannot equal the six values of a counted game, so a change between counted
    // and not counted shows up even if the values are zeros.
    if (!stand.gezaehlt()) return {};
    QList<int> r;
    // The caller supplies the reader, so the same code collects the stored values and the new ones
    // for comparison.
    for (const char* n : {"ToreV1Wert", "GToreV1Wert", "ToreV2Wert", "GToreV2Wert", "PktV1", "PktV2"})
        r << feld(n);
    return r;
}

void spieltagMarkieren(int planId, int spieltag, QVector<Plan>& plaene, QHash<int, int>* bis = nullptr) {
    for (Plan& p : plaene) {
        if (p.planId != planId) continue;
        // A min of 0 means not touched yet. Starting there, days 7, 3 and 5 leave min at 3 and max
        // at 7.
        if (p.min == 0 || p.min > spieltag) p.min = spieltag;
        if (p.max < spieltag) p.max = spieltag;
        // Callers that pass the map also get the latest marked day per plan; a plan not in it
        // reads as 0.
        if (bis && bis->value(planId) < spieltag) bis->insert(planId, spieltag);
    }
}

// The last match day a touched league is computed to; 0 when it is not computed (untouched, no
// result, or not a league).
int berechnungBis(const Plan& p, const QHash<int, int>& bisGeaendert) {
    // Clearing a result can make the last counted day earlier than the change. With results left
    // up to day 4 and one cleared on day 6, the range still has to reach day 6.
    const int bis = std::max(p.max, bisGeaendert.value(p.planId));
    if (p.min <= 0 || bis <= 0 || p.planTyp != QLatin1String("S")) return 0;
    return bis;
}

} // namespace

void beruehrteSpieltage(const QVector<Zeile>& zeilen, QVector<Plan>& plaene) {
    for (const Zeile& z : zeilen) {
        // An "X" on one side counts as well: saving completes the other side to "0".
        const bool ergebnis = (!leer(z.heim) && !leer(z.gast)) || istX(z.heim) || istX(z.gast);
        // "ausg." and "verl." are skipped even when the away cell holds text.
        if (!ergebnis || ausgOderVerl(z.heim)) continue;
        spieltagMarkieren(z.planId, z.spieltag, plaene);
    }
}

namespace {
// A row saving writes: a changed game the user may change.
bool schreiben(const Zeile& z) {
    // The questions and the save share this test, so the user is asked only about rows that would
    // be written.
    return !z.gewertet && !z.heimVerein.isEmpty() && z.geaendert;
}

// ToreV1 and ToreV2 as saving the row stores them.
QPair<int, int> neueTore(Zeile z) {
    // Works on a copy: spielFelder() completes a single "X" in the cells, and the caller's row
    // should not change before the questions are answered.
    QPair<int, int> tore{KeinErgebnis, KeinErgebnis};
    // The win points affect only points and counted goals, not the two values taken here, so the
    // plan need not be looked up.
    for (const auto& [name, wert] : spielFelder(z, ergebnis::Siegpunkte(true))) {
        if (name == QLatin1String("ToreV1")) tore.first = wert.toInt();
        if (name == QLatin1String("ToreV2")) tore.second = wert.toInt();
    }
    return tore;
}

// The cup results of the rows go through the cup's cascade, asked before the save's transaction:
// per cup the games its changed winners feed. After Nein the rows that caused it go into `behalten`
// and keep their stored results.
QHash<int, pokalfolge::Folge> pokalFolgen(const QVector<Zeile>& zeilen, const QVector<Plan>& plaene,
                                          const std::function<bool(const QString&)>& frage,
                                          QSet<QPair<int, int>>& behalten) {
    QHash<int, QHash<int, QPair<int, int>>> neu;
    for (const Zeile& zeile : zeilen) {
        if (!schreiben(zeile)) continue;
        const auto plan = std::find_if(plaene.cbegin(), plaene.cend(),
                                       [&](const Plan& p) { return p.planId == zeile.planId; });
        if (plan == plaene.cend() || plan->planTyp != QLatin1String("P")) continue;
        // Gathered per cup first, because the cascade is worked out from all of a cup's new
        // results together.
        neu[zeile.planId].insert(zeile.spielNr, neueTore(zeile));
    }
    QHash<int, pokalfolge::Folge> out;
    for (auto it = neu.begin(); it != neu.end(); ++it) {
        pokalfolge::Folge f = pokalfolge::Berechnen(pokalfolge::Lesen(it.key()), it.value());
        // One question per cup, and only if something would be dropped. Without a callback the
        // answer is No.
        if (!f.weg.isEmpty() && (!frage || !frage(pokalfolge::Frage(f)))) {
            // A No gives up only the games that caused the loss. The cup's other new results stay,
            // and the cascade is worked out again without the refused ones from the same starting
            // state.
            for (int n : std::as_const(f.ursachen)) {
                behalten.insert({it.key(), n});
                it->remove(n);
            }
            f = pokalfolge::Berechnen(f.vorher, *it);
        }
        out.insert(it.key(), f);
    }
    return out;
}
// Stored scores the grid does not show (the 90 minutes', the half-time's behind hidden cells)
// that no longer fit a changed game's new final result: named through `frage` before the save
// (none counts as Nein); after Nein those games go into `behalten` and keep their stored result.
void unpassendFragen(const QVector<Zeile>& zeilen, const std::function<bool(const QString&)>& frage,
                     QSet<QPair<int, int>>& behalten) {
    QList<ergebnis::UnpassendesSpiel> unpassend;
    QList<QPair<int, int>> spiele;
    for (const Zeile& zeile : zeilen) {
        // Games refused in an earlier question are left out, since their stored result stays
        // anyway.
        if (!schreiben(zeile) || behalten.contains({zeile.planId, zeile.spielNr})) continue;
        Zeile z = zeile;
        ergebnis::Felder f;
        try {
            f = spielFelder(z, ergebnis::Siegpunkte(true));
        } catch (const ergebnis::Umwandlungsfehler&) {
            continue; // the save itself says so
        }
        db::Query q({{SpielplanVerz, kSpielplan}},
                    QStringLiteral("SELECT * FROM Spielplan WHERE PlanID = ? AND SpielNr = ?"),
                    {z.planId, z.spielNr});
        q.open();
        // A game that is gone from the table has no stored scores to compare; the save passes over
        // it as well.
        if (q.isEmpty()) continue;
        const Spielstand alt = Spielstand::lesen(q);
        const QString zusatz = ergebnismarken::zusatzNachErgebnis(
            q.asString(QStringLiteral("Zusatz")), alt.gewertet(), istX(z.heim) || istX(z.gast));
        Spielstand hz = Spielstand::halbzeitLesen(q);
        // Tells nebenstaende() whether the half-time score comes from the row, even as a cleared
        // one, or is the stored one the grid hides.
        bool gezeigt = false;
        for (const auto& [name, wert] : f) {
            if (name == QLatin1String("ToreHzV1")) hz.ToreV1 = wert.toInt(), gezeigt = true;
            if (name == QLatin1String("ToreHzV2")) hz.ToreV2 = wert.toInt();
        }
        const Spielstand ende = ergebnis::endeIn(f, alt);
        const ergebnis::Nebenstaende n = ergebnis::nebenstaende(
            ende, zusatz, hz, gezeigt,
            Spielstand::lesen(q, QStringLiteral("Tore90V1"), QStringLiteral("Tore90V2")));
        if (n.unpassend.isEmpty()) continue;
        unpassend << ergebnis::UnpassendesSpiel{z.heimVerein, zeile.gastVerein, ende, n.unpassend};
        // Collected alongside the list for the question, so that a No can be applied to the same
        // games.
        spiele << QPair<int, int>{z.planId, z.spielNr};
    }
    // One question covers the games together, so a No keeps the stored result of every game it
    // names.
    if (unpassend.isEmpty() || (frage && frage(ergebnis::unpassendFrage(unpassend)))) return;
    for (const auto& s : std::as_const(spiele))
        behalten.insert(s);
}

} // namespace

db::RowsRead spieleGelesen(const Abfrage& a) {
    QVariantList params;
    const QString in = inListe(a.plaene, params);
    QStringList felder;
    // Takes in the fields a save may write, so that a change to them by another copy can be
    // noticed. WertOpt and Zuschauer are not set from the grid; the message about such changes
    // shows the spectators.
    for (const char* n : {"Zusatz", "ErgText", "ToreV1", "ToreV2", "ToreV1Orig", "ToreV2Orig", "ToreV1Wert",
                          "ToreV2Wert", "GToreV1Wert", "GToreV2Wert", "ToreHzV1", "ToreHzV2", "Tore90V1",
                          "Tore90V2", "PktV1", "PktV2", "Ausg", "WertOpt", "Zuschauer"})
        felder << QString::fromLatin1(n);
    // The key order matters: speichern() reads the plan from position 0 of a row key and the game
    // number from position 1.
    return db::RowsRead({SpielplanVerz, kSpielplan}, {QStringLiteral("PlanID"), QStringLiteral("SpielNr")},
                        felder, QStringLiteral("PlanID IN (") + in + QLatin1Char(')'), params);
}

QList<int> speichern(QVector<Zeile>& zeilen, QVector<Plan>& plaene, const Rechner& rechner,
                     const std::function<void(int)>& vorBerechnung,
                     const std::function<bool(const QString&)>& frage, db::RowsRead* gelesen,
                     QString* anderswo) {
    // Keeps the message of an earlier save from being taken for this one's.
    if (anderswo) anderswo->clear();
    std::optional<db::GuardedWrite> pruefen;
    // Chooses between two ways of writing: with gelesen, the changes are collected and compared
    // with what was read before they are written; without it, they go straight into the table.
    if (gelesen) pruefen.emplace(*gelesen);
    QSet<QPair<int, int>> behalten;
    const QHash<int, pokalfolge::Folge> folgen = pokalFolgen(zeilen, plaene, frage, behalten);
    // Results below the goals of their reports: asked per competition, naming the goals; Nein keeps
    // those games as stored.
    QHash<int, QList<berichttore::Tor>> torWeg;
    QHash<int, QList<int>> berichtWeg;
    {
        // Built anew for league and cup rows alike, now without the cup games just refused. A cell
        // that is not a number throws here at the latest, before the transaction opens.
        QHash<int, QHash<int, QPair<int, int>>> neu;
        for (const Zeile& z : std::as_const(zeilen))
            if (schreiben(z) && !behalten.contains({z.planId, z.spielNr}))
                neu[z.planId].insert(z.spielNr, neueTore(z));
        for (auto it = neu.cbegin(); it != neu.cend(); ++it) {
            QSet<int> bleibt;
            const QList<berichttore::Tor> weg = berichttore::Fragen(it.key(), *it, frage, &bleibt);
            if (!weg.isEmpty()) torWeg.insert(it.key(), weg);
            for (int n : std::as_const(bleibt))
                behalten.insert({it.key(), n});
        }
        // A result cleared in a game with a report: asked first, naming the report.
        for (auto it = neu.cbegin(); it != neu.cend(); ++it) {
            QSet<int> bleibt;
            QHash<int, QPair<int, int>> spiele = *it;
            // Games refused in the loop above are taken out, so the user is not asked again about
            // a result that will not be saved. erase() returns the next position, which keeps the
            // iterator valid.
            for (auto s = spiele.begin(); s != spiele.end();)
                s = behalten.contains({it.key(), s.key()}) ? spiele.erase(s) : std::next(s);
            const QList<int> weg = berichttore::BerichteFragen(it.key(), spiele, frage, &bleibt);
            if (!weg.isEmpty()) berichtWeg.insert(it.key(), weg);
            for (int n : std::as_const(bleibt))
                behalten.insert({it.key(), n});
        }
    }
    // The last question: after it the set of refused games is final, and the marking and writing
    // below rely on that.
    unpassendFragen(zeilen, frage, behalten);
    // Refused rows must not mark their match day, or a league would be computed without a change.
    QVector<Zeile> markiert;
    for (const Zeile& z : zeilen)
        if (z.geaendert && !behalten.contains({z.planId, z.spielNr})) markiert.append(z);
    beruehrteSpieltage(markiert, plaene);
    // Per plan the latest day whose stored result changed: the computation reaches it even when
    // no later day keeps a result.
    QHash<int, int> bisGeaendert;
    {
        QList<db::TableRef> tabellen{{SpielplanVerz, kPlanID},
                                     {SpielplanVerz, QString::fromLatin1(ergebnis::kNeuberechnungTabelle)}};
        // The transaction needs its tables up front, so those of the cascade and of the reports
        // are added, without duplicates.
        for (const db::TableRef& t : pokalfolge::Tabellen() + berichttore::Tabellen())
            if (!tabellen.contains(t)) tabellen.append(t);
        db::Transaction tr(tabellen);
        QHash<int, int> siegpunkte;
        // Remembers the win points per plan, so saving many games of one league looks them up
        // once.
        auto punkte = [&](int plan) {
            auto it = siegpunkte.find(plan);
            if (it != siegpunkte.end()) return *it;
            db::Query q({{SpielplanVerz, kPlanID}},
                        QStringLiteral("SELECT Dreipunkte FROM PlanID WHERE IDNr = ?"), {plan});
            q.open();
            const int w = ergebnis::Siegpunkte(!q.isEmpty() && q.asBool(QStringLiteral("Dreipunkte")));
            siegpunkte.insert(plan, w);
            return w;
        };
        db::Table t(SpielplanVerz, kSpielplan);
        t.open();
        // findKey() below looks games up by plan and game number, which needs this index.
        t.setIndex(QStringLiteral("IdxPlanIDSpielNr"));
        for (Zeile& z : zeilen) {
            if (!schreiben(z) || behalten.contains({z.planId, z.spielNr})) continue;
            // A game no longer in the table is passed over; the other rows are still saved.
            if (!t.findKey({z.planId, z.spielNr})) continue;
            // Passes the caller's row itself, unlike the questions before, so a "0" added beside
            // an "X" reaches the grid.
            ergebnis::Felder f = spielFelder(z, punkte(z.planId));
            // The grid shows no extra text; the "Wertung" of a stored "X" goes with it all the same.
            const QString zusatz = t.asString(QStringLiteral("Zusatz"));
            // Read before anything is written; the comparison further down needs the old result.
            const Spielstand alt = Spielstand::lesen(t);
            const QString bleibt =
                ergebnismarken::zusatzNachErgebnis(zusatz, alt.gewertet(), istX(z.heim) || istX(z.gast));
            if (bleibt != zusatz) f.append({QStringLiteral("Zusatz"), bleibt});
            QHash<QString, QVariant> neu;
            for (const auto& [name, value] : f)
                neu.insert(name, value);
            // A field the row does not set keeps its stored value, so the new result is complete
            // even when only some fields change.
            auto neuOder = [&neu](const QString& name, int alterWert) {
                return neu.contains(name) ? neu.value(name).toInt() : alterWert;
            };
            const Spielstand neuerStand{neuOder(QStringLiteral("ToreV1"), alt.ToreV1),
                                        neuOder(QStringLiteral("ToreV2"), alt.ToreV2)};
            // Compares what the game gave the standings with what it gives now. A new half-time
            // score for an unchanged 2 : 1 makes no difference; replacing 2 : 1 with "ausg." does,
            // as six values become none.
            const bool geaendert = gezaehlt(alt, [&](const char* n) {
                                       return t.asInt(QString::fromLatin1(n));
                                   }) != gezaehlt(neuerStand, [&](const char* n) {
                                       const QString name = QString::fromLatin1(n);
                                       return neuOder(name, t.asInt(name));
                                   });
            // The grid shows no 90 minutes, and hidden half-time cells none either: the stored
            // scores stay as far as they fit, by the rule of the results entry window.
            ergebnis::verborgeneStaende(
                f, Spielstand::halbzeitLesen(t),
                Spielstand::lesen(t, QStringLiteral("Tore90V1"), QStringLiteral("Tore90V2")), bleibt);
            // Clearing a result, or "ausg."/"verl." over one, changes the standings as well.
            if (geaendert) spieltagMarkieren(z.planId, z.spieltag, plaene, &bisGeaendert);
            if (pruefen) {
                db::RowValues werte;
                for (const auto& [name, value] : std::as_const(f))
                    werte.insert(name, value);
                // Only noted here; the guarded rows are written together by run() after the loop.
                pruefen->change({z.planId, z.spielNr}, werte);
                continue;
            }
            t.edit();
            for (const auto& [name, value] : f)
                t.setValue(name, value);
            t.post();
        }
        t.close();
        QSet<int> planAnders;
        if (pruefen) {
            // Has to come before the steps below, which ask which games were changed by another
            // copy.
            pruefen->run();
            for (const db::RowKey& k : pruefen->changedMeanwhile())
                planAnders.insert(k.value(0).toInt());
        }
        // Without the comparison no game counts as changed elsewhere, and everything collected is
        // carried out.
        const auto anders = [&](int plan, int spiel) {
            return pruefen && pruefen->wasChangedMeanwhile({plan, spiel});
        };
        // What a result takes with it goes only where it was stored: a cup whose game another
        // copy changed keeps its later games as they are.
        for (auto it = folgen.cbegin(); it != folgen.cend(); ++it)
            if (!planAnders.contains(it.key())) pokalfolge::Schreiben(it.key(), it.value());
        for (auto it = torWeg.cbegin(); it != torWeg.cend(); ++it) {
            // Decided game by game, unlike the cups above: one game changed elsewhere does not
            // hold back the goals removed from the others.
            QList<berichttore::Tor> weg;
            for (const berichttore::Tor& tor : it.value())
                if (!anders(it.key(), tor.spielNr)) weg << tor;
            berichttore::Entfernen(it.key(), weg);
        }
        for (auto it = berichtWeg.cbegin(); it != berichtWeg.cend(); ++it) {
            QList<int> weg;
            for (int n : it.value())
                if (!anders(it.key(), n)) weg << n;
            berichttore::BerichteLoeschen(it.key(), weg);
        }
        // Replaces the highest day from the marking with the last counted day after this save. It
        // must run after the results are written and before berechnungBis() uses it.
        for (Plan& p : plaene)
            p.max = planlisten::LetzterGezaehlterSpieltag(p.planId);
        // The leagues still to be computed are noted with the results, so a crash before their
        // computation is caught up when a results window opens next.
        for (const Plan& p : plaene)
            if (const int bis = berechnungBis(p, bisGeaendert); bis > 0)
                ergebnis::berechnungVormerken(p.planId, 1, bis);
        tr.commit();
    }
    if (pruefen) {
        // Only built when a game was changed elsewhere and the caller wants the text.
        if (!pruefen->changedMeanwhile().isEmpty() && anderswo) {
            QList<QPair<QString, QString>> liste;
            for (const db::RowKey& k : pruefen->changedMeanwhile()) {
                QString name;
                for (const Zeile& z : std::as_const(zeilen))
                    if (z.planId == k.value(0).toInt() && z.spielNr == k.value(1).toInt())
                        name = QStringLiteral("Das Spiel Nr. %1 (%2 - %3)")
                                   .arg(z.spielNr)
                                   .arg(z.heimVerein, z.gastVerein);
                const db::RowValues jetzt = pruefen->now(k);
                QString stand = jetzt.value(QStringLiteral("ErgText")).toString();
                // A game without a result is named as such, while one without any current values
                // is passed on with an empty state.
                if (stand.isEmpty()) stand = QStringLiteral("kein Ergebnis");
                if (const int n = jetzt.value(QStringLiteral("Zuschauer")).toInt(); n > 0)
                    stand += QStringLiteral(", %1 Zuschauer").arg(n);
                liste.append({name, jetzt.isEmpty() ? QString() : stand});
            }
            QStringList gespeichert;
            // Also names the games that were stored, so the user can tell the two groups apart.
            for (const db::RowKey& k : pruefen->written())
                gespeichert << QStringLiteral("Spiel Nr. %1").arg(k.value(1).toInt());
            *anderswo = db::changedMeanwhileMessage(liste, gespeichert);
        }
        // Takes the state after this save as the new basis. Otherwise the next save would take
        // this one's own changes for those of another copy.
        gelesen->read();
    }
    QList<int> berechnet;
    for (int i = 0; i < plaene.size(); ++i) {
        const Plan& p = plaene[i];
        // The same range as noted inside the transaction, so the note can be cleared for exactly
        // the days computed.
        const int bis = berechnungBis(p, bisGeaendert);
        if (bis <= 0) continue;
        // Receives the position in plaene, not the plan number.
        if (vorBerechnung) vorBerechnung(i);
        if (rechner)
            rechner(p.planId, 1, bis);
        else
            TabelleBerechnen(p.planId, 1, bis);
        // Cleared only after the computation. If that throws, the note stays and the standings can
        // be caught up later.
        ergebnis::berechnungErledigt(p.planId, 1, bis);
        berechnet << p.planId;
    }
    return berechnet;
}

// ---- print ----------------------------------------------------------------------------------

DruckZeile druckZeile(const QStringList& c) {
    DruckZeile d;
    // value() returns an empty text for a missing cell, so a short row does no harm.
    auto at = [&c](int i) { return c.value(i); };
    d.Datum = at(SpDatum);
    d.Zeit = at(SpZeit);
    d.Staffel = at(SpLiga);
    d.Heim = at(SpHeim);
    d.Ausw = at(SpGast);
    const QString ht = at(SpToreHeim);
    // "ausg.", "verl." and an empty home cell are printed alike: the report gets "a" in place of
    // the goals.
    d.HT = (ht.isEmpty() || ausgOderVerl(ht)) ? QStringLiteral("a") : ht;
    d.HG = at(SpToreGast);
    d.HzT = at(SpHzHeim).isEmpty() ? QStringLiteral("a") : at(SpHzHeim);
    d.HzG = at(SpHzGast);
    return d;
}

void tempLoeschen() {
    // Checked first because there may be no table left from an earlier print.
    if (db::tableExists(TempVerz, QStringLiteral("Temp.DB")))
        db::deleteTable(TempVerz, QStringLiteral("Temp.DB"));
}

void tempSchreiben(const QList<DruckZeile>& zeilen) {
    // The old table has to go before one of the same name is created.
    tempLoeschen();
    using FT = db::FieldType;
    db::TableDef def;
    def.name = QStringLiteral("Temp");
    // Text columns throughout, because the cells arrive formatted and the goals may be "a" or "X"
    // instead of a number.
    def.fields = {{QStringLiteral("Datum"), FT::String, 10},   {QStringLiteral("Zeit"), FT::String, 6},
                  {QStringLiteral("Staffel"), FT::String, 30}, {QStringLiteral("Heim"), FT::String, 30},
                  {QStringLiteral("Ausw"), FT::String, 30},    {QStringLiteral("HT"), FT::String, 10},
                  {QStringLiteral("HG"), FT::String, 10},      {QStringLiteral("HzT"), FT::String, 10},
                  {QStringLiteral("HzG"), FT::String, 10}};
    // Collects the rows in memory; nothing is in the table until createTable() below.
    db::NewRows t;
    for (const DruckZeile& z : zeilen) {
        t.append();
        t.setString(QStringLiteral("Datum"), z.Datum);
        t.setString(QStringLiteral("Zeit"), z.Zeit);
        t.setString(QStringLiteral("Staffel"), z.Staffel);
        t.setString(QStringLiteral("Heim"), z.Heim);
        t.setString(QStringLiteral("Ausw"), z.Ausw);
        t.setString(QStringLiteral("HT"), z.HT);
        t.setString(QStringLiteral("HG"), z.HG);
        t.setString(QStringLiteral("HzT"), z.HzT);
        t.setString(QStringLiteral("HzG"), z.HzG);
    }
    // The rows go in with their table: one transaction, one statement.
    db::createTable(TempVerz, def, t.rows());
}

void drucken(const ui::Asker& fragen, const QList<DruckZeile>& zeilen, bool halbzeit, const QString& von,
             const QString& bis, QObject* owner) {
    // Lives until the function ends, so the early return restores the cursor too.
    ui::Hourglass busy;
    // The table has to be complete before the report is opened and pointed at it.
    tempSchreiben(zeilen);
    report::Report r(owner);
    if (!druck::Oeffnen(fragen, r, QStringLiteral("ZT6_EDienst.RPT"), QStringLiteral("Ergebnisdienst")))
        return;
    // Keeps the report from showing rows saved in its file instead of those just written.
    r.discardSavedData();
    r.setSearchButton();
    // Path and name together direct the report's first table to the temporary one.
    r.table(0).setPath(TempVerz);
    r.table(0).setName(QStringLiteral("Temp.DB"));
    // Passes the half-time choice to the report as the text "1" or "0".
    r.setFormulaText(QStringLiteral("HzOpt"), halbzeit ? QStringLiteral("1") : QStringLiteral("0"));
    r.setFormulaText(QStringLiteral("Titel"),
                     QStringLiteral("Ergebnisdienst vom ") + von + QStringLiteral(" bis ") + bis);
    r.execute();
}

} // namespace dienst
