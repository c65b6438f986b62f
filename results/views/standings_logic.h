#pragma once
// The standings view's data: the display lines of one match day (overall, home or away) read from
// the rows the standings computation stored, their colours and arrows, and the landscape print
// through TempTab.DB. Plain functions over the loaded-competition globals, so tests drive them
// without the window.
#include "platform/ui/colors.h"

#include "platform/ui/prompt.h"
#include <QChar>
#include <QString>
#include <QVector>

class QObject;

namespace tabelle {

// The standard background of the window and its lines.
inline constexpr ui::TColor kGrund = ui::kWindowColour;

// "G" overall, "H" home, "A" away.
enum class Ansicht : char { Gesamt = 'G', Heim = 'H', Ausw = 'A' };

struct Regeln {
    bool dreipunkte = true; // PlanID.Dreipunkte
    bool differenz = true;  // PlanID.TorDifferenz: false ranks and shows by goal quotient
};

// The rules of a plan; both false when it has no row.
Regeln RegelnLesen(int planId);

enum class Pfeil { Kein, Hoch, Runter };

// One display line as the view shows it.
struct Zeile {
    int verein = 0; // StaffNr
    QString platz, platzVor, name;
    QString spiele, gew, unent, verl, tore, gegen, diff, punkte, minus;
    Pfeil pfeil = Pfeil::Kein;
    ui::TColor farbe = kGrund;
};

struct Anzeige {
    // The first stored row has no club: no standings saved yet; the lines stay as they were.
    bool keineTabellen = false;
    // Lines 1, 2, ... in order; empty when the day has no rows (the lines stay as they were).
    QVector<Zeile> zeilen;
};

// The quotient column: "0,00" when strictly between -1000 and 1000, else empty.
QString QuotientText(double q);

// The colour of line i of the overall view for the club with master number stammNr.
ui::TColor GesamtFarbe(int i, int stammNr, bool farben);

// The lines of match day `tag` of the loaded league.
Anzeige TabelleLesen(Ansicht ansicht, int tag, const Regeln& regeln, bool farben);

// Writes TempTab.DB in TempVerz anew with the table of LetzterErgSpieltag, ordered for `kind`.
void TempTabFuellen(Ansicht kind, const Regeln& regeln);
// Deletes TempTab.DB in TempVerz when it exists.
void TempTabLoeschen();
// The landscape print: refuses (with its message through `fragen`, returning false) when ZT6_TabGHA.RPT is
// missing; else fills TempTab.DB and runs the report.
bool Querformat(const ui::Asker& fragen, Ansicht kind, const Regeln& regeln, QObject* owner = nullptr);

} // namespace tabelle
