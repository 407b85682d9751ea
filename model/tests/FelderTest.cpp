/*
 * Checks the document's field list: which field a click finds, how stacking commands reorder it,
 * how stepping wraps, what the inspector tree shows and what is painted. AddFeld appends to the
 * list, so creation order is stacking order with the last field on top, and Order() reads it back
 * from bottom to top. FView takes the place of the page window and collects the rectangles a
 * command wants redrawn. The list owns its fields, so a raw pointer is good only while the list,
 * or the owner Remove returns, keeps the field.
 */
#include "ModelFixture.h"
#include "RecordingInspektorTree.h"
#include "RenderSurface.h"

#include "model/FeldBasis.h"
#include "model/FeldFactory.h"
#include "model/FeldInspektor.h"
#include "model/Felder.h"
#include "model/PageView.h"

#include <QStringList>

namespace {

// Canvas() throws, so code that tries to draw through this view fails its test instead of passing
// unnoticed.
class RecordingPageView : public TPageView {
public:
    std::vector<TRect> Invalidated;
    void InvalidatePageRect(const TRect& pageRect) override { Invalidated.push_back(pageRect); }
    void DrawMoveFrame(const TRect&) override {}
    void BeginDraw() override {}
    void EndDraw() override {}
    TCanvas& Canvas() override { throw std::logic_error("no canvas"); }
};

class FelderTest : public ModelFixture {
protected:
    TFelder& Felder() { return *DocState().gFelder; }

    // A field of Kind at (Left, Top) on the front side, 200 x 100.
    TFeldBasis* AddFeld(int left, int top, quint8 kind = ftFlaeche)
    {
        // The constructor takes top before left, the reverse of AddFeld's own parameters.
        auto feld = std::make_unique<TFeldBasis>(Front(), top, left, &FView);
        feld->FeldTyp = kind;
        feld->Width = 200;
        feld->Height = 100;
        // The size is set after construction, so the rectangle has to be worked out again here.
        feld->RecalcRect();
        // Taken before the move, which leaves feld empty.
        TFeldBasis* raw = feld.get();
        Felder().Add(std::move(feld));
        return raw;
    }
    std::vector<TFeldBasis*> Order()
    {
        std::vector<TFeldBasis*> order;
        for (int i = 0; i < Felder().Count(); ++i) {
            order.push_back(Felder().Items(i));
        }
        return order;
    }

    RecordingPageView FView;
};

// The third argument is the previous hit: the search goes on beneath it and starts again at the
// top after the lowest match. The point (1650, 150) lies in the fields starting at 1600, 1620 and
// 1640, but not in the one at 2300.
TEST_F(FelderTest, RepeatedClicksCycleThroughStackedFields)
{
    TFeldBasis* bottom = AddFeld(1600, 100);
    TFeldBasis* middle = AddFeld(1620, 120);
    TFeldBasis* top = AddFeld(1640, 140);
    AddFeld(2300, 1000);  // elsewhere
    const int x = 1650;
    const int y = 150;
    TFeldBasis* hit = Felder().FindAt(x, y, nullptr);
    EXPECT_EQ(hit, top);
    EXPECT_EQ(DocState().gHitFeld, nullptr);
    hit = Felder().FindAt(x, y, hit);
    EXPECT_EQ(hit, middle);
    // gHitFeld holds the previous hit that was passed in, not the field just found.
    EXPECT_EQ(DocState().gHitFeld, top);
    hit = Felder().FindAt(x, y, hit);
    EXPECT_EQ(hit, bottom);
    hit = Felder().FindAt(x, y, hit);
    EXPECT_EQ(hit, top);
    EXPECT_EQ(Felder().FindAt(100, 100, top), nullptr);
}

TEST_F(FelderTest, ZOrderCommands)
{
    TFeldBasis* a = AddFeld(1600, 100);
    TFeldBasis* b = AddFeld(1600, 300);
    TFeldBasis* c = AddFeld(1600, 500);
    TFeldBasis* d = AddFeld(1600, 700);
    // b leaves its place and goes to the end: a, b, c, d becomes a, c, d, b. Both b and the former
    // top field d are redrawn.
    Felder().BringToFront(b);
    EXPECT_EQ(Order(), (std::vector<TFeldBasis*>{a, c, d, b}));
    ASSERT_EQ(FView.Invalidated.size(), 2u);
    EXPECT_EQ(FView.Invalidated[0], b->DisplayRect);
    EXPECT_EQ(FView.Invalidated[1], d->DisplayRect);  // the field on top before
    Felder().SendToBack(d);
    EXPECT_EQ(Order(), (std::vector<TFeldBasis*>{d, a, c, b}));
    Felder().SendBackward(c);
    EXPECT_EQ(Order(), (std::vector<TFeldBasis*>{d, c, a, b}));
    Felder().BringForward(c);
    EXPECT_EQ(Order(), (std::vector<TFeldBasis*>{d, a, c, b}));

    FView.Invalidated.clear();
    Felder().SendToBack(d);  // already at the bottom
    Felder().SendBackward(d);
    Felder().BringForward(b);  // already on top
    // Never added to the list, so the command must not move or redraw anything for it.
    TFeldBasis stranger(Front(), 0, 0, nullptr);
    Felder().BringToFront(&stranger);
    EXPECT_EQ(Order(), (std::vector<TFeldBasis*>{d, a, c, b}));
    EXPECT_TRUE(FView.Invalidated.empty());
    // Nothing resets the flag in this test, so the moves that did change the order have not set it
    // either.
    EXPECT_FALSE(DocState().gModified);
}

// Without a current field, NextFeld starts at the first and PriorFeld at the last; an empty list
// gives null for both.
TEST_F(FelderTest, NextAndPriorWrapAround)
{
    EXPECT_EQ(Felder().NextFeld(nullptr), nullptr);
    EXPECT_EQ(Felder().PriorFeld(nullptr), nullptr);
    TFeldBasis* a = AddFeld(1600, 100);
    TFeldBasis* b = AddFeld(1600, 300);
    TFeldBasis* c = AddFeld(1600, 500);
    EXPECT_EQ(Felder().NextFeld(a), b);
    EXPECT_EQ(Felder().NextFeld(c), a);
    EXPECT_EQ(Felder().NextFeld(nullptr), a);
    EXPECT_EQ(Felder().PriorFeld(a), c);
    EXPECT_EQ(Felder().PriorFeld(b), a);
    EXPECT_EQ(Felder().PriorFeld(nullptr), c);
}

TEST_F(FelderTest, InspectorCategoriesFollowTheirSortKeys)
{
    TRecordingInspectorTree tree;
    // The document state holds only a pointer to this local tree, so it is set back to null before
    // the test ends.
    DocState().gInspectorTree = &tree;
    AddFeld(1600, 100, ftObjekt);
    AddFeld(1600, 200, ftLinie);
    TFeldBasis* gruppe = AddFeld(1600, 300, ftGruppe);
    AddFeld(1600, 400, ftText);
    AddFeld(1600, 500, ftTabelle);
    AddFeld(1600, 600, ftFlaeche);
    TFeldBasis* flaeche2 = AddFeld(1600, 700, ftFlaeche);
    AddFeld(1600, 800, 12);  // no such kind: no node
    Felder().RebuildInspector();
    EXPECT_EQ(tree.Categories(),
              (QStringList{"Texte", "Tabellen", "Flächen", "Linien", "Objekte", "Gruppen"}));
    EXPECT_EQ(tree.Log, (QStringList{"BeginUpdate", "Clear", "EndUpdate"}));
    const auto* flaechen = tree.Category(2);
    EXPECT_EQ(flaechen->Key, 5);
    EXPECT_EQ(flaechen->Image, 65);
    ASSERT_EQ(flaechen->Children.size(), 2u);
    EXPECT_EQ(flaechen->Children[1]->FeldRef, flaeche2);

    // Removing the last field of a kind takes its category away.
    std::unique_ptr<TFeldBasis> taken = Felder().Remove(gruppe);
    // taken keeps the removed field alive, which is why its TreeNode can still be read.
    EXPECT_EQ(taken.get(), gruppe);
    EXPECT_EQ(gruppe->TreeNode, nullptr);
    EXPECT_EQ(tree.Categories(), (QStringList{"Texte", "Tabellen", "Flächen", "Linien", "Objekte"}));
    EXPECT_EQ(DocState().gInspectorKategorien[FeldKindSlot(ftGruppe)], nullptr);
    // The returned owner is dropped at once and the field destroyed. Its category stays, because
    // the first ftFlaeche field is still in it.
    Felder().Remove(flaeche2);
    EXPECT_EQ(tree.Categories().size(), 5);
    Felder().Clear();
    EXPECT_TRUE(tree.Categories().isEmpty());
    EXPECT_EQ(Felder().Count(), 0);
    DocState().gInspectorTree = nullptr;
}

}  // namespace

namespace {

TEST_F(FelderTest, HandlesAreFourteenPixelsAndDrawnTwiceVanish)
{
    TFeldBasis* feld = AddFeld(1800, 500);
    feld->SetSelected(true);
    RenderSurface surface(1500, 300, 2300, 800);
    // A deep copy, so that drawing on the surface later cannot change the reference image.
    const QImage before = surface.Image().copy();
    Felder().DrawSelectionMarks(surface.Canvas());
    // 14 device pixels of 10 page units each, outside the field's corners.
    EXPECT_EQ(feld->HandleRects[0], (TRect{1660, 360, 1800, 500}));
    EXPECT_EQ(feld->HandleRects[4], (TRect{2000, 600, 2140, 740}));
    EXPECT_EQ(feld->HandleRects[3], (TRect{2000, 480, 2140, 620}));
    EXPECT_NE(surface.Image(), before);
    EXPECT_FALSE(surface.IsWhite(1730, 430));  // inverted inside the handle
    EXPECT_TRUE(surface.IsWhite(1900, 550));   // the field itself untouched
    Felder().DrawSelectionMarks(surface.Canvas());
    EXPECT_EQ(surface.Image(), before);
    // HitTest returns a code, not the index into HandleRects: handle 0 gives 1, but handle 3, at
    // the middle of the right side, gives 6.
    EXPECT_EQ(feld->HitTest(1730, 430), 1);
    EXPECT_EQ(feld->HitTest(2070, 550), 6);
}

// Paint sets gOutlineMode anew on each call: on for gEntwurf without gDrucken, off in the other
// two cases tried here. The first call leaves it on, so the second shows that it is really
// switched off.
TEST_F(FelderTest, OutlineModeIsOffWhilePrinting)
{
    AddFeld(1800, 500);
    RenderSurface surface(1500, 300, 2300, 800);
    DocState().gEntwurf = true;
    Felder().Paint(surface.Graphics());
    EXPECT_TRUE(DocState().gOutlineMode);
    DocState().gDrucken = true;
    Felder().Paint(surface.Graphics());
    EXPECT_FALSE(DocState().gOutlineMode);
    DocState().gEntwurf = false;
    DocState().gDrucken = false;
    Felder().Paint(surface.Graphics());
    EXPECT_FALSE(DocState().gOutlineMode);
}

}  // namespace
