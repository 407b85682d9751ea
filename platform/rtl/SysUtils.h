#pragma once

// Number and text conversions of the runtime, with the fixed German settings.

#include <QString>

#include <cstdint>

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// Rounds to the nearest integer, halves to the even neighbour. Values beyond
// the 64-bit range give its nearest end, NaN gives 0.
std::int64_t Round(double value);
// Cuts toward zero. (Integer division and remainder of C++, / and %, already
// cut toward zero as the runtime's div and mod do.)
std::int64_t Trunc(double value);

QString IntToStr(std::int64_t value);
// Upper-case hexadecimal with at least Digits digits; negative 32-bit values
// as their two's complement.
QString IntToHex(std::int64_t value, int digits);

// Decimal (or "$"/"0x" hexadecimal) integer text, blanks around allowed.
// StrToInt raises EConvertError "'%s' ist kein gültiger Integerwert".
int StrToInt(const QString& text);
int StrToIntDef(const QString& text, int defaultValue);
std::int64_t StrToInt64(const QString& text);
std::int64_t StrToInt64Def(const QString& text, std::int64_t defaultValue);
bool TryStrToInt(const QString& text, int& value);
bool TryStrToInt64(const QString& text, std::int64_t& value);

// Float text with the decimal comma; raises EConvertError
// "'%s' ist kein gültiger Gleitkommawert".
double StrToFloat(const QString& text);
double StrToFloatDef(const QString& text, double defaultValue);
bool TryStrToFloat(const QString& text, double& value);

// General format with 15 significant digits ("0,1", "1E20").
QString FloatToStr(double value);
// Precision: significant digits (general, exponent) or, with Digits, the
// decimals (fixed, number, currency) or the least exponent digits.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);

// Blanks and control characters (up to U+0020) removed at the ends.
QString Trim(const QString& text);
QString TrimLeft(const QString& text);
QString TrimRight(const QString& text);
// Only the ASCII letters change case, as the runtime's plain routines do.
QString UpperCase(const QString& text);
QString LowerCase(const QString& text);
// Case-insensitive comparison of the ASCII letters: <0, 0, >0.
int CompareText(const QString& a, const QString& b);
bool SameText(const QString& a, const QString& b);
// Case-sensitive comparison by the user locale's (German) collation, as the
// runtime's AnsiStrComp: lower case before upper case of the same letter,
// umlauts with their base letters. <0, 0, >0.
int AnsiStrComp(const QString& a, const QString& b);
