#include "core/competition/register_names.h"

#include "core/globals.h"
#include "platform/db/sql.h"

namespace registernamen {

namespace {
QString eintraege(const QString& stSpieler, const QString& plaene) {
    return QStringLiteral("SELECT StammNr, COALESCE(MIN(CASE WHEN COALESCE(Name, '') <> '' OR COALESCE(Vorname, "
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
    return QStringLiteral("SELECT N.StammNr AS StammNr, N.Name AS Name, N.Vorname AS Vorname FROM %1 N JOIN (%2) "
                          "M ON N.LfdNr = M.Erste")
        .arg(stSpieler, eintraege(stSpieler, plaene));
}

Name name(int planId, int stammNr) {
    db::Query q({{SpielplanVerz, QStringLiteral("StSpieler")}},
                QStringLiteral("SELECT Name, Vorname FROM (%1) WHERE StammNr = ?")
                    .arg(namenSql(QStringLiteral("StSpieler"))),
                {planId, stammNr});
    q.open();
    if (q.isEmpty()) return {};
    return {q.asString(QStringLiteral("Name")), q.asString(QStringLiteral("Vorname")), true};
}

} // namespace registernamen
