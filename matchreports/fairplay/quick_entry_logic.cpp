/*
 * Reads and writes the card and penalty counts in Fairverein, where a row is addressed by plan,
 * match day and club position. Storing a day first fills in the rows the plan lacks and then
 * overwrites that day's counts; loading and evaluating only read. Clubs are numbered from 1 in the
 * table but from 0 in the vectors, so the functions shift by one between the two. The evaluation
 * takes its club count and names from the globals of the loaded league, while the others get their
 * limits as parameters.
 */
#include "matchreports/fairplay/quick_entry_logic.h"

#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/transaction.h"

#include <QSet>

namespace fairplay {

namespace {
db::TableRef fairverein() {
    return {SpielplanVerz, QStringLiteral("Fairverein")};
}
} // namespace

int KurzZeilenAnlegen(int planId, int spieltage, int vereine) {
    // Day and club are packed into one number to look up existing rows: day 3, club 12 becomes
    // 300012. The packing stays unique as long as club positions are below 100000.
    QSet<qint64> da;
    {
        db::Query q({fairverein()},
                    QStringLiteral("SELECT Spieltag, VStaff FROM Fairverein WHERE PlanID = ?"), {planId});
        q.open();
        for (q.first(); !q.eof(); q.next())
            da.insert(qint64(q.asInt(QStringLiteral("Spieltag"))) * 100000 +
                      q.asInt(QStringLiteral("VStaff")));
    }
    int neu = 0;
    db::Transaction tr({fairverein()});
    for (int tag = 1; tag <= spieltage; ++tag)
        for (int v = 1; v <= vereine; ++v) {
            // Existing rows are skipped, so their counts survive and a repeated call inserts
            // nothing.
            if (da.contains(qint64(tag) * 100000 + v)) continue;
            db::execSql(
                {fairverein()},
                QStringLiteral("INSERT INTO Fairverein (PlanID, Spieltag, VStaff, Gelb, GR, Rot, Zeit) "
                               "VALUES (?, ?, ?, 0, 0, 0, 0)"),
                {planId, tag, v});
            ++neu;
        }
    tr.commit();
    return neu;
}

QVector<Zaehler> KurzLaden(int planId, int spieltag, int vereine) {
    QVector<Zaehler> out(qMax(0, vereine));
    db::Query q(
        {fairverein()},
        QStringLiteral("SELECT VStaff, Gelb, GR, Rot, Zeit FROM Fairverein WHERE PlanID = ? AND Spieltag = ? "
                       "ORDER BY LfdNr"),
        {planId, spieltag});
    q.open();
    // Rows come in LfdNr order, so if a club has two rows for the day, the later one wins.
    // Positions outside 1..vereine are passed over.
    for (q.first(); !q.eof(); q.next()) {
        const int v = q.asInt(QStringLiteral("VStaff"));
        if (v < 1 || v > out.size()) continue;
        out[v - 1] = {q.asInt(QStringLiteral("Gelb")), q.asInt(QStringLiteral("GR")),
                      q.asInt(QStringLiteral("Rot")), q.asInt(QStringLiteral("Zeit"))};
    }
    return out;
}

void KurzSpeichern(int planId, int spieltag, const QVector<Zaehler>& zaehler) {
    db::Transaction tr({fairverein()});
    for (int i = 0; i < zaehler.size(); ++i) {
        const Zaehler& z = zaehler[i];
        const int n = db::execSql({fairverein()},
                                  QStringLiteral("UPDATE Fairverein SET Gelb = ?, GR = ?, Rot = ?, Zeit = ? "
                                                 "WHERE PlanID = ? AND Spieltag = ? AND VStaff = ?"),
                                  {z.gelb, z.gelbRot, z.rot, z.zeit, planId, spieltag, i + 1});
        // The UPDATE reports how many rows it reached; none means the club has no row for this day
        // yet, so one is inserted with the counts.
        if (n == 0)
            db::execSql(
                {fairverein()},
                QStringLiteral("INSERT INTO Fairverein (PlanID, Spieltag, VStaff, Gelb, GR, Rot, Zeit) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {planId, spieltag, i + 1, z.gelb, z.gelbRot, z.rot, z.zeit});
    }
    tr.commit();
}

void KurzTagSpeichern(int planId, int spieltage, int vereine, int spieltag, const QVector<Zaehler>& zaehler) {
    // Both calls open a Transaction of their own on the same table, so this relies on their
    // commits staying part of the outer one.
    db::Transaction tr({fairverein()});
    KurzZeilenAnlegen(planId, spieltage, vereine);
    KurzSpeichern(planId, spieltag, zaehler);
    tr.commit();
}

QVector<Zeile> KurzAuswerten(int planId, bool aufsteigend) {
    db::Query q({fairverein()},
                QStringLiteral(
                    "SELECT VStaff, SUM(Gelb) AS AnzGelb, SUM(GR) AS AnzGR, SUM(Rot) AS AnzRot, "
                    "SUM(Zeit) AS AnzZeit FROM Fairverein WHERE PlanID = ? GROUP BY VStaff ORDER BY VStaff"),
                {planId});
    q.open();
    // Every club is ranked, one without stored counts with none.
    QVector<Zeile> out(qMax(0, AktVereine));
    for (int v = 1; v <= out.size(); ++v) {
        out[v - 1].vereinStaff = v;
        out[v - 1].verein = v < AktVereinListe.size() ? AktVereinListe[v].Name : QString();
    }
    // Sums of club positions above the current club count are dropped; the loop above has already
    // given the remaining clubs their zero rows.
    for (q.first(); !q.eof(); q.next()) {
        const int v = q.asInt(QStringLiteral("VStaff"));
        if (v < 1 || v > out.size()) continue;
        Zeile& z = out[v - 1];
        z.gelb = q.asInt(QStringLiteral("AnzGelb"));
        z.gelbRot = q.asInt(QStringLiteral("AnzGR"));
        z.rot = q.asInt(QStringLiteral("AnzRot"));
        z.zeit = q.asInt(QStringLiteral("AnzZeit"));
    }
    // Ordnen takes the direction the other way round from this function, hence the negation.
    Ordnen(out, Kategorie::Punkte, !aufsteigend);
    return out;
}

} // namespace fairplay
