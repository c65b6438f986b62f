/*
 * Takes one position out of the loaded league: its rows are deleted table by table, later
 * positions move down by one, and the standings are rebuilt from zero rows. Before the first
 * change a db::RecordedRun keeps the rows that may be touched; each table then commits on its own,
 * and the record is what can undo them together. The steps depend on their order: the club's match
 * numbers are read while Spielplan still has them, and within a table deletion comes before
 * renumbering. The globals AktPlanID, AktVereine and AktVereinListe carry the league; AktVereine
 * drops only near the end and is set back when a step fails.
 */
#include "core/tools/club_removal_logic.h"

#include "core/competition/loaded_competition.h"
#include "core/competition/plan_lists.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/init.h"
#include "core/settings/settings.h"
#include "core/shared_routines.h"
#include "core/store/sql_table.h"
#include "platform/db/connection.h"
#include "platform/db/sql.h"
#include "platform/db/transaction.h"

#include <QCollator>

#include <algorithm>

namespace vereinloeschen {
namespace {

db::TableRef plan(const QString& table) {
    return {SpielplanVerz, table};
}

// "?, ?, ?" for a list of bound values (never any of their text).
QString platzhalter(qsizetype n) {
    QStringList p;
    for (qsizetype i = 0; i < n; ++i)
        p << QStringLiteral("?");
    return p.join(QStringLiteral(", "));
}

// The positions after h move down by one; rows outside 1..n (left by older data) stay as they are.
void umnummerieren(const QString& table, const QString& field, int planId, int h, int n) {
    // The rows of position h must be gone already, or two clubs would share it. With h = 3 and n =
    // 5, positions 4 and 5 become 3 and 4, while a stray row at 7 keeps its number. The count n is
    // the one before the removal, otherwise the last club would not move.
    db::execSql(
        {plan(table)},
        QStringLiteral("UPDATE %1 SET %2 = %2 - 1 WHERE PlanID = ? AND %2 > ? AND %2 <= ?").arg(table, field),
        {planId, h, n});
}

// Table and field go into the SQL text itself, so callers pass fixed names; only the league and
// the position are bound.
void loeschenNachFeld(const QString& table, const QString& field, int planId, int h) {
    db::execSql({plan(table)}, QStringLiteral("DELETE FROM %1 WHERE PlanID = ? AND %2 = ?").arg(table, field),
                {planId, h});
}

void loeschenNachSpielen(const QString& table, int planId, const QVariantList& spiele) {
    // A club without matches leaves nothing to delete, and the IN list would have no placeholder.
    if (spiele.isEmpty()) return;
    // The league comes first because its placeholder stands before those of the IN list.
    QVariantList params{planId};
    params += spiele;
    db::execSql({plan(table)},
                QStringLiteral("DELETE FROM %1 WHERE PlanID = ? AND SpielNr IN (%2)")
                    .arg(table, platzhalter(spiele.size())),
                params);
}

const QString kArt = QStringLiteral("Verein");

// Every row the removal of club h may change, kept before it starts. Sperren loses only the
// suspensions of the club's rulings; the standings fill empty fields of older rows in any
// competition.
QList<db::RecordedRun::Kept> betroffeneZeilen(int id, int h) {
    QVariantList urteile;
    {
        // Sperren is selected by ruling number, so the numbers of the club's rulings have to be
        // known before the list of kept rows is put together.
        db::Query q({plan(QStringLiteral("Urteile"))},
                    QStringLiteral("SELECT ULfdNr FROM Urteile WHERE PlanID = ? AND VereinStaff = ?"),
                    {id, h});
        q.open();
        for (; !q.eof(); q.next())
            urteile << q.value(QStringLiteral("ULfdNr"));
    }
    QList<db::RecordedRun::Kept> r{{plan(QStringLiteral("PlanID")), QStringLiteral("IDNr = ?"), {id}},
                                   {plan(QStringLiteral("StVereine")),
                                    QStringLiteral("PlanID = ? OR ") + VereineMitLeerenFeldern(),
                                    {id}},
                                   {plan(QStringLiteral("Sperren")),
                                    QStringLiteral("ULfdNr IN (%1)").arg(platzhalter(urteile.size())),
                                    urteile},
                                   {{StammVerz, QStringLiteral("Ini")}, QString(), {}}};
    // These tables are kept for the whole league, not just for club h, because renumbering also
    // changes rows of the clubs after it. Termine is among them for the bye lists that Spielfrei
    // rewrites. A table newly changed by vereinEntfernen has to be added here, or undo would not
    // bring it back.
    for (const char* t : {"Verlegungen", "Spielplan", "StSpieler", "Bericht", "Torschuetzen",
                          "Auswechslungen", "GelbSperren", "Urteile", "Fairverein", "Tabellen", "Termine"})
        r << db::RecordedRun::Kept{plan(QString::fromLatin1(t)), QStringLiteral("PlanID = ?"), {id}};
    return r;
}

// The statements of one table commit together: its journal is written and synced once, not once
// per statement. The kept rows make the removal whole, not these commits.
void einZug(const QString& table, const std::function<void()>& work) {
    // When work throws, commit is not reached and the exception goes on to vereinEntfernen, which
    // undoes the tables committed earlier.
    db::Transaction tr({plan(table)}, db::Transaction::Mode::OneFile);
    work();
    tr.commit();
}

QStringList zaehlerFelder() {
    QStringList r;
    for (const auto& f : tabellenZaehlerFelder())
        r << QString::fromLatin1(f.name);
    return r;
}

} // namespace

// Each item gets its number before the query runs, so a gap in the table stays visible. With
// vereine = 4 and rows at 1, 2 and 4, the third item has StaffNr 3 and an empty name. A negative
// count gives an empty list.
QVector<StaffelVerein> staffelVereine(int planId, int vereine) {
    QVector<StaffelVerein> r(std::max(vereine, 0));
    for (int i = 0; i < r.size(); ++i)
        r[i].StaffNr = i + 1;
    db::Query q(
        {plan(QStringLiteral("StVereine"))},
        QStringLiteral("SELECT StaffNr, Name, AusserKon FROM StVereine WHERE PlanID = ? ORDER BY StaffNr"),
        {planId});
    q.open();
    for (; !q.eof(); q.next()) {
        const int nr = q.asInt(QStringLiteral("StaffNr"));
        // The position serves as an index below, so anything outside 1 to the list size would
        // write past the vector.
        if (nr < 1 || nr > r.size()) continue;
        r[nr - 1].Name = q.asString(QStringLiteral("Name"));
        r[nr - 1].AusserKon = q.asBool(QStringLiteral("AusserKon"));
    }
    return r;
}

void vereinEntfernen(int h, const std::function<void(int)>& fortschritt) {
    // The values are copied because AktVereine changes near the end, while the catch block still
    // needs the old count.
    const int id = AktPlanID;
    const int n = AktVereine;
    const int spieltage = AktSpieltage;
    // Checked before the run is recorded, so a wrong position leaves nothing to undo.
    if (h < 1 || h > n) throw db::Error(QStringLiteral("Der Verein %1 gehört nicht zur Staffel.").arg(h));
    auto schritt = [&](int s) {
        if (fortschritt) fortschritt(s);
    };

    // The changed rows are kept first: a failure, or the program's end on the way, puts them
    // back (the next start does), so that the league is never left half changed.
    db::RecordedRun run(TempVerz, kArt, {id, h}, betroffeneZeilen(id, h));
    try {
        QVariantList spiele;
        {
            // The numbers are collected first because Verlegungen, Bericht, Torschuetzen and
            // Auswechslungen are cleaned by SpielNr, in part after the matches themselves have
            // been deleted.
            db::Query q(
                {plan(QStringLiteral("Spielplan"))},
                QStringLiteral(
                    "SELECT SpielNr FROM Spielplan WHERE PlanID = ? AND (Verein1 = ? OR Verein2 = ?)"),
                {id, h, h});
            q.open();
            for (; !q.eof(); q.next())
                spiele << q.asInt(QStringLiteral("SpielNr"));
        }

        // The number of games the plan keeps follows the games it holds.
        int gehalten = 0;
        {
            db::Query q({plan(QStringLiteral("Spielplan"))},
                        QStringLiteral("SELECT COUNT(*) AS N FROM Spielplan WHERE PlanID = ?"), {id});
            q.open();
            // Counting the stored rows also suits an incomplete schedule. In a full double round
            // of 8 clubs there are 56 matches, 14 of them with club h, which leaves 42.
            gehalten = q.asInt(QStringLiteral("N")) - int(spiele.size());
        }
        einZug(QStringLiteral("PlanID"), [&] {
            db::execSql(
                {plan(QStringLiteral("PlanID"))},
                QStringLiteral("UPDATE PlanID SET Vereine = ?, Kontrolle = ?, AnzSpiele = ? WHERE IDNr = ?"),
                {n - 1, false, gehalten, id});
        });
        schritt(1);

        einZug(QStringLiteral("StVereine"), [&] {
            // Deleting comes first: after the shift the next club would hold position h and be
            // deleted instead. The other tables that hold a position follow the same order.
            loeschenNachFeld(QStringLiteral("StVereine"), QStringLiteral("StaffNr"), id, h);
            umnummerieren(QStringLiteral("StVereine"), QStringLiteral("StaffNr"), id, h, n);
        });
        schritt(2);

        einZug(QStringLiteral("Verlegungen"),
               [&] { loeschenNachSpielen(QStringLiteral("Verlegungen"), id, spiele); });
        schritt(3);

        einZug(QStringLiteral("Spielplan"), [&] {
            db::execSql(
                {plan(QStringLiteral("Spielplan"))},
                QStringLiteral("DELETE FROM Spielplan WHERE PlanID = ? AND (Verein1 = ? OR Verein2 = ?)"),
                {id, h, h});
            // Home and away side are shifted separately, since either may lie behind the gap. With
            // h = 3, a match 5 against 2 becomes 4 against 2, and 5 against 7 becomes 4 against 6.
            umnummerieren(QStringLiteral("Spielplan"), QStringLiteral("Verein1"), id, h, n);
            umnummerieren(QStringLiteral("Spielplan"), QStringLiteral("Verein2"), id, h, n);
        });
        schritt(4);

        einZug(QStringLiteral("StSpieler"), [&] {
            loeschenNachFeld(QStringLiteral("StSpieler"), QStringLiteral("VereinStaff"), id, h);
            umnummerieren(QStringLiteral("StSpieler"), QStringLiteral("VereinStaff"), id, h, n);
        });
        schritt(5);
        // Steps 6, 11 and 12 have no work of their own; they are reported so that the progress
        // runs from 1 to 14 without a gap.
        schritt(6);

        for (const QString& t :
             {QStringLiteral("Bericht"), QStringLiteral("Torschuetzen"), QStringLiteral("Auswechslungen")})
            einZug(t, [&] {
                // Deleting by match also takes the opponents' rows from the club's matches, which
                // a deletion by VereinStaff would leave behind.
                loeschenNachSpielen(t, id, spiele);
                umnummerieren(t, QStringLiteral("VereinStaff"), id, h, n);
            });
        schritt(7);

        einZug(QStringLiteral("GelbSperren"), [&] {
            loeschenNachFeld(QStringLiteral("GelbSperren"), QStringLiteral("VereinStaff"), id, h);
            umnummerieren(QStringLiteral("GelbSperren"), QStringLiteral("VereinStaff"), id, h, n);
        });
        schritt(8);

        // This must run before the rulings are deleted, because the subquery finds the suspensions
        // through them. It names two tables, so it does not go through einZug, which opens a
        // transaction for one.
        db::execSql({plan(QStringLiteral("Sperren")), plan(QStringLiteral("Urteile"))},
                    QStringLiteral("DELETE FROM Sperren WHERE ULfdNr IN "
                                   "(SELECT ULfdNr FROM Urteile WHERE PlanID = ? AND VereinStaff = ?)"),
                    {id, h});
        schritt(9);

        einZug(QStringLiteral("Urteile"), [&] {
            loeschenNachFeld(QStringLiteral("Urteile"), QStringLiteral("VereinStaff"), id, h);
            umnummerieren(QStringLiteral("Urteile"), QStringLiteral("VereinStaff"), id, h, n);
        });
        schritt(10);
        schritt(11);
        schritt(12);

        einZug(QStringLiteral("Fairverein"), [&] {
            loeschenNachFeld(QStringLiteral("Fairverein"), QStringLiteral("VStaff"), id, h);
            umnummerieren(QStringLiteral("Fairverein"), QStringLiteral("VStaff"), id, h, n);
        });
        schritt(13);

        einZug(QStringLiteral("Tabellen"), [&] {
            // The standings are not renumbered but laid out anew, with one row per match day and
            // remaining position. For 7 remaining clubs and 14 match days that makes 98 rows, in
            // which each club starts at the place equal to its position.
            db::execSql({plan(QStringLiteral("Tabellen"))},
                        QStringLiteral("DELETE FROM Tabellen WHERE PlanID = ?"), {id});
            const QStringList zaehler = zaehlerFelder();
            QStringList werte;
            // One zero per counter column keeps the column list and the value list the same length
            // when tabellenZaehlerFelder changes.
            for (int i = 0; i < zaehler.size(); ++i)
                werte << QStringLiteral("0");
            // One prepared statement for the many rows; the file stays attached in the transaction.
            db::Statement insert(
                QStringLiteral("INSERT INTO %1 (PlanID, Verein, Spieltag, Platz, PlatzVor, %2) "
                               "VALUES (?, ?, ?, ?, 0, %3)")
                    .arg(SqlTabelle(SpielplanVerz, QStringLiteral("Tabellen")),
                         zaehler.join(QStringLiteral(", ")), werte.join(QStringLiteral(", "))));
            for (int tag = 1; tag <= spieltage; ++tag)
                for (int platz = 1; platz <= n - 1; ++platz) {
                    insert.bindInt(1, id);
                    insert.bindInt(2, platz);
                    insert.bindInt(3, tag);
                    insert.bindInt(4, platz);
                    insert.step();
                    insert.reset();
                }
        });

        // Without a counted match day there is nothing to compute, and the zero rows stay as the
        // standings.
        const int letzterTag = planlisten::LetzterGezaehlterSpieltag(id);
        if (letzterTag > 0) TabelleBerechnen(id, 1, letzterTag);
        schritt(14);

        // The count is lowered before the three calls below, as the settings are to hold the
        // smaller number and Spielfrei walks the club list up to it.
        AktVereine = n - 1;
        IniSpeichern();
        // The bye lists need the new club list; the full initialisation runs after the run is
        // finished, since it puts back runs it finds recorded.
        StaffelVereineLaden();
        Spielfrei();
        // Finished only once the bye lists are written, so an error in them still undoes the whole
        // removal.
        run.finish();
    } catch (...) {
        // A second error while undoing is swallowed here, so that the caller receives the first
        // one from the throw below.
        try {
            run.undo();
            run.finish();
        } catch (...) {
            // The record stays; the next start puts the rows back.
        }
        // The globals follow the rows.
        AktVereine = n;
        // Loaded again because the failure may have come after the list was read without the club.
        StaffelVereineLaden();
        throw;
    }
    // It stands outside the try block: an error here reaches the caller, but the removal is
    // already complete and is not undone.
    ProgrammInitialisieren();
}

void vereinEntfernenZuruecknehmen(db::RecordedRun& run) {
    // The record is finished only after undo has returned; if undo throws, finish is not reached.
    run.undo();
    run.finish();
}

void Spielfrei() {
    const int id = AktPlanID;
    QStringList alle;
    // Positions start at 1, so entry 0 of the list is passed over. The second bound guards against
    // a list shorter than AktVereine.
    for (int i = 1; i <= AktVereine && i < AktVereinListe.size(); ++i)
        alle << AktVereinListe[i].Name;
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The names are sorted once here, so each day's list comes out in order by itself. Names that
    // compare equal keep the order of their positions.
    std::stable_sort(alle.begin(), alle.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    auto name = [](int staffNr) {
        // A position outside the loaded list gives an empty name, which matches no club in the
        // loop below.
        return staffNr >= 1 && staffNr < AktVereinListe.size() ? AktVereinListe[staffNr].Name : QString();
    };

    QHash<int, QStringList> spielend; // day -> names of the clubs with a match
    {
        db::Query q({plan(QStringLiteral("Spielplan"))},
                    QStringLiteral("SELECT Spieltag, Verein1, Verein2 FROM Spielplan WHERE PlanID = ?"),
                    {id});
        q.open();
        for (; !q.eof(); q.next()) {
            QStringList& s = spielend[q.asInt(QStringLiteral("Spieltag"))];
            s << name(q.asInt(QStringLiteral("Verein1"))) << name(q.asInt(QStringLiteral("Verein2")));
        }
    }
    db::Transaction tr({plan(QStringLiteral("Termine"))}, db::Transaction::Mode::OneFile);
    for (int tag = 1; tag <= AktSpieltage; ++tag) {
        // A day without matches yields an empty list, so every named club has a bye.
        const QStringList& s = spielend[tag];
        QStringList frei;
        // Playing and free clubs are compared by name, so two positions with the same name both
        // count as playing when one of them does. With clubs A, B and C and the match A against C,
        // the day's list is "B".
        for (const QString& v : std::as_const(alle))
            if (!v.isEmpty() && !s.contains(v, Qt::CaseSensitive)) frei << v;
        // Only existing rows are updated; a match day missing from Termine does not get one. When
        // no club is free, an empty text replaces the earlier list.
        db::execSql({plan(QStringLiteral("Termine"))},
                    QStringLiteral("UPDATE Termine SET spielfrei = ? WHERE PlanID = ? AND Spieltag = ?"),
                    {frei.join(QStringLiteral(", ")), id, tag});
    }
    tr.commit();
}

} // namespace vereinloeschen
