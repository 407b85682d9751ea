/*
 * Draws text with DrawEffectText and DrawRichText into an off-screen surface and counts pixels by
 * colour. The layout helpers and the stored form of the text effect are checked by value, without
 * drawing. A drawing test first sets Info and Layout, then calls Draw, which passes both on and
 * keeps the picture in Surface. The fixture's font is blue, so red or grey pixels come from an
 * effect and blue ones from the plain glyphs.
 */
#include "ModelFixture.h"
#include "RenderSurface.h"
#include "TestPictures.h"

#include "model/SchriftInfo.h"
#include "model/TextDrawing.h"
#include "model/TextInfo.h"
#include "platform/gdiplus/GPRegion.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"
#include "platform/vcl/Font.h"

namespace {

class TextDrawingTest : public ModelFixture {
protected:
    TFont BigFont()
    {
        // 72 points are one inch, 254 units of a tenth of a millimetre, so a line fits well into
        // the 600 units of height. TColor keeps red in the lowest byte, which makes 0xFF0000 blue.
        TFont font;
        font.SetName(QStringLiteral("Arial"));
        font.SetSize(72);  // 25.4 mm
        font.SetStyle(fsBold);
        font.SetColor(0xFF0000);  // blue
        return font;
    }
    // The text drawn into (0, 0) .. (2000, 600), 2 page units a pixel.
    RenderSurface& Draw(const QString& text)
    {
        // The new surface replaces the one of the call before, so a reference returned earlier
        // must not be used after this line. 2000 x 600 units at 2 units a pixel make 1000 x 300
        // pixels.
        Surface = std::make_unique<RenderSurface>(0, 0, 2000, 600, 2);
        const TGPRegion everywhere;
        DrawEffectText(Surface->Graphics(), everywhere, BigFont(), 0, Info, Layout, TRect{0, 0, 2000, 600},
                       text);
        return *Surface;
    }

    // Each test gets a fixture object of its own, so both start with their default values.
    TSchriftInfo Info;
    TTextInfo Layout;
    std::unique_ptr<RenderSurface> Surface;
};

TEST_F(TextDrawingTest, StackCharsAndTurnedLayout)
{
    // The pair goes between two characters, line feed first, and never behind the last one. Text
    // of one character or none therefore comes back unchanged.
    EXPECT_EQ(StackChars(QStringLiteral("ab")), QStringLiteral("a\n\rb"));
    EXPECT_EQ(StackChars(QString()), QString());
    EXPECT_EQ(StackChars(QStringLiteral("x")), QStringLiteral("x"));
    // The box is centred on the origin, so turning it swaps the sides about the same centre: 600 x
    // 200 from -300 becomes 200 wide from -100. Angles are in tenths of a degree; 450 still counts
    // as upright and 1349 as turned.
    const TGPRectF box{-300, -100, 600, 200};
    for (const auto& [winkel, turned] :
         {std::pair{0, false}, std::pair{450, false}, std::pair{900, true}, std::pair{1349, true},
          std::pair{1800, false}, std::pair{2700, true}}) {
        const TGPRectF r = TurnedLayoutRect(box, winkel);
        EXPECT_EQ(r.Width, turned ? 200.0f : 600.0f) << winkel;  // the width is the field's height
        EXPECT_EQ(r.X, turned ? -100.0f : -300.0f) << winkel;
    }
}

TEST_F(TextDrawingTest, StringFormatOfTheLayout)
{
    // GetStringFormat returns a reference, so the defaults are checked before Layout is changed.
    const TGPStringFormat& cut = Layout.GetStringFormat();
    EXPECT_EQ(cut.GetFormatFlags() & StringFormatFlagsNoWrap, StringFormatFlagsNoWrap);
    EXPECT_EQ(cut.GetTrimming(), StringTrimmingEllipsisCharacter);
    EXPECT_EQ(cut.GetAlignment(), StringAlignmentCenter);
    EXPECT_EQ(cut.GetLineAlignment(), StringAlignmentCenter);
    Layout.Umbrechen = true;
    Layout.TrimWord = true;
    // The two numberings differ: the far edge is 1 across but 2 down.
    Layout.HorzAusrichtung = 1;
    Layout.VertAusrichtung = 2;
    const TGPStringFormat& wrap = Layout.GetStringFormat();
    EXPECT_EQ(wrap.GetFormatFlags() & StringFormatFlagsNoWrap, 0);
    EXPECT_EQ(wrap.GetTrimming(), StringTrimmingEllipsisWord);
    EXPECT_EQ(wrap.GetAlignment(), StringAlignmentFar);
    EXPECT_EQ(wrap.GetLineAlignment(), StringAlignmentFar);
}

TEST_F(TextDrawingTest, OutlineEffectFillsTheGlyphsUnlessTheTextIsTooLong)
{
    // Without the contour line the glyphs show nothing but their solid red filling. No blue at all
    // proves that the font's own colour was not used.
    Info.Effekt = seUmriss;
    Info.UmrissLinie = false;
    Info.FuellArt = fkSchraffur;
    Info.Hatch = THatchInfo{kHatchStyleSolid, 0x0000FF, 255, clWhite, 255};  // red
    RenderSurface& outline = Draw(QStringLiteral("MM"));
    const TRect all{0, 0, 2000, 600};
    EXPECT_GT(outline.Count(all, QColor(255, 0, 0), 30), 500);
    EXPECT_EQ(outline.Count(all, QColor(0, 0, 255), 30), 0);

    // 501 letters are drawn plainly in the blue of the font, although Info still asks for the
    // outline. This Draw also ends the surface behind outline, whose counts had to be taken
    // before.
    RenderSurface& plain = Draw(QString(501, QLatin1Char('M')));
    EXPECT_EQ(plain.Count(all, QColor(255, 0, 0), 30), 0);
    EXPECT_GT(plain.Count(all, QColor(0, 0, 255), 30), 500);
}

TEST_F(TextDrawingTest, ShadowLiesDownAndRight)
{
    Info.Effekt = seSchattiert;
    Info.Staerke = 40;
    Layout.HorzAusrichtung = 0;
    RenderSurface& s = Draw(QStringLiteral("I"));
    // The blue stroke, and right of it the grey shadow.
    int blueRight = -1;
    int greyRight = -1;
    for (int x = 0; x < 600; x += 2) {
        const QColor c = s.At(x, 300);
        if (Near(c, QColor(0, 0, 255), 40)) {
            blueRight = x;
        } else if (Near(c, QColor(128, 128, 128), 12)) {
            greyRight = x;
        }
    }
    // If no stroke was found, blueRight is still -1 and the comparisons below would mean nothing.
    ASSERT_GT(blueRight, 0);
    EXPECT_GT(greyRight, blueRight);
    EXPECT_NEAR(greyRight - blueRight, 40, 6);
}

TEST_F(TextDrawingTest, Version9TextEffectReadsColourOneAsTransparentWhite)
{
    TMemoryStream stream;
    TWriter w(stream);
    for (const int v : {int(seUmriss), 3}) {
        w.WriteInteger(v);
    }
    w.WriteBoolean(false);
    // 0x0000FF is the first blend colour and the 1 after it the second. The first comes back with
    // opacity 255, the second as white with opacity 0.
    for (const int v : {0x00FF00, int(fkBlend), 0x0000FF, 1, int(bfCircular)}) {
        w.WriteInteger(v);
    }
    w.WriteString(QStringLiteral("Muster"));
    TBild().Write(w);
    stream.SetPosition(0);
    TReader reader(stream);
    // The bytes carry no version number, so the reader has to be told before Read.
    reader.SetLayoutVersion(9);
    TSchriftInfo read;
    read.Read(reader);
    EXPECT_EQ(stream.Remaining(), 0);
    EXPECT_EQ(read.Effekt, seUmriss);
    EXPECT_EQ(read.Staerke, 3);
    EXPECT_FALSE(read.UmrissLinie);
    EXPECT_EQ(read.Blend, (TBlendInfo{0x0000FF, 255, clWhite, 0, bfCircular, true}));
    EXPECT_EQ(read.Hatch, (THatchInfo{20, 0x32CD32, 255, clWhite, 0}));  // the default stays
    EXPECT_EQ(read.MusterName, QStringLiteral("Muster"));

    // Written again in the present layout and read as version 12, the blend must still have its
    // opacity of 0.
    TMemoryStream again;
    TWriter w12(again);
    read.Write(w12);
    again.SetPosition(0);
    TReader reader12(again);
    reader12.SetLayoutVersion(12);
    TSchriftInfo copy;
    copy.Read(reader12);
    EXPECT_EQ(again.Remaining(), 0);
    EXPECT_EQ(copy.Blend, read.Blend);
}

}  // namespace

namespace {

TEST_F(TextDrawingTest, RichTextIsClippedToItsRectangle)
{
    // \fs144 counts half points, so the letters are 72 points high, and \cf1 picks the red entry.
    // Twenty of them need far more than the 600 units of the rectangle's width.
    RenderSurface s(0, 0, 2000, 600, 2);
    const QByteArray rtf(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "\\f0\\fs144\\cf1 WWWWWWWWWWWWWWWWWWWW}");
    DrawRichText(s.Graphics(), rtf, TRect{100, 100, 700, 500}, 0, 1);
    EXPECT_GT(s.Count(TRect{100, 100, 700, 500}, QColor(255, 0, 0), 60), 200);
    // The outer areas begin 10 units, or 5 pixels, away from the rectangle, so a soft edge at the
    // clip is not counted.
    EXPECT_EQ(s.Count(TRect{710, 0, 2000, 600}, QColor(255, 0, 0), 60), 0);
    EXPECT_EQ(s.Count(TRect{0, 0, 2000, 90}, QColor(255, 0, 0), 60), 0);
}

}  // namespace
