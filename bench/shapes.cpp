// Repainting a sheet at 100 % zoom with 50 shape fields: every kind of shape
// in turn, each with a two-line text, a third of them with a stored turn
// (which turns their text). The page view must repaint it within a frame
// (16 ms) on one core; the process time per repaint (Qt's helper threads
// included, time given to other programs not) is printed.

#include "bench/BenchMain.h"
#include "lib/gui/MyGraphics.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/FeldForm.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "platform/vcl/Canvas.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

// The CPU time of the whole process so far, in milliseconds.
double ProcessMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// 100 % zoom on a 96 dpi screen: 254 tenths of a millimetre are 96 pixels.
constexpr int kDpi = 96;

void BuildSheet()
{
    ResetMediaContext();
    ResetDocumentState();
    CreateDocument(nullptr);
    TLayoutCover& cover = GetLayoutCover();
    cover.Place(0, 0);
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
    TLayoutCover& cover = GetLayoutCover();
    const TRect sheet = cover.GetBlattRect();
    QImage screen(sheet.Right * kDpi / 254 + 1, sheet.Bottom * kDpi / 254 + 1, QImage::Format_RGB32);
    double totalMs = 0;
    for (auto _ : state) {
        const double start = ProcessMs();
        screen.fill(Qt::white);
        TCanvas canvas(&screen);
        canvas.SetMapMode(MM_ANISOTROPIC);
        canvas.SetWindowExt(254, 254);
        canvas.SetViewportExt(kDpi, kDpi);
        const std::unique_ptr<TMyGraphics> made = TMyGraphics::CreateForCanvas(canvas, false, false);
        TMyGraphics& graphics = *made;
        cover.Place(0, 0);
        cover.PaintBackgrounds(graphics);
        DocState().gFelder->Paint(graphics);
        canvas.ReleaseHandle();
        benchmark::DoNotOptimize(screen.constBits());
        totalMs += ProcessMs() - start;
    }
    state.counters["ms_per_repaint"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RepaintShapes)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

const TBenchStage stage(nullptr, [] { ResetDocumentState(); });
