/*
 * Keeps a stream's bytes in one QByteArray with a separate position that reads, writes and seeks
 * share. Loading and saving go through the other stream's ReadBuffer and WriteBuffer, so a short
 * transfer raises instead of passing unnoticed; the file variants only wrap a TFileStream around
 * them.
 */
#include "platform/stream/MemoryStream.h"

#include "platform/stream/FileStream.h"
#include "platform/stream/StreamErrors.h"

#include <algorithm>
#include <cstring>

qint64 TMemoryStream::Read(void* buffer, qint64 count)
{
    // Seek may have left the position past the end; without this test the count below would be
    // negative.
    if (count <= 0 || FPosition >= FData.size()) {
        return 0;
    }
    const qint64 n = std::min<qint64>(count, FData.size() - FPosition);
    std::memcpy(buffer, FData.constData() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

qint64 TMemoryStream::Write(const void* buffer, qint64 count)
{
    if (count <= 0) {
        return 0;
    }
    const qint64 end = FPosition + count;
    if (end > FData.size()) {
        if (end > FData.capacity()) {
            // Doubling keeps many small writes from copying the data each time: at capacity 100, a
            // write ending at 101 reserves 200.
            FData.reserve(static_cast<qsizetype>(std::max<qint64>(end, FData.capacity() * 2)));
        }
        FData.resize(static_cast<qsizetype>(end));
    }
    std::memcpy(FData.data() + FPosition, buffer, static_cast<size_t>(count));
    FPosition = end;
    return count;
}

qint64 TMemoryStream::Seek(qint64 offset, TSeekOrigin origin)
{
    switch (origin) {
        case soBeginning:
            FPosition = offset;
            break;
        case soCurrent:
            FPosition += offset;
            break;
        case soEnd:
            FPosition = FData.size() + offset;
            break;
    }
    // Only the lower bound is enforced; a position past the end is kept.
    FPosition = std::max<qint64>(FPosition, 0);
    return FPosition;
}

void TMemoryStream::SetSize(qint64 newSize)
{
    FData.resize(static_cast<qsizetype>(std::max<qint64>(newSize, 0)));
    // A position beyond the new end is pulled back to it.
    FPosition = std::min<qint64>(FPosition, FData.size());
}

void TMemoryStream::Clear()
{
    FData.clear();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream)
{
    stream.SetPosition(0);
    const qint64 size = stream.Size();
    // Read into a local array first: if ReadBuffer throws, the old content and position are still
    // in place.
    QByteArray data(static_cast<qsizetype>(size), Qt::Uninitialized);
    stream.ReadBuffer(data.data(), size);
    FData = data;
    FPosition = 0;
}

void TMemoryStream::SaveToStream(TStream& stream)
{
    // Writes the whole content from its first byte, whatever FPosition is, at the target's current
    // position.
    stream.WriteBuffer(FData.constData(), FData.size());
}

void TMemoryStream::LoadFromFile(const QString& fileName)
{
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const QString& fileName)
{
    TFileStream file(fileName, fmCreate);
    SaveToStream(file);
}

void TMemoryStream::RaiseReadError()
{
    // Defined here so that the header, which holds the inline ReadExact, need not include the
    // error classes.
    throw EReadError(QString::fromUtf8(StreamMessages::ReadError));
}
