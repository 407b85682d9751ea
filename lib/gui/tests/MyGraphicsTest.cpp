/*
 * Checks drawing surfaces laid over a mapped canvas and the pixel helpers around them. The first
 * tests create a graphics object from a canvas, check its unit, scale and resolution, and read the
 * image after releasing the canvas handle. The others draw or convert small bitmaps and compare
 * single pixels, chosen so that a wrong scale, an overrun or a mixed-up channel shows.
 */
#include "lib/gui/GdiPStuff.h"
#include "lib/gui/MyGraphics.h"
#include "platform/gdiplus/ColorConversion.h"
#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/GPPen.h"
#include "platform/gdiplus/GPSolidBrush.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/SystemColors.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// A screen canvas mapped to tenths of a millimetre at the sheet's own size.
struct TPageCanvas {
    // Must stay declared before Canvas, which is built with its address; members are initialised
    // in the order of declaration.
    QImage Image{120, 120, QImage::Format_ARGB32_Premultiplied};
    TCanvas Canvas{&Image};

    TPageCanvas()
    {
        // Black makes it visible whether creating the graphics object clears the sheet to white.
        Image.fill(Qt::black);
        Canvas.SetMapMode(MM_ANISOTROPIC);
        // 254 tenths of a millimetre are one inch, mapped here to 96 pixels, so the canvas works
        // at 96 dpi and one pixel is 25.4 / 96 = 0.26458 mm.
        Canvas.SetWindowExt(254, 254);
        Canvas.SetViewportExt(96, 96);
    }
};

TEST(MyGraphics, DrawsInTheCanvasMapping)
{
    TPageCanvas page;
    const auto graphics = TMyGraphics::CreateForCanvas(page.Canvas, true, false);
    EXPECT_NEAR(graphics->MMPerPixel(), 0.26458f, 1e-5f);
    EXPECT_EQ(graphics->GetPageUnit(), UnitMillimeter);
    EXPECT_FLOAT_EQ(graphics->GetPageScale(), graphics->MMPerPixel());
    EXPECT_EQ(graphics->GetSmoothingMode(), SmoothingModeAntiAlias);
    EXPECT_EQ(graphics->GetTextRenderingHint(), TextRenderingHintAntiAlias);
    // One inch of page units is 96 pixels.
    graphics->FillRectangle(TGPSolidBrush(0xFFFF0000), TGPRectF{0, 0, 254, 254});
    // The handle is released before the image is read, here and in the other canvas tests.
    page.Canvas.ReleaseHandle();
    // The filled inch ends at pixel 96, so 95 is still red and 97 already background.
    EXPECT_EQ(page.Image.pixel(95, 95), 0xFFFF0000u);
    EXPECT_EQ(page.Image.pixel(97, 50), 0xFFFFFFFFu);  // cleared white
}

TEST(MyGraphics, PixelUnitsKeepScaleOne)
{
    TPageCanvas page;
    const auto graphics = TMyGraphics::CreateForCanvas(page.Canvas, false, true);
    EXPECT_EQ(graphics->GetPageUnit(), UnitPixel);
    EXPECT_FLOAT_EQ(graphics->GetPageScale(), 1.0f);
    EXPECT_NEAR(graphics->MMPerPixel(), 0.26458f, 1e-5f);
    page.Canvas.ReleaseHandle();
    EXPECT_EQ(page.Image.pixel(50, 50), 0xFF000000u);  // not cleared
}

TEST(MyGraphics, DeviceResolutionSetsTheScale)
{
    TPageCanvas page;
    const auto graphics = TMyGraphics::CreateForDevice(page.Canvas, 600, 300, false);
    EXPECT_EQ(graphics->GetPageUnit(), UnitMillimeter);
    // The two resolutions differ so that the test can tell them apart: the scale comes from the
    // horizontal one, 25.4 / 600, about 0.0423 mm.
    EXPECT_NEAR(graphics->MMPerPixel(), 25.4f / 600, 1e-6f);
    EXPECT_FLOAT_EQ(graphics->GetPageScale(), 25.4f / 600);
    EXPECT_FLOAT_EQ(graphics->GetDpiX(), 600.0f);
    EXPECT_FLOAT_EQ(graphics->GetDpiY(), 300.0f);
    page.Canvas.ReleaseHandle();
}

TEST(GdiPStuff, DrawBitmapKeysOutTheResolvedTransparentColour)
{
    TBitmap bitmap;
    bitmap.SetSize(2, 1);
    // The pixel holds the resolved RGB value, while the transparent colour is set below as the
    // symbolic system colour. They match only if the drawing resolves the latter first.
    const TColor face = ColorToRGB(clBtnFace);
    bitmap.SetPixelColor(0, 0, face);
    bitmap.SetPixelColor(1, 0, clRed);
    bitmap.SetTransparent(true);
    bitmap.SetTransparentColor(clBtnFace);
    TGPBitmap target(20, 10, PixelFormat32bppARGB);
    TGPGraphics graphics(target);
    graphics.SetPageUnit(UnitPixel);
    // The two pixels are stretched to blocks of 10 x 10. Without nearest-neighbour sampling their
    // colours would blend near the border; (5, 5) and (15, 5) are the block centres.
    graphics.SetInterpolationMode(InterpolationModeNearestNeighbor);
    DrawBitmapGP(graphics, bitmap, TGPRectF{0, 0, 20, 10});
    ARGB c = 0;
    target.GetPixel(5, 5, &c);
    EXPECT_EQ(c, 0u);
    target.GetPixel(15, 5, &c);
    EXPECT_EQ(c, 0xFFFF0000u);

    bitmap.SetTransparent(false);
    // Drawn over the same target: the left block, empty until now, must take the face colour once
    // the key is off.
    DrawBitmapGP(graphics, bitmap, TGPRectF{0, 0, 20, 10});
    target.GetPixel(5, 5, &c);
    EXPECT_EQ(c, ColorToARGB(face));
}

TEST(GdiPStuff, PixelRoutinesWorkOverTheCommonSize)
{
    TGPBitmap mask(8, 3, PixelFormat32bppARGB);
    TGPBitmap target(4, 6, PixelFormat32bppARGB);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Only red is set besides the alpha, so an alpha of 0x80 in the target proves that the
            // mask's red channel was used.
            mask.SetPixel(x, y, 0xFF800000);
        }
    }
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 4; ++x) {
            target.SetPixel(x, y, 0xFF102030);
        }
    }
    MaskToAlpha(mask, target);  // mask wider, target taller: neither is overrun
    ARGB c = 0;
    target.GetPixel(3, 2, &c);
    EXPECT_EQ(c, 0x80102030u);
    // Row 5 lies below the mask's three rows and keeps its alpha.
    target.GetPixel(3, 5, &c);
    EXPECT_EQ(c, 0xFF102030u);

    TGPBitmap source(2, 2, PixelFormat32bppARGB);
    source.SetPixel(1, 1, 0xFFAABBCC);
    target.SetPixel(0, 0, 0x00000000);
    // Target pixel (1, 1) still has the alpha 0x80 from the masking above, which is enough for its
    // colour to be replaced. (3, 3) lies outside the 2 x 2 source.
    CopyColorWhereOpaque(source, target);
    target.GetPixel(1, 1, &c);
    EXPECT_EQ(c, 0x80AABBCCu);  // colour taken, alpha kept
    target.GetPixel(0, 0, &c);
    EXPECT_EQ(c, 0x00000000u);  // transparent: left alone
    target.GetPixel(3, 3, &c);
    EXPECT_EQ(c, 0xFF102030u);
}

TEST(GdiPStuff, TransparentToAlphaOnlyFor32Bits)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(3, 2);
    // With four bytes per pixel, offset 7 is the fourth byte of the second pixel. That byte counts
    // as transparency, the reverse of alpha: 255 gives alpha 0, and the 0 in pixel (0, 0) gives
    // alpha 255.
    bitmap.ScanLine(0)[4 + 3] = 255;  // pixel (1, 0)
    TGPBitmap target(2, 4, PixelFormat32bppARGB);
    for (int y = 0; y < 4; ++y) {
        target.SetPixel(0, y, 0xFF112233);
        target.SetPixel(1, y, 0xFF112233);
    }
    TransparentToAlpha(bitmap, target);
    ARGB c = 0;
    target.GetPixel(1, 0, &c);
    EXPECT_EQ(c >> 24, 0u);
    target.GetPixel(0, 0, &c);
    EXPECT_EQ(c >> 24, 255u);

    TBitmap rgb;
    // No 32-bit format is chosen for this bitmap, so it has no fourth byte to read and the target
    // must stay as it is.
    rgb.SetSize(2, 2);
    rgb.ScanLine(0)[0] = 255;
    TGPBitmap untouched(2, 2, PixelFormat32bppARGB);
    untouched.SetPixel(0, 0, 0xFF010203);
    TransparentToAlpha(rgb, untouched);
    untouched.GetPixel(0, 0, &c);
    EXPECT_EQ(c, 0xFF010203u);
}

TEST(GdiPStuff, LineStyleSampleAndPathOnBitmap)
{
    QImage image(60, 20, QImage::Format_ARGB32_Premultiplied);
    TCanvas canvas(&image);
    canvas.Brush().Color = clWhite;
    DrawLineStyleSample(canvas, DashStyleSolid, TRect{0, 0, 60, 20}, false);
    canvas.ReleaseHandle();
    EXPECT_EQ(image.pixel(30, 10), 0xFF808080u);
    EXPECT_EQ(image.pixel(1, 10), 0xFFFFFFFFu);  // two pixels in from the ends
    EXPECT_EQ(image.pixel(30, 3), 0xFFFFFFFFu);
    // The last argument switches the line from grey to black.
    DrawLineStyleSample(canvas, DashStyleSolid, TRect{0, 0, 60, 20}, true);
    canvas.ReleaseHandle();
    EXPECT_EQ(image.pixel(30, 10), 0xFF000000u);

    TGPBitmap bitmap(20, 20, PixelFormat32bppARGB);
    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF{5, 5, 10, 10});
    // The pen is 2 wide and centred on the edge at x = 5, so it covers 4 to 6. The path is only
    // outlined, which leaves (10, 10) empty.
    DrawPathOnBitmap(bitmap, TGPPen(0xFF0000FF, 2), path);
    ARGB c = 0;
    bitmap.GetPixel(5, 10, &c);
    EXPECT_EQ(c, 0xFF0000FFu);
    bitmap.GetPixel(10, 10, &c);
    EXPECT_EQ(c, 0u);
}

TEST(GdiPStuff, BitmapDataRowCountsNegativeStridesFromTheBottom)
{
    // Two pixels of 4 bytes make rows of 8. The pointer stays at the lowest address even for a
    // negative stride, so row 0 is then found at (3 - 1) * 8 = 16 and row 2 at 0.
    quint8 rows[3 * 8] = {};
    TGPBitmapData down{2, 3, 8, PixelFormat32bppARGB, rows, 0};
    EXPECT_EQ(BitmapDataRow(down, 2), rows + 16);
    TGPBitmapData up{2, 3, -8, PixelFormat32bppARGB, rows, 0};
    EXPECT_EQ(BitmapDataRow(up, 0), rows + 16);
    EXPECT_EQ(BitmapDataRow(up, 2), rows);
}

}  // namespace
