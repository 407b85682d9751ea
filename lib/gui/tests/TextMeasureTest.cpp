/*
 * Checks text measuring, line layout and text drawn along a circle. LayoutLine and LayoutArcLines
 * turn source text into lines; DrawTextOnCircle puts glyphs on the canvas or into a path. The
 * fixture draws on a white 200 x 200 bitmap, and the tests judge a drawing by counting dark pixels
 * in its quarters. Width limits are built from measured characters, so they don't rest on fixed
 * font metrics.
 */
#include "lib/gui/TextMeasure.h"

#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPSolidBrush.h"

#include <gtest/gtest.h>

namespace {

class TextMeasure : public testing::Test {
protected:
    TextMeasure() : FBitmap(200, 200, PixelFormat32bppARGB), FGraphics(FBitmap)
    {
        FGraphics.Clear(0xFFFFFFFF);
        FGraphics.SetPageUnit(UnitPixel);
    }

    // Adds up single character widths, so a limit of Width("abc") has room for just these three
    // characters.
    float Width(const QString& chars)
    {
        float sum = 0;
        for (const QChar c : chars) sum += MeasureCharWidth(FGraphics, FFont, QString(c));
        return sum;
    }

    // Dark pixels in the quarter of the image given by the signs of x - 100 and y - 100.
    int Dark(int sx, int sy)
    {
        int count = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                ARGB color = 0;
                FBitmap.GetPixel(x, y, &color);
                // A sign of zero takes both halves: Dark(1, 0) is the whole right half and Dark(0,
                // 0) the whole image.
                const bool inX = sx == 0 || (sx < 0 ? x < 100 : x >= 100);
                const bool inY = sy == 0 || (sy < 0 ? y < 100 : y >= 100);
                count += inX && inY && qGray(color) < 128;
            }
        return count;
    }

    // The bitmap must stay declared before the graphics, which is constructed on it.
    TGPBitmap FBitmap;
    TGPGraphics FGraphics;
    TGPFont FFont{QStringLiteral("Liberation Sans"), 16, FontStyleRegular, UnitPixel};
    TGPSolidBrush FBlack{0xFF000000};
};

TEST(TextMeasureNames, BreaksAndStyleNames)
{
    // The result is the number of characters that stay on the line, 0 if there is no place to
    // break. In "ab cd-ef gh" the last space follows eight characters.
    EXPECT_EQ(FindLineBreak("abcdefghi(x"), 9);  // before an opening parenthesis
    EXPECT_EQ(FindLineBreak("abcd-fg"), 5);      // after a hyphen
    EXPECT_EQ(FindLineBreak("ab cd-ef gh"), 8);  // the last one counts
    EXPECT_EQ(FindLineBreak("Wort"), 0);
    EXPECT_EQ(FindLineBreak(QString("10") + QChar(0x20AC)), 2);
    // The style is a set of bits: 1 bold, 2 italic, 4 underline, 8 strikeout. 3 is bold and
    // italic; 5 has no name of its own and gives the standard one.
    EXPECT_EQ(FontStyleName(3), "Fett Kursiv");
    EXPECT_EQ(FontStyleName(8), "Durchgestrichen");
    EXPECT_EQ(FontStyleName(5), "Standard");
    EXPECT_EQ(GPFontStyle(0x1F), 0x0F);
}

TEST_F(TextMeasure, BlankTextMeasuresAWidth)
{
    EXPECT_GT(MeasureCharWidth(FGraphics, FFont, " "), 0);
    TGPRectF bounds;
    GetTextBounds(FGraphics, "   ", FFont, bounds);
    EXPECT_GT(bounds.Width, 0);
}

TEST_F(TextMeasure, LayoutLineWrapsAtTheBreak)
{
    std::vector<TTextLine> lines;
    // Positions count from 1: "ab" takes 1 and 2, the space 3, and the next line starts at the "c"
    // on 4.
    int pos = 1;
    // The limit fits "ab c" but not the "d", so the line goes back to the space. The extra 0.01
    // keeps rounding from cutting a character early.
    LayoutLine(FGraphics, FFont, "ab cd", pos, Width("ab c") + 0.01f, true, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Text, "ab");
    EXPECT_EQ(pos, 4);  // the space is skipped
    EXPECT_NEAR(lines[0].Width, Width("ab"), 0.01);
    // Four characters had been measured before the line went back, so CharWidths can be longer
    // than Text.
    EXPECT_EQ(lines[0].CharWidths.size(), 4u);  // the widths given back stay
}

TEST_F(TextMeasure, LayoutLineCutsWithAnEllipsis)
{
    std::vector<TTextLine> lines;
    int pos = 1;
    // Three characters would fit, but the ellipsis needs room as well, so the "c" gives way to it.
    LayoutLine(FGraphics, FFont, "abcdef\rgh", pos, Width("abc") + 0.01f, false, lines);
    EXPECT_EQ(lines[0].Text, QString("ab") + QChar(0x2026));
    EXPECT_EQ(pos, 8);  // after the carriage return that ends the source line
    LayoutLine(FGraphics, FFont, "abcdef\rgh", pos, Width("abc") + 0.01f, false, lines);
    EXPECT_EQ(lines[1].Text, "gh");

    // Not even the first character fits: the line is the ellipsis alone.
    pos = 1;
    LayoutLine(FGraphics, FFont, "Wort", pos, 1, false, lines);
    EXPECT_EQ(lines[2].Text, QString(QChar(0x2026)));
    EXPECT_EQ(pos, 5);
}

TEST_F(TextMeasure, ArcLinesNeedOneLineHeightOfRadius)
{
    std::vector<TTextLine> lines;
    // A radius of 5 is less than the height of a line in the 16 pixel font, so there is no room
    // for a line.
    LayoutArcLines(FGraphics, FFont, "Text", 5, 181, -1, false, lines);
    EXPECT_TRUE(lines.empty());
    LayoutArcLines(FGraphics, FFont, "Text\rzwei", 100, 181, -1, false, lines);
    EXPECT_EQ(lines.size(), 2u);
    // The rectangle is 10 wide, which again makes a radius of 5, and nothing is drawn.
    DrawTextOnCircle(FGraphics, FFont, FBlack, TRect{95, 95, 105, 105}, "Text", 181, 359, 0, false, false,
                     nullptr);
    EXPECT_EQ(Dark(0, 0), 0);
}

TEST_F(TextMeasure, UpperArcRunsClockwiseFromTheLeft)
{
    DrawTextOnCircle(FGraphics, FFont, FBlack, TRect{0, 0, 200, 200}, "MMMM", 181, 359, 0, false, false,
                     nullptr);
    // The four letters fill less than a quarter of the circle, so the ink must stay in the upper
    // left one.
    EXPECT_GT(Dark(-1, -1), 20);
    EXPECT_EQ(Dark(1, 0), 0);
    EXPECT_EQ(Dark(0, 1), 0);
    // Aligned far, the last glyph ends at the right.
    FGraphics.Clear(0xFFFFFFFF);
    DrawTextOnCircle(FGraphics, FFont, FBlack, TRect{0, 0, 200, 200}, "MMMM", 181, 359, 2, false, false,
                     nullptr);
    EXPECT_GT(Dark(1, -1), 20);
    EXPECT_EQ(Dark(-1, 0), 0);
    EXPECT_EQ(Dark(0, 1), 0);
}

TEST_F(TextMeasure, LowerArcRunsCounterClockwiseFromTheLeft)
{
    DrawTextOnCircle(FGraphics, FFont, FBlack, TRect{0, 0, 200, 200}, "MMMM", 179, 359, 0, true, false,
                     nullptr);
    // Y grows downwards, so the signs -1 and 1 mean the lower left quarter.
    EXPECT_GT(Dark(-1, 1), 20);
    EXPECT_EQ(Dark(1, 0), 0);
    EXPECT_EQ(Dark(0, -1), 0);
    // Dark reads the whole bitmap, so ink from the first drawing would spoil the second count.
    FGraphics.Clear(0xFFFFFFFF);
    DrawTextOnCircle(FGraphics, FFont, FBlack, TRect{0, 0, 200, 200}, "MMMM", 179, 359, 2, true, false,
                     nullptr);
    EXPECT_GT(Dark(1, 1), 20);
    EXPECT_EQ(Dark(-1, 0), 0);
    EXPECT_EQ(Dark(0, -1), 0);
}

TEST_F(TextMeasure, ArcGlyphsIntoAPath)
{
    TGPGraphicsPath path;
    DrawTextOnCircle(FGraphics, FFont, FBlack, TRect{0, 0, 200, 200}, "MMMM", 181, 359, 0, false, false,
                     &path);
    EXPECT_EQ(Dark(0, 0), 0);  // nothing drawn
    TGPRectF bounds;
    // With the circle's centre still at 100, 100 the left edge could not lie below -50.
    path.GetBounds(&bounds);
    // Around the centre: the translation of the centre is taken off again.
    EXPECT_LT(bounds.X, -50);
    EXPECT_LT(bounds.Y + bounds.Height, 10);
}

}  // namespace
