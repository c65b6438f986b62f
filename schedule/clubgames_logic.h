#pragma once
// One club's games across leagues: the lists the window offers (seasons, plans, clubs), the
// listing of the club's games in a date range and its print. Plain functions, so tests drive them
// without the window.
#include "core/competition/plan_lists.h"
#include "platform/ui/prompt.h"
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace vereinsspiele {

// Which games of the club: "alle Spiele", "Heimspiele", "Auswärtsspiele".
enum class Art { Alle = 0, Heim = 1, Ausw = 2 };
QString artText(Art art);

using Eintrag = planlisten::Eintrag;

// 1 July of the first year to 30 June of the second; false when the text is no "yyyy/yyyy".
bool SaisonZeitraum(const QString& spielzeit, QDate& von, QDate& bis);
// Every plan of the season (any type), by name.
QList<Eintrag> StaffelnDerSaison(const QString& spielzeit);
// The distinct master clubs of the season's plans, by master name (value: master number).
QList<Eintrag> VereineDerSaison(const QString& spielzeit);
// The clubs of one plan by their name in the plan (value: master number).
QList<Eintrag> VereineDerStaffel(int planId);
// The season's plans in which the club plays, by name.
QList<Eintrag> LigenDesVereins(const QString& spielzeit, int stammNr);

struct Abfrage {
    int planId = 0;         // 0: "alle"
    QList<int> ligenFilter; // with "alle": only these plans (empty: no restriction)
    int stammNr = 0;
    Art art = Art::Heim;
    QDate von, bis;
};

struct Spiel {
    int planId = 0;
    QString staffel;
    QDate datum;
    QString zeit;
    int spieltag = 0;
    QString heim, ausw;
    QString ergebnis; // shown result text
    int toreV1 = -1, toreV2 = -1;
};

// The result column: ErgText, replaced by the texts of the result codes.
QString ErgebnisText(const QString& ergText, int toreV1, int toreV2);
// "Sa., 01.08.26"
QString DatumText(const QDate& d);

// The club's games in the date range (both ends included), by date and time. Throws on a failure
// of the data store.
QList<Spiel> Abfragen(const Abfrage& a);

// The info-box text: "Spielzeit 2026/2027, alle Staffeln, Heimspiele vom 01.07.2026 bis 30.06.2027."
// `staffel` is the chosen plan's name or empty for "alle"; with a league filter no plan is named.
QString AnzeigeText(const QString& spielzeit, const QString& staffel, bool ligenFilter, Art art,
                    const QString& vonText, const QString& bisText);

// One grid row as printed.
struct DruckZeile {
    QString staffel, datum, zeit;
    int spieltag = 0;
    QString heim, ausw;
    int toreH = -1, toreA = -1;
};

// The print's rows of the listed games, as the list shows them.
QList<DruckZeile> DruckZeilen(const QList<Spiel>& spiele);

// Writes Temp.DB in TempVerz anew with the rows.
void TempSchreiben(const QList<DruckZeile>& zeilen);

// The print: refuses (with its message through `fragen`, returning false) when the template is
// missing or there are no rows; else writes Temp.DB and runs the report.
bool Drucken(const ui::Asker& fragen, const QList<DruckZeile>& zeilen, const QString& anzeige, Art art,
             const QString& verein, QObject* owner = nullptr);

// Deletes Temp.DB in TempVerz when it exists.
void TempLoeschen();

} // namespace vereinsspiele
