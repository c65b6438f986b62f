/*
 * Reads the chart's data from the plan tables and writes its picture to disk. Club and match-day
 * numbers serve directly as indices, so rows outside the expected range are dropped. The counts
 * found by PlanLesen are of the kind Platztabelle takes.
 */
#include "results/views/position_chart_logic.h"

#include "core/competition/game_row.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/text/file_writer.h"

namespace entwick {

QVector<QVector<int>> Platztabelle(int planId, int vereine, int spieltage, int letzterTag) {
    vereine = std::max(vereine, 0);
    spieltage = std::max(spieltage, 0);
    // One extra row and column avoid shifting: 18 clubs and 34 days give 19 rows of 35 zeros, and
    // club 3 on day 5 is t[3][5].
    QVector<QVector<int>> t(vereine + 1, QVector<int>(spieltage + 1, 0));
    db::Query q(
        {{SpielplanVerz, QStringLiteral("Tabellen")}},
        QStringLiteral("SELECT Verein, Spieltag, Platz FROM Tabellen WHERE PlanID = ? AND Spieltag <= ?"),
        {planId, letzterTag});
    q.open();
    for (; !q.eof(); q.next()) {
        const int v = q.asInt(QStringLiteral("Verein")), d = q.asInt(QStringLiteral("Spieltag"));
        if (v >= 1 && v <= vereine && d >= 1 && d <= spieltage)
            t[v][d] = std::max(q.asInt(QStringLiteral("Platz")), 0);
    }
    return t;
}

Plan PlanLesen(int planId) {
    Plan p;
    {
        db::Query q({{SpielplanVerz, QStringLiteral("PlanID")}},
                    QStringLiteral("SELECT Vereine, Spieltage FROM PlanID WHERE IDNr = ?"), {planId});
        q.open();
        if (!q.isEmpty()) {
            p.gefunden = true;
            p.vereine = q.asInt(QStringLiteral("Vereine"));
            p.spieltage = q.asInt(QStringLiteral("Spieltage"));
        }
    }
    // At least 25 entries, also for a plan that was not found; 30 clubs give 31.
    p.namen = QVector<QString>(std::max(25, p.vereine + 1));
    db::Query q({{SpielplanVerz, QStringLiteral("StVereine")}},
                QStringLiteral("SELECT StaffNr, Name FROM StVereine WHERE PlanID = ?"), {planId});
    q.open();
    for (; !q.eof(); q.next()) {
        const int nr = q.asInt(QStringLiteral("StaffNr"));
        if (nr >= 1 && nr < p.namen.size()) p.namen[nr] = q.asString(QStringLiteral("Name"));
    }
    return p;
}

bool BildSpeichern(const QImage& bild, const QString& pfad, Bildformat format) {
    const char* f = format == Bildformat::Jpeg ? "JPG" : format == Bildformat::Png ? "PNG" : "BMP";
    text::FileWriter datei(pfad);
    // The order matters: commit is reached only after the picture was encoded, so a failed save is
    // never committed.
    return datei.open() && bild.save(datei.device(), f) && datei.commit();
}

} // namespace entwick
