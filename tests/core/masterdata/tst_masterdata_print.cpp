// The master-data prints and the address labels, driven through the editor's buttons, the print
// panel and the label window offscreen; each report call is checked through the recording engine
// (template, tables in slot order, formulas, selection, groups, title, buttons).
#include "core/globals.h"
#include "core/masterdata/data_module.h"
#include "core/masterdata/labels_window.h"
#include "core/masterdata/masterdata_print.h"
#include "core/masterdata/masterdata_window.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/report/report.h"
#include "platform/widgets/groups.h"
#include "platform/widgets/list_box.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/master_data.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/radio_groups.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

using testsupport::addClub;
using testsupport::click;
using testsupport::prompts;
using testsupport::runner;
using testsupport::TempProgramFolder;

namespace {
using testsupport::addRow;
// Reads the first column of each row straight from Vereine, the one table this query is given. The
// order is up to the caller's ORDER BY.
QStringList column(const QString& sql) {
    db::Query q({{StammVerz, QStringLiteral("Vereine")}}, sql);
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.value(0).toString();
    return out;
}
// The tables are keyed by slot, and the slots are expected to run from 0 without a break. With
// slots 0, 1 and 3 the key 3 meets a list of two names, and the result is "gap at 3", which then
// shows in the failed comparison.
QStringList tableNames(const report::PartRequest& p) {
    QStringList out;
    for (auto it = p.tables.cbegin(); it != p.tables.cend(); ++it) {
        if (it.key() != out.size()) return {QStringLiteral("gap at %1").arg(it.key())};
        out << it->name;
    }
    return out;
}
// A request without tables gives false, so a report that was handed none does not pass by
// accident.
bool allOnStamm(const report::PartRequest& p) {
    for (const report::TableRequest& t : p.tables)
        if (t.path != StammVerz) return false;
    return !p.tables.isEmpty();
}

// The member order matters: the window gets the address of the module, so dm must be built before
// w and is destroyed after it. The module opens its tables here, so the tests add their rows
// before they make an Editor.
struct Editor {
    TStammDatMod dm;
    TStammStart w{&dm};
    Editor() { testsupport::showWindow(&w); }
    // Looked up anew on each call, and null as long as the window has no panel; tests that use the
    // result click the print button first.
    StammDruckPanel* panel() { return w.findChild<StammDruckPanel*>(); }
};
} // namespace

// A typical print test goes one way: a fresh program folder, BerichteVerz pointed at the
// templates, rows, the editor, clicks that set up the print, and a RecordingRunner made before the
// click that prints. From then on the report calls land in rec.requests, where the test compares
// them. BerichteVerz, DruckSeite and SchiriDruckAuswahl are globals that outlive a test, so a test
// sets or checks them itself and does not lean on an earlier one.
class TestStammPrint : public QObject {
    Q_OBJECT
private slots:
    // An empty formel means that the report gets no Titel formula at all. The inner quotation
    // marks of the others belong to the value: it is handed over as formula text, so a word has to
    // be written as a string literal.
    void directPrints_data() {
        QTest::addColumn<int>("seite");
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<QStringList>("tabellen");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("formel");
        QTest::newRow("addresses") << 5 << "ZT6_ADRESSEN.RPT"
                                   << QStringList{"VEREINE.DB", "ADRESSEN.DB", "KREISE.DB", "VERBAND.DB"}
                                   << "Stammdaten Adressen"
                                   << "";
        QTest::newRow("associations")
            << 6 << "ZT6_VERBAND.RPT" << QStringList{"VERBAND.DB"} << "Stammdaten Verbände"
            << "\"Verbände\"";
        QTest::newRow("districts") << 7 << "ZT6_KREISE.RPT" << QStringList{"KREISE.DB"} << "Stammdaten Kreise"
                                   << "";
        QTest::newRow("kick-off schemes")
            << 9 << "ZT6_ANSTOSS.RPT" << QStringList{"ANSTOSS.DB"} << "Stammdaten Anstoßzeiten"
            << "\"Anstoßzeiten\"";
    }
    // The four pages print at once, without the panel.
    void directPrints() {
        QFETCH(int, seite);
        QFETCH(QString, vorlage);
        QFETCH(QStringList, tabellen);
        QFETCH(QString, titel);
        QFETCH(QString, formel);
        TempProgramFolder pf;
        BerichteVerz = testsupport::reportTemplateFolder();
        Editor e;
        // Indexed by page number, so the seite column picks the button directly. The slots without
        // a button stay null; a new data row needs its entry here first, or click() gets a null
        // pointer.
        QPushButton* knopf[10] = {};
        knopf[5] = e.w.btnAdressen;
        knopf[6] = e.w.btnVerband;
        knopf[7] = e.w.btnKreis;
        knopf[9] = e.w.btnAnstoss;
        click(knopf[seite]);
        report::RecordingRunner rec;
        click(e.w.btnDruck);
        QCOMPARE(rec.requests.size(), 1);
        const report::Request& r = rec.requests[0];
        QCOMPARE(r.reportName, BerichteVerz + vorlage);
        QCOMPARE(tableNames(r.main), tabellen);
        QVERIFY(allOnStamm(r.main));
        QCOMPARE(r.windowTitle, titel);
        QVERIFY(r.main.discardSavedData && r.maximized && r.groupTreeButton && r.printSetupButton);
        QVERIFY(!r.main.selection.has_value());
        // formula() gives an empty string for a formula that was not set, so the count in the next
        // line is needed to tell unset from empty.
        QCOMPARE(r.formula(QStringLiteral("Titel")), formel);
        QCOMPARE(r.main.formulas.size(), formel.isEmpty() ? 0 : 1);
        QVERIFY(!e.panel() || !e.panel()->isVisible());
    }

    // The panel opens on the tab of the page, lists every club once in both lists (also when
    // opened again), and stays open after a print until "schließen".
    void panelOpening() {
        TempProgramFolder pf;
        BerichteVerz = testsupport::reportTemplateFolder();
        // Inactive on purpose: the club lists of the panel must show such clubs too.
        addClub(QStringLiteral("Zeta"), {{QStringLiteral("Aktiv"), false}});
        addClub(QStringLiteral("Alpha"));
        Editor e;
        click(e.w.btnSchiri);
        click(e.w.btnDruck);
        StammDruckPanel* p = e.panel();
        QVERIFY(p && p->isVisible());
        // DruckSeite counts the tabs from 1, the stacked widget from 0: referees are 3 here and 2
        // there.
        QCOMPARE(DruckSeite, 3);
        QCOMPARE(p->Seiten->currentIndex(), 2);
        click(p->btnDruckEnde);
        QVERIFY(!p->isVisible());
        // Opening a second time must reuse the panel and must not append the clubs again; a second
        // fill would give 6 entries in place of 3.
        click(e.w.btnDruck);
        QCOMPARE(e.w.findChildren<StammDruckPanel*>().size(), 1);
        for (QComboBox* c : {p->VAuswahlCombo, p->V1AuswahlCombo}) {
            QCOMPARE(c->count(), 3); // with the placeholder "keine Zuordnung"
            QCOMPARE(c->itemText(0), QStringLiteral("Alpha"));
            QCOMPARE(c->currentIndex(), 0);
        }
        QCOMPARE(p->VAuswahlNr.size(), 3);
        report::RecordingRunner rec;
        click(p->btnStammDruck);
        QCOMPARE(rec.requests.size(), 1);
        QVERIFY(p->isVisible());
        // A tab chooses what is printed.
        click(p->Tabs[3]);
        // The global follows the tab alone, without going back to the editor: tab index 3 gives 4.
        QCOMPARE(DruckSeite, 4);
        click(p->btnStammDruck);
        QCOMPARE(rec.requests[1].reportName, BerichteVerz + QStringLiteral("ZT6_PLATZ.RPT"));
    }

    // Every caption of the panel, tab by tab, in the order shown; what is chosen at opening.
    void panelCaptions() {
        TempProgramFolder pf;
        Editor e;
        click(e.w.btnDruck);
        StammDruckPanel* p = e.panel();
        QVERIFY(p);
        // Lists what a page shows: group titles in square brackets, buttons by caption, with a
        // blank and a star after those that are checked. Labels and combo boxes are left out.
        // findChildren goes down into each child before the next one, so a title stands right
        // before the choices of its group.
        auto captions = [](QWidget* page) {
            QStringList out;
            for (QWidget* w : page->findChildren<QWidget*>()) {
                if (auto* g = qobject_cast<QGroupBox*>(w))
                    out << QStringLiteral("[") + g->title() + QStringLiteral("]");
                else if (auto* b = qobject_cast<QAbstractButton*>(w))
                    out << b->text() + (b->isChecked() ? QStringLiteral(" *") : QString());
            }
            return out;
        };
        QCOMPARE(p->findChild<QLabel*>()->text(), QStringLiteral("Stammdaten drucken"));
        QStringList tabs;
        for (QPushButton* b : p->Tabs)
            tabs << b->text();
        QCOMPARE(tabs, (QStringList{"Vereine", "Spieler", "Schiedsrichter", "Plätze"}));
        QCOMPARE(p->btnStammDruck->text(), QStringLiteral("drucken"));
        QCOMPARE(p->btnDruckEnde->text(), QStringLiteral("schließen"));
        QCOMPARE(captions(p->Seiten->widget(0)),
                 (QStringList{"Vereinsanschrift *", "Spielausschuss / Abteilungsleiter *", "[Auswahl]", "alle",
                              "nur aktive *", "nur nicht aktive", "[sortiert nach]", "Vereinsname *", "Sortierfeld",
                              "zusätzliche Vereinsanschriften *"}));
        // The two blanks before the star are right: the caption itself ends in a blank, and the
        // lambda adds another.
        QCOMPARE(captions(p->Seiten->widget(1)),
                 (QStringList{"alle Spieler aller Vereine alphabetisch", "alle Spieler, nach Vereinen gruppieren  *",
                              "Spieler eines Vereins", "[Spieler eines Vereins auf einer Seite]",
                              "neue Seite nach jedem Verein *", "zusammenhalten", "nicht zusammenhalten", "[Auswahl]",
                              "alle", "nur aktive *", "nur nicht aktive"}));
        // The start values differ from the players' page: alphabetical and all here, grouped and
        // active only there. The unmarked grouped caption shows its trailing blank.
        QCOMPARE(captions(p->Seiten->widget(2)),
                 (QStringList{"alle Schiedsrichter alphabetisch *", "alle Schiedsrichter, nach Vereinen gruppieren ",
                              "Schiedsrichter eines Vereins", "[Schiedsrichter eines Vereins auf einer Seite]",
                              "neue Seite nach jedem Verein *", "zusammenhalten", "nicht zusammenhalten", "[Auswahl]",
                              "alle *", "aktive", "nicht aktive"}));
        QCOMPARE(captions(p->Seiten->widget(3)), (QStringList{"Anschrift Platz *", "Anschrift Ansprechpartner *"}));
    }

    // The page-break choices follow the grouped choice.
    void pageBreakChoicesEnabled() {
        TempProgramFolder pf;
        Editor e;
        click(e.w.btnDruck);
        StammDruckPanel* p = e.panel();
        // Checked before any choice is made: players open on the grouped list, referees on the
        // alphabetical one.
        QVERIFY(p->SpSeite->isEnabled());
        QVERIFY(!p->SRSeite->isEnabled());
        testsupport::tick(p->AlleSpielerCheck);
        QVERIFY(!p->SpSeite->isEnabled());
        // The list of a single club is not the grouped list, so the page choice stays off here
        // too.
        testsupport::tick(p->SchiriVereinCheck);
        QVERIFY(!p->SRSeite->isEnabled());
        testsupport::tick(p->AlleSchiriGruppCheck);
        QVERIFY(p->SRSeite->isEnabled());
    }

    void clubs_data() {
        QTest::addColumn<int>("auswahl");
        QTest::addColumn<bool>("va");
        QTest::addColumn<bool>("pa");
        QTest::addColumn<QString>("selektion");
        QTest::newRow("nur aktive") << 1 << true << true << "{Vereine.Aktiv} = True";
        QTest::newRow("nur nicht aktive") << 2 << false << true << "{Vereine.Aktiv} = False";
        QTest::newRow("alle") << 0 << true << false << "<none>";
    }
    void clubs() {
        QFETCH(int, auswahl);
        QFETCH(bool, va);
        QFETCH(bool, pa);
        QFETCH(QString, selektion);
        TempProgramFolder pf;
        BerichteVerz = testsupport::reportTemplateFolder();
        Editor e;
        click(e.w.btnDruck);
        StammDruckPanel* p = e.panel();
        QCOMPARE(DruckSeite, 1);
        testsupport::chooseItem(p->chkVereinAktiv, auswahl);
        testsupport::tick(p->VACheck, va);
        testsupport::tick(p->PACheck, pa);
        report::RecordingRunner rec;
        click(p->btnStammDruck);
        QCOMPARE(rec.requests.size(), 1);
        const report::Request& r = rec.requests[0];
        QCOMPARE(r.reportName, BerichteVerz + QStringLiteral("ZT6_VEREINE.RPT"));
        QCOMPARE(r.windowTitle, QStringLiteral("Stammdaten Vereine"));
        QCOMPARE(tableNames(r.main), QStringList{QStringLiteral("VEREINE.DB")});
        QCOMPARE(tableNames(r.subreports.value(1)), QStringList{QStringLiteral("VEREINE2.DB")});
        QVERIFY(allOnStamm(r.subreports.value(1)));
        QVERIFY(r.subreports.value(1).discardSavedData);
        // value_or() with a text that is not a selection tells a missing selection from an empty
        // one.
        QCOMPARE(r.main.selection.value_or(QStringLiteral("<none>")), selektion);
        QCOMPARE(r.formula(QStringLiteral("VAnschrift")), va ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(r.formula(QStringLiteral("PAnschrift")), pa ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(r.formula(QStringLiteral("AnschriftText")),
                 QStringLiteral("\"Spielausschuss / Abteilungsleiter\""));
    }

    // The sort key: clubs without one get "ZZZ" (kept), SortFeld is Sortier + name or the name.
    void clubsSortKey() {
        TempProgramFolder pf;
        BerichteVerz = testsupport::reportTemplateFolder();
        addClub(QStringLiteral("Beta"), {{QStringLiteral("Sortier"), QStringLiteral("02")}});
        addClub(QStringLiteral("Alpha"));
        addClub(QStringLiteral("Gamma"), {{QStringLiteral("Sortier"), QStringLiteral("01")}});
        // Alpha leaves Sortier out and Delta gives it a null text; both must end up with ZZZ.
        addClub(QStringLiteral("Delta"), {{QStringLiteral("Sortier"), QString()}});
        Editor e;
        click(e.w.btnDruck);
        StammDruckPanel* p = e.panel();
        report::RecordingRunner rec;
        testsupport::chooseItem(p->chkSort, 1);
        click(p->btnStammDruck);
        // Printing rewrites the column in the table. Gamma gets 01 + Gamma = 01Gamma and comes
        // first; Alpha has no key, gets ZZZAlpha and lands behind the clubs with a number.
        QCOMPARE(column(QStringLiteral("SELECT SortFeld FROM Vereine ORDER BY SortFeld")),
                 (QStringList{"01Gamma", "02Beta", "ZZZAlpha", "ZZZDelta", "ZZZkeine Zuordnung"}));
        // By name the rows are Alpha, Beta, Delta, Gamma, keine Zuordnung. ZZZ is written into
        // Sortier itself and so stays after the print, while 01 and 02 remain as entered.
        QCOMPARE(column(QStringLiteral("SELECT Sortier FROM Vereine ORDER BY VereinName")),
                 (QStringList{"ZZZ", "02", "ZZZ", "01", "ZZZ"}));
        // The second print must replace the combined keys of the first one; otherwise 01Gamma
        // would still be there.
        testsupport::chooseItem(p->chkSort, 0);
        click(p->btnStammDruck);
        QCOMPARE(column(QStringLiteral("SELECT SortFeld FROM Vereine ORDER BY VLfdNr")),
                 (QStringList{"keine Zuordnung", "Beta", "Alpha", "Gamma", "Delta"}));
    }

    // The kinds of list, page choices and activity filters are sampled, not fully crossed. CLUB in
    // a selection is replaced in players() by the number of the club, which is known only at run
    // time.
    void players_data() {
        QTest::addColumn<int>("art");   // 0 alphabetisch, 1 gruppiert, 2 eines Vereins
        QTest::addColumn<int>("seite"); // 0 neue Seite, 1 zusammenhalten, 2 nicht zusammenhalten
        QTest::addColumn<int>("auswahl");
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<QString>("selektion");
        QTest::addColumn<QString>("neueSeite"); // empty: not set
        QTest::addColumn<QString>("keep");      // "-" not set
        // The alphabetical list has a template of its own, and neither NeueSeite nor keep is set
        // for it.
        QTest::newRow("alphabetic, active") << 0 << 0 << 1 << "ZT6_SPIELER1.RPT"
                                            << "{Spieler.Aktiv} = True"
                                            << ""
                                            << "-";
        // For the grouped list the page choice turns into two values: item 0 gives NeueSeite 1 and
        // keep 0, item 1 gives 0 and 1, item 2 gives 0 and 0.
        QTest::newRow("grouped, new page, all") << 1 << 0 << 0 << "ZT6_SPIELER.RPT"
                                                << "<none>"
                                                << "1"
                                                << "0";
        QTest::newRow("grouped, keep together, inactive") << 1 << 1 << 2 << "ZT6_SPIELER.RPT"
                                                          << "{Spieler.Aktiv} = False"
                                                          << "0"
                                                          << "1";
        QTest::newRow("grouped, not together") << 1 << 2 << 1 << "ZT6_SPIELER.RPT"
                                               << "{Spieler.Aktiv} = True"
                                               << "0"
                                               << "0";
        // seite is 0, which gives NeueSeite 1 for the grouped list; for a single club the page
        // choice has no effect and both values are 0. The next row shows the same for item 1.
        QTest::newRow("one club, active") << 2 << 0 << 1 << "ZT6_SPIELER.RPT"
                                          << "({Vereine.VLfdNr} = CLUB) AND ({Spieler.Aktiv} = True)"
                                          << "0"
                                          << "0";
        QTest::newRow("one club, all") << 2 << 1 << 0 << "ZT6_SPIELER.RPT"
                                       << "({Vereine.VLfdNr} = CLUB)"
                                       << "0"
                                       << "0";
    }
    void players() {
        QFETCH(int, art);
        QFETCH(int, seite);
        QFETCH(int, auswahl);
        QFETCH(QString, vorlage);
        QFETCH(QString, selektion);
        QFETCH(QString, neueSeite);
        QFETCH(QString, keep);
        TempProgramFolder pf;
        BerichteVerz = testsupport::reportTemplateFolder();
        addClub(QStringLiteral("Zeta"));
        const int beta = addClub(QStringLiteral("Beta"));
        Editor e;
        click(e.w.btnSpieler);
        click(e.w.btnDruck);
        StammDruckPanel* p = e.panel();
        QCOMPARE(DruckSeite, 2);
        QRadioButton* arten[] = {p->AlleSpielerCheck, p->AlleSpielerGruppCheck, p->SpielerVereinCheck};
        // The page choice takes clicks while the grouped list is chosen; it stays for the others.
        testsupport::tick(p->AlleSpielerGruppCheck);
        testsupport::chooseItem(p->SpSeite, seite);
        testsupport::tick(arten[art]);
        testsupport::chooseItem(p->chkSpAktiv, auswahl);
        report::RecordingRunner rec;
        click(p->btnStammDruck);
        QCOMPARE(rec.requests.size(), 1);
        const report::Request& r = rec.requests[0];
        QCOMPARE(r.reportName, BerichteVerz + vorlage);
        QCOMPARE(r.windowTitle, QStringLiteral("Stammdaten Spieler"));
        QCOMPARE(tableNames(r.main), (QStringList{"VEREINE.DB", "SPIELER.DB"}));
        // Beta sorts before keine Zuordnung and Zeta, so it is the entry the combo box starts on;
        // the test does not pick a club itself.
        selektion.replace(QStringLiteral("CLUB"), QString::number(beta)); // the first club by name
        QCOMPARE(r.main.selection.value_or(QStringLiteral("<none>")), selektion);
        QCOMPARE(r.formula(QStringLiteral("NeueSeite")), neueSeite);
        // With no group passed, value(0) gives a default entry whose keepTogether holds no value;
        // the dash keeps that apart from 0.
        const auto k = r.main.groups.value(0).keepTogether;
        QCOMPARE(k ? QString::number(int(*k)) : QStringLiteral("-"), keep);
    }

    // Here an empty selektion means none: the test reads it with value_or(QString()), so a missing
    // and an empty selection look the same. The title is set for both templates, and its ending
    // follows auswahl.
    void referees_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("seite");
        QTest::addColumn<int>("auswahl");
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<QString>("selektion");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("neueSeite");
        QTest::newRow("alphabetic, all") << 0 << 0 << 0 << "ZT6_SCHIRI1.RPT"
                                         << ""
                                         << "\"Schiedsrichter\""
                                         << "";
        QTest::newRow("grouped, active") << 1 << 0 << 1 << "ZT6_SCHIRI.RPT"
                                         << "{Schiri.SRAktiv}"
                                         << "\"Schiedsrichter (aktiv)\""
                                         << "1";
        QTest::newRow("grouped, inactive") << 1 << 2 << 2 << "ZT6_SCHIRI.RPT"
                                           << "NOT {Schiri.SRAktiv}"
                                           << "\"Schiedsrichter (nicht aktiv)\""
                                           << "0";
        QTest::newRow("one club, all") << 2 << 0 << 0 << "ZT6_SCHIRI.RPT"
                                       << "{Schiri.SRVerein} = CLUB"
                                       << "\"Schiedsrichter\""
                                       << "0";
        // The activity condition comes first and the club second, joined without round brackets,
        // unlike the players' selection. For a club numbered 2 it reads {Schiri.SRAktiv} AND
        // {Schiri.SRVerein} = 2.
        QTest::newRow("one club, active") << 2 << 0 << 1 << "ZT6_SCHIRI.RPT"
                                          << "{Schiri.SRAktiv} AND {Schiri.SRVerein} = CLUB"
                                          << "\"Schiedsrichter (aktiv)\""
                                          << "0";
        QTest::newRow("one club, inactive") << 2 << 0 << 2 << "ZT6_SCHIRI.RPT"
                                            << "NOT {Schiri.SRAktiv} AND {Schiri.SRVerein} = CLUB"
                                            << "\"Schiedsrichter (nicht aktiv)\""
                                            << "0";
    }
    void referees() {
        QFETCH(int, art);
        QFETCH(int, seite);
        QFETCH(int, auswahl);
        QFETCH(QString, vorlage);
        QFETCH(QString, selektion);
        QFETCH(QString, titel);
        QFETCH(QString, neueSeite);
        TempProgramFolder pf;
        BerichteVerz = testsupport::reportTemplateFolder();
        const int nr = addClub(QStringLiteral("Alpha"));
        Editor e;
        click(e.w.btnSchiri);
        click(e.w.btnDruck);
        StammDruckPanel* p = e.panel();
        QRadioButton* arten[] = {p->AlleSchiriCheck, p->AlleSchiriGruppCheck, p->SchiriVereinCheck};
        // Chosen before the page setting, because SRSeite is enabled only while the grouped list
        // is chosen. The rows for the other two kinds therefore keep seite at 0, the item already
        // marked when the panel opens.
        testsupport::tick(arten[art]);
        testsupport::chooseItem(p->SRSeite, seite);
        testsupport::chooseItem(p->SRAuswahl, auswahl);
        // The choice is kept in a global as well, which has to follow the click before anything is
        // printed.
        QCOMPARE(SchiriDruckAuswahl, auswahl);
        report::RecordingRunner rec;
        click(p->btnStammDruck);
        QCOMPARE(rec.requests.size(), 1);
        const report::Request& r = rec.requests[0];
        QCOMPARE(r.reportName, BerichteVerz + vorlage);
        QCOMPARE(r.windowTitle, QStringLiteral("Stammdaten Schiedsrichter"));
        QCOMPARE(tableNames(r.main), (QStringList{"VEREINE.DB", "SCHIRI.DB", "KREISE.DB"}));
        selektion.replace(QStringLiteral("CLUB"), QString::number(nr));
        QCOMPARE(r.main.selection.value_or(QString()), selektion);
        QCOMPARE(r.formula(QStringLiteral("Titel")), titel);
        QCOMPARE(r.formula(QStringLiteral("NeueSeite")), neueSeite);
    }

    // "eines Vereins" without any club: the message instead of the report, for referees as the
    // Part has it and for players alike.
    void oneClubWithoutClubs() {
        TempProgramFolder pf;
        // Takes the placeholder club away too, which would otherwise be in the list and could be
        // chosen. It runs before the editor is made, so the panel's lists are filled from an empty
        // table.
        db::execSql({{StammVerz, QStringLiteral("Vereine")}}, QStringLiteral("DELETE FROM Vereine"));
        Editor e;
        click(e.w.btnDruck);
        StammDruckPanel* p = e.panel();
        report::RecordingRunner rec;
        click(p->Tabs[2]);
        testsupport::tick(p->SchiriVereinCheck);
        prompts().expect(QStringLiteral("Keine Daten für diese Auswahl vorhanden !"), ui::Ok);
        click(p->btnStammDruck);
        QCOMPARE(prompts().last().caption, QStringLiteral("Stammdaten Schiedsrichter"));
        QCOMPARE(prompts().last().icon, ui::Icon::Warning);
        click(p->Tabs[1]);
        testsupport::tick(p->SpielerVereinCheck);
        prompts().expect(QStringLiteral("Keine Daten für diese Auswahl vorhanden !"), ui::Ok);
        click(p->btnStammDruck);
        QCOMPARE(prompts().last().caption, QStringLiteral("Stammdaten Spieler"));
        QVERIFY(rec.requests.isEmpty());
    }

    void pitches() {
        TempProgramFolder pf;
        BerichteVerz = testsupport::reportTemplateFolder();
        Editor e;
        click(e.w.btnPlatz);
        click(e.w.btnDruck);
        StammDruckPanel* p = e.panel();
        // Only one of the two boxes is cleared, so the formulas below, 1 for Anschrift and 0 for
        // Ansprech, also show that they are not mixed up.
        testsupport::tick(p->PlAnsprech, false);
        report::RecordingRunner rec;
        click(p->btnStammDruck);
        // value(0) gives an empty request if nothing was recorded, so the comparisons fail instead
        // of reading past the end. It returns a copy, and the const reference keeps that copy
        // alive to the end of the function.
        const report::Request& r = rec.requests.value(0);
        QCOMPARE(r.reportName, BerichteVerz + QStringLiteral("ZT6_PLATZ.RPT"));
        QCOMPARE(r.windowTitle, QStringLiteral("Stammdaten Plätze"));
        QCOMPARE(tableNames(r.main), (QStringList{"VEREINE.DB", "PLATZ.DB"}));
        QCOMPARE(r.formula(QStringLiteral("Titel")), QStringLiteral("\"Plätze\""));
        QCOMPARE(r.formula(QStringLiteral("Anschrift")), QStringLiteral("1"));
        QCOMPARE(r.formula(QStringLiteral("Ansprech")), QStringLiteral("0"));
    }

    // ---- Address labels -----------------------------------------------------------------

    void labelsOpenFromTheEditor() {
        TempProgramFolder pf;
        Editor e;
        click(e.w.btnEtiketten);
        QCOMPARE(runner().opened(), QStringList{QStringLiteral("TStammEtikett")});
    }

    // Each source lists only its rows with every address part, in its order and columns.
    void labelList() {
        TempProgramFolder pf;
        // Builds one address for the columns with the prefix p, for example PAnrede and PStrasse
        // for P. Only surname and postcode vary, so a listed line tells which row and which
        // address it came from.
        const auto adr = [](const char* p, const QString& n, const QString& plz) {
            const QString s = QString::fromLatin1(p);
            return QVariantMap{{s + "Anrede", "Herr"},   {s + "Vorname", "Max"}, {s + "Name", n},
                               {s + "Strasse", "Weg 1"}, {s + "PLZ", plz},       {s + "Ort", "Bonn"}};
        };
        // Zeta has both addresses, with 53111 under P and 53113 under V; the prefixes keep the
        // keys apart, so insert() overwrites nothing.
        QVariantMap zeta = adr("P", "Pe", "53111");
        zeta.insert(adr("V", "Ve", "53113"));
        // Added before Alpha, so that the order by name differs from the order of creation.
        const int z = addClub(QStringLiteral("Zeta"), zeta);
        const int a = addClub(QStringLiteral("Alpha"), adr("V", "Va", "53115"));
        addClub(QStringLiteral("Ohne PLZ"), adr("P", "Px", QString()));
        QVariantMap sr = adr("SR", "Schmidt", "50667");
        const int s = addRow(StammVerz, QStringLiteral("Schiri"), sr);
        addRow(StammVerz, QStringLiteral("Schiri"),
               {{"SRStrasse", "Weg 2"}, {"SRPLZ", "1"}, {"SROrt", "Ort"}}); // no name
        QVariantMap pl = adr("PlA", "Platzwart", "50668");
        pl.remove(QStringLiteral("PlAAnrede"));
        const int p = addRow(StammVerz, QStringLiteral("Platz"), pl);

        TStammEtikett w;
        testsupport::showWindow(&w);
        // The six parts are club name, key, salutation, full name, street, and postcode with
        // place. This source leaves the club name empty, hence the width of 0 for that section.
        // Alpha is missing because it has no address under P.
        QCOMPARE(w.L1->items(), QStringList{QStringLiteral(";%1;Herr;Max Pe;Weg 1;53111 Bonn").arg(z)});
        QCOMPARE(w.L1->sectionWidth(0), 0);
        testsupport::chooseItem(w.G1, 1);
        // Here the club name is filled and shown, and the lines follow it: Alpha before Zeta.
        QCOMPARE(w.L1->items(), (QStringList{QStringLiteral("Alpha;%1;Herr;Max Va;Weg 1;53115 Bonn").arg(a),
                                             QStringLiteral("Zeta;%1;Herr;Max Ve;Weg 1;53113 Bonn").arg(z)}));
        QCOMPARE(w.L1->sectionWidth(0), 135);
        testsupport::chooseItem(w.G1, 2);
        // No row was added to Adressen, and nothing of the former source may stay in the list.
        QCOMPARE(w.L1->count(), 0);
        testsupport::chooseItem(w.G1, 3);
        QCOMPARE(w.L1->items(), QStringList{QStringLiteral(";%1;Herr;Max Schmidt;Weg 1;50667 Bonn").arg(s)});
        testsupport::chooseItem(w.G1, 4);
        QCOMPARE(w.L1->items(), QStringList{QStringLiteral(";%1;;Max Platzwart;Weg 1;50668 Bonn").arg(p)});
        QCOMPARE(w.L1->sectionWidth(0), 0);
    }

    // Marks count up to 24; 0 or 25 are red and refused; a new source drops the marks.
    void labelMarks() {
        TempProgramFolder pf;
        BerichteVerz = testsupport::reportTemplateFolder();
        // One row more than the 25 marks the test needs. The two-digit padding, N00 to N25, makes
        // the order by name the same as the order of creation.
        for (int i = 0; i < 26; ++i)
            addRow(StammVerz, QStringLiteral("Adressen"),
                   {{"AdrName", QStringLiteral("N%1").arg(i, 2, 10, QLatin1Char('0'))},
                    {"AdrStrasse", "S"},
                    {"AdrPLZ", "1"},
                    {"AdrOrt", "O"}});
        TStammEtikett w;
        testsupport::showWindow(&w);
        testsupport::chooseItem(w.G1, 2);
        QCOMPARE(w.L1->count(), 26);
        QVERIFY(w.Label1->isHidden());
        testsupport::chooseItem(w.G2, 1);
        QVERIFY(w.Label1->isVisible());
        QCOMPARE(w.Label1->text(), QStringLiteral("keine Einträge markiert"));
        report::RecordingRunner rec;
        prompts().expect(QStringLiteral("Es müssen zwischen 1 und 24 Listeneinträge markiert sein !"),
                         ui::Ok);
        click(w.btnDruck);
        QCOMPARE(prompts().last().caption, QStringLiteral("markierte drucken"));
        QCOMPARE(prompts().last().icon, ui::Icon::Error);

        // Marks entries 0 to 24, which is 25 and so one more than a print may have.
        for (int i = 0; i < 25; ++i)
            testsupport::markEntry(w.L1, i);
        QCOMPARE(w.Label1->text(), QStringLiteral("markierte Einträge: 25"));
        QVERIFY(w.Label1->styleSheet().contains(QStringLiteral("red")));
        prompts().expect(QStringLiteral("zwischen 1 und 24"), ui::Ok);
        click(w.btnDruck);
        QVERIFY(rec.requests.isEmpty());

        // Taking one mark away brings the number to the upper limit of 24, which must print
        // without a message.
        testsupport::markEntry(w.L1, 0, false);
        QCOMPARE(w.Label1->text(), QStringLiteral("markierte Einträge: 24"));
        QVERIFY(w.Label1->styleSheet().contains(QStringLiteral("black")));
        click(w.btnDruck);
        QCOMPARE(rec.requests.size(), 1);
        QStringList keys;
        // Starts at 1 because entry 0 has just lost its mark; part 1 of a line is its key.
        for (int i = 1; i < 25; ++i)
            keys << w.L1->part(i, 1);
        // Marked entries are selected by key alone, for example {Adressen.AdrLfdNr} IN [2, 3] for
        // two of them, without the ISNULL conditions that labelCall() expects for a whole source.
        QCOMPARE(rec.requests[0].main.selection.value_or(QString()),
                 QStringLiteral("{Adressen.AdrLfdNr} IN [") + keys.join(QStringLiteral(", ")) + "]");

        // Away and back again: the list is filled with the same entries as before, yet their marks
        // must not return.
        testsupport::chooseItem(w.G1, 3);
        testsupport::chooseItem(w.G1, 2);
        QVERIFY(w.L1->selectedItemIndexes().isEmpty());
        QCOMPARE(w.Label1->text(), QStringLiteral("keine Einträge markiert"));
        prompts().expect(QStringLiteral("zwischen 1 und 24"), ui::Ok);
        click(w.btnDruck);
        QCOMPARE(rec.requests.size(), 1);
        // Each announced message was used up; one that failed to appear would still be open.
        QVERIFY(prompts().allAnswered());
    }

    // quelle is the item of G1 and decides the table and the column prefix. The formulas are
    // compared character by character, blanks included, so a change to their wording in the
    // program has to be made here too.
    void labelCall_data() {
        QTest::addColumn<int>("quelle");
        QTest::addColumn<QString>("selektion");
        QTest::addColumn<QString>("anrede");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("strasse");
        QTest::addColumn<QString>("ort");
        // First name and postcode may be null, and the formula then falls back on the rest: Max
        // and Pe give "Max Pe", a null first name gives just "Pe". The two Vereine sources do not
        // ask for a name in the selection.
        QTest::newRow("0")
            << 0 << "NOT ISNULL({Vereine.PStrasse}) AND NOT ISNULL({Vereine.POrt})"
            << "{Vereine.PAnrede}"
            << "If Isnull({Vereine.PVorname}) Then {Vereine.PName} else {Vereine.PVorname} + \" \" + "
               "{Vereine.PName}"
            << "{Vereine.PStrasse}"
            << "If Isnull({Vereine.PPLZ}) Then {Vereine.POrt} else {Vereine.PPLZ} + \" \" + "
               "{Vereine.POrt}";
        QTest::newRow("1")
            << 1 << "NOT ISNULL({Vereine.VStrasse}) AND NOT ISNULL({Vereine.VOrt})"
            << "{Vereine.VAnrede}"
            << "If Isnull({Vereine.VVorname}) Then {Vereine.VName} else {Vereine.VVorname} + \" \" + "
               "{Vereine.VName}"
            << "{Vereine.VStrasse}"
            << "If Isnull({Vereine.VPLZ}) Then {Vereine.VOrt} else {Vereine.VPLZ} + \" \" + "
               "{Vereine.VOrt}";
        // From here on the selection asks for the name as well as for street and place.
        QTest::newRow("2")
            << 2
            << "NOT ISNULL({Adressen.AdrName}) AND NOT ISNULL({Adressen.AdrStrasse}) AND NOT "
               "ISNULL({Adressen.AdrOrt})"
            << "{Adressen.AdrAnrede}"
            << "If Isnull({Adressen.AdrVorname}) Then {Adressen.AdrName} else {Adressen.AdrVorname} "
               "+ \" \" + {Adressen.AdrName}"
            << "{Adressen.AdrStrasse}"
            << "If Isnull({Adressen.AdrPLZ}) Then {Adressen.AdrOrt} else {Adressen.AdrPLZ} + \" \" + "
               "{Adressen.AdrOrt}";
        QTest::newRow("3")
            << 3
            << "NOT ISNULL({Schiri.SRName}) AND NOT ISNULL({Schiri.SRStrasse}) AND NOT "
               "ISNULL({Schiri.SROrt})"
            << "{Schiri.SRAnrede}"
            << "If Isnull({Schiri.SRVorname}) Then {Schiri.SRName} else {Schiri.SRVorname} + \" \" "
               "+ {Schiri.SRName}"
            << "{Schiri.SRStrasse}"
            << "If Isnull({Schiri.SRPLZ}) Then {Schiri.SROrt} else {Schiri.SRPLZ} + \" \" + "
               "{Schiri.SROrt}";
        // The salutation is an empty string literal here; the other four sources name a column.
        QTest::newRow("4")
            << 4
            << "NOT ISNULL({Platz.PlAName}) AND NOT ISNULL({Platz.PlAStrasse}) AND NOT "
               "ISNULL({Platz.PlAOrt})"
            << "\"\""
            << "If Isnull({Platz.PlAVorname}) Then {Platz.PlAName} else {Platz.PlAVorname} + \" \" + "
               "{Platz.PlAName}"
            << "{Platz.PlAStrasse}"
            << "If Isnull({Platz.PlAPLZ}) Then {Platz.PlAOrt} else {Platz.PlAPLZ} + \" \" + "
               "{Platz.PlAOrt}";
    }
    // "alle" of each source: the template, the four tables, the selection and the five formulas.
    void labelCall() {
        QFETCH(int, quelle);
        QFETCH(QString, selektion);
        QFETCH(QString, anrede);
        QFETCH(QString, name);
        QFETCH(QString, strasse);
        QFETCH(QString, ort);
        TempProgramFolder pf;
        BerichteVerz = testsupport::reportTemplateFolder();
        TStammEtikett w;
        testsupport::showWindow(&w);
        testsupport::chooseItem(w.G1, quelle);
        report::RecordingRunner rec;
        // G2 is not touched, so this prints with the choice the window opens with.
        click(w.btnDruck);
        if (quelle == 0) {
            testsupport::tick(w.chkVerein, false);
            click(w.btnDruck);
        }
        QCOMPARE(rec.requests.size(), quelle == 0 ? 2 : 1);
        const report::Request& r = rec.requests[0];
        QCOMPARE(r.reportName, BerichteVerz + QStringLiteral("ZT6_Etikett.RPT"));
        QCOMPARE(r.windowTitle, QStringLiteral("Adress-Etiketten"));
        QVERIFY(r.main.discardSavedData && r.maximized && r.printSetupButton);
        // The four tables go along whatever the source is; the selection and the formulas decide
        // which one is used.
        QCOMPARE(tableNames(r.main), (QStringList{"Vereine.DB", "Adressen.DB", "Schiri.DB", "Platz.DB"}));
        QVERIFY(allOnStamm(r.main));
        QCOMPARE(r.main.selection.value_or(QString()), selektion);
        QCOMPARE(r.formula(QStringLiteral("Anrede")), anrede);
        QCOMPARE(r.formula(QStringLiteral("Name")), name);
        QCOMPARE(r.formula(QStringLiteral("Strasse")), strasse);
        QCOMPARE(r.formula(QStringLiteral("Ort")), ort);
        QCOMPARE(r.formula(QStringLiteral("Verein")), QStringLiteral("{Vereine.VereinName}"));
        if (quelle == 0) {
            // The formula must be there and be empty. Asking formula() alone would not do, as it
            // also gives an empty string when the formula is missing.
            QVERIFY(rec.requests[1].main.formulas.contains(QStringLiteral("Verein")));
            QCOMPARE(rec.requests[1].formula(QStringLiteral("Verein")), QString());
        }
    }

    void labelWindowCloses() {
        TempProgramFolder pf;
        TStammEtikett w;
        testsupport::showWindow(&w);
        // The window is a local object here, so it must not delete itself on closing; isVisible()
        // is still asked afterwards.
        click(w.btnEnde);
        QVERIFY(!w.isVisible());
    }
};

ZELTRA_TEST_MAIN(TestStammPrint)
#include "tst_masterdata_print.moc"
