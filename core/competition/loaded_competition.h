#pragma once
// The lists of the loaded competition: its clubs and the goal types (globals in core/globals.h).

// AktVereinListe := AktVereine + 1 entries, filled from StVereine.DB at the index of each club's
// StaffNr; for a league also the promotion and relegation counts from PlanID.DB. A row whose
// StaffNr has no place in the list (outside 1 to AktVereine) is left out.
void StaffelVereineLaden();

// TorartListe and TorartAnzahl from Torart.DB in TNr order; an empty table keeps the old list.
void TorartenLaden();
