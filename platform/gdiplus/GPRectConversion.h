#pragma once

// Conversions between the class library's rectangles and GDI+ rectangles.
// A TRect is read as corners (Left, Top, Right, Bottom) or, by the
// operations whose names end in Bounds, as X, Y, width and height.

#include "platform/gdiplus/GdiPlusTypes.h"
#include "platform/rtl/Types.h"

// Negative sizes flipped: the position moves by the size, the size turns positive.
TGPRectF MakeNormalRectF(float x, float y, float width, float height);
TGPRect MakeNormalRect(int x, int y, int width, int height);

// (Left, Top, Right - Left, Bottom - Top).
TGPRectF RectToGPRectF(const TRect& r);
// The corners reading turned into the bounds reading.
TRect RectToBoundsRect(const TRect& r);
// (X, Y, X + Width, Y + Height).
TRect GPRectToRect(const TGPRect& g);
// X, Y, Width and Height each rounded (halves to even), then the corners.
TRect GPRectFToRect(const TGPRectF& f);
float GPRectFBottom(const TGPRectF& f);

// (X + DX, Y + DY, Width - 2 DX, Height - 2 DY).
TGPRectF InsetRectF(const TGPRectF& src, int dx, int dy);
// (X - DX, Y - DY, Width + 2 DX, Height + 2 DY), in place.
void GrowRectF(TGPRectF& r, int dx, int dy);
// As GrowRectF with fractional amounts; returns R.
TGPRectF InflateRectF(TGPRectF& r, float dx, float dy);
void SetPointF(TGPPointF& p, float x, float y);
void OffsetRectF(TGPRectF& r, float dx, float dy);
