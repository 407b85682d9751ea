/*
 * Runs the editing commands on selected fields through the shared document state and checks
 * positions, selection, undo captions and step counts. A test adds fields, picks them with Select,
 * calls a command and compares the result. The selection commands take no fields as arguments and
 * work on the state that Select leaves, so selecting has to come first. After an undo the tests
 * fetch fields again with Item.
 */
#include "model/EditCommands.h"
#include "tests/common/EditingFixture.h"

#include <functional>

namespace {

class EditCommandsTest : public EditingFixture {
protected:
    // Selects the fields in this order, the first current.
    void Select(std::initializer_list<TFeldBasis*> felder)
    {
        // The flag is true just for the first field, which makes a new call replace the old
        // selection: DuplicateAndDeleteWithTheirSteps selects one of two selected copies and then
        // loses one field, not two.
        bool first = true;
        for (TFeldBasis* feld : felder) {
            SelectFeld(feld, first);
            first = false;
        }
        // The list must not be empty, because its first element becomes the current field, the one
        // that alignment takes as its reference.
        DocState().gAktFeld = *felder.begin();
    }
    // Undo after the caller dropped the selection.
    void Undo()
    {
        // Neither the selection nor gAktFeld may keep a pointer to a field across the undo step.
        DeselectAll();
        DocState().gAktFeld = nullptr;
        PopUndoStep();
    }
    TFeldBasis* Item(int i) { return Felder().Items(i); }
};

struct AlignCase {
    const char* Caption;
    void (*Command)();
    int PosX, PosY, Width, Height;  // of the other field afterwards
};

}  // namespace

TEST_F(EditCommandsTest, AlignAndSizeFollowTheCurrentField)
{
    // The reference spans 100 to 500 across and 100 to 400 down. Centring the 200 wide field
    // therefore gives 300 - 100 = 200, aligning right gives 500 - 200 = 300, and aligning to the
    // bottom gives 400 - 100 = 300. Values that a command does not concern keep their start of
    // 700, 900, 200 or 100.
    const AlignCase cases[] = {
        {"Linksbündig ausrichten", AlignSelectionLeft, 100, 900, 200, 100},
        {"Horz. zentrieren", AlignSelectionHCenter, 200, 900, 200, 100},
        {"Rechtsbündig ausrichten", AlignSelectionRight, 300, 900, 200, 100},
        {"Nach oben ausrichten", AlignSelectionTop, 700, 100, 200, 100},
        {"Vert. zentrieren", AlignSelectionVCenter, 700, 200, 200, 100},
        {"Nach unten ausrichten", AlignSelectionBottom, 700, 300, 200, 100},
        {"Gleiche Breite", SizeSelectionSameWidth, 700, 900, 400, 100},
        {"Gleiche Höhe", SizeSelectionSameHeight, 700, 900, 200, 300},
    };
    for (const AlignCase& c : cases) {
        Felder().Clear();
        // Steps left by the previous case have to go, since the next check expects a count of 0.
        ResetUndoState();
        TFeldFlaeche* ref = Add(100, 100, 400, 300);
        TFeldFlaeche* other = Add(700, 900, 200, 100);
        Select({ref});
        c.Command();
        EXPECT_EQ(UndoStepCount(), 0) << c.Caption << ": one field aligns nothing";

        Select({ref, other});
        DocState().gModified = false;
        c.Command();
        EXPECT_EQ(LastUndoCaption(), QString::fromUtf8(c.Caption));
        EXPECT_TRUE(DocState().gModified);
        EXPECT_EQ(other->PosX, c.PosX) << c.Caption;
        EXPECT_EQ(other->PosY, c.PosY) << c.Caption;
        EXPECT_EQ(other->Width, c.Width) << c.Caption;
        EXPECT_EQ(other->Height, c.Height) << c.Caption;
        EXPECT_EQ(ref->PosX, 100);

        Undo();
        EXPECT_EQ(Item(1)->PosX, 700) << c.Caption;
        EXPECT_EQ(Item(1)->Width, 200) << c.Caption;
    }
}

TEST_F(EditCommandsTest, AligningToARightAnchoredFieldCopiesAnchorAndOffset)
{
    TFeldFlaeche* ref = Add(100, 100, 400, 300);
    ref->AnchorRight();
    ref->SetLeft(70);
    TFeldFlaeche* other = Add(700, 900, 200, 100);
    Select({ref, other});
    // The command copies RelHPos and PosX as they are instead of converting the reference's left
    // edge to the other field's own anchor.
    AlignSelectionLeft();
    EXPECT_EQ(other->RelHPos, 3);
    EXPECT_EQ(other->PosX, 70);
}

TEST_F(EditCommandsTest, SpacingGoesBySelectionOrder)
{
    TFeldFlaeche* a = Add(100, 100, 100, 100);
    TFeldFlaeche* b = Add(900, 300, 100, 100);
    TFeldFlaeche* c = Add(400, 500, 100, 100);
    Select({c});
    SpaceSelectionHEqually();
    EXPECT_EQ(UndoStepCount(), 0) << "one field: nothing to space";

    Select({c, a, b});
    // The outer positions 100 and 900 stay as limits and the fields are spread between them in
    // selection order: c takes 100, a the middle (100 + 900) / 2 = 500, and b 900.
    SpaceSelectionHEqually();
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Gleicher horz. Abstand"));
    EXPECT_EQ(c->GetRelX(), 100);
    EXPECT_EQ(a->GetRelX(), 500);
    EXPECT_EQ(b->GetRelX(), 900);

    SpaceSelectionVEqually();
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Gleicher vert. Abstand"));
    EXPECT_EQ(c->GetRelY(), 100);
    EXPECT_EQ(a->GetRelY(), 300);
    EXPECT_EQ(b->GetRelY(), 500);
}

TEST_F(EditCommandsTest, CentringPutsTheSelectionsBoxBetweenTheMargins)
{
    TFeldFlaeche* a = Add(100, 100, 200, 100);
    TFeldFlaeche* b = Add(500, 700, 200, 100);
    Select({a, b});
    CenterSelectionHInBereich();
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Horz. im Bereich zentrieren"));
    const TRect m = Front()->GetMarginRect();
    a->RecalcRect();
    b->RecalcRect();
    EXPECT_EQ((a->FeldRect.Left + b->FeldRect.Right) / 2, (m.Left + m.Right) / 2);
    // Both fields move by the same amount, so their left edges stay 500 - 100 = 400 apart.
    EXPECT_EQ(b->FeldRect.Left - a->FeldRect.Left, 400);

    CenterSelectionVInBereich();
    a->RecalcRect();
    b->RecalcRect();
    EXPECT_EQ((a->FeldRect.Top + b->FeldRect.Bottom) / 2, (m.Top + m.Bottom) / 2);
}

TEST_F(EditCommandsTest, ClonesFillRowsAndColumnsUpToTheAreasEdge)
{
    // The front side is 1260 wide: from x 900 a copy of 100 with gap 20 fits
    // once; the second would end at 1240, its gap reaching the edge.
    TFeldFlaeche* feld = Add(900, 100, 100, 100);
    Select({feld});
    int made = 0;
    // The result is true when the edge cut the row short, and made tells how many copies there
    // are, here 1 of the 10 asked for.
    EXPECT_TRUE(CloneSelection(10, 20, true, made));
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Fläche klonen"));
    EXPECT_EQ(made, 1);
    ASSERT_EQ(Felder().Count(), 2);
    EXPECT_EQ(Item(1)->GetRelX(), 1020);

    Undo();
    TFeldBasis* single = Item(0);
    Select({single});
    EXPECT_FALSE(CloneSelection(3, 50, false, made));
    EXPECT_EQ(made, 3);
    ASSERT_EQ(Felder().Count(), 4);
    EXPECT_EQ(Item(3)->GetRelY(), 100 + 3 * 150);
    EXPECT_EQ(Item(3)->GetRelX(), 900);
}

TEST_F(EditCommandsTest, ARightAnchoredFieldIsClonedToTheRightToo)
{
    TFeldFlaeche* feld = Add(300, 100, 100, 100);
    feld->AnchorRight();
    feld->SetLeft(800);
    const int left = feld->GetRelX();
    Select({feld});
    int made = 0;
    EXPECT_FALSE(CloneSelection(2, 10, true, made));
    // The offset of a right anchor counts leftwards, so it has to shrink for a copy to land
    // further right. Each copy moves by width plus gap, 100 + 10.
    EXPECT_EQ(Item(1)->GetRelX(), left + 110);
    EXPECT_EQ(Item(2)->GetRelX(), left + 220);
}

TEST_F(EditCommandsTest, CutThenPasteTwiceLandsOnTheSameSpot)
{
    TFeldFlaeche* a = Add(100, 100, 200, 100);
    Add(600, 600, 200, 100);
    Select({a});
    DocState().gModified = false;
    CopySelection();
    EXPECT_EQ(UndoStepCount(), 0);
    EXPECT_FALSE(DocState().gModified);
    EXPECT_EQ(DocState().gClipboardFelder.size(), 1u);

    CutSelection();
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Fläche ausschneiden"));
    EXPECT_EQ(Felder().Count(), 1);
    EXPECT_TRUE(DocState().gSelection.empty());
    EXPECT_EQ(DocState().gAktFeld, nullptr);

    for (int paste = 0; paste < 2; ++paste) {
        PasteFelder(nullptr);
        EXPECT_EQ(LastUndoCaption(), QStringLiteral("Fläche einfügen"));
        TFeldBasis* pasted = Item(Felder().Count() - 1);
        // The shift of 20 is added to the copied field's position, 100, and not to that of the
        // previous paste, so both pastes land on 120.
        EXPECT_EQ(pasted->GetRelX(), 120) << paste;
        EXPECT_EQ(pasted->GetRelY(), 120) << paste;
        EXPECT_EQ(DocState().gAktFeld, pasted);
        EXPECT_EQ(DocState().gSelection, std::vector<TFeldBasis*>{pasted});
    }

    PasteFelder(Cover().GetRueckseite());
    EXPECT_EQ(Item(Felder().Count() - 1)->Bereich, Cover().GetRueckseite());
    // Four steps are taken back: the paste into the back side, the two from the loop, and the cut.
    Undo();
    Undo();
    Undo();
    Undo();
    EXPECT_EQ(Felder().Count(), 2) << "back to before the cut";
}

TEST_F(EditCommandsTest, DuplicateAndDeleteWithTheirSteps)
{
    TFeldFlaeche* a = Add(100, 100, 200, 100);
    TFeldFlaeche* b = Add(500, 300, 200, 100);
    Select({a, b});
    DuplicateSelection();
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Gruppe duplizieren"));
    ASSERT_EQ(Felder().Count(), 4);
    // Copies are appended in selection order, 20 to the right of and below their originals, and
    // become the new selection.
    EXPECT_EQ(Item(2)->GetRelX(), 120);
    EXPECT_EQ(Item(3)->GetRelY(), 320);
    EXPECT_EQ(DocState().gAktFeld, Item(2));
    EXPECT_EQ(DocState().gSelection, (std::vector<TFeldBasis*>{Item(2), Item(3)}));
    EXPECT_FALSE(a->Selected);

    Select({Item(3)});
    DeleteSelection();
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Fläche löschen"));
    EXPECT_EQ(Felder().Count(), 3);
    EXPECT_EQ(DocState().gAktFeld, nullptr);
    Undo();
    EXPECT_EQ(Felder().Count(), 4);
}

TEST_F(EditCommandsTest, DeselectingTheCurrentFieldMakesTheNextCurrent)
{
    TFeldFlaeche* a = Add(100, 100, 200, 100);
    TFeldFlaeche* b = Add(500, 300, 200, 100);
    Select({a, b});
    DeselectFeld(a);
    EXPECT_EQ(DocState().gAktFeld, b);
    EXPECT_FALSE(a->Selected);
    DeselectFeld(b);
    EXPECT_EQ(DocState().gAktFeld, nullptr);
}

TEST_F(EditCommandsTest, AnchoringAndMovingToAnotherArea)
{
    TFeldFlaeche* a = Add(100, 100, 200, 100);
    TFeldFlaeche* b = Add(500, 300, 200, 100);
    TFeldFlaeche* back = Add(100, 100, 200, 100, Cover().GetRueckseite());
    Select({a});
    PosSelectionBereichRight();
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Fläche - Position verändert"));
    EXPECT_EQ(a->RelHPos, 3);

    Select({a, b, back});
    PosSelectionBereichBottom();
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Positionen verändert"));
    EXPECT_EQ(b->RelVPos, 3);
    EXPECT_EQ(back->RelVPos, 0) << "only fields in the current field's area";

    Select({b});
    MoveSelectionToBereich(Cover().GetSchmalseite(), QStringLiteral(" zur Schmalseite"));
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Fläche zur Schmalseite"));
    EXPECT_EQ(b->Bereich, Cover().GetSchmalseite());
    Select({a, back});
    MoveSelectionToBereich(Cover().GetSchmalseite(), QStringLiteral(" zur Schmalseite"));
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Gruppe zur Schmalseite"));
    // The caption goes by the number of selected fields and says Gruppe, yet this field stays,
    // because the current field a lies in another area.
    EXPECT_EQ(back->Bereich, Cover().GetRueckseite());
}
