#include "core/competition/loaded_competition.h"
#include "core/globals.h"
#include "core/init.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "core/store/sql_table.h"
#include "core/store/tables.h"
#include "platform/db/connection.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"
#include "platform/sys/program_folder.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;

namespace {
void exec(const QString& sqlWithTable, const QString& table, const QVariantList& p = {}) {
    db::Connection::instance().exec(sqlWithTable.arg(SqlTabelle(SpielplanVerz, table)), p);
}
} // namespace

class TestInit : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        setDatenbankUpdate({});
        setHilfeHandler({});
    }

    void firstStartInAnEmptyFolder() {
        TempProgramFolder pf(TempProgramFolder::Empty);
        int upgrades = 0;
        setDatenbankUpdate([&] { ++upgrades; });
        ProgrammInitialisieren();
        QCOMPARE(ProgVerz, pf.path());
        QCOMPARE(StammVerz, pf.path() + QStringLiteral("Stammdaten/"));
        for (const QString* f : {&StammVerz, &SpielplanVerz, &ImportExportVerz, &BerichteVerz, &TempVerz,
                                 &UpdateVerz, &UpdateArchivVerz, &SicherungVerz, &HTMLVerz, &BilderVerz})
            QVERIFY2(QFileInfo(*f).isDir(), qPrintable(*f));
        for (const db::TableDef& d : masterTableDefs())
            QVERIFY(db::tableExists(StammVerz, d.name));
        for (const db::TableDef& d : competitionTableDefs())
            QVERIFY(db::tableExists(SpielplanVerz, d.name));
        QCOMPARE(upgrades, 0);
        QVERIFY(!DatenbankUpdateFaellig());
        QCOMPARE(AktPlanID, 0);
        QCOMPARE(ErsterErgSpieltag, 1);
        QCOMPARE(LetzterErgSpieltag, 1);
        QCOMPARE(AktVereinListe.size(), 1);
        QCOMPARE(TorartAnzahl, 6);
        QCOMPARE(TorartListe.size(), 6);
        QCOMPARE(TorartListe[1].TNr, 1);
        QCOMPARE(TorartListe[1].Torart, QStringLiteral("rechts"));
        QCOMPARE(TorartListe[5].Torart, QStringLiteral("Freistoß"));
        QCOMPARE(TorartListe[5].Anzahl, 0);
        QCOMPARE(StandardHintergrund, 8454016);
    }

    void aSettingNotSavedRevertsAtTheNextRun() {
        TempProgramFolder pf;
        ProgrammInitialisieren();
        StandardHintergrund = 0x0000FF;
        StandardSchrift = 0x00FF00;
        IniSpeichern();
        StandardHintergrund = 0x111111; // changed by a window that did not save it
        PlanDruckSort = 3;
        ProgrammInitialisieren();
        QCOMPARE(StandardHintergrund, 0x0000FF);
        QCOMPARE(StandardSchrift, 0x00FF00);
        QCOMPARE(PlanDruckSort, SettingByte(0));
    }

    void firstAndLastResultDay_data() {
        QTest::addColumn<QStringList>("results"); // "day:home-away=score"
        QTest::addColumn<bool>("load");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("days 3 to 7") << QStringList{"3:1-2=1:0", "5:3-4=2:2", "7:1-3=0:4"} << true << 3 << 7;
        QTest::newRow("X : 0 on day 2") << QStringList{"2:1-2=X:0", "5:3-4=2:2"} << true << 2 << 5;
        QTest::newRow("0 : X") << QStringList{"4:1-2=0:X"} << true << 4 << 4;
        QTest::newRow("not counted") << QStringList{"2:1-2=verl.", "3:3-4=ausg.", "4:1-3="} << true << 1 << 1;
        QTest::newRow("nothing loaded") << QStringList{"3:1-2=1:0"} << false << 1 << 1;
    }
    void firstAndLastResultDay() {
        QFETCH(QStringList, results);
        QFETCH(bool, load);
        QFETCH(int, first);
        QFETCH(int, last);
        TempProgramFolder pf;
        // Another league's results never count.
        LeagueBuilder(4).name(QStringLiteral("Andere")).roundRobin().playUpTo(6).build();
        LeagueBuilder b(4);
        b.roundRobin();
        for (const QString& r : results) {
            const QString day = r.section(QLatin1Char(':'), 0, 0);
            const QString pair = r.section(QLatin1Char(':'), 1).section(QLatin1Char('='), 0, 0);
            b.result(day.toInt(), pair.section(QLatin1Char('-'), 0, 0).toInt(),
                     pair.section(QLatin1Char('-'), 1).toInt(), r.section(QLatin1Char('='), 1));
        }
        const int plan = b.build();
        if (load) testsupport::loadLeague(plan);
        ProgrammInitialisieren();
        QCOMPARE(ErsterErgSpieltag, first);
        QCOMPARE(LetzterErgSpieltag, last);
    }

    void loadedLeagueClubsAndCounts() {
        TempProgramFolder pf;
        const int plan = LeagueBuilder(QStringList{"Aue", "Bach", "Cham"})
                             .promotion(2, 1, 1, 0)
                             .outside(2)
                             .deduction(3, 4)
                             .correction(1, -2, 3)
                             .build();
        testsupport::loadLeague(plan);
        // A club row whose number has no place in the list is left out.
        exec(QStringLiteral("INSERT INTO %1 (PlanID, StaffNr, Name) VALUES (?, 7, 'Zu viel')"),
             QStringLiteral("StVereine"), {plan});
        ProgrammInitialisieren();
        QCOMPARE(AktVereine, 3);
        QCOMPARE(AktVereinListe.size(), 4);
        QCOMPARE(AktVereinListe[0].StaffNr, 0);
        QCOMPARE(AktVereinListe[1].Name, QStringLiteral("Aue"));
        QCOMPARE(AktVereinListe[1].KorrTore, -2);
        QCOMPARE(AktVereinListe[1].KorrGegen, 3);
        QVERIFY(AktVereinListe[2].AusserKon);
        QCOMPARE(AktVereinListe[3].StaffNr, 3);
        QCOMPARE(AktVereinListe[3].Abzug, 4);
        QVERIFY(AktVereinListe[3].StammNr > 1);
        QCOMPARE(AktAufsteiger, 2);
        QCOMPARE(AktAbsteiger, 1);
        QCOMPARE(AktRelegation, 1);
        QCOMPARE(AktRelegationAbstieg, 0);

        // A cup round keeps the counts of the league loaded before.
        exec(QStringLiteral("UPDATE %1 SET PlanTyp = 'P', Aufsteiger = 9 WHERE IDNr = ?"),
             QStringLiteral("PlanID"), {plan});
        AktPlanTyp = QLatin1Char('P');
        StaffelVereineLaden();
        QCOMPARE(AktAufsteiger, 2);

        // Nothing loaded: only the empty entry 0.
        AktVereine = 0;
        AktPlanID = 0;
        StaffelVereineLaden();
        QCOMPARE(AktVereinListe.size(), 1);
    }

    void emptyGoalTypesKeepTheList() {
        TempProgramFolder pf;
        TorartenLaden();
        QCOMPARE(TorartAnzahl, 6);
        db::Connection::instance().exec(
            QStringLiteral("DELETE FROM %1").arg(SqlTabelle(StammVerz, QStringLiteral("Torart"))));
        TorartenLaden();
        QCOMPARE(TorartAnzahl, 6);
        QCOMPARE(TorartListe[2].Torart, QStringLiteral("links"));
    }

    void dueUpgradeRunsTheUpgradeHook() {
        TempProgramFolder pf;
        // Spielplan.DB as the earlier version had it: without WertOpt.
        db::TableDef old = tableDef(QStringLiteral("Spielplan"));
        old.fields.removeIf([](const db::FieldDef& f) { return f.name == QLatin1String("WertOpt"); });
        db::createTable(SpielplanVerz, old);
        QVERIFY(DatenbankUpdateFaellig());
        QStringList calls;
        setDatenbankUpdate([&] {
            calls << QStringLiteral("update");
            AktStaffelname = QStringLiteral("aus dem Update"); // not saved: IniLaden runs again after it
        });
        ProgrammInitialisieren(); // the hook does not convert anything, so it stays due
        ProgrammInitialisieren();
        QCOMPARE(calls.size(), 2);
        QVERIFY(AktStaffelname.isEmpty());
    }

    void leftoverFileOperationIsUndone() {
        TempProgramFolder pf;
        const int plan = LeagueBuilder(4).build();
        // A file operation that never ended (the process "crashed" inside it).
        auto* ft = new db::FileTransaction({{SpielplanVerz, QStringLiteral("PlanID")}});
        exec(QStringLiteral("UPDATE %1 SET Bezeichnung = 'halb fertig' WHERE IDNr = ?"),
             QStringLiteral("PlanID"), {plan});
        ft->abandon(); // deliberately leaked, its lock gone as with a dead process
        ProgrammInitialisieren();
        db::Table t(SpielplanVerz, QStringLiteral("PlanID"));
        t.open();
        QCOMPARE(t.asString(QStringLiteral("Bezeichnung")), QStringLiteral("Kreisliga A"));
        QVERIFY(QDir(TempVerz).entryList({QStringLiteral("~ft-*")}, QDir::Dirs).isEmpty());
    }

    void nameLookups() {
        TempProgramFolder pf;
        db::Table s(StammVerz, QStringLiteral("Schiri"));
        s.open();
        s.append();
        s.setString(QStringLiteral("SRName"), QStringLiteral("Müller"));
        s.setString(QStringLiteral("SRVorname"), QStringLiteral("Jörg"));
        s.post();
        s.append();
        s.setString(QStringLiteral("SRName"), QStringLiteral("Özdemir"));
        s.post();
        s.close();
        QCOMPARE(SchiriName(1), QStringLiteral("Müller, Jörg"));
        QCOMPARE(SchiriName(2), QStringLiteral("Özdemir"));
        QCOMPARE(SchiriName(0), QString());
        QString out = QStringLiteral("alt");
        SchiriName(3, out);
        QCOMPARE(out, QString());

        db::Table p(StammVerz, QStringLiteral("Platz"));
        p.open();
        p.append();
        p.setString(QStringLiteral("PlBezeichnung"), QStringLiteral("Sportplatz Nord"));
        p.post();
        p.close();
        QCOMPARE(PlatzName(1), QStringLiteral("Sportplatz Nord"));
        QCOMPARE(PlatzName(2), QString());

        QCOMPARE(StammVereinName(1), QStringLiteral("keine Zuordnung"));
        const int plan = LeagueBuilder(QStringList{"Aue", "Bach"}).build();
        QCOMPARE(StammVereinName(3), QStringLiteral("Bach"));
        QCOMPARE(StaffelVereinName(plan, 2), QStringLiteral("Bach"));
        QCOMPARE(StaffelVereinName(plan, 3), QString());
        QCOMPARE(StaffelVereinName(plan + 1, 1), QString());
    }

    void fileDateAndVersion() {
        TempProgramFolder pf;
        QCOMPARE(DateiVersion(QString()), sys::programVersion());
        QCOMPARE(DateiVersion(QStringLiteral("  ")), sys::programVersion());
        QCOMPARE(sys::programVersion().count(QLatin1Char('.')), 3);
        QCOMPARE(DateiVersion(pf.path() + QStringLiteral("ZELTRA6.EXE")),
                 QStringLiteral("No version specification"));
        QFile exe(pf.path() + QStringLiteral("ZELTRA6"));
        QVERIFY(exe.open(QIODevice::WriteOnly));
        exe.close();
        QCOMPARE(DateiVersion(pf.path() + QStringLiteral("ZELTRA6.EXE")), sys::programVersion());
        QCOMPARE(DateiVersion(pf.path() + QStringLiteral("Zeltra6.exe")), sys::programVersion());
        QFile other(pf.path() + QStringLiteral("Platz.JPG"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        QCOMPARE(DateiVersion(pf.path() + QStringLiteral("Platz.JPG")),
                 QStringLiteral("No version specification"));

        const QDateTime stamp(QDate(2025, 3, 4), QTime(5, 6, 7));
        {
            QFile f(pf.path() + QStringLiteral("ZELTRA6")); // setting the time needs an open file
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        QCOMPARE(DateiDatum(pf.path() + QStringLiteral("ZELTRA6.EXE")), stamp);
        QCOMPARE(DateiDatum(pf.path() + QStringLiteral("platz.jpg")), QFileInfo(other).lastModified());
        QVERIFY(!DateiDatum(pf.path() + QStringLiteral("fehlt.txt")).isValid());
    }

    void helpGoesToTheInstalledViewer() {
        HilfeAnzeigen(5); // no viewer installed: nothing happens
        QList<int> shown;
        setHilfeHandler([&](int k) { shown << k; });
        HilfeAnzeigen(1);
        HilfeAnzeigen(120);
        QCOMPARE(shown, (QList<int>{1, 120}));
    }
};

ZELTRA_TEST_MAIN(TestInit)
#include "tst_init.moc"
