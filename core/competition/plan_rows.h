#pragma once
// New rows of a plan as the program stores them, whoever writes them (the league and cup
// wizards, the schedule import): a game, a club of the plan, the plan header's fields that every
// reader takes as filled.
#include "platform/db/new_rows.h"

namespace db {
class Table;
}

namespace planzeilen {

// Adds a Spielplan row: the fields of `werte` with their values; every number, flag and date
// field that `werte` leaves out or empty holds 0 (false, no date), the six goal fields -1 (no
// result). Text fields stay as given.
void spielAnlegen(const db::NamedValues& werte);

// Adds a StVereine row the same way: deduction, corrections and the out-of-competition flag 0
// unless given.
void vereinAnlegen(const db::NamedValues& werte);

// Before the post of a new PlanID row on `t`: every field the start-up repair fills
// (leereFelder) and the row leaves empty gets the value it would get, so that opening the
// program later does not write the row again.
void kopfVervollstaendigen(db::Table& t);

} // namespace planzeilen
