#pragma once
// The line-up of one club in one match: up to 22 rows of flags and minutes, kept in a model of
// its own (the grid draws it), loaded from and stored into Bericht.DB.
#include "matchreports/report/report_logic.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace bericht {

inline constexpr int kAufstellungZeilen = 22;
// A leaving mark stored without its minute.
inline constexpr int kMinuteUnbekannt = -1;

struct AufstellungsZeile {
    QString RueckenNr; // digits, "" none
    QString Name;      // "Name, Vorname"; empty: no player in this row
    QString Passnummer;
    int SpielerNr = 0;
    bool Markiert = false; // marked for deletion
    bool Eingesetzt = false, SpielFuehrer = false;
    bool Ausgewechselt = false, Eingewechselt = false;
    bool Gelb = false, GelbRot = false, Rot = false, Zeit = false, Verletzt = false;
    int MinAus = 0, MinEin = 0, MinGR = 0, MinRot = 0, MinVerletzt = 0; // 0 none
    int Tore = 0;
    QString GrundRot;
    int Minuten = -1; // minutes played, -1 empty

    bool belegt() const { return !Name.isEmpty(); }
};

using Aufstellung = QVector<AufstellungsZeile>; // kAufstellungZeilen rows, index = grid row - 1

// The same players in the same rows with the same numbers, flags, minutes and reasons; the
// minutes played and the deletion marks are not compared.
bool gleicheAngaben(const Aufstellung& a, const Aufstellung& b);

// One substitution as the minutes rule needs it.
struct Wechsel {
    int Minute = 0;
    int SpielerEin = 0;
    int SpielerAus = 0;
};

// The chosen club's report rows of the match shown, in line-up order. Players without a player
// row (register, or master players for other matches) are left out.
Aufstellung aufstellungLaden(const BerichtKontext& k);
// Both clubs' line-ups of the match shown, home first, as aufstellungLaden reads each, in one read.
std::array<Aufstellung, 2> beideAufstellungenLaden(const BerichtKontext& k);

// Stores every player row; the rows of `entfernt` (players replaced in the grid) are deleted with
// their goals and assists of the match (every player's goals and assists counted anew from the
// goals that remain). A replaced player's substitutions stay with the player who took his row
// (`nachfolger`), so the player he was substituted with keeps his minutes; without one they go
// and that player loses them too (both clubs' minutes counted anew). Card minutes are normalised in
// `a` as they are stored. One transaction. The season of the rows is the plan's (league, cup) or
// that of the match date (other matches; not written without a date). Returns the names of
// players whose minutes the recount could not count.
QStringList aufstellungSpeichern(const BerichtKontext& k, Aufstellung& a, const QList<int>& entfernt,
                                 const QHash<int, int>& nachfolger = {});

// Cards as they are stored: a yellow-red minute wins over a red card without minute, a red
// minute over yellow-red; the flags stay as marked.
struct KartenMinuten {
    int MinGR = 0, MinRot = 0;
};
KartenMinuten kartenNormalisieren(AufstellungsZeile& z);

// Deletes the report rows of these players in the match shown; their substitutions, goals and
// assists stay stored. Returns the numbers that had a report row.
QList<int> spielerLoeschen(const BerichtKontext& k, const QList<int>& spielerNr);

// Players of the chosen club that can be added: (name, pass number, player number), the register
// of the plan ordered by name (league, cup) or the club's master players (other matches).
struct Auswahlspieler {
    QString Name, Passnummer;
    int SpielerNr = 0;
};
QVector<Auswahlspieler> auswahlSpieler(const BerichtKontext& k);

// The club's players of the first match of day `spieltag` - 1 in `liste` that the club played,
// with back number and captain only: that match's starters first, marked played, then the others
// (who came on or stayed on the bench) not played; `gefunden` tells whether there was such a match.
Aufstellung vorspieltagLaden(const BerichtKontext& k, const QVector<SpielZeile>& liste, bool* gefunden);

// Takes players of `quelle` not yet in `a` into the free rows from `abZeile` (0-based) on;
// returns how many were taken. A captain is taken only while the line-up has none.
int uebernehmen(Aufstellung& a, const Aufstellung& quelle, int abZeile);

// What replacing the player of row `z` by another would delete: his goals, assists and
// substitutions as stored, and the cards, time penalty, captaincy and leaving of his row, each
// named as the question before the replacement lists it ("Tore", "gelbe Karte", ...). Empty when
// the row holds nothing but the player.
QStringList ersetzenLoescht(const BerichtKontext& k, const AufstellungsZeile& z);
// The players whose assists to the goals of the player of row `z` go with those goals, by name.
QStringList vorlagenZuToren(const BerichtKontext& k, const AufstellungsZeile& z);
// The question before the player of row `z` is replaced by `neu`: what he has in the match, whose
// assists go with his goals, and that his substitutions stay with the new player. Empty when the
// replacement changes nobody's figures but his.
QString ersetzenFrage(const BerichtKontext& k, const AufstellungsZeile& z, const QString& neu);

// The substitutions of the match as stored.
QVector<Wechsel> wechselLaden(int planId, int spielNr);
// Sets the substitution marks and minutes of the match's report rows from `wechsel`; every other
// row of the match loses them.
void wechselMarkenSetzen(const BerichtKontext& k, const QVector<Wechsel>& wechsel);

// The first row (0-based) without a player; -1 when all rows hold players.
int ersteFreieZeile(const Aufstellung& a);

} // namespace bericht
