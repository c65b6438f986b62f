#pragma once
// The update check: compares the server's list of current program files with the installed ones,
// writes the update list for the updater, starts it and ends the program.

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <functional>

// Deletes TempVerz + "Test.CSV" and TempVerz + "Update.CSV" where they exist.
void UpdateListenLoeschen();

// The check itself, without the window.
class UpdatePruefung {
public:
    enum Ergebnis {
        DownloadAbgebrochen, // no connection or a server error
        KeineListe,          // no (or an empty) list file after the download
        KeineUpdates,
        UpdatesVorhanden,
    };

    // Downloads the server list, fills the local columns and marks the rows due. A list whose
    // dates, sizes or file names cannot be used throws (the application's error message).
    Ergebnis pruefen();

    // The eight columns per row: the server's name, size, date, version, then "ZELTRA 6.0", local
    // size, local date and local version (row 0) or local size and date (other rows).
    QList<QStringList> zeilen;
    QList<bool> faellig;
    int anzahl = 0;
    qint64 summe = 0;

    // The lines of "Update.CSV": name, target path, size, date of every row due, in row order.
    QList<QStringList> updateListe() const;
    // Writes it into TempVerz (replacing an old one); false with `error` on failure.
    bool updateListeSchreiben(QString* error = nullptr) const;
};

// How the updater is started (a program path, no arguments); false when it could not start.
// Tests replace it; the default starts the program detached, by its absolute path.
void setUpdaterStarter(std::function<bool(const QString& program)> starter);
// How the program ends after the updater took over; the default ends the event loop.
void setProgrammEnde(std::function<void()> ende);
// Waits until the updater has read the list (TempVerz + "Update.ready"), at most `ms`.
bool aufUpdaterWarten(int ms);
// How long the installation waits for the updater (15 s; tests shorten it, 0 restores it).
void setUpdaterWartezeit(int ms);
// Starts the updater, ends the program and gives the waiting time, through the hooks above.
bool updaterStarten(const QString& program);
void programmBeenden();
int updaterWartezeit();

