#pragma once
// The plain logic of the graphic match report: which report rows of a side become tiles, their
// numbers, default places and colours, and storing what the user arranged.
//
// A tile remembers the key (LfdNr) of its report row and is written back to that row only, so a
// removed row, two rows with one number or a player who left the register never hand one
// player's place or colours to another.
#include "platform/ui/colors.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>

namespace bericht {

inline constexpr int kKachelBreite = 120;
inline constexpr int kKachelHoehe = 21;
inline constexpr QSize kGrafikFlaeche{681, 371};

// The side of a match the window shows: for leagues and cups the club's position (VereinStaff),
// for the plan of other matches ("F") its master number (VereinStamm).
struct GrafikSeite {
    int planId = 0;
    int spielNr = 0;
    int verein = 0;
    bool sonstige = false; // plan kind "F"
};

// One tile with its marks (record TSpieler of the window).
struct TSpieler {
    int LfdNr = 0; // key of the report row
    int Nr = 0;
    QString Name; // "Vorname Name"
    bool Gelb = false, Rot = false, GelbRot = false, Ausgewechselt = false, Eingewechselt = false;
    bool Eingesetzt = false;
    int Tore = 0;
    ui::TColor Farbe = ui::clBlue;
    ui::TColor SchriftFarbe = ui::clWhite;
    int Links = 0, Oben = 0; // as stored; 0 or less: not placed
};

// The shown colours of stored values: both 0 (or empty) blue on white; a negative value blue
// (tile) or white (text).
struct KachelFarben {
    ui::TColor farbe;
    ui::TColor schrift;
};
KachelFarben kachelFarben(qint64 farbe, qint64 schriftFarbe);

// The place of tile `i` (1..n in the loaded order) from its stored left and top.
QPoint kachelPosition(int i, int links, int oben);

// The places of all tiles of a side: a tile with a stored left or top keeps the rule above; the
// others start readable, none over another's marks: the starters (played, not substituted on; the
// first eleven when nobody is marked played) in a formation with the goalkeeper on the left,
// the others in a column beside the pitch on the right.
QVector<QPoint> kachelPositionen(const QVector<TSpieler>& kacheln);

// Gives every report row of the side a number of its own: rows that hold a number not used by
// an earlier row (primary order) keep it; rows without one, or with one an earlier row holds,
// get the next number after the highest, in primary order.
void Nummerieren(const GrafikSeite& seite);

// The tiles of the side ordered by Nr: the report rows whose player is in the plan's register
// (for "F" in the master players).
QVector<TSpieler> SpielerLaden(const GrafikSeite& seite);

// Stores place and colours of each tile in its report row (found by LfdNr within the side);
// a tile whose row is gone is skipped.
void PositionenSpeichern(const GrafikSeite& seite, const QVector<TSpieler>& kacheln);

// ---- What the window lists --------------------------------------------------------------------

// Kind, name and season of a plan (PlanID.PlanTyp, Bezeichnung, Spielzeit); the kind is a blank
// when there is no such plan.
struct GrafikPlan {
    QChar PlanTyp = QLatin1Char(' ');
    QString Bezeichnung;
    QString Spielzeit;
};
GrafikPlan grafikPlan(int planId);

// One row of the match list.
struct GrafikSpiel {
    int Spieltag = 0;
    int SpielNr = 0;
    QString Datum; // "dd.MM.yyyy" or empty
    QString Heim, Ausw;
    int Verein1 = 0, Verein2 = 0;
};
// The matches of a plan ordered by match day and number, with the club names of the plan.
QVector<GrafikSpiel> spielListe(int planId);

// The one match of the plan of other matches, when the plan has it exactly once.
struct SonstigesSpiel {
    bool gefunden = false;
    int Verein1Stamm = 0, Verein2Stamm = 0;
    QString Datum;
    QString Heim, Ausw;
    QString Bezeichnung; // the game type
};
SonstigesSpiel sonstigesSpiel(int planId, int spielNr);

// The proposed file name of the export: six characters of each club name.
QString bildDateiName(const QString& heim, const QString& ausw);

} // namespace bericht
