/*
 * Reads the stored goals of one match into rows sized by its result, gives them a running score
 * and writes them back together with the goal and assist counts of the players. Row count and the
 * flag for too many goals both rest on spielTore, so they agree with each other. Between loading
 * and saving the rows are the working copy: toreSpeichern writes just the rows that have a scorer.
 */
#include "matchreports/report/goals_logic.h"

#include "core/competition/register_names.h"
#include "core/globals.h"
#include "core/store/sql_table.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QMap>

namespace bericht {
namespace {

const QString kTore = QStringLiteral("Torschuetzen");

} // namespace

QVector<TorartEintrag> torartenLesen() {
    QVector<TorartEintrag> arten;
    db::Query q({{StammVerz, QStringLiteral("Torart")}}, QStringLiteral("SELECT * FROM Torart ORDER BY TNr"));
    q.open();
    for (; !q.eof(); q.next())
        arten.append({q.asInt(QStringLiteral("TNr")), q.asString(QStringLiteral("Torart"))});
    return arten;
}

int torartAnhaengen(const QString& text) {
    db::Table t(StammVerz, QStringLiteral("Torart"));
    t.open();
    t.append();
    t.setString(QStringLiteral("Torart"), text.left(20));
    t.post();
    // TNr is not set here but read from the record after the post, and it has to be read before
    // the table closes.
    const int nr = t.asInt(QStringLiteral("TNr"));
    t.close();
    return nr;
}

QString torartText(const QVector<TorartEintrag>& arten, int tnr) {
    for (const TorartEintrag& a : arten)
        if (a.TNr == tnr) return a.Text;
    return QString();
}

QPair<int, int> spielTore(const BerichtKontext& k) {
    const SpielZeile& s = k.spiel;
    if (!s.elfmeterschiessen()) return {s.ToreV1, s.ToreV2};
    // The final score includes the shootout, so the level before it cannot exceed the loser's
    // count: 5:4 allows at most 4:4. A negative count becomes 0.
    const int hoechstens = qMax(0, qMin(s.ToreV1, s.ToreV2));
    if (s.Tore90V1 < 0 || s.Tore90V1 != s.Tore90V2) return {hoechstens, hoechstens};
    // An own goal counts for the other side.
    db::Query q(
        {{SpielplanVerz, kTore}},
        QStringLiteral("SELECT SUM(CASE WHEN COALESCE(Heim, 0) <> COALESCE(Eigentor, 0) THEN 1 ELSE 0 END) "
                       "AS H, SUM(CASE WHEN COALESCE(Heim, 0) = COALESCE(Eigentor, 0) THEN 1 ELSE 0 END) "
                       "AS A FROM Torschuetzen WHERE PlanID = ? AND SpielNr = ?"),
        {k.planId, s.SpielNr});
    q.open();
    const int gespeichert = qMax(q.asInt(QStringLiteral("H")), q.asInt(QStringLiteral("A")));
    // Example: 5:4 after the shootout, 1:1 after 90 minutes, stored goals 2:1. The larger of 1 and
    // 2 is 2, which is below the limit of 4, so the result is 2:2 and toreLaden makes four rows.
    const int stand = qMin(hoechstens, qMax(s.Tore90V1, gespeichert));
    return {stand, stand};
}

QVector<TorZeile> toreLaden(const BerichtKontext& k, const QVector<TorartEintrag>& arten) {
    const QPair<int, int> spiel = spielTore(k);
    // A result of 2:1 gives three rows and 0:0 gives one, so the page has a row to work on. A
    // negative count is taken as 0 on its own and does not reduce the other side.
    const int n = qMax(1, qMax(0, spiel.first) + qMax(0, spiel.second));
    QVector<TorZeile> zeilen(n);
    db::Query q(
        {{SpielplanVerz, kTore}},
        QStringLiteral(
            "SELECT * FROM Torschuetzen WHERE PlanID = ? AND SpielNr = ? ORDER BY Minute, TorNr, LfdNr"),
        {k.planId, k.spiel.SpielNr});
    q.open();
    QHash<int, QString> namen;
    // Names are cached for the length of one load, so a player with several goals or assists is
    // looked up once.
    auto name = [&](int nr) {
        auto it = namen.constFind(nr);
        if (it != namen.constEnd()) return *it;
        const QString s = registernamen::anzeigeName(k.planId, nr);
        namen.insert(nr, s);
        return s;
    };
    // If fewer goals are stored than the result has, the remaining rows keep their defaults and
    // count as having no scorer.
    for (int i = 0; !q.eof() && i < n; q.next(), ++i) {
        TorZeile& z = zeilen[i];
        z.Minute = QString::number(q.asInt(QStringLiteral("Minute")));
        z.Eigentor = q.asBool(QStringLiteral("Eigentor"));
        z.SpStamm = q.asInt(QStringLiteral("SpielerStamm"));
        z.SpStaff = q.asInt(QStringLiteral("SpielerStaff"));
        z.VStamm = q.asInt(QStringLiteral("VereinStamm"));
        z.VStaff = q.asInt(QStringLiteral("VereinStaff"));
        z.TorartNr = q.asInt(QStringLiteral("Torart"));
        z.Torart = torartText(arten, z.TorartNr);
        z.VorarbeitNr = q.asInt(QStringLiteral("Vorarbeit"));
        // The scorer is looked up even for number 0, since hatSchuetze goes by the name. For an
        // assist, 0 means none and the name stays empty.
        z.Spieler = name(z.SpStamm);
        z.Vorarbeit = z.VorarbeitNr != 0 ? name(z.VorarbeitNr) : QString();
    }
    zwischenstandBerechnen(k, zeilen);
    return zeilen;
}

// Counts in the order of the rows. Rows without a scorer are skipped and their score fields are
// left as they were.
void zwischenstandBerechnen(const BerichtKontext& k, QVector<TorZeile>& zeilen) {
    const QPair<int, int> spiel = spielTore(k);
    int h = 0, a = 0;
    for (TorZeile& z : zeilen) {
        if (!z.hatSchuetze()) continue;
        // Home club and own goal cancel out: a home player's normal goal (true, false) and a
        // visitor's own goal (false, true) count for home, the other two cases for the visitors.
        if (k.heimVerein(z.VStamm, z.VStaff) != z.Eigentor)
            ++h;
        else
            ++a;
        z.H = h;
        z.A = a;
        // With a result of 2:1, a third home goal makes 3:0 and sets the flag. The counts never
        // fall, so later goals stay flagged too.
        z.ueber = h > spiel.first || a > spiel.second;
    }
}

int gespeicherteTore(const BerichtKontext& k) {
    db::Query q({{SpielplanVerz, kTore}},
                QStringLiteral("SELECT COUNT(*) AS n FROM Torschuetzen WHERE PlanID = ? AND SpielNr = ?"),
                {k.planId, k.spiel.SpielNr});
    q.open();
    return q.asInt(QStringLiteral("n"));
}

void toreSpeichern(const BerichtKontext& k, const QVector<TorZeile>& zeilen) {
    // Goals and report rows change in one transaction, so the counts cannot be committed without
    // the goals they come from.
    db::Transaction tr({{SpielplanVerz, kTore}, {SpielplanVerz, QStringLiteral("Bericht")}});
    const QString torTab = SqlTabelle(SpielplanVerz, kTore);
    const QString berTab = SqlTabelle(SpielplanVerz, QStringLiteral("Bericht"));
    QHash<int, int> tore, vorarbeit;
    QVector<QVector<qint64>> neu;
    for (int i = 0; i < zeilen.size(); ++i) {
        const TorZeile& z = zeilen[i];
        if (!z.hatSchuetze()) continue;
        const bool heim = k.heimVerein(z.VStamm, z.VStaff);
        // The values must stand in the order of the column list passed to spielZeilenErsetzen.
        // TorNr is the row position, so skipped rows leave gaps; it decides the order on reloading
        // only between goals of the same minute.
        neu.append({k.planId, k.spiel.SpielNr, z.SpStamm, z.SpStaff, z.VStamm, z.VStaff, heim ? 1 : 0, i + 1,
                    z.Minute.toInt(), z.TorartNr, z.Eigentor ? 1 : 0, z.VorarbeitNr});
        if (!z.Eigentor && z.SpStamm != 0) tore[z.SpStamm] += 1;
        if (!z.Eigentor && z.VorarbeitNr != 0) vorarbeit[z.VorarbeitNr] += 1;
    }
    spielZeilenErsetzen(k, torTab,
                        {QStringLiteral("PlanID"), QStringLiteral("SpielNr"), QStringLiteral("SpielerStamm"),
                         QStringLiteral("SpielerStaff"), QStringLiteral("VereinStamm"),
                         QStringLiteral("VereinStaff"), QStringLiteral("Heim"), QStringLiteral("TorNr"),
                         QStringLiteral("Minute"), QStringLiteral("Torart"), QStringLiteral("Eigentor"),
                         QStringLiteral("Vorarbeit")},
                        neu);
    // Each player's rows end with his goals and assists; each row is written once, and only when
    // it changes (its index entries too).
    QMap<int, std::pair<int, int>> stand;
    // Merges both counts by player. Someone with two assists and no goal gets the pair (0, 2),
    // because a new map entry starts at zero.
    for (auto it = tore.cbegin(); it != tore.cend(); ++it)
        stand[it.key()].first = it.value();
    for (auto it = vorarbeit.cbegin(); it != vorarbeit.cend(); ++it)
        stand[it.key()].second = it.value();
    {
        // IS NOT also matches NULL, which <> would not, so counts that were never set get written.
        // The surrounding block ends the statement's life before the commit.
        db::Statement setzen(QStringLiteral("UPDATE %1 SET Tore = ?1, Vorarbeit = ?2 WHERE PlanID = ?3 AND "
                                            "SpielNr = ?4 AND SpielerNr = ?5 AND (Tore IS NOT ?1 OR "
                                            "Vorarbeit IS NOT ?2)")
                                 .arg(berTab));
        for (auto it = stand.cbegin(); it != stand.cend(); ++it) {
            setzen.reset();
            setzen.bindInt(1, it->first);
            setzen.bindInt(2, it->second);
            setzen.bindInt(3, k.planId);
            setzen.bindInt(4, k.spiel.SpielNr);
            setzen.bindInt(5, it.key());
            setzen.step();
        }
    }
    // Every other row of the match is cleared.
    uebrigeZeilenLeeren(k, berTab, QStringLiteral("Tore = 0, Vorarbeit = 0"),
                        QStringLiteral("Tore IS NOT 0 OR Vorarbeit IS NOT 0"), stand.keys());
    tr.commit();
}

} // namespace bericht
