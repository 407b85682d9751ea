// Printing one full sheet: the default 256 x 198 mm sheet with a background
// and 50 fields (40 area fields of mixed fills and borders, every fifth one
// turned, and 10 text fields) printed through the printer class on one
// landscape A4 page, as the program prints it. It must take under 500 ms
// from the start of the document until the job is with the print queue, and
// the PDF the queue writes must stay under 5 MB.
//
// BM_PrintCover prints the same sheet with five of its area fields filled
// with JPEG pictures of 2000 x 1500 pixels: under 250 ms until the job is
// with the queue, and the process's peak memory (peak_MB, from getrusage)
// under 100 MB; run it alone for that figure:
//   tools/cups-test-queue.sh ./build/bin/bench_printsheet --benchmark_filter=PrintCover
//
// It needs a CUPS queue that writes PDF files:
//   tools/cups-test-queue.sh ./build/bin/bench_printsheet

#include "bench/BenchMain.h"
#include "lib/widgets/Printer.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/FeldFlaeche.h"
#include "model/FeldText.h"
#include "model/Felder.h"
#include "model/LayoutBereich.h"
#include "model/LayoutCover.h"
#include "shell/SheetPrint.h"
#include "tests/common/TestPrinterQueue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// A photo-like picture: soft colour gradients under fine detail.
std::unique_ptr<TBitmap> PhotoOf(int seed)
{
    QImage image(2000, 1500, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = ((x * 7 + y * 13 + seed * 31) * 2654435761u >> 24) & 31;
            row[x] =
                qRgb((x / 8 + seed * 50 + grain) & 255, (y / 6 + grain) & 255, ((x + y) / 14 + grain) & 255);
        }
    }
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->FromQImage(image);
    return bitmap;
}

// The sheet of 50 fields; with Pictures every tenth area field, five in
// all, shows a JPEG picture of 2000 x 1500 pixels.
void BuildSheet(bool pictures = false)
{
    ResetMediaContext();
    ResetDocumentState();
    CreateDocument(nullptr);
    TLayoutCover& cover = *DocState().gLayoutCover;
    cover.Place(0, 0);
    cover.Bereich(bkBlatt)->FillKind = fkBlend;
    TFelder& felder = *DocState().gFelder;
    const TBlendFillType kinds[] = {bfVert, bfHorz, bfCircular, bfRectM, bfElliptic, bfDiagTL, bfConic};
    for (int i = 0; i < 50; ++i) {
        TLayoutBereich* bereich = cover.Bereich(1 + i % 3);
        const TRect& area = bereich->GetRect();
        const int y = area.Top + 100 + (i * 137) % 1600;
        const int x = area.Left + 50 + (i * 71) % 700;
        if (i % 5 == 4) {
            auto feld = std::make_unique<TFeldText>(bereich, y, x, nullptr);
            feld->Text = QStringLiteral("Feld %1: Die Reise zum Mittelpunkt der Erde").arg(i);
            feld->SetWidth(400);
            feld->SetHeight(150);
            felder.Add(std::move(feld));
            continue;
        }
        auto feld = std::make_unique<TFeldFlaeche>(bereich, y, x, nullptr);
        if (pictures && i % 10 == 7) {
            feld->Width = 800;
            feld->Height = 600;
            feld->FuellungArt = fkBild;
            feld->Bild->SetBitmap(*PhotoOf(i));
            felder.Add(std::move(feld));
            continue;
        }
        feld->Width = 250 + (i * 31) % 300;
        feld->Height = 200 + (i * 17) % 250;
        feld->FuellungArt = static_cast<quint8>(i % 3 == 0 ? fkSchraffur : fkBlend);
        feld->FuellungBlend.Colour1 = clNavy;
        feld->FuellungBlend.Colour2 = clYellow;
        feld->FuellungBlend.BlendType = kinds[i % 7];
        feld->FuellungSchraffur.Style = i % 54;
        feld->RahmenArt = static_cast<quint8>(i % 4 == 0 ? fkBlend : fkKeine);
        feld->RahmenBreite = 30;
        if (i % 5 == 0) {
            feld->SetDrehung(150 + i * 10);
        }
        felder.Add(std::move(feld));
    }
}

// Prints the sheet built by Build as the program does, and tells the time
// until each job is with the queue and the size of the last PDF.
void PrintRuns(benchmark::State& state, const std::function<void()>& build)
{
    const QString queue = TestPrinterQueue::Name();
    TPrinter& printer = *Printer();
    const int index = printer.PrinterList().indexOf(queue);
    if (queue.isEmpty() || index < 0) {
        state.SkipWithError("no PDF queue: run it through tools/cups-test-queue.sh");
        return;
    }
    printer.SelectPrinter(index);
    printer.SetUnits(2);
    printer.SetCopies(1);
    printer.SetOrientation(0);
    printer.UpdateDeviceInfo();
    const TRect page{0, 0, printer.PaperWidth(), printer.PaperHeight()};
    printer.SetOrientation(1);
    printer.UpdateDeviceInfo();
    build();
    QString title;
    static int job = 0;  // job titles never repeat within the run
    double totalMs = 0;
    for (auto _ : state) {
        title = QStringLiteral("bench_printsheet_%1_%2").arg(QCoreApplication::applicationPid()).arg(++job);
        printer.SetJobTitle(title);
        QElapsedTimer clock;
        clock.start();
        PrintSheetDocument(printer, page, false);
        totalMs += clock.nsecsElapsed() / 1e6;
        DocState().gLayoutCover->Place(0, 0);
    }
    state.counters["ms_per_sheet"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
    const QString pdf = TestPrinterQueue::WaitForPdf(title);
    if (pdf.isEmpty()) {
        state.SkipWithError("the queue wrote no PDF");
        return;
    }
    state.counters["pdf_MB"] = QFileInfo(pdf).size() / 1e6;
}

void BM_PrintSheet(benchmark::State& state)
{
    PrintRuns(state, [] { BuildSheet(); });
}
BENCHMARK(BM_PrintSheet)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PrintCover(benchmark::State& state)
{
    PrintRuns(state, [] { BuildSheet(true); });
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = usage.ru_maxrss / 1024.0;
}
BENCHMARK(BM_PrintCover)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

const TBenchStage stage(nullptr, [] { ResetDocumentState(); });
