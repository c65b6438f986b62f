#include "tests/support/second_copy.h"

#include "platform/db/connection.h"
#include "platform/db/table_files.h"

#include <QFile>
#include <QTest>

#include <sqlite3.h>

namespace testsupport {

namespace {
sqlite3* oeffnen(const QString& folder, const QString& table) {
    sqlite3* d = nullptr;
    const QString path = db::tableFilePath(folder, table);
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &d, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(d);
        return nullptr;
    }
    return d;
}
} // namespace

bool secondCopyCanWrite(const QString& folder, const QString& table) {
    sqlite3* d = oeffnen(folder, table);
    if (!d) return false;
    const bool frei = sqlite3_exec(d, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (frei) sqlite3_exec(d, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(d);
    return frei;
}

void secondCopyExec(const QString& folder, const QString& table, const QString& sql) {
    // The program's connection reads the file's schema anew when it attaches it again.
    db::Connection::instance().releaseAll();
    sqlite3* d = oeffnen(folder, table);
    QVERIFY2(d, qPrintable(table));
    char* fehler = nullptr;
    const int rc = sqlite3_exec(d, sql.toUtf8().constData(), nullptr, nullptr, &fehler);
    const QString text = fehler ? QString::fromUtf8(fehler) : QString();
    sqlite3_free(fehler);
    sqlite3_close(d);
    QVERIFY2(rc == SQLITE_OK, qPrintable(text));
}

} // namespace testsupport
