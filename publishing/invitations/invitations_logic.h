#pragma once
// "Einladungen": the lists the window offers (clubs, referees, seasons, competitions), the games
// between two clubs, the recipient's address and salutations, storing a game's referee, and the
// enabling rules of the three print buttons. Plain functions and one small state class, so that
// tests drive them without the window.
#include "core/competition/plan_lists.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace einladung {

using Eintrag = planlisten::Eintrag;

// The master clubs by name (value VLfdNr).
QList<Eintrag> Vereine();
// The referees by surname and first name: "SRName, SRVorname", or SRName alone (value SRLfdNr).
QList<Eintrag> Schiris();
// The competitions of a season by name (value IDNr).
QList<Eintrag> StaffelnDerSaison(const QString& spielzeit);

// One game between the two clubs as the list shows it.
struct Spiel {
    QString staffel; // competition name
    QDate datum;     // fixture date; invalid when none is set
    QString zeit;
    QString heim, ausw; // the clubs' names in the competition
    QString platz;      // pitch name, empty when none
    int schiriNr = 0;
    int planId = 0;
    int spielNr = 0;
};

// The games of the competitions `plaene` with home club `heim` and away club `ausw` (master
// numbers), whose two clubs are both entered in the competition; by date and time.
QList<Spiel> Spiele(const QList<int>& plaene, int heim, int ausw);

// A recipient's address as the master data hold it.
struct Anschrift {
    QString anrede; // the salutation word ("Herr", "Frau", ...)
    QString vorname, name, strasse, plz, ort;
};

// The club address (vereinsanschrift) or the postal address of a master club; false when there
// is no club of that number.
bool VereinsAnschrift(int vlfdNr, bool vereinsanschrift, Anschrift& a);
// The referee's address; false when there is no referee of that number.
bool SchiriAnschrift(int srLfdNr, Anschrift& a);

// The salutation lines for a salutation word and surname: the "Herr" or "Frau" lines, then,
// with `neutrale`, the two lines for anyone.
QStringList Anreden(const QString& anredeWort, const QString& name, bool neutrale);

// Stores the referee of a game (found by competition and game number); false when there is no
// such game.
bool SchiriSpeichern(int planId, int spielNr, int srLfdNr);

// What the three print buttons may do.
struct Knoepfe {
    bool sammel = false; // collective invitation for the listed games
    bool einzel = false; // invitation for the marked game
    bool schiri = false; // referee invitation for the marked game
    bool operator==(const Knoepfe&) const = default;
};

// The enabling rules, one call per event of the window.
class Knopfregeln {
public:
    const Knoepfe& knoepfe() const { return m_k; }

    // The games were listed anew (any mark is gone with the old list).
    void spieleAngezeigt(int anzahl);
    // A row was marked; `schiedsrichter`: the recipient is a referee.
    void markiert(bool hatHeimName, bool schiedsrichter);
    // The mark was removed. Both prints of the marked game need one.
    void markeEntfernt();
    // The recipient is a referee: neither the collective nor the single-game print.
    void empfaengerSchiedsrichter();
    // The recipient's surname changed.
    void nameGeaendert(const QString& name, bool markiert, bool schiedsrichter);

private:
    Knoepfe m_k;
};

} // namespace einladung
