#pragma once
// The fixture-list print of the loaded league: the rows of the scratch table Temp.DB in the chosen
// order and range (cancelled and postponed games optionally moved to where they are played now),
// and the report call. Plain functions, so tests drive them without the dialog.
#include "platform/ui/prompt.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

// Builds TempVerz + "Temp.DB" anew for the plan. `AusgVerl` moves cancelled and postponed games
// (it needs complete match-day dates); `Sort` 0 to 3 as the dialog's "Sortierung"; `DatumBereich`
// limits the match-day dates (orders 2 and 3) to VonDatum..BisDatum, the match days VonTag..BisTag
// limit orders 0 and 1. An invalid date stands for an empty box.
void SpielplanDruckVorbereiten(int PlanID, bool AusgVerl, bool DatenKomplett, int Sort, bool DatumBereich,
                               int VonTag, int BisTag, const QDate& VonDatum, const QDate& BisDatum);

namespace spielplandruck {

// True when every match day of the plan has a date after 1 January 1900.
bool TermineKomplett(int planId);
// Every match-day date of the plan in ascending order (days without a date left out).
QList<QDate> Spieltagdaten(int planId);
// PlanID.EndeText of the plan; writing does nothing when the plan has no row.
QString EndeText(int planId);
void EndeTextSpeichern(int planId, const QString& text);

// The layout number of the template: 1 to 6 with date and time, 7 to 12 without.
int Zeile(int schiriPlatz, bool bindestriche, bool ohneDatum);

struct Optionen {
    int planId = 0;
    QString staffelname, spielzeit;
    bool ausgVerl = false; // chkAusgVerl ticked
    bool datenKomplett = true;
    int sort = 0;        // chkSortierung
    int datumZeit = 0;   // chkDatumZeit: 0 with, 1 without date and time
    int schiriPlatz = 0; // chkSchiriPlatz
    bool datumBereich = false;
    int vonTag = 1, bisTag = 1;
    QDate vonDatum, bisDatum;
    bool ergStriche = false;   // StrichCheck ticked
    bool bindestriche = false; // BStricheCheck ticked
    bool umbruch = false;      // UmbruchCheck enabled and ticked
    QString endeText;          // the memo's lines, each followed by one blank
    QString markVerein;        // empty: no club marked
};

// Prepares Temp.DB and runs "ZT6_Spielplan.RPT"; a missing template goes to `fragen`.
void Drucken(const ui::Asker& fragen, const Optionen& o, QObject* owner = nullptr);

} // namespace spielplandruck
