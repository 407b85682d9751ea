// Filling a whole 256 x 198 mm sheet at 96 dpi, as the page view repaints a
// cover: each of the 25 blend kinds, and a hatch. The page view repaints
// within one screen frame only when every kind takes well under 5 ms.

#include "lib/gui/BlendFill.h"
#include "bench/BenchMain.h"
#include "lib/gui/HatchFill.h"
#include "lib/gui/MyGraphics.h"
#include "platform/vcl/Canvas.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// The sheet in tenths of a millimetre, mapped as the page view maps it.
constexpr int kSheetWidth = 2560;
constexpr int kSheetHeight = 1980;
constexpr int kPixelsWide = 968;
constexpr int kPixelsHigh = 748;

class TSheet {
public:
    TSheet() : FImage(kPixelsWide, kPixelsHigh, QImage::Format_ARGB32_Premultiplied), FCanvas(&FImage)
    {
        FImage.fill(Qt::white);
        FCanvas.SetMapMode(MM_ANISOTROPIC);
        FCanvas.SetWindowExt(kSheetWidth, kSheetHeight);
        FCanvas.SetViewportExt(kPixelsWide, kPixelsHigh);
        FCanvas.SetUnitsPerInch(254, 254);
        FGraphics = TMyGraphics::CreateForCanvas(FCanvas, false, false);
    }

    TMyGraphics& Graphics() { return *FGraphics; }

private:
    QImage FImage;
    TCanvas FCanvas;
    std::unique_ptr<TMyGraphics> FGraphics;
};

void BM_BlendFill(benchmark::State& state)
{
    TSheet sheet;
    TBlendInfo info;
    info.Colour1 = 0x0080FF;
    info.Alpha1 = 255;
    info.Colour2 = 0xFF4000;
    info.Alpha2 = 200;
    info.BlendType = static_cast<TBlendFillType>(state.range(0));
    for (auto _ : state) {
        BlendFillRect(sheet.Graphics(), TRect{0, 0, kSheetWidth, kSheetHeight}, info);
    }
    state.SetLabel(BlendFillNames[state.range(0)].toStdString());
}
// Process time counts Qt's helper threads as well: on one core (taskset)
// it is what a repaint waits for.
BENCHMARK(BM_BlendFill)
    ->DenseRange(0, kBlendFillTypeCount - 1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_HatchFill(benchmark::State& state)
{
    TSheet sheet;
    const THatchInfo info{static_cast<int>(state.range(0)), 0x0000FF, 255, 0xFFFFFF, 128};
    for (auto _ : state) {
        HatchFillRect(sheet.Graphics(), TGPRectF{0, 0, kSheetWidth, kSheetHeight}, info);
    }
}
BENCHMARK(BM_HatchFill)->Arg(5)->Arg(52)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
