#pragma once
// The player register of a competition (StSpieler.DB): taking master players (Spieler.DB) into it
// club by club, removing them, and the quick entry of a new master player. Shared by the window
// of the main menu (TFrmStamm) and the one of the match report (TBerichtStamm).
//
// A master player is in a plan's register at most once, whatever club his register row names.
#include <QDate>
#include <QString>
#include <QVector>

namespace stamm {

// One club of the competition: its position, its master number and its name.
struct StammVerein {
    int StaffNr = 0;
    int StammNr = 0;
    QString Name;
};

// The clubs of the loaded competition (AktVereinListe) in position order, without empty names.
QVector<StammVerein> geladeneVereine();
// The clubs of a plan from StVereine.DB in position order, without empty names.
QVector<StammVerein> planVereine(int planId);
// The season of a plan (PlanID.Spielzeit).
QString planSpielzeit(int planId);

// One line of the two lists: "Name;Vorname;Passnummer;StammNr".
struct SpielerZeile {
    QString Name, Vorname, Passnummer;
    int Nr = 0; // master number
    QString zeile() const;
};

// What the quick entry holds.
struct Schnellerfassung {
    QString Passnummer, Name, Vorname;
    QDate GebDat, SpielBerPflicht, SpielBerFreund; // invalid: not set
    bool Aktiv = true;
    StammVerein verein;
};

class Spielerregister {
public:
    Spielerregister(int planId, const QString& spielzeit) : m_planId(planId), m_spielzeit(spielzeit) {}
    int planId() const { return m_planId; }

    // The master players of a club (Spieler.Verein = master number) in master-number order.
    QVector<SpielerZeile> stammListe(int vereinStamm, bool nurAktive) const;
    // The register rows of a club in master-number order.
    QVector<SpielerZeile> staffelListe(const StammVerein& verein) const;
    bool imRegister(int stammNr) const;

    // Takes master player `stammNr` into the register for `verein`; false (nothing added) when he
    // is there already or there is no such master player.
    bool SpielerHinzuFuegen(int stammNr, const StammVerein& verein);
    // Every listed master player of the club not yet in the register; returns how many were added.
    int alleUebernehmen(const StammVerein& verein, bool nurAktive);
    int alleVereineUebernehmen(const QVector<StammVerein>& vereine, bool nurAktive);

    // Removes the register row of master player `stammNr`; false when there is none.
    bool SpielerEntfernen(int stammNr);
    int alleEntfernen(const StammVerein& verein);
    int alleVereineEntfernen(const QVector<StammVerein>& vereine);

    // "Name Vorname" of the first master player with that pass number; empty when none.
    static QString passnummerVergeben(const QString& passnummer);
    // Appends the master player of the quick entry; returns his LfdNr.
    static int StammSpeichern(const Schnellerfassung& e);
    // Appends his register row, pointing to master player `stammNr`.
    void StaffelSpeichern(const Schnellerfassung& e, int stammNr);

private:
    int m_planId;
    QString m_spielzeit;
};

} // namespace stamm
