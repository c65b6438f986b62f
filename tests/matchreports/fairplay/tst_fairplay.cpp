// The fair-play table: club and player counts from the match reports, the categories, both
// directions, the places limit of the print, the window's views and the four prints rendered.
#include "core/globals.h"
#include "matchreports/fairplay/fairplay_logic.h"
#include "matchreports/fairplay/fairplay_window.h"
#include "platform/db/sql.h"
#include "platform/db/table_files.h"
#include "platform/report/render_model.h"
#include "platform/ui/colors.h"
#include "platform/widgets/edits.h"
#include "platform/widgets/grid.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fairplay_fixture.h"
#include "tests/support/fakes.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>

using fairplay::Kategorie;
using testsupport::TempProgramFolder;

// QTest keeps the rows of a data table in QVariants, so the enum needs a meta type before
// addColumn and QFETCH can carry it. The macro has to stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(fairplay::Kategorie)

namespace {

// Turns counted rows into strings that compare in one step, such as "Adam, Anton|TSV Adler|5" with
// the player and "TSV Adler|10" without. Only the value of category k is included, and the order
// of the rows is kept, so a comparison checks sorting as well as counting.
QStringList texte(const QVector<fairplay::Zeile>& z, Kategorie k, bool spieler) {
    QStringList out;
    for (const fairplay::Zeile& x : z)
        out << (spieler ? x.spieler + "|" : QString()) + x.verein + "|" + QString::number(x.wert(k));
    return out;
}

// The visible cells of the grid's data rows.
QStringList sichtbar(widgets::Grid* g) {
    QStringList out;
    // Row 0 holds the column titles, so the data begins at row 1. The same offset applies to the
    // rowCount() checks in the tests, where 2 means a single data row.
    for (int r = 1; r < g->rowCount(); ++r) {
        QStringList z;
        // The grid is addressed column first, then row. Skipping hidden columns lets one helper
        // serve each view: the "Sort" column stays out of the result although cell(7, r) can still
        // read it.
        for (int c = 0; c < g->colCount(); ++c)
            if (!g->isColHidden(c)) z << g->cell(c, r);
        out << z.join("|");
    }
    return out;
}

// Reads back the scratch table a print has filled, one string per row with the fields in the order
// player, club, gelb, gelbrot, rot, Zeit, Punkte, Tore. Sorting by rowid returns the rows in the
// order they were written, which makes the ranking itself part of each comparison.
QStringList tempZeilen() {
    db::Query q({{TempVerz, "Temp"}}, "SELECT * FROM Temp ORDER BY rowid");
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << QStringList{q.asString("Spieler"), q.asString("Verein"), q.asString("gelb"),
                           q.asString("gelbrot"), q.asString("rot"),    q.asString("Zeit"),
                           q.asString("Punkte"),  q.asString("Tore")}
                   .join("|");
    return out;
}

} // namespace

// QTest calls a slot once for each row that the slot of the same name ending in _data adds, and
// once if there is none. The temporary program folder is the first local in each test that opens a
// window, so it is destroyed after the window and the data stays in place as long as the window
// lives.
class TestFairplay : public QObject {
    Q_OBJECT
private slots:
    // A player's whole name (surname 30, first name 20) reaches the print's table uncut.
    void langerSpielernameImDruck() {
        testsupport::TempProgramFolder tmp;
        fairplay::Zeile z;
        // The name comes to 30 + 2 + 20 = 52 characters with the separator. The surname consists
        // of a letter outside ASCII, so a column measured in encoded bytes rather than characters
        // would also show up here.
        z.spieler = QString(30, QChar(0xDC)) + QStringLiteral(", ") + QString(20, QLatin1Char('W'));
        z.verein = QStringLiteral("TSV Adler");
        fairplay::TempSchreiben({z}, true, fairplay::Kategorie::Gelb);
        // value(0) yields an empty string if nothing was written, so the comparison fails cleanly
        // instead of reading past the end of the list.
        QCOMPARE(tempZeilen().value(0).section(QLatin1Char('|'), 0, 0), z.spieler);
    }

    // The expected points follow from gelb 2, gelb-rot 3, rot 5 and Zeit 1. TSV Adler has 2 gelb,
    // 1 rot and 1 Zeit: 4 + 5 + 1 = 10. SV Mitte has 2 gelb and 1 rot: 4 + 5 = 9.
    void vereine_data() {
        QTest::addColumn<Kategorie>("kat");
        QTest::addColumn<bool>("ab");
        QTest::addColumn<QStringList>("erwartet");
        // Every club is listed, also without cards; position 0 and other plans do not count.
        QTest::newRow("Punkte ab") << Kategorie::Punkte << true
                                   << QStringList{"TSV Adler|10", "SV Mitte|9", "FC Zeppelin|3", "SC Nord|2"};
        QTest::newRow("Punkte auf") << Kategorie::Punkte << false
                                    << QStringList{"SC Nord|2", "FC Zeppelin|3", "SV Mitte|9",
                                                   "TSV Adler|10"};
        QTest::newRow("gelb ab") << Kategorie::Gelb << true
                                 << QStringList{"TSV Adler|2", "SV Mitte|2", "SC Nord|1", "FC Zeppelin|0"};
        QTest::newRow("gelb-rot ab") << Kategorie::GelbRot << true
                                     << QStringList{"FC Zeppelin|1", "TSV Adler|0", "SV Mitte|0",
                                                    "SC Nord|0"};
        // Equal values keep their counting order in both directions, so ascending is not simply
        // the descending list reversed: TSV Adler stands before SV Mitte here with 1 each, just as
        // it does under "gelb ab" with 2 each.
        QTest::newRow("rot auf") << Kategorie::Rot << false
                                 << QStringList{"FC Zeppelin|0", "SC Nord|0", "TSV Adler|1", "SV Mitte|1"};
        // The three zeros show the order among equals: FC Zeppelin is club 2, SV Mitte club 3 and
        // SC Nord club 4, so clubs with the same value follow their club number.
        QTest::newRow("Zeit ab") << Kategorie::Zeit << true
                                 << QStringList{"TSV Adler|1", "FC Zeppelin|0", "SV Mitte|0", "SC Nord|0"};
    }
    void vereine() {
        QFETCH(Kategorie, kat);
        QFETCH(bool, ab);
        QFETCH(QStringList, erwartet);
        TempProgramFolder folder;
        const int plan = testsupport::fairplayLiga();
        // This red card belongs to the next plan. If the count did not filter by plan, TSV Adler
        // would reach 2 rot and 15 points instead of 1 and 10.
        testsupport::berichtZeile(plan + 1, 1, 1, 1, {.rot = true});
        QVector<fairplay::Zeile> z = fairplay::VereineZaehlen(plan);
        // Ordnen sorts the vector in place, which is why z is not const here, whereas the players'
        // test takes a new list from SpielerAuswahl.
        fairplay::Ordnen(z, kat, ab);
        QCOMPARE(texte(z, kat, false), erwartet);
    }

    // The column "verein" is the club's number within the plan, and 0 selects all clubs. With a
    // club chosen, only what a player collected for that club counts: Engel appears under SC Nord
    // with the one gelb he got there.
    void spieler_data() {
        QTest::addColumn<int>("verein");
        QTest::addColumn<Kategorie>("kat");
        QTest::addColumn<bool>("ab");
        QTest::addColumn<QStringList>("erwartet");
        // A player with goals but no card is not in the points list; the unregistered player is
        // nowhere; Engel has one row per club he played for, under "alle Vereine" as under the filter.
        QTest::newRow("alle Punkte ab")
            << 0 << Kategorie::Punkte << true
            << QStringList{"Adam, Anton|TSV Adler|5", "Bauer, Bernd|TSV Adler|5",
                           "Christ, Carl|FC Zeppelin|3", "Engel, Emil|SV Mitte|2", "Engel, Emil|SC Nord|2"};
        QTest::newRow("alle Punkte auf")
            << 0 << Kategorie::Punkte << false
            << QStringList{"Engel, Emil|SV Mitte|2", "Engel, Emil|SC Nord|2", "Christ, Carl|FC Zeppelin|3",
                           "Adam, Anton|TSV Adler|5", "Bauer, Bernd|TSV Adler|5"};
        // SV Mitte also has a red card in the club table, yet no player of that club is listed
        // here. Cards of somebody without a register entry count for the club but produce no
        // player row, so the two views need not add up to the same totals.
        QTest::newRow("alle rot") << 0 << Kategorie::Rot << true << QStringList{"Bauer, Bernd|TSV Adler|1"};
        QTest::newRow("alle Zeit") << 0 << Kategorie::Zeit << true << QStringList{"Adam, Anton|TSV Adler|1"};
        // Goals bring in players the points list leaves out, such as Dorn, who has 3 goals and no
        // card. He has a surname only, and his name is then written without a comma.
        QTest::newRow("alle Tore") << 0 << Kategorie::Tore << true
                                   << QStringList{"Dorn|FC Zeppelin|3", "Bauer, Bernd|TSV Adler|1"};
        QTest::newRow("Nord gelb") << 4 << Kategorie::Gelb << true << QStringList{"Engel, Emil|SC Nord|1"};
        QTest::newRow("Zeppelin gelb-rot")
            << 2 << Kategorie::GelbRot << false << QStringList{"Christ, Carl|FC Zeppelin|1"};
        // The selection itself returns an empty list. The zero row that the window shows in this
        // case is not part of the counting result.
        QTest::newRow("Nord rot leer") << 4 << Kategorie::Rot << true << QStringList{};
    }
    void spieler() {
        QFETCH(int, verein);
        QFETCH(Kategorie, kat);
        QFETCH(bool, ab);
        QFETCH(QStringList, erwartet);
        TempProgramFolder folder;
        const int plan = testsupport::fairplayLiga();
        // Two steps: SpielerZaehlen collects the figures per player and club, then SpielerAuswahl
        // keeps the rows that belong to the category and sorts them. Both get their limits as
        // arguments, so no window is needed.
        const QVector<fairplay::Zeile> z =
            fairplay::SpielerAuswahl(fairplay::SpielerZaehlen(plan, verein), kat, ab);
        QCOMPARE(texte(z, kat, true), erwartet);
    }

    // A player with two register entries is named by his first entry that has a name, as the
    // rankings name him, and counted once per club whichever entry names him.
    void spielerMitZweiRegistereintraegen_data() {
        QTest::addColumn<int>("verein");
        QTest::addColumn<QString>("ersterName");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("erster Eintrag ohne Namen, alle Vereine") << 0 << "" << "Graf, Gero|SV Mitte|2";
        QTest::newRow("erster Eintrag ohne Namen, Verein gewählt") << 3 << "" << "Graf, Gero|SV Mitte|2";
        QTest::newRow("zwei Namen: der erste gilt") << 0 << "Grafe" << "Grafe, Gero|SV Mitte|2";
        QTest::newRow("zwei Namen, Verein gewählt") << 3 << "Grafe" << "Grafe, Gero|SV Mitte|2";
    }
    void spielerMitZweiRegistereintraegen() {
        QFETCH(int, verein);
        QFETCH(QString, ersterName);
        QFETCH(QString, erwartet);
        TempProgramFolder folder;
        const int plan = testsupport::fairplayLiga();
        // Both register entries below carry this one number, which is what makes them the same
        // person. The report line refers to the number too, not to either of the names.
        const int graf = testsupport::masterPlayer(AktVereinListe[3].StammNr, "Graf", "Gero");
        // The order of the list matters, because the entry appended first is the one that should
        // give the name. With an empty first name the second entry has to step in, and the first
        // name is left empty along with it.
        for (const QString& name : {ersterName, QStringLiteral("Graf")})
            testsupport::appendRow(SpielplanVerz, "StSpieler",
                                   {{"PlanID", plan},
                                    {"StammNr", graf},
                                    {"VereinStamm", AktVereinListe[3].StammNr},
                                    {"VereinStaff", 3},
                                    {"Name", name},
                                    {"Vorname", name.isEmpty() ? QString() : QStringLiteral("Gero")},
                                    {"Aktiv", true}});
        // One gelb gives 2 points. If the count were joined to both register entries, the player
        // would show 4 points or appear in two rows, and either would break the comparison below.
        testsupport::berichtZeile(plan, 1, graf, 3, {.gelb = true});
        const QVector<fairplay::Zeile> z =
            fairplay::SpielerAuswahl(fairplay::SpielerZaehlen(plan, verein), Kategorie::Punkte, true);
        QStringList graefe;
        // The league's other players are in the list as well. Filtering by first name finds the
        // player under "Graf" and "Grafe" alike, and a second row for him would make the list
        // longer than expected.
        for (const QString& t : texte(z, Kategorie::Punkte, true))
            if (t.contains("Gero")) graefe << t;
        QCOMPARE(graefe, QStringList{erwartet});
    }

    // The key is the number plus 100000, so keys up to 199999 have six digits. As plain text "10"
    // would sort before "9", whereas "100010" sorts after "100009".
    void sortSchluessel() {
        // Text order of the keys is numeric order: 10 ranks above 9.
        QCOMPARE(fairplay::SortSchluessel(9), QString("100009"));
        QVERIFY(fairplay::SortSchluessel(10) > fairplay::SortSchluessel(9));
    }

    void fensterVereine() {
        TempProgramFolder folder;
        testsupport::fairplayLiga();
        TFairplayStart w;
        QCOMPARE(w.windowTitle(), QString("Fairplay - Tabelle"));
        QCOMPARE(w.Panel9->text(), QString("Kreisliga A"));
        // Goals, the club choice and the number of places belong to the players view, so these
        // controls are disabled while the window starts with the clubs.
        QVERIFY(!w.btnTore->isEnabled());
        QVERIFY(!w.ComboBox1->isEnabled());
        QVERIFY(!w.EditN1->isEnabled());
        QCOMPARE(w.G->rowTexts(0),
                 (QStringList{"", "Verein", "gelb", "gelb-rot", "rot", "Zeit", "Punkte", "Sort"}));
        QCOMPARE(sichtbar(w.G), (QStringList{"1|TSV Adler|2|0|1|1|10", "2|SV Mitte|2|0|1|0|9",
                                             "3|FC Zeppelin|0|1|0|0|3", "4|SC Nord|1|0|0|0|2"}));
        // The hidden last column holds the sort key of the chosen category, here 10 points as
        // "100010".
        QCOMPARE(w.G->cell(7, 1), QString("100010"));
        // Yellow marks the column the table is sorted by. In the clubs view column 6 is "Punkte"
        // and column 2 "gelb", and after the click on btnRot the mark moves to column 4.
        QCOMPARE(w.G->cellColor(6, 1), ui::color(ui::clYellow));
        QVERIFY(w.G->cellColor(2, 1) != ui::color(ui::clYellow));
        testsupport::click(w.btnAuf);
        QCOMPARE(w.G->cell(1, 1), QString("SC Nord"));
        // Changing the category among the cards keeps the direction. Ascending by rot gives FC
        // Zeppelin 0, SC Nord 0, TSV Adler 1, SV Mitte 1, so SV Mitte is found in row 4.
        testsupport::click(w.btnRot);
        QVERIFY(w.btnAuf->isChecked());
        QCOMPARE(w.G->cellColor(4, 1), ui::color(ui::clYellow));
        QCOMPARE(w.G->cell(1, 4), QString("SV Mitte"));
    }

    void fensterSpieler() {
        TempProgramFolder folder;
        testsupport::fairplayLiga();
        TFairplayStart w;
        testsupport::click(w.btnSpieler);
        QVERIFY(w.btnTore->isEnabled());
        QVERIFY(w.btnPunkte->isChecked());
        // The players view has one more column than the clubs view, so each figure moves one to
        // the right: "Verein" is column 2, "Punkte" column 7 and "Tore" column 8, which stays
        // hidden here.
        QCOMPARE(sichtbar(w.G).first(), QString("1|Adam, Anton|TSV Adler|2|0|0|1|5"));
        // The mask drops the vertical part of the alignment, which would otherwise make the
        // comparison fail.
        QCOMPARE(w.G->cellAlignment(2, 1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        // Ascending is set first so that the switch to descending, made by choosing the goals, can
        // be seen at all.
        testsupport::click(w.btnAuf);
        testsupport::click(w.btnTore);
        // Choosing the goals switches to descending and shows the value column only.
        QVERIFY(w.btnAb->isChecked());
        QCOMPARE(w.G->cell(8, 0), QString("Tore"));
        QCOMPARE(sichtbar(w.G), (QStringList{"1|Dorn|FC Zeppelin|3", "2|Bauer, Bernd|TSV Adler|1"}));
        testsupport::click(w.btnAuf);
        QCOMPARE(sichtbar(w.G), (QStringList{"1|Bauer, Bernd|TSV Adler|1", "2|Dorn|FC Zeppelin|3"}));
        testsupport::chooseEntry(w.ComboBox1, "SC Nord");
        testsupport::click(w.btnRot);
        // Nobody of SC Nord has a red card: the single zero row.
        QCOMPARE(sichtbar(w.G), QStringList{"|||0"});
        // One title row and one data row. The data row has no rank, since nobody is placed.
        QCOMPARE(w.G->rowCount(), 2);
        QCOMPARE(w.G->cell(0, 1), QString());
    }

    void druckVereine() {
        TempProgramFolder folder;
        testsupport::fairplayLiga();
        BerichteVerz = testsupport::reportTemplateFolder();
        TFairplayStart w;
        // The runner takes the place of the real print output: it keeps each request and the
        // rendered document, so the tests can look at both. It has to exist before the print
        // button is clicked.
        testsupport::RenderingRunner rr;
        testsupport::click(w.btnDrucken);
        QCOMPARE(rr.requests.size(), 1);
        // This reference points into the runner's list, so everything about the first print is
        // checked before the second click adds another request.
        const report::Request& r = rr.requests.first();
        QCOMPARE(r.reportName, BerichteVerz + "ZT6_FpVerPkt.RPT");
        QCOMPARE(r.windowTitle, QString("Fairplay-Tabelle Vereine"));
        QVERIFY(r.maximized && r.printSetupButton);
        QCOMPARE(r.main.tables.value(0).path, TempVerz);
        QCOMPARE(r.main.tables.value(0).name, QString("TEMP.DB"));
        // Text formulas are passed as quoted literals, so the quotation marks are part of the
        // value. "Anzeige" further down is a bare number.
        QCOMPARE(r.formula("Staffel"), QString("\"Kreisliga A\""));
        QCOMPARE(r.formula("Saison"), QString("\"Spielzeit 2026/2027\""));
        QCOMPARE(r.formula("PktRot"), QString("\"5\""));
        QVERIFY(r.formula("Anzeige").isEmpty());
        // In the club print the first and last fields stay empty, because clubs have neither a
        // player name nor a goals value. The rows stand in the order shown in the window.
        QCOMPARE(tempZeilen(), (QStringList{"|TSV Adler|2|0|1|1|10|", "|SV Mitte|2|0|1|0|9|",
                                            "|FC Zeppelin|0|1|0|0|3|", "|SC Nord|1|0|0|0|2|"}));
        const QStringList zeilen = testsupport::sectionTexts(rr.docs.first(), "zeile");
        QCOMPARE(zeilen.mid(0, 7), (QStringList{"1.", "TSV Adler", "2", "0", "1", "1", "10"}));
        QVERIFY(testsupport::sectionTexts(rr.docs.first(), "kopf").join(" ").contains("rot 5 Pkt."));

        testsupport::click(w.btnZeit);
        testsupport::click(w.btnDrucken);
        // Sorting by points uses a template with all the figures, any other club category one with
        // a single value column. "Anzeige" tells that second template which category to show, and
        // 3 stands for Zeit.
        QCOMPARE(rr.requests.last().reportName, BerichteVerz + "ZT6_FpVereine.RPT");
        QCOMPARE(rr.requests.last().formula("Anzeige"), QString("3"));
        QVERIFY(testsupport::sectionTexts(rr.docs.last(), "spalten").contains("Zeitstrafen"));
        QCOMPARE(testsupport::sectionTexts(rr.docs.last(), "zeile").mid(0, 3),
                 (QStringList{"1.", "TSV Adler", "1"}));

        // Closing deletes the scratch table.
        testsupport::showWindow(&w);
        testsupport::closeByTitleBar(&w);
        QVERIFY(!db::tableExists(TempVerz, "Temp.DB"));
    }

    // The number of places is typed; an empty field prints every place, "0" is refused.
    void druckSpieler_data() {
        QTest::addColumn<QString>("plaetze");
        QTest::addColumn<int>("zeilen");
        QTest::newRow("2 Plätze") << "2" << 2;
        QTest::newRow("50 Plätze") << "50" << 5;
        QTest::newRow("leer: alle") << "" << 5;
        QTest::newRow("0 Plätze") << "0" << -1;
    }
    void druckSpieler() {
        QFETCH(QString, plaetze);
        QFETCH(int, zeilen);
        TempProgramFolder folder;
        testsupport::fairplayLiga();
        BerichteVerz = testsupport::reportTemplateFolder();
        TFairplayStart w;
        testsupport::showWindow(&w);
        // The field for the places is disabled in the clubs view, so the players view has to be
        // opened before anything can be typed.
        testsupport::click(w.btnSpieler);
        w.EditN1->setFocus();
        w.EditN1->selectAll();
        // Deleting the selected text first leaves the field really empty, which the row "leer:
        // alle" depends on because it types nothing afterwards.
        QTest::keyClick(w.EditN1, Qt::Key_Backspace);
        testsupport::type(w.EditN1, plaetze);
        QCOMPARE(w.EditN1->text(), plaetze);
        testsupport::RenderingRunner rr;
        // The expected message is announced before the click, since the answer must be ready when
        // the dialog comes up during the click.
        if (zeilen < 0) testsupport::prompts().expect("mindestens 1", ui::Ok);
        testsupport::click(w.btnDrucken);
        if (zeilen < 0) {
            QCOMPARE(testsupport::prompts().last().text,
                     QString("Die Zahl der Plätze muss mindestens 1 sein.\nGeben Sie ein, wie viele Plätze "
                             "gedruckt werden sollen, oder lassen Sie das Feld leer, um alle zu drucken."));
            QCOMPARE(testsupport::prompts().last().caption, QString("Fairplay - Tabelle"));
            QCOMPARE(testsupport::prompts().last().icon, ui::Icon::Warning);
            QVERIFY(rr.requests.isEmpty());
            return;
        }
        QCOMPARE(rr.requests.first().reportName, BerichteVerz + "ZT6_FpSpPkt.RPT");
        QCOMPARE(rr.requests.first().formula("Verein"), QString("\"\""));
        QCOMPARE(tempZeilen().size(), zeilen);
        // In the players' print the last field carries the value of the chosen category and not
        // necessarily goals: Adam has no goals, and the 5 there repeats his points.
        QCOMPARE(tempZeilen().first(), QString("Adam, Anton|TSV Adler|2|0|0|1|5|5"));
        // A printed row contains its club name once, so adding up the four clubs gives the number
        // of rows. For 2 places that is TSV Adler twice, for all places 2 + 1 + 1 + 1 = 5.
        QCOMPARE(testsupport::sectionTexts(rr.docs.first(), "zeile").count("TSV Adler") +
                     testsupport::sectionTexts(rr.docs.first(), "zeile").count("FC Zeppelin") +
                     testsupport::sectionTexts(rr.docs.first(), "zeile").count("SV Mitte") +
                     testsupport::sectionTexts(rr.docs.first(), "zeile").count("SC Nord"),
                 zeilen);
    }

    // An empty player list prints its single zero row, as it shows it.
    void druckNullzeile() {
        TempProgramFolder folder;
        testsupport::fairplayLiga();
        BerichteVerz = testsupport::reportTemplateFolder();
        TFairplayStart w;
        testsupport::click(w.btnSpieler);
        testsupport::chooseEntry(w.ComboBox1, "SC Nord");
        testsupport::click(w.btnRot);
        QCOMPARE(w.G->rowCount(), 2);
        QCOMPARE(w.G->cell(1, 1), QString());
        testsupport::RenderingRunner rr;
        testsupport::click(w.btnDrucken);
        // Name and club are empty and all six figures are 0. The print numbers this row "1."
        // although the grid shows no rank for it.
        QCOMPARE(tempZeilen(), QStringList{"||0|0|0|0|0|0"});
        QCOMPARE(testsupport::sectionTexts(rr.docs.first(), "zeile").first(), QString("1."));
    }

    // Counts and points above 999 reach the print whole.
    void grosseZahlenImDruck_data() {
        QTest::addColumn<bool>("spieler");
        QTest::newRow("Vereine") << false;
        QTest::newRow("Spieler") << true;
    }
    // Calls Drucken directly with a made-up row, because the league of the other tests holds only
    // small counts. The same row goes through the club print and the players' print.
    void grosseZahlenImDruck() {
        QFETCH(bool, spieler);
        TempProgramFolder folder;
        testsupport::fairplayLiga();
        BerichteVerz = testsupport::reportTemplateFolder();
        fairplay::Zeile z;
        z.spieler = "Adam, Anton";
        z.verein = "TSV Adler";
        z.gelb = 1005;
        z.gelbRot = 2000;
        z.rot = 999;
        z.zeit = 12345;
        fairplay::DruckAngaben a;
        a.spielerAnsicht = spieler;
        a.staffel = "Kreisliga A";
        testsupport::RenderingRunner rr;
        QVERIFY(fairplay::Drucken(ui::asker(), {z}, a));
        const QString punkte = QString::number(z.punkte());
        // 1005 x 2 + 2000 x 3 + 999 x 5 + 12345 = 2010 + 6000 + 4995 + 12345 = 25350.
        QCOMPARE(punkte, QString("25350"));
        // Fields 2 to 6 are the four counts and the points. The name and the last field are left
        // out because they depend on the view.
        QCOMPARE(tempZeilen().first().section('|', 2, 6), "1005|2000|999|12345|" + punkte);
        const QStringList zeile = testsupport::sectionTexts(rr.docs.first(), "zeile");
        for (const QString& t : {QString("1005"), QString("2000"), QString("12345"), punkte})
            QVERIFY2(zeile.contains(t), qPrintable(zeile.join(" | ")));
        // Each figure stays inside its column: the figures do not overlap.
        QList<QRectF> felder;
        for (const report::RenderItem& it : rr.docs.first().pages[0].items)
            if (it.kind == report::RenderItem::Text &&
                QStringList{"1005", "2000", "999", "12345", punkte}.contains(it.text)) {
                // The text is measured with the font enlarged by 100 and the result divided by the
                // same 100, which brings it back to the unit of the item's rectangle with less
                // rounding.
                const double breite =
                    QFontMetricsF(report::qtFont(it.font, 100)).horizontalAdvance(it.text) / 100.0;
                QVERIFY2(breite <= it.rect.width(), qPrintable(it.text));
                felder << it.rect;
            }
        // The five figures are all different, so exactly five hits mean that each was printed once
        // on the first page. Without this check a missing figure would pass the overlap test
        // unnoticed.
        QCOMPARE(felder.size(), 5);
        // Compares each pair once. Rectangles that merely touch do not count as intersecting, so
        // columns may lie directly side by side.
        for (int i = 0; i < felder.size(); ++i)
            for (int j = i + 1; j < felder.size(); ++j)
                QVERIFY(!felder[i].intersects(felder[j]));
    }

    void druckSpielerKategorie() {
        TempProgramFolder folder;
        testsupport::fairplayLiga();
        BerichteVerz = testsupport::reportTemplateFolder();
        TFairplayStart w;
        testsupport::click(w.btnSpieler);
        testsupport::chooseEntry(w.ComboBox1, "FC Zeppelin");
        testsupport::click(w.btnTore);
        testsupport::RenderingRunner rr;
        testsupport::click(w.btnDrucken);
        const report::Request& r = rr.requests.first();
        QCOMPARE(r.reportName, BerichteVerz + "ZT6_FpSpieler.RPT");
        // Goals are the one category here that leaves "Anzeige" empty, and the heading then reads
        // "Torschützen". The chosen club goes to the print as a formula and appears in the header.
        QVERIFY(r.formula("Anzeige").isEmpty());
        QCOMPARE(r.formula("Verein"), QString("\"FC Zeppelin\""));
        QCOMPARE(tempZeilen(), QStringList{"Dorn|FC Zeppelin|0|0|0|0|0|3"});
        const QStringList kopf = testsupport::sectionTexts(rr.docs.first(), "kopf");
        QVERIFY(kopf.contains("Torschützen"));
        QVERIFY(kopf.contains("FC Zeppelin"));
        QCOMPARE(testsupport::sectionTexts(rr.docs.first(), "zeile"),
                 (QStringList{"1.", "Dorn", "FC Zeppelin", "3"}));
    }

    void vorlageFehlt() {
        TempProgramFolder folder;
        testsupport::fairplayLiga();
        QTemporaryDir leer;
        // The report name is appended directly to this path, so it needs the trailing slash. The
        // folder is deleted at the end of the test, and the other tests that print set
        // BerichteVerz themselves.
        BerichteVerz = leer.path() + "/";
        TFairplayStart w;
        testsupport::RenderingRunner rr;
        testsupport::prompts().expect("konnte nicht gefunden werden", ui::Ok);
        testsupport::click(w.btnDrucken);
        QCOMPARE(testsupport::prompts().last().text,
                 "Die Bericht-Datei " + BerichteVerz + "ZT6_FpVerPkt.RPT konnte nicht gefunden werden !");
        QCOMPARE(testsupport::prompts().last().caption, QString("Bericht-Datei nicht gefunden"));
        QCOMPARE(testsupport::prompts().last().icon, ui::Icon::Error);
        // The template is looked for before anything is handed to the runner, so a failed print
        // leaves no request behind.
        QVERIFY(rr.requests.isEmpty());
    }

    // At 1024 x 768 and at the window's smallest size the players view shows every column up to
    // "Punkte" beside the scroll bar, and a line tells where the quick entries count.
    void spielerBei1024_data() {
        QTest::addColumn<QSize>("groesse");
        QTest::newRow("1024 x 768") << QSize(1024, 768);
        QTest::newRow("kleinste Größe") << QSize();
    }
    void spielerBei1024() {
        QFETCH(QSize, groesse);
        TempProgramFolder folder;
        testsupport::fairplayLiga();
        TFairplayStart w;
        // An invalid QSize in the data table stands for the window's own minimum size, so the test
        // follows if that minimum changes.
        w.resize(groesse.isValid() ? groesse : w.minimumSize());
        testsupport::showWindow(&w);
        testsupport::click(w.btnSpieler);
        QCOMPARE(w.G->cell(7, 0), QString("Punkte"));
        // Column 7 is the last one shown in this view. If its right edge fits, the columns before
        // it fit as well.
        const QRect punkte = w.G->visualRect(w.G->indexOf(7, 1));
        // Room is left for the vertical scroll bar of a long list.
        const int platz = w.G->viewport()->width() - w.G->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        QVERIFY2(punkte.left() >= 0 && punkte.right() < platz,
                 qPrintable(QStringLiteral("%1 > %2").arg(punkte.right()).arg(platz)));
        QCOMPARE(w.G->horizontalScrollBar()->maximum(), 0); // nothing to scroll to
        QVERIFY(w.lblKurzeingabe->isVisible());
        QCOMPARE(w.lblKurzeingabe->text(),
                 QString("Die Kurzeingabe Vereine zählt nur in ihrer eigenen Rangliste und deren Druck, "
                         "nicht in dieser Tabelle."));
    }

    void kurzeingabeOeffnen() {
        TempProgramFolder folder;
        testsupport::fairplayLiga();
        TFairplayStart w;
        // btnVereine opens the quick entry window, while the button that switches the table back
        // to the clubs is btnVerein.
        testsupport::click(w.btnVereine);
        QCOMPARE(testsupport::runner().opened(), QStringList{"TFairplayKurz"});
    }

    // Checks nothing and is skipped unless the environment variable names a folder. It then saves
    // pictures of both views and sends four prints to the PDF runner, for a person to look at.
    void grab() {
        const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR");
        if (dir.isEmpty()) QSKIP("only for looking at the windows");
        TempProgramFolder folder;
        testsupport::fairplayLiga();
        BerichteVerz = testsupport::reportTemplateFolder();
        TFairplayStart w;
        w.resize(900, 600);
        testsupport::showWindow(&w);
        w.grab().save(dir + "/fairplay_vereine.png");
        testsupport::click(w.btnSpieler);
        w.grab().save(dir + "/fairplay_spieler.png");
        report::PdfRunner pdf(dir, false);
        report::setRunner(&pdf);
        testsupport::click(w.btnDrucken);
        testsupport::click(w.btnTore);
        testsupport::click(w.btnDrucken);
        testsupport::click(w.btnVerein);
        testsupport::click(w.btnDrucken);
        testsupport::click(w.btnGelb);
        testsupport::click(w.btnDrucken);
        // The PDF runner is a local object, so it is unregistered before it goes out of scope.
        // Otherwise the report module would keep a pointer to a destroyed runner.
        report::setRunner(nullptr);
    }
};

ZELTRA_TEST_MAIN(TestFairplay)
#include "tst_fairplay.moc"
