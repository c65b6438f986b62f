#include "tests/support/seeded_folder.h"

#include "core/competition/competition_loader.h"
#include "core/competition/loaded_competition.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/init.h"
#include "core/shared_routines.h"
#include "cup/results/results_logic.h"
#include "platform/db/connection.h"
#include "platform/db/sql.h"
#include "platform/sys/program_folder.h"
#include "shell/shell_logic.h"
#include "tests/support/cup_builder.h"
#include "tests/support/league_builder.h"
#include "tests/support/report_fixture.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace testsupport {
namespace {

const QString kSeason = QStringLiteral("2026/2027");

QVariant one(const QString& table, const QString& sql, const QList<QVariant>& args) {
    db::Query q({{SpielplanVerz, table}}, sql, args);
    q.open();
    return q.eof() ? QVariant() : q.value(0);
}

// One side's report of a match: the first of the club's three registered players plays through
// and scores every goal of the side, the second goes off at 60 for the third; goals in the order
// of their minutes.
void sideReport(int plan, int spielNr, int staffNr, int stammNr, bool heim, int tore,
                const QList<int>& spieler, int ersteMinute) {
    const QString seite = heim ? QStringLiteral("H") : QStringLiteral("A");
    const QList<QList<QPair<QString, QVariant>>> zeilen{{{QStringLiteral("MinutenGespielt"), 90},
                                                         {QStringLiteral("Tore"), tore},
                                                         {QStringLiteral("SpielFuehrer"), true}},
                                                        {{QStringLiteral("Ausgewechselt"), true},
                                                         {QStringLiteral("MinAus"), 60},
                                                         {QStringLiteral("MinutenGespielt"), 60},
                                                         {QStringLiteral("Gelb"), true}},
                                                        {{QStringLiteral("Eingewechselt"), true},
                                                         {QStringLiteral("MinEin"), 60},
                                                         {QStringLiteral("MinutenGespielt"), 30}}};
    for (int i = 0; i < 3; ++i) {
        const QList<QPair<QString, QVariant>> f{
            {QStringLiteral("PlanID"), plan},         {QStringLiteral("SpielNr"), spielNr},
            {QStringLiteral("BerichtLfdNr"), i + 1},  {QStringLiteral("SpielerNr"), spieler[i]},
            {QStringLiteral("VereinStamm"), stammNr}, {QStringLiteral("VereinStaff"), staffNr},
            {QStringLiteral("Spielzeit"), kSeason},   {QStringLiteral("Rueckennummer"), i + 1},
            {QStringLiteral("HeimAusw"), seite},      {QStringLiteral("Eingesetzt"), true}};
        appendRow(SpielplanVerz, QStringLiteral("Bericht"), f + zeilen[i]);
    }
    appendRow(SpielplanVerz, QStringLiteral("Auswechslungen"),
              {{QStringLiteral("PlanID"), plan},
               {QStringLiteral("SpielNr"), spielNr},
               {QStringLiteral("Minute"), 60},
               {QStringLiteral("HeimAusw"), heim},
               {QStringLiteral("SpStammEin"), spieler[2]},
               {QStringLiteral("SpStaffEin"), staffNr},
               {QStringLiteral("SpStammAus"), spieler[1]},
               {QStringLiteral("SpStaffAus"), staffNr},
               {QStringLiteral("VereinStamm"), stammNr},
               {QStringLiteral("VereinStaff"), staffNr}});
    for (int k = 0; k < tore; ++k)
        appendRow(SpielplanVerz, QStringLiteral("Torschuetzen"),
                  {{QStringLiteral("PlanID"), plan},
                   {QStringLiteral("SpielNr"), spielNr},
                   {QStringLiteral("SpielerStamm"), spieler[0]},
                   {QStringLiteral("SpielerStaff"),
                    one(QStringLiteral("StSpieler"),
                        QStringLiteral("SELECT LfdNr FROM StSpieler WHERE PlanID = ? AND StammNr = ?"),
                        {plan, spieler[0]})},
                   {QStringLiteral("TorNr"), k + 1},
                   {QStringLiteral("Vorarbeit"), 0},
                   {QStringLiteral("VereinStamm"), stammNr},
                   {QStringLiteral("Heim"), heim},
                   {QStringLiteral("Minute"), ersteMinute + 7 * k},
                   {QStringLiteral("Torart"), 1},
                   {QStringLiteral("Eigentor"), false}});
}

SeededPlans buildSeed() {
    SeededPlans p;
    // The league: results of three days, standings as saving them computes them. Its clubs' names
    // begin with capitals and an umlaut, and some share a first letter, as typed picks meet them.
    LeagueBuilder liga(QStringList{QStringLiteral("SV Blau"), QStringLiteral("VfB Dörfle"),
                                   QStringLiteral("Ölper SV"), QStringLiteral("SG Rot-Weiß"),
                                   QStringLiteral("TuS Schwarz"), QStringLiteral("SpVgg Adler")});
    liga.name(QStringLiteral("Kreisliga A")).season(kSeason).roundRobin().playUpTo(3);
    p.league = liga.build();
    // Its last match day lies a week ahead, so that the results service, which opens on the games
    // of the coming days, shows games.
    {
        const QDate bald = QDate::currentDate().addDays(7);
        db::execSql(
            {{SpielplanVerz, QStringLiteral("Spielplan")}},
            QStringLiteral("UPDATE Spielplan SET DatumAngesetzt = ? WHERE PlanID = ? AND Spieltag = ?"),
            {bald, p.league, liga.dayCount()});
        db::execSql({{SpielplanVerz, QStringLiteral("Termine")}},
                    QStringLiteral("UPDATE Termine SET Datum = ? WHERE PlanID = ? AND Spieltag = ?"),
                    {bald, p.league, liga.dayCount()});
    }
    const QList<int> stamm = liga.masterNumbers();
    loadLeague(p.league);
    ErgSpieltageErmitteln();
    TabelleBerechnen(p.league, 1, LetzterErgSpieltag);
    // Every club's register holds three players.
    QList<QList<int>> register_;
    for (int staff = 1; staff <= liga.clubCount(); ++staff) {
        QList<int> s;
        for (const char* n : {"Adler", "Berg", "Czech"})
            s << registerPlayer(p.league, staff, stamm[staff - 1],
                                QString::fromLatin1(n) + QString::number(staff), QStringLiteral("Max"),
                                kSeason);
        register_ << s;
    }
    // The reports of the played match with most goals, goals of both sides if any has them.
    p.reportMatch =
        one(QStringLiteral("Spielplan"),
            QStringLiteral("SELECT SpielNr FROM Spielplan WHERE PlanID = ? AND ToreV1 >= 0 "
                           "ORDER BY (ToreV1 > 0 AND ToreV2 > 0) DESC, ToreV1 + ToreV2 DESC, SpielNr"),
            {p.league})
            .toInt();
    db::Query m(
        {{SpielplanVerz, QStringLiteral("Spielplan")}},
        QStringLiteral(
            "SELECT Verein1, Verein2, ToreV1, ToreV2 FROM Spielplan WHERE PlanID = ? AND SpielNr = ?"),
        {p.league, p.reportMatch});
    m.open();
    const int heim = m.asInt(QStringLiteral("Verein1")), gast = m.asInt(QStringLiteral("Verein2"));
    sideReport(p.league, p.reportMatch, heim, stamm[heim - 1], true, m.asInt(QStringLiteral("ToreV1")),
               register_[heim - 1], 10);
    sideReport(p.league, p.reportMatch, gast, stamm[gast - 1], false, m.asInt(QStringLiteral("ToreV2")),
               register_[gast - 1], 50);

    // The cup: round 1 one game and three byes, round 2 the winner against a bye club and two bye
    // clubs against each other, both played; the final waits. Stored as the results window
    // stores them (winners carried, byes and round texts written).
    CupBuilder pokal(5);
    pokal.name(QStringLiteral("Kreispokal"))
        .rounds({1, 2, 1})
        .roundDate(1, QStringLiteral("15.08.2026"))
        .roundDate(2, QStringLiteral("12.09.2026"))
        .roundDate(3, QStringLiteral("10.10.2026"))
        .pair(1, 1, 2)
        .result(1, QStringLiteral("2:1"))
        .refs(2, 1, 0)
        .pair(2, 1, 3)
        .result(2, QStringLiteral("3:0"))
        .pair(3, 4, 5)
        .result(3, QStringLiteral("2:1"))
        .refs(4, 2, 3);
    p.cup = pokal.build();
    {
        pokal::ErgebnisLogik l;
        l.Oeffnen();
        l.PokalErgebnisseSpeichern();
    }

    // The plan of other matches: one game played, one to come.
    const QList<int> pm = pokal.masterNumbers();
    p.otherMatches = otherMatchPlan(stamm[0], pm[1], 1, QDate(2026, 7, 18), 3, 2);
    appendRow(SpielplanVerz, QStringLiteral("Spielplan"),
              {{QStringLiteral("PlanID"), p.otherMatches},
               {QStringLiteral("Spieltag"), 0},
               {QStringLiteral("Verein1"), 0},
               {QStringLiteral("Verein2"), 0},
               {QStringLiteral("Verein1Stamm"), stamm[2]},
               {QStringLiteral("Verein2Stamm"), stamm[3]},
               {QStringLiteral("ToreV1"), -1},
               {QStringLiteral("ToreV2"), -1},
               {QStringLiteral("ToreHzV1"), -1},
               {QStringLiteral("ToreHzV2"), -1},
               {QStringLiteral("SpielNr"), 2},
               {QStringLiteral("Spielart"), 1},
               {QStringLiteral("DatumAngesetzt"), QDate(2026, 8, 1)}});
    // The league is the one loaded last; the folder as a start leaves it.
    loadLeague(p.league);
    ProgrammInitialisieren();
    shell::nullRepairs();
    shell::orphanGamesRepair();
    return p;
}

void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    const QDir base(from);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString rel = base.relativeFilePath(f);
        if (it.fileInfo().isDir())
            QDir(to).mkpath(rel);
        else if (!QFile::copy(f, to + QLatin1Char('/') + rel))
            throw std::runtime_error("cannot copy the seeded folder");
    }
}

void sql(const QString& table, const QString& text, const QList<QVariant>& args = {}) {
    db::execSql({{SpielplanVerz, table}}, text, args);
}

// The states folders of earlier versions, imports and the program's own rules hold, put into a
// copy of the seed as they would stand there.
void inherit(SeededPlans& p) {
    // Cup game 1 (2 : 1) was 1 : 1 after 90 minutes, with no "n.V."; game 2 (3 : 0) stood 4 : 0 at
    // half time with no 90-minute score; game 3 has no spectators stored, not even 0.
    sql(QStringLiteral("Spielplan"),
        QStringLiteral("UPDATE Spielplan SET Tore90V1 = 1, Tore90V2 = 1, Zusatz = NULL WHERE PlanID = ? AND "
                       "SpielNr = 1"),
        {p.cup});
    sql(QStringLiteral("Spielplan"),
        QStringLiteral("UPDATE Spielplan SET ToreHzV1 = 4, ToreHzV2 = 0, Tore90V1 = -1, Tore90V2 = -1 WHERE "
                       "PlanID = ? AND SpielNr = 2"),
        {p.cup});
    sql(QStringLiteral("Spielplan"),
        QStringLiteral("UPDATE Spielplan SET Zuschauer = NULL WHERE PlanID = ? AND SpielNr = 3"), {p.cup});
    // Round 2 of the cup has no bye; its text is from a pairing made before. The club at position
    // 4 was renamed after the pairing: round 1's bye text keeps its old name.
    sql(QStringLiteral("Termine"),
        QStringLiteral("UPDATE Termine SET spielfrei = ? WHERE PlanID = ? AND Spieltag = 2"),
        {QStringLiteral("Verein 2"), p.cup});
    sql(QStringLiteral("StVereine"),
        QStringLiteral("UPDATE StVereine SET Name = ? WHERE PlanID = ? AND StaffNr = 4"),
        {QStringLiteral("Ölper SV"), p.cup});
    // A league game other than the report match: half time two home goals above the final,
    // spectators, pitch and referee NULL.
    p.oddHalfTimeMatch =
        one(QStringLiteral("Spielplan"),
            QStringLiteral(
                "SELECT MIN(SpielNr) FROM Spielplan WHERE PlanID = ? AND ToreV1 >= 0 AND SpielNr <> ?"),
            {p.league, p.reportMatch})
            .toInt();
    sql(QStringLiteral("Spielplan"),
        QStringLiteral(
            "UPDATE Spielplan SET ToreHzV1 = ToreV1 + 2, ToreHzV2 = ToreV2, Zuschauer = NULL WHERE "
            "PlanID = ? AND SpielNr = ?"),
        {p.league, p.oddHalfTimeMatch});
    // A deduction of 25 points for the league's first club; no deduction nor correction stored at
    // all for its second.
    sql(QStringLiteral("StVereine"),
        QStringLiteral("UPDATE StVereine SET Abzug = 25 WHERE PlanID = ? AND StaffNr = 1"), {p.league});
    sql(QStringLiteral("StVereine"),
        QStringLiteral(
            "UPDATE StVereine SET Abzug = NULL, KorrTore = NULL, KorrGegen = NULL WHERE PlanID = ? "
            "AND StaffNr = 2"),
        {p.league});
    // The first kick-off scheme with its windows stored as NULL, not 0.
    {
        QStringList felder;
        for (int n = 1; n <= 8; ++n)
            for (const char* f : {"TagVon", "TagBis", "MonatVon", "MonatBis"})
                felder << QString::fromLatin1(f) + QString::number(n) + QStringLiteral(" = NULL");
        db::execSql({{StammVerz, QStringLiteral("Anstoss")}},
                    QStringLiteral("UPDATE Anstoss SET ") + felder.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE Zaehler = (SELECT MIN(Zaehler) FROM Anstoss)"));
    }
    // The home report of the report match holds two goals more than its result.
    QList<QPair<QString, QVariant>> tor;
    {
        db::Query q({{SpielplanVerz, QStringLiteral("Torschuetzen")}},
                    QStringLiteral("SELECT * FROM Torschuetzen WHERE PlanID = ? AND SpielNr = ? AND Heim = 1 "
                                   "ORDER BY TorNr DESC"),
                    {p.league, p.reportMatch});
        q.open();
        if (q.eof()) throw std::runtime_error("the seeded report match has no home goal");
        for (const QString& f : q.fieldNames())
            if (f.compare(QLatin1String("LfdNr"), Qt::CaseInsensitive) != 0) tor.append({f, q.value(f)});
    }
    for (int k = 1; k <= 2; ++k) {
        QList<QPair<QString, QVariant>> t = tor;
        for (auto& [f, v] : t) {
            if (f.compare(QLatin1String("TorNr"), Qt::CaseInsensitive) == 0) v = v.toInt() + k;
            if (f.compare(QLatin1String("Minute"), Qt::CaseInsensitive) == 0) v = 80 + k;
        }
        appendRow(SpielplanVerz, QStringLiteral("Torschuetzen"), t);
    }
    // What today's program repairs at its start is repaired, as the first start does.
    shell::nullRepairs();
}

struct Seed {
    QTemporaryDir dir;
    SeededPlans plans;
};

// Built once, in a folder of its own; the test's program folder is set again by the caller.
const Seed& seed() {
    static Seed* s = [] {
        auto* made = new Seed;
        {
            TempProgramFolder f;
            made->plans = buildSeed();
            resetDataStore();
            QDir(f.path() + QStringLiteral("Temp")).removeRecursively();
            copyTree(f.path(), made->dir.path());
        }
        return made;
    }();
    return *s;
}

// The seed with what earlier folders hold, built once from a copy of the seed.
const Seed& inheritedSeed() {
    static Seed* s = [] {
        const Seed& heute = seed();
        auto* made = new Seed;
        made->plans = heute.plans;
        {
            TempProgramFolder f(TempProgramFolder::Empty);
            resetDataStore();
            ResetGlobals();
            copyTree(heute.dir.path(), f.path());
            sys::setProgramFolderOverride(QDir(f.path()).absolutePath());
            ProgrammInitialisieren();
            inherit(made->plans);
            resetDataStore();
            QDir(f.path() + QStringLiteral("Temp")).removeRecursively();
            copyTree(f.path(), made->dir.path());
        }
        return made;
    }();
    return *s;
}

} // namespace

const SeededPlans& seededPlans() {
    return seed().plans;
}

const SeededPlans& SeededFolder::plans() const {
    return m_holding == Inherited ? inheritedSeed().plans : seed().plans;
}

SeededFolder::SeededFolder(Loaded loaded, Holding holding)
    : m_folder(TempProgramFolder::Empty), m_holding(holding) {
    const Seed& s = holding == Inherited ? inheritedSeed() : seed();
    resetDataStore();
    ResetGlobals();
    copyTree(s.dir.path(), m_folder.path());
    sys::setProgramFolderOverride(QDir(m_folder.path()).absolutePath());
    ProgrammInitialisieren();
    if (loaded == League || loaded == Cup) {
        if (!StaffelLaden(loaded == League ? s.plans.league : s.plans.cup))
            throw std::runtime_error("the seeded folder lacks its competition");
        StaffelVereineLaden();
        if (loaded == League) ErgSpieltageErmitteln();
    }
}

QMap<QString, QByteArray> SeededFolder::fileHashes() const {
    db::Connection::instance().close();
    QMap<QString, QByteArray> h;
    const QDir base(m_folder.path());
    QDirIterator it(m_folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString rel = base.relativeFilePath(f);
        if (rel.startsWith(QLatin1String("Temp/"), Qt::CaseInsensitive)) continue;
        QFile file(f);
        if (!file.open(QIODevice::ReadOnly)) {
            h.insert(rel, QByteArrayLiteral("unreadable"));
            continue;
        }
        QCryptographicHash sha(QCryptographicHash::Sha256);
        sha.addData(&file);
        h.insert(rel, sha.result());
    }
    return h;
}

QStringList changedFiles(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after) {
    QStringList r;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key()))
            r << it.key() + QStringLiteral(" is gone");
        else if (after.value(it.key()) != it.value())
            r << it.key() + QStringLiteral(" changed");
    }
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key())) r << it.key() + QStringLiteral(" is new");
    return r;
}

} // namespace testsupport
