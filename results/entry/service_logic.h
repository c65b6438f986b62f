#pragma once
// The results service over several competitions of a season: which games a date range lists,
// what saving a grid row writes into Spielplan.DB, which leagues are then recomputed, and the
// print through the scratch table Temp.DB. The window (results/entry/service_window.h) is a thin layer
// over this.
//
// Unlike the results entry window the service takes the win points from each game's own plan,
// never writes a ruled game, stores 0 as the counted goals of a cancelled or postponed game,
// completes "x" only when saving and recomputes each touched league from match day 1.
#include "platform/db/types.h"
#include "platform/ui/prompt.h"
#include "results/entry/entry_logic.h"

#include "platform/db/guarded_write.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QObject;

namespace dienst {

// Grid columns.
enum Spalte {
    SpDatum = 0,
    SpZeit = 1,
    SpLiga = 2,
    SpSpieltag = 3,
    SpHeim = 4,
    SpGast = 5,
    SpToreHeim = 6,
    SpDoppelpunkt = 7,
    SpToreGast = 8,
    SpLeer = 9,
    SpKlammerAuf = 10,
    SpHzHeim = 11,
    SpHzDoppelpunkt = 12,
    SpHzGast = 13,
    SpKlammerZu = 14,
    SpPlanID = 15,
    SpSpielNr = 16,
    SpaltenAnzahl = 17
};

// One plan of the chosen season (a row of the hidden plan table lstTab).
struct Plan {
    int planId = 0;
    QString bezeichnung;
    QString planTyp;
    int min = 0; // lowest match day with a result entered since the window opened, 0 = none
    int max = 0; // highest; after saving the plan's last match day with a result
};

// Seasons of all plans that are not the plan of other matches, newest first.
QStringList spielzeiten();
// Every plan of a season (any kind), ordered by name.
QVector<Plan> planeDerSaison(const QString& spielzeit);

// The club filter: master number and name of every club of the plans, ordered by name, number.
struct VereinEintrag {
    int stammNr = 0;
    QString name;
};
QVector<VereinEintrag> vereineDerPlaene(const QList<int>& plaene);

// The sort keys; the captions of the sort panels name them.
enum class Schluessel { Datum, Liga, Verein };
Schluessel schluesselAus(const QString& caption);

struct Abfrage {
    QList<int> plaene;
    QDate von, bis; // both included
    bool nurAusgefallen = false;
    int stammNr = 0; // 0: every club
    QList<Schluessel> sortierung{Schluessel::Datum, Schluessel::Liga, Schluessel::Verein};
};

struct Spiel {
    double datum = 0; // DatumAngesetzt as a day number
    bool wertOpt = false;
    QString zeit;
    int planId = 0, spielNr = 0, spieltag = 0;
    int verein1 = 0, verein2 = 0, stamm1 = 0, stamm2 = 0;
    QString heimName, gastName;
    int toreV1 = ergebnis::KeinErgebnis, toreV2 = ergebnis::KeinErgebnis;
    int toreHzV1 = ergebnis::KeinErgebnis, toreHzV2 = ergebnis::KeinErgebnis;
    QString bezeichnung;
};
QVector<Spiel> spieleLesen(const Abfrage& a);

// The 17 cells of a game's grid row; the half-time columns are filled when `hz` is set.
QStringList zellen(const Spiel& s, bool hz);

// The cells of the stored games of the dates, plans and club of `a` (cancelled or not) by plan
// and game number, as a new listing shows them: what a saved row of the grid shows.
QHash<QPair<int, int>, QStringList> gespeicherteZellen(Abfrage a, bool hz);

// The cells saving reads and normalises.
struct Zeile {
    int planId = 0, spielNr = 0, spieltag = 0;
    QString heimVerein; // empty in a row without a game
    QString gastVerein;
    QString heim, gast, hzHeim, hzGast;
    bool gewertet = false; // a ruled game (red row): never written
    bool halbzeit = true;  // the half-time cells are shown: empty ones mean no half-time score
    // The result cells differ from those the listing (or the last save) showed: only such a row
    // is written.
    bool geaendert = true;
};

// The fields saving writes into the row's game by the service's rules, in writing order;
// completes an "x" row in `z` ("X" and "0"). Throws ergebnis::Umwandlungsfehler.
ergebnis::Felder spielFelder(Zeile& z, int siegpunkte);

// The first row with a result typed in part (ergebnis::ergebnisLuecke): saving would store that
// game without a result. -1 when there is none.
int einseitigeZeile(const QVector<Zeile>& zeilen);

// Marks the match days of the rows holding a result in the plans' Min and Max.
void beruehrteSpieltage(const QVector<Zeile>& zeilen, QVector<Plan>& plaene);

using Rechner = std::function<void(int planId, int von, int bis)>;

// Saving: touched match days (changed rows holding a result, and rows whose stored result or
// counted values change), every changed unruled row written (all rows in one transaction; a row that
// cannot be converted leaves every game as it was), then each touched league recomputed from
// match day 1 to its last match day with a result; cup competitions and other matches are never
// computed. `vorBerechnung` runs before each league's computation (the window shows the plan).
// A changed cup result goes through the cup's cascade: when later games lose their results, the
// question through `frage` comes first (none counts as Nein), and Nein keeps the stored results of
// the games that caused it. Stored scores the grid does not show that no longer fit a new final
// result are named by the same `frage` first; Nein keeps those games as stored. Returns the plans
// recomputed. Without a calculator TabelleBerechnen is
// used.
// With `gelesen` (the listed games as read, spieleGelesen), each game is written only while it
// still holds what was read; the games another copy changed meanwhile keep what it stored, and
// `anderswo` gets the message naming them and the games stored.
QList<int> speichern(QVector<Zeile>& zeilen, QVector<Plan>& plaene, const Rechner& rechner = {},
                     const std::function<void(int index)>& vorBerechnung = {},
                     const std::function<bool(const QString&)>& frage = {}, db::RowsRead* gelesen = nullptr,
                     QString* anderswo = nullptr);
// The stored rows of the games of `a`'s plans, as a save checks them (every field it writes).
db::RowsRead spieleGelesen(const Abfrage& a);

// ---- print ----------------------------------------------------------------------------------

struct DruckZeile {
    QString Datum, Zeit, Staffel, Heim, Ausw, HT, HG, HzT, HzG;
};
// The print row of a grid row's 17 cells ("a" marks an empty result line).
DruckZeile druckZeile(const QStringList& zellen);
// Recreates Temp.DB in the temporary folder with the rows.
void tempSchreiben(const QList<DruckZeile>& zeilen);
void tempLoeschen();
// Writes Temp.DB and runs ZT6_EDienst.RPT; a missing template goes to `fragen`.
void drucken(const ui::Asker& fragen, const QList<DruckZeile>& zeilen, bool halbzeit, const QString& von,
             const QString& bis, QObject* owner);

} // namespace dienst
