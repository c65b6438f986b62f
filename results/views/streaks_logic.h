#pragma once
// One club's sequence of games in one league: the lists the streaks window offers, the club's
// games with their outcome, the three strips (all, home, away games) with their colours and
// hints, the longest runs without defeat and without win, and the print through Temp.DB. Plain
// functions, so tests drive them without the window.
#include "core/competition/plan_lists.h"
#include "platform/ui/colors.h"

#include "platform/ui/prompt.h"
#include <QChar>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

namespace serien {

// The window colour; a cell of a game without outcome keeps it.
inline constexpr ui::TColor kGrund = ui::kWindowColour;

// The name of a league's club, kept in an array indexed by StaffNr.
struct SVereine {
    int StaffNr = 0;
    QString Name;
};

using Eintrag = planlisten::Eintrag;

// The seasons, the leagues of a season and the clubs of a plan: planlisten::Spielzeiten(NurLigen),
// planlisten::Staffeln(spielzeit, true), planlisten::Vereine. The name array: one entry per club of the plan
// plus one (index 0 unused), indexed by StaffNr.
QVector<SVereine> VereinsNamen(int planId);

enum class Sortierung { Spieltag = 0, Spieldatum = 1 };

// One row of the hidden list of the club's games.
struct Spiel {
    int spieltag = 0;
    int verein1 = 0, verein2 = 0;
    QString heim, ausw; // names
    QString t1, t2;     // score texts, empty without a result
    QString datum;      // "dd.MM.yyyy", empty without a date
    QChar guv;          // 'G' won, 'U' drawn, 'V' lost, null without outcome
    QChar seite;        // 'H' the club at home, 'A' away
};

// The outcome of a game for the club from the stored result codes: the score texts and G/U/V.
struct Ausgang {
    QString t1, t2;
    QChar guv;
};
Ausgang AusgangFuer(int toreV1, int toreV2, bool heim);

// The club's games (as home or away side) in the chosen order.
QVector<Spiel> SpieleLesen(int planId, int verein, Sortierung sort, const QVector<SVereine>& namen);

// One column of a strip: rows 0, 4 and 5.
struct Spalte {
    ui::TColor farbe0 = kGrund; // outcome colour
    QString text0;              // "H"/"A" in the strip of all games
    QString hint0;
    ui::TColor farbe4 = kGrund; // clLime: no defeat
    ui::TColor farbe5 = kGrund; // clRed: no win
};

// The strips GG, GH, GA as columns 1, 2, ... (index 0 is column 1); each has a column per game,
// the home and away strips fill theirs from the left.
struct Streifen {
    QVector<Spalte> alle, heim, ausw;
};
Streifen StreifenBilden(const QVector<Spiel>& spiele);

// The longest run in a strip: over columns with an outcome whose column number is at most
// `letzterTag`; ohneNiederlage reads row 4 (clLime), else row 5 (clRed). Columns without outcome
// neither lengthen nor end a run.
int LaengsteSerie(const QVector<Spalte>& spalten, bool ohneNiederlage, int letzterTag);

// "1 Spiel", otherwise the number and " Spiele".
QString SerienText(int n);

// The six run texts in the order of Label6, Label7, Label10, Label11, Label12, Label13.
struct Serien {
    QString gesON, gesOS, heimON, heimOS, auswON, auswOS;
};
Serien SerienBerechnen(const Streifen& s, int letzterTag);

// Writes Temp.DB in TempVerz anew with one row per game in the list's order.
void TempSchreiben(const QVector<Spiel>& spiele);
// Deletes Temp.DB in TempVerz when it exists.
void TempLoeschen();

struct DruckAngaben {
    QString verein, staffel, spielzeit;
    Serien serien;
};
// The print: refuses (with its message through `fragen`, returning false) when ZT6_Serien.RPT is missing;
// else writes Temp.DB and runs the report.
bool Drucken(const ui::Asker& fragen, const QVector<Spiel>& spiele, const DruckAngaben& a,
             QObject* owner = nullptr);

} // namespace serien
