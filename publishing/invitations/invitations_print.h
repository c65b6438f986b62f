#pragma once
// The invitation letters: the collective invitation for the listed games ("ZT6_Einladung.RPT",
// reading the live tables) and the invitation of a club or a referee to one game
// ("ZT6_Einladung1.RPT"). Every typed text reaches the template as a text value.
#include "platform/ui/prompt.h"

#include <QObject>
#include <QString>

namespace einladung {

// The sender fields.
struct Absender {
    QString vorname, name, strasse, plz, ort, verein, telefon, fax, email, mobil;
};

// The recipient fields; `anredeZeile` is the chosen or typed salutation line.
struct Empfaenger {
    QString anrede; // the salutation word ("Herr", "Frau", ...)
    QString vorname, name, strasse, plz, ort, verein;
    QString anredeZeile;
};

// What the collective invitation lists.
struct Auswahl {
    int staffel = 0; // competition number, 0 for every competition of the season
    int heim = 0;    // master club numbers
    int ausw = 0;
    QString saison;
};

// The marked game as the list shows it.
struct Einzelspiel {
    QString staffel;
    QString datum; // "dd.MM.yyyy" or empty
    QString zeit, heim, ausw, platz;
};

enum Modus { Sammel = 0, Einzel = 1, Schiedsrichter = 2 };

// "Samstag, 5. September 2026, 15:00 Uhr, Sportplatz Am Bach": the parts that are given, joined
// by ", ".
QString TerminText(const QString& datum, const QString& zeit, const QString& platz);
// First name and surname, or the surname alone.
QString NameText(const QString& vorname, const QString& name);
// Postcode and town, or the town alone.
QString OrtText(const QString& plz, const QString& ort);

// Runs the print of that mode and waits until its preview closes. Says so through `fragen` (and
// returns false) when the template is missing.
bool EinladungDrucken(const ui::Asker& fragen, Modus modus, const Auswahl& auswahl, const Einzelspiel& spiel, const Absender& abs,
                      const Empfaenger& an, QObject* owner = nullptr);

} // namespace einladung
