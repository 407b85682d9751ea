#pragma once

// The class library's brush: a colour and a style (solid, none or one of
// the six GDI hatches drawn in 8 x 8 device pixels).

#include "platform/vcl/Graphics.h"

enum class TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;

    friend bool operator==(const TBrush&, const TBrush&) = default;
};
