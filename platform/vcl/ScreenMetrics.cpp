/*
 * Rounds the primary screen's vertical logical DPI to a whole number, falling back to 96 without a
 * GUI application, screen or positive value.
 */
#include "platform/vcl/ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

int ScreenPixelsPerInch()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return 96;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return 96;
    }
    const int ppi = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
    return ppi > 0 ? ppi : 96;
}
