/*
 * Checks how the pages of a match report are switched and how a report is stored. The switching
 * tests give SeitenSteuerung four page doubles that write into one shared log, so the order of
 * storing, loading, showing and entering can be compared as text. The storing tests build a league
 * match with spiel(), store a first report with alterBericht(), then let neuerBericht() replace it
 * inside one speicherpunkt. A callback interrupts that save at a chosen step, by an exception or
 * by killing a forked child. gespeichert() turns the stored rows into one string, so "old" and
 * "new" are compared as a whole.
 */
#include "core/globals.h"
#include "matchreports/report/goals_logic.h"
#include "matchreports/report/lineup_logic.h"
#include "matchreports/report/page_controller.h"
#include "matchreports/report/report_text_logic.h"
#include "matchreports/report/substitutions_logic.h"
#include "platform/db/sql.h"
#include "tests/support/fakes.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using namespace bericht;
using testsupport::TempProgramFolder;

namespace {
// Page double that does no work but appends a letter and its page number to the log, for example
// "S2" when page 2 is told to store. The log is held by reference and shared by the four pages of
// a test, which is what makes the order between pages visible; it must be declared before the
// pages and outlive them.
class FakeSeite : public BerichtSeite {
public:
    FakeSeite(int nr, QStringList& log) : m_nr(nr), m_log(log) {}
    void laden() override { m_log << QStringLiteral("L%1").arg(m_nr); }
    void speichern() override { m_log << QStringLiteral("S%1").arg(m_nr); }
    void betreten() override { m_log << QStringLiteral("B%1").arg(m_nr); }

private:
    int m_nr;
    QStringList& m_log;
};

// A league match 1-2 (2:1) with two register players per club.
struct Spiel {
    // The plan number from the league builder. It is the key that gespeichert() and the context of
    // both clubs read by.
    int plan = 0;
    BerichtKontext heim, gast;
    // Player numbers in the order of registration: h[0] is Adler and h[1] Berg of the home club,
    // g[0] is Czech and g[1] Dorn of the away club.
    QList<int> h, g;
};

Spiel spiel() {
    Spiel s;
    testsupport::LeagueBuilder b(4);
    b.season("2025/2026").matchLength(90).result(1, 1, 2, "2:1");
    s.plan = b.build();
    const QList<int> stamm = b.masterNumbers();
    // Berg has no first name, so his line-up name is plain "Berg" without a comma, while Adler
    // becomes "Adler, Jan".
    s.h << testsupport::registerPlayer(s.plan, 1, stamm[0], "Adler", "Jan")
        << testsupport::registerPlayer(s.plan, 1, stamm[0], "Berg", "");
    s.g << testsupport::registerPlayer(s.plan, 2, stamm[1], "Czech", "Ole")
        << testsupport::registerPlayer(s.plan, 2, stamm[1], "Dorn", "Max");
    s.heim.planId = s.plan;
    s.heim.plan = planLesen(s.plan);
    // value(0) gives a default-constructed row if the list is empty, where an index access would
    // be out of range.
    s.heim.spiel = spielListe(s.plan, QLatin1Char('S'), 0).value(0);
    s.heim.v1Text = "   TuS 1";
    s.heim.v2Text = "   TuS 2";
    // The away context is a copy of the finished home context and differs in heimGewaehlt alone. A
    // field set on s.heim after this line would be missing from s.gast.
    s.gast = s.heim;
    s.gast.heimGewaehlt = false;
    return s;
}

// Builds a line-up row for a player in the starting team. A substitute needs Eingesetzt cleared
// afterwards, as neuerBericht() does for Berg.
AufstellungsZeile spieler(int nr, const QString& name, const QString& rueckenNr) {
    AufstellungsZeile z;
    z.SpielerNr = nr;
    z.Name = name;
    z.RueckenNr = rueckenNr;
    z.Eingesetzt = true;
    return z;
}

// Builds a goal row. The minute is a text field, hence the conversion; the name "x" is a filler,
// because the tests compare the scorer through his number in SpStamm.
TorZeile tor(int minute, int spieler, int vStamm, int vStaff) {
    TorZeile t;
    t.Minute = QString::number(minute);
    t.Spieler = "x";
    t.SpStamm = spieler;
    t.VStamm = vStamm;
    t.VStaff = vStaff;
    return t;
}

// Everything stored of the match's report: line-ups, substitutions, goals and the text.
QString gespeichert(int plan) {
    // Collects one line per stored row, marked B for line-up, W for substitution, T for goal and X
    // for the text. The ORDER BY clauses make the result repeatable, so two calls on unchanged
    // data give equal strings. Since HeimAusw is sorted as text, the away rows ("A") come before
    // the home rows ("H").
    QStringList out;
    db::Query b({{SpielplanVerz, "Bericht"}},
                "SELECT * FROM Bericht WHERE PlanID = ? ORDER BY HeimAusw, BerichtLfdNr", {plan});
    b.open();
    for (; !b.eof(); b.next())
        out << QStringLiteral("B %1 %2 nr%3 ein%4/%5 aus%6/%7 tore%8 min%9")
                   .arg(b.asInt("SpielerNr"))
                   .arg(b.asString("HeimAusw"))
                   .arg(b.asInt("Rueckennummer"))
                   .arg(b.asInt("Eingewechselt"))
                   .arg(b.asInt("MinEin"))
                   .arg(b.asInt("Ausgewechselt"))
                   .arg(b.asInt("MinAus"))
                   .arg(b.asInt("Tore"))
                   .arg(b.asInt("MinutenGespielt"));
    db::Query w({{SpielplanVerz, "Auswechslungen"}},
                "SELECT * FROM Auswechslungen WHERE PlanID = ? ORDER BY Minute", {plan});
    w.open();
    for (; !w.eof(); w.next())
        out << QStringLiteral("W %1 %2>%3")
                   .arg(w.asInt("Minute"))
                   .arg(w.asInt("SpStammEin"))
                   .arg(w.asInt("SpStammAus"));
    db::Query t({{SpielplanVerz, "Torschuetzen"}},
                "SELECT * FROM Torschuetzen WHERE PlanID = ? ORDER BY TorNr", {plan});
    t.open();
    for (; !t.eof(); t.next())
        out << QStringLiteral("T %1 %2").arg(t.asInt("Minute")).arg(t.asInt("SpielerStamm"));
    db::Query x({{SpielplanVerz, "Spielplan"}}, "SELECT BText FROM Spielplan WHERE PlanID = ?", {plan});
    x.open();
    // The text line is added even if no text is stored, so such a report still ends with "X " and
    // nothing after the blank.
    out << QStringLiteral("X ") + x.asString("BText");
    return out.join('\n');
}

// The old report: both line-ups, no substitutions, no goals, a short text.
void alterBericht(Spiel& s) {
    // Dorn is left out here on purpose of the comparison: the new report adds him, changes the
    // shirt numbers and replaces the text, so a partly written save would show in gespeichert().
    Aufstellung a(kAufstellungZeilen), b(kAufstellungZeilen);
    a[0] = spieler(s.h[0], "Adler, Jan", "1");
    a[1] = spieler(s.h[1], "Berg", "2");
    b[0] = spieler(s.g[0], "Czech, Ole", "9");
    aufstellungSpeichern(s.heim, a, {});
    aufstellungSpeichern(s.gast, b, {});
    textSpeichern(s.heim, "alt");
}

// The new report written as one save: the line-up of each club, the substitutions, the goals and
// the text. `stirb(n)` runs after the n-th page write.
void neuerBericht(Spiel& s, const std::function<void(int)>& stirb) {
    // The five writes share this one speicherpunkt. An exception thrown by stirb() leaves the
    // lambda through it, and the writes made before the exception have to disappear with it.
    speicherpunkt([&] {
        Aufstellung a(kAufstellungZeilen), b(kAufstellungZeilen);
        a[0] = spieler(s.h[0], "Adler, Jan", "10");
        a[1] = spieler(s.h[1], "Berg", "11");
        // Berg is on the sheet but does not start. With his coming on in minute 60 of a 90-minute
        // match he ends with 90 - 60 = 30 minutes, and Adler, who goes off for him, with 60.
        a[1].Eingesetzt = false;
        aufstellungSpeichern(s.heim, a, {});
        stirb(1);
        b[0] = spieler(s.g[0], "Czech, Ole", "19");
        b[1] = spieler(s.g[1], "Dorn, Max", "20");
        aufstellungSpeichern(s.gast, b, {});
        stirb(2);
        WechselZeile w;
        w.Minute = "60";
        w.Ein = "Berg";
        w.Aus = "Adler, Jan";
        w.SpStammEin = s.h[1];
        w.SpStammAus = s.h[0];
        w.VStamm = s.heim.spiel.V1Stamm;
        w.VStaff = 1;
        w.Verein = "TuS 1";
        wechselSpeichern(s.heim, {w});
        stirb(3);
        // Two home goals and one away goal match the 2:1 of the fixture. They also give Adler,
        // Berg and Czech one goal each in their line-up rows, which the final snapshot checks.
        toreSpeichern(s.heim,
                      {tor(10, s.h[0], s.heim.spiel.V1Stamm, 1), tor(20, s.h[1], s.heim.spiel.V1Stamm, 1),
                       tor(80, s.g[0], s.heim.spiel.V2Stamm, 2)});
        // The last point of interruption: line-ups, substitutions and goals are written, the text
        // is not. Stopping here would leave a new report with the old text if the steps were
        // stored one by one.
        stirb(4);
        textSpeichern(s.heim, "neu");
    });
}

} // namespace

class TestPageController : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row, so prompts counted or
    // expected by one case do not reach the next.
    void init() { testsupport::prompts().reset(); }

    // Which page is stored and what is loaded when a page button is pressed on each page.
    // S: stored, L: loaded, A: shown, B: entered.
    void wechseln_data() {
        QTest::addColumn<int>("von");
        QTest::addColumn<int>("nach");
        QTest::addColumn<QString>("ablauf");
        // The table follows two rules. The page being left is stored, except when page 2 or 3 is
        // chosen again. Going to page 1 or 4 reloads the four pages after that store and before
        // the new page is shown, so "3 to 4" gives S3, L1 to L4, A, B4, while "3 to 2" gives just
        // S3, A, B2.
        QTest::newRow("1 to 1") << 1 << 1 << "S1 L1 L2 L3 L4 A B1";
        QTest::newRow("1 to 2") << 1 << 2 << "S1 A B2";
        QTest::newRow("1 to 3") << 1 << 3 << "S1 A B3";
        QTest::newRow("1 to 4") << 1 << 4 << "S1 L1 L2 L3 L4 A B4";
        QTest::newRow("2 to 1") << 2 << 1 << "S2 L1 L2 L3 L4 A B1";
        QTest::newRow("2 to 2") << 2 << 2 << "A B2";
        QTest::newRow("2 to 3") << 2 << 3 << "S2 A B3";
        QTest::newRow("2 to 4") << 2 << 4 << "S2 L1 L2 L3 L4 A B4";
        QTest::newRow("3 to 1") << 3 << 1 << "S3 L1 L2 L3 L4 A B1";
        QTest::newRow("3 to 2") << 3 << 2 << "S3 A B2";
        QTest::newRow("3 to 3") << 3 << 3 << "A B3";
        QTest::newRow("3 to 4") << 3 << 4 << "S3 L1 L2 L3 L4 A B4";
        QTest::newRow("4 to 1") << 4 << 1 << "S4 L1 L2 L3 L4 A B1";
        QTest::newRow("4 to 2") << 4 << 2 << "S4 A B2";
        QTest::newRow("4 to 3") << 4 << 3 << "S4 A B3";
        // The text re-read by "weiteres ..." is the one just typed.
        QTest::newRow("4 to 4") << 4 << 4 << "S4 L1 L2 L3 L4 A B4";
    }
    void wechseln() {
        QFETCH(int, von);
        QFETCH(int, nach);
        QFETCH(QString, ablauf);
        TempProgramFolder tmp;
        QStringList log;
        FakeSeite s1(1, log), s2(2, log), s3(3, log), s4(4, log);
        SeitenSteuerung st;
        st.setSeite(1, &s1);
        st.setSeite(2, &s2);
        st.setSeite(3, &s3);
        st.setSeite(4, &s4);
        int gezeigt = 0;
        // The callback writes into the same log as the pages, which places the showing between
        // loading and entering. gezeigt keeps the number it was called with, since the log holds a
        // bare "A".
        st.anzeigen = [&](int nr) {
            gezeigt = nr;
            log << "A";
        };
        // Sets the starting page without a store, load or callback; otherwise the expected text
        // could not begin with the steps of wechseln().
        st.setAktSeite(von);
        st.wechseln(nach);
        QCOMPARE(log.join(' '), ablauf);
        QCOMPARE(st.aktSeite(), nach);
        QCOMPARE(gezeigt, nach);
    }

    // Before a print, a change of match or club, the takeover and the graphic report the page
    // shown is stored, the text page too.
    void savesThePageShownBeforeOtherActions() {
        TempProgramFolder tmp;
        QStringList log;
        FakeSeite s1(1, log), s2(2, log), s3(3, log), s4(4, log);
        SeitenSteuerung st;
        for (auto [nr, s] : {std::pair{1, &s1}, {2, &s2}, {3, &s3}, {4, &s4}})
            st.setSeite(nr, s);
        // The log is compared once after the loop, so it must hold exactly one store per page and
        // no load or entry. Page 4 is covered too.
        for (int nr = 1; nr <= 4; ++nr) {
            st.setAktSeite(nr);
            st.aktuelleSpeichern();
        }
        QCOMPARE(log.join(' '), QString("S1 S2 S3 S4"));
    }

    // A save's warnings wait until its transaction is over; a failure drops them with the save.
    void messagesOfASaveComeAfterItsCommit() {
        TempProgramFolder tmp;
        Spiel s = spiel();
        alterBericht(s);
        testsupport::prompts().expect("Beim Spieler Adler", ui::Ok);
        // Starts at -1 so that the later comparison with 0 also fails if the lambda was not run at
        // all.
        int vorher = -1;
        speicherpunkt([&] {
            melden("Beim Spieler Adler, Jan liegt ein Fehler vor.", "Fehler", ui::Icon::Warning);
            // Counted inside the save, after melden() was called: 0 here and 1 after the
            // speicherpunkt show that the message was held back until the end.
            vorher = testsupport::prompts().count();
        });
        QCOMPARE(vorher, 0);
        QCOMPARE(testsupport::prompts().count(), 1);
        QCOMPARE(testsupport::prompts().last().caption, QString("Fehler"));
        // The exception must come out of speicherpunkt() unchanged in type, and the message queued
        // before it must not appear: the count stays at 1.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, speicherpunkt([&] {
                                     melden("verworfen", "Fehler", ui::Icon::Warning);
                                     throw std::runtime_error("Abbruch");
                                 }));
        QCOMPARE(testsupport::prompts().count(), 1);
    }

    // The pages of one save are one transaction: a process killed, or a failure, between two
    // page writes leaves the stored report wholly the old one; a save that runs through stores
    // it wholly new.
    void aSaveIsWhollyOldOrNew_data() {
        QTest::addColumn<int>("nach");
        QTest::addColumn<bool>("absturz");
        // Four points of interruption with two kinds of failure each give eight data rows.
        for (int n = 1; n <= 4; ++n) {
            QTest::addRow("killed after page write %d", n) << n << true;
            QTest::addRow("failure after page write %d", n) << n << false;
        }
    }
    void aSaveIsWhollyOldOrNew() {
        QFETCH(int, nach);
        QFETCH(bool, absturz);
        TempProgramFolder tmp;
        Spiel s = spiel();
        alterBericht(s);
        const QString alt = gespeichert(s.plan);
        // Makes sure the old report really reached the tables. Without it, two empty snapshots
        // would compare as equal later on.
        QVERIFY(alt.contains("X alt"));
        if (absturz) {
            testsupport::resetDataStore(); // no handle or lock is carried into the child
            const pid_t kind = fork();
            QVERIFY(kind >= 0);
            if (kind == 0) {
                // The child writes through a connection of its own and dies without unwinding.
                neuerBericht(s, [&](int n) {
                    // SIGKILL cannot be caught, so the child runs no destructor and no rollback of
                    // its own. What keeps the old report intact must work from the files it leaves
                    // behind.
                    if (n == nach) ::kill(::getpid(), SIGKILL);
                });
                ::_exit(3); // not reached when the kill comes
            }
            int status = 0;
            // Waiting for the child comes before the data is read, so its death is complete by
            // then. If the kill did not come, the child would exit with 3 and WIFSIGNALED would be
            // false.
            QCOMPARE(::waitpid(kind, &status, 0), kind);
            QVERIFY(WIFSIGNALED(status));
            QCOMPARE(WTERMSIG(status), SIGKILL);
            testsupport::resetDataStore();
        } else {
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, neuerBericht(s, [&](int n) {
                                         if (n == nach) throw std::runtime_error("Schreibfehler");
                                     }));
        }
        // Both kinds of interruption meet here and are held to the same snapshot taken before the
        // save.
        QCOMPARE(gespeichert(s.plan), alt);

        // The same save without interruption, straight after the failed one. It also shows that
        // nothing left over from the failure blocks the next write.
        neuerBericht(s, [](int) {});
        const QString neu = gespeichert(s.plan);
        // The placeholders stand for Czech, Dorn, Adler and Berg in this order. Adler goes off in
        // minute 60 and has 60 minutes, Berg comes on then and has 30, and the players without a
        // substitution have the full 90 of the fixture.
        QCOMPARE(neu, QString("B %1 A nr19 ein0/0 aus0/0 tore1 min90\n"
                              "B %2 A nr20 ein0/0 aus0/0 tore0 min90\n"
                              "B %3 H nr10 ein0/0 aus1/60 tore1 min60\n"
                              "B %4 H nr11 ein1/60 aus0/0 tore1 min30\n"
                              "W 60 %4>%3\n"
                              "T 10 %3\nT 20 %4\nT 80 %1\n"
                              "X neu")
                          .arg(s.g[0])
                          .arg(s.g[1])
                          .arg(s.h[0])
                          .arg(s.h[1]));
    }

    // Rows of one player in both line-ups (as older data holds them): the minutes are written by
    // player number, home first, so the away count sees the home's "played" and both rows end
    // with the away count.
    void minutesOfAPlayerInBothLineUps() {
        TempProgramFolder tmp;
        Spiel s = spiel();
        const SpielZeile& sp = s.heim.spiel;
        // Adler gets a home row with number 7 that is marked as played and an away row with number
        // 8 that is not. The shirt numbers tell the two rows apart in the snapshot.
        for (bool heim : {true, false})
            testsupport::addRow(SpielplanVerz, "Bericht",
                                {{"PlanID", s.plan},
                                 {"SpielNr", sp.SpielNr},
                                 {"SpielerNr", s.h[0]},
                                 {"BerichtLfdNr", 1},
                                 {"Rueckennummer", heim ? 7 : 8},
                                 {"HeimAusw", heim ? "H" : "A"},
                                 {"VereinStamm", heim ? sp.V1Stamm : sp.V2Stamm},
                                 {"VereinStaff", heim ? sp.V1Staff : sp.V2Staff},
                                 {"Eingesetzt", heim}});
        // An empty substitution list stores no substitution, but the save still works out the
        // minutes, and that is the step tested here.
        wechselSpeichern(s.heim, {});
        // arg() replaces both places of %1, as both rows carry the same player number. The away
        // row shows 90 minutes although it is not marked as played.
        QCOMPARE(gespeichert(s.plan), QString("B %1 A nr8 ein0/0 aus0/0 tore0 min90\n"
                                              "B %1 H nr7 ein0/0 aus0/0 tore0 min90\n"
                                              "X ")
                                          .arg(s.h[0]));
    }
};

ZELTRA_TEST_MAIN(TestPageController)
#include "tst_page_controller.moc"
