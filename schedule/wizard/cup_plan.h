#pragma once
// The cup of the schedule wizard without its window: the round layout (a preliminary round down to
// the next power of two, then halving rounds with their German names), the possible combinations
// of a round, the sorted participant list, and saving the cup with its placeholder games.
//
//   QVector<PokalRunde> r = PokalStandardLayout(20);   // "1. Pokalrunde" 20;4;12;16, "Achtelfinale" ...
//   PokalKombinationWaehlen(r, 0, 2);                   // 2 games in round 1, later rounds rebuilt
#include "schedule/wizard/wizard_dates.h"

#include <QString>
#include <QVector>

#include <functional>

// One round of the layout: its name (at most 20 characters), the clubs entering it and its games.
struct PokalRunde {
    QString name;
    int vereine = 0;
    int spiele = 0;
    int freilose() const { return vereine - 2 * spiele; }
    int weiter() const { return vereine - spiele; }
    // "name;clubs;games;byes;next", the line of the round list.
    QString zeile() const;
    bool operator==(const PokalRunde& o) const {
        return name == o.name && vereine == o.vereine && spiele == o.spiele;
    }
};

// The largest power of two not above n (n >= 1).
int ZweierPotenz(int n);
// The name of a round of f clubs at that position: "Endspiel" 2, "Halbfinale" 4, "Viertelfinale"
// 8, "Achtelfinale" 16, otherwise position + ". Pokalrunde".
QString PokalRundenName(int vereine, int position);
// The default layout for n clubs.
QVector<PokalRunde> PokalStandardLayout(int n);
// The rounds that follow a round leaving f clubs, the first of them at position `position`.
QVector<PokalRunde> PokalFolgeRunden(int f, int position);
// The possible game counts of a round of c clubs: 1 .. c div 2.
QVector<int> PokalKombinationen(int vereine);
// Gives round `runde` g games and rebuilds every later round; false (nothing changed) for a round
// of 2 clubs or fewer or a g outside 1 .. c div 2.
bool PokalKombinationWaehlen(QVector<PokalRunde>& runden, int runde, int spiele);

// The round date list in step with the layout: one line per round in round order, named as the
// round. A round takes date and time from the first unused old line of its name, so dates stay
// with their rounds when later rounds are rebuilt; a new round has no date.
QVector<TerminZeile> PokalTermineAbgleichen(const QVector<TerminZeile>& alt,
                                            const QVector<PokalRunde>& runden);

// One participant: the name in this cup and the master number.
struct PokalTeilnehmer {
    QString name;
    int stammNr = 0;
};

// A participant list (the list PokalTeilnehmerListe) kept sorted by its line text ("name;number", German
// order ignoring case).
class TeilnehmerListe {
public:
    const QVector<PokalTeilnehmer>& eintraege() const { return m_liste; }
    int anzahl() const { return int(m_liste.size()); }
    void leeren() { m_liste.clear(); }
    // A line with this master number and this name is there already.
    bool vorhanden(int stammNr, const QString& name) const;
    // Adds the club at its sorted place; returns that index.
    int hinzufuegen(const QString& name, int stammNr);
    void entfernen(int index);
    // The line text "name;number".
    static QString zeile(const PokalTeilnehmer& t);

private:
    QVector<PokalTeilnehmer> m_liste;
};

struct PokalDaten {
    QString Bezeichnung; // as typed
    QString Spielzeit;
    int Spieldauer = 0;
    QVector<PokalRunde> Runden;
    QVector<PokalTeilnehmer> Teilnehmer; // i - 1 is StaffNr i
    QVector<TerminZeile> Termine;        // line r - 1 belongs to round r; a missing line has no date
};

// Writes the cup (plan row, placeholder games, clubs, one Termine row per round; no standings)
// in one transaction and returns its plan number. `fortschritt` (may be empty) hears the games
// written so far. An error rolls everything back.
int PokalSpeichern(const PokalDaten& d, const std::function<void(int spiele)>& fortschritt = {});
