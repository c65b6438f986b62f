#pragma once
// What a changed cup result takes with it, over the stored game rows. A later game whose slot waits
// for the winner of game n (PokalHeim or PokalAusw = n) takes the new winner; when its club changes
// that way, the game loses its result and match report, and its own winner changes in turn. Every
// writer of a cup result goes through here: it asks the question before its transaction opens and,
// after Ja, writes the cascade inside it; after Nein it keeps the stored results of the games that
// caused it.
//
//   pokalfolge::Folge f = pokalfolge::Berechnen(pokalfolge::Lesen(plan), {{1, {3, 1}}});
//   if (!f.weg.isEmpty() && !frage(pokalfolge::Frage(f))) ...keep games f.ursachen as stored...
//   db::Transaction tr(...pokalfolge::Tabellen()...);  ...results...  pokalfolge::Schreiben(plan, f);
#include "platform/db/types.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

namespace pokalfolge {

// A slot waiting for the winner of game n shows this text followed by n.
inline const QString kSieger = QStringLiteral("Sieger Spiel ");

// The side a stored result sends on: 1 home, 2 away, 0 none. A score sends the side ahead (none on
// equal goals); a decision without a score the side not marked "X" loses ("X : 0" home, "0 : X"
// away, "X : X" the away side); no result, "ausg." and "verl." send no one.
int Sieger(int toreV1, int toreV2);
// The text of a stored result code as a goals box shows it: "X" -7, "ausg." -5, "verl." -3, the
// number 0 to 1000, else "".
QString Zelle(int tore);
// The result as the question names it: "3 : 1", "X : 0", "ausg.", "verl."; empty for none.
QString ErgebnisText(int toreV1, int toreV2);

// One stored game of a cup.
struct Spiel {
    int SpielNr = 0, Runde = 0;
    int Verein1 = 0, Verein2 = 0, Verein1Stamm = 0, Verein2Stamm = 0;
    int PokalHeim = 0, PokalAusw = 0;
    int ToreV1 = -1, ToreV2 = -1;
    QString Heim, Ausw;   // slot texts: the club's name, "Sieger Spiel <n>" or empty
    bool Bericht = false; // the game holds a match report
    bool hatErgebnis() const { return ToreV1 != -1 || ToreV2 != -1; }
};
using Spiele = QMap<int, Spiel>; // by game number

// The stored games of the plan, with slot texts from its clubs and whether each holds a report.
Spiele Lesen(int planId);
// The games of the plan that hold a match report: rows in Bericht, Torschuetzen or Auswechslungen,
// or a report text.
QSet<int> SpieleMitBericht(int planId);

// What the new results `neu` (game number -> ToreV1, ToreV2) take with them.
struct Folge {
    QList<int> ursachen; // changed games whose new winner takes results of later games with it
    QList<int> weg;      // later games that lose their result and report, in game-number order
    QList<int> paarung;  // later games whose slots take another club, in game-number order
    Spiele vorher;       // the games as given
    Spiele nachher;      // the games with the new results, the slots carried and the results gone
};
// A game of `neu` whose winner stays as it was changes nothing beyond itself.
Folge Berechnen(const Spiele& vorher, const QHash<int, QPair<int, int>>& neu);

// The question before the results go (Ja goes ahead); names the games that caused it, the games
// that lose their results and what each loses.
QString Frage(const Folge& f);
// One line of what a game loses: "Spiel Nr. 9 (Verein 1 - Sieger Spiel 3): Paarung, Ergebnis 3 : 0,
// Spielbericht"; empty when it loses nothing.
QString Verlust(int spielNr, const QString& heim, const QString& ausw, bool paarung, const QString& ergebnis,
                bool bericht);

// The tables Schreiben() writes, for the caller's transaction.
QList<db::TableRef> Tabellen();
// Inside the caller's transaction: the carried slots of f.paarung, and for f.weg no result and no
// match report.
void Schreiben(int planId, const Folge& f);
// A game loses its result and its match report; its spectators stay, as for a result the user
// removes.
void ErgebnisLoeschen(int planId, int spielNr);
// Inside the caller's transaction: a game's match report goes: its rows of Bericht, Torschuetzen
// and Auswechslungen and its text.
void BerichtLoeschen(int planId, int spielNr);
QStringList BerichtTabellen();

} // namespace pokalfolge
