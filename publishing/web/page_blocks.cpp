/*
 * Turns one competition's schedule, results, standings and scorers into the HTML of a web page,
 * passing the markup to zeile() line by line. A results page has a fixed order of calls:
 * SeitenAnfang opens the outer table, the match day, make-up and standings blocks add rows to it,
 * and FussSchreiben closes it. TorschuetzenSeite is a page of its own and runs head, table and
 * footer by itself. The blocks share m_cols, the column count that their colspans rely on, and
 * m_gelistet, the make-up games already printed. Colours, sizes and transparency come from the
 * global HTML settings, and the cell classes only work with the style rules written in the head.
 */
#include "publishing/web/page_blocks.h"

#include "core/competition/due_games.h"
#include "core/competition/register_names.h"
#include "core/competition/game_row.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/text/file_names.h"
#include "publishing/web/html_text.h"

#include <QFile>
#include <QLocale>
#include <QSet>
#include <QUrl>

namespace web {
namespace {

// Goes into cells as finished markup and so does not pass through html(). It keeps an otherwise
// empty cell from collapsing.
const QString kNbsp = QStringLiteral("&nbsp");

QString farbe(qint64 wert) {
    return SeitenFarbe(wert);
}

db::TableRef spielplan() {
    return {SpielplanVerz, QStringLiteral("Spielplan")};
}

// Width of the page tables: the percent, or the pixels in pixel mode.
bool pixelModus() {
    // One setting carries both units: from 10000 up it means pixels plus 10000, below that
    // percent. So 10800 is 800 pixels and 95 is 95 percent; breite() takes the offset off again.
    return HTMLTabBreite >= 10000;
}
int breite() {
    return pixelModus() ? HTMLTabBreite - 10000 : HTMLTabBreite;
}

// Builds one rule for a paragraph class. groesse is not a point size but a setting that
// GroesseWert() turns into points. All five values go in with a single arg() call, so none of them
// is searched for place markers again.
QString stilRegel(const QString& klasse, const QString& ausrichtung, int groesse, bool fett, qint64 farbwert) {
    return QStringLiteral("    P.%1 {text-align: %2; font-size: %3pt; font-weight: %4; font-family: Verdana, Arial; "
                          "color: %5}")
        .arg(klasse, ausrichtung, QString::number(GroesseWert(groesse)),
             fett ? QStringLiteral("bold") : QStringLiteral("normal"), farbe(farbwert));
}

} // namespace

// Only the first line of the text file counts. If the file can't be opened, or that line is blank
// after trimming, the built-in address is used, so the footer link always has a target.
QString ProduktAdresse() {
    QFile f(text::lookup(ProgVerz, QStringLiteral("Internetadresse.txt")));
    if (f.open(QIODevice::ReadOnly)) {
        const QString zeile = QString::fromUtf8(f.readLine()).trimmed();
        if (!zeile.isEmpty()) return zeile;
    }
    return QStringLiteral("http://www.zeltra.de");
}

// Form 0 leaves the year out, form 2 writes it with four digits, and every other value gives two
// digits. The German locale is set explicitly, so the day name doesn't depend on the system
// language. An invalid date has no day name, so callers test the date first.
QString DatumText(const QDate& d, int form) {
    const QLocale de(QLocale::German, QLocale::Germany);
    QString tag = de.dayName(d.dayOfWeek(), QLocale::ShortFormat);
    // The locale's short day name may or may not end in a dot. Stripping it here and adding one
    // below gives exactly one, as in "Sa., ".
    while (tag.endsWith(QLatin1Char('.')))
        tag.chop(1);
    const char* muster = form == 0 ? "dd.MM." : (form == 2 ? "dd.MM.yyyy" : "dd.MM.yy");
    return tag + QStringLiteral("., ") + d.toString(QString::fromLatin1(muster));
}

// A league row has date, home, guest and result, which makes 4 columns; a cup row adds the game
// number in front, and the kick-off time adds one more in either case. The col lists in
// SeitenAnfang and the cells in SpieltagSchreiben choose by the same two conditions, so a new
// column has to be added in all three places.
Seitenbau::Seitenbau(const Wettbewerb& w, const Seitenoptionen& o) : m_w(w), m_o(o) {
    if (w.Liga)
        m_cols = o.Anstoss ? 5 : 4;
    else
        m_cols = o.Anstoss ? 6 : 5;
}

QString Seitenbau::kopfZeileStart() const {
    return HTMLSpalteTrans ? QStringLiteral("<tr>")
                           : QStringLiteral("<tr bgcolor =\"%1\">").arg(farbe(HTMLSpaltenHG));
}

// The spacer is white when the title isn't transparent; it doesn't take the title's background
// colour. It reads m_cols when called, so the scorer page gets its own width here.
QString Seitenbau::leerZeileTitel() const {
    return HTMLTitelTrans ? QStringLiteral("<tr><td colspan=%1 ><p>&nbsp</p></td></tr>").arg(m_cols)
                          : QStringLiteral("<tr><td colspan=%1 bgcolor = #FFFFFF><p>&nbsp</p></td></tr>").arg(m_cols);
}

void Seitenbau::KopfSchreiben(const QString& titel) {
    const QString datum = (m_o.Heute.isValid() ? m_o.Heute : QDate::currentDate()).toString(QStringLiteral("yyyyMMdd"));
    zeile(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"));
    zeile(QStringLiteral("<HTML>"));
    zeile(QStringLiteral("<HEAD>"));
    zeile(QStringLiteral("  <META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=\"text/html; charset=windows-1252\">"));
    zeile(QStringLiteral("  <TITLE>%1</TITLE>").arg(titel));
    zeile(QStringLiteral("  <META NAME=\"GENERATOR\" CONTENT=\"ZELTRA 6.0\">"));
    zeile(QStringLiteral("  <META NAME=\"CREATED\" CONTENT=\"%1;12000000\">").arg(datum));
    zeile(QStringLiteral("  <META NAME=\"CHANGED\" CONTENT=\"%1;12000000\">").arg(datum));
    zeile(QStringLiteral("  <META HTTP-EQUIV=\"EXPIRES\" CONTENT=\"0\">"));
    zeile(QStringLiteral("  <STYLE>"));
    zeile(stilRegel(QStringLiteral("T"), QStringLiteral("center"), HTMLGroesseTitel1, true, HTMLFarbeTitel1));
    zeile(stilRegel(QStringLiteral("SpT"), QStringLiteral("center"), HTMLGroesseTitel2, true, HTMLFarbeTitel2));
    // Each alignment array runs parallel to its array of letters: cLR goes with cl, LCR with lc.
    // At i = 1 the first pair gives SpSpl with left, the second TSpc with center. Changing the
    // order of one array alone would give classes the wrong alignment.
    const QString cLR[] = {QStringLiteral("center"), QStringLiteral("left"), QStringLiteral("right")};
    const QString LCR[] = {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};
    const QString cl[] = {QStringLiteral("c"), QStringLiteral("l"), QStringLiteral("r")};
    const QString lc[] = {QStringLiteral("l"), QStringLiteral("c"), QStringLiteral("r")};
    for (int i = 0; i < 3; ++i)
        zeile(stilRegel(QStringLiteral("SpSp") + cl[i], cLR[i], HTMLGroesseSpalte, true, HTMLFarbeSpalte));
    for (int i = 0; i < 3; ++i)
        zeile(stilRegel(QStringLiteral("SpD") + cl[i], cLR[i], HTMLGroesseDaten, false, HTMLFarbeDaten));
    zeile(stilRegel(QStringLiteral("TT"), QStringLiteral("center"), HTMLGroesseTitel2, true, HTMLFarbeTabTitel));
    for (int i = 0; i < 3; ++i)
        zeile(stilRegel(QStringLiteral("TSp") + lc[i], LCR[i], HTMLGroesseSpalte, true, HTMLFarbeTabSpalte));
    // Each prefix gets the letters l, c and r, which makes 18 rules such as TAufDl or TEVDr.
    // TabelleSchreiben puts its class names together from the same prefixes, and SpieltagSchreiben
    // uses TEVD for the own club, so a prefix renamed here must be renamed there too.
    const struct {
        const char* praefix;
        int farbwert;
    } daten[] = {{"TD", HTMLFarbeTabDaten},        {"TAufD", HTMLFarbeAufsteiger},
                 {"TAbD", HTMLFarbeAbSteiger},      {"TRAufD", HTMLFarbeRelegation},
                 {"TRAbD", HTMLFarbeRelegationAb}, {"TEVD", HTMLFarbeEigener}};
    for (const auto& d : daten)
        for (int i = 0; i < 3; ++i)
            zeile(stilRegel(QString::fromLatin1(d.praefix) + lc[i], LCR[i], HTMLGroesseDaten, false, d.farbwert));
    // The footer lies on the title's background, so it takes the title's colour, its link too.
    zeile(stilRegel(QStringLiteral("F"), QStringLiteral("center"), HTMLGroesseTitel2, true, HTMLFarbeTitel1));
    zeile(QStringLiteral("    P.F A {color: %1}").arg(farbe(HTMLFarbeTitel1)));
    zeile(QStringLiteral("  </STYLE>"));
    zeile(QStringLiteral("</HEAD>"));
    zeile(QString());
}

namespace {
// Shared by the results page and the scorer page, so both get the same background.
QString bodyZeile() {
    QString z = QStringLiteral("<body");
    // The picture's name is a relative address: "#", "%", "?" or a blank in it would be read as
    // part of the address's syntax, so the name is percent-encoded (as UTF-8, like file names).
    if (!HTMLBildHG.isEmpty())
        z += QStringLiteral(" background = \"%1\"")
                 .arg(QString::fromLatin1(QUrl::toPercentEncoding(HTMLBildHG)));
    // Formatted separately and then appended. In one chained arg() call, a percent-encoded blank
    // in the picture's name, "%20", would be taken for a place marker. The colour is written even
    // with a picture and shows wherever the picture doesn't cover the page.
    z += QStringLiteral(" bgcolor=\"%1\" link=\"#0000ee\" vlink=\"#ff0000\" alink=\"#0000ee\">").arg(farbe(HTMLSeitenHG));
    return z;
}

// The width becomes "95%" or "800", depending on the mode. Row height is produced through the cell
// padding, and stil is either empty or an attribute with its own leading blank.
QString tabellenZeile(const QString& bordr, const QString& stil) {
    const QString w = pixelModus() ? QStringLiteral("\"%1\"").arg(breite()) : QStringLiteral("\"%1%\"").arg(breite());
    return QStringLiteral("<table align=CENTER width=%1 cellpadding=%2 cellspacing=0 border=%3%4>")
        .arg(w, QString::number(int(HTMLZeilenHoehe)), bordr, stil);
}
} // namespace

// Opens the outer table and leaves it open for the blocks that follow; FussSchreiben has to close
// it. m_o.Art only changes the document title here, not the visible heading.
void Seitenbau::SeitenAnfang() {
    KopfSchreiben(m_o.Art == 1 ? QStringLiteral("Spielplan") : QStringLiteral("Ergebnisse / Tabellen"));
    zeile(QString());
    zeile(bodyZeile());
    zeile(QString());
    zeile(tabellenZeile(border(), QString()));
    zeile(QStringLiteral("<colgroup>"));
    // The number of col entries in each variant equals the m_cols chosen in the constructor: 5 or
    // 4 for a league, 6 or 5 for a cup.
    if (m_w.Liga)
        zeile(m_o.Anstoss ? QStringLiteral("<col width=\"12%\"><col width=\"6%\"><col width=\"35%\"><col width=\"35%\">"
                                           "<col width=\"12%\">")
                          : QStringLiteral("<col width=\"20%\"><col width=\"34%\"><col width=\"34%\"><col width=\"12%\">"));
    else
        zeile(m_o.Anstoss ? QStringLiteral("<col width=\"5%\"><col width=\"12%\"><col width=\"6%\"><col width=\"34%\">"
                                           "<col width=\"34%\"><col width=\"9%\">")
                          : QStringLiteral("<col width=\"5%\"><col width=\"12%\"><col width=\"37%\"><col width=\"37%\">"
                                           "<col width=\"11%\">"));
    zeile(QStringLiteral("</colgroup>"));
    // Name and season are passed through html() before they become markup. Below, they go in
    // together with the other values in one arg() call, because a name containing something like
    // "%1" would be filled in again by a chained call.
    const QString titel = html(m_o.Name) + QStringLiteral("  -  Spielzeit ") + html(m_o.Spielzeit);
    if (HTMLTitelTrans)
        zeile(QStringLiteral("<tr><td colspan=\"%1\"><P class=\"T\">%2</td></tr>").arg(QString::number(m_cols), titel));
    else
        zeile(QStringLiteral("<tr><td colspan=%1 bgcolor = \"%2\"><P class=\"T\">%3</p></td></tr>")
                  .arg(QString::number(m_cols), farbe(HTMLTitelHG), titel));
    zeile(leerZeileTitel());
    zeile(QString());
}

// Must come last, since it closes the outer table. The row spans m_cols as it stands at that
// moment, which is why TorschuetzenSeite can use it with a different column count. An address in
// the options takes precedence over ProduktAdresse().
void Seitenbau::FussSchreiben() {
    zeile(HTMLTitelTrans ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor=\"%1\">").arg(farbe(HTMLTitelHG)));
    const QString adresse = m_o.Adresse.isEmpty() ? ProduktAdresse() : m_o.Adresse;
    zeile(QStringLiteral("<TD colspan=\"%1\"><p class=F>erstellt mit <A HREF=\"%2\">ZELTRA 6.0</A></td>")
              .arg(QString::number(m_cols), html(adresse)));
    zeile(QStringLiteral("</tr>"));
    zeile(QStringLiteral("</table>"));
}

// Writes one match day as rows of the open outer table: heading, column titles, games and a blank
// row as a gap before the next block. The heading and column titles appear even if the day has no
// games to list.
void Seitenbau::SpieltagSchreiben(int tag) {
    QString kopf;
    if (m_w.Liga) {
        kopf = QString::number(tag) + QStringLiteral(".Spieltag");
    } else {
        // A cup round is headed by its name from Termine instead of a number. Unless exactly one
        // record matches, the heading row is still written, but without text.
        db::Query t({{SpielplanVerz, QStringLiteral("Termine")}},
                    QStringLiteral("SELECT Bezeichnung FROM Termine WHERE PlanID = ? AND Spieltag = ?"), {m_w.PlanID, tag});
        t.open();
        if (t.recordCount() == 1) kopf = html(t.asString(QStringLiteral("Bezeichnung")));
    }
    const QString cols = QString::number(m_cols);
    if (HTMLTitel2Trans)
        zeile(QStringLiteral("<tr><td colspan=\"%1\"><P class=\"SpT\">%2</td></tr>").arg(cols, kopf));
    else
        zeile(QStringLiteral("<tr><td colspan=\"%1\" bgcolor = \"%2\"><P class=\"SpT\">%3</td></tr>")
                  .arg(cols, farbe(HTMLTitel2HG), kopf));
    zeile(kopfZeileStart());
    if (!m_w.Liga) zeile(QStringLiteral("<td><P class=SpSpc>Nr.</td>"));
    zeile(QStringLiteral("<td><P class=SpSpc>Datum</td>"));
    if (m_o.Anstoss) zeile(QStringLiteral("<td><P class=SpSpc>Zeit</td>"));
    zeile(QStringLiteral("<td><P class=SpSpl>Heim</td>"));
    zeile(QStringLiteral("<td><P class=SpSpl>Gast</td>"));
    zeile(QStringLiteral("<td><P class=SpSpc>Ergebnis</td>"));
    zeile(QStringLiteral("</tr>"));
    zeile(QString());

    // The day is already fixed by the condition, so SpielNr alone decides the order of the rows.
    db::Query q({spielplan()},
                QStringLiteral("SELECT * FROM Spielplan WHERE PlanID = ? AND Spieltag = ? ORDER BY Spieltag, SpielNr"),
                {m_w.PlanID, tag});
    q.open();
    // With "gesondert" a re-fixed game leaves its day's table for a make-up block.
    QSet<int> gesondert;
    // The numbers are collected before the loop, so the test for each row is a simple set lookup.
    // The games left out here come from the same query that NachholspieleDerTage prints; if that
    // call is missing for the day, they don't appear on the page.
    if (m_o.PlanAusg)
        for (const faellig::Spiel& f : faellig::NeuAngesetzteDerTage(m_w.PlanID, tag, tag))
            gesondert.insert(f.zaehler);
    for (q.first(); !q.eof(); q.next()) {
        const Spielstand st = Spielstand::lesen(q);
        const QDate angesetzt = q.asDate(QStringLiteral("DatumAngesetzt"));
        if (gesondert.contains(q.asInt(QStringLiteral("Zaehler")))) continue;
        const int stamm1 = q.asInt(QStringLiteral("Verein1Stamm"));
        const int stamm2 = q.asInt(QStringLiteral("Verein2Stamm"));
        // The own club is stored as a Stamm number, so it is compared with the Stamm columns and
        // not with Verein1 and Verein2, which hold numbers within the plan. The test for greater
        // than 0 keeps an unset own club from matching a row whose Stamm number is 0.
        const bool eigen = StandardEigenerVerein > 0 && (StandardEigenerVerein == stamm1 || StandardEigenerVerein == stamm2);
        const QString p = eigen ? QStringLiteral("TEVD") : QStringLiteral("SpD");
        // With transparent data rows the own club's background is dropped as well; its TEVD text
        // style still sets it apart.
        zeile(HTMLDatenTrans ? QStringLiteral("<tr>")
                             : QStringLiteral("<tr bgcolor =\"%1\">").arg(farbe(eigen ? HTMLEigenerHG : HTMLDatenHG)));
        // Prefix and alignment letter together must name a class from KopfSchreiben, for example
        // SpD and c for SpDc.
        auto zelle = [&](QChar ausrichtung, const QString& inhalt) {
            zeile(QStringLiteral("<td><p class=%1%2>%3</td>").arg(p, QString(ausrichtung), inhalt));
        };
        if (!m_w.Liga) zelle(QLatin1Char('c'), QString::number(q.asInt(QStringLiteral("SpielNr"))));
        zelle(QLatin1Char('c'), angesetzt.isValid() ? DatumText(angesetzt, m_o.Datum) : kNbsp);
        if (m_o.Anstoss) {
            const QString zeit = q.asString(QStringLiteral("Zeit"));
            zelle(QLatin1Char('c'), zeit.isEmpty() ? kNbsp : html(zeit));
        }
        // Runs once for home and once for guest, in the order of the column titles. In a cup the
        // participant may not be known yet: with no club but PokalHeim = 5 the cell reads "Sieger
        // Spiel 5", and with neither it stays blank. A league has no such reference and only falls
        // back to a blank when the name is empty.
        for (const auto& [vereinFeld, pokalFeld] : {std::pair{"Verein1", "PokalHeim"}, std::pair{"Verein2", "PokalAusw"}}) {
            const int verein = q.asInt(QString::fromLatin1(vereinFeld));
            QString name;
            if (m_w.Liga) {
                name = html(m_w.vereinName(verein));
                if (name.isEmpty()) name = kNbsp;
            } else {
                name = kNbsp;
                const int pokal = q.asInt(QString::fromLatin1(pokalFeld));
                if (verein > 0)
                    name = html(m_w.vereinName(verein));
                else if (pokal > 0)
                    name = QStringLiteral("Sieger Spiel ") + QString::number(pokal);
            }
            zelle(QLatin1Char('l'), name);
        }
        QString erg;
        // If either score is below -7 the cell stays completely empty, and Zusatz is dropped too.
        // Otherwise a real score prints as "2 : 1", an open game as a blank, and any other state
        // as its kennung().
        if (st.ToreV1 >= -7 && st.ToreV2 >= -7) {
            if (st.torergebnis())
                erg = QStringLiteral("%1 : %2").arg(st.ToreV1).arg(st.ToreV2);
            else if (st.offen())
                erg = kNbsp;
            else
                erg = st.kennung();
            // Only cup games show the addition, and it follows whatever was chosen above, even the
            // blank of an open game.
            const QString zusatz = q.asString(QStringLiteral("Zusatz"));
            if (!m_w.Liga && !zusatz.isEmpty()) erg += QLatin1Char(' ') + html(zusatz);
        }
        zelle(QLatin1Char('c'), erg);
        zeile(QStringLiteral("</tr>"));
    }
    zeile(HTMLDatenTrans ? QStringLiteral("<tr><td colspan=%1 ><p>&nbsp</p></td></tr>").arg(cols)
                         : QStringLiteral("<tr><td colspan=%1 bgcolor = %2><p>&nbsp</p></td></tr>")
                               .arg(cols, farbe(HTMLDatenHG)));
}

// Picks the re-fixed games of one day itself and doesn't depend on PlanAusg, unlike
// NachholspieleDerTage. Both end in nachholBlock and so share its record of games already listed.
void Seitenbau::NachholspieleSchreiben(int tag) {
    QList<faellig::Spiel> neu;
    for (const faellig::Spiel& f : faellig::SpieleDerTage(m_w.PlanID, tag, tag))
        if (f.neuAngesetzt) neu.append(f);
    nachholBlock(neu);
}

// The counterpart to the games left out in SpieltagSchreiben: both depend on PlanAusg, so a game
// is either in its day's table or in this block. Without the option nothing is written.
void Seitenbau::NachholspieleDerTage(int von, int bis) {
    if (m_o.PlanAusg) nachholBlock(faellig::NeuAngesetzteDerTage(m_w.PlanID, von, bis));
}

// One block of the games; a game already listed on this page is not listed twice, and a block
// without a game is not written.
void Seitenbau::nachholBlock(const QList<faellig::Spiel>& spiele) {
    // Stays false until the first game that is really printed. Heading and column titles wait for
    // it, so a list made up only of repeats leaves no empty block behind.
    bool titel = false;
    const QString cols = QString::number(m_cols);
    for (const faellig::Spiel& f : spiele) {
        // The set outlives the call, so the order of the blocks decides where a game appears: if
        // the block for day 3 has printed it, a later block that also contains it skips it.
        if (m_gelistet.contains(f.zaehler)) continue;
        m_gelistet.insert(f.zaehler);
        if (!titel) {
            titel = true;
            if (HTMLTitel2Trans)
                zeile(
                    QStringLiteral("<tr><td colspan=\"%1\"><P class=SpT>Nachholspiele</td></tr>").arg(cols));
            else
                zeile(QStringLiteral(
                          "<tr><td colspan=\"%1\" bgcolor = \"%2\"><P class=SpT>Nachholspiele</td></tr>")
                          .arg(cols, farbe(HTMLTitel2HG)));
            zeile(QStringLiteral("<!-- Spaltenüberschriften -->"));
            zeile(kopfZeileStart());
            zeile(QStringLiteral("<td><P class=SpSpc>Datum</td>"));
            if (m_o.Anstoss) zeile(QStringLiteral("<td><P class=SpSpc>Zeit</td>"));
            zeile(QStringLiteral("<td><P class=SpSpl>Heim</td>"));
            zeile(QStringLiteral("<td><P class=SpSpl>Gast</td>"));
            zeile(QStringLiteral("<td><P class=SpSpc>Ergebnis</td>"));
            zeile(QStringLiteral("</tr>"));
            zeile(QString());
        }
        zeile(HTMLDatenTrans ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor =\"%1\">").arg(farbe(HTMLDatenHG)));
        // The date is held as a number here, and 0 or less means none. It has to be converted
        // before DatumText can format it, and without a date the cell gets just a blank.
        zeile(f.datum > 0 ? QStringLiteral("<td><p class=SpDc>%1</td>")
                                .arg(DatumText(db::Table::dateOf(f.datum), m_o.Datum))
                          : QStringLiteral("<td>&nbsp</td>"));
        if (m_o.Anstoss) zeile(QStringLiteral("<td><p class=SpDc>%1</td>").arg(html(f.zeit)));
        zeile(QStringLiteral("<td><p class=SpDl>%1</td>").arg(html(m_w.vereinName(f.verein1))));
        zeile(QStringLiteral("<td><p class=SpDl>%1</td>").arg(html(m_w.vereinName(f.verein2))));
        // The last cell holds the match day the game belongs to, such as "7. Spieltag", so readers
        // can place it although it stands outside its day's table.
        zeile(QStringLiteral("<td><p class=SpDc>%1. Spieltag</td></tr>").arg(f.spieltag));
    }
    // Without a heading there was no block, so the blank row that would close it is left out too.
    if (!titel) return;
    zeile(HTMLDatenTrans ? QStringLiteral("<tr><td colspan=%1 ><p>&nbsp</p></td></tr>").arg(cols)
                         : QStringLiteral("<tr><td colspan=%1 bgcolor = %2><p>&nbsp</p></td></tr>")
                               .arg(cols, farbe(HTMLDatenHG)));
}

// The standings need 14 columns, which don't fit the outer grid. They are therefore a table of
// their own inside a single cell spanning all m_cols columns, and can only be written between
// SeitenAnfang and FussSchreiben.
void Seitenbau::TabelleSchreiben(int tag) {
    const QString cols = QString::number(m_cols);
    const QString pad = QString::number(int(HTMLZeilenHoehe));
    zeile(HTMLDatenTrans ? QStringLiteral("<tr><td colspan=%1>").arg(cols)
                         : QStringLiteral("<tr><td colspan=%1 bgcolor=%2>").arg(cols, farbe(HTMLDatenHG)));
    // In pixel mode the inner table repeats the outer width. In percent mode it takes 100% of its
    // cell, because a percentage refers to the surrounding cell: 80% applied twice would leave
    // only 64% of the page.
    if (pixelModus())
        zeile(QStringLiteral("<table align=center width=\"%1\" cellpadding=\"%2\" cellspacing=0 border=%3>")
                  .arg(QString::number(breite()), pad, border()));
    else
        zeile(QStringLiteral("<table align=center width=\"100%\" cellpadding=\"%1\" cellspacing=0 border=%2>")
                  .arg(pad, border()));
    zeile(QStringLiteral("<colgroup>"));
    zeile(QStringLiteral("  <col width=\"4%\"><col width=\"1%\"><col width=\"38%\"><col width=\"6%\"><col width=\"9%\">"
                         "<col width=\"6%\">"));
    zeile(QStringLiteral("  <col width=\"6%\"><col width=\"7%\"><col width=\"2%\"><col width=\"2%\"><col width=\"8%\">"
                         "<col width=\"7%\"><col width=\"2%\"><col width=\"2%\">"));
    zeile(QStringLiteral("</colgroup>"));

    db::Query q({{SpielplanVerz, QStringLiteral("Tabellen")}},
                QStringLiteral("SELECT * FROM Tabellen WHERE PlanID = ? AND Spieltag = ? ORDER BY Platz"),
                {m_w.PlanID, tag});
    q.open();
    // If there is no standing for the day, or the first row names no club, titles and rows are
    // skipped. The frame and the blank row below are written all the same, so the markup stays
    // balanced.
    if (!q.isEmpty() && q.asInt(QStringLiteral("Verein")) > 0) {
        if (HTMLTitel2Trans)
            zeile(QStringLiteral("<tr><td colspan=14><P class=TT>Tabelle</td></tr>"));
        else
            zeile(QStringLiteral("<tr><td colspan=14 bgcolor = \"%1\"><P class=TT>Tabelle  -  %2. Spieltag</td></tr>")
                      .arg(farbe(HTMLTabTitelHG), QString::number(tag)));
        zeile(HTMLSpalteTrans ? QStringLiteral("<tr valign=\"Top\" >")
                              : QStringLiteral("<tr valign=\"Top\" bgcolor=\"%1\">").arg(farbe(HTMLTabSpalteHG)));
        zeile(QStringLiteral("  <td><p class=TSpr>Platz</td>"));
        zeile(QStringLiteral("  <td><p class=TSpc>&nbsp</td>"));
        zeile(QStringLiteral("  <td><p class=TSpl>Verein</td>"));
        zeile(QStringLiteral("  <td><p class=TSpr>Spiele</td>"));
        zeile(QStringLiteral("  <td><p class=TSpr>Gew</td>"));
        zeile(QStringLiteral("  <td><p class=TSpr>Unent</td>"));
        zeile(QStringLiteral("  <td><p class=TSpr>Verl</td>"));
        zeile(QStringLiteral("  <td colspan=3><p class=TSpr>Tore</td>"));
        zeile(m_w.TorDifferenz ? QStringLiteral("  <td><p class=TSpr>Diff</td>")
                               : QStringLiteral("  <td><p class=TSpr>Quot</td>"));
        zeile(QStringLiteral("  <td colspan=3><p class=TSpr>Punkte</td>"));
        zeile(QStringLiteral("</tr>"));
        zeile(QString());

        const int A = m_w.Aufsteiger, R = m_w.Relegation, B = m_w.Absteiger, Q = m_w.RelegationAbstieg;
        const int V = m_w.Vereine;
        const QLocale de(QLocale::German, QLocale::Germany);
        for (q.first(); !q.eof(); q.next()) {
            const int platz = q.asInt(QStringLiteral("Platz"));
            const int verein = q.asInt(QStringLiteral("Verein"));
            enum Band { Keins, Auf, RelAuf, Ab, RelAb, Eigen } band = Keins;
            // The tests run in order and a later match replaces an earlier one. With V = 18, A =
            // 2, R = 1, B = 2 and Q = 1, places 1 and 2 become Auf, 3 RelAuf, 16 RelAb, and 17 and
            // 18 Ab. If the zones overlap in a small league, the lower zone wins.
            if (A > 0 && platz <= A) band = Auf;
            if (R > 0 && platz > A && platz <= A + R) band = RelAuf;
            if (B > 0 && platz > V - B) band = Ab;
            // The relegation places lie directly above the B bottom places, and they are only
            // marked if B is greater than 0; Q alone has no effect.
            if (B > 0 && platz > V - B - Q && platz <= V - B) band = RelAb;
            // Tested last, so the own club keeps its colours even on a promotion or relegation
            // place. verein is the number within the plan and must be turned into the Stamm number
            // for the comparison.
            if (StandardEigenerVerein > 0 && m_w.vereinStamm(verein) == StandardEigenerVerein) band = Eigen;
            // Both arrays are indexed with band, so their order must follow the enum exactly. A
            // new band needs an entry at the same position in each.
            static const char* const praefix[] = {"TD", "TAufD", "TRAufD", "TAbD", "TRAbD", "TEVD"};
            const int hg[] = {HTMLTabDatenHG, HTMLAufsteigerHG, HTMLRelegationHG, HTMLAbsteigerHG, HTMLRelegationAbHG,
                              HTMLEigenerHG};
            const QString p = QString::fromLatin1(praefix[band]);
            zeile(HTMLDatenTrans ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor=%1>").arg(farbe(hg[band])));
            auto zelle = [&](QChar a, const QString& inhalt) {
                zeile(QStringLiteral("<td><p class=%1%2>%3</td>").arg(p, QString(a), inhalt));
            };
            zelle(QLatin1Char('r'), QString::number(platz) + QLatin1Char('.'));
            const int vor = q.asInt(QStringLiteral("PlatzVor"));
            // On the first day there is no earlier place to compare with, and an unchanged place
            // gets no arrow either. A larger number is a worse place: from 3 to 5 shows down.gif.
            // The pictures are addressed relative to the page and have to lie in its folder.
            if (q.asInt(QStringLiteral("Spieltag")) < 2 || platz == vor)
                zeile(QStringLiteral("<td><p class=TDr>&nbsp</p></td>"));
            else
                zeile(QStringLiteral("<td><P><IMG SRC=\"%1\" ALIGN=CENTER BORDER=%2></P></td>")
                          .arg(platz > vor ? QStringLiteral("down.gif") : QStringLiteral("up.gif"), border()));
            zelle(QLatin1Char('l'), html(m_w.vereinName(verein)));
            // These five fields fill the columns from Spiele to the goals scored. The colon and
            // the goals against follow as separate cells, which makes three under the Tore title
            // with its colspan of 3.
            for (const char* f : {"GSpiele", "GGew", "GUnent", "GVerl", "GTore"})
                zelle(QLatin1Char('r'), QString::number(q.asInt(QString::fromLatin1(f))));
            zelle(QLatin1Char('c'), QStringLiteral(":"));
            const int tore = q.asInt(QStringLiteral("GTore")), gegen = q.asInt(QStringLiteral("GGegen"));
            zelle(QLatin1Char('r'), QString::number(gegen));
            // Which value appears must match the title Diff or Quot chosen above. The quotient has
            // two decimals and a German comma, so 1.5 becomes "1,50"; at 1000 or more, or -1000 or
            // less, the cell stays blank.
            if (m_w.TorDifferenz) {
                zelle(QLatin1Char('r'), QString::number(tore - gegen));
            } else {
                const double quot = q.asDouble(QStringLiteral("GTorquotient"));
                zelle(QLatin1Char('r'), quot < 1000 && quot > -1000 ? de.toString(quot, 'f', 2) : kNbsp);
            }
            // With three points for a win, the one total spans three columns. Otherwise plus
            // points, colon and minus points take a cell each, as in 20 : 8. Either way the row
            // fills all 14 columns.
            if (m_w.DreiPunkte) {
                zeile(QStringLiteral("<td colspan=3><p class=%1r>%2</td>").arg(p).arg(q.asInt(QStringLiteral("GPlus"))));
            } else {
                zelle(QLatin1Char('r'), QString::number(q.asInt(QStringLiteral("GPlus"))));
                zelle(QLatin1Char('c'), QStringLiteral(":"));
                zelle(QLatin1Char('r'), QString::number(q.asInt(QStringLiteral("GMinus"))));
            }
            zeile(QStringLiteral("</tr>"));
        }
    }
    zeile(HTMLDatenTrans ? QStringLiteral("<tr><td colspan=14><p>&nbsp</td></tr>")
                         : QStringLiteral("<tr><td colspan=14 bgcolor = %1><p class=SpDc>&nbsp</td></tr>")
                               .arg(farbe(HTMLDatenHG)));
    // Closes only the inner table. The outer cell around it has no end tag of its own; HTML ends
    // it implicitly at the next row, which is a further block or the footer.
    zeile(QStringLiteral("</table>"));
}

// Overwrites the column count from the constructor, and has to do so before the first row, because
// leerZeileTitel and FussSchreiben read it. Afterwards the object no longer fits the rows of a
// results page.
void Seitenbau::TorschuetzenSeite() {
    m_cols = m_o.Scorer ? 6 : 4;
    KopfSchreiben(QStringLiteral("Torschützenliste"));
    zeile(QString());
    zeile(bodyZeile());
    zeile(QString());
    zeile(tabellenZeile(border(), QStringLiteral(" STYLE=\"page-break-before: always\"")));
    zeile(QStringLiteral("<colgroup>"));
    zeile(m_o.Scorer ? QStringLiteral("<col width=\"6%\"><col width=\"30%\"><col width=\"30%\"><col width=\"10%\">"
                                      "<col width=\"10%\"><col width=\"14%\">")
                     : QStringLiteral("<col width=\"6%\"><col width=\"40%\"><col width=\"40%\"><col width=\"14%\">"));
    zeile(QStringLiteral("</colgroup>"));
    QString liste = m_o.Scorer ? QStringLiteral("Scorerliste  -  ") : QStringLiteral("Torschützenliste  -  ");
    if (m_o.EinVerein) liste += html(m_o.VereinText) + QStringLiteral("  -  ");
    liste += html(m_o.Name) + QStringLiteral("  -  Spielzeit  ") + html(m_o.Spielzeit);
    const QString cols = QString::number(m_cols);
    if (HTMLTitelTrans)
        zeile(QStringLiteral("<tr><td colspan=\"%1\"><P class=\"T\">%2</td></tr>").arg(cols, liste));
    else
        zeile(QStringLiteral("<tr><td colspan=%1 bgcolor = \"%2\"><P class=\"T\">%3</p></td></tr>")
                  .arg(cols, farbe(HTMLTitelHG), liste));
    zeile(leerZeileTitel());
    zeile(QString());
    zeile(kopfZeileStart());
    zeile(QStringLiteral("<td><P class=SpSpc>&nbsp</td>"));
    zeile(QStringLiteral("<td><P class=SpSpl>Spieler</td>"));
    zeile(QStringLiteral("<td><P class=SpSpl>Verein</td>"));
    if (m_o.Scorer) {
        zeile(QStringLiteral("<td><P class=SpSpr>Tore</td>"));
        zeile(QStringLiteral("<td><P class=SpSpr>Vorarbeit</td>"));
        zeile(QStringLiteral("<td><P class=SpSpr>Punkte&nbsp&nbsp&nbsp</td>"));
    } else {
        zeile(QStringLiteral("<td><P class=SpSpr>Tore&nbsp&nbsp&nbsp</td>"));
    }
    zeile(QStringLiteral("</tr>"));
    zeile(QString());

    // The register is read once per player, by the entry that names him: a player entered twice in
    // one competition's register (a change of club) must not count his goals twice.
    const QString register_ = QStringLiteral("(SELECT R.StammNr, R.Name, R.Vorname FROM StSpieler R JOIN (") +
                              registernamen::eintraegeSql(QStringLiteral("StSpieler")) +
                              QStringLiteral(") M ON R.LfdNr = M.Erste) D1");
    // The values are bound by position. The first PlanID belongs to the register subquery, which
    // comes before the WHERE clause in the text, and the second to D.PlanID.
    QVariantList werte{m_w.PlanID, m_w.PlanID};
    QString sql;
    // Appended after the plan condition in both queries, so its value must be the last one in the
    // list.
    const QString verein = m_o.EinVerein ? QStringLiteral(" AND D.VereinStaff = ?") : QString();
    if (m_o.Scorer) {
        // With weights 2 and 1, five goals and three assists give 13 points. COALESCE is needed
        // because a row counts as soon as one of the two values is above 0, while the other may be
        // NULL. Grouping includes the club, so a player who scored for two clubs gets a line for
        // each. The numbers at the end of the sort keep ties in a fixed order.
        sql = QStringLiteral("SELECT D.SpielerNr, D.VereinStaff, D1.Name, D1.Vorname, SUM(COALESCE(D.Tore, 0)) AS T, "
                             "SUM(COALESCE(D.Vorarbeit, 0)) AS V, "
                             "SUM(COALESCE(D.Tore, 0)) * ? + SUM(COALESCE(D.Vorarbeit, 0)) * ? AS Pkt FROM Bericht D, ") +
              register_ +
              QStringLiteral(" WHERE D.PlanID = ? AND D1.StammNr = D.SpielerNr AND (D.Vorarbeit > 0 OR D.Tore > 0)") +
              verein +
              QStringLiteral(" GROUP BY D.SpielerNr, D1.Name, D1.Vorname, D.VereinStaff ORDER BY Pkt DESC, T DESC, "
                             "D.SpielerNr, D.VereinStaff");
        // The two weights stand in the SELECT list, ahead of the subquery, so they must come
        // before both plan numbers.
        werte = {int(StandardPktTore), int(StandardPktVorarbeit), m_w.PlanID, m_w.PlanID};
    } else {
        // Needs no COALESCE, since the condition D.Tore > 0 already removes rows with NULL. Equal
        // totals are sorted by name here, whereas the scorer list puts more goals first.
        sql = QStringLiteral("SELECT D.SpielerNr, D.VereinStaff, D1.Name, D1.Vorname, SUM(D.Tore) AS T FROM Bericht D, ") +
              register_ + QStringLiteral(" WHERE D.PlanID = ? AND D1.StammNr = D.SpielerNr AND D.Tore > 0") + verein +
              QStringLiteral(" GROUP BY D.SpielerNr, D1.Name, D1.Vorname, D.VereinStaff ORDER BY T DESC, D1.Name, "
                             "D1.Vorname, D.SpielerNr, D.VereinStaff");
    }
    // VereinPos counts from 0 and the club numbers in the plan from 1, so the first entry stands
    // for club 1.
    if (m_o.EinVerein) werte << m_o.VereinPos + 1;
    db::Query q({{SpielplanVerz, QStringLiteral("Bericht")}, {SpielplanVerz, QStringLiteral("StSpieler")}}, sql, werte);
    q.open();
    int r = 0;
    for (q.first(); !q.eof(); q.next()) {
        // A running number and not a shared rank: two players with the same total still get, say,
        // 3. and 4.
        ++r;
        zeile(HTMLDatenTrans ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor=%1>").arg(farbe(HTMLDatenHG)));
        zeile(QStringLiteral("<td><p class=SpDr>%1.&nbsp&nbsp&nbsp</td>").arg(r));
        QString spieler = q.asString(QStringLiteral("Name"));
        const QString vorname = q.asString(QStringLiteral("Vorname"));
        // The comma is only added if there is a first name. The joined text then goes through
        // html() as a whole.
        if (!vorname.isEmpty()) spieler += QStringLiteral(", ") + vorname;
        zeile(QStringLiteral("<td><p class=SpDl>%1</td>").arg(html(spieler)));
        zeile(QStringLiteral("<td><p class=SpDl>%1</td>").arg(html(m_w.vereinName(q.asInt(QStringLiteral("VereinStaff"))))));
        if (m_o.Scorer) {
            zeile(QStringLiteral("<td><p class=SpDr>%1</td>").arg(q.asInt(QStringLiteral("T"))));
            zeile(QStringLiteral("<td><p class=SpDr>%1</td>").arg(q.asInt(QStringLiteral("V"))));
            zeile(QStringLiteral("<td><p class=SpDr>%1&nbsp&nbsp&nbsp</td>").arg(q.asInt(QStringLiteral("Pkt"))));
        } else {
            zeile(QStringLiteral("<td><p class=SpDr>%1&nbsp&nbsp&nbsp</td>").arg(q.asInt(QStringLiteral("T"))));
        }
        zeile(QStringLiteral("</tr>"));
    }
    // The page finishes itself, so the caller must not add another footer.
    zeile(leerZeileTitel());
    FussSchreiben();
}

} // namespace web
