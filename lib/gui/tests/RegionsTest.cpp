/*
 * Checks point hits in polygon regions and the shared list that gRegions() returns. A TRegion is
 * listed while it lives, and leaves the list when it is freed or when FreeRegions() empties it.
 */
#include "lib/gui/Regions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Compares addresses and does not read through region, so it can be asked about one already freed.
bool Listed(const TRegion* region)
{
    return std::find(gRegions().begin(), gRegions().end(), region) != gRegions().end();
}

TEST(Regions, TriangleHitTests)
{
    const std::array<TPoint, 3> triangle{TPoint{0, 0}, TPoint{10, 0}, TPoint{0, 10}};
    TRegion region(triangle, kWindingFill);
    // The slanted side is x + y = 10: (2, 2) sums to 4 and hits, (9, 9) sums to 18 and misses.
    EXPECT_TRUE(region.ContainsPoint(2, 2));
    EXPECT_FALSE(region.ContainsPoint(9, 9));
    EXPECT_FALSE(ContainsPoint(nullptr, 2, 2));
    EXPECT_TRUE(ContainsPoint(&region, 1, 1));

    // Two points enclose no area, so even (5, 5), which lies on the line, misses.
    const std::array<TPoint, 2> line{TPoint{0, 0}, TPoint{10, 10}};
    TRegion none(line, kAlternateFill);
    EXPECT_FALSE(none.ContainsPoint(5, 5));
}

TEST(Regions, LiveRegionsAreListedUntilFreed)
{
    const std::array<TPoint, 4> square{TPoint{0, 0}, TPoint{4, 0}, TPoint{4, 4}, TPoint{0, 4}};
    auto kept = std::make_unique<TRegion>(square, kAlternateFill);
    auto freed = std::make_unique<TRegion>(square, kAlternateFill);
    // Taken before the reset, after which freed.get() is null.
    const TRegion* gone = freed.get();
    EXPECT_TRUE(Listed(kept.get()));
    freed.reset();
    EXPECT_FALSE(Listed(gone));
    EXPECT_TRUE(Listed(kept.get()));
}

// A region still alive at the module's end gives up its polygon there, and
// its owner frees it afterwards, once.
TEST(Regions, TheModuleEndReleasesTheRegionsItsOwnersStillHold)
{
    const std::array<TPoint, 4> square{TPoint{0, 0}, TPoint{4, 0}, TPoint{4, 4}, TPoint{0, 4}};
    auto held = std::make_unique<TRegion>(square, kAlternateFill);
    ASSERT_TRUE(held->ContainsPoint(2, 2));
    FreeRegions();  // as at the module's end
    EXPECT_TRUE(gRegions().empty());
    EXPECT_FALSE(held->ContainsPoint(2, 2));
    held.reset();
    EXPECT_TRUE(gRegions().empty());

    TRegion later(square, kAlternateFill);  // the list goes on after a release
    EXPECT_TRUE(Listed(&later));
}

}  // namespace
