#pragma once

// The value encoding of layout files, media-information files and undo
// snapshots: every value starts with a one-byte type tag; integers are little
// endian and written in the shortest form that fits.

#include <QtGlobal>

enum TValueType : quint8 {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,  // 1-byte length, ANSI characters
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,  // 4-byte length, ANSI characters
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,  // 4-byte length in characters, UTF-16
    vaInt64 = 19,
    vaUTF8String = 20,  // 4-byte length, UTF-8 bytes
};

// The 10 bytes of an 80-bit extended float, from and to long double with
// all their bits, so that a value read and written again is byte-identical.
void LongDoubleToExtended(long double value, unsigned char bytes[10]);
long double ExtendedToLongDouble(const unsigned char bytes[10]);
