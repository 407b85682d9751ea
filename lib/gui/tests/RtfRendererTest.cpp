#include "lib/gui/RtfRenderer.h"

#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPStringFormat.h"

#include <gtest/gtest.h>

namespace {

// A graphics as the drawing layer prepares it: one world unit is one device
// pixel, which the page view's mapping makes a tenth of a millimetre.
class RtfRenderer : public testing::Test {
protected:
    RtfRenderer() : FBitmap(300, 300, PixelFormat32bppARGB), FGraphics(FBitmap)
    {
        FGraphics.Clear(0xFFFFFFFF);
        FGraphics.SetPageUnit(UnitMillimeter);
        FGraphics.SetPageScale(25.4f / FGraphics.GetDpiX());
        FGraphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
    }

    // Dark pixels inside Box and outside it.
    std::pair<int, int> Dark(const QRect& box) const
    {
        std::pair<int, int> count;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x) {
                ARGB color = 0;
                FBitmap.GetPixel(x, y, &color);
                if (qGray(color) < 160)
                    (box.contains(x, y) ? count.first : count.second)++;
            }
        return count;
    }

    TGPBitmap FBitmap;
    TGPGraphics FGraphics;
};

const QByteArray kText =
    R"({\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}})"
    R"({\colortbl ;\red0\green0\blue0;}\f0\fs12 Gro\'dfe \b Filme\b0  \f1 am Abend\par})";

TEST_F(RtfRenderer, SharedTypographicFormatNeitherWrapsNorPads)
{
    InitRtfStuff();
    EXPECT_EQ(TGPStringFormat::GenericTypographic().GetFormatFlags(), StringFormatFlagsNoWrap);
    EXPECT_EQ(TGPStringFormat::GenericTypographic().GetTrimming(), StringTrimmingCharacter);
}

TEST_F(RtfRenderer, VerticalAlignmentPlacesTheBlockInTheBox)
{
    const QRect box(20, 20, 260, 120);
    DrawRTF(FGraphics, kText, TGPRectF{20, 20, 260, 120}, 0, 2);
    const auto [inside, outside] = Dark(box);
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(Dark(QRect(20, 20, 260, 70)).first, 0);  // bottom aligned: the top stays empty
    EXPECT_GT(Dark(QRect(20, 100, 260, 40)).first, 50);

    FGraphics.Clear(0xFFFFFFFF);
    DrawRTF(FGraphics, kText, TGPRectF{20, 20, 260, 120}, 0, 1);
    EXPECT_EQ(Dark(QRect(20, 20, 260, 35)).first, 0);
    EXPECT_EQ(Dark(QRect(20, 105, 260, 35)).first, 0);
    EXPECT_GT(Dark(QRect(20, 55, 260, 50)).first, 50);
}

TEST_F(RtfRenderer, PixelUnitsDrawAsMillimetresAtAPixelsSize)
{
    // The page view's graphics counts in pixels of its mapped canvas: the
    // text comes out as with the drawing layer's millimetres.
    DrawRTF(FGraphics, kText, TGPRectF{20, 20, 260, 120}, 0, 1);
    TGPBitmap pixels(300, 300, PixelFormat32bppARGB);
    TGPGraphics graphics(pixels);
    graphics.Clear(0xFFFFFFFF);
    graphics.SetPageUnit(UnitPixel);
    graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
    DrawRTF(graphics, kText, TGPRectF{20, 20, 260, 120}, 0, 1);
    EXPECT_EQ(graphics.GetPageUnit(), UnitPixel);
    EXPECT_EQ(pixels.QtImage(), FBitmap.QtImage());
}

TEST_F(RtfRenderer, IndentsAtTheLimitOfTheFileStartTheTextFarBeyondTheBox)
{
    // Each indent is the largest a control word takes; together they lie
    // beyond the right edge, so nothing shows in the box.
    const QByteArray huge = QByteArray(kText).replace("\\f0\\fs12", "\\li2147483647\\fi2147483647\\f0\\fs12");
    ASSERT_NE(huge, kText);
    DrawRTF(FGraphics, huge, TGPRectF{20, 20, 260, 120}, 0, 0);
    EXPECT_EQ(Dark(QRect(0, 0, 300, 300)).first, 0);
    DrawRTF(FGraphics, QByteArray(kText).replace("\\f0\\fs12", "\\li2147483647\\f0\\fs2147483647"),
            TGPRectF{20, 20, 260, 120}, 0, 0);
}

TEST_F(RtfRenderer, RotatedBoxTurnsAboutItsCentre)
{
    // 240 x 80 at (30, 110), turned a quarter clockwise: 80 x 240 at (110, 30);
    // the box's top edge lies at the right.
    DrawRTF(FGraphics, kText, TGPRectF{30, 110, 240, 80}, 90, 0);
    const auto [inside, outside] = Dark(QRect(110, 30, 80, 240));
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(Dark(QRect(110, 30, 40, 240)).first, 0);
}

TEST_F(RtfRenderer, RotatedBoxKeepsItsVerticalAlignment)
{
    // Bottom aligned in the box turned a quarter clockwise: the block lies
    // along the box's bottom edge, which is now at the left.
    DrawRTF(FGraphics, kText, TGPRectF{30, 110, 240, 80}, 90, 2);
    const auto [inside, outside] = Dark(QRect(110, 30, 80, 240));
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(Dark(QRect(110, 30, 40, 240)).first, 50);
    EXPECT_EQ(Dark(QRect(150, 30, 40, 240)).first, 0);

    // Centred: the middle of the turned box, neither edge.
    FGraphics.Clear(0xFFFFFFFF);
    DrawRTF(FGraphics, kText, TGPRectF{30, 110, 240, 80}, 90, 1);
    EXPECT_EQ(Dark(QRect(110, 30, 20, 240)).first, 0);
    EXPECT_EQ(Dark(QRect(170, 30, 20, 240)).first, 0);
    EXPECT_GT(Dark(QRect(130, 30, 40, 240)).first, 50);
}

TEST_F(RtfRenderer, WrapsIntoTheBoxWidth)
{
    const QByteArray words =
        R"({\rtf1{\fonttbl{\f0 Arial;}}\fs12 eins zwei drei vier fuenf sechs sieben\par})";
    DrawRTF(FGraphics, words, TGPRectF{20, 20, 100, 260}, 0, 0);
    const auto [inside, outside] = Dark(QRect(20, 20, 100, 260));
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(Dark(QRect(20, 60, 100, 40)).first, 20);  // a later line
}

TEST_F(RtfRenderer, MendedFaults)
{
    // Text after the last paragraph mark, without a font table: drawn in the default font.
    DrawRTF(FGraphics, R"({\rtf1 Hallo Welt})", TGPRectF{20, 20, 260, 100}, 0, 0);
    EXPECT_GT(Dark(QRect(20, 20, 260, 100)).first, 30);

    // A box narrower than one character: the layout ends, nothing lands outside.
    FGraphics.Clear(0xFFFFFFFF);
    DrawRTF(FGraphics, R"({\rtf1\fs40 WWW MMM\par xyz\tab q\par})", TGPRectF{20, 20, 1, 100}, 0, 1);
    EXPECT_EQ(Dark(QRect(0, 0, 0, 0)).second, 0);

    // No brace, no document, nothing drawn.
    DrawRTF(FGraphics, "Hallo", TGPRectF{20, 20, 260, 100}, 0, 0);
    EXPECT_EQ(Dark(QRect(0, 0, 0, 0)).second, 0);
}

}  // namespace
