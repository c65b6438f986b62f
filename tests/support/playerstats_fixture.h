#pragma once
// Match-report rows and goal rows written directly, for the player statistics and appearance
// tests: a row says who was in which match for which club and what he did there.
#include <QString>

namespace testsupport {

struct BerichtZeile {
    int planId = 0, spielNr = 0, spielerNr = 0;
    int vereinStamm = 0, vereinStaff = 0;
    QString spielzeit;
    QString heimAusw = QStringLiteral("H");
    bool eingesetzt = true, eingewechselt = false, ausgewechselt = false;
    bool gelb = false, gelbRot = false, rot = false, zeit = false;
    int tore = 0, minuten = 90;
};
// Appends the report row; returns its LfdNr.
int berichtZeile(const BerichtZeile& z);

// Appends a goal of `spieler` in match `spielNr` of `planId`; minute 0 means none given.
int torZeile(int planId, int spielNr, int spieler, int vereinStamm, bool heim, int minute, int torart,
             bool eigentor = false);

// Makes the club at `staffNr` of a league the master club `stammNr` (its register row and its
// fixtures), so that one club can play in several leagues.
void stammVereinSetzen(int planId, int staffNr, int stammNr);

// The match number of the league match of `heim` against `gast` on `spieltag`, 0 when none.
int spielNummer(int planId, int spieltag, int heim, int gast);

} // namespace testsupport
