// Connecting and loading a generated ZMD 2 database of 5,000 media and 40,000
// recordings, and reading one medium of it. Goals: loading under 2 s, reading one
// medium under 20 ms.

#include "lib/gui/DataFolders.h"
#include "media/MediaContext.h"
#include "media/MyTable.h"
#include "media/StwPersInfos.h"
#include "media/Zmd2Import.h"
#include "media/ZmdImport.h"
#include "media/tests/fixtures/ZmdDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

QString& Root()
{
    static QString root;
    return root;
}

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

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        setenv(name, QFile::encodeName(folder.path()).constData(), 1);
    }
    setenv("ZKX_REGISTRY_DIR", QFile::encodeName(folder.path() + "/Registry").constData(), 1);
    QCoreApplication app(argc, argv);
    SetDataRoot();
    Root() = folder.path();
    ZmdFixture::TOptions options;
    options.ExtraMedia = std::getenv("ZMD_BENCH_MEDIA") ? std::atoi(std::getenv("ZMD_BENCH_MEDIA")) : 5000;
    options.RecordingsPerMedium = 8;
    ZmdFixture::WriteZmd2(Root(), options);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
