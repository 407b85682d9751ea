/*
 * Checks the arithmetic behind printer pages without needing a printer: paper size and margins
 * from device values, paper classes, unit factors, mapping extents and font heights. Device values
 * go in as plain numbers, and the results are compared with values that can be worked out by hand.
 */
#include "lib/widgets/PrinterGeometry.h"

#include <gtest/gtest.h>

TEST(PrinterGeometry, A4At600DpiInPortraitAndLandscape)
{
    // An A4 printer at 600 dpi with 100-pixel strips (50 at the bottom).
    const TDeviceInfo portrait{600, 600, 4960, 7016, 4760, 6866, 100, 100};
    const TPaperGeometry p = ComputePaperGeometry(portrait, false, 90);
    // 4960 pixels at 600 dpi are 4960 * 254 / 600 = 2099.7 tenths of a millimetre, rounded to
    // 2100.
    EXPECT_EQ(p.PaperWidth, 2100);
    EXPECT_EQ(p.PaperHeight, 2970);
    EXPECT_EQ(p.DinClass, 2);
    EXPECT_EQ(p.NonPrintableLeft, 100);
    EXPECT_EQ(p.NonPrintableTop, 100);
    EXPECT_EQ(p.NonPrintableRight, 100);
    // The far strips are what is left over: 7016 - 100 - 6866 = 50 at the bottom and 4960 - 100 -
    // 4760 = 100 on the right.
    EXPECT_EQ(p.NonPrintableBottom, 50);

    const TDeviceInfo landscape{600, 600, 7016, 4960, 6866, 4760, 50, 100};
    const TPaperGeometry l = ComputePaperGeometry(landscape, true, 90);
    EXPECT_EQ(l.PaperWidth, 2970);
    EXPECT_EQ(l.PaperHeight, 2100);
    EXPECT_EQ(l.DinClass, 2);
    EXPECT_EQ(l.NonPrintableLeft, 50);
    EXPECT_EQ(l.NonPrintableTop, 100);
    EXPECT_EQ(l.NonPrintableRight, 100);
    EXPECT_EQ(l.NonPrintableBottom, 100);

    // Turned by 270 degrees the offset Y counts at the bottom.
    const TDeviceInfo turned{600, 600, 7016, 4960, 6866, 4760, 50, 30};
    const TPaperGeometry t = ComputePaperGeometry(turned, true, 270);
    EXPECT_EQ(t.NonPrintableLeft, 50);
    EXPECT_EQ(t.NonPrintableBottom, 30);
    // This is 170. Only the vertical strips change places; left and right are computed as before.
    EXPECT_EQ(t.NonPrintableTop, 4960 - 30 - 4760);
    EXPECT_EQ(t.NonPrintableRight, 7016 - 50 - 6866);
}

TEST(PrinterGeometry, DinClassByLongSide)
{
    // A length matches when it is less than 50 from the nominal long side: around 2100 the values
    // 2051 and 2149 still count, 2050 and 2150 do not. Lengths that match nothing give 0.
    const struct {
        int length;
        int dinClass;
    } cases[] = {{2050, 0}, {2051, 1}, {2149, 1}, {2150, 0},  {2921, 2},  {2970, 2},  {3019, 2}, {3020, 0},
                 {4200, 3}, {5940, 4}, {8410, 5}, {11841, 6}, {11939, 6}, {11940, 0}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(DinClassOf(c.length), c.dinClass) << c.length;
}

TEST(PrinterGeometry, DinPaperTolerance)
{
    EXPECT_EQ(MatchDinPaper(2105, 2968), 2);
    EXPECT_EQ(MatchDinPaper(2120, 2970), 0);  // a difference of 20 is not below 20
    // Differences of 19 and 11 are both within the tolerance.
    EXPECT_EQ(MatchDinPaper(2119, 2981), 2);
    EXPECT_EQ(MatchDinPaper(1480, 2100), 1);
    EXPECT_EQ(MatchDinPaper(8410, 11890), 6);
    EXPECT_EQ(MatchDinPaper(2970, 2100), 0);  // compared width first, as given
}

TEST(PrinterGeometry, UnitFactorsAndMappingExtents)
{
    // The factor is the number of units in an inch, with 1 for pixels and for unknown values such
    // as 7.
    EXPECT_EQ(UnitFactorOf(puPixels), 1);
    EXPECT_EQ(UnitFactorOf(puThousandthsInch), 1000);
    EXPECT_EQ(UnitFactorOf(puTenthsMM), 254);
    EXPECT_EQ(UnitFactorOf(puHundredthsMM), 2540);
    EXPECT_EQ(UnitFactorOf(7), 1);

    // The extents keep the ratio of units to pixels: 2540 to 6000 is 254 to 600, both times ten.
    EXPECT_EQ(MappingExtents(puTenthsMM, 254, 600, 600), (TMappingExtents{2540, 2540, 6000, 6000}));
    EXPECT_EQ(MappingExtents(puHundredthsMM, 2540, 1200, 1200),
              (TMappingExtents{25400, 25400, 12000, 12000}));
    // Ten times 4800 would be 48000. Both extents of the direction are halved, to 12700 and 24000,
    // so the ratio stays the same.
    EXPECT_EQ(MappingExtents(puHundredthsMM, 2540, 4800, 4800),
              (TMappingExtents{12700, 12700, 24000, 24000}));
    // Each direction is halved on its own.
    EXPECT_EQ(MappingExtents(puHundredthsMM, 2540, 1200, 4800),
              (TMappingExtents{25400, 12700, 12000, 24000}));
    EXPECT_EQ(MappingExtents(puPixels, 1, 600, 600), (TMappingExtents{100, 100, 100, 100}));
}

TEST(PrinterGeometry, FontHeightOfPointsTruncatesTowardZero)
{
    EXPECT_EQ(FontHeightOfPoints(10, 254), -35);
    // 10 * 2540 / 72 is 352.8, and the fraction is dropped instead of rounding to 353.
    EXPECT_EQ(FontHeightOfPoints(10, 2540), -352);
    EXPECT_EQ(FontHeightOfPoints(12, 1000), -166);
    // Truncation works the same for both signs: 35.3 becomes 35 here, as it became -35 above.
    EXPECT_EQ(FontHeightOfPoints(-10, 254), 35);
}
