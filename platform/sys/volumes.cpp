/*
 * Turns the mount table into a list of lettered volumes. volumes() reads the entries from the
 * installed source or from Qt, finds the mount that holds the program folder, splits the others
 * into removable and fixed ones and hands out the letters. The lookups by letter and by path build
 * that list anew on each call, so a letter holds only while the mounts stay the same. Paths and
 * roots are compared with a trailing slash, so that /mnt/a does not pass for a parent of /mnt/ab.
 */
#include "platform/sys/volumes.h"

#include "platform/sys/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace sys {

namespace {

std::function<QList<MountEntry>()>& mountSource() {
    static std::function<QList<MountEntry>()> source;
    return source;
}

QString withSlash(QString s) {
    if (!s.endsWith(QLatin1Char('/'))) s += QLatin1Char('/');
    return s;
}

// /dev/sdb1 -> "sdb"; the block device's "removable" flag of the kernel.
bool kernelSaysRemovable(const QString& device) {
    if (!device.startsWith(QLatin1String("/dev/"))) return false;
    // Follows links such as those below /dev/mapper to the device node itself; the result is empty
    // when the node does not exist, and then the name stays as given.
    QString name = QFileInfo(device).canonicalFilePath();
    if (name.isEmpty()) name = device;
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    // /sys/block lists whole disks, not partitions, so the name is shortened from its end until an
    // entry opens: sdb1 fails, sdb answers.
    for (QString base = name; !base.isEmpty(); base.chop(1)) {
        QFile f(QStringLiteral("/sys/block/%1/removable").arg(base));
        if (f.open(QIODevice::ReadOnly)) return f.readAll().trimmed() == "1";
    }
    return false;
}

QList<MountEntry> systemMounts() {
    QList<MountEntry> r;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        MountEntry e;
        e.root = s.rootPath();
        e.device = QString::fromLocal8Bit(s.device());
        e.fsType = QString::fromLocal8Bit(s.fileSystemType());
        e.label = s.displayName();
        e.ready = s.isValid() && s.isReady();
        e.bytesTotal = s.bytesTotal();
        e.bytesFree = s.bytesAvailable();
        e.removableDevice = kernelSaysRemovable(e.device);
        r << e;
    }
    return r;
}

bool isRemovableMount(const MountEntry& e) {
    const QString root = withSlash(e.root);
    return e.removableDevice || root.startsWith(QLatin1String("/media/")) ||
           root.startsWith(QLatin1String("/run/media/"));
}

// File systems that hold user data: block devices and network shares; pseudo file systems
// (proc, sysfs, cgroup, tmpfs below /dev or /run) are no drives.
bool isDataMount(const MountEntry& e) {
    static const QStringList network = {QStringLiteral("nfs"),   QStringLiteral("nfs4"),
                                        QStringLiteral("cifs"),  QStringLiteral("smb3"),
                                        QStringLiteral("smbfs"), QStringLiteral("fuse.sshfs")};
    if (e.device.startsWith(QLatin1String("/dev/")) && !e.device.startsWith(QLatin1String("/dev/loop")))
        return true;
    if (network.contains(e.fsType)) return true;
    return isRemovableMount(e);
}

// The result points into `mounts`, which must outlive it; null when no root lies above the path.
// With / and /home mounted, /home/x gives /home; of two equal roots the first one wins.
const MountEntry* longestAbove(const QList<MountEntry>& mounts, const QString& path) {
    const QString p = withSlash(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const MountEntry* best = nullptr;
    for (const MountEntry& m : mounts) {
        const QString root = withSlash(m.root);
        if (p.startsWith(root) && (!best || root.size() > withSlash(best->root).size())) best = &m;
    }
    return best;
}

Volume toVolume(const MountEntry& e, VolumeKind kind) {
    Volume v;
    v.root = withSlash(e.root);
    v.device = e.device;
    v.label = e.label;
    v.kind = kind;
    v.ready = e.ready;
    v.bytesTotal = e.bytesTotal;
    v.bytesFree = e.bytesFree;
    return v;
}

} // namespace

QString Volume::kindText() const {
    return kind == VolumeKind::Wechseldatentraeger ? QStringLiteral("[Wechseldatenträger]")
                                                   : QStringLiteral("[Festplatte]");
}

void setMountSource(std::function<QList<MountEntry>()> source) {
    mountSource() = std::move(source);
}

QList<Volume> volumes() {
    const QList<MountEntry> mounts = mountSource() ? mountSource()() : systemMounts();
    const MountEntry* own = longestAbove(mounts, programFolder());
    QList<const MountEntry*> removable, fixed;
    for (const MountEntry& m : mounts) {
        // Compared by address: the program's own mount is set aside here whatever its kind, and so
        // ends up as a fixed volume even on a removable device.
        if (&m == own) continue;
        if (isRemovableMount(m))
            removable << &m;
        else if (isDataMount(m))
            fixed << &m;
    }
    auto byRoot = [](const MountEntry* a, const MountEntry* b) {
        return withSlash(a->root) < withSlash(b->root);
    };
    std::sort(removable.begin(), removable.end(), byRoot);
    std::sort(fixed.begin(), fixed.end(), byRoot);

    QList<Volume> r;
    char letter = 'A';
    for (const MountEntry* m : removable) {
        // Mounts left over after Z get no letter and are not in the list.
        if (letter > 'Z') break;
        Volume v = toVolume(*m, VolumeKind::Wechseldatentraeger);
        v.letter = QLatin1Char(letter++);
        r << v;
    }
    // One removable volume takes A and the fixed ones still start at C; three take A to C, and the
    // fixed ones start at D.
    letter = std::max(letter, 'C');
    // Put in front only after sorting, so the program's volume gets the first fixed letter
    // wherever its root would sort.
    if (own) fixed.prepend(own);
    for (const MountEntry* m : fixed) {
        if (letter > 'Z') break;
        Volume v = toVolume(*m, VolumeKind::Festplatte);
        v.letter = QLatin1Char(letter++);
        r << v;
    }
    return r;
}

std::optional<Volume> volumeByLetter(QChar letter) {
    const QChar l = letter.toUpper();
    for (const Volume& v : volumes())
        if (v.letter == l) return v;
    return std::nullopt;
}

// Searches the lettered volumes only: a path on a mount that volumes() leaves out is given to the
// next listed volume above it.
std::optional<Volume> volumeOf(const QString& path) {
    const QString p = withSlash(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    std::optional<Volume> best;
    for (const Volume& v : volumes())
        if (p.startsWith(v.root) && (!best || v.root.size() > best->root.size())) best = v;
    return best;
}

bool sameVolume(const QString& a, const QString& b) {
    const auto va = volumeOf(a);
    const auto vb = volumeOf(b);
    return va && vb && va->root == vb->root;
}

bool volumeReady(QChar letter) {
    try {
        const auto v = volumeByLetter(letter);
        // A size of -1 is the default of an entry that reports none.
        return v && v->ready && v->bytesTotal >= 0;
    } catch (...) {
        return false;
    }
}

} // namespace sys
