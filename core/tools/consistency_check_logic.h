#pragma once
// The consistency check of the league tables: for every standard league entered with entry
// control, the stored numbers of matches, standings rows and match-day rows against the league's
// size, and the number of matches of each match day. It changes nothing.

#include <QList>
#include <QString>

namespace datentest {

// One league as the check sees it.
struct PruefZeile {
    int IDNr = 0;
    QString Bezeichnung;
    QString Spielzeit;
    int Vereine = 0;
    int Spieltage = 0;
    int SpieleErwartet = 0;   // floor(Vereine / 2) x Spieltage
    int Spiele = 0;           // stored Spielplan rows
    int TabellenErwartet = 0; // Vereine x Spieltage
    int Tabellen = 0;         // stored Tabellen rows
    int Termine = 0;          // stored Termine rows
    // The first match day without floor(Vereine / 2) matches; 0 when every day has them.
    int FehlerSpieltag = 0;
    bool spieleFehler() const { return Spiele != SpieleErwartet; }
    bool tabellenFehler() const { return Tabellen != TabellenErwartet; }
    bool termineFehler() const { return Termine != Spieltage; }
    bool fehler() const {
        return spieleFehler() || tabellenFehler() || termineFehler() || FehlerSpieltag > 0;
    }
};

// The leagues of PlanID.DB with PlanTyp "S", StaffelTyp "S" and Kontrolle, by season and name,
// with their expected and stored counts.
QList<PruefZeile> pruefen();

} // namespace datentest

