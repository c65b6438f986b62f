// The archive component against real files: round trips, the byte layout, volumes, restore modes,
// the legacy decoder, corrupt archives and names that try to leave the target folder.
#include "core/backup/archive.h"
#include "platform/sys/program_folder.h"
#include "platform/sys/replace_run.h"
#include "tests/support/file_faults.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QtEndian>
#include <cerrno>
#include <climits>
#include <zlib.h>

namespace {

using testsupport::TempProgramFolder;

// The fixed seed yields the same bytes on every run, so a failing case can be repeated. Such data
// hardly compresses, which makes blocks and volumes come out near their full size.
QByteArray randomBytes(qsizetype n, quint32 seed) {
    QRandomGenerator g(seed);
    // The buffer starts with undefined content, so the loop has to write each of the n bytes.
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(g.bounded(256));
    return b;
}

// Builds well compressible data: the round number cycles through 0 to 33, so the lines repeat. The
// last line is usually cut in the middle to reach exactly n bytes, which lets callers hit a block
// boundary or miss it by one.
QByteArray textBytes(qsizetype n) {
    QByteArray b;
    int i = 0;
    while (b.size() < n)
        b += "Spieltag " + QByteArray::number(i++ % 34) + "\tFC Musterstadt\t2:1\r\n";
    b.truncate(n);
    return b;
}

// Creates missing parent folders and replaces an existing file. A failed check here normally
// leaves only this helper, not the calling test, which goes on with the failure already recorded.
void writeFile(const QString& path, const QByteArray& data, const QDateTime& mtime = QDateTime()) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(data), data.size());
    // The buffered bytes must reach the file before its time is set. Written later, on closing,
    // they would move the modification time to now and spoil the date comparisons.
    f.flush();
    if (mtime.isValid()) QVERIFY(f.setFileTime(mtime, QFileDevice::FileModificationTime));
}

// A file that cannot be opened gives the marker "<missing>", so a comparison can tell it from an
// existing empty file, which gives an empty array.
QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
}

// Makes one complete zlib stream, as an archive holds it per block. The default level 1 is zlib's
// fastest.
QByteArray zlibBlock(const QByteArray& data, int level = 1) {
    // Goes in as the room available, the worst case for this input, and comes back from compress2
    // as the length really used; the truncate below relies on that second meaning.
    uLongf len = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(len), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(data.constData()),
              uLong(data.size()), level);
    out.truncate(qsizetype(len));
    return out;
}

// Builds archives byte by byte, for crafted and corrupt inputs.
struct Bytes {
    QByteArray b;
    // Writes the four bytes lowest first whatever the host's byte order: 16385 becomes 01 40 00
    // 00. Like the other members it returns the object, so a whole archive can be written as one
    // chain.
    Bytes& i32(qint32 v) {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
        return *this;
    }
    // Length first, then the bytes. Titles and names have this form, and so do compressed blocks
    // and legacy chunks, which is why tests also use it to plant a block of garbage with a correct
    // length.
    Bytes& str(const QByteArray& s) {
        i32(qint32(s.size()));
        b += s;
        return *this;
    }
    // Appends without a length, for tags, prepared pieces and data whose stated length is meant to
    // be wrong.
    Bytes& raw(const QByteArray& s) {
        b += s;
        return *this;
    }
    // The order is title, total of the unpacked bytes, number of files. The defaults state a total
    // of 0, so tests that care about sizes pass their own.
    Bytes& header(const QByteArray& title = "T", qint32 total = 0, qint32 count = 1) {
        return str(title).i32(total).i32(count);
    }
    // Starts an entry with its name and packed DOS date; the tag and the blocks have to follow.
    // The default date is the packed form of kDate.
    Bytes& entry(const QByteArray& name, qint32 date = qint32(0x50AA645C)) { return str(name).i32(date); }
    // The length is given because the tag ends in a zero byte, which a plain C string conversion
    // would drop, leaving three bytes instead of four.
    Bytes& tag() { return raw(QByteArray("EC2\0", 4)); }
    // A positive length announces a zlib stream, so str() already writes the right form.
    Bytes& zblock(const QByteArray& data) { return str(zlibBlock(data)); }
    // A negative length announces unpacked bytes: "12345" is written as -5 and five bytes. Empty
    // data would give length 0, which is the end block and not an empty one.
    Bytes& rawBlock(const QByteArray& data) { return i32(-qint32(data.size())).raw(data); }
};

// Reads an archive back field by field.
struct Reader {
    QByteArray b;
    // Offset of the next unread byte; each read moves it, so the calls must follow the order of
    // the fields in the archive.
    qsizetype pos = 0;
    // With fewer than four bytes left it gives INT_MIN and stays where it is, so a short archive
    // fails the next comparison instead of being read past its end.
    qint32 i32() {
        if (pos + 4 > b.size()) return INT_MIN;
        const qint32 v = qFromLittleEndian<qint32>(b.constData() + pos);
        pos += 4;
        return v;
    }
    // Near the end mid() returns fewer bytes than asked, while pos still moves by the full n. An
    // overrun thus leaves pos beyond the size, and atEnd() stays false.
    QByteArray bytes(qsizetype n) {
        const QByteArray r = b.mid(pos, n);
        pos += n;
        return r;
    }
    QByteArray str() { return bytes(i32()); }
    // Tests for equality, so both leftover bytes after the trailer and a read beyond the end count
    // as a wrong layout.
    bool atEnd() const { return pos == b.size(); }
};

// Unpacks one block into a buffer of exactly kBlockSize bytes. A stream that unpacks to more fails
// like a damaged one and gives the marker, so callers check the block limit as well as the
// content.
QByteArray inflateBlock(const QByteArray& z) {
    QByteArray out(TBackupFile::kBlockSize, Qt::Uninitialized);
    uLongf len = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(z.constData()),
                   uLong(z.size())) != Z_OK)
        return QByteArray("<bad zlib>");
    out.truncate(qsizetype(len));
    return out;
}

// Every file below `folder`, relative to it.
QStringList allFiles(const QString& folder) {
    QStringList r;
    // Hidden files are included so that side files left behind with a leading dot show up. Folders
    // are not listed; a test that cares about an empty folder has to look for it itself.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order. Sorting goes by character code, so digits come before
    // capitals and capitals before small letters: x.002, x.003, x.SBK.
    r.sort();
    return r;
}

// Collects what a component reports through OnError; codes and texts grow together, so equal
// positions belong to the same error.
struct ErrorLog {
    QList<int> codes;
    QStringList texts;
    void attach(TBackupFile& b) {
        // The handler keeps a pointer to this log, so the log must live as long as the component
        // may still report. Attaching replaces a handler set before.
        b.OnError = [this](TBackupFile&, int code, const QString& text) {
            codes << code;
            texts << text;
        };
    }
};

// The seconds are even because a DOS date counts in steps of two; an odd value would not survive
// the round trip. Its packed form is the 0x50AA645C used throughout.
const QDateTime kDate(QDate(2020, 5, 10), QTime(12, 34, 56));

} // namespace

// Qt Test runs the private slots, and a slot ending in _data supplies the rows for the one named
// without that ending. Tests that touch the disk work in a temporary folder of their own, so none
// depends on files left by another.
class TestBackupFile : public QObject {
    Q_OBJECT
private slots:
    void dosDateTime() {
        const quint32 dos = TBackupFile::toDosDateTime(kDate);
        // The upper half is the date: 40 years after 1980 shifted by 9, month 5 shifted by 5, day
        // 10, together 0x50AA. The lower half is the time: 12 shifted by 11, 34 shifted by 5, and
        // 56 halved to 28, together 0x645C.
        QCOMPARE(dos, quint32(0x50AA645C));
        QCOMPARE(TBackupFile::fromDosDateTime(dos), kDate);
        // Two-second resolution, and nothing before 1980.
        QCOMPARE(TBackupFile::toDosDateTime(kDate.addSecs(1)), dos);
        // An earlier date is raised to the first one the format knows, 1 January 1980 at midnight:
        // year 0, month 1 and day 1 give 0x0021, and the time half is 0.
        QCOMPARE(TBackupFile::toDosDateTime(QDateTime(QDate(1975, 3, 1), QTime(8, 0))), quint32(0x00210000));
        // Zero would mean month 0 and day 0, which is no calendar date, so the result is an
        // invalid QDateTime rather than some day in 1980.
        QVERIFY(!TBackupFile::fromDosDateTime(0).isValid());
    }

    // Pins the defaults, the coupling between backup mode and archive flag, and the message texts.
    void properties() {
        TBackupFile b;
        QCOMPARE(b.Version(), QStringLiteral("3.00"));
        // The setter takes a value and changes nothing; the version stays the built-in one.
        b.setVersion(QStringLiteral("9.9"));
        QCOMPARE(b.Version(), QStringLiteral("3.00"));
        QCOMPARE(b.BackupMode(), bmAll);
        QCOMPARE(b.CompressionLevel(), clFastest);
        QCOMPARE(b.RestoreMode(), rmAll);
        QCOMPARE(b.MaxSize(), 0);
        QVERIFY(!b.SetArchiveFlag() && !b.RestoreFullPath() && !b.SaveFileID() && !b.Busy());
        // Changing to incremental switches the archive flag on as a side effect. The flag can then
        // be cleared by itself, and setting the same mode again must not bring it back.
        b.setBackupMode(bmIncremental);
        QVERIFY(b.SetArchiveFlag());
        b.setSetArchiveFlag(false);
        b.setBackupMode(bmIncremental); // the current value changes nothing
        QVERIFY(!b.SetArchiveFlag());
        b.setBackupMode(bmAll);
        QVERIFY(!b.SetArchiveFlag());
        // The wording is spelled out here because corruptInput compares its messages with
        // errorText() itself and would not notice a changed text.
        QCOMPARE(TBackupFile::errorText(1), QStringLiteral("Eine Datei kann nicht gelesen werden."));
        QCOMPARE(TBackupFile::errorText(2),
                 QStringLiteral("Eine vorhandene Datei kann nicht überschrieben werden."));
        QCOMPARE(TBackupFile::errorText(3), QStringLiteral("Das Archiv kann nicht gelesen werden."));
        QCOMPARE(TBackupFile::errorText(4), QStringLiteral("Das Archiv kann nicht geschrieben werden."));
        QCOMPARE(TBackupFile::errorText(5),
                 QStringLiteral("Das Archiv hat ein unbekanntes Format oder ist beschädigt."));
        QCOMPARE(TBackupFile::errorText(6),
                 QStringLiteral("Die Daten im Archiv können nicht entpackt werden."));
        QCOMPARE(TBackupFile::errorText(7),
                 QStringLiteral("Die temporäre Datei für die Liste der Dateien kann nicht angelegt werden."));
        QCOMPARE(TBackupFile::needDiskText(2),
                 QStringLiteral("Legen Sie den Datenträger 2 ein und klicken Sie auf OK, um fortzufahren."));
    }

    // The sizes sit around the block size of 16384: one byte less, exactly one block, and one byte
    // more, which needs a second block of a single byte. The 70000 random bytes take five blocks
    // that deflate cannot shrink.
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("level");
        QTest::newRow("empty") << QByteArray() << int(clFastest);
        QTest::newRow("1 byte") << QByteArray("x") << int(clFastest);
        QTest::newRow("16383") << textBytes(16383) << int(clFastest);
        QTest::newRow("16384") << textBytes(16384) << int(clFastest);
        QTest::newRow("16385") << textBytes(16385) << int(clFastest);
        QTest::newRow("incompressible") << randomBytes(70000, 7) << int(clFastest);
        // Without compression this takes both storage forms: the full block goes in raw, the
        // remaining byte as a zlib stream, as layoutStoredBlocksAndIdList checks in detail.
        QTest::newRow("none 16385") << textBytes(16385) << int(clNone);
        QTest::newRow("default") << textBytes(100000) << int(clDefault);
        QTest::newRow("max") << textBytes(100000) << int(clMax);
    }
    void roundTrip() {
        QFETCH(QByteArray, data);
        QFETCH(int, level);
        TempProgramFolder pf(TempProgramFolder::Empty);
        const QString src = pf.path() + "src/Daten.DB";
        writeFile(src, data, kDate);
        TBackupFile b;
        ErrorLog log;
        log.attach(b);
        b.setCompressionLevel(TCompressionLevel(level));
        // One component runs the backup and then the restore, so the counts checked after each
        // call also show that a new run starts counting afresh.
        QVERIFY(b.Backup({src}, pf.path() + "a.SBK"));
        QCOMPARE(b.FileCount(), 1);
        QCOMPARE(b.FilesDone(), 1);
        QCOMPARE(b.TotalSize(), data.size());
        QVERIFY(b.Restore(pf.path() + "a.SBK", pf.path() + "out"));
        QCOMPARE(b.FilesDone(), 1);
        // The archive keeps names in small letters, so Daten.DB comes back as daten.db where no
        // file of that name exists yet.
        QCOMPARE(readFile(pf.path() + "out/daten.db"), data);
        QCOMPARE(QFileInfo(pf.path() + "out/daten.db").lastModified(), kDate);
        QVERIFY(log.codes.isEmpty());
    }

    // A restore killed before each of its file steps: no target is ever missing, and after the
    // next start the folder is wholly old or wholly new with nothing of the run left.
    void restoreKilledAtEveryStep() {
        // The kill sweep first counts the file steps of an undisturbed restore, then repeats the
        // restore once per step, killed there, and checks the folder before and after the
        // recovery.
        TempProgramFolder pf(TempProgramFolder::FoldersOnly);
        const QStringList names = {"a.txt", "b.txt", "c.txt"};
        QStringList srcs;
        for (const QString& n : names) {
            srcs << pf.path() + "src/" + n;
            // New and old contents begin with "neu" and "alt", so three letters are enough to tell
            // which state a file is in.
            writeFile(srcs.last(), "neu " + n.toLatin1());
        }
        TBackupFile b;
        QVERIFY(b.Backup(srcs, pf.path() + "a.SBK"));
        const QString out = pf.path() + "out/";
        // The folder where a replace run keeps its records; finishReplaceRuns reads it to complete
        // or undo an interrupted run.
        const QString records = sys::replaceRecordFolder(sys::programFolder());
        // Puts the old files back. It has to run before each kill, since the recovery of the
        // previous round may have ended with the new files.
        auto setup = [&] {
            QDir(out).removeRecursively();
            for (const QString& n : names)
                writeFile(out + n, "alt " + n.toLatin1());
        };
        // Uses a fresh component each time, so no state of a killed run carries over into the
        // next. The result is not looked at, because a killed run has none to trust.
        auto run = [&] {
            TBackupFile r;
            r.Restore(pf.path() + "a.SBK", out);
        };
        // Reduces the folder to the set of states in it: one element means all files agree, two
        // mean old and new are mixed. A missing file adds "<mi" as a state of its own.
        auto contents = [&] {
            QSet<QByteArray> kinds;
            for (const QString& n : names)
                kinds << readFile(out + n).left(3);
            return kinds;
        };
        setup();
        // Step 0 kills nothing: the restore runs to its end, as the check for "neu" confirms, and
        // the number of steps it took comes back.
        const int steps = testsupport::runKilledAt(run, 0);
        // More steps than files shows that the sweep reaches the work around the replacements too,
        // not just one step per file.
        QVERIFY2(steps > names.size(), qPrintable(QString::number(steps)));
        QCOMPARE(contents(), QSet<QByteArray>{"neu"});
        for (int k = 1; k <= steps; ++k) {
            setup();
            // Getting k back proves that the run was stopped at this step and did not finish
            // before it.
            QCOMPARE(testsupport::runKilledAt(run, k), k);
            // Checked before the recovery on purpose: even between the kill and the next start
            // each name must lead to a file, old or new.
            for (const QString& n : names)
                QVERIFY2(QFileInfo(out + n).isFile(), qPrintable(QString("step %1: %2").arg(k).arg(n)));
            // Does what the program's next start would do with the records of the interrupted run.
            sys::finishReplaceRuns(records);
            QVERIFY2(contents().size() == 1, qPrintable(QString("step %1: mixed").arg(k)));
            // Folders and hidden entries are listed as well, so a leftover of either kind breaks
            // the comparison. It also rules out that all three files are missing, which would pass
            // the check for a single state.
            QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot,
                                         QDir::Name),
                     names);
            QCOMPARE(QDir(records).entryList(QDir::Files | QDir::Hidden), QStringList());
        }
    }

    // An archive holding a name the file system refuses (300 characters): the restore is refused
    // before any file is replaced, and neither it nor the next two starts leave a side file, a
    // record or a lock.
    void nameTheFileSystemRefusesLeavesNothing() {
        TempProgramFolder pf(TempProgramFolder::FoldersOnly);
        const QString out = pf.path() + "out/";
        writeFile(out + "kurz.txt", "alt kurz");
        // With its ending the name has 304 characters, while common file systems allow 255 in one
        // path component.
        const QByteArray lang = QByteArray(300, 'l') + ".txt";
        Bytes a;
        // The acceptable file comes first. A restore that replaced files as it met them would
        // already have changed kurz.txt by the time it reached the long name. The total of 16 is
        // correct, twice eight bytes, so the sizes give no reason to refuse.
        a.header("T", 16, 2).entry("c:\\x\\kurz.txt").tag().zblock("neu kurz").i32(0);
        a.entry("c:\\x\\" + lang).tag().zblock("neu lang").i32(0).i32(0);
        writeFile(pf.path() + "lang.SBK", a.b);
        const QString records = sys::replaceRecordFolder(sys::programFolder());
        TBackupFile b;
        ErrorLog log;
        log.attach(b);
        QVERIFY(!b.Restore(pf.path() + "lang.SBK", out));
        // Said as a file that cannot be written there, not as a damaged archive.
        QCOMPARE(log.codes, QList<int>{TBackupFile::errWriteFile});
        QCOMPARE(log.texts,
                 QStringList{QStringLiteral("Die Datei „%1“ kann nicht angelegt werden, weil ihr Name "
                                            "länger ist, als das Dateisystem erlaubt. Es wurde keine "
                                            "Datei verändert; verwenden Sie einen kürzeren Dateinamen.")
                                 .arg(QDir::toNativeSeparators(out + lang))});
        // Round 0 looks at the folder straight after the refused restore, rounds 1 and 2 after one
        // and two recoveries. The second shows that the first left nothing that a later start
        // would act on.
        for (int start = 0; start <= 2; ++start) {
            if (start > 0) sys::finishReplaceRuns(records);
            QCOMPARE(readFile(out + "kurz.txt"), QByteArray("alt kurz"));
            QCOMPARE(allFiles(out), QStringList{"kurz.txt"});
            QCOMPARE(QDir(records).entryList(QDir::Files | QDir::Hidden), QStringList());
        }
    }

    // Several files with their dates, the id list, ReadInfo.
    void severalFilesWithIdList() {
        TempProgramFolder pf(TempProgramFolder::Empty);
        // All times have even seconds, including 58 and 2 at the edges of a day, so they can be
        // compared exactly after the two-second rounding.
        const QList<QPair<QString, QDateTime>> files = {
            {"Vereine.DB", QDateTime(QDate(2004, 8, 1), QTime(9, 0, 0))},
            {"Spieler.DB", QDateTime(QDate(2011, 2, 28), QTime(23, 59, 58))},
            {"Platz.DB", QDateTime(QDate(2026, 12, 1), QTime(0, 0, 2))}};
        QStringList list;
        qint64 total = 0;
        for (int i = 0; i < files.size(); ++i) {
            // The middle file is random and its neighbours are text, so one archive holds poorly
            // and well compressible entries side by side.
            const QByteArray data = i == 1 ? randomBytes(40000, 3) : textBytes(30000 + i);
            writeFile(pf.path() + "Stamm/" + files[i].first, data, files[i].second);
            list << pf.path() + "Stamm/" + files[i].first;
            total += data.size();
        }
        TBackupFile b;
        b.setBackupTitle(QStringLiteral("Sicherung Übersicht"));
        b.setSaveFileID(true);
        QVERIFY(b.Backup(list, pf.path() + "Komplett.SBK"));
        QCOMPARE(b.FileCount(), 3);
        QCOMPARE(b.FilesDone(), 3);

        // A fresh component, so title, count and sizes can come only from the archive and not from
        // what the backup run still remembers.
        TBackupFile r;
        QStringList ids;
        // The file was written as Komplett.SBK; opening it as komplett.sbk shows that the archive
        // is looked up ignoring case. The umlaut checks the conversion of the title both ways.
        QCOMPARE(r.ReadInfo(pf.path() + "komplett.sbk", &ids), QStringLiteral("Sicherung Übersicht"));
        QCOMPARE(r.FileCount(), 3);
        QCOMPARE(ids.size(), 3);
        qint64 idLen = 0;
        for (int i = 0; i < files.size(); ++i) {
            // A line of the id list is the stored name, a tab, the packed date, an equals sign and
            // the size. The date is printed as a signed number, so from 2044 on, when the top bit
            // of the year is set, it would be negative.
            const QString line = TBackupFile::storedName(list[i]) + "\t" +
                                 QString::number(qint32(TBackupFile::toDosDateTime(files[i].second))) + "=" +
                                 QString::number(QFileInfo(list[i]).size());
            QCOMPARE(ids[i], line);
            QVERIFY(ids[i].startsWith("c:\\"));
            // The list is stored with CR and LF after each line, which ReadInfo strips; the two
            // bytes count in its stored length.
            idLen += line.toLatin1().size() + 2;
        }
        // The total covers the id list as an entry of its own, whereas the file count above stays
        // at three.
        QCOMPARE(r.TotalSize(), total + idLen);

        r.setRestoreFullPath(true);
        QVERIFY(r.Restore(pf.path() + "Komplett.SBK", pf.path() + "back"));
        QCOMPARE(r.FilesDone(), 3); // the id list is never written
        // Turns the stored folder back into a local path and drops its leading slash, so that it
        // can be put below the restore target.
        const QString rel = TBackupFile::localFromStored(TBackupFile::storedName(pf.path() + "Stamm")).mid(1);
        for (int i = 0; i < files.size(); ++i) {
            const QString out = pf.path() + "back/" + rel + "/" + files[i].first.toLower();
            QCOMPARE(readFile(out), readFile(list[i]));
            QCOMPARE(QFileInfo(out).lastModified(), files[i].second);
        }
        QCOMPARE(allFiles(pf.path() + "back").size(), 3);
    }

    // A tiny archive, checked field by field.
    void goldenLayout() {
        // Reads the archive strictly in order, so one missing or additional field shifts all later
        // comparisons.
        TempProgramFolder pf(TempProgramFolder::Empty);
        const QString src = pf.path() + "Plan/PlanID.DB";
        const QByteArray data = "hello hello hello hello";
        writeFile(src, data, kDate);
        const QString empty = pf.path() + "Plan/leer.txt";
        writeFile(empty, QByteArray(), kDate);
        TBackupFile b;
        b.setBackupTitle(QStringLiteral("Titel"));
        QVERIFY(b.Backup({src, empty}, pf.path() + "g.SBK"));

        Reader r{readFile(pf.path() + "g.SBK")};
        QCOMPARE(r.str(), QByteArray("Titel"));
        // The total counts unpacked bytes: 23 for the text and nothing for the empty file.
        QCOMPARE(r.i32(), qint32(data.size())); // total
        QCOMPARE(r.i32(), 2);                   // file count
        QCOMPARE(r.str(), text_of(TBackupFile::storedName(src)));
        // Checks storedName() itself, since comparing the archive with its result alone would
        // accept any wrong rule used by both: small letters and backslashes.
        QVERIFY(text_of(TBackupFile::storedName(src)).endsWith("\\plan\\planid.db"));
        QCOMPARE(r.i32(), qint32(0x50AA645C));
        QCOMPARE(r.bytes(4), QByteArray("EC2\0", 4));
        const qint32 n = r.i32();
        // A positive length means that a compressed block follows.
        QVERIFY(n > 0);
        const QByteArray z = r.bytes(n);
        QCOMPARE(quint8(z.at(0)), quint8(0x78)); // zlib header, deflate with a 32 KB window
        QCOMPARE(inflateBlock(z), data);
        QCOMPARE(r.i32(), 0); // end block
        // The empty file: tag and end block only.
        QCOMPARE(r.str(), text_of(TBackupFile::storedName(empty)));
        QCOMPARE(r.i32(), qint32(0x50AA645C));
        QCOMPARE(r.bytes(4), QByteArray("EC2\0", 4));
        QCOMPARE(r.i32(), 0);
        // The trailer stands where the next name length would be; zero there means that no further
        // entry follows.
        QCOMPARE(r.i32(), 0); // trailer
        QVERIFY(r.atEnd());
    }

    // clNone: full blocks raw, a shorter last block as a zlib stream; the id list comes first.
    void layoutStoredBlocksAndIdList() {
        TempProgramFolder pf(TempProgramFolder::Empty);
        const QString src = pf.path() + "x.bin";
        // One full block and 100 bytes more, so both forms that clNone produces occur in the same
        // entry.
        const QByteArray data = textBytes(16384 + 100);
        writeFile(src, data, kDate);
        TBackupFile b;
        b.setCompressionLevel(clNone);
        b.setSaveFileID(true);
        QVERIFY(b.Backup({src}, pf.path() + "n.SBK"));
        Reader r{readFile(pf.path() + "n.SBK")};
        // No title was set; it is still written, as a bare length of zero.
        QCOMPARE(r.str(), QByteArray());
        const QByteArray idLine = text_of(TBackupFile::storedName(src)) + "\t" +
                                  QByteArray::number(qint32(0x50AA645C)) + "=16484\r\n";
        // The total includes the bytes of the id list, but the count on the next line leaves it
        // out: it says 1 although two entries follow. Readers of the format must keep the two
        // apart.
        QCOMPARE(r.i32(), qint32(data.size() + idLine.size()));
        QCOMPARE(r.i32(), 1);
        QCOMPARE(r.str(), QByteArray("FILE:LIST"));
        // The value is not compared, but it must be read to bring the position to the tag.
        r.i32(); // date of the id list
        QCOMPARE(r.bytes(4), QByteArray("EC2\0", 4));
        // The list is far shorter than a block, so it is a zlib stream even with compression
        // switched off.
        const qint32 idn = r.i32();
        QVERIFY(idn > 0);
        QCOMPARE(inflateBlock(r.bytes(idn)), idLine);
        QCOMPARE(r.i32(), 0);
        QCOMPARE(r.str(), text_of(TBackupFile::storedName(src)));
        QCOMPARE(r.i32(), qint32(0x50AA645C));
        QCOMPARE(r.bytes(4), QByteArray("EC2\0", 4));
        // The full block is stored raw, hence the negative length.
        QCOMPARE(r.i32(), -16384);
        QCOMPARE(r.bytes(16384), data.left(16384));
        // The last 100 bytes are positive again: only a full block is stored raw here.
        const qint32 last = r.i32();
        QVERIFY(last > 0);
        QCOMPARE(inflateBlock(r.bytes(last)), data.mid(16384));
        // Two zeros in a row with different meanings: the first ends the blocks of this entry, the
        // second the list of entries.
        QCOMPARE(r.i32(), 0);
        QCOMPARE(r.i32(), 0);
        QVERIFY(r.atEnd());
    }

    // The expected lists also fix the order: within a mask the names are sorted ignoring case, so
    // NoDot follows c.txt, and the contents of a subfolder come after those of its parent.
    void fileListExpansion_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("mask ignores case") << QStringList{"dir/*.db"} << QStringList{"dir/A.DB", "dir/b.db"};
        QTest::newRow("*.* matches names without dot")
            << QStringList{"dir/*.*"} << QStringList{"dir/A.DB", "dir/b.db", "dir/c.txt", "dir/NoDot"};
        // Both the folder name and the switch are in the other case here, so neither may be
        // compared by exact spelling.
        QTest::newRow("subfolders") << QStringList{"DIR/*.* /S"}
                                    << QStringList{"dir/A.DB",  "dir/b.db",     "dir/c.txt",
                                                   "dir/NoDot", "dir/sub/D.DB", "dir/sub/e.txt"};
        QTest::newRow("no subfolders without /s") << QStringList{"dir/*.txt"} << QStringList{"dir/c.txt"};
        // The same files are reached by name, by a name in another case, and by two masks. Each
        // stays where it first appeared, and the later hits add only what is new.
        QTest::newRow("stored once") << QStringList{"dir/A.DB", "dir/a.db", "dir/*.db", "dir/*.* /s"}
                                     << QStringList{"dir/A.DB",  "dir/b.db",     "dir/c.txt",
                                                    "dir/NoDot", "dir/sub/D.DB", "dir/sub/e.txt"};
        // Single names are taken in the order given and not sorted: c.txt stays ahead of A.DB.
        QTest::newRow("list order kept")
            << QStringList{"dir/c.txt", "dir/A.DB"} << QStringList{"dir/c.txt", "dir/A.DB"};
        QTest::newRow("question mark") << QStringList{"dir/?.db"} << QStringList{"dir/A.DB", "dir/b.db"};
        // A mask without hits and a name that does not exist are no errors: the backup succeeds
        // and makes an archive with no files.
        QTest::newRow("nothing") << QStringList{"dir/*.xyz", "dir/missing.db"} << QStringList{};
        // The mask matches just Arch.SBK, the archive being written, so nothing is left to store.
        QTest::newRow("the archive's own name") << QStringList{"dir/*.sbk"} << QStringList{};
    }
    void fileListExpansion() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        TempProgramFolder pf(TempProgramFolder::Empty);
        for (const char* f :
             {"dir/A.DB", "dir/b.db", "dir/c.txt", "dir/NoDot", "dir/sub/D.DB", "dir/sub/e.txt"})
            writeFile(pf.path() + f, "data");
        // The archive of an earlier run lies where this one goes.
        writeFile(pf.path() + "dir/Arch.SBK", "earlier archive");
        // The lines are relative in the table because the temporary folder is known only here; a
        // trailing /S is kept as part of the line.
        QStringList abs;
        for (const QString& l : lines)
            abs << pf.path() + l;
        TBackupFile b;
        b.setSaveFileID(true);
        // The archive lies in the searched folder and is never stored in itself.
        QVERIFY(b.Backup(abs, pf.path() + "dir/Arch.SBK"));
        QCOMPARE(b.FileCount(), expected.size());
        QStringList ids;
        // The id list serves as the witness of what was stored and in which order.
        b.ReadInfo(pf.path() + "dir/Arch.SBK", &ids);
        QStringList got;
        // The stored name is the part before the first tab.
        for (const QString& id : ids)
            got << TBackupFile::localFromStored(id.section('\t', 0, 0));
        // The expected names take the same way through the stored form, so both sides are in small
        // letters and differ only if other files or another order were stored.
        QStringList want;
        for (const QString& e : expected)
            want << TBackupFile::localFromStored(TBackupFile::storedName(pf.path() + e));
        QCOMPARE(got, want);
        // Restore writes the files but never the id list; an empty archive restores nothing.
        QVERIFY(b.Restore(pf.path() + "dir/Arch.SBK", pf.path() + "out"));
        QCOMPARE(b.FilesDone(), expected.size());
    }

    void threeVolumes() {
        TempProgramFolder pf(TempProgramFolder::Empty);
        // Random data of 3,500,000 bytes does not shrink, so with 1,440,000 bytes per volume two
        // are too few and three are enough.
        const QList<QPair<QString, qsizetype>> files = {
            {"a.bin", 1000000}, {"b.bin", 2000000}, {"c.bin", 500000}};
        QStringList list;
        for (int i = 0; i < files.size(); ++i) {
            writeFile(pf.path() + "src/" + files[i].first, randomBytes(files[i].second, quint32(i + 1)),
                      kDate);
            list << pf.path() + "src/" + files[i].first;
        }
        TBackupFile b;
        b.setMaxSize(1440000);
        QList<int> asked;
        // The handler leaves its last parameter alone, which means going on.
        b.OnNeedDisk = [&](TBackupFile&, quint16 id, bool&) { asked << id; };
        ErrorLog log;
        log.attach(b);
        QDir().mkpath(pf.path() + "disk");
        QVERIFY(b.Backup(list, pf.path() + "disk/x.SBK"));
        // The first volume is not asked for; requests begin with number 2.
        QCOMPARE(asked, (QList<int>{2, 3}));
        QVERIFY(log.codes.isEmpty());
        const QStringList vols = {"disk/x.SBK", "disk/x.002", "disk/x.003"};
        QCOMPARE(allFiles(pf.path() + "disk"), (QStringList{"x.002", "x.003", "x.SBK"}));
        for (int v = 0; v < 3; ++v) {
            const QByteArray vol = readFile(pf.path() + vols[v]);
            QVERIFY2(vol.size() <= 1440000, qPrintable(vols[v]));
            if (v < 2) {
                // A full volume closes the current segment with an end block and then names its
                // successor in a pseudo-entry that has a name but no date: after the first volume
                // this is NEXT:DISK002.
                Bytes tail;
                tail.i32(0).str("NEXT:DISK00" + QByteArray::number(v + 2));
                QVERIFY(vol.endsWith(tail.b));
            } else {
                // The last volume ends like any single archive, with the end block and the
                // trailer.
                QVERIFY(vol.endsWith(Bytes().i32(0).i32(0).b));
            }
            if (v > 0) // a continuation starts with a segment, no header
                QVERIFY(vol.startsWith("EC2"));
        }

        TBackupFile r;
        QList<int> restoreAsked;
        // Restoring asks for the same volumes in the same order, although all of them already lie
        // in one folder.
        r.OnNeedDisk = [&](TBackupFile&, quint16 id, bool&) { restoreAsked << id; };
        QVERIFY(r.Restore(pf.path() + "disk/x.SBK", pf.path() + "out"));
        QCOMPARE(restoreAsked, (QList<int>{2, 3}));
        QCOMPARE(r.FilesDone(), 3);
        for (const QString& f : list) {
            const QString out = pf.path() + "out/" + QFileInfo(f).fileName();
            QCOMPARE(readFile(out), readFile(f));
            QCOMPARE(QFileInfo(out).lastModified(), kDate);
        }
    }

    // A missing volume: the request repeats until the user gives up; no error, no success.
    void missingVolume() {
        TempProgramFolder pf(TempProgramFolder::Empty);
        // 60000 random bytes against a limit of 40000 give exactly two volumes, so v.002 is the
        // one to remove.
        writeFile(pf.path() + "a.bin", randomBytes(60000, 5));
        TBackupFile b;
        b.setMaxSize(40000);
        b.OnNeedDisk = [](TBackupFile&, quint16, bool&) {};
        QVERIFY(b.Backup({pf.path() + "a.bin"}, pf.path() + "v.SBK"));
        QVERIFY(QFile::remove(pf.path() + "v.002"));
        int asked = 0;
        ErrorLog log;
        log.attach(b);
        b.OnNeedDisk = [&](TBackupFile&, quint16 id, bool& cont) {
            QCOMPARE(int(id), 2);
            // Leaving the flag alone twice repeats the request for the same volume; the third
            // answer ends the run.
            if (++asked == 3) cont = false;
        };
        QVERIFY(!b.Restore(pf.path() + "v.SBK", pf.path() + "out"));
        QCOMPARE(asked, 3);
        QVERIFY(log.codes.isEmpty());
        // The file begun in the first volume does not stay half written.
        QCOMPARE(b.FilesDone(), 0);
        // Only the source and the first volume remain: no file below out, not even under a
        // temporary name.
        QCOMPARE(allFiles(pf.path()), (QStringList{"a.bin", "v.SBK"}));
        // Without a handler and without a prompt service the next volume is never offered.
        b.OnNeedDisk = nullptr;
        QVERIFY(!b.Restore(pf.path() + "v.SBK", pf.path() + "out"));
    }

    // No room for a block: each volume gets a tag, an end block and the pseudo-entry, for as long as
    // volumes are supplied.
    void volumeWithoutRoom() {
        TempProgramFolder pf(TempProgramFolder::Empty);
        writeFile(pf.path() + "a.bin", "abc");
        TBackupFile b;
        // The file has three bytes, yet none of it fits: the room kept free is measured by what a
        // block may need at most, not by what this one takes.
        b.setMaxSize(16484);
        int asked = 0;
        // Requests for volumes 2 and 3 are granted, the one for volume 4 is refused, which ends
        // the run without an error.
        b.OnNeedDisk = [&](TBackupFile&, quint16, bool& cont) { cont = ++asked < 3; };
        ErrorLog log;
        log.attach(b);
        QVERIFY(!b.Backup({pf.path() + "a.bin"}, pf.path() + "t.SBK"));
        QCOMPARE(asked, 3);
        QVERIFY(log.codes.isEmpty());
        const QByteArray second = readFile(pf.path() + "t.002");
        // The whole content of the second volume: the entry is continued with a tag, closed
        // without a block, and passed on to volume 3.
        QCOMPARE(second, Bytes().tag().i32(0).str("NEXT:DISK003").b);
    }

    void restoreModes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("target"); // 0 missing, 1 older, 2 same date, 3 newer
        QTest::addColumn<bool>("restored");
        // The position in this list is cast to TRestoreMode in the test, so the names must stay in
        // the order of the enumeration.
        const char* names[] = {"rmAll", "rmNoOverwrite", "rmNewer", "rmExisting", "rmExistingNewer"};
        const char* states[] = {"missing", "older", "same", "newer"};
        // One row per mode, one column per state of the target. In the third row, for example,
        // rmNewer writes when the target is missing or older than the archived file, but not when
        // the dates are equal.
        const bool table[5][4] = {{true, true, true, true},
                                  {true, false, false, false},
                                  {true, true, false, false},
                                  {false, true, true, true},
                                  {false, true, false, false}};
        for (int m = 0; m < 5; ++m)
            for (int s = 0; s < 4; ++s)
                QTest::addRow("%s %s", names[m], states[s]) << m << s << table[m][s];
    }
    void restoreModes() {
        QFETCH(int, mode);
        QFETCH(int, target);
        QFETCH(bool, restored);
        TempProgramFolder pf(TempProgramFolder::Empty);
        writeFile(pf.path() + "src/f.txt", "archived", kDate);
        TBackupFile b;
        QVERIFY(b.Backup({pf.path() + "src/f.txt"}, pf.path() + "m.SBK"));
        const QString out = pf.path() + "out/f.txt";
        // An hour to either side is far beyond the two-second rounding of the stored date. For
        // state 0 no file is made at all.
        if (target > 0)
            writeFile(out, "present", kDate.addSecs(target == 1 ? -3600 : target == 2 ? 0 : 3600));
        b.setRestoreMode(TRestoreMode(mode));
        // A file passed over because of the mode is no failure: the restore still succeeds and
        // merely counts no file.
        QVERIFY(b.Restore(pf.path() + "m.SBK", pf.path() + "out"));
        QCOMPARE(b.FilesDone(), restored ? 1 : 0);
        QCOMPARE(readFile(out), restored ? QByteArray("archived")
                                         : (target > 0 ? QByteArray("present") : QByteArray("<missing>")));
    }

    // The backup window's way: no target folder, the handler chooses the target by folder name.
    void restoreHandlerChoosesTarget() {
        TempProgramFolder pf(TempProgramFolder::Empty);
        writeFile(pf.path() + "Spielplan/Spielplan.DB", "plan", kDate);
        writeFile(pf.path() + "Stamm/Vereine.DB", "clubs", kDate);
        writeFile(pf.path() + "Stamm/Skip.DB", "skip", kDate);
        TBackupFile b;
        b.setSaveFileID(true);
        // Masks for two folders store three files; the id list comes along but is not counted.
        QVERIFY(b.Backup({pf.path() + "Spielplan/*.*", pf.path() + "Stamm/*.*"}, pf.path() + "k.SBK"));
        // Without a target folder every file goes back to its stored path, found ignoring case.
        writeFile(pf.path() + "Stamm/Vereine.DB", "changed");
        b.setRestoreFullPath(true);
        QVERIFY(b.Restore(pf.path() + "k.SBK", QString()));
        QCOMPARE(b.FilesDone(), 3);
        QCOMPARE(readFile(pf.path() + "Stamm/Vereine.DB"), QByteArray("clubs"));
        // Three sources and the archive. A fourth plus one would mean that a file was written
        // beside the original under its small-letter name.
        QCOMPARE(allFiles(pf.path()).size(), 4);

        QStringList seen;
        QList<qint32> dates;
        // The name and the last flag are passed by reference: the handler redirects a file by
        // changing the one and skips it by clearing the other.
        b.OnRestoreFile = [&](TBackupFile&, QString& name, qint32 fa, bool& doRestore) {
            seen << name;
            dates << fa;
            const QString folder = QFileInfo(name).path();
            // Compares just the end of the folder name: the last six letters of Spielplan are
            // "elplan". Everything else goes to the other folder.
            const QString sub =
                folder.right(6).compare("elplan", Qt::CaseInsensitive) == 0 ? "Neu/Plan/" : "Neu/Stamm/";
            // With no target folder given, the new name has to lie within the program folder.
            name = sys::programFolder() + sub + QFileInfo(name).fileName();
            doRestore = !name.endsWith("skip.db", Qt::CaseInsensitive);
        };
        QVERIFY(b.Restore(pf.path() + "k.SBK", QString()));
        // The handler is asked once per file, including the one it then skips, and is not asked
        // about the id list.
        QCOMPARE(seen.size(), 3);
        QCOMPARE(dates, (QList<qint32>{qint32(0x50AA645C), qint32(0x50AA645C), qint32(0x50AA645C)}));
        QCOMPARE(b.FilesDone(), 2);
        // The names carry the spelling of the existing files although the archive holds small
        // letters: the handler was given the path already resolved against the disk.
        QCOMPARE(allFiles(pf.path() + "Neu"), (QStringList{"Plan/Spielplan.DB", "Stamm/Vereine.DB"}));
    }

    void restoreFullPath() {
        TempProgramFolder pf(TempProgramFolder::Empty);
        Bytes a;
        // Built by hand because the stored path must be known exactly; a backup would store the
        // path of the temporary folder.
        a.header("T", 4, 1).entry("c:\\prog\\spielplan\\planid.db").tag().zblock("plan").i32(0).i32(0);
        writeFile(pf.path() + "f.SBK", a.b);
        TBackupFile b;
        b.setRestoreFullPath(true);
        // The drive is dropped and the remaining folders are created below the target.
        QVERIFY(b.Restore(pf.path() + "f.SBK", pf.path() + "x"));
        QCOMPARE(readFile(pf.path() + "x/prog/spielplan/planid.db"), QByteArray("plan"));
        // Existing folders are reused in their spelling.
        QDir().mkpath(pf.path() + "y/Prog/Spielplan");
        // The trailing slash on the target makes no difference.
        QVERIFY(b.Restore(pf.path() + "f.SBK", pf.path() + "y/"));
        QCOMPARE(readFile(pf.path() + "y/Prog/Spielplan/planid.db"), QByteArray("plan"));
        // Without RestoreFullPath the bare file name.
        b.setRestoreFullPath(false);
        QVERIFY(b.Restore(pf.path() + "f.SBK", pf.path() + "z"));
        QCOMPARE(allFiles(pf.path() + "z"), QStringList{"planid.db"});
    }

    // Each row gives a stored name, whether its folders are used, and whether a target folder is
    // passed. Without full path only the last part of the name counts, so the same name can be
    // accepted in one row and refused in the next.
    void pathConfinement_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("fullPath");
        QTest::addColumn<bool>("withTarget");
        QTest::addColumn<QString>("expected"); // below the target (or program folder); empty = refused
        QTest::newRow("dotdot reduced to name")
            << QByteArray("c:\\a\\..\\..\\zz_evil.txt") << false << true << QString("zz_evil.txt");
        QTest::newRow("dotdot full path")
            << QByteArray("c:\\a\\..\\..\\zz_evil.txt") << true << true << QString();
        QTest::newRow("relative dotdot") << QByteArray("..\\..\\zz_evil.txt") << true << true << QString();
        // The last part is itself "..", so reducing the path to a bare name does not help and the
        // entry is refused.
        QTest::newRow("only dotdot") << QByteArray("c:\\..") << false << true << QString();
        // "<abs>" stands for a folder of the test's own, given as an absolute path.
        QTest::newRow("absolute unix")
            << QByteArray("<abs>/zz_evil.txt") << true << true << QString("<abs>/zz_evil.txt");
        QTest::newRow("absolute unix name")
            << QByteArray("<abs>/zz_evil.txt") << false << true << QString("zz_evil.txt");
        // With no target the program folder is the boundary, and this path leads elsewhere.
        QTest::newRow("outside program folder")
            << QByteArray("c:\\tmp\\zz_evil.txt") << true << false << QString();
        QTest::newRow("dotdot no target") << QByteArray("..\\zz_evil.txt") << true << false << QString();
        QTest::newRow("control character") << QByteArray("c:\\a\\zz\x01.txt") << false << true << QString();
    }
    void pathConfinement() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, fullPath);
        QFETCH(bool, withTarget);
        QFETCH(QString, expected);
        TempProgramFolder pf(TempProgramFolder::Empty);
        // The program folder lies one level inside the temporary folder. A name such as
        // ..\..\zz_evil.txt, taken from prog/target, would land beside it and still be seen by the
        // listing below.
        const QString root = pf.path() + "prog/";
        sys::setProgramFolderOverride(root);
        QDir().mkpath(root + "target");
        const QString abs = pf.path() + "abs";
        // The table cannot know the temporary path, so it is filled in here: with its leading
        // slash in the stored name, and without it in the expected place, which is relative to the
        // target.
        stored.replace("<abs>", abs.toUtf8());
        expected.replace("<abs>", abs.mid(1));
        Bytes a;
        a.header("T", 4, 1).entry(stored).tag().zblock("evil").i32(0).i32(0);
        writeFile(pf.path() + "e.SBK", a.b);
        TBackupFile b;
        ErrorLog log;
        log.attach(b);
        b.setRestoreFullPath(fullPath);
        const QString target = withTarget ? root + "target" : QString();
        const bool ok = b.Restore(pf.path() + "e.SBK", target);
        // The folder the file must stay in: the target if there is one, otherwise the program
        // folder.
        const QString base = withTarget ? root + "target/" : root;
        if (expected.isEmpty()) {
            QVERIFY(!ok);
            // The refusal is reported through OnError and a false result, not by an exception, and
            // nothing but the archive is on the disk.
            QCOMPARE(log.codes, QList<int>{1});
            QCOMPARE(log.texts, QStringList{"Eine Datei kann nicht gelesen werden."});
            QCOMPARE(allFiles(pf.path()), QStringList{"e.SBK"});
        } else {
            QVERIFY(ok);
            QCOMPARE(readFile(base + expected), QByteArray("evil"));
            QCOMPARE(allFiles(pf.path()).size(), 2);
        }
        // Holds for all rows, including those where the file was restored: the absolute place
        // itself stays untouched.
        QVERIFY(!QFile::exists(abs + "/zz_evil.txt"));
    }

    // A handler cannot send a file outside the folder it belongs in either.
    void handlerCannotLeaveTarget() {
        TempProgramFolder pf(TempProgramFolder::Empty);
        writeFile(pf.path() + "src/f.txt", "x");
        TBackupFile b;
        QVERIFY(b.Backup({pf.path() + "src/f.txt"}, pf.path() + "h.SBK"));
        b.OnRestoreFile = [&](TBackupFile&, QString& name, qint32, bool&) {
            // The text begins with the target folder and still leads out of it, so comparing
            // beginnings would accept it; the path has to be resolved first.
            name = pf.path() + "target/../outside.txt";
        };
        ErrorLog log;
        log.attach(b);
        QVERIFY(!b.Restore(pf.path() + "h.SBK", pf.path() + "target"));
        QCOMPARE(log.codes, QList<int>{1});
        QVERIFY(!QFile::exists(pf.path() + "outside.txt"));
    }

    // A block starts with a flag byte: 0x80 means the rest is stored as it is, 0 that it is
    // packed. Packed data is led by a control word of two bytes, highest bit first, with one bit
    // per item: 0 for a literal byte, 1 for a copy or a run.
    void legacyDecoder_data() {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QByteArray>("expected"); // "<corrupt>" for a rejected block
        // The string is split because a hexadecimal escape takes in all hex digits after it;
        // written together, "abc" would become part of the number.
        QTest::newRow("stored") << QByteArray("\x80"
                                              "abc")
                                << QByteArray("abc");
        // Nothing stored is a valid block of length 0, to be told from the -1 of a corrupt one.
        QTest::newRow("stored flag only") << QByteArray("\x80") << QByteArray();
        // Offset 0 marks a run: the next two bytes hold the length less 16, then comes the byte to
        // repeat. Zero therefore gives 16 times x. The largest value, 0x0fff, gives 4095 + 16 =
        // 4111 in the next row.
        QTest::newRow("run of 16") << QByteArray("\x00\x80\x00\x00\x00\x00x", 7) << QByteArray(16, 'x');
        QTest::newRow("longest run") << QByteArray("\x00\x80\x00\x00\x0f\xff", 6) + "r"
                                     << QByteArray(4111, 'r');
        // 0x4000 means one literal, then a copy. In 00 1f the upper twelve bits are the offset 1,
        // the lower four the length less 3, so 15 + 3 = 18. The copy reads bytes it has just
        // written, and z occurs 19 times in all.
        QTest::newRow("copy offset 1 length 18")
            << QByteArray("\x00\x40\x00z\x00\x1f", 6) << QByteArray(19, 'z');
        // After the literals a and b, 00 24 copies 4 + 3 = 7 bytes from two back. Source and
        // target overlap, so the copy must go byte by byte from the front.
        QTest::newRow("copy repeats pattern") << QByteArray("\x00\x30\x00"
                                                            "ab\x00\x24",
                                                            7)
                                              << QByteArray("ababababa");
        // One control word covers 16 items. The first announces sixteen literals, so a second one
        // must be read before the q.
        QByteArray seventeen("\x00\x00\x00", 3);
        seventeen += "abcdefghijklmnop";
        seventeen += QByteArray("\x00\x00", 2) + "q";
        QTest::newRow("new control word after 16 items") << seventeen << QByteArray("abcdefghijklmnopq");
        // The first item already refers one byte back while nothing has been written yet.
        QTest::newRow("copy before start")
            << QByteArray("\x00\x80\x00\x00\x1f", 5) << QByteArray("<corrupt>");
        // One byte has been written, but the copy reaches two back; the check must use the current
        // position and not just ask for a non-empty output.
        QTest::newRow("copy past start") << QByteArray("\x00\x40\x00z\x00\x2f", 6) << QByteArray("<corrupt>");
        // A copy takes two bytes and only one is there.
        QTest::newRow("truncated copy") << QByteArray("\x00\x80\x00\x05", 4) << QByteArray("<corrupt>");
        // The length of the run is complete, but the byte to repeat is missing.
        QTest::newRow("truncated run")
            << QByteArray("\x00\x80\x00\x00\x00\x00", 6) << QByteArray("<corrupt>");
        // The flag is followed by just one of the control word's two bytes.
        QTest::newRow("missing control word") << QByteArray("\x00\x80", 2) << QByteArray("<corrupt>");
        // Eight runs of 4111 bytes make 32888, more than the output may hold. Each run is valid by
        // itself, so the limit has to be checked against the sum while decoding.
        QByteArray overrun("\x00\xff\x00", 3);
        for (int i = 0; i < 8; ++i)
            overrun += QByteArray("\x00\x0f\xff", 3) + "r";
        QTest::newRow("output overrun") << overrun << QByteArray("<corrupt>");
    }
    void legacyDecoder() {
        QFETCH(QByteArray, block);
        QFETCH(QByteArray, expected);
        // The decoder is not told how large the output is; it relies on the caller to provide
        // kLegacyBufSize bytes.
        QByteArray out(TBackupFile::kLegacyBufSize, '\0');
        const int n = TBackupFile::decodeLzrw1kh(reinterpret_cast<const uchar*>(block.constData()),
                                                 int(block.size()), reinterpret_cast<uchar*>(out.data()));
        // Corrupt blocks are recognised by the result -1 alone; what may already have been written
        // to the buffer is not looked at.
        if (expected == "<corrupt>")
            QCOMPARE(n, -1);
        else
            QCOMPARE(out.left(n), expected);
    }

    // A legacy segment inside an archive: chunks are decoded in turn, skipped by reading.
    void legacySegment() {
        TempProgramFolder pf(TempProgramFolder::Empty);
        // A stored chunk and a packed one, a run of 16 exclamation marks. With the four bytes of
        // the second file they give the header's total: 6 + 16 + 4 = 26.
        const QByteArray c1 = QByteArray("\x80") + "Hallo ";
        const QByteArray c2 = QByteArray("\x00\x80\x00\x00\x00\x00!", 7);
        Bytes a;
        a.header("alt", 26, 2).entry("c:\\alt\\eins.txt").raw(QByteArray("ECS\0", 4));
        // The legacy segment states its whole length first. The 8 is for the length fields of the
        // two chunks: 7 + 7 + 8 = 22.
        a.i32(qint32(c1.size() + c2.size() + 8)).str(c1).str(c2);
        // The next entry follows directly: a legacy segment is bounded by its length and has no
        // end block.
        a.entry("c:\\alt\\zwei.txt").tag().zblock("zwei").i32(0).i32(0);
        writeFile(pf.path() + "l.SBK", a.b);
        TBackupFile b;
        QVERIFY(b.Restore(pf.path() + "l.SBK", pf.path() + "out"));
        QCOMPARE(b.FilesDone(), 2);
        QCOMPARE(readFile(pf.path() + "out/eins.txt"), QByteArray("Hallo ") + QByteArray(16, '!'));
        QCOMPARE(readFile(pf.path() + "out/zwei.txt"), QByteArray("zwei"));
        // Skipped: both already exist.
        b.setRestoreMode(rmNoOverwrite);
        // Passing over the legacy entry must end exactly at the next name, or the second entry
        // could not be read and the restore would fail.
        QVERIFY(b.Restore(pf.path() + "l.SBK", pf.path() + "out"));
        QCOMPARE(b.FilesDone(), 0);
    }

    // Damage shows in one of two ways, and each row names the one it expects: an exception with a
    // text, or a false result with a code sent to OnError. Mode 0 restores everything; mode 4
    // needs an existing target, so here it skips the entry.
    void corruptInput_data() {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("thrown"); // text of the error that ends Restore, or empty
        QTest::addColumn<int>("code");       // code reported through OnError, or 0
        const QByteArray name = "c:\\x\\data.txt";
        // The lambda hands back a copy although the chain ends in a reference to a temporary,
        // because an undeclared return type drops the reference. Declaring it as a reference would
        // leave it dangling.
        auto good = [&]() { return Bytes().header("T", 4, 1).entry(name).tag(); };
        const QByteArray valid = good().zblock("data").i32(0).i32(0).b;
        QTest::newRow("empty file") << QByteArray() << 0 << QString("Das Archiv kann nicht gelesen werden.")
                                    << 0;
        // The title takes five bytes, so the cut falls after the first byte of the total.
        QTest::newRow("truncated header")
            << valid.left(6) << 0 << QString("Das Archiv kann nicht gelesen werden.") << 0;
        QTest::newRow("negative title length")
            << Bytes().i32(-5).i32(0).i32(0).b << 0 << QString("Das Archiv kann nicht gelesen werden.") << 0;
        // The first four letters are read as the length of the title, which gives a number far
        // beyond the size of the file.
        QTest::newRow("other file type") << QByteArray("SQLite format 3\0", 16) + QByteArray(200, '\0') << 0
                                         << QString("Das Archiv kann nicht gelesen werden.") << 0;
        // The header is intact here, so the fault counts as a bad format and not as an archive
        // that cannot be read.
        QTest::newRow("huge name length")
            << Bytes().header().i32(0x7fffffff).b << 0
            << QString("Das Archiv hat ein unbekanntes Format oder ist beschädigt.") << 0;
        QTest::newRow("no trailer") << valid.left(valid.size() - 4) << 0
                                    << QString("Das Archiv kann nicht gelesen werden.") << 0;
        // One byte over the largest block. The data is really there, so the refusal must come from
        // the limit and not from the end of the file.
        QTest::newRow("block too long")
            << good().i32(16385).raw(QByteArray(16385, 'a')).i32(0).i32(0).b << 0 << QString() << 1;
        QTest::newRow("raw block too long")
            << good().i32(-16385).raw(QByteArray(16385, 'a')).i32(0).i32(0).b << 0 << QString() << 1;
        // INT_MIN has no positive counterpart, so the length must be rejected before its sign is
        // turned.
        QTest::newRow("lowest block length") << good().i32(INT_MIN).i32(0).i32(0).b << 0 << QString() << 1;
        QTest::newRow("zlib garbage") << good().str("garbage!").i32(0).i32(0).b << 0 << QString() << 6;
        // The packed block is tiny and passes the length check; it exceeds the limit only while
        // being unpacked, which is why the code differs from that of a block stored too long.
        QTest::newRow("zlib over 16384")
            << good().zblock(QByteArray(20000, 'z')).i32(0).i32(0).b << 0 << QString() << 6;
        // Length field and data agree, but the zlib stream in it stops early.
        QTest::newRow("zlib cut short")
            << good().str(zlibBlock(textBytes(5000)).left(30)).i32(0).i32(0).b << 0 << QString() << 6;
        // 100 bytes are announced and three follow, then the file ends.
        QTest::newRow("truncated block") << good().i32(-100).raw("abc").b << 0 << QString() << 1;
        // The tag has four bytes, so the first zero of the following number completes it.
        QTest::newRow("foreign tag") << Bytes().header().entry(name).raw("XYZ").i32(0).i32(0).b << 0
                                     << QString() << 1;
        // The segment length of 40004 fits its chunk of 40000 plus the length field, so nothing
        // but the size of the chunk is wrong.
        QTest::newRow("legacy chunk overrun") << Bytes()
                                                     .header()
                                                     .entry(name)
                                                     .raw(QByteArray("ECS\0", 4))
                                                     .i32(40004)
                                                     .i32(40000)
                                                     .raw(QByteArray(40000, 'a'))
                                                     .i32(0)
                                                     .b
                                              << 0 << QString() << 1;
        // The lengths are right, 4 + 5 = 9; the fault lies inside the chunk, a copy that reaches
        // before the start of the output.
        QTest::newRow("legacy item overrun") << Bytes()
                                                    .header()
                                                    .entry(name)
                                                    .raw(QByteArray("ECS\0", 4))
                                                    .i32(9)
                                                    .str(QByteArray("\x00\x80\x00\x00\x1f", 5))
                                                    .i32(0)
                                                    .b
                                             << 0 << QString() << 1;
        // The same faults met while the entry is skipped (rmExisting, target missing).
        QTest::newRow("skipped foreign tag")
            << Bytes().header().entry(name).raw("XYZ").i32(0).i32(0).b << 4
            << QString("Das Archiv hat ein unbekanntes Format oder ist beschädigt.") << 0;
        // Skipping does not unpack anything, yet it has to check the lengths, since they lead it
        // to the next entry. Here the fault is thrown instead of being sent to OnError.
        QTest::newRow("skipped block too long")
            << good().i32(16385).raw(QByteArray(16385, 'a')).i32(0).i32(0).b << 4
            << QString("Das Archiv hat ein unbekanntes Format oder ist beschädigt.") << 0;
        QTest::newRow("skipped truncated block")
            << good().i32(-100).raw("abc").b << 4 << QString("Das Archiv kann nicht gelesen werden.") << 0;
        QTest::newRow("skipped legacy overrun")
            << Bytes()
                   .header()
                   .entry(name)
                   .raw(QByteArray("ECS\0", 4))
                   .i32(40004)
                   .i32(40000)
                   .raw(QByteArray(40000, 'a'))
                   .i32(0)
                   .b
            << 4 << QString("Das Archiv hat ein unbekanntes Format oder ist beschädigt.") << 0;
        // What follows NEXT:DISK must be a number; letters are a format error and must not lead to
        // a request for a volume.
        QTest::newRow("bad volume name")
            << Bytes().header().str("NEXT:DISKabc").b << 0
            << QString("Das Archiv hat ein unbekanntes Format oder ist beschädigt.") << 0;
    }
    void corruptInput() {
        QFETCH(QByteArray, archive);
        QFETCH(int, mode);
        QFETCH(QString, thrown);
        QFETCH(int, code);
        TempProgramFolder pf(TempProgramFolder::Empty);
        writeFile(pf.path() + "c.SBK", archive);
        TBackupFile b;
        ErrorLog log;
        log.attach(b);
        b.setRestoreMode(TRestoreMode(mode));
        QString caught;
        // Starts as true, so in the rows without an exception the false must really come from
        // Restore.
        bool ok = true;
        try {
            ok = b.Restore(pf.path() + "c.SBK", pf.path() + "out");
        } catch (const TBackupFile::Error& e) {
            caught = e.message();
        }
        QCOMPARE(caught, thrown);
        // Also checked after an exception: a component that stayed busy would refuse all later
        // runs.
        QVERIFY(!b.Busy());
        if (thrown.isEmpty()) {
            // Exactly one error is reported; a second message for the same fault would break the
            // comparison.
            QVERIFY(!ok);
            QCOMPARE(log.codes, QList<int>{code});
            QCOMPARE(log.texts, QStringList{TBackupFile::errorText(code)});
        } else {
            // An exception replaces the report, so the user is not told twice.
            QVERIFY(log.codes.isEmpty());
        }
        // Nothing lands anywhere but the target folder.
        for (const QString& f : allFiles(pf.path()))
            QVERIFY2(f == "c.SBK" || f.startsWith("out/"), qPrintable(f));
    }

    // The sizes an archive states hold what it may write: a header claiming 100 bytes does not
    // unpack 172 KB, and sizes beyond the free space are refused before anything is written.
    void statedSizes_data() {
        // Each row is a complete archive without format errors, so only the stated sizes decide
        // whether it is accepted.
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QString>("thrown"); // empty: the archive restores
        const QByteArray data = randomBytes(172 * 1024, 7);
        // Takes the archive by value, adds one segment in raw blocks and returns the result. The
        // 176128 bytes give ten full blocks and one of 12288.
        auto blocks = [](Bytes b, const QByteArray& d) {
            b.tag();
            for (qsizetype i = 0; i < d.size(); i += TBackupFile::kBlockSize)
                b.rawBlock(d.mid(i, TBackupFile::kBlockSize));
            return b.i32(0);
        };
        // The segment of an id list without its name and date, to be put after an entry called
        // FILE:LIST.
        auto ids = [](const QByteArray& lines) { return Bytes().tag().rawBlock(lines).i32(0).b; };
        const QByteArray a = "c:\\x\\a.db", bn = "c:\\x\\b.db";
        const qint32 n = qint32(data.size());
        // The reference case: the total is exactly the sum of both files, so a limit that is one
        // byte too strict would fail here.
        QTest::newRow("exact sizes") << blocks(Bytes().header("T", n + 5, 2).entry(a), data)
                                            .entry(bn)
                                            .tag()
                                            .rawBlock("12345")
                                            .i32(0)
                                            .i32(0)
                                            .b
                                     << QString();
        QTest::newRow("header claims 100 bytes")
            << blocks(Bytes().header("T", 100, 1).entry(a), data).i32(0).b
            << QString("Eine Datei im Archiv ist größer, als das Archiv angibt.");
        // The list states 10 bytes for a file that has 176128, while the header's total is right.
        // Only a check per file can notice. The entry for b comes first, so a valid file precedes
        // the oversized one.
        const QByteArray list = a + "\t0=10\r\n" + bn + "\t0=5\r\n";
        QTest::newRow("id list claims 10 bytes")
            << blocks(Bytes()
                          .header("T", n + 5 + qint32(list.size()), 2)
                          .entry("FILE:LIST")
                          .raw(ids(list))
                          .entry(bn)
                          .tag()
                          .rawBlock("12345")
                          .i32(0)
                          .entry(a),
                      data)
                   .i32(0)
                   .b
            << QString("Eine Datei im Archiv ist größer, als das Archiv angibt.");
        // The number still fits into 64 bits, so it is read as a size and not lost to an overflow.
        // The header claims just 100 bytes, so the sizes of the list must count against the free
        // space as well.
        const QByteArray huge = a + "\t0=999999999999999999\r\n";
        QTest::newRow("stated sizes beyond the free space")
            << blocks(Bytes().header("T", 100, 1).entry("FILE:LIST").raw(ids(huge)).entry(a), "abc").i32(0).b
            << QString("Für die Dateien des Archivs ist auf dem Datenträger nicht genug Platz.");
    }
    void statedSizesOfLargestTotal_data() {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<qint64>("free"); // bytes free on the target's volume
        QTest::addColumn<int>("code");    // 0: the archive restores
        // Three full blocks, small enough to be written quickly while the header claims the
        // largest possible total.
        const QByteArray data = randomBytes(3 * TBackupFile::kBlockSize, 9);
        auto blocks = [&](Bytes b) {
            b.tag();
            for (qsizetype i = 0; i < data.size(); i += TBackupFile::kBlockSize)
                b.rawBlock(data.mid(i, TBackupFile::kBlockSize));
            return b.i32(0);
        };
        auto ids = [](const QByteArray& lines) { return Bytes().tag().rawBlock(lines).i32(0).b; };
        const QByteArray a = "c:\\x\\a.db", bn = "c:\\x\\b.db";
        // 8 GB, well above the 2 GB the total stands for. The factor is widened first, since 8
        // shifted by 30 does not fit into 32 bits.
        const qint64 lots = qint64(8) << 30;
        // The largest total stands for 2 GB or more: it is no licence to write without bound.
        QTest::newRow("largest total, no room for 2 GB")
            << blocks(Bytes().header("T", INT_MAX, 1).entry(a)).i32(0).b << qint64(1)
            << int(TBackupFile::errNoSpace);
        QTest::newRow("largest total, room for it")
            << blocks(Bytes().header("T", INT_MAX, 1).entry(a)).i32(0).b << lots << 0;
        // The list names only the other file with 5 bytes, so a is larger than all the list
        // allows, even though the header's total and the free space would admit it.
        const QByteArray small = bn + "\t0=5\r\n";
        QTest::newRow("largest total, id list states 5 bytes in all")
            << blocks(Bytes().header("T", INT_MAX, 2).entry("FILE:LIST").raw(ids(small)).entry(a)).i32(0).b
            << lots << int(TBackupFile::errTooLarge);
        // A list with the true size takes the place of the vague total, and the archive restores.
        const QByteArray exact = a + "\t0=" + QByteArray::number(data.size()) + "\r\n";
        QTest::newRow("largest total, id list states the sizes")
            << blocks(Bytes().header("T", INT_MAX, 1).entry("FILE:LIST").raw(ids(exact)).entry(a)).i32(0).b
            << lots << 0;
    }
    void statedSizesOfLargestTotal() {
        QFETCH(QByteArray, archive);
        QFETCH(qint64, free);
        QFETCH(int, code);
        TempProgramFolder pf(TempProgramFolder::Empty);
        writeFile(pf.path() + "c.SBK", archive);
        // Replaces the query for free space for all components, as the hook is static; the path is
        // ignored. No disk of a particular size is needed.
        TBackupFile::FreeSpace = [free](const QString&) { return free; };
        TBackupFile b;
        int caught = 0;
        bool ok = false;
        try {
            ok = b.Restore(pf.path() + "c.SBK", pf.path() + "out");
        } catch (const TBackupFile::Error& e) {
            caught = e.code();
        }
        // Taken back before the first check, because a failed check leaves the function at once
        // and would pass the false disk size on to later tests.
        TBackupFile::FreeSpace = nullptr;
        QCOMPARE(caught, code);
        if (code == 0) {
            QVERIFY(ok);
            // The size is enough to show that all three blocks arrived.
            QCOMPARE(readFile(pf.path() + "out/a.db").size(), 3 * TBackupFile::kBlockSize);
        } else {
            // The refused archive leaves no file behind, also none begun under another name.
            QCOMPARE(allFiles(pf.path()), QStringList{"c.SBK"});
        }
    }

    // A target that does not take the data (its open, a write or the sync fails; full, failing or
    // without rights): the run reports a file that cannot be written, naming it and the cause,
    // never an unreadable one, and the target folder is as it was.
    void failedWriteIsSaidAsSuch_data() {
        QTest::addColumn<int>("call");
        QTest::addColumn<int>("err");
        QTest::addColumn<bool>("scratch");
        QTest::addColumn<QString>("cause");
        // Beside a target folder the run first records its side files (one open and one write
        // of the record): the faults begin after them.
        const QString voll =
            QStringLiteral("Der Datenträger ist voll. Schaffen Sie Platz und versuchen Sie es erneut.");
        const QString sonst = QStringLiteral(
            "Der Datenträger ist voll oder nicht beschreibbar. Prüfen Sie den Platz und die Zugriffsrechte.");
        const QString rechte =
            QStringLiteral("Sie haben dort keine Schreibrechte. Prüfen Sie die Zugriffsrechte.");
        // Test columns need a type Qt Test knows, so the calls travel as numbers and are cast back
        // in the test.
        const int open = int(text::FileCall::Open), write = int(text::FileCall::Write),
                  sync = int(text::FileCall::Sync);
        // The cause in the message follows the system's error number: no rights, disk full, or the
        // general wording for an I/O error.
        QTest::newRow("open refused") << open << EACCES << false << rechte;
        QTest::newRow("write, disk full") << write << ENOSPC << false << voll;
        QTest::newRow("write, I/O error") << write << EIO << false << sonst;
        QTest::newRow("scratch: open, disk full") << open << ENOSPC << true << voll;
        QTest::newRow("scratch: write, I/O error") << write << EIO << true << sonst;
        QTest::newRow("scratch: sync, I/O error") << sync << EIO << true << sonst;
    }
    void failedWriteIsSaidAsSuch() {
        QFETCH(int, call);
        QFETCH(int, err);
        QFETCH(bool, scratch);
        QFETCH(QString, cause);
        // The number of the call at which the fault begins. Beside a target folder the first open
        // and the first write belong to the record, so the second is the one meant. A scratch
        // restore and the sync call start at 1.
        const int first = scratch || call == int(text::FileCall::Sync) ? 1 : 2;
        TempProgramFolder pf(TempProgramFolder::Empty);
        const QString out = pf.path() + "out/";
        writeFile(out + "eins.db", "alt eins", kDate);
        // The total of 100 is well above the 16 bytes held, so the size check cannot be what stops
        // the run.
        const QByteArray archive = Bytes()
                                       .header("T", 100, 2)
                                       .entry("c:\\x\\eins.db")
                                       .tag()
                                       .zblock("neu eins")
                                       .i32(0)
                                       .entry("c:\\x\\zwei.db")
                                       .tag()
                                       .rawBlock("neu zwei")
                                       .i32(0)
                                       .i32(0)
                                       .b;
        writeFile(pf.path() + "c.SBK", archive);
        TBackupFile b;
        b.setRestoreToScratch(scratch);
        ErrorLog log;
        log.attach(b);
        bool ok = true;
        {
            // The inner block ends the fault before the checks, which open and read files
            // themselves.
            testsupport::FileFault fault(text::FileCall(call), err, first);
            ok = b.Restore(pf.path() + "c.SBK", out);
        }
        QVERIFY(!ok);
        QCOMPARE(log.codes, QList<int>{TBackupFile::errWriteFile});
        // The message is built with the component's own ErrorFile(); the next check pins that name
        // to the first file, so a wrong name cannot pass on both sides.
        QCOMPARE(log.texts, QStringList{QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden. %2")
                                            .arg(QDir::toNativeSeparators(b.ErrorFile()), cause)});
        QCOMPARE(b.ErrorFile(), out + "eins.db");
        // The system's error number is kept as it was when the call failed, not replaced by that
        // of some later cleanup call.
        QCOMPARE(b.ErrorCause(), err);
        // The promise of an unchanged folder is tested only for a normal target.
        if (!scratch) {
            QCOMPARE(allFiles(out), QStringList{"eins.db"});
            QCOMPARE(readFile(out + "eins.db"), QByteArray("alt eins"));
        }
    }

    // A restore that is refused, fails or is cancelled part-way leaves every file of the target
    // folder as it was: the files written before the fault are not kept, the old ones not replaced.
    void failedRestoreLeavesTarget_data() {
        QTest::addColumn<QByteArray>("second"); // the segment of the second entry, after its tag
        QTest::addColumn<QString>("thrown");
        // A positive code is expected through OnError, 0 means that none is reported, and -1 marks
        // the one row that must succeed.
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("cancel");
        // The end block of the second entry's segment and the trailer, for rows where the archive
        // itself goes on correctly after the fault.
        const QByteArray end = Bytes().i32(0).i32(0).b;
        QTest::newRow("cut short") << Bytes().i32(-100).raw("abc").b << QString() << 1 << false;
        QTest::newRow("bad zlib block") << Bytes().str("garbage!").b + end << QString() << 6 << false;
        QTest::newRow("block too long")
            << Bytes().i32(16385).raw(QByteArray(16385, 'a')).b + end << QString() << 1 << false;
        // The block is valid by itself, but with the 16 bytes before it exceeds the header's total
        // of 100.
        QTest::newRow("over the header's total")
            << Bytes().rawBlock(QByteArray(16000, 'b')).b + end
            << QString("Eine Datei im Archiv ist größer, als das Archiv angibt.") << 0 << false;
        // All three files are complete when the fault appears, so none may be put in place before
        // the trailer has been read.
        QTest::newRow("no trailer") << Bytes().rawBlock("neu").i32(0).b
                                    << QString("Das Archiv kann nicht gelesen werden.") << 0 << false;
        // The same bytes as in the last row; here only the handler stops the run.
        QTest::newRow("cancelled") << Bytes().rawBlock("neu").b + end << QString() << 0 << true;
        QTest::newRow("whole") << Bytes().rawBlock("neu").b + end << QString() << -1 << false;
    }
    void failedRestoreLeavesTarget() {
        QFETCH(QByteArray, second);
        QFETCH(QString, thrown);
        QFETCH(int, code);
        QFETCH(bool, cancel);
        TempProgramFolder pf(TempProgramFolder::Empty);
        const QString out = pf.path() + "out/";
        writeFile(out + "x/eins.db", "alt eins", kDate);
        writeFile(out + "x/zwei.db", "alt zwei", kDate);
        // Not part of the archive; it shows that a failed run, and a successful one too, leaves
        // other files alone.
        writeFile(out + "lassen.txt", "bleibt");
        // The entry under test comes last, after one that replaces a file and one that needs a new
        // folder, so both kinds of work have to be undone.
        const QByteArray archive = Bytes()
                                       .header("T", 100, 3)
                                       .entry("c:\\x\\eins.db")
                                       .tag()
                                       .zblock("neu eins")
                                       .i32(0)
                                       .entry("c:\\x\\neu\\drei.db")
                                       .tag()
                                       .rawBlock("neu drei")
                                       .i32(0)
                                       .entry("c:\\x\\zwei.db")
                                       .tag()
                                       .raw(second)
                                       .b;
        writeFile(pf.path() + "c.SBK", archive);
        // Describes each file by path, content and time. The time reveals a file that was
        // rewritten with its old content.
        auto snapshot = [&] {
            QStringList r;
            for (const QString& f : allFiles(pf.path()))
                r << f + "=" + readFile(pf.path() + f) + "@" +
                         QFileInfo(pf.path() + f).lastModified().toString(Qt::ISODate);
            return r;
        };
        const QStringList before = snapshot();
        TBackupFile b;
        b.setRestoreFullPath(true);
        ErrorLog log;
        log.attach(b);
        int blocks = 0;
        if (cancel)
            b.OnProgress = [&](TBackupFile& s, const QString&, int, bool&) {
                // Each entry has a single block, so the third call belongs to zwei.db, when the
                // two others have already been unpacked.
                if (++blocks == 3) s.Cancel();
            };
        QString caught;
        bool ok = false;
        try {
            ok = b.Restore(pf.path() + "c.SBK", out);
        } catch (const TBackupFile::Error& e) {
            caught = e.message();
        }
        QCOMPARE(caught, thrown);
        if (code < 0) {
            QVERIFY(ok);
            QCOMPARE(readFile(out + "x/eins.db"), QByteArray("neu eins"));
            QCOMPARE(readFile(out + "x/neu/drei.db"), QByteArray("neu drei"));
            QCOMPARE(readFile(out + "x/zwei.db"), QByteArray("neu"));
            QCOMPARE(readFile(out + "lassen.txt"), QByteArray("bleibt"));
            // Three files from the archive and the untouched one; any side file would raise the
            // number.
            QCOMPARE(allFiles(out).size(), 4);
            return;
        }
        QVERIFY(!ok);
        QCOMPARE(log.codes, code ? QList<int>{code} : QList<int>{});
        // Compares the whole temporary folder, so leftovers beside the target are found too.
        QCOMPARE(snapshot(), before);
        QVERIFY(!QFileInfo::exists(out + "x/neu")); // the folder it made is gone again
        // Files unpacked before the fault do not count, because they were not kept.
        QCOMPARE(b.FilesDone(), 0);
    }

    void statedSizes() {
        QFETCH(QByteArray, archive);
        QFETCH(QString, thrown);
        TempProgramFolder pf(TempProgramFolder::Empty);
        writeFile(pf.path() + "c.SBK", archive);
        TBackupFile b;
        ErrorLog log;
        log.attach(b);
        QString caught;
        int code = 0;
        bool ok = false;
        try {
            ok = b.Restore(pf.path() + "c.SBK", pf.path() + "out");
        } catch (const TBackupFile::Error& e) {
            caught = e.message();
            code = e.code();
        }
        QCOMPARE(caught, thrown);
        // The size errors end the run by an exception, so OnError stays silent.
        QVERIFY(log.codes.isEmpty());
        if (thrown.isEmpty()) {
            QVERIFY(ok);
            QCOMPARE(readFile(pf.path() + "out/a.db").size(), 172 * 1024);
            QCOMPARE(readFile(pf.path() + "out/b.db"), QByteArray("12345"));
        } else {
            // The rows do not say which of the two codes they expect; the text compared above
            // already settles it.
            QVERIFY(code == TBackupFile::errTooLarge || code == TBackupFile::errNoSpace);
            // Nothing of the refused archive lands, not even the file before the oversized one.
            QCOMPARE(allFiles(pf.path()), QStringList{"c.SBK"});
        }
    }

    void readInfoErrors() {
        TempProgramFolder pf(TempProgramFolder::Empty);
        TBackupFile b;
        ErrorLog log;
        log.attach(b);
        // Filled beforehand so that a list left over from an earlier call can be told from a new
        // one.
        QStringList ids{"stale"};
        // A missing archive is an ordinary answer here, an empty title and no error; the window
        // can ask without checking first.
        QCOMPARE(b.ReadInfo(pf.path() + "missing.SBK", &ids), QString());
        QVERIFY(log.codes.isEmpty());
        writeFile(pf.path() + "bad.SBK", QByteArray("SQLite format 3\0", 16));
        QCOMPARE(b.ReadInfo(pf.path() + "bad.SBK", &ids), QString());
        // The same foreign file is reported as an unknown format here, while Restore says that the
        // archive cannot be read.
        QCOMPARE(log.codes, QList<int>{5});
        QCOMPARE(log.texts, QStringList{"Das Archiv hat ein unbekanntes Format oder ist beschädigt."});
        // A broken id list.
        log.codes.clear();
        writeFile(pf.path() + "ids.SBK",
                  Bytes().header("Titel", 5, 1).entry("FILE:LIST").tag().str("junk").b);
        // The title has been read before the broken list is met, so it is still returned; the
        // error is reported beside it, and the old entries of the list are gone.
        QCOMPARE(b.ReadInfo(pf.path() + "ids.SBK", &ids), QStringLiteral("Titel"));
        QCOMPARE(log.codes, QList<int>{5});
        QVERIFY(ids.isEmpty());
        // Without a list the first entry is not read.
        log.codes.clear();
        // Without a list to fill, reading stops after the header, so the junk behind it goes
        // unnoticed and count and total are still right.
        QCOMPARE(b.ReadInfo(pf.path() + "ids.SBK", nullptr), QStringLiteral("Titel"));
        QCOMPARE(b.FileCount(), 1);
        QCOMPARE(b.TotalSize(), 5);
        QVERIFY(log.codes.isEmpty());
    }

    void backupErrors() {
        TempProgramFolder pf(TempProgramFolder::Empty);
        writeFile(pf.path() + "f.txt", "x");
        TBackupFile b;
        ErrorLog log;
        log.attach(b);
        // Backup does not create the folder for the archive; a missing one is a write error.
        QVERIFY(!b.Backup({pf.path() + "f.txt"}, pf.path() + "no/such/folder/a.SBK"));
        QCOMPARE(log.codes, QList<int>{4});
        QCOMPARE(log.texts, QStringList{"Das Archiv kann nicht geschrieben werden."});
        QVERIFY(!b.Busy());
        // Without a handler the error goes to the error box the application installed.
        QString boxed;
        // The box is static and refers to a local variable, so it has to be removed again before
        // this test ends.
        TBackupFile::DefaultErrorBox = [&](const QString& t) { boxed = t; };
        b.OnError = nullptr;
        QVERIFY(!b.Backup({pf.path() + "f.txt"}, pf.path() + "no/such/folder/a.SBK"));
        TBackupFile::DefaultErrorBox = nullptr;
        QCOMPARE(boxed, QStringLiteral("Das Archiv kann nicht geschrieben werden."));
    }

    // A file that grew after the list was made (a table written meanwhile) would be stored cut to
    // its listed size: the run fails, and the older archive of that name stays whole.
    void grownFileFailsTheRun() {
        TempProgramFolder pf(TempProgramFolder::Empty);
        const QString a = pf.path() + "a.db", z = pf.path() + "z.db";
        // 40000 bytes make three blocks, so the progress handler runs during this file, before the
        // second one is read.
        writeFile(a, textBytes(40000));
        writeFile(z, "12345");
        TBackupFile b;
        QVERIFY(b.Backup({a, z}, pf.path() + "g.SBK"));
        // Made without the handler, this is the older archive that the failing run must leave
        // alone.
        const QByteArray before = readFile(pf.path() + "g.SBK");
        ErrorLog log;
        log.attach(b);
        b.OnProgress = [&](TBackupFile&, const QString& f, int, bool&) {
            QFile grows(z);
            // Appends while the first file is being stored. The size of z.db was noted as 5 when
            // the list was made, so there are more bytes than the archive announces.
            if (f == a && grows.open(QIODevice::Append)) grows.write("678");
        };
        QVERIFY(!b.Backup({a, z}, pf.path() + "g.SBK"));
        QCOMPARE(log.texts, QStringList{"Eine Datei kann nicht gelesen werden."});
        QCOMPARE(readFile(pf.path() + "g.SBK"), before);
    }

    void progressAndCancel() {
        TempProgramFolder pf(TempProgramFolder::Empty);
        QStringList list;
        for (int i = 0; i < 3; ++i) {
            writeFile(pf.path() + QString("f%1.txt").arg(i), textBytes(40000));
            list << pf.path() + QString("f%1.txt").arg(i);
        }
        TBackupFile b;
        QList<QPair<QString, int>> events;
        bool busyMeanwhile = true;
        b.OnProgress = [&](TBackupFile& s, const QString& f, int pct, bool&) {
            events << qMakePair(f, pct);
            busyMeanwhile = busyMeanwhile && s.Busy();
            // A call from within a handler must return false at once. If it ran, it would write
            // other.SBK and overwrite the state of the outer run.
            if (s.Busy()) // runs never overlap on one component
                QVERIFY(!s.Backup(list, pf.path() + "other.SBK") &&
                        !s.Restore(pf.path() + "p.SBK", pf.path()));
        };
        QVERIFY(b.Backup(list, pf.path() + "p.SBK"));
        QVERIFY(busyMeanwhile && !b.Busy());
        QVERIFY(!QFile::exists(pf.path() + "other.SBK"));
        // A backup frames its blocks with two events without a file name, 0 percent before the
        // first and 100 after the last.
        QCOMPARE(events.first(), qMakePair(QString(), 0));
        QCOMPARE(events.last(), qMakePair(QString(), 100));
        QCOMPARE(events.size(), 2 + 9); // three blocks per file
        QCOMPARE(events.at(1).first, list.at(0));
        // The percentage covers the whole run, so it must not fall back when the next file begins.
        for (int i = 1; i < events.size(); ++i)
            QVERIFY(events.at(i).second >= events.at(i - 1).second);

        events.clear();
        QVERIFY(b.Restore(pf.path() + "p.SBK", pf.path() + "out"));
        // A restore has no opening event, only its nine blocks and a closing one; index 0 is
        // therefore already the first file.
        QCOMPARE(events.size(), 9 + 1);
        // While restoring, the event names the target file and not the stored name.
        QCOMPARE(events.at(0).first, pf.path() + "out/f0.txt");
        QCOMPARE(events.at(8).second, 100);

        // Cancel from the progress handler and through Cancel(): False, no message, and the older
        // archive of that name stays whole.
        const QByteArray before = readFile(pf.path() + "p.SBK");
        ErrorLog log;
        log.attach(b);
        int calls = 0;
        b.OnProgress = [&](TBackupFile&, const QString&, int, bool& cont) {
            // The first call is the opening event, so the third is the second block of the first
            // file.
            if (++calls == 3) cont = false;
        };
        QVERIFY(!b.Backup(list, pf.path() + "p.SBK"));
        QCOMPARE(readFile(pf.path() + "p.SBK"), before);
        calls = 0;
        b.OnProgress = [&](TBackupFile& s, const QString&, int, bool&) {
            // With no opening event, the fifth call is the second block of the second file.
            if (++calls == 5) s.Cancel();
        };
        QVERIFY(!b.Restore(pf.path() + "p.SBK", pf.path() + "out2"));
        QVERIFY(b.FilesDone() < 3);
        QVERIFY(log.codes.isEmpty());
        // The filter finds all names containing p.SBK, so a side file built from that name would
        // make it more than one.
        QCOMPARE(allFiles(pf.path()).filter("p.SBK").size(), 1); // no side files left behind
    }

    // Percent stays within 0..100 above 21,474,836 bytes.
    void percentForLargeArchive() {
        TempProgramFolder pf(TempProgramFolder::Empty);
        // 22 MB is 23,068,672 bytes. Multiplied by 100 this exceeds 2,147,483,647, so a percentage
        // worked out in 32 bits would overflow. Zeros keep the archive small.
        writeFile(pf.path() + "big.bin", QByteArray(22 * 1024 * 1024, '\0'));
        TBackupFile b;
        int last = -1;
        bool inRange = true;
        b.OnProgress = [&](TBackupFile&, const QString& f, int pct, bool&) {
            // Events without a file name are left out of the comparison with the previous value,
            // but their percentage must be in range too.
            inRange = inRange && pct >= 0 && pct <= 100 && (f.isEmpty() || pct >= last);
            if (!f.isEmpty()) last = pct;
        };
        QVERIFY(b.Backup({pf.path() + "big.bin"}, pf.path() + "big.SBK"));
        QVERIFY(inRange);
        QCOMPARE(last, 100);
    }

    // The name ":STREAM" stands for the stream set on the component instead of a file. The buffers
    // are the test's own and must outlive the runs that use them.
    void streams() {
        TempProgramFolder pf(TempProgramFolder::Empty);
        writeFile(pf.path() + "s.txt", "stream data", kDate);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        TBackupFile b;
        b.setWriteStream(&out);
        b.setBackupTitle("S");
        QVERIFY(b.Backup({pf.path() + "s.txt"}, ":STREAM"));
        // Writing ends before the second buffer opens the same bytes for reading.
        out.close();
        QBuffer in(&out.buffer());
        in.open(QIODevice::ReadOnly);
        b.setReadStream(&in);
        QVERIFY(b.Restore(":STREAM", pf.path() + "out"));
        QCOMPARE(readFile(pf.path() + "out/s.txt"), QByteArray("stream data"));
        // The restore has read the stream to its end, so it must be wound back before the header
        // can be read again.
        in.seek(0);
        QCOMPARE(b.ReadInfo(":STREAM", nullptr), QStringLiteral("S"));
    }

    void windows1252Names() {
        TempProgramFolder pf(TempProgramFolder::Empty);
        // The euro sign tells Windows-1252 from Latin-1, which has no such character.
        writeFile(pf.path() + "Müller €.txt", "x");
        TBackupFile b;
        QVERIFY(b.Backup({pf.path() + "Müller €.txt"}, pf.path() + "w.SBK"));
        // In the archive each character is one byte, ü as FC and the euro sign as 80, and the
        // capital M is already small.
        QVERIFY(readFile(pf.path() + "w.SBK").contains("m\xfcller \x80.txt"));
        QVERIFY(b.Restore(pf.path() + "w.SBK", pf.path() + "out"));
        QCOMPARE(allFiles(pf.path() + "out"), QStringList{"müller €.txt"});
    }

private:
    // Gives the bytes expected for a stored name. Latin-1 agrees with Windows-1252 for letters and
    // umlauts but not for characters such as the euro sign, so use it only for names without them.
    static QByteArray text_of(const QString& s) { return s.toLatin1(); }
};

// The include below belongs to the test class: a class with Q_OBJECT declared in a source file
// needs its generated code in that same file, or linking fails.
ZELTRA_TEST_MAIN(TestBackupFile)
#include "tst_archive.moc"
