// Printing one full sheet: the default 256 x 198 mm sheet with a background
// and 50 fields (40 area fields of mixed fills and borders, every fifth one
// turned, and 10 text fields) printed through the printer class on one
// landscape A4 page, as the program prints it. It must take under 500 ms
// from the start of the document until the job is with the print queue, and
// the PDF the queue writes must stay under 5 MB.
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

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BuildSheet()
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

void BM_PrintSheet(benchmark::State& state)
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
    const TRect page(0, 0, printer.PaperWidth(), printer.PaperHeight());
    printer.SetOrientation(1);
    printer.UpdateDeviceInfo();
    BuildSheet();
    QString title;
    int job = 0;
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
BENCHMARK(BM_PrintSheet)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

const TBenchStage stage(nullptr, [] { ResetDocumentState(); });
