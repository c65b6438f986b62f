/*
 * Lists the games of a club at home or of a pitch, and marks those whose times overlap. heimspiele
 * and platzbelegung both go through termine, which reads the games of a date range, looks up plan
 * and club names, sorts by day and kick-off and has zeitenBerechnen work out ends and marks.
 * zeitenBerechnen needs only the list, so it can run again after a change in it. The save
 * functions write to the database and leave lists in memory as they are. The print stores a list,
 * marks included, in Temp.DB and runs the report on that table.
 */
#include "schedule/clashes_logic.h"

#include "core/competition/match_length.h"
#include "core/competition/plan_lists.h"
#include "core/globals.h"
#include "core/print_open.h"
#include "platform/db/new_rows.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/report/report.h"
#include "platform/ui/cursor.h"

#include <QHash>
#include <QPair>
#include <QRegularExpression>
#include <QSet>
#include <QVector>

#include <algorithm>

namespace terminabgleich {

namespace {

// Day 0 of the day numbers in which DatumAngesetzt is compared and written.
const QDate kTagNull(1899, 12, 30);

// Minutes of a kick-off "hh:mm" or "h:mm"; -1 for anything else.
int minuten(const QString& zeit) {
    // Static, so the pattern is built once and not for each comparison of the sort. "9:30" gives 9
    // * 60 + 30 = 570.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})\\s*$"));
    const auto m = form.match(zeit);
    return m.hasMatch() ? m.captured(1).toInt() * 60 + m.captured(2).toInt() : -1;
}

// Pads both parts to two digits: 570 gives "09:30". Hours run on past midnight, so 1450 gives
// "24:10".
QString hhmm(int minuten) {
    return QStringLiteral("%1:%2")
        .arg(minuten / 60, 2, 10, QLatin1Char('0'))
        .arg(minuten % 60, 2, 10, QLatin1Char('0'));
}

// 1 January 1900 gives 2. For an invalid date daysTo returns 0, which would look like a real day,
// so terminSpeichern checks validity first.
int tagNr(const QDate& d) {
    return int(kTagNull.daysTo(d));
}

db::TableRef spielplanVerz(const char* tabelle) {
    return {SpielplanVerz, QLatin1String(tabelle)};
}

struct Plan {
    QString bezeichnung;
    int spieldauer = 0;
    QString saison;
};

// Keyed by IDNr. insert replaces, so of two rows with the same number the later one would stay,
// unlike in stVereine.
QHash<int, Plan> planListe() {
    QHash<int, Plan> r;
    db::Query q({spielplanVerz("PlanID")},
                QStringLiteral("SELECT IDNr, Bezeichnung, Spieldauer, Spielzeit FROM PlanID"));
    q.open();
    for (; !q.eof(); q.next())
        r.insert(q.asInt(QStringLiteral("IDNr")),
                 Plan{q.asString(QStringLiteral("Bezeichnung")), q.asInt(QStringLiteral("Spieldauer")),
                      q.asString(QStringLiteral("Spielzeit"))});
    return r;
}

struct StVerein {
    int stammNr = 0;
    QString name;
};

// The key is plan and StaffNr together, because the same StaffNr occurs in different plans. If a
// pair occurs twice, the row with the lowest Zaehler stays.
QHash<QPair<int, int>, StVerein> stVereine() {
    QHash<QPair<int, int>, StVerein> r;
    db::Query q({spielplanVerz("StVereine")},
                QStringLiteral("SELECT PlanID, StaffNr, StammNr, Name FROM StVereine ORDER BY Zaehler"));
    q.open();
    for (; !q.eof(); q.next()) {
        const QPair<int, int> key(q.asInt(QStringLiteral("PlanID")), q.asInt(QStringLiteral("StaffNr")));
        if (!r.contains(key))
            r.insert(key, StVerein{q.asInt(QStringLiteral("StammNr")), q.asString(QStringLiteral("Name"))});
    }
    return r;
}

QHash<int, QString> nameListe(const QString& folder, const QString& tabelle, const QString& nr,
                              const QString& name) {
    QHash<int, QString> r;
    // Table and column names cannot be bound as parameters, so they are put into the text; the
    // callers pass fixed names only.
    db::Query q({{folder, tabelle}}, QStringLiteral("SELECT %1, %2 FROM %3").arg(nr, name, tabelle));
    q.open();
    for (; !q.eof(); q.next())
        if (!r.contains(q.asInt(nr))) r.insert(q.asInt(nr), q.asString(name));
    return r;
}

// The games of one club's home matches or of one pitch, as the two views list them.
QList<Termin> termine(const QString& saison, const QString& feld, int nr, int planId, const QDate& von,
                      const QDate& bis, bool sonstige, int sonstigePlan, bool stammPruefen) {
    // Plans and clubs are read once up front, so the loop over the games needs no query of its own
    // per game.
    const QHash<int, Plan> plaene = planListe();
    const auto stv = stVereine();
    QHash<int, QString> stamm, spielart;
    // Master names and kinds of game are used only for the plan of other games, so they are loaded
    // only when those are wanted.
    if (sonstige) {
        stamm = nameListe(StammVerz, QStringLiteral("Vereine"), QStringLiteral("VLfdNr"),
                          QStringLiteral("VereinName"));
        spielart = nameListe(StammVerz, QStringLiteral("Spielart"), QStringLiteral("Nr"),
                             QStringLiteral("Bezeichnung"));
    }
    // feld is the column that selects the view, Verein1Stamm or PlatzNr. The values are bound, and
    // both ends of the date range are included.
    db::Query q({spielplanVerz("Spielplan")},
                QStringLiteral(
                    "SELECT PlanID, SpielNr, Verein1, Verein2, Verein1Stamm, Verein2Stamm, DatumAngesetzt, "
                    "Zeit, Spielart FROM Spielplan WHERE %1 = ? AND DatumAngesetzt >= ? AND "
                    "DatumAngesetzt <= ? ORDER BY DatumAngesetzt, Zeit")
                    .arg(feld),
                {nr, tagNr(von), tagNr(bis)});
    q.open();
    QList<Termin> r;
    for (; !q.eof(); q.next()) {
        Termin t;
        t.planId = q.asInt(QStringLiteral("PlanID"));
        t.spielNr = q.asInt(QStringLiteral("SpielNr"));
        t.datum = q.asDate(QStringLiteral("DatumAngesetzt"));
        t.beginn = q.asString(QStringLiteral("Zeit"));
        // Verein1 and Verein2 are numbers within the plan; the Stamm columns hold the club numbers
        // of the master list.
        const int v1 = q.asInt(QStringLiteral("Verein1")), v2 = q.asInt(QStringLiteral("Verein2"));
        const int s1 = q.asInt(QStringLiteral("Verein1Stamm")), s2 = q.asInt(QStringLiteral("Verein2Stamm"));
        const auto plan = plaene.constFind(t.planId);
        // With sonstige set, every game the query found is listed, and saison, planId and
        // stammPruefen have no effect. Otherwise the checks in the else branch drop games.
        if (sonstige) {
            // An unknown plan gives length 0, for which zeitenBerechnen leaves the end empty.
            t.spieldauer = plan != plaene.cend() ? plan->spieldauer : 0;
            // sonstigePlanID returns 0 when there is no such plan; the second test keeps that 0
            // from matching a game with PlanID 0. Games of this plan take their names from the
            // master list.
            if (t.planId == sonstigePlan && sonstigePlan != 0) {
                const int art = q.asInt(QStringLiteral("Spielart"));
                t.staffel = spielart.contains(art) ? spielart.value(art) : QString::number(t.planId);
                t.heim = stamm.value(s1);
                t.ausw = stamm.value(s2);
            } else {
                t.staffel = plan != plaene.cend() ? plan->bezeichnung : QString();
                // A missing club gives an empty name here and the game stays in the list, while
                // the else branch below skips it.
                t.heim = stv.value({t.planId, v1}).name;
                t.ausw = stv.value({t.planId, v2}).name;
            }
        } else {
            // Only games of the season's plans (or the chosen one) whose clubs are rows of their plan.
            if (plan == plaene.cend() || plan->saison != saison || saison.isEmpty()) continue;
            // planId 0 stands for all plans of the season.
            if (planId != 0 && t.planId != planId) continue;
            const auto h = stv.constFind({t.planId, v1});
            const auto a = stv.constFind({t.planId, v2});
            if (h == stv.cend() || a == stv.cend()) continue;
            // In the home view the club numbers stored with the game must agree with the plan's
            // rows: a game stored with 12 is dropped if its plan has 15 for that club.
            if (stammPruefen && (h->stammNr != s1 || a->stammNr != s2)) continue;
            t.staffel = plan->bezeichnung;
            t.spieldauer = plan->spieldauer;
            t.heim = h->name;
            t.ausw = a->name;
        }
        r << t;
    }
    // Kick-offs are text; "9:30" must come before "15:00".
    std::stable_sort(r.begin(), r.end(), [](const Termin& a, const Termin& b) {
        // An unreadable kick-off counts as -1 and comes first on its day. The stable sort leaves
        // games with equal day and minute in the order of the query.
        if (a.datum != b.datum) return a.datum < b.datum;
        return minuten(a.beginn) < minuten(b.beginn);
    });
    // Comes after the sort, since for two games with the same kick-off the position in the list
    // decides which one counts as the earlier.
    zeitenBerechnen(r);
    return r;
}

} // namespace

QString Termin::datumText() const {
    static const char* const tage[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    // Must come before the look-up: an invalid date has dayOfWeek 0 and would index -1. Valid days
    // run from 1 for Monday to 7 for Sunday.
    if (!datum.isValid()) return QString();
    return QLatin1String(tage[datum.dayOfWeek() - 1]) + QStringLiteral(", ") + datumKurz();
}

QString Termin::datumKurz() const {
    return datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QList<QString> saisons() {
    return planlisten::Spielzeiten(planlisten::Plaene::MitPokalen);
}

// If several plans bear this name, the one with the lowest IDNr is taken. 0 means there is none,
// and termine relies on that.
int sonstigePlanID() {
    db::Query q({spielplanVerz("PlanID")},
                QStringLiteral("SELECT IDNr FROM PlanID WHERE Bezeichnung = ? ORDER BY IDNr"),
                {QStringLiteral("sonstige Spiele")});
    q.open();
    return q.eof() ? 0 : q.asInt(QStringLiteral("IDNr"));
}

// Each entry also carries the plan's Spieldauer as its third value. Without a season the list is
// empty.
QList<Eintrag> staffeln(const QString& saison) {
    QList<Eintrag> r;
    if (saison.isEmpty()) return r;
    QVariantList params;
    db::Query q(
        {spielplanVerz("PlanID")},
        QStringLiteral("SELECT IDNr, Bezeichnung, Spieldauer FROM PlanID WHERE %1 ORDER BY Bezeichnung, IDNr")
            .arg(planlisten::SpielzeitBedingung(saison, params)),
        params);
    q.open();
    for (; !q.eof(); q.next())
        r << Eintrag{q.asString(QStringLiteral("Bezeichnung")), q.asInt(QStringLiteral("IDNr")),
                     q.asInt(QStringLiteral("Spieldauer"))};
    return r;
}

// For one plan the names are those used in that plan. For a whole season they come from the master
// list, where DISTINCT shows a club once even if it plays in several plans.
QList<Eintrag> vereine(const QString& saison, int planId) {
    QList<Eintrag> r;
    if (planId != 0) {
        db::Query q(
            {spielplanVerz("StVereine")},
            QStringLiteral(
                "SELECT DISTINCT StammNr, Name FROM StVereine WHERE PlanID = ? ORDER BY Name, StammNr"),
            {planId});
        q.open();
        for (; !q.eof(); q.next())
            r << Eintrag{q.asString(QStringLiteral("Name")), q.asInt(QStringLiteral("StammNr"))};
        return r;
    }
    if (saison.isEmpty()) return r;
    db::Query q({spielplanVerz("StVereine"), spielplanVerz("PlanID"), {StammVerz, QStringLiteral("Vereine")}},
                QStringLiteral(
                    "SELECT DISTINCT V.VLfdNr, V.VereinName FROM StVereine S, PlanID P, Vereine V WHERE "
                    "S.PlanID = P.IDNr AND P.Spielzeit = ? AND V.VLfdNr = S.StammNr ORDER BY V.VereinName, "
                    "V.VLfdNr"),
                {saison});
    q.open();
    for (; !q.eof(); q.next())
        r << Eintrag{q.asString(QStringLiteral("VereinName")), q.asInt(QStringLiteral("VLfdNr"))};
    return r;
}

// Lists only pitches that a game of the season uses; the join also drops numbers without a row in
// Platz.
QList<Eintrag> plaetze(const QString& saison) {
    QList<Eintrag> r;
    if (saison.isEmpty()) return r;
    db::Query q(
        {spielplanVerz("Spielplan"), spielplanVerz("PlanID"), {StammVerz, QStringLiteral("Platz")}},
        QStringLiteral("SELECT DISTINCT S.PlatzNr, L.PlBezeichnung FROM Spielplan S, PlanID P, Platz L WHERE "
                       "S.PlanID = P.IDNr AND P.Spielzeit = ? AND S.PlatzNr > 0 AND L.PlLfdNr = S.PlatzNr "
                       "ORDER BY L.PlBezeichnung, S.PlatzNr"),
        {saison});
    q.open();
    for (; !q.eof(); q.next())
        r << Eintrag{q.asString(QStringLiteral("PlBezeichnung")), q.asInt(QStringLiteral("PlatzNr"))};
    return r;
}

// Expects a season such as "2023/2024": characters 0 to 3 give 1 July 2023, and in saisonEnde
// characters 5 to 8 give 30 June 2024. Text without a number there gives an invalid date.
QDate saisonBeginn(const QString& saison) {
    bool ok = false;
    const int jahr = saison.mid(0, 4).toInt(&ok);
    return ok ? QDate(jahr, 7, 1) : QDate();
}

QDate saisonEnde(const QString& saison) {
    bool ok = false;
    const int jahr = saison.mid(5, 4).toInt(&ok);
    return ok ? QDate(jahr, 6, 30) : QDate();
}

// Selecting by Verein1Stamm finds the club only where it is the first, the home side. The last
// argument turns on the check of club numbers.
QList<Termin> heimspiele(const QString& saison, int planId, int stammNr, const QDate& von, const QDate& bis,
                         bool sonstige, int sonstigePlan) {
    return termine(saison, QStringLiteral("Verein1Stamm"), stammNr, planId, von, bis, sonstige, sonstigePlan,
                   true);
}

QList<Termin> platzbelegung(const QString& saison, int platzNr, const QDate& von, const QDate& bis,
                            bool sonstige, int sonstigePlan) {
    // The plan is 0 because games of different plans can share a pitch and clash there.
    return termine(saison, QStringLiteral("PlatzNr"), platzNr, 0, von, bis, sonstige, sonstigePlan, false);
}

// Texts and marks are reset for every game before any pair is compared, so repeated calls leave no
// old marks. The result tells whether at least one pair overlaps.
bool zeitenBerechnen(QList<Termin>& termine) {
    bool ueberschneidung = false;
    QVector<int> start(termine.size(), -1), ende(termine.size(), -1);
    for (int i = 0; i < termine.size(); ++i) {
        Termin& t = termine[i];
        // The time a game occupies is its length plus kPause. With length 0 it has no end, so it
        // cannot run into a later game, but an earlier one can still run into it.
        const int belegung = t.spieldauer > 0 ? t.spieldauer + kPause : 0;
        t.dauer = QString::number(belegung);
        t.ende.clear();
        t.beginnGelb = t.endeGelb = false;
        start[i] = minuten(t.beginn);
        if (start[i] >= 0 && belegung > 0) {
            ende[i] = start[i] + belegung;
            t.ende = hhmm(ende[i]);
        }
    }
    // Every pair of games of one day, not only neighbours: a long game can overlap several later
    // ones. The earlier kick-off's end is compared with the later kick-off, in minutes.
    for (int i = 0; i < termine.size(); ++i) {
        for (int j = 0; j < termine.size(); ++j) {
            // Two invalid dates compare equal, so without the isValid test games without a date
            // would count as played on the same day.
            if (i == j || ende[i] < 0 || start[j] < 0 || !termine[i].datum.isValid() ||
                termine[i].datum != termine[j].datum)
                continue;
            // A game at 15:00 that occupies 105 minutes ends at 1005: a kick-off at 16:30 (990)
            // overlaps, one at 16:45 (1005) does not. For equal kick-offs i < j lets the pair
            // match only once.
            if (start[i] <= start[j] && (start[i] < start[j] || i < j) && ende[i] > start[j]) {
                termine[i].endeGelb = true;
                termine[j].beginnGelb = true;
                ueberschneidung = true;
            }
        }
    }
    return ueberschneidung;
}

// Changes one row only, the one with the lowest Zaehler, even if the game number occurs twice in
// the plan. An invalid date is stored as NULL. An unknown game makes MIN return NULL, so no row
// matches and the result is false.
bool terminSpeichern(int planId, int spielNr, const QDate& datum, const QString& zeit) {
    return db::execSql(
               {spielplanVerz("Spielplan")},
               QStringLiteral("UPDATE Spielplan SET DatumAngesetzt = ?, Zeit = ? WHERE Zaehler = (SELECT "
                              "MIN(Zaehler) FROM Spielplan WHERE PlanID = ? AND SpielNr = ?)"),
               {datum.isValid() ? QVariant(tagNr(datum)) : QVariant(), zeit, planId, spielNr}) > 0;
}

bool spieldauerSpeichern(int planId, int dauer, const ui::Asker& fragen) {
    // The length belongs to the plan, so a new value applies to all its games the next time
    // termine reads them.
    return spieldauer::DauerSpeichern(planId, dauer, fragen, QStringLiteral("Spieldauer speichern"));
}

void druckTabelleLoeschen() {
    if (db::tableExists(TempVerz, QStringLiteral("Temp.DB")))
        db::deleteTable(TempVerz, QStringLiteral("Temp.DB"));
}

void druckTabelleSchreiben(const QList<Termin>& termine) {
    // The old table goes first, because the print of the streaks window uses the same file name.
    druckTabelleLoeschen();
    using FT = db::FieldType;
    db::TableDef def;
    def.name = QStringLiteral("Temp");
    // All columns are texts, already formatted for the report; a date such as "Sa, 12.08.2023"
    // takes 14 of its 20 characters.
    def.fields = {{QStringLiteral("Staffel"), FT::String, 30}, {QStringLiteral("Heim"), FT::String, 30},
                  {QStringLiteral("Ausw"), FT::String, 30},    {QStringLiteral("Datum"), FT::String, 20},
                  {QStringLiteral("Beginn"), FT::String, 6},   {QStringLiteral("Ende"), FT::String, 6},
                  {QStringLiteral("Dauer"), FT::String, 4},    {QStringLiteral("von"), FT::String, 1},
                  {QStringLiteral("bis"), FT::String, 1}};
    db::NewRows t;
    for (const Termin& z : termine) {
        t.append();
        t.setString(QStringLiteral("Staffel"), z.staffel);
        t.setString(QStringLiteral("Heim"), z.heim);
        t.setString(QStringLiteral("Ausw"), z.ausw);
        t.setString(QStringLiteral("Datum"), z.datumText());
        t.setString(QStringLiteral("Beginn"), z.beginn);
        t.setString(QStringLiteral("Ende"), z.ende);
        t.setString(QStringLiteral("Dauer"), z.dauer);
        // von holds the mark of the kick-off and bis that of the end, as "1" or "0".
        t.setString(QStringLiteral("von"), z.beginnGelb ? QStringLiteral("1") : QStringLiteral("0"));
        t.setString(QStringLiteral("bis"), z.endeGelb ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // The rows go in with their table: one transaction, one statement.
    db::createTable(TempVerz, def, t.rows());
}

void drucken(const ui::Asker& fragen, const QList<Termin>& termine, const Druck& d, QObject* owner) {
    ui::Hourglass sanduhr;
    // Written before the report is opened, so the report finds its rows. If opening fails, the
    // function returns and the table stays.
    druckTabelleSchreiben(termine);
    const QString von = d.von.toString(QStringLiteral("dd.MM.yyyy"));
    const QString bis = d.bis.toString(QStringLiteral("dd.MM.yyyy"));
    report::Report r(owner);
    if (!druck::Oeffnen(fragen, r, QStringLiteral("ZT6_SpVerein.RPT"),
                        d.vereinsansicht ? QStringLiteral("Heimspiele eines Vereins - Terminabgleich")
                                         : QStringLiteral("Platzbelegung")))
        return;
    // A report file can carry saved rows; without this call those could be printed instead of the
    // new ones.
    r.discardSavedData();
    r.table(0).setPath(TempVerz);
    r.table(0).setName(QStringLiteral("Temp.DB"));
    r.setFormulaText(QStringLiteral("VName"), d.name);
    r.setFormulaText(QStringLiteral("Titel"), d.vereinsansicht ? QStringLiteral("Heimspiele - Terminabgleich")
                                                               : QStringLiteral("Platzbelegung"));
    // Only the club view puts the chosen league text d.wahl before the date range.
    r.setFormulaText(QStringLiteral("Titel2"),
                     d.vereinsansicht
                         ? d.wahl + QStringLiteral(", vom ") + von + QStringLiteral(" bis ") + bis
                         : QStringLiteral("Spiele vom ") + von + QStringLiteral(" bis ") + bis);
    r.execute();
}

} // namespace terminabgleich
