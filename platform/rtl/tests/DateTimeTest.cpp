/*
 * Checks the date and time routines against fixed values: day numbers and their decoding, German
 * text output, and parsing. Dates are day counts with the time as the fraction, so a date and a
 * time can simply be added.
 */
#include "platform/rtl/DateTime.h"

#include "platform/rtl/Exceptions.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

TEST(DateTime, DaysCountFrom18991230)
{
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_DOUBLE_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_DOUBLE_EQ(EncodeDate(2000, 1, 1), 36526.0);
    int y = 0, m = 0, d = 0;
    // The fraction 0.75 is 18 hours; the date must ignore it.
    DecodeDate(36526.75, y, m, d);
    EXPECT_EQ(QDate(y, m, d), QDate(2000, 1, 1));
    int h = 0, n = 0, s = 0, ms = 0;
    DecodeTime(36526.75, h, n, s, ms);
    EXPECT_EQ(h, 18);
    EXPECT_EQ(n, 0);
    EXPECT_THROW(EncodeDate(2003, 2, 29), EConvertError);
    EXPECT_EQ(DaysInAMonth(2004, 2), 29);
    // Days count from Sunday as 1.
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 18)), 6);  // a Friday
}

TEST(DateTime, FormatsWithGermanSettings)
{
    const TDateTime value = EncodeDate(2004, 3, 7) + EncodeTime(9, 5, 3, 0);
    EXPECT_EQ(DateToStr(value), QStringLiteral("07.03.2004"));
    EXPECT_EQ(TimeToStr(value), QStringLiteral("09:05:03"));
    EXPECT_EQ(DateTimeToStr(value), QStringLiteral("07.03.2004 09:05:03"));
    // At midnight the time is left out.
    EXPECT_EQ(DateTimeToStr(EncodeDate(2004, 3, 7)), QStringLiteral("07.03.2004"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yymmddhhnnss"), value), QStringLiteral("040307090503"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("d. mmmm yyyy"), value), QStringLiteral("7. März 2004"));
    // The slash stands for the date separator, which is a point here.
    EXPECT_EQ(FormatDateTime(QStringLiteral("dddd, dd/mm"), value), QStringLiteral("Sonntag, 07.03"));
    // "mm" right after an hour means minutes, not the month.
    EXPECT_EQ(FormatDateTime(QStringLiteral("h:mm 'Uhr'"), value), QStringLiteral("9:05 Uhr"));
}

TEST(DateTime, ParsesDatesWithTheTwoDigitYearWindow)
{
    // The window moves with the clock, so expected years are computed: in 2026, "76" must give
    // 1976 and "75" 2075.
    const int year = QDate::currentDate().year();
    TDateTime date = 0;
    ASSERT_TRUE(TryStrToDate(QStringLiteral("7.3.2004"), date));
    EXPECT_DOUBLE_EQ(date, EncodeDate(2004, 3, 7));
    // A two-digit year lies in the window that starts 50 years back.
    const int back = (year - 50) % 100;
    ASSERT_TRUE(TryStrToDate(QStringLiteral("1.1.%1").arg(back, 2, 10, QLatin1Char('0')), date));
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    EXPECT_EQ(y, year - 50);
    // Adding 99 modulo 100 steps one year back without going negative at 00.
    ASSERT_TRUE(TryStrToDate(QStringLiteral("1.1.%1").arg((back + 99) % 100, 2, 10, QLatin1Char('0')), date));
    DecodeDate(date, y, m, d);
    EXPECT_EQ(y, year + 49);
    // Well-formed text with an impossible day must fail too.
    EXPECT_FALSE(TryStrToDate(QStringLiteral("31.2.2004"), date));
    EXPECT_THROW(StrToDate(QStringLiteral("x")), EConvertError);
}

}  // namespace
