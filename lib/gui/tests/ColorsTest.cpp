/*
 * Checks the colour helpers against fixed expected values: the German name table, the lookup from
 * a colour to its name, blending, splitting into channels, and conversion to and from hue,
 * saturation and value. Colours are packed with red in the lowest byte, so 0xFF0000 is blue. The
 * name table is a global that the first two tests share; one fills it explicitly, the other
 * empties it so that the lookup has to build it again.
 */
#include "lib/gui/Colors.h"
#include "platform/vcl/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

TEST(Colors, TheNamedColourTable)
{
    InitColorNames();
    // Stops the test on a wrong size, because the fixed indexes below would otherwise read past
    // the end.
    ASSERT_EQ(gColorNames.size(), 144u);
    EXPECT_EQ(gColorNames.front().Name, QStringLiteral("Schwarz"));
    EXPECT_EQ(gColorNames[15].Name, QStringLiteral("Gespenter-Weiß"));
    EXPECT_EQ(gColorNames[15].Color, RGB(248, 248, 255));
    EXPECT_EQ(gColorNames[66].Name, QStringLiteral("Burlywood"));
    EXPECT_EQ(gColorNames[66].Color, RGB(222, 216, 135));
    EXPECT_EQ(gColorNames[127].Name, QStringLiteral("Inidigo"));
    EXPECT_EQ(gColorNames.back().Name, QStringLiteral("Mittleres Violettrot"));
    EXPECT_EQ(gColorNames.back().Color, RGB(199, 21, 133));
}

TEST(Colors, Names)
{
    gColorNames.clear();  // built on first use
    EXPECT_EQ(ColorToName(0xFF0000), QStringLiteral("Blau"));
    EXPECT_EQ(ColorToName(0), QStringLiteral("Schwarz"));
    EXPECT_EQ(ColorToName(0x00FEFEFE), QStringLiteral("<Ohne Namen>"));
    EXPECT_EQ(ColorToName(clNone), QStringLiteral("(keine)"));
    EXPECT_EQ(ColorToName(clDefault), QStringLiteral("Automatisch"));
    // The first of two names of one value.
    EXPECT_EQ(ColorToName(RGB(0, 255, 255)), QStringLiteral("Cyan"));
    QPalette palette = QGuiApplication::palette();
    const QPalette saved = palette;
    // clWindow is a system colour, resolved here through the palette's Base role before its name
    // is looked up.
    palette.setColor(QPalette::Active, QPalette::Base, Qt::white);
    QGuiApplication::setPalette(palette);
    EXPECT_EQ(ColorToName(clWindow), QStringLiteral("Weiß"));
    // The palette is global to the application, so it is put back for the tests that follow.
    QGuiApplication::setPalette(saved);
}

TEST(Colors, LuminanceValueAndParts)
{
    EXPECT_EQ(ColorLuminance(clWhite), 255);
    // Green weighs about 0.59 in the luminance: 0.59 * 255 gives 150.
    EXPECT_EQ(ColorLuminance(clLime), 150);
    EXPECT_EQ(ColorValue(RGB(10, 200, 30)), 200);
    quint8 r = 0;
    quint8 g = 0;
    quint8 b = 0;
    SplitColor(0x00123456, r, g, b);
    EXPECT_EQ(r, 0x56);
    EXPECT_EQ(g, 0x34);
    EXPECT_EQ(b, 0x12);
    EXPECT_EQ(ComposeColor(0x56, 0x34, 0x12), 0x00123456);
}

TEST(Colors, BlendsInSinglePrecisionSteps)
{
    // Half of 255 is 127.5, and the fraction is dropped.
    EXPECT_EQ(BlendColor(clBlack, clWhite, 50), RGB(127, 127, 127));
    EXPECT_EQ(BlendColor(clRed, clBlue, 0), clRed);
    EXPECT_EQ(BlendColor(clRed, clBlue, 100), clBlue);
    EXPECT_EQ(BlendColor(RGB(0, 100, 200), RGB(100, 0, 200), 25), RGB(25, 75, 200));
}

TEST(Colors, HueSaturationValue)
{
    int h = -1;
    int s = -1;
    int v = -1;
    RGBToHSV(255, 0, 0, h, s, v);
    EXPECT_EQ((std::array{h, s, v}), (std::array{0, 255, 255}));
    RGBToHSV(0, 0, 255, h, s, v);
    // Hue runs over 0..255 instead of degrees: 240 * 255 / 360 = 170.
    EXPECT_EQ(h, 170);
    RGBToHSV(90, 90, 90, h, s, v);
    EXPECT_EQ((std::array{h, s, v}), (std::array{0, 0, 90}));
    quint8 r = 0;
    quint8 g = 0;
    quint8 b = 0;
    HSVToRGB(85, 255, 255, r, g, b);
    EXPECT_EQ((std::array{r, g, b}), (std::array<quint8, 3>{0, 255, 0}));
    // The top of the hue range meets its start, so 255 gives the same red as 0.
    HSVToRGB(255, 255, 255, r, g, b);
    EXPECT_EQ((std::array{r, g, b}), (std::array<quint8, 3>{255, 0, 0}));
    EXPECT_EQ(HSVToColor(0, 0, 77), RGB(77, 77, 77));
}

}  // namespace
