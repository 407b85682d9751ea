#pragma once

// What the field unit prepares once for every field kind: the screen's
// resolution, the pictures of the selection handles and the drawing objects
// of the outline mode.

#include "platform/gdiplus/GPFont.h"
#include "platform/gdiplus/GPSolidBrush.h"
#include "platform/gdiplus/GPStringFormat.h"

#include <QImage>

struct TFeldResources {
    TFeldResources();

    int ScreenPixelsPerInchX;
    int ScreenPixelsPerInchY;

    // 15 x 15 pixels, drawn inverting (black leaves the page as it is).
    QImage NormMark;
    QImage GroupMark;
    QImage RotMark;
    QImage RotMarkTL;
    QImage RotMarkTR;
    QImage RotMarkBL;
    QImage RotMarkBR;

    // Outline mode: the grey box, and the caption in blue Arial centred in it.
    TGPSolidBrush OutlineBoxBrush;
    // 12 points as the sheet measures them, in tenths of a millimetre, so
    // the caption keeps its size on the sheet at every zoom.
    TGPFont OutlineFont;
    TGPSolidBrush OutlineBrush;
    TGPStringFormat OutlineFormat;
};

// Made on first use.
const TFeldResources& FeldResources();
