// Two copies of the cup results window on one cup: each stores only what was typed in it, and only
// over what it read.
#include "core/globals.h"
#include "cup/planner/planner_window.h"
#include "cup/results/results_window.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/list_box.h"
#include "tests/support/cup_builder.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>

using testsupport::CupBuilder;
using testsupport::cupField;
using testsupport::prompts;
using testsupport::TempProgramFolder;
using namespace pokal;

namespace {

widgets::ScoreEdit* editor(TPokal_Ergebnisse& w) {
    for (auto* e : w.Tabelle->findChildren<widgets::ScoreEdit*>())
        if (e->isVisible()) return e;
    return nullptr;
}
// Types `keys` into box b of row `row`, opened with a click and emptied first, and leaves it by Tab.
void eingeben(TPokal_Ergebnisse& w, int row, Box b, const QString& keys) {
    testsupport::clickCell(w.Tabelle, w.modell()->index(row, spalteVon(b)));
    QCoreApplication::processEvents();
    // A cell already current opens its editor when the user comes back to it from the next box.
    if (!editor(w)) {
        testsupport::clickCell(w.Tabelle,
                               w.modell()->index(row, spalteVon(b == EndeHeim ? EndeAusw : EndeHeim)));
        testsupport::clickCell(w.Tabelle, w.modell()->index(row, spalteVon(b)));
        QCoreApplication::processEvents();
    }
    auto* e = editor(w);
    QVERIFY(e);
    QTest::keyClick(e, Qt::Key_End);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, keys);
    QTest::keyClick(e, Qt::Key_Tab);
    QCoreApplication::processEvents();
}
// The final result of row `row` into both boxes.
void ergebnis(TPokal_Ergebnisse& w, int row, const QString& heim, const QString& ausw) {
    eingeben(w, row, EndeHeim, heim);
    eingeben(w, row, EndeAusw, ausw);
}
QString zelle(TPokal_Ergebnisse& w, int row, Box b) {
    return w.modell()->index(row, spalteVon(b)).data().toString();
}
QString erg(int plan, int spiel) {
    return cupField(plan, spiel, "ErgText").toString();
}
// Four clubs: games 1 (1-2) and 2 (3-4), the final game 3 between their winners.
int vierer() {
    return CupBuilder(4)
        .rounds({2, 1})
        .pair(1, 1, 2)
        .pair(2, 3, 4)
        .refs(3, 1, 2)
        .roundName(2, "Endspiel")
        .build();
}
void beenden(TPokal_Ergebnisse& w) {
    testsupport::click(w.btnEnde);
    QCoreApplication::processEvents();
}
// A click on the planner's pool line `text`.
void poolKlicken(TPokalPlanen& p, const QString& text) {
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < p.VereinListe->count() && !item; ++i)
        if (p.VereinListe->topLevelItem(i)->text(0) == text) item = p.VereinListe->topLevelItem(i);
    QVERIFY2(item, qPrintable(text));
    QTest::mouseClick(p.VereinListe->viewport(), Qt::LeftButton, {},
                      p.VereinListe->visualItemRect(item).center());
    QCoreApplication::processEvents();
}
// Four clubs: game 1 (1-2) paired, game 2 still to pair, the final game 3 between their winners.
int halbGeplant() {
    return CupBuilder(4).rounds({2, 1}).pair(1, 1, 2).refs(3, 1, 2).build();
}

} // namespace

class TestCupCopies : public QObject {
    Q_OBJECT
private slots:
    void closedWithoutInputKeepsTheOtherCopysResult();
    void differentGamesBothStored();
    void sameGameNamedAndShownAsStored();
    void plannerClosedKeepsTheCarriedClub();
    void plannerSamePairingNamed();
};

void TestCupCopies::closedWithoutInputKeepsTheOtherCopysResult() {
    TempProgramFolder folder;
    const int plan = vierer();
    // B opens first and shows the final; A stores game 1 and carries its winner into the final.
    TPokal_Ergebnisse b;
    b.show();
    testsupport::click(b.btnRundeVor);
    {
        TPokal_Ergebnisse a;
        a.show();
        ergebnis(a, 0, "2", "1");
        beenden(a);
        QVERIFY(!a.isVisible());
    }
    QCOMPARE(erg(plan, 1), QStringLiteral("2 : 1"));
    QCOMPARE(cupField(plan, 3, "Verein1").toInt(), 1);
    beenden(b);
    QVERIFY(!b.isVisible());
    QCOMPARE(erg(plan, 1), QStringLiteral("2 : 1"));
    QCOMPARE(cupField(plan, 1, "ToreV1").toInt(), 2);
    QCOMPARE(cupField(plan, 3, "Verein1").toInt(), 1);
    QCOMPARE(prompts().texts(), QStringList());
}

void TestCupCopies::differentGamesBothStored() {
    TempProgramFolder folder;
    const int plan = vierer();
    TPokal_Ergebnisse b;
    b.show();
    {
        TPokal_Ergebnisse a;
        a.show();
        ergebnis(a, 0, "1", "3");
        beenden(a);
    }
    ergebnis(b, 1, "0", "2");
    beenden(b);
    QVERIFY(!b.isVisible());
    QCOMPARE(erg(plan, 1), QStringLiteral("1 : 3"));
    QCOMPARE(erg(plan, 2), QStringLiteral("0 : 2"));
    // Each winner is carried into the final by the copy that stored it.
    QCOMPARE(cupField(plan, 3, "Verein1").toInt(), 2);
    QCOMPARE(cupField(plan, 3, "Verein2").toInt(), 4);
    QCOMPARE(prompts().texts(), QStringList());
}

void TestCupCopies::sameGameNamedAndShownAsStored() {
    TempProgramFolder folder;
    const int plan = vierer();
    TPokal_Ergebnisse b;
    b.show();
    {
        TPokal_Ergebnisse a;
        a.show();
        ergebnis(a, 0, "2", "1");
        beenden(a);
    }
    // B types another result for the same game and one for game 2.
    ergebnis(b, 0, "0", "3");
    ergebnis(b, 1, "4", "1");
    prompts().expect("", ui::Ok);
    beenden(b);
    QCOMPARE(
        prompts().texts(),
        QStringList{QStringLiteral(
            "Das Spiel Nr. 1 (Verein 1 - Verein 2) wurde inzwischen von einem anderen ZELTRA 6 in diesem "
            "Ordner geändert: gespeichert ist jetzt 2 : 1. Ihre Eingabe dazu wurde nicht gespeichert; "
            "angezeigt ist jetzt, was gespeichert ist. Geben Sie sie bei Bedarf erneut ein. Gespeichert "
            "wurde Spiel Nr. 2.")});
    // B stays open and shows what is stored; its game 2 is stored and carried.
    QVERIFY(b.isVisible());
    QCOMPARE(zelle(b, 0, EndeHeim) + ":" + zelle(b, 0, EndeAusw), QStringLiteral("2:1"));
    QCOMPARE(erg(plan, 1), QStringLiteral("2 : 1"));
    QCOMPARE(erg(plan, 2), QStringLiteral("4 : 1"));
    QCOMPARE(cupField(plan, 3, "Verein1").toInt(), 1);
    QCOMPARE(cupField(plan, 3, "Verein2").toInt(), 3);
    // Typed again over what it now shows, B's result is stored.
    ergebnis(b, 0, "0", "3");
    beenden(b);
    QVERIFY(!b.isVisible());
    QCOMPARE(erg(plan, 1), QStringLiteral("0 : 3"));
    QCOMPARE(cupField(plan, 3, "Verein1").toInt(), 2);
    QVERIFY(prompts().allAnswered());
}

void TestCupCopies::plannerClosedKeepsTheCarriedClub() {
    TempProgramFolder folder;
    const int plan = halbGeplant();
    int runde = 1;
    TPokalPlanen planer(&runde);
    planer.show();
    QCoreApplication::processEvents();
    {
        TPokal_Ergebnisse a;
        a.show();
        ergebnis(a, 0, "2", "1");
        beenden(a);
    }
    QCOMPARE(cupField(plan, 3, "Verein1").toInt(), 1);
    // The planner pairs game 2 and closes: the carried club and the result stay.
    poolKlicken(planer, "Verein 3");
    poolKlicken(planer, "Verein 4");
    testsupport::click(planer.btnEnde);
    QVERIFY(!planer.isVisible());
    QCOMPARE(cupField(plan, 2, "Verein1").toInt(), 3);
    QCOMPARE(cupField(plan, 2, "Verein2").toInt(), 4);
    QCOMPARE(cupField(plan, 3, "Verein1").toInt(), 1);
    QCOMPARE(erg(plan, 1), QStringLiteral("2 : 1"));
    QCOMPARE(prompts().texts(), QStringList());
}

void TestCupCopies::plannerSamePairingNamed() {
    TempProgramFolder folder;
    const int plan = halbGeplant();
    int runde = 1;
    TPokalPlanen a(&runde), b(&runde);
    a.show();
    b.show();
    QCoreApplication::processEvents();
    poolKlicken(a, "Verein 3");
    poolKlicken(a, "Verein 4");
    testsupport::click(a.btnEnde);
    poolKlicken(b, "Verein 4");
    poolKlicken(b, "Verein 3");
    prompts().expect("", ui::Ok);
    testsupport::click(b.btnEnde);
    QCOMPARE(
        prompts().texts(),
        QStringList{QStringLiteral(
            "Das Spiel Nr. 2 (Verein 4 - Verein 3) wurde inzwischen von einem anderen ZELTRA 6 in diesem "
            "Ordner geändert: gespeichert ist jetzt Verein 3 - Verein 4. Ihre Eingabe dazu wurde nicht "
            "gespeichert; angezeigt ist jetzt, was gespeichert ist. Geben Sie sie bei Bedarf erneut ein. "
            "Sonst wurde nichts gespeichert.")});
    // B stays open on what is stored.
    QVERIFY(b.isVisible());
    QCOMPARE(b.Grid->model()->index(1, 1).data().toString() + " - " +
                 b.Grid->model()->index(1, 2).data().toString(),
             QStringLiteral("Verein 3 - Verein 4"));
    QCOMPARE(cupField(plan, 2, "Verein1").toInt(), 3);
    QCOMPARE(cupField(plan, 2, "Verein2").toInt(), 4);
    testsupport::click(b.btnEnde);
    QVERIFY(!b.isVisible());
    QCOMPARE(cupField(plan, 2, "Verein1").toInt(), 3);
}

ZELTRA_TEST_MAIN(TestCupCopies)
#include "tst_cup_copies.moc"
