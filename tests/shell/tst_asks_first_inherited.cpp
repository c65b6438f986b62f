// The asks-first guard (see asks_first_guard.h) over the windows of results and cups, where the
// states that earlier versions and imports left live, on the folder that holds them.
#include "asks_first_guard.h"

#include "tests/support/test_main.h"

class TestAsksFirstInherited : public QObject {
    Q_OBJECT
private slots:
    void typedValuesAreNotLostWithoutAQuestion_data() {
        QTest::addColumn<QString>("kind");
        shell::registerWindows();
        for (const QString& k : windowkinds::all())
            if (const auto p = guardparts::partOf(k);
                p == asksfirst::Part::Results || p == asksfirst::Part::Cup)
                QTest::newRow(qPrintable(k)) << k;
    }
    void typedValuesAreNotLostWithoutAQuestion() {
        QFETCH(QString, kind);
        asksfirst::everyTypedValueAsksFirst(kind, testsupport::SeededFolder::Inherited);
    }
};

ZELTRA_TEST_MAIN(TestAsksFirstInherited)

#include "tst_asks_first_inherited.moc"
