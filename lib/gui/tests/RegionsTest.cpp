#include "lib/gui/Regions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

bool Listed(const TRegion* region)
{
    return std::find(gRegions().begin(), gRegions().end(), region) != gRegions().end();
}

TEST(Regions, TriangleHitTests)
{
    const std::array<TPoint, 3> triangle{TPoint{0, 0}, TPoint{10, 0}, TPoint{0, 10}};
    TRegion region(triangle, kWindingFill);
    EXPECT_TRUE(region.ContainsPoint(2, 2));
    EXPECT_FALSE(region.ContainsPoint(9, 9));
    EXPECT_FALSE(ContainsPoint(nullptr, 2, 2));
    EXPECT_TRUE(ContainsPoint(&region, 1, 1));

    const std::array<TPoint, 2> line{TPoint{0, 0}, TPoint{10, 10}};
    TRegion none(line, kAlternateFill);
    EXPECT_FALSE(none.ContainsPoint(5, 5));
}

TEST(Regions, LiveRegionsAreListedUntilFreed)
{
    const std::array<TPoint, 4> square{TPoint{0, 0}, TPoint{4, 0}, TPoint{4, 4}, TPoint{0, 4}};
    auto* kept = new TRegion(square, kAlternateFill);
    auto* freed = new TRegion(square, kAlternateFill);
    EXPECT_TRUE(Listed(kept));
    delete freed;
    EXPECT_FALSE(Listed(freed));
    EXPECT_TRUE(Listed(kept));
    FreeRegions();  // as at the module's end
    EXPECT_TRUE(gRegions().empty());
}

}  // namespace
