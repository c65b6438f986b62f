// The one-time upgrade of an earlier database: an old-layout fixture built here, every result
// code of a league, the goal quotients, the minutes from the reports, the rebuilt tables, the
// import of the earlier settings file, a second start, and a failed upgrade that is retried.
#include "core/globals.h"
#include "core/init.h"
#include "core/settings/settings.h"
#include "core/store/sql_table.h"
#include "core/store/tables.h"
#include "core/store/upgrade.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/sys/program_folder.h"
#include "platform/text/ini_reader.h"
#include "tests/support/fakes.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <memory>

namespace {

using T = db::FieldType;

// Derives an earlier layout from the current tableDef: the fields in drop go, then the indexes
// that need them, then add is appended. Because the base is the current definition, a column added
// there later also turns up in the old fixture until its name is put in the drop list of the
// caller.
db::TableDef oldLayout(const QString& table, const QStringList& drop, const QList<db::FieldDef>& add = {}) {
    db::TableDef d = tableDef(table);
    // remove_if only moves the kept fields to the front, and erase cuts off the rest. Names are
    // compared without regard to case, so a drop list need not match the spelling of the
    // definition.
    d.fields.erase(
        std::remove_if(d.fields.begin(), d.fields.end(),
                       [&](const db::FieldDef& f) { return drop.contains(f.name, Qt::CaseInsensitive); }),
        d.fields.end());
    // An index goes as soon as one of its fields is dropped. Left in, it would refer to a column
    // that the created table does not have.
    d.indexes.erase(std::remove_if(d.indexes.begin(), d.indexes.end(),
                                   [&](const db::IndexDef& ix) {
                                       for (const QString& f : ix.fields)
                                           if (drop.contains(f, Qt::CaseInsensitive)) return true;
                                       return false;
                                   }),
                    d.indexes.end());
    // Added fields land at the end of the layout, after all the kept ones.
    d.fields += add;
    return d;
}

// Writes one row. The marks are counted from cols, so values must have the same length and order
// as cols. Table and column names are pasted into the statement, while the values are bound to the
// marks. Columns not named in cols get no value, which is how the fixture leaves them unfilled.
void insert(const QString& folder, const QString& table, const QStringList& cols,
            const QVariantList& values) {
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << "?";
    db::execSql(
        {{folder, table}},
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(", "), marks.join(", ")),
        values);
}

// Reads one field of the first row that matches where. A missing row gives the text "<no row>" and
// not an empty QVariant, so a check with isNull() fails when the row is gone instead of passing by
// accident. The params fill question marks in where.
QVariant cell(const QString& folder, const QString& table, const QString& field, const QString& where,
              const QVariantList& params = {}) {
    db::Query q({{folder, table}}, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(field, table, where),
                params);
    q.open();
    q.first();
    return q.eof() ? QVariant(QStringLiteral("<no row>")) : q.value(field);
}

int count(const QString& folder, const QString& table) {
    // COUNT(*) without grouping returns exactly one row even for an empty table, so no test for
    // eof is needed. The alias n gives the result a name to read it by.
    db::Query q({{folder, table}}, QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table));
    q.open();
    return q.asInt("n");
}

bool hasField(const QString& folder, const QString& table, const QString& field) {
    return SqlTabelleHatFeld(folder, table, field);
}

// The earlier version's tables: without the upgrade's columns, the report table in its old
// layout, substitutions with a short match number.
void buildOldDatabase(bool schiriOld = true, bool torschuetzenOld = true) {
    // The old match table lacks the value, points and cup columns and holds the report as a memo
    // named Bericht. The main test later expects Bericht to be gone and BText to be there as a
    // memo.
    db::createTable(SpielplanVerz, oldLayout("Spielplan",
                                             {"WertOpt", "ToreV1Orig", "ToreV2Orig", "ToreV1Wert",
                                              "GToreV1Wert", "ToreV2Wert", "GToreV2Wert", "PktV1", "PktV2",
                                              "Ausg", "PokalHeim", "PokalAusw", "Spielart", "BText"},
                                             {{"Bericht", T::Memo, 1}}));
    db::createTable(SpielplanVerz,
                    oldLayout("PlanID", {"AnzSpiele", "Relegation", "RelegationAbstieg", "Tordifferenz"}));
    db::createTable(SpielplanVerz, oldLayout("Tabellen", {"GTorquotient", "HTorquotient", "ATorquotient"}));
    db::createTable(SpielplanVerz,
                    oldLayout("Bericht", {"Links", "Oben", "Nr", "Farbe", "SchriftFarbe", "MinAus", "MinEin",
                                          "MinRot", "MinGR", "MinVerletzt", "GrundRot", "Vorarbeit"}));
    // Here a field changes its type instead of being dropped or added, which oldLayout cannot
    // express, so the definition is copied and edited. The match number starts as Smallint and
    // must be Integer after the upgrade.
    db::TableDef ausw = tableDef("Auswechslungen");
    for (db::FieldDef& f : ausw.fields)
        if (f.name == "SpielNr") f.type = T::Smallint;
    db::createTable(SpielplanVerz, ausw);
    // With the flag off nothing is created, and the table that the temporary program folder brings
    // along stays, Vorarbeit included. The insert further down runs in both cases because it names
    // only columns that both layouts have.
    if (torschuetzenOld) db::createTable(SpielplanVerz, oldLayout("Torschuetzen", {"Vorarbeit"}));
    db::createTable(SpielplanVerz, oldLayout("StVereine", {"KorrTore", "KorrGegen", "Sortier"}));
    if (schiriOld)
        db::createTable(StammVerz, oldLayout("Schiri", {"SRGebDat", "SREhrung", "SRAktiv", "SRSchiriSeit"}));

    const QString S = SpielplanVerz;
    const QStringList plan = {"IDNr", "Bezeichnung", "PlanTyp", "StaffelTyp", "Dreipunkte", "Spieldauer"};
    // Three competitions cover the cases that decide the result: 1 counts three points and has a
    // match length of 90, 2 counts two points and has a length of 0, and 3 is of type P and must
    // keep its results as they are.
    insert(S, "PlanID", plan, {1, "Kreisliga A", "S", "S", true, 90});
    insert(S, "PlanID", plan, {2, "Kreisliga B", "S", "S", false, 0});
    insert(S, "PlanID", plan, {3, "Kreispokal", "P", "0", true, 90});

    const QStringList sp = {"PlanID", "Spieltag", "SpielNr", "Verein1", "Verein2",
                            "ToreV1", "ToreV2",   "ErgText", "Bericht"};
    // Each row follows the column order in sp. Negative goals are result codes and not scores: -1
    // comes without a text, -3 with "verl.", -5 with "ausg.", and -7 stands for an X on that side.
    // The code -7 appears on the first side, on the second and on both, since each case gives
    // different points.
    const QList<QVariantList> matches = {
        {1, 1, 1, 1, 2, 2, 1, "2:1", "x"},    {1, 1, 2, 3, 4, 1, 1, "1:1", {}},
        {1, 2, 3, 1, 3, 0, 3, "0:3", {}},     {1, 2, 4, 2, 4, -1, -1, {}, {}},
        {1, 3, 5, 1, 4, -3, -3, "verl.", {}}, {1, 3, 6, 2, 3, -5, -5, "ausg.", {}},
        {1, 4, 7, 4, 1, -7, 0, "X:0", {}},    {1, 4, 8, 3, 2, -7, -7, "X:X", {}},
        {1, 5, 9, 1, 2, 0, -7, "0:X", {}},    {2, 1, 10, 1, 2, 2, 0, "2:0", {}},
        {3, 1, 11, 1, 2, 3, 1, "3:1", {}},
    };
    for (const QVariantList& m : matches)
        insert(S, "Spielplan", sp, m);

    const QStringList tab = {"PlanID", "Verein", "Spieltag", "GTore", "GGegen",
                             "HTore",  "HGegen", "ATore",    "AGegen"};
    // The goal pairs are chosen for the quotients. Club 1 has 5:0, 0:4 and 0:0, so a zero occurs
    // on either side and on both. Club 2 has 23:5, 1:2 and 3:3, which divide normally.
    insert(S, "Tabellen", tab, {1, 1, 1, 5, 0, 0, 4, 0, 0});
    insert(S, "Tabellen", tab, {1, 2, 1, 23, 5, 1, 2, 3, 3});

    const QStringList ber = {"BerichtLfdNr",    "PlanID",    "SpielNr", "SpielerNr",
                             "VereinStaff",     "Spielzeit", "Rot",     "GelbRot",
                             "MinutenGespielt", "HeimAusw",  "Tore"};
    // Players 11 and 12 were sent off, one with Rot after 67 minutes and one with GelbRot after
    // 80. Players 14 and 15 belong to the substitution below: 30 minutes for the one who came on
    // in minute 60 of 90, and 60 for the one who left.
    insert(S, "Bericht", ber, {1, 1, 1, 11, 1, "2026/2027", true, false, 67, "H", 1});
    insert(S, "Bericht", ber, {2, 1, 1, 12, 1, "2026/2027", false, true, 80, "H", 0});
    insert(S, "Bericht", ber, {3, 1, 1, 14, 2, "2026/2027", false, false, 30, "A", 0});
    insert(S, "Bericht", ber, {4, 1, 1, 15, 2, "2026/2027", false, false, 60, "A", 0});
    insert(S, "Bericht", ber, {5, 2, 10, 13, 1, "2026/2027", true, false, 30, "H", 0}); // match length 0
    const QStringList aw = {"PlanID", "SpielNr", "Minute", "SpStammEin", "SpStammAus"};
    // Gives player 14 his MinEin and player 15 his MinAus, both 60.
    insert(S, "Auswechslungen", aw, {1, 1, 60, 14, 15});
    insert(S, "Auswechslungen", aw, {1, 1, 75, 99, 98}); // players without report rows

    insert(S, "Torschuetzen", {"PlanID", "SpielNr", "SpielerStamm"}, {1, 1, 11});
    // AusserKon is null in this row and true in the next. The upgrade has to turn the null into 0
    // and must keep the true.
    insert(S, "StVereine", {"PlanID", "StaffNr", "StammNr", "Name", "AusserKon"},
           {1, 1, 1, "TuS", QVariant()});
    insert(S, "StVereine", {"PlanID", "StaffNr", "StammNr", "Name", "AusserKon"}, {1, 2, 2, "SV", true});
    // This row is there to be removed: after the upgrade the table must be empty.
    insert(S, "GelbSperren", {"PlanID", "SpielerName"}, {1, "Alt"});
    insert(StammVerz, "Schiri", {"SRName"}, {"Pfeife"});
}

// Writes the bytes exactly as given. Without the Text flag the line ends are not converted, so CR
// LF and single Windows-1252 bytes reach the disk unchanged. The destructor of QFile closes the
// file on return, and only then is the content sure to be there for the start-up that follows. The
// folder and the name are joined without a separator, so programFolder() has to end with one.
void writeIni(const QByteArray& bytes) {
    QFile f(sys::programFolder() + QString::fromLatin1(kAlteIniDatei));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Lists the working folders left in TempVerz. The tests expect none after a successful upgrade and
// none after a failed one, so both ways out have to clear up.
QStringList sideFolders() {
    return QDir(TempVerz).entryList({"~ft-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// Returns the settings row as a plain list in column order. Two calls can then be compared in one
// go, and a column added to Ini later is covered without a change here.
QVariantList iniRow() {
    db::Query q({{StammVerz, "Ini"}}, "SELECT * FROM Ini");
    q.open();
    q.first();
    QVariantList r;
    for (int i = 0; i < q.fieldNames().size(); ++i)
        r << q.value(i);
    return r;
}

// Gives the data rows of iniImport access to the global settings by name. The map is built once,
// but it holds functions and not values, so each call reads the global as it is at that moment.
// Some values are converted to int or QString first, so that they have the same type as the
// literals they are compared with.
QVariant globalValue(const QString& n) {
    static const QHash<QString, std::function<QVariant()>> m = {
        {"AktPlanID", [] { return QVariant(AktPlanID); }},
        {"AktPlanTyp", [] { return QVariant(QString(AktPlanTyp)); }},
        {"AktStaffelname", [] { return QVariant(AktStaffelname); }},
        {"AktVereine", [] { return QVariant(AktVereine); }},
        {"AktDreipunkte", [] { return QVariant(AktDreipunkte); }},
        {"AktKontrolle", [] { return QVariant(AktKontrolle); }},
        {"StandardFarbe", [] { return QVariant(StandardFarbe); }},
        {"PlanDruckSort", [] { return QVariant(int(PlanDruckSort)); }},
        {"PlanDruckChrono", [] { return QVariant(PlanDruckChrono); }},
        {"StandardGelbSperreNach", [] { return QVariant(StandardGelbSperreNach); }},
        {"StandardTorDifferenz", [] { return QVariant(StandardTorDifferenz); }},
        {"StandardHintergrund", [] { return QVariant(StandardHintergrund); }},
        {"StandardHintergrundBild", [] { return QVariant(StandardHintergrundBild); }},
        {"StandardSchaltFarbe", [] { return QVariant(StandardSchaltFarbe); }},
        {"StandardPktTore", [] { return QVariant(int(StandardPktTore)); }},
        {"SicherungStamm", [] { return QVariant(SicherungStamm); }},
        {"TextDatum", [] { return QVariant(TextDatum); }},
        {"TextLIndex", [] { return QVariant(int(TextLIndex)); }},
        {"HTMLSpeicherVerz", [] { return QVariant(HTMLSpeicherVerz); }},
        {"HTMLSeitenHG", [] { return QVariant(HTMLSeitenHG); }},
        {"HTMLDatenHG", [] { return QVariant(HTMLDatenHG); }},
        {"HTMLFarbeTitel2", [] { return QVariant(HTMLFarbeTitel2); }},
        {"HTMLFarbeDaten", [] { return QVariant(HTMLFarbeDaten); }},
        {"HTMLFarbeAufsteiger", [] { return QVariant(HTMLFarbeAufsteiger); }},
        {"HTMLFarbeEigener", [] { return QVariant(HTMLFarbeEigener); }},
        {"HTMLFarbeTabTitel", [] { return QVariant(HTMLFarbeTabTitel); }},
        {"HTMLFarbeTabDaten", [] { return QVariant(HTMLFarbeTabDaten); }},
        {"HTMLTabDatenHG", [] { return QVariant(HTMLTabDatenHG); }},
        {"HTMLRelegationAbHG", [] { return QVariant(HTMLRelegationAbHG); }},
        {"HTMLTabBreite", [] { return QVariant(int(HTMLTabBreite)); }},
        {"HTMLGroesseTitel1", [] { return QVariant(int(HTMLGroesseTitel1)); }},
        {"HTMLZeit", [] { return QVariant(HTMLZeit); }},
        {"BerichtHGBild", [] { return QVariant(BerichtHGBild); }},
    };
    // Each name used in the expected maps needs an entry above. Where assertions are compiled out,
    // an unknown name yields an empty std::function, and calling that throws
    // std::bad_function_call.
    Q_ASSERT(m.contains(n));
    return m.value(n)();
}

} // namespace

// Runs the upgrade mostly through ProgrammInitialisieren, as a program start does, and then looks
// at the tables, the files and the globals. Only iniImport calls the import by itself. Qt Test
// calls init() before and cleanup() after each test and each data row, so every run has its own
// program folder and an empty message list, and the tests do not depend on their order.
class TestUpgrade : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_pf = std::make_unique<testsupport::TempProgramFolder>();
        m_messages.clear();
        // The handler collects the upgrade's messages in the order they arrive. An empty list
        // therefore shows that no upgrade was announced.
        setUpgradeMessageHandler([this](const QString& t) { m_messages << t; });
        setDatenbankUpdate(&DatenbankUpdate); // as the shell installs it at start
    }
    void cleanup() {
        // The handler goes first because it captures this object. Qt Test also calls cleanup()
        // after a failed check, so neither the handler nor the folder outlives its test.
        setUpgradeMessageHandler({});
        m_pf.reset();
    }

    void newDatabaseIsNeverUpgraded() {
        // Replaces the folder made by init() with an empty one, so that the start-up finds no
        // tables and has to set up the database itself. Such a database must not count as due for
        // the upgrade.
        m_pf = std::make_unique<testsupport::TempProgramFolder>(testsupport::TempProgramFolder::Empty);
        writeIni("[STAFFEL]\r\nStaffelName=Alt\r\n");
        ProgrammInitialisieren();
        QVERIFY(!DatenbankUpdateFaellig());
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(ErsterErgSpieltag, 1);
        QCOMPARE(LetzterErgSpieltag, 1);
        // The settings file only counts together with an old database.
        QVERIFY(QFile::exists(ProgVerz + "MORVEX3.INI"));
        QVERIFY(AktStaffelname.isEmpty());
    }

    void upgradesOldDatabase() {
        // The full fixture: every table in its old layout. The checks below follow the steps of
        // the upgrade in their order, and each expected value comes from a row written in
        // buildOldDatabase.
        buildOldDatabase();
        QVERIFY(DatenbankUpdateFaellig());
        // The row as saving it writes it (empty fields become 0).
        IniLaden();
        IniSpeichern();
        // Kept for the comparison at step 13. Since the row has just been loaded and saved once,
        // any later difference comes from the upgrade and not from the first saving.
        const QVariantList before = iniRow();
        ProgrammInitialisieren();

        QVERIFY(!DatenbankUpdateFaellig());
        // The announcement is expected exactly twice with the same text, so both a missing and an
        // extra message fail here.
        QCOMPARE(m_messages, QStringList(2, "Datenbank-Update von ZELTRA 5.0 wird durchgeführt!"));
        QVERIFY(sideFolders().isEmpty());
        const QString S = SpielplanVerz;

        // Step 2: columns and their first values.
        QVERIFY(!hasField(S, "Spielplan", "Bericht"));
        for (const char* f :
             {"WertOpt", "ToreV1Orig", "GToreV2Wert", "PktV2", "Ausg", "PokalHeim", "Spielart", "BText"})
            QVERIFY2(hasField(S, "Spielplan", f), f);
        QCOMPARE(cell(S, "Spielplan", "WertOpt", "SpielNr = 1").toInt(), 0);
        // Match 11 is the cup match. The new columns get their first values there too, although
        // step 11 later leaves its results alone.
        QCOMPARE(cell(S, "Spielplan", "PokalAusw", "SpielNr = 11").toInt(), 0);
        QCOMPARE(cell(S, "PlanID", "Tordifferenz", "IDNr = 3").toInt(), 1);
        QCOMPARE(cell(S, "PlanID", "Relegation", "IDNr = 1").toInt(), 0);
        // AnzSpiele is the exception among the new columns checked here: it gets no first value
        // and stays null.
        QVERIFY(cell(S, "PlanID", "AnzSpiele", "IDNr = 1").isNull());
        {
            // The block ends the life of both table objects before the next steps are checked.
            db::Table s(S, "Spielplan");
            s.open();
            QCOMPARE(s.fieldType("BText"), T::Memo);
            db::Table t(S, "Tabellen");
            t.open();
            QCOMPARE(t.fieldType("GTorquotient"), T::Float);
        }

        // Step 3: the report table in the new layout with its rows and first values.
        QVERIFY(!db::tableExists(S, "Bericht1"));
        // All five report rows must survive the move to the new layout, and no Bericht1 may be
        // left beside the table.
        QCOMPARE(count(S, "Bericht"), 5);
        QCOMPARE(cell(S, "Bericht", "Farbe", "SpielerNr = 11").toInt(), 16711680);
        QCOMPARE(cell(S, "Bericht", "SchriftFarbe", "SpielerNr = 11").toInt(), 16777215);
        QCOMPARE(cell(S, "Bericht", "Vorarbeit", "SpielerNr = 12").toInt(), 0);
        QCOMPARE(cell(S, "Bericht", "Spielzeit", "SpielerNr = 12").toString(), QString("2026/2027"));
        QCOMPARE(cell(S, "Bericht", "HeimAusw", "SpielerNr = 15").toString(), QString("A"));

        // Step 4: minutes only where the competition has a match length.
        QCOMPARE(cell(S, "Bericht", "MinRot", "SpielerNr = 11").toInt(), 67);
        QVERIFY(cell(S, "Bericht", "MinGR", "SpielerNr = 11").isNull());
        QCOMPARE(cell(S, "Bericht", "MinGR", "SpielerNr = 12").toInt(), 80);
        // These two come from the substitution in minute 60 and not from the report rows, which
        // hold 30 and 60 minutes played.
        QCOMPARE(cell(S, "Bericht", "MinEin", "SpielerNr = 14").toInt(), 60);
        QCOMPARE(cell(S, "Bericht", "MinAus", "SpielerNr = 15").toInt(), 60);
        // Player 13 has Rot and 30 minutes as well, but his competition has a Spieldauer of 0, so
        // the field stays null.
        QVERIFY(cell(S, "Bericht", "MinRot", "SpielerNr = 13").isNull());

        // Steps 5 to 8.
        QCOMPARE(cell(S, "Torschuetzen", "Vorarbeit", "SpielerStamm = 11").toInt(), 0);
        QCOMPARE(cell(S, "StVereine", "KorrTore", "StaffNr = 1").toInt(), 0);
        QCOMPARE(cell(S, "StVereine", "KorrGegen", "StaffNr = 2").toInt(), 0);
        QCOMPARE(cell(S, "StVereine", "AusserKon", "StaffNr = 1").toInt(), 0);
        QCOMPARE(cell(S, "StVereine", "AusserKon", "StaffNr = 2").toInt(), 1);
        QVERIFY(hasField(S, "StVereine", "Sortier"));
        for (const char* f : {"SRGebDat", "SREhrung", "SRAktiv", "SRSchiriSeit"})
            QVERIFY2(hasField(StammVerz, "Schiri", f), f);
        QCOMPARE(cell(StammVerz, "Schiri", "SRName", "1 = 1").toString(), QString("Pfeife"));
        {
            db::Table a(S, "Auswechslungen");
            a.open();
            // The wider type must not cost any rows. The second substitution counts too, although
            // its players have no report rows.
            QCOMPARE(a.fieldType("SpielNr"), T::Integer);
            QCOMPARE(a.recordCount(), 2);
        }
        QVERIFY(!db::tableExists(S, "Auswechslungen1"));
        QCOMPARE(count(S, "GelbSperren"), 0);

        // Step 10: goal quotients.
        QCOMPARE(cell(S, "Tabellen", "GTorquotient", "Verein = 1").toDouble(), 5000.0);
        QCOMPARE(cell(S, "Tabellen", "HTorquotient", "Verein = 1").toDouble(), -4000.0);
        QCOMPARE(cell(S, "Tabellen", "ATorquotient", "Verein = 1").toDouble(), 0.0);
        // With goals on both sides it is a plain division: 23 / 5 = 4.6, 1 / 2 = 0.5 and 3 / 3 =
        // 1. QCOMPARE allows doubles a small relative difference, so 4.6 need not match to the
        // last bit.
        QCOMPARE(cell(S, "Tabellen", "GTorquotient", "Verein = 2").toDouble(), 4.6);
        QCOMPARE(cell(S, "Tabellen", "HTorquotient", "Verein = 2").toDouble(), 0.5);
        QCOMPARE(cell(S, "Tabellen", "ATorquotient", "Verein = 2").toDouble(), 1.0);

        // Step 11: the counted results of every league match; the cup stays as it was.
        struct Row {
            // After the match number come the goals as entered, the counted goals, the same goals
            // seen from the other side, and the points. For match 1 that is 2, 1, then 2, 1, then
            // 1, 2, then 3, 0.
            int nr, orig1, orig2, w1, w2, gw1, gw2, p1, p2;
            const char* text;
            bool ausg;
        };
        // Matches 1 and 10 are both home wins, but give 3 and 2 points because Dreipunkte differs.
        // The codes -1, -3 and -5 stay in all goal fields without points, and only -5 sets Ausg.
        // The code -7 stays in the original goals, counts as 0:0 with the text "Wert." and gives
        // the win to the side that carries it: -7 against 0 gives 3 and 0 points, 0 against -7
        // gives 0 and 3, and -7 on both sides gives none. Ordinary scores get blanks around the
        // colon.
        const Row rows[] = {
            {1, 2, 1, 2, 1, 1, 2, 3, 0, "2 : 1", false},
            {2, 1, 1, 1, 1, 1, 1, 1, 1, "1 : 1", false},
            {3, 0, 3, 0, 3, 3, 0, 0, 3, "0 : 3", false},
            {4, -1, -1, -1, -1, -1, -1, 0, 0, "", false},
            {5, -3, -3, -3, -3, -3, -3, 0, 0, "verl.", false},
            {6, -5, -5, -5, -5, -5, -5, 0, 0, "ausg.", true},
            {7, -7, 0, 0, 0, 0, 0, 3, 0, "Wert.", false},
            {8, -7, -7, 0, 0, 0, 0, 0, 0, "Wert.", false},
            {9, 0, -7, 0, 0, 0, 0, 0, 3, "Wert.", false},
            {10, 2, 0, 2, 0, 0, 2, 2, 0, "2 : 0", false},
        };
        db::Table sp(S, "Spielplan");
        // findKey below looks up bare match numbers, which needs the index over SpielNr.
        sp.setIndex("IdxSpielNr");
        sp.open();
        for (const Row& r : rows) {
            QVERIFY(sp.findKey({r.nr}));
            const QString at = QStringLiteral("match %1").arg(r.nr);
            // Both lists name the fields in the same order as Row. A new column has to be added at
            // the same place in each.
            QCOMPARE(QList<int>({sp.asInt("ToreV1Orig"), sp.asInt("ToreV2Orig"), sp.asInt("ToreV1Wert"),
                                 sp.asInt("ToreV2Wert"), sp.asInt("GToreV1Wert"), sp.asInt("GToreV2Wert"),
                                 sp.asInt("PktV1"), sp.asInt("PktV2")}),
                     QList<int>({r.orig1, r.orig2, r.w1, r.w2, r.gw1, r.gw2, r.p1, r.p2}));
            QVERIFY2(sp.asString("ErgText") == QLatin1String(r.text), qPrintable(at));
            QVERIFY2(sp.asBool("Ausg") == r.ausg, qPrintable(at));
        }
        // Match 11 belongs to the competition of type P: no counted goals, no points, and the text
        // still without blanks.
        QVERIFY(sp.findKey({11}));
        QVERIFY(sp.isNull("ToreV1Wert"));
        QVERIFY(sp.isNull("PktV1"));
        QCOMPARE(sp.asString("ErgText"), QString("3:1"));
        sp.close();

        // Step 13: the settings were saved although there was no settings file.
        QCOMPARE(iniRow(), before);

        // A second start finds nothing to do.
        m_messages.clear();
        ProgrammInitialisieren();
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(count(S, "Bericht"), 5);
    }

    void refereesWithNewFieldsAreLeftAlone() {
        // Leaves Schiri with the new fields already in place while all other tables are old.
        // Unlike with Torschuetzen, where an existing new column makes the upgrade fail, it has to
        // get through here and add nothing.
        buildOldDatabase(false);
        // The lambda is called at once. Its table object ends with it, so Schiri is no longer held
        // open when the start-up runs the upgrade.
        const QStringList before = [] {
            db::Table s(StammVerz, "Schiri");
            s.open();
            return s.fieldNames();
        }();
        ProgrammInitialisieren();
        QVERIFY(!DatenbankUpdateFaellig());
        db::Table s(StammVerz, "Schiri");
        s.open();
        QCOMPARE(s.fieldNames(), before);
    }

    void settingsFileIsImportedThenDeleted() {
        buildOldDatabase();
        // The literal is split after \xFC because a hex escape takes in every hex digit that
        // follows, and the d of "Süd" is one. The byte 0xFC is ü in Windows-1252.
        writeIni("[STAFFEL]\r\nPlanID=1\r\nStaffelName=Kreisliga S\xFC"
                 "d\r\nPlanTyp=S\r\n[GenHTML]\r\nFarbeDaten=255\r\n");
        ProgrammInitialisieren();
        QVERIFY(!QFile::exists(ProgVerz + "MORVEX3.INI"));
        // Reloaded from Ini.DB after the upgrade.
        QCOMPARE(AktPlanID, 1);
        QCOMPARE(AktStaffelname, QString("Kreisliga Süd"));
        // The file sets only FarbeDaten. The value also goes to settings that have no key of their
        // own in it, such as this one.
        QCOMPARE(HTMLFarbeEigener, 255);
        // The file has no entry for this setting, so 3 is the fixed value that the import gives
        // it. SettingWord is needed because QCOMPARE wants the same type on both sides.
        QCOMPARE(StandardPktTore, SettingWord(3));
    }

    void failedUpgradeRestoresEverythingAndIsRetried() {
        // Torschuetzen already has Vorarbeit: adding it again fails after steps 2 to 4 ran.
        buildOldDatabase(true, false);
        writeIni("[STAFFEL]\r\nStaffelName=Aus der INI\r\n");
        // Three names tell the outcomes apart: "vorher" is saved in the settings row, the file
        // holds another, and an empty one would mean lost settings. After the failure the global
        // must be "vorher" again, so nothing taken from the file may stick.
        AktStaffelname = "vorher";
        IniSpeichern();
        QVERIFY_THROWS_EXCEPTION(db::Error, ProgrammInitialisieren());
        QVERIFY(DatenbankUpdateFaellig());
        // Steps 2 and 3 had already changed these tables when step 5 failed. The old memo must be
        // back and the new columns gone, or the next start would meet a half-upgraded database.
        QVERIFY(hasField(SpielplanVerz, "Spielplan", "Bericht"));
        QVERIFY(!hasField(SpielplanVerz, "Bericht", "Farbe"));
        QVERIFY(!hasField(SpielplanVerz, "PlanID", "Tordifferenz"));
        QVERIFY(!db::tableExists(SpielplanVerz, "Bericht1"));
        QCOMPARE(count(SpielplanVerz, "Bericht"), 5);
        // The settings file may only be deleted once the upgrade has succeeded, since the retry
        // still has to import it.
        QVERIFY(QFile::exists(ProgVerz + "MORVEX3.INI"));
        QCOMPARE(AktStaffelname, QString("vorher"));
        QVERIFY(sideFolders().isEmpty());

        // With the obstacle gone the next start upgrades.
        db::execSql({{SpielplanVerz, "Torschuetzen"}}, "ALTER TABLE Torschuetzen DROP Vorarbeit");
        ProgrammInitialisieren();
        QVERIFY(!DatenbankUpdateFaellig());
        QVERIFY(!QFile::exists(ProgVerz + "MORVEX3.INI"));
        QCOMPARE(AktStaffelname, QString("Aus der INI"));
        // Three points for match 1 show that the retry ran through to the results and did not stop
        // after the step that had failed before.
        QCOMPARE(cell(SpielplanVerz, "Spielplan", "PktV1", "SpielNr = 1").toInt(), 3);
    }

    // Through the start-up: the settings row holds the defaults, and the closing message names
    // every setting it replaced.
    void outOfRangeSettingsAreNamed() {
        buildOldDatabase();
        // Vereine, Sort and LIndex lie outside their ranges, while PlanID and StaffelName are
        // valid. One bad value must not cost the good ones beside it.
        writeIni("[STAFFEL]\r\nPlanID=1\r\nVereine=30000\r\nStaffelName=Kreisliga\r\n"
                 "[PLANDRUCK]\r\nSort=300\r\n[HVTEXT]\r\nLIndex=-1\r\n");
        // The box appears inside ProgrammInitialisieren, so the answer has to be registered before
        // that call.
        testsupport::prompts().expect("Standardwerte ersetzt", ui::Ok);
        ProgrammInitialisieren();
        QCOMPARE(testsupport::prompts().texts(),
                 QStringList{"Das Datenbank-Update ist abgeschlossen. Einige Einstellungen der Vorversion lagen "
                             "außerhalb ihres Bereichs und wurden durch ihre Standardwerte ersetzt: "
                             "Vereine [STAFFEL], Sort [PLANDRUCK], LIndex [HVTEXT].\n\n"
                             "Prüfen Sie diese Einstellungen."});
        QCOMPARE(testsupport::prompts().last().icon, ui::Icon::Information);
        QVERIFY(!QFile::exists(ProgVerz + "MORVEX3.INI"));
        // Reads the stored row and not the globals, to show that the defaults were also saved: the
        // valid PlanID arrives as 1, the three replaced values as 0.
        QCOMPARE(cell(StammVerz, "Ini", "StaffelPlanID", "1 = 1").toInt(), 1);
        QCOMPARE(cell(StammVerz, "Ini", "StaffelVereine", "1 = 1").toInt(), 0);
        QCOMPARE(cell(StammVerz, "Ini", "PlanDruckSort", "1 = 1").toInt(), 0);
        QCOMPARE(cell(StammVerz, "Ini", "TextLIndex", "1 = 1").toInt(), 0);
        QCOMPARE(AktVereine, 0);
        QCOMPARE(AktStaffelname, QString("Kreisliga"));
    }

    // Each row gives the bytes of a settings file, the globals expected after the import and the
    // names it must report as replaced. The expected map need not be complete: only the settings
    // listed in it are checked.
    void iniImport_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QVariantMap>("expected");
        QTest::addColumn<QStringList>("replaced");
        // A missing key is not an error: the default applies and the list of replaced settings
        // stays empty. "<HTMLVerz>" is a placeholder that iniImport resolves, and BerichtHGBild
        // must keep the marker set there, since the import does not touch it.
        QTest::newRow("no keys: defaults and fixed values") << QByteArray()
                                                            << QVariantMap{{"AktPlanID", 0},
                                                                           {"AktPlanTyp", "S"},
                                                                           {"AktDreipunkte", true},
                                                                           {"AktKontrolle", true},
                                                                           {"StandardFarbe", true},
                                                                           {"PlanDruckChrono", true},
                                                                           {"StandardGelbSperreNach", 5},
                                                                           {"StandardTorDifferenz", true},
                                                                           {"StandardHintergrund", 8454016},
                                                                           {"StandardSchaltFarbe", 5635925},
                                                                           {"StandardPktTore", 3},
                                                                           {"TextDatum", true},
                                                                           {"HTMLSpeicherVerz", "<HTMLVerz>"},
                                                                           {"HTMLSeitenHG", 16777215},
                                                                           {"HTMLFarbeTabTitel", 6711680},
                                                                           {"HTMLFarbeTabDaten", 0},
                                                                           {"HTMLTabDatenHG", 16777215},
                                                                           {"HTMLRelegationAbHG", 12566527},
                                                                           {"HTMLTabBreite", 90},
                                                                           {"HTMLGroesseTitel1", 3},
                                                                           {"HTMLZeit", false},
                                                                           {"BerichtHGBild", "unberührt"}}
                                                            << QStringList();
        // One old key can feed several settings: FarbeDaten fills four, FarbeTitel2 two and
        // Datenhintergrund three. The text also mixes LF with CR LF and writes section and key
        // names in varying case.
        QTest::newRow("values; section names in any case; Windows-1252")
            << QByteArray(
                   "[staffel]\r\nPlanID=7\r\nStaffelName=Kreisliga S\xFC"
                   "d\r\nPlanTyp=P\r\nDreiPunkte=0\r\n"
                   "[Standard]\nHBILD=C:\\Bild.bmp\n[SICHERUNG]\nStamm=01.02.2026\n"
                   "[GENHTML]\r\nSpeicherVerz=/home/verein/html\r\nFarbeDaten=255\r\nFarbeTitel2=65280\r\n"
                   "Datenhintergrund=123\r\nZeit=1\r\n")
            << QVariantMap{{"AktPlanID", 7},
                           {"AktStaffelname", "Kreisliga Süd"},
                           {"AktPlanTyp", "P"},
                           {"AktDreipunkte", false},
                           {"StandardHintergrundBild", "C:\\Bild.bmp"},
                           {"SicherungStamm", "01.02.2026"},
                           {"HTMLSpeicherVerz", "/home/verein/html"},
                           {"HTMLFarbeDaten", 255},
                           {"HTMLFarbeAufsteiger", 255},
                           {"HTMLFarbeEigener", 255},
                           {"HTMLFarbeTabDaten", 255},
                           {"HTMLFarbeTitel2", 65280},
                           {"HTMLFarbeTabTitel", 65280},
                           {"HTMLDatenHG", 123},
                           {"HTMLTabDatenHG", 123},
                           {"HTMLRelegationAbHG", 123},
                           {"HTMLZeit", true}}
            << QStringList();
        // Unreadable or too large numbers such as abc, 70000 and 300 give the default and are
        // reported. An empty GelbSperreNach gives 5 without a report. Switches are not reported
        // either: only 0 turns one off here, while True, ja and 2 leave it on. The forms $FF and
        // 0x0A are valid hex numbers, 255 and 10.
        QTest::newRow("garbled values fall back to the default")
            << QByteArray(
                   "[STAFFEL]\nPlanID=abc\nVereine=70000\nDreiPunkte=True\nKontrolle=0\n"
                   "[STANDARD]\nHintergrund=$FF\nGelbSperreNach=\nFarbe=ja\n[HVTEXT]\nLIndex=300\nDatum=2\n"
                   "[PLANDRUCK]\nSort=0x0A\n")
            << QVariantMap{{"AktPlanID", 0},
                           {"AktVereine", 0},
                           {"AktDreipunkte", true},
                           {"AktKontrolle", false},
                           {"StandardHintergrund", 255},
                           {"StandardGelbSperreNach", 5},
                           {"StandardFarbe", true},
                           {"TextLIndex", 0},
                           {"TextDatum", true},
                           {"PlanDruckSort", 10}}
            << QStringList{"PlanID [STAFFEL]", "Vereine [STAFFEL]", "LIndex [HVTEXT]"};
        // Out of their range: the default, never a wrapped or cut value.
        QTest::newRow("counts, bytes, styles and colours out of range")
            << QByteArray("[STAFFEL]\nPlanID=-3\nVereine=-5\nSpieltage=30000\nErsteSpNr=-1\n"
                          "[PLANDRUCK]\nSort=300\nStrich=-1\nDatum=255\n"
                          "[STANDARD]\nHStil=3\nHAnzeige=2\nVerlaufStil=10\nHintergrund=-2147483633\n"
                          "GelbSperreNach=-4\nFairPlayRot=-2\n"
                          "[GenHTML]\nSeitenhintergrund=16777216\nFarbeDaten=-1\n")
            << QVariantMap{{"AktPlanID", 0},
                           {"AktVereine", 0},
                           {"PlanDruckSort", 0},
                           {"StandardHintergrund", 8454016},
                           {"StandardGelbSperreNach", 5},
                           {"HTMLSeitenHG", 16777215},
                           {"HTMLFarbeDaten", 0},
                           {"HTMLFarbeAufsteiger", 0},
                           {"HTMLFarbeTabDaten", 0}}
            << QStringList{"PlanID [STAFFEL]",      "Vereine [STAFFEL]",     "Spieltage [STAFFEL]",
                           "ErsteSpNr [STAFFEL]",   "Sort [PLANDRUCK]",      "Strich [PLANDRUCK]",
                           "GelbSperreNach [STANDARD]", "FairPlayRot [STANDARD]", "Hintergrund [STANDARD]",
                           "HStil [STANDARD]",      "VerlaufStil [STANDARD]", "Seitenhintergrund [GenHTML]",
                           "FarbeDaten [GenHTML]"};
        // The upper edges are still accepted: 24 clubs in a league, where the next row has 25
        // refused, and 255 for Sort, where 300 is refused above.
        QTest::newRow("largest league, a cup of 999, the edges of a byte")
            << QByteArray("[STAFFEL]\nPlanTyp=S\nVereine=24\n[PLANDRUCK]\nSort=255\n[HVTEXT]\nLIndex=0\n")
            << QVariantMap{{"AktVereine", 24}, {"PlanDruckSort", 255}, {"TextLIndex", 0}} << QStringList();
        // Without a PlanTyp in the file the default S applies, and with it the limit for a league.
        QTest::newRow("25 clubs in a league") << QByteArray("[STAFFEL]\nVereine=25\n")
                                              << QVariantMap{{"AktVereine", 0}}
                                              << QStringList{"Vereine [STAFFEL]"};
        // PlanTyp=P lifts the limit of 24, so the range for Vereine depends on another key of the
        // same section.
        QTest::newRow("999 clubs in a cup") << QByteArray("[STAFFEL]\nPlanTyp=P\nVereine=999\n")
                                            << QVariantMap{{"AktVereine", 999}} << QStringList();
        // The 9 stands before any section and the 5 in a comment, so the first valid PlanID is 12,
        // with blanks and quotes removed. It wins over the 13 that follows. The second [STAFFEL]
        // is not read, so Vereine stays 0, and this is not reported as a replacement.
        QTest::newRow("comments, keys outside sections, quotes, a second section of a name")
            << QByteArray("PlanID=9\n[STAFFEL]\n;PlanID=5\n  PlanID = \"12\"  \nPlanID=13\nStaffelName='A'\n"
                          "[STAFFEL]\nVereine=8\n")
            << QVariantMap{{"AktPlanID", 12}, {"AktStaffelname", "A"}, {"AktVereine", 0}} << QStringList();
    }
    void iniImport() {
        QFETCH(QByteArray, ini);
        QFETCH(QVariantMap, expected);
        QFETCH(QStringList, replaced);
        // Set before the import so that the first data row can tell an untouched setting from one
        // that was emptied.
        BerichtHGBild = "unberührt";
        // Calls the import directly on the parsed bytes, without files, tables or a start-up. The
        // names are compared as a list, so their order counts as well.
        QCOMPARE(AlteIniImportieren(text::IniReader::fromBytes(ini)), replaced);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QVariant want = it.value();
            // The real path can only be filled in here: Qt Test runs iniImport_data before init()
            // has made the program folder for the row.
            if (want == QVariant("<HTMLVerz>")) want = HTMLVerz;
            const QVariant got = globalValue(it.key());
            QVERIFY2(
                got == want,
                qPrintable(
                    QStringLiteral("%1: %2 instead of %3").arg(it.key(), got.toString(), want.toString())));
        }
    }

private:
    // Held by pointer so that a test can swap in another kind of folder and cleanup() can remove
    // it before the next test.
    std::unique_ptr<testsupport::TempProgramFolder> m_pf;
    QStringList m_messages;
};

ZELTRA_TEST_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
