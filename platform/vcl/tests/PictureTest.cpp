/*
 * Checks that TPicture picks the graphic class from the file extension, keeps its old content when
 * a load fails, and builds the filter texts for file dialogs. Sample files are encoded by the
 * graphic classes themselves and written to a temporary folder, and ClassName then shows which
 * class was chosen. A second part loads and saves GIF and TIFF data through TQtImage directly,
 * without TPicture.
 */
#include "platform/stream/MemoryStream.h"
#include "platform/vcl/JPEGImage.h"
#include "platform/vcl/Picture.h"
#include "platform/vcl/QtImage.h"
#include "tests/common/TestEnvironment.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// ASSERT_TRUE leaves only this function, so after a failed open the calling test still goes on.
void WriteFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray Encoded(TGraphic& graphic)
{
    TMemoryStream stream;
    graphic.SaveToStream(stream);
    return stream.Bytes();
}

// The smallest GIF: 1 x 1, palette black and white, index 0 transparent.
const QByteArray TinyGif = QByteArray::fromHex(
    "47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");

TEST(Picture, OpensFilesByTheirExtension)
{
    const QString folder = TestEnvironment::makeTempDir();
    TBitmap bitmap;
    bitmap.SetSize(5, 4);
    bitmap.SetPixelColor(2, 2, clRed);
    WriteFile(folder + "/a.bmp", Encoded(bitmap));
    TJPEGImage jpeg;
    jpeg.Assign(bitmap);
    // The upper-case extension checks that the lookup disregards case.
    WriteFile(folder + "/b.JPEG", Encoded(jpeg));
    WriteFile(folder + "/c.gif", TinyGif);
    TQtImage tiff("tiff");
    tiff.Assign(bitmap);
    WriteFile(folder + "/d.tif", Encoded(tiff));
    WriteFile(folder + "/e.xyz", "whatever");
    WriteFile(folder + "/f.bmp", "BM broken");

    TPicture picture;
    EXPECT_EQ(picture.Graphic(), nullptr);
    picture.LoadFromFile(folder + "/a.bmp");
    EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TBitmap"));
    EXPECT_EQ(picture.Bitmap().PixelColor(2, 2), clRed);
    picture.LoadFromFile(folder + "/b.JPEG");
    EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TJPEGImage"));
    EXPECT_EQ(picture.Width(), 5);
    picture.LoadFromFile(folder + "/d.tif");
    EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TTIFFImage"));
    // The picture is reached through Graphic() because TPicture's own Bitmap() would turn the TIFF
    // into a TBitmap. ClassName says TTIFFImage, but the object is used as a TQtImage.
    EXPECT_EQ(static_cast<TQtImage*>(picture.Graphic())->Bitmap().PixelColor(2, 2), clRed);
    picture.LoadFromFile(folder + "/c.gif");
    EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TGIFImage"));
    EXPECT_EQ(picture.Width(), 1);
    EXPECT_TRUE(picture.Graphic()->Transparent());

    // Failures leave the picture as it was.
    try {
        picture.LoadFromFile(folder + "/e.xyz");
        ADD_FAILURE();
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unbekannte Bilddatei-Erweiterung (.xyz)"));
    }
    // Here the extension is known and the content is broken, so the failure comes from reading the
    // data. The GIF loaded before must still be there.
    EXPECT_THROW(picture.LoadFromFile(folder + "/f.bmp"), EInvalidGraphic);
    EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TGIFImage"));

    // Bitmap() turns the picture into a bitmap; SetGraphic holds a copy.
    picture.Bitmap().SetSize(3, 3);
    EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TBitmap"));
    EXPECT_EQ(picture.Width(), 3);
    picture.SetGraphic(&jpeg);
    EXPECT_NE(picture.Graphic(), &jpeg);
    EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TJPEGImage"));
    picture.SaveToFile(folder + "/g.jpg");
    QFile saved(folder + "/g.jpg");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The bytes can be compared exactly because a JPEG image passes its compressed data on when it
    // is copied, instead of encoding again.
    EXPECT_EQ(saved.readAll(), Encoded(jpeg));
}

TEST(Picture, FilterTexts)
{
    EXPECT_EQ(TPicture::GraphicFilter<TBitmap>(), QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
    // A class with two extensions gets a combined entry first and then one entry for each; TBitmap
    // with its single extension gets just the one.
    EXPECT_EQ(TPicture::GraphicFilter<TJPEGImage>(),
              QStringLiteral("Alle (*.jpg;*.jpeg)|*.jpg;*.jpeg|JPEG-Grafikdatei (*.jpg)|*.jpg|"
                             "JPEG-Grafikdatei (*.jpeg)|*.jpeg"));
    EXPECT_TRUE(
        TPicture::GraphicFilter().startsWith(QStringLiteral("Alle (*.bmp;*.jpg;*.jpeg;*.gif;*.tif;*.tiff")));
}

TEST(QtImage, ReadsGifAndTiffThroughQt)
{
    TQtImage gif("gif");
    TMemoryStream stream(TinyGif);
    gif.LoadFromStream(stream);
    ASSERT_EQ(gif.Width(), 1);
    TBitmap bitmap;
    bitmap.Assign(gif);
    EXPECT_TRUE(bitmap.Transparent());
    // The only pixel uses the transparent palette index, so its colour must become the bitmap's
    // transparent colour.
    EXPECT_EQ(bitmap.TransparentColor(), bitmap.PixelColor(0, 0));

    // The data begin with a valid GIF signature, so the signature alone must not be enough. The
    // picture loaded before stays.
    TMemoryStream garbage(QByteArray("GIF89a but nothing else"));
    EXPECT_THROW(gif.LoadFromStream(garbage), EInvalidGraphic);
    EXPECT_EQ(gif.Width(), 1);

    // TIFF keeps palette pictures as palette pictures.
    TBitmap palette;
    palette.SetPixelFormat(pf8bit);
    palette.SetSize(3, 2);
    // Writes palette index 9 straight into the last pixel of the second row, the one compared at
    // (2, 1) below.
    palette.ScanLine(1)[2] = 9;
    TQtImage tiff("tiff");
    tiff.Assign(palette);
    TMemoryStream saved;
    tiff.SaveToStream(saved);
    // Saving leaves the position at the end of the stream; without going back to 0 the load would
    // find no data.
    saved.SetPosition(0);
    TQtImage back("tiff");
    back.LoadFromStream(saved);
    EXPECT_EQ(back.Bitmap().PixelFormat(), pf8bit);
    EXPECT_EQ(back.Bitmap().PixelColor(2, 1), palette.PixelColor(2, 1));
}

}  // namespace
