/*
 * Keeps the list of match days and derives their kick-off times from the season and the chosen
 * scheme. A time is worked out when a date is assigned and then stored in the line, so a new
 * scheme or season reaches existing lines only through zeitenAnwenden(). Lines are addressed from
 * 0, match days from 1, and an index outside the list changes nothing.
 */
#include "schedule/wizard/wizard_dates.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
QLocale deutsch() {
    return QLocale(QLocale::German, QLocale::Germany);
}
} // namespace

QString WochentagKurz(const QDate& datum) {
    if (!datum.isValid()) return QString();
    return deutsch().dayName(datum.dayOfWeek(), QLocale::LongFormat).left(2);
}

QString TerminZeile::tag() const {
    return WochentagKurz(datum);
}

QString TerminZeile::datumText() const {
    return datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QDate TerminPlanung::saisonBeginn() const {
    // "2004/2005" gives 2004; text that is no number gives 0 and falls back to the current year.
    const int jahr = m_spielzeit.left(4).toInt();
    return QDate(jahr > 0 ? jahr : QDate::currentDate().year(), 7, 1);
}

void TerminPlanung::schemaSetzen(const AnstossSchema& schema) {
    // Slots that fail the test stay empty at their own index, so window n still belongs to time n
    // and the search order is kept.
    m_schema = AnstossSchema();
    m_schema.Bezeichnung = schema.Bezeichnung;
    for (int n = 0; n < 8; ++n) {
        if (schema.fenster[n].vollstaendig() && !schema.zeit[n].trimmed().isEmpty()) {
            m_schema.fenster[n] = schema.fenster[n];
            m_schema.zeit[n] = schema.zeit[n];
        }
    }
    m_gewaehlt = true;
}

void TerminPlanung::keinSchema() {
    m_schema = AnstossSchema();
    m_gewaehlt = false;
}

QString TerminPlanung::anstossZeit(const QDate& datum) const {
    if (!m_gewaehlt || !datum.isValid()) return QString();
    // A window names days and months only; the season fixes their years (July to December in
    // the first year), so a date outside the season matches no window.
    const int erstesJahr = m_spielzeit.left(4).toInt();
    const int zweitesJahr = m_spielzeit.mid(5, 4).toInt();
    if (erstesJahr <= 0 || zweitesJahr <= 0) return QString();
    // For "2004/2005" the accepted range is 1 July 2004 to 30 June 2005, both days included.
    if (datum < QDate(erstesJahr, 7, 1) || datum > QDate(zweitesJahr, 6, 30)) return QString();
    const int n = FensterFuerDatum(m_schema.fenster, datum);
    return n >= 0 ? m_schema.zeit[n] : QString();
}

void TerminPlanung::zeitenAnwenden() {
    // This also replaces times that came from uebernehmen(); undated lines are left alone.
    for (TerminZeile& z : m_zeilen)
        if (z.datum.isValid()) z.zeit = anstossZeit(z.datum);
}

void TerminPlanung::aufbauen(int anzSpieltage) {
    for (int k = int(m_zeilen.size()) + 1; k <= anzSpieltage; ++k) {
        TerminZeile z;
        z.name = QStringLiteral("%1. Spieltag").arg(k);
        m_zeilen << z;
    }
}

QString TerminPlanung::zeilenText(int zeile) const {
    if (zeile < 0 || zeile >= m_zeilen.size()) return QString();
    const TerminZeile& z = m_zeilen[zeile];
    // Empty parts keep their separators: an undated third day reads "3. Spieltag;;;".
    return QStringList{z.name, z.tag(), z.datumText(), z.zeit}.join(QLatin1Char(';'));
}

void TerminPlanung::datumZuweisen(int zeile, const QDate& datum) {
    if (zeile < 0 || zeile >= m_zeilen.size() || !datum.isValid()) return;
    m_zeilen[zeile].datum = datum;
    m_zeilen[zeile].zeit = anstossZeit(datum);
}

bool TerminPlanung::zeileGeklickt(int zeile) {
    // The first line has no line above to take a date from.
    if (zeile <= 0 || zeile >= m_zeilen.size()) return false;
    if (!m_zeilen[zeile - 1].datum.isValid() || m_zeilen[zeile].datum.isValid()) return false;
    datumZuweisen(zeile, m_zeilen[zeile - 1].datum.addDays(7));
    return true;
}

void TerminPlanung::zeileLeeren(int zeile) {
    if (zeile < 0 || zeile >= m_zeilen.size()) return;
    m_zeilen[zeile].datum = QDate();
    m_zeilen[zeile].zeit.clear();
}

void TerminPlanung::wochenErgaenzen(int markiert) {
    if (markiert < 0 || markiert >= m_zeilen.size() - 1 || !m_zeilen[markiert].datum.isValid()) return;
    // Each step reads the date just written above it, so 14 August gives 21 August, then 28
    // August; dates already there are overwritten.
    for (int i = markiert + 1; i < m_zeilen.size(); ++i)
        datumZuweisen(i, m_zeilen[i - 1].datum.addDays(7));
}

void TerminPlanung::spieltagEntfernen(int tag) {
    if (tag < 1 || tag > m_zeilen.size()) return;
    m_zeilen.remove(tag - 1);
    // After the removal, index tag - 1 holds the following day. With day 2 gone, the old "3.
    // Spieltag" becomes "2. Spieltag".
    for (int i = tag - 1; i < m_zeilen.size(); ++i)
        m_zeilen[i].name = QStringLiteral("%1. Spieltag").arg(i + 1);
}

void TerminPlanung::loeschenAb(int markiert) {
    if (markiert < 0 || markiert >= m_zeilen.size() - 1) return;
    for (int i = markiert; i < m_zeilen.size(); ++i)
        zeileLeeren(i);
}

void TerminPlanung::uebernehmen(const QVector<QPair<QDate, QString>>& termine) {
    for (int i = 0; i < termine.size() && i < m_zeilen.size(); ++i) {
        if (termine[i].first.isValid()) {
            // Set directly, because datumZuweisen() would replace the stored time with that of the
            // scheme.
            m_zeilen[i].datum = termine[i].first;
            m_zeilen[i].zeit = termine[i].second;
        } else {
            zeileLeeren(i);
        }
    }
}

std::optional<QString> ZeitVerschieben(const QString& zeit, int minuten) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})\\s*[:.]\\s*(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch m = re.match(zeit);
    if (!m.hasMatch()) return zeit;
    // Counted in minutes since midnight: "15.30" moved by 45 is 930 + 45 = 975, returned as
    // "16:15". "23:30" moved by 45 gives 1455, past the last minute 1439, so there is no result.
    const int t = m.captured(1).toInt() * 60 + m.captured(2).toInt() + minuten;
    if (t < 0 || t >= 24 * 60) return std::nullopt;
    return QStringLiteral("%1:%2").arg(t / 60, 2, 10, QLatin1Char('0')).arg(t % 60, 2, 10, QLatin1Char('0'));
}

int VerschiebungVerlaesstTag(const QVector<TerminZeile>& zeilen, int tage, int minuten) {
    // Only a missing result counts; an unreadable time comes back unchanged and passes.
    for (int k = 0; k < tage && k < zeilen.size(); ++k)
        if (minuten != 0 && !ZeitVerschieben(zeilen[k].zeit, minuten)) return k + 1;
    return 0;
}
