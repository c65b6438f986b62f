#include "core/globals.h"
#include "cup/results/results_window.h"
#include "platform/report/report.h"
#include "platform/ui/colors.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/labels.h"
#include "tests/support/cup_builder.h"
#include "tests/support/fakes.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>

using testsupport::CupBuilder;
using testsupport::cupField;
using testsupport::prompts;
using testsupport::runner;
using testsupport::TempProgramFolder;
using namespace pokal;

namespace {

// The open editor (closed ones wait for their deletion, hidden).
widgets::ScoreEdit* editor(TPokal_Ergebnisse& w) {
    for (auto* e : w.Tabelle->findChildren<widgets::ScoreEdit*>())
        if (e->isVisible()) return e;
    return nullptr;
}
widgets::ScoreEdit* oeffnen(TPokal_Ergebnisse& w, int row, Box b) {
    w.Tabelle->setFocus();
    w.Tabelle->setCurrentIndex(w.modell()->index(row, spalteVon(b)));
    QCoreApplication::processEvents();
    return editor(w);
}
void tippen(TPokal_Ergebnisse& w, const QString& text) {
    auto* e = editor(w);
    QVERIFY(e);
    QTest::keyClicks(e, text);
}
void tab(TPokal_Ergebnisse& w) {
    auto* e = editor(w);
    QVERIFY(e);
    QTest::keyClick(e, Qt::Key_Tab);
    QCoreApplication::processEvents();
}
QColor schrift(TPokal_Ergebnisse& w, int row, int col) {
    return w.modell()->index(row, col).data(Qt::ForegroundRole).value<QColor>();
}
QString zelle(TPokal_Ergebnisse& w, int row, int col) {
    return w.modell()->index(row, col).data().toString();
}

} // namespace

class TestResultsWindow : public QObject {
    Q_OBJECT
private slots:
    void entryThroughTheTable();
    void scrollBarAndColumns();
    void matchReportAndEditor();
    void look();
    void look300();
};

void TestResultsWindow::entryThroughTheTable() {
    TempProgramFolder folder;
    const int plan = CupBuilder(4)
                         .rounds({2, 1})
                         .pair(1, 1, 2)
                         .pair(2, 3, 4)
                         .refs(3, 1, 2)
                         .roundName(2, "Endspiel")
                         .build();
    TPokal_Ergebnisse w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("ZELTRA 6.0 - Ergebnisse - Pokalrunde"));
    QCOMPARE(w.LMDPanel1->text(), QStringLiteral("Kreispokal - 1. Pokalrunde"));
    QCOMPARE(w.Label7->text(), QStringLiteral("Freilos oder noch im Wettbewerb: "));
    QCOMPARE(w.modell()->rowCount(), 2);

    // 2 into the home box, Tab keeps it; 1 into the away box, Tab: the home name turns red.
    QVERIFY(oeffnen(w, 0, EndeHeim));
    tippen(w, "2");
    tab(w);
    QCOMPARE(zelle(w, 0, spalteVon(EndeHeim)), QStringLiteral("2"));
    tippen(w, "1");
    tab(w);
    QCOMPARE(schrift(w, 0, SpHeim), ui::color(ui::clRed));
    QCOMPARE(schrift(w, 0, SpAusw), ui::color(ui::clBlack));

    // A half entry in game 2 goes when game 1's home box is entered again, with a word.
    oeffnen(w, 1, EndeHeim);
    tippen(w, "4");
    oeffnen(w, 0, EndeHeim);
    QCOMPARE(zelle(w, 1, spalteVon(EndeHeim)), QString());
    QVERIFY(w.statusBar()->currentMessage().contains(QStringLiteral("Spiel Nr. 2")));

    // "x" in the away box of game 2 and a draw warning shown for game 1.
    oeffnen(w, 1, EndeAusw);
    tippen(w, "x");
    QCOMPARE(zelle(w, 1, spalteVon(EndeHeim)) + ":" + zelle(w, 1, spalteVon(EndeAusw)),
             QStringLiteral("0:X"));
    oeffnen(w, 0, EndeAusw);
    QTest::keyClick(editor(w), Qt::Key_Backspace);
    tippen(w, "2");
    tab(w);
    QVERIFY(w.Label5->isVisible());
    QCOMPARE(w.Label5->text(),
             QStringLiteral(
                 "Ein Pokalspiel kann nicht unentschieden enden. Ändern Sie Ihre Eingabe bei Spiel Nr. 1"));
    oeffnen(w, 0, EndeAusw);
    QTest::keyClick(editor(w), Qt::Key_Backspace);
    tippen(w, "0");
    tab(w);
    QVERIFY(!w.Label5->isVisible());

    // The next round: both winners carried, the boxes open.
    QTest::mouseClick(w.btnRundeVor, Qt::LeftButton);
    QCOMPARE(w.Panel5->text(), QStringLiteral("Endspiel"));
    QCOMPARE(w.cbSpieltag->currentText(), QStringLiteral("2"));
    QCOMPARE(zelle(w, 0, SpHeim) + "-" + zelle(w, 0, SpAusw), QStringLiteral("Verein 1-Verein 4"));
    QVERIFY(w.modell()->flags(w.modell()->index(0, spalteVon(EndeHeim))) & Qt::ItemIsEditable);

    w.close();
    QCOMPARE(cupField(plan, 1, "ErgText").toString(), QStringLiteral("2 : 0"));
    QCOMPARE(cupField(plan, 2, "ToreV2").toInt(), -7);
    QCOMPARE(cupField(plan, 3, "Verein2").toInt(), 4);
}

void TestResultsWindow::scrollBarAndColumns() {
    TempProgramFolder folder;
    CupBuilder(38).rounds({13, 12, 6, 3}).build();
    TPokal_Ergebnisse w;
    w.show();
    QCoreApplication::processEvents();
    QVERIFY(w.Tabelle->verticalScrollBar()->isVisible());
    QCOMPARE(w.Tabelle->verticalScrollBar()->maximum(), 24);
    // Games waiting for their clubs: grey boxes that take no input.
    QVERIFY(!(w.modell()->flags(w.modell()->index(0, spalteVon(EndeHeim))) & Qt::ItemIsEditable));
    QCOMPARE(w.modell()->index(0, spalteVon(EndeHeim)).data(Qt::BackgroundRole).value<QColor>(),
             ui::color(ui::clSilver));
    QVERIFY(w.modell()->flags(w.modell()->index(0, spalteVon(ZuschauerBox))) & Qt::ItemIsEditable);

    w.HzOpt->click();
    QVERIFY(w.Tabelle->isColumnHidden(spalteVon(HzHeim)));
    QVERIFY(!w.Tabelle->isColumnHidden(spalteVon(M90Heim)));
    QTest::mouseClick(w.btnRundeVor, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!w.Tabelle->verticalScrollBar()->isVisible());
    QVERIFY(w.Tabelle->isColumnHidden(spalteVon(HzHeim)));
    w.LMDCheckBox1->click();
    QVERIFY(w.Tabelle->isColumnHidden(spalteVon(M90Heim)));
    w.HzOpt->click();
    QVERIFY(w.LMDCheckBox1->isChecked());
    QVERIFY(!w.Tabelle->isColumnHidden(spalteVon(M90Heim)));
}

void TestResultsWindow::matchReportAndEditor() {
    TempProgramFolder folder;
    CupBuilder(4).rounds({2, 1}).pair(1, 1, 2).pair(2, 3, 4).refs(3, 1, 2).result(1, "3:1").build();
    for (const char* kind : {"TBerichtStart1", "TPokalBearbStart"})
        ui::setWindowFactory(kind, [] { return new QDialog; });
    TPokal_Ergebnisse w;
    w.show();
    prompts().expect("Markieren Sie ein Spiel!", ui::Ok);
    w.btnSpielbericht->click();
    w.PanelClick(1);
    QCOMPARE(w.modell()->index(1, SpNr).data(Qt::BackgroundRole).value<QColor>(), ui::color(ui::clAqua));
    prompts().expect(
        "Für dieses Spiel wurde noch kein Ergebnis erfaßt.\n\nDer Spielbericht kann nicht aufgerufen werden.",
        ui::Ok);
    w.btnSpielbericht->click();
    QVERIFY(runner().opened().isEmpty());
    w.PanelClick(0);
    w.btnSpielbericht->click();
    QCOMPARE(runner().opened(), QStringList{"TBerichtStart1"});
    QVERIFY(BerichtDirekt);
    QCOMPARE(BerichtPlanID, AktPlanID);
    QCOMPARE(BerichtSpielNr, 1);
    w.btnPlanen->click();
    QCOMPARE(runner().opened(), (QStringList{"TBerichtStart1", "TPokalBearbStart"}));
    for (const char* kind : {"TBerichtStart1", "TPokalBearbStart"})
        ui::setWindowFactory(kind, {});
}

void TestResultsWindow::look() {
    TempProgramFolder folder;
    CupBuilder b(32);
    for (int g = 1; g <= 16; ++g)
        b.pair(g, 2 * g - 1, 2 * g);
    for (int g = 1; g <= 10; ++g)
        b.result(g, g % 3 == 0 ? "1:2" : "3:1");
    b.build();
    TPokal_Ergebnisse w;
    w.show();
    QCoreApplication::processEvents();
    QCOMPARE(w.modell()->rowCount(), 16);
    const QString out = qEnvironmentVariable("CUP_LOOK");
    if (out.isEmpty()) return;
    w.grab().save(out + "/results16.png");
    // The printed results of all rounds as a PDF.
    QFile::copy(qEnvironmentVariable("ZELTRA_SOURCE_DIR") + "/resources/reports/ZT6_PErgebnisse.RPT",
                BerichteVerz + "ZT6_PErgebnisse.RPT");
    report::PdfRunner pdf(out, false);
    report::setRunner(&pdf);
    w.btnDruckClick();
    report::setRunner(nullptr);
    QFile::rename(pdf.lastPath(), out + "/results.pdf");
}

void TestResultsWindow::look300() {
    const QString out = qEnvironmentVariable("CUP_LOOK");
    if (out.isEmpty()) QSKIP("only for looking at the window");
    TempProgramFolder gross;
    CupBuilder c(812);
    for (int g = 1; g <= 300; ++g)
        c.pair(g, 2 * g - 1, 2 * g);
    c.build();
    TPokal_Ergebnisse v;
    v.show();
    QCoreApplication::processEvents();
    QCOMPARE(v.modell()->rowCount(), 300);
    v.Tabelle->verticalScrollBar()->setValue(150 * 24);
    QCoreApplication::processEvents();
    v.grab().save(out + "/results300.png");
}

ZELTRA_TEST_MAIN(TestResultsWindow)
#include "tst_results_window.moc"
