/*
 * Lists the fields that must not stay empty, with their values, and puts those values into a row
 * about to be saved. leereFelder is the one list behind leereFelderFuellen, so a field added there
 * is filled on the next save.
 */
#include "core/store/empty_fields.h"

#include "core/globals.h"

QList<LeereFelder> leereFelder() {
    auto zeros = [](const QStringList& names) {
        QList<QPair<QString, QVariant>> l;
        for (const QString& n : names)
            l << qMakePair(n, QVariant(0));
        return l;
    };
    QList<QPair<QString, QVariant>> planId =
        zeros({QStringLiteral("Relegation"), QStringLiteral("RelegationAbstieg"),
               QStringLiteral("Spielklasse"), QStringLiteral("Altersstufe")});
    // The only value here that is not 0; names are compared without regard to case.
    planId << qMakePair(QStringLiteral("TorDifferenz"), QVariant(true));
    return {
        {SpielplanVerz, QStringLiteral("PlanID"), planId},
        {SpielplanVerz, QStringLiteral("Spielplan"),
         zeros({QStringLiteral("PokalHeim"), QStringLiteral("PokalAusw"), QStringLiteral("Spielart")})},
        {SpielplanVerz, QStringLiteral("Bericht"),
         zeros({QStringLiteral("MinAus"), QStringLiteral("MinEin"), QStringLiteral("MinRot"),
                QStringLiteral("MinGR"), QStringLiteral("MinVerletzt"), QStringLiteral("Vorarbeit"),
                QStringLiteral("Nr")})},
        {StammVerz, QStringLiteral("Ini"), zeros({QStringLiteral("LetzteSpNrFreundschaft")})},
    };
}

void leereFelderFuellen(const QString& table, QList<QPair<QString, QVariant>>& felder, bool neueZeile) {
    for (const LeereFelder& t : leereFelder()) {
        if (t.table.compare(table, Qt::CaseInsensitive) != 0) continue;
        for (const auto& [name, wert] : t.fields) {
            bool genannt = false;
            for (auto& [n, v] : felder) {
                if (n.compare(name, Qt::CaseInsensitive) != 0) continue;
                genannt = true;
                if (!v.isValid() || v.isNull()) v = wert;
            }
            // With Relegation given as null, a new PlanID row gets 0 there and the other four
            // fields appended; an existing row gets just the 0.
            if (!genannt && neueZeile) felder.append({name, wert});
        }
    }
}
