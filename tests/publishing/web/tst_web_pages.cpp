// Whole pages from a small league, a cup and match reports: the file as written, the order of the
// blocks with make-up games, "nur Tabelle", the range check, and the scorer lists.
#include "core/globals.h"
#include "core/settings/settings.h"
#include "platform/db/sql.h"
#include "platform/text/cp1252.h"
#include "platform/text/file_names.h"
#include "publishing/web/inet_logic.h"
#include "publishing/web/page_build.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"
#include "tests/support/web_fixture.h"

#include <QDate>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <csignal>
#include <sys/resource.h>

using testsupport::TempProgramFolder;

namespace {

// Reads one competition from the database into a fresh Wettbewerb. The first field of the key
// stays empty in these tests; the type is "S3D" for the league and "P3D" for the cup. Tests that
// move a game or add reports do so before this call, so that what is loaded already reflects the
// change.
web::Wettbewerb laden(int plan, const QString& typ) {
    web::Wettbewerb w;
    web::DetailsLaden({QString(), plan, typ}, w);
    return w;
}

// Options shared by the tests, which then set only the fields they are about. The name holds "<",
// ">", "&" and an umlaut, so every page built from it also shows the escaping: the heading must
// read "Kreisliga &lt;Nord&gt; &amp; Süd". Heute is fixed because it ends up in the CREATED and
// CHANGED lines as 20260820; the real date would make the expected file differ from day to day.
web::Seitenoptionen optionen() {
    web::Seitenoptionen o;
    o.Name = QStringLiteral("Kreisliga <Nord> & Süd");
    o.Spielzeit = QStringLiteral("2026/2027");
    o.Heute = QDate(2026, 8, 20);
    o.Adresse = QStringLiteral("http://www.zeltra.de");
    return o;
}

// The titles of the blocks in page order.
QStringList titel(const QStringList& zeilen) {
    // The quotes are optional because the pages write both class="SpT" and class=F. The page's own
    // title bar has class "T" and does not match. The capture ends at the next tag, so the footer
    // yields "erstellt mit " with its trailing blank, and the expected lists must keep that blank.
    static const QRegularExpression re(QStringLiteral("class=\"?(?:SpT|TT|F)\"?>([^<]*)<"));
    QStringList out;
    for (const QString& z : zeilen)
        if (const auto m = re.match(z); m.hasMatch()) out << m.captured(1);
    return out;
}

// Gives the postponed game of a plan a new date. The game is found by its home score of -3 and not
// by a game number, so each such row of the plan is changed; the tests count on there being one.
void neuAngesetzt(int plan, const QDate& d) {
    db::execSql({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("UPDATE Spielplan SET DatumAngesetzt = ? WHERE PlanID = ? AND ToreV1 = -3"), {d, plan});
}

// The scorer rows as "rank|player|club|numbers".
QStringList scorerZeilen(const QStringList& zeilen, int zahlen) {
    // Rebuilds the scorer rows from the page's lines. A row begins at a right-aligned cell that
    // contains ".&nbsp", which is the rank; the cells after it must follow on consecutive lines,
    // one cell to a line.
    QStringList out;
    for (int i = 0; i < zeilen.size(); ++i) {
        if (!zeilen[i].startsWith(QStringLiteral("<td><p class=SpDr>")) || !zeilen[i].contains(QStringLiteral(".&nbsp")))
            continue;
        QStringList teile;
        // Three fixed cells, rank, player and club, and then the number cells: one for the goals
        // list, three for the points list.
        for (int k = 0; k < 3 + zahlen; ++k) {
            QString c = zeilen[i + k];
            // Only real tags are removed. Escaped characters stay as they are, which is why the
            // expected rows contain "FC &lt;Blau&gt; &amp; Weiß". The pages write "&nbsp" without
            // a semicolon, so it is removed in that form and "1.&nbsp" becomes "1.".
            c.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            c.remove(QStringLiteral("&nbsp"));
            teile << c;
        }
        out << teile.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

// Qt Test runs each private slot as a test, with init before and cleanup after it. A slot ending
// in _data supplies the rows for the slot of the same name, and init and cleanup then run around
// every single row, so no row sees a date or a report that another one changed.
class TestWebPages : public QObject {
    Q_OBJECT
private slots:
    // The folder has to exist before the settings are loaded and the league is created. Since
    // cleanup has already emptied m_folder, the previous folder is gone by now; reset alone would
    // construct the new one first and destroy the old one afterwards.
    void init() {
        m_folder.reset(new TempProgramFolder());
        IniLaden();
        m_liga = testsupport::webLiga();
    }
    // Also runs after a failed check, so the temporary folder does not outlive its test.
    void cleanup() { m_folder.reset(); }

    // A fixtures page of one match day, as the file holds it.
    void fixturesPageFile() {
        // A global setting, not a page option. It has to be set before the page is built, since it
        // becomes the background attribute of the body line.
        HTMLBildHG = QStringLiteral("Rasen.jpg");
        const web::Wettbewerb w = laden(m_liga.plan, QStringLiteral("S3D"));
        web::Seitenoptionen o = optionen();
        o.Art = 1;
        // A range of one day, so exactly one block of games is expected. Day 3 is not played yet,
        // which is why the result cells hold only "&nbsp".
        o.Von = o.Bis = 3;
        const web::Bauergebnis e = web::SeiteBauen(w, o);
        QVERIFY(e.ok);
        QVERIFY(web::SeiteSchreiben(e.zeilen));
        QFile f(text::lookup(HTMLVerz, QStringLiteral("ABC.HTML")));
        // Opened without the Text flag, so that line ends are not translated and the "\r\n" of the
        // file can be compared.
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The page declares windows-1252, so the expected text is converted to that code page: the
        // "ü" in "Süd" is one byte in the file, not the two of UTF-8. Every line, the last one
        // included, ends in "\r\n". The date in CREATED and CHANGED comes from the options, while
        // the time part is the constant 12000000.
        const QByteArray erwartet = text::toCp1252(QStringLiteral(
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
            "<HTML>\r\n"
            "<HEAD>\r\n"
            "  <META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=\"text/html; charset=windows-1252\">\r\n"
            "  <TITLE>Spielplan</TITLE>\r\n"
            "  <META NAME=\"GENERATOR\" CONTENT=\"ZELTRA 6.0\">\r\n"
            "  <META NAME=\"CREATED\" CONTENT=\"20260820;12000000\">\r\n"
            "  <META NAME=\"CHANGED\" CONTENT=\"20260820;12000000\">\r\n"
            "  <META HTTP-EQUIV=\"EXPIRES\" CONTENT=\"0\">\r\n"
            "  <STYLE>\r\n"
            "    P.T {text-align: center; font-size: 10pt; font-weight: bold; font-family: Verdana, Arial; "
            "color: #FFFFFF}\r\n"
            "    P.SpT {text-align: center; font-size: 8pt; font-weight: bold; font-family: Verdana, Arial; "
            "color: #000000}\r\n"
            "    P.SpSpc {text-align: center; font-size: 8pt; font-weight: bold; font-family: Verdana, "
            "Arial; color: #000000}\r\n"
            "    P.SpSpl {text-align: left; font-size: 8pt; font-weight: bold; font-family: Verdana, Arial; "
            "color: #000000}\r\n"
            "    P.SpSpr {text-align: right; font-size: 8pt; font-weight: bold; font-family: Verdana, Arial; "
            "color: #000000}\r\n"
            "    P.SpDc {text-align: center; font-size: 8pt; font-weight: normal; font-family: Verdana, "
            "Arial; color: #000000}\r\n"
            "    P.SpDl {text-align: left; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; "
            "color: #000000}\r\n"
            "    P.SpDr {text-align: right; font-size: 8pt; font-weight: normal; font-family: Verdana, "
            "Arial; color: #000000}\r\n"
            "    P.TT {text-align: center; font-size: 8pt; font-weight: bold; font-family: Verdana, Arial; "
            "color: #000000}\r\n"
            "    P.TSpl {text-align: left; font-size: 8pt; font-weight: bold; font-family: Verdana, Arial; "
            "color: #000000}\r\n"
            "    P.TSpc {text-align: center; font-size: 8pt; font-weight: bold; font-family: Verdana, Arial; "
            "color: #000000}\r\n"
            "    P.TSpr {text-align: right; font-size: 8pt; font-weight: bold; font-family: Verdana, Arial; "
            "color: #000000}\r\n"
            "    P.TDl {text-align: left; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; "
            "color: #000000}\r\n"
            "    P.TDc {text-align: center; font-size: 8pt; font-weight: normal; font-family: Verdana, "
            "Arial; color: #000000}\r\n"
            "    P.TDr {text-align: right; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; "
            "color: #000000}\r\n"
            "    P.TAufDl {text-align: left; font-size: 8pt; font-weight: normal; font-family: Verdana, "
            "Arial; color: #000000}\r\n"
            "    P.TAufDc {text-align: center; font-size: 8pt; font-weight: normal; font-family: Verdana, "
            "Arial; color: #000000}\r\n"
            "    P.TAufDr {text-align: right; font-size: 8pt; font-weight: normal; font-family: Verdana, "
            "Arial; color: #000000}\r\n"
            "    P.TAbDl {text-align: left; font-size: 8pt; font-weight: normal; font-family: Verdana, "
            "Arial; color: #000000}\r\n"
            "    P.TAbDc {text-align: center; font-size: 8pt; font-weight: normal; font-family: Verdana, "
            "Arial; color: #000000}\r\n"
            "    P.TAbDr {text-align: right; font-size: 8pt; font-weight: normal; font-family: Verdana, "
            "Arial; color: #000000}\r\n"
            "    P.TRAufDl {text-align: left; font-size: 8pt; font-weight: normal; font-family: Verdana, "
            "Arial; color: #000000}\r\n"
            "    P.TRAufDc {text-align: center; font-size: 8pt; font-weight: normal; font-family: Verdana, "
            "Arial; color: #000000}\r\n"
            "    P.TRAufDr {text-align: right; font-size: 8pt; font-weight: normal; font-family: Verdana, "
            "Arial; color: #000000}\r\n"
            "    P.TRAbDl {text-align: left; font-size: 8pt; font-weight: normal; font-family: Verdana, "
            "Arial; color: #000000}\r\n"
            "    P.TRAbDc {text-align: center; font-size: 8pt; font-weight: normal; font-family: Verdana, "
            "Arial; color: #000000}\r\n"
            "    P.TRAbDr {text-align: right; font-size: 8pt; font-weight: normal; font-family: Verdana, "
            "Arial; color: #000000}\r\n"
            "    P.TEVDl {text-align: left; font-size: 8pt; font-weight: normal; font-family: Verdana, "
            "Arial; color: #000000}\r\n"
            "    P.TEVDc {text-align: center; font-size: 8pt; font-weight: normal; font-family: Verdana, "
            "Arial; color: #000000}\r\n"
            "    P.TEVDr {text-align: right; font-size: 8pt; font-weight: normal; font-family: Verdana, "
            "Arial; color: #000000}\r\n"
            "    P.F {text-align: center; font-size: 8pt; font-weight: bold; font-family: Verdana, Arial; "
            "color: #FFFFFF}\r\n"
            "    P.F A {color: #FFFFFF}\r\n"
            "  </STYLE>\r\n"
            "</HEAD>\r\n"
            "\r\n"
            "\r\n"
            "<body background = \"Rasen.jpg\" bgcolor=\"#FFFFFF\" link=\"#0000ee\" vlink=\"#ff0000\" "
            "alink=\"#0000ee\">\r\n"
            "\r\n"
            "<table align=CENTER width=\"90%\" cellpadding=2 cellspacing=0 border=0>\r\n"
            "<colgroup>\r\n"
            "<col width=\"20%\"><col width=\"34%\"><col width=\"34%\"><col width=\"12%\">\r\n"
            "</colgroup>\r\n"
            "<tr><td colspan=4 bgcolor = \"#0000FF\"><P class=\"T\">Kreisliga &lt;Nord&gt; &amp; Süd  -  "
            "Spielzeit 2026/2027</p></td></tr>\r\n"
            "<tr><td colspan=4 bgcolor = #FFFFFF><p>&nbsp</p></td></tr>\r\n"
            "\r\n"
            "<tr><td colspan=\"4\" bgcolor = \"#00D5D5\"><P class=\"SpT\">3.Spieltag</td></tr>\r\n"
            "<tr bgcolor =\"#00FFFF\">\r\n"
            "<td><P class=SpSpc>Datum</td>\r\n"
            "<td><P class=SpSpl>Heim</td>\r\n"
            "<td><P class=SpSpl>Gast</td>\r\n"
            "<td><P class=SpSpc>Ergebnis</td>\r\n"
            "</tr>\r\n"
            "\r\n"
            "<tr bgcolor =\"#FFFFFF\">\r\n"
            "<td><p class=SpDc>Sa., 15.08.26</td>\r\n"
            "<td><p class=SpDl>TSV Adler</td>\r\n"
            "<td><p class=SpDl>SV Mitte</td>\r\n"
            "<td><p class=SpDc>&nbsp</td>\r\n"
            "</tr>\r\n"
            "<tr bgcolor =\"#FFFFFF\">\r\n"
            "<td><p class=SpDc>Sa., 15.08.26</td>\r\n"
            "<td><p class=SpDl>FC &lt;Blau&gt; &amp; Weiß</td>\r\n"
            "<td><p class=SpDl>SC Nord</td>\r\n"
            "<td><p class=SpDc>&nbsp</td>\r\n"
            "</tr>\r\n"
            "<tr><td colspan=4 bgcolor = #FFFFFF><p>&nbsp</p></td></tr>\r\n"
            "<tr bgcolor=\"#0000FF\">\r\n"
            "<TD colspan=\"4\"><p class=F>erstellt mit <A HREF=\"http://www.zeltra.de\">ZELTRA "
            "6.0</A></td>\r\n"
            "</tr>\r\n"
            "</table>\r\n"));
        // Compares bytes, so a changed blank, line end, attribute quote or encoding fails here
        // even where a browser would draw the same page.
        QCOMPARE(f.readAll(), erwartet);
    }

    // Every day but the "bis" day is followed by its make-up block; on the day before "bis" that
    // block comes before the day's standings.
    void blockOrder_data() {
        // The new date decides which day the make-up block belongs to: the last match day that is
        // not later than it. Day 2 is on 8 August and day 3 on 15 August. The column "bis" then
        // decides whether the block stands before or after that day's standings.
        QTest::addColumn<QDate>("neu");
        QTest::addColumn<int>("bis");
        QTest::addColumn<QStringList>("bloecke");
        const QString t1 = QStringLiteral("Tabelle  -  1. Spieltag"), t2 = QStringLiteral("Tabelle  -  2. Spieltag");
        const QString t3 = QStringLiteral("Tabelle  -  3. Spieltag"), n = QStringLiteral("Nachholspiele");
        // 19 August belongs to day 3, which is the "bis" day itself. The block therefore comes
        // after its standings, ahead of the appended day 4.
        QTest::newRow("between day 3 and 4, after the range")
            << QDate(2026, 8, 19) << 3
            << QStringList{"1.Spieltag", t1, "2.Spieltag", t2, "3.Spieltag", t3, n, "4.Spieltag", "erstellt mit "};
        // 5 August lies before day 2 and so belongs to day 1. With "bis" at 3, day 1 is not the
        // day before "bis", and the block follows the standings.
        QTest::newRow("between day 1 and 2, range to 3")
            << QDate(2026, 8, 5) << 3
            << QStringList{"1.Spieltag", t1, n, "2.Spieltag", t2, "3.Spieltag", t3, "4.Spieltag", "erstellt mit "};
        // The same date as in the row above, but now day 1 is the day before "bis", so the block
        // moves ahead of the standings of day 1.
        QTest::newRow("between day 1 and 2, range to 2")
            << QDate(2026, 8, 5) << 2 << QStringList{"1.Spieltag", n, t1, "2.Spieltag", t2, "3.Spieltag", "erstellt mit "};
        // A game on the very date of day 2 counts for day 2, not for day 1. Day 2 is also the day
        // before "bis" 3, so the block precedes its standings.
        QTest::newRow("on the date of day 2")
            << QDate(2026, 8, 8) << 3
            << QStringList{"1.Spieltag", t1, "2.Spieltag", n, t2, "3.Spieltag", t3, "4.Spieltag", "erstellt mit "};
    }
    void blockOrder() {
        QFETCH(QDate, neu);
        QFETCH(int, bis);
        QFETCH(QStringList, bloecke);
        neuAngesetzt(m_liga.plan, neu);
        const web::Wettbewerb w = laden(m_liga.plan, QStringLiteral("S3D"));
        web::Seitenoptionen o = optionen();
        o.Art = 0;
        // The values of TabNach as the tests here show them on a results page: 0 puts the
        // standings after the last day of the range only, 1 shows the current standings, 2 puts
        // standings after every day, and 4 leaves only the standings.
        o.TabNach = 2;
        o.PlanAusg = true;
        o.Von = 1;
        o.Bis = bis;
        // Appends days after the range. With Ende at 0 this is the one day after "bis": day 4 for
        // a range to 3, day 3 for a range to 2. It gets no standings of its own.
        o.EndeAktiv = true;
        o.Ende = 0;
        const web::Bauergebnis e = web::SeiteBauen(w, o);
        QVERIFY(e.ok);
        // Joined into one string, a mismatch prints both complete orders; comparing the lists
        // would report only the first element that differs.
        QCOMPARE(titel(e.zeilen).join(QLatin1Char('/')), bloecke.join(QLatin1Char('/')));
        // The postponed game is in its make-up block only.
        const QString seite = e.zeilen.join(QLatin1Char('\n'));
        // The page was joined with line feeds so that the pattern can span the home cell and the
        // guest cell of one row. A count of 2 would mean that the game is still listed on its own
        // day as well.
        QCOMPARE(seite.count(QStringLiteral("<td><p class=SpDl>SC Nord</td>\n<td><p class=SpDl>TSV Adler</td>")), 1);
        // The last cell of a make-up row names the day the game was taken from. It has a blank
        // after the full stop, unlike the block title "2.Spieltag", so the two cannot be confused.
        QVERIFY(seite.contains(QStringLiteral("<td><p class=SpDc>2. Spieltag</td></tr>")));
    }

    // A postponed game fixed anew after the last match day's date is left out of its day and
    // listed after the last day, on the fixtures page and on the results page.
    void makeUpGameAfterTheLastDay_data() {
        // Both page kinds get the same date and the same range. Only the results page ends with
        // standings, and there the make-up block has to come before them.
        QTest::addColumn<int>("art");
        QTest::addColumn<QStringList>("bloecke");
        const QString n = QStringLiteral("Nachholspiele");
        QTest::newRow("Spielplan") << 1
                                   << QStringList{"1.Spieltag",   "2.Spieltag", "3.Spieltag", "4.Spieltag", n,
                                                  "erstellt mit "};
        QTest::newRow("Ergebnisse") << 0 << QStringList{"1.Spieltag",
                                                        "2.Spieltag",
                                                        "3.Spieltag",
                                                        "4.Spieltag",
                                                        n,
                                                        "Tabelle  -  4. Spieltag",
                                                        "erstellt mit "};
    }
    void makeUpGameAfterTheLastDay() {
        QFETCH(int, art);
        QFETCH(QStringList, bloecke);
        // Later than the last match day, so there is no following match day whose date could close
        // the interval for the block.
        neuAngesetzt(m_liga.plan, QDate(2026, 9, 12));
        const web::Wettbewerb w = laden(m_liga.plan, QStringLiteral("S3D"));
        web::Seitenoptionen o = optionen();
        o.Art = art;
        o.TabNach = 0;
        o.PlanAusg = true;
        // The range covers all four days of the league, so the block can only come at the end of
        // the page.
        o.Von = 1;
        o.Bis = 4;
        const web::Bauergebnis e = web::SeiteBauen(w, o);
        QVERIFY(e.ok);
        QCOMPARE(titel(e.zeilen).join(QLatin1Char('/')), bloecke.join(QLatin1Char('/')));
        const QString seite = e.zeilen.join(QLatin1Char('\n'));
        QCOMPARE(
            seite.count(QStringLiteral("<td><p class=SpDl>SC Nord</td>\n<td><p class=SpDl>TSV Adler</td>")),
            1);
        // The row must show the new date, not the one of day 2 on which the game was first
        // planned.
        QVERIFY(seite.contains(QStringLiteral("<td><p class=SpDc>Sa., 12.09.26</td>")));
        QVERIFY(seite.contains(QStringLiteral("<td><p class=SpDc>2. Spieltag</td></tr>")));
    }

    // With "gesondert" a page that shows the game's own day lists it in a make-up block, wherever
    // its new date lies; a page without its day does not.
    void makeUpGameOnThePageOfItsDay_data() {
        // The game always belongs to day 2; the rows vary the new date and the range. What decides
        // is whether day 2 lies within the range: if so, the block stands after the last day
        // shown, and on a results page before the standings.
        QTest::addColumn<int>("art");
        QTest::addColumn<QDate>("neu");
        QTest::addColumn<int>("von");
        QTest::addColumn<int>("bis");
        QTest::addColumn<QStringList>("bloecke");
        const QString n = QStringLiteral("Nachholspiele"), t2 = QStringLiteral("Tabelle  -  2. Spieltag");
        QTest::newRow("Spielplan 1-2, after the last day")
            << 1 << QDate(2026, 9, 12) << 1 << 2
            << QStringList{"1.Spieltag", "2.Spieltag", n, "erstellt mit "};
        QTest::newRow("Ergebnisse 1-2, after the last day")
            << 0 << QDate(2026, 9, 12) << 1 << 2
            << QStringList{"1.Spieltag", "2.Spieltag", n, t2, "erstellt mit "};
        QTest::newRow("Spielplan 2-3, between day 3 and 4")
            << 1 << QDate(2026, 8, 19) << 2 << 3
            << QStringList{"2.Spieltag", "3.Spieltag", n, "erstellt mit "};
        // The new date lies before the whole season, so no match day precedes it. The block still
        // appears, because day 2 is on the page.
        QTest::newRow("Ergebnisse 2-2, before the first day")
            << 0 << QDate(2026, 7, 25) << 2 << 2 << QStringList{"2.Spieltag", n, t2, "erstellt mit "};
        // 12 August falls between day 2 and day 3, so the date alone would not lead to any day of
        // the range 3 to 4, and day 2 is not shown either. No block is written at all.
        QTest::newRow("Spielplan 3-4, its day not on the page")
            << 1 << QDate(2026, 8, 12) << 3 << 4 << QStringList{"3.Spieltag", "4.Spieltag", "erstellt mit "};
    }
    void makeUpGameOnThePageOfItsDay() {
        QFETCH(int, art);
        QFETCH(QDate, neu);
        QFETCH(int, von);
        QFETCH(int, bis);
        QFETCH(QStringList, bloecke);
        neuAngesetzt(m_liga.plan, neu);
        const web::Wettbewerb w = laden(m_liga.plan, QStringLiteral("S3D"));
        web::Seitenoptionen o = optionen();
        o.Art = art;
        o.TabNach = 0;
        o.PlanAusg = true;
        o.Von = von;
        o.Bis = bis;
        const web::Bauergebnis e = web::SeiteBauen(w, o);
        QVERIFY(e.ok);
        QCOMPARE(titel(e.zeilen).join(QLatin1Char('/')), bloecke.join(QLatin1Char('/')));
        const QString seite = e.zeilen.join(QLatin1Char('\n'));
        // The pattern covers the whole row: new date, home club, guest club and original day must
        // stand together in consecutive lines. The date is formatted by the same function the
        // pages offer, so each row can use its own date.
        const QString zeile =
            QStringLiteral("<td><p class=SpDc>%1</td>\n<td><p class=SpDl>SC Nord</td>\n"
                           "<td><p class=SpDl>TSV Adler</td>\n<td><p class=SpDc>2. Spieltag</td></tr>")
                .arg(web::DatumText(neu, 1));
        // Expects one row where the block is expected and none otherwise. The zero also shows that
        // the game does not turn up elsewhere on the page in this form.
        QCOMPARE(seite.count(zeile), bloecke.contains(QStringLiteral("Nachholspiele")) ? 1 : 0);
    }

    void followingDaysAndCurrentTable() {
        const web::Wettbewerb w = laden(m_liga.plan, QStringLiteral("S3D"));
        // Day 2 is the last day with results in this league. The standings expected below are
        // those of day 2 although the page shows only day 1.
        QCOMPARE(w.LetzterSpieltag, 2);
        web::Seitenoptionen o = optionen();
        o.TabNach = 1;
        o.Von = o.Bis = 1;
        o.EndeAktiv = true;
        // With Ende at 1 the appended days are the range NachVon to NachBis, here 3 to 4. The
        // game's date is not moved in this test, so the date given by the fixture applies, and it
        // puts the block after day 3.
        o.Ende = 1;
        o.NachVon = 3;
        o.NachBis = 4;
        const web::Bauergebnis e = web::SeiteBauen(w, o);
        // Without "gesondert" the postponed game stays on its day, and the following days' make-up
        // blocks are written all the same.
        QCOMPARE(titel(e.zeilen), (QStringList{"1.Spieltag", "Tabelle  -  2. Spieltag", "3.Spieltag", "Nachholspiele",
                                               "4.Spieltag", "erstellt mit "}));
        // With Ende at 2 no days are appended, even though EndeAktiv, NachVon and NachBis are
        // still set from above.
        o.Ende = 2;
        QCOMPARE(titel(web::SeiteBauen(w, o).zeilen), (QStringList{"1.Spieltag", "Tabelle  -  2. Spieltag", "erstellt mit "}));
    }

    // Following days and separate make-up games are both switched on, yet neither may show: with
    // TabNach at 4 the page holds nothing but the standings of days 1 and 2.
    void onlyStandings() {
        const web::Wettbewerb w = laden(m_liga.plan, QStringLiteral("S3D"));
        web::Seitenoptionen o = optionen();
        o.TabNach = 4;
        o.Von = 1;
        o.Bis = 2;
        o.EndeAktiv = true;
        o.PlanAusg = true;
        const web::Bauergebnis e = web::SeiteBauen(w, o);
        QCOMPARE(titel(e.zeilen), (QStringList{"Tabelle  -  1. Spieltag", "Tabelle  -  2. Spieltag", "erstellt mit "}));
        // SpDl is the class of the club cells in the rows of games, so no line with it means no
        // game was listed.
        QCOMPARE(e.zeilen.filter(QStringLiteral("class=SpDl")).size(), 0);
        // Counts the lines with arrows. Day 1 has no earlier standings to compare with and adds
        // none; day 2 adds one for each of the four clubs.
        QCOMPARE(e.zeilen.filter(QStringLiteral("IMG SRC")).size(), 4); // every club moved on day 2
    }

    void wrongRange_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("titel");
        QTest::newRow("results") << 0 << "Ergebnisse";
        QTest::newRow("fixtures") << 1 << "Spielplan";
    }
    // The local variable titel, fetched from the data row, hides the helper function of the same
    // name inside this test. A range from 3 to 2 must give no lines at all, only the message and a
    // title that depends on the kind of page.
    void wrongRange() {
        QFETCH(int, art);
        QFETCH(QString, titel);
        const web::Wettbewerb w = laden(m_liga.plan, QStringLiteral("S3D"));
        web::Seitenoptionen o = optionen();
        o.Art = art;
        o.Von = 3;
        o.Bis = 2;
        const web::Bauergebnis e = web::SeiteBauen(w, o);
        QVERIFY(!e.ok);
        QVERIFY(e.zeilen.isEmpty());
        QCOMPARE(e.meldung, QStringLiteral("Der Spieltag \"bis\" muss größer oder gleich dem Spieltag \"von\" sein !"));
        QCOMPARE(e.titel, titel);
    }

    void cupPage() {
        // The cup is created beside the league from init and has its own plan number, which is the
        // one to load.
        const int pokal = testsupport::webPokal();
        const web::Wettbewerb w = laden(pokal, QStringLiteral("P3D"));
        web::Seitenoptionen o = optionen();
        o.Name = QStringLiteral("Kreispokal");
        o.Anstoss = true;
        o.Von = 1;
        o.Bis = 2;
        const web::Bauergebnis e = web::SeiteBauen(w, o);
        // In a cup the blocks carry the names of the rounds instead of a day number.
        QCOMPARE(titel(e.zeilen), (QStringList{"Halbfinale", "Finale", "erstellt mit "}));
        // With the kick-off time the table has six columns, whose widths add up to 100 percent.
        // The colspan of the footer checked below has to be the same six, or the bar would not
        // span the table.
        QVERIFY(e.zeilen.contains(QStringLiteral(
            "<col width=\"5%\"><col width=\"12%\"><col width=\"6%\"><col width=\"34%\"><col width=\"34%\"><col width=\"9%\">")));
        QVERIFY(e.zeilen.contains(QStringLiteral("<td><p class=SpDc>19:00</td>")));
        QVERIFY(e.zeilen.contains(QStringLiteral("<TD colspan=\"6\"><p class=F>erstellt mit <A "
                                                 "HREF=\"http://www.zeltra.de\">ZELTRA 6.0</A></td>")));
        QCOMPARE(e.zeilen.filter(QStringLiteral("<table")).size(), 1); // a cup has no standings
    }

    // Ranks run on without sharing: two players with 7 goals are 1 and 2. A player is counted per
    // club, so "Schmidt, Eva" has two rows, and one without a first name is written without a
    // comma. In the points list a goal counts 3 and an assist 1, so 2 goals and 4 assists make 10.
    void scorerPages_data() {
        QTest::addColumn<bool>("scorer");
        QTest::addColumn<bool>("verein");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QStringList>("reihen");
        QTest::newRow("goals, competition")
            << false << false
            << "Torschützenliste  -  Kreisliga &lt;Nord&gt; &amp; Süd  -  Spielzeit  2026/2027"
            << QStringList{"1.|Albers, Jan|SV Mitte|7", "2.|Müller, Hans|TSV Adler|7",
                           "3.|Zander|FC &lt;Blau&gt; &amp; Weiß|3", "4.|Schmidt, Eva|TSV Adler|2",
                           "5.|Schmidt, Eva|SV Mitte|1"};
        QTest::newRow("goals, one club")
            << false << true << "Torschützenliste  -  TSV Adler  -  Kreisliga &lt;Nord&gt; &amp; Süd  -  Spielzeit  2026/2027"
            << QStringList{"1.|Müller, Hans|TSV Adler|7", "2.|Schmidt, Eva|TSV Adler|2"};
        // Müller and Albers are equal in every number here, and yet they stand in the opposite
        // order to the goals list. Klein has no goal and appears only in this list, with 1 point
        // for his assist.
        QTest::newRow("points, competition")
            << true << false << "Scorerliste  -  Kreisliga &lt;Nord&gt; &amp; Süd  -  Spielzeit  2026/2027"
            << QStringList{"1.|Müller, Hans|TSV Adler|7|0|21",         "2.|Albers, Jan|SV Mitte|7|0|21",
                           "3.|Schmidt, Eva|TSV Adler|2|4|10",         "4.|Zander|FC &lt;Blau&gt; &amp; Weiß|3|0|9",
                           "5.|Schmidt, Eva|SV Mitte|1|0|3",           "6.|Klein, Tom|SC Nord|0|1|1"};
    }
    void scorerPages() {
        QFETCH(bool, scorer);
        QFETCH(bool, verein);
        QFETCH(QString, liste);
        QFETCH(QStringList, reihen);
        testsupport::webTorschuetzen(m_liga.plan);
        // Global settings, to be set before the page is built. The points expected in the data
        // rows are worked out with these two values.
        StandardPktTore = 3;
        StandardPktVorarbeit = 1;
        const web::Wettbewerb w = laden(m_liga.plan, QStringLiteral("S3D"));
        web::Seitenoptionen o = optionen();
        o.Art = 2;
        o.Von = 3;
        o.Bis = 1; // no range check on this page
        o.Scorer = scorer;
        o.EinVerein = verein;
        // The club is set for every row, but it must only count when EinVerein is on: the
        // competition lists still contain players of the other clubs.
        o.VereinPos = 0;
        o.VereinText = QStringLiteral("TSV Adler");
        const web::Bauergebnis e = web::SeiteBauen(w, o);
        QVERIFY(e.ok);
        // Rank, player, club and goals make four columns; assists and points bring the points list
        // to six. Headings, spacer and footer all have to span this number.
        const QString cols = scorer ? QStringLiteral("6") : QStringLiteral("4");
        // The document title stays the same for both lists; only the heading in the title bar
        // changes to "Scorerliste".
        QVERIFY(e.zeilen.contains(QStringLiteral("  <TITLE>Torschützenliste</TITLE>")));
        QVERIFY(e.zeilen.contains(QStringLiteral(
            "<table align=CENTER width=\"90%\" cellpadding=2 cellspacing=0 border=0 STYLE=\"page-break-before: always\">")));
        QVERIFY(e.zeilen.contains(
            QStringLiteral("<tr><td colspan=%1 bgcolor = \"#0000FF\"><P class=\"T\">%2</p></td></tr>").arg(cols, liste)));
        QCOMPARE(scorerZeilen(e.zeilen, scorer ? 3 : 1), reihen);
        QVERIFY(e.zeilen.contains(scorer ? QStringLiteral("<td><P class=SpSpr>Punkte&nbsp&nbsp&nbsp</td>")
                                         : QStringLiteral("<td><P class=SpSpr>Tore&nbsp&nbsp&nbsp</td>")));
        // The last five lines form the end of the page: spacer row, footer row with the link, and
        // the closing table tag. Nothing may be written after them.
        QCOMPARE(e.zeilen.mid(e.zeilen.size() - 5),
                 (QStringList{
                     QStringLiteral("<tr><td colspan=%1 bgcolor = #FFFFFF><p>&nbsp</p></td></tr>").arg(cols),
                     QStringLiteral("<tr bgcolor=\"#0000FF\">"),
                     QStringLiteral(
                         "<TD colspan=\"%1\"><p class=F>erstellt mit <A HREF=\"http://www.zeltra.de\">ZELTRA "
                         "6.0</A></td>")
                         .arg(cols),
                     QStringLiteral("</tr>"), QStringLiteral("</table>")}));
    }

    // A player with two register entries is named by one of them, the first with a name, never by
    // the name of one and the first name of another.
    void scorerNamedByOneRegisterEntry_data() {
        // The columns describe only the first register entry; the second is always "Altmann,
        // Zeno". In the second row the first entry is empty, so the name has to come from the
        // second one as a whole.
        QTest::addColumn<QString>("ersterName");
        QTest::addColumn<QString>("ersterVorname");
        QTest::addColumn<QString>("liste");
        QTest::newRow("two names, the first counts") << "Neumann" << "Abel" << "1.|Neumann, Abel|TSV Adler|9";
        QTest::newRow("first entry without a name") << "" << "" << "1.|Altmann, Zeno|TSV Adler|9";
    }
    void scorerNamedByOneRegisterEntry() {
        QFETCH(QString, ersterName);
        QFETCH(QString, ersterVorname);
        QFETCH(QString, liste);
        const QList<QPair<QString, QString>> eintraege{{ersterName, ersterVorname}, {"Altmann", "Zeno"}};
        // Both entries have the same plan, player number and club and differ only in the name.
        // They are inserted in list order, which is what makes one of them the first.
        for (const auto& [name, vorname] : eintraege)
            testsupport::planZeile(QStringLiteral("StSpieler"), {{QStringLiteral("PlanID"), m_liga.plan},
                                                                 {QStringLiteral("StammNr"), 301},
                                                                 {QStringLiteral("VereinStaff"), 1},
                                                                 {QStringLiteral("Name"), name},
                                                                 {QStringLiteral("Vorname"), vorname}});
        // The report refers to the player by the number 301 used in the register entries above,
        // and by the same club. This is one row with 9 goals.
        testsupport::planZeile(QStringLiteral("Bericht"), {{QStringLiteral("PlanID"), m_liga.plan},
                                                           {QStringLiteral("SpielNr"), 1},
                                                           {QStringLiteral("SpielerNr"), 301},
                                                           {QStringLiteral("VereinStaff"), 1},
                                                           {QStringLiteral("Tore"), 9}});
        const web::Wettbewerb w = laden(m_liga.plan, QStringLiteral("S3D"));
        web::Seitenoptionen o = optionen();
        o.Art = 2;
        const web::Bauergebnis e = web::SeiteBauen(w, o);
        QVERIFY(e.ok);
        // One row with 9 goals: two matching register entries must neither list the player twice
        // nor count the goals twice to 18.
        QCOMPARE(scorerZeilen(e.zeilen, 1), QStringList{liste});
    }

    // Without any reports the page is still built, with its column headings and an empty list
    // below them.
    void scorerPageWithoutGoals() {
        const web::Wettbewerb w = laden(m_liga.plan, QStringLiteral("S3D"));
        web::Seitenoptionen o = optionen();
        o.Art = 2;
        HTMLDatenTrans = true;
        const web::Bauergebnis e = web::SeiteBauen(w, o);
        QCOMPARE(scorerZeilen(e.zeilen, 1), QStringList());
        QVERIFY(e.zeilen.contains(QStringLiteral("<td><P class=SpSpl>Spieler</td>")));
    }

    // Where chromium is installed: the page as a browser draws it, with its title and footer bars
    // and the arrows found beside the page.
    void lookInABrowser() {
        const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (chromium.isEmpty()) QSKIP("chromium is not installed");
        // The environment variable must name the source folder. If it is not set, the copies below
        // fail and so does the test; it is not skipped.
        const QString quelle = qEnvironmentVariable("ZELTRA_SOURCE_DIR") + QStringLiteral("/resources/pictures/");
        // QFile::copy does not overwrite, so it relies on the new folder that init has made for
        // this test.
        for (const QString& g : {QStringLiteral("up.gif"), QStringLiteral("down.gif")})
            QVERIFY(QFile::copy(quelle + g, text::forWrite(HTMLVerz, g)));
        const web::Wettbewerb w = laden(m_liga.plan, QStringLiteral("S3D"));
        web::Seitenoptionen o = optionen();
        // The range has to reach day 2, since the standings of day 1 have no arrows to draw.
        o.Von = 1;
        o.Bis = 2;
        o.TabNach = 2;
        QVERIFY(web::SeiteSchreiben(web::SeiteBauen(w, o).zeilen));
        const QString png = QDir(HTMLVerz).filePath(QStringLiteral("shot.png"));
        QProcess p;
        // The browser gets an absolute file address, so that the relative picture names resolve
        // beside the page. Chromium does not start as root with its sandbox on, hence
        // "--no-sandbox".
        p.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                           QStringLiteral("--screenshot=") + png, QStringLiteral("--window-size=1000,900"),
                           QUrl::fromLocalFile(QFileInfo(web::SeitenDatei()).absoluteFilePath()).toString()});
        // Waits up to 90 seconds. A browser that hangs is killed and waited for, so that the
        // process has ended before the QProcess object goes; the test is then skipped, since this
        // says nothing about the page.
        if (!p.waitForFinished(90000)) {
            p.kill();
            p.waitForFinished();
            QSKIP("chromium did not finish");
        }
        const QImage bild(png);
        QVERIFY(!bild.isNull());
        int blau = 0, gruen = 0, rot = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                // The colours are compared exactly. The bars are #0000FF, while an ordinary link
                // is #0000EE and so does not count as blue here.
                const QColor c = bild.pixelColor(x, y);
                if (c == QColor(0, 0, 255)) ++blau;
                if (c == QColor(40, 170, 40)) ++gruen;
                if (c == QColor(220, 40, 40)) ++rot;
            }
        // The table is about 900 pixels wide, so 8000 pixels correspond to about nine full lines
        // of blue, which stray pixels would not reach.
        QVERIFY2(blau > 800 * 10, qPrintable(QString::number(blau))); // the title and footer bars
        QVERIFY(gruen > 0);                                            // "up.gif"
        QVERIFY(rot > 0);                                              // "down.gif"
        // The footer's words stand out from its bar: drawn in the title's white, not in black and
        // in the link's blue.
        int fussUnten = bild.height() - 1;
        // Searches upwards from the bottom for the footer bar. Column 60 is just inside the left
        // edge of the centred table of 90 percent width, so it meets the bar but not the centred
        // words.
        while (fussUnten > 0 && bild.pixelColor(60, fussUnten) != QColor(0, 0, 255))
            --fussUnten;
        int fussOben = fussUnten;
        // Goes on up to the first line of the same bar. If there were no blue at all, both values
        // would end at 0 and the height check below would fail.
        while (fussOben > 0 && bild.pixelColor(60, fussOben - 1) == QColor(0, 0, 255))
            --fussOben;
        QVERIFY(fussUnten - fussOben > 8);
        // Counts light pixels inside the bar. The limit of 200 per channel instead of pure white
        // also accepts the smoothed edges of letters, while black and the link's blue fail on the
        // red channel. The 60 pixels left out on each side keep the white page margin from being
        // counted.
        int hell = 0;
        for (int y = fussOben; y <= fussUnten; ++y)
            for (int x = 60; x < bild.width() - 60; ++x)
                if (const QColor c = bild.pixelColor(x, y);
                    c.red() > 200 && c.green() > 200 && c.blue() > 200)
                    ++hell;
        QVERIFY2(hell > 40, qPrintable(QString::number(hell)));

        // A fixtures page with the postponed game in its make-up block: the block makes the
        // drawn page longer.
        web::Seitenoptionen f = optionen();
        f.Art = 1;
        f.Von = 1;
        f.Bis = 4;
        f.PlanAusg = true;
        f.PlanAusg = false;
        // Builds and writes the page, has it drawn, and returns the number of lines with something
        // on them, or -1 if writing fails or the browser does not finish. Each call replaces the
        // same page file, so the drawing must be finished before the next call; only the pictures
        // have separate names.
        const auto hoehe = [&](const web::Seitenoptionen& so, const QString& name) {
            if (!web::SeiteSchreiben(web::SeiteBauen(w, so).zeilen)) return -1;
            const QString datei = QDir(HTMLVerz).filePath(name);
            QProcess q;
            // The window is taller than in the first drawing, because the picture ends where the
            // window ends and lines below it would not be counted.
            q.start(chromium,
                    {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                     QStringLiteral("--disable-gpu"), QStringLiteral("--screenshot=") + datei,
                     QStringLiteral("--window-size=1000,1400"),
                     QUrl::fromLocalFile(QFileInfo(web::SeitenDatei()).absoluteFilePath()).toString()});
            if (!q.waitForFinished(90000)) {
                q.kill();
                q.waitForFinished();
                return -1;
            }
            // Optionally keeps the pictures for looking at. The old copy is removed first, since
            // QFile::copy does not replace an existing file; a failure here has no effect on the
            // result.
            if (const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR"); !dir.isEmpty()) {
                QFile::remove(dir + QLatin1Char('/') + name);
                QFile::copy(datei, dir + QLatin1Char('/') + name);
            }
            const QImage b(datei);
            // The height the page's tables take: rows with anything drawn on the white.
            int n = 0;
            for (int y = 0; y < b.height(); ++y)
                for (int x = 0; x < b.width(); ++x)
                    if (b.pixelColor(x, y) != QColor(Qt::white)) {
                        ++n;
                        // One coloured pixel is enough for a line, so each line counts once and
                        // the blank lines between the tables not at all.
                        break;
                    }
            return n;
        };
        // The two drawings differ only in PlanAusg. Without it the game stays in the rows of its
        // own day; with it the block adds its own title and heading.
        const int ohneBlock = hoehe(f, QStringLiteral("spielplan.png"));
        f.PlanAusg = true;
        const int mitBlock = hoehe(f, QStringLiteral("spielplan_nachholspiele.png"));
        // This has to come before the comparison: a -1 for the page without the block would be
        // less than any height and let the check pass.
        if (ohneBlock < 0 || mitBlock < 0) QSKIP("chromium did not finish");
        QVERIFY2(mitBlock > ohneBlock, qPrintable(QStringLiteral("%1 / %2").arg(mitBlock).arg(ohneBlock)));
    }

    // A failed write leaves the previous page as it was. The failure is a file-size limit, which
    // binds every user, root too: the new page cannot be written beyond its first bytes.
    void previousPageStaysWhole() {
        // Writes the page that has to survive. With its line end it is the five bytes "alt\r\n".
        QVERIFY(web::SeiteSchreiben({QStringLiteral("alt")}));
        const QString datei = web::SeitenDatei();
        rlimit vorher{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &vorher), 0);
        // A write beyond the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write returns an error instead, and that is what the page writer has
        // to report.
        const auto signalVorher = std::signal(SIGXFSZ, SIG_IGN);
        rlimit eng = vorher;
        // Only the soft limit is lowered. The hard limit stays, because a process without special
        // rights could not raise it again afterwards. Four bytes are fewer than the new page
        // needs.
        eng.rlim_cur = 4;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &eng), 0);
        // The result is only stored here. The limit applies to the whole process, test output into
        // a file included, and a failing QVERIFY would leave the function before the limit is
        // restored.
        const bool ok = web::SeiteSchreiben({QStringLiteral("neu und viel länger als die alte Seite")});
        // The limit is restored before the signal handler, so that the default action is never in
        // force while the limit is still tight.
        setrlimit(RLIMIT_FSIZE, &vorher);
        std::signal(SIGXFSZ, signalVorher);
        QVERIFY(!ok);
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("alt\r\n"));
        // No half-written copy is left beside it.
        QCOMPARE(QDir(QFileInfo(datei).absolutePath())
                     .entryList({QFileInfo(datei).fileName() + QLatin1Char('*')}, QDir::Files),
                 QStringList{QFileInfo(datei).fileName()});
    }

    // The background picture is named by a relative address: a name with "#", "%" or a blank
    // still leads the browser to the picture beside the page.
    void backgroundNameAsAddress_data() {
        // "#" would start a fragment and "%" an escape, so they become %23 and %25, and a blank
        // becomes %20. The "ü" is escaped as its two UTF-8 bytes, %C3%BC, although the page itself
        // is written in windows-1252.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("adresse");
        QTest::newRow("einfach") << "Rasen.jpg"
                                 << "Rasen.jpg";
        QTest::newRow("Zeichen") << "Platz #1 100% grün.jpg"
                                 << "Platz%20%231%20100%25%20gr%C3%BCn.jpg";
    }
    void backgroundNameAsAddress() {
        QFETCH(QString, name);
        QFETCH(QString, adresse);
        HTMLBildHG = name;
        web::Seitenoptionen o = optionen();
        o.Art = 1;
        o.Von = o.Bis = 3;
        const QStringList zeilen = web::SeiteBauen(laden(m_liga.plan, QStringLiteral("S3D")), o).zeilen;
        static const QRegularExpression re(QStringLiteral("^<body background = \"([^\"]*)\""));
        // Stays empty if no body line with a background is found, and then the comparison fails.
        QString gefunden;
        for (const QString& z : zeilen)
            if (const auto m = re.match(z); m.hasMatch()) gefunden = m.captured(1);
        QCOMPARE(gefunden, adresse);
        // Resolved against the page as a browser does, the address names the file.
        const QUrl seite = QUrl::fromLocalFile(QFileInfo(web::SeitenDatei()).absoluteFilePath());
        // The way back: toLocalFile undoes the escapes, so the original name must come out, in the
        // folder of the page. The picture itself need not exist for this.
        QCOMPARE(seite.resolved(QUrl(gefunden)).toLocalFile(),
                 QFileInfo(web::SeitenDatei()).absolutePath() + QLatin1Char('/') + name);
    }

private:
    // Owns the folder of the running test; empty between two tests.
    std::unique_ptr<TempProgramFolder> m_folder;
    // Filled anew by init; the tests take the league's plan number from it.
    testsupport::WebLiga m_liga;
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it.
ZELTRA_TEST_MAIN(TestWebPages)
#include "tst_web_pages.moc"
