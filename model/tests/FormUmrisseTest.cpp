// The outlines of the shapes as point lists.

#include "model/FormUmrisse.h"
#include "platform/gdiplus/GPGraphicsPath.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

void PrintTo(const TPoint& p, std::ostream* os)
{
    *os << "(" << p.X << ", " << p.Y << ")";
}

namespace {

struct OutlineCase {
    const char* Name;
    std::function<TPunkte()> Outline;
    TPunkte Expected;
};

TFormMasse Fest(int rundung)
{
    TFormMasse masse;
    masse.KrRelativ = false;
    masse.Rundung = rundung;
    return masse;
}

TEST(FormUmrisse, OutlinesAsPointLists)
{
    const OutlineCase cases[] = {
        // A rounding beyond half the width puts top and bottom edges into the middle.
        {"octagon beyond half the width",
         [] {
             return AchteckPunkte(TRect{0, 0, 400, 1000}, 300);
         },
         {{200, 0}, {200, 0}, {400, 300}, {400, 700}, {200, 1000}, {200, 1000}, {0, 700}, {0, 300}}},
        // ... and beyond half the height too: a rhombus.
        {"octagon beyond half of both sides",
         [] {
             return AchteckPunkte(TRect{0, 0, 400, 200}, 300);
         },
         {{200, 0}, {200, 0}, {400, 100}, {400, 100}, {200, 200}, {200, 200}, {0, 100}, {0, 100}}},
        // 30 mm fixed on a 40 mm wide field falls back to 45 % of 40 mm.
        {"square cross, fixed indentation falling back",
         [] {
             const TRect r{0, 0, 400, 600};
             return KreuzPunkte(r, KreuzEinzug(r, Fest(300)));
         },
         {{180, 0},
          {220, 0},
          {220, 180},
          {400, 180},
          {400, 420},
          {220, 420},
          {220, 600},
          {180, 600},
          {180, 420},
          {0, 420},
          {0, 180},
          {180, 180}}},
        // The first corner straight up, the figure through every second corner.
        {"pentagram",
         [] {
             return SternFiguren(TRect{-500, -500, 500, 500}, 5, 0).at(0);
         },
         {{0, -500}, {-294, 405}, {476, -155}, {-476, -155}, {294, 405}}},
        {"trapezoid at 100 percent is the rectangle",
         [] {
             return TrapezPunkte(TRect{0, 0, 400, 200}, 100, 0);
         },
         {{0, 200}, {0, 0}, {400, 0}, {400, 200}}},
        {"trapezoid at 0 percent is a triangle with its apex in the middle of the top",
         [] {
             return TrapezPunkte(TRect{0, 0, 400, 200}, 0, 0);
         },
         {{0, 200}, {200, 0}, {200, 0}, {400, 200}}},
        // Turned 90: the parallel sides are the left and right edges, the base the height.
        {"parallelogram turned 90",
         [] {
             return ParallelogrammPunkte(TRect{0, 0, 400, 200}, 25, 90);
         },
         {{0, 0}, {400, 150}, {400, 200}, {0, 50}}},
        {"diagonal stripe in the bottom right corner",
         [] {
             return DiagonalStreifen(TRect{-1000, -500, 1000, 500}, 3, 33).Punkte;
         },
         {{1000, -500}, {1000, -170}, {-670, 500}, {-1000, 500}}},
        {"no corners",
         [] {
             return EckPunkte(TRect{0, 0, 400, 400}, 0, 0);
         },
         {}},
        {"a negative corner count",
         [] {
             return SternPolygonPunkte(TRect{0, 0, 400, 400}, -3, 0, 50);
         },
         {}},
    };
    for (const OutlineCase& c : cases) {
        EXPECT_EQ(c.Outline(), c.Expected) << c.Name;
    }
}

TEST(FormUmrisse, CrossIndentation)
{
    const TRect r{0, 0, 400, 600};
    TFormMasse relativ;
    relativ.Prozent = 25;
    EXPECT_EQ(KreuzEinzug(r, relativ), 100);    // 25 % of the shorter side
    EXPECT_EQ(KreuzEinzug(r, Fest(150)), 150);  // fits twice into 400
    EXPECT_EQ(KreuzEinzug(r, Fest(300)), 180);
}

TEST(FormUmrisse, StarPolygonInnerPointsAndEvenStars)
{
    // 5 corners, sharpness 50: sin(54 degrees) / 2 = 0.4045 of the radius.
    EXPECT_NEAR(SternInnenRadius(1.0, 5, 50), 0.4045, 0.0001);
    EXPECT_NEAR(SternInnenRadius(1.0, 5, 0), 0.8090, 0.0001);  // on the sides of the pentagon
    const TPunkte punkte = SternPolygonPunkte(TRect{-500, -500, 500, 500}, 5, 0, 50);
    ASSERT_EQ(punkte.size(), 10u);
    EXPECT_EQ(punkte[0], (TPoint{0, -500}));
    for (std::size_t i = 1; i < punkte.size(); i += 2) {
        EXPECT_NEAR(std::hypot(punkte[i].X, punkte[i].Y), 202.25, 1.0) << i;
    }
    // Between the first two outer corners, at 126 degrees.
    EXPECT_EQ(punkte[1], (TPoint{-119, -164}));

    // An even count: one figure through the even, one through the odd corners.
    const std::vector<TPunkte> sechs = SternFiguren(TRect{-500, -500, 500, 500}, 6, 0);
    ASSERT_EQ(sechs.size(), 2u);
    EXPECT_EQ(sechs[0].size(), 3u);
    EXPECT_EQ(sechs[0][0], (TPoint{0, -500}));
    EXPECT_EQ(sechs[1][0], (TPoint{-433, -250}));
}

TEST(FormUmrisse, DiagonalStripeTextBox)
{
    // H 1000, W 2000, stripe 33 %: s = 330, the box sqrt(2) (W - s) long and s / sqrt(2) high.
    struct {
        quint8 Pos;
        int Winkel;
    } const positions[] = {{0, 450}, {1, 3150}, {2, 3150}, {3, 450}};
    for (const auto& p : positions) {
        const TStreifen s = DiagonalStreifen(TRect{-1000, -500, 1000, 500}, p.Pos, 33);
        EXPECT_EQ(s.TextRect.Right - s.TextRect.Left, 2362) << int(p.Pos);
        EXPECT_EQ(s.TextRect.Bottom - s.TextRect.Top, 233) << int(p.Pos);
        EXPECT_EQ(s.Winkel, p.Winkel) << int(p.Pos);
    }
    // Centred on the auxiliary rectangle: (L + 165, T + 165) .. (R, B) for the bottom right
    // corner, (L, T) .. (R - 165, B - 165) for the top left.
    EXPECT_EQ(DiagonalStreifen(TRect{-1000, -500, 1000, 500}, 3, 33).TextRect,
              (TRect{-1099, -35, 1263, 198}));
    EXPECT_EQ(DiagonalStreifen(TRect{-1000, -500, 1000, 500}, 0, 33).TextRect,
              (TRect{-1263, -199, 1099, 34}));
}

TEST(FormUmrisse, PlateBevels)
{
    const TTafel t = TafelSeiten(TRect{0, 0, 400, 200}, 50);
    EXPECT_EQ(t.Innen, (TRect{50, 50, 350, 150}));
    EXPECT_EQ(t.Links, (std::array<TPoint, 4>{{{0, 0}, {50, 50}, {50, 150}, {0, 200}}}));
    EXPECT_EQ(t.Oben, (std::array<TPoint, 4>{{{0, 0}, {400, 0}, {350, 50}, {50, 50}}}));
    EXPECT_EQ(t.Rechts, (std::array<TPoint, 4>{{{400, 0}, {400, 200}, {350, 150}, {350, 50}}}));
    EXPECT_EQ(t.Unten, (std::array<TPoint, 4>{{{400, 200}, {0, 200}, {50, 150}, {350, 150}}}));
}

TEST(FormUmrisse, PathsOfEveryKind)
{
    const TRect r{-300, -200, 300, 200};
    TFormMasse masse;
    masse.RahmenDicke = 10;
    for (int kind = 0; kind < FormArtCount; ++kind) {
        TGPGraphicsPath path;
        const bool plate = kind == faTafelErhoeht || kind == faTafelVertieft;
        EXPECT_EQ(AddFormUmriss(path, kind, r, masse), !plate) << kind;
        EXPECT_EQ(path.GetPointCount() == 0, plate) << kind;
    }
    TGPGraphicsPath none;
    EXPECT_FALSE(AddFormUmriss(none, FormArtCount, r, masse));
    masse.Ecken = 0;
    for (const int kind : {faPolygon, faStern, faSternPolygon}) {
        EXPECT_FALSE(AddFormUmriss(none, kind, r, masse)) << kind;
    }
    EXPECT_EQ(none.GetPointCount(), 0);

    // The concave cross starts on the left side at the inner top and ends half
    // a pen below it, so that its outline has no gap.
    masse.Ecken = 5;
    TGPGraphicsPath kreuz;
    ASSERT_TRUE(AddFormUmriss(kreuz, faKreuzKonvex, r, masse));
    std::vector<TGPPointF> points(kreuz.GetPointCount());
    kreuz.GetPathPoints(points);
    EXPECT_EQ(points.front(), (TGPPointF{-300, -100}));  // c = 25 % of 400
    EXPECT_EQ(points.back(), (TGPPointF{-300, -95}));
}

}  // namespace
