/*
 * Holds the settings of a pen and turns them into a QPen on request. The setters store values and
 * record a status through SetStatus; nothing is worked out until ToQPen reads the fields. FBrush
 * decides which kind of pen this is: null means FColor is the paint, otherwise the pen owns a
 * private clone of the caller's brush. The dash style and the custom lengths are kept apart and
 * meet in DashPattern.
 */
#include "platform/gdiplus/GPPen.h"

#include "platform/gdiplus/GPSolidBrush.h"

TGPPen::TGPPen(ARGB color, float width) : FColor(color), FWidth(width) {}

TGPPen::TGPPen(const TGPBrush& brush, float width) : FColor(0xFF000000), FWidth(width)
{
    SetBrush(brush);
}

// The brush is cloned, so no two pens share one. The status is not copied: the new pen starts at
// Ok.
TGPPen::TGPPen(const TGPPen& other)
    : FColor(other.FColor),
      FBrush(other.FBrush ? other.FBrush->Clone() : nullptr),
      FWidth(other.FWidth),
      FDashStyle(other.FDashStyle),
      FCustomDashes(other.FCustomDashes),
      FDashOffset(other.FDashOffset),
      FDashCap(other.FDashCap),
      FAlignment(other.FAlignment),
      FLineJoin(other.FLineJoin),
      FStartCap(other.FStartCap),
      FMiterLimit(other.FMiterLimit)
{
}

TGPPen& TGPPen::operator=(const TGPPen& other)
{
    if (this != &other) {
        // The clone is made before any member changes, so a Clone that throws leaves this pen as
        // it was. The old brush dies with the temporary.
        TGPPen copy(other);
        std::swap(FBrush, copy.FBrush);
        FColor = other.FColor;
        FWidth = other.FWidth;
        FDashStyle = other.FDashStyle;
        FCustomDashes = other.FCustomDashes;
        FDashOffset = other.FDashOffset;
        FDashCap = other.FDashCap;
        FAlignment = other.FAlignment;
        FLineJoin = other.FLineJoin;
        FStartCap = other.FStartCap;
        FMiterLimit = other.FMiterLimit;
    }
    return *this;
}

TGPPen::~TGPPen() = default;

Status TGPPen::SetWidth(float width)
{
    FWidth = width;
    return SetStatus(Ok);
}

Status TGPPen::SetColor(ARGB color)
{
    FColor = color;
    // Without this reset GetColor would keep answering WrongState and GetBrush the old brush.
    FBrush.reset();
    return SetStatus(Ok);
}

Status TGPPen::GetColor(ARGB* color) const
{
    // A null pointer is reported ahead of a brush pen; in both cases nothing is written.
    if (color == nullptr || FBrush) {
        return SetStatus(color == nullptr ? InvalidParameter : WrongState);
    }
    *color = FColor;
    return SetStatus(Ok);
}

Status TGPPen::SetBrush(const TGPBrush& brush)
{
    // A solid brush is reduced to its colour, so GetColor works afterwards and GetBrush gives
    // nullptr.
    if (const auto* solid = dynamic_cast<const TGPSolidBrush*>(&brush)) {
        FColor = solid->Color();
        FBrush.reset();
    } else {
        FBrush = brush.Clone();
    }
    return SetStatus(Ok);
}

Status TGPPen::SetDashStyle(DashStyle style)
{
    // Custom is accepted even before a pattern was set; DashPattern is then empty and the line is
    // drawn solid.
    if (style < DashStyleSolid || style > DashStyleCustom) {
        return SetStatus(InvalidParameter);
    }
    FDashStyle = style;
    return SetStatus(Ok);
}

Status TGPPen::SetDashPattern(std::span<const float> pattern)
{
    // Lengths come in dash and gap pairs, so an empty or odd count is refused and the old pattern
    // and style stay.
    if (pattern.empty() || pattern.size() % 2 != 0) {
        return SetStatus(InvalidParameter);
    }
    FCustomDashes.assign(pattern.begin(), pattern.end());
    FDashStyle = DashStyleCustom;
    return SetStatus(Ok);
}

Status TGPPen::SetDashOffset(float offset)
{
    FDashOffset = offset;
    return SetStatus(Ok);
}

Status TGPPen::SetDashCap(DashCap cap)
{
    FDashCap = cap;
    return SetStatus(Ok);
}

Status TGPPen::SetAlignment(PenAlignment alignment)
{
    FAlignment = alignment;
    return SetStatus(Ok);
}

Status TGPPen::SetLineJoin(LineJoin join)
{
    FLineJoin = join;
    return SetStatus(Ok);
}

Status TGPPen::SetStartCap(LineCap cap)
{
    FStartCap = cap;
    return SetStatus(Ok);
}

Status TGPPen::SetEndCap(LineCap)
{
    // Qt draws both ends alike: the start cap stands for both.
    return SetStatus(Ok);
}

Status TGPPen::SetLineCap(LineCap startCap, LineCap, DashCap dashCap)
{
    FStartCap = startCap;
    FDashCap = dashCap;
    return SetStatus(Ok);
}

Status TGPPen::SetMiterLimit(float limit)
{
    FMiterLimit = limit;
    return SetStatus(Ok);
}

std::vector<qreal> TGPPen::DashPattern() const
{
    // Lengths are multiples of the pen width: dash-dot at width 2 draws 6, skips 2, draws 2, skips
    // 2. Solid gives an empty list.
    switch (FDashStyle) {
        case DashStyleDash:
            return {3, 1};
        case DashStyleDot:
            return {1, 1};
        case DashStyleDashDot:
            return {3, 1, 1, 1};
        case DashStyleDashDotDot:
            return {3, 1, 1, 1, 1, 1};
        case DashStyleCustom:
            return std::vector<qreal>(FCustomDashes.begin(), FCustomDashes.end());
        default:
            return {};
    }
}

// Alignment and brush are not part of the result; callers read them through GetAlignment and
// GetBrush.
QPen TGPPen::ToQPen(double deviceScale) const
{
    // fromRgba keeps the alpha, which the plain QRgb constructor of QColor drops.
    QPen pen(QColor::fromRgba(FColor));
    // Width 0.5 at scale 1.5 is 0.75 pixels, so the pen becomes cosmetic, one pixel under any
    // transform; at scale 2 it is exactly 1 and keeps its world width.
    if (FWidth * deviceScale < 1.0) {
        pen.setWidth(0);
        pen.setCosmetic(true);
    } else {
        pen.setWidthF(FWidth);
    }
    switch (FStartCap) {
        case LineCapSquare:
            pen.setCapStyle(Qt::SquareCap);
            break;
        case LineCapRound:
            pen.setCapStyle(Qt::RoundCap);
            break;
        default:
            // QPen has one cap style for line ends and dashes, so a round dash cap counts only
            // when the start cap is neither square nor round.
            pen.setCapStyle(FDashCap == DashCapRound ? Qt::RoundCap : Qt::FlatCap);
            break;
    }
    switch (FLineJoin) {
        case LineJoinBevel:
            pen.setJoinStyle(Qt::BevelJoin);
            break;
        case LineJoinRound:
            pen.setJoinStyle(Qt::RoundJoin);
            break;
        default:
            pen.setJoinStyle(Qt::MiterJoin);
            // Qt measures the miter from the joint, in pen widths.
            pen.setMiterLimit(FMiterLimit / 2);
            break;
    }
    const std::vector<qreal> dashes = DashPattern();
    // setDashPattern switches the QPen to a custom dash line, so it is called only when there are
    // dashes.
    if (!dashes.empty()) {
        pen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
        pen.setDashOffset(FDashOffset);
    }
    return pen;
}
