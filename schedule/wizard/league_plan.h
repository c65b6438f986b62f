#pragma once
// The league plan of the schedule wizard without its window: the counts of a plan kind, the rows
// of all games (the whole plan), the pairing matrix, placing clubs into the free slot of the shown
// match day with the mirrored return rounds, removing games, the day navigation and the match-day
// handling of a free plan.
//
//   SpielplanErfassung p;  p.neu('S', 4);  p.vereineSetzen(clubs);  p.tagZeigen(1);
//   p.vereinSetzen(1); p.vereinSetzen(2);   // 1 - 2 on day 1, its return 2 - 1 on day 4
#include <QChar>
#include <QString>
#include <QVector>

// One club of the league: its number in the plan, its master number and its name in this plan.
struct EVereine {
    int StaffNr = 0;
    int StammNr = 0;
    QString Name;
    int Frei = 0; // always 0
};

// One game of the whole plan (the invisible grid of nine columns).
struct PlanZeile {
    int SpielNr = 0;
    QString Name1, Name2;         // home and away name, empty while not set
    int Verein1 = 0, Verein2 = 0; // StaffNr, 0 while not set
    int Stamm1 = 0, Stamm2 = 0;   // StammNr, 0 while not set
    int Spieltag = 0;
    bool gespielt = false; // has a result (editing a stored league)
    bool vollstaendig() const { return !Name1.isEmpty() && !Name2.isEmpty(); }
};

struct PlanUmfang {
    int AnzSpieltage = 0;
    int SpieleProTag = 0;
    int SpieleGesamt = 0;
    int ErfassTage = 0;
};

// The counts of a league of n clubs: "S" standard, "D" double round, "E" free plan.
PlanUmfang PlanUmfangBerechnen(QChar staffelTyp, int n);

class SpielplanErfassung {
public:
    static constexpr int MaxVereine = 24;

    // What a click on a club did.
    struct Setzen {
        enum Art { Nichts, Gesetzt, Geleert, Doppelt } art = Nichts;
        int doppeltTag = 0;        // Doppelt: the day the pairing was entered on
        QString heim, auswaerts;   // Doppelt: the names of the refused pairing
        bool vollstaendig = false; // the plan became complete with this click
    };
    // What a double click on a game did.
    struct Entfernen {
        enum Art { Nichts, Gespielt, Entfernt } art = Nichts;
        int spielNr = 0;
        bool vollstaendig = false;
    };

    // Starts a new plan of that kind: rows prepared, pairing matrix cleared.
    void neu(QChar staffelTyp, int n);
    // Takes the clubs (index 0 is StaffNr 1) and gives every set club of the plan the name and
    // master number of the club that now has its StaffNr.
    void vereineSetzen(const QVector<EVereine>& vereine);
    // Takes rows as stored (editing a league): always a free plan.
    void uebernehmen(const QVector<PlanZeile>& zeilen, int anzSpieltage);

    QChar staffelTyp() const { return m_typ; }
    bool kontrolle() const { return m_typ == QLatin1Char('S') || m_typ == QLatin1Char('D'); }
    bool freierPlan() const { return !kontrolle(); }
    // Turns an incomplete plan into a free plan before saving.
    void alsFreienPlan() { m_typ = QLatin1Char('E'); }

    int anzVereine() const { return m_n; }
    int anzSpieltage() const { return m_umfang.AnzSpieltage; }
    int spieleProTag() const { return m_umfang.SpieleProTag; }
    int spieleGesamt() const { return m_umfang.SpieleGesamt; }
    int erfassTage() const { return m_umfang.ErfassTage; }
    int anzeigeSpieltag() const { return m_tag; }
    int erfassteSpiele() const { return m_erfasst; }
    const QVector<PlanZeile>& zeilen() const { return m_zeilen; }
    const QVector<EVereine>& vereine() const { return m_vereine; }
    int matrix(int heim, int auswaerts) const;
    // "3 von 12 Spielen erfasst", for a free plan "3 Spiele erfasst".
    QString spieleText() const;
    // Percentage of complete games (whole percent, rounded down).
    int prozentErfasst() const;
    // Recounts the complete games.
    int zaehlen();

    // Shows day d: the complete games are counted; an empty day of a free plan gets a new empty
    // game; the free slot is marked.
    void tagZeigen(int d);
    // Row indexes (into zeilen()) of the shown day, in game-number order.
    QVector<int> tagZeilen() const { return m_tagZeilen; }
    // The marked slot: row of the day (index into tagZeilen()) and side; row -1 when none.
    int slotZeile() const { return m_slotZeile; }
    bool slotHeim() const { return m_slotHeim; }
    void freienPlatzSuchen();
    // The club already plays on the shown day (standard and double round only).
    bool vereinBelegt(int staffNr) const;

    // A click on club staffNr.
    Setzen vereinSetzen(int staffNr);
    // A double click on the home (heim) or away name of day row tagZeile.
    Entfernen spielEntfernen(int tagZeile, bool heim);

    // Day navigation; false when the button does nothing.
    bool ersterSpieltag();
    bool spieltagZurueck();
    bool spieltagVor();
    bool letzterSpieltag();

    // Free plan: a new empty game on the shown day; a new last day (shown); the shown day deleted
    // with its games, later days moving up one (day 1 is shown afterwards).
    void spielHinzufuegen();
    void spieltagHinzufuegen();
    void spieltagLoeschen();

private:
    QVector<int> spiegelZeilen(int zeile) const;
    void spiegeln(int zeile);
    void zeileLeeren(int zeile);
    int hoechsteSpielNr() const;
    void tagZeilenLesen();

    QChar m_typ = QLatin1Char('S');
    int m_n = 0;
    PlanUmfang m_umfang;
    QVector<PlanZeile> m_zeilen;
    QVector<EVereine> m_vereine;
    int m_matrix[MaxVereine + 1][MaxVereine + 1] = {};
    int m_tag = 1;
    int m_erfasst = 0;
    QVector<int> m_tagZeilen;
    int m_slotZeile = -1;
    bool m_slotHeim = true;
};
