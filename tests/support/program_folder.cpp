/*
 * Gives a test its own program folder on disk and puts the global state back afterwards. The first
 * fixture that needs tables builds a template folder, and later ones copy its files. The program
 * folder override, the globals and the database connection are shared by the whole process, so two
 * fixtures must not be alive at once.
 */
#include "tests/support/program_folder.h"

#include "core/globals.h"
#include "core/store/folders.h"
#include "core/store/table_creation.h"
#include "platform/db/connection.h"
#include "platform/sys/program_folder.h"

#include <QDir>
#include <QFile>

namespace testsupport {
namespace {
// Creating 34 tables costs a tenth of a second; each test copies the files made once instead.
const QString& templateFolder() {
    // Static, so the template lasts until the process ends and serves every later fixture.
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        made = true;
        sys::setProgramFolderOverride(dir.path());
        OrdnerVariablenSetzen();
        OrdnerAnlegen();
        StammTabellenAnlegen();
        StaffelTabellenAnlegen();
        // The connection is closed before the files are copied, and the globals set for the
        // template are cleared.
        db::Connection::instance().close();
        ResetGlobals();
    }
    static const QString path = dir.path();
    return path;
}

void copyTables(const QString& from, const QString& to) {
    for (const QString& f : QDir(from).entryList({QStringLiteral("*.DB")}, QDir::Files))
        QFile::copy(from + QLatin1Char('/') + f, to + QLatin1Char('/') + f);
}
} // namespace

void resetDataStore() { db::Connection::instance().close(); }

TempProgramFolder::TempProgramFolder(Setup setup) {
    resetDataStore();
    ResetGlobals();
    if (setup == AllTables) {
        // Has to come before the override below: the first call points the program folder at the
        // template.
        const QString tpl = templateFolder();
        QDir(m_dir.path()).mkpath(QStringLiteral("Stammdaten"));
        QDir(m_dir.path()).mkpath(QStringLiteral("Spielplan"));
        copyTables(tpl + QStringLiteral("/Stammdaten"), m_dir.path() + QStringLiteral("/Stammdaten"));
        copyTables(tpl + QStringLiteral("/Spielplan"), m_dir.path() + QStringLiteral("/Spielplan"));
    }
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

// m_dir is removed after this body, so the connection is closed while its files still exist.
TempProgramFolder::~TempProgramFolder() {
    resetDataStore();
    ResetGlobals();
    sys::setProgramFolderOverride(QString());
}

QString TempProgramFolder::path() const { return m_dir.path() + QLatin1Char('/'); }

} // namespace testsupport
