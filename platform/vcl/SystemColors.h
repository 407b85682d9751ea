#pragma once

// System colours and their resolution into plain RGB colour values. A TColor
// with the top bit set names an entry of the system's colour table by its low
// byte; the table follows the desktop's palette.

#include "platform/vcl/Graphics.h"

// The current RGB value ($00BBGGRR) of system colour Index (0..30); black for
// an index the table does not know.
TColor GetSysColor(int index);

// True for a TColor that names a system colour.
inline constexpr bool IsSystemColor(TColor color)
{
    return color < 0;
}

// The class library's ColorToRGB: system colours become their current RGB
// value; every other value is returned unchanged (clNone included).
TColor ColorToRGB(TColor color);
