// A window opened on a program folder that holds what earlier versions and imports left (scores
// the window's rules would not let the user type, byes of an earlier pairing, NULL where the
// program writes 0, a club renamed after the pairing), every page and panel shown and left, and
// closed by its close button without input and with every question declined, changes no file.
#include "no_write_guard.h"
#include "shell/window_table.h"
#include "tests/support/test_main.h"

class TestNoWriteInherited : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { shell::registerWindows(); }
    void openingAndClosingChangesNoFile_data() { nowrite::addKindRows(); }
    void openingAndClosingChangesNoFile() {
        QFETCH(QString, kind);
        nowrite::openAndClose(kind, nowrite::Closing::CloseButton, testsupport::SeededFolder::Inherited);
    }
};

ZELTRA_TEST_MAIN(TestNoWriteInherited)

#include "tst_no_write_inherited.moc"
