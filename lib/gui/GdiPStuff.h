#pragma once

// The small GDI+ helpers of the drawing layer: class-library bitmaps drawn
// with their transparent colour keyed out, alpha channels from masks and
// from a bitmap's fourth bytes, colours copied under an alpha channel, a
// path outlined on a bitmap, and the line-style sample of the style lists.
//
// The pixel routines work over the area both bitmaps share, so bitmaps of
// different sizes are safe (pixels outside that area stay as they are).

#include "platform/gdiplus/GPBitmap.h"
#include "platform/gdiplus/GdiPlusTypes.h"
#include "platform/rtl/Types.h"

class TBitmap;
class TCanvas;
class TGPGraphics;
class TGPGraphicsPath;
class TGPPen;

// Bitmap stretched into Dest; a transparent bitmap leaves out exactly its
// transparent colour (system colours resolved).
void DrawBitmapGP(TGPGraphics& graphics, const TBitmap& bitmap, const TGPRectF& dest);
// Target's alpha := Mask's red, pixel by pixel.
void MaskToAlpha(TGPBitmap& mask, TGPBitmap& target);
// For a 32-bit bitmap: where its fourth byte is 255, Target's alpha := 0.
// Other pixel formats leave Target unchanged.
void TransparentToAlpha(const TBitmap& bitmap, TGPBitmap& target);
// Target's blue, green and red := Source's wherever Target's alpha is not 0.
void CopyColorWhereOpaque(TGPBitmap& source, TGPBitmap& target);
// Outlines Path with Pen on a graphics of Bitmap (pixel units, anti-aliased).
void DrawPathOnBitmap(TGPBitmap& bitmap, const TGPPen& pen, const TGPGraphicsPath& path);
// Owner-draw of style lists: R filled with the canvas's brush, then a line 3
// pixels wide in DashStyle across R deflated by 2, at its vertical middle;
// black when Enabled, grey $808080 otherwise.
void DrawLineStyleSample(TCanvas& canvas, DashStyle dashStyle, const TRect& r, bool enabled);
// The address of row Row of locked bitmap data; a negative stride counts the
// rows from the bottom.
quint8* BitmapDataRow(const TGPBitmapData& data, int row);
