/*
 * Checks text measuring, drawing, character ranges and text outlines through a graphics object
 * bound to a small bitmap. The fixture is built anew for each test, so a test starts on a white
 * bitmap with pixel units. Measuring tests compare rectangles with sums worked out from the 20
 * pixel em size. Drawing tests go through the bitmap instead: they draw in black and then count
 * dark pixels inside and outside a box.
 */
#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPFont.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/GPHatchBrush.h"
#include "platform/gdiplus/GPRegion.h"
#include "platform/gdiplus/GPSolidBrush.h"
#include "platform/gdiplus/GPStringFormat.h"

#include <gtest/gtest.h>

namespace {

// Dark pixels inside and outside a rectangle of pixels.
std::pair<int, int> DarkPixels(const TGPBitmap& bitmap, const QRect& box)
{
    // Both counts start at zero, because a pair's default constructor value-initialises its
    // members.
    std::pair<int, int> count;
    for (int y = 0; y < static_cast<int>(bitmap.GetHeight()); ++y)
        for (int x = 0; x < static_cast<int>(bitmap.GetWidth()); ++x) {
            ARGB color = 0;
            bitmap.GetPixel(x, y, &color);
            if (qGray(color) < 128)
                (box.contains(x, y) ? count.first : count.second)++;
        }
    return count;
}

class GraphicsText : public testing::Test {
protected:
    GraphicsText() : FBitmap(200, 100, PixelFormat32bppARGB), FGraphics(FBitmap)
    {
        FGraphics.Clear(0xFFFFFFFF);
        FGraphics.SetPageUnit(UnitPixel);
    }

    // Must stay ahead of FGraphics: members are built in declaration order, and FGraphics is
    // constructed from the bitmap.
    TGPBitmap FBitmap;
    TGPGraphics FGraphics;
    TGPFont FFont{QStringLiteral("Liberation Sans"), 20, FontStyleRegular, UnitPixel};
};

TEST_F(GraphicsText, MeasuresWithTheFormatsPadding)
{
    EXPECT_NEAR(FGraphics.WorldEmSize(FFont), 20, 1e-4);
    // A point is 1/72 inch, so 12 points at 96 dots per inch give 12 / 72 * 96 = 16.
    EXPECT_NEAR(FGraphics.WorldEmSize(TGPFont(QStringLiteral("Arial"), 12, FontStyleRegular, UnitPoint)), 16,
                1e-4);
    TGPRectF typographic;
    TGPRectF padded;
    int fitted = 0;
    int lines = 0;
    const TGPRectF layout{0, 0, 1000, 1000};
    FGraphics.MeasureString("Hallo", FFont, layout, &TGPStringFormat::GenericTypographic(), &typographic,
                            &fitted, &lines);
    FGraphics.MeasureString("Hallo", FFont, layout, nullptr, &padded);
    EXPECT_EQ(fitted, 5);
    EXPECT_EQ(lines, 1);
    // The default format pads a sixth of the em at both ends: 2 * 20 / 6 = 6.67 pixels more than
    // the typographic width.
    EXPECT_NEAR(padded.Width - typographic.Width, 20.0 / 3, 0.01);
    EXPECT_NEAR(typographic.Height, FFont.GetHeight(FGraphics), 0.01);
}

TEST_F(GraphicsText, DrawsInsideTheLayoutRectangleWithAnyBrush)
{
    const TGPRectF box{20, 20, 80, 40};
    TGPSolidBrush black(0xFF000000);
    FGraphics.DrawString("WWWWWWWWWWWW", FFont, box, nullptr, black);
    const auto [inside, outside] = DarkPixels(FBitmap, QRect(20, 20, 80, 40));
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);

    FGraphics.Clear(0xFFFFFFFF);
    // With both colours black the hatch pattern cannot influence the count.
    TGPHatchBrush hatch(HatchStyleCross, 0xFF000000, 0xFF000000);
    FGraphics.DrawString("WWW", FFont, TGPPointF{120, 20}, nullptr, hatch);
    EXPECT_GT(DarkPixels(FBitmap, QRect(120, 20, 80, 30)).first, 50);
}

TEST_F(GraphicsText, CharacterRangesAndPaths)
{
    TGPStringFormat format;
    // A range is a start and a length, so the second one covers "bc".
    const TGPCharacterRange ranges[] = {{0, 1}, {1, 2}};
    format.SetMeasurableCharacterRanges(ranges);
    std::vector<TGPRegion> regions(2);
    ASSERT_EQ(FGraphics.MeasureCharacterRanges("abc", FFont, TGPRectF{10, 10, 500, 500}, &format, regions),
              Ok);
    TGPRectF first;
    TGPRectF second;
    regions[0].GetBounds(&first, FGraphics);
    regions[1].GetBounds(&second, FGraphics);
    // The layout starts at 10 and the left padding adds 20 / 6, so "a" begins at 13.33.
    EXPECT_NEAR(first.X, 10 + 20.0 / 6, 0.01);
    EXPECT_NEAR(second.X, first.X + first.Width, 0.01);

    TGPGraphicsPath path;
    path.AddString("Hg", FFont.Family(), FontStyleRegular, 20, TGPPointF{50, 50}, nullptr);
    TGPRectF bounds;
    path.GetBounds(&bounds);
    // The point is the top left of the line box, not the baseline, so the outlines lie right of
    // and below it.
    EXPECT_GT(bounds.X, 50);
    EXPECT_GT(bounds.Y, 50);
    EXPECT_LT(bounds.Y + bounds.Height, 50 + FFont.GetHeight(FGraphics));
}

}  // namespace
