/*
 * Checks a memory stream that can pack and unpack its own content with zlib. Data goes in through
 * WriteBuffer, Compress and Decompress replace the content in place, and the tests read the result
 * back through Memory and Size. A compressed flag and two recorded sizes travel with the bytes, so
 * calls have to respect that state: packing twice or unpacking plain data changes nothing. A
 * failed unpacking must leave both the bytes and the flag as they were.
 */
#include "lib/gui/MemoryZipStream.h"
#include "lib/gui/ZLibBinding.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// Copies the whole content from the start, whatever the position is, so a check never moves the
// stream.
QByteArray Content(TMemoryZipStream& stream)
{
    return QByteArray(stream.Memory(), static_cast<qsizetype>(stream.Size()));
}

TEST(MemoryZipStream, CapacityGrowsInBlocksOf8192)
{
    TMemoryZipStream stream;
    EXPECT_EQ(stream.Capacity(), 0);
    stream.WriteBuffer("x", 1);
    EXPECT_EQ(stream.Capacity(), 8192);
    stream.SetSize(8193);
    EXPECT_EQ(stream.Capacity(), 16384);
    stream.Clear();
    EXPECT_EQ(stream.Capacity(), 0);
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(stream.Position(), 0);
}

TEST(MemoryZipStream, ReadWriteAndSeekAsTheMemoryStream)
{
    TMemoryZipStream stream;
    stream.WriteBuffer("abc", 3);
    EXPECT_EQ(stream.Seek(5, soBeginning), 5);  // no bounds are checked
    char c = 0;
    EXPECT_EQ(stream.Read(&c, 1), 0);
    // The position is 5 while the size is 3, so this write has to fill bytes 3 and 4 before it
    // stores byte 5, and the size becomes 6.
    stream.WriteBuffer("z", 1);
    EXPECT_EQ(Content(stream), QByteArray("abc\0\0z", 6));  // the gap is zeros
    EXPECT_EQ(stream.Seek(-2, soEnd), 4);
    char two[2];
    // Five bytes are asked for, but from position 4 of 6 only two are left, which is also what the
    // array holds.
    EXPECT_EQ(stream.Read(two, 5), 2);
    // A negative position is accepted by Seek; the transfers that follow simply move 0 bytes.
    stream.Seek(-10, soBeginning);
    EXPECT_EQ(stream.Read(&c, 1), 0);
    EXPECT_EQ(stream.Write("q", 1), 0);
    // Shrinking below the position pulls it back to the new end, here from 6 to 2.
    stream.SetPosition(6);
    stream.SetSize(2);
    EXPECT_EQ(stream.Position(), 2);
}

TEST(MemoryZipStream, CompressAndDecompress)
{
    TMemoryZipStream empty;
    empty.Compress();
    EXPECT_TRUE(empty.Compressed());
    EXPECT_EQ(Content(empty).toHex(), QByteArray("78da030000000001"));  // the empty zlib stream
    empty.Decompress();
    EXPECT_EQ(empty.Size(), 0);
    EXPECT_EQ(empty.OriginalSize(), 0);

    QByteArray data;
    for (int i = 0; i < 100000; ++i) {
        data.append(static_cast<char>((i * i) % 251));
    }
    TMemoryZipStream stream;
    stream.WriteBuffer(data.constData(), data.size());
    stream.Decompress();  // not compressed: nothing happens
    EXPECT_EQ(Content(stream), data);
    stream.Compress();
    const QByteArray packed = Content(stream);
    EXPECT_EQ(stream.CompressedSize(), packed.size());
    EXPECT_EQ(stream.OriginalSize(), data.size());
    stream.Compress();  // once only
    EXPECT_EQ(Content(stream), packed);
    EXPECT_EQ(ZDecompress(packed.constData(), packed.size()), data);
    stream.Decompress();
    EXPECT_FALSE(stream.Compressed());
    EXPECT_EQ(Content(stream), data);
    EXPECT_EQ(stream.OriginalSize(), data.size());
}

TEST(MemoryZipStream, DamagedContentRaisesAndStaysCompressed)
{
    TMemoryZipStream source;
    source.WriteBuffer("some picture data, some picture data", 36);
    source.Compress();
    const QByteArray packed = Content(source);

    QByteArray damaged = packed;
    // Byte 3 lies behind the two-byte zlib header, so the header stays valid and the deflate data
    // itself is broken. zlib reports that as -3, a data error, while input that ends early gives
    // -5, a buffer error.
    damaged[3] = static_cast<char>(damaged[3] ^ 0x5A);
    const struct {
        QByteArray bytes;
        qint64 compressedSize;
        const char* message;
    } cases[] = {
        {damaged, damaged.size(), "Fehler beim Entpacken [Error-Code: -3]"},
        {packed.left(10), 10, "Fehler beim Entpacken [Error-Code: -5]"},
        // A compressed size beyond the content reads no further than the content.
        {packed.left(10), 1000000, "Fehler beim Entpacken [Error-Code: -5]"},
    };
    for (const auto& c : cases) {
        TMemoryZipStream stream;
        stream.WriteBuffer(c.bytes.constData(), c.bytes.size());
        // The bytes were written as plain content, so the size and the flag must be set by hand
        // before Decompress will treat them as packed.
        stream.SetCompressedSize(c.compressedSize);
        stream.SetCompressed(true);
        try {
            stream.Decompress();
            ADD_FAILURE() << "no error";
        } catch (const EDecompressionError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
        EXPECT_TRUE(stream.Compressed());
        EXPECT_EQ(Content(stream), c.bytes);
    }
    // Expansion beyond the allowed size stops.
    TMemoryZipStream big;
    // A mebibyte packs into very little, so only the limit of 1000 output bytes can stop the
    // expansion.
    big.SetSize(1 << 20);
    big.Compress();
    EXPECT_THROW(big.Decompress(1000), EDecompressionError);
}

}  // namespace
