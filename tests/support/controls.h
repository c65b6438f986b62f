#pragma once
// Driving controls as the user does, for window tests.
#include <QString>

class QComboBox;

namespace testsupport {

// Chooses the entry with that text (the test fails when there is none) or at that index, and
// sends the activation a user's choice sends.
void chooseEntry(QComboBox* box, const QString& text);
void chooseEntry(QComboBox* box, int index);

} // namespace testsupport
