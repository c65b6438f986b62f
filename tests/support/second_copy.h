#pragma once
// A second copy of the program on one table file, beside the program's own connection: what it
// could do while a window waits for the user, and the faults of a disk, written into the file as
// the engine's own triggers.
//
//   QVERIFY(testsupport::secondCopyCanWrite(SpielplanVerz, "Spielplan"));  // nothing holds the file
//   testsupport::secondCopyExec(SpielplanVerz, "Tabellen",
//       "CREATE TRIGGER voll BEFORE INSERT ON Tabellen BEGIN SELECT RAISE(ROLLBACK, 'voll'); END");
#include <QList>
#include <QPair>
#include <QString>

#include <sys/types.h>

namespace testsupport {

// True when a second connection could begin writing the table file at once, without waiting.
bool secondCopyCanWrite(const QString& folder, const QString& table);
// Runs `sql` on the table file through a second connection; fails the test when it fails.
void secondCopyExec(const QString& folder, const QString& table, const QString& sql);

// A second copy of the program in a child process, in the middle of a save: it holds the table
// files written (a write lock on each) from the constructor on, with `sql` run but not committed,
// until commit() or the destructor lets it commit.
//
//   testsupport::SecondCopySaving zweite({{SpielplanVerz, "Spielplan"}, {SpielplanVerz, "Tabellen"}},
//                                        "UPDATE Spielplan SET ToreV1 = 3; UPDATE Tabellen SET Platz = 1");
//   QVERIFY(zweite.holds());
//   ... the program meets the held files ...
//   QVERIFY(zweite.commit());
class SecondCopySaving {
public:
    // Write: the files are held as a save holds them until its commit (others may still read);
    // Exclusive: as at the commit itself, when no one may read them either; Read: as a reading
    // copy holds them (`sql` a SELECT), so that no one can commit a write to them.
    enum class Lock { Write, Exclusive, Read };
    SecondCopySaving(const QList<QPair<QString, QString>>& tables, const QString& sql,
                     Lock lock = Lock::Write);
    ~SecondCopySaving();
    SecondCopySaving(const SecondCopySaving&) = delete;
    SecondCopySaving& operator=(const SecondCopySaving&) = delete;

    // True while the child holds its transaction open.
    bool holds() const { return m_holds; }
    // Lets the child commit (waiting for a lock up to `waitMs`) and end; true when the commit
    // went through.
    bool commit(int waitMs = 10000);
    // Lets the child hold on for `holdMs` more and then commit by itself, while the program goes on
    // (and meets the held files); committed() waits for that commit and tells whether it went through.
    void commitAfter(int holdMs);
    bool committed();

private:
    pid_t m_pid = -1;
    int m_to = -1;
    int m_from = -1;
    bool m_holds = false;
    bool m_done = false;
    bool m_later = false;
};

} // namespace testsupport
