/*
 * Reads and stores the substitutions of one match and derives the players' minutes from them. Rows
 * are loaded as display rows, compared with an earlier set to detect changes, and saved again as
 * numbers. Saving replaces the match's rows, sets the substitution marks in the line-up and then
 * recounts the minutes, in that order and in one transaction. The same recount also runs without
 * the page, for a list of matches whose length changed, through a function registered with
 * spieldauer. BerichtKontext carries plan, match and club names through all of it.
 */
#include "matchreports/report/substitutions_logic.h"

#include "core/competition/match_length.h"
#include "core/competition/register_names.h"
#include "core/globals.h"
#include "core/store/sql_table.h"
#include "matchreports/report/minutes_logic.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <QCollator>
#include <QHash>
#include <QMap>
#include <algorithm>

namespace bericht {
namespace {

const QString kBericht = QStringLiteral("Bericht");
const QString kWechsel = QStringLiteral("Auswechslungen");

} // namespace

// Splits the players of the stored report into home and away, sorted by name. Other matches
// identify the club by VereinStamm and take names from Spieler; plan matches use VereinStaff and
// StSpieler. The key that does not apply is passed to heimVerein as 0.
SpielerListen spielerListen(const BerichtKontext& k) {
    SpielerListen l;
    if (k.sonstige()) {
        db::Query q(
            {{SpielplanVerz, kBericht}, {StammVerz, QStringLiteral("Spieler")}},
            QStringLiteral("SELECT B.SpielerNr, B.VereinStamm, S.LfdNr, S.Name, S.Vorname FROM Bericht B "
                           "JOIN Spieler S ON S.LfdNr = B.SpielerNr WHERE B.PlanID = ? AND B.SpielNr = ? "
                           "GROUP BY B.SpielerNr, B.VereinStamm ORDER BY S.Name, S.Vorname"),
            {k.planId, k.spiel.SpielNr});
        q.open();
        for (; !q.eof(); q.next()) {
            const ListenSpieler s{
                spielerName(q.asString(QStringLiteral("Name")), q.asString(QStringLiteral("Vorname"))),
                q.asInt(QStringLiteral("SpielerNr")), q.asInt(QStringLiteral("LfdNr"))};
            (k.heimVerein(q.asInt(QStringLiteral("VereinStamm")), 0) ? l.heim : l.gast).append(s);
        }
        return l;
    }
    // MIN with GROUP BY keeps a player with several StSpieler rows for the same club down to one
    // entry, carrying the lowest LfdNr. The plan number is bound twice because the name subquery
    // has its own placeholder, which stands before those of the WHERE clause.
    db::Query q(
        {{SpielplanVerz, kBericht}, {SpielplanVerz, QStringLiteral("StSpieler")}},
        QStringLiteral(
            "SELECT B.SpielerNr, B.VereinStaff, MIN(S.LfdNr) AS RegNr, N.Name, N.Vorname FROM Bericht B "
            "JOIN StSpieler S ON S.PlanID = B.PlanID AND S.StammNr = B.SpielerNr "
            "AND S.VereinStaff = B.VereinStaff JOIN (%1) N ON N.StammNr = B.SpielerNr "
            "WHERE B.PlanID = ? AND B.SpielNr = ? "
            "GROUP BY B.SpielerNr, B.VereinStaff ORDER BY N.Name, N.Vorname")
            .arg(registernamen::namenSql(QStringLiteral("StSpieler"))),
        {k.planId, k.planId, k.spiel.SpielNr});
    q.open();
    for (; !q.eof(); q.next()) {
        const ListenSpieler s{
            spielerName(q.asString(QStringLiteral("Name")), q.asString(QStringLiteral("Vorname"))),
            q.asInt(QStringLiteral("SpielerNr")), q.asInt(QStringLiteral("RegNr"))};
        (k.heimVerein(0, q.asInt(QStringLiteral("VereinStaff"))) ? l.heim : l.gast).append(s);
    }
    return l;
}

// Club names are not stored with a substitution; they are set here from the context's trimmed
// texts. wechselSpeichern compares against the same text to tell home from away, so both need a
// context with the same names.
QVector<WechselZeile> wechselZeilenLaden(const BerichtKontext& k) {
    QVector<WechselZeile> zeilen;
    db::Query q({{SpielplanVerz, kWechsel}},
                QStringLiteral(
                    "SELECT * FROM Auswechslungen WHERE PlanID = ? AND SpielNr = ? ORDER BY Minute, LfdNr"),
                {k.planId, k.spiel.SpielNr});
    q.open();
    // Remembers names already looked up, so a player who comes on and later goes off costs one
    // call of anzeigeName.
    QHash<QPair<int, int>, QString> cache;
    auto name = [&](int nr, int vereinStamm) {
        const QPair<int, int> key{nr, vereinStamm};
        auto it = cache.constFind(key);
        if (it != cache.constEnd()) return *it;
        const QString n = registernamen::anzeigeName(k.planId, nr);
        cache.insert(key, n);
        return n;
    };
    const QString heim = k.v1Text.trimmed(), gast = k.v2Text.trimmed();
    for (; !q.eof(); q.next()) {
        WechselZeile z;
        z.Minute = QString::number(q.asInt(QStringLiteral("Minute")));
        z.SpStammEin = q.asInt(QStringLiteral("SpStammEin"));
        z.SpStaffEin = q.asInt(QStringLiteral("SpStaffEin"));
        z.SpStammAus = q.asInt(QStringLiteral("SpStammAus"));
        z.SpStaffAus = q.asInt(QStringLiteral("SpStaffAus"));
        z.VStamm = q.asInt(QStringLiteral("VereinStamm"));
        z.VStaff = q.asInt(QStringLiteral("VereinStaff"));
        z.Ein = name(z.SpStammEin, z.VStamm);
        z.Aus = name(z.SpStammAus, z.VStamm);
        z.Verein = k.heimVerein(z.VStamm, z.VStaff) ? heim : gast;
        zeilen.append(z);
    }
    // Within a minute, rows follow the name of the player coming on, by German rules and ignoring
    // case, which the query's order cannot give. The sort is stable, so equal names keep their
    // LfdNr order.
    QCollator col(QLocale(QLocale::German, QLocale::Germany));
    col.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(zeilen.begin(), zeilen.end(), [&](const WechselZeile& a, const WechselZeile& b) {
        if (a.Minute.toInt() != b.Minute.toInt()) return a.Minute.toInt() < b.Minute.toInt();
        return col.compare(a.Ein, b.Ein) < 0;
    });
    return zeilen;
}

// Accepts whole numbers from 1 to 120, with blanks around them. Empty text, "0", "121" and "90+3"
// all fail, the last because toInt rejects the plus sign inside the number.
bool minuteGueltig(const QString& text) {
    bool ok = false;
    const int m = text.trimmed().toInt(&ok);
    return ok && m >= 1 && m <= 120;
}

// Incomplete rows are dropped first, so a half-filled line does not count as a change. The rest is
// compared by position: the same two substitutions in swapped order are reported as different.
// Minutes compare as numbers, so "05" equals "5"; the player names in Ein and Aus are not
// compared, only their numbers.
bool gleicheWechsel(const QVector<WechselZeile>& jetzt, const QVector<WechselZeile>& vorher) {
    auto komplette = [](const QVector<WechselZeile>& z) {
        QVector<WechselZeile> k;
        for (const WechselZeile& w : z)
            if (w.komplett()) k.append(w);
        return k;
    };
    const QVector<WechselZeile> a = komplette(jetzt), b = komplette(vorher);
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i) {
        const WechselZeile &x = a[i], &y = b[i];
        if (x.Minute.trimmed().toInt() != y.Minute.trimmed().toInt() || x.SpStammEin != y.SpStammEin ||
            x.SpStaffEin != y.SpStaffEin || x.SpStammAus != y.SpStammAus || x.SpStaffAus != y.SpStaffAus ||
            x.VStamm != y.VStamm || x.VStaff != y.VStaff || x.Verein.trimmed() != y.Verein.trimmed())
            return false;
    }
    return true;
}

// Reduces complete rows to minute, player on and player off. Text that is not a number would
// become minute 0, so minutes need to have passed minuteGueltig before.
QVector<Wechsel> alsWechsel(const QVector<WechselZeile>& zeilen) {
    QVector<Wechsel> w;
    for (const WechselZeile& z : zeilen)
        if (z.komplett()) w.append({z.Minute.toInt(), z.SpStammEin, z.SpStammAus});
    return w;
}

// Works from the stored substitutions and line-ups, not from rows on screen, and returns the
// messages of both sides, home first. The update compares with IS NOT because a minute column
// still NULL would never match an ordinary inequality and would stay unwritten.
QStringList minutenSpeichern(const BerichtKontext& k) {
    QStringList fehler;
    // Other matches count no minutes.
    if (k.sonstige()) return fehler;
    const QVector<Wechsel> wechsel = wechselLaden(k.planId, k.spiel.SpielNr);
    // Read after the substitutions were written: their flags and minutes count.
    std::array<Aufstellung, 2> beide = beideAufstellungenLaden(k);
    // Only rows whose minutes or flag change are written.
    db::Statement upd(QStringLiteral("UPDATE %1 SET MinutenGespielt = ?1, Eingesetzt = ?2 "
                                     "WHERE PlanID = ?3 AND SpielNr = ?4 AND SpielerNr = ?5 AND "
                                     "(MinutenGespielt IS NOT ?1 OR Eingesetzt IS NOT ?2)")
                          .arg(SqlTabelle(SpielplanVerz, kBericht)));
    // Home has to be pass 0: the away pass copies flags from beide[0] as the home count left them.
    for (int seite = 0; seite < 2; ++seite) {
        Aufstellung& a = beide[seite];
        if (seite == 1) {
            // The home rows were written by player number: a player in both line-ups enters the
            // away count with the home's flag, as a read after that write would give it.
            for (const AufstellungsZeile& h : beide[0])
                for (AufstellungsZeile& z : a)
                    if (h.belegt() && z.SpielerNr == h.SpielerNr) z.Eingesetzt = h.Eingesetzt;
        }
        fehler << MinutenBerechnen(a, wechsel, k.spieldauer(), k.plan.PlanTyp);
        for (const AufstellungsZeile& z : a) {
            if (!z.belegt()) continue;
            upd.reset();
            if (z.Minuten >= 0) upd.bindInt(1, z.Minuten);
            upd.bindInt(2, z.Eingesetzt ? 1 : 0);
            upd.bindInt(3, k.planId);
            upd.bindInt(4, k.spiel.SpielNr);
            upd.bindInt(5, z.SpielerNr);
            upd.step();
        }
    }
    return fehler;
}

// Recounts each listed match of a plan with its new length. An unknown plan gives an empty list,
// and a change for a match number not in the plan is skipped.
QStringList minutenNeuZaehlen(int planId, const QList<spieldauer::Aenderung>& aenderungen) {
    QStringList fehler;
    const PlanDaten plan = planLesen(planId);
    if (!plan.gefunden) return fehler;
    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("SELECT SpielNr, Verein1, Verein2, Verein1Stamm, Verein2Stamm FROM Spielplan "
                               "WHERE PlanID = ? ORDER BY Zaehler"),
                {planId});
    QHash<int, SpielZeile> spiele;
    for (q.open(); !q.eof(); q.next()) {
        const int nr = q.asInt(QStringLiteral("SpielNr"));
        // If a match number occurs more than once, the row with the lowest Zaehler supplies the
        // clubs.
        if (spiele.contains(nr)) continue;
        SpielZeile& s = spiele[nr];
        s.SpielNr = nr;
        s.V1Staff = q.asInt(QStringLiteral("Verein1"));
        s.V2Staff = q.asInt(QStringLiteral("Verein2"));
        s.V1Stamm = q.asInt(QStringLiteral("Verein1Stamm"));
        s.V2Stamm = q.asInt(QStringLiteral("Verein2Stamm"));
    }
    for (const spieldauer::Aenderung& a : aenderungen) {
        const auto it = spiele.constFind(a.spielNr);
        if (it == spiele.cend()) continue;
        // Built by hand with just plan, match, clubs and length; club names stay empty. Whatever
        // else minutenSpeichern comes to need from the context has to be filled in here as well.
        BerichtKontext k;
        k.planId = planId;
        k.plan = plan;
        k.spiel = *it;
        // The length handed in is the whole game's, extra time included.
        k.plan.Spieldauer = a.laenge;
        // With no extra time marked on the match, a length of 120 is handed on as 120 and nothing
        // can be added to it.
        k.spiel.Zusatz.clear();
        fehler << minutenSpeichern(k);
    }
    return fehler;
}

// Hands spieldauer a pointer to the recount, so the core code can trigger it without including the
// report code.
void minutenRechnerAnmelden() {
    spieldauer::setRechner(&minutenNeuZaehlen);
}

// Incomplete rows are not written. The commit comes last, so substitutions, marks and minutes are
// stored together; the returned messages do not stop it.
QStringList wechselSpeichern(const BerichtKontext& k, const QVector<WechselZeile>& zeilen) {
    db::Transaction tr(
        {{SpielplanVerz, kWechsel}, {SpielplanVerz, kBericht}, {SpielplanVerz, QStringLiteral("StSpieler")}});
    const QString wechselTab = SqlTabelle(SpielplanVerz, kWechsel);
    const QString heim = k.v1Text.trimmed();
    // The values in each row must stay in the same order as the column names passed below.
    // HeimAusw is 1 when the row's club text equals the home name, otherwise 0.
    QVector<QVector<qint64>> neu;
    for (const WechselZeile& z : zeilen)
        if (z.komplett())
            neu.append({k.planId, k.spiel.SpielNr, z.Minute.toInt(), z.Verein.trimmed() == heim ? 1 : 0,
                        z.SpStammEin, z.SpStaffEin, z.SpStammAus, z.SpStaffAus, z.VStamm, z.VStaff});
    spielZeilenErsetzen(k, wechselTab,
                        {QStringLiteral("PlanID"), QStringLiteral("SpielNr"), QStringLiteral("Minute"),
                         QStringLiteral("HeimAusw"), QStringLiteral("SpStammEin"),
                         QStringLiteral("SpStaffEin"), QStringLiteral("SpStammAus"),
                         QStringLiteral("SpStaffAus"), QStringLiteral("VereinStamm"),
                         QStringLiteral("VereinStaff")},
                        neu);
    wechselMarkenSetzen(k, alsWechsel(zeilen));
    const QStringList fehler = minutenSpeichern(k);
    tr.commit();
    return fehler;
}

} // namespace bericht
