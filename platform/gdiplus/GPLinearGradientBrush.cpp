#include "platform/gdiplus/GPLinearGradientBrush.h"

#include <cmath>
#include <numbers>

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPPointF& point1, const TGPPointF& point2, ARGB color1,
                                               ARGB color2)
    : TGPBrush(BrushTypeLinearGradient),
      FStart(point1.ToQPointF()),
      FEnd(point2.ToQPointF()),
      FColor1(color1),
      FColor2(color2)
{
    FRect = TGPRectF::FromQRectF(QRectF(FStart, FEnd).normalized());
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2,
                                               LinearGradientMode mode)
    : TGPBrush(BrushTypeLinearGradient), FRect(rect), FColor1(color1), FColor2(color2)
{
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
    const double length = box.width() * std::abs(direction.x()) + box.height() * std::abs(direction.y());
    FStart = box.center() - direction * (length / 2);
    FEnd = box.center() + direction * (length / 2);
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

std::optional<QBrush> TGPLinearGradientBrush::ToQBrush(const TGPFillTarget&) const
{
    QLinearGradient gradient(FStart, FEnd);
    gradient.setInterpolationMode(QGradient::ComponentInterpolation);
    gradient.setSpread(FWrapMode == WrapModeTile ? QGradient::RepeatSpread : QGradient::ReflectSpread);
    if (FBlend.IsEmpty()) {
        gradient.setColorAt(0, QColor::fromRgba(FColor1));
        gradient.setColorAt(1, QColor::fromRgba(FColor2));
    } else {
        for (int i = 0; i < FBlend.Count(); ++i) {
            gradient.setColorAt(FBlend.Position(i), LerpColor(FColor1, FColor2, FBlend.Factor(i)));
        }
    }
    QBrush brush(gradient);
    brush.setTransform(FGradientToWorld * FUserTransform);
    return brush;
}
