#pragma once
// The results and tables print: the league, match-day and date lists the dialog offers, and the
// run of "ZT6_ErgTab.RPT" (results from the live fixture tables, the stored standings in its
// first subreport). Plain functions, so tests drive them without the dialog.
#include "core/globals.h"
#include "platform/ui/prompt.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace ergdruck {

struct Staffel {
    QString name; // Bezeichnung
    int planId = 0;
};
// The leagues of a season ordered by name.
QList<Staffel> Staffeln(const QString& spielzeit);

// The largest match day of all of Spielplan.DB (every plan), 0 when it is empty.
int MaxSpieltagGesamt();
// The last match day of the plan with a played match (a score or a decision without one); 1 when
// there is none.
int LetzterSpieltagGespielt(int planId);
// The largest match day of the plans, 0 when they have no match.
int MaxSpieltag(const QList<int>& plaene);
// The largest match day of the plans with a counted game (Spielstand::gezaehlt); empty when there
// is none.
std::optional<int> LetzterErgSpieltag(const QList<int>& plaene);

struct Termine {
    QList<QDate> daten;     // the distinct match-day dates above 0, ascending
    bool ersterLeer = true; // no row, or the first distinct value is no date
};
Termine TermineDerPlaene(const QList<int>& plaene);

// The deductions of the loaded league's clubs (entry 0 of the list is unused), in list order:
// "Name: n Punkte Abzug, ..." without the last ", ".
QString AbzugText(const QVector<Vereine>& vereine);

// The layout number of a result line from the "Ergebnisse mit:" bits: 2 neither date and time nor
// match number, 1 date and time only, 4 match number only, 3 both.
int Zeile(int ergCheck);

struct Optionen {
    int ausgabe = 0;  // AusgabeCheck: 0 results and tables, 1 results, 2 tables
    int ergCheck = 0; // bits: 0 date and time, 1 half-time results, 2 match number
    int tabCheck = 0; // bits: 0 previous place, 1 W-D-L, 2 goal difference
    bool geladeneLiga = true;
    QList<int> plaene; // the selected leagues
    int bereich = 0;   // 0 last match day with a result, 1 match days, 2 match-day dates
    int letzterSpieltagGeladen = 1;
    int vonTag = 0, bisTag = 0;
    QString vonDatum, bisDatum; // "dd.mm.yyyy"; empty when the date box is empty
    bool farbe = true;          // "eigener Verein"
    bool aufAb = true;          // "Aufsteiger, Absteiger, Relegation"
};

// DruckAusgabe: 2 results and tables, 0 results only, 1 tables only.
int DruckAusgabe(int ausgabeIndex);
// The record selection of the main report.
QString Auswahl(const Optionen& o);

// Runs the report. Without a selected league it says so through `fragen` and prints nothing
// (returns false).
bool Drucken(const ui::Asker& fragen, const Optionen& o);

} // namespace ergdruck
