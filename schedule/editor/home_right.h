#pragma once
// Swapping the pairings of two games and the home right of one game or of both legs between two
// clubs of a league. Games that already have a result (a score or a decision without one) are never
// touched; each swap notes the standings of the changed days as pending and computes them.
#include <QPair>
#include <QString>

namespace pbearb {

// The outcome of a swap: empty when it was done, else the refusal's message text.
struct TauschErgebnis {
    bool ok = true;
    QString meldung;
};

// Exchanges the places of the pairings of games spielNr1 and spielNr2 and of their return games.
TauschErgebnis spieleTauschen(int planId, int spielNr1, int spielNr2);
// Turns round both legs between the clubs of game spielNr.
TauschErgebnis heimrechtTauschen(int planId, int spielNr);
// Turns round the one game spielNr (no result test: the caller tests the row's result flag), inside
// the caller's transaction, which names Neuberechnung.DB; returns the days noted as pending, for
// the caller to compute after its commit.
QPair<int, int> heimrechtEinesSpiels(int planId, int spielNr);

} // namespace pbearb
