/*
 * Checks the status popup: step counting in percent, the marquee, and the global progress objects
 * tied to it. Two tests use a popup of their own; the last one goes through the free functions and
 * the shared popup.
 */
#include "lib/Status.h"

#include "lib/ExtProgressBar.h"
#include "lib/InfoLabel.h"
#include "lib/ProgressLine.h"
#include "lib/StatusProgress.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusPopup, CountedProgressInPercent)
{
    TFrmStatus status;
    status.StartProgress(3);
    status.StepProgress();  // hidden: counted, bar untouched
    EXPECT_EQ(status.MyProgressBar()->Position(), 0);
    // Starting again drops the step counted while hidden; otherwise the first visible step would
    // show 67.
    status.StartProgress(3);
    status.ShowStatus(QStringLiteral("Layout wird geladen ..."), false);
    EXPECT_EQ(status.TxtMsg()->Caption(), QStringLiteral("Layout wird geladen ..."));
    EXPECT_EQ(gProgressBar, status.MyProgressBar());
    // One and two steps of three are 33.3 and 66.7 percent, rounded to the nearest.
    const int expected[] = {33, 67, 100};
    for (const int percent : expected) {
        status.StepProgress();
        EXPECT_EQ(status.MyProgressBar()->Position(), percent);
    }
    // With a total of zero a step must leave the bar at 0.
    status.StartProgress(0);
    status.StepProgress();
    EXPECT_EQ(status.MyProgressBar()->Position(), 0);
    status.hide();
    EXPECT_EQ(gProgressBar, nullptr);
}

TEST(StatusPopup, MarqueeEndsWhenHidden)
{
    TFrmStatus status;
    status.ShowStatus(QStringLiteral("Verbindung zur Datenbank ..."), true);
    EXPECT_TRUE(status.MyProgressBar()->Marquee());
    EXPECT_TRUE(status.MyProgressBar()->AnimateMarquee());
    status.hide();
    EXPECT_FALSE(status.MyProgressBar()->Marquee());
    EXPECT_EQ(status.MyProgressBar()->Position(), 0);
}

TEST(StatusPopup, TheProgressLineStepsThePopupWhileShown)
{
    ShowStatus(QStringLiteral("Kopieren ..."), false);
    gProgressLine.SetPosition(0);
    gProgressLine.SetMax(4);
    gProgressLine.StepIt();
    EXPECT_EQ(FrmStatus().MyProgressBar()->Position(), 25);
    HideStatus();
    // The progress line is global and outlives the test, so its count of 1 of 4 is not left
    // behind.
    gProgressLine.SetPosition(0);
    gProgressLine.SetMax(1);
}

}  // namespace
