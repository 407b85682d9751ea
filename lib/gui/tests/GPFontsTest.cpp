/*
 * Checks how class library fonts are turned into GDI+ fonts, when a cached font is reused, and how
 * a notice text is drawn on its white box. The fixture maps an in-memory image so that one logical
 * unit is a tenth of a millimetre, and creates the graphics from that canvas. The cached fonts are
 * held by the caller in a unique_ptr, which the assign functions either leave alone or fill with a
 * new font. The tests tell the two cases apart by comparing the raw pointer or the font's
 * properties.
 */
#include "lib/gui/GPFonts.h"
#include "lib/gui/TextMeasure.h"

#include "platform/vcl/Canvas.h"

#include <QImage>
#include <QTransform>

#include <gtest/gtest.h>

namespace {

// A screen canvas mapped to tenths of a millimetre, as the page view maps it
// at 100 percent, and the graphics the fields draw on.
class GPFonts : public testing::Test {
protected:
    GPFonts()
    {
        // Black ground, so that the white box and any stray drawing outside it can be found by
        // pixel.
        FImage.fill(Qt::black);
        FCanvas.SetMapMode(MM_ANISOTROPIC);
        // 254 units on 96 pixels are one inch at 96 pixels per inch, about 2.65 units to a pixel.
        FCanvas.SetWindowExt(254, 254);
        FCanvas.SetViewportExt(96, 96);
        // Created after the mapping is set, as the graphics are meant for the mapped canvas.
        FGraphics = TMyGraphics::CreateForCanvas(FCanvas, false, false);
    }

    static TFont Font(const QString& name, int points, int style)
    {
        TFont font;
        font.SetName(name);
        font.SetSize(points);
        font.SetStyle(style);
        return font;
    }

    // The order of these members matters: the canvas points to the image, and the graphics are
    // made from the canvas. Destruction runs in reverse, so the image goes last.
    QImage FImage{400, 160, QImage::Format_ARGB32_Premultiplied};
    TCanvas FCanvas{&FImage};
    std::unique_ptr<TMyGraphics> FGraphics;
};

TEST_F(GPFonts, FontFromAClassLibraryFontKeepsItsPointSizeOnTheSheet)
{
    const TFont arial = Font(QStringLiteral("Arial"), 12, fsBold | fsUnderline);
    const auto scaled = TGPFont::CreateFromFont(arial, FGraphics->MMPerPixel());
    EXPECT_EQ(scaled->Family().Name(), "Arial");
    EXPECT_EQ(scaled->GetStyle(), FontStyleBold | FontStyleUnderline);
    EXPECT_EQ(scaled->GetUnit(), UnitMillimeter);
    // 12 points are 12 * 254 / 72 = 42.33 tenths of a millimetre, multiplied by the scale passed
    // in.
    EXPECT_FLOAT_EQ(scaled->GetSize(), static_cast<float>(12 * 254.0 / 72 * FGraphics->MMPerPixel()));
    // Twelve points are 42.3 tenths of a millimetre, one world unit each.
    EXPECT_NEAR(FGraphics->WorldEmSize(*scaled), 12 * 254.0 / 72, 0.01);

    // Scale 1: the font's height in pixels.
    TFont pixels = arial;
    // A negative height is the character height without the internal leading, here 21 pixels; the
    // GDI+ size has no sign.
    pixels.SetHeight(-21);
    const auto plain = TGPFont::CreateFromFont(pixels, 1);
    EXPECT_EQ(plain->GetUnit(), UnitPixel);
    EXPECT_FLOAT_EQ(plain->GetSize(), 21);
    EXPECT_DOUBLE_EQ(PointsToTenthMM(72), 254);
}

TEST_F(GPFonts, CachedFontIsKeptWhileItsStyleHolds)
{
    std::unique_ptr<TGPFont> cached;
    AssignGPFont(*FGraphics, cached, Font(QStringLiteral("Arial"), 10, fsItalic));
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->GetStyle(), FontStyleItalic);
    // Kept for comparing identity only; the unique_ptr stays the owner.
    const TGPFont* first = cached.get();
    const float size = cached->GetSize();

    // Same style: the cached font stays, even for another size and name.
    AssignGPFont(*FGraphics, cached, Font(QStringLiteral("Times New Roman"), 20, fsItalic));
    // Only the style decides about reuse here. A caller that changes name or size under the same
    // style keeps the old font.
    EXPECT_EQ(cached.get(), first);
    EXPECT_EQ(cached->GetSize(), size);

    // Another style: made anew from the font's name and size.
    AssignGPFontStyle(*FGraphics, cached, Font(QStringLiteral("Times New Roman"), 20, fsItalic),
                      FontStyleBold);
    // The style passed in replaces the italic of the font.
    EXPECT_EQ(cached->GetStyle(), FontStyleBold);
    EXPECT_EQ(cached->Family().Name(), "Times New Roman");
    // 20 points against the 10 of the first font.
    EXPECT_FLOAT_EQ(cached->GetSize(), 2 * size);

    CreateGPFontNamed(*FGraphics, cached, Font(QStringLiteral("Arial"), 10, fsItalic),
                      QStringLiteral("Courier New"));
    // The name comes from the extra argument, while style and size come from the font, which
    // itself says Arial.
    EXPECT_EQ(cached->Family().Name(), "Courier New");
    EXPECT_EQ(cached->GetStyle(), FontStyleItalic);
    EXPECT_FLOAT_EQ(cached->GetSize(), size);
}

TEST_F(GPFonts, NamedFontIsKeptOnlyWhenNameSizeAndStyleAllHold)
{
    std::unique_ptr<TGPFont> cached;
    AssignGPFontNamed(*FGraphics, cached, QStringLiteral("Arial"), 10, FontStyleBold);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->GetUnit(), UnitMillimeter);
    EXPECT_NEAR(FGraphics->WorldEmSize(*cached), 10 * 254.0 / 72, 0.01);
    const TGPFont* kept = cached.get();
    AssignGPFontNamed(*FGraphics, cached, QStringLiteral("Arial"), 10, FontStyleBold);
    // The same pointer shows that nothing was created for an identical request.
    EXPECT_EQ(cached.get(), kept);

    struct TChange {
        const char* Name;
        int Size;
        int Style;
    };
    // Each entry differs from the kept font in one property. The first differs only in case, which
    // is enough to make a new font.
    for (const TChange& change : {TChange{"arial", 10, FontStyleBold}, TChange{"Arial", 11, FontStyleBold},
                                  TChange{"Arial", 10, FontStyleRegular}}) {
        AssignGPFontNamed(*FGraphics, cached, QString::fromLatin1(change.Name), change.Size, change.Style);
        EXPECT_EQ(cached->Family().Name(), change.Name);
        EXPECT_EQ(cached->GetStyle(), change.Style);
        EXPECT_NEAR(FGraphics->WorldEmSize(*cached), change.Size * 254.0 / 72, 0.01);
        // Back to the starting font, so that the next entry again differs in one property only.
        AssignGPFontNamed(*FGraphics, cached, QStringLiteral("Arial"), 10, FontStyleBold);
    }
}

TEST_F(GPFonts, NoticeTextStandsCentredOnAWhiteBox)
{
    // 1000 x 400 tenths of a millimetre: 378 x 151 pixels.
    const TGPRectF box{0, 0, 1000, 400};
    TGPRectF textRect;
    DrawNoticeText(*FGraphics, QStringLiteral("Kein Objekt"), box, clRed, textRect);
    // The canvas gives up its handle before the pixels of the image are read.
    FCanvas.ReleaseHandle();

    EXPECT_NEAR(textRect.X + textRect.Width / 2, 500, 1);
    EXPECT_NEAR(textRect.Y + textRect.Height / 2, 200, 1);
    // A regular sans-serif font of 10 / MMPerPixel points: its line is about
    // 5.8 mm high on the sheet at 96 pixels per inch.
    const TGPFont font(TGPFontFamily::GenericSansSerif(), 10 / FGraphics->MMPerPixel(), FontStyleRegular,
                       UnitPoint);
    EXPECT_NEAR(textRect.Height, font.GetHeight(*FGraphics), 0.5);
    EXPECT_GT(textRect.Width, textRect.Height);

    // The text rectangle is in tenths of a millimetre and is scaled to pixels. Rounding outwards
    // keeps partly covered edge pixels inside, so they do not count as stray drawing.
    const QRect white = QTransform::fromScale(96 / 254.0, 96 / 254.0)
                            .mapRect(QRectF(textRect.X, textRect.Y, textRect.Width, textRect.Height))
                            .toAlignedRect();
    int red = 0;
    int outside = 0;
    for (int y = 0; y < FImage.height(); ++y)
        for (int x = 0; x < FImage.width(); ++x) {
            const QRgb pixel = FImage.pixel(x, y);
            // The limits leave room for smoothed glyph edges, which mix red with the white behind
            // them.
            red += qRed(pixel) > 200 && qGreen(pixel) < 80;
            outside += !white.contains(x, y) && pixel != 0xFF000000u;
        }
    EXPECT_GT(red, 50);
    EXPECT_EQ(outside, 0);
    // Two pixels in from the corner, clear of the partly covered edge.
    EXPECT_EQ(FImage.pixel(white.left() + 2, white.top() + 2), 0xFFFFFFFFu);
}

}  // namespace
