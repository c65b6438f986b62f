#include "matchreports/report/page_controller.h"
#include "tests/support/test_main.h"

using namespace bericht;

namespace {
class FakeSeite : public BerichtSeite {
public:
    FakeSeite(int nr, QStringList& log) : m_nr(nr), m_log(log) {}
    void laden() override { m_log << QStringLiteral("L%1").arg(m_nr); }
    void speichern() override { m_log << QStringLiteral("S%1").arg(m_nr); }
    void betreten() override { m_log << QStringLiteral("B%1").arg(m_nr); }

private:
    int m_nr;
    QStringList& m_log;
};
} // namespace

class TestPageController : public QObject {
    Q_OBJECT
private slots:
    // Which page is stored and what is loaded when a page button is pressed on each page.
    void wechseln_data() {
        QTest::addColumn<int>("von");
        QTest::addColumn<int>("nach");
        QTest::addColumn<QString>("ablauf");
        const QString laden = "L1 L2 L3 L4 A";
        const QStringList ziel{"", "B1", "B2", "B3", "B4"};
        for (int von = 1; von <= 4; ++von) {
            for (int nach = 1; nach <= 4; ++nach) {
                QStringList a;
                // The page left is stored; "Bericht" on page 1 stores it as well.
                if (von != nach || nach == 1) a << QStringLiteral("S%1").arg(von);
                if (nach == 1 || nach == 4)
                    a << laden;
                else
                    a << "A";
                a << ziel[nach];
                QTest::addRow("%d to %d", von, nach) << von << nach << a.join(' ');
            }
        }
    }
    void wechseln() {
        QFETCH(int, von);
        QFETCH(int, nach);
        QFETCH(QString, ablauf);
        QStringList log;
        FakeSeite s1(1, log), s2(2, log), s3(3, log), s4(4, log);
        SeitenSteuerung st;
        st.setSeite(1, &s1);
        st.setSeite(2, &s2);
        st.setSeite(3, &s3);
        st.setSeite(4, &s4);
        int gezeigt = 0;
        st.anzeigen = [&](int nr) {
            gezeigt = nr;
            log << "A";
        };
        st.setAktSeite(von);
        st.wechseln(nach);
        QCOMPARE(log.join(' '), ablauf);
        QCOMPARE(st.aktSeite(), nach);
        QCOMPARE(gezeigt, nach);
    }

    void savesBeforeOtherActions() {
        QStringList log;
        FakeSeite s1(1, log), s2(2, log), s3(3, log), s4(4, log);
        SeitenSteuerung st;
        for (auto [nr, s] : {std::pair{1, &s1}, {2, &s2}, {3, &s3}, {4, &s4}})
            st.setSeite(nr, s);
        for (int nr = 1; nr <= 4; ++nr) {
            st.setAktSeite(nr);
            st.aktuelleSpeichern();
            st.aktuelleSpeichernOhneText();
        }
        // The text page is stored before a print or a change of match, not before the takeover.
        QCOMPARE(log.join(' '), QString("S1 S1 S2 S2 S3 S3 S4"));
    }
};

ZELTRA_TEST_MAIN(TestPageController)
#include "tst_page_controller.moc"
