#pragma once
// Builds a cup in the tables of the current program folder as the cup creation leaves it
// (placeholder games numbered in round order, one Termine row per round), optionally with
// pairings, references and stored results, and loads it.
//
//   const int plan = testsupport::CupBuilder(5).rounds({1, 2, 1}).pair(1, 1, 2).result(1, "2:1").build();
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

class CupBuilder {
public:
    // `clubs` clubs named "Verein 1" ...; the rounds of the usual layout unless rounds() is given.
    explicit CupBuilder(int clubs);
    CupBuilder& name(const QString& bezeichnung);
    CupBuilder& rounds(const QList<int>& gamesPerRound);
    CupBuilder& roundName(int round, const QString& name);
    CupBuilder& roundDate(int round, const QString& ddmmyyyy);
    // The round has no Termine row.
    CupBuilder& withoutTermine(int round);
    // Game `game` (1-based) between the clubs at those positions (0: slot empty).
    CupBuilder& pair(int game, int home, int away);
    // The slots of `game` wait for the winners of those games (0: none).
    CupBuilder& refs(int game, int pokalHeim, int pokalAusw);
    // A stored result: "2:1", "X:0", "0:X", "ausg.", "verl."; the winner is not carried.
    CupBuilder& result(int game, const QString& score);
    CupBuilder& gameDate(int game, const QString& ddmmyyyy, const QString& zeit = QString());

    // Writes everything, loads the cup (globals, club list, settings) and returns its plan number.
    int build();
    int gameCount() const;
    QList<int> masterNumbers() const { return m_master; }

private:
    struct Game {
        int round = 0, home = 0, away = 0, refHome = 0, refAway = 0;
        QString score, date, zeit;
    };
    QString m_name = QStringLiteral("Kreispokal");
    int m_clubs;
    QList<int> m_rounds;
    QHash<int, QString> m_roundNames, m_roundDates;
    QList<int> m_noTermine;
    QHash<int, Game> m_games;
    QList<int> m_master;
};

// A cup whose winners move on into away slots: six clubs, round 1 game 1 (Verein 1 - Verein 2,
// 2 : 1) and game 2 (Verein 3 - Verein 4, 1 : 0), Verein 5 and 6 with byes; round 2 game 3 (Verein 5
// against the winner of game 1, away) and game 4 (the winner of game 2 against Verein 6, 1 : 0);
// the final game 5 (the winner of game 4 against the winner of game 3, away). `ergebnis3` and
// `ergebnis5` are the results of games 3 and 5 ("" none); game 5's away slot holds Verein 1 when
// game 3 is stored as his win.
CupBuilder awayWinnerCup(const QString& ergebnis3, const QString& ergebnis5);

// The stored fields of one game of the loaded plan, for comparisons ("ToreV1", "ErgText" ...).
QVariant cupField(int plan, int game, const QString& field);

} // namespace testsupport
