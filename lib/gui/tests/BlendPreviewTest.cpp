/*
 * Checks blends drawn in colour steps on a canvas, by comparing pixels of the picture below it. A
 * small struct keeps the picture and its canvas together and releases the canvas handle before a
 * pixel is read. One parameterised test runs the blending kinds over the same rectangle; the
 * others look at the step table, the number of steps, the clip and the state of the canvas, and at
 * fading when one colour is transparent. Expected colours mostly come from the same step table
 * that the drawing is meant to follow.
 */
#include "lib/gui/BlendPreview.h"

#include "platform/gdiplus/ColorConversion.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/SystemColors.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Red and blue as class-library colours ($00BBGGRR).
constexpr TColor kRed = 0x000000FF;
constexpr TColor kBlue = 0x00FF0000;

// The two formats order their bytes differently, so they cannot be compared directly: kRed is
// 0x000000FF here and 0xFFFF0000 as a QRgb.
QRgb Rgb(TColor color)
{
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

// The sum of the three channel differences, from 0 to 765, without alpha; red and blue are 510
// apart.
int Distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// A picture of W x H pixels in one colour with a canvas on it.
struct TPreview {
    // Image must come before Canvas: members are built in this order, and the canvas gets the
    // address of the picture. For the same reason a copy would have a canvas tied to the picture
    // of another object.
    QImage Image;
    TCanvas Canvas;

    TPreview(int w, int h, QRgb background = qRgb(0, 0, 0))
        : Image(w, h, QImage::Format_RGB32), Canvas(&Image)
    {
        // A new QImage has undefined contents. Without the fill, comparing whole pictures would
        // depend on what was in memory.
        Image.fill(background);
    }
    QRgb At(int x, int y)
    {
        Canvas.ReleaseHandle();
        return Image.pixel(x, y);
    }
    // Returns a reference into this object, so it is valid only as long as the object lives.
    const QImage& Picture()
    {
        Canvas.ReleaseHandle();
        return Image;
    }
};

struct TKindCase {
    const char* Name;
    TBlendFillType Kind;
    QPoint Colour1;  // where colour 1 lies
    QPoint Colour2;  // where the blend comes nearest colour 2
};

class BlendPreviewKinds : public testing::TestWithParam<TKindCase> {};

TEST_P(BlendPreviewKinds, RunFromColourOneToColourTwo)
{
    TPreview preview(200, 100);
    BlendFillDC(preview.Canvas, TRect{0, 0, 200, 100}, TRect{0, 0, 200, 100}, kRed, kBlue, GetParam().Kind,
                32, 2);
    const QPoint one = GetParam().Colour1;
    const QPoint two = GetParam().Colour2;
    // Colour 1 must be met exactly, colour 2 only more nearly than red: the stepping can end
    // before the last colour, as in the low preview below, which stops at step 24 of 128.
    EXPECT_EQ(preview.At(one.x(), one.y()), Rgb(kRed));
    const QRgb nearest = preview.At(two.x(), two.y());
    EXPECT_LT(Distance(nearest, Rgb(kBlue)), Distance(nearest, Rgb(kRed)));
}

// The square and rectangle kinds with a corner have colour 2 in that corner, while the diagonal
// kinds have colour 1 there, so their points are the other way round. The name becomes part of the
// test name and must be unique, with letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BlendPreviewKinds,
    testing::Values(
        TKindCase{"Vert", bfVert, {100, 0}, {100, 99}}, TKindCase{"VertM", bfVertM, {100, 0}, {100, 50}},
        TKindCase{"Horz", bfHorz, {0, 50}, {199, 50}}, TKindCase{"HorzM", bfHorzM, {0, 50}, {100, 50}},
        TKindCase{"SquareM", bfSquareM, {0, 0}, {100, 50}},
        TKindCase{"SquareTL", bfSquareTL, {199, 99}, {0, 0}},
        TKindCase{"SquareTR", bfSquareTR, {0, 99}, {199, 0}},
        TKindCase{"SquareBL", bfSquareBL, {199, 0}, {0, 99}},
        TKindCase{"SquareBR", bfSquareBR, {0, 0}, {199, 99}}, TKindCase{"RectM", bfRectM, {0, 0}, {100, 50}},
        TKindCase{"RectTL", bfRectTL, {199, 99}, {0, 0}}, TKindCase{"RectTR", bfRectTR, {0, 99}, {199, 0}},
        TKindCase{"RectBL", bfRectBL, {199, 0}, {0, 99}}, TKindCase{"RectBR", bfRectBR, {0, 0}, {199, 99}},
        TKindCase{"Circular", bfCircular, {0, 0}, {100, 50}},
        TKindCase{"Elliptic", bfElliptic, {0, 0}, {100, 50}},
        TKindCase{"Rounded", bfRounded, {0, 0}, {100, 50}}, TKindCase{"Oval", bfOval, {0, 0}, {100, 50}},
        TKindCase{"Conic", bfConic, {5, 50}, {195, 50}}, TKindCase{"DiagTL", bfDiagTL, {0, 0}, {199, 99}},
        TKindCase{"DiagTR", bfDiagTR, {199, 0}, {0, 99}}, TKindCase{"DiagBL", bfDiagBL, {0, 99}, {199, 0}},
        TKindCase{"DiagBR", bfDiagBR, {199, 99}, {0, 0}}),
    [](const testing::TestParamInfo<TKindCase>& info) { return std::string(info.param.Name); });

TEST(BlendPreview, StepTable)
{
    // Four steps give five colours, both ends included. The bytes are blue 255, green 100 and red
    // 16, so one step adds 63.75, 25 and 4.
    const std::vector<TColor> steps = BuildBlendStepsRGB(0x00000000, 0x00FF6410, 4);
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps.front(), 0x00000000u);
    EXPECT_EQ(steps[1], 0x00401904u);  // 63.75, 25 and 4 rounded
    EXPECT_EQ(steps[2], 0x00803208u);  // 127.5 to the even 128
    EXPECT_EQ(steps.back(), 0x00FF6410u);
    // System colours are resolved.
    EXPECT_EQ(BuildBlendStepsRGB(clWindow, clWindow, 3).back(), ColorToRGB(clWindow));
}

TEST(BlendPreview, UndrawablePairsDrawNothing)
{
    // A solid kind is undrawable if its own colour is transparent, even though the other is set; a
    // blend only if both are.
    for (const auto& [kind, color1, color2] :
         {std::tuple{bfColor1, clTransparent, kBlue}, std::tuple{bfColor2, kRed, clTransparent},
          std::tuple{bfHorzM, clTransparent, clTransparent}}) {
        TPreview preview(40, 20);
        BlendFillDC(preview.Canvas, TRect{0, 0, 40, 20}, TRect{0, 0, 40, 20}, color1, color2, kind, 32, 2);
        EXPECT_EQ(preview.Picture(), TPreview(40, 20).Picture()) << int(kind);
    }
}

TEST(BlendPreview, FewerThanThreeStepsCountAsThree)
{
    TPreview one(60, 30);
    TPreview three(60, 30);
    BlendFillDC(one.Canvas, TRect{0, 0, 60, 30}, TRect{0, 0, 60, 30}, kRed, kBlue, bfHorz, 1, 2);
    BlendFillDC(three.Canvas, TRect{0, 0, 60, 30}, TRect{0, 0, 60, 30}, kRed, kBlue, bfHorz, 3, 2);
    EXPECT_EQ(one.Picture(), three.Picture());
    // Columns 20 pixels apart, each 21 wide: the last one lies beyond the edge.
    const std::vector<TColor> table = BuildBlendStepsRGB(kRed, kBlue, 3);
    EXPECT_EQ(three.At(19, 10), Rgb(table[0]));
    // The first column covers 0 to 20 and the second starts at 20, so pixel 20 shows that later
    // columns are laid over earlier ones.
    EXPECT_EQ(three.At(20, 10), Rgb(table[1]));
    EXPECT_EQ(three.At(59, 10), Rgb(table[2]));
}

TEST(BlendPreview, LowPreviewTakesEverySixthColour)
{
    // 20 pixels high with 128 steps: the index step is 128 div 21 = 6, and
    // the rectangles shrink by 2 on every side.
    TPreview preview(100, 20);
    BlendFillDC(preview.Canvas, TRect{0, 0, 100, 20}, TRect{0, 0, 100, 20}, 0x00000000, 0x00FFFFFF, bfRectM,
                128, 2);
    const std::vector<TColor> table = BuildBlendStepsRGB(0x00000000, 0x00FFFFFF, 128);
    // Ring 3 starts at row 6 and has colour 18. The fifth ring is inset by 8 and leaves rows 8 to
    // 11, so row 10 below still has its colour, 24.
    for (int ring = 0; ring < 5; ++ring) EXPECT_EQ(preview.At(50, 2 * ring), Rgb(table[6 * ring])) << ring;
    EXPECT_EQ(preview.At(50, 10), Rgb(table[24]));
}

TEST(BlendPreview, StaysInsideItsClipAndLeavesTheCanvasAsItWas)
{
    TPreview preview(100, 60);
    // A pen and brush unlike the usual ones, so that resetting them to defaults instead of
    // restoring them is noticed.
    preview.Canvas.Pen().Style = TPenStyle::psDot;
    preview.Canvas.Brush() = TBrush{clYellow, TBrushStyle::bsCross};
    const TRect clip{20, 10, 80, 50};
    // All kinds draw on one canvas in turn, so a state that one of them leaves behind also reaches
    // the next.
    for (int kind = bfColor1; kind <= bfDiagBR; ++kind)
        BlendFillDC(preview.Canvas, clip, TRect{0, 0, 100, 60}, kRed, kBlue, TBlendFillType(kind), 32, 2);
    EXPECT_FALSE(preview.Canvas.ClipRegion().has_value());
    EXPECT_EQ(preview.Canvas.Pen().Style, TPenStyle::psDot);
    EXPECT_EQ(preview.Canvas.Brush(), (TBrush{clYellow, TBrushStyle::bsCross}));
    const QImage& picture = preview.Picture();
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (!clip.ToQRect().contains(x, y)) {
                ASSERT_EQ(picture.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
            }
        }
    }

    // A region of its own, within the canvas's clip; an empty rectangle is
    // the region's bounds.
    TPreview region(100, 60);
    const TRect canvasClip{0, 0, 60, 60};
    region.Canvas.IntersectClipRect(canvasClip);
    // The region spans 40 to 80 and the canvas clip ends at 60, so only 40 to 59 may be painted.
    // The blend starts at the region's left edge, which makes column 40 pure red.
    BlendFillRgn(region.Canvas, QRegion(40, 20, 40, 20), TRect{}, kRed, kBlue, bfHorz, 32, 2);
    EXPECT_EQ(region.At(40, 30), Rgb(kRed));
    EXPECT_NE(region.At(59, 30), qRgb(0, 0, 0));
    EXPECT_EQ(region.At(60, 30), qRgb(0, 0, 0));
    EXPECT_EQ(region.At(50, 19), qRgb(0, 0, 0));
    ASSERT_TRUE(region.Canvas.ClipRegion().has_value());
    // The clip must be the one set before, neither removed nor narrowed to the region.
    EXPECT_EQ(*region.Canvas.ClipRegion(), QRegion(0, 0, 60, 60));
}

TEST(BlendPreview, OneTransparentColourFadesIntoTheBackground)
{
    TPreview preview(200, 20, qRgb(255, 255, 255));
    BlendFillDC(preview.Canvas, TRect{0, 0, 200, 20}, TRect{0, 0, 200, 20}, kRed, clTransparent, bfHorz, 128,
                2);
    EXPECT_EQ(preview.At(0, 10), Rgb(kRed));
    // The mask is applied with a shift by 8, so even a full 255 gives (255 x 255) shr 8 = 254;
    // pure white is not to be expected.
    EXPECT_GT(qGreen(preview.At(199, 10)), 245);
    // Red and white differ in green and blue only, so green rising from 0 measures the fade, while
    // red has to stay at 255 throughout.
    for (int x = 1; x < 200; ++x) EXPECT_GE(qGreen(preview.At(x, 10)), qGreen(preview.At(x - 1, 10))) << x;
    EXPECT_EQ(qRed(preview.At(100, 10)), 255);

    // The set colour takes the role it has: colour 2 alone covers all.
    TPreview second(40, 20, qRgb(0, 200, 0));
    BlendFillDC(second.Canvas, TRect{0, 0, 40, 20}, TRect{0, 0, 40, 20}, clTransparent, kBlue, bfColor2, 32,
                2);
    EXPECT_EQ(second.At(20, 10), Rgb(kBlue));

    // The value lies between the colour and what was below: colour +
    // ((background - colour) x mask) shr 8, the mask of the same kind in
    // black and white with the divisor 5.
    TPreview mask(200, 20);
    BlendFillDC(mask.Canvas, TRect{0, 0, 200, 20}, TRect{0, 0, 200, 20}, clBlack, clWhite, bfHorz, 128, 5);
    for (int x : {37, 100, 163}) {
        const int m = qGreen(mask.At(x, 10));
        // Green is 0 in the colour and 255 in the background, so the formula shrinks to this; a
        // mask value of 128 gives 32640 shr 8 = 127.
        EXPECT_EQ(qGreen(preview.At(x, 10)), (255 * m) >> 8) << x;
    }
}

TEST(BlendPreview, FadeOnACanvasThatCannotBeReadLaysTheColourOver)
{
    // A pixmap, unlike a picture in memory, is not read back.
    QPixmap pixmap(200, 20);
    pixmap.fill(Qt::white);
    {
        TCanvas canvas(&pixmap);
        BlendFillDC(canvas, TRect{0, 0, 200, 20}, TRect{0, 0, 200, 20}, kRed, clTransparent, bfHorz, 128, 2);
    }
    TPreview read(200, 20, qRgb(255, 255, 255));
    BlendFillDC(read.Canvas, TRect{0, 0, 200, 20}, TRect{0, 0, 200, 20}, kRed, clTransparent, bfHorz, 128, 2);
    const QImage laid = pixmap.toImage();
    // Laying a colour over with alpha rounds differently from the shift by 8, so a total
    // difference of 3 over the three channels is allowed.
    for (int x = 0; x < 200; x += 9) EXPECT_LE(Distance(laid.pixel(x, 10), read.At(x, 10)), 3) << x;
}

}  // namespace
