#pragma once
// An advisory lock on a file (flock), held while the object lives. A running process shows that
// it owns something (its connection file, a file operation in progress) by holding such a lock;
// the system drops it when the process ends, however it ends. A lock that can be taken therefore
// means the owner is gone, whatever process now carries its old process id.
#include <QString>

namespace sys {

class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates the file when missing and takes the lock without waiting; false when another holder
    // (another process, or another FileLock of this one) has it.
    bool tryLock(const QString& path);
    // Gives the lock up; the file stays.
    void unlock();
    // Removes the file while still holding the lock, then gives the lock up, so that nobody takes
    // a lock on a file that is about to go.
    void unlockAndRemove();
    bool isLocked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    QString m_path;
};

// True when a holder has the lock on `path`; false when the file is missing or nobody holds it.
bool isLockHeld(const QString& path);

} // namespace sys
