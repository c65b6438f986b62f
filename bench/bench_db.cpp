// The table layer against raw SQLite doing the same work on a table of 10 000 rows: find by key,
// a cursor walk reading two fields of every row, and 1 000 single-row UPDATEs in one transaction.
// The raw side uses its own connection with the same German collation, on a copy of the table
// without the layer's write triggers, so the difference is the layer's whole cost.
#include "core/globals.h"
#include "platform/db/connection.h"
#include "platform/db/sql.h"
#include "platform/db/table.h"
#include "platform/db/table_files.h"
#include "platform/db/transaction.h"
#include "tests/support/program_folder.h"

#include <QApplication>
#include <QCollator>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

constexpr int kRows = 10000;

// SQLite hands over lengths in bytes and text without a terminating zero, so both lengths must go
// into fromUtf8. Only the sign of the result matters to SQLite.
int collate(void*, int la, const void* a, int lb, const void* b) {
    // Built once, on the first comparison: a sort or index search calls this function many times,
    // and setting up a collator each time would swamp the raw figures.
    static QCollator c = [] {
        QCollator col(QLocale(QLocale::German, QLocale::Germany));
        col.setCaseSensitivity(Qt::CaseInsensitive);
        return col;
    }();
    const int r = c.compare(QString::fromUtf8(static_cast<const char*>(a), la),
                            QString::fromUtf8(static_cast<const char*>(b), lb));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

QString nameOf(int i) {
    // 7919 and 10 000 have no common factor, so the 10 000 values of i give 10 000 different
    // names. They come out scattered: 0, 1, 2 become 00000, 07919, 05838. Rows inserted by i are
    // thus not in name order, and lookups by i jump about the index.
    return QStringLiteral("Verein %1").arg(i * 7919 % kRows, 5, 10, QLatin1Char('0'));
}

// Holds both sides' data: the layer works on Probe in SpielplanVerz, the raw connection on a copy
// in TempVerz. Neither side's updates reach the other's table.
struct Fixture {
    std::unique_ptr<testsupport::TempProgramFolder> pf;
    sqlite3* raw = nullptr;

    Fixture() {
        pf.reset(new testsupport::TempProgramFolder(testsupport::TempProgramFolder::FoldersOnly));
        using T = db::FieldType;
        db::createTable(SpielplanVerz,
                        {QStringLiteral("Probe"),
                         {{QStringLiteral("LfdNr"), T::AutoInc, 0},
                          {QStringLiteral("Name"), T::String, 30},
                          {QStringLiteral("Nr"), T::Integer, 0},
                          {QStringLiteral("Klein"), T::Smallint, 0},
                          {QStringLiteral("Notiz"), T::Memo, 240}},
                         {{QStringLiteral("NameIdx"), {QStringLiteral("Name")}, false, false}}});
        {
            // One transaction for all 10 000 rows; a commit per row would make the set-up far
            // slower. The block ends it before the table is copied.
            db::Transaction tr({{SpielplanVerz, QStringLiteral("Probe")}});
            for (int i = 0; i < kRows; ++i)
                db::execSql({{SpielplanVerz, QStringLiteral("Probe")}},
                            QStringLiteral("INSERT INTO Probe (Name, Nr, Klein) VALUES (?, ?, ?)"),
                            {nameOf(i), i, i % 100});
            tr.commit();
        }
        db::copyTable(SpielplanVerz, QStringLiteral("Probe"), TempVerz, QStringLiteral("Probe"));
        db::Connection::instance().releaseAll();
        sqlite3_open_v2(db::tableFilePath(TempVerz, QStringLiteral("Probe")).toUtf8().constData(), &raw,
                        SQLITE_OPEN_READWRITE, nullptr);
        // Collations belong to a connection, so this one must register "DE" itself. Without it
        // SQLite refuses statements that need the Name column's order.
        sqlite3_create_collation_v2(raw, "DE", SQLITE_UTF8, nullptr, collate, nullptr);
        sqlite3_exec(raw, "DROP TRIGGER \"Probe__fit_i\"; DROP TRIGGER \"Probe__fit_u\"", nullptr, nullptr,
                     nullptr);
    }
    // The body runs before the members are destroyed, so the connection is closed before `pf` is.
    ~Fixture() { sqlite3_close(raw); }
};

// Built on the first call, which each benchmark makes ahead of its timed loop. All share the
// tables: the update benchmarks leave changed Notiz and Klein values behind, but never touch Name
// or Nr, which the others read.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_FindKey_Layer(benchmark::State& state) {
    fixture();
    db::Table t(SpielplanVerz, QStringLiteral("Probe"));
    t.setIndex(QStringLiteral("NameIdx"));
    t.open();
    int i = 0;
    for (auto _ : state) {
        // The remainder keeps i within the rows inserted, so every key searched for exists.
        const bool found = t.findKey({nameOf(i++ % kRows)});
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(t.asInt(QStringLiteral("Nr")));
    }
}
BENCHMARK(BM_FindKey_Layer)->Unit(benchmark::kMicrosecond);

void BM_FindKey_Raw(benchmark::State& state) {
    sqlite3* db = fixture().raw;
    sqlite3_stmt* st = nullptr;
    // Prepared once outside the loop, so an iteration pays only for bind, step and reset. The
    // leading rowid shifts the columns by one: LfdNr is 1, Name 2 and Nr 3.
    sqlite3_prepare_v2(db, "SELECT rowid, * FROM Probe WHERE Name = ? ORDER BY Name, rowid LIMIT 1", -1, &st,
                       nullptr);
    int i = 0;
    for (auto _ : state) {
        const QByteArray key = nameOf(i++ % kRows).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, as `key` lives only for this iteration.
        sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(st, 3));
        // A statement that has been stepped must be reset before it takes new bindings.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}
BENCHMARK(BM_FindKey_Raw)->Unit(benchmark::kMicrosecond);

void BM_Walk_Layer(benchmark::State& state) {
    fixture();
    db::Table t(SpielplanVerz, QStringLiteral("Probe"));
    t.setIndex(QStringLiteral("NameIdx"));
    t.open();
    for (auto _ : state) {
        qint64 sum = 0;
        for (t.first(); !t.eof(); t.next()) {
            sum += t.asInt(QStringLiteral("Nr"));
            sum += t.asString(QStringLiteral("Name")).size();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Walk_Layer)->Unit(benchmark::kMillisecond);

void BM_Walk_Raw(benchmark::State& state) {
    sqlite3* db = fixture().raw;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // Prepared anew in each iteration, a small cost beside 10 000 rows. With no rowid in
        // front, Name is column 1 and Nr column 2.
        sqlite3_prepare_v2(db, "SELECT * FROM Probe ORDER BY Name, rowid", -1, &st, nullptr);
        qint64 sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += sqlite3_column_int(st, 2);
            // Builds a QString as the layer's asString does, so that both sides pay for the
            // conversion from UTF-8.
            sum += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                     sqlite3_column_bytes(st, 1))
                       .size();
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Walk_Raw)->Unit(benchmark::kMillisecond);

void BM_Update1000_Layer(benchmark::State& state) {
    fixture();
    int round = 0;
    for (auto _ : state) {
        // A new round number changes the text, so every update stores something new.
        ++round;
        db::Transaction tr({{SpielplanVerz, QStringLiteral("Probe")}});
        // Touches every seventh number from 7 to 7000, so the updates are spread over the table
        // and stay below its 10 000 rows.
        for (int i = 1; i <= 1000; ++i)
            db::execSql({{SpielplanVerz, QStringLiteral("Probe")}},
                        QStringLiteral("UPDATE Probe SET Notiz = ?, Klein = ? WHERE LfdNr = ?"),
                        {QStringLiteral("Runde %1").arg(round), round % 1000, i * 7});
        tr.commit();
    }
}
BENCHMARK(BM_Update1000_Layer)->Unit(benchmark::kMillisecond);

void BM_Update1000_Raw(benchmark::State& state) {
    sqlite3* db = fixture().raw;
    int round = 0;
    for (auto _ : state) {
        ++round;
        // Takes the write lock at once instead of at the first UPDATE. The loop includes the
        // COMMIT, as the layer's does.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "UPDATE Probe SET Notiz = ?, Klein = ? WHERE LfdNr = ?", -1, &st, nullptr);
        for (int i = 1; i <= 1000; ++i) {
            const QByteArray text = QStringLiteral("Runde %1").arg(round).toUtf8();
            sqlite3_bind_text(st, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            // Klein is a Smallint; the remainder keeps it between 0 and 999 however many
            // iterations run.
            sqlite3_bind_int(st, 2, round % 1000);
            sqlite3_bind_int(st, 3, i * 7);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
}
BENCHMARK(BM_Update1000_Raw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Sets the locale for code that asks for the default one; collate() names German itself and
    // does not depend on it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
