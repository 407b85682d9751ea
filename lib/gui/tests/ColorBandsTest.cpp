#include "lib/gui/ColorBands.h"

#include "lib/gui/BlendPreview.h"
#include "platform/gdiplus/GPBitmap.h"
#include "platform/vcl/Canvas.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Class-library colours ($00BBGGRR) and the pixels they give.
constexpr TColor kRed = 0x000000FF;
constexpr TColor kBlue = 0x00FF0000;
constexpr TColor kGreen = 0x0000FF00;

QRgb Rgb(TColor color)
{
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

bool Near(QRgb pixel, TColor color, int tolerance = 12)
{
    return std::abs(qRed(pixel) - GetRValue(color)) <= tolerance &&
           std::abs(qGreen(pixel) - GetGValue(color)) <= tolerance &&
           std::abs(qBlue(pixel) - GetBValue(color)) <= tolerance;
}

TEST(ColorBands, CanvasBandsTakeTheColoursInTurnAndCarryTheIndexOn)
{
    QImage image(200, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    int index = 0;
    {
        TCanvas canvas(&image);
        // The band width asked for gives way to the pitch of 50.
        BandFillDC(canvas, TRect{0, 0, 200, 20}, {kRed, kBlue, kGreen}, 30, 4, index);
    }
    EXPECT_EQ(index, 1);
    const std::vector<std::pair<TColor, TColor>> bands{
        {kRed, kBlue}, {kBlue, kGreen}, {kGreen, kRed}, {kRed, kBlue}};
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(image.pixel(50 * d, 10), Rgb(bands[d].first)) << d;
        EXPECT_TRUE(Near(image.pixel(50 * d + 49, 10), bands[d].second, 12)) << d;
    }

    // The next call goes on with the second colour.
    QImage next(60, 10, QImage::Format_RGB32);
    {
        TCanvas canvas(&next);
        BandFillDC(canvas, TRect{0, 0, 60, 10}, {kRed, kBlue, kGreen}, 60, 1, index);
    }
    EXPECT_EQ(next.pixel(0, 5), Rgb(kBlue));
    EXPECT_EQ(index, 2);

    // An index beyond the colours (left from a longer array) starts again at the first.
    int beyond = 7;
    {
        TCanvas canvas(&next);
        BandFillDC(canvas, TRect{0, 0, 60, 10}, {kRed, kBlue, kGreen}, 60, 1, beyond);
    }
    EXPECT_EQ(next.pixel(0, 5), Rgb(kRed));
    EXPECT_EQ(beyond, 1);

    // No bands, no drawing.
    int untouched = 2;
    TCanvas canvas(&next);
    BandFillDC(canvas, TRect{0, 0, 60, 10}, {kRed}, 10, 0, untouched);
    EXPECT_EQ(untouched, 2);
}

TEST(ColorBands, NarrowBandStillTakesThreeStrips)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    {
        TCanvas canvas(&image);
        BandGradientDC(canvas, TRect{0, 0, 2, 4}, clBlack, clWhite);
    }
    // Three strips of 2/3 pixel: the second pixel shows the third colour of four.
    const std::vector<TColor> table = BuildBlendStepsRGB(clBlack, clWhite, 3);
    EXPECT_EQ(image.pixel(0, 2), Rgb(table[0]));
    EXPECT_EQ(image.pixel(1, 2), Rgb(table[2]));
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 0, 0));  // cut at the band's edge
}

struct TDirectionCase {
    const char* Name;
    void (*Bands)(TGPBitmap&, const TGPRectF&, const std::vector<TColor>&, float, int, int&);
    QPoint FirstStart;  // where the first band starts (its first colour)
    QPoint FirstEnd;    // where it ends (near its second colour)
    QPoint SecondStart;
};

class ColorBandDirections : public testing::TestWithParam<TDirectionCase> {};

TEST_P(ColorBandDirections, FirstColourOfEachBandLiesAtItsStartingSide)
{
    const TDirectionCase& c = GetParam();
    TGPBitmap bitmap(200, 200, PixelFormat32bppARGB);
    int index = 0;
    c.Bands(bitmap, TGPRectF{0, 0, 200, 200}, {kRed, kBlue, kGreen}, 100, 2, index);
    EXPECT_EQ(index, 2);
    const auto at = [&](QPoint p) {
        ARGB color = 0;
        bitmap.GetPixel(p.x(), p.y(), &color);
        return QRgb(color);
    };
    EXPECT_TRUE(Near(at(c.FirstStart), kRed, 6)) << std::hex << at(c.FirstStart);
    EXPECT_TRUE(Near(at(c.FirstEnd), kBlue, 12)) << std::hex << at(c.FirstEnd);
    EXPECT_TRUE(Near(at(c.SecondStart), kBlue, 12)) << std::hex << at(c.SecondStart);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, ColorBandDirections,
    testing::Values(
        TDirectionCase{"LeftToRight", GradientBandsLeftToRight, {0, 100}, {98, 100}, {101, 100}},
        TDirectionCase{"TopToBottom", GradientBandsTopToBottom, {100, 0}, {100, 98}, {100, 101}},
        TDirectionCase{"RightToLeft", GradientBandsRightToLeft, {199, 100}, {101, 100}, {98, 100}},
        TDirectionCase{"BottomToTop", GradientBandsBottomToTop, {100, 199}, {100, 101}, {100, 98}}),
    [](const testing::TestParamInfo<TDirectionCase>& info) { return std::string(info.param.Name); });

}  // namespace
