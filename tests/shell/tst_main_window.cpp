#include "core/globals.h"
#include "core/init.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "shell/main_window.h"
#include "shell/shell_logic.h"
#include "shell/load_competition_window.h"
#include "platform/db/connection.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/widgets/shape_button.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QAction>
#include <QPushButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTableWidget>

using testsupport::prompts;
using testsupport::runner;
using testsupport::TempProgramFolder;

namespace {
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
    return t.asInt(QStringLiteral("IDNr"));
}

void loadPlan(int planId) {
    QVERIFY(shell::planLaden(planId));
}

int countRows(const QString& table, int planId) {
    const QString key = table == QLatin1String("PlanID") ? QStringLiteral("IDNr") : QStringLiteral("PlanID");
    db::Query q({{SpielplanVerz, table}}, QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 = ?").arg(table, key), {planId});
    q.open();
    return q.asInt(QStringLiteral("n"));
}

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

struct Window {
    TForm1 w;
    Window() { testsupport::showWindow(&w); }
};
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void noCompetitionEveryPlanButtonSaysSo_data() {
        QTest::addColumn<int>("button");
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
        QVERIFY(runner().opened().isEmpty());
        QVERIFY(!win.w.btnM[5]->isEnabled());
        QVERIFY(!win.w.btnM[12]->isEnabled());
        QVERIFY(!win.w.mnuVereinLoeschen->isEnabled());
    }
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
        prompts().setAcceptPlainMessages(true);
        testsupport::click(win.w.btnM[button]);
        QCOMPARE(win.w.lastRequestedWindow(), kind);
    }
    void leagueAndCupLoaded() {
        TempProgramFolder pf;
        const int league = testsupport::LeagueBuilder(4).roundRobin().result(1, 1, 2, QStringLiteral("2:1")).build();
        const int cup = addCup(QStringLiteral("Kreispokal"), QStringLiteral("2026/2027"));
        loadPlan(league);
        {
            Window win;
            QCOMPARE(win.w.StaffelLabel->text(), QStringLiteral("Kreisliga A"));
            QCOMPARE(win.w.SaisonLabel->text(), QStringLiteral("Spielzeit 2026/2027"));
            QVERIFY(win.w.btnM[5]->isEnabled());
            QVERIFY(win.w.btnM[12]->isEnabled());
            QVERIFY(win.w.mnuVereinLoeschen->isEnabled());
            QCOMPARE(win.w.btnM[11]->text(), QStringLiteral("Ergebnisse / Tabellen"));
            prompts().reset();
        prompts().setAcceptPlainMessages(true);
            testsupport::click(win.w.btnM[4]);
            QCOMPARE(win.w.lastRequestedWindow(), QStringLiteral("TPBStart"));
            testsupport::click(win.w.btnM[11]);
            QCOMPARE(win.w.lastRequestedWindow(), QStringLiteral("TStartErgTab"));
            testsupport::click(win.w.btnM[14]);
            QCOMPARE(win.w.lastRequestedWindow(), QStringLiteral("TBerichtStart1"));
            QCOMPARE(BerichtPlanID, league);
            QVERIFY(!BerichtDirekt);
            testsupport::click(win.w.btnM[8]);
            QCOMPARE(runner().opened().last(), QStringLiteral("TInet"));
        }
        loadPlan(cup);
        Window win;
        QCOMPARE(win.w.StaffelLabel->text(), QStringLiteral("Kreispokal"));
        QVERIFY(!win.w.btnM[5]->isEnabled());
        QVERIFY(!win.w.btnM[12]->isEnabled());
        QVERIFY(!win.w.mnuVereinLoeschen->isEnabled());
        QCOMPARE(win.w.btnM[11]->text(), QStringLiteral("Ergebnisse"));
        prompts().reset();
        prompts().setAcceptPlainMessages(true);
        testsupport::click(win.w.btnM[4]);
        QCOMPARE(win.w.lastRequestedWindow(), QStringLiteral("TPokalBearbStart"));
        testsupport::click(win.w.btnM[11]);
        QCOMPARE(win.w.lastRequestedWindow(), QStringLiteral("TPokal_Ergebnisse"));
        prompts().expect(QStringLiteral("Keine Staffel geladen"), ui::Ok);
        testsupport::click(win.w.btnM[15]);
        // A cup without results: no match reports.
        prompts().expect(QStringLiteral("Es wurden noch keine Ergebnisse erfaßt."), ui::Ok);
        testsupport::click(win.w.btnM[14]);
        QCOMPARE(prompts().last().caption, QStringLiteral("Spielberichte"));
    }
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
        db::execSql({{SpielplanVerz, QStringLiteral("Spielplan")}}, QStringLiteral("DELETE FROM Spielplan"));
        Window win;
        QCOMPARE(win.w.StaffelLabel->text(), QStringLiteral("keine Staffel / Pokalrunde geladen"));
        QCOMPARE(AktPlanID, 0);
        // Only in memory: the settings still name the league, so the check repeats.
        db::Table ini(StammVerz, QStringLiteral("Ini"));
        ini.open();
        QCOMPARE(ini.asInt(QStringLiteral("StaffelPlanID")), league);
        prompts().expect(QStringLiteral("Keine Staffel geladen"), ui::Ok);
        testsupport::click(win.w.btnM[13]);
    }
    void backupReminders_data() {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<bool>("visible");
        QTest::newRow("30 days") << 30 << false;
        QTest::newRow("31 days") << 31 << true;
        QTest::newRow("today") << 0 << false;
    }
    void backupReminders() {
        QFETCH(int, daysAgo);
        QFETCH(bool, visible);
        const QDate today(2026, 12, 15);
        const QString d = today.addDays(-daysAgo).toString(QStringLiteral("dd.MM.yyyy"));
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
        const int keep = testsupport::LeagueBuilder(4).name(QStringLiteral("Bleibt")).roundRobin().build();
        const int league = testsupport::LeagueBuilder(4).roundRobin().result(1, 1, 2, QStringLiteral("1:0")).build();
        addRowsOfPlan(league);
        addRowsOfPlan(keep);
        loadPlan(league);
        Window win;
        prompts().expect(QStringLiteral("Soll die Staffel KREISLIGA A wirklich gelöscht werden ?"), ui::Yes);
        prompts().expect(QStringLiteral("Die Staffel KREISLIGA A wurde gelöscht !\n\nFühren Sie eine Komprimierung"), ui::Ok);
        win.w.mnuStaffelLoeschen->trigger();
        QCOMPARE(prompts().asked()[0].defaultButton, ui::No);
        QCOMPARE(prompts().asked()[0].caption, QStringLiteral("Staffel löschen"));
        QCOMPARE(prompts().asked()[1].icon, ui::Icon::Warning);
        QCOMPARE(countRows(QStringLiteral("PlanID"), league), 0);
        for (const QString& t : shell::competitionRowTables()) {
            QCOMPARE(countRows(t, league), 0);
            QVERIFY2(countRows(t, keep) > 0, qPrintable(t));
        }
        QCOMPARE(AktPlanID, 0);
        QVERIFY(!win.w.mnuVereinLoeschen->isEnabled());
        db::Table ini(StammVerz, QStringLiteral("Ini"));
        ini.open();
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
            win.w.StaffelLoeschenClick();
            QFAIL("the deletion reported success");
        } catch (const db::Error&) {
        }
        QCOMPARE(countRows(QStringLiteral("PlanID"), league), 1);
        QVERIFY(countRows(QStringLiteral("Spielplan"), league) > 0);
        QCOMPARE(countRows(QStringLiteral("Tabellen"), league), 1);
        QCOMPARE(AktPlanID, league);
    }
    void settingChangedInMemoryRevertsAfterAWindow() {
        TempProgramFolder pf;
        Window win;
        const int stored = StandardHintergrund;
        StandardHintergrund = 255;
        runner().onOpen(QStringLiteral("TFrmStaffelLaden"), [](QDialog* d) { d->reject(); });
        prompts().expect(QStringLiteral("Keine Liga gespeichert !"), ui::Ok);
        testsupport::click(win.w.btnM[1]);
        QCOMPARE(runner().opened(), QStringList{QStringLiteral("TFrmStaffelLaden")});
        QCOMPARE(StandardHintergrund, stored);
    }
    void loadingWindowLoadsALeague() {
        TempProgramFolder pf;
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
            QCOMPARE(w->G->rowCount(), 2);
            QCOMPARE(w->G->item(0, 0)->text(), QStringLiteral("A-Liga"));
            QCOMPARE(w->G->item(1, 0)->text(), QStringLiteral("Bezirksliga"));
            QCOMPARE(w->G->item(1, 1)->text(), QStringLiteral("6"));
            testsupport::clickCell(w->G, w->G->model()->index(1, 0));
            QCOMPARE(AktPlanID, b);
            testsupport::click(w->btnLaden);
        });
        testsupport::click(win.w.btnM[1]);
        QCOMPARE(AktPlanID, b);
        QCOMPARE(AktStaffelname, QStringLiteral("Bezirksliga"));
        QCOMPARE(AktVereine, 6);
        QCOMPARE(AktVereinListe.size(), 7);
        QCOMPARE(win.w.StaffelLabel->text(), QStringLiteral("Bezirksliga"));
        db::Table ini(StammVerz, QStringLiteral("Ini"));
        ini.open();
        QCOMPARE(ini.asInt(QStringLiteral("StaffelPlanID")), b);
        QCOMPARE(ini.asString(QStringLiteral("Staffelname")), QStringLiteral("Bezirksliga"));
        Q_UNUSED(a);
    }
    void loadingWindowWithoutPlans() {
        TempProgramFolder pf;
        LadeModus = QLatin1Char('P');
        TFrmStaffelLaden w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Pokalrunde laden"));
        prompts().expect(QStringLiteral("Keine Pokalrunde gespeichert !"), ui::Ok);
        testsupport::showWindow(&w);
        QCOMPARE(prompts().last().caption, QStringLiteral("Pokalrunde laden"));
        QVERIFY(!w.btnLaden->isEnabled());
        QVERIFY(!w.G->isEnabled());
    }
    void archivedPlansKeepTheirSeason() {
        TempProgramFolder pf;
        const int arch = testsupport::LeagueBuilder(4).name(QStringLiteral("Archiv")).season(QStringLiteral("2027/2028")).roundRobin().build();
        db::execSql({{SpielplanVerz, QStringLiteral("PlanID")}}, QStringLiteral("UPDATE PlanID SET Archiv = ? WHERE IDNr = ?"),
                    {true, arch});
        QCOMPARE(shell::ladeSpielzeiten(QLatin1Char('S')), QStringList{QStringLiteral("2027/2028")});
        QVERIFY(shell::ladePlaene(QLatin1Char('S'), QStringLiteral("2027/2028")).isEmpty());
    }
    void planOfAnotherKindLoadsAsCup() {
        TempProgramFolder pf;
        const int id = addCup(QStringLiteral("Turnier"), QStringLiteral("2026/2027"));
        db::execSql({{SpielplanVerz, QStringLiteral("PlanID")}}, QStringLiteral("UPDATE PlanID SET PlanTyp = 'X' WHERE IDNr = ?"), {id});
        loadPlan(id);
        QCOMPARE(AktPlanTyp, QLatin1Char('P'));
    }
    void nullRepairsFillOldRows() {
        TempProgramFolder pf;
        const int league = testsupport::LeagueBuilder(4).roundRobin().build();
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
        QVERIFY(p.asBool(QStringLiteral("TorDifferenz")));
        QVERIFY(!p.isNull(QStringLiteral("Relegation")));
    }
    void orphanGamesRepairedOnceAtStart() {
        TempProgramFolder pf;
        const int league = testsupport::LeagueBuilder(4).roundRobin().build();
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
            ui::reactivate(&w);
            QCOMPARE(games(QStringLiteral("PlanID = 998")), 1);
        }
        QCOMPARE(shell::orphanGamesRepair(), 1);
        // With an empty table of competitions nothing counts as orphaned.
        db::execSql({{SpielplanVerz, QStringLiteral("PlanID")}}, QStringLiteral("DELETE FROM PlanID"));
        QCOMPARE(shell::orphanGamesRepair(), 0);
        QCOMPARE(games(QStringLiteral("PlanID = %1").arg(league)), all);
    }
    void looks_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("placement");
        QTest::addColumn<int>("direction");
        for (int d = 0; d <= 9; ++d)
            QTest::newRow(qPrintable(QStringLiteral("gradient %1").arg(d))) << 2 << 0 << d;
        for (int p = 0; p <= 2; ++p)
            QTest::newRow(qPrintable(QStringLiteral("picture %1").arg(p))) << 1 << p << 0;
    }
    void looks() {
        QFETCH(int, style);
        QFETCH(int, placement);
        QFETCH(int, direction);
        TempProgramFolder pf;
        QImage pic(40, 30, QImage::Format_RGB32);
        pic.fill(Qt::red);
        QVERIFY(pic.save(BilderVerz + QStringLiteral("hg.png")));
        IniLaden();
        StandardHintergrundStil = style;
        StandardHintergrundAnzeig = placement;
        StandardVerlaufStil = direction;
        StandardHintergrundBild = BilderVerz + QStringLiteral("hg.png");
        StandardSchaltFarbe = 0x0000FF;
        IniSpeichern();
        Window win;
        QCOMPARE(win.w.Hintergrund->style(), style);
        QCOMPARE(win.w.Hintergrund->direction(), direction);
        QVERIFY(win.w.Hintergrund->hasPicture());
        const QImage shot = win.w.Hintergrund->grab().toImage();
        QVERIFY(!shot.isNull());
        if (style == 2) {
            // The corners of a gradient differ from each other or from the centre.
            const QRgb a = shot.pixel(2, 2), b = shot.pixel(shot.width() - 3, shot.height() - 3);
            const QRgb c = shot.pixel(shot.width() / 2, shot.height() / 2);
            QVERIFY(a != b || a != c);
        }
        // An unknown style keeps the previous one.
        StandardHintergrundStil = 7;
        win.w.Farbenanzeigen();
        QCOMPARE(win.w.Hintergrund->style(), style);
        // A missing picture gives none.
        StandardHintergrundBild = BilderVerz + QStringLiteral("fehlt.png");
        win.w.Farbenanzeigen();
        QVERIFY(!win.w.Hintergrund->hasPicture());
    }
    void captionAndHelp() {
        TempProgramFolder pf;
        Window win;
        QVERIFY(win.w.windowTitle().startsWith(QStringLiteral("ZELTRA Version ")));
        QVERIFY(win.w.windowTitle().contains(QStringLiteral(" vom ")));
        int topic = 0;
        setHilfeHandler([&](int k) { topic = k; });
        testsupport::click(win.w.btnM[23]);
        QCOMPARE(topic, 1);
        topic = 0;
        QTest::keyClick(&win.w, Qt::Key_F1);
        QCOMPARE(topic, 1);
        setHilfeHandler(nullptr);
    }
    void updateCheckShowsTheNoticeFirst() {
        TempProgramFolder pf;
        Window win;
        prompts().expect(QStringLiteral("Stellen Sie sicher, dass eine Verbindung zum Internet besteht"), ui::Ok);
        prompts().reset();
        prompts().setAcceptPlainMessages(true);
        win.w.mnuUpdates->trigger();
        QCOMPARE(prompts().asked()[0].caption, QStringLiteral("Internet-Updates installieren"));
        QCOMPARE(win.w.lastRequestedWindow(), QStringLiteral("TIUpdate"));
    }
};

ZELTRA_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
