/*
 * Runs TOleContainer through its ways of getting an object: loading a stored one, packing a file's
 * bytes and replacing them. What is drawn is judged by rendering the presentation into a small
 * bitmap and reading a pixel. The package tests cover the file names and the native stream, and
 * the session tests edit the temporary copy on disk as another program would. Those tests wait on
 * the event loop, and a fake opener stands in for the desktop.
 */
#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPGraphics.h"
#include "platform/ole/CompoundFile.h"
#include "platform/ole/OleContainer.h"
#include "platform/ole/OleEditSession.h"
#include "platform/ole/OleErrors.h"
#include "platform/ole/tests/OleTestData.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using namespace OleTestData;

namespace {

constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kBlue = 0xFF0000FF;

// Stretches the presentation over the whole 40 x 20 bitmap, so (20, 10) is its centre whatever the
// picture's own size.
ARGB PixelOf(const TOleContainer& container, int x, int y)
{
    // The inner block ends the graphics before the pixel is read, so no drawing is still pending
    // on the bitmap.
    TGPBitmap bitmap(40, 20);
    {
        TGPGraphics graphics(bitmap);
        container.Presentation().Draw(graphics, TGPRectF{0, 0, 40, 20});
    }
    // Starts as 0, which equals neither kRed nor kBlue.
    ARGB color = 0;
    bitmap.GetPixel(x, y, &color);
    return color;
}

// The resolution goes into the PNG because the container's extent is worked out from it, not from
// the pixels alone.
QByteArray PngOf(int width, int height, QRgb color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    image.setDotsPerMeterX(3937);  // 100 pixels an inch
    image.setDotsPerMeterY(3937);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

// Objects of another program: the item is kept as it is, and its stored
// picture (bitmap or metafile) is what is drawn.
TEST(OleContainer, ForeignObjectKeepsItsBytesAndDrawsItsPresentation)
{
    // Each format has its own colour, so a picture drawn from the wrong source cannot pass.
    // Formats 8 and 3 are CfDib and CfMetafilePict.
    const struct {
        const char* What;
        QByteArray Presentation;
        ARGB Inside;
    } cases[] = {
        {"bitmap", PresStream(8, 1, 4000, 2000, SolidDib(8, 4, qRgb(0, 0, 255))), kBlue},
        {"metafile", PresStream(3, 1, 4000, 2000, RedWmf()), kRed},
    };
    for (const auto& c : cases) {
        const QByteArray storage = ForeignStorage(c.Presentation);
        TOleContainer container;
        container.LoadObject(1, storage);
        ASSERT_TRUE(container.HasObject()) << c.What;
        EXPECT_EQ(container.Storage(), storage) << c.What;
        EXPECT_EQ(container.ProgId(), QStringLiteral("Zeichner.Dokument.3")) << c.What;
        EXPECT_EQ(container.Extent(), QSize(4000, 2000)) << c.What;
        EXPECT_FALSE(container.IsPackage()) << c.What;
        EXPECT_TRUE(container.ReadError().isEmpty()) << c.What;
        EXPECT_EQ(PixelOf(container, 20, 10), c.Inside) << c.What;

        // Destroying the object in the copy must not reach the container it was copied from.
        TOleContainer copy = container;
        EXPECT_EQ(copy.Storage(), storage) << c.What;
        copy.DestroyObject();
        EXPECT_FALSE(copy.HasObject());
        EXPECT_TRUE(copy.Presentation().Empty());
        EXPECT_TRUE(container.HasObject());
    }
}

TEST(OleContainer, UnreadableStorageIsKeptButDrawsNothing)
{
    TOleContainer container;
    // These bytes are no compound file. Loading does not throw: the bytes are kept and the reason
    // is left in ReadError.
    container.LoadObject(1, QByteArray("kein Verbund"));
    EXPECT_TRUE(container.HasObject());
    EXPECT_EQ(container.Storage(), QByteArray("kein Verbund"));
    EXPECT_TRUE(container.Presentation().Empty());
    EXPECT_FALSE(container.ReadError().isEmpty());

    // A presentation cut short: the object stays, without a picture.
    QByteArray cut = PresStream(8, 1, 100, 100, SolidDib(4, 4, qRgb(0, 0, 255)));
    // A 4 x 4 bitmap of 24 bits has a 40-byte header and 4 rows of 12 bytes, 88 in all. The stream
    // still announces 88 but now holds 68.
    cut.chop(20);
    // The container is used again, so the error checked below must come from this load and replace
    // the earlier one.
    container.LoadObject(1, ForeignStorage(cut));
    EXPECT_TRUE(container.Presentation().Empty());
    EXPECT_TRUE(container.ReadError().startsWith(QStringLiteral("Ungültige Objekt-Darstellung")));
}

TEST(OleContainer, NewPackageOfAPictureShowsThePicture)
{
    TOleContainer container;
    const QByteArray png = PngOf(50, 20, qRgb(255, 0, 0));
    // Only the last part of the path may end up in the package.
    container.CreatePackage(QStringLiteral("/home/x/Bilder/rot.png"), png);
    EXPECT_EQ(container.ProgId(), QStringLiteral("Package"));
    ASSERT_TRUE(container.IsPackage());
    EXPECT_EQ(container.Package()->FileName, QStringLiteral("rot.png"));
    EXPECT_EQ(container.Package()->Data, png);
    // 50 pixels at 100 an inch are 12.7 mm, or 1270 hundredths; 20 pixels are 5.08 mm, or 508.
    EXPECT_EQ(container.Extent(), QSize(1270, 508));  // 50 x 20 pixels at 100 an inch
    EXPECT_EQ(PixelOf(container, 20, 10), kRed);
    const TCompoundFile file(container.Storage());
    EXPECT_EQ(file.RootClsid(), OlePackageClsid());
    EXPECT_TRUE(file.Stream(QStringLiteral("\001Ole10Native")).has_value());

    // A stored package reads back the same.
    TOleContainer read;
    // The aspect is handed over separately, as the storage is loaded together with it.
    read.LoadObject(container.Aspect(), container.Storage());
    EXPECT_EQ(read.Package()->Data, png);
    EXPECT_EQ(read.Extent(), container.Extent());

    // An edited copy replaces the file and its picture.
    const QByteArray blue = PngOf(10, 10, qRgb(0, 0, 255));
    // Takes new bytes but no new name. The extent has to follow the new picture: 10 pixels at 100
    // an inch are 2.54 mm, or 254.
    container.ReplacePackageData(blue);
    EXPECT_EQ(container.Package()->FileName, QStringLiteral("rot.png"));
    EXPECT_EQ(container.Package()->Data, blue);
    EXPECT_EQ(container.Extent(), QSize(254, 254));
    EXPECT_EQ(PixelOf(container, 20, 10), kBlue);
}

TEST(OleContainer, NewPackageOfAnotherFileShowsIconAndName)
{
    TOleContainer container;
    container.CreatePackage(QStringLiteral("Brief.txt"), QByteArray("Sehr geehrte Damen und Herren"));
    ASSERT_TRUE(container.IsPackage());
    const QImage& image = container.Presentation().Image();
    // Without an image the pixel reads below would have nothing to read, so the test ends here.
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(200, 120));
    // 200 / 96 inch is 52.917 mm, rounded to 5292; 120 / 96 inch is 31.75 mm.
    EXPECT_EQ(container.Extent(), QSize(5292, 3175));  // 200 x 120 pixels at 96 an inch
    int dark = 0;                                      // the name's letters below the icon
    for (int y = 80; y < 116; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The comparison adds 1 for a dark pixel and 0 otherwise. A low threshold on the sum
            // shows that text is there without tying the test to one font.
            dark += qGray(image.pixel(x, y)) < 100;
        }
    }
    EXPECT_GT(dark, 20);
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
}

TEST(OleContainer, CreateFromAMissingFileFails)
{
    TOleContainer container;
    // The failed read must come before any change to the container, which is still empty
    // afterwards.
    EXPECT_THROW(container.CreateFromFile(QStringLiteral("/gibt/es/nicht.png")), Exception);
    EXPECT_FALSE(container.HasObject());
}

TEST(OlePackage, StoredNamesBecomeBareSafeFileNames)
{
    // Both kinds of slash end a folder part, a leading dot goes, and control characters and
    // characters such as ? and * are dropped. Where nothing is left, as with ".." or "Ordner/",
    // the name becomes Objekt.
    const struct {
        const char* Stored;
        const char* Safe;
    } cases[] = {
        {"Brief.txt", "Brief.txt"},
        {"C:\\Dokumente\\Angebot.doc", "Angebot.doc"},
        {"../../etc/passwd", "passwd"},
        {"..\\..\\autostart.sh", "autostart.sh"},
        {"..", "Objekt"},
        {".", "Objekt"},
        {"", "Objekt"},
        {"Ordner/", "Objekt"},
        {".versteckt", "versteckt"},
        {"a\nb\tc.txt", "abc.txt"},
        {"Was?<>|*:\".txt", "Was.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SafeFileName(QString::fromUtf8(c.Stored)), QString::fromUtf8(c.Safe)) << c.Stored;
    }
}

TEST(OlePackage, DamagedNativeStreamIsRefused)
{
    // The umlaut checks that a name outside ASCII survives writing and reading.
    TOlePackage package{QStringLiteral("Bild ä.png"), QByteArray("data")};
    const QByteArray native = WriteOlePackage(package);
    const TOlePackage read = ReadOlePackage(native);
    EXPECT_EQ(read.FileName, package.FileName);
    EXPECT_EQ(read.Data, package.Data);
    // Cuts the stream at several depths, from nothing at all to 30 bytes; each must end in
    // EOleError and not in a shorter package.
    for (const int keep : {0, 5, 12, 30}) {
        EXPECT_THROW(ReadOlePackage(native.left(keep)), EOleError) << keep;
    }
}

class OleEditSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The opener belongs to the class, not to a session, so it must be set before Start. This
        // one records the address and reports success without starting a program.
        TOleEditSession::SetOpener([this](const QUrl& url) {
            FOpened.append(url);
            return true;
        });
    }
    // The opener captured this fixture, so it is cleared before the fixture goes away.
    void TearDown() override { TOleEditSession::SetOpener({}); }
    QList<QUrl> FOpened;
};

TEST_F(OleEditSessionTest, OpensAPrivateCopyAndTakesBackItsChanges)
{
    // Declared outside the block so that the folder can still be looked up once the session is
    // gone.
    QString folder;
    {
        TOleEditSession session(QStringLiteral("../../Angebot.txt"), QByteArray("alt"));
        QList<QByteArray> changes;
        session.OnChange = [&](const QByteArray& data) { changes.append(data); };
        ASSERT_TRUE(session.Start());
        // The list must hold an entry before front() is called.
        ASSERT_EQ(FOpened.size(), 1);
        const QString path = FOpened.front().toLocalFile();
        EXPECT_EQ(path, session.FilePath());
        EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Angebot.txt"));
        folder = QFileInfo(path).absolutePath();
        EXPECT_TRUE(folder.startsWith(QDir::tempPath()));
        // Neither the group nor other users may read the folder.
        EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
        QFile copy(path);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), QByteArray("alt"));
        copy.close();

        // Written in place.
        {
            // The block closes the file, which flushes the bytes before the wait begins.
            QFile edit(path);
            ASSERT_TRUE(edit.open(QIODevice::WriteOnly | QIODevice::Truncate));
            edit.write("neu");
        }
        // Waits with the event loop running, for up to 5 seconds, so that the session can notice
        // the change and call OnChange.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty(); }, 5000));
        ASSERT_FALSE(changes.isEmpty());
        EXPECT_EQ(changes.back(), QByteArray("neu"));

        // Saved by replacing the file.
        {
            QFile replacement(path + QStringLiteral(".tmp"));
            ASSERT_TRUE(replacement.open(QIODevice::WriteOnly));
            replacement.write("ersetzt");
        }
        // For a moment no file exists under this path, then a different one does. The session must
        // go on following the path and not just the file it first wrote.
        QFile::remove(path);
        QFile::rename(path + QStringLiteral(".tmp"), path);
        EXPECT_TRUE(QTest::qWaitFor([&] { return changes.back() == QByteArray("ersetzt"); }, 5000));
        const qsizetype seen = changes.size();
        // Gives a late second report of the same change time to arrive before the count is
        // compared.
        QTest::qWait(200);
        EXPECT_EQ(changes.size(), seen);  // each change once
    }
    // The session ended with the block and must have taken its folder with it.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(OleEditSessionTest, AFailingOpenerIsReported)
{
    // Takes the place of the fixture's opener for this test; TearDown clears it as well.
    TOleEditSession::SetOpener([](const QUrl&) { return false; });
    TOleEditSession session(QStringLiteral("x.txt"), QByteArray("a"));
    EXPECT_FALSE(session.Start());
}
