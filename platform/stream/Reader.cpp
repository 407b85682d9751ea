/*
 * Decodes tagged values from a stream: a one-byte tag, then a payload whose layout the tag
 * decides. The typed readers fetch the tag with ReadValue and take the payload through ReadBytes,
 * which has a short path for memory streams. Integers and lengths are put together low byte first,
 * independent of the host's byte order. A wrong tag is noticed only after it has been consumed, so
 * the stream then stands behind it.
 */
#include "platform/stream/Reader.h"

#include "platform/rtl/CodePage.h"
#include "platform/stream/StreamErrors.h"

#include <QByteArray>
#include <QStringDecoder>

namespace {

[[noreturn]] void invalidValue()
{
    throw EReadError(QString::fromUtf8(StreamMessages::InvalidPropertyValue));
}

[[noreturn]] void endOfStream()
{
    throw EReadError(QString::fromUtf8(StreamMessages::ReadError));
}

}  // namespace

// The type is looked up once here; FMemory stays null for other streams. Both members name the
// same object and so share one position.
TReader::TReader(TStream& stream) : FStream(stream), FMemory(dynamic_cast<TMemoryStream*>(&stream)) {}

void TReader::ReadBytes(void* buffer, qint64 count)
{
    if (FMemory) {
        FMemory->ReadExact(buffer, count);
    } else {
        FStream.ReadBuffer(buffer, count);
    }
}

TValueType TReader::ReadValue()
{
    quint8 tag = 0;
    ReadBytes(&tag, 1);
    return static_cast<TValueType>(tag);
}

TValueType TReader::NextValue()
{
    const TValueType type = ReadValue();
    // The tag is one byte, so going back by one restores the position; the stream must be able to
    // seek.
    FStream.Seek(-1, soCurrent);
    return type;
}

qint32 TReader::ReadIntegerOf(TValueType type)
{
    unsigned char bytes[4] = {0, 0, 0, 0};
    switch (type) {
        case vaInt8:
            ReadBytes(bytes, 1);
            // The signed cast keeps negatives: byte 0xFF becomes -1.
            return static_cast<qint8>(bytes[0]);
        case vaInt16:
            ReadBytes(bytes, 2);
            // Bytes 2C 01 give 0x2C | 0x0100 = 300.
            return static_cast<qint16>(bytes[0] | (bytes[1] << 8));
        case vaInt32:
            ReadBytes(bytes, 4);
            // Unsigned before shifting: a top byte of 0x80 or more, moved up by 24, would not fit
            // a signed int.
            return static_cast<qint32>(
                static_cast<quint32>(bytes[0]) | (static_cast<quint32>(bytes[1]) << 8) |
                (static_cast<quint32>(bytes[2]) << 16) | (static_cast<quint32>(bytes[3]) << 24));
        default:
            invalidValue();
    }
}

qint32 TReader::ReadInteger()
{
    return ReadIntegerOf(ReadValue());
}

long double TReader::ReadFloat()
{
    const TValueType type = ReadValue();
    if (type != vaExtended) {
        // The tag is already consumed, so it is handed on rather than read again; a tag that is no
        // integer raises there.
        return ReadIntegerOf(type);
    }
    unsigned char bytes[10];
    ReadBytes(bytes, sizeof bytes);
    return ExtendedToLongDouble(bytes);
}

bool TReader::ReadBoolean()
{
    return ReadValue() == vaTrue;
}

// Reads a 32-bit count of units and checks it against the bytes left, before the caller allocates
// for it. The product is taken in 64 bits: 0x80000000 units of 2 bytes would wrap to 0 in 32 bits
// and pass.
quint32 TReader::ReadLength(qint64 unitSize)
{
    unsigned char bytes[4];
    ReadBytes(bytes, 4);
    const quint32 length = static_cast<quint32>(bytes[0]) | (static_cast<quint32>(bytes[1]) << 8) |
                           (static_cast<quint32>(bytes[2]) << 16) | (static_cast<quint32>(bytes[3]) << 24);
    // Never believe a length the rest of the stream cannot hold.
    if (static_cast<qint64>(length) * unitSize > FStream.Remaining()) {
        endOfStream();
    }
    return length;
}

QString TReader::ReadString()
{
    const TValueType type = ReadValue();
    quint32 length = 0;
    switch (type) {
        case vaString: {
            quint8 shortLength = 0;
            ReadBytes(&shortLength, 1);
            length = shortLength;
            break;
        }
        case vaLString:
        case vaUTF8String:
            length = ReadLength(1);
            break;
        case vaWString:
            length = ReadLength(2);
            break;
        default:
            invalidValue();
    }
    if (type == vaWString) {
        QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
        QByteArray raw(static_cast<qsizetype>(length) * 2, Qt::Uninitialized);
        ReadBytes(raw.data(), raw.size());
        for (quint32 i = 0; i < length; ++i) {
            // Where char is signed, a low byte such as 0xE4 would be sign-extended without the
            // unsigned cast and overwrite the high half.
            text[i] = QChar(static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                                  (static_cast<unsigned char>(raw[2 * i + 1]) << 8)));
        }
        return text;
    }
    char shortBuffer[256];
    QByteArray longBuffer;
    char* bytes = shortBuffer;
    // Texts of up to 256 bytes stay on the stack. longBuffer must live until the decoding below,
    // as bytes points into it.
    if (length > sizeof shortBuffer) {
        longBuffer.resize(static_cast<qsizetype>(length));
        bytes = longBuffer.data();
    }
    ReadBytes(bytes, length);
    if (type != vaUTF8String) {
        return AnsiToUnicode(bytes, static_cast<qsizetype>(length));
    }
    // A text may begin with U+FEFF; it is a character of the text, no mark
    // of the encoding to strip.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    // decode returns a proxy; the conversion to QString happens at this return, while the buffers
    // still exist.
    return decoder.decode(QByteArrayView(bytes, static_cast<qsizetype>(length)));
}
