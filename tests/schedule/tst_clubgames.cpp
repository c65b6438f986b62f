// One club's games across leagues: the listing over plans, seasons and dates, the window driven
// through its controls, and the print with its template rendered.
#include "core/globals.h"
#include "core/value_combo.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/report/engine.h"
#include "platform/report/report.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/grid.h"
#include "schedule/clubgames_logic.h"
#include "schedule/clubgames_window.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;
using vereinsspiele::Art;

using testsupport::chooseEntry;
using testsupport::RenderingRunner;
using testsupport::reportTemplateFolder;
using testsupport::sectionTexts;

namespace {

using testsupport::sql;

// Club 1 of `plan` becomes the master club `stamm`.
void teilen(int plan, int stamm) {
    // The listing asks for a club by its master number, so the number has to agree in the plan's
    // club table and in the games. A game stores one master number per side, which is why the home
    // column and the guest column are updated separately: in Altliga club 1 is guest in one game
    // and host in the other.
    sql(SpielplanVerz, "StVereine", "UPDATE StVereine SET StammNr = ? WHERE PlanID = ? AND StaffNr = 1",
        {stamm, plan});
    sql(SpielplanVerz, "Spielplan", "UPDATE Spielplan SET Verein1Stamm = ? WHERE PlanID = ? AND Verein1 = 1",
        {stamm, plan});
    sql(SpielplanVerz, "Spielplan", "UPDATE Spielplan SET Verein2Stamm = ? WHERE PlanID = ? AND Verein2 = 1",
        {stamm, plan});
}

// TSV Adler plays in a league and a cup of 2026/2027 and in a league of 2025/2026 whose last
// game falls into July 2026. Days of the league are Saturdays from 01.08.2026, the cup plays on
// the Sundays after.
struct Daten {
    // The numbers of the three plans that tests refer to, and the master number under which TSV
    // Adler is found in all of them.
    int liga = 0, pokal = 0, alt = 0, adler = 0;
    // Builds plans in the tables under SpielplanVerz, so the tests create their TempProgramFolder
    // before this object. The order inside counts too: the league comes first because its master
    // number for TSV Adler is handed on to the cup and the old league.
    Daten() {
        // Clubs are numbered from 1 in the order of this list, and a game is given as match day,
        // home club, guest club. So result(2, 3, 1) is SV Mitte against TSV Adler on the second
        // Saturday, 08.08.2026.
        LeagueBuilder a(QStringList{"TSV Adler", "FC Zeppelin", "SV Mitte", "SC Nord"});
        a.name("Kreisliga A")
            .result(1, 1, 2, "2:1")
            .result(2, 3, 1, "verl.")
            .match(3, 1, 4)
            .result(4, 2, 1, "X:0")
            .match(4, 3, 4);
        liga = a.build();
        // TSV Adler is the first name in the list, so the first master number is its own.
        adler = a.masterNumbers().first();
        // A postponed game keeps the text of an earlier entry.
        sql(SpielplanVerz, "Spielplan",
            "UPDATE Spielplan SET ErgText = '3 : 1' WHERE PlanID = ? AND Spieltag = 2", {liga});

        LeagueBuilder p(QStringList{"TSV Adler", "SV Süd"});
        p.name("Kreispokal").result(1, 1, 2, "ausg.");
        pokal = p.build();
        teilen(pokal, adler);
        sql(SpielplanVerz, "PlanID", "UPDATE PlanID SET PlanTyp = 'P', StaffelTyp = '0' WHERE IDNr = ?",
            {pokal});
        // The date is stored as a day number, so adding 1 moves the game by one day: from Saturday
        // 01.08.2026 to Sunday 02.08.2026. That gives the cup game a fixed place between the
        // league games of 01.08. and 08.08. in the expected lists.
        sql(SpielplanVerz, "Spielplan",
            "UPDATE Spielplan SET DatumAngesetzt = DatumAngesetzt + 1 WHERE PlanID = ?", {pokal});

        LeagueBuilder c(QStringList{"TSV Adler", "FC Alt"});
        c.name("Altliga").season("2025/2026").result(1, 2, 1, "1:1").match(1, 1, 2);
        alt = c.build();
        teilen(alt, adler);
        // FC Alt is club 2 here, so Verein1 = 2 picks its home game. On 05.07.2026 that game lies
        // after the end of its own season, 30.06.2026, and inside the range of 2026/2027. It is
        // the case that separates filtering by date from filtering by season.
        sql(SpielplanVerz, "Spielplan",
            "UPDATE Spielplan SET DatumAngesetzt = ? WHERE PlanID = ? AND Verein1 = 2",
            {db::Table::dayNumber(QDate(2026, 7, 5)), alt});
        // The second game of the old season lies before the new season's range.
        sql(SpielplanVerz, "Spielplan",
            "UPDATE Spielplan SET DatumAngesetzt = ? WHERE PlanID = ? AND Verein1 = 1",
            {db::Table::dayNumber(QDate(2026, 6, 30)), alt});

        // The plan of other matches has no season of its own in the list.
        const int f = LeagueBuilder(2).name("sonstige Spiele").season("2030/2031").match(1, 1, 2).build();
        // With 2030/2031 this plan would be the newest season if it were offered. The window test
        // expects two seasons with 2026/2027 on top, so it fails as soon as type 'F' gets into the
        // season list.
        sql(SpielplanVerz, "PlanID", "UPDATE PlanID SET PlanTyp = 'F' WHERE IDNr = ?", {f});
    }
};

// Turns each game into one line for comparing whole lists, order included. A game without a result
// ends in a blank, because the separator is written before the empty text; the expected line for
// SC Nord therefore ends in a blank as well.
QStringList zeilen(const QList<vereinsspiele::Spiel>& s) {
    QStringList out;
    for (const vereinsspiele::Spiel& x : s)
        out << x.datum.toString("dd.MM.") + " " + x.staffel + " " + x.heim + "-" + x.ausw + " " + x.ergebnis;
    return out;
}

// Row 0 is the header, so reading starts at row 1. The first seven columns are taken: league,
// date, time, match day, home, guest, result. Columns 7 to 9 are hidden in the window and are left
// out.
QStringList gridZeilen(widgets::Grid* g) {
    QStringList out;
    for (int r = 1; r < g->rowCount(); ++r)
        out << g->rowTexts(r).mid(0, 7).join("|");
    return out;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Tests that need tables make their own program folder, so one that drops a
// table or changes dates leaves the others alone.
class TestClubGames : public QObject {
    Q_OBJECT
private slots:
    void listing_data() {
        QTest::addColumn<int>("plan"); // 0 alle, 1 the league, 2 the league filter with the cup
        QTest::addColumn<int>("art");
        QTest::addColumn<QStringList>("erwartet");
        const QString heim1 = "01.08. Kreisliga A TSV Adler-FC Zeppelin 2 : 1";
        const QString pokal = "02.08. Kreispokal TSV Adler-SV Süd ausg.";
        const QString heim3 = "15.08. Kreisliga A TSV Adler-SC Nord ";
        const QString alt = "05.07. Altliga FC Alt-TSV Adler 1 : 1";
        const QString verl = "08.08. Kreisliga A SV Mitte-TSV Adler verl.";
        const QString x0 = "22.08. Kreisliga A FC Zeppelin-TSV Adler X : 0";
        QTest::newRow("alle Staffeln, Heimspiele") << 0 << int(Art::Heim) << QStringList{heim1, pokal, heim3};
        // Another season's game in the range counts when no plan is chosen.
        QTest::newRow("alle Staffeln, Auswärtsspiele") << 0 << int(Art::Ausw) << QStringList{alt, verl, x0};
        // The order is by date across all plans, not plan by plan: 05.07., 01.08., 02.08., 08.08.,
        // 15.08., 22.08. The cup game therefore stands between two games of the league.
        QTest::newRow("alle Staffeln, alle Spiele")
            << 0 << int(Art::Alle) << QStringList{alt, heim1, pokal, verl, heim3, x0};
        // Choosing one plan drops the games of 05.07. and 02.08., which belong to the old league
        // and the cup, and leaves the four league games.
        QTest::newRow("eine Staffel, alle Spiele")
            << 1 << int(Art::Alle) << QStringList{heim1, verl, heim3, x0};
        QTest::newRow("Ligenfilter Pokal") << 2 << int(Art::Alle) << QStringList{pokal};
    }
    void listing() {
        QFETCH(int, plan);
        QFETCH(int, art);
        QFETCH(QStringList, erwartet);
        TempProgramFolder pf;
        Daten d;
        vereinsspiele::Abfrage a;
        // Plan number 0 means no single plan. The case with the league filter keeps it at 0 too,
        // so there the filter alone does the narrowing.
        a.planId = plan == 1 ? d.liga : 0;
        if (plan == 2) a.ligenFilter = {d.pokal};
        a.stammNr = d.adler;
        a.art = Art(art);
        // Fills both ends of the range, 01.07.2026 and 30.06.2027. It has to come before the
        // query, which takes its dates from von and bis.
        QVERIFY(vereinsspiele::SaisonZeitraum("2026/2027", a.von, a.bis));
        QCOMPARE(zeilen(vereinsspiele::Abfragen(a)), erwartet);
    }

    void dateRangeIncludesBothEnds() {
        TempProgramFolder pf;
        Daten d;
        vereinsspiele::Abfrage a;
        a.stammNr = d.adler;
        a.art = Art::Alle;
        a.von = QDate(2026, 6, 30);
        a.bis = QDate(2026, 8, 1);
        // The first and the last of these games lie exactly on the two ends of the range. The cup
        // game of 02.08. is one day too late and is not counted.
        QCOMPARE(vereinsspiele::Abfragen(a).size(), 3); // 30.06., 05.07., 01.08.
        // A game without a fixture date is never listed.
        sql(SpielplanVerz, "Spielplan", "UPDATE Spielplan SET DatumAngesetzt = NULL WHERE PlanID = ?",
            {d.alt});
        // Both games of the old league have lost their date, so only the league game of 01.08. is
        // left of the three.
        QCOMPARE(vereinsspiele::Abfragen(a).size(), 1);
    }

    void resultTexts_data() {
        QTest::addColumn<QString>("ergText");
        QTest::addColumn<int>("t1");
        QTest::addColumn<int>("t2");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Ergebnis") << "2 : 1" << 2 << 1 << "2 : 1";
        QTest::newRow("kein Ergebnis") << "" << -1 << -1 << "";
        // The code -7 stands for X and is looked at for each side on its own, so -7 and 0 give "X
        // : 0" and the reverse gives "0 : X".
        QTest::newRow("X : 0") << "" << -7 << 0 << "X : 0";
        QTest::newRow("0 : X") << "" << 0 << -7 << "0 : X";
        QTest::newRow("X : X") << "" << -7 << -7 << "X : X";
        // The code -3 wins over a stored text: a postponed game shows "verl." although "3 : 1" is
        // still in its record. Were the text looked at first, the old score would appear as a
        // result.
        QTest::newRow("verlegt mit Text") << "3 : 1" << -3 << -3 << "verl.";
        QTest::newRow("ausgefallen") << "" << -5 << -5 << "ausg.";
    }
    void resultTexts() {
        QFETCH(QString, ergText);
        QFETCH(int, t1);
        QFETCH(int, t2);
        QFETCH(QString, erwartet);
        QCOMPARE(vereinsspiele::ErgebnisText(ergText, t1, t2), erwartet);
    }

    void seasonRangeAndTexts() {
        QDate von, bis;
        // A season runs from 1 July of its first year to 30 June of its second. The two dates are
        // output arguments.
        QVERIFY(vereinsspiele::SaisonZeitraum("2003/2004", von, bis));
        QCOMPARE(von, QDate(2003, 7, 1));
        QCOMPARE(bis, QDate(2004, 6, 30));
        // The years must be written with four digits; the short form is refused through the return
        // value.
        QVERIFY(!vereinsspiele::SaisonZeitraum("03/04", von, bis));
        QCOMPARE(vereinsspiele::DatumText(QDate(2026, 8, 1)), QString("Sa., 01.08.26"));
        // An empty league name is shown as "alle Staffeln". The dates are passed as finished texts
        // and put in unchanged, which is why plain "a" and "b" do in the next calls.
        QCOMPARE(vereinsspiele::AnzeigeText("2026/2027", "", false, Art::Heim, "01.07.2026", "30.06.2027"),
                 QString("Spielzeit 2026/2027, alle Staffeln, Heimspiele vom 01.07.2026 bis 30.06.2027."));
        QCOMPARE(vereinsspiele::AnzeigeText("2026/2027", "Kreispokal", false, Art::Alle, "a", "b"),
                 QString("Spielzeit 2026/2027, Kreispokal, alle Spiele vom a bis b."));
        // With the third argument true the league part is left out altogether, since neither "alle
        // Staffeln" nor one league's name would describe a selection of several.
        QCOMPARE(vereinsspiele::AnzeigeText("2026/2027", "", true, Art::Ausw, "a", "b"),
                 QString("Spielzeit 2026/2027, Auswärtsspiele vom a bis b."));
    }

    void windowOpensOnNewestSeason() {
        TempProgramFolder pf;
        Daten d;
        TPBSpVerein w;
        testsupport::showWindow(&w);
        QCOMPARE(w.cmbSaison->count(), 2);
        QCOMPARE(w.cmbSaison->currentText(), QString("2026/2027"));
        QCOMPARE(w.cmbDatVon->date(), QDate(2026, 7, 1));
        QCOMPARE(w.cmbDatBis->date(), QDate(2027, 6, 30));
        QCOMPARE(w.cmbStaffel->currentText(), QString("alle"));
        // Each entry of the combo box carries a plan number behind its text; "0" belongs to
        // "alle", matching plan number 0 in the query.
        QCOMPARE(w.cmbStaffel->ValueList(),
                 (QStringList{"0", QString::number(d.liga), QString::number(d.pokal)}));
        QStringList vereine;
        for (int i = 0; i < w.CmbVerein->count(); ++i)
            vereine << w.CmbVerein->itemText(i);
        // TSV Adler appears once although it plays in two plans of this season, because both use
        // one master number. FC Alt is absent: its plan belongs to 2025/2026, even though one of
        // its games falls into the new range.
        QCOMPARE(vereine, (QStringList{"FC Zeppelin", "SC Nord", "SV Mitte", "SV Süd", "TSV Adler"}));
        QVERIFY(w.btnHeim->isChecked());
        // The window lists at once, without a click: the first club by name with its home games.
        // FC Zeppelin has one, on 22.08.
        QCOMPARE(w.lblText->text(), QString("FC Zeppelin - Heimspiele"));
        QCOMPARE(gridZeilen(w.lstAnzeige),
                 QStringList{"Kreisliga A|Sa., 22.08.26|15:00|4|FC Zeppelin|TSV Adler|X : 0"});
        QVERIFY(w.lstAnzeige->isColHidden(7) && w.lstAnzeige->isColHidden(8) && w.lstAnzeige->isColHidden(9));
        // Cells are addressed by column first and row second, so this is the home club in the
        // first row below the header.
        QCOMPARE(w.lstAnzeige->cellHint(4, 1), QString("FC Zeppelin"));

        chooseEntry(w.CmbVerein, "TSV Adler");
        testsupport::click(w.btnGesamt);
        QCOMPARE(w.lblText->text(), QString("TSV Adler - alle Spiele"));
        // Six games and the header row. The count includes the old league's game of 05.07.2026.
        QCOMPARE(w.lstAnzeige->rowCount(), 7);
        QCOMPARE(w.lblAnzeige->text(),
                 QString("Spielzeit 2026/2027, alle Staffeln, alle Spiele vom 01.07.2026 bis 30.06.2027."));

        // One plan: its clubs by their name in the plan; the first is chosen.
        chooseEntry(w.cmbStaffel, "Kreispokal");
        QCOMPARE(w.CmbVerein->count(), 2);
        QCOMPARE(w.CmbVerein->currentText(), QString("SV Süd"));
        // Choosing a plan has refilled the club list and moved the choice to SV Süd, so TSV Adler
        // must be chosen again. The button for all games stays pressed through the change.
        chooseEntry(w.CmbVerein, "TSV Adler");
        QCOMPARE(gridZeilen(w.lstAnzeige),
                 QStringList{"Kreispokal|So., 02.08.26|15:00|1|TSV Adler|SV Süd|ausg."});
        QVERIFY(w.lblAnzeige->text().startsWith("Spielzeit 2026/2027, Kreispokal, alle Spiele vom"));

        // The older season: its plan only, and its range.
        chooseEntry(w.cmbSaison, "2025/2026");
        QCOMPARE(w.cmbDatVon->date(), QDate(2025, 7, 1));
        QCOMPARE(w.cmbStaffel->count(), 2);
        QCOMPARE(w.CmbVerein->currentText(), QString("FC Alt"));
        // FC Alt has two games in this plan, but the one of 05.07.2026 lies after the season's
        // last day, 30.06.2026. The game on that last day is still listed.
        QCOMPARE(gridZeilen(w.lstAnzeige), QStringList{"Altliga|Di., 30.06.26|15:00|1|TSV Adler|FC Alt|"});
    }

    void windowDates() {
        TempProgramFolder pf;
        Daten d;
        TPBSpVerein w;
        testsupport::showWindow(&w);
        chooseEntry(w.CmbVerein, "TSV Adler");
        testsupport::click(w.btnAusw);
        // The header and three away games: 05.07., 08.08. and 22.08.
        QCOMPARE(w.lstAnzeige->rowCount(), 4);
        w.cmbDatVon->setFocus();
        // The old date is selected first so that the typed one replaces it.
        w.cmbDatVon->selectAll();
        testsupport::type(w.cmbDatVon, "06.08.2026");
        // Typing alone lists nothing; Enter takes the date, moves on and lists.
        QCOMPARE(w.lstAnzeige->rowCount(), 4);
        testsupport::key(&w, Qt::Key_Return);
        QCOMPARE(w.cmbDatVon->date(), QDate(2026, 8, 6));
        QVERIFY(w.cmbDatBis->hasFocus());
        // Starting from 06.08. the game of 05.07. drops out, which leaves two games and the
        // header.
        QCOMPARE(w.lstAnzeige->rowCount(), 3);
        // "bis" before "von" is corrected to "von".
        w.cmbDatBis->selectAll();
        testsupport::type(w.cmbDatBis, "01.08.2026");
        testsupport::key(&w, Qt::Key_Return);
        QVERIFY(w.cmbSaison->hasFocus());
        QCOMPARE(w.cmbDatBis->date(), QDate(2026, 8, 6));
        // The range has shrunk to the single day 06.08.2026, on which nobody plays. An empty list
        // still has two rows, the header and one blank row, so the row count alone does not show
        // that it is empty; the next check reads the blank cell.
        QCOMPARE(w.lstAnzeige->rowCount(), 2);
        QCOMPARE(w.lstAnzeige->cell(0, 1), QString());
        QVERIFY(w.lblAnzeige->text().endsWith("vom 06.08.2026 bis 06.08.2026."));
    }

    void dateCalendar() {
        TempProgramFolder pf;
        Daten d;
        TPBSpVerein w;
        testsupport::showWindow(&w);
        chooseEntry(w.CmbVerein, "TSV Adler");
        testsupport::click(w.btnAusw);
        QCOMPARE(w.lstAnzeige->rowCount(), 4);
        w.cmbDatVon->showCalendar();
        QWidget* k = w.cmbDatVon->calendarWindow();
        QVERIFY(k && k->isVisible());
        QCOMPARE(k->findChild<QLabel*>("calendarTitle")->text(), QStringLiteral("Datum auswählen"));
        QStringList texte;
        // The four buttons are numbered from 0: a year back, a month back, a month on, a year on.
        for (int i = 0; i < 4; ++i)
            texte << k->findChild<QPushButton*>(QStringLiteral("calendarStep%1").arg(i))->text();
        QCOMPARE(texte, (QStringList{"ein Jahr zurück", "einen Monat zurück", "einen Monat weiter",
                                     "ein Jahr weiter"}));
        auto* monat = k->findChild<QLabel*>("calendarMonth");
        QCOMPARE(monat->text(), QStringLiteral("Juli 2026"));
        // The clicks go July 2026, August 2026, August 2025, August 2026 and back to July 2026, so
        // each button is used once and the page ends where it began.
        testsupport::click(k->findChild<QPushButton*>("calendarStep2"));
        QCOMPARE(monat->text(), QStringLiteral("August 2026"));
        testsupport::click(k->findChild<QPushButton*>("calendarStep0"));
        QCOMPARE(monat->text(), QStringLiteral("August 2025"));
        testsupport::click(k->findChild<QPushButton*>("calendarStep3"));
        testsupport::click(k->findChild<QPushButton*>("calendarStep1"));
        QCOMPARE(monat->text(), QStringLiteral("Juli 2026"));
        // Saturday and Sunday are weekend days of the calendar.
        QCalendarWidget* c = w.cmbDatVon->calendar();
        QCOMPARE(c->firstDayOfWeek(), Qt::Monday);
        QVERIFY(c->weekdayTextFormat(Qt::Saturday).foreground() !=
                c->weekdayTextFormat(Qt::Monday).foreground());
        QVERIFY(c->weekdayTextFormat(Qt::Sunday).foreground() !=
                c->weekdayTextFormat(Qt::Monday).foreground());
        // A day chosen in the calendar is taken and lists again.
        testsupport::clickDate(c, QDate(2026, 8, 6));
        QVERIFY(!k->isVisible());
        QCOMPARE(w.cmbDatVon->text(), QStringLiteral("06.08.2026"));
        // The same outcome as typing 06.08.2026 and pressing Enter: the header and the games of
        // 08.08. and 22.08.
        QCOMPARE(w.lstAnzeige->rowCount(), 3);
    }

    void leagueFilterPanel() {
        TempProgramFolder pf;
        Daten d;
        TPBSpVerein w;
        testsupport::showWindow(&w);
        chooseEntry(w.CmbVerein, "TSV Adler");
        testsupport::click(w.btnGesamt);
        chooseEntry(w.cmbStaffel, "Kreisliga A");
        // Choosing the league refills the clubs and selects the first of them, so TSV Adler has to
        // be chosen a second time.
        chooseEntry(w.CmbVerein, "TSV Adler");
        testsupport::click(w.btnAuswahl);
        QVERIFY(w.PnlLigen->isVisible());
        // Opening the panel sets the plan back to "alle", so the single league chosen before does
        // not restrict the listing along with the marked ones.
        QCOMPARE(w.cmbStaffel->currentText(), QString("alle"));
        for (QWidget* c :
             std::initializer_list<QWidget*>{w.btnDruck, w.btnGesamt, w.btnAuswahl, w.cmbSaison, w.cmbStaffel,
                                             w.CmbVerein, w.cmbDatVon, w.lstAnzeige})
            QVERIFY(!c->isEnabled());
        // The first text of the column is the header and is skipped.
        QCOMPARE(w.G->colTexts(1).mid(1), (QStringList{"Kreisliga A", "Kreispokal"}));
        QVERIFY(w.G->isColHidden(0));
        // A click marks a row, a second click unmarks it.
        testsupport::clickCell(w.G, w.G->indexOf(1, 1));
        testsupport::clickCell(w.G, w.G->indexOf(1, 2));
        // Row 1 was marked by the first click and is unmarked by this one. Only row 2, Kreispokal,
        // stays marked, and the listing below must contain just the cup game.
        testsupport::clickCell(w.G, w.G->indexOf(1, 1));
        QCOMPARE(w.G->cellColor(1, 1), QColor(Qt::white));
        testsupport::click(w.btnPlatzVorschlag);
        QVERIFY(!w.PnlLigen->isVisible());
        QVERIFY(w.cmbStaffel->isEnabled() && w.btnDruck->isEnabled());
        QCOMPARE(gridZeilen(w.lstAnzeige),
                 QStringList{"Kreispokal|So., 02.08.26|15:00|1|TSV Adler|SV Süd|ausg."});
        QCOMPARE(w.lblAnzeige->text(),
                 QString("Spielzeit 2026/2027, alle Spiele vom 01.07.2026 bis 30.06.2027."));
        // The filter holds for one listing only and is empty again afterwards, while the grid and
        // the text above it still show the filtered result.
        QVERIFY(w.ligenFilter().isEmpty());
        // The next listing covers every plan again.
        testsupport::click(w.btnGesamt);
        QCOMPARE(w.lstAnzeige->rowCount(), 7);

        // "auswerten" with nothing marked: no restriction; "schließen" lists nothing new.
        testsupport::click(w.btnAuswahl);
        testsupport::click(w.btnPlatzVorschlag);
        QCOMPARE(w.lstAnzeige->rowCount(), 7);
        testsupport::click(w.btnAuswahl);
        testsupport::click(w.LMDShapeButton1);
        QVERIFY(!w.PnlLigen->isVisible());
        QVERIFY(w.CmbVerein->isEnabled());
    }

    void printFromWindow() {
        TempProgramFolder pf;
        Daten d;
        BerichteVerz = reportTemplateFolder();
        // The runner has to exist before the print button is clicked, as it takes the request and
        // renders the document.
        RenderingRunner runner;
        {
            // The inner block ends the window's life before the last check, which looks at what
            // closing has left on disk.
            TPBSpVerein w;
            testsupport::showWindow(&w);
            chooseEntry(w.CmbVerein, "TSV Adler");
            testsupport::click(w.btnGesamt);
            testsupport::click(w.btnDruck);
            // QCOMPARE leaves the test when it fails, so first() below is not reached with an
            // empty list.
            QCOMPARE(runner.requests.size(), 1);
            const report::Request& r = runner.requests.first();
            QCOMPARE(r.reportName, BerichteVerz + "ZT6_SpV.RPT");
            QCOMPARE(r.windowTitle, QString("Spiele eines Vereins"));
            QVERIFY(r.maximized && r.printSetupButton);
            QVERIFY(!r.main.discardSavedData);
            QCOMPARE(r.main.tables.value(0).path, TempVerz);
            QCOMPARE(r.main.tables.value(0).name, QString("Temp.DB"));
            QCOMPARE(r.formula("Anzeige"),
                     report::Report::quote(
                         "Spielzeit 2026/2027, alle Staffeln, alle Spiele vom 01.07.2026 bis 30.06.2027."));
            // Formula texts carry their own quotation marks, so these are part of the expected
            // value.
            QCOMPARE(r.formula("Spiele"), QString("\"alle Spiele\""));
            QCOMPARE(r.formula("Verein"), QString("\"TSV Adler\""));

            // The scratch table holds the grid's rows with the stored result codes.
            db::Table t(TempVerz, "Temp");
            t.open();
            QCOMPARE(t.fieldNames(), (QStringList{"Bezeichnung", "Datum", "Zeit", "Spieltag", "Verein1",
                                                  "Verein2", "ToreH", "ToreA"}));
            QCOMPARE(t.recordCount(), 6);
            // Records are counted from 0, so 3 is the fourth game by date, the postponed one of
            // 08.08. Its goals field keeps the code -3 and not the text "verl.", which appears
            // only in the rendered document.
            t.moveTo(3);
            QCOMPARE(t.asString("Datum"), QString("Sa., 08.08.26"));
            QCOMPARE(t.asInt("ToreH"), -3);
            t.close();

            const report::Document& doc = runner.docs.first();
            QCOMPARE(doc.pageCount(), 1);
            const QStringList kopf = sectionTexts(doc, "kopf");
            QVERIFY(kopf.contains("TSV Adler"));
            QVERIFY(kopf.contains("Spiele eines Vereins - alle Spiele"));
            QVERIFY(kopf.contains(
                "Spielzeit 2026/2027, alle Staffeln, alle Spiele vom 01.07.2026 bis 30.06.2027."));
            const QStringList spiel = sectionTexts(doc, "spiel");
            // These texts cover every kind of result in the list. The sixth game, against SC Nord,
            // has not been played and has no result text to look for.
            for (const char* s : {"Altliga", "So., 02.08.26", "2 : 1", "verl.", "ausg.", "X : 0", "1 : 1"})
                QVERIFY2(spiel.contains(s), qPrintable(QString(s) + " | " + spiel.join(" | ")));
            QCOMPARE(sectionTexts(doc, "summe"), QStringList{"6 Spiele"});
            QVERIFY(sectionTexts(doc, "fuss").contains("Seite 1 von 1"));
            // Writes the rendered page as a PDF for viewing when the variable names a folder;
            // without it nothing is written and the test checks the same things.
            if (!qEnvironmentVariableIsEmpty("ZELTRA_GRAB_DIR"))
                report::exportPdf(doc, qEnvironmentVariable("ZELTRA_GRAB_DIR") + "/ZT6_SpV.pdf");
            QVERIFY(db::tableExists(TempVerz, "TEMP.DB"));
            w.close();
        }
        // Closing the window deletes the scratch table.
        QVERIFY(!db::tableExists(TempVerz, "TEMP.DB"));
    }

    // The print takes the listed games: a grid that shows them otherwise prints the same rows.
    void printTakesTheListedGames() {
        TempProgramFolder pf;
        Daten d;
        BerichteVerz = reportTemplateFolder();
        RenderingRunner runner;
        TPBSpVerein w;
        testsupport::showWindow(&w);
        chooseEntry(w.CmbVerein, "TSV Adler");
        testsupport::click(w.btnGesamt);
        testsupport::click(w.btnDruck);
        // Changes how the cells are shown between the two prints. If the print read the cells
        // back, the second document would differ from the first.
        testsupport::restyleCells(w.lstAnzeige);
        testsupport::click(w.btnDruck);
        QCOMPARE(runner.docs.size(), 2);
        const QStringList zeilen = testsupport::sectionRows(runner.docs.first(), {"spiel"});
        // The number of rows and the club name are checked before the comparison, since two empty
        // documents would be equal as well.
        QCOMPARE(zeilen.size(), 6);
        QVERIFY2(zeilen.join("\n").contains("TSV Adler"), qPrintable(zeilen.join("\n")));
        QCOMPARE(testsupport::sectionRows(runner.docs.last(), {"spiel"}), zeilen);
        w.close();
    }

    void printRefusals() {
        TempProgramFolder pf;
        Daten d;
        report::RecordingRunner rec;
        TPBSpVerein w;
        testsupport::showWindow(&w);
        // A club without home games: nothing to print.
        BerichteVerz = reportTemplateFolder();
        // The window opens on home games, and SC Nord is the guest in both of its games, on 15.08.
        // and 22.08.
        chooseEntry(w.CmbVerein, "SC Nord");
        QCOMPARE(w.lstAnzeige->cell(0, 1), QString());
        // The expected prompt and its answer must be registered before the click that brings it
        // up.
        testsupport::prompts().expect("Keine Daten vorhanden !", ui::Ok);
        testsupport::click(w.btnDruck);
        QCOMPARE(testsupport::prompts().last().caption, QString("FEHLER"));
        QCOMPARE(testsupport::prompts().last().icon, ui::Icon::Error);
        // A missing template is named.
        QTemporaryDir leer;
        // The report's file name is appended directly to this folder, so the slash at the end is
        // needed.
        BerichteVerz = leer.path() + "/";
        testsupport::prompts().expect("Die Berichtdatei 'ZT6_SPV.RPT' wurde nicht gefunden !", ui::Ok);
        // SC Nord is still chosen and its list is still empty, yet the message is now about the
        // template. The template is therefore looked for before the rows are.
        testsupport::click(w.btnDruck);
        // Neither refusal may get as far as the runner.
        QVERIFY(rec.requests.isEmpty());
        QVERIFY(testsupport::prompts().allAnswered());
    }

    void listingFailureIsReported() {
        TempProgramFolder pf;
        Daten d;
        TPBSpVerein w;
        testsupport::showWindow(&w);
        // The table is removed only after the window is shown, because opening it already lists
        // once.
        db::deleteTable(SpielplanVerz, "Spielplan");
        testsupport::prompts().expect("Es ist ein Fehler ausfgetreten (keine Vereine in den Stammdaten).",
                                      ui::Ok);
        testsupport::click(w.btnGesamt);
        QCOMPARE(testsupport::prompts().last().caption, QString("Spiele eines Vereins"));
        // The header and one row remain. A listing that worked would give three rows, as FC
        // Zeppelin has two games, on 01.08. and 22.08.
        QCOMPARE(w.lstAnzeige->rowCount(), 2);
    }

    void withoutPlans() {
        TempProgramFolder pf;
        TPBSpVerein w;
        testsupport::showWindow(&w);
        // With no plan there is no season and no league to choose, so both boxes are locked. The
        // window still opens, and its grid keeps the header and one row.
        QVERIFY(!w.cmbSaison->isEnabled());
        QVERIFY(!w.cmbStaffel->isEnabled());
        QCOMPARE(w.lstAnzeige->rowCount(), 2);
    }
};

ZELTRA_TEST_MAIN(TestClubGames)
#include "tst_clubgames.moc"
