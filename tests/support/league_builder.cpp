/*
 * Collects a league in memory through chained calls and writes it to the competition and master
 * club tables in one go. Clubs, fixtures and scores wait as plain lists until build() runs, so the
 * order of the calls matters only where one reads what an earlier one left, as filling in random
 * scores does with the fixtures. build() opens one transaction, inserts the competition row first
 * because the other rows of the plan carry its number, then clubs, dates and matches, and turns
 * each score text into the stored columns on the way. The number it returns is what the loading
 * function at the end takes.
 */
#include "tests/support/league_builder.h"

#include "core/competition/competition_loader.h"
#include "core/globals.h"
#include "core/settings/settings.h"
#include "platform/db/connection.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"

#include <QDate>

#include <random>
#include <stdexcept>

namespace testsupport {

namespace {

// The file of the table is attached first, because the schema name that goes before the table name
// is what attach() returns. This runs anew for every inserted row.
QString qualified(const QString& folder, const QString& table) {
    const QString schema = db::Connection::instance().attach(db::tableFilePath(folder, table));
    return db::quoteIdent(schema) + QLatin1Char('.') + db::quoteIdent(table);
}

// Column names go into the SQL quoted and the values are bound to placeholders in the same order,
// so a club name with an apostrophe needs no escaping. Returns the id of the new row, which
// build() uses as plan and master club number.
qint64 insertRow(const QString& folder, const QString& table, const QList<QPair<QString, QVariant>>& values) {
    QStringList cols, marks;
    QVariantList params;
    for (const auto& [c, v] : values) {
        cols << db::quoteIdent(c);
        marks << QStringLiteral("?");
        params << v;
    }
    // The three texts go into one arg() call, which replaces all markers in a single pass; chained
    // calls would also replace a "%2" that came in with a name.
    db::Statement st(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(qualified(folder, table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        params);
    st.step();
    return st.lastInsertRowId();
}

} // namespace

// Works on a trimmed, upper-cased copy, so "x:0" and "Verl." are understood too. Blank text
// returns the defaults: -1 for all goals, no points and an empty ErgText.
StoredResult storedResult(const QString& score, int w) {
    StoredResult r;
    const QString s = score.trimmed().toUpper();
    if (s.isEmpty()) return r;
    // These two words stand in place of a score: one negative code fills all six goal columns,
    // both sides keep 0 points, and only "ausg." sets Ausg.
    if (s == QLatin1String("VERL.") || s == QLatin1String("AUSG.")) {
        const int code = s == QLatin1String("VERL.") ? -3 : -5;
        r.ToreV1 = r.ToreV2 = code;
        r.ToreV1Wert = r.GToreV1Wert = r.ToreV2Wert = r.GToreV2Wert = code;
        r.ErgText = score.trimmed().toLower();
        r.Ausg = code == -5;
        return r;
    }
    const QStringList parts = s.split(QLatin1Char(':'));
    if (parts.size() != 2) throw std::invalid_argument("score must be \"a:b\"");
    const QString a = parts[0].trimmed(), b = parts[1].trimmed();
    // The stored text has blanks around the colon: "2:1" becomes "2 : 1".
    r.ErgText = a + QStringLiteral(" : ") + b;
    // A number opposite an X is not read, it counts as 0. With w = 3, "X:0" gives ToreV1 -7,
    // ToreV2 0 and 3 points to the first club; "X:X" gives -7 twice and no points.
    if (a == QLatin1String("X") || b == QLatin1String("X")) {
        r.ToreV1 = a == QLatin1String("X") ? -7 : 0;
        r.ToreV2 = b == QLatin1String("X") ? -7 : 0;
        // The side marked "X" and its opponent's goals against carry -7.
        r.ToreV1Wert = r.GToreV2Wert = r.ToreV1;
        r.ToreV2Wert = r.GToreV1Wert = r.ToreV2;
        r.PktV1 = (r.ToreV1 == -7 && r.ToreV2 == 0) ? w : 0;
        r.PktV2 = (r.ToreV2 == -7 && r.ToreV1 == 0) ? w : 0;
        return r;
    }
    r.ToreV1 = a.toInt();
    r.ToreV2 = b.toInt();
    // One side's goals for are the other's goals against. "2:1" with w = 3 stores ToreV1Wert and
    // GToreV2Wert 2, ToreV2Wert and GToreV1Wert 1, and points 3 and 0; a draw gives 1 each
    // whatever w is.
    r.ToreV1Wert = r.GToreV2Wert = r.ToreV1;
    r.ToreV2Wert = r.GToreV1Wert = r.ToreV2;
    r.PktV1 = r.ToreV1 > r.ToreV2 ? w : (r.ToreV1 == r.ToreV2 ? 1 : 0);
    r.PktV2 = r.ToreV2 > r.ToreV1 ? w : (r.ToreV1 == r.ToreV2 ? 1 : 0);
    return r;
}

// A club's number is its place in m_clubs plus one, so "Verein 1" is club 1.
LeagueBuilder::LeagueBuilder(int clubs) {
    for (int i = 1; i <= clubs; ++i)
        m_clubs.append(Club{QStringLiteral("Verein %1").arg(i)});
}

LeagueBuilder::LeagueBuilder(const QStringList& clubNames) {
    for (const QString& n : clubNames)
        m_clubs.append(Club{n});
}

LeagueBuilder& LeagueBuilder::name(const QString& v) {
    m_name = v;
    return *this;
}
LeagueBuilder& LeagueBuilder::season(const QString& v) {
    m_season = v;
    return *this;
}
// Read only in build(), so it also governs the points of results entered before this call.
LeagueBuilder& LeagueBuilder::threePoints(bool v) {
    m_three = v;
    return *this;
}
LeagueBuilder& LeagueBuilder::goalDifference(bool v) {
    m_diff = v;
    return *this;
}
LeagueBuilder& LeagueBuilder::promotion(int up, int down, int rel, int relDown) {
    m_up = up, m_down = down, m_rel = rel, m_relDown = relDown;
    return *this;
}
LeagueBuilder& LeagueBuilder::matchLength(int v) {
    m_length = v;
    return *this;
}
// staffNr must lie between 1 and clubCount(); it indexes the list unchecked, as in the next two
// setters.
LeagueBuilder& LeagueBuilder::outside(int staffNr, bool v) {
    m_clubs[staffNr - 1].outside = v;
    return *this;
}
LeagueBuilder& LeagueBuilder::deduction(int staffNr, int v) {
    m_clubs[staffNr - 1].abzug = v;
    return *this;
}
LeagueBuilder& LeagueBuilder::correction(int staffNr, int t, int g) {
    m_clubs[staffNr - 1].korrTore = t;
    m_clubs[staffNr - 1].korrGegen = g;
    return *this;
}

// Seat 1 stays put while the others move round it by one place a day, and seats opposite each
// other meet. Four clubs give 4-1 and 2-3 on day 1, 1-3 and 2-4 on day 2, 2-1 and 3-4 on day 3.
// Fixtures are appended, so earlier ones stay.
LeagueBuilder& LeagueBuilder::roundRobin(bool returnRound) {
    const int n = clubCount();
    const int seats = n % 2 ? n + 1 : n; // an odd count gets a bye
    QList<int> ring;
    for (int i = 1; i <= seats; ++i)
        ring << i;
    const int half = seats - 1;
    for (int d = 1; d <= half; ++d) {
        for (int i = 0; i < seats / 2; ++i) {
            int home = ring[i], away = ring[seats - 1 - i];
            // Swapping on alternate days and rows spreads home matches; without it club 1, always
            // at ring[0], would be at home throughout the first half.
            if ((d + i) % 2) std::swap(home, away);
            // With an odd count the extra seat is n + 1, and whoever draws it has the day off.
            if (home <= n && away <= n) {
                m_matches.append(Match{d, home, away, std::nullopt, std::nullopt});
                // The return match follows half a season later with sides exchanged: with four
                // clubs, day 1 comes back on day 4.
                if (returnRound) m_matches.append(Match{d + half, away, home, std::nullopt, std::nullopt});
            }
        }
        // The last seat moves in behind the first: 1 2 3 4 becomes 1 4 2 3.
        ring.insert(1, ring.takeLast());
    }
    return *this;
}

LeagueBuilder& LeagueBuilder::match(int day, int home, int away) {
    m_matches.append(Match{day, home, away, std::nullopt, std::nullopt});
    return *this;
}

// Home and away must match exactly: asking for 1-4 on a day that holds 4-1 appends a second match.
// The reference is good only until m_matches grows again, so callers use it at once.
LeagueBuilder::Match& LeagueBuilder::find(int day, int home, int away) {
    for (Match& m : m_matches)
        if (m.day == day && m.home == home && m.away == away) return m;
    m_matches.append(Match{day, home, away, std::nullopt, std::nullopt});
    return m_matches.last();
}

LeagueBuilder& LeagueBuilder::result(int day, int home, int away, const QString& score) {
    find(day, home, away).score = score;
    return *this;
}

// The ruling wins over a score on the same match, whichever was set first, because build() looks
// at it first.
LeagueBuilder& LeagueBuilder::ruled(int day, int home, int away, const StoredResult& r) {
    find(day, home, away).ruled = r;
    return *this;
}

// Matches that already have a score or ruling are skipped without drawing a number, so setting one
// beforehand also shifts the random scores of the matches after it.
LeagueBuilder& LeagueBuilder::play(int firstDay, int lastDay, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> goals(0, 4);
    for (Match& m : m_matches)
        if (m.day >= firstDay && m.day <= lastDay && !m.score && !m.ruled)
            m.score = QStringLiteral("%1:%2").arg(goals(rng)).arg(goals(rng));
    return *this;
}

// The highest day in use, 0 without matches; days in between may be empty.
int LeagueBuilder::dayCount() const {
    int d = 0;
    for (const Match& m : m_matches)
        d = std::max(d, m.day);
    return d;
}

// Each call writes a further competition with new master clubs. The score texts are first parsed
// here, so a malformed one throws midway, before commit() is reached.
int LeagueBuilder::build() {
    const QString sp = SpielplanVerz;
    db::Transaction tr({{StammVerz, QStringLiteral("Vereine")},
                        {sp, QStringLiteral("PlanID")},
                        {sp, QStringLiteral("StVereine")},
                        {sp, QStringLiteral("Spielplan")},
                        {sp, QStringLiteral("Termine")}});
    const int w = m_three ? 3 : 2;
    const int plan = int(insertRow(sp, QStringLiteral("PlanID"),
                                   {{QStringLiteral("Bezeichnung"), m_name},
                                    {QStringLiteral("Vereine"), clubCount()},
                                    {QStringLiteral("Spieltage"), dayCount()},
                                    {QStringLiteral("Kontrolle"), true},
                                    {QStringLiteral("Spielzeit"), m_season},
                                    {QStringLiteral("Erstellt"), QDate(2026, 7, 1)},
                                    {QStringLiteral("PlanTyp"), QStringLiteral("S")},
                                    {QStringLiteral("StaffelTyp"), QStringLiteral("S")},
                                    {QStringLiteral("Dreipunkte"), m_three},
                                    {QStringLiteral("Spieldauer"), m_length},
                                    {QStringLiteral("Archiv"), false},
                                    {QStringLiteral("ErsteSpielNr"), 1},
                                    {QStringLiteral("Aufsteiger"), m_up},
                                    {QStringLiteral("Absteiger"), m_down},
                                    {QStringLiteral("Relegation"), m_rel},
                                    {QStringLiteral("RelegationAbstieg"), m_relDown},
                                    {QStringLiteral("Altersstufe"), 0},
                                    {QStringLiteral("Spielklasse"), 0},
                                    {QStringLiteral("AnzSpiele"), int(m_matches.size())},
                                    {QStringLiteral("Tordifferenz"), m_diff}}));
    // masterNumbers() and the lookup below index by StaffNr - 1, so numbers from an earlier
    // build() must go first.
    m_master.clear();
    for (int i = 0; i < clubCount(); ++i) {
        const Club& c = m_clubs[i];
        const int master =
            int(insertRow(StammVerz, QStringLiteral("Vereine"),
                          {{QStringLiteral("VereinName"), c.name}, {QStringLiteral("Aktiv"), true}}));
        m_master << master;
        insertRow(sp, QStringLiteral("StVereine"),
                  {{QStringLiteral("PlanID"), plan},
                   {QStringLiteral("StaffNr"), i + 1},
                   {QStringLiteral("StammNr"), master},
                   {QStringLiteral("Name"), c.name},
                   {QStringLiteral("Abzug"), c.abzug},
                   {QStringLiteral("AusserKon"), c.outside},
                   {QStringLiteral("KorrTore"), c.korrTore},
                   {QStringLiteral("KorrGegen"), c.korrGegen}});
    }
    // Every day up to the last gets a date, a week apart from 1 August 2026, even one without
    // matches: day 3 is 15 August. The matches below use the same formula.
    for (int d = 1; d <= dayCount(); ++d)
        insertRow(sp, QStringLiteral("Termine"),
                  {{QStringLiteral("PlanID"), plan},
                   {QStringLiteral("Spieltag"), d},
                   {QStringLiteral("Typ"), QStringLiteral("S")},
                   {QStringLiteral("Datum"), QDate(2026, 8, 1).addDays(7 * (d - 1))}});
    QList<Match> ordered = m_matches;
    // Return matches sit right behind their first legs in m_matches, so sorting by day is needed
    // before numbering. A stable sort keeps the order within a day, and working on a copy leaves
    // the builder's list alone.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Match& a, const Match& b) { return a.day < b.day; });
    int spielNr = 1;
    for (const Match& m : ordered) {
        // An unplayed match passes empty text and so gets the defaults of -1 goals and 0 points.
        const StoredResult r = m.ruled ? *m.ruled : storedResult(m.score.value_or(QString()), w);
        // A club number outside the list gets master number 0 instead of reading past the end.
        auto master = [&](int staffNr) {
            return staffNr >= 1 && staffNr <= m_master.size() ? m_master[staffNr - 1] : 0;
        };
        insertRow(sp, QStringLiteral("Spielplan"),
                  {{QStringLiteral("PlanID"), plan},
                   {QStringLiteral("Spieltag"), m.day},
                   {QStringLiteral("Verein1"), m.home},
                   {QStringLiteral("Verein2"), m.away},
                   {QStringLiteral("Verein1Stamm"), master(m.home)},
                   {QStringLiteral("Verein2Stamm"), master(m.away)},
                   {QStringLiteral("ToreV1"), r.ToreV1},
                   {QStringLiteral("ToreV2"), r.ToreV2},
                   {QStringLiteral("ToreHzV1"), -1},
                   {QStringLiteral("ToreHzV2"), -1},
                   {QStringLiteral("DatumAngesetzt"), QDate(2026, 8, 1).addDays(7 * (m.day - 1))},
                   {QStringLiteral("Zeit"), QStringLiteral("15:00")},
                   {QStringLiteral("ErgText"), r.ErgText},
                   {QStringLiteral("SpielNr"), spielNr++},
                   {QStringLiteral("WertOpt"), r.WertOpt},
                   {QStringLiteral("ToreV1Orig"), r.ToreV1},
                   {QStringLiteral("ToreV2Orig"), r.ToreV2},
                   {QStringLiteral("ToreV1Wert"), r.ToreV1Wert},
                   {QStringLiteral("GToreV1Wert"), r.GToreV1Wert},
                   {QStringLiteral("ToreV2Wert"), r.ToreV2Wert},
                   {QStringLiteral("GToreV2Wert"), r.GToreV2Wert},
                   {QStringLiteral("PktV1"), r.PktV1},
                   {QStringLiteral("PktV2"), r.PktV2},
                   {QStringLiteral("Ausg"), r.Ausg},
                   {QStringLiteral("PokalHeim"), 0},
                   {QStringLiteral("PokalAusw"), 0},
                   {QStringLiteral("Spielart"), 0}});
    }
    tr.commit();
    return plan;
}

// A failed load becomes an exception, so callers have no return value to check.
void loadLeague(int planId) {
    if (!StaffelLaden(planId, {.plantyp = Ladeart::Plantyp::Gespeichert, .platzzahlen = false}))
        throw std::invalid_argument("no such competition");
}

} // namespace testsupport
