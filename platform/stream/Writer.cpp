/*
 * Encodes integers, floats, booleans and texts as a type tag followed by the payload and passes
 * the bytes to the stream. The tag follows from the value: an integer's from its range, a text's
 * from its characters and length. Multi-byte numbers are built with shifts, so their byte order
 * does not depend on the machine; a float's ten bytes come from LongDoubleToExtended.
 */
#include "platform/stream/Writer.h"

#include "platform/stream/ValueStream.h"

#include <QByteArray>

namespace {

bool isAscii(const QString& value)
{
    for (const QChar ch : value) {
        if (ch.unicode() >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace

void TWriter::WriteValue(TValueType type)
{
    const quint8 tag = type;
    FStream.WriteBuffer(&tag, 1);
}

void TWriter::WriteInteger(qint32 value)
{
    unsigned char buffer[5];
    int size = 0;
    if (value >= -128 && value <= 127) {
        buffer[0] = vaInt8;
        size = 1;
    } else if (value >= -32768 && value <= 32767) {
        buffer[0] = vaInt16;
        size = 2;
    } else {
        buffer[0] = vaInt32;
        size = 4;
    }
    // Unsigned bits give the two's complement form to shift: -129 becomes 0xFFFFFF7F, whose two
    // low bytes go out as 7F FF.
    const quint32 bits = static_cast<quint32>(value);
    for (int i = 0; i < size; ++i) {
        buffer[1 + i] = static_cast<unsigned char>(bits >> (8 * i));
    }
    FStream.WriteBuffer(buffer, 1 + size);
}

void TWriter::WriteFloat(long double value)
{
    unsigned char buffer[11];
    buffer[0] = vaExtended;
    LongDoubleToExtended(value, buffer + 1);
    FStream.WriteBuffer(buffer, sizeof buffer);
}

void TWriter::WriteBoolean(bool value)
{
    WriteValue(value ? vaTrue : vaFalse);
}

void TWriter::WriteString(const QString& value)
{
    auto writeLength4 = [this](quint32 length) {
        unsigned char bytes[4];
        for (int i = 0; i < 4; ++i) {
            bytes[i] = static_cast<unsigned char>(length >> (8 * i));
        }
        FStream.WriteBuffer(bytes, 4);
    };
    // An ASCII text takes one byte per character in Latin-1 and loses nothing there; an empty text
    // counts as ASCII and becomes tag 6 with length 0.
    if (isAscii(value)) {
        const QByteArray bytes = value.toLatin1();
        if (bytes.size() <= 255) {
            const unsigned char header[2] = {vaString, static_cast<unsigned char>(bytes.size())};
            FStream.WriteBuffer(header, 2);
        } else {
            WriteValue(vaLString);
            writeLength4(static_cast<quint32>(bytes.size()));
        }
        FStream.WriteBuffer(bytes.constData(), bytes.size());
        return;
    }
    const QByteArray bytes = value.toUtf8();
    WriteValue(vaUTF8String);
    writeLength4(static_cast<quint32>(bytes.size()));
    FStream.WriteBuffer(bytes.constData(), bytes.size());
}
