/*
 * Builds the queries behind the selection lists of seasons, competitions and clubs, and returns
 * competitions and clubs as pairs of text and number. Small functions supply conditions as SQL
 * text, which the list functions join, while values such as the season travel as parameters.
 * Missing and empty values are treated alike through COALESCE, since a plain comparison with NULL
 * would drop the row.
 */
#include "core/competition/plan_lists.h"

#include "core/competition/game_row.h"
#include "core/globals.h"
#include "core/shared_routines.h"

namespace planlisten {

db::TableRef PlanTabelle() {
    return {SpielplanVerz, QStringLiteral("PlanID")};
}

db::TableRef SpielplanTabelle() {
    return {SpielplanVerz, QStringLiteral("Spielplan")};
}

// Games that GezaehltBedingung leaves out do not raise the result, however late their Spieltag.
int LetzterGezaehlterSpieltag(int planId) {
    db::Query q({SpielplanTabelle()},
                QStringLiteral("SELECT MAX(Spieltag) AS L FROM Spielplan WHERE PlanID = ? AND ") +
                    GezaehltBedingung(),
                {planId});
    q.open();
    return q.isEmpty() ? 0 : q.asInt(QStringLiteral("L"));
}

db::TableRef StVereineTabelle() {
    return {SpielplanVerz, QStringLiteral("StVereine")};
}

// Opens the query itself, so it is passed in unopened. `text` and `nummer` are column names that
// the SELECT has to deliver; the order of the list is that of its ORDER BY.
QList<Eintrag> Eintraege(db::Query& q, const QString& text, const QString& nummer) {
    QList<Eintrag> out;
    q.open();
    for (q.first(); !q.eof(); q.next())
        out.append({q.asString(text), q.asInt(nummer)});
    return out;
}

QString ArtBedingung(Plaene plaene) {
    switch (plaene) {
    case Plaene::NurLigen:
        return QStringLiteral("PlanTyp = 'S'");
    // A plan without a type counts as a cup here: NULL becomes '', which is neither 'S' nor 'F'.
    case Plaene::NurPokale:
        return QStringLiteral("COALESCE(PlanTyp, '') NOT IN ('S', 'F')");
    case Plaene::MitPokalen:
        break;
    }
    return QStringLiteral("COALESCE(PlanTyp, '') <> 'F'");
}

// Adds a parameter only for a given season. The caller must join the condition at the place that
// matches the order of `params`; an empty season adds neither placeholder nor value.
QString SpielzeitBedingung(const QString& spielzeit, QVariantList& params) {
    if (spielzeit.isEmpty()) return QStringLiteral("COALESCE(Spielzeit, '') = ''");
    params << spielzeit;
    return QStringLiteral("Spielzeit = ?");
}

QStringList Spielzeiten(const SpielzeitListe& liste) {
    db::Query q({PlanTabelle()},
                QStringLiteral("SELECT DISTINCT Spielzeit FROM PlanID WHERE %1%2 ORDER BY Spielzeit %3")
                    .arg(ArtBedingung(liste.plaene),
                         liste.mitLeerer ? QString() : QStringLiteral(" AND COALESCE(Spielzeit, '') <> ''"),
                         liste.neuesteZuerst ? QStringLiteral("DESC") : QStringLiteral("ASC")));
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.asString(QStringLiteral("Spielzeit"));
    out.removeDuplicates(); // a season stored as NULL and as an empty text is one entry
    return out;
}

QStringList Spielzeiten(Plaene plaene, bool neuesteZuerst) {
    return Spielzeiten(SpielzeitListe{plaene, neuesteZuerst, false});
}

QList<Eintrag> Staffeln(const QString& spielzeit, Plaene plaene, bool ohneArchiv) {
    QVariantList params;
    QString sql =
        QStringLiteral("SELECT Bezeichnung, IDNr FROM PlanID WHERE ") + SpielzeitBedingung(spielzeit, params);
    // MitPokalen adds no condition on the type here, so plans of type 'F' are listed too, whereas
    // Spielzeiten leaves them out for the same value.
    if (plaene != Plaene::MitPokalen) sql += QStringLiteral(" AND ") + ArtBedingung(plaene);
    if (ohneArchiv) sql += QStringLiteral(" AND COALESCE(Archiv, 0) = 0");
    // IDNr settles the order of competitions with the same name.
    sql += QStringLiteral(" ORDER BY Bezeichnung, IDNr");
    db::Query q({PlanTabelle()}, sql, params);
    return Eintraege(q, QStringLiteral("Bezeichnung"), QStringLiteral("IDNr"));
}

QList<Eintrag> Staffeln(const QString& spielzeit, bool nurLigen, bool ohneArchiv) {
    return Staffeln(spielzeit, nurLigen ? Plaene::NurLigen : Plaene::MitPokalen, ohneArchiv);
}

// The number is StaffNr, which means something only within this plan; StammVereine delivers VLfdNr
// instead, so the two lists' numbers are not interchangeable.
QList<Eintrag> Vereine(int planId) {
    db::Query q({StVereineTabelle()},
                QStringLiteral("SELECT Name, StaffNr FROM StVereine WHERE PlanID = ? ORDER BY Name, StaffNr"),
                {planId});
    return Eintraege(q, QStringLiteral("Name"), QStringLiteral("StaffNr"));
}

QList<Eintrag> StammVereine() {
    db::Query q({{StammVerz, QStringLiteral("Vereine")}},
                QStringLiteral("SELECT VLfdNr, VereinName FROM Vereine ORDER BY VereinName, VLfdNr"));
    QList<Eintrag> out = Eintraege(q, QStringLiteral("VereinName"), QStringLiteral("VLfdNr"));
    // Filtered after reading, because the test is a C++ function on the name and not an SQL
    // condition.
    out.removeIf([](const Eintrag& e) { return KeineZuordnung(e.text); });
    return out;
}

} // namespace planlisten
