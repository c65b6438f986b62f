#pragma once
// The table-position chart's data: the places of every club of a league per match day from the
// stored standings, up to the last match day with a result, and writing the chart's picture.
// Plain functions, so tests drive them without the window (results/views/position_chart_window.h).
#include <QImage>
#include <QString>
#include <QVector>

namespace entwick {

// The place table: row i for the club with StaffNr i (1..vereine), column d for match day d
// (1..spieltage); 0 where no place is stored or d lies after `letzterTag`. Index 0 is unused.
QVector<QVector<int>> Platztabelle(int planId, int vereine, int spieltage, int letzterTag);

// What the chart needs of a plan that is not the loaded league: its numbers of clubs and match
// days from PlanID.DB and the club names by StaffNr (index 0 unused, 24 entries and more).
struct Plan {
    bool gefunden = false;
    int vereine = 0, spieltage = 0;
    QVector<QString> namen;
};
Plan PlanLesen(int planId);

// The formats the save dialog offers, in its filter order.
enum class Bildformat { Bmp = 0, Jpeg = 1, Png = 2 };
// Writes the picture; false when the file cannot be written.
bool BildSpeichern(const QImage& bild, const QString& pfad, Bildformat format);

} // namespace entwick
