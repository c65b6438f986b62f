/*
 * Fills the plan folder with small, fixed competitions whose details are awkward to display:
 * markup characters in names, dates stored out of order, open cup slots, tied scorers. The league
 * and the cup start from LeagueBuilder, which yields the plan number and the master club numbers;
 * SQL updates and rows inserted through planZeile() then add what differs. The scorer data hangs
 * on a plan number the caller passes in, so that plan has to be built first.
 */
#include "tests/support/web_fixture.h"

#include "core/competition/standings.h"
#include "core/globals.h"
#include "platform/db/new_rows.h"
#include "platform/db/sql.h"
#include "tests/support/league_builder.h"

#include <QDate>
#include <QStringList>

namespace testsupport {

void planZeile(const QString& table, const QList<QPair<QString, QVariant>>& values) {
    db::insertRow(SpielplanVerz, table, values);
}

WebLiga webLiga() {
    LeagueBuilder b(QStringList{QStringLiteral("TSV Adler"), QStringLiteral("FC <Blau> & Weiß"),
                                QStringLiteral("SV Mitte"), QStringLiteral("SC Nord")});
    // The angle brackets and ampersands in the league's and a club's name show up wrongly on a
    // page that does not escape them.
    b.name(QStringLiteral("Kreisliga <Nord> & Süd"))
        .result(1, 1, 2, QStringLiteral("2:1"))
        .result(1, 3, 4, QStringLiteral("1:0"))
        .result(2, 2, 3, QStringLiteral("1:3"))
        .result(2, 4, 1, QStringLiteral("verl."))
        .match(3, 1, 3)
        .match(3, 2, 4)
        .match(4, 3, 1)
        .match(4, 4, 2);
    WebLiga l;
    l.plan = b.build();
    l.master = b.masterNumbers();
    const QList<db::TableRef> sp{{SpielplanVerz, QStringLiteral("Spielplan")}};
    // Club 4 is at home once on match day 2, so the condition hits just the postponed game 4-1. It
    // moves from the Saturday of that day, 08.08., to 19.08.
    db::execSql(sp,
                QStringLiteral("UPDATE Spielplan SET DatumAngesetzt = ?, Zeit = '18:30' WHERE PlanID = ? AND "
                               "Spieltag = 2 AND Verein1 = 4"),
                {QDate(2026, 8, 19), l.plan});
    // The dates by match day, stored last day first.
    const QList<db::TableRef> te{{SpielplanVerz, QStringLiteral("Termine")}};
    // Clears the plan's dates first, so that the rows below are the only ones and their order of
    // insertion is known.
    db::execSql(te, QStringLiteral("DELETE FROM Termine WHERE PlanID = ?"), {l.plan});
    // Day 4 (01.08. plus 21 days, 22.08.) goes in first and day 1 last, so a reader that relies on
    // stored order instead of sorting shows the days backwards.
    for (int d = 4; d >= 1; --d)
        planZeile(QStringLiteral("Termine"), {{QStringLiteral("PlanID"), l.plan},
                                              {QStringLiteral("Spieltag"), d},
                                              {QStringLiteral("Typ"), QStringLiteral("S")},
                                              {QStringLiteral("Datum"), QDate(2026, 8, 1).addDays(7 * (d - 1))}});
    // Comes after the results are stored, since the standings are computed from them.
    TabelleBerechnen(l.plan, 1, 2);
    return l;
}

int webPokal() {
    LeagueBuilder c(QStringList{QStringLiteral("TSV Adler"), QStringLiteral("FC Blau"), QStringLiteral("SV Mitte"),
                                QStringLiteral("SC Nord")});
    c.name(QStringLiteral("Kreispokal"));
    const int plan = c.build();
    const QList<int> master = c.masterNumbers();
    // The builder is given no matches here; this turns its plan into a cup of two rounds, and the
    // games and dates are inserted by hand below.
    db::execSql({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("UPDATE PlanID SET PlanTyp = 'P', StaffelTyp = '0', Spieltage = 2 WHERE IDNr = ?"), {plan});
    struct Spiel {
        int runde, nr, v1, v2, t1, t2, heim, ausw;
        const char* zusatz;
    };
    // Goals of -1 stand for a game without a result, and club 0 for an open slot. The final names
    // games 1 and 2 in heim and ausw, whose winners would be clubs 1 and 4, but its slots stay
    // unfilled. The check for 0 further down keeps the master list from being read at index -1.
    const Spiel spiele[] = {{1, 1, 1, 2, 2, 1, 0, 0, "n.V."}, {1, 2, 3, 4, 0, 2, 0, 0, ""}, {2, 3, 0, 0, -1, -1, 1, 2, ""}};
    for (const Spiel& s : spiele)
        planZeile(QStringLiteral("Spielplan"),
                  {{QStringLiteral("PlanID"), plan},
                   {QStringLiteral("Spieltag"), s.runde},
                   {QStringLiteral("SpielNr"), s.nr},
                   {QStringLiteral("Verein1"), s.v1},
                   {QStringLiteral("Verein2"), s.v2},
                   {QStringLiteral("Verein1Stamm"), s.v1 ? master[s.v1 - 1] : 0},
                   {QStringLiteral("Verein2Stamm"), s.v2 ? master[s.v2 - 1] : 0},
                   {QStringLiteral("ToreV1"), s.t1},
                   {QStringLiteral("ToreV2"), s.t2},
                   {QStringLiteral("DatumAngesetzt"), QDate(2026, 9, 5).addDays(7 * (s.runde - 1))},
                   {QStringLiteral("Zeit"), QStringLiteral("19:00")},
                   {QStringLiteral("Zusatz"), QString::fromLatin1(s.zusatz)},
                   {QStringLiteral("PokalHeim"), s.heim},
                   {QStringLiteral("PokalAusw"), s.ausw}});
    // Uses the same date formula as the games, so each round's date matches its games: 05.09. and
    // 12.09.
    for (int r = 1; r <= 2; ++r)
        planZeile(QStringLiteral("Termine"),
                  {{QStringLiteral("PlanID"), plan},
                   {QStringLiteral("Spieltag"), r},
                   {QStringLiteral("Typ"), QStringLiteral("P")},
                   {QStringLiteral("Datum"), QDate(2026, 9, 5).addDays(7 * (r - 1))},
                   {QStringLiteral("Bezeichnung"), r == 1 ? QStringLiteral("Halbfinale") : QStringLiteral("Finale")}});
    return plan;
}

void webTorschuetzen(int plan) {
    struct Spieler {
        int nr;
        const char* name;
        const char* vorname;
        int verein;
    };
    // Number 101 is registered for clubs 1 and 3. Joining reports to the register by number alone
    // would count those goals twice, 14 instead of 7. Number 105 is left out on purpose of the
    // lookup: its goals have no register entry to take a name from.
    const Spieler reg[] = {{101, "Müller", "Hans", 1}, {102, "Albers", "Jan", 3}, {103, "Zander", "", 2},
                           {104, "Schmidt", "Eva", 1}, {106, "Klein", "Tom", 4}, {101, "Müller", "Hans", 3}};
    for (const Spieler& s : reg)
        planZeile(QStringLiteral("StSpieler"), {{QStringLiteral("PlanID"), plan},
                                                {QStringLiteral("Spielzeit"), QStringLiteral("2026/2027")},
                                                {QStringLiteral("StammNr"), s.nr},
                                                {QStringLiteral("VereinStaff"), s.verein},
                                                {QStringLiteral("Name"), QString::fromUtf8(s.name)},
                                                {QStringLiteral("Vorname"), QString::fromUtf8(s.vorname)}});
    struct Zeile {
        int spiel, spieler, verein, tore, vorarbeit;
    };
    // Goals add up over games: 101 gets 4 + 3 = 7 and ties with the 7 of 102. Number 104 scores
    // for two clubs, 2 for club 1 and 1 for club 3. Number 106 has one assist and no goal, plus a
    // row with neither.
    const Zeile rows[] = {{1, 101, 1, 4, 0}, {3, 101, 1, 3, 0}, {2, 102, 3, 7, 0}, {1, 103, 2, 3, 0},
                          {1, 104, 1, 2, 4}, {2, 104, 3, 1, 0}, {2, 105, 4, 5, 0}, {2, 106, 4, 0, 1},
                          {1, 106, 4, 0, 0}};
    for (const Zeile& z : rows)
        planZeile(QStringLiteral("Bericht"), {{QStringLiteral("PlanID"), plan},
                                              {QStringLiteral("SpielNr"), z.spiel},
                                              {QStringLiteral("SpielerNr"), z.spieler},
                                              {QStringLiteral("VereinStaff"), z.verein},
                                              {QStringLiteral("Tore"), z.tore},
                                              {QStringLiteral("Vorarbeit"), z.vorarbeit}});
}

} // namespace testsupport
