/*
 * One QTimer serves both delays: Start arms it with the long one, and Tick sets the short one
 * before the step runs.
 */
#include "lib/widgets/RepeatTimer.h"

TRepeatTimer::TRepeatTimer()
{
    connect(&FTimer, &QTimer::timeout, this, &TRepeatTimer::Tick);
}

void TRepeatTimer::Start(QObject* target, std::function<void()> step)
{
    // Starting during a repeat replaces target and step and begins again with the first delay.
    FTarget = target;
    FStep = std::move(step);
    FTimer.start(kFirstDelay);
}

void TRepeatTimer::Stop()
{
    FTimer.stop();
}

void TRepeatTimer::Tick()
{
    FTimer.setInterval(kRepeatDelay);
    if (!FTarget || !FStep) {
        FTimer.stop();
        return;
    }
    try {
        FStep();
    } catch (...) {
        FTimer.stop();
        throw;
    }
}

TRepeatTimer& SpinRepeatTimer()
{
    static TRepeatTimer timer;
    return timer;
}

TRepeatTimer& SpeedBtnRepeatTimer()
{
    static TRepeatTimer timer;
    return timer;
}
