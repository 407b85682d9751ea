#pragma once

// The Qt application that the targets which draw or measure text need, on
// the offscreen platform, made once before the first input.

#include <QGuiApplication>

inline void StartFuzzApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}
