#include "platform/gdiplus/GPPathGradientBrush.h"

#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/TriangleRaster.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLutSize = 1024;
// Resolution of the colour images for vector output (PDF, printers that
// take vector data): smooth colours need no more.
constexpr double kVectorPixelsPerInch = 200;

QRgb LerpPremultiplied(ARGB from, ARGB to, double f)
{
    const auto mix = [f](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * f)); };
    return qPremultiply(qRgba(mix(qRed(from), qRed(to)), mix(qGreen(from), qGreen(to)),
                              mix(qBlue(from), qBlue(to)), mix(qAlpha(from), qAlpha(to))));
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
    boundary.addPolygon(polygon);
    InitBoundary(boundary);
}

void TGPPathGradientBrush::InitBoundary(const QPainterPath& boundary)
{
    FBoundary = boundary;
    const QList<QPolygonF> polygons = boundary.toSubpathPolygons();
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
    if (factors.size() != positions.size() || factors.size() < 2 || positions.front() != 0.0f ||
        positions.back() != 1.0f) {
        return SetStatus(InvalidParameter);
    }
    FFactors.assign(factors.begin(), factors.end());
    FPositions.assign(positions.begin(), positions.end());
    return SetStatus(Ok);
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
        double factor = position;
        if (!FFactors.empty()) {
            const auto upper = std::upper_bound(FPositions.begin(), FPositions.end(), position);
            const std::size_t hi = std::min<std::size_t>(upper - FPositions.begin(), FPositions.size() - 1);
            const std::size_t lo = hi == 0 ? 0 : hi - 1;
            const double span = FPositions[hi] - FPositions[lo];
            const double f = span > 0 ? (position - FPositions[lo]) / span : 0.0;
            factor = FFactors[lo] + (FFactors[hi] - FFactors[lo]) * f;
        }
        lut[i] = LerpPremultiplied(FSurroundColor, FCenterColor, factor);
    }
    return lut;
}

void TGPPathGradientBrush::Fill(const TGPFillTarget& target, const QPainterPath& shape) const
{
    // Raster space: device pixels, or fewer pixels for vector output.
    const double inch = std::max(target.PixelsPerInchX, target.PixelsPerInchY);
    const double k = target.Raster || inch <= kVectorPixelsPerInch ? 1.0 : kVectorPixelsPerInch / inch;
    const QTransform toRaster = target.WorldToDevice * QTransform::fromScale(k, k);
    const QList<QPolygonF> polygons = FBoundary.toSubpathPolygons(toRaster);
    const QPainterPath deviceShape = target.WorldToDevice.map(shape);
    QRectF bounds;
    for (const QPolygonF& polygon : polygons) {
        bounds |= polygon.boundingRect();
    }
    const QRectF visible = deviceShape.boundingRect() & QRectF(target.DeviceBounds);
    const QRect area = (bounds & QTransform::fromScale(k, k).mapRect(visible)).toAlignedRect();
    const QPointF center = toRaster.map(FCenter);
    const std::vector<QRgb> colors = ColorTable();
    const bool painted =
        PaintRasterBands(*target.Painter, area, k, deviceShape, [&](const TRasterBand& band) {
            for (const QPolygonF& polygon : polygons) {
                const int n = polygon.size();
                for (int i = 0; i < n; ++i) {
                    RasterTriangle(band, center, polygon[i], polygon[(i + 1) % n], colors);
                }
            }
        });
    if (!painted) {
        SetStatus(OutOfMemory);
    }
}

std::optional<QBrush> TGPPathGradientBrush::ToQBrush(const TGPFillTarget&) const
{
    return std::nullopt;
}
