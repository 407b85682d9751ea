/*
 * Computes plain integer geometry and hands it on to GDI+ or Qt. SegmentPolygon is the common
 * source of the segment shapes: AddSegmentShape puts its points into a path unchanged, while
 * SegmentRegion maps them to device pixels first. Nothing is kept between calls; HmmToScreenPixels
 * reads the screen resolution from the shared field resources.
 */
#include "model/DrawRoutines.h"

#include "lib/gui/Basics.h"
#include "model/FeldResources.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/GPSolidBrush.h"
#include "platform/vcl/Canvas.h"

#include <QPolygon>

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Font.h"

#include <algorithm>
#include <cmath>

// The side that limits the fit keeps its length and the other follows from the ratio. Bounds {0,
// 0, 100, 100} with a source of 200 x 100 have the ratio 2, so h becomes 50 and the result is {0,
// 25, 100, 75}.
TRect FitAspectRect(const TRect& bounds, const TRect& source)
{
    const int sw = source.Right - source.Left;
    const int sh = source.Bottom - source.Top;
    int w = bounds.Right - bounds.Left;
    int h = bounds.Bottom - bounds.Top;
    if (sw <= 0 || sh <= 0) {
        return bounds;
    }
    if (h == 0) {
        return bounds;  // no ratio of the bounds
    }
    const double a = static_cast<double>(sw) / sh;
    if (static_cast<double>(w) / h >= a) {
        w = static_cast<int>(Round(h * a));
    } else {
        h = static_cast<int>(Round(w / a));
    }
    const int left = (bounds.Left + bounds.Right - w) / 2;
    const int top = (bounds.Top + bounds.Bottom - h) / 2;
    return TRect{left, top, left + w, top + h};
}

int GetAngleQuarter(int a)
{
    if (a > 45 && a <= 135) {
        return 1;
    }
    if ((a > 135 && a <= 225) || (a >= -180 && a < -135)) {
        return 2;
    }
    if ((a > 225 && a <= 315) || (a >= -135 && a < -45)) {
        return 3;
    }
    return 0;
}

TSize HmmToScreenPixels(const TSize& size)
{
    // An inch has 2540 units of 0.01 mm, so 2540 at 96 pixels per inch gives 96.
    const TFeldResources& resources = FeldResources();
    return TSize{MulDiv(size.cx, resources.ScreenPixelsPerInchX, 2540),
                 MulDiv(size.cy, resources.ScreenPixelsPerInchY, 2540)};
}

std::vector<TPoint> SegmentPolygon(TSegmentShape shape, const TRect& r)
{
    const int L = r.Left;
    const int T = r.Top;
    const int R = r.Right;
    const int B = r.Bottom;
    const int mx = (L + R) / 2;
    const int my = (T + B) / 2;
    const int h = (B - T) / 2;
    const int w = (R - L) / 2;
    const int H = B - T;
    const int W = R - L;
    switch (shape) {
        case TSegmentShape::Diamond:
            return {{mx, T}, {R, my}, {mx, B}, {L, my}};
        case TSegmentShape::HexagonFlat:
            // The slanted ends are half the height deep. The clamp to mx keeps the top corners
            // from crossing when the rectangle is narrower than high; the shape then shrinks to a
            // diamond.
            return {{L, my}, {std::min(L + h, mx), T}, {std::max(R - h, mx), T},
                    {R, my}, {std::max(R - h, mx), B}, {std::min(L + h, mx), B}};
        case TSegmentShape::HexagonPointed:
            return {{mx, T}, {R, std::min(T + w, my)}, {R, std::max(B - w, my)},
                    {mx, B}, {L, std::max(B - w, my)}, {L, std::min(T + w, my)}};
        case TSegmentShape::SlantRight:
            // The slants lean by the full height (or width) and so reach outside the rectangle:
            // {0, 0, 100, 40} gets a top edge from 40 to 140 over a bottom edge from 0 to 100.
            return {{L + H, T}, {R + H, T}, {R, B}, {L, B}};
        case TSegmentShape::SlantLeft:
            return {{L, T}, {R, T}, {R + H, B}, {L + H, B}};
        case TSegmentShape::SlantDown:
            return {{L, T}, {R, T + W}, {R, B + W}, {L, B}};
        case TSegmentShape::SlantUp:
            return {{L, T + W}, {R, T}, {R, B}, {L, B + W}};
    }
    return {};
}

void FillPathWithPen(TGPGraphics& graphics, const TGPGraphicsPath& path, ARGB color, const TGPPen* pen)
{
    // Filled before the outline, or the brush would cover the inner half of the pen's line.
    graphics.FillPath(TGPSolidBrush(color), path);
    if (pen) {
        graphics.DrawPath(*pen, path);
    }
}

void AddSegmentShape(TGPGraphicsPath& path, TSegmentShape shape, const TRect& r)
{
    std::vector<TGPPointF> points;
    for (const TPoint& p : SegmentPolygon(shape, r)) {
        points.push_back(TGPPointF{static_cast<float>(p.X), static_cast<float>(p.Y)});
    }
    path.AddPolygon(points);
}

QRegion RectRegion(const TRect& r)
{
    return QRegion(NormalizeRect(r).ToQRect());
}

QRegion EllipseRegion(const TCanvas& canvas, const TRect& r)
{
    return QRegion(canvas.LPtoDP(r).ToQRect(), QRegion::Ellipse);
}

QRegion SegmentRegion(const TCanvas& canvas, TSegmentShape shape, const TRect& r)
{
    QPolygon polygon;
    for (const TPoint& p : SegmentPolygon(shape, r)) {
        // Each corner is mapped by itself, so the region follows the canvas's mapping.
        const TPoint device = canvas.LPtoDP(p);
        polygon << QPoint(device.X, device.Y);
    }
    return QRegion(polygon, Qt::OddEvenFill);
}
