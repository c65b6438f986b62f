// A window opened on a program folder with a league, a cup and other matches and closed again by
// its close button, without input and with every question declined, changes no file of the folder.
#include "no_write_guard.h"
#include "shell/window_table.h"
#include "tests/support/test_main.h"

class TestNoWriteCloseButton : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { shell::registerWindows(); }
    void openingAndClosingChangesNoFile_data() { nowrite::addKindRows(); }
    void openingAndClosingChangesNoFile() {
        QFETCH(QString, kind);
        nowrite::openAndClose(kind, nowrite::Closing::CloseButton);
    }
};

ZELTRA_TEST_MAIN(TestNoWriteCloseButton)

#include "tst_no_write_close_button.moc"
