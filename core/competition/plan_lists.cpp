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

QStringList Spielzeiten(Plaene plaene, bool neuesteZuerst) {
    const QString art = plaene == Plaene::NurLigen ? QStringLiteral("PlanTyp = 'S'")
                                                   : QStringLiteral("COALESCE(PlanTyp, '') <> 'F'");
    db::Query q(
        {PlanTabelle()},
        QStringLiteral("SELECT DISTINCT Spielzeit FROM PlanID WHERE %1 AND COALESCE(Spielzeit, '') <> '' "
                       "ORDER BY Spielzeit %2")
            .arg(art, neuesteZuerst ? QStringLiteral("DESC") : QStringLiteral("ASC")));
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.asString(QStringLiteral("Spielzeit"));
    return out;
}

QList<Eintrag> Staffeln(const QString& spielzeit, bool nurLigen, bool ohneArchiv) {
    QString sql = QStringLiteral("SELECT Bezeichnung, IDNr FROM PlanID WHERE Spielzeit = ?");
    if (nurLigen) sql += QStringLiteral(" AND PlanTyp = 'S'");
    if (ohneArchiv) sql += QStringLiteral(" AND COALESCE(Archiv, 0) = 0");
    sql += QStringLiteral(" ORDER BY Bezeichnung, IDNr");
    db::Query q({PlanTabelle()}, sql, {spielzeit});
    return Eintraege(q, QStringLiteral("Bezeichnung"), QStringLiteral("IDNr"));
}

QList<Eintrag> Vereine(int planId) {
    db::Query q({StVereineTabelle()},
                QStringLiteral("SELECT Name, StaffNr FROM StVereine WHERE PlanID = ? ORDER BY Name, StaffNr"),
                {planId});
    return Eintraege(q, QStringLiteral("Name"), QStringLiteral("StaffNr"));
}

} // namespace planlisten
