#pragma once
// The player register of one club in one competition (StSpieler.DB) with the suspensions of
// Urteile.DB: the season, competition and club lists, corrections of pass numbers and dates (also
// in the master player), new players, removal and the print. Plain functions for the window.
#include "platform/ui/prompt.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

namespace meldeliste {

struct Plan {
    bool gefunden = false;
    int vereine = 0;
    QString bezeichnung;
    QString spielzeit;
};
Plan PlanLesen(int planId);

struct Klub {
    int staffNr = 0;
    int stammNr = 0;
    QString name;
};
// The clubs of a plan at positions 1..anzahl (index 0 = position 1), as many as the plan has.
QVector<Klub> Vereine(int planId, int anzahl);

struct Urteil {
    int spielerNr = 0;
    QDate von, bis;
    int spiele = 0;
    bool erledigt = false;
};
// The rulings of a plan in table order.
QVector<Urteil> Urteile(int planId);

struct RegZeile {
    enum Marke { Keine, Gesperrt, WarGesperrt };
    int stammNr = 0;
    QString name, vorname, pass;
    QDate geb, spBer;
    QString sperreVon, sperreBis, sperreSpiele;
    Marke marke = Keine;
};
// The register of a club by name; each ruling of the player, in order, overwrites the marking of
// an earlier one.
QVector<RegZeile> Register(int planId, int staffNr, const QVector<Urteil>& urteile);

// A correction of one master player's register rows (in every competition) and, with
// `stammdaten`, of the master player. An invalid date leaves the stored one; the pass number is
// written only with `passSchreiben`.
struct Korrektur {
    int stammNr = 0;
    QString pass;
    bool passSchreiben = true;
    QDate geb, spBer; // an invalid date with its flag set removes the stored one
    bool gebLoeschen = false, spBerLoeschen = false;
};
void KorrekturSpeichern(const Korrektur& k, bool stammdaten);

struct NeuerSpieler {
    QString pass, name, vorname;
    int vereinStamm = 0, vereinStaff = 0;
    QDate geb, berPflicht, berFreund;
    bool aktiv = true;
};
// Appends the master player; returns its LfdNr.
int SpielerStammSpeichern(const NeuerSpieler& s);
// Appends the register row of master player `lfdNr` to plan `planId` of season `spielzeit`.
void SpielerStaffelSpeichern(int planId, const QString& spielzeit, int lfdNr, const NeuerSpieler& s);

// Deletes the first register row of the player at that club of the plan; true when one was deleted.
bool SpielerLoeschen(int planId, int staffNr, int stammNr);

// The registration list through ZT6_MeldeListe.RPT on the live register; a missing template goes
// to `fragen`.
void MeldelisteDrucken(const ui::Asker& fragen, const QString& verein, const QString& spielzeit,
                       const QString& staffel, int planId, int staffNr, QObject* owner = nullptr);

// Deletes the scratch table of the appearance grid (EinsatzTemp.DB in TempVerz) when it exists.
void EinsatzTempLoeschen();

} // namespace meldeliste
