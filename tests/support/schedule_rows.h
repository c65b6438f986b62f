#pragma once
// The clubs of a plan's matches as stored, for checking what a save wrote.
#include <QList>

namespace testsupport {

// (Verein1, Verein1Stamm, Verein2, Verein2Stamm) of every match of a plan, in the order of Zaehler.
QList<QList<int>> matchClubs(int plan);

} // namespace testsupport
