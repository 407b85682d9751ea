/*
 * Paints a colour run from a centre point to a path's boundary as a fan of triangles, one for each
 * edge of the flattened boundary. The constructors keep the boundary in world units and derive the
 * default centre from it; the setters only store values. Fill does the work: it maps boundary and
 * centre to raster space, then draws the triangles band by band, looking colours up in a table
 * made from the colours, focus scales and blend. Boundary, centre and painted area must all be in
 * that raster space, while the shape to be filled stays in device pixels.
 */
#include "platform/gdiplus/GPPathGradientBrush.h"

#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/TriangleRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// ColorTable divides by one less than this, so it must stay above 1.
constexpr int kLutSize = 1024;
// Resolution of the colour images for vector output (PDF, printers that
// take vector data): smooth colours need no more.
constexpr double kVectorPixelsPerInch = 200;

// How far (raster pixels) the flattened boundary may run inside a curve.
constexpr double kFlatness = 1.0;

// The figures of Path on the raster, curves cut into chords no further than
// kFlatness from them; Curved tells whether there were curves.
QList<QPolygonF> FlattenBoundary(const QPainterPath& path, const QTransform& toRaster, bool& curved)
{
    QList<QPolygonF> polygons;
    curved = false;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // Mapped before the curves are cut, so that kFlatness counts raster pixels whatever the
        // zoom.
        const QPointF p = toRaster.map(QPointF(e));
        // The empty test makes sure that a polygon exists before back() is used below.
        if (e.isMoveTo() || polygons.isEmpty()) {
            polygons.append(QPolygonF{p});
        } else if (e.isLineTo()) {
            polygons.back().append(p);
        } else if (e.isCurveTo()) {
            curved = true;
            const QPointF p0 = polygons.back().back();
            const QPointF p1 = p;
            const QPointF p2 = toRaster.map(QPointF(path.elementAt(i + 1)));
            const QPointF p3 = toRaster.map(QPointF(path.elementAt(i + 2)));
            // A cubic takes three elements in a Qt path: the curve element with the first control
            // point, then two data elements. The loop itself steps over only the first.
            i += 2;
            // The chords of N pieces stay within 3/4 of the control polygon's
            // second difference over N squared.
            const QPointF d1 = p0 - 2 * p1 + p2;
            const QPointF d2 = p1 - 2 * p2 + p3;
            const double bend = std::max(std::hypot(d1.x(), d1.y()), std::hypot(d2.x(), d2.y()));
            // A bend of 48 pixels gives sqrt(0.75 * 48) = 6 pieces. A straight curve gives 0,
            // raised to 1 so that its end point is still added; the upper limit bounds the work
            // for huge zooms.
            const int pieces =
                std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75 * bend / kFlatness))), 1, 1000);
            for (int k = 1; k <= pieces; ++k) {
                const double t = static_cast<double>(k) / pieces;
                const double u = 1 - t;
                polygons.back().append(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 +
                                       t * t * t * p3);
            }
        }
    }
    // A figure closes on itself.
    for (QPolygonF& polygon : polygons) {
        // The users of these polygons wrap from the last point to the first, so a repeated start
        // point would add an edge of no length.
        if (polygon.size() > 1 && polygon.front() == polygon.back()) {
            polygon.removeLast();
        }
    }
    return polygons;
}

// The distance from the centre to the nearest edge line that does not run
// through the centre; nothing when every edge does.
std::optional<double> NearestEdge(const QList<QPolygonF>& polygons, const QPointF& center)
{
    double nearest = std::numeric_limits<double>::max();
    for (const QPolygonF& polygon : polygons) {
        for (int i = 0; i < polygon.size(); ++i) {
            const QPointF a = polygon[i];
            const QPointF b = polygon[(i + 1) % polygon.size()];
            const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
            // Twice the area of the triangle of centre and edge, over the edge's length, is the
            // distance to the edge's line. For centre (0, 0) and the edge from (3, -1) to (3, 5)
            // that is 18 / 6 = 3.
            const double distance = length > 0 ? std::abs((b.x() - a.x()) * (a.y() - center.y()) -
                                                          (a.x() - center.x()) * (b.y() - a.y())) /
                                                     length
                                               : 0;
            // An edge in line with the centre, as the straight sides of a pie whose centre is its
            // tip, spans no area. Counting its distance of 0 would make the reach in Fill
            // infinite.
            if (distance > 1e-6) {
                nearest = std::min(nearest, distance);
            }
        }
    }
    return nearest < std::numeric_limits<double>::max() ? std::optional(nearest) : std::nullopt;
}

QPointF Centroid(const QList<QPolygonF>& polygons)
{
    double area = 0;
    double cx = 0;
    double cy = 0;
    QPointF sum;
    int count = 0;
    for (const QPolygonF& polygon : polygons) {
        for (int i = 0; i < polygon.size(); ++i) {
            const QPointF& p = polygon[i];
            const QPointF& q = polygon[(i + 1) % polygon.size()];
            // The cross products add up to twice the signed area, so figures wound the opposite
            // way subtract, as holes do. The unit square gives area = 2 and cx = 3, hence 3 / (3 *
            // 2) = 0.5.
            const double cross = p.x() * q.y() - q.x() * p.y();
            area += cross;
            cx += (p.x() + q.x()) * cross;
            cy += (p.y() + q.y()) * cross;
            sum += p;
            ++count;
        }
    }
    if (std::abs(area) > 1e-9) {
        return QPointF(cx / (3 * area), cy / (3 * area));
    }
    // Without area, as for points on one line, the mean of the points stands in; without points,
    // the origin.
    return count > 0 ? sum / count : QPointF();
}

}  // namespace

TGPPathGradientBrush::TGPPathGradientBrush(const TGPGraphicsPath& path) : TGPBrush(BrushTypePathGradient)
{
    InitBoundary(path.ToQPainterPath());
}

TGPPathGradientBrush::TGPPathGradientBrush(std::span<const TGPPointF> points, WrapMode wrapMode)
    : TGPBrush(BrushTypePathGradient), FWrapMode(wrapMode)
{
    QPolygonF polygon;
    for (const TGPPointF& p : points) {
        polygon.append(p.ToQPointF());
    }
    QPainterPath boundary;
    // The polygon need not be closed: the closing edge comes from the wrap to the first point in
    // Centroid and Fill.
    boundary.addPolygon(polygon);
    InitBoundary(boundary);
}

void TGPPathGradientBrush::InitBoundary(const QPainterPath& boundary)
{
    FBoundary = boundary;
    const QList<QPolygonF> polygons = boundary.toSubpathPolygons();
    // Only a default, which SetCenterPoint replaces. These polygons serve for the centroid alone;
    // Fill flattens the boundary anew at the scale of its target.
    FCenter = Centroid(polygons);
    if (polygons.isEmpty()) {
        SetStatus(OutOfMemory);
    }
}

std::unique_ptr<TGPBrush> TGPPathGradientBrush::Clone() const
{
    return std::make_unique<TGPPathGradientBrush>(*this);
}

Status TGPPathGradientBrush::GetCenterColor(ARGB* color) const
{
    if (color == nullptr) {
        return SetStatus(InvalidParameter);
    }
    *color = FCenterColor;
    return SetStatus(Ok);
}

Status TGPPathGradientBrush::SetCenterColor(ARGB color)
{
    FCenterColor = color;
    return SetStatus(Ok);
}

Status TGPPathGradientBrush::SetSurroundColors(std::span<const ARGB> colors)
{
    if (colors.empty()) {
        return SetStatus(InvalidParameter);
    }
    // Differing colours are refused before anything is stored, so the former surround colour
    // stays.
    if (std::any_of(colors.begin(), colors.end(), [&](ARGB c) { return c != colors.front(); })) {
        return SetStatus(NotImplemented);
    }
    FSurroundColor = colors.front();
    return SetStatus(Ok);
}

Status TGPPathGradientBrush::GetSurroundColor(ARGB* color) const
{
    if (color == nullptr) {
        return SetStatus(InvalidParameter);
    }
    *color = FSurroundColor;
    return SetStatus(Ok);
}

Status TGPPathGradientBrush::SetCenterPoint(const TGPPointF& point)
{
    FCenter = point.ToQPointF();
    return SetStatus(Ok);
}

Status TGPPathGradientBrush::GetCenterPoint(TGPPointF* point) const
{
    if (point == nullptr) {
        return SetStatus(InvalidParameter);
    }
    *point = TGPPointF{static_cast<float>(FCenter.x()), static_cast<float>(FCenter.y())};
    return SetStatus(Ok);
}

Status TGPPathGradientBrush::SetFocusScales(float xScale, float yScale)
{
    // Kept as given, so that GetFocusScales returns them unchanged; ColorTable takes the mean and
    // limits it to 0..1.
    FFocusX = xScale;
    FFocusY = yScale;
    return SetStatus(Ok);
}

Status TGPPathGradientBrush::GetFocusScales(float* xScale, float* yScale) const
{
    if (xScale == nullptr || yScale == nullptr) {
        return SetStatus(InvalidParameter);
    }
    *xScale = FFocusX;
    *yScale = FFocusY;
    return SetStatus(Ok);
}

Status TGPPathGradientBrush::SetBlend(std::span<const float> factors, std::span<const float> positions)
{
    return SetStatus(FBlend.Set(factors, positions));
}

Status TGPPathGradientBrush::SetWrapMode(WrapMode mode)
{
    FWrapMode = mode;
    return SetStatus(Ok);
}

Status TGPPathGradientBrush::GetRectangle(TGPRectF* rect) const
{
    if (rect == nullptr) {
        return SetStatus(InvalidParameter);
    }
    *rect = TGPRectF::FromQRectF(FBoundary.boundingRect());
    return SetStatus(Ok);
}

std::vector<QRgb> TGPPathGradientBrush::ColorTable() const
{
    const double focus = std::clamp((FFocusX + FFocusY) / 2.0, 0.0, 1.0);
    std::vector<QRgb> lut(kLutSize);
    for (int i = 0; i < kLutSize; ++i) {
        const double t = static_cast<double>(i) / (kLutSize - 1);
        // Position from the boundary (0) to the inner path (1).
        const double position = t <= focus || focus >= 1.0 ? 1.0 : (1.0 - t) / (1.0 - focus);
        lut[i] = FBlend.PremultipliedAt(FSurroundColor, FCenterColor, position);
    }
    return lut;
}

Status TGPPathGradientBrush::SetSurroundBeyond(bool on)
{
    FSurroundBeyond = on;
    return SetStatus(Ok);
}

void TGPPathGradientBrush::Fill(const TGPFillTarget& target, const QPainterPath& shape) const
{
    // Raster space: device pixels, or fewer pixels for vector output.
    const double inch = std::max(target.PixelsPerInchX, target.PixelsPerInchY);
    // Vector output at 600 pixels per inch gives k = 200 / 600, a raster of a third of the device
    // pixels each way. Raster targets keep one to one.
    const double k = target.Raster || inch <= kVectorPixelsPerInch ? 1.0 : kVectorPixelsPerInch / inch;
    const QTransform toRaster = target.WorldToDevice * QTransform::fromScale(k, k);
    bool curved = false;
    const QList<QPolygonF> polygons = FlattenBoundary(FBoundary, toRaster, curved);
    const QPainterPath deviceShape = target.WorldToDevice.map(shape);
    QRectF bounds;
    for (const QPolygonF& polygon : polygons) {
        bounds |= polygon.boundingRect();
    }
    const QRectF visible =
        QTransform::fromScale(k, k).mapRect(deviceShape.boundingRect() & QRectF(target.DeviceBounds));
    // Without the surround colour beyond, nothing outside the boundary's box needs pixels.
    // Rounding outwards keeps the pixels that are only partly covered.
    const QRect area = (FSurroundBeyond ? visible : bounds & visible).toAlignedRect();
    const QPointF center = toRaster.map(FCenter);
    // The triangles reach over the curve the chords cut short: the most
    // the chords fall short, over the nearest edge's distance.
    const std::optional<double> nearest = curved ? NearestEdge(polygons, center) : std::nullopt;
    // A nearest edge 30 pixels away gives 1 + 1.5 / 30 = 1.05. Edges further off are pushed out by
    // more than 1.5 pixels, so the nearest one decides. Boundaries of straight lines need no
    // extension.
    const double reach = nearest ? 1.0 + (kFlatness + 0.5) / *nearest : 1.0;
    // Worked out only when a raster is, not when a kept one is laid.
    std::vector<QRgb> colors;
    const bool painted = PaintRasterBands(
        *target.Painter, area, k, deviceShape,
        [&](const TRasterBand& band) {
            if (colors.empty()) {
                colors = ColorTable();
            }
            for (const QPolygonF& polygon : polygons) {
                const int n = polygon.size();
                for (int i = 0; i < n; ++i) {
                    // The modulo makes the last triangle run back to the first point, which closes
                    // the fan.
                    RasterTriangle(band, center, polygon[i], polygon[(i + 1) % n], colors, reach);
                }
            }
        },
        FSurroundBeyond ? qPremultiply(FSurroundColor) : 0, target.Cache);
    if (!painted) {
        SetStatus(OutOfMemory);
    }
}

std::optional<QBrush> TGPPathGradientBrush::ToQBrush(const TGPFillTarget&) const
{
    // No QBrush is offered for any target; the gradient exists only as the raster that Fill
    // paints.
    return std::nullopt;
}
