// Fuzzes the JPEG picture class (and its writer, on what loads).

#include "fuzz/PictureFuzz.h"
#include "platform/vcl/JPEGImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzPicture<TJPEGImage>(data, size);
}
