#pragma once
// The question to the user about a damaged table file found at start.
#include "core/store/damaged_tables.h"

// Asks whether to start with an empty table in place of the file (Yes), or to leave everything as
// it is so that the data can be restored from a backup (No, the default).
bool leerBeginnenFragen(const BeschaedigteTabelle& t);
