#include "model/RahmenLinien.h"

#include "platform/gdiplus/GPGraphicsPath.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using P = TGPPointF;

std::vector<P> Points(const TGPGraphicsPath& path)
{
    std::vector<P> points(path.GetPointCount());
    path.GetPathPoints(points);
    return points;
}

bool Has(const std::vector<P>& points, const P& p)
{
    return std::any_of(points.begin(), points.end(), [&](const P& q) {
        return std::abs(q.X - p.X) < 0.01f && std::abs(q.Y - p.Y) < 0.01f;
    });
}

TEST(RahmenLinienTest, EntryAndExitPointsOfTheCorners)
{
    const TRect r{0, 0, 1000, 500};
    const struct {
        TRahmenEcke Ecke;
        P In, Out;
    } clockwise[] = {
        {reObenLinks, {0, 20}, {20, 0}},
        {reObenRechts, {980, 0}, {1000, 20}},
        {reUntenRechts, {1000, 480}, {980, 500}},
        {reUntenLinks, {20, 500}, {0, 480}},
    };
    for (const auto& c : clockwise) {
        const TEckPunkte cw = EckPunkte(r, 20, c.Ecke, true);
        EXPECT_EQ(cw.In, c.In) << c.Ecke;
        EXPECT_EQ(cw.Out, c.Out) << c.Ecke;
        const TEckPunkte ccw = EckPunkte(r, 20, c.Ecke, false);
        EXPECT_EQ(ccw.In, c.Out) << c.Ecke;
        EXPECT_EQ(ccw.Out, c.In) << c.Ecke;
    }
}

TEST(RahmenLinienTest, OutlinesOfTheStraightCornerStyles)
{
    const TRect r{0, 0, 1000, 500};
    TGPGraphicsPath path;
    const struct {
        int Ecken;
        std::vector<P> Points;
    } cases[] = {
        {0, {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}},
        // Bevel: walk A from the top edge, each corner a straight line.
        {1, {{20, 0}, {980, 0}, {1000, 20}, {1000, 480}, {980, 500}, {20, 500}, {0, 480}, {0, 20}}},
        // Notch: through the inner corner of each square.
        {3,
         {{20, 0},
          {980, 0},
          {980, 20},
          {1000, 20},
          {1000, 480},
          {980, 480},
          {980, 500},
          {20, 500},
          {20, 480},
          {0, 480},
          {0, 20},
          {20, 20}}},
        // Double step.
        {6, {{20, 0},    {980, 0},   {980, 10},  {990, 10},  {990, 20}, {1000, 20}, {1000, 480},
             {990, 480}, {990, 490}, {980, 490}, {980, 500}, {20, 500}, {20, 490},  {10, 490},
             {10, 480},  {0, 480},   {0, 20},    {10, 20},   {10, 10},  {20, 10}}},
        {11,
         {{0, 0},
          {0, 20},
          {1000, 20},
          {1000, 0},
          {980, 0},
          {980, 500},
          {1000, 500},
          {1000, 480},
          {0, 480},
          {0, 500},
          {20, 500},
          {20, 0},
          {0, 0}}},
    };
    for (const auto& c : cases) {
        BuildLinienPath(path, r, c.Ecken, 20);
        std::vector<P> got = Points(path);
        // A closing point back at the start is the figure's closing, not a point of its own.
        if (got.size() > c.Points.size() && got.back() == got.front() && c.Ecken != 11) {
            got.pop_back();
        }
        EXPECT_EQ(got, c.Points) << c.Ecken;
        EXPECT_TRUE(path.AllFiguresClosed()) << c.Ecken;
    }
    BuildLinienPath(path, r, 17, 20);
    EXPECT_EQ(path.GetPointCount(), 0);
}

TEST(RahmenLinienTest, TheLoopsOfStyle10StartAtTheirAnglesAndTurnThreeQuarters)
{
    // Corner squares of 100: each loop's circle has its centre 50 in from both edges.
    const TRect r{0, 0, 1000, 500};
    TGPGraphicsPath path;
    BuildLinienPath(path, r, 10, 100);
    const std::vector<P> points = Points(path);
    // Start angles 270, 0, 90, 180 put each loop's start on the square's side away from the edge before.
    for (const P& start : {P{50, 0}, P{1000, 50}, P{950, 500}, P{0, 450}}) {
        EXPECT_TRUE(Has(points, start)) << start.X << "," << start.Y;
    }
    // After 270 degrees each loop ends on the next side of its square.
    for (const P& end : {P{0, 50}, P{950, 0}, P{1000, 450}, P{50, 500}}) {
        EXPECT_TRUE(Has(points, end)) << end.X << "," << end.Y;
    }
    // The quarter facing the rectangle's corner is left open.
    EXPECT_FALSE(path.IsVisible(10, 10));
    EXPECT_TRUE(path.IsVisible(500, 250));
}

TEST(RahmenLinienTest, Style12DrawsWholeCirclesButClipsToHollowQuarters)
{
    const TRect q{0, 0, 1000, 500};
    const TKreisEcken figuren = KreisEcken(q, 100);
    EXPECT_EQ(figuren.Linien[0], (std::array<P, 2>{P{100, 50}, P{900, 50}}));
    EXPECT_EQ(figuren.Linien[1], (std::array<P, 2>{P{950, 100}, P{950, 400}}));
    EXPECT_EQ(figuren.Linien[2], (std::array<P, 2>{P{900, 450}, P{100, 450}}));
    EXPECT_EQ(figuren.Linien[3], (std::array<P, 2>{P{50, 400}, P{50, 100}}));
    EXPECT_EQ(figuren.Kreise[0], (TGPRectF{0, 0, 100, 100}));
    EXPECT_EQ(figuren.Kreise[1], (TGPRectF{900, 0, 100, 100}));
    EXPECT_EQ(figuren.Kreise[2], (TGPRectF{900, 400, 100, 100}));
    EXPECT_EQ(figuren.Kreise[3], (TGPRectF{0, 400, 100, 100}));

    TGPGraphicsPath clip;
    BuildClipPath(clip, q, 12, 100);
    // Edges half a corner in; at each corner a hollow quarter about the square's centre facing inwards.
    EXPECT_TRUE(clip.IsVisible(500, 250));
    EXPECT_TRUE(clip.IsVisible(55, 250));
    EXPECT_FALSE(clip.IsVisible(45, 250));
    const P centres[] = {{50, 50}, {950, 50}, {950, 450}, {50, 450}};
    const P inward[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        const P& m = centres[i];
        EXPECT_FALSE(clip.IsVisible(m.X + 20 * inward[i].X, m.Y + 20 * inward[i].Y)) << i;
        EXPECT_TRUE(clip.IsVisible(m.X + 60 * inward[i].X, m.Y + 60 * inward[i].Y)) << i;
    }
}

TEST(RahmenLinienTest, ClipOutlinesOfTheCrossedAndLoopedStyles)
{
    const TRect q{0, 0, 1000, 500};
    const struct {
        int Ecken;
        int Inset;  // the rectangle the background keeps
    } cases[] = {{11, 100}, {13, 100}, {14, 50}};
    for (const auto& c : cases) {
        TGPGraphicsPath clip;
        BuildClipPath(clip, q, c.Ecken, 100);
        TGPRectF bounds;
        clip.GetBounds(&bounds);
        EXPECT_EQ(bounds,
                  (TGPRectF{float(c.Inset), float(c.Inset), 1000.0f - 2 * c.Inset, 500.0f - 2 * c.Inset}))
            << c.Ecken;
    }
    // Style 14: an odd corner size halves truncated.
    TGPGraphicsPath clip;
    BuildClipPath(clip, q, 14, 101);
    TGPRectF bounds;
    clip.GetBounds(&bounds);
    EXPECT_EQ(bounds.X, 50);
}

TEST(RahmenLinienTest, AnOversizedCornerBuildsTheInvertedInnerRectangle)
{
    // Corner 80 on a 100 square: the inner rectangle runs from 80 back to 20.
    TGPGraphicsPath path;
    BuildLinienPath(path, TRect{0, 0, 100, 100}, 1, 80);
    const std::vector<P> points = Points(path);
    ASSERT_GE(points.size(), 8u);
    EXPECT_EQ(points[0], (P{80, 0}));
    EXPECT_EQ(points[1], (P{20, 0}));
    EXPECT_EQ(points[2], (P{100, 80}));
    EXPECT_EQ(points[3], (P{100, 20}));
}

TEST(RahmenLinienTest, RoundedCornersRunTheShortWayRound)
{
    // Style 4: quarter circles of radius s about the rectangle's corners, hollowing them.
    const TRect q{0, 0, 1000, 500};
    TGPGraphicsPath path;
    BuildLinienPath(path, q, 4, 100);
    EXPECT_FALSE(path.IsVisible(50, 50));  // within the radius of the corner
    EXPECT_TRUE(path.IsVisible(80, 80));   // beyond it
    EXPECT_TRUE(path.IsVisible(920, 420));
    EXPECT_FALSE(path.IsVisible(960, 460));
    // Style 5: two quarter circles bulging towards the corner: the corner's own point stays out,
    // the square's centre lies on the outline's way.
    BuildLinienPath(path, q, 5, 100);
    EXPECT_TRUE(Has(Points(path), P{50, 50}));
    EXPECT_FALSE(path.IsVisible(3, 3));
    EXPECT_TRUE(path.IsVisible(30, 80));
    // Style 7: the quarters bulge towards the inner corner instead.
    BuildLinienPath(path, q, 7, 100);
    EXPECT_TRUE(Has(Points(path), P{50, 50}));
    EXPECT_FALSE(path.IsVisible(20, 60));
}

}  // namespace
