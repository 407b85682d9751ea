/*
 * Compares ZeitText, which formats a number of seconds, with a table of expected texts, and checks
 * which format ZeitFormatOhneFrames puts in place of one that ends in a frames part.
 */
#include "media/ZeitFormat.h"

#include <gtest/gtest.h>

TEST(ZeitFormatTest, ZeitText)
{
    // Format 2 rounds to the nearest minute: 89 seconds give 1, 90 give 2. Stellen is a minimum
    // width, so 12345 stays whole at width 4. Negative times count as 0.
    const struct {
        int Wert;
        int Format;
        int Stellen;
        const char* Text;
    } cases[] = {
        {1234, 0, 0, "1234"},
        {7, 0, 4, "0007"},
        {12345, 1, 4, "12345"},
        {6330, 1, 0, "6330"},
        {6300, 2, 0, "105"},
        {89, 2, 0, "1"},
        {90, 2, 0, "2"},
        {29, 2, 0, "0"},
        {89, 2, 3, "001"},
        {6330, 3, 0, "105:30"},
        {307, 3, 0, "05:07"},
        {-5, 3, 0, "00:00"},
        {6330, 4, 0, "1:45:30"},
        {42330, 5, 0, "11:45:30"},
        {6330, 5, 0, "01:45:30"},
        {6330, 6, 0, "1:45"},
        {6330, 7, 0, "01:45"},
        {120, 8, 4, "0120.??"},
        {6330, 9, 0, "105:30.??"},
        {6330, 10, 0, "1:45:30.??"},
        {42330, 11, 0, "11:45:30.??"},
        {-5, 1, 2, "00"},
        {6330, 3, 9, "105:30"},  // Stellen only for formats 0, 1, 2 and 8
        // Beyond 65,535 minutes the hours simply grow.
        {3932160, 4, 0, "1092:16:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZeitText(c.Wert, static_cast<TZeitFormat>(c.Format), c.Stellen),
                  QString::fromLatin1(c.Text))
            << c.Wert << " format " << c.Format;
    }
    // Adding 30 for rounding in 32 bits would overflow here. The remainder is 7 seconds, so the
    // result is rounded down.
    EXPECT_EQ(ZeitText(2147483647, zfMinuten, 0), QStringLiteral("35791394"));
}

TEST(ZeitFormatTest, ZeitFormatOhneFrames)
{
    // The index is the format code; only 8 to 11 change, to 1, 3, 4 and 5.
    const int expected[12] = {0, 1, 2, 3, 4, 5, 6, 7, 1, 3, 4, 5};
    for (int code = 0; code < 12; ++code) {
        EXPECT_EQ(ZeitFormatOhneFrames(static_cast<TZeitFormat>(code)), expected[code]) << code;
    }
}
