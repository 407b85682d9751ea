// The main window's sheet command: the dialog in an undo step of its own,
// which goes again when the dialog is discarded, and the page view that
// follows a new sheet size.

#include "dialogs/DlgCoverLayout.h"
#include "lib/widgets/NumInput.h"
#include "model/DocumentState.h"
#include "model/LayoutBereich.h"
#include "model/LayoutCover.h"
#include "model/UndoStack.h"

#include "shell/tests/MainWindowTestBase.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {

class LayoutCommandsTest : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        WriteQuietOptions();
        Start();
    }
    static TLayoutCover& Cover() { return *DocState().gLayoutCover; }
    // The next sheet dialog gets the width Mm and is left with Button.
    void ThenSheetWidth(double mm, const char* button)
    {
        FRecorder.Then([mm, button](QDialog& form) {
            auto& dlg = dynamic_cast<TDlgCoverLayout&>(form);
            dlg.FIBreite->SetValue(mm);
            form.findChild<QPushButton*>(QLatin1String(button))->click();
            return form.result();
        });
    }
};

TEST_F(LayoutCommandsTest, TheSheetCommandIsOnTheLayoutMenuAndTheToolBar)
{
    QAction* blatt = Action("AcLayoutBlatt");
    EXPECT_EQ(blatt->text(), QStringLiteral("&Einleger-Blatt"));
    EXPECT_EQ(blatt->toolTip(), QStringLiteral("Layout des kompletten Blattes"));
    EXPECT_EQ(Control<QMenu>("MILayout")->title(), QStringLiteral("&Layout"));
    EXPECT_TRUE(Control<QMenu>("MILayout")->actions().contains(blatt));
    EXPECT_TRUE(Control<QToolBar>("ToolBar1")->actions().contains(blatt));
}

TEST_F(LayoutCommandsTest, ConfirmedIsOneUndoStepAndDiscardedLeavesNone)
{
    const int width = Cover().GetBlattWidth();
    DocState().gModified = false;
    ThenSheetWidth(200.0, "BtnVerwerfen");
    Action("AcLayoutBlatt")->trigger();
    EXPECT_EQ(UndoStepCount(), 0);
    EXPECT_EQ(Cover().GetBlattWidth(), width);
    EXPECT_FALSE(DocState().gModified);

    ThenSheetWidth(200.0, "BtnUebernehmen");
    Action("AcLayoutBlatt")->trigger();
    EXPECT_EQ(Cover().GetBlattWidth(), 2000);
    EXPECT_TRUE(DocState().gModified);
    ASSERT_EQ(UndoStepCount(), 1);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Änderungen Blatt"));

    Action("AcEditUndo")->trigger();
    EXPECT_EQ(Cover().GetBlattWidth(), width);
    EXPECT_EQ(UndoStepCount(), 0);
}

}  // namespace
