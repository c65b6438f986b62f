/*
 * Works out the text module's fixed-width columns and writes finished pieces into the editor. The
 * options give the two line widths in Breiten, and each width change also renews both fillers, so
 * a caller never has to adjust them itself. On insertion a piece's line ends become paragraph
 * separators and its kind decides colour, size and weight.
 */
#include "publishing/text/text_layout.h"

#include <QTextCursor>

namespace textmodul {

QString RechtsAusrichten(int w, const QString& s) {
    // The 50 blanks in front supply the padding: width 4 and "12" give "  12", while "12345" keeps
    // its tail "2345". A negative width counts as 0 and gives an empty string.
    const QString t = QString(50, QLatin1Char(' ')) + s;
    return t.right(qMax(0, w));
}

QString RechtsAusrichten(int w, qint64 zahl) { return RechtsAusrichten(w, QString::number(zahl)); }

QString LinksAusrichten(int w, const QString& s) {
    const QString t = s + QString(50, QLatin1Char(' '));
    return t.left(qMax(0, w));
}

QString LinksAusrichten(int w, qint64 zahl) { return LinksAusrichten(w, QString::number(zahl)); }

namespace {
void fuellen(Breiten& b) {
    b.ErgLuecke.clear();
    b.TabLuecke.clear();
    if (b.Tab < b.Erg)
        b.TabLuecke = QString(b.Erg - b.Tab, QLatin1Char(' '));
    else if (b.Erg < b.Tab)
        b.ErgLuecke = QString(b.Tab - b.Erg, QLatin1Char(' '));
}
} // namespace

void ErgLaengeBerechnen(const TextOptionen& o, Breiten& b) {
    // With names of 20 characters, date and kick-off time this is 40 + 15 + 12 + 8 = 75. The table
    // line with all three options has 20 + 26 + 6 + 11 + 6 = 69, so TabLuecke becomes 6 blanks.
    b.Erg = 2 * o.L() + 15 + (o.SpielNr ? 8 : 0) + (o.Datum ? 12 : 0) + (o.Anstoss ? 8 : 0);
    fuellen(b);
}

void TabLaengeBerechnen(const TextOptionen& o, Breiten& b) {
    b.Tab = o.L() + 26 + (o.PlatzVor ? 6 : 0) + (o.GUV ? 11 : 0) + (o.TorDifferenz ? 6 : 0);
    fuellen(b);
}

void BeideLaengenBerechnen(const TextOptionen& o, Breiten& b) {
    ErgLaengeBerechnen(o, b);
    TabLaengeBerechnen(o, b);
}

QColor farbe(Textart art) { return art == Textart::Zeilen ? QColor(Qt::black) : QColor(Qt::blue); }
double groesse(Textart art) { return art == Textart::Name ? 10 : 8; }
bool fett(Textart art) { return art != Textart::Zeilen; }

QString absaetze(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // Only two different characters form a pair, so "\n\n" still gives two paragraphs.
            const QChar other = c == QLatin1Char('\n') ? QLatin1Char('\r') : QLatin1Char('\n');
            if (i + 1 < text.size() && text.at(i + 1) == other)
                ++i;
            out += QChar::ParagraphSeparator;
        } else {
            out += c;
        }
    }
    return out;
}

namespace {
QTextCharFormat format(Textart art) {
    QTextCharFormat f;
    f.setFontFamilies({QString::fromLatin1(kEditorSchrift)});
    f.setFontFixedPitch(true);
    f.setFontPointSize(groesse(art));
    f.setFontWeight(fett(art) ? QFont::Bold : QFont::Normal);
    f.setForeground(farbe(art));
    return f;
}
} // namespace

void einfuegen(QTextCursor& cursor, const Stueck& stueck) {
    cursor.insertText(absaetze(stueck.text), format(stueck.art));
    cursor.setCharFormat(format(Textart::Zeilen));
}

void einfuegen(QTextCursor& cursor, const Stuecke& stuecke) {
    for (const Stueck& s : stuecke)
        einfuegen(cursor, s);
}

Stueck Trennlinie(const TextOptionen& o, Breiten& b) {
    BeideLaengenBerechnen(o, b);
    return {Textart::Kopf, QString(qMax(b.Erg, b.Tab), QLatin1Char('-')) + QStringLiteral("\n\r")};
}

} // namespace textmodul
