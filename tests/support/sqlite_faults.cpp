/*
 * Wraps the system's SQLite VFS so that tests can interrupt or fail the engine's own file calls.
 * Writes, syncs, truncates and deletes pass through refuse(), which runs the step hook, asks the
 * installed fault function and turns its errno into an SQLite code; the other file methods go
 * straight to the real file. The layer acts on connections opened after its installation, and a
 * SqliteFault then fills the one shared fault slot until it is destroyed.
 */
#include "tests/support/sqlite_faults.h"

#include "platform/db/connection.h"
#include "platform/text/file_writer.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace testsupport {

namespace {

// Asked before every call; a non-zero errno refuses it.
std::function<int(SqliteCall, const char*)>& fault() {
    static std::function<int(SqliteCall, const char*)> f;
    return f;
}

// Errno of the last refused call. Later successful calls leave it set; the destructor of
// SqliteFault resets it.
int g_lastErrno = 0;

// SQLite passes a sqlite3_file* that the helpers cast back to File*, so base has to stay the first
// member. The system's own file object lies directly behind this struct in the same block.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    char name[256]; // empty for the engine's nameless temporary files
};
// The real file starts where this struct ends; a size that is no multiple of 8 could misalign it.
static_assert(sizeof(File) % 8 == 0);

sqlite3_vfs* lower() {
    // Looked up once and kept. The first call has to come before the layer becomes the default, or
    // this would find the layer itself and its calls would recurse.
    static sqlite3_vfs* v = sqlite3_vfs_find(nullptr);
    return v;
}

// SQLITE_OK, or the code the system's VFS gives for a call that failed with `err`.
int refuse(SqliteCall call, const char* name) {
    // Nameless temporary files are neither a step nor counted, so they do not shift the call
    // numbers.
    if (!name || !*name) return SQLITE_OK;
    text::fileStep();
    const int err = fault() ? fault()(call, name) : 0;
    if (!err) return SQLITE_OK;
    g_lastErrno = err;
    switch (call) {
    case SqliteCall::Write:
        // Only a write tells a full disk apart: ENOSPC gives SQLITE_FULL here, but
        // SQLITE_IOERR_FSYNC for a sync.
        return err == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    case SqliteCall::Sync:
        return SQLITE_IOERR_FSYNC;
    case SqliteCall::Truncate:
        return SQLITE_IOERR_TRUNCATE;
    case SqliteCall::Delete:
        return SQLITE_IOERR_DELETE;
    }
    return SQLITE_IOERR;
}

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}
const char* nameOf(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->name;
}

int xClose(sqlite3_file* f) {
    sqlite3_file* r = real(f);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
    return real(f)->pMethods->xRead(real(f), p, n, o);
}
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    if (const int rc = refuse(SqliteCall::Write, nameOf(f))) return rc;
    return real(f)->pMethods->xWrite(real(f), p, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (const int rc = refuse(SqliteCall::Truncate, nameOf(f))) return rc;
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    if (const int rc = refuse(SqliteCall::Sync, nameOf(f))) return rc;
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int l) {
    return real(f)->pMethods->xLock(real(f), l);
}
int xUnlock(sqlite3_file* f, int l) {
    return real(f)->pMethods->xUnlock(real(f), l);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, p);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    return real(f)->pMethods->xFetch(real(f), o, n, p);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return real(f)->pMethods->xUnfetch(real(f), o, p);
}

// Filled by position, in the order of SQLite's struct. Version 3 announces the shared memory and
// fetch methods, which call the real file's table unchecked, so that table has to provide them
// too.
const sqlite3_io_methods kMethods = {3,
                                     xClose,
                                     xRead,
                                     xWrite,
                                     xTruncate,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     xShmMap,
                                     xShmLock,
                                     xShmBarrier,
                                     xShmUnmap,
                                     xFetch,
                                     xUnfetch};

int xOpen(sqlite3_vfs*, sqlite3_filename zName, sqlite3_file* f, int flags, int* outFlags) {
    File* w = reinterpret_cast<File*>(f);
    w->base.pMethods = nullptr;
    w->real = reinterpret_cast<sqlite3_file*>(w + 1);
    w->name[0] = 0;
    if (zName) {
        const QByteArray n = QFile::encodeName(QFileInfo(QFile::decodeName(zName)).fileName());
        std::strncpy(w->name, n.constData(), sizeof w->name - 1);
        w->name[sizeof w->name - 1] = 0;
    }
    // The pointer SQLite gave is passed on, not the shortened copy: SQLite keeps URI parameters
    // behind a database file's name.
    const int rc = lower()->xOpen(lower(), zName, w->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open. Following the real
    // file's state closes it exactly when it needs closing.
    if (w->real->pMethods) w->base.pMethods = &kMethods;
    return rc;
}

int xDelete(sqlite3_vfs*, const char* zName, int syncDir) {
    if (zName) {
        const QByteArray n = QFile::encodeName(QFileInfo(QFile::decodeName(zName)).fileName());
        if (const int rc = refuse(SqliteCall::Delete, n.constData())) return rc;
    }
    return lower()->xDelete(lower(), zName, syncDir);
}

int xGetLastError(sqlite3_vfs*, int n, char* out) {
    if (g_lastErrno) return g_lastErrno;
    return lower()->xGetLastError ? lower()->xGetLastError(lower(), n, out) : 0;
}

const char* callName(SqliteCall c) {
    switch (c) {
    case SqliteCall::Write:
        return "write";
    case SqliteCall::Sync:
        return "sync";
    case SqliteCall::Truncate:
        return "truncate";
    case SqliteCall::Delete:
        return "delete";
    }
    return "";
}

} // namespace

void installSqliteFaults() {
    static sqlite3_vfs vfs = [] {
        // Starts as a copy, so that whatever is not replaced below keeps the system's functions
        // and data. It is static because SQLite stores the pointer, not a copy.
        sqlite3_vfs v = *lower();
        v.zName = "zeltra-faults";
        // SQLite allocates this many bytes per file: the wrapper plus the real file behind it.
        v.szOsFile = int(sizeof(File)) + lower()->szOsFile;
        v.pNext = nullptr;
        v.xOpen = xOpen;
        v.xDelete = xDelete;
        v.xGetLastError = xGetLastError;
        return v;
    }();
    if (sqlite3_vfs_find(nullptr) == &vfs) return;
    // An open connection keeps the VFS it was opened with, so it has to be closed first.
    db::Connection::instance().close();
    sqlite3_vfs_register(&vfs, 1);
}

SqliteFault::SqliteFault(int err, int first, int last)
    : m_calls(std::make_shared<int>(0)), m_refused(std::make_shared<QString>()) {
    auto calls = m_calls;
    auto refused = m_refused;
    // Captures the shared counters, not the object. With first = 2 and last = 3, call 1 passes,
    // calls 2 and 3 fail and call 4 passes; refused calls count too. A second SqliteFault would
    // replace this function.
    fault() = [=](SqliteCall call, const char* name) {
        const int n = ++*calls;
        if (n < first || n > last) return 0;
        *refused = QStringLiteral("%1 %2").arg(QLatin1String(callName(call)), QFile::decodeName(name));
        return err;
    };
}

SqliteFault::~SqliteFault() {
    fault() = {};
    g_lastErrno = 0;
}

} // namespace testsupport
