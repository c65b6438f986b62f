#pragma once
// The thirteen master tables of the master-data folder and the 21 competition tables shared by all
// competitions, with their fields, indexes and creation rows.
#include "platform/db/table_files.h"
#include "platform/db/types.h"

#include <QList>

// In the order in which they are tested and created.
QList<db::TableDef> masterTableDefs();
QList<db::TableDef> competitionTableDefs();
// The definition of one table by name (ignoring case and ".DB"); empty name when unknown.
db::TableDef tableDef(const QString& name);

// Indexes of our own beyond the listed ones, for the queries that select one competition's rows;
// named with a leading "z". Created with the table and added to existing files
// (index_migration).
QList<db::IndexDef> extraIndexes(const QString& table);

// The rows a newly created master table starts with (Anstoss, Ini, Spielart, Torart, Vereine).
QList<db::CreationRow> StammTabellenZeilen(const QString& table);
