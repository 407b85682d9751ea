#pragma once

// A GDI+ path: figures of lines and cubic Bezier curves, kept as GDI+ keeps
// them (points with point types), so that callers see the points and types
// that GDI+ would give. Adding lines, arcs or curves to an open figure joins
// them to its last point; rectangles, ellipses, pies and polygons are closed
// figures of their own.

#include "platform/gdiplus/GPStatus.h"
#include "platform/gdiplus/GdiPlusTypes.h"
#include "platform/rtl/Types.h"

#include <QPainterPath>

#include <memory>
#include <optional>
#include <span>
#include <vector>

class TGPFontFamily;
class TGPMatrix;
class TGPPen;
class TGPStringFormat;
class TStringLayoutCache;

enum PathPointType {
    PathPointTypeStart = 0,
    PathPointTypeLine = 1,
    PathPointTypeBezier = 3,
    PathPointTypePathTypeMask = 7,
    PathPointTypeCloseSubpath = 0x80
};

class TGPGraphicsPath : public TGPStatus {
public:
    explicit TGPGraphicsPath(FillMode fillMode = FillModeAlternate);
    std::unique_ptr<TGPGraphicsPath> Clone() const;

    Status Reset();
    Status SetFillMode(FillMode mode);
    FillMode GetFillMode() const { return FFillMode; }
    Status StartFigure();
    Status CloseFigure();
    Status CloseAllFigures();

    Status AddLine(float x1, float y1, float x2, float y2);
    Status AddLine(const TGPPointF& a, const TGPPointF& b) { return AddLine(a.X, a.Y, b.X, b.Y); }
    Status AddLines(std::span<const TGPPointF> points);
    // Angles in degrees, 0 at three o'clock, clockwise; measured as seen from
    // the centre of the ellipse.
    Status AddArc(const TGPRectF& rect, float startAngle, float sweepAngle);
    Status AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle)
    {
        return AddArc(TGPRectF{x, y, width, height}, startAngle, sweepAngle);
    }
    Status AddBezier(const TGPPointF& p1, const TGPPointF& p2, const TGPPointF& p3, const TGPPointF& p4);
    Status AddBeziers(std::span<const TGPPointF> points);
    Status AddRectangle(const TGPRectF& rect);
    Status AddRectangle(const TGPRect& rect) { return AddRectangle(TGPRectF::FromQRectF(rect.ToQRectF())); }
    Status AddRectangles(std::span<const TGPRectF> rects);
    Status AddEllipse(const TGPRectF& rect);
    Status AddEllipse(float x, float y, float width, float height)
    {
        return AddEllipse(TGPRectF{x, y, width, height});
    }
    Status AddPie(const TGPRectF& rect, float startAngle, float sweepAngle);
    Status AddPolygon(std::span<const TGPPointF> points);
    Status AddPath(const TGPGraphicsPath& path, bool connect);
    // The figures of a Qt path (glyph outlines, strokes), each a new figure
    // unless Connect joins the first to an open figure.
    Status AddQtPath(const QPainterPath& path, bool connect);
    // Glyph outlines of Text laid out as DrawString lays it out; EmSize in
    // world units. With Layouts, the layout is taken from there.
    Status AddString(const QString& text, const TGPFontFamily& family, int style, float emSize,
                     const TGPRectF& layoutRect, const TGPStringFormat* format,
                     TStringLayoutCache* layouts = nullptr);
    Status AddString(const QString& text, const TGPFontFamily& family, int style, float emSize,
                     const TGPPointF& origin, const TGPStringFormat* format);

    // The library's overloads on class-library rectangles.
    Status AddRectangleBounds(const TRect& r);
    Status AddRectangleRect(const TRect& r);
    Status AddEllipseBounds(const TRect& r);
    // Rounded rectangle as nine pieces from the middle of the bottom edge,
    // clockwise, left open.
    Status AddRoundRect(const TGPRectF& r, float rx, float ry);
    Status AddRoundRectRect(const TRect& r, int rx, int ry);

    Status Transform(const TGPMatrix* matrix);
    Status Flatten(const TGPMatrix* matrix = nullptr, float flatness = 0.25f);
    // The path becomes the outline of what Pen would paint along it.
    Status Widen(const TGPPen& pen, const TGPMatrix* matrix = nullptr, float flatness = 0.25f);

    Status GetBounds(TGPRectF* bounds, const TGPMatrix* matrix = nullptr, const TGPPen* pen = nullptr) const;
    int GetPointCount() const { return static_cast<int>(FPoints.size()); }
    Status GetPathPoints(std::span<TGPPointF> points) const;
    Status GetPathTypes(std::span<quint8> types) const;
    Status GetLastPoint(TGPPointF* point) const;
    bool IsVisible(float x, float y) const;
    // Every figure is closed (an inset pen then draws inside them).
    bool AllFiguresClosed() const;

    // The path as Qt draws it, with the fill rule of the fill mode.
    const QPainterPath& ToQPainterPath() const;

private:
    // The point that begins new content: a start point, or a line from the
    // open figure's last point.
    void BeginAt(const QPointF& p);
    void AppendBezier(const QPointF& c1, const QPointF& c2, const QPointF& end);
    void AppendArc(const QRectF& rect, float startAngle, float sweepAngle);
    void CloseLast();
    void Changed() { FCache.reset(); }

    std::vector<QPointF> FPoints;
    std::vector<quint8> FTypes;
    FillMode FFillMode;
    bool FStartNew = true;
    mutable std::optional<QPainterPath> FCache;
};
