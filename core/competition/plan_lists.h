#pragma once
// The competition tables as SQL table references, and the (name, number) lists that the choice
// boxes of several windows are filled from.
#include "platform/db/sql.h"

#include <QList>
#include <QString>

namespace planlisten {

db::TableRef PlanTabelle();      // PlanID.DB
db::TableRef SpielplanTabelle(); // Spielplan.DB
db::TableRef StVereineTabelle(); // StVereine.DB

struct Eintrag {
    QString text;
    int nummer = 0;
};

// Opens the query and reads one entry per row from its `text` and `nummer` columns.
QList<Eintrag> Eintraege(db::Query& q, const QString& text, const QString& nummer);

// The competitions of a season by name with their IDNr: the leagues only, or leagues and cups.
QList<Eintrag> Staffeln(const QString& spielzeit, bool nurLigen);
// The clubs of a competition by name with their number in it (StaffNr).
QList<Eintrag> Vereine(int planId);

} // namespace planlisten
