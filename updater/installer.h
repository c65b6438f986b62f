#pragma once
// The updater's work without its window: read the update list of the program folder, check it,
// fetch every file it names from the update server and put it in place.
//
// Every file is fetched into a side file next to its target and checked (HTTP 2xx, the list's
// size); only when all arrived whole are they put in place, all or none, so a failed download
// leaves the old set of files working.
// Targets are limited to the program's own files (the main program, its manual and help bundle)
// and the report templates "Berichte/ZT6_*.RPT".
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace updater {

// Sets the file's last-write date and time; false when the file does not open or the date is
// not set.
bool DatumSetzen(const QString& datei, const QDateTime& datum);

// Starts the main program of `programFolder` (by its absolute path, no arguments); false when
// it could not be started. Tests replace the starter.
bool hauptprogrammStarten(const QString& programFolder);
void setProgrammStarter(std::function<bool(const QString& program)> starter);

class Installer {
public:
    // `programFolder` with a trailing "/": the updater's own folder.
    explicit Installer(const QString& programFolder);

    QString folder() const { return m_folder; }
    QString listPath() const;
    enum class Liste {
        Fehlt,    // no list
        Unlesbar, // a list that cannot be read or names no file
        Gelesen,
    };
    // Reads "Temp/Update.CSV". Whatever it finds, it tells the waiting main program that the
    // list has been looked at ("Temp/Update.ready").
    Liste listeLesen();
    // What the start found of a run cut short that it had to undo (German sentences, to show).
    QStringList abgebrochen;

    // Every line of the list (the hidden grid) and the lines to install (field 0 not empty).
    QList<QStringList> zeilen;
    QList<QStringList> eintraege() const;
    int anzahl() const { return int(eintraege().size()); }
    // The sum of the sizes (an empty or unreadable field counts 0).
    qint64 summe() const;

    // The path a list target stands for, or empty with `why` when it is not one of the program's
    // files.
    QString zielPfad(const QString& ziel, QString* why = nullptr) const;
    // Empty when every line can be installed, else why not.
    QString pruefen() const;

    struct Ergebnis {
        bool ok = false;
        int installiert = 0;
        QString fehler;
    };
    // Checks the list, then fetches line after line; `fortschritt(i, n, line)` runs before line
    // i (1-based). Stops at the first failure with every target unchanged; only when every file
    // arrived whole are they all put in place.
    // `abbrechen`, asked while a file downloads: true ends the run with every target as it was.
    Ergebnis installieren(const std::function<void(int, int, const QStringList&)>& fortschritt = {},
                          const std::function<bool()>& abbrechen = {});

    // Deletes the list; the updater does so on every way out. The marker for the main program
    // stays: the main program may still be waiting for it.
    void listeLoeschen();

private:
    QString m_folder;
};

} // namespace updater
