#pragma once
// Removing one club from the loaded league: every row of the club goes, the positions of the
// clubs after it close the gap in every table that holds a position, the standings and the bye
// lists are rebuilt and the smaller club count is stored.

#include <QList>
#include <QString>
#include <QVector>

#include <functional>

namespace db {
class RecordedRun;
}

namespace vereinloeschen {

// One position of the league as the window lists it; an empty name where the league has no row.
struct StaffelVerein {
    int StaffNr = 0;
    QString Name;
    bool AusserKon = false;
};

// Positions 1 to `vereine` of the league, from StVereine.DB. Rows whose position lies outside
// that range are left out, so that item index + 1 is always the position.
QVector<StaffelVerein> staffelVereine(int planId, int vereine);

// Removes the club at position h (1..AktVereine) from the loaded league, together with the
// reduced count in the settings and the bye lists. All or nothing: on an error every table, the
// settings and the loaded club list are as before and the error is thrown on; when the program
// ends on the way, the next start puts everything back. `fortschritt` is told each step (1 to
// 14). Afterwards the start-up initialisation has reloaded the club list.
void vereinEntfernen(int h, const std::function<void(int)>& fortschritt = {});

// Puts back a removal that the program's end interrupted, from its record.
void vereinEntfernenZuruecknehmen(db::RecordedRun& run);

// The bye list of every match day of the loaded league: the names of the loaded clubs that have
// no match that day, alphabetical, joined by ", ", written to Termine.spielfrei.
void Spielfrei();

} // namespace vereinloeschen

