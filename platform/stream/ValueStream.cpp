#include "platform/stream/ValueStream.h"

#include <cstring>
#include <limits>

// The stored form is the memory image of the x87 extended format, which is
// long double on the targets we build for; copying the bytes keeps every bit.
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "extended floats need the 80-bit long double");

void LongDoubleToExtended(long double value, unsigned char bytes[10])
{
    std::memcpy(bytes, &value, 10);
}

long double ExtendedToLongDouble(const unsigned char bytes[10])
{
    long double value = 0;
    std::memcpy(&value, bytes, 10);
    return value;
}
