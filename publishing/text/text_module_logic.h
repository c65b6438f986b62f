#pragma once
// What the text module knows of the competition it writes: the lists of its window (seasons,
// competitions, match days), the chosen competition with its club names, and the module's two
// mode flags.
#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace textmodul {

// True while the match-day block is written with results; false for a fixture list.
extern bool ErgebnisModus;
// Set by the two combined commands, cleared by "Tabelle": the overall and the half-season
// tables are then written without their heading line.
extern bool KombiModus;

struct EVereine {
    int StaffNr = 0;
    QString Name;
    int StammNr = 0;
};

// The chosen competition, read from its PlanID.DB row.
struct TextStaffel {
    int IDNr = 0;
    QChar PlanTyp;
    QChar StaffelTyp;
    QString Bezeichnung;
    QString Spielzeit;
    int Vereine = 0;
    int Spieltage = 0;
    bool TorDifferenz = true;
    bool Dreipunkte = true;
    // Indexed by StaffNr from 1 to Vereine; index 0 holds an empty name.
    QVector<EVereine> Namen;
    QString name(int staffNr) const;
};

// One entry of the match-day list: the match day and its date ("dd.mm.yyyy" or empty).
struct SpieltagEintrag {
    int Spieltag = 0;
    QString Datum;
    QDate datum;
};

// The plan's row and club names; false (and `st` untouched) unless exactly one row exists.
bool StaffelLesen(int idnr, TextStaffel& st);
// The highest match day with a score (Spielstand::torergebnis); 0 when there is none.
int LetzterSpieltag(int idnr);
// One entry per distinct match day and date of the plan's games, in order.
QList<SpieltagEintrag> Spieltage(int idnr);

} // namespace textmodul
