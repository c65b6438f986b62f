#pragma once
// The standings of a competition: one row of Tabellen.DB per club and match day.
//
// TabelleRechnen is the computation itself over clubs and matches, without the data store;
// TabelleBerechnen feeds it from the tables and writes its rows.
#include "core/competition/game_row.h"
#include "core/globals.h"
#include "platform/db/types.h"

#include <QString>
#include <QVector>

#include <QList>
#include <QPair>

#include <functional>
#include <optional>

// The 24 counters of one club: overall (G), home (H) and away (A).
struct TabellenZaehler {
    int GSpiele = 0, GGew = 0, GUnent = 0, GVerl = 0, GTore = 0, GGegen = 0, GPlus = 0, GMinus = 0;
    int HSpiele = 0, HGew = 0, HUnent = 0, HVerl = 0, HTore = 0, HGegen = 0, HPlus = 0, HMinus = 0;
    int ASpiele = 0, AGew = 0, AUnent = 0, AVerl = 0, ATore = 0, AGegen = 0, APlus = 0, AMinus = 0;
    bool operator==(const TabellenZaehler&) const = default;
};

// The counters in field order of Tabellen.DB, for reading and writing rows.
struct TabellenZaehlerFeld {
    const char* name;
    int TabellenZaehler::*member;
};
const QVector<TabellenZaehlerFeld>& tabellenZaehlerFelder();

// One match as the computation sees it: the clubs, the entered result (codes: -1 none, -3
// postponed, -5 cancelled, -7 decided without a score) and the counted goals and points.
struct TabellenSpiel {
    int Spieltag = 0;
    int SpielNr = 0; // only for messages
    int Verein1 = 0, Verein2 = 0;
    int ToreV1 = -1, ToreV2 = -1;
    int ToreV1Wert = 0, GToreV1Wert = 0, ToreV2Wert = 0, GToreV2Wert = 0;
    int PktV1 = 0, PktV2 = 0;
    // Counts in the standings: a score, or a decision without one.
    bool zaehlt() const { return Spielstand{ToreV1, ToreV2}.gezaehlt(); }
};

// One row of the standings of a day, in place order.
struct TabellenZeile {
    int Verein = 0; // StaffNr
    int Platz = 0;
    int PlatzVor = 0;
    TabellenZaehler z;
    // Empty where the rule gives no value (negative goals): the stored field keeps its value.
    std::optional<double> GTorquotient, HTorquotient, ATorquotient;
};

struct TabellenEingabe {
    int Siegpunkte = 3;       // W: 3 under the three-point rule, else 2
    bool Tordifferenz = true; // false: goal quotient ranks
    QVector<Vereine> vereine; // the competition's clubs with full deduction and corrections
    QVector<TabellenSpiel> spiele;
};

struct TabellenErgebnis {
    int von = 1;                          // the first day computed (1 when a club has a deduction)
    QVector<QVector<TabellenZeile>> tage; // tage[i] is day von + i
};

// Raised on data the computation cannot rank; nothing has been written when it arrives.
class TabellenFehler : public db::Error {
public:
    explicit TabellenFehler(const QString& message) : db::Error(message) {}
};

// Computes the days von to bis. `vortag` are the rows of day von - 1 (ignored when the
// computation starts at day 1). Deductions and corrections are taken at each club's first counted
// matches of the range. Throws TabellenFehler when the clubs are not numbered 1 to N (N <= 24),
// when `vortag` does not hold each club once, or when a counted match names a club without entry.
TabellenErgebnis TabelleRechnen(const TabellenEingabe& eingabe, int von, int bis,
                                const QVector<TabellenZeile>& vortag = {});

// Computes the standings of competition PlanID for the match days von to bis and stores them in
// Tabellen.DB, in one transaction; reloads the deduction and corrections of AktVereinListe.
void TabelleBerechnen(int PlanID, int von, int bis);
// The StVereine rows of older versions, of any competition, whose flag or corrections are empty:
// TabelleBerechnen fills them (empty counts as none) before it reads.
QString VereineMitLeerenFeldern();

// Stores days von..bis of planId as pending recomputation, widening one already stored. Every
// writer whose change the standings must follow (results entry, results service, ruling, point
// deduction, schedule editor, wizard, club removal) calls it inside the transaction of its change, which
// names Neuberechnung.DB (kNeuberechnungTabelle), so a crash between the save and the computation leaves the
// note.
inline const char* const kNeuberechnungTabelle = "Neuberechnung";
void berechnungVormerken(int planId, int von, int bis);
// The stored pending recomputation of a plan; {0, 0} when there is none.
QPair<int, int> vorgemerkteBerechnung(int planId);
// Removes it once a computation covered it.
void berechnungErledigt(int planId, int von, int bis);
// The computation of a range noted before: TabelleBerechnen, then the note goes.
void vorgemerktBerechnen(int planId, int von, int bis);
// A change of the plan's games from day von on: inside the caller's transaction (naming
// Spielplan.DB and Neuberechnung.DB) the days from von to the plan's last match day (at least
// bis) are noted as pending, and that range is returned; after the commit tabelleRechnen computes
// it and removes the note (nothing for {0, 0}, as for a von not above 0).
QPair<int, int> tabelleVormerken(int planId, int von, int bis);
void tabelleRechnen(int planId, QPair<int, int> tage);
// Runs every stored pending recomputation (of any plan) and removes its note; the calculator
// defaults to TabelleBerechnen. Returns the plans computed.
QList<int> vorgemerkteNachholen(const std::function<void(int planId, int von, int bis)>& rechner = {});
