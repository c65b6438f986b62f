/*
 * Holds the work behind a club's player registration list apart from any window: loading clubs and
 * players, ages at a cut-off day, sorting, the MTemp table, the CSV content and the mail link.
 * StammSpielerLaden delivers the MeldeSpieler list, the sort functions reorder it in place, and
 * MTempSchreiben and CsvInhalt write it out in the order they receive it. Dates leave through
 * datumText, so an unset date becomes an empty text.
 */
#include "matchreports/registration/master_list_logic.h"

#include "core/globals.h"
#include "platform/db/new_rows.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/text/cp1252.h"
#include "platform/text/file_names.h"

#include <QDesktopServices>
#include <QLocale>
#include <QUrlQuery>

#include <algorithm>

namespace meldeliste {

namespace {
QString datumText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}
// Keeps the replaceable link opener in one place; it is empty until setLinkOeffner fills it.
std::function<bool(const QUrl&)>& oeffner() {
    static std::function<bool(const QUrl&)> f;
    return f;
}
// The name with extension, as used for checking and deleting; the table definition in
// MTempSchreiben takes "MTemp" without it.
const QString kMTemp = QStringLiteral("MTemp.DB");
} // namespace

// Takes the difference of the years and subtracts one if the birthday falls after the cut-off day.
// For the cut-off day 1.8.2010, someone born on 15.8.2000 gets 10 - 1 = 9, someone born on
// 1.8.2000 gets 10. An invalid birth date gives -1, and a birth after the cut-off day also gives a
// negative age.
int AlterAmStichtag(const QDate& geb, int jahr, int monat, int tag) {
    if (!geb.isValid()) return -1;
    int alter = jahr - geb.year();
    if (geb.month() > monat || (geb.month() == monat && tag < geb.day())) --alter;
    return alter;
}

// The year matters for 29 February: it is accepted for 2024 and refused for 2023.
bool StichtagGueltig(int jahr, int monat, int tag) {
    return QDate(jahr, monat, tag).isValid();
}

QStringList Monatsnamen() {
    return {QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("März"),
            QStringLiteral("April"),   QStringLiteral("Mai"),      QStringLiteral("Juni"),
            QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
            QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
}

// StichtagText(1, 8) gives "1. August". A month outside 1 to 12 leaves the name empty, because
// value() does not fail on a bad index.
QString StichtagText(int tag, int monat) {
    return QString::number(tag) + QStringLiteral(". ") + Monatsnamen().value(monat - 1);
}

// The test of the age is not covered by the valid birth date: a birth after the cut-off day gives
// a negative age and makes the entry incomplete.
bool MeldeSpieler::vollstaendig() const {
    return !name.isEmpty() && !vorname.isEmpty() && !pass.isEmpty() && geb.isValid() && spBer.isValid() &&
           alter >= 0 && freund.isValid();
}

// Clubs of the same name are ordered by VLfdNr, which keeps the result the same from one call to
// the next.
QVector<StammKlub> StammVereine() {
    db::Query q(
        {{StammVerz, QStringLiteral("Vereine")}},
        QStringLiteral(
            "SELECT VLfdNr, VNr, VereinName FROM Vereine WHERE VLfdNr >= 1 ORDER BY VereinName, VLfdNr"));
    q.open();
    QVector<StammKlub> out;
    for (q.first(); !q.eof(); q.next())
        out.append({q.asInt(QStringLiteral("VLfdNr")), q.asString(QStringLiteral("VNr")),
                    q.asString(QStringLiteral("VereinName"))});
    return out;
}

// Loads only players with a pass number, the youngest first. The age is worked out here for the
// given cut-off day and stored in the entry, so another cut-off day needs the list loaded or the
// ages computed again.
QVector<MeldeSpieler> StammSpielerLaden(int vLfdNr, int jahr, int monat, int tag) {
    db::Query q({{StammVerz, QStringLiteral("Spieler")}},
                QStringLiteral("SELECT * FROM Spieler WHERE Verein = ? AND Passnummer > '' "
                               "ORDER BY GebDat DESC, Name, LfdNr"),
                {vLfdNr});
    q.open();
    QVector<MeldeSpieler> out;
    const auto datum = [&q](const char* f) {
        const double d = q.asDouble(QString::fromLatin1(f));
        // A stored value of 0 or less counts as no date.
        return d > 0 ? db::Table::dateOf(d) : QDate();
    };
    for (q.first(); !q.eof(); q.next()) {
        MeldeSpieler s;
        s.lfdNr = q.asInt(QStringLiteral("LfdNr"));
        s.name = q.asString(QStringLiteral("Name"));
        s.vorname = q.asString(QStringLiteral("Vorname"));
        s.pass = q.asString(QStringLiteral("Passnummer"));
        s.geb = datum("GebDat");
        s.spBer = datum("SpielBerPflicht");
        s.freund = datum("SpielBerFreund");
        s.alter = AlterAmStichtag(s.geb, jahr, monat, tag);
        out.append(s);
    }
    return out;
}

// Compares by character code, not by German sorting rules: "Zorn" comes before "Ärmel". Players
// equal in both names keep their previous order.
void NachNameSortieren(QVector<MeldeSpieler>& liste) {
    std::stable_sort(liste.begin(), liste.end(), [](const MeldeSpieler& a, const MeldeSpieler& b) {
        const int c = QString::compare(a.name, b.name);
        return c != 0 ? c < 0 : QString::compare(a.vorname, b.vorname) < 0;
    });
}

// The stable sort keeps the previous order within an age, so sorting by name first gives a list by
// age and then by name. Unknown ages of -1 come before the real ones.
void NachAlterSortieren(QVector<MeldeSpieler>& liste) {
    std::stable_sort(liste.begin(), liste.end(),
                     [](const MeldeSpieler& a, const MeldeSpieler& b) { return a.alter < b.alter; });
}

void MTempLoeschen() {
    if (db::tableExists(TempVerz, kMTemp)) db::deleteTable(TempVerz, kMTemp);
}

// Replaces the table as a whole: the old one is deleted first, then the new one is created with
// its rows. The dates are stored as text, for which 10 characters are just enough ("01.08.2010").
// The column names set below must match those in the definition.
void MTempSchreiben(const QVector<MeldeSpieler>& liste) {
    MTempLoeschen();
    using FT = db::FieldType;
    db::TableDef def;
    def.name = QStringLiteral("MTemp");
    def.fields = {
        {QStringLiteral("Name"), FT::String, 50},           {QStringLiteral("Vorname"), FT::String, 50},
        {QStringLiteral("Passnummer"), FT::String, 20},     {QStringLiteral("GebDat"), FT::String, 10},
        {QStringLiteral("SpBerecht"), FT::String, 10},      {QStringLiteral("Alter"), FT::String, 3},
        {QStringLiteral("SpBerechtFreund"), FT::String, 10}};
    db::NewRows t;
    for (const MeldeSpieler& s : liste) {
        t.append();
        t.setString(QStringLiteral("Name"), s.name);
        t.setString(QStringLiteral("Vorname"), s.vorname);
        t.setString(QStringLiteral("Passnummer"), s.pass);
        t.setString(QStringLiteral("GebDat"), datumText(s.geb));
        t.setString(QStringLiteral("SpBerecht"), datumText(s.spBer));
        t.setString(QStringLiteral("Alter"), s.alterText());
        t.setString(QStringLiteral("SpBerechtFreund"), datumText(s.freund));
    }
    // The rows go in with their table: one transaction, one statement.
    db::createTable(TempVerz, def, t.rows());
}

// For 2024 the result is 2023/2024, 2024/2025 and 2025/2026.
QStringList SaisonAuswahl(int jahr) {
    QStringList out;
    for (int y = jahr - 1; y <= jahr + 1; ++y)
        out << QString::number(y) + QLatin1Char('/') + QString::number(y + 1);
    return out;
}

// Returns the first free name without its extension and fills gaps: with MELDUNG1.CSV and
// MELDUNG3.CSV present it gives MELDUNG2. Nothing is created here, so the name stays free until a
// file is written.
QString DateiVorschlag(const QString& ordner) {
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("MELDUNG") + QString::number(n);
        if (!text::exists(ordner, name + QStringLiteral(".CSV"))) return name;
    }
}

bool DateinameZulaessig(const QString& name) {
    const QString n = name.trimmed();
    if (n.isEmpty() || n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) ||
        n.contains(QLatin1Char(':')) || n.contains(QStringLiteral("..")))
        return false;
    // A name that safeFileName would have to alter is refused instead of being changed silently.
    return text::safeFileName(n) == n;
}

QByteArray CsvInhalt(const MeldungKopf& k, const QVector<MeldeSpieler>& liste) {
    const QString tab2 = QStringLiteral("\t\t");
    QStringList z{
        QStringLiteral("Verein") + tab2 + k.verein,
        QStringLiteral("Vereinsnummer") + tab2 + k.vnr,
        QStringLiteral("Staffel") + tab2 + k.staffel,
        QStringLiteral("Kennung") + tab2 + k.kennung,
        QStringLiteral("Spielzeit") + tab2 + k.spielzeit,
        QStringLiteral("Stichtag") + tab2 + k.stichtag,
        QStringLiteral("Name") + tab2 + k.name,
        QStringLiteral("Strasse") + tab2 + k.strasse,
        QStringLiteral("Ort") + tab2 + k.ort,
        QStringLiteral("Telefon") + tab2 + k.telefon,
        QStringLiteral("Fax") + tab2 + k.fax,
        QStringLiteral("EMail") + tab2 + k.email,
        QString(),
        QString(),
        QStringLiteral("Nr,Name,Vorname,Passnummer,Geburtsdatum,Spielberechtigung,Alter,Spielber. Freund.")};
    for (int i = 0; i < liste.size(); ++i) {
        const MeldeSpieler& s = liste[i];
        // The first column is the place in the list, counted from 1, not the master number, so it
        // depends on the sorting done before.
        z << QStringList{QString::number(i + 1), s.name,        s.vorname,          s.pass, datumText(s.geb),
                         datumText(s.spBer),     s.alterText(), datumText(s.freund)}
                 .join(QLatin1Char('\t'));
    }
    QByteArray out;
    for (const QString& zeile : z)
        out += text::toCp1252(zeile) + "\r\n";
    return out;
}

// A rough check only: "a@b" passes, "a@b@c" does not.
bool EMailAdresseGueltig(const QString& adresse) {
    const QString a = adresse.trimmed();
    return a.size() >= 3 && a.count(QLatin1Char('@')) == 1;
}

QUrl MailtoLink(const QString& adresse, const QString& verein, const QString& staffel) {
    // The texts are encoded before they go into the query, since an "&" or "#" in a club name
    // would otherwise end the body early; "&" becomes "%26".
    const auto kodiert = [](const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("subject"), kodiert(QStringLiteral("Spielermeldeliste")));
    q.addQueryItem(QStringLiteral("body"), kodiert(QStringLiteral("Spielermeldeliste des Vereins \n") +
                                                   verein + QStringLiteral("\n\nStaffel \n") + staffel));
    QUrl u;
    u.setScheme(QStringLiteral("mailto"));
    u.setPath(adresse.trimmed(), QUrl::DecodedMode);
    u.setQuery(q);
    return u;
}

// A set opener takes the place of the desktop's mail program or browser; setting an empty function
// brings the desktop back.
bool LinkOeffnen(const QUrl& url) {
    if (oeffner()) return oeffner()(url);
    return QDesktopServices::openUrl(url);
}

void setLinkOeffner(std::function<bool(const QUrl&)> f) {
    oeffner() = std::move(f);
}

} // namespace meldeliste
