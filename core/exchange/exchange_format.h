#pragma once
// The schedule exchange text file (".PSX"): Windows-1252 text, CR LF line ends, fields separated
// by one TAB, the first field of every line its tag. Lines in this order: one "St" line (the plan
// header, the only line whose every field is followed by a TAB), one "V" line per club, one "P"
// line per match, one "T" line per match day or round and, for a cup, one "PS" line per bye.
//
// A line is kept as its list of fields with the tag at index 0, so that index n is the field at
// position n. Values are carried as their encoded texts: integers in decimal (empty for an empty
// column), booleans "1"/"0", dates "dd.mm.yyyy" of the stored day number (an empty date column is
// 30.12.1899, the value -1 29.12.1899), texts as stored. The format has no escape: a TAB, CR or LF
// inside a text is written as a blank.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace exchange {

// Positions of the St line.
namespace st {
enum : int {
    Bezeichnung = 1,
    Vereine = 2,
    Spieltage = 3,
    Kontrolle = 4,
    Spielzeit = 5,
    Erstellt = 6,
    PlanTyp = 7,
    StaffelTyp = 8,
    Dreipunkte = 9,
    Spieldauer = 10,
    Reserviert = 11, // always "0"
    ErsteSpielNr = 12,
    Aufsteiger = 13,
    Absteiger = 14,
    EndeText = 15,
    Leer = 16, // reserved, written empty
    Altersstufe = 17,
    Spielklasse = 18,
    Geschlecht = 19,
    AnzSpiele = 20, // number of the plan's matches
    Relegation = 21,
    RelegationAbstieg = 22,
    Tordifferenz = 23,
    Anzahl = 24 // fields including the tag
};
}

// Positions of the V line.
namespace v {
enum : int {
    StaffNr = 1,
    VNr = 2,
    Name = 3,
    Abzug = 4,
    AusserKon = 5,
    KorrTore = 6,
    KorrGegen = 7,
    Sortier = 8,
    Anzahl = 9
};
}

// Positions of the T line.
namespace t {
enum : int { Spieltag = 1, Typ = 2, Datum = 3, Zeit = 4, Bezeichnung = 5, spielfrei = 6, Anzahl = 7 };
}

// Positions of the PS line.
namespace ps {
enum : int { Runde = 1, VereinStaff = 2, Anzahl = 3 };
}

enum class Art { Zahl, Wahrheit, Datum, Text };

// A column of a table carried at a position of a line.
struct Spalte {
    int pos;
    const char* name;
    Art art;
};

// The 36 columns of Spielplan.DB on the P line, positions 1 to 36 in order.
const QList<Spalte>& spielSpalten();
// The T and PS columns (positions 1..6 and 1..2).
const QList<Spalte>& terminSpalten();
const QList<Spalte>& spielfreiSpalten();
// The St columns taken from PlanID.DB (every position but 11, 16 and 20).
const QList<Spalte>& kopfSpalten();
// The V columns taken from StVereine.DB (every position but 2).
const QList<Spalte>& vereinSpalten();
inline constexpr int kSpielFelder = 37; // P line fields including the tag

struct Datei {
    QStringList st; // empty when the file has no St line first
    QList<QStringList> vereine, spiele, termine, spielfrei;
    // The file line (from 1) of each line of the groups above, as read; empty for a file built in
    // memory. Not part of the content.
    QList<int> zeilenVereine, zeilenSpiele, zeilenTermine, zeilenSpielfrei;

    bool hatKopf() const { return !st.isEmpty(); }
    bool operator==(const Datei& o) const {
        return st == o.st && vereine == o.vereine && spiele == o.spiele && termine == o.termine &&
               spielfrei == o.spielfrei;
    }
};

// The file's bytes.
QByteArray schreiben(const Datei& d);
// Reads the bytes (CR LF or LF line ends). The St line counts only as the first line; lines with
// another tag are left out. A field missing at the end of a line reads as empty (feld()).
Datei lesen(const QByteArray& bytes);

// The field at pos, empty when the line is shorter.
QString feld(const QStringList& line, int pos);

// Encodings of single values.
QString zahlText(qint64 wert);
QString wahrheitText(bool wert);
QString datumText(double tagNummer);   // day number of the stored date (0 when empty)
QString textWert(const QString& text); // TAB, CR and LF become blanks

// Decodings for the reader's side; a field that is not what it should be throws
// Umwandlungsfehler with the offending text.
class Umwandlungsfehler : public std::runtime_error {
public:
    explicit Umwandlungsfehler(const QString& message);
};
int zahl(const QString& feld);      // empty = 0
bool wahrheit(const QString& feld); // "1" = true
int tagNummer(const QString& feld); // "dd.mm.yyyy" -> day number

} // namespace exchange
