#include "platform/db/file_state.h"

#include "platform/db/connection.h"

#include <QFile>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace db {

namespace {

qint64 ns(const timespec& t) {
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The file system stamps a change with a clock of coarse ticks (a few milliseconds): two writes
// within one tick may leave the same time, so a file changed that recently is not trusted.
constexpr qint64 kTickNs = 100 * 1000 * 1000;

} // namespace

bool FileState::operator==(const FileState& o) const {
    return valid == o.valid && device == o.device && inode == o.inode && size == o.size &&
           mtimeNs == o.mtimeNs && ctimeNs == o.ctimeNs && changeCounter == o.changeCounter &&
           localWrites == o.localWrites;
}

QByteArray FileState::stamp() const {
    if (!valid) return {};
    return QByteArray::number(device) + ' ' + QByteArray::number(inode) + ' ' + QByteArray::number(size) +
           ' ' + QByteArray::number(mtimeNs) + ' ' + QByteArray::number(ctimeNs) + ' ' +
           QByteArray::number(changeCounter);
}

FileState fileState(const QString& path) {
    FileState s;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const QByteArray name = QFile::encodeName(path);
    // A journal beside the file: a write under way, or one cut short that the next open rolls back.
    struct stat j {};
    if (::stat((name + "-journal").constData(), &j) == 0) return s;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return s;
    struct stat st {};
    unsigned char counter[4];
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::pread(fd, counter, 4, 24) == 4;
    ::close(fd);
    if (!ok) return s;
    s.valid = true;
    s.device = qint64(st.st_dev);
    s.inode = qint64(st.st_ino);
    s.size = qint64(st.st_size);
    s.mtimeNs = ns(st.st_mtim);
    s.ctimeNs = ns(st.st_ctim);
    // SQLite counts every commit that changed the file here, whichever connection made it.
    s.changeCounter = qFromBigEndian<quint32>(counter);
    s.settled = ns(now) - qMax(s.mtimeNs, s.ctimeNs) > kTickNs;
    s.localWrites = Connection::instance().localWrites(canonicalTablePath(path));
    return s;
}

QVector<FileState> fileStates(const QStringList& paths) {
    QVector<FileState> r;
    r.reserve(paths.size());
    for (const QString& p : paths)
        r << fileState(p);
    return r;
}

} // namespace db
