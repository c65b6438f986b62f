#pragma once
// Exporting schedules: each plan becomes its exchange text file, packed alone into an exchange
// archive ".PSE" in the Import-Export folder, and optionally copied to the first removable volume
// (drive A).
#include "platform/ui/prompt.h"
#include <QString>
#include <QStringList>

class TBackupFile;

namespace exportlauf {

// Import-Export folder + the file name of the plan in upper case (the folder as it is on disk).
QString basis(const QString& bezeichnung, const QString& spielzeit);
// The copy on drive A: its root + the file name (not upper-cased) + ".PSE"; empty without drive A.
QString diskettenZiel(const QString& bezeichnung, const QString& spielzeit);

struct Optionen {
    bool ueberschreiben = false; // replace an existing archive without asking
    bool diskette = false;       // also copy the archive to drive A
};

enum class Ergebnis { Exportiert, Abgelehnt, ArchivFehler };

// Writes one plan: the text file, the archive (through `archiv`, which reports its own failures),
// the copy on drive A. `dateiliste` is the list of files handed to the archive; it is empty
// again afterwards. A declined overwrite shows "Der Spielplan wurde nicht exportiert !". A text
// file or copy that cannot be written throws std::runtime_error with the system's message.
Ergebnis planExportieren(int planId, const QString& bezeichnung, const QString& spielzeit,
                         const Optionen& opt, TBackupFile& archiv, QStringList& dateiliste,
                         const ui::Asker& fragen);

} // namespace exportlauf
