// Repainting a sheet at 100 % zoom that holds one data-bound table of 16
// rows and 6 columns over a medium of 16 recordings. Once the table has been
// measured, a repaint must take under 5 ms on one core; the process time
// per repaint is printed, and how often the table was measured.

#include "bench/BenchMain.h"
#include "lib/gui/MyGraphics.h"
#include "media/DataID.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "model/ZKX_FeldTabelle.h"
#include "platform/vcl/Canvas.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

// CLOCK_PROCESS_CPUTIME_ID counts the processor time of the whole process, every thread included,
// and leaves waiting out. Only the difference of two calls has a meaning.
double ProcessMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

constexpr int kDpi = 96;  // 100 % on a 96 dpi screen

// Title, length, genre, year, the rating and a symbol.
constexpr int kSpalten[] = {0xF201, 0xF206, 0xF304, 0xF306, 0xF232, 0xF212};

// Both states are reset first, so a further call starts from an empty document and does not add a
// second table to the first.
TZKX_FeldTabelle* BuildSheet()
{
    ResetMediaContext();
    ResetDocumentState();
    BuildDataIDList();
    CreateDocument(nullptr);
    TLayoutCover& cover = GetLayoutCover();
    cover.Place(0, 0);
    TAktMedium& medium = MediaContext().Medium;
    medium.gAufnCount = 16;
    for (int i = 0; i < 16; ++i) {
        TAufnInfo& aufnahme = medium.gAufnInfos[i];
        aufnahme.Titel = QStringLiteral("Folge %1: Der lange Weg nach Hause").arg(i + 1);
        aufnahme.Laenge = QStringLiteral("%1 Min.").arg(40 + i);
        aufnahme.Genre = QStringLiteral("Krimi");
        aufnahme.Jahr = QString::number(1990 + i);
        aufnahme.Wertung = i % 6;
        // Varied on purpose of the index alone: ratings run from 0 to 5, and the flag is set for
        // recordings 0, 3, 6, 9, 12 and 15.
        aufnahme.SW = i % 3 == 0;
    }
    TLayoutBereich* front = cover.GetVorderseite();
    const TRect& area = front->GetRect();
    auto feld = std::make_unique<TZKX_FeldTabelle>(front, area.Top + 100, area.Left + 50, nullptr);
    feld->Width = 1150;
    feld->Height = 1400;
    for (int c = 0; c < 6; ++c) {
        // A new table is expected to have its first column already, so five calls of AddColumn
        // make six columns.
        if (c > 0) {
            feld->AddColumn();
        }
        TZKX_TabSpalte& spalte = *feld->GetSpalte(c);
        spalte.SetDatenID(FindDataID(kSpalten[c]));
        spalte.Titel = QStringLiteral("Spalte %1").arg(c + 1);
        spalte.BreiteArt = c == 0 ? baRelativ : baAuto;
        spalte.BreiteRelativ = 0;
    }
    feld->KopfArt = fkBlend;
    // Taken before the move below, after which feld is empty and the document's list holds the
    // table.
    TZKX_FeldTabelle* table = feld.get();
    DocState().gFelder->Add(std::move(feld));
    return table;
}

void BM_RepaintTable(benchmark::State& state)
{
    TZKX_FeldTabelle* table = BuildSheet();
    TLayoutCover& cover = GetLayoutCover();
    const TRect sheet = cover.GetBlattRect();
    // 254 units are one inch and become 96 pixels: 2540 units give 960. The 1 added makes up for
    // the division rounding down.
    QImage screen(sheet.Right * kDpi / 254 + 1, sheet.Bottom * kDpi / 254 + 1, QImage::Format_RGB32);
    const auto repaint = [&] {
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
        benchmark::DoNotOptimize(screen.constBits());
    };
    // Done outside the loop, so its cost is not part of the average.
    repaint();  // the first paint measures
    double totalMs = 0;
    for (auto _ : state) {
        const double start = ProcessMs();
        repaint();
        totalMs += ProcessMs() - start;
    }
    // kAvgIterations divides the sum by the number of iterations.
    state.counters["ms_per_repaint"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
    // Read after the loop: a count that grows with the iterations shows that repaints measure
    // again.
    state.counters["measured"] = table->MessungCount();
}
BENCHMARK(BM_RepaintTable)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

const TBenchStage stage(nullptr, [] { ResetDocumentState(); });
