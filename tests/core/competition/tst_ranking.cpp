// The league ranking rule that the stored places, the home and away tables, their prints and the
// half-season tables all go through.
#include "core/competition/ranking.h"
#include "tests/support/test_main.h"

namespace {

// Clubs "A 3 1 5:2" (name, points, minus points, goals) or "A* ..." (outside the competition),
// separated by ";".
struct Fall {
    QStringList namen;
    QVector<Rangzeile> zeilen;
};

Fall fall(const QString& text) {
    Fall f;
    for (const QString& teil : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList w = teil.simplified().split(QLatin1Char(' '));
        Rangzeile z;
        QString name = w[0];
        z.ausserKon = name.endsWith(QLatin1Char('*'));
        if (z.ausserKon) name.chop(1);
        z.plus = w[1].toInt();
        z.minus = w[2].toInt();
        z.tore = w[3].section(QLatin1Char(':'), 0, 0).toInt();
        z.gegen = w[3].section(QLatin1Char(':'), 1).toInt();
        f.namen << name;
        f.zeilen << z;
    }
    return f;
}

} // namespace

class TestRanking : public QObject {
    Q_OBJECT
private slots:
    void order_data() {
        QTest::addColumn<bool>("zweipunkte");
        QTest::addColumn<bool>("differenz");
        QTest::addColumn<QString>("clubs");
        QTest::addColumn<QString>("order");
        QTest::newRow("points first") << false << true << "A 3 0 0:9; B 6 0 1:0; C 4 0 9:0"
                                      << "B C A";
        QTest::newRow("difference, then goals") << false << true << "A 3 0 2:1; B 3 0 5:4; C 3 0 4:1"
                                                << "C B A";
        QTest::newRow("quotient, then goals") << false << false << "A 3 0 2:1; B 3 0 6:2; C 3 0 4:2"
                                              << "B C A";
        // Under the three-point rule the minus points do not rank.
        QTest::newRow("three points: minus ignored") << false << true << "A 3 5 3:1; B 3 0 1:1"
                                                     << "A B";
        QTest::newRow("two points: fewer minus first") << true << true << "A 3 5 3:1; B 3 0 1:1"
                                                       << "B A";
        QTest::newRow("outside the competition last") << false << true << "A* 9 0 9:0; B 0 0 0:9"
                                                      << "B A";
        // A complete tie keeps the order the caller gave.
        QTest::newRow("tie keeps the given order") << false << true << "B 3 0 2:2; A 3 0 2:2; C 3 0 2:2"
                                                   << "B A C";
        // 1:0 ranks as 10:1, so the goals decide.
        QTest::newRow("clean sheet ranks as ten to one") << false << false << "A 3 0 1:0; B 3 0 10:1"
                                                         << "B A";
        QTest::newRow("clean sheet above a lower quotient") << false << false << "A 3 0 5:1; B 3 0 2:0"
                                                            << "B A";
        QTest::newRow("clean sheets by their goals") << false << false << "A 3 0 2:0; B 3 0 3:0; C 3 0 1:0"
                                                     << "B A C";
        // 0:0 below the smallest positive quotient, above a club without goals.
        QTest::newRow("no goals at all") << false << false << "A 3 0 0:0; B 3 0 1:300; C 3 0 0:1"
                                         << "B A C";
        QTest::newRow("no goals, fewer against first") << false << false << "A 3 0 0:4; B 3 0 0:2"
                                                       << "B A";
        // Both are 1.58 in hundredths; the higher exact quotient ranks first, before the goals.
        QTest::newRow("exact quotient, not cut") << false << false << "A 3 0 49:31; B 3 0 27:17"
                                                 << "B A";
        QTest::newRow("exact quotient, the other way") << false << false << "A 3 0 27:17; B 3 0 49:31"
                                                       << "A B";
        // Equal exact quotients: the goals decide.
        QTest::newRow("equal quotients, then goals") << false << false << "A 3 0 23:5; B 3 0 46:10"
                                                     << "B A";
        QTest::newRow("two points, minus before the quotient") << true << false << "A 4 2 9:1; B 4 0 1:1"
                                                               << "B A";
    }
    void order() {
        QFETCH(bool, zweipunkte);
        QFETCH(bool, differenz);
        QFETCH(QString, clubs);
        QFETCH(QString, order);
        const Fall f = fall(clubs);
        QStringList got;
        for (int i : Rangfolge(f.zeilen, {zweipunkte, differenz}))
            got << f.namen[i];
        QCOMPARE(got.join(QLatin1Char(' ')), order);
    }
};

ZELTRA_TEST_MAIN(TestRanking)
#include "tst_ranking.moc"
