#pragma once
// The player statistics: what the match reports say one player did, narrowed by season, league
// and club. The selection decides one of six filter modes that every figure, chart and detail
// list follows; everything here reads Bericht.DB and Torschuetzen.DB and writes nothing but the
// goal-type counters of TorartListe.
#include "core/globals.h"

#include <QString>
#include <QVector>

namespace spielerstat {

// The selection of the statistics window. Numbers are held as decimal text: "0" is all leagues,
// all clubs or no player; an empty season is all seasons.
struct Auswahl {
    QString saison;
    QString planNr = QStringLiteral("0");
    QString vereinNr = QStringLiteral("0");
    QString spielerNr = QStringLiteral("0");
    QString sonstigePlanNr = QStringLiteral("0"); // the plan of other matches, "0" when none or ambiguous
    bool sonstige = false;                        // "Sonstige Spiele" einbeziehen
    // The texts shown in the season, league and club lists.
    QString saisonText, staffelText, vereinText;
};

// 1 all / all, 2 all seasons one club, 3 one season, 4 season and club, 5 season and league,
// 6 season, league and club.
int FilterModus(const Auswahl& a);

// The plan of other matches: the IDNr of the only PlanID row of kind "F" / "0", else "0".
QString SonstigePlanNrLesen();

// One entry of a list: its text and its value.
struct Eintrag {
    QString text;
    QString wert;
};

// Every season of the match reports, highest first.
QStringList saisonListe();
// The plans of a season by name (every kind).
QVector<Eintrag> ligaListe(const QString& saison);
// Variant 0: every master club with a name.
QVector<Eintrag> vereineAlle();
// Variant 1: the master clubs of a season's plans; a season with only other matches takes the
// clubs of their report rows (nurSonstige).
struct SaisonVereine {
    QVector<Eintrag> vereine;
    bool nurSonstige = false;
};
SaisonVereine vereineDerSaison(const QString& saison, const QString& sonstigePlanNr);
// Variant 2: the clubs of one plan by their name in it, value the master club number.
QVector<Eintrag> vereineDerLiga(int planId);

// The player list of a mode; `info` is the text for lblInfo (empty: leave it as it is).
struct SpielerListe {
    QVector<Eintrag> spieler; // "Name, Vorname", player number
    QString info;
};
SpielerListe spielerListe(int modus, const Auswahl& a);

// lblText: which matches the figures cover.
QString abdeckungText(int modus, const Auswahl& a);

// The figures of the middle panel.
struct Zaehler {
    int einsatz = 0, kader = 0, aus = 0, ein = 0, minuten = 0, tore = 0;
    int gelb = 0, gr = 0, rot = 0, zeit = 0;
    // Minutes and goals of the appearances alone: the averages divide these by `einsatz`.
    int minutenEinsatz = 0, toreEinsatz = 0;
};
Zaehler zaehlen(const Auswahl& a);
// "66,667 Min." / "1,333 Tore / Sp." (three decimals, half away from zero) or "0".
QString minutenSchnitt(const Zaehler& z);
QString toreSchnitt(const Zaehler& z);
// The twelve value texts in the order of the print.
QStringList werteTexte(const Zaehler& z);

// The goal charts: home / away, halves and goal types of the player's goals.
struct Torstatistik {
    int heim = 0, ausw = 0, hz1 = 0, hz2 = 0;
    int halbzeit = 45;            // last minute of the first half
    QVector<Torart> torarten;     // the goal-type list with its counters (entry 0 unused)
    bool sonstigeSperren = false; // modes 5 and 6 switch the other-matches box off
};
// Reloads the goal types, counts into TorartListe and returns the figures; with no player
// nothing is counted.
Torstatistik torstatistikBerechnen(const Auswahl& a);

// Counters and goal charts together, as the window shows them for the chosen player: one pass
// over the report rows serves both.
struct Statistik {
    Zaehler zaehler;
    Torstatistik tore;
};
Statistik statistikBerechnen(const Auswahl& a);

// One row of the detail list.
struct DetailZeile {
    QString liga, spielzeit, datum;
    int spieltag = 0;
    QString heim, ausw;
    bool heimEigen = false, auswEigen = false; // the player's side
    int tore = 0;
    bool eingesetzt = false, eingewechselt = false, ausgewechselt = false;
    bool gelb = false, gelbRot = false, rot = false, zeit = false;
    int spielNr = 0, planId = 0;
};
// The matches of a category (1 appearances and squad, 2 substitutions, 3 goals, 4 cards) under
// the mode; without the box every mode leaves the plan of other matches out.
QVector<DetailZeile> detailAbfrage(const Auswahl& a, int modus, int kategorie, bool sonstigeEinbeziehen);
// Writes the print table "TmpSpStat" in TempVerz from the detail rows, one row each, with the
// texts the list shows and the flags its colours stand for.
void DetailDruckTabelle(const QVector<DetailZeile>& zeilen);
// The category's name in the detail window's caption ("Karten") and in its print ("Strafen").
QString kategorieName(int kategorie, bool druck = false);

} // namespace spielerstat
