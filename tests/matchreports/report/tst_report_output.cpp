// What the match report writes from its stored data: the complete report text as runs of text,
// colour, size and weight (name styles, all and no sections, no half-time score), the four
// scratch tables and the formulas of "ZT6_SpBericht.RPT" through the rendering report runner
// (league and other matches, own goals, unknown scorer and assist, half-time score or none),
// their emptying after the print, the warning without report rows, missing templates, the blank
// form, and the window's print buttons.
#include "core/globals.h"
#include "matchreports/report/goals_logic.h"
#include "matchreports/report/report_print_logic.h"
#include "matchreports/report/report_text_logic.h"
#include "matchreports/report/report_window.h"
#include "platform/db/sql.h"
#include "platform/db/table_files.h"
#include "platform/report/render_model.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/master_data.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QLabel>
#include <QToolButton>

using namespace bericht;
using testsupport::LeagueBuilder;
using testsupport::prompts;
using testsupport::TempProgramFolder;

namespace {

// A look copy of a print, written only when ZELTRA_GRAB_DIR names a folder.
void ablegen(const report::Document& doc, const QString& name) {
    const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR");
    if (!dir.isEmpty()) report::exportPdf(doc, QDir(dir).filePath(name));
}

// Holds characters that mean something in RTF or in formulas, some outside ASCII, and a line
// break. The print tests require it back unchanged, both from the scratch table and from the
// rendered page.
const QString kBText = QStringLiteral("Er rief \"Tor!\" {x} \\ 'a' – ü € 😀\nZweite Zeile");

// The numbers a test needs to refer to the rows of ligaSpiel(): the plan, the four players, and
// the goal type that appendRow() returned for "Kopfball".
struct Spiel {
    int plan = 0;
    int adler = 0, berg = 0, czech = 0, dorn = 0;
    int kopfball = 0;
};

// Adds one player row to the report. Plan, match, place, player and club are fixed parameters, and
// "mehr" adds the fields that matter to the case. Eingesetzt is set for every row, for a
// substitute too; he is told apart by Eingewechselt.
void berichtZeile(int plan, int spielNr, int lfd, int spieler, int vStamm, int vStaff,
                  const QList<QPair<QString, QVariant>>& mehr) {
    QList<QPair<QString, QVariant>> v{
        {"PlanID", plan},        {"SpielNr", spielNr},    {"BerichtLfdNr", lfd}, {"SpielerNr", spieler},
        {"VereinStamm", vStamm}, {"VereinStaff", vStaff}, {"Eingesetzt", true}};
    v << mehr;
    testsupport::appendRow(SpielplanVerz, "Bericht", v);
}

// Adds one goal row. vStamm, vStaff and heim describe the scorer's own club, also for an own goal,
// so the code under test has to credit that goal to the other side. The value 0 means an unknown
// player, no goal type or no assist.
void tor(int plan, int spielNr, int nr, int spieler, int vStamm, int vStaff, bool heim, int minute, int art,
         bool eigentor, int vorarbeit) {
    testsupport::appendRow(SpielplanVerz, "Torschuetzen",
                           {{"PlanID", plan},
                            {"SpielNr", spielNr},
                            {"SpielerStamm", spieler},
                            {"Heim", heim},
                            {"VereinStamm", vStamm},
                            {"VereinStaff", vStaff},
                            {"TorNr", nr},
                            {"Minute", minute},
                            {"Torart", art},
                            {"Eigentor", eigentor},
                            {"Vorarbeit", vorarbeit}});
}

// TuS Alt - SV Berg 2:1 (1:0) on Saturday 15.8.2026 at 15:00 before 250: Adler scores with a
// header, Czech of the away club an own goal, an unknown player of the away club the third;
// Berg comes on for Adler, Dorn leaves injured.
Spiel ligaSpiel() {
    Spiel s;
    LeagueBuilder b(QStringList{"TuS Alt", "SV Berg", "FC Dorf", "VfL Eck"});
    // The second result belongs to another match of the same matchday. It gives the plan a match
    // that must not appear in the report of match 1.
    b.name("Kreisliga A").season("2025/2026").result(1, 1, 2, "2:1").result(1, 3, 4, "0:0");
    s.plan = b.build();
    const QList<int> stamm = b.masterNumbers();
    s.adler = testsupport::registerPlayer(s.plan, 1, stamm[0], "Adler", "Jan", "2025/2026");
    s.berg = testsupport::registerPlayer(s.plan, 1, stamm[0], "Berg", "", "2025/2026");
    s.czech = testsupport::registerPlayer(s.plan, 2, stamm[1], "Czech", "Ole", "2025/2026");
    s.dorn = testsupport::registerPlayer(s.plan, 2, stamm[1], "Dorn", "Max", "2025/2026");
    // Restricted to match 1. The half-time score is stored as 1 and 0, and the date is passed as a
    // QDate parameter, so its written form comes from the code under test.
    db::execSql({{SpielplanVerz, "Spielplan"}},
                "UPDATE Spielplan SET DatumAngesetzt = ?, Zeit = '15:00', Zuschauer = 250, ToreHzV1 = 1, "
                "ToreHzV2 = 0, BText = ? WHERE PlanID = ? AND SpielNr = 1",
                {QDate(2026, 8, 15), kBText, s.plan});
    // The row number of the goal type is kept because goals store the type by number; the report
    // has to turn it back into "Kopfball".
    s.kopfball = testsupport::appendRow(StammVerz, "Torart", {{"Torart", "Kopfball"}});
    // Adler carries captain, goal, yellow card and going off, so one row fills several columns and
    // sections at once.
    berichtZeile(s.plan, 1, 1, s.adler, stamm[0], 1,
                 {{"Rueckennummer", 9},
                  {"SpielFuehrer", true},
                  {"Tore", 1},
                  {"Gelb", true},
                  {"Ausgewechselt", true},
                  {"MinutenGespielt", 60}});
    berichtZeile(s.plan, 1, 2, s.berg, stamm[0], 1,
                 {{"Rueckennummer", 14}, {"Eingewechselt", true}, {"MinutenGespielt", 30}});
    berichtZeile(s.plan, 1, 3, s.czech, stamm[1], 2,
                 {{"Rueckennummer", 5},
                  {"Rot", true},
                  {"MinRot", 75},
                  {"GrundRot", "Notbremse"},
                  {"MinutenGespielt", 75}});
    // Dorn has no shirt number and no minutes, which the scratch table shows as 0. He is in three
    // sections of the text: second yellow, time penalty and injury in minute 70.
    berichtZeile(s.plan, 1, 4, s.dorn, stamm[1], 2, {{"GelbRot", true}, {"Zeit", true}, {"MinVerletzt", 70}});
    tor(s.plan, 1, 1, s.adler, stamm[0], 1, true, 12, s.kopfball, false, s.berg);
    // Czech belongs to the away club, so his own goal makes the score 2:0 and not 1:1.
    tor(s.plan, 1, 2, s.czech, stamm[1], 2, false, 50, 0, true, 0);
    // Player number 0 is a scorer nobody knows. His club is still stored, and so the goal can
    // count as the 2:1.
    tor(s.plan, 1, 3, 0, stamm[1], 2, false, 88, 0, false, 0);
    testsupport::appendRow(SpielplanVerz, "Auswechslungen",
                           {{"PlanID", s.plan},
                            {"SpielNr", 1},
                            {"Minute", 60},
                            {"SpStammEin", s.berg},
                            {"SpStammAus", s.adler},
                            {"VereinStamm", stamm[0]},
                            {"VereinStaff", 1}});
    return s;
}

// Builds the context as the logic needs it for one match: plan data first, because the match list
// depends on the plan's type, then the row with the wanted match number. The club labels get the
// three leading blanks that also show up in the scratch tables.
BerichtKontext kontext(int plan, int spielNr) {
    BerichtKontext k;
    k.planId = plan;
    k.plan = planLesen(plan);
    const QVector<SpielZeile> liste = spielListe(plan, k.plan.PlanTyp, spielNr);
    // The match number is turned into a list position first, as the two need not be equal. value()
    // gives an empty row for a position outside the list.
    k.spiel = liste.value(zeileVonSpiel(liste, spielNr));
    k.v1Text = QStringLiteral("   ") + k.spiel.Heim;
    k.v2Text = QStringLiteral("   ") + k.spiel.Gast;
    return k;
}

// Every row of a scratch table, its fields joined by "|" in the order given.
QStringList zeilen(const QString& table, const QStringList& fields) {
    // Table and field names are put into the statement as they are, so they must be plain names
    // from the test code. There is no ORDER BY: the comparison also covers the order in which the
    // print finds the rows.
    db::Query q({{TempVerz, table}}, QStringLiteral("SELECT %1 FROM %2").arg(fields.join(", "), table));
    q.open();
    QStringList out;
    for (; !q.eof(); q.next()) {
        QStringList z;
        for (const QString& f : fields)
            z << q.value(f).toString();
        out << z.join('|');
    }
    return out;
}

// Counts the rows of a scratch table. The query needs the table to exist, so a count of 0 means
// emptied and not removed.
int anzahl(const QString& table) {
    db::Query q({{TempVerz, table}}, QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table));
    q.open();
    return q.asInt("n");
}

} // namespace

// Covers the way from the stored match to the output in stages: the text as formatted runs, the
// scratch tables, the print request with its rendered page, and at last the buttons of the window.
class TestReportOutput : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row, so a leftover prompt cannot change the counts of
    // the next case.
    void init() { prompts().reset(); }

    void completeReportText_data() {
        QTest::addColumn<bool>("abschnitte");
        QTest::addColumn<bool>("voll");
        QTest::addColumn<bool>("halbzeit");
        QTest::addColumn<QStringList>("erwartet"); // runs as "B|", "F|" or "N|" and their text
        // The heading without the half-time part, which the rows add or leave out. Heading and
        // score are one run, because they share colour, size and weight.
        const QString kopf = "B|Spielbericht \nKreisliga A - 1. Spieltag\nTuS Alt - SV Berg     2 : 1     ";
        const QString daten =
            "F|Samstag, 15. August 2026, 15:00 Uhr\nZuschauer: 250\nSchiedsrichter: Schulz, Heinz\n"
            "Platz: Sportplatz Alt\n";
        // Line-ups and cards shorten first names, but the goal list keeps "Adler, Jan" in full.
        // Berg has no first name and therefore no comma. He is missing from the home line-up
        // because he came on later, and appears under the substitutions and as the assist. The
        // goal list counts on from 1 : 0 through the own goal to 2 : 1.
        QTest::newRow("all sections, first names abbreviated")
            << true << false << true
            << QStringList{kopf + "(1 : 0)\n",
                           daten,
                           "F|TuS Alt\n",
                           "N|Adler, J.\n",
                           "F|SV Berg\n",
                           "N|Czech, O.; Dorn, M.\n\n",
                           "F|Auswechslungen\n",
                           "N|60.Min., Berg für Adler, J., TuS Alt\n\n",
                           "F|Tore\n",
                           "N|1 : 0, 12. Min., Adler, Jan; Kopfball; Vorarbeit Berg\n2 : 0, 50. Min., Czech, "
                           "Ole; Eigentor\n"
                           "2 : 1, 88. Min., unbekannt\n\n",
                           "F|Rote Karten\n",
                           "N|75. Min., Czech, O.; SV Berg, Notbremse\n\n",
                           "F|Gelb-Rote Karten\n",
                           "N|Dorn, M.; SV Berg\n\n",
                           "F|Gelbe Karten\n",
                           "N|Adler, J.; TuS Alt\n\n",
                           "F|Zeitstrafen\n",
                           "N|Dorn, M.; SV Berg\n\n",
                           "F|ausgeschieden\n",
                           "N|70. Min., Dorn, M.; SV Berg\n\n"};
        // With the sections switched off the text ends after the two line-ups, and the choice of
        // full first names shows in them.
        QTest::newRow("no sections, first names in full")
            << false << true << true
            << QStringList{kopf + "(1 : 0)\n", daten,         "F|TuS Alt\n",
                           "N|Adler, Jan\n",   "F|SV Berg\n", "N|Czech, Ole; Dorn, Max\n\n"};
        // The heading keeps its line break, so the match data still starts on a new line when the
        // bracket is missing.
        QTest::newRow("no half-time score")
            << false << false << false
            << QStringList{kopf + "\n",     daten,         "F|TuS Alt\n",
                           "N|Adler, J.\n", "F|SV Berg\n", "N|Czech, O.; Dorn, M.\n\n"};
    }
    void completeReportText() {
        QFETCH(bool, abschnitte);
        QFETCH(bool, voll);
        QFETCH(bool, halbzeit);
        QFETCH(QStringList, erwartet);
        TempProgramFolder tmp;
        const Spiel s = ligaSpiel();
        // A value of -1 in both columns stands for "no half-time score". A 0 could not do so,
        // since 0 is a possible score.
        if (!halbzeit)
            db::execSql({{SpielplanVerz, "Spielplan"}},
                        "UPDATE Spielplan SET ToreHzV1 = -1, ToreHzV2 = -1 WHERE PlanID = ? AND SpielNr = 1",
                        {s.plan});
        const BerichtKontext k = kontext(s.plan, 1);
        TextAuswahl a;
        // One flag switches the seven optional sections together. VornamenAusgeschrieben is set
        // apart from them, as it changes names and not sections.
        a.Wechsel = a.Tore = a.Rot = a.GelbRot = a.Gelb = a.Zeit = a.Verletzt = abschnitte;
        a.VornamenAusgeschrieben = voll;
        const QVector<TextLauf> laeufe =
            spielberichtText(k, BerichtKopf{"1. Spieltag", "", "Schulz, Heinz", "Sportplatz Alt"},
                             toreLaden(k, torartenLesen()), a);
        QStringList ist;
        // Reduces each run to a letter and its text: B for bold blue in size 10, F for bold and N
        // for plain black in size 8. Any other mixture stays "?" and makes the comparison fail, so
        // the format is tested along with the words.
        for (const TextLauf& l : laeufe) {
            QString art = "?";
            if (l.Farbe == QColor(0, 0, 255) && l.Groesse == 10 && l.Fett) art = "B";
            if (l.Farbe == QColor(Qt::black) && l.Groesse == 8) art = l.Fett ? "F" : "N";
            ist << art + "|" + l.Text;
        }
        // The lists are compared run by run, so joining or splitting runs counts as a difference
        // even where the text as a whole stays the same.
        QCOMPARE(ist, erwartet);
    }

    void scratchTablesOfALeagueMatch() {
        TempProgramFolder tmp;
        const Spiel s = ligaSpiel();
        const BerichtKontext k = kontext(s.plan, 1);
        const DruckDaten d = druckTabellenFuellen(k);
        // The count covers the player rows of both clubs: Adler, Berg, Czech and Dorn.
        QCOMPARE(d.Spieler, 4);
        QCOMPARE(d.Ergebnis, QString("2 : 1   ( 1 : 0 )"));
        QCOMPARE(d.Datum, QString("Sa., 15. 8. 2026, 15:00 Uhr"));
        QCOMPARE(d.Zuschauer, QString("250"));
        // The name is stored complete in the first field and the first name is left empty. HA is 0
        // for the home and 1 for the away club. In Dorn's row the ones after his shirt number 0
        // are played, second yellow, time penalty and injured. The expected list stands in
        // brackets, because the macro would otherwise split it at its commas.
        QCOMPARE(
            zeilen("TempSpiel", {"Name", "Vorname", "RueckenNr", "Einsatz", "Tore", "SpFhr", "gelb", "gr",
                                 "rot", "Zeit", "eingew", "ausgew", "Verletzt", "MinGesp", "Verein", "HA"}),
            (QStringList{"Adler, Jan||9|1|1|1|1|0|0|0|0|1|0|60|   TuS Alt|0",
                         "Berg||14|1|0|0|0|0|0|0|1|0|0|30|   TuS Alt|0",
                         "Czech, Ole||5|1|0|0|0|0|1|0|0|0|0|75|   SV Berg|1",
                         "Dorn, Max||0|1|0|0|0|1|0|1|0|0|1|0|   SV Berg|1"}));
        // The own goal of the away player counts for the home club; the unknown scorer for his
        // club; the goal type by its number.
        QCOMPARE(zeilen("TempTore",
                        {"Spieler", "TMinute", "TorNr", "TorH", "TorA", "Torart", "Eigentor", "Vorarbeit"}),
                 (QStringList{"Adler, Jan|12|1|1|0|Kopfball|0|Berg", "Czech, Ole|50|2|2|0||1|",
                              "unbekannt|88|3|2|1||0|"}));
        // The substitution holds both names as text and the club label with its blanks; the 0
        // marks the home club.
        QCOMPARE(zeilen("TempEinAus", {"SpielerEin", "SpielerAus", "AMinute", "Verein", "HA"}),
                 QStringList{"Berg|Adler, Jan|60|   TuS Alt|0"});
        QCOMPARE(zeilen("TempText", {"BText"}), QStringList{kBText});
        // Emptying is a step of its own here. In the print tests SpielberichtDrucken() has to do
        // it itself, which the end of printOfALeagueMatch() checks.
        druckTabellenLeeren();
        for (const char* t : {"TempSpiel", "TempTore", "TempEinAus", "TempText"})
            QCOMPARE(anzahl(t), 0);
    }

    void printOfALeagueMatch() {
        TempProgramFolder tmp;
        // Points the program at the folder with the report templates. Without them no print
        // starts, as missingTemplates() shows.
        BerichteVerz = testsupport::reportTemplateFolder();
        const Spiel s = ligaSpiel();
        const BerichtKontext k = kontext(s.plan, 1);
        // Must exist before the print is called: it keeps the requests and the rendered documents
        // that the checks below read.
        testsupport::RenderingRunner rr;
        // The date label given here is "15.08.2026", yet the formula checked below reads "Sa., 15.
        // 8. 2026, 15:00 Uhr". The print therefore writes the date from the stored match.
        SpielberichtDrucken(ui::asker(), k,
                            DruckKopf{"Meisterschaftsspiel", "15.08.2026", "Schulz, Heinz", "Sportplatz Alt"},
                            nullptr);
        QCOMPARE(prompts().count(), 0);
        QCOMPARE(rr.requests.size(), 1);
        const report::Request& r = rr.requests.first();
        QCOMPARE(r.reportName, BerichteVerz + "ZT6_SpBericht.RPT");
        QCOMPARE(r.windowTitle, QString("Spielberichte"));
        QVERIFY(r.maximized);
        QVERIFY(r.printSetupButton);
        QVERIFY(r.main.discardSavedData);
        // value(0) returns an empty entry if no table was passed on, so the test reports a wrong
        // name where an index access would be out of range.
        QCOMPARE(r.main.tables.value(0).name, QString("TempSpiel.DB"));
        QCOMPARE(r.main.tables.value(0).path, TempVerz);
        // The subreports are asked for as 1 to 3 while the array starts at 0, hence i - 1. Each of
        // them must be pointed at the scratch folder, like the main report.
        const char* unter[] = {"TempTore.DB", "TempEinAus.DB", "TempText.DB"};
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(r.subreports.value(i).tables.value(0).name, QString(unter[i - 1]));
            QCOMPARE(r.subreports.value(i).tables.value(0).path, TempVerz);
            QVERIFY(r.subreports.value(i).discardSavedData);
        }
        // Formula values are string literals of the report language, so the quotes belong to the
        // value. Even the number of spectators is passed as text. Staffel joins the league name
        // and the season.
        const QList<QPair<QString, QString>> formeln{{"Spielart", "\"S\""},
                                                     {"Verein1", "\"TuS Alt\""},
                                                     {"Verein2", "\"SV Berg\""},
                                                     {"Staffel", "\"Kreisliga A, 2025/2026\""},
                                                     {"SpDatum", "\"Sa., 15. 8. 2026, 15:00 Uhr\""},
                                                     {"Ergeb", "\"2 : 1   ( 1 : 0 )\""},
                                                     {"SpZusch", "\"250\""},
                                                     {"Schiri", "\"Schulz, Heinz\""},
                                                     {"Platz", "\"Sportplatz Alt\""}};
        for (const auto& [name, wert] : formeln)
            QCOMPARE(r.formula(name), wert);

        // The rendered page: one page with both clubs, the goals, the substitution and the text.
        const report::Document& doc = rr.docs.first();
        QCOMPARE(doc.pageCount(), 1);
        // A size of 1 means that the club heading is printed once and not repeated for each
        // player.
        QCOMPARE(testsupport::sectionTexts(doc, "verein").filter("TuS Alt").size(), 1);
        QCOMPARE(testsupport::sectionTexts(doc, "verein").filter("SV Berg").size(), 1);
        const QStringList spieler = testsupport::sectionTexts(doc, "spieler");
        QVERIFY2(spieler.indexOf("Adler, Jan") < spieler.indexOf("Czech, Ole"),
                 qPrintable(spieler.join(" / ")));
        // The goal list marks the own goal behind the scorer's name and shows the running score
        // and the goal type as texts of their own.
        const QStringList tore = testsupport::sectionTexts(doc, "tor");
        QVERIFY2(tore.contains("Czech, Ole (Eigentor)") && tore.contains("2 : 1") &&
                     tore.contains("Kopfball"),
                 qPrintable(tore.join(" / ")));
        QVERIFY(testsupport::sectionTexts(doc, "wechselZeile").contains("Berg"));
        // The text may be printed as several items. Joined with line breaks they must give the
        // stored text again, special characters included.
        QCOMPARE(testsupport::sectionTexts(doc, "berichtstext").join('\n'), kBText);
        QVERIFY(testsupport::sectionTexts(doc, "spiel").contains("2 : 1   ( 1 : 0 )"));
        ablegen(doc, "spielbericht.pdf");

        // Nothing stays behind in the scratch tables.
        for (const char* t : {"TempSpiel", "TempTore", "TempEinAus", "TempText"})
            QCOMPARE(anzahl(t), 0);
    }

    // Club names of the full 30 characters that differ only at their end: the scratch tables
    // keep them whole behind the label's three blanks, so each club prints as itself.
    void fullLengthClubNamesPrintWhole() {
        TempProgramFolder tmp;
        BerichteVerz = testsupport::reportTemplateFolder();
        const QString heim = QStringLiteral("SpVgg Übach-Mönchengladbach 07");
        const QString gast = QStringLiteral("SpVgg Übach-Mönchengladbach 09");
        // Guards the test data: the two names differ just in the last digit, so cutting off a
        // single character would make both clubs look the same.
        QCOMPARE(heim.size(), 30);
        LeagueBuilder b(QStringList{heim, gast});
        b.result(1, 1, 2, "1:0");
        const int plan = b.build();
        const QList<int> stamm = b.masterNumbers();
        // Both players belong to the away club, so the name looked for in the heading and in the
        // substitution line is that of the second club.
        const int ein = testsupport::registerPlayer(plan, 2, stamm[1], "Ahrens", "Ute");
        const int aus = testsupport::registerPlayer(plan, 2, stamm[1], "Brandt", "Eva");
        berichtZeile(plan, 1, 1, aus, stamm[1], 2, {{"Ausgewechselt", true}});
        berichtZeile(plan, 1, 2, ein, stamm[1], 2, {{"Eingewechselt", true}});
        testsupport::appendRow(SpielplanVerz, "Auswechslungen",
                               {{"PlanID", plan},
                                {"SpielNr", 1},
                                {"Minute", 60},
                                {"SpStammEin", ein},
                                {"SpStammAus", aus},
                                {"VereinStamm", stamm[1]},
                                {"VereinStaff", 2}});
        testsupport::RenderingRunner rr;
        // An empty DruckKopf is enough, because the names tested come from the context and the
        // scratch tables.
        SpielberichtDrucken(ui::asker(), kontext(plan, 1), DruckKopf{}, nullptr);
        QCOMPARE(rr.docs.size(), 1);
        const report::Document& doc = rr.docs.first();
        QVERIFY2(testsupport::sectionTexts(doc, "verein").contains(gast),
                 qPrintable(testsupport::sectionTexts(doc, "verein").join(" / ")));
        // contains() on a list compares whole entries, so a shortened name would not be found
        // here.
        QVERIFY2(testsupport::sectionTexts(doc, "wechselZeile").contains(gast),
                 qPrintable(testsupport::sectionTexts(doc, "wechselZeile").join(" / ")));
    }

    // A name of 30 and a first name of 20 characters print whole in the line-up, the goals and
    // the substitutions.
    void fullLengthPlayerNamesPrintWhole() {
        TempProgramFolder tmp;
        BerichteVerz = testsupport::reportTemplateFolder();
        LeagueBuilder b(QStringList{"TuS Alt", "SV Berg"});
        b.result(1, 1, 2, "1:0");
        const int plan = b.build();
        const QList<int> stamm = b.masterNumbers();
        const QString lang = QStringLiteral("Schweinsteiger-Mönchengladbach, Maximilian-Friedrich");
        // 30 characters of name, a comma with a blank, and 20 characters of first name make 52.
        // The check keeps the sample at full length if somebody edits it.
        QCOMPARE(lang.size(), 52);
        const int ein = testsupport::registerPlayer(plan, 1, stamm[0], "Schweinsteiger-Mönchengladbach",
                                                    "Maximilian-Friedrich");
        const int aus = testsupport::registerPlayer(plan, 1, stamm[0], "Brandt", "Eva");
        berichtZeile(plan, 1, 1, aus, stamm[0], 1, {{"Ausgewechselt", true}, {"Vorarbeit", 1}});
        berichtZeile(plan, 1, 2, ein, stamm[0], 1, {{"Eingewechselt", true}, {"Tore", 1}});
        // The same player is entered as scorer and as assist, so the long name has to pass through
        // both fields of the goal row.
        tor(plan, 1, 1, ein, stamm[0], 1, true, 70, 0, false, ein);
        testsupport::appendRow(SpielplanVerz, "Auswechslungen",
                               {{"PlanID", plan},
                                {"SpielNr", 1},
                                {"Minute", 60},
                                {"SpStammEin", ein},
                                {"SpStammAus", aus},
                                {"VereinStamm", stamm[0]},
                                {"VereinStaff", 1}});
        testsupport::RenderingRunner rr;
        SpielberichtDrucken(ui::asker(), kontext(plan, 1), DruckKopf{}, nullptr);
        QCOMPARE(rr.docs.size(), 1);
        const report::Document& doc = rr.docs.first();
        // The texts of a section are joined before the search, so the name may stand within a
        // longer item, but it must be complete and unbroken.
        for (const char* abschnitt : {"spieler", "tor", "wechselZeile"}) {
            const QStringList t = testsupport::sectionTexts(doc, QString::fromLatin1(abschnitt));
            QVERIFY2(t.join(" / ").contains(lang), qPrintable(abschnitt + (": " + t.join(" / "))));
        }
    }

    // Thirteen players a side with goals, substitutions and a report text of several lengths:
    // the three signature lines never start a page alone; they print under the last rows of the
    // report, on the page that holds them, and every player prints once.
    void signaturesStayWithTheReport_data() {
        // The rows differ in length alone. Moving the end of the report down step by step brings
        // it close to the page end in some cases, where the signatures could slip to the next
        // page.
        QTest::addColumn<int>("tore");
        QTest::addColumn<int>("wechsel");
        QTest::addColumn<int>("textzeilen");
        // Five goal counts with three substitution counts give 15 rows without a text. The loop
        // below adds three with a text, so 18 prints are checked.
        for (int tore : {0, 2, 4, 6, 8})
            for (int wechsel : {0, 3, 6})
                QTest::addRow("%d Tore, %d Wechsel", tore, wechsel) << tore << wechsel << 0;
        for (int zeilen : {1, 3, 6})
            QTest::addRow("4 Tore, 6 Wechsel, %d Textzeilen", zeilen) << 4 << 6 << zeilen;
    }
    void signaturesStayWithTheReport() {
        QFETCH(int, tore);
        QFETCH(int, wechsel);
        QFETCH(int, textzeilen);
        TempProgramFolder tmp;
        BerichteVerz = testsupport::reportTemplateFolder();
        LeagueBuilder b(QStringList{"TuS Alt", "SV Berg"});
        // The result follows the number of goals, so the stored score and the goal rows agree.
        b.result(1, 1, 2, QString("%1:0").arg(tore));
        const int plan = b.build();
        const QList<int> stamm = b.masterNumbers();
        QList<int> spieler[2];
        QStringList namen;
        for (int seite = 0; seite < 2; ++seite)
            for (int i = 1; i <= 13; ++i) {
                // The names run from Spieler1 to Spieler13 for the home club and from Spieler14 to
                // Spieler26 for the away club. Being unique, they can be counted on the pages
                // later.
                const QString name = QString("Spieler%1").arg(seite * 13 + i);
                namen << name + ", Max";
                spieler[seite] << testsupport::registerPlayer(plan, seite + 1, stamm[seite], name, "Max");
                berichtZeile(plan, 1, seite * 13 + i, spieler[seite].last(), stamm[seite], seite + 1,
                             {{"Rueckennummer", i}, {"MinutenGespielt", 90}});
            }
        // The scorers come from the first eleven of the home club. Goal 8 takes index 8 and minute
        // 40.
        for (int t = 1; t <= tore; ++t)
            tor(plan, 1, t, spieler[0][t % 11], stamm[0], 1, true, 5 * t, 0, false, 0);
        // The clubs take turns through w % 2. The player coming on has index 11 for w from 0 to 3
        // and 12 for 4 and 5; the one going off has index w / 2. For w = 5 this is the away club,
        // 12 for 2, in minute 55. No player is used twice.
        for (int w = 0; w < wechsel; ++w)
            testsupport::appendRow(SpielplanVerz, "Auswechslungen",
                                   {{"PlanID", plan},
                                    {"SpielNr", 1},
                                    {"Minute", 50 + w},
                                    {"SpStammEin", spieler[w % 2][11 + w / 4 % 2]},
                                    {"SpStammAus", spieler[w % 2][w / 2]},
                                    {"VereinStamm", stamm[w % 2]},
                                    {"VereinStaff", w % 2 + 1}});
        QStringList text;
        for (int z = 1; z <= textzeilen; ++z)
            text << QString("Zeile %1 des Spielberichts").arg(z);
        // Without text lines the stored field is left as the fixture made it, so the print is
        // tested without a report text as well.
        if (!text.isEmpty())
            db::execSql({{SpielplanVerz, "Spielplan"}}, "UPDATE Spielplan SET BText = ? WHERE PlanID = ?",
                        {text.join('\n'), plan});
        testsupport::RenderingRunner rr;
        SpielberichtDrucken(ui::asker(), kontext(plan, 1), DruckKopf{"", "", "Schulz, Heinz", ""}, nullptr);
        QCOMPARE(rr.docs.size(), 1);
        const report::Document& doc = rr.docs.first();
        ablegen(doc, QString("spielbericht_%1_%2_%3.pdf").arg(tore).arg(wechsel).arg(textzeilen));

        // -1 means that no signature line has been found yet. The first one sets the page, and a
        // later one on another page fails the test.
        int seiteMitUnterschrift = -1, linien = 0;
        QStringList koerper;
        for (int p = 0; p < doc.pageCount(); ++p) {
            const report::RenderPage& seite = doc.pages[p];
            for (const report::RenderItem& i : seite.items)
                if (i.section == "unterschriften" && i.kind == report::RenderItem::Line) {
                    QVERIFY2(seiteMitUnterschrift < 0 || seiteMitUnterschrift == p, "the lines split");
                    seiteMitUnterschrift = p;
                    ++linien;
                }
        }
        // Must stay before the page is picked: three lines found also mean that
        // seiteMitUnterschrift holds a valid page index.
        QCOMPARE(linien, 3);
        const report::RenderPage& seite = doc.pages[seiteMitUnterschrift];
        // The labels name the referee and both clubs, in the order in which they stand on the
        // page.
        QCOMPARE(seite.texts("unterschriften"),
                 (QStringList{"Schiedsrichter", "für TuS Alt", "für SV Berg"}));
        // What else the page prints besides its head, its foot and the signatures.
        for (const report::RenderItem& i : seite.items)
            if (i.kind == report::RenderItem::Text && !i.text.isEmpty() &&
                !QStringList{"unterschriften", "kopf", "fuss"}.contains(i.section))
                koerper << i.section + ": " + i.text;
        // The list holds what the signature page prints apart from head, foot and signatures. If
        // it is empty, the signatures stand alone there; the message counts pages from 1.
        QVERIFY2(!koerper.isEmpty(), qPrintable(QString("page %1 of %2 holds only the signatures")
                                                    .arg(seiteMitUnterschrift + 1)
                                                    .arg(doc.pageCount())));
        // The lines lie below everything else the page prints.
        double unten = 0, linie = 1e9;
        // Looks for the highest edge of the signatures and the lowest edge of the rest. The
        // starting values 0 and 1e9 give way to the first item found. Positions grow downwards, so
        // "below" means a larger value. The foot is left out of the comparison.
        for (const report::RenderItem& i : seite.items) {
            if (i.section == "unterschriften")
                linie = qMin(linie, i.rect.top());
            else if (i.section != "fuss")
                unten = qMax(unten, i.rect.bottom());
        }
        QVERIFY(linie > unten);
        QStringList gedruckt;
        for (int p = 0; p < doc.pageCount(); ++p)
            gedruckt += doc.pages[p].texts("spieler");
        // Exactly one hit per name rejects a player lost at a page break as well as one printed on
        // both pages. count() compares whole entries, so "Spieler1, Max" does not match
        // "Spieler10, Max".
        for (const QString& n : std::as_const(namen))
            QCOMPARE(gedruckt.count(n), 1);
        // Also holds for the rows without text, where both sides are empty.
        QCOMPARE(testsupport::sectionTexts(doc, "berichtstext").join('\n'), text.join('\n'));
    }

    void printOfAnOtherMatch() {
        TempProgramFolder tmp;
        BerichteVerz = testsupport::reportTemplateFolder();
        // Quotes, braces, a backslash and a character outside Windows-1252 in a club name.
        const QString nord = QStringLiteral("SV \"Nord\" {1} \\ 😀");
        const int v1 = testsupport::addClub(nord);
        const int v2 = testsupport::addClub("FC Süd");
        // A plan outside a league, with match number 7 and an invalid date. The number shows that
        // the match is looked up by number and not taken as position 1.
        const int plan = testsupport::otherMatchPlan(v1, v2, 7, QDate());
        const int fuchs = testsupport::masterPlayer(v2, "Fuchs", "Tim");
        const int gans = testsupport::masterPlayer(v2, "Gans", "Uwe");
        // In this kind of match the club number in the league is 0, so the players can be matched
        // to their club by VereinStamm alone.
        berichtZeile(plan, 7, 1, fuchs, v2, 0, {{"Ausgewechselt", true}});
        berichtZeile(plan, 7, 2, gans, v2, 0, {{"Eingewechselt", true}});
        testsupport::appendRow(SpielplanVerz, "Auswechslungen",
                               {{"PlanID", plan},
                                {"SpielNr", 7},
                                {"Minute", 0},
                                {"SpStammEin", gans},
                                {"SpStammAus", fuchs},
                                {"VereinStamm", v2},
                                {"VereinStaff", 0}});
        const BerichtKontext k = kontext(plan, 7);
        testsupport::RenderingRunner rr;
        // No date label: no date formula, and no half-time score stored.
        SpielberichtDrucken(ui::asker(), k, DruckKopf{"  Freundschaftsspiel ", "", "", ""}, nullptr);
        QCOMPARE(rr.requests.size(), 1);
        const report::Request& r = rr.requests.first();
        // The letter differs from the "S" of the league match. It is the value by which the
        // template can tell the two kinds of match apart.
        QCOMPARE(r.formula("Spielart"), QString("\"F\""));
        // There is no league name here, so the label of the match takes its place, without the
        // blanks around it.
        QCOMPARE(r.formula("Staffel"), QString("\"Freundschaftsspiel\""));
        QCOMPARE(r.formula("SpDatum"), QString("\"\""));
        // Just the score: with no half-time score stored the bracket is left out, together with
        // the blanks before it.
        QCOMPARE(r.formula("Ergeb"), QString("\"2 : 1\""));
        QCOMPARE(r.formula("SpZusch"), QString("\"\""));
        // A quote inside a formula literal is written twice, otherwise it would end the literal.
        // Braces, backslash and emoji pass through unchanged.
        QCOMPARE(r.formula("Verein1"), QStringLiteral("\"SV \"\"Nord\"\" {1} \\ 😀\""));
        // The match box names the home club above the away club, each whole on its line.
        const QStringList spiel = testsupport::sectionTexts(rr.docs.first(), "spiel");
        // Checks the doubled quotes from the other end: on the page the name has its single quotes
        // again.
        QVERIFY2(spiel.contains(nord) && spiel.indexOf(nord) < spiel.indexOf("FC Süd"),
                 qPrintable(spiel.join(" / ")));
        const QStringList wechsel = testsupport::sectionTexts(rr.docs.first(), "wechselZeile");
        QVERIFY2(wechsel.contains("FC Süd") && wechsel.contains("Gans, Uwe") &&
                     wechsel.contains("Fuchs, Tim"),
                 qPrintable(wechsel.join(" / ")));
        // Both players are of the away club.
        QCOMPARE(testsupport::sectionTexts(rr.docs.first(), "verein").filter("FC Süd").size(), 1);
        // The home club has no player rows, so it gets no heading among the line-ups, although the
        // match box names it.
        QCOMPARE(testsupport::sectionTexts(rr.docs.first(), "verein").filter("Nord").size(), 0);
        // No goals stored: the goal list has no heading.
        QVERIFY(testsupport::sectionTexts(rr.docs.first(), "torKopf").isEmpty());
    }

    void matchWithoutReportRows() {
        TempProgramFolder tmp;
        BerichteVerz = testsupport::reportTemplateFolder();
        LeagueBuilder b(4);
        // The match has a result but no report row, which is the state the warning is meant for.
        b.result(1, 1, 2, "1:0");
        const int plan = b.build();
        testsupport::RenderingRunner rr;
        prompts().expect("Für dieses Spiel wurden keine Spielberichtsdaten erfasst !", ui::Ok);
        SpielberichtDrucken(ui::asker(), kontext(plan, 1), DruckKopf{}, nullptr);
        QVERIFY(prompts().allAnswered());
        QCOMPARE(prompts().last().caption, QString("Spielbericht drucken"));
        // After the warning nothing reaches the runner, so the user does not get an empty report.
        QVERIFY(rr.requests.isEmpty());
    }

    void missingTemplates_data() {
        QTest::addColumn<bool>("leer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("report") << false << "Die Berichtdatei ZT6_SPBERICHT.RPT wurde nicht gefunden !"
                                << "Spielbericht drucken";
        QTest::newRow("blank form") << true << "Die Berichtdatei ZT6_BERLEER.RPT wurde nicht gefunden !"
                                    << "Leerformular drucken";
    }
    void missingTemplates() {
        QFETCH(bool, leer);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        TempProgramFolder tmp; // its Berichte folder holds no template
        // The match has complete report data, so the message can come from the missing template
        // and not from missing rows.
        const Spiel s = ligaSpiel();
        // Set up although no print is expected: a request sent in spite of the missing template
        // would be recorded and found below.
        testsupport::RenderingRunner rr;
        prompts().expect(text, ui::Ok);
        // Both prints share the check and differ in the file they name and in the caption of the
        // message.
        if (leer)
            LeerformularDrucken(ui::asker(), nullptr);
        else
            SpielberichtDrucken(ui::asker(), kontext(s.plan, 1), DruckKopf{}, nullptr);
        QVERIFY(prompts().allAnswered());
        QCOMPARE(prompts().last().caption, caption);
        QCOMPARE(prompts().last().icon, ui::Icon::Error);
        QVERIFY(rr.requests.isEmpty());
        // The template is looked for before the data is prepared, so a refused print leaves no
        // scratch table behind.
        QVERIFY(!db::tableExists(TempVerz, "TempSpiel"));
    }

    void blankForm() {
        TempProgramFolder tmp;
        BerichteVerz = testsupport::reportTemplateFolder();
        testsupport::RenderingRunner rr;
        LeerformularDrucken(ui::asker(), nullptr);
        QCOMPARE(rr.requests.size(), 1);
        const report::Request& r = rr.requests.first();
        QCOMPARE(r.reportName, BerichteVerz + "ZT6_BerLeer.RPT");
        QCOMPARE(r.windowTitle, QString("Spielbericht - Leerformular"));
        QVERIFY(r.printSetupButton);
        QVERIFY(r.maximized);
        // The blank form needs no match: it is sent without tables, formulas or subreports, and
        // what it shows stands in the template itself.
        QVERIFY(r.main.tables.isEmpty());
        QVERIFY(r.main.formulas.isEmpty());
        QVERIFY(r.subreports.isEmpty());
        const report::Document& doc = rr.docs.first();
        QCOMPARE(doc.pageCount(), 1);
        const QStringList t = testsupport::sectionTexts(doc, "formular");
        // These words stand for the parts of the form. Each must be a text of its own, and the
        // word is also the failure message, so a missing part is named.
        for (const char* s :
             {"Spielbericht", "Heimverein", "Gastverein", "Torfolge", "Auswechslungen", "Schiedsrichter"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), s);
        ablegen(doc, "spielbericht_leer.pdf");
    }

    void windowPrintButtons() {
        TempProgramFolder tmp;
        BerichteVerz = testsupport::reportTemplateFolder();
        const Spiel s = ligaSpiel();
        testsupport::loadLeague(s.plan);
        // The globals make the window open on this match. They have to be set before the window is
        // built.
        BerichtDirekt = true;
        BerichtPlanID = s.plan;
        BerichtSpielNr = 1;
        TBerichtStart1 w;
        testsupport::showWindow(&w);
        // Set up after the window is shown and before the first click, so the requests counted
        // come from the buttons.
        testsupport::RenderingRunner rr;
        testsupport::click(w.btnDrucken);
        QCOMPARE(rr.requests.size(), 1);
        const report::Request& r = rr.requests.first();
        // The window passes itself on as owner of the preview.
        QCOMPARE(r.owner.data(), &w);
        QCOMPARE(r.formula("Verein1"), QString("\"TuS Alt\""));
        QCOMPARE(r.formula("Staffel"), QString("\"Kreisliga A, 2025/2026\""));
        // The referee is compared with the label on screen, not with a fixed name: the print must
        // show what the window shows.
        QCOMPARE(r.formula("Schiri"), QString("\"") + w.SchiriLabel->text() + "\"");
        // The header shows the match date, so the date formula holds the print's date text.
        QVERIFY(!w.DatumLabel->text().isEmpty());
        QCOMPARE(r.formula("SpDatum"), QString("\"Sa., 15. 8. 2026, 15:00 Uhr\""));
        QVERIFY(testsupport::sectionTexts(rr.docs.first(), "spieler").contains("Dorn, Max"));
        // The second button adds one request to the same runner, so the last one belongs to the
        // blank form. The final check covers both prints and allows no message.
        testsupport::click(w.btnDruckLeer);
        QCOMPARE(rr.requests.size(), 2);
        QCOMPARE(rr.requests.last().windowTitle, QString("Spielbericht - Leerformular"));
        QCOMPARE(prompts().count(), 0);
    }
};

ZELTRA_TEST_MAIN(TestReportOutput)
#include "tst_report_output.moc"
