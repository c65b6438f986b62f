#pragma once
// Small routines every subsystem shares: name lookups by number, the drive test, a file's date
// and version, and the help call.
#include <QChar>
#include <QDateTime>
#include <QString>

#include <functional>

// Display names by number; "" when no row has that number. Each call opens its table, finds the
// row and closes it again: meant for single lookups, not for loops.
void SchiriName(int Nr, QString& Name); // "SRName, SRVorname", or SRName alone
void PlatzName(int Nr, QString& Name);
void StammVereinName(int Nr, QString& Name);
void StaffelVereinName(int PlanID, int StaffNr, QString& Name);
QString SchiriName(int Nr);
QString PlatzName(int Nr);
QString StammVereinName(int Nr);
QString StaffelVereinName(int PlanID, int StaffNr);

// The master club "keine Zuordnung" stands for no club: lists of clubs to choose as participants
// or recipients leave it out.
bool KeineZuordnung(const QString& VereinName);

// True when the volume with that drive letter (either case) exists and is ready.
bool LaufwerkBereit(QChar Laufwerk);

// The last-write date and time of a file; an invalid QDateTime when the file does not exist.
// "ZELTRA6.EXE" and "ZT6_Update2.exe" name the program's executables.
QDateTime DateiDatum(const QString& Datei);

// The version of a file as four numbers joined by "." ("6.0.0.1"). Only the program's two
// executables carry one; an empty or blank name means the running program. Any other file gives
// "No version specification".
void DateiVersion(const QString& Datei, QString& Version);
QString DateiVersion(const QString& Datei);

// Shows the help topic with that context number. The help viewer installs the handler; without
// one the call does nothing.
void HilfeAnzeigen(int Kontext);
using HilfeHandler = std::function<void(int Kontext)>;
void setHilfeHandler(HilfeHandler handler);

// The hourglass pointer for the guard's lifetime. Core knows no widgets: the window layer
// installs how the pointer is set (on = true) and restored (on = false).
class Sanduhr {
public:
    Sanduhr();
    ~Sanduhr();
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};
void setSanduhrHandler(std::function<void(bool on)> handler);

// The path of a program file named as the user's platform names it: "ZELTRA6.EXE" is the
// executable "ZELTRA6", "ZT6_Update2.exe" is "ZT6_Update2"; other names are resolved ignoring case.
QString ProgrammDateiPfad(const QString& Datei);
