/*
 * Reads a club's line-up for one match from Bericht, compares and edits it in memory, and writes
 * it back together with what depends on it. A read fills lists of rows packed from the top; a save
 * first removes the players taken out, then updates or inserts one row per player, and after a
 * removal recounts goals, substitution marks and minutes. BerichtKontext names the match and the
 * chosen club, and its sonstige() decides whether player names come from the master table Spieler
 * or from the plan's own register StSpieler. The substitutions in Auswechslungen and the goals in
 * Torschuetzen refer to players by number, so removing or replacing a player has to touch those
 * tables too. Before a replacement, ersetzenFrage puts into words what spielerZeilenLoeschen would
 * pass on or delete.
 */
#include "matchreports/report/lineup_logic.h"

#include "core/competition/register_names.h"
#include "core/competition/report_goals.h"
#include "core/globals.h"
#include "core/store/empty_fields.h"
#include "core/store/sql_table.h"
#include "matchreports/report/substitutions_logic.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <array>

namespace bericht {
namespace {

const QString kBericht = QStringLiteral("Bericht");

// A club of a match: its master number and, in a plan, its number in the plan.
using Verein = QPair<int, int>;

// Bericht rows of the given clubs in one match joined with the names of their players, in line-up
// order.
db::Query zeilenAbfrage(const BerichtKontext& k, int spielNr, const QList<Verein>& vereine) {
    // The values must stand in the order of the placeholders in the finished SQL: plan, match,
    // then one or two numbers per club.
    QVariantList werte{k.planId, spielNr};
    QStringList oder;
    for (const Verein& v : vereine) {
        // Under sonstige() a club is known by its master number alone, so one value is bound for
        // it; in a plan the pair of numbers is needed and two are bound.
        oder << (k.sonstige() ? QStringLiteral("B.VereinStamm = ?")
                              : QStringLiteral("(B.VereinStamm = ? AND B.VereinStaff = ?)"));
        werte << v.first;
        if (!k.sonstige()) werte << v.second;
    }
    // AND binds tighter than OR in SQL, so two clubs need the brackets: without them the second
    // club's condition would stand apart from plan and match and bring in its rows from other
    // matches.
    const QString vereinBedingung =
        oder.size() == 1 ? oder.first()
                         : QLatin1Char('(') + oder.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    // The fields zeileAus reads and the club, not the whole row: each value read costs.
    const QString felder = QStringLiteral(
        "B.SpielerNr, B.VereinStamm, B.VereinStaff, B.Rueckennummer, B.Eingesetzt, B.Eingewechselt, "
        "B.Ausgewechselt, B.MinEin, B.MinAus, B.MinGR, B.MinRot, B.MinVerletzt, B.GrundRot, B.Tore, "
        "B.SpielFuehrer, B.Gelb, B.GelbRot, B.Rot, B.Zeit");
    if (k.sonstige()) {
        // GROUP BY B.LfdNr keeps one result row per Bericht row even if the join finds several
        // names. The join is an inner one, so a row whose player is not in the name table does not
        // appear.
        return db::Query(
            {{SpielplanVerz, kBericht}, {StammVerz, QStringLiteral("Spieler")}},
            QStringLiteral("SELECT %2, S.Name AS SName, S.Vorname AS SVorname, S.Passnummer AS SPass "
                           "FROM Bericht B JOIN Spieler S ON S.LfdNr = B.SpielerNr "
                           "WHERE B.PlanID = ? AND B.SpielNr = ? AND %1 "
                           "GROUP BY B.LfdNr ORDER BY B.BerichtLfdNr, B.LfdNr")
                .arg(vereinBedingung, felder),
            werte);
    }
    // The name subquery stands in the JOIN, ahead of the WHERE clause, and takes the plan number
    // as its own parameter. That value therefore has to come first: plan, plan, match, clubs.
    werte.prepend(k.planId);
    return db::Query(
        {{SpielplanVerz, kBericht}, {SpielplanVerz, QStringLiteral("StSpieler")}},
        QStringLiteral("SELECT %2, N.Name AS SName, N.Vorname AS SVorname, S.Passnummer AS SPass "
                       "FROM Bericht B JOIN StSpieler S ON S.PlanID = B.PlanID AND S.StammNr = B.SpielerNr "
                       "JOIN (%3) N ON N.StammNr = B.SpielerNr "
                       "WHERE B.PlanID = ? AND B.SpielNr = ? AND %1 "
                       "GROUP BY B.LfdNr ORDER BY B.BerichtLfdNr, B.LfdNr")
            .arg(vereinBedingung, felder, registernamen::namenSql(QStringLiteral("StSpieler"))),
        werte);
}

AufstellungsZeile zeileAus(const db::Query& q) {
    AufstellungsZeile z;
    const int rnr = q.asInt(QStringLiteral("Rueckennummer"));
    // A shirt number counts from 0 to 99; a null or a number outside that range leaves the text
    // empty. The null test keeps "no number" apart from a real 0.
    if (!q.isNull(QStringLiteral("Rueckennummer")) && rnr >= 0 && rnr <= 99)
        z.RueckenNr = QString::number(rnr);
    z.Name = spielerName(q.asString(QStringLiteral("SName")), q.asString(QStringLiteral("SVorname")));
    z.Passnummer = q.asString(QStringLiteral("SPass"));
    z.SpielerNr = q.asInt(QStringLiteral("SpielerNr"));
    z.Eingesetzt = q.asBool(QStringLiteral("Eingesetzt"));
    z.Eingewechselt = q.asBool(QStringLiteral("Eingewechselt"));
    z.Ausgewechselt = q.asBool(QStringLiteral("Ausgewechselt"));
    // Negative minutes are read as 0, which the rest of the code takes as "no minute known".
    z.MinEin = qMax(0, q.asInt(QStringLiteral("MinEin")));
    z.MinAus = qMax(0, q.asInt(QStringLiteral("MinAus")));
    z.MinGR = qMax(0, q.asInt(QStringLiteral("MinGR")));
    z.MinRot = qMax(0, q.asInt(QStringLiteral("MinRot")));
    const int verl = q.asInt(QStringLiteral("MinVerletzt"));
    // MinVerletzt carries two facts: that the player left and when. A positive minute gives both,
    // while kMinuteUnbekannt says he left at an unknown time. aufstellungSpeichern writes the
    // marker back when Verletzt is set and the minute is 0.
    z.Verletzt = verl > 0 || verl == kMinuteUnbekannt;
    z.MinVerletzt = qMax(0, verl);
    z.GrundRot = q.asString(QStringLiteral("GrundRot"));
    z.Tore = qMax(0, q.asInt(QStringLiteral("Tore")));
    z.SpielFuehrer = q.asBool(QStringLiteral("SpielFuehrer"));
    z.Gelb = q.asBool(QStringLiteral("Gelb"));
    z.GelbRot = q.asBool(QStringLiteral("GelbRot"));
    z.Rot = q.asBool(QStringLiteral("Rot"));
    z.Zeit = q.asBool(QStringLiteral("Zeit"));
    return z;
}

void berichtZeileLoeschen(const BerichtKontext& k, int nr) {
    // The club is not part of the condition, so the player's rows in this match go whichever side
    // they were stored for. His goals and substitutions are in other tables and are not touched
    // here.
    db::execSql({{SpielplanVerz, kBericht}},
                QStringLiteral("DELETE FROM Bericht WHERE PlanID = ? AND SpielNr = ? AND SpielerNr = ?"),
                {k.planId, k.spiel.SpielNr, nr});
}

// A player replaced in the line-up takes what he did in the match with him (the user was asked).
void spielerZeilenLoeschen(const BerichtKontext& k, const QList<int>& nummern,
                           const QHash<int, int>& nachfolger) {
    for (int nr : nummern) {
        // For each number the order matters: a successor must get the substitutions before the
        // delete on Auswechslungen below, which would otherwise take them along.
        berichtZeileLoeschen(k, nr);
        // His substitutions stay with the player who took his row.
        if (const int neu = nachfolger.value(nr); neu != 0) {
            // A substitution names a player twice, by master number and by his number in the
            // plan's register, so both must change together. MIN picks one entry if the player is
            // registered more than once.
            db::Query r(
                {{SpielplanVerz, QStringLiteral("StSpieler")}},
                QStringLiteral("SELECT MIN(LfdNr) AS Nr FROM StSpieler WHERE PlanID = ? AND StammNr = ?"),
                {k.planId, neu});
            r.open();
            const int registerNr = r.isEmpty() ? 0 : r.asInt(QStringLiteral("Nr"));
            // The same statement runs for the player coming on and for the one going off, with the
            // suffix put into the column names: "Ein" gives SpStammEin and SpStaffEin.
            for (const char* seite : {"Ein", "Aus"})
                db::execSql(
                    {{SpielplanVerz, QStringLiteral("Auswechslungen")}},
                    QStringLiteral("UPDATE Auswechslungen SET SpStamm%1 = ?, SpStaff%1 = ? WHERE PlanID = ? "
                                   "AND SpielNr = ? AND SpStamm%1 = ?")
                        .arg(QString::fromLatin1(seite)),
                    {neu, registerNr, k.planId, k.spiel.SpielNr, nr});
        }
        // With a successor this finds nothing more, as the rows already carry the new number.
        // Without one, the whole substitution goes, also for the other player in it;
        // aufstellungSpeichern then sets the marks of those who remain.
        db::execSql({{SpielplanVerz, QStringLiteral("Auswechslungen")}},
                    QStringLiteral("DELETE FROM Auswechslungen WHERE PlanID = ? AND SpielNr = ? "
                                   "AND (SpStammEin = ? OR SpStammAus = ?)"),
                    {k.planId, k.spiel.SpielNr, nr, nr});
        // Goals he scored are deleted as rows, and an assist by another player stored in such a
        // row goes with it.
        db::execSql(
            {{SpielplanVerz, QStringLiteral("Torschuetzen")}},
            QStringLiteral("DELETE FROM Torschuetzen WHERE PlanID = ? AND SpielNr = ? AND SpielerStamm = ?"),
            {k.planId, k.spiel.SpielNr, nr});
        // For goals he only prepared, the goal stays with its scorer and just the assist is
        // emptied; 0 stands for no assist.
        db::execSql(
            {{SpielplanVerz, QStringLiteral("Torschuetzen")}},
            QStringLiteral(
                "UPDATE Torschuetzen SET Vorarbeit = 0 WHERE PlanID = ? AND SpielNr = ? AND Vorarbeit = ?"),
            {k.planId, k.spiel.SpielNr, nr});
    }
}

// True when a field holding `alt` (as read) already holds what binding `neu` stores: the same
// kind of value and the same value, texts compared exactly. Anything else counts as a change.
bool gespeichert(const QVariant& alt, const QVariant& neu) {
    // An invalid and a null value are both treated as an empty field, so null against null is no
    // change.
    const bool altLeer = !alt.isValid() || alt.isNull();
    if (!neu.isValid() || neu.isNull()) return altLeer;
    switch (neu.typeId()) {
    case QMetaType::Bool:
        // Truth values are stored as the integers 0 and 1. A field that holds null is not equal to
        // false here, so it is written once as 0.
        return alt.typeId() == QMetaType::LongLong && alt.toLongLong() == (neu.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::LongLong:
        return alt.typeId() == QMetaType::LongLong && alt.toLongLong() == neu.toLongLong();
    case QMetaType::QString: {
        // An empty text is stored as NULL.
        const QString t = neu.toString();
        if (t.isEmpty()) return altLeer;
        return alt.typeId() == QMetaType::QString && alt.toString() == t;
    }
    default:
        // A type not handled above counts as changed. The cost is one needless write, never a lost
        // one.
        return false;
    }
}

// The tables of a line-up's store, the recount of both clubs' minutes among them.
QList<db::TableRef> spielTabellen() {
    return {{SpielplanVerz, kBericht},
            {SpielplanVerz, QStringLiteral("Auswechslungen")},
            {SpielplanVerz, QStringLiteral("Torschuetzen")},
            {SpielplanVerz, QStringLiteral("StSpieler")},
            {StammVerz, QStringLiteral("Spieler")}};
}

} // namespace

// Tells whether two line-ups say the same, row by row, so the same players in another order count
// as different. Two free rows are equal whatever else they hold. The played minutes (Minuten) are
// not compared; a new field that the user can edit has to be added here, or its change goes
// unnoticed.
bool gleicheAngaben(const Aufstellung& a, const Aufstellung& b) {
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i) {
        const AufstellungsZeile &x = a[i], &y = b[i];
        if (x.belegt() != y.belegt()) return false;
        if (!x.belegt()) continue;
        if (x.RueckenNr != y.RueckenNr || x.Name != y.Name || x.Passnummer != y.Passnummer ||
            x.SpielerNr != y.SpielerNr || x.Eingesetzt != y.Eingesetzt || x.SpielFuehrer != y.SpielFuehrer ||
            x.Ausgewechselt != y.Ausgewechselt || x.Eingewechselt != y.Eingewechselt || x.Gelb != y.Gelb ||
            x.GelbRot != y.GelbRot || x.Rot != y.Rot || x.Zeit != y.Zeit || x.Verletzt != y.Verletzt ||
            x.MinAus != y.MinAus || x.MinEin != y.MinEin || x.MinGR != y.MinGR || x.MinRot != y.MinRot ||
            x.MinVerletzt != y.MinVerletzt || x.Tore != y.Tore || x.GrundRot != y.GrundRot)
            return false;
    }
    return true;
}

namespace {

// The line-up of each club, in the order given, read in one query.
QVector<Aufstellung> aufstellungenLaden(const BerichtKontext& k, const QList<Verein>& vereine) {
    // Each club gets a list of kAufstellungZeilen rows, filled from the top and free after that.
    // Gaps in BerichtLfdNr are not kept: stored positions 1, 2 and 5 land in rows 0, 1 and 2. Rows
    // beyond the fixed size are left out.
    QVector<Aufstellung> a(vereine.size(), Aufstellung(kAufstellungZeilen));
    QVector<int> n(vereine.size(), 0);
    db::Query q = zeilenAbfrage(k, k.spiel.SpielNr, vereine);
    q.open();
    for (; !q.eof(); q.next()) {
        const int stamm = q.asInt(QStringLiteral("VereinStamm"));
        // The inner loop does not stop at the first match, so a row can go to both entries. The
        // plan number is ignored under sonstige(), just as in the query.
        const int staff = k.sonstige() ? 0 : q.asInt(QStringLiteral("VereinStaff"));
        // A club that plays itself has one set of rows for both sides.
        for (int i = 0; i < vereine.size(); ++i)
            if (vereine[i].first == stamm && (k.sonstige() || vereine[i].second == staff) &&
                n[i] < kAufstellungZeilen)
                a[i][n[i]++] = zeileAus(q);
    }
    return a;
}

} // namespace

Aufstellung aufstellungLaden(const BerichtKontext& k) {
    return aufstellungenLaden(k, {{k.vereinStamm(), k.vereinStaff()}}).first();
}

std::array<Aufstellung, 2> beideAufstellungenLaden(const BerichtKontext& k) {
    // Index 0 is the match's first club and index 1 the second, whichever club is chosen in the
    // context.
    const QVector<Aufstellung> a =
        aufstellungenLaden(k, {{k.spiel.V1Stamm, k.spiel.V1Staff}, {k.spiel.V2Stamm, k.spiel.V2Staff}});
    return {a[0], a[1]};
}

// Settles a row marked with both a yellow-red and a red card: one that has a minute wins, and
// yellow-red is looked at first. With yellow-red at 60 and red at 75, red is cleared and 60
// returned; with yellow-red lacking a minute and red at 75, yellow-red is cleared and 75 returned.
// If neither has a minute, both flags stay. The row passed in is changed.
KartenMinuten kartenNormalisieren(AufstellungsZeile& z) {
    KartenMinuten m;
    if (z.GelbRot && z.MinGR > 0) {
        m.MinGR = z.MinGR;
        z.Rot = false;
        z.MinRot = 0;
    }
    // This cannot follow the block above for the same row, since that one has already cleared Rot.
    if (z.Rot && z.MinRot > 0) {
        m.MinRot = z.MinRot;
        m.MinGR = 0;
        z.GelbRot = false;
        z.MinGR = 0;
    }
    return m;
}

// Makes the marks in Bericht follow the list of substitutions for the whole match, both clubs
// included. The list must be in the order of play, as wechselLaden returns it, because a later
// entry overwrites an earlier one: on at 46 and again at 80 leaves 80. An empty list clears the
// marks of the match.
void wechselMarkenSetzen(const BerichtKontext& k, const QVector<Wechsel>& wechsel) {
    const QString berTab = SqlTabelle(SpielplanVerz, kBericht);
    // What each player's rows end with: a player who came on or went off more than once keeps
    // the minute of his last row. Each row is written once, and only when it changes (its index
    // entries too).
    struct Stand {
        qint64 ein = 0, minEin = 0, aus = 0, minAus = 0;
    };
    QMap<int, Stand> stand;
    for (const Wechsel& w : wechsel) {
        // Access by key creates a missing entry with zeros, so a player who only came on gets 0
        // for going off and its minute, which also removes an outdated mark.
        stand[w.SpielerEin].ein = 1;
        stand[w.SpielerEin].minEin = w.Minute;
        stand[w.SpielerAus].aus = 1;
        stand[w.SpielerAus].minAus = w.Minute;
    }
    {
        // The numbered parameters let one value serve both the SET part and the comparison. IS NOT
        // also compares null, so a field still empty is written, where <> would pass over it.
        db::Statement setzen(
            QStringLiteral(
                "UPDATE %1 SET Eingewechselt = ?1, MinEin = ?2, Ausgewechselt = ?3, MinAus = ?4 "
                "WHERE PlanID = ?5 AND SpielNr = ?6 AND SpielerNr = ?7 AND (Eingewechselt IS NOT ?1 "
                "OR MinEin IS NOT ?2 OR Ausgewechselt IS NOT ?3 OR MinAus IS NOT ?4)")
                .arg(berTab));
        for (auto it = stand.cbegin(); it != stand.cend(); ++it) {
            setzen.reset();
            int i = 1;
            // The order of this list is the order of ?1 to ?7; a new field has to be put in at the
            // same place in both.
            for (qint64 w : {it->ein, it->minEin, it->aus, it->minAus, qint64(k.planId),
                             qint64(k.spiel.SpielNr), qint64(it.key())})
                setzen.bindInt(i++, w);
            setzen.step();
        }
    }
    // Every other row of the match is cleared.
    uebrigeZeilenLeeren(
        k, berTab, QStringLiteral("Eingewechselt = 0, Ausgewechselt = 0, MinEin = 0, MinAus = 0"),
        QStringLiteral("Eingewechselt IS NOT 0 OR Ausgewechselt IS NOT 0 OR MinEin IS NOT 0 OR "
                       "MinAus IS NOT 0"),
        stand.keys());
}

QStringList aufstellungSpeichern(const BerichtKontext& k, Aufstellung& a, const QList<int>& entfernt,
                                 const QHash<int, int>& nachfolger) {
    // A match in a plan takes the season of the plan; one under sonstige() has it worked out from
    // the match date. An empty result is not stored further down.
    const QString saison = k.sonstige() ? saisonAusDatum(k.spiel.Datum) : k.plan.Spielzeit;
    db::Transaction tr(spielTabellen());
    // The removal has to come before the rows are read below, or the lookup would still lead to
    // rows that no longer exist and their updates would hit nothing.
    spielerZeilenLoeschen(k, entfernt, nachfolger);
    const QString tabelle = SqlTabelle(SpielplanVerz, kBericht);
    // The match's rows by player (the first of each), with the fields a save writes; SQL on the
    // index keeps this independent of the table's size.
    db::Query q(
        {{SpielplanVerz, kBericht}},
        QStringLiteral("SELECT LfdNr, BerichtLfdNr, PlanID, SpielNr, SpielerNr, VereinStamm, HeimAusw, "
                       "VereinStaff, Rueckennummer, Eingesetzt, SpielFuehrer, Ausgewechselt, "
                       "Eingewechselt, Gelb, GelbRot, Rot, Zeit, MinGR, MinRot, MinVerletzt, GrundRot, "
                       "MinutenGespielt, Spielzeit, MinAus, MinEin FROM Bericht "
                       "WHERE PlanID = ? AND SpielNr = ?"),
        {k.planId, k.spiel.SpielNr});
    q.open();
    // Maps a player's number to the position of his row in q, so that moveTo can go back to it
    // while the line-up is worked through.
    QHash<int, int> vorhanden;
    for (int i = 0; !q.eof(); q.next(), ++i)
        if (!vorhanden.contains(q.asInt(QStringLiteral("SpielerNr"))))
            vorhanden.insert(q.asInt(QStringLiteral("SpielerNr")), i);
    for (int i = 0; i < a.size(); ++i) {
        AufstellungsZeile& z = a[i];
        // Free rows and number 0 are skipped, not deleted: a player who has disappeared from the
        // list keeps his stored row unless his number is in entfernt.
        if (!z.belegt() || z.SpielerNr == 0) continue;
        // The flags as marked, before the card minutes are settled.
        const bool gelbRot = z.GelbRot, rot = z.Rot;
        const KartenMinuten karten = kartenNormalisieren(z);
        // The reason belongs to a sending-off or to leaving the match; without one of these it is
        // dropped, in the caller's row too.
        if (!z.GelbRot && !z.Rot && !z.Verletzt) z.GrundRot.clear();
        // BerichtLfdNr is the row's place in the list counted from 1, free rows included: index 4
        // becomes 5. Fields that can be unknown are given as null: an empty shirt number, the
        // minute of leaving when he did not leave, an empty reason and negative played minutes.
        // The reason is cut to 20 characters.
        QList<QPair<QString, QVariant>> f{
            {QStringLiteral("BerichtLfdNr"), i + 1},
            {QStringLiteral("PlanID"), k.planId},
            {QStringLiteral("SpielNr"), k.spiel.SpielNr},
            {QStringLiteral("SpielerNr"), z.SpielerNr},
            {QStringLiteral("VereinStamm"), k.vereinStamm()},
            {QStringLiteral("HeimAusw"), k.heimGewaehlt ? QStringLiteral("H") : QStringLiteral("A")},
            {QStringLiteral("VereinStaff"), k.sonstige() ? 0 : k.vereinStaff()},
            {QStringLiteral("Rueckennummer"),
             z.RueckenNr.isEmpty() ? QVariant() : QVariant(z.RueckenNr.toInt())},
            {QStringLiteral("Eingesetzt"), z.Eingesetzt},
            {QStringLiteral("SpielFuehrer"), z.SpielFuehrer},
            {QStringLiteral("Ausgewechselt"), z.Ausgewechselt},
            {QStringLiteral("Eingewechselt"), z.Eingewechselt},
            {QStringLiteral("Gelb"), z.Gelb},
            {QStringLiteral("GelbRot"), gelbRot},
            {QStringLiteral("Rot"), rot},
            {QStringLiteral("Zeit"), z.Zeit},
            {QStringLiteral("MinGR"), karten.MinGR},
            {QStringLiteral("MinRot"), karten.MinRot},
            {QStringLiteral("MinVerletzt"),
             z.Verletzt ? QVariant(z.MinVerletzt > 0 ? z.MinVerletzt : kMinuteUnbekannt) : QVariant()},
            {QStringLiteral("GrundRot"),
             z.GrundRot.left(20).isEmpty() ? QVariant() : QVariant(z.GrundRot.left(20))},
            {QStringLiteral("MinutenGespielt"), z.Minuten >= 0 ? QVariant(z.Minuten) : QVariant()}};
        if (!saison.isEmpty()) f.append({QStringLiteral("Spielzeit"), saison});
        // Minute 0 means that the time is not known, so it is not put among the values here; the
        // same holds for a minute without its mark.
        if (z.Ausgewechselt && z.MinAus > 0) f.append({QStringLiteral("MinAus"), z.MinAus});
        if (z.Eingewechselt && z.MinEin > 0) f.append({QStringLiteral("MinEin"), z.MinEin});
        QStringList namen;
        QVariantList werte;
        // The connection keeps each text prepared: the rows of a line-up share a few.
        auto it = vorhanden.constFind(z.SpielerNr);
        // An empty number field is written as the activation's repair would fill it.
        leereFelderFuellen(kBericht, f, it == vorhanden.constEnd());
        if (it != vorhanden.constEnd()) {
            // Only the fields whose value changes are written: a field in the statement rewrites
            // the row's entry in every index holding it, even when its value stays. Compared as
            // stored, so a change of case counts.
            q.moveTo(*it);
            for (const auto& [n, v] : f)
                if (!gespeichert(q.value(n), v)) {
                    namen << n;
                    werte << v;
                }
            // A row with nothing to change needs no statement, and an empty SET list would not be
            // valid SQL.
            if (namen.isEmpty()) continue;
            // The row's key is bound last, as its placeholder follows the SET list. For Gelb and
            // Rot the text reads "SET Gelb = ?, Rot = ? WHERE LfdNr = ?" with three values.
            werte << q.value(QStringLiteral("LfdNr"));
            db::Statement st(QStringLiteral("UPDATE %1 SET %2 = ? WHERE LfdNr = ?")
                                 .arg(tabelle, namen.join(QStringLiteral(" = ?, "))),
                             werte);
            st.step();
        } else {
            for (const auto& [n, v] : f) {
                namen << n;
                werte << v;
            }
            db::Statement st(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(tabelle, namen.join(QStringLiteral(", ")),
                         QStringList(namen.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                werte);
            st.step();
        }
    }
    QStringList fehler;
    // This must follow the loop, which stores the substitution marks as the line-up holds them;
    // here they are replaced by what Auswechslungen still says. Without a removal nothing is
    // recounted and the returned list is empty.
    if (!entfernt.isEmpty()) {
        // The removed players' goals went: the goals and assists of everyone in the game follow
        // the goals that remain.
        berichttore::Nachzaehlen(k.planId, k.spiel.SpielNr);
        // A player who came on or went off with a removed one keeps no half substitution: the
        // marks follow the substitutions that remain, and both clubs' minutes are counted anew.
        wechselMarkenSetzen(k, wechselLaden(k.planId, k.spiel.SpielNr));
        fehler = minutenSpeichern(k);
    }
    tr.commit();
    return fehler;
}

QList<int> spielerLoeschen(const BerichtKontext& k, const QList<int>& spielerNr) {
    QList<int> gefunden;
    db::Transaction tr(spielTabellen());
    // The numbers are checked before anything is deleted, so the result names those that had a row
    // in this match; the others are passed over without an error. A COUNT query returns one row
    // even when nothing matches, so n can be read at once.
    for (int nr : spielerNr) {
        db::Query q(
            {{SpielplanVerz, kBericht}},
            QStringLiteral(
                "SELECT COUNT(*) AS n FROM Bericht WHERE PlanID = ? AND SpielNr = ? AND SpielerNr = ?"),
            {k.planId, k.spiel.SpielNr, nr});
        q.open();
        if (q.asInt(QStringLiteral("n")) > 0) gefunden << nr;
    }
    // Only his line-up row goes: his goals, assists and substitutions stay stored.
    for (int nr : gefunden)
        berichtZeileLoeschen(k, nr);
    tr.commit();
    return gefunden;
}

QVector<Auswahlspieler> auswahlSpieler(const BerichtKontext& k) {
    QVector<Auswahlspieler> liste;
    if (k.sonstige()) {
        // The number handed out here is Spieler.LfdNr and, in the other branch, StSpieler.StammNr.
        // These are the columns zeilenAbfrage joins with Bericht.SpielerNr, so a chosen player can
        // be stored with it as it is.
        db::Query q({{StammVerz, QStringLiteral("Spieler")}},
                    QStringLiteral("SELECT * FROM Spieler WHERE Verein = ? ORDER BY LfdNr"),
                    {k.vereinStamm()});
        q.open();
        for (; !q.eof(); q.next())
            liste.append(
                {spielerName(q.asString(QStringLiteral("Name")), q.asString(QStringLiteral("Vorname"))),
                 q.asString(QStringLiteral("Passnummer")), q.asInt(QStringLiteral("LfdNr"))});
    } else {
        // The plan number is bound twice: first for the name subquery in the JOIN, then for the
        // WHERE clause.
        db::Query q({{SpielplanVerz, QStringLiteral("StSpieler")}},
                    QStringLiteral(
                        "SELECT S.StammNr AS StammNr, S.Passnummer AS Passnummer, N.Name AS Name, N.Vorname "
                        "AS Vorname FROM StSpieler S JOIN (%1) N ON N.StammNr = S.StammNr "
                        "WHERE S.PlanID = ? AND S.VereinStaff = ? ORDER BY N.Name, N.Vorname")
                        .arg(registernamen::namenSql(QStringLiteral("StSpieler"))),
                    {k.planId, k.planId, k.vereinStaff()});
        q.open();
        for (; !q.eof(); q.next())
            liste.append(
                {spielerName(q.asString(QStringLiteral("Name")), q.asString(QStringLiteral("Vorname"))),
                 q.asString(QStringLiteral("Passnummer")), q.asInt(QStringLiteral("StammNr"))});
    }
    return liste;
}

Aufstellung vorspieltagLaden(const BerichtKontext& k, const QVector<SpielZeile>& liste, bool* gefunden) {
    *gefunden = false;
    const int stamm = k.vereinStamm();
    for (const SpielZeile& s : liste) {
        // For matchday 7 this looks for matchday 6 and takes the first match in the list in which
        // the club plays, at home or away. If there is none, gefunden stays false and the result
        // is empty.
        if (s.Spieltag != k.spiel.Spieltag - 1 || (s.V1Stamm != stamm && s.V2Stamm != stamm)) continue;
        *gefunden = true;
        // The plan number is taken from that match, on the side where the club stood there, since
        // it may have played on the other side than today.
        const int staff = s.V1Stamm == stamm ? s.V1Staff : s.V2Staff;
        db::Query q = zeilenAbfrage(k, s.SpielNr, {{stamm, staff}});
        q.open();
        Aufstellung startElf, ersatz;
        for (; !q.eof(); q.next()) {
            const AufstellungsZeile alt = zeileAus(q);
            // The players with their numbers and the captain; what happened in that match
            // (substitutions, cards, leaving, goals) did not happen in this one. Its starters are
            // this match's line-up; the others come as substitutes who have not played.
            AufstellungsZeile z;
            z.RueckenNr = alt.RueckenNr;
            z.Name = alt.Name;
            z.Passnummer = alt.Passnummer;
            z.SpielerNr = alt.SpielerNr;
            z.SpielFuehrer = alt.SpielFuehrer;
            // A player who came on is also marked as used, so the second test is needed to tell
            // starters from substitutes: used and not brought on means starter.
            z.Eingesetzt = alt.Eingesetzt && !alt.Eingewechselt;
            (z.Eingesetzt ? startElf : ersatz).append(z);
        }
        // Starters come first, each group in its stored order. The list holds just the rows found,
        // without the free rows that aufstellungLaden adds, and may be empty although gefunden is
        // true.
        return startElf + ersatz;
    }
    return {};
}

// Copies players from quelle into the free rows of a, from abZeile on, and returns how many were
// placed. With abZeile 11 and row 11 taken, the first goes to row 12. Free rows above abZeile are
// not used, and a negative start counts as 0.
int uebernehmen(Aufstellung& a, const Aufstellung& quelle, int abZeile) {
    QSet<int> vorhanden;
    bool kapitaen = false;
    for (const AufstellungsZeile& z : a) {
        if (z.belegt()) vorhanden.insert(z.SpielerNr);
        kapitaen = kapitaen || (z.belegt() && z.SpielFuehrer);
    }
    int n = 0;
    int zeile = qMax(0, abZeile);
    for (const AufstellungsZeile& z : quelle) {
        // Players already in the line-up are passed over; as each one placed is added to the set,
        // a number that occurs twice in quelle is also taken once.
        if (vorhanden.contains(z.SpielerNr)) continue;
        // Only free rows take a player: a row that holds one is never overwritten.
        while (zeile < a.size() && a[zeile].belegt())
            ++zeile;
        // When no free row is left, the remaining players are dropped; the caller can tell from
        // the count returned.
        if (zeile >= a.size()) break;
        a[zeile] = z;
        // One captain: the line-up's own stays.
        if (kapitaen) a[zeile].SpielFuehrer = false;
        // The first captain taken over counts from here on, so a second one in quelle loses the
        // mark.
        kapitaen = kapitaen || a[zeile].SpielFuehrer;
        vorhanden.insert(z.SpielerNr);
        ++n;
        ++zeile;
    }
    return n;
}

QStringList ersetzenLoescht(const BerichtKontext& k, const AufstellungsZeile& z) {
    // Number 0 stands for the unknown scorer, never for a player of the line-up.
    auto gespeichert = [&](const QString& tabelle, const QString& bedingung, int platzhalter) {
        if (z.SpielerNr == 0) return false;
        QVariantList werte{k.planId, k.spiel.SpielNr};
        // The player's number is bound once per placeholder in the condition: 1 for a goal or an
        // assist, 2 for a substitution, where he may be on either side.
        for (int i = 0; i < platzhalter; ++i)
            werte << z.SpielerNr;
        db::Query q({{SpielplanVerz, tabelle}},
                    QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE PlanID = ? AND SpielNr = ? AND (%2)")
                        .arg(tabelle, bedingung),
                    werte);
        q.open();
        return q.asInt(QStringLiteral("n")) > 0;
    };
    const QString tore = QStringLiteral("Torschuetzen");
    // The row and the stored tables are both asked, because the row can hold entries not yet saved
    // and the tables can hold goals it does not show. A count in the row spares the query.
    const bool geschossen = z.Tore > 0 || gespeichert(tore, QStringLiteral("SpielerStamm = ?"), 1);
    const bool vorlagen = gespeichert(tore, QStringLiteral("Vorarbeit = ?"), 1);
    const bool wechsel =
        z.Eingewechselt || z.Ausgewechselt ||
        gespeichert(QStringLiteral("Auswechslungen"), QStringLiteral("SpStammEin = ? OR SpStammAus = ?"), 2);
    QStringList was;
    // The texts appear in the user's question in this order. ersetzenFrage looks for
    // "Auswechslungen" by its exact wording, so a change of that text must be made there as well.
    const QPair<bool, const char*> angaben[] = {{geschossen, "Tore"},
                                                {vorlagen, "Torvorlagen"},
                                                {wechsel, "Auswechslungen"},
                                                {z.Gelb, "gelbe Karte"},
                                                {z.GelbRot, "gelb-rote Karte"},
                                                {z.Rot, "rote Karte"},
                                                {z.Zeit, "Zeitstrafe"},
                                                {z.SpielFuehrer, "Spielführer"},
                                                {z.Verletzt, "Ausscheiden (Verletzung usw.)"}};
    for (const auto& [an, name] : angaben)
        if (an) was << QString::fromUtf8(name);
    return was;
}

QStringList vorlagenZuToren(const BerichtKontext& k, const AufstellungsZeile& z) {
    if (z.SpielerNr == 0) return {};
    // Finds who loses an assist when this player's goals are deleted, since the assist is stored
    // in the goal's row. Number 0 and the player himself are left out, and DISTINCT names someone
    // with two assists once.
    db::Query q(
        {{SpielplanVerz, QStringLiteral("Torschuetzen")}},
        QStringLiteral("SELECT DISTINCT Vorarbeit FROM Torschuetzen WHERE PlanID = ? AND SpielNr = ? AND "
                       "SpielerStamm = ? AND Vorarbeit <> 0 AND Vorarbeit <> ? ORDER BY Vorarbeit"),
        {k.planId, k.spiel.SpielNr, z.SpielerNr, z.SpielerNr});
    QStringList namen;
    for (q.open(); !q.eof(); q.next())
        namen << registernamen::anzeigeName(k.planId, q.asInt(QStringLiteral("Vorarbeit")));
    return namen;
}

QString ersetzenFrage(const BerichtKontext& k, const AufstellungsZeile& z, const QString& neu) {
    const QStringList verloren = ersetzenLoescht(k, z);
    // An empty text tells the caller that the player has nothing to lose and no question is
    // needed.
    if (verloren.isEmpty()) return {};
    QString text =
        QStringLiteral("Der Spieler %1 hat in diesem Spiel: %2.\n\nSoll er durch %3 ersetzt werden ? ")
            .arg(z.Name, verloren.join(QStringLiteral(", ")), neu);
    const bool wechsel = verloren.contains(QStringLiteral("Auswechslungen"));
    // Three endings mirror what spielerZeilenLoeschen does with a successor. Substitutions alone
    // are just taken over; substitutions and a yellow card give "taken over, the rest deleted"; a
    // yellow card alone gives "deleted".
    text +=
        wechsel && verloren.size() == 1 ? QStringLiteral("Seine Auswechslungen übernimmt %1.").arg(neu)
        : wechsel
            ? QStringLiteral("Seine Auswechslungen übernimmt %1, die übrigen Angaben werden dann gelöscht.")
                  .arg(neu)
            : QStringLiteral("Diese Angaben werden dann gelöscht.");
    const QStringList vorlagen = vorlagenZuToren(k, z);
    if (!vorlagen.isEmpty())
        text += QStringLiteral("\nMit seinen Toren verliert %1 die Torvorlage dazu.")
                    .arg(vorlagen.join(QStringLiteral(", ")));
    return text;
}

QVector<Wechsel> wechselLaden(int planId, int spielNr) {
    QVector<Wechsel> w;
    // The order is part of the result: wechselMarkenSetzen lets the last entry win. LfdNr settles
    // the order of substitutions in the same minute.
    db::Query q({{SpielplanVerz, QStringLiteral("Auswechslungen")}},
                QStringLiteral("SELECT Minute, SpStammEin, SpStammAus FROM Auswechslungen "
                               "WHERE PlanID = ? AND SpielNr = ? ORDER BY Minute, LfdNr"),
                {planId, spielNr});
    q.open();
    for (; !q.eof(); q.next())
        w.append({q.asInt(QStringLiteral("Minute")), q.asInt(QStringLiteral("SpStammEin")),
                  q.asInt(QStringLiteral("SpStammAus"))});
    return w;
}

int ersteFreieZeile(const Aufstellung& a) {
    for (int i = 0; i < a.size(); ++i)
        if (!a[i].belegt()) return i;
    // No free row, which is also the answer for a list without rows; callers must test for -1
    // before using it as an index.
    return -1;
}

} // namespace bericht
