/*
 * Tests the plan import below its window: entpacken takes the exchange file out of an archive,
 * planLesen or ausAustausch turns it into an ImportPlan, and importieren writes that to the
 * tables. Many cases start from the valid file of smallFile and change a few fields; others export
 * a built league or read a text of the previous format. Each test sets up a TempProgramFolder
 * before it touches tables or the exchange folder. The unqualified planLesen reads a file, while
 * exchange::planLesen reads a stored plan back for comparison. The club map given to importieren
 * is indexed by the club's number in the plan, so slot 0 belongs to no club.
 */
#include "core/backup/archive.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/text/cp1252.h"
#include "results/entry/import_logic.h"
#include "schedule/exchange/exchange_plan.h"
#include "schedule/exchange/export_run.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace planimport;
using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;

namespace {

// If the file cannot be opened, QVERIFY leaves only this helper: the test counts as failed but its
// next line still runs. The file is closed on return, so pack and entpacken find all bytes on
// disk.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives an empty array, the same as an empty file; roundTripLeague
// checks for that after its export.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Packs files into an archive the way the export does.
void pack(const QStringList& files, const QString& archive) {
    TBackupFile bf;
    bf.setSaveFileID(true);
    QVERIFY(bf.Backup(files, archive));
}

// A small exchange file: `clubs` clubs, one match day with a 2:1 on day 1.
exchange::Datei smallFile(int clubs = 2, const QString& planTyp = "S") {
    // Element 0 of every line is its kind, so the field numbers start at 1. With more than two
    // clubs only the club lines and the header count grow; the one game stays club 1 against club
    // 2.
    exchange::Datei d;
    // The header gets its full length first, so that the fields can be set by position in any
    // order.
    d.st = QStringList(exchange::st::Anzahl, QString());
    d.st[0] = "St";
    d.st[exchange::st::Bezeichnung] = "Kreisliga B";
    d.st[exchange::st::Vereine] = QString::number(clubs);
    d.st[exchange::st::Spieltage] = "1";
    d.st[exchange::st::Kontrolle] = "1";
    d.st[exchange::st::Spielzeit] = "2026/2027";
    d.st[exchange::st::Erstellt] = "01.07.2026";
    d.st[exchange::st::PlanTyp] = planTyp;
    d.st[exchange::st::StaffelTyp] = planTyp == "S" ? "S" : "0";
    d.st[exchange::st::Dreipunkte] = "1";
    d.st[exchange::st::Spieldauer] = "90";
    d.st[exchange::st::ErsteSpielNr] = "1";
    d.st[exchange::st::AnzSpiele] = "1";
    d.st[exchange::st::Tordifferenz] = "1";
    for (int i = 1; i <= clubs; ++i)
        d.vereine << QStringList{
            "V", QString::number(i), i == 1 ? "4711" : "0", QString("Verein %1").arg(i), "0", "0", "0", "0"};
    QStringList p(exchange::kSpielFelder, QString());
    p[0] = "P";
    // The values land in fields 1 to 5, so field 4 holds the home goals (2) and field 5 the away
    // goals (1). The damaged files and the standings tests change these positions.
    const QStringList werte = {"1", "1", "2", "2", "1"}; // day, home, away, goals
    for (int i = 0; i < werte.size(); ++i)
        p[i + 1] = werte[i];
    p[14] = "08.08.2026";
    p[15] = "30.12.1899";
    // Field 21 is the game number, which has to be unique within a file.
    p[21] = "1";
    p[27] = "2", p[28] = "1", p[29] = "1", p[30] = "2", p[31] = "3", p[32] = "0";
    d.spiele << p;
    d.termine << QStringList{"T", "1", "S", "08.08.2026", "15:00", "1. Spieltag", ""};
    return d;
}

// Counts the rows of all plans in the folder, not of one. The table name is put into the text
// because SQL does not take a table name as a bound parameter.
int count(const QString& table) {
    db::Query q({{SpielplanVerz, table}}, QString("SELECT COUNT(*) AS n FROM %1").arg(table));
    q.open();
    return q.asInt("n");
}

QStringList tableRows(int plan) {
    db::Query q({{SpielplanVerz, "Tabellen"}},
                "SELECT * FROM Tabellen WHERE PlanID = ? ORDER BY Spieltag, Platz", {plan});
    q.open();
    QStringList r;
    for (; !q.eof(); q.next()) {
        // The first four values are day, club, place and PlatzVor, and the counters follow from
        // position 4 on. standingsWithoutResults cuts the rows at these positions. The plan number
        // is left out, so rows of two different plans can be compared.
        QStringList z{q.asString("Spieltag"), q.asString("Verein"), q.asString("Platz"),
                      q.asString("PlatzVor")};
        for (const auto& f : tabellenZaehlerFelder())
            z << q.asString(f.name);
        r << z.join(",");
    }
    return r;
}

// Empty and "0" fields read alike after the import (an empty integer column is stored as 0).
QList<QStringList> normalized(QList<QStringList> lines) {
    // Works on the copy passed by value, so the caller's lines stay as they were. Both sides of a
    // comparison have to go through here.
    for (QStringList& l : lines)
        for (QString& f : l)
            if (f.isEmpty()) f = "0";
    return lines;
}

} // namespace

class TestImport : public QObject {
    Q_OBJECT
private slots:
    void roundTripLeague();
    void roundTripCup();
    // QtTest calls the function with the ending _data first and then runs the test of the same
    // name once for each row.
    void damagedFiles_data();
    void damagedFiles();
    void lineEnds_data();
    void lineEnds();
    void onlyExchangeFilesAreUnpacked();
    void matching();
    void replaceKeepsHeader();
    void failedImportWritesNothing();
    void standingsWithoutResults();
    void incompletePlanKeepsEveryDay();
    void previousFormat();
};

void TestImport::roundTripLeague() {
    QByteArray archive;
    exchange::Datei before;
    QStringList standings;
    {
        // The source folder exists only in this block; the archive, the lines and the standings
        // are carried out of it in variables.
        TempProgramFolder a;
        const int plan = LeagueBuilder(4)
                             .name("Kreisliga A")
                             .season("2026/2027")
                             .deduction(3, 2)
                             .correction(2, 1, 0)
                             .goalDifference(false)
                             .roundRobin()
                             .playUpTo(3)
                             .result(4, 1, 2, "X:0")
                             .build();
        TabelleBerechnen(plan, 1, 6); // every day, as the import computes them
        // Read before the export, so the comparison at the end is against what the source held and
        // not against what the file says.
        before = exchange::planLesen(plan);
        standings = tableRows(plan);
        TBackupFile bf;
        QStringList liste;
        QCOMPARE(exportlauf::planExportieren(plan, "Kreisliga A", "2026/2027", {}, bf, liste, ui::asker()),
                 exportlauf::Ergebnis::Exportiert);
        // The export names the file after plan and season in capitals: spaces become "_" and the
        // "/" of the season becomes "-", giving KREISLIGA_A_-_2026-2027.
        archive = readAll(ImportExportVerz + "KREISLIGA_A_-_2026-2027.PSE");
    }
    QVERIFY(!archive.isEmpty());

    TempProgramFolder b;
    writeFile(ImportExportVerz + "KREISLIGA_A_-_2026-2027.PSE", archive);
    const QString file =
        entpacken(ImportExportVerz + "KREISLIGA_A_-_2026-2027.PSE", Format::ZT6, ImportExportVerz);
    QCOMPARE(QFileInfo(file).fileName().toUpper(), QString("KREISLIGA_A_-_2026-2027.PSX"));
    const ImportPlan p = planLesen(file, Format::ZT6);
    QCOMPARE(p.kopf.vereine, 4);
    QVERIFY(!p.kopf.tordifferenz);
    // 0 means that no such plan is stored. Asked before the import, this proves that the hit after
    // it comes from the imported plan.
    QCOMPARE(vorhandenerPlan(" Kreisliga A ", "2026/2027"), 0);
    // Slot 0 is a filler, so stamm[v] is the master number of club v of the plan. This needs the
    // clubs of p in the order of their numbers, 1 to 4.
    QVector<int> stamm{0};
    for (const ImportVerein& v : p.vereine)
        stamm << stammVereinAnlegen(v.vnr, v.name);
    // The last argument 0 asks for a new plan; the number of a stored plan would replace that one,
    // as in replaceKeepsHeader.
    const int plan = importieren(p, stamm, 0);
    QCOMPARE(vorhandenerPlan("Kreisliga A", "2026/2027"), plan);

    const exchange::Datei after = exchange::planLesen(plan);
    QCOMPARE(normalized(after.vereine), normalized(before.vereine));
    QCOMPARE(normalized(after.spiele), normalized(before.spiele));
    QCOMPARE(normalized(after.termine), normalized(before.termine));
    // Only these header positions have to come back unchanged; 11 and 15 to 19 may differ without
    // failing the test.
    for (int pos : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 20, 21, 22, 23})
        QCOMPARE(exchange::feld(after.st, pos), exchange::feld(before.st, pos));
    QCOMPARE(tableRows(plan), standings);

    // Master numbers follow the map: StVereine and both sides of every match.
    db::Query q({{SpielplanVerz, "Spielplan"}},
                "SELECT Verein1, Verein1Stamm, Verein2, Verein2Stamm FROM Spielplan WHERE PlanID = ?",
                {plan});
    q.open();
    for (; !q.eof(); q.next()) {
        QCOMPARE(q.asInt("Verein1Stamm"), stamm[q.asInt("Verein1")]);
        QCOMPARE(q.asInt("Verein2Stamm"), stamm[q.asInt("Verein2")]);
    }
}

void TestImport::roundTripCup() {
    TempProgramFolder f;
    exchange::Datei d = smallFile(3, "P");
    d.st[exchange::st::Spieltage] = "2"; // two rounds, a bye in each
    // Club 3 has master number 13 in the map below. 100001 lies beyond the three clubs and has no
    // slot in the map, so its row must keep that number and get master number 0.
    d.spielfrei << QStringList{"PS", "1", "3"} << QStringList{"PS", "2", "100001"};
    const QString psx = ImportExportVerz + "POKAL.PSX";
    // The exchange file is written straight to the folder, so this test leaves out packing and
    // unpacking.
    exchange::dateiSchreiben(psx, d);
    const ImportPlan p = planLesen(psx, Format::ZT6);
    const int plan = importieren(p, {0, 11, 12, 13}, 0);
    db::Query q({{SpielplanVerz, "PSpielFrei"}},
                "SELECT Runde, VereinStaff, VereinStamm FROM PSpielFrei WHERE PlanID = ? ORDER BY LfdNr",
                {plan});
    q.open();
    QCOMPARE(q.recordCount(), 2);
    QCOMPARE(q.asInt("VereinStamm"), 13);
    q.next();
    QCOMPARE(q.asInt("VereinStaff"), 100001);
    QCOMPARE(q.asInt("VereinStamm"), 0);
    QCOMPARE(count("Tabellen"), 0); // a cup has no standings
    QCOMPARE(exchange::planLesen(plan).spielfrei.size(), 2);
}

void TestImport::damagedFiles_data() {
    QTest::addColumn<QByteArray>("content"); // of the .psx packed into the archive
    QTest::addColumn<bool>("packed");        // false: the bytes are the archive itself
    QTest::addColumn<QString>("reason");

    // Every call starts from a fresh small file, so one row never carries the damage of another.
    auto bytes = [](const std::function<void(exchange::Datei&)>& change) {
        exchange::Datei d = smallFile();
        change(d);
        return exchange::schreiben(d);
    };
    QTest::newRow("no header") << bytes([](exchange::Datei& d) { d.st.clear(); }) << true << "Spielplankopf";
    QTest::newRow("header not first")
        << QByteArray("V\t1\t\tA\r\n") + exchange::schreiben(smallFile()) << true << "Spielplankopf";
    QTest::newRow("no clubs") << bytes([](exchange::Datei& d) { d.st[exchange::st::Vereine] = "0"; }) << true
                              << "keine Vereine";
    QTest::newRow("club count not a number")
        << bytes([](exchange::Datei& d) { d.st[exchange::st::Vereine] = "zwei"; }) << true << "Integerwert";
    // Lines of the small file: 1 St, 2 and 3 V, 4 P, 5 T; a P line added below is line 5.
    QTest::newRow("goals not a number")
        << bytes([](exchange::Datei& d) { d.spiele[0][4] = "2x"; }) << true << "Zeile 4: '2x'";
    QTest::newRow("bad date") << bytes([](exchange::Datei& d) { d.termine[0][3] = "2026-08-08"; }) << true
                              << "Zeile 5: '2026-08-08'";
    QTest::newRow("club outside the league")
        << bytes([](exchange::Datei& d) { d.vereine[1][1] = "7"; }) << true
        << "Zeile 3: Die Vereinsnummer 7 liegt außerhalb der Staffel (1 bis 2).";
    QTest::newRow("club twice") << bytes([](exchange::Datei& d) { d.vereine[1][1] = "1"; }) << true
                                << "Zeile 3: Die Vereinsnummer 1 ist doppelt vergeben.";
    QTest::newRow("no club lines") << bytes([](exchange::Datei& d) { d.vereine.clear(); }) << true
                                   << "Die Datei enthält keine Vereinszeilen.";
    QTest::newRow("club missing") << bytes([](exchange::Datei& d) { d.vereine.removeLast(); }) << true
                                  << "Der Spielplankopf nennt 2 Vereine, aber der Verein Nr. 2 fehlt";
    QTest::newRow("same game twice")
        << bytes([](exchange::Datei& d) {
               // The copy gets game number 2, so that only the repeated pairing on the same day is
               // left as the fault.
               d.spiele << d.spiele[0];
               d.spiele[1][21] = "2";
           })
        << true
        << "Zeile 5: Das Spiel des Vereins Nr. 1 gegen den Verein Nr. 2 am 1. Spieltag steht bereits "
           "in Zeile 4.";
    QTest::newRow("one game number twice") << bytes([](exchange::Datei& d) {
        // The reverse of the case before: home and away are exchanged, which makes it another
        // pairing, and only game number 1 is repeated.
        d.spiele << d.spiele[0];
        d.spiele[1][2] = "2", d.spiele[1][3] = "1";
    }) << true << "Zeile 5: Die Spielnummer 1 steht bereits in Zeile 4.";
    // -9 and -2 fit the range of the field but are no result codes, so they need a check of their
    // own. Negative values as such are allowed: standingsWithoutResults imports -1 and -7.
    QTest::newRow("goal code -9") << bytes([](exchange::Datei& d) { d.spiele[0][4] = "-9"; }) << true
                                  << "Zeile 4: Der Wert -9 im Feld ToreV1 ist kein gültiges Ergebnis.";
    QTest::newRow("goal code -2") << bytes([](exchange::Datei& d) { d.spiele[0][5] = "-2"; }) << true
                                  << "Zeile 4: Der Wert -2 im Feld ToreV2 ist kein gültiges Ergebnis.";
    QTest::newRow("40000 goals") << bytes([](exchange::Datei& d) { d.spiele[0][4] = "40000"; }) << true
                                 << "Zeile 4: Der Wert 40000 im Feld ToreV1 liegt außerhalb des erlaubten "
                                    "Bereichs (-32768 bis 32767).";
    // 99999 is beyond the field's upper limit of 32767 and is reported as a value out of range.
    // Club 0 in the next row fits the field and is reported as a club number outside the league.
    QTest::newRow("club 99999 in a game")
        << bytes([](exchange::Datei& d) { d.spiele[0][2] = "99999"; }) << true
        << "Zeile 4: Der Wert 99999 im Feld Verein1 liegt außerhalb";
    QTest::newRow("club 0 in a league game") << bytes([](exchange::Datei& d) { d.spiele[0][3] = "0"; })
                                             << true << "Zeile 4: Die Vereinsnummer 0 liegt außerhalb";
    QTest::newRow("club against itself") << bytes([](exchange::Datei& d) { d.spiele[0][3] = "1"; }) << true
                                         << "Zeile 4: Der Verein Nr. 1 spielt gegen sich selbst.";
    QTest::newRow("game on day 2 of 1")
        << bytes([](exchange::Datei& d) { d.spiele[0][1] = "2"; }) << true
        << "Zeile 4: Der Spieltag 2 liegt außerhalb des Spielplans (1 bis 1).";
    QTest::newRow("date line for day 999") << bytes([](exchange::Datei& d) { d.termine[0][1] = "999"; })
                                           << true << "Zeile 5: Der Spieltag 999 liegt außerhalb";
    QTest::newRow("date line twice") << bytes([](exchange::Datei& d) { d.termine << d.termine[0]; }) << true
                                     << "Zeile 6: Der Spieltag 1 steht bereits in Zeile 5.";
    QTest::newRow("bye of a club outside the cup") << [] {
        exchange::Datei d = smallFile(2, "P");
        d.spielfrei << QStringList{"PS", "1", "100001"} << QStringList{"PS", "1", "5"};
        return exchange::schreiben(d);
    }() << true << "Zeile 7: Die Vereinsnummer 5 liegt außerhalb der Staffel (1 bis 2).";
    QTest::newRow("header count too large")
        << bytes([](exchange::Datei& d) { d.st[exchange::st::AnzSpiele] = "70000"; }) << true
        << "Spielplankopf: Der Wert 70000 im Feld AnzSpiele liegt außerhalb";
    // A long bad field is quoted by its start only.
    QTest::newRow("5 MB goals field")
        << bytes([](exchange::Datei& d) { d.spiele[0][4] = QString(5 * 1024 * 1024, 'x'); }) << true
        << "Zeile 4: '" + QString(30, 'x') + "…' ist kein gültiger Integerwert";
    // The quoted start is 30 characters long including the leading 1, hence 29 nines before the
    // dots.
    QTest::newRow("5 MB date field") << bytes([](exchange::Datei& d) {
        d.termine[0][3] = "1" + QString(5 * 1024 * 1024, '9');
    }) << true << "Zeile 5: '1" + QString(29, '9') + "…' ist kein gültiges Datum";
    // Here the archive is sound and the file inside it is empty, so the missing header is
    // reported. In the last row the archive itself is empty and unpacking already fails.
    QTest::newRow("empty file") << QByteArray() << true << "Spielplankopf";
    QTest::newRow("not an archive") << QByteArray("PK\x03\x04 something else entirely") << false
                                    << "entpackt";
    QTest::newRow("empty archive file") << QByteArray() << false << "entpackt";
}

void TestImport::damagedFiles() {
    QFETCH(QByteArray, content);
    QFETCH(bool, packed);
    QFETCH(QString, reason);
    TempProgramFolder f;
    QTemporaryDir src;
    const QString archive = ImportExportVerz + "X.PSE";
    if (packed) {
        writeFile(src.path() + "/x.psx", content);
        pack({src.path() + "/x.psx"}, archive);
    } else {
        writeFile(archive, content);
    }
    // Either call may refuse the file: a broken archive stops in entpacken, bad content in
    // planLesen. Both must throw Dateifehler, as any other exception would escape this handler.
    try {
        const QString file = entpacken(archive, Format::ZT6, ImportExportVerz);
        planLesen(file, Format::ZT6);
        QFAIL("a damaged file was accepted");
    } catch (const Dateifehler& e) {
        // Only a part of the message is compared, so a row can give the decisive words alone. On
        // failure at most 500 characters are printed, because of the 5 MB fields.
        QVERIFY2(e.grund().contains(reason), qPrintable(e.grund().left(500)));
        // The limit holds for every row and makes sure that a long bad field is not copied into
        // the message.
        QVERIFY2(e.grund().size() < 300, qPrintable(e.grund().left(500)));
    }
    QCOMPARE(count("PlanID"), 0);
}

// Files from other programs end their lines with CR LF, LF or CR alone: each imports alike.
void TestImport::lineEnds_data() {
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("LF") << QByteArray("\n");
    QTest::newRow("CR") << QByteArray("\r");
}

void TestImport::lineEnds() {
    QFETCH(QByteArray, lineEnd);
    TempProgramFolder f;
    QTemporaryDir src;
    QByteArray content = exchange::schreiben(smallFile(3));
    // schreiben ends its lines with CR LF, so the first row leaves the content unchanged and the
    // other two replace every line end.
    content.replace("\r\n", lineEnd);
    writeFile(src.path() + "/x.psx", content);
    const QString archive = ImportExportVerz + "X.PSE";
    pack({src.path() + "/x.psx"}, archive);
    const ImportPlan p = planLesen(entpacken(archive, Format::ZT6, ImportExportVerz), Format::ZT6);
    QCOMPARE(p.vereine.size(), 3);
    QCOMPARE(p.vereine.at(2).name, QString("Verein 3"));
    const int plan = importieren(p, {0, 11, 12, 13}, 0);
    const exchange::Datei after = exchange::planLesen(plan);
    QCOMPARE(after.vereine.size(), 3);
    QCOMPARE(after.spiele.size(), 1);
    // Goals and date are checked as well as the line counts, since a stray line end character
    // would spoil the fields even if the number of lines were right.
    QCOMPARE(exchange::feld(after.spiele.first(), 4), QString("2"));
    QCOMPARE(exchange::feld(after.termine.first(), 3), QString("08.08.2026"));
}

void TestImport::onlyExchangeFilesAreUnpacked() {
    TempProgramFolder f;
    QTemporaryDir src;
    // Two files of other kinds are packed before the plan, so taking the first file of the archive
    // would not pass.
    writeFile(src.path() + "/Vereine.DB", "not a table");
    writeFile(src.path() + "/liste.txt", "x");
    exchange::dateiSchreiben(src.path() + "/plan.psx", smallFile());
    pack({src.path() + "/Vereine.DB", src.path() + "/liste.txt", src.path() + "/plan.psx"},
         src.path() + "/a.PSE");
    const QString file = entpacken(src.path() + "/a.PSE", Format::ZT6, ImportExportVerz);
    // The returned path lies in the target folder, although the archive itself is in another one.
    QCOMPARE(file, ImportExportVerz + "plan.psx");
    QCOMPARE(QDir(ImportExportVerz).entryList(QDir::Files), QStringList{"plan.psx"});

    // The previous kind wants ".SPL": the same archive holds none.
    QVERIFY_THROWS_EXCEPTION(Dateifehler, entpacken(src.path() + "/a.PSE", Format::ZT5, ImportExportVerz));
    // Clears away what was unpacked above, so the exchange folder must be empty afterwards.
    entpackteLoeschen(ImportExportVerz);
    QVERIFY(QDir(ImportExportVerz).entryList(QDir::Files).isEmpty());
}

void TestImport::matching() {
    TempProgramFolder f;
    // The first argument is the club number, the second the name. This club has no number and can
    // be found by name only.
    const int byName = stammVereinAnlegen("", "SV Nord");
    const int byNumber = stammVereinAnlegen("4711", "Nord 1920");
    // Differs from the first club in upper and lower case only, which shows that the match by name
    // is exact.
    stammVereinAnlegen("", "sv nord");
    stammVereinAnlegen("", QString());
    const StammListe l = StammVereineLaden();
    // Two entries that are no club names come first, and the first of them has number 0. The names
    // follow in order, with capitals before small letters.
    QCOMPARE(l.namen, QStringList({kKeinVerein, "keine Zuordnung", "Nord 1920", "SV Nord", "sv nord"}));
    QCOMPARE(l.vlfdNr.first(), 0);
    QCOMPARE(l.vnr.first(), QString("0"));

    ImportVerein v;
    v.name = "SV Nord";
    QCOMPARE(zuordnen(v, l).vlfdNr, byName); // exact, case-sensitive
    // The name still fits "SV Nord" while the number belongs to "Nord 1920". The number is tried
    // first and the name only decides without one.
    v.vnr = "4711";
    QCOMPARE(zuordnen(v, l).vlfdNr, byNumber); // the number wins
    QCOMPARE(zuordnen(v, l).name, QString("Nord 1920"));
    v.name = "Süd";
    v.vnr.clear();
    // 0 means no club was found, the same number the first entry of the list carries.
    QCOMPARE(zuordnen(v, l).vlfdNr, 0);

    // A "0" number in a current-format file is no number.
    const ImportPlan p = ausAustausch(exchange::schreiben(smallFile()));
    QCOMPARE(p.vereine[0].vnr, QString("4711"));
    QCOMPARE(p.vereine[1].vnr, QString());
}

void TestImport::replaceKeepsHeader() {
    TempProgramFolder f;
    const int old = LeagueBuilder(4).name("Kreisliga B").season("2026/2027").roundRobin().build();
    // 70 differs from the 90 in the small file, so the check below can tell a kept value from an
    // imported one.
    db::execSql({{SpielplanVerz, "PlanID"}}, "UPDATE PlanID SET Spieldauer = 70 WHERE IDNr = ?", {old});
    const int other = LeagueBuilder(2).name("Andere").roundRobin().build();
    // Four clubs playing home and away have 6 days with 2 games each, which is 12 rows; the rest
    // belongs to the other plan.
    const int otherMatches = count("Spielplan") - 12;

    QCOMPARE(vorhandenerPlan("Kreisliga B", "2026/2027"), old);
    const ImportPlan p = ausAustausch(exchange::schreiben(smallFile()));
    // With a plan number as the last argument the import reuses that plan and returns the same
    // number, so no second header is added.
    QCOMPARE(importieren(p, {0, 0, 0}, old), old);
    db::Query q({{SpielplanVerz, "PlanID"}}, "SELECT * FROM PlanID WHERE IDNr = ?", {old});
    q.open();
    // Replacing changes only part of the header. The number of clubs goes from 4 to 2, but
    // Spieltage stays 6 although the file says 1, and Spieldauer stays 70.
    QCOMPARE(q.asInt("Vereine"), 2);
    QCOMPARE(q.asInt("Spieltage"), 6);   // kept
    QCOMPARE(q.asInt("Spieldauer"), 70); // kept
    QCOMPARE(q.asString("PlanTyp"), QString("S"));
    QCOMPARE(count("PlanID"), 2);
    const exchange::Datei d = exchange::planLesen(old);
    QCOMPARE(d.spiele.size(), 1);
    QCOMPARE(d.vereine.size(), 2);
    QCOMPARE(d.termine.size(), 1);
    // The rows deleted for the replacement must be those of the old plan alone.
    QCOMPARE(exchange::planLesen(other).spiele.size(), otherMatches);
}

void TestImport::failedImportWritesNothing() {
    TempProgramFolder f;
    // A league of 25 clubs cannot be ranked: it is refused before anything is written.
    const ImportPlan p = ausAustausch(exchange::schreiben(smallFile(25)));
    // ablehnungsGrund lets a caller ask for the reason beforehand. importieren has to refuse the
    // plan by itself too, for a caller that did not ask.
    QVERIFY(!ablehnungsGrund(p.kopf).isEmpty());
    // The map has 26 slots: the unused slot 0 and one for each of the 25 clubs.
    QVERIFY_THROWS_EXCEPTION(Dateifehler, importieren(p, QVector<int>(26, 0), 0));
    for (const QString t : {"PlanID", "Spielplan", "StVereine", "Termine", "Tabellen", "PSpielFrei"})
        QCOMPARE(count(t), 0);

    // The same with an existing plan to replace: it stays as it was.
    const int old = LeagueBuilder(4).name("Kreisliga B").roundRobin().result(1, 1, 2, "1:0").build();
    const int matches = count("Spielplan");
    // The refusal has to come before the old rows are removed, otherwise the stored plan would be
    // lost without a new one in its place.
    QVERIFY_THROWS_EXCEPTION(Dateifehler, importieren(p, QVector<int>(26, 0), old));
    QCOMPARE(count("Spielplan"), matches);
    db::Query q({{SpielplanVerz, "PlanID"}}, "SELECT Vereine FROM PlanID WHERE IDNr = ?", {old});
    q.open();
    QCOMPARE(q.asInt("Vereine"), 4);
}

void TestImport::standingsWithoutResults() {
    TempProgramFolder f;
    exchange::Datei d = smallFile(4);
    d.st[exchange::st::Spieltage] = "3";
    // -1 on both sides is a game without a result. It is stored as a game but must not count in
    // the standings.
    d.spiele[0][4] = "-1", d.spiele[0][5] = "-1";
    const int plan = importieren(ausAustausch(exchange::schreiben(d)), QVector<int>(5, 0), 0);
    // Every day of the plan keeps its rows, those without a game too; nothing is counted.
    const QStringList rows = tableRows(plan);
    // Four clubs on three days make 12 rows. As they are sorted by day, rows 0 to 3 belong to day
    // 1 and rows 8 to 11 to day 3.
    QCOMPARE(rows.size(), 12);
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].section(',', 0, 0), QString::number(i / 4 + 1));
        // Behind day, club, place and PlatzVor come 24 counters, all 0. The number has to follow
        // if tabellenZaehlerFelder gets more or fewer fields.
        QCOMPARE(rows[i].section(',', 4), QStringList(24, "0").join(","));
    }

    // A ruled game on the last day and none before: every day up to it is computed.
    TempProgramFolder g;
    // The one game moves to day 3 as -7:0, so days 1 and 2 have no game at all and must still get
    // their rows.
    d.spiele[0][4] = "-7", d.spiele[0][5] = "0", d.spiele[0][1] = "3";
    const int zweiter = importieren(ausAustausch(exchange::schreiben(d)), QVector<int>(5, 0), 0);
    const QStringList tage = tableRows(zweiter);
    QCOMPARE(tage.size(), 12);
    // Row 8 is the first of day 3, and its values are day 3, club 1, place 1 and PlatzVor 4.
    QCOMPARE(tage.at(8).section(',', 0, 3), QString("3,1,1,4")); // day 3: the home side first
    QCOMPARE(tage.at(8).section(',', 4, 4), QString("1"));       // with its game counted
}

// A plan saved with only part of its games (the first two of six days): after export and import
// the target holds the games of the file, the standings rows of every day as the source holds
// them, and as its number of games the games it holds.
void TestImport::incompletePlanKeepsEveryDay() {
    QByteArray archive;
    QStringList standings;
    {
        TempProgramFolder a;
        const int plan =
            LeagueBuilder(4).name("Kreisliga C").season("2026/2027").roundRobin().playUpTo(1).build();
        // Of the 12 games the 4 of days 1 and 2 remain, while the header still speaks of 6 days.
        db::execSql({{SpielplanVerz, "Spielplan"}}, "DELETE FROM Spielplan WHERE PlanID = ? AND Spieltag > 2",
                    {plan});
        // AnzSpiele is set to 12 although only 4 games are stored, so the check at the end shows
        // that the import counts the games itself.
        db::execSql({{SpielplanVerz, "PlanID"}},
                    "UPDATE PlanID SET Kontrolle = 0, StaffelTyp = 'E', AnzSpiele = 12 WHERE IDNr = ?",
                    {plan});
        // Computed after the deletion and for all six days, so the days without games have rows
        // too: 6 days with 4 clubs make the 24 rows checked below.
        TabelleBerechnen(plan, 1, 6);
        standings = tableRows(plan);
        TBackupFile bf;
        QStringList liste;
        QCOMPARE(exportlauf::planExportieren(plan, "Kreisliga C", "2026/2027", {}, bf, liste, ui::asker()),
                 exportlauf::Ergebnis::Exportiert);
        archive = readAll(ImportExportVerz + "KREISLIGA_C_-_2026-2027.PSE");
    }
    QCOMPARE(standings.size(), 24);

    TempProgramFolder b;
    writeFile(ImportExportVerz + "KREISLIGA_C_-_2026-2027.PSE", archive);
    const ImportPlan p =
        planLesen(entpacken(ImportExportVerz + "KREISLIGA_C_-_2026-2027.PSE", Format::ZT6, ImportExportVerz),
                  Format::ZT6);
    const int plan = importieren(p, QVector<int>(5, 0), 0);
    QCOMPARE(tableRows(plan), standings);
    QCOMPARE(count("Spielplan"), 4);
    db::Query q({{SpielplanVerz, "PlanID"}}, "SELECT Spieltage, AnzSpiele FROM PlanID WHERE IDNr = ?",
                {plan});
    q.open();
    QCOMPARE(q.asInt("Spieltage"), 6);
    QCOMPARE(q.asInt("AnzSpiele"), 4);
}

void TestImport::previousFormat() {
    TempProgramFolder f;
    // The text is turned into code page 1252, the encoding in which the reader expects the umlauts
    // of "Grün-Weiß". The number at the end of a key is the running number of the entry, so PktV13
    // is PktV1 of entry 3.
    const QByteArray ini = text::toCp1252(
        "[STAFFEL]\r\nBezeichnung=Altliga\r\nSpielzeit=2003/2004\r\nDatum=01.07.2003\r\nAnzVereine=2\r\n"
        "AnzTage=5\r\nDreipunkte=0\r\nSpiele=6\r\n"
        "[Vereine]\r\nStaffNr1=1\r\nVNr1=12\r\nName1=Grün-Weiß\r\nStaffNr2=2\r\nName2=Blau\r\nAbzug2=3\r\n"
        "[TERMINE]\r\nTag1=1\r\nD1=09.08.2003\r\nBez1=1. Spieltag\r\nTag2=2\r\nTag3=3\r\nTag4=4\r\nTag5=5\r\n"
        "[SPIELPLAN]\r\n"
        "Tag1=1\r\nNr1=1\r\nVH1=1\r\nVA1=2\r\nTH1=-7\r\nTA1=0\r\n"
        "Tag2=1\r\nNr2=2\r\nVH2=2\r\nVA2=1\r\nTH2=0\r\nTA2=-7\r\n"
        "Tag3=3\r\nNr3=3\r\nVH3=1\r\nVA3=2\r\nTH3=-7\r\nTA3=-7\r\nPktV13=5\r\n"
        "Tag4=4\r\nNr4=4\r\nVH4=1\r\nVA4=2\r\nTH4=1\r\nTA4=1\r\n"
        "Tag5=5\r\nNr5=5\r\nVH5=1\r\nVA5=2\r\nTH5=-1\r\nTA5=-1\r\nPktV15=9\r\nD5=\r\n"
        "Tag6=5\r\nNr6=6\r\nVH6=2\r\nVA6=1\r\nTH6=-5\r\nTA6=-5\r\nET6=ausg.\r\n"
        "[PSPIELFREI]\r\nRunde1=1\r\nVerein1=2\r\nRunde2=2\r\nVerein2=1\r\n");
    QTemporaryDir src;
    writeFile(src.path() + "/alt.spl", ini);
    // The archive carries the ending .EXE here, and entpacken with Format::ZT5 has to find the
    // .spl file in it.
    pack({src.path() + "/alt.spl"}, src.path() + "/ALT.EXE");
    const QString file = entpacken(src.path() + "/ALT.EXE", Format::ZT5, ImportExportVerz);
    const ImportPlan p = planLesen(file, Format::ZT5);
    QCOMPARE(p.kopf.name, QString("Altliga"));
    // The text has no key for the first game number or for the control flag, so the reader has to
    // supply both.
    QCOMPARE(p.kopf.ersteSpielNr, 1);
    QVERIFY(p.kopf.kontrolle);
    QCOMPARE(p.vereine[0].name, QString("Grün-Weiß"));
    QCOMPARE(p.vereine[1].abzug, 3);
    // The reader keeps both byes even though the plan is a league; they are dropped only when the
    // plan is written.
    QCOMPARE(p.spielfrei.size(), 2);
    const int plan = importieren(p, {0, 0, 0}, 0);

    db::Query q({{SpielplanVerz, "Spielplan"}}, "SELECT * FROM Spielplan WHERE PlanID = ? ORDER BY SpielNr",
                {plan});
    q.open();
    // Dreipunkte=0 gives 2 points for a win. -7:0 counts 2:0, 0:-7 counts 0:2, 1:1 counts 1:1 and
    // the cancelled game 0:0. The points in the file count only in game 5, which has no result:
    // its 9 is taken, while the 5 given for game 3 with -7:-7 is ignored.
    const QList<QPair<int, int>> points = {{2, 0}, {0, 2}, {0, 0}, {1, 1}, {9, 0}, {0, 0}};
    for (const auto& [p1, p2] : points) {
        QCOMPARE(q.asInt("PktV1"), p1);
        QCOMPARE(q.asInt("PktV2"), p2);
        // The cancelled flag follows the result "ausg." (game 6) as it does for every writer.
        QCOMPARE(q.asBool("Ausg"), q.asInt("ToreV1") == -5);
        QCOMPARE(q.asInt("ToreV1Wert"), q.asInt("ToreV1"));
        // GToreV2Wert holds the same goals seen from the other side: what the home club scored is
        // what the away club conceded, in game 4 the value 1.
        QCOMPARE(q.asInt("GToreV2Wert"), q.asInt("ToreV1"));
        // The text has no key for these goals, so every game must hold -1 and not 0.
        QCOMPARE(q.asInt("Tore90V1"), -1);
        q.next();
    }
    // The list of points covers all six games, so a seventh row would mean that the import had
    // written one too many.
    QVERIFY(q.eof());
    QCOMPARE(count("PSpielFrei"), 0);     // a league: byes only for a cup
    QCOMPARE(tableRows(plan).size(), 10); // two clubs on five match days
}

ZELTRA_TEST_MAIN(TestImport)
#include "tst_import.moc"
