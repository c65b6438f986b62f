// Downloads against a real server on 127.0.0.1, and the shared rules of the update lists: the
// server address, dates, sizes, versions, list files.
#include "platform/net/http.h"
#include "platform/net/update_list.h"
#include "tests/platform/net/http_server.h"
#include "tests/support/test_main.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// Runs net::download against servers on loopback and feeds fixed texts to the helpers that read
// and write the update lists. Each test builds its own server and temporary folder, so no test
// depends on another's state or on their order. A slot ending in _data fills the rows for the slot
// of the same name; QFETCH takes a value from the current row, and QTEST compares a result with
// the column it names. HttpServer answers from the test's own thread, so its signals are handled
// only while the download call runs an event loop; EndlessServer has its own thread.
class TestHttp : public QObject {
    Q_OBJECT
private slots:
    void downloadWritesBodyAndSendsHeaders() {
        nettest::HttpServer server;
        QByteArray body(100000, 'x');
        // The zero byte shows that the body is handled as binary data; code treating it as a C
        // string would end after 5 bytes.
        body[5] = '\0';
        server.set("/U_ZT6/Datei.bin", body);
        QTemporaryDir dir;
        const QString path = dir.filePath("Datei.bin");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(200000, 'o')); // a longer old file is replaced, not overwritten in part
        old.close();
        const net::Download d = net::download(QUrl(server.address() + "/U_ZT6/Datei.bin"), path);
        QVERIFY2(d.ok(), qPrintable(d.error));
        QCOMPARE(d.httpStatus, 200);
        // Counts the body alone, 100000 bytes, without the response head.
        QCOMPARE(d.bytes, qint64(body.size()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), body);
        // One entry means the download sent a single GET, with no HEAD before it and no repeat.
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests[0].method, QByteArray("GET"));
        // The server lowercases header names and trims the values before it records them, so only
        // the value has to match exactly here.
        QCOMPARE(server.requests[0].accept, QByteArray("text/html, */*"));
        QCOMPARE(server.requests[0].userAgent, QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
    }

    // A server that keeps sending a byte now and then: the transfer timeout never strikes, the
    // overall deadline or the user's cancel ends it, and nothing stays behind.
    void stallingServerEnds_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("deadline") << false;
        QTest::newRow("cancelled") << true;
    }
    void stallingServerEnds() {
        QFETCH(bool, cancel);
        nettest::HttpServer server;
        nettest::HttpServer::Answer a;
        // At one byte every 20 ms the whole body would take 200 s, so both rows end long before it
        // is complete.
        a.body = QByteArray(10000, 'x');
        a.trickleMs = 20;
        server.set("/U_ZT6/ZELTRA6.chm", a);
        QTemporaryDir dir;
        const QString path = dir.filePath(".ZELTRA6.chm.0.~download");
        net::DownloadOptions opt;
        // Equal to the Content-Length the server announces, so the size gives no reason to fail
        // and only the deadline or the cancel can end the transfer.
        opt.expectedSize = a.body.size();
        int asked = 0;
        if (cancel) {
            // The first two questions get false and the third gets true, so the download has to
            // ask repeatedly and not just once at the start. The lambda holds asked by reference;
            // both live until download returns.
            opt.cancelled = [&] { return ++asked > 2; };
        } else {
            // Time for about 15 of the 10000 bytes.
            opt.deadlineMs = 300;
        }
        const net::Download d = net::download(QUrl(server.address() + "/U_ZT6/ZELTRA6.chm"), path, opt);
        QCOMPARE(d.status, cancel ? net::Download::Cancelled : net::Download::TimedOut);
        // The message gives whole seconds: the 300 ms deadline must appear as 1 s, not as 0 s.
        QCOMPARE(d.error, cancel ? QStringLiteral("Vom Benutzer abgebrochen")
                                 : QStringLiteral("Die Datei kam nicht innerhalb von 1 s vollständig an"));
        QVERIFY(!QFileInfo::exists(path));
    }

    void failuresRemoveTheFile_data() {
        // kind picks the case in the switch of the test. The status travels as int, a type QTest
        // can store in a column without registering the enum.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::newRow("404") << 0 << int(net::Download::HttpError);
        QTest::newRow("500") << 1 << int(net::Download::HttpError);
        QTest::newRow("truncated body") << 2 << int(net::Download::Truncated);
        QTest::newRow("other size than expected") << 3 << int(net::Download::WrongSize);
        QTest::newRow("nobody listening") << 4 << int(net::Download::NetworkError);
        QTest::newRow("ftp address") << 5 << int(net::Download::BadUrl);
    }
    void failuresRemoveTheFile() {
        QFETCH(int, kind);
        nettest::HttpServer server;
        server.set("/a", QByteArray(5000, 'a'));
        server.set("/fail", "boom", 500);
        // Announces 5000 bytes but closes after 1000, so the shortfall shows against
        // Content-Length without any expected size.
        server.set("/cut", nettest::HttpServer::answer(200, QByteArray(5000, 'c'), 1000));
        QTemporaryDir dir;
        const QString path = dir.filePath("x");
        QUrl url;
        net::DownloadOptions opt;
        switch (kind) {
        case 0:
            // No answer is set for this path, so the server falls back to its 404.
            url = QUrl(server.address() + "/missing");
            break;
        case 1:
            url = QUrl(server.address() + "/fail");
            break;
        case 2:
            url = QUrl(server.address() + "/cut");
            break;
        case 3:
            url = QUrl(server.address() + "/a");
            // One byte less than the 5000 the server sends: even the smallest difference counts as
            // a wrong size.
            opt.expectedSize = 4999;
            break;
        case 4:
            // The port was just bound and released again, so the connection is refused and no HTTP
            // status ever arrives.
            url = QUrl(QStringLiteral("http://127.0.0.1:%1/a").arg(nettest::HttpServer::closedPort()));
            break;
        case 5:
            url = QUrl("ftp://127.0.0.1/a");
            break;
        }
        const net::Download d = net::download(url, path, opt);
        QVERIFY(!d.ok());
        QTEST(int(d.status), "status");
        QVERIFY(!d.error.isEmpty());
        QVERIFY(!QFile::exists(path));
        // Only these two kinds get an error status from the server; the status must be passed on
        // although the download failed.
        if (kind <= 1) QCOMPARE(d.httpStatus, kind == 0 ? 404 : 500);
    }

    // No body is taken past the size it must have, or past the caller's bound when no size is
    // known; a body without Content-Length that stops early fails against the expected size.
    void bodyIsCutOffAtItsBound_data() {
        // A cutAfter of -1 sends the whole body; -1 in expected or maxSize means that this limit
        // is not set.
        QTest::addColumn<bool>("withLength");
        QTest::addColumn<int>("cutAfter");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<qint64>("maxSize");
        QTest::addColumn<int>("status");
        QTest::newRow("longer than the list says")
            << true << -1 << qint64(1000) << qint64(-1) << int(net::Download::WrongSize);
        QTest::newRow("no length, longer than the list says")
            << false << -1 << qint64(1000) << qint64(-1) << int(net::Download::WrongSize);
        QTest::newRow("no length, no size, past the bound")
            << false << -1 << qint64(-1) << qint64(4096) << int(net::Download::TooLarge);
        // Without Content-Length an early close looks like a normal end of the body. Only the
        // comparison of 2000 received bytes with the expected 300000 reveals the loss.
        QTest::newRow("no length, cut short")
            << false << 2000 << qint64(300000) << qint64(-1) << int(net::Download::WrongSize);
        QTest::newRow("no length, whole")
            << false << -1 << qint64(300000) << qint64(-1) << int(net::Download::Ok);
    }
    void bodyIsCutOffAtItsBound() {
        QFETCH(bool, withLength);
        QFETCH(int, cutAfter);
        QFETCH(qint64, expected);
        QFETCH(qint64, maxSize);
        nettest::HttpServer server;
        nettest::HttpServer::Answer a;
        a.body = QByteArray(300000, 'b');
        a.cutAfter = cutAfter;
        a.withLength = withLength;
        server.set("/big", a);
        QTemporaryDir dir;
        const QString path = dir.filePath("x");
        net::DownloadOptions opt;
        opt.expectedSize = expected;
        opt.maxSize = maxSize;
        const net::Download d = net::download(QUrl(server.address() + "/big"), path, opt);
        QTEST(int(d.status), "status");
        if (d.ok()) {
            QCOMPARE(QFileInfo(path).size(), qint64(300000));
        } else {
            QVERIFY(!QFile::exists(path));
            // The expected size takes precedence, and maxSize counts only without one: 1000 for
            // the first two rows, 4096 for the third. In the row cut short the 2000 bytes lie
            // below the bound of 300000.
            const qint64 bound = expected >= 0 ? expected : maxSize;
            QVERIFY2(d.bytes <= bound, qPrintable(QString::number(d.bytes)));
        }
    }

    // Redirects are followed only on the host asked; one to another host (here "localhost"
    // against "127.0.0.1") is not even requested, and nothing is written.
    void redirectsStayOnTheHost_data() {
        QTest::addColumn<QByteArray>("location"); // %1: the other server's port
        QTest::addColumn<bool>("followed");
        QTest::newRow("same host, other path") << QByteArray("/echt") << true;
        // %0 stands for the port of the server first asked.
        QTest::newRow("same host, full address") << QByteArray("http://127.0.0.1:%0/echt") << true;
        QTest::newRow("other host") << QByteArray("http://localhost:%1/fremd") << false;
        // The target path exists on the first server and the port matches, so the host name alone
        // must cause the refusal.
        QTest::newRow("other host, same port") << QByteArray("http://localhost:%0/echt") << false;
        QTest::newRow("other scheme") << QByteArray("file:///etc/passwd") << false; // refused by Qt already
    }
    void redirectsStayOnTheHost() {
        QFETCH(QByteArray, location);
        QFETCH(bool, followed);
        // The second server exists to record a request, should a redirect to it be followed after
        // all.
        nettest::HttpServer server, other;
        // The ports are chosen by the system when the servers start, after the rows were built, so
        // they are filled in here. Rows without a placeholder stay as they are.
        location.replace("%0", QByteArray::number(server.port()))
            .replace("%1", QByteArray::number(other.port()));
        nettest::HttpServer::Answer moved;
        moved.status = 302;
        moved.location = location;
        server.set("/U_ZT6/a", moved);
        server.set("/echt", "vom Update-Server");
        other.set("/fremd", "von woanders");
        QTemporaryDir dir;
        const QString path = dir.filePath("a");
        const net::Download d = net::download(QUrl(server.address() + "/U_ZT6/a"), path);
        if (followed) {
            QVERIFY2(d.ok(), qPrintable(d.error));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("vom Update-Server"));
        } else {
            QVERIFY(!d.ok());
            // The file: address is turned down earlier with a different text, so the wording is
            // checked only for http targets.
            if (location.startsWith("http"))
                QCOMPARE(d.error, "Weiterleitung zu einem anderen Server abgelehnt: " + QString(location));
            QVERIFY(!QFile::exists(path));
            QVERIFY(other.requests.isEmpty());
            // Needed besides the check on the other server: in the row with the same port a
            // followed redirect would come back to this server and show up as a second path.
            QCOMPARE(server.paths(), QList<QByteArray>{"/U_ZT6/a"});
        }
    }

    // A body without end: the transfer stops at the bound, not gigabytes later.
    void endlessBodyIsAbortedAtTheBound_data() {
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<qint64>("maxSize");
        QTest::addColumn<int>("status");
        // 1 << 20 is 1048576 bytes. The bound is the same in both rows; only its origin differs,
        // and with it the status.
        QTest::newRow("size from the list") << qint64(1 << 20) << qint64(-1) << int(net::Download::WrongSize);
        QTest::newRow("caller's bound") << qint64(-1) << qint64(1 << 20) << int(net::Download::TooLarge);
    }
    void endlessBodyIsAbortedAtTheBound() {
        QFETCH(qint64, expected);
        QFETCH(qint64, maxSize);
        nettest::EndlessServer server;
        QTemporaryDir dir;
        const QString path = dir.filePath("x");
        net::DownloadOptions opt;
        opt.expectedSize = expected;
        opt.maxSize = maxSize;
        const net::Download d = net::download(QUrl(server.address() + "/ewig"), path, opt);
        QTEST(int(d.status), "status");
        // Exactly the bound, however the incoming data happens to be split into reads; bytes
        // beyond it are not counted.
        QCOMPARE(d.bytes, qint64(1 << 20));
        QVERIFY(!QFile::exists(path));
        // What the socket buffers on both sides hold, no more.
        QVERIFY2(server.sent() < qint64(64) << 20, qPrintable(QString::number(server.sent())));
    }

    void unwritableTarget() {
        nettest::HttpServer server;
        server.set("/a", "abc");
        const net::Download d = net::download(QUrl(server.address() + "/a"), "/nonexistent-folder/x");
        QCOMPARE(int(d.status), int(net::Download::CannotWrite));
        // The target is opened before anything is sent, so a folder that does not exist costs no
        // request.
        QVERIFY(server.requests.isEmpty());
    }

    void updateAddress_data() {
        QTest::addColumn<QByteArray>("file"); // "-": no file
        QTest::addColumn<QString>("base");
        const QString def = net::defaultUpdateHost() + "/U_ZT6/";
        QTest::newRow("no file") << QByteArray("-") << def;
        QTest::newRow("host only") << QByteArray("updates.example.org\r\n")
                                   << "http://updates.example.org/U_ZT6/";
        QTest::newRow("host and port") << QByteArray("127.0.0.1:8080") << "http://127.0.0.1:8080/U_ZT6/";
        // Blank lines and spaces around the address are skipped, and the closing slash does not
        // lead to a double one before U_ZT6.
        QTest::newRow("https") << QByteArray("\n  https://secure.example.org:8443/ \n")
                               << "https://secure.example.org:8443/U_ZT6/";
        QTest::newRow("empty file") << QByteArray("\r\n") << def;
        QTest::newRow("other scheme") << QByteArray("file:///etc") << def;
        // An address with a path of its own is not shortened to its host; the whole entry is
        // dropped in favour of the default.
        QTest::newRow("path is not the host's") << QByteArray("http://a.example.org/evil/") << def;
        QTest::newRow("user in address") << QByteArray("http://user:pw@a.example.org") << def;
    }
    void updateAddress() {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        // Keeps a missing file apart from one that holds only a line break; both must lead to the
        // default address.
        if (file != "-") {
            QFile f(dir.filePath(QString::fromLatin1(net::kUpdateHostFile)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // f goes out of scope at the end of this block, which flushes and closes it before
            // updateBaseUrl reads the file.
            f.write(file);
        }
        QTEST(net::updateBaseUrl(dir.path() + "/").toString(), "base");
        // Only the path is compared, since the host differs from row to row.
        QCOMPARE(net::updateFileUrl(dir.path() + "/", "ZT6_Tore.RPT").path(),
                 QStringLiteral("/U_ZT6/ZT6_Tore.RPT"));
    }

    void dates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid: unreadable
        // A date without a time means midnight.
        QTest::newRow("date") << "01.03.2026" << QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        QTest::newRow("date and time")
            << "01.03.2026 14:05:09" << QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9));
        // Day, month and hour may have one digit, and spaces around the text are ignored.
        QTest::newRow("short time") << " 1.3.2026 8:05 " << QDateTime(QDate(2026, 3, 1), QTime(8, 5));
        QTest::newRow("no day 31 in April") << "31.04.2026" << QDateTime();
        QTest::newRow("iso") << "2026-03-01" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
        QTest::newRow("hour 25") << "01.03.2026 25:00" << QDateTime();
    }
    void dates() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto d = net::parseListDateTime(text);
        // An invalid QDateTime in the row stands for a text that must yield no value at all.
        QCOMPARE(d.has_value(), expected.isValid());
        if (d) QCOMPARE(*d, expected);
    }

    void sizesAndVersions() {
        // A refused text would show up as -1, which cannot be mistaken for a size because negative
        // numbers are refused.
        QCOMPARE(net::parseListSize("1234").value_or(-1), qint64(1234));
        // Zero is a valid size and must stay distinct from an unreadable one.
        QCOMPARE(net::parseListSize(" 0 ").value_or(-1), qint64(0));
        QVERIFY(!net::parseListSize("-5"));
        QVERIFY(!net::parseListSize("12kB"));
        QVERIFY(!net::parseListSize(""));
        // Versions compare as numbers, not as text.
        QVERIFY(net::versionNewer("6.0.0.12", "6.0.0.9"));
        QVERIFY(!net::versionNewer("6.0.0.9", "6.0.0.12"));
        // As text "10" would sort before "6".
        QVERIFY(net::versionNewer("10.0.0.0", "6.0.0.1"));
        QVERIFY(!net::versionNewer("6.0.0.1", "6.0.0.1"));
        // Versions with fewer parts are accepted; the second part decides here, 1 against 0.
        QVERIFY(net::versionNewer("6.1", "6.0.0.9"));
        // If either side is not a version the answer is false, so an unreadable entry does not
        // count as an update.
        QVERIFY(!net::versionNewer("6.0.0.2", "No version specification"));
        QVERIFY(!net::versionNewer("", "6.0.0.1"));
        QVERIFY(!net::versionNewer("6.0.0.0.1", "6.0.0.0"));
    }

    void listFiles() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Update.CSV");
        // Rows may differ in their number of fields, here four and two.
        QVERIFY(net::writeTabList(
            path, {{"ZT6_Tore.RPT", "/p/Berichte/ZT6_Tore.RPT", "12", "01.03.2026"}, {"Süd", "b"}}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Fields are joined by tabs, every row ends in CR LF, and ü is written as the single
        // Latin-1 byte FC. The literal is split after \xFC because the following d is a hex digit
        // and would otherwise become part of the escape.
        QCOMPARE(f.readAll(), QByteArray("ZT6_Tore.RPT\t/p/Berichte/ZT6_Tore.RPT\t12\t01.03.2026\r\nS\xFC"
                                         "d\tb\r\n"));
        f.close();
        QFile g(dir.filePath("TEST.CSV"));
        QVERIFY(g.open(QIODevice::WriteOnly));
        // Mixes LF and CR LF endings. Split into lines this gives a row, an empty line, a row and
        // two more empty lines, of which the last two are dropped.
        g.write("a\t1\n\nb\t2\r\n\r\n\n");
        g.close();
        const QList<QStringList> rows = net::readTabList(dir.filePath("TEST.CSV"));
        QCOMPARE(rows.size(), 3); // the empty line inside stays, those at the end go
        QCOMPARE(rows[0], (QStringList{"a", "1"}));
        // An empty line becomes a row with one empty field, not a row without fields, so the first
        // field can still be read.
        QCOMPARE(rows[1], QStringList{""});
        QCOMPARE(rows[2], (QStringList{"b", "2"}));
        // A missing file throws and does not pass for an empty list.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, net::readTabList(dir.filePath("fehlt.csv")));
    }
};

// The include of tst_http.moc has to follow the class: Q_OBJECT stands in a .cpp file here, and
// the generated meta object code needs the full class definition in the same translation unit.
ZELTRA_TEST_MAIN(TestHttp)
#include "tst_http.moc"
