#include "platform/gdiplus/GPPathGradientBrush.h"

#include "platform/gdiplus/GPGraphicsPath.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLutSize = 1024;
// Pixels of one band image.
constexpr qint64 kBandPixels = 1 << 21;
// Resolution of the colour images for vector output (PDF, printers that
// take vector data): smooth colours need no more.
constexpr double kVectorPixelsPerInch = 200;

QRgb LerpPremultiplied(ARGB from, ARGB to, double f)
{
    const auto mix = [f](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * f)); };
    return qPremultiply(qRgba(mix(qRed(from), qRed(to)), mix(qGreen(from), qGreen(to)),
                              mix(qBlue(from), qBlue(to)), mix(qAlpha(from), qAlpha(to))));
}

// Canonical direction of an edge, so that two triangles sharing it compute
// the same crossings.
struct TEdge {
    QPointF Top;
    QPointF Bottom;

    TEdge(const QPointF& a, const QPointF& b)
        : Top(a.y() < b.y() || (a.y() == b.y() && a.x() < b.x()) ? a : b),
          Bottom(a.y() < b.y() || (a.y() == b.y() && a.x() < b.x()) ? b : a)
    {
    }
    // Covers the rows whose centre lies in [Top.y, Bottom.y).
    bool Crosses(double y) const { return Top.y() <= y && y < Bottom.y(); }
    double X(double y) const
    {
        return Top.x() + (y - Top.y()) * (Bottom.x() - Top.x()) / (Bottom.y() - Top.y());
    }
};

// Rows of one band of the colour image, starting at raster point Origin.
struct TBand {
    QImage* Image;
    QPoint Origin;
};

// Writes the triangle of centre C and boundary edge A-B into the band: a
// pixel belongs to the triangle when its centre does, left and top edges
// included, so a fan of triangles covers every pixel once.
void RasterTriangle(const TBand& band, const QPointF& c, const QPointF& a, const QPointF& b,
                    const std::vector<QRgb>& lut)
{
    const double det = (a.y() - b.y()) * (c.x() - b.x()) + (b.x() - a.x()) * (c.y() - b.y());
    if (std::abs(det) < 1e-12) {
        return;
    }
    // t = 1 - (weight of C): 0 at the centre, 1 on the edge A-B.
    const auto ratio = [&](double x, double y) {
        return 1.0 - ((a.y() - b.y()) * (x - b.x()) + (b.x() - a.x()) * (y - b.y())) / det;
    };
    const double dtdx = -(a.y() - b.y()) / det;
    const TEdge edges[3] = {TEdge(c, a), TEdge(a, b), TEdge(b, c)};
    const double top = std::min({c.y(), a.y(), b.y()});
    const double bottom = std::max({c.y(), a.y(), b.y()});
    const int width = band.Image->width();
    const int firstRow = std::max(band.Origin.y(), static_cast<int>(std::ceil(top - 0.5)));
    const int endRow =
        std::min(band.Origin.y() + band.Image->height(), static_cast<int>(std::ceil(bottom - 0.5)));
    const double scale = kLutSize - 1;
    for (int row = firstRow; row < endRow; ++row) {
        const double y = row + 0.5;
        double xs[2];
        int found = 0;
        for (const TEdge& edge : edges) {
            if (found < 2 && edge.Crosses(y)) {
                xs[found++] = edge.X(y);
            }
        }
        if (found < 2) {
            continue;
        }
        const double left = std::min(xs[0], xs[1]);
        const double right = std::max(xs[0], xs[1]);
        const int firstCol = std::max(band.Origin.x(), static_cast<int>(std::ceil(left - 0.5)));
        const int endCol = std::min(band.Origin.x() + width, static_cast<int>(std::ceil(right - 0.5)));
        if (firstCol >= endCol) {
            continue;
        }
        auto* line = reinterpret_cast<QRgb*>(band.Image->scanLine(row - band.Origin.y())) - band.Origin.x();
        double t = ratio(firstCol + 0.5, y) * scale;
        const double step = dtdx * scale;
        for (int x = firstCol; x < endCol; ++x) {
            const int index = static_cast<int>(t + 0.5);
            line[x] = lut[std::clamp(index, 0, kLutSize - 1)];
            t += step;
        }
    }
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
    if (area.isEmpty()) {
        return;
    }
    const QPointF center = toRaster.map(FCenter);
    const std::vector<QRgb> lut = ColorTable();
    const int rowsPerBand =
        static_cast<int>(std::clamp<qint64>(kBandPixels / area.width(), 1, area.height()));
    QImage image(area.width(), rowsPerBand, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        SetStatus(OutOfMemory);
        return;
    }

    QPainter& painter = *target.Painter;
    painter.save();
    painter.setTransform(QTransform());
    for (int top = area.top(); top <= area.bottom(); top += rowsPerBand) {
        const int rows = std::min(rowsPerBand, area.bottom() + 1 - top);
        image.fill(Qt::transparent);
        const TBand band{&image, QPoint(area.left(), top)};
        for (const QPolygonF& polygon : polygons) {
            const int n = polygon.size();
            for (int i = 0; i < n; ++i) {
                RasterTriangle(band, center, polygon[i], polygon[(i + 1) % n], lut);
            }
        }
        QBrush brush(image);
        brush.setTransform(QTransform::fromTranslate(area.left(), top) * QTransform::fromScale(1 / k, 1 / k));
        if (rows == area.height()) {
            painter.fillPath(deviceShape, brush);
        } else {
            painter.save();
            const QRectF bandRect(area.left() / k, top / k, area.width() / k, rows / k);
            painter.setClipRect(bandRect, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
            painter.fillPath(deviceShape, brush);
            painter.restore();
        }
    }
    painter.restore();
}

std::optional<QBrush> TGPPathGradientBrush::ToQBrush(const TGPFillTarget&) const
{
    return std::nullopt;
}
