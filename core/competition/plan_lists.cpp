#include "core/competition/plan_lists.h"

#include "core/globals.h"

namespace planlisten {

db::TableRef PlanTabelle() {
    return {SpielplanVerz, QStringLiteral("PlanID")};
}

db::TableRef SpielplanTabelle() {
    return {SpielplanVerz, QStringLiteral("Spielplan")};
}

db::TableRef StVereineTabelle() {
    return {SpielplanVerz, QStringLiteral("StVereine")};
}

QList<Eintrag> Eintraege(db::Query& q, const QString& text, const QString& nummer) {
    QList<Eintrag> out;
    q.open();
    for (q.first(); !q.eof(); q.next())
        out.append({q.asString(text), q.asInt(nummer)});
    return out;
}

} // namespace planlisten
