// Compressing a folder of 500 files (200 MB: half text-like data that
// compresses well, half JPEG-like data that does not) into one archive at the
// component's default level (colMax) and at colFastest, and extracting it
// again. The goal: at least 50 MB/s each way on one core. ARCHIVE_BENCH_MB
// makes the folder smaller.

#include "lib/gui/QomvCompress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kFiles = 500;

qint64 totalBytes()
{
    const char* mb = std::getenv("ARCHIVE_BENCH_MB");
    return qint64(mb != nullptr ? std::max(1, std::atoi(mb)) : 200) * 1024 * 1024;
}

// Words of a small vocabulary in lines, as in the data files of the program.
QByteArray textLike(qint64 size, quint32 seed)
{
    static const char* const words[] = {"Titel",    "Darsteller", "Regie", "Laufzeit", "Genre",    "Kassette",
                                        "Aufnahme", "Spielfilm",  "1999",  "Stereo",   "16:9",     "Krimi",
                                        "Komödie",  "Nummer",     "Seite", "Hülle",    "Einleger", "DVD"};
    QByteArray bytes;
    bytes.reserve(size + 64);
    while (bytes.size() < size) {
        seed = seed * 1664525u + 1013904223u;
        bytes += words[(seed >> 16) % std::size(words)];
        bytes += (seed & 0x700) == 0 ? "\r\n" : " ";
    }
    bytes.truncate(size);
    return bytes;
}

// High-entropy bytes with a few markers, as compressed picture data.
QByteArray jpegLike(qint64 size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bytes[i] = static_cast<char>(seed >> 24);
    }
    for (qint64 i = 0; i + 1 < size; i += 4096) {
        bytes[i] = '\xFF';
        bytes[i + 1] = '\xD8';
    }
    return bytes;
}

class TArchiveFixture {
public:
    TArchiveFixture()
    {
        const QString source = FFolder.filePath(QStringLiteral("quelle"));
        QDir().mkpath(source);
        const qint64 average = totalBytes() / kFiles;
        for (int i = 0; i < kFiles; ++i) {
            // Sizes from half to one and a half of the average.
            const qint64 size = average / 2 + (average * ((i * 37) % 100)) / 100;
            const QString name = source + QStringLiteral("/datei%1.dat").arg(i);
            QFile file(name);
            file.open(QIODevice::WriteOnly);
            file.write(i % 2 == 0 ? textLike(size, i) : jpegLike(size, i));
            FBytes += size;
            FLines << name;
        }
    }

    QString Archive() const { return FFolder.filePath(QStringLiteral("Backup.ZQN")); }
    QString Target() const { return FFolder.filePath(QStringLiteral("ziel")); }
    const QStringList& Lines() const { return FLines; }
    qint64 Bytes() const { return FBytes; }

private:
    QTemporaryDir FFolder;
    QStringList FLines;
    qint64 FBytes = 0;
};

TArchiveFixture& Fixture()
{
    static TArchiveFixture fixture;
    return fixture;
}

void Compress(TArchiveFixture& f, TCompressionLevel level = colMax)
{
    TQomvCompress compress;
    compress.CompressionLevel = level;
    compress.SetCompressedFile(f.Archive());
    compress.SetFilesToProcess(f.Lines());
    compress.Compress(false);
}

void BM_Compress(benchmark::State& state)
{
    TArchiveFixture& f = Fixture();
    for (auto _ : state) {
        Compress(f, static_cast<TCompressionLevel>(state.range(0)));
    }
    state.SetBytesProcessed(state.iterations() * f.Bytes());
    state.counters["ratio_percent"] = 100.0 * double(QFileInfo(f.Archive()).size()) / double(f.Bytes());
}

void BM_Extract(benchmark::State& state)
{
    TArchiveFixture& f = Fixture();
    if (!QFile::exists(f.Archive())) {
        Compress(f);
    }
    for (auto _ : state) {
        state.PauseTiming();
        QDir(f.Target()).removeRecursively();
        state.ResumeTiming();
        TQomvCompress extract;
        extract.SetCompressedFile(f.Archive());
        extract.ExtractDirectory = f.Target();
        extract.Extract(-1, -1);
    }
    state.SetBytesProcessed(state.iterations() * f.Bytes());
}

}  // namespace

BENCHMARK(BM_Compress)->Arg(colMax)->Arg(colFastest)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(BM_Extract)->Unit(benchmark::kSecond)->Iterations(3);
