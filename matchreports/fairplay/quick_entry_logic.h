#pragma once
// The fair-play quick entry: counts of yellow, yellow-red and red cards and time penalties per club
// and match day in Fairverein.DB, without match reports, and their evaluation over all days.
#include "matchreports/fairplay/fairplay_logic.h"

#include <QVector>

namespace fairplay {

struct Zaehler {
    int gelb = 0, gelbRot = 0, rot = 0, zeit = 0;
    bool operator==(const Zaehler&) const = default;
};

// Creates the rows of every match day 1..spieltage and club position 1..vereine the plan lacks
// (all counts 0), in day order and within a day in club order; returns how many were created.
int KurzZeilenAnlegen(int planId, int spieltage, int vereine);

// The stored counts of one day, index 0 = club position 1; a club without a row reads as 0.
QVector<Zaehler> KurzLaden(int planId, int spieltag, int vereine);

// Stores the counts of one day (index 0 = club position 1) by key, in one transaction; a club
// without a row gets one.
void KurzSpeichern(int planId, int spieltag, const QVector<Zaehler>& zaehler);

// What the window's store does: the rows the plan lacks (KurzZeilenAnlegen) and the counts of the
// day, in one transaction, so that no failure keeps the new rows without the day's counts.
void KurzTagSpeichern(int planId, int spieltage, int vereine, int spieltag, const QVector<Zaehler>& zaehler);

// The sums over every day of the plan, one row per club position 1..AktVereine with a stored row,
// ordered by points.
QVector<Zeile> KurzAuswerten(int planId, bool aufsteigend);

} // namespace fairplay
