// Saving and reopening a layout of 200 fields (area fields, text fields of
// every source, groups) with 10 embedded pictures of 640 x 480 pixels, and
// taking one undo snapshot of it. The goals: under 50 ms each way for the
// file, under 5 ms for the snapshot (its pictures are already in the undo
// store, as for every snapshot after the first).
//
// BM_OpenOverOpen opens a layout of 1,000, 4,000 and 8,000 fields without
// pictures over an open layout of the same size: 8,000 fields under 100 ms,
// and the time per field (us_per_field) within 1.5 times at every size.

#include "model/LayoutFile.h"
#include "bench/BenchMain.h"
#include "media/DataID.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/FeldFlaeche.h"
#include "model/FeldGruppe.h"
#include "model/FeldText.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "model/UndoStack.h"
#include "platform/stream/FileStream.h"
#include "platform/vcl/Bitmap.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Draws 16-pixel tiles whose hue grows with x + y and starts at seed * 40, wrapped at 360: seed 10
// begins at 400 % 360 = 40.
std::unique_ptr<TBitmap> PictureOf(int seed)
{
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < image.height(); y += 16) {
        for (int x = 0; x < image.width(); x += 16) {
            painter.fillRect(x, y, 16, 16, QColor::fromHsv((x + y + seed * 40) % 360, 200, 220));
        }
    }
    // The painter is still in scope here, so painting is ended by hand before the image is handed
    // on.
    painter.end();
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->FromQImage(image);
    return bitmap;
}

// Everything about the field follows from i, so equal numbers give equal fields and runs stay
// comparable. Even numbers become text fields, odd ones area fields. The position wraps within the
// section: i = 13 gives 1781 % 1700 = 81 for y and 923 % 800 = 123 for x, before the fixed
// margins.
std::unique_ptr<TFeldBasis> MakeFeld(int i, TLayoutBereich* bereich)
{
    const TRect& area = bereich->GetRect();
    const int y = area.Top + 100 + (i * 137) % 1700;
    const int x = area.Left + 50 + (i * 71) % 800;
    if (i % 2 == 0) {
        auto text = std::make_unique<TFeldText>(bereich, y, x, nullptr);
        // With i even this is 0 or 2: i = 4 gives 0, i = 6 gives 2. It has to be set before the
        // data ID below, which is chosen by it.
        text->QuellenArt = static_cast<quint8>(i % 4);
        text->SetText(QStringLiteral("Text-Feld Nummer %1 mit Umlauten: äöü").arg(i));
        text->SetDatenID(FindDataID(text->QuellenArt == qaAufnInfo ? 0xF201 : 0xF104));
        text->SchriftInfo.Effekt = static_cast<quint8>(i % 5);
        text->Width = 400;
        text->Height = 150;
        return text;
    }
    auto flaeche = std::make_unique<TFeldFlaeche>(bereich, y, x, nullptr);
    flaeche->Width = 300;
    flaeche->Height = 200;
    flaeche->RahmenArt = static_cast<quint8>(i % 3 == 0 ? fkBlend : fkKeine);
    return flaeche;
}

// The library may call a benchmark function several times while it settles the iteration count, so
// media, document and undo state are reset here and each call measures the same layout.
void BuildLayout()
{
    ResetMediaContext();
    BuildDataIDList();
    ResetDocumentState();
    ResetUndoState();
    CreateDocument(nullptr);
    TLayoutCover& cover = GetLayoutCover();
    cover.Place(0, 0);
    TFelder& felder = *DocState().gFelder;
    // Counts on through both loops, so MakeFeld gets 0 to 169: 80 numbers for group members, 90
    // for plain top-level fields.
    int made = 0;
    // 20 groups of 4 members: 100 fields in all.
    for (int g = 0; g < 20; ++g) {
        TLayoutBereich* bereich = cover.Bereich(1 + g % 3);
        std::vector<TFeldBasis*> members;
        for (int m = 0; m < 4; ++m) {
            std::unique_ptr<TFeldBasis> feld = MakeFeld(made++, bereich);
            // Taken before the move below, which leaves feld empty. The pointers in members own
            // nothing.
            members.push_back(feld.get());
            felder.Add(std::move(feld));
        }
        // The group is a field of its own in the list, which makes five entries for four members.
        felder.Add(TFeldGruppe::CreateFromList(members));
    }
    // 100 more top-level fields, 10 of them filled with pictures.
    for (int i = 0; i < 100; ++i) {
        TLayoutBereich* bereich = cover.Bereich(1 + i % 3);
        if (i % 10 == 0) {
            auto bild = std::make_unique<TFeldFlaeche>(bereich, bereich->GetRect().Top + 300,
                                                       bereich->GetRect().Left + 100, nullptr);
            bild->Width = 600;
            bild->Height = 450;
            bild->FuellungArt = fkBild;
            // The temporary bitmap is destroyed at the end of this statement.
            bild->Bild->SetBitmap(*PictureOf(i));
            felder.Add(std::move(bild));
        } else {
            felder.Add(MakeFeld(made++, bereich));
        }
    }
}

// Building the layout stays outside the timing. Each iteration covers creating the file, writing,
// flushing and destroying the stream.
void BM_SaveLayout(benchmark::State& state)
{
    BuildLayout();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Bench.kxl"));
    for (auto _ : state) {
        TFileStream stream(file, fmCreate);
        WriteLayout(stream);
        stream.Flush();
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(file).size());
}
BENCHMARK(BM_SaveLayout)->Unit(benchmark::kMillisecond);

// No reset between iterations: the first read meets the layout built here, each later one the
// document left by the read before it.
void BM_OpenLayout(benchmark::State& state)
{
    BuildLayout();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Bench.kxl"));
    {
        // The inner scope destroys the writing stream before the loop opens the same file for
        // reading.
        TFileStream stream(file, fmCreate);
        WriteLayout(stream);
    }
    for (auto _ : state) {
        TFileStream stream(file, fmOpenRead);
        if (!ReadLayout(stream)) {
            state.SkipWithError("refused");
        }
    }
    state.counters["fields"] = DocState().gFelder->Count();
}
BENCHMARK(BM_OpenLayout)->Unit(benchmark::kMillisecond);

// Top-level fields only, spread in turn over sections 1 to 3. Since i goes straight to MakeFeld,
// 1000 fields are 500 text and 500 area fields.
void BuildPlainLayout(int count)
{
    ResetMediaContext();
    BuildDataIDList();
    ResetDocumentState();
    ResetUndoState();
    CreateDocument(nullptr);
    TLayoutCover& cover = GetLayoutCover();
    cover.Place(0, 0);
    TFelder& felder = *DocState().gFelder;
    for (int i = 0; i < count; ++i) {
        felder.Add(MakeFeld(i, cover.Bereich(1 + i % 3)));
    }
}

// One untimed read comes before the loop, so that the first timed run too replaces a layout that
// came from a file rather than the one built in memory.
void BM_OpenOverOpen(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    BuildPlainLayout(count);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Bench.kxl"));
    {
        TFileStream stream(file, fmCreate);
        WriteLayout(stream);
    }
    {
        TFileStream stream(file, fmOpenRead);
        ReadLayout(stream);  // the open layout the runs open over
    }
    for (auto _ : state) {
        TFileStream stream(file, fmOpenRead);
        if (!ReadLayout(stream)) {
            state.SkipWithError("refused");
        }
    }
    // The rate flag multiplies count by the iterations and divides by the time; kInvert turns
    // fields per second into seconds per field. If opening 8000 fields takes 80 ms, the rate is
    // 100,000 per second and the counter 0.00001 s, or 10 µs.
    state.counters["us_per_field"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["fields"] = DocState().gFelder->Count();
}
BENCHMARK(BM_OpenOverOpen)->Arg(1000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_UndoSnapshot(benchmark::State& state)
{
    BuildLayout();
    PushUndoStep(QStringLiteral("erster Schritt"));  // puts the pictures into the store
    for (auto _ : state) {
        PushUndoStep(QStringLiteral("Änderung Text-Feld"));
        // Dropping the step again is left out of the timing. It keeps the undo history from
        // growing with the iterations, while the first step pushed above stays in place.
        state.PauseTiming();
        DropLastUndoStep();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMillisecond);

}  // namespace

// The last benchmark leaves its document and undo steps in global state, so they are reset here,
// while main's QApplication still exists. There is nothing to prepare: main skips the empty
// Before.
const TBenchStage stage(nullptr, [] {
    ResetUndoState();
    ResetDocumentState();
});
