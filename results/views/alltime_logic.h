#pragma once
// All-time tables: the sum, per master club, of the last stored standings of a set of leagues,
// overall, home or away, through the scratch tables Temp.DB, TempDruck.DB and TempDruck1.DB.
// Plain functions, so tests drive them without the window.
#include "platform/ui/prompt.h"
#include <QChar>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

namespace ewig {

// One league of an all-time table as its grid shows it.
struct Liga {
    QString name, spielzeit;
    int planId = 0;
};

// One line of the computed table, in ranking order.
struct Zeile {
    QString verein;
    int spiele = 0, gew = 0, unent = 0, verl = 0, tore = 0, gegen = 0, diff = 0, punkte = 0;
};

// Computes the table of the leagues for the view letter ('G', 'H', 'A'): writes TempDruck1.DB
// (the leagues), Temp.DB (the counters per master club) and TempDruck.DB (the printed table)
// in TempVerz, and returns the lines ordered by points, difference and goals (descending).
// With no leagues (or a blank first one) only Temp.DB and TempDruck.DB are written, empty.
QVector<Zeile> Berechnen(const QVector<Liga>& ligen, QChar ansicht);

// Deletes the six scratch files of the window in TempVerz where present.
void ScratchLoeschen();

// The names of the stored all-time tables (Ewig.DB), in order.
QStringList Tabellen();
// The leagues of a stored table that still exist: newest season first, then by name.
QVector<Liga> LigenDerTabelle(const QString& name);
// The leagues (plans of kind "S") of a season, by name.
QVector<Liga> StaffelnDerSaison(const QString& spielzeit);
// Saves the leagues under `name` in one transaction: the rows of `alterName` (when not empty)
// are deleted first; a new table saved under an existing name adds its leagues to it.
void Speichern(const QString& name, const QString& alterName, const QVector<Liga>& ligen);
// Deletes every row of the named table.
void Loeschen(const QString& name);
// Prints the last computed view through "ZT6_EWIGTAB.RPT"; false (and the error box through
// `fragen`) when the template is missing.
bool Drucken(const ui::Asker& fragen, const QString& name, QChar ansicht, bool mitLigen, QObject* owner);

} // namespace ewig
