/*
 * Drives a numeric edit with up and down buttons through simulated keys, clicks and focus changes,
 * then checks the text, value, sounds and layout that result. The fixture puts the control and a
 * push button on one active form, so that leaving the edit means giving the button the focus.
 * Beeps are collected in a list while a test runs.
 */
#include "lib/widgets/NumUpDown.h"

#include "lib/widgets/MyUpDown.h"
#include "lib/widgets/SpinBtn.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class NumUpDownTest : public testing::Test {
protected:
    void SetUp() override
    {
        FForm.resize(200, 80);
        // The form is the parent and owns both children, so the fixture deletes neither.
        FControl = new TNumUpDown(&FForm);
        FOther = new QPushButton(&FForm);
        FOther->move(100, 0);
        FForm.show();
        FForm.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&FForm));
        SetBeepPlayer([this](quint32 type) { FBeeps.push_back(type); });
    }
    // The player captures this fixture, so it has to be gone before the fixture is destroyed.
    void TearDown() override { SetBeepPlayer(nullptr); }
    void TypeAndLeave(const QString& text)
    {
        FControl->Edit()->setFocus();
        FControl->Edit()->selectAll();
        // Backspace empties the edit first, because an empty text sends no keys and would
        // otherwise leave the old value selected.
        QTest::keyClick(FControl->Edit(), Qt::Key_Backspace);
        QTest::keyClicks(FControl->Edit(), text);
        FOther->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    QWidget FForm;
    TNumUpDown* FControl;
    QPushButton* FOther;
    std::vector<quint32> FBeeps;
};

TEST_F(NumUpDownTest, AutoRangePullsToTheBoundsWithoutItTheEditKeepsTheFocus)
{
    FControl->SetMin(1);
    FControl->SetMax(10);
    FControl->SetAutoRange(true);
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"0", "1"}, {"50", "10"}, {"", "1"}, {"7", "7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeAndLeave(QString::fromUtf8(c.typed));
        EXPECT_EQ(FControl->Edit()->text(), QString::fromUtf8(c.shown));
        EXPECT_TRUE(FOther->hasFocus());
    }
    EXPECT_TRUE(FBeeps.empty());  // sndNone

    FControl->SetAutoRange(false);
    FControl->SetSoundOnError(sndInformation);
    TypeAndLeave(QStringLiteral("50"));
    EXPECT_EQ(FControl->Edit()->text(), QStringLiteral("50"));
    EXPECT_TRUE(FControl->Edit()->hasFocus());
    // The single beep carries 0x40, the type expected for sndInformation.
    EXPECT_EQ(FBeeps, std::vector<quint32>{0x40});
}

TEST_F(NumUpDownTest, EscReturnsToTheValueSetLastAndSeparatorsGoBeforeTheFirstKey)
{
    FControl->SetMax(100000);
    FControl->SetValue(1233);
    EXPECT_EQ(FControl->Edit()->text(), QStringLiteral("1.233"));
    std::vector<TUDBtnType> clicks;
    int changes = 0;
    FControl->OnBtnClick = [&](QObject*, TUDBtnType button) { clicks.push_back(button); };
    FControl->OnChange = [&](QObject*) { ++changes; };
    QTest::mouseClick(FControl->UpDown()->UpButton(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(FControl->Edit()->text(), QStringLiteral("1.234"));
    EXPECT_EQ(clicks, std::vector<TUDBtnType>{btNext});
    EXPECT_TRUE(FControl->Edit()->hasFocus());
    // With the cursor at the end, each Backspace takes the last digit.
    FControl->Edit()->end(false);
    QTest::keyClick(FControl->Edit(), Qt::Key_Backspace);
    EXPECT_EQ(FControl->Edit()->text(), QStringLiteral("123"));  // "1234" before the key
    QTest::keyClick(FControl->Edit(), Qt::Key_Backspace);
    EXPECT_EQ(FControl->Edit()->text(), QStringLiteral("12"));
    // One change comes from the button and one from each Backspace.
    EXPECT_EQ(changes, 3);
    QTest::keyClick(FControl->Edit(), Qt::Key_Escape);
    EXPECT_EQ(FControl->GetValue(), 1233);  // not the button's 1234
    FControl->SetValue(5);
    EXPECT_EQ(changes, 3);  // values from code raise nothing
    // Page Up jumps from 5 straight to the maximum.
    QTest::keyClick(FControl->Edit(), Qt::Key_PageUp);
    EXPECT_EQ(FControl->GetValue(), 100000);
}

TEST_F(NumUpDownTest, AHighControlCentresButtonsOf33Pixels)
{
    FControl->resize(62, 50);
    const QRect buttons = FControl->UpDown()->geometry();
    EXPECT_EQ(buttons.height(), 33);
    // The client rows run from 0 to 49, so the top is 17 / 2 = 8 in whole numbers.
    EXPECT_EQ(buttons.top(), (0 + 49 + 1 - 33) / 2);
    EXPECT_EQ(buttons.right(), 61);
}

}  // namespace
