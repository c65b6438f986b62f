/*
 * Tests three things: the Windows-1252 codec, the lookup of files regardless of letter case, and
 * the cutting of foreign paths down to a bare file name. The codec is checked against itself,
 * against Qt's own decoder and on characters it has no byte for. The lookup test works on real
 * files in a temporary folder, and its steps build on one another, because forWrite and forCreate
 * delete spellings that later checks count.
 */
#include "platform/text/cp1252.h"
#include "platform/text/file_names.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TestText : public QObject {
    Q_OBJECT
private:
    // A failed QVERIFY returns from this helper only; the calling test is marked as failed but
    // runs on.
    static void touch(const QString& path, const QByteArray& content = "x") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
private slots:
    void codecEveryByte() {
        // Each of the 256 bytes maps to one character and back to itself.
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        const QString s = text::fromCp1252(all);
        QCOMPARE(s.size(), 256);
        QCOMPARE(text::toCp1252(s), all);
        // The index equals the byte value, since each byte gave exactly one character.
        QCOMPARE(s.at(0x80), QChar(0x20AC));
        QCOMPARE(s.at(0x9F), QChar(0x0178));
        // Windows-1252 assigns no character to these five bytes. They decode to the code point of
        // the same number, which lets the round trip above hold for them too.
        for (int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
            QCOMPARE(s.at(undefined).unicode(), char16_t(undefined));
        QCOMPARE(s.at(0xE4), QChar(u'ä'));
        QCOMPARE(s.at(0xDF), QChar(u'ß'));
    }
    void codecAgreesWithIcu() {
        QStringDecoder icu("windows-1252");
        if (!icu.isValid())
            QSKIP("no ICU decoder for windows-1252");
        for (int i = 0; i < 256; ++i) {
            if (i == 0x81 || i == 0x8D || i == 0x8F || i == 0x90 || i == 0x9D)
                continue;
            const QByteArray b(1, char(i));
            // A fresh decoder for each byte, so no state carries over from the one before.
            QStringDecoder d("windows-1252");
            QCOMPARE(text::fromCp1252(b), QString(d.decode(b)));
        }
    }
    void codecUnmappable() {
        // The literal is split after \xDF because the "e" that follows would be read as another
        // hex digit.
        QCOMPARE(text::toCp1252(QStringLiteral("Straße €")), QByteArray("Stra\xDF" "e \x80"));
        // The emoji is two UTF-16 units but gives a single "?", so four units become three bytes.
        QCOMPARE(text::toCp1252(QStringLiteral("α😀b")), QByteArray("??b"));
    }
    void resolverLookupAndVariants() {
        QTemporaryDir dir;
        const QString d = dir.path();
        QDir(d).mkpath(QStringLiteral("Berichte"));
        touch(d + QStringLiteral("/Berichte/ZT6_ADRESSEN.rpt"));
        // Each component is matched ignoring case; an existing spelling is kept.
        QCOMPARE(text::lookup(d, QStringLiteral("berichte\\zt6_Adressen.RPT")), d + QStringLiteral("/Berichte/ZT6_ADRESSEN.rpt"));
        // Nothing matches here, so the path comes back as spelled, with only the folder put in
        // front.
        QCOMPARE(text::lookup(d, QStringLiteral("Neu/Datei.txt")), d + QStringLiteral("/Neu/Datei.txt"));
        QVERIFY(text::exists(d, QStringLiteral("BERICHTE/zt6_adressen.rpt")));

        // Both spellings can exist side by side only on a case-sensitive file system.
        touch(d + QStringLiteral("/Test.CSV"));
        touch(d + QStringLiteral("/test.csv"));
        QCOMPARE(text::caseVariants(d, QStringLiteral("test.csv")).first(), QStringLiteral("test.csv"));
        // Writing reuses the exact spelling and removes the other variant.
        QCOMPARE(text::forWrite(d, QStringLiteral("Test.CSV")), d + QStringLiteral("/Test.CSV"));
        QCOMPARE(text::caseVariants(d, QStringLiteral("TEST.CSV")), QStringList{QStringLiteral("Test.CSV")});
        // Writing under another spelling reuses the existing one.
        QCOMPARE(text::forWrite(d, QStringLiteral("TEST.csv")), d + QStringLiteral("/Test.CSV"));
        // Creating under a spelling removes every other variant.
        QCOMPARE(text::forCreate(d, QStringLiteral("TEST.CSV")), d + QStringLiteral("/TEST.CSV"));
        // forCreate returns a path without creating the file, so no spelling is left at this
        // point.
        QVERIFY(text::caseVariants(d, QStringLiteral("test.csv")).isEmpty());
    }
    void safeFileNames_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("plain") << "Vereine.DB" << "Vereine.DB";
        QTest::newRow("windows path") << "C:\\ZELTRA6\\Stammdaten\\Vereine.DB" << "Vereine.DB";
        QTest::newRow("dotdot") << "../../etc/passwd" << "passwd";
        QTest::newRow("only dotdot") << ".." << "";
        QTest::newRow("absolute") << "/etc/shadow" << "shadow";
        // A control character voids the whole name; it is not just cut out.
        QTest::newRow("control") << QString("a\nb") << "";
        QTest::newRow("empty") << "" << "";
    }
    void safeFileNames() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(text::safeFileName(in), out);
    }
};

ZELTRA_TEST_MAIN(TestText)
#include "tst_text.moc"
