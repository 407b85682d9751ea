/*
 * Checks the status popup, first as an object of its own and then installed behind the free status
 * and progress functions. Counted steps turn into percentages on its bar, and gProgressBar points
 * to that bar while the popup is shown and is null once it is hidden.
 */
#include "lib/widgets/Status.h"

#include "lib/gui/StatusProgress.h"
#include "lib/widgets/ExtProgressBar.h"
#include "lib/widgets/InfoLabel.h"
#include "lib/widgets/ProgressLine.h"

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
    // Thirds are rounded, not cut off: 66.7 becomes 67.
    const int expected[] = {33, 67, 100};
    for (const int percent : expected) {
        status.StepProgress();
        EXPECT_EQ(status.MyProgressBar()->Position(), percent);
    }
    // With a total of zero there is no percentage to work out, so a step leaves the bar at 0.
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

TEST(StatusPopup, InstalledItShowsTheProgressOfTheLowerLayers)
{
    InstallStatusProgress();
    ShowStatus(QStringLiteral("Kopieren ..."), false);
    EXPECT_TRUE(FrmStatus().isVisible());
    EXPECT_EQ(FrmStatus().TxtMsg()->Caption(), QStringLiteral("Kopieren ..."));
    StartProgress(2);
    StepProgress();
    EXPECT_EQ(FrmStatus().MyProgressBar()->Position(), 50);

    // The progress line steps the popup's bar while it is shown.
    gProgressLine.SetPosition(0);
    gProgressLine.SetMax(4);
    StepProgressLine();
    EXPECT_EQ(gProgressLine.Position(), 1);
    // One of four is 25, which replaces the 50 from the popup's own count.
    EXPECT_EQ(FrmStatus().MyProgressBar()->Position(), 25);
    HideStatus();
    EXPECT_FALSE(FrmStatus().isVisible());
    // The hook and the progress line are global, so they are reset for the tests that follow.
    SetStatusProgress({});
    gProgressLine.SetPosition(0);
    gProgressLine.SetMax(1);
}

}  // namespace
