#pragma once

// The picture views of the picture dialog, drawn on the canvas of a paint
// box: a picture part fitted into the box.

#include "platform/rtl/Types.h"

class TBitmap;
class TCanvas;

// Box: the paint box's client rectangle. With Clear the box is filled with
// the button face colour first; a lowered frame is drawn and the box shrinks
// by 2. Without a picture "Kein Bild verfügbar!" is written in red and the
// answer is false; else the part SourceRect of Bitmap is drawn fitted and
// centred (a transparent bitmap without its transparent colour).
bool PaintBildInBox(TCanvas& canvas, const TRect& box, const TBitmap* bitmap, const TRect& sourceRect,
                    bool clear);
// The part fitted at the box's top-left corner, without frame; the scale
// factors from picture pixels to box pixels (1 each without a picture).
bool PaintOriginalBild(TCanvas& canvas, const TRect& box, const TBitmap* bitmap, const TRect& sourceRect,
                       double& scaleX, double& scaleY);
