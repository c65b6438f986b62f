// The update check against a real server on 127.0.0.1: which rows are due, the update list it
// writes, the questions, starting the updater and ending the program, and every failure.
#include "core/globals.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "core/tools/update_check_window.h"
#include "platform/net/update_list.h"
#include "platform/sys/program_folder.h"
#include "tests/platform/net/http_server.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

namespace {

// The flush has to come before the date is set: data still in the buffer would be written on
// closing and give the file the current time again. QVERIFY leaves just this helper, so the
// calling test carries on after marking the failure.
void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& modified = {}) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.flush();
    if (modified.isValid()) QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
}

// A missing file yields a text of its own, so it cannot be confused with an existing empty one.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The date of the local files. Dates in the server lists are chosen around 10.03.2026 to fall
// before, on or after it.
const QDateTime kLocal(QDate(2026, 3, 10), QTime(12, 0));

} // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every data row. The folder comes first, since ProgVerz,
    // BerichteVerz and TempVerz are used right after it; the server comes next, since its address
    // goes into the host file that the check reads.
    void init() {
        m_pf = std::make_unique<testsupport::TempProgramFolder>();
        m_server = std::make_unique<nettest::HttpServer>();
        writeFile(ProgVerz + net::kUpdateHostFile, m_server->address().toLatin1() + "\n");
        // The 1000 bytes appear again in dueRows as the local size of the program.
        writeFile(ProgVerz + "ZELTRA6", QByteArray(1000, 'e'), kLocal);
        writeFile(ProgVerz + "ZT6_Update2", "updater");
        // The endings are in capitals while the lists say .pdf and .chm. The files must be found
        // all the same, otherwise they would count as missing and be due.
        writeFile(ProgVerz + "ZELTRA6_Handbuch.PDF", "pdf", kLocal);
        writeFile(ProgVerz + "ZELTRA6.CHM", "chm", kLocal);
        writeFile(BerichteVerz + "ZT6_Tore.RPT", "rpt", kLocal);
        m_started.clear();
        m_ended = 0;
        // Replaces the real start of the updater. Writing the ready file at once plays the
        // updater's answer, so the window does not wait for it.
        setUpdaterStarter([this](const QString& program) {
            m_started << program;
            writeFile(TempVerz + net::kUpdateReadyFile, ""); // the updater has read the list
            return true;
        });
        // Counts the request to end the program; really ending it would stop the test run.
        setProgrammEnde([this] { ++m_ended; });
    }
    // Both hooks capture this object and outlive the test, so they are taken back before the
    // server and the folder go.
    void cleanup() {
        setUpdaterStarter({});
        setProgrammEnde({});
        m_server.reset();
        m_pf.reset();
    }

    // "due" has one digit per row of the list, in list order and with blank lines in the middle
    // counted; "sum" is the total size of the due rows.
    void dueRows_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("due");
        QTest::addColumn<qint64>("sum");
        // Three rows that are not due: the program with the installed version, the manual with an
        // older date, and the help file with the same day and no time.
        const QByteArray cur = "Zeltra6.exe\t500\t01.03.2026\t" + sys::programVersion().toLatin1() +
                               "\r\nZELTRA6_Handbuch.pdf\t100\t01.03.2026\r\nZELTRA6.chm\t50\t10.03.2026\r\n";
        QTest::newRow("all current") << cur + "ZT6_Tore.RPT\t10\t09.03.2026\r\n"
                                     << "0000" << qint64(0);
        // The list says 08:00 and the local file has 12:00 on the same day, yet the row is due,
        // while the help file of that day without a time is not. The expected result thus sets the
        // list's time against the bare local day.
        QTest::newRow("server file later on the same day")
            << cur + "ZT6_Tore.RPT\t10\t10.03.2026 08:00:00\r\n"
            << "0001" << qint64(10);
        QTest::newRow("higher version although older, compared as numbers")
            << QByteArray(
                   "Zeltra6.exe\t500\t01.01.2020\t10.0.0.0\r\nZELTRA6_Handbuch.pdf\t100\t01.03.2026\r\n")
            << "10" << qint64(500);
        // The reverse case: a lower version, but one day newer than the local file, which is
        // enough. The line ends in a bare line feed, which has to be accepted too.
        QTest::newRow("program newer by date than the local file")
            << QByteArray("Zeltra6.exe\t500\t11.03.2026\t0.0.0.1\n") << "1" << qint64(500);
        // Digits 000101: three current rows, the missing template, the blank line, and a newer
        // template with no size. The empty size counts as 0, so the sum stays at 77.
        QTest::newRow("missing template is always due")
            << cur + "ZT6_Neu.RPT\t77\t01.01.2000\r\n\r\nZT6_Tore.RPT\t\t01.01.2030\r\n"
            << "000101" << qint64(77);
        QTest::newRow("only rows 0 to 2, empty lines at the end") << cur + "\r\n\r\n"
                                                                  << "000" << qint64(0);
        // The manual is looked for under the name in the list. No such file exists locally, so it
        // is due although its date is older.
        QTest::newRow("missing manual under the server's name")
            << QByteArray(cur).replace("ZELTRA6_Handbuch.pdf", "Handbuch_neu.pdf") << "010" << qint64(100);
    }
    void dueRows() {
        QFETCH(QByteArray, list);
        m_server->set("/U_ZT6/TEST.CSV", list);
        UpdatePruefung p;
        QFETCH(QString, due);
        QCOMPARE(p.pruefen(),
                 due.contains('1') ? UpdatePruefung::UpdatesVorhanden : UpdatePruefung::KeineUpdates);
        QString got;
        for (bool b : p.faellig)
            got += b ? '1' : '0';
        QCOMPARE(got, due);
        QCOMPARE(p.anzahl, int(due.count('1')));
        QTEST(p.summe, "sum");
        // The check makes a single request, for the list; none of the files named in it is
        // fetched.
        QCOMPARE(m_server->paths(), QList<QByteArray>{"/U_ZT6/TEST.CSV"});
        // The local columns of row 0.
        QCOMPARE(p.zeilen[0][4], QString("ZELTRA 6.0"));
        QCOMPARE(p.zeilen[0][5], QString("1000"));
        QCOMPARE(p.zeilen[0][6], QString("10.03.2026"));
        QCOMPARE(p.zeilen[0][7], sys::programVersion());
    }

    void installWritesListStartsUpdaterAndEnds() {
        // Leftovers of an earlier run. The constructor has to remove them, as the checks before
        // showWindow prove.
        writeFile(TempVerz + "Test.CSV", "alt");
        writeFile(TempVerz + "UPDATE.csv", "alt");
        // The first three names differ from the local ones on purpose: these rows are recognised
        // by their place in the list, and the templates follow from the fourth row on. The sizes
        // 500, 100, 50, 10 and 7 add up to the 667 bytes in the question.
        m_server->set("/U_ZT6/TEST.CSV",
                      "zeltra6_linux\t500\t01.01.2030\t6.0.0.1\r\nHandbuch.pdf\t100\t01.01.2030 "
                      "10:00\r\nHilfe.chm\t50\t01.01.2030\r\nZT6_Tore.RPT\t10\t01.01.2030\r\n"
                      "ZT6_Neu.RPT\t7\t02.01.2030\r\n");
        TIUpdate w;
        QVERIFY(!QFile::exists(TempVerz + "Test.CSV"));
        QVERIFY(!QFile::exists(TempVerz + "UPDATE.csv"));
        testsupport::showWindow(&w);
        // A setting changed in memory alone. It can be read back at the end only if the settings
        // were stored on the way to the updater.
        AktStaffelname = "gespeichert vor dem Update";
        testsupport::prompts().expect("Im Internet stehen 5 neue Versionen zum Download zur Verfügung.\n"
                                      "Gesamtgröße der Downloaddateien: 667 Bytes.\n\n"
                                      "Sollen die neuen Versionen installiert werden ?",
                                      ui::Yes);
        testsupport::prompts().expect(
            "Zur Installation der neuen Dateiversionen wird ZELTRA 6.0 jetzt beendet.", ui::Ok);
        testsupport::click(w.btnPruefen);
        QVERIFY(testsupport::prompts().allAnswered());
        const auto asked = testsupport::prompts().asked();
        QCOMPARE(asked[0].caption, QString("Internet-Updates installieren"));
        QCOMPARE(asked[0].icon, ui::Icon::Question);
        QCOMPARE(asked[0].buttons, ui::Buttons(ui::Yes | ui::No));
        QCOMPARE(asked[1].icon, ui::Icon::Warning);
        QCOMPARE(asked[1].buttons, ui::Buttons(ui::Ok | ui::Cancel));
        // Every row marked red in the hidden grid.
        QCOMPARE(w.Grid1->rowCount(), 5);
        QCOMPARE(w.Grid1->item(4, 0)->background().color(), QColor(Qt::red));

        // Each line gives the name, the full target path, the size and the date as the server
        // wrote it, with its time if there is one; the version is dropped. Rows 0 to 2 get their
        // fixed names and the program folder, templates keep their name and go to the report
        // folder.
        const QByteArray expected =
            "Zeltra6.exe\t" + ProgVerz.toUtf8() + "ZELTRA6\t500\t01.01.2030\r\n" + "ZELTRA6_Handbuch.pdf\t" +
            ProgVerz.toUtf8() + "ZELTRA6_Handbuch.pdf\t100\t01.01.2030 10:00\r\n" + "ZELTRA6.chm\t" +
            ProgVerz.toUtf8() + "ZELTRA6.chm\t50\t01.01.2030\r\n" + "ZT6_Tore.RPT\t" + BerichteVerz.toUtf8() +
            "ZT6_Tore.RPT\t10\t01.01.2030\r\n" + "ZT6_Neu.RPT\t" + BerichteVerz.toUtf8() +
            "ZT6_Neu.RPT\t7\t02.01.2030\r\n";
        QCOMPARE(readFile(TempVerz + "Update.CSV"), expected);
        QCOMPARE(m_started, QStringList{ProgVerz + "ZT6_Update2"});
        QCOMPARE(m_ended, 1);
        QVERIFY(!w.isVisible());
        // The list stays for the updater; the settings were saved before it started.
        QVERIFY(QFile::exists(TempVerz + "Update.CSV"));
        // Emptied first, so the value can come from nowhere but the stored settings.
        AktStaffelname.clear();
        IniLaden();
        QCOMPARE(AktStaffelname, QString("gespeichert vor dem Update"));
    }

    // An updater that does not report within the wait: the program says so, then ends.
    void updaterThatDoesNotAnswer() {
        m_server->set("/U_ZT6/TEST.CSV", "Zeltra6.exe\t500\t01.01.2030\t6.0.0.1\r\n");
        // Reports a successful start but writes no ready file, which is how an updater that hangs
        // or dies early looks from here.
        setUpdaterStarter([this](const QString& program) {
            m_started << program;
            return true;
        });
        setUpdaterWartezeit(200);
        TIUpdate w;
        testsupport::showWindow(&w);
        testsupport::prompts().expect("Sollen die neuen Versionen installiert werden ?", ui::Yes);
        testsupport::prompts().expect("jetzt beendet", ui::Ok);
        testsupport::prompts().expect("Das Update-Programm hat sich nicht gemeldet.\n\nZELTRA 6.0 wird trotzdem "
                                      "beendet. Erscheint das Fenster \"ZELTRA 6.0 - Internet-Updates "
                                      "installieren\" nicht, starten Sie ZELTRA 6.0 neu und suchen Sie erneut "
                                      "nach Updates.",
                                      ui::Ok);
        testsupport::click(w.btnPruefen);
        // The wait is not part of the window and cleanup() does not restore it, so it is set back
        // before the first check that could leave the test.
        setUpdaterWartezeit(0);
        QVERIFY(testsupport::prompts().allAnswered());
        QCOMPARE(testsupport::prompts().last().caption, QString("Internet-Updates installieren"));
        QCOMPARE(testsupport::prompts().last().icon, ui::Icon::Warning);
        QCOMPARE(m_started, QStringList{ProgVerz + "ZT6_Update2"});
        // Even without an answer the program ends exactly once; the message informs and does not
        // offer a way back.
        QCOMPARE(m_ended, 1);
        QVERIFY(!w.isVisible());
    }

    void answersKeepOrRemoveTheLists() {
        m_server->set("/U_ZT6/TEST.CSV", "Zeltra6.exe\t500\t01.01.2030\t6.0.0.1\r\n");
        TIUpdate w;
        testsupport::showWindow(&w);
        // No: both lists go at once, the window stays.
        testsupport::prompts().expect("Sollen die neuen Versionen installiert werden ?", ui::No);
        testsupport::click(w.btnPruefen);
        QVERIFY(!QFile::exists(TempVerz + "TEST.CSV"));
        QVERIFY(w.isVisible());
        // Cancel on the warning: the list stays until the window closes.
        testsupport::prompts().expect("Sollen die neuen Versionen installiert werden ?", ui::Yes);
        testsupport::prompts().expect("jetzt beendet", ui::Cancel);
        testsupport::click(w.btnPruefen);
        QVERIFY(QFile::exists(TempVerz + "TEST.CSV"));
        // The list for the updater is not written until the warning has been confirmed, so Cancel
        // leaves nothing that an updater could pick up.
        QVERIFY(!QFile::exists(TempVerz + "Update.CSV"));
        QVERIFY(w.isVisible());
        // Closing the window clears the downloaded list that Cancel had left in place.
        testsupport::click(w.btnEnde);
        QVERIFY(!w.isVisible());
        QVERIFY(!QFile::exists(TempVerz + "TEST.CSV"));
        QVERIFY(m_started.isEmpty());
        QCOMPARE(m_ended, 0);
    }

    void nothingDueClosesTheWindow() {
        // Same version and an older date, so neither test makes the row due. The window then
        // closes by itself after the message and takes the list with it.
        m_server->set("/U_ZT6/TEST.CSV",
                      "Zeltra6.exe\t500\t01.01.2000\t" + sys::programVersion().toLatin1() + "\r\n");
        TIUpdate w;
        testsupport::showWindow(&w);
        testsupport::prompts().expect(
            "Im Internet stehen keine Updates zum Download zur Verfügung.\n\nIhr Programmsystem ist aktuell.",
            ui::Ok);
        testsupport::click(w.btnPruefen);
        QCOMPARE(testsupport::prompts().last().icon, ui::Icon::Information);
        QVERIFY(!w.isVisible());
        QVERIFY(!QFile::exists(TempVerz + "TEST.CSV"));
    }

    // "kind" selects both the list served and the preparation in failures(). Kinds 0 to 7 fail
    // during the check, 8 and 9 only after the user has agreed to install.
    void failures_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("server unreachable") << 0 << "Download abgebrochen" << int(ui::Icon::None);
        QTest::newRow("HTTP error") << 1 << "Download abgebrochen" << int(ui::Icon::None);
        QTest::newRow("no temp folder")
            << 2 << "Keine Update-Informationen gefunden oder es besteht keine Verbindung zum Internet !"
            << int(ui::Icon::Error);
        QTest::newRow("empty list")
            << 3 << "Keine Update-Informationen gefunden oder es besteht keine Verbindung zum Internet !"
            << int(ui::Icon::Error);
        QTest::newRow("unreadable date") << 4 << "'gestern' ist kein gültiges Datum." << int(ui::Icon::Error);
        QTest::newRow("unreadable size")
            << 5 << "'12 kB' ist kein gültiger ganzzahliger Wert." << int(ui::Icon::Error);
        // Template names are used as file names in the report folder, so a name with a path, or
        // one without the template ending, is refused with a message.
        QTest::newRow("template name with a path")
            << 6 << "Die Update-Liste nennt eine unzulässige Datei: ../../ZELTRA6" << int(ui::Icon::Error);
        QTest::newRow("template that is no template")
            << 7 << "Die Update-Liste nennt eine unzulässige Datei: evil.sh" << int(ui::Icon::Error);
        QTest::newRow("updater missing") << 8 << "kann nicht gestartet werden." << int(ui::Icon::Error);
        QTest::newRow("update list cannot be written")
            << 9 << "Die Update-Liste kann nicht geschrieben werden" << int(ui::Icon::Error);
    }
    void failures() {
        QFETCH(int, kind);
        QFETCH(QString, message);
        const QByteArray row0 = "Zeltra6.exe\t500\t01.01.2030\t6.0.0.1\r\n";
        // Indexed by kind. Kinds 6 and 7 need the filler rows a and b, because a name is treated
        // as a template from the fourth row on.
        const QByteArray lists[] = {
            row0,
            row0,
            row0,
            "\r\n\r\n",
            "Zeltra6.exe\t500\tgestern\t10.0.0.0\r\n",
            "Zeltra6.exe\t12 kB\t01.01.2030\t6.0.0.1\r\n",
            row0 + "a\t1\t01.01.2030\r\nb\t1\t01.01.2030\r\n../../ZELTRA6\t1\t01.01.2030\r\n",
            row0 + "a\t1\t01.01.2030\r\nb\t1\t01.01.2030\r\nevil.sh\t1\t01.01.2030\r\n",
            row0,
            row0};
        m_server->set("/U_ZT6/TEST.CSV", lists[kind]);
        // Points the host file at a port where nothing listens, while kind 1 reaches the server
        // and gets status 503. Both have to end in the same plain message.
        if (kind == 0)
            writeFile(ProgVerz + net::kUpdateHostFile,
                      QStringLiteral("127.0.0.1:%1").arg(nettest::HttpServer::closedPort()).toLatin1());
        if (kind == 1) m_server->set("/U_ZT6/TEST.CSV", "kaputt", 503);
        if (kind == 2) QVERIFY(QDir(TempVerz).removeRecursively());
        if (kind == 8) QFile::remove(ProgVerz + "ZT6_Update2");
        TIUpdate w;
        testsupport::showWindow(&w);
        // A folder with the name of the list makes writing it fail. It is created after the
        // window, whose constructor clears away old lists.
        if (kind == 9) QVERIFY(QDir().mkpath(TempVerz + "Update.CSV"));
        // These two kinds get past the check, so both questions come before the error and must be
        // queued ahead of it, in that order.
        if (kind >= 8) {
            testsupport::prompts().expect("Sollen", ui::Yes);
            testsupport::prompts().expect("jetzt beendet", ui::Ok);
        }
        testsupport::prompts().expect(message, ui::Ok);
        testsupport::click(w.btnPruefen);
        QVERIFY(testsupport::prompts().allAnswered());
        QTEST(int(testsupport::prompts().last().icon), "icon");
        if (kind <= 1) QVERIFY(testsupport::prompts().last().plainMessage);
        // A failure of whatever kind leaves the window open, starts no updater and does not end
        // the program, so the user can try again.
        QVERIFY(w.isVisible());
        QVERIFY(m_started.isEmpty());
        QCOMPARE(m_ended, 0);
        // Left out for kind 8, which fails only at starting the updater, and for kind 9, where the
        // folder of that name exists by design.
        if (kind < 8) QVERIFY(!QFile::exists(TempVerz + "Update.CSV"));
    }

    void helpShowsTopic67() {
        int topic = 0;
        // The handler refers to a local variable and is not covered by cleanup(), so it is removed
        // right after the click.
        setHilfeHandler([&](int k) { topic = k; });
        TIUpdate w;
        testsupport::showWindow(&w);
        testsupport::click(w.btnHilfe);
        setHilfeHandler({});
        QCOMPARE(topic, 67);
        QCOMPARE(w.windowTitle(), QString("Internet-Updates überprüfen und installieren"));
        QCOMPARE(w.lblVerbindung->text(), QString("es muss eine Verbindung zum Internet bestehen"));
    }

private:
    // Held by pointer so that init() and cleanup() can create and destroy them around each test;
    // the test object itself lives through the whole run. For the same reason init() has to reset
    // the two records below.
    std::unique_ptr<testsupport::TempProgramFolder> m_pf;
    std::unique_ptr<nettest::HttpServer> m_server;
    QStringList m_started;
    int m_ended = 0;
};

ZELTRA_TEST_MAIN(TestUpdateCheck)
#include "tst_update_check.moc"
