#pragma once
// Table files: each table is one file named as the table ("Vereine.DB") holding one table named
// after the file's base name. Every file operation on a table goes through here, so that no
// handle on the file stays open.
#include "platform/db/types.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace db {

// "Vereine.DB" and "Vereine" both give "Vereine".
QString tableBaseName(const QString& name);
// "Vereine" and "Vereine.DB" both give "Vereine.DB".
QString tableFileName(const QString& name);

// The file of a table in a folder, matched without regard to case.
QString tableFilePath(const QString& folder, const QString& name);

// A table file of 0 bytes counts as missing.
bool tableExists(const QString& folder, const QString& name);
// The path of an existing table file (as tableExists counts it), else empty.
QString existingTablePath(const QString& folder, const QString& name);

// The column definition of a field: declared type plus its range check.
QString columnSql(const FieldDef& f);

// One row written with a new table: field name and value.
using CreationRow = QList<QPair<QString, QVariant>>;

// Creates the table file from its definition, with `rows` in it; an existing file of that name (in
// any spelling) is replaced. The file is made under a side name in one transaction and synced
// once, then renamed into place, so a failure or a crash never leaves a half table behind.
void createTable(const QString& folder, const TableDef& def, const QList<CreationRow>& rows = {});

// Removes what a createTable() of `name` that a crash cut short left beside it (its side file and
// that file's journal); the table itself, if any, stays.
void removeUnfinishedCreation(const QString& folder, const QString& name);

// A table to make, with its first rows.
struct NewTable {
    TableDef def;
    QList<CreationRow> rows;
};
// Makes several table files of one folder as createTable does, each written whole; the folder is
// listed once for all of them.
void createTables(const QString& folder, const QList<NewTable>& tables);

// Deletes the table file and its journal.
void deleteTable(const QString& folder, const QString& name);

// Moves a table file to another folder and/or name; the table inside is renamed to the new base
// name. An existing target (in any spelling) is replaced. Not inside a transaction.
void moveTable(const QString& fromFolder, const QString& name, const QString& toFolder,
               const QString& newName = {});
// Copies a table file (replacing an existing target); the copy's inner table carries the new name.
void copyTable(const QString& fromFolder, const QString& name, const QString& toFolder,
               const QString& newName = {});

// Packs one table file in place (VACUUM): frees the space of deleted rows, keeps every row and the
// AutoInc counter. Not inside a transaction.
void packTable(const QString& folder, const QString& name);

// Closes every handle on the file so that it can be copied, moved or deleted.
void closeTableFile(const QString& path);

// The triggers that cut text to its field's size and store an empty text as NULL for every write,
// cursor or SQL alike; rebuilt after the fields change.
void rebuildFitTriggers(const QString& schema, const QString& table);

// The indexes of the attached table (SQLite's own left out) that use any of the fields.
QStringList indexesUsing(const QString& schema, const QString& table, const QStringList& fields);

} // namespace db
