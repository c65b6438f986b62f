// The remaining fixtures: the range the window opens with, choosing clubs, the scratch table and
// report call of the print, and its template rendered.
#include "core/competition/loaded_competition.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/report/engine.h"
#include "platform/report/report.h"
#include "platform/widgets/list_box.h"
#include "results/views/remaining_logic.h"
#include "results/views/remaining_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/print_fixture.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QLocale>
#include <QPushButton>

using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::TempProgramFolder;

using testsupport::reportTemplateFolder;
using testsupport::RenderingRunner;
using testsupport::chooseEntry;

namespace {

// The last result day is set after the league is loaded, so the window opens from the caller's
// value whatever results the fixture list holds. bereich relies on this: it passes 12 for a league
// in which no game was played.
void laden(int plan, int letzterTag) {
    testsupport::loadLeague(plan);
    StaffelVereineLaden();
    LetzterErgSpieltag = letzterTag;
}

// Four clubs, both halves (six days), results on days 1 and 2; two clubs share a name.
int liga() {
    // The two clubs named Adler get positions 1 and 4. Tests that must tell them apart therefore
    // compare positions, not names.
    LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia", "Adler"});
    b.roundRobin().playUpTo(2);
    const int plan = b.build();
    laden(plan, 2);
    return plan;
}

// Rows count from 0 while club positions count from 1, so row 2 of the full club list is the club
// at position 3.
void klick(widgets::ListBox* l, int row) {
    testsupport::clickCell(l, l->model()->index(row, 0));
}

// "Spieltag|Datum|Zeit|Verein1|Verein2|GruppVerein|Gruppe" of Temp.DB in record order.
QStringList temp() {
    // Without a sort by club or day, the rows come back in the order they were written, which lets
    // drucken check the print order as well as the contents.
    db::Query q({{TempVerz, "Temp"}}, "SELECT * FROM Temp ORDER BY rowid");
    q.open();
    QStringList out;
    // An empty date becomes an empty string here, so the field count of a row stays at seven and
    // the indexes used in drucken still fit.
    for (; !q.eof(); q.next())
        out << QStringList{q.asString("Spieltag"), q.asDate("Datum").toString("dd.MM.yyyy"),
                           q.asString("Zeit"),     q.asString("Verein1"),
                           q.asString("Verein2"),  q.asString("GruppVerein"),
                           q.asString("Gruppe")}
                   .join('|');
    return out;
}

// Games of a club by position from the fixture list, "day:home-away".
QStringList spieleVon(int plan, int nr, int von, int bis) {
    // The position is bound twice because a club can be home or away. The result is sorted by day,
    // the order drucken expects inside each club's block.
    db::Query q(
        {{SpielplanVerz, "Spielplan"}},
        "SELECT Spieltag, Verein1, Verein2 FROM Spielplan WHERE PlanID = ? AND (Verein1 = ? OR Verein2 = ?) "
        "AND Spieltag BETWEEN ? AND ? ORDER BY Spieltag, SpielNr",
        {plan, nr, nr, von, bis});
    q.open();
    QStringList out;
    // A game between two clubs gives the same text, such as "2:3-1", whichever of them was asked
    // for. drucken uses this to find games common to both.
    for (; !q.eof(); q.next())
        out << QString("%1:%2-%3").arg(q.asInt("Spieltag")).arg(q.asInt("Verein1")).arg(q.asInt("Verein2"));
    return out;
}

} // namespace

// In each test the program folder is declared before the window, so the window is destroyed first
// and still has its folder while it goes away.
class TestRest : public QObject {
    Q_OBJECT
private slots:
    // Prompts are shared between the tests, so those recorded or expected by one test must not
    // reach the next.
    void init() { prompts().reset(); }

    void bereich_data() {
        QTest::addColumn<int>("letzter");
        QTest::addColumn<int>("von");
        // The window starts on the day after the last result, 12 + 1 = 13. With results up to day
        // 30 there is no day 31, so it stays on 30, and with none it starts on 1.
        QTest::newRow("Ergebnisse bis 12") << 12 << 13;
        QTest::newRow("alle Spieltage mit Ergebnis") << 30 << 30;
        QTest::newRow("noch kein Ergebnis") << 0 << 1;
    }
    void bereich() {
        QFETCH(int, letzter);
        QFETCH(int, von);
        TempProgramFolder folder;
        // Sixteen clubs playing home and away need 2 * (16 - 1) = 30 match days, the count the
        // checks below use.
        const int plan = LeagueBuilder(16).roundRobin().build();
        laden(plan, letzter);
        QCOMPARE(AktSpieltage, 30);
        TErgTabRest w;
        testsupport::showWindow(&w);
        QCOMPARE(w.windowTitle(), QString("Restprogramm"));
        QCOMPARE(w.cmbVon->count(), 30);
        QCOMPARE(w.cmbBis->itemText(29), QString("30"));
        QCOMPARE(w.von(), von);
        QCOMPARE(w.bis(), 30);
        QCOMPARE(w.VListe->count(), 16);
    }

    void vonFolgtBis() {
        TempProgramFolder folder;
        laden(LeagueBuilder(16).roundRobin().build(), 24);
        TErgTabRest w;
        testsupport::showWindow(&w);
        QCOMPARE(w.von(), 25);
        // Entries count from 0, so entry 19 is day 20. The from-day stood on 25, after the new
        // to-day, and is pulled down to 20.
        chooseEntry(w.cmbBis, 19);
        QCOMPARE(w.von(), 20);
        QCOMPARE(w.bis(), 20);
        // A to-day after the from-day changes nothing; a from-day after the to-day moves back to it.
        chooseEntry(w.cmbBis, 27);
        QCOMPARE(w.von(), 20);
        // Entry 29 is day 30, beyond the to-day of 28 chosen above, so the from-day falls back to
        // 28.
        chooseEntry(w.cmbVon, 29);
        QCOMPARE(w.von(), 28);
    }

    void vereineWaehlen() {
        TempProgramFolder folder;
        liga();
        TErgTabRest w;
        testsupport::showWindow(&w);
        QCOMPARE(w.VListe->items(), (QStringList{"Adler", "Borussia", "Concordia", "Adler"}));
        // Clubs are clicked out of position order on purpose: the choice must keep the order of
        // the clicks, 3 before 1.
        klick(w.VListe, 2);
        klick(w.VListe, 0);
        klick(w.VListe, 2); // chosen already
        QCOMPARE(w.lstAuswahl->items(), (QStringList{"Concordia", "Adler"}));
        // The number list runs parallel to the name list, entry for entry, and is what tells clubs
        // of the same name apart.
        QCOMPARE(w.lstVNr->items(), (QStringList{"3", "1"}));
        // The other club named Adler is a club of its own.
        klick(w.VListe, 3);
        QCOMPARE(w.lstVNr->items(), (QStringList{"3", "1", "4"}));
        if (!qEnvironmentVariableIsEmpty("ZELTRA_GRAB_DIR"))
            w.grab().save(qEnvironmentVariable("ZELTRA_GRAB_DIR") + "/TErgTabRest.png");
        // A click in the list of chosen clubs takes that entry out again. Both lists must lose the
        // same row, which leaves positions 1 and 4.
        klick(w.lstAuswahl, 0);
        QCOMPARE(w.lstAuswahl->items(), (QStringList{"Adler", "Adler"}));
        QCOMPARE(w.auswahl().positionen(), (QList<int>{1, 4}));
        // Positions 1 and 4 are still chosen here. Taking all clubs must not add them twice, and
        // the result is in position order.
        testsupport::click(w.btnAlleUebernehmen);
        QCOMPARE(w.lstAuswahl->items(), (QStringList{"Adler", "Borussia", "Concordia", "Adler"}));
        QCOMPARE(w.lstVNr->items(), (QStringList{"1", "2", "3", "4"}));
        testsupport::click(w.btnAlleLoeschen);
        QCOMPARE(w.lstAuswahl->count(), 0);
        QCOMPARE(w.lstVNr->count(), 0);
        QVERIFY(w.auswahl().isEmpty());
    }

    void druckenOhneVerein() {
        TempProgramFolder folder;
        liga();
        restprogramm::TempFuellen({}); // left over from an earlier print
        report::RecordingRunner rec;
        TErgTabRest w;
        // Checked before the window is shown, so it is the constructor that has to remove the old
        // table.
        QVERIFY(!db::tableExists(TempVerz, "Temp.DB")); // deleted on opening
        testsupport::showWindow(&w);
        // The table is created again so that its absence at the end proves the refused print
        // deleted it too, not just the opening of the window.
        restprogramm::TempFuellen({});
        // The expected prompt and its answer have to be queued before the click, because the click
        // runs the handler that asks.
        prompts().expect("Wählen Sie einen oder mehrere Verein(e) aus !", ui::Ok);
        testsupport::click(w.btnDruck);
        QCOMPARE(prompts().last().caption, QString("Restprogramm"));
        QCOMPARE(prompts().last().icon, ui::Icon::Warning);
        QVERIFY(rec.requests.isEmpty());
        QVERIFY(!db::tableExists(TempVerz, "Temp.DB"));
    }

    void drucken() {
        TempProgramFolder folder;
        const int plan = liga();
        // The quotes inside the name test the formula text: each one has to be doubled within the
        // quoted string passed to the report.
        AktStaffelname = "Kreisliga \"A\"";
        // Day 4 keeps a kick-off time but loses its fixture date, so the print has to cope with a
        // game that has only one of the two.
        db::execSql(
            {{SpielplanVerz, "Spielplan"}},
            "UPDATE Spielplan SET Zeit = '15:30', DatumAngesetzt = NULL WHERE PlanID = ? AND Spieltag = 4",
            {plan});
        BerichteVerz = reportTemplateFolder();
        report::RecordingRunner rec;
        TErgTabRest w;
        testsupport::showWindow(&w);
        klick(w.VListe, 2); // Concordia, then Adler
        klick(w.VListe, 0);
        // The window opens on days 3 to 6. Setting the from-day to 2 first and then the to-day to
        // 4 never puts from after to, so neither choice moves the other box.
        chooseEntry(w.cmbVon, 1); // days 2 to 4: day 2 has results
        chooseEntry(w.cmbBis, 3);
        testsupport::click(w.btnDruck);
        QCOMPARE(rec.requests.size(), 1);
        const report::Request& r = rec.requests.first();
        QCOMPARE(r.reportName, BerichteVerz + "ZT6_RestProg.RPT");
        QCOMPARE(r.engineFolder, CRVerz);
        QVERIFY(r.main.discardSavedData);
        QCOMPARE(r.windowTitle, QString("Restprogramm"));
        QVERIFY(r.printSetupButton);
        QVERIFY(r.maximized);
        QCOMPARE(r.main.tables.value(0).path, TempVerz);
        QCOMPARE(r.main.tables.value(0).name, QString("Temp.DB"));
        QCOMPARE(r.formula("Staffelname"), QString("\"Kreisliga \"\"A\"\"\""));
        QCOMPARE(r.formula("Spielzeit"), QString("\"Spielzeit: 2026/2027\""));

        // The scratch table has to be read while the window is open, since closing it deletes the
        // table.
        const QStringList rows = temp();
        // Position 3 is Concordia and position 1 the first Adler. With three days and one game a
        // day, each list has three games and the table six rows.
        const QStringList concordia = spieleVon(plan, 3, 2, 4), adler = spieleVon(plan, 1, 2, 4);
        QCOMPARE(rows.size(), concordia.size() + adler.size());
        QCOMPARE(concordia.size(), 3);
        // Positions start at 1, so the blank first entry lets a position serve directly as the
        // index.
        const QStringList namen{"", "Adler", "Borussia", "Concordia", "Adler"};
        for (int i = 0; i < rows.size(); ++i) {
            // Rows come in one block per club: rows 0 to 2 belong to Concordia, and row 3 is
            // compared with Adler's game 0. A game text such as "2:3-1" splits into day, home and
            // away.
            const bool erste = i < concordia.size();
            const QStringList spiel =
                (erste ? concordia[i] : adler[i - concordia.size()]).split(QRegularExpression("[:-]"));
            const QStringList f = rows[i].split('|');
            QCOMPARE(f[0], spiel[0]);
            QCOMPARE(f[3], namen[spiel[1].toInt()]);
            QCOMPARE(f[4], namen[spiel[2].toInt()]);
            QCOMPARE(f[5], erste ? QString("Concordia") : QString("Adler"));
            // The group number follows the order of choosing, not the club's position: Concordia
            // was clicked first and gets 0.
            QCOMPARE(f[6], erste ? QString("0") : QString("1"));
            if (f[0] == "4") {
                QCOMPARE(f[1], QString()); // no fixture date
                QCOMPARE(f[2], QString("15:30"));
            } else {
                QVERIFY(!f[1].isEmpty());
            }
        }
        // The game of the two chosen clubs is listed in both groups.
        int beide = 0;
        for (const QString& s : concordia)
            beide += adler.contains(s);
        QCOMPARE(beide, 1);
        QVERIFY(prompts().asked().isEmpty());
        w.close();
        QVERIFY(!db::tableExists(TempVerz, "Temp.DB"));
    }

    // A club's make-up game is printed where its new date puts it: inside the range it is on the
    // list, with its own match day and new date; moved out of the range it is not.
    void nachholspielWoFaellig_data() {
        // The match days lie a week apart from 1 August 2026, and the window opens on days 3 to 6,
        // so the range begins on 15 August.
        QTest::addColumn<int>("tag");     // the postponed game's own day
        QTest::addColumn<int>("nachTag"); // the new date lies `abstand` days after this day's date
        QTest::addColumn<int>("abstand");
        QTest::addColumn<bool>("gedruckt");
        QTest::newRow("vom ersten Spieltag in den Bereich") << 1 << 4 << 3 << true;
        // Three days after day 6 is 8 September, later than the date of the last day in the range,
        // and the game is still printed.
        QTest::newRow("nach dem letzten Spieltag") << 4 << 6 << 3 << true;
        // Three days after day 2 is 11 August, before day 3 on the 15th, so the game drops out
        // although its own day 5 is in the range.
        QTest::newRow("aus dem Bereich vorgezogen") << 5 << 2 << 3 << false;
        // On a day's own date it is due on that day, not on the one before, outside the range.
        QTest::newRow("auf den Tag des ersten Spieltags im Bereich") << 2 << 3 << 0 << true;
    }
    void nachholspielWoFaellig() {
        QFETCH(int, tag);
        QFETCH(int, nachTag);
        QFETCH(int, abstand);
        QFETCH(bool, gedruckt);
        TempProgramFolder folder;
        const int plan = liga();
        AktStaffelname = "Kreisliga Süd";
        // For day 4 and a gap of 3 this gives 7 * 3 + 3 = 24 days after 1 August, which is 25
        // August.
        const QDate neu = QDate(2026, 8, 1).addDays(7 * (nachTag - 1) + abstand);
        // Borussia is at position 2 and plays once a day, so this finds one record. The query
        // stays on it, as the update and the expected row below read from it.
        db::Query g({{SpielplanVerz, "Spielplan"}},
                    "SELECT Zaehler, Verein1, Verein2 FROM Spielplan WHERE PlanID = ? AND Spieltag = ? AND "
                    "(Verein1 = 2 OR Verein2 = 2)",
                    {plan, tag});
        g.open();
        // The update must be done before the print is started. It also replaces the goals of a
        // game already played, as on days 1 and 2.
        db::execSql({{SpielplanVerz, "Spielplan"}},
                    "UPDATE Spielplan SET ToreV1 = -3, ToreV2 = -3, DatumAngesetzt = ?, Zeit = '19:00' "
                    "WHERE Zaehler = ?",
                    {db::Table::dayNumber(neu), g.asInt("Zaehler")});
        const QStringList namen{"", "Adler", "Borussia", "Concordia", "Adler"};
        BerichteVerz = reportTemplateFolder();
        RenderingRunner rr;
        TErgTabRest w;
        testsupport::showWindow(&w);
        klick(w.VListe, 1); // Borussia, days 3 to 6
        testsupport::click(w.btnDruck);
        if (!qEnvironmentVariableIsEmpty("ZELTRA_GRAB_DIR"))
            report::exportPdf(
                rr.docs.first(),
                qEnvironmentVariable("ZELTRA_GRAB_DIR") +
                    QString("/RestProg_nachholspiel_%1_%2_%3.pdf").arg(tag).arg(nachTag).arg(abstand));
        const QStringList zeilen = testsupport::sectionRows(rr.docs.first(), {"spiel"});
        // The expected row pairs the game's original match day with its new date and time, so a
        // row printed with the old date would not match.
        const QString spiel = QString("spiel: %1. | %2 | 19:00 | %3 | %4")
                                  .arg(tag)
                                  .arg(QLocale(QLocale::German).toString(neu, "ddd, dd.MM.yyyy"))
                                  .arg(namen[g.asInt("Verein1")], namen[g.asInt("Verein2")]);
        QCOMPARE(zeilen.contains(spiel), gedruckt);
        // Days 3 to 6 hold one game each; the moved one counts where it is now due.
        const int eigeneImBereich = tag >= 3 ? 1 : 0;
        QCOMPARE(zeilen.size(), 4 - eigeneImBereich + (gedruckt ? 1 : 0));
    }

    void vorlageRendern() {
        TempProgramFolder folder;
        liga();
        AktStaffelname = "Kreisliga Süd";
        BerichteVerz = reportTemplateFolder();
        // The runner has to exist before the print button is clicked, as it collects the rendered
        // document.
        RenderingRunner rr;
        TErgTabRest w;
        testsupport::showWindow(&w);
        klick(w.VListe, 1); // Borussia, Adler
        klick(w.VListe, 0);
        testsupport::click(w.btnDruck);
        QCOMPARE(rr.docs.size(), 1);
        const report::Document& d = rr.docs.first();
        QCOMPARE(d.pageCount(), 1);
        QStringList kopf, gruppen, spiele;
        for (const report::RenderPage& p : d.pages) {
            kopf << p.texts("kopf");
            gruppen << p.texts("verein");
            spiele << p.texts("spiel");
        }
        QVERIFY(kopf.contains("Restprogramm") && kopf.contains("Kreisliga Süd") &&
                kopf.contains("Spielzeit: 2026/2027"));
        // The group headings must follow the order of the clicks, with Borussia at position 2
        // ahead of Adler at position 1.
        QCOMPARE(gruppen.filter("Restprogramm "),
                 (QStringList{"Restprogramm Borussia", "Restprogramm Adler"}));
        // Days 3 to 6, one game a day for each club.
        QCOMPARE(spiele.filter(QRegularExpression("^\\d+\\.$")),
                 (QStringList{"3.", "4.", "5.", "6.", "3.", "4.", "5.", "6."}));
        // The PDF is written only when the environment variable names a folder, so a normal run
        // leaves no files behind.
        if (!qEnvironmentVariableIsEmpty("ZELTRA_GRAB_DIR"))
            report::exportPdf(d, qEnvironmentVariable("ZELTRA_GRAB_DIR") + "/ZT6_RestProg.pdf");
    }
};

// The test class sits in this source file and uses Q_OBJECT, so its generated moc code has to be
// included below.
ZELTRA_TEST_MAIN(TestRest)
#include "tst_remaining.moc"
