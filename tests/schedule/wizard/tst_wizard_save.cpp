// Saving a league of the schedule wizard into the plan tables.
#include "core/competition/standings.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "schedule/wizard/wizard_save.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_main.h"

#include <QTime>

using testsupport::TempProgramFolder;

namespace {

// Club i gets number i within the league and the base number 100 + i. The two ranges do not meet
// in these tests, so a mix-up of Verein and Stamm values shows.
QVector<EVereine> clubs(int n) {
    QVector<EVereine> v;
    for (int i = 1; i <= n; ++i)
        v << EVereine{i, 100 + i, QStringLiteral("Verein %1").arg(i), 0};
    return v;
}

// The first half by the circle method, entered through the plan as the user clicks it.
void enterFirstHalf(SpielplanErfassung& p) {
    const int n = p.anzVereine();
    // An odd number of clubs gets one extra slot that stands for no club. For 5 clubs m is 6, and
    // whoever meets slot 6 has the day off.
    const int m = n % 2 ? n + 1 : n; // with a bye slot
    for (int d = 1; d <= p.erfassTage(); ++d) {
        p.tagZeigen(d);
        for (int i = 0; i < m / 2; ++i) {
            // Slot m stays fixed while the others rotate by one each day. For four clubs day 1
            // gives 1-4 and 2-3, day 2 gives 4-2 and 1-3 after the swap below, day 3 gives 3-4 and
            // 1-2, so each pair meets once.
            int a = (d - 1 + i) % (m - 1) + 1;
            int b = i == 0 ? m : (d - 1 + m - 1 - i) % (m - 1) + 1;
            if (a > n || b > n) continue;
            // Swapping on even days keeps the club in the fixed slot from playing away in every
            // game of the half.
            if (d % 2 == 0) std::swap(a, b);
            // The order matters: the first call sets the home club, the second the away club.
            p.vereinSetzen(a);
            p.vereinSetzen(b);
        }
    }
}

// A double round of four clubs with its first half entered.
SpielplanErfassung fourClubs() {
    SpielplanErfassung p;
    p.neu('S', 4);
    p.vereineSetzen(clubs(4));
    enterFirstHalf(p);
    return p;
}

// Gathers the plan and the day list into the record LigaSpeichern takes. Shift and edit mode are
// not set here, so a test that needs them fills them in afterwards. Aufsteiger and Absteiger
// differ so that swapped fields would be noticed.
LigaDaten league(const SpielplanErfassung& p, const TerminPlanung& t) {
    LigaDaten d;
    d.Bezeichnung = QStringLiteral("Kreisliga A");
    d.Spielzeit = QStringLiteral("2004/2005");
    d.Vereine = p.anzVereine();
    d.Spieltage = p.anzSpieltage();
    d.SpieleGesamt = p.spieleGesamt();
    d.ErfassteSpiele = p.erfassteSpiele();
    d.StaffelTyp = p.staffelTyp();
    d.Kontrolle = p.kontrolle();
    d.Aufsteiger = 2;
    d.Absteiger = 3;
    d.Spieldauer = 90;
    d.VereinListe = p.vereine();
    d.Plan = p.zeilen();
    d.Termine = t.zeilen();
    return d;
}

// Table and condition go into the SQL text as they are, while the values are bound to the question
// marks in the order of params.
int count(const QString& table, const QString& where, const QVariantList& params) {
    db::Query q({{SpielplanVerz, table}},
                QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2").arg(table, where), params);
    q.open();
    return q.asInt(QStringLiteral("n"));
}

// Reads the first row alone, so the condition should name a single one, such as a plan and a game
// number.
QDate dateValue(const QString& table, const QString& field, const QString& where,
                const QVariantList& params) {
    db::Query q({{SpielplanVerz, table}},
                QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(field, table, where), params);
    q.open();
    return q.asDate(field);
}

// Without a matching row the result is an invalid QVariant, which toInt() turns into 0 and
// toString() into an empty text. Where 0 is expected, a count of the rows shows that the row is
// there.
QVariant value(const QString& table, const QString& field, const QString& where, const QVariantList& params) {
    db::Query q({{SpielplanVerz, table}},
                QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(field, table, where), params);
    q.open();
    return q.eof() ? QVariant() : q.value(field);
}

} // namespace

// Each test that saves opens its own TempProgramFolder, builds a SpielplanErfassung and a
// TerminPlanung, joins them with league() and hands the result to LigaSpeichern. The plan number
// that comes back is the key for reading the tables again through count, value and dateValue, so
// the checks look at stored rows and not at objects in memory.
class TestWizardSpeichern : public QObject {
    Q_OBJECT
private slots:
    void returnNumbers_data();
    void returnNumbers();
    void completeLeagueOf18();
    void byesPerDay_data();
    void byesPerDay();
    void datesAndShift();
    void everyDayKeepsItsDateAndShiftedTime();
    void noGameWithAMissingClub_data();
    void noGameWithAMissingClub();
    void incompleteAsFreePlan();
    void editingKeepsStoredGames();
    void editingThenCrash();
    void failureWritesNothing();
};

void TestWizardSpeichern::returnNumbers_data() {
    QTest::addColumn<QChar>("typ");
    QTest::addColumn<int>("spielNr");
    QTest::addColumn<int>("rueck");
    // A double round of 18 clubs has 306 games, 153 in each half, so the return of game 1 is 1 +
    // 153 = 154. Games of the second half have no return and give 0.
    QTest::newRow("S first") << QChar('S') << 1 << 154;
    QTest::newRow("S last of half") << QChar('S') << 153 << 306;
    QTest::newRow("S second half") << QChar('S') << 154 << 0;
    // Type D is checked with 612 games, four rounds of 153. The return lies one quarter on, not
    // one half: game 153 leads to 306.
    QTest::newRow("D first quarter") << QChar('D') << 153 << 306;
    QTest::newRow("D second quarter") << QChar('D') << 154 << 0;
    QTest::newRow("E") << QChar('E') << 1 << 0;
}

void TestWizardSpeichern::returnNumbers() {
    QFETCH(QChar, typ);
    QFETCH(int, spielNr);
    QFETCH(int, rueck);
    QCOMPARE(SpielNrRueck(typ, spielNr, typ == QChar('D') ? 612 : 306), rueck);
}

void TestWizardSpeichern::completeLeagueOf18() {
    TempProgramFolder folder;
    SpielplanErfassung p;
    p.neu('S', 18);
    p.vereineSetzen(clubs(18));
    enterFirstHalf(p);
    // Only the 153 games of the first half were entered; the plan has added their returns itself.
    QCOMPARE(p.erfassteSpiele(), 306);
    TerminPlanung t;
    t.setSpielzeit(QStringLiteral("2004/2005"));
    t.aufbauen(34);
    int lastGames = 0, lastTables = 0;
    // Each call overwrites the last values, so what remains is the final progress report: all 306
    // games and 34 days times 18 clubs = 612 table rows.
    const int plan = LigaSpeichern(league(p, t), [&](int g, int r) {
        lastGames = g;
        lastTables = r;
    });
    QCOMPARE(lastGames, 306);
    QCOMPARE(lastTables, 612);
    db::Query q({{SpielplanVerz, "PlanID"}}, "SELECT * FROM PlanID WHERE IDNr = ?", {plan});
    q.open();
    QCOMPARE(q.asString("Bezeichnung"), QStringLiteral("Kreisliga A"));
    QCOMPARE(q.asInt("Spieltage"), 34);
    QCOMPARE(q.asInt("AnzSpiele"), 306);
    QCOMPARE(q.asInt("Vereine"), 18);
    QCOMPARE(q.asString("StaffelTyp"), QStringLiteral("S"));
    QCOMPARE(q.asString("PlanTyp"), QStringLiteral("S"));
    QVERIFY(q.asBool("Kontrolle"));
    QCOMPARE(q.asInt("Aufsteiger"), 2);
    QCOMPARE(q.asInt("Absteiger"), 3);
    QCOMPARE(q.asInt("Spieldauer"), 90);
    QCOMPARE(q.asInt("ErsteSpielNr"), 1);
    QCOMPARE(q.asDate("Erstellt"), QDate::currentDate());
    // Also shows that the lookups by game number below have rows to find, since a missing row
    // would read as 0 as well.
    QCOMPARE(count("Spielplan", "PlanID = ?", {plan}), 306);
    QCOMPARE(value("Spielplan", "SpielNrRueck", "PlanID = ? AND SpielNr = 1", {plan}).toInt(), 154);
    QCOMPARE(value("Spielplan", "SpielNrRueck", "PlanID = ? AND SpielNr = 154", {plan}).toInt(), 0);
    // Goals of a game not yet played are stored as -1, because 0 would be a real score.
    QCOMPARE(value("Spielplan", "ToreV1", "PlanID = ? AND SpielNr = 7", {plan}).toInt(), -1);
    QCOMPARE(value("Spielplan", "ToreHzV2", "PlanID = ? AND SpielNr = 7", {plan}).toInt(), -1);
    // Game 154 is the return of game 1: home and away swapped, 17 days later.
    QCOMPARE(value("Spielplan", "Verein1", "PlanID = ? AND SpielNr = 1", {plan}).toInt(),
             value("Spielplan", "Verein2", "PlanID = ? AND SpielNr = 154", {plan}).toInt());
    QCOMPARE(value("Spielplan", "Verein2Stamm", "PlanID = ? AND SpielNr = 1", {plan}).toInt(),
             value("Spielplan", "Verein1Stamm", "PlanID = ? AND SpielNr = 154", {plan}).toInt());
    QCOMPARE(value("Spielplan", "Spieltag", "PlanID = ? AND SpielNr = 154", {plan}).toInt(), 18);
    QCOMPARE(count("Termine", "PlanID = ?", {plan}), 34);
    QCOMPARE(value("Termine", "Bezeichnung", "PlanID = ? AND Spieltag = 34", {plan}).toString(),
             QStringLiteral("34. Spieltag"));
    QCOMPARE(value("Termine", "Typ", "PlanID = ? AND Spieltag = 1", {plan}).toString(), QStringLiteral("S"));
    QCOMPARE(count("StVereine", "PlanID = ?", {plan}), 18);
    QCOMPARE(value("StVereine", "Name", "PlanID = ? AND StaffNr = 18", {plan}).toString(),
             QStringLiteral("Verein 18"));
    QCOMPARE(value("StVereine", "StammNr", "PlanID = ? AND StaffNr = 18", {plan}).toInt(), 118);
    QCOMPARE(count("Tabellen", "PlanID = ?", {plan}), 612);
    // Before any result the tables of all days are filled in advance, with each club placed by its
    // own number and no games counted.
    QCOMPARE(count("Tabellen", "PlanID = ? AND Platz = Verein AND GSpiele = 0 AND PlatzVor = 0", {plan}),
             612);
    // With an even number of clubs nobody has a day off, and the field stays NULL rather than
    // empty.
    QCOMPARE(count("Termine", "PlanID = ? AND spielfrei IS NOT NULL", {plan}), 0);
}

void TestWizardSpeichern::byesPerDay_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("mitFrei");
    // Five clubs play a double round on 10 days with two games each, so one club is free on every
    // day. Six clubs leave none free.
    QTest::newRow("5 clubs") << 5 << 10;
    QTest::newRow("6 clubs") << 6 << 0;
}

void TestWizardSpeichern::byesPerDay() {
    QFETCH(int, n);
    QFETCH(int, mitFrei);
    TempProgramFolder folder;
    SpielplanErfassung p;
    p.neu('S', n);
    p.vereineSetzen(clubs(n));
    enterFirstHalf(p);
    // The pairs skipped for the free slot must not count as missing games, or the plan would look
    // incomplete.
    QCOMPARE(p.erfassteSpiele(), p.spieleGesamt());
    TerminPlanung t;
    t.aufbauen(p.anzSpieltage());
    const int plan = LigaSpeichern(league(p, t));
    QCOMPARE(count("Termine", "PlanID = ? AND spielfrei IS NOT NULL", {plan}), mitFrei);
    if (mitFrei) {
        // The club missing from the games of day 3 is named.
        db::Query q({{SpielplanVerz, "Spielplan"}},
                    "SELECT Verein1, Verein2 FROM Spielplan WHERE PlanID = ? AND Spieltag = 3", {plan});
        q.open();
        // The free club is worked out from the stored games. On day 3 these are 4-2 and 5-1, so
        // club 3 is left and "Verein 3" must stand in the day's row.
        QSet<int> spielen;
        for (; !q.eof(); q.next())
            spielen << q.asInt("Verein1") << q.asInt("Verein2");
        int frei = 0;
        for (int i = 1; i <= n; ++i)
            if (!spielen.contains(i)) frei = i;
        QCOMPARE(value("Termine", "spielfrei", "PlanID = ? AND Spieltag = 3", {plan}).toString(),
                 QStringLiteral("Verein %1").arg(frei));
    }
}

void TestWizardSpeichern::datesAndShift() {
    TempProgramFolder folder;
    const SpielplanErfassung p = fourClubs();
    TerminPlanung t;
    t.setSpielzeit(QStringLiteral("2004/2005"));
    t.aufbauen(6);
    // Only day 1 gets a date and a time; the other five stay empty for the check of undated days.
    t.zeilen()[0].datum = QDate(2004, 8, 14);
    t.zeilen()[0].zeit = QStringLiteral("13:00");
    LigaDaten d = league(p, t);
    // The shift is in minutes and is applied while saving: 13:00 plus 120 becomes 15:00 in the
    // games and in the day's row alike.
    d.Verschiebung = 120;
    const int plan = LigaSpeichern(d);
    QCOMPARE(dateValue("Spielplan", "Datum", "PlanID = ? AND SpielNr = 1", {plan}), QDate(2004, 8, 14));
    // Game 2 is the other game of day 1, so the date has to reach every game of the day and not
    // just the first.
    QCOMPARE(dateValue("Spielplan", "DatumAngesetzt", "PlanID = ? AND SpielNr = 2", {plan}),
             QDate(2004, 8, 14));
    QCOMPARE(value("Spielplan", "Zeit", "PlanID = ? AND SpielNr = 1", {plan}).toString(),
             QStringLiteral("15:00"));
    QCOMPARE(value("Termine", "Zeit", "PlanID = ? AND Spieltag = 1", {plan}).toString(),
             QStringLiteral("15:00"));
    // A day without date: the games hold the date value 0, the day's row no date.
    db::Query q({{SpielplanVerz, "Spielplan"}},
                "SELECT Datum FROM Spielplan WHERE PlanID = ? AND Spieltag = 2", {plan});
    q.open();
    // Read as a number, since the point is the stored 0 and not the date it would turn into.
    QCOMPARE(q.asDouble("Datum"), 0.0);
    QCOMPARE(count("Termine", "PlanID = ? AND Spieltag = 2 AND Datum IS NULL", {plan}), 1);
    QCOMPARE(dateValue("Termine", "Datum", "PlanID = ? AND Spieltag = 1", {plan}), QDate(2004, 8, 14));
}

// Every match day, the last one included, gives its games and its day row its own date and its
// kick-off moved by the shift.
void TestWizardSpeichern::everyDayKeepsItsDateAndShiftedTime() {
    TempProgramFolder folder;
    const SpielplanErfassung p = fourClubs();
    TerminPlanung t;
    t.setSpielzeit(QStringLiteral("2004/2005"));
    t.aufbauen(6);
    // Every day gets its own date and time, 14 August 10:30 up to 18 September 15:30, so a value
    // taken from a neighbouring day cannot pass.
    for (int k = 0; k < 6; ++k) {
        t.zeilen()[k].datum = QDate(2004, 8, 14).addDays(7 * k);
        t.zeilen()[k].zeit = QStringLiteral("1%1:30").arg(k);
    }
    LigaDaten d = league(p, t);
    // A negative shift moves the times earlier: 10:30 becomes 09:00 on day 1, 15:30 becomes 14:00
    // on day 6.
    d.Verschiebung = -90;
    const int plan = LigaSpeichern(d);
    for (int tag = 1; tag <= 6; ++tag) {
        const QDate datum = QDate(2004, 8, 14).addDays(7 * (tag - 1));
        const QString erwartet = QTime(10 + tag - 1, 30).addSecs(-90 * 60).toString("HH:mm");
        // Four clubs play two games a day. The count also makes sure that the loop below has rows
        // to compare.
        QCOMPARE(count("Spielplan", "PlanID = ? AND Spieltag = ?", {plan, tag}), 2);
        db::Query q({{SpielplanVerz, "Spielplan"}},
                    "SELECT Datum, DatumAngesetzt, Zeit FROM Spielplan WHERE PlanID = ? AND Spieltag = ?",
                    {plan, tag});
        q.open();
        for (; !q.eof(); q.next()) {
            QCOMPARE(q.asDate("Datum"), datum);
            QCOMPARE(q.asDate("DatumAngesetzt"), datum);
            QCOMPARE(q.asString("Zeit"), erwartet);
        }
        QCOMPARE(dateValue("Termine", "Datum", "PlanID = ? AND Spieltag = ?", {plan, tag}), datum);
        QCOMPARE(value("Termine", "Zeit", "PlanID = ? AND Spieltag = ?", {plan, tag}).toString(), erwartet);
    }
}

// A slot whose home or away club is missing is left out, on the first and on the last day, in a
// new plan and in an edited one: no game is stored with club 0.
void TestWizardSpeichern::noGameWithAMissingClub_data() {
    QTest::addColumn<bool>("bearbeiten");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("heimFehlt");
    QTest::newRow("new plan, first day, home missing") << false << 1 << true;
    QTest::newRow("new plan, last day, away missing") << false << 6 << false;
    QTest::newRow("edited plan, first day, away missing") << true << 1 << false;
    QTest::newRow("edited plan, last day, home missing") << true << 6 << true;
}

void TestWizardSpeichern::noGameWithAMissingClub() {
    QFETCH(bool, bearbeiten);
    QFETCH(int, tag);
    QFETCH(bool, heimFehlt);
    TempProgramFolder folder;
    const SpielplanErfassung p = fourClubs();
    TerminPlanung t;
    t.aufbauen(6);
    LigaDaten d = league(p, t);
    // Four clubs in a double round give 12 games; the later count of 11 rests on this.
    QCOMPARE(d.Plan.size(), 12);
    int i = 0;
    // Stops at the first game of the wanted day. The day must occur in the plan, as the loop has
    // no other end.
    while (d.Plan[i].Spieltag != tag)
        ++i;
    // The reference points into d.Plan, so the list must not grow or shrink while z is in use.
    PlanZeile& z = d.Plan[i];
    int plan = 0;
    // The edited case needs a stored plan first. It is saved complete, and then the row of the
    // chosen game is deleted, so that the second save meets a game that has no stored row.
    if (bearbeiten) {
        // A stored league whose game is gone comes back in the editor with one club missing.
        plan = LigaSpeichern(d);
        db::execSql({{SpielplanVerz, "Spielplan"}}, "DELETE FROM Spielplan WHERE PlanID = ? AND SpielNr = ?",
                    {plan, z.SpielNr});
        d.Bearbeiten = true;
        d.BearbeitPlanID = plan;
    }
    (heimFehlt ? z.Verein1 : z.Verein2) = 0;
    (heimFehlt ? z.Stamm1 : z.Stamm2) = 0;
    (heimFehlt ? z.Name1 : z.Name2).clear();
    // An edited plan must keep its number, whereas a new one is given its number here.
    const int gespeichert = LigaSpeichern(d);
    if (bearbeiten)
        QCOMPARE(gespeichert, plan);
    else
        plan = gespeichert;
    QCOMPARE(count("Spielplan", "PlanID = ?", {plan}), 11);
    // COALESCE turns NULL into 0, so a club left out either way is found, in the league number and
    // in the base number.
    QCOMPARE(count("Spielplan",
                   "PlanID = ? AND (COALESCE(Verein1, 0) <= 0 OR COALESCE(Verein2, 0) <= 0 OR "
                   "COALESCE(Verein1Stamm, 0) <= 0 OR COALESCE(Verein2Stamm, 0) <= 0)",
                   {plan}),
             0);
    // The day's other game is still stored; only the slot with the missing club is left out.
    QCOMPARE(count("Spielplan", "PlanID = ? AND Spieltag = ?", {plan, tag}), 1);
}

void TestWizardSpeichern::incompleteAsFreePlan() {
    TempProgramFolder folder;
    SpielplanErfassung p;
    p.neu('S', 4);
    p.vereineSetzen(clubs(4));
    p.tagZeigen(1);
    p.vereinSetzen(1);
    p.vereinSetzen(2);
    p.spieltagVor();
    // On day 2 the first slot is game 3 of the full plan, since day 1 holds games 1 and 2.
    p.vereinSetzen(3);
    p.vereinSetzen(1);
    // Turns the unfinished double round into type E with the check switched off, before league()
    // copies both values.
    p.alsFreienPlan();
    TerminPlanung t;
    t.aufbauen(6);
    LigaDaten d = league(p, t);
    QCOMPARE(d.StaffelTyp, QChar('E'));
    QVERIFY(!d.Kontrolle);
    const int plan = LigaSpeichern(d);
    // Two games were entered and the plan added their returns, which makes four. The other eight
    // slots are left out.
    QCOMPARE(count("Spielplan", "PlanID = ?", {plan}), 4);
    // A free plan has no pairing of first and return games, so the returns are stored as games in
    // their own right.
    QCOMPARE(count("Spielplan", "PlanID = ? AND SpielNrRueck = 0", {plan}), 4);
    // The numbers are closed up: games 1, 3, 7 and 9 become 1 to 4.
    QCOMPARE(count("Spielplan", "PlanID = ? AND SpielNr BETWEEN 1 AND 4", {plan}), 4);
    QCOMPARE(value("PlanID", "StaffelTyp", "IDNr = ?", {plan}).toString(), QStringLiteral("E"));
    QCOMPARE(value("PlanID", "Kontrolle", "IDNr = ?", {plan}).toInt(), 0);
    // Game 3 (day 2, 3 - 1) became number 2; its return (game 9) number 4.
    QCOMPARE(value("Spielplan", "Verein1", "PlanID = ? AND SpielNr = 2", {plan}).toInt(), 3);
    QCOMPARE(value("Spielplan", "Spieltag", "PlanID = ? AND SpielNr = 4", {plan}).toInt(), 5);
}

void TestWizardSpeichern::editingKeepsStoredGames() {
    TempProgramFolder folder;
    SpielplanErfassung p;
    p.neu('E', 4);
    p.vereineSetzen(clubs(4));
    p.tagZeigen(1);
    p.vereinSetzen(1);
    p.vereinSetzen(2);
    p.vereinSetzen(3);
    p.vereinSetzen(4);
    TerminPlanung t;
    t.aufbauen(1);
    const int plan = LigaSpeichern(league(p, t));
    // Puts a 2:1 into the stored row behind the back of p, whose rows know nothing of it. If
    // saving wrote the game anew, the score would be lost.
    db::execSql({{SpielplanVerz, "Spielplan"}},
                "UPDATE Spielplan SET ToreV1 = 2, ToreV2 = 1 WHERE PlanID = ? AND SpielNr = 1", {plan});
    // Game 2 removed, a new game 3 on day 1.
    QVector<PlanZeile> rows = p.zeilen();
    // Marks the game as played, as its stored score now says.
    rows[0].gespielt = true;
    rows.remove(1);
    // The fields run game number, names, league numbers, base numbers, day, played. Number 2 stays
    // unused after the removal, and 3 must be kept as it is.
    rows << PlanZeile{3, "4", "1", 4, 1, 104, 101, 1, false};
    LigaDaten d = league(p, t);
    d.Plan = rows;
    d.StaffelTyp = 'E';
    d.Kontrolle = false;
    d.Bearbeiten = true;
    d.BearbeitPlanID = plan;
    d.Bezeichnung = QStringLiteral("Kreisliga B");
    // Saving in edit mode returns the number of the plan it was given and adds no second row to
    // PlanID.
    QCOMPARE(LigaSpeichern(d), plan);
    QCOMPARE(count("PlanID", "1 = 1", {}), 1);
    QCOMPARE(value("PlanID", "Bezeichnung", "IDNr = ?", {plan}).toString(), QStringLiteral("Kreisliga B"));
    QCOMPARE(count("Spielplan", "PlanID = ?", {plan}), 2);
    QCOMPARE(value("Spielplan", "ToreV1", "PlanID = ? AND SpielNr = 1", {plan}).toInt(), 2);
    QCOMPARE(value("Spielplan", "Verein1", "PlanID = ? AND SpielNr = 3", {plan}).toInt(), 4);
    // Clubs, days and table rows still number 4, 1 and 4, so the second save replaces them and
    // does not add to them.
    QCOMPARE(count("StVereine", "PlanID = ?", {plan}), 4);
    QCOMPARE(count("Termine", "PlanID = ?", {plan}), 1);
    QCOMPARE(count("Tabellen", "PlanID = ?", {plan}), 4);
}

void TestWizardSpeichern::editingThenCrash() {
    TempProgramFolder folder;
    SpielplanErfassung p;
    p.neu('E', 4);
    p.vereineSetzen(clubs(4));
    p.tagZeigen(1);
    p.vereinSetzen(1);
    p.vereinSetzen(2);
    TerminPlanung t;
    t.aufbauen(1);
    const int plan = LigaSpeichern(league(p, t));
    // (0, 0) means that no calculation is noted for the plan, as after this first save without
    // results.
    QCOMPARE(vorgemerkteBerechnung(plan), qMakePair(0, 0));
    db::execSql(
        {{SpielplanVerz, "Spielplan"}},
        "UPDATE Spielplan SET ToreV1 = 2, ToreV2 = 1, PktV1 = 3, PktV2 = 0 WHERE PlanID = ? AND SpielNr = 1",
        {plan});
    QVector<PlanZeile> rows = p.zeilen();
    rows[0].gespielt = true;
    LigaDaten d = league(p, t);
    d.Plan = rows;
    d.StaffelTyp = 'E';
    d.Kontrolle = false;
    d.Bearbeiten = true;
    d.BearbeitPlanID = plan;
    // Saved with empty standings rows; the program dies before they are computed.
    QCOMPARE(LigaSpeichern(d), plan);
    // The edited save with a played game leaves a note for day 1, the only day here. The note is
    // stored, so it outlives the end of the program.
    QCOMPARE(vorgemerkteBerechnung(plan), qMakePair(1, 1));
    // Catches up on the noted plans and names them. The note must be gone afterwards, or the same
    // work would be done again.
    QCOMPARE(vorgemerkteNachholen(), QList<int>{plan});
    QCOMPARE(vorgemerkteBerechnung(plan), qMakePair(0, 0));
    // The 3 points come from PktV1 of the stored game, so the table was really computed and not
    // just the note cleared.
    QCOMPARE(value("Tabellen", "GPlus", "PlanID = ? AND Spieltag = 1 AND Verein = 1", {plan}).toInt(), 3);
}

void TestWizardSpeichern::failureWritesNothing() {
    TempProgramFolder folder;
    SpielplanErfassung p;
    p.neu('E', 4);
    p.vereineSetzen(clubs(4));
    TerminPlanung t;
    t.aufbauen(1);
    LigaDaten d = league(p, t);
    // The second game cannot be stored (a club number beyond its field): the plan row, the day
    // and the first game written before it go again.
    d.Plan = {PlanZeile{1, "1", "2", 1, 2, 101, 102, 1, false},
              PlanZeile{2, "3", "4", 3, 40000, 103, 104, 1, false}};
    QVERIFY_THROWS_EXCEPTION(db::Error, LigaSpeichern(d));
    // The condition 1 = 1 counts the whole table. That works because the folder belongs to this
    // test alone and no other plan was saved in it.
    QCOMPARE(count("PlanID", "1 = 1", {}), 0);
    QCOMPARE(count("Termine", "1 = 1", {}), 0);
    QCOMPARE(count("Spielplan", "1 = 1", {}), 0);
}

ZELTRA_TEST_MAIN(TestWizardSpeichern)
#include "tst_wizard_save.moc"
