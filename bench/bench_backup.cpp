// Backing up and restoring 50 MB of table-like files, against zlib compressing the same bytes
// in one stream at the same level. The backup aims at no more than 1.3 times zlib's own time.
#include "core/backup/archive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zlib.h>

namespace {

// 50 files of 1 MiB each make 52 428 800 bytes, the amount each benchmark counts per iteration.
constexpr int kFiles = 50;
constexpr qsizetype kFileSize = 1024 * 1024;

// Rows of names, numbers and dates with some noise, compressing about as well as table files do.
QByteArray tableLikeBytes(qsizetype n, quint32 seed) {
    // The seed alone decides the bytes, so every run of the program compresses the same data.
    QRandomGenerator g(seed);
    static const char* names[] = {"FC Musterstadt", "SV Beispielhausen", "TuS Altdorf",
                                  "SpVgg Neustadt", "VfB Oberdorf",      "SC Unterbach",
                                  "TSV Kleinheim",  "Eintracht Großfeld"};
    QByteArray b;
    // The loop ends on a whole row, which may run past n. The longest row is 47 bytes (a 19-byte
    // name, a five-digit number, a two-digit day and month), so 128 spare bytes spare the last
    // append a reallocation.
    b.reserve(n + 128);
    while (b.size() < n) {
        b += names[g.bounded(8)];
        b += '\t';
        b += QByteArray::number(g.bounded(100000));
        b += '\t';
        // The upper bound of bounded() is exclusive: days run from 1 to 28 and months from 1 to
        // 12, so every date exists, February's too.
        b += QByteArray::number(g.bounded(1, 29)) + '.' + QByteArray::number(g.bounded(1, 13)) + ".2026\t";
        // Eight random bytes a row hardly compress and keep the repeated names from making the
        // data too easy.
        for (int i = 0; i < 8; ++i)
            b += char(g.bounded(256));
        b += "\r\n";
    }
    b.truncate(n);
    return b;
}

// Writes the files once and keeps their contents joined in `all`, in the order of `files`, so that
// zlib gets the very bytes the backup reads from disk. The folder goes when the object is
// destroyed at program exit.
struct Fixture {
    QTemporaryDir dir;
    QStringList files;
    QByteArray all;
    Fixture() {
        QDir().mkpath(dir.path() + "/data");
        for (int i = 0; i < kFiles; ++i) {
            // A seed of its own for each file (1 to 50), otherwise all fifty would be identical.
            const QByteArray data = tableLikeBytes(kFileSize, quint32(i + 1));
            const QString path = dir.path() + QStringLiteral("/data/Tabelle%1.DB").arg(i);
            QFile f(path);
            if (f.open(QIODevice::WriteOnly)) f.write(data);
            files << path;
            all += data;
        }
    }
    QString archive() const { return dir.path() + "/b.SBK"; }
};

// Built on the first call and shared by the three benchmarks. Each calls it ahead of its timed
// loop, so creating the data is never measured.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_Backup50MB(benchmark::State& state) {
    Fixture& fx = fixture();
    for (auto _ : state) {
        TBackupFile b;
        b.setSaveFileID(true);
        if (!b.Backup(fx.files, fx.archive())) state.SkipWithError("backup failed");
    }
    // Counts uncompressed bytes, as the other two do, so the three rates can be compared directly.
    state.SetBytesProcessed(state.iterations() * fx.all.size());
}
BENCHMARK(BM_Backup50MB)->Unit(benchmark::kMillisecond);

// zlib alone: the same bytes, already in memory, deflated at level 1 in one stream.
void BM_Zlib50MB(benchmark::State& state) {
    Fixture& fx = fixture();
    // Room for the worst case, so that one deflate call with Z_FINISH can take all input and
    // return Z_STREAM_END. With a smaller buffer it could stop early and the run would be reported
    // as failed.
    QByteArray out(qsizetype(compressBound(uLong(fx.all.size()))), Qt::Uninitialized);
    for (auto _ : state) {
        z_stream zs{};
        deflateInit2(&zs, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
        zs.next_in = reinterpret_cast<Bytef*>(fx.all.data());
        zs.avail_in = uInt(fx.all.size());
        zs.next_out = reinterpret_cast<Bytef*>(out.data());
        zs.avail_out = uInt(out.size());
        if (deflate(&zs, Z_FINISH) != Z_STREAM_END) state.SkipWithError("deflate failed");
        benchmark::DoNotOptimize(zs.total_out);
        deflateEnd(&zs);
    }
    state.SetBytesProcessed(state.iterations() * fx.all.size());
}
BENCHMARK(BM_Zlib50MB)->Unit(benchmark::kMillisecond);

void BM_Restore50MB(benchmark::State& state) {
    Fixture& fx = fixture();
    {
        // Makes its own archive, untimed, so this benchmark also works when a filter leaves the
        // backup benchmark out.
        TBackupFile b;
        b.Backup(fx.files, fx.archive());
    }
    for (auto _ : state) {
        TBackupFile b;
        if (!b.Restore(fx.archive(), fx.dir.path() + "/restored")) state.SkipWithError("restore failed");
    }
    state.SetBytesProcessed(state.iterations() * fx.all.size());
}
BENCHMARK(BM_Restore50MB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
