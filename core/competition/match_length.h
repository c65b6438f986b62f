#pragma once
// The length of a game and the stored minutes played that are counted with it. A game lasts the
// competition's match length, 30 minutes more after extra time ("n.V." or "n.E."). Whoever changes
// a length (a competition's "Spieldauer", the extra time of a result) recomputes the stored minutes
// of exactly the match reports whose length changed, in the transaction of the change, after a
// question when there are any:
//
//   const auto geaendert = spieldauer::GeaenderteBerichte(plan, 80, {});
//   if (!geaendert.isEmpty() && ui::ask(fragen, spieldauer::Frage(geaendert.size()), ...) != ui::Yes) return;
//   db::Transaction tr(spieldauer::Tabellen());  ...the change...
//   spieldauer::Neuberechnen(plan, geaendert);  tr.commit();
#include "platform/db/types.h"
#include "platform/ui/prompt.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace spieldauer {

// Minutes of extra time.
inline constexpr int kVerlaengerung = 30;
// The result went to extra time: "n.V." or "n.E.".
bool Verlaengert(const QString& zusatz);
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

// The question before a change of length that recomputes `anzahl` reports (Yes goes ahead).
QString Frage(int anzahl);
// The warning after it for the players whose minutes could not be counted.
QString Warnung(const QStringList& spieler);

// How the match reports recompute the stored minutes of one match with a new length, from its
// stored line-ups and substitutions; returns the players whose minutes could not be counted. The
// match reports register it at start (and tests that need it); without one nothing is recomputed.
using Rechner = std::function<QStringList(int planId, int spielNr, int laenge)>;
void setRechner(Rechner rechner);
// The tables a recomputation reads and writes (PlanID and Spielplan among them), for the caller's
// transaction.
QList<db::TableRef> Tabellen();
// Recomputes each match inside the caller's transaction; returns the players whose minutes could
// not be counted.
QStringList Neuberechnen(int planId, const QList<Aenderung>& aenderungen);

// The match length `dauer` of planId stored as every window stores it: the question (caption
// `titel`) when reports follow, then in one transaction the length, the caller's further writes
// `dazu` (on the tables `weitere`, besides Tabellen()) and the recomputed minutes. False when the
// answer was No: nothing is stored. `fehler` gets the players whose minutes could not be counted.
bool DauerSpeichern(int planId, int dauer, const ui::Asker& fragen, const QString& titel,
                    QStringList* fehler = nullptr, const QList<db::TableRef>& weitere = {},
                    const std::function<void()>& dazu = {});

} // namespace spieldauer
