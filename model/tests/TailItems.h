#pragma once

// Tail items built from the format's own description: an enhanced metafile
// (record type 1, " EMF" at offset 40, total size at offset 48), a placeable
// Windows metafile (key 0x9AC6CDD7, 22-byte header, then the metafile whose
// header holds its size in words at offset 6) and an OLE item ("BDOC",
// aspect, size, storage).

#include <QByteArray>
#include <QtEndian>

namespace TailItems {

inline void Put32(QByteArray& bytes, int offset, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + offset);
}

// An enhanced metafile with Records drawing records of 12 bytes each.
inline QByteArray EnhMetafile(int records)
{
    const int size = 88 + 12 * records + 20;
    QByteArray bytes(size, '\0');
    Put32(bytes, 0, 1);
    Put32(bytes, 4, 88);
    Put32(bytes, 16, 99);  // bounds right, bottom
    Put32(bytes, 20, 49);
    bytes.replace(40, 4, " EMF");
    Put32(bytes, 44, 0x10000);
    Put32(bytes, 48, size);
    Put32(bytes, 52, 2 + records);
    for (int i = 0; i < records; ++i) {
        Put32(bytes, 88 + 12 * i, 27);  // EMR_MOVETOEX
        Put32(bytes, 92 + 12 * i, 12);
        Put32(bytes, 96 + 12 * i, i);
    }
    Put32(bytes, size - 20, 14);
    Put32(bytes, size - 16, 20);
    return bytes;
}

// A placeable metafile whose metafile part is Words 16-bit words long (at
// least the 9 words of its header).
inline QByteArray PlaceableMetafile(int words)
{
    QByteArray bytes(22 + 2 * words, '\x5A');
    Put32(bytes, 0, 0x9AC6CDD7);
    Put32(bytes, 22 + 6, words);
    return bytes;
}

inline QByteArray OleItemBytes(qint32 aspect, const QByteArray& storage)
{
    QByteArray bytes(12, '\0');
    bytes.replace(0, 4, "BDOC");
    Put32(bytes, 4, aspect);
    Put32(bytes, 8, storage.size());
    return bytes + storage;
}

}  // namespace TailItems
