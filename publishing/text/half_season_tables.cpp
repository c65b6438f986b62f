/*
 * Builds the standings of one half of a season as text. The stored counters are running totals up
 * to a match day, so the first half is read directly and the second half is the last played day
 * minus the middle day. The counters gather in an array indexed by club number, are ranked, go
 * into the scratch table "Temp" in that order and are read back from it to be formatted. The
 * scratch table outlives the call and stays until RundentabelleLoeschen removes it.
 */
#include "publishing/text/half_season_tables.h"

#include "core/competition/ranking.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"

namespace textmodul {
namespace {

// The columns are addressed by name in RundentabelleBlock, once when writing and once when
// formatting, so renaming one here needs the same change in both places.
db::TableDef scratchDef() {
    using T = db::FieldType;
    return {QStringLiteral("Temp"),
            {{QStringLiteral("VGName"), T::String, 30},
             {QStringLiteral("VGStaffNr"), T::Smallint, 0},
             {QStringLiteral("VGSpiele"), T::Smallint, 0},
             {QStringLiteral("VGGew"), T::Smallint, 0},
             {QStringLiteral("VGUnent"), T::Smallint, 0},
             {QStringLiteral("VGVerl"), T::Smallint, 0},
             {QStringLiteral("VGTore"), T::Smallint, 0},
             {QStringLiteral("VGGegen"), T::Smallint, 0},
             {QStringLiteral("VGDiff"), T::Smallint, 0},
             {QStringLiteral("VGQuot"), T::Float, 0},
             {QStringLiteral("VGPunkte"), T::Smallint, 0},
             {QStringLiteral("VGMinus"), T::Smallint, 0},
             {QStringLiteral("VGAK"), T::Boolean, 0}},
            {}};
}

db::TableRef scratch() { return {TempVerz, QStringLiteral("Temp")}; }

struct Stand {
    int Verein = 0;
    QString Name;
    bool AK = false;
    int Spiele = 0, Gew = 0, Unent = 0, Verl = 0, Tore = 0, Gegen = 0, Plus = 0, Minus = 0;
    double Quot = 0;
};

// Reads the overall counters, the columns with prefix "G", as they stood after the given match
// day. The inner join drops a stored row whose club is not in StVereine, and a day without stored
// rows gives an empty list.
QList<Stand> stand(int plan, int spieltag) {
    db::Query q({{SpielplanVerz, QStringLiteral("Tabellen")}, {SpielplanVerz, QStringLiteral("StVereine")}},
                QStringLiteral("SELECT t.*, s.Name AS Name, COALESCE(s.AusserKon, 0) AS AK FROM Tabellen t "
                               "JOIN StVereine s ON s.PlanID = t.PlanID AND s.StaffNr = t.Verein "
                               "WHERE t.PlanID = ? AND t.Spieltag = ?"),
                {plan, spieltag});
    q.open();
    QList<Stand> out;
    for (q.first(); !q.eof(); q.next()) {
        Stand s;
        s.Verein = q.asInt(QStringLiteral("Verein"));
        s.Name = q.asString(QStringLiteral("Name"));
        s.AK = q.asBool(QStringLiteral("AK"));
        s.Spiele = q.asInt(QStringLiteral("GSpiele"));
        s.Gew = q.asInt(QStringLiteral("GGew"));
        s.Unent = q.asInt(QStringLiteral("GUnent"));
        s.Verl = q.asInt(QStringLiteral("GVerl"));
        s.Tore = q.asInt(QStringLiteral("GTore"));
        s.Gegen = q.asInt(QStringLiteral("GGegen"));
        s.Plus = q.asInt(QStringLiteral("GPlus"));
        s.Minus = q.asInt(QStringLiteral("GMinus"));
        s.Quot = q.asDouble(QStringLiteral("GTorquotient"));
        out.append(s);
    }
    return out;
}

// Overwrites all counters of the record, so for the second half it has to run before abziehen,
// which works on what is stored here.
void setzen(TempTab& t, const Stand& s) {
    t.Name = s.Name;
    t.StaffNr = s.Verein;
    t.Spiele = s.Spiele;
    t.Gew = s.Gew;
    t.Unent = s.Unent;
    t.Verl = s.Verl;
    t.Tore = s.Tore;
    t.Gegen = s.Gegen;
    t.Diff = s.Tore - s.Gegen;
    t.Quot = s.Quot;
    t.Punkte = s.Plus;
    t.Minus = s.Minus;
    t.AK = s.AK;
}

// Takes the middle day's totals off the last day's. With 60:40 goals at the end and 25:20 at the
// middle, 35:20 remain and Diff goes from 20 to 15. The quotient cannot be subtracted and is
// worked out anew from the remaining goals, here 1.75.
void abziehen(TempTab& t, const Stand& s) {
    t.Spiele -= s.Spiele;
    t.Gew -= s.Gew;
    t.Unent -= s.Unent;
    t.Verl -= s.Verl;
    t.Tore -= s.Tore;
    t.Gegen -= s.Gegen;
    t.Punkte -= s.Plus;
    t.Minus -= s.Minus;
    t.Diff -= s.Tore - s.Gegen;
    t.AK = s.AK;
    const int T = t.Tore, G = t.Gegen;
    // Division by zero is avoided by values outside the printable range: 5:0 gives 5000 and 0:3
    // gives -3000, and Quotiententext shows blanks for both.
    if (G == 0 && T > 0)
        t.Quot = 1000.0L * T;
    else if (G > 0 && T == 0)
        t.Quot = -1000.0L * G;
    else if (G == 0 && T == 0)
        t.Quot = 0;
    else if (G > 0 && T > 0)
        t.Quot = static_cast<long double>(T) / G;
    // A negative remainder keeps the quotient of the last played day.
}

} // namespace

// The check lets this be called even when no table was ever built.
void RundentabelleLoeschen() {
    if (db::tableExists(TempVerz, QStringLiteral("Temp")))
        db::deleteTable(TempVerz, QStringLiteral("Temp"));
}

Block RundentabelleBlock(const TextStaffel& st, const Layout& lay, int spieltage, bool rueckrunde, bool kombi) {
    db::createTable(TempVerz, scratchDef());

    // Fresh records for every command, so no club carries the values of an earlier one.
    QVector<TempTab> rec(st.Namen.size());
    // Index 0 stays unused, as club numbers start at 1. Filling in name and number here keeps a
    // club without stored rows in the table, with zero counters.
    for (int i = 1; i < rec.size(); ++i) {
        rec[i].Name = st.Namen[i].Name;
        rec[i].StaffNr = st.Namen[i].StaffNr;
    }
    // A stored club number outside the array yields a null pointer, and the loops below then skip
    // that row.
    auto record = [&](int verein) -> TempTab* { return verein >= 1 && verein < rec.size() ? &rec[verein] : nullptr; };

    const int P = LetzterSpieltag(st.IDNr);
    // Integer division: 34 match days give 17, an odd 17 gives 8.
    const int H = spieltage / 2;
    if (rueckrunde) {
        // With H = 17 the second half begins once day 18 has been played. Up to then the caller
        // gets a block that holds a warning and no text pieces.
        if (P <= H) {
            Block b;
            b.warnung = QStringLiteral("Es wurden noch keine Rückrundenspiele ausgetragen !");
            b.caption = QStringLiteral("Rückrundentabelle");
            return b;
        }
        for (const Stand& s : stand(st.IDNr, P))
            if (TempTab* t = record(s.Verein))
                setzen(*t, s);
    }
    // In the second half P is already above H, so this is the middle day. In the first half it is
    // the last played day while that lies before the middle: P = 9 and H = 17 read day 9.
    const int C = qMin(P, H);
    for (const Stand& s : stand(st.IDNr, C))
        if (TempTab* t = record(s.Verein)) {
            if (rueckrunde)
                abziehen(*t, s);
            else
                setzen(*t, s);
        }

    // The scratch rows go in ranked; a complete tie keeps the order of the club numbers.
    QVector<Rangzeile> rang;
    // Entry k of this list belongs to rec[k + 1], because the unused record 0 is left out. The
    // ranking below returns positions in this list, hence the + 1 when it is turned back into a
    // record.
    for (int i = 1; i <= st.Vereine && i < rec.size(); ++i)
        rang.append({rec[i].AK, rec[i].Punkte, rec[i].Minus, rec[i].Tore, rec[i].Gegen});
    {
        // The inner scope ends the table object before the query below reads the same table.
        db::Table t(TempVerz, QStringLiteral("Temp"));
        t.open();
        for (int i : Rangfolge(rang, {!st.Dreipunkte, st.TorDifferenz})) {
            const TempTab& r = rec[i + 1];
            t.append();
            t.setString(QStringLiteral("VGName"), r.Name);
            t.setInt(QStringLiteral("VGStaffNr"), r.StaffNr);
            t.setInt(QStringLiteral("VGSpiele"), r.Spiele);
            t.setInt(QStringLiteral("VGGew"), r.Gew);
            t.setInt(QStringLiteral("VGUnent"), r.Unent);
            t.setInt(QStringLiteral("VGVerl"), r.Verl);
            t.setInt(QStringLiteral("VGTore"), r.Tore);
            t.setInt(QStringLiteral("VGGegen"), r.Gegen);
            t.setInt(QStringLiteral("VGDiff"), r.Diff);
            t.setDouble(QStringLiteral("VGQuot"), double(r.Quot));
            t.setInt(QStringLiteral("VGPunkte"), r.Punkte);
            t.setInt(QStringLiteral("VGMinus"), r.Minus);
            t.setBool(QStringLiteral("VGAK"), r.AK);
            t.post();
        }
        t.close();
    }

    // The place is not a column of the scratch table; it exists only as the order of insertion.
    // Sorting by rowid restores that order, and the loop counts the places from it.
    db::Query q({scratch()}, QStringLiteral("SELECT * FROM Temp ORDER BY rowid"));
    q.open();
    if (q.isEmpty()) {
        Block b;
        b.warnung = QStringLiteral("Keine Tabelle gefunden !");
        b.caption = QStringLiteral("Tabelle einfügen");
        return b;
    }
    const int L = lay.opt.L();
    QString text;
    int platz = 0;
    for (q.first(); !q.eof(); q.next()) {
        const int tore = q.asInt(QStringLiteral("VGTore")), gegen = q.asInt(QStringLiteral("VGGegen"));
        QString s = RechtsAusrichten(2, ++platz) + QStringLiteral(". ");
        s += LinksAusrichten(L, q.asString(QStringLiteral("VGName"))) + QStringLiteral("  ") + lay.breiten.TabLuecke;
        s += RechtsAusrichten(2, q.asInt(QStringLiteral("VGSpiele"))) + QStringLiteral("  ");
        if (lay.opt.GUV)
            s += RechtsAusrichten(2, q.asInt(QStringLiteral("VGGew"))) + QLatin1Char(' ') +
                 RechtsAusrichten(2, q.asInt(QStringLiteral("VGUnent"))) + QLatin1Char(' ') +
                 RechtsAusrichten(2, q.asInt(QStringLiteral("VGVerl"))) + QStringLiteral("   ");
        s += RechtsAusrichten(4, tore) + QStringLiteral(" :") + RechtsAusrichten(3, gegen) + QStringLiteral("   ");
        // The league's setting decides between a goal difference and a quotient; with the
        // quotient, the column comes ready padded from Quotiententext.
        if (lay.opt.TorDifferenz)
            s += st.TorDifferenz ? RechtsAusrichten(4, tore - gegen) + QStringLiteral("  ")
                                 : Quotiententext(q.asDouble(QStringLiteral("VGQuot")));
        s += RechtsAusrichten(4, q.asInt(QStringLiteral("VGPunkte")));
        // Minus points are printed only without the three-point rule, for example "  24:  8".
        if (!st.Dreipunkte)
            s += QStringLiteral(":") + RechtsAusrichten(3, q.asInt(QStringLiteral("VGMinus")));
        if (q.asBool(QStringLiteral("VGAK")))
            s += QStringLiteral(" AK");
        text += s + QLatin1Char('\n');
    }
    Block b;
    if (!kombi)
        b.stuecke.append({Textart::Kopf, (rueckrunde ? QStringLiteral("Rückrundentabelle") : QStringLiteral("Vorrundentabelle")) +
                                             QStringLiteral("\n\r")});
    b.stuecke.append({Textart::Zeilen, text + QStringLiteral("\n\r")});
    return b;
}

} // namespace textmodul
