/*
 * Reads one club's goals from the plan's tables, turns each into grid texts and runs the printed
 * report. ToreLesen builds a Tor per result row and asks TorartText for the goal type; Texte then
 * puts the fields into column order. Drucken does not use that list: it hands plan, club and
 * selection to the template as formulas. The handover is kept in one variable for the whole
 * program, so setUebergabe has to run before a reader calls uebergabe().
 */
#include "matchreports/goalstats/goal_list_logic.h"

#include "core/competition/register_names.h"
#include "core/print_open.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/report/report.h"
#include "platform/text/file_names.h"
#include "platform/ui/prompt.h"

namespace torliste {

namespace {
Uebergabe g_uebergabe;
} // namespace

void setUebergabe(const Uebergabe& u) {
    g_uebergabe = u;
}

// The reference is to the shared variable itself, so a later setUebergabe changes what its holder
// sees.
const Uebergabe& uebergabe() {
    return g_uebergabe;
}

QVector<Tor> ToreLesen(int planId, int staffNr, int anzeige) {
    QString seite;
    if (anzeige == Heim) seite = QStringLiteral(" AND T.Heim = 1");
    // A NULL home flag counts as away; without that test such a goal would show up in the full
    // list only.
    if (anzeige == Auswaerts) seite = QStringLiteral(" AND (T.Heim = 0 OR T.Heim IS NULL)");
    // LfdNr is selected so that DISTINCT keeps two otherwise equal goals apart. Values are bound
    // by position: the inserted name query stands before the WHERE, so the first planId belongs to
    // it.
    db::Query q({{SpielplanVerz, QStringLiteral("Torschuetzen")},
                 {SpielplanVerz, QStringLiteral("Spielplan")},
                 {SpielplanVerz, QStringLiteral("StVereine")},
                 {SpielplanVerz, QStringLiteral("StSpieler")}},
                QStringLiteral(
                    "SELECT DISTINCT T.LfdNr, P.Spieltag, H.Name AS HeimName, G.Name AS GastName, T.Minute, "
                    "S.Name, S.Vorname, T.Torart FROM Torschuetzen T "
                    "JOIN Spielplan P ON P.PlanID = T.PlanID AND P.SpielNr = T.SpielNr "
                    "JOIN StVereine H ON H.PlanID = T.PlanID AND H.StaffNr = P.Verein1 "
                    "JOIN StVereine G ON G.PlanID = T.PlanID AND G.StaffNr = P.Verein2 "
                    "JOIN (%1) S ON S.StammNr = T.SpielerStamm "
                    "WHERE T.PlanID = ? AND T.VereinStaff = ?")
                        .arg(registernamen::namenSql(QStringLiteral("StSpieler"))) +
                    seite + QStringLiteral(" ORDER BY P.Spieltag, T.Minute, T.LfdNr"),
                {planId, planId, staffNr});
    q.open();
    QVector<Tor> out;
    for (q.first(); !q.eof(); q.next()) {
        Tor t;
        t.spieltag = q.asInt(QStringLiteral("Spieltag"));
        t.heim = q.asString(QStringLiteral("HeimName"));
        t.gast = q.asString(QStringLiteral("GastName"));
        t.minute = q.asInt(QStringLiteral("Minute"));
        t.schuetze = q.asString(QStringLiteral("Name"));
        const QString vorname = q.asString(QStringLiteral("Vorname"));
        if (!vorname.isEmpty()) t.schuetze += QStringLiteral(", ") + vorname;
        t.torart = TorartText(q.asInt(QStringLiteral("Torart")));
        out.append(t);
    }
    return out;
}

QString TorartText(int nr) {
    // Numbers below 1 mean no type and cost no query; ToreLesen comes here once per goal.
    if (nr <= 0) return QString();
    db::Query q({{StammVerz, QStringLiteral("Torart")}},
                QStringLiteral("SELECT Torart FROM Torart WHERE TNr = ?"), {nr});
    q.open();
    return q.isEmpty() ? QString() : q.asString(QStringLiteral("Torart"));
}

// The order must match the column headings of the list window; minute 23 becomes "23.".
QStringList Texte(const Tor& t) {
    return {QString::number(t.spieltag),
            t.heim,
            t.gast,
            QString::number(t.minute) + QLatin1Char('.'),
            t.schuetze,
            t.torart};
}

bool Drucken(const ui::Asker& fragen, const DruckAngaben& a, QObject* owner) {
    report::Report r(owner);
    if (!druck::Oeffnen(fragen, r, QStringLiteral("ZT6_Tore.RPT"), QStringLiteral("Torschützen"),
                        {QStringLiteral("Die Berichtdatei \"ZT6_TORE.RPT\" wurde nicht gefunden !"),
                         QStringLiteral("drucken")}))
        return false;
    r.discardSavedData();
    // The position in this list is the table's index in the template, so the order counts.
    // StVereine stands twice, as the query above also joins it twice, for home and guest.
    const QStringList tabellen{QStringLiteral("Torschuetzen.DB"), QStringLiteral("Spielplan.DB"),
                               QStringLiteral("StVereine.DB"), QStringLiteral("StVereine.DB"),
                               QStringLiteral("StSpieler.DB")};
    for (int i = 0; i < tabellen.size(); ++i) {
        r.table(i).setPath(SpielplanVerz);
        r.table(i).setName(tabellen[i]);
    }
    r.setFormulaNumber(QStringLiteral("VStaff"), a.staffNr);
    r.setFormulaNumber(QStringLiteral("PlanID"), a.planId);
    r.setFormulaNumber(QStringLiteral("Anzeige"), a.anzeige);
    r.setFormulaText(QStringLiteral("Liga"), a.liga);
    r.setFormulaText(QStringLiteral("Verein"), a.verein);
    r.execute();
    return true;
}

} // namespace torliste
