// The main window's sheet and area commands: each dialog in an undo step of
// its own, which goes again when the dialog is discarded.

#include "dialogs/DlgBereichLayout.h"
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
        // The options are written before Start, so that they are in place when the program comes
        // up.
        WriteQuietOptions();
        Start();
    }
    static TLayoutCover& Cover() { return *DocState().gLayoutCover; }
    // The next sheet dialog gets the width Mm and is left with Button.
    void ThenSheetWidth(double mm, const char* button)
    {
        FRecorder.Then([mm, button](QDialog& form) {
            // The cast to a reference throws if another dialog comes up, so a wrong form cannot be
            // filled in unnoticed.
            auto& dlg = dynamic_cast<TDlgCoverLayout&>(form);
            dlg.FIBreite->SetValue(mm);
            form.findChild<QPushButton*>(QLatin1String(button))->click();
            // The button's click has already closed the dialog; its result is handed on so the
            // recorder does not decide differently.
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
    const QList<QAction*> menu = Control<QMenu>("MILayout")->actions();
    // The five entries are the sheet command, a separator and the three areas. ASSERT guards the
    // access to menu[1] below.
    ASSERT_EQ(menu.size(), 5);
    EXPECT_TRUE(menu[1]->isSeparator());
    EXPECT_EQ(menu.mid(2), (QList<QAction*>{Action("AcLayoutRSeite"), Action("AcLayoutSSeite"),
                                            Action("AcLayoutVSeite")}));
}

TEST_F(LayoutCommandsTest, EachAreaCommandOpensItsAreaInAnUndoStepOfItsOwn)
{
    struct TCase {
        const char* Action;
        // The pointer is fetched once and read again after the undo, so the test relies on the
        // area objects living through an undo step.
        TLayoutBereich* Bereich;
        QString Caption;
        QString Step;
    };
    const TCase cases[] = {
        {"AcLayoutRSeite", Cover().GetRueckseite(), QStringLiteral("Layout-Infos zum Rückseiten-Bereich"),
         QStringLiteral("Änderungen Rückseite")},
        {"AcLayoutSSeite", Cover().GetSchmalseite(), QStringLiteral("Layout-Infos zum Schmalseiten-Bereich"),
         QStringLiteral("Änderungen Schmalseite")},
        {"AcLayoutVSeite", Cover().GetVorderseite(), QStringLiteral("Layout-Infos zum Vorderseiten-Bereich"),
         QStringLiteral("Änderungen Vorderseite")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Action);
        const int before = c.Bereich->MarginLeft;
        QString caption;
        // Queues the answer for the next area dialog. The caption is captured by reference, which
        // holds because the dialog runs inside the trigger call that follows in the same round.
        const auto thenMargin = [&](const char* button) {
            FRecorder.Then([&caption, button](QDialog& form) {
                auto& dlg = dynamic_cast<TDlgBereichLayout&>(form);
                caption = form.windowTitle();
                dlg.IILinks->SetValue(25);
                form.findChild<QPushButton*>(QLatin1String(button))->click();
                return form.result();
            });
        };
        thenMargin("BtnVerwerfen");
        Action(c.Action)->trigger();
        EXPECT_EQ(caption, c.Caption);
        // The step opened for the dialog has to be gone again, not just emptied; otherwise the
        // user would find an undo entry that does nothing.
        EXPECT_EQ(UndoStepCount(), 0);
        EXPECT_EQ(c.Bereich->MarginLeft, before);

        thenMargin("BtnUebernehmen");
        Action(c.Action)->trigger();
        // The dialog's 25 is stored as 250, so the model counts in tenths of the unit entered.
        EXPECT_EQ(c.Bereich->MarginLeft, 250);
        ASSERT_EQ(UndoStepCount(), 1);
        EXPECT_EQ(LastUndoCaption(), c.Step);
        // Undo also brings the count back to 0, which the next round of the loop expects at its
        // start.
        Action("AcEditUndo")->trigger();
        EXPECT_EQ(UndoStepCount(), 0);
        EXPECT_EQ(c.Bereich->MarginLeft, before);
    }
}

TEST_F(LayoutCommandsTest, ConfirmedIsOneUndoStepAndDiscardedLeavesNone)
{
    const int width = Cover().GetBlattWidth();
    // Cleared first, so that the flag below can only have been set by the discarded dialog.
    DocState().gModified = false;
    ThenSheetWidth(200.0, "BtnVerwerfen");
    Action("AcLayoutBlatt")->trigger();
    EXPECT_EQ(UndoStepCount(), 0);
    EXPECT_EQ(Cover().GetBlattWidth(), width);
    EXPECT_FALSE(DocState().gModified);

    ThenSheetWidth(200.0, "BtnUebernehmen");
    Action("AcLayoutBlatt")->trigger();
    // 200.0 mm is kept as 2000, in tenths of a millimetre.
    EXPECT_EQ(Cover().GetBlattWidth(), 2000);
    EXPECT_TRUE(DocState().gModified);
    ASSERT_EQ(UndoStepCount(), 1);
    EXPECT_EQ(LastUndoCaption(), QStringLiteral("Änderungen Blatt"));

    Action("AcEditUndo")->trigger();
    // The width is compared with the value read at the start, so the test does not depend on the
    // format the program starts with.
    EXPECT_EQ(Cover().GetBlattWidth(), width);
    EXPECT_EQ(UndoStepCount(), 0);
}

}  // namespace
