#pragma once
// The entered result of one game (ToreV1, ToreV2 of Spielplan.DB) with its codes read in one
// place: a value of 0 or more is a goal count, -1 no result yet, -3 postponed, -5 cancelled, -7 a
// game decided without a score ("X : 0", "0 : X", "X : X"). Each reader keeps its own columns.
#include "platform/db/sql.h"

#include <QPair>
#include <QString>

struct Spielstand {
    int ToreV1 = -1, ToreV2 = -1;

    // ToreV1 and ToreV2 of the current row of a query or table; an empty field is no result (-1),
    // as the SQL conditions below read it.
    template <class Zeile> static Spielstand lesen(const Zeile& q) {
        return lesen(q, QStringLiteral("ToreV1"), QStringLiteral("ToreV2"));
    }
    // The half-time score (ToreHzV1, ToreHzV2) of the row, read alike.
    template <class Zeile> static Spielstand halbzeitLesen(const Zeile& q) {
        return lesen(q, QStringLiteral("ToreHzV1"), QStringLiteral("ToreHzV2"));
    }
    // Another pair of goal columns of the row read alike, such as the 90 minutes' (Tore90V1,
    // Tore90V2).
    template <class Zeile>
    static Spielstand lesen(const Zeile& q, const QString& feld1, const QString& feld2) {
        auto tor = [&q](const QString& feld) { return q.isNull(feld) ? -1 : q.asInt(feld); };
        return {tor(feld1), tor(feld2)};
    }

    // A value a goals column may hold: a count or one of the codes.
    static bool gueltigerWert(int w) { return w >= 0 || w == -1 || w == -3 || w == -5 || w == -7; }

    bool torergebnis() const { return ToreV1 >= 0 && ToreV2 >= 0; } // a score on both sides
    bool offen() const { return ToreV1 == -1; }
    bool verlegt() const { return ToreV1 == -3; }
    bool ausgefallen() const { return ToreV1 == -5; }
    bool gewertet() const { return ToreV1 == -7 || ToreV2 == -7; } // decided without a score
    // Counts as played, in the standings and wherever a game "has a result": a score, or a
    // decision without one.
    bool gezaehlt() const { return torergebnis() || gewertet(); }
    // Postponed or cancelled and given a fixture date: due on that date, not on its own day.
    bool neuAngesetzt(double datumAngesetzt) const {
        return !gewertet() && (verlegt() || ausgefallen()) && datumAngesetzt > 0;
    }

    enum class Ausgang { Keiner, Heimsieg, Unentschieden, Auswaertssieg, BeideVerloren };
    // Who won by the goals or by the decision: "X : 0" is a home win, "0 : X" an away win, "X : X"
    // a defeat for both. Keiner for a game that does not count.
    Ausgang ausgang() const {
        if (torergebnis())
            return ToreV1 > ToreV2   ? Ausgang::Heimsieg
                   : ToreV1 < ToreV2 ? Ausgang::Auswaertssieg
                                     : Ausgang::Unentschieden;
        if (ToreV1 == -7 && ToreV2 == 0) return Ausgang::Heimsieg;
        if (ToreV1 == 0 && ToreV2 == -7) return Ausgang::Auswaertssieg;
        if (ToreV1 == -7 && ToreV2 == -7) return Ausgang::BeideVerloren;
        return Ausgang::Keiner;
    }

    // The two sides of a counted game as shown: the goals, or "X" and "0" of a decision without a
    // score; both empty otherwise.
    QPair<QString, QString> seiten() const {
        if (torergebnis()) return {QString::number(ToreV1), QString::number(ToreV2)};
        if (ausgang() == Ausgang::Keiner) return {};
        auto seite = [](int t) { return t == -7 ? QStringLiteral("X") : QStringLiteral("0"); };
        return {seite(ToreV1), seite(ToreV2)};
    }

    // The short text of a code: "verl.", "ausg.", "X : 0", "0 : X", "X : X"; empty for a score, no
    // result or any other value.
    QString kennung() const {
        if (gewertet()) {
            const QPair<QString, QString> s = seiten();
            return s.first.isEmpty() ? QString() : s.first + QStringLiteral(" : ") + s.second;
        }
        if (verlegt()) return QStringLiteral("verl.");
        if (ausgefallen()) return QStringLiteral("ausg.");
        return QString();
    }

    // The game's result text (ErgText), made from the stored goals so that every output reads
    // the score alike, however it was typed: "1 : 7", or the code's short text; empty otherwise.
    QString ergText() const {
        if (torergebnis()) return QString::number(ToreV1) + QStringLiteral(" : ") + QString::number(ToreV2);
        return kennung();
    }
};

// The SQL condition of a counted game (Spielstand::gezaehlt), over ToreV1 and ToreV2 of `alias`
// (none: unqualified).
inline QString GezaehltBedingung(const QString& alias = QString()) {
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("((%1ToreV1 >= 0 AND %1ToreV2 >= 0) OR %1ToreV1 = -7 OR %1ToreV2 = -7)").arg(p);
}

// The SQL condition of a postponed or cancelled game (Spielstand::verlegt, ausgefallen); an empty
// field is no result, as Spielstand::lesen reads it, so the condition may be negated.
inline QString VerlegtOderAusgefallenBedingung(const QString& alias = QString()) {
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("(COALESCE(%1ToreV1, -1) IN (-3, -5))").arg(p);
}

// The SQL condition of a game with a score on both sides (Spielstand::torergebnis).
inline QString TorergebnisBedingung(const QString& alias = QString()) {
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("(%1ToreV1 >= 0 AND %1ToreV2 >= 0)").arg(p);
}
