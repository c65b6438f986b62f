#pragma once
// The guard of two copies on one program folder: every window of the window table is opened (as
// copy B) on the seeded folder; another copy (A, a connection of its own) then stores changes to
// rows the windows show: a league game's spectators, the cup final's result, a club's and a
// player's master data. B closed without input leaves every file as A left it. A window that
// saves is opened twice before A's change; the second, B, types a change of its own into another
// row and one into A's row and saves as the user does: A's rows stay, B's other row is stored, and
// B names the row where they met, in its whole message. One executable per subsystem.
#include "guard_parts.h"

#include <QString>

namespace copiesguard {

using guardparts::addKindRows;
using guardparts::Part;

// Runs the guard for `kind`; fails naming what B wrote over A's change.
void openChangeAndClose(const QString& kind);

} // namespace copiesguard
