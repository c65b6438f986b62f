#pragma once
// The length of a game and the stored minutes played that are counted with it. A game lasts the
// competition's match length, 30 minutes more after extra time ("n.V." or "n.E."). Whoever changes
// a length (a competition's "Spieldauer", the extra time of a result) recomputes the stored minutes
// of exactly the match reports whose length changed, in the transaction of the change, after a
// question when there are any. The question comes before the transaction opens, so that no table
// stays locked while the user reads it:
//
//   spieldauer::DauerSpeichern(plan, 80, fragen, "Spieldauer speichern");   // a match length
//
//   QHash<int, QString> behalten;                                           // a result's "Zusatz"
//   const auto laengen = spieldauer::ZusaetzeFragen(plan, zusaetze, frage, &behalten);
//   ...put the stored "Zusatz" back for the games in `behalten`...
//   db::Transaction tr(...spieldauer::Tabellen()...);  ...the results...
//   const QStringList fehler = spieldauer::Neuberechnen(plan, laengen);  tr.commit();
//   ...spieldauer::Warnung(fehler) when it is not empty...
#include "platform/db/types.h"
#include "platform/ui/prompt.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;

namespace spieldauer {

// The longest match length a box takes, in minutes.
inline constexpr int kHoechsteDauer = 999;
// Makes `box` a match-length box: minutes from 0 to kHoechsteDauer, anything else refused as it is
// typed or pasted, naming the range. Every box that takes a competition's match length is one.
void DauerBox(QLineEdit* box);

// Minutes of extra time.
inline constexpr int kVerlaengerung = 30;
// The result went to extra time: "n.V." or "n.E.".
bool Verlaengert(const QString& zusatz);
// A result as lists, texts and prints show it: with "n.V." or "n.E." behind it when the game went
// to extra time ("2 : 1 n.V."), else as it is.
QString MitZusatz(const QString& ergebnis, const QString& zusatz);
// The length of one game; none (0) while the competition has no match length.
int Spiellaenge(int spieldauer, const QString& zusatz);

// A match whose report is counted with another length from now on.
struct Aenderung {
    int spielNr = 0;
    int laenge = 0; // the new length
    bool operator==(const Aenderung&) const = default;
};
// The matches of planId with report rows whose length changes when the competition's match length
// becomes `neueDauer` (-1: stays as stored) and the matches of `neueZusaetze` get that "Zusatz".
QList<Aenderung> GeaenderteBerichte(int planId, int neueDauer, const QHash<int, QString>& neueZusaetze);

// What a report holds beyond the end of its game's new length: a player's substitution, card,
// leaving or goal in a minute after it. The change of length sets that minute to the new end, so the
// player's minutes are counted up to the end and never fall to 0.
struct NachDemEnde {
    int spielNr = 0;
    QString spieler; // "Name, Vorname"
    QString was;     // "ausgewechselt", "rote Karte", ...
    int minute = 0;
    int ende = 0; // the game's new length, the minute stored from now on
    bool operator==(const NachDemEnde&) const = default;
};
QList<NachDemEnde> Ueberhang(int planId, const QList<Aenderung>& aenderungen);

// The question before a change of length that recomputes the reports of `aenderungen` (Yes goes
// ahead): how many reports follow, and each entry beyond a new end with the minute it gets.
QString Frage(int planId, const QList<Aenderung>& aenderungen);
// Asks Frage through `fragen` (caption `titel`); true when there is nothing to ask or the answer
// is Yes.
bool Bestaetigt(int planId, const QList<Aenderung>& aenderungen, const ui::Asker& fragen,
                const QString& titel);
// The warning for the players whose minutes could not be counted, one line each: the same text
// whether a report's own save or a change of length counted them.
QString Warnung(const QStringList& spieler);

// Before a save of results that stores the "Zusatz" texts `zusaetze` (SpielNr: the text as it will
// be stored; games that keep their stored text may be left out) for games of planId: when extra
// time added or taken away changes the length of games with a report, the question through
// `frage` (true goes ahead; none counts as No). Asked before the save's transaction opens. Returns
// the recomputations the save runs in its transaction; after No none, and `behalten` gets those
// games with their stored "Zusatz", which the save keeps.
QList<Aenderung> ZusaetzeFragen(int planId, const QHash<int, QString>& zusaetze,
                                const std::function<bool(const QString&)>& frage,
                                QHash<int, QString>* behalten = nullptr);

// How the match reports recompute the stored minutes of matches of planId with their new lengths,
// from their stored line-ups and substitutions; returns the players whose minutes could not be
// counted. Registered where the program's services are installed at start (and by tests that need
// it); without one nothing is recomputed.
using Rechner = std::function<QStringList(int planId, const QList<Aenderung>& aenderungen)>;
void setRechner(Rechner rechner);
// The tables a recomputation reads and writes (PlanID and Spielplan among them), for the caller's
// transaction.
QList<db::TableRef> Tabellen();
// Recomputes each match inside the caller's transaction, after the minutes beyond its new end were
// set to the end as the question said; returns the players whose minutes could not be counted.
QStringList Neuberechnen(int planId, const QList<Aenderung>& aenderungen);

// The match length `dauer` of planId stored as every window stores it: the question (caption
// `titel`) when reports follow, then in one transaction the length, the caller's further writes
// `dazu` (on the tables `weitere`, besides Tabellen()) and the recomputed minutes, then the
// warning (caption "Fehler") for players whose minutes could not be counted. False when the answer
// was No: nothing is stored.
bool DauerSpeichern(int planId, int dauer, const ui::Asker& fragen, const QString& titel,
                    const QList<db::TableRef>& weitere = {}, const std::function<void()>& dazu = {});

} // namespace spieldauer
