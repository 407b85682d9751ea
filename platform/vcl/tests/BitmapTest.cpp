/*
 * Checks TBitmap in memory: how its rows are laid out, what a change of size or format keeps, and
 * how pixels travel to and from QImage and the canvas. Pixels go in by one path (SetPixelColor,
 * ScanLine, the canvas, a QImage) and are mostly read back by PixelColor, so the two paths must
 * agree on the layout. The tests share no state; within a test the order matters, because later
 * steps convert or resize what earlier ones painted.
 */
#include "platform/vcl/Bitmap.h"

#include <gtest/gtest.h>

namespace {

TEST(Bitmap, NewBitmapAndResizing)
{
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    bitmap.SetSize(5, 3);
    // Five pixels of three bytes make 15, rounded up to the next multiple of 4.
    EXPECT_EQ(bitmap.RowBytes(), 16);
    EXPECT_EQ(bitmap.PixelColor(4, 2), clBlack);
    bitmap.SetPixelColor(1, 1, clRed);
    bitmap.SetPixelColor(4, 2, clBlue);
    // Narrower and taller in one call: (1,1) lies in both sizes and is kept, row 3 is new and
    // black, and x = 2 is now outside and reads as clNone instead of raising.
    bitmap.SetSize(2, 4);
    EXPECT_EQ(bitmap.PixelColor(1, 1), clRed);
    EXPECT_EQ(bitmap.PixelColor(1, 3), clBlack);
    EXPECT_EQ(bitmap.PixelColor(2, 1), clNone);
    // With a height of 4 the valid rows are 0 to 3. Unlike PixelColor, ScanLine raises outside
    // them, since it has no colour to return but an address.
    EXPECT_THROW(bitmap.ScanLine(4), EInvalidGraphicOperation);
    EXPECT_THROW(bitmap.SetSize(TBitmap::MaxDimension + 1, 1), EInvalidGraphicOperation);
    EXPECT_THROW(bitmap.SetSize(-1, 1), EInvalidGraphicOperation);
    // The two refused sizes left the bitmap as it was.
    EXPECT_EQ(bitmap.Width(), 2);

    // Row sizes are padded to 4 bytes in every format.
    const struct {
        TPixelFormat format;
        int width;
        int rowBytes;
    } rows[] = {{pf1bit, 33, 8}, {pf4bit, 9, 8}, {pf8bit, 5, 8}, {pf24bit, 1, 4}, {pf32bit, 3, 12}};
    // For example 33 pixels of 1 bit need 5 bytes and 9 pixels of 4 bits need 36 bits, also 5
    // bytes; both are padded to 8.
    for (const auto& r : rows) {
        TBitmap b;
        b.SetPixelFormat(r.format);
        b.SetSize(r.width, 1);
        EXPECT_EQ(b.RowBytes(), r.rowBytes) << BitsPerPixel(r.format);
    }
}

TEST(Bitmap, PaletteFormatsAndConversions)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf4bit);
    ASSERT_EQ(bitmap.Palette().size(), 16u);
    EXPECT_EQ(bitmap.Palette()[9], (TPaletteEntry{255, 0, 0, 0}));
    bitmap.SetSize(3, 1);
    // The high four bits are the left pixel: 0x9F holds indexes 9 and 15. In the next byte only
    // the high half counts, as the row is three pixels wide.
    bitmap.ScanLine(0)[0] = 0x9F;  // red, white
    bitmap.ScanLine(0)[1] = 0xC0;  // blue

    // Entries beyond 2^bits are dropped; an empty palette brings the default back.
    bitmap.SetPalette(TPalette(20, TPaletteEntry{1, 2, 3, 0}));
    EXPECT_EQ(bitmap.Palette().size(), 16u);
    bitmap.SetPalette({});
    EXPECT_EQ(bitmap.Palette(), DefaultPalette(pf4bit));

    // Each index gets a byte of its own, so the first byte changes from 0x9F to 9. The palette is
    // not extended to 256 entries.
    bitmap.SetPixelFormat(pf8bit);  // indexes and palette stay
    EXPECT_EQ(bitmap.ScanLine(0)[0], 9);
    EXPECT_EQ(bitmap.Palette().size(), 16u);
    bitmap.SetPixelFormat(pf24bit);
    EXPECT_EQ(bitmap.PixelColor(0, 0), clRed);
    EXPECT_EQ(bitmap.PixelColor(1, 0), clWhite);
    EXPECT_EQ(bitmap.PixelColor(2, 0), clBlue);
    EXPECT_FALSE(bitmap.HasPalette());
    bitmap.SetPixelFormat(pf32bit);
    EXPECT_EQ(bitmap.ScanLine(0)[3], 0);  // the fourth byte as the platform leaves it
    EXPECT_EQ(bitmap.PixelColor(0, 0), clRed);
    // A dark grey replaces the white, so all three pixels are nearer to black. Pure red and blue
    // are too: they differ from black in one channel but from white in two.
    bitmap.SetPixelColor(1, 0, RGB(20, 20, 20));
    bitmap.SetPixelFormat(pf1bit);  // nearest of black and white
    EXPECT_EQ(bitmap.PixelColor(0, 0), clBlack);
    EXPECT_EQ(bitmap.PixelColor(1, 0), clBlack);
    EXPECT_EQ(bitmap.PixelColor(2, 0), clBlack);

    // Indexes beyond the colour table read as black, never outside it.
    TBitmap few;
    few.SetPixelFormat(pf8bit);
    few.SetPalette({TPaletteEntry{255, 255, 255, 0}});
    few.SetSize(1, 1);
    few.ScanLine(0)[0] = 200;
    EXPECT_EQ(few.PixelColor(0, 0), clBlack);
    // The conversion must follow the same rule as PixelColor: index 200 in a table of one entry
    // becomes black.
    few.SetPixelFormat(pf24bit);
    EXPECT_EQ(few.PixelColor(0, 0), clBlack);
}

TEST(Bitmap, TransparencyAssignAndChangeStamp)
{
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    bitmap.SetPixelColor(0, 1, clYellow);
    EXPECT_EQ(bitmap.TransparentMode(), tmAuto);
    EXPECT_EQ(bitmap.TransparentColor(), clYellow);  // bottom-left pixel
    // Setting a colour also switches the mode to tmFixed; until then the colour follows the pixel
    // at (0, height - 1).
    bitmap.SetTransparentColor(clRed);
    EXPECT_EQ(bitmap.TransparentMode(), tmFixed);
    EXPECT_EQ(bitmap.TransparentColor(), clRed);
    bitmap.SetTransparent(true);

    TBitmap copy;
    copy.Assign(bitmap);
    EXPECT_TRUE(copy.Transparent());
    EXPECT_EQ(copy.TransparentColor(), clRed);
    EXPECT_EQ(copy.PixelColor(0, 1), clYellow);
    copy.SetPixelColor(0, 1, clBlue);
    EXPECT_EQ(bitmap.PixelColor(0, 1), clYellow);  // a copy, not shared pixels

    const quint64 before = bitmap.ChangeStamp();
    // The const overload only reads and leaves the stamp alone. The other one hands out writable
    // memory, so the call itself counts as a change, even if nothing is written.
    std::as_const(bitmap).ScanLine(0);
    EXPECT_EQ(bitmap.ChangeStamp(), before);
    bitmap.ScanLine(0);
    EXPECT_GT(bitmap.ChangeStamp(), before);
}

TEST(Bitmap, QImageConversions)
{
    TBitmap bitmap;
    bitmap.SetSize(2, 1);
    bitmap.SetPixelColor(0, 0, RGB(10, 20, 30));
    bitmap.SetPixelColor(1, 0, clWhite);
    QImage image = bitmap.ToQImage();
    EXPECT_EQ(image.pixel(0, 0), qRgb(10, 20, 30));

    bitmap.SetPixelFormat(pf32bit);  // alpha bytes 0: drawn opaque all the same
    EXPECT_EQ(bitmap.ToQImage().pixel(0, 0), qRgb(10, 20, 30));

    // The colour must come through unscaled although alpha is only 4: the values are stored as
    // they are, not multiplied by alpha.
    QImage argb(3, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(1, 2, 3, 4));
    TBitmap fromArgb;
    fromArgb.FromQImage(argb);
    ASSERT_EQ(fromArgb.PixelFormat(), pf32bit);
    EXPECT_EQ(fromArgb.ScanLine(0)[3], 4);
    EXPECT_EQ(fromArgb.PixelColor(0, 0), RGB(1, 2, 3));

    QImage indexed(2, 1, QImage::Format_Indexed8);
    // Entry 1 has alpha 0. A palette entry here has no alpha to keep, so its colour, blue, becomes
    // the transparent colour of the bitmap.
    indexed.setColorTable({qRgb(255, 0, 0), qRgba(0, 0, 255, 0)});
    indexed.setPixel(0, 0, 1);
    indexed.setPixel(1, 0, 0);
    TBitmap fromIndexed;
    fromIndexed.FromQImage(indexed);
    ASSERT_EQ(fromIndexed.PixelFormat(), pf8bit);
    EXPECT_EQ(fromIndexed.ScanLine(0)[0], 1);
    EXPECT_TRUE(fromIndexed.Transparent());
    EXPECT_EQ(fromIndexed.TransparentColor(), clBlue);
    EXPECT_EQ(fromIndexed.ToQImage().pixel(1, 0), qRgb(255, 0, 0));

    // Painting on the pixel view changes the bitmap itself.
    TBitmap canvas;
    canvas.SetSize(4, 4);
    // The view refers to the bitmap's own memory. QImage shares its data implicitly, so a second
    // QImage made from the view would cause fill() to detach to a copy, and the bitmap would stay
    // black.
    QImage view = canvas.PixelView();
    view.fill(QColor(0, 128, 255));
    EXPECT_EQ(canvas.PixelColor(3, 3), RGB(0, 128, 255));
}

}  // namespace

namespace {

TEST(Bitmap, CanvasDrawsOnThePixelsAndFollowsResizing)
{
    TBitmap bitmap;
    bitmap.SetSize(10, 10);
    bitmap.Canvas().Brush().Color = clRed;
    bitmap.Canvas().FillRect(Rect(0, 0, 5, 5));
    EXPECT_EQ(bitmap.PixelColor(2, 2), clRed);
    EXPECT_EQ(bitmap.PixelColor(7, 7), clBlack);

    // The canvas has been used before this, so it must let go of the old pixels; (2,2) shows that
    // the earlier painting was carried over.
    bitmap.SetSize(20, 20);  // new memory: the canvas draws there
    bitmap.Canvas().Brush().Color = clBlue;
    bitmap.Canvas().FillRect(Rect(15, 15, 20, 20));
    EXPECT_EQ(bitmap.PixelColor(17, 17), clBlue);
    EXPECT_EQ(bitmap.PixelColor(2, 2), clRed);

    TBitmap palette;
    palette.SetPixelFormat(pf8bit);
    palette.SetSize(4, 4);
    // Painting may use colours the palette lacks, so drawing through the canvas turns the bitmap
    // into pf24bit. Code that holds indexes or row addresses must not expect them to survive this.
    palette.Canvas().Brush().Color = clLime;
    palette.Canvas().FillRect(Rect(0, 0, 4, 4));
    EXPECT_EQ(palette.PixelFormat(), pf24bit);
    EXPECT_EQ(palette.PixelColor(3, 3), clLime);
}

TEST(Bitmap, DrawKeysOutTheTransparentColour)
{
    TBitmap picture;
    picture.SetSize(2, 1);
    picture.SetPixelColor(0, 0, clRed);
    picture.SetPixelColor(1, 0, clWhite);

    TBitmap target;
    target.SetSize(2, 1);
    target.Canvas().Brush().Color = clBlue;
    target.Canvas().FillRect(Rect(0, 0, 2, 1));
    picture.Draw(target.Canvas(), Rect(0, 0, 2, 1));
    EXPECT_EQ(target.PixelColor(1, 0), clWhite);

    // The first Draw covered both pixels, so the blue ground is laid again; otherwise the white of
    // (1,0) could be left over from before.
    target.Canvas().FillRect(Rect(0, 0, 2, 1));
    picture.SetTransparent(true);
    picture.SetTransparentColor(clWhite);
    picture.Draw(target.Canvas(), Rect(0, 0, 2, 1));
    EXPECT_EQ(target.PixelColor(0, 0), clRed);
    EXPECT_EQ(target.PixelColor(1, 0), clBlue);
    // Keying out a colour must not leave another copy mode behind on the target canvas.
    EXPECT_EQ(target.Canvas().CopyMode(), cmSrcCopy);
}

}  // namespace
