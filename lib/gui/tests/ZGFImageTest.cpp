/*
 * Checks that pictures survive a trip through the ZGF format and that a load which fails leaves
 * the target image as it was. Small helpers paint a test bitmap, move images through a memory
 * stream and build files field by field, so loading is also tested on files that SaveToStream of
 * the image did not write. After a check of the key generators, the tests go from round trips to
 * the exact header layout, then to handmade files and damaged ones.
 */
#include "lib/gui/ZGFImage.h"
#include "lib/gui/ZGFScrambler.h"
#include "lib/gui/ZLibBinding.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/StreamErrors.h"

#include <gtest/gtest.h>

namespace {

// Appends the low bytes of value, lowest first: Put(out, 0x1234, 2) adds 34 12. Bits above the
// requested width are dropped.
void Put(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.append(static_cast<char>(value >> (8 * i)));
    }
}

// A picture with a few colours in each row.
void Paint(TBitmap& bitmap, TPixelFormat format)
{
    // The 21 pixels get 21 different colours, more than the 16 of a 4-bit palette, so the tests
    // compare with the converted bitmap and not with these formulas.
    bitmap.SetSize(7, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 7; ++x) {
            bitmap.SetPixelColor(x, y, RGB(x * 40, y * 100, 255 - x * 30));
        }
    }
    // Converted after painting, so that the finished picture is what gets reduced to a palette.
    bitmap.SetPixelFormat(format);
}

QByteArray BmpOf(TBitmap& bitmap)
{
    TMemoryStream stream;
    // The qualified call writes a plain BMP even if the argument is a TZGFImage, whose own
    // SaveToStream writes ZGF.
    bitmap.TBitmap::SaveToStream(stream);
    return stream.Bytes();
}

// A ZGF file put together by hand, with extra bytes after offset 9 and in the info block.
QByteArray HandMade(quint8 version, const QByteArray& bmp, const QByteArray& text, int extra, int infoExtra,
                    quint32 seedHigh = 0)
{
    const QByteArray packed = ZCompress(bmp.constData(), bmp.size(), 9);
    QByteArray info;
    Put(info, static_cast<quint32>(text.size()), 2);
    info += text;
    Put(info, static_cast<quint32>(infoExtra), 2);
    info += QByteArray(infoExtra, 'x');
    Put(info, static_cast<quint32>(packed.size()), 4);
    // The low word of the seed carries the length of the scrambled body: 200 bytes and a seedHigh
    // of 0xBEEF give 0xBEEF00C8. The seed goes into the header unscrambled, since decoding the
    // body starts from it.
    const quint32 seed = ((info.size() + packed.size()) & 0xFFFF) | (seedHigh << 16);
    TZGFScrambler scrambler(version);
    scrambler.Seed(seed);
    QByteArray body = info + packed;
    // Info block and packed data share one keystream without a restart, so they are joined before
    // scrambling.
    scrambler.ScrambleBuffer(body.data(), body.size());
    QByteArray file;
    file.append(static_cast<char>(version));
    Put(file, seed, 4);
    Put(file, 0, 2);
    Put(file, static_cast<quint32>(extra), 2);
    file += QByteArray(extra, 'y');
    Put(file, static_cast<quint32>(info.size()), 2);
    return file + body;
}

QByteArray Save(TZGFImage& zgf)
{
    TMemoryStream stream;
    zgf.SaveToStream(stream);
    return stream.Bytes();
}

void Load(TZGFImage& zgf, const QByteArray& file)
{
    TMemoryStream stream(file);
    zgf.LoadFromStream(stream);
}

// The ASSERTs come first because rows of bitmaps that differ in size or format can't be compared
// byte by byte. A failed ASSERT leaves just this helper; the calling test goes on.
void ExpectSamePixels(const TBitmap& a, const TBitmap& b)
{
    ASSERT_EQ(a.PixelFormat(), b.PixelFormat());
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    EXPECT_EQ(a.Palette(), b.Palette());
    for (int y = 0; y < a.Height(); ++y) {
        EXPECT_EQ(0, std::memcmp(a.ScanLine(y), b.ScanLine(y), static_cast<size_t>(a.RowBytes())));
    }
}

TEST(ZGFScrambler, KeystreamsOfBothGenerators)
{
    // The first key bytes pin the format's constants: files depend on them. The values
    // were computed apart, in arithmetic of a 64-bit and of a 53-bit mantissa.
    for (const int version : {1, 2}) {
        TZGFScrambler a(version), b(version);
        a.Seed(0x00011234);
        b.Seed(0xFFFF1234);  // the high 16 bits do not count
        QByteArray keys;
        for (int i = 0; i < 8; ++i) {
            const quint8 key = a.NextKeyByte();
            EXPECT_EQ(key, b.NextKeyByte());
            keys.append(static_cast<char>(key));
        }
        EXPECT_EQ(keys.toHex(),
                  version == 1 ? QByteArray("43f22ad5f2564043") : QByteArray("df61c0c0944b8e35"))
            << version;
    }
    // Scrambling twice gives the bytes back.
    QByteArray data("Cover-Designer");
    // The second pass needs a scrambler at the start of the same keystream, and s1 has by then
    // moved on by 14 bytes.
    TZGFScrambler s1(2), s2(2);
    s1.Seed(77);
    s2.Seed(77);
    s1.ScrambleBuffer(data.data(), data.size());
    EXPECT_NE(data, QByteArray("Cover-Designer"));
    s2.ScrambleBuffer(data.data(), data.size());
    EXPECT_EQ(data, QByteArray("Cover-Designer"));
}

TEST(ZGFImage, RoundTripsInBothVersions)
{
    for (const quint8 version : {1, 2}) {
        for (const TPixelFormat format : {pf4bit, pf8bit, pf24bit}) {
            SCOPED_TRACE(testing::Message() << int(version) << " " << BitsPerPixel(format));
            TZGFImage zgf;
            EXPECT_EQ(zgf.Version(), 2);
            EXPECT_FALSE(zgf.InfoText().isEmpty());
            Paint(zgf, format);
            zgf.SetVersion(version);
            zgf.SetInfoText(QStringLiteral("Größe → 7"));  // "→" has no Windows-1252 byte
            const QByteArray file = Save(zgf);
            EXPECT_EQ(static_cast<quint8>(file[0]), version);

            TZGFImage back;
            Load(back, file);
            EXPECT_EQ(back.Version(), version);
            EXPECT_EQ(back.InfoText(), QStringLiteral("Größe ? 7"));
            ExpectSamePixels(back, zgf);
            // Saved again in its own version, it reads alike.
            TZGFImage again;
            // The version came from the file, so this save also shows that a version 1 picture
            // isn't raised to 2.
            Load(again, Save(back));
            EXPECT_EQ(again.Version(), version);
            ExpectSamePixels(again, zgf);
        }
    }
}

TEST(ZGFImage, LayoutOfAnEmptyInfoText)
{
    TZGFImage zgf;
    Paint(zgf, pf24bit);
    zgf.SetInfoText(QString());
    const QByteArray file = Save(zgf);
    // The header takes 11 bytes. With no text the info block takes 8: 2 for the text length, 2 for
    // the extra length and 4 for the packed size. The rest is compressed data.
    const qint64 compressed = file.size() - 11 - 8;
    QByteArray head;
    head.append('\x02');
    // The seed field holds the body length, here small enough to leave its high word zero.
    Put(head, static_cast<quint32>(8 + compressed), 4);
    head += QByteArray::fromHex(
        "0000"
        "0000"
        "0800");
    EXPECT_EQ(file.left(11).toHex(' '), head.toHex(' '));
    TZGFImage back;
    Load(back, file);
    EXPECT_TRUE(back.InfoText().isEmpty());
}

TEST(ZGFImage, ReadsExtraBytesAndIgnoresTheSeedsHighWord)
{
    TBitmap picture;
    Paint(picture, pf8bit);
    const QByteArray bmp = BmpOf(picture);
    for (const quint8 version : {0, 1, 2}) {
        SCOPED_TRACE(int(version));
        TZGFImage zgf;
        // Five bytes in the header and three in the info block have to be skipped by their length
        // fields; a reader with fixed offsets would fail here.
        Load(zgf, HandMade(version, bmp, "Info", 5, 3, 0xBEEF));
        EXPECT_EQ(zgf.Version(), version);  // 0 reads like 2 and stays 0
        EXPECT_EQ(zgf.InfoText(), QStringLiteral("Info"));
        ExpectSamePixels(zgf, picture);
    }
}

TEST(ZGFImage, FailedLoadsChangeNothing)
{
    TBitmap picture;
    Paint(picture, pf24bit);
    const QByteArray good = HandMade(2, BmpOf(picture), "Info", 0, 0);
    QByteArray version3 = good;
    version3[0] = 3;
    QByteArray hugeInfo = good;
    // Without extra bytes the info size stands at offset 9, so the file now claims an info block
    // of 65535 bytes.
    hugeInfo[9] = char(0xFF);
    hugeInfo[10] = char(0xFF);
    QByteArray hugeExtra = good;
    hugeExtra[7] = char(0xFF);
    hugeExtra[8] = char(0xFF);
    QByteArray damagedData = good;
    // The length fields stay intact, so the failure has to come from unpacking.
    damagedData[good.size() - 10] = static_cast<char>(damagedData[good.size() - 10] ^ 0x55);
    const QByteArray notABitmap = HandMade(2, QByteArray("not a bitmap at all"), "Info", 0, 0);

    TZGFImage zgf;
    // Format, text and version differ from those in the files, so a partly applied load shows up.
    // The width is 7 in both and would reveal a cleared image.
    Paint(zgf, pf8bit);
    zgf.SetInfoText(QStringLiteral("alt"));
    zgf.SetVersion(1);
    const auto unchanged = [&zgf] {
        EXPECT_EQ(zgf.PixelFormat(), pf8bit);
        EXPECT_EQ(zgf.Width(), 7);
        EXPECT_EQ(zgf.InfoText(), QStringLiteral("alt"));
        EXPECT_EQ(zgf.Version(), 1);
    };
    // The message is checked as well as the type, hence the explicit catch; ADD_FAILURE is reached
    // if Load returns normally.
    try {
        Load(zgf, version3);
        ADD_FAILURE();
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Eine ZGF-Datei der Version 3 kann nicht gelesen werden!"));
    }
    unchanged();
    // Every cut of the file and every length beyond it: the format's error.
    for (const QByteArray& file : {good.left(0), good.left(4), good.left(10), good.left(15),
                                   good.left(good.size() - 1), hugeInfo, hugeExtra}) {
        // The cuts fall before the version, inside the seed, inside the info size, inside the info
        // block and one byte before the end.
        try {
            Load(zgf, file);
            ADD_FAILURE() << file.size();
        } catch (const EStreamError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Die ZGF-Datei ist unvollständig oder beschädigt!"));
        }
        unchanged();
    }
    EXPECT_THROW(Load(zgf, damagedData), EDecompressionError);
    unchanged();
    EXPECT_THROW(Load(zgf, notABitmap), EInvalidGraphic);
    unchanged();

    // The text length is a 16-bit field, so 70000 characters don't fit and saving has to refuse.
    zgf.SetInfoText(QString(70000, QChar('a')));
    EXPECT_THROW(Save(zgf), EStreamError);
}

}  // namespace
