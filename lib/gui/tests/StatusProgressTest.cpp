/*
 * Checks the calls by which working code reports status and progress without knowing who shows
 * them. SetStatusProgress installs a set of callbacks, and the free functions such as ShowStatus
 * and StepProgress forward to them. Missing callbacks are skipped, and an exception from the
 * progress line does not reach the caller.
 */
#include "lib/gui/StatusProgress.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class StatusProgressTest : public testing::Test {
protected:
    // The callbacks hold references to a test's local variables, so they are taken out once the
    // test body has ended.
    void TearDown() override { SetStatusProgress({}); }
};

TEST_F(StatusProgressTest, CallsWithoutDisplaysDoNothing)
{
    ShowStatus(QStringLiteral("Datei / Layout wird geladen ..."), false);
    StartProgress(3);
    StepProgress();
    StepProgressLine();
    HideStatus();
    TStatusProgress stepOnly;  // the others left empty
    stepOnly.StepProgress = [] {};
    SetStatusProgress(stepOnly);
    ShowStatus(QStringLiteral("Kopieren ..."), true);
    StepProgressLine();
}

TEST_F(StatusProgressTest, CallsGoToTheInstalledDisplays)
{
    QStringList calls;
    SetStatusProgress({
        .ShowStatus = [&](const QString& text, bool marquee) { calls += text + (marquee ? "/m" : ""); },
        .HideStatus = [&] { calls += QStringLiteral("hide"); },
        .StartProgress = [&](int total) { calls += QString::number(total); },
        .StepProgress = [&] { calls += QStringLiteral("step"); },
        .StepProgressLine = [&] { calls += QStringLiteral("line"); },
    });
    ShowStatus(QStringLiteral("Verbindung zur Datenbank ..."), true);
    StartProgress(2);
    StepProgress();
    StepProgressLine();
    HideStatus();
    // One list for all five callbacks checks the arguments and the order together.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("Verbindung zur Datenbank .../m"), QStringLiteral("2"),
                                  QStringLiteral("step"), QStringLiteral("line"), QStringLiteral("hide")}));
}

TEST_F(StatusProgressTest, AFailingProgressLineDoesNotStopTheWork)
{
    int steps = 0;
    TStatusProgress displays;
    displays.StepProgressLine = [&] {
        ++steps;
        throw std::runtime_error("Anzeige");
    };
    SetStatusProgress(displays);
    EXPECT_NO_THROW(StepProgressLine());
    EXPECT_NO_THROW(StepProgressLine());
    // Counting before the throw shows that the second call still reached the callback after the
    // first had failed.
    EXPECT_EQ(steps, 2);
}

}  // namespace
