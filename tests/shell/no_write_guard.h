#pragma once
// The no-write guard: a window of the window table opened on the seeded program folder and closed
// again without input leaves every file of the folder as it was. One executable per way of closing,
// one for the windows the main window opens over a loaded cup, and one over the inherited variant
// of the folder, where every page and panel is shown and left before the window closes.
#include "tests/support/seeded_folder.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QWidget;

namespace nowrite {

enum class Closing {
    Esc,         // Esc, then the title bar where Esc leaves the window open
    CloseButton, // the window's own button that closes it
    TitleBar,    // the title bar's close button
};

// Every window kind as a test row.
void addKindRows();
// Opens `kind` on its own copy of the seeded folder holding `holding` (a cup loaded for the cup's
// windows, the league for every other), closes it `closing` with every question declined, and
// fails the test naming each file that changed and the questions asked. On the inherited folder
// every page and panel the walk reaches is shown and left first.
void openAndClose(const QString& kind, Closing closing,
                  testsupport::SeededFolder::Holding holding = testsupport::SeededFolder::Today);

// The window's own button that closes it, null when it has none.
QAbstractButton* closeButton(QWidget* window);
// Fails the test naming each file that changed since `before` and the questions asked.
void compareFiles(const QString& what, const QMap<QString, QByteArray>& before,
                  const QMap<QString, QByteArray>& after, const QStringList& asked);

} // namespace nowrite
