// The fixture-list print: the rows of Temp.DB for every order and range with moved games, the
// dialog's options mapped to the report call, the dialog driven through its controls, and the
// template rendered on a small league.
#include "core/competition/loaded_competition.h"
#include "core/globals.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/report/engine.h"
#include "platform/report/render_model.h"
#include "platform/report/report.h"
#include "platform/ui/status_line.h"
#include "platform/widgets/groups.h"
#include "platform/widgets/list_box.h"
#include "schedule/fixtureprint_logic.h"
#include "schedule/fixtureprint_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/radio_groups.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;

using testsupport::chooseEntry;
using testsupport::RenderingRunner;
using testsupport::reportTemplateFolder;
using testsupport::sectionTexts;

namespace {

// Match days lie a week apart: day 1 is 01.08.2026, day 4 is 21 days later, 22.08.2026. The dates
// expected in the tests are derived from this, so it has to agree with the calendar that the
// league builder writes.
QDate tagDatum(int tag) {
    return QDate(2026, 8, 1).addDays(7 * (tag - 1));
}

using testsupport::sql;

// Finds a game by its place within a match day, counted from 0 in the order of SpielNr. With three
// games a day, index 2 is the third game, which is also its row within the day when the print
// keeps the games as entered.
int spielNr(int plan, int tag, int index) {
    db::Query q({{SpielplanVerz, "Spielplan"}},
                "SELECT SpielNr FROM Spielplan WHERE PlanID = ? AND Spieltag = ? ORDER BY SpielNr",
                {plan, tag});
    q.open();
    q.moveTo(index);
    return q.asInt("SpielNr");
}

// The assignments in set become part of the statement, and their placeholders come before those of
// the WHERE clause. The values are therefore bound first and plan and nr appended last; werte must
// hold one value for each question mark in set.
void setzeSpiel(int plan, int nr, const QString& set, const QVariantList& werte) {
    sql(SpielplanVerz, "Spielplan", "UPDATE Spielplan SET " + set + " WHERE PlanID = ? AND SpielNr = ?",
        QVariantList(werte) << plan << nr);
}

// Six clubs, ten Saturdays from 01.08.2026, three games a day.
struct Liga {
    int plan = 0;
    QList<int> master;
    // Builds the league, loads it and its clubs into the program's globals, then fills in texts
    // that the print shows. Tests create the TempProgramFolder first, so it also outlives the
    // league.
    Liga() {
        LeagueBuilder b(
            QStringList{"TSV Adler", "FC Zeppelin", "SV Mitte", "SC Nord", "VfB Süd", "SpVgg West"});
        b.name("Kreisliga A").roundRobin();
        plan = b.build();
        // Follows the order of the names above: master[0] belongs to TSV Adler and master[3] to SC
        // Nord.
        master = b.masterNumbers();
        testsupport::loadLeague(plan);
        StaffelVereineLaden();
        // Gives each day a name such as "1. Spieltag", which the render tests look for as the
        // heading of the day.
        sql(SpielplanVerz, "Termine",
            "UPDATE Termine SET Bezeichnung = CAST(Spieltag AS TEXT) || '. Spieltag' WHERE PlanID = ?",
            {plan});
        // An even number of clubs leaves nobody without a game, so the bye text is set by hand.
        // Only day 1 gets this word, which lets a test tell that the text of the right day was
        // printed.
        sql(SpielplanVerz, "Termine",
            "UPDATE Termine SET spielfrei = 'niemand' WHERE PlanID = ? AND Spieltag = 1", {plan});
    }
};

// One row of Temp.DB as read back. temp() fills it by position, so the order of the fields here
// must stay the order of the values there.
struct Zeile {
    int tag, nr, gruppe;
    // In the tests "z" stands on an ordinary game, "v" on one whose goals are -3 (postponed) and
    // "a" on one whose goals are -5 (cancelled).
    QString ausg;
    // datum is the day the game is played, spTag the date of its match day. spTag stays invalid
    // for a game moved out of its day and for a day without a date.
    QDate datum, spTag;
    QString heim, schiri, platz, spFr;
};

// Reads the rows as the table delivers them and does not sort, because their sequence is the print
// order under test. The dialog deletes the table when it closes, so this has to be called while
// the dialog is still open.
QList<Zeile> temp() {
    db::Table t(TempVerz, "Temp");
    t.open();
    QList<Zeile> out;
    for (t.first(); !t.eof(); t.next())
        out << Zeile{t.asInt("Spieltag"), t.asInt("SpielNr"),   t.asInt("Gruppe"),  t.asString("Ausg"),
                     t.asDate("Datum"),   t.asDate("SpTagDat"), t.asString("Heim"), t.asString("Schiri"),
                     t.asString("Platz"), t.asString("SpFr")};
    return out;
}

// Reduces the rows to their match days, so one comparison checks how many rows there are, which
// days they come from and in what order.
QList<int> tage(const QList<Zeile>& z) {
    QList<int> out;
    for (const Zeile& x : z)
        out << x.tag;
    return out;
}

// The first item in a game row with exactly this text decides, and later ones are not looked at. A
// text that does not occur gives false, the same as one printed in normal type.
bool fett(const report::Document& d, const QString& text) {
    for (const report::RenderPage& p : d.pages)
        for (const report::RenderItem& i : p.items)
            if (i.kind == report::RenderItem::Text && i.text == text && i.section == "spiel")
                return i.font.bold;
    return false;
}

// Does nothing unless the environment variable names a folder, so an ordinary test run leaves no
// PDF files behind.
void pdf(const report::Document& d, const QString& name) {
    if (!qEnvironmentVariableIsEmpty("ZELTRA_GRAB_DIR"))
        report::exportPdf(d, qEnvironmentVariable("ZELTRA_GRAB_DIR") + "/" + name + ".pdf");
}

} // namespace

class TestFixturePrint : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row. The print
    // settings are globals that the dialog changes as soon as a control is used, so without the
    // reset one test would start with the choices of the one before.
    void init() {
        PlanDruckSort = 0;
        PlanDruckDatum = 0;
        // The two line settings count the other way round: 0 means the box is ticked and 1 means
        // it is not. Both boxes therefore start ticked here, while false for the break and for the
        // moved games means not ticked.
        PlanDruckStrich = 0;
        PlanDruckBStriche = 0;
        PlanDruckUmbruch = false;
        PlanDruckChrono = false;
    }

    void rowsByMatchDay() {
        TempProgramFolder pf;
        Liga l;
        // The referee's surname has 27 characters; with the space and "Ka" from the first name
        // that makes 30, where the print column ends. The lambda keeps the table object local, so
        // it is gone before the schedule is prepared.
        const int schiri = int([] {
            db::Table t(StammVerz, "Schiri");
            t.open();
            t.append();
            t.setString("SRName", "Schiedsrichter-Obmann-Meier");
            t.setString("SRVorname", "Karl-Heinz");
            t.post();
            return t.rowId();
        }());
        sql(StammVerz, "Platz", "INSERT INTO Platz (PlBezeichnung) VALUES ('Waldstadion')");
        const int nr = spielNr(l.plan, 2, 2);
        // 13:00 is earlier than the other games of the day. The third game can thus show both
        // orders: it stays third when games are printed as entered and comes first when they are
        // sorted by date and time.
        setzeSpiel(l.plan, nr, "SchiriNr = ?, PlatzNr = 1, Zeit = '13:00'", {schiri});
        // Order 0 with days 2 to 3. The date range is switched off, so the two dates passed for it
        // are left invalid.
        SpielplanDruckVorbereiten(l.plan, false, true, 0, false, 2, 3, QDate(), QDate());
        QList<Zeile> z = temp();
        QCOMPARE(tage(z), (QList<int>{2, 2, 2, 3, 3, 3}));
        // Groups are numbered from 1 in print order, not by match day: day 2 is the first printed
        // day and gets group 1, day 3 gets group 2.
        QCOMPARE(z[0].gruppe, 1);
        QCOMPARE(z[3].gruppe, 2);
        QCOMPARE(z[2].nr, nr);
        QCOMPARE(z[2].schiri, QString("Schiedsrichter-Obmann-Meier Ka")); // cut to 30
        QCOMPARE(z[2].platz, QString("Waldstadion"));
        QCOMPARE(z[0].ausg, QString("z"));
        QCOMPARE(z[0].spTag, tagDatum(2));
        QCOMPARE(z[0].datum, tagDatum(2));
        // Games by date and time inside the day.
        SpielplanDruckVorbereiten(l.plan, false, true, 1, false, 2, 2, QDate(), QDate());
        z = temp();
        QCOMPARE(z.first().nr, nr);
        // The bye list of the day.
        SpielplanDruckVorbereiten(l.plan, false, true, 0, false, 1, 1, QDate(), QDate());
        QCOMPARE(temp().first().spFr, QString("niemand"));
    }

    void rowsByMatchDayDate() {
        TempProgramFolder pf;
        Liga l;
        // The day range of 1 to 1 is passed on purpose although the dates ask for days 4 and 5.
        // Both end dates belong to the range, which gives three games on 22.08. and three on
        // 29.08.
        SpielplanDruckVorbereiten(l.plan, false, true, 2, true, 1, 1, tagDatum(4), tagDatum(5));
        QCOMPARE(tage(temp()), (QList<int>{4, 4, 4, 5, 5, 5}));
        // Without the date range every day counts; the day range does not apply here.
        SpielplanDruckVorbereiten(l.plan, false, true, 3, false, 1, 1, QDate(), QDate());
        // Ten match days with three games each.
        QCOMPARE(temp().size(), 30);
    }

    void movedGames() {
        TempProgramFolder pf;
        Liga l;
        // Cancelled on day 3, now played between days 7 and 8.
        const int ausg = spielNr(l.plan, 3, 1);
        setzeSpiel(l.plan, ausg, "ToreV1 = -5, ToreV2 = -5, DatumAngesetzt = ?",
                   {db::Table::dayNumber(tagDatum(7).addDays(3))});
        // Postponed on day 2 without a new date.
        const int verl = spielNr(l.plan, 2, 0);
        setzeSpiel(l.plan, verl, "ToreV1 = -3, ToreV2 = -3, DatumAngesetzt = NULL", {});
        // Postponed on day 9, now played before day 5.
        const int frueh = spielNr(l.plan, 9, 2);
        setzeSpiel(l.plan, frueh, "ToreV1 = -3, ToreV2 = -3, DatumAngesetzt = ?",
                   {db::Table::dayNumber(tagDatum(4).addDays(2))});

        // Without moving they stay in their day, marked.
        SpielplanDruckVorbereiten(l.plan, false, true, 0, false, 1, 10, QDate(), QDate());
        QList<Zeile> z = temp();
        QCOMPARE(z.size(), 30);
        // Row 3 is the first game of day 2, after the three of day 1. Row 7 below is the second
        // game of day 3: two full days make six rows, plus one.
        QCOMPARE(z[3].nr, verl);
        QCOMPARE(z[3].ausg, QString("v"));
        QCOMPARE(z[7].ausg, QString("a"));
        QCOMPARE(z[7].gruppe, 3); // marks do not split a day without moving

        SpielplanDruckVorbereiten(l.plan, true, true, 0, false, 1, 10, QDate(), QDate());
        z = temp();
        QCOMPARE(z.size(), 29); // the postponed game without a date is left out
        QCOMPARE(tage(z).mid(0, 3), (QList<int>{1, 1, 1}));
        // Only two games are left on day 2, since the postponed one has no date to be placed by.
        QCOMPARE(tage(z).mid(3, 2), (QList<int>{2, 2}));
        // The row is searched for because every removed or inserted game shifts those after it.
        // Here days 1 to 4 take 3 + 2 + 2 + 3 = 10 rows, so the game from day 9 follows at index
        // 10, between days 4 and 5.
        int i = 0;
        while (z[i].nr != frueh)
            ++i;
        // The row keeps the number of its original match day, although it stands among the rows of
        // other days.
        QCOMPARE(z[i].tag, 9);
        QCOMPARE(z[i + 1].tag, 5);
        QCOMPARE(z[i - 1].tag, 4);
        QCOMPARE(z[i].ausg, QString("v"));
        // A moved game carries no match-day date, as it no longer stands under its day; the day it
        // is played on is in datum.
        QVERIFY(!z[i].spTag.isValid());
        i = 0;
        while (z[i].nr != ausg)
            ++i;
        QCOMPARE(z[i - 1].tag, 7);
        QCOMPARE(z[i].tag, 3);
        QCOMPARE(z[i + 1].tag, 8);
        QCOMPARE(z[i].datum, tagDatum(7).addDays(3));
        // The bye list belongs to a whole match day and is not repeated on a single moved game.
        QVERIFY(z[i].spFr.isEmpty());
        // Own groups: day 7, the moved game, day 8.
        QCOMPARE(z[i].gruppe, z[i - 1].gruppe + 1);
        QCOMPARE(z[i + 1].gruppe, z[i].gruppe + 1);

        // A moved game is printed only in a range of dates that holds the day it is now due on:
        // not before the first printed day, but after day 4 when day 4 is printed.
        SpielplanDruckVorbereiten(l.plan, true, true, 2, true, 1, 1, tagDatum(5), tagDatum(6));
        z = temp();
        QCOMPARE(tage(z), (QList<int>{5, 5, 5, 6, 6, 6}));
        // The range now runs from 22.08. to 29.08. and holds 24.08., so the game from day 9
        // appears between the two days. Its own day lies far outside the range, which shows that
        // the new date decides.
        SpielplanDruckVorbereiten(l.plan, true, true, 2, true, 1, 1, tagDatum(4), tagDatum(5));
        z = temp();
        QCOMPARE(tage(z), (QList<int>{4, 4, 4, 9, 5, 5, 5}));
        QCOMPARE(z[3].nr, frueh);
        QCOMPARE(z[3].gruppe, z[2].gruppe + 1);
        QCOMPARE(z[4].gruppe, z[3].gruppe + 1);
    }

    // The layout numbers follow no regular step, so the combinations are listed with the number
    // expected. For schiriPlatz, 0 prints neither column, 1 both, 2 the referee and 3 the pitch;
    // dropping the lines, for example, turns 5 into 6 but 2 into 4.
    void layoutNumber_data() {
        QTest::addColumn<int>("schiriPlatz");
        QTest::addColumn<bool>("striche");
        QTest::addColumn<bool>("ohneDatum");
        QTest::addColumn<int>("zeile");
        QTest::newRow("ohne, Striche") << 0 << true << false << 5;
        QTest::newRow("ohne") << 0 << false << false << 6;
        QTest::newRow("beide, Striche") << 1 << true << false << 2;
        QTest::newRow("beide") << 1 << false << false << 4;
        QTest::newRow("Schiri, Striche") << 2 << true << false << 1;
        QTest::newRow("Platz") << 3 << false << false << 3;
        QTest::newRow("ohne Datum, ohne, Striche") << 0 << true << true << 11;
        QTest::newRow("ohne Datum, beide") << 1 << false << true << 10;
        QTest::newRow("ohne Datum, Platz, Striche") << 3 << true << true << 7;
    }
    void layoutNumber() {
        QFETCH(int, schiriPlatz);
        QFETCH(bool, striche);
        QFETCH(bool, ohneDatum);
        QFETCH(int, zeile);
        QCOMPARE(spielplandruck::Zeile(schiriPlatz, striche, ohneDatum), zeile);
    }

    void dialogOpening() {
        TempProgramFolder pf;
        Liga l;
        // The settings have to be in place before the dialog is created, because it takes the
        // state of its controls from them.
        StandardEigenerVerein = l.master[3]; // SC Nord
        PlanDruckSort = 1;
        PlanDruckUmbruch = true;
        PlanDruckStrich = 1;
        TDruck w;
        testsupport::showWindow(&w);
        QCOMPARE(w.windowTitle(), QString("ZELTRA 6 - Spielplan drucken"));
        QCOMPARE(w.lblStaffel->text(), QString("Kreisliga A, Spielzeit 2026/2027"));
        QCOMPARE(w.chkSortierung->count(), 4);
        QCOMPARE(w.chkSortierung->itemIndex(), 1);
        QVERIFY(w.UmbruchCheck->isEnabled() && w.UmbruchCheck->isChecked());
        // A stored 1 leaves this box empty, while the 0 that init() gave the other line setting
        // shows as a tick.
        QVERIFY(!w.StrichCheck->isChecked());
        QVERIFY(w.BStricheCheck->isChecked());
        QVERIFY(w.AlleTageCheck->isChecked());
        // A range of match-day dates is open only to the orders by match-day date, 2 and 3. The
        // order here is 1.
        QVERIFY(!w.SpieltagdatumCheck->isEnabled());
        QCOMPARE(w.cmbVon->count(), 10);
        QCOMPARE(w.cmbBis->currentText(), QString("10"));
        QCOMPARE(w.cmbDatumVon->itemText(0), QString("01.08.2026"));
        QCOMPARE(w.chkSchiriPlatz->itemIndex(), 0);
        // The six clubs and, ahead of them, the entry that marks no club. The clubs are sorted by
        // name and not by their place in the league, so FC Zeppelin is row 1 and SC Nord row 2.
        QCOMPARE(w.VereinsListe->count(), 7);
        QCOMPARE(w.VereinsListe->part(0, 0), QString(" keinen Verein markieren"));
        QCOMPARE(w.VereinsListe->part(1, 0), QString("FC Zeppelin"));
        QCOMPARE(w.markVerein(), QString("SC Nord"));
        // The third part of a list row holds the club's master number, which ties the selected row
        // to StandardEigenerVerein.
        QCOMPARE(w.VereinsListe->part(w.VereinsListe->itemIndex(), 2), QString::number(l.master[3]));

        // Controls write their settings at once; "Einstellungen speichern" keeps them.
        testsupport::click(w.StrichCheck);
        // The box was empty, so the click ticks it and stores 0; the next click clears the other
        // box and stores 1.
        QCOMPARE(int(PlanDruckStrich), 0);
        testsupport::click(w.BStricheCheck);
        QCOMPARE(int(PlanDruckBStriche), 1);
        testsupport::chooseItem(w.chkSortierung, 3);
        QCOMPARE(int(PlanDruckSort), 3);
        // Changing to an order by match-day date opens the date range and locks the day range, but
        // the choice itself stays at all days.
        QVERIFY(w.SpieltagdatumCheck->isEnabled() && !w.BereichCheck->isEnabled());
        QVERIFY(w.AlleTageCheck->isChecked());
        // Without a printed date there is nothing to separate by date, so the break can no longer
        // be chosen.
        testsupport::chooseItem(w.chkDatumZeit, 1);
        QCOMPARE(int(PlanDruckDatum), 1);
        QVERIFY(!w.UmbruchCheck->isEnabled());
        testsupport::click(w.btnSpeichern);
        // The globals are set to other values before loading. Getting 3 and 0 back then proves
        // that they came from the saved settings and were not just left over in memory.
        PlanDruckSort = 0;
        PlanDruckStrich = 1;
        IniLaden();
        QCOMPARE(int(PlanDruckSort), 3);
        QCOMPARE(int(PlanDruckStrich), 0);

        int hilfe = 0;
        setHilfeHandler([&](int k) { hilfe = k; });
        testsupport::click(w.btnHilfe);
        // The handler holds a reference to the local variable hilfe, so it must be removed before
        // the test ends.
        setHilfeHandler(nullptr);
        QCOMPARE(hilfe, 26);
    }

    void dayRangeCorrected() {
        TempProgramFolder pf;
        Liga l;
        report::RecordingRunner rec;
        TDruck w;
        testsupport::showWindow(&w);
        BerichteVerz = testsupport::reportTemplateFolder();
        // Picking a day is enough to switch from all days to the range; the box need not be
        // clicked first.
        chooseEntry(w.cmbVon, "5");
        QVERIFY(w.BereichCheck->isChecked());
        QCOMPARE(int(PlanDruckBereich), 1);
        // An end before the start is raised to the start. From 5 to 3 becomes 5 to 5, and the
        // print holds just the three games of day 5.
        chooseEntry(w.cmbBis, "3");
        QCOMPARE(w.cmbBis->currentText(), QString("5"));
        testsupport::click(w.btnDruck);
        QCOMPARE(tage(temp()), (QList<int>{5, 5, 5}));
        // Going back to all days also sets both lists back to the full span, so they never show a
        // range that does not apply.
        testsupport::click(w.AlleTageCheck);
        QCOMPARE(int(PlanDruckBereich), 0);
        QCOMPARE(w.cmbVon->currentText(), QString("1"));
        QCOMPARE(w.cmbBis->currentText(), QString("10"));
        // The match-day date range: "bis" never before "von".
        testsupport::chooseItem(w.chkSortierung, 2);
        testsupport::click(w.SpieltagdatumCheck);
        chooseEntry(w.cmbDatumVon, "15.08.2026");
        QCOMPARE(w.cmbDatumBis->currentText(), QString("15.08.2026"));
        w.close();
        // Closing the dialog removes its temporary table, which is why the rows were read before.
        QVERIFY(!db::tableExists(TempVerz, "Temp.DB"));
    }

    void storedDateOrderOpensOnDateRange() {
        TempProgramFolder pf;
        Liga l;
        // A stored order by match-day date opens with the date range already ticked, unlike the
        // same kind of order picked by hand, which stays on all days. Both ends begin at the first
        // match day, so printing at once gives only the games of day 1.
        PlanDruckSort = 2;
        report::RecordingRunner rec;
        TDruck w;
        testsupport::showWindow(&w);
        BerichteVerz = testsupport::reportTemplateFolder();
        QVERIFY(w.SpieltagdatumCheck->isChecked());
        QVERIFY(!w.BereichCheck->isEnabled() && !w.cmbVon->isEnabled());
        QCOMPARE(w.cmbDatumVon->currentText(), QString("01.08.2026"));
        QCOMPARE(w.cmbDatumBis->currentText(), QString("01.08.2026"));
        testsupport::click(w.btnDruck);
        QCOMPARE(tage(temp()), (QList<int>{1, 1, 1}));
    }

    void incompleteDates() {
        TempProgramFolder pf;
        Liga l;
        // One missing date is enough to make the calendar incomplete and to lock everything that
        // depends on match-day dates.
        sql(SpielplanVerz, "Termine", "UPDATE Termine SET Datum = NULL WHERE PlanID = ? AND Spieltag = 4",
            {l.plan});
        const int ausg = spielNr(l.plan, 3, 0);
        setzeSpiel(l.plan, ausg, "ToreV1 = -5, ToreV2 = -5", {});
        QVERIFY(!spielplandruck::TermineKomplett(l.plan));
        // Both stored settings need complete dates. The dialog must therefore drop them on opening
        // and not merely lock their controls.
        PlanDruckSort = 3;
        PlanDruckChrono = true;
        // The warning appears while the dialog is being created, so the answer has to be lined up
        // before w is declared.
        testsupport::prompts().expect(
            "Es wurde nicht für alle Spieltage ein Spieltagdatum erfasst.\n\nEine Sortierung "
            "nach Spieltagdatum ist nicht möglich.\nAusgefallene und verlegte Spiele können "
            "nicht chronologisch eingefügt werden.\nEine Auswahl \"Bereich Spieltagdatum "
            "von.. bis..\" ist nicht möglich.",
            ui::Ok);
        report::RecordingRunner rec;
        TDruck w;
        QCOMPARE(testsupport::prompts().last().caption, QString("Spielplan drucken"));
        QCOMPARE(testsupport::prompts().last().icon, ui::Icon::Warning);
        testsupport::showWindow(&w);
        BerichteVerz = testsupport::reportTemplateFolder();
        QCOMPARE(w.chkSortierung->items(),
                 (QStringList{"Spieltag / Spiele wie erfasst", "Spieltag / Spiele nach Datum und Zeit"}));
        // The global is corrected along with the list. Otherwise the print would still ask for an
        // order that the list no longer offers.
        QCOMPARE(int(PlanDruckSort), 0);
        QCOMPARE(w.chkSortierung->itemIndex(), 0);
        QVERIFY(!w.chkAusgVerl->isChecked() && !w.chkAusgVerl->isEnabled());
        QVERIFY(!w.SpieltagdatumCheck->isEnabled() && !w.cmbDatumVon->isEnabled());
        QVERIFY(w.AlleTageCheck->isChecked());
        testsupport::click(w.btnDruck);
        const QList<Zeile> z = temp();
        QCOMPARE(z.size(), 30);
        // Row 6 is the first game of day 3, after two days of three games. It stays in its day
        // with its mark because moving is switched off. Row 9, checked below, is the first of day
        // 4.
        QCOMPARE(z[6].nr, ausg);
        QCOMPARE(z[6].ausg, QString("a"));
        QVERIFY(!z[9].spTag.isValid()); // day 4 has no date
        QCOMPARE(rec.requests.first().formula("Ausg"), QString("0"));
    }

    void reportCall_data() {
        QTest::addColumn<int>("sort");
        QTest::addColumn<int>("datumZeit");
        QTest::addColumn<int>("schiriPlatz");
        QTest::addColumn<bool>("strich");
        QTest::addColumn<bool>("bStriche");
        QTest::addColumn<bool>("umbruch");
        QTest::addColumn<bool>("ausgVerl");
        QTest::addColumn<int>("verein"); // list row
        QTest::addColumn<QString>("zeile");
        // This is "1" only when the referee is printed without the pitch. When both are printed it
        // is "0", just as when neither is.
        QTest::addColumn<QString>("srAnzeige");
        // The expected value includes the quotes, because the report receives a formula and not
        // plain text. No club gives two quotes with nothing between them.
        QTest::addColumn<QString>("markVerein");
        QTest::newRow("Standard") << 0 << 0 << 0 << true << true << false << false << 0 << "5"
                                  << "0"
                                  << "\"\"";
        QTest::newRow("Schiedsrichter, Umbruch") << 1 << 0 << 2 << false << true << true << true << 1 << "1"
                                                 << "1"
                                                 << "\"FC Zeppelin\"";
        // The break is asked for under an order that allows it but together with output without
        // dates, so the call must still carry "0". The row also separates the two line options:
        // layout 9 goes with the lines between the clubs switched off although the result lines
        // are on.
        QTest::newRow("Plätze ohne Datum") << 3 << 1 << 3 << true << false << true << false << 2 << "9"
                                           << "0"
                                           << "\"SC Nord\"";
        QTest::newRow("beide") << 2 << 0 << 1 << false << false << false << true << 0 << "4"
                               << "0"
                               << "\"\"";
    }
    void reportCall() {
        QFETCH(int, sort);
        QFETCH(int, datumZeit);
        QFETCH(int, schiriPlatz);
        QFETCH(bool, strich);
        QFETCH(bool, bStriche);
        QFETCH(bool, umbruch);
        QFETCH(bool, ausgVerl);
        QFETCH(int, verein);
        QFETCH(QString, zeile);
        QFETCH(QString, srAnzeige);
        QFETCH(QString, markVerein);
        TempProgramFolder pf;
        Liga l;
        // Written before the dialog is opened, since the memo is filled from it. The quotes and
        // the line break are there to test how the text is turned into a formula.
        sql(SpielplanVerz, "PlanID", "UPDATE PlanID SET EndeText = ? WHERE IDNr = ?",
            {"Alle Spiele \"ohne Gewähr\"\nDer Staffelleiter", l.plan});
        report::RecordingRunner rec;
        TDruck w;
        testsupport::showWindow(&w);
        BerichteVerz = testsupport::reportTemplateFolder();
        QCOMPARE(w.Memo1->toPlainText(), QString("Alle Spiele \"ohne Gewähr\"\nDer Staffelleiter"));
        testsupport::chooseItem(w.chkSortierung, sort);
        // The break is ticked while the date output leaves it open to clicks.
        testsupport::tick(w.UmbruchCheck, umbruch);
        testsupport::chooseItem(w.chkDatumZeit, datumZeit);
        testsupport::chooseItem(w.chkSchiriPlatz, schiriPlatz);
        testsupport::tick(w.StrichCheck, strich);
        testsupport::tick(w.BStricheCheck, bStriche);
        testsupport::tick(w.chkAusgVerl, ausgVerl);
        w.VereinsListe->setItemIndex(verein);
        testsupport::click(w.btnDruck);
        QCOMPARE(rec.requests.size(), 1);
        const report::Request& r = rec.requests.first();
        QCOMPARE(r.reportName, BerichteVerz + "ZT6_Spielplan.RPT");
        QCOMPARE(r.windowTitle, QString("Spielplan drucken"));
        QVERIFY(r.main.discardSavedData && r.printSetupButton && r.maximized);
        QCOMPARE(r.main.tables.value(0).path, TempVerz);
        QCOMPARE(r.main.tables.value(0).name, QString("Temp.DB"));
        QCOMPARE(r.formula("Staffelname"), QString("\"Kreisliga A\""));
        QCOMPARE(r.formula("Spielzeit"), QString("\"Spielzeit 2026/2027\""));
        QCOMPARE(r.formula("SRAnzeige"), srAnzeige);
        QCOMPARE(r.formula("ErgStriche"), QString(strich ? "1" : "0"));
        QCOMPARE(r.formula("Ausg"), QString(ausgVerl ? "1" : "0"));
        // The break takes effect only if it is ticked, the games are sorted by date and time
        // (orders 1 and 3) and the date is printed. Of the four rows, only the second meets all
        // three conditions.
        const bool umbruchAn = umbruch && (sort == 1 || sort == 3) && datumZeit == 0;
        QCOMPARE(r.formula("Umbruch"), QString(umbruchAn ? "1" : "0"));
        // Inside a formula string a quote is written twice. Each line of the text is followed by a
        // space in place of its line break, which also leaves one space at the end.
        QCOMPARE(r.formula("EndeText"), QString("\"Alle Spiele \"\"ohne Gewähr\"\" Der Staffelleiter \""));
        QCOMPARE(r.formula("MarkVerein"), markVerein);
        QCOMPARE(r.formula("Zeile"), zeile);
        // The second group of the report changes its field: by date with a condition when the
        // break is on, otherwise by match day without one.
        QCOMPARE(r.main.groups.value(1).field.value_or(QString()),
                 QString(umbruchAn ? "{Temp.Datum}" : "{Temp.Spieltag}"));
        QCOMPARE(r.main.groups.value(1).condition.has_value(), umbruchAn);
        // The condition is read only when it was set, as dereferencing an empty optional is
        // undefined.
        if (umbruchAn) QCOMPARE(*r.main.groups.value(1).condition, 1);
    }

    void closingText() {
        TempProgramFolder pf;
        Liga l;
        TDruck w;
        testsupport::showWindow(&w);
        w.Memo1->setPlainText("Spielleiter: Hans Huber");
        testsupport::click(w.btnEndeTextSpeichern);
        QCOMPARE(spielplandruck::EndeText(l.plan), QString("Spielleiter: Hans Huber"));
        // Deleting takes effect in the database at once; the text does not have to be saved again
        // afterwards.
        testsupport::click(w.btnTextLoeschen);
        QVERIFY(w.Memo1->toPlainText().isEmpty());
        QCOMPARE(spielplandruck::EndeText(l.plan), QString());
    }

    // The closing text takes what is typed up to its field's 255 characters and the characters the
    // files hold; what it refuses is said, never cut or dropped without a word, and "beenden"
    // asks before a text typed and not stored is lost.
    void closingTextTyped_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("answer"); // to the question of "beenden"
        QTest::addColumn<QString>("stored");
        // The sentence has 44 characters, so seven copies are needed to pass 274, and the result
        // is cut to exactly that length. This is 19 more than the field takes.
        const QString satz = QStringLiteral("Alle Spiele ohne Gewähr. Der Staffelleiter. ");
        QString lang;
        while (lang.size() < 274)
            lang += satz;
        lang = lang.left(274);
        // The message quotes only the first 60 characters of the refused text, followed by an
        // ellipsis. It therefore reads the same for each of the 19 characters typed beyond the
        // limit.
        const auto zuLang = [](const QString& q) {
            return QStringLiteral(
                       "„%1“ ist zu lang: dieses Feld nimmt höchstens 255 Zeichen. Kürzen Sie den Text.")
                .arg(q.left(60) + QStringLiteral("…"));
        };
        const auto zeichen = [](const QString& c, const QString& code) {
            return QStringLiteral(
                       "Das Zeichen „%1“ (%2) wurde nicht übernommen: die Dateien des Programms können es "
                       "nicht speichern. Geben Sie den Text ohne dieses Zeichen ein.")
                .arg(c, code);
        };
        QTest::newRow("274 characters") << lang << lang.left(255) << zuLang(lang.left(255) + lang.right(1))
                                        << int(ui::Yes) << lang.left(255);
        // Only the letter itself is refused. Typing goes on after it, and the message is still in
        // the status line at the end.
        QTest::newRow("a letter the files cannot hold")
            << "Łukasz Nowak"
            << "ukasz Nowak" << zeichen("Ł", "U+0141") << int(ui::Yes) << "ukasz Nowak";
        QTest::newRow("two lines, not stored") << "Zeile 1\nZeile 2"
                                               << "Zeile 1\nZeile 2" << QString() << int(ui::No) << "";
    }

    void closingTextTyped() {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, said);
        QFETCH(int, answer);
        QFETCH(QString, stored);
        TempProgramFolder pf;
        Liga l;
        TDruck w;
        testsupport::showWindow(&w);
        // Lines typed one by one, Enter between them.
        const QStringList zeilen = keys.split(QLatin1Char('\n'));
        // The first line replaces what the memo holds and the others are typed behind it. The
        // comparison below then shows that Enter made a new line in the text and did not set off a
        // button of the dialog.
        testsupport::replaceText(w.Memo1, zeilen.first());
        for (const QString& z : zeilen.mid(1)) {
            testsupport::key(&w, Qt::Key_Return);
            testsupport::type(w.Memo1, z);
        }
        QCOMPARE(w.Memo1->toPlainText(), shown);
        // A window without a status line counts as one that says nothing, so the row without a
        // message needs no special case.
        QCOMPARE(ui::statusLine(&w) ? ui::statusLine(&w)->currentMessage() : QString(), said);
        QCOMPARE(testsupport::prompts().count(), 0);
        // The answer is lined up before the click, because the question is asked while the click
        // is being handled. Yes stores the text and No drops it; the window closes either way.
        testsupport::prompts().expect(
            QStringLiteral("Die Änderungen am Text am Ende des Ausdrucks wurden noch nicht gespeichert."),
            ui::Button(answer));
        testsupport::click(w.btnEnde);
        QVERIFY(!w.isVisible());
        QVERIFY(testsupport::prompts().allAnswered());
        QCOMPARE(spielplandruck::EndeText(l.plan), stored);
    }

    void render_data() {
        QTest::addColumn<int>("schiriPlatz");
        QTest::addColumn<int>("datumZeit");
        QTest::addColumn<bool>("bStriche");
        QTest::addColumn<bool>("ausgVerl");
        QTest::addColumn<QString>("pdfName");
        QTest::newRow("Standard mit Verschiebung") << 0 << 0 << true << true << "Spielplan_standard";
        QTest::newRow("Schiedsrichter und Plätze") << 1 << 0 << false << false << "Spielplan_schiri_platz";
        QTest::newRow("Plätze ohne Datum") << 3 << 1 << true << false << "Spielplan_ohne_datum";
    }
    void render() {
        QFETCH(int, schiriPlatz);
        QFETCH(int, datumZeit);
        QFETCH(bool, bStriche);
        QFETCH(bool, ausgVerl);
        QFETCH(QString, pdfName);
        TempProgramFolder pf;
        Liga l;
        BerichteVerz = reportTemplateFolder();
        db::Table s(StammVerz, "Schiri");
        s.open();
        s.append();
        s.setString("SRName", "Richter");
        s.setString("SRVorname", "Paul");
        s.post();
        sql(StammVerz, "Platz", "INSERT INTO Platz (PlBezeichnung) VALUES ('Sportplatz Adlerhorst')");
        sql(SpielplanVerz, "Spielplan",
            "UPDATE Spielplan SET SchiriNr = ?, PlatzNr = 1 WHERE PlanID = ? AND Verein1 = 1",
            {int(s.rowId()), l.plan});
        const int ausg = spielNr(l.plan, 3, 1);
        setzeSpiel(l.plan, ausg, "ToreV1 = -5, ToreV2 = -5, DatumAngesetzt = ?",
                   {db::Table::dayNumber(tagDatum(7).addDays(3))});
        // The dialog preselects this club as the one to mark. That is why TSV Adler is expected in
        // bold and FC Zeppelin is not.
        StandardEigenerVerein = l.master[0];
        RenderingRunner runner;
        TDruck w;
        testsupport::showWindow(&w);
        w.Memo1->setPlainText("Alle Angaben ohne Gewähr.");
        testsupport::chooseItem(w.chkSchiriPlatz, schiriPlatz);
        testsupport::chooseItem(w.chkDatumZeit, datumZeit);
        testsupport::tick(w.BStricheCheck, bStriche);
        testsupport::tick(w.StrichCheck);
        testsupport::tick(w.chkAusgVerl, ausgVerl);
        testsupport::click(w.btnDruck);
        QCOMPARE(runner.docs.size(), 1);
        const report::Document& d = runner.docs.first();
        pdf(d, pdfName);
        QVERIFY(d.pageCount() >= 1);
        QCOMPARE(sectionTexts(d, "kopf").first(), QString("Kreisliga A"));
        QVERIFY(sectionTexts(d, "kopf").contains("Spielplan Spielzeit 2026/2027"));
        QVERIFY(sectionTexts(d, "fuss").contains(QString("Seite 1 von %1").arg(d.pageCount())));
        const QStringList tageTexte = sectionTexts(d, "spieltag");
        QVERIFY(tageTexte.contains("1. Spieltag"));
        QVERIFY(tageTexte.contains("Samstag, 1. August 2026"));
        const QStringList spiel = sectionTexts(d, "spiel");
        QVERIFY(spiel.contains("TSV Adler"));
        QVERIFY(fett(d, "TSV Adler"));
        QVERIFY(!fett(d, "FC Zeppelin"));
        // The single dash stands between the two clubs and depends on bStriche. The "__ : __" for
        // entering the result comes from the other box, which is ticked in every row.
        QCOMPARE(spiel.contains("-"), bStriche);
        QVERIFY(spiel.contains("__ : __"));
        QCOMPARE(spiel.contains("Sa. 01.08.26"), datumZeit == 0);
        QCOMPARE(spiel.contains("15:00"), datumZeit == 0);
        QCOMPARE(spiel.contains("Richter Paul"), schiriPlatz == 1);
        QCOMPARE(spiel.contains("Sportplatz Adlerhorst"), schiriPlatz == 1 || schiriPlatz == 3);
        QCOMPARE(sectionTexts(d, "spalten").contains("Schiedsrichter"), schiriPlatz == 1);
        // A cancelled game shows up in one of two ways: under its own heading at the new date when
        // moved games are placed by date, or with "ausg." on its original day when they are not.
        // The two checks expect exactly one of them.
        QCOMPARE(tageTexte.contains("Nachholspiel (ausgefallen) - 3. Spieltag"), ausgVerl);
        QCOMPARE(spiel.contains("ausg."), !ausgVerl);
        QVERIFY(sectionTexts(d, "spielfrei").contains("spielfrei: niemand"));
        // The text gets the space that follows every line of the closing text, even if there is
        // only one line.
        QCOMPARE(sectionTexts(d, "ende"), QStringList{"Alle Angaben ohne Gewähr. "});
    }

    // A pitch name that wraps in its narrow column pushes the next game down, in every layout
    // that prints the pitch.
    void renderWrappedPitchGrowsItsRow_data() {
        QTest::addColumn<int>("schiriPlatz");
        QTest::addColumn<int>("datumZeit");
        QTest::newRow("Schiedsrichter und Plätze") << 1 << 0;
        QTest::newRow("Plätze") << 3 << 0;
        QTest::newRow("Schiedsrichter und Plätze ohne Datum") << 1 << 1;
    }
    void renderWrappedPitchGrowsItsRow() {
        QFETCH(int, schiriPlatz);
        QFETCH(int, datumZeit);
        TempProgramFolder pf;
        Liga l;
        BerichteVerz = reportTemplateFolder();
        sql(StammVerz, "Platz", "INSERT INTO Platz (PlBezeichnung) VALUES ('Ausweichplatz Kunstrasen')");
        setzeSpiel(l.plan, spielNr(l.plan, 1, 0), "PlatzNr = 1", {});
        RenderingRunner runner;
        TDruck w;
        testsupport::showWindow(&w);
        w.chkSchiriPlatz->setItemIndex(schiriPlatz);
        w.chkDatumZeit->setItemIndex(datumZeit);
        testsupport::click(w.btnDruck);
        const report::Document& d = runner.docs.first();
        pdf(d, "Spielplan_platz_" + QString::number(schiriPlatz) + "_" + QString::number(datumZeit));
        const report::RenderPage& seite = d.pages.first();
        // Points into the page's own list of items, so it is valid only as long as the runner
        // keeps the document. One game has this pitch, so there is one such text to find.
        const report::RenderItem* platz = nullptr;
        for (const report::RenderItem& i : seite.items)
            if (i.kind == report::RenderItem::Text && i.text == "Ausweichplatz Kunstrasen") platz = &i;
        QVERIFY(platz);
        // Where it ends as drawn on the screen, on printers and in the PDF file (the widest
        // resolution decides); the next game's texts start below that.
        double unten = 0;
        // Each value is a resolution in dots per millimetre: 96 / 25.4 is about 3.8 and 1200 /
        // 25.4 about 47. Font widths are rounded differently at each of them, so a name may wrap
        // at one resolution and fit at another.
        for (double k : {96 / 25.4, 20.0, 300 / 25.4, 600 / 25.4, 1200 / 25.4}) {
            // The column width is turned into dots for measuring, and the height found is turned
            // back into millimetres by dividing by k. The height of 1e6 leaves the text free to
            // wrap as often as it needs.
            const QRectF r =
                QFontMetricsF(report::qtFont(platz->font, k))
                    .boundingRect(QRectF(0, 0, platz->rect.width() * k, 1e6), Qt::TextWordWrap, platz->text);
            unten = qMax(unten, platz->rect.top() + r.height() / k);
        }
        // A text that ends more than 5 mm below its top must have taken more than one line.
        // Without this check the test would prove nothing if the name fitted its column.
        QVERIFY2(unten > platz->rect.top() + 5, "the pitch does not wrap");
        double naechste = 1e9;
        for (const report::RenderItem& i : seite.items)
            if (i.kind == report::RenderItem::Text && i.section == "spiel" &&
                i.rect.top() > platz->rect.top() + 1)
                naechste = qMin(naechste, i.rect.top());
        QVERIFY2(naechste >= unten,
                 qPrintable(QString("next row at %1 mm, the pitch ends at %2 mm").arg(naechste).arg(unten)));
    }

    // A re-fixed game is printed where its new date puts it, also after the last printed day, and
    // only when it is due on a printed day.
    void renderRefixedGameWhereNowDue_data() {
        QTest::addColumn<int>("vonTag");
        QTest::addColumn<int>("bisTag");
        QTest::addColumn<int>("nachTag"); // the new date lies 4 days after this match day
        QTest::addColumn<bool>("gedruckt");
        // Day 10 is 03.10.2026, so the game is due on 07.10., after every match day. In the next
        // row it is due on 16.09., after day 7 but before day 8 on 19.09., and so still belongs to
        // the range that ends with day 7.
        QTest::newRow("nach dem letzten Spieltag") << 1 << 10 << 10 << true;
        QTest::newRow("nach dem letzten gedruckten Spieltag") << 5 << 7 << 7 << true;
        // Due on 23.09., which is past day 8 and so outside days 5 to 7. In the row below it is
        // due on 19.08., before day 5 on 29.08.
        QTest::newRow("nach dem Bereich fällig") << 5 << 7 << 8 << false;
        QTest::newRow("vor dem Bereich fällig") << 5 << 7 << 3 << false;
    }
    void renderRefixedGameWhereNowDue() {
        QFETCH(int, vonTag);
        QFETCH(int, bisTag);
        QFETCH(int, nachTag);
        QFETCH(bool, gedruckt);
        TempProgramFolder pf;
        Liga l;
        BerichteVerz = reportTemplateFolder();
        const int ausg = spielNr(l.plan, 3, 1);
        const QDate neu = tagDatum(nachTag).addDays(4);
        setzeSpiel(l.plan, ausg, "ToreV1 = -5, ToreV2 = -5, DatumAngesetzt = ?, Zeit = '18:30'",
                   {db::Table::dayNumber(neu)});
        // The schedule stores only the clubs' numbers within the league. The table of clubs is
        // therefore joined twice, once for the home name and once for the away name.
        db::Query g({{SpielplanVerz, "Spielplan"}, {SpielplanVerz, "StVereine"}},
                    "SELECT h.Name AS Heim, a.Name AS Ausw FROM Spielplan s "
                    "JOIN StVereine h ON h.PlanID = s.PlanID AND h.StaffNr = s.Verein1 "
                    "JOIN StVereine a ON a.PlanID = s.PlanID AND a.StaffNr = s.Verein2 "
                    "WHERE s.PlanID = ? AND s.SpielNr = ?",
                    {l.plan, ausg});
        g.open();
        PlanDruckChrono = true;
        RenderingRunner runner;
        TDruck w;
        testsupport::showWindow(&w);
        QVERIFY(w.chkAusgVerl->isChecked());
        // Picking a day would switch the dialog to a range, so the full season is left on all
        // days. The start is chosen first and never lies after the end, so neither value gets
        // corrected.
        if (vonTag > 1 || bisTag < 10) {
            chooseEntry(w.cmbVon, QString::number(vonTag));
            chooseEntry(w.cmbBis, QString::number(bisTag));
        }
        testsupport::click(w.btnDruck);
        const report::Document& d = runner.docs.first();
        pdf(d, "Spielplan_nachholspiel_" + QString::number(nachTag));
        const QStringList zeilen = testsupport::sectionRows(d, {"spieltag", "spiel"});
        const QString titel = "spieltag: Nachholspiel (ausgefallen) - 3. Spieltag";
        // The date is written with the German locale, whatever the system uses, as the template
        // prints German day names: 07.10.2026 becomes "Mi. 07.10.26".
        const QString spiel = "spiel: " + QLocale(QLocale::German).toString(neu, "ddd dd.MM.yy") +
                              " | 18:30 | " + g.asString("Heim") + " | - | " + g.asString("Ausw") +
                              " | __ : __";
        if (gedruckt) {
            // The game is due after every other printed game, so its heading and its row must be
            // the last two rows of these sections.
            QCOMPARE(zeilen.mid(zeilen.size() - 2), (QStringList{titel, spiel}));
        } else {
            QVERIFY2(!zeilen.contains(spiel), qPrintable(zeilen.join('\n')));
            QVERIFY(!zeilen.contains(titel));
        }
        // The game is not also printed on its own day.
        QCOMPARE(zeilen.filter(g.asString("Heim") + " | - | " + g.asString("Ausw")).size(), gedruckt ? 1 : 0);
    }

    void renderSeparatesDatesInsideADay() {
        TempProgramFolder pf;
        Liga l;
        BerichteVerz = reportTemplateFolder();
        // The third game of day 1 moves from Saturday to Sunday. Its goals are not touched, so it
        // still belongs to its match day and only its date differs.
        setzeSpiel(l.plan, spielNr(l.plan, 1, 2), "DatumAngesetzt = ?",
                   {db::Table::dayNumber(tagDatum(1).addDays(1))});
        PlanDruckSort = 1;
        PlanDruckUmbruch = true;
        RenderingRunner runner;
        TDruck w;
        testsupport::showWindow(&w);
        testsupport::click(w.btnDruck);
        const report::Document& d = runner.docs.first();
        pdf(d, "Spielplan_umbruch");
        const QStringList termine = sectionTexts(d, "termin");
        // One match day now yields two date headings, one for each date on which its games are
        // played. Only the first two are compared, since the later days add their own.
        QCOMPARE(termine.mid(0, 2), (QStringList{"Samstag, 01.08.2026", "Sonntag, 02.08.2026"}));
    }
};

ZELTRA_TEST_MAIN(TestFixturePrint)
#include "tst_fixtureprint.moc"
