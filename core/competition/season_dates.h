#pragma once
// Day-and-month windows of a season (July to June), as the kick-off schemes keep them: a window
// has no year, so 29 February is a valid day in every season and never builds a date.
#include <QDate>
#include <QString>

// The season a date lies in, "2026/2027" from 1 July 2026 to 30 June 2027; empty for no date.
QString SaisonVonDatum(const QDate& datum);

// Season position of a month: July 1 ... December 6, January 7 ... June 12; 0 outside 1..12.
int SaisonMonat(int monat);
// The day capped at the month's length (February 29); month 0 gives 0, a month above 12 leaves
// the day unchanged.
int TagErmitteln(int monat, int tag);
// A day-month point in season order: (season position, day), comparable as one number.
int SaisonPunkt(int monat, int tag);

struct AnstossFenster {
    int tagVon = 0, monatVon = 0, tagBis = 0, monatBis = 0;
    // All four numbers above 0; anything else is an empty window.
    bool vollstaendig() const { return tagVon > 0 && monatVon > 0 && tagBis > 0 && monatBis > 0; }
    // A complete window whose end does not lie before its start in season order (it may cross
    // the turn of the year).
    bool gueltig() const;
    // The date lies in this complete window (by month and day, whatever its year).
    bool enthaelt(const QDate& datum) const;
};

// The first complete window, in order, whose end lies before its start: its 1-based line number;
// 0 when every complete window is in order.
int ErsteUngueltigeZeile(const AnstossFenster (&fenster)[8]);
// The 0-based index of the first complete window containing the date, -1 when none does.
int FensterFuerDatum(const AnstossFenster (&fenster)[8], const QDate& datum);
