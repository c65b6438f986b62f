/*
 * Turns a season into its plan numbers and, from those, reads the clubs, a club's players and one
 * player's match rows with SQL queries. The plan list is the input that ties the steps together,
 * so the caller fetches it first and passes it on to the club, player and match queries, which
 * return nothing for an empty list. The player's master record comes from a separate folder and is
 * looked up by number alone. Nothing is kept between calls; results are returned as plain values,
 * with a match row able to turn itself into a line for the window's list.
 */
#include "matchreports/appearances/player_appearances_logic.h"

#include "core/competition/plan_lists.h"
#include "core/competition/register_names.h"
#include "core/globals.h"
#include "platform/db/sql.h"

#include <QHash>
#include <QLocale>

namespace einsatz {

namespace {

// "?, ?, ?" with the numbers as parameters; the callers never run a query without a plan.
QString platzhalter(const QList<int>& plaene, QVariantList& p) {
    // The numbers are appended to p while the marks are built, so marks and parameters stay in the
    // same order: {3, 7} gives "?, ?" and adds 3 and 7 behind whatever p already holds. A
    // statement with two IN lists needs two calls.
    QStringList q;
    for (int n : plaene) {
        q << QStringLiteral("?");
        p << n;
    }
    return q.join(QStringLiteral(", "));
}

// The comma is added only with a first name, so a player without one does not end in a dangling ",
// ".
QString nameVorname(const QString& name, const QString& vorname) {
    return vorname.isEmpty() ? name : name + QStringLiteral(", ") + vorname;
}

} // namespace

QList<int> planNummern(const QString& saison) {
    QVariantList params;
    db::Query q({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("SELECT IDNr FROM PlanID WHERE %1 ORDER BY IDNr")
                    .arg(planlisten::SpielzeitBedingung(saison, params)),
                params);
    q.open();
    QList<int> out;
    for (; !q.eof(); q.next())
        out << q.asInt(QStringLiteral("IDNr"));
    return out;
}

QString planText(const QList<int>& plaene) {
    QStringList t;
    for (int n : plaene)
        t << QString::number(n);
    return t.join(QStringLiteral(", "));
}

QVector<Verein> vereine(const QList<int>& plaene) {
    QVector<Verein> out;
    if (plaene.isEmpty()) return out;
    // DISTINCT works on number and name together: club 12 registered under the same name in plans
    // 3 and 7 gives one row, under two different names two rows.
    QVariantList p;
    const QString in = platzhalter(plaene, p);
    db::Query q(
        {{SpielplanVerz, QStringLiteral("StVereine")}},
        QStringLiteral(
            "SELECT DISTINCT StammNr, Name FROM StVereine WHERE PlanID IN (%1) ORDER BY Name, StammNr")
            .arg(in),
        p);
    q.open();
    for (; !q.eof(); q.next())
        out.append({q.asInt(QStringLiteral("StammNr")), q.asString(QStringLiteral("Name"))});
    return out;
}

QVector<Spieler> spieler(const QList<int>& plaene, int vereinStamm) {
    QVector<Spieler> out;
    if (plaene.isEmpty()) return out;
    QVariantList p;
    // The plan numbers go in twice, once for the name subquery and once for the outer WHERE. For
    // plans 3 and 7 and club 12 the parameters are 3, 7, 3, 7, 12. The subquery stands first in
    // the text, but as both lists are equal only the club's place at the end matters.
    const QString namen = platzhalter(plaene, p);
    const QString in = platzhalter(plaene, p);
    p << vereinStamm;
    // One line a player, named as his registers name him.
    db::Query q({{SpielplanVerz, QStringLiteral("StSpieler")}},
                QStringLiteral("SELECT DISTINCT d.StammNr AS StammNr, n.Name AS Name, n.Vorname AS Vorname "
                               "FROM StSpieler d JOIN (%2) n ON n.StammNr = d.StammNr WHERE d.PlanID IN (%1) "
                               "AND d.VereinStamm = ? ORDER BY n.Name, n.Vorname, d.StammNr")
                    .arg(in, registernamen::namenSql(QStringLiteral("StSpieler"),
                                                     QStringLiteral("PlanID IN (%1)").arg(namen))),
                p);
    q.open();
    for (; !q.eof(); q.next())
        out.append({q.asInt(QStringLiteral("StammNr")),
                    nameVorname(q.asString(QStringLiteral("Name")), q.asString(QStringLiteral("Vorname")))});
    return out;
}

QString Stammdaten::anzeigeName() const {
    return nameVorname(name, vorname);
}

// The number is the StammNr from the register, which the master table holds as LfdNr. Without a
// record the default comes back with gefunden false, and callers must test that before they use
// the other fields.
Stammdaten stammdaten(int lfdNr) {
    Stammdaten s;
    db::Query q({{StammVerz, QStringLiteral("Spieler")}},
                QStringLiteral("SELECT * FROM Spieler WHERE LfdNr = ?"), {lfdNr});
    q.open();
    if (q.isEmpty()) return s;
    s.gefunden = true;
    s.name = q.asString(QStringLiteral("Name"));
    s.vorname = q.asString(QStringLiteral("Vorname"));
    s.passNummer = q.asString(QStringLiteral("Passnummer"));
    s.gebDat = q.asDate(QStringLiteral("GebDat"));
    s.spielBerPflicht = q.asDate(QStringLiteral("SpielBerPflicht"));
    return s;
}

// The order of the parts must match the sections the window gives its list, because the window
// reads plan and game back as parts 0 and 1. A line looks like "7;12;05.03.2011;Pokal;name;home -
// guest;eingesetzt".
QString Einsatz::zeile() const {
    return QStringList{QString::number(planId), QString::number(spielNr), datum, art, staffel, spiel,
                       einsatzText(eingesetzt)}
        .join(QLatin1Char(';'));
}

QString einsatzText(bool eingesetzt) {
    return eingesetzt ? QStringLiteral("eingesetzt") : QStringLiteral("nur im Kader");
}

QVector<Einsatz> einsaetze(const QList<int>& plaene, int spieler) {
    QVector<Einsatz> out;
    if (plaene.isEmpty()) return out;
    QVariantList p;
    const QString in = platzhalter(plaene, p);
    // The player number follows the plan numbers because its mark comes after the IN list. The
    // register is tested with EXISTS rather than joined, so several register rows for one player
    // and plan do not multiply his matches. The inner join to Spielplan drops report rows that
    // have no fixture.
    p << spieler;
    // A report row counts only where the player is in that competition's register.
    db::Query q(
        {{SpielplanVerz, QStringLiteral("Bericht")},
         {SpielplanVerz, QStringLiteral("Spielplan")},
         {SpielplanVerz, QStringLiteral("PlanID")},
         {SpielplanVerz, QStringLiteral("StSpieler")}},
        QStringLiteral("SELECT s.DatumAngesetzt AS DatumAngesetzt, b.PlanID AS PlanID, "
                       "b.SpielNr AS SpielNr, s.Verein1 AS Verein1, s.Verein2 AS Verein2, "
                       "s.Verein1Stamm AS Verein1Stamm, s.Verein2Stamm AS Verein2Stamm, "
                       "b.VereinStamm AS VereinStamm, b.Eingesetzt AS Eingesetzt, p.PlanTyp AS PlanTyp, "
                       "p.Bezeichnung AS Bezeichnung "
                       "FROM Bericht b JOIN Spielplan s ON s.PlanID = b.PlanID AND s.SpielNr = b.SpielNr "
                       "LEFT JOIN PlanID p ON p.IDNr = b.PlanID "
                       "WHERE b.PlanID IN (%1) AND b.SpielerNr = ? AND EXISTS "
                       "(SELECT 1 FROM StSpieler r WHERE r.StammNr = b.SpielerNr AND r.PlanID = b.PlanID) "
                       "ORDER BY s.DatumAngesetzt, b.PlanID, b.SpielNr, b.LfdNr")
            .arg(in),
        p);
    q.open();
    if (q.isEmpty()) return out;
    // Club names by plan and StaffNr. Verein1 and Verein2 hold such numbers, which identify a club
    // only together with the plan, so the key needs both. The names are read once up front instead
    // of once for each match.
    QHash<QPair<int, int>, QString> namen;
    {
        // A parameter list of its own is needed here, since p also carries the player number.
        QVariantList pv;
        const QString inv = platzhalter(plaene, pv);
        db::Query v(
            {{SpielplanVerz, QStringLiteral("StVereine")}},
            QStringLiteral("SELECT PlanID, StaffNr, Name FROM StVereine WHERE PlanID IN (%1)").arg(inv), pv);
        v.open();
        for (; !v.eof(); v.next())
            namen.insert({v.asInt(QStringLiteral("PlanID")), v.asInt(QStringLiteral("StaffNr"))},
                         v.asString(QStringLiteral("Name")));
    }
    const QLocale de(QLocale::German, QLocale::Germany);
    for (; !q.eof(); q.next()) {
        Einsatz e;
        e.planId = q.asInt(QStringLiteral("PlanID"));
        e.spielNr = q.asInt(QStringLiteral("SpielNr"));
        const QDate d = q.asDate(QStringLiteral("DatumAngesetzt"));
        if (d.isValid()) e.datum = de.toString(d, QStringLiteral("dd.MM.yyyy"));
        // "S" or "s" is a league; any other plan type, an empty one included, counts as a cup.
        e.art = q.asString(QStringLiteral("PlanTyp")).compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0
                    ? QStringLiteral("Meisterschaft")
                    : QStringLiteral("Pokal");
        e.staffel = q.asString(QStringLiteral("Bezeichnung"));
        // A club number without an entry in the map gives an empty name, so the line keeps its " -
        // " and its shape.
        e.spiel = namen.value({e.planId, q.asInt(QStringLiteral("Verein1"))}) + QStringLiteral(" - ") +
                  namen.value({e.planId, q.asInt(QStringLiteral("Verein2"))});
        e.eingesetzt = q.asBool(QStringLiteral("Eingesetzt"));
        // The player's side by the club his report row belongs to.
        const int eigen = q.asInt(QStringLiteral("VereinStamm"));
        // The guest side is chosen only if the club is the second one and not the first. With
        // clubs 10 and 12, a row of club 12 gives false, a row of club 10 gives true, and a row of
        // club 15, which matches neither, also gives true.
        e.heim = eigen == q.asInt(QStringLiteral("Verein1Stamm")) ||
                 eigen != q.asInt(QStringLiteral("Verein2Stamm"));
        out.append(e);
    }
    return out;
}

} // namespace einsatz
