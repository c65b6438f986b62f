#pragma once
// The fair-play ranking of the loaded league from the match reports: cards and time penalties per
// club and per player, weighted into points by the settings, ordered by one category, and the
// scratch table "Temp.DB" with the four prints. Plain functions, so tests drive them without the
// window.
#include "platform/ui/prompt.h"
#include <QObject>
#include <QString>
#include <QVector>

namespace fairplay {

// The categories in the order of their buttons; the value column shows the chosen one.
enum class Kategorie { Gelb, GelbRot, Rot, Zeit, Punkte, Tore };

// The weighted points: fewer is fairer.
int Punkte(int gelb, int gelbRot, int rot, int zeit);

// One row of the club view or of the player view.
struct Zeile {
    QString spieler; // player view only: "Name, Vorname"
    QString verein;
    int vereinStaff = 0;
    int spielerNr = 0;
    int gelb = 0, gelbRot = 0, rot = 0, zeit = 0, tore = 0;
    int punkte() const { return Punkte(gelb, gelbRot, rot, zeit); }
    int wert(Kategorie k) const;
};

// The sort key: the value + 100000 as decimal text, so that text order is numeric order.
QString SortSchluessel(int wert);

// Every club position 1..AktVereine with the name of AktVereinListe and its counts of the match
// reports of the plan; rows of other positions are ignored.
QVector<Zeile> VereineZaehlen(int planId);

// The players of the register of the plan with at least one card, time penalty or goal, one row
// per player and club he played for; `vereinStaff` 0 for every club, else that club position.
// Either way the same report rows count.
QVector<Zeile> SpielerZaehlen(int planId, int vereinStaff);

// Orders rows by the category's value (stable among equal values).
void Ordnen(QVector<Zeile>& zeilen, Kategorie k, bool absteigend);
// The player view of a category: only players whose value is not 0, ordered.
QVector<Zeile> SpielerAuswahl(const QVector<Zeile>& alle, Kategorie k, bool absteigend);

// Writes "Temp.DB" in TempVerz anew; `mitSpieler` fills Spieler and Tore (the value column).
void TempSchreiben(const QVector<Zeile>& zeilen, bool mitSpieler, Kategorie k);
// Deletes "Temp.DB" in TempVerz when it exists.
void TempLoeschen();

// The template of a print.
QString Vorlage(bool spielerAnsicht, Kategorie k);

struct DruckAngaben {
    bool spielerAnsicht = false;
    Kategorie kategorie = Kategorie::Punkte;
    QString staffel;       // shown league name
    QString vereinsFilter; // player view: empty for "alle Vereine"
    int plaetze = -1;      // player view: rows printed at most; below 1 all of them
};
// Writes Temp.DB and runs the template; refuses (with its message through `fragen`, false) when it is
// missing.
bool Drucken(const ui::Asker& fragen, const QVector<Zeile>& gezeigt, const DruckAngaben& a,
             QObject* owner = nullptr);

} // namespace fairplay
