#pragma once
// The print and label buttons of the master-data editor. The editor has stored the current page
// before it calls these.
class TStammStart;

// "drucken": the direct print of the addresses, associations, districts and kick-off pages, or
// the print panel of the clubs, players, referees and pitches pages.
void StammDruckClick(TStammStart* editor);
// "Etiketten drucken": the label window TStammEtikett.
void StammEtikettenClick(TStammStart* editor);
