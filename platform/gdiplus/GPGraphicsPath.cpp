/*
 * Keeps a path as two parallel arrays, FPoints and FTypes: a type tells whether its point starts a
 * figure, ends a line or belongs to a Bezier, and a flag on a figure's last point closes it. The
 * arrays must stay equally long. FStartNew carries state from call to call: when set, the next
 * shape opens a figure, otherwise it is joined to the current one. Arcs become Beziers as they are
 * added. Widening, bounds and hit tests go through ToQPainterPath, which builds a Qt path from the
 * arrays and keeps it in FCache.
 */
#include "platform/gdiplus/GPGraphicsPath.h"

#include "platform/gdiplus/GPMatrix.h"
#include "platform/gdiplus/GPPen.h"
#include "platform/gdiplus/GPRectConversion.h"

#include <QPainterPathStroker>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

double Radians(double degrees)
{
    return degrees * kPi / 180.0;
}

// The parametric angle of the ellipse point seen under the angle A from
// the centre.
double ParametricAngle(double rx, double ry, double a)
{
    if (rx == 0 || ry == 0) {
        return a;  // a degenerate ellipse has no shape to follow
    }
    // With rx 2, ry 1 and a = 45 degrees this gives about 63.4 degrees, whose ellipse point
    // (0.894, 0.894) does lie on the diagonal. atan2 answers within -180 to 180 degrees, so 270
    // comes back as -90; AppendArc has to undo that wrap.
    return std::atan2(rx * std::sin(a), ry * std::cos(a));
}

// Cosine and sine, exact at the quarter turns, so that arcs meet the lines
// of rounded rectangles in the same points.
double Snapped(double value)
{
    // std::cos of a quarter turn yields about 6e-17 instead of 0, which would move the arc's end
    // slightly off the line it should meet.
    for (double exact : {-1.0, 0.0, 1.0}) {
        if (std::abs(value - exact) < 1e-12) {
            return exact;
        }
    }
    return value;
}

QPointF EllipsePoint(const QPointF& c, double rx, double ry, double phi)
{
    return QPointF(c.x() + rx * Snapped(std::cos(phi)), c.y() + ry * Snapped(std::sin(phi)));
}

}  // namespace

TGPGraphicsPath::TGPGraphicsPath(FillMode fillMode) : FFillMode(fillMode) {}

std::unique_ptr<TGPGraphicsPath> TGPGraphicsPath::Clone() const
{
    return std::make_unique<TGPGraphicsPath>(*this);
}

Status TGPGraphicsPath::Reset()
{
    // The fill mode goes back to alternate too, whatever mode the path was constructed with.
    FPoints.clear();
    FTypes.clear();
    FStartNew = true;
    FFillMode = FillModeAlternate;
    Changed();
    return SetStatus(Ok);
}

Status TGPGraphicsPath::SetFillMode(FillMode mode)
{
    FFillMode = mode;
    // The Qt path carries the fill rule, so a new mode alters the result of ToQPainterPath
    // although no point moved.
    Changed();
    return SetStatus(Ok);
}

Status TGPGraphicsPath::StartFigure()
{
    // Adds no point and leaves the previous figure open; only the next point is affected.
    FStartNew = true;
    return SetStatus(Ok);
}

void TGPGraphicsPath::CloseLast()
{
    // On an empty path there is nothing to flag, and the call only makes the next point a start.
    if (!FTypes.empty()) {
        FTypes.back() |= PathPointTypeCloseSubpath;
    }
    FStartNew = true;
    Changed();
}

Status TGPGraphicsPath::CloseFigure()
{
    CloseLast();
    return SetStatus(Ok);
}

Status TGPGraphicsPath::CloseAllFigures()
{
    for (std::size_t i = 0; i < FTypes.size(); ++i) {
        // A figure ends at the last point of the path or just before a start point.
        const bool lastOfFigure = i + 1 == FTypes.size() || FTypes[i + 1] == PathPointTypeStart;
        if (lastOfFigure) {
            FTypes[i] |= PathPointTypeCloseSubpath;
        }
    }
    FStartNew = true;
    Changed();
    return SetStatus(Ok);
}

void TGPGraphicsPath::BeginAt(const QPointF& p)
{
    if (!FStartNew && !FPoints.empty() && FPoints.back() == p) {
        return;  // already there: no line of length 0
    }
    FPoints.push_back(p);
    // The point is already pushed here, so a size of 1 means it is the first of the path, which
    // has to be a start even if FStartNew is false. Otherwise the type is a line from the current
    // point, which is how separate shapes get connected.
    FTypes.push_back(FStartNew || FPoints.size() == 1 ? PathPointTypeStart : PathPointTypeLine);
    FStartNew = false;
    Changed();
}

void TGPGraphicsPath::AppendBezier(const QPointF& c1, const QPointF& c2, const QPointF& end)
{
    // Three entries per curve; its beginning is the point already last in the arrays, so callers
    // run BeginAt or another curve first.
    for (const QPointF& p : {c1, c2, end}) {
        FPoints.push_back(p);
        FTypes.push_back(PathPointTypeBezier);
    }
    Changed();
}

Status TGPGraphicsPath::AddLine(float x1, float y1, float x2, float y2)
{
    BeginAt(QPointF(x1, y1));
    FPoints.push_back(QPointF(x2, y2));
    FTypes.push_back(PathPointTypeLine);
    return SetStatus(Ok);
}

Status TGPGraphicsPath::AddLines(std::span<const TGPPointF> points)
{
    // A single point is accepted: it opens or extends a figure without further lines.
    if (points.empty()) {
        return SetStatus(InvalidParameter);
    }
    BeginAt(points.front().ToQPointF());
    for (std::size_t i = 1; i < points.size(); ++i) {
        FPoints.push_back(points[i].ToQPointF());
        FTypes.push_back(PathPointTypeLine);
    }
    return SetStatus(Ok);
}

void TGPGraphicsPath::AppendArc(const QRectF& rect, float startAngle, float sweepAngle)
{
    const double rx = rect.width() / 2;
    const double ry = rect.height() / 2;
    const QPointF c = rect.center();
    const double start = ParametricAngle(rx, ry, Radians(startAngle));
    double delta;
    // The parametric angles of start and end coincide after a full turn, so it is set directly;
    // larger sweeps are cut to one turn.
    if (std::abs(sweepAngle) >= 360) {
        delta = sweepAngle > 0 ? 2 * kPi : -2 * kPi;
    } else {
        // Both angles are wrapped, so the difference may be off by a turn. On a circle, start 90
        // and sweep 180 give -90 - 90 = -180 degrees, and the loop lifts this to 180. The second
        // loop does the same for negative sweeps.
        delta = ParametricAngle(rx, ry, Radians(startAngle + sweepAngle)) - start;
        while (sweepAngle > 0 && delta < 0) {
            delta += 2 * kPi;
        }
        while (sweepAngle < 0 && delta > 0) {
            delta -= 2 * kPi;
        }
    }
    BeginAt(EllipsePoint(c, rx, ry, start));
    // At most a quarter turn per Bezier keeps the curve close to the ellipse: 100 degrees give two
    // pieces of 50. The 1e-9 keeps a quarter turn with a rounding error from becoming two pieces;
    // the minimum of 1 covers a sweep of 0.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (kPi / 2) - 1e-9)));
    const double step = delta / pieces;
    // The length of the control arms relative to the radii, about 0.5523 for a quarter turn. It
    // takes the sign of step, so the arms turn round by themselves for a negative sweep.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    double phi = start;
    for (int i = 0; i < pieces; ++i) {
        const double next = phi + step;
        const QPointF p0 = EllipsePoint(c, rx, ry, phi);
        const QPointF p3 = EllipsePoint(c, rx, ry, next);
        // The control points lie on the tangents at both ends: forwards from p0, backwards from
        // p3.
        const QPointF c1(p0.x() - k * rx * Snapped(std::sin(phi)), p0.y() + k * ry * Snapped(std::cos(phi)));
        const QPointF c2(p3.x() + k * rx * Snapped(std::sin(next)),
                         p3.y() - k * ry * Snapped(std::cos(next)));
        AppendBezier(c1, c2, p3);
        phi = next;
    }
}

Status TGPGraphicsPath::AddArc(const TGPRectF& rect, float startAngle, float sweepAngle)
{
    // Refused before the path is touched; a width or height of 0 is let through and handled as a
    // degenerate ellipse.
    if (rect.Width < 0 || rect.Height < 0) {
        return SetStatus(InvalidParameter);
    }
    AppendArc(rect.ToQRectF(), startAngle, sweepAngle);
    return SetStatus(Ok);
}

Status TGPGraphicsPath::AddBezier(const TGPPointF& p1, const TGPPointF& p2, const TGPPointF& p3,
                                  const TGPPointF& p4)
{
    BeginAt(p1.ToQPointF());
    AppendBezier(p2.ToQPointF(), p3.ToQPointF(), p4.ToQPointF());
    return SetStatus(Ok);
}

Status TGPGraphicsPath::AddBeziers(std::span<const TGPPointF> points)
{
    // One starting point plus three for each curve: 4, 7, 10 and so on. With 7 points, the one at
    // index 3 ends the first curve and begins the second.
    if (points.size() < 4 || (points.size() - 1) % 3 != 0) {
        return SetStatus(InvalidParameter);
    }
    BeginAt(points.front().ToQPointF());
    for (std::size_t i = 1; i + 2 < points.size(); i += 3) {
        AppendBezier(points[i].ToQPointF(), points[i + 1].ToQPointF(), points[i + 2].ToQPointF());
    }
    return SetStatus(Ok);
}

Status TGPGraphicsPath::AddRectangle(const TGPRectF& rect)
{
    FStartNew = true;
    const QRectF r = rect.ToQRectF();
    BeginAt(r.topLeft());
    for (const QPointF& p : {r.topRight(), QPointF(r.right(), r.bottom()), r.bottomLeft()}) {
        FPoints.push_back(p);
        FTypes.push_back(PathPointTypeLine);
    }
    // Only four points are stored; the left side comes from the close flag.
    CloseLast();
    return SetStatus(Ok);
}

Status TGPGraphicsPath::AddRectangles(std::span<const TGPRectF> rects)
{
    for (const TGPRectF& r : rects) {
        AddRectangle(r);
    }
    return SetStatus(Ok);
}

Status TGPGraphicsPath::AddEllipse(const TGPRectF& rect)
{
    FStartNew = true;
    // Starts and ends at the rightmost point, as four Beziers.
    AppendArc(rect.ToQRectF(), 0, 360);
    CloseLast();
    return SetStatus(Ok);
}

Status TGPGraphicsPath::AddPie(const TGPRectF& rect, float startAngle, float sweepAngle)
{
    FStartNew = true;
    BeginAt(rect.ToQRectF().center());
    // FStartNew is false after the centre, so the arc's own BeginAt adds the first radius as a
    // line; closing the figure adds the second.
    AppendArc(rect.ToQRectF(), startAngle, sweepAngle);
    CloseLast();
    return SetStatus(Ok);
}

Status TGPGraphicsPath::AddPolygon(std::span<const TGPPointF> points)
{
    if (points.size() < 2) {
        return SetStatus(InvalidParameter);
    }
    FStartNew = true;
    AddLines(points);
    CloseLast();
    return SetStatus(Ok);
}

Status TGPGraphicsPath::AddPath(const TGPGraphicsPath& path, bool connect)
{
    // Appending to the arrays being read would keep the loop's end moving away and could
    // reallocate them under it, so a path is added to itself from a copy.
    if (&path == this) {
        const TGPGraphicsPath copy(path);
        return AddPath(copy, connect);
    }
    if (!connect) {
        FStartNew = true;
    }
    for (std::size_t i = 0; i < path.FPoints.size(); ++i) {
        quint8 type = path.FTypes[i];
        // To connect, the first start point becomes a line from the current point, keeping its
        // close flag. This happens only while a figure is open here; later figures of the added
        // path keep their starts.
        if (i == 0 && connect && !FStartNew && !FPoints.empty()) {
            type = PathPointTypeLine | (type & PathPointTypeCloseSubpath);
        }
        FPoints.push_back(path.FPoints[i]);
        FTypes.push_back(type);
    }
    if (!path.FPoints.empty()) {
        // Continues as the added path would have: after a closed figure or a pending StartFigure
        // the next shape stands apart.
        FStartNew = path.FStartNew || (path.FTypes.back() & PathPointTypeCloseSubpath) != 0;
    }
    Changed();
    return SetStatus(Ok);
}

Status TGPGraphicsPath::AddQtPath(const QPainterPath& path, bool connect)
{
    // Qt's figures of glyphs and strokes are closed ones.
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            // Each later move closes the figure before it; connect matters only for the first one.
            if (i > 0) {
                CloseLast();
            } else if (!connect) {
                FStartNew = true;
            }
            BeginAt(e);
        } else if (e.isLineTo()) {
            FPoints.push_back(e);
            FTypes.push_back(PathPointTypeLine);
        } else if (e.isCurveTo()) {
            // Qt stores a cubic as three elements, the first control point followed by two data
            // elements, so two more are consumed.
            AppendBezier(e, path.elementAt(i + 1), path.elementAt(i + 2));
            i += 2;
        }
    }
    if (path.elementCount() > 0) {
        CloseLast();
    }
    Changed();
    return SetStatus(Ok);
}

Status TGPGraphicsPath::AddRectangleBounds(const TRect& r)
{
    // Right and Bottom are taken as width and height: (10, 10, 30, 20) gives a rectangle whose
    // right edge is at 40.
    return AddRectangle(TGPRect{r.Left, r.Top, r.Right, r.Bottom});
}

Status TGPGraphicsPath::AddRectangleRect(const TRect& r)
{
    return AddRectangleBounds(RectToBoundsRect(r));
}

Status TGPGraphicsPath::AddEllipseBounds(const TRect& r)
{
    return AddEllipse(static_cast<float>(r.Left), static_cast<float>(r.Top), static_cast<float>(r.Right),
                      static_cast<float>(r.Bottom));
}

Status TGPGraphicsPath::AddRoundRect(const TGPRectF& r, float rx, float ry)
{
    const float l = r.X;
    const float t = r.Y;
    const float rt = l + r.Width;
    const float b = t + r.Height;
    const float mid = (l + rt) / 2;
    // Runs from the middle of the bottom edge through the left side, top and right side back to
    // the middle. For a 100 by 40 rectangle at the origin with radii 10, the line goes from (50,
    // 40) to (10, 40), where the arc in the box (0, 20, 20, 20) begins at 90 degrees. No figure is
    // started or closed here, so an open one gets connected to it.
    AddLine(mid, b, l + rx, b);
    AddArc(l, b - 2 * ry, 2 * rx, 2 * ry, 90, 90);
    AddLine(l, b - ry, l, t + ry);
    AddArc(l, t, 2 * rx, 2 * ry, 180, 90);
    AddLine(l + rx, t, rt - rx, t);
    AddArc(rt - 2 * rx, t, 2 * rx, 2 * ry, 270, 90);
    AddLine(rt, t + ry, rt, b - ry);
    AddArc(rt - 2 * rx, b - 2 * ry, 2 * rx, 2 * ry, 0, 90);
    AddLine(rt - rx, b, mid, b);
    return SetStatus(Ok);
}

Status TGPGraphicsPath::AddRoundRectRect(const TRect& r, int rx, int ry)
{
    return AddRoundRect(RectToGPRectF(r), static_cast<float>(rx), static_cast<float>(ry));
}

Status TGPGraphicsPath::Transform(const TGPMatrix* matrix)
{
    if (matrix != nullptr) {
        for (QPointF& p : FPoints) {
            p = matrix->ToQTransform().map(p);
        }
        Changed();
    }
    return SetStatus(Ok);
}

Status TGPGraphicsPath::Flatten(const TGPMatrix* matrix, float flatness)
{
    const QTransform transform = matrix != nullptr ? matrix->ToQTransform() : QTransform();
    std::vector<QPointF> points;
    std::vector<quint8> types;
    std::size_t first = 0;
    while (first < FPoints.size()) {
        std::size_t last = first + 1;
        // The arrays are cut into figures at the start points, so each figure's close flag can be
        // carried over.
        while (last < FPoints.size() && FTypes[last] != PathPointTypeStart) {
            ++last;
        }
        // One figure, without its closing, flattened by Qt.
        QPainterPath figure;
        figure.moveTo(FPoints[first]);
        for (std::size_t i = first + 1; i < last; ++i) {
            if ((FTypes[i] & PathPointTypePathTypeMask) == PathPointTypeBezier && i + 2 < last) {
                figure.cubicTo(FPoints[i], FPoints[i + 1], FPoints[i + 2]);
                i += 2;
            } else {
                figure.lineTo(FPoints[i]);
            }
        }
        const bool closed = (FTypes[last - 1] & PathPointTypeCloseSubpath) != 0;
        const QList<QPolygonF> polygons = figure.toSubpathPolygons(transform);
        // Qt returns no polygon for a figure that is a single point; that point is kept, mapped,
        // so the figure survives and types is not empty when the flag is set below.
        const QPolygonF polygon =
            polygons.isEmpty() ? QPolygonF{transform.map(FPoints[first])} : polygons.front();
        for (int i = 0; i < polygon.size(); ++i) {
            points.push_back(polygon[i]);
            types.push_back(i == 0 ? PathPointTypeStart : PathPointTypeLine);
        }
        if (closed) {
            types.back() |= PathPointTypeCloseSubpath;
        }
        first = last;
    }
    // The results are gathered aside because the loop still reads the old arrays.
    FPoints = std::move(points);
    FTypes = std::move(types);
    Changed();
    return SetStatus(Ok);
}

Status TGPGraphicsPath::Widen(const TGPPen& pen, const TGPMatrix* matrix, float flatness)
{
    QPainterPathStroker stroker(pen.ToQPen(1.0));
    // The outline is taken from the current points, so this must come before they are cleared.
    QPainterPath outline = stroker.createStroke(ToQPainterPath()).simplified();
    if (matrix != nullptr) {
        // Mapped after stroking, so the matrix scales the pen's width along with the shape.
        outline = matrix->ToQTransform().map(outline);
    }
    FPoints.clear();
    FTypes.clear();
    AddQtPath(outline, false);
    FFillMode = FillModeWinding;
    return SetStatus(Ok);
}

Status TGPGraphicsPath::GetBounds(TGPRectF* bounds, const TGPMatrix* matrix, const TGPPen* pen) const
{
    if (bounds == nullptr) {
        return SetStatus(InvalidParameter);
    }
    QPainterPath path = ToQPainterPath();
    if (matrix != nullptr) {
        path = matrix->ToQTransform().map(path);
    }
    // The bounds of the curves themselves; control points lying outside them do not count.
    QRectF r = path.boundingRect();
    if (pen != nullptr) {
        // Added after the matrix, so the pen's width is not scaled by it.
        const double half = pen->GetWidth() / 2;
        r.adjust(-half, -half, half, half);
    }
    *bounds = TGPRectF::FromQRectF(r);
    return SetStatus(Ok);
}

Status TGPGraphicsPath::GetPathPoints(std::span<TGPPointF> points) const
{
    // A larger buffer is fine, and its entries past the path's points stay untouched; a smaller
    // one gets nothing written.
    if (points.size() < FPoints.size()) {
        return SetStatus(InsufficientBuffer);
    }
    for (std::size_t i = 0; i < FPoints.size(); ++i) {
        points[i] = TGPPointF{static_cast<float>(FPoints[i].x()), static_cast<float>(FPoints[i].y())};
    }
    return SetStatus(Ok);
}

Status TGPGraphicsPath::GetPathTypes(std::span<quint8> types) const
{
    if (types.size() < FTypes.size()) {
        return SetStatus(InsufficientBuffer);
    }
    std::copy(FTypes.begin(), FTypes.end(), types.begin());
    return SetStatus(Ok);
}

Status TGPGraphicsPath::GetLastPoint(TGPPointF* point) const
{
    // The last stored point, not where a closed figure returns to: after AddRectangle it is the
    // bottom left corner.
    if (point == nullptr || FPoints.empty()) {
        return SetStatus(InvalidParameter);
    }
    *point = TGPPointF{static_cast<float>(FPoints.back().x()), static_cast<float>(FPoints.back().y())};
    return SetStatus(Ok);
}

bool TGPGraphicsPath::IsVisible(float x, float y) const
{
    // The path's fill mode decides for overlapping figures, and open figures count as if closed.
    return ToQPainterPath().contains(QPointF(x, y));
}

bool TGPGraphicsPath::AllFiguresClosed() const
{
    for (std::size_t i = 0; i < FTypes.size(); ++i) {
        const bool lastOfFigure = i + 1 == FTypes.size() || FTypes[i + 1] == PathPointTypeStart;
        if (lastOfFigure && (FTypes[i] & PathPointTypeCloseSubpath) == 0) {
            return false;
        }
    }
    // A path without points answers false, although no open figure was found.
    return !FTypes.empty();
}

const QPainterPath& TGPGraphicsPath::ToQPainterPath() const
{
    // The reference returned is to the path's own FCache, so a caller that goes on editing the
    // path needs a copy.
    if (FCache) {
        return *FCache;
    }
    QPainterPath path;
    path.setFillRule(FFillMode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    for (std::size_t i = 0; i < FPoints.size(); ++i) {
        // The close flag shares the byte with the type and has to be masked off before comparing.
        const quint8 kind = FTypes[i] & PathPointTypePathTypeMask;
        if (kind == PathPointTypeStart) {
            path.moveTo(FPoints[i]);
        } else if (kind == PathPointTypeBezier && i + 2 < FPoints.size()) {
            path.cubicTo(FPoints[i], FPoints[i + 1], FPoints[i + 2]);
            i += 2;
        } else {
            path.lineTo(FPoints[i]);
        }
        // After a curve, i already stands on its end point, which is the one that carries the
        // flag.
        if ((FTypes[i] & PathPointTypeCloseSubpath) != 0) {
            path.closeSubpath();
        }
    }
    FCache = path;
    return *FCache;
}
