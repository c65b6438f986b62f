#pragma once
// The substitutions of a match: the players of each club's line-up to pick from, the rows of the
// substitution grid, and storing them with the flags and minutes of the report rows.
#include "core/competition/match_length.h"
#include "matchreports/report/lineup_logic.h"

#include <QString>
#include <QVector>

namespace bericht {

// A player of a club's line-up in this match, as the pick lists show him.
struct ListenSpieler {
    QString Name;
    int SpielerNr = 0;  // master player number
    int RegisterNr = 0; // StSpieler.LfdNr, for other matches Spieler.LfdNr
};
struct SpielerListen {
    QVector<ListenSpieler> heim, gast;
};
// Players with a report row in the match, sorted by name and first name.
SpielerListen spielerListen(const BerichtKontext& k);

// One row of the substitution grid.
struct WechselZeile {
    QString Minute;
    QString Ein, Aus, Verein;
    int SpStammEin = 0, SpStaffEin = 0, SpStammAus = 0, SpStaffAus = 0;
    int VStamm = 0, VStaff = 0;
    bool komplett() const { return !Ein.isEmpty() && !Aus.isEmpty(); }
};

// The same complete substitutions, in the same order, as `vorher`: nothing to store.
bool gleicheWechsel(const QVector<WechselZeile>& jetzt, const QVector<WechselZeile>& vorher);

// The stored substitutions of the match, ordered by minute and the name of the player coming on.
// A player who left the register is named by his master record.
QVector<WechselZeile> wechselZeilenLaden(const BerichtKontext& k);

// True for a minute cell that holds a whole number from 1 to 120.
bool minuteGueltig(const QString& text);

// Rewrites the match's substitutions with the complete rows, sets the substitution flags and
// minutes of its report rows and recomputes the minutes played of both clubs; one transaction.
// Returns the names of players whose minutes could not be counted.
QStringList wechselSpeichern(const BerichtKontext& k, const QVector<WechselZeile>& zeilen);

// The minutes rule over the stored rows of both clubs of the match; writes MinutenGespielt.
QStringList minutenSpeichern(const BerichtKontext& k);

QVector<Wechsel> alsWechsel(const QVector<WechselZeile>& zeilen);

// The stored minutes of the matches of planId counted anew with their new game lengths, as
// minutenSpeichern counts them; inside the caller's transaction. The names of players whose
// minutes could not be counted.
QStringList minutenNeuZaehlen(int planId, const QList<spieldauer::Aenderung>& aenderungen);
// Makes minutenNeuZaehlen the recomputation that every change of a game's length uses.
void minutenRechnerAnmelden();

} // namespace bericht
