#pragma once
// Which window class opens for which kind. Windows of later parts of the program are added here
// as they are built; a kind without a factory is not part of the program yet.
#include "platform/ui/runner.h"

#include <QString>

namespace shell {
// The factory of a window kind ("TStammStart"), or an empty function.
ui::WindowFactory windowFactory(const QString& kind);
// For tests: every kind that has a factory.
QStringList availableWindowKinds();
// Hands the factories of the windows that the results window opens to the results library,
// which cannot reach this table.
void registerResultsWindows();
// Hands the text module the factory of the position chart that inserts into its document.
void registerTextModuleWindows();
// Hands the match report the factories of the windows it opens (graphic report, register).
void registerMatchReportWindows();
// Lets the cup windows open the windows of this table (the match report, the schedule editor).
void registerCupWindows();
// Lets the registration list window open the appearance windows of this table.
void registerRegistrationWindows();
} // namespace shell
