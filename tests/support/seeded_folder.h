#pragma once
// The program folder every window guard opens its windows on: a league with results, standings,
// registers and match reports, a cup with two rounds played and byes, and the plan of other
// matches, all at once. It is built once per test executable, as the program stores it, and each
// test row gets its own copy, so that what one window does never reaches the next.
// Its inherited variant holds on top what folders of earlier versions, imports and the rules of
// the program itself leave and the program no longer writes (see SeededFolder::Inherited).
//
//   testsupport::SeededFolder folder(testsupport::SeededFolder::Cup);
//   testsupport::SeededFolder old(testsupport::SeededFolder::League, testsupport::SeededFolder::Inherited);
//   const auto before = folder.fileHashes();  ...  QCOMPARE(folder.fileHashes(), before);
#include "tests/support/program_folder.h"

#include <QByteArray>
#include <QMap>
#include <QString>

namespace testsupport {

// The competitions of the seeded folder (their plan numbers) and the match with the reports.
struct SeededPlans {
    int league = 0;       // 6 clubs, days 1 to 3 played, standings computed
    int reportMatch = 0;  // the league's match with a home and an away report and goals
    int cup = 0;          // 5 clubs: round 1 (one game, three byes) and round 2 played, the final open
    int otherMatches = 0; // the plan of other matches, two games, one with a result
    // The states of the inherited variant, by where they stand.
    int oddHalfTimeMatch = 0; // a league game whose half-time score lies above its final score
};
const SeededPlans& seededPlans();

class SeededFolder {
public:
    // Which competition is loaded, as loading it from the main window leaves it.
    enum Loaded { League, Cup, None };
    // What the folder holds. Inherited adds, to what Today holds: cup game 1 with a score after
    // 90 minutes (1 : 1) that differs from its final one (2 : 1) without "n.V."; cup game 2 and a
    // league game with a half-time score above the final one; the bye text of cup round 2 from an
    // earlier pairing; the cup club at position 4 renamed "Ölper SV" after the cup was paired (the
    // bye text of round 1 keeps its old name); NULL where the program writes 0 (the first
    // kick-off scheme's windows, spectators, deductions and goal corrections); a deduction of 25
    // points; the home report of the league's report match with two goals more than its result.
    enum Holding { Today, Inherited };
    // A fresh copy of the seeded folder, made the program folder, with `loaded` loaded.
    explicit SeededFolder(Loaded loaded = League, Holding holding = Today);

    QString path() const { return m_folder.path(); }
    const SeededPlans& plans() const;
    Holding holding() const { return m_holding; }

    // Every file below the program folder (path relative to it, "/" separated) with a hash of its
    // bytes; the scratch folder "Temp/" is left out.
    QMap<QString, QByteArray> fileHashes() const;

private:
    TempProgramFolder m_folder;
    Holding m_holding;
};

// The files of `after` that differ from `before`: changed, new or gone, one line each.
QStringList changedFiles(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after);

} // namespace testsupport
