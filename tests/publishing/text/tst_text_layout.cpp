// The text module's fixed-width layout: alignment, the widths of result and table lines with
// their fillers, the line ends of the pieces and the attributes they are inserted with.
#include "publishing/text/text_layout.h"
#include "tests/support/test_main.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace textmodul;

// Checks the layout functions without a window, a database or settings. The data functions hold
// one case per row; QtTest calls the matching test function once for each of them.
class TestTextLayout : public QObject {
    Q_OBJECT
private slots:
    // The result has exactly w characters. Right alignment fills or cuts at the front and so keeps
    // the end of the text; left alignment does both at the end and keeps the beginning.
    void alignment_data() {
        QTest::addColumn<bool>("rechts");
        QTest::addColumn<int>("w");
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("out");
        QTest::newRow("right pads") << true << 4 << "12" << "  12";
        QTest::newRow("right cuts the front") << true << 3 << "12345" << "345";
        QTest::newRow("right empty") << true << 3 << "" << "   ";
        QTest::newRow("left pads") << false << 6 << "FC" << "FC    ";
        QTest::newRow("left cuts the end") << false << 5 << "Borussia" << "Borus";
        QTest::newRow("left zero") << false << 0 << "x" << "";
    }
    void alignment() {
        QFETCH(bool, rechts);
        QFETCH(int, w);
        QFETCH(QString, s);
        QFETCH(QString, out);
        QCOMPARE(rechts ? RechtsAusrichten(w, s) : LinksAusrichten(w, s), out);
    }
    // The overload for numbers follows the same rule: the sign counts as a character, and 123 in
    // two places loses its leading digit without any notice.
    void numbersAsDecimalText() {
        QCOMPARE(RechtsAusrichten(3, -7), QStringLiteral(" -7"));
        QCOMPARE(RechtsAusrichten(2, 123), QStringLiteral("23"));
    }

    // The figures follow from L = 20 + LIndex. A results line takes 15 + 2 * L, plus 8 for the
    // match number and 20 for date and time together; a table line takes 26 + L, plus 17 for
    // previous place and GUV together and 6 for the difference. Row "L 25, defaults": 15 + 50 + 20
    // = 85 and 26 + 25 + 23 = 74, so the table line needs a filler of 85 - 74 = 11.
    void widths_data() {
        QTest::addColumn<int>("lIndex");
        QTest::addColumn<bool>("spielNr");
        QTest::addColumn<bool>("datum");
        QTest::addColumn<bool>("anstoss");
        QTest::addColumn<bool>("platzVor");
        QTest::addColumn<bool>("guv");
        QTest::addColumn<bool>("diff");
        QTest::addColumn<int>("erg");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("ergLuecke");
        QTest::addColumn<int>("tabLuecke");
        QTest::newRow("L 20, all on") << 0 << true << true << true << true << true << true << 83 << 69 << 0 << 14;
        QTest::newRow("L 20, no number, date, time") << 0 << false << false << false << true << true << true << 55 << 69 << 14 << 0;
        QTest::newRow("L 30, all on") << 10 << true << true << true << true << true << true << 103 << 79 << 0 << 24;
        QTest::newRow("L 25, defaults") << 5 << false << true << true << true << true << true << 85 << 74 << 0 << 11;
        // Both lines come to 63, 15 + 40 + 8 and 26 + 20 + 17, so neither gets a filler.
        QTest::newRow("equal widths") << 0 << true << false << false << true << true << false << 63 << 63 << 0 << 0;
        QTest::newRow("L 20, all off") << 0 << false << false << false << false << false << false << 55 << 46 << 0 << 9;
    }
    void widths() {
        QFETCH(int, lIndex);
        QFETCH(bool, spielNr);
        QFETCH(bool, datum);
        QFETCH(bool, anstoss);
        QFETCH(bool, platzVor);
        QFETCH(bool, guv);
        QFETCH(bool, diff);
        TextOptionen o;
        o.LIndex = lIndex;
        o.SpielNr = spielNr;
        o.Datum = datum;
        o.Anstoss = anstoss;
        o.PlatzVor = platzVor;
        o.GUV = guv;
        o.TorDifferenz = diff;
        Breiten b;
        BeideLaengenBerechnen(o, b);
        // QTEST compares with the column of that name in the current data row.
        QTEST(b.Erg, "erg");
        QTEST(b.Tab, "tab");
        QTEST(int(b.ErgLuecke.size()), "ergLuecke");
        QTEST(int(b.TabLuecke.size()), "tabLuecke");
        // The fillers go into printed lines, so they may hold nothing but blanks.
        QVERIFY(b.ErgLuecke.trimmed().isEmpty() && b.TabLuecke.trimmed().isEmpty());
    }
    void eachWidthComparesWithTheOtherAsItStands() {
        // At opening the widths stand at 103 and 79; recomputing only the results width for
        // L = 20 compares 83 with the old 79.
        TextOptionen o;
        o.SpielNr = o.Datum = o.Anstoss = true;
        Breiten b;
        ErgLaengeBerechnen(o, b);
        QCOMPARE(b.Erg, 83);
        QCOMPARE(b.Tab, 79);
        // 83 - 79 = 4: the filler is measured against the table width still standing from opening.
        QCOMPARE(b.TabLuecke.size(), 4);
        QVERIFY(b.ErgLuecke.isEmpty());
        TabLaengeBerechnen(o, b);
        // The table width has now dropped to 26 + 20 + 23 = 69, and the filler grows to 83 - 69 =
        // 14.
        QCOMPARE(b.TabLuecke.size(), 14);
    }
    void separatorLine() {
        TextOptionen o;
        o.LIndex = 10;
        o.SpielNr = true;
        Breiten b;
        // With both widths at zero, 103 dashes can only come from Trennlinie working out the
        // widths from the options itself: 15 + 60 + 28 for L = 30.
        b.Erg = b.Tab = 0;
        const Stueck s = Trennlinie(o, b);
        QCOMPARE(s.art, Textart::Kopf);
        QCOMPARE(s.text, QString(103, QLatin1Char('-')) + QStringLiteral("\n\r"));
    }

    // LF CR, CR LF and a lone LF or CR each end one paragraph. Splitting a pair into two ends
    // would put an extra empty paragraph after every heading.
    void lineEnds_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QStringList>("paragraphs");
        QTest::newRow("heading LF CR") << "1. Spieltag\n\r" << QStringList{"1. Spieltag", ""};
        QTest::newRow("rows LF, closing LF CR") << "a\nb\n\n\r" << QStringList{"a", "b", "", ""};
        QTest::newRow("lone CR") << "a\rb" << QStringList{"a", "b"};
        QTest::newRow("CR LF") << "a\r\nb" << QStringList{"a", "b"};
        // Read from the left as two LF CR pairs, this gives two ends. Taking the CR LF in the
        // middle as a pair would give three.
        QTest::newRow("picture tail LF CR LF CR") << "\n\r\n\r" << QStringList{"", "", ""};
    }
    void lineEnds() {
        QFETCH(QString, in);
        QFETCH(QStringList, paragraphs);
        // A new document already has one empty paragraph, so n line ends leave n + 1 paragraphs.
        QTextDocument doc;
        QTextCursor c(&doc);
        einfuegen(c, Stueck{Textart::Zeilen, in});
        QStringList got;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            got << b.text();
        QCOMPARE(got, paragraphs);
    }

    void attributes() {
        QTextDocument doc;
        QTextCursor c(&doc);
        // Three pieces at one cursor, each closed by a single line end, so piece n becomes
        // paragraph n and can be checked against want in order.
        einfuegen(c, {Stueck{Textart::Name, QStringLiteral("Kreisliga A\n\r")},
                      Stueck{Textart::Kopf, QStringLiteral("1. Spieltag\n\r")},
                      Stueck{Textart::Zeilen, QStringLiteral("SV A - SV B\n")}});
        struct Want {
            QString text;
            QColor colour;
            double size;
            bool bold;
        };
        const QList<Want> want = {{"Kreisliga A", Qt::blue, 10, true},
                                  {"1. Spieltag", Qt::blue, 8, true},
                                  {"SV A - SV B", Qt::black, 8, false}};
        QTextBlock b = doc.begin();
        for (const Want& w : want) {
            QCOMPARE(b.text(), w.text);
            // The first fragment speaks for the whole paragraph, since a piece is inserted with
            // one format.
            const QTextCharFormat f = b.begin().fragment().charFormat();
            QCOMPARE(f.foreground().color(), w.colour);
            QCOMPARE(f.fontPointSize(), w.size);
            QCOMPARE(f.fontWeight() >= QFont::Bold, w.bold);
            QCOMPARE(f.fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
            b = b.next();
        }
        // Typing on goes on in row attributes.
        QCOMPARE(c.charFormat().fontWeight(), int(QFont::Normal));
        // The closing line end must not bring back the blue of the headings for text typed after
        // it.
        QCOMPARE(c.charFormat().foreground().color(), QColor(Qt::black));
    }
};

ZELTRA_TEST_MAIN(TestTextLayout)
#include "tst_text_layout.moc"
