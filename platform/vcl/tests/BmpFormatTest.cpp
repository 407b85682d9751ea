/*
 * Feeds hand-made BMP files to TBitmap and checks the pixels, and compares what it saves with
 * expected bytes. InfoHeader gives the first 54 bytes, to which a test appends its colour table
 * and pixel rows through TBytes; files with other headers are built from the first byte on. Load
 * and Save pass the bytes through a memory stream. The tests for damaged input also require that a
 * failed load leaves the bitmap unchanged.
 */
#include "platform/stream/MemoryStream.h"
#include "platform/vcl/Bitmap.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Little-endian byte builder for hand-made files.
class TBytes {
public:
    // Takes int so that values such as 0xFF can be listed without a narrowing error, and returns
    // the builder itself so that calls can be chained in file order.
    TBytes& u8(std::initializer_list<int> bytes)
    {
        for (const int b : bytes) {
            FData.append(static_cast<char>(b));
        }
        return *this;
    }
    // The low byte goes first: 0x7C00 is written as 00 7C. Bits above the sixteenth are dropped.
    TBytes& u16(quint32 v) { return u8({int(v & 0xFF), int((v >> 8) & 0xFF)}); }
    TBytes& u32(quint32 v) { return u16(v & 0xFFFF).u16(v >> 16); }
    const QByteArray& data() const { return FData; }

private:
    QByteArray FData;
};

// File header and 40-byte info header; OffBits = 14 + 40 + ColorBytes.
TBytes InfoHeader(int width, int height, int bits, quint32 compression, quint32 colorsUsed, int colorBytes,
                  quint32 sizeImage = 0)
{
    TBytes b;
    // The file size stays 0 here. The loader accepts that, as the files below show; a test that
    // compares saved bytes has to fill it in.
    b.u8({'B', 'M'}).u32(0).u32(0).u32(14 + 40 + colorBytes);
    // The cast lets a negative height through in two's complement: -2, a picture stored from the
    // top down, becomes FE FF FF FF.
    b.u32(40).u32(static_cast<quint32>(width)).u32(static_cast<quint32>(height)).u16(1).u16(bits);
    b.u32(compression).u32(sizeImage).u32(0).u32(0).u32(colorsUsed).u32(0);
    return b;
}

void Load(TBitmap& bitmap, const QByteArray& bytes)
{
    TMemoryStream stream(bytes);
    bitmap.LoadFromStream(stream);
}

QByteArray Save(TBitmap& bitmap)
{
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    return stream.Bytes();
}

TEST(BmpFormat, WritesTheClassLibraryLayout)
{
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    bitmap.SetPixelColor(0, 0, clRed);
    bitmap.SetPixelColor(1, 0, clLime);
    bitmap.SetPixelColor(0, 1, clBlue);
    bitmap.SetPixelColor(1, 1, clWhite);
    TBytes expected = InfoHeader(2, 2, 24, 0, 0, 0, 16);
    QByteArray bytes = expected.data();
    // 70 fits into the lowest of the four size bytes, so the other three stay 0.
    bytes[2] = 14 + 40 + 16;                                             // file size
    bytes.append(TBytes().u8({255, 0, 0, 255, 255, 255, 0, 0}).data());  // bottom row: blue, white
    bytes.append(TBytes().u8({0, 0, 255, 0, 255, 0, 0, 0}).data());      // top row: red, lime
    // Compared as hex text so that a failure shows which byte differs. Each row is 6 bytes of
    // pixels in the order blue, green, red and 2 bytes of padding, which gives the image size of
    // 16.
    EXPECT_EQ(Save(bitmap).toHex(' '), bytes.toHex(' '));
}

TEST(BmpFormat, RoundTripsEveryPixelFormat)
{
    for (const TPixelFormat format : {pf1bit, pf4bit, pf8bit, pf24bit, pf32bit}) {
        SCOPED_TRACE(BitsPerPixel(format));
        TBitmap bitmap;
        bitmap.SetPixelFormat(format);
        bitmap.SetSize(13, 5);
        for (int y = 0; y < 5; ++y) {
            quint8* row = bitmap.ScanLine(y);
            for (int x = 0; x < bitmap.RowBytes(); ++x) {
                // The cast wraps at 256. The factors give neighbouring bytes and rows different
                // values, so swapped or shifted rows would be noticed.
                row[x] = static_cast<quint8>(x * 37 + y * 11);
            }
            // Padding bytes are not part of the picture.
            const int used = (13 * BitsPerPixel(format) + 7) / 8;
            std::fill(row + used, row + bitmap.RowBytes(), 0);
            // Clears the unused low bits of the last pixel byte too. At 1 bit, 13 pixels use 2
            // bytes with 5 bits in the second, so the mask is 0xFF << 3, that is 0xF8. At 4 bits,
            // 52 bits leave 4 in the seventh byte and the mask is 0xF0.
            if (13 * BitsPerPixel(format) % 8) {
                row[used - 1] &= static_cast<quint8>(0xFF << (8 - 13 * BitsPerPixel(format) % 8));
            }
        }
        // One entry is changed, so a loader that ignored the file's table and kept the default
        // palette would fail.
        if (bitmap.HasPalette()) {
            TPalette palette = bitmap.Palette();
            palette[1] = TPaletteEntry{1, 2, 3, 0};
            bitmap.SetPalette(palette);
        }
        TBitmap loaded;
        Load(loaded, Save(bitmap));
        ASSERT_EQ(loaded.PixelFormat(), format);
        ASSERT_EQ(loaded.Width(), 13);
        ASSERT_EQ(loaded.Height(), 5);
        EXPECT_EQ(loaded.Palette(), bitmap.Palette());
        // Whole rows are compared, padding included, which is why the padding was zeroed above.
        for (int y = 0; y < 5; ++y) {
            EXPECT_EQ(0,
                      std::memcmp(loaded.ScanLine(y), std::as_const(bitmap).ScanLine(y), bitmap.RowBytes()));
        }
    }
}

TEST(BmpFormat, ReadsTopDownSixteenBitAndOs2Files)
{
    // Top-down 16-bit 5-5-5: one row of pure red and pure blue, and a second row of white.
    TBytes topDown = InfoHeader(2, -2, 16, 0, 0, 0);
    // Five bits per channel, red on top: 0x7C00 is red 31, which must be widened to 255 to equal
    // clRed. Two pixels fill 4 bytes, so the rows need no padding.
    topDown.u16(0x7C00).u16(0x001F).u16(0x7FFF).u16(0x7FFF);
    TBitmap bitmap;
    Load(bitmap, topDown.data());
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    EXPECT_EQ(bitmap.PixelColor(0, 0), clRed);
    EXPECT_EQ(bitmap.PixelColor(1, 0), clBlue);
    EXPECT_EQ(bitmap.PixelColor(0, 1), clWhite);

    // OS/2 header of 12 bytes with a colour table of three-byte entries.
    TBytes os2;
    os2.u8({'B', 'M'}).u32(0).u32(0).u32(14 + 12 + 6);
    // Width, height, planes and bits are 16-bit fields in this header. It has no count of colours;
    // the table of two entries follows from the one bit per pixel.
    os2.u32(12).u16(2).u16(1).u16(1).u16(1);
    // 0x40 is 01000000 in binary: the leftmost pixel has index 0, the next index 1. Three bytes
    // pad the row to 4.
    os2.u8({0, 0, 0, 0, 0xFF, 0}).u8({0x40, 0, 0, 0});  // black, green; pixels 0 1
    Load(bitmap, os2.data());
    EXPECT_EQ(bitmap.PixelFormat(), pf1bit);
    EXPECT_EQ(bitmap.PixelColor(0, 0), clBlack);
    EXPECT_EQ(bitmap.PixelColor(1, 0), clLime);
}

TEST(BmpFormat, ReadsBitFieldsWithAlpha)
{
    // Header of 108 bytes with masks for red, green, blue and alpha.
    TBytes b;
    b.u8({'B', 'M'}).u32(0).u32(0).u32(14 + 108);
    b.u32(108).u32(1).u32(1).u16(1).u16(32).u32(3).u32(4).u32(0).u32(0).u32(0).u32(0);
    b.u32(0x000000FF).u32(0x0000FF00).u32(0x00FF0000).u32(0xFF000000);  // RGBA in memory order
    // The 40 bytes of the basic header and the 16 of the four masks are written; zeros fill the
    // remaining 52.
    for (int i = 0; i < 108 - 56; ++i) {
        b.u8({0});
    }
    // The masks put red first, but the bitmap keeps blue first, so 10 and 30 must change places
    // while 20 and 40 stay.
    b.u8({10, 20, 30, 40});
    TBitmap bitmap;
    Load(bitmap, b.data());
    ASSERT_EQ(bitmap.PixelFormat(), pf32bit);
    const quint8* p = bitmap.ScanLine(0);
    EXPECT_EQ(p[0], 30);  // blue
    EXPECT_EQ(p[1], 20);
    EXPECT_EQ(p[2], 10);
    EXPECT_EQ(p[3], 40);
}

TEST(BmpFormat, ReadsRunLengthData)
{
    // RLE8, 4 x 3: row 0 "run of 3 x index 1, end of line", row 1 literal 2 3 4 5,
    // then end of line, a jump one pixel right, one pixel of index 6 and the end of the picture.
    TBytes rle8 = InfoHeader(4, 3, 8, 1, 8, 32);
    for (int i = 0; i < 8; ++i) {
        rle8.u8({i * 10, i * 10, i * 10, 0});
    }
    // A first byte of 0 announces a command: 0 ends the line, 1 ends the picture, 2 is a jump, and
    // from 3 on it is the length of a literal. Literals are padded to an even number of bytes;
    // four need no padding.
    rle8.u8({3, 1, 0, 0}).u8({0, 4, 2, 3, 4, 5}).u8({0, 0}).u8({0, 2, 1, 0}).u8({1, 6}).u8({0, 1});
    TBitmap bitmap;
    Load(bitmap, rle8.data());
    const auto index = [&bitmap](int x, int fromBottom) { return bitmap.ScanLine(2 - fromBottom)[x]; };
    EXPECT_EQ(index(0, 0), 1);
    EXPECT_EQ(index(2, 0), 1);
    // The run covered three of four pixels; what the data skips reads as index 0.
    EXPECT_EQ(index(3, 0), 0);
    EXPECT_EQ(index(0, 1), 2);
    EXPECT_EQ(index(3, 1), 5);
    EXPECT_EQ(index(1, 2), 6);

    // RLE4: a run of 5 pixels alternating indexes 1 and 2, then a literal of 3 pixels 3 4 5.
    TBytes rle4 = InfoHeader(8, 1, 4, 2, 16, 64);
    for (int i = 0; i < 16; ++i) {
        rle4.u8({i, i, i, 0});
    }
    rle4.u8({5, 0x12}).u8({0, 3, 0x34, 0x50}).u8({0, 1});
    Load(bitmap, rle4.data());
    const quint8* row = bitmap.ScanLine(0);
    EXPECT_EQ(row[0], 0x12);
    EXPECT_EQ(row[1], 0x12);
    // The run ends after an odd number of pixels: its fifth index, 1, and the literal's first, 3,
    // share this byte. A decoder that started the literal on a new byte would fail here.
    EXPECT_EQ(row[2], 0x13);
    EXPECT_EQ(row[3], 0x45);
}

TEST(BmpFormat, DamagedFilesRaiseAndLeaveTheBitmapAlone)
{
    TBitmap bitmap;
    bitmap.SetSize(3, 3);
    bitmap.SetPixelColor(1, 1, clRed);

    // 54 bytes of headers and two rows of 8 bytes, 70 in all. The damaged versions below change
    // one field of it, cut it short or use a header of their own.
    const QByteArray good = InfoHeader(2, 2, 24, 0, 0, 0).data() + QByteArray(16, '\0');
    QByteArray badMagic = good;
    badMagic[0] = 'X';
    QByteArray hugeColorTable = InfoHeader(2, 2, 8, 0, 100000, 0).data();
    QByteArray offBitsPastEnd = good;
    // Byte 10 is the low byte of the pixel offset; 0xF0 is 240, beyond the 70 bytes. Byte 14
    // starts the size of the info header and byte 28 the bits per pixel.
    offBitsPastEnd[10] = char(0xF0);
    QByteArray badHeaderSize = good;
    badHeaderSize[14] = 9;
    QByteArray badDepth = good;
    badDepth[28] = 7;
    const QByteArray cases[] = {good.left(good.size() - 1),
                                badMagic,
                                hugeColorTable,
                                offBitsPastEnd,
                                badHeaderSize,
                                badDepth,
                                good.left(10)};
    // One bitmap serves all the cases, so a loader that resized or cleared it before it had
    // checked the whole file would be caught.
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex(' ').toStdString());
        EXPECT_THROW(Load(bitmap, bytes), EInvalidGraphic);
        EXPECT_EQ(bitmap.Width(), 3);
        EXPECT_EQ(bitmap.PixelColor(1, 1), clRed);
    }
    // A picture larger than any bitmap is refused before anything is allocated.
    EXPECT_THROW(Load(bitmap, InfoHeader(60000, 60000, 8, 1, 1, 4).u32(0).u8({0, 1}).data()),
                 EInvalidGraphicOperation);
    // The size limit raises the same exception as SetSize does, not the one for damaged data, and
    // it too leaves the old picture in place.
    EXPECT_EQ(bitmap.Width(), 3);
}

}  // namespace
