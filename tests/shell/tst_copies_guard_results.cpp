// The guard of two copies over the windows of one subsystem (see copies_guard.h).
#include "copies_guard.h"

#include "tests/support/test_main.h"

class TestCopiesGuard : public QObject {
    Q_OBJECT
private slots:
    void anotherCopysChangeStays_data() { copiesguard::addKindRows(copiesguard::Part::Results); }
    void anotherCopysChangeStays() {
        QFETCH(QString, kind);
        copiesguard::openChangeAndClose(kind);
    }
};

ZELTRA_TEST_MAIN(TestCopiesGuard)

#include "tst_copies_guard_results.moc"
