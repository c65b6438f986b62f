#pragma once
// A club's goal list: the goals its players scored in one league (own goals included), one row
// per goal with match day, pairing, minute, scorer and goal type, for all, home or away games,
// and the print through "ZT6_Tore.RPT" on the live tables. Plain functions for the window
// (matchreports/goalstats/goal_list_window.h) and the tests.
#include "platform/ui/prompt.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

namespace torliste {

// What the goal statistics window hands over before it opens the list.
struct Uebergabe {
    int planId = 0;
    QString staffNr;   // the club's position, as text
    QString spielzeit; // the chosen season
    QString verein;    // the club's name as the club list shows it
};
void setUebergabe(const Uebergabe& u);
const Uebergabe& uebergabe();

// The selection: 0 all goals, 1 goals of home games, 2 goals of away games.
enum Anzeige { Alle = 0, Heim = 1, Auswaerts = 2 };

struct Tor {
    int spieltag = 0;
    QString heim, gast;
    int minute = 0;
    QString schuetze;
    QString torart;
};

// The club's goals in match-day, then minute order. A goal whose scorer is not in the plan's
// register is not listed.
QVector<Tor> ToreLesen(int planId, int staffNr, int anzeige);

// The goal type's text from the goal-type table; empty for 0 and unknown numbers.
QString TorartText(int nr);

// The six grid texts of a goal.
QStringList Texte(const Tor& t);

struct DruckAngaben {
    int planId = 0;
    int staffNr = 0;
    int anzeige = Alle;
    QString liga; // league name, " - " and the season text
    QString verein;
};

// Runs "ZT6_Tore.RPT"; false (and the error box through `fragen`) when the template is missing.
bool Drucken(const ui::Asker& fragen, const DruckAngaben& a, QObject* owner);

} // namespace torliste
