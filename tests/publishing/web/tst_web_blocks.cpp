// The blocks of a web page line by line: match days of a league and a cup with every result code,
// the make-up games, the standings with their bands, arrows and rules, and the escaping of names.
#include "core/globals.h"
#include "core/settings/settings.h"
#include "platform/db/sql.h"
#include "publishing/web/html_text.h"
#include "publishing/web/inet_logic.h"
#include "publishing/web/page_blocks.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"
#include "tests/support/web_fixture.h"

#include <QDate>

using testsupport::planZeile;
using testsupport::TempProgramFolder;

namespace {

// The helpers write their rows under this PlanID and the competitions read with it. If the two
// differ, the blocks find no games or standings.
const int kPlan = 7;

// A league of three positions; position 3 has no club row.
web::Wettbewerb liga() {
    web::Wettbewerb w;
    w.PlanID = kPlan;
    w.Liga = true;
    w.Vereine = 3;
    w.Spieltage = 5;
    // The list is indexed by position, so entry 0 is an empty filler and three clubs need four
    // entries. The third value is the club's own number, 500 plus the position here. The second
    // name contains characters that must be escaped on the page.
    w.VereinListe = {{}, {1, QStringLiteral("Adler"), 501}, {2, QStringLiteral("<Blau> & Co"), 502}, {}};
    return w;
}

void spiel(int tag, int nr, int v1, int v2, int t1, int t2, const QDate& datum = {}, const QString& zeit = {},
           const QString& zusatz = {}) {
    // The club numbers follow the scheme of liga(): position 2 becomes 502, and 0 means no club.
    // Negative goals are result codes, as listed in resultCell_data: -1 for no result, -3
    // postponed, -5 cancelled, -7 for an X.
    planZeile(QStringLiteral("Spielplan"), {{QStringLiteral("PlanID"), kPlan},
                                            {QStringLiteral("Spieltag"), tag},
                                            {QStringLiteral("SpielNr"), nr},
                                            {QStringLiteral("Verein1"), v1},
                                            {QStringLiteral("Verein2"), v2},
                                            {QStringLiteral("Verein1Stamm"), v1 ? 500 + v1 : 0},
                                            {QStringLiteral("Verein2Stamm"), v2 ? 500 + v2 : 0},
                                            {QStringLiteral("ToreV1"), t1},
                                            {QStringLiteral("ToreV2"), t2},
                                            {QStringLiteral("DatumAngesetzt"), datum},
                                            {QStringLiteral("Zeit"), zeit},
                                            {QStringLiteral("Zusatz"), zusatz}});
}

// The tests fill this by position, so the order of the fields is part of every row written below;
// swapping two int fields would still compile and quietly change the data.
struct Tab {
    int verein, platz, vor, spiele, gew, unent, verl, tore, gegen, plus, minus;
    double quot;
};

// Writes one standings row per club for the given match day. The place is taken as given and not
// worked out from the points, so a test can set any order it needs.
void tabelle(int tag, const QList<Tab>& zeilen) {
    for (const Tab& t : zeilen)
        planZeile(QStringLiteral("Tabellen"), {{QStringLiteral("PlanID"), kPlan},
                                               {QStringLiteral("Spieltag"), tag},
                                               {QStringLiteral("Verein"), t.verein},
                                               {QStringLiteral("Platz"), t.platz},
                                               {QStringLiteral("PlatzVor"), t.vor},
                                               {QStringLiteral("GSpiele"), t.spiele},
                                               {QStringLiteral("GGew"), t.gew},
                                               {QStringLiteral("GUnent"), t.unent},
                                               {QStringLiteral("GVerl"), t.verl},
                                               {QStringLiteral("GTore"), t.tore},
                                               {QStringLiteral("GGegen"), t.gegen},
                                               {QStringLiteral("GPlus"), t.plus},
                                               {QStringLiteral("GMinus"), t.minus},
                                               {QStringLiteral("GTorquotient"), t.quot}});
}

// Empty parts are kept, so two line breaks in a row in an expected text yield the empty line that
// the blocks put after their column heads.
QStringList zeilen(const QString& text) {
    return text.split(QLatin1Char('\n'));
}

} // namespace

// The tests store games or standings in the temporary database, let a web::Seitenbau write a block
// and compare the lines it collected. The exact HTML is the contract, down to its spaces and
// quotes.
class TestWebBlocks : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_folder.reset(new TempProgramFolder());
        // Tests that need another look change the HTML globals after this call. The colours in the
        // expected texts are those that hold when a test leaves them alone.
        IniLaden(); // the look of a new settings record
    }
    void cleanup() { m_folder.reset(); }

    void escapingAndBytes() {
        QCOMPARE(web::html(QStringLiteral("A & B <i>\"C\"</i>")),
                 QStringLiteral("A &amp; B &lt;i&gt;&quot;C&quot;&lt;/i&gt;"));
        // Windows-1252 bytes where the code page has them, references elsewhere, CR LF after each line.
        QCOMPARE(web::seitenBytes({QStringLiteral("Süd €"), QString::fromUtf8("Łódź 😀"), QString()}),
                 QByteArray("S\xFC" "d \x80\r\n&#321;\xF3" "d&#378; &#128512;\r\n\r\n"));
        // The five bytes the code page leaves undefined are no characters of it.
        QCOMPARE(web::seitenBytes({QString::fromUcs4(U"\u0081\u008D\u008F\u0090\u009D\u0080\u009F")}),
                 QByteArray("&#129;&#141;&#143;&#144;&#157;&#128;&#159;\r\n"));
    }

    void matchDayOfALeague() {
        // The own club is matched by its club number, 501, and not by its position 1. Its game
        // therefore gets the TEVD classes and a different row colour.
        StandardEigenerVerein = 501;
        spiel(3, 1, 1, 2, 2, 1, QDate(2026, 3, 14), QStringLiteral("15:00"));
        // Position 3 has no club and the game no date, time or result, so four of the five cells
        // must fall back to &nbsp.
        spiel(3, 2, 2, 3, -1, -1);
        // A game of another match day, which must not show up in the block for day 3.
        spiel(4, 3, 1, 2, 0, 0);
        web::Seitenoptionen o;
        // The kick-off option adds the Zeit column, which is why the colspan is 5 here and 4 in
        // the league tests without it.
        o.Anstoss = true;
        const web::Wettbewerb w = liga();
        web::Seitenbau s(w, o);
        s.SpieltagSchreiben(3);
        QCOMPARE(s.Zeilen(), zeilen(QStringLiteral(
                                 "<tr><td colspan=\"5\" bgcolor = \"#00D5D5\"><P class=\"SpT\">3.Spieltag</td></tr>\n"
                                 "<tr bgcolor =\"#00FFFF\">\n"
                                 "<td><P class=SpSpc>Datum</td>\n"
                                 "<td><P class=SpSpc>Zeit</td>\n"
                                 "<td><P class=SpSpl>Heim</td>\n"
                                 "<td><P class=SpSpl>Gast</td>\n"
                                 "<td><P class=SpSpc>Ergebnis</td>\n"
                                 "</tr>\n"
                                 "\n"
                                 "<tr bgcolor =\"#FFFFA4\">\n"
                                 "<td><p class=TEVDc>Sa., 14.03.26</td>\n"
                                 "<td><p class=TEVDc>15:00</td>\n"
                                 "<td><p class=TEVDl>Adler</td>\n"
                                 "<td><p class=TEVDl>&lt;Blau&gt; &amp; Co</td>\n"
                                 "<td><p class=TEVDc>2 : 1</td>\n"
                                 "</tr>\n"
                                 "<tr bgcolor =\"#FFFFFF\">\n"
                                 "<td><p class=SpDc>&nbsp</td>\n"
                                 "<td><p class=SpDc>&nbsp</td>\n"
                                 "<td><p class=SpDl>&lt;Blau&gt; &amp; Co</td>\n"
                                 "<td><p class=SpDl>&nbsp</td>\n"
                                 "<td><p class=SpDc>&nbsp</td>\n"
                                 "</tr>\n"
                                 "<tr><td colspan=5 bgcolor = #FFFFFF><p>&nbsp</p></td></tr>")));
    }

    // A league's table shows the score alone; an addition a game holds belongs to cup and other-match pages.
    void resultCell_data() {
        QTest::addColumn<int>("t1");
        QTest::addColumn<int>("t2");
        QTest::addColumn<QString>("zusatz");
        QTest::addColumn<QString>("zelle");
        // The t1 and t2 columns take goals or result codes, and zelle is the text expected between
        // the cell's tags.
        QTest::newRow("score") << 3 << 0 << ""
                               << "3 : 0";
        QTest::newRow("none") << -1 << -1 << ""
                              << "&nbsp";
        QTest::newRow("postponed") << -3 << -3 << ""
                                   << "verl.";
        QTest::newRow("cancelled") << -5 << -5 << ""
                                   << "ausg.";
        // The code applies to each side on its own: -7 on one side puts an X there and leaves the
        // other side's goals as they are.
        QTest::newRow("X : 0") << -7 << 0 << ""
                               << "X : 0";
        QTest::newRow("0 : X") << 0 << -7 << ""
                               << "0 : X";
        QTest::newRow("X : X") << -7 << -7 << ""
                               << "X : X";
        // A code below -7 gives a truly empty cell, unlike a missing result, which gives &nbsp.
        QTest::newRow("below -7") << -9 << 0 << ""
                                  << "";
        QTest::newRow("score with n.V.") << 2 << 1 << "n.V."
                                         << "2 : 1";
        QTest::newRow("X : 0 with Wertung") << -7 << 0 << "Wertung"
                                            << "X : 0";
    }
    void resultCell() {
        QFETCH(int, t1);
        QFETCH(int, t2);
        QFETCH(QString, zusatz);
        QFETCH(QString, zelle);
        spiel(1, 1, 1, 2, t1, t2, {}, {}, zusatz);
        web::Seitenoptionen o;
        o.Datum = 2;
        const web::Wettbewerb w = liga();
        web::Seitenbau s(w, o);
        s.SpieltagSchreiben(1);
        // The block ends with the result cell, the closing </tr> and the blank row, so the cell is
        // the third line from the end. The class is SpDc and not TEVDc because 501 isn't set as
        // the own club here.
        QCOMPARE(s.Zeilen().at(s.Zeilen().size() - 3), QStringLiteral("<td><p class=SpDc>%1</td>").arg(zelle));
    }

    void dateForms_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("text");
        QTest::newRow("ohne Jahreszahl") << 0 << "Sa., 14.03.";
        QTest::newRow("zweistellig") << 1 << "Sa., 14.03.26";
        QTest::newRow("vierstellig") << 2 << "Sa., 14.03.2026";
    }
    void dateForms() {
        QFETCH(int, form);
        QFETCH(QString, text);
        QCOMPARE(web::DatumText(QDate(2026, 3, 14), form), text);
        // A second day of the week shows that the abbreviation is worked out from the date: three
        // days after Saturday the 14th comes "Di.".
        QCOMPARE(web::DatumText(QDate(2026, 3, 17), 2), QStringLiteral("Di., 17.03.2026"));
    }

    void matchDayOfACup() {
        const int plan = testsupport::webPokal();
        web::Wettbewerb w;
        web::DetailsLaden({QStringLiteral("Kreispokal"), plan, QStringLiteral("P3D")}, w);
        web::Seitenoptionen o;
        // Each of these switches drops the bgcolor attribute from one part: the title row, the
        // column heads and the data rows. Compare matchDayOfALeague, where the same rows carry
        // colours.
        HTMLTitel2Trans = true;
        HTMLSpalteTrans = true;
        HTMLDatenTrans = true;
        web::Seitenbau s(w, o);
        // The five columns are Nr., Datum, Heim, Gast and Ergebnis; the cup has a number column
        // without any option being set for it.
        QCOMPARE(s.Spalten(), 5);
        s.SpieltagSchreiben(1);
        // The builder appends, so both rounds end up in one list, in the order of the calls.
        s.SpieltagSchreiben(2);
        // Unlike in the league, the result cell includes the addition, "2 : 1 n.V.". The final has
        // no clubs yet, so its cells name the games whose winners will meet.
        QCOMPARE(s.Zeilen(), zeilen(QStringLiteral(
                                 "<tr><td colspan=\"5\"><P class=\"SpT\">Halbfinale</td></tr>\n"
                                 "<tr>\n"
                                 "<td><P class=SpSpc>Nr.</td>\n"
                                 "<td><P class=SpSpc>Datum</td>\n"
                                 "<td><P class=SpSpl>Heim</td>\n"
                                 "<td><P class=SpSpl>Gast</td>\n"
                                 "<td><P class=SpSpc>Ergebnis</td>\n"
                                 "</tr>\n"
                                 "\n"
                                 "<tr>\n"
                                 "<td><p class=SpDc>1</td>\n"
                                 "<td><p class=SpDc>Sa., 05.09.26</td>\n"
                                 "<td><p class=SpDl>TSV Adler</td>\n"
                                 "<td><p class=SpDl>FC Blau</td>\n"
                                 "<td><p class=SpDc>2 : 1 n.V.</td>\n"
                                 "</tr>\n"
                                 "<tr>\n"
                                 "<td><p class=SpDc>2</td>\n"
                                 "<td><p class=SpDc>Sa., 05.09.26</td>\n"
                                 "<td><p class=SpDl>SV Mitte</td>\n"
                                 "<td><p class=SpDl>SC Nord</td>\n"
                                 "<td><p class=SpDc>0 : 2</td>\n"
                                 "</tr>\n"
                                 "<tr><td colspan=5 ><p>&nbsp</p></td></tr>\n"
                                 "<tr><td colspan=\"5\"><P class=\"SpT\">Finale</td></tr>\n"
                                 "<tr>\n"
                                 "<td><P class=SpSpc>Nr.</td>\n"
                                 "<td><P class=SpSpc>Datum</td>\n"
                                 "<td><P class=SpSpl>Heim</td>\n"
                                 "<td><P class=SpSpl>Gast</td>\n"
                                 "<td><P class=SpSpc>Ergebnis</td>\n"
                                 "</tr>\n"
                                 "\n"
                                 "<tr>\n"
                                 "<td><p class=SpDc>3</td>\n"
                                 "<td><p class=SpDc>Sa., 12.09.26</td>\n"
                                 "<td><p class=SpDl>Sieger Spiel 1</td>\n"
                                 "<td><p class=SpDl>Sieger Spiel 2</td>\n"
                                 "<td><p class=SpDc>&nbsp</td>\n"
                                 "</tr>\n"
                                 "<tr><td colspan=5 ><p>&nbsp</p></td></tr>")));
    }

    // With "gesondert" a postponed game with a new date leaves its day's table and appears under
    // "Nachholspiele" on the day it is now due on, by date; one without a date stays.
    void makeUpGames() {
        // Gives a match day its own date. These dates decide which day's block a moved game falls
        // into; a day without such a row has no block of its own.
        auto termin = [](int tag, const QDate& datum) {
            planZeile(QStringLiteral("Termine"), {{QStringLiteral("PlanID"), kPlan},
                                                  {QStringLiteral("Spieltag"), tag},
                                                  {QStringLiteral("Datum"), datum}});
        };
        termin(1, QDate(2026, 3, 14));
        termin(2, QDate(2026, 3, 21));
        // The 18th lies between the two dated days, so this game of day 2 is due in the block of
        // day 1.
        spiel(2, 1, 1, 2, -3, -3, QDate(2026, 3, 18), QStringLiteral("18:30"));
        // Cancelled but without a new date, so there is nothing to sort it by and it stays in its
        // day's table.
        spiel(2, 2, 2, 1, -5, -5);
        // This game has a result, so it stays with day 2 although its date lies before that day's.
        spiel(2, 3, 2, 3, 1, 1, QDate(2026, 3, 14));
        spiel(1, 4, 2, 1, -5, -5, QDate(2026, 3, 14)); // on the first day's own date
        spiel(1, 5, 1, 2, -3, -3, QDate(2026, 3, 21)); // on the second day's date: the next block
        spiel(3, 6, 1, 2, -3, -3, QDate(2026, 3, 7));  // before the first day: due on it
        web::Seitenoptionen o;
        o.PlanAusg = true;
        // The four-digit year matters beyond the look: the lambda below cuts dates out of the
        // cells and counts on ten characters.
        o.Datum = 2;
        const web::Wettbewerb w = liga();
        web::Seitenbau tag(w, o);
        tag.SpieltagSchreiben(2);
        const QString alles = tag.Zeilen().join(QLatin1Char('\n'));
        QVERIFY(alles.contains(QStringLiteral("ausg.")));  // no new date: stays
        QVERIFY(!alles.contains(QStringLiteral("verl."))); // new date: listed apart
        QVERIFY(alles.contains(QStringLiteral("1 : 1")));

        // A fresh builder is needed, because the first one still holds the lines of day 2 and
        // would mix them into the comparison.
        web::Seitenbau s(w, o);
        s.NachholspieleSchreiben(1);
        // Day 1 takes the dates up to the 20th: the 7th, 14th and 18th, sorted by date and not by
        // game number. The last cell names the match day a game came from instead of its result.
        QCOMPARE(s.Zeilen(),
                 zeilen(QStringLiteral(
                     "<tr><td colspan=\"4\" bgcolor = \"#00D5D5\"><P class=SpT>Nachholspiele</td></tr>\n"
                     "<!-- Spaltenüberschriften -->\n"
                     "<tr bgcolor =\"#00FFFF\">\n"
                     "<td><P class=SpSpc>Datum</td>\n"
                     "<td><P class=SpSpl>Heim</td>\n"
                     "<td><P class=SpSpl>Gast</td>\n"
                     "<td><P class=SpSpc>Ergebnis</td>\n"
                     "</tr>\n"
                     "\n"
                     "<tr bgcolor =\"#FFFFFF\">\n"
                     "<td><p class=SpDc>Sa., 07.03.2026</td>\n"
                     "<td><p class=SpDl>Adler</td>\n"
                     "<td><p class=SpDl>&lt;Blau&gt; &amp; Co</td>\n"
                     "<td><p class=SpDc>3. Spieltag</td></tr>\n"
                     "<tr bgcolor =\"#FFFFFF\">\n"
                     "<td><p class=SpDc>Sa., 14.03.2026</td>\n"
                     "<td><p class=SpDl>&lt;Blau&gt; &amp; Co</td>\n"
                     "<td><p class=SpDl>Adler</td>\n"
                     "<td><p class=SpDc>1. Spieltag</td></tr>\n"
                     "<tr bgcolor =\"#FFFFFF\">\n"
                     "<td><p class=SpDc>Mi., 18.03.2026</td>\n"
                     "<td><p class=SpDl>Adler</td>\n"
                     "<td><p class=SpDl>&lt;Blau&gt; &amp; Co</td>\n"
                     "<td><p class=SpDc>2. Spieltag</td></tr>\n"
                     "<tr><td colspan=4 bgcolor = #FFFFFF><p>&nbsp</p></td></tr>")));

        // The last dated day takes every later date; a day without a date takes none.
        auto gelistet = [&](int tagNr) {
            // Each call gets its own builder, so the dates of one day are not mixed with those of
            // an earlier call.
            web::Seitenbau b(w, o);
            b.NachholspieleSchreiben(tagNr);
            QStringList daten;
            // Only date cells pass both tests, as the comma follows the abbreviated weekday. The
            // opening tags take 18 characters and "Sa., " five more, so the date begins at index
            // 23 and is ten characters long.
            for (const QString& z : b.Zeilen())
                if (z.startsWith(QStringLiteral("<td><p class=SpDc>")) && z.contains(QLatin1Char(',')))
                    daten << z.mid(23, 10);
            return daten;
        };
        QCOMPARE(gelistet(2), (QStringList{"21.03.2026"}));
        QVERIFY(gelistet(3).isEmpty());
        // A day dated out of order takes the games from its own date on.
        termin(3, QDate(2026, 3, 17));
        QCOMPARE(gelistet(1), (QStringList{"07.03.2026", "14.03.2026"}));
        QCOMPARE(gelistet(3), (QStringList{"18.03.2026"}));
    }

    // Without a dated match day there is no day to move a re-fixed game to: it stays on its own.
    void makeUpGameWithoutDatedDays() {
        // No Termine row is written in this test, so the new date has no dated day to be sorted
        // under.
        spiel(2, 1, 1, 2, -3, -3, QDate(2026, 3, 18));
        web::Seitenoptionen o;
        o.PlanAusg = true;
        const web::Wettbewerb w = liga();
        web::Seitenbau s(w, o);
        s.SpieltagSchreiben(2);
        s.NachholspieleSchreiben(2);
        // The call for a range of days must stay silent as well, so the heading is ruled out for
        // both ways of writing the block.
        s.NachholspieleDerTage(1, 5);
        const QString alles = s.Zeilen().join(QLatin1Char('\n'));
        QVERIFY(alles.contains(QStringLiteral("verl.")));
        QVERIFY(!alles.contains(QStringLiteral("Nachholspiele")));
    }

    void standings() {
        // With no own club, the rows show their band colours; an own club's colour would cover
        // them.
        StandardEigenerVerein = 0;
        web::Wettbewerb w = liga();
        // liga() already holds entries 0 to 3, so the appended club lands at index 4, its
        // position. Vereine has to grow with it, because the relegation places are counted from
        // the end.
        w.VereinListe.append({4, QStringLiteral("Süd"), 504});
        w.Vereine = 4;
        w.Aufsteiger = 1;
        w.Absteiger = 1;
        // Turning this off makes the points cell show both sides, "4 : 0", where the other rule
        // shows the plus points alone.
        w.DreiPunkte = false;
        // Turning this off switches the column after the goals from Diff to Quot.
        w.TorDifferenz = false;
        // Position 4 stands third and position 3 fourth, so a row must find its club by the club
        // field and not by its place. The 10000 belongs to the 10 : 0 row, whose quotient cell
        // must be blank, while 1.5 prints as "1,50".
        tabelle(2, {{1, 1, 2, 2, 2, 0, 0, 3, 2, 4, 0, 1.5},
                    {2, 2, 1, 2, 1, 0, 1, 10, 0, 2, 2, 10000},
                    {4, 3, 3, 2, 0, 1, 1, 0, 3, 1, 3, -3000},
                    {3, 4, 4, 2, 0, 1, 1, 1, 9, 1, 3, 0.11}});
        web::Seitenoptionen o;
        o.Gitter = true;
        // The row height ends up as cellpadding="3" in the table tag, and Gitter above as
        // border=1.
        HTMLZeilenHoehe = 3;
        web::Seitenbau s(w, o);
        s.TabelleSchreiben(2);
        const QStringList z = s.Zeilen();
        // The colspan of 14 is the sum of seven single columns up to Verl, three for the goals,
        // one for the quotient and three for the points. Adler rose from place 2 to 1, hence
        // up.gif.
        QCOMPARE(z.mid(0, 25), zeilen(QStringLiteral(
                                   "<tr><td colspan=4 bgcolor=#FFFFFF>\n"
                                   "<table align=center width=\"100%\" cellpadding=\"3\" cellspacing=0 border=1>\n"
                                   "<colgroup>\n"
                                   "  <col width=\"4%\"><col width=\"1%\"><col width=\"38%\"><col width=\"6%\"><col "
                                   "width=\"9%\"><col width=\"6%\">\n"
                                   "  <col width=\"6%\"><col width=\"7%\"><col width=\"2%\"><col width=\"2%\"><col "
                                   "width=\"8%\"><col width=\"7%\"><col width=\"2%\"><col width=\"2%\">\n"
                                   "</colgroup>\n"
                                   "<tr><td colspan=14 bgcolor = \"#00D5D5\"><P class=TT>Tabelle  -  2. Spieltag</td></tr>\n"
                                   "<tr valign=\"Top\" bgcolor=\"#00FFFF\">\n"
                                   "  <td><p class=TSpr>Platz</td>\n"
                                   "  <td><p class=TSpc>&nbsp</td>\n"
                                   "  <td><p class=TSpl>Verein</td>\n"
                                   "  <td><p class=TSpr>Spiele</td>\n"
                                   "  <td><p class=TSpr>Gew</td>\n"
                                   "  <td><p class=TSpr>Unent</td>\n"
                                   "  <td><p class=TSpr>Verl</td>\n"
                                   "  <td colspan=3><p class=TSpr>Tore</td>\n"
                                   "  <td><p class=TSpr>Quot</td>\n"
                                   "  <td colspan=3><p class=TSpr>Punkte</td>\n"
                                   "</tr>\n"
                                   "\n"
                                   "<tr bgcolor=#80FF80>\n"
                                   "<td><p class=TAufDr>1.</td>\n"
                                   "<td><P><IMG SRC=\"up.gif\" ALIGN=CENTER BORDER=1></P></td>\n"
                                   "<td><p class=TAufDl>Adler</td>\n"
                                   "<td><p class=TAufDr>2</td>")));
        // The rest of the first row, plus the opening of the second: place 2 is already back to
        // the plain colour, since only one club is promoted.
        QCOMPARE(z.mid(25, 12), zeilen(QStringLiteral("<td><p class=TAufDr>2</td>\n"
                                                      "<td><p class=TAufDr>0</td>\n"
                                                      "<td><p class=TAufDr>0</td>\n"
                                                      "<td><p class=TAufDr>3</td>\n"
                                                      "<td><p class=TAufDc>:</td>\n"
                                                      "<td><p class=TAufDr>2</td>\n"
                                                      "<td><p class=TAufDr>1,50</td>\n"
                                                      "<td><p class=TAufDr>4</td>\n"
                                                      "<td><p class=TAufDc>:</td>\n"
                                                      "<td><p class=TAufDr>0</td>\n"
                                                      "</tr>\n"
                                                      "<tr bgcolor=#FFFFFF>")));
        const QString alles = z.join(QLatin1Char('\n'));
        // Fell from 1 to 2; no goals against: no quotient; same place: no arrow.
        QVERIFY(alles.contains(QStringLiteral("<td><P><IMG SRC=\"down.gif\" ALIGN=CENTER BORDER=1></P></td>\n"
                                              "<td><p class=TDl>&lt;Blau&gt; &amp; Co</td>")));
        QVERIFY(alles.contains(QStringLiteral("<td><p class=TDr>10</td>\n<td><p class=TDc>:</td>\n<td><p class=TDr>0</td>\n"
                                              "<td><p class=TDr>&nbsp</td>")));
        QVERIFY(alles.contains(QStringLiteral("<td><p class=TDr>3.</td>\n<td><p class=TDr>&nbsp</p></td>\n"
                                              "<td><p class=TDl>Süd</td>")));
        // With four clubs and one relegated, the band starts at place 4.
        QVERIFY(alles.contains(QStringLiteral("<tr bgcolor=#FF9B9B>\n<td><p class=TAbDr>4.</td>")));
        QVERIFY(alles.contains(QStringLiteral("<td><p class=TAbDr>0,11</td>")));
        QCOMPARE(z.mid(z.size() - 2), zeilen(QStringLiteral("<tr><td colspan=14 bgcolor = #FFFFFF><p class=SpDc>&nbsp</td></tr>\n"
                                                            "</table>")));
    }

    void standingsUnderTheDifferenceRule() {
        web::Wettbewerb w = liga();
        // The last value of each row is the stored quotient, not the difference. The 2 and -2
        // expected below come from the goals, 3 - 1 and 1 - 3, so the stored 3 and 0.33 must not
        // appear in that column.
        tabelle(1, {{1, 1, 0, 1, 1, 0, 0, 3, 1, 3, 0, 3}, {2, 2, 0, 1, 0, 0, 1, 1, 3, 0, 3, 0.33}});
        web::Seitenoptionen o;
        HTMLTitel2Trans = true;
        HTMLSpalteTrans = true;
        HTMLDatenTrans = true;
        web::Seitenbau s(w, o);
        s.TabelleSchreiben(1);
        const QString alles = s.Zeilen().join(QLatin1Char('\n'));
        QVERIFY(alles.startsWith(QStringLiteral("<tr><td colspan=4>\n")));
        QVERIFY(alles.contains(QStringLiteral("<tr><td colspan=14><P class=TT>Tabelle</td></tr>\n<tr valign=\"Top\" >\n")));
        QVERIFY(alles.contains(QStringLiteral("  <td><p class=TSpr>Diff</td>")));
        // Match day 1 shows no arrows; the difference has a sign only when negative.
        QVERIFY(alles.contains(QStringLiteral("<tr>\n<td><p class=TDr>1.</td>\n<td><p class=TDr>&nbsp</p></td>")));
        // Here the points are a single cell across three columns, which keeps the row at 14
        // columns without the colon and the minus points.
        QVERIFY(alles.contains(QStringLiteral("<td><p class=TDr>2</td>\n<td colspan=3><p class=TDr>3</td>\n</tr>")));
        QVERIFY(alles.contains(QStringLiteral("<td><p class=TDr>-2</td>\n<td colspan=3><p class=TDr>0</td>")));
        QVERIFY(alles.endsWith(QStringLiteral("<tr><td colspan=14><p>&nbsp</td></tr>\n</table>")));
    }

    void standingsWithoutRowsAndInPixels() {
        // Widths above 10000 mean pixels: 10750 becomes width="750" without a percent sign. The
        // setting untouched gives "100%", as in standings().
        HTMLTabBreite = 10750;
        web::Wettbewerb w = liga();
        web::Seitenoptionen o;
        web::Seitenbau s(w, o);
        // No standings are stored for day 0, so the title and the column heads are left out. The
        // frame, the column widths and the closing row are still written, which keeps the HTML
        // balanced.
        s.TabelleSchreiben(0);
        QCOMPARE(s.Zeilen(), zeilen(QStringLiteral(
                                 "<tr><td colspan=4 bgcolor=#FFFFFF>\n"
                                 "<table align=center width=\"750\" cellpadding=\"2\" cellspacing=0 border=0>\n"
                                 "<colgroup>\n"
                                 "  <col width=\"4%\"><col width=\"1%\"><col width=\"38%\"><col width=\"6%\"><col "
                                 "width=\"9%\"><col width=\"6%\">\n"
                                 "  <col width=\"6%\"><col width=\"7%\"><col width=\"2%\"><col width=\"2%\"><col "
                                 "width=\"8%\"><col width=\"7%\"><col width=\"2%\"><col width=\"2%\">\n"
                                 "</colgroup>\n"
                                 "<tr><td colspan=14 bgcolor = #FFFFFF><p class=SpDc>&nbsp</td></tr>\n"
                                 "</table>")));
    }

    // 18 clubs, 2 promoted, 1 promotion play-off, 3 relegated, 1 relegation play-off; the own club
    // takes its colour whatever its band.
    void bands_data() {
        QTest::addColumn<int>("platz");
        // Two expectations share one column, split at the bar: the row's opening tag and the class
        // of its place cell.
        QTest::addColumn<QString>("start");
        QTest::newRow("1") << 1 << "<tr bgcolor=#80FF80>|TAufDr";
        QTest::newRow("2") << 2 << "<tr bgcolor=#80FF80>|TAufDr";
        // Two promoted and one play-off give places 1 and 2, then 3. From the end, 18 - 3 = 15, so
        // places 16 to 18 go down and 15 is the play-off. The rows test both sides of each border.
        QTest::newRow("3") << 3 << "<tr bgcolor=#B3FFB3>|TRAufDr";
        QTest::newRow("4") << 4 << "<tr bgcolor=#FFFFFF>|TDr";
        QTest::newRow("14") << 14 << "<tr bgcolor=#FFFFFF>|TDr";
        QTest::newRow("15") << 15 << "<tr bgcolor=#FFBFBF>|TRAbDr";
        QTest::newRow("16") << 16 << "<tr bgcolor=#FF9B9B>|TAbDr";
        QTest::newRow("18") << 18 << "<tr bgcolor=#FF9B9B>|TAbDr";
        // Place 17 lies in the relegation band, so this row shows that the own club's colour wins
        // over the band.
        QTest::newRow("own club on 17") << 17 << "<tr bgcolor=#FFFFA4>|TEVDr";
    }
    void bands() {
        QFETCH(int, platz);
        QFETCH(QString, start);
        web::Wettbewerb w;
        w.PlanID = kPlan;
        w.Vereine = 18;
        w.Aufsteiger = 2;
        w.Relegation = 1;
        w.Absteiger = 3;
        w.RelegationAbstieg = 1;
        // Nineteen entries make indexes 1 to 18 valid; index 0 stays unused, as in liga().
        w.VereinListe.resize(19);
        QList<Tab> t;
        for (int p = 1; p <= 18; ++p) {
            w.VereinListe[p] = {p, QStringLiteral("Verein %1").arg(p), 600 + p};
            // Club p stands on place p and stood there before, so no arrows come in and the place
            // alone picks the band.
            t.append({p, p, p, 1, 0, 0, 0, 0, 0, 0, 0, 0});
        }
        tabelle(3, t);
        // 617 is the club on place 17 by the numbering above. It is set for each data row and
        // leaves the other places untouched.
        StandardEigenerVerein = 617;
        web::Seitenoptionen o;
        web::Seitenbau s(w, o);
        s.TabelleSchreiben(3);
        // Looks for the place cell by class and number together; a wrong band gives another class
        // and so no hit.
        const int i = s.Zeilen().indexOf(QStringLiteral("<td><p class=%1>%2.</td>").arg(start.section(QLatin1Char('|'), 1), QString::number(platz)));
        // A missing cell gives -1. Asking for more than 0 also makes sure that the line before it,
        // read next, exists.
        QVERIFY(i > 0);
        // The row's opening tag stands directly before its place cell.
        QCOMPARE(s.Zeilen().at(i - 1), start.section(QLatin1Char('|'), 0, 0));
    }

private:
    std::unique_ptr<TempProgramFolder> m_folder;
};

ZELTRA_TEST_MAIN(TestWebBlocks)
#include "tst_web_blocks.moc"
