// The results service: the fields saving writes per row, and the window over two leagues and a
// cup competition: listing, saving with recomputation, ruled rows, the print.
#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/value_combo.h"
#include "platform/db/sql.h"
#include "platform/db/table_files.h"
#include "platform/report/engine.h"
#include "platform/report/render_model.h"
#include "platform/report/report.h"
#include "platform/ui/colors.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/list_box.h"
#include "results/entry/service_logic.h"
#include "results/entry/service_window.h"
#include "tests/support/controls.h"
#include "tests/support/cup_builder.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {

int tabellenTage(int plan) {
    db::Query q({{SpielplanVerz, "Tabellen"}},
                "SELECT COUNT(DISTINCT Spieltag) AS n FROM Tabellen WHERE PlanID = ?", {plan});
    q.open();
    return q.asInt("n");
}

QString werte(int plan, int spielNr) {
    db::Query q({{SpielplanVerz, "Spielplan"}}, "SELECT * FROM Spielplan WHERE PlanID = ? AND SpielNr = ?",
                {plan, spielNr});
    q.open();
    QStringList r;
    for (const char* f : {"ToreV1", "ToreV2", "PktV1", "PktV2", "ToreHzV1", "ToreHzV2"})
        r << QString::number(q.asInt(f));
    r << q.asString("ErgText");
    return r.join(' ');
}

// The query of day 1 (1.8.2026) only, the dates typed as the user types them.
void ersterTag(TEDienst& w) {
    testsupport::enterText(w.edDatumBis, QString());
    testsupport::enterText(w.edDatumVon, QStringLiteral("01.08.2026"));
}

// A click on a cell of the grid, where typing then starts its editor.
void zelle(TEDienst& w, int col, int row) {
    testsupport::clickCell(w.Grid, w.Grid->indexOf(col, row));
}

// The caption of sort panel `quelle` dropped onto `ziel`, as the drag ends there.
void ziehen(QLabel* quelle, QLabel* ziel) {
    QMimeData mime;
    mime.setData(QStringLiteral("application/x-zeltra-sortierung"), quelle->objectName().toUtf8());
    const QPoint mitte = ziel->rect().center();
    QDragEnterEvent enter(mitte, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &enter);
    QDragMoveEvent move(mitte, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &move);
    QDropEvent drop(QPointF(mitte), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &drop);
    QCoreApplication::processEvents();
}

// The row of a game in the grid, -1 when it is not listed.
int zeileVon(TEDienst& w, int plan, int nr) {
    for (int r = 0; r < w.spielZeilen(); ++r)
        if (w.Grid->cell(dienst::SpPlanID, r).toInt() == plan &&
            w.Grid->cell(dienst::SpSpielNr, r).toInt() == nr)
            return r;
    return -1;
}
// Types into a cell of the grid as the user does: click, keys, Enter.
void tippen(TEDienst& w, int row, int col, const QString& text) {
    zelle(w, col, row);
    QTest::keyClicks(w.Grid, text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}
// Fields of a stored game joined by " ".
QString felder(int plan, int spielNr, const QStringList& namen) {
    db::Query q({{SpielplanVerz, "Spielplan"}}, "SELECT * FROM Spielplan WHERE PlanID = ? AND SpielNr = ?",
                {plan, spielNr});
    q.open();
    QStringList r;
    for (const QString& n : namen)
        r << q.asString(n);
    return r.join(' ');
}
int berichtZeilen(int plan, int spielNr) {
    int n = 0;
    for (const char* t : {"Bericht", "Torschuetzen", "Auswechslungen"}) {
        db::Query q({{SpielplanVerz, t}},
                    QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE PlanID = ? AND SpielNr = ?").arg(t),
                    {plan, spielNr});
        q.open();
        n += q.asInt("n");
    }
    return n;
}

// A league of four clubs loaded and the service window open on day 1, at the row of game 1.
struct SpielEinsOffen {
    TempProgramFolder folder;
    const int plan = geladen(LeagueBuilder(4).name("Kreisliga A").roundRobin().build());
    TEDienst w;
    const int row = gezeigt(w, plan);

    static int geladen(int plan) {
        testsupport::loadLeague(plan);
        return plan;
    }
    static int gezeigt(TEDienst& w, int plan) {
        testsupport::showWindow(&w);
        ersterTag(w);
        return zeileVon(w, plan, 1);
    }
};

// A game's score as typed on each side and the stored game's fields (ToreV1 ToreV2 PktV1 PktV2
// Hz1 Hz2 ErgText).
void heimGastGespeichert() {
    QTest::addColumn<QString>("heim");
    QTest::addColumn<QString>("gast");
    QTest::addColumn<QString>("gespeichert");
}

} // namespace

class TestDienst : public QObject {
    Q_OBJECT
private slots:
    void init() { prompts().setAcceptPlainMessages(false); }
    void spielFelder_data();
    void spielFelder();
    void gespeichertesErgebnisGeaendert_data();
    void gespeichertesErgebnisGeaendert();
    void fensterSpeichern();
    void neueAbfrageFragtZuerst_data();
    void neueAbfrageFragtZuerst();
    void vereinsFilter();
    void xMitLeerzeichen_data();
    void xMitLeerzeichen();
    void tasteDieDieZelleNichtNimmt_data();
    void tasteDieDieZelleNichtNimmt();
    void ersteTasteDieDieZelleNichtNimmt();
    void gespeichertGezeigt_data();
    void gespeichertGezeigt();
    void tabUndEinseitigesErgebnis_data();
    void tabUndEinseitigesErgebnis();
    void halbzeitLuecke_data();
    void halbzeitLuecke();
    void spaltenKoepfeUndLangeNamen();
    void datumOhnePunkte();
    void ohneDatumUndDruck();
    void absturzVorDerBerechnung();
    void pokalErgebnisDurchDieKaskade_data();
    void pokalErgebnisDurchDieKaskade();
    void nurGeaenderteSpiele_data();
    void nurGeaenderteSpiele();
    void unpassendeStaende_data();
    void unpassendeStaende();
    void pokalSiegerAufDemAuswaertsplatz();
    void wertungBleibt();
    void kurzformenUndAusgefallenImDruck();
    void ergebnisUnterDenTorenDesBerichts_data();
    void ergebnisUnterDenTorenDesBerichts();
};

void TestDienst::spielFelder_data() {
    QTest::addColumn<QString>("heim");
    QTest::addColumn<QString>("gast");
    QTest::addColumn<QString>("hz"); // "-": the half-time columns are hidden
    QTest::addColumn<int>("w");
    QTest::addColumn<QString>("erwartet"); // ToreV1 Orig1 ToreV2 W1 GW1 W2 GW2 P1 P2 Hz1 Hz2 ErgText
    QTest::newRow("2:1") << "2"
                         << "1"
                         << "" << 3 << "2 2 1 2 1 1 2 3 0 -1 -1 2 : 1";
    QTest::newRow("1:1 zwei Punkte") << "1"
                                     << "1"
                                     << "-" << 2 << "1 1 1 1 1 1 1 1 1 - - 1 : 1";
    QTest::newRow("2:0 zwei Punkte") << "2"
                                     << "0"
                                     << "" << 2 << "2 2 0 2 0 0 2 2 0 -1 -1 2 : 0";
    QTest::newRow("Halbzeit ohne Begrenzung") << "3"
                                              << "1"
                                              << "4:0" << 3 << "3 3 1 3 1 1 3 3 0 4 0 3 : 1";
    QTest::newRow("x auswärts, leer daheim") << ""
                                             << "x"
                                             << "" << 3 << "0 0 -7 0 -7 -7 0 0 3 -1 -1 0 : X";
    QTest::newRow("X daheim") << "X"
                              << "5"
                              << "" << 2 << "-7 -7 0 -7 0 0 -7 2 0 -1 -1 X : 0";
    QTest::newRow("X:X") << "x"
                         << "X"
                         << "" << 3 << "-7 -7 -7 -7 -7 -7 -7 0 0 -1 -1 X : X";
    QTest::newRow("nur daheim") << "2"
                                << ""
                                << "" << 3 << "-1 -1 -1 0 0 0 0 0 0 -1 -1 ";
    QTest::newRow("leer") << ""
                          << ""
                          << "" << 3 << "-1 -1 -1 0 0 0 0 0 0 -1 -1 ";
    QTest::newRow("ausg.") << "ausg."
                           << ""
                           << "" << 3 << "-5 -5 -5 0 0 0 0 0 0 -1 -1 ausg.";
    QTest::newRow("verl.") << "verl."
                           << ""
                           << "" << 3 << "-3 -3 -3 0 0 0 0 0 0 -1 -1 verl.";
}

void TestDienst::spielFelder() {
    QFETCH(QString, heim);
    QFETCH(QString, gast);
    QFETCH(QString, hz);
    QFETCH(int, w);
    QFETCH(QString, erwartet);
    dienst::Zeile z;
    z.heim = heim;
    z.gast = gast;
    z.halbzeit = hz != "-";
    if (z.halbzeit && !hz.isEmpty()) {
        z.hzHeim = hz.section(':', 0, 0);
        z.hzGast = hz.section(':', 1, 1);
    }
    QMap<QString, QVariant> m;
    for (const auto& [n, v] : dienst::spielFelder(z, w))
        m[n] = v;
    auto i = [&](const char* f) { return m.contains(f) ? QString::number(m[f].toInt()) : QString("-"); };
    const QString ist =
        QStringList{i("ToreV1"),      i("ToreV1Orig"), i("ToreV2"),      i("ToreV1Wert"),
                    i("GToreV1Wert"), i("ToreV2Wert"), i("GToreV2Wert"), i("PktV1"),
                    i("PktV2"),       i("ToreHzV1"),   i("ToreHzV2"),    m.value("ErgText").toString()}
            .join(' ');
    QCOMPARE(ist, erwartet);
    QVERIFY(!m.contains("WertOpt") && !m.contains("Zusatz") && !m.contains("Zuschauer"));
    QVERIFY(m.contains("Ausg"));
    QCOMPARE(m.value("Ausg").toBool(), heim == "ausg.");
    if (gast.toUpper() == "X" && heim.isEmpty()) QCOMPARE(z.heim, QString("0"));
}
void TestDienst::gespeichertesErgebnisGeaendert_data() {
    QTest::addColumn<bool>("gespielt"); // game 1 stored 2:1 with half-time 1:1, else no result
    QTest::addColumn<QString>("heim");
    QTest::addColumn<QString>("gast");
    QTest::addColumn<bool>("halbzeit");
    QTest::addColumn<bool>("berechnet");
    QTest::addColumn<QString>("erwartet"); // the game, then the home club's games and points of day 1
    QTest::newRow("cleared") << true << ""
                             << "" << true << true << "-1 -1 0 0 -1 -1 |0 0";
    QTest::newRow("ausg. over a score") << true << "ausg."
                                        << "" << true << true << "-5 -5 0 0 -1 -1 ausg.|0 0";
    QTest::newRow("verl. over a score") << true << "verl."
                                        << "" << true << true << "-3 -3 0 0 -1 -1 verl.|0 0";
    QTest::newRow("same score, half-time hidden") << true << "2"
                                                  << "1" << false << true << "2 1 3 0 1 1 2 : 1|1 3";
    // The stored half-time 1 : 1 no longer fits the new 0 : 1: unasked (Nein) the game stays.
    QTest::newRow("new score, half-time hidden") << true << "0"
                                                 << "1" << false << false << "2 1 3 0 1 1 2 : 1|1 3";
    QTest::newRow("new score the half-time fits") << true << "3"
                                                  << "1" << false << true << "3 1 3 0 1 1 3 : 1|1 3";
    QTest::newRow("ausg. over no result") << false << "ausg."
                                          << "" << true << false << "-5 -5 0 0 -1 -1 ausg.|0 0";
}

void TestDienst::gespeichertesErgebnisGeaendert() {
    QFETCH(bool, gespielt);
    QFETCH(QString, heim);
    QFETCH(QString, gast);
    QFETCH(bool, halbzeit);
    QFETCH(bool, berechnet);
    QFETCH(QString, erwartet);
    TempProgramFolder folder;
    LeagueBuilder b(4);
    b.roundRobin();
    const int plan = b.build();
    db::Query g({{SpielplanVerz, "Spielplan"}},
                "SELECT Verein1, Verein2 FROM Spielplan WHERE PlanID = ? AND SpielNr = 1", {plan});
    g.open();
    const int v1 = g.asInt("Verein1");
    if (gespielt) {
        const auto r = testsupport::storedResult("2:1", 3);
        db::execSql(
            {{SpielplanVerz, "Spielplan"}},
            "UPDATE Spielplan SET ToreV1 = 2, ToreV2 = 1, ToreV1Orig = 2, ToreV2Orig = 1, ToreV1Wert = 2, "
            "GToreV1Wert = 1, ToreV2Wert = 1, GToreV2Wert = 2, PktV1 = 3, PktV2 = 0, ErgText = ?, "
            "ToreHzV1 = 1, ToreHzV2 = 1 WHERE PlanID = ? AND SpielNr = 1",
            {r.ErgText, plan});
    }
    TabelleBerechnen(plan, 1, 1);
    dienst::Zeile z;
    z.planId = plan;
    z.spielNr = 1;
    z.spieltag = 1;
    z.heimVerein = "Verein";
    z.heim = heim;
    z.gast = gast;
    z.halbzeit = halbzeit;
    QVector<dienst::Zeile> zeilen{z};
    QVector<dienst::Plan> plaene = dienst::planeDerSaison("2026/2027");
    const QList<int> gerechnet = dienst::speichern(zeilen, plaene);
    QCOMPARE(gerechnet.contains(plan), berechnet);
    db::Query t({{SpielplanVerz, "Tabellen"}},
                "SELECT GSpiele, GPlus FROM Tabellen WHERE PlanID = ? AND Spieltag = 1 AND Verein = ?",
                {plan, v1});
    t.open();
    QCOMPARE(werte(plan, 1) + QString("|%1 %2").arg(t.asInt("GSpiele")).arg(t.asInt("GPlus")), erwartet);
}

void TestDienst::fensterSpeichern() {
    TempProgramFolder folder;
    const int a = LeagueBuilder(4).name("Kreisliga A").roundRobin().build();
    const int b = LeagueBuilder(4).name("Kreisliga B").threePoints(false).roundRobin().build();
    const int p = LeagueBuilder(4).name("Pokal").roundRobin().build();
    db::execSql({{SpielplanVerz, "PlanID"}}, "UPDATE PlanID SET PlanTyp = 'P' WHERE IDNr = ?", {p});
    testsupport::loadLeague(a);
    TEDienst w;
    testsupport::showWindow(&w);
    QCOMPARE(w.windowTitle(), QString("Ergebnisdienst"));
    QCOMPARE(w.edDatumVon->date(), QDate::currentDate());
    QCOMPARE(w.edDatumBis->date(), QDate::currentDate().addDays(30));
    QCOMPARE(w.LstStaffel->selectedItemIndexes().size(), 3);
    QCOMPARE(w.planListeText(), QString("(%1,%2,%3)").arg(a).arg(b).arg(p));
    ersterTag(w); // day 1 of the three plans; an empty to date: that day only
    QCOMPARE(w.spielZeilen(), 6);
    QCOMPARE(w.Grid->cell(dienst::SpLiga, 0), QString("Kreisliga A"));
    QCOMPARE(w.Grid->cell(dienst::SpLiga, 5), QString("Pokal"));
    // Verein first: rows ordered by home club.
    ziehen(w.Panel4, w.Panel2);
    QCOMPARE(w.Panel2->text(), QString("Verein"));
    QCOMPARE(w.Panel4->text(), QString("Datum"));
    for (int r = 1; r < 6; ++r)
        QVERIFY(w.Grid->cell(dienst::SpHeim, r - 1) <= w.Grid->cell(dienst::SpHeim, r));
    ziehen(w.Panel2, w.Panel4);
    QCOMPARE(w.Panel2->text(), QString("Datum"));
    // A ruled game of league B: red, locked.
    db::execSql({{SpielplanVerz, "Spielplan"}},
                "UPDATE Spielplan SET WertOpt = 1 WHERE PlanID = ? AND SpielNr = 2", {b});
    w.Auswerten();
    auto zeile = [&](int plan, int nr) {
        for (int r = 0; r < w.Grid->rowCount(); ++r)
            if (w.Grid->cell(dienst::SpPlanID, r).toInt() == plan &&
                w.Grid->cell(dienst::SpSpielNr, r).toInt() == nr)
                return r;
        return -1;
    };
    const int a1 = zeile(a, 1), a2 = zeile(a, 2), b1 = zeile(b, 1), b2 = zeile(b, 2), p1 = zeile(p, 1);
    QVERIFY(w.lblWert->isVisibleTo(&w));
    QCOMPARE(w.Grid->cellFontColor(0, b2), ui::color(ui::clRed));
    QCOMPARE(w.Grid->cellFontColor(0, b1), ui::color(ui::clBlack));
    // Type into the grid: league A 2:1 and x, league B ruled row, cup 1:1, league B game 1 "a".
    auto tippe = [&](int row, int col, const QString& text) {
        zelle(w, col, row);
        QTest::keyClicks(w.Grid, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor writes its text once Enter is through
    };
    tippe(a1, dienst::SpToreHeim, "2");
    tippe(a1, dienst::SpToreGast, "1");
    QVERIFY(w.geaendert());
    tippe(a2, dienst::SpToreGast, "x");
    tippe(b2, dienst::SpToreHeim, "5"); // ruled: nothing typed
    QCOMPARE(w.Grid->cell(dienst::SpToreHeim, b2), QString());
    tippe(b1, dienst::SpToreHeim, "a");
    QCOMPARE(w.Grid->cell(dienst::SpToreHeim, b1), QString("ausg."));
    tippe(p1, dienst::SpToreHeim, "1");
    tippe(p1, dienst::SpToreGast, "1");
    QCOMPARE(w.Grid->cell(dienst::SpToreGast, p1), QString("1"));
    testsupport::click(w.btnSpeichern);
    QVERIFY(!w.geaendert());
    QCOMPARE(werte(a, 1), QString("2 1 3 0 -1 -1 2 : 1"));
    QCOMPARE(werte(a, 2), QString("0 -7 0 3 -1 -1 0 : X"));
    QCOMPARE(w.Grid->cell(dienst::SpToreHeim, a2), QString("0"));
    QCOMPARE(werte(b, 1), QString("-5 -5 0 0 -1 -1 ausg."));
    QCOMPARE(werte(b, 2), QString("-1 -1 0 0 -1 -1 ")); // ruled: left as it was
    QCOMPARE(werte(p, 1), QString("1 1 1 1 -1 -1 1 : 1"));
    QVERIFY(tabellenTage(a) > 0);
    QCOMPARE(tabellenTage(b), 0); // only "ausg.": not touched
    QCOMPARE(tabellenTage(p), 0); // a cup competition has no standings
    // Unsaved input at closing: Cancel closes without saving.
    tippe(a1, dienst::SpToreHeim, "7");
    prompts().expect("Geänderte Daten werden gespeichert !", ui::Cancel);
    testsupport::closeByTitleBar(&w);
    QVERIFY(!w.isVisible());
    QCOMPARE(prompts().last().caption, QString("Daten speichern"));
    QCOMPARE(werte(a, 1), QString("2 1 3 0 -1 -1 2 : 1"));
}

// A new query over typed results asks the window's question first: "OK" saves them, "Abbrechen"
// keeps them and the control as it was.
void TestDienst::neueAbfrageFragtZuerst_data() {
    QTest::addColumn<QString>("steuerung");
    QTest::addColumn<int>("antwort");
    for (const char* st : {"Halbzeitergebnisse", "nur ausgefallene", "Verein", "Liga", "Markierung löschen",
                           "Datum von", "Sortierung"})
        for (const auto& [name, a] : {std::pair{"OK", ui::Ok}, {"Abbrechen", ui::Cancel}})
            QTest::newRow(
                qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(st), QString::fromUtf8(name))))
                << QString::fromUtf8(st) << int(a);
}

// Choosing a club lists its games of the days in both leagues, at home and away, and no other; "alle
// Vereine" lists every game again.
void TestDienst::vereinsFilter() {
    TempProgramFolder folder;
    const int a = LeagueBuilder(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"})
                      .name("Kreisliga A")
                      .roundRobin()
                      .build();
    const int b = LeagueBuilder(QStringList{"Eintracht", "Fortuna", "Germania", "Adler"})
                      .name("Kreisliga B")
                      .roundRobin()
                      .build();
    // Adler plays in both leagues as one master club.
    db::Query m({{SpielplanVerz, "StVereine"}},
                "SELECT PlanID, StaffNr, StammNr FROM StVereine WHERE Name = ?", {"Adler"});
    m.open();
    QMap<int, QPair<int, int>> adler; // plan -> (StaffNr, StammNr)
    for (; !m.eof(); m.next())
        adler[m.asInt("PlanID")] = {m.asInt("StaffNr"), m.asInt("StammNr")};
    const int stamm = adler[a].second;
    testsupport::sql(SpielplanVerz, "StVereine",
                     "UPDATE StVereine SET StammNr = ? WHERE PlanID = ? AND StaffNr = ?",
                     {stamm, b, adler[b].first});
    for (const char* seite : {"1", "2"})
        testsupport::sql(
            SpielplanVerz, "Spielplan",
            QString("UPDATE Spielplan SET Verein%1Stamm = ? WHERE PlanID = ? AND Verein%1 = ?").arg(seite),
            {stamm, b, adler[b].first});
    testsupport::loadLeague(a);
    TEDienst w;
    testsupport::showWindow(&w);
    testsupport::click(w.btnAuswahl);
    testsupport::click(w.btnMarkieren);
    testsupport::click(w.btnSchliessen);
    testsupport::enterText(w.edDatumBis, QStringLiteral("15.08.2026"));
    testsupport::enterText(w.edDatumVon, QStringLiteral("01.08.2026"));
    auto liste = [&] {
        QStringList r;
        for (int row = 0; row < w.spielZeilen(); ++row)
            r << QStringList{w.Grid->cell(dienst::SpDatum, row), w.Grid->cell(dienst::SpLiga, row),
                             w.Grid->cell(dienst::SpHeim, row), w.Grid->cell(dienst::SpGast, row)}
                     .join('|');
        return r;
    };
    const QStringList alle = liste();
    QCOMPARE(alle.size(), 12); // two games a day in each league, days 1 to 3
    QStringList erwartet;
    for (const QString& z : alle)
        if (z.section('|', 2, 2) == "Adler" || z.section('|', 3, 3) == "Adler") erwartet << z;
    QCOMPARE(erwartet.size(), 6);

    testsupport::chooseEntry(w.cmbVerein, "Adler");
    const QStringList gefiltert = liste();
    QCOMPARE(gefiltert, erwartet);
    int heim = 0, gast = 0;
    for (const QString& z : gefiltert) {
        heim += z.section('|', 2, 2) == "Adler";
        gast += z.section('|', 3, 3) == "Adler";
    }
    QVERIFY(heim > 0 && gast > 0);
    QVERIFY(gefiltert.join(' ').contains("Kreisliga A") && gefiltert.join(' ').contains("Kreisliga B"));

    testsupport::chooseEntry(w.cmbVerein, "alle Vereine");
    QCOMPARE(liste(), alle);
}

void TestDienst::neueAbfrageFragtZuerst() {
    QFETCH(QString, steuerung);
    QFETCH(int, antwort);
    TempProgramFolder folder;
    const int a = LeagueBuilder(4).roundRobin().build();
    testsupport::loadLeague(a);
    TEDienst w;
    testsupport::showWindow(&w);
    ersterTag(w);
    QCOMPARE(w.spielZeilen(), 2);
    const int nr = w.Grid->cell(dienst::SpSpielNr, 0).toInt();
    const QString vorher = werte(a, nr);
    for (const auto& [col, text] :
         {std::pair{int(dienst::SpToreHeim), "2"}, {int(dienst::SpToreGast), "1"}}) {
        zelle(w, col, 0);
        QTest::keyClicks(w.Grid, QString::fromLatin1(text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QVERIFY(w.geaendert());
    prompts().expect("Geänderte Daten werden gespeichert !", ui::Button(antwort));
    QCheckBox* box = steuerung == "Halbzeitergebnisse" ? w.HzCheck
                     : steuerung == "nur ausgefallene" ? w.AusgCheck
                                                       : nullptr;
    const bool liste = steuerung == "Liga" || steuerung == "Markierung löschen";
    if (liste) {
        testsupport::click(w.btnAuswahl);
        QCOMPARE(prompts().count(), 0);
        QVERIFY(w.LstStaffel->isSelected(0));
    }
    if (box)
        testsupport::click(box);
    else if (steuerung == "Verein")
        testsupport::chooseEntry(w.cmbVerein, 1);
    else if (steuerung == "Liga")
        testsupport::clickEntry(w.LstStaffel, 0, 1, Qt::ControlModifier);
    else if (steuerung == "Markierung löschen")
        testsupport::click(w.btnMarkLoesch);
    else if (steuerung == "Datum von")
        testsupport::enterText(w.edDatumVon, QStringLiteral("02.08.2026"));
    else
        ziehen(w.Panel3, w.Panel2);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().count(), 1);
    QCOMPARE(prompts().last().caption, QString("Daten speichern"));
    QCOMPARE(prompts().last().buttons, ui::Buttons(ui::Ok | ui::Cancel));
    const bool weiter = antwort != ui::Cancel;
    QCOMPARE(werte(a, nr), antwort == ui::Ok ? QString("2 1 3 0 -1 -1 2 : 1") : vorher);
    // Staying shows the control as the grid's query has it.
    if (box)
        QCOMPARE(box->isChecked(), weiter);
    else if (steuerung == "Verein")
        QCOMPARE(w.cmbVerein->currentIndex(), weiter ? 1 : 0);
    else if (liste)
        QCOMPARE(w.LstStaffel->isSelected(0), !weiter);
    else if (steuerung == "Datum von")
        QCOMPARE(w.edDatumVon->date(), weiter ? QDate(2026, 8, 2) : QDate(2026, 8, 1));
    else
        QCOMPARE(w.Panel2->text(), weiter ? QString("Liga") : QString("Datum"));
    QCOMPARE(w.geaendert(), !weiter);
    if (!weiter) {
        QCOMPARE(w.Grid->cell(dienst::SpToreHeim, 0), QString("2"));
        QCOMPARE(w.Grid->cell(dienst::SpToreGast, 0), QString("1"));
    }
}

// The grid shows the headings of its columns; a name longer than its column shows whole in the
// cell's hint.
// Digit, Tab, digit: the second score lands in the away box (the ":" column is no stop). A score
// on one side only is said when saving and nothing is stored; the window stays as typed.
void TestDienst::gespeichertGezeigt_data() {
    QTest::addColumn<QStringList>("getippt"); // goals home, away, half-time home, away
    QTest::addColumn<QStringList>("gezeigt"); // the four cells after the save
    QTest::addColumn<bool>("ausgefallen");    // game 1 cancelled, only cancelled games listed
    QTest::newRow("01 : 007 (00 : 3)")
        << QStringList{"01", "007", "00", "3"} << QStringList{"1", "7", "0", "3"} << false;
    QTest::newRow("010 : 0") << QStringList{"010", "0", "", ""} << QStringList{"10", "0", "", ""} << false;
    QTest::newRow("2 : 1 (02 : 001)")
        << QStringList{"2", "1", "02", "001"} << QStringList{"2", "1", "2", "1"} << false;
    QTest::newRow("02 : 1 over ausg.")
        << QStringList{"02", "1", "", ""} << QStringList{"2", "1", "", ""} << true;
}

// A key the goals cell does not take, typed into its open editor, is refused with a sentence in
// the status line; the cell keeps what it took, and saving stores that.
void TestDienst::tasteDieDieZelleNichtNimmt_data() {
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("gezeigt");
    QTest::addColumn<QString>("abgelehnt");
    QTest::addColumn<QString>("gespeichert"); // ToreV1 ToreV2 PktV1 PktV2 Hz1 Hz2 ErgText, 1 as away goals
    // "7q" is refused whole; the 7 typed after it goes into the cell.
    QTest::newRow("Buchstabe") << "7q7"
                               << "7"
                               << "q"
                               << "7 1 3 0 -1 -1 7 : 1";
    QTest::newRow("vierte Ziffer") << "12347"
                                   << "7"
                                   << "4"
                                   << "7 1 3 0 -1 -1 7 : 1";
    QTest::newRow("Zeichen außerhalb der Dateien") << "2😀"
                                                   << "2"
                                                   << ""
                                                   << "2 1 3 0 -1 -1 2 : 1";
}

void TestDienst::tasteDieDieZelleNichtNimmt() {
    QFETCH(QString, getippt);
    QFETCH(QString, gezeigt);
    QFETCH(QString, abgelehnt);
    QFETCH(QString, gespeichert);
    SpielEinsOffen s;
    QVERIFY(s.row >= 0);
    zelle(s.w, dienst::SpToreHeim, s.row);
    QTest::keyClick(s.w.Grid, Qt::Key_F2); // opens the cell's editor
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    for (qsizetype i = 0; i < getippt.size(); ++i) {
        const QString zeichen = getippt.mid(i, getippt.at(i).isHighSurrogate() ? 2 : 1);
        i += zeichen.size() - 1;
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, zeichen, Qt::NoModifier);
    }
    QCOMPARE(editor->text(), gezeigt);
    const QString satz = s.w.statusBar()->currentMessage();
    if (abgelehnt.isEmpty())
        QCOMPARE(satz, QStringLiteral("Das Zeichen „😀“ (U+1F600) wurde nicht übernommen: die Dateien des "
                                      "Programms können es nicht speichern. Geben Sie den Text ohne dieses "
                                      "Zeichen ein."));
    else
        QCOMPARE(satz, QStringLiteral("„%1“ wurde nicht übernommen: dieses Feld nimmt nur Tore mit höchstens "
                                      "drei Ziffern oder einen der Buchstaben \"A\", \"V\", \"X\". Geben Sie "
                                      "eine gültige Eingabe ein.")
                           .arg(abgelehnt));
    if (const QString out = qEnvironmentVariable("ZELTRA_GRAB_DIR"); !out.isEmpty())
        s.w.grab().save(out + QStringLiteral("/dienst_") + QString::fromUtf8(QTest::currentDataTag()) +
                        QStringLiteral(".png"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    tippen(s.w, s.row, dienst::SpToreGast, QStringLiteral("1"));
    testsupport::click(s.w.btnSpeichern);
    QCOMPARE(werte(s.plan, 1), gespeichert);
}

// The first key typed on a goals cell, before its editor is open, is judged as the editor judges
// it: one it does not take opens no editor and is said.
void TestDienst::ersteTasteDieDieZelleNichtNimmt() {
    SpielEinsOffen s;
    QVERIFY(s.row >= 0);
    zelle(s.w, dienst::SpToreHeim, s.row);
    QTest::keyClicks(s.w.Grid, QStringLiteral("q"));
    QCOMPARE(s.w.statusBar()->currentMessage(),
             QStringLiteral(
                 "„q“ wurde nicht übernommen: dieses Feld nimmt nur Tore mit höchstens drei Ziffern oder "
                 "einen der Buchstaben \"A\", \"V\", \"X\". Geben Sie eine gültige Eingabe ein."));
    QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    QCOMPARE(s.w.Grid->cell(dienst::SpToreHeim, s.row), QString());
}

// An "X" typed with blanks around it is the ruling "X" as a bare one is; the other side of a single
// one becomes 0.
void TestDienst::xMitLeerzeichen_data() {
    heimGastGespeichert(); // typed into the open cell editor
    QTest::newRow("\"X \" daheim") << "X "
                                   << ""
                                   << "-7 0 3 0 -1 -1 X : 0";
    QTest::newRow("\" x\" auswärts") << ""
                                     << " x"
                                     << "0 -7 0 3 -1 -1 0 : X";
    QTest::newRow("\" X \" : \"x \"") << " X "
                                      << "x "
                                      << "-7 -7 0 0 -1 -1 X : X";
}

void TestDienst::xMitLeerzeichen() {
    QFETCH(QString, heim);
    QFETCH(QString, gast);
    QFETCH(QString, gespeichert);
    SpielEinsOffen s;
    QVERIFY(s.row >= 0);
    const QList<QPair<int, QString>> zellen{{dienst::SpToreHeim, heim}, {dienst::SpToreGast, gast}};
    for (const auto& [spalte, text] : zellen) {
        if (text.isEmpty()) continue;
        zelle(s.w, spalte, s.row);
        QTest::keyClick(s.w.Grid, Qt::Key_F2); // opens the cell's editor
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(editor));
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor writes its text once Enter is through
    }
    testsupport::click(s.w.btnSpeichern);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(werte(s.plan, 1), gespeichert);
}

void TestDienst::halbzeitLuecke_data() {
    QTest::addColumn<QStringList>("getippt"); // home, away, half-time home, half-time away
    QTest::addColumn<QString>("satz");        // after "Im Spiel <home> gegen <away> "
    QTest::addColumn<int>("fehlt");           // the column the cursor is put into
    QTest::newRow("one half-time cell")
        << QStringList{"2", "1", "1", ""}
        << "fehlt ein Tor im Halbzeitergebnis (\"1 : \"). Tragen Sie beide Tore "
           "ein oder löschen Sie das Ergebnis; es wurde nichts gespeichert."
        << int(dienst::SpHzGast);
    QTest::newRow("half-time without the final score")
        << QStringList{"", "", "1", "0"}
        << "fehlt das Endergebnis zum Halbzeitergebnis (\"1 : 0\"). Tragen Sie das Endergebnis ein oder "
           "löschen Sie das Halbzeitergebnis; es wurde nichts gespeichert."
        << int(dienst::SpToreHeim);
    QTest::newRow("half-time above the final score")
        << QStringList{"0", "3", "0", "4"}
        << "hat eine Mannschaft zur Halbzeit (\"0 : 4\") mehr Tore als am Ende (\"0 : 3\"). Korrigieren "
           "Sie das Halbzeitergebnis oder das Endergebnis; es wurde nichts gespeichert."
        << int(dienst::SpHzGast);
}

// A half-time score typed in part, or without its final score, or above it, would be stored as no result: the
// save says so, naming the game, stores nothing and puts the cursor where the score is missing.
void TestDienst::halbzeitLuecke() {
    QFETCH(QStringList, getippt);
    QFETCH(QString, satz);
    QFETCH(int, fehlt);
    SpielEinsOffen s;
    testsupport::tick(s.w.HzCheck);
    const int row = zeileVon(s.w, s.plan, 1);
    QVERIFY(row >= 0);
    const int spalten[] = {dienst::SpToreHeim, dienst::SpToreGast, dienst::SpHzHeim, dienst::SpHzGast};
    for (int i = 0; i < 4; ++i) {
        if (getippt[i].isEmpty()) continue;
        zelle(s.w, spalten[i], row);
        QTest::keyClick(s.w.Grid, Qt::Key_F2); // opens the cell's editor
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(editor));
        QTest::keyClicks(editor, getippt[i]);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor writes its text once Enter is through
    }
    const QString vorher = werte(s.plan, 1);
    prompts().expect(QStringLiteral("Im Spiel %1 gegen %2 ")
                             .arg(s.w.Grid->cell(dienst::SpHeim, row), s.w.Grid->cell(dienst::SpGast, row)) +
                         satz,
                     ui::Ok);
    testsupport::click(s.w.btnSpeichern);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().last().caption, QString("Ergebnis unvollständig"));
    QCOMPARE(werte(s.plan, 1), vorher);
    QVERIFY(s.w.geaendert());
    QStringList zellen;
    for (int c : spalten)
        zellen << s.w.Grid->cell(c, row);
    QCOMPARE(zellen, getippt);
    QCOMPARE(s.w.Grid->currentRow(), row);
    QCOMPARE(s.w.Grid->currentCol(), fehlt);
    prompts().expect("Geänderte Daten werden gespeichert !", ui::Ok);
    prompts().expect("es wurde nichts gespeichert.", ui::Ok);
    testsupport::closeByTitleBar(&s.w);
    QVERIFY(s.w.isVisible());
    QCOMPARE(werte(s.plan, 1), vorher);
}

// After "speichern" the grid shows what the table holds, not the digits as they were typed; the
// print takes the grid's texts.
void TestDienst::gespeichertGezeigt() {
    QFETCH(QStringList, getippt);
    QFETCH(QStringList, gezeigt);
    QFETCH(bool, ausgefallen);
    TempProgramFolder folder;
    const int a = LeagueBuilder(4).name("Kreisliga A").roundRobin().build();
    testsupport::loadLeague(a);
    if (ausgefallen)
        db::execSql({{SpielplanVerz, "Spielplan"}},
                    "UPDATE Spielplan SET ToreV1 = -5, ToreV2 = -5, ErgText = 'ausg.' WHERE PlanID = ? AND "
                    "SpielNr = 1",
                    {a});
    TEDienst w;
    testsupport::showWindow(&w);
    ersterTag(w);
    testsupport::tick(w.HzCheck);
    if (ausgefallen) {
        testsupport::tick(w.AusgCheck);
        QCOMPARE(w.spielZeilen(), 1);
    }
    int row = -1;
    for (int r = 0; r < w.Grid->rowCount(); ++r)
        if (w.Grid->cell(dienst::SpSpielNr, r).toInt() == 1) row = r;
    QVERIFY(row >= 0);
    const int spalten[] = {dienst::SpToreHeim, dienst::SpToreGast, dienst::SpHzHeim, dienst::SpHzGast};
    for (int i = 0; i < 4; ++i) {
        if (getippt[i].isEmpty()) continue;
        zelle(w, spalten[i], row);
        QTest::keyClick(w.Grid, Qt::Key_F2); // opens the cell's editor
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor->parentWidget() == w.Grid->viewport());
        auto* zeile = qobject_cast<QLineEdit*>(editor);
        QVERIFY(zeile);
        for (int n = 0; n < 10 && !zeile->text().isEmpty(); ++n) // "ausg." is typed over
            QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, getippt[i]);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor writes its text once Enter is through
        QCOMPARE(w.Grid->cell(spalten[i], row), getippt[i]);
    }
    testsupport::click(w.btnSpeichern);
    QVERIFY(!w.geaendert());
    db::Query q({{SpielplanVerz, "Spielplan"}},
                "SELECT ToreV1, ToreV2, ToreHzV1, ToreHzV2 FROM Spielplan WHERE PlanID = ? AND SpielNr = 1",
                {a});
    q.open();
    QStringList gespeichert, zellen;
    for (const char* f : {"ToreV1", "ToreV2", "ToreHzV1", "ToreHzV2"})
        gespeichert << (q.asInt(f) >= 0 ? QString::number(q.asInt(f)) : QString());
    for (int c : spalten)
        zellen << w.Grid->cell(c, row);
    QCOMPARE(gespeichert, gezeigt);
    QCOMPARE(zellen, gezeigt);
}

void TestDienst::tabUndEinseitigesErgebnis_data() {
    heimGastGespeichert(); // an empty stored value: refused with a word
    QTest::newRow("3 Tab 1") << "3"
                             << "1"
                             << "3 1 3 0 -1 -1 3 : 1";
    QTest::newRow("3 Tab (empty)") << "3"
                                   << ""
                                   << "";
    QTest::newRow("(empty) Tab 2") << ""
                                   << "2"
                                   << "";
}

void TestDienst::tabUndEinseitigesErgebnis() {
    QFETCH(QString, heim);
    QFETCH(QString, gast);
    QFETCH(QString, gespeichert);
    SpielEinsOffen s;
    QVERIFY(s.row >= 0);
    zelle(s.w, dienst::SpToreHeim, s.row);
    if (!heim.isEmpty()) QTest::keyClicks(QApplication::focusWidget(), heim);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(s.w.Grid->currentCol(), int(dienst::SpToreGast));
    if (!gast.isEmpty()) QTest::keyClicks(QApplication::focusWidget(), gast);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor writes its text once Enter is through
    QCOMPARE(s.w.Grid->cell(dienst::SpToreHeim, s.row), heim);
    QCOMPARE(s.w.Grid->cell(dienst::SpToreGast, s.row), gast);
    if (gespeichert.isEmpty())
        prompts().expect(QStringLiteral("fehlt ein Tor im Endergebnis (\"%1 : %2\")").arg(heim, gast),
                         ui::Ok);
    testsupport::click(s.w.btnSpeichern);
    QVERIFY(prompts().allAnswered());
    if (gespeichert.isEmpty()) {
        QCOMPARE(prompts().last().caption, QString("Ergebnis unvollständig"));
        QVERIFY(s.w.geaendert());
        QCOMPARE(s.w.Grid->cell(dienst::SpToreHeim, s.row), heim);
        QCOMPARE(werte(s.plan, 1), QString("-1 -1 0 0 -1 -1 "));
        // Closing asks to save, is told again and stays open with what was typed.
        prompts().expect("Geänderte Daten werden gespeichert !", ui::Ok);
        prompts().expect("fehlt ein Tor", ui::Ok);
        testsupport::closeByTitleBar(&s.w);
        QVERIFY(s.w.isVisible());
        QCOMPARE(s.w.Grid->cell(dienst::SpToreGast, s.row), gast);
        QCOMPARE(werte(s.plan, 1), QString("-1 -1 0 0 -1 -1 "));
    } else {
        QCOMPARE(prompts().count(), 0);
        QCOMPARE(werte(s.plan, 1), gespeichert);
    }
}

// The grid shows the headings of its columns; a long name shows whole in its column, which
// widens for it, and in the cell's hint.
void TestDienst::spaltenKoepfeUndLangeNamen() {
    TempProgramFolder folder;
    const QString lang = "SG \"Blau & Weiß\" Öhringen 1921";
    const int a = LeagueBuilder(QStringList{lang, "Adler", "Borussia", "Concordia"})
                      .name("Kreisliga A Staffel Nord-Württemberg")
                      .roundRobin()
                      .build();
    testsupport::loadLeague(a);
    TEDienst w;
    testsupport::showWindow(&w);
    ersterTag(w);
    QVERIFY(w.Grid->horizontalHeader()->isVisible());
    QStringList koepfe;
    for (int c = 0; c <= dienst::SpHzGast; ++c)
        if (!w.Grid->isColHidden(c))
            koepfe << w.Grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(koepfe, (QStringList{"Datum", "Zeit", "Liga", "Tag", "Heim", "Gast", "Tore", "", "", "", "",
                                  "Hz.", "", ""}));
    int zeile = -1, spalte = dienst::SpHeim;
    for (int r = 0; r < w.Grid->rowCount(); ++r)
        for (int c : {dienst::SpHeim, dienst::SpGast})
            if (w.Grid->cell(c, r) == lang) {
                zeile = r;
                spalte = c;
            }
    QVERIFY(zeile >= 0);
    const QModelIndex i = w.Grid->indexOf(spalte, zeile);
    // Shown whole, in a column that lies within the window.
    QVERIFY(w.Grid->visualRect(i).width() > w.Grid->fontMetrics().horizontalAdvance(lang));
    QVERIFY(w.Grid->visualRect(i).right() < w.Grid->viewport()->width());
    QCOMPARE(i.data(Qt::ToolTipRole).toString(), lang);
    QCOMPARE(w.Grid->indexOf(dienst::SpLiga, zeile).data(Qt::ToolTipRole).toString(),
             QString("Kreisliga A Staffel Nord-Württemberg"));
}

// The date boxes take digits without dots: typed after Home over the shown date, or typed over
// the whole text.
void TestDienst::datumOhnePunkte() {
    TempProgramFolder folder;
    testsupport::loadLeague(LeagueBuilder(4).roundRobin().build());
    TEDienst w;
    testsupport::showWindow(&w);
    w.edDatumVon->setFocus();
    QTest::keyClick(w.edDatumVon, Qt::Key_Home);
    QTest::keyClicks(w.edDatumVon, "01072026");
    QTest::keyClick(w.edDatumVon, Qt::Key_Return);
    QCOMPARE(w.edDatumVon->text(), QString("01.07.2026"));
    QCOMPARE(w.edDatumVon->date(), QDate(2026, 7, 1));
    testsupport::typeOver(w.edDatumBis, "15082026");
    QTest::keyClick(w.edDatumBis, Qt::Key_Return);
    QCOMPARE(w.edDatumBis->date(), QDate(2026, 8, 15));
    QCOMPARE(w.edDatumBis->text(), QString("15.08.2026"));
}

void TestDienst::ohneDatumUndDruck() {
    TempProgramFolder folder;
    BerichteVerz = testsupport::reportTemplateFolder();
    const int a = LeagueBuilder(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"})
                      .roundRobin()
                      .playUpTo(1)
                      .build();
    testsupport::loadLeague(a);
    TEDienst w;
    BerichteVerz = testsupport::reportTemplateFolder();
    testsupport::showWindow(&w);
    prompts().expect("Geben Sie ein 'Datum von' an !", ui::Ok);
    testsupport::enterText(w.edDatumVon, QString());
    QCOMPARE(prompts().last().caption, QString("Ergebnisdienst"));
    QCOMPARE(prompts().last().icon, ui::Icon::Warning);
    prompts().expect("Keine Daten vorhanden !", ui::Ok);
    testsupport::click(w.btnDruck);
    QCOMPARE(prompts().last().caption, QString("Keine Daten"));
    testsupport::enterText(w.edDatumVon, QStringLiteral("01.08.2026"));
    testsupport::enterText(w.edDatumBis, QStringLiteral("08.08.2026"));
    testsupport::tick(w.HzCheck);
    QCOMPARE(w.spielZeilen(), 4);
    report::RecordingRunner rec;
    testsupport::click(w.btnDruck);
    QCOMPARE(rec.requests.size(), 1);
    const report::Request& r = rec.requests.first();
    QCOMPARE(r.reportName, BerichteVerz + "ZT6_EDienst.RPT");
    QCOMPARE(r.windowTitle, QString("Ergebnisdienst"));
    QVERIFY(r.maximized && r.printSetupButton && r.searchButton);
    QCOMPARE(r.formula("HzOpt"), QString("\"1\""));
    QCOMPARE(r.formula("Titel"), QString("\"Ergebnisdienst vom 01.08.2026 bis 08.08.2026\""));
    db::Query q({{TempVerz, "Temp"}}, "SELECT * FROM Temp");
    q.open();
    QCOMPARE(q.recordCount(), 4);
    QCOMPARE(q.asString("Datum"), QString("01.08.2026"));
    QVERIFY(q.asString("HT") != "a");
    q.last();
    QCOMPARE(q.asString("HT"), QString("a")); // day 2 has no result
    QCOMPARE(q.asString("HzT"), QString("a"));
    // One real render of the template.
    const report::Document doc = report::render(r);
    QCOMPARE(doc.pages.size(), 1);
    QVERIFY(doc.pages[0].texts("kopf").contains("Ergebnisdienst vom 01.08.2026 bis 08.08.2026"));
    QVERIFY(doc.pages[0].texts("spiel").contains("Adler") ||
            doc.pages[0].texts("spiel").contains("Borussia"));
    report::exportPdf(doc, TempVerz + "edienst.pdf");
    QVERIFY(QFileInfo(TempVerz + "edienst.pdf").size() > 0);
    if (!qEnvironmentVariable("ZELTRA_KEEP_PDF").isEmpty())
        QFile::copy(TempVerz + "edienst.pdf", qEnvironmentVariable("ZELTRA_KEEP_PDF"));
    testsupport::closeByTitleBar(&w);
    QVERIFY(!db::tableExists(TempVerz, "Temp.DB"));
}

// The run ends after the service's save, before its leagues are computed (the calculator throws
// where a crash would stop it): the results and a note per touched league are stored together,
// and the next opening of the service computes both leagues.
void TestDienst::absturzVorDerBerechnung() {
    TempProgramFolder folder;
    const int a = LeagueBuilder(4).name("Kreisliga A").roundRobin().build();
    const int b = LeagueBuilder(4).name("Kreisliga B").roundRobin().build();
    auto spiele = [](int plan) {
        db::Query t({{SpielplanVerz, "Tabellen"}},
                    "SELECT SUM(GSpiele) AS n FROM Tabellen WHERE PlanID = ? AND Spieltag = 2", {plan});
        t.open();
        return t.asInt("n");
    };
    QVector<dienst::Zeile> zeilen;
    for (int plan : {a, b}) {
        dienst::Zeile z;
        z.planId = plan;
        z.spielNr = 3; // match day 2
        z.spieltag = 2;
        z.heimVerein = "Verein";
        z.heim = "2";
        z.gast = "0";
        zeilen << z;
    }
    QVector<dienst::Plan> plaene = dienst::planeDerSaison("2026/2027");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, dienst::speichern(zeilen, plaene, [](int, int, int) {
                                 throw std::runtime_error("Abbruch");
                             }));
    QCOMPARE(werte(a, 3).section('|', 0, 0), QString("2 0 3 0 -1 -1 2 : 0"));
    QCOMPARE(werte(b, 3).section('|', 0, 0), QString("2 0 3 0 -1 -1 2 : 0"));
    QCOMPARE(spiele(a), 0);
    QCOMPARE(ergebnis::vorgemerkteBerechnung(a), qMakePair(1, 2));
    QCOMPARE(ergebnis::vorgemerkteBerechnung(b), qMakePair(1, 2));

    TEDienst w;
    QCOMPARE(spiele(a), 2);
    QCOMPARE(spiele(b), 2);
    QCOMPARE(ergebnis::vorgemerkteBerechnung(a), qMakePair(0, 0));
    QCOMPARE(ergebnis::vorgemerkteBerechnung(b), qMakePair(0, 0));
    // A save that computes at once leaves no note behind.
    plaene = dienst::planeDerSaison("2026/2027");
    zeilen[0].heim = "1";
    QCOMPARE(dienst::speichern(zeilen, plaene), QList<int>({a, b}));
    QCOMPARE(ergebnis::vorgemerkteBerechnung(a), qMakePair(0, 0));
}

// A cup game corrected in the service from 1 : 3 to 3 : 1: its later game, which the away club won
// 2 : 0 with a report, loses them after the question and takes the home club; the stored half-time
// 0 : 2 and the 90 minutes 1 : 3 no longer fit and go after the second question, which names them.
// Nein keeps game 1 as stored and the grid shows it so; the later game keeps its club, result and
// report.
void TestDienst::pokalErgebnisDurchDieKaskade_data() {
    QTest::addColumn<bool>("ja");
    QTest::newRow("Ja") << true;
    QTest::newRow("Nein") << false;
}

void TestDienst::pokalErgebnisDurchDieKaskade() {
    QFETCH(bool, ja);
    TempProgramFolder folder;
    testsupport::CupBuilder b(4);
    b.rounds({2, 1}).pair(1, 1, 2).result(1, "1:3").pair(2, 3, 4).result(2, "2:0");
    b.pair(3, 2, 3).refs(3, 1, 2).result(3, "2:0");
    for (int g = 1; g <= 3; ++g)
        b.gameDate(g, "01.08.2026", "15:00");
    const int plan = b.build();
    db::execSql(
        {{SpielplanVerz, "Spielplan"}},
        "UPDATE Spielplan SET ToreHzV1 = 0, ToreHzV2 = 2, Tore90V1 = 1, Tore90V2 = 3 WHERE PlanID = ? "
        "AND SpielNr = 1",
        {plan});
    db::execSql(
        {{SpielplanVerz, "Torschuetzen"}},
        "INSERT INTO Torschuetzen (PlanID, SpielNr, SpielerStamm, TorNr, Minute) VALUES (?, 3, 7, 1, 12)",
        {plan});
    TEDienst w;
    testsupport::showWindow(&w);
    ersterTag(w);
    const int r1 = zeileVon(w, plan, 1);
    QVERIFY(r1 >= 0 && zeileVon(w, plan, 3) >= 0);
    tippen(w, r1, dienst::SpToreHeim, "3");
    tippen(w, r1, dienst::SpToreGast, "1");
    prompts().expect("Das Ergebnis von Spiel Nr. 1 wurde entfernt oder geändert.", ja ? ui::Yes : ui::No);
    if (ja) prompts().expect("Diese gespeicherten Ergebnisse passen nicht mehr", ui::Yes);
    testsupport::click(w.btnSpeichern);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().asked().at(0).caption, QString("Ergebnisdienst"));
    QCOMPARE(prompts().asked().at(0).defaultButton, ui::No);
    QCOMPARE(
        prompts().asked().at(0).text,
        QString("Das Ergebnis von Spiel Nr. 1 wurde entfernt oder geändert. Damit werden auch die Ergebnisse "
                "der Spiele Nr. 3 gelöscht, deren Mannschaften sich dadurch ändern.\n\nEs gehen verloren:\n"
                "Spiel Nr. 3 (Verein 2 - Verein 3): Ergebnis 2 : 0, Spielbericht\n\nMöchten Sie fortfahren? "
                "Mit \"Nein\" bleibt das bisherige Ergebnis von Spiel Nr. 1 erhalten."));
    const QStringList stand{"ToreV1", "ToreV2", "ToreHzV1", "ToreHzV2", "Tore90V1", "Tore90V2", "ErgText"};
    if (ja)
        QCOMPARE(
            prompts().last().text,
            QString("Diese gespeicherten Ergebnisse passen nicht mehr zum neuen Endergebnis und werden "
                    "entfernt:\n\nSpiel Verein 1 gegen Verein 2, neu 3 : 1: das Ergebnis nach 90 Minuten "
                    "1 : 3 und das Halbzeitergebnis 0 : 2\n\nWeiter? Bei \"Nein\" bleibt das "
                    "gespeicherte Ergebnis dieser Spiele."));
    QCOMPARE(prompts().count(), ja ? 2 : 1);
    QCOMPARE(felder(plan, 1, stand), ja ? QString("3 1 -1 -1 -1 -1 3 : 1") : QString("1 3 0 2 1 3 1 : 3"));
    QCOMPARE(w.Grid->cell(dienst::SpToreHeim, r1), ja ? QString("3") : QString("1"));
    QCOMPARE(w.Grid->cell(dienst::SpToreGast, r1), ja ? QString("1") : QString("3"));
    QCOMPARE(felder(plan, 3, {"Verein1", "Verein2", "ToreV1", "ToreV2", "ErgText"}),
             ja ? QString("1 3 -1 -1 ") : QString("2 3 2 0 2 : 0"));
    QCOMPARE(berichtZeilen(plan, 3), ja ? 0 : 1);
    QCOMPARE(felder(plan, 2, {"ToreV1", "ToreV2", "ErgText"}), QString("2 0 2 : 0"));
    QVERIFY(!w.geaendert());
}

// Every stored field of a game a save may write, joined by " ".
QString ganzesSpiel(int plan, int spielNr) {
    return felder(plan, spielNr, {"Verein1",     "Verein2",    "ToreV1",     "ToreV2",      "Tore90V1",
                                  "Tore90V2",    "ToreHzV1",   "ToreHzV2",   "ErgText",     "Zusatz",
                                  "ToreV1Orig",  "ToreV2Orig", "ToreV1Wert", "GToreV1Wert", "ToreV2Wert",
                                  "GToreV2Wert", "PktV1",      "PktV2",      "Ausg",        "WertOpt"});
}

void TestDienst::nurGeaenderteSpiele_data() {
    QTest::addColumn<bool>("ja");
    QTest::newRow("Ja") << true;
    QTest::newRow("Nein") << false;
}

// A save that changes only game 1 of a cup writes game 1 alone: the shoot-out of game 2 (90
// minutes 4 : 4, 3 : 4 n.E.) and the games nobody typed into keep every field, points and
// counted goals included, whatever the answer to the cascade; after Nein nothing is written.
void TestDienst::nurGeaenderteSpiele() {
    QFETCH(bool, ja);
    TempProgramFolder folder;
    testsupport::CupBuilder b(4);
    b.rounds({2, 1}).pair(1, 1, 2).result(1, "2:1").pair(2, 3, 4).result(2, "3:4").refs(3, 1, 2);
    b.pair(3, 1, 4).result(3, "1:0");
    for (int g = 1; g <= 3; ++g)
        b.gameDate(g, "01.08.2026", "15:00");
    const int plan = b.build();
    db::execSql({{SpielplanVerz, "Spielplan"}},
                "UPDATE Spielplan SET Tore90V1 = 4, Tore90V2 = 4, Zusatz = 'n.E.' WHERE PlanID = ? AND "
                "SpielNr = 2",
                {plan});
    const QString spiel1 = ganzesSpiel(plan, 1), spiel2 = ganzesSpiel(plan, 2), spiel3 = ganzesSpiel(plan, 3);
    TEDienst w;
    testsupport::showWindow(&w);
    ersterTag(w);
    const int r1 = zeileVon(w, plan, 1);
    QVERIFY(r1 >= 0 && zeileVon(w, plan, 2) >= 0 && zeileVon(w, plan, 3) >= 0);
    tippen(w, r1, dienst::SpToreHeim, "1");
    tippen(w, r1, dienst::SpToreGast, "2");
    prompts().expect("Das Ergebnis von Spiel Nr. 1 wurde entfernt oder geändert.", ja ? ui::Yes : ui::No);
    testsupport::click(w.btnSpeichern);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().count(), 1);
    QCOMPARE(ganzesSpiel(plan, 2), spiel2);
    if (ja) {
        QCOMPARE(ganzesSpiel(plan, 1), QString("1 2 1 2 -1 -1 -1 -1 1 : 2  1 2 1 2 2 1 0 3 False "));
        QCOMPARE(ganzesSpiel(plan, 3), QString("2 4 -1 -1 -1 -1 -1 -1   -1 -1 0 0 0 0 0 0  "));
    } else {
        QCOMPARE(ganzesSpiel(plan, 1), spiel1);
        QCOMPARE(ganzesSpiel(plan, 3), spiel3);
    }
    QVERIFY(!w.geaendert());
    // A second save with nothing typed writes nothing.
    const QString nachher = ganzesSpiel(plan, 1) + ganzesSpiel(plan, 2) + ganzesSpiel(plan, 3);
    tippen(w, zeileVon(w, plan, 2), dienst::SpToreHeim, "3");
    testsupport::click(w.btnSpeichern);
    QCOMPARE(ganzesSpiel(plan, 1) + ganzesSpiel(plan, 2) + ganzesSpiel(plan, 3), nachher);
}

void TestDienst::unpassendeStaende_data() {
    QTest::addColumn<bool>("ja");
    QTest::newRow("Ja") << true;
    QTest::newRow("Nein") << false;
}

// Hidden half-time cells: a stored half-time 0 : 2 under the new final 3 : 1 (was 1 : 3) and the 90
// minutes 1 : 3 no longer fit; the question names them before the save. Ja removes them, never
// lowering them to a score nobody typed; Nein keeps the stored result and the grid shows it. The
// standings count what is stored.
void TestDienst::unpassendeStaende() {
    QFETCH(bool, ja);
    SpielEinsOffen s;
    db::execSql(
        {{SpielplanVerz, "Spielplan"}},
        "UPDATE Spielplan SET ToreV1 = 1, ToreV2 = 3, ToreV1Orig = 1, ToreV2Orig = 3, ToreV1Wert = 1, "
        "GToreV1Wert = 3, ToreV2Wert = 3, GToreV2Wert = 1, PktV1 = 0, PktV2 = 3, ErgText = '1 : 3', "
        "ToreHzV1 = 0, ToreHzV2 = 2, Tore90V1 = 1, Tore90V2 = 3 WHERE PlanID = ? AND SpielNr = 1",
        {s.plan});
    s.w.Auswerten();
    const int row = zeileVon(s.w, s.plan, 1);
    QVERIFY(row >= 0);
    QVERIFY(!s.w.HzCheck->isChecked());
    tippen(s.w, row, dienst::SpToreHeim, "3");
    tippen(s.w, row, dienst::SpToreGast, "1");
    prompts().expect("Diese gespeicherten Ergebnisse", ja ? ui::Yes : ui::No);
    testsupport::click(s.w.btnSpeichern);
    QVERIFY(prompts().allAnswered());
    const QString heim = s.w.Grid->cell(dienst::SpHeim, row), gast = s.w.Grid->cell(dienst::SpGast, row);
    QCOMPARE(prompts().last().text,
             QString("Diese gespeicherten Ergebnisse passen nicht mehr zum neuen Endergebnis und werden "
                     "entfernt:\n\nSpiel %1 gegen %2, neu 3 : 1: das Ergebnis nach 90 Minuten 1 : 3 und das "
                     "Halbzeitergebnis 0 : 2\n\nWeiter? Bei \"Nein\" bleibt das gespeicherte Ergebnis dieser "
                     "Spiele.")
                 .arg(heim, gast));
    QCOMPARE(prompts().last().caption, QString("Ergebnisdienst"));
    QCOMPARE(felder(s.plan, 1,
                    {"ToreV1", "ToreV2", "ToreHzV1", "ToreHzV2", "Tore90V1", "Tore90V2", "PktV1", "PktV2",
                     "ErgText"}),
             ja ? QString("3 1 -1 -1 -1 -1 3 0 3 : 1") : QString("1 3 0 2 1 3 0 3 1 : 3"));
    QCOMPARE(s.w.Grid->cell(dienst::SpToreHeim, row), ja ? QString("3") : QString("1"));
    QCOMPARE(s.w.Grid->cell(dienst::SpToreGast, row), ja ? QString("1") : QString("3"));
    // The standings count what is stored.
    TabelleBerechnen(s.plan, 1, 1);
    db::Query q({{SpielplanVerz, "Tabellen"}, {SpielplanVerz, "Spielplan"}},
                "SELECT t.GTore AS GTore, t.GGegen AS GGegen FROM Tabellen t JOIN Spielplan s ON s.PlanID = "
                "t.PlanID AND s.SpielNr = 1 AND t.Verein = s.Verein1 WHERE t.PlanID = ? AND t.Spieltag = 1",
                {s.plan});
    q.open();
    QVERIFY(!q.isEmpty());
    QCOMPARE(QString("%1:%2").arg(q.asInt("GTore")).arg(q.asInt("GGegen")),
             ja ? QString("3:1") : QString("1:3"));
}

// Game 1 of a cup corrected in the service after its winner went on into away slots two rounds
// deep: the question names both later games, and Ja stores game 3 with the new club and no result,
// the final waiting for game 3 again; game 4 keeps its result.
void TestDienst::pokalSiegerAufDemAuswaertsplatz() {
    TempProgramFolder folder;
    testsupport::CupBuilder b = testsupport::awayWinnerCup("0:2", "1:3");
    for (int g = 1; g <= 5; ++g)
        b.gameDate(g, "01.08.2026", "15:00");
    const int plan = b.build();
    for (int spiel : {3, 5})
        db::execSql(
            {{SpielplanVerz, "Torschuetzen"}},
            "INSERT INTO Torschuetzen (PlanID, SpielNr, SpielerStamm, TorNr, Minute) VALUES (?, ?, 7, 1, 12)",
            {plan, spiel});
    TEDienst w;
    testsupport::showWindow(&w);
    ersterTag(w);
    const int r1 = zeileVon(w, plan, 1);
    QVERIFY(r1 >= 0);
    tippen(w, r1, dienst::SpToreHeim, "1");
    tippen(w, r1, dienst::SpToreGast, "2");
    prompts().expect("Das Ergebnis von Spiel Nr. 1 wurde entfernt oder geändert.", ui::Yes);
    testsupport::click(w.btnSpeichern);
    QVERIFY(prompts().allAnswered());
    QCOMPARE(
        prompts().last().text,
        QString("Das Ergebnis von Spiel Nr. 1 wurde entfernt oder geändert. Damit werden auch die Ergebnisse "
                "der Spiele Nr. 3, 5 gelöscht, deren Mannschaften sich dadurch ändern.\n\nEs gehen "
                "verloren:\nSpiel Nr. 3 (Verein 5 - Verein 1): Ergebnis 0 : 2, Spielbericht\n"
                "Spiel Nr. 5 (Verein 3 - Verein 1): Ergebnis 1 : 3, Spielbericht\n\nMöchten Sie "
                "fortfahren? Mit \"Nein\" bleibt das bisherige Ergebnis von Spiel Nr. 1 erhalten."));
    const QStringList paarung{"Verein1", "Verein2", "ToreV1", "ToreV2", "ErgText"};
    QCOMPARE(felder(plan, 1, paarung), QString("1 2 1 2 1 : 2"));
    QCOMPARE(felder(plan, 3, paarung), QString("5 2 -1 -1 "));
    QCOMPARE(felder(plan, 4, paarung), QString("3 6 1 0 1 : 0"));
    QCOMPARE(felder(plan, 5, paarung + QStringList{"PokalAusw"}), QString("3 0 -1 -1  3"));
    QCOMPARE(berichtZeilen(plan, 3) + berichtZeilen(plan, 5), 0);
}

// A game decided by a ruling stays as the ruling stored it through a save of the grid, its points
// kept; a stored "X : 0" replaced by a score loses its "Wertung", another extra text stays.
void TestDienst::wertungBleibt() {
    TempProgramFolder folder;
    const int a = LeagueBuilder(4).roundRobin().build();
    db::execSql(
        {{SpielplanVerz, "Spielplan"}},
        "UPDATE Spielplan SET ToreV1 = 2, ToreV2 = 0, ToreV1Orig = 1, ToreV2Orig = 1, ToreV1Wert = 2, "
        "GToreV1Wert = 0, ToreV2Wert = 0, GToreV2Wert = 2, PktV1 = 3, PktV2 = 0, ErgText = 'Wert.', "
        "Zusatz = 'Wertung', WertOpt = 1 WHERE PlanID = ? AND SpielNr = 1",
        {a});
    for (const auto& [nr, zusatz] : {std::pair{2, "Wertung"}, {3, "Wertung "}})
        db::execSql(
            {{SpielplanVerz, "Spielplan"}},
            "UPDATE Spielplan SET ToreV1 = -7, ToreV2 = 0, ToreV1Orig = -7, ToreV2Orig = 0, ToreV1Wert = -7, "
            "GToreV1Wert = 0, ToreV2Wert = 0, GToreV2Wert = -7, PktV1 = 3, PktV2 = 0, ErgText = 'X : 0', "
            "Zusatz = ? WHERE PlanID = ? AND SpielNr = ?",
            {QString(zusatz), a, nr});
    const QStringList alles{"ToreV1",      "ToreV2",     "ToreV1Orig",  "ToreV2Orig", "ToreV1Wert",
                            "GToreV1Wert", "ToreV2Wert", "GToreV2Wert", "PktV1",      "PktV2",
                            "ErgText",     "Zusatz",     "WertOpt"};
    const QString geurteilt = felder(a, 1, alles);
    TEDienst w;
    testsupport::showWindow(&w);
    ersterTag(w);
    const int r1 = zeileVon(w, a, 1), r2 = zeileVon(w, a, 2);
    QCOMPARE(w.Grid->cell(dienst::SpToreHeim, r2), QString("X"));
    tippen(w, r1, dienst::SpToreHeim, "5"); // a red row takes no key
    tippen(w, r2, dienst::SpToreHeim, "2");
    tippen(w, r2, dienst::SpToreGast, "1");
    testsupport::click(w.btnSpeichern);
    QCOMPARE(felder(a, 1, alles), geurteilt);
    QCOMPARE(felder(a, 1, {"PktV1", "PktV2"}), QString("3 0"));
    QCOMPARE(felder(a, 2, {"ToreV1", "ToreV2", "PktV1", "PktV2", "ErgText", "Zusatz"}),
             QString("2 1 3 0 2 : 1 "));
}

// A single "X" in the home cell is completed to "X : 0" and the grid shows the "0"; the print marks
// a cancelled game with the empty result lines and never prints "ausg." as a score.
void TestDienst::kurzformenUndAusgefallenImDruck() {
    TempProgramFolder folder;
    BerichteVerz = testsupport::reportTemplateFolder();
    const int a = LeagueBuilder(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"}).roundRobin().build();
    testsupport::loadLeague(a);
    TEDienst w;
    BerichteVerz = testsupport::reportTemplateFolder();
    testsupport::showWindow(&w);
    ersterTag(w);
    const int r1 = zeileVon(w, a, 1), r2 = zeileVon(w, a, 2);
    tippen(w, r1, dienst::SpToreHeim, "x");
    tippen(w, r2, dienst::SpToreHeim, "a");
    testsupport::click(w.btnSpeichern);
    QCOMPARE(felder(a, 1, {"ToreV1", "ToreV2", "ErgText"}), QString("-7 0 X : 0"));
    QCOMPARE(w.Grid->cell(dienst::SpToreHeim, r1), QString("X"));
    QCOMPARE(w.Grid->cell(dienst::SpToreGast, r1), QString("0"));
    QCOMPARE(felder(a, 2, {"ToreV1", "ToreV2", "ErgText"}), QString("-5 -5 ausg."));
    report::RecordingRunner rec;
    testsupport::click(w.btnDruck);
    QCOMPARE(rec.requests.size(), 1);
    db::Query q({{TempVerz, "Temp"}}, "SELECT Heim, HT, HG FROM Temp");
    QStringList zeilen;
    for (q.open(); !q.eof(); q.next())
        zeilen << q.asString("Heim") + "|" + q.asString("HT") + "|" + q.asString("HG");
    QCOMPARE(zeilen.size(), 2);
    QVERIFY2(zeilen.contains("Borussia|a|"), qPrintable(zeilen.join(',')));
    const report::Document doc = report::render(rec.requests.first());
    const QStringList texte = doc.pages[0].texts("spiel");
    QVERIFY2(texte.contains("X : 0"), qPrintable(texte.join('|')));
    for (const QString& t : texte)
        QVERIFY2(!t.contains("ausg."), qPrintable(t));
    testsupport::closeByTitleBar(&w);
}

// The service's save of a result below the goals of its report asks first, naming the goals that no
// longer fit; Ja removes them, and each player's goals follow. A ruling "0 : X" leaves room for no
// goal.
void TestDienst::ergebnisUnterDenTorenDesBerichts_data() {
    QTest::addColumn<QString>("heim");
    QTest::addColumn<QString>("gast");
    QTest::addColumn<QString>("genannt");
    QTest::addColumn<QString>("ergebnis");
    QTest::addColumn<QString>("minuten");
    QTest::newRow("lowered") << "1"
                             << "1"
                             << ": Becker, Tom (75.)\n\n"
                             << "1 1 1 : 1"
                             << "30";
    QTest::newRow("0 : X") << "0"
                           << "x"
                           << ": Becker, Tom (30.), Becker, Tom (75.)\n\n"
                           << "0 -7 0 : X"
                           << "";
}

void TestDienst::ergebnisUnterDenTorenDesBerichts() {
    QFETCH(QString, heim);
    QFETCH(QString, gast);
    QFETCH(QString, genannt);
    QFETCH(QString, ergebnis);
    QFETCH(QString, minuten);
    TempProgramFolder folder;
    const int a = LeagueBuilder(4).roundRobin().build();
    db::execSql(
        {{SpielplanVerz, "Spielplan"}},
        "UPDATE Spielplan SET ToreV1 = 1, ToreV2 = 2, ErgText = '1 : 2' WHERE PlanID = ? AND SpielNr = 1",
        {a});
    db::execSql({{SpielplanVerz, "StSpieler"}},
                "INSERT INTO StSpieler (PlanID, StammNr, Name, Vorname) VALUES (?, 703, 'Becker', 'Tom')",
                {a});
    db::execSql({{SpielplanVerz, "Bericht"}},
                "INSERT INTO Bericht (PlanID, SpielNr, SpielerNr, Tore, Vorarbeit) VALUES (?, 1, 703, 2, 0)",
                {a});
    for (int minute : {30, 75})
        db::execSql(
            {{SpielplanVerz, "Torschuetzen"}},
            "INSERT INTO Torschuetzen (PlanID, SpielNr, SpielerStamm, Heim, TorNr, Minute, Eigentor) VALUES "
            "(?, 1, 703, 0, ?, ?, 0)",
            {a, minute / 30, minute});
    TEDienst w;
    testsupport::showWindow(&w);
    ersterTag(w);
    const int r1 = zeileVon(w, a, 1);
    tippen(w, r1, dienst::SpToreHeim, heim);
    tippen(w, r1, dienst::SpToreGast, gast);
    prompts().expect("Das neue Ergebnis lässt weniger Tore zu", ui::Yes);
    testsupport::click(w.btnSpeichern);
    QVERIFY(prompts().allAnswered());
    QVERIFY2(prompts().last().text.contains(genannt), qPrintable(prompts().last().text));
    QCOMPARE(felder(a, 1, {"ToreV1", "ToreV2", "ErgText"}), ergebnis);
    db::Query q({{SpielplanVerz, "Torschuetzen"}}, "SELECT Minute FROM Torschuetzen WHERE PlanID = ?", {a});
    QStringList gefallen;
    for (q.open(); !q.eof(); q.next())
        gefallen << q.asString("Minute");
    QCOMPARE(gefallen.join(' '), minuten);
    db::Query b({{SpielplanVerz, "Bericht"}}, "SELECT Tore FROM Bericht WHERE PlanID = ?", {a});
    b.open();
    QCOMPARE(b.asInt("Tore"), minuten.isEmpty() ? 0 : 1);
}

ZELTRA_TEST_MAIN(TestDienst)
#include "tst_service.moc"
