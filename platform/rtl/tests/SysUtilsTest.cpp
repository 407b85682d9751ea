/*
 * Pins down the number and text helpers of SysUtils: rounding, integer and float conversion,
 * trimming, case and collation. The rounding and integer parsing checks run through tables of
 * input and expected value and print the failing input. Float texts use a comma for the decimals
 * in both directions.
 */
#include "platform/rtl/SysUtils.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(SysUtils, RoundHalvesToEven)
{
    // Only exact ties go to the even neighbour: 2.5 gives 2 while 2.5001 gives 3. A double holds
    // the last value, 1e12 + 0.5, exactly, so it is a true tie too.
    const struct {
        double value;
        std::int64_t expected;
    } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, 0},  {-1.5, -2},
                 {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {1e12 + 0.5, 1000000000000}};
    for (const auto& c : cases) {
        EXPECT_EQ(Round(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(Trunc(-2.9), -2);
    EXPECT_EQ(-7 / 2, -3);  // C++ division cuts toward zero like div
    EXPECT_EQ(-7 % 2, -1);  // and the remainder keeps the dividend's sign like mod
}

TEST(SysUtils, RoundOfValuesBeyondTheRangeIsDefined)
{
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    // Values out of range saturate and NaN gives 0. 9223372036854775808.0 is 2^63, one above the
    // largest int64, so it ends at kMax; -2^63 is exactly kMin; the last row is the largest double
    // below 2^63 and must come through unchanged.
    const struct {
        double value;
        std::int64_t expected;
    } cases[] = {{std::numeric_limits<double>::quiet_NaN(), 0},
                 {std::numeric_limits<double>::infinity(), kMax},
                 {-std::numeric_limits<double>::infinity(), kMin},
                 {1e30, kMax},
                 {-1e30, kMin},
                 {9223372036854775808.0, kMax},
                 {-9223372036854775808.0, kMin},
                 {9223372036854774784.0, 9223372036854774784}};
    for (const auto& c : cases) {
        EXPECT_EQ(Round(c.value), c.expected) << c.value;
    }
}

TEST(SysUtils, IntegerTexts)
{
    EXPECT_EQ(IntToStr(-123), QStringLiteral("-123"));
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::min()), QStringLiteral("-9223372036854775808"));
    EXPECT_EQ(IntToHex(0xF101, 4), QStringLiteral("F101"));
    // The second argument is a minimum width: 10 is the single digit A, filled up with zeros to
    // four.
    EXPECT_EQ(IntToHex(10, 4), QStringLiteral("000A"));

    // Leading blanks are accepted and a trailing one is not; both "$" and "0x" mark hexadecimal.
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"12", true, 12},
                 {"  -12", true, -12},
                 {"+7", true, 7},
                 {"$FF", true, 255},
                 {"0x10", true, 16},
                 {"2147483647", true, 2147483647},
                 {"-2147483648", true, std::numeric_limits<int>::min()},
                 {"2147483648", false, 0},
                 {"12 ", false, 0},
                 {"", false, 0},
                 {"-", false, 0},
                 {"1,5", false, 0},
                 {"abc", false, 0}};
    for (const auto& c : cases) {
        int value = 0;
        EXPECT_EQ(TryStrToInt(QString::fromUtf8(c.text), value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
        // -99 is no expected value in the table, so the default cannot be mistaken for a parsed
        // number.
        EXPECT_EQ(StrToIntDef(QString::fromUtf8(c.text), -99), c.ok ? c.value : -99) << c.text;
    }
    EXPECT_THROW(StrToInt(QStringLiteral("x")), EConvertError);
}

TEST(SysUtils, FloatTextsUseTheDecimalComma)
{
    EXPECT_EQ(FloatToStr(0.1), QStringLiteral("0,1"));
    EXPECT_EQ(FloatToStr(1.0 / 3.0), QStringLiteral("0,333333333333333"));
    EXPECT_EQ(FloatToStr(-2.5), QStringLiteral("-2,5"));
    EXPECT_EQ(FloatToStr(100.0), QStringLiteral("100"));
    // The written-out form ends between this value and the next one: 0.0001 is shown in full,
    // 0.00001 gets an exponent.
    EXPECT_EQ(FloatToStr(0.0001), QStringLiteral("0,0001"));
    EXPECT_EQ(FloatToStr(0.00001), QStringLiteral("1E-5"));
    EXPECT_EQ(FloatToStr(1e20), QStringLiteral("1E20"));
    EXPECT_EQ(FloatToStr(0.0), QStringLiteral("0"));

    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("1,5")), 1.5);
    // Blanks on both sides are accepted here, unlike the trailing blank in the integer table.
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral(" -2,5E3 ")), -2500.0);
    EXPECT_DOUBLE_EQ(StrToFloatDef(QStringLiteral("1.5"), -1.0), -1.0);  // the point is no decimal separator
    EXPECT_THROW(StrToFloat(QStringLiteral("")), EConvertError);
}

TEST(SysUtils, TextHelpers)
{
    EXPECT_EQ(Trim(QStringLiteral("\t a b \r\n")), QStringLiteral("a b"));
    // The ä stays lower case while the ASCII letters change.
    EXPECT_EQ(UpperCase(QStringLiteral("abcä")), QStringLiteral("ABCä"));
    EXPECT_TRUE(SameText(QStringLiteral("Status"), QStringLiteral("STATUS")));
    // By character code 'B' (66) would come before 'a' (97); the expected order shows that case is
    // ignored.
    EXPECT_LT(CompareText(QStringLiteral("a"), QStringLiteral("B")), 0);
}

TEST(SysUtils, AnsiStrCompCollatesGerman)
{
    // Letters before case, lower case first, umlauts beside their base letters.
    EXPECT_LT(AnsiStrComp(QStringLiteral("a"), QStringLiteral("B")), 0);
    EXPECT_LT(AnsiStrComp(QStringLiteral("a"), QStringLiteral("A")), 0);
    EXPECT_LT(AnsiStrComp(QStringLiteral("Äpfel"), QStringLiteral("Birnen")), 0);
    EXPECT_GT(AnsiStrComp(QStringLiteral("B"), QStringLiteral("A")), 0);
    EXPECT_EQ(AnsiStrComp(QStringLiteral("Kass"), QStringLiteral("Kass")), 0);
    EXPECT_EQ(AnsiStrComp(QString(), QString()), 0);
}

}  // namespace
