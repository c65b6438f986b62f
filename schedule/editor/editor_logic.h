#pragma once
// The table work of the league schedule editor and its dialogs, without windows: the games of a
// match day as list rows, writing them back, the bye lists, kick-off times and pitches of a club,
// the search of a pairing, the swaps, exchanging two match days, converting the stored win points
// and loading another league. EditorLogik is what the editor and its dialogs change the tables
// through.
#include "platform/ui/prompt.h"
#include "schedule/editor/home_right.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace pbearb {

// The match day on display in the editor (1 to AktSpieltage).
extern int AktTag;

// The 11 parts of one row of the match-day list.
enum Teil {
    tSpielNr = 0,
    tDatum = 1,
    tZeit = 2,
    tV1Stamm = 3,
    tHeim = 4,
    tAusw = 5,
    tPlatzNr = 6,
    tPlatz = 7,
    tSchiriNr = 8,
    tSchiri = 9,
    tErgebnis = 10,
    TeilAnzahl = 11
};

// The list query of one match day: the games of the plan on that day, each with the plan's
// names of both clubs (a game whose club has no row is left out), ordered by game number.
// Parameters: PlanID, Spieltag.
QString SpTagSQL();

// The rows of match day `tag` of plan `planId` (each TeilAnzahl parts).
QList<QStringList> tagZeilen(int planId, int tag);

// Writes the date, time, referee and pitch of each row back to its game (found by plan and game
// number; a row without a game is skipped). One transaction.
void tagSpeichern(int planId, const QList<QStringList>& zeilen);

// The match day's row of Termine.DB.
struct Termin {
    bool vorhanden = false;
    QDate datum; // invalid: no date
    QString spielfrei;
};
Termin terminLesen(int planId, int tag);
// Sets the match day's date (an invalid date clears it).
void terminDatumSetzen(int planId, int tag, const QDate& datum);

// The bye text of every match day 1 to AktSpieltage of plan planId from the names in
// AktVereinListe, written into Termine.spielfrei. One transaction.
void spielfreiSchreiben(int planId);
// The bye text of one day: the names of entries 1 to AktVereine whose position plays in none of
// the pairings (Verein1, Verein2).
QString spielfreiText(const QList<QPair<int, int>>& paarungen);

// Sets PlatzNr := 0 and SchiriNr := 0 wherever they are NULL, in every plan.
void nullWerteReparieren();

// Kick-off time `zeit` for every home game of club staffNr (every day, with or without result).
void anstossVerein(int planId, int staffNr, const QString& zeit);
// Pitch platzNr for every home game of club staffNr (every day, with or without result).
void platzVerein(int planId, int staffNr, int platzNr);

// The match days of the games home-away in table order (the reversed pairing is not found).
QList<int> spieleSuchen(int planId, int heim, int ausw);

// True when a game of day a or b has a result (Spielstand::gezaehlt): a score or a decision without
// one.
bool tageHabenErgebnisse(int planId, int a, int b);
// Exchanges the match days a and b of every game of the plan (through the placeholder day 1000).
// Only Spieltag changes. One transaction, which notes the standings of the days from the earlier
// of the two on as pending; they are computed after it.
void spieltageTauschen(int planId, int a, int b);

// Every stored win (PktV1, PktV2 above 1) of the plan becomes `siegpunkte`. One transaction, which
// notes the days with results as pending recomputation.
void siegpunkteUmrechnen(int planId, int siegpunkte);
// The first and last match day with a counted game (Spielstand::gezaehlt); both 0 when none.
QPair<int, int> ergebnisTage(int planId);

// The StaffNr of the AktVereinListe entry of that name (1 and up), 0 when none.
int staffNrVonName(const QString& name);

// "dddd, dd. mmmm yyyy" in German.
QString langesDatum(const QDate& d);

// The loaded league (AktPlanID, AktVereinListe) as the editor and its dialogs read and change it.
// The editor owns one and hands it to its dialogs; they tell the editor by a signal what to show
// again. It shows nothing itself: it returns what happened or asks through its asker.
class EditorLogik {
public:
    // Who is asked (the window: ui::asker()); without one a question is answered as a box closed
    // without a choice.
    void setFragen(ui::Asker fragen) { m_fragen = std::move(fragen); }

    // The match day the editor shows.
    int tag() const { return AktTag; }

    // A pitch or a referee of the master data, as the editor's grids list them.
    struct Platz {
        int nr = 0; // PlLfdNr
        QString name;
        int verein = 0; // PlVerein, master number of the club
    };
    struct Schiri {
        int nr = 0; // SRLfdNr
        QString name, vorname, nummer;
    };
    // Every pitch by name, every referee by name and first name.
    QList<Platz> plaetze() const;
    QList<Schiri> schiris() const;

    // Sets PlatzNr and SchiriNr := 0 wherever they are NULL, in every plan.
    void NullWerteReparieren();

    // The row of Termine.DB and the games (list rows of TeilAnzahl parts) of the shown day.
    Termin termin() const;
    QList<QStringList> tagZeilen() const;
    // Writes date, time, referee and pitch of each list row back to its game of the loaded league.
    void TagSpeichern(const QList<QStringList>& zeilen);
    // The shown day's date in Termine.DB (an invalid date clears it).
    void TagDatumSetzen(const QDate& datum);
    // Pitch platzNr (0: none) for every home game of club staffNr, every day, played or not.
    void PlatzSetzen(int staffNr, int platzNr);

    // The match days of the games of the clubs named home and away in that order.
    QList<int> SpieleSuchen(const QString& heim, const QString& ausw) const;

    // The swaps of the loaded league; a refusal changes nothing and carries its message.
    TauschErgebnis SpieleTauschen(int spielNr1, int spielNr2);
    TauschErgebnis HeimrechtTauschen(int spielNr);
    // Turns round game spielNr alone. A league entered with entry control asks first and loses
    // the control (in PlanID.DB and the settings); false when the answer is no.
    bool HeimrechtEinesSpiels(int spielNr);

    // Loads league planId from PlanID.DB into the globals, tells the change, saves the settings,
    // loads its clubs and makes its first day the shown one. The bye lists are left as they are.
    void LigaLaden(int planId);
    // The settings record keeps the league chosen last for the main window.
    void Schliessen();

    // The league's clubs as list lines "Name;StaffNr", by name.
    QStringList vereinsZeilen() const;
    // Every home game of club staffNr, on every day, takes the kick-off time.
    void AnstossSetzen(int staffNr, const QString& zeit);

    // The bye lists of every match day.
    void Spielfrei();
    // True when a game of day a or b has a result.
    bool tageHabenErgebnisse(int a, int b) const;
    // Exchanges the games of days a and b (only their day changes).
    void TageTauschen(int a, int b);

    // The league's row of PlanID.DB.
    struct Staffeldaten {
        int spieldauer = 0;
        int vereine = 0;
        int aufsteiger = 0;
        int absteiger = 0;
        int relegation = 0;
        int relegationAbstieg = 0;
        bool dreipunkte = true;
        bool torDifferenz = true;
    };
    Staffeldaten staffeldaten() const;
    // Stores the name and the division data together with the names and flags of AktVereinListe
    // (one transaction, which recomputes the stored minutes of the reports a new match length
    // changes, after asking), saves the settings, reloads the globals from the tables and
    // recomputes the bye lists. False when the question was answered No: nothing is stored.
    bool StaffeldatenSpeichern(const QString& name, const Staffeldaten& d);
    // Writes the names and flags of AktVereinListe into the league's clubs.
    void VereineSpeichern();
    // Every stored win counts `siegpunkte`, then the standings of the days with a counted game are
    // computed; false when there is none.
    bool TabellenNeuBerechnen(int siegpunkte);

private:
    ui::Asker m_fragen;
};

} // namespace pbearb
