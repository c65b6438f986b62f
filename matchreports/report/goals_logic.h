#pragma once
// The goals of a match: one row per goal of the final score with minute, scorer, goal type, own
// goal and assist, the running score, and storing them with the goals and assists of the report
// rows.
#include "core/competition/register_names.h"
#include "matchreports/report/report_logic.h"

#include <QString>
#include <QVector>

namespace bericht {

using registernamen::kUnbekannt;

struct TorartEintrag {
    int TNr = 0;
    QString Text;
};
// The goal types ordered by TNr.
QVector<TorartEintrag> torartenLesen();
// Appends a goal type (cut to 20 characters); returns its TNr.
int torartAnhaengen(const QString& text);
QString torartText(const QVector<TorartEintrag>& arten, int tnr);

struct TorZeile {
    QString Minute;
    QString Spieler; // scorer's name, "unbekannt", or empty: no scorer yet
    QString Torart;
    bool Eigentor = false;
    QString Vorarbeit; // assisting player's name
    int SpStamm = 0, SpStaff = 0, VStamm = 0, VStaff = 0;
    int TorartNr = 0;   // Torart.TNr, 0 none
    int H = 0, A = 0;   // running score after this goal
    bool ueber = false; // running score above the final score
    int VorarbeitNr = 0;
    bool hatSchuetze() const { return !Spieler.isEmpty(); }
};

// Rows for the final score (at least one), filled with the stored goals in the order of minute
// and goal number; goals beyond the rows are not shown.
QVector<TorZeile> toreLaden(const BerichtKontext& k, const QVector<TorartEintrag>& arten);
// The running score: a goal counts for the scorer's club, an own goal for the other club (league
// and cup by positions, other matches by master numbers).
void zwischenstandBerechnen(const BerichtKontext& k, QVector<TorZeile>& zeilen);
// Number of goals stored for the match.
int gespeicherteTore(const BerichtKontext& k);
// The goals scored in play by each side, a row each: a penalty shootout's goals are none. The
// level before the shootout is not stored: it is at least the 90-minute score when that was
// entered level, at least what the stored goals of either side reach (goals of extra time), and
// at most the loser's final count, which it is when nothing else tells.
QPair<int, int> spielTore(const BerichtKontext& k);

// Rewrites the goals of the match and recounts Tore and Vorarbeit of its report rows: own goals
// and an unknown scorer count for no player, assists are not counted for own goals. One
// transaction.
void toreSpeichern(const BerichtKontext& k, const QVector<TorZeile>& zeilen);

} // namespace bericht
