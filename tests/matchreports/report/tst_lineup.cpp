/*
 * Checks how the line-up of a match report is saved, loaded, carried over from the previous day
 * and deleted. Tests that touch the database open a TempProgramFolder first, build their data in
 * it, and choose a match and side through a BerichtKontext. They fill an Aufstellung by hand and
 * pass it to aufstellungSpeichern. The outcome is then read back with plain SQL on the Bericht
 * table, or with aufstellungLaden where the loaded form matters. Saving also changes the
 * Aufstellung passed in, so some checks look at that object after the call.
 */
#include "core/globals.h"
#include "matchreports/report/lineup_logic.h"
#include "platform/db/sql.h"
#include "tests/support/league_builder.h"
#include "tests/support/master_data.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_main.h"

using namespace bericht;
using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;

namespace {

// Carries what liga() built. stamm is in club order counted from 0, so stamm[0] is the master
// number of club 1. liste covers both match days, and its index is what kontext() takes as zeile.
struct Liga {
    int plan = 0;
    QList<int> stamm;
    QVector<SpielZeile> liste;
    QList<int> heim, gast; // register players of clubs 1 and 2
};

// Day 1: 1-2 (2:1), 3-4; day 2: 3-1, 2-4; two players in each register of clubs 1 and 2.
Liga liga() {
    // Needs an open TempProgramFolder in the calling test, since the plan, clubs and players are
    // written as real data. build() comes first because the players are registered under the plan
    // number it returns.
    Liga l;
    LeagueBuilder b(4);
    b.season("2025/2026")
        .result(1, 1, 2, "2:1")
        .result(1, 3, 4, "0:0")
        .result(2, 3, 1, "1:1")
        .result(2, 2, 4, "0:3");
    l.plan = b.build();
    l.stamm = b.masterNumbers();
    // Berg has no first name, so his display name is "Berg" without a comma, while the other
    // becomes "Adler, Jan". Tests rely on this order: heim[0] is Adler and heim[1] is Berg.
    l.heim << testsupport::registerPlayer(l.plan, 1, l.stamm[0], "Adler", "Jan")
           << testsupport::registerPlayer(l.plan, 1, l.stamm[0], "Berg", "");
    l.gast << testsupport::registerPlayer(l.plan, 2, l.stamm[1], "Czech", "Ole")
           << testsupport::registerPlayer(l.plan, 2, l.stamm[1], "Dorn", "Max");
    // With 0 as the last argument the list holds the matches of both days. Index 0 is match 1-2
    // and index 1 is match 3-4.
    l.liste = spielListe(l.plan, QLatin1Char('S'), 0);
    return l;
}

// Selects one side of one match: heim is true for the home club and false for the away club. zeile
// must be a valid index of l.liste, as it is not checked here.
BerichtKontext kontext(const Liga& l, int zeile, bool heim) {
    BerichtKontext k;
    k.planId = l.plan;
    k.plan = planLesen(l.plan);
    k.spiel = l.liste[zeile];
    k.heimGewaehlt = heim;
    return k;
}

// Fills only number, name and the played mark. All other fields keep their defaults, so a test
// sets just the values it is about.
AufstellungsZeile spieler(int nr, const QString& name) {
    AufstellungsZeile z;
    z.SpielerNr = nr;
    z.Name = name;
    z.Eingesetzt = true;
    return z;
}

// "SpielerNr HeimAusw VereinStamm VereinStaff Spielzeit" of the report rows of a match.
QStringList zeilen(int plan, int spielNr) {
    // Home and away rows both count their positions from the start of their own line-up, so
    // BerichtLfdNr alone does not give a fixed order. SpielerNr breaks the tie and keeps the
    // expected lists stable.
    db::Query q({{SpielplanVerz, "Bericht"}},
                "SELECT * FROM Bericht WHERE PlanID = ? AND SpielNr = ? ORDER BY BerichtLfdNr, SpielerNr",
                {plan, spielNr});
    q.open();
    QStringList out;
    // A null Spielzeit is shown as "-", which keeps it apart from an empty text.
    for (; !q.eof(); q.next())
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(q.asInt("SpielerNr"))
                   .arg(q.asString("HeimAusw"))
                   .arg(q.asInt("VereinStamm"))
                   .arg(q.asInt("VereinStaff"))
                   .arg(q.isNull("Spielzeit") ? QStringLiteral("-") : q.asString("Spielzeit"));
    return out;
}

// The table name is put into the SQL text because a placeholder can bind only a value, so callers
// must pass a fixed table name. COUNT(*) yields one row even when nothing matches, hence no eof()
// check.
int anzahl(const QString& table, int plan) {
    db::Query q({{SpielplanVerz, table}},
                QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE PlanID = ?").arg(table), {plan});
    q.open();
    return q.asInt("n");
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. No state is kept in the class, so the tests do not depend on their order.
class TestLineup : public QObject {
    Q_OBJECT
private slots:
    void homeAndAwayRows() {
        TempProgramFolder tmp;
        const Liga l = liga();
        BerichtKontext heim = kontext(l, 0, true);
        Aufstellung a(kAufstellungZeilen);
        // Berg was registered second but stands first here. Loading in order of player number
        // instead of line-up position would therefore be noticed below.
        a[0] = spieler(l.heim[1], "Berg");
        a[1] = spieler(l.heim[0], "Adler, Jan");
        a[0].RueckenNr = "7";
        // The last argument lists players whose rows are to go because they were replaced. It is
        // empty here, as nobody was.
        aufstellungSpeichern(heim, a, {});
        BerichtKontext gast = kontext(l, 0, false);
        Aufstellung b(kAufstellungZeilen);
        b[0] = spieler(l.gast[0], "Czech, Ole");
        aufstellungSpeichern(gast, b, {});
        const int nr = l.liste[0].SpielNr;
        // Berg and Czech both stand at the first position of their side and are ordered by player
        // number; Adler, second in the home line-up, follows. Saving the away side has left the
        // home rows in place.
        QCOMPARE(zeilen(l.plan, nr),
                 (QStringList{QStringLiteral("%1 H %2 1 2025/2026").arg(l.heim[1]).arg(l.stamm[0]),
                              QStringLiteral("%1 A %2 2 2025/2026").arg(l.gast[0]).arg(l.stamm[1]),
                              QStringLiteral("%1 H %2 1 2025/2026").arg(l.heim[0]).arg(l.stamm[0])}));
        // Loading gives each club its own rows in line-up order with the register names.
        const Aufstellung geladen = aufstellungLaden(heim);
        QCOMPARE(geladen[0].Name, QString("Berg"));
        QCOMPARE(geladen[0].RueckenNr, QString("7"));
        QCOMPARE(geladen[1].Name, QString("Adler, Jan"));
        // The pass number was never set on the line-up that was saved, so loading has to fill it
        // in.
        QCOMPARE(geladen[1].Passnummer, QString("PAdler"));
        QVERIFY(!geladen[2].belegt());
        QCOMPARE(aufstellungLaden(gast)[0].Name, QString("Czech, Ole"));
        QVERIFY(!aufstellungLaden(gast)[1].belegt());
    }

    // The two days around the change of season fix the boundary: 30 June 2027 still belongs to
    // 2026/2027, while 1 July 2027 opens 2027/2028. Without a date no season can be derived and
    // the column stays null, shown as "-".
    void otherMatchSeason_data() {
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QString>("saison");
        QTest::newRow("15 March") << QDate(2027, 3, 15) << "2026/2027";
        QTest::newRow("1 July") << QDate(2027, 7, 1) << "2027/2028";
        QTest::newRow("30 June") << QDate(2027, 6, 30) << "2026/2027";
        QTest::newRow("no date") << QDate() << "-";
    }
    void otherMatchSeason() {
        QFETCH(QDate, datum);
        QFETCH(QString, saison);
        TempProgramFolder tmp;
        const int v1 = testsupport::addClub("SV Nord");
        const int v2 = testsupport::addClub("FC Süd");
        // A match outside the league has no season of its own to copy, so the stored Spielzeit
        // must follow from datum.
        const int plan = testsupport::otherMatchPlan(v1, v2, 12, datum);
        const int p1 = testsupport::masterPlayer(v1, "Ernst", "Eva");
        const int p2 = testsupport::masterPlayer(v2, "Fuchs", "");
        BerichtKontext k;
        k.planId = plan;
        k.plan = planLesen(plan);
        const QVector<SpielZeile> liste = spielListe(plan, QLatin1Char('F'), 12);
        QCOMPARE(liste.size(), 1);
        QCOMPARE(liste[0].Heim, QString("SV Nord"));
        k.spiel = liste[0];
        Aufstellung a(kAufstellungZeilen);
        a[0] = spieler(p1, "Ernst, Eva");
        aufstellungSpeichern(k, a, {});
        // Only the side changes; plan and match in k remain valid for the second save.
        k.heimGewaehlt = false;
        Aufstellung b(kAufstellungZeilen);
        b[0] = spieler(p2, "Fuchs");
        aufstellungSpeichern(k, b, {});
        // VereinStamm holds the club's master number and VereinStaff is 0, unlike the league rows,
        // which carry the club's number within the league. Both rows have the first position, so
        // the player number decides their order.
        QCOMPARE(zeilen(plan, 12), (QStringList{QStringLiteral("%1 H %2 0 %3").arg(p1).arg(v1).arg(saison),
                                                QStringLiteral("%1 A %2 0 %3").arg(p2).arg(v2).arg(saison)}));
        // k still points to the away side, so the first row loaded is Fuchs and not Ernst.
        QCOMPARE(aufstellungLaden(k)[0].Name, QString("Fuchs"));
    }

    // Yellow-red and red in one row: a minute decides which card keeps its minute; the flags are
    // stored as marked.
    void cardsOnSave_data() {
        QTest::addColumn<bool>("gr");
        QTest::addColumn<int>("minGR");
        QTest::addColumn<bool>("rot");
        QTest::addColumn<int>("minRot");
        QTest::addColumn<QString>("gespeichert"); // GelbRot Rot MinGR MinRot
        // Saving corrects the flags of the line-up in memory, so they can differ from what the
        // table holds.
        QTest::addColumn<QString>("grid");        // GelbRot Rot after the save
        QTest::newRow("yellow-red with minute") << true << 60 << false << 0 << "1 0 60 0"
                                                << "1 0";
        QTest::newRow("red with minute") << false << 0 << true << 70 << "0 1 0 70"
                                         << "0 1";
        // The table gets "1 1 0 75", with both cards as marked. In memory only the card with a
        // minute remains, which gives "0 1".
        QTest::newRow("both, minute in red") << true << 0 << true << 75 << "1 1 0 75"
                                             << "0 1";
        QTest::newRow("both, minute in yellow-red") << true << 50 << true << 0 << "1 1 50 0"
                                                    << "1 0";
        QTest::newRow("red without minute") << false << 0 << true << 0 << "0 1 0 0"
                                            << "0 1";
        // With no minute there is nothing to decide between the cards, so both flags stay set in
        // memory too.
        QTest::newRow("both without minute") << true << 0 << true << 0 << "1 1 0 0"
                                             << "1 1";
    }
    void cardsOnSave() {
        QFETCH(bool, gr);
        QFETCH(int, minGR);
        QFETCH(bool, rot);
        QFETCH(int, minRot);
        QFETCH(QString, gespeichert);
        QFETCH(QString, grid);
        TempProgramFolder tmp;
        const Liga l = liga();
        BerichtKontext k = kontext(l, 0, true);
        Aufstellung a(kAufstellungZeilen);
        a[0] = spieler(l.heim[0], "Adler, Jan");
        a[0].GelbRot = gr;
        a[0].MinGR = minGR;
        a[0].Rot = rot;
        a[0].MinRot = minRot;
        // Each data row has at least one card, so the reason must survive the save in all of them.
        a[0].GrundRot = "Foul";
        aufstellungSpeichern(k, a, {});
        db::Query q({{SpielplanVerz, "Bericht"}}, "SELECT * FROM Bericht WHERE PlanID = ?", {l.plan});
        q.open();
        QCOMPARE(QStringLiteral("%1 %2 %3 %4")
                     .arg(int(q.asBool("GelbRot")))
                     .arg(int(q.asBool("Rot")))
                     .arg(q.asInt("MinGR"))
                     .arg(q.asInt("MinRot")),
                 gespeichert);
        QCOMPARE(q.asString("GrundRot"), QString("Foul"));
        // Reads the same object that was passed to the save, not a reloaded one, because the
        // correction of the flags happens there.
        QCOMPARE(QStringLiteral("%1 %2").arg(int(a[0].GelbRot)).arg(int(a[0].Rot)), grid);
    }

    void leavingAndReason() {
        TempProgramFolder tmp;
        const Liga l = liga();
        BerichtKontext k = kontext(l, 0, true);
        Aufstellung a(kAufstellungZeilen);
        a[0] = spieler(l.heim[0], "Adler, Jan");
        a[0].Verletzt = true; // no minute known
        a[0].GrundRot = "Knie";
        a[1] = spieler(l.heim[1], "Berg");
        a[1].GrundRot = "alt"; // no card, no leaving: the reason goes
        a[1].Minuten = 90;
        aufstellungSpeichern(k, a, {});
        const Aufstellung g = aufstellungLaden(k);
        // The flag has to be stored apart from the minute. If leaving were derived from a minute
        // above 0, this player would come back as not having left.
        QVERIFY(g[0].Verletzt);
        QCOMPARE(g[0].MinVerletzt, 0);
        QCOMPARE(g[0].GrundRot, QString("Knie"));
        QCOMPARE(g[1].GrundRot, QString());
        db::Query q({{SpielplanVerz, "Bericht"}}, "SELECT MinutenGespielt FROM Bericht WHERE SpielerNr = ?",
                    {l.heim[1]});
        q.open();
        QCOMPARE(q.asInt("MinutenGespielt"), 90);
    }

    // Saved again with one change, the row holds the change: to empty, from empty, and a change of
    // case in a text alone.
    void savedAgainStoresTheChange_data() {
        // feld names the column to check. "MinutenGespielt2" is no column but a second case for
        // MinutenGespielt that starts out empty. An expected "-" stands for null.
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("gespeichert");
        // "Knie" becomes "knie", so a comparison that ignores case would find no change and keep
        // the old text.
        QTest::newRow("reason, case only") << "GrundRot"
                                           << "knie";
        QTest::newRow("back number emptied") << "Rueckennummer"
                                             << "-";
        QTest::newRow("minutes emptied") << "MinutenGespielt"
                                         << "-";
        QTest::newRow("minutes from empty") << "MinutenGespielt2"
                                            << "45";
        QTest::newRow("not played") << "Eingesetzt"
                                    << "False";
    }
    void savedAgainStoresTheChange() {
        QFETCH(QString, feld);
        QFETCH(QString, gespeichert);
        TempProgramFolder tmp;
        const Liga l = liga();
        BerichtKontext k = kontext(l, 0, true);
        Aufstellung a(kAufstellungZeilen);
        a[0] = spieler(l.heim[0], "Adler, Jan");
        a[0].Verletzt = true;
        a[0].GrundRot = "Knie";
        a[0].RueckenNr = "7";
        // -1 marks minutes that are empty and is stored as null, whereas 0 would be a real number
        // of minutes. The case "from empty" starts at -1 and later moves to 45.
        a[0].Minuten = feld == "MinutenGespielt2" ? -1 : 90;
        a[1] = spieler(l.heim[1], "Berg");
        a[1].Minuten = 90;
        aufstellungSpeichern(k, a, {});
        if (feld == "GrundRot") a[0].GrundRot = "knie";
        if (feld == "Rueckennummer") a[0].RueckenNr.clear();
        if (feld == "MinutenGespielt") a[0].Minuten = -1;
        if (feld == "MinutenGespielt2") a[0].Minuten = 45;
        if (feld == "Eingesetzt") a[0].Eingesetzt = false;
        // The second save meets rows that already exist. It must write the changed field,
        // including a change to null.
        aufstellungSpeichern(k, a, {});
        const QString spalte = feld == "MinutenGespielt2" ? QStringLiteral("MinutenGespielt") : feld;
        db::Query q({{SpielplanVerz, "Bericht"}},
                    QStringLiteral("SELECT %1 AS w FROM Bericht WHERE SpielerNr = ?").arg(spalte),
                    {l.heim[0]});
        q.open();
        QCOMPARE(q.isNull("w") ? QStringLiteral("-") : q.asString("w"), gespeichert);
    }

    // The takeover brings the players with their back numbers, the captain and the played mark;
    // substitutions, cards, time penalties, leaving and goals of the earlier match stay there.
    void takeoverFromPreviousDay() {
        TempProgramFolder tmp;
        const Liga l = liga();
        // Day 1, match 1-2: the home line-up with substitutions, cards, leaving and goals.
        BerichtKontext tag1 = kontext(l, 0, true);
        Aufstellung a(kAufstellungZeilen);
        a[0] = spieler(l.heim[0], "Adler, Jan");
        a[0].RueckenNr = "9";
        a[0].Ausgewechselt = true;
        a[0].MinAus = 60;
        a[0].Gelb = true;
        a[0].Rot = true;
        a[0].MinRot = 80;
        a[0].Zeit = true;
        a[0].GrundRot = "Notbremse";
        a[1] = spieler(l.heim[1], "Berg");
        a[1].RueckenNr = "14";
        a[1].SpielFuehrer = true;
        a[1].Eingewechselt = true;
        a[1].MinEin = 60;
        a[1].GelbRot = true;
        a[1].MinGR = 70;
        aufstellungSpeichern(tag1, a, {});
        // Goals are set straight in the table, after the save because the row must exist for the
        // UPDATE to reach it.
        db::execSql({{SpielplanVerz, "Bericht"}}, "UPDATE Bericht SET Tore = 2 WHERE SpielerNr = ?",
                    {l.heim[0]});
        // spieler() marks everyone as played. Clearing the mark for Berg shows that the takeover
        // copies the stored value and does not simply set it to true.
        db::execSql({{SpielplanVerz, "Bericht"}}, "UPDATE Bericht SET Eingesetzt = 0 WHERE SpielerNr = ?",
                    {l.heim[1]});
        // Day 2, club 1 plays away at 3.
        int zeile2 = -1;
        // The match is looked up by day and away club, so the test does not depend on its place in
        // the list. Only 3-1 fits.
        for (int i = 0; i < l.liste.size(); ++i)
            if (l.liste[i].Spieltag == 2 && l.liste[i].V2Staff == 1) zeile2 = i;
        QVERIFY(zeile2 >= 0);
        // Club 1 was at home on day 1 and is away now, so the earlier line-up has to be found by
        // club and not by side.
        BerichtKontext tag2 = kontext(l, zeile2, false);
        bool gefunden = false;
        const Aufstellung vorher = vorspieltagLaden(tag2, l.liste, &gefunden);
        QVERIFY(gefunden);
        QCOMPARE(vorher.size(), 2);
        // Puts all compared fields into one text, so a single comparison shows any value that came
        // along by mistake. Each arg() fills the lowest numbered marker left, so the chain must
        // keep the order of the fields.
        auto zeile = [](const AufstellungsZeile& z) {
            return QStringLiteral(
                       "%1 %2 %3 eing%4 spf%5 aus%6/%7 ein%8/%9 gelb%10 gr%11/%12 rot%13/%14 zeit%15 "
                       "verl%16/%17 tore%18 grund'%19'")
                .arg(z.SpielerNr)
                .arg(z.Name)
                .arg(z.RueckenNr)
                .arg(z.Eingesetzt)
                .arg(z.SpielFuehrer)
                .arg(z.Ausgewechselt)
                .arg(z.MinAus)
                .arg(z.Eingewechselt)
                .arg(z.MinEin)
                .arg(z.Gelb)
                .arg(z.GelbRot)
                .arg(z.MinGR)
                .arg(z.Rot)
                .arg(z.MinRot)
                .arg(z.Zeit)
                .arg(z.Verletzt)
                .arg(z.MinVerletzt)
                .arg(z.Tore)
                .arg(z.GrundRot);
        };
        Aufstellung jetzt(kAufstellungZeilen);
        // The added 500 gives a number that differs from both players taken over, so neither
        // counts as already present. This row is occupied, which moves Adler to row 1 and Berg to
        // row 2.
        jetzt[0] = spieler(l.heim[1] + 500, "Neu");
        jetzt[0].SpielFuehrer = true; // the line-up has its captain already
        const int n = uebernehmen(jetzt, vorher, 0);
        QCOMPARE(n, 2);
        QCOMPARE(
            zeile(jetzt[1]),
            QStringLiteral(
                "%1 Adler, Jan 9 eing1 spf0 aus0/0 ein0/0 gelb0 gr0/0 rot0/0 zeit0 verl0/0 tore0 grund''")
                .arg(l.heim[0]));
        // Berg was captain on day 1 but arrives with spf0, because a line-up keeps the captain it
        // has. His cleared played mark arrives as eing0.
        QCOMPARE(zeile(jetzt[2]),
                 QStringLiteral(
                     "%1 Berg 14 eing0 spf0 aus0/0 ein0/0 gelb0 gr0/0 rot0/0 zeit0 verl0/0 tore0 grund''")
                     .arg(l.heim[1]));
        QVERIFY(jetzt[0].SpielFuehrer);
        QVERIFY(!jetzt[3].belegt());
        // Into an empty line-up the captain comes along; a player already there is not taken twice.
        Aufstellung leer(kAufstellungZeilen);
        leer[0] = spieler(l.heim[0], "Adler, Jan");
        // Adler is skipped as a duplicate and not counted, so the result is 1 and Berg takes the
        // next free row.
        QCOMPARE(uebernehmen(leer, vorher, 0), 1);
        QCOMPARE(leer[1].Name, QString("Berg"));
        QVERIFY(leer[1].SpielFuehrer);
        // Day 1 has no previous day.
        vorspieltagLaden(tag1, l.liste, &gefunden);
        QVERIFY(!gefunden);
    }

    void takeoverNeverOverwritesAPlayer() {
        Aufstellung a(kAufstellungZeilen);
        a[0] = spieler(1, "Eins");
        a[1] = spieler(2, "Zwei");
        Aufstellung q;
        q << spieler(3, "Drei") << spieler(4, "Vier");
        // Although 0 is passed as the last argument, the occupied rows 0 and 1 are passed over and
        // the two players land in rows 2 and 3. No database is needed, as uebernehmen works on the
        // line-ups alone.
        QCOMPARE(uebernehmen(a, q, 0), 2);
        QCOMPARE(a[0].Name, QString("Eins"));
        QCOMPARE(a[1].Name, QString("Zwei"));
        QCOMPARE(a[2].Name, QString("Drei"));
        QCOMPARE(a[3].Name, QString("Vier"));
    }

    void deletingKeepsSubstitutionsAndGoals() {
        TempProgramFolder tmp;
        const Liga l = liga();
        BerichtKontext k = kontext(l, 0, true);
        Aufstellung a(kAufstellungZeilen);
        a[0] = spieler(l.heim[0], "Adler, Jan");
        a[1] = spieler(l.heim[1], "Berg");
        aufstellungSpeichern(k, a, {});
        const int nr = k.spiel.SpielNr;
        // The player to be deleted comes on in this substitution. In the two goals below he is
        // once the scorer and once the one who assisted, so a change to either column would show.
        testsupport::appendRow(SpielplanVerz, "Auswechslungen",
                               {{"PlanID", l.plan},
                                {"SpielNr", nr},
                                {"Minute", 60},
                                {"SpStammEin", l.heim[0]},
                                {"SpStammAus", l.heim[1]}});
        testsupport::appendRow(
            SpielplanVerz, "Torschuetzen",
            {{"PlanID", l.plan}, {"SpielNr", nr}, {"SpielerStamm", l.heim[0]}, {"Vorarbeit", l.heim[1]}});
        testsupport::appendRow(
            SpielplanVerz, "Torschuetzen",
            {{"PlanID", l.plan}, {"SpielNr", nr}, {"SpielerStamm", l.heim[1]}, {"Vorarbeit", l.heim[0]}});
        // 4711 is not in this line-up. The result names only players whose rows were really
        // deleted, so it holds one number.
        QCOMPARE(spielerLoeschen(k, {l.heim[0], 4711}), QList<int>{l.heim[0]});
        QCOMPARE(anzahl("Bericht", l.plan), 1);
        QCOMPARE(anzahl("Auswechslungen", l.plan), 1);
        db::Query q({{SpielplanVerz, "Torschuetzen"}},
                    "SELECT * FROM Torschuetzen WHERE PlanID = ? ORDER BY SpielerStamm", {l.plan});
        q.open();
        QStringList tore;
        for (; !q.eof(); q.next())
            tore << QStringLiteral("%1/%2").arg(q.asInt("SpielerStamm")).arg(q.asInt("Vorarbeit"));
        // Both goals keep scorer and assist unchanged, with no number cleared and no row removed.
        QCOMPARE(tore, (QStringList{QStringLiteral("%1/%2").arg(l.heim[0]).arg(l.heim[1]),
                                    QStringLiteral("%1/%2").arg(l.heim[1]).arg(l.heim[0])}));
    }

    void replacedPlayerLosesHisRow() {
        TempProgramFolder tmp;
        const Liga l = liga();
        BerichtKontext k = kontext(l, 0, true);
        Aufstellung a(kAufstellungZeilen);
        a[0] = spieler(l.heim[0], "Adler, Jan");
        aufstellungSpeichern(k, a, {});
        a[0] = spieler(l.heim[1], "Berg");
        // Berg takes the same position, and the number of Adler is passed as replaced so that his
        // row is deleted in the same save. Only one row may be left.
        aufstellungSpeichern(k, a, {l.heim[0]});
        QCOMPARE(zeilen(l.plan, k.spiel.SpielNr),
                 QStringList{QStringLiteral("%1 H %2 1 2025/2026").arg(l.heim[1]).arg(l.stamm[0])});
    }

    void choiceOfPlayers() {
        TempProgramFolder tmp;
        const Liga l = liga();
        BerichtKontext k = kontext(l, 0, false);
        // The chosen side decides whose register is offered: here the away club, with Czech before
        // Dorn.
        const QVector<Auswahlspieler> s = auswahlSpieler(k);
        QCOMPARE(s.size(), 2);
        QCOMPARE(s[0].Name, QString("Czech, Ole"));
        QCOMPARE(s[1].SpielerNr, l.gast[1]);
        // Club 3 has no register players.
        k.spiel = l.liste[1];
        k.heimGewaehlt = true;
        QVERIFY(auswahlSpieler(k).isEmpty());
    }
};

ZELTRA_TEST_MAIN(TestLineup)
#include "tst_lineup.moc"
