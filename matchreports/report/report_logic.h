#pragma once
// The plain data of the match-report window: the plan shown, its match list, the match shown and
// the chosen club. The window and its pages share one BerichtKontext.
#include "core/competition/game_row.h"
#include "core/competition/match_length.h"

#include <QChar>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

namespace bericht {

// The PlanID.DB row of the plan shown.
struct PlanDaten {
    bool gefunden = false;
    QString Bezeichnung;
    QString Spielzeit;
    QChar PlanTyp = QLatin1Char('S');
    int Spieldauer = 0;
};
PlanDaten planLesen(int planId);
// True while the plan still has its PlanID.DB row.
bool planVorhanden(int planId);

// One row of the match list.
struct SpielZeile {
    int SpielNr = 0;
    int Spieltag = 0;
    QString Heim, Gast;
    int V1Staff = 0, V2Staff = 0;
    int V1Stamm = 0, V2Stamm = 0;
    QString Datum; // "dd.mm.yyyy" or ""
    QString Zeit;
    int SchiriNr = 0, PlatzNr = 0;
    int ToreV1 = 0, ToreV2 = 0;
    int Spielart = 0;
    QString Zusatz; // "n.V.", "n.E." or ""
    int Tore90V1 = -1, Tore90V2 = -1; // after 90 minutes; below 0: not entered
    QString ergebnis() const { return QStringLiteral("%1 : %2").arg(ToreV1).arg(ToreV2); }
    bool elfmeterschiessen() const;
    // Went to extra time: the result carries "n.V." or "n.E.".
    bool verlaengert() const;
    // The result as the header, the text and the print show it: "1 : 2 n.V.".
    QString ergebnisText() const;
};

// The length of one game: the competition's match length, 30 minutes more after extra time
// (none while the competition has no length).
int spielLaenge(int spieldauer, const SpielZeile& spiel);

// The clubs of a plan (StVereine.DB): position -> name, and (name, master number) for the search.
struct PlanVereine {
    QHash<int, QString> namen;
    QList<QPair<QString, int>> suche;
};
PlanVereine planVereine(int planId);

// The matches with a score (Spielstand::torergebnis): for a league or cup every match of the plan, ordered by
// match day and number; for other matches only `spielNr`. Club names come from the plan itself.
QVector<SpielZeile> spielListe(int planId, QChar planTyp, int spielNr);
// The result of a match as stored; no result when the match is not there.
Spielstand gespeichertesErgebnis(int planId, int spielNr);

// The season of a match date "dd.mm.yyyy": months 7 to 12 start a season, 1 to 6 end one.
// Empty for an empty or unreadable date.
QString saisonAusDatum(const QString& datum);

// Index of the row with that match number, -1 when none.
int zeileVonSpiel(const QVector<SpielZeile>& liste, int spielNr);

// What the window and its pages share.
struct BerichtKontext {
    int planId = 0;
    PlanDaten plan;
    SpielZeile spiel; // the match shown
    bool heimGewaehlt = true;
    QString v1Text, v2Text; // header labels (three blanks and the club name)

    bool sonstige() const { return plan.PlanTyp == QLatin1Char('F'); }
    int vereinStamm() const { return heimGewaehlt ? spiel.V1Stamm : spiel.V2Stamm; }
    int vereinStaff() const { return heimGewaehlt ? spiel.V1Staff : spiel.V2Staff; }
    QString vereinText() const { return heimGewaehlt ? v1Text : v2Text; }
    // Whether a club of a report row stands on the home side: in a league or cup by its position,
    // among other matches by its master number.
    bool heimVerein(int vereinStamm, int vereinStaff) const {
        return sonstige() ? vereinStamm == spiel.V1Stamm : vereinStaff == spiel.V1Staff;
    }
    // The length of the game shown, which the minutes rule counts with.
    int spieldauer() const { return spielLaenge(plan.Spieldauer, spiel); }
};

// Player display name: "Name, Vorname", or the name alone without a first name.
QString spielerName(const QString& name, const QString& vorname);

// Sets `setzen` on every report row of the match that still holds `gesetzt` and whose player is
// not in `behalten`: the rows a save of goals or substitutions did not write.
void uebrigeZeilenLeeren(const BerichtKontext& k, const QString& berTab, const QString& setzen,
                         const QString& gesetzt, const QList<int>& behalten);

// Puts `zeilen` (each the values of `spalten`, the first two PlanID and SpielNr) in place of the
// match's rows of `tabelle` (its SQL name), unless these already hold them, in the same order: a
// save of an unchanged part writes nothing.
void spielZeilenErsetzen(const BerichtKontext& k, const QString& tabelle, const QStringList& spalten,
                         const QVector<QVector<qint64>>& zeilen);

} // namespace bericht
