// Guards that a label shows data as it is stored: every window of the window table, opened on the
// seeded folder with its first club named with tags, an ampersand and quotes, shows in every state
// its pages and panels reach no label whose text is read as rich text, unless the program fills
// that label with markup of its own.
#include "core/competition/loaded_competition.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/ui/label_text.h"
#include "shell/window_table.h"
#include "tests/support/drive.h"
#include "tests/support/seeded_folder.h"
#include "tests/support/test_main.h"
#include "tests/support/window_kinds.h"
#include "tests/support/window_walk.h"

#include <QLabel>

namespace {

const QString kName = QStringLiteral("Hertha <b>BSC</b> & \"Berlin\"");
// The windows that showed the name in a label.
QStringList g_named;

// The first club of every competition, in the master data and in the competitions, gets the name.
void nameFirstClub() {
    db::execSql({{SpielplanVerz, QStringLiteral("StVereine")}},
                QStringLiteral("UPDATE StVereine SET Name = ? WHERE StaffNr = 1"), {kName});
    db::execSql({{StammVerz, QStringLiteral("Vereine")}, {SpielplanVerz, QStringLiteral("StVereine")}},
                QStringLiteral("UPDATE Vereine SET VereinName = ? WHERE VLfdNr IN "
                               "(SELECT StammNr FROM StVereine WHERE StaffNr = 1)"),
                {kName});
    StaffelVereineLaden();
}

} // namespace

class TestPlainLabels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { shell::registerWindows(); }

    void everyLabelShowsItsTextAsItIs_data() {
        QTest::addColumn<QString>("kind");
        for (const QString& k : windowkinds::all())
            QTest::newRow(qPrintable(k)) << k;
    }
    void everyLabelShowsItsTextAsItIs() {
        QFETCH(QString, kind);
        testsupport::SeededFolder folder(windowkinds::isCupWindow(kind) ? testsupport::SeededFolder::Cup
                                                                        : testsupport::SeededFolder::League);
        nameFirstClub();
        windowkinds::AcceptingPrompt prompt;
        std::unique_ptr<QWidget> w = windowkinds::create(kind);
        QVERIFY(w);
        testsupport::showWindow(w.get());
        QStringList failures;
        bool named = false;
        const auto look = [&](const QString& where, const QWidget*) {
            for (QLabel* l : w->findChildren<QLabel*>()) {
                if (!l->isVisibleTo(w.get())) continue;
                if (l->text().contains(QLatin1String("<b>BSC</b>"))) named = true;
                if (ui::readAsRichText(l) && !ui::isMarkupLabel(l))
                    failures << (where.isEmpty() ? QString() : where + QStringLiteral(": ")) +
                                    QStringLiteral("label \"%1\" reads \"%2\" as rich text")
                                        .arg(l->objectName(), l->text().left(80));
            }
        };
        look(QString(), nullptr);
        testsupport::everyPage(w.get(), look);
        testsupport::everyPanel(w.get(), look);
        if (!failures.isEmpty()) QFAIL(qPrintable(failures.join(QStringLiteral("\n  "))));
        if (named) g_named << kind;
    }

    // The guard sees the name where the user meets it: in the standings, the results entry rows
    // and the rankings.
    void cleanupTestCase() {
        for (const char* kind : {"TErgTabTab", "TStartErgTab", "TRanglistStart"})
            QVERIFY2(g_named.contains(QString::fromLatin1(kind)), kind);
    }
};

ZELTRA_TEST_MAIN(TestPlainLabels)
#include "tst_plain_labels.moc"
