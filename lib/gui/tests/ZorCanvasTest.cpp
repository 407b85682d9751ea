/*
 * Checks the canvas that takes coordinates in units, draws on a bitmap of its own and finally
 * copies it to a target. The first tests cover the arithmetic between units and pixels, the size
 * limit and the background colour. The last two cover a canvas outside BeginDraw and EndDraw, and
 * a whole drawing whose pixels are read back after FinishTo.
 */
#include "lib/gui/ZorCanvas.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(ZorCanvas, UnitConversions)
{
    TZorCanvas canvas(1);
    canvas.BeginDraw(100, 100, 254, clWhite);
    EXPECT_EQ(canvas.UnitsToPixels(37), 37);
    EXPECT_EQ(canvas.PixelsToUnits(10), 10);  // 10.5 rounds to the even 10
    EXPECT_EQ(canvas.PixelsToUnits(11), 12);  // 11.5 to 12
    canvas.BeginDraw(100, 100, 96, clWhite);
    EXPECT_EQ(canvas.UnitsToPixels(254), 96);
    // 100 units at 96 pixels per inch are 37.8 pixels, so the bitmap gets 38.
    EXPECT_EQ(canvas.BitmapWidth(), 38);

    TZorCanvas hundredths(2);
    hundredths.BeginDrawAt(1000, 2000, 2540, 2540, 100, clWhite);
    // Band coordinates count from the origin given to BeginDrawAt: 254 units of 2540 per inch at
    // 100 pixels per inch are 10 pixels.
    EXPECT_EQ(hundredths.XToBand(1000 + 254), 10);
    EXPECT_EQ(hundredths.YToBand(2000), 0);
    TPoint p{10, 0};
    hundredths.PointFromBand(p);
    EXPECT_EQ(p, (TPoint{1000 + 254, 2000}));  // 254.5 and 0.5 round to the even neighbour
}

TEST(ZorCanvas, SurfaceLimits)
{
    TZorCanvas canvas(0);
    canvas.BeginDraw(20000, 100, 96, clWhite);
    // Each side is limited by itself; the height isn't reduced in proportion.
    EXPECT_EQ(canvas.BitmapWidth(), 5000);
    EXPECT_EQ(canvas.BitmapHeight(), 100);
}

TEST(ZorCanvas, ClearsToTheBackColourAndWhiteForNone)
{
    TZorCanvas canvas(0);
    canvas.BeginDraw(10, 10, 96, clNone);
    EXPECT_EQ(canvas.Bitmap().PixelColor(5, 5), clWhite);
    canvas.BeginDraw(10, 10, 96, clRed);
    EXPECT_EQ(canvas.Bitmap().PixelColor(5, 5), clRed);
}

TEST(ZorCanvas, IdleCanvasDrawsNothing)
{
    TZorCanvas canvas(1);
    EXPECT_EQ(canvas.GetFont(), nullptr);
    EXPECT_EQ(canvas.Handle(), nullptr);
    canvas.BeginDraw(100, 100, 96, clWhite);
    canvas.EndDraw();
    EXPECT_EQ(canvas.GetBrush(), nullptr);
    // R goes through pixels and back: 100 units are 38 pixels, which are 101 units.
    TRect r{0, 0, 100, 100};
    // Nothing is drawn, yet the rectangle is still converted with the resolution of the last
    // BeginDraw.
    EXPECT_EQ(canvas.DrawText("Text", r, 0), 0);
    EXPECT_EQ(r, (TRect{0, 0, 101, 101}));
}

TEST(ZorCanvas, DrawsInUnitsAndFinishesIntoARectangle)
{
    TZorCanvas canvas(1);
    canvas.BeginDraw(254, 254, 100, clWhite);  // 100 x 100 pixels
    canvas.GetBrush()->Color = clBlue;
    canvas.GetPen()->Color = clBlue;
    canvas.Rectangle(TRect{0, 0, 127, 254});                // the left half
    canvas.SetGeometricPen(25, clRed, TPenStyle::psSolid);  // 10 pixels
    canvas.BeginPath();
    canvas.MoveTo(190, 20);
    // These points go straight to the handle and so must be in pixels, unlike those of MoveTo: 190
    // and 230 units become 75 and 91.
    const TPoint points[] = {{canvas.XToBand(190), canvas.YToBand(230)}};
    CanvasPolylineTo(*canvas.Handle(), points);
    canvas.EndPath();
    canvas.StrokePath();
    canvas.SetFontSize(10);
    EXPECT_EQ(canvas.GetFont()->Height(), -14);  // 10 points at 100 pixels per inch

    TRect text{0, 0, 254, 254};
    EXPECT_GT(canvas.DrawText("Xy", text, DT_CALCRECT | DT_SINGLELINE), 0);
    EXPECT_GT(text.Right, 0);

    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TCanvas target(&image);
    canvas.FinishTo(target, TRect{0, 0, 200, 200});
    target.ReleaseHandle();
    EXPECT_FALSE(canvas.Drawing());
    // The copy doubles the 100 x 100 pixels. Blue reaches to x = 100 and the red line, 10 pixels
    // wide around 75, covers about 140 to 160, which leaves x = 120 white.
    EXPECT_EQ(image.pixel(40, 100), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(150, 100), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(120, 100), qRgb(255, 255, 255));
}

}  // namespace
