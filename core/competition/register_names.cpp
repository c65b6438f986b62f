/*
 * Builds the SQL that picks one register entry per player, and reads names and pairings for
 * display. The inner select chooses an LfdNr for each StammNr, namenSql joins it back to the
 * register for the names, and name() runs that for one player. anzeigeName goes from there to the
 * master players and last to a fixed text, while paarung finds its club names through subqueries
 * of its own.
 */
#include "core/competition/register_names.h"

#include "core/globals.h"
#include "platform/db/sql.h"

namespace registernamen {

namespace {
// The CASE gives null for an entry with neither name, and MIN skips nulls, so a named entry wins
// over a lower blank one: with 4 blank and 9 named, Erste is 9. Only when all are blank does the
// second MIN give 4.
QString eintraege(const QString& stSpieler, const QString& plaene) {
    return QStringLiteral(
               "SELECT StammNr, COALESCE(MIN(CASE WHEN COALESCE(Name, '') <> '' OR COALESCE(Vorname, "
               "'') <> '' THEN LfdNr END), MIN(LfdNr)) AS Erste FROM %1 WHERE %2 GROUP BY "
               "StammNr")
        .arg(stSpieler, plaene);
}
const QString kEinPlan = QStringLiteral("PlanID = ?");
} // namespace

QString eintraegeSql(const QString& stSpieler) {
    return eintraege(stSpieler, kEinPlan);
}

QString namenSql(const QString& stSpieler) {
    return namenSql(stSpieler, kEinPlan);
}

QString namenSql(const QString& stSpieler, const QString& plaene) {
    return QStringLiteral(
               "SELECT N.StammNr AS StammNr, N.Name AS Name, N.Vorname AS Vorname FROM %1 N JOIN (%2) "
               "M ON N.LfdNr = M.Erste")
        .arg(stSpieler, eintraege(stSpieler, plaene));
}

Name name(int planId, int stammNr) {
    // The plan's placeholder sits in the inner select and so comes first in the text; planId must
    // be bound before stammNr.
    db::Query q({{SpielplanVerz, QStringLiteral("StSpieler")}},
                QStringLiteral("SELECT Name, Vorname FROM (%1) WHERE StammNr = ?")
                    .arg(namenSql(QStringLiteral("StSpieler"))),
                {planId, stammNr});
    q.open();
    if (q.isEmpty()) return {};
    return {q.asString(QStringLiteral("Name")), q.asString(QStringLiteral("Vorname")), true};
}

QString anzeigeName(int planId, int stammNr, bool vollerVorname) {
    Name n = stammNr != 0 ? name(planId, stammNr) : Name{};
    // An entry that exists but holds only blanks goes on to the master player too. Number 0 skips
    // both lookups.
    if (stammNr != 0 && n.name.trimmed().isEmpty() && n.vorname.trimmed().isEmpty()) {
        db::Query q({{StammVerz, QStringLiteral("Spieler")}},
                    QStringLiteral("SELECT Name, Vorname FROM Spieler WHERE LfdNr = ?"), {stammNr});
        q.open();
        if (!q.isEmpty())
            n = {q.asString(QStringLiteral("Name")), q.asString(QStringLiteral("Vorname")), true};
    }
    const QString nachname = n.name.trimmed();
    QString vorname = n.vorname.trimmed();
    if (nachname.isEmpty() && vorname.isEmpty()) return kUnbekannt;
    if (vorname.isEmpty()) return nachname;
    if (nachname.isEmpty()) return vorname;
    if (!vollerVorname) vorname = vorname.left(1) + QLatin1Char('.');
    return nachname + QStringLiteral(", ") + vorname;
}

QString paarung(int planId, int spielNr) {
    // %1 is the side, 1 or 2. The two subqueries exclude each other by the position: above 0 reads
    // the plan's club, 0 the master club, and a club not found gives an empty text instead of
    // null.
    const QString seite = QStringLiteral(
        "COALESCE((SELECT Name FROM StVereine WHERE PlanID = s.PlanID AND StaffNr = s.Verein%1 AND "
        "s.Verein%1 > 0), (SELECT VereinName FROM Vereine WHERE VLfdNr = s.Verein%1Stamm AND s.Verein%1 "
        "= 0), '')");
    db::Query q(
        {{SpielplanVerz, QStringLiteral("Spielplan")},
         {SpielplanVerz, QStringLiteral("StVereine")},
         {StammVerz, QStringLiteral("Vereine")}},
        QStringLiteral("SELECT %1 AS Heim, %2 AS Gast FROM Spielplan s WHERE s.PlanID = ? AND s.SpielNr = "
                       "? ORDER BY s.Zaehler LIMIT 1")
            .arg(seite.arg(1), seite.arg(2)),
        {planId, spielNr});
    q.open();
    if (q.isEmpty()) return QString();
    return q.asString(QStringLiteral("Heim")) + QStringLiteral(" - ") + q.asString(QStringLiteral("Gast"));
}

} // namespace registernamen
