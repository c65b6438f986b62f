#pragma once
// The start-up initialisation: runs at every activation of the main window and after loading a
// competition, removing a club and a few other changes. Nothing in it grows with the amount of
// data: it tests files, reads the settings row, the goal types and the loaded competition's clubs.
#include "platform/ui/prompt.h"

#include <functional>

// True while a damaged table the user kept for a restore stands: the start leaves out every
// step that reads the tables.
bool StartEingeschraenkt();

// Folder globals, folders, missing tables, recovery of an interrupted file operation, settings,
// goal types, the one-time upgrade of an earlier database when due, the clubs of the loaded
// competition and its first and last match day with a result.
void ProgrammInitialisieren();

// What a start repairs before anything reads the tables: a replace run, file operation or
// restore that a crash cut short, the connection files of crashed runs, the missing tables, and
// commits across table files cut short. ProgrammInitialisieren runs its recovery steps once per
// program folder and process; this runs every step, as the next start of a new process does.
void StartDatenInstandsetzen();

// Finishes every removal recorded in the temporary folder that the program's end interrupted.
// ProgrammInitialisieren calls it once per program folder.
void AbgebrocheneVorgaengeBeenden();

// The asker the start's messages about an interrupted run go through; the shell hands it the
// prompt service, which is also the asker until one is handed.
void setStartAsker(ui::Asker fragen);

// True while Spielplan.DB lacks the column WertOpt (a database of the earlier version).
bool DatenbankUpdateFaellig();

// The upgrade of an earlier database, run by ProgrammInitialisieren when it is due. Installed by
// the upgrade; without one a due upgrade is skipped.
void setDatenbankUpdate(std::function<void()> upgrade);
// Called before the start-up asks the user about a damaged table, so that the shell can show the
// pointer it hides during the start. Without one nothing happens.
void setStartFrageHandler(std::function<void()> handler);
void StartFrageVorbereiten();

// Sets ErsterErgSpieltag and LetzterErgSpieltag: the first and last match day of the loaded
// competition with a counted result, 1 when none.
void ErgSpieltageErmitteln();
