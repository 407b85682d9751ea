/*
 * Drives the zoom slider, the scroll bar and the scroll box through setters, simulated keys,
 * slider actions and pan calls, and compares what they report with what they end up showing. For
 * the two bars, a recorder plugged into OnScroll keeps the code and position of its calls in order
 * and can write another position back. The scroll box tests need no recorder: they show a 200 x
 * 200 box with content of a chosen size and read its scroll bars and pan state.
 */
#include "lib/widgets/ScrollBar95.h"
#include "lib/widgets/ZoomTrackBar.h"
#include "lib/widgets/ZorScrollBox.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TScrollCall {
    TScrollCode Code;
    int Position;
    friend bool operator==(const TScrollCall&, const TScrollCall&) = default;
};

// gtest finds this by argument-dependent lookup, so a mismatch prints readable calls instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const TScrollCall& call)
{
    return out << "{" << call.Code << ", " << call.Position << "}";
}

// Records the calls; Answer, when set, is what the handler makes of the position.
struct TScrollRecorder {
    std::vector<TScrollCall> Calls;
    // Optional, so that 0 can be an answer too; while it is empty the handler only records.
    std::optional<int> Answer;

    TScrollEvent Handler()
    {
        // The position is a reference, so assigning it hands a new value back to the control. The
        // proposed value is recorded first, before Answer replaces it. The lambda holds the
        // recorder's address, so the recorder must stay in place as long as the control can still
        // call it.
        return [this](QObject*, TScrollCode code, int& position) {
            Calls.push_back({code, position});
            if (Answer)
                position = *Answer;
        };
    }
};

// The main window's zoom slider.
void MakeZoomSlider(TZoomTrackBar& bar)
{
    // From 50 to 400 with a tick every 50 makes (400 - 50) / 50 + 1 = 8 ticks; the label tests
    // count on these eight.
    bar.resize(220, 45);
    bar.SetMin(50);
    bar.SetMax(400);
    bar.SetPageSize(50);
    bar.SetFrequency(50);
}

// A 200 x 200 box shown with Content of ContentSize.
void ShowBox(TZorScrollBox& box, QWidget* content, QSize contentSize)
{
    // Content larger than the box in a direction can be scrolled that way, which the pan tests
    // depend on.
    box.resize(200, 200);
    content->resize(contentSize);
    box.setWidget(content);
    box.show();
}

}  // namespace

TEST(ZoomTrackBar, NumberLabelsSitAtTheTicks)
{
    TZoomTrackBar bar;
    MakeZoomSlider(bar);
    bar.show();
    const auto places = bar.LabelPlaces();
    QStringList texts;
    for (const auto& place : places) texts << place.Text;
    EXPECT_EQ(texts, QStringList({"50", "100", "150", "200", "250", "300", "350", "400"}));
    for (size_t i = 1; i < places.size(); ++i) EXPECT_GT(places[i].Pixel, places[i - 1].Pixel);

    // The track bar draws its ticks where the labels go: the tick rows below
    // the groove differ from the background at a tick and not half-way between.
    QWidget& track = *bar.TrackBar();
    const QImage image = track.grab().toImage();
    const int row = track.height() - 2;

    // The left edge of the same row serves as the background sample.
    const QRgb background = image.pixel(0, row);
    // Label places count from the left of the whole control, the image from the track bar inside
    // it, hence the subtraction.
    const int tick = places[2].Pixel - track.x();
    const int between = (places[2].Pixel + places[3].Pixel) / 2 - track.x();
    bool tickSeen = false;
    // The exact rows of a tick depend on the style, so one differing pixel anywhere in the lower
    // half is enough.
    for (int y = track.height() / 2; y < track.height(); ++y)
        tickSeen = tickSeen || image.pixel(tick, y) != background;
    EXPECT_TRUE(tickSeen);
    EXPECT_EQ(image.pixel(between, row), background);
}

TEST(ZoomTrackBar, LabelStringsOnePerTick)
{
    TZoomTrackBar bar;
    MakeZoomSlider(bar);
    // An empty string keeps its slot: eight strings for eight ticks, so "400" still lands on tick
    // 7.
    bar.SetLabels({"50", "100", "", "200", "", "300", "", "400"});
    const auto places = bar.LabelPlaces();
    ASSERT_EQ(places.size(), 8u);
    EXPECT_EQ(places[2].Text, QString());
    EXPECT_EQ(places[7].Text, QStringLiteral("400"));
    EXPECT_EQ(places[7].Pixel, bar.TickPixel(7));
}

TEST(ZoomTrackBar, SetPositionFiresEndScrollAndTakesTheAnswer)
{
    TZoomTrackBar bar;
    MakeZoomSlider(bar);
    bar.SetPosition(100);
    TScrollRecorder recorder;
    bar.OnScroll = recorder.Handler();
    bar.SetPosition(100);  // unchanged: nothing
    EXPECT_TRUE(recorder.Calls.empty());

    recorder.Answer = 150;
    bar.SetPosition(200);
    // The handler saw the proposed 200, but its answer 150 is what the bar keeps.
    EXPECT_EQ(recorder.Calls, (std::vector<TScrollCall>{{scEndScroll, 200}}));
    EXPECT_EQ(bar.Position(), 150);
}

TEST(ZoomTrackBar, UserStepReportsItsCodeThenTheEnd)
{
    TZoomTrackBar bar;
    MakeZoomSlider(bar);
    bar.SetLineSize(10);
    bar.SetPosition(100);
    TScrollRecorder recorder;
    recorder.Answer = 300;  // not applied to the user's movements
    bar.OnScroll = recorder.Handler();
    QTest::keyClick(bar.TrackBar(), Qt::Key_Right);
    // Pending events run before the comparison, so a closing call that comes through the event
    // loop is counted too.
    QApplication::processEvents();
    EXPECT_EQ(recorder.Calls, (std::vector<TScrollCall>{{scLineDown, 110}, {scEndScroll, 110}}));
    EXPECT_EQ(bar.Position(), 110);
}

TEST(ZoomTrackBar, DisablingSwitchesTheTrackBar)
{
    TZoomTrackBar bar;
    bar.SetEnabled(false);
    EXPECT_FALSE(bar.TrackBar()->isEnabled());
    bar.SetEnabled(true);
    EXPECT_TRUE(bar.TrackBar()->isEnabled());
}

TEST(ScrollBar95, LastPositionLeavesRoomForThePage)
{
    TScrollBar95 bar;
    bar.SetMax(100);
    bar.SetPageSize(50);
    TScrollRecorder recorder;
    bar.OnScroll = recorder.Handler();
    // The last position is Max - page size + 1 = 100 - 50 + 1 = 51, and 80 is cut to that before
    // the handler sees it.
    bar.SetPosition(80);
    EXPECT_EQ(recorder.Calls, (std::vector<TScrollCall>{{scPosition, 51}}));
    EXPECT_EQ(bar.Position(), 51);
    EXPECT_EQ(bar.maximum(), 51);  // the bar shows the page as its thumb
    EXPECT_EQ(bar.pageStep(), 50);

    recorder.Calls.clear();
    // A lower maximum pulls the position along, 60 - 50 + 1 = 11, and reports it; Max() still
    // returns the 60 that was set.
    bar.SetMax(60);
    EXPECT_EQ(recorder.Calls, (std::vector<TScrollCall>{{scPosition, 11}}));
    EXPECT_EQ(bar.Position(), 11);
    EXPECT_EQ(bar.Max(), 60);
}

TEST(ScrollBar95, UserPageStepTakesTheHandlersPosition)
{
    TScrollBar95 bar;
    bar.SetMax(1000);
    bar.SetPageSize(100);
    bar.SetLargeChange(50);
    bar.SetPosition(200);
    TScrollRecorder recorder;
    bar.OnScroll = recorder.Handler();
    // The step is the large change and not the page size: 200 + 50 = 250.
    bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
    QApplication::processEvents();
    EXPECT_EQ(recorder.Calls, (std::vector<TScrollCall>{{scPageDown, 250}, {scEndScroll, 250}}));
    EXPECT_EQ(bar.Position(), 250);

    recorder.Calls.clear();
    recorder.Answer = 5;
    // Unlike the zoom slider, the bar applies the answer to a user's step as well, and Qt's own
    // value follows.
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    QApplication::processEvents();
    EXPECT_EQ(bar.Position(), 5);
    EXPECT_EQ(bar.value(), 5);
}

TEST(ScrollBar95, TakesTheFocusOnlyWhenAsked)
{
    TScrollBar95 bar;
    EXPECT_EQ(bar.focusPolicy(), Qt::NoFocus);
    bar.SetFocus(true);
    EXPECT_EQ(bar.focusPolicy(), Qt::StrongFocus);
}

TEST(ZorScrollBox, RightDragPansByTheDistanceMoved)
{
    TZorScrollBox box;
    ShowBox(box, new QLabel, QSize(1000, 1000));
    box.horizontalScrollBar()->setValue(100);
    box.verticalScrollBar()->setValue(100);

    // A click without moving shifts nothing.
    QTest::mousePress(box.viewport(), Qt::RightButton, {}, QPoint(50, 50));
    QTest::mouseRelease(box.viewport(), Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_EQ(box.horizontalScrollBar()->value(), 100);

    // From (100, 100) to (60, 70) the pointer moves 40 left and 30 up, so the bars grow by as
    // much, to 140 and 130. The stop at (80, 90) must not add to that.
    box.StartPan(nullptr, 100, 100);
    EXPECT_TRUE(box.Panning());
    box.PanTo(80, 90);
    box.EndPan(60, 70);
    EXPECT_FALSE(box.Panning());
    EXPECT_EQ(box.horizontalScrollBar()->value(), 140);
    EXPECT_EQ(box.verticalScrollBar()->value(), 130);
}

TEST(ZorScrollBox, PanningAControlHidesItMeanwhile)
{
    TZorScrollBox box;
    auto* content = new QWidget;
    auto* column = new QLabel(QStringLiteral("Spalte"), content);
    column->setGeometry(10, 10, 80, 20);
    ShowBox(box, content, QSize(1000, 200));
    box.StartPan(column, 5, 5);
    // isHidden() reads the control's own hide flag, whether or not its parents are on screen.
    EXPECT_TRUE(column->isHidden());
    box.EndPan(0, 0);
    EXPECT_FALSE(column->isHidden());
}

TEST(ZorScrollBox, NoPanningWithoutScrollBars)
{
    TZorScrollBox box;
    ShowBox(box, new QLabel, QSize(50, 50));
    // Content of 50 x 50 fits into the box, so there is nothing to scroll and the pan does not
    // begin.
    box.StartPan(nullptr, 10, 10);
    EXPECT_FALSE(box.Panning());
}
