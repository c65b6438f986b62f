#pragma once
// A temporary program folder for one test: the program folder provider points at it, the data
// store starts afresh, the globals are reset. Removed with the fixture.
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class TempProgramFolder {
public:
    enum Setup { Empty, FoldersOnly, AllTables };
    explicit TempProgramFolder(Setup setup = AllTables);
    ~TempProgramFolder();

    QString path() const; // with a trailing "/"
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};

// Closes the data store's connection and forgets every attached file.
void resetDataStore();

} // namespace testsupport
