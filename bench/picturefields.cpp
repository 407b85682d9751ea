// Repainting a sheet at 100 % zoom with 5 picture fields, each holding a
// 2000 x 1500 pixel JPEG picture: two plain, one turned, one with a
// vignette, one with a transparent colour. After the first paint (which
// decodes nothing more: the pictures are decoded when they are set) the
// page view must repaint within a frame (16 ms) on one core; the process
// time per repaint (Qt's helper threads included) is printed.

#include "bench/BenchMain.h"
#include "lib/gui/MyGraphics.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/FeldBild.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

double ProcessMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

constexpr int kDpi = 96;

// A photograph-like picture: gradients and shapes, so that the JPEG is of a usual size.
std::unique_ptr<TBitmap> Photo(int seed)
{
    QImage image(2000, 1500, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 2000, 1500);
    gradient.setColorAt(0, QColor::fromHsv((seed * 70) % 360, 200, 230));
    gradient.setColorAt(1, QColor::fromHsv((seed * 70 + 150) % 360, 180, 90));
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv((seed * 31 + i * 17) % 360, 160, 200));
        painter.drawEllipse((i * 173) % 1900, (i * 97) % 1400, 80 + i * 5, 60 + i * 4);
    }
    painter.end();
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->FromQImage(image);
    return bitmap;
}

void BuildSheet()
{
    ResetMediaContext();
    ResetDocumentState();
    CreateDocument(nullptr);
    TLayoutCover& cover = GetLayoutCover();
    cover.Place(0, 0);
    TFelder& felder = *DocState().gFelder;
    for (int i = 0; i < 5; ++i) {
        TLayoutBereich* bereich = cover.Bereich(1 + i % 3);
        const TRect& area = bereich->GetRect();
        auto feld = std::make_unique<TFeldBild>(bereich, area.Top + 100 + i * 250, area.Left + 50, nullptr);
        feld->Width = 800;
        feld->Height = 600;
        feld->Bild->SetBitmap(*Photo(i));
        if (i == 2) {
            feld->SetDrehung(150);
        } else if (i == 3) {
            feld->Vignette = true;
        } else if (i == 4) {
            feld->Bild->Transparent = true;
            feld->Bild->UpdateBitmap();
        }
        felder.Add(std::move(feld));
    }
}

void BM_RepaintPictureFields(benchmark::State& state)
{
    BuildSheet();
    TLayoutCover& cover = GetLayoutCover();
    const TRect sheet = cover.GetBlattRect();
    QImage screen(sheet.Right * kDpi / 254 + 1, sheet.Bottom * kDpi / 254 + 1, QImage::Format_RGB32);
    const auto paint = [&] {
        screen.fill(Qt::white);
        TCanvas canvas(&screen);
        canvas.SetMapMode(MM_ANISOTROPIC);
        canvas.SetWindowExt(254, 254);
        canvas.SetViewportExt(kDpi, kDpi);
        const std::unique_ptr<TMyGraphics> made = TMyGraphics::CreateForCanvas(canvas, false, false);
        cover.Place(0, 0);
        cover.PaintBackgrounds(*made);
        DocState().gFelder->Paint(*made);
        canvas.ReleaseHandle();
    };
    paint();  // the first paint
    double totalMs = 0;
    for (auto _ : state) {
        const double start = ProcessMs();
        paint();
        benchmark::DoNotOptimize(screen.constBits());
        totalMs += ProcessMs() - start;
    }
    state.counters["ms_per_repaint"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RepaintPictureFields)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

const TBenchStage stage(nullptr, [] { ResetDocumentState(); });
