#pragma once

// The Qt application the targets that draw, measure text or show progress
// need, on the
// offscreen platform, made once before the first input.

#include <QApplication>

inline void StartFuzzApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}
