/*
 * Counts what is stored for each standard league and sets it beside what the league's size
 * demands. pruefen() first reads the leagues and derives the expected counts, then lets the
 * database group the rows of the three data tables by PlanID, and finally joins both sides in
 * memory through hashes. The caller gets plain result rows whose error tests compare these
 * numbers.
 */
#include "core/tools/consistency_check_logic.h"

#include "core/competition/plan_lists.h"
#include "core/globals.h"
#include "platform/db/sql.h"

#include <QHash>

namespace datentest {
namespace {

// Rows per league of one table, in one pass.
QHash<int, int> anzahlJePlan(const QString& table) {
    QHash<int, int> r;
    // A league without any row in the table gets no entry here; the later value() lookup turns
    // that into 0.
    db::Query q({{SpielplanVerz, table}},
                QStringLiteral("SELECT PlanID, COUNT(*) AS Anzahl FROM %1 GROUP BY PlanID").arg(table));
    q.open();
    for (; !q.eof(); q.next())
        r.insert(q.asInt(QStringLiteral("PlanID")), q.asInt(QStringLiteral("Anzahl")));
    return r;
}

} // namespace

QList<PruefZeile> pruefen() {
    QList<PruefZeile> zeilen;
    {
        db::Query q(
            {{SpielplanVerz, QStringLiteral("PlanID")}},
            QStringLiteral("SELECT IDNr, Bezeichnung, Spielzeit, Vereine, Spieltage FROM PlanID "
                           "WHERE %1 AND StaffelTyp = ? AND Kontrolle = ? ORDER BY Spielzeit, Bezeichnung")
                .arg(planlisten::ArtBedingung(planlisten::Plaene::NurLigen)),
            {QStringLiteral("S"), true});
        q.open();
        for (; !q.eof(); q.next()) {
            PruefZeile z;
            z.IDNr = q.asInt(QStringLiteral("IDNr"));
            z.Bezeichnung = q.asString(QStringLiteral("Bezeichnung"));
            z.Spielzeit = q.asString(QStringLiteral("Spielzeit"));
            z.Vereine = q.asInt(QStringLiteral("Vereine"));
            z.Spieltage = q.asInt(QStringLiteral("Spieltage"));
            // Integer division drops the odd club, which has no opponent that day: 9 clubs over 18
            // days give 4 x 18 = 72 matches, but 9 x 18 = 162 standings rows.
            z.SpieleErwartet = z.Vereine / 2 * z.Spieltage;
            z.TabellenErwartet = z.Vereine * z.Spieltage;
            zeilen << z;
        }
    }
    if (zeilen.isEmpty()) return zeilen;
    const QHash<int, int> spiele = anzahlJePlan(QStringLiteral("Spielplan"));
    const QHash<int, int> tabellen = anzahlJePlan(QStringLiteral("Tabellen"));
    const QHash<int, int> termine = anzahlJePlan(QStringLiteral("Termine"));
    QHash<int, QHash<int, int>> jeTag; // PlanID -> day -> matches
    {
        db::Query q(
            {{SpielplanVerz, QStringLiteral("Spielplan")}},
            QStringLiteral(
                "SELECT PlanID, Spieltag, COUNT(*) AS Anzahl FROM Spielplan GROUP BY PlanID, Spieltag"));
        q.open();
        for (; !q.eof(); q.next())
            jeTag[q.asInt(QStringLiteral("PlanID"))].insert(q.asInt(QStringLiteral("Spieltag")),
                                                            q.asInt(QStringLiteral("Anzahl")));
    }
    for (PruefZeile& z : zeilen) {
        z.Spiele = spiele.value(z.IDNr);
        z.Tabellen = tabellen.value(z.IDNr);
        z.Termine = termine.value(z.IDNr);
        const QHash<int, int> tage = jeTag.value(z.IDNr);
        // Stops at the first deviating day, so later ones stay unreported. With 18 clubs, 8
        // matches on day 3 set FehlerSpieltag to 3. Days beyond Spieltage are not visited; their
        // matches show up in the total count.
        for (int d = 1; d <= z.Spieltage; ++d)
            if (tage.value(d) != z.Vereine / 2) {
                z.FehlerSpieltag = d;
                break;
            }
    }
    return zeilen;
}

} // namespace datentest
