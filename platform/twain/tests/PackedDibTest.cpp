/*
 * Feeds MakePackedDib small hand-made frames and reads the resulting bytes at fixed offsets: a
 * 40-byte header, four-byte colour entries, then rows padded to four bytes with the last line
 * first. Params describes a frame with its line count unknown (-1), so the height has to come out
 * of the data's length. U32 and U16 read the header's little-endian fields whatever the machine's
 * byte order.
 */
#include "platform/twain/PackedDib.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

quint32 U32(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 U16(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

SANE_Parameters Params(SANE_Frame format, int depth, int width, int bytesPerLine)
{
    SANE_Parameters p{};
    p.format = format;
    p.last_frame = SANE_TRUE;
    p.depth = depth;
    p.pixels_per_line = width;
    p.bytes_per_line = bytesPerLine;
    p.lines = -1;
    return p;
}

}  // namespace

// Header, colour table and the first stored row (the frame's last line).
TEST(PackedDib, GreyColourAndLineArtFrames)
{
    struct Case {
        const char* Name;
        SANE_Parameters Params;
        QByteArray Data;  // two lines
        int Bits;
        int Colours;
        int Stride;
        QByteArray FirstStoredRow;
    };
    quint16 wide[3] = {0x1234, 0xABCD, 0x00FF};
    QByteArray grey16(reinterpret_cast<const char*>(wide), 6);
    grey16 += grey16;
    // The two lines must differ, or a picture stored top down would pass too: the second line
    // still begins 0x1234, 0xABCD and is expected as 0x12, 0xAB.
    grey16[2] = 0;  // the first line's second sample
    grey16[3] = 0;
    const Case cases[] = {
        {"grey 8", Params(SANE_FRAME_GRAY, 8, 3, 3), QByteArray("\x01\x02\x03\x04\x05\x06", 6), 8, 256, 4,
         QByteArray("\x04\x05\x06\x00", 4)},
        {"grey 16 keeps the high byte", Params(SANE_FRAME_GRAY, 16, 3, 6), grey16, 8, 256, 4,
         QByteArray("\x12\xAB\x00\x00", 4)},
        {"line art", Params(SANE_FRAME_GRAY, 1, 9, 2), QByteArray("\xFF\x80\x0F\x00", 4), 1, 2, 4,
         QByteArray("\x0F\x00\x00\x00", 4)},
        {"colour becomes blue, green, red", Params(SANE_FRAME_RGB, 8, 1, 3),
         QByteArray("\x10\x20\x30\x40\x50\x60", 6), 24, 0, 4, QByteArray("\x60\x50\x40\x00", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray dib = MakePackedDib(c.Params, c.Data, 254);
        // Stops the test on a wrong size, because the reads below take their offsets for granted.
        // Grey 8: 40 + 4 * 256 + 2 * 4 = 1072 bytes.
        ASSERT_EQ(dib.size(), 40 + 4 * c.Colours + 2 * c.Stride);
        EXPECT_EQ(U32(dib, 0), 40u);
        EXPECT_EQ(static_cast<int>(U32(dib, 4)), c.Params.pixels_per_line);
        EXPECT_EQ(U32(dib, 8), 2u);  // the height from the bytes, bottom up
        EXPECT_EQ(U16(dib, 14), c.Bits);
        EXPECT_EQ(U32(dib, 24), 10000u);  // 254 dpi in pixels per metre
        EXPECT_EQ(U32(dib, 32), 0u);      // colours used: as many as the bits give
        EXPECT_EQ(dib.mid(40 + 4 * c.Colours, c.Stride), c.FirstStoredRow);
    }
}

TEST(PackedDib, ColourTables)
{
    const QByteArray lineArt = MakePackedDib(Params(SANE_FRAME_GRAY, 1, 8, 1), QByteArray(1, '\0'), 100);
    EXPECT_EQ(lineArt.mid(40, 8), QByteArray("\xFF\xFF\xFF\x00\x00\x00\x00\x00", 8));  // set bits are black
    const QByteArray grey = MakePackedDib(Params(SANE_FRAME_GRAY, 8, 1, 1), QByteArray(1, '\0'), 100);
    // Entry 200 lies at byte 40 + 800 = 840 and must be the grey 200, 0xC8 in each colour.
    EXPECT_EQ(grey.mid(40 + 4 * 200, 4), QByteArray("\xC8\xC8\xC8\x00", 4));
}

TEST(PackedDib, FramesItCannotTakeGiveNothing)
{
    // A frame of one colour alone, colour at one bit a sample, and three bytes where one line
    // needs four.
    EXPECT_TRUE(MakePackedDib(Params(SANE_FRAME_RED, 8, 2, 2), QByteArray(4, '\0'), 100).isEmpty());
    EXPECT_TRUE(MakePackedDib(Params(SANE_FRAME_RGB, 1, 8, 3), QByteArray(6, '\0'), 100).isEmpty());
    EXPECT_TRUE(MakePackedDib(Params(SANE_FRAME_GRAY, 8, 4, 4), QByteArray(3, '\0'), 100).isEmpty());
}
