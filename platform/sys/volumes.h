#pragma once
// Volumes: the mounted file systems stand in for drives. The program's own volume is a
// "[Festplatte]", a removable device or a volume mounted where the desktop mounts removable media
// is a "[Wechseldatenträger]". Each volume gets a letter that stays the same while the mounts do:
// the removable ones first from "A", then the program's volume, then the others, from "C" on.
#include <QChar>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace sys {

enum class VolumeKind { Festplatte, Wechseldatentraeger };

struct Volume {
    QChar letter;
    QString root; // mount point, with a trailing "/"
    QString device;
    QString label;
    VolumeKind kind = VolumeKind::Festplatte;
    bool ready = false;
    qint64 bytesTotal = -1;
    qint64 bytesFree = -1;

    // "[Festplatte]" or "[Wechseldatenträger]".
    QString kindText() const;
};

// One mounted file system as the system reports it.
struct MountEntry {
    QString root;
    QString device;
    QString fsType;
    QString label;
    bool removableDevice = false;
    bool ready = true;
    qint64 bytesTotal = -1;
    qint64 bytesFree = -1;
};

// Every volume with its letter, in letter order.
QList<Volume> volumes();

// The volume with this letter (either case).
std::optional<Volume> volumeByLetter(QChar letter);

// The volume that holds a path (the longest mount point above it).
std::optional<Volume> volumeOf(const QString& path);

// True when both paths lie on the same volume (their volume roots are equal).
bool sameVolume(const QString& a, const QString& b);

// True when the volume of that letter (either case) exists, is ready and reports a size of 0 or
// more; every failure gives false.
bool volumeReady(QChar letter);

// Tests replace the mount table; an empty function goes back to the system's.
void setMountSource(std::function<QList<MountEntry>()> source);

} // namespace sys
