// The main window's "Sonstige Spiele": the other-matches window opens only with two master clubs,
// and needs no loaded competition.
#include "core/globals.h"
#include "core/value_combo.h"
#include "cup/other/other_matches_window.h"
#include "matchreports/report/report_window.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/shape_button.h"
#include "shell/main_window.h"
#include "shell/window_table.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/master_data.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_main.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

using testsupport::prompts;
using testsupport::runner;
using testsupport::TempProgramFolder;

// Both tests press the same main window button and look at what follows through the test doubles:
// the prompts record each message, and the runner records the windows opened and hands each to the
// handler set for its class name. A handler runs during the click, so it has to be set before the
// click, and what it reads is copied into locals that are compared afterwards.
class TestOtherMatchesButton : public QObject {
    Q_OBJECT
private slots:
    void needsTwoClubs() {
        TempProgramFolder pf;
        TForm1 w;
        testsupport::showWindow(&w);
        // Makes sure no competition is loaded, so that the opening further down shows that none is
        // needed.
        QVERIFY(AktPlanID <= 0);
        // A new master table holds the placeholder club only.
        prompts().expect(QStringLiteral("Erfassen Sie in den Vereins-Stammdaten mindestens 2 Vereine!"),
                         ui::Ok);
        testsupport::click(w.btnM[24]);
        QCOMPARE(prompts().last().caption, QStringLiteral("sonstige Spiele"));
        QCOMPARE(prompts().last().icon, ui::Icon::Warning);
        QVERIFY(runner().opened().isEmpty());

        // One more club is enough: the placeholder counts too, so the table goes from one entry to
        // two.
        testsupport::addClub(QStringLiteral("SV Nord"));
        QString shown;
        // The checks in here leave only the handler when they fail. Had it not run at all, the
        // empty title would fail the comparison after the click.
        runner().onOpen(QStringLiteral("TFreundschaft"), [&](QDialog* d) {
            auto* f = qobject_cast<TFreundschaft*>(d);
            QVERIFY(f);
            shown = f->windowTitle();
            QVERIFY(f->planNummer() > 0);
        });
        testsupport::click(w.btnM[24]);
        QCOMPARE(runner().opened(), QStringList{QStringLiteral("TFreundschaft")});
        QCOMPARE(shown, QStringLiteral("sonstige Spiele"));
        // Still the one warning from the first click; the second click asked nothing.
        QCOMPARE(prompts().count(), 1);
    }

    // A friendly entered in the window opens in the program's match report.
    void matchReportOfAFriendly() {
        TempProgramFolder pf;
        shell::registerWindows();
        testsupport::addClub(QStringLiteral("SV Nord"));
        testsupport::addClub(QStringLiteral("FC Süd"));
        TForm1 w;
        testsupport::showWindow(&w);
        QString heim, ergebnis;
        // Set before the main window click although it runs second, since the report opens from
        // inside the handler below.
        runner().onOpen(QStringLiteral("TBerichtStart1"), [&](QDialog* d) {
            auto* b = qobject_cast<TBerichtStart1*>(d);
            QVERIFY(b);
            heim = b->V1Label->text().trimmed();
            ergebnis = b->ErgLabel->text();
        });
        runner().onOpen(QStringLiteral("TFreundschaft"), [&](QDialog* d) {
            auto* f = qobject_cast<TFreundschaft*>(d);
            testsupport::click(f->btnNeu);
            testsupport::chooseEntry(f->cmbVerein1, QStringLiteral("SV Nord"));
            testsupport::chooseEntry(f->cmbVerein2, QStringLiteral("FC Süd"));
            f->edToreHeim->setText(QStringLiteral("4"));
            f->edToreAusw->setText(QStringLiteral("2"));
            testsupport::click(f->btnSpeichern);
            testsupport::click(f->btnSpielbericht);
        });
        testsupport::click(w.btnM[24]);
        // The order shows the nesting: the report was opened out of the other-matches window.
        QCOMPARE(runner().opened(),
                 (QStringList{QStringLiteral("TFreundschaft"), QStringLiteral("TBerichtStart1")}));
        QCOMPARE(heim, QStringLiteral("SV Nord"));
        // Looks only for the home goals, so the layout of the result text may change.
        QVERIFY2(ergebnis.contains(QStringLiteral("4")), qPrintable(ergebnis));
    }
};

ZELTRA_TEST_MAIN(TestOtherMatchesButton)
#include "tst_other_matches_button.moc"
