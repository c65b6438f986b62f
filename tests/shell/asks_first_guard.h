#pragma once
// The asks-first guard: in every window of the window table, opened on the seeded program folder,
// on every page the walk reaches, as the window opens, after each button that begins or shows a
// record and for a stored record shown from the window's list, every box whose value the window's
// save stores gets a changed value typed in; then, one at a time, every control that reloads or
// closes the window is used: a pick of another entry in each closed list, Esc, the title bar's
// close button, each button that closes the window, loads its list or shows another record. Where the typed
// value is then neither shown nor stored, a question must have been asked first; "Abbrechen" keeps the value
// and the list's entry, "Ja" stores the value. One executable per subsystem, so that each runs in under a
// minute.
#include "guard_parts.h"
#include "tests/support/seeded_folder.h"

#include <QString>

namespace asksfirst {

using guardparts::addKindRows;
using guardparts::Part;

// Runs the guard on `kind` and fails naming each box and control where a typed value was lost.
// On the seeded folder holding `holding`.
void everyTypedValueAsksFirst(const QString& kind,
                              testsupport::SeededFolder::Holding holding = testsupport::SeededFolder::Today);

} // namespace asksfirst
