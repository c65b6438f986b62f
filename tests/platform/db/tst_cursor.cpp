// The cursor: positions and states after each operation, fields and their empty values, finds
// under the German collation, filters, range checks, AutoInc.
#include "db_fixture.h"

using namespace dbtest;

// Drives db::Table as a cursor and compares position, state and field values after each step.
// Where a _data function exists, its rows feed the test of the same name. The expected values rest
// on the five fixture rows, which by Nr from 1 to 5 are Bauer, Äpfel, apfel, Müller, Zeh, and
// under NameIdx apfel, Äpfel, Bauer, Müller, Zeh. Setting a field starts an edit by itself; post,
// cancel, a move or a change of index ends it. Each test row gets its own ProbeFolder, while
// db::Connection is one instance shared by all of them.
class TestCursor : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init and cleanup around every test function and, for data-driven tests, around
    // every single row, so a row that deletes or renames records cannot upset the positions the
    // next one expects.
    void init() { m_pf.reset(new ProbeFolder); }
    // Runs after a failed test too. The old folder has to go here and not in init: reset(new
    // ProbeFolder) would build the new folder first and only then destroy the old one. Tables
    // local to a test are already destroyed by now.
    void cleanup() { m_pf.reset(); }

    // ops is a comma-separated script that positions() plays on a cursor opened under NameIdx. A
    // word is a verb, optionally followed by a space and an argument, as in "edit Name=Aaron".
    // recNo counts from 0, so the last of five rows is 4.
    void positions_data() {
        QTest::addColumn<QString>("ops");
        QTest::addColumn<int>("recNo");
        QTest::addColumn<bool>("bof");
        QTest::addColumn<bool>("eof");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::newRow("open") << "" << 0 << true << false << "apfel" << 5;
        QTest::newRow("next") << "next" << 1 << false << false << "Äpfel" << 5;
        // last() raises eof at once, while a next() that merely arrives on the last row does not.
        // Otherwise a loop of the form first, !eof, next would leave out the last row.
        QTest::newRow("last") << "last" << 4 << false << true << "Zeh" << 5;
        QTest::newRow("past end") << "last,next" << 4 << false << true << "Zeh" << 5;
        // The first prior goes from row 1 to row 0 and leaves bof false; only the second, which
        // finds nothing before row 0, raises it. walkSeesWritesOfThisProcess checks the step in
        // between.
        QTest::newRow("before start") << "next,prior,prior" << 0 << true << false << "apfel" << 5;
        QTest::newRow("last prior") << "last,prior" << 3 << false << false << "Müller" << 5;
        // Two moves reach Bauer at 2. After the delete Müller slides into position 2, so recNo
        // stays while the name changes. With no row behind the deleted one, as in the next case,
        // the cursor falls back to the new last row and eof stays false.
        QTest::newRow("delete middle stands on next")
            << "next,next,delete" << 2 << false << false << "Müller" << 4;
        QTest::newRow("delete last stands on last") << "last,delete" << 3 << false << false << "Müller" << 4;
        // Zeh at 4 becomes Aaron, which sorts before apfel. The cursor follows the record to
        // position 0, and bof stays false because no move towards the start took place.
        QTest::newRow("post moves row to its place")
            << "last,edit Name=Aaron,post" << 0 << false << false << "Aaron" << 5;
        // The edit turns apfel into Zz and first() stores it before moving. Zz now sorts last,
        // which makes Äpfel the first row. Had the move dropped the edit, apfel would still be
        // there.
        QTest::newRow("moving posts pending edit")
            << "edit Name=Zz,first" << 0 << true << false << "Äpfel" << 5;
        QTest::newRow("cancel edit") << "next,edit Name=Xaver,cancel" << 1 << false << false << "Äpfel" << 5;
        // Moritz lands between Bauer and Müller, at 3: ü sorts with u, so Mo comes before Mü. The
        // position comes from the index, not from the append at the end.
        QTest::newRow("append then post")
            << "append,set Name=Moritz,post" << 3 << false << false << "Moritz" << 6;
        // Cancelling an insert returns to the row the cursor stood on before append, here Äpfel at
        // 1, and not to the first or last row.
        QTest::newRow("cancel insert goes back")
            << "next,append,set Name=Q,cancel" << 1 << false << false << "Äpfel" << 5;
        // The first row, apfel, has Nr 3. Its new name is stored by the change of index, and the
        // cursor stays on the same record, which is at position 2 in Nr order.
        QTest::newRow("index change posts")
            << "set Name=Yvonne,index NrIdx" << 2 << false << false << "Yvonne" << 5;
        QTest::newRow("refresh sees sql") << "sql,refresh" << 0 << true << false << "apfel" << 4;
        // The filter leaves Müller and Zeh. Clearing it goes to the first row of the whole table
        // and does not keep the record the filtered cursor stood on.
        QTest::newRow("filter then clear") << "filter,clear" << 0 << true << false << "apfel" << 5;
    }
    void positions() {
        QFETCH(QString, ops);
        db::Table t(SpielplanVerz, QStringLiteral("Probe.DB"));
        t.setIndex(QStringLiteral("NameIdx"));
        t.open();
        for (const QString& op : ops.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // Everything after the first space is the argument, so a value may itself contain
            // spaces. It cannot contain a comma, since the script is split there first.
            const QString verb = op.section(QLatin1Char(' '), 0, 0);
            const QString arg = op.section(QLatin1Char(' '), 1);
            if (verb == "next")
                t.next();
            else if (verb == "prior")
                t.prior();
            else if (verb == "first")
                t.first();
            else if (verb == "last")
                t.last();
            else if (verb == "delete")
                t.remove();
            else if (verb == "post")
                t.post();
            else if (verb == "cancel")
                t.cancel();
            else if (verb == "append")
                t.append();
            else if (verb == "refresh")
                t.refresh();
            else if (verb == "clear")
                t.clearFilter();
            else if (verb == "index")
                t.setIndex(arg);
            else if (verb == "filter")
                t.setFilterText(QStringLiteral("(Nr >= 4)"));
            else if (verb == "sql")
                db::Connection::instance().exec(
                    QStringLiteral("DELETE FROM %1.Probe WHERE Name = 'Zeh'")
                        .arg(db::quoteIdent(db::Connection::instance().attach(t.filePath()))));
            else if (verb == "edit" || verb == "set") {
                // "set" leaves out edit() to show that writing a field opens the edit by itself,
                // or goes on filling the new row when append came before.
                if (verb == "edit") t.edit();
                t.setString(arg.section(QLatin1Char('='), 0, 0), arg.section(QLatin1Char('='), 1));
            } else
                QFAIL(qPrintable(op));
        }
        QTEST(t.recNo(), "recNo");
        QTEST(t.bof(), "bof");
        QTEST(t.eof(), "eof");
        QTEST(t.asString(QStringLiteral("Name")), "name");
        QTEST(t.recordCount(), "count");
        // Holds for every script, including those with no post or cancel of their own: the move or
        // the change of index must have closed the edit.
        QCOMPARE(t.state(), db::Table::Browse);
    }

    // With no rows bof and eof are true together, and next() is harmless. The table is created as
    // "Leer" and opened as "leer", so the name is found in either spelling.
    void emptyCursor() {
        db::createTable(TempVerz, probeDef(QStringLiteral("Leer")));
        db::Table t(TempVerz, QStringLiteral("leer"));
        t.open();
        QVERIFY(t.bof() && t.eof() && t.isEmpty());
        QCOMPARE(t.recordCount(), 0);
        t.next();
        QVERIFY(t.eof());
        // Edit on an empty cursor is Insert.
        t.edit();
        QCOMPARE(t.state(), db::Table::Insert);
        t.setString(QStringLiteral("Name"), QStringLiteral("Eins"));
        t.post();
        QCOMPARE(t.recordCount(), 1);
        QCOMPARE(t.asInt(QStringLiteral("LfdNr")), 1);
        // The first remove() deletes the only row and the second has nothing to delete and throws.
        // The isEmpty check below tells the two apart: had the first call thrown, the row would
        // still be there.
        QVERIFY_THROWS_EXCEPTION(db::Error, [&] {
            t.remove();
            t.remove();
        }());
        QVERIFY(t.isEmpty());
    }

    // A NULL field reads as the zero value of the type asked for, so a caller can tell 0 from
    // "nothing entered" only through isNull.
    void emptyValues() {
        db::Table t(SpielplanVerz, QStringLiteral("Probe"));
        t.open();
        QVERIFY(t.isNull(QStringLiteral("Klein")));
        QCOMPARE(t.asInt(QStringLiteral("Klein")), 0);
        QCOMPARE(t.asString(QStringLiteral("Notiz")), QString());
        QCOMPARE(t.asBool(QStringLiteral("Aktiv")), false);
        QCOMPARE(t.asDouble(QStringLiteral("Betrag")), 0.0);
        QVERIFY(!t.asDate(QStringLiteral("Datum")).isValid());
        QCOMPARE(t.asDayNumber(QStringLiteral("Datum")), 0.0);
        // An empty text is stored as NULL.
        t.edit();
        t.setString(QStringLiteral("Notiz"), QString(""));
        t.post();
        QVERIFY(t.isNull(QStringLiteral("Notiz")));
    }

    // Day numbers count from 30 December 1899 as day 0, so 1 is 31 December 1899 and 1 March 2024
    // is 45352. Zero and negative numbers give no valid QDate, yet -1 is still stored and read
    // back as -1.0. An empty QVariant and an invalid QDate both read as 0.0.
    void dates_data() {
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<double>("dayNumber");
        QTest::addColumn<QDate>("date");
        QTest::newRow("QDate") << QVariant(QDate(2024, 3, 1)) << 45352.0 << QDate(2024, 3, 1);
        QTest::newRow("day one") << QVariant(qint64(1)) << 1.0 << QDate(1899, 12, 31);
        QTest::newRow("zero is no date") << QVariant(qint64(0)) << 0.0 << QDate();
        QTest::newRow("minus one is no date") << QVariant(qint64(-1)) << -1.0 << QDate();
        QTest::newRow("German text") << QVariant(QStringLiteral("1.3.2024")) << 45352.0 << QDate(2024, 3, 1);
        QTest::newRow("empty") << QVariant() << 0.0 << QDate();
        QTest::newRow("invalid QDate") << QVariant(QDate()) << 0.0 << QDate();
    }
    void dates() {
        QFETCH(QVariant, written);
        db::Table t(SpielplanVerz, QStringLiteral("Probe"));
        t.open();
        t.setValue(QStringLiteral("Datum"), written);
        t.post();
        // The refresh makes the comparison run on what was stored and not on what the edit still
        // held.
        t.refresh();
        QTEST(t.asDayNumber(QStringLiteral("Datum")), "dayNumber");
        QTEST(t.asDate(QStringLiteral("Datum")), "date");
    }

    // nr is looked at only where found is true; the zeros in the other rows are fillers. A key may
    // give fewer values than the index has fields: NameIdx is searched by name alone or by name
    // and Nr.
    void findKey_data() {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QVariantList>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("nr");
        QTest::newRow("case ignored") << "NameIdx" << QVariantList{"MÜLLER"} << true << 4;
        // The collation ignores case but keeps ü and u apart as a match, although they sort side
        // by side. In the same way "APFEL" finds apfel with Nr 3 and not Äpfel with Nr 2.
        QTest::newRow("umlaut is not its base letter") << "NameIdx" << QVariantList{"Muller"} << false << 0;
        QTest::newRow("first of equal names") << "NameIdx" << QVariantList{"APFEL"} << true << 3;
        QTest::newRow("two fields") << "NameIdx" << QVariantList{"äpfel", 2} << true << 2;
        QTest::newRow("two fields, second differs") << "NameIdx" << QVariantList{"Äpfel", 3} << false << 0;
        QTest::newRow("integer index") << "NrIdx" << QVariantList{5} << true << 5;
        QTest::newRow("primary key") << "" << QVariantList{2} << true << 2;
        QTest::newRow("quote stays a value") << "NameIdx" << QVariantList{"x' OR '1'='1"} << false << 0;
    }
    void findKey() {
        QFETCH(QString, index);
        QFETCH(QVariantList, key);
        QFETCH(bool, found);
        db::Table t(SpielplanVerz, QStringLiteral("Probe"));
        t.setIndex(index);
        t.open();
        // Leaves the first row so that a failed search can be told from one that falls back to the
        // start: the cursor has to stay at the position it had before the call.
        t.next();
        const int before = t.recNo();
        QCOMPARE(t.findKey(key), found);
        if (found)
            QTEST(t.asInt(QStringLiteral("Nr")), "nr");
        else
            QCOMPARE(t.recNo(), before);
    }

    // The cursor goes to the first row that is not below the key, or to the last row when all are
    // below it.
    void findNearest_data() {
        QTest::addColumn<QVariantList>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("exact") << QVariantList{"bauer"} << "Bauer";
        QTest::newRow("between") << QVariantList{"B"} << "Bauer";
        // Müller sorts as if written with u and so lies before "Mz", which makes Zeh the next row.
        // In byte order ü would come after z and Müller would be the answer.
        QTest::newRow("umlaut sorts with its letter") << QVariantList{"Mz"} << "Zeh";
        QTest::newRow("before all") << QVariantList{"0"} << "apfel";
        QTest::newRow("after all stands on last") << QVariantList{"Zz"} << "Zeh";
        // Äpfel has Nr 2, which is below the key's 3, so the search passes it and stops at Bauer.
        QTest::newRow("two fields") << QVariantList{"Äpfel", 3} << "Bauer";
        QTest::newRow("empty key") << QVariantList{QVariant()} << "apfel";
    }
    void findNearest() {
        QFETCH(QVariantList, key);
        db::Table t(SpielplanVerz, QStringLiteral("Probe"));
        t.setIndex(QStringLiteral("NameIdx"));
        t.open();
        t.findNearest(key);
        QTEST(t.asString(QStringLiteral("Name")), "name");
    }

    void badKeys() {
        db::Table t(SpielplanVerz, QStringLiteral("Probe"));
        t.open();
        QVERIFY_THROWS_EXCEPTION(db::Error, t.setIndex(QStringLiteral("GibtsNicht")));
        t.setIndex(QStringLiteral("NrIdx"));
        // NrIdx takes a single value, so two are an error and not a search by the first one. A key
        // without values is refused as well.
        QVERIFY_THROWS_EXCEPTION(db::Error, t.findKey({1, 2}));
        QVERIFY_THROWS_EXCEPTION(db::Error, t.findKey({}));
        QVERIFY_THROWS_EXCEPTION(db::Error, t.asInt(QStringLiteral("Gibts")));
        QVERIFY(!t.hasField(QStringLiteral("Gibts")));
        QVERIFY(t.hasField(QStringLiteral("nr")));
        QCOMPARE(t.fieldType(QStringLiteral("NAME")), db::FieldType::String);
        QCOMPARE(t.fieldSize(QStringLiteral("Name")), 10);
        QCOMPARE(t.fieldType(QStringLiteral("LfdNr")), db::FieldType::AutoInc);
        QCOMPARE(t.fieldType(QStringLiteral("Notiz")), db::FieldType::Memo);
    }

    // filters() gives Bauer a Klein of 3 and leaves it NULL in the other four rows. A NULL
    // satisfies neither <> 7 nor < 100; comparing with '' is the way to ask for empty or filled
    // fields.
    void filters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("number range") << "(Nr >= 2) AND (Nr < 4)" << QStringList{"apfel", "Äpfel"};
        QTest::newRow("text through collation") << "(Name = 'APFEL')" << QStringList{"apfel"};
        QTest::newRow("NULL compares false") << "(Klein <> 7)" << QStringList{"Bauer"};
        QTest::newRow("NULL not below") << "(Klein < 100)" << QStringList{"Bauer"};
        QTest::newRow("text order") << "(Name > \"Bauer\")" << QStringList{"Müller", "Zeh"};
        QTest::newRow("quoted quote") << "(Name = 'O''Neil')" << QStringList{};
        QTest::newRow("empty sorts below: > '' is not empty") << "(Klein > '')" << QStringList{"Bauer"};
        QTest::newRow("= '' is empty") << "(Klein = '')" << QStringList{"apfel", "Äpfel", "Müller", "Zeh"};
        QTest::newRow("< '' is nothing") << "(Klein < '')" << QStringList{};
        QTest::newRow("none") << "" << QStringList{"apfel", "Äpfel", "Bauer", "Müller", "Zeh"};
    }
    void filters() {
        QFETCH(QString, filter);
        db::Table t(SpielplanVerz, QStringLiteral("Probe"));
        t.setIndex(QStringLiteral("NameIdx"));
        t.open();
        // Must succeed before the write below, as the value goes into whichever row the cursor
        // stands on.
        QVERIFY(t.findKey({QStringLiteral("Bauer")}));
        t.setInt(QStringLiteral("Klein"), 3);
        t.post();
        t.setFilterText(filter);
        QStringList names;
        for (t.first(); !t.eof(); t.next())
            names << t.asString(QStringLiteral("Name"));
        QTEST(names, "names");
        QCOMPARE(t.recordCount(), names.size());
    }

    void typedFilterAndBadFilter() {
        db::Table t(SpielplanVerz, QStringLiteral("Probe"));
        t.open();
        // The conditions of the list must all hold: Nr > 3 leaves Müller and Zeh, and Ne "zeh"
        // takes Zeh away, because the comparison ignores case here as well.
        t.setFilter(
            {{QStringLiteral("Nr"), db::Filter::Gt, 3}, {QStringLiteral("Name"), db::Filter::Ne, "zeh"}});
        QCOMPARE(t.recordCount(), 1);
        QCOMPARE(t.asString(QStringLiteral("Name")), QStringLiteral("Müller"));
        // A filter on a missing field fails and leaves the filter as it was.
        QVERIFY_THROWS_EXCEPTION(db::Error, t.setFilter({{QStringLiteral("Gibts"), db::Filter::Eq, 1}}));
        QVERIFY_THROWS_EXCEPTION(db::Error, t.setFilterText(QStringLiteral("(Nr = 1; DROP TABLE Probe)")));
        QCOMPARE(t.recordCount(), 1);
        t.clearFilter();
        QCOMPARE(t.recordCount(), 5);
    }

    // Numbers out of range are refused, whereas a text that is too long is cut without an error.
    // Name holds 10 characters, so "Fußballverein" becomes "Fußballver"; ß counts as one character
    // although it takes two bytes in UTF-8.
    void rangeChecks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("smallint max") << "Klein" << QVariant(32767) << true << QVariant(qint64(32767));
        QTest::newRow("smallint over") << "Klein" << QVariant(32768) << false << QVariant();
        QTest::newRow("smallint under") << "Klein" << QVariant(-32769) << false << QVariant();
        QTest::newRow("integer over") << "Nr" << QVariant(qint64(1) << 31) << false << QVariant();
        QTest::newRow("integer text") << "Nr" << QVariant("12") << true << QVariant(qint64(12));
        QTest::newRow("integer not a number") << "Nr" << QVariant("zwölf") << false << QVariant();
        QTest::newRow("string cut") << "Name" << QVariant("Fußballverein") << true
                                    << QVariant("Fußballve"
                                                "r");
        QTest::newRow("boolean") << "Aktiv" << QVariant(true) << true << QVariant(qint64(1));
        QTest::newRow("float") << "Betrag" << QVariant(2.5) << true << QVariant(2.5);
    }
    void rangeChecks() {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(bool, accepted);
        db::Table t(SpielplanVerz, QStringLiteral("Probe"));
        t.open();
        const QVariant old = t.value(field);
        if (accepted) {
            t.setValue(field, value);
            t.post();
            t.refresh();
            QTEST(t.value(field), "stored");
        } else {
            QVERIFY_THROWS_EXCEPTION(db::Error, t.setValue(field, value));
            // After the refused value the post must still go through and leave the stored value
            // alone.
            t.post();
            t.refresh();
            QCOMPARE(t.value(field), old);
        }
    }

    // The first remove takes key 5 away and leaves 4 as the highest, so counting on from the rows
    // present would hand out 5 again. The new row gets 6. It is deleted too, after packTable, and
    // the next gets 7: the counter lives in the file and survives packing.
    void autoIncNeverReused() {
        db::Table t(SpielplanVerz, QStringLiteral("Probe"));
        t.open();
        t.last();
        QCOMPARE(t.asInt(QStringLiteral("LfdNr")), 5);
        t.remove();
        t.append();
        t.setString(QStringLiteral("Name"), QStringLiteral("Neu"));
        t.post();
        QCOMPARE(t.asInt(QStringLiteral("LfdNr")), 6);
        t.close();
        db::packTable(SpielplanVerz, QStringLiteral("Probe"));
        t.open();
        t.last();
        t.remove();
        t.append();
        t.post();
        QCOMPARE(t.asInt(QStringLiteral("LfdNr")), 7);
    }

    void addIndexAndNotifications() {
        db::Table t(SpielplanVerz, QStringLiteral("Probe"));
        t.open();
        t.addIndex(
            {QStringLiteral("KleinIdx"), {QStringLiteral("Klein"), QStringLiteral("Name")}, false, false});
        t.addIndex({QString(), {QStringLiteral("LfdNr")}, true, true}); // the primary key: nothing to do
        QVERIFY(t.indexNames().contains(QStringLiteral("KleinIdx")));
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 t.addIndex({QStringLiteral("X"), {QStringLiteral("Gibts")}, false, false}));
        // The spies start after the addIndex calls, so that the counts cover only the change of
        // index, the move and the one edit. setInt and post each change the state once.
        QSignalSpy row(&t, &db::Table::rowChanged);
        QSignalSpy state(&t, &db::Table::stateChanged);
        QSignalSpy data(&t, &db::Table::dataChanged);
        t.setIndex(QStringLiteral("kleinidx"));
        t.next();
        t.setInt(QStringLiteral("Klein"), 1);
        t.post();
        QVERIFY(row.count() >= 2);
        QCOMPARE(state.count(), 2); // Edit, Browse
        QCOMPARE(data.count(), 1);
    }

    // SQLite creates a missing database file by default when it opens one, so open() has to refuse
    // before that happens and leave no file behind.
    void missingTableNeverCreated() {
        db::Table t(SpielplanVerz, QStringLiteral("Gibts"));
        QVERIFY_THROWS_EXCEPTION(db::Error, t.open());
        QVERIFY(!QFileInfo::exists(SpielplanVerz + "Gibts.DB"));
        // A file of 0 bytes counts as missing and stays as it is.
        QFile f(SpielplanVerz + "Null.DB");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        db::Table n(SpielplanVerz, QStringLiteral("Null"));
        QVERIFY(!db::tableExists(SpielplanVerz, QStringLiteral("Null")));
        QVERIFY_THROWS_EXCEPTION(db::Error, n.open());
        QCOMPARE(QFileInfo(SpielplanVerz + "Null.DB").size(), 0);
    }

    void foreignFile() {
        QFile f(SpielplanVerz + "Fremd.DB");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        db::Table t(SpielplanVerz, QStringLiteral("Fremd"));
        try {
            t.open();
            // QFAIL raises no db::Error, so the handler below does not swallow it.
            QFAIL("opened a foreign file");
        } catch (const db::Error& e) {
            QVERIFY2(e.message().contains(QStringLiteral("keine Tabelle")), qPrintable(e.message()));
        }
    }

    void collationVersionReindexes() {
        db::Connection& c = db::Connection::instance();
        const QString path = db::tableFilePath(SpielplanVerz, QStringLiteral("Probe"));
        // Marks the file as indexed under another collation version. The number only has to differ
        // from collationVersion(), otherwise the comparison further down would prove nothing.
        c.exec(QStringLiteral("PRAGMA %1.user_version = 7").arg(db::quoteIdent(c.attach(path))));
        // Lets go of the attached file, so that t.open() meets it afresh and checks its version.
        c.releaseAll();
        db::Table t(SpielplanVerz, QStringLiteral("Probe"));
        t.setIndex(QStringLiteral("NameIdx"));
        t.open();
        db::Statement st(QStringLiteral("PRAGMA %1.user_version").arg(db::quoteIdent(c.attach(path))));
        QVERIFY(st.step());
        QCOMPARE(st.value(0).toInt(), c.collationVersion());
        // A search through the text index shows that it is usable after the version was brought up
        // to date.
        QVERIFY(t.findKey({QStringLiteral("zeh")}));
    }

    void walkSeesWritesOfThisProcess() {
        // Rows read ahead during a walk are never shown once anything was written.
        db::Table t(SpielplanVerz, QStringLiteral("Probe"));
        t.setIndex(QStringLiteral("NrIdx"));
        t.open();
        t.next();
        QCOMPARE(t.asInt(QStringLiteral("Nr")), 2);
        // Writes past the cursor through the shared connection, to the row that comes next in the
        // walk.
        db::Connection::instance().exec(
            QStringLiteral("UPDATE %1.Probe SET Notiz = 'neu' WHERE Nr = 3")
                .arg(db::quoteIdent(db::Connection::instance().attach(t.filePath()))));
        t.next();
        QCOMPARE(t.asString(QStringLiteral("Notiz")), QStringLiteral("neu"));
        t.prior();
        t.prior();
        QCOMPARE(t.asInt(QStringLiteral("Nr")), 1);
        QVERIFY(!t.bof());
        t.prior();
        QVERIFY(t.bof());
    }

    // The cursor keeps its place across a closed connection: it stood on Äpfel, and next()
    // reconnects and reaches Bauer without another open().
    void survivesConnectionClose() {
        db::Table t(SpielplanVerz, QStringLiteral("Probe"));
        t.setIndex(QStringLiteral("NameIdx"));
        t.open();
        t.next();
        db::Connection::instance().close();
        t.next();
        QCOMPARE(t.asString(QStringLiteral("Name")), QStringLiteral("Bauer"));
    }

private:
    std::unique_ptr<ProbeFolder> m_pf;
};

// Q_OBJECT is used in a class defined in a .cpp file, so the moc output has to be included after
// that class, as done below.
ZELTRA_TEST_MAIN(TestCursor)
#include "tst_cursor.moc"
