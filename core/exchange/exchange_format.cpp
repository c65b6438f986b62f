/*
 * Converts between a Datei and the bytes of the text file, and holds the tables that tie field
 * positions to database columns. lesen only sorts lines into groups by their tag and checks
 * neither field counts nor values; errors in a value surface when zahl or tagNummer decodes it.
 * schreiben joins the fields as they are, so texts have to pass through textWert beforehand, or a
 * TAB inside one would shift the fields after it.
 */
#include "core/exchange/exchange_format.h"

#include "platform/text/cp1252.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace exchange {

namespace {

// Day 0 of the stored day numbers. datumText and tagNummer both count from it, so a date keeps its
// number through writing and reading; 45292 is 01.01.2024.
const QDate kTagNull(1899, 12, 30);

const QString kTab = QStringLiteral("\t");
const QByteArray kZeilenende = "\r\n";

} // namespace

const QList<Spalte>& spielSpalten() {
    static const QList<Spalte> s = {
        {1, "Spieltag", Art::Zahl},      {2, "Verein1", Art::Zahl},      {3, "Verein2", Art::Zahl},
        {4, "ToreV1", Art::Zahl},        {5, "ToreV2", Art::Zahl},       {6, "Tore90V1", Art::Zahl},
        {7, "Tore90V2", Art::Zahl},      {8, "ToreHzV1", Art::Zahl},     {9, "ToreHzV2", Art::Zahl},
        {10, "SchiriNr", Art::Zahl},     {11, "PlatzNr", Art::Zahl},     {12, "Linie1", Art::Zahl},
        {13, "Linie2", Art::Zahl},       {14, "Datum", Art::Datum},      {15, "DatumAngesetzt", Art::Datum},
        {16, "Zeit", Art::Text},         {17, "Wertung", Art::Wahrheit}, {18, "WertDruck", Art::Wahrheit},
        {19, "ErgText", Art::Text},      {20, "Zusatz", Art::Text},      {21, "SpielNr", Art::Zahl},
        {22, "SpielNrRueck", Art::Zahl}, {23, "Zuschauer", Art::Zahl},   {24, "WertOpt", Art::Wahrheit},
        {25, "ToreV1Orig", Art::Zahl},   {26, "ToreV2Orig", Art::Zahl},  {27, "ToreV1Wert", Art::Zahl},
        {28, "GToreV1Wert", Art::Zahl},  {29, "ToreV2Wert", Art::Zahl},  {30, "GToreV2Wert", Art::Zahl},
        {31, "PktV1", Art::Zahl},        {32, "PktV2", Art::Zahl},       {33, "Ausg", Art::Wahrheit},
        {34, "PokalHeim", Art::Zahl},    {35, "PokalAusw", Art::Zahl},   {36, "Spielart", Art::Zahl},
    };
    return s;
}

const QList<Spalte>& terminSpalten() {
    static const QList<Spalte> s = {
        {t::Spieltag, "Spieltag", Art::Zahl},
        {t::Typ, "Typ", Art::Text},
        {t::Datum, "Datum", Art::Datum},
        {t::Zeit, "Zeit", Art::Text},
        {t::Bezeichnung, "Bezeichnung", Art::Text},
        {t::spielfrei, "spielfrei", Art::Text},
    };
    return s;
}

const QList<Spalte>& spielfreiSpalten() {
    static const QList<Spalte> s = {{ps::Runde, "Runde", Art::Zahl},
                                    {ps::VereinStaff, "VereinStaff", Art::Zahl}};
    return s;
}

// The positions have gaps, so a field is found by pos and not by its index in this list:
// ErsteSpielNr is entry 10 here but stands at position 12.
const QList<Spalte>& kopfSpalten() {
    static const QList<Spalte> s = {
        {st::Bezeichnung, "Bezeichnung", Art::Text},
        {st::Vereine, "Vereine", Art::Zahl},
        {st::Spieltage, "Spieltage", Art::Zahl},
        {st::Kontrolle, "Kontrolle", Art::Wahrheit},
        {st::Spielzeit, "Spielzeit", Art::Text},
        {st::Erstellt, "Erstellt", Art::Datum},
        {st::PlanTyp, "PlanTyp", Art::Text},
        {st::StaffelTyp, "StaffelTyp", Art::Text},
        {st::Dreipunkte, "Dreipunkte", Art::Wahrheit},
        {st::Spieldauer, "Spieldauer", Art::Zahl},
        {st::ErsteSpielNr, "ErsteSpielNr", Art::Zahl},
        {st::Aufsteiger, "Aufsteiger", Art::Zahl},
        {st::Absteiger, "Absteiger", Art::Zahl},
        {st::EndeText, "EndeText", Art::Text},
        {st::Altersstufe, "Altersstufe", Art::Zahl},
        {st::Spielklasse, "Spielklasse", Art::Zahl},
        {st::Geschlecht, "Geschlecht", Art::Text},
        {st::Relegation, "Relegation", Art::Zahl},
        {st::RelegationAbstieg, "RelegationAbstieg", Art::Zahl},
        {st::Tordifferenz, "Tordifferenz", Art::Wahrheit},
    };
    return s;
}

// VNr has no entry, so from Name on the position is two above the list index.
const QList<Spalte>& vereinSpalten() {
    static const QList<Spalte> s = {
        {v::StaffNr, "StaffNr", Art::Zahl},   {v::Name, "Name", Art::Text},
        {v::Abzug, "Abzug", Art::Zahl},       {v::AusserKon, "AusserKon", Art::Wahrheit},
        {v::KorrTore, "KorrTore", Art::Zahl}, {v::KorrGegen, "KorrGegen", Art::Zahl},
        {v::Sortier, "Sortier", Art::Text},
    };
    return s;
}

QString zahlText(qint64 wert) {
    return QString::number(wert);
}

QString wahrheitText(bool wert) {
    return wert ? QStringLiteral("1") : QStringLiteral("0");
}

QString datumText(double tagNummer) {
    // The fraction of a day is dropped: 45292.75 still gives 01.01.2024. floor rounds down below
    // zero too, so -0.5 becomes day -1, 29.12.1899.
    return kTagNull.addDays(qint64(std::floor(tagNummer))).toString(QStringLiteral("dd.MM.yyyy"));
}

QString textWert(const QString& text) {
    QString s = text;
    // Replaces character by character, so the length stays the same and a CR LF pair becomes two
    // blanks.
    for (QChar& c : s)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    return s;
}

QString feld(const QStringList& line, int pos) {
    return pos >= 0 && pos < line.size() ? line.at(pos) : QString();
}

QByteArray schreiben(const Datei& d) {
    QString out;
    if (d.hatKopf()) {
        // The tag is written here and the loop starts at 1, so whatever stands at index 0 of st is
        // not used. The other groups are joined whole and must bring their tag along.
        out += QStringLiteral("St");
        for (int i = 1; i < d.st.size(); ++i)
            out += kTab + d.st.at(i);
        out += kTab + QStringLiteral("\r\n");
    }
    // The groups come out in this fixed order, whatever order their lines had in a file that was
    // read.
    for (const auto* gruppe : {&d.vereine, &d.spiele, &d.termine, &d.spielfrei})
        for (const QStringList& z : *gruppe)
            out += z.join(kTab) + QStringLiteral("\r\n");
    return text::toCp1252(out);
}

Datei lesen(const QByteArray& bytes) {
    Datei d;
    // CR LF, LF and CR alone all end a line, as files from other programs have them.
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\r|\n"));
    // The pattern tries CR LF before the single characters. Otherwise each pair would count as two
    // line ends and the recorded line numbers would run ahead of the file.
    const QStringList zeilen = text::fromCp1252(bytes).split(zeilenende);
    for (int i = 0; i < zeilen.size(); ++i) {
        const QString& z = zeilen.at(i);
        if (z.isEmpty()) continue;
        QStringList f = z.split(kTab);
        const QString tag = f.first();
        // Only the file's first line can be its header.
        const bool warErste = i == 0;
        if (tag == QLatin1String("St")) {
            if (!warErste) continue;
            // The TAB after the last field leaves one empty field behind.
            if (f.size() > 1 && f.last().isEmpty()) f.removeLast();
            // At most one empty field has been removed, so an empty last column, written as two
            // TABs in a row, keeps its place.
            d.st = f;
        } else if (tag == QLatin1String("V")) {
            d.vereine << f;
            // Grows together with vereine, so the same index in both lists gives a line and its
            // number for messages. The other groups do likewise.
            d.zeilenVereine << i + 1;
        } else if (tag == QLatin1String("P")) {
            d.spiele << f;
            d.zeilenSpiele << i + 1;
        } else if (tag == QLatin1String("T")) {
            d.termine << f;
            d.zeilenTermine << i + 1;
        } else if (tag == QLatin1String("PS")) {
            d.spielfrei << f;
            d.zeilenSpielfrei << i + 1;
        }
    }
    return d;
}

// The text is stored as UTF-8, so what() has to be read back as UTF-8 to keep umlauts.
Umwandlungsfehler::Umwandlungsfehler(const QString& message) : std::runtime_error(message.toStdString()) {}

namespace {
// A field as a message quotes it: a long one only by its start.
QString zitat(const QString& feld) {
    // A field of 30 characters is quoted whole; one of 31 shows its first 30 and an ellipsis.
    constexpr qsizetype kLaenge = 30;
    return feld.size() <= kLaenge ? feld : feld.left(kLaenge) + QStringLiteral("…");
}
} // namespace

int zahl(const QString& feld) {
    const QString s = feld.trimmed();
    // A field of blanks counts as empty too, because it has been trimmed.
    if (s.isEmpty()) return 0;
    bool ok = false;
    const int n = s.toInt(&ok, 10);
    // Reached for text such as "12a" or "1,5", and also for numbers outside the range of int, such
    // as 2147483648.
    if (!ok) throw Umwandlungsfehler(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(zitat(feld)));
    return n;
}

bool wahrheit(const QString& feld) {
    // Compares exactly, without trimming, and does not throw: an empty field, " 1" or any other
    // text is false.
    return feld == QLatin1String("1");
}

int tagNummer(const QString& feld) {
    // Day and month may have one digit, the year needs four: "1.8.2024" is accepted, "01.08.24" is
    // not.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const auto m = form.match(feld.trimmed());
    const QDate d =
        m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()) : QDate();
    // Catches a text of the wrong form as well as a day that does not exist, such as 31.02.2024.
    // Unlike in zahl, an empty field is an error here.
    if (!d.isValid())
        throw Umwandlungsfehler(QStringLiteral("'%1' ist kein gültiges Datum").arg(zitat(feld)));
    // Reverses datumText for whole days: 30.12.1899 gives 0 and 29.12.1899 gives -1.
    return int(kTagNull.daysTo(d));
}

} // namespace exchange
