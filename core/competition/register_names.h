#pragma once
// Which of a player's entries in a competition's register (StSpieler.DB) names him, for every list
// that shows players by their register name; and how the questions about a match report name its
// players and its game.
#include <QString>

namespace registernamen {

// His first entry (by LfdNr) that has a name or a first name, else his first entry. An SQL select
// over `stSpieler` (the register table as the caller's statement names it) with one parameter, the
// plan, giving `StammNr` and `Erste`, the LfdNr of that entry, one row per player; callers join it
// to the register on LfdNr.
QString eintraegeSql(const QString& stSpieler);
// Each player's name by that entry: an SQL select over `stSpieler` with one parameter, the plan,
// giving `StammNr`, `Name` and `Vorname`, one row per player; callers join it on StammNr.
QString namenSql(const QString& stSpieler);
// The same over several plans taken as one register: `plaene` is the condition on PlanID with its
// placeholders ("PlanID IN (?, ?)"), its values bound by the caller.
QString namenSql(const QString& stSpieler, const QString& plaene);

struct Name {
    QString name, vorname;
    bool gefunden = false; // he has an entry in the plan
};
// One player's name in the register of a plan.
Name name(int planId, int stammNr);
// What every window, print and question says for a player without a name.
inline const QString kUnbekannt = QStringLiteral("unbekannt");
// A player of a plan's match reports as every window, print and question names him: "Name,
// Vorname" (the first name cut to its initial and "." unless `vollerVorname`; the name or the
// first name alone when only one is held) of his register entry, else of the master player (the
// plan of other matches has no register); kUnbekannt when neither holds a name.
QString anzeigeName(int planId, int stammNr, bool vollerVorname = true);
// "Heim - Gast" of game spielNr of a plan: its clubs' names in the plan, the master clubs' names
// where the game has no position (the plan of other matches); empty when there is no such game.
QString paarung(int planId, int spielNr);

} // namespace registernamen
