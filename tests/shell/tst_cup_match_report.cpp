// The match report opened from the cup results window for a game after extra time shows the
// result with "n.V." and counts the game's 120 minutes while the cup keeps its 90.
#include "core/globals.h"
#include "cup/results/results_window.h"
#include "matchreports/report/lineup_page.h"
#include "matchreports/report/report_window.h"
#include "platform/widgets/edits.h"
#include "shell/window_table.h"
#include "tests/support/cup_builder.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace pokal;
using testsupport::runner;
using testsupport::TempProgramFolder;

namespace {

// Looks for the score box now open in the table. The table can hold hidden editors too, so the
// first visible one counts; nullptr means that no box is open.
widgets::ScoreEdit* editor(TPokal_Ergebnisse& w) {
    for (auto* e : w.Tabelle->findChildren<widgets::ScoreEdit*>())
        if (e->isVisible()) return e;
    return nullptr;
}

// Types into box b of row `row`, opened by a click as the user does.
void eingeben(TPokal_Ergebnisse& w, int row, Box b, const QString& keys) {
    testsupport::clickCell(w.Tabelle, w.modell()->index(row, spalteVon(b)));
    // Pending events are handled first so that the editor opened by the click is in place before
    // it is looked up.
    QCoreApplication::processEvents();
    widgets::ScoreEdit* e = editor(w);
    // QVERIFY2 returns from this helper when no editor is open, so no key goes to a null pointer;
    // the message names the box by its number.
    QVERIFY2(e, qPrintable(QString::number(int(b))));
    QTest::keyClicks(e, keys);
}

} // namespace

class TestCupMatchReport : public QObject {
    Q_OBJECT
private slots:
    void reportAfterExtraTime() {
        TempProgramFolder pf;
        shell::registerWindows();
        testsupport::CupBuilder(4).rounds({2, 1}).pair(1, 1, 2).pair(2, 3, 4).refs(3, 1, 2).build();
        TPokal_Ergebnisse w;
        w.show();
        // The final score 1:2 goes in first, then "v" marks extra time, and then the boxes for the
        // score after 90 minutes take 1:1.
        eingeben(w, 0, EndeHeim, "1");
        eingeben(w, 0, EndeAusw, "2");
        eingeben(w, 0, ZusatzBox, "v");
        eingeben(w, 0, M90Heim, "1");
        eingeben(w, 0, M90Ausw, "1");
        // A click on the match number leaves the last score box and keeps row 0 as the current
        // match for the report button.
        testsupport::clickCell(w.Tabelle, w.modell()->index(0, SpNr));
        QString ergebnis, dauer, laenge, letzteMinute;
        // The handler is registered before the click that opens the report. It copies the texts
        // into locals, so the comparisons below do not need the dialog any more.
        runner().onOpen(QStringLiteral("TBerichtStart1"), [&](QDialog* d) {
            auto* b = qobject_cast<TBerichtStart1*>(d);
            QVERIFY(b);
            ergebnis = b->ErgLabel->text();
            dauer = b->cmbSpieldauer->currentText();
            laenge = b->lblSpiellaenge->text();
            QComboBox* m = b->seite1->cmbMinuteRot;
            // The last entry of the minute list shows how far the list reaches: 120 for this match
            // although the length box still says 90.
            letzteMinute = m->itemText(m->count() - 1);
        });
        testsupport::click(w.btnSpielbericht);
        QCOMPARE(runner().opened(), QStringList{QStringLiteral("TBerichtStart1")});
        QCOMPARE(ergebnis, QStringLiteral("1 : 2 n.V."));
        QCOMPARE(dauer, QStringLiteral("90"));
        QCOMPARE(laenge, QStringLiteral("dieses Spiel: 120 Minuten (n.V.)"));
        QCOMPARE(letzteMinute, QStringLiteral("120"));
    }
};

ZELTRA_TEST_MAIN(TestCupMatchReport)
#include "tst_cup_match_report.moc"
