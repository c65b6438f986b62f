#pragma once
// Creating the missing tables of both data folders at start and after an upgrade.
#include "core/store/damaged_tables.h"

#include <QStringList>

#include <functional>

// Creates every missing master table in StammVerz, with its creation rows. A file that exists but
// is empty, no table of ours or (after a crash) damaged is named to the user, who restores it from
// a backup or agrees to start with an empty table; it is never replaced without a word.
void StammTabellenAnlegen();
// Creates every missing competition table in SpielplanVerz, empty; damaged files as above.
void StaffelTabellenAnlegen();
// The damaged table files the user kept for a restore ("Nein") at the latest check; a file
// leaves the list once it is sound again.
QStringList BelasseneTabellen();

// Who is asked about a damaged file (the program's question, leerBeginnenFragen): true starts
// with an empty table. Without one the file is kept as if the answer were "Nein".
void setLeerBeginnenFrage(std::function<bool(const BeschaedigteTabelle&)> frage);
