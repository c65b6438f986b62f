#pragma once
// The thirteen master tables of the master-data folder and the 21 competition tables shared by all
// competitions, with their fields, indexes and creation rows.
#include "platform/db/table_files.h"
#include "platform/db/types.h"

#include <QList>

#include <functional>

// In the order in which they are tested and created.
QList<db::TableDef> masterTableDefs();
QList<db::TableDef> competitionTableDefs();
// The definition of one table by name (ignoring case and ".DB"); empty name when unknown.
db::TableDef tableDef(const QString& name);

// Indexes of our own beyond the listed ones, for the queries that select one competition's rows;
// named with a leading "z". Created with the table and added to existing files.
QList<db::IndexDef> extraIndexes(const QString& table);
// Told the progress of adding those to the files of an earlier version, which takes seconds on
// large ones: (done, total) before each index, (total, total) after the last.
void setIndexProgressHandler(std::function<void(int done, int total)> handler);

// Creates every missing master table in StammVerz, with its creation rows. A file that exists but
// is empty, no table of ours or (after a crash) damaged is named to the user, who restores it from
// a backup or agrees to start with an empty table; it is never replaced without a word.
void StammTabellenAnlegen();
// Creates every missing competition table in SpielplanVerz, empty; damaged files as above.
void StaffelTabellenAnlegen();
// The damaged table files the user kept for a restore ("Nein") at the latest check; a file
// leaves the list once it is sound again.
QStringList BelasseneTabellen();

// The rows a newly created master table starts with (Anstoss, Ini, Spielart, Torart, Vereine).
QList<db::CreationRow> StammTabellenZeilen(const QString& table);
