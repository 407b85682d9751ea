/*
 * Draws in layout units on an off-screen bitmap and stretches the result onto another canvas.
 * BeginDrawAt sets scale and origin, sizes and clears the bitmap and points FCanvas at its canvas;
 * the drawing calls convert their coordinates and pass them on; FinishTo copies the surface and
 * ends the drawing. FCanvas is also the state flag: while it is null, the pen, path and shape
 * calls do nothing.
 */
#include "lib/gui/ZorCanvas.h"

#include "platform/rtl/SysUtils.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kMaxBitmapWidth = 8191;

quint64 PhysicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 for a value it cannot tell. The budget is then so large that in practice
    // only the bitmap class's limits count.
    if (pages <= 0 || pageSize <= 0)
        return std::numeric_limits<quint64>::max();
    return quint64(pages) * quint64(pageSize);
}

}  // namespace

TZorCanvas::TZorCanvas(quint8 unitKind) : FMemoryBudget(PhysicalMemory() >> 3), FUnitKind(unitKind) {}

TZorCanvas::~TZorCanvas()
{
    EndDraw();
}

int TZorCanvas::UnitsToPixels(int v) const
{
    return static_cast<int>(Round(v * FPixelsPerUnit));
}

int TZorCanvas::PixelsToUnits(int p) const
{
    // The added half leans the result upwards, so this is no exact inverse of UnitsToPixels: at
    // 300 pixels per inch in tenths of a millimetre, 5 pixels are 4.23 units, and 4.73 rounds to
    // 5.
    return static_cast<int>(Round(p * FUnitsPerPixel + 0.5));
}

void TZorCanvas::RectToBand(const TRect& r, TRect& p) const
{
    p = TRect{XToBand(r.Left), YToBand(r.Top), XToBand(r.Right), YToBand(r.Bottom)};
}

void TZorCanvas::PointFromBand(TPoint& point) const
{
    // Undoes XToBand backwards: the band offset is added in pixels, the origin in units after the
    // conversion.
    point.X = PixelsToUnits(point.X + FBandOffsetX) + FOriginX;
    point.Y = PixelsToUnits(point.Y + FBandOffsetY) + FOriginY;
}

void TZorCanvas::RectFromBand(TRect& r) const
{
    TPoint topLeft{r.Left, r.Top};
    TPoint bottomRight{r.Right, r.Bottom};
    PointFromBand(topLeft);
    PointFromBand(bottomRight);
    r = TRect{topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
}

void TZorCanvas::BeginDraw(int width, int height, int resolution, TColor backColor)
{
    BeginDrawAt(0, 0, width, height, resolution, backColor);
}

void TZorCanvas::BeginDrawAt(int originX, int originY, int width, int height, int resolution,
                             TColor backColor)
{
    EndDraw();
    // A resolution below one pixel per inch would divide by zero.
    FResolution = std::max(resolution, 1);
    // An inch has 254 tenths or 2540 hundredths of a millimetre: at 300 pixels per inch, 1000
    // hundredths become 118 pixels. Another kind leaves the factors at their initial 1.
    if (FUnitKind == 0) {
        FPixelsPerUnit = 1;
        FUnitsPerPixel = 1;
    } else if (FUnitKind == 1) {
        FPixelsPerUnit = FResolution / 254.0;
        FUnitsPerPixel = 254.0 / FResolution;
    } else if (FUnitKind == 2) {
        FPixelsPerUnit = FResolution / 2540.0;
        FUnitsPerPixel = 2540.0 / FResolution;
    }
    FPixelsPerPoint = FResolution / 72.0;
    FAreaWidth = width;
    FAreaHeight = height;
    // Needs the scale set above, and LayoutBitmap below needs these pixel sizes.
    FAreaWidthPixels = UnitsToPixels(width);
    FAreaHeightPixels = UnitsToPixels(height);
    LayoutBitmap();
    FOriginX = originX;
    FOriginY = originY;
    FBandOffsetX = 0;
    FBandOffsetY = 0;

    FBitmap.SetPixelFormat(pf24bit);
    FBitmap.SetSize(FBitmapWidth, FBitmapHeight);
    FCanvas = &FBitmap.Canvas();
    FCanvas->Brush() = TBrush{backColor == clNone ? clWhite : backColor, TBrushStyle::bsSolid};
    FCanvas->FillRect(TRect{0, 0, FBitmapWidth, FBitmapHeight});
}

void TZorCanvas::LayoutBitmap()
{
    // Halving shrinks the surface, not the scale: an area 10000 pixels wide gets a bitmap 5000
    // wide. Negative sizes count as 0.
    FBitmapWidth = std::max(FAreaWidthPixels, 0);
    FBitmapHeight = std::max(FAreaHeightPixels, 0);
    while (FBitmapWidth > kMaxBitmapWidth) FBitmapWidth /= 2;
    // The bitmap class's own limits count as part of the budget.
    const auto tooLarge = [this] {
        // 64-bit factors, because width times height can pass the int range; the 3 below is the
        // bytes of a 24-bit pixel.
        const quint64 pixels = quint64(FBitmapWidth) * quint64(FBitmapHeight);
        return pixels * 3 > FMemoryBudget || pixels > quint64(TBitmap::MaxPixels) ||
               FBitmapHeight > TBitmap::MaxDimension;
    };
    while (FBitmapHeight > 0 && tooLarge()) FBitmapHeight /= 2;
}

void TZorCanvas::FinishTo(TCanvas& canvas, const TRect& r)
{
    if (Drawing()) {
        FCanvas->ReleaseHandle();
        canvas.SetStretchBltMode(HALFTONE);
        // The copy mode is put back afterwards. The stretch mode is not saved: the canvas is left
        // with COLORONCOLOR whatever it had before.
        const TCopyMode mode = canvas.CopyMode();
        canvas.SetCopyMode(cmSrcCopy);
        canvas.StretchDraw(r, FBitmap.ToQImage());
        canvas.SetCopyMode(mode);
        canvas.SetStretchBltMode(COLORONCOLOR);
    }
    EndDraw();
}

void TZorCanvas::EndDraw()
{
    // Lets BeginDrawAt, FinishTo and the destructor call this with no drawing under way.
    if (!Drawing())
        return;
    FCanvas->ReleaseHandle();
    FCanvas = nullptr;
    // Gives up the pixels, while FBitmapWidth and FBitmapHeight keep the last layout.
    FBitmap.SetSize(0, 0);
}

int TZorCanvas::DrawText(const QString& text, TRect& r, unsigned format)
{
    TRect pixels;
    RectToBand(r, pixels);
    int height = 0;
    if (Drawing())
        height = PixelsToUnits(FCanvas->DrawText(text, pixels, format));
    RectFromBand(pixels);
    r = pixels;
    return height;
}

void TZorCanvas::SetFontSize(int size)
{
    if (!Drawing())
        return;
    FCanvas->Font().SetSize(size);
    // Set after the size, so the height for this drawing's resolution is the one that stays. 10
    // points at 300 pixels per inch are 41.67, so -42; negative means character height in the
    // Windows font convention.
    FCanvas->Font().SetHeight(-static_cast<int>(Round(std::abs(size * FPixelsPerPoint))));
}

void TZorCanvas::SetGeometricPen(int width, TColor color, TPenStyle style)
{
    if (Drawing())
        SetGeometricPenDC(*FCanvas, UnitsToPixels(width), color, style);
}

void TZorCanvas::BeginPath()
{
    if (Drawing())
        FCanvas->BeginPath();
}

void TZorCanvas::EndPath()
{
    if (Drawing())
        FCanvas->EndPath();
}

void TZorCanvas::StrokePath()
{
    if (Drawing())
        FCanvas->StrokePath();
}

void TZorCanvas::MoveTo(int x, int y)
{
    // Positions are absolute layout units: with origin 500, x = 700 in hundredths at 300 pixels
    // per inch lands on pixel 24.
    if (Drawing())
        FCanvas->MoveTo(XToBand(x), YToBand(y));
}

void TZorCanvas::Rectangle(const TRect& r)
{
    if (!Drawing())
        return;
    TRect p;
    RectToBand(r, p);
    FCanvas->Rectangle(p);
}

void SetGeometricPenDC(TCanvas& canvas, int width, TColor color, TPenStyle style)
{
    // Replaces the whole pen, so the old drawing mode is carried over explicitly.
    canvas.Pen() = TPen{color, width, style, canvas.Pen().Mode};
}

void CanvasPolylineTo(TCanvas& canvas, std::span<const TPoint> points)
{
    canvas.PolylineTo(points);
}
