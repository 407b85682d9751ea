#pragma once

// The keystream of ZGF files: one byte after the other from a floating-point
// state, XORed over the info block and, continuing, over the compressed
// picture. Version 1 uses generator 1 (state in 80-bit extended precision),
// every other version generator 2 (state in double precision). Scrambling
// and unscrambling are the same operation.
//
// The constants are the format's own; files written with other constants
// cannot be read:
//   seeding:      state := (low 16 bits of the seed word) / D
//   generator 1:  state := frac((state + A1)^P)
//   generator 2:  x := (state + A2)^P; x := trunc(x * K) / K; state := frac(x)
//   key byte:     low 8 bits of trunc(state * M)
// with D = 65521, A1 = pi (as an extended value), A2 = e (as a double), P = 5
// (four multiplications from the left: ((x * x) * x) * x * x), M = 256 and
// K = 10^12. Every operation is one IEEE operation of the generator's precision.

#include <QtGlobal>

#include <cfloat>

static_assert(LDBL_MANT_DIG == 64, "generator 1 needs the 80-bit extended type");

class TZGFScrambler {
public:
    static constexpr long double D = 65521.0L;
    static constexpr long double A1 = 3.14159265358979323846264338327950288L;
    static constexpr double A2 = 2.718281828459045;
    static constexpr int P = 5;
    static constexpr double M = 256.0;
    static constexpr double K = 1e12;

    explicit TZGFScrambler(int version) : FVersion(version) {}

    // SeedScramblerV1 / SeedScramblerV2 by the version.
    void Seed(quint32 seedWord);
    // NextKeyByteV1 / NextKeyByteV2 by the version.
    quint8 NextKeyByte();
    void ScrambleBuffer(void* buffer, qint64 length);

private:
    int FVersion;
    long double FState1 = 0;
    double FState2 = 0;
};
