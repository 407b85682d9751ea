#pragma once

// Blend fills for the small owner-drawn previews of the dialogs, drawn on a
// plain canvas: the 25 kinds of TBlendFillType in a number of colour steps
// with solid brushes, clipped to a region. Unlike the GDI+ fill these
// understand the transparent value clTransparent: when one of the two
// colours is transparent, the other one fades into what the canvas shows.
//
// Colours carry no opacity here. Steps, the number of colour steps, is at
// least 3 (a smaller value counts as 3); Divisor slows the shrinking of the
// nested shapes (with 2 they reach the centre after Steps steps). The
// dialogs pass Steps 128 or 32 and Divisor 2.

#include "lib/gui/BlendFill.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Graphics.h"

#include <QRegion>

#include <vector>

class TCanvas;

// Steps + 1 colours from Color1 (entry 0) to Color2 (entry Steps): red,
// green and blue each round(c1 + i (c2 - c1) / Steps).
std::vector<TColor> BuildBlendStepsRGB(TColor color1, TColor color2, int steps);

// FillRect (logical units) filled inside ClipRect (logical units). Kind 0
// needs Color1 and kind 1 Color2 not transparent, every other kind one of
// the two; otherwise nothing is drawn.
void BlendFillDC(TCanvas& dc, const TRect& clipRect, const TRect& fillRect, TColor color1, TColor color2,
                 TBlendFillType kind, quint8 steps, quint8 divisor);
// The same inside Rgn (device pixels, within the canvas's own clip); an
// empty Rect stands for the region's bounds.
void BlendFillRgn(TCanvas& dc, const QRegion& rgn, const TRect& rect, TColor color1, TColor color2,
                  TBlendFillType kind, quint8 steps, quint8 divisor);
