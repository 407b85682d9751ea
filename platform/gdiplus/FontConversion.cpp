/*
 * Makes a GDI+ font from a class-library one: at scale 1 from its pixel height, at any other scale
 * from its point size.
 */
#include "platform/gdiplus/FontConversion.h"

#include "platform/gdiplus/GPFont.h"
#include "platform/vcl/Font.h"

#include <cstdlib>

int GPFontStyle(int style)
{
    return style & 0x0F;
}

double PointsToTenthMM(double points)
{
    return points * 254 / 72;
}

std::unique_ptr<TGPFont> TGPFont::CreateFromFont(const TFont& font, float scale)
{
    const int style = GPFontStyle(font.Style());
    if (scale != 1)
        return std::make_unique<TGPFont>(
            font.Name(), static_cast<float>(PointsToTenthMM(font.Size()) * scale), style, UnitMillimeter);
    // Height may be negative, so its sign is dropped.
    return std::make_unique<TGPFont>(font.Name(), static_cast<float>(std::abs(font.Height())), style,
                                     UnitPixel);
}
