// Local SQL: the statement forms the program uses, tables of one name in two folders, values that
// stay values, cutting and empty texts for bound values, the upgrade's ALTER forms, errors.
#include "db_fixture.h"
#include "platform/db/new_rows.h"
#include "platform/db/sql.h"
#include "platform/text/file_names.h"
#include "platform/text/file_writer.h"

#include <QtEndian>

#include <sqlite3.h>

using namespace dbtest;

// Runs SQL through db::execSql and db::Query, creates tables through db::createTable and
// db::createTables, and checks both the rows and the files that result. Each statement comes with
// a list of folder and table pairs, which decides the file a table name in the SQL refers to.
// Writes go through execSql, which returns the number of rows changed, and the outcome is read
// back through a Query or a Table. Failures are expected as db::Error, and several tests then
// verify that the old data is unchanged and no extra file is left.
class TestSql : public QObject {
    Q_OBJECT
private slots:
    // A fresh set of fixture tables for every function and every data row, since these tests
    // delete rows, alter layouts and damage files.
    void init() { m_pf.reset(new ProbeFolder); }
    void cleanup() { m_pf.reset(); }

    // The file put in place is a copy with the same contents, so nothing but the exchange itself
    // can cause the error. Without it the write would go to a file that no longer lies under that
    // name.
    void tableReplacedByAnotherCopy() {
        // Open and attached here; a second copy puts another file in its place (its restore).
        QCOMPARE(countRows(SpielplanVerz, QStringLiteral("Probe")), 5);
        const QString path = db::tableFilePath(SpielplanVerz, QStringLiteral("Probe"));
        QVERIFY(QFile::copy(path, path + QStringLiteral(".neu")));
        QVERIFY(text::replaceFile(path + QStringLiteral(".neu"), path));
        try {
            db::execSql({{SpielplanVerz, QStringLiteral("Probe")}},
                        QStringLiteral("UPDATE Probe SET Nr = 7"));
            QFAIL("the write went through");
        } catch (const db::Error& e) {
            // Only the first line of the message is compared; whatever follows a line break is
            // left open.
            QCOMPARE(
                e.message().section(QLatin1Char('\n'), 0, 0),
                QStringLiteral("Die Tabelle „Probe.DB“ wurde von einem anderen ZELTRA 6 in diesem Ordner "
                               "ersetzt, etwa durch eine Wiederherstellung. Beenden Sie das Programm und "
                               "starten Sie es neu."));
        }
    }

    // Each result is reduced to one column read as text, so numbers are expected as "4" and NULL
    // as an empty string.
    void selects_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("star, order") << "SELECT * FROM Probe ORDER BY Name" << QVariantList{} << "Name"
                                     << QStringList{"apfel", "Äpfel", "Bauer", "Müller", "Zeh"};
        // There is no ORDER BY; Nr 2 is Äpfel and Nr 3 is apfel, so the expected list is in Nr
        // order. The upper bound is exclusive, which keeps Müller out.
        QTest::newRow("where with bound value")
            << "SELECT Name FROM probe WHERE Nr >= ? AND Nr < ?" << QVariantList{2, 4} << "Name"
            << QStringList{"Äpfel", "apfel"};
        QTest::newRow("text = is case-insensitive")
            << "SELECT Nr FROM Probe WHERE Name = ?" << QVariantList{"MÜLLER"} << "Nr" << QStringList{"4"};
        QTest::newRow("aggregate as")
            << "SELECT Max(Nr) AS Maxi FROM Probe" << QVariantList{} << "Maxi" << QStringList{"5"};
        // Aktiv is NULL in all five rows. DISTINCT folds them into one row, which reads as "".
        QTest::newRow("distinct") << "SELECT DISTINCT Aktiv FROM Probe" << QVariantList{} << "Aktiv"
                                  << QStringList{""};
        // Klein is NULL everywhere, and GROUP BY puts NULLs into one group, hence a single count
        // of 5.
        QTest::newRow("group by order desc")
            << "SELECT Count(Nr) as maxi, Klein FROM Probe GROUP BY Klein ORDER BY maxi DESC"
            << QVariantList{} << "maxi" << QStringList{"5"};
        QTest::newRow("is null")
            << "SELECT Name FROM Probe WHERE Klein IS NULL AND (Nr = 1 OR Nr = 5) ORDER BY Nr"
            << QVariantList{} << "Name" << QStringList{"Bauer", "Zeh"};
        // A word in double quotes that names no field is taken as text, and it is compared without
        // regard to case.
        QTest::newRow("double-quoted text") << "SELECT Name FROM Probe WHERE Name = \"zeh\"" << QVariantList{}
                                            << "Name" << QStringList{"Zeh"};
        QTest::newRow("boolean keyword")
            << "SELECT Name FROM Probe WHERE (Aktiv = False OR Aktiv IS NULL) AND Nr = 1" << QVariantList{}
            << "Name" << QStringList{"Bauer"};
        // If the first value were pasted into the statement, its quote would end the text and OR
        // 1=1 would return all rows. Bound, it is only a name that no row has. The second value
        // asks for names ending in a backslash.
        QTest::newRow("quotes percent backslash stay values")
            << "SELECT Name FROM Probe WHERE Name = ? OR Name LIKE ?" << QVariantList{"' OR 1=1 --", "%\\"}
            << "Name" << QStringList{};
    }
    void selects() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QString, column);
        db::Query q({{SpielplanVerz, QStringLiteral("Probe.DB")}}, sql, params);
        q.open();
        QStringList got;
        // Uses the same loop as a Table would. The recordCount comparison after it shows that the
        // count agrees with the rows walked.
        for (q.first(); !q.eof(); q.next())
            got << q.asString(column);
        QTEST(got, "values");
        QCOMPARE(q.recordCount(), got.size());
    }

    // The key counts from 1, so Kopfball gets TNr 1 and Elfmeter 2. Joined on Nr, Bauer with Nr 1
    // meets Kopfball and Äpfel with Nr 2 meets Elfmeter; ordered by name, Äpfel comes first.
    void twoTablesWithAliases() {
        using T = db::FieldType;
        db::createTable(StammVerz,
                        {QStringLiteral("Torart"),
                         {{QStringLiteral("TNr"), T::AutoInc, 0}, {QStringLiteral("Torart"), T::String, 20}},
                         {}});
        db::execSql({{StammVerz, "Torart"}}, "INSERT INTO Torart (Torart) VALUES (?)", {"Kopfball"});
        db::execSql({{StammVerz, "Torart"}}, "INSERT INTO Torart (Torart) VALUES (?)", {"Elfmeter"});
        // A field named like its table.
        db::Query t({{StammVerz, "Torart"}}, "SELECT Torart.Torart FROM Torart WHERE Torart = ?",
                    {"KOPFBALL"});
        t.open();
        QCOMPARE(t.recordCount(), 1);
        QCOMPARE(t.asString("Torart"), QStringLiteral("Kopfball"));
        db::Query j({{SpielplanVerz, "Probe"}, {StammVerz, "Torart"}},
                    "SELECT DISTINCT D.Name, D1.Torart AS Art, D.\"Nr\" FROM Probe D, Torart D1 "
                    "WHERE (D.Nr = D1.TNr) ORDER BY D.Name");
        j.open();
        QCOMPARE(j.recordCount(), 2);
        // A result field can be read under the qualified name used in the SELECT, under its alias,
        // or, as with D."Nr" below, by the bare field name.
        QCOMPARE(j.asString("D.Name"), QStringLiteral("Äpfel"));
        QCOMPARE(j.asString("Art"), QStringLiteral("Elfmeter"));
        j.next();
        QCOMPARE(j.asInt("Nr"), 1);
        QVERIFY(j.hasField("art"));
        QVERIFY_THROWS_EXCEPTION(db::Error, j.asInt("Gibts"));
    }

    void sameNameInTwoFolders() {
        db::createTable(TempVerz, probeDef());
        db::execSql({{TempVerz, "Probe"}}, "INSERT INTO Probe (Name, Nr) VALUES (?, ?)", {"Temp", 99});
        // Both files attached at once: each statement reads the file it lists.
        db::Table a(SpielplanVerz, "Probe"), b(TempVerz, "Probe");
        a.open();
        b.open();
        // exec() returns the number of changed rows, and a SELECT changes none, so the result is 0
        // although the table holds a row.
        QCOMPARE(db::Query({{TempVerz, "Probe"}}, "SELECT * FROM Probe").exec(), 0);
        db::Query t({{TempVerz, "Probe"}}, "SELECT Name FROM Probe");
        t.open();
        QCOMPARE(t.recordCount(), 1);
        db::Query s({{SpielplanVerz, "Probe"}}, "SELECT Name FROM Probe");
        s.open();
        QCOMPARE(s.recordCount(), 5);
        // References are taken in list order: the first is the live table, the second the copy.
        const int n =
            db::execSql({{SpielplanVerz, "Probe"}, {TempVerz, "Probe"}},
                        "INSERT INTO Probe (Name, Nr) SELECT Name, Nr FROM Probe WHERE Nr = ?", {99});
        QCOMPARE(n, 1);
        QCOMPARE(countRows(SpielplanVerz, "Probe"), 6);
        QCOMPARE(countRows(TempVerz, "Probe"), 1);
        // Only listed tables can be reached: Vereine is not in the list, so the statement is
        // refused.
        QVERIFY_THROWS_EXCEPTION(db::Error, db::execSql({{TempVerz, "Probe"}}, "DELETE FROM Vereine"));
    }

    // Both tables come from probeDef, so SELECT * fits field for field, key included. Of the five
    // rows copied, Nr 4 and 5 are deleted, and the other three still have a NULL in Klein for the
    // update to fill.
    void insertSelectStarAndDelete() {
        db::createTable(SpielplanVerz, probeDef("Probe1"));
        QCOMPARE(db::execSql({{SpielplanVerz, "Probe1"}, {SpielplanVerz, "Probe"}},
                             "INSERT INTO Probe1 SELECT * FROM Probe"),
                 5);
        QCOMPARE(db::execSql({{SpielplanVerz, "Probe1"}}, "DELETE FROM Probe1 WHERE Nr > ?", {3}), 2);
        QCOMPARE(db::execSql({{SpielplanVerz, "Probe1"}}, "UPDATE Probe1 SET Klein = 0 WHERE Klein IS NULL"),
                 3);
        QCOMPARE(countRows(SpielplanVerz, "Probe1"), 3);
    }

    // Name holds 10 characters: "Fußballverein Süd" is stored as "Fußballver" and "123456789012"
    // as "1234567890". An empty text becomes NULL whether it is bound or written as '' in the
    // statement.
    void boundTextIsCutAndEmptyIsNull_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QVariant>("notiz");
        QTest::newRow("update cut") << "UPDATE Probe SET Name = ?, Notiz = ? WHERE Nr = 1"
                                    << QVariantList{"Fußballverein Süd", "n"} << QVariant("Fußballver")
                                    << QVariant("n");
        QTest::newRow("update empty") << "UPDATE Probe SET Name = ?, Notiz = ? WHERE Nr = 1"
                                      << QVariantList{"", ""} << QVariant() << QVariant();
        QTest::newRow("literal empty") << "UPDATE Probe SET Name = '', Notiz = '' WHERE Nr = 1"
                                       << QVariantList{} << QVariant() << QVariant();
        QTest::newRow("insert cut") << "INSERT INTO Probe (Name, Nr) VALUES (?, 1)"
                                    << QVariantList{"123456789012"} << QVariant("1234567890") << QVariant();
        // O'N "a" % has 9 characters and fits, so any difference would come from the handling of
        // quotes, percent signs or backslashes and not from the cut.
        QTest::newRow("special characters")
            << "UPDATE Probe SET Name = ?, Notiz = ? WHERE Nr = 1"
            << QVariantList{"O'N \"a\" %", "C:\\x\\%_'"} << QVariant("O'N \"a\" %") << QVariant("C:\\x\\%_'");
    }
    void boundTextIsCutAndEmptyIsNull() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        // The insert adds a row with Nr 1. Bauer has that number too and must go first, or the
        // query below would find two rows.
        if (sql.startsWith("INSERT"))
            db::execSql({{SpielplanVerz, "Probe"}}, "DELETE FROM Probe WHERE Nr = 1");
        db::execSql({{SpielplanVerz, "Probe"}}, sql, params);
        db::Query q({{SpielplanVerz, "Probe"}}, "SELECT Name, Notiz FROM Probe WHERE Nr = 1");
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QTEST(q.value("Name"), "name");
        QTEST(q.value("Notiz"), "notiz");
    }

    // A new table's rows, given by field name or set by position: the text cut to its field and
    // empty text stored as NULL as every write does, fields not given empty, the key counted.
    void creationRows_data() {
        // Both ways of passing the rows must lead to the same three records, so the expected list
        // is shared.
        QTest::addColumn<bool>("byPosition");
        QTest::newRow("by field name") << false;
        QTest::newRow("by position") << true;
    }
    void creationRows() {
        QFETCH(bool, byPosition);
        const db::TableDef def = probeDef("Neu");
        if (byPosition) {
            // Called once per row, with r counting from 0 to 2. Positions count all fields from 0:
            // LfdNr is 0 and filled in by itself, Name is 1, Nr 2, Aktiv 4 and Betrag 6. A
            // position that is not set stays NULL.
            db::createTable(TempVerz, def, 3, [](int r, db::NewRow& v) {
                const QString namen[] = {"Fußballverein Süd", "", "Zeh"};
                v.setText(1, namen[r]);
                v.setInt(2, r + 1);
                if (r == 0) v.setValue(4, true);
                if (r == 2) v.setDouble(6, 2.5);
            });
        } else {
            // Fields may come in any order and in any spelling of their names, as the second and
            // third rows show.
            db::createTable(TempVerz, def,
                            {{{"Name", "Fußballverein Süd"}, {"Nr", 1}, {"Aktiv", true}},
                             {{"NR", 2}, {"name", ""}},
                             {{"Name", "Zeh"}, {"Betrag", 2.5}, {"Nr", 3}}});
        }
        db::Query q({{TempVerz, "Neu"}}, "SELECT LfdNr, Name, Nr, Aktiv, Betrag FROM Neu ORDER BY LfdNr");
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next()) {
            QStringList f;
            // A dash marks NULL, so that it can be told from an empty text or a 0. The true set
            // for Aktiv appears as 1.
            for (const char* n : {"LfdNr", "Name", "Nr", "Aktiv", "Betrag"})
                f << (q.isNull(n) ? QStringLiteral("-") : q.value(n).toString());
            rows << f.join('|');
        }
        QCOMPARE(rows, (QStringList{"1|Fußballver|1|1|-", "2|-|2|-|-", "3|Zeh|3|-|2.5"}));
    }
    // A scratch table made again in one run holds only the new rows, counts its key from 1 and has
    // the layout asked for, whatever happened to the file in between.
    void scratchTableMadeAgain_data() {
        QTest::addColumn<QString>("between");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("nothing") << "" << QStringList{"LfdNr", "Name",  "Nr",     "Klein",
                                                      "Aktiv", "Datum", "Betrag", "Notiz"};
        // The extra field must be gone afterwards: the layout comes from the definition passed to
        // createTable and not from the file already there.
        QTest::newRow("a field added")
            << "ALTER TABLE Neu ADD Extra INTEGER"
            << QStringList{"LfdNr", "Name", "Nr", "Klein", "Aktiv", "Datum", "Betrag", "Notiz"};
        QTest::newRow("another layout") << "layout" << QStringList{"LfdNr", "Name", "Nr"};
        QTest::newRow("file deleted")
            << "delete" << QStringList{"LfdNr", "Name", "Nr", "Klein", "Aktiv", "Datum", "Betrag", "Notiz"};
    }
    void scratchTableMadeAgain() {
        QFETCH(QString, between);
        QFETCH(QStringList, fields);
        // Two old rows take up the keys 1 and 2. If the counter were kept, the new row would get 3
        // and the LfdNr check below would fail.
        db::createTable(TempVerz, probeDef("Neu"),
                        {{{"Name", "alt"}, {"Nr", 1}}, {{"Name", "alt"}, {"Nr", 2}}});
        if (between == "delete")
            db::deleteTable(TempVerz, "Neu");
        else if (!between.isEmpty() && between != "layout")
            db::execSql({{TempVerz, "Neu"}}, between);
        db::TableDef def = probeDef("Neu");
        if (between == "layout") {
            // Keeps LfdNr, Name and Nr, and of the indexes only the first. That one makes no named
            // index of its own, which is why the list expected at the end is empty for this case.
            def.fields = def.fields.mid(0, 3);
            def.indexes = def.indexes.mid(0, 1);
        }
        db::createTable(TempVerz, def, {{{"Name", "neu"}, {"Nr", 7}}});
        db::Query q({{TempVerz, "Neu"}}, "SELECT * FROM Neu");
        q.open();
        QCOMPARE(q.fieldNames(), fields);
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.asInt("LfdNr"), 1);
        QCOMPARE(q.asString("Name"), QStringLiteral("neu"));
        const QString schema = db::Connection::instance().attach(db::tableFilePath(TempVerz, "Neu"));
        // Asks SQLite's own catalogue for the indexes really present in the file. Names starting
        // with sqlite_ belong to indexes SQLite creates by itself and are left out.
        db::Statement ix(
            QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = 'index' AND name NOT "
                           "LIKE 'sqlite_%' ORDER BY name")
                .arg(schema));
        QStringList indexes;
        while (ix.step())
            indexes << ix.value(0).toString();
        QCOMPARE(indexes, between == "layout" ? QStringList{} : (QStringList{"NameIdx", "NrIdx"}));
    }
    // Several tables made together replace what lay under their names in any spelling, and
    // leave no side file behind.
    void tablesMadeTogether() {
        // The file operations below use QFile and QDir directly, so they need the folder in the
        // form it has on disk.
        const QString dir = text::lookup(SpielplanVerz);
        db::createTable(SpielplanVerz, probeDef("DREI"), {{{"Name", "alt"}}});
        QVERIFY(QFile::rename(dir + "/DREI.DB", dir + "/drei.db"));
        // Opening a query on the renamed file attaches it. The creation below must then cope with
        // a file that is already in use under another spelling.
        db::Query alt({{SpielplanVerz, "drei"}}, "SELECT Name FROM DREI");
        alt.open(); // attached under the old spelling
        QCOMPARE(alt.asString("Name"), QStringLiteral("alt"));
        alt.close();
        // What an interrupted creation can leave, and a file under a target name that is no table
        // at all. None of it may stop the creation or survive it.
        for (const char* leftover : {"Zwei.DB.neu", "Zwei.DB.neu-journal", "EINS.DB"}) {
            QFile f(dir + '/' + leftover);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Reste");
        }
        // The three definitions differ in spelling from what lies on disk: Eins meets EINS.DB, and
        // Drei meets drei.db.
        db::createTables(SpielplanVerz, {{probeDef("Eins"), {{{"Name", "eins"}}}},
                                         {probeDef("Zwei"), {{{"Name", "zwei"}}, {{"Name", "zwei b"}}}},
                                         {probeDef("Drei"), {{{"Name", "drei"}}}}});
        // QDir's name filters ignore case unless told otherwise, so EINS.DB or drei.db would show
        // up here if it had been left beside the new file.
        QCOMPARE(QDir(dir).entryList({"eins*", "zwei*", "drei*"}, QDir::Files, QDir::Name),
                 (QStringList{"Drei.DB", "Eins.DB", "Zwei.DB"}));
        for (const auto& [table, names] :
             {std::pair{"Eins", "eins"}, {"Zwei", "zwei|zwei b"}, {"Drei", "drei"}}) {
            // Reads each table through the connection that had attached the old drei.db, so stale
            // contents would show as "alt".
            db::Query q({{SpielplanVerz, table}},
                        QStringLiteral("SELECT Name FROM %1 ORDER BY LfdNr").arg(table));
            q.open();
            QStringList got;
            for (; !q.eof(); q.next())
                got << q.asString("Name");
            QCOMPARE(got.join('|'), QString::fromUtf8(names));
        }
    }
    void creationRowWithUnknownFieldLeavesNoTable() {
        try {
            // The first row is valid and only the second names an unknown field, so the failure
            // may come when rows have already been taken. Still neither the table nor a side file
            // may remain, and the error has to name the field.
            db::createTable(TempVerz, probeDef("Neu"), {{{"Name", "a"}}, {{"Unbekannt", 1}}});
            QFAIL("unknown field accepted");
        } catch (const db::Error& e) {
            QVERIFY(QString::fromUtf8(e.what()).contains("Unbekannt"));
        }
        QVERIFY(!db::tableExists(TempVerz, "Neu"));
        QVERIFY(QDir(TempVerz).entryList({"Neu*"}).isEmpty());
    }
    // What a new file holds, read as another copy of the program reads it before attaching: our
    // mark and the collation version in the header, an index in German order, not byte order, and
    // nothing left beside it.
    void newFileAsStored_data() {
        // Both kinds of folder are tested, and the finished file must meet the same conditions in
        // each.
        QTest::addColumn<QString>("folder");
        QTest::newRow("data folder") << "Spielplan";
        QTest::newRow("scratch table") << "Temp";
    }
    void newFileAsStored() {
        QFETCH(QString, folder);
        const QString dir = folder == "Temp" ? TempVerz : SpielplanVerz;
        // What a killed run can leave beside it.
        for (const char* leftover : {"Neu.DB-journal", "Neu.DB.neu", "Neu.DB.neu-journal"}) {
            QFile f(dir + '/' + leftover);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Reste");
        }
        // The rows are given unsorted, and all have Nr 1, so a second field in the index cannot
        // influence the order; the name alone decides.
        db::createTable(dir, probeDef("Neu"),
                        {{{"Name", "Zeh"}, {"Nr", 1}},
                         {{"Name", "Äpfel"}, {"Nr", 1}},
                         {{"Name", "apfel"}, {"Nr", 1}},
                         {{"Name", "Bauer"}, {"Nr", 1}}});
        const QString path = db::tableFilePath(dir, "Neu");
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray header = f.read(100);
        // SQLite stores the numbers in its 100-byte file header in big-endian order: the user
        // version at offset 60 and the application id at offset 68.
        auto word = [&](int at) { return qFromBigEndian<qint32>(header.constData() + at); };
        QCOMPARE(word(68), db::kApplicationId);
        QCOMPARE(word(60), db::Connection::instance().collationVersion());
        // A separate connection straight through the SQLite library, read-only, so that nothing
        // db::Connection does on attaching can touch the file before it is examined.
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        // A bare connection does not know the German collation, and without it SQLite cannot
        // prepare a statement that uses the index.
        sqlite3_create_collation_v2(raw, db::kCollation, SQLITE_UTF8, nullptr, db::germanCollationCallback(),
                                    nullptr);
        sqlite3_stmt* st = nullptr;
        // The index's own order, as stored.
        QCOMPARE(sqlite3_prepare_v2(raw, "SELECT Name FROM Neu INDEXED BY NameIdx WHERE Name > ''", -1, &st,
                                    nullptr),
                 SQLITE_OK);
        QStringList names;
        while (sqlite3_step(st) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(raw);
        QCOMPARE(names, (QStringList{"apfel", "Äpfel", "Bauer", "Zeh"}));
        QCOMPARE(QDir(dir).entryList({"Neu*"}, QDir::Files), QStringList{"Neu.DB"});
    }
    // A creation that fails leaves the table that lay under the name as it was, and no side file.
    void failedCreationKeepsTheOldTable() {
        db::createTable(SpielplanVerz, probeDef("Neu"), {{{"Name", "alt"}}});
        try {
            // The first row is acceptable; the second has an Nr of 1e12, beyond the 2147483647 a
            // 32-bit integer can hold. The new table is therefore given up after it was begun.
            db::createTable(SpielplanVerz, probeDef("Neu"), {{{"Name", "neu"}}, {{"Nr", 1e12}}});
            QFAIL("a value out of range accepted");
        } catch (const db::Error&) {
        }
        QCOMPARE(QDir(SpielplanVerz).entryList({"Neu*"}, QDir::Files), QStringList{"Neu.DB"});
        db::Query q({{SpielplanVerz, "Neu"}}, "SELECT Name FROM Neu");
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.asString("Name"), QStringLiteral("alt"));
    }

    void rangeErrors() {
        // The prepared text shows that the table name was replaced by a quoted schema and table
        // pair.
        const QString before = db::Query({{SpielplanVerz, "Probe"}}, "SELECT Klein FROM Probe").preparedSql();
        QVERIFY(before.contains("\".\"Probe\""));
        try {
            // Klein takes at most 32767. The update has no WHERE and would reach all five rows, so
            // the query at the end also shows that none of them was changed.
            db::execSql({{SpielplanVerz, "Probe"}}, "UPDATE Probe SET Klein = ?", {40000});
            QFAIL("out of range accepted");
        } catch (const db::Error& e) {
            // The user reads which field of which table; the engine's text goes to the details,
            // the statement nowhere.
            QCOMPARE(e.message(),
                     QStringLiteral("Ein Wert für das Feld \u201EKlein\u201C der Tabelle "
                                    "\u201EProbe.DB\u201C liegt außerhalb des erlaubten Bereichs. "
                                    "Prüfen Sie die Eingabe."));
            QVERIFY2(e.details().contains("CHECK"), qPrintable(e.details()));
            QVERIFY2(!e.details().contains("UPDATE") && !e.details().contains("\"z"),
                     qPrintable(e.details()));
        }
        db::Query q({{SpielplanVerz, "Probe"}}, "SELECT Klein FROM Probe WHERE Klein IS NOT NULL");
        q.open();
        QCOMPARE(q.recordCount(), 0);
    }

    // A damaged table file: a German sentence naming the file, no engine text or SQL in it.
    void damagedTableFile() {
        // The connection is closed first, so that the query has to open the overwritten file anew
        // and does not go on with one already attached.
        db::Connection::instance().close();
        QFile f(SpielplanVerz + "Probe.DB");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // These bytes do not begin with the header of a SQLite file, so reading fails as soon as
        // the file is looked at.
        f.write(QByteArray(4096, '\x5a'));
        f.close();
        try {
            db::Query q({{SpielplanVerz, "Probe"}}, "SELECT Klein FROM Probe");
            q.open();
            QFAIL("a damaged table was read");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), QStringLiteral("Die Tabelle \u201EProbe.DB\u201C ist beschädigt oder keine "
                                                 "Tabelle dieses Programms. Stellen Sie die Daten aus einer "
                                                 "Datensicherung wieder her."));
            QVERIFY(!e.details().isEmpty());
        }
    }

    // Three kinds of failure: a table without a file, which must not be created by the attempt, an
    // unknown field, and a statement that is not SQL.
    void missingTables() {
        try {
            db::execSql({{SpielplanVerz, "Gibts"}}, "SELECT * FROM Gibts");
            QFAIL("missing table read");
        } catch (const db::Error& e) {
            QVERIFY(e.message().contains(QStringLiteral("nicht vorhanden")));
        }
        QVERIFY(!QFileInfo::exists(SpielplanVerz + "Gibts.DB"));
        QVERIFY_THROWS_EXCEPTION(
            db::Error, db::execSql({{SpielplanVerz, "Probe"}}, "SELECT * FROM Probe WHERE Gibts = 1"));
        QVERIFY_THROWS_EXCEPTION(db::Error, db::execSql({{SpielplanVerz, "Probe"}}, "SELEKT * FROM Probe"));
    }

    // Links the type names accepted after ADD with the field type and size the table reports
    // afterwards. Only CHAR and BLOB carry a size: CHAR(10) gives 10, and BLOB(1,1) gives 1.
    void alterTable_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("fieldType");
        QTest::addColumn<int>("size");
        QTest::newRow("BOOLEAN") << "BOOLEAN" << int(db::FieldType::Boolean) << 0;
        QTest::newRow("SMALLINT") << "SMALLINT" << int(db::FieldType::Smallint) << 0;
        QTest::newRow("INTEGER") << "INTEGER" << int(db::FieldType::Integer) << 0;
        QTest::newRow("NUMERIC") << "NUMERIC" << int(db::FieldType::Float) << 0;
        QTest::newRow("DATE") << "DATE" << int(db::FieldType::Date) << 0;
        QTest::newRow("CHAR(10)") << "CHAR(10)" << int(db::FieldType::String) << 10;
        QTest::newRow("BLOB(1,1)") << "BLOB(1,1)" << int(db::FieldType::Memo) << 1;
    }
    void alterTable() {
        QFETCH(QString, type);
        db::execSql({{SpielplanVerz, "Probe"}}, QStringLiteral("ALTER TABLE Probe ADD Neu %1").arg(type));
        db::Table t(SpielplanVerz, "Probe");
        t.open();
        QTEST(int(t.fieldType("neu")), "fieldType");
        QTEST(t.fieldSize("Neu"), "size");
        // Rows that existed before get NULL in the new field and no default value.
        QVERIFY(t.isNull("Neu"));
        if (type == "CHAR(10)") {
            // The new text field is cut and keeps the German collation.
            db::execSql({{SpielplanVerz, "Probe"}}, "UPDATE Probe SET Neu = ? WHERE Nr = 1",
                        {"abcdefghijklm"});
            QCOMPARE(
                db::Query({{SpielplanVerz, "Probe"}}, "SELECT * FROM Probe WHERE Neu = 'ABCDEFGHIJ'").exec(),
                0);
            db::Query q({{SpielplanVerz, "Probe"}}, "SELECT Nr FROM Probe WHERE Neu = 'ABCDEFGHIJ'");
            q.open();
            QCOMPARE(q.recordCount(), 1);
        }
        if (type == "SMALLINT")
            QVERIFY_THROWS_EXCEPTION(db::Error,
                                     db::execSql({{SpielplanVerz, "Probe"}}, "UPDATE Probe SET Neu = 70000"));
    }

    void alterDropAndPrimaryKey() {
        // Several actions in one statement, a dropped field that is part of an index.
        db::execSql({{SpielplanVerz, "Probe"}},
                    "ALTER TABLE Probe ADD WertOpt BOOLEAN, ADD BText BLOB(1,1), DROP Name");
        db::Table t(SpielplanVerz, "Probe");
        t.open();
        QVERIFY(!t.hasField("Name"));
        QVERIFY(t.hasField("WertOpt") && t.hasField("BText"));
        // Dropping Name takes NameIdx along, as an index cannot keep a field that is gone. The
        // rows themselves all remain.
        QVERIFY(!t.indexNames().contains("NameIdx"));
        QCOMPARE(t.recordCount(), 5);
        t.close();
        // Dropping the primary key is accepted as a statement and changes no rows; a named index
        // such as NrIdx really disappears.
        QCOMPARE(db::execSql({{SpielplanVerz, "Probe"}}, "DROP INDEX Probe.PRIMARY"), 0);
        db::execSql({{SpielplanVerz, "Probe"}}, "DROP INDEX Probe.NrIdx");
        t.open();
        QVERIFY(!t.indexNames().contains("NrIdx"));
        // An action that fails leaves the table as it was.
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 db::execSql({{SpielplanVerz, "Probe"}},
                                             "ALTER TABLE Probe ADD Gut INTEGER, ADD Schlecht WUNDER"));
        // Opened again so that hasField answers from the present layout of the file and not from
        // what was read before the statement.
        t.close();
        t.open();
        QVERIFY(!t.hasField("Gut"));
    }

    // Here a maps to schema s1 with the spelling A, and b to s2 with B. Only references in table
    // position are replaced: aliases, field names and the text 'FROM a' stay as they were.
    void qualifying_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("from list") << "SELECT a.x FROM A a, b WHERE a.b = b.b"
                                   << "SELECT a.x FROM \"s1\".\"A\" a, \"s2\".\"B\" WHERE a.b = b.b";
        QTest::newRow("update") << "UPDATE a SET b = 1"
                                << "UPDATE \"s1\".\"A\" SET b = 1";
        QTest::newRow("insert select") << "INSERT INTO a (x) SELECT x FROM b"
                                       << "INSERT INTO \"s1\".\"A\" (x) SELECT x FROM \"s2\".\"B\"";
        QTest::newRow("subquery")
            << "SELECT * FROM a WHERE x IN (SELECT x FROM b), 'FROM a'"
            << "SELECT * FROM \"s1\".\"A\" WHERE x IN (SELECT x FROM \"s2\".\"B\"), 'FROM a'";
        // "True" and "false" in double quotes become 1 and 0 in any spelling, while other quoted
        // words such as "Text" are passed on unchanged.
        QTest::newRow("boolean in double quotes")
            << "UPDATE a SET x = \"True\" WHERE y <> \"false\" AND z = \"Text\""
            << "UPDATE \"s1\".\"A\" SET x = 1 WHERE y <> 0 AND z = \"Text\"";
        // The table b occurs twice, once in quotes, but has only one schema listed; both
        // references get that one.
        QTest::newRow("join")
            << "SELECT * FROM a JOIN b ON a.x = b.x LEFT JOIN \"b\" c ON 1"
            << "SELECT * FROM \"s1\".\"A\" JOIN \"s2\".\"B\" ON a.x = b.x LEFT JOIN \"s2\".\"B\" c ON 1";
        QTest::newRow("column named like table") << "SELECT a FROM a WHERE a = 1"
                                                 << "SELECT a FROM \"s1\".\"A\" WHERE a = 1";
    }
    void qualifying() {
        QFETCH(QString, sql);
        // The keys are lower case, so a name is found however the statement spells it. The schema
        // is a list because one name can stand for files in several folders, taken in order as in
        // sameNameInTwoFolders.
        const QHash<QString, QStringList> schemas = {{"a", {"s1"}}, {"b", {"s2"}}};
        const QHash<QString, QString> names = {{"a", "A"}, {"b", "B"}};
        // A plain text conversion: the schemas s1 and s2 need not exist, as nothing is executed.
        QTEST(db::qualifyTables(sql, schemas, names), "expected");
    }

private:
    std::unique_ptr<ProbeFolder> m_pf;
};

ZELTRA_TEST_MAIN(TestSql)
#include "tst_sql.moc"
