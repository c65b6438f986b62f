// The games due on match days: a postponed or cancelled game fixed anew counts on the day its new
// date falls on, in date, time and game order after the day's own games; without dated days it
// stays on its own day.
#include "core/competition/due_games.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/rows.h"
#include "tests/support/test_main.h"

using testsupport::LeagueBuilder;
using testsupport::TempProgramFolder;

namespace {

// Four clubs, both halves: six days of two games, day d dated 1.8.2026 + 7 (d - 1).
int liga() {
    return LeagueBuilder(4).roundRobin().build();
}

QDate tagesDatum(int tag) {
    return QDate(2026, 8, 1).addDays(7 * (tag - 1));
}

// The game numbers of a day's games in game order.
QList<int> spieleDesTages(int plan, int tag) {
    db::Query q({{SpielplanVerz, "Spielplan"}},
                "SELECT SpielNr FROM Spielplan WHERE PlanID = ? AND Spieltag = ? ORDER BY SpielNr",
                {plan, tag});
    q.open();
    QList<int> r;
    for (; !q.eof(); q.next())
        r << q.asInt("SpielNr");
    return r;
}

// Postpones a game and fixes it anew on that date and time.
void neuAnsetzen(int plan, int spielNr, const QDate& datum, const QString& zeit, int code = -3) {
    testsupport::sql(
        SpielplanVerz, "Spielplan",
        "UPDATE Spielplan SET ToreV1 = ?, ToreV2 = ?, DatumAngesetzt = ?, Zeit = ? WHERE PlanID = ? "
        "AND SpielNr = ?",
        {code, code, db::Table::dayNumber(datum), zeit, plan, spielNr});
}

// "game number: own day -> due day" of each game, "*" marking a re-fixed one.
QStringList liste(const QList<faellig::Spiel>& spiele) {
    QStringList r;
    for (const faellig::Spiel& s : spiele)
        r << QStringLiteral("%1: %2 -> %3%4")
                 .arg(s.spielNr)
                 .arg(s.spieltag)
                 .arg(s.faelligerTag)
                 .arg(s.neuAngesetzt ? QStringLiteral(" *") : QString());
    return r;
}

QString z(int nr, int tag, int faellig, bool neu) {
    return QStringLiteral("%1: %2 -> %3%4")
        .arg(nr)
        .arg(tag)
        .arg(faellig)
        .arg(neu ? QStringLiteral(" *") : QString());
}

} // namespace

class TestFaellig : public QObject {
    Q_OBJECT
private slots:
    // Four games of days 1 and 2 fixed anew into the week of day 4: after day 4's own games, by
    // date, then time, then game number; each leaves its own day.
    void mehrereAnEinemTag() {
        TempProgramFolder f;
        const int plan = liga();
        const QList<int> t1 = spieleDesTages(plan, 1), t2 = spieleDesTages(plan, 2),
                         t4 = spieleDesTages(plan, 4);
        const QDate d4 = tagesDatum(4);
        neuAnsetzen(plan, t1[0], d4.addDays(2), "19:00");
        neuAnsetzen(plan, t2[1], d4.addDays(1), "18:00", -5); // cancelled, fixed anew as well
        neuAnsetzen(plan, t1[1], d4.addDays(2), "18:00");
        neuAnsetzen(plan, t2[0], d4.addDays(2), "19:00");
        const int frueh = std::min(t1[0], t2[0]), spaet = std::max(t1[0], t2[0]);
        const int tagVon = [&](int nr) { return t1.contains(nr) ? 1 : 2; }(frueh);
        QCOMPARE(liste(faellig::SpieleDerTage(plan, 4, 4)),
                 QStringList({z(t4[0], 4, 4, false), z(t4[1], 4, 4, false), z(t2[1], 2, 4, true),
                              z(t1[1], 1, 4, true), z(frueh, tagVon, 4, true),
                              z(spaet, tagVon == 1 ? 2 : 1, 4, true)}));
        // Their own days no longer hold them.
        QCOMPARE(liste(faellig::SpieleDerTage(plan, 1, 2)), QStringList());
        // The re-fixed games of days 1 and 2, by their own day and game number, with the day they
        // are due on.
        QCOMPARE(liste(faellig::NeuAngesetzteDerTage(plan, 1, 2)),
                 QStringList({z(t1[0], 1, 4, true), z(t1[1], 1, 4, true), z(t2[0], 2, 4, true),
                              z(t2[1], 2, 4, true)}));
        QCOMPARE(liste(faellig::NeuAngesetzteDerTage(plan, 3, 6)), QStringList());
    }

    // Fixed anew onto a match day's own date, a game is due on that day, not on the day before;
    // a day later it is still due on it, and a date before every day puts it on the first.
    void aufDemDatumEinesSpieltags_data() {
        QTest::addColumn<int>("nachTag");
        QTest::addColumn<int>("abstand"); // days after that day's date
        QTest::addColumn<int>("faellig");
        QTest::newRow("on day 3's date") << 3 << 0 << 3;
        QTest::newRow("the day before day 3's date") << 3 << -1 << 2;
        QTest::newRow("on the last day's date") << 6 << 0 << 6;
        QTest::newRow("before the first day") << 1 << -5 << 1;
    }
    void aufDemDatumEinesSpieltags() {
        QFETCH(int, nachTag);
        QFETCH(int, abstand);
        QFETCH(int, faellig);
        TempProgramFolder f;
        const int plan = liga();
        const int nr = spieleDesTages(plan, 5).first();
        neuAnsetzen(plan, nr, tagesDatum(nachTag).addDays(abstand), "15:00");
        for (int tag = 1; tag <= 6; ++tag) {
            QStringList erwartet;
            for (int eigenes : spieleDesTages(plan, tag))
                if (eigenes != nr) erwartet << z(eigenes, tag, tag, false);
            if (tag == faellig) erwartet << z(nr, 5, faellig, true);
            QCOMPARE(liste(faellig::SpieleDerTage(plan, tag, tag)), erwartet);
        }
        QCOMPARE(faellig::FaelligerTag(plan, db::Table::dayNumber(tagesDatum(nachTag).addDays(abstand))),
                 faellig);
    }

    // Without dated match days there is no day to move a game to: a postponed game with a new date
    // stays on its own day and is listed there once; there are no re-fixed games.
    void planOhneDaten() {
        TempProgramFolder f;
        const int plan = liga();
        testsupport::sql(SpielplanVerz, "Termine", "UPDATE Termine SET Datum = NULL WHERE PlanID = ?",
                         {plan});
        const QList<int> t2 = spieleDesTages(plan, 2);
        neuAnsetzen(plan, t2[0], tagesDatum(5), "19:00");
        QCOMPARE(liste(faellig::SpieleDerTage(plan, 2, 2)),
                 QStringList({z(t2[0], 2, 2, false), z(t2[1], 2, 2, false)}));
        QCOMPARE(faellig::SpieleDerTage(plan, 5, 5).size(), 2);
        QCOMPARE(faellig::SpieleDerTage(plan, 1, faellig::kSaisonende).size(), 12);
        QCOMPARE(liste(faellig::NeuAngesetzteDerTage(plan, 1, 6)), QStringList());
        QCOMPARE(faellig::FaelligerTag(plan, db::Table::dayNumber(tagesDatum(5))), 0);
    }
};

ZELTRA_TEST_MAIN(TestFaellig)
#include "tst_due_games.moc"
