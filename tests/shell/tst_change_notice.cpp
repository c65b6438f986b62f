// The main window's competition labels follow a window that loads another competition or leaves
// none loaded, without that window knowing the main window.
#include "core/globals.h"
#include "platform/ui/prompt.h"
#include "results/entry/entry_window.h"
#include "results/entry/import_window.h"
#include "schedule/editor/editor_window.h"
#include "shell/load_competition_window.h"
#include "shell/main_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using testsupport::LeagueBuilder;
using testsupport::prompts;

// Each test loads a league and shows the main window first, checking the label's starting text.
// The later comparison therefore proves a change made while the other window was in use, not a
// text read at start.
class TestChangeNotice : public QObject {
    Q_OBJECT
private slots:
    // Both leagues share one season, so the club list needs no season choice and the season label
    // must stay the same while the league label changes.
    void leagueChosenInTheScheduleEditor() {
        testsupport::TempProgramFolder pf;
        const int erste = LeagueBuilder(2).name("Kreisliga A").season("2026/2027").match(1, 1, 2).build();
        LeagueBuilder(2).name("Bezirksliga").season("2026/2027").match(1, 1, 2).build();
        QVERIFY(shell::planLaden(erste));
        TForm1 haupt;
        testsupport::showWindow(&haupt);
        QCOMPARE(haupt.StaffelLabel->text(), QStringLiteral("Kreisliga A"));
        TPBStart w(&haupt);
        testsupport::showWindow(&w);
        testsupport::click(w.LMDShapeButton1);
        // The row's text is checked before the click: the league built second stands in row 0, so
        // the list does not follow the order of creation.
        QCOMPARE(w.lstStaffel->item(0)->text(), QStringLiteral("Bezirksliga"));
        testsupport::clickEntry(w.lstStaffel, 0);
        QCOMPARE(haupt.StaffelLabel->text(), QStringLiteral("Bezirksliga"));
        QCOMPARE(haupt.SaisonLabel->text(), QStringLiteral("Spielzeit 2026/2027"));
    }

    // The two leagues differ in season as well as in name, so this also proves that the season
    // label follows.
    void leagueSwitchedInTheResultsEntry() {
        testsupport::TempProgramFolder pf;
        const int erste = LeagueBuilder(2).name("Kreisliga A").season("2026/2027").match(1, 1, 2).build();
        LeagueBuilder(2).name("A-Jugend").season("2025/2026").match(1, 1, 2).build();
        QVERIFY(shell::planLaden(erste));
        TForm1 haupt;
        testsupport::showWindow(&haupt);
        QCOMPARE(haupt.StaffelLabel->text(), QStringLiteral("Kreisliga A"));
        TStartErgTab w(&haupt);
        testsupport::showWindow(&w);
        testsupport::click(w.LMDShapeButton1);
        // The league to switch to belongs to 2025/2026, so its season has to be chosen before its
        // row can be clicked.
        testsupport::chooseEntry(w.cmbSaison, "2025/2026");
        QCOMPARE(w.lstStaffel->item(0)->text(), QStringLiteral("A-Jugend"));
        testsupport::clickEntry(w.lstStaffel, 0);
        QCOMPARE(haupt.StaffelLabel->text(), QStringLiteral("A-Jugend"));
        QCOMPARE(haupt.SaisonLabel->text(), QStringLiteral("Spielzeit 2025/2026"));
    }

    void noneLoadedAfterTheResultsImport() {
        testsupport::TempProgramFolder pf;
        // No name is given here; the builder's default is "Kreisliga A", which the label check
        // below relies on.
        QVERIFY(shell::planLaden(LeagueBuilder(4).roundRobin().build()));
        TForm1 haupt;
        testsupport::showWindow(&haupt);
        QCOMPARE(haupt.StaffelLabel->text(), QStringLiteral("Kreisliga A"));
        auto* w = new TImport_ZT6(&haupt);
        testsupport::showWindow(w);
        // The answer is queued before close() because the message appears while the window closes.
        // allAnswered at the end proves that it really came.
        prompts().expect("Nach dem Import von Spielplänen ist keine Staffel", ui::Ok);
        w->close();
        // With nothing loaded the league label shows a fixed text, while the season label becomes
        // empty instead of keeping the last season.
        QCOMPARE(haupt.StaffelLabel->text(), QStringLiteral("keine Staffel / Pokalrunde geladen"));
        QCOMPARE(haupt.SaisonLabel->text(), QString());
        QVERIFY(prompts().allAnswered());
    }
};

ZELTRA_TEST_MAIN(TestChangeNotice)
#include "tst_change_notice.moc"
