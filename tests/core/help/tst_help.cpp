/*
 * Tests the program's online help against the real help bundle that the build puts in the program
 * folder. Each test that needs the bundle copies it into a temporary program folder, asks for a
 * topic through HilfeAnzeigen or the F1 key, and then inspects the help window and the recorded
 * prompts. Damaged and replaced bundles are made by editing the bundle's bytes at offsets found by
 * walking its rcc tree. The help window and the loaded bundle are shared by the whole process, so
 * they are torn down after every test. The PDF manual and the about box are checked here as well.
 */
#include "core/globals.h"
#include "core/help/about_window.h"
#include "core/help/help_viewer.h"
#include "core/shared_routines.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"
#include <QPushButton>

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QtEndian>

#include <cstdio>

using testsupport::TempProgramFolder;

namespace {
// Built by the build into the assembled program folder.
QString built(const QString& name) {
    // With the variable unset this gives "/ZELTRA6.CHM", a path in the root folder, and the
    // existence check in installBundle then reports what has to be built.
    return qEnvironmentVariable("ZELTRA_PROGRAM_DIR") + QLatin1Char('/') + name;
}

// QFile::copy does not overwrite an existing file, so a test that puts the bundle back must first
// clear whatever stands at the target path. ProgVerz has to point at the temporary folder already,
// which is why a TempProgramFolder is created before each call.
void installBundle() {
    QVERIFY2(QFile::exists(built("ZELTRA6.CHM")), "the help bundle is built with the zeltra_help target");
    QVERIFY(QFile::copy(built("ZELTRA6.CHM"), ProgVerz + QStringLiteral("ZELTRA6.CHM")));
}

// A page of the bundle as rcc stores it: its tree node, where its data begins and whether it is packed.
struct Page {
    // Both are offsets from the start of the file; -1 means the page was not found. The data
    // offset points at the four-byte length that precedes the page's bytes.
    qint64 node = -1, data = -1;
    bool packed = false;
};
// Walks the direct children of the root node and compares their names, so it finds pages at the
// top level of the bundle and does not descend into folders. It does no bounds checks: the bytes
// passed in must be a whole bundle.
Page findPage(const QByteArray& b, const QString& name) {
    const auto u32 = [&](qint64 at) { return qFromBigEndian<quint32>(b.constData() + at); };
    const auto u16 = [&](qint64 at) { return qFromBigEndian<quint16>(b.constData() + at); };
    // The header holds big-endian offsets from the start of the file: tree at 8, data at 12, names
    // at 16.
    const quint32 tree = u32(8), data = u32(12), names = u32(16);
    // From format version 2 on, each tree node also carries an eight-byte modification time, hence
    // 22 bytes instead of 14. With the wrong size, every node after the first would be read at a
    // wrong place.
    const qint64 nodeSize = u32(4) >= 2 ? 22 : 14;
    // The root is a folder node: its number of children is at byte 6 and the index of its first
    // child at byte 10. Children lie next to each other, so child i is node first + i.
    const quint32 count = u32(tree + 6), first = u32(tree + 10);
    for (quint32 i = 0; i < count; ++i) {
        const qint64 at = tree + qint64(first + i) * nodeSize;
        const qint64 n = qint64(names) + u32(at);
        QString text;
        // A name entry is a two-byte length in characters, a four-byte hash, then UTF-16
        // characters, so character k starts at n + 6 + 2k. For "8.html" the length is 6 and the
        // last character is at n + 16.
        for (int k = 0; k < u16(n); ++k)
            text += QChar(u16(n + 6 + 2 * k));
        // In a file node, byte 10 holds the data offset relative to the data area, and bit 0 of
        // the flags at byte 4 marks zlib packing.
        if (text == name) return {at, qint64(data) + u32(at + 10), bool(u16(at + 4) & 0x01)};
    }
    // The default Page, with both offsets at -1; callers test data < 0.
    return {};
}
// The bundle with one page's text changed, in the page's own place, so the file keeps its size.
QByteArray withPageChanged(QByteArray b, const QString& name, const QByteArray& from, const QByteArray& to) {
    // An empty result means the page is missing or its new form does not fit. The parameter b is a
    // copy, so the caller's bytes stay as they are.
    const Page p = findPage(b, name);
    if (p.data < 0) return {};
    const quint32 length = qFromBigEndian<quint32>(b.constData() + p.data);
    const QByteArray stored = b.mid(p.data + 4, length);
    QByteArray html = p.packed ? qUncompress(stored) : stored;
    html.replace(from, to);
    const QByteArray neu = p.packed ? qCompress(html, 9) : html;
    // The new data may be shorter but not longer than the old, as it would otherwise run into the
    // next page's bytes and every later offset would be wrong.
    if (neu.size() > qsizetype(length)) return {};
    // The length is written anew because repacked data may be shorter. Old bytes left behind it
    // are no longer part of the page, and the file size does not change.
    qToBigEndian(quint32(neu.size()), b.data() + p.data);
    b.replace(p.data + 4, neu.size(), neu);
    return b;
}

// The bundle with one page stored packed, as rcc packs a page (its unpacked length, then zlib), in
// the page's own place.
QByteArray withPagePacked(QByteArray b, const QString& name) {
    const Page p = findPage(b, name);
    // A page that is already packed is refused too, since packing it twice would leave zlib data
    // where the reader expects HTML.
    if (p.data < 0 || p.packed) return {};
    const quint32 length = qFromBigEndian<quint32>(b.constData() + p.data);
    // qCompress puts the unpacked length in four big-endian bytes before the zlib stream, which is
    // the layout of a packed page, so its result can be stored as it is.
    const QByteArray packed = qCompress(b.mid(p.data + 4, length), 9);
    if (packed.size() > qsizetype(length)) return {};
    // The packed flag in the tree node and the stored length must change together with the data; a
    // reader that missed the flag would take the zlib bytes for the page's text.
    qToBigEndian(quint16(qFromBigEndian<quint16>(b.constData() + p.node + 4) | 0x01), b.data() + p.node + 4);
    qToBigEndian(quint32(packed.size()), b.data() + p.data);
    b.replace(p.data + 4, packed.size(), packed);
    return b;
}

// Leaves no help window behind, so that a later check for one cannot be satisfied by an old
// window.
void closeHelp() {
    if (help::helpWindow()) {
        help::helpWindow()->close();
        // Deferred deletes normally wait for the event loop. Delivering them here makes the window
        // disappear before the check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVERIFY(!help::helpWindow());
}
} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the test
// of the same name, and cleanup runs after every row.
class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { HilfeEinrichten(); }
    void cleanup() {
        // The window goes first because its pages come from the loaded bundle. Unloading then
        // makes the next test read the file in its own temporary folder.
        closeHelp();
        help::bundle().unload();
    }

    void parsePageReadsTitleAndKeywords() {
        // The input varies what a page may contain: an upper-case tag, an entity in the title,
        // content before name, both kinds of quotes, both separators, and a trailing comma that
        // must not yield an empty keyword.
        const help::Topic t = help::parsePage(8, "<html><head><TITLE>Standard&shy;einstellungen</TITLE>"
                                                 "<meta content=\"Farben; Hintergrund, Schaltflächen ,\" "
                                                 "name='keywords'></head><body></body></html>");
        QCOMPARE(t.number, 8);
        QCOMPARE(t.title, QStringLiteral("Standard\u00ADeinstellungen"));
        QCOMPARE(t.keywords, (QStringList{"Farben", "Hintergrund", "Schaltflächen"}));
        // Without a title element the name is formed from the topic number.
        QCOMPARE(help::parsePage(3, "<p>ohne Titel</p>").title, QStringLiteral("Thema 3"));
    }

    // Every topic the program asks for has its page in the bundle.
    void topicShowsItsPage_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("title");
        QTest::newRow("main window") << 1 << "ZELTRA 6 - Hauptbildschirm";
        QTest::newRow("default settings") << 8 << "Standardeinstellungen";
        QTest::newRow("master data") << 12 << "Stammdaten";
        QTest::newRow("players") << 13 << "Stammdaten - Spieler";
        QTest::newRow("kick-off times") << 14 << "Stammdaten - Anstoßzeiten";
        QTest::newRow("labels") << 15 << "Adress-Etiketten";
        QTest::newRow("club removal") << 24 << "Verein aus Staffel löschen";
        QTest::newRow("backup") << 65 << "Daten sichern / komprimieren";
        QTest::newRow("reconciliation") << 66 << "Datenzuordnungen prüfen und korrigieren";
        QTest::newRow("updates") << 67 << "Internet-Updates überprüfen und installieren";
    }
    void topicShowsItsPage() {
        QFETCH(int, topic);
        QFETCH(QString, title);
        TempProgramFolder pf;
        installBundle();
        HilfeAnzeigen(topic);
        help::THilfeFenster* w = help::helpWindow();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->currentTopic(), topic);
        QCOMPARE(w->Anzeige->source().toString(), help::HelpBundle::pageUrl(topic));
        // The same title is expected in three places: at the start of the page text, as the
        // selected contents entry and at the end of the window title.
        QVERIFY(w->Anzeige->toPlainText().startsWith(title));
        QCOMPARE(w->lstInhalt->currentItem()->text(), title);
        QVERIFY(w->windowTitle().endsWith(title));
        QCOMPARE(testsupport::prompts().count(), 0);
    }

    void contentsAndIndexLeadToPages() {
        TempProgramFolder pf;
        installBundle();
        HilfeAnzeigen(1);
        help::THilfeFenster* w = help::helpWindow();
        QVERIFY(w);
        // A keyword of several pages names each page.
        const auto shared = w->lstIndex->findItems(QStringLiteral("Datensicherung – "), Qt::MatchStartsWith);
        // A keyword that belongs to one page stands alone in the index; a shared one gets an entry
        // for each page, with the page named after the dash. At least two such entries must
        // therefore exist.
        QVERIFY(shared.size() >= 2);
        // Contents in topic order.
        QCOMPARE(w->lstInhalt->count(), help::bundle().topics().size());
        // Each contents entry carries its topic number in UserRole; the checks below use it to
        // match entries with pages.
        QCOMPARE(w->lstInhalt->item(0)->data(Qt::UserRole).toInt(), 1);
        // Typing in the index finds the keyword; choosing it shows its page.
        testsupport::clickTab(w->Seiten, 1);
        // The typed start of a word moves the list's selection while the focus stays in the input
        // field, so Return is sent to the field and opens topic 65.
        testsupport::type(w->edtIndex, QStringLiteral("kompri"));
        QListWidgetItem* it = w->lstIndex->currentItem();
        QVERIFY(it);
        QCOMPARE(it->text(), QStringLiteral("komprimieren"));
        QTest::keyClick(w->edtIndex, Qt::Key_Return);
        QCOMPARE(w->currentTopic(), 65);
        // A click on an entry of the contents shows that page.
        testsupport::clickTab(w->Seiten, 0);
        // Runs the events queued by the change of tab before the click on the list.
        QCoreApplication::processEvents();
        testsupport::clickCell(w->lstInhalt, w->lstInhalt->model()->index(1, 0));
        QCOMPARE(w->currentTopic(), w->lstInhalt->item(1)->data(Qt::UserRole).toInt());
        // A link inside a page leads to the other topic.
        w->Anzeige->setSource(QUrl(QStringLiteral("8.html")));
        QCOMPARE(w->currentTopic(), 8);
        QCOMPARE(w->lstInhalt->currentItem()->data(Qt::UserRole).toInt(), 8);
    }

    void unknownTopicShowsTheFirstPage() {
        TempProgramFolder pf;
        installBundle();
        // No page has this number; the help must open on topic 1 rather than show an error or an
        // empty page.
        HilfeAnzeigen(999);
        QVERIFY(help::helpWindow());
        QCOMPARE(help::helpWindow()->currentTopic(), 1);
    }

    // A help file that is not there, or is no help file at all: F1 says in German that the help
    // cannot be shown and how to get it back, and the window with what the user typed goes on.
    void unusableBundleIsSaid_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        // The %1 stays in the text until the test runs, since the path of the temporary folder is
        // not known when the rows are built.
        const QString fehlt = QStringLiteral(
            "Die Hilfedatei „%1“ fehlt oder kann nicht gelesen werden, daher kann die Hilfe nicht angezeigt "
            "werden. Installieren Sie die Hilfe über die Internet-Updates oder das Programmpaket neu.");
        const QString kaputt = QStringLiteral(
            "Die Hilfedatei „%1“ ist beschädigt und kann nicht angezeigt werden. Installieren Sie die Hilfe "
            "über die Internet-Updates oder das Programmpaket neu.");
        QTest::newRow("missing") << "missing" << fehlt;
        QTest::newRow("zero-filled") << "zeros" << kaputt;
        QTest::newRow("an HTML page in its place") << "html" << kaputt;
        // An empty file can be opened and so counts as damaged, whereas a folder cannot be read as
        // a file and gets the same message as a missing one.
        QTest::newRow("empty") << "empty" << kaputt;
        QTest::newRow("a folder of its name") << "folder" << fehlt;
    }
    void unusableBundleIsSaid() {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        TempProgramFolder pf;
        installBundle();
        const QString path = ProgVerz + QStringLiteral("ZELTRA6.CHM");
        // The real size is kept so that the zero-filled file is as long as the true bundle and
        // cannot be told apart by its size. Removing the bundle afterwards is all that the
        // "missing" row needs.
        const qint64 size = QFileInfo(path).size();
        QFile::remove(path);
        QFile f(path);
        if (kind == "zeros") {
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(size, '\0'));
            f.close();
        } else if (kind == "html") {
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<html><head><title>ZELTRA 6</title></head><body><p>Hilfe</p></body></html>");
            f.close();
        } else if (kind == "empty") {
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        }

        QDialog d;
        // The topic is set on the dialog while the key press goes to the input field inside it, so
        // F1 has to find the topic through the parent window.
        setHilfeKontext(&d, 65);
        auto* edit = new QLineEdit(&d);
        (new QVBoxLayout(&d))->addWidget(edit);
        testsupport::showWindow(&d);
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("Meier"));
        // The answer must be prepared before the key press, because the message appears while F1
        // is being handled.
        testsupport::prompts().answer(ui::Ok);
        QTest::keyClick(edit, Qt::Key_F1);
        QVERIFY(!help::helpWindow());
        QCOMPARE(testsupport::prompts().texts(),
                 QStringList{said.arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()))});
        QCOMPARE(testsupport::prompts().last().caption, QStringLiteral("Warnung!"));
        QCOMPARE(testsupport::prompts().last().icon, ui::Icon::Warning);
        // The message must not cost the user any input: the text stays and the dialog stays open.
        QCOMPARE(edit->text(), QStringLiteral("Meier"));
        QVERIFY(d.isVisible());
        // The help file put back, the help shows again.
        if (kind == "folder") QVERIFY(QDir(path).removeRecursively());
        QFile::remove(path);
        installBundle();
        // A second F1 in the same dialog shows that an earlier failure is not remembered and the
        // file is read again.
        QTest::keyClick(edit, Qt::Key_F1);
        QVERIFY(help::helpWindow());
        QCOMPARE(help::helpWindow()->currentTopic(), 65);
    }

    // A damaged help file is checked before Qt reads it: F1 says so in German, naming the file,
    // shows no help, and the window with what the user typed goes on.
    void damagedBundleIsSaid_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("cut by its last 565 bytes") << "cut565";
        QTest::newRow("cut to its half") << "half";
        QTest::newRow("only the header") << "header";
        QTest::newRow("tree past the end") << "tree";
        QTest::newRow("names past the end") << "names";
        QTest::newRow("a page longer than the file") << "page";
        QTest::newRow("a packed page damaged inside") << "inside";
    }
    void damagedBundleIsSaid() {
        QFETCH(QString, damage);
        TempProgramFolder pf;
        installBundle();
        const QString path = ProgVerz + QStringLiteral("ZELTRA6.CHM");
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray b = f.readAll();
        f.close();
        // Writes into b itself through the reference, in the big-endian order of the format.
        const auto put32 = [&](int at, quint32 v) { qToBigEndian(v, b.data() + at); };
        // Read while the bytes are still whole, before any row cuts them.
        const quint32 data = qFromBigEndian<quint32>(b.constData() + 12);
        if (damage == "cut565") b.chop(565);
        if (damage == "half") b.truncate(b.size() / 2);
        // Keeps the three offsets but nothing they point to.
        if (damage == "header") b.truncate(24);
        // Ten bytes remain for the root node: the child count at bytes 6 to 9 still fits, but the
        // index of the first child at byte 10 already lies past the end.
        if (damage == "tree") put32(8, quint32(b.size() - 10));
        // Three bytes remain: a name's two-byte length can be read, but its hash and characters
        // cannot.
        if (damage == "names") put32(16, quint32(b.size() - 3));
        // The value is still positive as a signed 32-bit number, so only a comparison with the
        // real file size can expose it.
        if (damage == "page") put32(int(data), 0x7fffff00); // the first page's length
        if (damage == "inside") {
            // Bytes in the middle of a packed page; its length and the file's stay as they were.
            b = withPagePacked(b, QStringLiteral("65.html"));
            // The repacked bundle must be accepted first; otherwise a refusal further down could
            // come from the packing and not from the flipped bytes.
            QVERIFY(help::bundleIntact(b));
            const Page p = findPage(b, QStringLiteral("65.html"));
            QVERIFY(p.packed);
            const quint32 length = qFromBigEndian<quint32>(b.constData() + p.data);
            // Inverts eight bytes from the middle of the data. Inverting changes every one of them
            // for certain, which a fixed value would not, and since all lengths and offsets stay
            // valid the damage shows only when the page is unpacked.
            for (qint64 at = p.data + 4 + length / 2; at < p.data + 4 + length / 2 + 8; ++at)
                b[at] = char(~b[at]);
        }
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
        f.close();

        QDialog d;
        setHilfeKontext(&d, 65);
        auto* edit = new QLineEdit(&d);
        (new QVBoxLayout(&d))->addWidget(edit);
        testsupport::showWindow(&d);
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("Meier"));
        testsupport::prompts().answer(ui::Ok);
        QTest::keyClick(edit, Qt::Key_F1);
        QVERIFY(!help::helpWindow());
        QCOMPARE(
            testsupport::prompts().texts(),
            QStringList{QStringLiteral("Die Hilfedatei „%1“ ist beschädigt und kann nicht angezeigt werden. "
                                       "Installieren Sie die Hilfe über die Internet-Updates oder das "
                                       "Programmpaket neu.")
                            .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()))});
        QCOMPARE(testsupport::prompts().last().caption, QStringLiteral("Warnung!"));
        QCOMPARE(testsupport::prompts().last().icon, ui::Icon::Warning);
        QCOMPARE(edit->text(), QStringLiteral("Meier"));
        QVERIFY(d.isVisible());
        // The whole file put back, the help shows again.
        QFile::remove(path);
        installBundle();
        QTest::keyClick(edit, Qt::Key_F1);
        QVERIFY(help::helpWindow());
        QCOMPARE(help::helpWindow()->currentTopic(), 65);
    }

    // Files changed at random bytes and cut at random places: each is refused or loads whole, and
    // every page of one that loads can be read.
    void randomlyDamagedBundlesNeverCrash() {
        TempProgramFolder pf;
        QFile f(built("ZELTRA6.CHM"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray whole = f.readAll();
        f.close();
        const QString path = ProgVerz + QStringLiteral("ZELTRA6.CHM");
        // A fixed seed gives the same 256 files on every run, so a failure can be repeated.
        QRandomGenerator rnd(78);
        int loaded = 0;
        for (int i = 0; i < 256; ++i) {
            QByteArray b = whole;
            if (i % 2) {
                // Odd rounds cut the file. The new length is between 0 and size - 1, so at least
                // one byte is always lost and the file may end up empty.
                b.truncate(rnd.bounded(int(b.size())));
            } else {
                for (int k = 0; k < 4; ++k) {
                    // Mostly the header and the tree at the end, where the offsets are.
                    const int at = k % 2
                                       ? rnd.bounded(24)
                                       : int(b.size()) - 1 - rnd.bounded(std::min<int>(2000, int(b.size())));
                    // The random value may equal the old byte, and some bytes do not matter for
                    // reading, so a changed file may still load; that is why loading is not
                    // counted as a failure.
                    b[at] = char(rnd.bounded(256));
                }
            }
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(b);
            out.close();
            // Each round writes to the same path, so the bundle of the round before is dropped
            // first.
            help::bundle().unload();
            if (!help::bundle().load(path)) continue;
            ++loaded;
            for (const help::Topic& t : help::bundle().topics()) {
                // QFile names a Qt resource by a colon and its path, so the path is taken out of
                // the page's URL. Reading to the end also unpacks a packed page.
                QFile page(QLatin1Char(':') + QUrl(help::HelpBundle::pageUrl(t.number)).path());
                QVERIFY(page.open(QIODevice::ReadOnly));
                page.readAll();
            }
        }
        // At least one file must have been refused, which shows that load does check what it is
        // given.
        QVERIFY(loaded < 256);
    }

    // The update puts another help file in place; one of the same size and modification time is
    // shown as well, not the pages read before.
    void replacedBundleIsReadAgain() {
        TempProgramFolder pf;
        installBundle();
        const QString path = ProgVerz + QStringLiteral("ZELTRA6.CHM");
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray alt = f.readAll();
        f.close();
        // Size and modification time are carried over to the new file, so neither can reveal the
        // exchange.
        const QDateTime zeit = QFileInfo(path).lastModified();
        HilfeAnzeigen(8);
        QVERIFY(help::helpWindow());
        QVERIFY(help::helpWindow()->Anzeige->toPlainText().startsWith("Standardeinstellungen"));

        // Both texts have 21 characters, so the unpacked page keeps its length.
        const QByteArray neu =
            withPageChanged(alt, "8.html", "Standardeinstellungen", "Neueste Einstellungen");
        // Also catches the empty result that withPageChanged gives when the page is missing or
        // does not fit.
        QCOMPARE(neu.size(), alt.size());
        QVERIFY(neu != alt);
        QFile seite(path + ".neu");
        QVERIFY(seite.open(QIODevice::WriteOnly));
        seite.write(neu);
        QVERIFY(seite.setFileTime(zeit, QFileDevice::FileModificationTime));
        seite.close();
        // QFile::rename refuses an existing target, while std::rename replaces it on POSIX
        // systems. The path then leads to a different file instead of the old one with new
        // contents.
        QVERIFY(std::rename(QFile::encodeName(seite.fileName()).constData(),
                            QFile::encodeName(path).constData()) == 0);
        QCOMPARE(QFileInfo(path).lastModified(), zeit);

        // The help window is still open on the same topic; both the page and the contents entry
        // must nevertheless be renewed.
        HilfeAnzeigen(8);
        help::THilfeFenster* w = help::helpWindow();
        QVERIFY(w);
        QVERIFY2(w->Anzeige->toPlainText().startsWith("Neueste Einstellungen"),
                 qPrintable(w->Anzeige->toPlainText().left(40)));
        QCOMPARE(w->lstInhalt->currentItem()->text(), QStringLiteral("Neueste Einstellungen"));
        QCOMPARE(testsupport::prompts().count(), 0);
    }

    void bundleRemovedWhileOpenClosesTheHelp() {
        TempProgramFolder pf;
        installBundle();
        HilfeAnzeigen(8);
        QVERIFY(help::helpWindow());
        QVERIFY(QFile::remove(ProgVerz + QStringLiteral("ZELTRA6.CHM")));
        testsupport::prompts().expect(QStringLiteral("fehlt oder kann nicht gelesen werden"), ui::Ok);
        // Asking for another topic makes the program look at the file again. The open window must
        // go, not stay on pages whose file is gone.
        HilfeAnzeigen(12);
        // The window is removed by a deferred delete, which has to be delivered before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!help::helpWindow());
        QVERIFY(!help::bundle().isLoaded());
    }

    void f1ShowsTheTopicOfTheWindow() {
        TempProgramFolder pf;
        installBundle();
        QDialog d;
        setHilfeKontext(&d, 65);
        auto* edit = new QLineEdit(&d);
        (new QVBoxLayout(&d))->addWidget(edit);
        testsupport::showWindow(&d);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F1);
        QVERIFY(help::helpWindow());
        QCOMPARE(help::helpWindow()->currentTopic(), 65);
        // Without this the window from the first part would still be there and the last check
        // would fail.
        closeHelp();
        // A window without a topic keeps F1 to itself.
        QDialog other;
        testsupport::showWindow(&other);
        QTest::keyClick(&other, Qt::Key_F1);
        QVERIFY(!help::helpWindow());
    }

    void manualIsBuiltFromThePages() {
        QFile f(built("ZELTRA6_Handbuch.PDF"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        // Title page, contents and one chapter per page of the bundle at least.
        TempProgramFolder pf;
        installBundle();
        // The bundle is loaded directly, as no help window is opened here, and topics() is needed
        // for the comparison below.
        QVERIFY(help::bundle().load(ProgVerz + QStringLiteral("ZELTRA6.CHM")));
        // Latin-1 turns each byte into one character, so binary parts of the PDF do no harm. The
        // [^s] leaves out the /Pages nodes, which group pages and are not pages themselves.
        const qsizetype pages =
            QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
        QVERIFY(pages >= help::bundle().topics().size() + 2);
    }

    void aboutBoxShowsNameVersionAndDate() {
        TempProgramFolder pf;
        TAboutBox box;
        QCOMPARE(box.windowTitle(), QStringLiteral("Info"));
        // The about box refers F1 to topic 1, the page of the main window.
        QCOMPARE(hilfeKontext(&box), 1);
        QCOMPARE(box.ProductName->text(), QStringLiteral("ZELTRA"));
        const QString exe = ProgrammDateiPfad(ProgVerz + QStringLiteral("ZELTRA6.EXE"));
        QCOMPARE(box.Version->text(), DateiVersion(exe));
        // In a test folder there is no program file, so no date either.
        QCOMPARE(box.Datum->text(), DateiDatum(exe).isValid()
                                        ? DateiDatum(exe).date().toString(QStringLiteral("dd.MM.yyyy"))
                                        : QString());
        testsupport::showWindow(&box);
        testsupport::click(box.OKButton);
        QVERIFY(!box.isVisible());
    }

    void aboutBoxDateOfAnExistingProgramFile() {
        TempProgramFolder pf;
        QFile exe(ProgVerz + QStringLiteral("ZELTRA6"));
        QVERIFY(exe.open(QIODevice::WriteOnly));
        exe.write("x");
        exe.close();
        const QDateTime when(QDate(2026, 3, 7), QTime(10, 0));
        // The time is set in a second opening without any write, so no later write can replace it
        // with the current time.
        QVERIFY(exe.open(QIODevice::ReadWrite));
        QVERIFY(exe.setFileTime(when, QFileDevice::FileModificationTime));
        exe.close();
        TAboutBox box;
        // Day and month differ, so the expected text also proves that the day comes first.
        QCOMPARE(box.Datum->text(), QStringLiteral("07.03.2026"));
        // The file holds a single byte, so the version shown has to come from the build's constant
        // and not from the file's contents.
        QCOMPARE(box.Version->text(), QString::fromLatin1(ZELTRA_VERSION));
    }
};

ZELTRA_TEST_MAIN(TestHelp)
#include "tst_help.moc"
