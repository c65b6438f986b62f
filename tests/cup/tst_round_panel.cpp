// The round chooser of the three cup windows, driven as the user drives it: the four buttons, the
// box's list and its arrow keys. After each step the box shows the round and the window its games.
#include "cup/editor/editor_window.h"
#include "cup/planner/planner_window.h"
#include "cup/results/results_window.h"
#include "platform/widgets/list_box.h"
#include "tests/support/controls.h"
#include "tests/support/cup_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using testsupport::CupBuilder;
using testsupport::TempProgramFolder;

namespace {

// What the test needs of a window: its round controls and the number of games it shows.
struct Fenster {
    // Owns the window. The raw pointers below and the window captured in spiele are valid only as
    // long as it lives, and the struct can be moved but not copied.
    std::unique_ptr<QWidget> w;
    QToolButton *erste, *zurueck, *vor, *letzte;
    QComboBox* auswahl;
    std::function<int()> spiele;
};

// Opens the window class named by `art`; a name that matches neither comparison gets the results
// window. `runde` goes to the planner alone, so the other two leave the caller's number untouched.
Fenster oeffnen(const QString& art, int* runde) {
    Fenster f;
    if (art == QLatin1String("TPokalBearbStart")) {
        auto* w = new TPokalBearbStart;
        // The typed pointer is captured as well, because the list of games can't be reached
        // through the QWidget that the struct owns.
        f = {std::unique_ptr<QWidget>(w),
             w->btnErsterTag,
             w->btnTagZurueck,
             w->btnTagVor,
             w->btnLetzterTag,
             w->cbSpieltag,
             [w] { return w->LstAnzeige->count(); }};
    } else if (art == QLatin1String("TPokalPlanen")) {
        auto* w = new TPokalPlanen(runde);
        f = {std::unique_ptr<QWidget>(w),
             w->btnErsterTag,
             w->btnTagZurueck,
             w->btnTagVor,
             w->btnLetzterTag,
             w->cbSpieltag,
             [w] { return w->Grid->rowCount(); }};
    } else {
        auto* w = new TPokal_Ergebnisse;
        f = {std::unique_ptr<QWidget>(w),
             w->btnErsteRunde,
             w->btnRundeZurueck,
             w->btnRundeVor,
             w->btnLetzteRunde,
             w->cbSpieltag,
             [w] { return w->modell()->rowCount(); }};
    }
    // Shown before the first step, since simulated clicks and keys are meant for a visible widget.
    f.w->show();
    return f;
}

// Turns one word of a data row into real mouse or key input, so the window's own signal handling
// picks the round. An unknown word records a failure and returns at once.
void schritt(Fenster& f, const QString& s) {
    if (s == QLatin1String("vor"))
        QTest::mouseClick(f.vor, Qt::LeftButton);
    else if (s == QLatin1String("zurueck"))
        QTest::mouseClick(f.zurueck, Qt::LeftButton);
    else if (s == QLatin1String("erste"))
        QTest::mouseClick(f.erste, Qt::LeftButton);
    else if (s == QLatin1String("letzte"))
        QTest::mouseClick(f.letzte, Qt::LeftButton);
    else if (s == QLatin1String("runter") || s == QLatin1String("hoch")) {
        f.auswahl->setFocus();
        QTest::keyClick(f.auswahl, s == QLatin1String("runter") ? Qt::Key_Down : Qt::Key_Up);
    } else if (s.startsWith(QLatin1String("liste "))) {
        // "liste " has six characters, so "liste 3" chooses the entry "3".
        testsupport::chooseEntry(f.auswahl, s.mid(6));
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + s));
    }
    // Lets events that the step has posted run before the caller reads the box and the games.
    QCoreApplication::processEvents();
}

} // namespace

// Declared in a .cpp file, so Q_OBJECT needs the moc include at the end.
class TestRoundPanel : public QObject {
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
};

void TestRoundPanel::steps_data() {
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<QStringList>("schritte");
    // The round the box shows after each step; the window shows its 4, 2 or 1 games.
    QTest::addColumn<QList<int>>("runden");
    const QStringList fenster{"TPokalBearbStart", "TPokalPlanen", "TPokal_Ergebnisse"};
    for (const QString& f : fenster) {
        // newRow takes a const char*, hence the Latin-1 copy of the class name.
        const QByteArray n = f.toLatin1();
        // From round 1: two steps forward reach 3, the third stays there, back gives 2, last 3,
        // first 1, and the final step back stays at 1.
        QTest::newRow(n + " buttons")
            << f << QStringList{"vor", "vor", "vor", "zurueck", "letzte", "erste", "zurueck"}
            << QList<int>{2, 3, 3, 2, 3, 1, 1};
        QTest::newRow(n + " list") << f << QStringList{"liste 3", "liste 2", "liste 1"}
                                   << QList<int>{3, 2, 1};
        // The third key down stays at 3 as well. This is the one row that ends away from round 1,
        // so it shows that the planner's handed-back round has really changed.
        QTest::newRow(n + " arrow keys")
            << f << QStringList{"runter", "runter", "runter", "hoch"} << QList<int>{2, 3, 3, 2};
    }
}

void TestRoundPanel::steps() {
    QFETCH(QString, fenster);
    QFETCH(QStringList, schritte);
    QFETCH(QList<int>, runden);
    // Declared before the window, so the window is destroyed first and the folder after it.
    TempProgramFolder folder;
    CupBuilder(8).rounds({4, 2, 1}).build();
    int runde = 1;
    Fenster f = oeffnen(fenster, &runde);
    QCOMPARE(f.auswahl->count(), 3);
    QCOMPARE(f.auswahl->currentText(), QStringLiteral("1"));
    QCOMPARE(f.spiele(), 4);
    // Games by round number; index 0 is a filler because rounds count from 1.
    const int spiele[] = {0, 4, 2, 1};
    for (int i = 0; i < schritte.size(); ++i) {
        schritt(f, schritte[i]);
        // The steps taken so far, for example "vor, vor, vor", so a failure message names the path
        // that led to it.
        const QString wo = schritte.mid(0, i + 1).join(QStringLiteral(", "));
        QVERIFY2(f.auswahl->currentText() == QString::number(runden[i]),
                 qPrintable(wo + QStringLiteral(": round ") + f.auswahl->currentText()));
        QVERIFY2(f.spiele() == spiele[runden[i]],
                 qPrintable(wo + QStringLiteral(": games ") + QString::number(f.spiele())));
    }
    f.w->close();
    // The planner hands the round it shows back to the editor that opened it.
    if (fenster == QLatin1String("TPokalPlanen")) QCOMPARE(runde, runden.last());
}

ZELTRA_TEST_MAIN(TestRoundPanel)
#include "tst_round_panel.moc"
