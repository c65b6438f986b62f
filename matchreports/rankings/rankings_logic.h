#pragma once
// Player rankings of one competition: the per-player totals of the match reports in the scratch
// table "ETEMP.DB", the thirteen lists read from it with their minimums, and the print through
// "ZT6_TmpEinsatz.RPT". Plain functions, so tests drive them without the window
// (matchreports/rankings/rankings_window.h).
#include "core/competition/plan_lists.h"
#include "platform/ui/prompt.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

namespace rangliste {

using planlisten::Eintrag;

// The grid's 17 columns, in order.
enum Spalte {
    colSpieler,
    colVerein,
    colTore,
    colEinsatz,
    colKader,
    colEingew,
    colAusgew,
    colMinuten,
    colSchnitt,
    colGelb,
    colGelbRot,
    colRot,
    colZeit,
    colToreEinsatz,
    colMinutenTore,
    colVorarbeit,
    colPunkte,
    kSpalten
};

// Headers and the status-bar hints of the columns ("" where a column has none).
const QStringList& Ueberschriften();
const QStringList& SpaltenHinweise();

// One of the thirteen lists.
struct Liste {
    int nr;                         // 1 to 13, the print's "Sortierung"
    int gruppe;                     // 1 to 4, the print's "Auswahl"
    QString knopf;                  // the button's object name
    QString hinweis;                // the button's hint
    QString titel;                  // the caption above the grid
    int hervor;                     // the highlighted column
    QList<QPair<int, int>> spalten; // the columns shown besides player and club, with widths
    bool toreMinimum;               // the goals minimum applies
};

// The list of number nr (1 to 13; anything else gives list 1).
const Liste& ListeNr(int nr);

// One row of "ETEMP.DB".
struct Zeile {
    QString spieler, verein;
    int tore = 0, einsatz = 0, kader = 0, eingew = 0, ausgew = 0, gelb = 0, gr = 0, rot = 0, zeit = 0;
    int minGesp = 0, vorarbeit = 0, punkte = 0;
    double minSchnitt = 0, toreEinsatz = 0, minutenTore = 0;
};

// Whose report rows count: all of the plan, or those of the club at position staffNr.
struct Auswahl {
    int planId = 0;
    bool verein = true; // mode "Verein"
    int staffNr = 0;    // the club's position in mode "Verein"
};

// Rebuilds "ETEMP.DB" in the temp folder from the plan's report rows and returns its rows in
// player-number order. Players not in the plan's register get no row. In mode "Liga" a player
// with rows for two clubs stands under the club of his register row.
QVector<Zeile> EinsatzTabelleErstellen(const Auswahl& a);

// The rows of "ETEMP.DB" in list nr's order: mode "Liga" every row with a club, mode "Verein" the
// rows of club vereinName; with the minimums applied as the list applies them.
QVector<Zeile> Rangliste(int nr, bool verein, const QString& vereinName, int minTore, int minEinsatz);

// The 17 texts of a row as the grid shows them (the three quotients with two decimals).
QStringList Texte(const Zeile& z);

// The entries of a minimum list for the largest value shown: "1" up to it, or "1" alone.
QStringList MinimumEintraege(int groesster);

// What the print gets besides the grid rows.
struct DruckAngaben {
    int liste = 1;
    QString staffel; // the plan's name
    QString verein;  // the club's name in mode "Verein", else empty
};

// Writes the grid rows (17 texts each) into "TmpEinsatz.DB" in the temp folder, in their order.
void TmpEinsatzSchreiben(const QVector<QStringList>& zeilen);

// Prints the rows through "ZT6_TmpEinsatz.RPT"; returns when the preview is closed. A missing
// template goes to `fragen`.
void Drucken(const ui::Asker& fragen, const QVector<QStringList>& zeilen, const DruckAngaben& a, QObject* owner);

// Deletes "ETEMP.DB" and "TMPEINSATZ.DB" from the temp folder.
void TempLoeschen();

} // namespace rangliste
