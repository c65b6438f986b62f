// A replace run under a failing rename, refused before anything changes, and beside a second
// copy that starts while it lives.
#include "platform/sys/replace_run.h"
#include "platform/text/file_writer.h"
#include "tests/support/file_faults.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <climits>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::FileFault;

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A folder with three old files and the run's record folder beside them.
struct Folder {
    QTemporaryDir dir;
    QString data = dir.filePath(QStringLiteral("Daten"));
    QString records = dir.filePath(QStringLiteral("Temp"));
    QStringList names{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")};

    Folder() {
        for (const QString& n : names)
            writeFile(target(n), "alt " + n.toLatin1());
    }
    QString target(const QString& name) const { return data + QLatin1Char('/') + name; }
    QString side(const QString& name) const {
        return data + QStringLiteral("/.%1.~neu").arg(names.indexOf(name));
    }
    // Adds every file to `run` and writes its side file.
    void stage(sys::ReplaceRun& run) const {
        for (const QString& n : names) {
            QVERIFY(run.add(side(n), target(n)));
            writeFile(side(n), "neu " + n.toLatin1());
        }
    }
    // "alt" or "neu" of each target, in order.
    QStringList state() const {
        QStringList r;
        for (const QString& n : names)
            r << QString::fromLatin1(readFile(target(n)).left(3));
        return r;
    }
    QStringList sideFiles() const {
        return QDir(data).entryList({QStringLiteral(".*~neu")}, QDir::Files | QDir::Hidden);
    }
    QStringList recordFiles() const { return QDir(records).entryList(QDir::Files | QDir::Hidden); }
};

// What a second copy of the program does at its start, in a process of its own.
int secondCopyStarts(const QString& records) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(sys::finishReplaceRuns(records));
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const QStringList kOld{QStringLiteral("alt"), QStringLiteral("alt"), QStringLiteral("alt")};
const QStringList kNew{QStringLiteral("neu"), QStringLiteral("neu"), QStringLiteral("neu")};

} // namespace

class TestReplaceRun : public QObject {
    Q_OBJECT
private slots:
    // One rename fails: the run says so for that file and keeps its record, and the next start
    // puts the rest in place, so that the folder is wholly new and nothing of the run is left.
    void failingRenameIsFinishedByTheNextStart_data() {
        QTest::addColumn<int>("failing");
        QTest::newRow("first rename") << 1;
        QTest::newRow("second rename") << 2;
        QTest::newRow("last rename") << 3;
    }
    void failingRenameIsFinishedByTheNextStart() {
        QFETCH(int, failing);
        Folder f;
        {
            sys::ReplaceRun run(f.records);
            f.stage(run);
            // The first rename puts the record of the intent in place.
            FileFault fault(text::FileCall::Rename, EIO, failing + 1, failing + 1);
            QVERIFY(!run.commit());
            QCOMPARE(run.error(),
                     QStringLiteral("Die neuen Fassungen dieser Dateien sind geschrieben, konnten aber noch "
                                    "nicht an die Stelle der alten gesetzt werden:\n%1\n\nDer nächste Start "
                                    "des Programms setzt sie an ihre Stelle. Prüfen Sie bis dahin, ob ein "
                                    "anderes Programm die Dateien sperrt.")
                         .arg(QDir::toNativeSeparators(f.target(f.names[failing - 1]))));
            QCOMPARE(f.state()[failing - 1], QStringLiteral("alt"));
        }
        QCOMPARE(f.recordFiles().filter(QRegularExpression(QStringLiteral("^~ersetzen-.*\\.lst$"))).size(),
                 1);
        QStringList said;
        QCOMPARE(sys::finishReplaceRuns(f.records, &said), 1);
        QCOMPARE(said, QStringList());
        QCOMPARE(f.state(), kNew);
        QCOMPARE(f.sideFiles(), QStringList());
        QCOMPARE(f.recordFiles(), QStringList());
    }

    // Every rename fails at the run, and at the next start all of them or one again: that start
    // puts in place what it can, gives up the rest (their side files go, their targets stay old),
    // says exactly which files stayed old, and leaves nothing behind.
    void renameNoStartCanMakeKeepsItsOldFile_data() {
        QTest::addColumn<int>("first"); // the renames of the next start that fail, counted from 1
        QTest::addColumn<int>("last");
        QTest::addColumn<QStringList>("state");
        QTest::addColumn<QStringList>("stayed");
        QTest::newRow("every rename") << 1 << INT_MAX << kOld << QStringList{"a.txt", "b.txt", "c.txt"};
        QTest::newRow("the middle one") << 2 << 2 << QStringList{"neu", "alt", "neu"} << QStringList{"b.txt"};
    }
    void renameNoStartCanMakeKeepsItsOldFile() {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QStringList, state);
        QFETCH(QStringList, stayed);
        Folder f;
        {
            sys::ReplaceRun run(f.records);
            f.stage(run);
            // Every rename after the record's own.
            FileFault fault(text::FileCall::Rename, EROFS, 2);
            QVERIFY(!run.commit());
            // Every file still to finish is named.
            QCOMPARE(run.error(),
                     sys::unfinishedText({f.target("a.txt"), f.target("b.txt"), f.target("c.txt")}));
        }
        QCOMPARE(f.state(), kOld);
        QStringList said;
        {
            FileFault fault(text::FileCall::Rename, EROFS, first, last);
            QCOMPARE(sys::finishReplaceRuns(f.records, &said), 1);
        }
        QStringList shown;
        for (const QString& n : std::as_const(stayed))
            shown << QDir::toNativeSeparators(f.target(n));
        QCOMPARE(said, QStringList{QStringLiteral("Ein abgebrochener Vorgang (Aktualisierung oder "
                                                  "Wiederherstellung) konnte nicht beendet werden. Diese "
                                                  "Dateien sind unverändert geblieben:\n%1\n\n"
                                                  "Wiederholen Sie den Vorgang.")
                                       .arg(shown.join('\n'))});
        QCOMPARE(f.state(), state);
        QCOMPARE(f.sideFiles(), QStringList());
        QCOMPARE(f.recordFiles(), QStringList());
        // A later start finds nothing.
        QCOMPARE(sys::finishReplaceRuns(f.records), 0);
    }

    // What would stop a rename is found before anything changes: every target keeps its old
    // file, no side file or record stays, and the run says why.
    void refusedBeforeAnythingChanges_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said"); // %1: the target of b.txt
        QTest::newRow("folder under a target's name")
            << "folder"
            << "An der Stelle der Datei „%1“ steht ein Ordner. Entfernen oder benennen Sie ihn um und "
               "wiederholen Sie den Vorgang.";
        QTest::newRow("side file missing")
            << "missing"
            << "Die neue Fassung der Datei „%1“ ist nicht mehr vorhanden. Es wurde keine Datei verändert; "
               "wiederholen Sie den Vorgang.";
        QTest::newRow("folder of a target missing")
            << "nofolder"
            << "Die Datei „%1“ konnte nicht geschrieben werden. Der Ordner ist nicht vorhanden. Prüfen Sie "
               "den Ordner.\n\nEine vorhandene Datei dieses Namens ist unverändert.";
        QTest::newRow("name longer than the file system allows")
            << "long"
            << "Die Datei „%1“ kann nicht angelegt werden, weil ihr Name länger ist, als das Dateisystem "
               "erlaubt. Es wurde keine Datei verändert; verwenden Sie einen kürzeren Dateinamen.";
        QTest::newRow("path longer than the file system allows")
            << "deep"
            << "Die Datei „%1“ kann unter diesem Namen nicht angelegt werden, weil das Dateisystem den "
               "Namen nicht annimmt. Es wurde keine Datei verändert; wählen Sie einen Ort mit kürzerem "
               "Pfad.";
        QTest::newRow("side file the disk does not take")
            << "sync"
            << "Die Datei „%1“ konnte nicht geschrieben werden. Der Datenträger ist voll. Schaffen Sie "
               "Platz und versuchen Sie es erneut.\n\nEine vorhandene Datei dieses Namens ist unverändert.";
    }
    void refusedBeforeAnythingChanges() {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        Folder f;
        if (kind == QLatin1String("long")) f.names[1] = QString(300, QLatin1Char('b'));
        // Twenty folders of 250 characters: each name is allowed, the path is not.
        if (kind == QLatin1String("deep"))
            f.names[1] = QStringList(20, QString(250, QLatin1Char('d'))).join(QLatin1Char('/')) +
                         QStringLiteral("/b.txt");
        if (kind == QLatin1String("nofolder")) f.names[1] = QStringLiteral("fehlt/b.txt");
        if (kind == QLatin1String("folder")) {
            QFile::remove(f.target("b.txt"));
            QVERIFY(QDir().mkpath(f.target("b.txt") + QStringLiteral("/drin")));
        }
        const QByteArray a = readFile(f.target("a.txt")), c = readFile(f.target("c.txt"));
        sys::ReplaceRun run(f.records);
        f.stage(run);
        if (kind == QLatin1String("missing")) QVERIFY(QFile::remove(f.side("b.txt")));
        FileFault renames(text::FileCall::Rename, 0);
        std::unique_ptr<FileFault> syncs;
        if (kind == QLatin1String("sync"))
            syncs = std::make_unique<FileFault>(text::FileCall::Sync, ENOSPC, 2, 2);
        QVERIFY(!run.commit());
        QCOMPARE(run.error(), said.arg(QDir::toNativeSeparators(f.target(f.names[1]))));
        QCOMPARE(renames.calls(), 0);
        QCOMPARE(readFile(f.target("a.txt")), a);
        QCOMPARE(readFile(f.target("c.txt")), c);
        if (kind == QLatin1String("folder"))
            QVERIFY(QFileInfo(f.target("b.txt") + QStringLiteral("/drin")).isDir());
        if (kind == QLatin1String("sync")) QCOMPARE(readFile(f.target("b.txt")), QByteArray("alt b.txt"));
        QCOMPARE(f.sideFiles(), QStringList());
        QCOMPARE(f.recordFiles(), QStringList());
        // The next start finds nothing to do.
        QCOMPARE(sys::finishReplaceRuns(f.records), 0);
    }

    // A second copy starting while a run lives leaves its record, lock and side files alone,
    // while the run writes its files and while it renames them; the run completes.
    void secondCopyLeavesALiveRunAlone_data() {
        QTest::addColumn<bool>("renaming");
        QTest::addColumn<int>("at");    // the rename of the commit the second copy starts before
        QTest::addColumn<int>("files"); // what the record folder holds meanwhile
        QTest::newRow("while the side files are written") << false << 0 << 2;
        // The record of the intent stands under its save file's name, not yet renamed.
        QTest::newRow("while the run writes its record") << true << 1 << 3;
        QTest::newRow("while the files are renamed") << true << 3 << 2;
    }
    void secondCopyLeavesALiveRunAlone() {
        QFETCH(bool, renaming);
        QFETCH(int, at);
        QFETCH(int, files);
        Folder f;
        sys::ReplaceRun run(f.records);
        f.stage(run);
        QStringList whileLive;
        int found = -1;
        auto start = [&] {
            found = secondCopyStarts(f.records);
            whileLive = f.recordFiles();
        };
        if (!renaming) {
            start();
            QCOMPARE(f.sideFiles().size(), 3);
            QCOMPARE(run.commit(), true);
        } else {
            // The record's rename, then the files'.
            FileFault renames(text::FileCall::Rename, 0, 1, INT_MAX, [&](int n) {
                if (n == at) start();
            });
            QCOMPARE(run.commit(), true);
        }
        QCOMPARE(found, 0);
        QCOMPARE(whileLive.size(), files); // the record, its lock, and its save file while it is written
        QCOMPARE(whileLive.filter(QStringLiteral(".lst.lock")).size(), 1);
        QCOMPARE(whileLive.filter(QRegularExpression(QStringLiteral("^\\..*\\.lst\\.~"))).size(), files - 2);
        QCOMPARE(f.state(), kNew);
        QCOMPARE(f.sideFiles(), QStringList());
        QCOMPARE(f.recordFiles(), QStringList());
    }

    // Each side file is on the disk before the record names it for its rename, and the folder of
    // the files after the renames, before the record goes.
    void sideFilesSyncedBeforeTheRecordNamesThem() {
        Folder f;
        sys::ReplaceRun run(f.records);
        f.stage(run);
        QStringList order;
        auto intentRecorded = [&] {
            const QStringList r =
                f.recordFiles().filter(QRegularExpression(QStringLiteral("^~ersetzen-.*\\.lst$")));
            QFile rec(f.records + QLatin1Char('/') + r.value(0));
            return !r.isEmpty() && rec.open(QIODevice::ReadOnly) && rec.readLine() == "ersetzen\n";
        };
        text::setFileFault([&](text::FileCall c) {
            if (c != text::FileCall::Sync && c != text::FileCall::Rename) return 0;
            order << (c == text::FileCall::Sync ? QStringLiteral("sync") : QStringLiteral("rename")) +
                         (intentRecorded() ? QStringLiteral("+") : QString());
            return 0;
        });
        QVERIFY(run.commit());
        text::setFileFault({});
        // ("+": the record names the renames.) Three side files; the record with the intent, its
        // rename and its folder; the three renames; the folder of the files.
        QCOMPARE(order, (QStringList{"sync", "sync", "sync", "sync", "rename", "sync+", "rename+", "rename+",
                                     "rename+", "sync+"}));
        QCOMPARE(f.state(), kNew);
        QCOMPARE(f.recordFiles(), QStringList());
    }
};

ZELTRA_TEST_MAIN(TestReplaceRun)
#include "tst_replace_run.moc"
