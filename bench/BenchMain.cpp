/*
 * Gathers the stages that TBenchStage objects register during static initialisation, then runs
 * their Before steps, the benchmarks and their After steps inside the life of one QApplication.
 */
#include "BenchMain.h"

#include "platform/rtl/HeapSettings.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

struct TStage {
    std::function<void()> Before;
    std::function<void()> After;
};

// A function-local static exists from its first use, so a stage in another translation unit can
// register before this one is initialised.
std::vector<TStage>& Stages()
{
    static std::vector<TStage> stages;
    return stages;
}

}  // namespace

TBenchStage::TBenchStage(std::function<void()> before, std::function<void()> after)
{
    Stages().push_back({std::move(before), std::move(after)});
}

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which picks its platform when constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ReturnLargeBlocksToSystem();   // as the program does
    QApplication app(argc, argv);  // some runs step the status popup
    for (const TStage& stage : Stages()) {
        if (stage.Before) {
            stage.Before();
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto stage = Stages().rbegin(); stage != Stages().rend(); ++stage) {
        if (stage->After) {
            stage->After();
        }
    }
    return EXIT_SUCCESS;
}
