#pragma once
// The logic of the backup, restore and compaction window (TSicherStart), apart from its controls:
// backup kinds and their file lists, drives and targets, the removable-medium size rules, the
// restore into the data folders and the compaction of the table lists.
#include "core/backup/archive.h"
#include "platform/sys/volumes.h"
#include "platform/ui/prompt.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace sicherung {

enum class Art { Komplett, Stamm, Staffel };

// "Staffel_15122026.SBK", "Stamm_…", "Komplett_…".
QString dateiName(Art art, const QDate& tag);
// The red description of the kind.
QString beschreibung(Art art);
// "Staffel", "Stamm" or "Komplett": the word of the kind in messages.
QString artWort(Art art);

// The three settings of a kind: date text and file path of the last successful backup.
QString& datumSetting(Art art);
QString& dateiSetting(Art art);

// ---- Drives ------------------------------------------------------------------------------------

// One item of the drive lists: "A - [Diskette]" for the removable drive A, otherwise the letter
// and the volume's kind ("D - [Wechseldatenträger]", "C - [Festplatte]").
QString laufwerkEintrag(const sys::Volume& v);
// The items of every volume in letter order.
QStringList laufwerkListe();
// True for the diskette item (its sixth character is "D").
bool istDiskettenEintrag(const QString& item);
// The letter of the program's own volume ("C" when it cannot be found).
QChar programmLaufwerk();
// The target folder of a backup on that drive, with a trailing "/": the program's own drive
// SicherungVerz, drive A its root, any other drive its root + "ZELTRA6_SICHERUNG/". Empty when the
// drive does not exist.
QString zielOrdner(QChar laufwerk);
// Free bytes of the medium in that drive; -1 when none is ready.
qint64 freierPlatz(QChar laufwerk);

// ---- Removable medium ----------------------------------------------------------------------

// What a medium's free space means once the user has inserted one.
struct MediumPruefung {
    enum Ergebnis { Annehmen, NichtLeerFragen, NichtFormatiert } ergebnis = NichtFormatiert;
    qint32 maxSize = 0; // for Annehmen; for NichtLeerFragen the volume size on Yes
};
// free >= 1,500,000 at the first look: no volumes, no question.
bool mediumGenuegt(qint64 frei);
// The rules after "OK" on the insert-medium request (frei -1: no medium).
MediumPruefung pruefeMedium(qint64 frei);
// The text of the not-empty question.
QString nichtLeerText(qint64 frei);

// Asks for a medium in drive A until one is accepted; the volume size, or nothing when the user
// cancelled. `text`/`caption` are the insert request; `fragen` asks it and the questions after it.
std::optional<qint32> mediumAnfordern(const ui::Asker& fragen, const QString& text, const QString& caption);

// ---- Backup ------------------------------------------------------------------------------------

struct DateiListe {
    QStringList namen; // shown
    QStringList pfade; // full paths, the working list
    qint64 gesamt = 0;
};
// Every file of size > 0 directly in the kind's folders (plan folder before master folder),
// journal files left out.
DateiListe zuSicherndeDateien(Art art);

// Closes every connection and writes the archive, holding every table of the list in one state
// meanwhile. True when the component reports success; a table that another program keeps
// locked beyond the wait gives `fehler` the German sentence naming it, and nothing is written.
bool sichern(TBackupFile& bf, const DateiListe& liste, const QString& ziel, QString* fehler = nullptr);
// After success: date and path of the kind into the settings, saved.
void sicherungMerken(Art art, const QString& ziel, const QDate& tag);

// ---- Restore -----------------------------------------------------------------------------------

// The data folder a stored path belongs to: SpielplanVerz when its folder ends in "elplan" (any
// case), else StammVerz.
QString zielDatenOrdner(const QString& storedPath);

struct WiederherstellErgebnis {
    bool ok = false;
    // A German message of this window that explains a refusal (legacy or foreign table files);
    // empty when the archive component reported the failure itself or the user cancelled.
    QString meldung;
    // A failure to show in the application's error box (caption the application title), with
    // the component's own text as its detail; empty when there was none.
    QString fehler;
    QString fehlerDetails;
    int dateien = 0; // files restored
    int gesamt = 0;  // files in the archive
};

// Restores an archive into the data folders: unpacks to side names in the temporary folder,
// checks every table file, refuses the original platform's table format, then renames each file
// into place inside a db::FileTransaction. On any failure the live tables stay as they were.
// The caller's OnNeedDisk and OnError handlers of `bf` answer the component.
// Removes the unpacked copy in Temp of a restore whose process is gone.
void wiederherstellungAufraeumen();
WiederherstellErgebnis wiederherstellen(TBackupFile& bf, const QString& archiv);

// The text for a refused archive of the original platform's table format.
QString altesFormatText();
// The German sentence for a failure the archive component reports with `code` (its error codes;
// 0 for an archive it cannot read at all): what is wrong and what to do. For a file it could not
// write, `datei` and `ursache` (ErrorFile(), ErrorCause()) say where and why. The component's own
// short text goes with it as the detail of the message box.
QString archivFehlerText(int code, const QString& datei = QString(), int ursache = 0);
// True when the bytes begin like a table of the original platform's table engine.
bool istAltesTabellenformat(const QByteArray& kopf);

// Tests make a step of the rename into place fail (called with the file's index before each
// rename); an exception from it aborts the restore.
void setRenameHook(std::function<void(int)> hook);

// One line of the archive's file list: "path vom dd.mm.yyyy, size Bytes".
QString dateiZeile(const QString& idLine);
// The summary line of an archive.
QString zusammenfassung(qint32 fileCount, qint64 totalSize);
// The name `datei` equals the file part of one of the three stored backup files.
bool istAktuelleSicherung(const QString& datei);

// ---- Compaction --------------------------------------------------------------------------------

// The 21 tables of the plan folder or the 13 of the master folder, in the window's order.
QStringList komprimierListe(bool staffel);
// Size of a table file of that folder; -1 when missing.
qint64 tabellenGroesse(const QString& ordner, const QString& tabelle);

// Scratch tables a crashed window may have left.
void restTabellenLoeschen();

} // namespace sicherung
