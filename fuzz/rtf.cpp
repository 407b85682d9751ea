// Fuzzes the RTF reader and the rich-text renderer: any text must be read
// and drawn without a fault, straight and turned.

#include "fuzz/FuzzApplication.h"
#include "lib/gui/RtfReader.h"
#include "lib/gui/RtfRenderer.h"
#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GPGraphics.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    InitRtfStuff();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray rtf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ReadRtf(rtf);
    static TGPBitmap bitmap(120, 120, PixelFormat32bppARGB);
    TGPGraphics graphics(bitmap);
    DrawRTF(graphics, rtf, TGPRectF{10, 10, 100, 100}, 0, 0);
    DrawRTF(graphics, rtf, TGPRectF{10, 10, 100, 100}, 45, 1);
    return 0;
}
