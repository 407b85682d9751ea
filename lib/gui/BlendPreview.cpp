/*
 * Draws the blend kinds on a TCanvas as solid shapes in stepped colours, and lets a blend with one
 * unset colour fade into the background. BlendFillDC turns its clip rectangle into a device region
 * for BlendFillRgn, which settles the area and chooses: TStepFill when both colours are set, Fade
 * when one is. Fade calls BlendFillDC again for a black and white mask; as both colours are then
 * set, that call ends in TStepFill. TStepFill needs a live TCanvasScope around it, which supplies
 * the clip, the clear pen and the solid brush and puts the canvas back afterwards.
 */
#include "lib/gui/BlendPreview.h"

#include "lib/gui/Basics.h"
#include "platform/gdiplus/ColorConversion.h"
#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/SystemColors.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

namespace {

// clTransparent is the mark for a colour that is not set; such a blend shows the background in its
// place.
bool IsSet(TColor color)
{
    return color != clTransparent;
}

// Kind 0 needs colour 1, kind 1 colour 2, every other kind one of the two.
bool Drawable(TColor color1, TColor color2, TBlendFillType kind)
{
    if (kind == bfColor1)
        return IsSet(color1);
    if (kind == bfColor2)
        return IsSet(color2);
    // One colour is enough for a gradient, as Fade supplies the background for the other.
    return IsSet(color1) || IsSet(color2);
}

// Crossed edges count as empty too, which is what ends Nested once a deflation overshoots the
// middle.
bool IsEmpty(const TRect& r)
{
    return r.Right <= r.Left || r.Bottom <= r.Top;
}

TRect Deflated(const TRect& r, int by)
{
    return GrowRect(r, -by, -by);
}

// A shrink of 0 or less would never end: the shapes then shrink by 2.
int Shrink(double value)
{
    // 30 pixels in 50 steps give 0.6, rounded to 1; 20 pixels give 0.4, rounded to 0 and replaced
    // by 2.
    const int shrink = static_cast<int>(Round(value));
    return shrink <= 0 ? 2 : shrink;
}

TPoint Rounded(double x, double y)
{
    return TPoint{static_cast<int>(Round(x)), static_cast<int>(Round(y))};
}

// The canvas's clip (intersected with a region), pen, brush and copy mode
// for the time of one fill.
class TCanvasScope {
public:
    // The old state is copied in the initialiser list, before the body changes anything; the
    // destructor puts it back on every way out of the block, exceptions included.
    TCanvasScope(TCanvas& dc, const QRegion& rgn)
        : FDC(dc), FClip(dc.ClipRegion()), FPen(dc.Pen()), FBrush(dc.Brush()), FCopyMode(dc.CopyMode())
    {
        // A canvas without a clip has no value here, and then the region alone becomes the clip.
        const QRegion clip = FClip ? FClip->intersected(rgn) : rgn;
        dc.SelectClipRgn(&clip);
        // Without an outline the shapes show just their brush colour, and neighbouring steps join
        // with no line between them.
        dc.Pen().Style = TPenStyle::psClear;
        dc.Pen().Mode = TPenMode::pmCopy;
        dc.Brush().Style = TBrushStyle::bsSolid;
        dc.SetCopyMode(cmSrcCopy);
    }
    ~TCanvasScope()
    {
        // The null pointer removes the clip again if there was none before.
        FDC.SelectClipRgn(FClip ? &*FClip : nullptr);
        FDC.Pen() = FPen;
        FDC.Brush() = FBrush;
        FDC.SetCopyMode(FCopyMode);
    }
    // A copy would restore the canvas a second time, possibly after others had changed it.
    TCanvasScope(const TCanvasScope&) = delete;
    TCanvasScope& operator=(const TCanvasScope&) = delete;

private:
    TCanvas& FDC;
    std::optional<QRegion> FClip;
    TPen FPen;
    TBrush FBrush;
    TCopyMode FCopyMode;
};

// The drawing of one kind with both colours set: solid shapes of the
// colour table's entries.
class TStepFill {
public:
    // FMin and FIndexStep are computed from members declared before them, so the declaration order
    // matters. Areas with fewer pixels than steps skip colours: 100 steps on a shorter side of 20
    // give 100 / 21 = 4, so every fourth entry is used. The result cannot be 0, as FMin + 1 is at
    // most steps in that case.
    TStepFill(TCanvas& dc, const TRect& rect, TColor color1, TColor color2, int steps, int divisor)
        : FDC(dc),
          FRect(rect),
          FColor1(color1),
          FColor2(color2),
          FSteps(steps),
          FDivisor(std::max(divisor, 1)),
          FWidth(RectWidth(rect)),
          FHeight(RectHeight(rect)),
          FMin(std::min(FWidth, FHeight)),
          FIndexStep(FMin < steps ? steps / (FMin + 1) : 1)
    {
    }

    void Draw(TBlendFillType kind);

private:
    // In the order of the four corner kinds of squares and of rectangles, because Draw casts the
    // distance from the first of them to this type.
    enum TCorner { TopLeft, TopRight, BottomLeft, BottomRight };

    // Needs the table that Draw builds first; valid indexes are 0 to FSteps.
    void Select(int index) { FDC.Brush().Color = FColors[index]; }
    void Fill(const TRect& r, int index)
    {
        Select(index);
        FDC.FillRect(r);
    }
    void Stripes(bool columns, bool fromBothEnds);
    void Nested(TRect shape, int shrink, TBlendFillType kind);
    void Anchored(int width, int height, int shrink, TCorner corner);
    TRect CentredSquare() const;
    void Conic();
    void Diagonal(TBlendFillType kind);

    TCanvas& FDC;
    TRect FRect;
    TColor FColor1;
    TColor FColor2;
    int FSteps;
    int FDivisor;
    int FWidth;
    int FHeight;
    int FMin;
    int FIndexStep;
    // FSteps + 1 entries, rebuilt by each Draw for its kind.
    std::vector<TColor> FColors;
};

// Builds the colour table, then hands flat, striped, conical and diagonal kinds to their routines;
// the shapes fall through to the second switch, which works over a ground of colour 1.
void TStepFill::Draw(TBlendFillType kind)
{
    // The conical kind starts with colour 2 at three o'clock, so its table runs the other way
    // round.
    FColors = kind == bfConic ? BuildBlendStepsRGB(FColor2, FColor1, FSteps)
                              : BuildBlendStepsRGB(FColor1, FColor2, FSteps);
    // A double, so that the shrink values below are divided with fractions and rounded once, in
    // Shrink.
    const double n = FSteps;
    switch (kind) {
        case bfColor1:
        case bfColor2:
            Fill(FRect, kind == bfColor1 ? 0 : FSteps);
            return;
        case bfVert:
        case bfVertM:
        case bfHorz:
        case bfHorzM:
            Stripes(kind == bfHorz || kind == bfHorzM, kind == bfVertM || kind == bfHorzM);
            return;
        case bfConic:
            Conic();
            return;
        case bfDiagTL:
        case bfDiagTR:
        case bfDiagBL:
        case bfDiagBR:
            Diagonal(kind);
            return;
        default:
            break;
    }
    // Values past the last kind stop here, before the ground is painted, and leave the canvas
    // untouched.
    if (kind > bfDiagBR)
        return;
    // The shapes: on colour 1, shrinking towards the centre or a corner.
    Fill(FRect, 0);
    switch (kind) {
        case bfSquareM:
        case bfCircular: {
            const TRect square = CentredSquare();
            // The shrink applies to each side, so divisor 2 uses up the square exactly: 200 pixels
            // in 50 steps lose 4 a step. Divisor 5 gives a shrink of 1, and after 50 steps a core
            // of 100 pixels in colour 2 remains; larger divisors thus widen the centre.
            Nested(square, Shrink(RectWidth(square) / n / FDivisor), kind);
            break;
        }
        case bfSquareTL:
        case bfSquareTR:
        case bfSquareBL:
        case bfSquareBR:
            // No divisor here: an anchored shape loses the shrink once a step, as its corner stays
            // fixed.
            Anchored(FMin, FMin, Shrink(FMin / n), TCorner(kind - bfSquareTL));
            break;
        case bfRectTL:
        case bfRectTR:
        case bfRectBL:
        case bfRectBR:
            Anchored(FWidth, FHeight, Shrink(FMin / n), TCorner(kind - bfRectTL));
            break;
        default:  // rectangle, ellipse, rounded rectangle and oval about the centre
            // Measured by the shorter side, so a long rectangle narrows to a bar and not to a
            // point.
            Nested(FRect, Shrink(FMin / n / FDivisor), kind);
            break;
    }
}

// Stripes across (rows from the top) or along (columns from the left), with
// FromBothEnds from both edges towards the middle.
void TStepFill::Stripes(bool columns, bool fromBothEnds)
{
    const double extent = columns ? FWidth : FHeight;
    // With both ends each run covers half the extent: 100 pixels in 50 steps advance by 2 from one
    // end, or by 1 from both.
    const double h = extent / (fromBothEnds ? 2.0 * FSteps : FSteps);
    // One pixel more than the advance, so that rounded positions leave no gap; in a run from the
    // start, the next stripe paints over the surplus.
    const int thickness = static_cast<int>(Round(h)) + 1;
    const int start = columns ? FRect.Left : FRect.Top;
    const int end = columns ? FRect.Right : FRect.Bottom;
    const auto stripe = [&](int at, int index) {
        Fill(columns ? TRect{at, FRect.Top, at + thickness, FRect.Bottom}
                     : TRect{FRect.Left, at, FRect.Right, at + thickness},
             index);
    };
    for (int i = 0; i <= FSteps; ++i) {
        // The position is computed afresh from the start each time, so rounding errors do not add
        // up over the steps.
        stripe(static_cast<int>(Round(start + i * h)), i);
        if (fromBothEnds)
            stripe(static_cast<int>(Round(end - i * h)), i);
    }
}

// Shapes deflated about the centre step by step, each of the next colour
// by the index step, until the shape is empty.
void TStepFill::Nested(TRect shape, int shrink, TBlendFillType kind)
{
    // Taken from the whole area once and kept while the shapes shrink: for a shorter side of 40 it
    // is 4 for the rounded rectangle and 20 for the oval.
    const int corner = kind == bfRounded ? FMin / 10 : FMin / 2;
    // Later shapes cover the middle of earlier ones, leaving a ring of each colour; the order from
    // large to small is therefore essential.
    for (int index = 0; index <= FSteps && !IsEmpty(shape); index += FIndexStep) {
        Select(index);
        if (kind == bfCircular || kind == bfElliptic)
            FDC.Ellipse(shape);
        else if (kind == bfRounded || kind == bfOval)
            FDC.RoundRect(shape.Left, shape.Top, shape.Right, shape.Bottom, corner, corner);
        else
            FDC.FillRect(shape);
        shape = Deflated(shape, shrink);
    }
}

// Rectangles of shrinking size anchored at a corner, colour 2 last.
void TStepFill::Anchored(int width, int height, int shrink, TCorner corner)
{
    // AlignRect's codes: 0 and 1 are left and right, but 0 and 2 are top and bottom.
    const int hAlign = corner == TopLeft || corner == BottomLeft ? 0 : 1;
    const int vAlign = corner == TopLeft || corner == TopRight ? 0 : 2;
    // Both sides lose the same amount and the shorter one ends the loop: 300 x 100 with a shrink
    // of 2 finishes with a rectangle of 202 x 2.
    for (int index = 0; index <= FSteps && width > 0 && height > 0; index += FIndexStep) {
        Fill(AlignRect(TRect{0, 0, width, height}, FRect, hAlign, vAlign), index);
        width -= shrink;
        height -= shrink;
    }
}

// The centred square of about (W + H) / 2.
TRect TStepFill::CentredSquare() const
{
    const int d = std::abs(FWidth - FHeight);
    // Grows the shorter direction to the longer one, then takes a quarter of the difference off
    // each side: 100 x 60 becomes 100 x 100 and then 80 x 80. That overhangs the height by 10
    // above and below, where the clip has to cut it.
    const TRect square = FWidth < FHeight ? GrowRect(FRect, d / 2, 0) : GrowRect(FRect, 0, d / 2);
    return Deflated(square, d / 4);
}

// Triangles about the centre, colour 2 at three o'clock through twelve and
// six o'clock to colour 1 at nine o'clock.
void TStepFill::Conic()
{
    const double m = std::max(FWidth, FHeight);
    // The radius is the diagonal of a square on the longer side, so the outer edges of the
    // triangles lie well beyond the corners and the clip shapes the result.
    const double r = static_cast<double>(Round(std::sqrt(2 * m * m)));
    const TPoint c = Rounded((FRect.Left + FRect.Right) / 2.0, (FRect.Top + FRect.Bottom) / 2.0);
    TPoint p = Rounded(c.X + r / 2, c.Y);
    TPoint q = p;
    const double step = std::numbers::pi / FSteps;
    double a = step;
    // The first pass has angle 0 and draws flat triangles, moving p and q to the full radius.
    // After that the angle falls to minus pi, which runs over the top because y grows downwards.
    for (int i = 0; i <= FSteps; ++i) {
        a -= step;
        const TPoint next = Rounded(c.X + std::cos(a) * r, c.Y + std::sin(a) * r);
        // The same x with the sine reversed: the lower half repeats the upper one in the same
        // colour.
        const TPoint mirrored{next.X, static_cast<int>(Round(c.Y - std::sin(a) * r))};
        Select(i);
        FDC.Polygon(std::array{c, p, next});
        FDC.Polygon(std::array{c, q, mirrored});
        p = next;
        q = mirrored;
    }
}

// Bands across the diagonal from the corner of colour 1.
void TStepFill::Diagonal(TBlendFillType kind)
{
    constexpr double degree = std::numbers::pi / 180;
    // In the order of bfDiagTL to bfDiagBR. The bands advance along minus this angle: -45 becomes
    // a direction of 45 degrees, down and to the right from the top left corner.
    static constexpr std::array<double, 4> angles{-45, -135, 45, 135};
    const double b = angles[kind - bfDiagTL] * degree;
    const bool left = kind == bfDiagTL || kind == bfDiagBL;
    const bool top = kind == bfDiagTL || kind == bfDiagTR;
    const double ax = left ? FRect.Left : FRect.Right;
    const double ay = top ? FRect.Top : FRect.Bottom;
    // The extent of the rectangle along a 45 degree line, which is (W + H) / sqrt(2): 30 x 40
    // gives about 49.5, and 10 steps make bands about 4.95 thick.
    const double length = (FWidth + FHeight) * std::sin(45 * degree);
    // Half the length of a band. One more than the diagonal, so that each band crosses the whole
    // rectangle wherever it lies.
    const double d = static_cast<double>(Round(std::hypot(FWidth, FHeight))) + 1;
    // Points 1 and 2 lie on either side of the starting corner, at right angles to the direction
    // of advance; together they are the first edge of the first band.
    const double x1 = ax + d * std::cos(-b - 90 * degree);
    const double y1 = ay + d * std::sin(-b - 90 * degree);
    const double x2 = ax + d * std::cos(90 * degree - b);
    const double y2 = ay + d * std::sin(90 * degree - b);
    const double sx = std::cos(-b) * length / FSteps;
    const double sy = std::sin(-b) * length / FSteps;
    for (int k = 1; k <= FSteps; ++k) {
        Select(k - 1);
        // The far edge of one band and the near edge of the next come from the same expression and
        // round to the same pixels, so the bands meet without gaps.
        FDC.Polygon(std::array{Rounded(x2 + (k - 1) * sx, y2 + (k - 1) * sy),
                               Rounded(x1 + (k - 1) * sx, y1 + (k - 1) * sy),
                               Rounded(x1 + k * sx, y1 + k * sy), Rounded(x2 + k * sx, y2 + k * sy)});
    }
}

// Only a QImage device lets its pixels be copied back here; a missing device counts as unreadable.
bool PixelsReadable(const TCanvas& dc)
{
    return dc.Device() != nullptr && dc.Device()->devType() == QInternal::Image;
}

// Exactly one colour set: the colour fades into what the canvas shows, by a
// mask of the same kind drawn in black (the colour's role) and white.
void Fade(TCanvas& dc, const QRegion& rgn, const TRect& rect, TColor color1, TColor color2,
          TBlendFillType kind, quint8 steps)
{
    const int width = RectWidth(rect);
    const int height = RectHeight(rect);
    const bool first = IsSet(color1);
    const TRect area{0, 0, width, height};
    QImage mask(width, height, QImage::Format_RGB32);
    mask.fill(Qt::white);
    {
        // The canvas lives in its own block so that its painting is finished before the mask's
        // pixels are read.
        TCanvas canvas(&mask);
        // Both colours are set in this call, so it cannot come back to Fade. Black marks full
        // colour and white pure background, whichever of the two colours is the one given.
        BlendFillDC(canvas, area, area, first ? clBlack : clWhite, first ? clWhite : clBlack, kind, steps, 5);
    }
    const TColor rgb = ColorToRGB(first ? color1 : color2);
    const std::array<int, 3> colour{GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};

    // Opened after the mask is drawn; from here on whatever reaches the canvas is held inside the
    // region.
    const TCanvasScope scope(dc, rgn);
    if (!PixelsReadable(dc)) {
        // A canvas that cannot be read (a window's) gets the colour laid
        // over it, the mask giving its transparency.
        QImage layer(width, height, QImage::Format_ARGB32);
        // The mask is grey, so its red channel is enough: black (0) gives opacity 255, a mask
        // value of 64 gives 191, white gives 0.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                layer.setPixel(x, y, qRgba(colour[0], colour[1], colour[2], 255 - qRed(mask.pixel(x, y))));
        TGPGraphics graphics(dc);
        // One unit is one pixel, so the layer is drawn at its own size.
        graphics.SetPageUnit(UnitPixel);
        graphics.DrawImage(TGPBitmap(layer),
                           TGPRectF{float(rect.Left), float(rect.Top), float(width), float(height)});
        return;
    }
    // The result starts as a copy of what lies under the rectangle.
    QImage result(width, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels; white gives a known ground where the copy brings nothing.
    result.fill(Qt::white);
    {
        TCanvas under(&result);
        under.CopyRect(area, dc, rect);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb under = result.pixel(x, y);
            const QRgb m = mask.pixel(x, y);
            // Shifted, so that it rounds towards minus infinity: the value
            // stays between the colour and the background.
            const auto channel = [&](int c, int b, int k) { return c + (((b - c) * k) >> 8); };
            // With colour 200, background 100 and mask 255, -25500 >> 8 is -100 and the result is
            // exactly 100. Upwards, from 100 to 200, the shift gives 99 and the result is 199, as
            // it divides by 256.
            result.setPixel(
                x, y,
                qRgb(channel(colour[0], qRed(under), qRed(m)), channel(colour[1], qGreen(under), qGreen(m)),
                     channel(colour[2], qBlue(under), qBlue(m))));
        }
    dc.Draw(rect.Left, rect.Top, result);
}

}  // namespace

std::vector<TColor> BuildBlendStepsRGB(TColor color1, TColor color2, int steps)
{
    // ColorToRGB comes first because system colours are no byte triples that could be blended.
    const std::vector<quint32> table = BuildBlendSteps(ColorToRGB(color1), ColorToRGB(color2), steps);
    return std::vector<TColor>(table.begin(), table.end());
}

void BlendFillDC(TCanvas& dc, const TRect& clipRect, const TRect& fillRect, TColor color1, TColor color2,
                 TBlendFillType kind, quint8 steps, quint8 divisor)
{
    if (!Drawable(color1, color2, kind))
        return;
    // The clip region works in device units, while the fill rectangle stays in the canvas's
    // logical ones. A mapping with a reversed axis swaps edges, which NormalizeRect puts right
    // before the region is built.
    const QRegion rgn(NormalizeRect(dc.LPtoDP(clipRect)).ToQRect());
    BlendFillRgn(dc, rgn, fillRect, color1, color2, kind, steps, divisor);
}

void BlendFillRgn(TCanvas& dc, const QRegion& rgn, const TRect& rect, TColor color1, TColor color2,
                  TBlendFillType kind, quint8 steps, quint8 divisor)
{
    if (!Drawable(color1, color2, kind))
        return;
    // An empty rectangle stands for the whole region: its bounds are taken back from device to
    // logical units and put in order.
    const TRect area = IsEmpty(rect) ? NormalizeRect(dc.DPtoLP(TRect::FromQRect(rgn.boundingRect()))) : rect;
    if (IsEmpty(area))
        return;
    // Also the way for bfColor1 or bfColor2 with the other colour unset: the mask is then all
    // black and the colour covers fully. Past this point both colours are set, since Drawable has
    // ruled out the rest.
    if (IsSet(color1) != IsSet(color2)) {
        Fade(dc, rgn, area, color1, color2, kind, steps);
        return;
    }
    const TCanvasScope scope(dc, rgn);
    // At least 3 steps, so the divisions by the step count have a valid divisor even when the
    // caller passes 0.
    TStepFill(dc, area, color1, color2, std::max<int>(steps, 3), divisor).Draw(kind);
}
