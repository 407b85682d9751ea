// Fuzzes our Windows bitmap reader (and writer, on what loads).

#include "fuzz/PictureFuzz.h"
#include "platform/vcl/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzPicture<TBitmap>(data, size);
}
