/*
 * Drives the import window as a user would and checks labels, grid, messages and the stored rows.
 * A test builds an exchange record in memory, changes a few fields, has it written as an archive
 * into the Import-Export folder, then picks that archive in the window's list. The temporary
 * program folder has to come first, because archive and tables live in it, and the archive has to
 * be there before the window is shown. The tests share the global prompt fake, where answers are
 * queued before the click that brings up the message, and the global AktPlanID.
 */
#include "core/backup/archive.h"
#include "core/globals.h"
#include "matchreports/report/substitutions_logic.h"
#include "platform/db/sql.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/shape_button.h"
#include "results/entry/import_window.h"
#include "schedule/exchange/exchange_plan.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/master_data.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_main.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

using testsupport::prompts;

namespace {

// An archive of a two-club league in the Import-Export folder.
void archive(const QString& name, const QByteArray& psx) {
    // The plain exchange file is written to a folder of its own that vanishes on return, so the
    // archive alone ends up in the Import-Export folder.
    QTemporaryDir src;
    QFile f(src.path() + "/x.psx");
    // In a helper, QVERIFY leaves just the helper: the failure is recorded, but the calling test
    // runs on without an archive.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(psx);
    // Closing flushes the buffered bytes; a backup made before that could pack an incomplete file.
    f.close();
    TBackupFile bf;
    bf.setSaveFileID(true);
    // Folder and name are joined without a separator, so ImportExportVerz has to end in one.
    QVERIFY(bf.Backup({src.path() + "/x.psx"}, ImportExportVerz + name));
}

// The smallest plan the tests need: a league (PlanTyp "S") with two clubs, one match day and one
// game without a result. Callers change single fields of the returned copy before writing it.
exchange::Datei plan() {
    exchange::Datei d;
    // The list gets its full length first, so the assignments by index below stay in range; fields
    // that are not set remain empty texts.
    d.st = QStringList(exchange::st::Anzahl, QString());
    d.st[0] = "St";
    d.st[exchange::st::Bezeichnung] = "Kreisliga C";
    // This count stands beside the club rows below and has to be changed together with them, as
    // the test with 25 clubs does; "0" makes the window refuse the file as damaged.
    d.st[exchange::st::Vereine] = "2";
    d.st[exchange::st::Spieltage] = "1";
    d.st[exchange::st::Spielzeit] = "2026/2027";
    d.st[exchange::st::Erstellt] = "01.07.2026";
    d.st[exchange::st::PlanTyp] = "S";
    d.st[exchange::st::Dreipunkte] = "1";
    d.vereine << QStringList{"V", "1", "", "Nord", "0", "0", "0", "0", ""}
              << QStringList{"V", "2", "", "Süd", "0", "0", "0", "0", ""};
    QStringList p(exchange::kSpielFelder, "0");
    // Fields 2 and 3 are the numbers of the home and the away club from the club rows, 4 and 5
    // their goals; -1 : -1 means not played. Later tests put a score here, such as "2" and "1".
    p[0] = "P", p[1] = "1", p[2] = "1", p[3] = "2", p[4] = "-1", p[5] = "-1";
    p[14] = p[15] = "30.12.1899";
    d.spiele << p;
    return d;
}

void clickItem(QListWidget* l, int row) {
    // Rows count from 0. The row is made current first and then clicked at its model index, so
    // selection and click concern the same entry.
    l->setCurrentRow(row);
    testsupport::clickCell(l, l->model()->index(row, 0));
}

// `d` as the archive "KREISLIGA_C.PSE", in place of one there before.
void archivErneuern(const exchange::Datei& d) {
    // On the first call there is nothing to remove; QFile::remove then returns false, which is
    // ignored on purpose of the replacement.
    QFile::remove(ImportExportVerz + "KREISLIGA_C.PSE");
    archive("KREISLIGA_C.PSE", exchange::schreiben(d));
}

// `d` imported as a new plan through the window, as the user does; its PlanID (0: none stored).
int neuImportiert(const exchange::Datei& d, QWidget* main) {
    // Works without mapping clubs by hand, so it relies on the caller having added a master club
    // for both names; otherwise the import button would stay disabled.
    archivErneuern(d);
    // This setting outlasts the function. A caller that wants to check messages afterwards has to
    // switch it off again.
    prompts().setAcceptPlainMessages(true);
    {
        // The inner block destroys the window before the table is read, so the query sees what the
        // finished import left behind.
        TImport_ZT6 w(main);
        testsupport::showWindow(&w);
        clickItem(w.FB, 0);
        testsupport::click(w.btnImport);
    }
    // The plan is found by its name, which is enough because a fresh program folder holds no
    // second "Kreisliga C".
    db::Query id({{SpielplanVerz, "PlanID"}}, "SELECT IDNr FROM PlanID WHERE Bezeichnung = 'Kreisliga C'");
    id.open();
    return id.eof() ? 0 : id.asInt("IDNr");
}

} // namespace

class TestImportFenster : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before each test function and each data row, so queued answers and
    // recorded messages do not carry over.
    void init() { prompts().reset(); }
    void importThroughTheWindow();
    void damagedArchiveIsRefused();
    void leagueOfMoreThan24ClubsIsRefused_data();
    void leagueOfMoreThan24ClubsIsRefused();
    void replacingAsksForTheReportsGoals_data();
    void replacingAsksForTheReportsGoals();
    void replacingWithoutExtraTimeAsksForTheMinutes_data();
    void replacingWithoutExtraTimeAsksForTheMinutes();
};

// Covers the whole way with one club known and one unknown: the match by name, adding the unknown
// club, the import and the closing of the window.
void TestImportFenster::importThroughTheWindow() {
    testsupport::TempProgramFolder f;
    archive("KREISLIGA_C.PSE", exchange::schreiben(plan()));
    // With "Nord" alone in the master data, row 1 is matched by name and row 2 stays open, so both
    // cases occur in one run.
    testsupport::addClub("Nord");
    // Any plan number other than 0 would do here: it lets the end of the test see that closing
    // after an import resets it.
    AktPlanID = 5;
    QWidget main;
    auto* w = new TImport_ZT6(&main);
    testsupport::showWindow(w);
    QCOMPARE(w->FB->count(), 1);
    // Import stays locked until the clubs have been matched; it opens further down, after row 2
    // has got its master club.
    QVERIFY(!w->btnImport->isEnabled());

    prompts().expect("Es konnte nicht für alle Vereine", ui::Ok);
    clickItem(w->FB, 0);
    QCOMPARE(w->lblStaffel->text(), QString("Kreisliga C"));
    QCOMPARE(w->lblStatus->text(), QString("Spielplan wird hinzugefügt"));
    // Row 0 of the grid is the heading, so club 1 of the file is in row 1.
    QCOMPARE(w->Grid->cell(TImport_ZT6::colStammName, 1), QString("Nord"));
    QVERIFY(w->Grid->cell(TImport_ZT6::colStammName, 2).isEmpty());
    QCOMPARE(w->lblVerein->text(), QString("Nord"));
    QCOMPARE(w->ComboBox1->currentText(), QString("Nord"));

    testsupport::click(w->btnVereinOK); // row 2: "Süd" has no master club
    QCOMPARE(w->lblVerein->text(), QString("Süd"));
    // No master club is proposed for "Süd", so there is nothing to confirm and adding one is the
    // way forward.
    QVERIFY(!w->btnVereinOK->isEnabled());
    prompts().expect("Der Abgleich wurde vollständig durchgeführt", ui::Ok);
    testsupport::click(w->btnStammdaten);
    QCOMPARE(w->Grid->cell(TImport_ZT6::colStammName, 2), QString("Süd"));
    QVERIFY(w->btnImport->isEnabled());

    prompts().expect("Der Spielplan wurde importiert !", ui::Ok);
    testsupport::click(w->btnImport);
    QVERIFY(!w->btnImport->isEnabled());
    // Sorted by StaffNr, the first record is club 1 of the plan, and the check below reads that
    // record. A StammNr above 1 shows that the master club's number was stored and not the club's
    // number in the plan, which is 1.
    db::Query q({{SpielplanVerz, "StVereine"}}, "SELECT StammNr FROM StVereine ORDER BY StaffNr");
    q.open();
    QCOMPARE(q.recordCount(), 2);
    QVERIFY(q.asInt("StammNr") > 1);

    prompts().expect("Nach dem Import von Spielplänen ist keine Staffel", ui::Ok);
    w->close();
    // The plan that was loaded before (5) is no longer current once the window closes after an
    // import.
    QCOMPARE(AktPlanID, 0);
    QVERIFY(prompts().allAnswered());
    // The window goes before its parent leaves the scope; deleting it takes it off the parent's
    // list of children, so it is not destroyed twice.
    delete w;
}

void TestImportFenster::damagedArchiveIsRefused() {
    testsupport::TempProgramFolder f;
    exchange::Datei d = plan();
    // The header now claims 0 clubs while two club rows follow, which the window treats as a
    // damaged file: it deletes the archive and the list becomes empty.
    d.st[exchange::st::Vereine] = "0";
    archive("A.PSE", exchange::schreiben(d));
    TImport_ZT6 w;
    testsupport::showWindow(&w);
    prompts().expect("Die Importdatei ist fehlerhaft.\n\nDer Spielplan kann nicht importiert werden !\n\nDie "
                     "Importdatei wird gelöscht !",
                     ui::Ok);
    clickItem(w.FB, 0);
    QCOMPARE(prompts().last().icon, ui::Icon::Error);
    QVERIFY(!QFile::exists(ImportExportVerz + "A.PSE"));
    QCOMPARE(w.FB->count(), 0);
    QVERIFY(!w.btnImport->isEnabled());
    prompts().answer(ui::Ok);
    w.close();
}

// 24 is the last size allowed and 25 the first one refused, and the limit holds for leagues ("S")
// alone: a cup ("P") of 25 goes through.
void TestImportFenster::leagueOfMoreThan24ClubsIsRefused_data() {
    QTest::addColumn<QString>("planTyp");
    QTest::addColumn<int>("vereine");
    QTest::addColumn<bool>("abgelehnt");
    QTest::newRow("league of 25") << "S" << 25 << true;
    QTest::newRow("league of 24") << "S" << 24 << false;
    QTest::newRow("cup of 25") << "P" << 25 << false;
}

void TestImportFenster::leagueOfMoreThan24ClubsIsRefused() {
    QFETCH(QString, planTyp);
    QFETCH(int, vereine);
    QFETCH(bool, abgelehnt);
    testsupport::TempProgramFolder f;
    exchange::Datei d = plan();
    d.st[exchange::st::Vereine] = QString::number(vereine);
    d.st[exchange::st::PlanTyp] = planTyp;
    // plan() already brings clubs 1 and 2, so numbering goes on at 3: for 25 clubs the loop adds
    // 23 rows, and rows and header count agree.
    for (int i = 3; i <= vereine; ++i)
        d.vereine << QStringList{
            "V", QString::number(i), "", QStringLiteral("Verein %1").arg(i), "0", "0", "0", "0", ""};
    archive("GROSS.PSE", exchange::schreiben(d));
    TImport_ZT6 w;
    testsupport::showWindow(&w);
    // No master club exists in this folder, so an accepted file leads to the message about
    // unmatched clubs instead.
    if (abgelehnt)
        prompts().expect(
            "Die Liga \"Kreisliga C\" der Importdatei hat 25 Vereine. Eine Liga kann höchstens 24 "
            "Vereine haben.\n\nDer Spielplan kann nicht importiert werden !",
            ui::Ok);
    else
        prompts().expect("Es konnte nicht für alle Vereine", ui::Ok);
    clickItem(w.FB, 0);
    QVERIFY(prompts().allAnswered());
    if (abgelehnt) {
        QCOMPARE(prompts().last().icon, ui::Icon::Error);
        QCOMPARE(prompts().last().caption, QStringLiteral("Spielplan importieren"));
        // The file is sound and stays; nothing can be imported from it.
        QVERIFY(QFile::exists(ImportExportVerz + "GROSS.PSE"));
        QVERIFY(!w.btnImport->isEnabled());
        QVERIFY(!w.btnVereinOK->isEnabled());
        // The exchange file unpacked for reading must not be left beside the archive after the
        // refusal.
        QVERIFY(QDir(ImportExportVerz).entryList({"*.psx", "*.PSX"}, QDir::Files).isEmpty());
    } else {
        // One row more than there are clubs, for the heading.
        QCOMPARE(w.Grid->rowCount(), vereine + 1);
    }
    prompts().answer(ui::Ok);
    w.close();
}

// The plan imported again in place of the stored one, whose game was played 3 : 1 with three goals
// in its report while the file holds 1 : 1: the import asks first, naming the home goals that no
// longer fit. Ja stores 1 : 1 and the report keeps the goals that fit; Nein imports nothing.
void TestImportFenster::replacingAsksForTheReportsGoals_data() {
    QTest::addColumn<bool>("ja");
    QTest::newRow("Ja") << true;
    QTest::newRow("Nein") << false;
}

void TestImportFenster::replacingAsksForTheReportsGoals() {
    QFETCH(bool, ja);
    testsupport::TempProgramFolder f;
    // Both names are in the master data, so the imports in this test need no matching by hand.
    testsupport::addClub("Nord");
    testsupport::addClub("Süd");
    exchange::Datei d = plan();
    d.spiele[0][21] = "1"; // game number 1
    QWidget main;
    // From here on the local name hides the function plan(), which is why the record was built
    // above.
    const int plan = neuImportiert(d, &main);
    QVERIFY(plan > 0);
    // The result is written straight into the table: the first import stored the game as unplayed,
    // and the later file must meet a stored 3 : 1.
    db::execSql(
        {{SpielplanVerz, "Spielplan"}},
        "UPDATE Spielplan SET ToreV1 = 3, ToreV2 = 1, ErgText = '3 : 1' WHERE PlanID = ? AND SpielNr = 1",
        {plan});
    db::execSql({{SpielplanVerz, "StSpieler"}},
                "INSERT INTO StSpieler (PlanID, StammNr, Name, Vorname) VALUES (?, 701, 'Meier', 'Jan')",
                {plan});
    // Home goals in minutes 10 and 50, an away goal in minute 20. Dividing by 10 yields the
    // distinct goal numbers 1, 5 and 2.
    for (const auto& [heim, minute] : {std::pair{1, 10}, {0, 20}, {1, 50}})
        db::execSql(
            {{SpielplanVerz, "Torschuetzen"}},
            "INSERT INTO Torschuetzen (PlanID, SpielNr, SpielerStamm, Heim, TorNr, Minute, Eigentor) VALUES "
            "(?, 1, 701, ?, ?, ?, 0)",
            {plan, heim, minute / 10, minute});
    // With 1 : 1 there is room for one home goal; minute 10 keeps the place and minute 50 is the
    // goal that is named and dropped.
    d.spiele[0][4] = "1";
    d.spiele[0][5] = "1";
    archivErneuern(d);
    TImport_ZT6 w(&main);
    testsupport::showWindow(&w);
    clickItem(w.FB, 0);
    testsupport::click(w.btnErsetzen);
    // neuImportiert left plain messages being accepted; switched off, the question and the
    // confirmation have to be expected by name.
    prompts().setAcceptPlainMessages(false);
    prompts().expect("Das neue Ergebnis lässt weniger Tore zu", ja ? ui::Yes : ui::No);
    if (ja) prompts().expect("Der Spielplan wurde importiert !", ui::Ok);
    testsupport::click(w.btnImport);
    QVERIFY(prompts().allAnswered());
    ui::PromptRequest frage;
    // The record still contains the messages of the first import, so the question is searched by
    // its wording instead of by position.
    for (const ui::PromptRequest& r : prompts().asked())
        if (r.text.contains("weniger Tore")) frage = r;
    // The blank line directly after the entry shows that the goal in minute 50 is the last one
    // listed.
    QVERIFY2(frage.text.contains("Spiel Nr. 1 (Nord - Süd): Meier, Jan (50.)\n\n"), qPrintable(frage.text));
    QCOMPARE(frage.caption, QString("Spielplan importieren"));
    db::Query g({{SpielplanVerz, "Spielplan"}},
                "SELECT ToreV1, ToreV2 FROM Spielplan WHERE PlanID = ? AND SpielNr = 1", {plan});
    g.open();
    QCOMPARE(QString("%1:%2").arg(g.asInt("ToreV1")).arg(g.asInt("ToreV2")),
             ja ? QString("1:1") : QString("3:1"));
    db::Query t({{SpielplanVerz, "Torschuetzen"}},
                "SELECT Minute FROM Torschuetzen WHERE PlanID = ? ORDER BY Minute", {plan});
    QStringList minuten;
    for (t.open(); !t.eof(); t.next())
        minuten << t.asString("Minute");
    QCOMPARE(minuten, ja ? QStringList({"10", "20"}) : QStringList({"10", "20", "50"}));
    if (!ja) QCOMPARE(w.lblStatus->text(), QString("Import wurde abgebrochen"));
    prompts().setAcceptPlainMessages(true);
    w.close();
}

// The stored game went to extra time ("n.V.", 120 minutes) and its report has a substitution in
// the 100th minute; the file imported in its place holds the game without extra time. The import
// asks first, naming what lies beyond the new end. Ja stores the file's note and counts the
// minutes to the 90th; Nein imports nothing.
void TestImportFenster::replacingWithoutExtraTimeAsksForTheMinutes_data() {
    QTest::addColumn<bool>("ja");
    QTest::addColumn<QString>("gespeichert"); // Zusatz | MinAus, MinEin, substitution | minutes played
    // The leading blank comes from the empty Zusatz. The played minutes belong to a player on the
    // pitch throughout, the one going off and the one coming on: 90/90/0 when both changes move to
    // minute 90, otherwise 120/100/20.
    QTest::newRow("Ja") << true << " | 90, 90, 90 | 90/90/0";
    QTest::newRow("Nein") << false << "n.V. | 100, 100, 100 | 120/100/20";
}

void TestImportFenster::replacingWithoutExtraTimeAsksForTheMinutes() {
    QFETCH(bool, ja);
    QFETCH(QString, gespeichert);
    testsupport::TempProgramFolder f;
    bericht::minutenRechnerAnmelden();
    const int nord = testsupport::addClub("Nord");
    testsupport::addClub("Süd");
    exchange::Datei d = plan();
    // The regular length is 90 minutes; with "n.V." the same game counts 120, so minute 100 is
    // valid now and lies past the end once the note is gone.
    d.st[exchange::st::Spieldauer] = "90";
    d.spiele[0][4] = "2";
    d.spiele[0][5] = "1";
    d.spiele[0][20] = "n.V.";
    d.spiele[0][21] = "1";
    QWidget main;
    const int plan = neuImportiert(d, &main);
    QVERIFY(plan > 0);
    const QList<int> spieler = testsupport::substitutionReport(plan, 1, 1, nord, 120, "2026/2027");
    // spieler[1] goes off in minute 100 and has played 100 minutes; spieler[2] comes on then and
    // has 20 left of 120. Both rows and the substitution itself must agree on the minute.
    db::execSql({{SpielplanVerz, "Bericht"}},
                "UPDATE Bericht SET MinAus = 100, MinutenGespielt = 100 WHERE PlanID = ? AND SpielerNr = ?",
                {plan, spieler[1]});
    db::execSql({{SpielplanVerz, "Bericht"}},
                "UPDATE Bericht SET MinEin = 100, MinutenGespielt = 20 WHERE PlanID = ? AND SpielerNr = ?",
                {plan, spieler[2]});
    db::execSql({{SpielplanVerz, "Auswechslungen"}},
                "UPDATE Auswechslungen SET Minute = 100 WHERE PlanID = ?", {plan});
    // The note is the one difference from the first file. The score stays 2 : 1, so no question
    // about goals can come between.
    d.spiele[0][20] = "";
    archivErneuern(d);
    TImport_ZT6 w(&main);
    testsupport::showWindow(&w);
    clickItem(w.FB, 0);
    testsupport::click(w.btnErsetzen);
    prompts().setAcceptPlainMessages(false);
    // Messages of the first import stay in the record, so the count so far is the index of the
    // next one.
    const int vorher = prompts().count();
    // The empty text leaves the wording open here; it is compared in full below, where a
    // difference can be seen.
    prompts().expect("", ja ? ui::Yes : ui::No);
    if (ja) prompts().expect("Der Spielplan wurde importiert !", ui::Ok);
    testsupport::click(w.btnImport);
    QVERIFY(prompts().allAnswered());
    // value() yields an empty request when nothing was asked, so the comparison fails instead of
    // reading past the end.
    const ui::PromptRequest frage = prompts().asked().value(vorher);
    QCOMPARE(frage.text,
             QString("Die Spieldauer ändert sich für 1 Spiel(e) mit Spielbericht.\n"
                     "Die Spielminuten in diesen Spielberichten werden neu berechnet.\n\n"
                     "Nach dem neuen Spielende liegen diese Angaben; sie werden auf die letzte "
                     "Spielminute gesetzt und bis dahin gezählt:\n"
                     "Spiel 1 (Nord - Süd): Berg, ausgewechselt in der 100. Minute (künftig 90. Minute)\n"
                     "Spiel 1 (Nord - Süd): Czech, eingewechselt in der 100. Minute (künftig 90. "
                     "Minute)\n\nSoll die Änderung gespeichert werden ?"));
    QCOMPARE(frage.caption, QString("Spielplan importieren"));
    // Table and field names cannot be bound as parameters and are therefore put into the text. The
    // plan number is bound first, so p holds just the values for the extra condition.
    const auto wert = [plan](const char* table, const char* field, const QString& where,
                             const QVariantList& p) {
        db::Query q({{SpielplanVerz, table}},
                    QString("SELECT %1 AS v FROM %2 WHERE PlanID = ? AND %3").arg(field, table, where),
                    QVariantList{plan} + p);
        q.open();
        return q.asString("v");
    };
    QCOMPARE(wert("Spielplan", "Zusatz", "SpielNr = 1", {}) + " | " +
                 wert("Bericht", "MinAus", "SpielerNr = ?", {spieler[1]}) + ", " +
                 wert("Bericht", "MinEin", "SpielerNr = ?", {spieler[2]}) + ", " +
                 wert("Auswechslungen", "Minute", "SpielNr = 1", {}) + " | " +
                 testsupport::storedMinutes(plan, 1, spieler),
             gespeichert);
    if (!ja) QCOMPARE(w.lblStatus->text(), QString("Import wurde abgebrochen"));
    prompts().setAcceptPlainMessages(true);
    w.close();
}

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included below
// the definition.
ZELTRA_TEST_MAIN(TestImportFenster)
#include "tst_import_window.moc"
