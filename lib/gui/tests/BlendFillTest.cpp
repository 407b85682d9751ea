/*
 * Checks gradient fills by painting into 32-bit bitmaps in memory and reading single pixels back.
 * Most cases go through one helper class that clears a bitmap to white and fills it during
 * construction, so a test only names a kind and asks for pixels. The fill runs from red to blue,
 * which lets the blue channel alone tell how far the blend has got at a point. The later cases set
 * up their own bitmap and graphics, because they need a clip, a turned coordinate system,
 * transparency or a missing colour before the fill is called.
 */
#include "lib/gui/BlendFill.h"
#include "platform/gdiplus/ColorConversion.h"
#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPGraphicsPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// ARGB values carry alpha in the top byte, so 0xFF in front means opaque. White lies on no
// red-to-blue blend, so a pixel that is still white was not painted.
constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kBlue = 0xFF0000FF;
constexpr ARGB kWhite = 0xFFFFFFFF;

// Compares all four channels, alpha included; one channel beyond the tolerance is enough to fail.
bool Near(ARGB a, ARGB b, int tolerance)
{
    for (int shift : {0, 8, 16, 24}) {
        // The channels become int before the subtraction: ARGB is unsigned, and 0x10 - 0x20 would
        // wrap to a huge value instead of giving -16.
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) {
            return false;
        }
    }
    return true;
}

// The blue share of a red-to-blue pixel, 0 (red) to 255 (blue).
int BlueShare(ARGB pixel)
{
    // Has a meaning only for pixels the fill has painted: untouched white also gives 255 and would
    // pass for pure blue.
    return static_cast<int>(pixel & 0xFF);
}

// A white picture of W x H pixels, filled (0, 0, W, H) in pixel units.
class TFilled {
public:
    TFilled(TBlendFillType kind, int w = 200, int h = 100, bool focus = false, ARGB fill1 = kRed,
            ARGB fill2 = kBlue)
        : Bitmap(w, h, PixelFormat32bppARGB), Graphics(Bitmap)
    {
        Graphics.Clear(kWhite);
        Graphics.SetPageUnit(UnitPixel);
        GPBlendFill(Graphics, TGPRectF{0, 0, static_cast<float>(w), static_cast<float>(h)}, fill1, fill2,
                    kind, focus);
    }
    // Starts from 0, so the result is defined even if the call writes nothing.
    ARGB At(int x, int y) const
    {
        ARGB color = 0;
        Bitmap.GetPixel(x, y, &color);
        return color;
    }

    // Bitmap has to stay declared before Graphics: members are built in this order, and Graphics
    // is built on Bitmap.
    TGPBitmap Bitmap;
    TGPGraphics Graphics;
};

TEST(BlendFill, NamesAndSolidKinds)
{
    EXPECT_EQ(BlendFillNames[0], QStringLiteral("einfarbig 1"));
    EXPECT_EQ(BlendFillNames[20], QStringLiteral("konisch"));
    EXPECT_EQ(BlendFillNames[24], QStringLiteral("diag. von untenrechts"));
    EXPECT_EQ(TFilled(bfColor1).At(100, 50), kRed);
    EXPECT_EQ(TFilled(bfColor2).At(100, 50), kBlue);
}

TEST(BlendFill, LinearKinds)
{
    const TFilled vert(bfVert);
    // The limits leave room for the pixel centre: row 0 is sampled at 0.5 of 100 rows, about 1 of
    // 255, and row 99 at 99.5, about 254.
    EXPECT_LT(BlueShare(vert.At(100, 0)), 8);
    EXPECT_GT(BlueShare(vert.At(100, 99)), 247);
    EXPECT_NEAR(BlueShare(vert.At(10, 50)), 128, 6);

    const TFilled vertM(bfVertM);
    // A blend that runs there and back in the same height is twice as steep, so the limits are
    // wider than for bfVert: row 0 already lies 1 % of the way, about 3 of 255.
    EXPECT_LT(BlueShare(vertM.At(100, 0)), 12);
    EXPECT_LT(BlueShare(vertM.At(100, 99)), 12);
    EXPECT_GT(BlueShare(vertM.At(100, 49)), 240);

    const TFilled horz(bfHorz);
    EXPECT_LT(BlueShare(horz.At(0, 50)), 8);
    EXPECT_GT(BlueShare(horz.At(199, 50)), 247);
    const TFilled horzM(bfHorzM);
    EXPECT_LT(BlueShare(horzM.At(0, 50)), 12);
    EXPECT_LT(BlueShare(horzM.At(199, 50)), 12);
    EXPECT_GT(BlueShare(horzM.At(99, 10)), 240);

    // Colour 1 at the named corner, colour 2 at the opposite one; the angle
    // is not stretched by the rectangle.
    const struct {
        TBlendFillType Kind;
        int X1, Y1, X2, Y2;
    } diagonals[] = {{bfDiagTL, 0, 0, 199, 99},
                     {bfDiagTR, 199, 0, 0, 99},
                     {bfDiagBL, 0, 99, 199, 0},
                     {bfDiagBR, 199, 99, 0, 0}};
    for (const auto& d : diagonals) {
        const TFilled fill(d.Kind);
        EXPECT_LT(BlueShare(fill.At(d.X1, d.Y1)), 8) << d.Kind;
        EXPECT_GT(BlueShare(fill.At(d.X2, d.Y2)), 247) << d.Kind;
    }
    // 45 degrees: the colour stays the same along the other diagonal direction.
    const TFilled diag(bfDiagTL);
    // Both points have x + y = 140, so they lie on one line of equal colour at 45 degrees. If the
    // angle followed the 2:1 rectangle, their colours would differ.
    EXPECT_NEAR(BlueShare(diag.At(120, 20)), BlueShare(diag.At(80, 60)), 3);
}

TEST(BlendFill, VerticalFadeToTransparency)
{
    // There is no Clear here: the bitmap starts fully transparent, so the alpha read back is that
    // of the fill alone.
    TGPBitmap clear(100, 100, PixelFormat32bppARGB);
    TGPGraphics graphics(clear);
    graphics.SetPageUnit(UnitPixel);
    // Both ends have the same red and only the opacity runs, from 255 to 0, so any change in the
    // colour channels is an error of the blend.
    const TBlendInfo info{clRed, 255, clRed, 0, bfVert, true};
    BlendFillRectF(graphics, TGPRectF{0, 0, 100, 100}, info);
    ARGB top = 0;
    ARGB middle = 0;
    ARGB bottom = 0;
    clear.GetPixel(50, 0, &top);
    clear.GetPixel(50, 50, &middle);
    clear.GetPixel(50, 99, &bottom);
    EXPECT_GT(top >> 24, 245u);
    EXPECT_NEAR(int(middle >> 24), 128, 6);
    EXPECT_LT(bottom >> 24, 8u);
    EXPECT_EQ(middle & 0x00FFFFFF, 0x00FF0000u);  // still red, only less opaque
}

TEST(BlendFill, SquareInTheCentre)
{
    // 100 x 50 grows to 102 x 52: a square of 52 placed in the middle.
    const TFilled fill(bfSquareM, 100, 50);
    EXPECT_EQ(fill.At(10, 25), kRed);
    EXPECT_EQ(fill.At(90, 25), kRed);
    EXPECT_EQ(fill.At(23, 25), kRed);
    EXPECT_TRUE(Near(fill.At(50, 25), kBlue, 12));
    EXPECT_GT(BlueShare(fill.At(30, 25)), BlueShare(fill.At(25, 25)));
}

TEST(BlendFill, CentresAtCorners)
{
    const struct {
        TBlendFillType Kind;
        int CornerX, CornerY;
    } corners[] = {{bfSquareTL, 0, 0}, {bfSquareTR, 199, 0}, {bfSquareBL, 0, 99}, {bfSquareBR, 199, 99},
                   {bfRectTL, 0, 0},   {bfRectTR, 199, 0},   {bfRectBL, 0, 99},   {bfRectBR, 199, 99}};
    // 199 - x and 99 - y mirror the corner to the opposite one: (199, 0) becomes (0, 99). For the
    // square kinds that point lies outside the square, for the rectangle kinds on its far edge,
    // and both must be close to colour 1.
    for (const auto& c : corners) {
        const TFilled fill(c.Kind);
        EXPECT_GT(BlueShare(fill.At(c.CornerX, c.CornerY)), 235) << c.Kind;
        // The far side: the edge colour.
        EXPECT_LT(BlueShare(fill.At(199 - c.CornerX, 99 - c.CornerY)), 20) << c.Kind;
    }
    // The square kinds leave colour 1 beside the square.
    EXPECT_EQ(TFilled(bfSquareTL).At(150, 50), kRed);
    EXPECT_EQ(TFilled(bfSquareBR).At(50, 50), kRed);
}

TEST(BlendFill, ShapesFromTheCentre)
{
    for (TBlendFillType kind : {bfRectM, bfCircular, bfElliptic, bfRounded, bfOval}) {
        const TFilled fill(kind);
        EXPECT_TRUE(Near(fill.At(100, 50), kBlue, 12)) << kind;
        EXPECT_LT(BlueShare(fill.At(1, 50)), 20) << kind;
        // The rectangle reaches into the corner, where its blend has already begun, so exact red
        // is asked only of the shapes that leave the corner free.
        if (kind != bfRectM) {
            EXPECT_EQ(fill.At(0, 0), kRed) << kind;  // outside the shape
        }
    }
    // Halfway from the centre to the edge of the ellipse: halfway in colour.
    EXPECT_NEAR(BlueShare(TFilled(bfElliptic).At(150, 50)), 128, 8);
    // The circle of the square: the sides beside it take colour 1.
    EXPECT_EQ(TFilled(bfCircular).At(20, 50), kRed);
}

TEST(BlendFill, ConicRunsFromThreeToNineOClock)
{
    const TFilled fill(bfConic, 200, 200);
    // Blue comes first because the sweep starts with colour 2 on the right and ends with colour 1
    // on the left. The 128 steps cover half a turn, so straight up, a quarter turn, is step 64 and
    // about 128 in blue.
    const std::array<ARGB, 129> steps = BuildBlendStepsARGB(kBlue, kRed);
    EXPECT_EQ(fill.At(150, 100), steps[1]);  // right of the centre: colour 2's first step
    EXPECT_EQ(fill.At(50, 100), kRed);       // left of it: colour 1
    EXPECT_NEAR(BlueShare(fill.At(100, 30)), 128, 4);
    EXPECT_EQ(fill.At(100, 30), fill.At(100, 170));  // the lower half mirrors the upper
}

TEST(BlendFill, BlendStepsAreRoundedToEven)
{
    // The table has 129 entries for 128 intervals, so both end colours are in it unchanged. At
    // step 64 the blue channel tells the rounding rules apart: 0.5 gives 0 to the even neighbour
    // but 1 when halves go up.
    const std::array<ARGB, 129> steps = BuildBlendStepsARGB(0x00000000, 0xFFFF8001);
    EXPECT_EQ(steps[0], 0x00000000u);
    EXPECT_EQ(steps[1], 0x02020100u);   // 1.99, 1.99, 1, 0.0078
    EXPECT_EQ(steps[64], 0x80804000u);  // 127.5 and 0.5 to the even neighbour
    EXPECT_EQ(steps[128], 0xFFFF8001u);
    const std::array<ARGB, 129> down = BuildBlendStepsARGB(0xFF0000FF, 0xFFFF0000);
    for (int i = 0; i <= 128; ++i) {
        // The exact value before rounding; nearbyint in its default mode also takes halves to
        // even. For i = 64 it is 255 - 127.5 = 127.5, which gives 128.
        const double blue = 255 + i * (0 - 255) / 128.0;
        EXPECT_EQ(int(down[i] & 0xFF), static_cast<int>(std::nearbyint(blue))) << i;
    }
}

TEST(BlendFill, EveryKindCoversItsRectangleAndNothingElse)
{
    for (int kind = 0; kind < kBlendFillTypeCount; ++kind) {
        TGPBitmap bitmap(160, 120, PixelFormat32bppARGB);
        TGPGraphics graphics(bitmap);
        graphics.Clear(kWhite);
        graphics.SetPageUnit(UnitPixel);
        // Smoothing is on to show that edges on whole pixels still leave no half-covered border
        // pixels.
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        // A clip the caller set, like a text outline's.
        graphics.SetClip(TGPRectF{20, 20, 100, 80});
        // The rectangle spans 10 to 140 by 10 to 100 and contains the clip, so the painted area
        // must be exactly the clip.
        GPBlendFill(graphics, TGPRectF{10, 10, 130, 90}, kRed, kBlue, static_cast<TBlendFillType>(kind),
                    false);
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 160; ++x) {
                ARGB pixel = 0;
                bitmap.GetPixel(x, y, &pixel);
                // Right and bottom are exclusive: 20 + 100 = 120 and 20 + 80 = 100, so the last
                // painted pixel is (119, 99).
                const bool inside = x >= 20 && x < 120 && y >= 20 && y < 100;
                // Catches both errors at once, a hole inside and paint outside. ASSERT stops at
                // the first one, which spares up to 19200 messages for a single kind.
                ASSERT_EQ(pixel == kWhite, !inside) << "kind " << kind << " at " << x << "," << y;
            }
        }
    }
}

TEST(BlendFill, TurnedFillsLeaveNoGaps)
{
    // Turned by 30 degrees about the centre, as a turned field paints.
    for (int kind = 0; kind < kBlendFillTypeCount; ++kind) {
        TGPBitmap bitmap(160, 160, PixelFormat32bppARGB);
        TGPGraphics graphics(bitmap);
        graphics.Clear(kWhite);
        graphics.SetPageUnit(UnitPixel);
        // The order matters: with the default prepending, a point is first turned about the origin
        // and then moved to (80, 80). The rectangle is centred on the origin, so it turns about
        // its own centre.
        graphics.TranslateTransform(80, 80);
        graphics.RotateTransform(30);
        GPBlendFill(graphics, TGPRectF{-60, -40, 120, 80}, kRed, kBlue, static_cast<TBlendFillType>(kind),
                    false);
        const double c = std::cos(30 * M_PI / 180);
        const double s = std::sin(30 * M_PI / 180);
        for (int y = 0; y < 160; ++y) {
            for (int x = 0; x < 160; ++x) {
                // The pixel centre in the field's own coordinates.
                const double dx = x + 0.5 - 80;
                const double dy = y + 0.5 - 80;
                // Turns the pixel back by 30 degrees. An offset of (52, 30) gives u = 45 + 15 = 60
                // and v = -26 + 26 = 0, the middle of the right edge.
                const double u = dx * c + dy * s;
                const double v = -dx * s + dy * c;
                // The distance to the nearest edge, negative outside: u = 58, v = 0 gives min(2,
                // 40) = 2 and must be painted. Pixels within 1.5 of an edge may be partly covered
                // and are left unchecked.
                const double margin = std::min(60 - std::abs(u), 40 - std::abs(v));
                ARGB pixel = 0;
                bitmap.GetPixel(x, y, &pixel);
                if (margin > 1.5) {
                    ASSERT_NE(pixel, kWhite) << "kind " << kind << " at " << x << "," << y;
                } else if (margin < -1.5) {
                    ASSERT_EQ(pixel, kWhite) << "kind " << kind << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(BlendFill, FocusKeepsTheCentreColourOverThreeQuarters)
{
    for (TBlendFillType kind : {bfSquareM, bfRectM, bfElliptic, bfRounded}) {
        const TFilled focused(kind, 200, 100, true);
        // A plain blend would have only about 40 % of blue left here, so the check fails if the
        // focus has no effect.
        EXPECT_TRUE(Near(focused.At(100, 20), kBlue, 10)) << kind;  // 60 % of the way out
        // The change to colour 1 is pressed into the outer part, so a pixel next to the edge may
        // be bluer than in the unfocused shapes, which are held to 20.
        EXPECT_LT(BlueShare(focused.At(1, 50)), 40) << kind;
    }
    // Linear and solid kinds ignore it.
    for (TBlendFillType kind : {bfColor1, bfVert, bfHorzM, bfDiagBR}) {
        const TFilled plain(kind);
        const TFilled focused(kind, 200, 100, true);
        // Compares whole pictures, so one differing pixel anywhere is enough to fail.
        EXPECT_EQ(plain.Bitmap.QtImage(), focused.Bitmap.QtImage()) << kind;
    }
}

TEST(BlendFill, ClippedFillsKeepTheWholeGradient)
{
    TGPBitmap whole(200, 100, PixelFormat32bppARGB);
    TGPGraphics wholeGraphics(whole);
    wholeGraphics.SetPageUnit(UnitPixel);
    const TBlendInfo info{clRed, 255, clBlue, 255, bfHorz, true};
    BlendFillRectF(wholeGraphics, TGPRectF{0, 0, 200, 100}, info);

    TGPBitmap part(200, 100, PixelFormat32bppARGB);
    TGPGraphics partGraphics(part);
    partGraphics.SetPageUnit(UnitPixel);
    // Only 120 to 160 is painted, but the blend still belongs to the full 200 pixels. At x = 140
    // it is 70 % of the way; laid over the clip alone it would be (140 - 120) / 40, only half.
    BlendFillClipped(partGraphics, TGPRectF{120, 20, 40, 40}, TGPRectF{0, 0, 200, 100}, info);
    ARGB a = 0;
    ARGB b = 0;
    whole.GetPixel(140, 40, &a);
    part.GetPixel(140, 40, &b);
    EXPECT_TRUE(Near(a, b, 1));
    part.GetPixel(100, 40, &b);
    EXPECT_EQ(b, 0u);

    TGPGraphicsPath circle;
    circle.AddEllipse(TGPRectF{50, 0, 100, 100});
    TGPBitmap shaped(200, 100, PixelFormat32bppARGB);
    TGPGraphics shapedGraphics(shaped);
    shapedGraphics.SetPageUnit(UnitPixel);
    BlendFillPath(shapedGraphics, circle, TGPRectF{0, 0, 200, 100}, info);
    shaped.GetPixel(140, 50, &b);
    whole.GetPixel(140, 50, &a);
    EXPECT_TRUE(Near(a, b, 1));
    // This point is inside the bounds of the circle but about 64 from its centre at (100, 50),
    // beyond the radius of 50. It shows that the path limits the paint, not its bounding box.
    shaped.GetPixel(55, 5, &b);
    EXPECT_EQ(b, 0u);
}

TEST(BlendFill, UnknownKindsAndMissingColoursDrawNothing)
{
    TGPBitmap bitmap(50, 50, PixelFormat32bppARGB);
    TGPGraphics graphics(bitmap);
    graphics.SetPageUnit(UnitPixel);
    // An unusual origin and clip, so that a call which returns early without restoring them shows
    // up in the bounds compared below.
    graphics.TranslateTransform(3, 4);
    graphics.SetClip(TGPRectF{0, 0, 30, 30});
    TGPRectF before;
    graphics.GetVisibleClipBounds(&before);
    GPBlendFill(graphics, TGPRectF{0, 0, 50, 50}, kRed, kBlue, static_cast<TBlendFillType>(25), false);
    // A blend needs both colours, so either one missing stops it; a solid kind needs just its own,
    // which is the one missing in the next call.
    BlendFillRect(graphics, TRect{0, 0, 50, 50}, TBlendInfo{clNone, 255, clBlue, 255, bfVert, true});
    BlendFillRect(graphics, TRect{0, 0, 50, 50}, TBlendInfo{clRed, 255, clNone, 255, bfColor2, true});
    TGPRectF after;
    graphics.GetVisibleClipBounds(&after);
    EXPECT_EQ(before, after);
    // The clip covers (3, 4) to (33, 34) in pixels, so (10, 10) lies inside it and stays 0 because
    // nothing was drawn, not because it was cut off.
    EXPECT_EQ(bitmap.QtImage().pixel(10, 10), 0u);
    // The colour that is not needed may be missing.
    BlendFillRect(graphics, TRect{0, 0, 50, 50}, TBlendInfo{clNone, 255, clBlue, 255, bfColor2, true});
    EXPECT_EQ(bitmap.QtImage().pixel(10, 10), kBlue);
}

TEST(BlendFill, BothRectangleFormsTreatNoColourAlike)
{
    struct TCase {
        TBlendInfo Info;
        ARGB Expected;  // at the centre, on a cleared bitmap
    };
    const TCase cases[] = {
        {TBlendInfo{clNone, 255, clBlue, 255, bfVert, true}, 0u},
        {TBlendInfo{clRed, 255, clNone, 255, bfHorzM, true}, 0u},
        {TBlendInfo{clRed, 255, clNone, 255, bfColor2, true}, 0u},
        {TBlendInfo{clNone, 255, clBlue, 255, bfColor2, true}, kBlue},  // colour 1 is not needed
        {TBlendInfo{clRed, 255, clNone, 255, bfColor1, true}, kRed},
    };
    for (const TCase& c : cases) {
        // The checks below carry no message of their own; the trace adds the kind to a failure.
        SCOPED_TRACE(testing::Message() << "kind " << int(c.Info.BlendType));
        TGPBitmap integer(50, 50, PixelFormat32bppARGB);
        TGPGraphics onInteger(integer);
        onInteger.SetPageUnit(UnitPixel);
        BlendFillRect(onInteger, TRect{0, 0, 50, 50}, c.Info);
        // A second bitmap, so that what the integer form painted cannot hide a failure of the
        // floating one.
        TGPBitmap floating(50, 50, PixelFormat32bppARGB);
        TGPGraphics onFloating(floating);
        onFloating.SetPageUnit(UnitPixel);
        BlendFillRectF(onFloating, TGPRectF{0, 0, 50, 50}, c.Info);
        EXPECT_EQ(integer.QtImage().pixel(25, 25), c.Expected);
        EXPECT_EQ(floating.QtImage().pixel(25, 25), c.Expected);
    }
}

}  // namespace
