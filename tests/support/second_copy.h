#pragma once
// A second copy of the program on one table file, beside the program's own connection: what it
// could do while a window waits for the user, and the faults of a disk, written into the file as
// the engine's own triggers.
//
//   QVERIFY(testsupport::secondCopyCanWrite(SpielplanVerz, "Spielplan"));  // nothing holds the file
//   testsupport::secondCopyExec(SpielplanVerz, "Tabellen",
//       "CREATE TRIGGER voll BEFORE INSERT ON Tabellen BEGIN SELECT RAISE(ROLLBACK, 'voll'); END");
#include <QString>

namespace testsupport {

// True when a second connection could begin writing the table file at once, without waiting.
bool secondCopyCanWrite(const QString& folder, const QString& table);
// Runs `sql` on the table file through a second connection; fails the test when it fails.
void secondCopyExec(const QString& folder, const QString& table, const QString& sql);

} // namespace testsupport
