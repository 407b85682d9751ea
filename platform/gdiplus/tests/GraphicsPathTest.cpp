#include "platform/gdiplus/GPGraphicsPath.h"
#include "platform/gdiplus/GPMatrix.h"
#include "platform/gdiplus/GPRegion.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<quint8> Types(const TGPGraphicsPath& path)
{
    std::vector<quint8> types(path.GetPointCount());
    path.GetPathTypes(types);
    return types;
}

std::vector<TGPPointF> Points(const TGPGraphicsPath& path)
{
    std::vector<TGPPointF> points(path.GetPointCount());
    path.GetPathPoints(points);
    return points;
}

TEST(GraphicsPath, RoundRectIsNinePiecesFromTheBottomMiddle)
{
    TGPGraphicsPath path;
    path.AddRoundRect(TGPRectF{0, 0, 100, 50}, 10, 10);
    const std::vector<TGPPointF> points = Points(path);
    const std::vector<quint8> types = Types(path);
    // A line (2 points); each arc and line then goes on from where the last
    // piece ended: 3 points per arc, 1 per line.
    ASSERT_EQ(points.size(), 2u + 4u * 3 + 4u);
    EXPECT_EQ(types.front(), PathPointTypeStart);
    EXPECT_EQ(points.front(), (TGPPointF{50, 50}));
    EXPECT_EQ(points[1], (TGPPointF{10, 50}));
    EXPECT_EQ(types[2], PathPointTypeBezier);
    EXPECT_EQ(points[4], (TGPPointF{0, 40}));  // the end of the first arc
    EXPECT_EQ(points[5], (TGPPointF{0, 10}));
    EXPECT_EQ(points.back(), (TGPPointF{50, 50}));
    EXPECT_EQ(types.back() & PathPointTypeCloseSubpath, 0);
    TGPRectF bounds;
    path.GetBounds(&bounds);
    EXPECT_NEAR(bounds.Width, 100, 1e-3);
    EXPECT_NEAR(bounds.Height, 50, 1e-3);
    EXPECT_TRUE(path.IsVisible(2, 25));
    EXPECT_FALSE(path.IsVisible(0.5f, 0.5f));  // cut off by the corner arc
}

TEST(GraphicsPath, ZeroRadiiLeaveThePlainRectangle)
{
    TGPGraphicsPath path;
    path.AddRoundRectRect(TRect{0, 0, 40, 20}, 0, 0);
    EXPECT_EQ(path.GetPointCount(), 18);
    EXPECT_TRUE(path.IsVisible(0.5f, 0.5f));
    EXPECT_TRUE(path.IsVisible(39.5f, 19.5f));
    EXPECT_FALSE(path.IsVisible(40.5f, 10));
    TGPRectF bounds;
    path.GetBounds(&bounds);
    EXPECT_EQ(bounds, (TGPRectF{0, 0, 40, 20}));
}

TEST(GraphicsPath, FiguresJoinOrStandAlone)
{
    TGPGraphicsPath path;
    path.AddLine(0, 0, 10, 0);
    path.AddLine(20, 0, 20, 10);  // joined to the open figure by a line
    path.AddRectangle(TGPRectF{30, 30, 10, 10});
    path.AddLine(0, 50, 10, 50);  // after a closed figure: a new one
    const std::vector<quint8> types = Types(path);
    const std::vector<quint8> expected{0, 1, 1, 1, 0, 1, 1, 1 | PathPointTypeCloseSubpath, 0, 1};
    EXPECT_EQ(types, expected);
    EXPECT_FALSE(path.AllFiguresClosed());
    path.CloseAllFigures();
    EXPECT_TRUE(path.AllFiguresClosed());

    TGPGraphicsPath ellipse;
    ellipse.AddEllipseBounds(TRect{0, 0, 20, 10});
    EXPECT_EQ(ellipse.GetPointCount(), 13);
    EXPECT_EQ(Points(ellipse).front(), (TGPPointF{20, 5}));
    TGPMatrix shift;
    shift.Translate(5, 5);
    ellipse.Transform(&shift);
    EXPECT_EQ(Points(ellipse).front(), (TGPPointF{25, 10}));
    ellipse.Flatten();
    EXPECT_GT(ellipse.GetPointCount(), 13);
    EXPECT_TRUE(ellipse.AllFiguresClosed());
}

TEST(GraphicsPath, ArcAnglesAreSeenFromTheCentre)
{
    // On an ellipse twice as wide as high, 45 degrees from the centre meets
    // the point where x = y.
    TGPGraphicsPath path;
    path.AddArc(TGPRectF{-20, -10, 40, 20}, 45, 0.0001f);
    const TGPPointF start = Points(path).front();
    EXPECT_NEAR(start.X, start.Y, 1e-3);
    EXPECT_GT(start.X, 0);
}

TEST(Matrix, OrderAndRotation)
{
    TGPMatrix m;
    m.Translate(10, 0);
    m.Rotate(90, MatrixOrderAppend);  // turned after the shift
    TGPPointF p[1] = {{1, 0}};
    m.TransformPoints(p);
    EXPECT_NEAR(p[0].X, 0, 1e-5);
    EXPECT_NEAR(p[0].Y, 11, 1e-5);  // clockwise on a screen: +x turns to +y

    TGPMatrix n;
    n.Translate(10, 0);
    n.Rotate(90);  // turned before the shift
    TGPPointF q[1] = {{1, 0}};
    n.TransformPoints(q);
    EXPECT_NEAR(q[0].X, 10, 1e-5);
    EXPECT_NEAR(q[0].Y, 1, 1e-5);
    EXPECT_EQ(TGPMatrix(0, 0, 0, 0, 0, 0).Invert(), InvalidParameter);
}

TEST(Region, CombinesAndBounds)
{
    TGPRegion region(TGPRectF{0, 0, 100, 100});
    region.Intersect(TGPRectF{50, 50, 100, 100});
    EXPECT_TRUE(region.IsVisible(60, 60));
    EXPECT_FALSE(region.IsVisible(40, 60));
    TGPGraphicsPath hole;
    hole.AddEllipse(TGPRectF{60, 60, 20, 20});
    region.Exclude(hole);
    EXPECT_FALSE(region.IsVisible(70, 70));
    EXPECT_TRUE(region.IsVisible(55, 55));
    TGPRegion infinite;
    EXPECT_TRUE(infinite.Area().IsInfinite());
    infinite.Intersect(region);
    EXPECT_TRUE(infinite.IsVisible(55, 55));
    TGPRegion empty;
    empty.MakeEmpty();
    EXPECT_TRUE(empty.Area().IsEmpty());
}

}  // namespace
