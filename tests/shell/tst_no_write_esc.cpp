// A window opened on a program folder with a league, a cup and other matches and closed again by
// Esc, without input and with every question declined, changes no file of the folder.
#include "no_write_guard.h"
#include "shell/window_table.h"
#include "tests/support/test_main.h"

class TestNoWriteEsc : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { shell::registerWindows(); }
    void openingAndClosingChangesNoFile_data() { nowrite::addKindRows(); }
    void openingAndClosingChangesNoFile() {
        QFETCH(QString, kind);
        nowrite::openAndClose(kind, nowrite::Closing::Esc);
    }
};

ZELTRA_TEST_MAIN(TestNoWriteEsc)

#include "tst_no_write_esc.moc"
