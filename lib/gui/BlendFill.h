#pragma once

// Two-colour blend fills: a rectangle painted with two colours, each with
// its opacity, in one of 25 kinds (one colour, linear gradients, path
// gradients of squares, rectangles, circles, ellipses and rounded
// rectangles towards a centre or a corner, and a conical gradient).
// Nothing is raised: GDI+ failures leave the status in the objects.

#include "platform/gdiplus/GdiPlusTypes.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Graphics.h"

#include <QString>

#include <array>
#include <vector>

class TGPGraphics;
class TGPGraphicsPath;

// One byte; values beyond bfDiagBR (from stored files) draw nothing.
enum TBlendFillType : quint8 {
    bfColor1,
    bfColor2,
    bfVert,
    bfVertM,
    bfHorz,
    bfHorzM,
    bfSquareM,
    bfSquareTL,
    bfSquareTR,
    bfSquareBL,
    bfSquareBR,
    bfRectM,
    bfRectTL,
    bfRectTR,
    bfRectBL,
    bfRectBR,
    bfCircular,
    bfElliptic,
    bfRounded,
    bfOval,
    bfConic,
    bfDiagTL,
    bfDiagTR,
    bfDiagBL,
    bfDiagBR
};

inline constexpr int kBlendFillTypeCount = 25;

// The display names of the kinds, in kind order.
extern const std::array<QString, kBlendFillTypeCount> BlendFillNames;

struct TBlendInfo {
    // The start of linear gradients; the edge and surround of path gradients.
    TColor Colour1 = clWhite;
    quint8 Alpha1 = 255;
    // The end of linear gradients; the centre of path gradients.
    TColor Colour2 = clWhite;
    quint8 Alpha2 = 255;
    TBlendFillType BlendType = bfColor1;
    // The blend editor's enabled state when the record was taken; not drawn.
    bool Enabled = true;

    friend bool operator==(const TBlendInfo&, const TBlendInfo&) = default;
};

// Fills Rect, and nothing outside it, with the blend of Kind; Focus keeps
// the centre colour over the inner 75 % of the path-gradient shapes.
void GPBlendFill(TGPGraphics& graphics, const TGPRectF& rect, ARGB argb1, ARGB argb2, TBlendFillType kind,
                 bool focus);
// GPBlendFill with the record's colours through MakeARGB, focus off; draws
// nothing when a colour the kind needs is clNone (no colour).
void BlendFillRectF(TGPGraphics& graphics, const TGPRectF& rect, const TBlendInfo& info);
// The same for a TRect.
void BlendFillRect(TGPGraphics& graphics, const TRect& rect, const TBlendInfo& info);
// Rect (normally the path's bounds) filled inside Path only.
void BlendFillPath(TGPGraphics& graphics, const TGPGraphicsPath& path, const TGPRectF& rect,
                   const TBlendInfo& info);
void BlendFillPathARGB(TGPGraphics& graphics, const TGPGraphicsPath& path, const TGPRectF& rect, ARGB argb1,
                       ARGB argb2, TBlendFillType kind);
// Rect filled inside the rectangle Clip only; the gradient still spans Rect.
void BlendFillClipped(TGPGraphics& graphics, const TGPRectF& clip, const TGPRectF& rect,
                      const TBlendInfo& info);
void BlendFillClippedARGB(TGPGraphics& graphics, const TGPRectF& clip, const TGPRectF& rect, ARGB argb1,
                          ARGB argb2, TBlendFillType kind);

// The conical fill: colour 2 at three o'clock, in 128 steps through twelve
// and six o'clock to colour 1 at nine o'clock.
void ConicBlendFill(TGPGraphics& graphics, const TGPRectF& rect, ARGB argb1, ARGB argb2);
// 129 colours from Start (entry 0) to End (entry 128), each channel
// round(start + i (end - start) / 128), halves to even.
std::array<ARGB, 129> BuildBlendStepsARGB(ARGB start, ARGB end);
// Steps + 1 values from Start (entry 0) to End (entry Steps), each of the
// four bytes round(start + i (end - start) / Steps), halves to even: the
// colour tables of the blends, ARGB values as well as colour values.
std::vector<quint32> BuildBlendSteps(quint32 start, quint32 end, int steps);
