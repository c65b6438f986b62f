#pragma once
// The plain logic of the web-page window: the page form of a colour, the size and width rules of
// the look settings, the lists of seasons and competitions, the details of the chosen
// competition, and the two things the window stores (the place counts and the background picture).
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace web {

// ---- Look -----------------------------------------------------------------------------------

// The page colour "#RRGGBB" of a stored colour value (0x00BBGGRR): 255 gives "#FF0000".
QString SeitenFarbe(qint64 farbe);

// The font size a size setting stands for: 8 to 16 as stored, anything else 10.
int GroesseWert(int groesse);

// The width slider: pixel or percent mode, its range and position.
struct Breite {
    bool pixel = false;
    int minimum = 60, maximum = 100, position = 90;
};
// The caption beside the width slider in a mode.
QString BreiteText(bool pixel);
// The slider as the window opens with the stored width; a percent value outside 60 to 100 becomes
// 90 in `htmlTabBreite`.
Breite BreiteOeffnen(int& htmlTabBreite);
// The slider when the user chooses a mode: the pixel mode turns a percent value into 10800 (800
// pixels), the percent mode a value outside 60 to 100 into 90.
Breite BreiteModus(bool pixel, int& htmlTabBreite);
// The stored width of a slider position: the percent, or 10000 + the pixels.
int BreiteWert(bool pixel, int position);

// ---- The chosen competition -----------------------------------------------------------------

// One club of the competition, at its position.
struct EVereine {
    int StaffNr = 0;
    QString Name;
    int StammNr = 0;
};

// One entry of the competition list with its plan number and kind code ("S3D": kind, points rule,
// ranking rule).
struct Staffel {
    QString Bezeichnung;
    int IDNr = 0;
    QString Typ;
};

// What the window knows of the chosen competition.
struct Wettbewerb {
    int PlanID = 0;
    bool Liga = true;
    bool DreiPunkte = true;
    bool TorDifferenz = true;
    int Spieltage = 0;
    int Vereine = 0;
    // Promoted, relegated, promotion and relegation play-off places.
    int Aufsteiger = 0, Absteiger = 0, Relegation = 0, RelegationAbstieg = 0;
    // The last match day with an entered result of any kind; 0 when none.
    int LetzterSpieltag = 0;
    // Positions 0 to Vereine; entry 0 and positions without a club stay empty.
    QVector<EVereine> VereinListe;

    QString vereinName(int staffNr) const;
    int vereinStamm(int staffNr) const;
};

// The leagues and cups of a season, by name, with their kind codes.
QList<Staffel> Staffeln(const QString& spielzeit);

// Loads the details of a competition into `w`. A league takes its counts from the competition;
// a cup keeps the counts `w` holds.
void DetailsLaden(const Staffel& s, Wettbewerb& w);

// Writes the four place counts into the competition's row.
void ZahlenSpeichern(int planId, int aufsteiger, int absteiger, int relegation, int relegationAbstieg);

// Copies a chosen background picture into the HTML folder under its own name, replacing a
// picture of that name there (a picture chosen in the HTML folder itself stays as it is), and
// returns the name; empty when the copy failed.
QString HintergrundUebernehmen(const QString& datei);

} // namespace web
