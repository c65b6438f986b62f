#pragma once
// Table files: each table is one file named as the table ("Vereine.DB") holding one table named
// after the file's base name. Every file operation on a table goes through here, so that no
// handle on the file stays open.
#include "platform/db/types.h"

namespace db {

// "Vereine.DB" and "Vereine" both give "Vereine".
QString tableBaseName(const QString& name);
// "Vereine" and "Vereine.DB" both give "Vereine.DB".
QString tableFileName(const QString& name);

// The file of a table in a folder, matched without regard to case.
QString tableFilePath(const QString& folder, const QString& name);

// A table file of 0 bytes counts as missing.
bool tableExists(const QString& folder, const QString& name);

// Creates the table file from its definition; an existing file of that name (in any spelling) is
// replaced. On failure nothing is left behind.
void createTable(const QString& folder, const TableDef& def);

// Deletes the table file and its journal.
void deleteTable(const QString& folder, const QString& name);

} // namespace db
