/*
 * Saves a league plan from the wizard, new or edited, and deletes single stored games.
 * LigaSpeichern() does its work in one transaction: it prepares dates and times, writes the plan
 * row to get the plan number, and then writes match days, games, clubs and zero standings under
 * that number. The clubs without a game come last, because they are read back from the stored
 * games. An edit matches games by SpielNr and clubs by StaffNr, so stored ones can be kept.
 */
#include "schedule/wizard/wizard_save.h"

#include "core/competition/plan_rows.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "platform/db/new_rows.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <QSet>

namespace {

const QString kPlanID = QStringLiteral("PlanID");
const QString kTermine = QStringLiteral("Termine");
const QString kSpielplan = QStringLiteral("Spielplan");
const QString kStVereine = QStringLiteral("StVereine");
const QString kTabellen = QStringLiteral("Tabellen");

// Used for the Termine and Tabellen rows; games and clubs are created through planzeilen instead.
void einfuegen(const QString& table, const db::NamedValues& werte) {
    db::insertRow(SpielplanVerz, table, werte);
}

void spielEinfuegen(const LigaDaten& d, int plan, const PlanZeile& z, int spielNr,
                    const QVector<double>& tagDatum, const QStringList& tagZeit) {
    const int tag = z.Spieltag;
    // Match days count from 1 and the vectors from 0. A day outside the list gives date 0 and an
    // empty time instead of reading past the end.
    const double datum = tag >= 1 && tag <= tagDatum.size() ? tagDatum[tag - 1] : 0;
    const QString zeit = tag >= 1 && tag <= tagZeit.size() ? tagZeit[tag - 1] : QString();
    // Datum and DatumAngesetzt start with the same day number.
    planzeilen::spielAnlegen(
        {{QStringLiteral("PlanID"), plan},
         {QStringLiteral("Spieltag"), tag},
         {QStringLiteral("Verein1"), z.Verein1},
         {QStringLiteral("Verein2"), z.Verein2},
         {QStringLiteral("Verein1Stamm"), z.Stamm1},
         {QStringLiteral("Verein2Stamm"), z.Stamm2},
         {QStringLiteral("ToreV1"), -1},
         {QStringLiteral("ToreV2"), -1},
         {QStringLiteral("Tore90V1"), -1},
         {QStringLiteral("Tore90V2"), -1},
         {QStringLiteral("ToreHzV1"), -1},
         {QStringLiteral("ToreHzV2"), -1},
         {QStringLiteral("SchiriNr"), 0},
         {QStringLiteral("PlatzNr"), 0},
         {QStringLiteral("Linie1"), 0},
         {QStringLiteral("Linie2"), 0},
         {QStringLiteral("Datum"), qint64(datum)},
         {QStringLiteral("DatumAngesetzt"), qint64(datum)},
         {QStringLiteral("Zeit"), zeit},
         {QStringLiteral("Wertung"), false},
         {QStringLiteral("WertDruck"), false},
         {QStringLiteral("ErgText"), QString()},
         {QStringLiteral("Zusatz"), QString()},
         {QStringLiteral("SpielNr"), spielNr},
         {QStringLiteral("SpielNrRueck"), SpielNrRueck(d.StaffelTyp, spielNr, d.SpieleGesamt)},
         {QStringLiteral("SchiriKosten"), 0.0},
         {QStringLiteral("Zuschauer"), 0},
         {QStringLiteral("FPGelbHeim"), 0},
         {QStringLiteral("FPGRHeim"), 0},
         {QStringLiteral("FPRotHeim"), 0},
         {QStringLiteral("FPZeitHeim"), 0},
         {QStringLiteral("FPExtraHeim"), 0},
         {QStringLiteral("FPGelbAusw"), 0},
         {QStringLiteral("FPGRAusw"), 0},
         {QStringLiteral("FPRotAusw"), 0},
         {QStringLiteral("FPZeitAusw"), 0},
         {QStringLiteral("FPExtraAusw"), 0},
         {QStringLiteral("WertOpt"), false},
         {QStringLiteral("ToreV1Orig"), 0},
         {QStringLiteral("ToreV2Orig"), 0},
         {QStringLiteral("ToreV1Wert"), 0},
         {QStringLiteral("GToreV1Wert"), 0},
         {QStringLiteral("ToreV2Wert"), 0},
         {QStringLiteral("GToreV2Wert"), 0},
         {QStringLiteral("PktV1"), 0},
         {QStringLiteral("PktV2"), 0},
         {QStringLiteral("Ausg"), false}});
}

} // namespace

// Finds the number of the return game, 0 when there is none. With type 'S' and 306 games the half
// is 153: game 1 returns as 154, game 153 as 306, and game 154 gets 0. With type 'D' the step is a
// quarter, so for 612 games game 1 also returns as 154, while every number above 153 gets 0.
int SpielNrRueck(QChar staffelTyp, int spielNr, int spieleGesamt) {
    if (staffelTyp == QLatin1Char('S') && spielNr <= spieleGesamt / 2) return spielNr + spieleGesamt / 2;
    if (staffelTyp == QLatin1Char('D') && spielNr <= spieleGesamt / 4) return spielNr + spieleGesamt / 4;
    return 0;
}

// Lists the clubs whose StaffNr appears in no game, in the order of the club list and separated by
// commas.
QString SpielfreiText(const QVector<EVereine>& vereine, const QVector<QPair<int, int>>& spiele) {
    // Two clubs per game: 9 games account for 18 clubs, so nobody is left over. With 5 clubs and 2
    // games, 4 is not 5 and the search goes on.
    if (2 * spiele.size() == vereine.size()) return QString();
    QSet<int> spielen;
    for (const auto& [h, a] : spiele)
        spielen << h << a;
    QStringList namen;
    for (const EVereine& v : vereine)
        if (!spielen.contains(v.StaffNr)) namen << v.Name;
    return namen.join(QStringLiteral(", "));
}

// Returns the plan number and throws db::Error when the plan to edit is gone or a shifted time
// leaves its day. The callback may be empty; it receives the games written so far and the
// standings rows written so far, first with the second count at 0, then with the first count
// fixed.
int LigaSpeichern(const LigaDaten& d, const std::function<void(int, int)>& fortschritt,
                  QStringList* minutenFehler) {
    // The transaction is given its tables up front, so a step added below that writes to another
    // table needs an entry here too.
    QList<db::TableRef> dateien{
        {SpielplanVerz, kPlanID},    {SpielplanVerz, kTermine},
        {SpielplanVerz, kSpielplan}, {SpielplanVerz, kStVereine},
        {SpielplanVerz, kTabellen},  {SpielplanVerz, QString::fromLatin1(kNeuberechnungTabelle)}};
    // The tables for match minutes join only when there are minutes to recalculate, and none is
    // listed twice.
    if (!d.Minuten.isEmpty())
        for (const db::TableRef& t : spieldauer::Tabellen())
            if (!dateien.contains(t)) dateien.append(t);
    db::Transaction tr(dateien);

    // The day list per match day, with the shift of a plan copy.
    QVector<double> tagDatum;
    QStringList tagZeit;
    for (int k = 1; k <= d.Spieltage; ++k) {
        // A day list shorter than Spieltage is filled up with empty lines. Both vectors thus hold
        // exactly one entry per match day, which the unchecked index k - 1 further down relies on.
        const TerminZeile z = k <= d.Termine.size() ? d.Termine[k - 1] : TerminZeile();
        tagDatum << (z.datum.isValid() ? db::Table::dayNumber(z.datum) : 0.0);
        // A shift of 0 takes the time as it is. With -30, "15:30" becomes "15:00" while the date
        // stays. A result without a value stops the save before any row has been written.
        const std::optional<QString> zeit = d.Verschiebung ? ZeitVerschieben(z.zeit, d.Verschiebung) : z.zeit;
        if (!zeit)
            throw db::Error(
                QStringLiteral("Die Anstoßzeit des %1. Spieltags fiele durch die Verschiebung auf "
                               "einen anderen Tag. Der Spielplan wurde nicht gespeichert.")
                    .arg(k));
        tagZeit << *zeit;
    }

    // The plan row.
    int plan = 0;
    {
        db::Table p(SpielplanVerz, kPlanID);
        if (d.Bearbeiten) {
            // The filter narrows the table to the one plan, so eof() right after opening means
            // that it no longer exists.
            p.setFilter({{QStringLiteral("IDNr"), db::Filter::Eq, d.BearbeitPlanID}});
            p.open();
            if (p.eof())
                throw db::Error(
                    QStringLiteral("Der Spielplan Nr. %1 ist nicht mehr vorhanden.").arg(d.BearbeitPlanID));
            p.edit();
        } else {
            p.open();
            p.append();
        }
        // Both branches write the same fields, so an edit also sets Erstellt to today and Archiv
        // to false.
        p.setString(QStringLiteral("Bezeichnung"), d.Bezeichnung);
        p.setInt(QStringLiteral("Vereine"), d.Vereine);
        p.setInt(QStringLiteral("Spieltage"), d.Spieltage);
        p.setInt(QStringLiteral("AnzSpiele"), d.SpieleGesamt);
        p.setBool(QStringLiteral("Kontrolle"), d.Kontrolle);
        p.setString(QStringLiteral("Spielzeit"), d.Spielzeit);
        p.setDate(QStringLiteral("Erstellt"), QDate::currentDate());
        p.setString(QStringLiteral("PlanTyp"), QStringLiteral("S"));
        p.setString(QStringLiteral("StaffelTyp"), QString(d.StaffelTyp));
        p.setBool(QStringLiteral("Dreipunkte"), d.Dreipunkte);
        p.setBool(QStringLiteral("Tordifferenz"), d.Tordifferenz);
        p.setInt(QStringLiteral("Spieldauer"), d.Spieldauer);
        p.setBool(QStringLiteral("Archiv"), false);
        p.setInt(QStringLiteral("ErsteSpielNr"), 1);
        p.setInt(QStringLiteral("Aufsteiger"), d.Aufsteiger);
        p.setInt(QStringLiteral("Absteiger"), d.Absteiger);
        p.setInt(QStringLiteral("Relegation"), d.Relegation);
        p.setInt(QStringLiteral("RelegationAbstieg"), d.RelegationAbstieg);
        p.setString(QStringLiteral("EndeText"), QString());
        planzeilen::kopfVervollstaendigen(p);
        p.post();
        // The number is taken from the row after post(), which serves a new plan and an edited one
        // alike. Every later statement uses it as PlanID.
        plan = p.asInt(QStringLiteral("IDNr"));
        p.close();
    }

    // One Termine row per match day.
    if (d.Bearbeiten)
        db::execSql({{SpielplanVerz, kTermine}}, QStringLiteral("DELETE FROM Termine WHERE PlanID = ?"),
                    {plan});
    // An edit has just removed the old rows, so days dropped from the plan leave nothing behind.
    // An undated day is stored as NULL here, whereas its games get 0.
    for (int k = 1; k <= d.Spieltage; ++k) {
        einfuegen(kTermine, {{QStringLiteral("PlanID"), plan},
                             {QStringLiteral("Spieltag"), k},
                             {QStringLiteral("Typ"), QStringLiteral("S")},
                             {QStringLiteral("Datum"),
                              tagDatum[k - 1] > 0 ? QVariant(qint64(tagDatum[k - 1])) : QVariant()},
                             {QStringLiteral("Zeit"), tagZeit[k - 1]},
                             {QStringLiteral("Bezeichnung"), QStringLiteral("%1. Spieltag").arg(k)}});
    }

    // The games.
    int geschrieben = 0;
    if (!d.Bearbeiten) {
        // A new plan is numbered in the order of d.Plan, ignoring the SpielNr of its rows. A
        // pairing without two clubs is skipped before the counter moves: of three rows with the
        // second incomplete, the others become 1 and 2, with no gap.
        int spielNr = 0;
        for (const PlanZeile& z : d.Plan) {
            if (z.Verein1 <= 0 || z.Verein2 <= 0) continue;
            spielEinfuegen(d, plan, z, ++spielNr, tagDatum, tagZeit);
            if (fortschritt) fortschritt(++geschrieben, 0);
        }
    } else {
        // An edit compares numbers. With 1, 2 and 3 stored and 1, 3 and 4 in the plan, game 2 is
        // deleted, 1 and 3 are kept and 4 is inserted. Rows lacking a club count here as well, so
        // their stored games are not deleted.
        QSet<int> nummern;
        for (const PlanZeile& z : d.Plan)
            nummern << z.SpielNr;
        QSet<int> vorhanden;
        db::Query q({{SpielplanVerz, kSpielplan}},
                    QStringLiteral("SELECT SpielNr FROM Spielplan WHERE PlanID = ?"), {plan});
        q.open();
        for (; !q.eof(); q.next()) {
            const int nr = q.asInt(QStringLiteral("SpielNr"));
            if (!nummern.contains(nr))
                db::execSql({{SpielplanVerz, kSpielplan}},
                            QStringLiteral("DELETE FROM Spielplan WHERE PlanID = ? AND SpielNr = ?"),
                            {plan, nr});
            else
                vorhanden << nr;
        }
        for (const PlanZeile& z : d.Plan) {
            // A stored game keeps everything but its day, which moves when an earlier day was deleted.
            if (vorhanden.contains(z.SpielNr) && z.Spieltag > 0)
                db::execSql(
                    {{SpielplanVerz, kSpielplan}},
                    QStringLiteral("UPDATE Spielplan SET Spieltag = ? WHERE PlanID = ? AND SpielNr = ? "
                                   "AND Spieltag <> ?"),
                    {z.Spieltag, plan, z.SpielNr, z.Spieltag});
            // New games need both clubs; stored ones have been dealt with by the update above.
            if (z.Verein1 <= 0 || z.Verein2 <= 0 || vorhanden.contains(z.SpielNr)) continue;
            spielEinfuegen(d, plan, z, z.SpielNr, tagDatum, tagZeit);
            // Remembering the number keeps a second plan row with the same SpielNr from being
            // inserted again.
            vorhanden << z.SpielNr;
            if (fortschritt) fortschritt(++geschrieben, 0);
        }
    }

    // The clubs; those already stored stay as they are.
    {
        // StaffNr alone decides whether a club is stored, so a changed Name or StammNr in
        // VereinListe does not reach an existing row.
        QSet<int> vorhanden;
        db::Query q({{SpielplanVerz, kStVereine}},
                    QStringLiteral("SELECT StaffNr FROM StVereine WHERE PlanID = ?"), {plan});
        q.open();
        for (; !q.eof(); q.next())
            vorhanden << q.asInt(QStringLiteral("StaffNr"));
        for (const EVereine& v : d.VereinListe) {
            if (v.StaffNr <= 0 || vorhanden.contains(v.StaffNr)) continue;
            planzeilen::vereinAnlegen({{QStringLiteral("PlanID"), plan},
                                       {QStringLiteral("StaffNr"), v.StaffNr},
                                       {QStringLiteral("StammNr"), v.StammNr},
                                       {QStringLiteral("Name"), v.Name},
                                       {QStringLiteral("Abzug"), 0},
                                       {QStringLiteral("AusserKon"), false},
                                       {QStringLiteral("KorrTore"), 0},
                                       {QStringLiteral("KorrGegen"), 0},
                                       {QStringLiteral("Sortier"), QString()}});
        }
    }

    // The zero rows of the standings.
    db::execSql({{SpielplanVerz, kTabellen}}, QStringLiteral("DELETE FROM Tabellen WHERE PlanID = ?"),
                {plan});
    // The standings are rebuilt for new and edited plans alike, one row per club and match day: 18
    // clubs and 34 days make 612 rows.
    int tabellen = 0;
    static const char* const kNullFelder[] = {"GSpiele", "GGew",   "GUnent",  "GVerl",  "GTore",   "GGegen",
                                              "GPlus",   "GMinus", "HSpiele", "HGew",   "HUnent",  "HVerl",
                                              "HTore",   "HGegen", "HPlus",   "HMinus", "ASpiele", "AGew",
                                              "AUnent",  "AVerl",  "ATore",   "AGegen", "APlus",   "AMinus"};
    for (int s = 1; s <= d.Spieltage; ++s) {
        for (int u = 1; u <= d.Vereine; ++u) {
            // Platz starts as the club's own number, which gives every day a full set of distinct
            // places from 1 to Vereine.
            QList<QPair<QString, QVariant>> werte{{QStringLiteral("PlanID"), plan},
                                                  {QStringLiteral("Verein"), u},
                                                  {QStringLiteral("Spieltag"), s},
                                                  {QStringLiteral("Platz"), u},
                                                  {QStringLiteral("PlatzVor"), 0}};
            for (const char* f : kNullFelder)
                werte << qMakePair(QString::fromLatin1(f), QVariant(0));
            einfuegen(kTabellen, werte);
            if (fortschritt) fortschritt(geschrieben, ++tabellen);
        }
    }

    // The clubs without a game on each day.
    for (int m = 1; m <= d.Spieltage; ++m) {
        // Read from the table rather than from d.Plan, so the games an edit kept are counted with
        // the ones just inserted.
        db::Query q(
            {{SpielplanVerz, kSpielplan}},
            QStringLiteral("SELECT Verein1, Verein2 FROM Spielplan WHERE (PlanID = ?) AND (Spieltag = ?)"),
            {plan, m});
        q.open();
        QVector<QPair<int, int>> spiele;
        for (; !q.eof(); q.next())
            spiele << qMakePair(q.asInt(QStringLiteral("Verein1")), q.asInt(QStringLiteral("Verein2")));
        // Skipping is enough on a full day, since the Termine row was newly inserted above without
        // a spielfrei value.
        if (2 * spiele.size() == d.Vereine) continue;
        const QString frei = SpielfreiText(d.VereinListe, spiele);
        db::execSql({{SpielplanVerz, kTermine}},
                    QStringLiteral("UPDATE Termine SET spielfrei = ? WHERE PlanID = ? AND Spieltag = ?"),
                    {frei.isEmpty() ? QVariant() : QVariant(frei), plan, m});
    }

    // An edited league keeps its results; their standings follow after the commit.
    if (d.Bearbeiten) berechnungVormerken(plan, 1, d.Spieltage);
    // A new match length: the stored minutes of the reports it changes follow.
    const QStringList fehler = d.Bearbeiten ? spieldauer::Neuberechnen(plan, d.Minuten) : QStringList();
    // The steps before this line belong to the same transaction as the plan. A new plan
    // recalculates no minutes, so its error list is empty.
    tr.commit();
    // Filled after the commit, so the caller's list stays untouched when saving throws.
    if (minutenFehler) *minutenFehler = fehler;
    return plan;
}

// Deletes one stored game and brings the standings up to date. The order matters: the deletion and
// the mark for recalculation are committed together, and the calculation runs afterwards on the
// committed games.
void GespeichertesSpielLoeschen(int planId, int spielNr) {
    db::Transaction tr(
        {{SpielplanVerz, kSpielplan}, {SpielplanVerz, QString::fromLatin1(kNeuberechnungTabelle)}});
    db::execSql({{SpielplanVerz, kSpielplan}},
                QStringLiteral("DELETE FROM Spielplan WHERE PlanID = ? AND SpielNr = ?"), {planId, spielNr});
    // The pair of days returned here has to be kept, because tabelleRechnen() needs it after the
    // commit.
    const QPair<int, int> tage = tabelleVormerken(planId, 1, 1);
    tr.commit();
    tabelleRechnen(planId, tage);
}
