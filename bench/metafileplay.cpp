// Repainting a sheet at 100 % zoom with one graphic field of 180 x 120 mm
// holding a metafile of 5,000 records: a grid of rectangles, each in a
// brush of its own (made, selected and deleted again), as an enhanced and
// as a Windows metafile. The metafile is parsed when it is loaded; playing
// it with the repaint must stay within a frame (16 ms) on one core. The
// process time per repaint is printed with the records played.

#include "bench/BenchMain.h"
#include "bench/BenchSheet.h"
#include "model/FeldGrafik.h"
#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPGraphics.h"
#include "tests/common/TestMetafiles.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRecords = 5000;

// Width x Height units filled with cells of a rainbow until Records are reached.
template <class TMaker, int PerCell>
QByteArray Grid()
{
    TMaker maker(1800, 1200);
    if constexpr (requires { maker.NullPen(); }) {
        maker.NullPen();
    }
    for (int i = 0, records = 3; records + PerCell <= kRecords; ++i, records += PerCell) {
        const int x = (i % 40) * 45;
        const int y = (i / 40) * 45;
        maker.Brush(quint32((i * 37) % 256) | (quint32((i * 91) % 256) << 8) |
                    (quint32((i * 53) % 256) << 16));
        maker.Rect(x, y, x + 40, y + 40);
    }
    return maker.Finish();
}

template <class TMaker, int PerCell>
void BM_RepaintMetafile(benchmark::State& state)
{
    TLayoutCover& cover = NewSheet();
    TLayoutBereich* front = cover.GetVorderseite();
    const TRect& area = front->GetRect();
    auto feld = std::make_unique<TFeldGrafik>(front, area.Top + 100, area.Left + 50, nullptr);
    feld->Width = 1800;
    feld->Height = 1200;
    feld->Strecken = true;
    feld->Eingebettet = true;
    feld->Metafile.LoadFromBytes(Grid<TMaker, PerCell>());
    const int records = feld->Metafile.RecordCount();
    // Every record is one the player draws: none is skipped.
    TGPBitmap probe(180, 120);
    TGPGraphics graphics(probe);
    if (const TMetafilePlayResult played = feld->Metafile.Play(graphics, TGPRectF{0, 0, 180, 120});
        played.Skipped != 0) {
        state.SkipWithError("the player skipped records");
        return;
    }
    DocState().gFelder->Add(std::move(feld));
    QImage screen = SheetScreen();
    PaintSheetMs(screen);  // the first paint
    double totalMs = 0;
    for (auto _ : state) {
        totalMs += PaintSheetMs(screen);
    }
    state.counters["ms_per_repaint"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
    state.counters["records"] = records;
}
// Enhanced: white brush selected, old one deleted, new one made and selected, the rectangle.
BENCHMARK(BM_RepaintMetafile<TTestEmf, 5>)
    ->Name("BM_RepaintMetafile/Enhanced")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
// Windows: old brush deleted, new one made and selected, the rectangle.
BENCHMARK(BM_RepaintMetafile<TTestWmf, 4>)
    ->Name("BM_RepaintMetafile/Windows")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

const TBenchStage stage(nullptr, [] { ResetDocumentState(); });
