#pragma once
// Spectator figures of a league (Spielplan.Zuschauer; 0 means none entered): the league's total,
// the clubs ranked by average attendance, one club's home or away games, and the two prints
// through Zusch.DB. Plain functions, so tests drive them without the window.
#include "platform/ui/prompt.h"
#include <QObject>
#include <QString>
#include <QVector>

#include <optional>

namespace zusch {

// The league's games with a figure: sum, number and the average with the remainder dropped.
struct Summe {
    qint64 summe = 0;
    int spiele = 0;
    qint64 schnitt = 0;
};
Summe LigaGesamt(int planId);

// 0 all games, 1 home games, 2 away games.
enum class LigaModus { Alle = 0, Heim = 1, Ausw = 2 };

// One club (by its name in the league: two clubs of one name form one line).
struct LigaZeile {
    QString verein;
    qint64 gesamt = 0;
    int spiele = 0;
    double schnitt = 0;
};
// The clubs with figures, by average descending.
QVector<LigaZeile> LigaListe(int planId, LigaModus modus);
// The average as shown: rounded to a whole number.
QString SchnittText(double schnitt);

// 0 home games, 1 away games.
enum class VereinModus { Heim = 0, Ausw = 1 };

struct VereinZeile {
    QString gegner;
    int spieltag = 0;
    int zuschauer = 0; // 0: none entered
};
struct VereinListe {
    QVector<VereinZeile> spiele; // every game, by match day
    Summe summe;                 // over the games with a figure
};
VereinListe VereinSpiele(int planId, int staffNr, VereinModus modus);

// One row of Zusch.DB. The club print puts the opponent into verein, the match day into zg, 0
// into spiele and the game's figure (none when it has none) into schnitt.
struct DruckZeile {
    QString verein;
    qint64 zg = 0;
    int spiele = 0;
    std::optional<qint64> schnitt;
};
// The print's rows of the league list (the average as shown) and of one club's games (match day
// in the second column, the figure as the average when one was entered).
QVector<DruckZeile> DruckZeilen(const QVector<LigaZeile>& liga);
QVector<DruckZeile> DruckZeilen(const QVector<VereinZeile>& spiele);
// Writes Zusch.DB in TempVerz anew.
void ZuschSchreiben(const QVector<DruckZeile>& zeilen);
// Deletes Zusch.DB in TempVerz when it exists.
void ZuschLoeschen();

struct DruckAngaben {
    bool liga = true;               // the league list ("Liga" 1) or a club's games (0)
    QString verein;                 // the club print's club
    std::optional<QString> titel2;  // not set when no button is down
    QString zusch, spiele, schnitt; // the three label texts
};
// Writes Zusch.DB; refuses (with its message through `fragen`, returning false) when ZT6_ZuschStat.RPT is
// missing; else runs the report.
bool Drucken(const ui::Asker& fragen, const QVector<DruckZeile>& zeilen, const DruckAngaben& a,
             QObject* owner = nullptr);

} // namespace zusch
