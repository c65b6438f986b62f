#pragma once
// The fixed-width layout of the text module: alignment in columns, the widths of result and table
// lines and their filler strings, and how the pieces it writes become paragraphs of the editor.
#include <QColor>
#include <QList>
#include <QString>

class QTextCursor;

namespace textmodul {

// s right-aligned in w characters; a longer s loses its leading characters.
QString RechtsAusrichten(int w, const QString& s);
QString RechtsAusrichten(int w, qint64 zahl);
// s left-aligned in w characters; a longer s is cut at the right.
QString LinksAusrichten(int w, const QString& s);
QString LinksAusrichten(int w, qint64 zahl);

// The options of the options panel, as the settings keep them.
struct TextOptionen {
    bool SpielNr = false;      // C1 "Spielnummer"
    bool Datum = true;         // C2 "Datum"
    bool Anstoss = true;       // C3 "Anstoßzeit"
    bool Schiri = false;       // C7 "Spielplan mit Schiedsr."
    bool PlatzVor = true;      // C4 "Platz Vorspieltag"
    bool GUV = true;           // C5 "G U V"
    bool TorDifferenz = true;  // C6 "Tordifferenz / - quotient"
    int LIndex = 0;            // cmbLaenge: 0 = 20 characters ... 10 = 30
    int L() const { return 20 + LIndex; }
};

// The widths of result and table lines and the filler that makes both kinds end in one column.
struct Breiten {
    int Erg = 103;
    int Tab = 79;
    QString ErgLuecke;
    QString TabLuecke;
};

// Each recomputes its own width, empties both fillers and gives the shorter kind its filler.
void ErgLaengeBerechnen(const TextOptionen& o, Breiten& b);
void TabLaengeBerechnen(const TextOptionen& o, Breiten& b);
// As choosing a name length does: results width first, then table width.
void BeideLaengenBerechnen(const TextOptionen& o, Breiten& b);

// The kinds of text the module inserts, with their character attributes.
enum class Textart {
    Kopf,   // heading line of a block, separator line: blue, 8 points, bold
    Zeilen, // rows of a block: black, 8 points, regular
    Name,   // competition name, season line: blue, 10 points, bold
};
struct Stueck {
    Textart art = Textart::Zeilen;
    QString text; // with LF and CR as the blocks write them
};
using Stuecke = QList<Stueck>;

inline constexpr const char* kEditorSchrift = "Courier New";
QColor farbe(Textart art);
double groesse(Textart art);
bool fett(Textart art);

// How the pieces' line ends become the editor's paragraphs, decided here once: an LF CR pair, a
// lone LF and a lone CR each end one paragraph. So a heading ("...LF CR") stands directly above
// its rows ("...LF" each) and the rows' closing "LF CR" leaves one empty line after the block.
QString absaetze(const QString& text);

// Inserts a piece at the cursor in its attributes (font Courier New); afterwards the cursor's
// attributes are those of rows again.
void einfuegen(QTextCursor& cursor, const Stueck& stueck);
void einfuegen(QTextCursor& cursor, const Stuecke& stuecke);

// The separator line: both widths recomputed, "-" as often as the larger one, LF CR.
Stueck Trennlinie(const TextOptionen& o, Breiten& b);

} // namespace textmodul
