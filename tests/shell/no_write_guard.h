#pragma once
// The no-write guard: a window of the window table opened on the seeded program folder and closed
// again without input leaves every file of the folder as it was. One executable per way of closing.
#include <QString>
#include <QStringList>

namespace nowrite {

enum class Closing {
    Esc,         // Esc, then the title bar where Esc leaves the window open
    CloseButton, // the window's own button that closes it
    TitleBar,    // the title bar's close button
};

// Every window kind as a test row.
void addKindRows();
// Opens `kind` on its own copy of the seeded folder, closes it `closing` with every question
// declined, and fails the test naming each file that changed and the questions asked.
void openAndClose(const QString& kind, Closing closing);

} // namespace nowrite
