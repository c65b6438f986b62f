#pragma once
// The prints of the match-report window: the match report through "ZT6_SpBericht.RPT", fed by
// four scratch tables in TempVerz (players, goals, substitutions, report text), and the blank
// form "ZT6_BerLeer.RPT".
#include "matchreports/report/report_logic.h"
#include "matchreports/report/report_text_logic.h"
#include "platform/ui/prompt.h"

#include <QString>

class QObject;

namespace bericht {

inline const QString kSpielberichtVorlage = QStringLiteral("ZT6_SpBericht.RPT");
inline const QString kLeerformularVorlage = QStringLiteral("ZT6_BerLeer.RPT");

// What the window shows above the pages and the print repeats.
struct DruckKopf {
    QString Spielart; // label of the kind of match
    QString Datum;    // date label of the header
    QString Schiri, Platz;
};

// The texts of the match row the print's formulas take.
struct DruckDaten {
    int Spieler = 0;   // rows written to TempSpiel.DB
    QString Ergebnis;  // "2 : 1", with "   ( 1 : 0 )" when a half-time score is stored
    QString Datum;     // "Sa., 15. 8. 2026" with ", 15:00 Uhr"; empty without a date
    QString Zuschauer; // empty unless above 0
};

// Creates TempSpiel, TempTore, TempEinAus and TempText anew in TempVerz and fills them with the
// match shown; names with whole first names.
DruckDaten druckTabellenFuellen(const BerichtKontext& k);
// Deletes the rows of the four scratch tables, so no player data stays behind after a print.
void druckTabellenLeeren();

// The whole print: fills the scratch tables, runs the report (waits until its preview closes)
// and empties them again. A match without report rows and a missing template are reported
// through `fragen`.
void SpielberichtDrucken(const ui::Asker& fragen, const BerichtKontext& k, const DruckKopf& kopf,
                         QObject* owner);
// The blank form; a missing template is reported.
void LeerformularDrucken(const ui::Asker& fragen, QObject* owner);

} // namespace bericht
