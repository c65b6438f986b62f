// Player rankings: the totals of the match reports, the thirteen lists with their order, ties and
// minimums, the club mode, the window driven through its lists and minimums, and the print.
#include "core/globals.h"
#include "core/value_combo.h"
#include "matchreports/rankings/rankings_logic.h"
#include "matchreports/rankings/rankings_window.h"
#include "platform/db/sql.h"
#include "platform/db/table_files.h"
#include "platform/ui/colors.h"
#include "platform/widgets/grid.h"
#include "tests/support/controls.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/rankings_fixture.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

using namespace rangliste;
using testsupport::ReportRow;

namespace {

// "Kreisliga A" 2026/2027 with FC Zeppelin (2), SV Mitte (3) and TSV Adler (1):
//   Müller (Adler)    3 games, 270 min, 4 goals, 2 assists, 1 yellow
//   Berger (Adler)    2 games (once off), 1 on the bench, 135 min, 2 goals
//   Adam (Adler)      on the bench three times
//   Zorn (Zeppelin)   2 games (once on), 120 min, 2 goals, red card, time penalty
//   Keller (Zeppelin) 2 games, 180 min, no goal, 3 assists, 2 yellow, 1 yellow-red
//   Wechsler          registered for Zeppelin, then again for Adler as "Timo"; one game for
//                     Adler (1 goal), one for Zeppelin
//   Nullmeier (Mitte) 1 game without minutes, 1 goal
//   a player outside the register with 5 goals for Zeppelin
//   a player registered without a name, 1 game for Mitte
// "Kreisliga B" of the same season has no reports.
struct Daten {
    int liga = 0, ligaB = 0;
    Daten() {
        StandardPktTore = 3;
        StandardPktVorarbeit = 1;
        testsupport::LeagueBuilder b(QStringList{"TSV Adler", "FC Zeppelin", "SV Mitte"});
        b.name("Kreisliga A").roundRobin();
        liga = b.build();
        const QList<int> stamm = b.masterNumbers();
        ligaB = testsupport::LeagueBuilder(QStringList{"VfB Ost", "SG West"}).name("Kreisliga B").build();
        auto reg = [&](int staff, const char* name, const char* vorname) {
            return testsupport::registerPlayer(liga, staff, stamm[staff - 1], name, vorname);
        };
        const int mueller = reg(1, "Müller", "Thomas"), berger = reg(1, "Berger", "Jan"),
                  adam = reg(1, "Adam", "Kai"), zorn = reg(2, "Zorn", "Uwe"),
                  keller = reg(2, "Keller", "Max"), wechsler = reg(2, "Wechsler", "Tim"),
                  nullmeier = reg(3, "Nullmeier", "");
        testsupport::appendRow(SpielplanVerz, QStringLiteral("StSpieler"),
                               {{QStringLiteral("PlanID"), liga},
                                {QStringLiteral("Spielzeit"), QStringLiteral("2026/2027")},
                                {QStringLiteral("StammNr"), wechsler},
                                {QStringLiteral("VereinStamm"), stamm[0]},
                                {QStringLiteral("VereinStaff"), 1},
                                {QStringLiteral("Name"), QStringLiteral("Wechsler")},
                                {QStringLiteral("Vorname"), QStringLiteral("Timo")},
                                {QStringLiteral("Aktiv"), true}});
        const int namenlos = reg(3, "", "");
        const int fremd = testsupport::masterPlayer(stamm[1], "Fremd", "Fritz");
        auto row = [&](int spiel, int spieler, int staff, auto&& setze) {
            ReportRow r;
            r.spielNr = spiel;
            r.spieler = spieler;
            r.vereinStaff = staff;
            setze(r);
            testsupport::reportRow(liga, r);
        };
        const auto nichts = [](ReportRow&) {};
        row(1, mueller, 1, [](ReportRow& r) {
            r.tore = 2;
            r.vorarbeit = 1;
        });
        row(2, mueller, 1, [](ReportRow& r) {
            r.tore = 1;
            r.vorarbeit = 1;
            r.gelb = true;
        });
        row(3, mueller, 1, [](ReportRow& r) { r.tore = 1; });
        row(1, berger, 1, [](ReportRow& r) { r.tore = 2; });
        row(2, berger, 1, [](ReportRow& r) {
            r.ausgewechselt = true;
            r.minuten = 45;
        });
        row(3, berger, 1, [](ReportRow& r) { r.eingesetzt = false; });
        for (int s = 1; s <= 3; ++s)
            row(s, adam, 1, [](ReportRow& r) { r.eingesetzt = false; });
        row(1, zorn, 2, [](ReportRow& r) {
            r.eingewechselt = true;
            r.minuten = 30;
            r.tore = 1;
            r.rot = true;
        });
        row(4, zorn, 2, [](ReportRow& r) {
            r.tore = 1;
            r.zeit = true;
        });
        row(1, keller, 2, [](ReportRow& r) {
            r.vorarbeit = 2;
            r.gelb = true;
        });
        row(4, keller, 2, [](ReportRow& r) {
            r.vorarbeit = 1;
            r.gelb = true;
            r.gelbRot = true;
        });
        row(2, wechsler, 1, [](ReportRow& r) { r.tore = 1; });
        row(4, wechsler, 2, nichts);
        row(5, nullmeier, 3, [](ReportRow& r) {
            r.tore = 1;
            r.minuten = 0;
        });
        row(4, fremd, 2, [](ReportRow& r) { r.tore = 5; });
        row(5, namenlos, 3, nichts);
    }
};

QStringList namen(const QVector<Zeile>& zeilen) {
    QStringList out;
    for (const Zeile& z : zeilen)
        out << z.spieler.section(QLatin1Char(','), 0, 0);
    return out;
}

QStringList spalte(widgets::Grid* g, int col) {
    QStringList out;
    for (int r = 1; r < g->rowCount(); ++r)
        out << g->cell(col, r);
    return out;
}

QStringList eintraege(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace

class TestRanglisten : public QObject {
    Q_OBJECT
private slots:
    void summen() {
        testsupport::TempProgramFolder pf;
        Daten d;
        const QVector<Zeile> alle = EinsatzTabelleErstellen({d.liga, false, 0});
        QCOMPARE(namen(alle),
                 (QStringList{"Müller", "Berger", "Adam", "Zorn", "Keller", "Wechsler", "Nullmeier"}));
        const Zeile& m = alle[0];
        QCOMPARE(Texte(m), (QStringList{"Müller, Thomas", "TSV Adler", "4", "3", "0", "0", "0", "270",
                                        "90,00", "1", "0", "0", "0", "1,33", "67,50", "2", "14"}));
        QCOMPARE(Texte(alle[1]).mid(2, 7), (QStringList{"2", "2", "1", "0", "1", "135", "67,50"}));
        // On the bench only: no appearance, no averages.
        QCOMPARE(Texte(alle[2]).mid(2), (QStringList{"0", "0", "3", "0", "0", "0", "0,00", "0", "0", "0", "0",
                                                     "0,00", "0,00", "0", "0"}));
        // Two clubs: listed under the club and the name of the first register row.
        QCOMPARE(alle[5].spieler, QStringLiteral("Wechsler, Tim"));
        QCOMPARE(alle[5].verein, QStringLiteral("FC Zeppelin"));
        QCOMPARE(alle[5].einsatz, 2);
        QCOMPARE(alle[6].spieler, QStringLiteral("Nullmeier"));
        QCOMPARE(alle[6].verein, QStringLiteral("SV Mitte"));
        // The scratch table holds what was returned.
        db::Query q({{TempVerz, QStringLiteral("ETEMP")}},
                    QStringLiteral("SELECT Spieler, Punkte, MinutenTore FROM ETEMP WHERE Spieler = ?"),
                    {QStringLiteral("Zorn, Uwe")});
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("Punkte")), 6);
        QCOMPARE(q.asDouble(QStringLiteral("MinutenTore")), 60.0);

        // Club mode: only that club's rows, all under its name.
        const QVector<Zeile> adler = EinsatzTabelleErstellen({d.liga, true, 1});
        QCOMPARE(namen(adler), (QStringList{"Müller", "Berger", "Adam", "Wechsler"}));
        // One appearance: his averages are those of that game.
        QCOMPARE(Texte(adler[3]), (QStringList{"Wechsler, Tim", "TSV Adler", "1", "1", "0", "0", "0", "90",
                                               "90,00", "0", "0", "0", "0", "1,00", "90,00", "0", "3"}));

        // Points follow the settings.
        StandardPktTore = 2;
        StandardPktVorarbeit = 2;
        QCOMPARE(EinsatzTabelleErstellen({d.liga, false, 0}).first().punkte, 12);
        QVERIFY(EinsatzTabelleErstellen({d.ligaB, false, 0}).isEmpty());
    }

    // Each list in its order on one fixture, with ties, minimums and the zero-goals case. The
    // fixture is built once: the cases only read it.
    void listen() {
        testsupport::TempProgramFolder pf;
        Daten d;
        EinsatzTabelleErstellen({d.liga, false, 0});
        struct Fall {
            const char* name;
            int liste, minTore, minEinsatz;
            QStringList erwartet;
        };
        const Fall faelle[] = {
            {"1 Tore", 1, 1, 1, {"Müller", "Berger", "Zorn", "Nullmeier", "Wechsler"}},
            {"1 ab 2 Tore", 1, 2, 1, {"Müller", "Berger", "Zorn"}},
            {"1 ab 2 Einsätzen", 1, 1, 2, {"Müller", "Berger", "Zorn", "Wechsler"}},
            {"2 Tore pro Einsatz", 2, 1, 1, {"Müller", "Nullmeier", "Berger", "Zorn", "Wechsler"}},
            // A scorer without minutes goes after every scorer with minutes.
            {"3 Minuten pro Tor", 3, 1, 1, {"Zorn", "Berger", "Müller", "Wechsler", "Nullmeier"}},
            // A player without goals goes last, not first.
            {"3 ohne Torminimum", 3, 0, 1, {"Zorn", "Berger", "Müller", "Wechsler", "Nullmeier", "Keller"}},
            {"4 Einsätze", 4, 1, 1, {"Müller", "Berger", "Keller", "Wechsler", "Zorn", "Nullmeier"}},
            {"4 ab 3 Einsätzen", 4, 1, 3, {"Müller"}},
            {"5 Einwechslungen", 5, 1, 1, {"Zorn"}},
            {"6 Auswechslungen", 6, 1, 1, {"Berger"}},
            {"7 Minuten", 7, 1, 1, {"Müller", "Keller", "Wechsler", "Berger", "Zorn", "Nullmeier"}},
            {"8 Schnitt", 8, 1, 1, {"Müller", "Keller", "Wechsler", "Berger", "Zorn", "Nullmeier"}},
            {"9 gelb", 9, 1, 1, {"Keller", "Müller"}},
            {"10 gelb-rot", 10, 1, 1, {"Keller"}},
            {"11 rot", 11, 1, 1, {"Zorn"}},
            {"12 Zeit", 12, 1, 1, {"Zorn"}},
            // The scorer list applies the appearances minimum only: assists alone make a scorer.
            {"13 Scorer", 13, 1, 1, {"Müller", "Berger", "Zorn", "Nullmeier", "Wechsler", "Keller"}},
            {"13 Torminimum gilt nicht",
             13,
             2,
             1,
             {"Müller", "Berger", "Zorn", "Nullmeier", "Wechsler", "Keller"}},
            {"13 ab 2 Einsätzen", 13, 1, 2, {"Müller", "Berger", "Zorn", "Wechsler", "Keller"}},
        };
        for (const Fall& f : faelle)
            QCOMPARE(f.name + QStringLiteral(": ") +
                         namen(Rangliste(f.liste, false, QString(), f.minTore, f.minEinsatz)).join(", "),
                     f.name + QStringLiteral(": ") + f.erwartet.join(", "));
    }

    void vereinsmodus() {
        testsupport::TempProgramFolder pf;
        Daten d;
        EinsatzTabelleErstellen({d.liga, true, 1});
        QCOMPARE(namen(Rangliste(1, true, QStringLiteral("TSV Adler"), 1, 1)),
                 (QStringList{"Müller", "Berger", "Wechsler"}));
        QVERIFY(Rangliste(1, true, QStringLiteral("FC Zeppelin"), 1, 1).isEmpty());
    }

    void fenster() {
        testsupport::TempProgramFolder pf;
        Daten d;
        // A plan of another season stands first in the season list.
        testsupport::LeagueBuilder(QStringList{"TuS Neu", "SV Alt"})
            .name("Kreisliga C")
            .season("2025/2026")
            .build();
        TRanglistStart w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Spielerstatistik"));
        QCOMPARE(eintraege(w.cmbSpielzeit), (QStringList{"2026/2027", "2025/2026"}));
        QCOMPARE(eintraege(w.cmbStaffel), (QStringList{"Kreisliga A", "Kreisliga B"}));
        QCOMPARE(eintraege(w.cmbVereine), (QStringList{"FC Zeppelin", "SV Mitte", "TSV Adler"}));
        QVERIFY(w.chkVerein->isChecked());
        QCOMPARE(w.lblAnzeige->text(), QStringLiteral("Torschützenliste"));
        QCOMPARE(w.lblLiga->text(), QStringLiteral("FC Zeppelin   -   2026/2027"));
        QCOMPARE(spalte(w.G, colSpieler), (QStringList{"Zorn, Uwe"}));

        testsupport::chooseEntry(w.cmbVereine, QStringLiteral("TSV Adler"));
        QCOMPARE(spalte(w.G, colSpieler), (QStringList{"Müller, Thomas", "Berger, Jan", "Wechsler, Tim"}));
        w.chkLiga->click();
        QCOMPARE(w.lblLiga->text(), QStringLiteral("Kreisliga A   -   2026/2027"));
        QCOMPARE(spalte(w.G, colSpieler).size(), 5);
        QCOMPARE(spalte(w.G, colVerein).first(), QStringLiteral("TSV Adler"));
        // The club column holds a long name whole.
        const QString lang = QStringLiteral("Borussia Mönchengladbach II");
        QVERIFY2(w.G->fontMetrics().horizontalAdvance(lang) + 8 <= w.G->colWidth(colVerein),
                 qPrintable(QString::number(w.G->colWidth(colVerein))));
        // Columns of list 1, the sorted one highlighted.
        QVERIFY(!w.G->isColHidden(colTore));
        QVERIFY(!w.G->isColHidden(colMinutenTore));
        QVERIFY(w.G->isColHidden(colKader));
        QVERIFY(w.G->isColHidden(colPunkte));
        QCOMPARE(w.G->colWidth(colMinutenTore), 90);
        QCOMPARE(w.G->cellColor(colTore, 1), ui::color(ui::clYellow));
        QVERIFY(w.G->cellColor(colEinsatz, 1) != ui::color(ui::clYellow));
        QCOMPARE(eintraege(w.cmbMinTore), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(eintraege(w.cmbMinEinsatz), (QStringList{"1", "2", "3"}));
        QVERIFY(w.cmbMinTore->isEnabled());

        // A chosen minimum stays chosen and applies.
        testsupport::chooseEntry(w.cmbMinEinsatz, QStringLiteral("2"));
        QCOMPARE(w.cmbMinEinsatz->currentText(), QStringLiteral("2"));
        QCOMPARE(spalte(w.G, colSpieler),
                 (QStringList{"Müller, Thomas", "Berger, Jan", "Zorn, Uwe", "Wechsler, Tim"}));

        // A list button shows its list with the minimums it then offers.
        w.btnGelb->click();
        QCOMPARE(w.lblAnzeige->text(), QStringLiteral("gelbe Karten"));
        QCOMPARE(spalte(w.G, colSpieler), (QStringList{"Keller, Max", "Müller, Thomas"}));
        QCOMPARE(spalte(w.G, colGelb), (QStringList{"2", "1"}));
        QCOMPARE(w.cmbMinEinsatz->currentText(), QStringLiteral("1"));
        QCOMPARE(eintraege(w.cmbMinTore), (QStringList{"1"}));
        QVERIFY(!w.cmbMinTore->isEnabled());
        QVERIFY(w.G->isColHidden(colTore));
        QCOMPARE(w.G->cellColor(colGelb, 2), ui::color(ui::clYellow));

        // Minutes per goal: the scorer whose report carries no minutes stands last.
        w.btnMinutenProTor->click();
        QCOMPARE(spalte(w.G, colSpieler),
                 (QStringList{"Zorn, Uwe", "Berger, Jan", "Müller, Thomas", "Wechsler, Tim", "Nullmeier"}));
        QCOMPARE(spalte(w.G, colMinutenTore).last(), QStringLiteral("0,00"));

        // The scorer list holds the player with assists only; its goals minimum is not offered.
        w.btnScorer->click();
        QCOMPARE(spalte(w.G, colSpieler), (QStringList{"Müller, Thomas", "Berger, Jan", "Zorn, Uwe",
                                                       "Nullmeier", "Wechsler, Tim", "Keller, Max"}));
        QCOMPARE(spalte(w.G, colPunkte), (QStringList{"14", "6", "6", "3", "3", "3"}));
        QCOMPARE(eintraege(w.cmbMinTore), (QStringList{"1"}));
        QVERIFY(!w.cmbMinTore->isEnabled());
        QCOMPARE(eintraege(w.cmbMinEinsatz), (QStringList{"1", "2", "3"}));
        testsupport::chooseEntry(w.cmbMinEinsatz, QStringLiteral("2"));
        QCOMPARE(spalte(w.G, colSpieler),
                 (QStringList{"Müller, Thomas", "Berger, Jan", "Zorn, Uwe", "Wechsler, Tim", "Keller, Max"}));
        if (!qEnvironmentVariableIsEmpty("ZELTRA_GRAB_DIR")) {
            w.resize(1024, 768);
            w.show();
            QCoreApplication::processEvents();
            testsupport::saveLook(QStringLiteral("ranglisten_scorer"), &w);
        }

        // Another plan: its clubs, the first chosen, the current list for it.
        testsupport::chooseEntry(w.cmbStaffel, QStringLiteral("Kreisliga B"));
        QCOMPARE(eintraege(w.cmbVereine), (QStringList{"SG West", "VfB Ost"}));
        QCOMPARE(w.cmbVereine->currentText(), QStringLiteral("SG West"));
        QCOMPARE(w.lblAnzeige->text(), QStringLiteral("Scorerliste"));
        QCOMPARE(w.G->rowCount(), 2);
        QCOMPARE(w.G->cell(colSpieler, 1), QString());
        testsupport::prompts().expect(QStringLiteral("keine Daten vorhanden !"), ui::Ok);
        w.btnDruck->click();
        QCOMPARE(testsupport::prompts().last().caption, QStringLiteral("drucken"));
        QCOMPARE(testsupport::prompts().last().icon, ui::Icon::Warning);

        w.show();
        w.btnBeenden->click();
        QVERIFY(!w.isVisible());
        QVERIFY(!db::tableExists(TempVerz, QStringLiteral("ETEMP.DB")));
    }

    // Without any plan the lists stay empty, the grid shows one empty row and there is nothing to
    // print.
    void ohnePlan() {
        testsupport::TempProgramFolder pf;
        TRanglistStart w;
        QCOMPARE(w.cmbSpielzeit->count(), 0);
        QVERIFY(!w.cmbSpielzeit->isEnabled());
        QCOMPARE(w.cmbStaffel->count(), 0);
        QCOMPARE(w.G->rowCount(), 2);
        testsupport::prompts().expect(QStringLiteral("keine Daten vorhanden !"), ui::Ok);
        w.btnDruck->click();
    }

    void spaltenHinweis() {
        testsupport::TempProgramFolder pf;
        Daten d;
        TRanglistStart w;
        w.resize(1000, 600);
        w.show();
        QHeaderView* h = w.G->horizontalHeader();
        const QPoint p(h->sectionViewportPosition(colSpieler) + 5, h->height() / 2);
        QMouseEvent move(QEvent::MouseMove, p, h->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(h, &move);
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Spieler"));
    }

    void drucken() {
        testsupport::TempProgramFolder pf;
        Daten d;
        BerichteVerz = testsupport::reportTemplateFolder();
        TRanglistStart w;
        w.chkLiga->click();
        w.btnGelb->click();
        testsupport::RenderingRunner rr;
        w.btnDruck->click();
        QCOMPARE(rr.requests.size(), 1);
        const report::Request& r = rr.requests.first();
        QCOMPARE(r.windowTitle, QStringLiteral("Spielerstatistik"));
        QVERIFY(r.maximized);
        QVERIFY(r.printSetupButton);
        QCOMPARE(r.formula("Auswahl"), QStringLiteral("3"));
        QCOMPARE(r.formula("Sortierung"), QStringLiteral("9"));
        QCOMPARE(r.formula("Farbe"), QStringLiteral("1"));
        QCOMPARE(r.formula("Staffel"), QStringLiteral("\"Kreisliga A\""));
        QCOMPARE(r.formula("Verein"), QStringLiteral("\"\""));
        QCOMPARE(r.main.tables[0].name, QStringLiteral("TMPEINSATZ.DB"));
        // The grid rows in their order, hidden columns included.
        db::Query q({{TempVerz, QStringLiteral("TmpEinsatz")}},
                    QStringLiteral(
                        "SELECT Spieler, Tore, Gelb, GelbRot, MinutenTore FROM TmpEinsatz ORDER BY Zaehler"));
        q.open();
        QCOMPARE(q.recordCount(), 2);
        QCOMPARE(q.asString(QStringLiteral("Spieler")), QStringLiteral("Keller, Max"));
        QCOMPARE(q.asString(QStringLiteral("GelbRot")), QStringLiteral("1"));
        q.next();
        QCOMPARE(q.asString(QStringLiteral("MinutenTore")), QStringLiteral("67,50"));
        const QStringList texte = testsupport::sectionTexts(rr.docs.first(), "spieler");
        QVERIFY(texte.contains(QStringLiteral("Keller, Max")));
        QVERIFY(texte.contains(QStringLiteral("1.")));
        QVERIFY(
            !texte.contains(QStringLiteral("67,50"))); // the goal columns are not printed in the card list
        QVERIFY(testsupport::sectionTexts(rr.docs.first(), "kopf").contains(QStringLiteral("gelbe Karten")));
        w.resize(w.minimumSize());
        w.show();
        testsupport::saveLook(QStringLiteral("ranglisten"), &w);
        testsupport::saveLook(QStringLiteral("ranglisten_druck"), rr.docs.first());

        // Club mode passes the club's name.
        testsupport::chooseEntry(w.cmbVereine, QStringLiteral("TSV Adler"));
        w.btnDruck->click();
        QCOMPARE(rr.requests.last().formula("Verein"), QStringLiteral("\"TSV Adler\""));
        QCOMPARE(rr.requests.last().formula("Sortierung"), QStringLiteral("9"));
        QVERIFY(testsupport::sectionTexts(rr.docs.last(), "kopf")
                    .contains(QStringLiteral("Kreisliga A  -  TSV Adler")));

        // The appearance group prints all six of its columns, the sorted one marked.
        w.chkLiga->click();
        w.btnMinuten->click();
        w.btnDruck->click();
        QCOMPARE(rr.requests.last().formula("Auswahl"), QStringLiteral("2"));
        QCOMPARE(rr.requests.last().formula("Sortierung"), QStringLiteral("7"));
        const QStringList kopf = testsupport::sectionTexts(rr.docs.last(), "kopf");
        for (const char* spalte : {"Einsätze", "Kader", "eingew.", "ausgew.", "Minuten", "Schnitt"})
            QVERIFY2(kopf.contains(QString::fromUtf8(spalte)), spalte);
        QVERIFY(!kopf.contains(QStringLiteral("gelb")));
        QVERIFY(testsupport::sectionTexts(rr.docs.last(), "spieler").contains(QStringLiteral("90,00")));
        testsupport::saveLook(QStringLiteral("ranglisten_minuten"), rr.docs.last());
    }
};

ZELTRA_TEST_MAIN(TestRanglisten)

#include "tst_rankings.moc"
