// The player register service: takeover per club and over all clubs, removal and the quick
// entry of a new master player.
#include "core/globals.h"
#include "matchreports/register/register_logic.h"
#include "platform/db/sql.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_main.h"

using namespace stamm;
using testsupport::TempProgramFolder;

namespace {

// A built league: its plan number and its three clubs. Within a club, the first value is its place
// in the league, which the register stores as VereinStaff, and StammNr is its number in the master
// data.
struct Liga {
    int plan = 0;
    StammVerein a, b, c;
};

// Writes to the database, so each test creates its TempProgramFolder before calling this.
Liga liga() {
    testsupport::LeagueBuilder lb(QStringList{"TuS Alt", "SV Berg", "FC Dorf"});
    lb.season("2026/2027");
    Liga l;
    l.plan = lb.build();
    const QList<int> st = lb.masterNumbers();
    // The places 1 to 3 are typed by hand and follow the order of the names given to the builder
    // above; reordering that list means changing these lines too.
    l.a = {1, st[0], "TuS Alt"};
    l.b = {2, st[1], "SV Berg"};
    l.c = {3, st[2], "FC Dorf"};
    return l;
}

// Table and condition are pasted into the SQL text, so pass fixed text there and hand values over
// in p for the ? marks. The default condition 1 = 1 counts the whole table.
int anzahl(const QString& folder, const QString& table, const QString& where = "1 = 1",
           const QVariantList& p = {}) {
    db::Query q({{folder, table}}, QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(table, where),
                p);
    q.open();
    return q.asInt("n");
}

// Register rows of the plan as "StammNr:VereinStaff".
QStringList register_(int plan) {
    // Sorting by StammNr gives the rows a fixed order, so tests can compare whole lists. They name
    // their players in the order of creation.
    db::Query q({{SpielplanVerz, "StSpieler"}},
                "SELECT StammNr, VereinStaff FROM StSpieler WHERE PlanID = ? ORDER BY StammNr", {plan});
    q.open();
    QStringList r;
    for (; !q.eof(); q.next())
        r << QStringLiteral("%1:%2").arg(q.asInt("StammNr")).arg(q.asInt("VereinStaff"));
    return r;
}

// The helper call carries no active flag, so the row is created first and switched off by a second
// statement. Returns the new player's number.
int inaktiv(int verein, const QString& name) {
    const int nr = testsupport::masterPlayer(verein, name, "X");
    db::execSql({{StammVerz, "Spieler"}}, "UPDATE Spieler SET Aktiv = 0 WHERE LfdNr = ?", {nr});
    return nr;
}

} // namespace

// Every test builds its own folder and league, so none depends on what another one stored or on
// the order in which they run.
class TestRegister : public QObject {
    Q_OBJECT
private slots:
    void takeoverCopiesTheMasterRowOnce() {
        TempProgramFolder tmp;
        const Liga l = liga();
        // Written field by field because the test needs dates and a pass number. SpielBerFreund is
        // left out, and the copy must keep it null.
        const int p1 = testsupport::appendRow(StammVerz, "Spieler",
                                              {{"Verein", l.a.StammNr},
                                               {"Name", "Adler"},
                                               {"Vorname", "Jan"},
                                               {"Passnummer", "A-1"},
                                               {"GebDat", QDate(2001, 4, 3)},
                                               {"SpielBerPflicht", QDate(2026, 7, 1)},
                                               {"Aktiv", true}});
        const int p2 = testsupport::masterPlayer(l.a.StammNr, "Berg", "Tom");
        Spielerregister r(l.plan, "2026/2027");
        // The result counts rows newly added: first 2 for Adler and Berg, then 0 because both are
        // already registered.
        QCOMPARE(r.alleUebernehmen(l.a, true), 2);
        QCOMPARE(r.alleUebernehmen(l.a, true), 0);
        // The single takeover obeys the same rule and reports a player already in the register
        // with false.
        QVERIFY(!r.SpielerHinzuFuegen(p1, l.a));
        QCOMPARE(register_(l.plan), QStringList({QString("%1:1").arg(p1), QString("%1:1").arg(p2)}));

        db::Query q({{SpielplanVerz, "StSpieler"}}, "SELECT * FROM StSpieler WHERE StammNr = ?", {p1});
        q.open();
        QCOMPARE(QStringList({q.asString("Spielzeit"), q.asString("Name"), q.asString("Vorname"),
                              q.asString("Passnummer")}),
                 QStringList({"2026/2027", "Adler", "Jan", "A-1"}));
        QCOMPARE(q.asInt("PlanID"), l.plan);
        QCOMPARE(q.asInt("VereinStamm"), l.a.StammNr);
        QCOMPARE(q.asDate("GebDat"), QDate(2001, 4, 3));
        QCOMPARE(q.asDate("SpielBerPflicht"), QDate(2026, 7, 1));
        QVERIFY(q.isNull("SpielBerFreund"));
        QVERIFY(q.isNull("SperreVon"));
        QVERIFY(q.asBool("Aktiv"));
        // Each counter must hold a stored 0. The null test is needed beside the comparison to tell
        // an empty field from a zero; f also names the failing field in the message.
        for (const char* f :
             {"WarGesperrt", "NochGesperrt", "Einsaetze", "Tore", "Gelb", "GelbRot", "Rot", "Zeit", "Note"})
            QVERIFY2(!q.isNull(f) && q.asInt(f) == 0, f);

        // The lists of the window.
        QCOMPARE(r.stammListe(l.a.StammNr, true).first().zeile(), QString("Adler;Jan;A-1;%1").arg(p1));
        // The register list is per club: both players stand under place 1, so club b has none.
        QCOMPARE(r.staffelListe(l.a).size(), 2);
        QVERIFY(r.staffelListe(l.b).isEmpty());
    }

    void aPlayerOfClubAIsNotAddedForClubB() {
        TempProgramFolder tmp;
        const Liga l = liga();
        const int p = testsupport::masterPlayer(l.b.StammNr, "Wechsel", "Willi"); // his master club is B
        Spielerregister r(l.plan, "2026/2027");
        // The club passed in decides VereinStaff, not the player's master club, so the row reads
        // place 1 although he belongs to club b.
        QVERIFY(r.SpielerHinzuFuegen(p, l.a));
        // The bulk run for his own club meets him but adds nothing: a player can stand in a plan's
        // register only once, whatever the club. The existing row keeps place 1.
        QCOMPARE(r.alleUebernehmen(l.b, false), 0);
        QCOMPARE(register_(l.plan), QStringList{QString("%1:1").arg(p)});
        // Another competition has a register of its own.
        Spielerregister andere(l.plan + 100, "2026/2027");
        QVERIFY(andere.SpielerHinzuFuegen(p, l.b));
        // Player number 0 stands for nobody and is refused.
        QVERIFY(!r.SpielerHinzuFuegen(0, l.a));
    }

    void bulkOverAllClubsFollowsTheActiveFilter() {
        TempProgramFolder tmp;
        const Liga l = liga();
        const int a1 = testsupport::masterPlayer(l.a.StammNr, "A1", "X");
        const int a2 = inaktiv(l.a.StammNr, "A2");
        const int b1 = testsupport::masterPlayer(l.b.StammNr, "B1", "X");
        // This master number belongs to none of the clubs handed over below, so the player must
        // stay out even when inactive players are included.
        const int fremd = testsupport::masterPlayer(l.c.StammNr + 50, "Fremd", "X");
        Spielerregister r(l.plan, "2026/2027");
        QCOMPARE(r.stammListe(l.a.StammNr, true).size(), 1);
        QCOMPARE(r.stammListe(l.a.StammNr, false).size(), 2);
        // Active players only: A1 and B1 make 2. Club c has no players and adds nothing.
        QCOMPARE(r.alleVereineUebernehmen({l.a, l.b, l.c}, true), 2);
        QCOMPARE(register_(l.plan), QStringList({QString("%1:1").arg(a1), QString("%1:2").arg(b1)}));
        // With the filter off only A2 is new, hence 1; A1 and B1 are skipped as already
        // registered.
        QCOMPARE(r.alleVereineUebernehmen({l.a, l.b, l.c}, false), 1);
        QVERIFY(r.imRegister(a2));
        QVERIFY(!r.imRegister(fremd));
    }

    void removalTouchesOnlyTheRegister() {
        TempProgramFolder tmp;
        const Liga l = liga();
        const int a1 = testsupport::masterPlayer(l.a.StammNr, "A1", "X");
        const int a2 = testsupport::masterPlayer(l.a.StammNr, "A2", "X");
        const int b1 = testsupport::masterPlayer(l.b.StammNr, "B1", "X");
        Spielerregister r(l.plan, "2026/2027");
        r.alleVereineUebernehmen({l.a, l.b}, false);
        // The same player in a second plan shows that removal is limited to the plan the register
        // was opened for.
        Spielerregister andere(l.plan + 1, "2026/2027");
        andere.SpielerHinzuFuegen(a1, l.a);
        // A match report entry for the player about to be removed; it must survive the removal.
        testsupport::appendRow(SpielplanVerz, "Bericht",
                               {{"PlanID", l.plan}, {"SpielNr", 1}, {"SpielerNr", a1}});
        // Taken before the first removal, so the comparison at the end needs no fixed number of
        // master rows.
        const int spieler = anzahl(StammVerz, "Spieler");

        QVERIFY(r.SpielerEntfernen(a1));
        // Nothing is left to delete the second time, which the result reports as false.
        QVERIFY(!r.SpielerEntfernen(a1));
        QCOMPARE(register_(l.plan), QStringList({QString("%1:1").arg(a2), QString("%1:2").arg(b1)}));
        // Only A2 is left for club a after the single removal, so the count is 1, and B1 of club b
        // stays.
        QCOMPARE(r.alleEntfernen(l.a), 1);
        QCOMPARE(register_(l.plan), QStringList{QString("%1:2").arg(b1)});
        // Club c has no register rows; including it must do no harm.
        r.alleVereineEntfernen({l.a, l.b, l.c});
        QVERIFY(register_(l.plan).isEmpty());
        QCOMPARE(register_(l.plan + 1), QStringList{QString("%1:1").arg(a1)});
        QCOMPARE(anzahl(StammVerz, "Spieler"), spieler);
        QCOMPARE(anzahl(SpielplanVerz, "Bericht"), 1);
    }

    // The column names must match the QFETCH variables in quickEntry exactly.
    void quickEntry_data() {
        QTest::addColumn<bool>("mitRegister");
        QTest::addColumn<bool>("mitDaten");
        QTest::newRow("master data only") << false << false;
        QTest::newRow("master and register, no dates") << true << false;
        QTest::newRow("master and register with dates") << true << true;
    }
    void quickEntry() {
        QFETCH(bool, mitRegister);
        QFETCH(bool, mitDaten);
        TempProgramFolder tmp;
        const Liga l = liga();
        // Occupies P-7, so the lookup has one number in use, answered with the holder's name, and
        // one free number, answered with an empty string.
        testsupport::masterPlayer(l.a.StammNr, "Alt", "X", "P-7");
        QCOMPARE(Spielerregister::passnummerVergeben("P-7"), QString("Alt X"));
        QCOMPARE(Spielerregister::passnummerVergeben("P-8"), QString());

        Schnellerfassung e;
        e.Passnummer = "P-8";
        e.Name = "Neu";
        e.Vorname = "Nina";
        // Set to false so that the check on the stored row shows the flag is taken from the entry.
        e.Aktiv = false;
        e.verein = l.b;
        // In the runs without dates the three fields stay unset and must arrive in the tables as
        // null.
        if (mitDaten) {
            e.GebDat = QDate(2005, 1, 2);
            e.SpielBerPflicht = QDate(2026, 8, 1);
            e.SpielBerFreund = QDate(2026, 7, 15);
        }
        // A later master row must not be taken for the new player's number.
        const int nr = Spielerregister::StammSpeichern(e);
        testsupport::masterPlayer(l.c.StammNr, "Danach", "X");
        Spielerregister r(l.plan, "2026/2027");
        // The register row is linked to the master row through nr, so the master data must be
        // saved first.
        if (mitRegister) r.StaffelSpeichern(e, nr);

        db::Query m({{StammVerz, "Spieler"}}, "SELECT * FROM Spieler WHERE LfdNr = ?", {nr});
        m.open();
        QCOMPARE(QStringList({m.asString("Name"), m.asString("Vorname"), m.asString("Passnummer")}),
                 QStringList({"Neu", "Nina", "P-8"}));
        QCOMPARE(m.asInt("Verein"), l.b.StammNr);
        QVERIFY(!m.asBool("Aktiv"));
        // One line serves all runs: without dates the field must be null, with dates it must not
        // be.
        QCOMPARE(m.isNull("GebDat"), !mitDaten);
        QCOMPARE(m.isNull("SpielBerPflicht"), !mitDaten);
        QCOMPARE(m.isNull("SpielBerFreund"), !mitDaten);
        if (mitDaten) QCOMPARE(m.asDate("SpielBerFreund"), QDate(2026, 7, 15));

        // Saving the master data alone must leave the register empty, so there is no register row
        // to examine further.
        if (!mitRegister) {
            QVERIFY(register_(l.plan).isEmpty());
            return;
        }
        // SV Berg is the second club of the plan, hence place 2.
        QCOMPARE(register_(l.plan), QStringList{QString("%1:2").arg(nr)});
        db::Query s({{SpielplanVerz, "StSpieler"}}, "SELECT * FROM StSpieler WHERE PlanID = ?", {l.plan});
        s.open();
        QCOMPARE(s.asInt("VereinStamm"), l.b.StammNr);
        QCOMPARE(s.asString("Spielzeit"), QString("2026/2027"));
        QCOMPARE(s.isNull("GebDat"), !mitDaten);
        QCOMPARE(s.isNull("SpielBerPflicht"), !mitDaten);
        if (mitDaten) QCOMPARE(s.asDate("SpielBerPflicht"), QDate(2026, 8, 1));
        QCOMPARE(s.asInt("Einsaetze"), 0);
        QVERIFY(!s.isNull("Einsaetze"));
    }

    void clubsOfAPlan() {
        TempProgramFolder tmp;
        const Liga l = liga();
        const QVector<StammVerein> v = planVereine(l.plan);
        // A failed QCOMPARE leaves the test, so v[1] below is never read from a list that is too
        // short.
        QCOMPARE(v.size(), 3);
        QCOMPARE(v[1].Name, QString("SV Berg"));
        QCOMPARE(v[1].StammNr, l.b.StammNr);
        QCOMPARE(planSpielzeit(l.plan), QString("2026/2027"));
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in this .cpp;
// without it the program would not link.
ZELTRA_TEST_MAIN(TestRegister)
#include "tst_register.moc"
