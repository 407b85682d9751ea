// Fuzzes the enhanced metafile reader and its player: every input is read
// as an enhanced metafile (its first record made the header record).

#include "fuzz/MetafileFuzz.h"

#include <QtEndian>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (bytes.size() >= 4) {
        qToLittleEndian<quint32>(1, bytes.data());  // EMR_HEADER
    }
    return FuzzMetafile(bytes);
}
