// Connecting and loading a generated ZFL 5 database of 5,000 media and 40,000
// titles, and reading one medium of it. Goals: loading under 2 s, reading one
// medium under 20 ms.

#include "bench/BenchHome.h"
#include "bench/BenchMain.h"
#include "media/MediaContext.h"
#include "media/MyTable.h"
#include "media/StwPersInfos.h"
#include "media/Zfl5Import.h"
#include "media/ZflImport.h"
#include "media/tests/fixtures/ZflDatabase.h"

#include <benchmark/benchmark.h>

namespace {

void Unload()
{
    ClearStichwortInfos();
    ClearPersonenInfos();
    ResetZfl5();
    ResetZfl();
    CloseAllTables();
    ResetMediaContext();
}

bool Load()
{
    if (!Zfl5Detect() || Zfl5Connect() != 0 || !Zfl5OpenTables()) {
        return false;
    }
    Zfl5LoadData();
    Tabellen().gTablePath = Zfl().gZFLPfad;
    InitStichwortInfos(false, QStringLiteral("ZFL5-"));
    InitPersonenInfos(false, QStringLiteral("ZFL5-"));
    ZflLoadPersonKinds();
    return true;
}

void BM_Zfl5Load(benchmark::State& state)
{
    for (auto _ : state) {
        if (!Load()) {
            state.SkipWithError("the database could not be connected");
            return;
        }
        benchmark::DoNotOptimize(Zfl().gZFLKassList.Count());
        state.PauseTiming();
        Unload();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Zfl5Load)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Zfl5ReadKass(benchmark::State& state)
{
    if (!Load()) {
        state.SkipWithError("the database could not be connected");
        return;
    }
    Zfl5ReadKass(nullptr);  // the title lists are built once, with the first medium read
    const TKassInfo* kass = ZflFindKass(3000);
    for (auto _ : state) {
        Zfl5ReadKass(kass);
        benchmark::DoNotOptimize(MediaContext().Medium.gAufnCount);
    }
    Unload();
}
BENCHMARK(BM_Zfl5ReadKass)->Unit(benchmark::kMillisecond);

}  // namespace

// The database goes into a home of its own, which lasts as long as the program.
const TBenchStage stage(
    [] {
        ZflFixture::TOptions options;
        options.ExtraMedia = BenchCount("ZFL_BENCH_MEDIA", 5000);
        options.TitlesPerMedium = 8;
        ZflFixture::WriteZfl5(UseOwnHome(), options);
    },
    nullptr);
