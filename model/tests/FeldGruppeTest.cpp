/*
 * Builds groups out of placed fields and checks that the members follow the group through
 * dragging, resizing, anchoring, storing, cloning and ungrouping. Group() takes fields that
 * already stand in the document's list, puts one group there for those of the first field's area
 * and hands back a raw pointer, while the list owns the group. MoveBy and ResizeBy change the
 * group alone and the members catch up at Normalize, whereas SetWidth and SetLeft reach them at
 * once.
 */
#include "model/EditCommands.h"
#include "model/FeldFactory.h"
#include "model/FeldFlaeche.h"
#include "model/FeldGruppe.h"
#include "model/Felder.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"
#include "tests/common/EditingFixture.h"

namespace {

class FeldGruppeTest : public EditingFixture {
protected:
    // Groups the fields and puts the group on top of the list.
    TFeldGruppe* Group(const std::vector<TFeldBasis*>& felder)
    {
        auto gruppe = TFeldGruppe::CreateFromList(felder);
        // The raw pointer is taken first because std::move leaves gruppe empty.
        TFeldGruppe* raw = gruppe.get();
        Felder().Add(std::move(gruppe));
        return raw;
    }
    static std::unique_ptr<TFeldBasis> RoundTrip(const TFeldBasis& feld)
    {
        TMemoryStream stream;
        TWriter writer(stream);
        feld.Write(writer);
        // The stream stands at its end after writing, so it is rewound before the reader starts.
        // The tag is read here, since CreateFeldByTag needs it and Read expects it gone.
        stream.SetPosition(0);
        TReader reader(stream);
        reader.SetLayoutVersion(12);
        auto copy = CreateFeldByTag(reader.ReadInteger(), nullptr);
        copy->Read(reader);
        EXPECT_EQ(stream.Remaining(), 0);
        return copy;
    }
};

}  // namespace

TEST_F(FeldGruppeTest, OnlyFieldsOfTheFirstFieldsAreaAreGrouped)
{
    TFeldFlaeche* text = Add(100, 200, 300, 100);
    TFeldFlaeche* bild = Add(50, 50, 200, 200, Cover().GetRueckseite());
    TFeldFlaeche* right = Add(0, 500, 200, 100);
    right->AnchorRight();
    right->SetLeft(60);
    right->RecalcRect();
    // Taken before grouping: right is still anchored to the right mark here, and this distance
    // from the area's corner is what PosX must hold afterwards.
    const int rightX = right->GetRelX();

    TFeldGruppe* gruppe = Group({text, bild, right});
    ASSERT_EQ(gruppe->Members.size(), 2u);
    EXPECT_EQ(gruppe->Members[0].get(), text);
    EXPECT_EQ(gruppe->Members[1].get(), right);
    ASSERT_EQ(Felder().Count(), 2);
    EXPECT_EQ(Felder().Items(0), bild);
    EXPECT_EQ(gruppe->Bereich, Front());
    QString name;
    gruppe->GetName(name);
    EXPECT_EQ(name, QStringLiteral("Gruppe (2 Objekte)"));

    // Members are counted from the area's corner, where they were.
    EXPECT_EQ(right->RelHPos, 0);
    EXPECT_EQ(right->PosX, rightX);
    EXPECT_EQ(gruppe->PosX, 100);
    EXPECT_EQ(gruppe->PosY, 200);
    // The group is the box around both members: from text's left edge 100 to right's right edge
    // rightX + 200, and from 200 down to 500 + 100, hence 400 high.
    EXPECT_EQ(gruppe->Width, rightX + 200 - 100);
    EXPECT_EQ(gruppe->Height, 400);
}

TEST_F(FeldGruppeTest, ADragMovesTheMembersWhenReleased)
{
    TFeldFlaeche* a = Add(100, 100, 200, 100);
    TFeldFlaeche* b = Add(400, 300, 100, 100);
    TFeldGruppe* gruppe = Group({a, b});

    // Dragged right after it was made, before anything normalised it.
    gruppe->MoveBy(50, 0);
    gruppe->MoveBy(50, 20);
    EXPECT_EQ(a->PosX, 100) << "members stay during the drag";
    // The two moves add up to (100, 20), so a goes from 100 to 200 and b from (400, 300) to (500,
    // 320).
    gruppe->Normalize();
    EXPECT_EQ(a->PosX, 200);
    EXPECT_EQ(b->PosX, 500);
    EXPECT_EQ(b->PosY, 320);
    gruppe->Normalize();
    EXPECT_EQ(a->PosX, 200) << "a second release moves nothing";
}

TEST_F(FeldGruppeTest, WideningByTheRightHandleScalesTheMembers)
{
    TFeldFlaeche* a = Add(100, 100, 40, 100);
    TFeldFlaeche* b = Add(160, 100, 40, 100);
    TFeldGruppe* gruppe = Group({a, b});
    gruppe->Normalize();
    ASSERT_EQ(gruppe->Width, 100);

    // Doubling the width from 100 to 200 doubles widths and offsets: b stood 60 from the group's
    // left edge and lands 120 from it, at 220.
    gruppe->ResizeBy(100, 0, reRight);
    gruppe->Normalize();
    EXPECT_EQ(gruppe->Width, 200);
    EXPECT_EQ(a->Width, 80);
    EXPECT_EQ(b->Width, 80);
    EXPECT_EQ(a->PosX, 100);
    EXPECT_EQ(b->PosX, 100 + 120);

    gruppe->SetWidth(100);
    EXPECT_EQ(b->PosX, 160);
    EXPECT_EQ(b->Width, 40);
    gruppe->SetLeft(300);
    EXPECT_EQ(a->PosX, 300);
    EXPECT_EQ(b->PosX, 360);
}

TEST_F(FeldGruppeTest, AGroupAnchoredToTheRightMarkMovesItsMembersTheSameWay)
{
    TFeldFlaeche* a = Add(100, 100, 200, 100);
    TFeldGruppe* gruppe = Group({a});
    gruppe->AnchorRight();
    gruppe->RecalcRect();  // as the next paint does
    const int edge = gruppe->GetRelX();
    EXPECT_EQ(a->PosX, edge) << "anchoring moved the members with the group";

    gruppe->MoveBy(100, 0);
    gruppe->Normalize();
    EXPECT_EQ(gruppe->GetRelX(), edge + 100);
    EXPECT_EQ(a->PosX, edge + 100);
    // PosX now counts from the right mark, so adding 50 moves the group left: edge + 100 - 50 =
    // edge + 50.
    gruppe->SetLeft(gruppe->PosX + 50);  // 5 mm further from the right mark
    EXPECT_EQ(a->PosX, edge + 50);
}

TEST_F(FeldGruppeTest, NestedGroupsAreStoredInline)
{
    TFeldFlaeche* a = Add(100, 100, 200, 100);
    TFeldFlaeche* b = Add(400, 300, 100, 100);
    TFeldFlaeche* c = Add(700, 600, 100, 100);
    TFeldGruppe* inner = Group({a, b});
    // inner was put on top of the list, above c, and members keep the order of the list, not that
    // of this argument.
    TFeldGruppe* outer = Group({inner, c});

    const std::unique_ptr<TFeldBasis> copy = RoundTrip(*outer);
    auto* read = dynamic_cast<TFeldGruppe*>(copy.get());
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->IsNew);
    ASSERT_EQ(read->Members.size(), 2u);
    // Z-order: c lay below the inner group.
    EXPECT_EQ(read->Members[0]->PosY, 600);
    auto* readInner = dynamic_cast<TFeldGruppe*>(read->Members[1].get());
    ASSERT_NE(readInner, nullptr);
    ASSERT_EQ(readInner->Members.size(), 2u);
    EXPECT_EQ(readInner->Members[1]->PosX, 400);

    const std::unique_ptr<TFeldBasis> clone = CloneFeld(outer);
    auto* cloned = static_cast<TFeldGruppe*>(clone.get());
    ASSERT_EQ(cloned->Members.size(), 2u);
    EXPECT_NE(cloned->Members[0].get(), c) << "a clone holds copies";
    EXPECT_EQ(cloned->Members[0]->PosX, 700);
}

TEST_F(FeldGruppeTest, AGroupOfNoSizeFromAFileDoesNotScale)
{
    TFeldFlaeche* a = Add(100, 100, 200, 100);
    TFeldGruppe* gruppe = Group({a});
    gruppe->Width = 0;
    gruppe->Height = 0;
    std::unique_ptr<TFeldBasis> read = RoundTrip(*gruppe);
    auto* empty = static_cast<TFeldGruppe*>(read.get());
    // With a stored width of 0 there is no ratio to 300, so the group takes the new size and the
    // members keep theirs.
    empty->SetWidth(300);
    empty->SetHeight(300);
    EXPECT_EQ(empty->Members[0]->Width, 200);
    EXPECT_EQ(empty->Members[0]->PosX, 100);
    EXPECT_EQ(empty->Width, 300);
}

TEST_F(FeldGruppeTest, UngroupingPutsTheMembersOnTopSelected)
{
    Add(50, 50, 100, 100);
    TFeldFlaeche* a = Add(100, 100, 200, 100);
    TFeldFlaeche* b = Add(400, 300, 100, 100);
    TFeldGruppe* gruppe = Group({a, b});
    Add(900, 900, 100, 100);

    // Clears the selection so that a and b can only have been selected by ReleaseFelder.
    DeselectAll();
    EXPECT_EQ(gruppe->ReleaseFelder(), a);
    EXPECT_TRUE(gruppe->Members.empty());
    const int n = Felder().Count();
    EXPECT_EQ(Felder().Items(n - 2), a);
    EXPECT_EQ(Felder().Items(n - 1), b);
    EXPECT_TRUE(a->Selected);
    EXPECT_TRUE(b->Selected);
    EXPECT_EQ(DocState().gSelection, (std::vector<TFeldBasis*>{a, b}));
    Felder().Remove(gruppe);
}
