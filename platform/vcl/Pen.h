#pragma once

// The class library's pen: colour, width in logical units, style and the
// raster mode it combines with what lies below.

#include "platform/vcl/Graphics.h"

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

enum class TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};

struct TPen {
    TColor Color = clBlack;
    // Logical units; 0 and 1 draw one device pixel wide.
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
    TPenMode Mode = TPenMode::pmCopy;

    friend bool operator==(const TPen&, const TPen&) = default;
};
