/*
 * Looks up one club's games in the plan tables, builds the season, plan and club lists that lead
 * to such a query, and prints the result. An Abfrage becomes one SELECT with bound values; its
 * rows travel as Spiel from Abfragen, turn into DruckZeile in DruckZeilen and end in the table
 * Temp.DB, which the report reads. The functions keep nothing in memory between calls. What they
 * share is Temp.DB in TempVerz: TempSchreiben replaces it, TempLoeschen removes it, and Drucken
 * needs it written before the report runs.
 */
#include "schedule/clubgames_logic.h"

#include "core/competition/game_row.h"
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

namespace vereinsspiele {

// Ausw leaves the switch and shares the last return, so a value outside the enum also gets a text
// and no path ends without one.
QString artText(Art art) {
    switch (art) {
    case Art::Alle:
        return QStringLiteral("alle Spiele");
    case Art::Heim:
        return QStringLiteral("Heimspiele");
    case Art::Ausw:
        break;
    }
    return QStringLiteral("Auswärtsspiele");
}

bool SaisonZeitraum(const QString& spielzeit, QDate& von, QDate& bis) {
    bool ok1 = false, ok2 = false;
    const int j1 = spielzeit.mid(0, 4).toInt(&ok1);
    const int j2 = spielzeit.mid(5, 4).toInt(&ok2);
    // The length test catches short forms whose parts are still numbers: "2026/27" gives 2026 and
    // 27 but has only 7 characters. Up to here von and bis are untouched; a caller must not use
    // them after false.
    if (!ok1 || !ok2 || spielzeit.size() < 9) return false;
    von = QDate(j1, 7, 1);
    bis = QDate(j2, 6, 30);
    return von.isValid() && bis.isValid();
}

QList<Eintrag> StaffelnDerSaison(const QString& spielzeit) {
    return planlisten::Staffeln(spielzeit, planlisten::Plaene::MitPokalen);
}

QList<Eintrag> VereineDerSaison(const QString& spielzeit) {
    // Name and number both come from the master table, so DISTINCT folds a club with several teams
    // or plans into one entry. The inner join drops StVereine rows whose StammNr has no master
    // record.
    db::Query q(
        {planlisten::StVereineTabelle(), planlisten::PlanTabelle(), {StammVerz, QStringLiteral("Vereine")}},
        QStringLiteral("SELECT DISTINCT v.VereinName, s.StammNr FROM StVereine s "
                       "JOIN PlanID p ON p.IDNr = s.PlanID "
                       "JOIN Vereine v ON v.VLfdNr = s.StammNr "
                       "WHERE p.Spielzeit = ? ORDER BY v.VereinName, s.StammNr"),
        {spielzeit});
    return planlisten::Eintraege(q, QStringLiteral("VereinName"), QStringLiteral("StammNr"));
}

QList<Eintrag> VereineDerStaffel(int planId) {
    // Without DISTINCT a club with two teams in the plan is offered twice. Both entries carry the
    // same master number, and as Abfragen matches by that number they lead to the same games.
    db::Query q({planlisten::StVereineTabelle()},
                QStringLiteral("SELECT Name, StammNr FROM StVereine WHERE PlanID = ? ORDER BY Name, StaffNr"),
                {planId});
    return planlisten::Eintraege(q, QStringLiteral("Name"), QStringLiteral("StammNr"));
}

QList<Eintrag> LigenDesVereins(const QString& spielzeit, int stammNr) {
    // The join yields one row for each team of the club, so DISTINCT keeps a plan with two of its
    // teams from being listed twice.
    db::Query q({planlisten::PlanTabelle(), planlisten::StVereineTabelle()},
                QStringLiteral("SELECT DISTINCT p.IDNr, p.Bezeichnung FROM PlanID p "
                               "JOIN StVereine s ON s.PlanID = p.IDNr "
                               "WHERE p.Spielzeit = ? AND s.StammNr = ? ORDER BY p.Bezeichnung, p.IDNr"),
                {spielzeit, stammNr});
    return planlisten::Eintraege(q, QStringLiteral("Bezeichnung"), QStringLiteral("IDNr"));
}

QString ErgebnisText(const QString& ergText, int t1, int t2) {
    const QString k = Spielstand{t1, t2}.kennung();
    return k.isEmpty() ? ergText : k;
}

QString DatumText(const QDate& d) {
    // Needed before the array access: dayOfWeek() is 0 for an invalid date, which would index tage
    // at -1. For a valid date it runs from 1 (Monday) to 7 (Sunday), so 01.08.2026, a Saturday,
    // gives 6 and picks tage[5], "Sa".
    if (!d.isValid()) return QString();
    static const char* const tage[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    return QString::fromLatin1(tage[d.dayOfWeek() - 1]) + QStringLiteral("., ") +
           d.toString(QStringLiteral("dd.MM.yy"));
}

QList<Spiel> Abfragen(const Abfrage& a) {
    // Each side is joined by plan, place in the plan and master number, so the names are those
    // used in that plan. These are inner joins: a game with a side that has no matching StVereine
    // row is not listed.
    QString sql = QStringLiteral(
        "SELECT DISTINCT s.PlanID, s.Spieltag, s.DatumAngesetzt, s.Zeit, s.ErgText, s.ToreV1, s.ToreV2, "
        "h.Name AS HeimName, g.Name AS AuswName, p.IDNr, p.Bezeichnung FROM Spielplan s "
        "JOIN StVereine h ON h.PlanID = s.PlanID AND h.StaffNr = s.Verein1 AND h.StammNr = s.Verein1Stamm "
        "JOIN StVereine g ON g.PlanID = s.PlanID AND g.StaffNr = s.Verein2 AND g.StammNr = s.Verein2Stamm "
        "JOIN PlanID p ON p.IDNr = s.PlanID WHERE ");
    // The placeholders are bound by position, so values must be appended in the order their
    // question marks enter the text: club, then plan or plans, then the two dates.
    QVariantList params;
    switch (a.art) {
    case Art::Alle:
        sql += QStringLiteral("(s.Verein1Stamm = ? OR s.Verein2Stamm = ?)");
        params << a.stammNr << a.stammNr;
        break;
    case Art::Heim:
        sql += QStringLiteral("s.Verein1Stamm = ?");
        params << a.stammNr;
        break;
    case Art::Ausw:
        sql += QStringLiteral("s.Verein2Stamm = ?");
        params << a.stammNr;
        break;
    }
    // A single plan takes precedence and the league filter is then ignored. With neither, no plan
    // condition is added, so an empty "IN ()" cannot arise. A filter of 12 and 15 gives "IN (?,
    // ?)" with both numbers bound.
    if (a.planId > 0) {
        sql += QStringLiteral(" AND s.PlanID = ?");
        params << a.planId;
    } else if (!a.ligenFilter.isEmpty()) {
        QStringList marks;
        for (int nr : a.ligenFilter) {
            marks << QStringLiteral("?");
            params << nr;
        }
        sql += QStringLiteral(" AND s.PlanID IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // Day numbers: a game without a fixture date (not above 0) never lies in the range.
    sql += QStringLiteral(" AND s.DatumAngesetzt > 0 AND s.DatumAngesetzt >= ? AND s.DatumAngesetzt <= ?"
                          " ORDER BY s.DatumAngesetzt, s.Zeit");
    params << db::Table::dayNumber(a.von) << db::Table::dayNumber(a.bis);

    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")},
                 planlisten::StVereineTabelle(),
                 planlisten::PlanTabelle()},
                sql, params);
    q.open();
    QList<Spiel> out;
    for (q.first(); !q.eof(); q.next()) {
        Spiel s;
        s.planId = q.asInt(QStringLiteral("IDNr"));
        s.staffel = q.asString(QStringLiteral("Bezeichnung"));
        s.datum = db::Table::dateOf(q.asDouble(QStringLiteral("DatumAngesetzt")));
        s.zeit = q.asString(QStringLiteral("Zeit"));
        s.spieltag = q.asInt(QStringLiteral("Spieltag"));
        s.heim = q.asString(QStringLiteral("HeimName"));
        s.ausw = q.asString(QStringLiteral("AuswName"));
        const Spielstand stand = Spielstand::lesen(q);
        // The goal numbers are kept beside the result text because the print writes them as ToreH
        // and ToreA, while the list shows ergebnis.
        s.toreV1 = stand.ToreV1;
        s.toreV2 = stand.ToreV2;
        s.ergebnis = ErgebnisText(q.asString(QStringLiteral("ErgText")), s.toreV1, s.toreV2);
        out.append(s);
    }
    return out;
}

QString AnzeigeText(const QString& spielzeit, const QString& staffel, bool ligenFilter, Art art,
                    const QString& vonText, const QString& bisText) {
    QString s = QStringLiteral("Spielzeit ") + spielzeit + QStringLiteral(", ");
    // With a league filter the plan part is left out: "Spielzeit 2026/2027, Heimspiele vom
    // 01.07.2026 bis 30.06.2027."
    if (!ligenFilter)
        s += staffel.isEmpty() ? QStringLiteral("alle Staffeln, ") : staffel + QStringLiteral(", ");
    s += artText(art) + QStringLiteral(" vom ") + vonText + QStringLiteral(" bis ") + bisText +
         QLatin1Char('.');
    return s;
}

void TempLoeschen() {
    // The check lets this run when nothing has been printed yet, as on closing the window.
    if (db::tableExists(TempVerz, QStringLiteral("TEMP.DB")))
        db::deleteTable(TempVerz, QStringLiteral("TEMP.DB"));
}

QList<DruckZeile> DruckZeilen(const QList<Spiel>& spiele) {
    QList<DruckZeile> out;
    for (const Spiel& s : spiele) {
        DruckZeile z;
        z.staffel = s.staffel;
        z.datum = DatumText(s.datum);
        z.zeit = s.zeit;
        z.spieltag = s.spieltag;
        z.heim = s.heim;
        z.ausw = s.ausw;
        z.toreH = s.toreV1;
        z.toreA = s.toreV2;
        out << z;
    }
    return out;
}

void TempSchreiben(const QList<DruckZeile>& zeilen) {
    // The old table has to go first because the new one takes its name.
    TempLoeschen();
    using FT = db::FieldType;
    db::TableDef def;
    def.name = QStringLiteral("Temp");
    // The field names must match those set for each row below. The date is stored as text: "Sa.,
    // 01.08.26" has 13 characters and fits the 15.
    def.fields = {
        {QStringLiteral("Bezeichnung"), FT::String, 50}, {QStringLiteral("Datum"), FT::String, 15},
        {QStringLiteral("Zeit"), FT::String, 5},         {QStringLiteral("Spieltag"), FT::Smallint, 0},
        {QStringLiteral("Verein1"), FT::String, 30},     {QStringLiteral("Verein2"), FT::String, 30},
        {QStringLiteral("ToreH"), FT::Smallint, 0},      {QStringLiteral("ToreA"), FT::Smallint, 0}};
    db::NewRows t;
    for (const DruckZeile& z : zeilen) {
        t.append();
        t.setString(QStringLiteral("Bezeichnung"), z.staffel);
        t.setString(QStringLiteral("Datum"), z.datum);
        t.setString(QStringLiteral("Zeit"), z.zeit);
        t.setInt(QStringLiteral("Spieltag"), z.spieltag);
        t.setString(QStringLiteral("Verein1"), z.heim);
        t.setString(QStringLiteral("Verein2"), z.ausw);
        t.setInt(QStringLiteral("ToreH"), z.toreH);
        t.setInt(QStringLiteral("ToreA"), z.toreA);
    }
    // The rows go in with their table: one transaction, one statement.
    db::createTable(TempVerz, def, t.rows());
}

bool Drucken(const ui::Asker& fragen, const QList<DruckZeile>& zeilen, const QString& anzeige, Art art,
             const QString& verein, QObject* owner) {
    report::Report r(owner);
    // Both refusals come before TempSchreiben, so a refused print leaves an earlier Temp.DB as it
    // was. The template is tried first, so its absence is reported even when there are no rows.
    if (!druck::Oeffnen(fragen, r, QStringLiteral("ZT6_SpV.RPT"), QStringLiteral("Spiele eines Vereins"),
                        {QStringLiteral("Die Berichtdatei 'ZT6_SPV.RPT' wurde nicht gefunden !"),
                         QStringLiteral("FEHLER")}))
        return false;
    // A first row without a plan name counts as no data too.
    if (zeilen.isEmpty() || zeilen.first().staffel.isEmpty()) {
        ui::ask(fragen, QStringLiteral("Keine Daten vorhanden !"), QStringLiteral("FEHLER"), ui::Icon::Error);
        return false;
    }
    ui::Hourglass busy;
    TempSchreiben(zeilen);
    // The report's first table is pointed at the rows just written; this and the formulas must be
    // set before execute().
    r.table(0).setPath(TempVerz);
    r.table(0).setName(QStringLiteral("Temp.DB"));
    // Text values go as escaped literals, so a club name with a quote cannot break the formula.
    r.setFormulaText(QStringLiteral("Anzeige"), anzeige);
    r.setFormulaText(QStringLiteral("Spiele"), artText(art));
    r.setFormulaText(QStringLiteral("Verein"), verein);
    r.execute();
    return true;
}

} // namespace vereinsspiele
