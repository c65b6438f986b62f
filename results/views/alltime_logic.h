#pragma once
// All-time tables: the sum, per master club, of the last stored standings of a set of leagues,
// overall, home or away, through the scratch tables Temp.DB, TempDruck.DB and TempDruck1.DB.
// Plain functions, so tests drive them without the window.
#include <QChar>
#include <QString>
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

} // namespace ewig
