#include "tests/support/program_folder.h"

#include "core/folders.h"
#include "core/globals.h"
#include "core/tables.h"
#include "platform/db/connection.h"
#include "platform/sys/program_folder.h"

namespace testsupport {

void resetDataStore() { db::Connection::instance().close(); }

TempProgramFolder::TempProgramFolder(Setup setup) {
    resetDataStore();
    ResetGlobals();
    sys::setProgramFolderOverride(m_dir.path());
    if (setup == Empty)
        return;
    OrdnerVariablenSetzen();
    OrdnerAnlegen();
    if (setup == AllTables) {
        StammTabellenAnlegen();
        StaffelTabellenAnlegen();
    }
}

TempProgramFolder::~TempProgramFolder() {
    resetDataStore();
    ResetGlobals();
    sys::setProgramFolderOverride(QString());
}

QString TempProgramFolder::path() const { return m_dir.path() + QLatin1Char('/'); }

} // namespace testsupport
