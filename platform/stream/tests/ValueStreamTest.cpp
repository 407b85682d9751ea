/*
 * Pins the value encoding down to single bytes and checks that the reader gives back what the
 * writer wrote. Most tests let a writer fill a memory stream, compare the bytes with literals,
 * then read them through a fresh reader; forms that the writer does not produce are fed to the
 * reader as literal bytes. The last test gives the reader cut-off or mistyped input and expects a
 * read error with a fixed message.
 */
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/StreamErrors.h"
#include "platform/stream/Writer.h"
#include "tests/common/Bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

// Runs the given calls on a writer over an empty memory stream and returns all the bytes they
// produced, so that a test can state its values and its expected bytes side by side.
QByteArray written(const std::function<void(TWriter&)>& write)
{
    TMemoryStream stream;
    TWriter writer(stream);
    write(writer);
    return stream.Bytes();
}

TEST(ValueStream, LayoutHeaderBytes)
{
    const QByteArray bytes = written([](TWriter& w) {
        w.WriteString(QStringLiteral("@@ZKX-KXL@@"));
        w.WriteInteger(12);
    });
    // The text has 11 ASCII characters, hence tag 6 and length 0x0B; 12 fits one byte and follows
    // its tag 2 as 0x0C.
    EXPECT_EQ(bytes, bytesOf({0x06, 0x0B}) + QByteArray("@@ZKX-KXL@@") + bytesOf({0x02, 0x0C}));
}

TEST(ValueStream, IntegersTakeTheShortestForm)
{
    // The values sit on both sides of each limit. The ranges are signed: 128 no longer fits one
    // byte, and 0xFF01 (65281) needs four although its upper two bytes are zero, since as a 16-bit
    // value it would read back as -255.
    const struct {
        qint32 value;
        QByteArray bytes;
    } cases[] = {
        {0, bytesOf({0x02, 0x00})},
        {127, bytesOf({0x02, 0x7F})},
        {-128, bytesOf({0x02, 0x80})},
        {-1, bytesOf({0x02, 0xFF})},
        {128, bytesOf({0x03, 0x80, 0x00})},
        {-129, bytesOf({0x03, 0x7F, 0xFF})},
        {32767, bytesOf({0x03, 0xFF, 0x7F})},
        {32768, bytesOf({0x04, 0x00, 0x80, 0x00, 0x00})},
        {0xFF01, bytesOf({0x04, 0x01, 0xFF, 0x00, 0x00})},
        {std::numeric_limits<qint32>::min(), bytesOf({0x04, 0x00, 0x00, 0x00, 0x80})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(written([&](TWriter& w) { w.WriteInteger(c.value); }), c.bytes) << c.value;
        TMemoryStream stream(c.bytes);
        TReader reader(stream);
        EXPECT_EQ(reader.ReadInteger(), c.value);
        // The reader must stop right behind the value, or the next value in a stream would start
        // at the wrong byte.
        EXPECT_EQ(stream.Position(), c.bytes.size());
    }
}

TEST(ValueStream, FloatsAreExtended)
{
    // An extended 1.0 stores its leading mantissa bit, giving 0x80 as the top mantissa byte, and
    // the biased exponent 16383, which is FF 3F in little endian.
    EXPECT_EQ(written([](TWriter& w) { w.WriteFloat(1.0); }),
              bytesOf({0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x3F}));
    for (const double value :
         {0.0, -0.0, 1.0, -2.5, 0.1, 3599.0, 1e300, 4.9e-324, std::numeric_limits<double>::infinity()}) {
        const QByteArray bytes = written([&](TWriter& w) { w.WriteFloat(value); });
        ASSERT_EQ(bytes.size(), 11);
        TMemoryStream stream(bytes);
        TReader reader(stream);
        const double back = reader.ReadFloat();
        EXPECT_EQ(back, value);
        // Comparing alone would not notice a lost sign, because -0.0 equals 0.0.
        EXPECT_EQ(std::signbit(back), std::signbit(value));
    }
    // An integer tag is read as a float too.
    TMemoryStream stream(bytesOf({0x03, 0x10, 0x0E}));
    // The payload 10 0E is 0x0E10, which is 3600.
    TReader reader(stream);
    EXPECT_EQ(reader.ReadFloat(), 3600.0);
}

TEST(ValueStream, ExtendedKeepsAllItsBits)
{
    // Mantissas and exponents beyond double, read and written again unchanged.
    const std::vector<QByteArray> extendeds = {
        bytesOf({0x05, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x3F}),  // 1 + 2^-63
        bytesOf({0x05, 0xA5, 0x5A, 0x35, 0xC2, 0x68, 0x21, 0xA2, 0xDA, 0x00, 0x40}),  // pi with low bits
        bytesOf({0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFE, 0x7F}),  // 2^16383
        bytesOf({0x05, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}),  // -2^-16445
    };
    for (const QByteArray& bytes : extendeds) {
        TMemoryStream stream(bytes);
        TReader reader(stream);
        // Held as long double on purpose: a double has 53 mantissa bits and would round away the
        // 2^-63 of the first case.
        const long double value = reader.ReadFloat();
        EXPECT_EQ(written([&](TWriter& w) { w.WriteFloat(value); }), bytes) << bytes.toHex().constData();
    }
    TMemoryStream stream(extendeds[0]);
    TReader reader(stream);
    EXPECT_EQ(reader.ReadFloat(), 1.0L + std::ldexp(1.0L, -63));
}

TEST(ValueStream, StringForms)
{
    // Three characters, but the length counts UTF-8 bytes: the ä takes two, C3 A4, so it is 4.
    EXPECT_EQ(written([](TWriter& w) { w.WriteString(QString::fromUtf8("Bär")); }),
              bytesOf({0x14, 0x04, 0x00, 0x00, 0x00, 0x42, 0xC3, 0xA4, 0x72}));
    EXPECT_EQ(written([](TWriter& w) { w.WriteString(QString()); }), bytesOf({0x06, 0x00}));
    const QString long300(300, QLatin1Char('x'));
    const QByteArray longBytes = written([&](TWriter& w) { w.WriteString(long300); });
    // 300 is 0x012C, so the length bytes are 2C 01 00 00; with the tag and the 300 characters that
    // makes 305 bytes.
    EXPECT_EQ(longBytes.left(5), bytesOf({0x0C, 0x2C, 0x01, 0x00, 0x00}));
    EXPECT_EQ(longBytes.size(), 305);
    // 255 is the last length that the one-byte form can hold.
    const QString exactly255(255, QLatin1Char('y'));
    EXPECT_EQ(written([&](TWriter& w) { w.WriteString(exactly255); }).left(2), bytesOf({0x06, 0xFF}));

    // The last text starts with U+FEFF, which must come back as a character and not be dropped as
    // a byte order mark.
    for (const QString& text : {QString::fromUtf8("Bär"), long300, exactly255, QString(),
                                QString::fromUtf8("Hüllen-Art\n\r€"), QString::fromUtf8("\uFEFFBär")}) {
        const QByteArray bytes = written([&](TWriter& w) { w.WriteString(text); });
        TMemoryStream stream(bytes);
        TReader reader(stream);
        EXPECT_EQ(reader.ReadString(), text);
        EXPECT_EQ(stream.Position(), bytes.size());
    }
}

TEST(ValueStream, ReadsAnsiAndWideStrings)
{
    {
        // Tag 6 holds Windows-1252 characters.
        TMemoryStream stream(bytesOf({0x06, 0x03, 0x42, 0xE4, 0x80}));
        // 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this byte
        // tells the two decodings apart.
        TReader reader(stream);
        EXPECT_EQ(reader.ReadString(), QString::fromUtf8("Bä€"));
    }
    {
        TMemoryStream stream(bytesOf({0x12, 0x02, 0x00, 0x00, 0x00, 0x42, 0x00, 0xE4, 0x00}));
        TReader reader(stream);
        EXPECT_EQ(reader.ReadString(), QString::fromUtf8("Bä"));
        // The length 2 counts UTF-16 units, so four bytes of text follow: 1 + 4 + 4 = 9.
        EXPECT_EQ(stream.Position(), 9);
    }
}

TEST(ValueStream, BooleansAndRawBytes)
{
    const QByteArray bytes = written([](TWriter& w) {
        w.WriteBoolean(true);
        w.WriteBoolean(false);
        w.Write("RAW", 3);
        w.WriteInteger(5);
    });
    EXPECT_EQ(bytes, bytesOf({0x09, 0x08, 'R', 'A', 'W', 0x02, 0x05}));
    TMemoryStream stream(bytes);
    TReader reader(stream);
    EXPECT_TRUE(reader.ReadBoolean());
    EXPECT_FALSE(reader.ReadBoolean());
    char raw[3];
    // Raw bytes carry neither tag nor length; the reading side has to know the count.
    reader.Read(raw, 3);
    EXPECT_EQ(QByteArray(raw, 3), QByteArray("RAW"));
    // NextValue only looks at the tag: ReadInteger still finds it afterwards.
    EXPECT_EQ(reader.NextValue(), vaInt8);
    EXPECT_EQ(reader.ReadInteger(), 5);
    EXPECT_EQ(stream.Position(), stream.Size());
    // Any tag but 9 reads as false, and is consumed.
    TMemoryStream other(bytesOf({0x02, 0x09}));
    TReader otherReader(other);
    // Only the byte 0x02 is consumed, not an integer with its payload, so the next read meets 0x09
    // and gives true.
    EXPECT_FALSE(otherReader.ReadBoolean());
    EXPECT_TRUE(otherReader.ReadBoolean());
}

TEST(ValueStream, DamagedInputRaisesAndNeverReadsPastTheEnd)
{
    // Each case is a tag of the wrong kind or a value that ends early. The lengths 0x7FFFFFFF and
    // 0x80000000 lie around the limit of a signed 32-bit number; both must end in a read error,
    // not in a wrapped or negative size.
    const struct {
        const char* name;
        QByteArray bytes;
        std::function<void(TReader&)> read;
        const char* message;
    } cases[] = {
        {"empty", QByteArray(), [](TReader& r) { r.ReadInteger(); }, "Stream-Lesefehler"},
        {"truncated int32", bytesOf({0x04, 0x01, 0x02}), [](TReader& r) { r.ReadInteger(); },
         "Stream-Lesefehler"},
        {"truncated float", bytesOf({0x05, 0x00, 0x00}), [](TReader& r) { r.ReadFloat(); },
         "Stream-Lesefehler"},
        {"string as integer", bytesOf({0x06, 0x00}), [](TReader& r) { r.ReadInteger(); },
         "Ungültiger Eigenschaftswert"},
        {"integer as string", bytesOf({0x02, 0x00}), [](TReader& r) { r.ReadString(); },
         "Ungültiger Eigenschaftswert"},
        {"short string past the end", bytesOf({0x06, 0x05, 0x41}), [](TReader& r) { r.ReadString(); },
         "Stream-Lesefehler"},
        {"long string past the end", bytesOf({0x0C, 0xFF, 0xFF, 0xFF, 0x7F, 0x41}),
         [](TReader& r) { r.ReadString(); }, "Stream-Lesefehler"},
        {"utf-8 string past the end", bytesOf({0x14, 0x00, 0x00, 0x00, 0x80}),
         [](TReader& r) { r.ReadString(); }, "Stream-Lesefehler"},
        {"wide string past the end", bytesOf({0x12, 0x02, 0x00, 0x00, 0x00, 0x41, 0x00}),
         [](TReader& r) { r.ReadString(); }, "Stream-Lesefehler"},
        {"truncated length", bytesOf({0x0C, 0x01}), [](TReader& r) { r.ReadString(); }, "Stream-Lesefehler"},
    };
    for (const auto& c : cases) {
        TMemoryStream stream(c.bytes);
        TReader reader(stream);
        try {
            c.read(reader);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.name << " did not raise";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message)) << c.name;
        }
        EXPECT_LE(stream.Position(), stream.Size()) << c.name;
    }
}

}  // namespace
