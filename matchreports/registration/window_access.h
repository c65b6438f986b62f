#pragma once
// The appearance windows that the registration list window opens ("TSpMeldEinsatz",
// "TSpMeldUebEinsatz"), reached through the window table of the shell, which installs its lookup
// at start.
#include "platform/ui/runner.h"

#include <QString>
#include <functional>

namespace meldeliste {

using FensterSuche = std::function<ui::WindowFactory(const QString& kind)>;
// Installs the lookup (or with an empty one removes it).
void setFensterSuche(FensterSuche suche);
// Opens the window of that kind; a kind the program does not have yet is reported to the user.
// Returns true when the window ran.
bool fensterOeffnen(const QString& kind, QWidget* opener);

} // namespace meldeliste
