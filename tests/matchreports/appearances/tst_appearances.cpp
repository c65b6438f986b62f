// One player's appearances and the appearance grid across teams, on one season with two leagues
// of the same club, a cup and a fourth league.
#include "core/globals.h"
#include "core/value_combo.h"
#include "matchreports/appearances/appearance_grid_logic.h"
#include "matchreports/appearances/appearance_grid_window.h"
#include "matchreports/appearances/player_appearances_logic.h"
#include "matchreports/appearances/player_appearances_window.h"
#include "matchreports/registration/registration_window.h"
#include "matchreports/report/lineup_page.h"
#include "matchreports/report/report_window.h"
#include "platform/db/sql.h"
#include "platform/ui/colors.h"
#include "platform/ui/runner.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/list_box.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/playerstats_fixture.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

using testsupport::BerichtZeile;
using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {

// The numbers that aufbauen hands to the tests: plan numbers of the four competitions, the club's
// and the players' master numbers, and the match numbers.
struct Daten {
    int a = 0, b = 0, c = 0, d = 0; // Kreisliga A, Kreisliga B, Kreispokal, Kreisliga C
    int x = 0;                      // TuS Alt, first team in A, second team in B
    int adler = 0, berg = 0, czech = 0;
    // The letter names the competition and the digit the match day; a1b is the second match of TuS
    // Alt on day 1 of A.
    int a1 = 0, a2 = 0, a1b = 0, b1 = 0, c1 = 0;
};

// Enters a player in one competition's register. The pass number is made from the name, "P-Adler"
// for instance, so a test can tell it from the pass number "4711" in the master data.
void registrieren(int plan, int staff, int stamm, int spieler, const QString& name, const QString& vorname) {
    testsupport::appendRow(SpielplanVerz, "StSpieler",
                           {{"PlanID", plan},
                            {"Spielzeit", "2025/2026"},
                            {"StammNr", spieler},
                            {"VereinStamm", stamm},
                            {"VereinStaff", staff},
                            {"Name", name},
                            {"Vorname", vorname},
                            {"Passnummer", "P-" + name},
                            {"Aktiv", true}});
}

// Writes one report row for a player in a match. With `eingesetzt` false he is on the squad
// without having played. The row doesn't depend on the register, which is how Czech can appear in
// B without being registered there.
void spielt(int plan, int spiel, int spieler, int stamm, int staff, bool eingesetzt = true) {
    BerichtZeile z;
    z.planId = plan;
    z.spielNr = spiel;
    z.spielerNr = spieler;
    z.vereinStamm = stamm;
    z.vereinStaff = staff;
    z.spielzeit = "2025/2026";
    z.eingesetzt = eingesetzt;
    testsupport::berichtZeile(z);
}

// Day 1 (01.08.2026): TuS Alt plays in A (twice: against SV Berg and VfL Eck) and, as TuS Alt II,
// in B. Adler plays in both leagues that day, in A also on the squad of day 2 without playing,
// and in the cup match that has no date. Czech plays in B without being in its register.
Daten aufbauen() {
    // The order of the steps counts: the leagues yield the plan and club numbers, the match
    // numbers need the plans, and the register and report rows need all of them.
    Daten d;
    const QString saison = "2025/2026";
    LeagueBuilder a(QStringList{"TuS Alt", "SV Berg", "FC Dorf", "VfL Eck"});
    // The arguments of result are day, home team, away team and score, with teams counted from 1
    // in the list above. So (1, 4, 1) is VfL Eck against TuS Alt on day 1.
    a.name("Kreisliga A").season(saison).result(1, 1, 2, "2:1").result(1, 4, 1, "0:0").result(2, 1, 3, "1:1");
    d.a = a.build();
    d.x = a.masterNumbers()[0];
    LeagueBuilder b(QStringList{"TuS Alt II", "SV Zeh", "FC Yps", "VfB Xan"});
    b.name("Kreisliga B").season(saison).result(1, 1, 2, "1:0");
    d.b = b.build();
    // Ties "TuS Alt II" to the master record of TuS Alt. Club choices across competitions go by
    // that number and not by the team name, so A and B have a club in common.
    testsupport::stammVereinSetzen(d.b, 1, d.x);
    LeagueBuilder c(QStringList{"TuS Alt", "SC Wal"});
    c.name("Kreispokal").season(saison).result(1, 2, 1, "0:2");
    d.c = c.build();
    testsupport::stammVereinSetzen(d.c, 1, d.x);
    // The builder makes a league; this update turns it into the cup that the lists show as
    // "Pokal".
    db::execSql({{SpielplanVerz, "PlanID"}},
                "UPDATE PlanID SET PlanTyp = 'P', StaffelTyp = '0' WHERE IDNr = ?", {d.c});
    // Takes the date away from the cup match, so the tests cover a match that has to be sorted
    // without one.
    db::execSql({{SpielplanVerz, "Spielplan"}}, "UPDATE Spielplan SET DatumAngesetzt = NULL WHERE PlanID = ?",
                {d.c});
    // A competition without TuS Alt. It brings the season to four, one more than the grid can
    // evaluate together.
    LeagueBuilder e(QStringList{"FC Uhu", "SV Tal"});
    e.name("Kreisliga C").season(saison).result(1, 1, 2, "1:1");
    d.d = e.build();

    d.a1 = testsupport::spielNummer(d.a, 1, 1, 2);
    d.a1b = testsupport::spielNummer(d.a, 1, 4, 1);
    d.a2 = testsupport::spielNummer(d.a, 2, 1, 3);
    d.b1 = testsupport::spielNummer(d.b, 1, 1, 2);
    d.c1 = testsupport::spielNummer(d.c, 1, 2, 1);

    // Adler has a pass number in the master data. Berg has no first name, so his shown name must
    // come out as "Berg" without a comma.
    d.adler = testsupport::masterPlayer(d.x, "Adler", "Jan", "4711");
    d.berg = testsupport::masterPlayer(d.x, "Berg", "");
    d.czech = testsupport::masterPlayer(d.x, "Czech", "Ole");
    // Adler is registered in A, B and the cup, Berg and Czech in A alone.
    registrieren(d.a, 1, d.x, d.adler, "Adler", "Jan");
    registrieren(d.b, 1, d.x, d.adler, "Adler", "Jan");
    registrieren(d.c, 1, d.x, d.adler, "Adler", "Jan");
    registrieren(d.a, 1, d.x, d.berg, "Berg", "");
    registrieren(d.a, 1, d.x, d.czech, "Czech", "Ole");

    // Adler gets five report rows, one of them squad only: five lines in his list, four matches on
    // his printed sheet. The last row is the match of Czech in B, where he has no register entry.
    spielt(d.a, d.a1, d.adler, d.x, 1);
    spielt(d.a, d.a1b, d.adler, d.x, 1);
    spielt(d.a, d.a2, d.adler, d.x, 1, false);
    spielt(d.b, d.b1, d.adler, d.x, 1);
    spielt(d.c, d.c1, d.adler, d.x, 1);
    spielt(d.a, d.a1, d.berg, d.x, 1);
    spielt(d.a, d.a1, d.czech, d.x, 1);
    spielt(d.b, d.b1, d.czech, d.x, 1);
    return d;
}

// Competitions marked in the panel's list with Ctrl and a click, as a user adds them.
void markieren(TSpMeldUebEinsatz& w, const QList<int>& eintraege) {
    // Without Ctrl each click would replace the marks set before it.
    for (int i : eintraege)
        testsupport::clickEntry(w.LMDListeStaffel, i, 1, Qt::ControlModifier);
}

// The panel's multiple selection of `eintraege` evaluated for its first club.
void auswerten(TSpMeldUebEinsatz& w, const QList<int>& eintraege) {
    // The order matters: marking competitions fills the club list, and choosing a club there
    // enables the evaluate button. The marked competitions must share a club, or there is no entry
    // 0 to click.
    testsupport::click(w.btnMehrfach);
    markieren(w, eintraege);
    testsupport::clickEntry(w.LMDListeVereine, 0, 1);
    testsupport::click(w.btnAuswert);
}

// The legend in slot order; a slot without a competition gives an empty text.
QStringList legende(TSpMeldUebEinsatz& w) {
    return {w.Staffel1Label->text(), w.Staffel2Label->text(), w.Staffel3Label->text()};
}

// The raw entries with their fields joined by semicolons, so one comparison covers texts and
// order. The tests read a single field with part(line, field), which counts both from 0.
QStringList zeilen(widgets::ListBox* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i);
    return out;
}

} // namespace

// Each test sets up its own program folder, and those that need the season build it there. Globals
// such as AktPlanID are set before the window is constructed, because it picks its league from
// them on opening.
class TestAppearances : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so prompts expected or counted by one can't satisfy
    // another.
    void init() { prompts().reset(); }

    // The list holds every report row where the player is registered, the cup as "Pokal", the
    // undated match first with an empty date, and marks the squad-only row the print leaves out.
    void onePlayersMatchesAcrossCompetitions() {
        // Declared first and therefore destroyed last, after the windows that work on its data.
        TempProgramFolder pf;
        const Daten d = aufbauen();
        TSpMeldEinsatz w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Spielereinsätze"));
        QCOMPARE(w.SaisonListe->currentText(), QStringLiteral("2025/2026"));
        QCOMPARE(w.SaisonLabel->text(), QStringLiteral("Saison 2025/2026"));
        // All four competitions of the season, in the order in which they were built.
        QCOMPARE(w.PlanIDLabel->text(), QStringLiteral("%1, %2, %3, %4").arg(d.a).arg(d.b).arg(d.c).arg(d.d));
        testsupport::chooseEntry(w.Vereinsliste, "TuS Alt");
        QCOMPARE(w.VereinLabel->text(), QStringLiteral("TuS Alt"));
        QCOMPARE(w.SpielerListe->count(), 3);
        QCOMPARE(w.SpielerListe->itemText(1), QStringLiteral("Berg"));
        // Choosing the club also chooses its first player by name, which fills the labels and the
        // match list without another click.
        QCOMPARE(w.SpielerListe->currentText(), QStringLiteral("Adler, Jan"));
        QCOMPARE(w.NameLabel->text(), QStringLiteral("Adler, Jan"));
        // The pass number comes from the master data; the register holds "P-Adler" for him.
        QCOMPARE(w.PassNrLabel->text(), QStringLiteral("4711"));
        QCOMPARE(w.SpielerLabel->text(), QStringLiteral("Adler, Jan"));
        const auto n = [](int v) { return QString::number(v); };
        // The fields are plan, match, date, kind, competition, pairing and status. Lines go by
        // date: the undated cup match, three matches on 01.08. and the squad-only one on 08.08.
        // The pairing names the team, so B shows "TuS Alt II" although the club chosen is TuS Alt.
        QCOMPARE(zeilen(w.L),
                 (QStringList{n(d.c) + ";" + n(d.c1) + ";;Pokal;Kreispokal;SC Wal - TuS Alt;eingesetzt",
                              n(d.a) + ";" + n(d.a1) +
                                  ";01.08.2026;Meisterschaft;Kreisliga A;TuS Alt - SV Berg;eingesetzt",
                              n(d.a) + ";" + n(d.a1b) +
                                  ";01.08.2026;Meisterschaft;Kreisliga A;VfL Eck - TuS Alt;eingesetzt",
                              n(d.b) + ";" + n(d.b1) +
                                  ";01.08.2026;Meisterschaft;Kreisliga B;TuS Alt II - SV Zeh;eingesetzt",
                              n(d.a) + ";" + n(d.a2) +
                                  ";08.08.2026;Meisterschaft;Kreisliga A;TuS Alt - FC Dorf;nur im Kader"}));
        QVERIFY(w.btnDrucken->isEnabled());

        // Czech is not in the register of B: his match there is not listed.
        testsupport::chooseEntry(w.SpielerListe, "Czech, Ole");
        // He has report rows in A and in B, and the missing register entry removes the second.
        QCOMPARE(w.L->count(), 1);
        QCOMPARE(w.L->part(0, 4), QStringLiteral("Kreisliga A"));

        // A club without registered players: no player chosen, the title goes with the fields.
        QCOMPARE(w.SpielerLabel->text(), QStringLiteral("Czech, Ole"));
        // The fields still hold Czech at this point, so the empty texts below show that they are
        // cleared and not merely left unset.
        testsupport::chooseEntry(w.Vereinsliste, "SV Berg");
        QCOMPARE(w.SpielerListe->count(), 0);
        QCOMPARE(w.SpielerLabel->text(), QString());
        QCOMPARE(w.NameLabel->text(), QString());
        QCOMPARE(w.PassNrLabel->text(), QString());
        QCOMPARE(w.L->count(), 0);
        QVERIFY(!w.btnDrucken->isEnabled());
    }

    // Both windows opened from the registration list show the club chosen there, not the first
    // club by name.
    void openedOnTheRegistrationListsClub() {
        // The registration list is set to league and club first, then both windows are opened from
        // its buttons. What they show is gathered while they are open and compared at the end.
        TempProgramFolder pf;
        aufbauen();
        TSpMeldStart liste;
        testsupport::showWindow(&liste);
        ui::WindowRegistration offen("TSpMeldStart", &liste);
        testsupport::chooseEntry(liste.cmbStaffel, "Kreisliga A");
        testsupport::chooseEntry(liste.cmbVereine, "TuS Alt");
        // Makes the runner build the real windows for these two names. The empty factories set
        // after the clicks undo this for the tests that follow.
        ui::setWindowFactory("TSpMeldEinsatz", [] { return new TSpMeldEinsatz; });
        ui::setWindowFactory("TSpMeldUebEinsatz", [] { return new TSpMeldUebEinsatz; });
        QStringList gesehen;
        // The dialog can be inspected only while it is open, so the callback copies the texts out.
        // If a window doesn't open, its entries are missing from gesehen and the last comparison
        // fails.
        testsupport::runner().onOpen("TSpMeldEinsatz", [&](QDialog* dlg) {
            auto* w = qobject_cast<TSpMeldEinsatz*>(dlg);
            QVERIFY(w);
            gesehen << w->Vereinsliste->currentText() << w->VereinLabel->text()
                    << w->SpielerListe->currentText() << QString::number(w->L->count());
        });
        testsupport::runner().onOpen("TSpMeldUebEinsatz", [&](QDialog* dlg) {
            auto* w = qobject_cast<TSpMeldUebEinsatz*>(dlg);
            QVERIFY(w);
            // Cells are addressed as column, row. Column 1 holds the names and rows 0 and 1 are
            // headings, so (1, 2) is the first player.
            gesehen << w->cmbStaffel->currentText() << w->cmbVereine->currentText() << w->VereinLabel->text()
                    << w->Grid->cell(1, 2);
        });
        // The click order fixes the order in gesehen: four texts from the player window, then four
        // from the grid. The "5" is the number of Adler's lines.
        testsupport::click(liste.btnEinsatz);
        testsupport::click(liste.btnSpEinsatz);
        ui::setWindowFactory("TSpMeldEinsatz", {});
        ui::setWindowFactory("TSpMeldUebEinsatz", {});
        QCOMPARE(gesehen, (QStringList{"TuS Alt", "TuS Alt", "Adler, Jan", "5", "Kreisliga A", "TuS Alt",
                                       "TuS Alt", "Adler, Jan"}));
    }

    // The button needs a chosen line. Without one it warns and opens nothing; with one it hands
    // the match to the report window through the Bericht globals.
    void openingAListedMatchsReport() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        TSpMeldEinsatz w;
        testsupport::showWindow(&w);
        testsupport::chooseEntry(w.Vereinsliste, "TuS Alt");
        // Expected before the click, because the prompt is answered while the click is still being
        // handled.
        prompts().expect("EIN Spiel", ui::Ok);
        testsupport::click(w.btnBericht);
        QCOMPARE(prompts().last().caption, QStringLiteral("Spielbericht aufrufen"));
        QCOMPARE(prompts().last().icon, ui::Icon::Warning);
        QVERIFY(testsupport::runner().opened().isEmpty());
        testsupport::clickEntry(w.L, 3, 3);
        testsupport::click(w.btnBericht);
        QCOMPARE(testsupport::runner().opened(), QStringList{"TBerichtStart1"});
        QVERIFY(BerichtDirekt);
        QCOMPARE(BerichtPlanID, d.b);
        QCOMPARE(BerichtSpielNr, d.b1);
    }

    // "Spielbericht" opens the report on the player's club, home or away, as the list's line is.
    void reportOpensOnThePlayersClub_data() {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("seite");
        // `zeile` counts in Adler's list as onePlayersMatchesAcrossCompetitions checks it; a
        // change to the season or the sorting moves these numbers.
        QTest::newRow("cup away") << 0 << "Gast TuS Alt";
        QTest::newRow("league home") << 1 << "Heim TuS Alt";
        QTest::newRow("league away") << 2 << "Gast TuS Alt";
        // The report shows the name of the team, so the second team appears with its "II" although
        // the club chosen is TuS Alt.
        QTest::newRow("second team home") << 3 << "Heim TuS Alt II";
    }
    void reportOpensOnThePlayersClub() {
        QFETCH(int, zeile);
        QFETCH(QString, seite);
        TempProgramFolder pf;
        aufbauen();
        TSpMeldEinsatz w;
        testsupport::showWindow(&w);
        testsupport::chooseEntry(w.Vereinsliste, "TuS Alt");
        // Stays empty if the report window doesn't open, which makes the comparison at the end
        // fail.
        QString geoeffnet;
        testsupport::runner().onOpen("TBerichtStart1", [&](QDialog* dlg) {
            auto* b = qobject_cast<TBerichtStart1*>(dlg);
            QVERIFY(b);
            // A checked btnAusw stands for the away side, whose name is in V2Label; otherwise the
            // home side in V1Label counts. The lime background must be on that same label.
            const QLabel* gewaehlt = b->btnAusw->isChecked() ? b->V2Label : b->V1Label;
            QCOMPARE(gewaehlt->palette().color(QPalette::Window), ui::color(ui::clLime));
            geoeffnet = (b->btnAusw->isChecked() ? "Gast " : "Heim ") + gewaehlt->text().trimmed();
        });
        testsupport::clickEntry(w.L, zeile, 3);
        testsupport::click(w.btnBericht);
        QCOMPARE(geoeffnet, seite);
    }

    // The sheet holds the matches he played: the list's lines without the squad-only one.
    void appearanceSheetAgreesWithTheList() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        TSpMeldEinsatz w;
        testsupport::showWindow(&w);
        // Set before printing, so the report is rendered from the test's template folder.
        BerichteVerz = testsupport::reportTemplateFolder();
        testsupport::chooseEntry(w.Vereinsliste, "TuS Alt");
        testsupport::click(w.btnDrucken);
        // The first button only opens the print panel; DruckButton prints, and the panel is closed
        // again afterwards.
        QVERIFY(w.DruckPanel->isVisible());
        // Switches the legend off. The formula "Legende" must then be 0 and the legend section of
        // the rendered sheet empty.
        testsupport::click(w.LegendeCheck);
        QVERIFY(!w.LegendeCheck->isChecked());
        // Takes the place of the print preview: it keeps the request, for checking the formulas,
        // and the rendered document, for checking the texts.
        testsupport::RenderingRunner rr;
        testsupport::click(w.DruckButton);
        QCOMPARE(rr.requests.size(), 1);
        const report::Request& r = rr.requests.first();
        QCOMPARE(r.windowTitle, QStringLiteral("Spielereinsätze"));
        QVERIFY(!r.printSetupButton);
        QCOMPARE(r.main.tables.value(0).path, SpielplanVerz);
        // Text formulas are passed as quoted literals, so the quotation marks belong to the
        // expected value; numbers such as that of "Legende" have none.
        QCOMPARE(r.formula("Titel"), QStringLiteral("\"Spielereinsätze  2025/2026\""));
        QCOMPARE(r.formula("Legende"), QStringLiteral("0"));
        QCOMPARE(r.formula("SpielerName"), QStringLiteral("\"Adler\""));
        QCOMPARE(r.formula("SpielerPassNr"), QStringLiteral("\"4711\""));
        QCOMPARE(r.formula("Verein"), QStringLiteral("\"TuS Alt\""));
        // Only the start of the selection is compared. Its condition on Eingesetzt leaves out the
        // match against FC Dorf, which the window lists as "nur im Kader".
        QVERIFY(r.main.selection->startsWith(
            QStringLiteral("({Bericht.SpielerNr} = %1)  AND ({PlanId.Spielzeit} = \"2025/2026\")  AND "
                           "({Bericht.Eingesetzt} = True)")
                .arg(d.adler)));
        const QStringList texte = testsupport::sectionTexts(rr.docs.first(), "einsatz");
        QCOMPARE(texte.count("Kreisliga A"), 2);
        QCOMPARE(texte.count("Kreisliga B"), 1);
        QCOMPARE(texte.count("Kreispokal"), 1);
        QVERIFY(!texte.contains("TuS Alt - FC Dorf"));
        QVERIFY(texte.contains("TuS Alt II - SV Zeh"));
        // Two matches in A, one in B and one in the cup make four, against five lines in the
        // window.
        QVERIFY(testsupport::sectionTexts(rr.docs.first(), "summe").contains("4 Einsätze"));
        QVERIFY(testsupport::sectionTexts(rr.docs.first(), "legende").isEmpty());
        QVERIFY(!w.DruckPanel->isVisible());
    }

    void sheetRefusedWithoutMasterRecord() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        // Deletes only the master record. Register entry and report rows remain, so Adler can
        // still be chosen and his matches are still listed, but name and pass number can't be
        // found.
        db::execSql({{StammVerz, "Spieler"}}, "DELETE FROM Spieler WHERE LfdNr = ?", {d.adler});
        TSpMeldEinsatz w;
        // Selects Adler as the first player, so the empty labels are checked right after the
        // choice of the club, before another player has filled them.
        testsupport::chooseEntry(w.Vereinsliste, "TuS Alt");
        QCOMPARE(w.NameLabel->text(), QString());
        QCOMPARE(w.SpielerLabel->text(), QString());
        // From a player with master record to one without: no field keeps the first one's name.
        testsupport::chooseEntry(w.SpielerListe, "Berg");
        QCOMPARE(w.SpielerLabel->text(), QStringLiteral("Berg"));
        testsupport::chooseEntry(w.SpielerListe, "Adler, Jan");
        QCOMPARE(w.SpielerLabel->text(), QString());
        QCOMPARE(w.NameLabel->text(), QString());
        QCOMPARE(w.L->count(), 5); // still listed
        testsupport::RenderingRunner rr;
        // The message appears on DruckButton, after the panel has opened. No request may reach the
        // runner.
        prompts().expect("nicht gefunden", ui::Ok);
        testsupport::showWindow(&w);
        testsupport::click(w.btnDrucken);
        testsupport::click(w.DruckButton);
        QCOMPARE(prompts().last().text,
                 QStringLiteral(
                     "Der Spieler konnte in den Stammdaten nicht gefunden werden.\n\nEin Ausdruck ist nicht "
                     "möglich."));
        QVERIFY(rr.requests.isEmpty());
    }

    void blankRegistrationForm() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        TSpMeldEinsatz w;
        BerichteVerz = testsupport::reportTemplateFolder();
        testsupport::chooseEntry(w.Vereinsliste, "TuS Alt");
        // The form is printed directly by its button, without the panel that the appearance sheet
        // goes through.
        testsupport::RenderingRunner rr;
        testsupport::click(w.btnLeerDrucken);
        QCOMPARE(rr.requests.size(), 1);
        const report::Request& r = rr.requests.first();
        QCOMPARE(r.windowTitle, QStringLiteral("MeldeListe"));
        QCOMPARE(r.main.tables.value(0).name, QStringLiteral("StSpieler.DB"));
        // With plan number 0 the sheet carries the club in its title but no registered player,
        // although three are entered for this club.
        QCOMPARE(r.formula("PlanID"), QStringLiteral("0"));
        QCOMPARE(r.formula("VStamm"), QString::number(d.x));
        QCOMPARE(r.formula("Titel1"), QStringLiteral("\"MeldeListe - TuS Alt - Spielzeit 2025/2026\""));
        QCOMPARE(rr.docs.first().pageCount(), 1);
        const QStringList texte = rr.docs.first().pages[0].texts();
        QVERIFY(texte.contains("MeldeListe - TuS Alt - Spielzeit 2025/2026"));
        QVERIFY(texte.contains("Unterschrift"));
        QVERIFY(texte.contains("25"));
        QVERIFY(!texte.contains("Adler")); // blank
    }

    // In an empty program folder both windows must open with empty lists and without a prompt or a
    // choice to fall back on.
    void noCompetitionAtAll() {
        TempProgramFolder pf;
        TSpMeldEinsatz w;
        QCOMPARE(w.SaisonListe->count(), 0);
        QCOMPARE(w.Vereinsliste->count(), 0);
        QCOMPARE(w.SpielerListe->count(), 0);
        QCOMPARE(w.L->count(), 0);
        QVERIFY(!w.btnDrucken->isEnabled());
        TSpMeldUebEinsatz g;
        QCOMPARE(g.cmbStaffel->count(), 0);
        // Three players give five rows elsewhere, two of them headings. Three rows are therefore
        // the headings and one row without a player.
        QCOMPARE(g.Grid->rowCount(), 3);
    }

    // Single selection: the loaded league, yellow marks whose text does not show; two matches of
    // one league on one day give one mark; the squad-only day none.
    void gridOfOneCompetition() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        // The grid window opens on this league without a choice in its box.
        AktPlanID = d.a;
        TSpMeldUebEinsatz w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Übersicht Spielereinsätze"));
        QCOMPARE(w.cmbStaffel->currentText(), QStringLiteral("Kreisliga A"));
        QCOMPARE(AktStaffelname, QStringLiteral("Kreisliga A"));
        testsupport::chooseEntry(w.cmbVereine, "TuS Alt");
        QCOMPARE(w.VereinLabel->text(), QStringLiteral("TuS Alt"));
        QCOMPARE(w.Staffel1Label->text(), QStringLiteral("Kreisliga A"));
        QVERIFY(!w.LblMehrfach->isVisible());
        widgets::Grid* g = w.Grid;
        // Two heading rows and three players. The columns are three leading ones followed by one
        // for each match day, here 01.08. and 08.08.
        QCOMPARE(g->rowCount(), 5);
        QCOMPARE(g->colCount(), 5);
        QCOMPARE(g->colTexts(1).mid(2), (QStringList{"Adler, Jan", "Berg", "Czech, Ole"}));
        // Row 0 of a day column holds the short date and row 1 the full one.
        QCOMPARE(g->cell(3, 0), QStringLiteral("01.08."));
        QCOMPARE(g->cell(4, 1), QStringLiteral("08.08.2026"));
        // The text is the number of the competition's slot and not a count of matches: Adler
        // played a1 and a1b on this day and the cell still reads "1".
        QCOMPARE(g->cell(3, 2), QStringLiteral("1"));
        QCOMPARE(g->cellColor(3, 2), ui::color(ui::clYellow));
        // Letters in the colour of the cell hide the number while it stays readable through
        // cell().
        QCOMPARE(g->cellFontColor(3, 2), ui::color(ui::clYellow));
        QCOMPARE(g->cell(4, 2), QString()); // squad only
        QCOMPARE(g->cellColor(4, 2), ui::color(15400169));
        QCOMPARE(g->cell(3, 3), QStringLiteral("1"));
        QCOMPARE(g->colWidth(1), 167);
    }

    // Adler's entry in Kreisliga A, his first, names him "Zander, Anton"; Kreisliga B's "Adler,
    // Jan". Over both competitions each list shows him once, under his first named entry, never a
    // name of one entry with the first name of the other.
    void playerNamedByOneRegisterEntry() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        // Changes the entry in A alone. A list that mixed the two entries would show "Zander, Jan"
        // or "Adler, Anton".
        db::execSql(
            {{SpielplanVerz, "StSpieler"}},
            "UPDATE StSpieler SET Name = 'Zander', Vorname = 'Anton' WHERE PlanID = ? AND StammNr = ?",
            {d.a, d.adler});
        // Three slots as in the window, where 0 stands for an unused one.
        const int beide[3] = {d.a, d.b, 0};
        QStringList raster;
        for (const uebersicht::Spieler& s : uebersicht::mehrfach(d.x, beide).spieler)
            raster << s.text;
        // Sorted by the name that is shown, so Adler moves behind Czech as "Zander, Anton".
        QCOMPARE(raster, (QStringList{"Berg", "Czech, Ole", "Zander, Anton"}));
        QStringList einzeln;
        for (const uebersicht::Spieler& s : uebersicht::einzel(d.b, 1).spieler)
            einzeln << s.text;
        // Czech is missing here, because he played in B without being registered there.
        QCOMPARE(einzeln, QStringList{"Adler, Jan"}); // the register of Kreisliga B alone
        QStringList liste;
        // The player list of the other window has its own query and must settle on the same entry.
        for (const einsatz::Spieler& s : einsatz::spieler({d.a, d.b}, d.x))
            liste << s.text;
        QCOMPARE(liste, (QStringList{"Berg", "Czech, Ole", "Zander, Anton"}));
    }

    // Two leagues of TuS Alt: Adler and Czech played for both on 01.08.; the cell is red, reads
    // 1+2, carries the warning, and the print record holds the same text.
    void multipleSelectionMarksTwoTeamsOnOneDay() {
        // Follows one evaluation from the marks in the panel to the grid, then to the EinsatzTemp
        // table and the rendered page, so that all of them can be compared.
        TempProgramFolder pf;
        const Daten d = aufbauen();
        AktPlanID = d.a;
        TSpMeldUebEinsatz w;
        testsupport::showWindow(&w);
        BerichteVerz = testsupport::reportTemplateFolder();
        testsupport::click(w.btnMehrfach);
        QCOMPARE(w.Panel1->text(), QStringLiteral("Staffeln / Pokal  -  Spielzeit 2025/2026"));
        QCOMPARE(w.LMDListeStaffel->count(), 4);
        QCOMPARE(w.LMDListeStaffel->part(0, 1), QStringLiteral("Kreisliga A"));
        QCOMPARE(w.LMDListeStaffel->part(1, 1), QStringLiteral("Kreisliga B"));
        markieren(w, {0, 1});
        // Only clubs that take part in each marked competition are offered. TuS Alt is in both,
        // since the second team in B belongs to the same master record.
        QCOMPARE(w.LMDListeVereine->count(), 1);
        QCOMPARE(w.LMDListeVereine->part(0, 1), QStringLiteral("TuS Alt"));
        QVERIFY(!w.btnAuswert->isEnabled());
        testsupport::clickEntry(w.LMDListeVereine, 0, 1);
        QVERIFY(w.btnAuswert->isEnabled());
        testsupport::click(w.btnAuswert);
        // Slots take the plan numbers in list order, and the numbers in the cells refer to them: 1
        // is Kreisliga A, 2 is Kreisliga B. An unused slot is 0.
        QCOMPARE(w.slot(0), d.a);
        QCOMPARE(w.slot(1), d.b);
        QCOMPARE(w.slot(2), 0);
        QCOMPARE(w.Staffel2Label->text(), QStringLiteral("Kreisliga B"));
        QVERIFY(!w.MehrfachPanel->isVisible());
        widgets::Grid* g = w.Grid;
        QCOMPARE(g->colTexts(1).mid(2), (QStringList{"Adler, Jan", "Berg", "Czech, Ole"}));
        QCOMPARE(g->cell(3, 0), QStringLiteral("01.08."));
        // Adler played for slot 1 and slot 2 on this day. Two matches within one league wouldn't
        // do it, as his second match in A shows: it adds nothing to the text.
        QCOMPARE(g->cell(3, 2), QStringLiteral("1+2"));
        QCOMPARE(g->cellColor(3, 2), ui::color(ui::clRed));
        QCOMPARE(
            g->cellHint(3, 2),
            QStringLiteral("Der Spieler wurde an diesem Tag in verschiedenen Mannschaften eingesetzt !!!"));
        QCOMPARE(g->cell(3, 3), QStringLiteral("1"));
        QCOMPARE(g->cellColor(3, 3), ui::color(ui::clYellow));
        // With several competitions the number has to be read, so it is black here and not hidden
        // in yellow as in the single selection.
        QCOMPARE(g->cellFontColor(3, 3), QColor(Qt::black));
        QCOMPARE(g->cellHint(3, 3), QStringLiteral("Kreisliga A"));
        // The grid counts the match of Czech in B although he isn't in its register; being
        // registered in A is enough to give him a row. The player window leaves that match out.
        QCOMPARE(g->cell(3, 4), QStringLiteral("1+2"));

        testsupport::RenderingRunner rr;
        testsupport::click(w.btnDrucken);
        // Printing fills this table; rowid gives the order in which the rows were written.
        db::Query q({{TempVerz, "EinsatzTemp"}}, "SELECT * FROM EinsatzTemp ORDER BY rowid");
        q.open();
        QStringList satz;
        for (; !q.eof(); q.next())
            satz << q.asString("Spieler") + "|" + q.asDate("DatText").toString("dd.MM.yyyy") + "|" +
                        q.asString("Auswert");
        // One row for each player and day with an appearance. 08.08. gives none, since Adler was
        // only on the squad that day.
        QCOMPARE(satz, (QStringList{"Adler, Jan|01.08.2026|1+2", "Berg|01.08.2026|1",
                                    "Czech, Ole|01.08.2026|1+2"}));
        QCOMPARE(rr.requests.size(), 1);
        QCOMPARE(rr.requests.first().formula("Staffel2"), QStringLiteral("\"Kreisliga B\""));
        QCOMPARE(rr.requests.first().formula("Saison"), QStringLiteral("\"Spielzeit : 2025/2026\""));
        QCOMPARE(rr.requests.first().handedOnPath, TempVerz);
        const QStringList texte = testsupport::sectionTexts(rr.docs.first(), "raster");
        QVERIFY(texte.contains("01.08."));
        // One each for Adler and Czech; Berg has a plain "1".
        QCOMPARE(texte.count("1+2"), 2);
        // The print adds the pass number of the register, where the player window shows "4711"
        // from the master data.
        QVERIFY(texte.contains("Adler, Jan (P-Adler)"));
    }

    // However the user marks competitions, a fourth is refused with the message and the three
    // marked before stay marked; "auswerten" evaluates exactly the marked ones.
    void atMostThreeCompetitions_data() {
        // `weg` names the way of marking, `vorher` the entries marked first and `nachher` those
        // that must be marked in the end. Entries count from 0, and the season has four.
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QList<int>>("vorher");
        QTest::addColumn<bool>("abgelehnt");
        QTest::addColumn<QList<int>>("nachher");
        QTest::newRow("Strg+Klick als vierte")
            << "strg" << QList<int>{0, 1, 3} << true << QList<int>{0, 1, 3};
        // The range from 0 to 3 would mark four entries. It is refused as a whole and not cut to
        // three, so only entry 0 stays marked.
        QTest::newRow("Umschalt+Klick über vier") << "umschalt" << QList<int>{0} << true << QList<int>{0};
        // The range from 1 to 2 marks two entries, within the limit, and must pass without a
        // message.
        QTest::newRow("Umschalt+Klick über drei")
            << "umschalt2" << QList<int>{1} << false << QList<int>{1, 2};
        // Ctrl+A would mark all four and must bring back the three marked before.
        QTest::newRow("Strg+A") << "alle" << QList<int>{0, 1, 3} << true << QList<int>{0, 1, 3};
    }
    void atMostThreeCompetitions() {
        QFETCH(QString, weg);
        QFETCH(QList<int>, vorher);
        QFETCH(bool, abgelehnt);
        QFETCH(QList<int>, nachher);
        TempProgramFolder pf;
        aufbauen();
        TSpMeldUebEinsatz w;
        w.resize(1024, 768);
        testsupport::showWindow(&w);
        testsupport::click(w.btnMehrfach);
        markieren(w, vorher);
        // Has to be announced before the marking, which raises the message while the click or key
        // is being handled.
        if (abgelehnt) prompts().expect("maximal 3", ui::Ok);
        if (weg == "strg")
            testsupport::clickEntry(w.LMDListeStaffel, 2, 1, Qt::ControlModifier);
        else if (weg == "umschalt")
            testsupport::clickEntry(w.LMDListeStaffel, 3, 1, Qt::ShiftModifier);
        else if (weg == "umschalt2")
            testsupport::clickEntry(w.LMDListeStaffel, 2, 1, Qt::ShiftModifier);
        else
            QTest::keyClick(w.LMDListeStaffel, Qt::Key_A, Qt::ControlModifier);
        if (abgelehnt) {
            // Exactly one message: putting the earlier marks back must not raise a second.
            QCOMPARE(prompts().count(), 1);
            QCOMPARE(prompts().last().text,
                     QStringLiteral("Es können maximal 3 Staffeln / Pokalwettbewerbe ausgewählt werden!"));
            QCOMPARE(prompts().last().caption, QStringLiteral("Mehrfach-Auswahl"));
            QCOMPARE(prompts().last().icon, ui::Icon::Error);
        } else {
            QCOMPARE(prompts().count(), 0);
        }
        QCOMPARE(w.LMDListeStaffel->selectedItemIndexes(), nachher);
        if (w.LMDListeVereine->count() == 0) return; // no club takes part in all of them
        testsupport::clickEntry(w.LMDListeVereine, 0, 1);
        testsupport::click(w.btnAuswert);
        QStringList erwartet;
        // Legend and slots must follow the marks in list order, the rest being empty or 0. For
        // `nachher` {0} that is "Kreisliga A" and two empty texts.
        for (int i = 0; i < 3; ++i)
            erwartet << (i < nachher.size() ? w.LMDListeStaffel->part(nachher[i], 1) : QString());
        QCOMPARE(legende(w), erwartet);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(w.slot(i), i < nachher.size() ? w.LMDListeStaffel->part(nachher[i], 0).toInt() : 0);
    }

    // The print names the competitions the grid shows, also when the panel was closed after
    // other competitions were marked; the window's legend does the same.
    void printShowsWhatTheGridShows() {
        // Two rounds of the same check, one from the single selection and one after an evaluation.
        // Marks in the panel count only once they are evaluated; closing the panel drops them for
        // legend and print.
        TempProgramFolder pf;
        const Daten d = aufbauen();
        AktPlanID = d.a;
        BerichteVerz = testsupport::reportTemplateFolder();
        TSpMeldUebEinsatz w;
        w.resize(1024, 768);
        testsupport::showWindow(&w);
        testsupport::RenderingRunner rr;
        // Single selection, then Kreisliga B marked in the panel and the panel closed.
        testsupport::click(w.btnMehrfach);
        markieren(w, {1});
        // Closes the panel without evaluating the marks.
        testsupport::click(w.LMDShapeButton1);
        QCOMPARE(legende(w), (QStringList{"Kreisliga A", "", ""}));
        testsupport::click(w.btnDrucken);
        // last() is the print just made, because the same runner collects the requests of both
        // rounds.
        QCOMPARE(rr.requests.last().formula("Staffel1"), QStringLiteral("\"Kreisliga A\""));
        QCOMPARE(rr.requests.last().formula("Staffel2"), QStringLiteral("\"\""));
        // Had the mark on Kreisliga B been used, Adler and Czech would show "1+2" for 01.08.
        QVERIFY(!testsupport::sectionTexts(rr.docs.last(), "raster").contains("1+2"));

        // Two evaluated, then a third marked without "auswerten".
        auswerten(w, {0, 1});
        testsupport::click(w.btnMehrfach);
        // A different choice from the one evaluated. The legend and the print below must still
        // name A and B and leave the third slot empty.
        markieren(w, {0, 3});
        testsupport::click(w.LMDShapeButton1);
        QCOMPARE(legende(w), (QStringList{"Kreisliga A", "Kreisliga B", ""}));
        testsupport::click(w.btnDrucken);
        QCOMPARE(rr.requests.last().formula("Staffel1"), QStringLiteral("\"Kreisliga A\""));
        QCOMPARE(rr.requests.last().formula("Staffel2"), QStringLiteral("\"Kreisliga B\""));
        QCOMPARE(rr.requests.last().formula("Staffel3"), QStringLiteral("\"\""));
        // The contents agree with the legend too: Adler and Czech are still marked for both
        // leagues.
        QCOMPARE(testsupport::sectionTexts(rr.docs.last(), "raster").count("1+2"), 2);
    }

    // The print lists every player the grid lists, those without appearances too, in a font
    // that can be read.
    void printListsEveryPlayerOfTheGrid() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        // A fourth player, registered in A and on the squad but without an appearance, so his row
        // in the grid has no mark to carry him into the print.
        const int dorn = testsupport::masterPlayer(d.x, "Dorn", "Max");
        registrieren(d.a, 1, d.x, dorn, "Dorn", "Max");
        spielt(d.a, d.a1, dorn, d.x, 1, false); // in the squad, not played
        AktPlanID = d.a;
        BerichteVerz = testsupport::reportTemplateFolder();
        TSpMeldUebEinsatz w;
        testsupport::chooseEntry(w.cmbVereine, "TuS Alt");
        // Skips the two heading rows. The names of the grid itself are the yardstick for the
        // print, so the check also covers players added to the season later.
        const QStringList imRaster = w.Grid->colTexts(1).mid(2);
        QVERIFY(imRaster.contains("Dorn, Max"));
        testsupport::RenderingRunner rr;
        testsupport::click(w.btnDrucken);
        const QStringList texte = testsupport::sectionTexts(rr.docs.last(), "raster");
        for (const QString& spieler : imRaster)
            QVERIFY2(std::any_of(texte.begin(), texte.end(),
                                 [&](const QString& t) { return t.startsWith(spieler); }),
                     qPrintable(spieler + ": " + texte.join(" | ")));
        // Goes through all pages, as small letters could otherwise be overlooked on a later one.
        // Only items of the grid section are held to the minimum size.
        for (const report::RenderPage& p : rr.docs.last().pages)
            for (const report::RenderItem& i : p.items)
                if (i.section == "raster") QVERIFY2(i.font.size >= 6.5, qPrintable(i.text));
    }

    // A name of 30 characters with a first name of 20 reaches the print whole.
    void longNameReachesThePrint() {
        TempProgramFolder pf;
        const Daten d = aufbauen();
        // The "x" added below brings the name to 30 characters. With ", " and the first name of 20
        // the whole text has 52.
        const QString name = "Schwarzenberger-Hohenlindenau"; // 29
        const QString vorname = "Maximilian-Friedrich";       // 20
        const int lang = testsupport::masterPlayer(d.x, name + "x", vorname);
        registrieren(d.a, 1, d.x, lang, name + "x", vorname);
        spielt(d.a, d.a1, lang, d.x, 1);
        AktPlanID = d.a;
        BerichteVerz = testsupport::reportTemplateFolder();
        TSpMeldUebEinsatz w;
        testsupport::chooseEntry(w.cmbVereine, "TuS Alt");
        testsupport::RenderingRunner rr;
        testsupport::click(w.btnDrucken);
        const QString ganz = name + "x, " + vorname;
        QCOMPARE(ganz.size(), 52);
        // Reads the table first and the page afterwards, so a failure tells whether the name was
        // cut when it was stored or when it was rendered. Only this player's name begins with
        // "Schw".
        db::Query q({{TempVerz, "EinsatzTemp"}},
                    "SELECT Spieler FROM EinsatzTemp WHERE Spieler LIKE 'Schw%'");
        q.open();
        QCOMPARE(q.asString("Spieler"), ganz);
        const QStringList texte = testsupport::sectionTexts(rr.docs.last(), "raster");
        QVERIFY2(
            std::any_of(texte.begin(), texte.end(), [&](const QString& t) { return t.startsWith(ganz); }),
            qPrintable(texte.join(" | ")));
    }

    // Saves pictures for looking at and compares nothing. It is skipped unless ZELTRA_GRAB_DIR
    // names a folder to put them in.
    void gridGrab() {
        if (qEnvironmentVariableIsEmpty("ZELTRA_GRAB_DIR")) QSKIP("only when looking at it");
        TempProgramFolder pf;
        const Daten d = aufbauen();
        AktPlanID = d.a;
        TSpMeldUebEinsatz w;
        w.resize(1024, 768);
        testsupport::showWindow(&w);
        // Three competitions fill all slots, so the picture shows the complete legend.
        auswerten(w, {0, 1, 3});
        QCoreApplication::processEvents();
        w.grab().save(qEnvironmentVariable("ZELTRA_GRAB_DIR") + "/raster.png");
        TSpMeldEinsatz e;
        testsupport::chooseEntry(e.Vereinsliste, "TuS Alt");
        e.resize(960, 420);
        e.show();
        QCoreApplication::processEvents();
        e.grab().save(qEnvironmentVariable("ZELTRA_GRAB_DIR") + "/einsaetze.png");
        BerichteVerz = testsupport::reportTemplateFolder();
        // Collects the prints of the grid, the appearance sheet and the blank form in this order,
        // which also numbers the files: druck0.png is the grid.
        testsupport::RenderingRunner rr;
        testsupport::click(w.btnDrucken);
        testsupport::showWindow(&e);
        testsupport::click(e.btnDrucken);
        testsupport::click(e.DruckButton);
        testsupport::click(e.btnLeerDrucken);
        for (int i = 0; i < rr.docs.size(); ++i) {
            const report::RenderPage& page = rr.docs[i].pages[0];
            // Three pixels for each unit of the page size. The factor must be the same as the one
            // given to paintPage, or the drawing won't fit the image.
            QImage img(int(page.size.width() * 3), int(page.size.height() * 3), QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter painter(&img);
            report::paintPage(painter, page, 3);
            // The painter must let go of the image before it is saved.
            painter.end();
            img.save(qEnvironmentVariable("ZELTRA_GRAB_DIR") + QStringLiteral("/druck%1.png").arg(i));
        }
    }
};

ZELTRA_TEST_MAIN(TestAppearances)
#include "tst_appearances.moc"
