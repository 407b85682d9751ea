/*
 * Checks that hatch fills survive streaming and are drawn with the right pixels. THatchInfo
 * carries a style and two colours, each with an opacity, and is compared with an exact byte
 * sequence in both directions. The drawing tests fill bitmaps or canvases and then sample single
 * pixels, relying on a pattern cell of eight by eight. The last test makes sure that these cells
 * follow the size of the sheet and not the device's pixels.
 */
#include "lib/gui/HatchFill.h"
#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/gdiplus/GPHatchBrush.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"
#include "platform/vcl/Canvas.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

QByteArray Written(const THatchInfo& info)
{
    TMemoryStream stream;
    TWriter writer(stream);
    WriteHatchFill(writer, info);
    return stream.Bytes();
}

// Also checks that reading consumes the whole stream; a leftover byte would shift whatever is
// stored after the fill.
THatchInfo ReadBack(const QByteArray& bytes)
{
    TMemoryStream stream(bytes);
    TReader reader(stream);
    THatchInfo info;
    ReadHatchFill(reader, info);
    EXPECT_EQ(stream.Position(), stream.Size());
    return info;
}

TEST(HatchFill, StreamFormRoundTripsByteForByte)
{
    const THatchInfo info{53, 0x00FF0000, 200, 0x00FFFFFF, 0};
    // Each value is a type byte followed by the number, low byte first: 02 35 is the style 53, 04
    // 0000FF00 the first colour, 03 C800 the opacity 200. That opacity takes two bytes because a
    // signed byte ends at 127.
    const QByteArray expected = QByteArray::fromHex("0235040000FF0003C80004FFFFFF000200");
    EXPECT_EQ(Written(info), expected);
    EXPECT_EQ(ReadBack(expected), info);
}

TEST(HatchFill, StyleLowByteSignedAndOpacityLowByte)
{
    // Style 200 is written as the signed byte -56; reading keeps what is read.
    const QByteArray written = Written(THatchInfo{200, 0, 255, 0, 255});
    EXPECT_EQ(written.left(2), QByteArray::fromHex("02C8"));
    // The style does not survive the round trip: 200 is the byte C8, which reads back as 200 - 256
    // = -56.
    EXPECT_EQ(ReadBack(written).Style, -56);

    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteInteger(300);  // a style beyond a byte, as read
    writer.WriteInteger(clBlue);
    writer.WriteInteger(0x1C8);  // only the low byte of an opacity counts
    writer.WriteInteger(clWhite);
    writer.WriteInteger(-1);
    const THatchInfo info = ReadBack(stream.Bytes());
    EXPECT_EQ(info.Style, 300);
    EXPECT_EQ(info.Colour1, clBlue);
    EXPECT_EQ(info.Alpha1, 0xC8);
    // The low byte of -1 is 0xFF, which means fully opaque.
    EXPECT_EQ(info.Alpha2, 0xFF);
}

TEST(HatchFill, StylesSolidAndUnknown)
{
    TGPBitmap bitmap(32, 32, PixelFormat32bppARGB);
    TGPGraphics graphics(bitmap);
    graphics.SetPageUnit(UnitPixel);
    // Style 53 fills solidly with the first colour; the second is not seen.
    HatchFillRect(graphics, TGPRectF{0, 0, 16, 32}, THatchInfo{53, clRed, 255, clBlue, 255});
    HatchFillRect(graphics, TGPRectF{16, 0, 16, 32}, THatchInfo{HatchStyleVertical, clRed, 255, clBlue, 128});
    ARGB c = 0;
    bitmap.GetPixel(5, 5, &c);
    EXPECT_EQ(c, 0xFFFF0000u);
    // 16 is a multiple of the cell width of 8, so this column carries the line and the next one
    // shows the back colour.
    bitmap.GetPixel(16, 5, &c);
    EXPECT_EQ(c, 0xFFFF0000u);  // the line of the cell
    bitmap.GetPixel(17, 5, &c);
    EXPECT_EQ(c >> 24, 128u);  // the back colour with its opacity
    // One below the range, one just above the solid style and one far out: nothing is drawn and
    // the pixel stays fully transparent.
    for (int style : {-1, 54, 300}) {
        TGPBitmap empty(8, 8, PixelFormat32bppARGB);
        TGPGraphics g(empty);
        HatchFillRectARGB(g, TGPRectF{0, 0, 8, 8}, style, 0xFFFF0000, 0xFF0000FF);
        empty.GetPixel(3, 3, &c);
        EXPECT_EQ(c, 0u) << style;
    }
}

TEST(HatchFill, CanvasSamplesInPixels)
{
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    HatchFillCanvas(canvas, TRect{0, 0, 40, 20}, HatchStyleHorizontal, 0xFF000000, 0xFFFFFFFF);
    canvas.ReleaseHandle();
    // The line repeats every 8 rows: rows 8 and 16 are black, and row 9 lies between them.
    EXPECT_EQ(image.pixel(10, 8), 0xFF000000u);
    EXPECT_EQ(image.pixel(10, 9), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(10, 16), 0xFF000000u);
}

TEST(HatchFill, CellsKeepTheirSizeOnPaperAndOnTheZoomedPage)
{
    // Tenths of a millimetre: on a 600 dpi page a cell is 1/96 inch (6.25
    // device pixels, drawn 6); on a page view at twice the sheet's size on
    // a 96 dpi screen, two screen pixels.
    struct {
        int Dpi;
        // Device pixels that cover 254 logical units, one inch of the sheet; twice the Dpi means a
        // page view at double size.
        int ViewportPerInch;
        // Expected edge length, in device pixels, of one dot of the 8 by 8 pattern.
        int CellPixels;
    } cases[] = {{600, 600, 6}, {96, 192, 2}, {96, 96, 1}};
    for (const auto& c : cases) {
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        TCanvas canvas(&image);
        canvas.SetLogPixels(c.Dpi, c.Dpi);
        canvas.SetMapMode(MM_ANISOTROPIC);
        canvas.SetWindowExt(254, 254);
        canvas.SetViewportExt(c.ViewportPerInch, c.ViewportPerInch);
        canvas.SetUnitsPerInch(254, 254);
        TGPGraphics graphics(canvas);
        graphics.SetPageUnit(UnitMillimeter);
        // The page unit is a millimetre, so 25.4 / Dpi makes one page unit the size of a device
        // pixel at that resolution, about 0.042 mm at 600.
        graphics.SetPageScale(25.4f / c.Dpi);
        HatchFillRectARGB(graphics, TGPRectF{0, 0, 254, 254}, HatchStyleLargeCheckerBoard, 0xFF000000,
                          0xFFFFFFFF);
        canvas.ReleaseHandle();
        // Four cells black, four white, along the first row.
        const int block = 4 * c.CellPixels;
        // At 600 dpi a block is 4 * 6 = 24 pixels: 23 is the last black one, 24 the first white
        // one, and 48 is black again.
        EXPECT_EQ(image.pixel(block - 1, 0), 0xFF000000u) << c.Dpi;
        EXPECT_EQ(image.pixel(block, 0), 0xFFFFFFFFu) << c.Dpi;
        EXPECT_EQ(image.pixel(2 * block, 0), 0xFF000000u) << c.Dpi;
    }
}

}  // namespace
