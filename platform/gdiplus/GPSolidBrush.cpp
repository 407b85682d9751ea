/*
 * Keeps one ARGB value, given directly or converted from a TColor, and hands it out as a plain Qt
 * brush that is the same for every fill target.
 */
#include "platform/gdiplus/GPSolidBrush.h"

#include "platform/gdiplus/ColorConversion.h"

TGPSolidBrush::TGPSolidBrush(ARGB color) : TGPBrush(BrushTypeSolidColor), FColor(color) {}

TGPSolidBrush TGPSolidBrush::CreateFromColor(TColor color)
{
    return TGPSolidBrush(ColorToARGB(color));
}

std::unique_ptr<TGPBrush> TGPSolidBrush::Clone() const
{
    return std::make_unique<TGPSolidBrush>(*this);
}

Status TGPSolidBrush::GetColor(ARGB* color) const
{
    if (color == nullptr) {
        return SetStatus(InvalidParameter);
    }
    *color = FColor;
    return SetStatus(Ok);
}

Status TGPSolidBrush::SetColor(ARGB color)
{
    FColor = color;
    return SetStatus(Ok);
}

Status TGPSolidBrush::SetColorFromColor(TColor color)
{
    return SetColor(ColorToARGB(color));
}

std::optional<QBrush> TGPSolidBrush::ToQBrush(const TGPFillTarget&) const
{
    // fromRgba keeps the alpha, so 0x80FF0000 paints half-transparent red; QColor's constructor
    // from a QRgb would make it opaque.
    return QBrush(QColor::fromRgba(FColor));
}
