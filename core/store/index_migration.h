#pragma once
// Our own indexes (extraIndexes) added to the table files of an earlier version, which lack them.
#include "platform/db/types.h"

#include <QList>
#include <QString>

#include <functional>

// Told the progress of adding them, which takes seconds on large files: (done, total) before each
// index, (total, total) after the last.
void setIndexProgressHandler(std::function<void(int done, int total)> handler);

// An index a file of an earlier version lacks.
struct FehlenderIndex {
    QString file, table;
    db::IndexDef index;
};
// The extra indexes the sound file of table d in folder lacks; each file is looked at once a run.
QList<FehlenderIndex> fehlendeIndexe(const QString& folder, const db::TableDef& d);
// Adds them; a file that refuses one keeps going without it.
void indexeAnlegen(const QList<FehlenderIndex>& fehlend);
