/*
 * Scrambles bytes by XOR with a key stream that is derived from the first four characters of the
 * text. Both directions seed a TPopupScrambler the same way and draw one key byte for each data
 * byte, so the same XOR undoes itself. Escaping is applied after the XOR when writing and removed
 * before it when reading.
 */
#include "helpctl/PopupScrambler.h"

#include "platform/rtl/CodePage.h"
#include "platform/stream/MemoryStream.h"

#include <cmath>

namespace {

constexpr int kSeedLength = 4;

bool needsEscape(quint8 byte)
{
    return byte < 0x20 || byte == static_cast<quint8>(TPopupScrambler::Escape) || byte == 0x7F;
}

// The text must be longer than the seed; both callers check this first.
QByteArray descramble(const QByteArray& text)
{
    TPopupScrambler scrambler;
    scrambler.SeedScrambler(text.left(kSeedLength));
    QByteArray bytes;
    bytes.reserve(text.size() - kSeedLength);
    for (qsizetype i = kSeedLength; i < text.size(); ++i) {
        auto byte = static_cast<quint8>(text.at(i));
        // An escaped pair costs one key byte, not two. An escape character at the very end has no
        // partner and is taken as an ordinary byte.
        if (byte == static_cast<quint8>(TPopupScrambler::Escape) && i + 1 < text.size()) {
            byte = static_cast<quint8>(static_cast<quint8>(text.at(++i)) - TPopupScrambler::EscapeOffset);
        }
        bytes.append(static_cast<char>(byte ^ scrambler.NextScrambleByte()));
    }
    return bytes;
}

}  // namespace

void TPopupScrambler::SeedScrambler(const QByteArray& seed)
{
    double value = 0;
    double weight = 1;
    for (int i = 0; i < kSeedLength; ++i) {
        value += static_cast<quint8>(seed.at(i)) * weight;
        weight *= 256;
    }
    // Gives a state from 0 up to but not including 1: the bytes 0, 0, 0, 128 give 0.5.
    FState = value / 4294967296.0;
}

quint8 TPopupScrambler::NextScrambleByte()
{
    double x = std::pow(B, FState) + A;
    // Cutting to nine decimals is part of the format, and reader and writer must do it alike. From
    // state 0.5, x is 10.426073466, the new state 0.426073466 and the key byte 109.
    x = std::trunc(x * K) / K;
    FState = x - std::trunc(x);
    return static_cast<quint8>(static_cast<int>(std::trunc(FState * 256)));
}

std::unique_ptr<TMemoryStream> DescrambleToStream(const QByteArray& text)
{
    if (text.size() <= kSeedLength) {
        return nullptr;
    }
    return std::make_unique<TMemoryStream>(descramble(text));
}

QString DescrambleText(const QByteArray& text)
{
    return text.size() <= kSeedLength ? QString() : AnsiToUnicode(descramble(text));
}

QByteArray ScrambleData(const QByteArray& data, const QByteArray& seed)
{
    // A short seed is filled up with Z, so AB becomes ABZZ; SeedScrambler reads four bytes without
    // checking the length.
    const QByteArray head = seed.left(kSeedLength).leftJustified(kSeedLength, 'Z');
    TPopupScrambler scrambler;
    scrambler.SeedScrambler(head);
    QByteArray text = head;
    for (const char c : data) {
        const auto byte = static_cast<quint8>(static_cast<quint8>(c) ^ scrambler.NextScrambleByte());
        if (needsEscape(byte)) {
            text.append(TPopupScrambler::Escape);
            // For example 0x05 is written as 0x7E 0x45, and 0x7E as 0x7E 0xBE.
            text.append(static_cast<char>(byte + TPopupScrambler::EscapeOffset));
        } else {
            text.append(static_cast<char>(byte));
        }
    }
    return text;
}
