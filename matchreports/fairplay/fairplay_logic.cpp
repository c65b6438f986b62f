/*
 * Counts cards, time penalties and goals from the match report table and sorts, filters and prints
 * the resulting rows. VereineZaehlen and SpielerZaehlen each run one grouped query; Ordnen or
 * SpielerAuswahl then bring the rows into the order of a category. Drucken writes the rows it is
 * given to the scratch table and points the report at it, so the writing has to come before the
 * report runs. Club names come from the global AktVereinListe, indexed by club position from 1.
 * Points are not stored in a row but computed from the global weights on each request.
 */
#include "matchreports/fairplay/fairplay_logic.h"

#include "core/print_open.h"
#include "core/competition/register_names.h"
#include "core/globals.h"
#include "platform/db/new_rows.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/report/report.h"
#include "platform/text/file_names.h"
#include "platform/ui/cursor.h"
#include "platform/ui/prompt.h"

#include <algorithm>

namespace fairplay {

namespace {
// A function, not a constant, so that SpielplanVerz is read at each query and a changed directory
// takes effect.
db::TableRef bericht() {
    return {SpielplanVerz, QStringLiteral("Bericht")};
}
db::TableRef stSpieler() {
    return {SpielplanVerz, QStringLiteral("StSpieler")};
}
const QString kTemp = QStringLiteral("Temp.DB");
} // namespace

// With weights of 1 for gelb and 5 for rot, for example, two gelb and one rot give 2 * 1 + 1 * 5 =
// 7.
int Punkte(int gelb, int gelbRot, int rot, int zeit) {
    return gelb * StandardFairplayGelb + gelbRot * StandardFairplayGR + rot * StandardFairplayRot +
           zeit * StandardFairplayZeit;
}

// The one place that ties a category to its number; sorting, filtering, the grid's value column
// and the print all go through it.
int Zeile::wert(Kategorie k) const {
    switch (k) {
    case Kategorie::Gelb:
        return gelb;
    case Kategorie::GelbRot:
        return gelbRot;
    case Kategorie::Rot:
        return rot;
    case Kategorie::Zeit:
        return zeit;
    case Kategorie::Punkte:
        return punkte();
    case Kategorie::Tore:
        return tore;
    }
    // Reached only with a value outside the enumeration, as each category returns above.
    return 0;
}

// As plain text "7" would sort after "12"; as "100007" and "100012" they stand in the right order.
// This holds for values from 0 to 899999, where the key has six digits. The sum is formed in 64
// bits so that a large int cannot overflow.
QString SortSchluessel(int wert) {
    return QString::number(qint64(wert) + 100000);
}

// Creates a zero row for each club position first and fills in the counts afterwards, so a club
// without any report still appears. Goals are not queried here, so tore stays 0.
QVector<Zeile> VereineZaehlen(int planId) {
    QVector<Zeile> out;
    for (int i = 1; i <= AktVereine; ++i) {
        Zeile z;
        z.vereinStaff = i;
        z.verein = i < AktVereinListe.size() ? AktVereinListe[i].Name : QString();
        out.append(z);
    }
    // A report row with several marks counts once in each of their sums; a NULL mark falls into
    // the ELSE branch and counts 0.
    db::Query q({bericht()},
                QStringLiteral("SELECT VereinStaff, "
                               "SUM(CASE WHEN Gelb THEN 1 ELSE 0 END) AS AnzGelb, "
                               "SUM(CASE WHEN GelbRot THEN 1 ELSE 0 END) AS AnzGR, "
                               "SUM(CASE WHEN Rot THEN 1 ELSE 0 END) AS AnzRot, "
                               "SUM(CASE WHEN Zeit THEN 1 ELSE 0 END) AS AnzZeit "
                               "FROM Bericht WHERE PlanID = ? GROUP BY VereinStaff"),
                {planId});
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const int v = q.asInt(QStringLiteral("VereinStaff"));
        if (v <= 0 || v > out.size()) continue;
        // Position 1 lies at index 0, which holds because the loop above appended the positions in
        // order without gaps.
        Zeile& z = out[v - 1];
        z.gelb = q.asInt(QStringLiteral("AnzGelb"));
        z.gelbRot = q.asInt(QStringLiteral("AnzGR"));
        z.rot = q.asInt(QStringLiteral("AnzRot"));
        z.zeit = q.asInt(QStringLiteral("AnzZeit"));
    }
    return out;
}

// The inner query sums the reports per player and club before the register is joined, so the join
// has finished sums to name and cannot inflate them. A player who played for two clubs gets two
// rows. The inner joins drop a player number that has no register entry.
QVector<Zeile> SpielerZaehlen(int planId, int vereinStaff) {
    // Each report row counts once; the name comes from the register entry that names the player.
    QString sql = QStringLiteral("SELECT B.SpielerNr AS SpielerNr, B.VereinStaff AS VereinStaff, R.Name AS "
                                 "Name, R.Vorname AS Vorname, "
                                 "B.AnzGelb AS AnzGelb, B.AnzGR AS AnzGR, B.AnzRot AS AnzRot, B.AnzZeit AS "
                                 "AnzZeit, B.AnzTore AS AnzTore "
                                 "FROM (SELECT D.SpielerNr AS SpielerNr, D.VereinStaff AS VereinStaff, "
                                 "SUM(CASE WHEN D.Gelb THEN 1 ELSE 0 END) AS AnzGelb, "
                                 "SUM(CASE WHEN D.GelbRot THEN 1 ELSE 0 END) AS AnzGR, "
                                 "SUM(CASE WHEN D.Rot THEN 1 ELSE 0 END) AS AnzRot, "
                                 "SUM(CASE WHEN D.Zeit THEN 1 ELSE 0 END) AS AnzZeit, "
                                 "SUM(COALESCE(D.Tore, 0)) AS AnzTore "
                                 "FROM Bericht D WHERE D.PlanID = ? AND D.VereinStaff > 0 ");
    QVariantList params{planId};
    if (vereinStaff > 0) {
        sql += QStringLiteral("AND D.VereinStaff = ? ");
        params << vereinStaff;
    }
    sql += QStringLiteral("AND (D.Gelb OR D.GelbRot OR D.Rot OR D.Zeit OR D.Tore > 0) "
                          "GROUP BY D.SpielerNr, D.VereinStaff) B JOIN (") +
           registernamen::eintraegeSql(QStringLiteral("StSpieler")) +
           QStringLiteral(") M ON M.StammNr = B.SpielerNr "
                          "JOIN StSpieler R ON R.LfdNr = M.Erste "
                          "ORDER BY R.Name, R.Vorname, B.VereinStaff");
    // Placeholders are filled by position: the plan, the club if one was asked for, then the plan
    // again for the register part. The order of these appends must follow the order of the SQL
    // pieces.
    params << planId;
    db::Query q({bericht(), stSpieler(), stSpieler()}, sql, params);
    q.open();
    QVector<Zeile> out;
    for (q.first(); !q.eof(); q.next()) {
        Zeile z;
        z.spielerNr = q.asInt(QStringLiteral("SpielerNr"));
        z.vereinStaff = q.asInt(QStringLiteral("VereinStaff"));
        const QString name = q.asString(QStringLiteral("Name"));
        const QString vorname = q.asString(QStringLiteral("Vorname"));
        z.spieler = vorname.isEmpty() ? name : name + QStringLiteral(", ") + vorname;
        z.verein = z.vereinStaff > 0 && z.vereinStaff < AktVereinListe.size()
                       ? AktVereinListe[z.vereinStaff].Name
                       : QString();
        z.gelb = q.asInt(QStringLiteral("AnzGelb"));
        z.gelbRot = q.asInt(QStringLiteral("AnzGR"));
        z.rot = q.asInt(QStringLiteral("AnzRot"));
        z.zeit = q.asInt(QStringLiteral("AnzZeit"));
        z.tore = q.asInt(QStringLiteral("AnzTore"));
        if (z.gelb > 0 || z.gelbRot > 0 || z.rot > 0 || z.zeit > 0 || z.tore > 0) out.append(z);
    }
    return out;
}

// Equal values keep their incoming order in both directions: clubs by position, players by name.
// Values 2, 5, 2 sorted descending give 5, 2, 2 with the former first row still ahead of the
// third. The comparison must stay strict, as std::stable_sort requires.
void Ordnen(QVector<Zeile>& zeilen, Kategorie k, bool absteigend) {
    std::stable_sort(zeilen.begin(), zeilen.end(), [k, absteigend](const Zeile& a, const Zeile& b) {
        const QString x = SortSchluessel(a.wert(k)), y = SortSchluessel(b.wert(k));
        return absteigend ? x > y : x < y;
    });
}

QVector<Zeile> SpielerAuswahl(const QVector<Zeile>& alle, Kategorie k, bool absteigend) {
    QVector<Zeile> out;
    for (const Zeile& z : alle)
        if (z.wert(k) != 0) out.append(z);
    Ordnen(out, k, absteigend);
    return out;
}

void TempLoeschen() {
    if (db::tableExists(TempVerz, kTemp)) db::deleteTable(TempVerz, kTemp);
}

// Removes the old table first, because the new one is created from scratch under the same name.
// All columns are text, numbers included.
void TempSchreiben(const QVector<Zeile>& zeilen, bool mitSpieler, Kategorie k) {
    TempLoeschen();
    using FT = db::FieldType;
    db::TableDef def;
    def.name = QStringLiteral("Temp");
    def.fields = {{QStringLiteral("Verein"), FT::String, 30},
                  // "Name, Vorname" whole: 30 + 2 + 20.
                  {QStringLiteral("Spieler"), FT::String, 52},
                  // Counts and points of a whole season pass 999.
                  {QStringLiteral("gelb"), FT::String, 6},
                  {QStringLiteral("gelbrot"), FT::String, 6},
                  {QStringLiteral("rot"), FT::String, 6},
                  {QStringLiteral("Zeit"), FT::String, 6},
                  {QStringLiteral("Punkte"), FT::String, 6},
                  {QStringLiteral("Tore"), FT::String, 6}};
    db::NewRows t;
    for (const Zeile& z : zeilen) {
        t.append();
        t.setString(QStringLiteral("Verein"), z.verein);
        t.setString(QStringLiteral("gelb"), QString::number(z.gelb));
        t.setString(QStringLiteral("gelbrot"), QString::number(z.gelbRot));
        t.setString(QStringLiteral("rot"), QString::number(z.rot));
        t.setString(QStringLiteral("Zeit"), QString::number(z.zeit));
        t.setString(QStringLiteral("Punkte"), QString::number(z.punkte()));
        if (mitSpieler) {
            t.setString(QStringLiteral("Spieler"), z.spieler);
            // Tore carries the value of the chosen category, not necessarily goals: for
            // Kategorie::Rot it holds the red cards.
            t.setString(QStringLiteral("Tore"), QString::number(z.wert(k)));
        }
    }
    // The rows go in with their table: one transaction, one statement.
    db::createTable(TempVerz, def, t.rows());
}

// Points have a template of their own in each view; the card and time categories share one and are
// told apart by the formula "Anzeige" set in Drucken.
QString Vorlage(bool spielerAnsicht, Kategorie k) {
    const bool pkt = k == Kategorie::Punkte;
    if (spielerAnsicht) return pkt ? QStringLiteral("ZT6_FpSpPkt.RPT") : QStringLiteral("ZT6_FpSpieler.RPT");
    return pkt ? QStringLiteral("ZT6_FpVerPkt.RPT") : QStringLiteral("ZT6_FpVereine.RPT");
}

bool Drucken(const ui::Asker& fragen, const QVector<Zeile>& gezeigt, const DruckAngaben& a, QObject* owner) {
    const QString vorlage = Vorlage(a.spielerAnsicht, a.kategorie);
    {
        // This block ends the hourglass before the template is opened, since that step may put a
        // message to the user.
        ui::Hourglass busy;
        QVector<Zeile> zeilen = gezeigt;
        // Cuts a copy, so the caller's list stays whole: 60 rows with plaetze 50 leave the first
        // 50 in their sorted order.
        if (a.spielerAnsicht && a.plaetze > 0 && zeilen.size() > a.plaetze) zeilen.resize(a.plaetze);
        TempSchreiben(zeilen, a.spielerAnsicht, a.kategorie);
    }
    report::Report r(owner);
    if (!druck::Oeffnen(fragen, r, vorlage, QStringLiteral("Fairplay-Tabelle Vereine"),
                        {QStringLiteral("Die Bericht-Datei ") + BerichteVerz + vorlage +
                             QStringLiteral(" konnte nicht gefunden werden !"),
                         QStringLiteral("Bericht-Datei nicht gefunden")}))
        return false;
    ui::Hourglass busy;
    // Redirects the template's first table to the scratch table just written; this must precede
    // execute.
    r.table(0).setPath(TempVerz);
    r.table(0).setName(QStringLiteral("TEMP.DB"));
    r.setFormulaText(QStringLiteral("Staffel"), a.staffel);
    r.setFormulaText(QStringLiteral("Saison"), QStringLiteral("Spielzeit ") + AktSpielzeit);
    switch (a.kategorie) {
    case Kategorie::Punkte:
        // The points print also receives the weights.
        r.setFormulaText(QStringLiteral("PktGelb"), QString::number(StandardFairplayGelb));
        r.setFormulaText(QStringLiteral("PktGR"), QString::number(StandardFairplayGR));
        r.setFormulaText(QStringLiteral("PktRot"), QString::number(StandardFairplayRot));
        r.setFormulaText(QStringLiteral("PktZeit"), QString::number(StandardFairplayZeit));
        break;
    case Kategorie::Gelb:
        // The numbers 0 to 3 select the category within the shared template and must match what
        // its formula expects.
        r.setFormulaNumber(QStringLiteral("Anzeige"), 0);
        break;
    case Kategorie::GelbRot:
        r.setFormulaNumber(QStringLiteral("Anzeige"), 1);
        break;
    case Kategorie::Rot:
        r.setFormulaNumber(QStringLiteral("Anzeige"), 2);
        break;
    case Kategorie::Zeit:
        r.setFormulaNumber(QStringLiteral("Anzeige"), 3);
        break;
    case Kategorie::Tore:
        break;
    }
    if (a.spielerAnsicht) r.setFormulaText(QStringLiteral("Verein"), a.vereinsFilter);
    r.execute();
    return true;
}

} // namespace fairplay
