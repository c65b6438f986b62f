#include "platform/sys/file_lock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

FileLock::~FileLock() {
    unlock();
}

bool FileLock::tryLock(const QString& path) {
    unlock();
    const QByteArray name = QFile::encodeName(path);
    // A holder that removes the file while we open it leaves us a lock on a file nobody sees: the
    // file under the name must be the one locked.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev) {
            m_fd = fd;
            m_path = path;
            return true;
        }
        ::close(fd);
    }
    return false;
}

void FileLock::unlock() {
    if (m_fd < 0) return;
    ::close(m_fd); // closing drops the lock
    m_fd = -1;
    m_path.clear();
}

void FileLock::unlockAndRemove() {
    if (m_fd < 0) return;
    QFile::remove(m_path);
    unlock();
}

bool isLockHeld(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

} // namespace sys
