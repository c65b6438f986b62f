// The fonts the windows, charts and prints are drawn with: the tests see the fonts of a new
// machine once its setup has run, and the fonts of the original platform that the program names
// are drawn with their metric-compatible Linux fonts.
#include "tests/support/test_main.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    // A text that fits in a test fits on a new machine: no other font stands in for a missing one.
    void testsSeeTheFontsOfANewMachine() {
        QStringList families = QFontDatabase::families();
        // Qt's generic names stand for the fonts below.
        for (const char* generic : {"Monospace", "Sans Serif", "Serif"})
            families.removeAll(QString::fromLatin1(generic));
        families.sort();
        QCOMPARE(families, (QStringList{"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif", "Liberation Mono",
                                        "Liberation Sans", "Liberation Serif"}));
    }

    void namedFontsAreDrawnMetricCompatible_data() {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("drawn");
        QTest::newRow("Arial") << "Arial"
                               << "Liberation Sans";
        QTest::newRow("arial") << "arial"
                               << "Liberation Sans";
        QTest::newRow("Times New Roman") << "Times New Roman"
                                         << "Liberation Serif";
        QTest::newRow("Courier New") << "Courier New"
                                     << "Liberation Mono";
        QTest::newRow("Verdana") << "Verdana"
                                 << "DejaVu Sans";
    }
    void namedFontsAreDrawnMetricCompatible() {
        QFETCH(QString, named);
        QFETCH(QString, drawn);
        QFont f(named);
        f.setPointSize(10);
        QCOMPARE(QFontInfo(f).family(), drawn);
        QFont g(drawn);
        g.setPointSize(10);
        QCOMPARE(QFontMetrics(f).horizontalAdvance("Tabellenentwicklung 1 2 3"),
                 QFontMetrics(g).horizontalAdvance("Tabellenentwicklung 1 2 3"));
    }
};

ZELTRA_TEST_MAIN(TestFonts)
#include "tst_fonts.moc"
