// The schedule wizard's cup pages, the editing of a stored league, the plan copy and the rename
// dialogs, driven offscreen through their controls, with the rows they write.
#include "core/competition/match_length.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/value_combo.h"
#include "matchreports/report/substitutions_logic.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/ui/colors.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/list_box.h"
#include "schedule/wizard/duplicate_name_dialog.h"
#include "schedule/wizard/edit_league_dialog.h"
#include "schedule/wizard/wizard_calendar.h"
#include "schedule/wizard/wizard_save.h"
#include "schedule/wizard/wizard_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/master_data.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_main.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

using testsupport::addClubs;
using testsupport::click;
using testsupport::prompts;
using testsupport::runner;
using testsupport::TempProgramFolder;

namespace {

// Tests get a club's master number by name instead of assuming what number addClubs gave it. The
// club must have been added before, and its name must be unique in Vereine.
int stammNr(const QString& name) {
    db::Query q({{StammVerz, "Vereine"}}, "SELECT VLfdNr FROM Vereine WHERE VereinName = ?", {name});
    q.open();
    return q.asInt("VLfdNr");
}

// Table and condition are put into the SQL text as they are, values belong in params, one for each
// question mark. The table is also named in the list given to the query, so it counts in one table
// at a time. A condition of "1 = 1" counts every row.
int count(const QString& table, const QString& where, const QVariantList& params = {}) {
    db::Query q({{SpielplanVerz, table}},
                QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(table, where), params);
    q.open();
    return q.asInt("n");
}

// Part is the column of an entry whose texts are separated by semicolons. The first match wins,
// and -1 means not found, which callers pass on to a click unless they check it.
int rowOf(widgets::ListBox* l, const QString& name, int part = 0) {
    for (int i = 0; i < l->count(); ++i)
        if (l->part(i, part) == name) return i;
    return -1;
}

// QVERIFY in a helper leaves only the helper: the test is marked as failed, but its caller goes on
// with the next line.
void dblEntry(widgets::ListBox* l, int i) {
    QVERIFY(i >= 0 && i < l->count());
    testsupport::doubleClickCell(l, l->model()->index(i, 0));
}

// A stored standard league of the given clubs (4: every pairing; more: the first two days only),
// season 2004/2005, days at 13:00 from 14.08.2004 on; game 1 has a result (2:1) when asked.
// "Spielplan bearbeiten" taking up the league the dialog offers first, by "weiter".
void ersteLigaBearbeiten(TfrmErstStart& w) {
    // The answer must be registered before the click, because the click does not return until the
    // dialog has been closed.
    runner().onOpen("TfrmErstellenBearbeiten",
                    [](QDialog* d) { click(qobject_cast<TfrmErstellenBearbeiten*>(d)->btnWeiter); });
    click(w.btnLigaBearbeiten);
}

// Goes through LigaSpeichern like the wizard itself, so the rows have the form a real save gives
// them. Whatever the number of clubs, the plan is six days of two games among the first four, so
// the list needs at least four names, and each of them must be in the master data. Returns the new
// plan's number.
int storedLeague(const QStringList& clubs, const QString& name, bool result) {
    LigaDaten d;
    d.Bezeichnung = name;
    d.Spielzeit = "2004/2005";
    d.Vereine = int(clubs.size());
    d.StaffelTyp = QLatin1Char('S');
    d.Aufsteiger = 1;
    d.Absteiger = 2;
    d.Spieldauer = 80;
    // StaffNr counts from 1 in list order; the pairings below use these numbers, which is why they
    // are reduced by 1 to index clubs.
    for (int i = 0; i < clubs.size(); ++i)
        d.VereinListe << EVereine{i + 1, stammNr(clubs[i]), clubs[i], 0};
    // Each of the 12 ordered pairs of four clubs occurs once. Days 4 to 6 repeat days 1 to 3 with
    // home and away exchanged.
    const int pairs[6][2][2] = {{{1, 2}, {3, 4}}, {{1, 3}, {4, 2}}, {{4, 1}, {2, 3}},
                                {{2, 1}, {4, 3}}, {{3, 1}, {2, 4}}, {{1, 4}, {3, 2}}};
    int nr = 0;
    for (int day = 0; day < 6; ++day)
        for (int g = 0; g < 2; ++g) {
            PlanZeile z;
            // Numbers run on through the days: day 1 has games 1 and 2, day 2 has 3 and 4, day 6
            // has 11 and 12. The tests find games by these numbers.
            z.SpielNr = ++nr;
            z.Spieltag = day + 1;
            z.Verein1 = pairs[day][g][0];
            z.Verein2 = pairs[day][g][1];
            z.Name1 = clubs[z.Verein1 - 1];
            z.Name2 = clubs[z.Verein2 - 1];
            z.Stamm1 = stammNr(z.Name1);
            z.Stamm2 = stammNr(z.Name2);
            d.Plan << z;
        }
    // Must agree with the plan built above: 6 days of 2 games are 12. A change to the pairings has
    // to be carried over here.
    d.Spieltage = 6;
    d.SpieleGesamt = 12;
    d.ErfassteSpiele = 12;
    // One week apart, so day 2 is 21.08., day 3 is 28.08. and day 6 is 18.09.2004.
    for (int day = 0; day < 6; ++day)
        d.Termine << TerminZeile{QStringLiteral("%1. Spieltag").arg(day + 1),
                                 QDate(2004, 8, 14).addDays(7 * day), "13:00"};
    const int plan = LigaSpeichern(d);
    // The result is written straight into the game row, with the points 3:0 and the goals for and
    // against of both sides. This statement touches no other table, so tests that look at the
    // standings depend on a later computation.
    if (result)
        db::execSql({{SpielplanVerz, "Spielplan"}},
                    "UPDATE Spielplan SET ToreV1 = 2, ToreV2 = 1, PktV1 = 3, PktV2 = 0, ToreV1Wert = 2, "
                    "GToreV1Wert = 1, ToreV2Wert = 1, GToreV2Wert = 2 WHERE PlanID = ? AND SpielNr = 1",
                    {plan});
    return plan;
}

// Four of them form the stored league, the fifth, Eintracht, stays free as the club to be added.
// They are in alphabetical order, so StaffNr 1 is Adler and 4 is Dynamo.
const QStringList kClubs{"Adler", "Borussia", "Concordia", "Dynamo", "Eintracht"};

} // namespace

// Each test builds its own program folder where tables are needed, opens the window and acts
// through its controls. Prompts and dialogs are answered by entries queued beforehand, so an
// expect or onOpen has to stand before the click that leads to it. Afterwards the stored rows are
// read back with count or a query.
class TestWizardBearbeiten : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and each data row, so prompts left over from one
    // run cannot answer those of the next.
    void init() { prompts().reset(); }
    void renameDialog();
    void cupCreatedThroughTheWindow();
    void cupParticipantsFromAStoredPlan();
    void cupDatesFollowTheRounds();
    void editDialogLimitsAndRename();
    void editedLeagueSaved();
    void editedLeagueNewMatchLength_data();
    void editedLeagueNewMatchLength();
    void removedGameLeavesNoPendingStandings();
    void noOtherLeagueWhileEditing();
    void editedLeagueKeepsItsClubs();
    void deletedDayKeepsDatesWithTheirDays();
    void editCancelledStartsANewPlan();
    void planCopy_data();
    void planCopy();
    void planCopyNeedsANewName();
};

// The dialog is first shown directly, to look at its controls, and then called through
// VereinsnameErfragen, to look at what a caller gets back.
void TestWizardBearbeiten::renameDialog() {
    TFrmErstellenVorh d;
    d.setzen("Adler", " wurde bereits übernommen");
    testsupport::showWindow(&d);
    QCOMPARE(d.windowTitle(), QStringLiteral("Spielplan erstellen"));
    QVERIFY(d.windowFlags() & Qt::WindowStaysOnTopHint);
    // Without a close button the user has to decide by one of the two buttons.
    QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(d.lblAlterName->text(), QStringLiteral("Adler"));
    QCOMPARE(d.edNeuerName->text(), QStringLiteral("Adler"));
    // The field starts with the old name, and as long as the name is unchanged there is nothing to
    // take over.
    QVERIFY(!d.btnUebernehmen->isEnabled());
    // The old name with blanks around it is still the old name.
    d.edNeuerName->clear();
    testsupport::type(d.edNeuerName, " Adler ");
    QVERIFY(!d.btnUebernehmen->isEnabled());
    d.edNeuerName->clear();
    testsupport::type(d.edNeuerName, " Adler II ");
    QVERIFY(d.btnUebernehmen->isEnabled());
    click(d.btnUebernehmen);
    // The name is handed on without the blanks typed around it.
    QCOMPARE(d.NeuerVereinsname, QStringLiteral("Adler II"));
    QVERIFY(!d.isVisible());

    // Through the modal runner: "nicht übernehmen" answers "".
    runner().onOpen("TFrmErstellenVorh", [](QDialog* w) {
        auto* v = qobject_cast<TFrmErstellenVorh*>(w);
        QVERIFY(v);
        QCOMPARE(v->lblErklaerung->text(), QStringLiteral(" Text"));
        click(v->btnNichtUebernehmen);
    });
    // An empty name is the sign for "not taken", so the caller needs no second value to tell a
    // refusal from a new name.
    QCOMPARE(VereinsnameErfragen(nullptr, "Borussia", " Text"), QString());
    runner().onOpen("TFrmErstellenVorh", [](QDialog* w) {
        auto* v = qobject_cast<TFrmErstellenVorh*>(w);
        v->edNeuerName->clear();
        testsupport::type(v->edNeuerName, "Borussia II");
        click(v->btnUebernehmen);
    });
    QCOMPARE(VereinsnameErfragen(nullptr, "Borussia", " Text"), QStringLiteral("Borussia II"));
}

// Follows one cup from the set-up page over participants, rounds and dates to the save, then
// checks the rows and the state in which the wizard is left.
void TestWizardBearbeiten::cupCreatedThroughTheWindow() {
    TempProgramFolder folder;
    // Added out of order, so that the sorted list further down proves the sorting.
    addClubs({"Dynamo", "Adler", "Borussia"});
    TfrmErstStart w;
    testsupport::showWindow(&w);
    click(w.RadioButton2);
    testsupport::type(w.EdBezeichnung, "Kreispokal");
    testsupport::chooseEntry(w.cmbAnzVer, "3");
    testsupport::chooseEntry(w.cmbSpielzeit, "2004/2005");
    w.Edit1->setText("90");
    prompts().expect("Überprüfen Sie Ihre Eingaben!", ui::Yes);
    click(w.btnOK1);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet9);
    QCOMPARE(w.lblPokalTitel->text(),
             QStringLiteral(" Auswahl der Vereine für Pokalwettbewerb - 3 Teilnehmer"));
    QCOMPARE(w.lblTeilnehmerZahl->text(), QStringLiteral("0 von 3 Vereinen ausgewählt"));
    // The way on stays closed until exactly the chosen number of clubs is there: it is locked with
    // 0 and later with 2 and 4 participants, and open with 3.
    QVERIFY(!w.btnAustragungsmodus->isEnabled());
    // A stored league cannot be taken up from here, as the cup entered so far would be lost.
    QVERIFY(!w.btnLigaBearbeiten->isEnabled());

    click(w.btnStammdaten);
    // Each entry holds name and master number, so a participant keeps its link to the club even
    // under another name.
    QCOMPARE(w.VPokalListe->items(), (QStringList{QStringLiteral("Adler;%1").arg(stammNr("Adler")),
                                                  QStringLiteral("Borussia;%1").arg(stammNr("Borussia")),
                                                  QStringLiteral("Dynamo;%1").arg(stammNr("Dynamo"))}));
    QCOMPARE(w.VPokalListe->itemIndex(), 0);
    dblEntry(w.VPokalListe, rowOf(w.VPokalListe, "Dynamo"));
    dblEntry(w.VPokalListe, rowOf(w.VPokalListe, "Adler"));
    QCOMPARE(w.PokalTeilnehmerListe->part(0, 0), QStringLiteral("Adler")); // kept sorted
    // Taking Adler again asks for a new name; "Adler II" is added.
    runner().onOpen("TFrmErstellenVorh", [](QDialog* d) {
        auto* v = qobject_cast<TFrmErstellenVorh*>(d);
        QVERIFY(v->lblErklaerung->text().startsWith(" wurde bereits in die Staffel übernommen!"));
        v->edNeuerName->clear();
        testsupport::type(v->edNeuerName, "Adler II");
        click(v->btnUebernehmen);
    });
    dblEntry(w.VPokalListe, rowOf(w.VPokalListe, "Adler"));
    QCOMPARE(runner().opened(), QStringList{"TFrmErstellenVorh"});
    QCOMPARE(w.PokalTeilnehmerListe->count(), 3);
    const int zweit = rowOf(w.PokalTeilnehmerListe, "Adler II");
    QVERIFY(zweit >= 0);
    // The second team has a name of its own but the master number of Adler: the two entries differ
    // by name only.
    QCOMPARE(w.PokalTeilnehmerListe->part(zweit, 1).toInt(), stammNr("Adler"));
    // The wizard stays on the participant page with what was entered.
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet9);
    QVERIFY(!w.Gespeichert);
    QCOMPARE(w.lblTeilnehmerZahl->text(), QStringLiteral("3 von 3 Vereinen ausgewählt"));
    QVERIFY(w.btnAustragungsmodus->isEnabled());
    // Removing by double click, "alle übernehmen" adds only what is missing.
    dblEntry(w.PokalTeilnehmerListe, rowOf(w.PokalTeilnehmerListe, "Dynamo"));
    QVERIFY(!w.btnAustragungsmodus->isEnabled());
    // Adler and Adler II are left at this point. Borussia and Dynamo are added, which makes 4, one
    // more than the cup takes, so a club has to go before the wizard continues.
    click(w.btnAlleUebernehmen);
    QCOMPARE(w.PokalTeilnehmerListe->count(), 4);
    QVERIFY(!w.btnAustragungsmodus->isEnabled());
    dblEntry(w.PokalTeilnehmerListe, rowOf(w.PokalTeilnehmerListe, "Borussia"));
    QVERIFY(w.btnAustragungsmodus->isEnabled());

    click(w.btnAustragungsmodus);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet8);
    // Three clubs: one game and one bye leave two for the final.
    QCOMPARE(w.PokalListe->items(), (QStringList{"1. Pokalrunde;3;1;1;2", "Endspiel;2;1;0;1"}));
    QCOMPARE(w.edRundeName->text(), QStringLiteral("1. Pokalrunde"));
    QCOMPARE(w.edRundeVereine->text(), QStringLiteral("3"));
    // An entry reads games;byes;clubs left. Three clubs allow a single choice, because 3 div 2 =
    // 1.
    QCOMPARE(w.KombiListe->items(), QStringList{"1;1;2"});
    w.edRundeName->clear();
    // The list follows the typing at once; no button confirms the new name, and the date page
    // below takes it over as well.
    testsupport::type(w.edRundeName, "Vorrunde");
    QCOMPARE(w.PokalListe->item(0), QStringLiteral("Vorrunde;3;1;1;2"));

    click(w.btnPokalTermine);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet10);
    // The calendar opens on 1 July of the season's first year.
    QCOMPARE(w.Kalender2->datum(), QDate(2004, 7, 1));
    QCOMPARE(w.PTerminListe->items(), (QStringList{"Vorrunde;;;", "Endspiel;;;"}));
    QCOMPARE(w.lblSchema2->text(), QStringLiteral("keine Anstoßzeiten gewählt"));
    // A date goes to the selected round, so the round has to be clicked before the day.
    testsupport::clickEntry(w.PTerminListe, 0);
    testsupport::clickDate(w.Kalender2->Kalender, QDate(2004, 8, 14));
    QCOMPARE(w.PTerminListe->item(0), QStringLiteral("Vorrunde;Sa;14.08.2004;"));
    // A click on the next round proposes a week later.
    testsupport::clickEntry(w.PTerminListe, 1);
    QCOMPARE(w.PTerminListe->item(1), QStringLiteral("Endspiel;Sa;21.08.2004;"));
    // A double click takes the date away again. The final is therefore saved without one, which
    // the query for NULL below relies on.
    testsupport::doubleClickCell(w.PTerminListe, w.PTerminListe->model()->index(1, 0));
    QCOMPARE(w.PTerminListe->item(1), QStringLiteral("Endspiel;;;"));

    click(w.btnPokalSpeichernSeite);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet11);
    prompts().expect("Der Pokal-Spielplan wurde gespeichert !", ui::Ok);
    click(w.btnPokalSpeichern);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().last().caption, QStringLiteral("Spielplan speichern"));

    // No condition is needed: the folder is new, so this cup is the only plan in it.
    db::Query p({{SpielplanVerz, "PlanID"}}, "SELECT * FROM PlanID");
    p.open();
    QCOMPARE(p.recordCount(), 1);
    const int plan = p.asInt("IDNr");
    QCOMPARE(p.asString("Bezeichnung"), QStringLiteral("Kreispokal"));
    QCOMPARE(p.asString("PlanTyp"), QStringLiteral("P"));
    QCOMPARE(p.asInt("Vereine"), 3);
    QCOMPARE(p.asInt("Spieltage"), 2);
    QCOMPARE(p.asInt("AnzSpiele"), 2);
    QCOMPARE(p.asInt("Spieldauer"), 90);
    QCOMPARE(p.asString("Spielzeit"), QStringLiteral("2004/2005"));
    // Two rounds of one game each, stored without clubs and without a result.
    QCOMPARE(count("Spielplan", "PlanID = ? AND Verein1 = 0 AND ToreV1 = -1", {plan}), 2);
    // Dates are compared as day numbers, the form in which the column holds them.
    QCOMPARE(count("Spielplan", "PlanID = ? AND Spieltag = 1 AND Datum = ?",
                   {plan, qint64(db::Table::dayNumber(QDate(2004, 8, 14)))}),
             1);
    QCOMPARE(count("StVereine", "PlanID = ?", {plan}), 3);
    QCOMPARE(count("StVereine", "PlanID = ? AND Name = 'Adler II' AND StammNr = ?", {plan, stammNr("Adler")}),
             1);
    // StaffNr follows the sorted participant list.
    QCOMPARE(count("StVereine", "PlanID = ? AND StaffNr = 3 AND Name = 'Dynamo'", {plan}), 1);
    QCOMPARE(
        count("Termine", "PlanID = ? AND Spieltag = 1 AND Bezeichnung = 'Vorrunde' AND Typ = 'P'", {plan}),
        1);
    QCOMPARE(count("Termine", "PlanID = ? AND Spieltag = 2 AND Datum IS NULL", {plan}), 1);
    QCOMPARE(count("Tabellen", "PlanID = ?", {plan}), 0);

    // The wizard starts a new league.
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
    QVERIFY(w.RadioButton1->isChecked());
    QVERIFY(!w.PokalModus);
    QCOMPARE(w.PlanModus, QStringLiteral("S"));
    QCOMPARE(w.cmbAnzVer->currentText(), QStringLiteral("16"));
    QVERIFY(w.EdBezeichnung->text().isEmpty());
    QCOMPARE(w.PokalTeilnehmerListe->count(), 0);
    QCOMPARE(w.PokalListe->count(), 0);
    // After the save nothing is open any more, so the close that follows asks no question.
    QVERIFY(w.Gespeichert);
    w.close();
    QVERIFY(!w.isVisible());
}

// Participants can also come from the clubs of a stored plan. The test runs the button once
// without any plan and once with one.
void TestWizardBearbeiten::cupParticipantsFromAStoredPlan() {
    TempProgramFolder folder;
    addClubs(kClubs);
    TfrmErstStart w;
    testsupport::showWindow(&w);
    click(w.RadioButton2);
    testsupport::type(w.EdBezeichnung, "Kreispokal");
    // The number of clubs is left at its default of 16, which shows up in "4 von 16" further down.
    testsupport::chooseEntry(w.cmbSpielzeit, "2004/2005");
    prompts().expect("Überprüfen Sie Ihre Eingaben!", ui::Yes);
    click(w.btnOK1);
    prompts().expect("Keine Spielpläne gespeichert !", ui::Ok);
    click(w.btnStaffel);
    QCOMPARE(prompts().last().caption, QStringLiteral("Staffel wählen"));
    // Without plans there is nothing to choose from, so the panel stays closed after the message.
    QVERIFY(w.PnlStaffelWahl->isHidden());

    // Stored while the wizard is open: the second click has to read the plans anew. The clubs are
    // given in reverse order, so that Adler as the first entry below comes from sorting and not
    // from StaffNr.
    storedLeague({"Dynamo", "Concordia", "Borussia", "Adler"}, "Kreisliga", false);
    click(w.btnStaffel);
    QVERIFY(w.PnlStaffelWahl->isVisible());
    QCOMPARE(w.lstStaffelWahl->part(0, 1), QStringLiteral("Kreisliga"));
    click(w.btnStaffelAuswaehlen);
    QVERIFY(w.PnlStaffelWahl->isHidden());
    QCOMPARE(w.VPokalListe->count(), 4);
    QCOMPARE(w.VPokalListe->part(0, 0), QStringLiteral("Adler"));
    click(w.btnAlleUebernehmen);
    QCOMPARE(w.lblTeilnehmerZahl->text(), QStringLiteral("4 von 16 Vereinen ausgewählt"));
    click(w.btnTeilnehmerLoeschen);
    QCOMPARE(w.PokalTeilnehmerListe->count(), 0);
    // A cup that was begun and not saved makes the window ask before it closes.
    prompts().expect("nicht gespeichert", ui::Yes);
    w.close();
}

// Dates belong to rounds, not to rows of the list. The test sets three dates, then inserts a round
// and renames another, and expects each date to stay with its round.
void TestWizardBearbeiten::cupDatesFollowTheRounds() {
    TempProgramFolder folder;
    addClubs({"A", "B", "C", "D", "E", "F"});
    TfrmErstStart w;
    testsupport::showWindow(&w);
    click(w.RadioButton2);
    testsupport::type(w.EdBezeichnung, "Kreispokal");
    testsupport::chooseEntry(w.cmbAnzVer, "6");
    testsupport::chooseEntry(w.cmbSpielzeit, "2004/2005");
    prompts().expect("Überprüfen Sie Ihre Eingaben!", ui::Yes);
    click(w.btnOK1);
    click(w.btnStammdaten);
    click(w.btnAlleUebernehmen);
    click(w.btnAustragungsmodus);
    // Six clubs go down to four: 2 games and 2 byes.
    QCOMPARE(w.PokalListe->items(),
             (QStringList{"1. Pokalrunde;6;2;2;4", "Halbfinale;4;2;0;2", "Endspiel;2;1;0;1"}));
    click(w.btnPokalTermine);
    const QDate tage[] = {QDate(2004, 8, 14), QDate(2004, 9, 11), QDate(2004, 10, 9)};
    for (int r = 0; r < 3; ++r) {
        testsupport::clickEntry(w.PTerminListe, r);
        testsupport::clickDate(w.Kalender2->Kalender, tage[r]);
    }
    // One game in round 1 puts a second round before the semi-final; the final is renamed.
    click(w.btnZurueck10);
    testsupport::clickEntry(w.PokalListe, 0);
    // One game in the first round leaves 5 clubs, which is not a power of two, so another round
    // with 1 game and 3 byes comes in before the semi-final.
    testsupport::clickEntry(w.KombiListe, rowOf(w.KombiListe, "1"));
    QCOMPARE(w.PokalListe->items(), (QStringList{"1. Pokalrunde;6;1;4;5", "2. Pokalrunde;5;1;3;4",
                                                 "Halbfinale;4;2;0;2", "Endspiel;2;1;0;1"}));
    testsupport::clickEntry(w.PokalListe, 3);
    w.edRundeName->clear();
    testsupport::type(w.edRundeName, "Finale");
    click(w.btnPokalTermine);
    // Neither the row nor the name alone would find the right dates: the semi-final has moved from
    // the second to the third row, and the final has both moved and changed its name. The inserted
    // round starts without a date.
    QCOMPARE(w.PTerminListe->items(), (QStringList{"1. Pokalrunde;Sa;14.08.2004;", "2. Pokalrunde;;;",
                                                   "Halbfinale;Sa;11.09.2004;", "Finale;Sa;09.10.2004;"}));
    click(w.btnPokalSpeichernSeite);
    prompts().expect("Der Pokal-Spielplan wurde gespeichert !", ui::Ok);
    click(w.btnPokalSpeichern);
    db::Query q({{SpielplanVerz, "Termine"}},
                "SELECT Spieltag, Bezeichnung, Datum FROM Termine ORDER BY Spieltag");
    q.open();
    // An open date formats to an empty text, so the line of the second round ends in a blank.
    QStringList termine;
    for (; !q.eof(); q.next())
        termine << QStringLiteral("%1 %2 %3")
                       .arg(q.asInt("Spieltag"))
                       .arg(q.asString("Bezeichnung"), q.asDate("Datum").toString("dd.MM.yyyy"));
    QCOMPARE(termine, (QStringList{"1 1. Pokalrunde 14.08.2004", "2 2. Pokalrunde ",
                                   "3 Halbfinale 11.09.2004", "4 Finale 09.10.2004"}));
    // The final was the third round when its date was set and is stored as the fourth.
    QCOMPARE(count("Spielplan", "Spieltag = 4 AND Datum = ?", {qint64(db::Table::dayNumber(tage[2]))}), 1);
    // Accepts either form of an open date in the game row, NULL or a number that is no day.
    QCOMPARE(count("Spielplan", "Spieltag = 2 AND (Datum IS NULL OR Datum <= 0)"), 1);
}

// Covers the selection dialog alone: the details of the chosen league, the limit of 24 clubs, a
// club that is taken a second time under a new name, and what ends up in the BearbeitAuswahl
// handed in.
void TestWizardBearbeiten::editDialogLimitsAndRename() {
    TempProgramFolder folder;
    QStringList viele;
    // Two digits each, so that the order by name is also the order by number.
    for (int i = 1; i <= 25; ++i)
        viele << QStringLiteral("Verein %1").arg(i, 2, 10, QLatin1Char('0'));
    addClubs(viele);
    // A league of 18 clubs (the StVereine rows of clubs 5 to 18 written directly).
    const int plan = storedLeague(viele.mid(0, 4), "Bezirksliga", true);
    // 18 clubs leave 24 - 18 = 6 places, few enough to reach the limit by clicking. The number in
    // PlanID and the rows in StVereine have to agree, so both are set by hand here.
    db::execSql({{SpielplanVerz, "PlanID"}}, "UPDATE PlanID SET Vereine = 18 WHERE IDNr = ?", {plan});
    for (int i = 5; i <= 18; ++i)
        db::execSql({{SpielplanVerz, "StVereine"}},
                    "INSERT INTO StVereine (PlanID, StaffNr, StammNr, Name) VALUES (?, ?, ?, ?)",
                    {plan, i, stammNr(viele[i - 1]), viele[i - 1]});
    // Stored last but first by name, so the dialog opens with this league and not with the one
    // under test.
    storedLeague(viele.mid(0, 4), "Altliga", false);

    // The dialog writes into this object through the pointer, so it has to outlive the dialog.
    BearbeitAuswahl a;
    TfrmErstellenBearbeiten d(&a);
    testsupport::showWindow(&d);
    QCOMPARE(d.windowTitle(), QStringLiteral("vorhandenen Spielplan bearbeiten"));
    QCOMPARE(d.cmbSpielzeit->currentText(), QStringLiteral("2004/2005"));
    QCOMPARE(d.cmbLiga->count(), 2);
    QCOMPARE(d.cmbLiga->currentText(), QStringLiteral("Altliga")); // by name
    // Altliga has no played game, so the line about played games is hidden until Bezirksliga, with
    // its one result, is chosen.
    QVERIFY(!d.lblSpieleAusgetragen->isVisibleTo(&d));
    testsupport::chooseEntry(d.cmbLiga, "Bezirksliga");
    QCOMPARE(d.lblLigaName->text(), QStringLiteral("Bezirksliga"));
    QCOMPARE(d.lblAnzVereine->text(), QStringLiteral("18"));
    QCOMPARE(d.lblStaffelTyp->text(), QStringLiteral("Standard-Spielplan"));
    QCOMPARE(d.lblKontrolle->text(), QStringLiteral("ja"));
    QCOMPARE(d.lblSpiele->text(), QStringLiteral("12"));
    QCOMPARE(d.lblAusgetragen->text(), QStringLiteral("1"));
    QVERIFY(d.lblSpieleAusgetragen->isVisibleTo(&d));
    QCOMPARE(d.LblMax->text(), QStringLiteral("Maximal 6 Vereine möglich."));
    // The selection is filled as soon as a league is chosen, before "weiter" is clicked.
    QCOMPARE(a.BearbeitPlanID, plan);
    QCOMPARE(a.ErstVereinListe.size(), 18);
    QCOMPARE(a.Werte.Aufsteiger, 1);
    QCOMPARE(a.Werte.Absteiger, 2);
    QCOMPARE(a.Werte.Spieldauer, 80);

    // A club the league has already: the rename panel; OK with the same name is refused.
    testsupport::clickEntry(d.LstStammVerein, rowOf(d.LstStammVerein, "Verein 03"));
    QVERIFY(d.PnlVereinVorhanden->isVisible());
    // As long as the rename question is open, the dialog cannot be left with a club that would be
    // in the league twice under one name.
    QVERIFY(!d.btnWeiter->isEnabled());
    QCOMPARE(d.edNeuerName->text(), QStringLiteral("Verein 03"));
    prompts().expect("Ändern Sie den Vereinsnamen !", ui::Ok);
    click(d.btnOK);
    QCOMPARE(prompts().last().caption, QStringLiteral("Verein in Liga übernehmen"));
    QVERIFY(d.PnlVereinVorhanden->isVisible());
    d.edNeuerName->clear();
    // The trailing blank is cut off, and the entry in the list itself takes the new name, so from
    // here on the row is found under "Verein 03 II".
    testsupport::type(d.edNeuerName, "Verein 03 II ");
    click(d.btnOK);
    QVERIFY(d.PnlVereinVorhanden->isHidden());
    QVERIFY(d.btnWeiter->isEnabled());
    QCOMPARE(d.LstStammVerein->item(rowOf(d.LstStammVerein, "Verein 03 II")), QStringLiteral("Verein 03 II"));
    // "Verein NICHT übernehmen" deselects.
    testsupport::clickEntry(d.LstStammVerein, rowOf(d.LstStammVerein, "Verein 04"), 0, Qt::ControlModifier);
    QVERIFY(d.PnlVereinVorhanden->isVisible());
    click(d.btnNichtUebernehmen);
    QVERIFY(!d.LstStammVerein->isSelected(rowOf(d.LstStammVerein, "Verein 04")));
    // Six places: the seventh club is deselected again.
    for (int i = 19; i <= 24; ++i)
        testsupport::clickEntry(d.LstStammVerein, rowOf(d.LstStammVerein, viele[i - 1]), 0,
                                Qt::ControlModifier);
    QCOMPARE(d.LstStammVerein->selectedItemIndexes().size(), 6);
    QVERIFY(!d.LstStammVerein->isSelected(rowOf(d.LstStammVerein, "Verein 24")));
    // Giving up Verein 19 frees the place that Verein 25 takes next; the total stays at 6.
    testsupport::clickEntry(d.LstStammVerein, rowOf(d.LstStammVerein, "Verein 19"), 0,
                            Qt::ControlModifier); // Ctrl and a click deselect
    testsupport::clickEntry(d.LstStammVerein, rowOf(d.LstStammVerein, "Verein 25"), 0, Qt::ControlModifier);
    QCOMPARE(d.LstStammVerein->selectedItemIndexes().size(), 6);

    click(d.btnWeiter);
    QVERIFY(!d.isVisible());
    QVERIFY(!a.BearbeitenAbgebrochen);
    // The 18 clubs of the league and the 6 selected ones.
    QCOMPARE(a.ErstAnzVereine, 24);
    QCOMPARE(a.ErstBezeichnung, QStringLiteral("Bezirksliga"));
    QCOMPARE(a.ErstSpielzeit, QStringLiteral("2004/2005"));
    QCOMPARE(a.ErstVereinListe.size(), 24);
    // The added clubs are numbered on from 18 in the order of the list, not of the clicks: index
    // 18 is Verein 03 II, then come 20, 21, 22, 23, and index 23 is Verein 25.
    QCOMPARE(a.ErstVereinListe[18].StaffNr, 19);
    QCOMPARE(a.ErstVereinListe[18].Name, QStringLiteral("Verein 03 II")); // list order
    // The renamed club still points to the master record of Verein 03.
    QCOMPARE(a.ErstVereinListe[18].StammNr, stammNr("Verein 03"));
    QCOMPARE(a.ErstVereinListe[23].Name, QStringLiteral("Verein 25"));

    // Closing in another way counts as "abbrechen".
    BearbeitAuswahl b;
    TfrmErstellenBearbeiten d2(&b);
    testsupport::showWindow(&d2);
    testsupport::closeByTitleBar(&d2);
    QVERIFY(b.BearbeitenAbgebrochen);
}

// One edit from end to end: a club is added, a game removed, another entered, and the plan is
// saved under its old number with the standings computed anew.
void TestWizardBearbeiten::editedLeagueSaved() {
    TempProgramFolder folder;
    addClubs(kClubs);
    const int plan = storedLeague(kClubs.mid(0, 4), "Kreisliga", true);
    // The edited plan is also the one currently in use, so that the reset to 0 after the save can
    // be seen.
    AktPlanID = plan;
    TfrmErstStart w;
    testsupport::showWindow(&w);
    runner().onOpen("TfrmErstellenBearbeiten", [&](QDialog* d) {
        auto* b = qobject_cast<TfrmErstellenBearbeiten*>(d);
        QVERIFY(b);
        QCOMPARE(b->cmbLiga->currentText(), QStringLiteral("Kreisliga"));
        // The limit is 24 clubs in all, and four are in the league already.
        QCOMPARE(b->LblMax->text(), QStringLiteral("Maximal 20 Vereine möglich."));
        testsupport::clickEntry(b->LstStammVerein, rowOf(b->LstStammVerein, "Eintracht"));
        click(b->btnWeiter);
    });
    click(w.btnLigaBearbeiten);
    QVERIFY(w.BearbeitModus);
    QCOMPARE(w.BearbeitPlanID, plan);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet4);
    // The window opens on the page for entering games by hand, with the values of the set-up page
    // filled from the stored plan.
    QVERIFY(w.RadioButton5->isChecked());
    QCOMPARE(w.EdBezeichnung->text(), QStringLiteral("Kreisliga"));
    QCOMPARE(w.cmbSpielzeit->currentText(), QStringLiteral("2004/2005"));
    QCOMPARE(w.cmbAnzVer->currentText(), QStringLiteral("5"));
    QCOMPARE(w.cmbAufsteiger->currentText(), QStringLiteral("1"));
    QCOMPARE(w.cmbAbsteiger->currentText(), QStringLiteral("2"));
    QCOMPARE(w.Edit1->text(), QStringLiteral("80"));
    QCOMPARE(w.Staffelliste->count(), 5);
    // Grid cells are addressed by column first, then row. In VGrid the row is the club's StaffNr,
    // so row 5 is the club just added.
    QCOMPARE(w.VGrid->cell(0, 5), QStringLiteral("Eintracht"));
    QVERIFY(w.btnSpielHinzufuegen->isVisible());
    QCOMPARE(w.SpieleLabel->text(), QStringLiteral("12 Spiele erfasst"));
    // Day 1: game 1 has a result, shown red and locked.
    QCOMPARE(w.PlanGrid->cell(1, 0), QStringLiteral("Adler"));
    QCOMPARE(w.PlanGrid->cellFontColor(1, 0), ui::color(ui::clRed));
    prompts().expect(
        "Für dieses Spiel wurde bereits ein Ergebnis erfasst.\n\nDas Spiel kann nicht gelöscht werden.",
        ui::Ok);
    testsupport::doubleClickCell(w.PlanGrid, w.PlanGrid->indexOf(1, 0));
    QCOMPARE(count("Spielplan", "PlanID = ?", {plan}), 12);
    // Game 2 is removed at once from the stored plan.
    testsupport::doubleClickCell(w.PlanGrid, w.PlanGrid->indexOf(2, 1));
    QCOMPARE(count("Spielplan", "PlanID = ? AND SpielNr = 2", {plan}), 0);
    // A new game on day 1: Eintracht - Concordia.
    click(w.btnSpielHinzufuegen);
    // The first club clicked plays at home, the second away.
    testsupport::clickCell(w.VGrid, w.VGrid->indexOf(0, 5));
    testsupport::clickCell(w.VGrid, w.VGrid->indexOf(0, 3));
    // 12 games, less the removed one, plus the new one.
    QCOMPARE(w.SpieleLabel->text(), QStringLiteral("12 Spiele erfasst"));

    click(w.btnSpielplan2);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet7);
    // The stored dates and times stay.
    QCOMPARE(w.TerminListe->item(0), QStringLiteral("1. Spieltag;Sa;14.08.2004;13:00"));
    click(w.btnSpeichernSeite);
    prompts().expect("Der Spielplan wurde gespeichert !", ui::Ok);
    prompts().expect("Nach der Änderung eines Spielplans ist keine Staffel", ui::Ok);
    click(w.btnSpeichern);
    QVERIFY(prompts().allAnswered());
    // The plan in use has changed underneath the program, so it is deselected and the user is told
    // to choose again.
    QCOMPARE(AktPlanID, 0);
    QVERIFY(!w.BearbeitModus);
    QVERIFY(w.btnKopie->isEnabled());
    QVERIFY(w.btnWeitererPlan->isEnabled());
    // Once saved, the ways on are a copy or another plan.
    QVERIFY(!w.btnSpeichern->isEnabled());

    db::Query p({{SpielplanVerz, "PlanID"}}, "SELECT * FROM PlanID");
    p.open();
    QCOMPARE(p.recordCount(), 1);
    // The league keeps its number; editing makes no second plan.
    QCOMPARE(p.asInt("IDNr"), plan);
    QCOMPARE(p.asInt("Vereine"), 5);
    // It was stored as type S and comes back as E, and the Kontrolle mark is gone.
    QCOMPARE(p.asString("StaffelTyp"), QStringLiteral("E"));
    QVERIFY(!p.asBool("Kontrolle"));
    QCOMPARE(p.asInt("AnzSpiele"), 12);
    QCOMPARE(count("StVereine", "PlanID = ?", {plan}), 5);
    QCOMPARE(count("StVereine", "PlanID = ? AND StaffNr = 5 AND Name = 'Eintracht'", {plan}), 1);
    QCOMPARE(count("Spielplan", "PlanID = ?", {plan}), 12);
    QCOMPARE(count("Spielplan", "PlanID = ? AND SpielNr = 1 AND ToreV1 = 2 AND ToreV2 = 1", {plan}), 1);
    // The new game gets 13, one above the highest number, and not the free number 2. It takes over
    // the kick-off time of its day.
    QCOMPARE(count("Spielplan",
                   "PlanID = ? AND SpielNr = 13 AND Spieltag = 1 AND Verein1 = 5 AND Verein2 = 3 "
                   "AND Zeit = '13:00'",
                   {plan}),
             1);
    QCOMPARE(count("Termine", "PlanID = ?", {plan}), 6);
    // Day 1 now has a club without a game: Dynamo.
    QCOMPARE(count("Termine", "PlanID = ? AND Spieltag = 1 AND spielfrei = 'Dynamo'", {plan}), 1);
    // The standings recomputed: 5 clubs x 6 days, Adler's win counted on day 1.
    QCOMPARE(count("Tabellen", "PlanID = ?", {plan}), 30);
    // The 2:1 was written past the wizard, so the three points can only be here if the save has
    // counted the game rows again.
    QCOMPARE(
        count("Tabellen", "PlanID = ? AND Spieltag = 1 AND Verein = 1 AND GSpiele = 1 AND GPlus = 3", {plan}),
        1);
    w.close();
}

// The wizard stores the match length of its set-up page with an edited league. That page is out of
// reach while a league is edited, so the length changes when the stored one moved meanwhile (another
// copy of the program set 90, with which game 1's report was counted: Adler played through, Berg
// went off at 60 for Czech): the question, and the minutes counted with the wizard's 80 after "Ja".
// A recount that fails leaves everything as it was; players it cannot count are named after the save.
void TestWizardBearbeiten::editedLeagueNewMatchLength_data() {
    // The minutes are listed as Adler/Berg/Czech. With 90 minutes they read 90/60/30; with 80,
    // Adler has 80, Berg still 60, and Czech, who came on at 60, has 20.
    QTest::addColumn<int>("antwort");
    QTest::addColumn<QString>("rechner"); // the report minutes' recount: real, uncountable, failing
    QTest::addColumn<bool>("gespeichert");
    QTest::addColumn<QString>("minuten");
    QTest::newRow("Ja") << int(ui::Yes) << "echt" << true << "80/60/20";
    QTest::newRow("Nein") << int(ui::No) << "echt" << false << "90/60/30";
    // In this row the recount only reports Berg and changes nothing, so the old minutes remain
    // although the plan itself is saved.
    QTest::newRow("Spieler nicht zählbar") << int(ui::Yes) << "Berg" << true << "90/60/30";
    QTest::newRow("Neuberechnung scheitert") << int(ui::Yes) << "Fehler" << false << "90/60/30";
}

void TestWizardBearbeiten::editedLeagueNewMatchLength() {
    QFETCH(int, antwort);
    QFETCH(QString, rechner);
    QFETCH(bool, gespeichert);
    QFETCH(QString, minuten);
    TempProgramFolder folder;
    addClubs(kClubs);
    const int plan = storedLeague(kClubs.mid(0, 4), "Kreisliga", true);
    const QList<int> spieler = testsupport::substitutionReport(plan, 1, 1, stammNr("Adler"), 90, "2004/2005");
    // The recount function is set for the whole program. A failed QCOMPARE leaves the test at
    // once, so the reset sits in a destructor that runs on every way out; otherwise a later test
    // would inherit the stub.
    struct Zuruecksetzen {
        ~Zuruecksetzen() { spieldauer::setRechner({}); }
    } zuruecksetzen;
    if (rechner == "echt")
        bericht::minutenRechnerAnmelden();
    else if (rechner == "Berg")
        spieldauer::setRechner([](int, const QList<spieldauer::Aenderung>&) { return QStringList{"Berg"}; });
    else
        spieldauer::setRechner([](int, const QList<spieldauer::Aenderung>&) -> QStringList {
            // Thrown in the middle of the save, so plan, type and minutes must all be back at
            // their old values afterwards.
            throw db::Error("Fehler beim Schreiben der Tabelle Bericht.");
        });

    TfrmErstStart w;
    testsupport::showWindow(&w);
    ersteLigaBearbeiten(w);
    // The order matters: the wizard has already read 80 when the stored value moves to 90, so the
    // save finds a difference. Done before the edit began, the wizard would have loaded 90 and
    // asked nothing.
    db::execSql({{SpielplanVerz, "PlanID"}}, "UPDATE PlanID SET Spieldauer = 90 WHERE IDNr = ?", {plan});
    click(w.btnSpielplan2);
    click(w.btnSpeichernSeite);
    // Prompts are expected in the order in which they come: the question, then either the error or
    // the messages after a save.
    prompts().expect("Die Spieldauer ändert sich für 1 Spiel(e) mit Spielbericht.", ui::Button(antwort));
    if (rechner == "Fehler") prompts().expect("Fehler beim Schreiben der Tabelle Bericht.", ui::Ok);
    if (gespeichert) {
        prompts().expect("Der Spielplan wurde gespeichert !", ui::Ok);
        if (rechner == "Berg")
            prompts().expect("Beim Spieler Berg liegt ein Fehler vor.", ui::Ok);
        prompts().expect("Nach der Änderung eines Spielplans ist keine Staffel", ui::Ok);
    }
    click(w.btnSpeichern);
    QVERIFY(prompts().allAnswered());
    const QList<ui::PromptRequest> gefragt = prompts().asked();
    QCOMPARE(gefragt.first().caption, QStringLiteral("Spielplan speichern"));
    // "Nein" is the default, so pressing Enter by mistake does not recount any report.
    QCOMPARE(gefragt.first().defaultButton, ui::No);
    if (rechner == "Berg") {
        // Index 0 is the question and 1 the message that the plan was saved, so the warning comes
        // after the save and does not stop it.
        QCOMPARE(gefragt[2].text, spieldauer::Warnung({"Berg"}));
        QCOMPARE(gefragt[2].caption, QStringLiteral("Fehler"));
        QCOMPARE(gefragt[2].icon, ui::Icon::Warning);
    }
    QCOMPARE(testsupport::storedMinutes(plan, 1, spieler), minuten);
    db::Query p({{SpielplanVerz, "PlanID"}}, "SELECT Spieldauer, StaffelTyp FROM PlanID WHERE IDNr = ?",
                {plan});
    p.open();
    QCOMPARE(p.asInt("Spieldauer"), gespeichert ? 80 : 90);
    // The type tells whether any part of the edit was written: E after a save, S when everything
    // was taken back.
    QCOMPARE(p.asString("StaffelTyp"), gespeichert ? QStringLiteral("E") : QStringLiteral("S"));
    QCOMPARE(w.btnSpeichern->isEnabled(), !gespeichert);
    // With nothing saved the edit is still open, so the button stays usable and closing the window
    // asks.
    if (!gespeichert) prompts().expect("nicht gespeichert", ui::Yes);
    w.close();
    QVERIFY(prompts().allAnswered());
}

// A game removed from an edited league goes at once, and the standings it touches are computed
// with it: no computation is left pending for the next opening.
void TestWizardBearbeiten::removedGameLeavesNoPendingStandings() {
    TempProgramFolder folder;
    addClubs(kClubs);
    const int plan = storedLeague(kClubs.mid(0, 4), "Kreisliga", true);
    TfrmErstStart w;
    testsupport::showWindow(&w);
    ersteLigaBearbeiten(w);
    // The second game of day 1, which has no result.
    testsupport::doubleClickCell(w.PlanGrid, w.PlanGrid->indexOf(2, 1));
    QCOMPARE(count("Spielplan", "PlanID = ? AND SpielNr = 2", {plan}), 0);
    // A pair of zeros means that no computation is noted for this plan.
    QCOMPARE(vorgemerkteBerechnung(plan), qMakePair(0, 0));
    // Removing game 2 must not lose game 1 from the table: Adler still has one game and three
    // points on day 1.
    QCOMPARE(
        count("Tabellen", "PlanID = ? AND Spieltag = 1 AND Verein = 1 AND GSpiele = 1 AND GPlus = 3", {plan}),
        1);
    // The removal itself is already stored, but the edit as a whole is not, so closing still asks.
    prompts().expect("nicht gespeichert", ui::Yes);
    w.close();
}

// While a league is edited, "Spielplan bearbeiten" takes up no other league (nor, cancelled, starts
// a new plan), which would drop the edits without a word; back at the start it does again.
void TestWizardBearbeiten::noOtherLeagueWhileEditing() {
    TempProgramFolder folder;
    addClubs(kClubs);
    storedLeague(kClubs.mid(0, 4), "Kreisliga", true);
    storedLeague(kClubs.mid(0, 4), "Altliga", false);
    TfrmErstStart w;
    testsupport::showWindow(&w);
    runner().onOpen("TfrmErstellenBearbeiten", [&](QDialog* d) {
        auto* b = qobject_cast<TfrmErstellenBearbeiten*>(d);
        // Altliga would be offered first by name, so the league has to be chosen explicitly.
        testsupport::chooseEntry(b->cmbLiga, "Kreisliga");
        click(b->btnWeiter);
    });
    click(w.btnLigaBearbeiten);
    QCOMPARE(w.EdBezeichnung->text(), QStringLiteral("Kreisliga"));
    // Day 2 deleted: held by the wizard until the save.
    click(w.btnSpieltagVor);
    prompts().expect("Soll der 2. Spieltag gelöscht werden ?", ui::Yes);
    click(w.btnSpieltagLoeschen);
    // The last day is now the fifth. The deletion exists in the wizard only, which makes it a good
    // sign of whether the edit survives the next click.
    click(w.btnLetzterSpieltag);
    QCOMPARE(w.SpTagLabel->text(), QStringLiteral("5. Spieltag"));
    // No answer is registered for a dialog here, and the list of opened dialogs must still hold
    // just the first one.
    click(w.btnLigaBearbeiten);
    QCOMPARE(runner().opened(), QStringList{"TfrmErstellenBearbeiten"});
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet4);
    QCOMPARE(w.EdBezeichnung->text(), QStringLiteral("Kreisliga"));
    click(w.btnLetzterSpieltag);
    QCOMPARE(w.SpTagLabel->text(), QStringLiteral("5. Spieltag"));
    // The way back leads over the club page to the start page, and the warning has to be confirmed
    // because the edit is given up there.
    click(w.btnZurueck2);
    prompts().expect("W A R N U N G  !!!", ui::Yes);
    click(w.LMDShapeButton1);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
    runner().onOpen("TfrmErstellenBearbeiten", [&](QDialog* d) {
        auto* b = qobject_cast<TfrmErstellenBearbeiten*>(d);
        testsupport::chooseEntry(b->cmbLiga, "Altliga");
        click(b->btnWeiter);
    });
    click(w.btnLigaBearbeiten);
    // The button works again once the edit has ended: this is the second dialog of the test.
    QCOMPARE(runner().opened().size(), 2);
    QCOMPARE(w.EdBezeichnung->text(), QStringLiteral("Altliga"));
    prompts().expect("nicht gespeichert", ui::Yes);
    w.close();
}

// The club page of a league being edited names it and takes no click on either list; back at the
// start the edit has ended, and the clubs kept are removed by a click again.
void TestWizardBearbeiten::editedLeagueKeepsItsClubs() {
    TempProgramFolder folder;
    addClubs(kClubs);
    storedLeague(kClubs.mid(0, 4), "Kreisliga", false);
    TfrmErstStart w;
    testsupport::showWindow(&w);
    ersteLigaBearbeiten(w);
    click(w.btnZurueck2);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet2);
    QCOMPARE(w.lblName->text(), QStringLiteral("Auswahl der Vereine für Kreisliga  Spielzeit 2004/2005"));
    QCOMPARE(w.Staffelliste->headerItem()->text(1), QStringLiteral("Vereine  Kreisliga"));
    const QStringList vereine = w.Staffelliste->items();
    QCOMPARE(vereine.size(), 4);
    // Column 1 holds the club's name in both lists. One click would remove a club, the other would
    // add Eintracht; neither may have an effect.
    testsupport::clickEntry(w.Staffelliste, 0, 1);
    testsupport::clickEntry(w.StammListe, rowOf(w.StammListe, "Eintracht", 1), 1);
    QCOMPARE(w.Staffelliste->items(), vereine);
    QCOMPARE(w.Label2->text(), QStringLiteral("4 von 4 Vereinen übernommen"));

    // Going back to the start page ends the edit after the warning, but the clubs stay in the list
    // for a new league.
    prompts().expect("W A R N U N G  !!!", ui::Yes);
    click(w.LMDShapeButton1);
    prompts().expect("Überprüfen Sie Ihre Eingaben!", ui::Yes);
    click(w.btnOK1);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet2);
    QCOMPARE(w.Staffelliste->items(), vereine);
    // The same click as before, now with effect: Adler goes and three of four are left.
    testsupport::clickEntry(w.Staffelliste, 0, 1);
    QCOMPARE(w.Staffelliste->items(), vereine.mid(1));
    QCOMPARE(w.Label2->text(), QStringLiteral("3 von 4 Vereinen übernommen"));
    prompts().expect("nicht gespeichert", ui::Yes);
    w.close();
}

// Deleting a day moves the later days up by one, and dates, games and standings have to move with
// them. Unlike a single removed game, a deleted day is held back until the save.
void TestWizardBearbeiten::deletedDayKeepsDatesWithTheirDays() {
    TempProgramFolder folder;
    addClubs(kClubs);
    const int plan = storedLeague(kClubs.mid(0, 4), "Kreisliga", true);
    TfrmErstStart w;
    testsupport::showWindow(&w);
    ersteLigaBearbeiten(w);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet4);
    // Day 1 holds a played game: a second question, and "Nein" keeps the day.
    prompts().expect("Soll der 1. Spieltag gelöscht werden ?", ui::Yes);
    prompts().expect("Für Spiele des 1. Spieltags wurden bereits Ergebnisse erfasst.", ui::No);
    click(w.btnSpieltagLoeschen);
    QVERIFY(prompts().allAnswered());
    // The second question defaults to "Nein", as results would be lost.
    QCOMPARE(prompts().last().defaultButton, ui::No);
    QCOMPARE(w.Plan.anzSpieltage(), 6);
    // Day 2 goes, but nothing is written before the save.
    click(w.btnSpieltagVor);
    // Day 2 has no results, so one question is enough.
    prompts().expect("Soll der 2. Spieltag gelöscht werden ?", ui::Yes);
    click(w.btnSpieltagLoeschen);
    QVERIFY(prompts().allAnswered());
    // Both games of the deleted day are still in the table before the save.
    QCOMPARE(count("Spielplan", "PlanID = ? AND Spieltag = 2", {plan}), 2);
    QCOMPARE(count("Spielplan", "PlanID = ?", {plan}), 12);
    // The dates move up with their days.
    click(w.btnSpielplan2);
    // The date that disappears is 21.08., that of the deleted day. The former third day becomes
    // the second and keeps 28.08.
    QCOMPARE(w.TerminListe->items(),
             (QStringList{"1. Spieltag;Sa;14.08.2004;13:00", "2. Spieltag;Sa;28.08.2004;13:00",
                          "3. Spieltag;Sa;04.09.2004;13:00", "4. Spieltag;Sa;11.09.2004;13:00",
                          "5. Spieltag;Sa;18.09.2004;13:00"}));
    click(w.btnSpeichernSeite);
    prompts().expect("Der Spielplan wurde gespeichert !", ui::Ok);
    prompts().expect("Nach der Änderung eines Spielplans ist keine Staffel", ui::Ok);
    click(w.btnSpeichern);
    // 12 games less the two of day 2, which are numbers 3 and 4.
    QCOMPARE(count("Spielplan", "PlanID = ?", {plan}), 10);
    QCOMPARE(count("Spielplan", "PlanID = ? AND SpielNr IN (3, 4)", {plan}), 0);
    const qint64 tag3 = qint64(db::Table::dayNumber(QDate(2004, 8, 28)));
    // Games keep their numbers and change only the day: 5 and 6 belonged to day 3 and now belong
    // to day 2, with the date of day 3.
    QCOMPARE(count("Spielplan", "PlanID = ? AND SpielNr IN (5, 6) AND Spieltag = 2 AND DatumAngesetzt = ?",
                   {plan, tag3}),
             2);
    QCOMPARE(count("Spielplan", "PlanID = ? AND SpielNr IN (11, 12) AND Spieltag = 5", {plan}), 2);
    QCOMPARE(count("Spielplan", "PlanID = ? AND SpielNr = 1 AND Spieltag = 1 AND ToreV1 = 2", {plan}), 1);
    QCOMPARE(count("Termine", "PlanID = ?", {plan}), 5);
    QCOMPARE(count("Termine", "PlanID = ? AND Spieltag = 2 AND Datum = ?", {plan, tag3}), 1);
    // Four clubs on five days; no rows of a sixth day may remain.
    QCOMPARE(count("Tabellen", "PlanID = ?", {plan}), 20);
    w.close();
}

// Cancelling the dialog is treated like starting over, so the name typed before it is dropped as
// well.
void TestWizardBearbeiten::editCancelledStartsANewPlan() {
    TempProgramFolder folder;
    addClubs(kClubs);
    TfrmErstStart w;
    testsupport::showWindow(&w);
    testsupport::type(w.EdBezeichnung, "Kreisliga");
    runner().onOpen("TfrmErstellenBearbeiten", [](QDialog* d) {
        auto* b = qobject_cast<TfrmErstellenBearbeiten*>(d);
        QVERIFY(!b->cmbSpielzeit->isEnabled()); // nothing stored yet
        click(b->btnAbbrechen);
    });
    click(w.btnLigaBearbeiten);
    QVERIFY(!w.BearbeitModus);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
    QVERIFY(w.EdBezeichnung->text().isEmpty());
    // The empty plan counts as saved, and the window closes without a question.
    QVERIFY(w.Gespeichert);
    w.close();
    QVERIFY(!w.isVisible());
}

// The first column is the object name of the radio button, the second the expected kick-off. Each
// row sets two hours against a stored 13:00; with "gleiche Zeit" the hours have no effect.
void TestWizardBearbeiten::planCopy_data() {
    QTest::addColumn<QString>("richtung");
    QTest::addColumn<QString>("zeit");
    QTest::newRow("später 2 h") << "rbSpaeter"
                                << "15:00";
    QTest::newRow("früher 2 h") << "rbFrueher"
                                << "11:00";
    QTest::newRow("gleiche Zeit") << "rbGleicheZeit"
                                  << "13:00";
}

void TestWizardBearbeiten::planCopy() {
    QFETCH(QString, richtung);
    QFETCH(QString, zeit);
    TempProgramFolder folder;
    addClubs(kClubs);
    const int plan = storedLeague(kClubs.mid(0, 4), "Kreisliga", false);
    TfrmErstStart w;
    testsupport::showWindow(&w);
    ersteLigaBearbeiten(w);
    // A copy is offered only after a save, so the league is first saved again without any change.
    click(w.btnSpielplan2);
    click(w.btnSpeichernSeite);
    prompts().expect("Der Spielplan wurde gespeichert !", ui::Ok);
    prompts().expect("Nach der Änderung", ui::Ok);
    click(w.btnSpeichern);

    click(w.btnKopie);
    QVERIFY(w.PnlKopie->isVisible());
    QCOMPARE(w.edKopieName->text(), QStringLiteral("Kreisliga"));
    // The way back is closed while the copy panel is open.
    QVERIFY(!w.btnZurueck4->isEnabled());
    QVERIFY(w.cmbStunden->isEnabled()); // day 1 has a time
    QCOMPARE(w.cmbStunden->count(), 24);
    QCOMPARE(w.cmbMinuten->count(), 60);
    QVERIFY(w.rbGleicheZeit->isChecked());
    w.edKopieName->clear();
    testsupport::type(w.edKopieName, "Kreisliga Jugend");
    testsupport::chooseEntry(w.cmbStunden, "2");
    // The data row names the button, so it is looked up in the window by its object name.
    auto* rb = w.findChild<QRadioButton*>(richtung);
    QVERIFY(rb);
    testsupport::clickAt(rb, QPoint(6, rb->height() / 2)); // on its indicator
    QVERIFY(rb->isChecked());
    // Choosing the direction after the hours must not set the hours back to 0.
    QCOMPARE(w.cmbStunden->currentText(), QStringLiteral("2"));
    prompts().expect("Der Spielplan wurde gespeichert !", ui::Ok);
    prompts().expect("Möchten Sie einen weiteren Spielplan erstellen ?", ui::Yes);
    click(w.btnKopieSpeichern);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().last().caption, QStringLiteral("Spielplan erstellen"));

    db::Query p({{SpielplanVerz, "PlanID"}},
                "SELECT IDNr FROM PlanID WHERE Bezeichnung = 'Kreisliga Jugend'");
    p.open();
    QCOMPARE(p.recordCount(), 1);
    const int kopie = p.asInt("IDNr");
    QVERIFY(kopie != plan);
    QCOMPARE(count("Spielplan", "PlanID = ?", {kopie}), 12);
    // The shift applies to each of the 12 games, and below also to the six days.
    QCOMPARE(count("Spielplan", "PlanID = ? AND Zeit = ?", {kopie, zeit}), 12);
    QCOMPARE(count("Spielplan", "PlanID = ? AND Zeit = '13:00'", {plan}), 12); // the original stays
    QCOMPARE(count("Termine", "PlanID = ? AND Zeit = ?", {kopie, zeit}), 6);
    QCOMPARE(count("StVereine", "PlanID = ?", {kopie}), 4);
    // The copy gets standings of its own: 4 clubs on 6 days.
    QCOMPARE(count("Tabellen", "PlanID = ?", {kopie}), 24);

    // Yes: a new plan on the start page; the copy is no longer offered.
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
    QVERIFY(w.PnlKopie->isHidden());
    QVERIFY(w.btnSpeichern->isEnabled());
    QVERIFY(w.btnZurueck4->isEnabled());
    QVERIFY(!w.btnKopie->isEnabled());
    QVERIFY(!w.btnWeitererPlan->isEnabled());
    // The shift has to be cleared along with the fields, or the next copy would start with the old
    // one.
    QCOMPARE(w.ZeitVerschiebung, 0);
    QCOMPARE(w.cmbStunden->currentText(), QStringLiteral("0"));
    QVERIFY(w.EdBezeichnung->text().isEmpty());
    QCOMPARE(w.Staffelliste->count(), 0);
    QCOMPARE(w.Termine.anzahl(), 0);
    w.close();
    QVERIFY(!w.isVisible());
}

// Two reasons to refuse a copy, each leaving the panel open and the tables untouched, and then the
// way out by "abbrechen".
void TestWizardBearbeiten::planCopyNeedsANewName() {
    TempProgramFolder folder;
    addClubs(kClubs);
    storedLeague(kClubs.mid(0, 4), "Kreisliga", false);
    TfrmErstStart w;
    testsupport::showWindow(&w);
    ersteLigaBearbeiten(w);
    click(w.btnSpielplan2);
    click(w.btnSpeichernSeite);
    prompts().expect("Der Spielplan wurde gespeichert !", ui::Ok);
    prompts().expect("Nach der Änderung", ui::Ok);
    click(w.btnSpeichern);
    click(w.btnKopie);
    // The name is compared without the blanks around it, so this still counts as the name of the
    // original.
    w.edKopieName->setText("  Kreisliga ");
    prompts().expect("Ändern Sie die Bezeichnung der Liga !", ui::Ok);
    click(w.btnKopieSpeichern);
    QCOMPARE(prompts().last().caption, QStringLiteral("Spielplankopie speichern"));
    QVERIFY(w.PnlKopie->isVisible());
    // Still a single plan: the refusal comes before anything is written.
    QCOMPARE(count("PlanID", "1 = 1"), 1);
    // A shift that moves a kick-off (13:00) out of its day is refused.
    w.edKopieName->setText("Kreisliga Jugend");
    // 13:00 plus 11 hours is 24:00, which is already the next day; 10 hours would still have
    // fitted.
    testsupport::chooseEntry(w.cmbStunden, "11");
    testsupport::tick(w.rbSpaeter);
    prompts().expect("Die Anstoßzeit des 1. Spieltags (13:00 Uhr) fiele durch diese Verschiebung auf einen "
                     "anderen Tag.",
                     ui::Ok);
    click(w.btnKopieSpeichern);
    QCOMPARE(prompts().last().caption, QStringLiteral("Spielplankopie speichern"));
    QCOMPARE(prompts().last().icon, ui::Icon::Warning);
    QVERIFY(w.PnlKopie->isVisible());
    // The new name was valid this time, but the wizard must not take it over while the copy is
    // refused.
    QCOMPARE(w.ErstBezeichnung, QStringLiteral("Kreisliga"));
    QCOMPARE(count("PlanID", "1 = 1"), 1);
    // "abbrechen": only a new plan remains on offer.
    click(w.btnKopieAbbrechen);
    QVERIFY(w.PnlKopie->isHidden());
    QVERIFY(w.btnZurueck4->isEnabled());
    // The league itself is stored and the copy was turned down, so save and copy are both locked
    // and only another plan can be started.
    QVERIFY(!w.btnSpeichern->isEnabled());
    QVERIFY(!w.btnKopie->isEnabled());
    QVERIFY(w.btnWeitererPlan->isEnabled());
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet6);
    click(w.btnWeitererPlan);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
    QVERIFY(w.btnSpeichern->isEnabled());
    QCOMPARE(count("PlanID", "1 = 1"), 1);
    w.close();
    QVERIFY(!w.isVisible());
}

// The test class is declared in this source file, so moc's output for its slots is included at the
// end.
ZELTRA_TEST_MAIN(TestWizardBearbeiten)
#include "tst_edit_league.moc"
