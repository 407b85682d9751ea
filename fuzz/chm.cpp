// Fuzzes the compiled-help-file reader: any input must open or give
// EChmError; every object of a file that opens must read, whole or short,
// and so must its system file, window types and context map.

#include "platform/htmlhelp/ChmFile.h"
#include "platform/htmlhelp/ChmSystem.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::unique_ptr<TChmFile> file;
    try {
        file =
            TChmFile::FromBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                                QStringLiteral("fuzz.chm"));
    } catch (const EChmError&) {
        return 0;
    }
    for (const QString& path : file->Paths()) {
        const auto object = file->ReadObject(path);
        if (object && object->Data.size() > object->Size) {
            __builtin_trap();
        }
    }
    ReadChmSystem(*file);
    ReadChmWindowTypes(*file);
    ReadChmContextMap(*file);
    return 0;
}
