#include "core/globals.h"
#include "cup/planner/planner_logic.h"
#include "cup/planner/planner_window.h"
#include "platform/db/sql.h"
#include "tests/support/cup_builder.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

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
    void clickOnFilledCellChangesNothing();
    void winnerPlaceholder();
    void decidedGameStays();
    void halfPairedGameEmptiedWhenStored();
    void cascadeClearsLaterRounds();
    void cascadeThroughTheWindow();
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

void TestPlanner::cascadeClearsLaterRounds() {
    TempProgramFolder folder;
    // Paired up to round 3 with results in rounds 1 and 2.
    CupBuilder b(5);
    b.rounds({1, 2, 1}).pair(1, 1, 2).result(1, "2:1").pair(2, 1, 3).pair(3, 4, 5).result(2, "1:0").result(
        3, "0:2");
    b.pair(4, 1, 5).refs(4, 2, 3);
    const int plan = b.build();
    pokal::PlanerLogik p;
    p.setFragen(ui::asker());
    p.Oeffnen(2);
    QCOMPARE(p.letzteGeplanteRunde(), 3);
    p.setAktuelleZelle(1, 0); // the game number: nothing to give back, but the question comes
    prompts().expect("Der Spielplan wurde bereits bis zur 3.ten Runde (3. Pokalrunde) geplant.", ui::No);
    p.GridDblClick();
    QCOMPARE(p.gesGrid()[3].Heim, QStringLiteral("Verein 1"));
    prompts().expect("V O R S I CH T   !!!", ui::Yes);
    p.GridDblClick();
    QCOMPARE(prompts().last().defaultButton, ui::No);
    QCOMPARE(p.gesGrid()[3].Heim, QString());
    p.TagVor(); // stores
    QCOMPARE(cupField(plan, 4, "Verein1").toInt(), 0);
    QCOMPARE(cupField(plan, 4, "PokalHeim").toInt(), 0);
    QCOMPARE(cupField(plan, 4, "ToreV1").toInt(), -1);
    QCOMPARE(cupField(plan, 4, "Tore90V1").toInt(), -1);
    QCOMPARE(cupField(plan, 2, "ToreV1").toInt(), 1); // round 2 itself keeps its results
}

// The window's double-click empties the later rounds: their games lose their match reports and
// the rounds their old byes; "speichern" says it stored.
void TestPlanner::cascadeThroughTheWindow() {
    TempProgramFolder folder;
    CupBuilder b(5);
    b.rounds({1, 2, 1}).pair(1, 1, 2).result(1, "2:1").pair(2, 1, 3).pair(3, 4, 5).result(2, "1:0").result(
        3, "0:2");
    b.pair(4, 1, 5).refs(4, 2, 3).result(4, "3:0");
    const int plan = b.build();
    auto zeilen = [plan](const QString& tabelle, int spiel) {
        db::Query q({{SpielplanVerz, tabelle}},
                    "SELECT COUNT(*) AS n FROM " + tabelle + " WHERE PlanID = ? AND SpielNr = ?",
                    {plan, spiel});
        q.open();
        return q.asInt("n");
    };
    for (int spiel : {2, 4}) {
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
    }
    for (int spiel : {2, 4})
        db::execSql({{SpielplanVerz, "Spielplan"}},
                    "UPDATE Spielplan SET BText = ? WHERE PlanID = ? AND SpielNr = ?",
                    {QStringLiteral("Bericht von Spiel %1").arg(spiel), plan, spiel});
    // A bye stored for round 3 while it was planned.
    db::execSql({{SpielplanVerz, "PSpielFrei"}},
                "INSERT INTO PSpielFrei (PlanID, Runde, VereinStaff, VereinStamm) VALUES (?, 3, 2, 0)",
                {plan});
    db::execSql({{SpielplanVerz, "Termine"}},
                "UPDATE Termine SET spielfrei = 'Verein 2' WHERE PlanID = ? AND Spieltag = 3", {plan});
    int runde = 2;
    TPokalPlanen w(&runde);
    w.show();
    QCoreApplication::processEvents();
    prompts().expect("V O R S I CH T   !!!", ui::Yes);
    testsupport::doubleClickCell(w.Grid, w.Grid->model()->index(1, 0));
    QVERIFY(prompts().allAnswered());
    testsupport::click(w.btnSpeichern);
    QCOMPARE(w.statusBar()->currentMessage(),
             QStringLiteral("Die Paarungen der 2. Runde (2. Pokalrunde) wurden gespeichert."));
    if (const QString out = qEnvironmentVariable("ZELTRA_GRAB_DIR"); !out.isEmpty())
        w.grab().save(out + "/planner_saved.png");
    QCOMPARE(cupField(plan, 4, "Verein1").toInt(), 0);
    QCOMPARE(cupField(plan, 4, "ToreV1").toInt(), -1);
    for (const char* t : {"Bericht", "Torschuetzen", "Auswechslungen"}) {
        QCOMPARE(zeilen(t, 4), 0);
        QCOMPARE(zeilen(t, 2), 1); // round 2 keeps its games and their reports
    }
    QCOMPARE(cupField(plan, 4, "BText").toString(), QString());
    QCOMPARE(cupField(plan, 2, "BText").toString(), QStringLiteral("Bericht von Spiel 2"));
    db::Query frei({{SpielplanVerz, "PSpielFrei"}},
                   "SELECT VereinStaff FROM PSpielFrei WHERE PlanID = ? AND Runde = 3 ORDER BY VereinStaff",
                   {plan});
    QList<int> staff;
    for (frei.open(); !frei.eof(); frei.next())
        staff << frei.asInt("VereinStaff");
    QCOMPARE(staff, (QList<int>{1, 5}));
    db::Query t({{SpielplanVerz, "Termine"}},
                "SELECT spielfrei FROM Termine WHERE PlanID = ? AND Spieltag = 3", {plan});
    t.open();
    QCOMPARE(t.asString("spielfrei"), QStringLiteral("Verein 1, Verein 5"));
    w.close();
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
