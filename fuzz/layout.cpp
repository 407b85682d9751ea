// Fuzzes the layout file: any input must load or give the reader's error; a
// layout that loads must save, load again and save to the same bytes.

#include "fuzz/FuzzApplication.h"
#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/LayoutCover.h"
#include "model/LayoutFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/stream/MemoryStream.h"

#include <cstddef>
#include <cstdint>

namespace {

QByteArray written()
{
    TMemoryStream stream;
    WriteLayout(stream);
    return stream.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    ResetMediaContext();
    ResetDocumentState();
    CreateDocument(nullptr);
    GetLayoutCover().Place(0, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        TMemoryStream input(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
        if (!ReadLayout(input)) {
            return 0;
        }
    } catch (const Exception&) {
        return 0;
    }
    const QByteArray first = written();
    TMemoryStream again(first);
    if (!ReadLayout(again) || written() != first) {
        __builtin_trap();
    }
    return 0;
}
