/*
 * Checks how dates packed into one integer become German text, singly and as ranges. Parts that
 * are missing or form no calendar date are dropped, from the day upwards.
 */
#include "lib/gui/MyDate.h"

#include <gtest/gtest.h>

namespace {

// The year takes the upper 16 bits, the month the next 8 and the day the lowest 8: March 2004 is
// 0x07D40300. The unsigned cast lets years from 32768 up reach the sign bit.
qint32 packed(int year, int month, int day)
{
    return static_cast<qint32>((static_cast<quint32>(year) << 16) | (month << 8) | day);
}

}  // namespace

TEST(MyDateTest, PackedDateTexts)
{
    const struct {
        int Year, Month, Day;
        bool Short;
        const char* Text;
    } cases[] = {
        {1999, 0, 0, false, "1999"},
        {1999, 13, 0, false, "1999"},
        {1999, 0, 5, false, "1999"},
        {2004, 3, 0, false, "März 2004"},
        {2004, 3, 0, true, "Mär 2004"},
        {2003, 2, 29, false, "Februar 2003"},  // February 2003 has 28 days
        {2004, 2, 29, false, "29.02.2004"},
        {2004, 12, 31, true, "31.12.2004"},
        {2004, 4, 31, true, "Apr 2004"},
        {0, 5, 3, false, "Mai 0"},  // no calendar date in year 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PackedDateToStr(packed(c.Year, c.Month, c.Day), c.Short), QString::fromUtf8(c.Text))
            << c.Year << "-" << c.Month << "-" << c.Day;
    }
    EXPECT_EQ(PackedDateToStr(0, false), QString());
    // The year 40000 makes the packed value negative, so it must be read back as unsigned.
    EXPECT_EQ(PackedDateToStr(packed(40000, 1, 0), true), QStringLiteral("Jan 40000"));
}

TEST(MyDateTest, PackedDateRanges)
{
    const qint32 first = packed(2004, 3, 0);
    EXPECT_EQ(PackedDateRangeToStr(first, first, true), QStringLiteral("Mär 2004"));
    EXPECT_EQ(PackedDateRangeToStr(first, packed(2005, 1, 7), false), QStringLiteral("März 2004-07.01.2005"));
    // An end of 0 leaves the range open, and the dash stays.
    EXPECT_EQ(PackedDateRangeToStr(packed(1999, 0, 0), 0, false), QStringLiteral("1999-"));
}
