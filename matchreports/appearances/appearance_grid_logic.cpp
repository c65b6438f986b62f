/*
 * Reads competitions, clubs and report rows from the database and turns them into a Raster of
 * players, dates and marks. einzel and mehrfach work in the same three steps: players first, then
 * dates, then one query whose rows are placed by date column and player row. The marks table is
 * sized between the second and third step, so that order has to stay. druckTabelleSchreiben
 * flattens a finished Raster into records for the print. Nothing is kept between calls; the caller
 * holds the Raster.
 */
#include "matchreports/appearances/appearance_grid_logic.h"

#include "core/competition/plan_lists.h"
#include "core/competition/register_names.h"
#include "core/globals.h"
#include "platform/db/new_rows.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"

#include <QHash>
#include <QSet>

namespace uebersicht {

namespace {

QString nameVorname(const QString& name, const QString& vorname) {
    return vorname.isEmpty() ? name : name + QStringLiteral(", ") + vorname;
}

// Returns one question mark per number, such as "?, ?" for two, and appends the numbers to p.
// Parameters are bound by position, so calls and other additions to p must follow the order in
// which the placeholders stand in the finished SQL text. An empty list would give "IN ()", so
// mehrfach returns before it gets here with one.
QString platzhalter(const QList<int>& zahlen, QVariantList& p) {
    QStringList q;
    for (int n : zahlen) {
        q << QStringLiteral("?");
        p << n;
    }
    return q.join(QStringLiteral(", "));
}

// Rows and columns once the players and dates are known.
void rasterAnlegen(Raster& r) {
    // Each cell starts as a default Marke with empty text, meaning no mark. Both sizes are fixed
    // here, so players or dates added afterwards would have no cells.
    r.marken = QVector<QVector<Marke>>(r.spieler.size(), QVector<Marke>(r.daten.size()));
}

// Rows without a valid date are dropped and equal days are merged, so each day becomes one column.
// The sort is needed for mehrfach, whose date query has no ORDER BY.
QVector<QDate> datenLesen(db::Query& q) {
    q.open();
    QVector<QDate> out;
    for (; !q.eof(); q.next()) {
        const QDate d = q.asDate(QStringLiteral("DatumAngesetzt"));
        if (d.isValid() && !out.contains(d)) out.append(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// Indexes outside the table give an empty mark. That also covers a Raster without players, whose
// marken was never sized.
Marke Raster::marke(int spielerZeile, int datumSpalte) const {
    if (spielerZeile < 0 || spielerZeile >= marken.size()) return {};
    if (datumSpalte < 0 || datumSpalte >= marken[spielerZeile].size()) return {};
    return marken[spielerZeile][datumSpalte];
}

QVector<Plan> plaene(const QString& saison, bool ohneArchiv) {
    QVector<Plan> out;
    for (const planlisten::Eintrag& e :
         planlisten::Staffeln(saison, planlisten::Plaene::MitPokalen, ohneArchiv))
        out.append({e.nummer, e.text});
    return out;
}

QVector<Verein> vereine(int planId) {
    db::Query q(
        {{SpielplanVerz, QStringLiteral("StVereine")}},
        QStringLiteral("SELECT StaffNr, StammNr, Name FROM StVereine WHERE PlanID = ? ORDER BY StaffNr"),
        {planId});
    q.open();
    QVector<Verein> out;
    for (; !q.eof(); q.next())
        out.append({q.asInt(QStringLiteral("StaffNr")), q.asInt(QStringLiteral("StammNr")),
                    q.asString(QStringLiteral("Name"))});
    return out;
}

// Each plan adds one more AND condition, so a club must be in each of them: plans 4 and 9 give two
// IN conditions and leave only clubs found in both. WHERE 1 = 1 lets each condition begin with
// AND.
QVector<Verein> vereineInAllen(const QList<int>& plaeneListe) {
    QVector<Verein> out;
    // Without this return the query would have no condition and list every club.
    if (plaeneListe.isEmpty()) return out;
    QString sql =
        QStringLiteral("SELECT v.VLfdNr AS StammNr, v.VereinName AS VereinName FROM Vereine v WHERE 1 = 1");
    QVariantList p;
    for (int plan : plaeneListe) {
        sql += QStringLiteral(" AND v.VLfdNr IN (SELECT StammNr FROM StVereine WHERE PlanID = ?)");
        p << plan;
    }
    sql += QStringLiteral(" ORDER BY v.VereinName, v.VLfdNr");
    db::Query q({{StammVerz, QStringLiteral("Vereine")}, {SpielplanVerz, QStringLiteral("StVereine")}}, sql,
                p);
    q.open();
    for (; !q.eof(); q.next())
        out.append({0, q.asInt(QStringLiteral("StammNr")), q.asString(QStringLiteral("VereinName"))});
    return out;
}

// The first planId fills the placeholder inside the names subquery, which stands ahead of the
// WHERE clause; staffNr and the second planId follow. A player registered with two pass numbers
// comes back as two rows, because DISTINCT looks at the whole row.
Raster einzel(int planId, int staffNr) {
    Raster r;
    db::Query s(
        {{SpielplanVerz, QStringLiteral("StSpieler")}, {SpielplanVerz, QStringLiteral("Bericht")}},
        QStringLiteral(
            "SELECT DISTINCT d.StammNr AS StammNr, n.Name AS Name, n.Vorname AS Vorname, "
            "d.Passnummer AS Passnummer FROM StSpieler d JOIN (%1) n ON n.StammNr = d.StammNr "
            "WHERE d.VereinStaff = ? AND d.PlanID = ? "
            "AND EXISTS (SELECT 1 FROM Bericht b WHERE b.PlanID = d.PlanID AND b.SpielerNr = d.StammNr) "
            "ORDER BY n.Name, n.Vorname, d.StammNr")
            .arg(registernamen::namenSql(QStringLiteral("StSpieler"))),
        {planId, staffNr, planId});
    s.open();
    for (; !s.eof(); s.next())
        r.spieler.append(
            {s.asInt(QStringLiteral("StammNr")),
             nameVorname(s.asString(QStringLiteral("Name")), s.asString(QStringLiteral("Vorname"))),
             s.asString(QStringLiteral("Passnummer"))});
    if (r.spieler.isEmpty()) return r;
    db::Query d(
        {{SpielplanVerz, QStringLiteral("Spielplan")}},
        QStringLiteral("SELECT DISTINCT DatumAngesetzt FROM Spielplan WHERE PlanID = ? AND (Verein1 = ? OR "
                       "Verein2 = ?) ORDER BY DatumAngesetzt"),
        {planId, staffNr, staffNr});
    r.daten = datenLesen(d);
    rasterAnlegen(r);
    db::Query m(
        {{SpielplanVerz, QStringLiteral("Bericht")}, {SpielplanVerz, QStringLiteral("Spielplan")}},
        QStringLiteral("SELECT DISTINCT b.SpielerNr AS SpielerNr, s.DatumAngesetzt AS DatumAngesetzt "
                       "FROM Bericht b JOIN Spielplan s ON s.PlanID = b.PlanID AND s.SpielNr = b.SpielNr "
                       "WHERE b.Eingesetzt = 1 AND b.VereinStaff = ? AND b.PlanID = ? "
                       "AND s.DatumAngesetzt IS NOT NULL"),
        {staffNr, planId});
    m.open();
    for (; !m.eof(); m.next()) {
        // A day missing from the columns is skipped, for example when a report row names this club
        // but the fixture lists two others.
        const int spalte = int(r.daten.indexOf(m.asDate(QStringLiteral("DatumAngesetzt"))));
        if (spalte < 0) continue;
        const int nr = m.asInt(QStringLiteral("SpielerNr"));
        // There is no break after a hit, so a player with two rows gets the mark in both.
        for (int z = 0; z < r.spieler.size(); ++z)
            if (r.spieler[z].stammNr == nr) r.marken[z][spalte] = Marke{QStringLiteral("1"), 0, false};
    }
    return r;
}

Raster mehrfach(int vereinStamm, const int wettbewerbe[3]) {
    Raster r;
    QList<int> plaeneListe;
    QHash<int, int> slotDesPlans;
    // Slots keep the position in wettbewerbe: {7, 0, 9} gives plan 7 slot 1 and plan 9 slot 3. A
    // number given twice keeps its first slot, so its rows are read once and cannot conflict with
    // themselves.
    for (int i = 0; i < 3; ++i)
        if (wettbewerbe[i] != 0 && !slotDesPlans.contains(wettbewerbe[i])) {
            plaeneListe << wettbewerbe[i];
            slotDesPlans.insert(wettbewerbe[i], i + 1);
        }
    if (plaeneListe.isEmpty()) return r;
    // The names subquery stands first in the SQL text, so its plan numbers go in first, then the
    // club, then the numbers of the outer IN list. For plans 7 and 9 and club 5, p is 7, 9, 5, 7,
    // 9.
    QVariantList p;
    const QString namen = platzhalter(plaeneListe, p);
    p << vereinStamm;
    const QString in = platzhalter(plaeneListe, p);
    // The club's players with report rows in the chosen competitions, named by their registers.
    db::Query s({{SpielplanVerz, QStringLiteral("Bericht")}, {SpielplanVerz, QStringLiteral("StSpieler")}},
                QStringLiteral(
                    "SELECT r.StammNr AS StammNr, n.Name AS Name, n.Vorname AS Vorname, "
                    "MIN(r.Passnummer) AS Passnummer FROM Bericht b JOIN StSpieler r ON r.PlanID = b.PlanID "
                    "AND r.StammNr = b.SpielerNr JOIN (%2) n ON n.StammNr = r.StammNr "
                    "WHERE b.VereinStamm = ? AND b.PlanID IN (%1) "
                    "GROUP BY r.StammNr ORDER BY n.Name, n.Vorname, r.StammNr")
                    .arg(in, registernamen::namenSql(QStringLiteral("StSpieler"),
                                                     QStringLiteral("PlanID IN (%1)").arg(namen))),
                p);
    s.open();
    for (; !s.eof(); s.next())
        r.spieler.append(
            {s.asInt(QStringLiteral("StammNr")),
             nameVorname(s.asString(QStringLiteral("Name")), s.asString(QStringLiteral("Vorname"))),
             s.asString(QStringLiteral("Passnummer"))});
    if (r.spieler.isEmpty()) return r;
    // Here the plan numbers lead; the club follows three times, for either side of the fixture and
    // for the report rows.
    QVariantList pd;
    const QString ind = platzhalter(plaeneListe, pd);
    pd << vereinStamm << vereinStamm << vereinStamm;
    db::Query d({{SpielplanVerz, QStringLiteral("Spielplan")}, {SpielplanVerz, QStringLiteral("Bericht")}},
                QStringLiteral("SELECT DISTINCT s.DatumAngesetzt AS DatumAngesetzt FROM Spielplan s WHERE "
                               "s.PlanID IN (%1) AND (s.Verein1Stamm = ? OR s.Verein2Stamm = ?) AND EXISTS "
                               "(SELECT 1 FROM Bericht b WHERE b.PlanID = s.PlanID AND b.VereinStamm = ?)")
                    .arg(ind),
                pd);
    r.daten = datenLesen(d);
    rasterAnlegen(r);
    QVariantList pm{vereinStamm};
    const QString inm = platzhalter(plaeneListe, pm);
    db::Query m({{SpielplanVerz, QStringLiteral("Bericht")}, {SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("SELECT DISTINCT b.PlanID AS PlanID, b.SpielerNr AS SpielerNr, "
                               "s.DatumAngesetzt AS DatumAngesetzt FROM Bericht b JOIN Spielplan s "
                               "ON s.PlanID = b.PlanID AND s.SpielNr = b.SpielNr WHERE b.Eingesetzt = 1 "
                               "AND b.VereinStamm = ? AND b.PlanID IN (%1) AND s.DatumAngesetzt IS NOT NULL "
                               "ORDER BY s.DatumAngesetzt, b.PlanID, b.SpielerNr")
                    .arg(inm),
                pm);
    m.open();
    for (; !m.eof(); m.next()) {
        const int spalte = int(r.daten.indexOf(m.asDate(QStringLiteral("DatumAngesetzt"))));
        if (spalte < 0) continue;
        // The query returns only plans from plaeneListe, so the lookup finds a slot from 1 to 3;
        // the window uses slot - 1 as an index.
        const int slot = slotDesPlans.value(m.asInt(QStringLiteral("PlanID")));
        const int nr = m.asInt(QStringLiteral("SpielerNr"));
        for (int z = 0; z < r.spieler.size(); ++z) {
            if (r.spieler[z].stammNr != nr) continue;
            // The first competition of a day sets text and slot; a further one only extends the
            // text and flags the conflict. Rows come by plan number, not by slot: with {7, 3} and
            // both on one day, plan 3 comes first and the cell reads "2+1" with slot 2.
            Marke& k = r.marken[z][spalte];
            if (k.text.isEmpty()) {
                k = Marke{QString::number(slot), slot, false};
            } else {
                k.text += QStringLiteral("+") + QString::number(slot);
                k.konflikt = true;
            }
        }
    }
    return r;
}

// The mark's field has room for 5 characters, enough for three joined slots, "1+2+3".
void druckTabelleSchreiben(const Raster& r) {
    db::TableDef def;
    def.name = QStringLiteral("EinsatzTemp");
    // "Name, Vorname" reaches 30 + 2 + 20 characters.
    def.fields = {{QStringLiteral("Spieler"), db::FieldType::String, 52},
                  {QStringLiteral("Passnummer"), db::FieldType::String, 12},
                  {QStringLiteral("DatText"), db::FieldType::Date},
                  {QStringLiteral("Auswert"), db::FieldType::String, 5}};
    db::NewRows t;
    // A player without any mark still gets his line: one record without mark on the first date.
    for (int z = 0; z < r.spieler.size(); ++z) {
        bool markiert = false;
        for (int c = 0; c < r.daten.size() && !markiert; ++c)
            markiert = !r.marke(z, c).text.isEmpty();
        // Without dates there is no first date to write, so such a player gets no record.
        if (markiert || r.daten.isEmpty()) continue;
        t.append();
        t.setValue(QStringLiteral("Spieler"), r.spieler[z].text);
        t.setValue(QStringLiteral("Passnummer"), r.spieler[z].passNummer);
        t.setValue(QStringLiteral("DatText"), r.daten.first());
        t.setValue(QStringLiteral("Auswert"), QString());
    }
    for (int c = 0; c < r.daten.size(); ++c)
        for (int z = 0; z < r.spieler.size(); ++z) {
            const Marke k = r.marke(z, c);
            if (k.text.isEmpty()) continue;
            t.append();
            t.setValue(QStringLiteral("Spieler"), r.spieler[z].text);
            t.setValue(QStringLiteral("Passnummer"), r.spieler[z].passNummer);
            t.setValue(QStringLiteral("DatText"), r.daten[c]);
            t.setValue(QStringLiteral("Auswert"), k.text);
        }
    // The rows go in with their table: one transaction, one statement.
    db::createTable(TempVerz, def, t.rows());
}

} // namespace uebersicht
