#pragma once
// A table file rewritten whole on a copy beside it.
#include <QString>

#include <functional>

namespace db {

class OwnConnection;
// Rewrites a large part of a table file on a copy beside it, without a journal, and renames the
// copy over the file: `work` changes the copy through its own connection (its table named as the
// file's base name, unqualified). The file stays locked for writing meanwhile, so that a second
// copy of the program waits and is told the table is busy; what it still holds of the old file
// refuses writes as replaced. A failure or a crash leaves the file as it was; the copy a crash
// leaves is removed by the next rewrite. Not inside a transaction.
void rewriteTable(const QString& folder, const QString& name,
                  const std::function<void(OwnConnection& copy)>& work);

} // namespace db
