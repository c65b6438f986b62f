/*
 * Puts the name of a cup round together, the second overload reading the stored name and leaving
 * the fallback to the first: round 3 without a row becomes "3. Pokalrunde".
 */
#include "core/competition/cup_rounds.h"

#include "core/globals.h"
#include "platform/db/sql.h"

QString Rundenname(const QString& bezeichnung, int runde) {
    // Trimming serves the test only; a stored name keeps its blanks.
    return bezeichnung.trimmed().isEmpty() ? QStringLiteral("%1. Pokalrunde").arg(runde) : bezeichnung;
}

QString Rundenname(int planId, int runde) {
    db::Query q({{SpielplanVerz, QStringLiteral("Termine")}},
                QStringLiteral("SELECT Bezeichnung FROM Termine WHERE PlanID = ? AND Spieltag = ?"),
                {planId, runde});
    q.open();
    return Rundenname(q.isEmpty() ? QString() : q.asString(QStringLiteral("Bezeichnung")), runde);
}
