#pragma once
// Match-day dates and kick-off times of the schedule wizard without its window: the day list
// (one line per match day or cup round) and the chosen kick-off scheme.
//
//   TerminPlanung t;  t.setSpielzeit("2004/2005");  t.aufbauen(34);
//   t.schemaSetzen(schema);  t.datumZuweisen(0, QDate(2004, 8, 14));  t.wochenErgaenzen(0);
#include "core/competition/season_dates.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// One kick-off scheme: a row of Anstoss.DB.
struct AnstossSchema {
    QString Bezeichnung;
    AnstossFenster fenster[8];
    QString zeit[8];
};

// One line of the day list.
struct TerminZeile {
    QString name;
    QDate datum; // invalid: no date
    QString zeit;
    // The first two letters of the full German weekday name; empty without a date.
    QString tag() const;
    // "dd.mm.yyyy", empty without a date.
    QString datumText() const;
};

// "Sa" for a Saturday; empty for an invalid date.
QString WochentagKurz(const QDate& datum);

class TerminPlanung {
public:
    void setSpielzeit(const QString& spielzeit) { m_spielzeit = spielzeit; }
    QString spielzeit() const { return m_spielzeit; }
    // 1 July of the season's first year.
    QDate saisonBeginn() const;

    // The chosen scheme (the windows whose five fields are all filled); none chosen: no times.
    void schemaSetzen(const AnstossSchema& schema);
    void keinSchema();
    bool schemaGewaehlt() const { return m_gewaehlt; }
    const AnstossSchema& schema() const { return m_schema; }
    // The kick-off time of a date: the time of the first window (in order) holding the date
    // within the season; empty when none does or no scheme is chosen.
    QString anstossZeit(const QDate& datum) const;
    // Gives every line with a date the time of the scheme (none: the time is removed).
    void zeitenAnwenden();

    QVector<TerminZeile>& zeilen() { return m_zeilen; }
    const QVector<TerminZeile>& zeilen() const { return m_zeilen; }
    int anzahl() const { return int(m_zeilen.size()); }
    void leeren() { m_zeilen.clear(); }
    // One line per match day ("1. Spieltag" ...); lines for missing days are appended, surplus
    // lines stay.
    void aufbauen(int anzSpieltage);
    // The line of match day `tag` goes (when there is one); later lines move up one with their
    // dates and are named after their new day.
    void spieltagEntfernen(int tag);
    // The line as the list shows it: name;weekday;date;time.
    QString zeilenText(int zeile) const;

    // The date given to the line, with its weekday and kick-off time.
    void datumZuweisen(int zeile, const QDate& datum);
    // A click on a line below one with a date gives an undated line that date + 7 days; true
    // when it did.
    bool zeileGeklickt(int zeile);
    // Removes date, weekday and time of the line.
    void zeileLeeren(int zeile);
    // Every line after the marked one gets the date of the line above + 7 days; nothing unless the
    // marked line has a date and is not the last.
    void wochenErgaenzen(int markiert);
    // The marked line and every following one lose their dates; nothing for the last line.
    void loeschenAb(int markiert);
    // Dates and times taken from a stored plan, line by line as long as there are lines: a row
    // with a date gives the date and its own time, a row without only keeps the name.
    void uebernehmen(const QVector<QPair<QDate, QString>>& termine);

private:
    QString m_spielzeit;
    bool m_gewaehlt = false;
    AnstossSchema m_schema;
    QVector<TerminZeile> m_zeilen;
};

// A kick-off time "hh:mm" moved by `minuten` (negative: earlier); an empty or unreadable time
// stays as it is. Nothing when the moved time would leave its day (the date is not moved with it).
std::optional<QString> ZeitVerschieben(const QString& zeit, int minuten);
// The first of the first `tage` lines whose time the shift would move out of its day (1 for the
// first line), 0 when there is none.
int VerschiebungVerlaesstTag(const QVector<TerminZeile>& zeilen, int tage, int minuten);
