/*
 * Adds up the standings of several leagues into one all-time table and keeps the saved lists of
 * leagues behind such tables. Berechnen collects the clubs, sums their counters in memory, writes
 * the scratch tables in TempVerz and returns the ranked rows. Drucken points the report at those
 * scratch tables, so it prints what the last Berechnen run left and must come after it and before
 * ScratchLoeschen. Tabellen, LigenDerTabelle, Speichern and Loeschen work on the table Ewig, whose
 * rows tie a table's name to a PlanID.
 */
#include "results/views/alltime_logic.h"

#include "core/print_open.h"
#include "core/competition/plan_lists.h"
#include "core/globals.h"
#include "core/store/sql_table.h"
#include "platform/db/connection.h"
#include "platform/db/new_rows.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"
#include "platform/report/report.h"
#include "platform/text/file_names.h"
#include "platform/ui/cursor.h"
#include "platform/ui/prompt.h"

#include <QHash>
#include <algorithm>

namespace ewig {
namespace {

// The order is fixed: it gives the second index of Verein::z, the field order in Temp.DB and, with
// G, H or A in front, the column names such as GSpiele. Berechnen also reads places 4, 5 and 6
// (Tore, Gegen, Plus) by number.
const QStringList kZaehler{QStringLiteral("Spiele"), QStringLiteral("Gew"),  QStringLiteral("Unent"),
                           QStringLiteral("Verl"),   QStringLiteral("Tore"), QStringLiteral("Gegen"),
                           QStringLiteral("Plus")};

// One club's sums over the leagues, starting at zero. The first index of z is the side, 0 for G, 1
// for H and 2 for A, the second follows kZaehler: z[1][4] is HTore.
struct Verein {
    int stammNr = 0;
    QString name;
    int z[3][7] = {};
};

} // namespace

// Each table is checked for first, so the call also works when no run has left one. The index
// files of Temp are removed by name as well, whether or not Temp.DB was still there.
void ScratchLoeschen() {
    for (const char* n : {"Temp.DB", "TempDruck.DB", "TempDruck1.DB"})
        if (db::tableExists(TempVerz, QString::fromLatin1(n)))
            db::deleteTable(TempVerz, QString::fromLatin1(n));
    for (const char* n : {"Temp.PX", "Temp.XG0", "Temp.YG0"})
        text::removeAll(TempVerz, QString::fromLatin1(n));
}

// Sums and stores the counters of all three sides in Temp.DB; ansicht decides only which side is
// ranked, written to TempDruck.DB and returned. Clubs are matched across leagues by StammNr.
QVector<Zeile> Berechnen(const QVector<Liga>& ligen, QChar ansicht) {
    ui::Hourglass busy;
    using FT = db::FieldType;
    // The first entry decides for the whole list. If the list is empty or that name is blank, no
    // league is read, TempDruck1.DB is not written, and the other two tables are created without
    // rows.
    const bool mitLigen = !ligen.isEmpty() && !ligen.first().name.trimmed().isEmpty();
    QVector<Verein> vereine;
    QHash<int, int> index; // StammNr -> position in vereine

    if (mitLigen) {
        db::TableDef d1{
            QStringLiteral("TempDruck1"),
            {{QStringLiteral("Liga"), FT::String, 30}, {QStringLiteral("Spielzeit"), FT::String, 10}},
            {}};
        // Scratch rows go in with their table: one transaction, one statement.
        db::createTable(TempVerz, d1, int(ligen.size()), [&](int r, db::NewRow& v) {
            v.setText(0, ligen[r].name);
            v.setText(1, ligen[r].spielzeit);
        });
        // The reads in one reading transaction, each statement prepared once for every league.
        db::Transaction lesen({{SpielplanVerz, QStringLiteral("StVereine")},
                               {StammVerz, QStringLiteral("Vereine")},
                               {SpielplanVerz, QStringLiteral("Tabellen")}},
                              db::Transaction::Mode::Read);
        const QString stVereine = SqlTabelle(SpielplanVerz, QStringLiteral("StVereine"));
        const QString tabellen = SqlTabelle(SpielplanVerz, QStringLiteral("Tabellen"));
        {
            db::Statement q(QStringLiteral("SELECT DISTINCT s.StammNr, v.VereinName FROM %1 s JOIN %2 v ON "
                                           "v.VLfdNr = s.StammNr WHERE s.PlanID = ?")
                                .arg(stVereine, SqlTabelle(StammVerz, QStringLiteral("Vereine"))));
            // First pass: finds the clubs before any counter is read. A StammNr without a row in
            // Vereine drops out through the join and is skipped in the second pass too.
            for (const Liga& l : ligen) {
                q.bindInt(1, l.planId);
                while (q.step()) {
                    const int nr = int(q.intValue(0));
                    // A club that played in several leagues gets one entry. Leagues with the clubs
                    // 5, 8 and then 8, 9 give the positions 5 to 0, 8 to 1 and 9 to 2.
                    if (index.contains(nr)) continue;
                    // The size before the append is the position the club is about to get, so this
                    // line must come first.
                    index.insert(nr, int(vereine.size()));
                    Verein v;
                    v.stammNr = nr;
                    v.name = q.textValue(1);
                    vereine.append(v);
                }
                // Frees the prepared statement so the next league's number can be bound.
                q.reset();
            }
        }
        // The last day with games of each league; no such day reads as day 0.
        db::Statement q(
            QStringLiteral("SELECT t.*, s.StammNr AS SNr FROM %1 t JOIN %2 s ON s.PlanID = t.PlanID AND "
                           "s.StaffNr = t.Verein WHERE t.PlanID = ?1 AND t.Spieltag = COALESCE((SELECT "
                           "MAX(Spieltag) FROM %1 WHERE PlanID = ?1 AND GSpiele > 0), 0)")
                .arg(tabellen, stVereine));
        // The counters' columns looked up once, not once per row and field.
        auto spalte = [&](const QString& n) {
            // Gives -1 for a column that is not in the result; upper and lower case do not matter.
            for (int c = 0; c < q.columnCount(); ++c)
                if (q.columnName(c).compare(n, Qt::CaseInsensitive) == 0) return c;
            return -1;
        };
        const int snr = spalte(QStringLiteral("SNr"));
        int spalten[3][7];
        const char* seiten = "GHA";
        // Fills the column positions in the order of Verein::z, so spalten[2][4] is the place of
        // ATore. A column that is not found stays -1 and adds nothing below.
        for (int s = 0; s < 3; ++s)
            for (int f = 0; f < 7; ++f)
                spalten[s][f] = spalte(QLatin1Char(seiten[s]) + kZaehler[f]);
        for (const Liga& l : ligen) {
            q.bindInt(1, l.planId);
            while (q.step()) {
                // The default -1 matters: without it an unknown StammNr would read as 0 and its
                // counters would go to the first club.
                const int i = index.value(int(q.intValue(snr)), -1);
                if (i < 0) continue;
                // Adds to what earlier leagues left: 34 games in one league and 30 in another give
                // a GSpiele of 64.
                for (int s = 0; s < 3; ++s)
                    for (int f = 0; f < 7; ++f)
                        if (spalten[s][f] >= 0) vereine[i].z[s][f] += int(q.intValue(spalten[s][f]));
            }
            q.reset();
        }
        // Ends the reading before the two remaining scratch tables are written.
        lesen.commit();
    }

    // Temp.DB: the counters per club.
    db::TableDef d{QStringLiteral("Temp"),
                   {{QStringLiteral("LfdNr"), FT::AutoInc, 0},
                    {QStringLiteral("StammNr"), FT::Integer, 0},
                    {QStringLiteral("Verein"), FT::String, 30}},
                   {{QString(), {QStringLiteral("LfdNr")}, true, false},
                    {QStringLiteral("IdxStammNr"), {QStringLiteral("StammNr")}, false, true}}};
    // Appends the 21 counters behind the three fixed fields, side by side in the order of
    // Verein::z. The row writer below counts on it with 3 + s * 7 + f: HTore is field 3 + 7 + 4 =
    // 14, the last one, APlus, is 23.
    for (const char* s : {"G", "H", "A"})
        for (const QString& f : kZaehler)
            d.fields.append({QString::fromLatin1(s) + f, FT::Smallint, 0});
    db::createTable(TempVerz, d, int(vereine.size()), [&](int r, db::NewRow& w) {
        const Verein& v = vereine[r];
        // Field 0 is the AutoInc LfdNr and is not set here, so the club's own values begin at 1.
        w.setInt(1, v.stammNr);
        w.setText(2, v.name);
        for (int s = 0; s < 3; ++s)
            for (int f = 0; f < 7; ++f)
                w.setInt(3 + s * 7 + f, v.z[s][f]);
    });

    // TempDruck.DB: the view's table in ranking order.
    const int s = ansicht == QLatin1Char('H') ? 1 : ansicht == QLatin1Char('A') ? 2 : 0;
    QVector<Zeile> zeilen;
    // Takes the seven counters of the chosen side and works out the goal difference between them:
    // 70 goals against 45 give 25. The values stand in the order of Zeile's members.
    for (const Verein& v : vereine)
        zeilen.append({v.name, v.z[s][0], v.z[s][1], v.z[s][2], v.z[s][3], v.z[s][4], v.z[s][5],
                       v.z[s][4] - v.z[s][5], v.z[s][6]});
    // Points decide, then goal difference, then goals scored. Clubs equal in all three keep the
    // order in which the first pass found them.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) {
        if (a.punkte != b.punkte) return a.punkte > b.punkte;
        if (a.diff != b.diff) return a.diff > b.diff;
        return a.tore > b.tore;
    });
    db::TableDef dd{QStringLiteral("TempDruck"), {{QStringLiteral("Verein"), FT::String, 30}}, {}};
    for (const char* f : {"Spiele", "Gew", "Unent", "Verl", "Tore", "Gegen", "Diff", "Plus"})
        dd.fields.append({QString::fromLatin1(f), FT::Smallint, 0});
    db::createTable(TempVerz, dd, int(zeilen.size()), [&](int r, db::NewRow& w) {
        const Zeile& z = zeilen[r];
        w.setText(0, z.verein);
        // Must stand in the order of the eight fields named above, or figures land in the wrong
        // column; punkte goes into Plus. Field 0 is the name, hence the 1 + f below.
        const int werte[] = {z.spiele, z.gew, z.unent, z.verl, z.tore, z.gegen, z.diff, z.punkte};
        for (int f = 0; f < 8; ++f)
            w.setInt(1 + f, werte[f]);
    });
    return zeilen;
}

// A name stands in Ewig once for each of its leagues, so DISTINCT is needed to list it once.
QStringList Tabellen() {
    db::Query q({{SpielplanVerz, QStringLiteral("Ewig")}},
                QStringLiteral("SELECT DISTINCT EwigeTabelle FROM Ewig WHERE EwigeTabelle IS NOT NULL "
                               "ORDER BY EwigeTabelle"));
    q.open();
    QStringList r;
    for (; !q.eof(); q.next())
        r << q.asString(QStringLiteral("EwigeTabelle"));
    return r;
}

// The join leaves out rows whose PlanID has no entry in the table PlanID. The latest season comes
// first, and leagues of one season follow by name.
QVector<Liga> LigenDerTabelle(const QString& name) {
    db::Query q({{SpielplanVerz, QStringLiteral("Ewig")}, {SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("SELECT DISTINCT p.Bezeichnung AS Bezeichnung, p.Spielzeit AS Spielzeit, "
                               "e.PlanID AS PlanID FROM Ewig e JOIN PlanID p ON p.IDNr = e.PlanID "
                               "WHERE e.EwigeTabelle = ? ORDER BY p.Spielzeit DESC, p.Bezeichnung"),
                {name});
    q.open();
    QVector<Liga> r;
    for (; !q.eof(); q.next())
        r.append({q.asString(QStringLiteral("Bezeichnung")), q.asString(QStringLiteral("Spielzeit")),
                  q.asInt(QStringLiteral("PlanID"))});
    return r;
}

// The entries carry text and number but get their season from the argument, so the result has the
// same form as LigenDerTabelle gives and can go to Berechnen or Speichern.
QVector<Liga> StaffelnDerSaison(const QString& spielzeit) {
    QVector<Liga> r;
    for (const planlisten::Eintrag& e : planlisten::Staffeln(spielzeit, planlisten::Plaene::NurLigen))
        r.append({e.text, spielzeit, e.nummer});
    return r;
}

// Replaces the list saved under alterName, which also covers renaming: the old name's rows go and
// the new name's come. Both steps share one transaction, so the old list is not removed without
// its replacement.
void Speichern(const QString& name, const QString& alterName, const QVector<Liga>& ligen) {
    const QList<db::TableRef> ewig{{SpielplanVerz, QStringLiteral("Ewig")}};
    db::Transaction tr(ewig);
    if (!alterName.isEmpty())
        db::execSql(ewig, QStringLiteral("DELETE FROM Ewig WHERE EwigeTabelle = ?"), {alterName});
    // An entry without a plan number above 0 names no league and is not saved.
    for (const Liga& l : ligen)
        if (l.planId > 0)
            db::execSql(ewig, QStringLiteral("INSERT INTO Ewig (EwigeTabelle, PlanID) VALUES (?, ?)"),
                        {name, l.planId});
    tr.commit();
}

// Removes the saved list only; the leagues themselves and their standings stay.
void Loeschen(const QString& name) {
    db::execSql({{SpielplanVerz, QStringLiteral("Ewig")}},
                QStringLiteral("DELETE FROM Ewig WHERE EwigeTabelle = ?"), {name});
}

bool Drucken(const ui::Asker& fragen, const QString& name, QChar ansicht, bool mitLigen, QObject* owner) {
    report::Report r(owner);
    if (!druck::Oeffnen(fragen, r, QStringLiteral("ZT6_EWIGTAB.RPT"), QStringLiteral("Ewige Tabelle"),
                        {QStringLiteral("Die Druckdatei 'ZT6_EWIGTAB.RPT' wurde nicht gefunden !"),
                         QStringLiteral("FEHLER")}))
        return false;
    r.discardSavedData();
    // table(0) belongs to the report selected at the time, so each selection must come before its
    // table. The subreport gets the list of leagues, the main report the ranking.
    r.selectSubreport(1);
    r.table(0).setPath(TempVerz);
    r.table(0).setName(QStringLiteral("TempDruck1.DB"));
    // Back to the main report, which then stays selected while the formulas are set.
    r.selectSubreport(0);
    r.table(0).setPath(TempVerz);
    r.table(0).setName(QStringLiteral("TempDruck.DB"));
    r.setFormulaText(QStringLiteral("Titel"), name);
    r.setFormulaText(QStringLiteral("Kenn"), QString(ansicht));
    // Only passes the choice on as "1" or "0"; the subreport's table is set either way.
    r.setFormulaText(QStringLiteral("MitLigen"), mitLigen ? QStringLiteral("1") : QStringLiteral("0"));
    r.execute();
    return true;
}

} // namespace ewig
