/*
 * Paints two-colour blends through GDI+. The outer functions turn a record, an integer rectangle,
 * a path or a clip rectangle into ARGB colours, a clip and a float rectangle, and GPBlendFill then
 * takes one of four routes by kind: a solid brush, LinearFill, PathFill or ConicBlendFill. The
 * routes may fill more than the target and rely on the clip set beforehand. Kinds are tested as
 * ranges and used as table offsets, so the order of TBlendFillType is part of the logic. Functions
 * that change the clip or the smoothing save the graphics state first and restore it last.
 */
#include "lib/gui/BlendFill.h"

#include "lib/gui/Basics.h"
#include "platform/gdiplus/ColorConversion.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/GPLinearGradientBrush.h"
#include "platform/gdiplus/GPPathGradientBrush.h"
#include "platform/gdiplus/GPRectConversion.h"
#include "platform/gdiplus/GPSolidBrush.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

const std::array<QString, kBlendFillTypeCount> BlendFillNames = {
    QStringLiteral("einfarbig 1"),
    QStringLiteral("einfarbig 2"),
    QStringLiteral("vertikal"),
    QStringLiteral("vert. zur Mitte"),
    QStringLiteral("horizontal"),
    QStringLiteral("horz. zur Mitte"),
    QStringLiteral("Quadrat mittig"),
    QStringLiteral("Q obenlinks"),
    QStringLiteral("Q obenrechts"),
    QStringLiteral("Q untenlinks"),
    QStringLiteral("Q untenrechts"),
    QStringLiteral("Rechteck mittig"),
    QStringLiteral("R obenlinks"),
    QStringLiteral("R obenrechts"),
    QStringLiteral("R untenlinks"),
    QStringLiteral("R untenrechts"),
    QStringLiteral("Kreis"),
    QStringLiteral("Ellipse"),
    QStringLiteral("Abgr. Rechteck"),
    QStringLiteral("Oval"),
    QStringLiteral("konisch"),
    QStringLiteral("diag. von obenlinks"),
    QStringLiteral("diag. von obenrechts"),
    QStringLiteral("diag. von untenlinks"),
    QStringLiteral("diag. von untenrechts"),
};

namespace {

// AlignRect's alignments: horizontal 0 left, 1 right, 2 centre; vertical 0
// top, 1 centre, 2 bottom.
struct TSquarePlace {
    int Horizontal;
    int Vertical;
};

// Gives AlignRect's codes for a square kind; the default, centred both ways, serves bfSquareM.
TSquarePlace SquarePlace(TBlendFillType kind)
{
    switch (kind) {
        case bfSquareTL:
            return {0, 0};
        case bfSquareTR:
            return {1, 0};
        case bfSquareBL:
            return {0, 2};
        case bfSquareBR:
            return {1, 2};
        default:
            return {2, 1};
    }
}

// GDI+ rectangles carry width and height where TRect carries the right and bottom edges.
TGPRect ToGPRect(const TRect& r)
{
    return TGPRect{r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top};
}

// G is both the span of the gradient and the area filled, so the colours reach their full values
// at its edges or corners.
void LinearFill(TGPGraphics& graphics, const TGPRectF& g, ARGB argb1, ARGB argb2, TBlendFillType kind)
{
    std::unique_ptr<TGPLinearGradientBrush> brush;
    switch (kind) {
        case bfVert:
        case bfVertM:
            brush = std::make_unique<TGPLinearGradientBrush>(g, argb1, argb2, LinearGradientModeVertical);
            break;
        case bfHorz:
        case bfHorzM:
            brush = std::make_unique<TGPLinearGradientBrush>(g, argb1, argb2, LinearGradientModeHorizontal);
            break;
        default: {
            // In the order of bfDiagTL to bfDiagBR and clockwise, as y grows downwards: bfDiagTL
            // takes 45, from top left to bottom right, and bfDiagBL takes entry 2, -45. Any other
            // kind arriving here would index outside the table; GPBlendFill keeps them out.
            static constexpr float kAngles[] = {45, 135, -45, 225};
            brush =
                std::make_unique<TGPLinearGradientBrush>(g, argb1, argb2, kAngles[kind - bfDiagTL], false);
            break;
        }
    }
    brush->SetWrapMode(WrapModeTile);
    if (kind == bfVertM || kind == bfHorzM) {
        // The factor is the share of colour 2: none at both edges and all of it at position 0.5,
        // which makes the blend run to the middle and back.
        static constexpr float kFactors[] = {0, 1, 0};
        static constexpr float kPositions[] = {0, 0.5f, 1};
        brush->SetBlend(kFactors, kPositions);
    }
    graphics.FillRectangle(*brush, g);
}

void BuildShape(TGPGraphicsPath& path, const TGPRectF& g, TBlendFillType kind)
{
    // Squares, rectangles and the circle are built from whole coordinates; the ellipse and the
    // rounded shapes use G unrounded.
    const TRect whole = GPRectFToRect(g);
    if (kind >= bfSquareM && kind <= bfSquareBR) {
        const TSquarePlace place = SquarePlace(kind);
        path.AddRectangle(ToGPRect(SquareInRect(whole, place.Horizontal, place.Vertical)));
    } else if (kind >= bfRectM && kind <= bfRectBR) {
        path.AddRectangle(ToGPRect(whole));
    } else if (kind == bfCircular) {
        const TGPRect circle = ToGPRect(SquareInRect(whole, 2, 1));
        path.AddEllipse(static_cast<float>(circle.X), static_cast<float>(circle.Y),
                        static_cast<float>(circle.Width), static_cast<float>(circle.Height));
    } else if (kind == bfElliptic) {
        path.AddEllipse(g);
    } else {
        // For 100 x 40 the rounded rectangle gets a radius of 4 and the oval 20, half the shorter
        // side, which turns the short ends into half circles.
        const float r = std::min(g.Width, g.Height) / (kind == bfRounded ? 10.0f : 2.0f);
        path.AddRoundRect(g, r, r);
    }
}

// Fills all of G with a path gradient, not just the shape: colour 2 sits at the centre point,
// colour 1 on the outline and beyond it.
void PathFill(TGPGraphics& graphics, const TGPRectF& g, ARGB argb1, ARGB argb2, TBlendFillType kind,
              bool focus)
{
    TGPGraphicsPath path(FillModeAlternate);
    BuildShape(path, g, kind);
    TGPPathGradientBrush brush(path);
    brush.SetCenterColor(argb2);
    const ARGB surround[] = {argb1};
    brush.SetSurroundColors(surround);
    // What lies outside the shape takes colour 1, the surround colour.
    brush.SetSurroundBeyond(true);
    // Corner kinds move the centre point to the corner of G where their shape is anchored, so the
    // blend runs away from that corner. The centred kinds keep the point the brush derives from
    // the path.
    switch (kind) {
        case bfSquareTL:
        case bfRectTL:
            brush.SetCenterPoint(TGPPointF{g.X, g.Y});
            break;
        case bfSquareTR:
        case bfRectTR:
            brush.SetCenterPoint(TGPPointF{g.X + g.Width, g.Y});
            break;
        case bfSquareBL:
        case bfRectBL:
            brush.SetCenterPoint(TGPPointF{g.X, g.Y + g.Height});
            break;
        case bfSquareBR:
        case bfRectBR:
            brush.SetCenterPoint(TGPPointF{g.X + g.Width, g.Y + g.Height});
            break;
        default:
            break;
    }
    if (focus) {
        // The area of pure centre colour becomes the outline scaled to 75 % in both directions,
        // and the gradient is pressed into the band that remains.
        brush.SetFocusScales(0.75f, 0.75f);
    }
    graphics.FillRectangle(brush, g);
}

}  // namespace

void GPBlendFill(TGPGraphics& graphics, const TGPRectF& rect, ARGB argb1, ARGB argb2, TBlendFillType kind,
                 bool focus)
{
    // Has to come before the choice of route: a value of 25 or more would pass the test kind >=
    // bfDiagTL and run past LinearFill's four angles.
    if (kind >= kBlendFillTypeCount) {
        return;
    }
    const GraphicsState state = graphics.Save();
    // Every fill below reaches beyond Rect, so only the clips would be
    // smoothed, and GDI+ does not smooth clips: without smoothing the
    // shapes meet their surround pixel for pixel.
    graphics.SetSmoothingMode(SmoothingModeNone);
    // Intersected and not replaced, so that a path or rectangle clip set by the calling functions
    // stays in force.
    graphics.IntersectClip(rect);
    // The geometry reaches one unit beyond Rect, so that smoothed gradient
    // edges fall outside it and are clipped away.
    TGPRectF g = rect;
    GrowRectF(g, 1, 1);
    // By number: 0 and 1 are solid, 2 to 5 and 21 to 24 linear, 20 conical, and what is left, 6 to
    // 19, are path gradients. A new kind must fit these ranges.
    if (kind == bfColor1 || kind == bfColor2) {
        graphics.FillRectangle(TGPSolidBrush(kind == bfColor1 ? argb1 : argb2), g);
    } else if (kind <= bfHorzM || kind >= bfDiagTL) {
        LinearFill(graphics, g, argb1, argb2, kind);
    } else if (kind == bfConic) {
        ConicBlendFill(graphics, g, argb1, argb2);
    } else {
        PathFill(graphics, g, argb1, argb2, kind, focus);
    }
    graphics.Restore(state);
}

void BlendFillRectF(TGPGraphics& graphics, const TGPRectF& rect, const TBlendInfo& info)
{
    // A one-colour kind looks at its own colour alone: bfColor1 is drawn even if Colour2 is no
    // colour.
    const bool needsColour1 = info.BlendType != bfColor2;
    const bool needsColour2 = info.BlendType != bfColor1;
    if ((needsColour1 && IsNoColor(info.Colour1)) || (needsColour2 && IsNoColor(info.Colour2))) {
        return;
    }
    GPBlendFill(graphics, rect, MakeARGB(info.Alpha1, info.Colour1), MakeARGB(info.Alpha2, info.Colour2),
                info.BlendType, false);
}

void BlendFillRect(TGPGraphics& graphics, const TRect& rect, const TBlendInfo& info)
{
    BlendFillRectF(graphics, RectToGPRectF(rect), info);
}

void BlendFillPathARGB(TGPGraphics& graphics, const TGPGraphicsPath& path, const TGPRectF& rect, ARGB argb1,
                       ARGB argb2, TBlendFillType kind)
{
    const GraphicsState state = graphics.Save();
    // Adds the path to the caller's clip. GPBlendFill then intersects with Rect as well, so parts
    // of the path outside Rect stay unpainted.
    graphics.SetClip(path, CombineModeIntersect);
    GPBlendFill(graphics, rect, argb1, argb2, kind, false);
    graphics.Restore(state);
}

void BlendFillPath(TGPGraphics& graphics, const TGPGraphicsPath& path, const TGPRectF& rect,
                   const TBlendInfo& info)
{
    BlendFillPathARGB(graphics, path, rect, MakeARGB(info.Alpha1, info.Colour1),
                      MakeARGB(info.Alpha2, info.Colour2), info.BlendType);
}

void BlendFillClippedARGB(TGPGraphics& graphics, const TGPRectF& clip, const TGPRectF& rect, ARGB argb1,
                          ARGB argb2, TBlendFillType kind)
{
    const GraphicsState state = graphics.Save();
    // Clip limits the painting while Rect fixes the gradient, so calls with the same Rect and
    // different clips show pieces of one continuous blend.
    graphics.IntersectClip(clip);
    GPBlendFill(graphics, rect, argb1, argb2, kind, false);
    graphics.Restore(state);
}

void BlendFillClipped(TGPGraphics& graphics, const TGPRectF& clip, const TGPRectF& rect,
                      const TBlendInfo& info)
{
    BlendFillClippedARGB(graphics, clip, rect, MakeARGB(info.Alpha1, info.Colour1),
                         MakeARGB(info.Alpha2, info.Colour2), info.BlendType);
}

std::array<ARGB, 129> BuildBlendStepsARGB(ARGB start, ARGB end)
{
    // 128 steps give 129 values, exactly the size of the array the copy below fills; the two
    // numbers must change together.
    const std::vector<quint32> table = BuildBlendSteps(start, end, 128);
    std::array<ARGB, 129> steps{};
    std::copy(table.begin(), table.end(), steps.begin());
    return steps;
}

// Works on the four bytes separately without regard to their meaning, which is why one routine
// serves both ARGB and TColor values. Steps must be at least 1, as it is the divisor.
std::vector<quint32> BuildBlendSteps(quint32 start, quint32 end, int steps)
{
    std::vector<quint32> table(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        quint32 value = 0;
        for (int shift : {24, 16, 8, 0}) {
            const int a = static_cast<int>((start >> shift) & 0xFF);
            const int b = static_cast<int>((end >> shift) & 0xFF);
            // From 0 to 255 in 128 steps, entry 64 is 127.5 and rounds to 128. The result lies
            // between a and b, so it fits its byte and cannot spill into the next channel.
            const auto channel = static_cast<quint32>(Round(a + i * (b - a) / static_cast<double>(steps)));
            value |= channel << shift;
        }
        table[i] = value;
    }
    return table;
}

void ConicBlendFill(TGPGraphics& graphics, const TGPRectF& rect, ARGB argb1, ARGB argb2)
{
    // Colour 2 is passed as the start because the fans begin at three o'clock, where entry 0
    // belongs.
    const std::array<ARGB, 129> colors = BuildBlendStepsARGB(argb2, argb1);
    const GraphicsState state = graphics.Save();
    // No smoothing: neighbouring triangles leave no seams.
    graphics.SetSmoothingMode(SmoothingModeHighSpeed);
    graphics.IntersectClip(rect);
    const double m = static_cast<double>(Round(std::max(rect.Width, rect.Height)));
    // The diagonal of a square on the longer side, twice what is needed to reach the corners from
    // the centre: for 60 x 80 the radius is 113 and the corners are 50 away. The straight outer
    // edges of the triangles thus stay outside the clip.
    const double r = static_cast<double>(Round(std::sqrt(2 * m * m)));
    const TGPPointF c{rect.X + rect.Width / 2, rect.Y + rect.Height / 2};
    TGPPointF p{static_cast<float>(c.X + r / 2), c.Y};
    TGPPointF q = p;
    const double step = std::numbers::pi / 128;
    // Starts one step ahead because the loop subtracts before use, so the first angle is 0.
    double a = step;
    // Two fans of triangles, the upper half and its mirror image, filled
    // in one pass.
    std::vector<TGPPointF> corners;
    std::vector<ARGB> fills;
    // Pass 0 yields flat triangles on the axis and moves p and q out to the full radius; passes 1
    // to 128 each add a real wedge to both fans.
    for (int i = 0; i <= 128; ++i) {
        a -= step;
        // The angle runs from 0 to minus pi, and with y growing downwards a negative sine lies
        // above the centre: this is the upper fan.
        const TGPPointF n{static_cast<float>(c.X + std::cos(a) * r),
                          static_cast<float>(c.Y + std::sin(a) * r)};
        const TGPPointF mirrored{n.X, static_cast<float>(c.Y - std::sin(a) * r)};
        // Six corners and two colours a pass must stay in step, three corners to each colour.
        corners.insert(corners.end(), {c, p, n, c, q, mirrored});
        fills.insert(fills.end(), {colors[i], colors[i]});
        // The next wedge starts at exactly the point where this one ended, so the two share an
        // edge.
        p = n;
        q = mirrored;
    }
    graphics.FillTriangles(corners, fills);
    graphics.Restore(state);
}
