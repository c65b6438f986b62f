#pragma once
// The settings record: the single row of Ini.DB and the globals that mirror it (core/globals.h).
// The globals are the working copy; IniSpeichern makes a change last beyond the next start-up
// initialisation, which reloads them.
#include <QDate>
#include <QString>
#include <QStringList>

// Copies the row of Ini.DB into the globals. An empty BerichtHGBild becomes ProgVerz + "Platz.JPG".
void IniLaden();

// Writes the globals into the row of Ini.DB. Either every field is written or, on an error, none.
void IniSpeichern();

// The fields of Ini.DB that IniLaden and IniSpeichern handle, in row order.
QStringList IniGlobalFelder();

// A backup date text of the settings ("dd.mm.yyyy"); an invalid date when the text is empty or no
// date, so that the reminder treats it as "no backup".
QDate SicherungsDatum(const QString& text);
