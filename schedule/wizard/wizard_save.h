#pragma once
// Saving a league of the schedule wizard: the plan row, one Termine row per match day, one
// Spielplan row per game, one StVereine row per club, the zero rows of the standings and the
// clubs without a game per day, all in one transaction.
#include "core/competition/match_length.h"
#include "schedule/wizard/league_plan.h"
#include "schedule/wizard/wizard_dates.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

struct LigaDaten {
    QString Bezeichnung;
    QString Spielzeit;
    int Vereine = 0;
    int Spieltage = 0;
    int SpieleGesamt = 0;
    int ErfassteSpiele = 0;
    QChar StaffelTyp = QLatin1Char('S');
    bool Kontrolle = true;
    bool Dreipunkte = true;
    bool Tordifferenz = true;
    int Aufsteiger = 0, Absteiger = 0, Relegation = 0, RelegationAbstieg = 0;
    int Spieldauer = 0;
    QVector<EVereine> VereinListe; // index 0 is StaffNr 1
    QVector<PlanZeile> Plan;       // the whole plan in row order
    QVector<TerminZeile> Termine;  // line k - 1 is match day k; missing lines have no date
    int Verschiebung = 0;          // kick-off shift in minutes, negative: earlier
    bool Bearbeiten = false;       // rewrite the stored league BearbeitPlanID
    int BearbeitPlanID = 0;
    // The reports of the edited league whose game length the new match length changes: their
    // stored minutes are recomputed with the save.
    QList<spieldauer::Aenderung> Minuten;
};

// The return game's number of a game as saved: standard league first half + T/2, double round
// first quarter + T/4, 0 otherwise.
int SpielNrRueck(QChar staffelTyp, int spielNr, int spieleGesamt);

// The names of the clubs that have no game among `spiele` (pairs of StaffNr), joined by ", " in
// StaffNr order; empty when every club plays (twice the games equal the clubs).
QString SpielfreiText(const QVector<EVereine>& vereine, const QVector<QPair<int, int>>& spiele);

// Writes the league and returns its plan number. `fortschritt` (may be empty) hears the games
// written so far and the standings rows written so far. An error, a failed recomputation of the
// report minutes among them, rolls everything back. `minutenFehler` (may be null) gets the players
// whose minutes could not be counted with the new match length (stored, to be warned about).
int LigaSpeichern(const LigaDaten& d, const std::function<void(int spiele, int tabellen)>& fortschritt = {},
                  QStringList* minutenFehler = nullptr);

// Removes game spielNr of the stored league planId at once, as the editing of a free plan does;
// the standings follow, noted with the change.
void GespeichertesSpielLoeschen(int planId, int spielNr);
