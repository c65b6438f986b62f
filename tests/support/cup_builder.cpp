/*
 * Turns a chain of setter calls into one stored cup for tests. The setters only fill members;
 * nothing reaches the tables until build(), which writes the plan, clubs, games and round rows in
 * one transaction and then points the globals at the new plan. Rounds, games and club positions
 * count from 1, and game numbers run on across the rounds. awayWinnerCup() prepares a fixed
 * six-club cup without building it, and cupField() reads a stored game back.
 */
#include "tests/support/cup_builder.h"

#include "core/competition/loaded_competition.h"
#include "core/globals.h"
#include "core/settings/settings.h"
#include "platform/db/new_rows.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <QDate>

namespace testsupport {

namespace {
void insert(const QString& folder, const QString& table, const QList<QPair<QString, QVariant>>& values) {
    db::insertRow(folder, table, values);
}
// Text that is not a dd.MM.yyyy date, the empty string included, gives -1, so a game without a
// date is stored with -1 rather than NULL.
QVariant day(const QString& ddmmyyyy) {
    const QDate d = QDate::fromString(ddmmyyyy, QStringLiteral("dd.MM.yyyy"));
    return d.isValid() ? QVariant(qint64(db::Table::dayNumber(d))) : QVariant(-1);
}
} // namespace

// a becomes the largest power of two not above clubs. A first round of clubs - a games removes the
// surplus, and each later round halves the field: 6 clubs give a = 4 and the rounds 2, 2, 1; 8
// clubs give 4, 2, 1. One club gives no rounds.
CupBuilder::CupBuilder(int clubs) : m_clubs(clubs) {
    int a = 1;
    while (a * 2 <= clubs)
        a *= 2;
    if (clubs > a) m_rounds << clubs - a;
    while (a > 1) {
        m_rounds << a / 2;
        a /= 2;
    }
}

CupBuilder& CupBuilder::name(const QString& b) {
    m_name = b;
    return *this;
}
CupBuilder& CupBuilder::rounds(const QList<int>& g) {
    m_rounds = g;
    return *this;
}
CupBuilder& CupBuilder::roundName(int r, const QString& n) {
    m_roundNames[r] = n;
    return *this;
}
CupBuilder& CupBuilder::roundDate(int r, const QString& d) {
    m_roundDates[r] = d;
    return *this;
}
CupBuilder& CupBuilder::withoutTermine(int r) {
    m_noTermine << r;
    return *this;
}
// The entry is created on first use, so pair(), refs(), result() and gameDate() may come in any
// order for a game. A number above gameCount() is kept but not written by build().
CupBuilder& CupBuilder::pair(int g, int h, int a) {
    m_games[g].home = h;
    m_games[g].away = a;
    return *this;
}
CupBuilder& CupBuilder::refs(int g, int h, int a) {
    m_games[g].refHome = h;
    m_games[g].refAway = a;
    return *this;
}
CupBuilder& CupBuilder::result(int g, const QString& s) {
    m_games[g].score = s;
    return *this;
}
CupBuilder& CupBuilder::gameDate(int g, const QString& d, const QString& z) {
    m_games[g].date = d;
    m_games[g].zeit = z;
    return *this;
}

int CupBuilder::gameCount() const {
    int n = 0;
    for (int g : m_rounds)
        n += g;
    return n;
}

int CupBuilder::build() {
    db::Transaction tr({{SpielplanVerz, QStringLiteral("PlanID")},
                        {SpielplanVerz, QStringLiteral("Spielplan")},
                        {SpielplanVerz, QStringLiteral("Termine")},
                        {SpielplanVerz, QStringLiteral("StVereine")},
                        {StammVerz, QStringLiteral("Vereine")}});
    db::Table p(SpielplanVerz, QStringLiteral("PlanID"));
    p.open();
    p.append();
    p.setString(QStringLiteral("Bezeichnung"), m_name);
    p.setInt(QStringLiteral("Vereine"), m_clubs);
    p.setInt(QStringLiteral("Spieltage"), m_rounds.size());
    p.setString(QStringLiteral("Spielzeit"), QStringLiteral("2026/2027"));
    p.setString(QStringLiteral("PlanTyp"), QStringLiteral("P"));
    p.setString(QStringLiteral("StaffelTyp"), QStringLiteral("0"));
    p.setInt(QStringLiteral("Spieldauer"), 90);
    p.setBool(QStringLiteral("Dreipunkte"), true);
    p.post();
    // The plan number is read back from the row just posted, so this has to happen before the
    // table is closed; the plan's other rows are keyed by it.
    const int plan = p.asInt(QStringLiteral("IDNr"));
    p.close();

    m_master.clear();
    for (int i = 1; i <= m_clubs; ++i) {
        const QString n = QStringLiteral("Verein %1").arg(i);
        insert(StammVerz, QStringLiteral("Vereine"), {{QStringLiteral("VereinName"), n}});
        // The club just inserted is taken to be the one with the highest VLfdNr. The folder may
        // already hold clubs, so m_master keeps the numbers found here, not 1 to m_clubs.
        db::Query q({{StammVerz, QStringLiteral("Vereine")}}, QStringLiteral("SELECT MAX(VLfdNr) AS m FROM Vereine"));
        q.open();
        m_master << q.asInt(QStringLiteral("m"));
        insert(SpielplanVerz, QStringLiteral("StVereine"),
               {{QStringLiteral("PlanID"), plan}, {QStringLiteral("StaffNr"), i},
                {QStringLiteral("StammNr"), m_master.last()}, {QStringLiteral("Name"), n}});
    }
    // Position 0 (empty slot) or one beyond the club list gives master number 0.
    auto stamm = [&](int pos) { return pos > 0 && pos <= m_master.size() ? m_master[pos - 1] : 0; };
    int nr = 0;
    for (int r = 1; r <= m_rounds.size(); ++r) {
        for (int k = 0; k < m_rounds[r - 1]; ++k) {
            ++nr;
            // A game that was not described comes back as a default Game: slots and references 0,
            // goals -1 and an empty ErgText.
            const Game g = m_games.value(nr);
            int t1 = -1, t2 = -1;
            QString erg;
            if (g.score == QLatin1String("ausg.")) {
                t1 = t2 = -5;
                erg = g.score;
            } else if (g.score == QLatin1String("verl.")) {
                t1 = t2 = -3;
                erg = g.score;
            } else if (!g.score.isEmpty()) {
                // Any other score needs a colon, since both parts are read. "2:1" gives goals 2
                // and 1 with the text "2 : 1"; "X:0" gives -7 and 0 with "X : 0".
                const QStringList s = g.score.split(QLatin1Char(':'));
                t1 = s[0] == QLatin1String("X") ? -7 : s[0].toInt();
                t2 = s[1] == QLatin1String("X") ? -7 : s[1].toInt();
                erg = s[0] + QStringLiteral(" : ") + s[1];
            }
            insert(SpielplanVerz, QStringLiteral("Spielplan"),
                   {{QStringLiteral("PlanID"), plan},
                    {QStringLiteral("SpielNr"), nr},
                    {QStringLiteral("Spieltag"), r},
                    {QStringLiteral("Verein1"), g.home},
                    {QStringLiteral("Verein2"), g.away},
                    {QStringLiteral("Verein1Stamm"), stamm(g.home)},
                    {QStringLiteral("Verein2Stamm"), stamm(g.away)},
                    {QStringLiteral("PokalHeim"), g.refHome},
                    {QStringLiteral("PokalAusw"), g.refAway},
                    {QStringLiteral("ToreV1"), t1},
                    {QStringLiteral("ToreV2"), t2},
                    {QStringLiteral("Tore90V1"), -1},
                    {QStringLiteral("Tore90V2"), -1},
                    {QStringLiteral("ToreHzV1"), -1},
                    {QStringLiteral("ToreHzV2"), -1},
                    {QStringLiteral("ErgText"), erg},
                    {QStringLiteral("Zuschauer"), 0},
                    {QStringLiteral("PlatzNr"), 0},
                    {QStringLiteral("SchiriNr"), 0},
                    {QStringLiteral("DatumAngesetzt"), day(g.date)},
                    {QStringLiteral("Zeit"), g.zeit}});
        }
        if (m_noTermine.contains(r)) continue;
        // Without a roundDate() the date is NULL, whereas a given but unreadable one becomes -1.
        // An unnamed round 2 is called "2. Pokalrunde".
        insert(SpielplanVerz, QStringLiteral("Termine"),
               {{QStringLiteral("PlanID"), plan},
                {QStringLiteral("Spieltag"), r},
                {QStringLiteral("Typ"), QStringLiteral("P")},
                {QStringLiteral("Bezeichnung"), m_roundNames.value(r, QStringLiteral("%1. Pokalrunde").arg(r))},
                {QStringLiteral("Datum"), m_roundDates.contains(r) ? day(m_roundDates[r]) : QVariant()}});
    }
    tr.commit();

    // StaffelVereineLaden() and IniSpeichern() take no arguments, so the globals are set before
    // them.
    AktPlanID = plan;
    AktPlanTyp = QLatin1Char('P');
    AktStaffelTyp = QLatin1Char('0');
    AktStaffelname = m_name;
    AktSpielzeit = QStringLiteral("2026/2027");
    AktVereine = m_clubs;
    AktSpieltage = int(m_rounds.size());
    StaffelVereineLaden();
    IniSpeichern();
    return plan;
}

QVariant cupField(int plan, int game, const QString& field) {
    db::Query q({{SpielplanVerz, QStringLiteral("Spielplan")}},
                QStringLiteral("SELECT * FROM Spielplan WHERE PlanID = ? AND SpielNr = ?"), {plan, game});
    q.open();
    return q.eof() ? QVariant() : q.value(field);
}

CupBuilder awayWinnerCup(const QString& ergebnis3, const QString& ergebnis5) {
    CupBuilder b(6);
    b.rounds({2, 2, 1});
    b.pair(1, 1, 2).result(1, "2:1").pair(2, 3, 4).result(2, "1:0");
    b.refs(3, 0, 1).pair(3, 5, 1).refs(4, 2, 0).pair(4, 3, 6).result(4, "1:0");
    // Results do not move winners on, so the final is paired by hand: Verein 3 at home, and Verein
    // 1 away only for exactly "0:2". Any other text, "0:1" too, leaves the away slot at 0.
    const bool einsGewinnt = ergebnis3 == QLatin1String("0:2");
    b.refs(5, 4, 3).pair(5, 3, einsGewinnt ? 1 : 0);
    if (!ergebnis3.isEmpty()) b.result(3, ergebnis3);
    if (!ergebnis5.isEmpty()) b.result(5, ergebnis5);
    return b;
}

} // namespace testsupport
