#pragma once
// Small data sets for the web pages: a league with a postponed game fixed anew, a cup with
// winners' slots, a player register with match reports, and rows inserted by hand.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace testsupport {

// Inserts one row into a table of the plan folder.
void planZeile(const QString& table, const QList<QPair<QString, QVariant>>& values);

// "Kreisliga <Nord> & Süd", 2026/2027, four clubs: 1 "TSV Adler", 2 "FC <Blau> & Weiß",
// 3 "SV Mitte", 4 "SC Nord"; match days 1 to 4 on Saturdays from 01.08.2026 (Termine stored in
// reverse order). Day 1: 1-2 "2:1", 3-4 "1:0"; day 2: 2-3 "1:3", 4-1 postponed and fixed anew for
// Wed 19.08.2026 18:30; day 3: 1-3, 2-4; day 4: 3-1, 4-2. Standings computed for days 1 and 2.
struct WebLiga {
    int plan = 0;
    QList<int> master; // master club numbers, index position - 1
};
WebLiga webLiga();

// "Kreispokal", 2026/2027, four clubs "TSV Adler", "FC Blau", "SV Mitte", "SC Nord": round 1
// "Halbfinale" on 05.09.2026 with game 1 (1-2 "2 : 1 n.V.") and game 2 (3-4 "0 : 2"), round 2
// "Finale" on 12.09.2026 with game 3 between the winners of games 1 and 2.
int webPokal();

// The register of the league and the goals of its match reports:
// Müller, Hans (club 1, registered a second time for club 3): 7 goals; Albers, Jan (club 3): 7 goals; Zander (no first name, club 2):
// 3 goals; Schmidt, Eva: 2 goals and 4 assists for club 1 and 1 goal for club 3; Ohne, Reg: 5
// goals in a report but not in the register; Klein, Tom: 1 assist.
void webTorschuetzen(int plan);

} // namespace testsupport
