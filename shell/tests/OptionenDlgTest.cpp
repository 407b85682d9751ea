/*
 * Runs the modal options dialog and checks what its controls change in the global options and the
 * table of formats. Since Execute blocks until the dialog closes, a test first queues a lambda
 * with FRecorder.Then; it is called with the open form, works the controls and ends by clicking a
 * button. The results are then read from Optionen() and MediaContext().Shell, and in one test once
 * more from the options file.
 */
#include "shell/OptionenDlg.h"

#include "lib/widgets/NumInput.h"
#include "lib/widgets/ZorPanel.h"

#include "shell/tests/DialogRecorder.h"
#include "shell/tests/OptionenTestBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class OptionenDlgTest : public OptionenTestBase {
protected:
    void SetUp() override
    {
        OptionenTestBase::SetUp();
        OpenOptionsFile(FFileName);
        ReadFormats();
    }

    // A missing child is reported with its name. EXPECT is used because gtest's ASSERT macros only
    // compile in functions that return void.
    template <typename T>
    static T* Find(QDialog& form, const QString& name)
    {
        T* child = form.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    static QCheckBox* Box(QDialog& form, int n)
    {
        return Find<QCheckBox>(form, QStringLiteral("CBFormat%1").arg(n));
    }
    // Sets the text of the line edit inside the input directly, without key events. Decimals are
    // written with a comma.
    static void Type(QDialog& form, const QString& input, const QString& text)
    {
        Find<TFloatInput>(form, input)->Edit()->setText(text);
    }

    TDialogRecorder FRecorder;
};

TEST_F(OptionenDlgTest, EditsTheSplitPrintingAndTheFormatsAndWhatItWritesReadsBack)
{
    FRecorder.Then([&](QDialog& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Optionen"));
        EXPECT_TRUE(Find<QRadioButton>(form, QStringLiteral("RBTeildruck2"))->isChecked());
        EXPECT_FALSE(Box(form, 5)->isChecked());
        EXPECT_FALSE(Find<TZorPanel>(form, QStringLiteral("PnFormat5"))->Enabled());
        EXPECT_EQ(Find<TFloatInput>(form, QStringLiteral("FIBreite2"))->GetText(), QStringLiteral("256,0"));

        Find<QRadioButton>(form, QStringLiteral("RBTeildruck4"))->setChecked(true);
        Box(form, 5)->click();
        EXPECT_TRUE(Find<TZorPanel>(form, QStringLiteral("PnFormat5"))->Enabled());
        Find<QLineEdit>(form, QStringLiteral("EdtFormatName5"))->setText(QStringLiteral("Blu-ray"));
        Type(form, QStringLiteral("FIBreite5"), QStringLiteral("272,5"));
        Type(form, QStringLiteral("FIHoehe5"), QStringLiteral("148"));
        Type(form, QStringLiteral("FIRuecken5"), QStringLiteral("14,05"));
        Box(form, 7)->click();
        return TDialogRecorder::Click(form, QStringLiteral("BtnOK"));
    });
    ASSERT_TRUE(TDlgOptionen::Execute(nullptr));
    EXPECT_EQ(Optionen().gTeildruck, 4);
    // Sizes are kept in whole tenths of a millimetre: 272,5 becomes 2725 and 148 becomes 1480. The
    // 14,05 ends as 140, so the half tenth is not rounded up.
    const THuellenArt expected{true, QStringLiteral("Blu-ray"), 2725, 1480, 140};
    EXPECT_EQ(MediaContext().Shell.gHuellenArten[5], expected);
    EXPECT_FALSE(MediaContext().Shell.gHuellenArten[7].Verwendet);
    // Five formats are in use at first; ticking 5 and unticking 7 gives 5 + 1 - 1 = 5.
    EXPECT_EQ(MediaContext().Shell.gHuellenArtCount, 5);

    // The file is finished first and the globals are cleared after it, so the values checked below
    // have to come from the file.
    DoneOptionen();
    ResetMediaContext();
    ResetOptionen();
    OpenOptionsFile(FFileName);
    ReadFormats();
    EXPECT_EQ(MediaContext().Shell.gHuellenArten[5], expected);
    EXPECT_FALSE(MediaContext().Shell.gHuellenArten[7].Verwendet);
    EXPECT_EQ(MediaContext().Shell.gHuellenArtCount, 5);
}

TEST_F(OptionenDlgTest, CancelChangesNothing)
{
    FRecorder.Then([&](QDialog& form) {
        Find<QRadioButton>(form, QStringLiteral("RBTeildruck0"))->setChecked(true);
        Box(form, 1)->click();
        return TDialogRecorder::Click(form, QStringLiteral("BtnCancel"));
    });
    // Both edits would show if they leaked: the split printing would be 0 instead of 2, and format
    // 1 would be out of use.
    EXPECT_FALSE(TDlgOptionen::Execute(nullptr));
    EXPECT_EQ(Optionen().gTeildruck, 2);
    EXPECT_EQ(MediaContext().Shell.gHuellenArten, gHuellenArtDefaults);
}

TEST_F(OptionenDlgTest, TheLastFormatInUseCannotBeUnticked)
{
    // A reference into the global table, so after Execute it shows what the dialog wrote. The
    // count has to be set by hand as well, because changing the flags directly does not update it.
    THuellenArten& arten = MediaContext().Shell.gHuellenArten;
    for (int n = 1; n <= HuellenArtMax; ++n) {
        arten[n].Verwendet = n == 3;
    }
    MediaContext().Shell.gHuellenArtCount = 1;
    FRecorder.Then([&](QDialog& form) {
        EXPECT_FALSE(Box(form, 3)->isEnabled());
        EXPECT_TRUE(Box(form, 4)->isEnabled());
        Box(form, 4)->click();  // a second one: both can be unticked again
        EXPECT_TRUE(Box(form, 3)->isEnabled());
        EXPECT_TRUE(Box(form, 4)->isEnabled());
        Box(form, 3)->click();  // back to one: the one left is locked
        EXPECT_FALSE(Box(form, 4)->isEnabled());
        EXPECT_TRUE(Box(form, 3)->isEnabled());
        EXPECT_TRUE(Box(form, 1)->isEnabled());
        return TDialogRecorder::Click(form, QStringLiteral("BtnOK"));
    });
    ASSERT_TRUE(TDlgOptionen::Execute(nullptr));
    EXPECT_EQ(MediaContext().Shell.gHuellenArtCount, 1);
    EXPECT_TRUE(arten[4].Verwendet);
    EXPECT_FALSE(arten[3].Verwendet);
}

TEST_F(OptionenDlgTest, ASheetWidthOfFiftyMillimetresIsTheLeast)
{
    int refusedWith = -1;
    int closedWith = -1;
    FRecorder.Then([&](QDialog& form) {
        // Qt gives the keyboard focus only to a widget in the active window, so the form has to be
        // active before setFocus.
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        auto* breite = Find<TFloatInput>(form, QStringLiteral("FIBreite1"));
        breite->Edit()->setFocus();
        breite->Edit()->setText(QStringLiteral("49,9"));
        refusedWith = TDialogRecorder::Click(form, QStringLiteral("BtnOK"));  // the dialog stays
        QApplication::processEvents();  // the refused input reports from the event queue
        breite->Edit()->setFocus();
        breite->Edit()->setText(QStringLiteral("50"));
        closedWith = TDialogRecorder::Click(form, QStringLiteral("BtnOK"));
        return closedWith;
    });
    ASSERT_TRUE(TDlgOptionen::Execute(nullptr));
    EXPECT_EQ(refusedWith, mrNone);
    EXPECT_EQ(closedWith, mrOk);
    // The options dialog is the first form and the error message the second; a count of 2 also
    // shows that 50 was accepted without another message.
    ASSERT_EQ(FRecorder.Count(), 2);
    EXPECT_EQ(FRecorder.Shown()[1].Title, QStringLiteral("Fehlerhafter Wert!"));
    EXPECT_EQ(FRecorder.Shown()[1].Text,
              QStringLiteral("Der eingegeben Wert muss\nzwischen 50,0 und 310,0 liegen!"));
    EXPECT_EQ(MediaContext().Shell.gHuellenArten[1].Breite, 500);
}

}  // namespace
