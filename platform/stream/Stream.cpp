/*
 * Builds exact transfers, a default size query and copying on the virtual Read, Write and Seek of
 * the concrete stream. ReadBuffer and WriteBuffer treat a short transfer as an error, and CopyFrom
 * relies on that to stop at the first one.
 */
#include "platform/stream/Stream.h"

#include "platform/stream/StreamErrors.h"

#include <QString>

#include <algorithm>
#include <vector>

qint64 TStream::Size()
{
    // Finds the size by seeking to the end, so the position is saved first and restored
    // afterwards.
    const qint64 position = Seek(0, soCurrent);
    const qint64 size = Seek(0, soEnd);
    Seek(position, soBeginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, qint64 count)
{
    if (count < 0 || (count != 0 && Read(buffer, count) != count)) {
        throw EReadError(QString::fromUtf8(StreamMessages::ReadError));
    }
}

void TStream::WriteBuffer(const void* buffer, qint64 count)
{
    if (count < 0 || (count != 0 && Write(buffer, count) != count)) {
        throw EWriteError(QString::fromUtf8(StreamMessages::WriteError));
    }
}

qint64 TStream::CopyFrom(TStream& source, qint64 count)
{
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    const qint64 total = count;
    // A block holds at most 0xF000 (61440) bytes: 100000 bytes move as 61440 and then 38560.
    std::vector<char> buffer(static_cast<size_t>(std::min<qint64>(count, 0xF000)));
    while (count > 0) {
        const qint64 n = std::min<qint64>(count, static_cast<qint64>(buffer.size()));
        source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        count -= n;
    }
    return total;
}
