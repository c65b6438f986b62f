/*
 * Turns the stored match days, games and standings of a league into fixed-width text, returned as
 * blocks of heading and line pieces. The builders query by plan number and match day and add the
 * columns switched on in the layout options, with padding keeping the rows aligned. Where no
 * standings are stored, the block carries a warning in place of text. FolgetagBefehl strings
 * several builders together and passes their blocks to a callback, setting the global mode flags
 * on the way. Ergebnistext and Quotiententext are the shared formatters for scores and goal
 * quotients.
 */
#include "publishing/text/text_blocks.h"

#include "core/competition/due_games.h"
#include "core/competition/game_row.h"
#include "core/competition/ranking.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"

#include <QLocale>

#include <algorithm>

namespace textmodul {
namespace {

const QString LF = QStringLiteral("\n");
// Line feed comes first and carriage return second, the reverse of the usual pair. The half-season
// tables write the same sequence out literally, so a change here has to be made there too.
const QString LFCR = QStringLiteral("\n\r");

db::TableRef spielplan() { return {SpielplanVerz, QStringLiteral("Spielplan")}; }
db::TableRef termine() { return {SpielplanVerz, QStringLiteral("Termine")}; }
db::TableRef tabellen() { return {SpielplanVerz, QStringLiteral("Tabellen")}; }
db::TableRef stv() { return {SpielplanVerz, QStringLiteral("StVereine")}; }
db::TableRef planTab() { return {SpielplanVerz, QStringLiteral("PlanID")}; }
db::TableRef schiri() { return {StammVerz, QStringLiteral("Schiri")}; }

QString r(int w, const QString& s) { return RechtsAusrichten(w, s); }
QString r(int w, qint64 n) { return RechtsAusrichten(w, n); }
QString l(int w, const QString& s) { return LinksAusrichten(w, s); }

// Shared answer of the overall, home and away tables when the match day has no stored rows. It has
// no text pieces, only the warning and its caption.
Block keineTabelle() {
    Block b;
    b.warnung = QStringLiteral("Keine Tabelle gefunden !");
    b.caption = QStringLiteral("Tabelle einfügen");
    return b;
}

QString tagMitDatum(const SpieltagEintrag& e) {
    QString s = QString::number(e.Spieltag) + QStringLiteral(". Spieltag");
    if (!e.Datum.isEmpty())
        s += QStringLiteral(", ") + e.Datum;
    return s;
}

// The date and kick-off columns of a game row.
QString datumZeit(const Layout& lay, const db::Query& q) {
    QString s;
    if (lay.opt.Datum) {
        // A game without a fixed date gets 12 blanks, the 10 characters of the date plus the 2
        // that follow it, so the club names stay in their column.
        if (q.asDouble(QStringLiteral("DatumAngesetzt")) > 0)
            s += q.asDate(QStringLiteral("DatumAngesetzt")).toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("  ");
        else
            s += QString(12, QLatin1Char(' '));
    }
    if (lay.opt.Anstoss)
        s += r(6, q.asString(QStringLiteral("Zeit"))) + QStringLiteral("  ");
    return s;
}

// In a cup plan (type 'P') a club number of 0 or less means the side is still undecided. The text
// then names the game whose winner moves up, such as "Sieger Spiel 12" for pokal = 12, or is empty
// when there is no such game.
QString seite(const TextStaffel& st, int verein, int pokal) {
    if (st.PlanTyp == QLatin1Char('P') && verein <= 0)
        return pokal > 0 ? QStringLiteral("Sieger Spiel ") + QString::number(pokal) : QString();
    return st.name(verein);
}

// Gives two blanks, the surname and, if there is a first name, a comma with its initial. A
// negative number stands for no referee and costs no query; a number that is not in the referee
// table also gives an empty text. The lookup runs once per game row.
QString schiriText(int nr) {
    if (nr < 0)
        return QString();
    db::Query q({schiri()}, QStringLiteral("SELECT SRName, SRVorname FROM Schiri WHERE SRLfdNr = ?"), {nr});
    q.open();
    if (q.isEmpty())
        return QString();
    QString s = QStringLiteral("  ") + q.asString(QStringLiteral("SRName"));
    const QString vorname = q.asString(QStringLiteral("SRVorname"));
    if (!vorname.isEmpty())
        s += QStringLiteral(", ") + vorname.left(1) + QLatin1Char('.');
    return s;
}

// One row of a standings table; the counters by prefix ("G", "H", "A").
struct TabZeile {
    QString Name;
    int Platz = 0, PlatzVor = 0;
    int Spiele = 0, Gew = 0, Unent = 0, Verl = 0, Tore = 0, Gegen = 0, Plus = 0, Minus = 0;
    double Quot = 0;
    bool AK = false;
};

// The prefix picks the set of counters by building the column name: "G" + "Spiele" reads GSpiele,
// "H" and "A" read the home and away columns. Clubs out of competition sort to the end and the
// others by the stored Platz, a null AusserKon counting as not set. Platz and PlatzVor carry no
// prefix, so they are the same whichever set is read.
QList<TabZeile> tabellenZeilen(const TextStaffel& st, int spieltag, const QString& p) {
    db::Query q({tabellen(), stv()},
                QStringLiteral("SELECT t.*, s.Name AS Name, COALESCE(s.AusserKon, 0) AS AK FROM Tabellen t "
                               "JOIN StVereine s ON s.PlanID = t.PlanID AND s.StaffNr = t.Verein "
                               "WHERE t.PlanID = ? AND t.Spieltag = ? ORDER BY COALESCE(s.AusserKon, 0), t.Platz"),
                {st.IDNr, spieltag});
    q.open();
    QList<TabZeile> out;
    for (q.first(); !q.eof(); q.next()) {
        TabZeile z;
        z.Name = q.asString(QStringLiteral("Name"));
        z.Platz = q.asInt(QStringLiteral("Platz"));
        z.PlatzVor = q.asInt(QStringLiteral("PlatzVor"));
        z.Spiele = q.asInt(p + QStringLiteral("Spiele"));
        z.Gew = q.asInt(p + QStringLiteral("Gew"));
        z.Unent = q.asInt(p + QStringLiteral("Unent"));
        z.Verl = q.asInt(p + QStringLiteral("Verl"));
        z.Tore = q.asInt(p + QStringLiteral("Tore"));
        z.Gegen = q.asInt(p + QStringLiteral("Gegen"));
        z.Plus = q.asInt(p + QStringLiteral("Plus"));
        z.Minus = q.asInt(p + QStringLiteral("Minus"));
        z.Quot = q.asDouble(p + QStringLiteral("Torquotient"));
        z.AK = q.asBool(QStringLiteral("AK"));
        out.append(z);
    }
    return out;
}

// Whether the competition's row says three points; the overall table reads it with its rows.
bool dreipunkte(const TextStaffel& st) {
    db::Query q({planTab()}, QStringLiteral("SELECT Dreipunkte FROM PlanID WHERE IDNr = ?"), {st.IDNr});
    q.open();
    // A competition without a row in PlanID falls back on the setting the caller passed in.
    return q.isEmpty() ? st.Dreipunkte : q.asBool(QStringLiteral("Dreipunkte"));
}

} // namespace

// The two numbers can encode a state as well as goals, so Spielstand interprets them. A pair with
// two sides to show is printed first; an open game becomes seven blanks; what is left shows its
// short mark after two blanks, or nothing if it counts as decided.
QString Ergebnistext(int t1, int t2) {
    const Spielstand st{t1, t2};
    // A score and a decision without one share the columns: "  2 :  1", "  X :  0".
    const QPair<QString, QString> seiten = st.seiten();
    if (!seiten.first.isEmpty()) return r(3, seiten.first) + QStringLiteral(" :") + r(3, seiten.second);
    if (st.offen()) return QString(7, QLatin1Char(' '));
    const QString k = st.gewertet() ? QString() : st.kennung();
    return k.isEmpty() ? QString() : QStringLiteral("  ") + k;
}

QString Quotiententext(double q) {
    // Values from 1000 upwards or -1000 downwards mark a side without goals against or without
    // goals, as the half-season subtraction sets them, and show as blanks. Others are printed with
    // a decimal comma whatever the system's locale: 1.75 becomes "   1,75".
    if (q > -1000 && q < 1000)
        return r(7, QLocale(QLocale::German, QLocale::Germany).toString(q, 'f', 2));
    return QString(7, QLatin1Char(' '));
}

Block SpieltagBlock(const TextStaffel& st, const Layout& lay, const SpieltagEintrag& e, bool ergebnisse) {
    // Only the first row by LfdNr is used, for the heading and for the clubs without a game. If it
    // is missing or its name is empty, the heading falls back to a text like "5. Spieltag".
    db::Query t({termine()},
                QStringLiteral("SELECT Bezeichnung, spielfrei FROM Termine WHERE PlanID = ? AND Spieltag = ? ORDER BY LfdNr"),
                {st.IDNr, e.Spieltag});
    t.open();
    QString kopf = t.isEmpty() ? QString() : t.asString(QStringLiteral("Bezeichnung"));
    const QString spielfrei = t.isEmpty() ? QString() : t.asString(QStringLiteral("spielfrei"));
    if (kopf.isEmpty())
        kopf = QString::number(e.Spieltag) + QStringLiteral(". Spieltag");
    if (!e.Datum.isEmpty())
        kopf += QStringLiteral(", ") + e.Datum;
    kopf += LFCR;

    // The width of the game number comes from the highest number in the whole plan and not from
    // this day, so blocks of different days line up: 306 gives three places. Without games MAX is
    // null and the width is 0.
    db::Query m({spielplan()}, QStringLiteral("SELECT MAX(SpielNr) AS M FROM Spielplan WHERE PlanID = ?"), {st.IDNr});
    m.open();
    const int w = m.isEmpty() || m.isNull(QStringLiteral("M")) ? 0 : int(QString::number(m.asInt(QStringLiteral("M"))).size());

    db::Query q({spielplan()},
                QStringLiteral("SELECT * FROM Spielplan WHERE PlanID = ? AND Spieltag = ? ORDER BY SpielNr"),
                {st.IDNr, e.Spieltag});
    q.open();
    QString zeilen;
    const int L = lay.opt.L();
    for (q.first(); !q.eof(); q.next()) {
        QString z;
        if (lay.opt.SpielNr)
            z += r(w, q.asInt(QStringLiteral("SpielNr"))) + QStringLiteral("  ");
        z += datumZeit(lay, q);
        z += l(L, seite(st, q.asInt(QStringLiteral("Verein1")), q.asInt(QStringLiteral("PokalHeim")))) +
             QStringLiteral(" - ") +
             l(L, seite(st, q.asInt(QStringLiteral("Verein2")), q.asInt(QStringLiteral("PokalAusw")))) +
             QStringLiteral("    ");
        if (ergebnisse) {
            // The score is added only on request, since FolgetagBefehl prints the coming match day
            // with this same function and has no results to show for it.
            const Spielstand stand = Spielstand::lesen(q);
            z += lay.breiten.ErgLuecke + Ergebnistext(stand.ToreV1, stand.ToreV2);
        }
        // A null referee is passed on as -1, which schiriText answers with an empty text.
        if (lay.opt.Schiri)
            z += schiriText(q.isNull(QStringLiteral("SchiriNr")) ? -1 : q.asInt(QStringLiteral("SchiriNr")));
        zeilen += z + LF;
    }
    if (!spielfrei.isEmpty())
        zeilen += QStringLiteral("spielfrei: ") + spielfrei + LF;
    zeilen += LFCR;
    Block b;
    b.stuecke = {{Textart::Kopf, kopf}, {Textart::Zeilen, zeilen}};
    return b;
}

// The overall table is not ranked here: order and place are taken as stored for the match day. The
// home and away tables have to work out both themselves.
Block TabellenBlock(const TextStaffel& st, const Layout& lay, const SpieltagEintrag& e, bool kombi) {
    const QList<TabZeile> zeilen = tabellenZeilen(st, e.Spieltag, QStringLiteral("G"));
    if (zeilen.isEmpty())
        return keineTabelle();
    // Read once ahead of the loop, so the query does not run for every club.
    const bool drei = dreipunkte(st);
    const int L = lay.opt.L();
    QString text;
    for (const TabZeile& z : zeilen) {
        QString s = r(2, z.Platz) + QStringLiteral(". ");
        // The place on the previous day stands in brackets, padded to two digits: "( 3.) ".
        if (lay.opt.PlatzVor)
            s += QStringLiteral("(") + r(2, z.PlatzVor) + QStringLiteral(".) ");
        s += l(L, z.Name) + QStringLiteral("  ") + lay.breiten.TabLuecke;
        s += r(2, z.Spiele) + QStringLiteral("  ");
        if (lay.opt.GUV)
            s += r(2, z.Gew) + QLatin1Char(' ') + r(2, z.Unent) + QLatin1Char(' ') + r(2, z.Verl) + QStringLiteral("   ");
        s += r(4, z.Tore) + QStringLiteral(" :") + r(3, z.Gegen) + QStringLiteral("   ");
        if (lay.opt.TorDifferenz)
            s += st.TorDifferenz ? r(4, z.Tore - z.Gegen) + QStringLiteral("  ") : Quotiententext(z.Quot);
        s += r(4, z.Plus);
        if (!drei)
            s += QStringLiteral(" :") + r(3, z.Minus);
        if (z.AK)
            s += QStringLiteral(" AK");
        text += s + LF;
    }
    Block b;
    // In a combined output the match day block printed before this one already carries the day as
    // its heading.
    if (!kombi)
        b.stuecke.append({Textart::Kopf, tagMitDatum(e) + LFCR});
    b.stuecke.append({Textart::Zeilen, text + LFCR});
    return b;
}

Block HeimAuswaertsBlock(const TextStaffel& st, const Layout& lay, const SpieltagEintrag& e, bool auswaerts) {
    QList<TabZeile> zeilen = tabellenZeilen(st, e.Spieltag, auswaerts ? QStringLiteral("A") : QStringLiteral("H"));
    if (zeilen.isEmpty())
        return keineTabelle();
    const bool drei = st.Dreipunkte;
    const bool diff = st.TorDifferenz;
    {
        // The rows arrive in the order of the overall table, which says nothing about home or away
        // games alone. They are therefore ranked again by the counters of the chosen prefix.
        QVector<Rangzeile> rang;
        for (const TabZeile& z : zeilen)
            rang.append({z.AK, z.Plus, z.Minus, z.Tore, z.Gegen});
        QList<TabZeile> sortiert;
        // The ranking returns positions in the old list: 2, 0, 1 puts the third row on top.
        for (int i : Rangfolge(rang, {!st.Dreipunkte, st.TorDifferenz}))
            sortiert.append(zeilen[i]);
        zeilen = sortiert;
    }
    const int L = lay.opt.L();
    QString text;
    int platz = 0;
    for (const TabZeile& z : zeilen) {
        // The place is counted from the new order; z.Platz still holds the overall place and must
        // not be printed here.
        QString s = r(2, ++platz) + QStringLiteral(". ");
        s += l(L, z.Name) + QStringLiteral("  ") + lay.breiten.TabLuecke;
        s += r(2, z.Spiele) + QStringLiteral("  ");
        if (lay.opt.GUV)
            s += r(2, z.Gew) + QLatin1Char(' ') + r(2, z.Unent) + QLatin1Char(' ') + r(2, z.Verl) + QStringLiteral("   ");
        s += r(4, z.Tore) + QStringLiteral(":") + r(3, z.Gegen) + QStringLiteral("   ");
        if (lay.opt.TorDifferenz)
            s += diff ? r(4, z.Tore - z.Gegen) + QStringLiteral("  ") : Quotiententext(z.Quot);
        s += r(4, z.Plus);
        if (!drei)
            s += QStringLiteral(":") + r(3, z.Minus);
        if (z.AK)
            s += QStringLiteral(" AK");
        text += s + LF;
    }
    Block b;
    b.stuecke = {{Textart::Kopf, (auswaerts ? QStringLiteral("Auswärtstabelle - ") : QStringLiteral("Heimtabelle - ")) +
                                     tagMitDatum(e) + LFCR},
                 {Textart::Zeilen, text + LFCR}};
    return b;
}

Stuecke VerlegteSpiele(const TextStaffel& st, const Layout& lay, const SpieltagEintrag& e1,
                       const SpieltagEintrag& e2) {
    Stuecke out;
    // Both dates are needed as the limits of the period, so without either of them there is
    // nothing to select.
    if (!e1.datum.isValid() || !e2.datum.isValid())
        return out;
    // The games fixed anew and now due on the first of the two days, its own among them, played
    // after its date and before the second's; a postponed game still dated on its day is not
    // moved.
    const double d1 = db::Table::dayNumber(e1.datum), d2 = db::Table::dayNumber(e2.datum);
    QString platzhalter;
    QVariantList werte{st.IDNr};
    for (const faellig::Spiel& f : faellig::SpieleDerTage(st.IDNr, e1.Spieltag, e1.Spieltag)) {
        // Both limits are excluded: between day numbers 100 and 107, a game dated 100 or 107 is
        // left out and one dated 103 is taken.
        if (!f.neuAngesetzt || f.datum <= d1 || f.datum >= d2) continue;
        // One placeholder is added for each value, so three games give "?, ?, ?". The plan number
        // was put into the list first because its placeholder comes first in the statement.
        platzhalter += platzhalter.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        werte << f.zaehler;
    }
    if (platzhalter.isEmpty()) return out;
    // Both joins are inner ones, so a game with a side that has no row in StVereine does not
    // appear.
    db::Query q({spielplan(), stv()},
                QStringLiteral("SELECT s.*, a.Name AS Heim, b.Name AS Gast FROM Spielplan s "
                               "JOIN StVereine a ON a.PlanID = s.PlanID AND a.StaffNr = s.Verein1 "
                               "JOIN StVereine b ON b.PlanID = s.PlanID AND b.StaffNr = s.Verein2 "
                               "WHERE s.PlanID = ? AND s.Zaehler IN (") +
                    platzhalter + QStringLiteral(") ORDER BY s.SpielNr"),
                werte);
    q.open();
    const int L = lay.opt.L();
    for (q.first(); !q.eof(); q.next()) {
        // From here to the end of the loop st is the score of this game and hides the league
        // parameter of the same name.
        const Spielstand st = Spielstand::lesen(q);
        const QString tag = QString::number(q.asInt(QStringLiteral("Spieltag"))) + QStringLiteral(". Spieltag") + LF;
        // The heading names the match day the game originally belongs to, and its wording depends
        // on whether the game was moved or had been called off. In any other state it consists of
        // the line feed alone.
        QString kopf;
        if (st.verlegt())
            kopf = QStringLiteral("verlegtes Spiel vom ") + tag;
        else if (st.ausgefallen())
            kopf = QStringLiteral("Nachholspiel vom ") + tag;
        out.append({Textart::Kopf, kopf + LF});
        QString z;
        if (lay.opt.SpielNr)
            z += r(6, q.asInt(QStringLiteral("SpielNr"))) + QStringLiteral("  ");
        z += datumZeit(lay, q);
        z += l(L, q.asString(QStringLiteral("Heim"))) + QStringLiteral(" - ") + l(L, q.asString(QStringLiteral("Gast"))) +
             QStringLiteral("    ");
        out.append({Textart::Zeilen, z + LFCR + LFCR});
    }
    return out;
}

// Puts out the results and table of the marked match day, then the games moved into the days
// before the next one, then the next day's fixtures without scores. The callback gets each block
// as soon as it is built, including a warning when the table is missing, after which the command
// carries on.
void FolgetagBefehl(const TextStaffel& st, const Layout& lay, const QList<SpieltagEintrag>& eintraege,
                    const QList<int>& markiert, int spieltage, const std::function<void(const Block&)>& ausgabe) {
    if (markiert.size() != 1) {
        Block b;
        b.warnung = QStringLiteral("Markieren Sie EINEN Spieltag !");
        b.caption = QStringLiteral("Textmodul");
        ausgabe(b);
        return;
    }
    const int i = markiert.first();
    // An index outside the list ends the command without calling the callback.
    if (i < 0 || i >= eintraege.size())
        return;
    // Both flags are globals and keep their values after the return: KombiModus stays true, and
    // ErgebnisModus is false only if the next day's fixtures were put out.
    ErgebnisModus = true;
    KombiModus = true;
    ausgabe(SpieltagBlock(st, lay, eintraege[i], true));
    ausgabe(TabellenBlock(st, lay, eintraege[i], true));
    // The last entry has no following match day: nothing past the list is read.
    const bool folgetag = i + 1 < eintraege.size();
    if (folgetag) {
        Block verlegt;
        verlegt.stuecke = VerlegteSpiele(st, lay, eintraege[i], eintraege[i + 1]);
        // No moved games means no block at all, so the callback never receives an empty one.
        if (!verlegt.stuecke.isEmpty())
            ausgabe(verlegt);
    }
    // The next entry has to exist in the list and also lie within the window's number of match
    // days. With 34 days, i = 32 still prints the entry at index 33, while i = 33 prints nothing
    // further.
    if (folgetag && i + 1 < spieltage) {
        ErgebnisModus = false;
        ausgabe(SpieltagBlock(st, lay, eintraege[i + 1], false));
    }
}

} // namespace textmodul
