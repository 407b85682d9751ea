/*
 * Tests the repeating spin button and the up-down control with its buddy edit by sending mouse and
 * key events and reading back steps, positions and text. The button tests fetch the repeat timer
 * through SpinRepeatTimer() and tick it by hand, so they wait for no real time and can check the
 * interval between ticks. The up-down tests share a fixture whose handlers collect the clicks and
 * count the changes.
 */
#include "lib/widgets/MyUpDown.h"
#include "lib/widgets/RepeatTimer.h"
#include "lib/widgets/SpinBtn.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

void MoveHeld(QWidget* widget, QPoint point)
{
    // A move has no button of its own, so the held left button goes only into the button state.
    QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

TEST(SpinBtn, StepsAtOnceThenAfter400AndEvery100MillisecondsWhileThePointerStaysOnIt)
{
    QWidget form;
    TSpinBtn* button = TSpinBtn::CreateArrow(&form, TSpinBtn::sdUp);
    EXPECT_EQ(button->size(), QSize(14, 11));
    EXPECT_EQ(TSpinBtn::CreateArrow(&form, TSpinBtn::sdLeft)->size(), QSize(11, 22));
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    int steps = 0;
    int downs = 0;
    button->OnClick = [&](QObject*) { ++steps; };
    // A call without the clicked flag would add 100, so a total of 1 proves a single call with the
    // flag set.
    button->OnBtnDown = [&](QObject*, bool clicked) { downs += clicked ? 1 : 100; };

    TRepeatTimer& timer = SpinRepeatTimer();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(steps, 1);  // at once
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(button->State(), TSpinBtn::ssPressed);
    ASSERT_TRUE(timer.IsActive());
    EXPECT_EQ(timer.Interval(), 400);
    // The first tick steps and shortens the interval from 400 to 100; the ticks after it keep that
    // pace.
    timer.Tick();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(timer.Interval(), 100);
    timer.Tick();
    timer.Tick();
    EXPECT_EQ(steps, 4);

    // x = 30 lies beyond the button's width of 14. The ticks then pass without a step, and moving
    // back resumes the repeat without a new press.
    MoveHeld(button, QPoint(30, 5));  // off the button, still held
    EXPECT_NE(button->State(), TSpinBtn::ssPressed);
    timer.Tick();
    EXPECT_EQ(steps, 4);
    MoveHeld(button, QPoint(5, 5));
    timer.Tick();
    EXPECT_EQ(steps, 5);

    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(timer.IsActive());
    // The pointer is still over the button after the release, so it turns hot.
    EXPECT_EQ(button->State(), TSpinBtn::ssHot);
    button->setEnabled(false);
    EXPECT_EQ(button->State(), TSpinBtn::ssDisabled);
}

TEST(SpinBtn, AStepThatThrowsEndsTheRepeatOfThatPressButNotTheButton)
{
    QWidget form;
    TSpinBtn* button = TSpinBtn::CreateArrow(&form, TSpinBtn::sdDown);
    int steps = 0;
    bool fail = false;
    button->OnClick = [&](QObject*) {
        if (fail) {
            throw std::runtime_error("step failed");
        }
        ++steps;
    };
    TRepeatTimer& timer = SpinRepeatTimer();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(4, 4));
    fail = true;
    // The exception reaches the caller of Tick(), and the timer has to be stopped by then, or the
    // failing step would be repeated at each interval.
    EXPECT_THROW(timer.Tick(), std::runtime_error);
    EXPECT_FALSE(timer.IsActive());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(4, 4));

    fail = false;
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(4, 4));
    // One step from each of the two presses; the failed one threw before it could count.
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(timer.IsActive());
    timer.Tick();
    EXPECT_EQ(steps, 3);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(4, 4));
}

// The form is the parent of the edit and the control and deletes them, so the two raw pointers
// need no cleanup. The handlers capture the fixture and write into its members.
class MyUpDownTest : public testing::Test {
protected:
    void SetUp() override
    {
        FBuddy = new QLineEdit(&FForm);
        FUpDown = new TMyUpDown(&FForm);
        FUpDown->SetAssociate(FBuddy);
        FUpDown->OnClick = [this](QObject*, TUDBtnType button) { FClicks.push_back(button); };
        FUpDown->OnChange = [this](QObject*) { ++FChanges; };
    }
    void Press(TSpinBtn* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3)); }

    QWidget FForm;
    QLineEdit* FBuddy;
    TMyUpDown* FUpDown;
    std::vector<TUDBtnType> FClicks;
    int FChanges = 0;
};

TEST_F(MyUpDownTest, WrapsAtBothEndsNamingTheButtonPressedAndStopsWithoutWrap)
{
    FUpDown->SetMin(1);
    FUpDown->SetMax(4);
    // Without wrap, a press at either end changes nothing and must raise neither event; with wrap,
    // 4 goes up to 1 and 1 goes down to 4.
    const struct {
        bool wrap;
        int start;
        bool up;
        int expected;
        bool reported;
    } cases[] = {
        {false, 4, true, 4, false}, {false, 1, false, 1, false}, {true, 4, true, 1, true},
        {true, 1, false, 4, true},  {true, 2, true, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "wrap " << c.wrap << " from " << c.start << " up " << c.up);
        FUpDown->SetWrap(c.wrap);
        FUpDown->SetPosition(c.start);
        // Cleared after the position is set, so that the counts below belong to the press alone.
        FClicks.clear();
        FChanges = 0;
        Press(c.up ? FUpDown->UpButton() : FUpDown->DownButton());
        EXPECT_EQ(FUpDown->Position(), c.expected);
        EXPECT_EQ(FBuddy->text(), QString::number(c.expected));
        // An ASSERT, because the next check reads the first element.
        ASSERT_EQ(FClicks.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(FClicks[0], c.up ? btNext : btPrev);  // the wrap names the button used
        }
        EXPECT_EQ(FChanges, c.reported ? 1 : 0);
    }
}

TEST_F(MyUpDownTest, ChangingEventsSeeTheProposalAndItsDirectionAndMayRefuse)
{
    FUpDown->SetMin(0);
    FUpDown->SetMax(10);
    std::vector<std::pair<int, TUpDownDirection>> seen;
    bool allow = true;
    FUpDown->OnChangingEx = [&](QObject*, bool& allowChange, int newValue, TUpDownDirection direction) {
        seen.emplace_back(newValue, direction);
        allowChange = allow;
    };
    FUpDown->SetPosition(0);  // no change: nothing asked
    EXPECT_TRUE(seen.empty());
    Press(FUpDown->DownButton());  // -1: below the range
    FUpDown->SetPosition(10);
    Press(FUpDown->UpButton());    // 11: above it
    Press(FUpDown->DownButton());  // 9
    allow = false;
    Press(FUpDown->DownButton());  // refused
    // At 0 a press proposes -1, which is asked about with updNone but not taken. SetPosition goes
    // up to 10, 11 is again outside, 9 is taken, and 8 is proposed but refused, which leaves 9.
    const std::vector<std::pair<int, TUpDownDirection>> expected = {
        {-1, updNone}, {10, updUp}, {11, updNone}, {9, updDown}, {8, updDown}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(FUpDown->Position(), 9);
    EXPECT_EQ(FChanges, 1);  // only the step the user made; SetPosition raises none
}

TEST_F(MyUpDownTest, TheBuddyTextShowsAndGivesThePositionWithOrWithoutThousands)
{
    FUpDown->SetMax(100000);
    FUpDown->SetPosition(1233);
    EXPECT_EQ(FBuddy->text(), QStringLiteral("1.233"));
    QTest::keyClick(FBuddy, Qt::Key_Up);
    EXPECT_EQ(FBuddy->text(), QStringLiteral("1.234"));
    EXPECT_EQ(FUpDown->Position(), 1234);
    // Position() reads the buddy's text, so text put into the edit counts without a call of
    // SetPosition.
    FBuddy->setText(QStringLiteral("2.500"));
    EXPECT_EQ(FUpDown->Position(), 2500);

    FUpDown->SetThousands(false);
    // Without thousands the dotted text is no valid number, so the position falls back to 1234.
    // The 2500 read from the text before was not stored.
    FBuddy->setText(QStringLiteral("5.678"));
    EXPECT_EQ(FUpDown->Position(), 1234);  // the last position
    FUpDown->SetPosition(4321);
    EXPECT_EQ(FBuddy->text(), QStringLiteral("4321"));

    QTreeView tree(&FForm);
    // A tree view is not accepted as a buddy, and the edit associated before is let go as well.
    FUpDown->SetAssociate(&tree);
    EXPECT_EQ(FUpDown->Associate(), nullptr);
}

}  // namespace
