// Connecting and loading a generated ZMD 2 database of 5,000 media and 40,000
// recordings, and reading one medium of it. Goals: loading under 2 s, reading one
// medium under 20 ms.

#include "bench/BenchHome.h"
#include "bench/BenchMain.h"
#include "media/MediaContext.h"
#include "media/MyTable.h"
#include "media/StwPersInfos.h"
#include "media/Zmd2Import.h"
#include "media/ZmdImport.h"
#include "media/tests/fixtures/ZmdDatabase.h"

#include <benchmark/benchmark.h>

namespace {

void Unload()
{
    ClearStichwortInfos();
    ClearPersonenInfos();
    ResetZmd2();
    ResetZmd();
    CloseAllTables();
    ResetMediaContext();
}

bool Load()
{
    if (!Zmd2Detect() || Zmd2Connect() != 0 || !Zmd2OpenTables()) {
        return false;
    }
    Zmd2LoadData();
    Tabellen().gTablePath = Zmd().gZMDPfad;
    InitStichwortInfos(false, QStringLiteral("ZMD2-"));
    InitPersonenInfos(false, QStringLiteral("ZMD2-"));
    return true;
}

void BM_Zmd2Load(benchmark::State& state)
{
    for (auto _ : state) {
        if (!Load()) {
            state.SkipWithError("the database could not be connected");
            return;
        }
        benchmark::DoNotOptimize(Zmd().gZMDKassList.Count());
        state.PauseTiming();
        Unload();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Zmd2Load)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Zmd2ReadKass(benchmark::State& state)
{
    if (!Load()) {
        state.SkipWithError("the database could not be connected");
        return;
    }
    Zmd2ReadKass(nullptr);  // the recording lists are built once, with the first medium read
    const TKassInfo* kass = ZmdFindKass(3000);
    for (auto _ : state) {
        Zmd2ReadKass(kass);
        benchmark::DoNotOptimize(MediaContext().Medium.gAufnCount);
    }
    Unload();
}
BENCHMARK(BM_Zmd2ReadKass)->Unit(benchmark::kMillisecond);

}  // namespace

// The database goes into a home of its own, which lasts as long as the program.
const TBenchStage stage(
    [] {
        ZmdFixture::TOptions options;
        options.ExtraMedia = BenchCount("ZMD_BENCH_MEDIA", 5000);
        options.RecordingsPerMedium = 8;
        ZmdFixture::WriteZmd2(UseOwnHome(), options);
    },
    nullptr);
