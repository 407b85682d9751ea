/*
 * Draws small scenes into bitmaps, a QImage and a PDF writer and checks the result through single
 * pixels, returned statuses and transformed points. The fixture supplies a white 200 by 200 bitmap
 * with a graphics object on it, while tests that need another resolution, format or device build
 * their own. Scenes are laid out so that a wrong reading of a unit, clip or rectangle changes a
 * probed pixel. Flat fills are compared exactly and gradients within a tolerance per channel.
 * Tests that count in device pixels set the page unit to pixels before they draw.
 */
#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/GPHatchBrush.h"
#include "platform/gdiplus/GPImageAttributes.h"
#include "platform/gdiplus/GPLinearGradientBrush.h"
#include "platform/gdiplus/GPMatrix.h"
#include "platform/gdiplus/GPPathGradientBrush.h"
#include "platform/gdiplus/GPPen.h"
#include "platform/gdiplus/GPRegion.h"
#include "platform/gdiplus/GPSolidBrush.h"
#include "platform/gdiplus/GPTextureBrush.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/ScreenMetrics.h"

#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTransform>

#include <gtest/gtest.h>

#include <bitset>
#include <cmath>
#include <cstdlib>

namespace {

constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kBlue = 0xFF0000FF;
constexpr ARGB kBlack = 0xFF000000;

ARGB Pixel(const TGPBitmap& bitmap, int x, int y)
{
    // A read that stores nothing comes back as transparent black, which equals none of the four
    // colours above.
    ARGB color = 0;
    bitmap.GetPixel(x, y, &color);
    return color;
}

// Channels within Tolerance of one another.
bool Near(ARGB a, ARGB b, int tolerance = 2)
{
    for (int shift : {0, 8, 16, 24}) {
        // The casts to int let a difference go below zero before abs takes its size. Alpha is
        // compared like the colour channels, so 0x80 against 0x7D in any byte fails at the default
        // tolerance of 2.
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) {
            return false;
        }
    }
    return true;
}

// Gives each test a fresh opaque white surface, so a pixel that nothing has painted reads exactly
// kWhite.
class GraphicsTest : public testing::Test {
protected:
    GraphicsTest() : FBitmap(200, 200, PixelFormat32bppARGB), FGraphics(FBitmap) { FGraphics.Clear(kWhite); }

    // Must stay declared before FGraphics: members are built in this order and destroyed in
    // reverse, so the bitmap exists before the graphics object is made on it and outlives it.
    TGPBitmap FBitmap;
    TGPGraphics FGraphics;
};

TEST_F(GraphicsTest, PageUnitScaleAndWorldTransform)
{
    FGraphics.SetPageUnit(UnitMillimeter);
    FGraphics.SetPageScale(25.4f / 96);  // one unit per pixel at 96 dpi
    FGraphics.TranslateTransform(100, 50);
    FGraphics.FillRectangle(TGPSolidBrush(kRed), TGPRectF{0, 0, 10, 10});
    EXPECT_EQ(Pixel(FBitmap, 105, 55), kRed);
    EXPECT_EQ(Pixel(FBitmap, 95, 55), kWhite);
    // An inch is 25.4 mm and a page unit is 25.4 / 96 mm, which makes 96 units; the world shift
    // has no part in it.
    EXPECT_NEAR(FGraphics.PageUnitsPerInch(), 96.0, 1e-3);

    TGPPointF points[1] = {{0, 0}};
    FGraphics.TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, points);
    EXPECT_NEAR(points[0].X, 100, 1e-3);
    EXPECT_NEAR(points[0].Y, 50, 1e-3);
}

TEST_F(GraphicsTest, ClipStaysOnTheDeviceAndStatesRestore)
{
    FGraphics.SetPageUnit(UnitPixel);
    const GraphicsState saved = FGraphics.Save();
    FGraphics.SetClip(TGPRectF{0, 0, 50, 50});
    FGraphics.TranslateTransform(25, 25);  // the clip does not move with it
    FGraphics.FillRectangle(TGPSolidBrush(kRed), TGPRectF{0, 0, 100, 100});
    EXPECT_EQ(Pixel(FBitmap, 40, 40), kRed);
    EXPECT_EQ(Pixel(FBitmap, 60, 40), kWhite);
    TGPRectF visible;
    FGraphics.GetVisibleClipBounds(&visible);
    // The bounds come back in world coordinates: the device clip 0 to 50, seen from an origin
    // moved to 25, runs from -25 to 25.
    EXPECT_EQ(visible, (TGPRectF{-25, -25, 50, 50}));
    FGraphics.Restore(saved);
    FGraphics.GetVisibleClipBounds(&visible);
    // Both the clip and the shift have to be restored for this: with the shift left in place the
    // origin would read -25.
    EXPECT_EQ(visible, (TGPRectF{0, 0, 200, 200}));
    TRect r;
    FGraphics.GetVisibleClipRect(r);
    EXPECT_EQ(r, (TRect{0, 0, 200, 200}));

    TGPGraphicsPath ellipse;
    ellipse.AddEllipse(TGPRectF{100, 100, 50, 50});
    FGraphics.SetClip(ellipse, CombineModeReplace);
    // Cuts the upper left quarter out of the ellipse. Of the pixels below, (140, 140) is in the
    // remaining part, (120, 120) in the removed quarter and (101, 149) in a corner of the bounds
    // that the ellipse never reached.
    FGraphics.SetClip(TGPRectF{100, 100, 25, 25}, CombineModeExclude);
    FGraphics.FillRectangle(TGPSolidBrush(kBlue), TGPRectF{0, 0, 200, 200});
    EXPECT_EQ(Pixel(FBitmap, 140, 140), kBlue);
    EXPECT_EQ(Pixel(FBitmap, 120, 120), kWhite);
    EXPECT_EQ(Pixel(FBitmap, 101, 149), kWhite);
}

TEST_F(GraphicsTest, ClipsStaySharpUnderSmoothing)
{
    // A turned ring as clip, and a half-pixel rectangle: smoothing shapes
    // the fills, never the clip; a pixel is inside when its centre is.
    FGraphics.SetPageUnit(UnitPixel);
    FGraphics.SetSmoothingMode(SmoothingModeAntiAlias);
    FGraphics.TranslateTransform(100, 100);
    FGraphics.RotateTransform(25);
    TGPGraphicsPath ring(FillModeAlternate);
    ring.AddRectangle(TGPRectF{-60, -40, 120, 80});
    ring.AddRectangle(TGPRectF{-40, -20, 80, 40});
    FGraphics.SetClip(ring, CombineModeReplace);
    // The ring is already fixed on the device, so dropping the transform leaves it turned and lets
    // the next rectangle count in plain pixels.
    FGraphics.ResetTransform();
    FGraphics.SetClip(TGPRectF{10.5f, 10.5f, 170, 170}, CombineModeIntersect);
    FGraphics.FillRectangle(TGPSolidBrush(kBlue), TGPRectF{0, 0, 200, 200});
    // The inverse of the transform the ring was set under takes a device point back to the ring's
    // axes, where its edges are parallel to the axes and centred on zero.
    const QTransform toRing = QTransform().translate(100, 100).rotate(25).inverted();
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The pixel centre in the ring's own axes.
            const QPointF centre = toRing.map(QPointF(x + 0.5, y + 0.5));
            const double u = std::abs(centre.x());
            const double v = std::abs(centre.y());
            // The alternate fill mode makes the inner 80 by 40 rectangle a hole. The absolute
            // values above fold the four symmetric quarters into one, so a single set of half
            // widths is enough.
            const bool inRing = u < 60 && v < 40 && !(u < 40 && v < 20);
            const bool inRect = x >= 11 && x < 181 && y >= 11 && y < 181;
            const ARGB pixel = Pixel(FBitmap, x, y);
            // A smoothed clip would leave mixtures of blue and white along the slanted edges.
            // ASSERT ends the test at the first bad pixel instead of reporting up to 40000 of
            // them.
            ASSERT_TRUE(pixel == kBlue || pixel == kWhite) << x << "," << y;
            // Centres within a hair of an edge may go either way.
            const bool nearEdge = std::abs(u - 60) < 1e-3 || std::abs(v - 40) < 1e-3 ||
                                  std::abs(u - 40) < 1e-3 || std::abs(v - 20) < 1e-3;
            if (!nearEdge) {
                ASSERT_EQ(pixel == kBlue, inRing && inRect) << x << "," << y;
            }
        }
    }
}

TEST_F(GraphicsTest, FillsFarBeyondTheDeviceCoverIt)
{
    FGraphics.SetPageUnit(UnitPixel);
    FGraphics.SetSmoothingMode(SmoothingModeAntiAlias);
    const TGPRectF huge{-4e6f, -4e6f, 8e6f, 8e6f};
    FGraphics.FillRectangle(TGPSolidBrush(kRed), huge);
    EXPECT_EQ(Pixel(FBitmap, 0, 0), kRed);
    EXPECT_EQ(Pixel(FBitmap, 199, 199), kRed);
    FGraphics.FillRectangle(TGPHatchBrush(HatchStyleHorizontal, kBlack, kBlue), huge);
    EXPECT_EQ(Pixel(FBitmap, 5, 0), kBlack);
    EXPECT_EQ(Pixel(FBitmap, 5, 1), kBlue);
    // 199 is 24 * 8 + 7, the last row of an 8-row cell, so the far corner shows the background
    // colour.
    EXPECT_EQ(Pixel(FBitmap, 199, 199), kBlue);
}

// The Bounds forms read Right and Bottom as width and height, the Rect forms as the far corner.
// The same four numbers therefore mean different shapes, and the probes are placed to tell the
// readings apart.
TEST_F(GraphicsTest, RectangleOverloadsReadBoundsOrCorners)
{
    FGraphics.SetPageUnit(UnitPixel);
    const TGPPen pen(kBlack, 1);
    FGraphics.DrawRectangleBounds(pen, TRect{10, 10, 30, 40});    // 30 x 40
    FGraphics.DrawRectangleRect(pen, TRect{100, 100, 130, 140});  // 30 x 40 as well
    FGraphics.FillRectangleRect(TGPSolidBrush(kRed), TRect{150, 10, 160, 20});
    FGraphics.FillRectangleBounds(TGPSolidBrush(kBlue), TRect{150, 30, 10, 10});
    EXPECT_NE(Pixel(FBitmap, 40, 30), kWhite);  // right edge at x = 40
    EXPECT_NE(Pixel(FBitmap, 25, 50), kWhite);  // bottom edge at y = 50
    EXPECT_NE(Pixel(FBitmap, 130, 120), kWhite);
    EXPECT_EQ(Pixel(FBitmap, 25, 30), kWhite);
    EXPECT_EQ(Pixel(FBitmap, 155, 15), kRed);
    EXPECT_EQ(Pixel(FBitmap, 155, 35), kBlue);
    // Lies between the two squares, which cover rows 10 to 19 and 30 to 39. Were the red one read
    // as bounds, it would be 20 high and cover this row.
    EXPECT_EQ(Pixel(FBitmap, 155, 25), kWhite);
}

TEST_F(GraphicsTest, InsetPensStayInside)
{
    FGraphics.SetPageUnit(UnitPixel);
    TGPPen pen(kBlack, 10);
    FGraphics.DrawRectangle(pen, TGPRectF{20, 20, 60, 60});
    pen.SetAlignment(PenAlignmentInset);
    FGraphics.DrawRectangle(pen, TGPRectF{120, 20, 60, 60});
    // The edge at x = 20 carries 5 pixels of the pen on either side, 15 to 25. The inset pen keeps
    // all 10 inside its edge, 120 to 130, so 117 and 132 stay white.
    EXPECT_EQ(Pixel(FBitmap, 17, 50), kBlack);   // centred: half outside
    EXPECT_EQ(Pixel(FBitmap, 117, 50), kWhite);  // inset: nothing outside
    EXPECT_EQ(Pixel(FBitmap, 127, 50), kBlack);
    EXPECT_EQ(Pixel(FBitmap, 132, 50), kWhite);
}

TEST_F(GraphicsTest, DashesCountInPenWidths)
{
    FGraphics.SetPageUnit(UnitPixel);
    TGPPen pen(kBlack, 4);
    // The lengths are 3 and 1 pen widths of 4 pixels, a period of 16: x = 14 falls in the gap from
    // 12 to 16, and x = 22 is 6 into the second dash.
    pen.SetDashStyle(DashStyleDash);  // 12 on, 4 off
    FGraphics.DrawLine(pen, 0, 100, 200, 100);
    EXPECT_EQ(Pixel(FBitmap, 6, 100), kBlack);
    EXPECT_EQ(Pixel(FBitmap, 14, 100), kWhite);
    EXPECT_EQ(Pixel(FBitmap, 22, 100), kBlack);
}

TEST_F(GraphicsTest, LinearGradients)
{
    FGraphics.SetPageUnit(UnitPixel);
    const TGPRectF rect{0, 0, 100, 200};
    FGraphics.FillRectangle(TGPLinearGradientBrush(rect, kRed, kBlue, LinearGradientModeVertical), rect);
    EXPECT_TRUE(Near(Pixel(FBitmap, 50, 1), kRed, 4));
    EXPECT_TRUE(Near(Pixel(FBitmap, 50, 198), kBlue, 4));
    EXPECT_TRUE(Near(Pixel(FBitmap, 10, 100), 0xFF800080, 4));

    // Fading to transparency keeps the colour and lowers only the alpha.
    TGPBitmap clear(100, 100, PixelFormat32bppARGB);
    // No Clear here: the gradient's own alpha can be read back only because nothing opaque lies
    // under it.
    TGPGraphics graphics(clear);
    const TGPRectF box{0, 0, 100, 100};
    graphics.FillRectangle(TGPLinearGradientBrush(box, kRed, 0x00FF0000, LinearGradientModeHorizontal), box);
    EXPECT_TRUE(Near(Pixel(clear, 50, 50), 0x80FF0000, 4));

    TGPLinearGradientBrush diagonal(box, kRed, kBlue, 45.0f);
    // Blue is reached in the middle and red at both ends. The centre of pixel (1, 1) is 1.5 %
    // along the diagonal, where the factor has risen to 0.03, about 8 levels of 255; that is why
    // the tolerance is wider here.
    const float factors[] = {0, 1, 0};
    const float positions[] = {0, 0.5f, 1};
    EXPECT_EQ(diagonal.SetBlend(factors, positions), Ok);
    graphics.FillRectangle(diagonal, box);
    EXPECT_TRUE(Near(Pixel(clear, 1, 1), kRed, 8));
    EXPECT_TRUE(Near(Pixel(clear, 50, 50), kBlue, 8));
    EXPECT_TRUE(Near(Pixel(clear, 98, 98), kRed, 8));
}

TEST_F(GraphicsTest, PathGradientRunsFromCentreToBoundary)
{
    FGraphics.SetPageUnit(UnitPixel);
    TGPGraphicsPath square;
    square.AddRectangle(TGPRectF{0, 0, 200, 200});
    TGPPathGradientBrush brush(square);
    brush.SetCenterColor(kBlack);
    const ARGB surround[] = {kWhite};
    brush.SetSurroundColors(surround);
    TGPPointF center;
    brush.GetCenterPoint(&center);
    EXPECT_EQ(center, (TGPPointF{100, 100}));
    FGraphics.FillRectangle(brush, TGPRectF{0, 0, 200, 200});
    // Halfway to the edge, in any direction: half way in colour.
    EXPECT_TRUE(Near(Pixel(FBitmap, 100, 50), 0xFF808080, 3));
    // The larger of the two distances counts in a square: 50 across and 30 up from the centre is
    // 50 of 100, the same half as straight up.
    EXPECT_TRUE(Near(Pixel(FBitmap, 50, 70), 0xFF808080, 3));
    EXPECT_TRUE(Near(Pixel(FBitmap, 100, 100), kBlack, 3));
    EXPECT_TRUE(Near(Pixel(FBitmap, 199, 100), kWhite, 3));

    brush.SetFocusScales(0.5f, 0.5f);
    // The focus is the path at half size about the centre point, so with the centre in the corner
    // it covers 0 to 100 both ways. From there the colour runs to the edge at 200, and x = 150 is
    // half of that way.
    brush.SetCenterPoint(TGPPointF{0, 0});
    FGraphics.FillRectangle(brush, TGPRectF{0, 0, 200, 200});
    EXPECT_TRUE(Near(Pixel(FBitmap, 60, 90), kBlack, 3));       // inside the focus
    EXPECT_TRUE(Near(Pixel(FBitmap, 150, 30), 0xFF808080, 3));  // halfway from focus to edge
    // Two different surround colours are refused with a status.
    EXPECT_EQ(brush.SetSurroundColors(std::vector<ARGB>{kWhite, kRed}), NotImplemented);
}

TEST_F(GraphicsTest, PathGradientPaintsNothingOutsideItsPath)
{
    FGraphics.SetPageUnit(UnitPixel);
    TGPGraphicsPath circle;
    circle.AddEllipse(TGPRectF{50, 50, 100, 100});
    TGPPathGradientBrush brush(circle);
    brush.SetCenterColor(kRed);
    FGraphics.FillRectangle(brush, TGPRectF{0, 0, 200, 200});
    // Inside the circle's bounding box and inside the filled rectangle, but about 63 from the
    // centre where the radius is 50, so only the path itself can keep it white.
    EXPECT_EQ(Pixel(FBitmap, 55, 55), kWhite);
    EXPECT_TRUE(Near(Pixel(FBitmap, 100, 100), kRed, 5));
}

TEST_F(GraphicsTest, HatchCellsAreDevicePixelsAtNinetySixDpi)
{
    FGraphics.SetPageUnit(UnitPixel);
    FGraphics.TranslateTransform(3, 5);  // cells stay on the page's grid
    FGraphics.FillRectangle(TGPHatchBrush(HatchStyleHorizontal, kBlack, kWhite), TGPRectF{0, 0, 100, 100});
    // Row 16 is 2 * 8, the first row of a cell counted from the device's top. Cells moved along
    // with the shift of 5 would have row 3 here.
    EXPECT_EQ(Pixel(FBitmap, 20, 16), kBlack);
    EXPECT_EQ(Pixel(FBitmap, 20, 17), kWhite);
    EXPECT_EQ(Pixel(FBitmap, 21, 24), kBlack);
}

TEST(HatchBrush, EveryStyleDrawsItsCellsOnScreenAndOnPaper)
{
    for (int resolution : {96, 192}) {
        // Device pixels to one pattern pixel, across and down: 1 at 96 dpi, 2 at 192.
        const int cell = resolution / 96;
        for (int style = 0; style < HatchStyleTotal; ++style) {
            TGPBitmap bitmap(64, 64, PixelFormat32bppARGB);
            bitmap.SetResolution(static_cast<float>(resolution), static_cast<float>(resolution));
            TGPGraphics graphics(bitmap);
            graphics.SetPageUnit(UnitPixel);
            graphics.FillRectangle(TGPHatchBrush(static_cast<HatchStyle>(style), kRed, kBlue),
                                   TGPRectF{0, 0, 64, 64});
            const THatchPattern& pattern = HatchPattern(static_cast<HatchStyle>(style));
            int fore = 0;
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x) {
                    // The highest bit is the leftmost pixel. At 192 dpi x = 5 gives column 5 / 2 =
                    // 2 and the mask 0x20.
                    const bool set = (pattern[(y / cell) % 8] & (0x80 >> ((x / cell) % 8))) != 0;
                    ASSERT_EQ(Pixel(bitmap, x, y), set ? kRed : kBlue)
                        << "style " << style << " at " << x << "," << y << " resolution " << resolution;
                    fore += set;
                }
            }
            // The loop above compares with the table itself, so a style with no bits or with all
            // bits set would pass it; these two bounds catch that.
            EXPECT_GT(fore, 0) << style;
            EXPECT_LT(fore, 64 * 64) << style;
        }
    }
}

TEST(HatchBrush, RectanglesFillAsTheSameOutlineWithAnExtraCorner)
{
    // Smoothed or not, at fractions of a pixel, opaque and half transparent over a
    // coloured ground: a rectangle (filled from its cells) and the same
    // outline with a corner on an edge (filled by the painter) match.
    const auto paint = [](bool asRectangle, ARGB fore, ARGB back, SmoothingMode smoothing) {
        TGPBitmap bitmap(160, 160, PixelFormat32bppARGB);
        TGPGraphics graphics(bitmap);
        // An opaque ground that is neither brush colour, so the half transparent pair has
        // something to blend with and errors in coverage show.
        graphics.Clear(0xFF40A020);
        graphics.SetPageUnit(UnitPixel);
        graphics.SetSmoothingMode(smoothing);
        // Puts the edges at fractions of a pixel, the left at 7.4 + 3.3 = 10.7 and the top at 5.7
        // + 1.6 = 7.3, where smoothing has partial coverage to work out.
        graphics.TranslateTransform(3.3f, 1.6f);
        const TGPHatchBrush brush(HatchStyleDiagonalCross, fore, back);
        const float l = 7.4f, t = 5.7f, r = 141.2f, b = 150.35f;
        if (asRectangle) {
            graphics.FillRectangle(brush, TGPRectF{l, t, r - l, b - t});
        } else {
            // The second point lies on the top edge, so the covered area is unchanged while the
            // outline has five corners.
            const TGPPointF corners[] = {{l, t}, {(l + r) / 2, t}, {r, t}, {r, b}, {l, b}};
            TGPGraphicsPath outline;
            outline.AddPolygon(corners);
            graphics.FillPath(brush, outline);
        }
        return bitmap.QtImage();
    };
    for (const SmoothingMode smoothing : {SmoothingModeAntiAlias, SmoothingModeNone}) {
        for (const auto& [fore, back] : {std::pair<ARGB, ARGB>{kRed, kBlue}, {0x80FF0000, 0x400000FF}}) {
            EXPECT_EQ(paint(true, fore, back, smoothing), paint(false, fore, back, smoothing))
                << std::hex << fore << " smoothing " << smoothing;
        }
    }
}

TEST(HatchBrush, PercentStylesGrowDarker)
{
    int previous = 0;
    // Relies on the percent styles having consecutive values in rising order. As previous starts
    // at 0, the first style must have at least one bit set.
    for (int style = HatchStyle05Percent; style <= HatchStyle90Percent; ++style) {
        int bits = 0;
        for (std::uint8_t row : HatchPattern(static_cast<HatchStyle>(style))) {
            bits += static_cast<int>(std::bitset<8>(row).count());
        }
        EXPECT_GT(bits, previous) << style;
        previous = bits;
    }
    // 0xAA is 10101010 in binary: every other pixel, starting with the leftmost.
    EXPECT_EQ(HatchPattern(HatchStyle50Percent)[0], 0xAA);
}

TEST(TextureBrush, OnePicturePixelIsOneNinetySixthInch)
{
    TGPBitmap pattern(2, 2, PixelFormat32bppARGB);
    pattern.SetPixel(0, 0, kRed);
    pattern.SetPixel(1, 0, kBlue);
    pattern.SetPixel(0, 1, kBlue);
    pattern.SetPixel(1, 1, kRed);
    TGPBitmap paper(40, 40, PixelFormat32bppARGB);
    paper.SetResolution(288, 288);  // three device pixels to a picture pixel
    TGPGraphics graphics(paper);
    graphics.SetPageUnit(UnitPixel);
    // Takes whole picture pixels without blending, so exact colours can be expected: device
    // columns 0 to 2 are red, 3 to 5 blue, and 6 to 8 red again as the picture repeats.
    graphics.SetInterpolationMode(InterpolationModeNearestNeighbor);
    graphics.FillRectangle(TGPTextureBrush(pattern), TGPRectF{0, 0, 40, 40});
    EXPECT_EQ(Pixel(paper, 1, 1), kRed);
    EXPECT_EQ(Pixel(paper, 4, 1), kBlue);
    EXPECT_EQ(Pixel(paper, 7, 1), kRed);
    EXPECT_EQ(Pixel(paper, 1, 4), kBlue);
}

TEST(GraphicsOnCanvas, TakesTheCanvasMappingAndClip)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    canvas.SetMapMode(MM_ANISOTROPIC);
    // 254 logical units, one inch in tenths of a millimetre, map to 96 device pixels from the
    // origin at 10.
    canvas.SetWindowExt(254, 254);  // tenths of a millimetre on a 96 dpi device
    canvas.SetViewportExt(96, 96);
    canvas.SetViewportOrg(10, 10);
    const QRegion clip(QRect(0, 0, 60, 100));
    canvas.SelectClipRgn(&clip);
    TGPGraphics graphics(canvas);
    graphics.SetPageUnit(UnitMillimeter);
    graphics.SetPageScale(25.4f / 96);
    // Each page unit is one logical unit here, so the square runs from 10 to 106 on the device;
    // the clip cuts it at x = 60 and the image at 100.
    graphics.FillRectangle(TGPSolidBrush(kRed), TGPRectF{0, 0, 254, 254});  // one inch
    canvas.ReleaseHandle();
    EXPECT_EQ(image.pixel(12, 12), kRed);
    EXPECT_EQ(image.pixel(59, 100 - 1 - 10 - 1 - 1), kRed);
    EXPECT_EQ(image.pixel(61, 50), kWhite);  // the canvas's clip
    EXPECT_EQ(image.pixel(8, 50), kWhite);
    TGPRectF visible;
    graphics.GetVisibleClipBounds(&visible);
    // The visible area is the clip, 0 to 60 on the device, taken back through the canvas mapping:
    // 10 pixels left of the origin are about -26.46 units, and 60 pixels are 158.75.
    EXPECT_NEAR(visible.X, -10 * 254 / 96.0, 0.01);
    EXPECT_NEAR(visible.Width, 60 * 254 / 96.0, 0.01);
}

TEST(Bitmap, LockBitsInAnotherFormatWritesBack)
{
    TGPBitmap bitmap(4, 3, PixelFormat24bppRGB);
    EXPECT_EQ(bitmap.GetPixelFormat(), PixelFormat24bppRGB);
    TGPBitmapData data;
    ASSERT_EQ(bitmap.LockBits(nullptr, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB, &data),
              Ok);
    EXPECT_EQ(data.Width, 4u);
    // A second lock is refused while the first is held. The same data is passed, and the writes
    // below go through it, so the refused call must leave it as it was.
    EXPECT_EQ(bitmap.LockBits(nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data), WrongState);
    // Row 2 starts two strides in, and at 4 bytes a pixel, pixel 1 of it starts at byte 4.
    auto* row = reinterpret_cast<quint8*>(data.Scan0) + 2 * data.Stride;
    row[4] = 0x11;  // blue, green, red, alpha of pixel (1, 2)
    row[5] = 0x22;
    row[6] = 0x33;
    row[7] = 0xFF;
    ASSERT_EQ(bitmap.UnlockBits(&data), Ok);
    EXPECT_EQ(Pixel(bitmap, 1, 2), 0xFF332211u);

    TGPRect part{1, 1, 2, 2};
    ASSERT_EQ(bitmap.LockBits(&part, ImageLockModeRead, PixelFormat24bppRGB, &data), Ok);
    // Scan0 points to the upper left pixel of the locked part, (1, 1), so one stride further is
    // (1, 2), the pixel written above.
    const auto* bytes = reinterpret_cast<const quint8*>(data.Scan0) + data.Stride;
    EXPECT_EQ(bytes[0], 0x11);  // the same pixel, in place
    // Ends the lock, so that the next call is judged by its rectangle and not answered with
    // WrongState.
    bitmap.UnlockBits(&data);

    // Columns 3 and 4 of a bitmap 4 wide: the part reaches one column past the edge.
    TGPRect outside{3, 0, 2, 1};
    EXPECT_EQ(bitmap.LockBits(&outside, ImageLockModeRead, PixelFormat32bppARGB, &data), InvalidParameter);
    EXPECT_EQ(TGPBitmap(QStringLiteral("/nowhere/x.png")).GetLastStatus(), FileNotFound);
}

TEST(ImageAttributes, ColourKeyLeavesPixelsOut)
{
    TGPBitmap picture(2, 1, PixelFormat32bppARGB);
    picture.SetPixel(0, 0, 0xFF00FF00);
    picture.SetPixel(1, 0, kRed);
    TGPBitmap target(20, 10, PixelFormat32bppARGB);
    TGPGraphics graphics(target);
    graphics.Clear(kWhite);
    graphics.SetPageUnit(UnitPixel);
    graphics.SetInterpolationMode(InterpolationModeNearestNeighbor);
    TGPImageAttributes attributes;
    // The two colours are the low and high limit of each channel. Green 00, FF, 00 lies within
    // 00-05, FA-FF and 00-05 and is left out; red fails on its first channel, FF against 05.
    attributes.SetColorKey(0xFF00FA00, 0xFF05FF05);
    graphics.DrawImage(picture, TGPRectF{0, 0, 20, 10}, 0, 0, 2, 1, UnitPixel, &attributes);
    // The two picture pixels are stretched to 10 columns each, so x = 5 comes from the keyed green
    // and shows the ground, and x = 15 comes from the red.
    EXPECT_EQ(Pixel(target, 5, 5), kWhite);
    EXPECT_EQ(Pixel(target, 15, 5), kRed);
}

}  // namespace

TEST(LastStatus, AFailedCallIsKeptByItsObjectAndAnsweredOnce)
{
    TGPMatrix singular(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(singular.Invert(), InvalidParameter);
    TGPBitmap target(4, 4, PixelFormat32bppARGB);
    TGPGraphics graphics(target);
    EXPECT_EQ(graphics.SetPageUnit(UnitWorld), InvalidParameter);
    TGPImageAttributes attributes;
    EXPECT_EQ(attributes.SetColorKey(0, 0, ColorAdjustTypeBrush), NotImplemented);
    // A constructor returns no status, so GetLastStatus is how this failure is learned.
    TGPBitmap missing(QStringLiteral("/nowhere/x.png"));

    const std::pair<const TGPStatus*, Status> kept[] = {
        {&singular, InvalidParameter},
        {&graphics, InvalidParameter},
        {&attributes, NotImplemented},
        {&missing, FileNotFound},
    };
    for (const auto& [object, status] : kept) {
        EXPECT_EQ(object->GetLastStatus(), status);
        // The first reading sets the status back, so the second finds Ok. The calls above that
        // returned their failure directly did not use it up.
        EXPECT_EQ(object->GetLastStatus(), Ok);
    }
}

// Printers and PDF writers count in their own dots, and a display unit is a
// hundredth of an inch there; a picture counts in screen pixels, and a
// display unit is one of them.
TEST(PaperDevice, CanvasAndGraphicsCountInTheDotsOfPaper)
{
    // Declared before the writer, so the writer is destroyed first and the folder is removed after
    // it.
    QTemporaryDir folder;
    QPdfWriter pdf(folder.filePath(QStringLiteral("paper.pdf")));
    pdf.setResolution(600);
    QImage picture(10, 10, QImage::Format_ARGB32_Premultiplied);
    // 23622 dots a metre times 0.0254 is 600 dots an inch.
    picture.setDotsPerMeterX(23622);  // 600 dpi, which a picture does not use
    picture.setDotsPerMeterY(23622);
    struct TCase {
        QPaintDevice* Device;
        int Dpi;
        float DisplayUnit;  // device pixels
    };
    // A hundredth of an inch at 600 dpi is 6 dots, so the point (10, 20) becomes (60, 120) on
    // paper and stays (10, 20) on the picture.
    const TCase cases[] = {{&pdf, 600, 6.0f}, {&picture, ScreenPixelsPerInch(), 1.0f}};
    for (const TCase& c : cases) {
        TCanvas canvas(c.Device);
        EXPECT_EQ(canvas.LogPixelsX(), c.Dpi);
        EXPECT_EQ(canvas.LogPixelsY(), c.Dpi);
        TGPGraphics graphics(canvas);
        EXPECT_FLOAT_EQ(graphics.GetDpiX(), static_cast<float>(c.Dpi));
        ASSERT_EQ(graphics.SetPageUnit(UnitDisplay), Ok);
        TGPPointF point{10, 20};
        ASSERT_EQ(graphics.TransformPoints(CoordinateSpaceDevice, CoordinateSpacePage, {&point, 1}), Ok);
        EXPECT_FLOAT_EQ(point.X, 10 * c.DisplayUnit);
        EXPECT_FLOAT_EQ(point.Y, 20 * c.DisplayUnit);
    }
}
