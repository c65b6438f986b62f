#pragma once
// The web page line by line: head with its style sheet, page start, footer, and the match-day,
// make-up-game, standings and scorer blocks in between. Plain code over the chosen competition,
// the window's options and the look settings (the HTML globals), so tests build pages without
// the window.
#include "core/competition/due_games.h"
#include "platform/db/sql.h"
#include "publishing/web/inet_logic.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

namespace web {

// What the web-page window's controls say when a page is built.
struct Seitenoptionen {
    QString Name;      // text of the competition list
    QString Spielzeit; // text of the season list
    int Art = 0;       // "Ausgabe": 0 results and standings, 1 fixtures, 2 scorers
    int TabNach = 0;   // "Tabellen" 0 to 4
    bool EndeAktiv = false;
    int Ende = 0;           // "anschließend" 0 to 2
    int Von = 1, Bis = 1;   // match days of the range
    int NachVon = 0, NachBis = 0; // following days; 0 when none is chosen
    bool Anstoss = false;   // "Anstosszeit"
    bool Gitter = false;    // "Gitterlinien anzeigen"
    bool PlanAusg = false;  // "ausgefallene / verlegte Spiele gesondert"
    int Datum = 1;          // 0 without year, 1 two-digit, 2 four-digit year
    // Scorer page
    bool Scorer = false;    // points list instead of the goals list
    bool EinVerein = false; // one club instead of the whole competition
    int VereinPos = 0;      // list position of that club (position - 1)
    QString VereinText;
    QString Adresse;        // the footer's link
    QDate Heute;            // the date in the head; today when not set
};

// The footer's link: the first line of "Internetadresse.txt" in the program folder, else the
// product's own address.
QString ProduktAdresse();

// A date as the option "Datum" shows it: "Sa., 14.03.", "Sa., 14.03.26", "Sa., 14.03.2026".
QString DatumText(const QDate& d, int form);

class Seitenbau {
public:
    Seitenbau(const Wettbewerb& w, const Seitenoptionen& o);

    // [COLS] of the match tables (a league 4 or 5, a cup 5 or 6 with the kick-off column); the
    // scorer page sets its own.
    int Spalten() const { return m_cols; }
    void setSpalten(int cols) { m_cols = cols; }

    void KopfSchreiben(const QString& titel);
    void SeitenAnfang();
    void FussSchreiben();
    void SpieltagSchreiben(int tag);
    // The games fixed anew that are now due on the day (faellig::SpieleDerTage): those dated from
    // its date to the next day's, on the last day every later one, on the earliest day every
    // earlier one.
    void NachholspieleSchreiben(int tag);
    // With "gesondert": the games of days von to bis left out of their day that no make-up block
    // of the page lists yet, so the page that shows their day shows them.
    void NachholspieleDerTage(int von, int bis);
    void TabelleSchreiben(int tag);
    void TorschuetzenSeite();

    const QStringList& Zeilen() const { return m_zeilen; }

private:
    void zeile(const QString& z) { m_zeilen << z; }
    QString border() const { return m_o.Gitter ? QStringLiteral("1") : QStringLiteral("0"); }
    QString kopfZeileStart() const;
    QString leerZeileTitel() const;
    void nachholBlock(const QList<faellig::Spiel>& spiele);

    const Wettbewerb& m_w;
    const Seitenoptionen& m_o;
    int m_cols = 4;
    QStringList m_zeilen;
    QSet<int> m_gelistet; // Zaehler of the make-up games the page lists
};

} // namespace web
