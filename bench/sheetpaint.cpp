// Repainting a sheet at 100 % zoom: the default sheet with a background,
// 50 area fields of mixed fills and borders (every fifth one turned) and 5
// area fields filled with pictures. The page view must repaint it within a
// frame (16 ms) on one core; the process time per repaint (Qt's helper
// threads included, time given to other programs not) is printed.
//
// BM_RepaintFields does the same for sheets of 50, 200 and 1,000 mixed
// fields (text fields, area fields with blend and hatch fills, a fifth of
// them turned) and 5 pictures: 200 fields within 16 ms, 1,000 within 60 ms,
// and the time per field (us_per_field) must not grow with the count.

#include "bench/BenchMain.h"
#include "bench/BenchSheet.h"
#include "lib/gui/MusterRegistry.h"
#include "model/FeldFlaeche.h"
#include "model/FeldText.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<TBitmap> PictureOf(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < height; y += 16) {
        for (int x = 0; x < width; x += 16) {
            painter.fillRect(x, y, 16, 16, QColor::fromHsv((x + y + seed * 40) % 360, 200, 220));
        }
    }
    painter.end();
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->FromQImage(image);
    return bitmap;
}

void BuildSheet(const QString& patternFile)
{
    TLayoutCover& cover = NewSheet();
    cover.Bereich(bkBlatt)->FillKind = fkBlend;
    RegisterMuster(patternFile);
    TFelder& felder = *DocState().gFelder;
    const TBlendFillType kinds[] = {bfVert, bfHorz, bfCircular, bfRectM, bfElliptic, bfDiagTL, bfConic};
    for (int i = 0; i < 55; ++i) {
        TLayoutBereich* bereich = cover.Bereich(1 + i % 3);
        const TRect& area = bereich->GetRect();
        auto feld = std::make_unique<TFeldFlaeche>(bereich, area.Top + 100 + (i * 137) % 1700,
                                                   area.Left + 50 + (i * 71) % 800, nullptr);
        feld->Width = 250 + (i * 31) % 300;
        feld->Height = 200 + (i * 17) % 250;
        if (i < 50) {
            feld->FuellungArt = static_cast<quint8>(i % 3 == 0   ? fkSchraffur
                                                    : i % 7 == 0 ? fkMuster
                                                                 : fkBlend);
            feld->FuellungBlend.BlendType = kinds[i % 7];
            feld->FuellungSchraffur.Style = i % 54;
            feld->SetFuellungMuster(QStringLiteral("Bench"));
            feld->RahmenArt = static_cast<quint8>(i % 4 == 0 ? fkBlend : i % 4 == 1 ? fkSchraffur : fkKeine);
            feld->RahmenBreite = 30;
            if (i % 5 == 0) {
                feld->SetDrehung(150 + i * 10);
                feld->MitDrehen = i % 10 == 0;
            }
        } else {
            feld->FuellungArt = fkBild;
            feld->Bild->BildFormat = static_cast<quint8>(i % 5);
            feld->Bild->SetBitmap(*PictureOf(320, 240, i));
        }
        felder.Add(std::move(feld));
    }
}

// Count fields: every third a text field, the others area fields with
// blend and hatch fills and borders, every fifth field turned, then 5
// picture fields.
void BuildMixedSheet(int count)
{
    TLayoutCover& cover = NewSheet();
    cover.Bereich(bkBlatt)->FillKind = fkBlend;
    TFelder& felder = *DocState().gFelder;
    const TBlendFillType kinds[] = {bfVert, bfHorz, bfCircular, bfRectM, bfElliptic, bfDiagTL, bfConic};
    for (int i = 0; i < count + 5; ++i) {
        TLayoutBereich* bereich = cover.Bereich(1 + i % 3);
        const TRect& area = bereich->GetRect();
        const int y = area.Top + 100 + (i * 137) % 1700;
        const int x = area.Left + 50 + (i * 71) % 800;
        if (i >= count) {
            auto feld = std::make_unique<TFeldFlaeche>(bereich, y, x, nullptr);
            feld->Width = 400;
            feld->Height = 300;
            feld->FuellungArt = fkBild;
            feld->Bild->BildFormat = static_cast<quint8>(i % 5);
            feld->Bild->SetBitmap(*PictureOf(320, 240, i));
            felder.Add(std::move(feld));
        } else if (i % 3 == 0) {
            auto feld = std::make_unique<TFeldText>(bereich, y, x, nullptr);
            feld->Text = QStringLiteral("Feld %1: Die Reise zum Mittelpunkt der Erde").arg(i);
            feld->SetWidth(400);
            feld->SetHeight(150);
            feld->SchriftInfo.Effekt = static_cast<quint8>(i % 2 == 0 ? 0 : 1);
            if (i % 5 == 0) {
                feld->SetDrehung(150 + i * 10);
            }
            felder.Add(std::move(feld));
        } else {
            auto feld = std::make_unique<TFeldFlaeche>(bereich, y, x, nullptr);
            feld->Width = 150 + (i * 31) % 200;
            feld->Height = 120 + (i * 17) % 150;
            feld->FuellungArt = static_cast<quint8>(i % 3 == 1 ? fkSchraffur : fkBlend);
            feld->FuellungBlend.BlendType = kinds[i % 7];
            feld->FuellungSchraffur.Style = i % 54;
            feld->RahmenArt = static_cast<quint8>(i % 4 == 0 ? fkBlend : i % 4 == 1 ? fkSchraffur : fkKeine);
            feld->RahmenBreite = 30;
            if (i % 5 == 0) {
                feld->SetDrehung(150 + i * 10);
                feld->MitDrehen = i % 10 == 0;
            }
            felder.Add(std::move(feld));
        }
    }
}

// The sheet painted once, as the page view shows it (its time as
// ms_first_paint), then repainted; the process time of all repaints.
double RepaintMs(benchmark::State& state)
{
    QImage screen = SheetScreen();
    state.counters["ms_first_paint"] = PaintSheetMs(screen, true);
    double totalMs = 0;
    for (auto _ : state) {
        totalMs += PaintSheetMs(screen, true);
    }
    return totalMs;
}

void BM_RepaintSheet(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString patternFile = folder.filePath(QStringLiteral("Bench.bmp"));
    PictureOf(32, 32, 7)->SaveToFile(patternFile);
    BuildSheet(patternFile);
    const double totalMs = RepaintMs(state);
    state.counters["ms_per_repaint"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RepaintSheet)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_RepaintFields(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    BuildMixedSheet(count);
    const double totalMs = RepaintMs(state);
    state.counters["ms_per_repaint"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
    state.counters["us_per_field"] =
        benchmark::Counter(totalMs * 1000 / count, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RepaintFields)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

const TBenchStage stage(nullptr, [] { ResetDocumentState(); });
