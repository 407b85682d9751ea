#pragma once

// Colour bands: a row of two-colour gradient bands whose colours are taken
// in turn from a colour array. The frame field draws its band patterns on
// GDI+ bitmaps, the frame dialogs their previews on a canvas.
//
// BandCount bands share the rectangle's extent (the pitch); the band
// width asked for gives way to the pitch unless BandCount bands of it fill
// the extent exactly. Band d runs from Colors[ColorIndex] to the next
// colour, ColorIndex moving on by one for each band and wrapping at the
// array's end; it keeps its value, so that consecutive calls continue the
// colour sequence.

#include "platform/gdiplus/GdiPlusTypes.h"
#include "platform/rtl/Types.h"
#include "platform/vcl/Graphics.h"

#include <vector>

class TCanvas;
class TGPBitmap;

// Bands from left to right on a canvas, each a horizontal gradient in
// strips of solid colour.
void BandFillDC(TCanvas& dc, const TRect& rect, const std::vector<TColor>& colors, double bandWidth,
                int bandCount, int& colorIndex);
// One band: 128 strips, or one a pixel for a band narrower than that (at
// least 3), from First at the left to Second at the right.
void BandGradientDC(TCanvas& dc, const TRect& band, TColor first, TColor second);

// Bands placed from the left, the top, the right or the bottom, each a
// linear gradient with its first colour at the side the bands start from.
void GradientBandsLeftToRight(TGPBitmap& bitmap, const TGPRectF& rect, const std::vector<TColor>& colors,
                              float bandWidth, int bandCount, int& colorIndex);
void GradientBandsTopToBottom(TGPBitmap& bitmap, const TGPRectF& rect, const std::vector<TColor>& colors,
                              float bandWidth, int bandCount, int& colorIndex);
void GradientBandsRightToLeft(TGPBitmap& bitmap, const TGPRectF& rect, const std::vector<TColor>& colors,
                              float bandWidth, int bandCount, int& colorIndex);
void GradientBandsBottomToTop(TGPBitmap& bitmap, const TGPRectF& rect, const std::vector<TColor>& colors,
                              float bandWidth, int bandCount, int& colorIndex);
