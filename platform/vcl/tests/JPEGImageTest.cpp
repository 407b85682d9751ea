/*
 * Checks how TJPEGImage compresses bitmaps, decodes streams and holds on to compressed bytes.
 * Pictures are painted or encoded in the test, passed through memory streams by Save and Load, and
 * compared with the source pixels within a tolerance, since JPEG is lossy. Where the stored bytes
 * must survive, the comparison is exact. Qt's encoder and decoder and direct libjpeg calls supply
 * a second opinion and input that TJPEGImage did not write itself.
 */
#include "platform/stream/MemoryStream.h"
#include "platform/vcl/JPEGImage.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>

#include <jpeglib.h>

namespace {

// A picture with smooth colours, which JPEG keeps well.
void Paint(TBitmap& bitmap, int width, int height)
{
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Dividing by the size keeps each channel below 255: at width 64 the last column gives
            // 63 * 255 / 64 = 251.
            bitmap.SetPixelColor(x, y, RGB(x * 255 / width, y * 255 / height, 128));
        }
    }
}

// The tolerance applies to each channel on its own, not to the sum of the differences.
bool Near(TColor a, TColor b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

QByteArray QtJpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 75);
    return bytes;
}

QByteArray Save(TJPEGImage& jpeg)
{
    TMemoryStream stream;
    jpeg.SaveToStream(stream);
    return stream.Bytes();
}

void Load(TJPEGImage& jpeg, const QByteArray& bytes)
{
    TMemoryStream stream(bytes);
    jpeg.LoadFromStream(stream);
}

TEST(JPEGImage, CompressesBitmapsAtQuality90AndDecodesThem)
{
    TBitmap bitmap;
    Paint(bitmap, 64, 48);
    TJPEGImage jpeg;
    EXPECT_TRUE(jpeg.Empty());
    EXPECT_EQ(jpeg.CompressionQuality(), 90);
    jpeg.Assign(bitmap);
    EXPECT_EQ(jpeg.Width(), 64);
    const QByteArray bytes = Save(jpeg);
    ASSERT_GT(bytes.size(), 100);
    // FF D8 is the marker that starts a JPEG stream. The cast is needed because a signed char
    // would hold the first byte as -1, which is not equal to 0xFF.
    EXPECT_EQ(static_cast<quint8>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<quint8>(bytes[1]), 0xD8);

    // Qt's own reader sees the same picture.
    const QImage qt = QImage::fromData(bytes, "JPEG");
    ASSERT_EQ(qt.size(), QSize(64, 48));
    EXPECT_TRUE(Near(RGB(qRed(qt.pixel(30, 20)), qGreen(qt.pixel(30, 20)), qBlue(qt.pixel(30, 20))),
                     bitmap.PixelColor(30, 20), 6));

    TJPEGImage back;
    Load(back, bytes);
    EXPECT_EQ(back.Width(), 64);
    EXPECT_EQ(back.Height(), 48);
    TBitmap decoded;
    decoded.Assign(back);
    EXPECT_EQ(decoded.PixelFormat(), pf24bit);
    EXPECT_TRUE(Near(decoded.PixelColor(30, 20), bitmap.PixelColor(30, 20), 6));

    // A lower quality gives a smaller file; 32-bit and palette bitmaps compress too.
    TJPEGImage low;
    low.SetCompressionQuality(10);
    low.Assign(bitmap);
    EXPECT_LT(Save(low).size(), bytes.size());
    for (const TPixelFormat format : {pf8bit, pf32bit}) {
        TBitmap other;
        other.Assign(bitmap);
        other.SetPixelFormat(format);
        TJPEGImage j;
        j.Assign(other);
        TJPEGImage r;
        Load(r, Save(j));
        // The result is compared with the converted bitmap and not with the painted one, because
        // going to a palette may already shift the colour before JPEG does.
        EXPECT_TRUE(Near(r.Bitmap().PixelColor(30, 20), other.PixelColor(30, 20), 12))
            << BitsPerPixel(format);
    }
}

TEST(JPEGImage, KeepsTheBytesUntilThePictureChanges)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(200, 50, 20));
    const QByteArray original = QtJpeg(image);  // written at quality 75 by another encoder

    TJPEGImage loaded;
    Load(loaded, original);
    TJPEGImage copy;
    // Assigning one JPEG image to another passes on the compressed bytes, and setting the quality
    // afterwards does not recompress them. Saving must therefore give the other encoder's output
    // byte for byte.
    copy.Assign(loaded);
    copy.SetCompressionQuality(90);
    EXPECT_EQ(Save(copy), original);
    EXPECT_EQ(copy.Bitmap().Width(), 40);  // decoding keeps them as well
    EXPECT_EQ(Save(copy), original);
    EXPECT_TRUE(Near(copy.Bitmap().PixelColor(5, 5), RGB(200, 50, 20), 6));

    TBitmap bitmap;
    bitmap.Assign(loaded);
    // A bitmap as the source replaces the stored bytes, so this save has to compress anew. The
    // picture has then been through two lossy steps.
    copy.Assign(bitmap);
    const QByteArray recompressed = Save(copy);
    EXPECT_NE(recompressed, original);
    TJPEGImage again;
    Load(again, recompressed);
    EXPECT_TRUE(Near(again.Bitmap().PixelColor(5, 5), RGB(200, 50, 20), 8));
}

TEST(JPEGImage, GreyAndCmykPictures)
{
    QImage grey(8, 8, QImage::Format_Grayscale8);
    grey.fill(100);
    TJPEGImage jpeg;
    Load(jpeg, QtJpeg(grey));
    // A grey JPEG is decoded to 24 bits with three equal channels, not to a palette bitmap.
    EXPECT_EQ(jpeg.Bitmap().PixelFormat(), pf24bit);
    EXPECT_TRUE(Near(jpeg.Bitmap().PixelColor(3, 3), RGB(100, 100, 100), 3));

    // CMYK as most writers store it (inverted, with the Adobe marker): no
    // cyan, full magenta, no yellow, no black is magenta.
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager has to be set before jpeg_create_compress, which already reports its
    // errors through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 libjpeg allocates the output itself, and the caller has to
    // free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 8;
    info.image_height = 8;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(8 * 4);
    for (int x = 0; x < 8; ++x) {
        // The values are inverted, so 255 means no ink and 0 means full ink; only the second
        // channel, magenta, is printed.
        row[4 * x] = 255;
        row[4 * x + 1] = 0;
        row[4 * x + 2] = 255;
        row[4 * x + 3] = 255;
    }
    JSAMPROW rows[1] = {row.data()};
    // The same row is written for all eight lines; libjpeg advances next_scanline itself.
    while (info.next_scanline < 8) {
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffer and size are final only after jpeg_finish_compress. QByteArray copies the bytes, so
    // the buffer can be freed right after.
    const QByteArray cmyk(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    Load(jpeg, cmyk);
    EXPECT_TRUE(Near(jpeg.Bitmap().PixelColor(4, 4), clFuchsia, 6));
}

TEST(JPEGImage, DamagedDataRaiseAndChangeNothing)
{
    TBitmap bitmap;
    Paint(bitmap, 64, 64);
    TJPEGImage jpeg;
    jpeg.Assign(bitmap);
    const QByteArray good = Save(jpeg);
    // The cases are no data, data of another kind, and a proper start that is cut off after 20
    // bytes, before any picture data.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("not a picture"), good.left(20)}) {
        try {
            Load(jpeg, bytes);
            ADD_FAILURE();
        } catch (const EJPEG& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("JPEG-Fehler #"))) << e.Message().toStdString();
        }
        // The failed load must leave both the size and the stored bytes of the earlier picture in
        // place.
        EXPECT_EQ(jpeg.Width(), 64);
        EXPECT_EQ(Save(jpeg), good);
    }
    // Data that end inside the picture decode as far as they go.
    Load(jpeg, good.left(good.size() - 100));
    EXPECT_EQ(jpeg.Bitmap().Width(), 64);
    EXPECT_TRUE(Near(jpeg.Bitmap().PixelColor(2, 2), bitmap.PixelColor(2, 2), 8));
    // The size of a JPEG image follows from its data, so setting it raises.
    EXPECT_THROW(jpeg.SetWidth(3), EInvalidGraphicOperation);
}

}  // namespace
