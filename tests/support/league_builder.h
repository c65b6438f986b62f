#pragma once
// Builds a league in the tables of the current program folder: the competition row, master
// clubs, the league's clubs, a fixture list and results, with the counted values that saving
// results would store.
//
//   const int plan = testsupport::LeagueBuilder(4).roundRobin().result(1, 1, 2, "2:1").build();
//
// Clubs are numbered 1 to N; a match is named by its day and its two clubs.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace testsupport {

// The result columns of one match as saving results stores them.
struct StoredResult {
    int ToreV1 = -1, ToreV2 = -1;
    int ToreV1Wert = -1, GToreV1Wert = -1, ToreV2Wert = -1, GToreV2Wert = -1;
    int PktV1 = 0, PktV2 = 0;
    QString ErgText;
    bool Ausg = false;
    bool WertOpt = false;
};

// "2:1", "X:0", "0:X", "X:X", "verl.", "ausg." or "" (no result) under win points w.
StoredResult storedResult(const QString& score, int w);

class LeagueBuilder {
public:
    explicit LeagueBuilder(int clubs = 4);
    explicit LeagueBuilder(const QStringList& clubNames);

    LeagueBuilder& name(const QString& bezeichnung);
    LeagueBuilder& season(const QString& spielzeit); // "2026/2027"
    LeagueBuilder& threePoints(bool dreipunkte);
    LeagueBuilder& goalDifference(bool tordifferenz); // false: goal quotient
    LeagueBuilder& promotion(int aufsteiger, int absteiger, int relegation = 0, int relegationAbstieg = 0);
    LeagueBuilder& matchLength(int spieldauer);

    // Flags and corrections of club staffNr.
    LeagueBuilder& outside(int staffNr, bool ausserKon = true);
    LeagueBuilder& deduction(int staffNr, int abzug);
    LeagueBuilder& correction(int staffNr, int korrTore, int korrGegen);

    // Fixtures: every pairing once per half (circle method), both halves; or one match by hand.
    LeagueBuilder& roundRobin(bool returnRound = true);
    LeagueBuilder& match(int day, int home, int away);
    // A result on a match (added when missing); the score as in storedResult().
    LeagueBuilder& result(int day, int home, int away, const QString& score);
    // A match with counted values of its own (a ruling).
    LeagueBuilder& ruled(int day, int home, int away, const StoredResult& r);
    // Scores for every match of days 1 to lastDay, reproducible from seed.
    LeagueBuilder& playUpTo(int lastDay, unsigned seed = 1) { return play(1, lastDay, seed); }
    LeagueBuilder& play(int firstDay, int lastDay, unsigned seed = 1);

    // Writes everything and returns the competition number (PlanID).
    int build();

    int clubCount() const { return int(m_clubs.size()); }
    int dayCount() const;
    // The master numbers (Vereine.VLfdNr) of the clubs after build(), index StaffNr - 1.
    QList<int> masterNumbers() const { return m_master; }

private:
    struct Club {
        QString name;
        bool outside = false;
        int abzug = 0, korrTore = 0, korrGegen = 0;
    };
    struct Match {
        int day, home, away;
        std::optional<QString> score;
        std::optional<StoredResult> ruled;
    };
    Match& find(int day, int home, int away);

    QString m_name = QStringLiteral("Kreisliga A");
    QString m_season = QStringLiteral("2026/2027");
    bool m_three = true;
    bool m_diff = true;
    int m_up = 0, m_down = 0, m_rel = 0, m_relDown = 0;
    int m_length = 90;
    QList<Club> m_clubs;
    QList<Match> m_matches;
    QList<int> m_master;
};

// Sets the globals of the loaded competition to that league, as loading it would, and saves the
// settings.
void loadLeague(int planId);

} // namespace testsupport
