#pragma once
// The remaining fixtures of chosen clubs of the loaded league: the selection, the match-day range
// and the print through Temp.DB and ZT6_RestProg.RPT. Plain code over the loaded-competition
// globals, so tests drive it without the window.
#include "platform/ui/prompt.h"

#include <QList>
#include <QString>
#include <QStringList>

class QObject;

namespace restprogramm {

// The chosen clubs in the order chosen: names and positions (StaffNr) at the same index.
class Auswahl {
public:
    // Adds the club unless it is chosen already; false when nothing was added.
    bool hinzufuegen(int staffNr, const QString& name);
    void entfernen(int index);
    // All clubs of the loaded league in order, positions 1, 2, 3 ...
    void alle();
    void leeren();
    bool isEmpty() const { return m_nr.isEmpty(); }
    int count() const { return int(m_nr.size()); }
    const QStringList& namen() const { return m_namen; }
    const QList<int>& positionen() const { return m_nr; }

private:
    QStringList m_namen;
    QList<int> m_nr;
};

// The names of positions 1..AktVereine of AktVereinListe.
QStringList VereinsNamen();
// The from-day the window opens with: the day after the last one with a result, or the last day
// when every day has one.
int StartVon();
// The from-day after a click in either box: the to-day when that lies before it.
int VonKorrigiert(int von, int bis);

// One row of Temp.DB.
struct Spiel {
    int spieltag = 0;
    double datum = 0; // day number of DatumAngesetzt; not above 0: no date
    QString zeit, verein1, verein2, gruppVerein;
    int gruppe = 0;
};
// The games of each chosen club due between the days von and bis (both included), by the day
// they are due on (a re-fixed game by its new date, with its own day), group by group in the
// order of the selection.
QList<Spiel> Spiele(const Auswahl& auswahl, int von, int bis);

// Writes Temp.DB in TempVerz anew with the games.
void TempFuellen(const QList<Spiel>& spiele);
// Deletes Temp.DB in TempVerz when it exists.
void TempLoeschen();
// The print: without a chosen club its message through `fragen` and false; else Temp.DB and the
// report.
bool Drucken(const ui::Asker& fragen, const Auswahl& auswahl, int von, int bis, QObject* owner = nullptr);

} // namespace restprogramm
