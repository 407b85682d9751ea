/*
 * Drives TImgSpeedBtn with simulated mouse events and records its callbacks: latching within a
 * group, clicks and releases outside, auto repeat, natural size and the pattern of a latched
 * button. A callback's clicked flag tells a change caused by the mouse from one made in code. The
 * repeat timer is reached through SpeedBtnRepeatTimer and ticked by hand, so no test waits for
 * real time.
 */
#include "lib/widgets/ImgSpeedBtn.h"

#include "lib/widgets/RepeatTimer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <array>

namespace {

// Each pair holds the button's index and the clicked flag, in the order the callbacks ran.
struct TRecorded {
    std::vector<std::pair<int, bool>> Downs, Ups;
    int Clicks = 0;
};

class SpeedBtnGroupTest : public testing::Test {
protected:
    // Puts three buttons into group 1 and lets all of them write to the same log, so a test can
    // see which button reacted to a click on another.
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            // The form is the parent and deletes the button; the array only refers to it.
            TImgSpeedBtn* button = new TImgSpeedBtn(&FForm);
            // Steps of 30 keep the buttons, 25 wide by default, from overlapping.
            button->move(i * 30, 0);
            button->SetGroupIndex(1);
            button->OnBtnDown = [this, i](TCustomSpeedBtn*, bool clicked) {
                FLog.Downs.emplace_back(i, clicked);
            };
            button->OnBtnUp = [this, i](TCustomSpeedBtn*, bool clicked) {
                FLog.Ups.emplace_back(i, clicked);
            };
            button->OnClick = [this](QObject*) { ++FLog.Clicks; };
            FButtons[i] = button;
        }
    }
    void ClickOn(int i) { QTest::mouseClick(FButtons[i], Qt::LeftButton, {}, QPoint(5, 5)); }

    QWidget FForm;
    std::array<TImgSpeedBtn*, 3> FButtons{};
    TRecorded FLog;
};

TEST_F(SpeedBtnGroupTest, OneButtonOfAGroupIsDownAndAllowAllUpLetsItUp)
{
    FButtons[0]->SetDown(true);
    // Set in code, so the flag is false.
    EXPECT_EQ(FLog.Downs, (std::vector<std::pair<int, bool>>{{0, false}}));
    ClickOn(1);
    EXPECT_TRUE(FButtons[1]->Down());
    EXPECT_FALSE(FButtons[0]->Down());
    EXPECT_EQ(FLog.Downs.back(), std::make_pair(1, true));
    // Button 0 was released by the click on button 1, so its flag is true although it was not
    // clicked itself.
    EXPECT_EQ(FLog.Ups, (std::vector<std::pair<int, bool>>{{0, true}}));
    EXPECT_EQ(FLog.Clicks, 1);

    ClickOn(1);  // without AllowAllUp the down button stays down
    EXPECT_TRUE(FButtons[1]->Down());
    EXPECT_EQ(FLog.Clicks, 2);

    FButtons[2]->SetAllowAllUp(true);  // the group takes it over
    EXPECT_TRUE(FButtons[1]->AllowAllUp());
    ClickOn(1);
    EXPECT_FALSE(FButtons[1]->Down());
    // With AllowAllUp a second click on the latched button releases it, leaving the group with
    // none down.
    EXPECT_EQ(FLog.Ups.back(), std::make_pair(1, true));

    TImgSpeedBtn single(&FForm);
    single.SetDown(true);  // group 0 never latches
    EXPECT_FALSE(single.Down());
}

TEST(SpeedBtn, AButtonReleasedOutsideIsNotClickedAndTakesNoFocus)
{
    QWidget form;
    TImgSpeedBtn button(&form);
    EXPECT_EQ(button.size(), QSize(25, 25));
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
    TRecorded log;
    button.OnBtnDown = [&](TCustomSpeedBtn*, bool clicked) { log.Downs.emplace_back(0, clicked); };
    button.OnBtnUp = [&](TCustomSpeedBtn*, bool clicked) { log.Ups.emplace_back(0, clicked); };
    button.OnClick = [&](QObject*) { ++log.Clicks; };
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(button.State(), TCustomSpeedBtn::bsDown);
    // The button is 25 wide, so x = 40 lies outside it.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_EQ(log.Downs.size(), 1u);
    // Down and up are reported as a pair even when the release outside yields no click.
    EXPECT_EQ(log.Ups.size(), 1u);
    EXPECT_EQ(log.Clicks, 0);
    EXPECT_EQ(button.State(), TCustomSpeedBtn::bsUp);
}

TEST(SpeedBtn, AutoRepeatClicksEvery100MillisecondsAfterTheFirst400)
{
    QWidget form;
    TImgSpeedBtn button(&form);
    button.SetAutoRepeat(true);
    int clicks = 0;
    button.OnClick = [&](QObject*) { ++clicks; };
    // Tick is called directly below in place of waiting for the 400 and 100 milliseconds to pass.
    TRepeatTimer& timer = SpeedBtnRepeatTimer();
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 0);
    // The press alone starts the timer with the long delay but does not click; the first tick
    // clicks and shortens the interval.
    EXPECT_EQ(timer.Interval(), 400);
    timer.Tick();
    EXPECT_EQ(timer.Interval(), 100);
    timer.Tick();
    EXPECT_EQ(clicks, 2);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 3);  // the release inside clicks once more
    EXPECT_FALSE(timer.IsActive());
}

TEST(SpeedBtn, TheNaturalSizeIsGlyphCaptionSpacingAndTwiceTheMargin)
{
    TImgSpeedBtn button;
    button.SetDefaultImages(true);
    button.SetEnabledIndex(3);
    button.SetCaption(QStringLiteral("Hilfe"));
    // The caption measured on one line, as drawing measures it.
    const QSize text = QFontMetrics(button.font())
                           .boundingRect(QRect(), Qt::TextShowMnemonic, QStringLiteral("Hilfe"))
                           .size();
    button.SetAutoSize(true);
    // Margin 4, glyph 18, spacing 4, caption, margin 4. A caption of 26 x 14, for example, gives
    // 56 x 26.
    EXPECT_EQ(button.size(), QSize(4 + 18 + 4 + text.width() + 4, 4 + std::max(18, text.height()) + 4));
    button.SetLayout(blGlyphTop);
    button.SetMargin(0);
    button.SetSpacing(2);
    // With the glyph on top the heights add up and the wider of the two sets the width; the margin
    // is now 0.
    EXPECT_EQ(button.NaturalSize(), QSize(std::max(18, text.width()), 18 + 2 + text.height()));
    button.SetCaption(QString());
    // Without a caption the spacing of 2 is dropped as well.
    EXPECT_EQ(button.NaturalSize(), QSize(18, 18));
    button.SetKind(bkPrinter);  // a kind gives its glyph
    button.SetDefaultImages(false);
    EXPECT_EQ(button.NaturalSize(), QSize(18, 18));
}

TEST(SpeedBtn, ALatchedButtonShowsTheCheckeredPatternUnlessTheMouseIsOverAFlatOne)
{
    QWidget form;
    TImgSpeedBtn button(&form);
    button.SetGroupIndex(1);
    button.SetDown(true);
    const QPalette& pal = button.palette();
    // Reads two neighbouring pixels of one row. In a checkered pattern they differ, as 10 + 20 is
    // even and 11 + 20 is odd; on a plain face they are equal.
    const auto probe = [&](const QImage& image) {
        return std::make_pair(image.pixelColor(10, 20), image.pixelColor(11, 20));
    };
    const auto [even, odd] = probe(button.grab().toImage());
    EXPECT_EQ(even, pal.color(QPalette::Light));
    EXPECT_EQ(odd, pal.color(QPalette::Button));

    button.SetFlat(true);
    // The enter event is made by hand, because no real mouse moves over the button in a test.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    // If the button had missed the event, the picture below would not be the one for a mouse over
    // it.
    ASSERT_TRUE(button.MouseInControl());
    const auto [evenHot, oddHot] = probe(button.grab().toImage());
    EXPECT_EQ(evenHot, oddHot);  // no pattern
}

}  // namespace
