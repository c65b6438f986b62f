#include "core/globals.h"
#include "cup/planner/planner_window.h"
#include "cup/results/results_window.h"
#include "matchreports/report/substitutions_logic.h"
#include "platform/db/sql.h"
#include "platform/report/engine.h"
#include "platform/report/report.h"
#include "platform/ui/colors.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/list_box.h"
#include "tests/support/cup_builder.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/second_copy.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>

#include <QCryptographicHash>
#include <QDir>

using testsupport::click;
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
// Opens box b of row `row` with a click on it, as the user does.
widgets::ScoreEdit* oeffnen(TPokal_Ergebnisse& w, int row, Box b) {
    testsupport::clickCell(w.Tabelle, w.modell()->index(row, spalteVon(b)));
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
// Empties the open box with the keys.
void loeschen(TPokal_Ergebnisse& w) {
    auto* e = editor(w);
    QVERIFY(e);
    QTest::keyClick(e, Qt::Key_End);
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(e, Qt::Key_Backspace);
}
// Types into box b of row `row`: opens it, empties it and types the keys.
void eingeben(TPokal_Ergebnisse& w, int row, Box b, const QString& keys) {
    QVERIFY(oeffnen(w, row, b));
    loeschen(w);
    tippen(w, keys);
}
// A click on a game's number, as the user marks it.
void nummerKlicken(TPokal_Ergebnisse& w, int row) {
    testsupport::clickCell(w.Tabelle, w.modell()->index(row, SpNr));
    QCoreApplication::processEvents();
}
// The stored result fields of a game as "ToreV1|ToreV2|ErgText|Zusatz|Tore90V1|Tore90V2|ToreHzV1|ToreHzV2".
QString gespeichert(int plan, int spiel) {
    QStringList t;
    for (const char* f :
         {"ToreV1", "ToreV2", "ErgText", "Zusatz", "Tore90V1", "Tore90V2", "ToreHzV1", "ToreHzV2"})
        t << cupField(plan, spiel, QString::fromLatin1(f)).toString();
    return t.join(QLatin1Char('|'));
}
void setzeFeld(int plan, int spiel, const QString& feld, const QVariant& wert) {
    db::execSql({{SpielplanVerz, "Spielplan"}},
                "UPDATE Spielplan SET " + feld + " = ? WHERE PlanID = ? AND SpielNr = ?",
                {wert, plan, spiel});
}
int zeilenZahl(const QString& tabelle, int plan, int spiel) {
    db::Query q({{SpielplanVerz, tabelle}},
                "SELECT COUNT(*) AS n FROM " + tabelle + " WHERE PlanID = ? AND SpielNr = ?", {plan, spiel});
    q.open();
    return q.asInt("n");
}
void berichtAnlegen(int plan, int spiel) {
    db::execSql({{SpielplanVerz, "Bericht"}},
                "INSERT INTO Bericht (PlanID, SpielNr, SpielerNr, Tore) VALUES (?, ?, 7, 1)", {plan, spiel});
    db::execSql(
        {{SpielplanVerz, "Torschuetzen"}},
        "INSERT INTO Torschuetzen (PlanID, SpielNr, SpielerStamm, TorNr, Minute) VALUES (?, ?, 7, 1, 12)",
        {plan, spiel});
    db::execSql({{SpielplanVerz, "Auswechslungen"}},
                "INSERT INTO Auswechslungen (PlanID, SpielNr, SpStammEin, SpStammAus, Minute) VALUES (?, ?, "
                "8, 7, 60)",
                {plan, spiel});
    setzeFeld(plan, spiel, "BText", "Ein Spielbericht");
}
// The rows of a game's match report, its text counted as one.
int berichtZeilen(int plan, int spiel) {
    return zeilenZahl("Bericht", plan, spiel) + zeilenZahl("Torschuetzen", plan, spiel) +
           zeilenZahl("Auswechslungen", plan, spiel) +
           (cupField(plan, spiel, "BText").toString().isEmpty() ? 0 : 1);
}
// Four clubs: games 1 (1-2) and 2 (3-4) of round 1, the final game 3 between their winners.
int vierer(const QString& erg1 = QString(), const QString& erg2 = QString()) {
    CupBuilder b(4);
    b.rounds({2, 1}).pair(1, 1, 2).pair(2, 3, 4).refs(3, 1, 2).roundName(2, "Endspiel");
    if (!erg1.isEmpty()) b.result(1, erg1);
    if (!erg2.isEmpty()) b.result(2, erg2);
    return b.build();
}

// Seven clubs: round 1 has games 1 (1-2, 2 : 1), 2 (3-4, 1 : 0, with a report) and 3 (5-6, no
// result yet), Verein 7 a bye. Verein 1 moved on two rounds: game 4 (round 2, 2 : 0 against Verein
// 3) and game 5 (round 3, 1 : 0 against the bye club Verein 7), both with reports; the final game
// 6 waits for the winners of games 5 and 3, Verein 1 in its home slot.
int siebener() {
    CupBuilder b(7);
    b.rounds({3, 1, 1, 1});
    b.pair(1, 1, 2).result(1, "2:1").pair(2, 3, 4).result(2, "1:0").pair(3, 5, 6);
    b.pair(4, 1, 3).refs(4, 1, 2).result(4, "2:0");
    b.pair(5, 1, 7).refs(5, 4, 0).result(5, "1:0");
    b.pair(6, 1, 0).refs(6, 5, 3);
    const int plan = b.build();
    for (int spiel : {2, 4, 5})
        berichtAnlegen(plan, spiel);
    return plan;
}
// Every table file of the competition folder with the hash of its bytes.
QHash<QString, QByteArray> dateien() {
    QHash<QString, QByteArray> out;
    for (const QFileInfo& fi : QDir(SpielplanVerz).entryInfoList(QDir::Files)) {
        QFile f(fi.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly)) continue;
        out.insert(fi.fileName(), QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
    }
    return out;
}

} // namespace

class TestResultsWindow : public QObject {
    Q_OBJECT
private slots:
    void storedStateItWouldNotTakeStaysAndIsNamed();
    void entryThroughTheTable();
    void scrollBarAndColumns();
    void matchReportAndEditor();
    void look();
    void look300();
    void boxesHoldWhatTheKeysPut_data();
    void boxesHoldWhatTheKeysPut();
    void passingThroughKeepsStored();
    void pasteGoesThroughTheKeyRules_data();
    void pasteGoesThroughTheKeyRules();
    void greenTableMarkGoesWithTheX_data();
    void greenTableMarkGoesWithTheX();
    void greenTableKeepsItsZero_data();
    void greenTableKeepsItsZero();
    void emptiedResultStaysEmpty();
    void emptiedResultShownAtOnce();
    void correctedExtraTimeFinalRefusesWhatNoLongerFits_data();
    void correctedExtraTimeFinalRefusesWhatNoLongerFits();
    void longMessagesAreReadWhole_data();
    void longMessagesAreReadWhole();
    void chooserKeepsTypedResults();
    void printEvaluatesFirst();
    void printNamesItsRounds();
    void typedFinalResultKept_data();
    void typedFinalResultKept();
    void refusedDrawKeepsStored();
    void leadingZeroIsADraw();
    void savedBoxesShowWhatIsStored();
    void correctionAfterTheDraw_data();
    void correctionAfterTheDraw();
    void poolLineBelowTheGames();
    void cancelledGameSurvivesARoundTypedInOnePass_data();
    void cancelledGameSurvivesARoundTypedInOnePass();
    void lookRound();
    void extraTimeChangeRecountsStoredMinutes_data();
    void extraTimeChangeRecountsStoredMinutes();
    void extraTimeRemovedCountsLaterMinutesToTheEnd();
    void boxHintsInTheStatusBar();
    void correctionTakesOnlyWhatItsWinnerFed_data();
    void correctionTakesOnlyWhatItsWinnerFed();
    void openingOverAnEarlierCorrectionWritesNothing();
    void correctionBelowTheReportsGoalsAsksFirst_data();
    void correctionBelowTheReportsGoalsAsksFirst();
    void correctionOfAnAwayWinner_data();
    void correctionOfAnAwayWinner();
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

    click(w.HzOpt);
    QVERIFY(w.Tabelle->isColumnHidden(spalteVon(HzHeim)));
    QVERIFY(!w.Tabelle->isColumnHidden(spalteVon(M90Heim)));
    QTest::mouseClick(w.btnRundeVor, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!w.Tabelle->verticalScrollBar()->isVisible());
    QVERIFY(w.Tabelle->isColumnHidden(spalteVon(HzHeim)));
    click(w.LMDCheckBox1);
    QVERIFY(w.Tabelle->isColumnHidden(spalteVon(M90Heim)));
    click(w.HzOpt);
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
    click(w.btnSpielbericht);
    nummerKlicken(w, 1);
    QCOMPARE(w.modell()->index(1, SpNr).data(Qt::BackgroundRole).value<QColor>(), ui::color(ui::clAqua));
    prompts().expect(
        "Für dieses Spiel wurde noch kein Ergebnis erfaßt.\n\nDer Spielbericht kann nicht aufgerufen werden.",
        ui::Ok);
    click(w.btnSpielbericht);
    QVERIFY(runner().opened().isEmpty());
    nummerKlicken(w, 0);
    click(w.btnSpielbericht);
    QCOMPARE(runner().opened(), QStringList{"TBerichtStart1"});
    QVERIFY(BerichtDirekt);
    QCOMPARE(BerichtPlanID, AktPlanID);
    QCOMPARE(BerichtSpielNr, 1);
    click(w.btnPlanen);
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
    const QString out = qEnvironmentVariable("ZELTRA_GRAB_DIR");
    if (out.isEmpty()) return;
    w.grab().save(out + "/results16.png");
    // The printed results of all rounds as a PDF.
    QFile::copy(qEnvironmentVariable("ZELTRA_SOURCE_DIR") + "/resources/reports/ZT6_PErgebnisse.RPT",
                BerichteVerz + "ZT6_PErgebnisse.RPT");
    report::PdfRunner pdf(out, false);
    report::setRunner(&pdf);
    click(w.btnDruck);
    report::setRunner(nullptr);
    QFile::rename(pdf.lastPath(), out + "/results.pdf");
}

void TestResultsWindow::look300() {
    const QString out = qEnvironmentVariable("ZELTRA_GRAB_DIR");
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

// Each box keeps the whole text its keys produce, on screen and in the table.
void TestResultsWindow::boxesHoldWhatTheKeysPut_data() {
    QTest::addColumn<QString>("schritte"); // box:keys;box:keys (EH EA Z M9H M9A ZU)
    QTest::addColumn<QString>("offen");    // the open box's text after the last step
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("zuschauer");
    QTest::newRow("a: cancelled") << "EH:a"
                                  << "ausg."
                                  << "-5|-5|ausg.||-1|-1|-1|-1" << 0;
    QTest::newRow("v into the away box: postponed") << "EA:V"
                                                    << ""
                                                    << "-3|-3|verl.||-1|-1|-1|-1" << 0;
    QTest::newRow("e: shoot-out") << "EH:4;EA:2;Z:e"
                                  << "n.E."
                                  << "4|2|4 : 2|n.E.|-1|-1|-1|-1" << 0;
    QTest::newRow("v: extra time") << "EH:3;EA:2;Z:v;M9H:1;M9A:1"
                                   << "1"
                                   << "3|2|3 : 2|n.V.|1|1|-1|-1" << 0;
    QTest::newRow("five-figure crowd") << "EH:1;EA:0;ZU:74322"
                                       << "74322"
                                       << "1|0|1 : 0||-1|-1|-1|-1" << 74322;
}

void TestResultsWindow::boxesHoldWhatTheKeysPut() {
    QFETCH(QString, schritte);
    QFETCH(QString, offen);
    QFETCH(QString, stored);
    QFETCH(int, zuschauer);
    TempProgramFolder folder;
    const int plan = vierer();
    const QHash<QString, Box> boxen{{"EH", EndeHeim}, {"EA", EndeAusw}, {"Z", ZusatzBox},
                                    {"M9H", M90Heim}, {"M9A", M90Ausw}, {"ZU", ZuschauerBox}};
    {
        TPokal_Ergebnisse w;
        w.show();
        for (const QString& schritt : schritte.split(';')) {
            const QStringList t = schritt.split(':');
            eingeben(w, 0, boxen[t[0]], t[1]);
        }
        if (!offen.isEmpty()) QCOMPARE(editor(w)->text(), offen);
        // Leaving the box and the row keeps the text.
        tab(w);
        oeffnen(w, 1, EndeHeim);
        QCOMPARE(zelle(w, 0, spalteVon(boxen[schritte.split(';').last().split(':')[0]])),
                 offen.isEmpty() ? QString() : offen);
        w.close();
    }
    QCOMPARE(gespeichert(plan, 1), stored);
    QCOMPARE(cupField(plan, 1, "Zuschauer").toInt(), zuschauer);
}

// Tab through a cancelled game's boxes and a click on a postponed game's number change nothing.
void TestResultsWindow::passingThroughKeepsStored() {
    TempProgramFolder folder;
    const int plan = vierer("ausg.", "verl.");
    {
        TPokal_Ergebnisse w;
        w.show();
        QVERIFY(oeffnen(w, 0, EndeHeim));
        QCOMPARE(editor(w)->text(), QStringLiteral("ausg."));
        tab(w);
        tab(w);
        nummerKlicken(w, 1);
        QCOMPARE(w.modell()->index(1, SpNr).data(Qt::BackgroundRole).value<QColor>(), ui::color(ui::clAqua));
        QCOMPARE(zelle(w, 0, spalteVon(EndeHeim)), QStringLiteral("ausg."));
        QCOMPARE(zelle(w, 1, spalteVon(EndeHeim)), QStringLiteral("verl."));
        w.close();
    }
    QCOMPARE(gespeichert(plan, 1), QStringLiteral("-5|-5|ausg.||-1|-1|-1|-1"));
    QCOMPARE(gespeichert(plan, 2), QStringLiteral("-3|-3|verl.||-1|-1|-1|-1"));
}

// Ctrl+V over the box's text: taken only when the whole text is an entry for that box, else
// refused with a word and nothing changed.
void TestResultsWindow::pasteGoesThroughTheKeyRules_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("offen"); // the open box after the paste
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("zuschauer");
    QTest::addColumn<bool>("abgelehnt");
    QTest::newRow("9x in the home box is refused") << int(EndeHeim) << "9x"
                                                   << "3"
                                                   << "3|1|3 : 1||-1|-1|-1|-1" << 0 << true;
    QTest::newRow("12 in the home box") << int(EndeHeim) << "12"
                                        << "12"
                                        << "12|1|12 : 1||-1|-1|-1|-1" << 0 << false;
    QTest::newRow("letters in the home box are refused") << int(EndeHeim) << "2b-"
                                                         << "3"
                                                         << "3|1|3 : 1||-1|-1|-1|-1" << 0 << true;
    QTest::newRow("four digits are refused") << int(EndeAusw) << "1234"
                                             << "1"
                                             << "3|1|3 : 1||-1|-1|-1|-1" << 0 << true;
    QTest::newRow("x alone decides as its key") << int(EndeHeim) << "x"
                                                << "X"
                                                << "-7|0|X : 0||-1|-1|-1|-1" << 0 << false;
    QTest::newRow("a crowd with a letter is refused") << int(ZuschauerBox) << "7a4"
                                                      << ""
                                                      << "3|1|3 : 1||-1|-1|-1|-1" << 0 << true;
    QTest::newRow("a crowd") << int(ZuschauerBox) << "740"
                             << "740"
                             << "3|1|3 : 1||-1|-1|-1|-1" << 740 << false;
}

void TestResultsWindow::pasteGoesThroughTheKeyRules() {
    QFETCH(int, box);
    QFETCH(QString, clipboard);
    QFETCH(QString, offen);
    QFETCH(QString, stored);
    QFETCH(int, zuschauer);
    QFETCH(bool, abgelehnt);
    TempProgramFolder folder;
    const int plan = vierer("3:1");
    {
        TPokal_Ergebnisse w;
        w.show();
        QVERIFY(oeffnen(w, 0, Box(box)));
        QTest::keyClick(editor(w), Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(clipboard);
        QTest::keyClick(editor(w), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor(w)->text(), offen);
        QCOMPARE(w.statusBar()->currentMessage().startsWith(
                     QStringLiteral("Der eingefügte Text \"%1\" wurde nicht übernommen").arg(clipboard)),
                 abgelehnt);
        tab(w);
        oeffnen(w, 1, EndeHeim);
        w.close();
    }
    QCOMPARE(gespeichert(plan, 1), stored);
    QCOMPARE(cupField(plan, 1, "Zuschauer").toInt(), zuschauer);
}

// The "Wertung" a stored green-table "X" carries goes once a score replaces the "X"; an extra text
// of a scored game stays.
void TestResultsWindow::greenTableMarkGoesWithTheX_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("zusatz"); // stored with it
    QTest::addColumn<QString>("schritte");
    QTest::addColumn<QString>("stored");
    QTest::newRow("score over X : 0") << "X:0"
                                      << "Wertung"
                                      << "EH:2;EA:1"
                                      << "2|1|2 : 1||-1|-1|-1|-1";
    QTest::newRow("score over X : 0 stored with \"Wertung \"") << "X:0"
                                                               << "Wertung "
                                                               << "EH:2;EA:1"
                                                               << "2|1|2 : 1||-1|-1|-1|-1";
    QTest::newRow("X : 0 kept") << "X:0"
                                << "Wertung"
                                << "ZU:5"
                                << "-7|0|X : 0|Wertung|-1|-1|-1|-1";
    QTest::newRow("scored game corrected") << "2:1"
                                           << "Wertung"
                                           << "EH:3"
                                           << "3|1|3 : 1|Wertung|-1|-1|-1|-1";
}

void TestResultsWindow::greenTableMarkGoesWithTheX() {
    QFETCH(QString, start);
    QFETCH(QString, zusatz);
    QFETCH(QString, schritte);
    QFETCH(QString, stored);
    TempProgramFolder folder;
    const int plan = vierer(start, "2:0");
    setzeFeld(plan, 1, "Zusatz", zusatz);
    const QHash<QString, Box> boxen{{"EH", EndeHeim}, {"EA", EndeAusw}, {"ZU", ZuschauerBox}};
    {
        TPokal_Ergebnisse w;
        w.show();
        for (const QString& schritt : schritte.split(';')) {
            const QStringList t = schritt.split(':');
            eingeben(w, 0, boxen[t[0]], t[1]);
        }
        tab(w);
        oeffnen(w, 1, EndeHeim);
        w.close();
    }
    QCOMPARE(gespeichert(plan, 1), stored);
}

// A message of several sentences is read whole at the window's opening width of 800 pixels: the
// status line wraps it and grows, its last sentence included; one of two lines leaves the buttons
// where they were.
void TestResultsWindow::longMessagesAreReadWhole_data() {
    QTest::addColumn<QString>("schritt");
    QTest::addColumn<QString>("ende");
    QTest::newRow("pasted text refused") << "paste"
                                         << "Fügen Sie eine gültige Eingabe ein oder tippen Sie sie.";
    QTest::newRow("90 minutes refused") << "EH:0"
                                        << "bis dahin bleibt das gespeicherte Ergebnis des Spiels.";
}

void TestResultsWindow::longMessagesAreReadWhole() {
    QFETCH(QString, schritt);
    QFETCH(QString, ende);
    TempProgramFolder folder;
    const int plan = vierer("1:2", "3:0");
    setzeFeld(plan, 1, "Zusatz", "n.V.");
    for (const char* f : {"Tore90V1", "Tore90V2", "ToreHzV1", "ToreHzV2"})
        setzeFeld(plan, 1, f, 1);
    TPokal_Ergebnisse w;
    w.show();
    QCOMPARE(w.width(), 800);
    const int knoepfeVorher = w.btnDruck->y();
    if (schritt == QLatin1String("paste")) {
        QVERIFY(oeffnen(w, 0, EndeHeim));
        QTest::keyClick(editor(w), Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(QStringLiteral("zwei Tore in der Nachspielzeit"));
        QTest::keyClick(editor(w), Qt::Key_V, Qt::ControlModifier);
    } else {
        eingeben(w, 0, EndeHeim, schritt.section(':', 1));
        tab(w);
    }
    QCoreApplication::processEvents();
    QStatusBar* sb = w.statusBar();
    const QString m = sb->currentMessage();
    QVERIFY2(m.endsWith(ende), qPrintable(m));
    if (const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR"); !dir.isEmpty())
        w.grab().save(dir + QStringLiteral("/TPokal_Ergebnisse_") +
                      QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png"));
    // What the line shows: the message wrapped within the bar (6 px each side, 2 above and
    // below), the bar within the window.
    QVERIFY(w.rect().contains(sb->geometry()));
    const QRect innen = sb->rect().adjusted(6, 2, -6, -2);
    const QRect noetig =
        QFontMetrics(sb->font()).boundingRect(QRect(0, 0, innen.width(), 10000), Qt::TextWordWrap, m);
    QVERIFY2(noetig.height() <= innen.height() && noetig.width() <= innen.width(),
             qPrintable(QStringLiteral("the message needs %1 x %2 px, the status line shows %3 x %4 px")
                            .arg(noetig.width())
                            .arg(noetig.height())
                            .arg(innen.width())
                            .arg(innen.height())));
    // A message of up to two lines moves no button.
    if (noetig.height() <= 2 * QFontMetrics(sb->font()).lineSpacing())
        QCOMPARE(w.btnDruck->y(), knoepfeVorher);
    w.close();
}

// The 0 against a green-table "X" stays what is stored: a digit or Backspace in its box is
// refused with a word.
void TestResultsWindow::greenTableKeepsItsZero_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("taste");
    QTest::newRow("3 into the away box of X : 0") << "X:0" << int(EndeAusw) << int(Qt::Key_3);
    QTest::newRow("Backspace in the away box of X : 0") << "X:0" << int(EndeAusw) << int(Qt::Key_Backspace);
    QTest::newRow("2 into the home box of 0 : X") << "0:X" << int(EndeHeim) << int(Qt::Key_2);
}

void TestResultsWindow::greenTableKeepsItsZero() {
    QFETCH(QString, start);
    QFETCH(int, box);
    QFETCH(int, taste);
    TempProgramFolder folder;
    const int plan = vierer(start);
    const QString vorher = gespeichert(plan, 1);
    {
        TPokal_Ergebnisse w;
        w.show();
        QVERIFY(oeffnen(w, 0, Box(box)));
        QTest::keyClick(editor(w), Qt::Key_End);
        QTest::keyClick(editor(w), Qt::Key(taste));
        QCOMPARE(editor(w)->text(), QStringLiteral("0"));
        QVERIFY2(w.statusBar()->currentMessage().startsWith(
                     QStringLiteral("Spiel Nr. 1 ist am grünen Tisch gewertet (%1)")
                         .arg(start.replace(':', " : "))),
                 qPrintable(w.statusBar()->currentMessage()));
        tab(w);
        oeffnen(w, 1, EndeHeim);
        QCOMPARE(zelle(w, 0, spalteVon(EndeHeim)) + " " + zelle(w, 0, spalteVon(EndeAusw)),
                 start.remove(' ').replace(':', ' '));
        w.close();
    }
    QCOMPARE(gespeichert(plan, 1), vorher);
}

// A result emptied by the user stays empty; the 90 minutes alone still fill an empty final.
void TestResultsWindow::emptiedResultStaysEmpty() {
    TempProgramFolder folder;
    const int plan = vierer("2:1");
    setzeFeld(plan, 1, "Tore90V1", 2);
    setzeFeld(plan, 1, "Tore90V2", 1);
    setzeFeld(plan, 1, "ToreHzV1", 1);
    setzeFeld(plan, 1, "ToreHzV2", 0);
    {
        TPokal_Ergebnisse w;
        w.show();
        QCOMPARE(zelle(w, 0, spalteVon(M90Heim)), QStringLiteral("2"));
        eingeben(w, 0, EndeHeim, "");
        eingeben(w, 0, EndeAusw, "");
        tab(w);
        eingeben(w, 1, M90Heim, "2");
        eingeben(w, 1, M90Ausw, "1");
        oeffnen(w, 0, EndeHeim);
        QCOMPARE(zelle(w, 0, spalteVon(EndeHeim)) + zelle(w, 0, spalteVon(M90Heim)) +
                     zelle(w, 0, spalteVon(HzHeim)),
                 QString());
        QCOMPARE(zelle(w, 1, spalteVon(EndeHeim)) + ":" + zelle(w, 1, spalteVon(EndeAusw)),
                 QStringLiteral("2:1"));
        w.close();
    }
    QCOMPARE(gespeichert(plan, 1), QStringLiteral("-1|-1|||-1|-1|-1|-1"));
    QCOMPARE(gespeichert(plan, 2), QStringLiteral("2|1|2 : 1||2|1|-1|-1"));
    QCOMPARE(cupField(plan, 3, "Verein2").toInt(), 3);
}

// Backspace in both final boxes and a click on another game's number: the row shows at once
// what is stored, the 90 minutes and half time gone with the result.
void TestResultsWindow::emptiedResultShownAtOnce() {
    TempProgramFolder folder;
    const int plan = vierer("1:2", "3:0");
    setzeFeld(plan, 1, "Tore90V1", 1);
    setzeFeld(plan, 1, "Tore90V2", 2);
    setzeFeld(plan, 1, "ToreHzV1", 1);
    setzeFeld(plan, 1, "ToreHzV2", 0);
    auto reihe = [](TPokal_Ergebnisse& w) {
        QStringList t;
        for (Box b : {EndeHeim, EndeAusw, ZusatzBox, M90Heim, M90Ausw, HzHeim, HzAusw})
            t << zelle(w, 0, spalteVon(b));
        return t.join(' ');
    };
    {
        TPokal_Ergebnisse w;
        w.show();
        QCOMPARE(reihe(w), QStringLiteral("1 2  1 2 1 0"));
        QVERIFY(oeffnen(w, 0, EndeHeim));
        loeschen(w);
        QVERIFY(oeffnen(w, 0, EndeAusw));
        loeschen(w);
        nummerKlicken(w, 1);
        QCOMPARE(reihe(w), QStringLiteral("      "));
        QCOMPARE(schrift(w, 0, SpAusw), ui::color(ui::clBlack));
        w.close();
    }
    QCOMPARE(gespeichert(plan, 1), QStringLiteral("-1|-1|||-1|-1|-1|-1"));
    TPokal_Ergebnisse w;
    w.show();
    QCOMPARE(reihe(w), QStringLiteral("      "));
}

// A result after extra time typed over: a shown 90-minute or half-time score that no longer fits
// is refused where it stands (the status line says why, the cursor goes to it), never lowered to a
// value nobody typed; the game keeps its stored result.
void TestResultsWindow::correctedExtraTimeFinalRefusesWhatNoLongerFits_data() {
    QTest::addColumn<QString>("schritte"); // box:keys;... (EH EA M9H M9A HzH HzA)
    QTest::addColumn<QString>("reihe");    // final, Zusatz, 90 minutes, half time after leaving the row
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<int>("cursor"); // the box the cursor is put in, BoxAnzahl: none
    QTest::addColumn<QString>("stored");
    QTest::newRow("final 0:2 under the 90 minutes 1:1")
        << "EH:0"
        << "0 2 n.V. 1 1 1 1"
        << "Bei Spiel Nr. 1 passt das Ergebnis nach 90 Minuten 1 : 1 nicht zum Endergebnis 0 : 2: nach 90 "
           "Minuten kann keine "
           "Mannschaft mehr Tore haben als am Ende, zur Halbzeit nicht mehr als nach 90 "
           "Minuten, und nach Verlängerung stand es nach 90 Minuten unentschieden. "
           "Korrigieren Sie den Wert; bis dahin bleibt das gespeicherte Ergebnis des Spiels."
        << int(M90Heim) << "1|2|1 : 2|n.V.|1|1|1|1";
    QTest::newRow("90 minutes 2:2 above the final 1:2")
        << "M9H:2;M9A:2"
        << "1 2 n.V. 2 2 1 1"
        << "Bei Spiel Nr. 1 passt das Ergebnis nach 90 Minuten 2 : 2 nicht zum Endergebnis 1 : 2: nach 90 "
           "Minuten kann keine "
           "Mannschaft mehr Tore haben als am Ende, zur Halbzeit nicht mehr als nach 90 "
           "Minuten, und nach Verlängerung stand es nach 90 Minuten unentschieden. "
           "Korrigieren Sie den Wert; bis dahin bleibt das gespeicherte Ergebnis des Spiels."
        << int(M90Heim) << "1|2|1 : 2|n.V.|1|1|1|1";
    QTest::newRow("half time 1:2 above the 90 minutes 1:1")
        << "HzA:2"
        << "1 2 n.V. 1 1 1 2"
        << "Bei Spiel Nr. 1 passt das Halbzeitergebnis 1 : 2 nicht zum Ergebnis nach 90 Minuten 1 : 1: nach "
           "90 Minuten kann keine "
           "Mannschaft mehr Tore haben als am Ende, zur Halbzeit nicht mehr als nach 90 "
           "Minuten, und nach Verlängerung stand es nach 90 Minuten unentschieden. "
           "Korrigieren Sie den Wert; bis dahin bleibt das gespeicherte Ergebnis des Spiels."
        << int(HzAusw) << "1|2|1 : 2|n.V.|1|1|1|1";
    QTest::newRow("2:3 keeps the 90 minutes") << "EH:2;EA:3"
                                              << "2 3 n.V. 1 1 1 1"
                                              << "" << int(BoxAnzahl) << "2|3|2 : 3|n.V.|1|1|1|1";
}

void TestResultsWindow::correctedExtraTimeFinalRefusesWhatNoLongerFits() {
    QFETCH(QString, schritte);
    QFETCH(QString, reihe);
    QFETCH(QString, meldung);
    QFETCH(int, cursor);
    QFETCH(QString, stored);
    TempProgramFolder folder;
    const int plan = vierer("1:2", "3:0");
    setzeFeld(plan, 1, "Zusatz", "n.V.");
    for (const char* f : {"Tore90V1", "Tore90V2", "ToreHzV1", "ToreHzV2"})
        setzeFeld(plan, 1, f, 1);
    const QHash<QString, Box> boxen{{"EH", EndeHeim}, {"EA", EndeAusw}, {"M9H", M90Heim},
                                    {"M9A", M90Ausw}, {"HzH", HzHeim},  {"HzA", HzAusw}};
    {
        TPokal_Ergebnisse w;
        w.show();
        for (const QString& schritt : schritte.split(';')) {
            const QStringList t = schritt.split(':');
            eingeben(w, 0, boxen[t[0]], t[1]);
        }
        // Leaving the row checks it.
        QVERIFY(oeffnen(w, 1, EndeHeim));
        QCoreApplication::processEvents();
        QStringList t;
        for (Box b : {EndeHeim, EndeAusw, ZusatzBox, M90Heim, M90Ausw, HzHeim, HzAusw})
            t << zelle(w, 0, spalteVon(b));
        QCOMPARE(t.join(' '), reihe);
        QCOMPARE(w.statusBar()->currentMessage(), meldung);
        if (cursor != BoxAnzahl) {
            QVERIFY(editor(w));
            QCOMPARE(w.Tabelle->currentIndex().row(), 0);
            QCOMPARE(w.Tabelle->currentIndex().column(), spalteVon(Box(cursor)));
        }
        w.close();
    }
    QCOMPARE(gespeichert(plan, 1), stored);
}

// The round chooser checks the shown round and carries its winners, as the buttons do.
void TestResultsWindow::chooserKeepsTypedResults() {
    TempProgramFolder folder;
    const int plan = vierer(QString(), "0:1");
    {
        TPokal_Ergebnisse w;
        w.show();
        eingeben(w, 0, EndeHeim, "2");
        tab(w);
        tippen(w, "1");
        w.cbSpieltag->setFocus();
        QTest::keyClick(w.cbSpieltag, Qt::Key_Down);
        QCoreApplication::processEvents();
        QCOMPARE(w.Panel5->text(), QStringLiteral("Endspiel"));
        QCOMPARE(zelle(w, 0, SpHeim) + "-" + zelle(w, 0, SpAusw), QStringLiteral("Verein 1-Verein 4"));
        QTest::keyClick(w.cbSpieltag, Qt::Key_Up);
        QCoreApplication::processEvents();
        QCOMPARE(w.cbSpieltag->currentText(), QStringLiteral("1"));
        QCOMPARE(zelle(w, 0, spalteVon(EndeHeim)) + ":" + zelle(w, 0, spalteVon(EndeAusw)),
                 QStringLiteral("2:1"));
        w.close();
    }
    QCOMPARE(gespeichert(plan, 1), QStringLiteral("2|1|2 : 1||-1|-1|-1|-1"));
    QCOMPARE(cupField(plan, 3, "Verein1").toInt(), 1);
    QCOMPARE(cupField(plan, 3, "Verein2").toInt(), 4);
}

// "drucken" checks the round before it stores: the 90 minutes just typed are the result.
void TestResultsWindow::printEvaluatesFirst() {
    TempProgramFolder folder;
    const int plan = vierer();
    TPokal_Ergebnisse w;
    w.show();
    eingeben(w, 0, M90Heim, "2");
    tab(w);
    tippen(w, "1");
    prompts().expect("Die Berichtdatei 'ZT6_PErgebnisse.RPT' wurde nicht gefunden !", ui::Ok);
    QTest::mouseClick(w.btnDruck, Qt::LeftButton);
    QCOMPARE(gespeichert(plan, 1), QStringLiteral("2|1|2 : 1||2|1|-1|-1"));
    QCOMPARE(cupField(plan, 3, "Verein1").toInt(), 1);
    QCOMPARE(zelle(w, 0, spalteVon(EndeHeim)) + ":" + zelle(w, 0, spalteVon(EndeAusw)),
             QStringLiteral("2:1"));
}

// "drucken" prints every round of the cup; the group tree and each round's heading name the
// round as the window does.
void TestResultsWindow::printNamesItsRounds() {
    TempProgramFolder folder;
    vierer("2:0", "1:3");
    QFile::copy(qEnvironmentVariable("ZELTRA_SOURCE_DIR") + "/resources/reports/ZT6_PErgebnisse.RPT",
                BerichteVerz + "ZT6_PErgebnisse.RPT");
    report::RecordingRunner rec;
    TPokal_Ergebnisse w;
    w.show();
    QTest::mouseClick(w.btnRundeVor, Qt::LeftButton);
    QTest::mouseClick(w.btnDruck, Qt::LeftButton);
    QCOMPARE(rec.requests.size(), 1);
    const report::Document d = report::render(rec.requests[0]);
    QStringList baum;
    for (const report::OutlineEntry& e : d.outline)
        baum << e.text;
    QCOMPARE(baum, (QStringList{"1. Pokalrunde", "Endspiel"}));
    QStringList koepfe;
    for (const report::RenderPage& p : d.pages)
        for (const QString& t : p.texts("runde"))
            if (t.contains("Pokalrunde") || t == "Endspiel") koepfe << t;
    QCOMPARE(koepfe, (QStringList{"1. Pokalrunde", "Endspiel"}));
}

// A final result the user typed stays as typed; the 90 minutes follow it unless the game went
// to extra time or penalties.
void TestResultsWindow::typedFinalResultKept_data() {
    QTest::addColumn<QString>("start"); // stored result of game 1 ("" none) and its 90 minutes
    QTest::addColumn<QString>("schritte");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("sieger"); // position carried into the final
    QTest::addColumn<QString>("meldung");
    QTest::newRow("correction 2:1 to 3:1")
        << "2:1 2:1"
        << "EH:3"
        << "3|1|3 : 1||3|1|-1|-1" << 1
        << "Das Ergebnis nach 90 Minuten von Spiel Nr. 1 wurde dem Endergebnis angeglichen";
    QTest::newRow("green table X:0 over a played 1:2") << "1:2 1:2"
                                                       << "EH:x"
                                                       << "-7|0|X : 0||1|2|-1|-1" << 1 << "";
    QTest::newRow("shoot-out typed as penalties") << ""
                                                  << "EH:2;EA:4;Z:e;M9H:3;M9A:3"
                                                  << "2|4|2 : 4|n.E.|3|3|-1|-1" << 2 << "";
    QTest::newRow("shoot-out typed as the total") << ""
                                                  << "EH:5;EA:7;Z:e;M9H:3;M9A:3"
                                                  << "5|7|5 : 7|n.E.|3|3|-1|-1" << 2 << "";
}

void TestResultsWindow::typedFinalResultKept() {
    QFETCH(QString, start);
    QFETCH(QString, schritte);
    QFETCH(QString, stored);
    QFETCH(int, sieger);
    QFETCH(QString, meldung);
    TempProgramFolder folder;
    const QStringList st = start.split(' ');
    const int plan = vierer(start.isEmpty() ? QString() : st[0], "2:0");
    if (!start.isEmpty()) {
        setzeFeld(plan, 1, "Tore90V1", st[1].section(':', 0, 0).toInt());
        setzeFeld(plan, 1, "Tore90V2", st[1].section(':', 1, 1).toInt());
    }
    const QHash<QString, Box> boxen{
        {"EH", EndeHeim}, {"EA", EndeAusw}, {"Z", ZusatzBox}, {"M9H", M90Heim}, {"M9A", M90Ausw}};
    {
        TPokal_Ergebnisse w;
        w.show();
        for (const QString& schritt : schritte.split(';')) {
            const QStringList t = schritt.split(':');
            eingeben(w, 0, boxen[t[0]], t[1]);
        }
        tab(w);
        oeffnen(w, 1, EndeHeim);
        if (!meldung.isEmpty())
            QVERIFY2(w.statusBar()->currentMessage().startsWith(meldung),
                     qPrintable(w.statusBar()->currentMessage()));
        w.close();
    }
    QCOMPARE(gespeichert(plan, 1), stored);
    QCOMPARE(cupField(plan, 3, "Verein1").toInt(), sieger);
}

// A drawn entry is refused and the stored result stays, as the message says.
void TestResultsWindow::refusedDrawKeepsStored() {
    TempProgramFolder folder;
    const int plan = vierer("2:1", "0:3");
    {
        TPokal_Ergebnisse w;
        w.show();
        eingeben(w, 0, EndeHeim, "1");
        tab(w);
        oeffnen(w, 1, EndeHeim);
        prompts().expect("Das Ergebnis wurde nicht gespeichert.", ui::Ok);
        w.close();
    }
    QCOMPARE(gespeichert(plan, 1), QStringLiteral("2|1|2 : 1||-1|-1|-1|-1"));
    QCOMPARE(cupField(plan, 3, "Verein1").toInt(), 1);
}

// "01" against "1" is a draw in the window as at storing.
// Once saved (here on the way to the match report), the boxes show what the table holds: "02"
// typed is 2 stored, and the result text reads "2 : 1".
void TestResultsWindow::savedBoxesShowWhatIsStored() {
    TempProgramFolder folder;
    const int plan = vierer();
    ui::setWindowFactory("TBerichtStart1", [] { return new QDialog; });
    TPokal_Ergebnisse w;
    w.show();
    eingeben(w, 0, EndeHeim, "02");
    tab(w);
    tippen(w, "001");
    tab(w);
    nummerKlicken(w, 0);
    click(w.btnSpielbericht);
    QCOMPARE(runner().opened(), QStringList{"TBerichtStart1"});
    ui::setWindowFactory("TBerichtStart1", {});
    QCOMPARE(gespeichert(plan, 1).section('|', 0, 2), QStringLiteral("2|1|2 : 1"));
    QCOMPARE(zelle(w, 0, spalteVon(EndeHeim)), QStringLiteral("2"));
    QCOMPARE(zelle(w, 0, spalteVon(EndeAusw)), QStringLiteral("1"));
    w.close();
}

void TestResultsWindow::leadingZeroIsADraw() {
    TempProgramFolder folder;
    const int plan = vierer();
    {
        TPokal_Ergebnisse w;
        w.show();
        eingeben(w, 0, EndeHeim, "01");
        tab(w);
        tippen(w, "1");
        tab(w);
        QVERIFY(w.Label5->isVisible());
        QCOMPARE(
            w.Label5->text(),
            QStringLiteral(
                "Ein Pokalspiel kann nicht unentschieden enden. Ändern Sie Ihre Eingabe bei Spiel Nr. 1"));
        QCOMPARE(schrift(w, 0, SpHeim), ui::color(ui::clBlack));
        QTest::mouseClick(w.btnRundeVor, Qt::LeftButton);
        QCOMPARE(zelle(w, 0, SpHeim), QStringLiteral("Sieger Spiel 1"));
        prompts().expect("Das Ergebnis wurde nicht gespeichert.", ui::Ok);
        w.close();
    }
    QCOMPARE(gespeichert(plan, 1), QStringLiteral("-1|-1|||-1|-1|-1|-1"));
}

// A cup of 64: round 1 decided, round 2 drawn from the pool in the planner, then a round-1
// result corrected or emptied in the results window.
void TestResultsWindow::correctionAfterTheDraw_data() {
    QTest::addColumn<QString>("neu");   // what game 1 gets: "1:2", "" (emptied), "0:X"
    QTest::addColumn<bool>("gespielt"); // game 33 already played, with a match report
    QTest::addColumn<int>("verein");    // the home club of game 33 afterwards
    QTest::addColumn<QString>("text");
    QTest::newRow("corrected to the away club") << "1:2" << false << 2 << "Verein 2";
    QTest::newRow("green table for the away club") << "0:X" << false << 2 << "Verein 2";
    QTest::newRow("emptied") << "" << false << 0 << "Sieger Spiel 1";
    QTest::newRow("corrected after round 2 was played") << "1:2" << true << 2 << "Verein 2";
    // "Nein" to the question keeps game 1 as stored, and game 33 with its result and report.
    QTest::newRow("corrected after round 2 was played, answered No") << "1:2" << true << 1 << "Verein 1";
}

void TestResultsWindow::correctionAfterTheDraw() {
    QFETCH(QString, neu);
    QFETCH(bool, gespielt);
    QFETCH(int, verein);
    QFETCH(QString, text);
    const bool nein = QByteArray(QTest::currentDataTag()).endsWith("No");
    TempProgramFolder folder;
    CupBuilder b(64);
    for (int g = 1; g <= 32; ++g)
        b.pair(g, 2 * g - 1, 2 * g).result(g, "2:1");
    const int plan = b.build();
    {
        // The draw: every click on the pool's first line fills the next empty slot.
        int runde = 2;
        TPokalPlanen p(&runde);
        p.show();
        QCOMPARE(p.VereinListe->count(), 32);
        QCOMPARE(p.VereinListe->part(0, 0), QStringLiteral("Verein 1"));
        while (p.VereinListe->count() > 0) {
            QTreeWidgetItem* it = p.VereinListe->topLevelItem(0);
            QTest::mouseClick(p.VereinListe->viewport(), Qt::LeftButton, {},
                              p.VereinListe->visualItemRect(it).center());
        }
        p.close();
    }
    QCOMPARE(cupField(plan, 33, "Verein1").toInt(), 1);
    QCOMPARE(cupField(plan, 33, "PokalHeim").toInt(), 1);
    QCOMPARE(cupField(plan, 33, "Verein2").toInt(), 3);
    if (gespielt) {
        setzeFeld(plan, 33, "ToreV1", 1);
        setzeFeld(plan, 33, "ToreV2", 0);
        setzeFeld(plan, 33, "ErgText", "1 : 0");
        berichtAnlegen(plan, 33);
    }
    {
        TPokal_Ergebnisse w;
        w.show();
        if (neu.isEmpty()) {
            eingeben(w, 0, EndeHeim, "");
            eingeben(w, 0, EndeAusw, "");
        } else {
            eingeben(w, 0, EndeHeim, neu.section(':', 0, 0));
            eingeben(w, 0, EndeAusw, neu.section(':', 1, 1).toLower());
        }
        tab(w);
        if (gespielt)
            prompts().expect("Damit werden auch die Ergebnisse der Spiele Nr. 33 gelöscht",
                             nein ? ui::No : ui::Yes);
        QTest::mouseClick(w.btnRundeVor, Qt::LeftButton);
        // The question names what the later game loses with its result.
        if (gespielt)
            QVERIFY2(prompts().last().text.contains("\n\nEs gehen verloren:\nSpiel Nr. 33 (Verein 1 - Verein "
                                                    "3): Ergebnis 1 : 0, Spielbericht\n\n"),
                     qPrintable(prompts().last().text));
        QCOMPARE(zelle(w, 0, SpHeim), text);
        QCOMPARE(zelle(w, 0, spalteVon(EndeHeim)), nein ? QStringLiteral("1") : QString());
        w.close();
    }
    QCOMPARE(gespeichert(plan, 1), nein ? QStringLiteral("2|1|2 : 1||-1|-1|-1|-1") : gespeichert(plan, 1));
    QCOMPARE(cupField(plan, 33, "Verein1").toInt(), verein);
    QCOMPARE(cupField(plan, 33, "Verein1Stamm").toInt(), verein ? b.masterNumbers()[verein - 1] : 0);
    QCOMPARE(cupField(plan, 33, "PokalHeim").toInt(), 1);
    QCOMPARE(cupField(plan, 33, "Verein2").toInt(), 3);
    QCOMPARE(cupField(plan, 33, "ToreV1").toInt(), nein ? 1 : -1);
    QCOMPARE(berichtZeilen(plan, 33), nein ? 4 : 0);
    // The loser is in no game of round 2 and in no pool.
    db::Query q({{SpielplanVerz, "Spielplan"}},
                "SELECT COUNT(*) AS n FROM Spielplan WHERE PlanID = ? AND Spieltag = 2 AND "
                "(Verein1 = ? OR Verein2 = ?)",
                {plan, nein ? 2 : 1, nein ? 2 : 1});
    q.open();
    QCOMPARE(q.asInt("n"), 0);
}

// A round of 32 typed in one pass in Tab order, through a stored "ausg." (and a "verl."), Esc in
// the last open box, then closed: the cancelled and postponed games stay as stored.
void TestResultsWindow::cancelledGameSurvivesARoundTypedInOnePass_data() {
    QTest::addColumn<bool>("voll");   // every box typed (90 minutes, half time, spectators)
    QTest::addColumn<QString>("esc"); // the box the last Esc goes to: "EA" or "ZU"
    QTest::newRow("finals only, Esc in the last away box") << false << "EA";
    QTest::newRow("every box, Esc in the last crowd box") << true << "ZU";
    QTest::newRow("every box, Esc in the last away box") << true << "EA";
}

void TestResultsWindow::cancelledGameSurvivesARoundTypedInOnePass() {
    QFETCH(bool, voll);
    QFETCH(QString, esc);
    TempProgramFolder folder;
    CupBuilder b(64);
    for (int g = 1; g <= 32; ++g)
        b.pair(g, 2 * g - 1, 2 * g);
    b.result(10, "ausg.").result(20, "verl.");
    const int plan = b.build();
    {
        TPokal_Ergebnisse w;
        w.show();
        QVERIFY(oeffnen(w, 0, EndeHeim));
        for (int i = 0; i < 32; ++i) {
            auto taste = [&](const QString& t) {
                if (!t.isEmpty()) tippen(w, t);
            };
            const bool stehenLassen = i == 9 || i == 19;
            const bool letzte = i == 31;
            taste(stehenLassen ? QString() : QStringLiteral("2"));
            tab(w);
            taste(stehenLassen ? QString() : QStringLiteral("1"));
            if (letzte && esc == "EA") break;
            tab(w);
            tab(w); // Zusatz
            taste(voll && !stehenLassen ? QStringLiteral("1") : QString());
            tab(w);
            taste(voll && !stehenLassen ? QStringLiteral("0") : QString());
            tab(w);
            taste(voll && !stehenLassen ? QStringLiteral("1") : QString());
            tab(w);
            taste(voll && !stehenLassen ? QStringLiteral("0") : QString());
            tab(w);
            taste(voll && !stehenLassen ? QStringLiteral("350") : QString());
            if (letzte) break;
            tab(w);
        }
        QVERIFY(editor(w));
        QTest::keyClick(editor(w), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(zelle(w, 9, spalteVon(EndeHeim)), QStringLiteral("ausg."));
        QCOMPARE(zelle(w, 19, spalteVon(EndeHeim)), QStringLiteral("verl."));
        w.close();
    }
    QCOMPARE(gespeichert(plan, 10), QStringLiteral("-5|-5|ausg.||-1|-1|-1|-1"));
    QCOMPARE(gespeichert(plan, 20), QStringLiteral("-3|-3|verl.||-1|-1|-1|-1"));
    QCOMPARE(gespeichert(plan, 9).section('|', 0, 2), QStringLiteral("2|1|2 : 1"));
    QCOMPARE(gespeichert(plan, 32).section('|', 0, 2), QStringLiteral("2|1|2 : 1"));
}

// A folder of an earlier version holds what the window's rules would not take from the keys: a
// 90-minute score other than the final one without "n.V.", byes of an earlier pairing. Opened and
// closed, the window changes no byte and names them; typed into, the game follows the rules and
// the byes follow the games.
void TestResultsWindow::storedStateItWouldNotTakeStaysAndIsNamed() {
    TempProgramFolder folder;
    CupBuilder b(5);
    b.rounds({1, 2, 1}).pair(1, 1, 2).result(1, "2:1").refs(2, 1, 0).pair(2, 1, 3).pair(3, 4, 5);
    const int plan = b.build();
    setzeFeld(plan, 1, "Tore90V1", 1);
    setzeFeld(plan, 1, "Tore90V2", 1);
    setzeFeld(plan, 1, "Zuschauer", QVariant()); // no spectators stored, not even 0
    db::execSql({{SpielplanVerz, "Termine"}},
                "UPDATE Termine SET spielfrei = ? WHERE PlanID = ? AND Spieltag = 1",
                {QStringLiteral("Verein 1, Verein 2"), plan});
    const QHash<QString, QByteArray> vorher = dateien();
    {
        TPokal_Ergebnisse w;
        w.show();
        QCoreApplication::processEvents();
        QCOMPARE(
            w.statusBar()->currentMessage(),
            QStringLiteral("Spiel Nr. 1 ist so gespeichert, wie es sich hier nicht eingeben lässt "
                           "(Endergebnis 2 : 1, nach 90 Minuten 1 : 1). Es bleibt so gespeichert, bis Sie "
                           "seine Ergebnisse ändern. Die für \"1. Pokalrunde\" gespeicherte Liste der "
                           "spielfreien Vereine passt nicht zu den Spielen; unter den Spielen steht, wer "
                           "danach spielfrei oder noch im Wettbewerb ist. Die gespeicherte Liste wird "
                           "erneuert, sobald Sie ein Ergebnis speichern."));
        QCOMPARE(zelle(w, 0, spalteVon(M90Heim)), QStringLiteral("1"));
        QCOMPARE(zelle(w, 0, spalteVon(M90Ausw)), QStringLiteral("1"));
        QCOMPARE(w.Label7->text(),
                 QStringLiteral("Freilos oder noch im Wettbewerb: Verein 3, Verein 4, Verein 5"));
        w.close();
    }
    QCOMPARE(prompts().count(), 0);
    QStringList geaendert;
    const QHash<QString, QByteArray> nachher = dateien();
    for (auto it = nachher.cbegin(); it != nachher.cend(); ++it)
        if (vorher.value(it.key()) != it.value()) geaendert << it.key();
    QCOMPARE(geaendert.join(", "), QString());
    QCOMPARE(gespeichert(plan, 1), QStringLiteral("2|1|2 : 1||1|1|-1|-1"));
    {
        // The home score after 90 minutes typed again: without "n.V." it is the final one.
        TPokal_Ergebnisse w;
        w.show();
        QCoreApplication::processEvents();
        oeffnen(w, 0, M90Heim);
        loeschen(w);
        tippen(w, "2");
        tab(w);
        oeffnen(w, 0, EndeHeim);
        w.close();
    }
    QCOMPARE(gespeichert(plan, 1), QStringLiteral("2|1|2 : 1||2|1|-1|-1"));
    db::Query t({{SpielplanVerz, "Termine"}},
                "SELECT spielfrei FROM Termine WHERE PlanID = ? AND Spieltag = 1", {plan});
    t.open();
    QCOMPARE(t.asString("spielfrei"), QStringLiteral("Verein 3, Verein 4, Verein 5"));
}

// The pool line of a round with many waiting winners stays below the games, in its own area.
void TestResultsWindow::poolLineBelowTheGames() {
    TempProgramFolder folder;
    CupBuilder c(812);
    for (int g = 1; g <= 300; ++g)
        c.pair(g, 2 * g - 1, 2 * g);
    c.build();
    TPokal_Ergebnisse w;
    w.show();
    QCoreApplication::processEvents();
    QTest::mouseClick(w.btnRundeVor, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(w.Label7->text().contains(QStringLiteral("Sieger Spiel 300")));
    // What the user sees of the line, in the window's coordinates.
    const QRect teil = w.Label7->visibleRegion().boundingRect();
    const QRect pool(w.Label7->mapTo(&w, teil.topLeft()), teil.size());
    QVERIFY(!pool.isEmpty());
    QVERIFY(pool.top() > w.Tabelle->geometry().bottom());
    QVERIFY(pool.bottom() < w.Panel3->geometry().top());
    QVERIFY(pool.bottom() < w.btnDruck->mapTo(&w, QPoint(0, 0)).y());
    // The long line scrolls inside its area.
    QVERIFY(w.Label7->height() > pool.height());
    QVERIFY(w.poolBereich->verticalScrollBar()->maximum() > 0);
}

// Look: a round with cancelled and postponed games and a shoot-out, and the printed results of a
// round and of the final.
void TestResultsWindow::lookRound() {
    const QString out = qEnvironmentVariable("ZELTRA_GRAB_DIR");
    if (out.isEmpty()) QSKIP("only for looking at the window");
    TempProgramFolder folder;
    CupBuilder b(8);
    b.rounds({4, 2, 1}).roundName(3, "Endspiel").roundDate(1, "05.09.2026");
    for (int g = 1; g <= 4; ++g)
        b.pair(g, 2 * g - 1, 2 * g);
    b.refs(5, 1, 2).refs(6, 3, 4).refs(7, 5, 6);
    b.result(1, "ausg.").result(2, "verl.");
    const int plan = b.build();
    QFile::copy(qEnvironmentVariable("ZELTRA_SOURCE_DIR") + "/resources/reports/ZT6_PErgebnisse.RPT",
                BerichteVerz + "ZT6_PErgebnisse.RPT");
    TPokal_Ergebnisse w;
    w.show();
    eingeben(w, 2, EndeHeim, "4");
    eingeben(w, 2, EndeAusw, "5");
    eingeben(w, 2, ZusatzBox, "e");
    eingeben(w, 2, M90Heim, "2");
    eingeben(w, 2, M90Ausw, "2");
    eingeben(w, 2, HzHeim, "1");
    eingeben(w, 2, HzAusw, "0");
    eingeben(w, 2, ZuschauerBox, "74322");
    eingeben(w, 3, EndeHeim, "3");
    eingeben(w, 3, EndeAusw, "1");
    eingeben(w, 3, ZusatzBox, "v");
    eingeben(w, 3, M90Heim, "1");
    eingeben(w, 3, M90Ausw, "1");
    oeffnen(w, 0, EndeHeim);
    QCoreApplication::processEvents();
    w.grab().save(out + "/cup_round_cancelled_shootout.png");
    report::PdfRunner pdf(out, false);
    report::setRunner(&pdf);
    click(w.btnDruck);
    QFile::rename(pdf.lastPath(), out + "/cup_round_print.pdf");
    w.close();
    // The final: round 1 decided, round 2 played, the final won after extra time.
    for (int g = 1; g <= 2; ++g) {
        setzeFeld(plan, g, "ToreV1", 2);
        setzeFeld(plan, g, "ToreV2", 0);
        setzeFeld(plan, g, "ErgText", "2 : 0");
    }
    TPokal_Ergebnisse e;
    e.show();
    QTest::mouseClick(e.btnRundeVor, Qt::LeftButton);
    eingeben(e, 0, EndeHeim, "1");
    eingeben(e, 0, EndeAusw, "0");
    eingeben(e, 1, EndeHeim, "2");
    eingeben(e, 1, EndeAusw, "3");
    QTest::mouseClick(e.btnRundeVor, Qt::LeftButton);
    eingeben(e, 0, EndeHeim, "2");
    eingeben(e, 0, EndeAusw, "1");
    eingeben(e, 0, ZusatzBox, "v");
    eingeben(e, 0, M90Heim, "1");
    eingeben(e, 0, M90Ausw, "1");
    oeffnen(e, 0, EndeHeim);
    e.grab().save(out + "/cup_final.png");
    click(e.btnDruck);
    report::setRunner(nullptr);
    QFile::rename(pdf.lastPath(), out + "/cup_final_print.pdf");
    e.close();
}

// Extra time added to or taken from a stored result changes the game's length: after the question,
// which says how many reports follow, the stored minutes of its report are counted with the new
// length. Adler played through, Berg went off at 60 for Czech.
void TestResultsWindow::extraTimeChangeRecountsStoredMinutes_data() {
    QTest::addColumn<QString>("vorher");  // Zusatz stored
    QTest::addColumn<QString>("tasten");  // typed into the emptied Zusatz box
    QTest::addColumn<int>("antwort");     // to the question; NoButton: none asked
    QTest::addColumn<QString>("minuten"); // stored afterwards, Adler/Berg/Czech
    QTest::addColumn<QString>("zusatz");  // stored afterwards
    QTest::newRow("n.V. removed, Ja") << "n.V."
                                      << "" << int(ui::Yes) << "90/60/30"
                                      << "";
    QTest::newRow("n.V. removed, Nein") << "n.V."
                                        << "" << int(ui::No) << "120/60/60"
                                        << "n.V.";
    QTest::newRow("n.V. added") << ""
                                << "v" << int(ui::Yes) << "120/60/60"
                                << "n.V.";
    QTest::newRow("n.E. for n.V., same length") << "n.V."
                                                << "e" << int(ui::NoButton) << "120/60/60"
                                                << "n.E.";
}

void TestResultsWindow::extraTimeChangeRecountsStoredMinutes() {
    QFETCH(QString, vorher);
    QFETCH(QString, tasten);
    QFETCH(int, antwort);
    QFETCH(QString, minuten);
    QFETCH(QString, zusatz);
    TempProgramFolder folder;
    bericht::minutenRechnerAnmelden();
    CupBuilder b(4);
    const int plan = b.rounds({2, 1}).pair(1, 1, 2).pair(2, 3, 4).refs(3, 1, 2).result(1, "2:1").build();
    setzeFeld(plan, 1, "Zusatz", vorher);
    const int stamm = b.masterNumbers()[0];
    const bool lang = !vorher.isEmpty();
    const QList<int> s = testsupport::substitutionReport(plan, 1, 1, stamm, lang ? 120 : 90, AktSpielzeit);
    {
        TPokal_Ergebnisse w;
        w.show();
        eingeben(w, 0, ZusatzBox, tasten);
        tab(w);
        // While the user reads the question no table of the save is locked.
        bool frei = true;
        if (antwort != int(ui::NoButton))
            prompts().expect("Die Spieldauer ändert sich für 1 Spiel(e) mit Spielbericht.",
                             ui::Button(antwort),
                             [&] { frei = testsupport::secondCopyCanWrite(SpielplanVerz, "Spielplan"); });
        w.close();
        QVERIFY(frei);
    }
    QVERIFY(prompts().allAnswered());
    if (antwort != int(ui::NoButton))
        QCOMPARE(prompts().last().text,
                 QStringLiteral("Die Spieldauer ändert sich für 1 Spiel(e) mit Spielbericht.\n"
                                "Die Spielminuten in diesen Spielberichten werden neu berechnet.\n\n"
                                "Soll die Änderung gespeichert werden ?"));
    else
        QCOMPARE(prompts().count(), 0);
    QCOMPARE(cupField(plan, 1, "Zusatz").toString(), zusatz);
    QCOMPARE(cupField(plan, 1, "ErgText").toString(), QStringLiteral("2 : 1"));
    QCOMPARE(testsupport::storedMinutes(plan, 1, s), minuten);
}

// Extra time taken from a game whose report holds minutes after the 90th: the question names each
// of them with the minute it gets, Ja sets them to the new end, so nobody is counted with 0
// minutes for playing past it; a player whose substitutions no length can count is named in a box
// that the window waits for, not in the status line of a window that closes.
void TestResultsWindow::extraTimeRemovedCountsLaterMinutesToTheEnd() {
    TempProgramFolder folder;
    bericht::minutenRechnerAnmelden();
    CupBuilder b(4);
    const int plan = b.rounds({2, 1}).pair(1, 1, 2).pair(2, 3, 4).refs(3, 1, 2).result(1, "2:1").build();
    setzeFeld(plan, 1, "Zusatz", "n.V.");
    const int stamm = b.masterNumbers()[0];
    QList<int> s = testsupport::substitutionReport(plan, 1, 1, stamm, 120, AktSpielzeit);
    // Adler got a red card at 110 (110 minutes), Berg went off at 100 for Czech.
    auto sql = [](const QString& text, const QVariantList& werte) {
        db::execSql({{SpielplanVerz, "Bericht"}, {SpielplanVerz, "Auswechslungen"}}, text, werte);
    };
    sql("UPDATE Bericht SET Rot = 1, MinRot = 110, MinutenGespielt = 110 WHERE PlanID = ? AND SpielerNr = ?",
        {plan, s[0]});
    sql("UPDATE Bericht SET MinAus = 100, MinutenGespielt = 100 WHERE PlanID = ? AND SpielerNr = ?",
        {plan, s[1]});
    sql("UPDATE Bericht SET MinEin = 100, MinutenGespielt = 20 WHERE PlanID = ? AND SpielerNr = ?",
        {plan, s[2]});
    sql("UPDATE Auswechslungen SET Minute = 100 WHERE PlanID = ?", {plan});
    // Dorn came on at 80 and at 85 and went off at 30: no length counts him.
    const int dorn = testsupport::registerPlayer(plan, 1, stamm, "Dorn", "", AktSpielzeit);
    testsupport::appendRow(SpielplanVerz, "Bericht",
                           {{"PlanID", plan},
                            {"SpielNr", 1},
                            {"BerichtLfdNr", 4},
                            {"SpielerNr", dorn},
                            {"VereinStamm", stamm},
                            {"VereinStaff", 1},
                            {"HeimAusw", "H"},
                            {"Eingesetzt", true},
                            {"Eingewechselt", true},
                            {"MinEin", 85},
                            {"Ausgewechselt", true},
                            {"MinAus", 30},
                            {"MinutenGespielt", 0}});
    for (auto [minute, ein] : {std::pair{80, true}, {85, true}, {30, false}})
        testsupport::appendRow(SpielplanVerz, "Auswechslungen",
                               {{"PlanID", plan},
                                {"SpielNr", 1},
                                {"Minute", minute},
                                {"HeimAusw", true},
                                {"SpStammEin", ein ? dorn : 0},
                                {"SpStammAus", ein ? 0 : dorn},
                                {"VereinStamm", stamm},
                                {"VereinStaff", 1}});
    s << dorn;
    // Adler scored in the 105th minute: the goal lies beyond the end as well.
    testsupport::appendRow(SpielplanVerz, "Torschuetzen",
                           {{"PlanID", plan},
                            {"SpielNr", 1},
                            {"SpielerStamm", s[0]},
                            {"VereinStamm", stamm},
                            {"VereinStaff", 1},
                            {"Heim", true},
                            {"TorNr", 1},
                            {"Minute", 105}});
    const QString frage =
        "Die Spieldauer ändert sich für 1 Spiel(e) mit Spielbericht.\n"
        "Die Spielminuten in diesen Spielberichten werden neu berechnet.\n\n"
        "Nach dem neuen Spielende liegen diese Angaben; sie werden auf die letzte Spielminute gesetzt und "
        "bis "
        "dahin gezählt:\n"
        "Spiel 1 (Verein 1 - Verein 2): Berg, ausgewechselt in der 100. Minute (künftig 90. Minute)\n"
        "Spiel 1 (Verein 1 - Verein 2): Czech, eingewechselt in der 100. Minute (künftig 90. Minute)\n"
        "Spiel 1 (Verein 1 - Verein 2): Adler, Tor in der 105. Minute (künftig 90. Minute)\n"
        "Spiel 1 (Verein 1 - Verein 2): Adler, rote Karte in der 110. Minute (künftig 90. Minute)\n\n"
        "Soll die Änderung gespeichert werden ?";
    const QString warnung = "Überprüfen Sie bitte die Auswechslungen.\nBeim Spieler Dorn liegt ein Fehler "
                            "vor.\nDie Spielminuten können nicht korrekt berechnet werden.";
    {
        TPokal_Ergebnisse w;
        w.show();
        QVERIFY(oeffnen(w, 0, ZusatzBox));
        loeschen(w);
        tab(w);
        prompts().expect(frage, ui::Yes);
        bool offen = false;
        prompts().expect(warnung, ui::Ok, [&] { offen = w.isVisible(); });
        w.close();
        QVERIFY(prompts().allAnswered());
        QVERIFY(offen);
    }
    QCOMPARE(prompts().texts(), (QStringList{frage, warnung}));
    QCOMPARE(prompts().last().caption, QStringLiteral("Fehler"));
    QCOMPARE(prompts().last().icon, ui::Icon::Warning);
    QCOMPARE(cupField(plan, 1, "Zusatz").toString(), QString());
    QCOMPARE(testsupport::storedMinutes(plan, 1, s), QStringLiteral("90/90/0/0"));
    db::Query q(
        {{SpielplanVerz, "Bericht"}},
        "SELECT MinRot, MinAus, MinEin FROM Bericht WHERE PlanID = ? AND SpielNr = 1 ORDER BY BerichtLfdNr",
        {plan});
    QStringList minuten;
    for (q.open(); !q.eof(); q.next())
        minuten << QStringLiteral("%1/%2/%3")
                       .arg(q.asInt("MinRot"))
                       .arg(q.asInt("MinAus"))
                       .arg(q.asInt("MinEin"));
    QCOMPARE(minuten, (QStringList{"90/0/0", "0/90/0", "0/0/90", "0/30/85"}));
    db::Query w({{SpielplanVerz, "Auswechslungen"}},
                "SELECT Minute FROM Auswechslungen WHERE PlanID = ? ORDER BY LfdNr", {plan});
    QStringList wechsel;
    for (w.open(); !w.eof(); w.next())
        wechsel << w.asString("Minute");
    QCOMPARE(wechsel, (QStringList{"90", "80", "85", "30"}));
    QCOMPARE(cupField(plan, 1, "ToreV1").toInt(), 2);
    db::Query t({{SpielplanVerz, "Torschuetzen"}}, "SELECT Minute FROM Torschuetzen WHERE PlanID = ?",
                {plan});
    t.open();
    QCOMPARE(t.asInt("Minute"), 90);
}

// The mouse over a box shows what its letters do, as the status-bar hint.
void TestResultsWindow::boxHintsInTheStatusBar() {
    TempProgramFolder folder;
    vierer();
    TPokal_Ergebnisse w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const struct {
        Box box;
        QString hinweis;
    } faelle[] = {
        {EndeHeim, QStringLiteral("Eingabe: \"A\" für ausgefallen oder \"V\" für verlegt")},
        {M90Heim, QString()},
        {ZusatzBox, QStringLiteral("Eingabe: \"V\" für Verlängerung oder \"E\" für Elfmeterschießen")},
        {EndeAusw, QString()},
    };
    for (const auto& f : faelle) {
        const QRect r = w.Tabelle->visualRect(w.modell()->index(1, spalteVon(f.box)));
        QTest::mouseMove(w.Tabelle->viewport(), r.center());
        QCoreApplication::processEvents();
        QCOMPARE(w.statusBar()->currentMessage(), f.hinweis);
    }
}

// Game 1 corrected to 1 : 2 (or emptied): games 4 and 5, which its winner fed one after the other,
// lose their results and reports, game 4 takes Verein 2 and game 5 waits for game 4 again; the bye
// club keeps its slot in game 5, game 2 its result and report, game 3 and the final stay as they
// were. The question names games 4 and 5 and nothing else; Nein keeps all as stored.
void TestResultsWindow::correctionTakesOnlyWhatItsWinnerFed_data() {
    QTest::addColumn<QString>("neu");
    QTest::addColumn<bool>("ja");
    QTest::addColumn<int>("heim4"); // the home club of game 4 afterwards
    QTest::newRow("corrected, Ja") << "1:2" << true << 2;
    QTest::newRow("emptied, Ja") << "" << true << 0;
    QTest::newRow("corrected, Nein") << "1:2" << false << 1;
}

void TestResultsWindow::correctionTakesOnlyWhatItsWinnerFed() {
    QFETCH(QString, neu);
    QFETCH(bool, ja);
    QFETCH(int, heim4);
    TempProgramFolder folder;
    const int plan = siebener();
    for (int spiel : {4, 5})
        setzeFeld(plan, spiel, "Zuschauer", 100 * spiel);
    {
        TPokal_Ergebnisse w;
        w.show();
        eingeben(w, 0, EndeHeim, neu.section(':', 0, 0));
        eingeben(w, 0, EndeAusw, neu.section(':', 1, 1));
        tab(w);
        prompts().expect("Das Ergebnis von Spiel Nr. 1 wurde entfernt oder geändert.", ja ? ui::Yes : ui::No);
        QTest::mouseClick(w.btnRundeVor, Qt::LeftButton);
        QVERIFY(prompts().allAnswered());
        QCOMPARE(
            prompts().last().text,
            QStringLiteral("Das Ergebnis von Spiel Nr. 1 wurde entfernt oder geändert. Damit werden auch "
                           "die Ergebnisse der Spiele Nr. 4, 5 gelöscht, deren Mannschaften sich dadurch "
                           "ändern.\n\nEs gehen verloren:\n"
                           "Spiel Nr. 4 (Verein 1 - Verein 3): Ergebnis 2 : 0, Spielbericht\n"
                           "Spiel Nr. 5 (Verein 1 - Verein 7): Ergebnis 1 : 0, Spielbericht\n\n"
                           "Möchten Sie fortfahren? Mit \"Nein\" bleibt das bisherige Ergebnis von Spiel "
                           "Nr. 1 erhalten."));
        w.close();
    }
    QCOMPARE(gespeichert(plan, 1),
             ja ? (neu.isEmpty() ? QStringLiteral("-1|-1|||-1|-1|-1|-1") : gespeichert(plan, 1))
                : QStringLiteral("2|1|2 : 1||-1|-1|-1|-1"));
    if (ja && !neu.isEmpty()) QCOMPARE(cupField(plan, 1, "ErgText").toString(), QStringLiteral("1 : 2"));
    QCOMPARE(cupField(plan, 4, "Verein1").toInt(), heim4);
    QCOMPARE(cupField(plan, 4, "Verein2").toInt(), 3);
    QCOMPARE(cupField(plan, 5, "Verein1").toInt(), ja ? 0 : 1);
    QCOMPARE(cupField(plan, 5, "PokalHeim").toInt(), 4);
    QCOMPARE(cupField(plan, 5, "Verein2").toInt(), 7);
    for (int spiel : {4, 5}) {
        QCOMPARE(cupField(plan, spiel, "ToreV1").toInt(), ja ? -1 : (spiel == 4 ? 2 : 1));
        QCOMPARE(berichtZeilen(plan, spiel), ja ? 0 : 4);
        QCOMPARE(cupField(plan, spiel, "Zuschauer").toInt(), 100 * spiel);
    }
    QCOMPARE(gespeichert(plan, 2).section('|', 0, 2), QStringLiteral("1|0|1 : 0"));
    QCOMPARE(berichtZeilen(plan, 2), 4);
    QCOMPARE(cupField(plan, 3, "Verein1").toInt(), 5);
    QCOMPARE(cupField(plan, 3, "ToreV1").toInt(), -1);
    QCOMPARE(cupField(plan, 6, "Verein1").toInt(), ja ? 0 : 1);
    QCOMPARE(cupField(plan, 6, "PokalAusw").toInt(), 3);
}

// A cup whose game 1 was corrected by a writer of an earlier version without its later games: game
// 4 still holds the club that lost game 1, with its result and report. Opening the window and
// closing it again asks nothing and changes no byte of the competition's tables.
void TestResultsWindow::openingOverAnEarlierCorrectionWritesNothing() {
    TempProgramFolder folder;
    const int plan = siebener();
    setzeFeld(plan, 1, "ToreV1", 1);
    setzeFeld(plan, 1, "ToreV2", 2);
    setzeFeld(plan, 1, "ErgText", "1 : 2");
    {
        // The results window itself stores the byes of every round once.
        TPokal_Ergebnisse w;
        w.show();
        w.close();
    }
    const QHash<QString, QByteArray> vorher = dateien();
    {
        TPokal_Ergebnisse w;
        w.show();
        QTest::mouseClick(w.btnRundeVor, Qt::LeftButton);
        QTest::mouseClick(w.btnRundeZurueck, Qt::LeftButton);
        w.close();
    }
    QCOMPARE(prompts().count(), 0);
    QCOMPARE(dateien(), vorher);
    QCOMPARE(cupField(plan, 4, "Verein1").toInt(), 1);
    QCOMPARE(cupField(plan, 4, "ToreV1").toInt(), 2);
    QCOMPARE(berichtZeilen(plan, 4), 4);
}

// Game 1 stored 3 : 1 with its four goals in the report, corrected to 2 : 1: saving asks first,
// naming the home goal that no longer fits; Ja removes it and counts the scorer's goals anew, Nein
// keeps 3 : 1 with all four goals.
void TestResultsWindow::correctionBelowTheReportsGoalsAsksFirst_data() {
    QTest::addColumn<QString>("heim");
    QTest::addColumn<bool>("ja");
    QTest::addColumn<QString>("genannt");
    QTest::addColumn<QString>("ergebnis");
    QTest::addColumn<int>("tore");  // goals left in the report
    QTest::addColumn<int>("meier"); // his goals counted in Bericht
    QTest::newRow("Ja") << "2" << true << "Meier, Jan (88.)\n\n"
                        << "2|1|2 : 1" << 3 << 2;
    QTest::newRow("Nein") << "2" << false << "Meier, Jan (88.)\n\n"
                          << "3|1|3 : 1" << 4 << 3;
    // "X : 0" is won without goals: none of the four fits.
    QTest::newRow("X : 0, Ja") << "x" << true << "Meier, Jan (5.), Meier, Jan (33.), "
                               << "-7|0|X : 0" << 0 << 0;
}

void TestResultsWindow::correctionBelowTheReportsGoalsAsksFirst() {
    QFETCH(QString, heim);
    QFETCH(bool, ja);
    QFETCH(QString, genannt);
    QFETCH(QString, ergebnis);
    QFETCH(int, tore);
    QFETCH(int, meier);
    TempProgramFolder folder;
    const int plan = vierer("3:1");
    db::execSql({{SpielplanVerz, "StSpieler"}},
                "INSERT INTO StSpieler (PlanID, StammNr, Name, Vorname) VALUES (?, 7, 'Meier', 'Jan')",
                {plan});
    db::execSql({{SpielplanVerz, "Bericht"}},
                "INSERT INTO Bericht (PlanID, SpielNr, SpielerNr, Tore) VALUES (?, 1, 7, 3)", {plan});
    for (const auto& [heim, minute] : {std::pair{1, 5}, {1, 33}, {0, 50}, {1, 88}})
        db::execSql({{SpielplanVerz, "Torschuetzen"}},
                    "INSERT INTO Torschuetzen (PlanID, SpielNr, SpielerStamm, Heim, TorNr, Minute, Eigentor) "
                    "VALUES (?, 1, ?, ?, 1, ?, 0)",
                    {plan, heim ? 7 : 8, heim, minute});
    {
        TPokal_Ergebnisse w;
        w.show();
        eingeben(w, 0, EndeHeim, heim);
        tab(w);
        prompts().expect("Das neue Ergebnis lässt weniger Tore zu", ja ? ui::Yes : ui::No);
        w.close();
    }
    QVERIFY(prompts().allAnswered());
    QVERIFY2(prompts().last().text.contains("Spiel Nr. 1 (Verein 1 - Verein 2): " + genannt),
             qPrintable(prompts().last().text));
    QCOMPARE(gespeichert(plan, 1).section('|', 0, 2), ergebnis);
    QCOMPARE(zeilenZahl("Torschuetzen", plan, 1), tore);
    db::Query b({{SpielplanVerz, "Bericht"}}, "SELECT Tore FROM Bericht WHERE PlanID = ? AND SpielNr = 1",
                {plan});
    b.open();
    QCOMPARE(b.asInt("Tore"), meier);
}

// Game 1 corrected after its winner went on into the away slot of game 3 and, from there, into the
// away slot of the final: the question names each later game with what it loses ("verl." by its own
// text, a report text of blanks as no report, a line-up entered before the game as a report), and
// Ja leaves round 2 with the new club and no result, the final waiting for game 3 again.
void TestResultsWindow::correctionOfAnAwayWinner_data() {
    QTest::addColumn<QString>("ergebnis3");
    QTest::addColumn<QString>("bericht3"); // "ja", "leer" (blanks only) or none
    QTest::addColumn<QString>("ergebnis5");
    QTest::addColumn<bool>("bericht5");
    QTest::addColumn<QString>("spiele");
    QTest::addColumn<QStringList>("verluste");
    const QString drei = "Spiel Nr. 3 (Verein 5 - Verein 1): Ergebnis 0 : 2";
    const QString fuenf = "Spiel Nr. 5 (Verein 3 - Verein 1): ";
    QTest::newRow("two rounds played")
        << "0:2"
        << "ja"
        << "1:3" << true << "3, 5"
        << QStringList{drei + ", Spielbericht", fuenf + "Ergebnis 1 : 3, Spielbericht"};
    QTest::newRow("final with a line-up only")
        << "0:2"
        << "ja"
        << "" << true << "3, 5" << QStringList{drei + ", Spielbericht", fuenf + "Spielbericht"};
    QTest::newRow("game 3 postponed")
        << "verl."
        << ""
        << "" << false << "3" << QStringList{"Spiel Nr. 3 (Verein 5 - Verein 1): Ergebnis verl."};
    QTest::newRow("report text of blanks")
        << "0:2"
        << "leer"
        << "1:3" << true << "3, 5" << QStringList{drei, fuenf + "Ergebnis 1 : 3, Spielbericht"};
}

void TestResultsWindow::correctionOfAnAwayWinner() {
    QFETCH(QString, ergebnis3);
    QFETCH(QString, bericht3);
    QFETCH(QString, ergebnis5);
    QFETCH(bool, bericht5);
    QFETCH(QString, spiele);
    QFETCH(QStringList, verluste);
    TempProgramFolder folder;
    const int plan = testsupport::awayWinnerCup(ergebnis3, ergebnis5).build();
    if (bericht3 == "ja") berichtAnlegen(plan, 3);
    if (bericht3 == "leer") setzeFeld(plan, 3, "BText", "   ");
    if (bericht5) berichtAnlegen(plan, 5);
    const bool einsImFinale = cupField(plan, 5, "Verein2").toInt() == 1;
    {
        TPokal_Ergebnisse w;
        w.show();
        eingeben(w, 0, EndeHeim, "1");
        eingeben(w, 0, EndeAusw, "2");
        tab(w);
        prompts().expect("Das Ergebnis von Spiel Nr. 1 wurde entfernt oder geändert.", ui::Yes);
        QTest::mouseClick(w.btnRundeVor, Qt::LeftButton);
        QVERIFY(prompts().allAnswered());
        QCOMPARE(
            prompts().last().text,
            QStringLiteral("Das Ergebnis von Spiel Nr. 1 wurde entfernt oder geändert. Damit werden auch "
                           "die Ergebnisse der Spiele Nr. %1 gelöscht, deren Mannschaften sich dadurch "
                           "ändern.\n\nEs gehen verloren:\n%2\n\n"
                           "Möchten Sie fortfahren? Mit \"Nein\" bleibt das bisherige Ergebnis von Spiel "
                           "Nr. 1 erhalten.")
                .arg(spiele, verluste.join('\n')));
        // Round 2: game 3 with the new winner of game 1 and no result, game 4 as it was.
        auto paarung = [&](int row) {
            return zelle(w, row, SpHeim) + " - " + zelle(w, row, SpAusw) + " " +
                   zelle(w, row, spalteVon(EndeHeim)) + ":" + zelle(w, row, spalteVon(EndeAusw));
        };
        QCOMPARE(paarung(0), QStringLiteral("Verein 5 - Verein 2 :"));
        QCOMPARE(paarung(1), QStringLiteral("Verein 3 - Verein 6 1:0"));
        QTest::mouseClick(w.btnRundeVor, Qt::LeftButton);
        QCOMPARE(paarung(0), QStringLiteral("Verein 3 - Sieger Spiel 3 :"));
        w.close();
    }
    QCOMPARE(cupField(plan, 3, "Verein2").toInt(), 2);
    QCOMPARE(gespeichert(plan, 3), QStringLiteral("-1|-1|||-1|-1|-1|-1"));
    QCOMPARE(berichtZeilen(plan, 3), 0);
    QCOMPARE(gespeichert(plan, 4).section('|', 0, 2), QStringLiteral("1|0|1 : 0"));
    QCOMPARE(cupField(plan, 5, "Verein1").toInt(), 3);
    QCOMPARE(cupField(plan, 5, "Verein2").toInt(), 0);
    QCOMPARE(cupField(plan, 5, "PokalAusw").toInt(), 3);
    QCOMPARE(gespeichert(plan, 5).section('|', 0, 1), QStringLiteral("-1|-1"));
    QCOMPARE(berichtZeilen(plan, 5), einsImFinale ? 0 : (bericht5 ? 4 : 0));
}

ZELTRA_TEST_MAIN(TestResultsWindow)
#include "tst_results_window.moc"
