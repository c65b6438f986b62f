#pragma once
// Club statistics: one club's figures in one league (games and results at home and away, goals
// and spectators with averages, players used and cards from the match reports, its biggest wins
// and defeats, the match days it held each place), and the print through the 82 formulas of
// "ZT6_VSTAT.RPT". Plain functions, so tests drive them without the window
// (results/statistics/club_stats_window.h).
#include "platform/ui/prompt.h"
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

namespace vereinstat {

// One result of a ranking block: the result with the club's side as the block shows it, and the
// opponent.
struct Ergebnis {
    QString ergebnis, gegner;
    bool operator==(const Ergebnis&) const = default;
};

// Every figure as the window shows it.
struct Figuren {
    QString spieleGesamt, ausgetragen, ausgefallen, verlegt;
    QString hSiege, hUnent, hVerl, aSiege, aUnent, aVerl, gSiege, gUnent, gVerl;
    QString summeHeim, summeAusw, summe; // on screen only
    QString gTore, hTore, aTore, tgSchnitt, thSchnitt, taSchnitt;
    QString gZusch, hZusch, aZusch, zgSchnitt, zhSchnitt, zaSchnitt;
    QString spieler, gelb, gelbRot, rot, zeit;
    // At most three each; empty blocks when the club has no such games.
    QVector<Ergebnis> heimsiege, heimniederlagen, auswaertssiege, auswaertsniederlagen;
    // Index p - 1: the match days on place p, for places 1 to the number of clubs.
    QVector<int> plaetze;
};

// The figures of club staffNr of plan planId among `anzahlVereine` clubs; names of the opponents
// by StaffNr from the plan's StVereine.DB rows.
Figuren Anzeige(int planId, int staffNr, int anzahlVereine);

struct DruckAngaben {
    QString verein, liga, spielzeit;
    int anzahlVereine = 0;
};

// The named formulas of the print, each the shown text except "AnzVereine" (a plain number).
QList<QPair<QString, QString>> Formeln(const Figuren& f, const DruckAngaben& a);

// Runs "ZT6_VSTAT.RPT" with the formulas. False (and the error box through `fragen`) when the template is
// missing.
bool Drucken(const ui::Asker& fragen, const Figuren& f, const DruckAngaben& a, QObject* owner);

} // namespace vereinstat
