/*
 * Pins the built-in table of case formats and checks that a fresh media context starts out with
 * it.
 */
#include "media/HuellenArt.h"
#include "media/MediaContext.h"

#include <gtest/gtest.h>

namespace {

TEST(HuellenArt, DefaultsAreTheEightBuiltInFormats)
{
    const QString undefiniert = QStringLiteral("<undefiniert>");
    const THuellenArt expected[] = {
        {true, QStringLiteral("VHS-Papphülle"), 2320, 1880, 260},
        {true, QStringLiteral("VHS-Plastikbox"), 2560, 1980, 300},
        {true, QStringLiteral("VHS-Buchhülle"), 2820, 2100, 300},
        {true, QStringLiteral("Mini-DV"), 1080, 650, 120},
        {false, undefiniert, 2560, 1980, 300},
        {false, undefiniert, 2560, 1980, 300},
        {true, QStringLiteral("DVD-Einleger"), 2700, 1840, 100},
        {false, undefiniert, 2820, 2100, 300},
    };
    // The table counts its formats from 1, the expected array from 0.
    for (int n = 1; n <= HuellenArtMax; ++n) {
        EXPECT_EQ(gHuellenArtDefaults[n], expected[n - 1]) << "format " << n;
    }
    // Counts the defined formats and not the highest one in use: 5, 6 and 8 are undefined, while 7
    // is defined.
    EXPECT_EQ(CountHuellenArten(gHuellenArtDefaults), 5);
}

TEST(HuellenArt, TheShellStartsWithTheDefaults)
{
    ResetMediaContext();
    EXPECT_EQ(MediaContext().Shell.gHuellenArten, gHuellenArtDefaults);
    EXPECT_EQ(MediaContext().Shell.gHuellenArtCount, 5);
    EXPECT_EQ(MediaContext().Shell.gHuellenArten[7].Name, QStringLiteral("DVD-Einleger"));
}

}  // namespace
