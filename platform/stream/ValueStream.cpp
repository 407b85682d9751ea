#include "platform/stream/ValueStream.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

void DoubleToExtended(double value, unsigned char bytes[10])
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const unsigned sign = static_cast<unsigned>(bits >> 63);
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);

    std::uint64_t mantissa = 0;
    int extExponent = 0;
    if (exponent == 0x7FF) {  // infinity or NaN
        extExponent = 0x7FFF;
        mantissa = (std::uint64_t{1} << 63) | (fraction << 11);
    } else if (exponent == 0) {
        if (fraction != 0) {  // subnormal double: normalise
            int shift = 0;
            while ((fraction & (std::uint64_t{1} << 52)) == 0) {
                fraction <<= 1;
                ++shift;
            }
            extExponent = 1 - 1023 - shift + 16383;
            mantissa = fraction << 11;
        }
    } else {
        extExponent = exponent - 1023 + 16383;
        mantissa = (std::uint64_t{1} << 63) | (fraction << 11);
    }
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<unsigned char>(mantissa >> (8 * i));
    }
    const unsigned top = (sign << 15) | static_cast<unsigned>(extExponent);
    bytes[8] = static_cast<unsigned char>(top & 0xFF);
    bytes[9] = static_cast<unsigned char>(top >> 8);
}

double ExtendedToDouble(const unsigned char bytes[10])
{
    std::uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i) {
        mantissa = (mantissa << 8) | bytes[i];
    }
    const unsigned top = bytes[8] | (static_cast<unsigned>(bytes[9]) << 8);
    const bool negative = (top & 0x8000) != 0;
    const int exponent = static_cast<int>(top & 0x7FFF);
    double result = 0.0;
    if (exponent == 0x7FFF) {
        result = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity()
                                      : std::numeric_limits<double>::quiet_NaN();
    } else if (mantissa != 0) {
        // long double holds the 64-bit mantissa exactly on x86-64; the cast rounds once.
        result = static_cast<double>(std::ldexp(static_cast<long double>(mantissa), exponent - 16383 - 63));
    }
    return negative ? -result : result;
}
