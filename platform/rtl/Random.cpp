/*
 * Steps one global seed, which has no lock, and scales it to a range.
 */
#include "platform/rtl/Random.h"

#include <chrono>

std::int32_t RandSeed = 0;

int Random(int range)
{
    // Unsigned arithmetic wraps where signed overflow would be undefined.
    RandSeed = static_cast<std::int32_t>(static_cast<std::uint32_t>(RandSeed) * 0x08088405u + 1u);
    if (range <= 0) {
        return 0;
    }
    // The product's upper 32 bits are always below range.
    return static_cast<int>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(RandSeed)) *
                             static_cast<std::uint32_t>(range)) >>
                            32);
}

void Randomize()
{
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
    RandSeed =
        static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(ticks).count());
}
