#pragma once

// What the repaint benchmarks share: the process time, a fresh sheet, and
// one paint of the sheet at 100 % zoom as the page view does it.

#include "lib/gui/MyGraphics.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"
#include "platform/vcl/Canvas.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

// 100 % zoom on a 96 dpi screen: 254 tenths of a millimetre are 96 pixels.
constexpr int kDpi = 96;

// The CPU time of the whole process so far, in milliseconds.
inline double ProcessMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// A new document with the default sheet, placed at the origin.
inline TLayoutCover& NewSheet()
{
    ResetMediaContext();
    ResetDocumentState();
    CreateDocument(nullptr);
    TLayoutCover& cover = GetLayoutCover();
    cover.Place(0, 0);
    return cover;
}

// A screen image as large as the current sheet at 100 %.
inline QImage SheetScreen()
{
    const TRect sheet = GetLayoutCover().GetBlattRect();
    return QImage(sheet.Right * kDpi / 254 + 1, sheet.Bottom * kDpi / 254 + 1, QImage::Format_RGB32);
}

// Paints the current sheet into Screen: the backgrounds, the head and foot
// areas when KopfFuss, then the fields. The process time it took.
inline double PaintSheetMs(QImage& screen, bool kopfFuss = false)
{
    TLayoutCover& cover = GetLayoutCover();
    const double start = ProcessMs();
    screen.fill(Qt::white);
    TCanvas canvas(&screen);
    canvas.SetMapMode(MM_ANISOTROPIC);
    canvas.SetWindowExt(254, 254);
    canvas.SetViewportExt(kDpi, kDpi);
    const std::unique_ptr<TMyGraphics> made = TMyGraphics::CreateForCanvas(canvas, false, false);
    cover.Place(0, 0);
    cover.PaintBackgrounds(*made);
    if (kopfFuss) {
        cover.PaintKopfFussBereich(*made);
    }
    DocState().gFelder->Paint(*made);
    canvas.ReleaseHandle();
    benchmark::DoNotOptimize(screen.constBits());
    return ProcessMs() - start;
}
