/*
 * Checks how the table files are created, recognised and completed in a real program folder.
 * StammTabellenAnlegen and StaffelTabellenAnlegen are run first on a new folder and then on files
 * that are missing, empty, foreign, older or renamed, and the result is compared with the table
 * definitions and with fixed expectations. Columns and indexes are read from the files through
 * SQLite itself, so the definitions are not checked against themselves. Tests that change files on
 * disk first make the connection release them.
 */
#include "core/globals.h"
#include "core/store/damaged_table_dialog.h"
#include "core/store/folders.h"
#include "core/store/index_migration.h"
#include "core/store/table_creation.h"
#include "core/store/tables.h"
#include "platform/db/connection.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "tests/support/fakes.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using testsupport::TempProgramFolder;

namespace {
// (name, declared type) of every column as the file holds it.
QList<QPair<QString, QString>> columnsOf(const QString& folder, const QString& table) {
    db::Connection& c = db::Connection::instance();
    const QString schema = c.attach(db::tableFilePath(folder, table));
    db::Statement st(QStringLiteral("PRAGMA %1.table_info(%2)").arg(db::quoteIdent(schema), db::quoteIdent(table)));
    QList<QPair<QString, QString>> r;
    while (st.step())
        r << qMakePair(st.value(1).toString(), st.value(2).toString());
    return r;
}
// Index name to its fields in key order. index_list gives the names in column 1 and index_info the
// field names in column 2. The names are collected before the second query begins, so the two do
// not run nested.
QMap<QString, QStringList> indexesOf(const QString& folder, const QString& table) {
    db::Connection& c = db::Connection::instance();
    const QString schema = c.attach(db::tableFilePath(folder, table));
    QMap<QString, QStringList> r;
    db::Statement st(QStringLiteral("PRAGMA %1.index_list(%2)").arg(db::quoteIdent(schema), db::quoteIdent(table)));
    QStringList names;
    while (st.step())
        names << st.value(1).toString();
    for (const QString& n : names) {
        db::Statement ii(QStringLiteral("PRAGMA %1.index_info(%2)").arg(db::quoteIdent(schema), db::quoteIdent(n)));
        while (ii.step())
            r[n] << ii.value(2).toString();
    }
    return r;
}
} // namespace

class TestTables : public QObject {
    Q_OBJECT
private slots:
    // Starts from a completely empty folder, so the order of calls is the one the program needs:
    // set the folder variables, create the folders, then the tables inside them.
    void firstStartCreatesFoldersAndTables() {
        TempProgramFolder pf(TempProgramFolder::Empty);
        OrdnerVariablenSetzen();
        // An empty result means that every folder could be created.
        QVERIFY(OrdnerAnlegen().isEmpty());
        StammTabellenAnlegen();
        StaffelTabellenAnlegen();
        for (const char* f : {"Stammdaten", "Spielplan", "Import-Export", "Berichte", "Temp", "Update", "Update/Archiv",
                              "Sicherung", "HTML", "Bilder"})
            QVERIFY2(QFileInfo(pf.path() + QString::fromLatin1(f)).isDir(), f);
        // Not created with the others, and the only folder variable checked here to have no slash
        // at its end. The ones for tables and reports are put in front of file names as they are.
        QVERIFY(!QFileInfo::exists(CRVerz));
        QVERIFY(!CRVerz.endsWith(QLatin1Char('/')));
        QCOMPARE(masterTableDefs().size(), 13);
        QCOMPARE(competitionTableDefs().size(), 22); // with the pending recomputation
        // One file per table: the number of files must match the number of definitions.
        QCOMPARE(QDir(StammVerz).entryList({QStringLiteral("*.DB")}, QDir::Files).size(), 13);
        QCOMPARE(QDir(SpielplanVerz).entryList({QStringLiteral("*.DB")}, QDir::Files).size(), 22);

        // Every file holds exactly its definition.
        for (const auto& [folder, defs] : {qMakePair(StammVerz, masterTableDefs()), qMakePair(SpielplanVerz, competitionTableDefs())})
            for (const db::TableDef& d : defs) {
                const auto cols = columnsOf(folder, d.name);
                QCOMPARE(cols.size(), d.fields.size());
                for (int i = 0; i < cols.size(); ++i) {
                    QCOMPARE(cols[i].first, d.fields[i].name);
                    // An AutoInc field stands in the file as plain INTEGER, because SQLite numbers
                    // a primary key automatically only under exactly that type name.
                    QString decl = d.fields[i].type == db::FieldType::AutoInc ? QStringLiteral("INTEGER") : db::declaredType(d.fields[i]);
                    // table_info reports the type without its collation, so that part is removed
                    // from the expected text: "VARCHAR(20) COLLATE DE" is compared as
                    // "VARCHAR(20)".
                    decl.remove(QStringLiteral(" COLLATE DE"));
                    QCOMPARE(cols[i].second, decl);
                }
                const auto ix = indexesOf(folder, d.name);
                int secondary = 0;
                // The expected indexes are those of the layout plus the program's own additions.
                // Primary ones are skipped, since they do not show up as separate indexes in the
                // file.
                for (const db::IndexDef& i : d.indexes + extraIndexes(d.name))
                    if (!i.primary) {
                        ++secondary;
                        QCOMPARE(ix.value(i.name), i.fields);
                    }
                // Comparing the number as well catches an index in the file that no definition
                // names.
                QCOMPARE(ix.size(), secondary);
            }
    }
    // Fixed figures written by hand. The test above only shows that files follow the definitions;
    // these rows notice when a definition itself changes, by its field count and one typical field
    // each.
    void knownLayouts_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("fields");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("declared");
        QTest::newRow("Anstoss") << "Anstoss" << 42 << "Zeit8" << "VARCHAR(6) COLLATE DE";
        QTest::newRow("Bericht") << "Bericht" << 37 << "GrundRot" << "VARCHAR(20) COLLATE DE";
        QTest::newRow("Spielplan") << "Spielplan" << 52 << "BText" << "TEXT(1) COLLATE DE";
        QTest::newRow("Tabellen") << "Tabellen" << 33 << "GTorquotient" << "FLOAT";
        QTest::newRow("Urteile") << "Urteile" << 26 << "KostenEuro" << "CURRENCY";
        QTest::newRow("Ini") << "Ini" << 121 << "SpielDatum" << "DATE";
        QTest::newRow("Verband") << "Verband" << 9 << "TELAFAX" << "VARCHAR(20) COLLATE DE";
        QTest::newRow("Ewig") << "Ewig" << 2 << "PlanID" << "INTEGER";
        QTest::newRow("StVereine") << "StVereine" << 10 << "StaffNr" << "SMALLINT";
        QTest::newRow("PlanID") << "PlanID" << 23 << "Tordifferenz" << "BOOLEAN";
    }
    void knownLayouts() {
        QFETCH(QString, table);
        QFETCH(int, fields);
        QFETCH(QString, field);
        QFETCH(QString, declared);
        TempProgramFolder pf;
        const db::TableDef d = tableDef(table);
        QCOMPARE(d.fields.size(), fields);
        bool found = false;
        for (const db::FieldDef& f : d.fields)
            if (f.name == field) {
                // Without this flag a renamed field would never reach the type comparison, and the
                // test would pass.
                found = true;
                QCOMPARE(db::declaredType(f), declared);
            }
        QVERIFY(found);
    }
    // Rows that a new installation must contain before anyone enters data. The tables are opened
    // both with and without the .DB ending, and both have to work.
    void creationRows() {
        TempProgramFolder pf;
        db::Table torart(StammVerz, QStringLiteral("Torart.DB"));
        torart.open();
        QStringList names;
        for (torart.first(); !torart.eof(); torart.next()) {
            // The numbers must run from 1 without gaps, in the order read: the list is still empty
            // at the first row, which therefore has to be 1.
            QCOMPARE(torart.asInt(QStringLiteral("TNr")), names.size() + 1);
            names << torart.asString(QStringLiteral("Torart"));
        }
        QCOMPARE(names, (QStringList{"rechts", "links", "Kopfball", "Elfmeter", "Freistoß"}));

        db::Table art(StammVerz, QStringLiteral("Spielart"));
        art.open();
        QCOMPARE(art.recordCount(), 2);
        // After opening, the table stands on its first record, here the entry with number 0 and no
        // description.
        QCOMPARE(art.asInt(QStringLiteral("Nr")), 0);
        QVERIFY(art.isNull(QStringLiteral("Bezeichnung")));
        art.next();
        QCOMPARE(art.asString(QStringLiteral("Bezeichnung")), QStringLiteral("Freundschaftsspiel"));

        db::Table anstoss(StammVerz, QStringLiteral("Anstoss"));
        anstoss.open();
        QCOMPARE(anstoss.recordCount(), 9);
        anstoss.last();
        QCOMPARE(anstoss.asString(QStringLiteral("Bezeichnung")), QStringLiteral("Mädchen"));
        QVERIFY(anstoss.isNull(QStringLiteral("TagVon1")));

        db::Table ini(StammVerz, QStringLiteral("Ini"));
        ini.open();
        QCOMPARE(ini.recordCount(), 1);
        // The colour the settings tests write as 0x80FF80; 12566527 below is 0xBFBFFF.
        QCOMPARE(ini.asInt(QStringLiteral("StandardHintergrund")), 8454016);
        QCOMPARE(ini.asInt(QStringLiteral("HTMLRelegationAbHG")), 12566527);
        QCOMPARE(ini.asBool(QStringLiteral("StaffelDreipunkte")), true);
        QCOMPARE(ini.asInt(QStringLiteral("StandardGelbSperreNach")), 5);
        QVERIFY(ini.isNull(QStringLiteral("LetzteSpNrFreundschaft")));
        QVERIFY(ini.isNull(QStringLiteral("SicherungKomplett")));

        // The placeholder club.
        db::Table vereine(StammVerz, QStringLiteral("Vereine"));
        vereine.open();
        QCOMPARE(vereine.recordCount(), 1);
        // The placeholder must take key 1, the first one given out, and so be there before any
        // real club.
        QCOMPARE(vereine.asInt(QStringLiteral("VLfdNr")), 1);
        QCOMPARE(vereine.asString(QStringLiteral("VereinName")), QStringLiteral("keine Zuordnung"));
        QVERIFY(vereine.asBool(QStringLiteral("Aktiv")));
        QVERIFY(vereine.isNull(QStringLiteral("VNr")));

        // Competition tables are created without rows.
        for (const char* empty : {"Spielplan", "Tabellen", "Ewig"}) {
            db::Table t(SpielplanVerz, QString::fromLatin1(empty));
            t.open();
            QCOMPARE(t.recordCount(), 0);
        }
    }
    void missingOrEmptyFileRecreatesOnlyThatTable() {
        TempProgramFolder pf;
        {
            // Two markers: the player must survive, while the sixth goal type must be gone once
            // its table has been created again. The block closes both tables before their files
            // are touched.
            db::Table t(StammVerz, QStringLiteral("Spieler"));
            t.open();
            t.append();
            t.setString(QStringLiteral("Name"), QStringLiteral("Müller"));
            t.post();
            db::Table torart(StammVerz, QStringLiteral("Torart"));
            torart.open();
            torart.append();
            torart.setString(QStringLiteral("Torart"), QStringLiteral("Fallrückzieher"));
            torart.post();
        }
        // Open files have to be let go first, otherwise the connection would still work with the
        // old content or block the removal.
        db::Connection::instance().releaseAll();
        QVERIFY(QFile::remove(SpielplanVerz + QStringLiteral("Bericht.DB")));
        { QFile f(StammVerz + QStringLiteral("Torart.DB")); QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate)); }
        // A file of zero bytes exists on disk but does not count as a table.
        QVERIFY(!db::tableExists(StammVerz, QStringLiteral("Torart")));
        // The empty file is recreated only once the user agrees; the missing one without asking.
        testsupport::prompts().expect(QStringLiteral("\u201ETorart.DB\u201C im Ordner"), ui::Yes);
        StammTabellenAnlegen();
        StaffelTabellenAnlegen();
        db::Table torart(StammVerz, QStringLiteral("Torart"));
        torart.open();
        // Back to the five rows of a new table, so the added goal type is gone with the emptied
        // file.
        QCOMPARE(torart.recordCount(), 5);
        db::Table spieler(StammVerz, QStringLiteral("Spieler"));
        spieler.open();
        QCOMPARE(spieler.recordCount(), 1);
        QCOMPARE(columnsOf(SpielplanVerz, QStringLiteral("Bericht")).size(), 37);
        // Both secondary indexes of the layout, and the program's own for the player statistics.
        const auto bericht = indexesOf(SpielplanVerz, QStringLiteral("Bericht"));
        QCOMPARE(bericht.value(QStringLiteral("IdxGrafBericht")),
                 QStringList({QStringLiteral("PlanID"), QStringLiteral("SpielNr"), QStringLiteral("VereinStaff"), QStringLiteral("Nr")}));
        QCOMPARE(bericht.value(QStringLiteral("IdxPlanIdSpielNrSpielerNr")),
                 QStringList({QStringLiteral("PlanID"), QStringLiteral("SpielNr"), QStringLiteral("SpielerNr")}));
        // Two indexes from the layout and the program's own, nothing beyond them: the recreated
        // file is as complete as one from a first start.
        QCOMPARE(bericht.size(), 2 + extraIndexes(QStringLiteral("Bericht")).size());
    }
    // The store tells what it found to whoever asks; no prompt is shown by it. "Nein" keeps the
    // file for a restore, "Ja" puts it aside for an empty table.
    void damagedFilesAreToldToTheQuestion() {
        TempProgramFolder pf;
        db::Connection::instance().releaseAll();
        const QString vereine = db::tableFilePath(StammVerz, QStringLiteral("Vereine"));
        const QString torart = db::tableFilePath(StammVerz, QStringLiteral("Torart"));
        // 4096 bytes of the same letter: a file with content, but without the header of an SQLite
        // database.
        const QByteArray fremd(4096, 'P');
        {
            QFile f(vereine);
            // Vereine gets the foreign content, Torart is only cut to zero bytes, so both kinds of
            // damage occur in one run. Leaving the block closes the files and writes them out.
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(fremd);
            QFile g(torart);
            QVERIFY(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        QMap<QString, Schaden> gefragt;
        // Replaces the dialog by a function that notes each file with its damage and agrees only
        // for Torart. It refers to local variables, so it must not stay installed after this test.
        setLeerBeginnenFrage([&](const BeschaedigteTabelle& t) {
            gefragt.insert(QFileInfo(t.path).fileName(), t.schaden);
            return t.path == torart;
        });
        StammTabellenAnlegen();
        // Puts the normal question back before the first check, because a failing check leaves the
        // function at once.
        setLeerBeginnenFrage(&leerBeginnenFragen);
        QCOMPARE(testsupport::prompts().count(), 0);
        QCOMPARE(gefragt, (QMap<QString, Schaden>{{QFileInfo(vereine).fileName(), Schaden::KeineTabelle},
                                                  {QFileInfo(torart).fileName(), Schaden::Leer}}));
        // A file the user does not want replaced is remembered, with its full path.
        QCOMPARE(BelasseneTabellen(), QStringList{vereine});
        QFile f(vereine);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Byte for byte the same: declining must not alter the file, and no .defekt copy may
        // appear beside it.
        QCOMPARE(f.readAll(), fremd);
        QVERIFY(!QFileInfo::exists(vereine + QStringLiteral(".defekt")));
        db::Table t(StammVerz, QStringLiteral("Torart"));
        t.open();
        QCOMPARE(t.recordCount(), 5);
        // The empty file was replaced, yet no .defekt copy is left for it either.
        QVERIFY(!QFileInfo::exists(torart + QStringLiteral(".defekt")));
    }
    void filesOfAnEarlierVersionGetTheOwnIndexesWithProgress() {
        TempProgramFolder pf(TempProgramFolder::FoldersOnly);
        StaffelTabellenAnlegen();
        // The files as an earlier version left them: the listed indexes only.
        int weg = 0;
        // Drops only the program's own indexes and counts them; the ones from the layout remain in
        // the files.
        for (const QString& t : {QStringLiteral("Bericht"), QStringLiteral("Spielplan")}) {
            db::Connection& c = db::Connection::instance();
            const QString schema = db::quoteIdent(c.attach(db::tableFilePath(SpielplanVerz, t)));
            for (const db::IndexDef& ix : extraIndexes(t)) {
                c.exec(QStringLiteral("DROP INDEX %1.%2").arg(schema, db::quoteIdent(ix.name)));
                ++weg;
            }
        }
        db::Connection::instance().releaseAll();
        QList<QPair<int, int>> gemeldet;
        // The handler writes into a local list, so it is removed again right after the call.
        setIndexProgressHandler([&](int done, int total) { gemeldet << qMakePair(done, total); });
        StaffelTabellenAnlegen();
        setIndexProgressHandler({});
        QList<QPair<int, int>> erwartet;
        // Expects a report before the first index and one after each: with three missing that is
        // 0/3, 1/3, 2/3, 3/3. The total covers both tables together and does not start again for
        // the second.
        for (int i = 0; i <= weg; ++i)
            erwartet << qMakePair(i, weg);
        QCOMPARE(gemeldet, erwartet);
        for (const QString& t : {QStringLiteral("Bericht"), QStringLiteral("Spielplan")}) {
            const auto da = indexesOf(SpielplanVerz, t);
            for (const db::IndexDef& ix : extraIndexes(t))
                QCOMPARE(da.value(ix.name), ix.fields);
        }
        // Nothing is missing the next time, so nothing is reported.
        gemeldet.clear();
        setIndexProgressHandler([&](int done, int total) { gemeldet << qMakePair(done, total); });
        StaffelTabellenAnlegen();
        setIndexProgressHandler({});
        // With nothing to do there must not even be an opening 0/0 report, so no progress display
        // would flash up at a normal start.
        QVERIFY(gemeldet.isEmpty());
    }
    void olderLayoutLeftUnchanged() {
        TempProgramFolder pf(TempProgramFolder::FoldersOnly);
        // A valid table with only two of today's fields. Creation must accept it as it is and
        // neither add the missing columns nor replace it.
        db::TableDef old{QStringLiteral("Schiri"), {{QStringLiteral("SRLfdNr"), db::FieldType::AutoInc, 0}, {QStringLiteral("SRName"), db::FieldType::String, 30}}, {}};
        db::createTable(StammVerz, old);
        StammTabellenAnlegen();
        QCOMPARE(columnsOf(StammVerz, QStringLiteral("Schiri")).size(), 2);
    }
    void foreignFileIsAClearError() {
        TempProgramFolder pf;
        db::Connection::instance().releaseAll();
        {
            QFile f(StammVerz + QStringLiteral("Katalog.DB"));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(4096, 'P'));
        }
        db::Table t(StammVerz, QStringLiteral("Katalog"));
        try {
            // The failure has to come from open(): creating the Table object above lies outside
            // the try block and must not throw.
            t.open();
            QFAIL("a foreign file opened");
        } catch (const db::Error& e) {
            QVERIFY(!e.message().isEmpty());
        }
        // Nothing was changed in the foreign file.
        QCOMPARE(QFileInfo(StammVerz + QStringLiteral("Katalog.DB")).size(), 4096);
    }
    void caseVariantOfTableFileIsFound() {
        TempProgramFolder pf;
        db::Connection::instance().releaseAll();
        // Same file, other letter case, as copying between systems can leave it. Creation must
        // recognise it as the existing table, also where the file system tells upper and lower
        // case apart.
        QVERIFY(QFile::rename(StammVerz + QStringLiteral("Torart.DB"), StammVerz + QStringLiteral("TORART.db")));
        StammTabellenAnlegen();
        QCOMPARE(QDir(StammVerz).entryList({QStringLiteral("torart.db")}, QDir::Files | QDir::CaseSensitive).size(), 0);
        // Opened under its usual name although the file on disk is spelled differently.
        db::Table t(StammVerz, QStringLiteral("Torart.DB"));
        t.open();
        QCOMPARE(t.recordCount(), 5);
    }
};

ZELTRA_TEST_MAIN(TestTables)
#include "tst_tables.moc"
