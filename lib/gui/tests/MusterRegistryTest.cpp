/*
 * Checks the global list of fill patterns: image files are registered under their bare names,
 * found again in any letter case and used to tile rectangles. The tests write small images into
 * temporary folders, register them singly or by folder and then read pixels of the found bitmap or
 * of a filled one. The list is shared by the tests and is not emptied between them, so they use
 * different names.
 */
#include "lib/gui/MusterRegistry.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/vcl/Graphic.h"
#include "tests/common/TestEnvironment.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Paints one colour with a black pixel at (0, 0) and returns the full path for registration.
// Colour checks therefore read a pixel away from that corner, such as (2, 2).
QString SavePattern(const QString& folder, const QString& name, QRgb color, const char* format)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(color);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    const QString path = folder + name;
    EXPECT_TRUE(image.save(path, format));
    return path;
}

TEST(MusterRegistry, NamesWithoutFolderAndExtensionInAnyCase)
{
    const QString folder = TestEnvironment::makeTempDir(QStringLiteral("muster")) + QLatin1Char('/');
    const int index =
        RegisterMuster(SavePattern(folder, QStringLiteral("Holz.bmp"), qRgb(200, 100, 0), "BMP"));
    ASSERT_NE(FindMuster(QStringLiteral("holz")), nullptr);
    EXPECT_EQ(gMusterList[index]->Name, QStringLiteral("Holz"));
    ARGB first = 0;
    FindMuster(QStringLiteral("HOLZ"))->GetPixel(2, 2, &first);
    // 200, 100 and 0 are C8, 64 and 00 in hex, behind an opaque alpha of FF.
    EXPECT_EQ(first, 0xFFC86400u);

    // A second file of the same name leaves the first picture.
    EXPECT_EQ(RegisterMuster(SavePattern(folder, QStringLiteral("Holz.png"), qRgb(0, 0, 255), "PNG")), index);
    ARGB again = 0;
    FindMuster(QStringLiteral("Holz"))->GetPixel(2, 2, &again);
    EXPECT_EQ(again, first);

    // Only the last extension is cut off, so the name keeps its inner dot.
    RegisterMuster(SavePattern(folder, QStringLiteral("a.b.png"), qRgb(1, 2, 3), "PNG"));
    EXPECT_NE(FindMuster(QStringLiteral("a.b")), nullptr);
    EXPECT_EQ(FindMuster(QStringLiteral("nirgends")), nullptr);
}

TEST(MusterRegistry, UnreadableFilesAreNotRegistered)
{
    const QString folder = TestEnvironment::makeTempDir(QStringLiteral("kaputt")) + QLatin1Char('/');
    QFile broken(folder + QStringLiteral("Kaputt.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Plain text under an image extension makes the decoder fail although the file itself can be
    // opened.
    broken.write("kein Bild");
    broken.close();
    // The upper-case extension must still match the lower-case "jpg" in the list given to
    // LoadMusterFolder.
    SavePattern(folder, QStringLiteral("Stein.JPG"), qRgb(90, 90, 90), "JPG");
    SavePattern(folder, QStringLiteral("Gras.png"), qRgb(0, 160, 0), "PNG");

    try {
        RegisterMuster(folder + QStringLiteral("Kaputt.jpg"));
        FAIL() << "no exception";
    } catch (const EInvalidGraphic& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Kaputt.jpg")));
    }
    EXPECT_EQ(FindMuster(QStringLiteral("Kaputt")), nullptr);

    // Loading a folder reports the broken file as one message instead of throwing, and goes on
    // with the others.
    const QStringList messages =
        LoadMusterFolder(folder, {QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("png")});
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(FindMuster(QStringLiteral("Kaputt")), nullptr);
    EXPECT_NE(FindMuster(QStringLiteral("stein")), nullptr);
    EXPECT_NE(FindMuster(QStringLiteral("Gras")), nullptr);
}

TEST(MusterRegistry, NeighbouringFillsContinueTheTiling)
{
    const QString folder = TestEnvironment::makeTempDir(QStringLiteral("kacheln")) + QLatin1Char('/');
    QImage tile(3, 3, QImage::Format_RGB32);
    for (int i = 0; i < 9; ++i) {
        // The red value encodes the place in the tile, 20 * (3 * y + x), so a shifted tiling shows
        // up as a different colour.
        tile.setPixel(i % 3, i / 3, qRgb(i * 20, 0, 0));
    }
    tile.save(folder + QStringLiteral("Kachel.png"), "PNG");
    RegisterMuster(folder + QStringLiteral("Kachel.png"));
    const TGPBitmap* pattern = FindMuster(QStringLiteral("Kachel"));
    ASSERT_NE(pattern, nullptr);

    TGPBitmap one(40, 20, PixelFormat32bppARGB);
    TGPGraphics whole(one);
    whole.SetPageUnit(UnitPixel);
    MusterFillRect(whole, TRect{0, 0, 40, 20}, pattern);
    TGPBitmap two(40, 20, PixelFormat32bppARGB);
    TGPGraphics halves(two);
    halves.SetPageUnit(UnitPixel);
    MusterFillRectF(halves, TGPRectF{0, 0, 17, 20}, pattern);
    // 17 is no multiple of the tile width 3, so this fill has to begin with tile column 2. Were
    // the tiling to restart at the rectangle's edge, the two bitmaps would differ.
    MusterFillRectF(halves, TGPRectF{17, 0, 23, 20}, pattern);
    EXPECT_EQ(one.QtImage(), two.QtImage());
    ARGB c = 0;
    // Pixel (4, 2) falls on tile pixel (1, 2), which is number 3 * 2 + 1 = 7 and has red 140.
    one.GetPixel(4, 2, &c);  // the tiles start at the origin
    EXPECT_EQ(c, 0xFF000000u | (7u * 20) << 16);
    MusterFillRectF(halves, TGPRectF{0, 0, 40, 20}, nullptr);  // nothing, no failure
}

}  // namespace
