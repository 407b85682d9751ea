#pragma once

// The status popup and the progress line for code that knows no windows: the
// document model reads a layout with a counted progress, the table layer and
// the file helpers step the progress line once per item. The calls go to the
// displays the program installs (the shell fills them in at its start); until
// then, and for a display left empty, they do nothing.

#include <QString>

#include <functional>

struct TStatusProgress {
    std::function<void(const QString& text, bool marquee)> ShowStatus;
    std::function<void()> HideStatus;
    std::function<void(int total)> StartProgress;
    std::function<void()> StepProgress;
    std::function<void()> StepProgressLine;
};

// Replaces the installed displays.
void SetStatusProgress(TStatusProgress displays);

void ShowStatus(const QString& text, bool marquee);
void HideStatus();
void StartProgress(int total);
void StepProgress();
// One item of the global progress line done. A failing display never stops
// the work it shows.
void StepProgressLine();
