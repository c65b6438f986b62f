/*
 * Checks the tab-separated exchange text of a stored plan in both directions, down to single
 * bytes. Rows are inserted into the database, planLesen collects them in a Datei, schreiben turns
 * that into bytes and lesen parses them back; dateiSchreiben and dateiLesen do the same through a
 * file on disk. Each case that touches the database or the disk creates its TempProgramFolder
 * before anything else. Further cases need no database and try the reader with irregular text, the
 * decoders for single fields, and the building of titles and file names.
 */
#include "core/exchange/exchange_format.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "schedule/exchange/exchange_plan.h"
#include "tests/support/program_folder.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

#include <QDate>
#include <QDir>
#include <QFile>

using testsupport::TempProgramFolder;

namespace {

int tag(int y, int m, int d) {
    return int(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}

using testsupport::sql;

// Inserts a plan row and returns its number. Altersstufe and RelegationAbstieg stay NULL so that
// empty columns occur in the header, and AnzSpiele is set to 7 although kleineLiga adds two
// matches.
int insertPlan(const QString& name, const QString& typ) {
    sql(SpielplanVerz, "PlanID",
        "INSERT INTO PlanID (Bezeichnung, Vereine, Spieltage, Kontrolle, Spielzeit, Erstellt, PlanTyp, "
        "StaffelTyp, "
        "Dreipunkte, Spieldauer, Archiv, ErsteSpielNr, Aufsteiger, Absteiger, EndeText, Altersstufe, "
        "Spielklasse, "
        "Geschlecht, AnzSpiele, Relegation, RelegationAbstieg, Tordifferenz) VALUES "
        "(?, 2, 2, 1, '2004/2005', ?, ?, ?, 1, 90, 0, 1, 1, 0, 'Ende', NULL, 0, 'M', 7, 0, NULL, 1)",
        {name, tag(2004, 7, 1), typ, typ == "P" ? "0" : "S"});
    // The highest IDNr is taken as that of the row just inserted, which relies on numbers being
    // handed out in ascending order.
    db::Query q({{SpielplanVerz, "PlanID"}}, "SELECT MAX(IDNr) AS Nr FROM PlanID");
    q.open();
    return q.asInt("Nr");
}

// A league of two clubs (one master club with an official number, one whose master club is
// gone), one played match, one without result and with empty columns, two match days.
int kleineLiga(const QString& typ = "S") {
    // Number 50 gets a master record and 999 does not. In the expected text club 1 therefore
    // carries 4711 and club 2 carries 0.
    sql(StammVerz, "Vereine", "INSERT INTO Vereine (VLfdNr, VNr, VereinName) VALUES (50, '4711', 'Adler')");
    const int plan = insertPlan("Kreisklasse A", typ);
    sql(SpielplanVerz, "StVereine",
        "INSERT INTO StVereine (PlanID, StaffNr, StammNr, Name, Abzug, AusserKon, KorrTore, KorrGegen, "
        "Sortier) "
        "VALUES (?, 1, 50, 'Adler Überall', 0, 0, NULL, NULL, NULL), (?, 2, 999, 'Borussia', -3, 1, 2, -1, "
        "'b')",
        {plan, plan});
    sql(SpielplanVerz, "Spielplan",
        "INSERT INTO Spielplan (PlanID, Spieltag, Verein1, Verein2, Verein1Stamm, Verein2Stamm, ToreV1, "
        "ToreV2, "
        "Tore90V1, Tore90V2, ToreHzV1, ToreHzV2, SchiriNr, PlatzNr, Linie1, Linie2, Datum, DatumAngesetzt, "
        "Zeit, "
        "Wertung, WertDruck, ErgText, Zusatz, SpielNr, SpielNrRueck, Zuschauer, WertOpt, ToreV1Orig, "
        "ToreV2Orig, "
        "ToreV1Wert, GToreV1Wert, ToreV2Wert, GToreV2Wert, PktV1, PktV2, Ausg, PokalHeim, PokalAusw, "
        "Spielart, "
        "SchiriKosten, BText) VALUES "
        "(?, 1, 1, 2, 50, 999, 2, 1, 2, 1, 1, 0, 12, 3, 0, 0, ?, ?, '15:00', 1, 0, '2 : 1', 'n.V.', 1, 2, "
        "150, 0, "
        "2, 1, 2, 1, 1, 2, 3, 0, 0, 0, 0, 0, 12.5, 'Bericht')",
        {plan, tag(2004, 8, 15), tag(2004, 8, 14)});
    // The columns not named here stay NULL, so this row shows what is written for each kind of
    // empty column. DatumAngesetzt is -1, a real value that must stay distinct from the NULL in
    // Datum.
    sql(SpielplanVerz, "Spielplan",
        "INSERT INTO Spielplan (PlanID, Spieltag, Verein1, Verein2, ToreV1, ToreV2, DatumAngesetzt, SpielNr) "
        "VALUES (?, 2, 2, 1, -1, -1, -1, 2)",
        {plan});
    sql(SpielplanVerz, "Termine",
        "INSERT INTO Termine (PlanID, Spieltag, Typ, Datum, Zeit, Bezeichnung, spielfrei) VALUES "
        "(?, 1, 'S', ?, '15:00', '1. Spieltag', NULL), (?, 2, 'S', NULL, NULL, NULL, 'Borussia')",
        {plan, tag(2004, 8, 14), plan});
    // The bye is stored for either plan type, so its absence from the league text comes from the
    // type and not from a lack of data.
    sql(SpielplanVerz, "PSpielFrei",
        "INSERT INTO PSpielFrei (PlanID, Runde, VereinStaff, VereinStamm) VALUES (?, 1, 2, 999)", {plan});
    return plan;
}

// The field after M is 2, not the 7 stored in AnzSpiele. Each line ends with a TAB before the line
// break, and empty columns keep their place as two TABs in a row.
const char* const kStLiga =
    "St\tKreisklasse "
    "A\t2\t2\t1\t2004/2005\t01.07.2004\tS\tS\t1\t90\t0\t1\t1\t0\tEnde\t\t\t0\tM\t2\t0\t\t1\t\r\n";
const char* const kStPokal =
    "St\tKreisklasse "
    "A\t2\t2\t1\t2004/2005\t01.07.2004\tP\t0\t1\t90\t0\t1\t1\t0\tEnde\t\t\t0\tM\t2\t0\t\t1\t\r\n";
// The club name is split after \xDC because a hex escape takes in every hex digit that follows,
// and the "be" of "berall" would join it. The first P line also fixes what stays out: the master
// numbers 50 and 999, the cost 12.5 and the text "Bericht".
const char* const kRest = "V\t1\t4711\tAdler \xDC"
                          "berall\t0\t0\t\t\t\r\n"
                          "V\t2\t0\tBorussia\t-3\t1\t2\t-1\tb\r\n"
                          "P\t1\t1\t2\t2\t1\t2\t1\t1\t0\t12\t3\t0\t0\t15.08.2004\t14.08.2004\t15:00\t1\t0\t2 "
                          ": 1\tn.V.\t1\t2\t150\t0\t2\t1\t2\t1\t1\t2\t3\t0\t0\t0\t0\t0\r\n"
                          "P\t2\t2\t1\t-1\t-1\t\t\t\t\t\t\t\t\t30.12.1899\t29.12."
                          "1899\t\t0\t0\t\t\t2\t\t\t0\t\t\t\t\t\t\t\t\t0\t\t\t\r\n"
                          "T\t1\tS\t14.08.2004\t15:00\t1. Spieltag\t\r\n"
                          "T\t2\tS\t30.12.1899\t\t\tBorussia\r\n";

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus _data; the slots without
// such a partner run once.
class TestExchange : public QObject {
    Q_OBJECT
private slots:
    void exactBytes_data();
    void exactBytes();
    void roundTrip();
    void fileRoundTrip();
    void matchField_data();
    void matchField();
    void clubOfficialNumber_data();
    void clubOfficialNumber();
    void readerTolerance();
    void decoders_data();
    void decoders();
    void names_data();
    void names();
    void missingPlan();
};

void TestExchange::exactBytes_data() {
    QTest::addColumn<QString>("typ");
    QTest::addColumn<QByteArray>("expected");
    // The first operand is made a QByteArray so that + joins bytes; two plain character pointers
    // cannot be added.
    QTest::newRow("league: no PS lines") << "S" << QByteArray(kStLiga) + kRest;
    QTest::newRow("cup: one PS line per bye") << "P" << QByteArray(kStPokal) + kRest + "PS\t1\t2\r\n";
}

void TestExchange::exactBytes() {
    QFETCH(QString, typ);
    QFETCH(QByteArray, expected);
    TempProgramFolder folder;
    const int plan = kleineLiga(typ);
    // Another plan's rows stay out.
    const int other = insertPlan("Andere", "S");
    sql(SpielplanVerz, "Spielplan", "INSERT INTO Spielplan (PlanID, Spieltag, SpielNr) VALUES (?, 1, 9)",
        {other});
    const QByteArray bytes = exchange::schreiben(exchange::planLesen(plan));
    QCOMPARE(bytes, expected);
}

void TestExchange::roundTrip() {
    TempProgramFolder folder;
    // A cup plan is used because its bye also fills spielfrei, so that list is compared with
    // content in it.
    const exchange::Datei d = exchange::planLesen(kleineLiga("P"));
    const exchange::Datei back = exchange::lesen(exchange::schreiben(d));
    QCOMPARE(back.st, d.st);
    QCOMPARE(back.vereine, d.vereine);
    QCOMPARE(back.spiele, d.spiele);
    QCOMPARE(back.termine, d.termine);
    QCOMPARE(back.spielfrei, d.spielfrei);
    // The line tag counts as a field, but the TAB at the end of the line must not add an empty
    // one.
    QCOMPARE(back.st.size(), int(exchange::st::Anzahl));
    QCOMPARE(exchange::feld(back.st, exchange::st::Bezeichnung), QString("Kreisklasse A"));
    QCOMPARE(exchange::feld(back.vereine.first(), exchange::v::Name), QString("Adler Überall"));
    QCOMPARE(back.spiele.first().size(), exchange::kSpielFelder);
}

void TestExchange::fileRoundTrip() {
    TempProgramFolder folder;
    const exchange::Datei d = exchange::planLesen(kleineLiga());
    const QString path = ImportExportVerz + "X.PSX";
    // The target already exists with other content, so the byte comparison below also proves that
    // the file is replaced and not appended to.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old content that is longer than nothing");
    old.close();
    exchange::dateiSchreiben(path, d);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), exchange::schreiben(d));
    QVERIFY(exchange::dateiLesen(path) == d);

    // A path that cannot be written throws and leaves nothing behind.
    QDir().mkpath(ImportExportVerz + "Ordner.PSX");
    // A folder already holds the target name, so the write fails whatever rights the user has. The
    // folder must still be there afterwards.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             exchange::dateiSchreiben(ImportExportVerz + "Ordner.PSX", d));
    QVERIFY(QFileInfo(ImportExportVerz + "Ordner.PSX").isDir());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, exchange::dateiLesen(ImportExportVerz + "fehlt.PSX"));
}

void TestExchange::matchField_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    // pos counts from the line tag at 0, so Spieltag is 1 and ToreV1 is 4.
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty date") << "Datum" << QVariant() << 14 << "30.12.1899";
    QTest::newRow("date -1") << "DatumAngesetzt" << QVariant(-1) << 15 << "29.12.1899";
    QTest::newRow("date") << "DatumAngesetzt" << QVariant(tag(2005, 2, 28)) << 15 << "28.02.2005";
    // A date with a time of day is written as its own day, even late in the evening.
    QTest::newRow("date with morning") << "Datum" << QVariant(tag(2005, 2, 28) + 0.25) << 14 << "28.02.2005";
    // Rounding to the nearest day would give 01.03.2005 here; the fraction has to be cut off.
    QTest::newRow("date with evening") << "Datum" << QVariant(tag(2005, 2, 28) + 0.99) << 14 << "28.02.2005";
    // An empty integer stays an empty field, distinct from a stored 0, whereas an empty boolean is
    // written as 0.
    QTest::newRow("empty integer") << "SchiriNr" << QVariant() << 10 << "";
    QTest::newRow("zero") << "SchiriNr" << QVariant(0) << 10 << "0";
    QTest::newRow("result code -7") << "ToreV1" << QVariant(-7) << 4 << "-7";
    QTest::newRow("result code -5") << "ToreV2" << QVariant(-5) << 5 << "-5";
    QTest::newRow("empty boolean") << "Wertung" << QVariant() << 17 << "0";
    QTest::newRow("true") << "Ausg" << QVariant(1) << 33 << "1";
    // TAB separates fields and line breaks separate records, so each of these characters becomes
    // one space. CR and LF count singly, which is why two spaces stand before the c.
    QTest::newRow("text with TAB and line break") << "ErgText" << QVariant("a\tb\r\nc") << 19 << "a b  c";
    QTest::newRow("kind of match") << "Spielart" << QVariant(4) << 36 << "4";
    QTest::newRow("cup slot") << "PokalAusw" << QVariant(12) << 35 << "12";
    QTest::newRow("spectators") << "Zuschauer" << QVariant(123456) << 23 << "123456";
}

void TestExchange::matchField() {
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(int, pos);
    QFETCH(QString, expected);
    TempProgramFolder folder;
    const int plan = insertPlan("L", "S");
    // A placeholder can bind a value but not a column name, so the column is put into the
    // statement text. The other columns stay at their defaults.
    sql(SpielplanVerz, "Spielplan", QString("INSERT INTO Spielplan (PlanID, %1) VALUES (?, ?)").arg(column),
        {plan, value});
    const exchange::Datei d = exchange::planLesen(plan);
    QCOMPARE(d.spiele.size(), 1);
    QCOMPARE(exchange::feld(d.spiele.first(), pos), expected);
    // The text file carries it as it is.
    const exchange::Datei back = exchange::lesen(exchange::schreiben(d));
    QCOMPARE(exchange::feld(back.spiele.first(), pos), expected);
}

void TestExchange::clubOfficialNumber_data() {
    QTest::addColumn<QVariant>("stammNr");
    QTest::addColumn<QString>("expected");
    QTest::newRow("master club with number") << QVariant(60) << "DFB-1";
    // Empty and 0 mean different things: club 61 exists but has no official number, while for 62
    // or NULL no master record is found.
    QTest::newRow("master club without number") << QVariant(61) << "";
    QTest::newRow("master club gone") << QVariant(62) << "0";
    QTest::newRow("no master club") << QVariant() << "0";
}

void TestExchange::clubOfficialNumber() {
    QFETCH(QVariant, stammNr);
    QFETCH(QString, expected);
    TempProgramFolder folder;
    sql(StammVerz, "Vereine",
        "INSERT INTO Vereine (VLfdNr, VNr, VereinName) VALUES (60, 'DFB-1', 'A'), (61, NULL, 'B')");
    const int plan = insertPlan("L", "S");
    sql(SpielplanVerz, "StVereine",
        "INSERT INTO StVereine (PlanID, StaffNr, StammNr, Name) VALUES (?, 1, ?, 'X')", {plan, stammNr});
    const exchange::Datei d = exchange::planLesen(plan);
    QCOMPARE(exchange::feld(d.vereine.first(), exchange::v::VNr), expected);
}

void TestExchange::readerTolerance() {
    // LF line ends, a missing trailing TAB, short lines and unknown tags.
    const exchange::Datei d = exchange::lesen("St\tName\t3\nV\t1\nX\tfremd\nP\t1\t2\n\nT\t1\nPS\t1\t2\n");
    // The last field must survive without a closing TAB: "3" is still there.
    QCOMPARE(d.st, QStringList({"St", "Name", "3"}));
    QCOMPARE(d.vereine.size(), 1);
    QCOMPARE(d.spiele.size(), 1);
    QCOMPARE(d.termine.size(), 1);
    QCOMPARE(d.spielfrei.size(), 1);
    // The V line ends after its number; asking for a field beyond the end gives an empty text
    // instead of an index error.
    QCOMPARE(exchange::feld(d.vereine.first(), exchange::v::Name), QString());
    // An St line that is not the first line is no header.
    const exchange::Datei ohne = exchange::lesen("V\t1\r\nSt\tName\t\r\n");
    QVERIFY(!ohne.hatKopf());
    // Even an empty line counts as the first one, so the St line after it is no longer a header.
    QVERIFY(!exchange::lesen("\r\nSt\tName\t\r\n").hatKopf());
    QVERIFY(!exchange::lesen(QByteArray()).hatKopf());
    // Windows-1252 bytes, the euro sign included.
    QCOMPARE(exchange::feld(exchange::lesen("St\t\x80 M\xFC"
                                            "nchen\t\r\n")
                                .st,
                            1),
             QString("€ München"));
}

// kind selects the decoder. Where fails is true, expected is not looked at and its 0 is a filler.
void TestExchange::decoders_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("fails");
    QTest::newRow("empty number") << "zahl"
                                  << "" << 0 << false;
    QTest::newRow("negative") << "zahl"
                              << "-7" << -7 << false;
    QTest::newRow("not a number") << "zahl"
                                  << "1a" << 0 << true;
    QTest::newRow("true") << "wahrheit"
                          << "1" << 1 << false;
    // Just "1" counts as true; other text is no error, unlike in the number and date decoders.
    QTest::newRow("anything else is false") << "wahrheit"
                                            << "True" << 0 << false;
    QTest::newRow("day 0") << "datum"
                           << "30.12.1899" << 0 << false;
    QTest::newRow("day -1") << "datum"
                            << "29.12.1899" << -1 << false;
    QTest::newRow("date") << "datum"
                          << "01.07.2004" << tag(2004, 7, 1) << false;
    // Other programs write the day and the month with one digit.
    QTest::newRow("one-digit day and month") << "datum"
                                             << "1.8.2026" << tag(2026, 8, 1) << false;
    QTest::newRow("one-digit day") << "datum"
                                   << "1.08.2026" << tag(2026, 8, 1) << false;
    QTest::newRow("one-digit month") << "datum"
                                     << "15.8.2026" << tag(2026, 8, 15) << false;
    QTest::newRow("no such day") << "datum"
                                 << "31.02.2004" << 0 << true;
    QTest::newRow("other form") << "datum"
                                << "2004-07-01" << 0 << true;
    // An empty date is an error, although an empty number decodes to 0.
    QTest::newRow("empty date") << "datum"
                                << "" << 0 << true;
}

void TestExchange::decoders() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, expected);
    QFETCH(bool, fails);
    // The cast to int is needed because the returns of a lambda without a declared type must
    // agree. Any kind other than the two named goes to tagNummer.
    auto run = [&] {
        if (kind == "zahl") return exchange::zahl(text);
        if (kind == "wahrheit") return int(exchange::wahrheit(text));
        return exchange::tagNummer(text);
    };
    if (fails) {
        // The macro checks the exception type but gives no access to the object, so the decoder
        // runs a second time to read the message. It must quote the rejected text, for example
        // '1a'.
        QVERIFY_THROWS_EXCEPTION(exchange::Umwandlungsfehler, run());
        try {
            run();
        } catch (const exchange::Umwandlungsfehler& e) {
            QVERIFY(QString::fromStdString(e.what()).contains("'" + text + "'"));
        }
    } else {
        QCOMPARE(run(), expected);
    }
}

void TestExchange::names_data() {
    QTest::addColumn<QString>("bezeichnung");
    QTest::addColumn<QString>("spielzeit");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("file");
    // The slash in the season becomes a hyphen in the title already; the file name additionally
    // turns each space into an underscore.
    QTest::newRow("plain") << "Kreisklasse A"
                           << "2004/2005"
                           << "Kreisklasse A - 2004-2005"
                           << "Kreisklasse_A_-_2004-2005";
    QTest::newRow("comma, full stop, slash") << "1.FC Süd, Nord/Ost"
                                             << "2006/2007"
                                             << "1.FC Süd, Nord/Ost - 2006-2007"
                                             << "1_FC_Süd__Nord_Ost_-_2006-2007";
    QTest::newRow("quote and backslash") << "\"A\"\\B"
                                         << "2006/2007"
                                         << "\"A\"\\B - 2006-2007"
                                         << "_A__B_-_2006-2007";
    // Both dots and the space after them become underscores, giving the three at the start, so the
    // name cannot refer to a parent folder.
    QTest::newRow("leading dots cannot climb") << ".."
                                               << "2006/2007"
                                               << ".. - 2006-2007"
                                               << "___-_2006-2007";
    // With nothing after the "06", the hyphen is still added and ends the name.
    QTest::newRow("short season") << "X"
                                  << "06"
                                  << "X - 06-"
                                  << "X_-_06-";
}

void TestExchange::names() {
    QFETCH(QString, bezeichnung);
    QFETCH(QString, spielzeit);
    QFETCH(QString, title);
    QFETCH(QString, file);
    QCOMPARE(exchange::archivTitel(bezeichnung, spielzeit), title);
    QCOMPARE(exchange::dateiName(bezeichnung, spielzeit), file);
}

void TestExchange::missingPlan() {
    TempProgramFolder folder;
    // No plan is inserted beforehand, so the number cannot be found; this must raise an error and
    // not return an empty Datei.
    QVERIFY_THROWS_EXCEPTION(db::Error, exchange::planLesen(4711));
}

ZELTRA_TEST_MAIN(TestExchange)
#include "tst_exchange.moc"
