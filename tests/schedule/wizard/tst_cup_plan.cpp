// The cup of the schedule wizard without its window: the round layout, the combinations of a
// round, the sorted participant list and the rows the cup save writes.
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "schedule/wizard/cup_plan.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

using testsupport::TempProgramFolder;

namespace {

// The expected layouts are compared as text, one string a round, in the order
// name;clubs;games;byes;clubs left. In "1. Pokalrunde;20;4;12;16" the 20 clubs make 4 games (8
// clubs) and 12 byes, and 4 winners plus 12 byes leave 16.
QStringList zeilen(const QVector<PokalRunde>& r) {
    QStringList l;
    for (const PokalRunde& x : r)
        l << x.zeile();
    return l;
}

// The rounds from 16 clubs down, shared by the layouts that reach exactly 16. They add up to 8 + 4
// + 2 + 1 = 15 games.
const QStringList kAbAchtel{"Achtelfinale;16;8;0;8", "Viertelfinale;8;4;0;4", "Halbfinale;4;2;0;2",
                            "Endspiel;2;1;0;1"};

} // namespace

// Works on the plain data functions first (layout, combinations, participant list) and then on
// PokalSpeichern with real tables. The round functions are checked on whole layouts, because a
// change in one round shifts the club counts of the rounds after it.
class TestWizardPokal : public QObject {
    Q_OBJECT
private slots:
    void standardLayout_data();
    void standardLayout();
    void combinationRebuildsLaterRounds_data();
    void combinationRebuildsLaterRounds();
    void combinationsOfARound();
    void participantsSortedAndDuplicates();
    void cupSaved();
    void failedCupSaveWritesNothing();
};

// The first round brings the number of clubs down to the next lower power of two, and from there
// on nobody has a bye. With 999 clubs that is 512: 999 - 512 = 487 games, 999 - 974 = 25 byes.
// Rounds of 16, 8, 4 and 2 clubs carry fixed names, other rounds are numbered by their place.
void TestWizardPokal::standardLayout_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("runden");
    QTest::addColumn<int>("spiele");
    QTest::newRow("3") << 3 << QStringList{"1. Pokalrunde;3;1;1;2", "Endspiel;2;1;0;1"} << 2;
    QTest::newRow("16") << 16 << kAbAchtel << 15;
    QTest::newRow("20") << 20 << (QStringList{"1. Pokalrunde;20;4;12;16"} + kAbAchtel) << 19;
    QTest::newRow("64") << 64
                        << (QStringList{"1. Pokalrunde;64;32;0;32", "2. Pokalrunde;32;16;0;16"} + kAbAchtel)
                        << 63;
    QTest::newRow("999") << 999
                         << (QStringList{"1. Pokalrunde;999;487;25;512", "2. Pokalrunde;512;256;0;256",
                                         "3. Pokalrunde;256;128;0;128", "4. Pokalrunde;128;64;0;64",
                                         "5. Pokalrunde;64;32;0;32", "6. Pokalrunde;32;16;0;16"} +
                             kAbAchtel)
                         << 998;
    QTest::newRow("5") << 5 << QStringList{"1. Pokalrunde;5;1;3;4", "Halbfinale;4;2;0;2", "Endspiel;2;1;0;1"}
                       << 4;
}

// The sum of the games is checked apart from the texts, so a wrong expected layout in the table
// would show up as well.
void TestWizardPokal::standardLayout() {
    QFETCH(int, n);
    QFETCH(QStringList, runden);
    QFETCH(int, spiele);
    const QVector<PokalRunde> r = PokalStandardLayout(n);
    QCOMPARE(zeilen(r), runden);
    int g = 0;
    for (const PokalRunde& x : r)
        g += x.spiele;
    QCOMPARE(g, spiele); // a knockout needs one game fewer than it has clubs
}

// The column runde is an index from 0. The chosen round takes the given number of games, and the
// rounds behind it are laid out anew from the clubs it leaves: 20 clubs with 2 games leave 18, and
// the next round needs 2 games to reach 16.
void TestWizardPokal::combinationRebuildsLaterRounds_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("runde");
    QTest::addColumn<int>("spiele");
    QTest::addColumn<QStringList>("runden");
    QTest::newRow("20, 2 games first")
        << 20 << 0 << 2 << (QStringList{"1. Pokalrunde;20;2;16;18", "2. Pokalrunde;18;2;14;16"} + kAbAchtel);
    // Ten games leave 10 clubs, so the round of 16 clubs drops out and the next round goes
    // straight for 8: 2 games and 6 byes.
    QTest::newRow("20, all play first")
        << 20 << 0 << 10
        << QStringList{"1. Pokalrunde;20;10;0;10", "2. Pokalrunde;10;2;6;8", "Viertelfinale;8;4;0;4",
                       "Halbfinale;4;2;0;2", "Endspiel;2;1;0;1"};
    // A round is named by its number of clubs, not by what it replaces: 8 clubs with one game
    // leave 7, which is no fixed size, so the third round becomes "3. Pokalrunde" and then leads
    // to the semi-final.
    QTest::newRow("16, later round keeps earlier")
        << 16 << 1 << 1
        << QStringList{"Achtelfinale;16;8;0;8", "Viertelfinale;8;1;6;7", "3. Pokalrunde;7;3;1;4",
                       "Halbfinale;4;2;0;2", "Endspiel;2;1;0;1"};
}

void TestWizardPokal::combinationRebuildsLaterRounds() {
    QFETCH(int, n);
    QFETCH(int, runde);
    QFETCH(int, spiele);
    QFETCH(QStringList, runden);
    QVector<PokalRunde> r = PokalStandardLayout(n);
    QVERIFY(PokalKombinationWaehlen(r, runde, spiele));
    QCOMPARE(zeilen(r), runden);
}

// A round of 7 clubs allows 1 to 3 games, as 7 div 2 = 3. There is no entry for 0 games, which
// would leave the number of clubs unchanged.
void TestWizardPokal::combinationsOfARound() {
    QCOMPARE(PokalKombinationen(7), (QVector<int>{1, 2, 3}));
    QVector<PokalRunde> r = PokalStandardLayout(3);
    const QVector<PokalRunde> vorher = r;
    // The final (2 clubs) and a game count outside 1 .. c div 2 change nothing.
    QVERIFY(!PokalKombinationWaehlen(r, 1, 1));
    QVERIFY(!PokalKombinationWaehlen(r, 0, 2));
    QVERIFY(!PokalKombinationWaehlen(r, 0, 0));
    // The call works on the vector in place, so a refusal must be decided before any round is
    // altered.
    QCOMPARE(r, vorher);
}

// hinzufuegen returns the index at which the entry was put, which a caller can use to select it.
// Case does not count in the order: "adler" goes before "Dynamo", although a plain comparison of
// character codes would put it behind.
void TestWizardPokal::participantsSortedAndDuplicates() {
    TeilnehmerListe l;
    QCOMPARE(l.hinzufuegen("Dynamo", 4), 0);
    QCOMPARE(l.hinzufuegen("adler", 1), 0);
    QCOMPARE(l.hinzufuegen("Ölsen", 7), 2);
    QCOMPARE(l.hinzufuegen("Borussia", 2), 1);
    QStringList namen;
    for (const PokalTeilnehmer& t : l.eintraege())
        namen << t.name;
    QCOMPARE(namen, (QStringList{"adler", "Borussia", "Dynamo", "Ölsen"}));
    // An entry is recognised by club number and name together; a match in one of the two is not
    // enough.
    QVERIFY(l.vorhanden(4, "Dynamo"));
    QVERIFY(!l.vorhanden(4, "Dynamo II")); // the same club under another name is another participant
    QVERIFY(!l.vorhanden(5, "Dynamo"));
    l.entfernen(0);
    QCOMPARE(l.eintraege().first().name, QStringLiteral("Borussia"));
}

void TestWizardPokal::cupSaved() {
    TempProgramFolder folder;
    PokalDaten d;
    d.Bezeichnung = "Kreispokal";
    d.Spielzeit = "2004/2005";
    d.Spieldauer = 90;
    // Three clubs give two rounds of one game each, which is where the 2 for Spieltage and
    // AnzSpiele below comes from.
    d.Runden = PokalStandardLayout(3);
    d.Teilnehmer = {{"Adler", 11}, {"Borussia", 12}, {"Concordia", 13}};
    // The final is left without date and time on purpose, to see how an open date is stored in
    // Spielplan and in Termine.
    d.Termine = {{"1. Pokalrunde", QDate(2004, 8, 14), "15:00"}, {"Endspiel", QDate(), QString()}};
    int zuletzt = 0;
    const int plan = PokalSpeichern(d, [&](int n) { zuletzt = n; });
    QCOMPARE(zuletzt, 2);

    db::Query p({{SpielplanVerz, "PlanID"}}, "SELECT * FROM PlanID WHERE IDNr = ?", {plan});
    p.open();
    QCOMPARE(p.recordCount(), 1);
    QCOMPARE(p.asString("Bezeichnung"), QStringLiteral("Kreispokal"));
    QCOMPARE(p.asInt("Vereine"), 3);
    QCOMPARE(p.asInt("Spieltage"), 2);
    QCOMPARE(p.asInt("AnzSpiele"), 2);
    QCOMPARE(p.asString("PlanTyp"), QStringLiteral("P"));
    QCOMPARE(p.asString("StaffelTyp"), QStringLiteral("0"));
    QVERIFY(p.asBool("Kontrolle") && p.asBool("Dreipunkte") && p.asBool("Tordifferenz"));
    QCOMPARE(p.asInt("Spieldauer"), 90);
    QCOMPARE(p.asInt("ErsteSpielNr"), 1);
    QCOMPARE(p.asDate("Erstellt"), QDate::currentDate());

    db::Query s({{SpielplanVerz, "Spielplan"}}, "SELECT * FROM Spielplan WHERE PlanID = ? ORDER BY SpielNr",
                {plan});
    s.open();
    QCOMPARE(s.recordCount(), 2);
    QCOMPARE(s.asInt("SpielNr"), 1);
    QCOMPARE(s.asInt("Spieltag"), 1);
    // The games are stored before any pairing is known: club numbers 0 and goals -1 hold the
    // place.
    QCOMPARE(s.asInt("Verein1"), 0);
    QCOMPARE(s.asInt("Verein2Stamm"), 0);
    QCOMPARE(s.asInt("ToreV1"), -1);
    QCOMPARE(s.asInt("ToreHzV2"), -1);
    QCOMPARE(s.asDate("Datum"), QDate(2004, 8, 14));
    QCOMPARE(s.asDate("DatumAngesetzt"), QDate(2004, 8, 14));
    QCOMPARE(s.asString("Zeit"), QStringLiteral("15:00"));
    s.next();
    QCOMPARE(s.asInt("SpielNr"), 2);
    QCOMPARE(s.asInt("Spieltag"), 2);
    QCOMPARE(s.value("Datum").toInt(), 0); // no date: the value 0
    QVERIFY(s.asString("Zeit").isEmpty());

    db::Query v({{SpielplanVerz, "StVereine"}}, "SELECT * FROM StVereine WHERE PlanID = ? ORDER BY StaffNr",
                {plan});
    v.open();
    QCOMPARE(v.recordCount(), 3);
    v.last();
    QCOMPARE(v.asInt("StaffNr"), 3);
    QCOMPARE(v.asInt("StammNr"), 13);
    QCOMPARE(v.asString("Name"), QStringLiteral("Concordia"));

    db::Query t({{SpielplanVerz, "Termine"}}, "SELECT * FROM Termine WHERE PlanID = ? ORDER BY Spieltag",
                {plan});
    t.open();
    QCOMPARE(t.recordCount(), 2);
    QCOMPARE(t.asString("Typ"), QStringLiteral("P"));
    QCOMPARE(t.asString("Bezeichnung"), QStringLiteral("1. Pokalrunde"));
    QCOMPARE(t.asDate("Datum"), QDate(2004, 8, 14));
    t.next();
    QCOMPARE(t.asString("Bezeichnung"), QStringLiteral("Endspiel"));
    // An open date is NULL here, while the game row of the same round holds the value 0. Code
    // reading both tables has to deal with both forms.
    QVERIFY(t.isNull("Datum"));

    db::Query tab({{SpielplanVerz, "Tabellen"}}, "SELECT COUNT(*) AS n FROM Tabellen WHERE PlanID = ?",
                  {plan});
    tab.open();
    QCOMPARE(tab.asInt("n"), 0); // a cup has no standings
}

// An exception out of the progress callback has to leave PokalSpeichern and take back what was
// written, in each of the four tables, or half a cup would stay behind.
void TestWizardPokal::failedCupSaveWritesNothing() {
    TempProgramFolder folder;
    PokalDaten d;
    d.Bezeichnung = "Kreispokal";
    d.Spielzeit = "2004/2005";
    d.Runden = PokalStandardLayout(4);
    d.Teilnehmer = {{"Adler", 11}, {"Borussia", 12}, {"Concordia", 13}, {"Dynamo", 14}};
    QVERIFY_THROWS_EXCEPTION(std::exception, PokalSpeichern(d, [](int n) {
                                 if (n == 2) throw std::runtime_error("Abbruch");
                             }));
    for (const char* t : {"PlanID", "Spielplan", "StVereine", "Termine"}) {
        // A table name cannot be bound as a parameter, so it is put into the text; the names come
        // from the fixed list above.
        db::Query q({{SpielplanVerz, t}}, QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(t));
        q.open();
        QCOMPARE(q.asInt("n"), 0);
    }
}

// The class with Q_OBJECT is declared in this source file, so the output of moc has to be included
// after it.
ZELTRA_TEST_MAIN(TestWizardPokal)
#include "tst_cup_plan.moc"
