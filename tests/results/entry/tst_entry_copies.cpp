// Two copies of the results entry on one match day: each stores only the games typed into it,
// and only over what it read; the standings follow what is stored.
#include "core/competition/loaded_competition.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/labels.h"
#include "results/entry/entry_window.h"
#include "results/entry/service_logic.h"
#include "results/entry/service_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QToolButton>

using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {

// "ToreV1:ToreV2|ErgText" of a game.
QString spiel(int spielNr) {
    db::Query q({{SpielplanVerz, "Spielplan"}}, "SELECT * FROM Spielplan WHERE PlanID = ? AND SpielNr = ?",
                {AktPlanID, spielNr});
    q.open();
    return QStringLiteral("%1:%2|%3")
        .arg(q.asInt("ToreV1"))
        .arg(q.asInt("ToreV2"))
        .arg(q.asString("ErgText"));
}
// The goals of all clubs in the standings of day 2, and the goals stored in the games up to it.
QPair<int, int> toreTabelleUndSpiele() {
    db::Query t({{SpielplanVerz, "Tabellen"}},
                "SELECT SUM(GTore) AS n FROM Tabellen WHERE PlanID = ? AND Spieltag = 2", {AktPlanID});
    t.open();
    db::Query s({{SpielplanVerz, "Spielplan"}},
                "SELECT SUM(ToreV1 + ToreV2) AS n FROM Spielplan WHERE PlanID = ? AND Spieltag <= 2 AND "
                "ToreV1 >= 0 AND ToreV2 >= 0",
                {AktPlanID});
    s.open();
    return {t.asInt("n"), s.asInt("n")};
}
// Four clubs, six days of two games (SpielNr 2d-1 and 2d), results on days 1 and 2: the window
// opens on day 2, games 3 and 4.
void liga() {
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"});
    b.roundRobin();
    b.playUpTo(2);
    testsupport::loadLeague(b.build());
    StaffelVereineLaden();
}
// Empties both goals boxes of a row with the keys (an emptied side empties the other), then types
// the result.
void eintragen(TStartErgTab& w, int zeile, const QString& heim, const QString& gast) {
    for (QWidget* box :
         {static_cast<QWidget*>(w.zeile(zeile).toreHeim), static_cast<QWidget*>(w.zeile(zeile).toreGast)}) {
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(box, Qt::Key_End);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(box, Qt::Key_Backspace);
    }
    testsupport::type(w.zeile(zeile).toreHeim, heim);
    testsupport::type(w.zeile(zeile).toreGast, gast);
    QCOMPARE(w.zeile(zeile).toreHeim->text() + ":" + w.zeile(zeile).toreGast->text(), heim + ":" + gast);
}
QString paarung(TStartErgTab& w, int zeile) {
    return w.zeile(zeile).heim->text() + " - " + w.zeile(zeile).gast->text();
}

// The results service on day 1 (1.8.2026) only, the dates typed as the user types them.
void dienstErsterTag(TEDienst& w) {
    testsupport::showWindow(&w);
    testsupport::enterText(w.edDatumBis, QString());
    testsupport::enterText(w.edDatumVon, QStringLiteral("01.08.2026"));
}
// Types a result into the service's row of game `nr`: a click on each cell, keys, Enter.
void dienstErgebnis(TEDienst& w, int nr, const QString& heim, const QString& gast) {
    int row = -1;
    for (int r = 0; r < w.spielZeilen(); ++r)
        if (w.Grid->cell(dienst::SpSpielNr, r).toInt() == nr) row = r;
    QVERIFY(row >= 0);
    for (const auto& [col, text] :
         {std::pair{int(dienst::SpToreHeim), heim}, {int(dienst::SpToreGast), gast}}) {
        testsupport::clickCell(w.Grid, w.Grid->indexOf(col, row));
        QTest::keyClicks(w.Grid, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
}

} // namespace

class TestEntryCopies : public QObject {
    Q_OBJECT
private slots:
    void closedWithoutInputKeepsTheOtherCopysResult();
    void differentGamesOfOneDayBothStored();
    void sameGameNamedAndShownAsStored();
    void serviceSameGameNamed();
};

void TestEntryCopies::closedWithoutInputKeepsTheOtherCopysResult() {
    TempProgramFolder folder;
    liga();
    TStartErgTab b;
    testsupport::showWindow(&b);
    {
        TStartErgTab a;
        testsupport::showWindow(&a);
        eintragen(a, 1, "1", "1");
        testsupport::click(a.btnSpeichern);
        testsupport::closeByTitleBar(&a);
    }
    testsupport::closeByTitleBar(&b);
    QCOMPARE(spiel(3), QStringLiteral("1:1|1 : 1"));
    QCOMPARE(prompts().texts(), QStringList());
}

void TestEntryCopies::differentGamesOfOneDayBothStored() {
    TempProgramFolder folder;
    liga();
    TStartErgTab a, b;
    testsupport::showWindow(&a);
    testsupport::showWindow(&b);
    QCOMPARE(a.zeile(1).nr->text() + a.zeile(2).nr->text(), QStringLiteral("34"));
    eintragen(a, 1, "1", "1");
    testsupport::click(a.btnSpeichern);
    eintragen(b, 2, "3", "2");
    testsupport::click(b.btnSpeichern);
    QCOMPARE(spiel(3), QStringLiteral("1:1|1 : 1"));
    QCOMPARE(spiel(4), QStringLiteral("3:2|3 : 2"));
    QCOMPARE(prompts().texts(), QStringList());
    // B's standings count A's result: they are computed from what is stored.
    const auto [tabelle, spiele] = toreTabelleUndSpiele();
    QCOMPARE(tabelle, spiele);
    testsupport::closeByTitleBar(&a);
    testsupport::closeByTitleBar(&b);
    QCOMPARE(spiel(3), QStringLiteral("1:1|1 : 1"));
    QCOMPARE(spiel(4), QStringLiteral("3:2|3 : 2"));
}

void TestEntryCopies::sameGameNamedAndShownAsStored() {
    TempProgramFolder folder;
    liga();
    TStartErgTab a, b;
    testsupport::showWindow(&a);
    testsupport::showWindow(&b);
    eintragen(a, 1, "1", "1");
    testsupport::click(a.btnSpeichern);
    eintragen(b, 1, "0", "2");
    eintragen(b, 2, "3", "2");
    prompts().expect("", ui::Ok);
    testsupport::click(b.btnSpeichern);
    QCOMPARE(
        prompts().texts(),
        QStringList{"Das Spiel Nr. 3 (" + paarung(b, 1) +
                    ") wurde inzwischen von einem anderen ZELTRA 6 in diesem Ordner geändert: gespeichert "
                    "ist jetzt 1 : 1. Ihre Eingabe dazu wurde nicht gespeichert; angezeigt ist jetzt, was "
                    "gespeichert ist. Geben Sie sie bei Bedarf erneut ein. Gespeichert wurde Spiel Nr. 4."});
    QCOMPARE(b.zeile(1).toreHeim->text() + ":" + b.zeile(1).toreGast->text(), QStringLiteral("1:1"));
    QCOMPARE(spiel(3), QStringLiteral("1:1|1 : 1"));
    QCOMPARE(spiel(4), QStringLiteral("3:2|3 : 2"));
    const auto [tabelle, spiele] = toreTabelleUndSpiele();
    QCOMPARE(tabelle, spiele);
    // Typed again over what it shows now, B's result is stored.
    eintragen(b, 1, "0", "2");
    testsupport::click(b.btnSpeichern);
    QCOMPARE(spiel(3), QStringLiteral("0:2|0 : 2"));
    QVERIFY(prompts().allAnswered());
    QCOMPARE(prompts().texts().size(), 1);
}

void TestEntryCopies::serviceSameGameNamed() {
    TempProgramFolder folder;
    LeagueBuilder l(QStringList{"Adler", "Borussia", "Concordia", "Dynamo"});
    l.name("Kreisliga A").roundRobin();
    testsupport::loadLeague(l.build());
    TEDienst b;
    dienstErsterTag(b);
    QCOMPARE(b.spielZeilen(), 2);
    {
        TEDienst a;
        dienstErsterTag(a);
        dienstErgebnis(a, 1, "2", "1");
        testsupport::click(a.btnSpeichern);
        testsupport::closeByTitleBar(&a);
    }
    b.activateWindow();
    QCoreApplication::processEvents();
    dienstErgebnis(b, 1, "0", "3");
    dienstErgebnis(b, 2, "1", "1");
    QString paarung;
    for (int r = 0; r < b.spielZeilen(); ++r)
        if (b.Grid->cell(dienst::SpSpielNr, r).toInt() == 1)
            paarung = b.Grid->cell(dienst::SpHeim, r) + " - " + b.Grid->cell(dienst::SpGast, r);
    prompts().expect("", ui::Ok);
    testsupport::click(b.btnSpeichern);
    QCOMPARE(
        prompts().texts(),
        QStringList{"Das Spiel Nr. 1 (" + paarung +
                    ") wurde inzwischen von einem anderen ZELTRA 6 in diesem Ordner geändert: gespeichert "
                    "ist jetzt 2 : 1. Ihre Eingabe dazu wurde nicht gespeichert; angezeigt ist jetzt, was "
                    "gespeichert ist. Geben Sie sie bei Bedarf erneut ein. Gespeichert wurde Spiel Nr. 2."});
    QCOMPARE(spiel(1), QStringLiteral("2:1|2 : 1"));
    QCOMPARE(spiel(2), QStringLiteral("1:1|1 : 1"));
    // B shows what is stored, and nothing is left to save.
    for (int r = 0; r < b.spielZeilen(); ++r)
        if (b.Grid->cell(dienst::SpSpielNr, r).toInt() == 1)
            QCOMPARE(b.Grid->cell(dienst::SpToreHeim, r) + ":" + b.Grid->cell(dienst::SpToreGast, r),
                     QStringLiteral("2:1"));
    QVERIFY(!b.geaendert());
}

ZELTRA_TEST_MAIN(TestEntryCopies)
#include "tst_entry_copies.moc"
