#pragma once

// Hatch fills: one of the 53 GDI+ hatch styles in a fore colour on a back
// colour, each with its opacity, or (style 53) one solid colour; and the
// record's form in component streams.

#include "platform/gdiplus/GdiPlusTypes.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Graphics.h"

class TCanvas;
class TGPGraphics;
class TReader;
class TWriter;

// The style that fills with colour 1 alone.
inline constexpr int kHatchStyleSolid = 53;

struct THatchInfo {
    // 0..52 a hatch style, 53 solid.
    int Style = kHatchStyleSolid;
    TColor Colour1 = clBlack;
    quint8 Alpha1 = 255;
    TColor Colour2 = clWhite;
    quint8 Alpha2 = 255;

    friend bool operator==(const THatchInfo&, const THatchInfo&) = default;
};

// HatchFillRectARGB with the record's colours through MakeARGB.
void HatchFillRect(TGPGraphics& graphics, const TGPRectF& rect, const THatchInfo& info);
// Style 53: a solid fill of Fore; 0..52: the hatch in Fore on Back; any
// other style draws nothing.
void HatchFillRectARGB(TGPGraphics& graphics, const TGPRectF& rect, int style, ARGB fore, ARGB back);
// The same on a canvas in pixel units (the samples of the style lists).
void HatchFillCanvas(TCanvas& canvas, const TRect& r, int style, ARGB fore, ARGB back);

// Five integers in field order: the style's low byte taken as a signed
// byte, the two colours whole, the opacities 0..255. Reading keeps the
// whole style and the low byte of each opacity.
void ReadHatchFill(TReader& reader, THatchInfo& info);
void WriteHatchFill(TWriter& writer, const THatchInfo& info);
