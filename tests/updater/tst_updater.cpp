// The updater against a real server on 127.0.0.1: the counts it shows, installing every file
// with its date, restarting the main program, a failure in the middle, truncated and wrong-sized
// downloads that leave the old file working, and hostile lists that are refused before anything
// is fetched.
#include "platform/net/update_list.h"
#include "platform/sys/replace_run.h"
#include "platform/text/file_writer.h"
#include "tests/platform/net/http_server.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/file_faults.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"
#include "updater/installer.h"
#include "updater/start_window.h"

#include "core/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <memory>

namespace {

// A failed QVERIFY leaves only this helper: the test is marked as failed, but its next line still
// runs. An existing file is overwritten whole.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // The marker tells a file that is gone from one that is empty, and makes a comparison with the
    // expected bytes fail readably.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The size column of the update list is text, so the length is turned into digits.
QString size(const QByteArray& b) {
    return QString::number(b.size());
}

} // namespace

// Every test gets a fresh program folder and server from init, writes its update list with list(),
// and only then builds the window or the Installer that reads it. Starting the main program and
// ending the updater go to recorders, so a test can check both without a second process.
class TestUpdater : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_pf = std::make_unique<testsupport::TempProgramFolder>(testsupport::TempProgramFolder::FoldersOnly);
        m_server = std::make_unique<nettest::HttpServer>();
        // The updater takes its server from this file; a test that needs an unreachable server
        // overwrites it later.
        writeFile(ProgVerz + net::kUpdateHostFile, m_server->address().toLatin1());
        writeFile(ProgVerz + "ZELTRA6", "altes Programm");
        // The extension is in capitals here while several lists below write ".chm", so those
        // updates must find the old file despite the different case.
        writeFile(ProgVerz + "ZELTRA6.CHM", "alte Hilfe");
        writeFile(BerichteVerz + "ZT6_Tore.RPT", "alte Vorlage");
        m_started.clear();
        m_ended = 0;
        // Notes the path instead of starting anything and reports success, as a start that worked
        // would.
        updater::setProgrammStarter([this](const QString& p) {
            m_started << p;
            return true;
        });
        setUpdaterEnde([this] { ++m_ended; });
    }
    void cleanup() {
        // Both recorders capture this object, so they are taken out again before the next test
        // sets its own.
        updater::setProgrammStarter({});
        setUpdaterEnde({});
        m_server.reset();
        m_pf.reset();
    }

    void showsCountAndSizeAndTellsTheMainProgram() {
        // The two rows without a name must not count: three files remain, and their sizes give 100
        // + 20 + 3 = 123 bytes.
        list({{"Zeltra6.exe", ProgVerz + "ZELTRA6", "100", "01.01.2030"},
              {"ZELTRA6.chm", ProgVerz + "ZELTRA6.chm", "20", "01.01.2030"},
              {"ZT6_Tore.RPT", BerichteVerz + "ZT6_Tore.RPT", "3", "01.01.2030"},
              {""},
              {""}});
        // The constructor reads the list, which is why the list has to be written first and the
        // labels can be checked without showing the window.
        TStart w;
        QVERIFY(!w.beendet());
        QCOMPARE(w.windowTitle(), QString("ZELTRA 6.0 - Internet-Updates installieren"));
        QCOMPARE(w.size(), QSize(528, 195));
        QCOMPARE(w.Label1->text(), QString("Im Internet stehen 3 Dateien zum Download zur Verfügung."));
        QCOMPARE(w.Label2->text(), QString("Gesamtgröße der zu installierenden Dateien: 123 Bytes"));
        QVERIFY(w.btnUpdate->isEnabled());
        QCOMPARE(w.G->rowCount(), 3);
        QVERIFY(QFile::exists(TempVerz + net::kUpdateReadyFile));
        // Counting and adding up work from the list alone; nothing is asked of the server before
        // the button is pressed.
        QVERIFY(m_server->requests.isEmpty());
    }

    void installsEveryFileWithItsDate() {
        const QByteArray exe = "neues Programm", chm = "neue Hilfe", tore = "neue Vorlage", neu = "noch eine";
        m_server->set("/U_ZT6/ZELTRA6", exe);
        m_server->set("/U_ZT6/ZELTRA6.chm", chm);
        m_server->set("/U_ZT6/ZT6_Tore.RPT", tore);
        m_server->set("/U_ZT6/ZT6_Neu.RPT", neu);
        // The first column says "Zeltra6.exe" but the target is "ZELTRA6"; the requests checked
        // below follow the target's name. The dates come with seconds, without a time, and with
        // hours and minutes only.
        list({{"Zeltra6.exe", ProgVerz + "ZELTRA6", size(exe), "01.01.2030 10:11:12"},
              {"ZELTRA6.chm", ProgVerz + "ZELTRA6.chm", size(chm), "02.01.2030"},
              {"ZT6_Tore.RPT", BerichteVerz + "ZT6_Tore.RPT", size(tore), "03.01.2030 08:00"},
              {"ZT6_Neu.RPT", BerichteVerz + "ZT6_Neu.RPT", size(neu), "04.01.2030"}});
        TStart w;
        testsupport::showWindow(&w);
        // The answer has to be waiting before the click, since the click returns only after the
        // whole installation and its message.
        testsupport::prompts().expect("Die Updates wurden installiert.\n\nZELTRA 6.0 wird gestartet.",
                                      ui::Ok);
        testsupport::click(w.btnUpdate);
        QVERIFY(testsupport::prompts().allAnswered());
        QCOMPARE(testsupport::prompts().last().caption, QString("Internet-Updates installieren"));
        QCOMPARE(testsupport::prompts().last().icon, ui::Icon::Information);
        QCOMPARE(m_server->paths(), (QList<QByteArray>{"/U_ZT6/ZELTRA6", "/U_ZT6/ZELTRA6.chm",
                                                       "/U_ZT6/ZT6_Tore.RPT", "/U_ZT6/ZT6_Neu.RPT"}));
        QCOMPARE(readFile(ProgVerz + "ZELTRA6"), exe);
        QCOMPARE(readFile(ProgVerz + "ZELTRA6.CHM"), chm); // replaced under its own spelling
        QVERIFY(!QFile::exists(ProgVerz + "ZELTRA6.chm"));
        QCOMPARE(readFile(BerichteVerz + "ZT6_Tore.RPT"), tore);
        QCOMPARE(readFile(BerichteVerz + "ZT6_Neu.RPT"), neu);
        QCOMPARE(QFileInfo(ProgVerz + "ZELTRA6").lastModified(),
                 QDateTime(QDate(2030, 1, 1), QTime(10, 11, 12)));
        // A time without seconds counts as the full minute, so "08:00" becomes 08:00:00.
        QCOMPARE(QFileInfo(BerichteVerz + "ZT6_Tore.RPT").lastModified(),
                 QDateTime(QDate(2030, 1, 3), QTime(8, 0)));
        // init wrote the old program as an ordinary file, so the right to execute it must come
        // from the installation.
        QVERIFY(QFileInfo(ProgVerz + "ZELTRA6").isExecutable());
        // The side files begin with a dot and would not be listed without QDir::Hidden.
        QVERIFY(QDir(ProgVerz).entryList({".*~download"}, QDir::Files | QDir::Hidden).isEmpty());
        QCOMPARE(m_started, QStringList{ProgVerz + "ZELTRA6"});
        QCOMPARE(m_ended, 1);
        QVERIFY(!QFile::exists(TempVerz + "Update.CSV"));
        QVERIFY(QFile::exists(TempVerz + net::kUpdateReadyFile)); // the main program may still wait for it
    }

    void failureAtTheSecondOfFive() {
        QList<QStringList> rows;
        for (int i = 1; i <= 5; ++i) {
            const QString name = QStringLiteral("ZT6_%1.RPT").arg(i);
            writeFile(BerichteVerz + name, "alt");
            // The second file is left off the server, so its download fails after the first has
            // already arrived. The size of 3 in the rows fits "neu".
            if (i != 2) m_server->set("/U_ZT6/" + name.toLatin1(), "neu");
            rows << QStringList{name, BerichteVerz + name, "3", "01.01.2030"};
        }
        list(rows);
        TStart w;
        testsupport::showWindow(&w);
        testsupport::prompts().expect("Download abgebrochen", ui::Ok);
        testsupport::click(w.btnUpdate);
        QVERIFY(testsupport::prompts().last().plainMessage);
        // All or none: the file fetched before the failure is not put in place either.
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(readFile(BerichteVerz + QStringLiteral("ZT6_%1.RPT").arg(i)), QByteArray("alt"));
        // The run stops at the failure: files three to five are not requested.
        QCOMPARE(m_server->paths(), (QList<QByteArray>{"/U_ZT6/ZT6_1.RPT", "/U_ZT6/ZT6_2.RPT"}));
        QVERIFY(w.Label2->text().contains("ZT6_2.RPT"));
        QVERIFY(m_started.isEmpty());
        QCOMPARE(m_ended, 0);
        // Unlike after a success, the window stays open with its button enabled, so the user can
        // try again.
        QVERIFY(w.isVisible());
        QVERIFY(w.btnUpdate->isEnabled());
        QVERIFY(QDir(BerichteVerz).entryList({".*~download"}, QDir::Files | QDir::Hidden).isEmpty());
    }

    // Both files fetched whole, but renames into place fail: the window names every file still to
    // finish and says that the next start finishes them; the next start does.
    void failedRenamesAreNamedAndFinishedByTheNextStart_data() {
        // The renames that fail; the first three put the run's record in place.
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QStringList>("waiting");
        // With three renames spent on the record, the fourth places the help file and the fifth
        // the template. Failing only the fifth leaves one file waiting, failing the fourth and
        // fifth leaves both.
        QTest::newRow("the second file") << 5 << 5 << QStringList{"ZT6_Tore.RPT"};
        QTest::newRow("both files") << 4 << 5 << QStringList{"ZELTRA6.CHM", "ZT6_Tore.RPT"};
    }
    void failedRenamesAreNamedAndFinishedByTheNextStart() {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QStringList, waiting);
        m_server->set("/U_ZT6/ZELTRA6.CHM", "neue Hilfe");
        m_server->set("/U_ZT6/ZT6_Tore.RPT", "neue Vorlage");
        // The sizes match the bodies, 10 bytes for "neue Hilfe" and 12 for "neue Vorlage", so the
        // downloads pass and only the renames can fail.
        list({{"ZELTRA6.CHM", ProgVerz + "ZELTRA6.CHM", "10", "01.01.2030"},
              {"ZT6_Tore.RPT", BerichteVerz + "ZT6_Tore.RPT", "12", "01.01.2030"}});
        TStart w;
        testsupport::showWindow(&w);
        testsupport::prompts().expect("Download abgebrochen", ui::Ok);
        {
            // The fault lives only in this block; the renames of the later finishing run must work
            // again.
            testsupport::FileFault fault(text::FileCall::Rename, EIO, first, last);
            testsupport::click(w.btnUpdate);
        }
        QVERIFY(testsupport::prompts().allAnswered());
        QStringList pfade;
        // The label shows full paths in the platform's notation, so the expected ones are built
        // from the names: templates lie in the report folder, the rest in the program folder.
        for (const QString& n : std::as_const(waiting))
            pfade << QDir::toNativeSeparators((n.endsWith(".RPT") ? BerichteVerz : ProgVerz) + n);
        QCOMPARE(
            w.Label2->text(),
            QStringLiteral("Die neuen Fassungen dieser Dateien sind geschrieben, konnten aber noch nicht an "
                           "die Stelle der alten gesetzt werden:\n%1\n\nDer nächste Start des Programms "
                           "setzt sie an ihre Stelle. Prüfen Sie bis dahin, ob ein anderes Programm die "
                           "Dateien sperrt.")
                .arg(pfade.join('\n')));
        QVERIFY(m_started.isEmpty());
        // The next start finishes the run.
        QStringList said;
        // The result 1 is the one interrupted run found by its record, and the empty list means
        // there was nothing to report about it.
        QCOMPARE(sys::finishReplaceRuns(sys::replaceRecordFolder(ProgVerz), &said), 1);
        QCOMPARE(said, QStringList());
        QCOMPARE(readFile(ProgVerz + "ZELTRA6.CHM"), QByteArray("neue Hilfe"));
        QCOMPARE(readFile(BerichteVerz + "ZT6_Tore.RPT"), QByteArray("neue Vorlage"));
    }

    // Two files, the second one's download fails in each way: the program folder keeps the old
    // set whole, and no side file stays behind.
    void twoFileUpdateIsAllOrNone_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("second missing on the server") << 0;
        QTest::newRow("second breaks off") << 1;
        QTest::newRow("second of another size") << 2;
        QTest::newRow("second redirected to another host") << 3;
        // The counterpart to the failures: the same two files with nothing wrong must both be
        // installed.
        QTest::newRow("both whole") << 5;
    }
    void twoFileUpdateIsAllOrNone() {
        QFETCH(int, kind);
        // This second server would hand out a foreign help file; that it gets no request shows the
        // redirect is not followed.
        nettest::HttpServer other;
        other.set("/U_ZT6/ZELTRA6.chm", "fremde Hilfe");
        const QByteArray exe = "neues Programm", chm = "neue Hilfe";
        m_server->set("/U_ZT6/ZELTRA6", exe);
        nettest::HttpServer::Answer second;
        second.body = chm;
        if (kind == 1) second.cutAfter = 3;
        // The answer is complete in itself but longer than the 10 bytes the list gives for this
        // file.
        if (kind == 2) second.body = "neue Hilfe, länger";
        if (kind == 3) {
            second.status = 301;
            // The redirect differs from the update server in host name and port, though both run
            // on this machine.
            second.location = "http://localhost:" + QByteArray::number(other.port()) + "/U_ZT6/ZELTRA6.chm";
        }
        if (kind != 0) m_server->set("/U_ZT6/ZELTRA6.chm", second);
        list({{"Zeltra6.exe", ProgVerz + "ZELTRA6", size(exe), "01.01.2030"},
              {"ZELTRA6.chm", ProgVerz + "ZELTRA6.chm", size(chm), "02.01.2030"}});
        // Names and contents of all files, hidden ones included, go into one list, so a changed
        // file, a missing one and a forgotten side file all show up in a single comparison.
        auto folder = [] {
            QStringList r;
            for (const QString& n : QDir(ProgVerz).entryList(QDir::Files | QDir::Hidden, QDir::Name))
                r << n + "=" + readFile(ProgVerz + n);
            return r;
        };
        // Taken before the window exists, so whatever the window's start does to the folder is
        // compared too.
        const QStringList before = folder();
        TStart w;
        testsupport::showWindow(&w);
        testsupport::prompts().expect(kind == 5 ? "Die Updates wurden installiert." : "Download abgebrochen",
                                      ui::Ok);
        testsupport::click(w.btnUpdate);
        QVERIFY(testsupport::prompts().allAnswered());
        QVERIFY(other.requests.isEmpty());
        if (kind == 5) {
            QCOMPARE(readFile(ProgVerz + "ZELTRA6"), exe);
            QCOMPARE(readFile(ProgVerz + "ZELTRA6.CHM"), chm);
            QCOMPARE(m_started, QStringList{ProgVerz + "ZELTRA6"});
            return;
        }
        QCOMPARE(folder(), before);
        QCOMPARE(readFile(ProgVerz + "ZELTRA6"), QByteArray("altes Programm"));
        QCOMPARE(readFile(ProgVerz + "ZELTRA6.CHM"), QByteArray("alte Hilfe"));
        // Only the beginning is compared, because the reason in the brackets depends on how the
        // download failed.
        QVERIFY2(
            w.Label2->text().startsWith(QStringLiteral("Die Datei „ZELTRA6.chm“ des Updates konnte nicht "
                                                       "geladen werden (")),
            qPrintable(w.Label2->text()));
        QVERIFY(m_started.isEmpty());
    }

    // An update of three files killed before each of its file steps: the program file and the
    // others are never missing, and after the updater's next start the folder is wholly old or
    // wholly new, without side files or records.
    void updateKilledAtEveryStep() {
        // The old contents begin with "alt" and the new ones with "neu", so three letters are
        // enough to tell the versions apart in state().
        const QByteArray exe = "neues Programm", chm = "neue Hilfe", rpt = "neue Vorlage";
        m_server->set("/U_ZT6/ZELTRA6", exe);
        m_server->set("/U_ZT6/ZELTRA6.chm", chm);
        m_server->set("/U_ZT6/ZT6_Tore.RPT", rpt);
        const QStringList targets = {ProgVerz + "ZELTRA6", ProgVerz + "ZELTRA6.CHM",
                                     BerichteVerz + "ZT6_Tore.RPT"};
        // Each round needs the old files and the list again, because the round before may have
        // installed the new files or used up the list.
        auto setup = [&] {
            writeFile(targets[0], "altes Programm");
            writeFile(targets[1], "alte Hilfe");
            writeFile(targets[2], "alte Vorlage");
            list({{"ZELTRA6", ProgVerz + "ZELTRA6", size(exe), "01.01.2030"},
                  {"ZELTRA6.chm", ProgVerz + "ZELTRA6.chm", size(chm), "02.01.2030"},
                  {"ZT6_Tore.RPT", BerichteVerz + "ZT6_Tore.RPT", size(rpt), "03.01.2030"}});
        };
        // Goes through the Installer without a window, so no prompt stands between the file steps.
        auto run = [] {
            updater::Installer in(ProgVerz);
            in.listeLesen();
            in.installieren();
        };
        auto state = [&] {
            QStringList r;
            for (const QString& t : targets)
                r << QString::fromLatin1(readFile(t).left(3));
            return r;
        };
        // Looks for side files in both target folders and for records of the run in the temp
        // folder too; the patterns cover hidden names.
        auto leftovers = [] {
            QStringList r;
            for (const QString& d : {ProgVerz, BerichteVerz})
                r += QDir(d).entryList({".*~download", "*~ersetzen*"}, QDir::Files | QDir::Hidden);
            r += QDir(TempVerz).entryList({"*~ersetzen*"}, QDir::Files | QDir::Hidden);
            return r;
        };
        setup();
        // With 0 the run goes through to the end, as the new files below show, and the result is
        // the number of steps at which the loop can stop it.
        const int steps = testsupport::runKilledAt(run, 0);
        // Three files cannot be replaced in fewer steps than this; a smaller count would mean the
        // steps are not being seen and the loop proves little.
        QVERIFY2(steps > 3, qPrintable(QString::number(steps)));
        QCOMPARE(state(), (QStringList{"neu", "neu", "neu"}));
        for (int k = 1; k <= steps; ++k) {
            setup();
            // Getting k back confirms that the run really ended at that step and did not slip past
            // it.
            QCOMPARE(testsupport::runKilledAt(run, k), k);
            // Checked before anything is repaired: right after the break every target must exist,
            // whether old or new.
            for (const QString& t : targets)
                QVERIFY2(QFileInfo(t).isFile(), qPrintable(QString("step %1: %2 missing").arg(k).arg(t)));
            // The updater's next start.
            updater::Installer(ProgVerz).listeLesen();
            // Reading the list has finished or undone the broken run by now. A mixture such as
            // "neu alt alt" is the state this test rules out.
            const QStringList s = state();
            QVERIFY2(s == QStringList({"alt", "alt", "alt"}) || s == QStringList({"neu", "neu", "neu"}),
                     qPrintable(QString("step %1: %2").arg(k).arg(s.join(' '))));
            QCOMPARE(leftovers(), QStringList());
        }
    }

    // Closing the window while a stalling server holds the download cancels it: every file stays
    // as it was, nothing is left beside it, the main program is not started.
    void closingWhileInstallingCancels() {
        nettest::HttpServer::Answer a;
        // The body is large and sent with pauses, so the download is still under way when the
        // timer fires.
        a.body = QByteArray(10000, 'n');
        a.trickleMs = 20;
        m_server->set("/U_ZT6/ZELTRA6", a);
        list({{"ZELTRA6", ProgVerz + "ZELTRA6", size(a.body), "01.01.2030"}});
        TStart w;
        testsupport::showWindow(&w);
        // The timer is set before the click on the update button, because that click does not
        // return until the installation ends. The second click can only arrive because events are
        // still handled during the download.
        QTimer::singleShot(200, &w, [&] { testsupport::click(w.btnEnde); });
        testsupport::click(w.btnUpdate);
        QVERIFY(!w.isVisible());
        QCOMPARE(readFile(ProgVerz + "ZELTRA6"), QByteArray("altes Programm"));
        QVERIFY(QDir(ProgVerz).entryList({".*~download"}, QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(QDir(TempVerz).entryList({"*~ersetzen*"}, QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(m_started.isEmpty());
        // Cancelling also uses up the list, just as closing without an installation does.
        QVERIFY(!QFileInfo::exists(TempVerz + "Update.CSV"));
    }

    void brokenDownloadsKeepTheOldFile_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("connection breaks off") << 0;
        QTest::newRow("other size than the list") << 1;
        QTest::newRow("server unreachable") << 2;
    }
    void brokenDownloadsKeepTheOldFile() {
        QFETCH(int, kind);
        if (kind == 0)
            m_server->set("/U_ZT6/ZELTRA6", nettest::HttpServer::answer(200, QByteArray(4000, 'n'), 100));
        if (kind == 1) m_server->set("/U_ZT6/ZELTRA6", QByteArray(4000, 'n'));
        // Replaces the host file from init with a port on which nobody listens.
        if (kind == 2)
            writeFile(ProgVerz + net::kUpdateHostFile,
                      QStringLiteral("127.0.0.1:%1").arg(nettest::HttpServer::closedPort()).toLatin1());
        // For the wrong size the list says 3999 while the server sends 4000 bytes: a single byte
        // of difference is enough to refuse the file.
        list({{"Zeltra6.exe", ProgVerz + "ZELTRA6", kind == 1 ? "3999" : "4000", "01.01.2030"}});
        updater::Installer in(ProgVerz);
        // The list itself is in order in all three cases, so the failure must come from
        // installieren().
        QCOMPARE(in.listeLesen(), updater::Installer::Liste::Gelesen);
        const auto e = in.installieren();
        QVERIFY(!e.ok);
        QVERIFY(!e.fehler.isEmpty());
        // The counter must agree with the folder: nothing counted, and the old program still in
        // place.
        QCOMPARE(e.installiert, 0);
        QCOMPARE(readFile(ProgVerz + "ZELTRA6"), QByteArray("altes Programm"));
        QVERIFY(QDir(ProgVerz).entryList({".*~download"}, QDir::Files | QDir::Hidden).isEmpty());
    }

    void hostileListsAreRefusedBeforeAnyDownload_data() {
        QTest::addColumn<QStringList>("line");
        // Each row spoils one thing, the target, the size or the date, so a refusal can be traced
        // to that column.
        QTest::newRow("system file") << QStringList{"x", "/etc/passwd", "1", "01.01.2030"};
        QTest::newRow("outside the program folder") << QStringList{"x", "<P>../ZELTRA6", "1", "01.01.2030"};
        QTest::newRow("data table") << QStringList{"x", "<P>Stammdaten/Vereine.DB", "1", "01.01.2030"};
        QTest::newRow("template name in another folder")
            << QStringList{"x", "<P>Temp/ZT6_X.RPT", "1", "01.01.2030"};
        QTest::newRow("no template") << QStringList{"x", "<P>Berichte/evil.sh", "1", "01.01.2030"};
        QTest::newRow("the updater itself") << QStringList{"x", "<P>ZT6_Update2", "1", "01.01.2030"};
        QTest::newRow("relative path") << QStringList{"x", "Berichte/ZT6_X.RPT", "1", "01.01.2030"};
        QTest::newRow("Windows path") << QStringList{"x", "C:\\ZELTRA6\\ZELTRA6.chm", "1", "01.01.2030"};
        QTest::newRow("unreadable size") << QStringList{"x", "<P>ZELTRA6.chm", "1,5", "01.01.2030"};
        QTest::newRow("no size") << QStringList{"x", "<P>ZELTRA6.chm", "", "01.01.2030"};
        QTest::newRow("unreadable date") << QStringList{"x", "<P>ZELTRA6.chm", "1", "morgen"};
        // Here the row ends after the third column, while the row for the missing size keeps an
        // empty field.
        QTest::newRow("no date") << QStringList{"x", "<P>ZELTRA6.chm", "1"};
    }
    void hostileListsAreRefusedBeforeAnyDownload() {
        QFETCH(QStringList, line);
        // The data function runs before init creates the folder of the test, so the rows carry a
        // placeholder that is filled in here.
        line[1].replace("<P>", ProgVerz);
        m_server->set("/U_ZT6/ZT6_Tore.RPT", "neu");
        // The good row stands first: a list checked row by row while downloading would already
        // have fetched it. The server offers that file, so the missing request shows that the
        // whole list is checked beforehand.
        list({{"ZT6_Tore.RPT", BerichteVerz + "ZT6_Tore.RPT", "3", "01.01.2030"}, line});
        TStart w;
        testsupport::showWindow(&w);
        testsupport::prompts().expect("Download abgebrochen", ui::Ok);
        testsupport::click(w.btnUpdate);
        QVERIFY(m_server->requests.isEmpty());
        QCOMPARE(readFile(BerichteVerz + "ZT6_Tore.RPT"), QByteArray("alte Vorlage"));
        QVERIFY(!w.Label2->text().isEmpty());
        QVERIFY(m_started.isEmpty());
    }

    void withoutListStartsTheMainProgram() {
        // The message comes up inside the constructor, so its answer must be registered before the
        // window is built.
        testsupport::prompts().expect("Es stehen keine Update-Informationen zur Verfügung.\n\nDas Programm "
                                      "wird beendet.\n\nZELTRA 6.0 wird "
                                      "gestartet.",
                                      ui::Ok);
        TStart w;
        QCOMPARE(testsupport::prompts().last().caption, QString("Internet-Updates installieren"));
        QCOMPARE(testsupport::prompts().last().icon, ui::Icon::Error);
        // The window reports itself as ended straight after construction, with the main program
        // started and the end hook called once.
        QVERIFY(w.beendet());
        QVERIFY(!w.btnUpdate->isEnabled());
        QCOMPARE(m_started, QStringList{ProgVerz + "ZELTRA6"});
        QCOMPARE(m_ended, 1);
    }

    // A list that is there but gives nothing to install is an error, not "0 Dateien" and then
    // "Die Updates wurden installiert.".
    void unreadableListIsAnError_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("empty file") << QByteArray();
        // The file is not empty and has several lines, but none of them names a file.
        QTest::newRow("blank lines") << QByteArray("\r\n\r\n  \r\n");
        QTest::newRow("lines without a file name") << QByteArray("\tZELTRA6\t100\t01.01.2030\r\n");
    }
    void unreadableListIsAnError() {
        QFETCH(QByteArray, inhalt);
        // Writes the raw bytes instead of calling list(), so the line ends and the empty first
        // column reach the reader exactly as given.
        writeFile(TempVerz + "Update.CSV", inhalt);
        testsupport::prompts().expect(
            "Die Update-Informationen können nicht gelesen werden.\n\nSuchen Sie in "
            "ZELTRA 6.0 mit \"Internet-Updates installieren\" erneut nach "
            "Updates.\n\nDas Programm wird beendet.\n\nZELTRA 6.0 wird gestartet.",
            ui::Ok);
        TStart w;
        QVERIFY(testsupport::prompts().allAnswered());
        // Exactly one message: neither a count of files nor a report of success may follow the
        // error.
        QCOMPARE(testsupport::prompts().count(), 1);
        QCOMPARE(testsupport::prompts().last().caption, QString("Internet-Updates installieren"));
        QCOMPARE(testsupport::prompts().last().icon, ui::Icon::Error);
        QVERIFY(w.beendet());
        QVERIFY(!w.btnUpdate->isEnabled());
        QVERIFY(w.Label1->text().isEmpty());
        QVERIFY(m_server->requests.isEmpty());
        QCOMPARE(m_started, QStringList{ProgVerz + "ZELTRA6"});
        QCOMPARE(m_ended, 1);
        // The unusable list is gone afterwards, while the ready file is written even in this case.
        QVERIFY(!QFile::exists(TempVerz + "Update.CSV"));
        QVERIFY(QFile::exists(TempVerz + net::kUpdateReadyFile));
    }

    void closingDeletesTheList() {
        list({{"ZT6_Tore.RPT", BerichteVerz + "ZT6_Tore.RPT", "3", "01.01.2030"}});
        TStart w;
        testsupport::showWindow(&w);
        testsupport::click(w.btnEnde);
        QVERIFY(!w.isVisible());
        QVERIFY(!QFile::exists(TempVerz + "Update.CSV"));
        // Closing by the button is the user's own choice, so neither the main program nor the end
        // hook is called.
        QVERIFY(m_started.isEmpty());
        QCOMPARE(m_ended, 0);
    }

    void datumSetzen() {
        const QDateTime when(QDate(2029, 5, 6), QTime(7, 8, 9));
        // A missing file gives false, and the call with an existing one must both report success
        // and change the date.
        QVERIFY(!updater::DatumSetzen(ProgVerz + "fehlt", when));
        QVERIFY(updater::DatumSetzen(ProgVerz + "ZELTRA6", when));
        QCOMPARE(QFileInfo(ProgVerz + "ZELTRA6").lastModified(), when);
    }

private:
    // Writes the tab-separated list to the place where the window and the Installer look for it.
    // The columns are name, target path, size and date.
    void list(const QList<QStringList>& rows) { QVERIFY(net::writeTabList(TempVerz + "Update.CSV", rows)); }

    std::unique_ptr<testsupport::TempProgramFolder> m_pf;
    std::unique_ptr<nettest::HttpServer> m_server;
    // The paths handed to the program starter, in order; a test without a start expects this to be
    // empty.
    QStringList m_started;
    int m_ended = 0;
};

ZELTRA_TEST_MAIN(TestUpdater)
#include "tst_updater.moc"
