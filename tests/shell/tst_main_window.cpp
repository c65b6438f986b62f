/*
 * Drives the main window through its buttons and menu against a temporary program folder and
 * checks which window or message follows. Most tests write leagues or cups into the database, load
 * one, and then build the window, whose first activation runs the start work: repairs, reminders,
 * colours, pictures. Fakes take the place of the message boxes and of the dialog runner, so
 * answers and open handlers have to be queued before the click that needs them. The rest call the
 * shell's functions for repairs, reminders and plan lists directly. Loaded competition and
 * settings are globals, checked next to the settings row in the database.
 */
#include "core/globals.h"
#include "core/init.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "core/store/sql_table.h"
#include "cup/results/results_window.h"
#include "platform/db/connection.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/sys/program_folder.h"
#include "platform/ui/prompt.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/shape_button.h"
#include "publishing/text/text_module_window.h"
#include "shell/load_competition_window.h"
#include "shell/main_window.h"
#include "shell/shell_logic.h"
#include "shell/window_table.h"
#include "tests/support/controls.h"
#include "tests/support/cup_builder.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/file_faults.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using testsupport::prompts;
using testsupport::runner;
using testsupport::TempProgramFolder;

namespace {
// Writes a cup's head row straight into PlanID, with plan type "P", eight clubs and three rounds,
// and returns its number. No matches are added, so such a cup can be loaded but has no results.
int addCup(const QString& name, const QString& season) {
    db::Table t(SpielplanVerz, QStringLiteral("PlanID"));
    t.open();
    t.append();
    t.setString(QStringLiteral("Bezeichnung"), name);
    t.setString(QStringLiteral("Spielzeit"), season);
    t.setString(QStringLiteral("PlanTyp"), QStringLiteral("P"));
    t.setString(QStringLiteral("StaffelTyp"), QStringLiteral("0"));
    t.setInt(QStringLiteral("Vereine"), 8);
    t.setInt(QStringLiteral("Spieltage"), 3);
    t.post();
    // The number is read after post, from the row just stored, since the caller did not choose it.
    return t.asInt(QStringLiteral("IDNr"));
}

// Loads a plan through the program's own loader, which sets the Akt... globals and the settings
// row that a later window start reads. It is a function of its own because QVERIFY needs a void
// function to return from.
void loadPlan(int planId) {
    QVERIFY(shell::planLaden(planId));
}

// Counts a plan's rows in one schedule table. PlanID, the table of competitions, names its key
// IDNr, while the tables that belong to a competition refer to it as PlanID. The table and column
// names are put into the text because SQL cannot bind them; the plan number is bound.
int countRows(const QString& table, int planId) {
    const QString key = table == QLatin1String("PlanID") ? QStringLiteral("IDNr") : QStringLiteral("PlanID");
    db::Query q({{SpielplanVerz, table}}, QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 = ?").arg(table, key), {planId});
    q.open();
    return q.asInt(QStringLiteral("n"));
}

// Gives the plan one row in each table that a deletion has to empty. Spielplan and StVereine are
// skipped because the league builder has already filled them.
void addRowsOfPlan(int planId) {
    for (const QString& t : shell::competitionRowTables()) {
        if (t == QLatin1String("Spielplan") || t == QLatin1String("StVereine"))
            continue;
        db::Table tab(SpielplanVerz, t);
        tab.open();
        tab.append();
        tab.setInt(QStringLiteral("PlanID"), planId);
        tab.post();
    }
}

// Building this object already shows the main window and so runs its start. Database rows,
// settings and expected messages must therefore be in place before it is declared.
struct Window {
    TForm1 w;
    Window() { testsupport::showWindow(&w); }
};

// Runs `act` and checks that it opened the window `kind`: the runner built a window of that
// class and showed it. A window of a part not built yet says so instead and opens nothing.
void expectWindow(const QString& kind, const std::function<void()>& act) {
    const QString notBuilt = QStringLiteral("Diese Funktion ist in dieser Version noch nicht verfügbar.");
    // Asked before act runs, because it decides which of the two outcomes counts: a window of the
    // right class, or the message that it is not available.
    const bool built = bool(shell::windowFactory(kind));
    QString className;
    bool visible = false;
    if (built) {
        // The dialog is inspected while it is open, since it need not exist any more when act
        // returns. The locals captured by reference stay valid because act runs inside this
        // function.
        runner().onOpen(kind, [&](QDialog* d) {
            className = QString::fromLatin1(d->metaObject()->className());
            visible = d->isVisible();
        });
    }
    prompts().setAcceptPlainMessages(true); // the not-built message, and what a window may say
    // The counts before act mark where the new messages and windows begin, so one test can call
    // this helper several times and each call judges its own part.
    const int before = prompts().count();
    const int openedBefore = int(runner().opened().size());
    act();
    const QStringList said = prompts().texts().mid(before);
    if (built) {
        QCOMPARE(runner().opened().mid(openedBefore), QStringList{kind});
        QCOMPARE(className, kind);
        QVERIFY(visible);
        QVERIFY(!said.contains(notBuilt));
    } else {
        QCOMPARE(int(runner().opened().size()), openedBefore);
        QCOMPARE(said, QStringList{notBuilt});
    }
    // Plain messages are no longer accepted from here on, so a later message in the test has to be
    // expected again.
    prompts().setAcceptPlainMessages(false);
}
} // namespace

// Tests that need data follow one order: temporary folder first, then rows and settings, then the
// window. The folder is declared first and so outlives the window, which still may use the tables
// while it is destroyed.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void noCompetitionEveryPlanButtonSaysSo_data() {
        QTest::addColumn<int>("button");
        // Buttons 5 and 12 are missing because they are disabled without a league, which the test
        // checks separately. Buttons 1, 2, 3, 6, 20 and 21 open their windows without a
        // competition and have their own test.
        for (int b : {4, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19})
            QTest::newRow(qPrintable(QStringLiteral("btnM%1").arg(b))) << b;
    }
    void noCompetitionEveryPlanButtonSaysSo() {
        QFETCH(int, button);
        TempProgramFolder pf;
        Window win;
        QCOMPARE(win.w.StaffelLabel->text(), QStringLiteral("keine Staffel / Pokalrunde geladen"));
        prompts().expect(QStringLiteral("Keine Staffel geladen"), ui::Ok);
        testsupport::click(win.w.btnM[button]);
        QCOMPARE(prompts().last().caption, QStringLiteral("ZELTRA 6"));
        QCOMPARE(prompts().last().icon, ui::Icon::Error);
        // The refusal must come before the runner is reached: no window may have been opened
        // behind the message.
        QVERIFY(runner().opened().isEmpty());
        QVERIFY(!win.w.btnM[5]->isEnabled());
        QVERIFY(!win.w.btnM[12]->isEnabled());
        QVERIFY(!win.w.mnuVereinLoeschen->isEnabled());
    }
    // Pairs each button with the class name of its window, which is also the key of the window
    // table. Buttons 1 and 2 share one window for loading a plan.
    void windowsWithoutPrecondition_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("kind");
        QTest::newRow("M1") << 1 << "TFrmStaffelLaden";
        QTest::newRow("M2") << 2 << "TFrmStaffelLaden";
        QTest::newRow("M3") << 3 << "TfrmErstStart";
        QTest::newRow("M6") << 6 << "TStammStart";
        QTest::newRow("M20") << 20 << "TFrmExport";
        QTest::newRow("M21") << 21 << "TImport_ZT6";
    }
    void windowsWithoutPrecondition() {
        QFETCH(int, button);
        QFETCH(QString, kind);
        TempProgramFolder pf;
        Window win;
        prompts().reset();
        expectWindow(kind, [&] { testsupport::click(win.w.btnM[button]); });
    }
    void rankingsAndGoalStatisticsOpen() {
        TempProgramFolder pf;
        loadPlan(testsupport::LeagueBuilder(4).roundRobin().build());
        // expectWindow also accepts the message that a window is not available. Checking the
        // factories first makes sure that the two windows really have to open here.
        QVERIFY(shell::windowFactory(QStringLiteral("TRanglistStart")));
        QVERIFY(shell::windowFactory(QStringLiteral("TTorStatStart")));
        Window win;
        prompts().reset();
        expectWindow(QStringLiteral("TRanglistStart"), [&] { testsupport::click(win.w.btnM[18]); });
        expectWindow(QStringLiteral("TTorStatStart"), [&] { testsupport::click(win.w.btnM[19]); });
    }
    // One league and one cup go through the same buttons. The league has a result on its first
    // day, so that the match reports open; the cup has none, so the same button answers with a
    // message.
    void leagueAndCupLoaded() {
        TempProgramFolder pf;
        const int league = testsupport::LeagueBuilder(4).roundRobin().result(1, 1, 2, QStringLiteral("2:1")).build();
        const int cup = addCup(QStringLiteral("Kreispokal"), QStringLiteral("2026/2027"));
        loadPlan(league);
        {
            // The first main window lives in its own block and is gone before the cup is loaded.
            // The second one then starts with the cup as the loaded competition.
            Window win;
            QCOMPARE(win.w.StaffelLabel->text(), QStringLiteral("Kreisliga A"));
            QCOMPARE(win.w.SaisonLabel->text(), QStringLiteral("Spielzeit 2026/2027"));
            QVERIFY(win.w.btnM[5]->isEnabled());
            QVERIFY(win.w.btnM[12]->isEnabled());
            QVERIFY(win.w.mnuVereinLoeschen->isEnabled());
            QCOMPARE(win.w.btnM[11]->text(), QStringLiteral("Ergebnisse / Tabellen"));
            QVERIFY(win.w.mnuDruckSpielplan->isEnabled());
            QVERIFY(win.w.mnuPlanDrucken->isEnabled());
            QVERIFY(win.w.mnuDruckErgebnisse->isEnabled());
            prompts().reset();
            expectWindow(QStringLiteral("TPBStart"), [&] { testsupport::click(win.w.btnM[4]); });
            expectWindow(QStringLiteral("TStartErgTab"), [&] { testsupport::click(win.w.btnM[11]); });
            expectWindow(QStringLiteral("TDruck"),
                         [&] { testsupport::chooseMenuEntry(win.w.menuBar(), win.w.mnuDruckSpielplan); });
            expectWindow(QStringLiteral("TDruck"),
                         [&] { testsupport::chooseMenuEntry(win.w.menuBar(), win.w.mnuPlanDrucken); });
            expectWindow(QStringLiteral("TErgTabDruck"),
                         [&] { testsupport::chooseMenuEntry(win.w.menuBar(), win.w.mnuDruckErgebnisse); });
            expectWindow(QStringLiteral("TBerichtStart1"), [&] { testsupport::click(win.w.btnM[14]); });
            // The main window hands the competition to the match reports through globals, so these
            // are checked as well as the window itself.
            QCOMPARE(BerichtPlanID, league);
            QVERIFY(!BerichtDirekt);
            expectWindow(QStringLiteral("TSpStatStart"), [&] { testsupport::click(win.w.btnM[17]); });
            testsupport::click(win.w.btnM[8]);
            QCOMPARE(runner().opened().last(), QStringLiteral("TInet"));
            expectWindow(QStringLiteral("TEinladungenStart"), [&] { testsupport::click(win.w.btnM[10]); });
        }
        loadPlan(cup);
        Window win;
        QCOMPARE(win.w.StaffelLabel->text(), QStringLiteral("Kreispokal"));
        QVERIFY(!win.w.btnM[5]->isEnabled());
        QVERIFY(!win.w.btnM[12]->isEnabled());
        QVERIFY(!win.w.mnuVereinLoeschen->isEnabled());
        // The league-only prints are closed in the menu as on the buttons.
        QVERIFY(!win.w.mnuDruckSpielplan->isEnabled());
        QVERIFY(!win.w.mnuPlanDrucken->isEnabled());
        QVERIFY(!win.w.mnuDruckErgebnisse->isEnabled());
        // Button 11 changes its text and its window with the kind of competition: "Ergebnisse /
        // Tabellen" opens TStartErgTab for a league, "Ergebnisse" opens TPokal_Ergebnisse for a
        // cup.
        QCOMPARE(win.w.btnM[11]->text(), QStringLiteral("Ergebnisse"));
        prompts().reset();
        expectWindow(QStringLiteral("TPokalBearbStart"), [&] { testsupport::click(win.w.btnM[4]); });
        expectWindow(QStringLiteral("TPokal_Ergebnisse"), [&] { testsupport::click(win.w.btnM[11]); });
        // For this button a loaded cup counts like nothing loaded, and the message is the same
        // one.
        prompts().expect(QStringLiteral("Keine Staffel geladen"), ui::Ok);
        testsupport::click(win.w.btnM[15]);
        // A cup without results: no match reports.
        prompts().expect(QStringLiteral("Es wurden noch keine Ergebnisse erfaßt."), ui::Ok);
        testsupport::click(win.w.btnM[14]);
        QCOMPARE(prompts().last().caption, QStringLiteral("Spielberichte"));
    }
    // "Ergebnisse" while the cup results window is open brings it to the front on the round it
    // opens on; what was typed in the round shown before is kept.
    void openCupResultsComeToTheFront() {
        TempProgramFolder pf;
        // Round 1 holds matches 1 and 2, round 2 holds match 3, which takes its sides from the
        // first two. Their results 2:0 and 1:3 settle both sides, so a score can be typed into the
        // final.
        const int plan = testsupport::CupBuilder(4)
                             .rounds({2, 1})
                             .pair(1, 1, 2)
                             .pair(2, 3, 4)
                             .refs(3, 1, 2)
                             .roundName(2, QStringLiteral("Endspiel"))
                             .result(1, QStringLiteral("2:0"))
                             .result(2, QStringLiteral("1:3"))
                             .build();
        Window win;
        int geoeffnet = 0;
        QString vorher, danach;
        bool vorn = false;
        runner().onOpen(QStringLiteral("TPokal_Ergebnisse"), [&](QDialog* d) {
            // A second window of this kind would run the handler again. It is counted and left at
            // once, so that the check for exactly one opening can fail without an endless nesting
            // of clicks.
            if (++geoeffnet > 1) return;
            auto* e = static_cast<TPokal_Ergebnisse*>(d);
            // The window opens on round 1. Stepping forward to the final first makes the later
            // return to round 1 visible.
            QTest::mouseClick(e->btnRundeVor, Qt::LeftButton);
            vorher = e->Panel5->text() + QLatin1Char('|') + e->cbSpieltag->currentText();
            for (auto [box, tore] : {std::pair{pokal::EndeHeim, "2"}, std::pair{pokal::EndeAusw, "1"}}) {
                testsupport::clickCell(e->Tabelle, e->modell()->index(0, pokal::spalteVon(box)));
                QCoreApplication::processEvents();
                // The table may keep hidden editors of other boxes, so the keys go to the visible
                // one.
                for (auto* ed : e->Tabelle->findChildren<widgets::ScoreEdit*>())
                    if (ed->isVisible()) QTest::keyClicks(ed, QString::fromLatin1(tore));
            }
            // The button is clicked while the results window is still open, from inside its open
            // handler. That is the case under test: the open window is reused, and its texts are
            // read again after the pending events.
            testsupport::click(win.w.btnM[11]);
            QCoreApplication::processEvents();
            danach = e->Panel5->text() + QLatin1Char('|') + e->cbSpieltag->currentText() + QLatin1Char('|') +
                     e->LMDPanel1->text();
            vorn = e->isVisible() && QApplication::activeWindow() == e;
        });
        testsupport::click(win.w.btnM[11]);
        QCOMPARE(geoeffnet, 1);
        QCOMPARE(runner().opened(), QStringList{QStringLiteral("TPokal_Ergebnisse")});
        QCOMPARE(vorher, QStringLiteral("Endspiel|2"));
        QCOMPARE(danach, QStringLiteral("1. Pokalrunde|1|Kreispokal - 1. Pokalrunde"));
        QVERIFY(vorn);
        // Match 3 is the final that was left without a save by hand. The typed 2 and 1 must be
        // stored as "2 : 1", which shows that bringing the window back to round 1 did not drop
        // them.
        db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral("SELECT ErgText FROM Spielplan WHERE PlanID = ? AND SpielNr = 3"), {plan});
        q.open();
        QCOMPARE(q.asString(QStringLiteral("ErgText")), QStringLiteral("2 : 1"));
    }
    // The temporary folder starts without clubs, so the button for other matches has to refuse
    // with a warning.
    void otherMatchesNeedTwoClubs() {
        TempProgramFolder pf;
        Window win;
        prompts().expect(QStringLiteral("mindestens 2 Vereine"), ui::Ok);
        testsupport::click(win.w.btnM[24]);
        QCOMPARE(prompts().last().caption, QStringLiteral("sonstige Spiele"));
        QCOMPARE(prompts().last().icon, ui::Icon::Warning);
    }
    void staleLeagueCountsAsNotLoaded() {
        TempProgramFolder pf;
        const int league = testsupport::LeagueBuilder(4).roundRobin().build();
        loadPlan(league);
        // The matches are removed by SQL after loading, so the settings still name a league that
        // no longer has a schedule when the window starts.
        db::execSql({{SpielplanVerz, QStringLiteral("Spielplan")}}, QStringLiteral("DELETE FROM Spielplan"));
        Window win;
        QCOMPARE(win.w.StaffelLabel->text(), QStringLiteral("keine Staffel / Pokalrunde geladen"));
        QCOMPARE(AktPlanID, 0);
        // Only in memory: the settings still name the league, so the check repeats.
        db::Table ini(StammVerz, QStringLiteral("Ini"));
        ini.open();
        QCOMPARE(ini.asInt(QStringLiteral("StaffelPlanID")), league);
        prompts().expect(QStringLiteral("Keine Staffel geladen"), ui::Ok);
        // The buttons follow the global plan number, so the league named in the settings does not
        // help here.
        testsupport::click(win.w.btnM[13]);
    }
    // Two kinds of damage: a file that is empty, and one with content that cannot be read as a
    // table.
    void damagedScheduleKeptForRestore_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("0 bytes") << QByteArray();
        QTest::newRow("not a table of ours") << QByteArray(5000, 'x');
    }
    void damagedScheduleKeptForRestore() {
        QFETCH(QByteArray, bytes);
        TempProgramFolder pf;
        const int league = testsupport::LeagueBuilder(4).roundRobin().build();
        loadPlan(league);
        const QString path = db::tableFilePath(SpielplanVerz, QStringLiteral("Spielplan"));
        // The connection is closed before the file is overwritten, so that the start opens the
        // damaged file afresh instead of working on with the earlier one.
        db::Connection::instance().close();
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        // "Nein": the user means to restore from a backup; the start reaches the main window.
        prompts().expect(QStringLiteral("Die Tabelle \u201ESpielplan.DB\u201C"), ui::No);
        Window win;
        QVERIFY(prompts().allAnswered());
        QVERIFY(win.w.isVisible());
        // Back from the backup window without a restore, the start asks again.
        prompts().expect(QStringLiteral("Die Tabelle \u201ESpielplan.DB\u201C"), ui::No);
        expectWindow(QStringLiteral("TSicherStart"),
                     [&] { testsupport::chooseMenuEntry(win.w.menuBar(), win.w.mnuSichern); });
        // The bytes are compared after both refusals: answering "Nein" must leave the damaged file
        // exactly as it was, neither repaired nor replaced by an empty table.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    }
    void backupReminders_data() {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<bool>("visible");
        // The limit lies between these two rows: a backup 30 days old is still recent enough, one
        // day more brings the reminder.
        QTest::newRow("30 days") << 30 << false;
        QTest::newRow("31 days") << 31 << true;
        QTest::newRow("today") << 0 << false;
    }
    void backupReminders() {
        QFETCH(int, daysAgo);
        QFETCH(bool, visible);
        // A fixed day keeps the result independent of the clock. Going back 31 days from
        // 15.12.2026 gives 14.11.2026, which is reminded of; 30 days give 15.11.2026, which is
        // not.
        const QDate today(2026, 12, 15);
        const QString d = today.addDays(-daysAgo).toString(QStringLiteral("dd.MM.yyyy"));
        // The three texts stand for league data, master data and the complete backup, and the
        // reminders come back in that order. One call covers a real date, no date and a text that
        // cannot be read as a date.
        const auto r = shell::backupReminders(d, QString(), QStringLiteral("kein Datum"), today);
        QCOMPARE(r[0].visible, visible);
        if (visible)
            QCOMPARE(r[0].text, QStringLiteral("Letzte Datensicherung der Staffeldaten am ") + d + QStringLiteral(" !"));
        QVERIFY(r[1].visible);
        QCOMPARE(r[1].text, QStringLiteral("Keine Datensicherung der Stammdaten vorhanden !"));
        // A text that is no date keeps its reminder.
        QVERIFY(r[2].visible);
        QCOMPARE(r[2].text, QStringLiteral("Letzte Komplettsicherung am kein Datum !"));
    }
    void remindersOnTheWindow() {
        TempProgramFolder pf;
        IniLaden();
        // The date is saved to the settings before the window is built, because the start takes
        // its reminders from what is stored. The other two dates stay empty and keep their
        // reminders.
        SicherungStaffel = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        IniSpeichern();
        Window win;
        QVERIFY(!win.w.lblStaff->isVisible());
        QVERIFY(!win.w.K1->isVisible());
        QVERIFY(win.w.lblStamm->isVisible());
        QCOMPARE(win.w.lblKomplett->text(), QStringLiteral("Keine Komplettsicherung vorhanden !"));
    }
    void deleteCompetition() {
        TempProgramFolder pf;
        // The second league has rows in the same tables, so a deletion without the right plan
        // condition would show up as missing rows there.
        const int keep = testsupport::LeagueBuilder(4).name(QStringLiteral("Bleibt")).roundRobin().build();
        const int league = testsupport::LeagueBuilder(4).roundRobin().result(1, 1, 2, QStringLiteral("1:0")).build();
        addRowsOfPlan(league);
        addRowsOfPlan(keep);
        loadPlan(league);
        Window win;
        // Both messages name the league in capitals. The question is answered with yes although no
        // is its default button, which is checked below.
        prompts().expect(QStringLiteral("Soll die Staffel KREISLIGA A wirklich gelöscht werden ?"), ui::Yes);
        prompts().expect(QStringLiteral("Die Staffel KREISLIGA A wurde gelöscht !\n\nFühren Sie eine Komprimierung"), ui::Ok);
        testsupport::chooseMenuEntry(win.w.menuBar(), win.w.mnuStaffelLoeschen);
        QCOMPARE(prompts().asked()[0].defaultButton, ui::No);
        QCOMPARE(prompts().asked()[0].caption, QStringLiteral("Staffel löschen"));
        QCOMPARE(prompts().asked()[1].icon, ui::Icon::Warning);
        QCOMPARE(countRows(QStringLiteral("PlanID"), league), 0);
        // The list of tables comes from the program, so a table added to it is checked here too.
        // The remaining league must still have rows in each one, which is what addRowsOfPlan
        // prepared.
        for (const QString& t : shell::competitionRowTables()) {
            QCOMPARE(countRows(t, league), 0);
            QVERIFY2(countRows(t, keep) > 0, qPrintable(t));
        }
        QCOMPARE(AktPlanID, 0);
        QVERIFY(!win.w.mnuVereinLoeschen->isEnabled());
        db::Table ini(StammVerz, QStringLiteral("Ini"));
        ini.open();
        // The settings must forget the league too, otherwise the next start would try to load a
        // competition that no longer exists.
        QCOMPARE(ini.asInt(QStringLiteral("StaffelPlanID")), 0);
    }
    void deleteCompetitionFailureLeavesEverything() {
        TempProgramFolder pf;
        const int league = testsupport::LeagueBuilder(4).roundRobin().build();
        addRowsOfPlan(league);
        loadPlan(league);
        Window win;
        // The last table of the deletion is no table of ours: the deletion fails there.
        db::Connection::instance().releaseAll();
        {
            QFile f(SpielplanVerz + QStringLiteral("StSpieler.DB"));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(2048, 'x'));
        }
        prompts().reset();
        prompts().setAcceptPlainMessages(true);
        prompts().expect(QStringLiteral("wirklich gelöscht"), ui::Yes);
        try {
            // The handler is called directly and not by a menu click, so that the exception
            // reaches the catch below instead of travelling through Qt's event handling.
            win.w.StaffelLoeschenClick();
            QFAIL("the deletion reported success");
        } catch (const db::Error&) {
        }
        // Rows deleted before the failure must be back: the head row, the matches and the one row
        // in Tabellen that addRowsOfPlan wrote. The league also stays loaded.
        QCOMPARE(countRows(QStringLiteral("PlanID"), league), 1);
        QVERIFY(countRows(QStringLiteral("Spielplan"), league) > 0);
        QCOMPARE(countRows(QStringLiteral("Tabellen"), league), 1);
        QCOMPARE(AktPlanID, league);
    }
    void settingChangedInMemoryRevertsAfterAWindow() {
        TempProgramFolder pf;
        Window win;
        // The colour is changed in memory without a save. Opening and leaving a window reads the
        // settings again, so the stored value must return.
        const int stored = StandardHintergrund;
        StandardHintergrund = 255;
        // The handler closes the loading window at once. With no league in the folder that window
        // also says so, which needs its own answer.
        runner().onOpen(QStringLiteral("TFrmStaffelLaden"), [](QDialog* d) { d->reject(); });
        prompts().expect(QStringLiteral("Keine Liga gespeichert !"), ui::Ok);
        testsupport::click(win.w.btnM[1]);
        QCOMPARE(runner().opened(), QStringList{QStringLiteral("TFrmStaffelLaden")});
        QCOMPARE(StandardHintergrund, stored);
    }
    void loadingWindowLoadsALeague() {
        TempProgramFolder pf;
        // This league belongs to an older season. It adds a second season to the box but must not
        // appear among the plans of the newest one.
        testsupport::LeagueBuilder(4).name(QStringLiteral("Alt")).season(QStringLiteral("2025/2026")).roundRobin().build();
        const int b = testsupport::LeagueBuilder(6).name(QStringLiteral("Bezirksliga")).roundRobin().build();
        const int a = testsupport::LeagueBuilder(4).name(QStringLiteral("A-Liga")).roundRobin().build();
        addCup(QStringLiteral("Pokal"), QStringLiteral("2027/2028"));
        Window win;
        runner().onOpen(QStringLiteral("TFrmStaffelLaden"), [&](QDialog* d) {
            auto* w = static_cast<TFrmStaffelLaden*>(d);
            QCOMPARE(w->windowTitle(), QStringLiteral("Liga laden"));
            // Seasons of leagues only, newest first; plans by name.
            QCOMPARE(w->ComboBox1->count(), 2);
            QCOMPARE(w->ComboBox1->itemText(0), QStringLiteral("2026/2027"));
            // Only the two leagues of 2026/2027 are listed. The cup has a newer season, yet
            // neither its season nor its name may show in the window for leagues.
            QCOMPARE(w->G->rowCount(), 2);
            QCOMPARE(w->G->item(0, 0)->text(), QStringLiteral("A-Liga"));
            QCOMPARE(w->G->item(1, 0)->text(), QStringLiteral("Bezirksliga"));
            QCOMPARE(w->G->item(1, 1)->text(), QStringLiteral("6"));
            // Row 1 is chosen and not row 0, so loading whatever happens to be first would fail
            // the checks that follow.
            testsupport::clickCell(w->G, w->G->model()->index(1, 0));
            testsupport::click(w->btnLaden);
        });
        testsupport::click(win.w.btnM[1]);
        QCOMPARE(AktPlanID, b);
        QCOMPARE(AktStaffelname, QStringLiteral("Bezirksliga"));
        QCOMPARE(AktVereine, 6);
        // The list holds one entry more than there are clubs: seven for a league of six.
        QCOMPARE(AktVereinListe.size(), 7);
        QCOMPARE(win.w.StaffelLabel->text(), QStringLiteral("Bezirksliga"));
        // The choice must reach the settings row as well, since the next start finds the loaded
        // league there.
        db::Table ini(StammVerz, QStringLiteral("Ini"));
        ini.open();
        QCOMPARE(ini.asInt(QStringLiteral("StaffelPlanID")), b);
        QCOMPARE(ini.asString(QStringLiteral("Staffelname")), QStringLiteral("Bezirksliga"));
        Q_UNUSED(a);
    }
    // A row clicked only chooses: closing the window leaves the loaded league as it was, the
    // settings too; a double-click loads the row.
    void loadingWindowLoadsOnlyOnLoad_data() {
        QTest::addColumn<bool>("doppelklick");
        QTest::addColumn<QString>("geladen");
        QTest::newRow("click, then close") << false << "A-Liga";
        QTest::newRow("double-click") << true << "Bezirksliga";
    }
    void loadingWindowLoadsOnlyOnLoad() {
        QFETCH(bool, doppelklick);
        QFETCH(QString, geladen);
        TempProgramFolder pf;
        const int a = testsupport::LeagueBuilder(4).name(QStringLiteral("A-Liga")).roundRobin().build();
        const int b = testsupport::LeagueBuilder(6).name(QStringLiteral("Bezirksliga")).roundRobin().build();
        loadPlan(a);
        Window win;
        runner().onOpen(QStringLiteral("TFrmStaffelLaden"), [&](QDialog* d) {
            auto* w = static_cast<TFrmStaffelLaden*>(d);
            // The loaded league A-Liga stands in row 0, so row 1 is the one whose click could
            // change something.
            QCOMPARE(w->G->item(1, 0)->text(), QStringLiteral("Bezirksliga"));
            if (doppelklick) {
                testsupport::doubleClickCell(w->G, w->G->model()->index(1, 0));
            } else {
                testsupport::clickCell(w->G, w->G->model()->index(1, 0));
                QCOMPARE(AktPlanID, a); // chosen, not loaded
                testsupport::click(w->btnSchliessen);
            }
        });
        testsupport::click(win.w.btnM[1]);
        // The table gives the expected name; the number is looked up here because the builder
        // assigns it at run time.
        const int plan = geladen == QLatin1String("A-Liga") ? a : b;
        QCOMPARE(AktPlanID, plan);
        QCOMPARE(AktStaffelname, geladen);
        QCOMPARE(win.w.StaffelLabel->text(), geladen);
        db::Table ini(StammVerz, QStringLiteral("Ini"));
        ini.open();
        QCOMPARE(ini.asInt(QStringLiteral("StaffelPlanID")), plan);
    }
    // A loaded league without matches is unloaded at start, and the window follows: no
    // competition, and the league-only entries off.
    void leagueWithoutMatchesUnloadedAtStart() {
        TempProgramFolder pf;
        // Without roundRobin or match the builder creates the league but no matches.
        loadPlan(testsupport::LeagueBuilder(4).name(QStringLiteral("Leer")).build());
        Window win;
        QCOMPARE(AktPlanID, 0);
        QCOMPARE(win.w.StaffelLabel->text(), QStringLiteral("keine Staffel / Pokalrunde geladen"));
        QVERIFY(!win.w.mnuVereinLoeschen->isEnabled());
        QVERIFY(!win.w.btnM[5]->isEnabled());
        QVERIFY(!win.w.btnM[12]->isEnabled());
    }
    void loadingWindowWithoutPlans() {
        TempProgramFolder pf;
        // The mode is a global read by the window: it has to be set before the window is built,
        // because the title is already fixed when the constructor returns.
        LadeModus = QLatin1Char('P');
        TFrmStaffelLaden w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Pokalrunde laden"));
        // The message comes while the window is being shown, so it is expected first. Afterwards
        // the list and the load button are disabled, as there is nothing to choose.
        prompts().expect(QStringLiteral("Keine Pokalrunde gespeichert !"), ui::Ok);
        testsupport::showWindow(&w);
        QCOMPARE(prompts().last().caption, QStringLiteral("Pokalrunde laden"));
        QVERIFY(!w.btnLaden->isEnabled());
        QVERIFY(!w.G->isEnabled());
    }
    void archivedPlansKeepTheirSeason() {
        TempProgramFolder pf;
        const int arch = testsupport::LeagueBuilder(4).name(QStringLiteral("Archiv")).season(QStringLiteral("2027/2028")).roundRobin().build();
        // Archiving is set by SQL after the league is complete. The season then still appears in
        // the list of seasons, while the list of plans for that season is empty.
        db::execSql({{SpielplanVerz, QStringLiteral("PlanID")}}, QStringLiteral("UPDATE PlanID SET Archiv = ? WHERE IDNr = ?"),
                    {true, arch});
        QCOMPARE(shell::ladeSpielzeiten(QLatin1Char('S')), QStringList{QStringLiteral("2027/2028")});
        QVERIFY(shell::ladePlaene(QLatin1Char('S'), QStringLiteral("2027/2028")).isEmpty());
    }
    void planOfAnotherKindLoadsAsCup() {
        TempProgramFolder pf;
        const int id = addCup(QStringLiteral("Turnier"), QStringLiteral("2026/2027"));
        // Any plan type but the league's own counts as a cup when loaded: the "X" written here
        // becomes "P" in memory.
        db::execSql({{SpielplanVerz, QStringLiteral("PlanID")}}, QStringLiteral("UPDATE PlanID SET PlanTyp = 'X' WHERE IDNr = ?"), {id});
        loadPlan(id);
        QCOMPARE(AktPlanTyp, QLatin1Char('P'));
    }
    void nullRepairsFillOldRows() {
        TempProgramFolder pf;
        const int league = testsupport::LeagueBuilder(4).roundRobin().build();
        // Setting the fields to NULL makes rows like those written before the fields existed. The
        // repair is then called directly, without a window.
        db::execSql({{SpielplanVerz, QStringLiteral("Spielplan")}}, QStringLiteral("UPDATE Spielplan SET PokalHeim = NULL, Spielart = NULL"));
        db::execSql({{SpielplanVerz, QStringLiteral("PlanID")}}, QStringLiteral("UPDATE PlanID SET TorDifferenz = NULL, Relegation = NULL"));
        shell::nullRepairs();
        db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral("SELECT COUNT(*) AS n FROM Spielplan WHERE PokalHeim IS NULL OR Spielart IS NULL"));
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("n")), 0);
        db::Table p(SpielplanVerz, QStringLiteral("PlanID"));
        p.open();
        QVERIFY(p.findKey({league}));
        // The repaired goal difference must be true and not merely filled, since a false value
        // would change how standings are worked out.
        QVERIFY(p.asBool(QStringLiteral("TorDifferenz")));
        QVERIFY(!p.isNull(QStringLiteral("Relegation")));
    }
    void nullRepairsOfManyReportRowsKeepFilledFields() {
        TempProgramFolder pf;
        // More rows than one slice of the repair: rows with every field empty, and one row with
        // some fields filled, which must keep their values.
        db::Connection::instance().exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120000) "
                           "INSERT INTO %1 (PlanID, SpielNr, SpielerNr) SELECT 1, i / 30, i FROM n")
                .arg(SqlTabelle(SpielplanVerz, QStringLiteral("Bericht"))));
        db::execSql({{SpielplanVerz, QStringLiteral("Bericht")}},
                    QStringLiteral("INSERT INTO Bericht (PlanID, SpielNr, SpielerNr, Nr, MinEin, Vorarbeit) "
                                   "VALUES (2, 1, 1, 7, 46, 3)"));
        // The indexes as the repair finds them, the one it adds to find the rows left out.
        const QString schema = db::quoteIdent(
            db::Connection::instance().attach(db::tableFilePath(SpielplanVerz, QStringLiteral("Bericht"))));
        // Lists the name and the definition of each index in a fixed order, so that two lists can
        // be compared as a whole. The repair's own helper index is left out because it was not
        // there before.
        auto indexe = [&] {
            QStringList l;
            db::Statement st(QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'index' AND "
                                            "name <> 'zNullRepair' ORDER BY name")
                                 .arg(schema));
            while (st.step())
                l << st.value(0).toString() + QLatin1Char(' ') + st.value(1).toString();
            return l;
        };
        const QStringList vorher = indexe();
        // Guards the comparison below, which would also succeed if both lists were empty.
        QVERIFY(vorher.size() >= 6);
        QList<QPair<int, int>> reports;
        shell::nullRepairs([&](int done, int total) { reports << qMakePair(done, total); });
        // Indexes made again after the repair are the same and agree with the rows.
        QCOMPARE(indexe(), vorher);
        {
            // Indexes with the right definitions could still disagree with the rows after a bulk
            // change. SQLite's integrity check compares the two and answers "ok" in a single row
            // when all is well.
            db::Statement ok(QStringLiteral("PRAGMA %1.integrity_check").arg(schema));
            QVERIFY(ok.step());
            QCOMPARE(ok.value(0).toString(), QStringLiteral("ok"));
        }
        db::Query q({{SpielplanVerz, QStringLiteral("Bericht")}},
                    QStringLiteral("SELECT COUNT(*) AS n, SUM(MinAus + MinEin + MinRot + MinGR + MinVerletzt + Vorarbeit + Nr) "
                                   "AS s FROM Bericht WHERE PlanID = 1"));
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("n")), 120000);
        QCOMPARE(q.asInt(QStringLiteral("s")), 0);
        // Plan 2 has the partly filled row. Its 7, 46 and 3 must survive, while MinAus, which was
        // left empty, must now have a value.
        db::Query one({{SpielplanVerz, QStringLiteral("Bericht")}},
                      QStringLiteral("SELECT Nr, MinEin, Vorarbeit, MinAus FROM Bericht WHERE PlanID = 2"));
        one.open();
        QCOMPARE(one.asInt(QStringLiteral("Nr")), 7);
        QCOMPARE(one.asInt(QStringLiteral("MinEin")), 46);
        QCOMPARE(one.asInt(QStringLiteral("Vorarbeit")), 3);
        QVERIFY(!one.isNull(QStringLiteral("MinAus")));
        // The progress ends at its total, which counts every repaired row (the settings row too).
        QVERIFY(reports.size() >= 3);
        QCOMPARE(reports.last().first, reports.last().second);
        // 120000 empty rows and the one partly filled row make 120001; other repaired rows may
        // raise the total further.
        QVERIFY(reports.last().second >= 120001);
        // Nothing left: a second run reports nothing.
        reports.clear();
        shell::nullRepairs([&](int done, int total) { reports << qMakePair(done, total); });
        QVERIFY(reports.isEmpty());
    }
    void orphanGamesRepairedOnceAtStart() {
        TempProgramFolder pf;
        const int league = testsupport::LeagueBuilder(4).roundRobin().build();
        // Counts matches for a condition given as text. With "1 = 1" it counts the whole table,
        // which gives the number to return to once the orphans are gone.
        const auto games = [](const QString& where) {
            db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                        QStringLiteral("SELECT COUNT(*) AS n FROM Spielplan WHERE ") + where);
            q.open();
            return q.asInt(QStringLiteral("n"));
        };
        const int all = games(QStringLiteral("1 = 1"));
        db::execSql({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral("INSERT INTO Spielplan (PlanID, Spieltag) VALUES (999, 1)"));
        {
            TForm1 w;
            testsupport::showWindow(&w);
            QCOMPARE(games(QStringLiteral("PlanID = 999")), 0);
            QCOMPARE(games(QStringLiteral("1 = 1")), all);
            // Later activations leave a new orphan to the next start.
            db::execSql({{SpielplanVerz, QStringLiteral("Spielplan")}},
                        QStringLiteral("INSERT INTO Spielplan (PlanID, Spieltag) VALUES (998, 1)"));
            // Activating the window again must not repeat the repair, so the orphan of plan 998 is
            // still there and is left for the direct call below.
            ui::reactivate(&w);
            QCOMPARE(games(QStringLiteral("PlanID = 998")), 1);
        }
        // The return value is the number of matches removed: here the one row of plan 998.
        QCOMPARE(shell::orphanGamesRepair(), 1);
        // Unchanged files have nothing new to repair; an orphan written since is found again.
        QCOMPARE(shell::orphanGamesRepair(), 0);
        db::execSql({{SpielplanVerz, QStringLiteral("Spielplan")}},
                    QStringLiteral("INSERT INTO Spielplan (PlanID, Spieltag) VALUES (997, 1)"));
        QCOMPARE(shell::orphanGamesRepair(), 1);
        QCOMPARE(games(QStringLiteral("PlanID = 997")), 0);
        // With an empty table of competitions nothing counts as orphaned.
        db::execSql({{SpielplanVerz, QStringLiteral("PlanID")}}, QStringLiteral("DELETE FROM PlanID"));
        // Without this exception each match would lack its competition and the whole schedule
        // would be deleted. The count therefore has to stay at its first value.
        QCOMPARE(shell::orphanGamesRepair(), 0);
        QCOMPARE(games(QStringLiteral("PlanID = %1").arg(league)), all);
    }
    // Each gradient direction and each picture placement paints its own pattern. The background
    // is painted alone (without the buttons on it) and sampled on a 3 x 3 grid at 5 %, 50 % and
    // 95 % of its width and height: TL TM TR / ML C MR / BL BM BR.
    void looks_data() {
        // Style 2 is a gradient and uses the direction; style 1 is a picture and uses the
        // placement. Each row gives the number that its style does not use as 0.
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("placement");
        QTest::addColumn<int>("direction");
        // Gradients from black to white: the darkest and the lightest samples.
        QTest::addColumn<QStringList>("darkest");
        QTest::addColumn<QStringList>("lightest");
        // Pictures: the samples that show the picture's red half, its blue half, the window colour.
        QTest::addColumn<QStringList>("red");
        QTest::addColumn<QStringList>("blue");
        const QStringList none;
        // In the square gradient the whole border reaches the end colour, so all eight outer
        // samples are equally light, unlike the circle, where that holds for the corners alone.
        const QStringList edge{"TL", "TM", "TR", "ML", "MR", "BL", "BM", "BR"};
        QTest::newRow("links unten -> rechts oben") << 2 << 0 << 0 << QStringList{"BL"} << QStringList{"TR"} << none << none;
        QTest::newRow("rechts unten > links oben") << 2 << 0 << 1 << QStringList{"BR"} << QStringList{"TL"} << none << none;
        QTest::newRow("kreisförmig") << 2 << 0 << 2 << QStringList{"C"} << QStringList{"TL", "TR", "BL", "BR"} << none << none;
        QTest::newRow("horizontal") << 2 << 0 << 3 << QStringList{"TL", "ML", "BL"} << QStringList{"TR", "MR", "BR"} << none << none;
        QTest::newRow("quadratisch") << 2 << 0 << 4 << QStringList{"C"} << edge << none << none;
        QTest::newRow("links oben -> rechts unten") << 2 << 0 << 5 << QStringList{"TL"} << QStringList{"BR"} << none << none;
        QTest::newRow("links oben diagonal") << 2 << 0 << 6 << QStringList{"TL", "BR"} << QStringList{"C"} << none << none;
        QTest::newRow("rechts oben -> links unten") << 2 << 0 << 7 << QStringList{"TR"} << QStringList{"BL"} << none << none;
        QTest::newRow("rechts oben diagonal") << 2 << 0 << 8 << QStringList{"TR", "BL"} << QStringList{"C"} << none << none;
        QTest::newRow("vertikal") << 2 << 0 << 9 << QStringList{"TL", "TM", "TR"} << QStringList{"BL", "BM", "BR"} << none << none;
        // The picture: 40 x 30 pixels, left half red, right half blue.
        QTest::newRow("zentriert") << 1 << 0 << 0 << none << none << QStringList{"centre-left"} << QStringList{"centre-right"};
        // Stretched over the whole background, the seam between red and blue falls in the middle
        // column, so only the left and right columns are named.
        QTest::newRow("ganzer Hintergrund") << 1 << 1 << 0 << none << none << QStringList{"TL", "ML", "BL"}
                                            << QStringList{"TR", "MR", "BR"};
        QTest::newRow("als Muster") << 1 << 2 << 0 << none << none << QStringList{"tile 1 left", "tile 2 left"}
                                    << QStringList{"tile 1 right", "tile 2 right"};
    }
    void looks() {
        QFETCH(int, style);
        QFETCH(int, placement);
        QFETCH(int, direction);
        QFETCH(QStringList, darkest);
        QFETCH(QStringList, lightest);
        QFETCH(QStringList, red);
        QFETCH(QStringList, blue);
        TempProgramFolder pf;
        QImage pic(40, 30, QImage::Format_RGB32);
        // Everything is filled blue and the columns 0 to 19 are then painted red, which puts the
        // seam in the exact middle of the 40 pixels.
        pic.fill(Qt::blue);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 20; ++x)
                pic.setPixel(x, y, qRgb(255, 0, 0));
        QVERIFY(pic.save(BilderVerz + QStringLiteral("hg.png")));
        IniLaden();
        // The colours are written to the settings before the window exists, since its start reads
        // them from there. Green differs from both halves of the picture and so marks bare
        // background.
        StandardHintergrund = 0x00FF00; // green
        StandardHintergrundStil = style;
        StandardHintergrundAnzeig = placement;
        StandardVerlaufStil = direction;
        StandardStartFarbe = 0x000000;
        StandardEndFarbe = 0xFFFFFF;
        StandardHintergrundBild = BilderVerz + QStringLiteral("hg.png");
        IniSpeichern();
        Window win;
        QWidget* bg = win.w.Hintergrund;
        QImage shot(bg->size(), QImage::Format_RGB32);
        {
            QPainter p(&shot);
            bg->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        }
        const int w = shot.width(), h = shot.height();
        QHash<QString, QPoint> at;
        const char* rows[] = {"T", "M", "B"};
        const char* cols[] = {"L", "M", "R"};
        // The samples keep 5 % away from the border, so on a width of 800 they lie at x = 40, 400
        // and 760.
        const double f[] = {0.05, 0.5, 0.95};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                QString n = QString::fromLatin1(rows[r]) + QString::fromLatin1(cols[c]);
                // The middle of the grid would be called "MM"; the tables name it "C".
                if (n == QLatin1String("MM"))
                    n = QStringLiteral("C");
                at.insert(n, QPoint(int(w * f[c]), int(h * f[r])));
            }
        // On a background 800 x 600 the picture starts at (380, 285). The samples at x = 390 and x
        // = 410 then lie in the middle of its red and its blue half, both at half its height.
        const QPoint centre((w - 40) / 2, (h - 30) / 2); // top left of the centred picture
        at.insert(QStringLiteral("centre-left"), centre + QPoint(10, 15));
        at.insert(QStringLiteral("centre-right"), centre + QPoint(30, 15));
        at.insert(QStringLiteral("tile 1 left"), QPoint(10, 15));
        at.insert(QStringLiteral("tile 1 right"), QPoint(30, 15));
        // Second tile in both directions: 50 = 40 + 10 and 45 = 30 + 15, the same spot inside the
        // picture as in tile 1. It fails when the picture is drawn just once or repeated along one
        // direction alone.
        at.insert(QStringLiteral("tile 2 left"), QPoint(50, 45));
        at.insert(QStringLiteral("tile 2 right"), QPoint(70, 45));
        auto grey = [&](const QString& n) { return qGray(shot.pixel(at.value(n))); };
        auto colourAt = [&](const QString& n) { return QColor(shot.pixel(at.value(n))); };

        if (style == 2) {
            QStringList grid;
            // All nine grey values go into one text, so that a failed check shows the whole
            // pattern and not a single sample.
            for (const char* n : {"TL", "TM", "TR", "ML", "C", "MR", "BL", "BM", "BR"})
                grid << QStringLiteral("%1=%2").arg(n).arg(grey(n));
            const QString where = grid.join(QLatin1Char(' '));
            // The starting values are the opposite ends of the scale, so the first named sample
            // replaces them. darkMax becomes the lightest of the dark samples, lightMin the
            // darkest of the light ones.
            int darkMax = 0, lightMin = 255;
            for (const QString& n : darkest)
                darkMax = qMax(darkMax, grey(n));
            for (const QString& n : lightest)
                lightMin = qMin(lightMin, grey(n));
            // The named samples agree among themselves and stand clearly apart from the rest.
            for (const QString& n : darkest)
                QVERIFY2(darkMax - grey(n) <= 16, qPrintable(where));
            for (const QString& n : lightest)
                QVERIFY2(grey(n) - lightMin <= 16, qPrintable(where));
            for (auto it = at.cbegin(); it != at.cend(); ++it) {
                // Names with a blank or a dash belong to the picture samples, which lie at
                // arbitrary places of a gradient and say nothing about it.
                if (it.key().contains(QLatin1Char(' ')) || it.key().contains(QLatin1Char('-')))
                    continue;
                // A sample in neither list has to lie between the two groups, 20 steps away from
                // each. With darkMax 10 and lightMin 240 it must be within 30 to 220.
                if (!darkest.contains(it.key()))
                    QVERIFY2(grey(it.key()) >= darkMax + 20, qPrintable(it.key() + QStringLiteral(": ") + where));
                if (!lightest.contains(it.key()))
                    QVERIFY2(grey(it.key()) <= lightMin - 20, qPrintable(it.key() + QStringLiteral(": ") + where));
            }
            // A circle is round, a square is square: on the wide window the top edge's centre is
            // nearer to the middle than the left edge's centre for the circle only.
            if (direction == 2)
                QVERIFY2(grey("ML") - grey("TM") >= 20, qPrintable(where));
        } else {
            // The colours are compared exactly. PNG keeps them without loss, and the samples lie
            // well away from the seam, where scaling could mix the two.
            for (const QString& n : red)
                QVERIFY2(colourAt(n) == QColor(Qt::red), qPrintable(n));
            for (const QString& n : blue)
                QVERIFY2(colourAt(n) == QColor(Qt::blue), qPrintable(n));
            // Centred: the window colour around the picture.
            if (placement == 0) {
                // The centred picture covers 40 x 30 pixels, so the corners must still show the
                // green set as background colour.
                for (const char* n : {"TL", "TR", "BL", "BR"})
                    QCOMPARE(colourAt(n), QColor(Qt::green));
            }
        }
        // This holds for the gradients too: the picture is loaded whenever its file can be read,
        // whichever style is painted.
        QVERIFY(win.w.Hintergrund->hasPicture());
        // An unknown style keeps the previous one.
        StandardHintergrundStil = 7;
        // Farbenanzeigen works on the globals, so the unknown style 7 takes effect without a save.
        // The style of this data row must remain.
        win.w.Farbenanzeigen();
        QCOMPARE(win.w.Hintergrund->style(), style);
        // A missing picture gives none.
        StandardHintergrundBild = BilderVerz + QStringLiteral("fehlt.png");
        // The path is changed while a picture is loaded, so the old one has to be given up and not
        // kept for lack of a new one.
        win.w.Farbenanzeigen();
        QVERIFY(!win.w.Hintergrund->hasPicture());
    }
    // The pointer hidden at start comes back when the first activation fails, before its error
    // is shown.
    void pointerComesBackWhenTheStartFails() {
        TempProgramFolder pf;
        // Open files are released before the settings table is overwritten, so that the start has
        // to open the broken file.
        db::Connection::instance().releaseAll();
        {
            QFile f(StammVerz + QStringLiteral("Ini.DB"));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(2048, 'x'));
        }
        // Takes the place of the usual prompt fake to note, at the moment of each message, whether
        // the pointer is hidden. Looking after the start would be too late to tell the order.
        struct PointerAtPrompt : ui::PromptService {
            QList<bool> hidden;
            QStringList texts;
            ui::Button ask(const ui::PromptRequest& r) override {
                // A null pointer means that no override cursor is set, so the pointer is visible.
                const QCursor* c = QApplication::overrideCursor();
                hidden << (c && c->shape() == Qt::BlankCursor);
                texts << r.text;
                return ui::Ok;
            }
        } seen;
        ui::setPromptService(&seen);
        setStartFrageHandler(&StartZeigerZeigen); // as the shell installs it at start
        StartZeigerVerbergen();
        // Proves that the pointer is hidden before the start; without this the last check would
        // also pass if it had never been hidden.
        QVERIFY(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BlankCursor);
        {
            TForm1 w;
            testsupport::showWindow(&w);
        }
        // The usual service is put back before seen goes out of scope, because the prompt code
        // would otherwise keep a pointer to a destroyed object.
        ui::setPromptService(&prompts());
        setStartFrageHandler({});
        QVERIFY2(!seen.texts.isEmpty(), "the failed start shows its error");
        // The first message is the one that counts: the pointer must already be back when it
        // appears.
        QVERIFY2(!seen.hidden.first(), qPrintable(seen.texts.first()));
        QVERIFY(!QApplication::overrideCursor());
    }
    void captionAndHelp() {
        TempProgramFolder pf;
        // The program file of the program folder, and another one in the working folder, which
        // must not be read.
        auto programFile = [](const QString& path, const QDateTime& when) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
            // The written byte is flushed before the time is set; written later, it would give the
            // file the current time again.
            QVERIFY(f.flush());
            QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
        };
        // The two files carry different dates, so the date in the title tells which one was read:
        // 03.02.2026 belongs to the program folder.
        programFile(ProgVerz + QStringLiteral("ZELTRA6"), QDateTime(QDate(2026, 2, 3), QTime(10, 0)));
        QTemporaryDir work;
        programFile(work.filePath(QStringLiteral("ZELTRA6")), QDateTime(QDate(2019, 7, 1), QTime(10, 0)));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work.path()));
        // Goes back to the former working folder also when a failed check leaves the test early.
        // It is declared after work and so destroyed before it, which means the temporary folder
        // is no longer the current one when it is removed.
        struct Back {
            QString path;
            ~Back() { QDir::setCurrent(path); }
        } back{before};
        Window win;
        QCOMPARE(win.w.windowTitle(), QStringLiteral("ZELTRA Version ") + sys::programVersion() + QStringLiteral(" vom 03.02.2026"));
        int topic = 0;
        // The handler keeps a reference to topic, so it has to be taken out again before the test
        // ends.
        setHilfeHandler([&](int k) { topic = k; });
        testsupport::click(win.w.btnM[23]);
        QCOMPARE(topic, 1);
        // Set back to 0, so that F1 has to deliver the topic itself and the button's value is not
        // counted twice.
        topic = 0;
        QTest::keyClick(&win.w, Qt::Key_F1);
        QCOMPARE(topic, 1);
        setHilfeHandler(nullptr);
    }
    void webPicturesCopiedWhenTheyDiffer() {
        TempProgramFolder pf;
        auto write = [](const QString& path, const QByteArray& bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        auto read = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // The sources are in the program folder before the window is built, because its start does
        // the copying.
        write(ProgVerz + QStringLiteral("up.gif"), "GIF89a up");
        write(ProgVerz + QStringLiteral("down.gif"), "GIF89a down");
        Window win;
        QCOMPARE(read(HTMLVerz + QStringLiteral("up.gif")), QByteArray("GIF89a up"));
        QCOMPARE(read(HTMLVerz + QStringLiteral("down.gif")), QByteArray("GIF89a down"));
        // An equal copy is left as it is; a changed one is replaced.
        const QDateTime old(QDate(2020, 1, 1), QTime(12, 0));
        {
            // The old time serves as a mark: if the equal copy were written again, the file would
            // carry the current time. down.gif gets other bytes and so has to be replaced on the
            // next activation.
            QFile f(HTMLVerz + QStringLiteral("up.gif"));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        write(HTMLVerz + QStringLiteral("down.gif"), "GIF89a edited");
        ui::reactivate(&win.w);
        QCOMPARE(QFileInfo(HTMLVerz + QStringLiteral("up.gif")).lastModified(), old);
        QCOMPARE(read(HTMLVerz + QStringLiteral("down.gif")), QByteArray("GIF89a down"));
    }
    // A start on a full disk: the pictures of the web pages there stay as they were, the start
    // says so once, and the next activation with room copies them.
    void webPicturesOnAFullDiskStayAndTheStartSaysSo() {
        TempProgramFolder pf;
        auto write = [](const QString& path, const QByteArray& bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        auto read = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        write(ProgVerz + QStringLiteral("up.gif"), "GIF89a neu up");
        write(ProgVerz + QStringLiteral("down.gif"), "GIF89a neu down");
        // Older pictures with other bytes are already in the target folder, so the start has a
        // reason to copy both and something that it could spoil.
        write(HTMLVerz + QStringLiteral("up.gif"), "GIF89a alt up");
        write(HTMLVerz + QStringLiteral("down.gif"), "GIF89a alt down");
        prompts().setAcceptPlainMessages(true);
        // Makes the sync of a written file fail as on a full disk. It is created after the test
        // files, so that these are complete, and held by a pointer so that the fault can be ended
        // in the middle of the test.
        auto fault = std::make_unique<testsupport::FileFault>(text::FileCall::Sync, ENOSPC);
        Window win;
        QCOMPARE(read(HTMLVerz + QStringLiteral("up.gif")), QByteArray("GIF89a alt up"));
        QCOMPARE(read(HTMLVerz + QStringLiteral("down.gif")), QByteArray("GIF89a alt down"));
        // Hidden files are listed as well: nothing half written may remain beside the two old
        // pictures.
        QCOMPARE(QDir(HTMLVerz).entryList(QDir::Files | QDir::Hidden), (QStringList{"down.gif", "up.gif"}));
        const QString said =
            QStringLiteral(
                "Die Datei „%1“ konnte nicht geschrieben werden. Der Datenträger ist voll. Schaffen Sie "
                "Platz und versuchen Sie es erneut.\n\nEine vorhandene Datei dieses Namens ist "
                "unverändert.\n\nDie Webseiten zeigen die Pfeile der Tabelle erst, wenn die Bilder in "
                "den Ordner „HTML“ kopiert werden konnten.")
                .arg(QDir::toNativeSeparators(
                    QFileInfo(HTMLVerz + QStringLiteral("up.gif")).absoluteFilePath()));
        // Both pictures fail but the message comes once and names up.gif. Filtering by "gif"
        // leaves out other messages of the start.
        QCOMPARE(prompts().texts().filter(QStringLiteral("gif")), QStringList{said});
        // From here on there is room again. The next activation has to try the copy once more,
        // although the start has already reported the failure.
        fault.reset();
        ui::reactivate(&win.w);
        QCOMPARE(read(HTMLVerz + QStringLiteral("up.gif")), QByteArray("GIF89a neu up"));
        QCOMPARE(read(HTMLVerz + QStringLiteral("down.gif")), QByteArray("GIF89a neu down"));
        prompts().setAcceptPlainMessages(false);
    }
    void updateCheckShowsTheNoticeFirst() {
        TempProgramFolder pf;
        Window win;
        // Clears what the start may have said, so that a count of 1 inside the handler means the
        // notice alone.
        prompts().reset();
        prompts().expect(QStringLiteral("Stellen Sie sicher, dass eine Verbindung zum Internet besteht"), ui::Ok);
        bool noticeFirst = false;
        runner().onOpen(QStringLiteral("TIUpdate"), [&](QDialog* d) {
            QCOMPARE(QString::fromLatin1(d->metaObject()->className()), QStringLiteral("TIUpdate"));
            QVERIFY(d->isVisible());
            // Evaluated while the update window is open. Checking the count after the click could
            // not tell whether the notice came before or behind the window.
            noticeFirst = prompts().count() == 1;
        });
        testsupport::chooseMenuEntry(win.w.menuBar(), win.w.mnuUpdates);
        QCOMPARE(prompts().asked()[0].caption, QStringLiteral("Internet-Updates installieren"));
        QCOMPARE(prompts().asked()[0].icon, ui::Icon::Warning);
        QCOMPARE(runner().opened(), QStringList{QStringLiteral("TIUpdate")});
        QVERIFY(noticeFirst);
    }
    void textModuleOpensThePositionChart() {
        TempProgramFolder pf;
        testsupport::loadLeague(testsupport::LeagueBuilder(4).roundRobin().build());
        StandardTextverarbeitung = QStringLiteral("/bin/sh"); // a word processor is set: no setup at opening
        // This test builds no main window, so it fills the window table itself before the text
        // module looks up its chart.
        shell::registerWindows();
        TTextStart t;
        testsupport::showWindow(&t);
        expectWindow(QStringLiteral("TTextEntwick"), [&] { testsupport::click(t.btnEntwicklung); });
        // The table of factories is shared by the whole program run, so the entry is replaced by
        // an empty one before the test ends.
        ui::setWindowFactory(QStringLiteral("TTextEntwick"), {});
    }
};

ZELTRA_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
