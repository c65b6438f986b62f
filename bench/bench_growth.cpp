// How costs grow with data the operation does not touch, and what the layer costs against bare
// SQLite. Prints one line per figure and the ratio it is judged by:
//   standings, saving a match day, the wizard's save (and the pages it writes), the player
//   statistics, their season list and a club's player list (season and club chosen), the rankings
//   of one league, saving a whole match report, the start to the main window shown: forty seasons
//   in the folder against one, the two folders measured in turns;
//   the standings and the all-time table of 40 leagues against bare SQLite running the same
//   statements on the same files (forty seasons);
//   the activation: cold (after a window used more than ten other tables) and warm, ten seasons;
//   the repair of empty fields on 360 000 match-report rows;
//   the creation of every table of a first start against bare SQLite making the same files;
//   an ordered walk and 1 000 updates through the German collation against a byte-order collation.
// Wall time unless the line says processor time (a busy machine disturbs it less); where a line
// times a save, the syncs it made (fsync and fdatasync calls of the process, by their medians)
// follow on a line of their own.
// Run: build/bench/bench_growth [--quick] [collation|creation|activation|repair|growth|focus ...]
// (--quick: ten seasons against one, not forty; --seasons N: N; named parts only, else all but
// focus: the all-time table, rankings, start, player statistics, wizard's save and match report alone, for a
// profiler; report: the match report's save alone, user and kernel time apart; restore: a complete
// backup of the seasons restored, with its syncs and renames)
#include "core/backup/archive.h"
#include "core/backup/backup_logic.h"
#include "core/competition/plan_lists.h"
#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/store/folders.h"
#include "core/store/sql_table.h"
#include "core/store/table_creation.h"
#include "core/store/tables.h"
#include "core/tools/club_removal_logic.h"
#include "matchreports/playerstats/stats_logic.h"
#include "matchreports/rankings/rankings_logic.h"
#include "matchreports/report/goals_logic.h"
#include "matchreports/report/lineup_logic.h"
#include "matchreports/report/minutes_logic.h"
#include "matchreports/report/page_controller.h"
#include "matchreports/report/substitutions_logic.h"
#include "platform/db/connection.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"
#include "platform/sys/program_folder.h"
#include "platform/ui/application.h"
#include "results/entry/entry_logic.h"
#include "results/views/alltime_logic.h"
#include "schedule/wizard/wizard_save.h"
#include "shell/main_window.h"
#include "shell/shell_logic.h"
#include "shell/splash_window.h"
#include "shell/startup.h"
#include "tests/support/data_sets.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"
#include "tests/support/report_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

using namespace ergebnis;

// Every sync of the process passes here (the engine's and the file writers'), counted.
namespace {
long gSyncs = 0, gRenames = 0;
}
extern "C" int fsync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    ++gSyncs;
    return real(fd);
}
// And every rename, for the restore's line.
extern "C" int rename(const char* from, const char* to) noexcept {
    static auto real = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    ++gRenames;
    return real(from, to);
}
extern "C" int renameat(int fd1, const char* from, int fd2, const char* to) noexcept {
    static auto real =
        reinterpret_cast<int (*)(int, const char*, int, const char*)>(dlsym(RTLD_NEXT, "renameat"));
    ++gRenames;
    return real(fd1, from, fd2, to);
}
extern "C" int renameat2(int fd1, const char* from, int fd2, const char* to, unsigned flags) noexcept {
    static auto real = reinterpret_cast<int (*)(int, const char*, int, const char*, unsigned)>(
        dlsym(RTLD_NEXT, "renameat2"));
    ++gRenames;
    return real(fd1, from, fd2, to, flags);
}
extern "C" int fdatasync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    ++gSyncs;
    return real(fd);
}

namespace {

double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The median of `runs` timings; `cpu` counts processor time only, which a busy machine disturbs
// less (for work that does not wait on the disk).
double medianMs(int runs, const std::function<void()>& f, bool cpu = false) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer e;
        e.start();
        const double c0 = cpuMs();
        f();
        t.push_back(cpu ? cpuMs() - c0 : double(e.nsecsElapsed()) / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

void line(const char* what, double a, double b, const char* goal) {
    std::printf("%-46s %9.2f ms %9.2f ms   ratio %5.2f   (goal %s)\n", what, a, b, b / a, goal);
    std::fflush(stdout);
}

// The syncs of the save timed on the line before.
void syncLine(double a, double b, const char* goal = "") {
    std::printf("%-46s %9.0f    %9.0f   ", "  its syncs", a, b);
    if (*goal) std::printf("                 (goal %s)", goal);
    std::printf("\n");
    std::fflush(stdout);
}

// A 24-club league with 46 match days, played to day 30.
int bigLeague() {
    testsupport::LeagueBuilder b(24);
    b.name(QStringLiteral("Verbandsliga")).season(QStringLiteral("2030/2031")).roundRobin().playUpTo(30, 99);
    const int plan = b.build();
    TabelleBerechnen(plan, 1, 46);
    return plan;
}

// The rows of match day `tag` as the results window hands them to saving; versions differ in the
// home goals, so that saving them in turn changes what is stored.
QVector<ZeilenBoxen> dayRows(int plan, int tag, int version = 0) {
    QVector<ZeilenBoxen> rows;
    for (const GespeichertesSpiel& s : spieltagLaden(plan, tag)) {
        ZeilenBoxen z;
        z.spielNr = s.SpielNr;
        z.heim = QString::number((s.SpielNr * 7 + version) % 4);
        z.gast = QString::number((s.SpielNr * 3) % 3);
        rows << z;
    }
    return rows;
}

LigaDaten wizardLeague() {
    LigaDaten d;
    d.Bezeichnung = QStringLiteral("Landesliga");
    d.Spielzeit = QStringLiteral("2031/2032");
    const int n = 24;
    d.Vereine = n;
    d.Spieltage = 2 * (n - 1);
    d.SpieleGesamt = n * (n - 1);
    d.ErfassteSpiele = d.SpieleGesamt;
    d.Spieldauer = 90;
    for (int i = 1; i <= n; ++i)
        d.VereinListe << EVereine{i, 100 + i, QStringLiteral("Verein %1").arg(i), 0};
    int nr = 0;
    for (int half = 0; half < 2; ++half)
        for (int day = 1; day < n; ++day)
            for (int i = 0; i < n / 2; ++i) {
                int a = (day - 1 + i) % (n - 1) + 1;
                int b = i == 0 ? n : (day - 1 + n - 1 - i) % (n - 1) + 1;
                if (half) std::swap(a, b);
                PlanZeile z;
                z.Spieltag = half * (n - 1) + day;
                z.SpielNr = ++nr;
                z.Verein1 = a;
                z.Verein2 = b;
                z.Stamm1 = 100 + a;
                z.Stamm2 = 100 + b;
                z.Name1 = QStringLiteral("Verein %1").arg(a);
                z.Name2 = QStringLiteral("Verein %1").arg(b);
                d.Plan << z;
            }
    d.Termine.resize(d.Spieltage);
    return d;
}

// A bare connection of its own on table files of the program, with the German collation their
// indexes need. The first file is "main", the others are attached as t1, t2, ...
sqlite3* bareOpen(const QStringList& paths) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(paths.first().toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_create_collation_v2(raw, "DE", SQLITE_UTF8, nullptr, db::germanCollationCallback(), nullptr);
    for (int i = 1; i < paths.size(); ++i) {
        const QByteArray sql = QStringLiteral("ATTACH '%1' AS t%2").arg(paths[i]).arg(i).toUtf8();
        sqlite3_exec(raw, sql.constData(), nullptr, nullptr, nullptr);
    }
    return raw;
}

sqlite3_stmt* barePrepare(sqlite3* raw, const QString& sql) {
    sqlite3_stmt* st = nullptr;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v3(raw, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) !=
        SQLITE_OK)
        std::fprintf(stderr, "bare SQLite: %s\n", sqlite3_errmsg(raw));
    return st;
}

// The standings computation's statements on the same files through bare SQLite: the statements
// ours runs, word for word but for the schema names (BEGIN IMMEDIATE, the repair of empty fields,
// the reads, the same computation, the updates of the stored rows, COMMIT), prepared once.
struct BareStandings {
    sqlite3* raw = nullptr;
    sqlite3_stmt *plan = nullptr, *leer = nullptr, *vereine = nullptr, *tage = nullptr, *zeilen = nullptr,
                 *spiele = nullptr, *upd = nullptr;
    explicit BareStandings() {
        raw = bareOpen({db::tableFilePath(SpielplanVerz, QStringLiteral("Spielplan")),
                        db::tableFilePath(SpielplanVerz, QStringLiteral("PlanID")),
                        db::tableFilePath(SpielplanVerz, QStringLiteral("StVereine")),
                        db::tableFilePath(SpielplanVerz, QStringLiteral("Tabellen"))});
        QStringList spalten;
        for (const auto& f : tabellenZaehlerFelder())
            spalten << QString::fromLatin1(f.name);
        plan =
            barePrepare(raw, QStringLiteral("SELECT Dreipunkte, TorDifferenz FROM t1.PlanID WHERE IDNr = ?"));
        leer =
            barePrepare(raw, QStringLiteral("UPDATE t2.StVereine SET AusserKon = COALESCE(AusserKon, 0), "
                                            "Abzug = COALESCE(Abzug, 0), KorrTore = COALESCE(KorrTore, 0), "
                                            "KorrGegen = COALESCE(KorrGegen, 0) WHERE AusserKon IS NULL OR "
                                            "Abzug IS NULL OR KorrTore IS NULL OR KorrGegen IS NULL"));
        vereine =
            barePrepare(raw, QStringLiteral("SELECT StaffNr, StammNr, Name, AusserKon, Abzug, KorrTore, "
                                            "KorrGegen FROM t2.StVereine WHERE PlanID = ? ORDER BY rowid"));
        tage = barePrepare(raw, QStringLiteral("SELECT MAX(Spieltag) FROM main.Spielplan WHERE PlanID = ?"));
        zeilen = barePrepare(raw, QStringLiteral("SELECT rowid, Spieltag, Verein, Platz, %1 FROM t3.Tabellen "
                                                 "WHERE PlanID = ? ORDER BY LfdNr")
                                      .arg(spalten.join(QStringLiteral(", "))));
        spiele =
            barePrepare(raw, QStringLiteral("SELECT Spieltag, SpielNr, Verein1, Verein2, ToreV1, ToreV2, "
                                            "ToreV1Wert, GToreV1Wert, ToreV2Wert, GToreV2Wert, PktV1, PktV2 "
                                            "FROM main.Spielplan WHERE PlanID = ? AND Spieltag >= ? AND "
                                            "Spieltag <= ? ORDER BY Spieltag, Zaehler"));
        QStringList sets = {QStringLiteral("Verein = ?"), QStringLiteral("Platz = ?"),
                            QStringLiteral("PlatzVor = ?")};
        for (const QString& c : spalten)
            sets << c + QStringLiteral(" = ?");
        for (const char* q : {"GTorquotient", "HTorquotient", "ATorquotient"})
            sets << QStringLiteral("%1 = COALESCE(?, %1)").arg(QLatin1String(q));
        upd = barePrepare(
            raw,
            QStringLiteral("UPDATE t3.Tabellen SET %1 WHERE rowid = ?").arg(sets.join(QStringLiteral(", "))));
    }
    ~BareStandings() {
        for (sqlite3_stmt* st : {plan, leer, vereine, tage, zeilen, spiele, upd})
            sqlite3_finalize(st);
        sqlite3_close(raw);
    }
    void run(int planId, int von, int bis) {
        const auto& felder = tabellenZaehlerFelder();
        // As ours begins every transaction: every attached file locked for writing at once.
        sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_step(leer);
        sqlite3_reset(leer);
        TabellenEingabe e;
        sqlite3_bind_int(plan, 1, planId);
        if (sqlite3_step(plan) == SQLITE_ROW) {
            e.Siegpunkte = sqlite3_column_int(plan, 0) ? 3 : 2;
            e.Tordifferenz = sqlite3_column_int(plan, 1) != 0;
        }
        sqlite3_reset(plan);
        sqlite3_bind_int(vereine, 1, planId);
        while (sqlite3_step(vereine) == SQLITE_ROW)
            e.vereine.append(
                Vereine{sqlite3_column_int(vereine, 0), sqlite3_column_int(vereine, 1),
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(vereine, 2))),
                        sqlite3_column_int(vereine, 3) != 0, sqlite3_column_int(vereine, 4),
                        sqlite3_column_int(vereine, 5), sqlite3_column_int(vereine, 6)});
        sqlite3_reset(vereine);
        sqlite3_bind_int(tage, 1, planId);
        sqlite3_step(tage);
        bis = std::min(bis, sqlite3_column_int(tage, 0));
        sqlite3_reset(tage);
        QHash<int, QVector<qint64>> rowids;
        QHash<int, QVector<TabellenZeile>> gespeichert;
        sqlite3_bind_int(zeilen, 1, planId);
        while (sqlite3_step(zeilen) == SQLITE_ROW) {
            const int tag = sqlite3_column_int(zeilen, 1);
            rowids[tag].append(sqlite3_column_int64(zeilen, 0));
            TabellenZeile z;
            z.Verein = sqlite3_column_int(zeilen, 2);
            z.Platz = sqlite3_column_int(zeilen, 3);
            for (int i = 0; i < felder.size(); ++i)
                z.z.*felder[i].member = sqlite3_column_int(zeilen, 4 + i);
            gespeichert[tag].append(z);
        }
        sqlite3_reset(zeilen);
        sqlite3_bind_int(spiele, 1, planId);
        sqlite3_bind_int(spiele, 2, von);
        sqlite3_bind_int(spiele, 3, bis);
        while (sqlite3_step(spiele) == SQLITE_ROW) {
            TabellenSpiel t;
            t.Spieltag = sqlite3_column_int(spiele, 0);
            t.SpielNr = sqlite3_column_int(spiele, 1);
            t.Verein1 = sqlite3_column_int(spiele, 2);
            t.Verein2 = sqlite3_column_int(spiele, 3);
            t.ToreV1 = sqlite3_column_int(spiele, 4);
            t.ToreV2 = sqlite3_column_int(spiele, 5);
            t.ToreV1Wert = sqlite3_column_int(spiele, 6);
            t.GToreV1Wert = sqlite3_column_int(spiele, 7);
            t.ToreV2Wert = sqlite3_column_int(spiele, 8);
            t.GToreV2Wert = sqlite3_column_int(spiele, 9);
            t.PktV1 = sqlite3_column_int(spiele, 10);
            t.PktV2 = sqlite3_column_int(spiele, 11);
            e.spiele.append(t);
        }
        sqlite3_reset(spiele);
        const TabellenErgebnis r = TabelleRechnen(e, von, bis, gespeichert.value(von - 1));
        for (int i = 0; i < r.tage.size(); ++i) {
            const QVector<qint64>& ids = rowids.value(r.von + i);
            for (int s = 0; s < ids.size() && s < r.tage[i].size(); ++s) {
                const TabellenZeile& z = r.tage[i][s];
                int k = 1;
                sqlite3_bind_int(upd, k++, z.Verein);
                sqlite3_bind_int(upd, k++, z.Platz);
                sqlite3_bind_int(upd, k++, z.PlatzVor);
                for (const auto& f : felder)
                    sqlite3_bind_int(upd, k++, z.z.*f.member);
                for (const auto& q : {z.GTorquotient, z.HTorquotient, z.ATorquotient})
                    q ? sqlite3_bind_double(upd, k++, *q) : sqlite3_bind_null(upd, k++);
                sqlite3_bind_int64(upd, k++, ids[s]);
                sqlite3_step(upd);
                sqlite3_reset(upd);
            }
        }
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    }
};

// The all-time table's reads through bare SQLite on the same files, and its three scratch tables
// written as new files in `dir`, each in one transaction through one prepared statement.
void bareAllTime(const QVector<ewig::Liga>& ligen, const QString& dir) {
    sqlite3* raw = bareOpen({db::tableFilePath(SpielplanVerz, QStringLiteral("Tabellen")),
                             db::tableFilePath(SpielplanVerz, QStringLiteral("StVereine")),
                             db::tableFilePath(StammVerz, QStringLiteral("Vereine"))});
    sqlite3_stmt* vereine = barePrepare(
        raw,
        QStringLiteral("SELECT DISTINCT s.StammNr AS StammNr, v.VereinName AS VereinName FROM t1.StVereine s "
                       "JOIN t2.Vereine v ON v.VLfdNr = s.StammNr WHERE s.PlanID = ?"));
    sqlite3_stmt* tag = barePrepare(
        raw, QStringLiteral("SELECT MAX(Spieltag) AS D FROM main.Tabellen WHERE PlanID = ? AND GSpiele > 0"));
    sqlite3_stmt* zeilen = barePrepare(
        raw,
        QStringLiteral("SELECT t.*, s.StammNr AS SNr FROM main.Tabellen t JOIN t1.StVereine s ON s.PlanID = "
                       "t.PlanID AND s.StaffNr = t.Verein WHERE t.PlanID = ? AND t.Spieltag = ?"));
    struct V {
        int nr;
        QByteArray name;
        int z[21] = {};
    };
    QVector<V> vs;
    QHash<int, int> index;
    for (const ewig::Liga& l : ligen) {
        sqlite3_bind_int(vereine, 1, l.planId);
        while (sqlite3_step(vereine) == SQLITE_ROW) {
            const int nr = sqlite3_column_int(vereine, 0);
            if (index.contains(nr)) continue;
            index.insert(nr, int(vs.size()));
            vs.append({nr, reinterpret_cast<const char*>(sqlite3_column_text(vereine, 1))});
        }
        sqlite3_reset(vereine);
    }
    for (const ewig::Liga& l : ligen) {
        sqlite3_bind_int(tag, 1, l.planId);
        sqlite3_step(tag);
        const int d = sqlite3_column_int(tag, 0);
        sqlite3_reset(tag);
        sqlite3_bind_int(zeilen, 1, l.planId);
        sqlite3_bind_int(zeilen, 2, d);
        const int n = sqlite3_column_count(zeilen);
        int spalte[21];
        const char* zaehler[] = {"Spiele", "Gew", "Unent", "Verl", "Tore", "Gegen", "Plus"};
        for (int f = 0; f < 21; ++f) {
            const QString name = QLatin1Char("GHA"[f / 7]) + QLatin1String(zaehler[f % 7]);
            spalte[f] = -1;
            for (int c = 0; c < n; ++c)
                if (name.compare(QLatin1String(sqlite3_column_name(zeilen, c)), Qt::CaseInsensitive) == 0)
                    spalte[f] = c;
        }
        while (sqlite3_step(zeilen) == SQLITE_ROW) {
            const int i = index.value(sqlite3_column_int(zeilen, n - 1), -1);
            if (i < 0) continue;
            for (int f = 0; f < 21; ++f)
                if (spalte[f] >= 0) vs[i].z[f] += sqlite3_column_int(zeilen, spalte[f]);
        }
        sqlite3_reset(zeilen);
    }
    for (sqlite3_stmt* st : {vereine, tag, zeilen})
        sqlite3_finalize(st);
    sqlite3_close(raw);
    auto write = [&](const char* file, const char* create, const char* insert,
                     const std::function<void(sqlite3_stmt*, int)>& bind, int rows) {
        sqlite3* t = nullptr;
        sqlite3_open_v2(QDir(dir).filePath(QString::fromLatin1(file)).toUtf8().constData(), &t,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // The program's journal and sync for a scratch table of the temporary folder.
        sqlite3_exec(t, "PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
        sqlite3_exec(t, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(t, create, nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(t, insert, -1, &ins, nullptr);
        for (int r = 0; r < rows; ++r) {
            bind(ins, r);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        sqlite3_exec(t, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(t);
    };
    write(
        "TempDruck1.DB", "CREATE TABLE TempDruck1 (Liga TEXT, Spielzeit TEXT)",
        "INSERT INTO TempDruck1 VALUES (?, ?)",
        [&](sqlite3_stmt* st, int r) {
            sqlite3_bind_text(st, 1, ligen[r].name.toUtf8().constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, ligen[r].spielzeit.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        },
        int(ligen.size()));
    QString create =
        QStringLiteral("CREATE TABLE Temp (LfdNr INTEGER PRIMARY KEY, StammNr INTEGER, Verein TEXT");
    QString marks;
    for (int f = 0; f < 21; ++f) {
        create += QStringLiteral(", Z%1 INTEGER").arg(f);
        marks += QStringLiteral(", ?");
    }
    create += QStringLiteral("); CREATE UNIQUE INDEX IdxStammNr ON Temp (StammNr)");
    write(
        "Temp.DB", create.toUtf8().constData(),
        (QStringLiteral("INSERT INTO Temp VALUES (NULL, ?, ?") + marks + QStringLiteral(")"))
            .toUtf8()
            .constData(),
        [&](sqlite3_stmt* st, int r) {
            sqlite3_bind_int(st, 1, vs[r].nr);
            sqlite3_bind_text(st, 2, vs[r].name.constData(), -1, SQLITE_STATIC);
            for (int f = 0; f < 21; ++f)
                sqlite3_bind_int(st, 3 + f, vs[r].z[f]);
        },
        int(vs.size()));
    write(
        "TempDruck.DB",
        "CREATE TABLE TempDruck (Verein TEXT, Spiele INTEGER, Gew INTEGER, Unent INTEGER, Verl INTEGER, "
        "Tore INTEGER, Gegen INTEGER, Diff INTEGER, Plus INTEGER)",
        "INSERT INTO TempDruck VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        [&](sqlite3_stmt* st, int r) {
            sqlite3_bind_text(st, 1, vs[r].name.constData(), -1, SQLITE_STATIC);
            for (int f = 0; f < 7; ++f)
                sqlite3_bind_int(st, 2 + f, vs[r].z[f]);
            sqlite3_bind_int(st, 9, vs[r].z[6]);
        },
        int(vs.size()));
}

// A whole match report of the plan's first match as the report window saves it: both line-ups
// (16 players a side, eleven starters, three substitutes brought on, a yellow card), three
// substitutions a side and the goals of the result. Two versions differing in minutes, saved in
// turn, so that every save changes what is stored.
struct GanzerBericht {
    bericht::BerichtKontext heim, gast;
    bericht::Aufstellung aufstellung[2][2]; // [version][home, away]
    QVector<bericht::WechselZeile> wechsel[2];
    QVector<bericht::TorZeile> tore[2];
    int version = 0;
};

GanzerBericht ganzerBericht(int plan) {
    GanzerBericht b;
    b.heim.planId = plan;
    b.heim.plan = bericht::planLesen(plan);
    b.heim.spiel = bericht::spielListe(plan, QLatin1Char('S'), 0).first();
    b.heim.v1Text = QStringLiteral("   ") + b.heim.spiel.Heim;
    b.heim.v2Text = QStringLiteral("   ") + b.heim.spiel.Gast;
    b.gast = b.heim;
    b.gast.heimGewaehlt = false;
    const bericht::SpielZeile& sp = b.heim.spiel;
    QVector<int> nr[2];
    QStringList namen[2];
    for (int seite = 0; seite < 2; ++seite)
        for (int i = 0; i < 16; ++i) {
            const QString name = QStringLiteral("Spieler%1%2").arg(seite ? 'G' : 'H').arg(i);
            nr[seite] << testsupport::registerPlayer(plan, seite ? sp.V2Staff : sp.V1Staff,
                                                     seite ? sp.V2Stamm : sp.V1Stamm, name,
                                                     QStringLiteral("Max"));
            namen[seite] << name + QStringLiteral(", Max");
        }
    for (int v = 0; v < 2; ++v) {
        for (int seite = 0; seite < 2; ++seite) {
            bericht::Aufstellung& a = b.aufstellung[v][seite];
            a.resize(bericht::kAufstellungZeilen);
            for (int i = 0; i < 16; ++i) {
                bericht::AufstellungsZeile& z = a[i];
                z.SpielerNr = nr[seite][i];
                z.Name = namen[seite][i];
                z.RueckenNr = QString::number(i + 1);
                z.Eingesetzt = i < 14;
                z.SpielFuehrer = i == 0;
                z.Gelb = i == 4;
                if (i >= 8 && i < 11) {
                    z.Ausgewechselt = true;
                    z.MinAus = 55 + 10 * (i - 8) + v;
                }
                if (i >= 11 && i < 14) {
                    z.Eingewechselt = true;
                    z.MinEin = 55 + 10 * (i - 11) + v;
                }
            }
            const bericht::BerichtKontext& k = seite ? b.gast : b.heim;
            for (int w = 0; w < 3; ++w) {
                bericht::WechselZeile z;
                z.Minute = QString::number(55 + 10 * w + v);
                z.Ein = namen[seite][11 + w];
                z.Aus = namen[seite][8 + w];
                z.Verein = k.vereinText().trimmed();
                z.SpStammEin = nr[seite][11 + w];
                z.SpStammAus = nr[seite][8 + w];
                z.VStamm = k.vereinStamm();
                z.VStaff = k.vereinStaff();
                b.wechsel[v] << z;
            }
        }
        // One row per goal of the result, scorer and assist from the scoring club's starters.
        const int tore[2] = {std::max(0, sp.ToreV1), std::max(0, sp.ToreV2)};
        for (int seite = 0; seite < 2; ++seite)
            for (int t = 0; t < tore[seite]; ++t) {
                bericht::TorZeile z;
                z.Minute = QString::number(10 + 7 * t + 3 * seite + v);
                z.Spieler = namen[seite][(t + v) % 11];
                z.SpStamm = nr[seite][(t + v) % 11];
                z.VStamm = seite ? sp.V2Stamm : sp.V1Stamm;
                z.VStaff = seite ? sp.V2Staff : sp.V1Staff;
                z.Vorarbeit = namen[seite][(t + v + 1) % 11];
                z.VorarbeitNr = nr[seite][(t + v + 1) % 11];
                b.tore[v] << z;
            }
        if (b.tore[v].isEmpty()) b.tore[v].resize(1); // a 0:0 has its one empty row
        std::sort(b.tore[v].begin(), b.tore[v].end(),
                  [](const bericht::TorZeile& x, const bericht::TorZeile& y) {
                      return x.Minute.toInt() < y.Minute.toInt();
                  });
        bericht::zwischenstandBerechnen(b.heim, b.tore[v]);
    }
    return b;
}

// The whole report in one save, through the report window's save point, each part as its page
// stores it: the line-ups with their minutes counted first, the substitutions, the goals. The
// versions are saved in turn unless `gleich`: then the version saved last is saved again.
void berichtSpeichern(GanzerBericht& b, bool gleich = false) {
    if (gleich) b.version ^= 1;
    const int v = b.version;
    b.version ^= 1;
    bericht::speicherpunkt([&] {
        const QVector<bericht::Wechsel> w = bericht::alsWechsel(b.wechsel[v]);
        for (int seite = 0; seite < 2; ++seite) {
            const bericht::BerichtKontext& k = seite ? b.gast : b.heim;
            bericht::Aufstellung a = b.aufstellung[v][seite];
            bericht::MinutenBerechnen(a, w, k.spieldauer(), k.plan.PlanTyp);
            bericht::aufstellungSpeichern(k, a, {});
        }
        bericht::wechselSpeichern(b.heim, b.wechsel[v]);
        bericht::toreSpeichern(b.heim, b.tore[v]);
    });
}

// Fifteen register players for each of the plan's 16 clubs (240), who share its report rows.
void ranglistenSpieler(int plan) {
    const QString sp = SpielplanVerz;
    db::Transaction tr({{sp, QStringLiteral("StSpieler")},
                        {sp, QStringLiteral("StVereine")},
                        {sp, QStringLiteral("PlanID")},
                        {sp, QStringLiteral("Bericht")}});
    auto& c = db::Connection::instance();
    c.exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 14) "
                       "INSERT INTO %1 (PlanID, Spielzeit, StammNr, VereinStamm, VereinStaff, Name, Vorname, "
                       "Aktiv) SELECT s.PlanID, p.Spielzeit, 500000 + s.StaffNr * 15 + n.i, s.StammNr, "
                       "s.StaffNr, 'Spieler ' || (s.StaffNr * 15 + n.i), 'Max', 1 FROM %2 s, %3 p, n "
                       "WHERE s.PlanID = ? AND p.IDNr = s.PlanID")
            .arg(SqlTabelle(sp, QStringLiteral("StSpieler")), SqlTabelle(sp, QStringLiteral("StVereine")),
                 SqlTabelle(sp, QStringLiteral("PlanID"))),
        {plan});
    c.exec(
        QStringLiteral("UPDATE %1 SET SpielerNr = 500000 + VereinStaff * 15 + (Rueckennummer - 1) % 15, "
                       "Tore = (SpielNr + Rueckennummer) % 7 = 0, Gelb = (SpielNr + Rueckennummer) % 11 = 0 "
                       "WHERE PlanID = ?")
            .arg(SqlTabelle(sp, QStringLiteral("Bericht"))),
        {plan});
    tr.commit();
}

// The start as the program makes it: the splash, the main window built and shown with its first
// activation; the files detached first as in a new process.
void starten() {
    db::Connection::instance().releaseAll();
    {
        TSpForm sp;
        SpForm = &sp;
        sp.show();
        QCoreApplication::processEvents();
        TForm1 w;
        w.setGeometry(0, 0, 1024, 740);
        w.showMaximized();
        SpForm = nullptr;
    }
    QCoreApplication::processEvents();
}

// A start in a process of its own, as the user starts the program: the child times itself from
// its first step to the main window shown and prints the milliseconds.
double startInOwnProcess(const QString& folder) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-child"), folder});
    p.waitForFinished(60000);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed().toDouble();
}

// Gives the league `plan` 7 200 match-report rows (13 or 14 players per match), as a season with
// its reports has them.
void berichtZeilen(int plan) {
    const QString sp = SpielplanVerz;
    db::Transaction tr({{sp, QStringLiteral("Spielplan")}, {sp, QStringLiteral("Bericht")}});
    db::Connection::instance().exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 13) "
                       "INSERT INTO %1 (BerichtLfdNr, PlanID, SpielNr, SpielerNr, VereinStamm, HeimAusw, "
                       "VereinStaff, Rueckennummer, Eingesetzt, MinAus, MinEin, MinRot, MinGR, MinVerletzt, "
                       "Vorarbeit, Nr) SELECT n.i + 1, s.PlanID, s.SpielNr, 700000 + s.Verein1 * 20 + n.i, "
                       "s.Verein1Stamm, 'H', s.Verein1, n.i + 1, 1, 0, 0, 0, 0, 0, 0, 0 FROM %2 s, n "
                       "WHERE s.PlanID = ? ORDER BY s.SpielNr, n.i LIMIT 7200")
            .arg(SqlTabelle(sp, QStringLiteral("Bericht")), SqlTabelle(sp, QStringLiteral("Spielplan"))),
        {plan});
    tr.commit();
}

// Opens ten master tables the activation does not use, so its attachments are dropped.
void useOtherTables() {
    for (const char* t : {"Adressen", "Anstoss", "Kreise", "Platz", "Schiri", "Spielart", "Spieler", "Torart",
                          "Verband", "Vereine2"}) {
        db::Table tab(StammVerz, QString::fromLatin1(t));
        tab.open();
        tab.first();
    }
}

// 40 leagues of the folder, the oldest first.
QVector<ewig::Liga> vierzigLigen() {
    db::Query q({{SpielplanVerz, QStringLiteral("PlanID")}},
                QStringLiteral("SELECT IDNr, Bezeichnung, Spielzeit FROM PlanID WHERE %1 AND "
                               "Bezeichnung LIKE 'Liga %' ORDER BY IDNr LIMIT 40")
                    .arg(planlisten::ArtBedingung(planlisten::Plaene::NurLigen)));
    q.open();
    QVector<ewig::Liga> ligen;
    for (; !q.eof(); q.next())
        ligen.append({q.asString(QStringLiteral("Bezeichnung")), q.asString(QStringLiteral("Spielzeit")),
                      q.asInt(QStringLiteral("IDNr"))});
    return ligen;
}

// A program folder kept for the whole run, with what the growth lines work on.
struct Scene {
    std::unique_ptr<testsupport::TempProgramFolder> pf;
    int letzte = 0, plan = 0;
    mutable GanzerBericht bericht; // its version changes with each save
    spielerstat::Auswahl player;
    rangliste::Auswahl rankings;
};

std::unique_ptr<Scene> buildScene(int seasons) {
    auto s = std::make_unique<Scene>();
    s->pf = std::make_unique<testsupport::TempProgramFolder>();
    s->letzte = testsupport::buildSeasons(seasons);
    const int verein = testsupport::clubInEverySeason();
    ranglistenSpieler(s->letzte);
    shell::nullRepairs();
    s->plan = bigLeague();
    s->player.saison = QStringLiteral("%1/%2").arg(2016 + seasons - 1).arg(2017 + seasons - 1);
    s->player.vereinNr = QString::number(verein);
    s->player.sonstigePlanNr = spielerstat::SonstigePlanNrLesen();
    s->player.spielerNr = spielerstat::spielerListe(4, s->player).spieler.value(8).wert;
    s->rankings.planId = s->letzte;
    s->rankings.verein = false;
    testsupport::loadLeague(s->plan);
    s->bericht = ganzerBericht(s->plan);
    berichtSpeichern(s->bericht);
    return s;
}

// Points the program at the scene's folder as a new start would: the store closed, the globals
// reset, the folders set.
void enter(const Scene& s) {
    testsupport::resetDataStore();
    ResetGlobals();
    sys::setProgramFolderOverride(s.pf->path());
    OrdnerVariablenSetzen();
}

enum Op {
    Start,
    StartWall,
    Cold,
    AfterReport,
    ReportSame,
    Removal,
    Standings,
    SaveDay,
    Player,
    Seasons,
    PlayerList,
    PlayerListAll,
    Rankings,
    Report,
    ReportWall,
    Wizard,
    WizardCpu,
    WizardPages,
    ClubRemoval,
    OpCount
};

// The samples of one folder: the timings and the syncs of each operation.
struct Samples {
    std::vector<double> t[OpCount], syncs[OpCount];
};

// One round in one folder: each operation warmed up once, then timed `runs` times; the samples are
// appended to `m`. `before` runs untimed ahead of each timing, `after` after it.
void round(const Scene& s, int runs, Samples& m) {
    enter(s);
    auto& t = m.t;
    auto once = [&](Op op, const std::function<void()>& f, bool cpu = false) {
        const long n0 = gSyncs;
        t[op].push_back(medianMs(1, f, cpu));
        m.syncs[op].push_back(double(gSyncs - n0));
    };
    auto sample = [&](Op op, const std::function<void()>& f, bool cpu,
                      const std::function<void()>& after = {}, const std::function<void()>& before = {}) {
        if (before) before();
        f();
        if (after) after();
        for (int i = 0; i < runs; ++i) {
            if (before) before();
            once(op, f, cpu);
            if (after) after();
        }
    };
    sample(Start, starten, true);
    // The user's start: a process of its own on the folder, as it lies on the disk.
    db::Connection::instance().releaseAll();
    for (int i = 0; i < runs; ++i)
        t[StartWall].push_back(startInOwnProcess(s.pf->path()));
    enter(s);
    sample(
        Standings, [&] { TabelleBerechnen(s.plan, 1, 46); }, false);
    {
        // The activation as the user meets it after a window that used more than ten other tables.
        testsupport::loadLeague(s.plan);
        TForm1 w;
        w.show();
        w.Aktivieren();
        sample(
            Cold, [&] { w.Aktivieren(); }, false, useOtherTables);
        // The activation the user meets on closing the report window after a save.
        sample(
            AfterReport, [&] { w.Aktivieren(); }, false, {}, [&] { berichtSpeichern(s.bericht); });
    }
    {
        // A day's results saved with their standings as the results window saves them, the two
        // versions in turn.
        testsupport::loadLeague(s.plan);
        ErgebnisSitzung sitzung;
        sitzung.initialisieren();
        int version = 0;
        sample(
            SaveDay,
            [&] {
                QVector<ZeilenBoxen> rows = dayRows(s.plan, 20, version ^= 1);
                sitzung.aktSpieltag = 20;
                sitzung.speichernOffen = sitzung.berechnenOffen = true;
                sitzung.speichern(rows);
            },
            false);
    }
    sample(
        Player, [&] { spielerstat::statistikBerechnen(s.player); }, true);
    sample(
        Seasons, [&] { spielerstat::saisonListe(); }, true);
    sample(
        PlayerList, [&] { spielerstat::spielerListe(4, s.player); }, true);
    sample(
        PlayerListAll, [&] { spielerstat::spielerListe(2, s.player); }, true);
    sample(
        Rankings,
        [&] {
            rangliste::EinsatzTabelleErstellen(s.rankings);
            rangliste::Rangliste(1, false, QString(), 0, 0);
        },
        false);
    sample(
        Report, [&] { berichtSpeichern(s.bericht); }, true);
    sample(
        ReportWall, [&] { berichtSpeichern(s.bericht); }, false);
    sample(
        ReportSame, [&] { berichtSpeichern(s.bericht, true); }, false);
    // Each saved league is removed again, so the folder does not grow with the runs. The save is
    // timed once a round, after the other work, as a user saves a new league: never right after a
    // save and removal of the same one.
    const LigaDaten d = wizardLeague();
    int neu = 0;
    auto weg = [&] { shell::deleteCompetitionRows(neu); };
    once(Wizard, [&] { neu = LigaSpeichern(d); });
    // Removing a competition: the league just saved, with its 552 matches and standings rows and
    // 7 200 match-report rows.
    berichtZeilen(neu);
    once(Removal, weg);
    TabelleBerechnen(s.plan, 1, 46);
    once(
        WizardCpu, [&] { neu = LigaSpeichern(d); }, true);
    // Removing a club: the first of the league just saved, loaded as the window needs it.
    testsupport::loadLeague(neu);
    once(ClubRemoval, [] { vereinloeschen::vereinEntfernen(1); });
    weg();
    // The pages the save writes, by SQLite's own count: they grow with the indexes it adds to.
    sqlite3* h = db::Connection::instance().handle();
    int geschrieben = 0, hoch = 0;
    sqlite3_db_status(h, SQLITE_DBSTATUS_CACHE_WRITE, &geschrieben, &hoch, 1);
    neu = LigaSpeichern(d);
    sqlite3_db_status(h, SQLITE_DBSTATUS_CACHE_WRITE, &geschrieben, &hoch, 1);
    weg();
    t[WizardPages].push_back(geschrieben);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The standings and the all-time table against bare SQLite on the scene's files.
void againstBare(const Scene& s, int many) {
    enter(s);
    // In turns, five rounds of three runs each side, each side warmed up first in its round: the
    // other connection's commit made its cache stale.
    std::vector<double> oursT, bareT;
    {
        BareStandings bare;
        for (int r = 0; r < 5; ++r) {
            TabelleBerechnen(s.plan, 1, 46);
            for (int i = 0; i < 3; ++i)
                oursT.push_back(medianMs(
                    1, [&] { TabelleBerechnen(s.plan, 1, 46); }, true));
            bare.run(s.plan, 1, 46);
            for (int i = 0; i < 3; ++i)
                bareT.push_back(medianMs(
                    1, [&] { bare.run(s.plan, 1, 46); }, true));
        }
    }
    const double ours = median(oursT), bareStandings = median(bareT);
    enter(s);
    const QVector<ewig::Liga> ligen = vierzigLigen();
    auto oursAllTime = [&] { ewig::Berechnen(ligen, QLatin1Char('G')); };
    auto bareAllTimeRun = [&] {
        db::Connection::instance().releaseAll();
        QTemporaryDir dir;
        bareAllTime(ligen, dir.path());
    };
    oursAllTime();
    const double oursCpu = medianMs(5, oursAllTime, true);
    const double oursWall = medianMs(5, oursAllTime);
    const double bareCpu = medianMs(5, bareAllTimeRun, true);
    const double bareWall = medianMs(5, bareAllTimeRun);
    std::printf("%d seasons in the folder: bare SQLite against ours\n", many);
    line("standings, same statements (processor)", bareStandings, ours, "ratio under 1.3");
    line("all-time table of 40 leagues (processor)", bareCpu, oursCpu, "ratio under 2, under 100 ms");
    line("all-time table of 40 leagues (wall)", bareWall, oursWall, "ratio under 2, under 100 ms");
}

// The all-time table, the rankings, the start, the player statistics, the wizard's save and the
// whole match report's save alone on `seasons` seasons, many runs each: the short run for a profiler.
void focus(int seasons, int runs) {
    const std::unique_ptr<Scene> s = buildScene(seasons);
    const QVector<ewig::Liga> ligen = vierzigLigen();
    ewig::Berechnen(ligen, QLatin1Char('G'));
    const double ours = medianMs(
        runs, [&] { ewig::Berechnen(ligen, QLatin1Char('G')); }, true);
    const double bare = medianMs(
        runs,
        [&] {
            db::Connection::instance().releaseAll();
            QTemporaryDir dir;
            bareAllTime(ligen, dir.path());
        },
        true);
    std::printf("%d seasons, %d leagues\n", seasons, int(ligen.size()));
    line("all-time table (processor): bare / ours", bare, ours, "ratio under 2, under 100 ms");
    const double rang = medianMs(runs, [&] {
        rangliste::EinsatzTabelleErstellen(s->rankings);
        rangliste::Rangliste(1, false, QString(), 0, 0);
    });
    line("rankings of one league", rang, rang, "under 8 ms");
    const double start = medianMs(runs, starten, true);
    line("warm start in one process (processor)", start, start, "");
    const double player = medianMs(
        runs,
        [&] {
            spielerstat::saisonListe();
            spielerstat::statistikBerechnen(s->player);
        },
        true);
    line("player statistics, one player (processor)", player, player, "under 10 ms");
    const LigaDaten d = wizardLeague();
    std::vector<double> wizard;
    for (int i = 0; i < runs; ++i) {
        int neu = 0;
        wizard.push_back(medianMs(1, [&] { neu = LigaSpeichern(d); }));
        shell::deleteCompetitionRows(neu);
    }
    line("wizard's save of a 24-club league", median(wizard), median(wizard), "");
    const double bericht = medianMs(
        runs, [&] { berichtSpeichern(s->bericht); }, true);
    line("saving a whole match report (processor)", bericht, bericht, "under 3 ms");
}

// One season against `many`: both folders are built first, then measured in turns, nine rounds
// of a few runs each, so that a machine changing speed meets both alike.
void growth(int many) {
    const std::unique_ptr<Scene> one = buildScene(1);
    const std::unique_ptr<Scene> lots = buildScene(many);
    Samples ma, mb;
    for (int r = 0; r < 9; ++r) {
        round(*one, 3, ma);
        round(*lots, 3, mb);
    }
    auto& a = ma.t;
    auto& b = mb.t;
    auto show = [&](const char* what, Op op, const char* goal, const char* syncGoal = nullptr) {
        line(what, median(a[op]), median(b[op]), goal);
        if (syncGoal) syncLine(median(ma.syncs[op]), median(mb.syncs[op]), syncGoal);
    };
    std::printf("seasons in the folder: 1 against %d\n", many);
    show("standings of a 24-club league, unchanged", Standings, "ratio under 1.2", "0");
    show("saving a match day with its standings", SaveDay, "ratio under 1.2", "11");
    show("wizard's save of a 24-club league", Wizard, "ratio under 1.1", "23");
    show("the same (processor)", WizardCpu, "ratio under 1.1");
    std::printf("%-46s %9.0f    %9.0f       ratio %5.2f\n", "pages the wizard's save writes",
                median(a[WizardPages]), median(b[WizardPages]),
                median(b[WizardPages]) / median(a[WizardPages]));
    show("player statistics, one player (processor)", Player, "ratio under 1.2, under 10 ms");
    show("its season list, 1 or 40 seasons (processor)", Seasons, "under 10 ms");
    show("a club's player list (processor)", PlayerList, "ratio under 1.2, under 10 ms");
    show("a club's player list, \"alle\" seasons (proc.)", PlayerListAll, "ratio under 1.5, under 10 ms");
    show("rankings of one league, 240 players", Rankings, "under 8 ms");
    show("saving a whole match report (processor)", Report, "ratio under 1.2, under 3 ms");
    show("saving a whole match report", ReportWall, "ratio under 1.2, under 10 ms", "15");
    show("saving the same match report again", ReportSame, "under 10 ms", "0");
    show("start in a process of its own to window shown", StartWall, "ratio under 1.1, under 15 ms");
    show("warm start in one process (processor)", Start, "ratio under 1.1");
    show("activation, cold (after ten other tables)", Cold, "ratio under 1.2, under 5 ms");
    show("activation right after a match report save", AfterReport, "under 5 ms", "0");
    show("removing a league with 7 200 report rows", Removal, "ratio under 1.5, under 100 ms", "");
    show("removing a club", ClubRemoval, "ratio under 1.5, under 100 ms", "");
    againstBare(*lots, many);
}

// The whole match report's save alone, one season against `many`, in turns: processor time
// (median), its user and kernel shares (means: the kernel splits them by samples), and wall time.
// A line "report: timed runs begin/end" on stdout brackets the timed saves for a system-call trace.
void reportSave(int many, int runs) {
    const std::unique_ptr<Scene> one = buildScene(1);
    const std::unique_ptr<Scene> lots = buildScene(many);
    struct Figures {
        std::vector<double> cpu, wall;
        double user = 0, kernel = 0;
    } f[2];
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    for (int i = 0; i < 2; ++i) { // warmed up in each folder
        enter(i ? *lots : *one);
        berichtSpeichern((i ? lots : one)->bericht);
    }
    std::printf("report: timed runs begin\n");
    std::fflush(stdout);
    for (int r = 0; r < 5; ++r)
        for (int i = 0; i < 2; ++i) {
            const Scene& s = i ? *lots : *one;
            enter(s);
            berichtSpeichern(s.bericht); // after enter, the files are attached again
            for (int n = 0; n < runs; ++n) {
                rusage u0{}, u1{};
                getrusage(RUSAGE_SELF, &u0);
                QElapsedTimer e;
                e.start();
                const double c0 = cpuMs();
                berichtSpeichern(s.bericht);
                f[i].cpu.push_back(cpuMs() - c0);
                f[i].wall.push_back(double(e.nsecsElapsed()) / 1e6);
                getrusage(RUSAGE_SELF, &u1);
                f[i].user += ms(u1.ru_utime) - ms(u0.ru_utime);
                f[i].kernel += ms(u1.ru_stime) - ms(u0.ru_stime);
            }
        }
    std::printf("report: timed runs end\n");
    const double n = 5.0 * runs;
    std::printf("seasons in the folder: 1 against %d, %d saves each\n", many, int(n));
    line("saving a whole match report (processor)", median(f[0].cpu), median(f[1].cpu), "under 3 ms");
    line("  its user part (mean)", f[0].user / n, f[1].user / n, "");
    line("  its kernel part (mean)", f[0].kernel / n, f[1].kernel / n, "");
    line("saving a whole match report (wall)", median(f[0].wall), median(f[1].wall), "under 10 ms");
}

void activation() {
    testsupport::TempProgramFolder pf;
    const int plan = testsupport::buildTenSeasons();
    testsupport::loadLeague(plan);
    TForm1 w;
    w.show();
    w.Aktivieren();
    const double warm = medianMs(30, [&] { w.Aktivieren(); });
    std::vector<double> cold;
    for (int i = 0; i < 30; ++i) {
        useOtherTables();
        cold.push_back(medianMs(1, [&] { w.Aktivieren(); }));
    }
    std::sort(cold.begin(), cold.end());
    line("activation, ten seasons: warm / cold", warm, cold[cold.size() / 2], "cold under 5 ms");
}

void repair() {
    testsupport::TempProgramFolder pf;
    testsupport::buildTenSeasons(); // its match-report rows have the empty fields a repair fills
    db::Connection::instance().releaseAll();
    QElapsedTimer e;
    e.start();
    shell::nullRepairs();
    const double first = double(e.nsecsElapsed()) / 1e6;
    const double again = medianMs(5, [] { shell::nullRepairs(); });
    line("repair of empty fields, 360 000 rows: again / first", again, first, "first under 1500 ms");
}

// The complete backup of `seasons` seasons restored into place as the backup window restores it,
// `runs` times: wall time, syncs and renames by their medians, and the files restored.
void restore(int seasons, int runs) {
    testsupport::TempProgramFolder pf;
    testsupport::buildSeasons(seasons);
    QTemporaryDir keep;
    const QString archiv = keep.path() + QStringLiteral("/Komplett.SBK");
    {
        TBackupFile bf;
        bf.setSaveFileID(true);
        sicherung::sichern(bf, sicherung::zuSicherndeDateien(sicherung::Art::Komplett), archiv);
    }
    std::vector<double> zeit, syncs, renames;
    int dateien = 0;
    for (int i = 0; i < runs; ++i) {
        TBackupFile bf;
        const long s0 = gSyncs, r0 = gRenames;
        QElapsedTimer e;
        e.start();
        const sicherung::WiederherstellErgebnis r = sicherung::wiederherstellen(bf, archiv);
        zeit.push_back(double(e.nsecsElapsed()) / 1e6);
        syncs.push_back(double(gSyncs - s0));
        renames.push_back(double(gRenames - r0));
        dateien = r.ok ? r.dateien : -1;
    }
    std::printf("%d seasons, a complete backup of %d files restored\n", seasons, dateien);
    line("restoring a complete backup", median(zeit), median(zeit), "within 1.1 x of the old time");
    syncLine(median(syncs), median(syncs), "one a file and one a folder, at most");
    std::printf("%-46s %9.0f    %9.0f                    (goal one a file)\n", "  its renames",
                median(renames), median(renames));
    std::fflush(stdout);
}

// Bare SQLite making the files the program made, schema for schema and with the same first rows, in
// the program's journal, one transaction per file.
double bareCreate(const QList<QPair<QString, QStringList>>& files, const QString& dir) {
    const QByteArray marks = QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2")
                                 .arg(db::kApplicationId)
                                 .arg(db::Connection::instance().collationVersion())
                                 .toUtf8();
    QElapsedTimer e;
    e.start();
    for (const auto& [name, sqls] : files) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QDir(dir).filePath(name).toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // The collation the indexes are built with, as ours.
        sqlite3_create_collation_v2(db, db::kCollation, SQLITE_UTF8, nullptr, db::germanCollationCallback(),
                                    nullptr);
        // The program's journal for a new file, and its marks in the header.
        sqlite3_exec(db, "PRAGMA journal_mode = MEMORY", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(db, marks.constData(), nullptr, nullptr, nullptr);
        for (const QString& s : sqls)
            sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    return double(e.nsecsElapsed()) / 1e6;
}

void tableCreation() {
    QList<QPair<QString, QStringList>> files;
    std::vector<double> ours, bare;
    for (int round = 0; round < 7; ++round) {
        {
            testsupport::TempProgramFolder pf(testsupport::TempProgramFolder::FoldersOnly);
            QElapsedTimer e;
            e.start();
            StammTabellenAnlegen();
            StaffelTabellenAnlegen();
            ours.push_back(double(e.nsecsElapsed()) / 1e6);
            if (files.isEmpty()) {
                db::Connection::instance().releaseAll();
                for (const QString& folder : {StammVerz, SpielplanVerz})
                    for (const QString& f : QDir(folder).entryList({QStringLiteral("*.DB")}, QDir::Files)) {
                        sqlite3* db = nullptr;
                        sqlite3_open_v2(QDir(folder).filePath(f).toUtf8().constData(), &db,
                                        SQLITE_OPEN_READONLY, nullptr);
                        sqlite3_stmt* st = nullptr;
                        sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL", -1, &st,
                                           nullptr);
                        QStringList sqls;
                        while (sqlite3_step(st) == SQLITE_ROW)
                            sqls << QString::fromUtf8(
                                reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                        sqlite3_finalize(st);
                        // The first rows the program writes into a new master table, as INSERTs.
                        QStringList tables;
                        sqlite3_prepare_v2(db,
                                           "SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                           "name NOT LIKE 'sqlite_%'",
                                           -1, &st, nullptr);
                        while (sqlite3_step(st) == SQLITE_ROW)
                            tables << QString::fromUtf8(
                                reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                        sqlite3_finalize(st);
                        for (const QString& t : tables) {
                            QStringList quoted;
                            sqlite3_prepare_v2(db,
                                               QStringLiteral("PRAGMA table_info(%1)")
                                                   .arg(db::quoteIdent(t))
                                                   .toUtf8()
                                                   .constData(),
                                               -1, &st, nullptr);
                            while (sqlite3_step(st) == SQLITE_ROW)
                                quoted
                                    << QStringLiteral("quote(%1)")
                                           .arg(db::quoteIdent(QString::fromUtf8(
                                               reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))));
                            sqlite3_finalize(st);
                            const QString sel =
                                QStringLiteral(
                                    "SELECT 'INSERT INTO %1 VALUES (' || %2 || ')' FROM %1 ORDER BY rowid")
                                    .arg(db::quoteIdent(t), quoted.join(QStringLiteral(" || ', ' || ")));
                            sqlite3_prepare_v2(db, sel.toUtf8().constData(), -1, &st, nullptr);
                            while (sqlite3_step(st) == SQLITE_ROW)
                                sqls << QString::fromUtf8(
                                    reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                            sqlite3_finalize(st);
                        }
                        sqlite3_close(db);
                        files << qMakePair(f, sqls);
                    }
            }
        }
        QTemporaryDir dir;
        bare.push_back(bareCreate(files, dir.path()));
    }
    std::sort(ours.begin(), ours.end());
    std::sort(bare.begin(), bare.end());
    line("creating every table: bare SQLite / ours", bare[bare.size() / 2], ours[ours.size() / 2],
         "ratio under 1.2");
}

int byteCompare(void*, int la, const void* a, int lb, const void* b) {
    const int r = memcmp(a, b, size_t(std::min(la, lb)));
    return r ? r : la - lb;
}

// Text comparisons: the same 10 000 names sorted (no index) and 1 000 updates of an indexed text
// column, through the program's collation and through a byte-order one.
void collation() {
    testsupport::TempProgramFolder pf(testsupport::TempProgramFolder::FoldersOnly);
    using T = db::FieldType;
    db::createTable(SpielplanVerz,
                    {QStringLiteral("Probe"),
                     {{QStringLiteral("LfdNr"), T::AutoInc, 0}, {QStringLiteral("Name"), T::String, 30}},
                     {{QStringLiteral("NameIdx"), {QStringLiteral("Name")}, false, false}}});
    const QStringList stems = {QStringLiteral("Müller"),    QStringLiteral("Übach"),
                               QStringLiteral("Straße"),    QStringLiteral("SpVgg"),
                               QStringLiteral("Eintracht"), QStringLiteral("FC"),
                               QStringLiteral("Borussia"),  QStringLiteral("TuS"),
                               QStringLiteral("Ölde"),      QStringLiteral("SV 1920")};
    auto nameOf = [&](int i) {
        return stems[i % stems.size()] + QStringLiteral(" %1").arg(i * 7919 % 10000);
    };
    {
        db::Transaction tr({{SpielplanVerz, QStringLiteral("Probe")}});
        for (int i = 0; i < 10000; ++i)
            db::execSql({{SpielplanVerz, QStringLiteral("Probe")}},
                        QStringLiteral("INSERT INTO Probe (Name) VALUES (?)"), {nameOf(i)});
        tr.commit();
    }
    const QString path = db::tableFilePath(SpielplanVerz, QStringLiteral("Probe"));
    db::Connection::instance().releaseAll();
    auto run = [&](bool bytes) {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        if (bytes)
            sqlite3_create_collation_v2(raw, "DE", SQLITE_UTF8, nullptr, byteCompare, nullptr);
        else
            sqlite3_create_collation_v2(raw, "DE", SQLITE_UTF8, nullptr, db::germanCollationCallback(),
                                        nullptr);
        sqlite3_exec(raw, "DROP TRIGGER IF EXISTS \"Probe__fit_i\"; DROP TRIGGER IF EXISTS \"Probe__fit_u\"",
                     nullptr, nullptr, nullptr);
        const double walk = medianMs(
            9,
            [&] {
                sqlite3_stmt* st = nullptr;
                sqlite3_prepare_v2(raw, "SELECT Name FROM Probe ORDER BY +Name", -1, &st, nullptr);
                while (sqlite3_step(st) == SQLITE_ROW) {
                }
                sqlite3_finalize(st);
            },
            true);
        int round = 0;
        const double upd = medianMs(
            9,
            [&] {
                ++round;
                sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
                sqlite3_stmt* st = nullptr;
                sqlite3_prepare_v2(raw, "UPDATE Probe SET Name = ? WHERE LfdNr = ?", -1, &st, nullptr);
                for (int i = 1; i <= 1000; ++i) {
                    const QByteArray n = nameOf(i * 13 + round).toUtf8();
                    sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_int(st, 2, i * 7);
                    sqlite3_step(st);
                    sqlite3_reset(st);
                }
                sqlite3_finalize(st);
                sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
            },
            true);
        sqlite3_close(raw);
        return qMakePair(walk, upd);
    };
    const auto bytes = run(true);
    const auto german = run(false);
    line("ordered walk (processor time): byte order / German", bytes.first, german.first, "ratio under 2");
    line("1 000 text-key updates (processor): byte / German", bytes.second, german.second, "ratio under 2");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    // The child of startInOwnProcess: one start on the folder given, its milliseconds printed.
    if (argc == 3 && QByteArray(argv[1]) == "--start-child") {
        QElapsedTimer e;
        e.start();
        shell::installProgramServices();
        sys::setProgramFolderOverride(QString::fromLocal8Bit(argv[2]));
        OrdnerVariablenSetzen();
        starten();
        std::printf("%.3f\n", double(e.nsecsElapsed()) / 1e6);
        return 0;
    }
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    int many = quick ? 10 : 40;
    // --seasons N: N seasons against one (for a profiler's short run).
    if (const int i = int(app.arguments().indexOf(QStringLiteral("--seasons")));
        i > 0 && i + 1 < app.arguments().size())
        many = app.arguments().at(i + 1).toInt();
    // A part's name as an argument runs only that part.
    QStringList parts = app.arguments().mid(1);
    parts.removeAll(QStringLiteral("--quick"));
    if (const int i = int(parts.indexOf(QStringLiteral("--seasons"))); i >= 0)
        parts.remove(i, std::min(2, int(parts.size()) - i));
    auto wanted = [&](const char* name) { return parts.isEmpty() || parts.contains(QLatin1String(name)); };
    if (wanted("collation")) collation();
    if (wanted("creation")) tableCreation();
    if (wanted("activation")) activation();
    if (wanted("repair")) repair();
    if (parts.contains(QStringLiteral("restore"))) {
        shell::installProgramServices();
        restore(many, 5);
    }
    if (parts.contains(QStringLiteral("report"))) {
        shell::installProgramServices();
        reportSave(many, 20);
    }
    if (parts.contains(QStringLiteral("focus"))) {
        shell::installProgramServices();
        focus(many, 30);
    }
    if (!wanted("growth")) return 0;
    shell::installProgramServices();
    growth(many);
    return 0;
}
