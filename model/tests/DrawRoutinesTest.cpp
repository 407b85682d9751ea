/*
 * Checks geometry helpers for drawing with fixed numbers: fitting a rectangle by aspect ratio,
 * mapping an angle to a quarter turn, and building the corner points of segment shapes. The tests
 * share no state. Corner order is compared too, so the same outline begun at another point would
 * fail.
 */
#include "model/DrawRoutines.h"

#include <gtest/gtest.h>

namespace {

TEST(DrawRoutinesTest, FitAspectRect)
{
    // The second rectangle gives only the ratio: 200 by 100 in a width of 100 becomes 50 high,
    // with 25 left above and below.
    EXPECT_EQ(FitAspectRect(TRect{0, 0, 100, 100}, TRect{0, 0, 200, 100}), (TRect{0, 25, 100, 75}));
    EXPECT_EQ(FitAspectRect(TRect{10, 10, 110, 110}, TRect{0, 0, 100, 200}), (TRect{35, 10, 85, 110}));
    // An empty source has no ratio and an empty target no room; both give the target back
    // unchanged.
    EXPECT_EQ(FitAspectRect(TRect{0, 0, 100, 100}, TRect{}), (TRect{0, 0, 100, 100}));
    EXPECT_EQ(FitAspectRect(TRect{0, 0, 100, 0}, TRect{0, 0, 20, 10}), (TRect{0, 0, 100, 0}));
}

TEST(DrawRoutinesTest, GetAngleQuarter)
{
    // Angles are not wrapped: -181 gives 0, although the same direction written as 179 falls in
    // quarter 2.
    const std::pair<int, int> cases[] = {{0, 0},    {45, 0},   {46, 1},   {135, 1}, {136, 2}, {225, 2},
                                         {226, 3},  {315, 3},  {316, 0},  {-45, 0}, {-46, 3}, {-135, 3},
                                         {-136, 2}, {-180, 2}, {-181, 0}, {360, 0}};
    for (const auto& [angle, quarter] : cases) {
        EXPECT_EQ(GetAngleQuarter(angle), quarter) << angle;
    }
}

TEST(DrawRoutinesTest, SegmentShapes)
{
    const TRect r{0, 0, 40, 20};
    EXPECT_EQ(SegmentPolygon(TSegmentShape::Diamond, r),
              (std::vector<TPoint>{{20, 0}, {40, 10}, {20, 20}, {0, 10}}));
    EXPECT_EQ(SegmentPolygon(TSegmentShape::HexagonFlat, r),
              (std::vector<TPoint>{{0, 10}, {10, 0}, {30, 0}, {40, 10}, {30, 20}, {10, 20}}));
    // Narrower than high: the slopes meet in the middle.
    EXPECT_EQ(SegmentPolygon(TSegmentShape::HexagonFlat, TRect{0, 0, 10, 40}),
              (std::vector<TPoint>{{0, 20}, {5, 0}, {5, 0}, {10, 20}, {5, 40}, {5, 40}}));
    EXPECT_EQ(SegmentPolygon(TSegmentShape::HexagonPointed, TRect{0, 0, 20, 40}),
              (std::vector<TPoint>{{10, 0}, {20, 10}, {20, 30}, {10, 40}, {0, 30}, {0, 10}}));
    // The slant equals the height, here 20, and pushes the top edge past the rectangle's right
    // side at 40.
    EXPECT_EQ(SegmentPolygon(TSegmentShape::SlantRight, r),
              (std::vector<TPoint>{{20, 0}, {60, 0}, {40, 20}, {0, 20}}));
    EXPECT_EQ(SegmentPolygon(TSegmentShape::SlantLeft, r),
              (std::vector<TPoint>{{0, 0}, {40, 0}, {60, 20}, {20, 20}}));
    EXPECT_EQ(SegmentPolygon(TSegmentShape::SlantDown, r),
              (std::vector<TPoint>{{0, 0}, {40, 40}, {40, 60}, {0, 20}}));
    EXPECT_EQ(SegmentPolygon(TSegmentShape::SlantUp, r),
              (std::vector<TPoint>{{0, 40}, {40, 0}, {40, 20}, {0, 60}}));
}

}  // namespace
