/*
 * Generates the ZGF keystream and XORs it over buffers. Seed sets the state and NextKeyByte moves
 * it on, so buffers scrambled in succession share one stream.
 */
#include "lib/gui/ZGFScrambler.h"

#include <cmath>

namespace {

template <class T>
T Power(T x)
{
    T result = x;
    for (int i = 1; i < TZGFScrambler::P; ++i) {
        result = result * x;
    }
    return result;
}

}  // namespace

void TZGFScrambler::Seed(quint32 seedWord)
{
    const quint16 seed = static_cast<quint16>(seedWord & 0xFFFF);
    if (FVersion == 1) {
        FState1 = seed / D;
    } else {
        // The cast keeps the division in double precision; dividing by the extended D could round
        // differently.
        FState2 = seed / static_cast<double>(D);
    }
}

quint8 TZGFScrambler::NextKeyByte()
{
    if (FVersion == 1) {
        FState1 = Power(FState1 + A1);
        FState1 = FState1 - std::trunc(FState1);
        return static_cast<quint8>(static_cast<qint64>(std::trunc(FState1 * static_cast<long double>(M))));
    }
    double x = Power(FState2 + A2);
    x = std::trunc(x * K) / K;
    FState2 = x - std::trunc(x);
    // The state is below 1, so the product stays below 256: 0.5 gives 128.
    return static_cast<quint8>(static_cast<qint64>(std::trunc(FState2 * M)));
}

void TZGFScrambler::ScrambleBuffer(void* buffer, qint64 length)
{
    auto* bytes = static_cast<quint8*>(buffer);
    for (qint64 i = 0; i < length; ++i) {
        bytes[i] ^= NextKeyByte();
    }
}
