/*
 * Reads and writes the master club numbers that link a league's positions to the master data.
 * positionen gathers three sources per position: the number in the league table, the master club
 * that has this number, and the number in the position's first home match. zuordnungenSpeichern
 * takes pairs of position and master number and writes them to the league table and to both sides
 * of the schedule.
 */
#include "core/tools/clubnumbers_logic.h"

#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/transaction.h"

#include <QHash>

namespace abgleich {

QList<Eintrag> staffeln() {
    db::Query q({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("SELECT IDNr, Bezeichnung, Spielzeit FROM PlanID WHERE PlanTyp = ? "
                               "ORDER BY Spielzeit DESC, Bezeichnung"),
                {QStringLiteral("S")});
    q.open();
    QList<Eintrag> r;
    for (; !q.eof(); q.next())
        r << Eintrag{q.asInt(QStringLiteral("IDNr")), q.asString(QStringLiteral("Bezeichnung")) +
                                                          QStringLiteral("  ") +
                                                          q.asString(QStringLiteral("Spielzeit"))};
    return r;
}

QList<Eintrag> stammvereine() {
    db::Query q({{StammVerz, QStringLiteral("Vereine")}},
                QStringLiteral("SELECT VLfdNr, VereinName FROM Vereine ORDER BY VereinName"));
    q.open();
    QList<Eintrag> r;
    for (; !q.eof(); q.next())
        r << Eintrag{q.asInt(QStringLiteral("VLfdNr")), q.asString(QStringLiteral("VereinName"))};
    return r;
}

QList<Position> positionen(int planId) {
    QList<Position> r;
    {
        db::Query q(
            {{SpielplanVerz, QStringLiteral("StVereine")}},
            QStringLiteral("SELECT Name, StaffNr, StammNr FROM StVereine WHERE PlanID = ? ORDER BY StaffNr"),
            {planId});
        q.open();
        for (; !q.eof(); q.next()) {
            Position p;
            p.name = q.asString(QStringLiteral("Name"));
            p.staffNr = q.asInt(QStringLiteral("StaffNr"));
            p.stammNr = q.asInt(QStringLiteral("StammNr"));
            r << p;
        }
    }
    // A league without clubs returns before the two larger queries are run.
    if (r.isEmpty()) return r;

    // Master clubs and each position's first home match, read once.
    QHash<int, QString> stamm;
    {
        db::Query q({{StammVerz, QStringLiteral("Vereine")}},
                    QStringLiteral("SELECT VLfdNr, VereinName FROM Vereine"));
        q.open();
        for (; !q.eof(); q.next())
            stamm.insert(q.asInt(QStringLiteral("VLfdNr")), q.asString(QStringLiteral("VereinName")));
    }
    QHash<int, int> heimStamm;
    {
        db::Query q(
            {{SpielplanVerz, QStringLiteral("Spielplan")}},
            QStringLiteral("SELECT Verein1, Verein1Stamm FROM Spielplan WHERE PlanID = ? ORDER BY Zaehler"),
            {planId});
        q.open();
        for (; !q.eof(); q.next()) {
            const int v = q.asInt(QStringLiteral("Verein1"));
            // The rows come ordered by Zaehler, so the first one seen for a position is kept and
            // later home matches are ignored, even if they carry another number.
            if (!heimStamm.contains(v)) heimStamm.insert(v, q.asInt(QStringLiteral("Verein1Stamm")));
        }
    }
    for (Position& p : r) {
        // A missing entry gives an empty name or 0, so the two flags tell "not found" apart from a
        // stored empty or zero value.
        p.stammGefunden = stamm.contains(p.stammNr);
        p.stammName = stamm.value(p.stammNr);
        p.heimspiel = heimStamm.contains(p.staffNr);
        p.heimStamm = heimStamm.value(p.staffNr);
    }
    return r;
}

void zuordnungenSpeichern(int planId, const QList<QPair<int, int>>& stammNachStaffNr) {
    const db::TableRef stVereine{SpielplanVerz, QStringLiteral("StVereine")};
    const db::TableRef spielplan{SpielplanVerz, QStringLiteral("Spielplan")};
    // Both tables are in one transaction, so a failure between them cannot leave the league table
    // with new numbers and the schedule with old ones.
    db::Transaction tr({stVereine, spielplan});
    QHash<int, int> stamm;
    for (const auto& [staffNr, stammNr] : stammNachStaffNr) {
        // If a position occurs twice, the last pair wins here, just as the last UPDATE wins in
        // StVereine.
        stamm.insert(staffNr, stammNr);
        db::execSql({stVereine},
                    QStringLiteral("UPDATE StVereine SET StammNr = ? WHERE PlanID = ? AND StaffNr = ?"),
                    {stammNr, planId, staffNr});
    }
    // The updates select by position and change only the master number, so the unordered walk
    // through the hash cannot affect the result. The pair (3, 120) sets Verein1Stamm to 120 where
    // Verein1 is 3, then Verein2Stamm where Verein2 is 3.
    for (const QString& feld : {QStringLiteral("Verein1"), QStringLiteral("Verein2")})
        for (auto it = stamm.cbegin(); it != stamm.cend(); ++it)
            db::execSql(
                {spielplan},
                QStringLiteral("UPDATE Spielplan SET %1Stamm = ? WHERE PlanID = ? AND %1 = ?").arg(feld),
                {it.value(), planId, it.key()});
    tr.commit();
}

} // namespace abgleich
