#pragma once
// One player's matches of a season across its competitions, read from the match reports, and
// what the window's selectors offer: seasons, the season's clubs and their registered players.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace einsatz {

// Every plan of a season, whatever its kind.
QList<int> planNummern(const QString& saison);
// "3, 7, 12"
QString planText(const QList<int>& plaene);

struct Verein {
    int stammNr = 0;
    QString name;
};
// The clubs registered in those plans by name; no plans, no clubs.
QVector<Verein> vereine(const QList<int>& plaene);

struct Spieler {
    int stammNr = 0;
    QString text; // "Name, Vorname", the name alone without a first name
};
// The players the club registered in those plans, by name.
QVector<Spieler> spieler(const QList<int>& plaene, int vereinStamm);

// The player's master record.
struct Stammdaten {
    bool gefunden = false;
    QString name, vorname, passNummer;
    QDate gebDat, spielBerPflicht;
    QString anzeigeName() const; // "Name, Vorname"
};
Stammdaten stammdaten(int lfdNr);

// One line of the appearance list.
struct Einsatz {
    int planId = 0, spielNr = 0;
    QString datum;           // fixture date "dd.mm.yyyy", empty without one
    QString art;             // "Meisterschaft" for a league, otherwise "Pokal"
    QString staffel;         // the plan's name
    QString spiel;           // "Heim - Gast"
    bool eingesetzt = false; // the print holds only these
    bool heim = true;        // the player's club is the home side (the report opens on it)
    QString zeile() const;   // the list's line, parts joined with ";"
};
// Every report row of the player in those plans for which he is in the plan's register, by
// fixture date.
QVector<Einsatz> einsaetze(const QList<int>& plaene, int spieler);

// The list's "Einsatz" part: whether the player played, or was only on the squad (a line the
// printed sheet leaves out).
QString einsatzText(bool eingesetzt);

} // namespace einsatz
