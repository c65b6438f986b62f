/*
 * Inserts games and clubs with no number, flag or date field left null: the caller's values are
 * laid over defaults derived from the table's own definition, and the merged list goes to
 * db::insertRow. The plan header takes another path, since its row already exists on the table
 * object and only the fields still null there are filled.
 */
#include "core/competition/plan_rows.h"

#include "core/globals.h"
#include "core/store/empty_fields.h"
#include "core/store/tables.h"
#include "platform/db/table.h"

namespace planzeilen {
namespace {

bool leer(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// The values of `werte` over the defaults of every non-text field of `tabelle`.
db::NamedValues mitVorgaben(const QString& tabelle, const db::NamedValues& werte,
                            const QStringList& keinErgebnis) {
    // The loop runs over the table's fields, not over `werte`: a name that matches no field adds
    // nothing, and of two entries for one field the later wins.
    db::NamedValues out;
    for (const db::FieldDef& f : tableDef(tabelle).fields) {
        QVariant wert;
        bool genannt = false;
        for (const auto& [name, v] : werte)
            if (name.compare(f.name, Qt::CaseInsensitive) == 0) {
                wert = v;
                genannt = true;
            }
        const bool text = f.type == db::FieldType::String || f.type == db::FieldType::Memo;
        // An explicit null counts as left out here. Text and auto-increment fields get no default
        // and reach the insert only when the caller named them.
        if (!text && f.type != db::FieldType::AutoInc && leer(wert)) {
            wert = keinErgebnis.contains(f.name, Qt::CaseInsensitive) ? QVariant(-1) : QVariant(0);
            genannt = true;
        }
        if (genannt) out.append({f.name, wert});
    }
    return out;
}

} // namespace

void spielAnlegen(const db::NamedValues& werte) {
    static const QStringList tore = {QStringLiteral("ToreV1"),   QStringLiteral("ToreV2"),
                                     QStringLiteral("Tore90V1"), QStringLiteral("Tore90V2"),
                                     QStringLiteral("ToreHzV1"), QStringLiteral("ToreHzV2")};
    const QString t = QStringLiteral("Spielplan");
    db::insertRow(SpielplanVerz, t, mitVorgaben(t, werte, tore));
}

void vereinAnlegen(const db::NamedValues& werte) {
    const QString t = QStringLiteral("StVereine");
    db::insertRow(SpielplanVerz, t, mitVorgaben(t, werte, {}));
}

void kopfVervollstaendigen(db::Table& t) {
    for (const LeereFelder& l : leereFelder()) {
        if (l.table.compare(QLatin1String("PlanID"), Qt::CaseInsensitive) != 0) continue;
        for (const auto& [name, wert] : l.fields)
            if (t.isNull(name)) t.setValue(name, wert);
    }
}

} // namespace planzeilen
