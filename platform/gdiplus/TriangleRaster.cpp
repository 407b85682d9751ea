#include "platform/gdiplus/TriangleRaster.h"

#include "platform/gdiplus/GPFillCache.h"
#include "platform/gdiplus/PixelRegion.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Pixels of one band image: small enough to stay in the processor's cache
// while every triangle is written into it.
constexpr qint64 kBandPixels = 1 << 16;
// The largest image filled into a shape at once.
constexpr qint64 kOneBandPixels = 1 << 22;

// An edge in one direction whatever the triangle, so that two triangles
// sharing it compute the same crossings.
struct TEdge {
    double TopX;
    double TopY;
    double BottomY;
    double Slope = 0;

    TEdge(const QPointF& a, const QPointF& b)
    {
        const bool aFirst = a.y() < b.y() || (a.y() == b.y() && a.x() < b.x());
        const QPointF& top = aFirst ? a : b;
        const QPointF& bottom = aFirst ? b : a;
        TopX = top.x();
        TopY = top.y();
        BottomY = bottom.y();
        if (BottomY > TopY) {
            Slope = (bottom.x() - top.x()) / (BottomY - TopY);
        }
    }
    // The rows whose centre lies in [TopY, BottomY).
    bool Crosses(double y) const { return TopY <= y && y < BottomY; }
    double X(double y) const { return TopX + (y - TopY) * Slope; }
};

// The heights the triangle P spans between the vertical lines at Left and
// Right: those of its corners between them and of its edges' crossings
// with them; nothing when it lies wholly beside them.
std::optional<std::pair<double, double>> RowsBetween(const QPointF (&p)[3], double left, double right)
{
    double top = std::numeric_limits<double>::max();
    double bottom = std::numeric_limits<double>::lowest();
    const auto take = [&](double y) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    for (int i = 0; i < 3; ++i) {
        const QPointF& u = p[i];
        const QPointF& v = p[(i + 1) % 3];
        if (u.x() >= left && u.x() <= right) {
            take(u.y());
        }
        for (const double x : {left, right}) {
            if ((u.x() - x) * (v.x() - x) < 0) {
                take(u.y() + (v.y() - u.y()) * (x - u.x()) / (v.x() - u.x()));
            }
        }
    }
    return top <= bottom ? std::optional(std::pair(top, bottom)) : std::nullopt;
}

}  // namespace

void WriteTableRun(QRgb* line, int count, qint64 t, qint64 dt, const std::vector<QRgb>& colors)
{
    const QRgb* table = colors.data();
    const int last = static_cast<int>(colors.size()) - 1;
    // The positions whose whole part is an index of the table.
    const qint64 top = (static_cast<qint64>(last) << 16) | 0xFFFF;
    const auto edge = [&](qint64 position) { return position < 0 ? table[0] : table[last]; };
    int done = 0;
    if (t < 0 || t > top) {
        // The run starts beyond one end of the table.
        qint64 outside = count;
        if (t < 0 && dt > 0) {
            outside = (-t + dt - 1) / dt;
        } else if (t > top && dt < 0) {
            outside = (t - top - dt - 1) / -dt;
        }
        done = static_cast<int>(std::min<qint64>(outside, count));
        std::fill(line, line + done, edge(t));
        t += dt * done;
    }
    // Inside the table until the run leaves it at one end.
    qint64 inside = count - done;
    if (dt > 0) {
        inside = std::min(inside, (top - t) / dt + 1);
    } else if (dt < 0) {
        inside = std::min(inside, t / -dt + 1);
    }
    QRgb* out = line + done;
    QRgb* const insideEnd = out + inside;
    for (; insideEnd - out >= 4; out += 4, t += 4 * dt) {
        out[0] = table[t >> 16];
        out[1] = table[(t + dt) >> 16];
        out[2] = table[(t + 2 * dt) >> 16];
        out[3] = table[(t + 3 * dt) >> 16];
    }
    for (; out < insideEnd; ++out, t += dt) {
        *out = table[t >> 16];
    }
    std::fill(out, line + count, edge(t));
}

void RasterTriangle(const TRasterBand& band, const QPointF& c, const QPointF& a, const QPointF& b,
                    const std::vector<QRgb>& colors, double reach)
{
    const double det = (a.y() - b.y()) * (c.x() - b.x()) + (b.x() - a.x()) * (c.y() - b.y());
    if (!(std::abs(det) >= 1e-12) || colors.empty()) {
        return;
    }
    const int last = static_cast<int>(colors.size()) - 1;
    // t = 1 - (weight of C) in table steps: a plane over the triangle.
    const double dtdx = -(a.y() - b.y()) / det * last;
    const double dtdy = -(b.x() - a.x()) / det * last;
    const double t0 = last - dtdx * b.x() - dtdy * b.y();

    // Corners from top to bottom: the long edge runs from the first to the
    // last, the short ones meet at the middle corner.
    QPointF p[3] = {c, c + (a - c) * reach, c + (b - c) * reach};
    std::sort(p, p + 3, [](const QPointF& u, const QPointF& v) {
        return u.y() < v.y() || (u.y() == v.y() && u.x() < v.x());
    });
    const TEdge longEdge(p[0], p[2]);
    const TEdge upper(p[0], p[1]);
    const TEdge lower(p[1], p[2]);
    const int left = band.Origin.x();
    const int right = left + band.Width;
    // Only the rows where the triangle reaches into the band's columns, and
    // a row more on either side.
    const std::optional<std::pair<double, double>> reached = RowsBetween(p, left, right);
    if (!reached) {
        return;
    }
    const int bandTop = band.Origin.y();
    const int firstRow = std::max({bandTop, FirstPixelAt(p[0].y()), FirstPixelAt(reached->first) - 1});
    const int middleRow = std::clamp(FirstPixelAt(p[1].y()), firstRow, bandTop + band.Height);
    const int endRow =
        std::min({bandTop + band.Height, FirstPixelAt(p[2].y()), FirstPixelAt(reached->second) + 1});
    const auto dt = static_cast<qint64>(dtdx * 65536.0);
    for (int row = firstRow; row < endRow; ++row) {
        const double y = row + 0.5;
        const double xa = longEdge.X(y);
        const double xb = row < middleRow ? upper.X(y) : lower.X(y);
        const int firstCol = std::max(left, FirstPixelAt(std::min(xa, xb)));
        const int endCol = std::min(right, FirstPixelAt(std::max(xa, xb)));
        if (firstCol >= endCol) {
            continue;
        }
        const int bandRow = row - bandTop;
        QRgb* line = reinterpret_cast<QRgb*>(band.Bits + qint64(bandRow) * band.Stride) - left;
        if (last == 0) {
            std::fill(line + firstCol, line + endCol, colors.front());
            continue;
        }
        // Fixed point with 16 bits of fraction; half a step for rounding.
        const auto t = static_cast<qint64>((t0 + dtdx * (firstCol + 0.5) + dtdy * y + 0.5) * 65536.0);
        WriteTableRun(line + firstCol, endCol - firstCol, t, dt, colors);
    }
}

void RasterPlane(const TRasterBand& band, double t0, double dtdx, double dtdy,
                 const std::vector<QRgb>& colors)
{
    const auto dt = static_cast<qint64>(dtdx * 65536.0);
    const double left = band.Origin.x() + 0.5;
    for (int row = 0; row < band.Height; ++row) {
        auto* line = reinterpret_cast<QRgb*>(band.Bits + qint64(row) * band.Stride);
        if (row > 0 && dtdy == 0) {
            // A gradient across the rows: every row the same.
            std::copy_n(reinterpret_cast<const QRgb*>(band.Bits + qint64(row - 1) * band.Stride), band.Width,
                        line);
            continue;
        }
        const double y = band.Origin.y() + row + 0.5;
        // Fixed point with 16 bits of fraction; half a step for rounding.
        const auto t = static_cast<qint64>((t0 + dtdx * left + dtdy * y + 0.5) * 65536.0);
        WriteTableRun(line, band.Width, t, dt, colors);
    }
}

namespace {

// The bands of Area, RowsPerBand rows each (the last one fewer), worked out
// into one image of whole bands: each band is filled with Background, then
// handed to Render, as it is when it is worked out alone.
QImage RenderBands(const QRect& area, int rowsPerBand, const std::function<void(const TRasterBand&)>& render,
                   std::optional<QRgb> background)
{
    const int bands = (area.height() + rowsPerBand - 1) / rowsPerBand;
    QImage image(area.width(), bands * rowsPerBand, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return image;
    }
    if (background) {
        image.fill(*background);
    }
    for (int top = area.top(); top <= area.bottom(); top += rowsPerBand) {
        const int rows = std::min(rowsPerBand, area.bottom() + 1 - top);
        render(TRasterBand{image.scanLine(top - area.top()), static_cast<int>(image.bytesPerLine()),
                           area.width(), rows, QPoint(area.left(), top)});
    }
    return image;
}

// The band of Image (whole bands) that begins at Row, without copying.
QImage BandOf(const QImage& image, int row, int rowsPerBand)
{
    return QImage(image.constScanLine(row), image.width(), rowsPerBand, image.bytesPerLine(), image.format());
}

}  // namespace

bool PaintRasterBands(QPainter& painter, const QRect& area, double scale,
                      const std::optional<QPainterPath>& shape,
                      const std::function<void(const TRasterBand&)>& render, std::optional<QRgb> background,
                      TGPFillCache* cache)
{
    if (area.isEmpty()) {
        return true;
    }
    const std::optional<QRectF> shapeRect = shape ? PathAsRect(*shape) : std::nullopt;
    // A shape that is no rectangle is filled through the painter; in one
    // band where that is not too large, as every further band needs a clip
    // of its own.
    const bool oneBand = shape && !shapeRect && qint64(area.width()) * area.height() <= kOneBandPixels;
    const int rowsPerBand =
        oneBand ? area.height()
                : static_cast<int>(std::clamp<qint64>(kBandPixels / area.width(), 1, area.height()));
    // Kept rasters only where they are laid pixel for pixel.
    if (scale != 1.0) {
        cache = nullptr;
    }
    QImage image;
    if (cache != nullptr) {
        const TRasterCall call{area, rowsPerBand, background};
        if (const QImage* kept = cache->Next(call)) {
            image = *kept;
        } else {
            image = RenderBands(area, rowsPerBand, render, background);
            cache->Keep(call, image);
        }
    } else {
        image = QImage(area.width(), rowsPerBand, QImage::Format_ARGB32_Premultiplied);
    }
    if (image.isNull()) {
        return false;
    }
    // Restoring a saved painter state would work out its clip again: the
    // transform is put back by hand.
    const QTransform previous = painter.transform();
    painter.setTransform(QTransform());
    for (int top = area.top(); top <= area.bottom(); top += rowsPerBand) {
        const int rows = std::min(rowsPerBand, area.bottom() + 1 - top);
        QImage bandImage;
        if (cache != nullptr) {
            bandImage = BandOf(image, top - area.top(), rowsPerBand);
        } else {
            if (background) {
                image.fill(*background);
            }
            render(TRasterBand{image.bits(), static_cast<int>(image.bytesPerLine()), area.width(), rows,
                               QPoint(area.left(), top)});
            bandImage = image;
        }
        // The band in device pixels.
        const QRectF target(area.left() / scale, top / scale, area.width() / scale, rows / scale);
        const QRectF source(0, 0, area.width(), rows);
        if (scale == 1.0 && (!shape || shapeRect)) {
            // Pixels whose centres lie in the shape: the image is laid in
            // unscaled, through the painter's clip as it stands.
            QRect pixels(area.left(), top, area.width(), rows);
            if (shapeRect) {
                pixels &= PixelsOf(*shapeRect);
            }
            for (int sliceTop = pixels.top(); sliceTop <= pixels.bottom(); sliceTop += kRasterBandRows) {
                const QRect slice(pixels.left(), sliceTop, pixels.width(),
                                  std::min(kRasterBandRows, pixels.bottom() + 1 - sliceTop));
                painter.drawImage(slice.topLeft(), bandImage, slice.translated(-area.left(), -top));
            }
            continue;
        }
        QBrush brush(bandImage);
        brush.setTransform(QTransform::fromScale(1 / scale, 1 / scale) *
                           QTransform::fromTranslate(area.left() / scale, top / scale));
        if (oneBand) {
            painter.fillPath(*shape, brush);
            continue;
        }
        painter.save();
        if (!shape || shapeRect) {
            const QRectF inside = shapeRect ? target & *shapeRect : target;
            painter.setClipRect(inside, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
            painter.drawImage(target, bandImage, source);
        } else {
            painter.setClipRect(target, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
            painter.fillPath(*shape, brush);
        }
        painter.restore();
    }
    painter.setTransform(previous);
    return true;
}

void FillInBands(QPainter& painter, const QPainterPath& shape, const QBrush& brush)
{
    const QTransform worldToDevice = painter.transform();
    const std::optional<QRectF> rect =
        worldToDevice.type() <= QTransform::TxScale ? PathAsRect(shape) : std::nullopt;
    // What lies a pixel or more beyond the device cannot show.
    const QRectF reach =
        painter.device() != nullptr
            ? QRectF(0, 0, painter.device()->width(), painter.device()->height()).adjusted(-1, -1, 1, 1)
            : QRectF();
    const QRectF device = rect ? worldToDevice.mapRect(*rect) & reach : QRectF();
    if (!rect || device.isEmpty() || device.height() <= kRasterBandRows) {
        painter.fillPath(shape, brush);
        return;
    }
    // In device pixels, cut at whole rows: a smoothed fill covers the rows
    // on either side of such a cut wholly, so the bands meet without seams.
    QBrush deviceBrush = brush;
    deviceBrush.setTransform(brush.transform() * worldToDevice);
    painter.setTransform(QTransform());
    for (double top = device.top(); top < device.bottom();) {
        const double bottom = std::min(device.bottom(), std::floor(top) + kRasterBandRows);
        QPainterPath band;
        band.addRect(QRectF(device.left(), top, device.width(), bottom - top));
        painter.fillPath(band, deviceBrush);
        top = bottom;
    }
    painter.setTransform(worldToDevice);
}

std::optional<QRectF> PathAsRect(const QPainterPath& path)
{
    const int n = path.elementCount();
    if (n != 5 && n != 4) {
        return std::nullopt;
    }
    for (int i = 1; i < n; ++i) {
        if (!path.elementAt(i).isLineTo()) {
            return std::nullopt;
        }
    }
    const QPointF p0 = path.elementAt(0);
    const QPointF p1 = path.elementAt(1);
    const QPointF p2 = path.elementAt(2);
    const QPointF p3 = path.elementAt(3);
    if (n == 5 && QPointF(path.elementAt(4)) != p0) {
        return std::nullopt;
    }
    const bool horizontalFirst = p0.y() == p1.y() && p1.x() == p2.x() && p2.y() == p3.y() && p3.x() == p0.x();
    const bool verticalFirst = p0.x() == p1.x() && p1.y() == p2.y() && p2.x() == p3.x() && p3.y() == p0.y();
    if (!horizontalFirst && !verticalFirst) {
        return std::nullopt;
    }
    return QRectF(p0, p2).normalized();
}
