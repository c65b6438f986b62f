#pragma once
// Date and pitch reconciliation across the plans of a season: the home games of one club or the
// bookings of one pitch in a date range, ordered by fixture date and kick-off, with the end of
// each game (match length + 15 minutes) and the clashes of the games of one day.
#include "platform/ui/prompt.h"

#include <QDate>
#include <QList>
#include <QString>

namespace terminabgleich {

inline constexpr int kPause = 15; // minutes added to the match length for the occupation

struct Eintrag {
    QString text;
    int wert = 0;
    int spieldauer = 0; // plans only
};

// One game of a list.
struct Termin {
    QString staffel, heim, ausw;
    QDate datum; // the fixture date; invalid when none
    QString beginn;
    QString ende;        // "hh:mm", empty without kick-off or occupation
    QString dauer = "0"; // occupation in minutes, "0" without a match length
    int spielNr = 0, planId = 0;
    int spieldauer = 0;      // the plan's match length; 0 also when the plan is gone
    bool beginnGelb = false; // kick-off before the end of the game before it
    bool endeGelb = false;   // end after the kick-off of the game after it

    QString datumText() const; // "ddd, dd.mm.yyyy"; empty without date
    QString datumKurz() const; // "dd.mm.yyyy"
};

// The distinct seasons of all plans but the plan of other matches, newest first.
QList<QString> saisons();
// The IDNr of the plan named "sonstige Spiele", 0 when there is none.
int sonstigePlanID();
// The plans of a season by name (value IDNr, with their match length).
QList<Eintrag> staffeln(const QString& saison);
// The clubs of one plan (value StammNr, their name in the plan), or with planId 0 the master clubs
// of every plan of the season; by name.
QList<Eintrag> vereine(const QString& saison, int planId);
// The pitches (value PlatzNr > 0) used by games of the season's plans, by name.
QList<Eintrag> plaetze(const QString& saison);
// 01.07. of the season's first year and 30.06. of its second; invalid dates for another text.
QDate saisonBeginn(const QString& saison);
QDate saisonEnde(const QString& saison);

// The home games of club stammNr of plan planId (0: every plan of the season) in von..bis; with
// sonstige every game of any plan, the plan of other matches (sonstigePlan) named by its kind.
QList<Termin> heimspiele(const QString& saison, int planId, int stammNr, const QDate& von, const QDate& bis,
                         bool sonstige, int sonstigePlan);
// The games on pitch platzNr, the same way.
QList<Termin> platzbelegung(const QString& saison, int platzNr, const QDate& von, const QDate& bis,
                            bool sonstige, int sonstigePlan);

// Occupation and end of each game from its plan's match length, then the clashes: every pair of
// games of one day where the earlier one ends after the later one's kick-off marks that end and
// that kick-off; true when there is one. Times are compared in minutes. An end past midnight counts
// on ("24:30"), so it still lies after every kick-off of that day. Kick-offs written "h:mm" are
// read as "hh:mm".
bool zeitenBerechnen(QList<Termin>& termine);

// Writes fixture date (an invalid date empties it) and kick-off of the game (planId, spielNr);
// false when there is no such game.
bool terminSpeichern(int planId, int spielNr, const QDate& datum, const QString& zeit);
// Stores the competition's match length; the stored minutes of the reports whose game length
// changes are recomputed with it, after the question through `fragen` (false: answered No,
// nothing stored).
bool spieldauerSpeichern(int planId, int spieldauer, const ui::Asker& fragen);

struct Druck {
    bool vereinsansicht = true;
    QString name; // the club's or the pitch's name
    QString wahl; // the plan choice of the club view
    QDate von, bis;
};
// Temp.DB in the Temp folder, created anew, one row per game.
void druckTabelleSchreiben(const QList<Termin>& termine);
void druckTabelleLoeschen();
// Fills Temp.DB and runs ZT6_SpVerein.RPT on it; a missing template goes to `fragen`.
void drucken(const ui::Asker& fragen, const QList<Termin>& termine, const Druck& d, QObject* owner);

} // namespace terminabgleich
