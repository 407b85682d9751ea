// Fuzzes the PNG reader (and writer, on what loads).

#include "fuzz/PictureFuzz.h"
#include "lib/gui/PNGImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzPicture<TPNGImage>(data, size);
}
