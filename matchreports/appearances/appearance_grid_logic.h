#pragma once
// The appearance grid: a club's players against the fixture dates of its matches, with a mark
// on each day a player played; across up to three competitions a day with appearances for two
// of them is a conflict. Dates are compared as whole dates.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace uebersicht {

struct Plan {
    int idNr = 0;
    QString name;
};
// The competitions of a season by name; `ohneArchiv` leaves archived ones out.
QVector<Plan> plaene(const QString& saison, bool ohneArchiv);

// A competition's clubs: position (StaffNr), master number and name, by position; as many as the
// competition has.
struct Verein {
    int staffNr = 0;
    int stammNr = 0;
    QString name;
};
QVector<Verein> vereine(int planId);
// The master clubs in every one of the plans (one to three), by name.
QVector<Verein> vereineInAllen(const QList<int>& plaene);

struct Spieler {
    int stammNr = 0;
    QString text; // "Name, Vorname"
    QString passNummer;
};

// One mark cell.
struct Marke {
    QString text; // "1", "2", "3" or joined "1+2"
    int slot = 0; // the slot of the first appearance (0 in the single selection)
    bool konflikt = false;
};

// The grid's content.
struct Raster {
    QVector<Spieler> spieler;
    QVector<QDate> daten; // ascending
    // [player row][date column]; an empty text is no mark.
    QVector<QVector<Marke>> marken;
    Marke marke(int spielerZeile, int datumSpalte) const;
};

// Single selection: the club's (StaffNr) registered players of the competition who have report
// rows in it, its fixture dates and the days each played.
Raster einzel(int planId, int staffNr);
// Multiple selection: the master club's players with report rows in the slots' competitions,
// the fixture dates of its matches there and the marks by slot (1 to 3; a slot number 0 is free).
Raster mehrfach(int vereinStamm, const int wettbewerbe[3]);

// Writes EinsatzTemp.DB in the temporary folder: one record per mark, date by date and within a
// date player by player, and one without mark on the first date for each player who has none, so
// the print lists every player of the grid.
void druckTabelleSchreiben(const Raster& r);

} // namespace uebersicht
