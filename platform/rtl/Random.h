#pragma once

// The runtime's pseudo-random generator: a 32-bit linear congruential
// sequence in RandSeed, one step per call.

#include <cstdint>

extern std::int32_t RandSeed;

// A uniform integer 0..Range - 1 (0 for a range of 0 or less).
int Random(int range);
// Seeds the sequence from the clock.
void Randomize();
