// Print cases of player statistics, rankings and the results views for the print guard.
#include "tests/shell/report_layout_data.h"

#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/value_combo.h"
#include "matchreports/goalstats/goal_list_logic.h"
#include "matchreports/goalstats/goal_list_window.h"
#include "matchreports/playerstats/detail_window.h"
#include "matchreports/playerstats/stats_window.h"
#include "matchreports/rankings/rankings_window.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/groups.h"
#include "results/entry/service_window.h"
#include "results/statistics/club_stats_window.h"
#include "results/statistics/league_stats_window.h"
#include "results/views/remaining_window.h"
#include "results/views/results_print_window.h"
#include "results/views/spectators_window.h"
#include "results/views/streaks_window.h"
#include "schedule/clashes_window.h"
#include "schedule/clubgames_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/playerstats_fixture.h"
#include "tests/support/print_fixture.h"
#include "tests/support/report_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace guard {

namespace {

// The master number of the league's club at `staffNr`.
int stamm(int staffNr) {
    db::Query q({{SpielplanVerz, QStringLiteral("StVereine")}},
                QStringLiteral("SELECT StammNr FROM StVereine WHERE PlanID = ? AND StaffNr = ?"),
                {AktPlanID, staffNr});
    q.open();
    return q.asInt(QStringLiteral("StammNr"));
}

// The widest results a league shows: a double-digit score and half-time score on day 1,
// half-time scores on every played game, and a full stadium at every game.
void volleErgebnisse() {
    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("SELECT MIN(SpielNr) AS n FROM Spielplan WHERE PlanID = ? AND Spieltag = 1"),
                {AktPlanID});
    q.open();
    const int spiel = q.asInt(QStringLiteral("n"));
    const testsupport::StoredResult r = testsupport::storedResult(QStringLiteral("12:10"), 3);
    sql(SpielplanVerz, QStringLiteral("Spielplan"),
        QStringLiteral(
            "UPDATE Spielplan SET ToreV1 = ?, ToreV2 = ?, ToreV1Orig = ?, ToreV2Orig = ?, "
            "ToreV1Wert = ?, GToreV1Wert = ?, ToreV2Wert = ?, GToreV2Wert = ?, PktV1 = ?, PktV2 = ? "
            "WHERE PlanID = ? AND SpielNr = ?"),
        {r.ToreV1, r.ToreV2, r.ToreV1, r.ToreV2, r.ToreV1Wert, r.GToreV1Wert, r.ToreV2Wert, r.GToreV2Wert,
         r.PktV1, r.PktV2, AktPlanID, spiel});
    sql(SpielplanVerz, QStringLiteral("Spielplan"),
        QStringLiteral(
            "UPDATE Spielplan SET ToreHzV1 = ToreV1, ToreHzV2 = ToreV2 WHERE PlanID = ? AND ToreV1 >= 0"),
        {AktPlanID});
    sql(SpielplanVerz, QStringLiteral("Spielplan"),
        QStringLiteral("UPDATE Spielplan SET ToreHzV1 = 10, ToreHzV2 = 10 WHERE PlanID = ? AND SpielNr = ?"),
        {AktPlanID, spiel});
    sql(SpielplanVerz, QStringLiteral("Spielplan"),
        QStringLiteral("UPDATE Spielplan SET Zuschauer = 48750 + SpielNr WHERE PlanID = ? AND ToreV1 >= 0"),
        {AktPlanID});
    TabelleBerechnen(AktPlanID, 1, 3);
}

// Double names as long as they get, two players of each club.
const char* const kNamen[][2] = {{"Müller-Lüdenscheidt", "Hans-Jürgen"},
                                 {"Schäfer-Wöhlmann", "Karl-Heinz"},
                                 {"Öztürk-Mönninghoff", "Jörg-Günther"},
                                 {"Wüst-Überall", "Max-Wilhelm"}};

// The player "Müller-Lüdenscheidt, Hans-Jürgen" of the club at position 1 and his team mates, in
// the register and in the match reports of days 1 to 3 with every flag somewhere, and their goals
// of goal types of full length.
void spielerBerichte() {
    QHash<int, QList<int>> kader;
    for (int staff = 1; staff <= AktVereine; ++staff)
        for (int i = 0; i < 2; ++i)
            kader[staff] << testsupport::registerPlayer(
                AktPlanID, staff, stamm(staff), QString::fromUtf8(kNamen[(staff - 1 + i) % 4][0]),
                QString::fromUtf8(kNamen[(staff - 1 + i) % 4][1]), AktSpielzeit);
    const int lang =
        testsupport::appendRow(StammVerz, QStringLiteral("Torart"),
                               {{QStringLiteral("Torart"), QStringLiteral("Strafstoß-Nachschuss")}});
    const int weit =
        testsupport::appendRow(StammVerz, QStringLiteral("Torart"),
                               {{QStringLiteral("Torart"), QStringLiteral("Weitschuss über Wand")}});
    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("SELECT SpielNr, Verein1, Verein2, ToreV1, ToreV2 FROM Spielplan "
                               "WHERE PlanID = ? AND Spieltag <= 3 ORDER BY SpielNr"),
                {AktPlanID});
    q.open();
    int n = 0;
    for (; !q.eof(); q.next()) {
        const int spiel = q.asInt(QStringLiteral("SpielNr"));
        for (int seite = 0; seite < 2; ++seite) {
            const int staff = q.asInt(seite == 0 ? QStringLiteral("Verein1") : QStringLiteral("Verein2"));
            const int tore =
                qMax(0, q.asInt(seite == 0 ? QStringLiteral("ToreV1") : QStringLiteral("ToreV2")));
            for (int i = 0; i < 2; ++i, ++n) {
                testsupport::BerichtZeile z;
                z.planId = AktPlanID;
                z.spielNr = spiel;
                z.spielerNr = kader[staff][i];
                z.vereinStamm = stamm(staff);
                z.vereinStaff = staff;
                z.spielzeit = AktSpielzeit;
                z.heimAusw = seite == 0 ? QStringLiteral("H") : QStringLiteral("A");
                z.eingewechselt = n % 3 == 1;
                z.ausgewechselt = n % 3 == 2;
                z.minuten = n % 3 == 0 ? 90 : 45;
                z.gelb = n % 2 == 0;
                z.gelbRot = n % 5 == 1;
                z.rot = n % 7 == 3;
                z.zeit = n % 4 == 3;
                z.tore = i == 0 ? tore : 0;
                testsupport::berichtZeile(z);
            }
            for (int t = 0; t < tore; ++t)
                testsupport::appendRow(SpielplanVerz, QStringLiteral("Torschuetzen"),
                                       {{QStringLiteral("PlanID"), AktPlanID},
                                        {QStringLiteral("SpielNr"), spiel},
                                        {QStringLiteral("SpielerStamm"), kader[staff][0]},
                                        {QStringLiteral("VereinStamm"), stamm(staff)},
                                        {QStringLiteral("VereinStaff"), staff},
                                        {QStringLiteral("Heim"), seite == 0},
                                        {QStringLiteral("Minute"), 5 + 7 * t},
                                        {QStringLiteral("Torart"), t % 2 == 0 ? lang : weit},
                                        {QStringLiteral("Eigentor"), false}});
        }
    }
}

} // namespace

// The results print of the first three match days with half-time scores, chosen in its window,
// `ergCheck` ticking the columns of a result line. The first day falls on the longest weekday and
// month names, its games kick off on a Wednesday evening, and one carries a note of full length.
void ergebnisseDrucken(int ergCheck) {
    volleErgebnisse();
    sql(SpielplanVerz, QStringLiteral("Termine"),
        QStringLiteral("UPDATE Termine SET Datum = ? WHERE PlanID = ? AND Spieltag = 1"),
        {db::Table::dayNumber(QDate(2027, 9, 30)), AktPlanID});
    sql(SpielplanVerz, QStringLiteral("Spielplan"),
        QStringLiteral("UPDATE Spielplan SET Datum = ?, Zeit = '20:45' WHERE PlanID = ? AND Spieltag = 1"),
        {db::Table::dayNumber(QDate(2027, 9, 29)), AktPlanID});
    sql(SpielplanVerz, QStringLiteral("Spielplan"),
        QStringLiteral("UPDATE Spielplan SET Zusatz = 'Abbruch 85' WHERE PlanID = ? AND Spieltag = 1"),
        {AktPlanID});
    TErgTabDruck w;
    testsupport::showWindow(&w);
    for (int i = 0; i < 3; ++i) {
        testsupport::tick(w.ErgCheck->button(i), ergCheck & (1 << i));
        testsupport::tick(w.TabCheck->button(i));
    }
    testsupport::tick(w.BereichCheck->button(1));
    testsupport::chooseEntry(w.cmbSpTagVon, QStringLiteral("1"));
    testsupport::chooseEntry(w.cmbSpTagBis, QStringLiteral("3"));
    testsupport::click(w.btnDruck);
}

void statistikFaelle(QHash<QString, Druck>& d) {
    // Each layout of a result line: date and time; match number, date and time; match number;
    // neither.
    d.insert(QStringLiteral("ZT6_ErgTab.RPT"), [] { ergebnisseDrucken(1 | 2); });
    d.insert(QStringLiteral("ZT6_ErgTab.RPT|Spielnummer, Datum und Zeit"),
             [] { ergebnisseDrucken(1 | 2 | 4); });
    d.insert(QStringLiteral("ZT6_ErgTab.RPT|Spielnummer"), [] { ergebnisseDrucken(2 | 4); });
    d.insert(QStringLiteral("ZT6_ErgTab.RPT|ohne Datum und Spielnummer"), [] { ergebnisseDrucken(2); });
    // The matches of one player behind the figure "Einsätze", printed from the detail window.
    d.insert(QStringLiteral("ZT6_SpielerStat.RPT"), [] {
        spielerBerichte();
        TSpStatStart w;
        testsupport::showWindow(&w);
        // The window sets the folders anew from the program folder, the templates' among them.
        BerichteVerz = testsupport::reportTemplateFolder();
        testsupport::chooseEntry(w.cmbVereine, voll(30, 2));
        const QList<QListWidgetItem*> items =
            w.lstSpieler->findItems(QStringLiteral("Müller-Lüdenscheidt, Hans-Jürgen"), Qt::MatchExactly);
        QVERIFY(!items.isEmpty());
        testsupport::clickEntry(w.lstSpieler, w.lstSpieler->row(items.first()));
        testsupport::runner().onOpen(QStringLiteral("TSpStatDetail"), [](QDialog* dlg) {
            auto* det = qobject_cast<TSpStatDetail*>(dlg);
            QVERIFY(det);
            testsupport::click(det->btnDruck);
        });
        testsupport::click(w.btnDetailEinsatz);
    });
    // The appearance ranking of the whole league: its six columns are the narrowest.
    d.insert(QStringLiteral("ZT6_TmpEinsatz.RPT"), [] {
        spielerBerichte();
        TRanglistStart w;
        w.chkLiga->click();
        w.btnMinuten->click();
        w.btnDruck->click();
    });
    d.insert(QStringLiteral("ZT6_Tore.RPT"), [] {
        spielerBerichte();
        torliste::setUebergabe({AktPlanID, QStringLiteral("1"), AktSpielzeit, voll(30, 2)});
        TTorStatTore w;
        testsupport::showWindow(&w);
        testsupport::click(w.btnDruck);
    });
    d.insert(QStringLiteral("ZT6_LSTAT.RPT"), [] {
        volleErgebnisse();
        TErgTabLigaStat w;
        testsupport::showWindow(&w);
        testsupport::click(w.btnDruck);
    });
    d.insert(QStringLiteral("ZT6_VSTAT.RPT"), [] {
        volleErgebnisse();
        spielerBerichte();
        TErgTabVereinStat w;
        testsupport::showWindow(&w);
        testsupport::click(w.btnDruck);
    });
    // The first four match days with half-time scores.
    d.insert(QStringLiteral("ZT6_EDienst.RPT"), [] {
        volleErgebnisse();
        TEDienst w;
        // The window sets the folders anew from the program folder, the templates' among them.
        BerichteVerz = testsupport::reportTemplateFolder();
        testsupport::showWindow(&w);
        w.edDatumVon->setDate(QDate(2026, 8, 1));
        w.edDatumBis->setDate(QDate(2026, 8, 22));
        testsupport::tick(w.HzCheck);
        testsupport::click(w.btnDruck);
    });
    // Every club's fixtures from the first match day on.
    d.insert(QStringLiteral("ZT6_RestProg.RPT"), [] {
        TErgTabRest w;
        testsupport::showWindow(&w);
        testsupport::click(w.btnAlleUebernehmen);
        testsupport::chooseEntry(w.cmbVon, 0);
        testsupport::click(w.btnDruck);
    });
    d.insert(QStringLiteral("ZT6_Serien.RPT"), [] {
        volleErgebnisse();
        TErgTabSerien w;
        testsupport::showWindow(&w);
        testsupport::click(w.btnDrucken);
    });
    // One club's home games: its title names the club.
    d.insert(QStringLiteral("ZT6_ZuschStat.RPT"), [] {
        volleErgebnisse();
        TErgTabZusch w;
        testsupport::showWindow(&w);
        testsupport::click(w.btnDruckVerein);
    });
    d.insert(QStringLiteral("ZT6_SpV.RPT"), [] {
        volleErgebnisse();
        TPBSpVerein w;
        testsupport::showWindow(&w);
        testsupport::chooseEntry(w.CmbVerein, voll(30, 2));
        testsupport::click(w.btnGesamt);
        testsupport::click(w.btnDruck);
    });
    // A club's home games on a pitch of full name.
    d.insert(QStringLiteral("ZT6_SpVerein.RPT"), [] {
        db::Query platz({{StammVerz, QStringLiteral("Platz")}},
                        QStringLiteral("SELECT MIN(PlLfdNr) AS n FROM Platz"));
        platz.open();
        sql(SpielplanVerz, QStringLiteral("Spielplan"),
            QStringLiteral("UPDATE Spielplan SET PlatzNr = ? WHERE PlanID = ?"),
            {platz.asInt(QStringLiteral("n")), AktPlanID});
        TTerminStart w;
        // The window sets the folders anew from the program folder, the templates' among them.
        BerichteVerz = testsupport::reportTemplateFolder();
        testsupport::showWindow(&w);
        testsupport::click(w.btnTermineVerein);
        testsupport::chooseEntry(w.VereinCombo, voll(30, 2));
        testsupport::click(w.btnDrucken);
    });
}

} // namespace guard
