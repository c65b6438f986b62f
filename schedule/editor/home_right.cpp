/*
 * Rewrites the club columns of Spielplan rows so that pairings change places while every row keeps
 * its day and game number. The two exchange functions read the chosen games, widen the set to the
 * return games, refuse the whole change if any row has a result, and only then alter the copies in
 * memory. One shared writer stores the copies and notes the affected days in a single transaction.
 * The standings are computed after that writer has returned, except for the single-game turn,
 * which hands the day range back to its caller.
 */
#include "schedule/editor/home_right.h"

#include "core/competition/game_row.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "platform/db/sql.h"
#include "platform/db/transaction.h"
#include "schedule/editor/editor_logic.h"

#include <algorithm>

namespace pbearb {

namespace {
db::TableRef spielplan() {
    return {SpielplanVerz, QStringLiteral("Spielplan")};
}

// One row held in memory. zaehler is the key the UPDATE goes by, spielNr the number callers choose
// games by. s1 and s2 belong to v1 and v2, so each must move together with its club.
struct Spiel {
    qint64 zaehler = 0;
    int spielNr = 0;
    int v1 = 0, v2 = 0, s1 = 0, s2 = 0;
    int tag = 0;
    bool ergebnis = false; // Spielstand::gezaehlt: a score or a decision without one
};

// bedingung is spliced into the SQL as text, so it must stay fixed text with a ? for each value;
// params fills the placeholders in order.
QList<Spiel> lesen(const QString& bedingung, const QVariantList& params) {
    db::Query q(
        {spielplan()},
        QStringLiteral(
            "SELECT Zaehler, SpielNr, Verein1, Verein2, Verein1Stamm, Verein2Stamm, Spieltag, ToreV1, ToreV2 "
            "FROM Spielplan WHERE ") +
            bedingung + QStringLiteral(" ORDER BY Zaehler"),
        params);
    q.open();
    QList<Spiel> r;
    for (; !q.eof(); q.next())
        r << Spiel{q.asInt64(QStringLiteral("Zaehler")),    q.asInt(QStringLiteral("SpielNr")),
                   q.asInt(QStringLiteral("Verein1")),      q.asInt(QStringLiteral("Verein2")),
                   q.asInt(QStringLiteral("Verein1Stamm")), q.asInt(QStringLiteral("Verein2Stamm")),
                   q.asInt(QStringLiteral("Spieltag")),     Spielstand::lesen(q).gezaehlt()};
    return r;
}

// The standings of the days from the earliest changed one on are noted with the change; the caller
// computes them after its commit.
QPair<int, int> schreiben(int planId, const QList<Spiel>& spiele) {
    // With no rows there is no first day to start from; {0, 0} is returned and no transaction is
    // opened.
    if (spiele.isEmpty()) return {0, 0};
    db::Transaction tr({spielplan(), {SpielplanVerz, QString::fromLatin1(kNeuberechnungTabelle)}});
    // Rows arrive in Zaehler order, not by day, so both ends are searched: legs on days 17 and 4
    // give 4 to 17.
    int von = spiele.first().tag, bis = von;
    for (const Spiel& s : spiele) {
        db::execSql({spielplan()},
                    QStringLiteral(
                        "UPDATE Spielplan SET Verein1 = ?, Verein1Stamm = ?, Verein2 = ?, Verein2Stamm = ? "
                        "WHERE Zaehler = ?"),
                    {s.v1, s.s1, s.v2, s.s2, s.zaehler});
        von = std::min(von, s.tag);
        bis = std::max(bis, s.tag);
    }
    // Noted before the commit, so the changed pairings and the pending days are stored together. A
    // day below 1 is raised to 1.
    const QPair<int, int> tage = tabelleVormerken(planId, std::max(von, 1), bis);
    tr.commit();
    return tage;
}
} // namespace

TauschErgebnis spieleTauschen(int planId, int spielNr1, int spielNr2) {
    const QList<Spiel> zwei =
        lesen(QStringLiteral("PlanID = ? AND (SpielNr = ? OR SpielNr = ?)"), {planId, spielNr1, spielNr2});
    // An unknown number, or the same number given twice, ends here: nothing is written and the
    // result is the default one, ok without a message.
    if (zwei.size() < 2) return {};
    const Spiel& g1 = zwei.at(0);
    const Spiel& g2 = zwei.at(1);
    const int h1 = g1.v1, a1 = g1.v2, h2 = g2.v1, a2 = g2.v2;
    QList<Spiel> betroffen = lesen(
        QStringLiteral("PlanID = ? AND ((Verein1 = ? AND Verein2 = ?) OR (Verein1 = ? AND Verein2 = ?) OR "
                       "(Verein1 = ? AND Verein2 = ?) OR (Verein1 = ? AND Verein2 = ?))"),
        {planId, h1, a1, a1, h1, h2, a2, a2, h2});
    // All rows are tested before the first is altered, so a result in a return game also blocks
    // the exchange.
    for (const Spiel& s : betroffen)
        if (s.ergebnis)
            return {false,
                    QStringLiteral(
                        "Es wurden für mindestens eines\nder zu tauschenden Spiele bereits\nErgebnisse "
                        "erfasst!\n\nDie Spiele können nicht getauscht werden !")};
    // Each pairing moves as a whole into the other's rows, its return game into the other's return
    // game. Replacing club by club would mix the two pairings up whenever they share a club.
    for (Spiel& s : betroffen) {
        // With games 3-5 and 7-9, row 3-5 becomes 7-9 and its return game 5-3 becomes 9-7. If the
        // two games are the legs of one pairing, 3-5 and 5-3, each is simply turned round.
        if (s.v1 == h1 && s.v2 == a1) {
            s.v1 = h2, s.s1 = g2.s1, s.v2 = a2, s.s2 = g2.s2;
        } else if (s.v1 == a1 && s.v2 == h1) {
            s.v1 = a2, s.s1 = g2.s2, s.v2 = h2, s.s2 = g2.s1;
        } else if (s.v1 == h2 && s.v2 == a2) {
            s.v1 = h1, s.s1 = g1.s1, s.v2 = a1, s.s2 = g1.s2;
        } else {
            // The query admits only four orientations, so this is the return game a2-h2.
            s.v1 = a1, s.s1 = g1.s2, s.v2 = h1, s.s2 = g1.s1;
        }
    }
    tabelleRechnen(planId, schreiben(planId, betroffen));
    return {};
}

TauschErgebnis heimrechtTauschen(int planId, int spielNr) {
    const QList<Spiel> eins = lesen(QStringLiteral("PlanID = ? AND SpielNr = ?"), {planId, spielNr});
    Spiel g;
    if (eins.size() == 1) g = eins.first();
    const int h = g.v1, a = g.v2;
    QList<Spiel> betroffen = lesen(
        QStringLiteral("PlanID = ? AND ((Verein1 = ? AND Verein2 = ?) OR (Verein1 = ? AND Verein2 = ?))"),
        {planId, h, a, a, h});
    for (const Spiel& s : betroffen)
        if (s.ergebnis)
            return {false,
                    QStringLiteral("Für ein Spiel wurde bereits ein Ergebnis erfasst !\nSpielnummer: ") +
                        QString::number(s.spielNr) +
                        QStringLiteral("\n\nDas Heimrecht kann nicht getauscht werden !")};
    for (Spiel& s : betroffen) {
        // The new values come from g, not from the row being overwritten. For clubs 3 and 5, row
        // 3-5 becomes 5-3 and the return game 5-3 becomes 3-5.
        if (s.v1 == h) {
            s.v1 = a, s.s1 = g.s2, s.v2 = h, s.s2 = g.s1;
        } else {
            s.v1 = h, s.s1 = g.s1, s.v2 = a, s.s2 = g.s2;
        }
    }
    tabelleRechnen(planId, schreiben(planId, betroffen));
    return {};
}

QPair<int, int> heimrechtEinesSpiels(int planId, int spielNr) {
    QList<Spiel> eins = lesen(QStringLiteral("PlanID = ? AND SpielNr = ?"), {planId, spielNr});
    // Club and Stamm number are swapped as pairs; the return game is not read and stays as it is.
    for (Spiel& s : eins) {
        std::swap(s.v1, s.v2);
        std::swap(s.s1, s.s2);
    }
    return schreiben(planId, eins);
}

} // namespace pbearb
