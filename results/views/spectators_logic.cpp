/*
 * Reads attendance figures of a plan from Spielplan, sums and averages them, and prints them
 * through a temporary table. LigaGesamt, LigaListe and VereinSpiele each run one query and return
 * plain values. For a print, DruckZeilen turns a result list into the common row type,
 * ZuschSchreiben stores those rows in Zusch.DB, and Drucken points the report at that table.
 * Figures of 0 stay out of sums, game counts and averages throughout.
 */
#include "results/views/spectators_logic.h"

#include "core/globals.h"
#include "core/print_open.h"
#include "platform/db/new_rows.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/report/report.h"
#include "platform/text/file_names.h"
#include "platform/ui/cursor.h"
#include "platform/ui/prompt.h"

#include <cmath>

namespace zusch {
namespace {

db::TableRef spielplan() {
    return {SpielplanVerz, QStringLiteral("Spielplan")};
}
db::TableRef stv() {
    return {SpielplanVerz, QStringLiteral("StVereine")};
}

} // namespace

Summe LigaGesamt(int planId) {
    db::Query q({spielplan()},
                QStringLiteral("SELECT SUM(Zuschauer) AS S, COUNT(*) AS N FROM Spielplan "
                               "WHERE PlanID = ? AND Zuschauer > 0"),
                {planId});
    q.open();
    Summe s;
    s.summe = q.asInt64(QStringLiteral("S"));
    s.spiele = q.asInt(QStringLiteral("N"));
    // Integer division: 1001 spectators in 2 games give 500. With no game counted the average
    // stays 0 and nothing is divided.
    if (s.spiele > 0) s.schnitt = s.summe / s.spiele;
    return s;
}

// Builds a list of club and figure pairs from the chosen side or sides of the games, then groups
// it by club name. Under Alle a game with 500 spectators yields two rows, so it counts for the
// home and for the away club, and the club sums add up to more than LigaGesamt's total.
QVector<LigaZeile> LigaListe(int planId, LigaModus modus) {
    const QString heim = QStringLiteral("SELECT Verein1 AS V, Zuschauer AS Z FROM Spielplan "
                                        "WHERE PlanID = ? AND Zuschauer > 0");
    const QString ausw = QStringLiteral("SELECT Verein2 AS V, Zuschauer AS Z FROM Spielplan "
                                        "WHERE PlanID = ? AND Zuschauer > 0");
    QString spiele;
    QVariantList params;
    switch (modus) {
    case LigaModus::Alle:
        // UNION ALL is needed because a plain UNION would merge equal rows, and a club with two
        // games of 300 spectators would lose one of them.
        spiele = heim + QStringLiteral(" UNION ALL ") + ausw;
        params << planId << planId;
        break;
    case LigaModus::Heim:
        spiele = heim;
        params << planId;
        break;
    case LigaModus::Ausw:
        spiele = ausw;
        params << planId;
        break;
    }
    // The join's PlanID marker stands after the subquery in the SQL text, so its value must be
    // appended last: three values for Alle, two otherwise.
    params << planId;
    // The factor 1.0 forces a floating-point average, so clubs at 500.2 and 500.7 are still ranked
    // apart. Equal averages are ordered by name.
    db::Query q(
        {spielplan(), stv()},
        QStringLiteral("SELECT v.Name AS Name, SUM(s.Z) AS G, COUNT(*) AS N, SUM(s.Z) * 1.0 / COUNT(*) AS D "
                       "FROM (") +
            spiele +
            QStringLiteral(") s JOIN StVereine v ON v.PlanID = ? AND v.StaffNr = s.V "
                           "GROUP BY v.Name ORDER BY D DESC, v.Name"),
        params);
    q.open();
    QVector<LigaZeile> out;
    for (q.first(); !q.eof(); q.next())
        out.append({q.asString(QStringLiteral("Name")), q.asInt64(QStringLiteral("G")),
                    q.asInt(QStringLiteral("N")), q.asDouble(QStringLiteral("D"))});
    return out;
}

QString SchnittText(double schnitt) {
    // Rounds half away from zero, so 500.5 shows as 501, whereas the integer averages in Summe
    // would give 500.
    return QString::number(qint64(std::llround(schnitt)));
}

VereinListe VereinSpiele(int planId, int staffNr, VereinModus modus) {
    const bool heim = modus == VereinModus::Heim;
    // The joined name is that of the opponent: for home games the club is matched against Verein1
    // and the name comes from Verein2, for away games the reverse. The LEFT JOIN keeps a game
    // whose opponent has no row in StVereine.
    db::Query q(
        {spielplan(), stv()},
        QStringLiteral("SELECT v.Name AS Name, s.Spieltag AS Spieltag, s.Zuschauer AS Zuschauer "
                       "FROM Spielplan s LEFT JOIN StVereine v ON v.PlanID = s.PlanID AND v.StaffNr = ") +
            (heim ? QStringLiteral("s.Verein2") : QStringLiteral("s.Verein1")) +
            QStringLiteral(" WHERE s.PlanID = ? AND ") +
            (heim ? QStringLiteral("s.Verein1") : QStringLiteral("s.Verein2")) +
            QStringLiteral(" = ? ORDER BY s.Spieltag, s.SpielNr"),
        {planId, staffNr});
    q.open();
    VereinListe out;
    for (q.first(); !q.eof(); q.next()) {
        VereinZeile z{q.asString(QStringLiteral("Name")), q.asInt(QStringLiteral("Spieltag")),
                      q.asInt(QStringLiteral("Zuschauer"))};
        out.spiele.append(z);
        // A game without a figure is still listed but does not lower the average: 300, 0 and 500
        // give 800 in 2 games, average 400.
        if (z.zuschauer > 0) {
            out.summe.summe += z.zuschauer;
            ++out.summe.spiele;
        }
    }
    if (out.summe.spiele > 0) out.summe.schnitt = out.summe.summe / out.summe.spiele;
    return out;
}

void ZuschLoeschen() {
    if (db::tableExists(TempVerz, QStringLiteral("Zusch.DB")))
        db::deleteTable(TempVerz, QStringLiteral("Zusch.DB"));
}

QVector<DruckZeile> DruckZeilen(const QVector<LigaZeile>& liga) {
    QVector<DruckZeile> out;
    // Going through SchnittText keeps the printed average equal to the one on screen.
    for (const LigaZeile& z : liga)
        out.append({z.verein, z.gesamt, z.spiele, SchnittText(z.schnitt).toLongLong()});
    return out;
}

QVector<DruckZeile> DruckZeilen(const QVector<VereinZeile>& spiele) {
    QVector<DruckZeile> out;
    for (const VereinZeile& z : spiele) {
        DruckZeile d{z.gegner, z.spieltag, 0, std::nullopt};
        // Without a figure the optional stays empty, and ZuschSchreiben then leaves the Schnitt
        // column unset instead of writing 0.
        if (z.zuschauer != 0) d.schnitt = z.zuschauer;
        out.append(d);
    }
    return out;
}

void ZuschSchreiben(const QVector<DruckZeile>& zeilen) {
    // The old table has to go first, since the table is created again under the same name below.
    ZuschLoeschen();
    using FT = db::FieldType;
    db::TableDef def;
    def.name = QStringLiteral("Zusch");
    def.fields = {{QStringLiteral("Verein"), FT::String, 30},
                  {QStringLiteral("ZG"), FT::Integer, 0},
                  {QStringLiteral("Spiele"), FT::Smallint, 0},
                  {QStringLiteral("Schnitt"), FT::Integer, 0}};
    db::NewRows t;
    for (const DruckZeile& z : zeilen) {
        t.append();
        t.setString(QStringLiteral("Verein"), z.verein);
        t.setInt(QStringLiteral("ZG"), z.zg);
        t.setInt(QStringLiteral("Spiele"), z.spiele);
        if (z.schnitt) t.setInt(QStringLiteral("Schnitt"), *z.schnitt);
    }
    // The rows go in with their table: one transaction, one statement.
    db::createTable(TempVerz, def, t.rows());
}

bool Drucken(const ui::Asker& fragen, const QVector<DruckZeile>& zeilen, const DruckAngaben& a,
             QObject* owner) {
    {
        // The inner block ends the hourglass before druck::Oeffnen can put up its message.
        ui::Hourglass busy;
        ZuschSchreiben(zeilen);
    }
    report::Report r(owner);
    if (!druck::Oeffnen(fragen, r, QStringLiteral("ZT6_ZuschStat.RPT"),
                        QStringLiteral("Zuschauer - Statistik"),
                        {QStringLiteral("Die Berichtdatei \"") + BerichteVerz +
                         QStringLiteral("ZT6_ZUSCHSTAT.RPT\" konnte nicht gefunden werden !")}))
        return false;
    r.table(0).setPath(TempVerz);
    r.table(0).setName(QStringLiteral("Zusch.DB"));
    r.setFormulaText(QStringLiteral("Staffel"),
                     AktStaffelname + QStringLiteral(" - Spielzeit ") + AktSpielzeit);
    r.setFormulaNumber(QStringLiteral("Liga"), a.liga ? 1 : 0);
    // Titel is set for the club print only; the league print leaves the template's own formula in
    // place.
    if (!a.liga)
        r.setFormulaText(QStringLiteral("Titel"), QStringLiteral("Zuschauerstatistik - ") + a.verein);
    if (a.titel2) r.setFormulaText(QStringLiteral("Titel2"), *a.titel2);
    r.setFormulaText(QStringLiteral("ZuschG"), QStringLiteral("Zuschauer: ") + a.zusch);
    r.setFormulaText(QStringLiteral("SpieleG"), QStringLiteral("Spiele: ") + a.spiele);
    r.setFormulaText(QStringLiteral("SchnittG"), QStringLiteral("Schnitt: ") + a.schnitt);
    r.execute();
    return true;
}

} // namespace zusch
