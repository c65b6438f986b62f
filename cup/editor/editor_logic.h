#pragma once
// The cup schedule editor without its window: all games of the cup, one round at a time as list
// lines, round dates, game dates and kick-off times, pitches and referees, the home right, the
// search, storing and the schedule print.
//
//   pokal::EditorLogik e;  e.Oeffnen();
//   e.ZeitSetzen({0, 1}, "18:30");  e.PokalplanSpeichern();
#include "cup/model/cup_model.h"
#include "platform/ui/prompt.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class QObject;

namespace pokal {

// One pitch or referee of the lists.
struct Platz {
    int Nr = 0;
    QString Bezeichnung;
    int Verein = 0;
};
struct Schiri {
    int Nr = 0;
    QString Name, Vorname, Nummer;
};

class EditorLogik {
public:
    // Who is asked and told (the window: ui::asker()); without one nothing is shown and every
    // question is answered as a box closed without a choice.
    void setFragen(ui::Asker fragen) { m_fragen = std::move(fragen); }

    void Oeffnen();
    // Reads the games (with pitch and referee names) and the rounds' byes.
    void PokalplanLaden();
    // Stores the games and the round dates in one transaction.
    void PokalplanSpeichern();

    int rundenZahl() const { return int(m_runden.size()) - 1; }
    int AktRunde = 1;
    const QVector<Runden>& runden() const { return m_runden; }
    Spiele& spiele() { return m_g; }
    const Spiele& spiele() const { return m_g; }
    const QVector<Platz>& plaetze() const { return m_plaetze; }
    const QVector<Schiri>& schiris() const { return m_schiris; }

    // The list lines of the shown round ("Spiel-Nr.;Datum;Zeit;V1;Heim;Auswärts;PlatzNr;Platz;
    // SchiriNr;Schiedsrichter;ErgText") and the game of each line.
    QStringList zeilen() const;
    QVector<int> spielNummern() const;
    QString titel() const; // Label1
    QString rundenDatumText() const; // lblSpTagDatum
    QString spTagLabel() const { return m_spTagLabel; }
    void RundeAnzeigen(); // sets the round heading

    // Round date. A date outside the season's years is asked about first; false: not taken.
    bool RundenDatumSetzen(const QDate& d);
    void RundenDatumLoeschen();
    // The calendar released on `d`: the selected lines take the date, the marked round-date label too.
    bool KalenderLoslassen(const QDate& d, const QList<int>& auswahl, bool rundeMarkiert);
    // The calendar dropped on the round-date label: the round's date, and after the question
    // every game of the round.
    bool KalenderAblegen(const QDate& d);
    void DatumLoeschen(const QList<int>& auswahl);
    // A kick-off time "hh:mm" (00:00 to 23:59) or empty; anything else is refused with a message.
    static bool ZeitGueltig(const QString& zeit);
    bool ZeitSetzen(const QList<int>& auswahl, const QString& zeit);
    void ZeitLoeschen(const QList<int>& auswahl);

    // Pitches and referees.
    void PlaetzeVorschlagen();
    void PlatzSetzen(const QList<int>& auswahl, int platz); // index into plaetze()
    void PlatzLoeschen(const QList<int>& auswahl);
    void SchiriSetzen(const QList<int>& auswahl, int schiri); // index into schiris()
    void SchiriLoeschen(const QList<int>& auswahl);
    // Home right of one game; false with the message when refused.
    bool HeimrechtTauschen(const QList<int>& auswahl);
    // The first game of home club against away club (by position); its round becomes the shown
    // one and its line is returned, -1 with the message when none.
    int SpielSuchen(int heimPos, int auswPos);
    // Every home game of the club at `position` gets the time.
    void AnstossSetzen(int position, const QString& zeit);

    // The names dialog: the cup's stored match length and its clubs (StaffNr, Name) in table order.
    int Spieldauer() const;
    QList<QPair<int, QString>> StaffelVereine() const;
    // Stores the cup's name and match length and the name of the club at `position` (0: none) in
    // one transaction with the minutes of the reports the length changes, after the question when
    // there are any; the loaded competition and the games follow. False after No: nothing stored.
    bool NamenSpeichern(const QString& pokal, int dauer, int position, const QString& verein);

    // The schedule print: stores, fills Temp.DB and runs the report.
    bool Drucken(QObject* owner = nullptr);
    void TempFuellen();

private:
    ui::Asker m_fragen;
    PokalSpiel* spielDerZeile(int zeile);
    bool datumPruefen(const QDate& d);
    void platzHinweis(const QList<int>& auswahl);
    Spiele m_g;
    QVector<Runden> m_runden;
    QVector<Platz> m_plaetze;
    QVector<Schiri> m_schiris;
    QString m_spTagLabel;
};

} // namespace pokal
