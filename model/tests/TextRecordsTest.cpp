/*
 * Writes fonts, text settings and blobs with TWriter into memory and reads them back with TReader.
 * Bytes collects what a test writes; the test then puts a new stream and reader over the result.
 * Expected bytes are spelled out where the stored form itself matters, otherwise the values are
 * compared. Remaining of 0, or a further value read after the record, shows that the reader
 * stopped exactly at the record's end.
 */
#include "ModelFixture.h"

#include "model/Blob.h"
#include "model/FontInfo.h"
#include "model/FontRecord.h"
#include "model/TextInfo.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/StreamErrors.h"
#include "platform/stream/Writer.h"
#include "platform/vcl/Font.h"

namespace {

using TextRecordsTest = ModelFixture;

// The bytes are taken while the writer still lives, so its output has to reach the stream without
// waiting for its destructor.
QByteArray Bytes(const std::function<void(TWriter&)>& write)
{
    TMemoryStream stream;
    TWriter writer(stream);
    write(writer);
    return stream.Bytes();
}

TEST_F(TextRecordsTest, FontRecordStoresBoldAndItalicOnly)
{
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetSize(12);
    font.SetColor(0x0000FF);
    font.SetStyle(fsBold | fsUnderline);
    // 12 fits a signed byte and takes tag 2, but 255 does not and takes tag 3 with two bytes, the
    // low one first. Underline leaves no trace. The literal is split before "Arial" because the A
    // would otherwise be read as a digit of \x05. The length of 14 is given since the text holds a
    // zero byte, where a plain C string would end.
    const QByteArray bytes = Bytes([&](TWriter& w) { WriteFont(w, font); });
    // String "Arial", Integer 12, Integer 255 (Int16), Boolean true, Boolean false.
    EXPECT_EQ(bytes, QByteArray("\x06\x05"
                                "Arial"
                                "\x02\x0C"
                                "\x03\xFF\x00"
                                "\x09\x08",
                                14));
    TMemoryStream stream(bytes);
    TReader reader(stream);
    TFont read;
    // The target starts with two other styles. Finding plain fsBold afterwards shows that ReadFont
    // replaces the style and does not add to it.
    read.SetStyle(fsItalic | fsStrikeOut);
    ReadFont(reader, read);
    EXPECT_EQ(read.Name(), QStringLiteral("Arial"));
    EXPECT_EQ(read.Size(), 12);
    EXPECT_EQ(read.Color(), 0x0000FF);
    EXPECT_EQ(read.Style(), fsBold);
}

TEST_F(TextRecordsTest, FontInfoRoundTripAndOverrides)
{
    TFontInfo info;
    info.FontName = QStringLiteral("Courier New");
    info.FontSize = 14;
    info.FontStyle = fsItalic;
    info.FontColor = 0x123456;
    // Just these two switches are turned on. Name and style are stored as well, but GetFont takes
    // them from the base font, so "Courier New" and italic do not appear in the result, while 14
    // replaces the base size of 10.
    info.UseSize = true;
    info.UseColor = true;
    const QByteArray bytes = Bytes([&](TWriter& w) { info.Write(w); });
    TMemoryStream stream(bytes);
    TReader reader(stream);
    TFontInfo read;
    read.Read(reader);
    EXPECT_EQ(stream.Remaining(), 0);

    TFont base;
    base.SetName(QStringLiteral("Arial"));
    base.SetSize(10);
    base.SetStyle(fsBold);
    base.SetColor(clBlack);
    QString name;
    int size = 0;
    int style = 0;
    TColor color = 0;
    read.GetFont(base, name, size, style, color);
    EXPECT_EQ(name, QStringLiteral("Arial"));
    EXPECT_EQ(size, 14);
    EXPECT_EQ(style, fsBold);
    EXPECT_EQ(color, 0x123456);
}

TEST_F(TextRecordsTest, TextInfoReadsTheArcFromVersion12)
{
    // The arc values differ from the defaults checked at the end (no arc, kind 1, start 225), so a
    // value that is skipped in reading shows up.
    TTextInfo info;
    info.HorzAusrichtung = 0;
    info.Winkel = 900;
    info.Kreisfoermig = true;
    info.KreisArt = 0;
    info.VonWinkel = 200.5f;
    info.Umgekehrt = true;
    const QByteArray bytes = Bytes([&](TWriter& w) { info.Write(w); });

    TMemoryStream stream(bytes);
    TReader reader(stream);
    reader.SetLayoutVersion(12);
    TTextInfo read;
    read.Read(reader);
    EXPECT_EQ(stream.Remaining(), 0);
    EXPECT_EQ(read.HorzAusrichtung, 0);
    EXPECT_EQ(read.Winkel, 900);
    EXPECT_TRUE(read.Kreisfoermig);
    EXPECT_EQ(read.KreisArt, 0);
    EXPECT_FLOAT_EQ(read.VonWinkel, 200.5f);
    EXPECT_TRUE(read.Umgekehrt);

    // Version 11 has only the first six values; the arc keeps its defaults.
    const QByteArray old = bytes.left(bytes.size() - 1 - 2 - 11 - 11 - 1);
    // The cut removes 26 bytes: a Boolean of 1, a small Integer of 2, two floats of 11 (tag and
    // 10-byte extended) and a Boolean of 1.
    TMemoryStream oldStream(old);
    TReader oldReader(oldStream);
    // Told version 11, the reader must not ask for the arc, as the stream ends before it.
    oldReader.SetLayoutVersion(11);
    TTextInfo oldRead;
    oldRead.Read(oldReader);
    EXPECT_EQ(oldStream.Remaining(), 0);
    EXPECT_EQ(oldRead.Winkel, 900);
    EXPECT_FALSE(oldRead.Kreisfoermig);
    EXPECT_EQ(oldRead.KreisArt, 1);
    EXPECT_FLOAT_EQ(oldRead.VonWinkel, 225.0f);
}

TEST_F(TextRecordsTest, BlobRoundTrip)
{
    const QByteArray payload("pattern picture bytes");
    const QByteArray bytes = Bytes([&](TWriter& w) {
        WriteBlob(w, [&](TStream& s) { s.WriteBuffer(payload.constData(), payload.size()); });
        // The number behind the blob shows whether ReadBlob leaves the reader just after the data.
        w.WriteInteger(7);
    });
    // Tag 0x0A is followed by the length as four bytes, low byte first: 0x15 is 21, the length of
    // the payload without its closing zero.
    EXPECT_EQ(bytes.left(5), QByteArray("\x0A\x15\x00\x00\x00", 5));
    TMemoryStream stream(bytes);
    TReader reader(stream);
    QByteArray loaded;
    // The loader sees a stream of the blob alone: Size has to give 21, not the 28 bytes of the
    // whole record.
    EXPECT_TRUE(ReadBlob(reader, [&](TStream& s) {
        loaded.resize(s.Size());
        s.ReadBuffer(loaded.data(), loaded.size());
    }));
    EXPECT_EQ(loaded, payload);
    EXPECT_EQ(reader.ReadInteger(), 7);
}

TEST_F(TextRecordsTest, MissingBlobConsumesNothing)
{
    // 42 is stored under an Integer tag, so ReadBlob returns false without calling the loader. It
    // must leave the tag in place, or ReadInteger below would fail.
    const QByteArray bytes = Bytes([](TWriter& w) { w.WriteInteger(42); });
    TMemoryStream stream(bytes);
    TReader reader(stream);
    bool loaded = false;
    EXPECT_FALSE(ReadBlob(reader, [&](TStream&) { loaded = true; }));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(reader.ReadInteger(), 42);  // the next value is still there
}

TEST_F(TextRecordsTest, BlobLengthBeyondTheStreamIsAReadError)
{
    // The length claims 2147483647 bytes where 3 follow. The loader does nothing, so the error has
    // to come from ReadBlob itself. The literal is split because "abc" would otherwise continue
    // the hexadecimal \x7F.
    const QByteArray bytes(
        "\x0A\xFF\xFF\xFF\x7F"
        "abc",
        8);
    TMemoryStream stream(bytes);
    TReader reader(stream);
    EXPECT_THROW(ReadBlob(reader, [](TStream&) {}), EReadError);
}

}  // namespace
