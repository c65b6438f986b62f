#pragma once
// The one-time upgrade of a database of the earlier program version: new columns, rebuilt
// tables, the counted results of every league, the goal quotients, the minutes of the match
// reports and the import of the earlier version's settings file "MORVEX3.INI".
//
// The shell installs it as ProgrammInitialisieren's upgrade at start. Every step runs inside one file transaction: a failure
// restores every file, so the upgrade is still due at the next start; the settings file is
// deleted only after success.
#include "platform/ui/prompt.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace text {
class IniReader;
}

// Runs the upgrade now (ProgrammInitialisieren calls it while DatenbankUpdateFaellig()).
void DatenbankUpdate();

// Shows the upgrade's message ("Datenbank-Update von ZELTRA 5.0 wird durchgeführt!"); the shell
// puts it on the splash window. Without a handler the message is not shown.
void setUpgradeMessageHandler(std::function<void(const QString&)> handler);

// Hears the upgrade's progress: `step` of `steps` done. The shell shows a progress window.
void setUpgradeProgressHandler(std::function<void(int step, int steps)> handler);

// The asker the upgrade's closing message goes through; the shell hands it the prompt service,
// which is also the asker until one is handed.
void setUpgradeAsker(ui::Asker fragen);

// Reads the earlier version's settings into the settings globals, with the defaults and fixed
// values of the earlier version. A number outside its setting's range (or its field of Ini.DB)
// or no number at all takes the default; returns those keys ("Vereine [STAFFEL]"), which the
// upgrade names in its closing message.
QStringList AlteIniImportieren(const text::IniReader& ini);

// The name of the earlier version's settings file in the program folder.
inline constexpr const char* kAlteIniDatei = "MORVEX3.INI";
