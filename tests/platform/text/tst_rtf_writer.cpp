/*
 * Checks the RTF writer by reading its output back with the test reader, so most expectations are
 * about text, fonts, colours and alignment and not about bytes. Text takes one of two ways in:
 * through the builder, where a format applies to the text added after it, or from a QTextDocument
 * converted as a whole. Both yield a byte array, which saveRtf puts on the disk. Saving is also
 * tried where it must fail, and the old file has to survive. Where LibreOffice is installed, it
 * serves as a second reader.
 */
#include "platform/text/rtf_writer.h"
#include "tests/support/rtf_reader.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <csignal>
#include <sys/resource.h>

using testsupport::readRtf;

class TestRtfWriter : public QObject {
    Q_OBJECT
private:
    // A document from a fresh writer with no format set, for tests where only the text matters.
    static QByteArray single(const QString& text) {
        text::RtfWriter w;
        w.addText(text);
        return w.document();
    }
private slots:
    void escapes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("escaped");
        QTest::newRow("ascii") << QStringLiteral("FC Nord 1:0") << QByteArray("FC Nord 1:0");
        QTest::newRow("control characters") << QStringLiteral("a\\b{c}d") << QByteArray("a\\\\b\\{c\\}d");
        QTest::newRow("quotes") << QStringLiteral("\"SV 'Blau'\"") << QByteArray("\"SV 'Blau'\"");
        QTest::newRow("umlauts") << QStringLiteral("Müller ß Ö") << QByteArray("M\\'fcller \\'df \\'d6");
        QTest::newRow("1252 above 0x7F") << QStringLiteral("€ „x“ – Š") << QByteArray("\\'80 \\'84x\\'93 \\'96 \\'8a");
        QTest::newRow("outside 1252") << QStringLiteral("Łódź α") << QByteArray("\\u321?\\'f3d\\u378? \\u945?");
        QTest::newRow("beyond the BMP") << QStringLiteral("⚽😀") << QByteArray("\\u9917?\\u-10179?\\u-8704?");
        QTest::newRow("undefined 1252 byte") << QString(QChar(0x81)) << QByteArray("\\u129?");
        // The space after \tab ends the control word and is swallowed by the reader; without it,
        // "\tabb" would be read as a different word.
        QTest::newRow("tab") << QStringLiteral("a\tb") << QByteArray("a\\tab b");
        // The pair \r\n is one line end and gives one \par, just as a lone \n or \r does.
        QTest::newRow("line ends") << QStringLiteral("a\nb\r\nc\rd") << QByteArray("a\\par b\\par c\\par d");
        // The literal is split before the last b because a C++ hex escape takes as many hex digits
        // as follow, and b is one.
        QTest::newRow("other controls dropped") << QStringLiteral("a\x01\x1b" "b") << QByteArray("ab");
    }
    void escapes() {
        QFETCH(QString, text);
        QFETCH(QByteArray, escaped);
        QCOMPARE(text::rtfEscape(text), escaped);
        // What a reader makes of it: the text itself (line ends become paragraphs, controls go).
        const auto back = readRtf(single(text));
        QVERIFY2(back.wellFormed, qPrintable(back.error));
        QString expected = text;
        // The pair has to be replaced first; otherwise its \r would become a second \n and an
        // extra paragraph would be expected.
        expected.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        expected.remove(QChar(0x01)).remove(QChar(0x1b));
        QCOMPARE(back.plainText(), expected);
    }

    void builderRunsAndTables() {
        text::RtfWriter w;
        const QColor blue(0, 0, 255);
        w.setFormat(text::fixedWidthFormat(10, true, blue));
        w.addText(QStringLiteral("Kreisliga A {Nord}\n"));
        w.setFormat(text::fixedWidthFormat(8, true, blue));
        w.addText(QStringLiteral("1. Spieltag, 01.08.2025\n"));
        w.setFormat(text::fixedWidthFormat(8, false, Qt::black));
        w.addText(QStringLiteral("SV Übach     - FC \\Süd\\        2 :  1\n"));
        // The colour is left unset on purpose: the run must then come back without a valid colour,
        // not as black.
        text::RtfFormat plain;
        plain.family = QStringLiteral("Arial");
        plain.pointSize = 12;
        plain.italic = true;
        plain.underline = true;
        w.setFormat(plain);
        // Alignment belongs to the paragraph, so this centres the last one and leaves the earlier
        // ones at the left.
        w.setAlignment(Qt::AlignHCenter);
        // There is no line end after the last text, so the document has four paragraphs and no
        // empty fifth.
        w.addText(QStringLiteral("Ende"));
        const auto back = readRtf(w.document());
        QVERIFY2(back.wellFormed, qPrintable(back.error));

        QCOMPARE(back.paragraphs(), QStringList({"Kreisliga A {Nord}", "1. Spieltag, 01.08.2025",
                                                 "SV Übach     - FC \\Süd\\        2 :  1", "Ende"}));
        // Runs are looked up by a piece of their text; a null result would mean that the text was
        // lost or split between runs.
        const auto* name = back.runOf(QStringLiteral("Kreisliga"));
        QVERIFY(name);
        QCOMPARE(name->font, QStringLiteral("Courier New"));
        QCOMPARE(name->size, 10.0);
        QVERIFY(name->bold);
        QCOMPARE(name->colour, blue);
        const auto* heading = back.runOf(QStringLiteral("1. Spieltag"));
        QCOMPARE(heading->size, 8.0);
        QVERIFY(heading->bold);
        const auto* row = back.runOf(QStringLiteral("SV Übach"));
        QCOMPARE(row->font, QStringLiteral("Courier New"));
        QCOMPARE(row->size, 8.0);
        QVERIFY(!row->bold);
        QCOMPARE(row->colour, QColor(Qt::black));
        // The two spaces after the colon must survive, since the columns of a fixed-width table
        // are made of spaces.
        QVERIFY(row->text.contains(QStringLiteral("2 :  1")));
        const auto* end = back.runOf(QStringLiteral("Ende"));
        QCOMPARE(end->font, QStringLiteral("Arial"));
        QVERIFY(end->italic && end->underline && !end->bold);
        QVERIFY(!end->colour.isValid());
        QCOMPARE(back.alignments.last(), Qt::Alignment(Qt::AlignHCenter));
        QCOMPARE(back.alignments.first(), Qt::Alignment(Qt::AlignLeft));

        // The fixed-width font is marked as such, so a word processor substitutes a fixed one.
        const qsizetype courier = back.fonts.indexOf(QStringLiteral("Courier New"));
        QVERIFY(courier >= 0);
        // The reader keeps the pitch flags in step with the font names, so an index found in one
        // list is valid in the other.
        QVERIFY(back.fixedPitchFonts.at(courier));
        QVERIFY(!back.fixedPitchFonts.at(back.fonts.indexOf(QStringLiteral("Arial"))));
        // One table entry per colour, however often it is used.
        QCOMPARE(back.colours.count(blue), 1);
    }

    void documentOfAnEditor() {
        // The editor as the text module and the match report fill it.
        QTextEdit edit;
        // This is the fallback for runs that name no family. The heading below brings its own,
        // while the row sets just size and colour and must still come out in Courier New.
        edit.setFont(QFont(QStringLiteral("Courier New"), 8));
        QTextCursor c = edit.textCursor();
        QTextCharFormat heading;
        heading.setFontFamilies({QStringLiteral("Courier New")});
        heading.setFontPointSize(8);
        heading.setFontWeight(QFont::Bold);
        heading.setForeground(QColor(0, 0, 255));
        c.insertText(QStringLiteral("Spielbericht {Finale}"), heading);
        c.insertBlock();
        QTextCharFormat row;
        row.setFontPointSize(10);
        row.setForeground(QColor(Qt::red));
        c.insertText(QStringLiteral("Tor: \"Łukasz\" 1:0 – 12. Min."), row);
        c.insertBlock();
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(QColor(10, 200, 30));
        // The picture is stored under a name, and the image format below refers to it by the same
        // name; the conversion has to look it up in the document.
        edit.document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("bild1")), picture);
        QTextImageFormat img;
        img.setName(QStringLiteral("bild1"));
        c.insertImage(img);
        // This block stays empty, because the next one is inserted straight after it. It is the
        // empty fourth paragraph expected below and makes "Mitte" the fifth, at index 4.
        c.insertBlock();
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        c.insertBlock(centred);
        // The empty format keeps the text from taking over the format at the cursor.
        c.insertText(QStringLiteral("Mitte"), QTextCharFormat());

        const QByteArray rtf = text::rtfFromDocument(*edit.document());
        const auto back = readRtf(rtf);
        QVERIFY2(back.wellFormed, qPrintable(back.error));
        // The picture stands in the text as a single object replacement character, in a paragraph
        // of its own.
        QCOMPARE(back.paragraphs(), QStringList({QStringLiteral("Spielbericht {Finale}"),
                                                 QStringLiteral("Tor: \"Łukasz\" 1:0 – 12. Min."),
                                                 QString(QChar::ObjectReplacementCharacter), QString(),
                                                 QStringLiteral("Mitte")}));
        const auto* h = back.runOf(QStringLiteral("Spielbericht"));
        QCOMPARE(h->font, QStringLiteral("Courier New"));
        QVERIFY(h->bold);
        QCOMPARE(h->size, 8.0);
        QCOMPARE(h->colour, QColor(0, 0, 255));
        const auto* r = back.runOf(QStringLiteral("Tor:"));
        QCOMPARE(r->size, 10.0);
        QVERIFY(!r->bold);
        QCOMPARE(r->colour, QColor(Qt::red));
        QCOMPARE(r->font, QStringLiteral("Courier New")); // the editor's font where the run sets none
        QCOMPARE(back.alignments.at(4), Qt::Alignment(Qt::AlignHCenter));
        QCOMPARE(back.pictures.size(), 1);
        QCOMPARE(back.pictures[0].image.size(), QSize(40, 20));
        // The exact comparison requires that the embedding does not alter this pixel's colour.
        QCOMPARE(back.pictures[0].image.pixelColor(5, 5), QColor(10, 200, 30));
        QCOMPARE(back.pictures[0].widthTwips, 600); // 40 px at 96 dpi = 30 pt
        // A point has 20 twips, so 20 px at 96 dpi are 15 pt and 300 twips.
        QCOMPARE(back.pictures[0].heightTwips, 300);
    }

    void saveAndFailure() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("TEST.RTF"));
        // A file of that name exists beforehand, so the first save has to replace it and not just
        // create one.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alter Inhalt");
        old.close();
        QString error;
        QVERIFY(text::saveRtf(single(QStringLiteral("neu")), path, &error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(readRtf(f.readAll()).plainText(), QStringLiteral("neu"));

        // The folder is not created on the way: saving fails, and the message names the file.
        QVERIFY(!text::saveRtf(single(QStringLiteral("x")), dir.filePath(QStringLiteral("fehlt/TEST.RTF")), &error));
        QVERIFY(error.startsWith(QStringLiteral("Die Datei „")));
        QVERIFY(error.contains(QStringLiteral("konnte nicht geschrieben werden")));

        // A write cut short (here by a file-size limit, which binds root too) leaves the old
        // file whole and is reported.
        rlimit vorher{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &vorher), 0);
        // Exceeding the limit raises SIGXFSZ, which ends the process by default. Once it is
        // ignored, the write fails with an error that saveRtf can report.
        const auto signalVorher = std::signal(SIGXFSZ, SIG_IGN);
        rlimit eng = vorher;
        // Only the soft limit is lowered, so the process may raise it again without special
        // rights. Eight bytes are too few even for the twelve letters and spaces of the text
        // alone.
        eng.rlim_cur = 8;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &eng), 0);
        // The result is kept and checked only after limit and signal are restored. A failing
        // QVERIFY leaves the function at once, and the limit would then hold for the rest of the
        // process.
        const bool ok = text::saveRtf(single(QStringLiteral("viel zu lang")), path, &error);
        setrlimit(RLIMIT_FSIZE, &vorher);
        std::signal(SIGXFSZ, signalVorher);
        QVERIFY(!ok);
        QFile g(path);
        QVERIFY(g.open(QIODevice::ReadOnly));
        // The content is still that of the first save, neither cut short nor empty.
        QCOMPARE(readRtf(g.readAll()).plainText(), QStringLiteral("neu"));
    }

    void wordProcessorReadsIt() {
        // Where LibreOffice is installed, its own reader must agree with ours.
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("LibreOffice is not installed");
        QTemporaryDir dir;
        text::RtfWriter w;
        w.setFormat(text::fixedWidthFormat(8, true, QColor(0, 0, 255)));
        w.addText(QStringLiteral("Müller {1} \\ € Łódź\nzweite Zeile"));
        QVERIFY(text::saveRtf(w.document(), dir.filePath(QStringLiteral("t.rtf"))));
        QProcess p;
        p.setWorkingDirectory(dir.path());
        // A profile folder of its own keeps the conversion apart from the user's settings and from
        // a LibreOffice that is already running.
        p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("lo")),
                          QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                          QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("t.rtf")});
        // The first start has to set up that profile, hence the long wait of two minutes.
        QVERIFY(p.waitForFinished(120000));
        QFile txt(dir.filePath(QStringLiteral("t.txt")));
        QVERIFY(txt.open(QIODevice::ReadOnly));
        QString out = QString::fromUtf8(txt.readAll());
        // The export may begin with a byte order mark, which would otherwise stick to the first
        // line.
        out.remove(QChar(0xFEFF));
        // Trimming removes the final line end, which would add an empty third entry; the pattern
        // accepts line ends with or without \r.
        QCOMPARE(out.trimmed().split(QRegularExpression(QStringLiteral("\r?\n"))),
                 QStringList({QStringLiteral("Müller {1} \\ € Łódź"), QStringLiteral("zweite Zeile")}));
    }
};

ZELTRA_TEST_MAIN(TestRtfWriter)
#include "tst_rtf_writer.moc"
