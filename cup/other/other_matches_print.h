#pragma once
// The print of the listed other matches: Temp.DB in TempVerz with one row per list row, printed
// through ZT6_SSonstige.RPT with the date range of the filters as the formula Termin.
#include "platform/ui/prompt.h"

#include <QList>
#include <QString>
#include <QStringList>

class QObject;

namespace sonstige {

// Deletes Temp.DB in TempVerz when present.
void TempLoeschen();
// Creates Temp.DB anew from the list rows (grid columns 0 to 6 and the note).
void TempFuellen(const QList<QStringList>& zeilen);
// Fills Temp.DB and runs the report; `termin` is the date range line. False when the template
// is missing (the user is told through `fragen`).
bool SonstigeDrucken(const ui::Asker& fragen, const QList<QStringList>& zeilen, const QString& termin,
                     QObject* owner = nullptr);

} // namespace sonstige
