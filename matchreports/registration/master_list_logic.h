#pragma once
// A registration list ("Spielermeldung") drawn up from a master club's players: ages at a cut-off
// day, completeness, the scratch table MTemp.DB for the print, the ".CSV" file in the import-export
// folder and the "mailto:" link of the e-mail hand-off.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <functional>

namespace meldeliste {

// The age at the cut-off day (year, month, day); a birthday on the cut-off day counts as reached.
// -1 without a date of birth.
int AlterAmStichtag(const QDate& geb, int jahr, int monat, int tag);
// False for a day the month does not have in that year (31 February).
bool StichtagGueltig(int jahr, int monat, int tag);
// "1. Januar".
QString StichtagText(int tag, int monat);
// The month names of the cut-off selector.
QStringList Monatsnamen();

struct MeldeSpieler {
    int lfdNr = 0; // master player
    QString name, vorname, pass;
    QDate geb, spBer, freund;
    int alter = -1;
    QString alterText() const { return alter >= 0 ? QString::number(alter) : QString(); }
    // Every column of the list holds a value.
    bool vollstaendig() const;
};

struct StammKlub {
    int vLfdNr = 0;
    QString vnr;
    QString name;
};
// The master clubs (VLfdNr from 1) by name.
QVector<StammKlub> StammVereine();

// The club's master players with a pass number, youngest first, with their age at the cut-off day.
QVector<MeldeSpieler> StammSpielerLaden(int vLfdNr, int jahr, int monat, int tag);

// Orders by name (then first name) or by age as a number (no age first); stable.
void NachNameSortieren(QVector<MeldeSpieler>& liste);
void NachAlterSortieren(QVector<MeldeSpieler>& liste);

// Writes MTemp.DB in TempVerz anew, one record per player in order; deletes it.
void MTempSchreiben(const QVector<MeldeSpieler>& liste);
void MTempLoeschen();

// Three seasons around the year: (Y-1)/Y, Y/(Y+1), (Y+1)/(Y+2).
QStringList SaisonAuswahl(int jahr);

// The first "MELDUNG<n>" (without ".CSV") that does not exist in `ordner`.
QString DateiVorschlag(const QString& ordner);
// A typed name is a plain file name: no folder, no "..", no path separators or control characters.
bool DateinameZulaessig(const QString& name);

struct MeldungKopf {
    QString verein, vnr, staffel, kennung, spielzeit, stichtag;
    QString name, strasse, ort, telefon, fax, email;
};
// The file's bytes: Windows-1252, lines ended by CR LF.
QByteArray CsvInhalt(const MeldungKopf& kopf, const QVector<MeldeSpieler>& liste);

// At least 3 characters and exactly one "@".
bool EMailAdresseGueltig(const QString& adresse);
// "mailto:" with the subject "Spielermeldeliste" and the body naming club and competition, every
// part percent-encoded.
QUrl MailtoLink(const QString& adresse, const QString& verein, const QString& staffel);
// Opens a link with the desktop's default program; tests install their own opener.
bool LinkOeffnen(const QUrl& url);
void setLinkOeffner(std::function<bool(const QUrl&)> oeffner);

} // namespace meldeliste
