#pragma once
// A result saved below the goals of its match report. Every writer of results asks before its
// transaction opens, naming the goals (scorer, minute) that no longer fit; after Ja it removes them
// inside its transaction, so that no statistic or ranking counts more goals for a game than its
// result; after Nein it keeps the stored result of those games.
//
//   QSet<int> behalten;
//   const QList<berichttore::Tor> weg = berichttore::Fragen(plan, neu, frage, &behalten);
//   ...keep the stored results of the games in `behalten`...
//   db::Transaction tr(...berichttore::Tabellen()...);  ...results...  berichttore::Entfernen(plan, weg);
#include "platform/db/types.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <functional>

namespace berichttore {

// One goal of a match report.
struct Tor {
    int lfdNr = 0; // its row in Torschuetzen
    int spielNr = 0;
    QString schuetze; // the scorer's name in the competition's register
    int minute = 0;
    bool eigentor = false;
    bool operator==(const Tor&) const = default;
};

// The goals of the reports of planId that no longer fit the new results `neu` (game number ->
// ToreV1, ToreV2): for each game whose result changes to a score or to "X : 0", "0 : X" or "X : X"
// (a decision without goals: no goal fits), per side the goals counted for it (an own goal for the
// other side) beyond its new number of goals, the latest by minute. In game order.
QList<Tor> Ueberzaehlig(int planId, const QHash<int, QPair<int, int>>& neu);
// The question naming them, game by game.
QString Frage(int planId, const QList<Tor>& tore);
// Before a save: the question when goals no longer fit (none asks nothing and counts as Nein).
// Returns the goals to remove after Ja; after Nein none, and `behalten` gets those games.
QList<Tor> Fragen(int planId, const QHash<int, QPair<int, int>>& neu,
                  const std::function<bool(const QString&)>& frage, QSet<int>* behalten);

// The tables Entfernen() writes, for the caller's transaction.
QList<db::TableRef> Tabellen();
// Inside the caller's transaction: the goals go and the goals and assists of their games' players
// in Bericht are counted again from the goals that stay.
void Entfernen(int planId, const QList<Tor>& tore);
// A result cleared in a game with a match report: the games of `neu` whose stored result counts
// (a score or a decision without one) and whose new one does not (none, "ausg.", "verl.") while
// they hold a report, in game order. No statistic counts a report of a game without a result.
QList<int> BerichteOhneErgebnis(int planId, const QHash<int, QPair<int, int>>& neu);
// The question naming those games and their reports.
QString BerichteFrage(int planId, const QList<int>& spiele);
// Before a save: the question when such games exist (none asks nothing and counts as Nein).
// Returns the games whose report goes after Ja; after Nein none, and `behalten` gets them.
QList<int> BerichteFragen(int planId, const QHash<int, QPair<int, int>>& neu,
                          const std::function<bool(const QString&)>& frage, QSet<int>* behalten);
// Inside the caller's transaction: the reports of those games go (rows and report text).
void BerichteLoeschen(int planId, const QList<int>& spiele);

// Inside the caller's transaction, after any removal of goal rows of game spielNr: every player's
// goals and assists of that game in Bericht counted again from the goal rows that remain.
void Nachzaehlen(int planId, int spielNr);

} // namespace berichttore
