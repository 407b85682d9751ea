/*
 * Pushes undo steps on a document with area fields, changes it, pops the steps and compares
 * positions, captions, the modified flag and the picture files. A step is pushed before its
 * change, because the snapshot holds the state to go back to. After a successful pop the tests
 * look fields up again by index instead of using older pointers. Pictures are not repeated in each
 * snapshot but go through the one UndoBildStore, which counts the snapshots using a file.
 */
#include "TestPictures.h"

#include "model/EditCommands.h"
#include "model/UndoStore.h"
#include "platform/stream/StreamErrors.h"
#include "tests/common/EditingFixture.h"

#include <QFileInfo>

namespace {

class UndoStackTest : public EditingFixture {
protected:
    // An area field of 300 x 200 with its corner at (Left, Top) of the sheet.
    static TFeldFlaeche* AddFlaeche(int left, int top)
    {
        // Add expects offsets from the front's corner, while callers give positions on the sheet.
        // PosX is such an offset too, hence the subtraction of the front's left in later checks.
        const TRect& area = Front()->GetRect();
        return Add(left - area.Left, top - area.Top, 300, 200);
    }
    // The cast is unchecked, so tests using it put area fields only into the document.
    TFeldFlaeche* Flaeche(int i) { return static_cast<TFeldFlaeche*>(Felder().Items(i)); }

    // A change of the document after its undo step.
    void Change(int left)
    {
        Flaeche(0)->SetLeft(left);
        DocState().gModified = true;
    }
};

}  // namespace

TEST_F(UndoStackTest, TwentyOnePushesKeepTwentyAndTheFlagFollowsTheSavedState)
{
    // Step i holds the position before Change(100 + i): step 0 the starting place, step 1 the 100,
    // step 20 the 119. The limit of 20 pushes step 0 out, so twenty pops end at step 1 with 100.
    // The unmodified state went with step 0, which is why the flag stays set.
    AddFlaeche(1700, 300);
    for (int i = 0; i < 21; ++i) {
        PushUndoStep(QStringLiteral("Schritt %1").arg(i));
        Change(100 + i);
    }
    EXPECT_EQ(UndoStepCount(), 20);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Schritt 20"));
    for (int i = 0; i < 20; ++i) {
        PopUndoStep();
    }
    EXPECT_EQ(UndoStepCount(), 0);
    // The step of the unmodified state was dropped: the document is not the file.
    EXPECT_EQ(Flaeche(0)->PosX, 100);
    EXPECT_TRUE(DocState().gModified);

    // Both calls on an empty stack must leave the document alone.
    PopUndoStep();  // nothing left: nothing happens
    DropLastUndoStep();
    EXPECT_EQ(Flaeche(0)->PosX, 100);
}

TEST_F(UndoStackTest, UndoingToTheSavedStateClearsTheFlagAndOnlyThat)
{
    AddFlaeche(1700, 300);
    PushUndoStep(QStringLiteral("Neues Text-Feld"));  // the state as opened
    Change(10);
    // Saving moves the mark of the saved state to the position 10. The first step was pushed while
    // the document was unmodified, but from now on its state differs from the file, so undoing to
    // it has to set the flag.
    SetDocumentSaved();
    PushUndoStep(QStringLiteral("Änderung Text-Feld"));  // the state as saved
    Change(20);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Änderung Text-Feld"));

    PopUndoStep();
    EXPECT_EQ(Flaeche(0)->PosX, 10);
    EXPECT_FALSE(DocState().gModified);
    PopUndoStep();
    EXPECT_EQ(Flaeche(0)->PosX, 1700 - Front()->GetRect().Left);
    EXPECT_TRUE(DocState().gModified) << "the stack is empty, but the file holds the saved state";
}

TEST_F(UndoStackTest, UndoRestoresAnchorsAndOffsetsOfAnAlignment)
{
    TFeldFlaeche* ref = AddFlaeche(1800, 300);
    ref->AnchorRight();
    ref->SetLeft(50);
    TFeldFlaeche* other = AddFlaeche(1600, 900);
    SelectFeld(ref, true);
    SelectFeld(other, false);
    // The current field is the one the others are aligned to. The other field takes over its
    // anchor 3 together with its offset 50.
    DocState().gAktFeld = ref;
    AlignSelectionLeft();
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Linksbündig ausrichten"));
    EXPECT_EQ(other->RelHPos, 3);
    EXPECT_EQ(other->PosX, 50);

    // Selection and current field refer to the fields as they are now, so both are emptied before
    // the older state takes their place.
    DocState().gSelection.clear();
    DocState().gAktFeld = nullptr;
    PopUndoStep();
    // Anchor and offset have to return together, since an offset means another place under another
    // anchor.
    EXPECT_EQ(Flaeche(1)->RelHPos, 0);
    EXPECT_EQ(Flaeche(1)->PosX, 1600 - Front()->GetRect().Left);
    EXPECT_EQ(Flaeche(0)->RelHPos, 3);
}

TEST_F(UndoStackTest, PicturesAreSharedThroughTheStoreAndKeepTheirCorrections)
{
    TFeldFlaeche* feld = AddFlaeche(1700, 300);
    feld->FuellungArt = 3;
    feld->Bild->SetBitmap(*SolidBitmap(6, 4, Qt::green));
    feld->Bild->Korrekturen.Helligkeit = 100;
    // Two steps without a change of the picture share one file with a count of 2.
    PushUndoStep(QStringLiteral("eins"));
    PushUndoStep(QStringLiteral("zwei"));
    TUndoBildStore& store = UndoBildStore();
    EXPECT_EQ(store.FileCount(), 1);
    const int handle = feld->Bild->UndoHandle;
    EXPECT_EQ(store.RefCount(handle), 2);
    // The name is taken while the entry exists; it is needed after the last pop to see that the
    // file is gone.
    const QString file = store.FileName(handle);

    feld->Bild->Korrekturen.Helligkeit = 0;
    PopUndoStep();
    EXPECT_EQ(Flaeche(0)->Bild->Korrekturen.Helligkeit, 100) << "corrections survive undo";
    EXPECT_FALSE(Flaeche(0)->Bild->IsEmpty());
    EXPECT_TRUE(QFileInfo::exists(file));
    // The second pop gives up the last use and the file goes. The picture keeps its data, so it
    // was read into memory first.
    PopUndoStep();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(store.FileCount(), 0);
    EXPECT_FALSE(Flaeche(0)->Bild->IsEmpty());

    PushUndoStep(QStringLiteral("drei"));
    EXPECT_EQ(store.FileCount(), 1);
    ClearUndoSteps();
    EXPECT_EQ(store.FileCount(), 0);
    EXPECT_EQ(UndoStepCount(), 0);
}

TEST_F(UndoStackTest, ASnapshotThatCannotBeReadStaysAndChangesNothing)
{
    TFeldFlaeche* feld = AddFlaeche(1700, 300);
    feld->FuellungArt = 3;
    feld->Bild->SetBitmap(*SolidBitmap(6, 4, Qt::green));
    PushUndoStep(QStringLiteral("ganz"));
    PushUndoStep(QStringLiteral("beschädigt"));
    Change(33);
    // The reference stays good through the loop because a failed pop leaves the step, and with it
    // the stream, on the list.
    TMemoryStream& snapshot = *UndoState().gUndoList.back().Snapshot;
    const QByteArray whole = snapshot.Bytes();

    // The first pass spoils a byte near the start, the second cuts 30 bytes off the end, so
    // reading fails only after much of the snapshot was taken in. Either way the document, the
    // very same field object and the picture's count of 2 must be untouched.
    for (const bool header : {true, false}) {
        if (header) {
            snapshot.SetPosition(3);
            snapshot.WriteBuffer("?", 1);
        } else {
            snapshot.SetSize(whole.size() - 30);
        }
        EXPECT_THROW(PopUndoStep(), EReadError);
        EXPECT_EQ(UndoStepCount(), 2);
        ASSERT_EQ(Felder().Count(), 1);
        EXPECT_EQ(Felder().Items(0), feld);
        EXPECT_EQ(feld->PosX, 33);
        EXPECT_EQ(UndoBildStore().RefCount(feld->Bild->UndoHandle), 2);
        // Emptying the stream also brings its position back to the start, so the whole snapshot is
        // written from there for the next pass.
        snapshot.SetSize(0);
        snapshot.WriteBuffer(whole.constData(), whole.size());
    }
    PopUndoStep();
    PopUndoStep();
    EXPECT_FALSE(Flaeche(0)->Bild->IsEmpty());
    EXPECT_EQ(UndoBildStore().FileCount(), 0);
}

TEST_F(UndoStackTest, ABurstOfMovesIsOneStep)
{
    TFeldFlaeche* feld = AddFlaeche(1700, 300);
    SelectFeld(feld, true);
    DocState().gAktFeld = feld;
    // The first move pushes the step and opens the burst; while gMoveUndoOpen is set, further
    // moves add none. Clearing it makes the next move a step of its own.
    for (int i = 0; i < 5; ++i) {
        MoveSelection(10, 0, true);
    }
    EXPECT_EQ(UndoStepCount(), 1);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Änderung der Position"));
    UndoState().gMoveUndoOpen = false;  // key released
    MoveSelection(0, 10, true);
    EXPECT_EQ(UndoStepCount(), 2);

    // The burst of the last move is still open here, yet this command shows up under its own
    // caption.
    PosSelectionBereichLeft();
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Fläche - Position verändert"));
}
