/*
 * Turns the games of a plan into the rows of a scratch table and runs the report on it.
 * SpielplanDruckVorbereiten loads names and match-day dates into hashes, reads the games in the
 * chosen order, inserts moved games where wanted, numbers the groups and writes the table. The
 * list `zeilen` carries the result from step to step and its order is the order of the rows
 * written, so the groups can be numbered only after the last insertion. Drucken needs that table
 * before it runs the report; the small functions beside it read and store what the dialog shows
 * and choose the layout.
 */
#include "schedule/fixtureprint_logic.h"

#include "core/competition/due_games.h"
#include "core/competition/game_row.h"
#include "core/globals.h"
#include "core/print_open.h"
#include "platform/db/new_rows.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"
#include "platform/report/report.h"
#include "platform/ui/cursor.h"

#include <QHash>
#include <QSet>

namespace {

// What a match day adds to each of its games. The default value also stands for a match day
// without a row in Termine: date 0 and empty texts.
struct Termin {
    double datum = 0;
    QString spielfrei, bezeichnung;
};

// One game of the print as it goes into Temp.DB; dates as day numbers, 0 for none.
struct Zeile {
    int spieltag = 0, spielNr = 0;
    // The date the game itself is fixed for, as opposed to spTagDat, the date of its match day.
    double datum = 0;
    QString zeit, heim, ausw;
    int schiriNr = 0, platzNr = 0;
    QString ausg;
    // Set to 0 for a game that was moved to another place, which also keeps that row from being
    // taken as an insertion point for the next one.
    double spTagDat = 0;
    QString spFr, bezeichnung;
    // Filled in last, when the order of the rows is final.
    int gruppe = 0;
};

db::TableRef spielplan() {
    return {SpielplanVerz, QStringLiteral("Spielplan")};
}

// The cancelled state is asked first and so wins over the postponed one; all other games get "z".
// When games are moved, a change of this mark also starts a new group.
QString markeVon(const Spielstand& s) {
    if (s.ausgefallen()) return QStringLiteral("a");
    if (s.verlegt()) return QStringLiteral("v");
    return QStringLiteral("z");
}

// Missing, zero and negative values all become 0, so later code has just one value for "no date".
double tagesnummer(const QVariant& v) {
    const double d = v.isValid() ? v.toDouble() : 0;
    return d > 0 ? d : 0;
}

} // namespace

// Everything is collected in memory first and the old Temp.DB is dropped only near the end, so a
// query that throws leaves the previous table in place.
void SpielplanDruckVorbereiten(int PlanID, bool AusgVerl, bool DatenKomplett, int Sort, bool DatumBereich,
                               int VonTag, int BisTag, const QDate& VonDatum, const QDate& BisDatum) {
    // Moving needs the match-day dates to place a game.
    const bool verschieben = AusgVerl && DatenKomplett;
    // Keyed by StaffNr, the number that Verein1 and Verein2 of a game are looked up with. A number
    // without an entry gives an empty name.
    QHash<int, QString> vereine;
    {
        db::Query q({{SpielplanVerz, QStringLiteral("StVereine")}},
                    QStringLiteral("SELECT StaffNr, Name FROM StVereine WHERE PlanID = ?"), {PlanID});
        q.open();
        for (q.first(); !q.eof(); q.next())
            vereine.insert(q.asInt(QStringLiteral("StaffNr")), q.asString(QStringLiteral("Name")));
    }
    // Both tables are read once in full instead of being asked again for each game.
    QHash<int, QString> schiris, plaetze;
    {
        db::Query q({{StammVerz, QStringLiteral("Schiri")}},
                    QStringLiteral("SELECT SRLfdNr, SRName, SRVorname FROM Schiri"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            schiris.insert(q.asInt(QStringLiteral("SRLfdNr")), q.asString(QStringLiteral("SRName")) +
                                                                   QLatin1Char(' ') +
                                                                   q.asString(QStringLiteral("SRVorname")));
        db::Query p({{StammVerz, QStringLiteral("Platz")}},
                    QStringLiteral("SELECT PlLfdNr, PlBezeichnung FROM Platz"));
        p.open();
        for (p.first(); !p.eof(); p.next())
            plaetze.insert(p.asInt(QStringLiteral("PlLfdNr")), p.asString(QStringLiteral("PlBezeichnung")));
    }
    QHash<int, Termin> termine;
    {
        db::Query q(
            {{SpielplanVerz, QStringLiteral("Termine")}},
            QStringLiteral("SELECT Spieltag, Datum, spielfrei, Bezeichnung FROM Termine WHERE PlanID = ? "
                           "ORDER BY Spieltag"),
            {PlanID});
        q.open();
        for (q.first(); !q.eof(); q.next())
            termine.insert(q.asInt(QStringLiteral("Spieltag")),
                           {tagesnummer(q.value(QStringLiteral("Datum"))),
                            q.asString(QStringLiteral("spielfrei")),
                            q.asString(QStringLiteral("Bezeichnung"))});
    }

    // Moved games are left out here and come back through a query of their own further down;
    // without this condition they would be listed twice. The alias "s" has to match the one used
    // in both statements below.
    const QString ohneVerschobene =
        verschieben ? QStringLiteral(" AND NOT %1").arg(VerlegtOderAusgefallenBedingung(QStringLiteral("s"))) : QString();
    QString sql;
    // Values are appended in the order of the question marks. PlanID comes first in both
    // statements, the bounds follow.
    QVariantList params{PlanID};
    QList<db::TableRef> tabellen{spielplan()};
    // Orders 0 and 1 go by match-day number and need no dates; orders 2 and 3 go by match-day date
    // and therefore join Termine.
    if (Sort <= 1) {
        sql = QStringLiteral(
                  "SELECT s.* FROM Spielplan s WHERE s.PlanID = ? AND s.Spieltag >= ? AND s.Spieltag <= ?") +
              ohneVerschobene +
              (Sort == 0 ? QStringLiteral(" ORDER BY s.Spieltag, s.SpielNr")
                         : QStringLiteral(" ORDER BY s.Spieltag, s.DatumAngesetzt, s.Zeit, s.SpielNr"));
        params << VonTag << BisTag;
    } else {
        tabellen << db::TableRef{SpielplanVerz, QStringLiteral("Termine")};
        // An inner join: a game whose match day has no row in Termine does not appear in orders 2
        // and 3.
        sql = QStringLiteral("SELECT s.*, t.Datum AS SpTagDatum FROM Spielplan s JOIN Termine t "
                             "ON t.PlanID = s.PlanID AND t.Spieltag = s.Spieltag WHERE s.PlanID = ?") +
              ohneVerschobene;
        if (DatumBereich) {
            // Both bounds are inclusive, and a match day without a date fails the comparison and
            // drops out.
            sql += QStringLiteral(" AND t.Datum >= ? AND t.Datum <= ?");
            params << db::Table::dayNumber(VonDatum) << db::Table::dayNumber(BisDatum);
        }
        sql += Sort == 2 ? QStringLiteral(" ORDER BY t.Datum, s.SpielNr")
                         : QStringLiteral(" ORDER BY t.Datum, s.DatumAngesetzt, s.Zeit, s.SpielNr");
    }

    // Serves the main query and the one for moved games, so both must deliver all columns of
    // Spielplan. The match-day values come from `termine`, not from the join, which only some of
    // the queries have.
    auto zeileAus = [&](const db::Query& q) {
        Zeile z;
        z.spieltag = q.asInt(QStringLiteral("Spieltag"));
        z.spielNr = q.asInt(QStringLiteral("SpielNr"));
        z.datum = tagesnummer(q.value(QStringLiteral("DatumAngesetzt")));
        z.zeit = q.asString(QStringLiteral("Zeit"));
        z.heim = vereine.value(q.asInt(QStringLiteral("Verein1")));
        z.ausw = vereine.value(q.asInt(QStringLiteral("Verein2")));
        z.schiriNr = q.asInt(QStringLiteral("SchiriNr"));
        z.platzNr = q.asInt(QStringLiteral("PlatzNr"));
        z.ausg = markeVon(Spielstand::lesen(q));
        const Termin t = termine.value(z.spieltag);
        z.spTagDat = t.datum;
        z.spFr = t.spielfrei;
        z.bezeichnung = t.bezeichnung;
        return z;
    };

    QList<Zeile> zeilen;
    {
        db::Query q(tabellen, sql, params);
        q.open();
        for (q.first(); !q.eof(); q.next())
            zeilen << zeileAus(q);
    }

    if (verschieben) {
        // The match days the print covers: the chosen days, or the days of the chosen dates.
        QSet<int> gedruckteTage;
        if (Sort <= 1) {
            // Days 3 to 5 give the set 3, 4, 5; a start after the end gives an empty set, and then
            // nothing is inserted.
            for (int tag = VonTag; tag <= BisTag; ++tag)
                gedruckteTage.insert(tag);
        } else {
            const double von = db::Table::dayNumber(VonDatum), bis = db::Table::dayNumber(BisDatum);
            // Without a date range every match day in `termine` counts as printed, even one
            // without a date. With a range the bounds are inclusive, as in the SQL above.
            for (auto t = termine.cbegin(); t != termine.cend(); ++t)
                if (!DatumBereich || (t->datum >= von && t->datum <= bis)) gedruckteTage.insert(t.key());
        }
        // Where each re-fixed game is now due; a game without a new date is due nowhere, and one
        // due on a day the print does not cover is not printed.
        QSet<int> eingefuegt;
        // All match days are searched, because a game can move into the printed range from a day
        // outside it: with days 6 to 8 printed, a game of day 2 that is now due on day 7 is taken
        // in.
        for (const faellig::Spiel& f : faellig::SpieleDerTage(PlanID, 1, faellig::kSaisonende))
            if (f.neuAngesetzt && gedruckteTage.contains(f.faelligerTag)) eingefuegt.insert(f.zaehler);
        // Cancelled games first, then postponed ones, over all match days.
        for (int code : {-5, -3}) {
            // Not limited to the printed range; `eingefuegt` decides that for each row. Games
            // inserted before the same printed row keep the order in which they are read here.
            db::Query q({spielplan()},
                        QStringLiteral("SELECT * FROM Spielplan s WHERE s.PlanID = ? AND s.ToreV1 = ?") +
                            (Sort == 1 || Sort == 3 ? QStringLiteral(" ORDER BY s.Zeit, s.SpielNr")
                                                    : QStringLiteral(" ORDER BY s.SpielNr")),
                        {PlanID, code});
            q.open();
            for (q.first(); !q.eof(); q.next()) {
                if (!eingefuegt.contains(q.asInt(QStringLiteral("Zaehler")))) continue;
                Zeile z = zeileAus(q);
                // The row keeps its own match-day number, but neither the date nor the "spielfrei"
                // text of that day, as it now stands among the games of another one.
                z.spTagDat = 0;
                z.spFr.clear();
                int vor = -1;
                // Finds the first row whose match day lies after the new date. With match-day
                // dates 100, 100, 107, 107 a game on 103 goes in at index 2; a game on 107 finds
                // no later row and goes to the end.
                for (int i = 0; i < zeilen.size(); ++i)
                    if (zeilen[i].spTagDat > z.datum) {
                        vor = i;
                        break;
                    }
                // After the last printed date it is still due on a printed day: the last one.
                if (vor < 0) vor = int(zeilen.size());
                zeilen.insert(vor, z);
            }
        }
    }

    int gruppe = 0;
    for (int i = 0; i < zeilen.size(); ++i) {
        // Only neighbours are compared. The rows 1/z, 1/z, 1/v, 2/z get the groups 1, 1, 2, 3 when
        // games are moved, and 1, 1, 1, 2 when they are not. A match day interrupted by an
        // inserted game continues under a new number.
        if (i == 0 || zeilen[i].spieltag != zeilen[i - 1].spieltag ||
            (verschieben && zeilen[i].ausg != zeilen[i - 1].ausg))
            ++gruppe;
        zeilen[i].gruppe = gruppe;
    }

    if (db::tableExists(TempVerz, QStringLiteral("Temp.DB")))
        db::deleteTable(TempVerz, QStringLiteral("Temp.DB"));
    using FT = db::FieldType;
    db::TableDef def;
    def.name = QStringLiteral("Temp");
    // The names must match the set calls below and what the report uses: Drucken groups by
    // {Temp.Datum} or {Temp.Spieltag}.
    def.fields = {{QStringLiteral("Spieltag"), FT::Smallint, 0},  {QStringLiteral("SpielNr"), FT::Integer, 0},
                  {QStringLiteral("Datum"), FT::Date, 0},         {QStringLiteral("Zeit"), FT::String, 6},
                  {QStringLiteral("Heim"), FT::String, 30},       {QStringLiteral("Ausw"), FT::String, 30},
                  {QStringLiteral("Ausg"), FT::String, 1},        {QStringLiteral("Schiri"), FT::String, 30},
                  {QStringLiteral("Platz"), FT::String, 30},      {QStringLiteral("SpTagDat"), FT::Date, 0},
                  {QStringLiteral("SpFr"), FT::String, 200},      {QStringLiteral("Gruppe"), FT::Smallint, 0},
                  {QStringLiteral("Bezeichnung"), FT::String, 20}};
    db::NewRows t;
    for (const Zeile& z : zeilen) {
        t.append();
        t.setInt(QStringLiteral("Spieltag"), z.spieltag);
        t.setInt(QStringLiteral("SpielNr"), z.spielNr);
        t.setDayNumber(QStringLiteral("Datum"), z.datum);
        t.setString(QStringLiteral("Zeit"), z.zeit);
        t.setString(QStringLiteral("Heim"), z.heim);
        t.setString(QStringLiteral("Ausw"), z.ausw);
        t.setString(QStringLiteral("Ausg"), z.ausg);
        // 0 means that no referee is assigned. A number without a record in Schiri also gives an
        // empty text; the ground below works the same way.
        t.setString(QStringLiteral("Schiri"), z.schiriNr > 0 ? schiris.value(z.schiriNr) : QString());
        t.setString(QStringLiteral("Platz"), z.platzNr > 0 ? plaetze.value(z.platzNr) : QString());
        t.setDayNumber(QStringLiteral("SpTagDat"), z.spTagDat);
        t.setString(QStringLiteral("SpFr"), z.spFr);
        t.setInt(QStringLiteral("Gruppe"), z.gruppe);
        t.setString(QStringLiteral("Bezeichnung"), z.bezeichnung);
    }
    // The rows go in with their table: one transaction, one statement.
    db::createTable(TempVerz, def, t.rows());
}

namespace spielplandruck {

// Counts the rows that lack a usable date, so a plan without any rows in Termine counts as
// complete. Because of "<=", 1 January 1900 itself is treated as missing.
bool TermineKomplett(int planId) {
    db::Query q({{SpielplanVerz, QStringLiteral("Termine")}},
                QStringLiteral(
                    "SELECT COUNT(*) AS n FROM Termine WHERE PlanID = ? AND (Datum IS NULL OR Datum <= ?)"),
                {planId, db::Table::dayNumber(QDate(1900, 1, 1))});
    q.open();
    return q.asInt(QStringLiteral("n")) == 0;
}

// "Datum > 0" also drops NULL. Equal dates are kept, so two match days on the same day give two
// entries.
QList<QDate> Spieltagdaten(int planId) {
    db::Query q({{SpielplanVerz, QStringLiteral("Termine")}},
                QStringLiteral("SELECT Datum FROM Termine WHERE PlanID = ? AND Datum > 0 ORDER BY Datum"),
                {planId});
    q.open();
    QList<QDate> out;
    for (q.first(); !q.eof(); q.next())
        out << db::Table::dateOf(q.asDouble(QStringLiteral("Datum")));
    return out;
}

QString EndeText(int planId) {
    db::Query q({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("SELECT EndeText FROM PlanID WHERE IDNr = ?"), {planId});
    q.open();
    return q.isEmpty() ? QString() : q.asString(QStringLiteral("EndeText"));
}

void EndeTextSpeichern(int planId, const QString& text) {
    db::execSql({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("UPDATE PlanID SET EndeText = ? WHERE IDNr = ?"), {text, planId});
}

// With and without hyphens: 5 and 6 for schiriPlatz 0, 2 and 4 for 1, 1 and 3 for anything else.
// Leaving out the date adds 6, so Zeile(1, true, true) is 2 + 6 = 8. The choices 2 and 3 share a
// layout and differ only by the formula "SRAnzeige" set in Drucken.
int Zeile(int schiriPlatz, bool bindestriche, bool ohneDatum) {
    int z = 0;
    if (schiriPlatz == 0)
        z = bindestriche ? 5 : 6;
    else if (schiriPlatz == 1)
        z = bindestriche ? 2 : 4;
    else
        z = bindestriche ? 1 : 3;
    return ohneDatum ? z + 6 : z;
}

void Drucken(const ui::Asker& fragen, const Optionen& o, QObject* owner) {
    ui::Hourglass busy;
    SpielplanDruckVorbereiten(o.planId, o.ausgVerl, o.datenKomplett, o.sort, o.datumBereich, o.vonTag,
                              o.bisTag, o.vonDatum, o.bisDatum);
    report::Report r(owner);
    // Temp.DB has been built by now and stays behind on this return; the dialog removes it when it
    // closes.
    if (!druck::Oeffnen(fragen, r, QStringLiteral("ZT6_Spielplan.RPT"), QStringLiteral("Spielplan drucken"))) return;
    // Rows stored with the template would otherwise be printed in place of the new table.
    r.discardSavedData();
    r.table(0).setPath(TempVerz);
    r.table(0).setName(QStringLiteral("Temp.DB"));
    r.setFormulaText(QStringLiteral("Staffelname"), o.staffelname);
    r.setFormulaText(QStringLiteral("Spielzeit"), QStringLiteral("Spielzeit ") + o.spielzeit);
    // Tells the two choices that share a layout apart: 1 for referees only, 0 for grounds only and
    // for the rest.
    r.setFormulaNumber(QStringLiteral("SRAnzeige"), o.schiriPlatz == 2 ? 1 : 0);
    r.setFormulaNumber(QStringLiteral("ErgStriche"), o.ergStriche ? 1 : 0);
    r.setFormulaNumber(QStringLiteral("Ausg"), o.ausgVerl ? 1 : 0);
    r.setFormulaNumber(QStringLiteral("Umbruch"), o.umbruch ? 1 : 0);
    r.setFormulaText(QStringLiteral("EndeText"), o.endeText);
    r.setFormulaText(QStringLiteral("MarkVerein"), o.markVerein);
    r.setFormulaNumber(QStringLiteral("Zeile"), Zeile(o.schiriPlatz, o.bindestriche, o.datumZeit == 1));
    // With the break on, the first group follows the date of the game, so different dates within
    // one match day are separated; otherwise it follows the match day.
    if (o.umbruch) {
        r.group(1).setFieldName(QStringLiteral("{Temp.Datum}"));
        r.group(1).setCondition(1);
    } else {
        r.group(1).setFieldName(QStringLiteral("{Temp.Spieltag}"));
    }
    r.execute();
}

} // namespace spielplandruck
