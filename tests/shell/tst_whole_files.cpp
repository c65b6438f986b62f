// Every writer of a user's file under a file-size limit: the write fails part way, the old file
// stays byte for byte, and where the writer reports, the message names the file.
#include "core/backup/archive.h"
#include "core/globals.h"
#include "matchreports/graphic/jpeg_file.h"
#include "platform/net/update_list.h"
#include "platform/report/error.h"
#include "platform/report/render_model.h"
#include "platform/sys/program_folder.h"
#include "platform/sys/replace_run.h"
#include "platform/text/file_names.h"
#include "platform/text/file_writer.h"
#include "platform/text/rtf_writer.h"
#include "publishing/web/page_build.h"
#include "results/views/position_chart_logic.h"
#include "schedule/exchange/exchange_plan.h"
#include "tests/support/file_faults.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Writes `path`; true when it reports success, `error` the message it gives (empty: none).
using Writer = std::function<bool(const QString& path, QString* error)>;

// The process may write no file past `bytes` while it lives; a write beyond fails with EFBIG
// instead of killing the process.
class SizeLimit {
public:
    // Writing past the limit raises SIGXFSZ, whose default action ends the process, so the signal
    // is ignored first. It stays ignored after this object is gone. The limit covers every regular
    // file the process writes, a redirected test log included, so keep the scope around the write
    // under test and check results after it.
    explicit SizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Only the soft limit drops. The hard limit keeps its old value, because a process without
        // root may raise its soft limit again only up to the hard one, and the destructor relies
        // on that.
        rlimit l{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~SizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old{};
};

// Runs `write` as a user without rights of its own (root writes everywhere): in a child process
// that gives up root, handing back the message it got.
bool asAnotherUser(const std::function<bool()>& write, QString* error) {
    // Without root the writer can run right here, and it fills `error` directly. The result has
    // the writer's own meaning: true says the file was written.
    if (::geteuid() != 0) return write();
    int pipeFds[2];
    // A failed setup returns true, which the caller reads as "written". Its check for a failed
    // write then fails, so the case cannot pass without having run.
    if (::pipe(pipeFds) != 0) return true;
    // Buffered stdio text would be duplicated by the fork and could come out twice, so it is
    // flushed first.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        // The group goes first: once the user id is given up, the process no longer has the right
        // to change its group. Exit code 2 counts as "written" in the parent and so fails the
        // test.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        const bool ok = write();
        // The child works on its own copy of the memory. What `write` put into `error` reaches the
        // parent only through the pipe.
        const QByteArray said = error->toUtf8();
        // The exit code is turned round: 0 stands for the expected failed write, 1 for a write
        // that went through. _exit skips the exit handlers and stdio buffers inherited from the
        // parent.
        if (::write(pipeFds[1], said.constData(), size_t(said.size())) < 0) ::_exit(3);
        ::_exit(ok ? 1 : 0);
    }
    ::close(pipeFds[1]);
    // The parent has closed its own write end above, otherwise the loop would never see the end of
    // the pipe. It reads before it waits, since a child with a message larger than the pipe holds
    // would block while the parent waits for it.
    QByteArray said;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
        said.append(buf, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    *error = QString::fromUtf8(said);
    // False needs a normal exit with code 0. Codes 1, 2 and 3 and death by a signal all come back
    // as true, so a broken child is not taken for a refused write.
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Random pixels hardly compress. The 160 x 160 pixels carry three random colour bytes each, 76800
// in all, so the encoded picture stays well above the 4096 byte limit; a plain picture could fit
// below it and be saved successfully.
QImage noise() {
    QImage img(160, 160, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, QRandomGenerator::global()->generate());
    return img;
}

// The array starts uninitialized, so the loop must set each byte; the cast keeps the low eight
// bits of each random number.
QByteArray randomBytes(int n) {
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b)
        c = char(QRandomGenerator::global()->generate());
    return b;
}

} // namespace

// The macro specializes a Qt template and must stand at global scope, so the unnamed namespace is
// closed for it and opened again below. It has to come before the first use of Writer as a test
// column.
Q_DECLARE_METATYPE(Writer)

namespace {

// Every writer of a user's file, as rows: its file name, the writer, whether it reports a message.
void addWriters() {
    // The order of the columns is the order in which each row streams its values. The tests fetch
    // them by these names and types, so a change here must be made in both tests that call this
    // function.
    QTest::addColumn<QString>("name");
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<bool>("reports");
    // Nearly ten times the 4096 byte limit. The lambdas capture it by value, because QtTest runs
    // the rows after this function has returned.
    const QByteArray big(40000, 'x');
    QTest::newRow("file writer") << "a.bin" << Writer([big](const QString& p, QString* e) {
        return text::writeFile(p, big, e);
    }) << true;
    QTest::newRow("rtf") << "Text.rtf"
                         << Writer([big](const QString& p, QString* e) { return text::saveRtf(big, p, e); })
                         << true;
    // The cells of a row hold at least 22 characters ("Datei0", the 12 of the path, "1000"), so
    // 2000 rows carry 44000 or more.
    QTest::newRow("update list") << "Update.CSV" << Writer([](const QString& p, QString* e) {
        QList<QStringList> rows;
        for (int i = 0; i < 2000; ++i)
            rows << QStringList{QStringLiteral("Datei%1").arg(i), QStringLiteral("C:\\ZELTRA6\\X"),
                                QStringLiteral("1000")};
        return net::writeTabList(p, rows, e);
    }) << true;
    // This writer reports by exception. The lambda turns that into the bool and message the tests
    // expect; an exception of another type would pass through. The 200 pages are there to make the
    // file large.
    QTest::newRow("pdf") << "Liste.pdf" << Writer([](const QString& p, QString* e) {
        try {
            report::exportPdf(report::Document{QStringLiteral("Liste"), QVector<report::RenderPage>(200), {}},
                              p);
            return true;
        } catch (const report::Error& x) {
            *e = x.message();
            return false;
        }
    }) << true;
    // The message travels as the exception's what() text, which fromStdString reads as UTF-8. The
    // umlauts and quotation marks must survive that way for the comparison to hold.
    QTest::newRow("exchange file") << "Liga.PSE" << Writer([](const QString& p, QString* e) {
        exchange::Datei d;
        for (int i = 0; i < 2000; ++i)
            d.spiele << QStringList{QString::number(i), QStringLiteral("1"), QStringLiteral("2")};
        try {
            exchange::dateiSchreiben(p, d);
            return true;
        } catch (const std::runtime_error& x) {
            *e = QString::fromStdString(x.what());
            return false;
        }
    }) << true;
    // The writer gives just a bool, so the last column is false and the tests skip the message
    // check.
    QTest::newRow("chart picture") << "Chart.png" << Writer([](const QString& p, QString*) {
        return entwick::BildSpeichern(noise(), p, entwick::Bildformat::Png);
    }) << false;
    QTest::newRow("jpeg") << "Bericht.JPG" << Writer([](const QString& p, QString*) {
        return bericht::jpegSpeichern(noise(), p, 100);
    }) << false;
    // The page writer takes no path; it writes to web::SeitenDatei(). The tests therefore look up
    // that path for the name "ABC.HTML", and the two must stay in step. 3000 lines of at least 14
    // characters make 42000 or more.
    QTest::newRow("web page") << "ABC.HTML" << Writer([](const QString&, QString*) {
        QStringList zeilen;
        for (int i = 0; i < 3000; ++i)
            zeilen << QStringLiteral("<p>Zeile %1</p>").arg(i);
        return web::SeiteSchreiben(zeilen);
    }) << false;
    // The source lies beside the volume under another name, so the search for side files does not
    // count it. Its bytes are random because data that compresses well could give a volume small
    // enough to fit under the limit. Under SizeLimit the source is held to 4096 bytes as well.
    QTest::newRow("backup volume") << "Sicherung.SBK" << Writer([](const QString& p, QString*) {
        const QString src = QFileInfo(p).path() + QStringLiteral("/Daten.bin");
        QFile f(src);
        // True stands for "saved" and makes the test fail, so a source that cannot be created does
        // not look like the expected failure.
        if (!f.open(QIODevice::WriteOnly)) return true;
        f.write(randomBytes(60000));
        f.close();
        TBackupFile b;
        b.OnError = [](TBackupFile&, int, const QString&) {};
        return b.Backup({src}, p);
    }) << false;
}

// Puts `old` as the file the row writes; returns its path.
QString oldFile(const testsupport::TempProgramFolder& pf, const QString& name, const QByteArray& old) {
    // The old content has to lie where the row's writer will really write. If the file cannot be
    // opened, the path is returned all the same, and oldFileStays() then fails on it.
    const QString path = name == QLatin1String("ABC.HTML") ? web::SeitenDatei() : pf.path() + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(old);
    return path;
}

// The old file is there byte for byte, with no side file beside it.
void oldFileStays(const QString& path, const QByteArray& old) {
    // QVERIFY and QCOMPARE leave just this helper when they fail. The test is marked as failed,
    // but its caller goes on with the next statement.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), old);
    const QString name = QFileInfo(path).fileName();
    // The filter matches part of a name, so a leftover such as "a.bin.tmp" would be found beside
    // "a.bin". Hidden files are listed too, since a side file may begin with a dot.
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).filter(name),
             QStringList{name});
}

} // namespace

// The fault tests share one pattern: lay down an old file, let the fault act in an inner scope
// around the writer, then compare once the scope has lifted it. Results start as true, so a write
// that did not run cannot count as a failure.
class TestWholeFiles : public QObject {
    Q_OBJECT
private slots:
    void cutShortLeavesTheOldFile_data() { addWriters(); }

    void cutShortLeavesTheOldFile() {
        QFETCH(QString, name);
        QFETCH(Writer, writer);
        QFETCH(bool, reports);
        testsupport::TempProgramFolder pf(testsupport::TempProgramFolder::FoldersOnly);
        const QString path = name == QLatin1String("ABC.HTML") ? web::SeitenDatei() : pf.path() + name;
        const QByteArray old = "der alte Inhalt, der bleiben muss\n";
        {
            // The inner scope closes the file, so the old content has left Qt's buffer before the
            // writer starts.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        QString error;
        bool ok = true;
        {
            // The old content is 34 bytes and the new one far more than 4096, so the first blocks
            // are accepted and a later one is refused.
            SizeLimit limit(4096);
            ok = writer(path, &error);
        }
        QVERIFY(!ok);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The whole content is compared: an emptied, shortened or partly overwritten file would
        // all show here.
        QCOMPARE(f.readAll(), old);
        // No side file is left beside it.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).filter(name),
                 QStringList{name});
        // The cause must come through every layer of the writer as EFBIG; a later error code or a
        // general message would not match.
        if (reports) QCOMPARE(error, text::writeFailure(path, EFBIG));
    }

    // Every writer and the restore of an archive when the disk does not take the written blocks
    // (every sync fails): nothing is reported saved, the old file stays byte for
    // byte with no side file beside it, and where the writer reports, it says the file's sentence.
    void failedSyncLeavesTheOldFile_data() {
        // The restore is added for this test alone. It writes just three bytes, which the size
        // limit of the other test would not cut.
        addWriters();
        QTest::newRow("restore of an archive") << "Daten.txt" << Writer([](const QString& p, QString*) {
            // The source has the same file name but lies in a subfolder. Restoring into the folder
            // of `p` therefore aims at the old file, and the source is not listed as a side file.
            const QString src = QFileInfo(p).path() + QStringLiteral("/Quelle/Daten.txt");
            QDir().mkpath(QFileInfo(src).path());
            QFile f(src);
            if (!f.open(QIODevice::WriteOnly) || f.write("neu") != 3) return true;
            f.close();
            // The archive is built in memory, so this step has to succeed while file syncs fail. A
            // failed backup returns true and fails the test, which leaves the restore as the step
            // that must break.
            QBuffer archive;
            archive.open(QIODevice::WriteOnly);
            TBackupFile b;
            b.setWriteStream(&archive);
            if (!b.Backup({src}, QStringLiteral(":STREAM"))) return true;
            archive.close();
            // This buffer reads the byte array owned by `archive`, without a copy. `archive` must
            // outlive it and is closed before the reading starts.
            QBuffer in(&archive.buffer());
            in.open(QIODevice::ReadOnly);
            TBackupFile r;
            r.OnError = [](TBackupFile&, int, const QString&) {};
            r.setReadStream(&in);
            return r.Restore(QStringLiteral(":STREAM"), QFileInfo(p).path());
        }) << false;
    }
    void failedSyncLeavesTheOldFile() {
        QFETCH(QString, name);
        QFETCH(Writer, writer);
        QFETCH(bool, reports);
        testsupport::TempProgramFolder pf(testsupport::TempProgramFolder::FoldersOnly);
        const QByteArray old = "der alte Inhalt, der bleiben muss\n";
        const QString path = oldFile(pf, name, old);
        QString error;
        bool ok = true;
        {
            testsupport::FileFault fault(text::FileCall::Sync, EIO);
            ok = writer(path, &error);
            // Proves that the writer reached a sync. Without this check, a writer that failed
            // earlier for another reason would pass just as well.
            QVERIFY(fault.calls() > 0);
        }
        QVERIFY(!ok);
        oldFileStays(path, old);
        // The sentence is written out here, not taken from text::writeFailure(), so its wording is
        // tested too. EIO gets the general sentence, whereas ENOSPC has its own in
        // eachFailureHasItsOwnSentence().
        if (reports)
            QCOMPARE(error,
                     QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden. Der Datenträger ist "
                                    "voll oder nicht beschreibbar. Prüfen Sie den Platz und die "
                                    "Zugriffsrechte.\n\nEine vorhandene Datei dieses Namens ist "
                                    "unverändert.")
                         .arg(path));
        // Nor does the replace run leave a record for the next start.
        QCOMPARE(QDir(sys::replaceRecordFolder(sys::programFolder()))
                     .entryList({"*~ersetzen*"}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // The file writer says what went wrong, each cause in its own sentence naming the file, and
    // the old file stays whole.
    void eachFailureHasItsOwnSentence_data() {
        // The test body branches on this key. A new cause needs its own branch there, since an
        // unknown one falls through to a plain write with no fault.
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("said"); // after "Die Datei „PATH“ konnte nicht geschrieben werden. "
        QTest::newRow("missing folder") << "folder"
                                        << "Der Ordner ist nicht vorhanden. Prüfen Sie den Ordner.";
        QTest::newRow("full disk")
            << "full"
            << "Der Datenträger ist voll. Schaffen Sie Platz und versuchen Sie es erneut.";
        QTest::newRow("size limit")
            << "limit"
            << "Die Datei wird größer, als das System erlaubt. Schaffen Sie Platz oder wählen Sie einen "
               "anderen Ort.";
        QTest::newRow("no right to write")
            << "right"
            << "Sie haben dort keine Schreibrechte. Prüfen Sie die Zugriffsrechte.";
        // No second sentence is given, because a failed commit has a different message altogether,
        // spelled out in the test body.
        QTest::newRow("failed final commit") << "commit" << QString();
    }
    void eachFailureHasItsOwnSentence() {
        QFETCH(QString, cause);
        QFETCH(QString, said);
        QTemporaryDir dir;
        // In the "right" case another user does the writing and must be able to pass through this
        // folder, which QTemporaryDir creates for its owner alone.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
        const QString folder = dir.filePath(cause == QLatin1String("folder") ? "fehlt" : "Export");
        const QString path = folder + QStringLiteral("/Liste.CSV");
        const QByteArray old = "der alte Inhalt\n";
        if (cause != QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(folder));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
            f.close();
            // Others may write the old file itself. In the "right" case it is thus the folder
            // alone that refuses, and a writer that overwrote the old file in place would be
            // caught.
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                                    QFile::WriteOther));
        }
        const QByteArray bytes(20000, 'n');
        QString error;
        bool ok = true;
        if (cause == QLatin1String("full")) {
            // The blocks are accepted and the lack of space shows at the sync, so the writer has
            // to treat a failed sync as a failed write.
            testsupport::FileFault fault(text::FileCall::Sync, ENOSPC);
            ok = text::writeFile(path, bytes, &error);
        } else if (cause == QLatin1String("limit")) {
            SizeLimit limit(4096);
            ok = text::writeFile(path, bytes, &error);
        } else if (cause == QLatin1String("commit")) {
            // The new content is complete at this point; just the rename over the old file fails.
            testsupport::FileFault fault(text::FileCall::Rename, EBUSY);
            ok = text::writeFile(path, bytes, &error);
        } else if (cause == QLatin1String("right")) {
            // With read and execute rights alone, no new file can be created in the folder. Owner
            // and others are both set, as the writer is the owner when the test runs without root
            // and another user when it runs as root.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
            // `error` is passed twice: the lambda fills it where the write runs, and as root the
            // helper replaces the parent's copy with the text from the pipe.
            ok = asAnotherUser([&] { return text::writeFile(path, bytes, &error); }, &error);
            // The right is given back before any check can leave the test, otherwise QTemporaryDir
            // could not clear the folder without root.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else {
            ok = text::writeFile(path, bytes, &error);
        }
        QVERIFY(!ok);
        const QString shown = QDir::toNativeSeparators(path);
        if (cause == QLatin1String("commit"))
            QCOMPARE(error,
                     QStringLiteral("Die neue Fassung der Datei „%1“ ist geschrieben, konnte aber nicht an "
                                    "die Stelle der alten gesetzt werden. Prüfen Sie, ob ein anderes "
                                    "Programm die Datei sperrt, und versuchen Sie es erneut.\n\nEine "
                                    "vorhandene Datei dieses Namens ist unverändert.")
                         .arg(shown));
        else
            QCOMPARE(error, QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden. %2\n\nEine "
                                           "vorhandene Datei dieses Namens ist unverändert.")
                                .arg(shown, said));
        // No old file exists in this case. What counts is that the writer did not create the
        // missing folder.
        if (cause == QLatin1String("folder"))
            QVERIFY(!QFileInfo::exists(folder));
        else
            oldFileStays(path, old);
    }

    // A writer that streams into the device and does not look at what each write returns: the
    // failed write shows at the commit only in the file's error state, and the message still gives
    // that write's own cause.
    void ignoredWriteKeepsItsCause_data() {
        // A chunk of 40000 gives one write. A chunk of 3000 gives 14 writes, starting at 0 up to
        // 39000, and 42000 bytes in all; the refusal then falls in the middle of the series, and
        // later writes follow it.
        QTest::addColumn<int>("chunk");
        QTest::newRow("one block past the buffer") << 40000;
        QTest::newRow("small blocks") << 3000;
    }
    void ignoredWriteKeepsItsCause() {
        QFETCH(int, chunk);
        testsupport::TempProgramFolder pf(testsupport::TempProgramFolder::FoldersOnly);
        const QByteArray old = "der alte Inhalt, der bleiben muss\n";
        const QString path = oldFile(pf, QStringLiteral("Bild.png"), old);
        text::FileWriter w(path);
        QVERIFY(w.open());
        bool committed = true;
        {
            SizeLimit limit(4096);
            const QByteArray block(chunk, 'b');
            for (int written = 0; written < 40000; written += chunk)
                w.device()->write(block);
            // The commit stays under the limit, so that data still buffered meets it as well.
            committed = w.commit();
        }
        QVERIFY(!committed);
        // Read after the limit is lifted: the writer must have kept the cause of the failed write
        // itself.
        QCOMPARE(w.error(), text::writeFailure(path, EFBIG));
        oldFileStays(path, old);
    }

    // Other tests take text::writeFailure() as their expected value. The exact text is pinned
    // here, so a wrong sentence cannot agree with itself unnoticed.
    void messageNamesFileAndCause() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Liste.CSV"));
        QCOMPARE(
            text::writeFailure(path, EFBIG),
            QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden. Die Datei wird größer, als das "
                           "System erlaubt. Schaffen Sie Platz oder wählen Sie einen anderen Ort.\n\n"
                           "Eine vorhandene Datei dieses Namens ist unverändert.")
                .arg(path));
        // A folder without the right to write.
        if (::geteuid() == 0) QSKIP("root writes everywhere");
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        QString error;
        const bool ok = text::writeFile(path, "x", &error);
        // Restored before the checks, since a failing one returns at once and the folder could
        // then not be removed.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!ok);
        QVERIFY2(error.contains(
                     QStringLiteral("Sie haben dort keine Schreibrechte. Prüfen Sie die Zugriffsrechte.")),
                 qPrintable(error));
    }
};

ZELTRA_TEST_MAIN(TestWholeFiles)
#include "tst_whole_files.moc"
