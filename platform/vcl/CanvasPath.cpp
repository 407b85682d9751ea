// The canvas's path bracket and the drawing routines that continue from the
// pen position.

#include "platform/vcl/Canvas.h"

#include <QPainter>

#include <vector>

void TCanvas::PolylineTo(std::span<const TPoint> points)
{
    if (points.empty())
        return;
    if (FPathOpen) {
        // While recording, each point goes through LineTo, which extends the path and moves the
        // pen position itself.
        for (const TPoint& p : points) LineTo(p.X, p.Y);
        return;
    }
    std::vector<TPoint> all{FPenPos};
    all.insert(all.end(), points.begin(), points.end());
    Polyline(all);
    FPenPos = points.back();
}

void TCanvas::PolyBezierTo(std::span<const TPoint> points)
{
    // A trailing incomplete group is ignored: seven points draw two curves from the first six, and
    // fewer than three draw nothing.
    const size_t count = points.size() - points.size() % 3;
    if (count == 0)
        return;
    const bool recording = FPathOpen;
    // Outside a bracket the curve opens its own, which starts at the pen position, and strokes it
    // at the end.
    if (!recording)
        BeginPath();
    for (size_t i = 0; i < count; i += 3) {
        const TPoint c1 = LPtoDP(points[i]);
        const TPoint c2 = LPtoDP(points[i + 1]);
        const TPoint end = LPtoDP(points[i + 2]);
        FPath->cubicTo(c1.X + 0.5, c1.Y + 0.5, c2.X + 0.5, c2.Y + 0.5, end.X + 0.5, end.Y + 0.5);
    }
    FPenPos = points[count - 1];
    if (!recording) {
        EndPath();
        StrokePath();
    }
}

void TCanvas::BeginPath()
{
    // The half pixel puts the path on the pixel's centre, as the curve points are.
    const TPoint start = LPtoDP(FPenPos);
    FPath = QPainterPath(QPointF(start.X + 0.5, start.Y + 0.5));
    FPathOpen = true;
}

void TCanvas::EndPath()
{
    FPathOpen = false;
}

void TCanvas::StrokePath()
{
    if (!FPath || FPathOpen)
        return;
    // Taken out before BeginOp, so the path is discarded even when there is no painter.
    const QPainterPath path = *FPath;
    FPath.reset();
    QPainter* painter = BeginOp();
    if (painter == nullptr)
        return;
    ApplyRasterMode(*painter, FPen.Mode);
    if (ApplyPen(*painter))
        painter->strokePath(path, painter->pen());
}
