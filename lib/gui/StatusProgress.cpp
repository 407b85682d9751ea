/*
 * Forwards status and progress calls to one process-wide set of callbacks, which starts out empty
 * and is replaced as a whole.
 */
#include "lib/gui/StatusProgress.h"

#include <utility>

namespace {

TStatusProgress& Displays()
{
    static TStatusProgress displays;
    return displays;
}

}  // namespace

void SetStatusProgress(TStatusProgress displays)
{
    Displays() = std::move(displays);
}

void ShowStatus(const QString& text, bool marquee)
{
    // Calling an empty std::function would throw std::bad_function_call, hence the test here and
    // in the functions below.
    if (Displays().ShowStatus) {
        Displays().ShowStatus(text, marquee);
    }
}

void HideStatus()
{
    if (Displays().HideStatus) {
        Displays().HideStatus();
    }
}

void StartProgress(int total)
{
    if (Displays().StartProgress) {
        Displays().StartProgress(total);
    }
}

void StepProgress()
{
    if (Displays().StepProgress) {
        Displays().StepProgress();
    }
}

void StepProgressLine()
{
    if (!Displays().StepProgressLine) {
        return;
    }
    try {
        Displays().StepProgressLine();
    } catch (...) {
        // The progress display never stops the work it shows.
    }
}
