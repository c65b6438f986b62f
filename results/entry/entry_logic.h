#pragma once
// Results of one match day: what the boxes of a row mean, what saving writes into the games of
// Spielplan.DB, and which match days the standings are then recomputed for. The results entry
// window (results/entry/entry_window.h) is a thin layer over this.
//
// Result codes of ToreV1/ToreV2: a goal count (0 or more), -1 no result, -3 postponed ("verl."),
// -5 cancelled ("ausg."), -7 decided without a score ("X : 0", "0 : X", "X : X").
#include "core/competition/report_goals.h"
#include "core/competition/result_marks.h"
#include "core/competition/result_row.h"
#include "core/competition/standings.h"
#include "platform/db/guarded_write.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <stdexcept>

namespace ergebnis {

// The texts of the nine boxes of one row of the results entry window and what the window keeps
// beside them.
struct ZeilenBoxen {
    int spielNr = 0;
    QString heim, gast;     // goals boxes
    QString hzHeim, hzGast; // half-time boxes
    QString zusatz;         // extra text, at most 10 characters
    QString zuschauer;      // spectators
    bool gewertet = false;  // the game is ruled (WertOpt): saving keeps its counted result
    bool halbzeit = true;   // the half-time boxes are shown; hidden ones take no part in saving
    bool operator==(const ZeilenBoxen&) const = default;
};

// Decides whether a row is complete and normalises its boxes ("X" completes the other side to
// "0" and sets the extra text "Wertung"; "ausg."/"verl." empty the other score boxes; a half-time
// score above the final one is lowered to it).
bool ZeileKomplett(ZeilenBoxen& z);

// Win points of a competition: 3 under the three-point rule, else 2.
inline int Siegpunkte(bool dreipunkte) {
    return dreipunkte ? 3 : 2;
}

// The counted result of an unruled game from its score as played.
struct GezaehltesErgebnis {
    int ToreV1 = KeinErgebnis, ToreV2 = KeinErgebnis;
    int ToreV1Wert = KeinErgebnis, GToreV1Wert = KeinErgebnis;
    int ToreV2Wert = KeinErgebnis, GToreV2Wert = KeinErgebnis;
    int PktV1 = 0, PktV2 = 0;
    bool operator==(const GezaehltesErgebnis&) const = default;
};
GezaehltesErgebnis gezaehltesErgebnis(int orig1, int orig2, int siegpunkte);

// Raised when a box that begins with a digit holds no whole number (pasted text).
class Umwandlungsfehler : public std::runtime_error {
public:
    explicit Umwandlungsfehler(const QString& text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The fields saving writes into the row's game, in writing order. Normalises the row's boxes as
// the window shows them afterwards. Throws Umwandlungsfehler. With hidden half-time boxes a score
// leaves the half-time out: the writer decides by verborgeneStaende().
Felder spielFelder(ZeilenBoxen& z, int siegpunkte);

// Writes the rows into the games of match day `spieltag` of competition planId, located by
// SpielNr among that day's games (a row whose game is not found is left out), in one
// transaction: on a failure nothing of the day is written. Returns the number of games written.
// A range `berechnen` (first day above 0) is stored as pending recomputation in the same
// transaction (Neuberechnung.DB), widening one already stored.
// The goals `torWeg` go from their reports in the same transaction (berichttore::Entfernen).
// With `schreiben`, only the games of `nur` are written, each only while it still holds what the
// window read (db::GuardedWrite); the caller reads its outcome.
int spieltagSpeichern(int planId, int spieltag, QVector<ZeilenBoxen>& zeilen, int siegpunkte,
                      QPair<int, int> berechnen = {0, 0}, const QList<berichttore::Tor>& torWeg = {},
                      db::GuardedWrite* schreiben = nullptr, const QSet<int>& nur = {});

// The pending recomputation lives with the standings computation; these names stay for the
// results windows.
using ::berechnungErledigt;
using ::berechnungVormerken;
using ::kNeuberechnungTabelle;
using ::vorgemerkteBerechnung;
using ::vorgemerkteNachholen;

// One game of a match day as the window shows it.
struct GespeichertesSpiel {
    int SpielNr = 0;
    int Verein1 = 0, Verein2 = 0;
    int ToreV1 = KeinErgebnis, ToreV2 = KeinErgebnis;
    int ToreHzV1 = KeinErgebnis, ToreHzV2 = KeinErgebnis;
    int Tore90V1 = KeinErgebnis, Tore90V2 = KeinErgebnis;
    int PktV1 = 0, PktV2 = 0;
    bool WertOpt = false;
    QString Zusatz;
    int Zuschauer = 0;
};
// The games of a match day in SpielNr order.
QVector<GespeichertesSpiel> spieltagLaden(int planId, int spieltag);
// The boxes of a stored game.
ZeilenBoxen anzeigeBoxen(const GespeichertesSpiel& s);
// The row shows the stored game as the window put it there: nobody typed into it, and saving
// leaves the game as stored. Hidden half-time boxes take no part.
bool unveraendert(const ZeilenBoxen& z, const GespeichertesSpiel& g);

// First and last match day with a counted result (score or -7); {0, 0} when there is none.
QPair<int, int> ergebnisSpieltage(int planId);

// One entry of the per-day list: number of games, date text, bye text.
struct SpieltagInfo {
    int spieltag = 0;
    int spiele = 0;
    QString datum; // "dd.mm.yyyy", empty when the day has no date
    QString spielfrei;
};
// Entries 0 to spieltage (index = match day); days without a Termine.DB row count 0 games.
QVector<SpieltagInfo> spieltagListe(int planId, int spieltage);

// The pending saving and recomputation of the results entry window over the loaded league
// (AktPlanID, AktVereinListe, ErsterErgSpieltag, LetzterErgSpieltag). `von` and `bis` are the
// range labels lblvon and lblbis.
class ErgebnisSitzung {
public:
    using Rechner = std::function<void(int planId, int von, int bis)>;
    // Without a calculator TabelleBerechnen is used.
    explicit ErgebnisSitzung(Rechner rechner = {});

    int aktSpieltag = 1;
    bool speichernOffen = false; // a result, extra text or spectators box was typed into
    bool berechnenOffen = false; // a score box was typed into since the last recomputation
    int von = 1;
    int bis = 1;
    int siegpunkte = 2;
    // Asks the question before extra time typed into or taken from "Zusatz" recomputes the stored
    // minutes of match reports; true goes ahead. Without it the old "Zusatz" stays.
    std::function<bool(const QString&)> frage;
    // Says the warning when the minutes of players could not be counted anew.
    std::function<void(const QString&)> warnung;
    // Says that a row holds a result typed in part (index into the rows, the gap, the sentence):
    // the save then stores nothing and stays pending.
    std::function<void(int, const Luecke&, const QString&)> unvollstaendig;
    // Says, after a save, which games another copy changed meanwhile (they were not stored and
    // are shown as stored now) and which were stored.
    std::function<void(const QString&)> anderswoGeaendert;
    // That message of the last save, empty when it met none.
    QString anderswoMeldung() const { return m_anderswo; }

    // The games of day `spieltag` as stored now, for the window to show: a save writes only the
    // rows typed into since, and only while their games still hold what was read here.
    QVector<GespeichertesSpiel> tagLesen(int spieltag);

    // Opening the league: the first and last day with a counted result, the window opens on the
    // last one, the pending range is that single day; win points from PlanID.DB. A recomputation
    // that a save stored and a crash cut off runs now.
    void initialisieren();

    // Saving the shown day (btnSpeichernClick); recomputes when a score was typed. Returns true
    // when the standings were recomputed. A row with a result typed in part is said through
    // `unvollstaendig` and nothing is stored: speichernOffen stays set.
    bool speichern(QVector<ZeilenBoxen>& zeilen);
    // "Tabelle berechnen": the pending range, when pending.
    bool tabelleBerechnen(QVector<ZeilenBoxen>& zeilen);
    // "alle Tabellen neu berechnen": days 1 to LetzterErgSpieltag.
    void alleTabellenBerechnen(QVector<ZeilenBoxen>& zeilen);
    // After a ruling or a deduction: days 1 to LetzterErgSpieltag.
    void abDemErstenBerechnen();
    // The close-time recomputation when one is pending. Returns true when it ran.
    bool offeneBerechnung();

    // True when a club of AktVereinListe has a deduction.
    static bool abzugVorhanden();

private:
    void rechnen(int a, int b);
    Rechner m_rechner;
    int m_gelesenTag = -1;
    db::RowsRead m_gelesen;
    QHash<int, ZeilenBoxen> m_gelesenBoxen;
    QString m_anderswo;
};

} // namespace ergebnis
