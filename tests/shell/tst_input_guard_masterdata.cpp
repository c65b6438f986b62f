// The input guard over the windows of one subsystem (see input_guard.h).
#include "input_guard.h"

#include "tests/support/test_main.h"

class TestInputGuard : public QObject {
    Q_OBJECT
private slots:
    void everyBoxKeepsOrRefusesWhatIsTyped_data() { inputguard::addKindRows(inputguard::Part::MasterData); }
    void everyBoxKeepsOrRefusesWhatIsTyped() {
        QFETCH(QString, kind);
        inputguard::typeIntoEveryBox(kind);
    }
};

ZELTRA_TEST_MAIN(TestInputGuard)

#include "tst_input_guard_masterdata.moc"
