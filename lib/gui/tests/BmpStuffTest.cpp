/*
 * Checks picture corrections and effects that change a bitmap in place, on small bitmaps whose
 * pixels can be worked out by hand. One helper builds a ramp in which neighbouring pixels differ,
 * for effects that move or mix pixels; another builds a plain colour, for corrections that treat
 * each pixel alone. Since the effects overwrite their input, the tests build a fresh ramp whenever
 * they need the original again.
 */
#include "lib/gui/BmpStuff.h"
#include "platform/rtl/Random.h"
#include "platform/vcl/Bitmap.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A 24-bit bitmap whose pixel (x, y) is (blue, green, red) = (x, y, x + y) x 10.
std::unique_ptr<TBitmap> Ramp(int w, int h)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(w, h);
    for (int y = 0; y < h; ++y) {
        quint8* p = bitmap->ScanLine(y);
        for (int x = 0; x < w; ++x) {
            // Bytes lie in the order blue, green, red, three to a pixel. The largest ramp used
            // here, 12 x 6, reaches 10 x (11 + 5) = 160, so no value wraps at 256.
            p[3 * x] = static_cast<quint8>(10 * x);
            p[3 * x + 1] = static_cast<quint8>(10 * y);
            p[3 * x + 2] = static_cast<quint8>(10 * (x + y));
        }
    }
    return bitmap;
}

std::unique_ptr<TBitmap> Solid(quint8 red, quint8 green, quint8 blue, int w = 4, int h = 4)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bitmap->SetPixelColor(x, y, RGB(red, green, blue));
        }
    }
    return bitmap;
}

// The comparison of the images covers the size as well as the pixels.
bool SamePixels(const TBitmap& a, const TBitmap& b)
{
    return a.ToQImage() == b.ToQImage();
}

TEST(BmpStuff, NeutralCorrectionsChangeNothing)
{
    const auto original = Ramp(7, 5);
    auto picture = Ramp(7, 5);
    // The neutral value differs by effect: saturation counts in 256ths, so 256 keeps everything,
    // and a mosaic of 1 has blocks of a single pixel. All run on one picture, so any of them that
    // changes a pixel fails the test.
    BitmapContrast(*picture, 0);
    BitmapSaturation(*picture, 256);
    BitmapColorBalance(*picture, 0, 0, 0);
    BitmapBrightness(*picture, 0);
    BitmapMosaic(*picture, 1);
    BitmapShake(*picture, 0);
    EXPECT_TRUE(SamePixels(*picture, *original));

    // Ripples copy pixels to lower rows, and a picture of one row has none.
    auto flat = Ramp(7, 1);
    const auto flatOriginal = Ramp(7, 1);
    BitmapTriangleRipple(*flat, 5);
    BitmapSawtoothRipple(*flat, 5);
    BitmapRandomRipple(*flat, 5);
    EXPECT_TRUE(SamePixels(*flat, *flatOriginal));
}

TEST(BmpStuff, CorrectionTables)
{
    auto white = Ramp(5, 5);
    BitmapBrightness(*white, 256);
    EXPECT_EQ(white->PixelColor(3, 3), clWhite);
    auto black = Ramp(5, 5);
    BitmapBrightness(*black, -256);
    EXPECT_EQ(black->PixelColor(3, 3), clBlack);

    auto red = Solid(255, 0, 0);
    BitmapGrayscale(*red);
    // Full red gives 76 and full blue 27, so the channels are weighted; a plain average would give
    // 85 for both.
    EXPECT_EQ(red->PixelColor(1, 1), RGB(76, 76, 76));
    auto blue = Solid(0, 0, 255);
    BitmapGrayscale(*blue);
    EXPECT_EQ(blue->PixelColor(1, 1), RGB(27, 27, 27));

    auto balanced = Solid(250, 10, 100);
    BitmapColorBalance(*balanced, 10, -20, 5);
    // 250 + 10 stops at 255 and 10 - 20 at 0; without the limits the bytes would wrap around.
    EXPECT_EQ(balanced->PixelColor(0, 0), RGB(255, 0, 105));

    auto contrast = Solid(100, 200, 127);
    BitmapContrast(*contrast, 128);
    // 100 - 28 x 128 div 256, 200 + 72 x 128 div 256, 127 + 1 x 128 div 256.
    EXPECT_EQ(contrast->PixelColor(0, 0), RGB(86, 236, 127));

    auto grey = Solid(200, 100, 0);
    BitmapSaturation(*grey, 0);
    // Without saturation the grey is the plain average, (200 + 100 + 0) / 3 = 100, not the
    // weighted one of the grayscale test.
    EXPECT_EQ(grey->PixelColor(0, 0), RGB(100, 100, 100));
}

TEST(BmpStuff, PosterizeAndSolarize)
{
    auto high = Solid(129, 128, 0);
    BitmapPosterize(*high, 256);
    // Each channel becomes its nearest multiple of the step: 129 / 256 rounds to 1, and 1 x 256 is
    // held at 255.
    EXPECT_EQ(high->PixelColor(0, 0), RGB(255, 0, 0));  // 128 / 256 rounds to the even 0
    auto step = Solid(70, 20, 255);
    BitmapPosterize(*step, 50);
    EXPECT_EQ(step->PixelColor(0, 0), RGB(50, 0, 250));  // 255 / 50 rounds to 5

    auto bright = Solid(200, 200, 200);
    BitmapSolarize(*bright, 150);
    // Above the threshold a channel is inverted, 255 - 200 = 55; the 100 below stays as it is.
    EXPECT_EQ(bright->PixelColor(0, 0), RGB(55, 55, 55));
    auto dark = Solid(100, 100, 100);
    BitmapSolarize(*dark, 150);
    EXPECT_EQ(dark->PixelColor(0, 0), RGB(100, 100, 100));
}

TEST(BmpStuff, SepiaReliefAndMosaic)
{
    auto mono = Solid(100, 150, 50);
    BitmapSepia(*mono, 20, true);
    // grey = round(30 + 88.5 + 5.5) = 124
    EXPECT_EQ(mono->PixelColor(0, 0), RGB(164, 144, 124));
    auto coloured = Solid(250, 150, 50);
    BitmapSepia(*coloured, 20, false);
    EXPECT_EQ(coloured->PixelColor(0, 0), RGB(255, 170, 50));

    auto relief = Ramp(6, 3);
    BitmapRelief(*relief);
    // Blue of (0, 0): (0 + 255 - 30) shr 1; the last three columns stay.
    EXPECT_EQ(relief->ScanLine(0)[0], (0 + 255 - 30) >> 1);
    EXPECT_EQ(relief->ScanLine(0)[3 * 3], 30);
    EXPECT_EQ(relief->ScanLine(2)[0], 0);

    auto mosaic = Ramp(5, 5);
    BitmapMosaic(*mosaic, 2);
    EXPECT_EQ(mosaic->PixelColor(1, 1), mosaic->PixelColor(0, 0));
    // With blocks of 2 in a width of 5, column 4 forms a block one pixel wide that starts at row 2
    // and takes the colour of its first pixel.
    EXPECT_EQ(mosaic->PixelColor(4, 3), Ramp(5, 5)->PixelColor(4, 2));  // partial blocks are blocks
}

TEST(BmpStuff, ShakeUsesItsOwnRowAndColumnAtTheEdges)
{
    auto small = Ramp(2, 2);
    BitmapShake(*small, 5);  // every neighbour missing: the pixel itself, four times
    EXPECT_TRUE(SamePixels(*small, *Ramp(2, 2)));
    auto shaken = Ramp(5, 1);
    BitmapShake(*shaken, 1);
    // (x - 1, x + 1) on the one row; x = 0 uses itself on the left.
    EXPECT_EQ(shaken->ScanLine(0)[0], (0 + 0 + 10 + 10) >> 2);
}

TEST(BmpStuff, RipplesCopyDownward)
{
    auto picture = Ramp(4, 6);
    BitmapSawtoothRipple(*picture, 2);  // offsets 0, 1, 2, 0 along each row
    EXPECT_EQ(picture->PixelColor(0, 3), Ramp(4, 6)->PixelColor(0, 3));
    // Row 3 (the last handled, n = 2) copied pixel (2, 3) two rows down.
    EXPECT_EQ(picture->PixelColor(2, 5), Ramp(4, 6)->PixelColor(2, 3));
    // Column 1 is shifted by one row. The colour expected is the original of row 3, so a pixel
    // must be copied before another lands on it; otherwise row 0 would be carried all the way
    // down.
    EXPECT_EQ(picture->PixelColor(1, 4), Ramp(4, 6)->PixelColor(1, 3));
}

TEST(BmpStuff, NoiseIsBoundedAndSmearKeepsColours)
{
    // A fixed seed makes the noise the same in every run.
    RandSeed = 12345;
    auto noisy = Solid(100, 100, 100, 8, 8);
    BitmapGrayNoise(*noisy, 20);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const TColor c = noisy->PixelColor(x, y);
            // A strength of 20 shifts by -10 to +9, so 100 ends between 90 and 109.
            EXPECT_GE(GetRValue(c), 90);
            EXPECT_LE(GetRValue(c), 109);
            EXPECT_EQ(GetRValue(c), GetBValue(c));  // one number per pixel
        }
    }
    auto smeared = Ramp(12, 6);
    BitmapSmear(*smeared, 5);
    EXPECT_EQ(smeared->PixelColor(0, 0), Ramp(12, 6)->PixelColor(0, 0));
}

TEST(BmpStuff, ThirtyTwoBitOperations)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(2, 1);
    bitmap.ScanLine(0)[3] = 0;
    // The intended order is to mark every pixel with alpha 255, then draw, then key. Drawing
    // leaves alpha 0, so whatever still has 255 afterwards was not touched and turns pure green.
    BitmapSetOpaque(bitmap);
    EXPECT_EQ(bitmap.ScanLine(0)[3], 255);
    bitmap.ScanLine(0)[4 + 3] = 0;  // drawn on: alpha 0
    BitmapKeyUntouched(bitmap);
    const quint8* p = bitmap.ScanLine(0);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(p[7], 0);

    // Three bytes per pixel leave no place for alpha, so both calls must do nothing here.
    auto rgb = Ramp(3, 3);
    const auto before = Ramp(3, 3);
    BitmapSetOpaque(*rgb);
    BitmapKeyUntouched(*rgb);
    EXPECT_TRUE(SamePixels(*rgb, *before));
}

TEST(BmpStuff, SnapToColor)
{
    auto picture = Solid(100, 100, 100);
    picture->SetPixelColor(0, 0, RGB(96, 104, 100));
    picture->SetPixelColor(1, 0, RGB(94, 100, 100));
    // The tolerance holds for each channel alone: (96, 104, 100) is off by 4 twice, 8 in all, and
    // still snaps, while 94 is off by 6 and stays.
    BitmapSnapToColor(*picture, RGB(100, 100, 100), 5);
    EXPECT_EQ(picture->PixelColor(0, 0), RGB(100, 100, 100));
    EXPECT_EQ(picture->PixelColor(1, 0), RGB(94, 100, 100));
}

TEST(BmpStuff, CopyBitmapKeepsFormatAndEveryPixel)
{
    for (TPixelFormat format : {pf24bit, pf32bit, pf8bit}) {
        auto source = Ramp(5, 3);
        source->SetPixelFormat(format);
        if (format == pf32bit) {
            // The alpha byte of the last pixel in the row, 4 x 4 + 3 = 19; a copy that carried
            // only the colours would lose the 77.
            source->ScanLine(1)[4 * 4 + 3] = 77;
        }
        const auto copy = CopyBitmap(*source);
        EXPECT_EQ(copy->PixelFormat(), format);
        EXPECT_EQ(copy->Width(), 5);
        for (int y = 0; y < 3; ++y) {
            // Only the bytes that hold pixels are compared, 15, 20 or 5 by format, since scan
            // lines may be padded at the end.
            const int bytes = (5 * BitsPerPixel(format) + 7) / 8;
            EXPECT_EQ(std::memcmp(copy->ScanLine(y), source->ScanLine(y), bytes), 0) << format;
        }
    }
}

}  // namespace
