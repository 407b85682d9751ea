// Repainting a sheet at 100 % zoom with 10 frame fields: four line frames
// (corner styles with arcs, figures and circles), three pattern frames with
// colour gradients and a plain band, and three symbol frames. The page view
// must repaint it within a frame (16 ms) on one core; the process time per
// repaint (Qt's helper threads included) is printed.

#include "bench/BenchMain.h"
#include "bench/BenchSheet.h"
#include "model/FeldRahmen.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BuildSheet()
{
    TLayoutCover& cover = NewSheet();
    TFelder& felder = *DocState().gFelder;
    const quint8 ecken[] = {4, 9, 12, 15};
    for (int i = 0; i < 10; ++i) {
        TLayoutBereich* bereich = cover.Bereich(1 + i % 3);
        const TRect& area = bereich->GetRect();
        auto feld = std::make_unique<TFeldRahmen>(bereich, area.Top + 100 + (i * 173) % 1500,
                                                  area.Left + 50 + (i * 71) % 500, nullptr);
        feld->Width = 600 + (i * 31) % 300;
        feld->Height = 450 + (i * 17) % 250;
        if (i < 4) {
            feld->RahmenArt = raLinien;
            for (TRLinienInfo& linie : feld->Linien) {
                linie.Ecken = ecken[i];
                linie.EckGroesse = 60;
            }
            feld->FuellungArt = 1;
        } else if (i < 7) {
            feld->RahmenArt = raMuster;
            TRMusterInfo band = feld->Muster.front();
            band.Verlauf = i != 6;
            band.Dicke = 10;
            band.SteigB = band.SteigD = 3;
            band.ProzentB = band.ProzentD = 10;
            band.ProzentC = 15;
            feld->Muster = {band, band};
        } else {
            feld->RahmenArt = raSymbol;
            feld->SymbolVariation = static_cast<quint8>(i - 6);
        }
        felder.Add(std::move(feld));
    }
}

void BM_RepaintFrames(benchmark::State& state)
{
    BuildSheet();
    QImage screen = SheetScreen();
    double totalMs = 0;
    for (auto _ : state) {
        totalMs += PaintSheetMs(screen);
    }
    state.counters["ms_per_repaint"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RepaintFrames)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

const TBenchStage stage(nullptr, [] { ResetDocumentState(); });
