/*
 * Draws with TCanvas on small white QImages and checks single pixels, and checks the arithmetic of
 * map modes, font sizes and system colours without drawing. Coordinates pass through the window
 * and viewport extents and origins on their way to a pixel, so the mapping tests compare converted
 * points with values worked out by hand. Where a test reads the image itself, it calls
 * ReleaseHandle first to end the drawing; the canvas can be used again afterwards.
 */
#include "platform/vcl/Canvas.h"
#include "platform/vcl/SystemColors.h"

#include <QGuiApplication>
#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

#include <array>

namespace {

QImage WhiteImage(int w = 100, int h = 100)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Drops the alpha byte, so the result compares with 0xRRGGBB. Red is the high byte here, while a
// TColor has it in the low one; the two must not be compared directly.
QRgb At(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

TEST(CanvasMapping, AnisotropicPrinterMapping)
{
    // Tenths of a millimetre at 600 dpi, as the printer class maps its pages.
    QImage image = WhiteImage(10, 10);
    TCanvas canvas(&image);
    canvas.SetLogPixels(600, 600);
    EXPECT_EQ(canvas.SetMapMode(MM_ANISOTROPIC), MM_TEXT);
    // 2540 tenths of a millimetre are 10 inches, and so are 6000 pixels at 600 dpi.
    canvas.SetWindowExt(2540, 2540);
    canvas.SetViewportExt(6000, 6000);
    canvas.SetViewportOrg(-30, -40);
    // 100 * 6000 / 2540 is 236.2, rounded to 236, and 254 units are exactly 600 pixels; the
    // viewport origin is added last, in pixels.
    EXPECT_EQ(canvas.LPtoDP(TPoint{100, 254}), (TPoint{236 - 30, 600 - 40}));
    EXPECT_EQ(canvas.DPtoLP(TPoint{-30 + 600, -40}), (TPoint{254, 0}));
    // Derived from the mapping: 600 * 2540 / 6000.
    EXPECT_DOUBLE_EQ(canvas.UnitsPerInchX(), 254.0);
    // Told by a page view that shows the sheet enlarged: its units stay tenths of a millimetre.
    canvas.SetUnitsPerInch(254, 254);
    canvas.SetViewportExt(12000, 12000);
    EXPECT_DOUBLE_EQ(canvas.UnitsPerInchY(), 254.0);
    // Setting the mode, even the same one, drops the units told before and derives them again: 600
    // * 2540 / 12000 = 127. The extents stay.
    canvas.SetMapMode(MM_ANISOTROPIC);
    EXPECT_DOUBLE_EQ(canvas.UnitsPerInchY(), 127.0);
}

TEST(CanvasMapping, MetricModesRunUpwards)
{
    QImage image = WhiteImage(10, 10);
    TCanvas canvas(&image);
    canvas.SetLogPixels(96, 96);
    canvas.SetMapMode(MM_LOMETRIC);
    // 254 units are one inch, 96 pixels. The y axis points up in this mode, so a positive y lands
    // above the origin.
    EXPECT_EQ(canvas.LPtoDP(TPoint{254, 254}), (TPoint{96, -96}));
    // Extents cannot be changed in a fixed mode.
    canvas.SetWindowExt(1, 1);
    EXPECT_EQ(canvas.WindowExt(), (TSize{254, 254}));
    EXPECT_DOUBLE_EQ(canvas.UnitsPerInchX(), 254.0);
    canvas.SetMapMode(MM_TEXT);
    EXPECT_EQ(canvas.LPtoDP(TPoint{254, 254}), (TPoint{254, 254}));
}

TEST(CanvasMapping, IsotropicShrinksTheLongerAxis)
{
    QImage image = WhiteImage(10, 10);
    TCanvas canvas(&image);
    canvas.SetLogPixels(96, 96);
    canvas.SetMapMode(MM_ISOTROPIC);
    canvas.SetWindowExt(100, 100);
    // The window extent is set first because the viewport is fitted to it. The x axis would have 4
    // pixels per unit and y only 2, so x shrinks to 200; the sign of y, its direction, is kept.
    canvas.SetViewportExt(400, -200);
    EXPECT_EQ(canvas.ViewportExt(), (TSize{200, -200}));
}

TEST(CanvasDrawing, RectangleLeavesRightAndBottomOut)
{
    QImage image = WhiteImage();
    TCanvas canvas(&image);
    canvas.Brush().Color = clRed;
    canvas.Pen().Color = clBlack;
    canvas.Rectangle(10, 10, 20, 30);
    canvas.ReleaseHandle();
    // The outline belongs to the rectangle: its last column is 19 and its last row 29, both in the
    // pen's colour.
    EXPECT_EQ(At(image, 10, 10), 0x000000u);
    EXPECT_EQ(At(image, 19, 29), 0x000000u);
    EXPECT_EQ(At(image, 15, 20), 0xFF0000u);
    EXPECT_EQ(At(image, 20, 20), 0xFFFFFFu);
    EXPECT_EQ(At(image, 15, 30), 0xFFFFFFu);

    canvas.Brush().Color = clBlue;
    // FillRect uses the brush alone; a black corner at (40,40) would mean that the pen had drawn
    // an outline.
    canvas.FillRect(TRect{40, 40, 50, 50});
    canvas.Pen().Color = clLime;
    canvas.MoveTo(60, 5);
    // The end point is not drawn, yet the pen position moves there, so that a following LineTo
    // would begin with that pixel.
    canvas.LineTo(70, 5);
    canvas.ReleaseHandle();
    EXPECT_EQ(At(image, 40, 40), 0x0000FFu);
    EXPECT_EQ(At(image, 49, 49), 0x0000FFu);
    EXPECT_EQ(At(image, 50, 45), 0xFFFFFFu);
    EXPECT_EQ(At(image, 60, 5), 0x00FF00u);
    EXPECT_EQ(At(image, 69, 5), 0x00FF00u);
    EXPECT_EQ(At(image, 70, 5), 0xFFFFFFu);
    EXPECT_EQ(canvas.PenPos(), (TPoint{70, 5}));
}

TEST(CanvasDrawing, MappedShapesAndClip)
{
    QImage image = WhiteImage();
    TCanvas canvas(&image);
    canvas.SetMapMode(MM_ANISOTROPIC);
    // Ten units per pixel, with the origin at pixel (10,10).
    canvas.SetWindowExt(1000, 1000);
    canvas.SetViewportExt(100, 100);
    canvas.SetViewportOrg(10, 10);
    // The region is in device pixels and is not mapped: columns 0 to 49 stay visible whatever the
    // map mode.
    const QRegion clip(QRect(0, 0, 50, 100));
    canvas.SelectClipRgn(&clip);
    canvas.Pen().Style = TPenStyle::psClear;
    canvas.Brush().Color = clGreen;
    // Covers pixels 10 to 89 in both directions before clipping.
    canvas.Rectangle(0, 0, 800, 800);
    const std::array<TPoint, 3> triangle{TPoint{0, 850}, TPoint{300, 850}, TPoint{0, 890}};
    canvas.Polygon(triangle);
    canvas.ReleaseHandle();
    EXPECT_EQ(At(image, 12, 12), 0x008000u);
    EXPECT_EQ(At(image, 49, 60), 0x008000u);
    EXPECT_EQ(At(image, 50, 60), 0xFFFFFFu);  // clipped
    EXPECT_EQ(At(image, 9, 12), 0xFFFFFFu);
    // Row 96 lies below the rectangle, so only the triangle, which starts at pixel row 95, can
    // have coloured it.
    EXPECT_EQ(At(image, 12, 96), 0x008000u);
    // The clip goes back into logical units: (0 - 10) * 10 = -100, (50 - 10) * 10 = 400 and (100 -
    // 10) * 10 = 900.
    EXPECT_EQ(canvas.ClipRect(), (TRect{-100, -100, 400, 900}));
}

TEST(CanvasDrawing, NotXorTwiceRestores)
{
    QImage image = WhiteImage();
    // Lies on the top edge of the rectangle, in a colour that is neither the pen's nor the
    // ground's. NOT XOR with blue turns (10, 200, 30) into (245, 55, 30), and a second pass turns
    // it back.
    image.setPixel(25, 20, qRgb(10, 200, 30));
    TCanvas canvas(&image);
    canvas.Pen().Mode = TPenMode::pmNotXor;
    canvas.Pen().Color = clBlue;
    // Without a fill only the outline is drawn, so the inside must stay white throughout.
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.Rectangle(20, 20, 40, 40);
    canvas.ReleaseHandle();
    EXPECT_NE(At(image, 25, 20), qRgb(10, 200, 30) & 0xFFFFFFu);
    canvas.Rectangle(20, 20, 40, 40);
    canvas.ReleaseHandle();
    EXPECT_EQ(At(image, 25, 20), qRgb(10, 200, 30) & 0xFFFFFFu);
    EXPECT_EQ(At(image, 30, 30), 0xFFFFFFu);
}

TEST(CanvasText, TextOutAndMeasures)
{
    QImage image = WhiteImage(200, 60);
    TCanvas canvas(&image);
    canvas.Font().SetName(QStringLiteral("Liberation Sans"));
    canvas.Font().SetHeight(-20);
    canvas.Font().SetColor(clRed);
    // With a clear brush TextOut paints no background, so what is not white below must belong to a
    // glyph.
    canvas.Brush().Style = TBrushStyle::bsClear;
    const TSize extent = canvas.TextExtent(QStringLiteral("HHHH"));
    EXPECT_GT(extent.cx, 40);
    EXPECT_GE(extent.cy, 20);
    canvas.TextOut(10, 10, QStringLiteral("HHHH"));
    canvas.ReleaseHandle();
    int red = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            red += At(image, x, y) == 0xFF0000u ? 1 : 0;
            if (At(image, x, y) != 0xFFFFFFu) {
                EXPECT_GE(x, 10);
                // One more pixel is allowed on the right, where the smoothed edge of a glyph may
                // reach past the measured width.
                EXPECT_LT(x, 10 + extent.cx + 1);
                EXPECT_GE(y, 10);
            }
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_EQ(canvas.PenPos(), (TPoint{10 + extent.cx, 10}));

    // In a mapping of two units per pixel the same font measures twice as long.
    TCanvas mapped(&image);
    mapped.Font().Assign(canvas.Font());
    // Font heights are logical units too: 40 units at two per pixel are again 20 pixels, so the
    // glyphs are as large as before and only the count of units doubles. The tolerance covers
    // rounding.
    mapped.Font().SetHeight(-40);
    mapped.SetMapMode(MM_ANISOTROPIC);
    mapped.SetWindowExt(2, 2);
    mapped.SetViewportExt(1, 1);
    EXPECT_NEAR(mapped.TextWidth(QStringLiteral("HHHH")), 2 * extent.cx, 2);
}

TEST(CanvasText, FontHeightAndSize)
{
    TFont font;
    font.SetPixelsPerInch(96);
    font.SetSize(8);
    // 8 * 96 / 72 is 10.67, rounded to 11; the way back gives 8.25 and so 8 again. Negative
    // heights leave out the internal leading.
    EXPECT_EQ(font.Height(), -11);
    font.SetHeight(-11);
    EXPECT_EQ(font.Size(), 8);
    font.SetSize(12);
    EXPECT_EQ(font.Height(), -16);

    TFont printerFont;
    printerFont.SetPixelsPerInch(600);
    // Assign takes over the size in points, not in pixels, and keeps the target's own resolution:
    // 12 * 600 / 72 = 100.
    printerFont.Assign(font);
    EXPECT_EQ(printerFont.Size(), 12);
    EXPECT_EQ(printerFont.Height(), -100);
    EXPECT_EQ(printerFont.PixelsPerInch(), 600);
    EXPECT_EQ(MulDiv(-11, 72, 96), -8);
    // Halves are rounded away from zero, on both sides: 2.5 gives 3 and -2.5 gives -3.
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
}

TEST(CanvasPictures, StretchDrawAndPixels)
{
    QImage image = WhiteImage();
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 255, 0));
    picture.setPixel(0, 1, qRgb(0, 0, 255));
    picture.setPixel(1, 1, qRgb(0, 0, 0));
    TCanvas canvas(&image);
    // Each source pixel becomes a block of 10 x 10, with its edges at 10, 20 and 30. Right and
    // bottom are left out, so (30,30) keeps the ground colour.
    canvas.StretchDraw(TRect{10, 10, 30, 30}, picture);
    EXPECT_EQ(canvas.Pixel(12, 12), clRed);
    EXPECT_EQ(canvas.Pixel(25, 12), clLime);
    EXPECT_EQ(canvas.Pixel(12, 25), clBlue);
    EXPECT_EQ(canvas.Pixel(30, 30), clWhite);
    canvas.SetPixel(50, 50, clYellow);
    EXPECT_EQ(canvas.Pixel(50, 50), clYellow);
}

TEST(SystemColors, ResolvedFromThePalette)
{
    const QColor face = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(face.red(), face.green(), face.blue()));
    EXPECT_EQ(ColorToRGB(clRed), clRed);
    // clNone is passed through as it is and not looked up as a system colour.
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    // The high bit marks a system colour and the low bits are its index; 15 is the button face.
    EXPECT_EQ(ColorToRGB(static_cast<TColor>(0x80000000 | 15)), ColorToRGB(clBtnFace));
}

}  // namespace
