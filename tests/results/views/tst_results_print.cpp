// The results and tables print: the lists the dialog offers, its options mapped to the report
// call, the dialog driven through its controls, and the template rendered on small leagues.
#include "core/competition/loaded_competition.h"
#include "core/competition/plan_lists.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "platform/db/sql.h"
#include "platform/report/engine.h"
#include "platform/report/report.h"
#include "platform/widgets/groups.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/edits.h"
#include "results/entry/entry_window.h"
#include "results/views/results_print_logic.h"
#include "results/views/results_print_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/radio_groups.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;

using testsupport::RenderingRunner;
using testsupport::reportTemplateFolder;

namespace {

// Position in this array plus one is the club's StaffNr in the leagues built here: a deduction
// stored for StaffNr 3 is expected back as "SV Mitte". Row checks also use the list to tell a club
// name from other cell texts, so a name must not equal a score, a place or a caption.
const QString kNamen[] = {"TSV Adler", "FC Zeppelin", "SV Mitte", "SC Nord", "VfB Süd", "SpVgg West"};

using testsupport::sql;

QStringList namen() {
    return QStringList(std::begin(kNamen), std::end(kNamen));
}

// Six clubs, ten Saturdays from 01.08.2026, days 1 to 3 played, standings computed.
int liga(const QString& name = "Kreisliga A", const QString& saison = "2026/2027", int gespielt = 3) {
    LeagueBuilder b(namen());
    // With six clubs, promotion(1, 1, 1, 1) gives one place to each kind of marking. Places 1, 2,
    // 5 and 6 are coloured in print, and 3 and 4 stay plain.
    b.name(name).season(saison).roundRobin().promotion(1, 1, 1, 1);
    // Passing 0 leaves the league without a single result, which is how tests reach the "nothing
    // played yet" cases.
    if (gespielt > 0) b.playUpTo(gespielt, 7);
    const int plan = b.build();
    // Standings are computed for the whole season and stored, not just for the played days. The
    // print and gespeicherteTabelle() both read them, so a league built without this step would
    // have no table to compare.
    TabelleBerechnen(plan, 1, b.dayCount());
    return plan;
}

// Makes the plan the loaded league and then fills its club list. Order matters to callers: changes
// to StVereine, such as a deduction, go into the database before this call, while overrides of
// AktAufsteiger and its siblings come after it, or loading would replace them.
void laden(int plan) {
    testsupport::loadLeague(plan);
    StaffelVereineLaden();
}

// Gathers the texts of one report section across the pages in page order. A section that was not
// printed yields an empty list, which tests use to prove that a part was left out.
QStringList texte(const report::Document& d, const QString& section) {
    QStringList out;
    for (const report::RenderPage& p : d.pages)
        out << p.texts(section);
    return out;
}

// One printed standings row: its texts and the background of its row box.
struct TabZeile {
    QStringList texte;
    // Stays an invalid colour when the row box has no fill; tests read isValid() == false as "not
    // marked".
    QColor fill;
    bool fett = false; // the club name is bold
};

// Rebuilds table rows from the flat list of page items. A row is a box of section "tabzeile", and
// its texts are those of the same section whose top edge lies inside the box; nothing else in the
// document links a text to its row.
QList<TabZeile> tabellenZeilen(const report::Document& d) {
    QList<TabZeile> out;
    for (const report::RenderPage& p : d.pages)
        for (const report::RenderItem& box : p.items) {
            // The test on texts below is half open with a tolerance of 0.01, so touching rows
            // don't share texts. With a box from 10 to 16, a text at 9.995 belongs to it, while
            // one at 15.995 already counts for the row starting at 16.
            if (box.kind != report::RenderItem::Box || box.section != "tabzeile") continue;
            TabZeile z;
            z.fill = box.fill;
            for (const report::RenderItem& i : p.items)
                if (i.kind == report::RenderItem::Text && i.section == "tabzeile" &&
                    i.rect.top() >= box.rect.top() - 0.01 && i.rect.top() < box.rect.bottom() - 0.01) {
                    z.texte << i.text;
                    // Bold is taken from the club name alone, as other cells of the row say
                    // nothing about the own club. A row without a known name keeps fett at false.
                    if (namen().contains(i.text)) z.fett = i.font.bold;
                }
            out << z;
        }
    return out;
}

// The club names of the standings rows in print order.
QStringList tabellenVereine(const report::Document& d) {
    QStringList out;
    for (const TabZeile& z : tabellenZeilen(d))
        for (const QString& t : z.texte)
            if (namen().contains(t)) out << t;
    return out;
}

// The clubs of a day's stored standings in place order.
QStringList gespeicherteTabelle(int plan, int tag) {
    // The join needs plan and club number together, because StaffNr starts again at 1 in each
    // league; on the number alone, clubs of another plan would be matched too. Place order comes
    // from the stored Platz, so the print is checked against the database and not against a second
    // calculation.
    db::Query q(
        {{SpielplanVerz, "Tabellen"}, {SpielplanVerz, "StVereine"}},
        "SELECT s.Name FROM Tabellen t JOIN StVereine s ON s.PlanID = t.PlanID AND s.StaffNr = t.Verein "
        "WHERE t.PlanID = ? AND t.Spieltag = ? ORDER BY t.Platz",
        {plan, tag});
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.asString("Name");
    return out;
}

// Writes the document as a PDF when ZELTRA_GRAB_DIR holds a folder, for looking at the layout by
// eye. Without the variable it does nothing, and no test result depends on it.
void pdf(const report::Document& d, const QString& name) {
    if (!qEnvironmentVariableIsEmpty("ZELTRA_GRAB_DIR"))
        report::exportPdf(d, qEnvironmentVariable("ZELTRA_GRAB_DIR") + "/" + name + ".pdf");
}

// Starting point for the print tests: days 1 to 3 chosen by number, which are the days liga()
// plays by default, with every check bit set. In tabCheck 1 is the previous place, 2 the G, U and
// V columns and 4 the goal difference; in ergCheck 1 is date and time, 2 the half-time score and 4
// the match number. Fields not set here keep the defaults of Optionen: results and tables, colour,
// markings, loaded league.
ergdruck::Optionen optionen(QList<int> plaene) {
    ergdruck::Optionen o;
    o.plaene = plaene;
    o.bereich = 1;
    o.vonTag = 1;
    o.bisTag = 3;
    o.tabCheck = 7;
    o.ergCheck = 7;
    return o;
}

QStringList eintraege(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Both ends are included: zahlen(1, 3) gives "1", "2", "3". If von is greater than bis the list is
// empty.
QStringList zahlen(int von, int bis) {
    QStringList out;
    for (int i = von; i <= bis; ++i)
        out << QString::number(i);
    return out;
}

// Chooses an entry as a click on its caption does.
void waehle(widgets::RadioGroup* g, int index) {
    // click() emits the button's signals, so the dialog's handlers run as they do for a user. Qt
    // ignores it on a disabled button, so the entry must be enabled at that moment.
    g->button(index)->click();
}

} // namespace

// Tests that touch the database share one order: a TempProgramFolder first, then the leagues, then
// laden(), and only after that the dialog or Drucken(), because both work from the globals that
// loading fills. A RecordingRunner or RenderingRunner has to exist before the print starts; the
// first keeps the request for inspection, the second turns it into a document. Slots ending in
// _data supply the rows for the slot of the same name.
class TestErgDruck : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and again for each data row. The three globals
    // outlive a test, for instance reportCall() leaves 17 as own club and saveSettings() leaves 3
    // and 4, so without the reset the outcome would depend on the order of the tests.
    void init() {
        ErgTabErgCheck = 0;
        ErgTabTabCheck = 0;
        StandardEigenerVerein = 0;
    }

    // ---- the lists -------------------------------------------------------------------------

    void seasonsAndLeagues() {
        TempProgramFolder pf;
        // Leagues are created in the order B, C, A, so the alphabetical list expected further down
        // cannot come from the order of insertion.
        const int b = liga("Kreisliga B", "2025/2026", 0);
        liga("Kreisliga C", "2026/2027", 0);
        const int a = liga("Kreisliga A", "2026/2027", 0);
        const int pokal = liga("Kreispokal", "2027/2028", 0);
        // The one plan of 2027/2028 becomes type 'P'. The season then has no league left, so it
        // must drop out of the league-only season list, and Staffeln() must find nothing in it.
        sql(SpielplanVerz, "PlanID", "UPDATE PlanID SET PlanTyp = 'P' WHERE IDNr = ?", {pokal});
        QCOMPARE(planlisten::Spielzeiten(planlisten::Plaene::NurLigen),
                 (QStringList{"2026/2027", "2025/2026"}));
        const QList<ergdruck::Staffel> s = ergdruck::Staffeln("2026/2027");
        QCOMPARE(s.size(), 2);
        QCOMPARE(s[0].name, QString("Kreisliga A"));
        QCOMPARE(s[0].planId, a);
        QCOMPARE(s[1].name, QString("Kreisliga C"));
        QCOMPARE(ergdruck::Staffeln("2025/2026").first().planId, b);
        QVERIFY(ergdruck::Staffeln("2027/2028").isEmpty());
    }

    void matchDays() {
        TempProgramFolder pf;
        const int a = liga("Kreisliga A", "2026/2027", 3);
        const int leer = liga("Kreisliga B", "2026/2027", 0);
        // "X : 0" on day 5 counts as played, for the printed day and the range's caption alike.
        sql(SpielplanVerz, "Spielplan",
            "UPDATE Spielplan SET ToreV1 = -7, ToreV2 = 0 WHERE PlanID = ? AND Spieltag = 5", {a});
        // Day 4 has no result, yet the answer is 5: the highest day with a result counts, not the
        // last one before a gap.
        QCOMPARE(ergdruck::LetzterSpieltagGespielt(a), 5);
        QCOMPARE(ergdruck::LetzterErgSpieltag({a}), std::optional<int>(5));
        sql(SpielplanVerz, "Spielplan",
            "UPDATE Spielplan SET ToreV1 = 0, ToreV2 = -7 WHERE PlanID = ? AND Spieltag = 6", {a});
        QCOMPARE(ergdruck::LetzterSpieltagGespielt(a), 6);
        // The two functions differ for a league without results. LetzterSpieltagGespielt() falls
        // back to day 1, so a caller has a day to print, whereas LetzterErgSpieltag() returns no
        // value.
        QCOMPARE(ergdruck::LetzterSpieltagGespielt(leer), 1);
        QCOMPARE(ergdruck::LetzterErgSpieltag({leer}), std::optional<int>());
        // Over several leagues the highest played day wins, and a league without results neither
        // hides it nor lowers it, wherever it stands in the list.
        QCOMPARE(ergdruck::LetzterErgSpieltag({leer, a}), std::optional<int>(6));
        QCOMPARE(ergdruck::MaxSpieltag({a, leer}), 10);
        QCOMPARE(ergdruck::MaxSpieltag({}), 0);
        sql(SpielplanVerz, "Spielplan",
            "UPDATE Spielplan SET Spieltag = 14 WHERE PlanID = ? AND Spieltag = 10", {leer});
        // Moving day 10 of the empty league to 14 shows that the maximum comes from the stored day
        // numbers and not from counting days: 14 over all plans, still 10 for the other league
        // alone.
        QCOMPARE(ergdruck::MaxSpieltagGesamt(), 14);
        QCOMPARE(ergdruck::MaxSpieltag({a}), 10);
    }

    void matchDayDates() {
        TempProgramFolder pf;
        const int a = liga();
        ergdruck::Termine t = ergdruck::TermineDerPlaene({a});
        QVERIFY(!t.ersterLeer);
        // Ten Saturdays from 1 August end nine weeks, or 63 days, later on 3 October.
        QCOMPARE(t.daten.size(), 10);
        QCOMPARE(t.daten.first(), QDate(2026, 8, 1));
        QCOMPARE(t.daten.last(), QDate(2026, 10, 3));
        // A day without a date comes first and is left out of the dates.
        sql(SpielplanVerz, "Termine", "UPDATE Termine SET Datum = NULL WHERE PlanID = ? AND Spieltag = 4",
            {a});
        t = ergdruck::TermineDerPlaene({a});
        QVERIFY(t.ersterLeer);
        QCOMPARE(t.daten.size(), 9);
        QCOMPARE(t.daten.first(), QDate(2026, 8, 1));
        sql(SpielplanVerz, "Termine", "DELETE FROM Termine WHERE PlanID = ?", {a});
        t = ergdruck::TermineDerPlaene({a});
        // With no rows in Termine at all the flag is set as well and the dates are empty, so daten
        // must be checked before its first or last entry is used.
        QVERIFY(t.ersterLeer);
        QVERIFY(t.daten.isEmpty());
    }

    void deductionText() {
        // Index 0 is an unused slot, since clubs are numbered from 1. The fifth value of each
        // entry is the deduction.
        QVector<Vereine> v(4);
        v[1] = {1, 11, "TSV Adler", false, 3, 0, 0};
        v[2] = {2, 12, "FC Zeppelin", false, 0, 0, 0};
        v[3] = {3, 13, "SV Mitte", false, 1, 0, 0};
        // A club without a deduction is skipped together with its separator, and the word "Punkte"
        // stays in the plural even for one point.
        QCOMPARE(ergdruck::AbzugText(v), QString("TSV Adler: 3 Punkte Abzug, SV Mitte: 1 Punkte Abzug"));
        v[1].Abzug = 0;
        v[3].Abzug = 0;
        // Without any deduction the text is empty, with no leftover comma or caption.
        QCOMPARE(ergdruck::AbzugText(v), QString());
    }

    // ---- the report call -------------------------------------------------------------------

    void selection_data() {
        QTest::addColumn<int>("bereich");
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("auswahl");
        // Common start of each expected formula. The plan numbers keep the order they were given
        // in, 4 before 2, and are not sorted.
        const QString s = "{PlanID.Plantyp} = \"S\" AND {PlanID.IDNr} IN [4,2]";
        // Range 0 asks for exactly one day, the one in letzterSpieltagGeladen, and ignores vonTag
        // and bisTag, which selection() sets to 2 and 5.
        QTest::newRow("letzter Erfassungsspieltag") << 0 << ""
                                                    << "" << s + " AND {Spielplan.Spieltag} = 6";
        QTest::newRow("Spieltag") << 1 << ""
                                  << "" << s + " AND {Spielplan.Spieltag} >= 2 AND {Spielplan.Spieltag} <= 5";
        // Dates arrive as the German text of the combo boxes and leave as Date(year,month,day)
        // without leading zeros: "08.08.2026" becomes Date(2026,8,8). Both ends of the range are
        // included.
        QTest::newRow("Spieltagdatum") << 2 << "08.08.2026"
                                       << "03.10.2026"
                                       << s + " AND {Termine.Datum} >= Date(2026,8,8) AND {Termine.Datum} <= "
                                              "Date(2026,10,3)";
        // Empty date texts add no date condition, so the selection covers the whole of the chosen
        // leagues.
        QTest::newRow("Spieltagdatum ohne Termine") << 2 << ""
                                                    << "" << s;
    }
    void selection() {
        QFETCH(int, bereich);
        QFETCH(QString, von);
        QFETCH(QString, bis);
        ergdruck::Optionen o;
        o.plaene = {4, 2};
        o.bereich = bereich;
        // The day fields are filled for every row, so the two date rows also prove that they have
        // no effect when bereich is 2.
        o.letzterSpieltagGeladen = 6;
        o.vonTag = 2;
        o.bisTag = 5;
        o.vonDatum = von;
        o.bisDatum = bis;
        QTEST(ergdruck::Auswahl(o), "auswahl");
    }

    void reportCall() {
        TempProgramFolder pf;
        BerichteVerz = testsupport::reportTemplateFolder();
        const int a = liga();
        // Written before laden(), so that the deduction is in the database when the clubs are
        // loaded; it comes back in the AbzugText formula.
        sql(SpielplanVerz, "StVereine", "UPDATE StVereine SET Abzug = 2 WHERE PlanID = ? AND StaffNr = 3",
            {a});
        laden(a);
        // Four different numbers, so that two formulas fed from the wrong variables would show up
        // in the comparison.
        AktAufsteiger = 2;
        AktAbsteiger = 3;
        AktRelegation = 1;
        AktRelegationAbstieg = 4;
        StandardEigenerVerein = 17;
        report::RecordingRunner rec;
        ergdruck::Optionen o = optionen({a});
        // 5 instead of the full 7 shows that the table bits reach the report unchanged.
        o.tabCheck = 5;
        QVERIFY(ergdruck::Drucken(ui::asker(), o));
        QCOMPARE(rec.requests.size(), 1);
        const report::Request& r = rec.requests.first();
        QCOMPARE(r.reportName, BerichteVerz + "ZT6_ErgTab.RPT");
        QCOMPARE(r.engineFolder, CRVerz);
        QCOMPARE(r.windowTitle, QString("Ergebnisse und Tabellen drucken"));
        QVERIFY(r.maximized);
        QVERIFY(r.printSetupButton);
        QVERIFY(r.searchButton);
        QVERIFY(!r.groupTreeButton);
        QVERIFY(r.owner.isNull());
        QVERIFY(r.main.discardSavedData);
        // Tables are compared by position, not as a set. StVEREINE.DB has to appear twice, each
        // time at its own index.
        const QStringList haupt{"Spielplan.DB", "PLANID.DB", "StVEREINE.DB", "StVEREINE.DB", "Termine.DB"};
        QCOMPARE(r.main.tables.size(), haupt.size());
        for (int i = 0; i < haupt.size(); ++i) {
            QCOMPARE(r.main.tables[i].path, SpielplanVerz);
            QCOMPARE(r.main.tables[i].name, haupt[i]);
        }
        // Part 1 is the standings subreport. Further down, r.formula(name, 1) reads a formula of
        // that part and r.formula(name) one of the main report.
        QVERIFY(r.subreports.contains(1));
        const report::PartRequest& s = r.subreports[1];
        QVERIFY(s.discardSavedData);
        const QStringList sub{"TABELLEN.DB", "PLANID.DB", "StVEREINE.DB"};
        QCOMPARE(s.tables.size(), sub.size());
        for (int i = 0; i < sub.size(); ++i) {
            QCOMPARE(s.tables[i].path, SpielplanVerz);
            QCOMPARE(s.tables[i].name, sub[i]);
        }
        QCOMPARE(r.formula("TabAusgabe", 1), QString("5"));
        QCOMPARE(r.formula("Farbe", 1), QString("1"));
        QCOMPARE(r.formula("EigenerVerein", 1), QString("17"));
        QCOMPARE(r.formula("Aufsteiger", 1), QString("2"));
        QCOMPARE(r.formula("Absteiger", 1), QString("3"));
        QCOMPARE(r.formula("RelAuf", 1), QString("1"));
        QCOMPARE(r.formula("RelAb", 1), QString("4"));
        QCOMPARE(r.formula("MarkAufAb", 1), QString("1"));
        // A text formula carries its own quotation marks as part of the value, while numbers are
        // passed bare.
        QCOMPARE(r.formula("AbzugText", 1), QString("\"SV Mitte: 2 Punkte Abzug\""));
        QCOMPARE(r.formula("EigenerVerein"), QString("17"));
        QCOMPARE(r.formula("Gruppe"), QString("1"));
        QCOMPARE(r.formula("Ausgabe"), QString("2"));
        // ergCheck 7 is split over two formulas. Bits 1 and 4, date and match number, together
        // make Zeile 3, and bit 2 makes HzOpt 1.
        QCOMPARE(r.formula("Zeile"), QString("3"));
        QCOMPARE(r.formula("HzOpt"), QString("1"));
        QCOMPARE(
            r.main.selection.value_or(QString()),
            QString("{PlanID.Plantyp} = \"S\" AND {PlanID.IDNr} IN [%1] AND {Spielplan.Spieltag} >= 1 AND "
                    "{Spielplan.Spieltag} <= 3")
                .arg(a));
        // Range 1 groups by day number. The group gets a new field but no condition, which the
        // next check holds fast.
        QCOMPARE(r.main.groups[0].field.value_or(QString()), QString("{Spielplan.Spieltag}"));
        QVERIFY(!r.main.groups[0].condition);
        // Formulas meant for one part are not set on the other.
        QVERIFY(r.formula("TabAusgabe").isEmpty());
        QVERIFY(r.formula("Zeile", 1).isEmpty());
    }

    // Each row changes output, line layout, range and loaded league at once. The report's numbers
    // are not the dialog's: ausgabe 0, 1, 2 becomes Ausgabe 2, 0, 1, and ergCheck 0, 1, 4, 5
    // becomes Zeile 2, 1, 4, 3.
    void reportFormulas_data() {
        QTest::addColumn<int>("ausgabe");
        QTest::addColumn<int>("ergCheck");
        QTest::addColumn<int>("bereich");
        QTest::addColumn<bool>("geladen");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("druckAusgabe");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("hz");
        QTest::addColumn<QString>("gruppe");
        QTest::addColumn<QString>("abzug");
        // Range 0 groups by date just as range 2 does; grouping by day number belongs to range 1.
        QTest::newRow("beides, nichts") << 0 << 0 << 0 << true << "Ergebnisse und Tabellen drucken"
                                        << "2"
                                        << "2"
                                        << "0"
                                        << "{Termine.Datum}"
                                        << "\"TSV Adler: 4 Punkte Abzug\"";
        QTest::newRow("Ergebnisse, Datum") << 1 << 1 << 1 << true << "Ergebnisse drucken"
                                           << "0"
                                           << "1"
                                           << "0"
                                           << "{Spielplan.Spieltag}"
                                           << "\"TSV Adler: 4 Punkte Abzug\"";
        // Bit 2 switches on the half-time score and leaves Zeile at 2, the value for no other box.
        // As the selection is not the loaded league, the deduction text is a pair of quotation
        // marks with nothing between them, although a deduction is stored.
        QTest::newRow("Tabellen, Halbzeit") << 2 << 2 << 2 << false << "Tabellen drucken"
                                            << "1"
                                            << "2"
                                            << "1"
                                            << "{Termine.Datum}"
                                            << "\"\"";
        QTest::newRow("Nummer") << 0 << 4 << 1 << false << "Ergebnisse und Tabellen drucken"
                                << "2"
                                << "4"
                                << "0"
                                << "{Spielplan.Spieltag}"
                                << "\"\"";
        // 5 is 1 + 4, date and match number, and has a layout number of its own, 3.
        QTest::newRow("Datum und Nummer") << 0 << 5 << 1 << true << "Ergebnisse und Tabellen drucken"
                                          << "2"
                                          << "3"
                                          << "0"
                                          << "{Spielplan.Spieltag}"
                                          << "\"TSV Adler: 4 Punkte Abzug\"";
    }
    void reportFormulas() {
        QFETCH(int, ausgabe);
        QFETCH(int, ergCheck);
        QFETCH(int, bereich);
        QFETCH(bool, geladen);
        TempProgramFolder pf;
        BerichteVerz = testsupport::reportTemplateFolder();
        const int a = liga();
        sql(SpielplanVerz, "StVereine", "UPDATE StVereine SET Abzug = 4 WHERE PlanID = ? AND StaffNr = 1",
            {a});
        laden(a);
        report::RecordingRunner rec;
        ergdruck::Optionen o = optionen({a});
        o.ausgabe = ausgabe;
        o.ergCheck = ergCheck;
        o.bereich = bereich;
        o.geladeneLiga = geladen;
        // Colour and markings are off here, the counterpart to reportCall(), where the defaults
        // give 1 for both.
        o.farbe = false;
        o.aufAb = false;
        o.vonDatum = o.bisDatum = "01.08.2026";
        ergdruck::Drucken(ui::asker(), o);
        const report::Request& r = rec.requests.first();
        QTEST(r.windowTitle, "titel");
        QTEST(r.formula("Ausgabe"), "druckAusgabe");
        QTEST(r.formula("Zeile"), "zeile");
        QTEST(r.formula("HzOpt"), "hz");
        QTEST(r.main.groups[0].field.value_or(QString()), "gruppe");
        QTEST(r.formula("AbzugText", 1), "abzug");
        QCOMPARE(r.formula("Gruppe"), QString::number(bereich));
        QCOMPARE(r.formula("Farbe", 1), QString("0"));
        QCOMPARE(r.formula("MarkAufAb", 1), QString("0"));
    }

    void noLeagueSelected() {
        TempProgramFolder pf;
        report::RecordingRunner rec;
        // The logic is told no prompt service: it hands its message to whoever the caller names.
        QList<ui::PromptRequest> gesagt;
        // Default options hold no plan. Drucken() must then return false before any report is
        // requested and put its message through the function it was given, so the shared prompt
        // service counts nothing.
        QVERIFY(!ergdruck::Drucken(
            [&](const ui::PromptRequest& r) {
                gesagt << r;
                return ui::Ok;
            },
            ergdruck::Optionen()));
        QVERIFY(rec.requests.isEmpty());
        QCOMPARE(testsupport::prompts().count(), 0);
        QCOMPARE(gesagt.size(), 1);
        const ui::PromptRequest p = gesagt.first();
        QCOMPARE(
            p.text,
            QString("Es wurden keine Staffeln ausgewählt !!!\n\nMarkieren Sie mindestens eine Staffel."));
        QCOMPARE(p.caption, QString("Ergebnisse / Tabellen drucken"));
        QCOMPARE(p.icon, ui::Icon::Error);
    }

    // ---- the dialog ------------------------------------------------------------------------

    void opening() {
        TempProgramFolder pf;
        liga("Kreisliga A", "2025/2026", 0);
        const int a = liga("Kreisliga A", "2026/2027", 4);
        const int a2 = liga("Kreisliga A", "2026/2027", 0); // a second league of the same name
        liga("Bezirksliga", "2026/2027", 0);
        laden(a);
        // Set before the dialog is created, because its constructor takes them over into the check
        // groups. 5 ticks the first and third results box (1 + 4), 6 the second and third table
        // box (2 + 4).
        ErgTabErgCheck = 5;
        ErgTabTabCheck = 6;
        TErgTabDruck w;
        testsupport::showWindow(&w);
        QCOMPARE(w.windowTitle(), QString("Ergebnisse und Tabellen drucken"));
        QCOMPARE(w.AusgabeCheck->itemIndex(), 0);
        QCOMPARE(TErgTabDruck::wert(w.ErgCheck), 5);
        QCOMPARE(TErgTabDruck::wert(w.TabCheck), 6);
        QCOMPARE(eintraege(w.ComboBox1), (QStringList{"2026/2027", "2025/2026"}));
        QCOMPARE(w.ComboBox1->currentText(), QString("2026/2027"));
        QVERIFY(!w.ComboBox1->isEnabled());
        QVERIFY(!w.StaffelListe->isEnabled());
        QCOMPARE(w.StaffelListe->count(), 3);
        QCOMPARE(w.StaffelListe->part(0, 0), QString("Bezirksliga"));
        // The preselection goes by the name of the loaded league, not by its plan number, so both
        // leagues called "Kreisliga A" are marked.
        QCOMPARE(w.ausgewaehltePlaene(), (QList<int>{a, a2}));
        QCOMPARE(w.StaffelCheck->itemIndex(), 0);
        QCOMPARE(w.BereichCheck->itemIndex(), 0);
        // Counts the loaded league's results, which reach day 4; the second league of that name
        // has none.
        QCOMPARE(w.letzterSpieltagGeladen(), 4);
        QCOMPARE(w.maxSpieltagGesamt(), 10);
        // Both preselected leagues fill the range lists.
        QCOMPARE(w.BereichCheck->button(0)->text(), QString("letzter Erfassungsspieltag (4)"));
        QCOMPARE(eintraege(w.cmbSpTagVon), zahlen(1, 10));
        QCOMPARE(w.cmbSpTagVon->currentText(), QString("1"));
        // The two ranges open differently: the day range spans everything from 1 to 10, whereas
        // the date range starts and ends on the first date.
        QCOMPARE(w.cmbSpTagBis->currentText(), QString("10"));
        QCOMPARE(w.cmbTerminVon->count(), 10);
        QCOMPARE(w.cmbTerminVon->currentText(), QString("01.08.2026"));
        QCOMPARE(w.cmbTerminBis->currentText(), QString("01.08.2026"));
        for (QComboBox* c : {w.cmbSpTagVon, w.cmbSpTagBis, w.cmbTerminVon, w.cmbTerminBis})
            QVERIFY(!c->isEnabled());
        QVERIFY(w.FarbCheck->isChecked());
        QVERIFY(w.chkAufAb->isChecked());
        QCOMPARE(w.druckAusgabe(), 2);
        // A locked list takes on the button colour as its background, so it looks disabled as
        // well; leagueChoice() checks the colour of the unlocked state.
        QCOMPARE(w.StaffelListe->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Button));
        QCOMPARE(testsupport::prompts().count(), 0);
        if (!qEnvironmentVariableIsEmpty("ZELTRA_GRAB_DIR"))
            w.grab().save(qEnvironmentVariable("ZELTRA_GRAB_DIR") + "/ergtab_fenster.png");
    }

    // Two ways for the loaded league to be missing from the list: it is a cup, which the list
    // leaves out, or it is a league whose name matches no entry.
    void loadedLeagueNotListed_data() {
        QTest::addColumn<QString>("typ");
        QTest::newRow("Pokal geladen") << "P";
        QTest::newRow("anderer Name") << "S";
    }
    void loadedLeagueNotListed() {
        QFETCH(QString, typ);
        TempProgramFolder pf;
        liga("Kreisliga A", "2026/2027", 2);
        const int p = liga("Kreispokal", "2026/2027", 2);
        sql(SpielplanVerz, "PlanID", "UPDATE PlanID SET PlanTyp = ? WHERE IDNr = ?", {typ, p});
        laden(p);
        // Changed in memory after loading, so the database still has "Kreispokal" and the search
        // by name comes up empty.
        if (typ == "S") AktStaffelname = "Kreisliga Z";
        TErgTabDruck w;
        testsupport::showWindow(&w);
        QVERIFY(w.ausgewaehltePlaene().isEmpty());
        // Without a selection the caption of the loaded league stays, the range lists are empty.
        QCOMPARE(w.BereichCheck->button(0)->text(),
                 QString("letzter Erfassungsspieltag der geladenen Staffel  (2)"));
        QCOMPARE(w.cmbSpTagVon->count(), 0);
        QCOMPARE(w.cmbTerminVon->count(), 0);
        report::RecordingRunner rec;
        // The answer has to be registered before the click, since the prompt appears and is
        // answered while the click is being handled.
        testsupport::prompts().expect("Es wurden keine Staffeln ausgewählt", ui::Ok);
        testsupport::click(w.btnDruck);
        QVERIFY(rec.requests.isEmpty());
        QVERIFY(testsupport::prompts().allAnswered());
    }

    void outputChoice() {
        TempProgramFolder pf;
        laden(liga());
        TErgTabDruck w;
        testsupport::showWindow(&w);
        // The position in the group is not the value handed to the report: entry 0 gives 2, entry
        // 1 gives 0 and entry 2 gives 1. The check group of the part that is not printed is
        // locked.
        waehle(w.AusgabeCheck, 1);
        QCOMPARE(w.druckAusgabe(), 0);
        QVERIFY(w.ErgCheck->isEnabled());
        QVERIFY(!w.TabCheck->isEnabled());
        waehle(w.AusgabeCheck, 2);
        QCOMPARE(w.druckAusgabe(), 1);
        QVERIFY(!w.ErgCheck->isEnabled());
        QVERIFY(w.TabCheck->isEnabled());
        waehle(w.AusgabeCheck, 0);
        QCOMPARE(w.druckAusgabe(), 2);
        QVERIFY(w.ErgCheck->isEnabled());
        QVERIFY(w.TabCheck->isEnabled());
    }

    void leagueChoice() {
        TempProgramFolder pf;
        const int a = liga("Kreisliga A", "2026/2027", 3);
        const int b = liga("Kreisliga B", "2026/2027", 5);
        const int alt = liga("Kreisliga A", "2025/2026", 8);
        // Gives the older season a day 12, so that the highest day over all plans differs from the
        // 10 of the two current leagues.
        sql(SpielplanVerz, "Spielplan",
            "UPDATE Spielplan SET Spieltag = 12 WHERE PlanID = ? AND Spieltag = 10", {alt});
        sql(SpielplanVerz, "Termine", "UPDATE Termine SET Datum = NULL WHERE PlanID = ? AND Spieltag = 2",
            {b});
        laden(a);
        TErgTabDruck w;
        testsupport::showWindow(&w);
        QCOMPARE(w.ausgewaehltePlaene(), QList<int>{a});

        // "ausgewählte Liga": every day of all plans, the season box and the list enabled.
        waehle(w.StaffelCheck, 1);
        QVERIFY(w.ComboBox1->isEnabled());
        QVERIFY(w.StaffelListe->isEnabled());
        QCOMPARE(w.StaffelListe->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::ToolTipBase));
        // Switching to "ausgewählte Liga" offers days up to 12, the maximum over all plans,
        // although the league still selected ends at day 10. The list narrows once the selection
        // changes.
        QCOMPARE(eintraege(w.cmbSpTagVon), zahlen(1, 12));
        QCOMPARE(w.cmbSpTagBis->currentText(), QString("12"));
        QCOMPARE(w.ausgewaehltePlaene(), QList<int>{a}); // a selection is kept

        // Picking a league with a day without a date warns and refills the range lists.
        testsupport::prompts().expect("Es wurden nicht für alle Spieltage Spieltagtermine erfaßt.", ui::Ok);
        // Row 1 is "Kreisliga B". The control key adds it to the selection, so both leagues are
        // looked at together from here on.
        testsupport::clickCell(w.StaffelListe, w.StaffelListe->model()->index(1, 0), Qt::ControlModifier);
        QVERIFY(testsupport::prompts().allAnswered());
        const ui::PromptRequest p = testsupport::prompts().last();
        QCOMPARE(p.text,
                 QString("Es wurden nicht für alle Spieltage Spieltagtermine erfaßt.\nEine Auswahl nach "
                         "Spieltagterminen kann eine fehlerhafte Druckausgabe zur Folge haben.\n\n"
                         "Erfassen Sie im Programmteil SPIELPLAN BEARBEITEN für jeden Spieltag einen "
                         "Termin !!!"));
        QCOMPARE(p.caption, QString("Ergebnisse / Tabellen drucken"));
        QCOMPARE(p.icon, ui::Icon::Warning);
        QCOMPARE(w.ausgewaehltePlaene(), (QList<int>{a, b}));
        // League a has results up to day 3 and b up to day 5; the caption shows the higher of the
        // two.
        QCOMPARE(w.BereichCheck->button(0)->text(), QString("letzter Erfassungsspieltag (5)"));
        QCOMPARE(eintraege(w.cmbSpTagVon), zahlen(1, 10));
        // Dates shared by several leagues are listed once: ten from a and nine from b still make
        // ten entries.
        QCOMPARE(w.cmbTerminVon->count(), 10); // day 2 of b has no date, day 2 of a has
        QCOMPARE(w.cmbTerminBis->currentText(), QString("01.08.2026"));

        // Another season lists its leagues; the loaded league's name is preselected there too.
        const int i = w.ComboBox1->findText("2025/2026");
        testsupport::chooseEntry(w.ComboBox1, i);
        QCOMPARE(w.StaffelListe->count(), 1);
        QCOMPARE(w.ausgewaehltePlaene(), QList<int>{alt});

        // Back to the loaded league.
        waehle(w.StaffelCheck, 0);
        QCOMPARE(w.ComboBox1->currentText(), QString("2026/2027"));
        QVERIFY(!w.ComboBox1->isEnabled());
        QVERIFY(!w.StaffelListe->isEnabled());
        QCOMPARE(w.ausgewaehltePlaene(), QList<int>{a});
        // After the return to the loaded league the day list ends at 3, the number of days it has
        // played, where opening() finds all ten days offered.
        QCOMPARE(eintraege(w.cmbSpTagVon), zahlen(1, 3));
    }

    void selectedWithoutSelectionTakesAll() {
        TempProgramFolder pf;
        const int a = liga("Kreisliga A", "2026/2027", 2);
        const int b = liga("Kreisliga B", "2026/2027", 2);
        const int p = liga("Kreispokal", "2026/2027", 2);
        sql(SpielplanVerz, "PlanID", "UPDATE PlanID SET PlanTyp = 'P' WHERE IDNr = ?", {p});
        // Loading the cup leaves nothing preselected, which is the starting point this test needs.
        laden(p);
        TErgTabDruck w;
        testsupport::showWindow(&w);
        QVERIFY(w.ausgewaehltePlaene().isEmpty());
        waehle(w.StaffelCheck, 1);
        // Switching to the selection with nothing marked marks every listed league. The cup is not
        // in the list and so stays out.
        QCOMPARE(w.ausgewaehltePlaene(), (QList<int>{a, b}));
    }

    void rangeChoice() {
        TempProgramFolder pf;
        laden(liga());
        TErgTabDruck w;
        testsupport::showWindow(&w);
        waehle(w.BereichCheck, 1);
        QVERIFY(w.cmbSpTagVon->isEnabled() && w.cmbSpTagBis->isEnabled());
        QVERIFY(!w.cmbTerminVon->isEnabled() && !w.cmbTerminBis->isEnabled());
        QCOMPARE(w.cmbSpTagVon->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::ToolTipBase));
        waehle(w.BereichCheck, 2);
        QVERIFY(!w.cmbSpTagVon->isEnabled() && !w.cmbSpTagBis->isEnabled());
        QVERIFY(w.cmbTerminVon->isEnabled() && w.cmbTerminBis->isEnabled());
        // Sets up the next step: choosing the last played day must put the league choice back to
        // the loaded league and lock the list again.
        waehle(w.StaffelCheck, 1);
        waehle(w.BereichCheck, 0);
        QCOMPARE(w.StaffelCheck->itemIndex(), 0);
        QVERIFY(!w.StaffelListe->isEnabled());
        for (QComboBox* c : {w.cmbSpTagVon, w.cmbSpTagBis, w.cmbTerminVon, w.cmbTerminBis})
            QVERIFY(!c->isEnabled());
    }

    // With "letzter Erfassungsspieltag" the loaded league's last day is printed, whatever leagues
    // are picked.
    void lastDayStaysLoadedLeagues() {
        TempProgramFolder pf;
        const int a = liga("Kreisliga A", "2026/2027", 3);
        const int b = liga("Kreisliga B", "2026/2027", 6);
        laden(a);
        TErgTabDruck w;
        testsupport::showWindow(&w);
        BerichteVerz = testsupport::reportTemplateFolder();
        waehle(w.StaffelCheck, 1);
        testsupport::clickCell(w.StaffelListe, w.StaffelListe->model()->index(0, 0)); // A off
        testsupport::clickCell(w.StaffelListe, w.StaffelListe->model()->index(1, 0)); // B on
        QCOMPARE(w.ausgewaehltePlaene(), QList<int>{b});
        // The caption follows the selection and says 6, while the print further down uses day 3 of
        // the loaded league. The two values come from different sources.
        QCOMPARE(w.BereichCheck->button(0)->text(), QString("letzter Erfassungsspieltag (6)"));
        report::RecordingRunner rec;
        testsupport::chooseItem(w.BereichCheck, 0); // already chosen: the selection is the user's
        testsupport::click(w.btnDruck);
        QCOMPARE(rec.requests.size(), 1);
        QCOMPARE(rec.requests[0].main.selection.value_or(QString()),
                 QString("{PlanID.Plantyp} = \"S\" AND {PlanID.IDNr} IN [%1] AND {Spielplan.Spieltag} = 3")
                     .arg(b));
        // Promotion counts and no deduction text still come from the loaded league.
        QCOMPARE(rec.requests[0].formula("Aufsteiger", 1), QString("1"));
        // League b was picked from the list, so this counts as a selection and not as the loaded
        // league, and the deduction text stays empty.
        QCOMPARE(rec.requests[0].formula("AbzugText", 1), QString("\"\""));
    }

    void printFromControls() {
        TempProgramFolder pf;
        const int a = liga();
        laden(a);
        TErgTabDruck w;
        testsupport::showWindow(&w);
        BerichteVerz = testsupport::reportTemplateFolder();
        // The results box is ticked while the results output leaves it open to clicks.
        testsupport::tick(w.ErgCheck->button(2));
        // Choosing the tables locks the results boxes but keeps their ticks, which is why Zeile is
        // still expected as 4, the match number alone.
        waehle(w.AusgabeCheck, 2);
        testsupport::tick(w.TabCheck->button(1));
        waehle(w.BereichCheck, 2);
        // Entry 2 is the third Saturday, 15.08.2026. The start of the range keeps its first date,
        // so the selection runs from the 1st to the 15th.
        testsupport::chooseEntry(w.cmbTerminBis, 2);
        // The box starts out ticked, so a single click turns colour off.
        testsupport::click(w.FarbCheck);
        report::RecordingRunner rec;
        testsupport::click(w.btnDruck);
        QCOMPARE(rec.requests.size(), 1);
        const report::Request& r = rec.requests[0];
        QCOMPARE(r.windowTitle, QString("Tabellen drucken"));
        QCOMPARE(r.formula("Ausgabe"), QString("1"));
        QCOMPARE(r.formula("TabAusgabe", 1), QString("2"));
        QCOMPARE(r.formula("Zeile"), QString("4"));
        QCOMPARE(r.formula("Gruppe"), QString("2"));
        QCOMPARE(r.formula("Farbe", 1), QString("0"));
        QCOMPARE(r.main.selection.value_or(QString()),
                 QString("{PlanID.Plantyp} = \"S\" AND {PlanID.IDNr} IN [%1] AND {Termine.Datum} >= "
                         "Date(2026,8,1) AND {Termine.Datum} <= Date(2026,8,15)")
                     .arg(a));
    }

    void saveSettings() {
        TempProgramFolder pf;
        laden(liga());
        TErgTabDruck w;
        testsupport::showWindow(&w);
        // init() has cleared the ticks, so boxes 0 and 1 add up to 1 + 2 = 3, and box 2 of the
        // tables alone is 4.
        testsupport::tick(w.ErgCheck->button(0));
        testsupport::tick(w.ErgCheck->button(1));
        testsupport::tick(w.TabCheck->button(2));
        // Comes after the table box was ticked, because the results output locks that group.
        // Together with the colour box it also gives the new dialog below something it must not
        // have remembered.
        waehle(w.AusgabeCheck, 1);
        w.FarbCheck->click();
        testsupport::click(w.btnSpeichern);
        QCOMPARE(int(ErgTabErgCheck), 3);
        QCOMPARE(int(ErgTabTabCheck), 4);
        // Cleared first, so that the values checked after IniLaden() can only come from the saved
        // settings.
        ErgTabErgCheck = 0;
        ErgTabTabCheck = 0;
        IniLaden();
        QCOMPARE(int(ErgTabErgCheck), 3);
        QCOMPARE(int(ErgTabTabCheck), 4);
        // Only the two check groups are kept: a new dialog starts with its other defaults.
        TErgTabDruck w2;
        QCOMPARE(w2.AusgabeCheck->itemIndex(), 0);
        QVERIFY(w2.FarbCheck->isChecked());
        QCOMPARE(TErgTabDruck::wert(w2.ErgCheck), 3);
    }

    void helpAndClose() {
        TempProgramFolder pf;
        laden(liga());
        TErgTabDruck w;
        testsupport::showWindow(&w);
        int hilfe = 0;
        setHilfeHandler([&](int k) { hilfe = k; });
        testsupport::click(w.btnHilfe);
        // The handler refers to the local variable hilfe and has to be removed before that goes
        // out of scope; a later help call would otherwise write to a dead variable.
        setHilfeHandler(nullptr);
        QCOMPARE(hilfe, 38);
        testsupport::click(w.btnEnde);
        QVERIFY(!w.isVisible());
    }

    // ---- the template ----------------------------------------------------------------------

    // A score typed with leading zeros is stored as its goals, and the print reads it as the
    // standings and pages do: "01" and "007" are "1 : 7".
    void typedScorePrintsAsStored() {
        TempProgramFolder pf;
        const int a = liga();
        laden(a);
        {
            TStartErgTab w;
            testsupport::showWindow(&w);
            // The entry window opens on the last played day, so the scores typed below belong to
            // day 3.
            QCOMPARE(w.sitzung().aktSpieltag, 3);
            // Each box entered with Tab, its stored goals typed over.
            for (auto [box, text] : {std::pair{w.zeile(1).toreHeim, "01"}, {w.zeile(1).toreGast, "007"}}) {
                // Focus gained by Tab selects the content of a Qt line edit, so the typed digits
                // replace the stored goals. With the cursor merely placed in the box they would be
                // added to the old number.
                box->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(box, QString::fromLatin1(text));
            }
            // The box keeps the text as typed until saving; the leading zeros are gone only in the
            // stored result.
            QCOMPARE(w.zeile(1).toreHeim->text() + ":" + w.zeile(1).toreGast->text(), QString("01:007"));
            testsupport::click(w.btnSpeichern);
            w.close();
        }
        db::Query q({{SpielplanVerz, "Spielplan"}},
                    "SELECT ErgText FROM Spielplan WHERE PlanID = ? AND Spieltag = 3 AND ToreV1 = 1 AND "
                    "ToreV2 = 7",
                    {a});
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.asString("ErgText"), QString("1 : 7"));
        BerichteVerz = reportTemplateFolder();
        RenderingRunner run;
        ergdruck::Optionen o = optionen({a});
        // Prints the edited day alone and without optional table columns, so the score found in
        // the games section can only come from that day.
        o.vonTag = o.bisTag = 3;
        o.tabCheck = 0;
        ergdruck::Drucken(ui::asker(), o);
        const QStringList spiele = texte(run.docs.first(), "spiel");
        QVERIFY2(spiele.contains("1 : 7"), qPrintable(spiele.join(" / ")));
        QVERIFY(!spiele.join(' ').contains("007"));
    }

    void renderResultsAndTables() {
        TempProgramFolder pf;
        const int a = liga();
        laden(a);
        // The own club is known by its StammNr, not by its number in the league, so it is looked
        // up in the loaded club list. That list is filled by laden(), which must come first.
        StandardEigenerVerein = AktVereinListe[2].StammNr; // FC Zeppelin
        // Half-time scores are stored for day 2 alone. Three games that day give exactly three "(1
        // : 0)" in the print, and day 3 adds none.
        sql(SpielplanVerz, "Spielplan",
            "UPDATE Spielplan SET ToreHzV1 = 1, ToreHzV2 = 0 WHERE PlanID = ? AND Spieltag = 2", {a});
        BerichteVerz = reportTemplateFolder();
        RenderingRunner run;
        ergdruck::Optionen o = optionen({a});
        o.vonTag = 2;
        o.bisTag = 3;
        ergdruck::Drucken(ui::asker(), o);
        const report::Document& d = run.docs.first();
        pdf(d, "ergtab_ergebnisse_tabellen");
        QCOMPARE(d.pageCount(), 1);
        const QStringList kopf = texte(d, "kopf");
        QVERIFY(kopf.contains("Ergebnisse und Tabellen"));
        QVERIFY(kopf.contains("Spielzeit 2026/2027"));
        QCOMPARE(texte(d, "tag").mid(0, 2), (QStringList{"2. Spieltag", "Samstag, 8. August 2026"}));
        QVERIFY(texte(d, "tag").contains("3. Spieltag"));
        QVERIFY(texte(d, "staffel").contains("Kreisliga A"));
        QVERIFY(texte(d, "fuss").contains("Seite 1 von 1"));
        // Three games a day, each with its result and the half-time score on day 2.
        const QStringList spiele = texte(d, "spiel");
        db::Query q({{SpielplanVerz, "Spielplan"}},
                    "SELECT ErgText FROM Spielplan WHERE PlanID = ? AND Spieltag IN (2, 3) ORDER BY "
                    "Spieltag, SpielNr",
                    {a});
        q.open();
        QStringList ergebnisse;
        for (q.first(); !q.eof(); q.next())
            ergebnisse << q.asString("ErgText");
        QCOMPARE(ergebnisse.size(), 6);
        // Walks through the printed texts and moves on when the next expected result turns up.
        // Reaching 6 proves that the six results appear in the stored order, whatever other texts
        // stand between them.
        int i = 0;
        for (const QString& t : spiele)
            if (i < ergebnisse.size() && t == ergebnisse[i]) ++i;
        QCOMPARE(i, 6);
        QCOMPARE(spiele.count("(1 : 0)"), 3);
        // The standings of each day in the stored order, with the columns asked for.
        const QStringList erwartet = gespeicherteTabelle(a, 2) + gespeicherteTabelle(a, 3);
        QCOMPARE(tabellenVereine(d), erwartet);
        const QStringList kopfzeile = texte(d, "tabkopf");
        for (const char* s : {"Pl.", "Vortag", "Verein", "Sp.", "G", "U", "V", "Tore", "Diff.", "Punkte"})
            QVERIFY2(kopfzeile.contains(s), qPrintable(s));
        const QList<TabZeile> zeilen = tabellenZeilen(d);
        QCOMPARE(zeilen.size(), 12);
        QCOMPARE(zeilen[0].texte.first(), QString("1."));
        // Row 6 is the first row of the second table, as each table has six. Its second text is
        // the previous place, printed in brackets.
        QVERIFY(zeilen[6].texte.at(1).startsWith("(")); // day 3 shows the places of day 2
        // Own club in bold; promotion (place 1) and relegation (place 6) marked.
        for (const TabZeile& z : zeilen)
            QCOMPARE(z.fett, z.texte.contains("FC Zeppelin"));
        // One place for each kind of marking: row 0 is promotion, row 1 the play-off for it, row 4
        // the relegation play-off and row 5 relegation.
        QCOMPARE(zeilen[0].fill, QColor("#cfead0"));
        QCOMPARE(zeilen[1].fill, QColor("#dce8f7"));
        QCOMPARE(zeilen[4].fill, QColor("#fbe4c8"));
        QCOMPARE(zeilen[5].fill, QColor("#f5cfcf"));
        QVERIFY(texte(d, "legende").contains("Aufstieg"));
    }

    void renderMarksSkipOutsideClub() {
        TempProgramFolder pf;
        LeagueBuilder b(namen());
        // Club 6, "SpVgg West", plays outside the competition and club 2, "FC Zeppelin", loses
        // three points; results exist for days 1 and 2.
        b.roundRobin().outside(6).deduction(2, 3).playUpTo(2, 3);
        const int a = b.build();
        TabelleBerechnen(a, 1, b.dayCount());
        laden(a);
        // Overrides the loaded numbers so that relegation is the sole marking, and with two places
        // it must reach past the outside club at the end of the table.
        AktAufsteiger = 0;
        AktRelegation = 0;
        AktRelegationAbstieg = 0;
        AktAbsteiger = 2;
        BerichteVerz = reportTemplateFolder();
        RenderingRunner run;
        ergdruck::Optionen o = optionen({a});
        o.ausgabe = 2; // tables only
        o.vonTag = o.bisTag = 2;
        ergdruck::Drucken(ui::asker(), o);
        const report::Document& d = run.docs.first();
        pdf(d, "ergtab_tabellen_ausserkon");
        QVERIFY(texte(d, "spiel").isEmpty());
        QVERIFY(texte(d, "kopf").contains("Tabellen"));
        const QList<TabZeile> z = tabellenZeilen(d);
        QCOMPARE(z.size(), 6);
        QVERIFY(z[5].texte.contains("SpVgg West")); // outside the competition: last, unmarked
        QVERIFY(!z[5].fill.isValid());
        // Relegation is counted from the last club that competes. With the outside club in row 5,
        // the two places fall on rows 4 and 3, and row 2 stays plain.
        QCOMPARE(z[4].fill, QColor("#f5cfcf"));
        QCOMPARE(z[3].fill, QColor("#f5cfcf"));
        QVERIFY(!z[2].fill.isValid());
        QVERIFY(texte(d, "abzug").contains("Punktabzug: FC Zeppelin: 3 Punkte Abzug"));
        // Without the marking box nothing is coloured and the legend is left out.
        o.aufAb = false;
        // The same runner collects the second document too, so the new print is read with
        // docs.last().
        ergdruck::Drucken(ui::asker(), o);
        for (const TabZeile& t : tabellenZeilen(run.docs.last()))
            QVERIFY(!t.fill.isValid());
        QVERIFY(texte(run.docs.last(), "legende").isEmpty());
    }

    void renderLayouts_data() {
        QTest::addColumn<int>("ergCheck");
        QTest::addColumn<int>("tabCheck");
        // Four results layouts times eight sets of table columns make 32 rows. The results values
        // combine bits 1 and 4; bit 2 is left out, as liga() is not given half-time scores here.
        for (int e : {0, 1, 4, 5})
            for (int t = 0; t < 8; ++t)
                QTest::addRow("Zeile %d, Tabelle %d", e, t) << e << t;
    }
    void renderLayouts() {
        QFETCH(int, ergCheck);
        QFETCH(int, tabCheck);
        TempProgramFolder pf;
        const int a = liga();
        laden(a);
        BerichteVerz = reportTemplateFolder();
        RenderingRunner run;
        ergdruck::Optionen o = optionen({a});
        o.ergCheck = ergCheck;
        o.tabCheck = tabCheck;
        o.vonTag = o.bisTag = 1;
        ergdruck::Drucken(ui::asker(), o);
        const report::Document& d = run.docs.first();
        const QStringList kopf = texte(d, "tabkopf");
        // Each table bit controls its own column group, so for example tabCheck 5 shows "Vortag"
        // and "Diff." but no "G".
        QCOMPARE(kopf.contains("Vortag"), bool(tabCheck & 1));
        QCOMPARE(kopf.contains("G"), bool(tabCheck & 2));
        QCOMPARE(kopf.contains("Diff."), bool(tabCheck & 4));
        QCOMPARE(tabellenZeilen(d).size(), 6);
        const QStringList spiele = texte(d, "spiel");
        // Bit 1 brings kick-off time and date together; neither may appear without it.
        QCOMPARE(spiele.contains("15:00"), bool(ergCheck & 1));
        QCOMPARE(spiele.contains("Sa. 01.08.26"), bool(ergCheck & 1));
        db::Query q({{SpielplanVerz, "Spielplan"}},
                    "SELECT SpielNr FROM Spielplan WHERE PlanID = ? AND Spieltag = 1 ORDER BY SpielNr", {a});
        q.open();
        // The list is searched for a text equal to the number, so a digit inside a score such as
        // "1 : 0" is not taken for the match number.
        QCOMPARE(spiele.contains(QString::number(q.asInt("SpielNr"))), bool(ergCheck & 4));
        // One of the 32 combinations, the one with the most columns, is enough for a look at the
        // layout.
        if (ergCheck == 5 && tabCheck == 7) pdf(d, "ergtab_alle_spalten");
    }

    void renderByDateSeveralLeagues() {
        TempProgramFolder pf;
        const int a = liga("Kreisliga A");
        // B has played two days, so day 3, which lies inside the date range, is printed for it
        // without results.
        const int b = liga("Kreisliga B", "2026/2027", 2);
        laden(a);
        BerichteVerz = reportTemplateFolder();
        RenderingRunner run;
        ergdruck::Optionen o = optionen({a, b});
        o.ausgabe = 1; // results only
        o.bereich = 2;
        o.geladeneLiga = false;
        // The range holds two Saturdays, the dates of days 2 and 3 in both leagues.
        o.vonDatum = "08.08.2026";
        o.bisDatum = "15.08.2026";
        ergdruck::Drucken(ui::asker(), o);
        const report::Document& d = run.docs.first();
        pdf(d, "ergtab_datum");
        QStringList tage = texte(d, "tag");
        // Empty texts of the day heading are dropped, so that the comparison sees the printed
        // dates alone.
        tage.removeAll(QString());
        // Grouping by date puts both leagues under one heading, so two dates give two headings and
        // not four. The day number moves to the league line instead.
        QCOMPARE(tage, (QStringList{"Samstag, 8. August 2026", "Samstag, 15. August 2026"}));
        QCOMPARE(texte(d, "staffel").filter("Kreisliga").mid(0, 2),
                 (QStringList{"Kreisliga A - 2. Spieltag", "Kreisliga B - 2. Spieltag"}));
        QVERIFY(tabellenZeilen(d).isEmpty());
        // B's three games of day 3 have no score and show "- : -"; its day 2 and both days of A
        // are played.
        QCOMPARE(texte(d, "spiel").count("- : -"), 3); // B has no result on day 3
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in this source
// file and not in a header; without it the class's meta-object code would be missing when the
// program is linked.
ZELTRA_TEST_MAIN(TestErgDruck)
#include "tst_results_print.moc"
