/*
 * Tests the goals and substitutions of match reports. The running score is checked on contexts
 * built in memory, while the storage tests each build a small two-club league in a temporary
 * program folder. Those tests follow one path: register players, save a lineup, save goals or
 * substitutions, then read the Bericht rows back with SQL and compare counters, flags and minutes.
 * The lineup is saved first because the later saves are judged by what they write into the
 * players' rows. Repeated saves on the same match show that stored values are replaced, not added
 * up.
 */
#include "core/globals.h"
#include "matchreports/report/goals_logic.h"
#include "matchreports/report/lineup_logic.h"
#include "matchreports/report/substitutions_logic.h"
#include "platform/db/sql.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_main.h"

using namespace bericht;
using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;

namespace {

// A goal: scorer number and club side ("H"/"A"), own goal "E".
TorZeile tor(const BerichtKontext& k, int spieler, const QString& merkmale, int vorarbeit = 0) {
    TorZeile z;
    z.Spieler = QStringLiteral("S%1").arg(spieler);
    z.SpStamm = spieler;
    const bool heim = merkmale.contains('H');
    // Whatever lacks an H counts as the away side, so "AE" and "E" give the same club. An own goal
    // keeps the scorer's own club here; crediting it to the opponent is left to the code under
    // test.
    z.VStamm = heim ? k.spiel.V1Stamm : k.spiel.V2Stamm;
    z.VStaff = k.sonstige() ? 0 : (heim ? k.spiel.V1Staff : k.spiel.V2Staff);
    z.Eigentor = merkmale.contains('E');
    z.VorarbeitNr = vorarbeit;
    z.Vorarbeit = vorarbeit ? QStringLiteral("S%1").arg(vorarbeit) : QString();
    z.Minute = "10";
    return z;
}

// Builds a context in memory without a database. The club numbers only have to differ between the
// sides. Type F gets 0 for both VStaff values, so there only VStamm tells home from away.
BerichtKontext spiel(QChar typ, int toreV1, int toreV2) {
    BerichtKontext k;
    k.plan.PlanTyp = typ;
    k.spiel.V1Stamm = 11;
    k.spiel.V2Stamm = 22;
    k.spiel.V1Staff = typ == 'F' ? 0 : 1;
    k.spiel.V2Staff = typ == 'F' ? 0 : 2;
    k.spiel.ToreV1 = toreV1;
    k.spiel.ToreV2 = toreV2;
    return k;
}

// Writes the running scores as one string, with "!" behind each goal whose ueber flag is set, for
// example "1:0 2:0 3:0!".
QString stand(const QVector<TorZeile>& z) {
    QStringList s;
    for (const TorZeile& t : z)
        s << QStringLiteral("%1:%2%3").arg(t.H).arg(t.A).arg(t.ueber ? "!" : "");
    return s.join(' ');
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. The column names there must match the names and types in QFETCH.
class TestGoals : public QObject {
    Q_OBJECT
private slots:
    void runningScore_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("tore"); // sides of the goals in order
        QTest::addColumn<int>("v1");
        QTest::addColumn<int>("v2");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("plain") << "S"
                               << "H A H" << 2 << 1 << "1:0 1:1 2:1";
        // The first goal is a home player's own goal, so it counts for the away side: 0:1. The
        // regular home goal then makes it 1:1.
        QTest::newRow("home own goal") << "S"
                                       << "HE H" << 1 << 1 << "0:1 1:1";
        QTest::newRow("away own goal") << "P"
                                       << "AE A" << 1 << 1 << "1:0 1:1";
        // The final score is 2:1, so the third home goal goes past the home total of 2. It is
        // still counted as 3:0, but flagged.
        QTest::newRow("above the final score") << "S"
                                               << "H H H" << 2 << 1 << "1:0 2:0 3:0!";
        // Both sides have VStaff 0 in this row, so a comparison by that number would take every
        // goal for the same club. "AE" is an away own goal and lifts the home score to 1:1.
        QTest::newRow("other matches by master club") << "F"
                                                      << "A AE H" << 2 << 1 << "0:1 1:1 2:1";
    }
    void runningScore() {
        QFETCH(QString, typ);
        QFETCH(QString, tore);
        QFETCH(int, v1);
        QFETCH(int, v2);
        QFETCH(QString, erwartet);
        const BerichtKontext k = spiel(typ.at(0), v1, v2);
        QVector<TorZeile> z;
        // Scorers are numbered from 1 because 0 stands for a scorer without a player number, as in
        // the unknown scorer further down.
        int nr = 1;
        for (const QString& t : tore.split(' '))
            z << tor(k, nr++, t);
        // Fills H, A and ueber in the rows themselves, which stand() then reads.
        zwischenstandBerechnen(k, z);
        QCOMPARE(stand(z), erwartet);
    }

    // Stored goals and the recount of goals and assists; rows rewritten for more, fewer and equal
    // numbers of goals.
    void storeAndRecount() {
        // Declared first, so the folder object is destroyed last, after the objects that work on
        // its data.
        TempProgramFolder tmp;
        LeagueBuilder b(2);
        b.result(1, 1, 2, "2:1");
        const int plan = b.build();
        const QList<int> stamm = b.masterNumbers();
        const int h1 = testsupport::registerPlayer(plan, 1, stamm[0], "Adler", "Jan");
        const int h2 = testsupport::registerPlayer(plan, 1, stamm[0], "Berg", "");
        const int g1 = testsupport::registerPlayer(plan, 2, stamm[1], "Czech", "Ole");
        BerichtKontext k;
        k.planId = plan;
        k.plan = planLesen(plan);
        k.spiel = spielListe(plan, QLatin1Char('S'), 0).first();
        // Each pass saves the lineup of one side, chosen by heimGewaehlt. The flag stays false
        // after the loop, so the goals of both clubs are saved below with the away side selected.
        for (bool heim : {true, false}) {
            k.heimGewaehlt = heim;
            Aufstellung a(kAufstellungZeilen);
            const QList<int> nrs = heim ? QList<int>{h1, h2} : QList<int>{g1};
            for (int i = 0; i < nrs.size(); ++i) {
                a[i].SpielerNr = nrs[i];
                a[i].Name = "x";
                a[i].Eingesetzt = true;
            }
            aufstellungSpeichern(k, a, {});
        }
        // Runs a new query on each call and so sees the latest save. The result lists
        // goals/assists by ascending player number, which the expected strings take to be h1, h2,
        // g1.
        auto zaehler = [&] {
            db::Query q({{SpielplanVerz, "Bericht"}},
                        "SELECT SpielerNr, Tore, Vorarbeit FROM Bericht WHERE PlanID = ? ORDER BY SpielerNr",
                        {plan});
            q.open();
            QStringList s;
            for (; !q.eof(); q.next())
                s << QStringLiteral("%1/%2").arg(q.asInt("Tore")).arg(q.asInt("Vorarbeit"));
            return s.join(' ');
        };
        // h1 scores with h2's assist, h2 scores, g1 puts one into his own net with an assist
        // that does not count, an unknown scorer.
        QVector<TorZeile> z{tor(k, h1, "H", h2), tor(k, h2, "H"), tor(k, g1, "AE", g1)};
        toreSpeichern(k, z);
        QCOMPARE(gespeicherteTore(k), 3);
        // g1 stays at 0/0: his own goal adds to neither his goals nor his assists, though it is
        // one of the three stored rows.
        QCOMPARE(zaehler(), QString("1/0 1/1 0/0"));
        QVector<TorZeile> mehr = z;
        // Player number 0 belongs to nobody in the lineup. The goal is stored as the fourth row,
        // while the counters stay as they were; h1 still has 1 goal after the second save, not 2.
        TorZeile unbekannt = tor(k, 0, "A");
        unbekannt.Spieler = kUnbekannt;
        mehr << unbekannt;
        toreSpeichern(k, mehr);
        QCOMPARE(gespeicherteTore(k), 4);
        QCOMPARE(zaehler(), QString("1/0 1/1 0/0"));
        // Only h2's own goal-scoring row remains. h1 loses his goal, and h2 loses the assist that
        // hung on it, going from 1/1 to 1/0.
        toreSpeichern(k, {z[1]});
        QCOMPARE(gespeicherteTore(k), 1);
        QCOMPARE(zaehler(), QString("0/0 1/0 0/0"));
        // Loading shows the stored goal with its names; the other rows wait for scorers.
        k.v1Text = "   Verein 1";
        // The final score of 2:1 calls for three rows, but only one goal is stored. The stored one
        // comes first, and the row after it has no scorer.
        const QVector<TorZeile> geladen = toreLaden(k, torartenLesen());
        QCOMPARE(geladen.size(), 3);
        QCOMPARE(geladen[0].Spieler, QString("Berg"));
        QVERIFY(!geladen[1].hatSchuetze());
    }

    void goalTypesByNumber() {
        TempProgramFolder tmp;
        const QVector<TorartEintrag> vorher = torartenLesen();
        const int nr = torartAnhaengen("Fallrückzieher aus zwanzig Metern");
        const QVector<TorartEintrag> nachher = torartenLesen();
        QCOMPARE(nachher.size(), vorher.size() + 1);
        // The text is cut to 20 characters, with "ü" counting as one. The entry is found by the
        // number that appending returned, not by its position.
        QCOMPARE(torartText(nachher, nr), QString("Fallrückzieher aus z"));
    }

    // Both limits, 1 and 120, are valid. The whole text must be a number: "7a" is refused rather
    // than read as 7.
    void substitutionMinutes() {
        QVERIFY(minuteGueltig("1"));
        QVERIFY(minuteGueltig("120"));
        QVERIFY(!minuteGueltig("0"));
        QVERIFY(!minuteGueltig("121"));
        QVERIFY(!minuteGueltig("7a"));
        QVERIFY(!minuteGueltig(""));
    }

    void substitutionsStoreFlagsAndMinutes() {
        TempProgramFolder tmp;
        LeagueBuilder b(2);
        b.result(1, 1, 2, "0:0");
        const int plan = b.build();
        const QList<int> stamm = b.masterNumbers();
        const int p1 = testsupport::registerPlayer(plan, 1, stamm[0], "Adler", "Jan");
        const int p2 = testsupport::registerPlayer(plan, 1, stamm[0], "Berg", "");
        BerichtKontext k;
        k.planId = plan;
        k.plan = planLesen(plan);
        k.spiel = spielListe(plan, QLatin1Char('S'), 0).first();
        k.v1Text = "   Verein 1";
        k.v2Text = "   Verein 2";
        Aufstellung a(kAufstellungZeilen);
        a[0].SpielerNr = p1, a[0].Name = "Adler, Jan", a[0].Eingesetzt = true;
        // Berg is in the lineup but not marked as fielded, so his minutes can only come from the
        // substitution.
        a[1].SpielerNr = p2, a[1].Name = "Berg";
        aufstellungSpeichern(k, a, {});
        WechselZeile w;
        w.Minute = "70";
        w.Ein = "Berg";
        w.Aus = "Adler, Jan";
        w.SpStammEin = p2;
        w.SpStammAus = p1;
        w.VStamm = stamm[0];
        w.VStaff = 1;
        w.Verein = "Verein 1";
        // The empty second row must not be stored; loading below finds a single substitution.
        QVERIFY(wechselSpeichern(k, {w, WechselZeile()}).isEmpty());
        db::Query q(
            {{SpielplanVerz, "Bericht"}},
            "SELECT SpielerNr, Eingewechselt, Ausgewechselt, MinEin, MinAus, MinutenGespielt FROM Bericht "
            "WHERE PlanID = ? ORDER BY SpielerNr",
            {plan});
        q.open();
        // The first row is p1, who started and went off in minute 70, giving 70 minutes. The next
        // is p2, who came on then and gets 90 - 70 = 20.
        QCOMPARE(QStringLiteral("%1 %2 %3")
                     .arg(q.asBool("Ausgewechselt"))
                     .arg(q.asInt("MinAus"))
                     .arg(q.asInt("MinutenGespielt")),
                 QString("1 70 70"));
        q.next();
        QCOMPARE(QStringLiteral("%1 %2 %3")
                     .arg(q.asBool("Eingewechselt"))
                     .arg(q.asInt("MinEin"))
                     .arg(q.asInt("MinutenGespielt")),
                 QString("1 70 20"));
        const QVector<WechselZeile> geladen = wechselZeilenLaden(k);
        QCOMPARE(geladen.size(), 1);
        QCOMPARE(geladen[0].Ein, QString("Berg"));
        // The club name comes back without the leading spaces that v1Text carries.
        QCOMPARE(geladen[0].Verein, QString("Verein 1"));
        // A player who left the register is still named, by his master record.
        db::execSql({{SpielplanVerz, "StSpieler"}}, "DELETE FROM StSpieler WHERE StammNr = ?", {p2});
        QCOMPARE(wechselZeilenLaden(k)[0].Ein, QString("Berg"));
        // Fewer rows: the stored substitutions follow, and so do the flags.
        wechselSpeichern(k, {WechselZeile()});
        QVERIFY(wechselZeilenLaden(k).isEmpty());
        // The open query still holds the state before the last save, so it is run again. It starts
        // on p1's row, who is back to a full 90 minutes.
        q.close();
        q.open();
        QVERIFY(!q.asBool("Ausgewechselt"));
        QCOMPARE(q.asInt("MinutenGespielt"), 90);
    }

    // The flags and minutes each player's row ends with after saves of the substitutions one after
    // the other: "player: came on minute, went off minute" (0 for no), A, B, C the home players.
    void substitutionFlagsAfterSaves_data() {
        // Each string in saves is one save. "|" separates its substitutions, each written as
        // minute, player coming on, player going off.
        QTest::addColumn<QStringList>("saves");
        QTest::addColumn<QString>("rows");
        QTest::newRow("one substitution") << QStringList{"60 B A"} << "A: 0 0, 1 60 B: 1 60, 0 0 C: 0 0, 0 0";
        // B comes on at 60, goes off at 75 and returns at 80, so his row keeps 80 and 75. A goes
        // off at 60 and returns at 75. The minute off can therefore be lower than the minute on.
        QTest::newRow("on and off twice, the last minute each")
            << QStringList{"60 B A|75 A B|80 B C"} << "A: 1 75, 1 60 B: 1 80, 1 75 C: 0 0, 1 80";
        // The second save no longer names B, so his flag and minute from the first must be
        // cleared, while A keeps 60.
        QTest::newRow("another player instead")
            << QStringList{"60 B A", "60 C A"} << "A: 0 0, 1 60 B: 0 0, 0 0 C: 1 60, 0 0";
        QTest::newRow("the minute changed")
            << QStringList{"60 B A", "65 B A"} << "A: 0 0, 1 65 B: 1 65, 0 0 C: 0 0, 0 0";
        QTest::newRow("all removed") << QStringList{"60 B A|75 C B", ""}
                                     << "A: 0 0, 0 0 B: 0 0, 0 0 C: 0 0, 0 0";
    }
    void substitutionFlagsAfterSaves() {
        QFETCH(QStringList, saves);
        QFETCH(QString, rows);
        TempProgramFolder tmp;
        LeagueBuilder b(2);
        b.result(1, 1, 2, "0:0");
        const int plan = b.build();
        const QList<int> stamm = b.masterNumbers();
        const QStringList namen{"A", "B", "C"};
        QHash<QString, int> nr;
        for (const QString& n : namen)
            nr[n] = testsupport::registerPlayer(plan, 1, stamm[0], n, "");
        BerichtKontext k;
        k.planId = plan;
        k.plan = planLesen(plan);
        k.spiel = spielListe(plan, QLatin1Char('S'), 0).first();
        k.v1Text = "   Verein 1";
        k.v2Text = "   Verein 2";
        Aufstellung a(kAufstellungZeilen);
        for (int i = 0; i < namen.size(); ++i)
            a[i].SpielerNr = nr[namen[i]], a[i].Name = namen[i], a[i].Eingesetzt = i == 0;
        aufstellungSpeichern(k, a, {});
        for (const QString& save : saves) {
            QVector<WechselZeile> zeilen;
            // The empty save must give no substitutions. Without SkipEmptyParts it would yield one
            // empty text, and f[1] would be out of range.
            for (const QString& t : save.split('|', Qt::SkipEmptyParts)) {
                const QStringList f = t.split(' ');
                WechselZeile w;
                w.Minute = f[0];
                w.Ein = f[1];
                w.Aus = f[2];
                w.SpStammEin = nr[f[1]];
                w.SpStammAus = nr[f[2]];
                w.VStamm = stamm[0];
                w.VStaff = 1;
                w.Verein = "Verein 1";
                zeilen << w;
            }
            // Every save ends with an empty row, so "all removed" passes a list holding nothing
            // else.
            zeilen << WechselZeile();
            wechselSpeichern(k, zeilen);
        }
        db::Query q(
            {{SpielplanVerz, "Bericht"}},
            "SELECT SpielerNr, Eingewechselt, MinEin, Ausgewechselt, MinAus FROM Bericht WHERE PlanID = ?",
            {plan});
        q.open();
        // The query has no ORDER BY, so the rows are collected by player number and put out in the
        // order of namen. A player without a row shows up as "fehlt" in the comparison.
        QHash<int, QString> stand;
        for (; !q.eof(); q.next())
            stand[q.asInt("SpielerNr")] = QStringLiteral("%1 %2, %3 %4")
                                              .arg(q.asInt("Eingewechselt"))
                                              .arg(q.asInt("MinEin"))
                                              .arg(q.asInt("Ausgewechselt"))
                                              .arg(q.asInt("MinAus"));
        QStringList out;
        for (const QString& n : namen)
            out << n + ": " + stand.value(nr[n], "fehlt");
        QCOMPARE(out.join(' '), rows);
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included below
// the definition.
ZELTRA_TEST_MAIN(TestGoals)
#include "tst_goals.moc"
