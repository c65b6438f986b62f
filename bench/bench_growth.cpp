// How costs grow with data the operation does not touch, and what the layer costs against bare
// SQLite. Prints one line per figure and the ratio it is judged by:
//   standings, saving a match day, the wizard's save: forty seasons in the folder against one;
//   the activation: cold (after a window used more than ten other tables) and warm, ten seasons;
//   the repair of empty fields on 360 000 match-report rows;
//   the creation of every table of a first start against bare SQLite making the same files;
//   an ordered walk and 1 000 updates through the German collation against a byte-order collation.
// Run: build/bench/bench_growth [--quick] [collation|creation|activation|repair|growth ...]
// (--quick: ten seasons against one, not forty; named parts only, else all)
#include "core/competition/standings.h"
#include "core/globals.h"
#include "core/store/tables.h"
#include "platform/db/connection.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"
#include "platform/ui/application.h"
#include "results/entry/entry_logic.h"
#include "schedule/wizard/wizard_save.h"
#include "shell/main_window.h"
#include "shell/shell_logic.h"
#include "tests/support/data_sets.h"
#include "tests/support/league_builder.h"
#include "tests/support/program_folder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace ergebnis;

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

// A 24-club league with 46 match days, played to day 30.
int bigLeague() {
    testsupport::LeagueBuilder b(24);
    b.name(QStringLiteral("Verbandsliga")).season(QStringLiteral("2030/2031")).roundRobin().playUpTo(30, 99);
    const int plan = b.build();
    TabelleBerechnen(plan, 1, 46);
    return plan;
}

// The rows of match day `tag` as the results window hands them to saving.
QVector<ZeilenBoxen> dayRows(int plan, int tag) {
    QVector<ZeilenBoxen> rows;
    for (const GespeichertesSpiel& s : spieltagLaden(plan, tag)) {
        ZeilenBoxen z;
        z.spielNr = s.SpielNr;
        z.heim = QString::number((s.SpielNr * 7) % 4);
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

struct Growth {
    double standings, saveDay, wizard;
};

Growth measureGrowth(int seasons) {
    testsupport::TempProgramFolder pf;
    testsupport::buildSeasons(seasons);
    shell::nullRepairs();
    const int plan = bigLeague();
    Growth g;
    g.standings = medianMs(15, [&] { TabelleBerechnen(plan, 1, 46); });
    g.saveDay = medianMs(15, [&] {
        QVector<ZeilenBoxen> rows = dayRows(plan, 20);
        spieltagSpeichern(plan, 20, rows, 3);
        TabelleBerechnen(plan, 20, 46);
    });
    const LigaDaten d = wizardLeague();
    g.wizard = medianMs(7, [&] { LigaSpeichern(d); });
    return g;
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
    line("activation, ten seasons: warm / cold", warm, cold[cold.size() / 2], "both under 10 ms");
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
    line("repair of empty fields, 360 000 rows: again / first", again, first, "first under 2000 ms");
}

// Bare SQLite making the files the program made, schema for schema, one transaction per file.
double bareCreate(const QList<QPair<QString, QStringList>>& files, const QString& dir) {
    QElapsedTimer e;
    e.start();
    for (const auto& [name, sqls] : files) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QDir(dir).filePath(name).toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_create_collation_v2(
            db, "DE", SQLITE_UTF8, nullptr,
            [](void*, int la, const void* a, int lb, const void* b) {
                const int r = memcmp(a, b, size_t(std::min(la, lb)));
                return r ? r : la - lb;
            },
            nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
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
         "ratio under 1.3");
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
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const int many = quick ? 10 : 40;
    // A part's name as an argument runs only that part.
    QStringList parts = app.arguments().mid(1);
    parts.removeAll(QStringLiteral("--quick"));
    auto wanted = [&](const char* name) { return parts.isEmpty() || parts.contains(QLatin1String(name)); };
    if (wanted("collation")) collation();
    if (wanted("creation")) tableCreation();
    if (wanted("activation")) activation();
    if (wanted("repair")) repair();
    if (!wanted("growth")) return 0;
    const Growth one = measureGrowth(1);
    const Growth lots = measureGrowth(many);
    std::printf("seasons in the folder: 1 against %d\n", many);
    line("standings of a 24-club league", one.standings, lots.standings, "ratio under 1.2");
    line("saving a match day with its standings", one.saveDay, lots.saveDay, "ratio under 1.2");
    line("wizard's save of a 24-club league", one.wizard, lots.wizard, "ratio under 1.2");
    return 0;
}
