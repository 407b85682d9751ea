#pragma once

// TProgressLine: the global progress display that low-level routines step
// once per item without knowing what is on screen. While a progress bar is
// registered in gProgressBar (the status popup is shown) the steps go to it;
// otherwise, with a host window set, a thin line along the host's top edge
// shows them (percent of Max, or a moving segment in marquee mode).

#include "platform/vcl/Graphics.h"

#include <QPointer>

class QWidget;
class TExtProgressBar;

class TProgressLine {
public:
    TProgressLine();
    ~TProgressLine();
    TProgressLine(const TProgressLine&) = delete;
    TProgressLine& operator=(const TProgressLine&) = delete;

    int Position() const { return FPosition; }
    // Redraws the line when its percentage changes (erased first when it shrinks).
    void SetPosition(int value);
    int Max() const { return FMax; }
    void SetMax(int value) { FMax = value; }
    // 100 at or past Max, 0 at or below 0 or without a Max, else Position x 100 div Max.
    int Percent() const;

    bool Marquee() const { return FMarquee; }
    void SetMarquee(bool value) { FMarquee = value; }
    QWidget* Host() const;
    void SetHost(QWidget* host);

    TColor Color = clRed;
    // Taken as a plain RGB value.
    TColor BackColor = 0;

    // One item done: in percent mode one position up to Max; in marquee mode
    // the segment moves on (only on a host, not while a bar is registered).
    void StepIt();
    // Shows the state on the registered bar, else on the host's line.
    void Draw(bool erase);

    // The segment of marquee mode, in pixels of the host's width.
    int SegmentStart() const { return FSegmentStart; }
    int SegmentEnd() const { return FSegmentEnd; }

private:
    void DrawOnHost(bool erase);

    int FPosition = 0;
    int FMax = 1;
    QPointer<QWidget> FHost;
    // The 2-pixel strip over the host that holds the drawn line.
    QPointer<QWidget> FStrip;
    bool FMarquee = false;
    int FSegmentStart = 0;
    int FSegmentEnd = 0;
};

extern TProgressLine gProgressLine;
// The progress bar the line forwards to; set by the status popup while shown.
extern QPointer<TExtProgressBar> gProgressBar;
