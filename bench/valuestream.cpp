// Reading and writing a 10 MB value stream of mixed values.

#include "bench/BenchMain.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kTargetSize = 10 * 1024 * 1024;

// The size is tested only between groups of six values, so the stream ends with a whole group, at
// or just above the target. BM_ReadValueStream depends on that and on this order of types.
void writeValues(TMemoryStream& stream)
{
    TWriter writer(stream);
    const QString ascii = QStringLiteral("Aufnahme-Titel");
    const QString umlaut = QStringLiteral("Hüllen-Art");
    int i = 0;
    while (stream.Size() < kTargetSize) {
        // One integer grows and the other stays within 0 to 127: for i = 130 they are 4810 and 2.
        writer.WriteInteger(i * 37);
        writer.WriteInteger(i & 0x7F);
        writer.WriteFloat(i * 0.5);
        writer.WriteString(ascii);
        writer.WriteString(umlaut);
        writer.WriteBoolean((i & 1) != 0);
        ++i;
    }
}

void BM_WriteValueStream(benchmark::State& state)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        TMemoryStream stream;
        writeValues(stream);
        bytes += stream.Size();
        benchmark::DoNotOptimize(stream.Memory());
    }
    // The sum over all iterations, from which the library reports the throughput.
    state.SetBytesProcessed(bytes);
}

void BM_ReadValueStream(benchmark::State& state)
{
    TMemoryStream stream;
    writeValues(stream);
    qint64 bytes = 0;
    for (auto _ : state) {
        // The stream is written once and rewound here, so only reading is timed.
        stream.SetPosition(0);
        TReader reader(stream);
        // Whole groups make the end fall exactly after a Boolean; a value added to the writer
        // needs its read here, at the same place.
        while (stream.Remaining() > 0) {
            benchmark::DoNotOptimize(reader.ReadInteger());
            benchmark::DoNotOptimize(reader.ReadInteger());
            benchmark::DoNotOptimize(reader.ReadFloat());
            benchmark::DoNotOptimize(reader.ReadString());
            benchmark::DoNotOptimize(reader.ReadString());
            benchmark::DoNotOptimize(reader.ReadBoolean());
        }
        bytes += stream.Size();
    }
    state.SetBytesProcessed(bytes);
}

}  // namespace

BENCHMARK(BM_ReadValueStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteValueStream)->Unit(benchmark::kMillisecond);
