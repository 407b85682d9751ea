/*
 * Stores a block of bytes as one vaBinary value: the tag, a four-byte length with the low byte
 * first, then the bytes.
 */
#include "model/Blob.h"

#include "model/StreamCheck.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

void WriteBlob(TWriter& writer, const TBlobSave& save)
{
    // Buffered first, because the length must be written ahead of the data; 300 bytes give 2C 01
    // 00 00.
    TMemoryStream data;
    save(data);
    const quint32 length = static_cast<quint32>(data.Size());
    const unsigned char head[5] = {
        vaBinary, static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
        static_cast<unsigned char>(length >> 16), static_cast<unsigned char>(length >> 24)};
    writer.Write(head, sizeof head);
    writer.Write(data.Memory(), data.Size());
}

bool ReadBlob(TReader& reader, const TBlobLoad& load)
{
    // NextValue only peeks, so after false the value is still unread.
    if (reader.NextValue() != vaBinary) {
        return false;
    }
    reader.ReadValue();
    unsigned char bytes[4];
    reader.Read(bytes, sizeof bytes);
    const quint32 length = static_cast<quint32>(bytes[0]) | (static_cast<quint32>(bytes[1]) << 8) |
                           (static_cast<quint32>(bytes[2]) << 16) | (static_cast<quint32>(bytes[3]) << 24);
    // Must stay ahead of the allocation, whose size comes from the stream.
    CheckStreamCount(reader, length, 1);
    QByteArray payload(static_cast<qsizetype>(length), Qt::Uninitialized);
    reader.Read(payload.data(), length);
    TMemoryStream data(payload);
    load(data);
    return true;
}
