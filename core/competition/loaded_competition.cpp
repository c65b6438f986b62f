#include "core/competition/loaded_competition.h"

#include "core/globals.h"
#include "platform/db/table.h"

void StaffelVereineLaden() {
    AktVereinListe = QVector<Vereine>(qMax(AktVereine, 0) + 1);
    {
        db::Table t(SpielplanVerz, QStringLiteral("StVereine"));
        t.setFilter({{QStringLiteral("PlanID"), db::Filter::Eq, AktPlanID}});
        t.open();
        for (t.first(); !t.eof(); t.next()) {
            const int nr = t.asInt(QStringLiteral("StaffNr"));
            if (nr < 1 || nr >= AktVereinListe.size()) continue;
            Vereine& v = AktVereinListe[nr];
            v.StaffNr = nr;
            v.StammNr = t.asInt(QStringLiteral("StammNr"));
            v.Name = t.asString(QStringLiteral("Name"));
            v.AusserKon = t.asBool(QStringLiteral("AusserKon"));
            v.Abzug = t.asInt(QStringLiteral("Abzug"));
            v.KorrTore = t.asInt(QStringLiteral("KorrTore"));
            v.KorrGegen = t.asInt(QStringLiteral("KorrGegen"));
        }
    }
    if (AktPlanTyp != QLatin1Char('S')) return;
    db::Table p(SpielplanVerz, QStringLiteral("PlanID"));
    p.setFilter({{QStringLiteral("IDNr"), db::Filter::Eq, AktPlanID}});
    p.open();
    if (p.recordCount() != 1) return;
    AktAufsteiger = p.asInt(QStringLiteral("Aufsteiger"));
    AktAbsteiger = p.asInt(QStringLiteral("Absteiger"));
    AktRelegation = p.asInt(QStringLiteral("Relegation"));
    AktRelegationAbstieg = p.asInt(QStringLiteral("RelegationAbstieg"));
}

void TorartenLaden() {
    // TNr is the row key, so the file order is TNr order.
    db::Table t(StammVerz, QStringLiteral("Torart"));
    t.open();
    QVector<Torart> list(1);
    for (t.first(); !t.eof(); t.next())
        list.append(Torart{t.asInt(QStringLiteral("TNr")), t.asString(QStringLiteral("Torart")), 0});
    if (list.size() == 1) return;
    TorartListe = list;
    TorartAnzahl = int(list.size());
}
