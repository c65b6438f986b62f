#pragma once
// Other matches without their window: the single plan of kind "F" that holds every friendly and
// tournament game, the lists of the entry page, checking and storing a game with its number from
// the settings row, the filtered and sorted list, searching it, deleting games and match types.
//
//   const int plan = sonstige::PlanErmitteln();       // found, or created on first use
//   sonstige::Eingabe e;  e.Verein1Stamm = 2;  e.Verein2Stamm = 3;  e.ToreHeim = "2"; ...
//   if (const QString f = sonstige::EingabePruefen(e); !f.isEmpty()) { tell the user; }
//   const sonstige::Gespeichert g = sonstige::SpielSpeichern(plan, e, 0);   // a new game
//   const QList<QStringList> zeilen = sonstige::SonstSpieleAuflisten(plan, sonstige::Auswahl());
#include "platform/db/guarded_write.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace sonstige {

// One entry of a value list: the text shown and the number behind it.
struct Eintrag {
    QString text;
    int nr = 0;
};

// The number of the plan of other matches: with several "F" plans the lowest; 0 when there is none.
int PlanSuchen();
// Appends the plan row "sonstige Spiele" and returns its number.
int PlanAnlegen();
// PlanSuchen, or PlanAnlegen when there is none.
int PlanErmitteln();

// The value lists of the entry page, each in the order the page shows it.
QList<Eintrag> VereineLesen();    // VereinName, VLfdNr, by name; not the placeholder club
QList<Eintrag> PlaetzeLesen();    // PlBezeichnung, PlLfdNr, by name
QList<Eintrag> SchirisLesen();    // "SRName SRVorname", SRLfdNr, by name and first name
QList<Eintrag> SpielartenLesen(); // Bezeichnung, Nr, in stored order
// The first pitch of a club (PlLfdNr), 0 when it has none.
int PlatzDesVereins(int verein);

// The entry page as the user filled it.
struct Eingabe {
    int Spielart = 0;
    int Verein1Stamm = 0, Verein2Stamm = 0;
    QString ToreHeim, ToreAusw, HzHeim, HzAusw;
    QString Zusatz;
    QString Datum; // "dd.mm.yyyy", also typed without dots; empty: no date
    QString Zeit;  // "hh:mm" or empty
    QString Zuschauer;
    int PlatzNr = 0, SchiriNr = 0;
    bool operator==(const Eingabe&) const = default;
};

// A date of the entry page or of a filter: "dd.mm.yyyy" or its eight digits without dots.
// Empty text (blanks and dots only) gives an invalid date with *ok true; text that is no date
// gives *ok false.
QDate DatumLesen(const QString& text, bool* ok);

// What is wrong with the entry, as the message the user reads; empty when it can be stored.
QString EingabePruefen(const Eingabe& e);

struct Gespeichert {
    int Zaehler = 0;
    int SpielNr = 0;
    // Another copy changed the edited game since it was read: nothing of it was stored; `jetzt`
    // says what it holds now ("2 : 1, 120 Zuschauer"; empty when it is gone).
    bool anderswoGeaendert = false;
    QString jetzt;
    Eingabe Eintrag;           // the entry as stored: after "Nein" with the stored result or note
    QStringList MinutenFehler; // players whose minutes could not be counted again
};
// Stores a checked entry: a new game (zaehler 0) gets the next number of the counter in the
// settings row, an edited one keeps its number. Counter and game are written in one transaction.
// An edited game whose report no longer fits asks through `frage` first (true goes ahead; none
// counts as No), as every writer of a result does: a result below the report's goals names the
// goals that go, a changed extra time the minutes that follow; after No the game keeps its stored
// result (with half-time) or its stored note.
// With `gelesen` (the plan's rows as the window read them, keyed by Zaehler), an edited game
// writes only the fields that differ from what was read, and only while the game still holds it.
Gespeichert SpielSpeichern(int plan, const Eingabe& e, int zaehler,
                           const std::function<bool(const QString&)>& frage = {},
                           db::RowsRead* gelesen = nullptr);
// The stored rows of the plan's games as SpielSpeichern checks them (every field it writes).
db::RowsRead SpieleGelesen(int plan);

// The grid columns of the list (0 to 6 shown, the rest hidden).
enum Spalte {
    ColSpielart,
    ColDatum,
    ColZeit,
    ColHeim,
    ColAusw,
    ColTore,
    ColHalbzeit,
    ColZuschauer,
    ColSchiri,
    ColPlatz,
    ColZaehler,
    ColVerein1,
    ColVerein2,
    ColToreV1,
    ColToreV2,
    ColHzV1,
    ColHzV2,
    ColSpielNr,
    ColZusatz,
    kSpaltenZahl
};
QStringList Spaltenkoepfe(); // the headers of the 19 columns (hidden ones empty)

enum class Sortierung { DatumZeit, Heimverein, Spielart };
// The filters of the list page. spielart -1 lists every type; a date filter that is invalid is
// not applied; heim 0 lists every home club.
struct Auswahl {
    int spielart = -1;
    QDate von, bis;
    int heim = 0;
    Sortierung sortierung = Sortierung::DatumZeit;
};
// The games of the plan as grid rows of 19 texts, in list order.
QList<QStringList> SonstSpieleAuflisten(int plan, const Auswahl& a);

// The first row from `ab` (0-based into `zeilen`) whose home and away clubs are these; -1 when none.
int SpielSuchen(const QList<QStringList>& zeilen, int ab, int heim, int ausw);

// Deletes a game with its report rows, substitutions and goals in one transaction.
void SpielLoeschen(int plan, int zaehler, int spielNr);

// Adds a match type unless its trimmed text is empty or one of `vorhandene` (exactly, after
// trimming). True when it was added.
bool SpielartHinzufuegen(const QString& text, const QStringList& vorhandene);
// The type that games of a deleted type move to; it cannot be deleted itself.
inline constexpr int kFreundschaftsspiel = 1;
// Moves the games of type `nr` (of every plan) to "Freundschaftsspiel" and deletes the type, in
// one transaction.
void SpielartLoeschen(int nr);

// The date range line of the print from the filter fields as they stand ("dd.mm.yyyy" or empty).
QString TerminText(const QString& von, const QString& bis);

} // namespace sonstige
