// A registration list from the master players: ages at the cut-off day, the master and picked
// lists with their completeness marks, the print, the ".CSV" file byte for byte, the file-name
// confinement and the e-mail hand-off.
#include "core/globals.h"
#include "matchreports/registration/master_list_logic.h"
#include "matchreports/registration/master_list_window.h"
#include "matchreports/registration/registration_output_window.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/ui/colors.h"
#include "platform/widgets/grid.h"
#include "tests/support/controls.h"
#include "tests/support/drive.h"
#include "tests/support/fakes.h"
#include "tests/support/master_data.h"
#include "tests/support/print_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/second_copy.h"
#include "tests/support/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using meldeliste::MeldeSpieler;
using testsupport::TempProgramFolder;

namespace {

// Birth dates, expected ages and the default season are written relative to the running year,
// because the windows under test work from today's date. With fixed years an expected "9" or "10"
// would be wrong after the next 1 January.
const int Y = QDate::currentDate().year();

// Adds one active master player and returns appendRow's result, which stammlisteLeerUndVornamen
// uses as the LfdNr of the new row.
int spieler(int verein, const QString& name, const QString& vorname, const QString& pass, const QDate& geb,
            const QDate& ber = {}, const QDate& freund = {}) {
    QList<QPair<QString, QVariant>> v{
        {"Verein", verein}, {"Name", name}, {"Vorname", vorname}, {"Passnummer", pass}, {"Aktiv", true}};
    // A date that was not given is left out of the row altogether, so the player has no value in
    // that column instead of an invalid one.
    if (geb.isValid()) v.append({"GebDat", geb});
    if (ber.isValid()) v.append({"SpielBerPflicht", ber});
    if (freund.isValid()) v.append({"SpielBerFreund", freund});
    return testsupport::appendRow(StammVerz, "Spieler", v);
}

// "SV Grün-Weiß" with four players: Alt (10 on 1 January, complete), Jung (9, no friendlies date), Ohnedatum
// (no date of birth) and Ohnepass (no pass number); "FC Andere" with one player.
void stammdaten() {
    const int gw = testsupport::addClub("SV Grün-Weiß", {{"VNr", "12-345"}});
    // Y minus (Y - 11) is 11, but on 1 January the birthday on 15 March is still ahead, so he
    // counts as 10.
    spieler(gw, "Alt", "Anton", "P-1", QDate(Y - 11, 3, 15), QDate(Y - 1, 7, 1), QDate(Y - 1, 8, 1));
    // His birthday falls on the cut-off day itself and counts, so he is 9. The last argument is
    // left out, which is what makes him incomplete in uebernehmen.
    spieler(gw, "Jung", "Jan", "P-2", QDate(Y - 9, 1, 1), QDate(Y - 1, 7, 1));
    spieler(gw, "Ohnedatum", "Olaf", "P-3", {}, QDate(Y - 1, 7, 1), QDate(Y - 1, 8, 1));
    // The empty pass number alone has to keep him out of the list: stammliste expects three
    // players of this club, not four.
    spieler(gw, "Ohnepass", "Otto", "", QDate(Y - 20, 1, 1));
    const int fc = testsupport::addClub("FC Andere", {{"VNr", "99"}});
    spieler(fc, "Fremd", "Fritz", "F-1", QDate(Y - 30, 1, 1));
}

// Turns the rows from von to the end into one string each, cells joined by "|", leaving out hidden
// columns. An empty cell still gives its separator, so "||" stands for three empty cells. G1 is
// read from row 1, below its heading; G2 has no heading and is read from row 0.
QStringList sichtbar(widgets::Grid* g, int von) {
    QStringList out;
    for (int r = von; r < g->rowCount(); ++r) {
        QStringList z;
        for (int c = 0; c < g->colCount(); ++c)
            if (!g->isColHidden(c)) z << g->cell(c, r);
        out << z.join("|");
    }
    return out;
}

// Picks the rows as the user does: a click on the first, Ctrl-clicks on the others.
void zeilenWaehlen(widgets::Grid* g, const QList<int>& rows) {
    // Cells are addressed column first, then row. The first click goes without Ctrl because
    // otherwise rows selected by an earlier call could stay in the selection.
    for (int i = 0; i < rows.size(); ++i)
        testsupport::clickCell(g, g->indexOf(1, rows[i]), i == 0 ? Qt::NoModifier : Qt::ControlModifier);
}

// Two players for the output window: Müller has every field, Özdemir lacks the date of birth, the
// friendlies date and the age. The 1 and 3 in the returned value are day and month of the cut-off,
// which drucken expects as "1. März". MELDUNG_erwartet.CSV is compared with the output for these
// players, so a change here needs the same change there.
TSpMeldDruck::Daten daten() {
    MeldeSpieler a;
    a.lfdNr = 1;
    a.name = "Müller";
    a.vorname = "Jörg";
    a.pass = "P-1";
    a.geb = QDate(2000, 3, 15);
    a.spBer = QDate(2020, 7, 1);
    a.freund = QDate(2020, 8, 1);
    // The age is handed over ready-made. The output window is expected to pass it on as it stands,
    // and drucken looks for this 26 on the printed row.
    a.alter = 26;
    MeldeSpieler b;
    b.lfdNr = 2;
    b.name = "Özdemir";
    b.vorname = "Ali";
    b.pass = "P-2";
    b.spBer = QDate(2021, 7, 1);
    return {"SV Grün-Weiß Öhringen", "12-345", 1, 3, {a, b}};
}

// Types the sender and the list's head into the window, as the user fills it in.
void ausfuellen(TSpMeldDruck& w) {
    using testsupport::typeOver;
    // Umlauts, "ß" and "&" run from here into the CSV bytes, the report formulas and the mail
    // link, so the tests using this helper also cover how such characters are written.
    typeOver(w.edVerein, "SV Grün-Weiß Öhringen");
    typeOver(w.edStaffel, "Kreisliga Süd");
    typeOver(w.edKennung, "A&B");
    // The season list follows the current year; the expected file names 2026/2027.
    if (w.cmbSpielzeit->findText("2026/2027") < 0) w.cmbSpielzeit->addItem("2026/2027");
    testsupport::chooseEntry(w.cmbSpielzeit, "2026/2027");
    typeOver(w.edName, "Jürgen Weiß");
    typeOver(w.edStrasse, "Hauptstraße 5");
    typeOver(w.edOrt, "74613 Öhringen");
    typeOver(w.edTelefon, "07941 123");
    typeOver(w.edEMail, "jw@example.de");
}

// Reads the reference bytes from the source tree, whose root comes from the environment variable
// ZELTRA_SOURCE_DIR. If the variable or the file is missing the result is an empty array and no
// error, so a test relying on it has to check for that.
QByteArray erwartet() {
    QFile f(qEnvironmentVariable("ZELTRA_SOURCE_DIR") +
            "/tests/matchreports/registration/MELDUNG_erwartet.CSV");
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// A file that was not written reads as an empty array, so a comparison with the reference bytes
// fails with a plain mismatch.
QByteArray lesen(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

} // namespace

// Slots that use tables or windows create a TempProgramFolder first, because the helpers and the
// windows find their data through folder globals such as StammVerz. A slot ending in "_data" fills
// the table for the slot of the same name, which Qt Test then runs once per row.
class TestMeldungStamm : public QObject {
    Q_OBJECT
private slots:
    void alter_data() {
        QTest::addColumn<QDate>("geb");
        QTest::addColumn<int>("monat");
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("alter");
        // alter() calculates for the year 2026, so 2026 - 2000 gives 26 once the birthday has been
        // reached, the day itself included.
        QTest::newRow("Geburtstag am Stichtag") << QDate(2000, 3, 15) << 3 << 15 << 26;
        // One day short of the birthday takes one year off: 26 - 1 = 25.
        QTest::newRow("Tag davor") << QDate(2000, 3, 15) << 3 << 14 << 25;
        QTest::newRow("1. Januar") << QDate(2000, 3, 15) << 1 << 1 << 25;
        // The month has to be compared before the day. Day 1 is smaller than 15, yet April lies
        // after March, so the full 26 years count.
        QTest::newRow("Monat danach") << QDate(2000, 3, 15) << 4 << 1 << 26;
        QTest::newRow("Silvester") << QDate(2000, 12, 31) << 12 << 31 << 26;
        // In a year without 29 February the birthday is not brought forward to the 28th: 2026 -
        // 2004 is 22, less one because day 28 comes before 29.
        QTest::newRow("29. Februar") << QDate(2004, 2, 29) << 2 << 28 << 21;
        // Without a date of birth the result is -1, which cannot be mistaken for the age 0 of a
        // small child.
        QTest::newRow("kein Datum") << QDate() << 1 << 1 << -1;
    }
    void alter() {
        QFETCH(QDate, geb);
        QFETCH(int, monat);
        QFETCH(int, tag);
        QFETCH(int, alter);
        // The month comes before the day here, while StichtagText in csv() takes the day first;
        // swapped arguments would still compile.
        QCOMPARE(meldeliste::AlterAmStichtag(geb, 2026, monat, tag), alter);
    }

    void stammliste() {
        TempProgramFolder folder;
        stammdaten();
        TSpMeldStamm w;
        QCOMPARE(w.windowTitle(), QString("Spielermeldeliste aus Stammdaten drucken"));
        testsupport::chooseEntry(w.cmbVereine, "SV Grün-Weiß");
        // Only players with a pass number, by age as a number (9 before 10; no age first).
        QCOMPARE(sichtbar(w.G1, 1), (QStringList{"Ohnedatum|Olaf|P-3||01.07." + QString::number(Y - 1) + "|",
                                                 "Jung|Jan|P-2|01.01." + QString::number(Y - 9) + "|01.07." +
                                                     QString::number(Y - 1) + "|9",
                                                 "Alt|Anton|P-1|15.03." + QString::number(Y - 11) +
                                                     "|01.07." + QString::number(Y - 1) + "|10"}));
        // Row 1 is Ohnedatum. His missing date of birth marks both the date cell and the age
        // derived from it, while the pass number in column 3 keeps the normal background.
        QCOMPARE(w.G1->cellColor(4, 1), ui::color(ui::clRed));
        QCOMPARE(w.G1->cellColor(6, 1), ui::color(ui::clRed));
        QCOMPARE(w.G1->cellColor(3, 1), ui::color(ui::clInfoBk));
        // The cut-off day 15 March: Alt has his birthday and is 11.
        testsupport::chooseEntry(w.cmbTag, "15");
        // Until the month is changed the cut-off is 15 January, a day that exists, so no message
        // has to be answered between the two choices.
        testsupport::chooseEntry(w.cmbMonat, "März");
        QCOMPARE(w.G1->cell(1, 3), QString("Alt"));
        QCOMPARE(w.G1->cell(6, 3), QString("11"));
        testsupport::click(w.chkName);
        // mid(1) drops the heading. The order is now alphabetical and the missing age of Ohnedatum
        // no longer puts him first.
        QCOMPARE(w.G1->colTexts(1).mid(1), (QStringList{"Alt", "Jung", "Ohnedatum"}));
    }

    // A pass number stored as an empty text (older folders, imports) is no pass number; two players of
    // one surname stand by their first names when the list is sorted by name.
    void stammlisteLeerUndVornamen() {
        TempProgramFolder folder;
        const int v = testsupport::addClub("SV Grün-Weiß");
        const QDate geb(Y - 12, 5, 5);
        // Zoe is entered before Anna and has the same date of birth, so neither the order of entry
        // nor the age can produce the order expected after sorting by name.
        spieler(v, "Berg", "Zoe", "P-1", geb);
        spieler(v, "Berg", "Anna", "P-2", geb);
        const int leer = spieler(v, "Leer", "Lars", "P-3", geb);
        // As a folder of an earlier version holds it: written past the rule that stores "" as NULL.
        testsupport::secondCopyExec(StammVerz, "Spieler",
                                    QString("DROP TRIGGER Spieler__fit_u; UPDATE Spieler SET Passnummer = '' "
                                            "WHERE LfdNr = %1")
                                        .arg(leer));
        // Checks the preparation itself: had the empty text been turned into NULL again, the count
        // would be 0 and the rest of the test would say nothing about empty texts.
        db::Query q({{StammVerz, "Spieler"}}, "SELECT COUNT(*) AS n FROM Spieler WHERE Passnummer = ''");
        q.open();
        QCOMPARE(q.asInt("n"), 1);
        TSpMeldStamm w;
        testsupport::showWindow(&w);
        testsupport::chooseEntry(w.cmbVereine, "SV Grün-Weiß");
        // Both players have the same age, so only the surnames are compared here and the order of
        // the two stays open. What matters is that Leer is missing.
        QCOMPARE(w.G1->colTexts(1).mid(1), (QStringList{"Berg", "Berg"}));
        testsupport::click(w.chkName);
        // Born on 5 May twelve years ago, both are still 11 on 1 January.
        QCOMPARE(sichtbar(w.G1, 1), (QStringList{"Berg|Anna|P-2|" + geb.toString("dd.MM.yyyy") + "||11",
                                                 "Berg|Zoe|P-1|" + geb.toString("dd.MM.yyyy") + "||11"}));
    }

    void stichtagUngueltig() {
        TempProgramFolder folder;
        stammdaten();
        TSpMeldStamm w;
        // 31 January exists, so this first choice raises no message; only the month chosen next
        // makes the day impossible.
        testsupport::chooseEntry(w.cmbTag, "31");
        // Answers have to be queued before the action that asks, because the message appears while
        // chooseEntry is still running.
        testsupport::prompts().expect("gibt es im Jahr", ui::Ok);
        testsupport::chooseEntry(w.cmbMonat, "Februar");
        QCOMPARE(testsupport::prompts().last().text, "Den 31. Februar gibt es im Jahr " + QString::number(Y) +
                                                         " nicht.\n\nWählen Sie einen gültigen Stichtag !");
        // Only the month goes back to its last valid value. The day stays 31, and together they
        // again give an existing day, 31 January.
        QCOMPARE(w.cmbMonat->currentText(), QString("Januar"));
        QCOMPARE(w.Monat(), 1);
        QCOMPARE(w.Tag(), 31);
    }

    void uebernehmen() {
        TempProgramFolder folder;
        stammdaten();
        TSpMeldStamm w;
        testsupport::showWindow(&w);
        testsupport::chooseEntry(w.cmbVereine, "SV Grün-Weiß");
        QVERIFY(w.FehlerLabel->isHidden());
        zeilenWaehlen(w.G1, {3});
        testsupport::click(w.btnUebernahme);
        // The picked list shows name, first name and age only, and its first player stands in row
        // 0.
        QCOMPARE(sichtbar(w.G2, 0), QStringList{"Alt|Anton|10"});
        QVERIFY(w.FehlerLabel->isHidden());
        QCOMPARE(w.G2->cellColor(1, 0), ui::color(ui::kWindowColour));
        // Picking him again adds nothing; Jung lacks the friendlies date and is marked.
        zeilenWaehlen(w.G1, {2, 3});
        testsupport::click(w.btnUebernahme);
        // Alt appears once although he was picked twice, and Jung stands above him although he was
        // picked later, so the list is not in order of picking.
        QCOMPARE(sichtbar(w.G2, 0), (QStringList{"Jung|Jan|9", "Alt|Anton|10"}));
        QVERIFY(!w.FehlerLabel->isHidden());
        QVERIFY(!w.Bild1->isHidden());
        QCOMPARE(w.G2->cellColor(1, 0), ui::color(ui::clRed));
        QCOMPARE(w.G2->cellColor(6, 0), ui::color(ui::clRed));
        QVERIFY(w.G2->cellFont(2, 0).bold());
        QCOMPARE(w.G2->cellFontColor(2, 0), QColor(Qt::white));
        // Alt has moved from row 0 to row 1 and stays unmarked: the marks belong to the player,
        // not to the row.
        QCOMPARE(w.G2->cellColor(1, 1), ui::color(ui::kWindowColour));
        // Removing Jung clears the warning.
        testsupport::clickCell(w.G2, w.G2->indexOf(1, 0));
        testsupport::click(w.btnZurueck);
        QCOMPARE(sichtbar(w.G2, 0), QStringList{"Alt|Anton|10"});
        QVERIFY(w.FehlerLabel->isHidden());
        // The same club keeps the list, another one empties it.
        testsupport::chooseEntry(w.cmbVereine, "SV Grün-Weiß");
        QCOMPARE(w.Uebernommen().size(), 1);
        testsupport::chooseEntry(w.cmbVereine, "FC Andere");
        QVERIFY(w.Uebernommen().isEmpty());
        // An emptied list keeps one blank row of three empty cells, so the row count alone does
        // not tell whether a player is picked; Uebernommen() does.
        QCOMPARE(sichtbar(w.G2, 0), QStringList{"||"});
    }

    void ausgabe() {
        TempProgramFolder folder;
        stammdaten();
        TSpMeldStamm w;
        testsupport::showWindow(&w);
        testsupport::chooseEntry(w.cmbVereine, "SV Grün-Weiß");
        testsupport::prompts().expect("Es wurden noch keine Spieler übernommen !", ui::Ok);
        testsupport::click(w.btnDrucken);
        QCOMPARE(testsupport::prompts().last().caption, QString("Meldeliste drucken"));
        // Rows 1 and 3 are Ohnedatum and Alt. The missing date of birth of the first is what
        // brings up the question about incomplete data.
        zeilenWaehlen(w.G1, {1, 3});
        testsupport::click(w.btnUebernahme);
        testsupport::prompts().expect("Die Daten sind nicht vollständig !", ui::No);
        testsupport::click(w.btnSpeichern);
        // "No" ends the request before the output window is opened.
        QVERIFY(testsupport::runner().opened().isEmpty());
        testsupport::prompts().expect("trotzdem gedruckt / gespeichert", ui::Yes);
        testsupport::click(w.btnDrucken);
        QCOMPARE(testsupport::runner().opened(), QStringList{"TSpMeldDruck"});
        // Sorting by rowid gives the rows in the order they were written, so the comparison also
        // covers the order of the players.
        db::Query q({{TempVerz, "MTemp"}}, "SELECT * FROM MTemp ORDER BY rowid");
        q.open();
        QStringList zeilen;
        for (q.first(); !q.eof(); q.next()) {
            QStringList z;
            for (const QString& f : q.fieldNames())
                z << q.asString(f);
            zeilen << z.join("|");
        }
        // The age is the sixth field and SpielBerFreund the seventh. For Ohnedatum both the date
        // of birth and the age come back empty.
        QCOMPARE(zeilen, (QStringList{"Ohnedatum|Olaf|P-3||01.07." + QString::number(Y - 1) + "||01.08." +
                                          QString::number(Y - 1),
                                      "Alt|Anton|P-1|15.03." + QString::number(Y - 11) + "|01.07." +
                                          QString::number(Y - 1) + "|10|01.08." + QString::number(Y - 1)}));
        testsupport::closeByTitleBar(&w);
        // MTemp exists only as long as the list window; closing the window has to drop it.
        QVERIFY(!db::tableExists(TempVerz, "MTemp.DB"));
    }

    void keineVereine() {
        TempProgramFolder folder;
        db::execSql({{StammVerz, "Vereine"}}, "DELETE FROM Vereine");
        // The message comes from the window's constructor, so its answer has to be queued before w
        // is created.
        testsupport::prompts().expect("Es wurden keine Vereine in den Stammdaten gefunden !", ui::Ok);
        TSpMeldStamm w;
        QVERIFY(!w.cmbVereine->isEnabled());
        QCOMPARE(testsupport::prompts().last().caption, QString("Meldeliste"));
    }

    void dateiVorschlag() {
        TempProgramFolder folder;
        QCOMPARE(meldeliste::DateiVorschlag(ImportExportVerz), QString("MELDUNG1"));
        // The temporary QFile creates an empty file and closes it at the end of the statement;
        // only the name counts for the suggestion.
        QFile(ImportExportVerz + "MELDUNG2.CSV").open(QIODevice::WriteOnly);
        // The lowest free number is suggested. Counting the files would give 2 here, although
        // MELDUNG1 is still free and MELDUNG2 is taken.
        QCOMPARE(meldeliste::DateiVorschlag(ImportExportVerz), QString("MELDUNG1"));
        QFile(ImportExportVerz + "MELDUNG1.CSV").open(QIODevice::WriteOnly);
        QCOMPARE(meldeliste::DateiVorschlag(ImportExportVerz), QString("MELDUNG3"));
        TSpMeldDruck w(daten());
        QCOMPARE(w.edDateiName->text(), QString("MELDUNG3"));
        QCOMPARE(w.lblExport->text(), ImportExportVerz);
        QCOMPARE(w.cmbSpielzeit->count(), 3);
        QCOMPARE(w.cmbSpielzeit->currentText(), QString::number(Y) + "/" + QString::number(Y + 1));
        QCOMPARE(w.edVNr->text(), QString("12-345"));
        // The data handed over contains no competition, so this field starts empty and has to be
        // filled in before printing or saving.
        QVERIFY(w.edStaffel->text().isEmpty());
    }

    void csv() {
        TempProgramFolder folder;
        const TSpMeldDruck::Daten d = daten();
        // The same values that ausfuellen types, with the eleventh field empty because nothing is
        // typed for it. The direct call and the way through the window must therefore both give
        // the reference bytes.
        meldeliste::MeldungKopf k{"SV Grün-Weiß Öhringen",
                                  "12-345",
                                  "Kreisliga Süd",
                                  "A&B",
                                  "2026/2027",
                                  meldeliste::StichtagText(1, 3),
                                  "Jürgen Weiß",
                                  "Hauptstraße 5",
                                  "74613 Öhringen",
                                  "07941 123",
                                  "",
                                  "jw@example.de"};
        // Rules out a missing reference file, which would otherwise turn up below as a puzzling
        // difference in content.
        QVERIFY(!erwartet().isEmpty());
        QCOMPARE(meldeliste::CsvInhalt(k, d.spieler), erwartet());

        TSpMeldDruck w(d);
        testsupport::showWindow(&w);
        ausfuellen(w);
        testsupport::prompts().expect("Die Meldung wurde im Exportverzeichnis", ui::Ok);
        testsupport::click(w.btnCSV);
        QCOMPARE(testsupport::prompts().last().text,
                 "Die Meldung wurde im Exportverzeichnis\n\n" + ImportExportVerz +
                     "\n\nunter dem Namen\n\nMELDUNG1.CSV\n\ngespeichert !");
        QCOMPARE(lesen(ImportExportVerz + "MELDUNG1.CSV"), erwartet());
        // An existing file is overwritten only after a question.
        testsupport::typeOver(w.edKennung, "neu");
        testsupport::prompts().expect("MELDUNG1.CSV ist im Exportverzeichnis bereits vorhanden", ui::No);
        testsupport::click(w.btnCSV);
        QCOMPARE(lesen(ImportExportVerz + "MELDUNG1.CSV"), erwartet());
        // Two messages follow one click: first the question about overwriting, then the
        // confirmation. They are queued in that order.
        testsupport::prompts().expect("bereits vorhanden", ui::Yes);
        testsupport::prompts().expect("gespeichert !", ui::Ok);
        testsupport::click(w.btnCSV);
        QVERIFY(lesen(ImportExportVerz + "MELDUNG1.CSV").contains("Kennung\t\tneu\r\n"));
    }

    void dateiname_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("meldung");
        // A name made of blanks counts as empty and gets a message of its own.
        QTest::newRow("leer") << "  "
                              << "Geben Sie einen Dateinamen ein !";
        QTest::newRow("hinauf") << "../MELDUNG"
                                << "ohne Verzeichnis";
        // Two dots contain no separator, so looking for slashes alone would let them through.
        QTest::newRow("Punkte") << ".."
                                << "ohne Verzeichnis";
        QTest::newRow("Ordner") << "Temp/MELDUNG"
                                << "ohne Verzeichnis";
        QTest::newRow("Backslash") << "..\\MELDUNG"
                                   << "ohne Verzeichnis";
        QTest::newRow("absolut") << "/tmp/MELDUNG"
                                 << "ohne Verzeichnis";
        // A drive letter needs no slash to lead out of the export folder, so the colon has to be
        // refused as well.
        QTest::newRow("Laufwerk") << "C:MELDUNG"
                                  << "ohne Verzeichnis";
    }
    void dateiname() {
        QFETCH(QString, name);
        QFETCH(QString, meldung);
        TempProgramFolder folder;
        TSpMeldDruck w(daten());
        testsupport::showWindow(&w);
        // With all other fields filled in, the file name is the only reason left for refusing.
        ausfuellen(w);
        testsupport::typeOver(w.edDateiName, name);
        testsupport::prompts().expect(meldung, ui::Ok);
        testsupport::click(w.btnCSV);
        QVERIFY(testsupport::prompts().allAnswered());
        QCOMPARE(testsupport::prompts().last().caption, QString("Spielermeldung speichern"));
        // Nothing may be written, neither in the export folder nor directly in the program folder.
        // The latter is searched for "*.CSV" only, as other files may lie there.
        QCOMPARE(QDir(ImportExportVerz).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(ProgVerz).entryList({"*.CSV"}, QDir::Files), QStringList());
    }

    void pflichtfelder_data() {
        QTest::addColumn<QString>("verein");
        QTest::addColumn<QString>("staffel");
        QTest::addColumn<QString>("druck");
        // A single blank counts as an empty club name.
        QTest::newRow("Verein") << " "
                                << "Kreisliga Süd"
                                << "Das Feld VEREIN ist leer.\n\nDas Drucken der Meldung ist nicht möglich !";
        QTest::newRow("Staffel")
            << "SV"
            << ""
            << "Kein Eintrag im Feld STAFFEL !\n\nDas Drucken der Meldung ist nicht möglich !";
    }
    void pflichtfelder() {
        QFETCH(QString, verein);
        QFETCH(QString, staffel);
        QFETCH(QString, druck);
        TempProgramFolder folder;
        TSpMeldDruck w(daten());
        testsupport::showWindow(&w);
        ausfuellen(w);
        testsupport::typeOver(w.edVerein, verein);
        testsupport::typeOver(w.edStaffel, staffel);
        // Takes the place of the report runner from here on and collects print requests, so an
        // empty list shows that the print was stopped before the report.
        testsupport::RenderingRunner rr;
        testsupport::prompts().expect(druck, ui::Ok);
        testsupport::click(w.btnDruck);
        QCOMPARE(testsupport::prompts().last().caption, QString("Spielermeldung drucken"));
        QVERIFY(rr.requests.isEmpty());
        // The e-mail panel opens only after the file was written.
        testsupport::prompts().expect("Das Speichern der Meldung ist nicht möglich !", ui::Ok);
        testsupport::click(w.btnEMail);
        QVERIFY(w.PnlEMail->isHidden());
        // DateiPfad() is the path the file would have had.
        QVERIFY(!QFile::exists(w.DateiPfad()));
    }

    void drucken() {
        TempProgramFolder folder;
        BerichteVerz = testsupport::reportTemplateFolder();
        const TSpMeldDruck::Daten d = daten();
        // The report reads its rows from the table MTemp and not from the data given to the
        // window, so the table has to be filled before printing.
        meldeliste::MTempSchreiben(d.spieler);
        TSpMeldDruck w(d);
        testsupport::showWindow(&w);
        ausfuellen(w);
        testsupport::RenderingRunner rr;
        testsupport::click(w.btnDruck);
        QCOMPARE(rr.requests.size(), 1);
        const report::Request& r = rr.requests.first();
        QCOMPARE(r.reportName, BerichteVerz + "ZT6_Meldung.RPT");
        QCOMPARE(r.windowTitle, QString("Spielermeldung"));
        QVERIFY(r.main.discardSavedData && r.maximized && r.printSetupButton);
        QCOMPARE(r.main.tables.value(0).name, QString("MTemp.DB"));
        QCOMPARE(r.handedOnPath, TempVerz);
        // Text formulas are handed over with their double quotes, which are part of the value.
        QCOMPARE(r.formula("Verein"), QString("\"SV Grün-Weiß Öhringen\""));
        QCOMPARE(r.formula("VNr"), QString("\"12-345\""));
        QCOMPARE(r.formula("Kennung"), QString("\"A&B\""));
        QCOMPARE(r.formula("Stichtag"), QString("\"1. März\""));
        QCOMPARE(r.formula("Email"), QString("\"jw@example.de\""));
        const QStringList kopf = testsupport::sectionTexts(rr.docs.first(), "kopf");
        QVERIFY(kopf.contains("SV Grün-Weiß Öhringen   (Nr. 12-345)"));
        QVERIFY(kopf.contains("Kreisliga Süd"));
        // The first eight texts belong to Müller: running number, names, pass number, two dates,
        // age and last the friendlies date.
        QCOMPARE(
            testsupport::sectionTexts(rr.docs.first(), "zeile").mid(0, 8),
            (QStringList{"1.", "Müller", "Jörg", "P-1", "15.03.2000", "01.07.2020", "26", "01.08.2020"}));
        QVERIFY(testsupport::sectionTexts(rr.docs.first(), "absender").contains("Hauptstraße 5"));
    }

    void mailto_data() {
        QTest::addColumn<QString>("verein");
        QTest::addColumn<QString>("staffel");
        QTest::addColumn<QString>("link");
        // Every character outside plain ASCII appears as its UTF-8 bytes, "ü" as %C3%BC and "ß" as
        // %C3%9F; a line break becomes %0A.
        QTest::newRow("Umlaute und Leerzeichen") << "SV Grün-Weiß"
                                                 << "Kreisliga Süd"
                                                 << "mailto:melde@verband.de?subject=Spielermeldeliste&body="
                                                    "Spielermeldeliste%20des%20Vereins%20%0ASV%20Gr%"
                                                    "C3%BCn-Wei%C3%9F%0A%0AStaffel%20%0AKreisliga%20S%C3%BCd";
        // Left as they are, "&" would begin a new field of the link and "#" would cut off the rest
        // of the text, so both must be encoded.
        QTest::newRow("& und ?")
            << "A&B?C"
            << "x=1+2#3"
            << "mailto:melde@verband.de?subject=Spielermeldeliste&body=Spielermeldeliste%20des%"
               "20Vereins%20%0AA%26B%3FC%0A%0AStaffel%20%0Ax%3D1%2B2%233";
    }
    void mailto() {
        QFETCH(QString, verein);
        QFETCH(QString, staffel);
        QFETCH(QString, link);
        // The blanks around the address must not get into the link.
        const QUrl u = meldeliste::MailtoLink(" melde@verband.de ", verein, staffel);
        QCOMPARE(QString::fromLatin1(u.toEncoded()), link);
        QVERIFY(u.isValid());
    }

    void email() {
        TempProgramFolder folder;
        TSpMeldDruck w(daten());
        testsupport::showWindow(&w);
        ausfuellen(w);
        QList<QUrl> geoeffnet;
        // Records the links instead of starting a mail program; returning true reports that
        // opening worked.
        meldeliste::setLinkOeffner([&geoeffnet](const QUrl& u) {
            geoeffnet << u;
            return true;
        });
        testsupport::prompts().expect("gespeichert !", ui::Ok);
        testsupport::click(w.btnEMail);
        QVERIFY(!w.PnlEMail->isHidden());
        // The e-mail button writes the file before it shows the panel, so the attachment exists
        // when the user is told about it.
        QCOMPARE(lesen(ImportExportVerz + "MELDUNG1.CSV"), erwartet());
        // Two "@" make the address invalid: the panel stays open for a correction and no link is
        // opened.
        testsupport::typeOver(w.edEMailAdresse, "a@b@c");
        testsupport::prompts().expect("Die EMail-Adresse ist ungültig !", ui::Ok);
        testsupport::click(w.LMDShapeButton1);
        QVERIFY(!w.PnlEMail->isHidden());
        QVERIFY(geoeffnet.isEmpty());
        testsupport::typeOver(w.edEMailAdresse, " melde@verband.de ");
        testsupport::prompts().expect("Vergessen Sie nicht, der EMail die Datei\n\n" + ImportExportVerz +
                                          "MELDUNG1.CSV\n\nals Anlage anzufügen !",
                                      ui::Ok);
        testsupport::click(w.LMDShapeButton1);
        QCOMPARE(testsupport::prompts().last().icon, ui::Icon::Warning);
        QCOMPARE(geoeffnet.size(), 1);
        QCOMPARE(geoeffnet.first(),
                 meldeliste::MailtoLink("melde@verband.de", "SV Grün-Weiß Öhringen", "Kreisliga Süd"));
        QVERIFY(w.PnlEMail->isHidden());
        // The opener holds a reference to the local list geoeffnet, so it has to be taken out
        // before the slot ends.
        meldeliste::setLinkOeffner({});
    }

    void grab() {
        const QString dir = qEnvironmentVariable("ZELTRA_GRAB_DIR");
        // QSKIP leaves the slot at once, so a normal run takes no pictures.
        if (dir.isEmpty()) QSKIP("only for looking at the windows");
        TempProgramFolder folder;
        stammdaten();
        BerichteVerz = testsupport::reportTemplateFolder();
        TSpMeldStamm w;
        w.resize(1100, 560);
        testsupport::showWindow(&w);
        testsupport::chooseEntry(w.cmbVereine, "SV Grün-Weiß");
        zeilenWaehlen(w.G1, {2, 3});
        testsupport::click(w.btnUebernahme);
        w.grab().save(dir + "/meldung_stamm.png");
        TSpMeldDruck d(daten());
        ausfuellen(d);
        // Shown directly to get it into the picture; the button would first write the file and
        // raise a message.
        d.PnlEMail->show();
        testsupport::showWindow(&d);
        d.grab().save(dir + "/meldung_druck.png");
        meldeliste::MTempSchreiben(daten().spieler);
        report::PdfRunner pdf(dir, false);
        report::setRunner(&pdf);
        testsupport::click(d.btnDruck);
        // The runner is global and pdf is local, so it has to be reset before pdf is destroyed.
        report::setRunner(nullptr);
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
ZELTRA_TEST_MAIN(TestMeldungStamm)
#include "tst_master_list.moc"
