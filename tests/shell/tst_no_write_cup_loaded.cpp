// With a cup loaded on a program folder with a league, a cup and other matches, every window a
// button of the main window opens, closed again by its close button without input and with every
// question declined, changes no file of the folder.
#include "no_write_guard.h"
#include "shell/main_window.h"
#include "shell/window_table.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/seeded_folder.h"
#include "tests/support/test_main.h"
#include "tests/support/window_kinds.h"

#include <QAbstractButton>
#include <QDialog>

class TestNoWriteCupLoaded : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { shell::registerWindows(); }

    void openingAndClosingChangesNoFile_data() {
        QTest::addColumn<QString>("button");
        for (int i = 1; i <= 25; ++i)
            QTest::newRow(qPrintable(QStringLiteral("btnM%1").arg(i))) << QStringLiteral("btnM%1").arg(i);
    }

    void openingAndClosingChangesNoFile() {
        QFETCH(QString, button);
        testsupport::SeededFolder folder(testsupport::SeededFolder::Cup);
        const auto before = folder.fileHashes();
        windowkinds::DecliningPrompt prompt;
        // Every window opened on the way is closed as the user closes it.
        for (const QString& k : windowkinds::all())
            testsupport::runner().onOpen(k, [](QDialog* w) {
                if (QAbstractButton* b = nowrite::closeButton(w)) testsupport::click(b);
                QCoreApplication::processEvents();
                if (w->isVisible()) testsupport::closeByTitleBar(w);
            });
        QString caption;
        {
            TForm1 haupt;
            testsupport::showWindow(&haupt);
            auto* b = testsupport::child<QAbstractButton>(&haupt, button);
            QVERIFY(b);
            caption = b->text();
            // The button that ends the program is the main window's own close button.
            if (b != nowrite::closeButton(&haupt) && b->isEnabled()) testsupport::click(b);
            QCoreApplication::processEvents();
        }
        nowrite::compareFiles(QStringLiteral("\"%1\" (%2)")
                                  .arg(caption, testsupport::runner().opened().join(QStringLiteral(", "))),
                              before, folder.fileHashes(), prompt.asked);
    }
};

ZELTRA_TEST_MAIN(TestNoWriteCupLoaded)

#include "tst_no_write_cup_loaded.moc"
