#include "model/RahmenMuster.h"

#include "lib/gui/ZorCanvas.h"
#include "platform/gdiplus/GPGraphicsPath.h"

#include <QImage>

#include <gtest/gtest.h>

#include <set>

namespace {

using P = TGPPointF;

std::vector<P> Points(const TGPGraphicsPath& path)
{
    std::vector<P> points(path.GetPointCount());
    path.GetPathPoints(points);
    return points;
}

// Pen 2, heights 25 and 25: on the top edge of a band rectangle at the
// origin the outer level is y = 2, the baseline 27, the inner level 52,
// and the box runs from x = 25 to the right edge less 25.
TRMusterInfo Band()
{
    TRMusterInfo band;
    band.Dicke = 2;
    band.HoeheO = 25;
    band.HoeheU = 25;
    return band;
}

TEST(RahmenMusterTest, AnEdgeIsDividedIntoWholeElements)
{
    const struct {
        int E, L;
        bool Dynamisch;
        int N, NewL, R;
    } cases[] = {
        {1050, 100, true, 10, 105, 0},    // stretched: the profile starts right at the box start
        {1050, 100, false, 10, 100, 50},  // a rest of 50, half of it before the first element
        {1002, 100, true, 10, 100, 2},    // a rest of 2 or less stays
        {50, 100, true, 0, 100, 50},      // shorter than one element
        {500, 0, false, 0, 0, 500},       // no element length: no division
        {500, -100, true, 0, -100, 500},  // nor a negative one
        {-30, 100, false, 0, 100, 0},     // a box turned inside out has no elements, no wrapped count
    };
    for (const auto& c : cases) {
        const TMusterTeilung t = MusterTeilung(c.E, c.L, c.Dynamisch);
        EXPECT_EQ(t.N, c.N) << c.E << "/" << c.L;
        EXPECT_EQ(t.L, c.NewL) << c.E << "/" << c.L;
        EXPECT_EQ(t.R, c.R) << c.E << "/" << c.L;
    }
}

TEST(RahmenMusterTest, ATransitionBOutAndBackOnTheTopEdge)
{
    // One element of 100 in a box of 100: A 10, B 20 (shape "B"), C 20, D 20 (shape "B" back), E 30.
    TRMusterInfo band = Band();
    band.ProzentA = 10, band.ProzentB = 20, band.ProzentC = 20, band.ProzentD = 20, band.ProzentE = 30;
    band.ProzentF = band.ProzentG = band.ProzentH = 0;
    band.SteigB = band.SteigD = 1;
    TGPGraphicsPath path;
    BuildMusterKanteH(path, TRect{0, 0, 150, 500}, 0, band);
    const std::vector<P> want{
        {25, 27},    {35, 27},               // run A on the baseline
        {35, 14.5f}, {45, 2},     {55, 2},   // B: (x0, ym), (xm, y1), E
        {75, 2},                             // run C on the outer level
        {85, 2},     {95, 14.5f}, {95, 27},  // D mirrored: (xm, y0), (x1, ym), E
        {125, 27},                           // run E
        {125, 52},   {125, 27},              // F and H of no length: straight to the inner level and back
        {123, 27},                           // the baseline to the pen width before the box end
    };
    EXPECT_EQ(Points(path), want);
}

TEST(RahmenMusterTest, TheTypeChoosesTheLevelsOfBothExcursions)
{
    // The default square profile: A 12, C 25, E 25, G 25 with straight transitions.
    const struct {
        quint8 Typ;
        std::set<float> Levels;
        float First;  // the level of the first excursion
    } cases[] = {
        {0, {2, 27, 52}, 2}, {1, {2, 27, 52}, 52}, {2, {2, 27}, 2}, {3, {27, 52}, 52}, {9, {27}, 27},
    };
    for (const auto& c : cases) {
        TRMusterInfo band = Band();
        band.Typ = c.Typ;
        TGPGraphicsPath path;
        BuildMusterKanteH(path, TRect{0, 0, 1050, 500}, 0, band);
        std::set<float> levels;
        for (const P& p : Points(path)) {
            levels.insert(p.Y);
        }
        EXPECT_EQ(levels, c.Levels) << int(c.Typ);
        // Start, run A, then the first transition.
        EXPECT_EQ(Points(path)[2].Y, c.First) << int(c.Typ);
    }
}

TEST(RahmenMusterTest, AShortEdgeGetsOnlyItsBaselineAndEdgesRunClockwise)
{
    TRMusterInfo band = Band();
    band.Laenge = 200;
    TGPGraphicsPath path;
    BuildMusterKanteH(path, TRect{0, 0, 150, 500}, 0, band);
    EXPECT_EQ(Points(path), (std::vector<P>{{25, 27}, {123, 27}}));

    // The bottom edge right to left, the right edge top to bottom, the left bottom to top.
    const TRect q{0, 0, 150, 150};
    path.Reset();
    BuildMusterKanteH(path, q, 1, band);
    EXPECT_EQ(Points(path), (std::vector<P>{{125, 123}, {27, 123}}));
    path.Reset();
    BuildMusterKanteV(path, q, 0, band);
    EXPECT_EQ(Points(path), (std::vector<P>{{123, 25}, {123, 123}}));
    path.Reset();
    BuildMusterKanteV(path, q, 1, band);
    EXPECT_EQ(Points(path), (std::vector<P>{{27, 125}, {27, 27}}));

    // A whole band starts at the corner of the top and left baselines and is closed.
    BuildMusterBand(path, q, band);
    EXPECT_EQ(Points(path).front(), (P{27, 27}));
    EXPECT_TRUE(path.AllFiguresClosed());
}

TEST(RahmenMusterTest, AStretchedProfileStartsAtTheBoxStart)
{
    TRMusterInfo band = Band();
    band.Dynamisch = true;
    TGPGraphicsPath path;
    BuildMusterKanteH(path, TRect{0, 0, 1100, 500}, 0, band);  // a box of 1050
    const std::vector<P> points = Points(path);
    EXPECT_EQ(points[0], (P{25, 27}));
    EXPECT_EQ(points[1], (P{25 + 105 * 12 / 100, 27}));  // run A of the element stretched to 105
}

TEST(RahmenMusterTest, OscillatingColoursRunForwardsAndBack)
{
    TRMusterInfo band;
    band.Farben = {1, 2, 3, 4};
    EXPECT_EQ(VerlaufFarben(band), (TColors{1, 2, 3, 4, 3, 2}));
    band.Oszillierend = false;
    EXPECT_EQ(VerlaufFarben(band), (TColors{1, 2, 3, 4}));
    band.Oszillierend = true;
    band.Farben = {1, 2};
    EXPECT_EQ(VerlaufFarben(band), (TColors{1, 2}));

    band.Verlauf = true;
    for (std::size_t count : {0u, 1u, 9u}) {
        band.Farben.assign(count, 5);
        EXPECT_FALSE(HatVerlauf(band)) << count;
    }
    band.Farben.assign(8, 5);
    EXPECT_TRUE(HatVerlauf(band));
}

TEST(RahmenMusterTest, ColourStepsOfAGradientBand)
{
    const struct {
        int W, H, Anzahl, Abstand;
        int P, K;
        double S;
        int Oben, Rechts, Unten, Links;
    } cases[] = {
        {1000, 500, 3, 100, 2900, 9, 107.4, 9, 5, 9, 4},    // one step short: the right edge one more
        {1000, 500, 4, 100, 2900, 7, 103.6, 10, 4, 10, 4},  // three colours oscillating
        {1000, 420, 3, 100, 2740, 9, 101.5, 10, 4, 9, 4},   // one step too many: the bottom one fewer
        {950, 500, 2, 100, 2800, 14, 100.0, 9, 5, 9, 5},    // two too many: top and bottom one fewer
    };
    for (const auto& c : cases) {
        const auto v = VerlaufSchritte(c.W, c.H, c.Anzahl, c.Abstand);
        ASSERT_TRUE(v) << c.W << "x" << c.H;
        EXPECT_EQ(v->P, c.P);
        EXPECT_EQ(v->K, c.K);
        EXPECT_NEAR(v->S, c.S, 0.05);
        EXPECT_EQ((std::array{v->Oben, v->Rechts, v->Unten, v->Links}),
                  (std::array{c.Oben, c.Rechts, c.Unten, c.Links}))
            << c.W << "x" << c.H;
    }
    // Not one whole cycle, no step length, no colours: no gradient.
    EXPECT_FALSE(VerlaufSchritte(100, 50, 3, 100));
    EXPECT_FALSE(VerlaufSchritte(1000, 500, 3, 0));
    EXPECT_FALSE(VerlaufSchritte(1000, 500, 3, -10));
    EXPECT_FALSE(VerlaufSchritte(1000, 500, 0, 100));
}

TEST(RahmenMusterTest, ThePreviewDrawsTheTopEdgeProfileOnACanvas)
{
    // 60 x 10 mm at 150 pixels per inch; the band's levels at 3, 5.5 and 8 mm from the top.
    TZorCanvas canvas(1);
    canvas.BeginDraw(600, 100, 150, clWhite);
    TRMusterInfo band;
    band.Farbe = 0x0000FF;
    band.Dicke = 10;
    DrawRahmenMusterPreview(canvas, TRect{0, 10, 600, 90}, band);
    const QImage image = canvas.Bitmap().ToQImage();
    const auto redInRow = [&image](int units) {
        const int y = units * 150 / 254;
        int count = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
        return count;
    };
    EXPECT_GT(redInRow(30), 10);  // the outer level
    EXPECT_GT(redInRow(55), 10);  // the baseline
    EXPECT_GT(redInRow(80), 10);  // the inner level
    EXPECT_EQ(redInRow(5), 0);
    EXPECT_EQ(redInRow(97), 0);
}

TEST(RahmenMusterTest, ThicknessOfAPatternFrame)
{
    TRMusterInfo a;
    a.Dicke = 4, a.Abstand = 50;
    TRMusterInfo b;
    b.Dicke = 2, b.Abstand = 30;
    EXPECT_EQ(MusterRahmenDicke({a, b}), 4 + (50 + 4) + (30 + 2));
    EXPECT_EQ(MusterRahmenDicke({}), 0);
}

}  // namespace
