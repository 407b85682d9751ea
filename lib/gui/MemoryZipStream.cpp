/*
 * Keeps the content in one malloc block whose capacity is tracked apart from the size in use, with
 * a position that Seek may place outside the content. Growth goes through Realloc, which can move
 * the block, so pointers from Memory do not outlast a resize. Compress and Decompress build the
 * new content separately and then swap it in through Replace, while FCompressed records which form
 * is held.
 */
#include "lib/gui/MemoryZipStream.h"

#include "lib/gui/ZLibBinding.h"
#include "platform/stream/StreamErrors.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

// Sizes of the block are held in 32 bits, as the stream's own.
constexpr qint64 MaxCapacity = 0x7FFFE000;

}  // namespace

qint64 TMemoryZipStream::Read(void* buffer, qint64 count)
{
    if (FPosition < 0 || count < 0) {
        return 0;
    }
    // A position past the end makes this negative, which the next test turns into 0. With size 100
    // and position 90, a request for 20 bytes copies 10.
    const qint64 n = std::min(count, FSize - FPosition);
    if (n <= 0) {
        return 0;
    }
    std::memcpy(buffer, FMemory.get() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

qint64 TMemoryZipStream::Write(const void* buffer, qint64 count)
{
    if (FPosition < 0 || count < 0) {
        return 0;
    }
    const qint64 end = FPosition + count;
    // The block grows before any field changes, so an exception here leaves size, position and
    // content intact.
    if (end > FCapacity) {
        Realloc(end);
    }
    // This gap has never been written. With size 10 and position 15, bytes 10 to 14 are zeroed,
    // which must happen before FSize moves on.
    if (FPosition > FSize) {
        std::memset(FMemory.get() + FSize, 0, static_cast<size_t>(FPosition - FSize));
    }
    if (end > FSize) {
        FSize = end;
    }
    if (count > 0) {
        std::memcpy(FMemory.get() + FPosition, buffer, static_cast<size_t>(count));
    }
    FPosition = end;
    return count;
}

qint64 TMemoryZipStream::Seek(qint64 offset, TSeekOrigin origin)
{
    switch (origin) {
        case soBeginning:
            FPosition = offset;
            break;
        case soCurrent:
            FPosition += offset;
            break;
        case soEnd:
            FPosition = FSize + offset;
            break;
    }
    return FPosition;
}

void TMemoryZipStream::SetSize(qint64 newSize)
{
    newSize = std::max<qint64>(newSize, 0);
    Realloc(newSize);
    if (newSize > FSize) {
        std::memset(FMemory.get() + FSize, 0, static_cast<size_t>(newSize - FSize));
    }
    FSize = newSize;
    if (FPosition > newSize) {
        FPosition = newSize;
    }
}

void TMemoryZipStream::Clear()
{
    Realloc(0);
    FSize = 0;
    FPosition = 0;
}

void TMemoryZipStream::Realloc(qint64 newCapacity)
{
    if (newCapacity > 0) {
        // Rounds up to whole steps: 1 becomes 8192, 8192 stays, and 8193 becomes 16384.
        newCapacity = (newCapacity + BlockStep - 1) / BlockStep * BlockStep;
    }
    if (newCapacity == FCapacity) {
        return;
    }
    if (newCapacity <= 0) {
        FMemory.reset();
        FCapacity = 0;
        return;
    }
    // Too large a request is treated like a failed allocation. In both cases the old block is
    // untouched and FMemory still owns it when the exception leaves.
    void* block =
        newCapacity <= MaxCapacity ? std::realloc(FMemory.get(), static_cast<size_t>(newCapacity)) : nullptr;
    if (!block) {
        throw EStreamError(
            QStringLiteral("Expandieren des Speicher-Stream wegen Speichermangel nicht möglich"));
    }
    (void)FMemory.release();
    // The old pointer was released first because realloc has already taken over or freed that
    // block; reset would otherwise free it again.
    FMemory.reset(static_cast<char*>(block));
    FCapacity = newCapacity;
}

void TMemoryZipStream::Replace(const QByteArray& content)
{
    SetSize(content.size());
    if (!content.isEmpty()) {
        std::memcpy(FMemory.get(), content.constData(), static_cast<size_t>(content.size()));
    }
}

void TMemoryZipStream::Compress()
{
    if (FCompressed) {
        return;
    }
    const QByteArray packed = ZCompress(FMemory.get(), FSize, Z_BEST_COMPRESSION);
    FOriginalSize = FSize;
    FCompressedSize = packed.size();
    Replace(packed);
    FCompressed = true;
}

void TMemoryZipStream::Decompress(qint64 maxSize)
{
    if (!FCompressed) {
        return;
    }
    // SetCompressedSize lets a caller supply this number, so it is limited to the bytes actually
    // held.
    const qint64 packedSize = std::clamp<qint64>(FCompressedSize, 0, FSize);
    const QByteArray unpacked = ZDecompress(FMemory.get(), packedSize, maxSize);
    Replace(unpacked);
    FOriginalSize = unpacked.size();
    FCompressed = false;
}
