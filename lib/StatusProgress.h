#pragma once

// The status popup for code that knows no windows (the document model reads
// a layout with a counted progress): the calls go to the one status popup.

#include <QString>

void ShowStatus(const QString& text, bool marquee);
void HideStatus();
void StartProgress(int total);
void StepProgress();
