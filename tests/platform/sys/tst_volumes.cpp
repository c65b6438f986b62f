#include "platform/sys/program_folder.h"
#include "platform/sys/volumes.h"
#include "tests/support/test_main.h"

using sys::MountEntry;

namespace {
MountEntry mount(const QString& root, const QString& device, const QString& fs = QStringLiteral("ext4"),
                 bool removable = false, bool ready = true) {
    // A mount that is not ready reports -1 for both sizes, so an unknown size differs from a full
    // disk's 0.
    MountEntry e;
    e.root = root;
    e.device = device;
    e.fsType = fs;
    e.removableDevice = removable;
    e.ready = ready;
    e.bytesTotal = ready ? 1000 : -1;
    e.bytesFree = ready ? 500 : -1;
    return e;
}
} // namespace

class TestVolumes : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // The folder lies below /home, which makes /home the program's own volume: it gets C,
        // although / precedes it in the table.
        sys::setProgramFolderOverride(QStringLiteral("/home/anna/ZELTRA6"));
        sys::setMountSource([] {
            return QList<MountEntry>{
                mount(QStringLiteral("/"), QStringLiteral("/dev/sda1")),
                mount(QStringLiteral("/proc"), QStringLiteral("proc"), QStringLiteral("proc")),
                mount(QStringLiteral("/run/media/anna/STICK"), QStringLiteral("/dev/sdc1"),
                      QStringLiteral("vfat")),
                mount(QStringLiteral("/home"), QStringLiteral("/dev/sda2")),
                mount(QStringLiteral("/mnt/karte"), QStringLiteral("/dev/sdd1"), QStringLiteral("vfat"), true,
                      false),
                mount(QStringLiteral("/srv/daten"), QStringLiteral("server:/daten"), QStringLiteral("nfs4")),
                mount(QStringLiteral("/sys/fs/cgroup"), QStringLiteral("cgroup"), QStringLiteral("cgroup")),
            };
        });
    }
    void cleanup() {
        sys::setMountSource({});
        sys::setProgramFolderOverride(QString());
    }

    void lettersAndKinds() {
        QStringList seen;
        for (const sys::Volume& v : sys::volumes())
            seen << QStringLiteral("%1 %2 %3").arg(v.letter).arg(v.root, v.kindText());
        // Seven mounts give five volumes: proc and cgroup get no letter. The stick counts as
        // removable though its entry lacks the flag, and the network mount counts as a fixed disk.
        QCOMPARE(seen, (QStringList{"A /mnt/karte/ [Wechseldatenträger]",
                                    "B /run/media/anna/STICK/ [Wechseldatenträger]", "C /home/ [Festplatte]",
                                    "D / [Festplatte]", "E /srv/daten/ [Festplatte]"}));
        // The same mounts give the same letters.
        QCOMPARE(sys::volumes().at(2).letter, QChar(u'C'));
    }

    void readiness() {
        QVERIFY(sys::volumeReady(QLatin1Char('C')));
        // Letters match in either case.
        QVERIFY(sys::volumeReady(QLatin1Char('b')));
        QVERIFY(!sys::volumeReady(QLatin1Char('A'))); // card reader without a card
        QVERIFY(!sys::volumeReady(QLatin1Char('Q')));
        QVERIFY(!sys::volumeReady(QLatin1Char('1')));
    }

    void sameVolumeComparesRoots() {
        // Both paths lie below /home, while /tmp has no mount of its own and falls to /.
        QVERIFY(
            sys::sameVolume(QStringLiteral("/home/anna/ZELTRA6/Sicherung"), QStringLiteral("/home/bert")));
        QVERIFY(!sys::sameVolume(QStringLiteral("/home/anna"), QStringLiteral("/tmp")));
        QCOMPARE(sys::volumeOf(QStringLiteral("/run/media/anna/STICK/x.SBK"))->letter, QChar(u'B'));
        QCOMPARE(sys::volumeByLetter(QLatin1Char('d'))->root, QStringLiteral("/"));
    }

    void theRealMountTable() {
        sys::setMountSource({});
        sys::setProgramFolderOverride(QString());
        const QList<sys::Volume> all = sys::volumes();
        QVERIFY(!all.isEmpty());
        const auto own = sys::volumeOf(sys::programFolder());
        QVERIFY(own.has_value());
        // This needs the test program to lie on a fixed disk.
        QCOMPARE(own->kindText(), QStringLiteral("[Festplatte]"));
        QVERIFY(sys::volumeReady(own->letter.toLower()));
    }
};

ZELTRA_TEST_MAIN(TestVolumes)
#include "tst_volumes.moc"
