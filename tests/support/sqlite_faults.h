#pragma once
// SQLite's own file calls under test. installSqliteFaults() puts a thin layer over the system's
// VFS as SQLite's default (connections opened afterwards use it): before every write, sync,
// truncate and delete of a table, journal or super-journal file it runs text::fileStep(), so that
// the kill sweeps reach the engine's steps too, and while a SqliteFault lives the calls it
// numbers fail as a disk would make them fail.
#include <QString>

#include <climits>
#include <functional>
#include <memory>

namespace testsupport {

enum class SqliteCall { Write, Sync, Truncate, Delete };

// Idempotent. Closes the process's connection, so that it opens again on the layer.
void installSqliteFaults();

class SqliteFault {
public:
    // The engine's file calls from now are counted from 1, every kind together; those from
    // `first` to `last` fail with `err` (ENOSPC: the disk is full; any other: an I/O error).
    explicit SqliteFault(int err, int first = 1, int last = INT_MAX);
    ~SqliteFault();
    SqliteFault(const SqliteFault&) = delete;
    SqliteFault& operator=(const SqliteFault&) = delete;

    // How many calls were made (or refused) so far.
    int calls() const { return *m_calls; }
    // The kind and file of the last refused call ("write Spielplan.DB-journal"); empty if none.
    const QString& refused() const { return *m_refused; }

private:
    std::shared_ptr<int> m_calls;
    std::shared_ptr<QString> m_refused;
};

} // namespace testsupport
