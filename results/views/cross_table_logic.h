#pragma once
// The cross table of a league: which game belongs to which cell, what each display mode writes
// into the cells, the detail line of a clicked cell, and the three prints. Plain functions and a
// small cell store, so tests drive them without the window.
#include "platform/ui/prompt.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class QObject;

namespace matrix {

// Display (and print) modes.
enum Modus { Ergebnisse = 0, Spieltag = 1, Datum = 2, Schiri = 3, ErgDatum = 4 };

struct Spiel {
    int spielNr = 0;
    int spieltag = 0;
    int verein1 = 0, verein2 = 0;
    int toreV1 = -1, toreV2 = -1;
    int schiriNr = 0;
    double datumTag = 0; // DatumAngesetzt as a day number; above 0 when a date is set
    QDate datum;
    QString zeit;
};

// The games of a plan in game-number order.
QList<Spiel> SpieleLesen(int planId);

// The result text of a game as the cells show it; empty for a game without a result.
QString ErgebnisText(int toreV1, int toreV2);
// "dd.mm.yyyy" when a date is set, else empty.
QString DatumKurz(const Spiel& s);
// "ddd, dd. mmm. yyyy" with German short names ("Sa, 01. Aug. 2026").
QString DatumLang(const QDate& d);

// The cell texts and hints of a table of n clubs, addressed by home and away position (1..n).
// Cells of pairings without a game keep what an earlier mode wrote.
class Kreuztabelle {
public:
    explicit Kreuztabelle(int vereine = 0);
    int vereine() const { return m_n; }
    QString text(int heim, int ausw) const;
    QString hint(int heim, int ausw) const;
    void setText(int heim, int ausw, const QString& t);
    void setHint(int heim, int ausw, const QString& h);

    // Writes the cells of `modus` from the games (in game-number order; a later game of the
    // same pairing fills the cell again). `namen` are the club names by position (index 0
    // unused); `schiriName` gives "SRName, SRVorname" of a referee found, else empty.
    template <class SchiriLookup>
    void fuellen(int modus, const QList<Spiel>& spiele, const QStringList& namen, SchiriLookup schiriName);

private:
    bool gueltig(int h, int a) const { return h >= 1 && a >= 1 && h <= m_n && a <= m_n; }
    int m_n;
    QVector<QString> m_text, m_hint;
};

// The column width of the club columns in a mode (pixels).
int Spaltenbreite(int modus);

// "SRName, SRVorname" of the referee with that number in Schiri.DB, or empty when not found.
QString SchiriNameFuer(int schiriNr);

// What the detail line shows for a clicked cell.
struct Detail {
    bool gefunden = false;
    int spielNr = 0;
    QString datum, zeit, ergebnis;
};
// The first game in game-number order with that home and away club.
Detail DetailFuer(const QList<Spiel>& spiele, int heim, int ausw);

// The print of a mode: template, title, tables and formulas; waits until the preview closes. A
// missing template goes to `fragen` and nothing is printed.
void Drucken(const ui::Asker& fragen, int modus, int planId, const QString& staffel, QObject* owner);

// ---------------------------------------------------------------------------------------------

template <class SchiriLookup>
void Kreuztabelle::fuellen(int modus, const QList<Spiel>& spiele, const QStringList& namen,
                           SchiriLookup schiriName) {
    auto name = [&](int nr) { return nr >= 0 && nr < namen.size() ? namen[nr] : QString(); };
    auto ergebnisUndHint = [&](const Spiel& s, bool leeren) {
        const QString e = ErgebnisText(s.toreV1, s.toreV2);
        if (leeren || !e.isEmpty()) setText(s.verein1, s.verein2, e);
        setHint(s.verein1, s.verein2, name(s.verein1) + QStringLiteral(" - ") + name(s.verein2));
    };
    for (const Spiel& s : spiele) {
        if (!gueltig(s.verein1, s.verein2)) continue;
        switch (modus) {
        case Ergebnisse:
            ergebnisUndHint(s, true);
            break;
        case Spieltag:
            setText(s.verein1, s.verein2, QString::number(s.spieltag));
            break;
        case Datum:
        case ErgDatum:
            setText(s.verein1, s.verein2, DatumKurz(s));
            break;
        case Schiri:
            setText(s.verein1, s.verein2, s.schiriNr > 0 ? schiriName(s.schiriNr) : QString());
            break;
        default:
            break;
        }
    }
    if (modus == ErgDatum)
        for (const Spiel& s : spiele)
            if (gueltig(s.verein1, s.verein2)) ergebnisUndHint(s, false);
}

} // namespace matrix
