// The data of the club-number reconciliation, read and written without the window.
#include "core/globals.h"
#include "core/tools/clubnumbers_logic.h"
#include "platform/db/sql.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/rows.h"
#include "tests/support/schedule_rows.h"
#include "tests/support/test_main.h"

using testsupport::LeagueBuilder;
using testsupport::sql;
using testsupport::TempProgramFolder;

namespace {

// Turns a position into one line of text, so a comparison covers all fields at once and a failure
// shows the whole row. "da" or "fehlt" tells whether the master club was found, "heim" or "-"
// whether there is a home match. Chained arg() calls fill the lowest marker left, so their order
// must follow the markers.
QString row(const abgleich::Position& p) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(p.name)
        .arg(p.staffNr)
        .arg(p.stammNr)
        .arg(p.stammGefunden ? QStringLiteral("da") : QStringLiteral("fehlt"))
        .arg(p.stammName)
        .arg(p.heimspiel ? QStringLiteral("heim") : QStringLiteral("-"))
        .arg(p.heimStamm);
}

} // namespace

// Every slot creates its own program folder before the first league, so leagues of one test cannot
// appear in the list of another.
class TestClubnumbersLogic : public QObject {
    Q_OBJECT
private slots:
    // By name alone Altliga would come first; the later season has to win. The cup round is built
    // like a league and drops out by its PlanTyp.
    void leaguesNewestSeasonFirst() {
        TempProgramFolder folder;
        const int neu = LeagueBuilder(3).name("Kreisliga B").roundRobin().build();
        const int alt = LeagueBuilder(3).name("Altliga").season("2020/2021").roundRobin().build();
        const int cup = LeagueBuilder(3).name("Pokal").build();
        sql(SpielplanVerz, "PlanID", "UPDATE PlanID SET PlanTyp = 'P' WHERE IDNr = ?", {cup});
        QStringList texte;
        QList<int> nummern;
        for (const abgleich::Eintrag& e : abgleich::staffeln()) {
            texte << e.text;
            nummern << e.nr;
        }
        QCOMPARE(texte, (QStringList{"Kreisliga B  2026/2027", "Altliga  2020/2021"}));
        QCOMPARE(nummern, (QList<int>{neu, alt}));
    }

    // Each position with the master club found for it and the number of its first home match: a
    // deleted master club without a home match, a first home match with another number than the
    // later one.
    void positionsWithWhatWasFound() {
        TempProgramFolder folder;
        LeagueBuilder b(QStringList{"Adler", "Borussia", "Concordia"});
        // The arguments are match day, home and away position. Borussia plays away twice and so
        // has no home match, while Concordia is at home on both days.
        b.match(1, 1, 2).match(1, 3, 1).match(2, 3, 2);
        const int plan = b.build();
        const QList<int> m = b.masterNumbers();
        // The league's club row keeps the number of the deleted master club, so the result still
        // names m[1], with "fehlt" and an empty name.
        sql(StammVerz, "Vereine", "DELETE FROM Vereine WHERE VLfdNr = ?", {m[1]});
        // Restricted to day 1. Concordia's home match on day 2 keeps m[2], so the 77 in the result
        // proves that the first home match counts.
        sql(SpielplanVerz, "Spielplan",
            "UPDATE Spielplan SET Verein1Stamm = 77 WHERE PlanID = ? AND Spieltag = 1 AND Verein1 = 3",
            {plan});
        QStringList rows;
        for (const abgleich::Position& p : abgleich::positionen(plan))
            rows << row(p);
        QCOMPARE(rows, (QStringList{QStringLiteral("Adler|1|%1|da|Adler|heim|%1").arg(m[0]),
                                    QStringLiteral("Borussia|2|%1|fehlt||-|0").arg(m[1]),
                                    QStringLiteral("Concordia|3|%1|da|Concordia|heim|77").arg(m[2])}));
        // A plan number that does not exist yields an empty list and no error.
        QVERIFY(abgleich::positionen(plan + 100).isEmpty());
    }

    // The numbers go into the league's clubs and into every match of those positions; another
    // league and a position without a pair keep theirs.
    void savingWritesClubsAndMatches() {
        TempProgramFolder folder;
        LeagueBuilder a(3);
        a.roundRobin();
        const int plan = a.build();
        const QList<int> m = a.masterNumbers();
        LeagueBuilder o(3);
        o.name("Andere").roundRobin();
        const int other = o.build();
        const QList<QList<int>> otherBefore = testsupport::matchClubs(other);

        // The pairs are position and new number. Position 3 is left out to show that a missing
        // pair means "unchanged" and not zero.
        abgleich::zuordnungenSpeichern(plan, {{1, 500}, {2, 600}});

        for (const QList<int>& s : testsupport::matchClubs(plan)) {
            // Expected number for a position: 500, 600, or m[2] for position 3. It is applied to
            // both sides of a match, as a position occurs at home and away.
            const auto nr = [&](int pos) { return pos == 1 ? 500 : pos == 2 ? 600 : m[pos - 1]; };
            QCOMPARE(s[1], nr(s[0]));
            QCOMPARE(s[3], nr(s[2]));
        }
        // Reads the club rows back through positionen(), so writing and reading are checked
        // against each other.
        QStringList stamm;
        for (const abgleich::Position& p : abgleich::positionen(plan))
            stamm << QString::number(p.stammNr);
        QCOMPARE(stamm, (QStringList{"500", "600", QString::number(m[2])}));
        QCOMPARE(testsupport::matchClubs(other), otherBefore);
    }
};

ZELTRA_TEST_MAIN(TestClubnumbersLogic)
#include "tst_clubnumbers_logic.moc"
