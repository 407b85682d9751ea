/*
 * Checks table layout in two ways. The first test runs MesseTabelle on tables whose content sizes
 * come from a stub, so the expected widths, heights and rectangle can be worked out by hand. The
 * fixture tests then paint a real field onto a picture at one pixel per unit and probe colours
 * just inside and just outside the expected edges. Both rest on the same arithmetic: an empty row
 * is 32 high and the untouched column 200 wide.
 */
#include "ModelFixture.h"
#include "RenderSurface.h"
#include "TestPictures.h"

#include "model/FeldTabelle.h"
#include "model/TabellenLayout.h"

#include <functional>
#include <map>

namespace {

// Contents of fixed sizes: every head text HeadText high, column c's content
// Width[c] wide (default 0) and Need[r] high in row r (default 0).
class Messung : public TTabellenMessung {
public:
    float HeadText = 20;
    std::map<int, float> Width;
    std::map<int, float> Need;
    int Measured = 0;

    float KopfTextHoehe(int) override { return HeadText; }
    float InhaltBreite(int spalte, int) override { return Width.contains(spalte) ? Width[spalte] : 0.0f; }
    // Raises entries and never lowers them, so a height already in hoehen survives a smaller need.
    // The column number is ignored, which gives every column the same content heights; hoehen must
    // hold at least zeilen entries.
    void InhaltHoehen(int, std::vector<float>& hoehen, float, int zeilen) override
    {
        ++Measured;
        for (int r = 0; r < zeilen; ++r) {
            if (Need.contains(r)) {
                hoehen[r] = std::max(hoehen[r], Need[r]);
            }
        }
    }
};

// A table without outer lines, gaps or head, in a room of 300 x 200.
void Plain(TFeldTabelle& t)
{
    // Without outer lines the table rectangle can start exactly at the room's edge; cases that
    // test lines turn them on again after this call.
    t.LinieHA.An = t.LinieVA.An = false;
    t.SpaltenAbst = 0;
    t.KopfAnzeigen = false;
    t.FesterInhalt = true;
    t.SetZeilenAnz(1);
}

// Adds columns until index exists, so cases can name columns without creating them first. Index 0
// reuses the column a new table already has.
TTabSpalte& Spalte(TFeldTabelle& t, int index, quint8 art, int value)
{
    while (t.GetSpaltenCount() <= index) {
        t.AddColumn();
    }
    TTabSpalte& s = *t.GetSpalte(index);
    // The value lands in the field that belongs to the width kind; for baAuto it goes to
    // BreiteFest.
    s.BreiteArt = art;
    (art == baRelativ ? s.BreiteRelativ : s.BreiteFest) = value;
    return s;
}

// One layout rule: Setup changes a fresh table and the stub, the other members are the expected
// results. T is given as X, Y, width and height in the coordinates of the room.
struct Case {
    const char* Name;
    std::function<void(TFeldTabelle&, Messung&)> Setup;
    std::vector<float> Breiten;
    std::vector<float> Hoehen;
    float KopfHoehe;
    TGPRectF T;
};

TEST(TabellenLayoutTest, WidthsHeightsAndPlaceFollowTheRules)
{
    const TGPRectF room{1000, 500, 300, 200};
    const Case cases[] = {
        {"relative 30 and 0 share a rest of 100: 30 and the remaining 70",
         [](TFeldTabelle& t, Messung&) {
             // The fixed column leaves 300 - 200 = 100. Of that, 30 percent is 30, and the column
             // with share 0 takes the remaining 70.
             Plain(t);
             Spalte(t, 0, baFest, 200);
             Spalte(t, 1, baRelativ, 30);
             Spalte(t, 2, baRelativ, 0);
         },
         {200, 30, 70},
         {32},
         0,
         {1000, 500, 300, 32}},
        {"relative 80 and 70 share the rest 80:70",
         [](TFeldTabelle& t, Messung&) {
             Plain(t);
             // The shares add up to 150, more than the whole, so they act as weights: 300 * 80 /
             // 150 = 160 and 300 * 70 / 150 = 140.
             Spalte(t, 0, baRelativ, 80);
             Spalte(t, 1, baRelativ, 70);
         },
         {160, 140},
         {32},
         0,
         {1000, 500, 300, 32}},
        {"relative columns get nothing when the fixed ones fill the room",
         [](TFeldTabelle& t, Messung&) {
             Plain(t);
             Spalte(t, 0, baFest, 300);
             Spalte(t, 1, baRelativ, 50);
         },
         {300, 0},
         {32},
         0,
         {1000, 500, 300, 32}},
        {"an automatic column is its content and the text distances, centred",
         [](TFeldTabelle& t, Messung& m) {
             Plain(t);
             Spalte(t, 0, baAuto, 0);
             // 50 of content plus 4 on both sides makes 58; centring leaves (300 - 58) / 2 = 121
             // to the left.
             t.TextAbstH = 4;
             m.Width[0] = 50;
         },
         {58},
         {32},
         0,
         {1000 + 121, 500, 58, 32}},
        {"automatic rows: an empty row is the minimum 30 and twice the distance 1",
         [](TFeldTabelle& t, Messung& m) {
             Plain(t);
             t.SetZeilenAnz(3);
             // 40 plus twice the distance 1 gives 42. The 250 of the next row would give 252 but
             // comes out as 200, the height of the room, and the table's own height also stops at
             // 200 although the rows add up to more.
             m.Need[1] = 40;
             m.Need[2] = 250;
         },
         {200},
         {32, 42, 200},
         0,
         {1050, 500, 200, 200}},
        {"fixed rows take the fixed height whatever their content",
         [](TFeldTabelle& t, Messung& m) {
             Plain(t);
             t.SetZeilenAnz(2);
             t.ZeilenHoeheAuto = false;
             t.ZeilenHoeheFest = 45;
             // The gap lies between rows, not after the last one: 45 + 5 + 45 = 95.
             t.ZeilenAbst = 5;
             m.Need[0] = 100;
         },
         {200},
         {45, 45},
         0,
         {1050, 500, 200, 95}},
        {"the head row: its text, the distances and one row gap",
         [](TFeldTabelle& t, Messung&) {
             Plain(t);
             // The head is 20 + 2 * 1 = 22 high. With a row gap of 10 and one row of 32 the table
             // is 64 high, and the bottom alignment puts it at 500 + 200 - 64 = 636.
             t.KopfAnzeigen = true;
             t.VertAusr = 2;
         },
         {200},
         {32},
         22,
         {1050, 500 + 200 - 64, 200, 64}},
        {"a shadow offset of 30 widens and heightens the table by 3",
         [](TFeldTabelle& t, Messung&) {
             Plain(t);
             // The shadow counts towards the size that is aligned: 200 + 3 wide, 32 + 3 high, so
             // centring vertically leaves (200 - 35) / 2 = 82.5 above. The column and row sizes
             // themselves stay unchanged.
             t.Schatten = true;
             t.HorzAusr = 0;
             t.VertAusr = 1;
         },
         {200},
         {32},
         0,
         {1000, 500 + (200 - 35) / 2.0f, 203, 35}},
        {"a 5 units thick outer line on a top-aligned table lies in the 5 units above the first row",
         [](TFeldTabelle& t, Messung&) {
             Plain(t);
             t.LinieHA.An = true;
             // T leaves the outer line out: it moves down by the 5 units but keeps the row's
             // height of 32.
             t.LinieHA.Dicke = 5;
         },
         {200},
         {32},
         0,
         {1050, 505, 200, 32}},
        {"a table wider than the field keeps the field's width and ignores its alignment",
         [](TFeldTabelle& t, Messung&) {
             Plain(t);
             t.LinieVA.An = true;
             // The two lines take 2 units on either side, leaving 300 - 4 = 296 from 1002 on. The
             // columns keep their 500 in Breiten; just the rectangle is cut.
             t.LinieVA.Dicke = 2;
             t.HorzAusr = 2;
             Spalte(t, 0, baFest, 250);
             Spalte(t, 1, baFest, 250);
         },
         {250, 250},
         {32},
         0,
         {1002, 500, 296, 32}},
        {"no rows and the head row hidden: no height at all",
         [](TFeldTabelle& t, Messung&) {
             Plain(t);
             // The width survives, so an empty table still has a horizontal place.
             t.SetZeilenAnz(0);
         },
         {200},
         {},
         0,
         {1050, 500, 200, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new table and stub for each case keep one Setup from leaking into the next.
        TFeldTabelle tabelle(nullptr, 0, 0, nullptr);
        Messung messung;
        c.Setup(tabelle, messung);
        const TTabellenLayout layout = MesseTabelle(tabelle, room, messung);
        EXPECT_EQ(layout.Breiten, c.Breiten);
        EXPECT_EQ(layout.Hoehen, c.Hoehen);
        EXPECT_FLOAT_EQ(layout.KopfHoehe, c.KopfHoehe);
        EXPECT_FLOAT_EQ(layout.T.X, c.T.X);
        EXPECT_FLOAT_EQ(layout.T.Y, c.T.Y);
        EXPECT_FLOAT_EQ(layout.T.Width, c.T.Width);
        EXPECT_FLOAT_EQ(layout.T.Height, c.T.Height);
        // R0 keeps the full room, however small or cut the table rectangle is.
        EXPECT_EQ(layout.R0, room);
    }
}

// A table of 60 x 40 mm at (1700, 300) on the front side, without a field
// fill, on a picture of the page from (1600, 200) to (2500, 900).
class TabellenPaintTest : public ModelFixture {
protected:
    void SetUp() override
    {
        // The base must be set up first, as Front() is needed for the field below.
        ModelFixture::SetUp();
        // The constructor takes the top before the left, the reverse of the (x, y) order used by
        // the probes.
        Feld = std::make_unique<TFeldTabelle>(Front(), 300, 1700, nullptr);
        Feld->Width = 600;
        Feld->Height = 400;
        Feld->FuellungArt = fkKeine;
        Feld->FeldAbstH = Feld->FeldAbstV = 0;
        Feld->FesterInhalt = true;
        Feld->SetZeilenAnz(2);
        Feld->GetSpalte(0)->FuellArt = fkKeine;
        Feld->ZwrArt = fkKeine;
        Feld->KopfAnzeigen = false;
        Feld->LinieHT.An = Feld->LinieVT.An = false;
        // Width and Height were assigned directly, so the rectangle is recalculated before
        // anything is painted.
        Feld->RecalcRect();
    }
    RenderSurface& Paint()
    {
        // One unit a pixel instead of the default ten, since the lines and shadows probed here are
        // 3 to 5 units thick. A second call replaces the surface and ends the life of the
        // reference returned before.
        Surface = std::make_unique<RenderSurface>(1600, 200, 2500, 900, 1);
        Feld->Paint(Surface->Graphics());
        return *Surface;
    }
    void BlackOuterLines(float dicke)
    {
        Feld->LinieHA = Feld->LinieVA = TGitterLinie{true, dicke, clBlack, DashStyleSolid};
    }

    std::unique_ptr<TFeldTabelle> Feld;
    std::unique_ptr<RenderSurface> Surface;
};

TEST_F(TabellenPaintTest, TheOuterLineOfATopAlignedTableFillsTheRoomAboveTheFirstRow)
{
    BlackOuterLines(5);
    RenderSurface& s = Paint();
    // Column 200 wide, centred: from 1900 to 2100 inside the lines; rows 32 high from 305.
    for (const int y : {301, 303}) {
        EXPECT_TRUE(Near(s.At(2000, y), Qt::black, 40)) << y;
    }
    EXPECT_TRUE(s.IsWhite(2000, 298));
    EXPECT_TRUE(s.IsWhite(2000, 320));
    // The rows and their gap take 32 + 10 + 32 = 74, so the bottom line covers 379 to 384 and the
    // probe at 381 hits its middle.
    EXPECT_TRUE(Near(s.At(2000, 305 + 74 + 2), Qt::black, 40));  // bottom line below two rows and a gap
    // The left line covers 1895 to 1900, outside the column; 1890 is already beyond it.
    EXPECT_TRUE(Near(s.At(1897, 320), Qt::black, 40));           // left line
    EXPECT_TRUE(s.IsWhite(1890, 320));
}

TEST_F(TabellenPaintTest, ATableWiderThanTheFieldIsClippedToIt)
{
    BlackOuterLines(4);
    Feld->GetSpalte(0)->BreiteFest = 900;
    Feld->GetSpalte(0)->FuellArt = fkBlend;
    Feld->GetSpalte(0)->FuellBlend = TBlendInfo{clRed, 255, clRed, 255, bfColor1, true};
    RenderSurface& s = Paint();
    // Between lines of 4 the cells have 600 - 8 = 592 units, from 1704 to 2296, so 2295 is still
    // column fill.
    EXPECT_TRUE(Near(s.At(2295, 330), Qt::red, 20));
    // The field ends at 2300 and starts at 1700. With no tolerance, a single off-white pixel in
    // either strip fails the test.
    EXPECT_EQ(s.NonWhite(TRect{2300, 200, 2500, 900}), 0);
    EXPECT_EQ(s.NonWhite(TRect{1600, 200, 1700, 900}), 0);
    // The left outer line is at the field's edge: the alignment gave no room.
    EXPECT_TRUE(Near(s.At(1702, 330), Qt::black, 40));
}

TEST_F(TabellenPaintTest, NoRowsAndNoHeadDrawNothingButTheFieldsFill)
{
    Feld->SetZeilenAnz(0);
    // The shadow and the fill between the cells are turned on so that an empty table drawing
    // either of them would show up in the comparison.
    Feld->Schatten = true;
    Feld->ZwrArt = fkBlend;
    Feld->FuellungArt = fkBlend;
    const QImage table = Paint().Image().copy();
    // A plain area field of the same place and size, left at its default fill, serves as the
    // expected picture; every pixel must match.
    TFeldFlaeche area(Front(), 300, 1700, nullptr);
    area.Width = 600;
    area.Height = 400;
    area.RecalcRect();
    RenderSurface s(1600, 200, 2500, 900, 1);
    area.Paint(s.Graphics());
    EXPECT_EQ(table, s.Image());
}

TEST_F(TabellenPaintTest, TheShadowLiesThreeUnitsRightAndBelowTheCells)
{
    Feld->LinieHA.An = Feld->LinieVA.An = false;
    Feld->Schatten = true;
    Feld->SchattenStaerke = 100;
    // A single row puts the end of the cells at 332 and of the shadow at 335.
    Feld->SetZeilenAnz(1);
    Feld->GetSpalte(0)->FuellArt = fkBlend;
    Feld->GetSpalte(0)->FuellBlend = TBlendInfo{clRed, 255, clRed, 255, bfColor1, true};
    RenderSurface& s = Paint();
    // The table is 203 wide, centred: the cell from 1898.5 to 2098.5, rows from 300 to 332.
    EXPECT_TRUE(Near(s.At(2000, 316), Qt::red, 20));
    // The shadow shows as a strip from 2098.5 to 2101.5 on the right and from 332 to 335 below.
    // 2100 and 333 lie within these strips, 2103 and 336 just past them.
    EXPECT_TRUE(Near(s.At(2100, 316), Qt::black, 20));
    EXPECT_TRUE(Near(s.At(2000, 333), Qt::black, 20));
    EXPECT_TRUE(s.IsWhite(2103, 316));
    EXPECT_TRUE(s.IsWhite(2000, 336));
}

}  // namespace
