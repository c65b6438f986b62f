// F1 in every window the program registers: pressed in the control that has the focus, as the
// user presses it, it opens the help on the window's topic; a window without a topic shows none.
// A new window kind must be entered in the table below, so that its topic is decided.
#include "core/competition/loaded_competition.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/help/help_viewer.h"
#include "core/init.h"
#include "core/shared_routines.h"
#include "platform/ui/prompt.h"
#include "platform/ui/runner.h"
#include "schedule/wizard/wizard_window.h"
#include "shell/main_window.h"
#include "shell/window_table.h"
#include "tests/support/cup_builder.h"
#include "tests/support/drive.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"
#include "tests/support/window_kinds.h"

#include <QApplication>
#include <QHash>
#include <QPushButton>

#include <memory>

using testsupport::TempProgramFolder;

namespace {

// The help topic of every window kind; 0 for a window that has none.
const QHash<QString, int>& topics() {
    // Built on the first call and shared by all rows. A 0 is a decision that the window has no
    // topic, which is not the same as a missing entry: value() gives 0 for both, so the test asks
    // contains() first.
    static const QHash<QString, int> t{
        {QStringLiteral("TForm1"), 1},
        {QStringLiteral("TAboutBox"), 1},
        {QStringLiteral("TfrmStandard"), 8},
        {QStringLiteral("TStammStart"), 12},
        {QStringLiteral("TfrmErstStart"), 17},
        {QStringLiteral("TPBStart"), 23},
        {QStringLiteral("TPokalBearbStart"), 23},
        {QStringLiteral("TFrmVereinLoesch"), 24},
        {QStringLiteral("TDruck"), 26},
        {QStringLiteral("TFrmExport"), 30},
        {QStringLiteral("TImport_ZT6"), 31},
        {QStringLiteral("TStartErgTab"), 34},
        {QStringLiteral("TPokal_Ergebnisse"), 34},
        {QStringLiteral("TErgTabRest"), 34},
        {QStringLiteral("TErgTabAbzug"), 34},
        {QStringLiteral("TErgTabMatrix"), 34},
        {QStringLiteral("TErgTabSerien"), 34},
        {QStringLiteral("TErgTabZusch"), 34},
        {QStringLiteral("TErgTabVereinStat"), 34},
        {QStringLiteral("TErgTabEntwick"), 34},
        {QStringLiteral("TTextEntwick"), 34},
        {QStringLiteral("TErgTabTab"), 36},
        {QStringLiteral("TErgTabEwig"), 36},
        {QStringLiteral("TErgTabDruck"), 38},
        {QStringLiteral("TEDienst"), 40},
        {QStringLiteral("TFreundschaft"), 42},
        {QStringLiteral("TBerichtStart1"), 45},
        {QStringLiteral("TFrmStamm"), 44},
        {QStringLiteral("TBerichtStamm"), 44},
        {QStringLiteral("TBerichtGrafik"), 50},
        {QStringLiteral("TFairplayStart"), 52},
        {QStringLiteral("TSpStatStart"), 53},
        {QStringLiteral("TRanglistStart"), 54},
        {QStringLiteral("TTorStatStart"), 55},
        {QStringLiteral("TSpMeldEinsatz"), 58},
        {QStringLiteral("TSpMeldUebEinsatz"), 60},
        {QStringLiteral("TEinladungenStart"), 62},
        {QStringLiteral("TSicherStart"), 65},
        {QStringLiteral("TFrmAbgleich"), 66},
        {QStringLiteral("TIUpdate"), 67},
        {QStringLiteral("TTextStart"), 69},
        {QStringLiteral("TTerminStart"), 71},
        {QStringLiteral("TInet"), 74},
        {QStringLiteral("TFrmStaffelLaden"), 0},
        {QStringLiteral("TDatenTest"), 0},
        {QStringLiteral("TPBSpVerein"), 0},
        {QStringLiteral("TErgTabWertung"), 34},
        {QStringLiteral("TErgTabLigaStat"), 0},
        {QStringLiteral("TSpMeldStart"), 0},
        {QStringLiteral("TPokalPlanen"), 19},
        {QStringLiteral("TPokalAnstoss"), 23},
        {QStringLiteral("TPokalNamen"), 34},
        {QStringLiteral("TPBAnstoss"), 23},
        {QStringLiteral("TPBNamen"), 79},
        {QStringLiteral("TPBTauschen"), 0},
        {QStringLiteral("TFrmErstellenVorh"), 17},
        {QStringLiteral("TfrmErstellenBearbeiten"), 21},
        {QStringLiteral("TReportPreview"), 0},
        {QStringLiteral("TTextEinstell"), 69},
        {QStringLiteral("THTMLVorschau"), 74},
        {QStringLiteral("TSpMeldStamm"), 57},
        {QStringLiteral("TSpMeldDruck"), 57},
        {QStringLiteral("TTorStatTore"), 55},
        {QStringLiteral("TFairplayKurz"), 52},
        {QStringLiteral("TSpStatDetail"), 53},
        {QStringLiteral("TStammEtikett"), 15},
        {QStringLiteral("TfrmVereine2"), 12},
    };
    return t;
}

// Records the topics the help service is asked for while it lives.
struct HelpRecorder {
    // Topics in the order of the requests, repeats included, so a key press handled twice shows as
    // two entries.
    QList<int> asked;
    HelpRecorder() {
        // The handler holds a pointer to this object, so a recorder must not be copied or moved
        // while it is in use.
        setHilfeHandler([this](int k) { asked << k; });
    }
    // Without this the handler would go on writing to a list that no longer exists. It is set to
    // empty, not back to an earlier handler, so recorders cannot be nested.
    ~HelpRecorder() { setHilfeHandler({}); }
};

// F1 into the control that has the focus, or into the window when none has.
void pressF1(QWidget* window) {
    // The focus may be missing or lie in another window, and the key would then miss the window
    // under test. Sent to the focused control, F1 passes up through its parents unless a control
    // accepts it, so a control that swallows the key is found out.
    QWidget* f = QApplication::focusWidget();
    if (!f || f->window() != window) f = window;
    QTest::keyClick(f, Qt::Key_F1);
}

} // namespace

class TestWindowHelp : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this once before the first _data function, so the windows are registered by the
    // time the kinds are listed and created.
    void initTestCase() { shell::registerWindows(); }

    void f1OpensTheWindowsTopic_data() {
        QTest::addColumn<QString>("kind");
        // Each row is named after its kind, so a failure shows at once which window is meant.
        for (const QString& k : windowkinds::all())
            QTest::newRow(qPrintable(k)) << k;
    }

    void f1OpensTheWindowsTopic() {
        QFETCH(QString, kind);
        QVERIFY2(topics().contains(kind),
                 qPrintable(kind + QStringLiteral(" is a window kind without an entry in the topic table")));
        // The folder and the prompt are declared before the window and therefore destroyed after
        // it, so both are still there while it closes.
        TempProgramFolder folder;
        windowkinds::AcceptingPrompt prompt;
        // Cup windows get a cup of eight, all others a league of six with results up to match day
        // 3. A new kind that needs other data would have to be told apart here.
        if (windowkinds::isCupWindow(kind)) {
            testsupport::CupBuilder(8).build();
        } else {
            const int plan = testsupport::LeagueBuilder(6).roundRobin().playUpTo(3).build();
            testsupport::loadLeague(plan);
            // The order matters: LetzterErgSpieltag is read for the table after the match days
            // with results have been determined for the league just loaded.
            ErgSpieltageErmitteln();
            TabelleBerechnen(plan, 1, LetzterErgSpieltag);
        }
        StaffelVereineLaden();

        std::unique_ptr<QWidget> w = windowkinds::create(kind);
        QVERIFY(w);
        testsupport::showWindow(w.get());
        // A window that closed itself would ask for no help, and a kind with topic 0 would then
        // pass without having been tested.
        QVERIFY2(w->isVisible(), "the window closed itself on this data");

        // Recording starts after the window is shown, so requests made while it is being built do
        // not count.
        HelpRecorder help;
        pressF1(w.get());
        const int topic = topics().value(kind);
        // The whole list is compared. For TErgTabTab it must be exactly {36}: an empty list,
        // another topic or {36, 36} fails. Topic 0 demands that nothing was asked.
        QCOMPARE(help.asked, topic > 0 ? QList<int>{topic} : QList<int>{});
    }

    // Where the help button's topic follows the page or the choice, F1 follows it too.
    void f1FollowsThePage_data() {
        // These topics hold after a click on the named button. TStammStart has 12 in the table
        // above and moves to 13 or 14 with the page; TfrmErstStart goes from 17 to 18 with the cup
        // choice.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("topic");
        QTest::newRow("Stammdaten, Spieler") << "TStammStart"
                                             << "btnSpieler" << 13;
        QTest::newRow("Stammdaten, Anstoßzeiten") << "TStammStart"
                                                  << "btnAnstoss" << 14;
        QTest::newRow("Stammdaten, Vereine") << "TStammStart"
                                             << "btnVereine" << 12;
        QTest::newRow("Assistent, Pokal") << "TfrmErstStart"
                                          << "RadioButton2" << 18;
    }

    void f1FollowsThePage() {
        QFETCH(QString, kind);
        QFETCH(QString, button);
        QFETCH(int, topic);
        TempProgramFolder folder;
        windowkinds::AcceptingPrompt prompt;
        testsupport::loadLeague(testsupport::LeagueBuilder(6).roundRobin().build());
        std::unique_ptr<QWidget> w = windowkinds::create(kind);
        testsupport::showWindow(w.get());
        // Topic 12 is also the one the window starts with. Without the detour over the players,
        // this row would pass even if the click on the clubs changed nothing.
        if (button == QLatin1String("btnVereine")) // from another page back to the clubs
            testsupport::click(w->findChild<QAbstractButton*>(QStringLiteral("btnSpieler")));
        // Searched as QAbstractButton, because the rows name push buttons as well as a radio
        // button. A name that is not found fails with that name as the message.
        auto* b = w->findChild<QAbstractButton*>(button);
        QVERIFY2(b, qPrintable(button));
        testsupport::click(b);
        // Events posted by the click are handled first, so that a page change or a move of the
        // focus is finished when F1 arrives.
        QCoreApplication::processEvents();

        HelpRecorder help;
        pressF1(w.get());
        QCOMPARE(help.asked, QList<int>{topic});
        // The help button asks for the same topic.
        help.asked.clear();
        // Several buttons may bear this name. A search by name alone could return one on a hidden
        // page, so the loop takes one that is visible within the window, the last if there are
        // more.
        QAbstractButton* hilfe = nullptr;
        for (QAbstractButton* c : w->findChildren<QAbstractButton*>())
            if (c->objectName() == QLatin1String("btnHilfe") && c->isVisibleTo(w.get())) hilfe = c;
        QVERIFY(hilfe);
        testsupport::click(hilfe);
        // The list was cleared after F1, so the single entry must come from the button; F1 and the
        // button cannot drift apart unnoticed.
        QCOMPARE(help.asked, QList<int>{topic});
    }
};

ZELTRA_TEST_MAIN(TestWindowHelp)

#include "tst_window_help.moc"
