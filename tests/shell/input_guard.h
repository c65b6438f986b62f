#pragma once
// The input guard: in every window of the window table, opened on the seeded program folder, on
// every page and panel the walk reaches, every box that takes typing (line edits, the project's
// own edits, editable selection boxes, spin and date boxes) gets a battery of inputs by keys and by
// paste: a text longer than its field, a number out of range, letters in a number, a character the
// files cannot hold, a short-form key inside a text, club names with capitals and an umlaut ("SV
// Blau", "Ölper SV"). Each stands in the box as typed or a sentence says why not; the box is left
// in turn by Tab, by a click into another box and not at all before the save, and still shows it;
// saved as the window's save does, a table that changes holds the text as typed, or a sentence was
// said. Every closed list takes typed picks of its first, second and last entry: the first entry
// from the top that begins with all that was typed, still shown after the box is left (each pick
// another way) or saved, and a text that begins none is said. Every list of records is clicked on
// its first, second and last record and the boxes are typed into again for each.
// Grids too: in each column that takes input, the first cell (of a row that holds a record, when
// there is one) whose editor opens to a click, F2 or a double click gets the same battery in
// its open editor, ended by Enter; the cell shows it as typed and the save stores it, or a
// sentence says why not. After that look, each button that begins a new record or shows one for
// editing ("neu", "neues Spiel", "Spiel laden", "... anzeigen", "... bearbeiten") is pressed, as a
// user who declines to keep what was typed before, and every box looked at again, so that boxes
// enabled only then are typed into as well.
// One executable per subsystem, so that each runs in under a minute.
#include "guard_parts.h"
#include "tests/support/seeded_folder.h"

#include <QString>

namespace inputguard {

using guardparts::addKindRows;
using guardparts::Part;

// Types into every box of `kind` and fails naming each box that changed or lost what was typed.
// On the seeded folder holding `holding`.
void typeIntoEveryBox(const QString& kind,
                      testsupport::SeededFolder::Holding holding = testsupport::SeededFolder::Today);

} // namespace inputguard
