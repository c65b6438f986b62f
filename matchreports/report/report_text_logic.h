#pragma once
// The stored report text of a match and the complete match report written from its line-ups,
// substitutions, goals and cards, as runs of text with colour, size and weight.
#include "matchreports/report/goals_logic.h"
#include "matchreports/report/report_logic.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QVector>

namespace bericht {

struct TextLauf {
    QString Text;
    QColor Farbe;
    int Groesse = 8;
    bool Fett = false;
    bool operator==(const TextLauf&) const = default;
};

// Which sections the complete report holds ("Auswahl") and how first names are written.
struct TextAuswahl {
    bool Wechsel = true, Tore = true, Rot = true, GelbRot = true, Gelb = true, Zeit = true, Verletzt = true;
    bool VornamenAusgeschrieben = false;
};

// The header texts of the window the report repeats.
struct BerichtKopf {
    QString Spieltag; // match-day label
    QString Spielart; // label of the kind of match (other matches)
    QString Schiri, Platz;
};

// Player names by number, as registernamen::anzeigeName names them.
class NamenTabelle {
public:
    explicit NamenTabelle(const BerichtKontext& k);
    // "Name, Vorname" or "Name, V."; "unbekannt" for a number without a player or a name.
    QString SpielerAnzeigeName(int nr, bool vornameAusgeschrieben);

private:
    const BerichtKontext& k;
    QHash<QPair<int, bool>, QString> m_cache;
};

QString textLaden(const BerichtKontext& k);
// Writes the report text into the match's BText.
void textSpeichern(const BerichtKontext& k, const QString& text);

// The complete report of the match shown.
QVector<TextLauf> spielberichtText(const BerichtKontext& k, const BerichtKopf& kopf,
                                   const QVector<TorZeile>& tore, const TextAuswahl& auswahl);

} // namespace bericht
