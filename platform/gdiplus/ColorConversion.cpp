/*
 * Rebuilds class-library colours as ARGB values from their red, green and blue bytes and an alpha.
 */
#include "platform/gdiplus/ColorConversion.h"

#include "platform/vcl/SystemColors.h"

#include <QtGlobal>

#include <algorithm>

ARGB ColorToARGB(TColor color)
{
    // Tested before the resolution, as the return below gives every colour alpha 255.
    if (color == clTransparent) {
        return 0;
    }
    if (IsNoColor(color)) {
        qWarning("ColorToARGB: clNone has no colour; the caller should not draw it (drawn white)");
        Q_ASSERT_X(false, "ColorToARGB", "clNone must be tested with IsNoColor before drawing");
    }
    const TColor rgb = ColorToRGB(color);
    return MakeColor(255, GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

ARGB MakeARGB(quint8 alpha, TColor color)
{
    return MakeColor(alpha, GetRValue(color), GetGValue(color), GetBValue(color));
}

ARGB BrightenARGB(ARGB color, int delta)
{
    // Takes the low byte of a shifted colour; adding as int lets 250 + 10 stop at 255 instead of
    // wrapping.
    const auto channel = [delta](ARGB value) {
        return static_cast<quint8>(std::clamp(int(value & 0xFF) + delta, 0, 255));
    };
    return MakeColor(255, channel(color >> 16), channel(color >> 8), channel(color));
}
