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

QList<Eintrag> Staffeln(const QString& spielzeit, bool nurLigen) {
    db::Query q({PlanTabelle()},
                QStringLiteral(
                    "SELECT Bezeichnung, IDNr FROM PlanID WHERE Spielzeit = ?%1 ORDER BY Bezeichnung, IDNr")
                    .arg(nurLigen ? QStringLiteral(" AND PlanTyp = 'S'") : QString()),
                {spielzeit});
    return Eintraege(q, QStringLiteral("Bezeichnung"), QStringLiteral("IDNr"));
}

QList<Eintrag> Vereine(int planId) {
    db::Query q({StVereineTabelle()},
                QStringLiteral("SELECT Name, StaffNr FROM StVereine WHERE PlanID = ? ORDER BY Name, StaffNr"),
                {planId});
    return Eintraege(q, QStringLiteral("Name"), QStringLiteral("StaffNr"));
}

} // namespace planlisten
