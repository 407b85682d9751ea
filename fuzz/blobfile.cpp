// Fuzzes the blob-file reader: the input is a blob column's last 10 bytes
// (the pointer), a 4-byte key (0: not enciphered) and the blob file itself.
// Any input must give the blob or the reader's error, never a crash.

#include "platform/bde/BlobFile.h"
#include "platform/bde/BdeErrors.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 14) {
        return 0;
    }
    const auto* bytes = reinterpret_cast<const char*>(data);
    const TBlobPointer pointer = TBlobPointer::FromField(bytes, 10);
    std::uint32_t key;
    std::memcpy(&key, bytes + 10, sizeof key);
    const TBlobFile file(QByteArray(bytes + 14, qsizetype(size - 14)), key & 0xFF ? key : 0,
                         QStringLiteral("fuzz.MB"));
    try {
        const QByteArray blob = file.Read(pointer);
        if (blob.size() != qsizetype(pointer.Size)) {
            __builtin_trap();
        }
    } catch (const EDBEngineError&) {
    }
    return 0;
}
