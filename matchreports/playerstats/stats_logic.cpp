/*
 * Computes the player statistics from the match reports: the choice lists, the counters and
 * averages, the goal charts, the list of single matches and its print table. Nearly everything
 * hangs on a mode from 1 to 6 that FilterModus derives from the selection, and modusBedingungen
 * turns that mode into SQL conditions shared by the player list, the counters and the match list.
 * The queries are built as text with question marks while a value list grows beside it, so text
 * and values must be extended in the same order. The goal charts also write their counts into the
 * global TorartListe before copying it into the result.
 */
#include "matchreports/playerstats/stats_logic.h"

#include "core/competition/loaded_competition.h"
#include "core/competition/plan_lists.h"
#include "core/globals.h"
#include "core/store/sql_table.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"

#include <QHash>
#include <QLocale>

#include <cmath>
#include <limits>

namespace spielerstat {

namespace {

const QString kBericht = QStringLiteral("Bericht");
const QString kPlan = QStringLiteral("PlanID");

int zahl(const QString& text) {
    // Text that is no number gives 0, which the callers treat as "nothing chosen".
    return text.trimmed().toInt();
}

// The mode's conditions on the report rows of alias `b`.
void modusBedingungen(int modus, const Auswahl& a, const QString& b, QString& sql, QVariantList& p) {
    // Mode 1 adds nothing, 2 the club, 3 the season, 4 season and club, 5 season and league, 6 all
    // three. The pieces begin with AND, so the statement passed in must already have a WHERE, and
    // its earlier values must already be in p.
    if (modus >= 3) {
        sql += QStringLiteral(" AND %1.Spielzeit = ?").arg(b);
        p << a.saison;
    }
    if (modus == 5 || modus == 6) {
        sql += QStringLiteral(" AND %1.PlanID = ?").arg(b);
        p << zahl(a.planNr);
    }
    if (modus == 2 || modus == 4 || modus == 6) {
        sql += QStringLiteral(" AND %1.VereinStamm = ?").arg(b);
        p << zahl(a.vereinNr);
    }
}

// Whether the figures and charts leave the plan of other matches out: only in modes 1 to 4,
// only with the box off, and only when there is such a plan.
bool sonstigeAuslassen(int modus, const Auswahl& a) {
    // Modes 5 and 6 already tie the rows to one plan; leaving a plan out there could empty the
    // very list that was chosen.
    return modus <= 4 && !a.sonstige && zahl(a.sonstigePlanNr) != 0;
}

void sonstigeBedingung(const Auswahl& a, const QString& alias, QString& sql, QVariantList& p) {
    // The NULL test is needed because in SQL a comparison with NULL is not true; without it, rows
    // that have no plan would vanish along with the excluded one.
    sql += QStringLiteral(" AND (%1.PlanID IS NULL OR %1.PlanID <> ?)").arg(alias);
    p << zahl(a.sonstigePlanNr);
}

QString nameVorname(const QString& name, const QString& vorname) {
    return vorname.isEmpty() ? name : name + QStringLiteral(", ") + vorname;
}

QString schnitt(int summe, int einsaetze, const QString& einheit) {
    // Guards the division, and gives a plain "0" without the unit when there is nothing to
    // average.
    if (summe == 0 || einsaetze == 0) return QStringLiteral("0");
    // Rounds to three places: 250 minutes in 3 matches are 83.3333, kept as 83.333 and shown with
    // a German comma as "83,333 Min.".
    const double v = std::round(double(summe) / double(einsaetze) * 1000.0) / 1000.0;
    return QLocale(QLocale::German, QLocale::Germany).toString(v, 'f', 3) + einheit;
}

} // namespace

// Without a season the league is ignored, so only modes 1 and 2 remain. With a season, league "0"
// and club "12" the result is 4; with league "7" as well it is 6. Blank text and "0" both count as
// no choice.
int FilterModus(const Auswahl& a) {
    const bool verein = a.vereinNr.trimmed() != QStringLiteral("0") && !a.vereinNr.trimmed().isEmpty();
    if (a.saison.isEmpty()) return verein ? 2 : 1;
    const bool liga = a.planNr.trimmed() != QStringLiteral("0") && !a.planNr.trimmed().isEmpty();
    if (liga) return verein ? 6 : 5;
    return verein ? 4 : 3;
}

QString SonstigePlanNrLesen() {
    db::Query q({{SpielplanVerz, kPlan}},
                QStringLiteral("SELECT IDNr FROM PlanID WHERE PlanTyp = 'F' AND StaffelTyp = '0'"));
    q.open();
    // None or several such plans leave it open which one is meant. The "0" returned then switches
    // the exclusion off in sonstigeAuslassen.
    if (q.recordCount() != 1) return QStringLiteral("0");
    return QString::number(q.asInt(QStringLiteral("IDNr")));
}

QStringList saisonListe() {
    // The distinct seasons newest first, one step of the season index each, instead of a walk
    // over every report row.
    const QString bericht = SqlTabelle(SpielplanVerz, kBericht);
    // Each step asks for the largest season below the previous one. After the smallest, MAX gives
    // NULL; that row ends the recursion and is dropped by the outer WHERE. An empty table gives
    // NULL at once and thus an empty list.
    db::Statement st(QStringLiteral("WITH RECURSIVE z(s) AS (SELECT MAX(Spielzeit) FROM %1 UNION ALL "
                                    "SELECT (SELECT MAX(Spielzeit) FROM %1 WHERE Spielzeit < z.s) FROM z "
                                    "WHERE z.s IS NOT NULL) SELECT s FROM z WHERE s IS NOT NULL")
                         .arg(bericht));
    QStringList out;
    while (st.step()) {
        const QString s = st.value(0).toString().trimmed();
        // Seasons that differ only in surrounding blanks are distinct to SQL but equal after
        // trimming, so they are filtered once more here.
        if (!s.isEmpty() && !out.contains(s)) out << s;
    }
    return out;
}

QVector<Eintrag> ligaListe(const QString& saison) {
    QVector<Eintrag> out;
    // Takes the leagues together with the cups; the number is turned into text because an Eintrag
    // carries its key as text.
    for (const planlisten::Eintrag& e : planlisten::Staffeln(saison, planlisten::Plaene::MitPokalen))
        out.append({e.text, QString::number(e.nummer)});
    return out;
}

QVector<Eintrag> vereineAlle() {
    // The number as second sort key keeps clubs of the same name in a fixed order.
    db::Query q(
        {{StammVerz, QStringLiteral("Vereine")}},
        QStringLiteral("SELECT VLfdNr, VereinName FROM Vereine WHERE VLfdNr > 0 AND VereinName IS NOT NULL "
                       "ORDER BY VereinName, VLfdNr"));
    q.open();
    QVector<Eintrag> out;
    for (; !q.eof(); q.next())
        out.append(
            {q.asString(QStringLiteral("VereinName")), QString::number(q.asInt(QStringLiteral("VLfdNr")))});
    return out;
}

// Lists the clubs of a season in one of two ways. If the season has at least one league or cup
// plan, the clubs entered in those plans are taken; otherwise those that have report rows under
// the plan of other matches. nurSonstige tells the caller which of the two applied.
SaisonVereine vereineDerSaison(const QString& saison, const QString& sonstigePlanNr) {
    SaisonVereine out;
    db::Query plaene({{SpielplanVerz, kPlan}},
                     QStringLiteral("SELECT COUNT(*) AS n FROM PlanID WHERE Spielzeit = ? AND %1")
                         .arg(planlisten::ArtBedingung(planlisten::Plaene::MitPokalen)),
                     {saison});
    plaene.open();
    // COUNT always yields one row, so the value can be read without testing for an empty result.
    out.nurSonstige = plaene.asInt(QStringLiteral("n")) == 0;
    // The club numbers come from a subquery, so that a season without clubs gives an empty list
    // rather than an empty IN list.
    QString sql;
    QVariantList p;
    QList<db::TableRef> tabellen{{StammVerz, QStringLiteral("Vereine")}};
    if (!out.nurSonstige) {
        sql = QStringLiteral("SELECT v.VLfdNr, v.VereinName FROM Vereine v WHERE v.VLfdNr IN "
                             "(SELECT s.StammNr FROM StVereine s JOIN PlanID p ON p.IDNr = s.PlanID "
                             "WHERE p.Spielzeit = ? AND %1) "
                             "ORDER BY v.VereinName, v.VLfdNr")
                  .arg(planlisten::ArtBedingung(planlisten::Plaene::MitPokalen));
        // The table list follows the statement: each branch adds the tables that only its own
        // subquery reads.
        tabellen << db::TableRef{SpielplanVerz, QStringLiteral("StVereine")}
                 << db::TableRef{SpielplanVerz, kPlan};
        p << saison;
    } else {
        sql = QStringLiteral("SELECT v.VLfdNr, v.VereinName FROM Vereine v WHERE v.VLfdNr IN "
                             "(SELECT b.VereinStamm FROM Bericht b WHERE b.PlanID = ? AND b.Spielzeit = ?) "
                             "ORDER BY v.VereinName, v.VLfdNr");
        tabellen << db::TableRef{SpielplanVerz, kBericht};
        // Plan before season, as the question marks stand in this subquery; the other branch has
        // the season alone.
        p << zahl(sonstigePlanNr) << saison;
    }
    db::Query q(tabellen, sql, p);
    q.open();
    for (; !q.eof(); q.next())
        out.vereine.append(
            {q.asString(QStringLiteral("VereinName")), QString::number(q.asInt(QStringLiteral("VLfdNr")))});
    return out;
}

QVector<Eintrag> vereineDerLiga(int planId) {
    db::Query q({{SpielplanVerz, QStringLiteral("StVereine")}},
                QStringLiteral("SELECT Name, StammNr FROM StVereine WHERE PlanID = ? ORDER BY Name, StaffNr"),
                {planId});
    q.open();
    QVector<Eintrag> out;
    // Hands out StammNr, the master number, and not StaffNr, the number within the plan, because
    // the selection's club is later compared with VereinStamm.
    for (; !q.eof(); q.next())
        out.append({q.asString(QStringLiteral("Name")), QString::number(q.asInt(QStringLiteral("StammNr")))});
    return out;
}

// Builds the player list for a mode along with a sentence describing it. Mode 1 reads the master
// data alone, mode 2 collects the player numbers first and then their names, and the modes from 3
// on join reports and players in one query.
SpielerListe spielerListe(int modus, const Auswahl& a) {
    SpielerListe out;
    QString sql;
    QVariantList p;
    QList<db::TableRef> tabellen{{StammVerz, QStringLiteral("Spieler")}};
    if (modus == 1) {
        sql = QStringLiteral("SELECT LfdNr AS Nr, Name, Vorname FROM Spieler ORDER BY Name, Vorname, LfdNr");
    } else if (modus == 2) {
        // The club's players are found one by one through the index (club, player): a seek from
        // each player to the next, rather than a walk over every report row of every season.
        QVariantList nummern;
        // Starts below any possible number, so that the first query finds the smallest one. With
        // report rows for players 5, 9, 9 and 12 the loop collects 5, 9 and 12.
        for (QVariant nach = std::numeric_limits<qint64>::min();;) {
            db::Query n({{SpielplanVerz, kBericht}},
                        QStringLiteral("SELECT MIN(SpielerNr) AS Nr FROM Bericht WHERE VereinStamm = ? AND "
                                       "SpielerNr > ?"),
                        {zahl(a.vereinNr), nach});
            n.open();
            // MIN over no rows still returns one row, holding NULL; this is how the end shows, not
            // by an empty result.
            if (n.isNull(QStringLiteral("Nr"))) break;
            nach = n.asInt64(QStringLiteral("Nr"));
            nummern << nach;
        }
        // Players whose own master club is gone drop out with the join on Vereine.
        QStringList marken;
        // One question mark per number, so the values stay bound and their count matches the text.
        for (qsizetype i = 0; i < nummern.size(); ++i)
            marken << QStringLiteral("?");
        sql = QStringLiteral("SELECT s.LfdNr AS Nr, s.Name AS Name, s.Vorname AS Vorname FROM Spieler s "
                             "JOIN Vereine v ON v.VLfdNr = s.Verein WHERE s.LfdNr IN (%1) "
                             "ORDER BY s.Name, s.Vorname, s.LfdNr")
                  .arg(marken.join(QStringLiteral(", ")));
        p = nummern;
        tabellen << db::TableRef{StammVerz, QStringLiteral("Vereine")};
    } else {
        // DISTINCT is needed because a player has a report row for each match. The condition 1 = 1
        // does nothing itself but gives modusBedingungen a WHERE to append to.
        sql = QStringLiteral(
            "SELECT DISTINCT b.SpielerNr AS Nr, s.Name AS Name, s.Vorname AS Vorname FROM Bericht b "
            "JOIN Spieler s ON s.LfdNr = b.SpielerNr WHERE 1 = 1");
        modusBedingungen(modus, a, QStringLiteral("b"), sql, p);
        // Can only be added after the conditions, since ORDER BY has to close the statement.
        sql += QStringLiteral(" ORDER BY s.Name, s.Vorname, b.SpielerNr");
        tabellen << db::TableRef{SpielplanVerz, kBericht};
    }
    db::Query q(tabellen, sql, p);
    q.open();
    for (; !q.eof(); q.next()) {
        const QString name = q.asString(QStringLiteral("Name"));
        // An entry without a surname would show as a blank line or start with a comma, so it is
        // left out of the list.
        if (name.isEmpty()) continue;
        out.spieler.append({nameVorname(name, q.asString(QStringLiteral("Vorname"))),
                            QString::number(q.asInt(QStringLiteral("Nr")))});
    }
    // The cases mirror the numbering of FilterModus; default stands for mode 6. These texts name
    // the season by a.saison, the value that is also used in the query.
    switch (modus) {
    case 1:
        out.info = QStringLiteral("Alle in den Stammdaten gespeicherte Spieler");
        break;
    case 2:
        out.info = QStringLiteral("Alle Spieler, die einmal für den Verein ") + a.vereinText +
                   QStringLiteral(" spielten.");
        break;
    case 3:
        out.info = QStringLiteral("Alle Spieler, die in der Spielzeit ") + a.saison +
                   QStringLiteral(" eingesetzt wurden");
        break;
    case 4:
        out.info = QStringLiteral("Alle Spieler, die in der Spielzeit ") + a.saison +
                   QStringLiteral(" für Verein ") + a.vereinText + QStringLiteral(" eingesetzt wurden");
        break;
    case 5:
        out.info = QStringLiteral("Alle Spieler, die in der Spielzeit ") + a.saison +
                   QStringLiteral(" in der Liga ") + a.staffelText + QStringLiteral(" eingesetzt wurden");
        break;
    default:
        out.info = QStringLiteral("Alle Spieler, die in der Spielzeit ") + a.saison +
                   QStringLiteral(" in der Liga ") + a.staffelText + QStringLiteral(" für den Verein ") +
                   a.vereinText + QStringLiteral(" eingesetzt wurden");
        break;
    }
    // In modes 2 to 6 an empty list keeps the text it had.
    if (modus >= 2 && out.spieler.isEmpty()) out.info.clear();
    return out;
}

// Describes in words which matches the figures cover, again by the numbering of FilterModus.
// Unlike the text in spielerListe it uses saisonText, the season as worded for display.
QString abdeckungText(int modus, const Auswahl& a) {
    switch (modus) {
    case 1:
        return QStringLiteral("alle Spiele");
    case 2:
        return QStringLiteral("alle Spiele für Verein ") + a.vereinText;
    case 3:
        return QStringLiteral("alle Spiele in der Spielzeit ") + a.saisonText;
    case 4:
        return QStringLiteral("alle Spiele in der Spielzeit ") + a.saisonText +
               QStringLiteral(" für Verein ") + a.vereinText;
    case 5:
        return QStringLiteral("alle Spiele in der Spielzeit ") + a.saisonText +
               QStringLiteral(" in der Liga ") + a.staffelText;
    default:
        return QStringLiteral("alle Spiele in der Spielzeit ") + a.saisonText +
               QStringLiteral(" in der Liga ") + a.staffelText + QStringLiteral(" für Verein ") +
               a.vereinText;
    }
}

namespace {

// The counters and the report goals by side over the mode's report rows.
Zaehler zaehlerLesen(const Auswahl& a, int* heim, int* ausw) {
    Zaehler z;
    // Without a player the counters keep their initial values, and heim and ausw are not written
    // at all.
    const int spieler = zahl(a.spielerNr);
    if (spieler == 0) return z;
    const int modus = FilterModus(a);
    // One pass over the rows gives all figures. Comparing with 1 inside CASE makes NULL count as
    // not set, and COALESCE does the same for missing minutes and goals. minEinsatz and
    // toreEinsatz take only rows with an appearance, because the averages divide by the number of
    // appearances; the plain sums take every row.
    QString sql = QStringLiteral(
        "SELECT COUNT(*) AS n, "
        "SUM(CASE WHEN b.Eingesetzt = 1 THEN 1 ELSE 0 END) AS einsatz, "
        "SUM(CASE WHEN b.Ausgewechselt = 1 THEN 1 ELSE 0 END) AS aus, "
        "SUM(CASE WHEN b.Eingewechselt = 1 THEN 1 ELSE 0 END) AS ein, "
        "SUM(COALESCE(b.MinutenGespielt, 0)) AS minuten, "
        "SUM(COALESCE(b.Tore, 0)) AS tore, "
        "SUM(CASE WHEN b.Eingesetzt = 1 THEN COALESCE(b.MinutenGespielt, 0) ELSE 0 END) AS minEinsatz, "
        "SUM(CASE WHEN b.Eingesetzt = 1 THEN COALESCE(b.Tore, 0) ELSE 0 END) AS toreEinsatz, "
        "SUM(CASE WHEN b.Gelb = 1 THEN 1 ELSE 0 END) AS gelb, "
        "SUM(CASE WHEN b.GelbRot = 1 THEN 1 ELSE 0 END) AS gr, "
        "SUM(CASE WHEN b.Rot = 1 THEN 1 ELSE 0 END) AS rot, "
        "SUM(CASE WHEN b.Zeit = 1 THEN 1 ELSE 0 END) AS zeit, "
        "SUM(CASE WHEN b.HeimAusw = 'H' THEN COALESCE(b.Tore, 0) ELSE 0 END) AS heim, "
        "SUM(CASE WHEN b.HeimAusw = 'A' THEN COALESCE(b.Tore, 0) ELSE 0 END) AS ausw "
        "FROM Bericht b WHERE b.SpielerNr = ?");
    // The player comes first because his question mark stands before those appended below.
    QVariantList p{spieler};
    modusBedingungen(modus, a, QStringLiteral("b"), sql, p);
    if (sonstigeAuslassen(modus, a)) sonstigeBedingung(a, QStringLiteral("b"), sql, p);
    db::Query q({{SpielplanVerz, kBericht}}, sql, p);
    q.open();
    const int n = q.asInt(QStringLiteral("n"));
    z.einsatz = q.asInt(QStringLiteral("einsatz"));
    // Squad matches are the report rows without an appearance: 10 rows with 7 appearances leave 3.
    z.kader = n - z.einsatz;
    z.aus = q.asInt(QStringLiteral("aus"));
    z.ein = q.asInt(QStringLiteral("ein"));
    z.minuten = q.asInt(QStringLiteral("minuten"));
    z.tore = q.asInt(QStringLiteral("tore"));
    z.minutenEinsatz = q.asInt(QStringLiteral("minEinsatz"));
    z.toreEinsatz = q.asInt(QStringLiteral("toreEinsatz"));
    z.gelb = q.asInt(QStringLiteral("gelb"));
    z.gr = q.asInt(QStringLiteral("gr"));
    z.rot = q.asInt(QStringLiteral("rot"));
    z.zeit = q.asInt(QStringLiteral("zeit"));
    // The sides are optional: zaehlen passes null for both, while statistikBerechnen wants them
    // for the charts.
    if (heim) *heim = q.asInt(QStringLiteral("heim"));
    if (ausw) *ausw = q.asInt(QStringLiteral("ausw"));
    return z;
}

// The goal rows' part of the charts; heim and ausw come with the counters.
void torZeilenZaehlen(const Auswahl& a, Torstatistik& t);

} // namespace

Zaehler zaehlen(const Auswahl& a) {
    return zaehlerLesen(a, nullptr, nullptr);
}

QString minutenSchnitt(const Zaehler& z) {
    // Divides the minutes of the appearances, not z.minuten, so minutes entered on a row without
    // an appearance do not raise the average.
    return schnitt(z.minutenEinsatz, z.einsatz, QStringLiteral(" Min."));
}

QString toreSchnitt(const Zaehler& z) {
    return schnitt(z.toreEinsatz, z.einsatz, QStringLiteral(" Tore / Sp."));
}

// Twelve texts without keys: the position alone tells which figure is which, so the order must not
// change without changing the reader as well.
QStringList werteTexte(const Zaehler& z) {
    return {QString::number(z.einsatz), QString::number(z.kader),
            QString::number(z.aus),     QString::number(z.ein),
            QString::number(z.minuten), minutenSchnitt(z),
            QString::number(z.tore),    toreSchnitt(z),
            QString::number(z.gelb),    QString::number(z.gr),
            QString::number(z.rot),     QString::number(z.zeit)};
}

// Runs the full calculation and keeps only the goal part; a caller that needs the counters too
// saves a second run by using statistikBerechnen.
Torstatistik torstatistikBerechnen(const Auswahl& a) {
    return statistikBerechnen(a).tore;
}

Statistik statistikBerechnen(const Auswahl& a) {
    Statistik s;
    if (zahl(a.spielerNr) == 0) {
        s.tore.torarten = TorartListe;
        return s;
    }
    // Home and away goals come from the report rows' goal figures, whereas halves and kinds are
    // counted below from the single goal rows, so the two parts of the charts have different
    // sources.
    s.zaehler = zaehlerLesen(a, &s.tore.heim, &s.tore.ausw);
    torZeilenZaehlen(a, s.tore);
    return s;
}

namespace {

// Counts the player's goals by half and by kind. The kinds are counted directly in TorartListe,
// which is shared by the whole program; hence the load and reset before and the copy into t
// afterwards.
void torZeilenZaehlen(const Auswahl& a, Torstatistik& t) {
    const int spieler = zahl(a.spielerNr);
    const int modus = FilterModus(a);
    TorartenLaden();
    // The list keeps the counts of the previous calculation until they are cleared, so without
    // this the goals would add up from one player to the next.
    for (Torart& e : TorartListe)
        e.Anzahl = 0;
    if (modus == 5 || modus == 6) {
        t.sonstigeSperren = true;
        db::Query d({{SpielplanVerz, kPlan}}, QStringLiteral("SELECT Spieldauer FROM PlanID WHERE IDNr = ?"),
                    {zahl(a.planNr)});
        d.open();
        // Whole-number division: a match of 90 minutes gives 45, one of 70 gives 35. A missing
        // plan or a duration of 0 leaves the half length that t came with.
        const int halb = d.isEmpty() ? 0 : d.asInt(QStringLiteral("Spieldauer")) / 2;
        if (halb > 0) t.halbzeit = halb;
    }
    // Goal rows: the scorer is the player; club and plan as the mode says; a season only through
    // the player's report row of that match. Own goals are left out, as "Tore" leaves them out,
    // so the charts add up to that figure.
    QString sql = QStringLiteral("SELECT t.Minute AS Minute, t.Torart AS Torart FROM Torschuetzen t "
                                 "WHERE t.SpielerStamm = ? AND (t.Eigentor IS NULL OR t.Eigentor = 0)");
    QVariantList p{spieler};
    // Tests the club recorded with the goal itself, so goals for another club in the same season
    // stay out.
    if (modus == 2 || modus == 4 || modus == 6) {
        sql += QStringLiteral(" AND t.VereinStamm = ?");
        p << zahl(a.vereinNr);
    }
    if (modus == 5 || modus == 6) {
        sql += QStringLiteral(" AND t.PlanID = ?");
        p << zahl(a.planNr);
    }
    if (modus >= 3) {
        // Plan and match number are compared as a pair, because a match number alone is not enough
        // to name a match. The player is bound a second time here, for the inner query.
        sql += QStringLiteral(
            " AND (t.PlanID, t.SpielNr) IN (SELECT b.PlanID, b.SpielNr FROM Bericht b WHERE b.SpielerNr = ? "
            "AND b.Spielzeit = ?)");
        p << spieler << a.saison;
    }
    if (sonstigeAuslassen(modus, a)) sonstigeBedingung(a, QStringLiteral("t"), sql, p);
    db::Query q({{SpielplanVerz, QStringLiteral("Torschuetzen")}, {SpielplanVerz, kBericht}}, sql, p);
    q.open();
    QHash<int, int> eintragDerArt; // TNr -> index in TorartListe
    // Begins at index 1, so entry 0 never receives a count.
    for (int i = 1; i < TorartListe.size(); ++i)
        eintragDerArt.insert(TorartListe[i].TNr, i);
    for (; !q.eof(); q.next()) {
        // A goal without a minute (0) belongs to neither half.
        const int minute = q.asInt(QStringLiteral("Minute"));
        // With halves of 45 minutes, minute 45 falls in the first and 46 in the second; everything
        // later, extra time included, also goes to the second.
        if (minute >= 1 && minute <= t.halbzeit)
            ++t.hz1;
        else if (minute > t.halbzeit)
            ++t.hz2;
        const int art = q.asInt(QStringLiteral("Torart"));
        // A kind that is unset or not in the list counts for its half but for no kind, so the
        // kinds can add up to less than the halves.
        if (art > 0 && eintragDerArt.contains(art)) ++TorartListe[eintragDerArt.value(art)].Anzahl;
    }
    t.torarten = TorartListe;
}

} // namespace

// Lists the single matches of a player for a mode and a category. It runs in three stages: the
// main query, then lookup tables for the names, then a second pass over the same result that
// builds the rows. The mode is given by the caller and not derived from the selection.
QVector<DetailZeile> detailAbfrage(const Auswahl& a, int modus, int kategorie, bool sonstigeEinbeziehen) {
    QVector<DetailZeile> out;
    const int spieler = zahl(a.spielerNr);
    if (spieler == 0) return out;
    // The inner joins demand a plan and a fixture for each report row; a row lacking either does
    // not appear.
    QString sql = QStringLiteral(
        "SELECT b.PlanID AS PlanID, b.SpielNr AS SpielNr, b.Spielzeit AS Spielzeit, b.VereinStamm AS "
        "VereinStamm, "
        "b.Tore AS Tore, b.Eingesetzt AS Eingesetzt, b.Eingewechselt AS Eingewechselt, "
        "b.Ausgewechselt AS Ausgewechselt, b.Gelb AS Gelb, b.GelbRot AS GelbRot, b.Rot AS Rot, b.Zeit AS "
        "Zeit, "
        "p.Bezeichnung AS Bezeichnung, p.PlanTyp AS PlanTyp, s.Spieltag AS Spieltag, s.Verein1 AS Verein1, "
        "s.Verein2 AS Verein2, s.DatumAngesetzt AS DatumAngesetzt, s.Verein1Stamm AS Verein1Stamm, "
        "s.Verein2Stamm AS Verein2Stamm, s.Spielart AS Spielart "
        "FROM Bericht b JOIN PlanID p ON p.IDNr = b.PlanID "
        "JOIN Spielplan s ON s.PlanID = b.PlanID AND s.SpielNr = b.SpielNr WHERE b.SpielerNr = ?");
    QVariantList p{spieler};
    // Only categories 2 to 4 narrow the rows. The parentheses around the OR groups are essential,
    // as further AND conditions follow.
    switch (kategorie) {
    case 2:
        sql += QStringLiteral(" AND (b.Eingewechselt = 1 OR b.Ausgewechselt = 1)");
        break;
    case 3:
        sql += QStringLiteral(" AND b.Tore > 0");
        break;
    case 4:
        sql += QStringLiteral(" AND (b.Gelb = 1 OR b.GelbRot = 1 OR b.Rot = 1 OR b.Zeit = 1)");
        break;
    default:
        break;
    }
    modusBedingungen(modus, a, QStringLiteral("b"), sql, p);
    // The same rule as the counters: a chosen league is listed whole, even the plan of other
    // matches, so the list holds the matches its figure counts.
    Auswahl wahl = a;
    // The copy exists only to let the parameter override the selection's own setting, while the
    // plan number stays that of the selection.
    wahl.sonstige = sonstigeEinbeziehen;
    if (sonstigeAuslassen(modus, wahl)) sonstigeBedingung(a, QStringLiteral("b"), sql, p);
    // The date alone is not unique; the further keys give matches of the same day a fixed order.
    sql += QStringLiteral(" ORDER BY s.DatumAngesetzt, b.PlanID, b.SpielNr, b.LfdNr");
    db::Query q(
        {{SpielplanVerz, kBericht}, {SpielplanVerz, kPlan}, {SpielplanVerz, QStringLiteral("Spielplan")}},
        sql, p);
    q.open();
    // Also spares the lookup below an IN list without any entry.
    if (q.isEmpty()) return out;

    // Names looked up once per query: clubs of the plans, master clubs, kinds of other matches.
    QHash<QPair<int, int>, QString> staffelNamen;
    {
        QStringList frage;
        QVariantList pv;
        // First pass over the result, gathering each plan number once. It leaves the query at its
        // end, so the pass that builds the rows has to call first() again.
        for (q.first(); !q.eof(); q.next()) {
            const QVariant plan = q.asInt(QStringLiteral("PlanID"));
            if (pv.contains(plan)) continue;
            pv << plan;
            frage << QStringLiteral("?");
        }
        db::Query v({{SpielplanVerz, QStringLiteral("StVereine")}},
                    QStringLiteral("SELECT PlanID, StaffNr, Name FROM StVereine WHERE PlanID IN (%1)")
                        .arg(frage.join(QStringLiteral(", "))),
                    pv);
        v.open();
        for (; !v.eof(); v.next())
            staffelNamen.insert({v.asInt(QStringLiteral("PlanID")), v.asInt(QStringLiteral("StaffNr"))},
                                v.asString(QStringLiteral("Name")));
    }
    QHash<int, QString> stammNamen;
    {
        db::Query v({{StammVerz, QStringLiteral("Vereine")}},
                    QStringLiteral("SELECT VLfdNr, VereinName FROM Vereine"));
        v.open();
        for (; !v.eof(); v.next())
            stammNamen.insert(v.asInt(QStringLiteral("VLfdNr")), v.asString(QStringLiteral("VereinName")));
    }
    // Kinds of other matches by their number, whatever the numbers are.
    QHash<int, QString> SpielartNamen;
    {
        db::Query v({{StammVerz, QStringLiteral("Spielart")}},
                    QStringLiteral("SELECT Nr, Bezeichnung FROM Spielart"));
        v.open();
        for (; !v.eof(); v.next())
            SpielartNamen.insert(v.asInt(QStringLiteral("Nr")), v.asString(QStringLiteral("Bezeichnung")));
    }

    const QLocale de(QLocale::German, QLocale::Germany);
    for (q.first(); !q.eof(); q.next()) {
        DetailZeile z;
        z.planId = q.asInt(QStringLiteral("PlanID"));
        z.spielNr = q.asInt(QStringLiteral("SpielNr"));
        const bool sonstige =
            q.asString(QStringLiteral("PlanTyp")).compare(QStringLiteral("F"), Qt::CaseInsensitive) == 0;
        // Matches of the "F" plan are labelled with their kind, others with the plan's name. An
        // unknown kind gives an empty text.
        z.liga = sonstige ? SpielartNamen.value(q.asInt(QStringLiteral("Spielart")))
                          : q.asString(QStringLiteral("Bezeichnung"));
        z.spielzeit = q.asString(QStringLiteral("Spielzeit"));
        const QDate d = q.asDate(QStringLiteral("DatumAngesetzt"));
        // A match without a date keeps an empty text instead of a wrongly formatted one.
        if (d.isValid()) z.datum = de.toString(d, QStringLiteral("dd.MM.yyyy"));
        z.spieltag = q.asInt(QStringLiteral("Spieltag"));
        const int v1Stamm = q.asInt(QStringLiteral("Verein1Stamm"));
        const int v2Stamm = q.asInt(QStringLiteral("Verein2Stamm"));
        // Other matches name their clubs by master number, league and cup matches by the team
        // number within the plan, so each uses its own lookup table.
        if (sonstige) {
            z.heim = stammNamen.value(v1Stamm);
            z.ausw = stammNamen.value(v2Stamm);
        } else {
            z.heim = staffelNamen.value({z.planId, q.asInt(QStringLiteral("Verein1"))});
            z.ausw = staffelNamen.value({z.planId, q.asInt(QStringLiteral("Verein2"))});
        }
        const int eigen = q.asInt(QStringLiteral("VereinStamm"));
        // Compares master numbers in both kinds of match, which works whatever name was shown. If
        // the club recorded in the report is neither side, both flags stay false.
        z.heimEigen = eigen == v1Stamm;
        z.auswEigen = eigen == v2Stamm;
        z.tore = q.asInt(QStringLiteral("Tore"));
        z.eingesetzt = q.asBool(QStringLiteral("Eingesetzt"));
        z.eingewechselt = q.asBool(QStringLiteral("Eingewechselt"));
        z.ausgewechselt = q.asBool(QStringLiteral("Ausgewechselt"));
        z.gelb = q.asBool(QStringLiteral("Gelb"));
        z.gelbRot = q.asBool(QStringLiteral("GelbRot"));
        z.rot = q.asBool(QStringLiteral("Rot"));
        z.zeit = q.asBool(QStringLiteral("Zeit"));
        out.append(z);
    }
    return out;
}

// The druck switch affects only the last category, called "Strafen" on paper and "Karten" on
// screen; any number other than 1 to 3 falls there as well.
QString kategorieName(int kategorie, bool druck) {
    switch (kategorie) {
    case 1:
        return QStringLiteral("Einsätze");
    case 2:
        return QStringLiteral("Ein-, Auswechslungen");
    case 3:
        return QStringLiteral("Tore");
    default:
        return druck ? QStringLiteral("Strafen") : QStringLiteral("Karten");
    }
}

// Writes the rows into the table TmpSpStat in TempVerz, from which the printed report reads them.
// The whole table is built anew from the definition here and then filled row by row.
void DetailDruckTabelle(const QVector<DetailZeile>& zeilen) {
    db::TableDef def;
    def.name = QStringLiteral("TmpSpStat");
    // Field names appear again in the set calls below, so a renamed field has to be changed in
    // both places. Day and goals are text fields, like the cells of the window; the date width of
    // 10 fits the form dd.MM.yyyy exactly.
    def.fields = {{QStringLiteral("Liga"), db::FieldType::String, 30},
                  {QStringLiteral("Spielzeit"), db::FieldType::String, 10},
                  {QStringLiteral("Datum"), db::FieldType::String, 10},
                  {QStringLiteral("Tag"), db::FieldType::String, 2},
                  {QStringLiteral("Heim"), db::FieldType::String, 30},
                  {QStringLiteral("Ausw"), db::FieldType::String, 30},
                  {QStringLiteral("Tore"), db::FieldType::String, 3},
                  {QStringLiteral("Eingesetzt"), db::FieldType::Boolean},
                  {QStringLiteral("EinGew"), db::FieldType::Boolean},
                  {QStringLiteral("AusGew"), db::FieldType::Boolean},
                  {QStringLiteral("Gelb"), db::FieldType::Boolean},
                  {QStringLiteral("GR"), db::FieldType::Boolean},
                  {QStringLiteral("Rot"), db::FieldType::Boolean},
                  {QStringLiteral("Zeit"), db::FieldType::Boolean}};
    db::createTable(TempVerz, def);
    db::Table t(TempVerz, QStringLiteral("TmpSpStat"));
    t.open();
    for (const DetailZeile& z : zeilen) {
        // Each row needs its own append and post: the first opens a new record, the second
        // completes it after all fields are set.
        t.append();
        t.setString(QStringLiteral("Liga"), z.liga);
        t.setString(QStringLiteral("Spielzeit"), z.spielzeit);
        t.setString(QStringLiteral("Datum"), z.datum);
        t.setString(QStringLiteral("Tag"), QString::number(z.spieltag));
        t.setString(QStringLiteral("Heim"), z.heim);
        t.setString(QStringLiteral("Ausw"), z.ausw);
        // Blank for no goals, matching what the window shows in its goals column.
        t.setString(QStringLiteral("Tore"), z.tore > 0 ? QString::number(z.tore) : QString());
        t.setBool(QStringLiteral("Eingesetzt"), z.eingesetzt);
        t.setBool(QStringLiteral("EinGew"), z.eingewechselt);
        t.setBool(QStringLiteral("AusGew"), z.ausgewechselt);
        t.setBool(QStringLiteral("Gelb"), z.gelb);
        t.setBool(QStringLiteral("GR"), z.gelbRot);
        t.setBool(QStringLiteral("Rot"), z.rot);
        t.setBool(QStringLiteral("Zeit"), z.zeit);
        t.post();
    }
    // Closed before returning, because the caller goes straight on to hand the directory to the
    // report.
    t.close();
}

} // namespace spielerstat
