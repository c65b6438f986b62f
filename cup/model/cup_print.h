#pragma once
// The cup print of the results window and the schedule editor: Temp.DB in TempVerz, one row per
// game in grid order, printed through ZT6_PErgebnisse.RPT with the title "Ergebnisse" or
// "Spielplan".
#include "cup/model/cup_model.h"
#include "platform/ui/prompt.h"

#include <QString>
#include <QVector>

class QObject;

namespace pokal {

struct DruckZeile {
    int Runde = 0;
    QString SpNr;
    QString RundenDatum; // "dd.mm.yyyy", empty when the round has no date
    QString SpielDatum;  // "dd.mm.", empty when the game has no date
    QString Zeit, Heim, Ausw, ToreHeim, ToreAusw, Zusatz, RundenBez, Spielfrei;
};

// The round's date as the print shows it.
QString RundenDatumText(double tag);
// One row per game in grid order, with its round's date, name and bye text; `mitErgebnis` adds
// the scores and the extra text (the results print), the schedule print leaves them empty.
QVector<DruckZeile> DruckZeilen(const Spiele& spiele, const QVector<Runden>& runden, bool mitErgebnis);
// Deletes Temp.DB in TempVerz when present.
void TempLoeschen();
// Creates Temp.DB anew and writes the rows (SpAnzeige 1 where the bye text is not empty).
void TempSchreiben(const QVector<DruckZeile>& zeilen);
// Runs ZT6_PErgebnisse.RPT over Temp.DB with that title; when the template is missing, says so
// through `fragen` and returns false.
bool PErgebnisseDrucken(const ui::Asker& fragen, const QString& titel, QObject* owner = nullptr);

} // namespace pokal
