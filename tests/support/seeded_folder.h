#pragma once
// The program folder every window guard opens its windows on: a league with results, standings,
// registers and match reports, a cup with two rounds played and byes, and the plan of other
// matches, all at once. It is built once per test executable, as the program stores it, and each
// test row gets its own copy, so that what one window does never reaches the next.
//
//   testsupport::SeededFolder folder(testsupport::SeededFolder::Cup);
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
};
const SeededPlans& seededPlans();

class SeededFolder {
public:
    // Which competition is loaded, as loading it from the main window leaves it.
    enum Loaded { League, Cup, None };
    // A fresh copy of the seeded folder, made the program folder, with `loaded` loaded.
    explicit SeededFolder(Loaded loaded = League);

    QString path() const { return m_folder.path(); }
    const SeededPlans& plans() const { return seededPlans(); }

    // Every file below the program folder (path relative to it, "/" separated) with a hash of its
    // bytes; the scratch folder "Temp/" is left out.
    QMap<QString, QByteArray> fileHashes() const;

private:
    TempProgramFolder m_folder;
};

// The files of `after` that differ from `before`: changed, new or gone, one line each.
QStringList changedFiles(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after);

} // namespace testsupport
