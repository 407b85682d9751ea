#pragma once

// TRepeatTimer: the auto-repeat of held buttons. Start points it at one
// button: the first tick comes after 400 ms, every further one 100 ms later.
// A step that throws stops the repeat of that press and passes the exception
// on; the next press starts it again. Tick is public so that the repeat can
// be driven without waiting.

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class TRepeatTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int kFirstDelay = 400;
    static constexpr int kRepeatDelay = 100;

    TRepeatTimer();

    // Repeats Step for Target (the repeat ends when Target goes away).
    void Start(QObject* target, std::function<void()> step);
    void Stop();
    bool IsActive() const { return FTimer.isActive(); }
    int Interval() const { return FTimer.interval(); }
    QObject* Target() const { return FTarget; }
    // One tick as the timer gives it.
    void Tick();

private:
    QTimer FTimer;
    QPointer<QObject> FTarget;
    std::function<void()> FStep;
};

// The one repeat timer of all spin buttons, and the one of all speed buttons.
TRepeatTimer& SpinRepeatTimer();
TRepeatTimer& SpeedBtnRepeatTimer();
