/*
 * Turns an em size into a line height: the size becomes inches by its unit, then the family's
 * ratio of line spacing to em height scales it to device pixels or page units.
 */
#include "platform/gdiplus/GPFont.h"

#include "platform/gdiplus/GPGraphics.h"

TGPFont::TGPFont(const TGPFontFamily& family, float emSize, int style, Unit unit)
    : FFamily(family), FSize(emSize), FStyle(style), FUnit(unit)
{
}

TGPFont::TGPFont(const QString& familyName, float emSize, int style, Unit unit)
    : FFamily(familyName), FSize(emSize), FStyle(style), FUnit(unit)
{
}

Status TGPFont::GetFamily(TGPFontFamily* family) const
{
    if (family == nullptr) {
        return InvalidParameter;
    }
    *family = FFamily;
    return Ok;
}

double TGPFont::EmInches(float dpi) const
{
    // A 12 point font is 12 / 72 = 0.1667 inch, which GetHeight() at 96 dpi turns back into 16
    // pixels before the ratio.
    switch (FUnit) {
        case UnitPoint:
            return FSize / 72.0;
        case UnitInch:
            return FSize;
        case UnitDocument:
            return FSize / 300.0;
        case UnitMillimeter:
            return FSize / 25.4;
        default:
            return FSize / dpi;
    }
}

float TGPFont::GetHeight(float dpi) const
{
    const double ratio = static_cast<double>(FFamily.GetLineSpacing(FStyle)) / FFamily.GetEmHeight(FStyle);
    return static_cast<float>(EmInches(dpi) * dpi * ratio);
}

float TGPFont::GetHeight(const TGPGraphics& graphics) const
{
    const double ratio = static_cast<double>(FFamily.GetLineSpacing(FStyle)) / FFamily.GetEmHeight(FStyle);
    // A world size is taken as it stands, so neither resolution nor page scale enters.
    if (FUnit == UnitWorld) {
        return static_cast<float>(FSize * ratio);
    }
    return static_cast<float>(EmInches(graphics.GetDpiX()) * ratio * graphics.PageUnitsPerInch());
}
