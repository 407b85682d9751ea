/*
 * Checks which clipboard types are taken as metafiles and what happens to a picture that already
 * holds one. Small red and blue metafiles are built in memory, put under a MIME type and read back
 * as bytes. The first test goes through the application's clipboard, the second hands a QMimeData
 * straight to MetafileFromMimeData.
 */
#include "platform/metafile/Metafile.h"
#include "platform/metafile/MetafileClipboard.h"

#include "tests/common/TestMetafiles.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

QByteArray RedEmf()
{
    TTestEmf emf(200, 100);
    emf.NullPen();
    // Colour values are laid out 0x00BBGGRR, so 0x0000FF is red here and 0xFF0000 in BlueWmf is
    // blue.
    emf.Brush(0x0000FF);
    emf.Rect(0, 0, 200, 100);
    return emf.Finish();
}

QByteArray BlueWmf()
{
    TTestWmf wmf(200, 100);
    wmf.Brush(0xFF0000);
    wmf.Rect(0, 0, 200, 100);
    return wmf.Finish();
}

TEST(MetafileClipboardTest, MetafilesAreTakenUnderTheTypesLinuxProgramsUse)
{
    struct TCase {
        const char* Type;
        QByteArray Bytes;
        bool Offered;
        bool Taken;
    };
    const TCase cases[] = {
        {"image/x-emf", RedEmf(), true, true},
        {"image/emf", RedEmf(), true, true},
        {"application/x-emf", RedEmf(), true, true},
        {"image/x-wmf", BlueWmf(), true, true},
        {"image/wmf", BlueWmf(), true, true},
        {"application/x-wmf", BlueWmf(), true, true},
        {"application/x-msmetafile", BlueWmf(), true, true},
        {"image/x-emf", QByteArray("kein Bild"), true, false},  // offered, but no metafile
        {"image/png", RedEmf(), false, false},
        {"text/plain", BlueWmf(), false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Type);
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(c.Type), c.Bytes);
        // The clipboard takes ownership of the data, hence the bare new without a delete.
        QGuiApplication::clipboard()->setMimeData(data);
        EXPECT_EQ(ClipboardHasMetafile(), c.Offered);
        // Starts with a picture of its own, so that a refused take can be seen to leave the old
        // bytes in place.
        TMetafile metafile;
        metafile.LoadFromBytes(RedEmf());
        const QByteArray before = metafile.Bytes();
        EXPECT_EQ(MetafileFromClipboard(metafile), c.Taken);
        EXPECT_EQ(metafile.Bytes(), c.Taken ? c.Bytes : before);
    }
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(ClipboardHasMetafile());
}

TEST(MetafileClipboardTest, AnEnhancedMetafileIsPreferredAndADamagedOneSkipped)
{
    QMimeData data;
    data.setData(QStringLiteral("image/x-wmf"), BlueWmf());
    data.setData(QStringLiteral("image/x-emf"), RedEmf());
    TMetafile metafile;
    ASSERT_TRUE(MetafileFromMimeData(&data, metafile));
    EXPECT_TRUE(metafile.Enhanced());

    // Forty bytes end inside the enhanced header, which alone takes at least 88, so the intact
    // Windows metafile has to be used.
    data.setData(QStringLiteral("image/x-emf"), RedEmf().left(40));
    ASSERT_TRUE(MetafileFromMimeData(&data, metafile));
    EXPECT_EQ(metafile.Bytes(), BlueWmf());
}

}  // namespace
