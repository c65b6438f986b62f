#pragma once
// The entered result of one game (ToreV1, ToreV2 of Spielplan.DB) with its codes read in one
// place: a value of 0 or more is a goal count, -1 no result yet, -3 postponed, -5 cancelled, -7 a
// game decided without a score ("X : 0", "0 : X", "X : X"). Each reader keeps its own columns.
#include "platform/db/sql.h"

#include <QString>

struct Spielstand {
    int ToreV1 = -1, ToreV2 = -1;

    // ToreV1 and ToreV2 of the query's current row (an empty field reads as 0).
    static Spielstand lesen(const db::Query& q) {
        return {q.asInt(QStringLiteral("ToreV1")), q.asInt(QStringLiteral("ToreV2"))};
    }

    bool torergebnis() const { return ToreV1 >= 0 && ToreV2 >= 0; } // a score on both sides
    bool offen() const { return ToreV1 == -1; }
    bool verlegt() const { return ToreV1 == -3; }
    bool ausgefallen() const { return ToreV1 == -5; }
    bool gewertet() const { return ToreV1 == -7 || ToreV2 == -7; } // decided without a score
    // Counts as played: a score, or a decision without one.
    bool gezaehlt() const { return ToreV1 >= 0 || gewertet(); }

    // The short text of a code: "verl.", "ausg.", "X : 0", "0 : X", "X : X"; empty for a score, no
    // result or any other value.
    QString kennung() const {
        if (verlegt()) return QStringLiteral("verl.");
        if (ausgefallen()) return QStringLiteral("ausg.");
        if (ToreV1 == -7 && ToreV2 == 0) return QStringLiteral("X : 0");
        if (ToreV1 == 0 && ToreV2 == -7) return QStringLiteral("0 : X");
        if (ToreV1 == -7 && ToreV2 == -7) return QStringLiteral("X : X");
        return QString();
    }
};

// The SQL condition of a counted game, over ToreV1 and ToreV2 of `alias` (none: unqualified).
inline QString GezaehltBedingung(const QString& alias = QString()) {
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("(%1ToreV1 >= 0 OR %1ToreV1 = -7 OR %1ToreV2 = -7)").arg(p);
}
