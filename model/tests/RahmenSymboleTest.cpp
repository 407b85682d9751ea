#include "model/RahmenSymbole.h"

#include <gtest/gtest.h>

namespace {

TEST(RahmenSymboleTest, SymbolsAlongAnEdgeAndTheirGaps)
{
    EXPECT_EQ(ZeichenAnzahl(100, 20, 5), 4);
    EXPECT_EQ(ZeichenAnzahl(100.4, 19.6, 5), 4);  // on whole units
    EXPECT_EQ(ZeichenAnzahl(10, 20, 5), 0);       // shorter than one symbol: the edge stays empty
    EXPECT_EQ(ZeichenAnzahl(100, 0, 0), 0);       // no extent and no spacing: none, no division by zero
    EXPECT_EQ(GrafikAnzahl(99, 20, 5), 4);
    EXPECT_EQ(GrafikAnzahl(94.9, 20, 5), 3);
    EXPECT_EQ(GrafikAnzahl(100, 0, 0), 0);
    EXPECT_DOUBLE_EQ(SymbolLuecke(100, 20, 4, 5, false), 20.0 / 3);
    EXPECT_DOUBLE_EQ(SymbolLuecke(100, 20, 4, 5, true), 5);
    EXPECT_DOUBLE_EQ(SymbolLuecke(100, 20, 1, 5, false), 5);
}

TEST(RahmenSymboleTest, SizeVariationsAlongAnEdge)
{
    using V = std::vector<double>;
    const double s = 1.0 / 6;  // the step of 50 % over three pairs
    const struct {
        quint8 Variation;
        int N;
        bool Zeile, Rueckwaerts;
        V Want;
    } cases[] = {
        {rsvGleich, 3, true, false, {1, 1, 1}},
        {rsvIKleiner, 7, true, false, {1, 1 - s, 1 - 2 * s, 0.5, 1 - 2 * s, 1 - s, 1}},
        {rsvIGroesser, 7, false, false, {0.5, 0.5 + s, 0.5 + 2 * s, 1, 0.5 + 2 * s, 0.5 + s, 0.5}},
        {rsvIKleiner, 4, true, false, {1, 0.75, 0.75, 1}},
        {rsvWKleiner, 4, true, false, {1, 0.875, 0.75, 0.625}},
        {rsvWKleiner, 4, true, true, {0.625, 0.75, 0.875, 1}},  // the bottom row from the right
        {rsvWGroesser, 4, false, false, {0.5, 0.625, 0.75, 0.875}},
        {rsvKleiner, 4, true, false, {1, 0.875, 0.75, 0.625}},
        {rsvKleiner, 4, false, false, {0.5, 0.625, 0.75, 0.875}},  // the columns the other way
        {rsvGroesser, 4, true, false, {0.5, 0.625, 0.75, 0.875}},
        {rsvGroesser, 4, false, true, {0.625, 0.75, 0.875, 1}},  // the left column from the bottom
        {rsvIKleiner, 1, true, false, {1}},
        {rsvWKleiner, 0, true, false, {}},
    };
    for (const auto& c : cases) {
        const V got = SymbolFaktoren(c.N, c.Variation, 50, c.Zeile, c.Rueckwaerts);
        ASSERT_EQ(got.size(), c.Want.size()) << int(c.Variation);
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i], c.Want[i], 1e-9) << int(c.Variation) << " slot " << i;
        }
    }
}

TEST(RahmenSymboleTest, RowsSpanTheEdgeAndColumnsLeaveTheCornersToThem)
{
    TSymbolEinstellung e;
    e.Abstand = 0;
    e.Drehen = false;
    const TSymbolLayout layout = ZeichenLayout(TRect{0, 0, 1000, 500}, 100, 100, e);
    // Ten on each row, five slots on each column of which the three between the corners are drawn.
    ASSERT_EQ(layout.Plaetze.size(), 10u + 10u + 3u + 3u);
    EXPECT_EQ(layout.Plaetze[9].Slot, (TGPRectF{900, 0, 100, 100}));
    EXPECT_EQ(layout.Plaetze[10].Slot, (TGPRectF{0, 400, 100, 100}));
    EXPECT_EQ(layout.Plaetze[20].Slot, (TGPRectF{900, 100, 100, 100}));
    EXPECT_EQ(layout.Plaetze[21].Slot, (TGPRectF{0, 100, 100, 100}));
    EXPECT_EQ(layout.Innen, (TRect{100, 100, 900, 400}));
    for (const TSymbolPlatz& p : layout.Plaetze) {
        EXPECT_EQ(p.Winkel, 0);
    }

    // One symbol sits at the start of its row.
    const TSymbolLayout one = ZeichenLayout(TRect{0, 0, 150, 500}, 100, 100, e);
    EXPECT_EQ(one.Plaetze[0].Slot.X, 0);
    // A symbol of no extent with no spacing leaves every edge empty.
    EXPECT_TRUE(ZeichenLayout(TRect{0, 0, 1000, 500}, 0, 0, e).Plaetze.empty());
}

TEST(RahmenSymboleTest, KeepingTheSpacingShrinksTheFrameToWholeSymbols)
{
    TSymbolEinstellung e;
    e.Abstand = 10;
    e.AbstandFest = true;
    e.Drehen = false;
    const TSymbolLayout layout = ZeichenLayout(TRect{0, 0, 1000, 500}, 100, 100, e);
    // Nine across (980 of 1000), four down (430 of 500), shrunk symmetrically.
    EXPECT_EQ(layout.Rahmen, (TRect{10, 35, 990, 465}));
    EXPECT_EQ(layout.Plaetze.front().Slot, (TGPRectF{10, 35, 100, 100}));
    EXPECT_EQ(layout.Plaetze[8].Slot, (TGPRectF{890, 35, 100, 100}));
    EXPECT_EQ(layout.Innen, (TRect{120, 145, 880, 355}));
}

TEST(RahmenSymboleTest, TurnedCharactersOnTheOtherEdges)
{
    // A character 100 wide and 60 high: the columns hold it turned, their range grown by 40 at each end.
    TSymbolEinstellung e;
    e.Abstand = 0;
    const TSymbolLayout layout = ZeichenLayout(TRect{0, 0, 1000, 500}, 100, 60, e);
    const std::size_t rows = 20;
    ASSERT_EQ(layout.Plaetze.size(), rows + 2 * 3);
    EXPECT_EQ(layout.Plaetze[0].Winkel, 0);
    EXPECT_EQ(layout.Plaetze[10].Winkel, 180);
    EXPECT_EQ(layout.Plaetze[rows].Winkel, 90);
    EXPECT_EQ(layout.Plaetze[rows + 1].Winkel, 270);
    // Five slots of 100 over 580 with gaps of 20, the first at -40.
    EXPECT_EQ(layout.Plaetze[rows].Slot, (TGPRectF{940, 80, 60, 100}));
    EXPECT_EQ(layout.Plaetze[rows + 1].Slot, (TGPRectF{0, 80, 60, 100}));
    EXPECT_EQ(layout.Plaetze[rows + 4].Slot.Y, 320);
    EXPECT_EQ(layout.Innen, (TRect{60, 60, 940, 440}));
}

TEST(RahmenSymboleTest, GraphicsAreMirroredAndTheColumnsUseTheVerticalGraphic)
{
    TSymbolEinstellung e;
    e.Abstand = 0;
    const TSymbolLayout layout = GrafikLayout(TRect{0, 0, 1000, 500}, 100, 50, 40, 80, e);
    // Rows of ten, each top slot followed by its bottom slot; six column slots of 80 with gaps of 4.
    ASSERT_EQ(layout.Plaetze.size(), 20u + 2 * 4);
    EXPECT_FALSE(layout.Plaetze[0].SpiegelnV);
    EXPECT_TRUE(layout.Plaetze[1].SpiegelnV);
    EXPECT_EQ(layout.Plaetze[1].Slot, (TGPRectF{0, 450, 100, 50}));
    EXPECT_EQ(layout.Plaetze[20].Slot, (TGPRectF{960, 84, 40, 80}));
    EXPECT_TRUE(layout.Plaetze[20].SpiegelnH);
    EXPECT_FALSE(layout.Plaetze[21].SpiegelnH);
    EXPECT_EQ(layout.Innen, (TRect{40, 50, 960, 450}));

    e.Drehen = false;
    const TSymbolLayout plain = GrafikLayout(TRect{0, 0, 1000, 500}, 100, 50, 100, 50, e);
    for (const TSymbolPlatz& p : plain.Plaetze) {
        EXPECT_FALSE(p.SpiegelnH || p.SpiegelnV);
        EXPECT_EQ(p.Slot.Width, 100);
        EXPECT_EQ(p.Slot.Height, 50);
    }
}

}  // namespace
