#pragma once
// A plan of the competition tables as an exchange file, and the names its exchange files carry.
#include "core/exchange/exchange_format.h"

#include <QString>

namespace exchange {

// The exchange file of plan planId from PlanID.DB, StVereine.DB, Spielplan.DB, Termine.DB and,
// for a cup (PlanTyp "P"), PSpielFrei.DB; each group in the order of its table's key. The V line
// carries the official number (VNr) of the master club whose VLfdNr is the club's StammNr: empty
// when that club has none, "0" when there is no such master club. Throws db::Error when the plan
// has no PlanID.DB row.
Datei planLesen(int planId);

// "Kreisklasse A - 2004-2005": the plan name, " - ", the first and the second year of the season
// (its characters 1-4 and 6-9). The archive title.
QString archivTitel(const QString& bezeichnung, const QString& spielzeit);

// The title with every double quote, slash, backslash, comma, full stop and blank replaced by
// "_", reduced to a plain file name ("Kreisklasse_A_-_2004-2005").
QString dateiName(const QString& bezeichnung, const QString& spielzeit);

// Writes the file whole or not at all (a failure leaves an existing file as it was); throws
// std::runtime_error with the system's message when it cannot be written.
void dateiSchreiben(const QString& pfad, const Datei& d);

// Reads and parses a file; throws std::runtime_error when it cannot be read.
Datei dateiLesen(const QString& pfad);

} // namespace exchange
