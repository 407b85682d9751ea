/*
 * Fills shapes with a gradient between two colours along a line. The constructors reduce points,
 * modes and angles to a start, an end and a transform from gradient to world space. A fill first
 * tries to paint an upright rectangle on a raster from a table of colours, and otherwise uses the
 * base brush's fill. Both the table and the brush given to Qt come from the same gradient, so
 * colours, blend and wrap mode are set up in one place.
 */
#include "platform/gdiplus/GPLinearGradientBrush.h"

#include "platform/gdiplus/TriangleRaster.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

// The size of the colour table, as Qt's gradients have it.
constexpr int kTableSize = 1024;

// The pixels a fill of Rect without smoothing covers, as Qt covers them:
// those whose centres lie right of (below) its left (top) edge and not
// beyond its right (bottom) one.
QRect CoveredPixels(const QRectF& rect)
{
    // A rectangle from 10.2 to 20.7 covers pixels 10 to 20: floor(10.7) is 10, and floor(21.2)
    // less 1 is 20. The 1 is taken off because QRect counts its last pixel as inside.
    const auto first = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
    return QRect(QPoint(first(rect.left()), first(rect.top())),
                 QPoint(first(rect.right()) - 1, first(rect.bottom()) - 1));
}

}  // namespace

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPPointF& point1, const TGPPointF& point2, ARGB color1,
                                               ARGB color2)
    : TGPBrush(BrushTypeLinearGradient),
      FStart(point1.ToQPointF()),
      FEnd(point2.ToQPointF()),
      FColor1(color1),
      FColor2(color2)
{
    // The points may come in any order, so the rectangle is normalized to have no negative size;
    // FStart and FEnd keep the direction.
    FRect = TGPRectF::FromQRectF(QRectF(FStart, FEnd).normalized());
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2,
                                               LinearGradientMode mode)
    : TGPBrush(BrushTypeLinearGradient), FRect(rect), FColor1(color1), FColor2(color2)
{
    // The diagonal modes are scalable, so they run from corner to corner whatever the rectangle's
    // proportions. Modes not listed are taken as horizontal.
    switch (mode) {
        case LinearGradientModeVertical:
            InitAngle(rect, 90, false);
            break;
        case LinearGradientModeForwardDiagonal:
            InitAngle(rect, 45, true);
            break;
        case LinearGradientModeBackwardDiagonal:
            InitAngle(rect, 135, true);
            break;
        default:
            InitAngle(rect, 0, false);
            break;
    }
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2, float angle,
                                               bool isAngleScalable)
    : TGPBrush(BrushTypeLinearGradient), FRect(rect), FColor1(color1), FColor2(color2)
{
    InitAngle(rect, angle, isAngleScalable);
}

void TGPLinearGradientBrush::InitAngle(const TGPRectF& rect, float angle, bool scalable)
{
    // The gradient runs along the angle through the centre, from the corner
    // that lies furthest against the direction to the one furthest along it.
    const double radians = angle * std::numbers::pi / 180.0;
    const QPointF direction(std::cos(radians), std::sin(radians));
    const QRectF box = scalable ? QRectF(0, 0, 1, 1) : rect.ToQRectF();
    // The extent of the box along the direction: a box of 200 x 100 gives 200 at 0 degrees and 100
    // at 90. The unit square at 45 degrees gives about 1.414, which puts the ends at (0, 0) and
    // (1, 1).
    const double length = box.width() * std::abs(direction.x()) + box.height() * std::abs(direction.y());
    FStart = box.center() - direction * (length / 2);
    FEnd = box.center() + direction * (length / 2);
    // A scalable gradient is laid out in the unit square, and this stretches the square over the
    // rectangle. Otherwise the line is in world units already.
    FGradientToWorld = scalable ? QTransform(rect.Width, 0, 0, rect.Height, rect.X, rect.Y) : QTransform();
}

std::unique_ptr<TGPBrush> TGPLinearGradientBrush::Clone() const
{
    return std::make_unique<TGPLinearGradientBrush>(*this);
}

Status TGPLinearGradientBrush::SetLinearColors(ARGB color1, ARGB color2)
{
    FColor1 = color1;
    FColor2 = color2;
    return SetStatus(Ok);
}

Status TGPLinearGradientBrush::GetLinearColors(ARGB colors[2]) const
{
    colors[0] = FColor1;
    colors[1] = FColor2;
    return SetStatus(Ok);
}

Status TGPLinearGradientBrush::GetRectangle(TGPRectF* rect) const
{
    if (rect == nullptr) {
        return SetStatus(InvalidParameter);
    }
    *rect = FRect;
    return SetStatus(Ok);
}

Status TGPLinearGradientBrush::SetBlend(std::span<const float> factors, std::span<const float> positions)
{
    return SetStatus(FBlend.Set(factors, positions));
}

Status TGPLinearGradientBrush::SetWrapMode(WrapMode mode)
{
    // Clamping is refused, and the mode set before stays.
    if (mode == WrapModeClamp) {
        return SetStatus(InvalidParameter);
    }
    FWrapMode = mode;
    return SetStatus(Ok);
}

Status TGPLinearGradientBrush::SetTransform(const TGPMatrix& matrix)
{
    FUserTransform = matrix.ToQTransform();
    return SetStatus(Ok);
}

Status TGPLinearGradientBrush::ResetTransform()
{
    FUserTransform.reset();
    return SetStatus(Ok);
}

// The table way paints nothing when it answers false, so the base fill can take over the whole
// shape.
void TGPLinearGradientBrush::Fill(const TGPFillTarget& target, const QPainterPath& shape) const
{
    if (!FillFromTable(target, shape)) {
        TGPBrush::Fill(target, shape);
    }
}

bool TGPLinearGradientBrush::FillFromTable(const TGPFillTarget& target, const QPainterPath& shape) const
{
    // QTransform applies the left factor first: gradient to world, then the user's transform, then
    // world to device.
    const QTransform toDevice = FGradientToWorld * FUserTransform * target.WorldToDevice;
    // Only shifts and scalings are let through, since a rotated or sheared rectangle would not
    // stay upright on the device.
    const std::optional<QRectF> rect = target.Raster && target.WorldToDevice.type() <= QTransform::TxScale
                                           ? PathAsRect(target.WorldToDevice.map(shape))
                                           : std::nullopt;
    // Length is the square of the line's length, as the projection below needs it. Written as a
    // negated comparison, the test also turns away a value that is not a number.
    const QPointF line = FEnd - FStart;
    const double length = line.x() * line.x() + line.y() * line.y();
    if (!rect || !toDevice.isInvertible() || !(length > 0)) {
        return false;
    }
    const QRect area = CoveredPixels(*rect) & target.DeviceBounds;
    if (area.isEmpty()) {
        return true;
    }
    // Smoothed edges only where they cannot show.
    if (target.Painter->testRenderHint(QPainter::Antialiasing) && !rect->contains(QRectF(area))) {
        return false;
    }
    // The position along the gradient line of a device point: a plane.
    const QTransform toGradient = toDevice.inverted();
    const auto positionAt = [&](double x, double y) {
        const QPointF p = toGradient.map(QPointF(x, y)) - FStart;
        // Projects the point onto the line, giving 0 at the start and 1 at the end. With a line of
        // (200, 0), a point 50 along gives 50 * 200 / 40000 = 0.25.
        return (p.x() * line.x() + p.y() * line.y()) / length;
    };
    // The transform is affine, so the value at one point and its steps along x and y describe it
    // for every pixel.
    const double t0 = positionAt(0, 0);
    const double dtdx = positionAt(1, 0) - t0;
    const double dtdy = positionAt(0, 1) - t0;
    // The wrap modes repeat the gradient beyond its line; the table holds one run.
    for (const QPointF corner : {QPointF(area.left(), area.top()), QPointF(area.right(), area.top()),
                                 QPointF(area.left(), area.bottom()), QPointF(area.right(), area.bottom())}) {
        // Taken at pixel centres, hence the 0.5. A plane has its extremes at the corners, so if
        // these four lie within 0 to 1, all pixels between them do.
        const double t = t0 + dtdx * (corner.x() + 0.5) + dtdy * (corner.y() + 0.5);
        if (!(t >= 0 && t <= 1)) {
            return false;
        }
    }
    // Worked out only when a raster is, not when a kept one is laid.
    std::vector<QRgb> colors;
    // Scales positions to table indices: 0 falls on entry 0, 1 on entry 1023, and 0.25 on 255.75.
    const double steps = kTableSize - 1;
    const auto plane = [&](const TRasterBand& band) {
        if (colors.empty()) {
            colors = ColorTable();
        }
        RasterPlane(band, t0 * steps, dtdx * steps, dtdy * steps, colors);
    };
    if (!PaintRasterBands(*target.Painter, area, 1.0, std::nullopt, plane, std::nullopt, target.Cache)) {
        // The failure is kept in the status, and the result is still true, so the base fill does
        // not paint the area as well.
        SetStatus(OutOfMemory);
    }
    return true;
}

QLinearGradient TGPLinearGradientBrush::Gradient(const QPointF& start, const QPointF& end) const
{
    QLinearGradient gradient(start, end);
    gradient.setInterpolationMode(QGradient::ComponentInterpolation);
    // Tiling starts the colours afresh after each run; the other modes run them back and forth.
    gradient.setSpread(FWrapMode == WrapModeTile ? QGradient::RepeatSpread : QGradient::ReflectSpread);
    if (FBlend.IsEmpty()) {
        gradient.setColorAt(0, QColor::fromRgba(FColor1));
        gradient.setColorAt(1, QColor::fromRgba(FColor2));
    } else {
        for (int i = 0; i < FBlend.Count(); ++i) {
            // A blend replaces the two end colours: each position gets the mix of both that its
            // factor asks for.
            gradient.setColorAt(FBlend.Position(i), LerpColor(FColor1, FColor2, FBlend.Factor(i)));
        }
    }
    return gradient;
}

std::vector<QRgb> TGPLinearGradientBrush::ColorTable() const
{
    // What Qt paints along a line as long as the table, pixel centres on
    // the table's positions: the colours are Qt's, whichever way a
    // gradient is filled.
    QImage line(kTableSize, 1, QImage::Format_ARGB32_Premultiplied);
    line.fill(Qt::transparent);
    QPainter painter(&line);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The line runs from the centre of the first pixel to that of the last, 1023 pixels apart, so
    // pixel i gets the colour at i / 1023. Source mode stores translucent colours unblended.
    painter.fillRect(line.rect(), Gradient(QPointF(0.5, 0), QPointF(kTableSize - 0.5, 0)));
    painter.end();
    const auto* pixels = reinterpret_cast<const QRgb*>(line.constScanLine(0));
    return std::vector<QRgb>(pixels, pixels + kTableSize);
}

// The brush stays in world coordinates and leaves out the device transform, which the painter
// applies itself.
std::optional<QBrush> TGPLinearGradientBrush::ToQBrush(const TGPFillTarget&) const
{
    QBrush brush(Gradient(FStart, FEnd));
    brush.setTransform(FGradientToWorld * FUserTransform);
    return brush;
}
