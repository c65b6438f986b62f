#pragma once
// The cup results without their window: all games of the cup (row n is game n), the shown
// round's rows of boxes, the key rules of the boxes, the check of a round, carrying winners into
// later rounds, storing, and the print through Temp.DB and ZT6_PErgebnisse.RPT.
//
//   pokal::ErgebnisLogik l;  l.Oeffnen();          // reads the games, shows round 1
//   QChar c = 'x';  l.Taste(0, pokal::EndeAusw, c); // "0" : "X", winner "A"
//   l.RundeVor();  l.Speichern();
#include "cup/model/cup_model.h"
#include "platform/db/guarded_write.h"
#include "platform/ui/prompt.h"

#include <QSet>
#include <QString>
#include <QVector>
#include <functional>

class QObject;

namespace pokal {

// The boxes of one row, in tab order.
enum Box { EndeHeim, EndeAusw, ZusatzBox, M90Heim, M90Ausw, HzHeim, HzAusw, ZuschauerBox, BoxAnzahl };

// The most characters a box holds: the longest text its keys put there ("ausg.", "verl." in the
// home final box, "n.V."/"n.E." in Zusatz, whose field holds 10), and the digits it takes.
inline int boxLaenge(Box b) {
    switch (b) {
    case EndeHeim:
        return 5;
    case ZusatzBox:
        return 10;
    case ZuschauerBox:
        return 6;
    default:
        return 3;
    }
}
inline int ziffernGrenze(Box b) {
    return b == ZuschauerBox ? 6 : 3;
}

// One row of boxes of the shown round.
struct Zeile {
    int SpielNr = 0;
    QString Heim, Ausw;
    bool HeimRot = false, AuswRot = false;
    QString box[BoxAnzahl];
    bool Frei = false; // both slots hold a club: the seven entry boxes take input
};

// The stored values of one game as the results window writes them.
struct Speicherwerte {
    int ToreV1 = -1, ToreV2 = -1;
    QString ErgText, Zusatz;
    int Tore90V1 = -1, Tore90V2 = -1, ToreHzV1 = -1, ToreHzV2 = -1;
    bool mitErgebnis = false; // Zusatz, 90-minute, half-time and spectators are written
    int Zuschauer = 0;
};
// The storage mapping of one game's cells.
Speicherwerte SpeicherwerteVon(const PokalSpiel& s);

class ErgebnisLogik {
public:
    // The status line: what a key or the check did that the user would not see otherwise.
    std::function<void(const QString&)> meldung;
    // The box of row `zeile` (0-based) the check refused: the cursor goes there.
    std::function<void(int zeile, Box b)> zeigen;
    // Asked before results of later games are removed; true goes ahead.
    std::function<bool(const QString& text)> frage;
    // A warning after a save that the user must read before the window goes on (or closes).
    std::function<void(const QString& text)> minutenWarnung;
    // After a save that met games another copy changed meanwhile: the message naming them.
    std::function<void(const QString& text)> anderswoGeaendert;
    // That message of the last save, empty when it met none.
    QString anderswoMeldung() const { return m_anderswo; }

    // Opening: the games, the participants' texts, winners carried, the rounds, round 1 shown.
    void Oeffnen();

    // The round the window opens on.
    static int ersteRunde() { return 1; }

    int rundenZahl() const { return int(m_runden.size()) - 1; }
    const QVector<Runden>& runden() const { return m_runden; }
    const Runden& runde(int r) const { return m_runden[r]; }
    int maxSpiele() const { return m_maxSpiele; }
    int ergebnisRunde() const { return m_runde; }
    int aktSpiel() const { return m_aktSpiel; }
    int markiertesSpiel() const { return m_markiert; }
    const Spiele& spiele() const { return m_g; }
    Spiele& spiele() { return m_g; }
    const QVector<Zeile>& zeilen() const { return m_zeilen; }
    QVector<Zeile>& zeilen() { return m_zeilen; }

    // Texts of the window: the round panel's caption, the title, the draw warning and the pool line.
    QString rundenTitel() const { return m_rundenTitel; }
    QString titel() const { return m_titel; }
    bool warnungSichtbar() const { return m_warnung; }
    QString warnung() const { return m_warnungText; }
    QString poolZeile() const { return m_poolZeile; }
    const QVector<PoolZeile>& pool() const { return m_pool; }

    // Showing the round ErgebnisRunde.
    void RundeAnzeigen();
    // The check of every game of the shown round.
    void PokalErgebnisseAuswerten();

    // A key in box b of row i (0-based); `c` becomes QChar() when it is swallowed or consumed.
    void Taste(int i, Box b, QChar& c);
    // Entering a box of row i; leaving a final box of row i.
    void Betreten(int i, Box b);
    void EndeVerlassen(int i);
    // A paste into box b: taken only when the whole text is an entry for that box
    // (digits within its limit, or one of its letters); otherwise the status line says why.
    bool EinfuegenPruefen(Box b, const QString& eingefuegt, const QString& danach);
    // A box typed into (the text as it stands).
    void setBox(int i, Box b, const QString& text);

    // Clicking a game's panels: mark it, or unmark it when it is marked.
    void Markieren(int spielNr);

    // Round navigation: the buttons and the chooser check the round and carry winners first.
    void ErsteRunde();
    void RundeZurueck();
    void RundeVor();
    void LetzteRunde();
    void RundeWaehlen(int r);
    // The round chooser: the shown round is checked and its winners carried, as by the buttons.
    void RundeGewaehlt(int r);
    // The shown round checked, winners carried, and shown again (before printing).
    void RundeAuffrischen();

    // Carries the winners of all decided games into later games and puts the placeholder back
    // where an earlier game has no winner any more.
    void SiegerUebertragen();
    // Carries the winners of round r (no reverting).
    void RundeUebertragen(int r);
    // The pool of round r and its bye text, as the games give them (stored with the results).
    void SpielfreiErmitteln(int r);

    // Stores everything in one transaction. Returns the game numbers whose drawn result was
    // refused (stored without result).
    QList<int> PokalErgebnisseSpeichern();

    // The print: stores, fills Temp.DB and runs the report; false when the template is missing
    // (told through `fragen`).
    bool Drucken(const ui::Asker& fragen, QObject* owner = nullptr);
    void TempFuellen();

private:
    void leeren(Zeile& z, PokalSpiel& g);
    void uebertragen(int nurRunde, bool mitKaskade);
    // The changes against the stored results through the cup's cascade, asked first; false after
    // Nein (the causing games are back as stored).
    bool kaskade();
    // Game n's result cells and boxes as stored.
    void zurueck(int n);
    void navigieren(int ziel);
    void merken();
    // The byes of every round, from the games as stored now.
    void freiloseSpeichern();

    Spiele m_g;
    Spiele m_gespeichert;          // the games as last read or stored (for the question before removing)
    db::RowsRead m_gelesen;        // their stored rows as read, for the check before a save writes
    QString m_anderswo;            // what the last save said of games another copy changed
    QSet<int> m_paarungWeg;        // games whose result went with their clubs: their reports go when stored
    QSet<int> m_eingegeben;        // games typed into since they were read or stored: the check changes them
    QSet<int> m_genannt;           // games of the shown round named as stored otherwise than typed
    QStringList m_freiGespeichert; // each round's bye text as stored (index = round)
    QString m_gesagt;              // what the last check said
    QVector<Runden> m_runden;
    QVector<Zeile> m_zeilen;
    QVector<PoolZeile> m_pool;
    int m_maxSpiele = 0;
    int m_runde = 1;
    int m_aktSpiel = 0;
    int m_markiert = 0;
    QString m_rundenTitel, m_titel, m_warnungText, m_poolZeile;
    bool m_warnung = false;
    std::pair<int, Box> m_falsch{-1, BoxAnzahl}; // the first refused box of the last check
};

} // namespace pokal
