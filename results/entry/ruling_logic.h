#pragma once
// Ruling a game and deducting points: what the ruling window proposes for a game, what saving or
// deleting a ruling writes into Spielplan.DB and WertText.DB, and what a point deduction writes
// into StVereine.DB. Neither computes standings: the results entry window does once the window has
// closed. The windows (results/entry/ruling_window.h, results/entry/deduction_window.h) are thin layers.
#include <QString>
#include <QStringList>
#include <functional>

namespace wertung {

// The values of the ruling window's edits.
struct WertungsFelder {
    int OrigHeim = 0, OrigAusw = 0; // score as played
    int ToreV1 = 0, ToreV2 = 0;     // result shown and printed
    int PunkteV1 = 0, ToreV1Wert = 0, GToreV1Wert = 0;
    int PunkteV2 = 0, ToreV2Wert = 0, GToreV2Wert = 0;
    QString WertText; // the ruling text of WertText.DB
    bool operator==(const WertungsFelder&) const = default;
};

// The win points of a plan: 3 under its three-point rule, else 2 (2 when there is no such plan).
int siegpunkte(int planId);

// What the window shows for game spielNr of planId on opening: for a game with a score its
// results; the stored counted result and text of a ruled game, or for an unruled one the result
// as played with its points. A game without a score leaves everything 0, and so does the score as
// played of a ruled game that was never played ("ausg.", "verl.", no result).
WertungsFelder wertungLaden(int planId, int spielNr, int siegpunkte);

// Saving a ruling: both points 0 make the shown result 0 : 0; the game gets the values, "Wert.",
// "Wertung" and WertOpt; its ruling text is written. A game without a score as played keeps its
// code (-1, -3, -5) as the score as played while the window shows 0 : 0 for it, so that deleting
// the ruling restores it. One transaction. False when the game does not exist (nothing written).
// Normalises `f` as the window shows it afterwards. Days 1 to `bisSpieltag` (the range the
// results entry window computes once this window closes) are noted as pending recomputation in
// the same transaction (ergebnis::berechnungVormerken).
// "Wertung" in place of extra time shortens a game with a report: the question through `frage`
// (true goes ahead, none counts as No) comes first; after Yes the report's minutes are counted to
// the new end in the same transaction (the players whose minutes could not be counted go to
// `minutenFehler`), after No the game keeps its stored "Zusatz" and length.
bool wertungSpeichern(int planId, int spielNr, WertungsFelder& f, int bisSpieltag,
                      const std::function<bool(const QString&)>& frage = {},
                      QStringList* minutenFehler = nullptr);

enum class Loeschen { Geloescht, NichtGewertet, SpielFehlt };

// Deleting a ruling: the game returns to its result as played (a score, "ausg.", "verl.", "X" or
// no result) with the counted result and points of it, WertOpt False; its ruling texts are
// deleted; Zusatz stays. One transaction, which notes days 1 to `bisSpieltag` as pending
// recomputation. A game that is not ruled is left as it is. Sets `f` to the values written.
Loeschen wertungLoeschen(int planId, int spielNr, int siegpunkte, WertungsFelder& f, int bisSpieltag);

// The ruling text "Das Spiel A - B wurde für A mit ..." from the edits' texts.
QString wertungsText(const QString& heim, const QString& gast, const QString& punkteV1,
                     const QString& toreV1Wert, const QString& gToreV1Wert, const QString& punkteV2,
                     const QString& toreV2Wert, const QString& gToreV2Wert);

// Writes a deduction and goal corrections of club staffNr of planId (set, not added) when exactly
// one StVereine.DB row matches, noting days 1 to `bisSpieltag` as pending recomputation in the
// same transaction. Returns whether a row was written.
bool abzugSpeichern(int planId, int staffNr, int abzug, int korrTore, int korrGegen, int bisSpieltag);

} // namespace wertung
