/*
 * Checks the readers and writers of single tail items, metafiles and OLE objects, on in-memory
 * streams. The two readers differ when the signature is not theirs: the metafile reader returns an
 * empty result and leaves the position alone, while the OLE reader raises. Both raise when an item
 * is longer than the stream.
 */
#include "model/LayoutTail.h"

#include "model/tests/TailItems.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/StreamErrors.h"

#include <gtest/gtest.h>

namespace {

TMemoryStream StreamOf(const QByteArray& bytes)
{
    return TMemoryStream(bytes);
}

}  // namespace

TEST(LayoutTail, MetafileItemsAreReadExactlyAsLongAsTheirHeadersSay)
{
    const QByteArray emf = TailItems::EnhMetafile(3);
    const QByteArray wmf = TailItems::PlaceableMetafile(12);
    const QByteArray after("BDOC-and-more");
    // Items lie back to back with no separator, so each reader must stop exactly where the next
    // item starts.
    TMemoryStream stream = StreamOf(emf + wmf + after);

    EXPECT_EQ(ReadEmbeddedMetafile(stream), emf);
    EXPECT_EQ(ReadEmbeddedMetafile(stream), wmf);
    EXPECT_EQ(stream.Position(), emf.size() + wmf.size());
}

TEST(LayoutTail, BytesWithoutAMetafileSignatureAreNoItem)
{
    // Older layouts write no item for an empty embedded metafile: what follows
    // (an OLE item, the end of the stream) must stay for its own reader.
    for (const QByteArray& rest :
         {TailItems::OleItemBytes(1, "object"), QByteArray(), QByteArray("\x01\x00", 2)}) {
        // The two-byte case is shorter than a signature, though it starts like one. It must count
        // as no item and not as a read past the end.
        TMemoryStream stream = StreamOf(rest);
        EXPECT_TRUE(ReadEmbeddedMetafile(stream).isEmpty());
        EXPECT_EQ(stream.Position(), 0);
    }
}

TEST(LayoutTail, AnEmptyEmbeddedMetafileKeepsItsOwnItem)
{
    const QByteArray second = TailItems::EnhMetafile(2);
    TMemoryStream stream;
    WriteEmbeddedMetafile(stream, QByteArray());
    WriteEmbeddedMetafile(stream, second);
    // Empty data is written as a complete 108-byte metafile, which the reader turns back into an
    // empty result.
    EXPECT_EQ(stream.Size(), EmptyEnhMetafile().size() + second.size());

    stream.SetPosition(0);
    EXPECT_TRUE(ReadEmbeddedMetafile(stream).isEmpty());
    EXPECT_EQ(ReadEmbeddedMetafile(stream), second);
    EXPECT_EQ(stream.Remaining(), 0);
}

TEST(LayoutTail, TheEmptyMetafileIsAnEnhancedMetafileOfHeaderAndEnd)
{
    const QByteArray empty = EmptyEnhMetafile();
    ASSERT_EQ(empty.size(), 108);
    EXPECT_EQ(empty.left(4), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_EQ(empty.mid(40, 4), QByteArray(" EMF"));
    // The size field holds 0x6C = 108, made up of an 88-byte header and a 20-byte end record.
    EXPECT_EQ(empty.mid(48, 4), QByteArray("\x6C\x00\x00\x00", 4));
    EXPECT_TRUE(IsEmptyMetafile(empty));
    EXPECT_FALSE(IsEmptyMetafile(TailItems::EnhMetafile(1)));
}

TEST(LayoutTail, AMetafileRunningPastTheEndRaises)
{
    for (QByteArray item : {TailItems::EnhMetafile(4), TailItems::PlaceableMetafile(15)}) {
        // One byte less than the header announces is enough to raise.
        item.chop(1);
        TMemoryStream stream = StreamOf(item);
        EXPECT_THROW(ReadEmbeddedMetafile(stream), EReadError);
    }
}

TEST(LayoutTail, OleItemsRoundTripAndCheckTheirSignature)
{
    TMemoryStream stream;
    WriteOleItem(stream, {1, QByteArray("storage bytes")});
    EXPECT_EQ(stream.Bytes(), TailItems::OleItemBytes(1, "storage bytes"));

    stream.SetPosition(0);
    const TOleItem item = ReadOleItem(stream);
    EXPECT_EQ(item.Aspect, 1);
    EXPECT_EQ(item.Storage, QByteArray("storage bytes"));

    TMemoryStream wrong = StreamOf(TailItems::EnhMetafile(1));
    try {
        ReadOleItem(wrong);
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Ungültiges Stream-Format"));
    }

    QByteArray cut = TailItems::OleItemBytes(4, "0123456789");
    // The item announces ten bytes of storage but seven remain.
    cut.chop(3);
    TMemoryStream shortStream = StreamOf(cut);
    EXPECT_THROW(ReadOleItem(shortStream), EReadError);
}
