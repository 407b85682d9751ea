#pragma once

// TMemoryZipStream: a memory stream whose whole content can be compressed
// into one zlib stream (level 9) and expanded again in place. Its block is
// allocated in steps of 8192 bytes.

#include "platform/stream/Stream.h"

#include <cstdlib>
#include <memory>

class TMemoryZipStream : public TStream {
public:
    static constexpr qint64 BlockStep = 8192;

    TMemoryZipStream() = default;
    ~TMemoryZipStream() override { Clear(); }

    // As the class library's memory stream: Read copies at most Size -
    // Position bytes; Seek checks no bounds; Write grows the block and fills
    // a gap before Position with zeros; negative positions or counts move nothing.
    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() override { return FSize; }
    void SetSize(qint64 newSize) override;

    void Clear();
    const char* Memory() const { return FMemory.get(); }
    char* Memory() { return FMemory.get(); }
    qint64 Capacity() const { return FCapacity; }

    qint64 OriginalSize() const { return FOriginalSize; }
    qint64 CompressedSize() const { return FCompressedSize; }
    // A reader that loads compressed bytes says how many they are.
    void SetCompressedSize(qint64 size) { FCompressedSize = size; }
    bool Compressed() const { return FCompressed; }
    void SetCompressed(bool compressed) { FCompressed = compressed; }

    // Compresses the content unless it already is; ECompressionError on failure.
    void Compress();
    // Expands the first CompressedSize bytes (at most Size) when the content
    // is compressed. Damaged or cut data raise EDecompressionError and keep
    // the compressed content, still marked compressed. MaxSize bounds the
    // expanded size.
    void Decompress(qint64 maxSize = 0x7FFFFFFF);

protected:
    // Reallocates the block to NewCapacity rounded up to the block step
    // (0 frees it). EStreamError "Expandieren des Speicher-Stream wegen
    // Speichermangel nicht möglich" keeps the old block.
    virtual void Realloc(qint64 newCapacity);

private:
    struct FreeDeleter {
        void operator()(char* p) const { std::free(p); }
    };

    void Replace(const QByteArray& content);

    std::unique_ptr<char, FreeDeleter> FMemory;
    qint64 FSize = 0;
    qint64 FOriginalSize = 0;
    qint64 FCompressedSize = 0;
    qint64 FPosition = 0;
    qint64 FCapacity = 0;
    bool FCompressed = false;
};
