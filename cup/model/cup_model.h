#pragma once
// The cup without its windows: the games of all rounds as the cup windows hold them (row n is
// game n), the round arithmetic, the last paired round, each round's pool of clubs and waiting
// winners ("noch im Wettbewerb") and its storage as the round's byes.
//
//   pokal::Spiele g = pokal::SpieleLesen(AktPlanID);
//   QVector<pokal::Runden> r = pokal::RundenLesen(AktPlanID, AktSpieltage, AktVereine);
//   QVector<pokal::PoolZeile> p = pokal::Pool(g, r, 2, pokal::LetzteGeplanteRunde(g, AktSpieltage));
//   pokal::PoolSpeichern(AktPlanID, 2, p);   // PSpielFrei rows; pokal::PoolText(p) for Termine
#include "core/competition/cup_cascade.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

namespace pokal {

// A slot waiting for the winner of game n shows this text followed by n.
using pokalfolge::kSieger;
// A bye of the winner of game n is stored with VereinStaff = kPlatzhalter + n.
constexpr int kPlatzhalter = 1000000;

// One game as the cup windows hold it. Result cells are texts as the boxes show them ("3", "X",
// "ausg.", "verl." or empty).
struct PokalSpiel {
    int SpielNr = 0;
    int Runde = 0; // Spieltag
    QString Datum; // DatumAngesetzt as "dd.mm.yyyy", empty when none
    QString Zeit;
    QString Heim, Ausw; // slot texts
    QString ToreHeim, ToreAusw;
    QString Sieger; // "H", "A" or empty
    QString ErgText;
    int Verein1 = 0, Verein2 = 0;
    int Verein1Stamm = 0, Verein2Stamm = 0;
    int PokalHeim = 0, PokalAusw = 0;
    QString Zusatz;
    QString Tore90Heim, Tore90Ausw, ToreHzHeim, ToreHzAusw;
    QString Zuschauer;
    int PlatzNr = 0;
    QString PlatzName;
    int SchiriNr = 0;
    QString SchiriName;
    // The stored codes as read.
    int ToreV1 = -1, ToreV2 = -1;
};

// All games of a cup in game-number order, with a lookup from the number to the row.
class Spiele {
public:
    Spiele() = default;
    explicit Spiele(QVector<PokalSpiel> spiele) { setze(std::move(spiele)); }
    void setze(QVector<PokalSpiel> spiele);
    int anzahl() const { return int(m_s.size()); }
    bool isEmpty() const { return m_s.isEmpty(); }
    PokalSpiel& operator[](int row) { return m_s[row]; }
    const PokalSpiel& operator[](int row) const { return m_s[row]; }
    // The row of a game number, -1 when there is none.
    int zeileVon(int spielNr) const { return m_zeile.value(spielNr, -1); }
    PokalSpiel* spiel(int spielNr) {
        const int z = zeileVon(spielNr);
        return z < 0 ? nullptr : &m_s[z];
    }
    const PokalSpiel* spiel(int spielNr) const {
        const int z = zeileVon(spielNr);
        return z < 0 ? nullptr : &m_s[z];
    }
    QVector<PokalSpiel>& alle() { return m_s; }
    const QVector<PokalSpiel>& alle() const { return m_s; }
    auto begin() { return m_s.begin(); }
    auto end() { return m_s.end(); }
    auto begin() const { return m_s.begin(); }
    auto end() const { return m_s.end(); }

private:
    QVector<PokalSpiel> m_s;
    QHash<int, int> m_zeile;
};

// One round (index 1 to the number of rounds; entry 0 stays empty).
struct Runden {
    int Nr = 0;
    int Spiele = 0;
    int Teams = 0;
    int Freilose = 0;
    QString Name;
    double Datum = 0;  // day number; not above 0: no date
    QString Spielfrei; // the bye text
};

// One line of the pool list: text, position, master number ("Sieger Spiel 5", 0, 0). A club that
// stands in the pool as the winner of an earlier game also carries that game's number, so a slot
// it fills keeps referring to the game and follows a corrected result.
struct PoolZeile {
    QString Text;
    int StaffNr = 0;
    int StammNr = 0;
    int Spiel = 0;
    bool operator==(const PoolZeile& o) const {
        return Text == o.Text && StaffNr == o.StaffNr && StammNr == o.StammNr;
    }
};

// The slot text: the club's name at `position` of AktVereinListe, else "Sieger Spiel <ref>" when
// ref is above 0, else empty.
QString SlotText(int position, int ref);
// The text of a stored result code: "X" -7, "ausg." -5, "verl." -3, the number 0 to 1000, else "".
QString ErgebnisZelle(int tore);
// The winner mark of stored codes: "H" home ahead, "A" away ahead, then "H" for -7 at home and last
// "A" for -7 away; empty for no result, cancelled, postponed and equal goals.
QString SiegerMarke(int toreV1, int toreV2);
// A text whose first character after blanks is a digit.
bool IstZahl(const QString& s);
// The number of a "Sieger Spiel <n>" text (characters 13 to 17, trimmed); 0 for any other text.
int PlatzhalterNr(const QString& text);

// Reads every game of the plan, ordered by round and game number, with slot texts, result
// cells and winner marks; pitch and referee names are looked up when `namen` is set.
Spiele SpieleLesen(int planId, bool namen = false);

// The rounds 1 to `rundenZahl` (at least every round that has games): games from the games
// themselves, names, dates and bye texts from Termine (a round without its row keeps an empty
// name), teams and byes by the round arithmetic starting from `vereine` clubs.
QVector<Runden> RundenLesen(int planId, int rundenZahl, int vereine);
// teams(1) = clubs, teams(r) = teams(r-1) - games(r-1); byes(r) = teams(r) - 2 x games(r).
void RundenRechnen(QVector<Runden>& runden, int vereine);
// The largest number of games of any round.
int MaxSpiele(const QVector<Runden>& runden);

// The round before the first game (in game-number order) with an empty slot; the number of
// rounds when no slot is empty.
int LetzteGeplanteRunde(const Spiele& spiele, int rundenZahl);

// The pool of round r (clubs in position order, then waiting winners in game-number order).
QVector<PoolZeile> Pool(const Spiele& spiele, const QVector<Runden>& runden, int r, int letzteGeplanteRunde);
// The lines' texts joined by ", " (the trailing ", " removed when the text is longer than 3).
QString PoolText(const QVector<PoolZeile>& pool);
// Replaces the PSpielFrei rows of round r with the pool; rows that already hold it stay untouched.
void PoolSpeichern(int planId, int r, const QVector<PoolZeile>& pool);
// Stores `text` as the bye text of round r (Termine.spielfrei) where it says otherwise; an empty
// text leaves the round without one.
void SpielfreiSpeichern(int planId, int r, const QString& text);
// The byes of round r as stored: its PSpielFrei rows and its text in Termine.spielfrei; what
// already says it stays untouched. Every window that stores a cup's byes stores them here.
void FreiloseSpeichern(int planId, int r, const QVector<PoolZeile>& pool);
// A club of the cup renamed: its name in the stored bye texts of every round follows.
void FreilosNameAendern(int planId, const QString& alt, const QString& neu);

// The round graph: for each game number, the rows of the games of later rounds whose home or away
// slot takes that game's winner (through PokalHeim or PokalAusw). Every walk from a game to the
// games its winner feeds goes through it.
QHash<int, QList<int>> Folgespiele(const Spiele& spiele);
// The games that depend on the pairing of the games `von`, onwards: those their winners feed, and
// the games those winners feed in turn. A club that had a bye plays its later game whoever wins
// here, so that game does not depend on it. In game-number order, `von` themselves left out. A
// change of a game's clubs reaches these and no others.
QList<int> AbhaengigeSpiele(const Spiele& spiele, const QList<int>& von);
// The games of the plan that hold a match report: rows in Bericht, Torschuetzen or Auswechslungen,
// or a report text.
QSet<int> SpieleMitBericht(int planId);
// What each of the games `nummern` loses, one line a game for the question before it goes:
// "Spiel Nr. 9 (Verein 1 - Sieger Spiel 3): Paarung, Ergebnis 3 : 0, Spielbericht". `paarung`:
// the game loses its clubs too; a game that would lose nothing is left out.
QStringList Verluste(const Spiele& spiele, const QList<int>& nummern, const QSet<int>& mitBericht,
                     bool paarung);

// A game that lost its pairing loses its match report: its rows of Bericht, Torschuetzen and
// Auswechslungen and its report text BText (inside the caller's transaction, which names Spielplan
// and the tables of BerichtTabellen()).
void BerichtZeilenLoeschen(int planId, int spielNr);
QStringList BerichtTabellen();

} // namespace pokal
