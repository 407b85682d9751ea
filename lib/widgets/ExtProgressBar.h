#pragma once

// TExtProgressBar: the library's progress bar, with marquee mode (an endless
// moving block instead of a position) and the error and paused states.
// Positions outside the range are pulled into it, as the platform's bar does.

#include <QProgressBar>

enum TProgressBarOrientation { pbHorizontal, pbVertical };
enum TProgressBarState { pbsNormal, pbsError, pbsPaused };

class TExtProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit TExtProgressBar(QWidget* parent = nullptr);

    int Min() const { return FMin; }
    void SetMin(int value) { SetRange(value, FMax); }
    int Max() const { return FMax; }
    void SetMax(int value) { SetRange(FMin, value); }
    // EInvalidOperation "Eigenschaft %s außerhalb des gültigen Bereichs" when
    // NewMax is below NewMin. A new Min below the old one moves the position to it.
    void SetRange(int newMin, int newMax);
    int Position() const { return FPosition; }
    void SetPosition(int value);
    int Step() const { return FStep; }
    void SetStep(int value) { FStep = value; }

    TProgressBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TProgressBarOrientation value);
    // Kept for the form files; the styles of this platform draw one look.
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool value) { FSmooth = value; }
    bool SmoothReverse() const { return FSmoothReverse; }
    void SetSmoothReverse(bool value) { FSmoothReverse = value; }

    bool Marquee() const { return FMarquee; }
    void SetMarquee(bool value);
    bool AnimateMarquee() const { return FAnimateMarquee; }
    void SetAnimateMarquee(bool value);
    // Milliseconds between moves; 0 the style's own pace, which the styles of
    // this platform always use.
    unsigned MarqueeInterval() const { return FMarqueeInterval; }
    void SetMarqueeInterval(unsigned value);

    TProgressBarState State() const { return FState; }
    void SetState(TProgressBarState value);

private:
    void ApplyMarquee();

    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FStep = 10;
    TProgressBarOrientation FOrientation = pbHorizontal;
    bool FSmooth = false;
    bool FSmoothReverse = false;
    bool FMarquee = false;
    bool FAnimateMarquee = false;
    unsigned FMarqueeInterval = 0;
    TProgressBarState FState = pbsNormal;
};
