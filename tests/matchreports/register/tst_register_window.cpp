// The two register takeover windows driven through their controls.
#include "core/competition/loaded_competition.h"
#include "core/globals.h"
#include "matchreports/register/menu_register_window.h"
#include "matchreports/register/report_register_window.h"
#include "platform/db/sql.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/list_box.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {

// Numbers the tests refer to: the plan, the clubs' master numbers in league order, and the four
// players by name.
struct Liga {
    int plan = 0;
    QList<int> stamm;
    int adler = 0, berg = 0, inaktiv = 0, czech = 0;
};

// "Kreisliga A" 2026/2027 with TuS Alt (Adler, Berg, the inactive Alt) and SV Berg (Czech),
// loaded as the competition.
Liga liga(const QString& name = "Kreisliga A", const QString& season = "2026/2027",
          const QStringList& clubs = {"TuS Alt", "SV Berg"}) {
    testsupport::LeagueBuilder b(clubs);
    b.name(name).season(season);
    Liga l;
    l.plan = b.build();
    l.stamm = b.masterNumbers();
    // Players always go to the first two clubs, so clubs needs at least two names. For FC Dorf,
    // VfL Eck and SC Feld, FC Dorf gets Adler, Berg and Alt. The order of creation also sets the
    // order in register_.
    l.adler = testsupport::masterPlayer(l.stamm[0], "Adler", "Jan", "A1");
    l.berg = testsupport::masterPlayer(l.stamm[0], "Berg", "Tom", "B1");
    l.inaktiv = testsupport::masterPlayer(l.stamm[0], "Alt", "Opa", "C1");
    db::execSql({{StammVerz, "Spieler"}}, "UPDATE Spieler SET Aktiv = 0 WHERE LfdNr = ?", {l.inaktiv});
    l.czech = testsupport::masterPlayer(l.stamm[1], "Czech", "Ole", "D1");
    return l;
}

// The league has to be loaded first: StaffelVereineLaden is given no plan number.
void laden(int plan) {
    testsupport::loadLeague(plan);
    StaffelVereineLaden();
}

// Shows names instead of numbers but sorts by StammNr, so Alt comes after Berg as in the order of
// creation, not alphabetically.
QStringList register_(int plan) {
    db::Query q({{SpielplanVerz, "StSpieler"}},
                "SELECT Name, VereinStaff FROM StSpieler WHERE PlanID = ? ORDER BY StammNr", {plan});
    q.open();
    QStringList r;
    for (; !q.eof(); q.next())
        r << QStringLiteral("%1:%2").arg(q.asString("Name")).arg(q.asInt("VereinStaff"));
    return r;
}

// Clicks the first cell of a line, counted from 0, so the window reacts as it does to the user.
void klick(widgets::ListBox* l, int index) {
    testsupport::clickCell(l, l->model()->index(index, 0));
}

} // namespace

// Windows are driven through their controls and the result is read from the database. An expected
// question is registered before the action that raises it, because the answer is needed while that
// action is still running.
class TestRegisterWindow : public QObject {
    Q_OBJECT
private slots:
    void menuWindowTakesOverAndRemoves() {
        TempProgramFolder tmp;
        const Liga l = liga();
        laden(l.plan);
        TFrmStamm w;
        testsupport::showWindow(&w);
        QCOMPARE(w.windowTitle(), QString("Spieler aus Stammdaten übernehmen"));
        QCOMPARE(w.VereinCombo->count(), 2);
        QCOMPARE(w.VereinCombo->currentText(), QString("TuS Alt"));
        QCOMPARE(w.VereinCombo->maxVisibleItems(), 3);
        QVERIFY(w.AktivCheck->isChecked());
        // The inactive Alt is missing while the box is ticked. A line holds name, first name, pass
        // number and master number.
        QCOMPARE(w.StammListe->items(), QStringList({QString("Adler;Jan;A1;%1").arg(l.adler),
                                                     QString("Berg;Tom;B1;%1").arg(l.berg)}));
        klick(w.StammListe, 1);
        klick(w.StammListe, 1); // a second click adds nothing
        QCOMPARE(w.StaffelListe->items(), QStringList{QString("Berg;Tom;B1;%1").arg(l.berg)});
        QCOMPARE(register_(l.plan), QStringList{"Berg:1"});

        // Clearing the tick refills the list at once, now with Alt as the third player.
        testsupport::tick(w.AktivCheck, false);
        QCOMPARE(w.StammListe->count(), 3);
        // Adds Adler and Alt and leaves Berg as he is, so there are three rows and no duplicate.
        testsupport::click(w.btnAlleUebernehmen);
        QCOMPARE(register_(l.plan), QStringList({"Adler:1", "Berg:1", "Alt:1"}));
        QCOMPARE(w.StaffelListe->count(), 3);

        // Removing asks; "Nein" keeps the player.
        prompts().expect("Soll der Spieler Adler Jan aus den Staffeldaten entfernt werden ?", ui::No);
        klick(w.StaffelListe, 0);
        QCOMPARE(prompts().last().caption, QString("Spieler aus Stammdaten übernehmen"));
        QCOMPARE(prompts().last().defaultButton, ui::No);
        QCOMPARE(w.StaffelListe->count(), 3);
        // Only the beginning of the text is given here; the full wording was checked with the
        // first question.
        prompts().expect("Soll der Spieler Adler Jan", ui::Yes);
        klick(w.StaffelListe, 0);
        QCOMPARE(register_(l.plan), QStringList({"Berg:1", "Alt:1"}));
        QCOMPARE(w.StaffelListe->count(), 2);
        // The Delete key on the selected line asks the same way.
        w.StaffelListe->setItemIndex(0);
        w.StaffelListe->setFocus();
        prompts().expect("Soll der Spieler Berg Tom", ui::Yes);
        testsupport::key(&w, Qt::Key_Delete);
        QCOMPARE(register_(l.plan), QStringList{"Alt:1"});

        prompts().expect("Sollen alle angezeigten Spieler von TuS Alt aus den Staffeldaten entfernt werden ?",
                         ui::Yes);
        testsupport::click(w.btnAlleLoeschen);
        QVERIFY(register_(l.plan).isEmpty());
        // Proves that each announced question really appeared; a missing one would otherwise go
        // unnoticed.
        QVERIFY(prompts().allAnswered());
        w.close();
    }

    void allClubsInTurn() {
        TempProgramFolder tmp;
        const Liga l = liga();
        laden(l.plan);
        TFrmStamm w;
        testsupport::showWindow(&w);
        // Moves away from the first club so that the jump back to it after the takeover can be
        // seen.
        testsupport::chooseEntry(w.VereinCombo, "SV Berg");
        // Works through all clubs whatever the combo shows, but still obeys the active box, which
        // starts ticked.
        testsupport::click(w.btnUebernehmen);
        QCOMPARE(register_(l.plan), QStringList({"Adler:1", "Berg:1", "Czech:2"})); // not the inactive one
        QCOMPARE(w.VereinCombo->currentIndex(), 0);
        // The combo is back on TuS Alt, so the list shows Adler and Berg; Czech is registered but
        // belongs to the other club.
        QCOMPARE(w.StaffelListe->count(), 2);
        prompts().expect("Sollen die Spieler ALLER VEREINE aus den Staffeldaten entfernt werden ?", ui::No);
        testsupport::click(w.btnEntfernen);
        // After "Nein" all three rows must still be there.
        QCOMPARE(register_(l.plan).size(), 3);
        prompts().expect("Sollen die Spieler ALLER VEREINE", ui::Yes);
        testsupport::click(w.btnEntfernen);
        QVERIFY(register_(l.plan).isEmpty());
        QCOMPARE(w.StaffelListe->count(), 0);
        w.close();
    }

    // Runs the same steps on both windows, which share the base class UebernahmeFenster. The flag
    // marks the points where they differ.
    void quickEntry_data() {
        QTest::addColumn<bool>("menu");
        QTest::newRow("TFrmStamm") << true;
        QTest::newRow("TBerichtStamm") << false;
    }
    void quickEntry() {
        QFETCH(bool, menu);
        TempProgramFolder tmp;
        const Liga l = liga();
        laden(l.plan);
        // The report window takes its plan from this global, so it must be set before the window
        // is created. Using the loaded plan gives both runs the same expected rows.
        BerichtPlanID = l.plan;
        // Declared after tmp, so the window is destroyed first, while the program folder still
        // exists.
        std::unique_ptr<stamm::UebernahmeFenster> w;
        if (menu)
            w.reset(new TFrmStamm);
        else
            w.reset(new TBerichtStamm);
        testsupport::showWindow(w.get());
        // The menu window starts with active players only, the report window with all of them.
        QCOMPARE(w->AktivCheck->isChecked(), menu);
        testsupport::chooseEntry(w->VereinCombo, "SV Berg");
        testsupport::click(w->btnSpielerErfassen);
        QVERIFY(w->SpielerPanel->isVisible());
        // The entry panel has a club combo of its own, which starts on the club shown in the
        // lists.
        QCOMPARE(w->VereinCombo1->currentText(), QString("SV Berg"));
        QVERIFY(w->edAktiv->isChecked());

        // A pass number in use only warns.
        testsupport::type(w->edPassnummer, "A1");
        prompts().expect("Ein Spieler mit der Passnummer A1  wurde bereits erfaßt (Adler Jan) !", ui::Ok);
        // Leaving the pass number field triggers the check, so moving the focus is what raises the
        // warning.
        w->edName->setFocus();
        QVERIFY(prompts().allAnswered());
        QCOMPARE(prompts().last().caption, QString("schnelle Spielererfassung"));
        QCOMPARE(prompts().last().icon, ui::Icon::Warning);

        // Without a name nothing is stored.
        prompts().expect("Geben Sie einen Namen ein !\nSpieler wurde NICHT gespeichert.", ui::Ok);
        testsupport::click(w->btnStammStaffel);
        QCOMPARE(prompts().last().caption, QString("Spieler erfassen"));
        QCOMPARE(prompts().last().icon, ui::Icon::Error);
        // The panel closes even though nothing was saved, so it has to be opened again for the
        // next entry.
        QVERIFY(!w->SpielerPanel->isVisible());
        QVERIFY(register_(l.plan).isEmpty());

        // A new player for TuS Alt while the lists show SV Berg, without a pass number.
        testsupport::click(w->btnSpielerErfassen);
        // Changes the club in the panel only; the combo above the lists stays on SV Berg.
        testsupport::chooseEntry(w->VereinCombo1, "TuS Alt");
        w->edName->setText("Neu");
        w->edVorname->setText("Nina");
        w->edGebDat->setDate(QDate(2004, 5, 6));
        // Only the menu window points out the missing pass number. The report window saves without
        // a question, so nothing may be announced for it.
        if (menu)
            prompts().expect(
                "Sie haben für diesen Spieler keine Passnummer erfaßt.\nVervollständigen Sie die die "
                "Spielerdaten in der Stammdatenerfassung !!",
                ui::Ok);
        testsupport::click(w->btnStammStaffel);
        QVERIFY(prompts().allAnswered());
        // Place 1 comes from the panel's club TuS Alt; the club of the lists would have given 2.
        QCOMPARE(register_(l.plan), QStringList{"Neu:1"});
        QCOMPARE(w->StaffelListe->count(), 0); // the lists still show SV Berg
        db::Query q({{StammVerz, "Spieler"}}, "SELECT * FROM Spieler WHERE Name = 'Neu'");
        q.open();
        QCOMPARE(q.asInt("Verein"), l.stamm[0]);
        QCOMPARE(q.asDate("GebDat"), QDate(2004, 5, 6));
        // A date field left untouched is stored as null.
        QVERIFY(q.isNull("SpielBerPflicht"));

        // Master data only: listed at the next refresh of its club.
        testsupport::click(w->btnSpielerErfassen);
        w->edName->setText("Nur");
        // With a pass number filled in, the menu window has no reason to ask, so no prompt is
        // announced for either window.
        w->edPassnummer->setText("N9");
        testsupport::click(w->btnStamm);
        QCOMPARE(register_(l.plan), QStringList{"Neu:1"});
        // Saving master data alone does not refill the list. The lines are joined so that one
        // search covers them all.
        QVERIFY(!w->StammListe->items().join('|').contains("Nur;"));
        // Switching to another club and back makes the window read the list again. The player is
        // found under SV Berg because the reopened panel had returned to the club of the lists.
        testsupport::chooseEntry(w->VereinCombo, "TuS Alt");
        testsupport::chooseEntry(w->VereinCombo, "SV Berg");
        // The empty place between the semicolons is the first name: Nina from the previous entry
        // was not carried over.
        QVERIFY(w->StammListe->items().join('|').contains("Nur;;N9;"));
        w->close();
    }

    void reportWindowUsesTheReportsPlan() {
        TempProgramFolder tmp;
        // Both leagues have players of the same names, so the plans are told apart by club count,
        // season and plan number.
        const Liga geladen = liga("Kreisliga A", "2026/2027", {"TuS Alt", "SV Berg"});
        const Liga bericht = liga("Pokal", "2025/2026", {"FC Dorf", "VfL Eck", "SC Feld"});
        laden(geladen.plan);
        // The report's plan differs from the loaded league, and the window must follow the report.
        BerichtPlanID = bericht.plan;
        TBerichtStamm w;
        testsupport::showWindow(&w);
        QCOMPARE(w.planId(), bericht.plan);
        // Three clubs can only come from the report's plan, as the loaded league has two.
        QCOMPARE(w.VereinCombo->count(), 3);
        QCOMPARE(w.VereinCombo->currentText(), QString("FC Dorf"));
        QCOMPARE(w.VereinCombo->maxVisibleItems(), 3);
        QCOMPARE(w.VereinCombo1->maxVisibleItems(), 3);
        QVERIFY(!w.AktivCheck->isChecked());
        QVERIFY(!(w.windowFlags() & Qt::WindowSystemMenuHint));
        // The box starts unticked, so the inactive Alt is listed and is taken over with the others
        // below.
        QCOMPARE(w.StammListe->count(), 3);
        testsupport::click(w.btnAlleUebernehmen);
        QCOMPARE(register_(bericht.plan), QStringList({"Adler:1", "Berg:1", "Alt:1"}));
        QVERIFY(register_(geladen.plan).isEmpty());
        // The season must be that of the report's plan as well, 2025/2026 and not the 2026/2027 of
        // the loaded league.
        db::Query q({{SpielplanVerz, "StSpieler"}}, "SELECT DISTINCT Spielzeit FROM StSpieler");
        q.open();
        QCOMPARE(q.asString("Spielzeit"), QString("2025/2026"));
        testsupport::click(w.btnEnde);
        QVERIFY(!w.isVisible());
    }
};

ZELTRA_TEST_MAIN(TestRegisterWindow)
#include "tst_register_window.moc"
