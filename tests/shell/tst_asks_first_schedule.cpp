// The asks-first guard over the windows of one subsystem (see asks_first_guard.h).
#include "asks_first_guard.h"

#include "tests/support/test_main.h"

class TestAsksFirst : public QObject {
    Q_OBJECT
private slots:
    void typedValuesAreNotLostWithoutAQuestion_data() { asksfirst::addKindRows(asksfirst::Part::Schedule); }
    void typedValuesAreNotLostWithoutAQuestion() {
        QFETCH(QString, kind);
        asksfirst::everyTypedValueAsksFirst(kind);
    }
};

ZELTRA_TEST_MAIN(TestAsksFirst)

#include "tst_asks_first_schedule.moc"
