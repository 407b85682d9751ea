#pragma once

// The scrambling of the popup file ("html/Popups.txt") and of the HTML texts
// handed to the top panel's Show. The file is a text: four seed characters,
// then one character a scrambled byte, or the escape character and the byte
// raised by the escape offset (for the bytes a text must not hold).
//
// The constants are ours; popup files written with other constants cannot be
// read:
//   seeding:   state := (c1 + c2 * 256 + c3 * 256^2 + c4 * 256^3) / 2^32
//              (c1..c4 the codes of the first four characters)
//   generator: x := B^state + A; x := trunc(x * K) / K; state := frac(x)
//   key byte:  trunc(state * 256)
// with B = 97, A = 0.5772156649015329 (Euler's constant), K = 10^9, all in
// double precision. Escape: the character 0x7E, offset 0x40; bytes below 0x20,
// 0x7E itself and 0x7F are written escaped.

#include <QByteArray>
#include <QString>

#include <memory>

class TMemoryStream;

class TPopupScrambler {
public:
    static constexpr double B = 97.0;
    static constexpr double A = 0.5772156649015329;
    static constexpr double K = 1e9;
    static constexpr char Escape = 0x7E;
    static constexpr int EscapeOffset = 0x40;

    void SeedScrambler(const QByteArray& seed);  // the first four bytes
    quint8 NextScrambleByte();

private:
    double FState = 0;
};

// The descrambled bytes of a scrambled text; null for a text of 4
// characters or fewer. The stream stands at its start.
std::unique_ptr<TMemoryStream> DescrambleToStream(const QByteArray& text);
// The same as a text (the bytes as characters of the ANSI code page); empty
// for a text of 4 characters or fewer.
QString DescrambleText(const QByteArray& text);
// The scrambled text of Data with the four seed characters Seed.
QByteArray ScrambleData(const QByteArray& data, const QByteArray& seed);
