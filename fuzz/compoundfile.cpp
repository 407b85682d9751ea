// Fuzzes the compound-file reader and what the object container reads from
// a stored object (its class, presentation and package): any input must give
// the streams or the reader's error, never a crash or a read outside it.

#include "platform/ole/CompoundFile.h"
#include "platform/ole/OleContainer.h"
#include "platform/ole/OleErrors.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const TCompoundFile file(bytes);
        for (const QString& name : file.StreamNames()) {
            try {
                const auto stream = file.Stream(name);
                if (!stream || stream->size() > bytes.size() + 512) {
                    __builtin_trap();
                }
            } catch (const EOleError&) {
            }
        }
    } catch (const EOleError&) {
    }
    TOleContainer container;
    container.LoadObject(1, bytes);
    if (container.Storage() != bytes) {
        __builtin_trap();
    }
    return 0;
}
