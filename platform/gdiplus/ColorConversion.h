#pragma once

// Class-library colours into GDI+ ARGB values: the one place where the
// special colour values are resolved.
//
// A colour without an opacity of its own (pens, solid brushes, clear
// colours) goes through ColorToARGB; a colour stored with an opacity (the
// fill records) through MakeARGB. "No colour" (clNone, 0x1FFFFFFF) is the
// caller's to test for with IsNoColor before drawing anything: ColorToARGB
// turns it into opaque white, and says so in a warning (and an assertion in
// debug builds), because a part without colour must not be drawn at all.

#include "platform/gdiplus/GdiPlusTypes.h"
#include "platform/vcl/Graphics.h"

#include <QColor>

// The value the colour pickers offer for "transparent".
inline constexpr TColor clTransparent = 0x10FFFFFF;

// True for the model's "no colour" value: the part is not drawn.
inline constexpr bool IsNoColor(TColor color)
{
    return color == clNone;
}

// clTransparent gives 0 (fully transparent); any other colour is resolved
// (system colours become their current RGB value) and made opaque.
ARGB ColorToARGB(TColor color);

// Alpha from Alpha; red, green and blue from the low three bytes of Color as
// they are: no system colour resolution, no test for clTransparent.
ARGB MakeARGB(quint8 alpha, TColor color);

// Red, green and blue each moved by Delta and held in 0..255; always opaque.
ARGB BrightenARGB(ARGB color, int delta);

inline QColor ARGBToQColor(ARGB color)
{
    return QColor::fromRgba(color);
}
