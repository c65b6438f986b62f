#include "core/globals.h"
#include "cup/planner/planner_logic.h"
#include "cup/planner/planner_window.h"
#include "platform/db/sql.h"
#include "tests/support/cup_builder.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>

using testsupport::CupBuilder;
using testsupport::cupField;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {
QStringList poolTexte(const pokal::PlanerLogik& p) {
    QStringList t;
    for (const auto& z : p.pool())
        t << z.Text;
    return t;
}
int index(const pokal::PlanerLogik& p, const QString& text) {
    for (int i = 0; i < p.pool().size(); ++i)
        if (p.pool()[i].Text == text) return i;
    return -1;
}
} // namespace

class TestPlanner : public QObject {
    Q_OBJECT
private slots:
    void placeAndStore();
    void fullyPairedRoundKeepsNoByes();
    void clickOnFilledCellChangesNothing();
    void winnerPlaceholder();
    void decidedGameStays();
    void halfPairedGameEmptiedWhenStored();
    void cascadeClearsLaterRounds();
    void cascadeThroughTheWindow();
    void byeClubsDoNotDependOnTheGame();
    void nothingToLoseAsksNothing();
    void look();
};

void TestPlanner::placeAndStore() {
    TempProgramFolder folder;
    CupBuilder b(5);
    b.rounds({1, 2, 1}).gameDate(2, "12.09.2026", "15:00");
    const int plan = b.build();
    pokal::PlanerLogik p;
    p.setFragen(ui::asker());
    p.Oeffnen(1);
    QCOMPARE(p.zeile(), 0);
    QCOMPARE(p.spalte(), 1);
    p.VereinListeClick(index(p, "Verein 4"));
    QCOMPARE(p.spalte(), 2); // the cursor moves to the next empty slot
    p.VereinListeClick(index(p, "Verein 2"));
    QCOMPARE(poolTexte(p), (QStringList{"Verein 1", "Verein 3", "Verein 5"}));
    p.btnSpeichernClick();
    QCOMPARE(cupField(plan, 1, "Verein1").toInt(), 4);
    QCOMPARE(cupField(plan, 1, "Verein2Stamm").toInt(), b.masterNumbers()[1]);
    db::Query t({{SpielplanVerz, "Termine"}},
                "SELECT spielfrei FROM Termine WHERE PlanID = ? AND Spieltag = 1", {plan});
    t.open();
    QCOMPARE(t.asString("spielfrei"), QStringLiteral("Verein 1, Verein 3, Verein 5"));
    // The unpaired games of round 2 keep their date and time, lose pitch and referee.
    QCOMPARE(cupField(plan, 2, "Zeit").toString(), QStringLiteral("15:00"));
    QVERIFY(cupField(plan, 2, "DatumAngesetzt").toDouble() > 0);
}

// A round paired in full stores no bye text, even where an old list was stored before.
void TestPlanner::fullyPairedRoundKeepsNoByes() {
    TempProgramFolder folder;
    CupBuilder b(4);
    b.rounds({2, 1});
    const int plan = b.build();
    db::execSql({{SpielplanVerz, "Termine"}},
                "UPDATE Termine SET spielfrei = 'Rapid Wien, Sturm Graz' WHERE PlanID = ? AND Spieltag = 1",
                {plan});
    pokal::PlanerLogik p;
    p.setFragen(ui::asker());
    p.Oeffnen(1);
    for (const char* verein : {"Verein 1", "Verein 2", "Verein 3", "Verein 4"})
        p.VereinListeClick(index(p, QString::fromLatin1(verein)));
    QCOMPARE(poolTexte(p), QStringList());
    p.btnSpeichernClick();
    QCOMPARE(cupField(plan, 2, "Verein1").toInt(), 3);
    db::Query t({{SpielplanVerz, "Termine"}},
                "SELECT spielfrei FROM Termine WHERE PlanID = ? AND Spieltag = 1", {plan});
    t.open();
    QVERIFY(!t.isEmpty());
    QVERIFY2(t.isNull("spielfrei"), qPrintable(t.asString("spielfrei")));
}

void TestPlanner::clickOnFilledCellChangesNothing() {
    TempProgramFolder folder;
    CupBuilder(5).rounds({1, 2, 1}).pair(1, 1, 2).build();
    pokal::PlanerLogik p;
    p.setFragen(ui::asker());
    p.Oeffnen(1);
    p.setAktuelleZelle(0, 1);
    p.VereinListeClick(0);
    QCOMPARE(p.zeilen()[0].Slot[0], QStringLiteral("Verein 1"));
    p.setAktuelleZelle(0, 0);
    p.VereinListeClick(0);
    QCOMPARE(p.pool().size(), 3);
}

void TestPlanner::winnerPlaceholder() {
    TempProgramFolder folder;
    const int plan = CupBuilder(5).rounds({1, 2, 1}).pair(1, 1, 2).build();
    pokal::PlanerLogik p;
    p.setFragen(ui::asker());
    p.Oeffnen(2);
    QCOMPARE(poolTexte(p), (QStringList{"Verein 3", "Verein 4", "Verein 5", "Sieger Spiel 1"}));
    p.VereinListeClick(index(p, "Verein 3"));
    p.VereinListeClick(index(p, "Sieger Spiel 1"));
    QVERIFY(!poolTexte(p).contains("Sieger Spiel 1"));
    p.btnSpeichernClick();
    QCOMPARE(cupField(plan, 2, "PokalAusw").toInt(), 1);
    QCOMPARE(cupField(plan, 2, "Verein2").toInt(), 0);
    QCOMPARE(cupField(plan, 2, "Verein2Stamm").toInt(), 0);
    QCOMPARE(cupField(plan, 2, "Verein1").toInt(), 3);
}

void TestPlanner::decidedGameStays() {
    TempProgramFolder folder;
    CupBuilder(5).rounds({1, 2, 1}).pair(1, 1, 2).result(1, "2:1").build();
    pokal::PlanerLogik p;
    p.setFragen(ui::asker());
    p.Oeffnen(1);
    p.setAktuelleZelle(0, 2);
    prompts().expect("Dieses Spiel kann nicht verändert werden, da es bereits ausgetragen wurde !", ui::Ok);
    p.GridDblClick();
    QCOMPARE(prompts().last().caption, QStringLiteral("Verein löschen"));
    QCOMPARE(p.zeilen()[0].Slot[1], QStringLiteral("Verein 2"));
}

void TestPlanner::halfPairedGameEmptiedWhenStored() {
    TempProgramFolder folder;
    const int plan = CupBuilder(5).rounds({1, 2, 1}).build();
    db::execSql({{SpielplanVerz, "Spielplan"}},
                "UPDATE Spielplan SET PlatzNr = 3, SchiriNr = 4 WHERE PlanID = ?", {plan});
    pokal::PlanerLogik p;
    p.setFragen(ui::asker());
    p.Oeffnen(1);
    p.VereinListeClick(index(p, "Verein 5"));
    p.btnSpeichernClick();
    QCOMPARE(cupField(plan, 1, "Verein1").toInt(), 0);
    QVERIFY(poolTexte(p).contains("Verein 5"));
    QCOMPARE(cupField(plan, 1, "PlatzNr").toInt(), 0);
    QCOMPARE(cupField(plan, 1, "SchiriNr").toInt(), 0);
}

namespace {
// Eight clubs in rounds of 4, 2 and 1 games. Game 1 (Verein 1 - Verein 2) was cancelled and its
// follow-up game 5 ruled for Verein 3 (0 : X); game 6 (winners of 3 and 4) was played 3 : 0 and the
// final, game 7 (winners of 5 and 6), 2 : 0.
int achterPokal() {
    CupBuilder b(8);
    b.rounds({4, 2, 1}).pair(1, 1, 2).result(1, "ausg.").pair(2, 3, 4).result(2, "2:1");
    b.pair(3, 5, 6).result(3, "0:1").pair(4, 7, 8).result(4, "1:0");
    b.refs(5, 1, 2).pair(5, 0, 3).result(5, "0:X");
    b.refs(6, 3, 4).pair(6, 6, 7).result(6, "3:0");
    b.refs(7, 5, 6).pair(7, 3, 6).result(7, "2:0");
    return b.build();
}

// A match report on each of `spiele`: one row in each report table and a text.
void berichte(int plan, const QList<int>& spiele) {
    for (int spiel : spiele) {
        db::execSql({{SpielplanVerz, "Bericht"}},
                    "INSERT INTO Bericht (PlanID, SpielNr, SpielerNr, Tore) VALUES (?, ?, 7, 1)",
                    {plan, spiel});
        db::execSql({{SpielplanVerz, "Torschuetzen"}},
                    "INSERT INTO Torschuetzen (PlanID, SpielNr, SpielerStamm, TorNr) VALUES (?, ?, 7, 1)",
                    {plan, spiel});
        db::execSql(
            {{SpielplanVerz, "Auswechslungen"}},
            "INSERT INTO Auswechslungen (PlanID, SpielNr, SpStammEin, SpStammAus) VALUES (?, ?, 8, 7)",
            {plan, spiel});
        db::execSql({{SpielplanVerz, "Spielplan"}},
                    "UPDATE Spielplan SET BText = ? WHERE PlanID = ? AND SpielNr = ?",
                    {QStringLiteral("Bericht von Spiel %1").arg(spiel), plan, spiel});
    }
}

int berichtZeilen(int plan, const QString& tabelle, int spiel) {
    db::Query q({{SpielplanVerz, tabelle}},
                "SELECT COUNT(*) AS n FROM " + tabelle + " WHERE PlanID = ? AND SpielNr = ?", {plan, spiel});
    q.open();
    return q.asInt("n");
}
} // namespace

// Giving back a slot of game 1 touches the games its winner feeds (5, and 7 after it) and no
// other: game 6 of the same later rounds keeps its pairing and result.
void TestPlanner::cascadeClearsLaterRounds() {
    TempProgramFolder folder;
    const int plan = achterPokal();
    pokal::PlanerLogik p;
    p.setFragen(ui::asker());
    p.Oeffnen(1);
    QCOMPARE(p.letzteGeplanteRunde(), 3);
    p.setAktuelleZelle(0, 0); // the game number: nothing to give back, nothing asked
    p.GridDblClick();
    QCOMPARE(prompts().count(), 0);
    p.setAktuelleZelle(0, 1);
    prompts().expect("Wenn Sie Spiel Nr. 1 verändern", ui::No);
    p.GridDblClick();
    QCOMPARE(p.zeilen()[0].Slot[0], QStringLiteral("Verein 1"));
    QCOMPARE(p.gesGrid()[4].Heim, QStringLiteral("Sieger Spiel 1"));
    p.setAktuelleZelle(0, 1);
    prompts().expect("V O R S I CH T   !!!", ui::Yes);
    p.GridDblClick();
    QCOMPARE(prompts().last().defaultButton, ui::No);
    QCOMPARE(p.zeilen()[0].Slot[0], QString());
    QCOMPARE(p.gesGrid()[4].Heim, QString());
    QCOMPARE(p.gesGrid()[6].Heim, QString());
    QCOMPARE(p.gesGrid()[5].Heim, QStringLiteral("Verein 6"));
    p.TagVor(); // stores
    QCOMPARE(cupField(plan, 5, "Verein2").toInt(), 0);
    QCOMPARE(cupField(plan, 5, "PokalHeim").toInt(), 0);
    QCOMPARE(cupField(plan, 5, "ToreV1").toInt(), -1);
    QCOMPARE(cupField(plan, 7, "Verein1").toInt(), 0);
    QCOMPARE(cupField(plan, 7, "ToreV1").toInt(), -1);
    QCOMPARE(cupField(plan, 7, "Tore90V1").toInt(), -1);
    QCOMPARE(cupField(plan, 6, "Verein1").toInt(), 6);
    QCOMPARE(cupField(plan, 6, "PokalHeim").toInt(), 3);
    QCOMPARE(cupField(plan, 6, "ToreV1").toInt(), 3);
    QCOMPARE(cupField(plan, 6, "ErgText").toString(), QStringLiteral("3 : 0"));
    QCOMPARE(cupField(plan, 2, "ToreV1").toInt(), 2); // round 1 itself keeps its results
}

// The window's double-click asks naming the games that go and what they lose; Ja empties those,
// with their match reports but not their spectators, and the other games keep theirs; "speichern" says it
// stored.
void TestPlanner::cascadeThroughTheWindow() {
    TempProgramFolder folder;
    const int plan = achterPokal();
    berichte(plan, {2, 5, 6, 7});
    for (int spiel : {5, 6, 7})
        db::execSql({{SpielplanVerz, "Spielplan"}},
                    "UPDATE Spielplan SET Zuschauer = ? WHERE PlanID = ? AND SpielNr = ?",
                    {100 * spiel, plan, spiel});
    int runde = 1;
    TPokalPlanen w(&runde);
    w.show();
    QCoreApplication::processEvents();
    // Today's date in the status bar, its day written out: "Donnerstag, 17.12.2026".
    const QLocale de(QLocale::German, QLocale::Germany);
    QCOMPARE(w.datumPanel->text(), de.dayName(QDate::currentDate().dayOfWeek()) + ", " +
                                       QDate::currentDate().toString("dd.MM.yyyy"));
    prompts().expect("V O R S I CH T   !!!", ui::Yes);
    testsupport::doubleClickCell(w.Grid, w.Grid->model()->index(0, 2));
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().last().caption, QStringLiteral("Verein löschen"));
    QCOMPARE(prompts().last().icon, ui::Icon::Warning);
    QCOMPARE(prompts().last().defaultButton, ui::No);
    QCOMPARE(
        prompts().last().text,
        QStringLiteral("V O R S I CH T   !!!\n\nDer Spielplan wurde bereits bis zur 3.ten Runde (%1) "
                       "geplant.\n\nWenn Sie Spiel Nr. 1 verändern, werden die Spiele gelöscht, die vom "
                       "Sieger dieses Spiels abhängen:\n\n"
                       "Spiel Nr. 5 (Sieger Spiel 1 - Verein 3): Paarung, Ergebnis 0 : X, Spielbericht\n"
                       "Spiel Nr. 7 (Verein 3 - Verein 6): Paarung, Ergebnis 2 : 0, Spielbericht\n\n"
                       "Alle anderen Spiele bleiben erhalten.\n\n\nMöchten Sie diese Pokalrunde verändern "
                       "und damit diese Spiele löschen ?")
            .arg(w.logik().runden()[3].Name));
    testsupport::click(w.btnSpeichern);
    QCOMPARE(w.statusBar()->currentMessage(),
             QStringLiteral("Die Paarungen der 1. Runde (%1) wurden gespeichert.")
                 .arg(w.logik().runden()[1].Name));
    if (const QString out = qEnvironmentVariable("ZELTRA_GRAB_DIR"); !out.isEmpty())
        w.grab().save(out + "/planner_saved.png");
    for (int spiel : {5, 7}) {
        QCOMPARE(cupField(plan, spiel, "Verein1").toInt(), 0);
        QCOMPARE(cupField(plan, spiel, "ToreV1").toInt(), -1);
        QCOMPARE(cupField(plan, spiel, "BText").toString(), QString());
        for (const char* t : {"Bericht", "Torschuetzen", "Auswechslungen"})
            QCOMPARE(berichtZeilen(plan, t, spiel), 0);
        // The spectators stay, as for any result that goes.
        QCOMPARE(cupField(plan, spiel, "Zuschauer").toInt(), 100 * spiel);
    }
    for (int spiel : {2, 6}) {
        QCOMPARE(cupField(plan, spiel, "BText").toString(),
                 QStringLiteral("Bericht von Spiel %1").arg(spiel));
        for (const char* t : {"Bericht", "Torschuetzen", "Auswechslungen"})
            QCOMPARE(berichtZeilen(plan, t, spiel), 1);
    }
    QCOMPARE(cupField(plan, 6, "ErgText").toString(), QStringLiteral("3 : 0"));
    QCOMPARE(cupField(plan, 6, "Verein2").toInt(), 7);
    w.close();
}

// Five clubs, three of them with a bye in round 1: round 2's game between two bye clubs was played
// 2 : 1 whoever wins game 1, so giving back a slot of game 1 names only the games its winner feeds,
// and Ja leaves the game of the bye clubs with its pairing and result.
void TestPlanner::byeClubsDoNotDependOnTheGame() {
    TempProgramFolder folder;
    const int plan = CupBuilder(5)
                         .rounds({1, 2, 1})
                         .pair(1, 1, 2)
                         .pair(2, 3, 4)
                         .result(2, "2:1")
                         .pair(3, 5, 0)
                         .refs(3, 0, 1)
                         .refs(4, 2, 3)
                         .build();
    int runde = 1;
    TPokalPlanen w(&runde);
    w.show();
    QCoreApplication::processEvents();
    prompts().expect("V O R S I CH T   !!!", ui::Yes);
    testsupport::doubleClickCell(w.Grid, w.Grid->model()->index(0, 1));
    QVERIFY(prompts().allAnswered());
    QVERIFY2(prompts().last().text.contains(
                 "abhängen:\n\nSpiel Nr. 3 (Verein 5 - Sieger Spiel 1): Paarung\n"
                 "Spiel Nr. 4 (Sieger Spiel 2 - Sieger Spiel 3): Paarung\n\nAlle anderen"),
             qPrintable(prompts().last().text));
    testsupport::click(w.btnSpeichern);
    w.close();
    QCOMPARE(cupField(plan, 1, "Verein1").toInt(), 0);
    QCOMPARE(cupField(plan, 1, "Verein2").toInt(), 0);
    for (int spiel : {3, 4}) {
        QCOMPARE(cupField(plan, spiel, "Verein1").toInt(), 0);
        QCOMPARE(cupField(plan, spiel, "PokalAusw").toInt(), 0);
    }
    QCOMPARE(cupField(plan, 2, "Verein1").toInt(), 3);
    QCOMPARE(cupField(plan, 2, "Verein2").toInt(), 4);
    QCOMPARE(cupField(plan, 2, "ToreV1").toInt(), 2);
    QCOMPARE(cupField(plan, 2, "ToreV2").toInt(), 1);
    QCOMPARE(cupField(plan, 2, "ErgText").toString(), QStringLiteral("2 : 1"));
}

// Four clubs, one game a round: round 2 (Verein 3 - Verein 4) is paired, the winner of game 1 has a
// bye there and the final is not paired yet. Giving back a slot of game 1 costs no later game
// anything, so nothing is asked, and round 2 keeps its pairing.
void TestPlanner::nothingToLoseAsksNothing() {
    TempProgramFolder folder;
    const int plan = CupBuilder(4).rounds({1, 1, 1}).pair(1, 1, 2).pair(2, 3, 4).build();
    int runde = 1;
    TPokalPlanen w(&runde);
    w.show();
    QCoreApplication::processEvents();
    QCOMPARE(w.logik().letzteGeplanteRunde(), 2);
    testsupport::doubleClickCell(w.Grid, w.Grid->model()->index(0, 1));
    QCOMPARE(prompts().count(), 0);
    QCOMPARE(w.logik().zeilen()[0].Slot[0], QString());
    testsupport::click(w.btnSpeichern);
    w.close();
    // Game 1, left half paired, is emptied when stored.
    QCOMPARE(cupField(plan, 1, "Verein1").toInt(), 0);
    QCOMPARE(cupField(plan, 1, "Verein2").toInt(), 0);
    QCOMPARE(cupField(plan, 2, "Verein1").toInt(), 3);
    QCOMPARE(cupField(plan, 2, "Verein2").toInt(), 4);
}

void TestPlanner::look() {
    TempProgramFolder folder;
    CupBuilder b(32);
    for (int g = 1; g <= 10; ++g)
        b.pair(g, g, 33 - g);
    b.build();
    int runde = 1;
    TPokalPlanen w(&runde);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Pokalrunde planen"));
    QCOMPARE(w.Grid->rowCount(), 16);
    QCOMPARE(w.Grid->currentRow(), 10);
    const QString out = qEnvironmentVariable("ZELTRA_GRAB_DIR");
    if (!out.isEmpty()) w.grab().save(out + "/planner32.png");
    testsupport::click(w.btnTagVor);
    w.close();
    QCOMPARE(runde, 2);
}

ZELTRA_TEST_MAIN(TestPlanner)
#include "tst_planner.moc"
