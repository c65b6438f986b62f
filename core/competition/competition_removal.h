#pragma once
// Removing a competition's rows from every table that holds them.
#include <QStringList>

#include <functional>

namespace db {
class RecordedRun;
}

// The 13 tables after PlanID whose rows a competition's removal deletes, in their order.
QStringList WettbewerbTabellen();

// Deletes the competition's row of PlanID and its rows of the 13 tables: all or, when the program
// dies on the way, all at the next start. `schritt` hears each step done (0 the recorded intent,
// 1 and 2 the tables, 3 the end), for progress.
void WettbewerbEntfernen(int planId, const std::function<void(int)>& schritt = {});

// Finishes a removal that the program's end interrupted, from its record.
void WettbewerbEntfernenBeenden(db::RecordedRun& run);
