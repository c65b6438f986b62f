// The input guard (see input_guard.h) over the windows of results and cups, where the states that
// earlier versions and imports left live, on the folder that holds them.
#include "input_guard.h"

#include "tests/support/test_main.h"

class TestInputGuardInherited : public QObject {
    Q_OBJECT
private slots:
    void everyBoxKeepsOrRefusesWhatIsTyped_data() {
        QTest::addColumn<QString>("kind");
        shell::registerWindows();
        for (const QString& k : windowkinds::all())
            if (const auto p = guardparts::partOf(k);
                p == inputguard::Part::Results || p == inputguard::Part::Cup)
                QTest::newRow(qPrintable(k)) << k;
    }
    void everyBoxKeepsOrRefusesWhatIsTyped() {
        QFETCH(QString, kind);
        inputguard::typeIntoEveryBox(kind, testsupport::SeededFolder::Inherited);
    }
};

ZELTRA_TEST_MAIN(TestInputGuardInherited)

#include "tst_input_guard_inherited.moc"
