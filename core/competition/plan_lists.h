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

} // namespace planlisten
