// Fuzzes the Windows metafile reader (placeable or plain) and its player;
// inputs that would be read as enhanced metafiles are left to fuzz_emf.

#include "fuzz/MetafileFuzz.h"

#include <QtEndian>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (bytes.size() >= 4 && qFromLittleEndian<quint32>(bytes.constData()) == 1) {
        return 0;
    }
    return FuzzMetafile(bytes);
}
