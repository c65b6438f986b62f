#include "core/competition/register_names.h"

namespace registernamen {

QString eintraegeSql(const QString& stSpieler) {
    return QStringLiteral("SELECT StammNr, COALESCE(MIN(CASE WHEN COALESCE(Name, '') <> '' OR COALESCE(Vorname, "
                          "'') <> '' THEN LfdNr END), MIN(LfdNr)) AS Erste FROM %1 WHERE PlanID = ? GROUP BY "
                          "StammNr")
        .arg(stSpieler);
}

} // namespace registernamen
