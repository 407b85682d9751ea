/*
 * Paints shapes with a two-colour pattern of 8 x 8 cells that stays upright on the device. The
 * constructor checks the style, and the fill turns the pattern into a texture brush in device
 * pixels, placed at the page's origin. A rectangle on a raster is copied row by row from that
 * texture, with only its edges left to the painter; other shapes go through the painter whole.
 * ToQBrush gives the same texture to callers that paint in world coordinates, by undoing the world
 * transform in the brush.
 */
#include "platform/gdiplus/GPHatchBrush.h"

#include "platform/gdiplus/TriangleRaster.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Swaps fore and back cells: a row 0x88 becomes 0x77. A pattern with 8 of its 64 cells set thus
// gives one with 56 set.
constexpr THatchPattern Inverse(const THatchPattern& p)
{
    THatchPattern result{};
    for (std::size_t i = 0; i < p.size(); ++i) {
        // The operand of ~ is widened to int, so the result is cut back to the eight bits of a
        // row.
        result[i] = static_cast<std::uint8_t>(~p[i]);
    }
    return result;
}

// Percent styles: 4, 8, 12, 16, 20 and 28 of the 64 cells, and the
// inverses of these for the darker ones.
constexpr THatchPattern k05{0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00};
constexpr THatchPattern k10{0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00};
constexpr THatchPattern k20{0x88, 0x20, 0x88, 0x02, 0x88, 0x20, 0x88, 0x02};
constexpr THatchPattern k25{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22};
constexpr THatchPattern k30{0xAA, 0x40, 0xAA, 0x04, 0xAA, 0x40, 0xAA, 0x04};
constexpr THatchPattern k40{0xAA, 0x54, 0xAA, 0x45, 0xAA, 0x54, 0xAA, 0x45};

// Indexed by the value of HatchStyle, so the rows must stay in the order of that enum. A row moved
// or left out would shift the styles after it without any compile error.
constexpr THatchPattern kPatterns[HatchStyleTotal] = {
    {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // horizontal
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // forward diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // backward diagonal
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross
    k05,
    k10,
    k20,
    k25,
    k30,
    k40,
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},  // 50 percent
    Inverse(k40),
    Inverse(k30),
    Inverse(k25),
    Inverse(k20),
    Inverse(k10),
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11},  // light downward diagonal
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88},  // light upward diagonal
    {0xCC, 0x66, 0x33, 0x99, 0xCC, 0x66, 0x33, 0x99},  // dark downward diagonal
    {0x33, 0x66, 0xCC, 0x99, 0x33, 0x66, 0xCC, 0x99},  // dark upward diagonal
    {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1},  // wide downward diagonal
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83},  // wide upward diagonal
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88},  // light vertical
    {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // light horizontal
    {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA},  // narrow vertical
    {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00},  // narrow horizontal
    {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC},  // dark vertical
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // dark horizontal
    {0x88, 0x44, 0x22, 0x11, 0x00, 0x00, 0x00, 0x00},  // dashed downward diagonal
    {0x11, 0x22, 0x44, 0x88, 0x00, 0x00, 0x00, 0x00},  // dashed upward diagonal
    {0xF0, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00},  // dashed horizontal
    {0x80, 0x80, 0x80, 0x80, 0x08, 0x08, 0x08, 0x08},  // dashed vertical
    {0x80, 0x08, 0x40, 0x02, 0x10, 0x01, 0x20, 0x04},  // small confetti
    {0xB1, 0x30, 0x03, 0x1B, 0xD8, 0xC0, 0x0C, 0x8D},  // large confetti
    {0x81, 0x42, 0x24, 0x18, 0x81, 0x42, 0x24, 0x18},  // zigzag
    {0x00, 0x30, 0x49, 0x86, 0x00, 0x00, 0x00, 0x00},  // wave
    {0x01, 0x02, 0x04, 0x08, 0x14, 0x22, 0x41, 0x80},  // diagonal brick
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08},  // horizontal brick
    {0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51},  // weave
    {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0},  // plaid
    {0x00, 0x10, 0x08, 0x10, 0x00, 0x01, 0x80, 0x01},  // divot
    {0xAA, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00},  // dotted grid
    {0x80, 0x00, 0x22, 0x00, 0x08, 0x00, 0x22, 0x00},  // dotted diamond
    {0xC0, 0x21, 0x12, 0x0C, 0x30, 0x40, 0x40, 0x80},  // shingle
    {0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF, 0x99},  // trellis
    {0x77, 0x89, 0x8F, 0x8F, 0x77, 0x98, 0xF8, 0xF8},  // sphere
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // small grid
    {0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33},  // small checker board
    {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F},  // large checker board
    {0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41, 0x80},  // outlined diamond
    {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00},  // solid diamond
};

}  // namespace

// A style outside the table is moved to the nearest end, so 60 gives the pattern of 52 and a
// negative value that of 0. The reference is to static data and stays valid.
const THatchPattern& HatchPattern(HatchStyle style)
{
    return kPatterns[std::clamp(static_cast<int>(style), 0, HatchStyleTotal - 1)];
}

TGPHatchBrush::TGPHatchBrush(HatchStyle style, ARGB foreColor, ARGB backColor)
    : TGPBrush(BrushTypeHatchFill), FStyle(style), FFore(foreColor), FBack(backColor)
{
    // The style is replaced so that GetHatchStyle still answers with a real one. FValid is what
    // keeps Fill and ToQBrush from using it.
    if (style < 0 || style >= HatchStyleTotal) {
        FStyle = HatchStyleHorizontal;
        FValid = false;
        SetStatus(InvalidParameter);
    }
}

// The copy carries FValid along, so the clone of an unusable brush paints nothing either.
std::unique_ptr<TGPBrush> TGPHatchBrush::Clone() const
{
    return std::make_unique<TGPHatchBrush>(*this);
}

Status TGPHatchBrush::GetForegroundColor(ARGB* color) const
{
    if (color == nullptr) {
        return SetStatus(InvalidParameter);
    }
    *color = FFore;
    return SetStatus(Ok);
}

Status TGPHatchBrush::GetBackgroundColor(ARGB* color) const
{
    if (color == nullptr) {
        return SetStatus(InvalidParameter);
    }
    *color = FBack;
    return SetStatus(Ok);
}

// One whole pattern, with each cell drawn as a block of pixelsX by pixelsY pixels. Both must be at
// least 1, since they are divisors below.
QImage TGPHatchBrush::CellImage(int pixelsX, int pixelsY) const
{
    QImage image(8 * pixelsX, 8 * pixelsY, QImage::Format_ARGB32_Premultiplied);
    // The image holds premultiplied pixels, so translucent colours are converted once here and
    // then copied as they are.
    const QRgb fore = qPremultiply(FFore);
    const QRgb back = qPremultiply(FBack);
    const THatchPattern& pattern = HatchPattern(FStyle);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::uint8_t row = pattern[y / pixelsY];
        for (int x = 0; x < image.width(); ++x) {
            // The mask walks from the left cell to the right. With two pixels per cell, x = 5 lies
            // in cell 2, which is tested with 0x20; x / pixelsX stays below 8 because the image is
            // 8 cells wide.
            line[x] = (row & (0x80 >> (x / pixelsX))) != 0 ? fore : back;
        }
    }
    return image;
}

QBrush TGPHatchBrush::DeviceBrush(const TGPFillTarget& target) const
{
    const double cellX = target.PixelsPerInchX / kHatchCellsPerInch;
    const double cellY = target.PixelsPerInchY / kHatchCellsPerInch;
    // The origin is rounded to a whole pixel, so cells do not start between pixels and
    // FillRectFromCells can count them in integers.
    const QTransform origin =
        QTransform::fromTranslate(std::round(target.PageOrigin.x()), std::round(target.PageOrigin.y()));
    QBrush brush;
    if (target.Raster) {
        // Whole device pixels per cell keep the lines crisp.
        const int px = std::max(1, static_cast<int>(std::lround(cellX)));
        // At 144 pixels per inch a cell is 1.5 pixels and becomes 2; at 120 it is 1.25 and becomes
        // 1. The lower limit of 1 keeps the image from being empty at low resolutions.
        const int py = std::max(1, static_cast<int>(std::lround(cellY)));
        brush.setTextureImage(CellImage(px, py));
        brush.setTransform(origin);
    } else {
        brush.setTextureImage(CellImage(1, 1));
        // Off a raster the cells keep their exact size: at 600 per inch a one-pixel cell is scaled
        // by 6.25. The scaling comes first, so that the origin is not scaled too.
        brush.setTransform(QTransform::fromScale(cellX, cellY) * origin);
    }
    return brush;
}

void TGPHatchBrush::Fill(const TGPFillTarget& target, const QPainterPath& shape) const
{
    if (!FValid) {
        return;
    }
    QPainter& painter = *target.Painter;
    // Saving and restoring the painter would work out its clip again: the
    // transform and the hint are put back by hand.
    const QTransform worldToDevice = painter.transform();
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    // Shape and brush are both given in device pixels from here on, so the painter must add no
    // transform of its own. The old one was read before this, as it is needed to map the shape.
    painter.setTransform(QTransform());
    // Smoothing would blend neighbouring cells where the texture is scaled.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QPainterPath deviceShape = worldToDevice.map(shape);
    const QBrush brush = DeviceBrush(target);
    // The quick way answers false before it has painted anything, so the whole shape can then be
    // filled without painting a part twice.
    if (!FillRectFromCells(target, deviceShape, brush)) {
        FillInBands(painter, deviceShape, brush);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.setTransform(worldToDevice);
}

// Works in device pixels and expects the painter's transform to be the identity already, as Fill
// sets it. True means the shape is dealt with, even if none of it was visible.
bool TGPHatchBrush::FillRectFromCells(const TGPFillTarget& target, const QPainterPath& deviceShape,
                                      const QBrush& deviceBrush) const
{
    const std::optional<QRectF> shapeRect = target.Raster ? PathAsRect(deviceShape) : std::nullopt;
    if (!shapeRect) {
        return false;
    }
    // What lies a pixel or more beyond the visible pixels cannot show.
    const QRectF visible = *shapeRect & QRectF(target.DeviceBounds).adjusted(-1, -1, 1, 1);
    if (visible.isEmpty()) {
        return true;
    }
    // The whole pixels inside; the rest is strips less than a pixel wide.
    const QRect inner(
        QPoint(static_cast<int>(std::ceil(visible.left())), static_cast<int>(std::ceil(visible.top()))),
        QPoint(static_cast<int>(std::floor(visible.right())) - 1,
               static_cast<int>(std::floor(visible.bottom())) - 1));
    // A shape too thin to hold a whole pixel is left entirely to the painter.
    if (inner.isEmpty()) {
        return false;
    }
    const QImage cells = deviceBrush.textureImage();
    const int width = cells.width();
    // On a raster the brush only shifts by whole pixels, so mapping (0, 0) gives the pixel where
    // the pattern starts.
    const QPoint origin = deviceBrush.transform().map(QPoint(0, 0));
    const auto cellsAt = [&](int along, int origin, int size) {
        // The remainder of a negative number is negative in C++, hence the second step: -3 in a
        // texture of 8 gives -3, then 5. Pixels left of or above the origin so continue the
        // pattern.
        return ((along - origin) % size + size) % size;
    };
    const auto tile = [&](const TRasterBand& band) {
        for (int row = 0; row < band.Height; ++row) {
            auto* line = reinterpret_cast<QRgb*>(band.Bits + qint64(row) * band.Stride);
            const auto* cellLine = reinterpret_cast<const QRgb*>(
                cells.constScanLine(cellsAt(band.Origin.y() + row, origin.y(), cells.height())));
            // The division is done once per row; after that the column just steps on and wraps to
            // 0 at the texture's width.
            int column = cellsAt(band.Origin.x(), origin.x(), width);
            for (int x = 0; x < band.Width; ++x) {
                line[x] = cellLine[column];
                column = column + 1 == width ? 0 : column + 1;
            }
        }
    };
    // Visible reaches one pixel past the device bounds, so the whole pixels are cut back to the
    // bounds here. A failure is only recorded in the status: the edges are still drawn, and the
    // result stays true.
    if (!PaintRasterBands(*target.Painter, inner & target.DeviceBounds, 1.0, std::nullopt, tile, std::nullopt,
                          target.Cache)) {
        SetStatus(OutOfMemory);
    }
    // Edge strips: above and below the whole width, left and right between.
    const QRectF strips[] = {
        QRectF(QPointF(visible.left(), visible.top()), QPointF(visible.right(), inner.top())),
        QRectF(QPointF(visible.left(), inner.bottom() + 1), QPointF(visible.right(), visible.bottom())),
        QRectF(QPointF(visible.left(), inner.top()), QPointF(inner.left(), inner.bottom() + 1)),
        QRectF(QPointF(inner.right() + 1, inner.top()), QPointF(visible.right(), inner.bottom() + 1)),
    };
    // For a shape from 10.25 to 20.5 the whole pixels are 11 to 19, leaving strips from 10.25 to
    // 11 and from 20 to 20.5. An edge on a pixel boundary gives a strip of no width, which is
    // skipped.
    for (const QRectF& strip : strips) {
        if (strip.width() > 0 && strip.height() > 0) {
            QPainterPath path;
            path.addRect(strip);
            FillInBands(*target.Painter, path, deviceBrush);
        }
    }
    return true;
}

// For painters that keep their world transform. The brush is multiplied by the inverse, so the
// painter's own transform cancels it and the cells stay upright; a transform without an inverse
// gives no brush.
std::optional<QBrush> TGPHatchBrush::ToQBrush(const TGPFillTarget& target) const
{
    bool invertible = false;
    const QTransform deviceToWorld = target.WorldToDevice.inverted(&invertible);
    if (!invertible || !FValid) {
        return std::nullopt;
    }
    QBrush brush = DeviceBrush(target);
    brush.setTransform(brush.transform() * deviceToWorld);
    return brush;
}
