#pragma once
// The rules of one result row that every results writer keeps alike: what its boxes or cells mean
// (a goal count, "X", "ausg.", "verl."), when a typed result is incomplete, and what becomes of the
// half-time and 90-minute scores stored beside a new final result. The results entry, the results
// service, the cup results and the import take them from here; each keeps only what is its own.
#include "core/competition/game_row.h"
#include "core/competition/result_marks.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ergebnis {

inline constexpr int KeinErgebnis = -1;
inline constexpr int Verlegt = -3;
inline constexpr int Ausgefallen = -5;
inline constexpr int OhneErgebnisGewertet = -7;

// What the home goals box shows for a cancelled and a postponed game.
inline const QString kAusg = QStringLiteral("ausg.");
inline const QString kVerl = QStringLiteral("verl.");

// "X" in a goals box (any case, blanks around it): decided without a score.
using ergebnismarken::istX;
// "ausg." or "verl.": the game was not played on its day.
bool ausgOderVerl(const QString& s);
// True when the trimmed text is not empty and begins with a digit.
bool Zahl(const QString& text);

// A result typed so that saving could not store it: a score on one side only (full time, or half
// time where its boxes are shown), a half-time score without the final one, or a shown half-time
// score above the final one. "X", "ausg." and "verl." are complete.
struct Luecke {
    enum Art { Keine, Endergebnis, Halbzeit, OhneEndergebnis, HalbzeitUeberEnde };
    Art art = Keine;
    bool heimFehlt = false; // the home box of that pair is the one to fill or correct
    explicit operator bool() const { return art != Keine; }
};
Luecke ergebnisLuecke(const QString& heim, const QString& gast, const QString& hzHeim, const QString& hzGast,
                      bool halbzeit);
// The sentence saying that the game of heimVerein against gastVerein was not stored, quoting what
// was typed; kLueckeTitel is its caption.
QString lueckeText(const Luecke& l, const QString& heimVerein, const QString& gastVerein, const QString& heim,
                   const QString& gast, const QString& hzHeim, const QString& hzGast);
inline const QString kLueckeTitel = QStringLiteral("Ergebnis unvollständig");

// The fields a writer stores into a game, in writing order.
using Felder = QList<QPair<QString, QVariant>>;

// The scores beside a final result as a save stores them. A score fits its final result when no
// side lies above the score after it (the half-time under the 90 minutes, the 90 minutes under the
// final result; a shoot-out's final may hold the penalties alone and bounds neither); a game
// without extra time ends with its 90 minutes' score, and a game with extra time was level after 90
// minutes. Extra time ("n.V.", "n.E.") goes when the 90 minutes decided the game with its final
// score.
struct Nebenstaende {
    Spielstand halbzeit, neunzig; // as stored from now on: one that does not fit is gone
    QString zusatz;               // the addition as stored from now on
    // The stored scores the writer does not show that no longer fit, as the question names them:
    // "das Halbzeitergebnis 0 : 2", "das Ergebnis nach 90 Minuten 4 : 4".
    QStringList unpassend;
};
// The addition a writer stores beside the final result `ende` and the 90 minutes' `neunzig`: extra
// time ("n.V.", "n.E.") goes when the 90 minutes decided the game with its final score.
QString zusatzNachNeunzig(const Spielstand& ende, const QString& zusatz, const Spielstand& neunzig);
// `halbzeitGezeigt`: the writer shows the half-time score (it is the user's, never judged here).
// A final result that is no score takes both with it without a word.
Nebenstaende nebenstaende(const Spielstand& ende, const QString& zusatz, const Spielstand& halbzeit,
                          bool halbzeitGezeigt, const Spielstand& neunzig);

// The question before a save whose new final results no longer fit stored scores the writer does
// not show: one line per game ("Spiel A gegen B, neu 3 : 1: das Halbzeitergebnis 0 : 2"). Yes
// removes them; No keeps the stored result of those games.
struct UnpassendesSpiel {
    QString heim, gast;
    Spielstand ende;
    QStringList unpassend;
};
QString unpassendFrage(const QList<UnpassendesSpiel>& spiele);

// The one rule of every results writer for the scores it stores beside the final result in `f`
// without showing them: the 90 minutes' (never shown by the results entry and service) and the
// half-time's when its boxes or cells are hidden (`f` then holds no half-time). Appends what
// changes by nebenstaende(): a score that no longer fits goes (the writer asked first), the
// addition goes after 90 minutes that decided the game. Returns true when it appended the
// half-time (ToreHzV1, ToreHzV2).
bool verborgeneStaende(Felder& f, const Spielstand& halbzeit, const Spielstand& neunzig,
                       const QString& zusatz);
// The final result and addition a save stores by `f`, with the stored ones where `f` keeps them.
Spielstand endeIn(const Felder& f, const Spielstand& gespeichert);
QString zusatzIn(const Felder& f, const QString& gespeichert);

} // namespace ergebnis
