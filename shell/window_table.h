#pragma once
// Which window class opens for which kind: the main window's table, and the one registration
// that gives every subsystem the windows of the others.
#include "platform/ui/runner.h"

#include <QString>

namespace shell {
// The factory of a window kind ("TStammStart"), or an empty function.
ui::WindowFactory windowFactory(const QString& kind);
// For tests: every kind that has a factory.
QStringList availableWindowKinds();
// Puts every window kind into the program's window table (ui::setWindowFactory), through which
// the subsystems open each other's windows.
void registerWindows();
} // namespace shell
