#pragma once
// Match-report rows with cards and goals for the fair-play tests: a league of four clubs, five
// registered players and one report row of a player who is not in the register.
#include <QString>

namespace testsupport {

struct Karten {
    bool gelb = false, gelbRot = false, rot = false, zeit = false;
    int tore = 0;
};

// One row of Bericht.DB: player `spielerNr` (master number) for club position `vereinStaff`.
void berichtZeile(int planId, int spielNr, int spielerNr, int vereinStaff, const Karten& k);

// Kreisliga A with "TSV Adler", "FC Zeppelin", "SV Mitte", "SC Nord" (6 match days), loaded as the
// competition, with the weights 2, 3, 5, 1. Club points: Adler 10, Mitte 9, Zeppelin 3, Nord 2.
// Players (points, goals): Adam (Adler) 5, Bauer (Adler) 5 with 1 goal, Christ (Zeppelin) 3,
// Dorn (Zeppelin) 0 with 3 goals, Engel (registered at Mitte) 2 for Mitte and 2 for Nord; an
// unregistered player has a red and a yellow card for Mitte; a row of club position 0 is ignored.
int fairplayLiga();

} // namespace testsupport
