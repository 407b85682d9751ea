// Repainting a sheet at 100 % zoom with 50 shape fields: every kind of shape
// in turn, each with a two-line text, a third of them with a stored turn
// (which turns their text). The page view must repaint it within a frame
// (16 ms) on one core; the process time per repaint (Qt's helper threads
// included, time given to other programs not) is printed.

#include "bench/BenchMain.h"
#include "bench/BenchSheet.h"
#include "model/FeldForm.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BuildSheet()
{
    TLayoutCover& cover = NewSheet();
    TFelder& felder = *DocState().gFelder;
    const TBlendFillType kinds[] = {bfVert, bfHorz, bfCircular, bfRectM, bfElliptic};
    for (int i = 0; i < 50; ++i) {
        TLayoutBereich* bereich = cover.Bereich(1 + i % 3);
        const TRect& area = bereich->GetRect();
        auto feld = std::make_unique<TFeldForm>(bereich, area.Top + 100 + (i * 137) % 1700,
                                                area.Left + 50 + (i * 71) % 800, nullptr);
        feld->Width = 300 + (i * 31) % 300;
        feld->Height = 250 + (i * 17) % 250;
        feld->FormArt = static_cast<quint8>(i % FormArtCount);
        feld->Ecken = 5 + i % 4;
        feld->FuellungArt = i % 4 == 0 ? fkSchraffur : fkBlend;
        feld->FuellungBlend.BlendType = kinds[i % 5];
        feld->RahmenDicke = i % 2 == 0 ? 5 : 10;
        feld->RahmenStil = static_cast<quint8>(i % 5 == 0 ? 1 + i % 4 : 0);  // every fifth dashed
        feld->SchriftInfo.Effekt = static_cast<quint8>(i % 3 == 1 ? seSchattiert : seKeine);
        feld->SetText(QStringLiteral("Titel %1\n\rUntertitel").arg(i));
        if (i % 3 == 0) {
            feld->SetDrehung(150 + i * 10);
        }
        felder.Add(std::move(feld));
    }
}

void BM_RepaintShapes(benchmark::State& state)
{
    BuildSheet();
    QImage screen = SheetScreen();
    double totalMs = 0;
    for (auto _ : state) {
        totalMs += PaintSheetMs(screen);
    }
    state.counters["ms_per_repaint"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RepaintShapes)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

const TBenchStage stage(nullptr, [] { ResetDocumentState(); });
